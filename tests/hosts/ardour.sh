# Sourced by the Ardour scripts, whose first argument is the plug-in: an Ardour of its own in a temporary home,
# with a project of one MIDI track that plays the plug-in.
source "$(dirname "${BASH_SOURCE[0]}")/host.sh"

project=$home/trial
# The scanner's cache entry counts as stale if the plug-in was written in the same second.
touch -d '1 minute ago' "$plugin"

# The scanner exits with 0 even when it rejects a file: only its cache entry tells.
scan_plugin() {
    LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 60 /usr/lib/ardour7/ardour-vst-scanner -f -v "$plugin" \
        >"$home/scan.log" 2>&1 || fail "the scanner crashed or hung"
    grep -qs '<VST2Info.*name="Tessavilan".*n_outputs="8".*n_midi_inputs="1"' "$home"/.cache/ardour7/vst/*.v2i ||
        fail "the scanner did not find an instrument with eight outputs"
}

make_project() {
    timeout 120 ardour7-lua "$here/ardour_project.lua" "$project" "$rate" >"$home/project.log" 2>&1 </dev/null ||
        fail "ardour7-lua"
    grep -q PROJECT-MADE "$home/project.log" || fail "no project was made"
}
