/*
 * Turns benchmark rows into lines of CSV text and such lines back into rows. The two directions
 * are tied by position: the header, the order in which write_csv joins its fields, field_count and
 * the indices in read_row have to change together. Times are seconds in memory and milliseconds in
 * the file. An empty field stands for a value that was not measured, and each reader puts back the
 * marker its writer left out, such as -1 or 0.
 */
#include "csv_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <utility>

namespace {

// read_csv compares the first line with this whole text, so after a change of columns an older
// file is refused instead of being read into the wrong members.
const char* const header =
    "case,program,bits,digits,ours_ms,ours_min_ms,ours_max_ms,ref_ms,ref_min_ms,ref_max_ms,"
    "vs_ref,vs_ref_bound,vs_wide,vs_wide_bound,vs_floor,vs_floor_bound,slope,slope_bound,"
    "ours_kib,ref_kib,limit_kib,rounds,status,measure_s,cpu";
constexpr std::size_t field_count = 25;

// A CSV field: the text as it is, or quoted where it holds a comma or a quote.
std::string csv_field(const std::string& text)
{
    // A field must hold no line break, since read_csv takes each line as one row.
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The fields of a line as csv_field wrote them.
std::vector<std::string> split_fields(const std::string& line)
{
    // Starting with one empty field makes a trailing comma yield a last empty field, and an empty
    // line yield one field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // The doubled quote has to be tested before the single one, which would end the quoting:
        // "a,""b" in the file reads back as a,"b.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::string number(double v, int decimals, bool known)
{
    if (!known)
        return "";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A negative time means not measured and gives an empty field; 0.0015 s gives 1.500000.
std::string csv_ms(double seconds)
{
    return number(seconds * 1e3, 6, seconds >= 0);
}

// The caller names the value that means absent: 0 for bits and digits, -1 for memory. read_row
// uses the same ones.
std::string csv_count(long long n, long long none)
{
    return n == none ? "" : std::to_string(n);
}

// Fills two columns, with the comma between them: a ratio of 0.75 bounded by 0.8 gives
// 0.750000,0.8, and a bound of 0 leaves the second one empty.
std::string csv_ratio(const bounded& b)
{
    std::string text = number(b.ratio, 6, b.measured()) + ",";
    if (b.bound > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", b.bound);
        text += buf;
    }
    return text;
}

// A field as write_csv wrote it: empty for `none`.
double read_number(const std::string& field, double none, double scale = 1)
{
    return field.empty() ? none : std::strtod(field.c_str(), nullptr) * scale;
}

// Indexes without checking, so the caller must have made sure that f has field_count fields.
row read_row(const std::vector<std::string>& f)
{
    const auto ms = [&](std::size_t i) { return read_number(f[i], -1, 1e-3); };
    const auto ratio = [&](std::size_t i) {
        return bounded{read_number(f[i], std::numeric_limits<double>::quiet_NaN()), read_number(f[i + 1], 0)};
    };
    row r;
    r.name = f[0];
    r.program = f[1];
    r.nbits = static_cast<std::int32_t>(read_number(f[2], 0));
    r.ndigits = static_cast<std::int64_t>(read_number(f[3], 0));
    r.ours = {ms(4), ms(5), ms(6)};
    r.ref = {ms(7), ms(8), ms(9)};
    r.vs_ref = ratio(10);
    r.vs_wide = ratio(12);
    r.vs_floor = ratio(14);
    r.slope = ratio(16);
    r.ours_kib = static_cast<long>(read_number(f[18], -1));
    r.ref_kib = static_cast<long>(read_number(f[19], -1));
    r.limit_kib = static_cast<long>(read_number(f[20], -1));
    r.rounds = static_cast<int>(read_number(f[21], 0));
    // The verdicts are made again from the bounds; what was set stays.
    const std::string& status = f[22];
    // Any other text is dropped, and r.status stays as a new row has it.
    if (status.rfind("SKIP", 0) == 0 || status.rfind("FAILED", 0) == 0 || status == "MISMATCH")
        r.status = status;
    r.measure_seconds = read_number(f[23], -1);
    return r;
}

}  // namespace

bool write_csv(const std::string& path, const std::vector<row>& rows, const std::string& cpu)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
        return false;
    std::fprintf(f, "%s\n", header);
    for (const row& r : rows) {
        const std::string line =
            csv_field(r.name) + "," + csv_field(r.program) + "," + csv_count(r.nbits, 0) + "," +
            csv_count(r.ndigits, 0) + "," + csv_ms(r.ours.median) + "," + csv_ms(r.ours.min) + "," +
            csv_ms(r.ours.max) + "," + csv_ms(r.ref.median) + "," + csv_ms(r.ref.min) + "," +
            csv_ms(r.ref.max) + "," + csv_ratio(r.vs_ref) + "," + csv_ratio(r.vs_wide) + "," +
            csv_ratio(r.vs_floor) + "," + csv_ratio(r.slope) + "," + csv_count(r.ours_kib, -1) + "," +
            csv_count(r.ref_kib, -1) + "," + csv_count(r.limit_kib, -1) + "," + std::to_string(r.rounds) +
            "," + csv_field(status_of(r)) + "," + number(r.measure_seconds, 3, r.measure_seconds >= 0) + "," +
            csv_field(cpu) + "\n";
        std::fputs(line.c_str(), f);
    }
    const bool written = std::ferror(f) == 0;
    // fclose comes first in the condition so that the file is closed even after a failed write; it
    // also flushes the buffer, so its own result counts.
    return std::fclose(f) == 0 && written;
}

bool read_csv(const std::string& path, std::vector<row>& rows, std::string& cpu)
{
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line != header)
        return false;
    // Rows gather in a local vector, so that a bad line further down leaves the caller's rows and
    // cpu untouched.
    std::vector<row> read;
    std::string shared;
    bool one = true;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split_fields(line);
        if (f.size() != field_count)
            return false;
        read.push_back(read_row(f));
        // Comparing each row with the one before is enough, as equal neighbours all along mean one
        // value; the first row has nothing to compare with.
        one = one && (read.size() == 1 || f[24] == shared);
        shared = f[24];
    }
    rows = std::move(read);
    cpu = one ? shared : "";
    return true;
}
