/*
 * Times the converters and gmp_radix on inputs whose bit count grows with their digit count, and
 * works out how steeply the time rises. Listing, planning and measuring all start from a point's
 * index, so a case's name and its input cannot drift apart. A planned unit gives the rows of one
 * point; diagonal_slopes runs afterwards on the gathered rows and finds the points again by name
 * and program. It can be run again on the same rows, since it first removes the fits it added
 * before.
 */
#include "diagonal.h"

#include "converter_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The diagonal's slope bound (log time against log digits), for both widths.
constexpr double slope_bound = 1.3;

// The bounds on ours / gmp_radix: radixwide's, tighter from digits_tight
// digits on, and radixnarrow's.
constexpr double wide_bound = 1;
constexpr double wide_tight_bound = 0.8;
// The points at 1000000 and 3000000 digits get the tighter bound, the three shorter ones
// wide_bound.
constexpr std::int64_t digits_tight = 1000000;
constexpr double narrow_bound = 1.5;

// The diagonal N = round(3.32 L): about as many bits as the digits carry.
const std::array<std::int64_t, 5> diagonal_digits{1000, 10000, 100000, 1000000, 3000000};

// gmp_radix must stay last: diagonal_slopes bounds the slope of the first two only.
const std::array<const char*, 3> diagonal_programs{"radixwide", "radixnarrow", "gmp_radix"};

// Without the hyphen that point names have, so that a fit's row is not taken for a point.
const char* const slope_name = "diagonal";

converter_input diagonal_input(std::size_t i)
{
    // 1000 digits give 3320 bits and 3000000 give 9960000, just under the cap of 10000000. digit
    // is left at 0, which asks for random digits, and adding i to the seed gives each point its
    // own.
    const std::int64_t len = diagonal_digits[i];
    const auto nbits = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::llround(3.32 * static_cast<double>(len)), 10000000));
    return {.name = std::to_string(len), .nbits = nbits, .ndigits = len, .seed = 0x5eed4000u + i};
}

std::string diagonal_name(std::size_t i)
{
    return "diagonal-" + std::to_string(diagonal_digits[i]);
}

// The rows of point i: each converter's against gmp_radix, then gmp_radix's.
std::vector<row> point_rows(std::size_t i, const program_set& progs, const std::string& dir,
                            const options& opt)
{
    const converter_input in = diagonal_input(i);
    const std::string name = diagonal_name(i);
    // Without the reference there is nothing to compare with, so one row with no program stands
    // for the whole point and no converter runs.
    if (!progs.runnable("gmp_radix"))
        return {status_row(name, "", "SKIP: reference gmp_radix missing")};
    std::vector<row> rows;
    std::vector<std::string> present;
    for (const char* prog : {"radixwide", "radixnarrow"})
        if (progs.runnable(prog))
            present.push_back(prog);
        else
            rows.push_back(status_row(name, prog, "SKIP: " + progs.missing(prog)));
    if (present.empty())
        return rows;
    measurement m;
    // The reference comes back at index 0 and the converters after it in the order of present, so
    // cmds[1 + k] belongs to present[k].
    const std::vector<contender> cmds = converters_on(in, present, false, nullptr, progs, dir, opt, m);
    if (!m.failure.empty() || m.rounds == 0) {
        // Only the converters that were run get a failure row; those skipped above already have
        // theirs.
        for (const std::string& p : present)
            rows.push_back(status_row(name, p, "FAILED: " + m.failure));
        return rows;
    }
    const contender& ref = cmds[0];
    // Fills what a converter's row and the reference's have in common. The ref members are set
    // only in the loop below, so the row of gmp_radix shows its times as its own.
    const auto measured = [&](const std::string& program, const contender& c) {
        row r;
        r.name = name;
        r.program = program;
        r.nbits = in.nbits;
        r.ndigits = in.ndigits;
        r.ours = times_of(c.seconds);
        r.ours_kib = c.peak_kib;
        r.rounds = m.rounds;
        return r;
    };
    for (std::size_t k = 0; k < present.size(); ++k) {
        const contender& ours = cmds[1 + k];
        row r = measured(present[k], ours);
        r.ref = times_of(ref.seconds);
        r.ref_kib = ref.peak_kib;
        // The reference's peak plus one byte per digit, in KiB: at 1000000 digits that allows 976
        // KiB more.
        r.limit_kib = ref.peak_kib + static_cast<long>(in.ndigits / 1024);
        if (present[k] == "radixwide")
            r.vs_ref = {median_ratio(ours.seconds, ref.seconds),
                        in.ndigits >= digits_tight ? wide_tight_bound : wide_bound};
        else
            r.vs_ref = {median_ratio(ours.seconds, ref.seconds), narrow_bound};
        // cmds[1] is radixwide only if that program was present; otherwise the ratio between the
        // widths is left out. The 0 means that it has no bound.
        if (present[k] == "radixnarrow" && present[0] == "radixwide")
            r.vs_wide = {median_ratio(ours.seconds, cmds[1].seconds), 0};
        if (!ours.mismatch.empty()) {
            std::fprintf(stderr, "\n*** MISMATCH in %s on %s: %s ***\n\n", present[k].c_str(), name.c_str(),
                         ours.mismatch.c_str());
            r.status = "MISMATCH";
        }
        rows.push_back(r);
    }
    rows.push_back(measured("gmp_radix", ref));
    return rows;
}

