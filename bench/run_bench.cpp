// Side-by-side benchmark: runs each deliverable and the tool a user would pick
// instead on the same generated input, in rotation, and prints one table of
// medians and of the median per-round ratios (ours / reference), then the
// converters' scaling on the diagonal N = round(3.32 L).  A ratio measured in
// one run holds on a shared machine; an absolute time does not.
//
//   run_bench [--help] [--list] [--pairs=N] [--budget=SECONDS] [NAME=PATH ...] [CASE ...]
//
// CASE names a case whole or up to a '-' ("radixwide-c", "radixwide",
// "diagonal", "map"); one that names no case is refused with the list of
// cases.  NAME=PATH replaces one of the programs (radixwide, radixnarrow,
// nibblepack, gmp_radix, startup_floor, map_bench).
#include "bench_stats.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A run that has used this much CPU is hung, not slow: SIGXCPU ends it.  The
// slowest run measured so far, radixnarrow on case i with the decimal sweep
// alone, took about 20 minutes here.
constexpr rlim_t cpu_limit_seconds = 2400;

// "At the start-up floor": case f takes at most this many times the empty
// static program.  The empty program run against itself in its place (five
// runs of 21 rounds, load 7 to 8) gave median ratios from 0.96 to 1.02 here.
constexpr double floor_bound = 1.1;

// The diagonal's slope bound (log time against log digits), for both widths.
constexpr double slope_bound = 1.3;

const char* const usage_text =
    "usage: run_bench [--help] [--list] [--pairs=N] [--budget=SECONDS] [NAME=PATH ...] [CASE ...]\n"
    "  CASE           a case's name, or its part up to a '-' (radixwide, radixwide-c, diagonal,\n"
    "                 map); none runs every case, including the diagonal (many minutes)\n"
    "  --list         each case and what it measures\n"
    "  --pairs=N      N timed rounds per case after the warm-up round\n"
    "  --budget=S     the time one case should take, 25 s by default; a case whose warm-up\n"
    "                 round takes longer is timed by that round alone\n"
    "  NAME=PATH      run PATH as NAME (radixwide, radixnarrow, nibblepack, gmp_radix,\n"
    "                 startup_floor, map_bench)\n";

struct timed_run {
    double seconds = 0;
    long maxrss_kib = 0;
    std::string failure;  // empty when the command exited with status 0
};

// Runs argv with standard input from in_path and standard output to out_path
// (kept when out_path is empty), timing fork to reaped child.  The peak RSS is
// the child's own, which starts at the runner's resident size at the fork.
timed_run run_once(const std::vector<std::string>& argv, const std::string& in_path,
                    const std::string& out_path)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    timed_run r;
    const double start = now_seconds();
    const pid_t pid = fork();
    if (pid < 0) {
        r.failure = std::string("fork: ") + std::strerror(errno);
        return r;
    }
    if (pid == 0) {
        const int in = open(in_path.c_str(), O_RDONLY);
        const int out =
            out_path.empty() ? dup(1) : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const rlimit cpu{cpu_limit_seconds, cpu_limit_seconds + 10};
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || setrlimit(RLIMIT_CPU, &cpu) != 0)
            _exit(126);
        close(in);
        close(out);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            r.failure = std::string("wait4: ") + std::strerror(errno);
            return r;
        }
    }
    r.seconds = now_seconds() - start;
    r.maxrss_kib = usage.ru_maxrss;
    if (WIFSIGNALED(status))
        r.failure = std::string("killed by ") + strsignal(WTERMSIG(status));
    else if (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)
        r.failure = "could not start " + argv[0];
    else if (WEXITSTATUS(status) != 0)
        r.failure = "exit status " + std::to_string(WEXITSTATUS(status));
    return r;
}

// The runner stays small: a forked child starts with the parent's resident
// pages as its peak RSS, so files are written and compared a block at a time.
std::string compare_files(const std::string& ours, const std::string& expected)
{
    std::ifstream a(ours, std::ios::binary);
    std::ifstream b(expected, std::ios::binary);
    if (!a || !b)
        return "cannot read the outputs";
    std::vector<char> x(1 << 16);
    std::vector<char> y(1 << 16);
    for (std::size_t offset = 0;;) {
        a.read(x.data(), static_cast<std::streamsize>(x.size()));
        b.read(y.data(), static_cast<std::streamsize>(y.size()));
        const auto na = static_cast<std::size_t>(a.gcount());
        const auto nb = static_cast<std::size_t>(b.gcount());
        const std::size_t n = std::min(na, nb);
        const std::size_t i = static_cast<std::size_t>(
            std::mismatch(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n), y.begin()).first -
            x.begin());
        if (i < n || na != nb)
            return "output differs from byte " + std::to_string(offset + i);
        if (na == 0)
            return "";
        offset += na;
    }
}

