/*
 * Plans, runs and lists the benchmark cases that time two converter programs on generated digit
 * strings. Planning turns each case with a chosen program into one unit, whose closure later
 * builds the case's rows. That closure has the input written in a forked child, measures all
 * commands together, then reads the results back by their position in the returned vector. The
 * command order is therefore shared knowledge between the function that builds the vector and the
 * one that makes rows from it.
 */
#include "converter_run.h"

#include "case_files.h"

#include <gmpxx.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <utility>

namespace {

// "At the start-up floor": case f takes at most this many times the empty
// static program.  The bound clears the spread of the empty program's
// ratio to itself, run in its place.
constexpr double floor_bound = 1.1;

// The first m <= N + 1 digits of the point (2k + 1) / 2^(N+1), k random:
// floor((2k + 1) * 10^m / 2^(N+1)) = floor((2k + 1) * 5^m / 2^(N+1-m)),
// written with m places.
std::string point_digits(std::int32_t nbits, std::int64_t m, std::mt19937_64& rng)
{
    // One word more than nbits / 64, so there are enough random bits for any nbits; the surplus is
    // cut off below.
    std::vector<std::uint64_t> words(static_cast<std::size_t>(nbits) / 64 + 1);
    for (std::uint64_t& w : words)
        w = rng();
    mpz_class k;
    mpz_import(k.get_mpz_t(), words.size(), -1, sizeof(std::uint64_t), 0, 0, words.data());
    mpz_fdiv_r_2exp(k.get_mpz_t(), k.get_mpz_t(), static_cast<mp_bitcnt_t>(nbits));
    mpz_class v;
    // Multiplying by 5^m and shifting by m fewer bits gives the same floor as 10^m with smaller
    // numbers. The shift count nbits + 1 - m must not be negative, hence m <= N + 1.
    mpz_ui_pow_ui(v.get_mpz_t(), 5, static_cast<unsigned long>(m));
    v *= 2 * k + 1;
    mpz_fdiv_q_2exp(v.get_mpz_t(), v.get_mpz_t(), static_cast<mp_bitcnt_t>(nbits + 1 - m));
    const std::string s = v.get_str(10);
    // Leading zeros are lost in the integer and put back here. With N = 3, k = 0, m = 4 the point
    // is 1/16: 625 shifted by 0 gives "625", returned as "0625".
    return std::string(static_cast<std::size_t>(m) - s.size(), '0') + s;
}

// The order matters: case_rows looks for radixwide only in the first place of the programs it
// runs.
const std::array<const char*, 2> converters{"radixwide", "radixnarrow"};

std::string case_name(const std::string& program, const converter_case& cc)
{
    return program + "-" + cc.input.name;
}

// The rows of one case: one per chosen program, then the floor's.
std::vector<row> case_rows(const converter_case& cc, const std::vector<std::string>& chosen,
                           const program_set& progs, const std::string& dir, const options& opt)
{
    std::vector<row> rows;
    std::vector<std::string> present;
    for (const std::string& p : chosen) {
        if (progs.runnable(p))
            present.push_back(p);
        else
            rows.push_back(status_row(case_name(p, cc), p, "SKIP: " + progs.missing(p)));
    }
    if (present.empty())
        return rows;
    // Even a case measured against its twin needs gmp_radix, since converters_on puts it first in
    // every command list.
    if (!progs.runnable("gmp_radix")) {
        for (const std::string& p : present)
            rows.push_back(status_row(case_name(p, cc), p, "SKIP: reference gmp_radix missing"));
        return rows;
    }
    const bool with_floor = cc.at_floor && progs.runnable("startup_floor");
    // Same N and L with the next seed, so the twin differs in its digits but not in its size.
    const converter_input twin{.name = cc.input.name + "-twin",
                               .nbits = cc.input.nbits,
                               .ndigits = cc.input.ndigits,
                               .seed = cc.input.seed + 1};
    measurement m;
    // The order is gmp_radix, the present converters, the floor if any, then the twins. With two
    // converters, a floor and a twin: 0, 1-2, 3, 4-5.
    const std::vector<contender> cmds =
        converters_on(cc.input, present, with_floor, cc.against_twin ? &twin : nullptr, progs, dir, opt, m);
    // Null when radixwide was not chosen or cannot run; radixnarrow then gets no ratio to it.
    const contender* wide = present[0] == "radixwide" ? &cmds[1] : nullptr;
    const contender* floor = with_floor ? &cmds[1 + present.size()] : nullptr;
    const auto measured = [&](const std::string& name, const std::string& program, const contender& ours,
                              const contender& ref) {
        row r;
        r.name = name;
        r.program = program;
        r.nbits = cc.input.nbits;
        r.ndigits = cc.input.ndigits;
        r.ours = times_of(ours.seconds);
        r.ref = times_of(ref.seconds);
        r.ours_kib = ours.peak_kib;
        r.ref_kib = ref.peak_kib;
        r.rounds = m.rounds;
        return r;
    };
    for (std::size_t i = 0; i < present.size(); ++i) {
        const contender& ours = cmds[1 + i];
        // Converter i is paired with its own run on the twin, past the floor's slot if there is
        // one, or else with gmp_radix.
        const contender& ref =
            cc.against_twin ? cmds[1 + present.size() + (with_floor ? 1 : 0) + i] : cmds[0];
        const bool narrow = present[i] == "radixnarrow";
        const std::string name = case_name(present[i], cc);
        // All commands share one measurement, so a failure in any of them fails every converter
        // row of the case.
        if (!m.failure.empty() || m.rounds == 0) {
            rows.push_back(status_row(name, present[i], "FAILED: " + m.failure));
            continue;
        }
        row r = measured(name, present[i], ours, ref);
        r.vs_ref = {median_ratio(ours.seconds, ref.seconds), narrow ? cc.narrow_vs_ref : cc.wide_vs_ref};
        if (narrow && wide != nullptr)
            r.vs_wide = {median_ratio(ours.seconds, wide->seconds), cc.narrow_vs_wide};
        if (floor != nullptr)
            r.vs_floor = {median_ratio(ours.seconds, floor->seconds), floor_bound};
        // Allows one byte per input digit above the reference's peak: 10,000,000 digits add 9765
        // KiB.
        if (!cc.against_twin)
            r.limit_kib = ref.peak_kib + static_cast<long>(cc.input.ndigits / 1024);
        // A mismatch keeps its times and ratios in the row; only the status changes.
        if (!ours.mismatch.empty()) {
            std::fprintf(stderr, "\n*** MISMATCH in %s: %s ***\n\n", name.c_str(), ours.mismatch.c_str());
            r.status = "MISMATCH";
        }
        rows.push_back(r);
    }
    if (floor != nullptr && m.failure.empty() && m.rounds > 0) {
        row r = measured("startup_floor", "startup_floor", *floor, cmds[0]);
        r.vs_ref = {median_ratio(floor->seconds, cmds[0].seconds), 0};
        rows.push_back(r);
    }
    return rows;
}

// The input's text, a chunk at a time.
void write_converter_text(const std::string& path, const converter_input& in)
{
    std::mt19937_64 rng(in.seed);
    const std::string point = in.point_digits > 0 ? point_digits(in.nbits, in.point_digits, rng) : "";
    // Must be called once per index in rising order, as random digits come straight from the
    // generator. After a point come zeros and then in.digit in the last place: point "375", six
    // digits and digit '1' give "375001".
    const auto digit_at = [&](std::int64_t i) {
        if (i < static_cast<std::int64_t>(point.size()))
            return point[static_cast<std::size_t>(i)];
        if (in.point_digits > 0)
            return i + 1 == in.ndigits ? in.digit : '0';
        return in.digit != 0 ? in.digit : static_cast<char>('0' + rng() % 10);
    };
    std::int64_t written = -1;  // -1: the count is still to be written
    write_file(path, [&](std::string& text) {
        if (written < 0) {
            text = std::to_string(in.nbits) + " ";
            written = 0;
            return true;
        }
        constexpr std::int64_t chunk = 1 << 16;
        // For 100,000 digits the first pass appends 65,536 and the second 34,464.
        for (const std::int64_t end = std::min(in.ndigits, written + chunk); written < end; ++written)
            text.push_back(digit_at(written));
        if (written < in.ndigits)
            return true;
        // The last digit is still in text, because with ndigits above 0 this call has appended at
        // least one. A final zero would add nothing to the value, so "120" becomes "127".
        if (text.back() == '0')
            text.back() = '7';
        // The call that returns false also carries the last digits, so write_file has to write
        // what it appended.
        text.push_back('\n');
        return false;
    });
}

}  // namespace

