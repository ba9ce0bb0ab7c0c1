/*
 * Times radixwide, radixnarrow and gmp_radix at five digit lengths whose bit count grows in step,
 * and derives from the medians how fast each program's time grows. Each selected length is
 * measured once into a diagonal_point; the printed table and the result rows are then both
 * computed from that vector, so they agree. Program slots are shared throughout: 0 is radixwide, 1
 * radixnarrow, 2 gmp_radix. A negative time, ratio or slope stands for not measured and must be
 * tested before use, since the slopes take logarithms.
 */
#include "diagonal.h"

#include "converter_run.h"
#include "report.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// The diagonal's slope bound (log time against log digits), for both widths.
constexpr double slope_bound = 1.3;

// The bounds on ours / gmp_radix: radixwide's, tighter from digits_tight
// digits on, and radixnarrow's.
constexpr double wide_bound = 1;
constexpr double wide_tight_bound = 0.8;
// The limit is inclusive: the lengths 1000000 and 3000000 are held to 0.8, the three shorter ones
// to 1.
constexpr std::int64_t digits_tight = 1000000;
constexpr double narrow_bound = 1.5;

// The diagonal N = round(3.32 L): about as many bits as the digits carry.
const std::array<std::int64_t, 5> diagonal_digits{1000, 10000, 100000, 1000000, 3000000};

// The order is that of the slots in diagonal_point's arrays. Code below also relies on it by
// number: prog < 2 means a converter with bounds, 2 the reference, so reordering the names alone
// would mislabel the times.
const std::array<const char*, 3> diagonal_programs{"radixwide", "radixnarrow", "gmp_radix"};

// Leaves digit at 0, which asks for random digits from the seed. The seed depends on the position
// in diagonal_digits, so inserting a length in the middle changes the digits of the later points.
converter_input diagonal_input(std::size_t i)
{
    const std::int64_t len = diagonal_digits[i];
    // 1000 digits give 3320 bits and 3000000 give 9960000, just under the cap of 10000000, which
    // only a longer length would reach. The cap is applied in 64 bits, before the value is
    // narrowed to 32.
    const auto nbits = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::llround(3.32 * static_cast<double>(len)), 10000000));
    return {.name = std::to_string(len), .nbits = nbits, .ndigits = len, .seed = 0x5eed4000u + i};
}

// Listing, selection, progress messages and rows all take the name from here, so a selector that
// matches the list also matches the measurement.
std::string diagonal_name(std::size_t i)
{
    return "diagonal-" + std::to_string(diagonal_digits[i]);
}

// Without gmp_radix nothing is run; without one converter the other is still measured and the
// status says which is missing. Whatever was not measured keeps the point's initial -1.
diagonal_point measure_diagonal(std::size_t i, const program_set& progs, const std::string& dir,
                                const options& opt)
{
    const converter_input in = diagonal_input(i);
    diagonal_point p;
    p.index = i;
    p.nbits = in.nbits;
    if (!progs.runnable("gmp_radix")) {
        p.status = "SKIP: reference gmp_radix missing";
        return p;
    }
    std::vector<std::string> present;
    // Radixwide has to come first, as converters_on returns its contenders in that order. With
    // both missing the status reads "SKIP: radixwide missing, SKIP: radixnarrow missing".
    for (const char* prog : {"radixwide", "radixnarrow"})
        if (progs.runnable(prog))
            present.push_back(prog);
        else
            p.status += std::string(p.status.empty() ? "" : ", ") + "SKIP: " + prog + " missing";
    if (present.empty())
        return p;
    std::fprintf(stderr, "%s ...", diagonal_name(i).c_str());
    measurement m;
    // The result holds gmp_radix at 0 and the present converters from 1 on; no floor and no twin
    // are asked for, so nothing else shifts these positions.
    const std::vector<contender> cmds = converters_on(in, present, false, nullptr, progs, dir, opt, m);
    std::fprintf(stderr, " %d rounds\n", m.rounds);
    // Zero rounds count as a failure too, because there would be no times to take a median of. The
    // status replaces a note about a missing converter.
    if (!m.failure.empty() || m.rounds == 0) {
        p.status = "FAILED: " + m.failure;
        return p;
    }
    p.rounds = m.rounds;
    p.seconds[2] = times_of(cmds[0].seconds);
    p.peak_kib[2] = cmds[0].peak_kib;
    // At least one converter is present here, and radixwide can only be the first of them.
    const bool wide = present[0] == "radixwide";
    if (wide)
        p.wide_vs_ref = median_ratio(cmds[1].seconds, cmds[0].seconds);
    // Only when both ran is cmds[1] radixwide and cmds[2] radixnarrow.
    if (wide && present.size() == 2)
        p.narrow_vs_wide = median_ratio(cmds[2].seconds, cmds[1].seconds);
    for (std::size_t k = 0; k < present.size(); ++k) {
        const contender& ours = cmds[1 + k];
        // Turns the position among the present converters into the fixed slot: when only
        // radixnarrow is there, k = 0 must still fill slot 1.
        const std::size_t prog = present[k] == "radixwide" ? 0 : 1;
        p.seconds[prog] = times_of(ours.seconds);
        p.peak_kib[prog] = ours.peak_kib;
        if (prog == 1)
            p.narrow_vs_ref = median_ratio(ours.seconds, cmds[0].seconds);
        if (!ours.mismatch.empty()) {
            std::fprintf(stderr, "\n*** MISMATCH in %s on %s: %s ***\n\n", present[k].c_str(),
                         diagonal_name(i).c_str(), ours.mismatch.c_str());
            // The times stay in the point, so its rows still show them beside this status.
            p.status = "MISMATCH";
        }
    }
    return p;
}

