/*
 * Turns rows into aligned text tables on standard output, with legends and a count of the
 * verdicts. A table is a list of columns, each with a function that makes its cell from a row, and
 * print_columns goes through that list for the header and again for each row. Ratios and memory
 * are printed through ratio_figure and mib, the functions whose text the verdicts read back, so
 * that a status agrees with the figures beside it.
 */
#include "report.h"

#include <cstdio>
#include <functional>

namespace {

// A column of a table: its header, its width (negative: left-aligned) and
// its text for a row.
struct column {
    const char* header;
    // Handed to the %*s of snprintf, which takes a negative width as left alignment; 0 pads
    // nothing. A text longer than the width is not cut to it but pushes the rest of the line to
    // the right.
    int width;
    std::function<std::string(const row&)> text;
};

std::string format(const char* pattern, double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

// The median in milliseconds to about four digits, or "-" when not measured.
std::string ms_text(const times& t)
{
    if (t.median < 0)
        return "-";
    // The decimals drop as the value grows: 0.0123456 s is 12.3456 ms and prints as 12.35. They
    // are chosen before rounding, so 9.9996 ms prints as 10.000.
    const double ms = t.median * 1e3;
    return format(ms < 10 ? "%.3f" : ms < 100 ? "%.2f" : ms < 1000 ? "%.1f" : "%.0f", ms);
}

std::string ratio_text(const bounded& b)
{
    return b.measured() ? ratio_figure(b.ratio) : "-";
}

// The bound beside a ratio: blank where neither is, "-" for a ratio without one.
std::string bound_text(const bounded& b)
{
    // A bound set on a ratio that was not measured is still printed. %g drops trailing zeros: 1.5
    // stays 1.5, 1.0 becomes 1.
    if (!b.measured() && b.bound == 0)
        return "";
    return b.bound == 0 ? "-" : format("%g", b.bound);
}

std::string rounds_text(const row& r)
{
    return r.rounds == 0 ? "-" : std::to_string(r.rounds);
}

// The columns the tables share: the times, the ratio to the reference and
// the two widths', and those every table ends with.
const column ours_ms{"ours ms", 8, [](const row& r) { return ms_text(r.ours); }};
const column ref_ms{"ref ms", 8, [](const row& r) { return ms_text(r.ref); }};
const column vs_ref{"/ref", 6, [](const row& r) { return ratio_text(r.vs_ref); }};
const column vs_ref_bound{"/ref<=", 6, [](const row& r) { return bound_text(r.vs_ref); }};
const column vs_wide{"n/w", 6, [](const row& r) { return ratio_text(r.vs_wide); }};
// Appended by print_columns to the columns it is given. An absent memory bound leaves its cell
// blank, while memory not measured prints as "-" through mib. The status comes last, with no
// width, since it may name several bounds.
const std::vector<column> memory_and_status{
    {"MiB", 6, [](const row& r) { return mib(r.ours_kib); }},
    {"MiB<=", 6, [](const row& r) { return r.limit_kib < 0 ? std::string() : mib(r.limit_kib); }},
    {"rounds", 6, rounds_text},
    {"status", 0, status_of},
};

// Prints the header and the rows; `keys` leading columns are kept on a row
// that was not measured, its status after them.
void print_columns(std::vector<column> columns, const std::vector<row>& rows, std::size_t keys)
{
    columns.insert(columns.end(), memory_and_status.begin(), memory_and_status.end());
    // Builds one line from the first `count` columns, with a single space between cells. The
    // header and the rows differ only in the function that gives the text, and so share their
    // widths.
    const auto line = [&](const std::function<std::string(const column&)>& text, std::size_t count) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "%s%*s", i == 0 ? "" : " ", columns[i].width,
                          text(columns[i]).c_str());
            out += buf;
        }
        return out;
    };
    std::printf("%s\n", line([](const column& c) { return std::string(c.header); }, columns.size()).c_str());
    for (const row& r : rows) {
        // Both tests matter: a row with a status but also timed rounds has figures to show, so it
        // prints in full and status_of puts the status in the last column. With 0 rounds only the
        // key columns and the status are printed.
        if (!r.status.empty() && r.rounds == 0)
            std::printf("%s %s\n", line([&](const column& c) { return c.text(r); }, keys).c_str(),
                        r.status.c_str());
        else
            std::printf("%s\n", line([&](const column& c) { return c.text(r); }, columns.size()).c_str());
    }
}

// A printf format, not plain text: its one %g takes the noise margin in percent. A percent sign
// added to the text must be doubled, and a further conversion needs a further argument in
// print_legend.
const char* const table_legend =
    "case      the lettered cases by program (radixwide-c), those at rounding points (radixwide-far),\n"
    "          startup_floor, nibblepack, the map library's; --list says what each measures\n"
    "ours ms   median wall time of the program the case names, fork to exit; of the library call, in\n"
    "          process, for the map cases (the CSV has more digits, and the least and greatest time)\n"
    "ref ms    the same for the reference on the same input: gmp_radix, static like the converters\n"
    "          (radix*, startup_floor), tr '#.' '10' (nibblepack), memset of the covered bytes\n"
    "          (set_region), one fwrite of the same bytes (print, save), one fread (load); for\n"
    "          radix*-head the same program on random digits of the same N and L\n"
    "/ref      median over the rounds of ours / ref; /ref<=: the bound on /ref, - for none\n"
    "n/w       median over the rounds of radixnarrow / radixwide; n/w<=: the bound on n/w\n"
    "/floor    median over the rounds of ours / startup_floor, an empty static program; /floor<=: its\n"
    "          bound\n"
    "MiB       peak resident memory of ours over all its runs, - in process (the reference's: in the CSV)\n"
    "MiB<=     the bound on MiB: the reference's peak RSS plus one byte per input digit\n"
    "rounds    timed rounds after one warm-up round; each runs every program once, in rotation\n"
    "status    over: a bound named does not hold, a ratio by more than the noise margin, %g%%, each figure\n"
    "          as printed; a regression to report, not a failed run; noise: none over, the ratios named\n"
    "          within the margin of their bounds; under: every bound holds, each ratio by more than the margin;\n"
    "          no bound: none set; SKIP: not run, and why; FAILED: a run failed; MISMATCH: an output differs\n"
    "          from the reference's (run_bench exits with 1); the summary says what to do about each\n";