// Writes a file from chunks that produce() appends to its argument until it
// returns false; a failed write ends the run.
void write_file(const std::string& path, const std::function<bool(std::string&)>& produce)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr;
    std::string chunk;
    for (bool more = ok; more;) {
        chunk.clear();
        more = produce(chunk);
        ok = ok && std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
    }
    if (f == nullptr || std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "run_bench: cannot write %s\n", path.c_str());
        std::exit(2);
    }
}

// A command's times, its peak RSS over all its runs, and whether its output
// matched.
struct contender {
    std::vector<std::string> argv;
    bool checked = true;  // its output is compared with the expected one
    std::vector<double> seconds;
    long peak_kib = 0;
    std::string mismatch;  // "" when it matched or is not checked
};

contender command(std::vector<std::string> argv, bool checked = true)
{
    contender c;
    c.argv = std::move(argv);
    c.checked = checked;
    return c;
}

struct measurement {
    int rounds = 0;
    std::string failure;  // "" when every run exited with status 0
};

// Measures the commands on one input: a warm-up round that also checks each
// checked output against `expected` (or, when that is "", against the first
// command's, the reference), then rounds in rotation.  When the warm-up round
// alone takes longer than the budget (and no count is forced), its times are
// the sample.
measurement measure(std::vector<contender>& cmds, const std::string& input, const std::string& expected,
                    const std::string& dir, const options& opt)
{
    measurement m;
    const std::string ref_out = expected.empty() ? dir + "/ref.out" : expected;
    const std::string ours_out = dir + "/ours.out";
    double warm_seconds = 0;
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        contender& c = cmds[i];
        const bool reference = i == 0;
        const std::string out =
            reference ? (expected.empty() ? ref_out : "/dev/null") : (c.checked ? ours_out : "/dev/null");
        const timed_run r = run_once(c.argv, input, out);
        if (!r.failure.empty()) {
            m.failure = c.argv[0] + " " + r.failure;
            return m;
        }
        warm_seconds += r.seconds;
        c.seconds = {r.seconds};
        c.peak_kib = r.maxrss_kib;
        if (!reference && c.checked) {
            c.mismatch = compare_files(ours_out, ref_out);
            std::filesystem::remove(ours_out);
        }
    }
    if (expected.empty())
        std::filesystem::remove(ref_out);

    // A warm-up round past the budget is the sample: more would only bust it.
    if (opt.forced_pairs == 0 && warm_seconds > opt.budget_seconds) {
        m.rounds = 1;
        return m;
    }
    m.rounds = pair_count(warm_seconds, opt.budget_seconds, opt.forced_pairs);
    std::vector<std::function<double()>> timed;
    for (contender& c : cmds)
        timed.emplace_back([&] {
            const timed_run r = run_once(c.argv, input, "/dev/null");
            if (!r.failure.empty()) {
                m.failure = c.argv[0] + " " + r.failure;
                return -1.0;
            }
            c.peak_kib = std::max(c.peak_kib, r.maxrss_kib);
            return r.seconds;
        });
    const auto samples = rotate(m.rounds, timed);
    if (!samples) {
        m.rounds = 0;
        return m;
    }
    for (std::size_t i = 0; i < cmds.size(); ++i)
        cmds[i].seconds = (*samples)[i];
    return m;
}

// A ratio and the bound set on it.
struct bounded {
    double ratio = -1;  // -1: not measured
    double bound = 0;   // 0: no bound
    bool over() const { return ratio >= 0 && bound > 0 && ratio > bound; }
    bool checked() const { return ratio >= 0 && bound > 0; }
};

