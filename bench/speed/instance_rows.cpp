// What an instance costs before it plays. Each figure comes from a process that has had none before.

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <list>

#include "contenders.h"
#include "measuring.h"
#include "platform/file.h"
#include "platform/text.h"
#include "rows.h"

namespace tessavilan {
namespace {

constexpr double kMebibyte = 1 << 20;
constexpr double kMilliseconds = 1e3;

constexpr int kOpenRounds = 15;
// An open may take up to three times as long as just reading the archive.
constexpr double kMostOpenRatio = 3;

constexpr int kFurtherInstances = 8;
constexpr double kMostInstanceMebibytes = 12;

// From loading the library until the instance can play, with the loading window on the screen.
double TimeOpen() {
    const double start = GetElapsedTime();
    const CPluginContender instance;
    // The time is taken before the instance is destroyed, so closing it is not included.
    return GetElapsedTime() - start;
}

// The yardstick for an open: the same archive read in one go into fresh memory, with opening the
// file and allocating included.
double TimePlainRead(const std::string& path) {
    const double start = GetElapsedTime();
    CInputFile file;
    Require(file.Open(path) == FileError::None, "cannot open " + path);
    const size_t size = file.GetSize();
    // Left uninitialised, since clearing the memory first would add work that is not part of
    // reading.
    const auto memory = std::make_unique_for_overwrite<uint8_t[]>(size);
    Require(file.Read(0, {memory.get(), size}) == FileError::None, "cannot read " + path);
    return GetElapsedTime() - start;
}

double GetAllocatedBytes() {
    // Large blocks that malloc maps on their own are missing from uordblks; hblkhd adds them.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

double GetResidentBytes() {
    // Gives freed heap pages back to the system first, so that they do not count as resident.
    malloc_trim(0);
    double allPages = 0;
    double residentPages = 0;
    // The first two numbers are the total and the resident size, both in pages.
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Each instance plays, so that memory which it touches only then is counted too.
double MeasureGrowth(double (*getBytes)()) {
    // The instances live and die in a child process, so nothing is left over for the next
    // measurement. A list never moves its elements, so earlier instances stay in place as more are
    // added.
    return MeasureInChildProcess([=] {
        std::list<CPluginContender> instances;
        const auto addInstance = [&] {
            // 128 notes, as many as the polyphony limit allows voices, and then a second of sound.
            Press(instances.emplace_back(), {.notes = kMidiValueCount});
            TimeBuffers(instances.back(), kBuffersPerSecond);
        };
        // The first instance stays out of the figure, and with it whatever is loaded once and
        // shared.
        addInstance();
        const double before = getBytes();
        for (int count = 0; count < kFurtherInstances; ++count) {
            addInstance();
        }
        // If eight more instances add 80 MiB, the result is 10.
        return (getBytes() - before) / kFurtherInstances / kMebibyte;
    });
}

}  // namespace

// In elapsed time, since a user waits for the X server too.
Row MeasureFirstOpen(CInstallation& installation) {
    // Called here and not in the children, so that a synthetic archive is made once, before any
    // timing.
    installation.UseOrchestraArchive();
    const std::string& path = installation.GetOrchestraPath();
    // Each figure comes from a new child, so no open profits from what an earlier one left in its
    // process.
    const Contest contest = Alternate(
        kOpenRounds, [] { return MeasureInChildProcess(TimeOpen); },
        [&] { return MeasureInChildProcess([&] { return TimePlainRead(path); }); });

    // The median of each round's ratio, not the ratio of the medians, so both sides of a ratio
    // were measured close together. 300 ms against 150 ms gives 2.00.
    const double ratio = GetMedian(contest.GetRatios());
    return {"first instance's open",
            Format("%.2f x a plain read", ratio),
            Format("at most %.0f", kMostOpenRatio),
            ratio <= kMostOpenRatio,
            {Format("%.0f against %.0f ms elapsed for %.0f MiB from the page cache; %s",
                    kMilliseconds * GetMedian(contest.first), kMilliseconds * GetMedian(contest.second),
                    static_cast<double>(std::filesystem::file_size(path)) / kMebibyte,
                    contest.DescribeSpread().c_str())}};
}

Row MeasureFurtherInstances(CInstallation& installation) {
    installation.UseOrchestraArchive();
    const double allocated = MeasureGrowth(GetAllocatedBytes);
    const double resident = MeasureGrowth(GetResidentBytes);
    // Neither figure is enough alone: the heap count misses memory that does not come from malloc,
    // and the resident one misses pages not yet touched. The larger one is judged.
    const double mebibytes = std::max(allocated, resident);
    return {"each further instance",
            Format("%.1f MiB", mebibytes),
            Format("at most %.0f MiB", kMostInstanceMebibytes),
            mebibytes <= kMostInstanceMebibytes,
            {Format("%.1f MiB allocated, %.1f MiB resident; the mean of %d that have played", allocated,
                    resident, kFurtherInstances)}};
}

}  // namespace tessavilan
