#!/usr/bin/env bash
# Builds the product for 32-bit Windows (with its 64-bit payloads) into build/x86.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset windows-x86 >/dev/null
cmake --build build/x86 -j"$jobs"