struct row {
    std::string name;
    double ours_s = 0;
    double ref_s = 0;
    bounded vs_ref;
    bounded vs_wide;     // radixnarrow / radixwide
    bounded vs_floor;    // against the empty static program
    long ours_kib = -1;  // -1: not measured (in-process cases)
    long ref_kib = -1;
    long limit_kib = -1;  // -1: no memory bound
    int rounds = 0;
    std::string status;  // set for SKIP, FAILED and MISMATCH; otherwise from the bounds
};

// "ok" when every bound of the row holds, else the ones that do not.
std::string status_of(const row& r)
{
    if (!r.status.empty())
        return r.status;
    std::string over;
    const auto note = [&](bool is_over, const char* what) {
        if (is_over)
            over += over.empty() ? std::string("over: ") + what : std::string(", ") + what;
    };
    note(r.vs_ref.over(), "ref");
    note(r.vs_wide.over(), "wide");
    note(r.vs_floor.over(), "floor");
    note(r.limit_kib >= 0 && r.ours_kib > r.limit_kib, "memory");
    if (!over.empty())
        return over;
    const bool any = r.vs_ref.checked() || r.vs_wide.checked() || r.vs_floor.checked() || r.limit_kib >= 0;
    return any ? "ok" : "";
}

// A row that was not measured, only its status given.
row status_row(const std::string& name, const std::string& status)
{
    row r;
    r.name = name;
    r.status = status;
    return r;
}

// A converter input: N, then L digits, each `digit` or, when that is 0,
// random with a nonzero last digit, so that trimming trailing zeros leaves
// exactly L.
struct converter_input {
    std::string name;
    std::int32_t nbits;
    std::int64_t ndigits;
    char digit;
    std::uint64_t seed;
};

void write_converter_input(const std::string& path, const converter_input& in)
{
    std::mt19937_64 rng(in.seed);
    std::int64_t written = -1;  // -1: the count is still to be written
    write_file(path, [&](std::string& text) {
        if (written < 0) {
            text = std::to_string(in.nbits) + " ";
            written = 0;
            return true;
        }
        constexpr std::int64_t chunk = 1 << 16;
        for (const std::int64_t end = std::min(in.ndigits, written + chunk); written < end; ++written)
            text.push_back(in.digit != 0 ? in.digit : static_cast<char>('0' + rng() % 10));
        if (written < in.ndigits)
            return true;
        if (text.back() == '0')
            text.back() = '7';
        text.push_back('\n');
        return false;
    });
}

// A lettered case: its input, what it measures and its bounds (0: none).
struct letter_case {
    converter_input input;
    const char* what;
    double wide_vs_ref;
    double narrow_vs_ref;
    double narrow_vs_wide;
    bool at_floor;  // both programs against the empty static program
};

const std::array<letter_case, 9> letter_cases{{
    {{"a", 10000000, 1, '1', 0},
     "N = 10^7, the one digit 1: every bit from a single digit",
     0.5,
     0.5,
     0,
     false},
    {{"b", 10000000, 21, 0, 0x5eed0000u + 'b'}, "N = 10^7, 21 random digits", 0.5, 0.5, 0, false},
    {{"c", 1000000, 1001, 0, 0x5eed0000u + 'c'}, "N = 10^6, 1001 random digits", 1, 0, 0, false},
    {{"d", 100000, 100001, 0, 0x5eed0000u + 'd'}, "N = 10^5, 100001 random digits", 1, 0, 4, false},
    {{"e", 10000000, 10001, 0, 0x5eed0000u + 'e'}, "N = 10^7, 10001 random digits", 1.5, 0, 4, false},
    {{"f", 64, 31, 0, 0x5eed0000u + 'f'},
     "N = 64, 31 random digits: a typical small call, start-up",
     0,
     0,
     0,
     true},
    {{"g", 10000000, 100000, 0, 0x5eed0000u + 'g'}, "N = 10^7, 10^5 random digits", 1.5, 0, 4, false},
    {{"h", 1000000, 1000000, 0, 0x5eed0000u + 'h'}, "N = 10^6, 10^6 random digits", 1, 0, 4, false},
    {{"i", 10000000, 20000000, '3', 0}, "N = 10^7, 2*10^7 digits 3", 1, 0, 0, false},
}};

// The diagonal N = round(3.32 L): about as many bits as the digits carry.
const std::array<std::int64_t, 5> diagonal_digits{1000, 10000, 100000, 1000000, 3000000};

