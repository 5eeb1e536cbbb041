// Makes a sound set for the instrument from the recordings of a freely licensed SoundFont.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "console/progress_line.h"
#include "formats/archive_writer.h"
#include "platform/file.h"
#include "platform/text.h"
#include "soundset/fail.h"
#include "soundset/orchestra.h"
#include "soundset/records.h"

namespace tessavilan {
namespace {

// The name is also spelt out in kNoticeHead and in the app's description, which have to change
// with it.
constexpr char kArchiveName[] = "base.dat";
constexpr char kNoticeName[] = "base-licence.txt";
constexpr char kNoticeHead[] =
    "The waves in base.dat are made from the recordings of the following SoundFont, whose notice this is.\n";

CWaveGroupWriter BuildWaves(const CWaveLibrary& waves, double& cleanDecibels) {
    CProgressLine progress("Preparing the recordings");
    return waves.Build([&](size_t done, size_t count) { progress.Show(done, count); }, cleanDecibels);
}

void WriteOrFail(const std::string& path, std::span<const uint8_t> bytes) {
    if (const FileError error = WriteFileSafely(path, bytes); error != FileError::None) {
        FailSoundSet(path + ": " + DescribeFileError(error));
    }
}

// The tones and kits are built against the library before BuildWaves, which takes it as const and
// so can add nothing for them.
void MakeSoundSet(const std::string& sourcePath, const std::string& folder) {
    const CSoundFont source(sourcePath);
    CWaveLibrary waves(source);
    const CPatchContainer tones = BuildTones(ListTones(), source, waves);
    const CRhythmContainer kits = BuildKits(ListKits(), source, waves);

    // The notice goes first: the archive is never without it, and a folder that takes no files shows early.
    std::error_code error;
    // The error is tested rather than the result, which is also false when the folder already
    // exists.
    if (std::filesystem::create_directories(folder, error); error) {
        FailSoundSet(folder + ": " + error.message());
    }
    WriteOrFail(JoinPath(folder, kNoticeName), AsBytes(kNoticeHead + source.GetNotice()));

    double cleanDecibels = 0;
    const CWaveGroupWriter group = BuildWaves(waves, cleanDecibels);
    const std::optional<std::vector<uint8_t>> archive = BuildArchive(tones, kits, {&group, 1});
    if (!archive) {
        // FailSoundSet must not return: the archive is dereferenced just below.
        FailSoundSet("the archive is too large");
    }
    const std::string path = JoinPath(folder, kArchiveName);
    WriteOrFail(path, *archive);
    // The shift rounds down, so an archive of 5.9 MiB is reported as 5.
    std::printf("Wrote %s: %zu tones, %zu rhythm sets, %zu waves, %zu MiB, encoded at least %.1f dB clean\n",
                path.c_str(), tones.GetCount(), kits.GetCount(), group.GetRecords().size(),
                archive->size() >> 20, cleanDecibels);
}

}  // namespace
}  // namespace tessavilan

int main(int argc, char** argv) {
    std::string folder;
    // Has to be set before the option is added, since capture_default_str copies the value of that
    // moment into the help text. The option then overwrites it if it is given.
    std::string source = TESSAVILAN_SOUND_FONT;
    CLI::App app("Makes Tessavilan's trial sound set: base.dat, and its licence notice.");
    app.add_option("OUTPUT_FOLDER", folder, "Where to write the two files")->required();
    app.add_option("--source", source, "The SoundFont")->type_name("FILE")->capture_default_str();
    // Returns from main by itself, with CLI11's exit code, on a bad command line and after --help,
    // so nothing is written in either case.
    CLI11_PARSE(app, argc, argv);

    tessavilan::MakeSoundSet(source, folder);
    return EXIT_SUCCESS;
}