// Least-squares slope of y against x over at least two points.
double least_squares(const std::vector<std::pair<double, double>>& xy)
{
    // Sums deviations from the means: (0,0), (1,1), (2,4) give sxy = 4 and sxx = 2, so a slope of
    // 2. The x values must not all be equal, or sxx would be 0.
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
    return sxy / sxx;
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

void plan_diagonal(std::vector<unit>& units, const selection& chosen, const program_set& progs,
                   const std::string& dir, const options& opt)
{
    for (std::size_t i = 0; i < diagonal_digits.size(); ++i)
        if (chosen.has(diagonal_name(i)))
            units.push_back({{diagonal_name(i)}, [i, &progs, dir, opt] { return point_rows(i, progs, dir, opt); },
                             "converter", converter_size(diagonal_input(i))});
}

void diagonal_slopes(std::vector<row>& rows)
{
    // Erasing moves rows, so this has to come before pointers into the vector are taken.
    rows.erase(std::remove_if(rows.begin(), rows.end(), diagonal_fit_row), rows.end());
    std::vector<row> fits;
    for (std::size_t prog = 0; prog < diagonal_programs.size(); ++prog) {
        // Each measured point of the program, by L.
        std::vector<row*> points;
        for (row& r : rows)
            if (diagonal_point_row(r) && r.program == diagonal_programs[prog] && r.ours.median > 0)
                points.push_back(&r);
        std::sort(points.begin(), points.end(),
                  [](const row* a, const row* b) { return a->ndigits < b->ndigits; });
        std::vector<std::pair<double, double>> xy;
        for (row* p : points) {
            const double x = std::log(static_cast<double>(p->ndigits));
            const double y = std::log(p->ours.median);
            // The local slope between neighbouring points: ten times the digits at twenty times
            // the time gives log 20 / log 10, about 1.30. The first point has no neighbour before
            // it, so its slope is NaN, not measured.
            p->slope.ratio = xy.empty() ? std::numeric_limits<double>::quiet_NaN()
                                        : (y - xy.back().second) / (x - xy.back().first);
            xy.emplace_back(x, y);
        }
        if (xy.size() < 2)
            continue;
        row fit;
        fit.name = slope_name;
        fit.program = diagonal_programs[prog];
        fit.slope = {least_squares(xy), prog < 2 ? slope_bound : 0};
        fits.push_back(fit);
    }
    // The base of a reverse iterator is the position just after the row found, which is where the
    // fits belong. When no point is found it equals begin(), and end() is used instead.
    const auto last_point = std::find_if(rows.rbegin(), rows.rend(), diagonal_point_row).base();
    rows.insert(last_point == rows.begin() ? rows.end() : last_point, fits.begin(), fits.end());
}

bool diagonal_point_row(const row& r)
{
    return r.name.rfind("diagonal-", 0) == 0;
}

bool diagonal_fit_row(const row& r)
{
    return r.name == slope_name;
}
