#include "progress.h"

#include "bench_stats.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The unit's time in the last run, -1 when not known.
double last_time(const unit& u, const std::map<std::string, double>& last)
{
    double t = -1;
    for (const std::string& name : u.cases) {
        const auto it = last.find(name);
        if (it != last.end())
            t = std::max(t, it->second);
    }
    return t;
}

std::string duration(double seconds)
{
    char buf[32];
    if (seconds < 120)
        std::snprintf(buf, sizeof buf, "%.0f s", seconds);
    else
        std::snprintf(buf, sizeof buf, "%.0f min", seconds / 60);
    return buf;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names)
        text += (text.empty() ? "" : ", ") + n;
    return text;
}

}  // namespace

std::vector<row> run_units(const std::vector<unit>& units, const std::vector<row>& last)
{
    std::map<std::string, double> last_seconds;
    for (const row& r : last)
        if (r.measure_seconds >= 0)
            last_seconds[r.name] = r.measure_seconds;
    std::vector<double> known;
    for (const unit& u : units)
        known.push_back(last_time(u, last_seconds));

    std::vector<row> rows;
    double spent = 0;
    for (std::size_t k = 0; k < units.size(); ++k) {
        double left = 0;
        bool estimated = true;
        for (std::size_t j = k; j < units.size(); ++j) {
            const double t = known[j] >= 0 ? known[j] : k > 0 ? spent / static_cast<double>(k) : -1;
            estimated = estimated && t >= 0;
            left += t;
        }
        const std::string eta = estimated ? ", about " + duration(left) + " left" : "";
        std::fprintf(stderr, "case %zu/%zu %s%s ...", k + 1, units.size(), joined(units[k].cases).c_str(),
                     eta.c_str());
        std::fflush(stderr);
        const double start = now_seconds();
        std::vector<row> measured = units[k].run();
        const double took = now_seconds() - start;
        spent += took;
        int rounds = 0;
        for (row& r : measured) {
            r.measure_seconds = took;
            rounds = std::max(rounds, r.rounds);
        }
        std::fprintf(stderr, " %d rounds, %.1f s\n", rounds, took);
        rows.insert(rows.end(), measured.begin(), measured.end());
    }
    return rows;
}
