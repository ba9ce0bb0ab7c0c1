/*
 * Registers a batch of calls with Google Benchmark, runs them and collects the medians through a
 * reporter that prints nothing. Names tie results to calls: median_seconds maps each name to its
 * position, and the reporter writes the median to that position of the caller's vector.
 */
#include "timing.h"

#include <benchmark/benchmark.h>

#include <cassert>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps the median of each call's repetitions, found by its name.
class median_reporter : public benchmark::BenchmarkReporter {
public:
    median_reporter(const std::map<std::string, std::size_t>* index, std::vector<double>* medians)
        : index_(index), medians_(medians)
    {
    }

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // function_name is the registered name without the suffixes added for repetitions and
        // minimum time, so it matches the index. The figure is in seconds because the calls are
        // registered with kSecond.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                (*medians_)[index_->at(run.run_name.function_name)] = run.GetAdjustedCPUTime();
    }

private:
    const std::map<std::string, std::size_t>* index_;
    std::vector<double>* medians_;
};

double seconds_of_one(const std::function<void()>& call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void init_timing(int* argc, char** argv)
{
    // The shuffle first, so that a flag given on the command line wins.
    std::vector<char*> args(argv, argv + *argc);
    std::string shuffle = "--benchmark_enable_random_interleaving=true";
    // Goes after the program name, which is not read as a flag. Google Benchmark takes it out
    // again, so count does not outgrow argv.
    args.insert(args.begin() + 1, shuffle.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // what Google Benchmark left, back into argv
    *argc = count;
    for (int i = 0; i < count; ++i)
        argv[i] = args[static_cast<std::size_t>(i)];
}

std::vector<double> median_seconds(const std::vector<timed_call>& calls)
{
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // The emplace stands outside the assert, so it still runs when NDEBUG removes the check.
        [[maybe_unused]] const bool fresh = index.emplace(calls[i].name, i).second;
        assert(fresh);
        const double once = seconds_of_one(calls[i].call);
        // A first call of 20 ms gives 7 repetitions, one of 50 ms gives 5 and one of 500 ms gives
        // 3.
        const int repetitions = once < 0.05 ? 7 : once < 0.5 ? 5 : 3;
        // The registered lambda keeps this pointer, so calls must stay alive and unchanged until
        // the run below is over.
        const std::function<void()>* call = &calls[i].call;
        benchmark::RegisterBenchmark(calls[i].name.c_str(),
                                     [call](benchmark::State& state) {
                                         for (auto _ : state)
                                             (*call)();
                                     })
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly()
            ->MinTime(0.01)
            ->Unit(benchmark::kSecond);
    }
    std::vector<double> medians(calls.size(), 0);
    median_reporter reporter(&index, &medians);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Otherwise the next batch would run these calls again, through pointers that may have
    // expired.
    benchmark::ClearRegisteredBenchmarks();
    return medians;
}