// The slope of a program from point k - 1 to point k; -1 where either is
// not measured.
double step_slope(const std::vector<diagonal_point>& points, std::size_t k, std::size_t prog)
{
    if (k == 0)
        return -1;
    const diagonal_point& p = points[k];
    // This is the point before in the measured vector, not in diagonal_digits: if only 1000 and
    // 100000 were selected, the slope spans both decades.
    const diagonal_point& before = points[k - 1];
    if (p.seconds[prog].median <= 0 || before.seconds[prog].median <= 0)
        return -1;
    // The exponent e in time ~ L^e between the two points. If the time grows 12-fold from 1000 to
    // 10000 digits, it is log 12 / log 10 = 1.08; linear growth would give 1. The base of the
    // logarithm cancels.
    return std::log(p.seconds[prog].median / before.seconds[prog].median) /
           std::log(static_cast<double>(diagonal_digits[p.index]) /
                    static_cast<double>(diagonal_digits[before.index]));
}

// Least-squares slope of log time against log digits over the measured points.
double overall_slope(const std::vector<diagonal_point>& points, std::size_t prog)
{
    std::vector<std::pair<double, double>> xy;
    for (const diagonal_point& p : points)
        if (p.seconds[prog].median > 0)
            xy.emplace_back(std::log(static_cast<double>(diagonal_digits[p.index])),
                            std::log(p.seconds[prog].median));
    // A single point would make sxx zero below. Two are enough, since each point has a different
    // length and so a different x.
    if (xy.size() < 2)
        return -1;
    double mx = 0, my = 0;
    for (const auto& [x, y] : xy) {
        mx += x;
        my += y;
    }
    mx /= static_cast<double>(xy.size());
    my /= static_cast<double>(xy.size());
    double sxy = 0, sxx = 0;
    for (const auto& [x, y] : xy) {
        sxy += (x - mx) * (y - my);
        sxx += (x - mx) * (x - mx);
    }
    // Taking deviations from the means removes the intercept, so a constant factor in the times
    // does not matter. For the points (3, 0), (4, 1), (5, 2.2) sxy is 2.2 and sxx is 2, a slope of
    // 1.1.
    return sxy / sxx;
}

// The bound on a program's slope; 0 for the reference, which has none.
double slope_bound_of(std::size_t prog)
{
    return prog < 2 ? slope_bound : 0;
}