// Writes the file in a forked child: a timed child's peak RSS starts at the
// runner's resident size at its fork, and the heap that GMP grows for a
// rounding point at N = 10^7 stays resident after it is freed.
void write_converter_input(const std::string& path, const converter_input& in)
{
    std::fflush(nullptr);  // the child's exit must not write the runner's buffers again
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("run_bench: fork");
        std::exit(2);
    }
    if (pid == 0) {
        write_converter_text(path, in);
        // Leaves without running the exit handlers inherited from the runner.
        _exit(0);
    }
    int status = 0;
    // A signal can interrupt the wait; giving up then would start timing before the file is
    // complete.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            std::perror("run_bench: waitpid");
            std::exit(2);
        }
    // Also catches a child killed by a signal, which has no exit status to read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "run_bench: cannot write %s\n", path.c_str());
        std::exit(2);
    }
}

// Returns the contenders in the order case_rows indexes, and the shared result through m. The
// programs named must be present in progs.path.
std::vector<contender> converters_on(const converter_input& in, const std::vector<std::string>& chosen,
                                     bool with_floor, const converter_input* twin, const program_set& progs,
                                     const std::string& dir, const options& opt, measurement& m)
{
    std::vector<contender> cmds;
    cmds.push_back(command({progs.path.at("gmp_radix")}));
    for (const std::string& p : chosen)
        cmds.push_back(command({progs.path.at(p)}));
    if (with_floor)
        cmds.push_back(command({progs.path.at("startup_floor")}, false));
    const std::string input = dir + "/conv-" + in.name + ".in";
    write_converter_input(input, in);
    const std::string twin_input = twin != nullptr ? dir + "/conv-" + twin->name + ".in" : "";
    // Twins carry their own input path; the other commands get the one passed to measure.
    if (twin != nullptr) {
        write_converter_input(twin_input, *twin);
        for (const std::string& p : chosen) {
            cmds.push_back(command({progs.path.at(p)}, false));
            cmds.back().input = twin_input;
        }
    }
    m = measure(cmds, input, "", dir, opt);
    // Inputs go as soon as they are measured, so large files of successive cases don't pile up in
    // dir.
    std::filesystem::remove(input);
    if (twin != nullptr)
        std::filesystem::remove(twin_input);
    return cmds;
}

