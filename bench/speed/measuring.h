#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tessavilan {

// Seconds, each from an arbitrary start.
double GetThreadCpuTime();
double GetProcessCpuTime();
double GetElapsedTime();

// The calling thread's CPU time, so that what else the machine is doing counts as little as it can.
template <class Work>
double TimeCpu(Work&& work) {
    const double start = GetThreadCpuTime();
    work();
    return GetThreadCpuTime() - start;
}

// The least of the values that `share` of them do not exceed.
double GetQuantile(std::vector<double> values, double share);
double GetMedian(const std::vector<double>& values);

// The costs of two things measured by turns, so that both meet the same state of the machine.
struct Contest {
    std::vector<double> first;
    std::vector<double> second;

    // First over second, round by round.
    std::vector<double> GetRatios() const;

    // The middle half of the ratios, in words.
    std::string DescribeSpread() const;
};

// Each function does one round and returns its cost. They take turns at going first.
Contest Alternate(int rounds, const std::function<double()>& first, const std::function<double()>& second);

// What `measure` returns in a copy of this process, which then ends without cleaning up.
double MeasureInChildProcess(const std::function<double()>& measure);

// Of the mean square; 0 for a constant at full scale.
double GetLevelDb(std::span<const float> samples);

// The machine's load average over the last minute and its count of cores, in words.
std::string DescribeMachineLoad();

// Throws when a measurement would not show what it claims to.
void Require(bool condition, const std::string& problem);

}  // namespace tessavilan
