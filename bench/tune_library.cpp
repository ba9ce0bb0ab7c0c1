// The crossovers of bignum/params.h. Each route is timed from the top with
// its parts by the routes the library takes as built, so a crossover that
// moves far may move once more when tuned again with the new values built.
// The divisions and digit conversions take the products as the processor
// lets mul_big take them.
#include "big_words.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/div.h"
#include "bignum/mul.h"
#include "bignum/params.h"
#include "bignum/radix.h"
#include "tune_routes.h"

#include <cstdio>
#include <memory>

namespace {

using bignum::word_t;

using mul_fn = void (*)(word_t*, const word_t*, std::size_t, const word_t*, std::size_t);

// A route of the products: its function, and whether the scalar routes are
// forced meanwhile (mul_big_force_scalar), the transform in doubles left out.
struct mul_route {
    mul_fn fn;
    bool scalar;
};

mul_route scalar_forced(mul_fn fn)
{
    return {fn, true};
}

mul_route processor_picks(mul_fn fn)
{
    return {fn, false};
}

struct mul_operands {
    big_words a, b, r;
};

// a of na words times b of nb (b is a when square).
route_pair mul_routes(std::size_t na, std::size_t nb, bool square, mul_route old_route, mul_route new_route)
{
    auto o = std::make_shared<mul_operands>(
        mul_operands{random_words(na, tune_rng()), random_words(nb, tune_rng()), big_words(na + nb)});
    const auto by = [o, na, nb, square](mul_route route) -> std::function<void()> {
        return [o, na, nb, square, route] {
            bignum::mul_big_force_scalar(route.scalar);
            route.fn(o->r.data(), o->a.data(), na, square ? o->a.data() : o->b.data(), nb);
        };
    };
    return {by(old_route), by(new_route)};
}

#if BIGNUM_WORD_BITS == 32
// The product by the vector schoolbook, na >= nb; a square when a is b.
void vec_schoolbook(word_t* r, const word_t* a, std::size_t na, const word_t* b, std::size_t nb)
{
    if (a == b && na == nb)
        bignum::detail::vec_schoolbook_sqr(r, a, na);
    else
        bignum::detail::vec_schoolbook_mul(r, a, na, b, nb);
}

// The product as mul_big takes it below the transform in doubles, the
// vector schoolbook its base case: by that below Karatsuba's threshold, else
// by one Karatsuba split (or pieces, for a long a).
void vec_below_fp_ntt(word_t* r, const word_t* a, std::size_t na, const word_t* b, std::size_t nb)
{
    const bool square = a == b && na == nb;
    if (nb < (square ? bignum::sqr_vec_karatsuba_threshold : bignum::mul_vec_karatsuba_threshold))
        vec_schoolbook(r, a, na, b, nb);
    else
        bignum::mul_big_karatsuba(r, a, na, b, nb);
}
#endif

using div_fn = std::function<void(word_t*, word_t*, const word_t*, std::size_t, const word_t*, std::size_t)>;

struct div_operands {
    big_words x, m, q, r;
};

// A quotient of qn words by a divisor of nm.
route_pair div_routes(std::size_t nm, std::size_t qn, const div_fn& old_route, const div_fn& new_route)
{
    const std::size_t nx = nm + qn - 1;
    auto o = std::make_shared<div_operands>(div_operands{
        random_words(nx, tune_rng()), random_words(nm, tune_rng()), big_words(qn), big_words(nm)});
    const auto by = [o, nx, nm](const div_fn& f) -> std::function<void()> {
        return [o, nx, nm, f] { f(o->q.data(), o->r.data(), o->x.data(), nx, o->m.data(), nm); };
    };
    return {by(old_route), by(new_route)};
}

div_fn div_by_blocks(bignum::div_blocks route)
{
    return [route](word_t* q, word_t* r, const word_t* x, std::size_t nx, const word_t* m, std::size_t nm) {
        bignum::div_big_reciprocal_blocks(q, r, x, nx, m, nm, route);
    };
}

// f with the scalar routes forced meanwhile.
div_fn scalar_forced_div(const div_fn& f)
{
    return [f](word_t* q, word_t* r, const word_t* x, std::size_t nx, const word_t* m, std::size_t nm) {
        bignum::mul_big_force_scalar(true);
        f(q, r, x, nx, m, nm);
    };
}

// The reciprocal of h words by one long division of beta^(2h), as
// recip_big takes it up to its threshold, and by a Newton step.
route_pair recip_routes(std::size_t h)
{
    auto t = std::make_shared<big_words>(random_words(h, tune_rng()));
    (*t)[h - 1] |= word_t{1} << (bignum::word_bits - 1);
    auto x = std::make_shared<big_words>(2 * h + 1, 0);
    (*x)[2 * h] = 1;
    auto q = std::make_shared<big_words>(h + 2), r = std::make_shared<big_words>(h);
    return {[t, x, q, r, h] {
                bignum::div_big_schoolbook(q->data(), r->data(), x->data(), 2 * h + 1, t->data(), h);
            },
            [t, q, h] { bignum::recip_big_newton(q->data(), t->data(), h); }};
}

// big_from_digits_cut of the digits of 4n words, whose splits all fall at
// powers of two, with runs of n words a word at a time (old) and of n / 2
// (new, which splits the runs of n in two). The powers the splits take are
// made in both.
route_pair radix_routes(std::size_t n)
{
    const std::size_t len = 4 * n * static_cast<std::size_t>(bignum::radix_digits);
    auto digits = std::make_shared<std::vector<unsigned char>>(len);
    for (unsigned char& d : *digits)
        d = static_cast<unsigned char>(tune_rng()() % 10);
    auto d = std::make_shared<big_words>(bignum::big_words_for_digits(len));
    const auto by_cut = [digits, d, len](std::size_t cut) -> std::function<void()> {
        return [digits, d, len, cut] { bignum::big_from_digits_cut(d->data(), digits->data(), len, cut); };
    };
    return {by_cut(n), by_cut(n / 2)};
}

}  // namespace

