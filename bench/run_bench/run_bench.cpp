// Side-by-side benchmark: runs each deliverable and the tool a user would pick
// instead on the same generated input, in rotation, and prints one table of
// medians and of the median per-round ratios (ours / reference), then the
// converters' scaling on the diagonal N = round(3.32 L); it writes the same
// results as CSV.  A ratio measured in one run holds on a shared machine; an
// absolute time does not.
//
//   run_bench [--help] [--list] [--pairs=N] [--budget=SECONDS] [--csv=PATH] [NAME=PATH ...] [CASE ...]
//
// CASE names a case whole or up to a '-' ("radixwide-c", "radixwide",
// "diagonal", "map"); one that names no case is refused with the list of
// cases.  NAME=PATH replaces one of the programs (radixwide, radixnarrow,
// nibblepack, gmp_radix, startup_floor, map_bench).
#include "bench_stats.h"
#include "case_files.h"
#include "case_list.h"
#include "diagonal.h"
#include "filter_case.h"
#include "letter_cases.h"
#include "map_cases.h"
#include "point_cases.h"
#include "programs.h"
#include "report.h"
#include "result.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const usage_text =
    "usage: run_bench [--help] [--list] [--pairs=N] [--budget=SECONDS] [--csv=PATH] [NAME=PATH ...]\n"
    "                 [CASE ...]\n"
    "  CASE           a case's name, or its part up to a '-' (radixwide, radixwide-c, diagonal,\n"
    "                 map); none runs every case, including the diagonal (many minutes)\n"
    "  --list         each case and what it measures\n"
    "  --pairs=N      N timed rounds per case after the warm-up round\n"
    "  --budget=S     the time one case should take, 25 s by default; a case whose warm-up\n"
    "                 round takes longer is timed by that round alone\n"
    "  --csv=PATH     where the CSV of the results goes, " BENCH_CSV " by default\n"
    "  NAME=PATH      run PATH as NAME (radixwide, radixnarrow, nibblepack, gmp_radix,\n"
    "                 startup_floor, map_bench)\n";

std::string load_average()
{
    std::ifstream f("/proc/loadavg");
    std::string one, five, fifteen;
    f >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Every case the runner knows, with what it measures, in the order they run.
case_list all_cases(const program_set& progs, const std::string& dir)
{
    case_list cases;
    list_converter_cases(cases, letter_cases());
    list_converter_cases(cases, point_cases());
    list_filter_case(cases);
    list_map_cases(cases, progs, dir);
    list_diagonal_cases(cases);
    return cases;
}

int run(int argc, char** argv)
{
    program_set progs{{
        {"radixwide", BENCH_RADIXWIDE},
        {"radixnarrow", BENCH_RADIXNARROW},
        {"nibblepack", BENCH_NIBBLEPACK},
        {"gmp_radix", BENCH_GMP_RADIX},
        {"startup_floor", BENCH_STARTUP_FLOOR},
        {"map_bench", BENCH_MAP_BENCH},
    }};
    options opt;
    bool list = false;
    std::string csv = BENCH_CSV;
    std::vector<std::string> selectors;
    std::vector<std::string> passed;  // options handed on to map_bench
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::size_t eq = a.find('=');
        if (a == "--help" || a == "-h") {
            std::fputs(usage_text, stdout);
            return 0;
        } else if (a == "--list") {
            list = true;
        } else if (a.rfind("--csv=", 0) == 0) {
            csv = a.substr(eq + 1);
        } else if (parse_option(a, opt)) {
            passed.push_back(a);
        } else if (a.rfind("-", 0) == 0) {
            std::fprintf(stderr, "run_bench: unknown option %s\n%s", a.c_str(), usage_text);
            return 2;
        } else if (eq != std::string::npos && progs.path.count(a.substr(0, eq)) != 0) {
            progs.path[a.substr(0, eq)] = a.substr(eq + 1);
        } else {
            selectors.push_back(a);
        }
    }

    const scratch_dir scratch;
    const std::string& dir = scratch.path;
    const case_list cases = all_cases(progs, dir);
    for (const std::string& s : selectors)
        if (std::none_of(cases.begin(), cases.end(), [&](const auto& c) { return names_case(s, c.first); })) {
            std::fprintf(stderr, "run_bench: no case %s; the cases are:\n", s.c_str());
            for (const auto& c : cases)
                std::fprintf(stderr, "  %s\n", c.first.c_str());
            return 2;
        }
    if (list) {
        for (const auto& [name, what] : cases)
            std::printf("%-19s %s\n", name.c_str(), what.c_str());
        return 0;
    }

    const std::string load_before = load_average();
    std::vector<row> rows = converter_case_rows(selectors, letter_cases(), progs, dir, opt);
    for (row& r : converter_case_rows(selectors, point_cases(), progs, dir, opt))
        rows.push_back(std::move(r));
    if (case_selected("nibblepack", selectors))
        rows.push_back(nibblepack_row(progs, dir, opt));
    long map_peak_kib = -1;
    const std::vector<row> map_rows = map_case_rows(cases, selectors, passed, progs, dir, map_peak_kib);
    rows.insert(rows.end(), map_rows.begin(), map_rows.end());
    const std::vector<diagonal_point> points = diagonal_points(selectors, progs, dir, opt);

    std::printf("load average (1, 5, 15 min) before: %s, after: %s\n", load_before.c_str(),
                load_average().c_str());
    if (!rows.empty()) {
        print_table(rows);
        if (map_peak_kib >= 0 && !map_rows.empty())
            std::printf("map_bench peak RSS %s MiB (a 16384x16384 map is 32 MiB)\n",
                        mib(map_peak_kib).c_str());
        print_legend();
    }
    if (!points.empty())
        print_diagonal(points);

    std::vector<row> all = rows;
    for (row& r : diagonal_rows(points))
        all.push_back(std::move(r));
    if (!write_csv(csv, all)) {
        std::perror(("run_bench: " + csv).c_str());
        return 2;
    }
    std::printf("\nthe same as CSV: %s\n", csv.c_str());
    return std::any_of(all.begin(), all.end(), went_wrong) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return run(argc, argv);
}
