#!/usr/bin/env bash
# qtractor_edit.sh PLUGIN.so MUTE_SEQUENCER.so WORD...: opens the plug-in's editor inside Qtractor, on a display
# and a JACK server of its own, gives xdotool the words (EDITOR stands for the editor's window), and has Qtractor
# quit with the editor still open. Qtractor will not start without an ALSA sequencer: MUTE_SEQUENCER.so stands in
# for one, so no MIDI arrives.
source "$(dirname "$0")/host.sh"

mute_sequencer=$(readlink -f "$2")
session=$home/trial.qtr

# A server of this script's own, on a silent device, which the host must not start by itself.
start_jack() {
    export JACK_DEFAULT_SERVER=tessavilan-$$ JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
    export XDG_RUNTIME_DIR=$home
    start jackd --name "$JACK_DEFAULT_SERVER" --no-realtime -d dummy --rate "$rate" --period 1024 \
        >"$home/jack.log" 2>&1
    timeout 30 jack_wait --wait --timeout 20 >/dev/null 2>&1 || fail "the JACK server did not start"
}

# An audio track whose only plug-in is the instrument; Qtractor plays it through no MIDI track.
write_session() {
    cat >"$session" <<END
<!DOCTYPE qtractorSession>
<session name="trial">
  <properties>
    <directory>$home</directory>
    <sample-rate>$rate</sample-rate>
  </properties>
  <tracks>
    <track name="Orchestra" type="audio">
      <properties>
        <input-bus>Master</input-bus>
        <output-bus>Master</output-bus>
      </properties>
      <plugins>
        <plugin type="VST2">
          <filename>$plugin</filename>
          <index>0</index>
          <activated>1</activated>
        </plugin>
      </plugins>
    </track>
  </tracks>
</session>
END
}

start_desktop
start_jack
write_session

LD_PRELOAD=$mute_sequencer start qtractor "$session" >"$home/qtractor.log" 2>&1
qtractor=$!
await 'main=$(xdotool search --onlyvisible --name "trial\.qtr")'
# The mixer shows the track's plug-ins; a double click on the first opens its editor.
xdotool sleep 1 windowactivate --sync "$main" key F9
await 'mixer=$(xdotool search --onlyvisible --name "^Mixer")'
xdotool sleep 1 mousemove --window "$mixer" 205 49 sleep 0.2 click --repeat 2 --delay 80 1
await 'frame=$(xdotool search --onlyvisible --name "^Tessavilan - Orchestra")'
drive_editor "$frame" "${@:3}"
# Nothing has changed that Qtractor keeps in its session, so it asks nothing before it quits.
xdotool windowactivate --sync "$main" key alt+F4
await_exit "$qtractor" Qtractor
