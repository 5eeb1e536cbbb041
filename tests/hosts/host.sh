# Sourced by the host scripts, whose first argument is the plug-in: a temporary home for the host, in which the
# plug-in is installed, clean-up of what the script started, and a display of its own for the editor. The
# registry comes through TESSAVILAN_REGISTRY.
set -euo pipefail

here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
rate=48000
home=$(mktemp -d)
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

# Up to two minutes, however busy the machine.
await() {
    local try
    for ((try = 0; try < 600; ++try)); do
        eval "$1" 2>/dev/null && return
        sleep 0.2
    done
    fail "waited in vain for: $1"
}

# Runs the command in the background, to be ended at exit; $! is its process.
start() {
    "$@" &
    started=($! "${started[@]}")
}

start_desktop() {
    start Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$home/display" 2>"$home/xvfb.log"
    await '[[ -s $home/display ]]'
    export DISPLAY=:$(<"$home/display")
    start openbox >"$home/openbox.log" 2>&1
    await 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 0x'
}

# drive_editor FRAME WORD...: gives xdotool the words once the plug-in's window is inside the host's window
# FRAME; EDITOR stands for the plug-in's window.
drive_editor() {
    local frame=$1 editor words=("${@:2}")
    await 'editor=$(xwininfo -id "$frame" -tree | awk "/ 705x586\+/ { id = \$1 } END { print id }"); [[ $editor ]]'
    xdotool sleep 2 windowactivate --sync "$frame" "${words[@]/#EDITOR/$editor}" sleep 1
}

# await_exit PID NAME: waits for the host to end by itself, and fails unless it ended well.
await_exit() {
    local status=0
    await "! kill -0 $1"
    wait "$1" || status=$?
    ((status == 0)) || fail "$2 exited with $status"
}
