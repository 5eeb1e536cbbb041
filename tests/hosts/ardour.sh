# Sourced by the Ardour scripts, whose first argument is the plug-in: an Ardour of its own in a temporary home,
# with a project of one MIDI track that plays the plug-in. The registry comes through TESSAVILAN_REGISTRY.
set -euo pipefail

here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
rate=48000
home=$(mktemp -d)
project=$home/trial
started=()

clean_up() {
    local pid
    for pid in "${started[@]}"; do
        # A host that is showing a dialog may ignore the first request.
        kill "$pid" 2>/dev/null || continue
        timeout 5 tail -s 0.1 --pid="$pid" -f /dev/null || kill -KILL "$pid"
    done
    rm -rf "$home"
}
trap clean_up EXIT

fail() {
    echo "FAILED: $*" >&2
    tail -n 15 "$home"/*.log >&2
    exit 1
}

export HOME=$home LC_ALL=C.UTF-8 LXVST_PATH=$home/vst
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME DISPLAY
plugin=$LXVST_PATH/$(basename "$1")
install -D "$1" "$plugin"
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
