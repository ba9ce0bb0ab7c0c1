#include "bench_stats.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <ctime>

double median(std::vector<double> v)
{
    assert(!v.empty());
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    const double upper = v[mid];
    if (v.size() % 2 == 1)
        return upper;
    // The lower middle is the largest of the elements nth_element put before mid.
    const double lower = *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid));
    return (lower + upper) / 2;
}

double median_ratio(const std::vector<double>& a, const std::vector<double>& b)
{
    assert(a.size() == b.size());
    std::vector<double> ratios(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ratios[i] = a[i] / b[i];
    return median(ratios);
}

bool parse_option(const std::string& arg, options& opt)
{
    if (arg.rfind("--pairs=", 0) == 0)
        opt.forced_pairs = std::atoi(arg.c_str() + 8);
    else if (arg.rfind("--budget=", 0) == 0)
        opt.budget_seconds = std::atof(arg.c_str() + 9);
    else
        return false;
    return true;
}

int pair_count(double round_seconds, double budget_seconds, int forced)
{
    if (forced > 0)
        return forced;
    // Quick cases are dominated by noise (process start-up, the scheduler), so
    // they get more rounds; slow ones fewer, down to one, to bound the run.
    // Rounds of a few milliseconds get 101: over 21 their medians still
    // moved from one run to the next.
    const int most = round_seconds < 0.02 ? 101 : round_seconds < 0.2 ? 21 : 7;
    const double fit = round_seconds > 0 ? budget_seconds / round_seconds : most;
    return static_cast<int>(std::clamp(fit, 1.0, static_cast<double>(most)));
}

bool names_case(const std::string& arg, const std::string& name)
{
    return name.rfind(arg, 0) == 0 && (name.size() == arg.size() || name[arg.size()] == '-');
}

bool case_selected(const std::string& name, const std::vector<std::string>& selectors)
{
    if (selectors.empty())
        return true;
    return std::any_of(selectors.begin(), selectors.end(),
                       [&](const std::string& s) { return names_case(s, name); });
}

std::optional<std::vector<std::vector<double>>> rotate(int rounds,
                                                       const std::vector<std::function<double()>>& commands)
{
    const std::size_t k = commands.size();
    std::vector<std::vector<double>> samples(k);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t j = 0; j < k; ++j) {
            const std::size_t c = (static_cast<std::size_t>(round) + j) % k;
            const double t = commands[c]();
            if (t < 0)
                return std::nullopt;
            samples[c].push_back(t);
        }
    return samples;
}

double now_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