converter_input diagonal_input(std::size_t i)
{
    const std::int64_t len = diagonal_digits[i];
    const auto nbits = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::llround(3.32 * static_cast<double>(len)), 10000000));
    return {std::to_string(len), nbits, len, 0, 0x5eed4000u + i};
}

std::string diagonal_name(std::size_t i)
{
    return "diagonal-" + std::to_string(diagonal_digits[i]);
}

struct program_set {
    std::map<std::string, std::string> path;
    bool runnable(const std::string& name) const
    {
        const std::string& p = path.at(name);
        return !p.empty() && access(p.c_str(), X_OK) == 0;
    }
};

// Measures the chosen converters (radixwide, radixnarrow, in that order) on
// one input against gmp_radix, with the empty program too when `with_floor`,
// and returns the contenders, the reference first.
std::vector<contender> converters_on(const converter_input& in, const std::vector<std::string>& chosen,
                                     bool with_floor, const program_set& progs, const std::string& dir,
                                     const options& opt, measurement& m)
{
    std::vector<contender> cmds;
    cmds.push_back(command({progs.path.at("gmp_radix")}));
    for (const std::string& p : chosen)
        cmds.push_back(command({progs.path.at(p)}));
    if (with_floor)
        cmds.push_back(command({progs.path.at("startup_floor")}, false));
    const std::string input = dir + "/conv-" + in.name + ".in";
    write_converter_input(input, in);
    m = measure(cmds, input, "", dir, opt);
    std::filesystem::remove(input);
    return cmds;
}

// The rows of one lettered case: one per chosen program, then the floor's.
std::vector<row> letter_rows(const letter_case& lc, const std::vector<std::string>& chosen,
                             const program_set& progs, const std::string& dir, const options& opt)
{
    std::vector<row> rows;
    std::vector<std::string> present;
    for (const std::string& p : chosen) {
        if (progs.runnable(p))
            present.push_back(p);
        else
            rows.push_back(status_row(
                p + "-" + lc.input.name,
                "SKIP: " + (progs.path.at(p).empty() ? "not built" : progs.path.at(p) + " missing")));
    }
    if (present.empty())
        return rows;
    if (!progs.runnable("gmp_radix")) {
        for (const std::string& p : present)
            rows.push_back(status_row(p + "-" + lc.input.name, "SKIP: reference gmp_radix missing"));
        return rows;
    }
    const bool with_floor = lc.at_floor && progs.runnable("startup_floor");
    std::fprintf(stderr, "case %s ...", lc.input.name.c_str());
    measurement m;
    const std::vector<contender> cmds = converters_on(lc.input, present, with_floor, progs, dir, opt, m);
    std::fprintf(stderr, " %d rounds\n", m.rounds);
    const contender& ref = cmds[0];
    const contender* wide = present[0] == "radixwide" ? &cmds[1] : nullptr;
    const contender* floor = with_floor ? &cmds.back() : nullptr;
    for (std::size_t i = 0; i < present.size(); ++i) {
        const contender& ours = cmds[1 + i];
        const bool narrow = present[i] == "radixnarrow";
        row r;
        r.name = present[i] + "-" + lc.input.name;
        if (!m.failure.empty() || m.rounds == 0) {
            rows.push_back(status_row(r.name, "FAILED: " + m.failure));
            continue;
        }
        r.ours_s = median(ours.seconds);
        r.ref_s = median(ref.seconds);
        r.vs_ref = {median_ratio(ours.seconds, ref.seconds), narrow ? lc.narrow_vs_ref : lc.wide_vs_ref};
        if (narrow && wide != nullptr)
            r.vs_wide = {median_ratio(ours.seconds, wide->seconds), lc.narrow_vs_wide};
        if (floor != nullptr)
            r.vs_floor = {median_ratio(ours.seconds, floor->seconds), floor_bound};
        r.ours_kib = ours.peak_kib;
        r.ref_kib = ref.peak_kib;
        r.limit_kib = ref.peak_kib + static_cast<long>(lc.input.ndigits / 1024);
        r.rounds = m.rounds;
        if (!ours.mismatch.empty()) {
            std::fprintf(stderr, "\n*** MISMATCH in %s: %s ***\n\n", r.name.c_str(), ours.mismatch.c_str());
            r.status = "MISMATCH";
        }
        rows.push_back(r);
    }
    if (floor != nullptr && m.failure.empty() && m.rounds > 0) {
        row r;
        r.name = "startup_floor";
        r.ours_s = median(floor->seconds);
        r.ref_s = median(ref.seconds);
        r.vs_ref = {median_ratio(floor->seconds, ref.seconds), 0};
        r.ours_kib = floor->peak_kib;
        r.ref_kib = ref.peak_kib;
        r.rounds = m.rounds;
        rows.push_back(r);
    }
    return rows;
}

