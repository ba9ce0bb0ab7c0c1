/*
 * Turns pairs of routes into a crossover: the caller's sizes become labelled closures, timed
 * together in one batch, and the new/old ratios go to least_badness_index, whose pick is an index
 * into those sizes. Tables and warnings go to standard error, so standard output carries just the
 * name and value lines.
 */
#include "tune_routes.h"

#include "crossover.h"
#include "timing.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

std::mt19937_64& tune_rng()
{
    static std::mt19937_64 rng(1);
    return rng;
}

std::vector<std::size_t> ladder(std::size_t lo, std::size_t hi)
{
    std::vector<std::size_t> sizes;
    // x stays unrounded so that small sizes still grow; the half added to hi admits a last step
    // that rounds down to it: 10 to 12 gives 10, 11 and 12.1, taken as 12.
    for (double x = static_cast<double>(lo); x <= static_cast<double>(hi) + 0.5; x *= 1.1) {
        const auto n = static_cast<std::size_t>(std::lround(x));
        // From 1, the steps 1.1, 1.21, 1.33 and 1.46 all round to 1 again and are dropped, keeping
        // the sizes strictly increasing.
        if (sizes.empty() || n > sizes.back())
            sizes.push_back(n);
    }
    return sizes;
}

std::vector<double> time_ratios(const std::string& title, const std::vector<std::string>& labels,
                                const std::vector<route_pair>& pairs)
{
    std::vector<timed_call> calls;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Pair i's old route lands at index 2i and its new one at 2i + 1, which the reads of t
        // below rely on.
        calls.push_back({title + "/old/" + labels[i], pairs[i].old_route});
        calls.push_back({title + "/new/" + labels[i], pairs[i].new_route});
    }
    const std::vector<double> t = median_seconds(calls);
    std::vector<double> ratios;
    std::fprintf(stderr, "%s\n%16s %12s %12s %8s\n", title.c_str(), "size", "old ms", "new ms", "new/old");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        ratios.push_back(t[2 * i + 1] / t[2 * i]);
        std::fprintf(stderr, "%16s %12.5f %12.5f %8.3f\n", labels[i].c_str(), t[2 * i] * 1e3,
                     t[2 * i + 1] * 1e3, ratios.back());
    }
    return ratios;
}

std::size_t crossover_index(const std::string& title, const std::vector<std::size_t>& sizes,
                            const std::function<route_pair(std::size_t)>& routes)
{
    std::vector<std::string> labels;
    std::vector<route_pair> pairs;
    for (std::size_t n : sizes) {
        labels.push_back(std::to_string(n));
        pairs.push_back(routes(n));
    }
    const std::size_t at = least_badness_index(time_ratios(title, labels, pairs));
    if (at == 0 || at == sizes.size())
        std::fprintf(stderr, "%s: the crossover is at an end of the range\n", title.c_str());
    return at;
}

void print_value(const std::string& name, std::int64_t value)
{
    std::printf("%s %" PRId64 "\n", name.c_str(), value);
    std::fflush(stdout);
    std::fprintf(stderr, "%s = %" PRId64 "\n\n", name.c_str(), value);
}
