#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine, when missing.
set -euo pipefail

need=()
have() { dpkg -s "$1" >/dev/null 2>&1; }
for p in cmake make g++-mingw-w64-i686-posix binutils-mingw-w64-i686 googletest libasm-java \
         wine wine32:i386 xvfb xauth sed clang lld llvm python3; do
  have "$p" || need+=("$p")
done
command -v javac >/dev/null 2>&1 || need+=(default-jdk-headless)

if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${need[@]}"
fi
