#!/usr/bin/env bash
# exports.sh PLUGIN.so: it shows the host its entry and nothing else, and needs only what a desktop has.
set -euo pipefail

diff <(nm -D --defined-only --format=just-symbols "$1" | LC_ALL=C sort) <(printf '%s\n' VSTPluginMain main)
needed=$(objdump -p "$1" | awk '$1 == "NEEDED" { print $2 }')
if grep -vE '^(lib(stdc\+\+|m|gcc_s|c|X11|Xext|freetype|fontconfig)|ld-linux-x86-64)\.so' <<<"$needed"; then
    exit 1
fi
