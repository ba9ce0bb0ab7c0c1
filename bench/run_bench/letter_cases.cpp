#include "letter_cases.h"

#include "converter_run.h"

#include <array>
#include <cstdio>

namespace {

// "At the start-up floor": case f takes at most this many times the empty
// static program.  The empty program run against itself in its place (five
// runs of 21 rounds, load 7 to 8) gave median ratios from 0.96 to 1.02 here.
constexpr double floor_bound = 1.1;

// A lettered case: its input, what it measures and its bounds (0: none).
struct letter_case {
    converter_input input;
    const char* what = "";
    double wide_vs_ref = 0;
    double narrow_vs_ref = 0;
    double narrow_vs_wide = 0;
    bool at_floor = false;  // both programs against the empty static program
};

constexpr std::uint64_t seed_of(char letter)
{
    return 0x5eed0000u + static_cast<unsigned char>(letter);
}

const std::array<letter_case, 9> letter_cases{{
    {.input = {.name = "a", .nbits = 10000000, .ndigits = 1, .digit = '1'},
     .what = "N = 10^7, the one digit 1: every bit from a single digit",
     .wide_vs_ref = 0.5,
     .narrow_vs_ref = 0.5},
    {.input = {.name = "b", .nbits = 10000000, .ndigits = 21, .seed = seed_of('b')},
     .what = "N = 10^7, 21 random digits",
     .wide_vs_ref = 0.5,
     .narrow_vs_ref = 0.5},
    {.input = {.name = "c", .nbits = 1000000, .ndigits = 1001, .seed = seed_of('c')},
     .what = "N = 10^6, 1001 random digits",
     .wide_vs_ref = 1},
    {.input = {.name = "d", .nbits = 100000, .ndigits = 100001, .seed = seed_of('d')},
     .what = "N = 10^5, 100001 random digits",
     .wide_vs_ref = 1,
     .narrow_vs_wide = 4},
    {.input = {.name = "e", .nbits = 10000000, .ndigits = 10001, .seed = seed_of('e')},
     .what = "N = 10^7, 10001 random digits",
     .wide_vs_ref = 1.5,
     .narrow_vs_wide = 4},
    {.input = {.name = "f", .nbits = 64, .ndigits = 31, .seed = seed_of('f')},
     .what = "N = 64, 31 random digits: a typical small call, start-up",
     .at_floor = true},
    {.input = {.name = "g", .nbits = 10000000, .ndigits = 100000, .seed = seed_of('g')},
     .what = "N = 10^7, 10^5 random digits",
     .wide_vs_ref = 1.5,
     .narrow_vs_wide = 4},
    {.input = {.name = "h", .nbits = 1000000, .ndigits = 1000000, .seed = seed_of('h')},
     .what = "N = 10^6, 10^6 random digits",
     .wide_vs_ref = 1,
     .narrow_vs_wide = 4},
    {.input = {.name = "i", .nbits = 10000000, .ndigits = 20000000, .digit = '3'},
     .what = "N = 10^7, 2*10^7 digits 3",
     .wide_vs_ref = 1},
}};

const std::array<const char*, 2> converters{"radixwide", "radixnarrow"};

std::string case_name(const std::string& program, const letter_case& lc)
{
    return program + "-" + lc.input.name;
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
            rows.push_back(status_row(case_name(p, lc), p, "SKIP: " + progs.missing(p)));
    }
    if (present.empty())
        return rows;
    if (!progs.runnable("gmp_radix")) {
        for (const std::string& p : present)
            rows.push_back(status_row(case_name(p, lc), p, "SKIP: reference gmp_radix missing"));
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
    const auto measured = [&](const std::string& name, const std::string& program, const contender& ours) {
        row r;
        r.name = name;
        r.program = program;
        r.nbits = lc.input.nbits;
        r.ndigits = lc.input.ndigits;
        r.ours = times_of(ours.seconds);
        r.ref = times_of(ref.seconds);
        r.ours_kib = ours.peak_kib;
        r.ref_kib = ref.peak_kib;
        r.rounds = m.rounds;
        return r;
    };
    for (std::size_t i = 0; i < present.size(); ++i) {
        const contender& ours = cmds[1 + i];
        const bool narrow = present[i] == "radixnarrow";
        const std::string name = case_name(present[i], lc);
        if (!m.failure.empty() || m.rounds == 0) {
            rows.push_back(status_row(name, present[i], "FAILED: " + m.failure));
            continue;
        }
        row r = measured(name, present[i], ours);
        r.vs_ref = {median_ratio(ours.seconds, ref.seconds), narrow ? lc.narrow_vs_ref : lc.wide_vs_ref};
        if (narrow && wide != nullptr)
            r.vs_wide = {median_ratio(ours.seconds, wide->seconds), lc.narrow_vs_wide};
        if (floor != nullptr)
            r.vs_floor = {median_ratio(ours.seconds, floor->seconds), floor_bound};
        r.limit_kib = ref.peak_kib + static_cast<long>(lc.input.ndigits / 1024);
        if (!ours.mismatch.empty()) {
            std::fprintf(stderr, "\n*** MISMATCH in %s: %s ***\n\n", name.c_str(), ours.mismatch.c_str());
            r.status = "MISMATCH";
        }
        rows.push_back(r);
    }
    if (floor != nullptr && m.failure.empty() && m.rounds > 0) {
        row r = measured("startup_floor", "startup_floor", *floor);
        r.vs_ref = {median_ratio(floor->seconds, ref.seconds), 0};
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

void list_letter_cases(case_list& cases)
{
    for (const letter_case& lc : letter_cases)
        for (const std::string prog : converters) {
            std::string what = std::string(lc.what) + "; " + prog + " against gmp_radix";
            if (prog == "radixnarrow")
                what += " and radixwide";
            if (lc.at_floor)
                what += " and the empty static program";
            cases.emplace_back(case_name(prog, lc), what);
        }
}

std::vector<row> letter_case_rows(const std::vector<std::string>& selectors, const program_set& progs,
                                  const std::string& dir, const options& opt)
{
    std::vector<row> rows;
    for (const letter_case& lc : letter_cases) {
        std::vector<std::string> chosen;
        for (const char* prog : converters)
            if (case_selected(case_name(prog, lc), selectors))
                chosen.emplace_back(prog);
        if (!chosen.empty())
            for (row& r : letter_rows(lc, chosen, progs, dir, opt))
                rows.push_back(std::move(r));
    }
    return rows;
}
