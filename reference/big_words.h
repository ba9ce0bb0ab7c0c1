// Big naturals of the library as the checks handle them: vectors of words,
// their exact values on GMP, words of the kinds that find carry faults,
// result regions between guard words, and the lengths around a crossover.
// Header-only, as bignum::word_t comes from the library (of either word
// width) that the user links.
#ifndef BITEXACT_BIG_WORDS_H
#define BITEXACT_BIG_WORDS_H

#include "bignum/word.h"

#include <gmpxx.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <set>
#include <vector>

// A big natural, least significant word first.
using big_words = std::vector<bignum::word_t>;

// The word of all ones, beta - 1.
inline constexpr bignum::word_t word_ones = static_cast<bignum::word_t>(~bignum::word_t{0});

// The value of a[0, n).
inline mpz_class to_mpz(const bignum::word_t *a, std::size_t n)
{
    mpz_class z;
    mpz_import(z.get_mpz_t(), n, -1, sizeof(bignum::word_t), 0, 0, a);
    return z;
}

inline mpz_class to_mpz(const big_words &a)
{
    return to_mpz(a.data(), a.size());
}

// The words of z >= 0 without top zeros (0 for zero).
inline std::size_t word_count(const mpz_class &z)
{
    return z == 0 ? 0 : (mpz_sizeinbase(z.get_mpz_t(), 2) + bignum::word_bits - 1) / bignum::word_bits;
}

// z in exactly n words; aborts when z does not fit them.
inline big_words from_mpz(const mpz_class &z, std::size_t n)
{
    if (word_count(z) > n)
        std::abort();
    big_words a(n, 0);
    mpz_export(a.data(), nullptr, -1, sizeof(bignum::word_t), 0, 0, z.get_mpz_t());
    return a;
}

// z in as many words as it needs, and at least n.
inline big_words from_mpz_at_least(const mpz_class &z, std::size_t n)
{
    return from_mpz(z, std::max(n, word_count(z)));
}

// beta^n, beta = 2^word_bits.
inline mpz_class beta_power(std::size_t n)
{
    mpz_class z = 1;
    z <<= static_cast<mp_bitcnt_t>(n) * bignum::word_bits;
    return z;
}

// Word kinds: random, all ones, all zeros, and random words between long
// runs of ones and of zeros.
enum class word_fill { random, ones, zeros, runs };

// Every kind.
inline constexpr word_fill all_fills[] = {word_fill::random, word_fill::ones, word_fill::zeros, word_fill::runs};

// The kinds that carry: every kind but zeros.
inline constexpr word_fill carrying_fills[] = {word_fill::random, word_fill::ones, word_fill::runs};

// n words of kind f.
inline big_words make_words(std::size_t n, word_fill f, std::mt19937_64 &rng)
{
    big_words a(n);
    for (auto &w : a) {
        switch (f) {
        case word_fill::random:
            w = static_cast<bignum::word_t>(rng());
            break;
        case word_fill::ones:
            w = word_ones;
            break;
        case word_fill::zeros:
            w = 0;
            break;
        case word_fill::runs:
            w = rng() % 3 == 0 ? static_cast<bignum::word_t>(rng()) : rng() % 2 ? word_ones : 0;
            break;
        }
    }
    return a;
}

// n >= 1 random words, the top one odd, so that the natural has n words.
inline big_words random_words(std::size_t n, std::mt19937_64 &rng)
{
    big_words a = make_words(n, word_fill::random, rng);
    a[n - 1] |= 1;
    return a;
}

// A result region of n words with guard_words words on each side. The
// guards must come back as they were: a routine that writes outside its
// region changes one. The region starts as junk (or as a given operand,
// for the routines that work in place), so that a word the routine forgets
// to write shows too.
struct guarded_words {
    big_words buf;
};

inline constexpr std::size_t guard_words = 4;

// The guard at position i of either side, different from its neighbours
// and from the region's junk.
inline constexpr bignum::word_t guard_word(std::size_t i)
{
    return static_cast<bignum::word_t>(0xa5c396e15a3c691eULL ^ (0x0101010101010101ULL * i));
}

inline constexpr bignum::word_t junk_word = static_cast<bignum::word_t>(0x5a5a5a5a5a5a5a5aULL);

// The region holds init, then junk up to n words (n >= init.size()).
inline guarded_words make_guarded(std::size_t n, const big_words &init = {})
{
    guarded_words g{big_words(n + 2 * guard_words, junk_word)};
    for (std::size_t i = 0; i < guard_words; ++i)
        g.buf[i] = g.buf[guard_words + n + i] = guard_word(i);
    std::copy(init.begin(), init.end(), g.buf.begin() + guard_words);
    return g;
}

inline bignum::word_t *region(guarded_words &g)
{
    return g.buf.data() + guard_words;
}

inline std::size_t region_size(const guarded_words &g)
{
    return g.buf.size() - 2 * guard_words;
}

inline bool guards_intact(const guarded_words &g)
{
    const std::size_t n = region_size(g);
    for (std::size_t i = 0; i < guard_words; ++i)
        if (g.buf[i] != guard_word(i) || g.buf[guard_words + n + i] != guard_word(i))
            return false;
    return true;
}

// The value of the region's first n words (all of it by default).
inline mpz_class to_mpz(const guarded_words &g, std::size_t n)
{
    return to_mpz(g.buf.data() + guard_words, n);
}

inline mpz_class to_mpz(const guarded_words &g)
{
    return to_mpz(g, region_size(g));
}

// The lengths t - 1, t and t + 1 around each crossover t (those >= 1), in
// order: where a route's test flips, both sides and the edge itself.
inline std::vector<std::size_t> sizes_around(std::initializer_list<std::size_t> crossovers)
{
    std::set<std::size_t> s;
    for (std::size_t t : crossovers)
        for (std::size_t n : {t - 1, t, t + 1})
            if (n >= 1 && n <= t + 1)
                s.insert(n);
    return {s.begin(), s.end()};
}

#endif
