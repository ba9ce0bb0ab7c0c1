/*
 * Times a batch of calls through Google Benchmark. Each call first runs once on a plain steady
 * clock, which picks its repetition count unless it sets one, and is then registered under its
 * name. A single run executes the batch, and the reporter uses the name to store each median at
 * the call's position. The registrations hold pointers into the caller's vector, so they are
 * cleared before returning.
 */
#include "timing.h"

#include <benchmark/benchmark.h>

#include <cassert>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps the median of each call's repetitions, found by its name, on the
// call's clock.
class median_reporter : public benchmark::BenchmarkReporter {
public:
    median_reporter(const std::vector<timed_call>* calls, const std::map<std::string, std::size_t>* index,
                    std::vector<double>* medians)
        : calls_(calls), index_(index), medians_(medians)
    {
    }

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // function_name is the registered name without suffixes such as the repetition
                // count, so it matches the key in the index.
                const std::size_t i = index_->at(run.run_name.function_name);
                (*medians_)[i] =
                    (*calls_)[i].wall_clock ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            }
    }

private:
    const std::vector<timed_call>* calls_;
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
    args.insert(args.begin() + 1, shuffle.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // what Google Benchmark left, back into argv
    *argc = count;
    // Initialize drops the flags it recognizes, the added one included, so count fits argv's old
    // length and no pointer to the local string is copied back.
    for (int i = 0; i < count; ++i)
        argv[i] = args[static_cast<std::size_t>(i)];
}

std::vector<double> median_seconds(const std::vector<timed_call>& calls, std::vector<int>* counts)
{
    std::map<std::string, std::size_t> index;
    if (counts != nullptr)
        counts->assign(calls.size(), 0);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // The name is the only link from a result back to its call, so two calls sharing one would
        // write to the same median.
        [[maybe_unused]] const bool fresh = index.emplace(calls[i].name, i).second;
        assert(fresh);
        const timed_call* c = &calls[i];
        if (c->reset)
            c->reset();
        const double once = seconds_of_one(c->call);
        // A first call of 0.02 s gives 7 repetitions, 0.3 s gives 5 and 2 s gives 3.
        const int repetitions = c->repetitions > 0 ? c->repetitions : once < 0.05 ? 7 : once < 0.5 ? 5 : 3;
        if (counts != nullptr)
            (*counts)[i] = repetitions;
        // the reset tested outside the loop: the plain calls' loop holds the call alone
        const auto body = [c](benchmark::State& state) {
            if (!c->reset) {
                for (auto _ : state)
                    c->call();
                return;
            }
            for (auto _ : state) {
                state.PauseTiming();
                c->reset();
                state.ResumeTiming();
                c->call();
            }
        };
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(c->name.c_str(), body);
        // kSecond makes the adjusted times that the reporter reads seconds per iteration.
        b->Repetitions(repetitions)->ReportAggregatesOnly()->MinTime(0.01)->Unit(benchmark::kSecond);
        if (c->wall_clock)
            b->UseRealTime();
    }
    std::vector<double> medians(calls.size(), 0);
    median_reporter reporter(&calls, &index, &medians);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Without this, the next batch would run these calls again, through pointers into a vector
    // that may be gone.
    benchmark::ClearRegisteredBenchmarks();
    return medians;
}
