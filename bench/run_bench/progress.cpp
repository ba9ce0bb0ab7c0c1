#include "progress.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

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

// One round's time of a unit run: measure runs a warm-up round and `rounds`
// more, or the warm-up alone, counted as one round, when it took past the
// budget. One round in up to twice the budget is taken as two.
double round_seconds(const unit_time& u, const options& opt)
{
    if (u.rounds <= 1 && opt.forced_pairs == 0 && u.took > 2 * opt.budget_seconds)
        return u.took;
    return u.took / (u.rounds + 1);
}

// What measure makes of a round of this time: the warm-up round and the
// rounds it counts after it.
double unit_seconds(double round, const options& opt)
{
    if (opt.forced_pairs == 0 && round > opt.budget_seconds)
        return round;
    return round * (1 + pair_count(round, opt.budget_seconds, opt.forced_pairs));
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

double seconds_left(const std::vector<unit_time>& units, std::size_t next, const options& opt)
{
    // per kind: the seconds of one round of each unit run, and their sizes
    std::map<std::string, std::pair<double, double>> rate;
    double spent = 0;
    int run = 0;
    for (std::size_t k = 0; k < next; ++k)
        if (units[k].took >= 0) {
            auto& [seconds, size] = rate[units[k].kind];
            seconds += round_seconds(units[k], opt);
            size += units[k].size;
            spent += units[k].took;
            ++run;
        }
    double left = 0;
    for (std::size_t j = next; j < units.size(); ++j) {
        const unit_time& u = units[j];
        const auto it = rate.find(u.kind);
        if (u.last >= 0)
            left += u.last;
        else if (it != rate.end() && it->second.second > 0)
            left += unit_seconds(it->second.first / it->second.second * u.size, opt);
        else if (run > 0)
            left += spent / run;
        else
            return -1;
    }
    return left;
}

std::vector<row> run_units(const std::vector<unit>& units, const std::vector<row>& last, const options& opt)
{
    std::map<std::string, double> last_seconds;
    for (const row& r : last)
        if (r.measure_seconds >= 0)
            last_seconds[r.name] = r.measure_seconds;
    std::vector<unit_time> record;
    for (const unit& u : units)
        record.push_back({u.kind, u.size, last_time(u, last_seconds)});

    std::vector<row> rows;
    for (std::size_t k = 0; k < units.size(); ++k) {
        const double left = seconds_left(record, k, opt);
        const std::string eta = left >= 0 ? ", about " + duration(left) + " left" : "";
        std::fprintf(stderr, "case %zu/%zu %s%s ...", k + 1, units.size(), joined(units[k].cases).c_str(),
                     eta.c_str());
        std::fflush(stderr);
        const double start = now_seconds();
        std::vector<row> measured = units[k].run();
        const double took = now_seconds() - start;
        int rounds = 0;
        for (row& r : measured) {
            r.measure_seconds = took;
            rounds = std::max(rounds, r.rounds);
        }
        record[k].took = took;
        record[k].rounds = rounds;
        std::fprintf(stderr, " %d rounds, %.1f s\n", rounds, took);
        rows.insert(rows.end(), measured.begin(), measured.end());
    }
    return rows;
}
