/*
 * The command line of the speed measurements. It either plays one chord for a minute, for a
 * profiler, or runs the chosen rows of a fixed table against a single CInstallation and prints
 * each as it finishes. The exit status tells whether every target was reached. Errors thrown
 * anywhere below are caught in main, printed, and also end in failure.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "contenders.h"
#include "measuring.h"
#include "rows.h"

namespace tessavilan {
namespace {

// Pairs the word typed on the command line with its function. A plain function pointer is enough,
// since the lambdas in the table capture nothing.
struct Measurement {
    const char* name;
    Row (*measure)(CInstallation&);
};

// The open comes first, while no editor has left the font libraries loaded.
constexpr Measurement kMeasurements[] = {
    {"open", MeasureFirstOpen},
    {"memory", MeasureFurtherInstances},
    {"128", [](CInstallation& installation) { return MeasureChord(installation, 128); }},
    {"48", [](CInstallation& installation) { return MeasureChord(installation, 48); }},
    {"silence", MeasureSilence},
    {"fade", MeasureFade},
    {"dense", MeasureDenseMidi},
    {"editor", MeasureIdleEditor},
};

// Serves both as the default selection and as the list of words that the option accepts.
std::vector<std::string> GetMeasurementNames() {
    std::vector<std::string> names;
    for (const Measurement& measurement : kMeasurements) {
        names.push_back(measurement.name);
    }
    return names;
}

void Print(const Row& row) {
    std::printf("\n%-32s%-32s%-20s%s\n", row.measure.c_str(), row.result.c_str(), row.target.c_str(),
                row.reached ? "reached" : "MISSED");
    for (const std::string& detail : row.details) {
        std::printf("    %s\n", detail.c_str());
    }
    // A row takes a while to measure, so each is shown at once even when the output goes to a pipe
    // or a file.
    std::fflush(stdout);
}

// A minute of a chord, with nothing else in the process that does much.
void PlayAlone(int waves) {
    CInstallation installation("");
    // The small archive is enough here, so the orchestra is never built.
    installation.UseWorkloadArchive();
    CPluginContender synth;
    Press(synth, {.notes = waves});
    Record(synth, 60 * kBuffersPerSecond);
}

// Whether every target is reached.
bool Run(const std::vector<std::string>& names, const std::string& orchestraPath) {
    CInstallation installation(orchestraPath);
    std::printf("The built plug-in and FluidSynth %s, at %d Hz in buffers of %d.\n", fluid_version_str(),
                kRate, kBufferFrames);
    std::printf(
        "A ratio is the median of alternating rounds, in the thread's CPU time unless it says otherwise.\n");
    std::printf("The orchestra is %s.\n", orchestraPath.empty() ? "synthetic" : orchestraPath.c_str());
    std::printf("The machine has %s. The rows in real time suffer most when it is busy.\n",
                DescribeMachineLoad().c_str());
    std::printf("\n%-32s%-32s%s\n", "MEASURE", "MEASURED", "TO REACH");

    bool allReached = true;
    // Going through the table and not the names keeps its order and runs a repeated name once:
    // "editor open" still measures the open first.
    for (const Measurement& measurement : kMeasurements) {
        if (std::ranges::find(names, measurement.name) != names.end()) {
            const Row row = measurement.measure(installation);
            Print(row);
            // The row has been measured by now, so one miss does not keep later rows from running.
            allReached = allReached && row.reached;
        }
    }
    std::printf("\nAt the end, the machine has %s.\n", DescribeMachineLoad().c_str());
    return allReached;
}

}  // namespace
}  // namespace tessavilan

int main(int argc, char** argv) {
    // Filled before parsing, so that all rows stay selected when none is named.
    std::vector<std::string> names = tessavilan::GetMeasurementNames();
    std::string orchestraPath;
    CLI::App app("Measures the built plug-in against its targets, and fails if it misses one.",
                 "scripts/bench");
    app.add_option("ROW", names, "The rows to measure; all of them by default")->check(CLI::IsMember(names));
    app.add_option("--archive", orchestraPath,
                   "A real sound set, for the rows that are not about the one wave")
        ->check(CLI::ExistingFile);
    // Outside the range that the option accepts, so -1 means it was not given, while 0 still
    // selects this mode.
    int aloneWaves = -1;
    app.add_option("--alone", aloneWaves,
                   "Only plays a chord of so many waves through the plug-in for a minute, for a profiler")
        ->check(CLI::Range(0, 128));
    // This macro returns from main itself, after --help as well as after a bad argument.
    CLI11_PARSE(app, argc, argv);

    try {
        // With --alone, the row names and the archive play no part.
        if (aloneWaves >= 0) {
            tessavilan::PlayAlone(aloneWaves);
            return EXIT_SUCCESS;
        }
        return tessavilan::Run(names, orchestraPath) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
