#!/usr/bin/env bash
# Takes a picture of the start-recording page for each application type into
# docs/page-<type>.png: mivhost.exe shows the page under a virtual display
# with a settings file that selects the type. Needs xvfb and imagemagick.
# Usage: BUILD_DIR=... bash host/screenshots.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../scripts/env.sh"
out="$top/docs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
root="Z:$(echo "$work" | tr / '\\')"

# The page's template asks for "MS Sans Serif" 8 point. A Wine prefix that
# lacks it draws the page in a fallback face with other metrics; Wine's own
# raster MS Sans Serif (metrics of the Windows font) goes into the prefix.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
for f in /usr/share/wine/fonts/sserife.fon; do
  [ -f "$f" ] && [ ! -f "$fonts/$(basename "$f")" ] && mkdir -p "$fonts" && cp "$f" "$fonts/"
done

names=(applet application iexplore netscape executable listener)
shoot() {  # type
  local type=$1
  printf '%s\r\n' '[JavaVM:Options]' "Java_AutType=$type" \
    'Java_Select_Applet=C:\applets\clock\index.html' \
    'Java_Select_Application=com.acme.orders.Main' \
    'Java_Application_Parameters=-server orders.example.com -port 8080' \
    'Java_Select_IExplore=c:\program files\internet explorer\iexplore.exe' \
    'Java_Select_Netscape=c:\program files\netscape\communicator\program\netscape.exe' \
    'Java_Select_Executable=C:\orders\start-client.bat' \
    'Java_WorkingDir=C:\orders' \
    'Java_HtmlPage=http://orders.example.com/client.html' > "$work/config/mivett.ini"
  QW_ROOT="$root" wine "$BUILD_DIR/suite/bin/mivhost.exe" dialog >/dev/null 2>&1 &
  local pid=$!
  sleep 4
  import -window "Start Recording" "$out/page-${names[$type]}.png" || import -window root "$out/page-${names[$type]}.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

export -f shoot 2>/dev/null || true
for type in 0 1 2 3 4 5; do shoot "$type"; done