// The filter's input: rows of "@ " and 4096 random cells; the expected output
// is each row's cells as hex, which for 64 cells drawn from one 64-bit word
// (first cell in the top bit) is that word in hex.
constexpr int picture_rows = 16384;  // 16384 * 4096 cells = 64 Mi cells
constexpr int words_per_row = 4096 / 64;

void write_picture(const std::string& picture_path, const std::string& hex_path)
{
    std::mt19937_64 rng(0x5eed1000u);
    int line = 0;
    write_file(picture_path, [&](std::string& picture) {
        picture += "@ ";
        for (int w = 0; w < words_per_row; ++w) {
            const std::uint64_t bits = rng();
            for (int b = 63; b >= 0; --b)
                picture.push_back((bits >> b) & 1 ? '#' : '.');
        }
        picture += '\n';
        return ++line < picture_rows;
    });
    // The same generator again gives the same words.
    rng.seed(0x5eed1000u);
    line = 0;
    write_file(hex_path, [&](std::string& hex_row) {
        for (int w = 0; w < words_per_row; ++w) {
            char word[17];
            std::snprintf(word, sizeof word, "%016" PRIx64, rng());
            hex_row += word;
        }
        hex_row += '\n';
        return ++line < picture_rows;
    });
}

row nibblepack_row(const program_set& progs, const std::string& dir, const options& opt)
{
    if (!progs.runnable("nibblepack"))
        return status_row("nibblepack", "SKIP: " + (progs.path.at("nibblepack").empty()
                                                        ? std::string("not built")
                                                        : progs.path.at("nibblepack") + " missing"));
    const std::string picture = dir + "/picture.in";
    const std::string hex = dir + "/picture.hex";
    write_picture(picture, hex);
    std::fprintf(stderr, "nibblepack ...");
    std::vector<contender> cmds{command({"tr", "#.", "10"}), command({progs.path.at("nibblepack")})};
    const measurement m = measure(cmds, picture, hex, dir, opt);
    std::fprintf(stderr, " %d rounds\n", m.rounds);
    std::filesystem::remove(picture);
    std::filesystem::remove(hex);
    if (!m.failure.empty() || m.rounds == 0)
        return status_row("nibblepack", "FAILED: " + m.failure);
    row r;
    r.name = "nibblepack";
    r.ours_s = median(cmds[1].seconds);
    r.ref_s = median(cmds[0].seconds);
    r.vs_ref = {median_ratio(cmds[1].seconds, cmds[0].seconds), 0.7};
    r.ours_kib = cmds[1].peak_kib;
    r.ref_kib = cmds[0].peak_kib;
    r.rounds = m.rounds;
    if (!cmds[1].mismatch.empty()) {
        std::fprintf(stderr, "\n*** MISMATCH in nibblepack: %s ***\n\n", cmds[1].mismatch.c_str());
        r.status = "MISMATCH";
    }
    return r;
}

// The map benchmark measures in-process and prints its rows as tab-separated
// fields: name, target, ours seconds, reference seconds, ratio, pairs, status.
std::vector<row> map_rows(const std::string& map_bench, const std::string& dir,
                          const std::vector<std::string>& passed, long& peak_kib)
{
    std::vector<std::string> argv{map_bench, dir};
    argv.insert(argv.end(), passed.begin(), passed.end());
    const std::string tsv = dir + "/map.tsv";
    const timed_run r = run_once(argv, "/dev/null", tsv);
    peak_kib = r.maxrss_kib;
    std::vector<row> rows;
    std::ifstream lines(tsv);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        row m;
        std::string target, ours, ref, ratio, rounds;
        std::getline(fields, m.name, '\t');
        std::getline(fields, target, '\t');
        std::getline(fields, ours, '\t');
        std::getline(fields, ref, '\t');
        std::getline(fields, ratio, '\t');
        std::getline(fields, rounds, '\t');
        std::getline(fields, m.status);
        if (m.status == "MISMATCH")
            std::fprintf(stderr, "\n*** MISMATCH in %s ***\n\n", m.name.c_str());
        m.ours_s = std::stod(ours);
        m.ref_s = std::stod(ref);
        m.vs_ref = {std::stod(ratio), target.empty() ? 0 : std::stod(target)};
        m.rounds = std::stoi(rounds);
        if (m.status == "FAILED")
            m.rounds = 0;
        rows.push_back(m);
    }
    if (!r.failure.empty())
        rows.push_back(status_row("map", "FAILED: map_bench " + r.failure));
    return rows;
}

