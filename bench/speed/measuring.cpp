/*
 * The measuring tools that the rows share: clocks in seconds, quantiles, paired contests, and a
 * way to measure in a fresh process. Alternate gathers two series round by round, and Contest
 * turns them into ratios and describes their spread through GetQuantile. Require reports problems
 * by throwing, so that the handler in main or in a measuring child prints them.
 */
#include "measuring.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <thread>

#include "platform/text.h"

namespace tessavilan {
namespace {

double ReadClock(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + 1e-9 * static_cast<double>(time.tv_nsec);
}

}  // namespace

double GetThreadCpuTime() {
    return ReadClock(CLOCK_THREAD_CPUTIME_ID);
}

// Covers all threads of the process, including those that have ended.
double GetProcessCpuTime() {
    return ReadClock(CLOCK_PROCESS_CPUTIME_ID);
}

// The monotonic clock does not jump when the system's time is set.
double GetElapsedTime() {
    return ReadClock(CLOCK_MONOTONIC);
}

// Sorts its own copy and takes the nearest rank, without averaging. Of 15 values the median is
// ceil(7.5), the 8th; of 4 it is the 2nd. A share of 0 gives the smallest, and an empty list
// throws from at().
double GetQuantile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    const auto count = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values.at(std::max<size_t>(count, 1) - 1);
}

double GetMedian(const std::vector<double>& values) {
    return GetQuantile(values, 0.5);
}

// Pairs the values of the same round. Both series need the same length, which Alternate ensures.
std::vector<double> Contest::GetRatios() const {
    std::vector<double> ratios(first.size());
    std::ranges::transform(first, second, ratios.begin(), std::divides());
    return ratios;
}

std::string Contest::DescribeSpread() const {
    return Format("half of %zu rounds lie within %.2f to %.2f", first.size(), GetQuantile(GetRatios(), 0.25),
                  GetQuantile(GetRatios(), 0.75));
}

Contest Alternate(int rounds, const std::function<double()>& first, const std::function<double()>& second) {
    Contest contest;
    for (int round = 0; round < rounds; ++round) {
        // The sides take turns at going first, as in AB, BA, AB, so that a drift of the machine or
        // an effect of the order does not favour one of them.
        if (round % 2 == 0) {
            contest.first.push_back(first());
            contest.second.push_back(second());
        } else {
            contest.second.push_back(second());
            contest.first.push_back(first());
        }
    }
    return contest;
}

// Runs `measure` in a forked copy of this process and gets its result back through a pipe.
// Whatever it loads or allocates is gone afterwards. An exception is printed by the child and
// becomes a general one here.
double MeasureInChildProcess(const std::function<double()>& measure) {
    int ends[2];
    Require(pipe(ends) == 0, "cannot make a pipe");
    double result = 0.0;
    const pid_t child = fork();
    if (child == 0) {
        try {
            result = measure();
            // _exit skips the exit handlers and the flushing of output buffers copied from the
            // parent, whose text would otherwise appear twice.
            _exit(write(ends[1], &result, sizeof result) == sizeof result ? EXIT_SUCCESS : EXIT_FAILURE);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            _exit(EXIT_FAILURE);
        }
    }
    // Has to come before the read: while this end is open, a child that dies without answering
    // would leave the read waiting forever.
    close(ends[1]);
    const bool answered = read(ends[0], &result, sizeof result) == sizeof result;
    close(ends[0]);
    waitpid(child, nullptr, 0);
    // Checked last, so that the pipe is closed and the child reaped even when this throws.
    Require(answered, "a measuring process failed");
    return result;
}

// The mean square in decibels, summed in double because of the 0.0. Samples of constant size 1
// give 0 dB, and of size 0.5 about -6; pure silence gives minus infinity.
double GetLevelDb(std::span<const float> samples) {
    const double energy = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
    return 10 * std::log10(energy / static_cast<double>(samples.size()));
}

std::string DescribeMachineLoad() {
    double load = 0;
    // The first number in this file is the average over one minute.
    std::ifstream("/proc/loadavg") >> load;
    return Format("a load of %.1f over the last minute, on %u cores", load,
                  std::thread::hardware_concurrency());
}

void Require(bool condition, const std::string& problem) {
    if (!condition) {
        throw std::runtime_error(problem);
    }
}

}  // namespace tessavilan
