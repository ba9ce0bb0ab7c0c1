// Side-by-side benchmark: runs each deliverable and the tool a user would pick
// instead on the same generated input, alternating the two, and prints one
// table of medians and of the median per-pair ratio (ours / reference).  A
// ratio measured in one run holds on a shared machine; an absolute time does
// not.
//
//   run_bench [--list] [--pairs=N] [--budget=SECONDS] [NAME=PATH ...] [FILTER ...]
//
// FILTER picks the cases whose name contains it; NAME=PATH replaces one of the
// programs (radixwide, radixnarrow, nibblepack, gmp_radix, map_bench).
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
#include <vector>

namespace {

// A run that has used this much CPU is hung, not slow: SIGXCPU ends it.
constexpr rlim_t cpu_limit_seconds = 600;

struct run_result {
    double seconds = 0;
    long maxrss_kib = 0;
    std::string failure;  // empty when the command exited with status 0
};

// Runs argv with standard input from in_path and standard output to out_path
// (kept when out_path is empty), timing fork to reaped child.  The peak RSS is
// the child's own, which starts at the runner's resident size at the fork.
run_result run_once(const std::vector<std::string>& argv, const std::string& in_path,
                    const std::string& out_path)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    run_result r;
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

struct row {
    std::string name;
    std::string target;  // "" when the issue sets none
    double ours_s = 0;
    double ref_s = 0;
    double ratio = 0;
    long ours_rss_kib = -1;  // -1: not measured (in-process cases)
    long ref_rss_kib = -1;
    int pairs = 0;
    std::string status;
};

std::string status_for(double ratio, const std::string& target)
{
    if (target.empty())
        return "";
    return ratio <= std::stod(target) ? "ok" : "over";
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
            return "our output differs from byte " + std::to_string(offset + i);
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

struct side_by_side {
    char input_label;  // converter input a..f, or 0 for the picture
    std::string name;
    std::string target;
    std::vector<std::string> ours;
    std::vector<std::string> ref;
    std::string input;
    std::string expected;  // file our output must equal; "" means the reference's output
};

// One warm-up pair that also checks the output, then alternating pairs.
row measure(const side_by_side& c, const std::string& dir, const options& opt)
{
    row out;
    out.name = c.name;
    out.target = c.target;
    const std::string ours_out = dir + "/ours.out";
    const std::string ref_out = c.expected.empty() ? dir + "/ref.out" : "/dev/null";
    const run_result ours0 = run_once(c.ours, c.input, ours_out);
    const run_result ref0 = run_once(c.ref, c.input, ref_out);
    if (!ours0.failure.empty() || !ref0.failure.empty()) {
        out.status = "FAILED: " + (ours0.failure.empty() ? c.ref[0] + " " + ref0.failure
                                                         : c.ours[0] + " " + ours0.failure);
        return out;
    }
    const std::string diff = compare_files(ours_out, c.expected.empty() ? ref_out : c.expected);
    std::filesystem::remove(ours_out);
    if (c.expected.empty())
        std::filesystem::remove(ref_out);
    if (!diff.empty()) {
        std::fprintf(stderr, "\n*** MISMATCH in %s: %s ***\n\n", c.name.c_str(), diff.c_str());
        out.status = "MISMATCH";
    }

    out.pairs = pair_count(ours0.seconds + ref0.seconds, opt.budget_seconds, opt.forced_pairs);
    out.ours_rss_kib = ours0.maxrss_kib;
    out.ref_rss_kib = ref0.maxrss_kib;
    std::string failure;
    // One timed run to /dev/null, keeping the largest peak RSS seen.
    const auto timed = [&](const std::vector<std::string>& argv, long& rss) {
        const run_result r = run_once(argv, c.input, "/dev/null");
        if (!r.failure.empty()) {
            failure = argv[0] + " " + r.failure;
            return -1.0;
        }
        rss = std::max(rss, r.maxrss_kib);
        return r.seconds;
    };
    const auto m = alternate(
        out.pairs, [&] { return timed(c.ours, out.ours_rss_kib); },
        [&] { return timed(c.ref, out.ref_rss_kib); });
    if (!m) {
        out.status = "FAILED: " + failure;
        out.pairs = 0;
        return out;
    }
    out.ours_s = m->ours;
    out.ref_s = m->ref;
    out.ratio = m->ratio;
    if (out.status.empty())
        out.status = status_for(out.ratio, out.target);
    return out;
}

// Converter inputs: N, then L random digits whose last is nonzero, so that
// trimming trailing zeros leaves exactly L.
struct converter_input {
    char label;
    int nbits;
    int ndigits;
};

constexpr std::array<converter_input, 6> converter_inputs{{
    {'a', 10000000, 1},  // the digit 1 itself: one digit, every sweep
    {'b', 10000000, 21},
    {'c', 1000000, 1001},
    {'d', 100000, 100001},
    {'e', 10000000, 10001},
    {'f', 64, 31},  // a typical small call, dominated by start-up
}};

std::string converter_text(const converter_input& in)
{
    std::string digits = "1";
    if (in.label != 'a') {
        std::mt19937_64 rng(0x5eed0000u + static_cast<unsigned>(in.label));
        digits.clear();
        for (int i = 0; i < in.ndigits; ++i)
            digits.push_back(static_cast<char>('0' + rng() % 10));
        if (digits.back() == '0')
            digits.back() = '7';
    }
    return std::to_string(in.nbits) + " " + digits + "\n";
}

// Upper bounds on ours / reference; "" where the limb width alone bounds it.
std::string converter_target(bool narrow, char label)
{
    switch (label) {
    case 'c':
        return narrow ? "" : "1";
    case 'd':
    case 'e':
        return narrow ? "" : "4";
    default:
        return "0.5";
    }
}

// The filter's input: rows of "@ " and 4096 random cells; the expected output
// is each row's cells as hex, which for 64 cells drawn from one 64-bit word
// (first cell in the top bit) is that word in hex.
constexpr int picture_rows = 16384;  // 16384 * 4096 cells = 64 Mi cells
constexpr int words_per_row = 4096 / 64;

void write_picture(const std::string& picture_path, const std::string& hex_path)
{
    std::mt19937_64 rng(0x5eed1000u);
    int row = 0;
    write_file(picture_path, [&](std::string& picture) {
        picture += "@ ";
        for (int w = 0; w < words_per_row; ++w) {
            const std::uint64_t bits = rng();
            for (int b = 63; b >= 0; --b)
                picture.push_back((bits >> b) & 1 ? '#' : '.');
        }
        picture += '\n';
        return ++row < picture_rows;
    });
    // The same generator again gives the same words.
    rng.seed(0x5eed1000u);
    row = 0;
    write_file(hex_path, [&](std::string& hex_row) {
        for (int w = 0; w < words_per_row; ++w) {
            char word[17];
            std::snprintf(word, sizeof word, "%016" PRIx64, rng());
            hex_row += word;
        }
        hex_row += '\n';
        return ++row < picture_rows;
    });
}

bool runnable(const std::string& path)
{
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

// A row that was not measured, only its status given.
row status_row(const std::string& name, const std::string& status)
{
    row r;
    r.name = name;
    r.status = status;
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
    const run_result r = run_once(argv, "/dev/null", tsv);
    peak_kib = r.maxrss_kib;
    std::vector<row> rows;
    std::ifstream lines(tsv);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        row m;
        std::string ours, ref, ratio, pairs;
        std::getline(fields, m.name, '\t');
        std::getline(fields, m.target, '\t');
        std::getline(fields, ours, '\t');
        std::getline(fields, ref, '\t');
        std::getline(fields, ratio, '\t');
        std::getline(fields, pairs, '\t');
        std::getline(fields, m.status);
        if (m.status == "MISMATCH")
            std::fprintf(stderr, "\n*** MISMATCH in %s ***\n\n", m.name.c_str());
        m.ours_s = std::stod(ours);
        m.ref_s = std::stod(ref);
        m.ratio = std::stod(ratio);
        m.pairs = std::stoi(pairs);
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

void print_table(const std::vector<row>& rows)
{
    const auto bound = [](const row& r) { return r.target.empty() ? std::string("-") : "<=" + r.target; };
    std::printf("%-20s %12s %12s %8s %7s %9s %9s %5s  %s\n", "case", "ours ms", "ref ms", "ratio", "target",
                "ours MiB", "ref MiB", "pairs", "status");
    for (const row& r : rows) {
        if (r.pairs == 0) {
            std::printf("%-20s %12s %12s %8s %7s %9s %9s %5s  %s\n", r.name.c_str(), "-", "-", "-",
                        bound(r).c_str(), "-", "-", "-", r.status.c_str());
            continue;
        }
        std::printf("%-20s %12.3f %12.3f %8.3f %7s %9s %9s %5d  %s\n", r.name.c_str(), r.ours_s * 1e3,
                    r.ref_s * 1e3, r.ratio, bound(r).c_str(), mib(r.ours_rss_kib).c_str(),
                    mib(r.ref_rss_kib).c_str(), r.pairs, r.status.c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> progs{
        {"radixwide", BENCH_RADIXWIDE}, {"radixnarrow", BENCH_RADIXNARROW}, {"nibblepack", BENCH_NIBBLEPACK},
        {"gmp_radix", BENCH_GMP_RADIX}, {"map_bench", BENCH_MAP_BENCH},
    };
    options opt;
    bool list = false;
    std::vector<std::string> filters;
    std::vector<std::string> passed;  // handed on to map_bench
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::size_t eq = a.find('=');
        if (a == "--list") {
            list = true;
            passed.push_back(a);
        } else if (parse_option(a, opt)) {
            passed.push_back(a);
        } else if (eq != std::string::npos && progs.count(a.substr(0, eq)) != 0) {
            progs[a.substr(0, eq)] = a.substr(eq + 1);
        } else {
            filters.push_back(a);
            passed.push_back(a);
        }
    }

    std::vector<side_by_side> cases;
    for (const bool narrow : {false, true})
        for (const converter_input& in : converter_inputs) {
            const std::string prog = narrow ? "radixnarrow" : "radixwide";
            cases.push_back({in.label,
                             prog + "-" + in.label,
                             converter_target(narrow, in.label),
                             {progs[prog]},
                             {progs["gmp_radix"]},
                             std::string("conv-") + in.label + ".in",
                             ""});
        }
    cases.push_back(
        {0, "nibblepack", "0.7", {progs["nibblepack"]}, {"tr", "#.", "10"}, "picture.in", "picture.hex"});

    if (list) {
        for (const side_by_side& c : cases)
            std::printf("%s\n", c.name.c_str());
        std::fflush(stdout);
        if (runnable(progs["map_bench"])) {
            const run_result r = run_once({progs["map_bench"], "/tmp", "--list"}, "/dev/null", "");
            return r.failure.empty() ? 0 : 1;
        }
        return 0;
    }

    std::string dir_template = std::filesystem::temp_directory_path() / "bitexact-bench.XXXXXX";
    if (mkdtemp(dir_template.data()) == nullptr) {
        std::perror("run_bench: mkdtemp");
        return 2;
    }
    const std::string dir = dir_template;

    std::vector<row> rows;
    for (side_by_side& c : cases) {
        if (!case_selected(c.name, filters))
            continue;
        if (!runnable(c.ours[0])) {
            rows.push_back(
                status_row(c.name, "SKIP: " + (c.ours[0].empty() ? "not built" : c.ours[0] + " missing")));
            continue;
        }
        if (c.ref[0] != "tr" && !runnable(c.ref[0])) {
            rows.push_back(status_row(c.name, "SKIP: reference " + c.ref[0] + " missing"));
            continue;
        }
        c.input = dir + "/" + c.input;
        if (!c.expected.empty())
            c.expected = dir + "/" + c.expected;
        if (!std::filesystem::exists(c.input)) {
            if (c.input_label != 0)
                write_file(c.input, [&](std::string& text) {
                    text = converter_text(converter_inputs[static_cast<std::size_t>(c.input_label - 'a')]);
                    return false;
                });
            else
                write_picture(c.input, c.expected);
        }
        std::fprintf(stderr, "%s ...", c.name.c_str());
        rows.push_back(measure(c, dir, opt));
        std::fprintf(stderr, " %d pairs, ratio %.3f %s\n", rows.back().pairs, rows.back().ratio,
                     rows.back().status.c_str());
    }

    long map_peak_kib = -1;
    const std::size_t before_map = rows.size();
    if (runnable(progs["map_bench"])) {
        std::fprintf(stderr, "map bench ...\n");
        for (const row& m : map_rows(progs["map_bench"], dir, passed, map_peak_kib))
            rows.push_back(m);
    } else if (case_selected("map", filters)) {
        rows.push_back(status_row("map", "SKIP: map_bench not built (no roomgrid)"));
    }

    std::filesystem::remove_all(dir);
    print_table(rows);
    if (map_peak_kib >= 0 && rows.size() > before_map)
        std::printf("map_bench peak RSS %s MiB (a 16384x16384 map is 32 MiB)\n", mib(map_peak_kib).c_str());
    std::printf("ratio: median over the pairs of ours / ref.  ref: gmp_radix (radix*), tr '#.' '10' "
                "(nibblepack),\nmemset of the covered bytes (set_region), one fwrite of the same bytes "
                "(print, save).\n");
    bool bad = false;
    for (const row& r : rows)
        bad = bad || r.status == "MISMATCH" || r.status.rfind("FAILED", 0) == 0;
    return bad ? 1 : 0;
}
