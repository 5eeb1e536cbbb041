#!/usr/bin/env bash
# ardour_edit.sh PLUGIN.so WORD...: opens the plug-in's editor inside Ardour, on a display of its own, gives
# xdotool the words (EDITOR stands for the editor's window), and has Ardour save and quit. Prints the value of
# the plug-in's parameter as Ardour saved it.
source "$(dirname "$0")/ardour.sh"

# No first-run wizard, no warnings, a silent audio device, and the plug-in's window open from the start.
configure_ardour() {
    local config=$home/.config/ardour7 file=$project/trial.ardour route processor
    touch "$config/.a7"
    echo '<instant><no-memory-warning/></instant>' >"$config/instant.xml"
    cat >"$config/config" <<END
<Ardour>
  <Config>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="discover-plugins-on-start" value="0"/>
  </Config>
  <Extra><AudioMIDISetup><EngineStates>
    <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device=""
      sample-rate="$rate" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" input-channels="0"
      output-channels="0" lm-input="" lm-output="" active="1" use-buffered-io="0"
      midi-option="1 in, 1 out, Silence" lru="1"><MIDIDevices/></State>
  </EngineStates></AudioMIDISetup></Extra>
</Ardour>
END
    route=$(sed -n 's/.*<Route .* id="\([0-9]*\)" name="Orchestra".*/\1/p' "$file")
    processor=$(sed -n 's/.*<Processor id="\([0-9]*\)".*type="lxvst".*/\1/p' "$file")
    sed -i "s|</Session>|<Extra><UI><Window name='P-$route-$processor' visible='1' x-off='100' y-off='100' \
x-size='-1' y-size='-1' custom-ui='1'/></UI></Extra>&|" "$file"
}

scan_plugin
make_project
start_desktop
configure_ardour

start ardour -n -a "$project/trial.ardour" >"$home/ardour.log" 2>&1
ardour=$!
await 'main=$(xdotool search --onlyvisible --name "trial - Ardour$")'
await 'frame=$(xdotool search --onlyvisible --name "^Orchestra: .*VST")'
drive_editor "$frame" "${@:2}"
xdotool windowactivate --sync "$main" key ctrl+s sleep 1 key ctrl+q
await_exit "$ardour" Ardour

sed -n 's/.*<parameters param-0="\([^"]*\)".*/\1/p' "$project/trial.ardour"