// Printed with fputs, so a percent sign here would be plain text and must not be doubled, unlike
// in the two other legends.
const char* const diagonal_legend =
    "case      diagonal-L: L random digits, the last nonzero, N = round(3.32 L) bits asked for, a row\n"
    "          per program; diagonal: the least-squares slope over every L\n"
    "ours ms   median wall time of the program, fork to exit; ref ms: gmp_radix's on the same input\n"
    "/ref      median over the rounds of the program / gmp_radix; /ref<=: the bound on it\n"
    "n/w       median over the rounds of radixnarrow / radixwide, with no bound\n"
    "slope     of log time against log L, from the program's row at the L before; on the rows named\n"
    "          diagonal, of the least-squares line over every L; slope<=: the bound on it\n"
    "MiB, MiB<=, rounds, status: as in the table above\n";

// What each verdict of the summary means and what to do about it.
const char* const summary_legend =
    "  over      slower than a bound (or more memory) by more than the noise margin, as printed: a\n"
    "            regression on this processor, not a failed run; run those cases again alone\n"
    "            (run_bench CASE), and if they stay over, report them with the processor and load lines\n"
    "  noise     within %g%% of a bound, on either side: too close to call on this machine; run the case\n"
    "            again alone on an idle core to settle it\n"
    "  under     every bound holds by more than the margin: nothing to do\n"
    "  no bound  measured only, with nothing to hold it to\n"
    "run_bench exits with 0 whatever the bounds say, with 1 when a run failed or an output differed\n"
    "(FAILED, MISMATCH: a fault to report), with 2 on a bad argument or an unwritable CSV\n";

}  // namespace

// The case is the one key column, so a row with a status and no rounds shows its name and the
// status alone.
void print_table(const std::vector<row>& rows, const std::string& cpu)
{
    std::printf("\nside by side, on %s; medians of the rounds\n", cpu.c_str());
    print_columns(
        {
            {"case", -19, [](const row& r) { return r.name; }},
            ours_ms,
            ref_ms,
            vs_ref,
            vs_ref_bound,
            vs_wide,
            {"n/w<=", 5, [](const row& r) { return bound_text(r.vs_wide); }},
            {"/floor", 6, [](const row& r) { return ratio_text(r.vs_floor); }},
            {"/floor<=", 8, [](const row& r) { return bound_text(r.vs_floor); }},
        },
        rows, 1);
}

void print_legend()
{
    std::printf(table_legend, noise_margin * 100);
}

// Two key columns, since a diagonal case has a row per program and its name alone would not tell
// them apart. The slope is a `bounded` like the ratios, so bound_text serves it too.
void print_diagonal(const std::vector<row>& rows, const std::string& cpu)
{
    std::printf("\nscaling on the diagonal N = round(3.32 L), on %s\n", cpu.c_str());
    print_columns(
        {
            {"case", -16, [](const row& r) { return r.name; }},
            {"program", -11, [](const row& r) { return r.program; }},
            ours_ms,
            ref_ms,
            vs_ref,
            vs_ref_bound,
            vs_wide,
            {"slope", 6,
             [](const row& r) { return r.slope.measured() ? ratio_figure(r.slope.ratio) : "-"; }},
            {"slope<=", 7, [](const row& r) { return bound_text(r.slope); }},
        },
        rows, 2);
    std::fputs(diagonal_legend, stdout);
}

void print_summary(const std::vector<row>& rows)
{
    // Indexed by the verdict's number, from 0 for no_bound to 5 for failed. A verdict added to the
    // enum needs a larger array, or the increment below would write past its end.
    int count[6] = {};
    for (const row& r : rows)
        ++count[static_cast<int>(verdict_of(r))];
    std::printf("\nsummary of %zu %s: %d over, %d within noise (%g%% of the bound), %d under, %d no bound",
                rows.size(), rows.size() == 1 ? "row" : "rows", count[static_cast<int>(verdict::over)],
                count[static_cast<int>(verdict::noise)], noise_margin * 100,
                count[static_cast<int>(verdict::under)], count[static_cast<int>(verdict::no_bound)]);
    // Named only when there are some, while the four counts before are printed even at 0. With
    // these the counts add up to the number of rows.
    for (const auto& [v, what] :
         {std::pair{verdict::skipped, "skipped"}, std::pair{verdict::failed, "failed"}})
        if (count[static_cast<int>(v)] > 0)
            std::printf(", %d %s", count[static_cast<int>(v)], what);
    std::printf("\n");
    std::printf(summary_legend, noise_margin * 100);
}
