/*
 * Times big-number division, powers of five and digit parsing against the matching GMP calls and
 * checks that both give the same numbers. Each piece prepares its operands before timing, then
 * hands two timed closures and one comparison to piece, which prints a line. The comparison reads
 * what the timed runs left behind, so it has to come after them. One generator feeds the divisions
 * and then the digits, so their inputs depend on the order of the calls.
 */
#include "route_pieces.h"

#include "bignum/div.h"
#include "bignum/radix.h"
#include "timing.h"

#include <gmp.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using bignum::word_t;
using words = std::vector<word_t>;

// An mpz_t that frees itself.
struct mpz {
    mpz_t z;
    mpz() { mpz_init(z); }
    // A copy would share the limb pointer, and both destructors would then clear it.
    mpz(const mpz&) = delete;
    mpz& operator=(const mpz&) = delete;
    ~mpz() { mpz_clear(z); }
};

// z = a[0, n).
void set_words(mpz_t z, const word_t* a, std::size_t n)
{
    // Order -1 puts the least significant word first. High zero words are harmless, as GMP drops
    // them.
    mpz_import(z, n, -1, sizeof(word_t), 0, 0, a);
}

// Times ours and GMP's, prints the line, and returns whether same() holds
// after both ran.
bool piece(const std::string& name, std::function<void()> ours, std::function<void()> gmp,
           const std::function<bool()>& same)
{
    // The list order fixes the indices: t[0] is ours and t[1] GMP's, so a ratio below 1 means ours
    // is faster.
    const std::vector<double> t =
        median_seconds({{name + "/ours", std::move(ours)}, {name + "/gmp", std::move(gmp)}});
    const bool ok = same();
    std::printf("%-36s %12.4f %12.4f %8.3f %s\n", name.c_str(), t[0] * 1e3, t[1] * 1e3, t[0] / t[1],
                ok ? "same" : "DIFFERENT");
    std::fflush(stdout);
    return ok;
}

struct division {
    words x, m, q, r;
    mpz zx, zm, zq, zr, oq, orr;
};

// x of xbits random bits by 5^e.
bool division_piece(std::size_t xbits, std::uint64_t e, std::mt19937_64& rng)
{
    // Shared because std::function needs copyable closures and mpz can't be copied.
    auto d = std::make_shared<division>();
    // Rounds up to whole words: 1700000 bits in 64-bit words take 26563.
    d->x.resize((xbits + bignum::word_bits - 1) / bignum::word_bits);
    for (word_t& w : d->x)
        w = static_cast<word_t>(rng());
    d->m.resize(bignum::big_words_for_pow5(e));
    // Trims the upper bound to the length pow5_big returns; the sizes of q and r rest on it.
    d->m.resize(bignum::pow5_big(d->m.data(), e));
    // Needs x at least as long as m, or the unsigned subtraction wraps.
    d->q.resize(d->x.size() - d->m.size() + 1);
    d->r.resize(d->m.size());
    set_words(d->zx.z, d->x.data(), d->x.size());
    set_words(d->zm.z, d->m.data(), d->m.size());
    return piece(
        std::to_string(xbits) + " bits by 5^" + std::to_string(e),
        [d] {
            bignum::div_big(d->q.data(), d->r.data(), d->x.data(), d->x.size(), d->m.data(), d->m.size());
        },
        [d] { mpz_fdiv_qr(d->zq.z, d->zr.z, d->zx.z, d->zm.z); },
        [d] {
            set_words(d->oq.z, d->q.data(), d->q.size());
            set_words(d->orr.z, d->r.data(), d->r.size());
            return mpz_cmp(d->oq.z, d->zq.z) == 0 && mpz_cmp(d->orr.z, d->zr.z) == 0;
        });
}

struct power {
    words p;
    std::size_t n = 0;
    mpz z, o;
};

bool power_piece(std::uint64_t e)
{
    auto p = std::make_shared<power>();
    p->p.resize(bignum::big_words_for_pow5(e));
    return piece(
        "5^" + std::to_string(e), [p, e] { p->n = bignum::pow5_big(p->p.data(), e); },
        [p, e] { mpz_ui_pow_ui(p->z.z, 5, e); },
        [p] {
            // Only the first n words count; the buffer keeps its upper-bound size.
            set_words(p->o.z, p->p.data(), p->n);
            return mpz_cmp(p->o.z, p->z.z) == 0;
        });
}

struct digits_in {
    std::vector<unsigned char> digits;
    std::string text;
    words d;
    std::size_t n = 0;
    mpz z, o;
};

bool digits_piece(std::size_t len, std::mt19937_64& rng)
{
    auto in = std::make_shared<digits_in>();
    in->digits.resize(len);
    for (unsigned char& c : in->digits) {
        // The same digit goes in as a value for ours and as a character for GMP.
        c = static_cast<unsigned char>(rng() % 10);
        in->text += static_cast<char>('0' + c);
    }
    in->d.resize(bignum::big_words_for_digits(len));
    return piece(
        std::to_string(len) + " digits to binary",
        [in, len] { in->n = bignum::big_from_digits(in->d.data(), in->digits.data(), len); },
        [in] { mpz_set_str(in->z.z, in->text.c_str(), 10); },
        [in] {
            set_words(in->o.z, in->d.data(), in->n);
            return mpz_cmp(in->o.z, in->z.z) == 0;
        });
}

}  // namespace

bool print_route_pieces(const char* cpu)
{
    std::printf("the pieces of the converters' binary route beside GMP, on %s\n", cpu);
    std::printf("%d-bit words\n%-36s %12s %12s %8s %s\n", bignum::word_bits, "piece", "ours ms", "GMP ms",
                "ratio", "result");
    std::mt19937_64 rng(2);
    bool ok = true;
    // &= doesn't short-circuit, so later pieces still run after a difference.
    ok &= division_piece(17000000, 3000000, rng);
    ok &= division_piece(1700000, 300000, rng);
    ok &= division_piece(10000000, 10000, rng);
    ok &= division_piece(10000000, 100000, rng);
    for (std::uint64_t e : {10000u, 300000u, 3000000u})
        ok &= power_piece(e);
    for (std::size_t len : {10000u, 300000u, 3000000u})
        ok &= digits_piece(len, rng);
    return ok;
}
