/*
 * Judges rows against their bounds and makes the figures the tables print. Each bound of a row
 * gets a standing, worst picks the gravest, and verdict_of and status_of give it as a value or as
 * text, unless the row already has a status, which takes precedence. The comparisons read back the
 * printed figures, so verdict and table agree.
 */
#include "result.h"

#include "bench_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

std::string format(const char* pattern, double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

verdict standing_of(const bounded& b)
{
    if (!b.measured() || b.bound <= 0)
        return verdict::no_bound;
    // Against a bound of 1, 1.0704 prints as 1.070 and is noise, while 1.0706 prints as 1.071 and
    // is over.
    const double shown = std::strtod(ratio_figure(b.ratio).c_str(), nullptr);
    if (shown > b.bound * (1 + noise_margin))
        return verdict::over;
    return shown < b.bound * (1 - noise_margin) ? verdict::under : verdict::noise;
}

// Peak memory is counted in pages, not timed: no margin.
verdict memory_standing(const row& r)
{
    if (r.limit_kib < 0 || r.ours_kib < 0)
        return verdict::no_bound;
    // 1680 KiB against a limit of 1664 KiB holds, since both print as 1.6.
    const auto shown = [](long kib) { return std::strtod(mib(kib).c_str(), nullptr); };
    return shown(r.ours_kib) > shown(r.limit_kib) ? verdict::over : verdict::under;
}

// The worst standing of the row's bounds, and the names of the bounds that
// stand so.
verdict worst(const row& r, std::string& names)
{
    const std::pair<verdict, const char*> each[] = {
        {standing_of(r.vs_ref), "/ref"}, {standing_of(r.vs_wide), "n/w"}, {standing_of(r.vs_floor), "/floor"},
        {standing_of(r.slope), "slope"}, {memory_standing(r), "MiB"},
    };
    verdict w = verdict::no_bound;
    // The maximum relies on the order of the enum, where a worse standing has the greater value.
    for (const auto& [s, name] : each)
        w = std::max(w, s);
    for (const auto& [s, name] : each)
        if (s == w)
            names += (names.empty() ? "" : ", ") + std::string(name);
    return w;
}

}  // namespace

std::string ratio_figure(double ratio)
{
    return format(ratio < 10 ? "%.3f" : ratio < 100 ? "%.2f" : "%.1f", ratio);
}

std::string mib(long kib)
{
    return kib < 0 ? "-" : format("%.1f", static_cast<double>(kib) / 1024);
}

times times_of(const std::vector<double>& seconds)
{
    const auto [least, greatest] = std::minmax_element(seconds.begin(), seconds.end());
    return {median(seconds), *least, *greatest};
}

verdict verdict_of(const row& r)
{
    // A status that does not begin with SKIP counts as failed, whatever it says.
    if (!r.status.empty())
        return r.status.rfind("SKIP", 0) == 0 ? verdict::skipped : verdict::failed;
    std::string names;
    return worst(r, names);
}

std::string status_of(const row& r)
{
    if (!r.status.empty())
        return r.status;
    std::string names;
    switch (worst(r, names)) {
    case verdict::over:
        return "over: " + names;
    case verdict::noise:
        return "noise: " + names;
    case verdict::under:
        return "under";
    default:
        return "no bound";
    }
}

row status_row(const std::string& name, const std::string& program, const std::string& status)
{
    // The rounds stay 0, by which print_columns knows to print only the keys and the status.
    row r;
    r.name = name;
    r.program = program;
    r.status = status;
    return r;
}
