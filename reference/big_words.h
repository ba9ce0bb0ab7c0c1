// Big naturals of the converter's binary route as the checks handle them:
// vectors of words, their exact values on GMP, and words of the kinds that
// find carry faults. Header-only, as bignum::word_t comes from the core (of
// either limb width) that the user links.
#ifndef BITEXACT_BIG_WORDS_H
#define BITEXACT_BIG_WORDS_H

#include "bignum/word.h"

#include <gmpxx.h>

#include <cstddef>
#include <cstdlib>
#include <random>
#include <vector>

// A big natural, least significant word first.
using big_words = std::vector<bignum::word_t>;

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

// z in exactly n words; aborts when z does not fit them.
inline big_words from_mpz(const mpz_class &z, std::size_t n)
{
    if (mpz_sizeinbase(z.get_mpz_t(), 2) > n * bignum::word_bits && z != 0)
        std::abort();
    big_words a(n, 0);
    mpz_export(a.data(), nullptr, -1, sizeof(bignum::word_t), 0, 0, z.get_mpz_t());
    return a;
}

// Word kinds: random, all ones, all zeros, and random words between long
// runs of ones and of zeros.
enum class word_fill { random, ones, zeros, runs };

// n words of kind f.
inline big_words make_words(std::size_t n, word_fill f, std::mt19937_64 &rng)
{
    constexpr bignum::word_t ones = static_cast<bignum::word_t>(~bignum::word_t{0});
    big_words a(n);
    for (auto &w : a) {
        switch (f) {
        case word_fill::random:
            w = static_cast<bignum::word_t>(rng());
            break;
        case word_fill::ones:
            w = ones;
            break;
        case word_fill::zeros:
            w = 0;
            break;
        case word_fill::runs:
            w = rng() % 3 == 0 ? static_cast<bignum::word_t>(rng()) : rng() % 2 ? ones : 0;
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

#endif
