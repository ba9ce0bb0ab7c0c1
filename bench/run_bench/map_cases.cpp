/*
 * Brings the cases of map_bench, a separate program that does its own timing, into the runner's
 * lists and rows. The two talk through tab-separated text files in dir: one run with --list names
 * the cases, and a later one measures them and prints a line per result. All the chosen map cases
 * share a single unit, so the program is started once for them. Where it cannot run, a lone case
 * named map takes their place and yields a row that says so.
 */
#include "map_cases.h"

#include "bench_stats.h"
#include "timed_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// The map benchmark measures in-process and prints its rows as tab-separated
// fields: name, target, ours seconds, reference seconds, ratio, pairs, status.
std::vector<row> map_rows(const std::string& map_bench, const std::string& dir,
                          const std::vector<std::string>& passed, long& peak_kib)
{
    std::vector<std::string> argv{map_bench, dir};
    argv.insert(argv.end(), passed.begin(), passed.end());
    const std::string tsv = dir + "/map.tsv";
    const timed_run r = run_once(argv, "/dev/null", tsv);
    // Taken before any line is parsed, so it is set even when the run failed.
    peak_kib = r.maxrss_kib;
    std::vector<row> rows;
    std::ifstream lines(tsv);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        row m;
        m.program = "map_bench";
        std::string target, ours, ref, ratio, rounds;
        std::getline(fields, m.name, '\t');
        std::getline(fields, target, '\t');
        std::getline(fields, ours, '\t');
        std::getline(fields, ref, '\t');
        std::getline(fields, ratio, '\t');
        std::getline(fields, rounds, '\t');
        // The status is read without a tab as delimiter and so takes the rest of the line.
        std::getline(fields, m.status);
        if (m.status == "MISMATCH")
            std::fprintf(stderr, "\n*** MISMATCH in %s ***\n\n", m.name.c_str());
        // The bounds are held here, with the runner's noise margin.
        if (m.status == "ok" || m.status == "over")
            m.status.clear();
        // A failed case's fields are zeros, not measurements.
        if (m.status != "FAILED") {
            // stod and stoi throw on text that is not a number, so these fields must be numeric in
            // every line whose status is not FAILED. Only the target may be empty, which gives a
            // bound of 0, none.
            m.ours.median = std::stod(ours);
            m.ref.median = std::stod(ref);
            m.vs_ref = {std::stod(ratio), target.empty() ? 0 : std::stod(target)};
            m.rounds = std::stoi(rounds);
        }
        rows.push_back(m);
    }
    // Rows printed before the program failed are kept, and the failure is added after them as a
    // row of its own.
    if (!r.failure.empty())
        rows.push_back(status_row("map", "map_bench", "FAILED: map_bench " + r.failure));
    return rows;
}

}  // namespace

void list_map_cases(case_list& cases, const program_set& progs, const std::string& dir)
{
    if (!progs.runnable("map_bench")) {
        cases.emplace_back("map", "the map library's cases (map_bench is not built: no roomgrid)");
        return;
    }
    const std::string list = dir + "/map.list";
    run_once({progs.path.at("map_bench"), dir, "--list"}, "/dev/null", list);
    std::ifstream lines(list);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        // Each line is a name, a tab and a description. Without a tab, substr takes the whole line
        // as the name and the description is empty.
        cases.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    std::filesystem::remove(list);
}

void plan_map_cases(std::vector<unit>& units, const case_list& cases, const selection& chosen,
                    const std::vector<std::string>& passed, const program_set& progs, const std::string& dir,
                    long& peak_kib)
{
    unit u;
    for (const auto& c : cases)
        if (c.first.rfind("map", 0) == 0 && chosen.has(c.first))
            u.cases.push_back(c.first);
    if (u.cases.empty())
        return;
    if (!progs.runnable("map_bench")) {
        u.run = [] {
            return std::vector<row>{
                status_row("map", "map_bench", "SKIP: map_bench not built (no roomgrid)")};
        };
    } else {
        std::vector<std::string> args = passed;
        // Case names follow the passed options only for a partial selection; when chosen.whole is
        // set, none are given.
        if (!chosen.whole)
            args.insert(args.end(), u.cases.begin(), u.cases.end());
        // args is copied because it ends with this block, while peak_kib is a reference, so that
        // the caller sees the peak once the unit has run.
        u.run = [&progs, dir, args, &peak_kib] {
            return map_rows(progs.path.at("map_bench"), dir, args, peak_kib);
        };
    }
    u.kind = "map";
    units.push_back(std::move(u));
}
