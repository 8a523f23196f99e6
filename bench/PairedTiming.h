#pragma once
// The program's way of doing a job beside a plain baseline of the same job, timed in
// the same run: each iteration runs both, the one first in even and the other first in
// odd iterations, so that both meet the same load and warm caches alike. The
// benchmark's time is the program's way (set it up with UseManualTime()); the counters
// give the medians of both ways (in milliseconds, or microseconds for a job under a
// millisecond) and their ratio, and the label says whether the ratio is within its
// target, where the job has one. A ratio above the target is reported, never failed:
// on a loaded machine or in a shortened run a single figure can stray.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// How long the job takes, in seconds.
template <class Job>
double secondsOf(Job&& job)
{
    const auto start = std::chrono::steady_clock::now();
    job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The label of a ratio, set against its target where it has one ("above target" when
// it exceeds it).
inline std::string ratioLabel(double ratio, std::optional<double> target)
{
    char text[96];
    if (target)
        std::snprintf(text, sizeof text, "ratio %.2f, target %.2f: %s", ratio, *target,
                      ratio <= *target ? "within target" : "above target");
    else
        std::snprintf(text, sizeof text, "ratio %.2f", ratio);
    return text;
}

class PairedTiming {
public:
    // One iteration: each way sets up what it needs untimed and returns the seconds of
    // its timed part (secondsOf).
    void run(benchmark::State& state, const std::function<double()>& programWay,
             const std::function<double()>& plainWay)
    {
        double program = 0;
        double plain = 0;
        if (program_.size() % 2 == 0) {
            program = programWay();
            plain = plainWay();
        } else {
            plain = plainWay();
            program = programWay();
        }
        program_.push_back(program);
        plain_.push_back(plain);
        state.SetIterationTime(program);
    }

    // After the loop: the medians, their ratio and the target, if the job has one.
    void report(benchmark::State& state, std::optional<double> target = std::nullopt) const
    {
        const double program = medianOf(program_);
        const double plain = medianOf(plain_);
        const double ratio = plain > 0 ? program / plain : 0;
        // In milliseconds, or in microseconds for a job shorter than a millisecond.
        const bool shortJob = program < 1e-3;
        const double scale = shortJob ? 1e6 : 1e3;
        const std::string unit = shortJob ? "_us" : "_ms";
        state.counters["program" + unit] = program * scale;
        state.counters["plain" + unit] = plain * scale;
        state.counters["ratio"] = ratio;
        if (target)
            state.counters["target"] = *target;
        state.SetLabel(ratioLabel(ratio, target));
    }

private:
    std::vector<double> program_;
    std::vector<double> plain_;
};