std::string mib(long kib)
{
    if (kib < 0)
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(kib) / 1024);
    return buf;
}

std::string fixed(double v, int decimals)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string ratio_text(const bounded& b)
{
    return b.ratio < 0 ? "-" : fixed(b.ratio, 3);
}

std::string bound_text(const bounded& b)
{
    if (b.ratio < 0 && b.bound == 0)
        return "";
    if (b.bound == 0)
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "<=%g", b.bound);
    return buf;
}

void print_table(const std::vector<row>& rows)
{
    std::printf("%-19s %11s %11s %7s %6s %6s %4s %7s %6s %8s %8s %9s %6s  %s\n", "case", "ours ms", "ref ms",
                "/ref", "target", "n/w", "tgt", "/floor", "target", "ours MiB", "ref MiB", "limit MiB",
                "rounds", "status");
    for (const row& r : rows) {
        if (r.rounds == 0) {
            std::printf("%-19s %11s %11s %7s %6s %6s %4s %7s %6s %8s %8s %9s %6s  %s\n", r.name.c_str(), "-",
                        "-", "-", "", "", "", "", "", "-", "-", "", "-", status_of(r).c_str());
            continue;
        }
        std::printf("%-19s %11.3f %11.3f %7s %6s %6s %4s %7s %6s %8s %8s %9s %6d  %s\n", r.name.c_str(),
                    r.ours_s * 1e3, r.ref_s * 1e3, ratio_text(r.vs_ref).c_str(), bound_text(r.vs_ref).c_str(),
                    ratio_text(r.vs_wide).c_str(), bound_text(r.vs_wide).c_str(),
                    ratio_text(r.vs_floor).c_str(), bound_text(r.vs_floor).c_str(), mib(r.ours_kib).c_str(),
                    mib(r.ref_kib).c_str(), mib(r.limit_kib).c_str(), r.rounds, status_of(r).c_str());
    }
}

// One point of the diagonal: the median time of each program (-1 when not
// measured) and what went wrong.
struct diagonal_point {
    std::size_t index = 0;
    std::int32_t nbits = 0;
    std::array<double, 3> seconds{-1, -1, -1};  // radixwide, radixnarrow, gmp_radix
    double wide_vs_ref = -1;                    // medians of the per-round ratios
    double narrow_vs_wide = -1;
    int rounds = 0;
    std::string status;
};

const std::array<const char*, 3> diagonal_programs{"radixwide", "radixnarrow", "gmp_radix"};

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
    for (const char* prog : {"radixwide", "radixnarrow"})
        if (progs.runnable(prog))
            present.push_back(prog);
        else
            p.status += std::string(p.status.empty() ? "" : ", ") + "SKIP: " + prog + " missing";
    if (present.empty())
        return p;
    std::fprintf(stderr, "%s ...", diagonal_name(i).c_str());
    measurement m;
    const std::vector<contender> cmds = converters_on(in, present, false, progs, dir, opt, m);
    std::fprintf(stderr, " %d rounds\n", m.rounds);
    if (!m.failure.empty() || m.rounds == 0) {
        p.status = "FAILED: " + m.failure;
        return p;
    }
    p.rounds = m.rounds;
    p.seconds[2] = median(cmds[0].seconds);
    const bool wide = present[0] == "radixwide";
    if (wide)
        p.wide_vs_ref = median_ratio(cmds[1].seconds, cmds[0].seconds);
    if (wide && present.size() == 2)
        p.narrow_vs_wide = median_ratio(cmds[2].seconds, cmds[1].seconds);
    for (std::size_t k = 0; k < present.size(); ++k) {
        p.seconds[present[k] == "radixwide" ? 0 : 1] = median(cmds[1 + k].seconds);
        if (!cmds[1 + k].mismatch.empty()) {
            std::fprintf(stderr, "\n*** MISMATCH in %s on %s: %s ***\n\n", present[k].c_str(),
                         diagonal_name(i).c_str(), cmds[1 + k].mismatch.c_str());
            p.status = "MISMATCH";
        }
    }
    return p;
}

