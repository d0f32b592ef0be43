#!/usr/bin/env bash
# package_check.sh BUILD_DIR QWAPI_DIR
# Makes the release package with CPack into a temporary folder, unpacks it
# into a fresh folder outside the build tree and, with the build's suite and
# java.exe link moved out of reach, has the unpacked mivhost.exe record the
# sample application from the unpacked suite. The recording must hold
# recorded code and its Actions.java must compile; the build's suite must be
# unchanged afterwards. Then the unpacked mivhost.exe installs the package
# into a fake existing suite: a dry run changes nothing, the suite's own
# files (companion libraries, sed.exe, plug-in, settings, hooks files) stay,
# what it lacks is added, and only what the package put there is replaced,
# each time after a bk_ backup.
set -euo pipefail
build="$1"; qwapi="$2"
suite="$build/suite"; javabin="$build/javabin"
away="$build/.away-during-package-test"

# Puts the build's folders back (also after an interrupted earlier run).
restore() {
  for name in suite javabin; do
    if [ -e "$away/$name" ] && [ ! -e "$build/$name" ]; then mv "$away/$name" "$build/$name"; fi
  done
  rmdir "$away" 2>/dev/null || true
}
restore
[ -d "$suite/bin" ] || { echo "no built suite in $suite"; exit 1; }

work="$(mktemp -d /tmp/mivjava-package.XXXXXX)"
trap 'restore; rm -rf "$work"' EXIT
winpath() { echo "Z:${1//\//\\}"; }
listing() { (cd "$build" && find suite javabin -printf '%p %s %T@ %l\n' | sort); }

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
zip="$(ls "$work"/package/mivjava-*-win32.zip)"
echo "package: $(basename "$zip")"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
root="$work/unpacked/$(basename "$zip" .zip)"

missing=0
for f in bin/mivjava.dll bin/mivhost.exe bin/sed.exe bin/logsrv32.dll bin/jvenvkit.dll bin/ostrlib32.dll \
         bin/pathfix.dll bin/brolist.dll bin/autctl32.dll bin/spawnhook.dll bin/jvmshim.dll bin/netshim.dll \
         bin/brshim.dll dat/jprops.ini config/mivett.ini docs/install.md; do
  [ -f "$root/$f" ] || { echo "the package lacks $f"; missing=1; }
done
[ "$missing" = 0 ] || exit 1
# Nothing of the build's bin beyond the suite's programs: no tests.
if ls "$root/bin" | grep -q '_tests\.exe$'; then echo "the package holds test programs"; ls "$root/bin"; exit 1; fi
# classes and samples: whatever the build put into the suite's folders.
files() { (cd "$1" && find . -type f ! -name 'jrecord.*' | sort); }
for dir in classes samples; do
  if [ "$(files "$suite/$dir")" != "$(files "$root/$dir")" ]; then
    echo "the package's $dir differ from the build's:"; diff <(files "$suite/$dir") <(files "$root/$dir") || true; exit 1
  fi
done

# The machine's java for Wine, beside the package, not the build's link.
mkdir "$work/javabin"
ln -s "$(readlink -f "$(command -v java)")" "$work/javabin/java.exe"
out="$work/recording"

before="$(listing)"
mkdir "$away"
mv "$suite" "$away/suite"
mv "$javabin" "$away/javabin"
set +e
env -u QW_ROOT WINEPATH="$(winpath "$work/javabin")" QW_UNATTENDED="$(winpath "$work/boxes.txt")" \
  timeout 300 wine "$root/bin/mivhost.exe" record --type application --application demo.bank.BankClient \
    --parameters "--port 0 --pause 300" --output "$(winpath "$out")" \
    --vm-params "-cp $root/samples/bank.jar" \
    --timeout 120 </dev/null >"$work/record.txt" 2>&1
rc=$?
set -e
restore
cat "$work/record.txt"
[ ! -f "$work/boxes.txt" ] || { echo "message boxes:"; cat "$work/boxes.txt"; }
[ "$rc" = 0 ] || { echo "mivhost record from the package failed ($rc)"; exit 1; }
[ "$before" = "$(listing)" ] || { echo "the build's suite changed:"; diff <(echo "$before") <(listing) || true; exit 1; }
if grep -rl -F "$build" "$out" "$work/record.txt"; then echo "the recording names the build folder"; exit 1; fi

