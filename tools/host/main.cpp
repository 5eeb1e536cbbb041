/*
 * Parses the command line into one Options object and runs the chosen subcommand, render or edit.
 * Run reads the song first, then loads and starts the plug-in, and hands both to RenderToFile or
 * ShowEditor. Each step reports failure as a text, which main prints to stderr and turns into the
 * exit status.
 */
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "host/edit_command.h"
#include "host/midi_file.h"
#include "host/render_command.h"

namespace tessavilan {
namespace {

// Both subcommands write into this one object. The edit command has no options for rate and block,
// so it runs with the defaults here.
struct Options {
    std::string plugin = CSharedLibrary::GetPathBesideProgram("Tessavilan.so");
    std::string song;
    std::string output;
    int rate = 44100;
    int block = 512;
    bool allOutputs = false;
    bool edit = false;
};

// The parser keeps references to the fields, so `options` must outlive the parsing.
void AddPluginOption(CLI::App& command, Options& options) {
    command
        .add_option("--plugin", options.plugin, "The plug-in to load; by default the one beside this program")
        ->type_name("PATH");
}

void AddRenderCommand(CLI::App& app, Options& options) {
    constexpr int kMaxBlock = 1 << 16;
    CLI::App& render =
        *app.add_subcommand("render", "Render a MIDI file, with its release tail, to a WAV file");
    render.add_option("IN.mid", options.song, "A standard MIDI file of format 0 or 1")->required();
    render.add_option("OUT.wav", options.output, "The file to write, in 32-bit floats")->required();
    AddPluginOption(render, options);
    render.add_option("--rate", options.rate, "The sample rate in Hz")
        ->check(CLI::IsMember({44100, 48000, 96000}))
        ->capture_default_str();
    render.add_option("--block", options.block, "The frames asked for at a time")
        ->check(CLI::Range(1, kMaxBlock))
        ->capture_default_str();
    render.add_flag("--all-outputs", options.allOutputs, "Write all eight outputs instead of the first pair");
}

void AddEditCommand(CLI::App& app, Options& options) {
    CLI::App& edit = *app.add_subcommand("edit", "Show the editor. Nothing is heard, but the meters move");
    edit.add_option("SONG.mid", options.song, "A standard MIDI file to play meanwhile, again and again");
    AddPluginOption(edit, options);
    // Runs only when this subcommand was given; otherwise `edit` stays false and Run renders.
    edit.callback([&options] { options.edit = true; });
}

// Returns what went wrong, or an empty text.
std::string Run(const Options& options) {
    std::string error;
    const std::optional<Song> song =
        options.edit && options.song.empty() ? Song{.seconds = INFINITY} : ReadMidiFile(options.song, error);
    if (!song) {
        return error;
    }
    // Created after the song, so an unreadable MIDI file is reported without loading the plug-in.
    CHostedPlugin plugin(options.plugin);
    if (!plugin.GetError().empty()) {
        return plugin.GetError();
    }
    plugin.Start(options.rate, options.block);
    if (options.edit) {
        return ShowEditor(plugin, *song);
    }
    const int outputs = plugin.GetEffect().outputCount;
    // The minimum covers an instrument with a single output, which then gives a mono file.
    return RenderToFile(plugin, *song, options.output, options.allOutputs ? outputs : std::min(outputs, 2));
}

}  // namespace
}  // namespace tessavilan

int main(int argc, char** argv) {
    tessavilan::Options options;
    CLI::App app("A small host for trying the Tessavilan plug-in.", "tessavilan-host");
    // Exactly one subcommand, so `edit` alone is enough to tell which one was chosen.
    app.require_subcommand(1);
    tessavilan::AddRenderCommand(app, options);
    tessavilan::AddEditCommand(app, options);
    // Returns from main by itself after a help request or a wrong argument.
    CLI11_PARSE(app, argc, argv);

    // The plug-in lives inside Run, so it is already closed and unloaded when the message is
    // printed.
    const std::string error = tessavilan::Run(options);
    if (!error.empty()) {
        std::fprintf(stderr, "tessavilan-host: %s\n", error.c_str());
    }
    return error.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
