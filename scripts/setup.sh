#!/usr/bin/env bash
# Installs what building and testing need on Debian; skips what is installed.
# A minimal Debian has no compiler at all: g++ builds the platform-free parts
# on the host (its libasan/libubsan come with it), make and cmake drive both builds.
# clang and its sanitizer runtimes with libFuzzer (libclang-rt-dev, on Debian 12
# libclang-rt-14-dev) build the readers' fuzz targets.
set -euo pipefail
packages=(g++ make cmake python3 mingw-w64 g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
          wine wine64 wine32:i386 xvfb xauth x11-utils fonts-wqy-microhei googletest imagemagick
          clang libclang-rt-dev)
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Installing packages needs root: run this as root, or install sudo first." >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
    "${missing[@]}" >/dev/null
fi
