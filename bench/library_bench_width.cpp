// library_bench_w64, library_bench_w32: the library's operations at one word
// width beside the host's 64-bit GMP on operands of the same bits: the
// header of library.csv (library_csv.h), then a row a line,
// operation,word_bits,words,ours_ms,gmp_ms,ratio,cpu (library_bench writes
// both widths' rows to library.csv). Sizes from 10 to 1.3 * 10^6 64-bit
// limbs' worth of bits in steps of 1.5; words counts the library's words of
// one operand, the divisor's for the divisions (div_balanced 2n by n words,
// div_10to1 10n by n). Each operation is timed with GMP's call beside it in
// one batch: medians of CPU time per call. With --scalar, the same rows
// with the vector routes forced off (detail::force_scalar), as on a
// processor without AVX2 and FMA; the word kernels are chosen as without
// it. With --no-ifma, the same rows with the IFMA base case forced off
// (detail::force_no_ifma), as on a processor without it. With --only OPS
// (names joined by commas) and --below LIMBS, the rows of those operations
// below that many limbs alone, on the operands the whole run gives them,
// under the same header. With --pieces, the pieces
// of the converters' binary route instead (route_pieces.h). --help prints
// these options, then Google Benchmark's.
#include "bignum/detail/cpu.h"
#include "bignum/detail/dispatch.h"
#include "bignum/detail/ntt.h"
#include "bignum/div.h"
#include "bignum/mul.h"
#include "bignum/word.h"
#include "library_csv.h"
#include "route_pieces.h"
#include "timing.h"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bignum::word_t;

// Random operands a of times * n words and b of n words, b's top bit set,
// the same bits as limbs of GMP's; r holds a product or a quotient and its
// remainder.
struct operands {
    std::size_t n;
    std::vector<word_t> a, b, r;
    std::vector<mp_limb_t> ga, gb, gr;
};

std::shared_ptr<operands> make_operands(std::size_t limbs, std::size_t times, std::mt19937_64& rng)
{
    auto o = std::make_shared<operands>();
    o->n = limbs * 64 / bignum::word_bits;
    o->ga.resize(times * limbs);
    o->gb.resize(limbs);
    o->gr.resize((times + 1) * limbs + 1);
    for (mp_limb_t& x : o->ga)
        x = static_cast<mp_limb_t>(rng());
    for (mp_limb_t& x : o->gb)
        x = static_cast<mp_limb_t>(rng());
    o->gb.back() |= mp_limb_t{1} << 63;
    o->a.resize(times * o->n);
    o->b.resize(o->n);
    o->r.resize((times + 1) * o->n + 1);
    std::memcpy(o->a.data(), o->ga.data(), o->ga.size() * sizeof(mp_limb_t));
    std::memcpy(o->b.data(), o->gb.data(), limbs * sizeof(mp_limb_t));
    return o;
}

using call_maker = std::function<std::function<void()>(const std::shared_ptr<operands>&)>;

std::function<void()> gmp_mul(const std::shared_ptr<operands>& o)
{
    return [o] {
        const auto n = static_cast<mp_size_t>(o->gb.size());
        mpn_mul(o->gr.data(), o->ga.data(), n, o->gb.data(), n);
    };
}

std::function<void()> gmp_sqr(const std::shared_ptr<operands>& o)
{
    return [o] { mpn_sqr(o->gr.data(), o->ga.data(), static_cast<mp_size_t>(o->ga.size())); };
}

// a divided by b, the quotient in r and the remainder after it.
std::function<void()> ours_div(const std::shared_ptr<operands>& o)
{
    return [o] {
        const std::size_t na = o->a.size();
        bignum::div_big(o->r.data(), o->r.data() + na - o->n + 1, o->a.data(), na, o->b.data(), o->n);
    };
}

std::function<void()> gmp_div(const std::shared_ptr<operands>& o)
{
    return [o] {
        const auto na = static_cast<mp_size_t>(o->ga.size());
        const auto n = static_cast<mp_size_t>(o->gb.size());
        mpn_tdiv_qr(o->gr.data(), o->gr.data() + na - n + 1, 0, o->ga.data(), na, o->gb.data(), n);
    };
}

// The transform of b made once, freed with the last call that holds it.
struct fixed_operand {
    std::vector<word_t> data;
    bignum::detail::ntt_fixed f;
    std::vector<word_t> r;
    fixed_operand(const fixed_operand&) = delete;
    fixed_operand& operator=(const fixed_operand&) = delete;
    fixed_operand(const word_t* b, std::size_t n, std::size_t len)
        : data(bignum::detail::ntt_fixed_words(len)), f{}, r(len)
    {
        bignum::detail::ntt_fixed_init(&f, data.data(), b, n, len);
    }
};

// a times b by b's transform made once, at the least length that holds
// the product exactly; none beyond the transform's reach.
std::function<void()> fixed_product(const std::shared_ptr<operands>& o)
{
    const std::size_t len = std::bit_ceil(2 * o->n);
    if (len > bignum::detail::ntt_max_length)
        return {};
    auto f = std::make_shared<fixed_operand>(o->b.data(), o->n, len);
    return [o, f] { bignum::detail::ntt_mul_fixed(f->r.data(), o->a.data(), o->n, &f->f); };
}

// An operation: its name in the rows, a's length in b's, its call, and
// GMP's call beside it.
struct operation {
    const char* name;
    std::size_t times;
    call_maker ours;
    call_maker gmp;
};

