// The split products between the base case and the transforms: Karatsuba
// (two parts), the Toom splits into three and four parts, the unbalanced
// 3:2, 4:2 and 4:3 splits, and squares by their own splits, on the linear
// passes of toom_linear.h. Each route works in the caller's scratch (its
// size function beside it) and hands its parts on in the same scratch,
// so nothing is allocated inside the recursion but by the routes below Toom.
#ifndef BIGNUM_DETAIL_TOOM_H
#define BIGNUM_DETAIL_TOOM_H

#include "bignum/ops.h"
#include "bignum/word.h"

#include <algorithm>
#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

// A route's scratch of n words: in the record itself up to local_words
// (a short product then costs no allocation), else allocated; freed with
// the record.
struct toom_scratch {
    static constexpr std::size_t local_words = 1024;
    word_t local[local_words];
    word_t *words;
    explicit toom_scratch(std::size_t n) : words(n <= local_words ? local : alloc_big(n)) {}
    ~toom_scratch()
    {
        if (words != local)
            free_big(words);
    }
    toom_scratch(const toom_scratch &) = delete;
    toom_scratch &operator=(const toom_scratch &) = delete;
};

// The parts of a split of a and b into pa and pb parts of n words, the top
// ones of s and t words; valid when 1 <= s, t <= n.
struct toom_split {
    std::size_t n, s, t;
    bool valid;
};

// The split of na by nb words into pa and pb parts: n the least that holds
// both. Inline, so that the divisions by the parts of a route known where
// it is called are multiplications.
inline toom_split toom_split_of(std::size_t na, std::size_t nb, std::size_t pa, std::size_t pb)
{
    const std::size_t n = std::max((na + pa - 1) / pa, (nb + pb - 1) / pb);
    const bool valid = na > (pa - 1) * n && nb > (pb - 1) * n;
    return {n, valid ? na - (pa - 1) * n : 0, valid ? nb - (pb - 1) * n : 0, valid};
}

// The Toom routes: r[0, na + nb) = a[0, na) * b[0, nb) by one split at the
// top, its parts by the route their shape takes (Toom ones in the scratch
// after this one's). The split (toom_split_of with the route's parts) must
// be valid; r overlaps neither operand nor scratch; a may be b. scratch
// holds the size function's words. The squares' routes evaluate once and
// square their parts.

// Karatsuba: a and b in two parts of ceil(na / 2) words (0, -1, infinity).
void mul_karatsuba(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch);
std::size_t mul_karatsuba_scratch(std::size_t na, std::size_t nb);

// a in three parts, b in two (evaluations at 0, 1, -1 and infinity).
void mul_toom32(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch);
std::size_t mul_toom32_scratch(std::size_t na, std::size_t nb);

// a and b in three parts (0, 1, -1, 2, infinity).
void mul_toom33(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch);
std::size_t mul_toom33_scratch(std::size_t na, std::size_t nb);

// a in four parts, b in two (0, 1, -1, 2, infinity).
void mul_toom42(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch);
std::size_t mul_toom42_scratch(std::size_t na, std::size_t nb);

// a in four parts, b in three (0, 1, -1, 2, -2, infinity).
void mul_toom43(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch);
std::size_t mul_toom43_scratch(std::size_t na, std::size_t nb);

// a and b in four parts (0, 1, -1, 2, -2, 1/2, infinity).
void mul_toom44(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch);
std::size_t mul_toom44_scratch(std::size_t na, std::size_t nb);

// r[0, 2n) = a[0, n)^2 by mul_karatsuba's split, its difference once.
void sqr_karatsuba(word_t *r, const word_t *a, std::size_t n, word_t *scratch);
std::size_t sqr_karatsuba_scratch(std::size_t n);

// r[0, 2n) = a[0, n)^2 by mul_toom33's split, each evaluation once.
void sqr_toom3(word_t *r, const word_t *a, std::size_t n, word_t *scratch);
std::size_t sqr_toom3_scratch(std::size_t n);

// r[0, 2n) = a[0, n)^2 by mul_toom44's split, each evaluation once.
void sqr_toom4(word_t *r, const word_t *a, std::size_t n, word_t *scratch);
std::size_t sqr_toom4_scratch(std::size_t n);

// Karatsuba's crossover in force over the base case that runs (the vector
// base case's own where it runs, dispatch.h): mul_big's, or sqr_big's
// when square.
std::size_t karatsuba_threshold(bool square);

// Whether mul_big's Toom layer takes na >= nb words: the crossovers in
// force put the shape above the base case and Karatsuba, and its split is
// valid.
bool toom_takes(std::size_t na, std::size_t nb);

// r[0, na + nb) = a * b, na >= nb, toom_takes(na, nb), by the Toom route of
// the shape, its scratch allocated here once. r overlaps neither operand.
void mul_toom(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// r[0, 2n) = a[0, n)^2 by the square's split of n words, Toom-4, Toom-3 or
// Karatsuba as the crossovers in force say (n from the Karatsuba crossover
// of the base case in force, and 2 or more), its scratch on the stack when
// small, else allocated here once. r does not overlap a.
void sqr_split(word_t *r, const word_t *a, std::size_t n);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
