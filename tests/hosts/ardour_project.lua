-- ardour7-lua ardour_project.lua FOLDER RATE
-- Makes a project of one MIDI track with the plug-in, each of its outputs wired to a channel of the master.
assert(AudioEngine:set_backend("None (Dummy)", "", ""))
assert(create_session(arg[1], "trial", tonumber(arg[2])))

local instrument
for plugin in ARDOUR.LuaAPI.list_plugins():iter() do
    if plugin.type == ARDOUR.PluginType.LXVST and plugin.path:find(os.getenv("LXVST_PATH"), 1, true) then
        instrument = plugin
    end
end
assert(instrument, "the plug-in is not listed")

local audio, midi = ARDOUR.DataType("audio"), ARDOUR.DataType("midi")
local track = Session:new_midi_track(ARDOUR.ChanCount(midi, 1), ARDOUR.ChanCount(audio, 2), false, instrument,
    nil, nil, 1, "Orchestra", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false):front()
assert(not track:the_instrument():isnil(), "the plug-in is not on the track")

-- Let the automatic wiring finish, and then replace it.
ARDOUR.LuaAPI.usleep(1000000)
local master, outputs = Session:master_out(), track:n_outputs():n_audio()
for _ = 3, outputs do
    master:input():add_port("", nil, audio)
    master:output():add_port("", nil, audio)
end
track:output():disconnect_all(nil)
for i = 0, outputs - 1 do
    track:output():audio(i):connect(master:input():audio(i):name())
end

Session:save_state("", false, false, false, false, false)
close_session()
print("PROJECT-MADE")