const operation operations[] = {
    {"mul", 1,
     [](const auto& o) {
         return [o] { bignum::mul_big(o->r.data(), o->a.data(), o->n, o->b.data(), o->n); };
     },
     gmp_mul},
    {"sqr", 1, [](const auto& o) { return [o] { bignum::sqr_big(o->r.data(), o->a.data(), o->n); }; },
     gmp_sqr},
    {"wrap", 1,
     [](const auto& o) {
         return [o] { bignum::mul_big_wrap(o->r.data(), o->a.data(), o->n, o->b.data(), o->n, o->n); };
     },
     gmp_mul},
    {"fixed", 1, fixed_product, gmp_mul},
    {"div_balanced", 2, ours_div, gmp_div},
    {"div_10to1", 10, ours_div, gmp_div},
};

// 10 * 1.5^k limbs up to 1.3 * 10^6, each even (the wrap-around product
// takes an even length).
std::vector<std::size_t> limb_counts()
{
    std::vector<std::size_t> counts;
    for (int k = 0; k < 30; ++k)
        counts.push_back(2 * static_cast<std::size_t>(std::lround(5 * std::pow(1.5, k))));
    return counts;
}

// The rows to time: operations by name (all when empty), below limbs_below,
// on the scalar routes or not.
struct row_choice {
    std::vector<std::string> only;
    std::size_t limbs_below = SIZE_MAX;
    bool scalar = false;
    bool no_ifma = false;
};

bool chosen(const row_choice& c, const char* name, std::size_t limbs)
{
    if (limbs >= c.limbs_below)
        return false;
    return c.only.empty() || std::find(c.only.begin(), c.only.end(), name) != c.only.end();
}

// Reads --scalar, --no-ifma, --only and --below from argv[1, argc); false
// on anything else.
bool read_choice(int argc, char** argv, row_choice* c)
{
    int i = 1;
    if (i < argc && std::string(argv[i]) == "--scalar") {
        c->scalar = true;
        ++i;
    }
    if (i < argc && std::string(argv[i]) == "--no-ifma") {
        c->no_ifma = true;
        ++i;
    }
    for (; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--only") {
            std::istringstream in(value);
            for (std::string name; std::getline(in, name, ',');)
                c->only.push_back(name);
        } else if (flag == "--below") {
            c->limbs_below = std::stoul(value);
        } else {
            return false;
        }
    }
    return i == argc;
}

// The program's own options, on out.
void print_usage(std::FILE* out, const char* program)
{
    std::fprintf(out,
                 "usage: %s [--pieces | [--scalar] [--no-ifma] [--only OP[,OP...]] [--below LIMBS]]\n"
                 "         [BENCHMARK-FLAG ...]\n"
                 "  (none)         every operation at every size, as CSV under its header: what library.csv\n"
                 "                 holds of this word width\n"
                 "  --scalar       the same with the vector routes forced off, as without AVX2 and FMA\n"
                 "  --no-ifma      the same with the IFMA base case forced off, as without AVX-512 IFMA\n"
                 "  --only OPS     those operations alone, of",
                 program);
    for (const operation& op : operations)
        std::fprintf(out, "%s %s", &op == operations ? "" : ",", op.name);
    std::fprintf(out,
                 "\n"
                 "  --below LIMBS  the sizes below LIMBS 64-bit limbs alone\n"
                 "  --pieces       the pieces of the converters' binary route beside GMP, a table\n"
                 "  --help         this, then the flags of Google Benchmark, which times the calls\n");
}

std::string processor()
{
    char label[128];
    bignum::detail::cpu_label(bignum::detail::cpu_this(), label, sizeof label);
    return label;
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--help") == 0; })) {
        print_usage(stdout, argv[0]);
        std::printf("\n");
        std::fflush(stdout);
    }
    init_timing(&argc, argv);
    const std::string cpu = processor();
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode == "--pieces")
        return print_route_pieces(cpu.c_str()) ? 0 : 1;
    row_choice choice;
    if (!read_choice(argc, argv, &choice)) {
        print_usage(stderr, argv[0]);
        return 2;
    }
    bignum::detail::force_scalar(choice.scalar);
    bignum::detail::force_no_ifma(choice.no_ifma);
    std::printf("%s\n", library_csv_header);
    std::mt19937_64 rng(1);
    for (const operation& op : operations)
        for (std::size_t limbs : limb_counts()) {
            if (!chosen(choice, op.name, limbs)) {
                // the draws make_operands would take, so that the rows timed get the whole run's operands
                rng.discard((op.times + 1) * limbs);
                continue;
            }
            const auto o = make_operands(limbs, op.times, rng);
            std::function<void()> ours = op.ours(o);
            if (!ours)
                continue;
            const std::string size = std::to_string(o->n);
            const std::vector<double> t =
                median_seconds({{std::string(op.name) + "/ours/" + size, std::move(ours)},
                                {std::string(op.name) + "/gmp/" + size, op.gmp(o)}});
            std::printf("%s,%d,%zu,%#.4g,%#.4g,%#.4g,%s\n", op.name, bignum::word_bits, o->n, t[0] * 1e3,
                        t[1] * 1e3, t[0] / t[1], cpu.c_str());
            std::fflush(stdout);
        }
    return 0;
}
