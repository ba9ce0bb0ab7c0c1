#include "bench_stats.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

double median(std::vector<double> v)
{
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    const double upper = v[mid];
    if (v.size() % 2 == 1)
        return upper;
    // The lower middle is the largest of the elements nth_element put before mid.
    const double lower = *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid));
    return (lower + upper) / 2;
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

int pair_count(double pair_seconds, double budget_seconds, int forced)
{
    if (forced > 0)
        return forced;
    // Quick cases are dominated by noise (process start-up, the scheduler), so
    // they get more pairs; slow ones fewer, down to one, to bound the run.
    const int most = pair_seconds < 0.2 ? 21 : 7;
    const double fit = pair_seconds > 0 ? budget_seconds / pair_seconds : most;
    return static_cast<int>(std::clamp(fit, 1.0, static_cast<double>(most)));
}

bool case_selected(const std::string& name, const std::vector<std::string>& filters)
{
    if (filters.empty())
        return true;
    return std::any_of(filters.begin(), filters.end(),
                       [&](const std::string& f) { return name.find(f) != std::string::npos; });
}

std::optional<pair_medians> alternate(int pairs, const std::function<double()>& ours,
                                      const std::function<double()>& ref)
{
    std::vector<double> ours_s, ref_s, ratios;
    for (int i = 0; i < pairs; ++i) {
        double o = 0;
        double r = 0;
        if (i % 2 == 0) {
            o = ours();
            r = o < 0 ? 0 : ref();
        } else {
            r = ref();
            o = r < 0 ? 0 : ours();
        }
        if (o < 0 || r < 0)
            return std::nullopt;
        ours_s.push_back(o);
        ref_s.push_back(r);
        ratios.push_back(o / r);
    }
    return pair_medians{median(ours_s), median(ref_s), median(ratios)};
}

double now_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
