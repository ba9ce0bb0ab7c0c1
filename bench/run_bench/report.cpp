/*
 * Turns result rows into text, once as a fixed-width table and once as CSV. Both take the status
 * from status_of, but they spell a missing value differently: the table shows a dash or a blank,
 * the CSV an empty field. A negative ratio or memory figure means not measured and a bound of 0
 * means none set, so the small formatters test for these before they print a number.
 */
#include "report.h"

#include <cstdio>

namespace {

std::string ratio_text(const bounded& b)
{
    return b.ratio < 0 ? "-" : fixed(b.ratio, 3);
}

std::string bound_text(const bounded& b)
{
    // With neither ratio nor bound the column stays blank, and a ratio without a bound gets a
    // dash. A bound is shown even when its ratio was not measured: 1.5 gives <=1.5.
    if (b.ratio < 0 && b.bound == 0)
        return "";
    if (b.bound == 0)
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "<=%g", b.bound);
    return buf;
}

// Follows the column order of print_table, so a column added or moved there needs its lines
// changed here.
const char* const legend =
    "case       the lettered cases by program (radixwide-c), those at rounding points (radixwide-far),\n"
    "           startup_floor, nibblepack, the map library's; --list says what each measures\n"
    "ours ms    median wall time of the program the case names, fork to exit; of the library call, in\n"
    "           process, for the map cases\n"
    "ref ms     the same for the reference on the same input: gmp_radix, static like the converters\n"
    "           (radix*, startup_floor), tr '#.' '10' (nibblepack), memset of the covered bytes\n"
    "           (set_region), one fwrite of the same bytes (print, save), one fread (load); for\n"
    "           radix*-head the same program on random digits of the same N and L\n"
    "/ref       median over the rounds of ours / ref\n"
    "target     the bound on /ref; - for none\n"
    "n/w        median over the rounds of radixnarrow / radixwide\n"
    "tgt        the bound on n/w\n"
    "/floor     median over the rounds of ours / startup_floor, an empty static program\n"
    "target     the bound on /floor\n"
    "ours MiB   peak resident memory of ours over all its runs; - in process\n"
    "ref MiB    the same for the reference\n"
    "limit MiB  the bound on ours MiB: the reference's peak RSS plus one byte per input digit\n"
    "rounds     timed rounds after one warm-up round; each runs every program once, in rotation\n"
    "status     ok: every bound holds; over: the bounds that do not; SKIP: not run, and why; FAILED: a\n"
    "           run failed; MISMATCH: an output differs from the reference's (run_bench exits with 1)\n";

// A CSV field: the text as it is, or quoted where it holds a comma or a quote.
std::string csv_field(const std::string& text)
{
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    // Inner quotes are doubled, so a"b becomes "a""b". A status such as over: ref, memory is
    // quoted for its comma.
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string csv_ms(double seconds)
{
    return seconds < 0 ? "" : fixed(seconds * 1e3, 6);
}

// The marker for a missing count differs by column: 0 for bits and digits, -1 for memory.
std::string csv_count(long long n, long long none)
{
    return n == none ? "" : std::to_string(n);
}

// Yields two fields with the comma between them, so a missing ratio or bound still holds its
// column: ratio -1 with bound 0 gives a lone comma, ratio 1.25 with bound 1.5 gives 1.250000,1.5.
std::string csv_ratio(const bounded& b)
{
    std::string text = (b.ratio < 0 ? "" : fixed(b.ratio, 6)) + ",";
    if (b.bound > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", b.bound);
        text += buf;
    }
    return text;
}

}  // namespace

std::string fixed(double v, int decimals)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string mib(long kib)
{
    if (kib < 0)
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(kib) / 1024);
    return buf;
}

void print_table(const std::vector<row>& rows)
{
    // The header and the two row formats below share these column widths; change one and the
    // others must follow.
    std::printf("%-19s %11s %11s %7s %6s %6s %4s %7s %6s %8s %8s %9s %6s  %s\n", "case", "ours ms", "ref ms",
                "/ref", "target", "n/w", "tgt", "/floor", "target", "ours MiB", "ref MiB", "limit MiB",
                "rounds", "status");
    for (const row& r : rows) {
        // Without rounds there are no times to print, so the row keeps its name and status, with
        // dashes or blanks between.
        if (r.rounds == 0) {
            std::printf("%-19s %11s %11s %7s %6s %6s %4s %7s %6s %8s %8s %9s %6s  %s\n", r.name.c_str(), "-",
                        "-", "-", "", "", "", "", "", "-", "-", "", "-", status_of(r).c_str());
            continue;
        }
        std::printf("%-19s %11.3f %11.3f %7s %6s %6s %4s %7s %6s %8s %8s %9s %6d  %s\n", r.name.c_str(),
                    r.ours.median * 1e3, r.ref.median * 1e3, ratio_text(r.vs_ref).c_str(),
                    bound_text(r.vs_ref).c_str(), ratio_text(r.vs_wide).c_str(),
                    bound_text(r.vs_wide).c_str(), ratio_text(r.vs_floor).c_str(),
                    bound_text(r.vs_floor).c_str(), mib(r.ours_kib).c_str(), mib(r.ref_kib).c_str(),
                    mib(r.limit_kib).c_str(), r.rounds, status_of(r).c_str());
    }
}

void print_legend()
{
    std::fputs(legend, stdout);
}

bool write_csv(const std::string& path, const std::vector<row>& rows)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
        return false;
    std::fputs("case,program,bits,digits,ours_ms,ours_min_ms,ours_max_ms,ref_ms,ref_min_ms,ref_max_ms,"
               "vs_ref,vs_ref_target,vs_wide,vs_wide_target,vs_floor,vs_floor_target,slope,slope_target,"
               "ours_kib,ref_kib,limit_kib,rounds,status\n",
               f);
    for (const row& r : rows) {
        // The order must match the header line above, where the four csv_ratio calls fill eight of
        // the 23 columns. Rounds is written even when it is 0.
        const std::string line =
            csv_field(r.name) + "," + csv_field(r.program) + "," + csv_count(r.nbits, 0) + "," +
            csv_count(r.ndigits, 0) + "," + csv_ms(r.ours.median) + "," + csv_ms(r.ours.min) + "," +
            csv_ms(r.ours.max) + "," + csv_ms(r.ref.median) + "," + csv_ms(r.ref.min) + "," +
            csv_ms(r.ref.max) + "," + csv_ratio(r.vs_ref) + "," + csv_ratio(r.vs_wide) + "," +
            csv_ratio(r.vs_floor) + "," + csv_ratio(r.slope) + "," + csv_count(r.ours_kib, -1) + "," +
            csv_count(r.ref_kib, -1) + "," + csv_count(r.limit_kib, -1) + "," + std::to_string(r.rounds) +
            "," + csv_field(status_of(r)) + "\n";
        std::fputs(line.c_str(), f);
    }
    // The error flag has to be read while the stream is still open. fclose flushes what is
    // buffered, so its failure also counts as a failed write, and it comes first in the test so
    // that the file is closed either way.
    const bool written = std::ferror(f) == 0;
    return std::fclose(f) == 0 && written;
}