void tune_library()
{
    using namespace bignum;
    const auto value = [](const char* name, std::size_t v) {
        print_value(name, static_cast<std::int64_t>(v));
    };
    const auto size_value = [&](const char* name, const std::vector<std::size_t>& sizes,
                                const std::function<route_pair(std::size_t)>& routes) {
        value(name, crossover_size(name, sizes, routes));
    };
    // The scalar routes' crossovers with the scalar routes forced: the
    // processors without AVX2 and FMA take them all, the others below the
    // transform in doubles.
    size_value("mul_karatsuba_threshold", ladder(8, 200), [](std::size_t n) {
        return mul_routes(n, n, false, scalar_forced(mul_big_schoolbook), scalar_forced(mul_big_karatsuba));
    });
    size_value("mul_toom3_threshold", ladder(80, 1000), [](std::size_t n) {
        return mul_routes(n, n, false, scalar_forced(mul_big_karatsuba), scalar_forced(mul_big_toom3));
    });
    size_value("mul_ntt_threshold", ladder(300, 6000), [](std::size_t n) {
        return mul_routes(n, n, false, scalar_forced(mul_big_toom3), scalar_forced(mul_big_ntt));
    });
    size_value("sqr_ntt_threshold", ladder(200, 6000), [](std::size_t n) {
        return mul_routes(n, n, true, scalar_forced(mul_big_toom3), scalar_forced(mul_big_ntt));
    });
    // The vector schoolbook against the scalar one and Karatsuba on it, then
    // the transform in doubles against the routes mul_big takes below it
    // (at 64-bit words the scalar ones); where the processor lacks them, the
    // values as built.
    bignum::mul_big_force_scalar(false);
    if (mul_big_vector_route()) {
#if BIGNUM_WORD_BITS == 32
        size_value("vec_schoolbook_threshold", ladder(1, 32), [](std::size_t n) {
            return mul_routes(n, n, false, processor_picks(mul_big_schoolbook),
                              processor_picks(vec_schoolbook));
        });
        size_value("mul_vec_karatsuba_threshold", ladder(30, detail::vec_schoolbook_max_words),
                   [](std::size_t n) {
                       return mul_routes(n, n, false, processor_picks(vec_schoolbook),
                                         processor_picks(mul_big_karatsuba));
                   });
        size_value("sqr_vec_karatsuba_threshold", ladder(30, detail::vec_schoolbook_max_words),
                   [](std::size_t n) {
                       return mul_routes(n, n, true, processor_picks(vec_schoolbook),
                                         processor_picks(mul_big_karatsuba));
                   });
        const mul_route below = processor_picks(vec_below_fp_ntt);
#else
        value("vec_schoolbook_threshold", vec_schoolbook_threshold);
        value("mul_vec_karatsuba_threshold", mul_vec_karatsuba_threshold);
        value("sqr_vec_karatsuba_threshold", sqr_vec_karatsuba_threshold);
        const mul_route below = scalar_forced(mul_big);
#endif
        size_value("mul_fp_ntt_threshold", ladder(30, 500), [below](std::size_t n) {
            return mul_routes(n, n, false, below, processor_picks(mul_big_fp_ntt));
        });
        // at three times the shorter operand's length
        size_value("mul_fp_ntt_unbalanced_threshold", ladder(30, 500), [below](std::size_t n) {
            return mul_routes(3 * n, n, false, below, processor_picks(mul_big_fp_ntt));
        });
        size_value("sqr_fp_ntt_threshold", ladder(20, 500), [below](std::size_t n) {
            return mul_routes(n, n, true, below, processor_picks(mul_big_fp_ntt));
        });
    } else {
        std::fprintf(stderr, "no vector routes on this processor: their crossovers as built\n\n");
        value("vec_schoolbook_threshold", vec_schoolbook_threshold);
        value("mul_vec_karatsuba_threshold", mul_vec_karatsuba_threshold);
        value("sqr_vec_karatsuba_threshold", sqr_vec_karatsuba_threshold);
        value("mul_fp_ntt_threshold", mul_fp_ntt_threshold);
        value("mul_fp_ntt_unbalanced_threshold", mul_fp_ntt_unbalanced_threshold);
        value("sqr_fp_ntt_threshold", sqr_fp_ntt_threshold);
    }
    // by a 1000-word operand: mul_big takes any shorter operand below
    // Karatsuba's threshold to schoolbook
    size_value("mul_column_threshold", ladder(1, 32), [](std::size_t n) {
        return mul_routes(1000, n, false, processor_picks(mul_big_rows), processor_picks(mul_big_columns));
    });
    bignum::mul_big_force_scalar(false);
    value("ntt_cache_block", ntt_cache_block);
    value("fp_ntt_cache_block", fp_ntt_cache_block);
    size_value("div_big_threshold", ladder(32, 1000),
               [](std::size_t n) { return div_routes(n, n + 1, div_big_schoolbook, div_big_reciprocal); });
    size_value("div_big_long_threshold", ladder(4, 300), [](std::size_t n) {
        return div_routes(n, div_long_ratio * n, div_big_schoolbook, div_big_reciprocal);
    });
    value("div_long_ratio", div_long_ratio);
    // the threshold is the longest reciprocal by long division
    value("recip_big_threshold", crossover_size("recip_big_threshold", ladder(8, 400), recip_routes) - 1);
    // at the shortest quotients that take the transform blocks, with the
    // scalar routes forced: div_big_reciprocal takes them only there
    size_value("div_transform_threshold", ladder(200, 5000), [](std::size_t n) {
        return div_routes(n, div_transform_blocks * n,
                          scalar_forced_div(div_by_blocks(div_blocks::by_mul_big)),
                          scalar_forced_div(div_by_blocks(div_blocks::by_integer_transform)));
    });
    bignum::mul_big_force_scalar(false);
    value("div_transform_blocks", div_transform_blocks);
    if (mul_big_vector_route()) {
        size_value("div_fp_transform_threshold", ladder(4, 1000), [](std::size_t n) {
            return div_routes(n, div_transform_blocks * n, div_by_blocks(div_blocks::by_mul_big),
                              div_by_blocks(div_blocks::by_double_transform));
        });
    } else {
        value("div_fp_transform_threshold", div_fp_transform_threshold);
    }
    value("div_fp_memory_share", div_fp_memory_share);
    // runs split from the crossover on, so the longest left whole are half as long
    const std::vector<std::size_t> runs = {8, 16, 32, 64, 128, 256, 512, 1024};
    const std::size_t at = crossover_index("radix_base_words", runs, radix_routes);
    value("radix_base_words", at < runs.size() ? runs[at] / 2 : runs.back());
}
