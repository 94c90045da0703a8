// A console reporter that also keeps each benchmark's time per iteration, so
// that a benchmark program can print ratios between them at the end.
#ifndef NETQUILL_BENCH_REPORTER_H
#define NETQUILL_BENCH_REPORTER_H

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the figures are read in logs and pasted into notes.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // time of benchmark a over time of benchmark b, or 0 when either is missing.
    double Ratio(const std::string& a, const std::string& b) const
    {
        const auto ia = nanoseconds.find(a);
        const auto ib = nanoseconds.find(b);
        if (ia == nanoseconds.end() || ib == nanoseconds.end() || ib->second == 0)
            return 0;
        return ia->second / ib->second;
    }

    std::map<std::string, double> nanoseconds;
};

#endif
