#!/usr/bin/env bash
# ardour_render.sh PLUGIN.so IN.mid OUT.wav SECONDS: has Ardour scan the plug-in and play the file through it, at
# 120 beats a minute whatever the file says, into a WAV file with a channel for each output.
source "$(dirname "$0")/ardour.sh"

scan_plugin
make_project
python3 "$here/ardour_import.py" "$project" "$2" "$4"
timeout 300 ardour7-export -b float -o "$3" "$project" trial >"$home/export.log" 2>&1 || fail "ardour7-export"