// The row of a measured program at point k; its slope from the point before.
row program_row(const std::vector<diagonal_point>& points, std::size_t k, std::size_t prog)
{
    const diagonal_point& p = points[k];
    const std::int64_t len = diagonal_digits[p.index];
    row r;
    r.name = diagonal_name(p.index);
    r.program = diagonal_programs[prog];
    r.nbits = p.nbits;
    r.ndigits = len;
    r.ours = p.seconds[prog];
    // The reference's own row gets no ratio, reference time or memory limit, as it would be
    // compared with itself.
    if (prog < 2) {
        r.ref = p.seconds[2];
        r.ref_kib = p.peak_kib[2];
        r.vs_ref = prog == 0 ? bounded{p.wide_vs_ref, len >= digits_tight ? wide_tight_bound : wide_bound}
                             : bounded{p.narrow_vs_ref, narrow_bound};
        // One byte per digit on top of gmp_radix's peak, in whole KiB: 3000000 digits add 2929. An
        // unmeasured peak of -1 sets no limit.
        if (p.peak_kib[2] >= 0)
            r.limit_kib = p.peak_kib[2] + static_cast<long>(len / 1024);
    }
    // The bound 0 means none: this ratio is only shown. The slope between two points below is
    // treated the same way, as only the least-squares slope is held to a bound.
    if (prog == 1)
        r.vs_wide = {p.narrow_vs_wide, 0};
    r.slope = {step_slope(points, k, prog), 0};
    r.ours_kib = p.peak_kib[prog];
    r.rounds = p.rounds;
    r.status = p.status;
    return r;
}

}  // namespace

void list_diagonal_cases(case_list& cases)
{
    for (std::size_t i = 0; i < diagonal_digits.size(); ++i) {
        const converter_input in = diagonal_input(i);
        cases.emplace_back(diagonal_name(i),
                           "N = " + std::to_string(in.nbits) + ", " + in.name +
                               " random digits; radixwide, radixnarrow and gmp_radix, for the "
                               "slope");
    }
}

std::vector<diagonal_point> diagonal_points(const std::vector<std::string>& selectors,
                                            const program_set& progs, const std::string& dir,
                                            const options& opt)
{
    std::vector<diagonal_point> points;
    // Going through the lengths in ascending order leaves each point's predecessor in the vector
    // the next shorter one measured, which step_slope builds on.
    for (std::size_t i = 0; i < diagonal_digits.size(); ++i)
        if (case_selected(diagonal_name(i), selectors))
            points.push_back(measure_diagonal(i, progs, dir, opt));
    return points;
}

