// Division of big naturals (arrays of word_t, least significant first). It
// picks its route by size and processor (detail/div_routes.h); all give the
// long division's result.
#ifndef BIGNUM_DIV_H
#define BIGNUM_DIV_H

#include "bignum/word.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH {

// q[0, nx - nm + 1) = floor(x / m), r[0, nm) = x mod m; nx >= nm >= 1,
// m[nm - 1] != 0; q and r overlap neither x nor m nor each other.
void div_big(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m, std::size_t nm);

// div_big for x = u[0, nu), working in u's own words instead of a copy of
// them: u holds nu + 1 words and is left unspecified; q and r overlap
// neither u nor m nor each other.
void div_big_in_place(word_t *q, word_t *r, word_t *u, std::size_t nu, const word_t *m, std::size_t nm);

}  // namespace bignum::inline BIGNUM_WIDTH

#endif
