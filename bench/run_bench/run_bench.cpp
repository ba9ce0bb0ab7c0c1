// Side-by-side benchmark: runs each deliverable and the tool a user would pick
// instead on the same generated input, in rotation, and prints one table of
// medians and of the median per-round ratios (ours / reference), then the
// converters' scaling on the diagonal N = round(3.32 L); it writes the same
// results as CSV. A ratio measured in one run holds on a shared machine; an
// absolute time does not.
//
//   run_bench [--help] [--list] [--pairs=N] [--budget=SECONDS] [--csv=PATH] [NAME=PATH ...] [CASE ...]
//
// CASE names a case whole, or every case whose name holds it ("radix",
// "radixwide-c", "diagonal", "map"); one that names no case is refused with
// the list of cases. A run of every case writes the CSV anew; a run of some
// merges its rows into it when its rows are of this processor, and else
// writes them beside it, in <name>-part.csv. NAME=PATH replaces one of the
// programs (radixwide, radixnarrow, nibblepack, gmp_radix, startup_floor,
// map_bench).
#include "bench_stats.h"
#include "case_files.h"
#include "case_list.h"
#include "csv_file.h"
#include "diagonal.h"
#include "filter_case.h"
#include "letter_cases.h"
#include "map_cases.h"
#include "merge.h"
#include "point_cases.h"
#include "programs.h"
#include "progress.h"
#include "report.h"
#include "result.h"
#include "selection.h"

#include "bignum/detail/cpu.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const usage_text =
    "usage: run_bench [--help] [--list] [--pairs=N] [--budget=SECONDS] [--csv=PATH] [NAME=PATH ...]\n"
    "                 [CASE ...]\n"
    "  CASE           a case's whole name: that case (radixwide-c); else a part of names: every\n"
    "                 case that holds it (radix, wide-c, diagonal, map); none: every case, the\n"
    "                 diagonal too (about 2 minutes on two cores)\n"
    "  --list         each case the CASE arguments choose (all without) and what it measures\n"
    "  --pairs=N      N timed rounds per case after the warm-up round\n"
    "  --budget=S     the time one case should take, 25 s by default; a case whose warm-up\n"
    "                 round takes longer is timed by that round alone\n"
    "  --csv=PATH     where the CSV of the results goes:\n"
    "                 " BENCH_CSV " by default; a run of some cases merges\n"
    "                 into it when its rows are of this processor, else writes PATH with\n"
    "                 -part before .csv\n"
    "  NAME=PATH      run PATH as NAME (radixwide, radixnarrow, nibblepack, gmp_radix,\n"
    "                 startup_floor, map_bench)\n";

std::string load_average()
{
    std::ifstream f("/proc/loadavg");
    std::string one, five, fifteen;
    f >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

std::string processor()
{
    char label[128];
    bignum::detail::cpu_label(bignum::detail::cpu_this(), label, sizeof label);
    return label;
}

// Where a run of some cases writes when the file at path is another's.
std::string part_path(const std::string& path)
{
    const std::filesystem::path p(path);
    return (p.parent_path() / (p.stem().string() + "-part" + p.extension().string())).string();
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

// Where the CSV goes, with the rows it keeps put into kept: a run of every
// case writes its rows anew; a run of some merges them into the earlier
// rows when those are of this processor, else writes them beside the file
// there, which is left as it is.
std::string keep_rows(const std::string& csv, const selection& chosen, const case_list& cases,
                      const std::vector<row>& earlier, bool same_processor, const std::vector<row>& measured,
                      std::vector<row>& kept)
{
    std::string path = csv;
    kept = measured;
    if (!chosen.whole && same_processor)
        kept = merge_rows(cases, earlier, measured);
    else if (!chosen.whole && std::filesystem::exists(csv))
        path = part_path(csv);
    diagonal_slopes(kept);
    return path;
}

// Prints the tables of the rows measured now, as the file keeps them (with
// the diagonal's slopes over every point it holds); returns those rows.
std::vector<row> show(const std::vector<row>& kept, const std::vector<row>& measured, const std::string& cpu,
                      long map_peak_kib)
{
    std::set<std::string> now;
    for (const row& r : measured)
        now.insert(r.name);
    const bool any_point = std::any_of(measured.begin(), measured.end(), diagonal_point_row);
    std::vector<row> table, diagonal;
    for (const row& r : kept) {
        if (now.count(r.name) != 0 && !diagonal_point_row(r))
            table.push_back(r);
        else if (now.count(r.name) != 0 || (any_point && diagonal_fit_row(r)))
            diagonal.push_back(r);
    }
    if (!table.empty()) {
        print_table(table, cpu);
        if (map_peak_kib >= 0)
            std::printf("map_bench peak RSS %s MiB (a 16384x16384 map is 32 MiB)\n",
                        mib(map_peak_kib).c_str());
        print_legend();
    }
    if (!diagonal.empty())
        print_diagonal(diagonal, cpu);
    table.insert(table.end(), diagonal.begin(), diagonal.end());
    return table;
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
    std::string unmatched;
    const selection chosen = select_cases(cases, selectors, unmatched);
    if (!unmatched.empty()) {
        std::fprintf(stderr, "run_bench: no case %s; the cases are:\n", unmatched.c_str());
        for (const auto& c : cases)
            std::fprintf(stderr, "  %s\n", c.first.c_str());
        return 2;
    }
    if (list) {
        for (const auto& [name, what] : cases)
            if (chosen.has(name))
                std::printf("%-19s %s\n", name.c_str(), what.c_str());
        return 0;
    }

    const std::string cpu = processor();
    std::vector<row> earlier;
    std::string earlier_cpu;
    const bool same_processor = read_csv(csv, earlier, earlier_cpu) && earlier_cpu == cpu;
    if (!same_processor)
        earlier.clear();

    std::vector<unit> units;
    plan_converter_cases(units, letter_cases(), chosen, progs, dir, opt);
    plan_converter_cases(units, point_cases(), chosen, progs, dir, opt);
    plan_filter_case(units, chosen, progs, dir, opt);
    long map_peak_kib = -1;
    plan_map_cases(units, cases, chosen, passed, progs, dir, map_peak_kib);
    plan_diagonal(units, chosen, progs, dir, opt);

    std::printf("processor: %s\n", cpu.c_str());
    std::fflush(stdout);
    const std::string load_before = load_average();
    const std::vector<row> measured = run_units(units, earlier, opt);
    std::printf("load average (1, 5, 15 min) before: %s, after: %s\n", load_before.c_str(),
                load_average().c_str());

    std::vector<row> kept;
    const std::string path = keep_rows(csv, chosen, cases, earlier, same_processor, measured, kept);
    const std::vector<row> shown = show(kept, measured, cpu, map_peak_kib);
    if (!write_csv(path, kept, cpu)) {
        std::perror(("run_bench: " + path).c_str());
        return 2;
    }
    if (path != csv)
        std::printf("\n%s holds another processor's rows or an older layout, left as they are;\n"
                    "this run's rows are in %s\n",
                    csv.c_str(), path.c_str());
    else if (!chosen.whole && same_processor)
        std::printf("\nmerged into the CSV of the last run on this processor: %s\n", csv.c_str());
    else
        std::printf("\nthe same as CSV: %s\n", csv.c_str());
    print_summary(shown);
    return std::any_of(measured.begin(), measured.end(),
                       [](const row& r) { return verdict_of(r) == verdict::failed; })
               ? 1
               : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return run(argc, argv);
}