// Digits plus 64-bit words of N: 1000 digits at N = 6400 give 1100.
double converter_size(const converter_input& in)
{
    return static_cast<double>(in.ndigits) + static_cast<double>(in.nbits) / 64;
}

void list_converter_cases(case_list& cases, std::span<const converter_case> list)
{
    for (const converter_case& cc : list)
        for (const std::string prog : converters) {
            // Follows the comparisons in case_rows, so a change of reference there needs a change
            // of wording here.
            std::string what = std::string(cc.what) + "; " + prog +
                               (cc.against_twin ? " against itself on random digits of the same N and L"
                                                : " against gmp_radix");
            if (prog == "radixnarrow")
                what += " and radixwide";
            if (cc.at_floor)
                what += " and the empty static program";
            cases.emplace_back(case_name(prog, cc), what);
        }
}

void plan_converter_cases(std::vector<unit>& units, std::span<const converter_case> list,
                          const selection& chosen, const program_set& progs, const std::string& dir,
                          const options& opt)
{
    for (const converter_case& cc : list) {
        unit u;
        std::vector<std::string> programs;
        for (const char* prog : converters)
            if (chosen.has(case_name(prog, cc))) {
                u.cases.push_back(case_name(prog, cc));
                programs.emplace_back(prog);
            }
        if (programs.empty())
            continue;
        // cc and progs are held by reference, so the array behind list and the program set must
        // outlive the units; programs, dir and opt are copied.
        u.run = [&cc, programs, &progs, dir, opt] { return case_rows(cc, programs, progs, dir, opt); };
        u.kind = "converter";
        u.size = converter_size(cc.input);
        units.push_back(std::move(u));
    }
}