// The result depends on the least-squares slopes alone; a ratio or peak over its bound shows in
// the status column but does not turn it false. A program with fewer than two measured points has
// no slope and is not counted against it, so an empty vector gives true.
bool print_diagonal(const std::vector<diagonal_point>& points)
{
    std::printf(
        "\nscaling on the diagonal N = round(3.32 L), random digits; slope: of log time against log L\n");
    std::printf("%-9s %8s", "L", "N");
    for (const char* prog : diagonal_programs)
        std::printf(" %14s %6s", (std::string(prog) + " ms").c_str(), "slope");
    std::printf(" %8s %6s %8s %6s %6s %8s %8s %8s %9s %6s  %s\n", "wide/ref", "target", "narr/ref", "target",
                "n/w", "wide MiB", "narr MiB", "ref MiB", "limit MiB", "rounds", "status");
    for (std::size_t k = 0; k < points.size(); ++k) {
        const diagonal_point& p = points[k];
        std::printf("%-9" PRId64 " %8d", diagonal_digits[p.index], p.nbits);
        for (std::size_t prog = 0; prog < 3; ++prog) {
            const double t = p.seconds[prog].median;
            const double slope = step_slope(points, k, prog);
            // The strings made by fixed live until the whole printf call ends, so their c_str()
            // pointers hold while it prints.
            std::printf(" %14s %6s", t > 0 ? fixed(t * 1e3, 3).c_str() : "-",
                        slope < 0 ? "-" : fixed(slope, 2).c_str());
        }
        // Built even for an unmeasured converter, because the target and limit columns are read
        // from these rows.
        const row wide = program_row(points, k, 0);
        const row narrow = program_row(points, k, 1);
        const auto ratio = [](double r) { return r < 0 ? std::string("-") : fixed(r, 3); };
        const auto target = [](const bounded& b) { return "<=" + fixed(b.bound, 1); };
        std::string status = p.status;
        // A skip, failure or mismatch takes the place of the verdicts. Otherwise each measured
        // converter adds its own, as in "radixwide ok, radixnarrow ok".
        if (status.empty())
            for (const row* r : {&wide, &narrow})
                if (r->ours.median > 0)
                    status += std::string(status.empty() ? "" : ", ") + r->program + " " + status_of(*r);
        std::printf(" %8s %6s %8s %6s %6s %8s %8s %8s %9s %6d  %s\n", ratio(p.wide_vs_ref).c_str(),
                    target(wide.vs_ref).c_str(), ratio(p.narrow_vs_ref).c_str(),
                    target(narrow.vs_ref).c_str(), ratio(p.narrow_vs_wide).c_str(),
                    mib(p.peak_kib[0]).c_str(), mib(p.peak_kib[1]).c_str(), mib(p.peak_kib[2]).c_str(),
                    mib(wide.limit_kib).c_str(), p.rounds, status.c_str());
    }
    bool ok = true;
    std::string verdict;
    // 18 characters cover the L and N columns (9 + 1 + 8), which keeps the slopes under their
    // headings.
    std::printf("%-18s", "least squares");
    for (std::size_t prog = 0; prog < 3; ++prog) {
        const double s = overall_slope(points, prog);
        std::printf(" %14s %6s", "", s < 0 ? "-" : fixed(s, 2).c_str());
        // Leaves out gmp_radix, whose bound is 0, and programs without a slope. A slope equal to
        // the bound holds.
        if (slope_bound_of(prog) > 0 && s >= 0) {
            const bool holds = s <= slope_bound_of(prog);
            ok = ok && holds;
            verdict += std::string(verdict.empty() ? "" : ", ") + diagonal_programs[prog] +
                       (holds ? " ok" : " over");
        }
    }
    std::printf("\n%-18s", "target");
    for (std::size_t prog = 0; prog < 3; ++prog)
        std::printf(" %14s %6s", "",
                    slope_bound_of(prog) > 0 ? ("<=" + fixed(slope_bound_of(prog), 1)).c_str() : "-");
    std::printf("  %s\n", verdict.c_str());
    std::printf(
        "L: digits after the point, random with a nonzero last.  N: bits asked for.  <program> ms: the\n"
        "median wall time of that program, fork to exit.  slope: from the row above; least squares: over\n"
        "every row.  wide/ref, narr/ref: median over the rounds of radixwide / gmp_radix, radixnarrow /\n"
        "gmp_radix; target: the bound on it.  n/w: of radixnarrow / radixwide.  wide MiB, narr MiB, ref\n"
        "MiB: peak resident memory of radixwide, radixnarrow, gmp_radix over all their runs.  limit MiB:\n"
        "the bound on both converters' MiB, gmp_radix's plus one byte per digit.  rounds: as in the table\n"
        "above.  status: of each converter, ok or the bounds over (ref, memory), as above.\n");
    return ok;
}

std::vector<row> diagonal_rows(const std::vector<diagonal_point>& points)
{
    std::vector<row> rows;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const diagonal_point& p = points[k];
        const std::string name = diagonal_name(p.index);
        bool any = false;
        for (std::size_t prog = 0; prog < 3; ++prog) {
            // A program that did not run gets no row of its own here; the reason travels in the
            // status of the point's other rows.
            if (p.seconds[prog].median < 0)
                continue;
            any = true;
            rows.push_back(program_row(points, k, prog));
        }
        // With no program measured, one row without a program name keeps the reason from being
        // lost.
        if (!any)
            rows.push_back(status_row(name, "", p.status));
    }
    for (std::size_t prog = 0; prog < 3; ++prog) {
        const double s = overall_slope(points, prog);
        if (s < 0)
            continue;
        row r;
        // This row sums up all lengths, so only the slope is filled in and it carries the bound.
        r.name = "diagonal";
        r.program = diagonal_programs[prog];
        r.slope = {s, slope_bound_of(prog)};
        rows.push_back(r);
    }
    return rows;
}