// Least-squares slope of log time against log digits over the measured points.
double overall_slope(const std::vector<diagonal_point>& points, std::size_t prog)
{
    std::vector<std::pair<double, double>> xy;
    for (const diagonal_point& p : points)
        if (p.seconds[prog] > 0)
            xy.emplace_back(std::log(static_cast<double>(diagonal_digits[p.index])),
                            std::log(p.seconds[prog]));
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
    return sxy / sxx;
}

// Prints the diagonal's table; returns whether every bounded slope holds.
bool print_diagonal(const std::vector<diagonal_point>& points)
{
    std::printf(
        "\nscaling on the diagonal N = round(3.32 L), random digits; slope: of log time against log L\n");
    std::printf("%-9s %8s", "L", "N");
    for (const char* prog : diagonal_programs)
        std::printf(" %14s %6s", (std::string(prog) + " ms").c_str(), "slope");
    std::printf(" %8s %6s %6s  %s\n", "wide/ref", "n/w", "rounds", "status");
    for (std::size_t k = 0; k < points.size(); ++k) {
        const diagonal_point& p = points[k];
        std::printf("%-9" PRId64 " %8d", diagonal_digits[p.index], p.nbits);
        for (std::size_t prog = 0; prog < 3; ++prog) {
            const double t = p.seconds[prog];
            const double before = k > 0 ? points[k - 1].seconds[prog] : -1;
            std::string slope = "-";
            if (t > 0 && before > 0)
                slope = fixed(std::log(t / before) /
                                  std::log(static_cast<double>(diagonal_digits[p.index]) /
                                           static_cast<double>(diagonal_digits[points[k - 1].index])),
                              2);
            std::printf(" %14s %6s", t > 0 ? fixed(t * 1e3, 3).c_str() : "-", slope.c_str());
        }
        const auto ratio = [](double r) { return r < 0 ? std::string("-") : fixed(r, 3); };
        std::printf(" %8s %6s %6d  %s\n", ratio(p.wide_vs_ref).c_str(), ratio(p.narrow_vs_wide).c_str(),
                    p.rounds, p.status.c_str());
    }
    bool ok = true;
    std::string verdict;
    std::printf("%-18s", "least squares");
    for (std::size_t prog = 0; prog < 3; ++prog) {
        const double s = overall_slope(points, prog);
        const bool bounded_prog = prog < 2;
        std::printf(" %14s %6s", "", s < 0 ? "-" : fixed(s, 2).c_str());
        if (bounded_prog && s >= 0) {
            const bool holds = s <= slope_bound;
            ok = ok && holds;
            verdict += std::string(verdict.empty() ? "" : ", ") + diagonal_programs[prog] +
                       (holds ? " ok" : " over");
        }
    }
    std::printf("\n%-18s", "target");
    for (std::size_t prog = 0; prog < 3; ++prog)
        std::printf(" %14s %6s", "", prog < 2 ? ("<=" + fixed(slope_bound, 1)).c_str() : "-");
    std::printf("  %s\n", verdict.c_str());
    return ok;
}

std::string load_average()
{
    std::ifstream f("/proc/loadavg");
    std::string one, five, fifteen;
    f >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Every case the runner knows, with what it measures, in the order they run.
std::vector<std::pair<std::string, std::string>> all_cases(const program_set& progs, const std::string& dir)
{
    std::vector<std::pair<std::string, std::string>> cases;
    for (const letter_case& lc : letter_cases)
        for (const char* prog : {"radixwide", "radixnarrow"}) {
            std::string what = std::string(lc.what) + "; " + prog + " against gmp_radix";
            if (std::string(prog) == "radixnarrow")
                what += " and radixwide";
            if (lc.at_floor)
                what += " and the empty static program";
            cases.emplace_back(std::string(prog) + "-" + lc.input.name, what);
        }
    cases.emplace_back("nibblepack", "a 4096x16384-cell picture to hex digits, against tr '#.' '10'");
    if (progs.runnable("map_bench")) {
        const std::string list = dir + "/map.list";
        run_once({progs.path.at("map_bench"), dir, "--list"}, "/dev/null", list);
        std::ifstream lines(list);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t tab = line.find('\t');
            cases.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
        }
        std::filesystem::remove(list);
    } else {
        cases.emplace_back("map", "the map library's cases (map_bench is not built: no roomgrid)");
    }
    for (std::size_t i = 0; i < diagonal_digits.size(); ++i) {
        const converter_input in = diagonal_input(i);
        cases.emplace_back(diagonal_name(i),
                           "N = " + std::to_string(in.nbits) + ", " + in.name +
                               " random digits; radixwide, radixnarrow and gmp_radix, for the "
                               "slope");
    }
    return cases;
}