grep -q '[^[:space:]]' "$out/code.jc" || { echo "no recorded code in code.jc"; exit 1; }
javac -nowarn -d "$work/compiled" -cp "$root/samples/bank.jar" "$qwapi/qwapi/qw.java" "$out/Actions.java"
echo "recorded from the package and compiled: $out/Actions.java"

# Installing into an existing suite.
fake="$work/suite"
mkdir -p "$fake/bin" "$fake/dat" "$fake/config" "$fake/classes"
echo "the suite's own log server" >"$fake/bin/logsrv32.dll"
echo "the suite's own Java-environment library" >"$fake/bin/jvenvkit.dll"
echo "the suite's GNU sed" >"$fake/bin/sed.exe"
echo "the suite's Java recorder" >"$fake/bin/mivjava.dll"
printf '[Recorder]\r\nUseDllHook=1\r\n' >"$fake/dat/jprops.ini"
echo "the suite's hooks" >"$fake/classes/protocol.hooks"
snapshot() { (cd "$fake" && find . -type f -exec md5sum {} + | sort -k2); }
own="$(snapshot)"
install() { wine "$root/bin/mivhost.exe" install --into "$(winpath "$fake")" "$@" </dev/null 2>&1 | tr -d '\r'; }
fail() { echo "install: $*"; exit 1; }
# Every file the suite had before is there with its content.
ownKept() { while read -r line; do snapshot | grep -qxF "$line" || fail "$1: the suite's ${line##* } changed"; done <<<"$own"; }
same() { cmp -s "$root/$1" "$fake/$1" || fail "$2: $1 is not the package's"; }

install --dry-run >"$work/dry.txt" || { cat "$work/dry.txt"; fail "the dry run failed"; }
cat "$work/dry.txt"
[ "$own" = "$(snapshot)" ] || fail "the dry run changed the suite"
for expected in 'dry run: nothing is changed' 'keep     bin\sed.exe: the suite' 'keep     bin\logsrv32.dll: the suite' \
                'keep     bin\mivjava.dll: the suite' "keep     dat\jprops.ini: the suite's settings" \
                'add      bin\autctl32.dll' 'add      classes\qwhooks.jar' 'add      config\mivett.ini'; do
  grep -qF "$expected" "$work/dry.txt" || fail "the dry run does not say: $expected"
done

install >"$work/install1.txt" || { cat "$work/install1.txt"; fail "the install failed"; }
ownKept "install"
for f in bin/autctl32.dll bin/mivhost.exe classes/qwhooks.jar samples/bank.jar config/mivett.ini; do same "$f" install; done
if (cd "$fake" && find . -name 'bk_*' | grep -q .); then fail "backups where nothing was replaced"; fi
list="$(tr -d '\r' <"$fake/dat/mivjava-installed.txt")"
grep -qxF 'bin\autctl32.dll' <<<"$list" || fail "the list lacks bin\autctl32.dll: $list"
if grep -qxiF 'bin\sed.exe' <<<"$list"; then fail "the list names the suite's sed.exe"; fi

# An older copy of a file the package put there is replaced, after a backup.
echo "an older autctl32" >"$fake/bin/autctl32.dll"
install >"$work/install2.txt" || { cat "$work/install2.txt"; fail "the second install failed"; }
grep -qF 'replace  bin\autctl32.dll (the old one kept as bk_autctl32.dll)' "$work/install2.txt" || { cat "$work/install2.txt"; fail "no replace line"; }
same bin/autctl32.dll upgrade
[ "$(cat "$fake/bin/bk_autctl32.dll")" = "an older autctl32" ] || fail "the backup does not hold the older copy"
ownKept "upgrade"

# The suite's own plug-in goes only when asked, kept as its backup.
install --replace-plugin >"$work/install3.txt" || { cat "$work/install3.txt"; fail "--replace-plugin failed"; }
same bin/mivjava.dll "--replace-plugin"
[ "$(cat "$fake/bin/bk_mivjava.dll")" = "the suite's Java recorder" ] || fail "no backup of the suite's plug-in"
for f in bin/sed.exe bin/logsrv32.dll bin/jvenvkit.dll dat/jprops.ini classes/protocol.hooks; do
  cmp -s "$root/$f" "$fake/$f" && fail "--replace-plugin replaced the suite's $f"
done
echo "installed into an existing suite: its own files kept, backups made"