// The temporary directory of one run, removed with everything in it.
struct scratch_dir {
    std::string path;
    scratch_dir()
    {
        std::string t = std::filesystem::temp_directory_path() / "bitexact-bench.XXXXXX";
        if (mkdtemp(t.data()) == nullptr) {
            std::perror("run_bench: mkdtemp");
            std::exit(2);
        }
        path = t;
    }
    ~scratch_dir() { std::filesystem::remove_all(path); }
    scratch_dir(const scratch_dir&) = delete;
    scratch_dir& operator=(const scratch_dir&) = delete;
};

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
    const auto cases = all_cases(progs, dir);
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
    std::vector<row> rows;
    for (const letter_case& lc : letter_cases) {
        std::vector<std::string> chosen;
        for (const char* prog : {"radixwide", "radixnarrow"})
            if (case_selected(std::string(prog) + "-" + lc.input.name, selectors))
                chosen.emplace_back(prog);
        if (!chosen.empty())
            for (row& r : letter_rows(lc, chosen, progs, dir, opt))
                rows.push_back(std::move(r));
    }
    if (case_selected("nibblepack", selectors))
        rows.push_back(nibblepack_row(progs, dir, opt));

    long map_peak_kib = -1;
    std::vector<std::string> map_selected;
    for (const auto& c : cases)
        if (c.first.rfind("map", 0) == 0 && case_selected(c.first, selectors))
            map_selected.push_back(c.first);
    const std::size_t before_map = rows.size();
    if (!map_selected.empty()) {
        if (progs.runnable("map_bench")) {
            std::fprintf(stderr, "map bench ...\n");
            std::vector<std::string> map_args = passed;
            if (!selectors.empty())
                map_args.insert(map_args.end(), map_selected.begin(), map_selected.end());
            for (row& m : map_rows(progs.path.at("map_bench"), dir, map_args, map_peak_kib))
                rows.push_back(std::move(m));
        } else {
            rows.push_back(status_row("map", "SKIP: map_bench not built (no roomgrid)"));
        }
    }

    std::vector<diagonal_point> points;
    for (std::size_t i = 0; i < diagonal_digits.size(); ++i)
        if (case_selected(diagonal_name(i), selectors))
            points.push_back(measure_diagonal(i, progs, dir, opt));

    std::printf("load average (1, 5, 15 min) before: %s, after: %s\n", load_before.c_str(),
                load_average().c_str());
    if (!rows.empty()) {
        print_table(rows);
        if (map_peak_kib >= 0 && rows.size() > before_map)
            std::printf("map_bench peak RSS %s MiB (a 16384x16384 map is 32 MiB)\n",
                        mib(map_peak_kib).c_str());
        std::printf(
            "/ref: median over the rounds of ours / ref.  ref: gmp_radix, static like the converters "
            "(radix*,\n"
            "startup_floor), tr '#.' '10' (nibblepack), memset of the covered bytes (set_region), one fwrite "
            "of\n"
            "the same bytes (print, save).  n/w: radixnarrow / radixwide.  /floor: against startup_floor, "
            "an\n"
            "empty static program.  limit MiB: the reference's peak RSS plus one byte per input digit.\n");
    }
    if (!points.empty())
        print_diagonal(points);

    bool bad = false;
    for (const row& r : rows)
        bad = bad || r.status == "MISMATCH" || r.status.rfind("FAILED", 0) == 0;
    for (const diagonal_point& p : points)
        bad = bad || p.status == "MISMATCH" || p.status.rfind("FAILED", 0) == 0;
    return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return run(argc, argv);
}
