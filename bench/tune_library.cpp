// The crossovers of bignum::detail::params at one word width
// (tune_library.h). While they are timed, a copy of the table in force is
// the record in force: the crossovers not timed yet, and the one being
// timed, are off (the routes above them never taken), and each one timed is
// written into it before the next, so that every route is timed with its
// parts as the finished table takes them. The scalar routes' crossovers are
// timed with the scalar routes forced (processors without AVX2 and FMA take
// them all, the others below the transform in doubles).
#include "tune_library.h"

#include "bignum/detail/cpu.h"
#include "bignum/detail/dispatch.h"
#include "bignum/detail/div_routes.h"
#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/ifma_basecase.h"
#include "bignum/detail/mul_routes.h"
#include "bignum/detail/ntt.h"
#include "bignum/detail/params.h"
#include "bignum/detail/radix_routes.h"
#include "bignum/detail/toom.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/div.h"
#include "bignum/mul.h"
#include "bignum/ops.h"
#include "bignum/radix.h"
#include "tune_routes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>

namespace {

using bignum::word_t;
namespace detail = bignum::detail;
using detail::params;
using words = std::vector<word_t>;

words random_words(std::size_t n)
{
    words w(n);
    for (word_t& x : w)
        x = static_cast<word_t>(tune_rng()());
    return w;
}

using mul_fn = void (*)(word_t*, const word_t*, std::size_t, const word_t*, std::size_t);

// The vector routes off where scalar.
void routes_scalar(bool scalar)
{
    detail::force_scalar(scalar);
}

// Whether this run times the vector routes' crossovers: the processor has
// the units.
bool vector_run()
{
    return detail::vector_unit();
}

// Whether the word kernels' portable twins run throughout, and the IFMA
// base case never (tune_options' generic).
bool portable_kernels = false;

// ...and the IFMA base case's: the processor has AVX-512 IFMA.
bool ifma_run()
{
    return detail::ifma_unit() && !portable_kernels;
}

// ...and the crossovers over the vector base case (dispatch.h's
// vector_base_case): the vector schoolbook's at 32-bit words, the IFMA base
// case's at 64-bit.
bool vector_base_run()
{
    return detail::vec_schoolbook_exists ? vector_run() : detail::ifma_basecase_exists && ifma_run();
}

// A route of the products: its function, and whether the scalar routes are
// forced meanwhile (detail::force_scalar).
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
    words a, b, r;
};

// a of na words times b of nb (b is a when square).
route_pair mul_routes(std::size_t na, std::size_t nb, bool square, mul_route old_route, mul_route new_route)
{
    auto o = std::make_shared<mul_operands>(mul_operands{random_words(na), random_words(nb), words(na + nb)});
    const auto by = [o, na, nb, square](mul_route route) -> std::function<void()> {
        return [o, na, nb, square, route] {
            routes_scalar(route.scalar);
            route.fn(o->r.data(), o->a.data(), na, square ? o->a.data() : o->b.data(), nb);
        };
    };
    return {by(old_route), by(new_route)};
}

// mul_big, or sqr_big when a is b: the route the record in force picks.
void library_product(word_t* r, const word_t* a, std::size_t na, const word_t* b, std::size_t nb)
{
    if (a == b && na == nb)
        bignum::sqr_big(r, a, na);
    else
        bignum::mul_big(r, a, na, b, nb);
}

// The product by the IFMA base case, na >= nb (its square when a is b).
void ifma_product(word_t* r, const word_t* a, std::size_t na, const word_t* b, std::size_t nb)
{
    if (a == b && na == nb)
        detail::ifma_sqr(r, a, na);
    else
        detail::ifma_mul(r, a, na, b, nb);
}

// The product by the integer transform, na >= nb.
void ntt_product(word_t* r, const word_t* a, std::size_t na, const word_t* b, std::size_t nb)
{
    detail::ntt_mul(r, a, na, b, nb);
}

// The product by the transform in doubles, na >= nb, its scratch its own.
void fp_ntt_product(word_t* r, const word_t* a, std::size_t na, const word_t* b, std::size_t nb)
{
    words scratch(detail::fp_ntt_scratch_words(na, nb));
    detail::fp_ntt_mul(r, a, na, b, nb, scratch.data());
}

// The product by one Toom split at the top by route (na >= nb, the split
// valid), its parts by the routes the record in force takes, its scratch
// allocated per call as mul_big's Toom layer does.
template <void (*route)(word_t*, const word_t*, std::size_t, const word_t*, std::size_t, word_t*),
          std::size_t (*scratch_words)(std::size_t, std::size_t)>
void toom_step(word_t* r, const word_t* a, std::size_t na, const word_t* b, std::size_t nb)
{
    word_t* scratch = bignum::alloc_big(scratch_words(na, nb));
    route(r, a, na, b, nb, scratch);
    bignum::free_big(scratch);
}

// The square of a (b is a) by one split of the square's Toom route, as above.
template <void (*route)(word_t*, const word_t*, std::size_t, word_t*), std::size_t (*scratch_words)(std::size_t)>
void sqr_toom_step(word_t* r, const word_t* a, std::size_t n, const word_t*, std::size_t)
{
    word_t* scratch = bignum::alloc_big(scratch_words(n));
    route(r, a, n, scratch);
    bignum::free_big(scratch);
}

#if BIGNUM_WORD_BITS == 32
// The product by the vector schoolbook, na >= nb; a square when a is b.
void vec_schoolbook(word_t* r, const word_t* a, std::size_t na, const word_t* b, std::size_t nb)
{
    if (a == b && na == nb)
        detail::vec_schoolbook_sqr(r, a, na);
    else
        detail::vec_schoolbook_mul(r, a, na, b, nb);
}
#endif

using div_fn = std::function<void(word_t*, word_t*, const word_t*, std::size_t, const word_t*, std::size_t)>;

struct div_operands {
    words x, m, q, r;
};

// A quotient of qn words by a divisor of nm.
route_pair div_routes(std::size_t nm, std::size_t qn, const div_fn& old_route, const div_fn& new_route)
{
    const std::size_t nx = nm + qn - 1;
    auto o = std::make_shared<div_operands>(div_operands{random_words(nx), random_words(nm), words(qn), words(nm)});
    const auto by = [o, nx, nm](const div_fn& f) -> std::function<void()> {
        return [o, nx, nm, f] { f(o->q.data(), o->r.data(), o->x.data(), nx, o->m.data(), nm); };
    };
    return {by(old_route), by(new_route)};
}

// The reciprocal route with its blocks by route, the scalar routes forced
// meanwhile when scalar.
div_fn div_by_blocks(detail::div_blocks route, bool scalar)
{
    return [route, scalar](word_t* q, word_t* r, const word_t* x, std::size_t nx, const word_t* m,
                           std::size_t nm) {
        routes_scalar(scalar);
        detail::div_big_reciprocal_blocks(q, r, x, nx, m, nm, route);
    };
}

// The reciprocal of h words by one long division of beta^(2h), as
// recip_big takes it up to its threshold, and by a Newton step.
route_pair recip_routes(std::size_t h)
{
    auto t = std::make_shared<words>(random_words(h));
    (*t)[h - 1] |= word_t{1} << (bignum::word_bits - 1);
    auto x = std::make_shared<words>(2 * h + 1, 0);
    (*x)[2 * h] = 1;
    auto q = std::make_shared<words>(h + 2), r = std::make_shared<words>(h);
    return {[t, x, q, r, h] {
                detail::div_big_schoolbook(q->data(), r->data(), x->data(), 2 * h + 1, t->data(), h);
            },
            [t, q, h] { detail::recip_big_newton(q->data(), t->data(), h); }};
}

// big_from_digits_cut of the digits of 4n words, whose splits all fall at
// powers of two, with runs of n words a word at a time (old) and of n / 2
// (new, which splits the runs of n in two). The powers the splits take are
// made in both.
route_pair digits_routes(std::size_t n)
{
    const std::size_t len = 4 * n * static_cast<std::size_t>(bignum::radix_digits);
    auto digits = std::make_shared<std::vector<unsigned char>>(len);
    for (unsigned char& d : *digits)
        d = static_cast<unsigned char>(tune_rng()() % 10);
    auto d = std::make_shared<words>(bignum::big_words_for_digits(len));
    const auto by_cut = [digits, d, len](std::size_t cut) -> std::function<void()> {
        return [digits, d, len, cut] { detail::big_from_digits_cut(d->data(), digits->data(), len, cut); };
    };
    return {by_cut(n), by_cut(n / 2)};
}

using field = std::size_t params::*;

// The record's fields in their order.
struct field_name {
    const char* name;
    field at;
};

#define TUNE_FIELD(x) field_name{#x, &params::x}
constexpr field_name fields[] = {
    TUNE_FIELD(mul_karatsuba_threshold),
    TUNE_FIELD(mul_vec_karatsuba_threshold),
    TUNE_FIELD(sqr_vec_karatsuba_threshold),
    TUNE_FIELD(mul_toom3_threshold),
    TUNE_FIELD(mul_ntt_threshold),
    TUNE_FIELD(sqr_ntt_threshold),
    TUNE_FIELD(mul_fp_ntt_threshold),
    TUNE_FIELD(mul_fp_ntt_unbalanced_threshold),
    TUNE_FIELD(sqr_fp_ntt_threshold),
    TUNE_FIELD(vec_schoolbook_threshold),
    TUNE_FIELD(mul_column_threshold),
    TUNE_FIELD(ntt_cache_block),
    TUNE_FIELD(fp_ntt_cache_block),
    TUNE_FIELD(div_big_threshold),
    TUNE_FIELD(div_big_long_threshold),
    TUNE_FIELD(div_long_ratio),
    TUNE_FIELD(recip_big_threshold),
    TUNE_FIELD(div_transform_threshold),
    TUNE_FIELD(div_transform_blocks),
    TUNE_FIELD(div_fp_transform_threshold),
    TUNE_FIELD(div_fp_memory_share),
    TUNE_FIELD(radix_base_words),
    TUNE_FIELD(div_dc_threshold),
    TUNE_FIELD(mul_toom32_threshold),
    TUNE_FIELD(mul_toom42_threshold),
    TUNE_FIELD(mul_toom43_threshold),
    TUNE_FIELD(mul_toom44_threshold),
    TUNE_FIELD(sqr_toom3_threshold),
    TUNE_FIELD(sqr_toom4_threshold),
    TUNE_FIELD(sqr_karatsuba_threshold),
    TUNE_FIELD(mul_vec_toom3_threshold),
    TUNE_FIELD(mul_vec_toom32_threshold),
    TUNE_FIELD(mul_vec_toom42_threshold),
    TUNE_FIELD(mul_vec_toom43_threshold),
    TUNE_FIELD(mul_vec_toom44_threshold),
    TUNE_FIELD(sqr_vec_toom3_threshold),
    TUNE_FIELD(sqr_vec_toom4_threshold),
    TUNE_FIELD(div_vec_dc_threshold),
    TUNE_FIELD(recip_vec_big_threshold),
    TUNE_FIELD(div_vec_big_threshold),
    TUNE_FIELD(div_vec_big_long_threshold),
    TUNE_FIELD(ifma_mul_threshold),
    TUNE_FIELD(ifma_sqr_threshold),
};
#undef TUNE_FIELD
static_assert(sizeof(params) == std::size(fields) * sizeof(std::size_t), "every field of the record is listed");

// A crossover not timed yet, or being timed: its route never taken.
constexpr std::size_t never = SIZE_MAX;

// The crossovers over the vector schoolbook, which 64-bit words do not have.
constexpr field vector_base_fields[] = {
    &params::vec_schoolbook_threshold, &params::mul_vec_karatsuba_threshold, &params::sqr_vec_karatsuba_threshold,
    &params::mul_vec_toom3_threshold,  &params::mul_vec_toom32_threshold,    &params::mul_vec_toom42_threshold,
    &params::mul_vec_toom43_threshold, &params::mul_vec_toom44_threshold,    &params::sqr_vec_toom3_threshold,
    &params::sqr_vec_toom4_threshold};

// The IFMA base case's crossovers, timed where it runs.
constexpr field ifma_fields[] = {&params::ifma_mul_threshold, &params::ifma_sqr_threshold};

// The crossovers timed at this width that the vector routes read: those
// and the transform in doubles'.
constexpr field vector_fields[] = {&params::mul_fp_ntt_threshold,       &params::mul_fp_ntt_unbalanced_threshold,
                                   &params::sqr_fp_ntt_threshold,       &params::div_fp_transform_threshold,
                                   &params::div_vec_dc_threshold,       &params::recip_vec_big_threshold,
                                   &params::div_vec_big_long_threshold, &params::div_vec_big_threshold};

// ...and the scalar routes.
constexpr field scalar_fields[] = {&params::mul_column_threshold,    &params::mul_karatsuba_threshold,
                                   &params::sqr_karatsuba_threshold, &params::mul_toom3_threshold,
                                   &params::sqr_toom3_threshold,
                                   &params::mul_toom32_threshold,    &params::mul_toom42_threshold,
                                   &params::mul_toom43_threshold,    &params::mul_toom44_threshold,
                                   &params::sqr_toom4_threshold,     &params::mul_ntt_threshold,
                                   &params::sqr_ntt_threshold,       &params::div_dc_threshold,
                                   &params::recip_big_threshold,     &params::div_transform_threshold,
                                   &params::div_big_threshold,       &params::div_big_long_threshold};

// ...and of those, the divisions'.
constexpr field division_fields[] = {&params::div_dc_threshold,           &params::recip_big_threshold,
                                     &params::div_transform_threshold,    &params::div_fp_transform_threshold,
                                     &params::div_big_threshold,          &params::div_big_long_threshold,
                                     &params::div_vec_dc_threshold,       &params::recip_vec_big_threshold,
                                     &params::div_vec_big_long_threshold, &params::div_vec_big_threshold};

// The record in force while the crossovers are timed.
params tuned;

// The constants found so far, by field name.
std::map<std::string, table_entry> found;

std::string title(const char* name)
{
    return std::string(name) + ", " + std::to_string(bignum::word_bits) + "-bit words";
}

// Writes v into the field name of the record in force, spelled so in the table.
void write(const char* name, field at, std::size_t v, const std::string& spelling, const std::string& comment = "",
           const std::string& header = "")
{
    tuned.*at = v;
    found[name] = {name, true, spelling, comment, header};
    std::fprintf(stderr, "%s = %s%s%s\n\n", name, spelling.c_str(), comment.empty() ? "" : " // ",
                 comment.c_str());
}

void write(const char* name, field at, std::size_t v)
{
    write(name, at, v, std::to_string(v));
}

// Adds text to the comment of the constant found as name.
void note(const char* name, const std::string& text)
{
    std::string& comment = found[name].comment;
    comment += (comment.empty() ? "" : "; ") + text;
    std::fprintf(stderr, "%s: %s\n\n", name, text.c_str());
}

// A route's own crossover cannot be timed past this: the old route's reach,
// a named constant of header.
struct reach {
    std::size_t value;
    const char* spelling;
    const char* header;
};

// The routes of a crossover: their names for the comment of a bound, and
// the pair at each size.
struct route_names {
    const char* old_route;
    const char* new_route;
};

// Times the routes over sizes with the field off meanwhile and writes the
// size from which the new route is taken, less `less` (1 for a threshold
// that names the old route's longest); at an end of the range a bound,
// with a comment that says so: the old route's reach where it has one.
void time_crossover(const char* name, field at, const std::vector<std::size_t>& sizes, route_names names,
                    const std::function<route_pair(std::size_t)>& routes, std::size_t less = 0,
                    const reach* bound = nullptr)
{
    tuned.*at = never;
    const std::size_t i = crossover_index(title(name), sizes, routes);
    if (i == sizes.size() && bound != nullptr) {
        write(name, at, bound->value, bound->spelling,
              std::string(names.old_route) + " was faster over the whole range timed, up to its reach", bound->header);
    } else if (i == sizes.size()) {
        const std::size_t v = sizes.back() + 1 - less;
        write(name, at, v, std::to_string(v),
              std::string(names.old_route) + " was faster over the whole range timed, to " +
                  std::to_string(sizes.back()) + " words: a bound, not a crossover");
    } else if (i == 0 && sizes[0] > 1) {
        const std::size_t v = sizes[0] - less;
        write(name, at, v, std::to_string(v),
              std::string(names.new_route) + " was faster over the whole range timed, from " +
                  std::to_string(sizes[0]) + " words: a bound, not a crossover");
    } else {
        write(name, at, sizes[i] - less);
    }
}

// One Toom crossover: its field, the sizes timed, the routes' names, and
// the shape of a by b (a square when b is 0) at the shorter length n.
struct toom_timing {
    const char* name;
    field at;
    std::size_t lo, hi;
    route_names names;
    std::size_t (*long_side)(std::size_t n);
    bool square;
    mul_fn step;
};

std::size_t balanced(std::size_t n)
{
    return n;
}

// the shapes from 1.15:1 to 1.6:1 at 4:3, near their middle
std::size_t four_to_three(std::size_t n)
{
    return n + n / 3;
}

// the shapes from 1.6:1 to 3:1 at 2:1
std::size_t two_to_one(std::size_t n)
{
    return 2 * n;
}

using toom_timings = toom_timing[7];

// The Toom crossovers over the scalar base case...
constexpr toom_timings toom_timings_scalar = {
    {"mul_toom3_threshold", &params::mul_toom3_threshold, 80, 1000, {"Karatsuba", "Toom-3"}, balanced, false,
     detail::mul_big_toom3},
    {"sqr_toom3_threshold", &params::sqr_toom3_threshold, 40, 1000, {"Karatsuba's square", "Toom-3's square"},
     balanced, true, sqr_toom_step<detail::sqr_toom3, detail::sqr_toom3_scratch>},
    {"mul_toom32_threshold", &params::mul_toom32_threshold, 20, 400, {"Karatsuba", "Toom 3:2"}, four_to_three, false,
     toom_step<detail::mul_toom32, detail::mul_toom32_scratch>},
    {"mul_toom42_threshold", &params::mul_toom42_threshold, 20, 400, {"Karatsuba", "Toom 4:2"}, two_to_one, false,
     toom_step<detail::mul_toom42, detail::mul_toom42_scratch>},
    {"mul_toom43_threshold", &params::mul_toom43_threshold, 30, 600, {"Toom 3:2", "Toom 4:3"}, four_to_three, false,
     toom_step<detail::mul_toom43, detail::mul_toom43_scratch>},
    {"mul_toom44_threshold", &params::mul_toom44_threshold, 80, 1500, {"Toom-3", "Toom-4"}, balanced, false,
     toom_step<detail::mul_toom44, detail::mul_toom44_scratch>},
    {"sqr_toom4_threshold", &params::sqr_toom4_threshold, 80, 1500, {"Toom-3's square", "Toom-4's square"}, balanced,
     true, sqr_toom_step<detail::sqr_toom4, detail::sqr_toom4_scratch>},
};

// ...and the same over the vector schoolbook, whose own Karatsuba
// crossovers lie higher: up to its reach, where the transform in doubles
// takes over.
constexpr toom_timings toom_timings_vector = {
    {"mul_vec_toom3_threshold", &params::mul_vec_toom3_threshold, 30, 1000, {"Karatsuba", "Toom-3"}, balanced, false,
     detail::mul_big_toom3},
    {"sqr_vec_toom3_threshold", &params::sqr_vec_toom3_threshold, 30, 1000, {"Karatsuba's square", "Toom-3's square"},
     balanced, true, sqr_toom_step<detail::sqr_toom3, detail::sqr_toom3_scratch>},
    {"mul_vec_toom32_threshold", &params::mul_vec_toom32_threshold, 20, 600, {"Karatsuba", "Toom 3:2"}, four_to_three,
     false, toom_step<detail::mul_toom32, detail::mul_toom32_scratch>},
    {"mul_vec_toom42_threshold", &params::mul_vec_toom42_threshold, 20, 600, {"Karatsuba", "Toom 4:2"}, two_to_one,
     false, toom_step<detail::mul_toom42, detail::mul_toom42_scratch>},
    {"mul_vec_toom43_threshold", &params::mul_vec_toom43_threshold, 30, 800, {"Toom 3:2", "Toom 4:3"}, four_to_three,
     false, toom_step<detail::mul_toom43, detail::mul_toom43_scratch>},
    {"mul_vec_toom44_threshold", &params::mul_vec_toom44_threshold, 80, 1500, {"Toom-3", "Toom-4"}, balanced, false,
     toom_step<detail::mul_toom44, detail::mul_toom44_scratch>},
    {"sqr_vec_toom4_threshold", &params::sqr_vec_toom4_threshold, 80, 1500, {"Toom-3's square", "Toom-4's square"},
     balanced, true, sqr_toom_step<detail::sqr_toom4, detail::sqr_toom4_scratch>},
};

// Times each Toom crossover of timings in order, each route by mode; over
// the vector schoolbook from its Karatsuba crossover on, below which the
// Toom layer is never taken.
void time_toom(const toom_timings& timings, mul_route (*mode)(mul_fn), bool over_vector_base)
{
    for (const toom_timing& t : timings) {
        const std::size_t gate =
            t.square ? tuned.sqr_vec_karatsuba_threshold : tuned.mul_vec_karatsuba_threshold;
        const std::size_t lo = over_vector_base ? std::max(t.lo, gate) : t.lo;
        time_crossover(t.name, t.at, ladder(lo, std::max(t.hi, 2 * lo)), t.names, [&t, mode](std::size_t n) {
            return mul_routes(t.long_side(n), n, t.square, mode(library_product), mode(t.step));
        });
    }
}

// At 64-bit words without the IFMA base case, the base case under
// Karatsuba is the scalar one whatever the processor: the crossovers over
// the vector base case are written as the scalar ones.
void mirror_scalar_crossovers()
{
    const auto mirror = [](const char* name, field at, const char* scalar, field scalar_at) {
        write(name, at, tuned.*scalar_at, found.at(scalar).spelling,
              std::string("as ") + scalar + ": no vector base case in this run");
    };
    mirror("mul_vec_karatsuba_threshold", &params::mul_vec_karatsuba_threshold, "mul_karatsuba_threshold",
           &params::mul_karatsuba_threshold);
    mirror("sqr_vec_karatsuba_threshold", &params::sqr_vec_karatsuba_threshold, "sqr_karatsuba_threshold",
           &params::sqr_karatsuba_threshold);
    for (std::size_t i = 0; i < std::size(toom_timings_vector); ++i)
        mirror(toom_timings_vector[i].name, toom_timings_vector[i].at, toom_timings_scalar[i].name,
               toom_timings_scalar[i].at);
}

// The products' crossovers: base cases, then Karatsuba and its square,
// Toom-3 and its square, the unbalanced Toom shapes (3:2, 4:2, 4:3), Toom-4
// and its square, the integer transform, and on the vector routes the
// transform in doubles.
void time_products()
{
    // the ADX kernels take rows at every size, so the threshold is read
    // only on their portable twins, and timed there
    const bool adx = detail::kernels_adx();
    detail::kernels_force_portable(true);
    time_crossover("mul_column_threshold", &params::mul_column_threshold, ladder(1, 32),
                   {"the schoolbook by rows", "the schoolbook by columns"}, [](std::size_t n) {
                       // by a 1000-word operand: mul_big takes any shorter
                       // operand below Karatsuba's threshold to schoolbook
                       return mul_routes(1000, n, false, processor_picks(detail::mul_big_rows),
                                         processor_picks(detail::mul_big_columns));
                   });
    detail::kernels_force_portable(portable_kernels);
    if (adx)
        note("mul_column_threshold", "read only where the ADX kernels do not run, and timed on their portable twins");
    const bool vector = vector_run();
#if BIGNUM_WORD_BITS == 32
    if (vector)
        time_crossover("vec_schoolbook_threshold", &params::vec_schoolbook_threshold, ladder(1, 32),
                       {"the scalar schoolbook", "the vector schoolbook"}, [](std::size_t n) {
                           return mul_routes(n, n, false, processor_picks(detail::mul_big_schoolbook),
                                             processor_picks(vec_schoolbook));
                       });
#endif
    // over the base case it replaces, Karatsuba off meanwhile
    if (ifma_run())
        for (const bool square : {false, true})
            time_crossover(square ? "ifma_sqr_threshold" : "ifma_mul_threshold",
                           square ? &params::ifma_sqr_threshold : &params::ifma_mul_threshold, ladder(1, 64),
                           {square ? "the square's base case" : "the base case", "the IFMA base case"},
                           [square](std::size_t n) {
                               return mul_routes(n, n, square, processor_picks(library_product),
                                                 processor_picks(ifma_product));
                           });
    time_crossover("mul_karatsuba_threshold", &params::mul_karatsuba_threshold, ladder(8, 200),
                   {"the schoolbook", "Karatsuba"}, [](std::size_t n) {
                       return mul_routes(n, n, false, scalar_forced(library_product),
                                         scalar_forced(detail::mul_big_karatsuba));
                   });
    time_crossover("sqr_karatsuba_threshold", &params::sqr_karatsuba_threshold, ladder(8, 300),
                   {"the square's base case", "Karatsuba's square"}, [](std::size_t n) {
                       return mul_routes(n, n, true, scalar_forced(library_product),
                                         scalar_forced(detail::mul_big_karatsuba));
                   });
    if (vector_base_run()) {
        static constexpr reach vec_reach = {detail::vec_schoolbook_max_words + 1, "vec_schoolbook_max_words + 1",
                                            "bignum/detail/vec_schoolbook.h"};
        static constexpr reach ifma_reach = {detail::ifma_max_words + 1, "ifma_max_words + 1",
                                             "bignum/detail/ifma_basecase.h"};
        // where the IFMA base case runs, its reach ends the fast base case:
        // above it the vector schoolbook (32-bit words) or the scalar one
        const reach& base_reach = ifma_run() ? ifma_reach : vec_reach;
        for (const bool square : {false, true})
            time_crossover(square ? "sqr_vec_karatsuba_threshold" : "mul_vec_karatsuba_threshold",
                           square ? &params::sqr_vec_karatsuba_threshold : &params::mul_vec_karatsuba_threshold,
                           ladder(20, base_reach.value - 1),
                           {square ? "the vector base case's square" : "the vector base case", "Karatsuba"},
                           [square](std::size_t n) {
                               return mul_routes(n, n, square, processor_picks(library_product),
                                                 processor_picks(detail::mul_big_karatsuba));
                           },
                           0, &base_reach);
    }
    time_toom(toom_timings_scalar, scalar_forced, false);
    if (vector_base_run())
        time_toom(toom_timings_vector, processor_picks, true);
    else if (!detail::vec_schoolbook_exists)
        mirror_scalar_crossovers();
    for (const bool square : {false, true})
        time_crossover(square ? "sqr_ntt_threshold" : "mul_ntt_threshold",
                       square ? &params::sqr_ntt_threshold : &params::mul_ntt_threshold,
                       ladder(square ? 200 : 300, square ? 6000 : 12000), {"the Toom layer", "the integer transform"},
                       [square](std::size_t n) {
                           return mul_routes(n, n, square, scalar_forced(library_product),
                                             scalar_forced(ntt_product));
                       });
    if (!vector)
        return;
    // against the routes mul_big takes below the transform in doubles
    time_crossover("mul_fp_ntt_threshold", &params::mul_fp_ntt_threshold, ladder(30, 2000),
                   {"mul_big below it", "the transform in doubles"}, [](std::size_t n) {
                       return mul_routes(n, n, false, processor_picks(library_product),
                                         processor_picks(fp_ntt_product));
                   });
    // at three times the shorter operand's length
    time_crossover("mul_fp_ntt_unbalanced_threshold", &params::mul_fp_ntt_unbalanced_threshold, ladder(30, 2000),
                   {"mul_big below it", "the transform in doubles"}, [](std::size_t n) {
                       return mul_routes(3 * n, n, false, processor_picks(library_product),
                                         processor_picks(fp_ntt_product));
                   });
    time_crossover("sqr_fp_ntt_threshold", &params::sqr_fp_ntt_threshold, ladder(20, 2000),
                   {"mul_big below it", "the transform in doubles"}, [](std::size_t n) {
                       return mul_routes(n, n, true, processor_picks(library_product),
                                         processor_picks(fp_ntt_product));
                   });
}

// The crossovers between long division, divide-and-conquer and the
// reciprocal route, on the products of one kind of routes (scalar or
// vector), with their fields and names.
struct division_set {
    bool scalar;
    const char *dc, *recip, *big_long, *big;
    field dc_at, recip_at, big_long_at, big_at;
};

constexpr division_set scalar_divisions = {
    true,
    "div_dc_threshold",
    "recip_big_threshold",
    "div_big_long_threshold",
    "div_big_threshold",
    &params::div_dc_threshold,
    &params::recip_big_threshold,
    &params::div_big_long_threshold,
    &params::div_big_threshold,
};

constexpr division_set vector_divisions = {
    false,
    "div_vec_dc_threshold",
    "recip_vec_big_threshold",
    "div_vec_big_long_threshold",
    "div_vec_big_threshold",
    &params::div_vec_dc_threshold,
    &params::recip_vec_big_threshold,
    &params::div_vec_big_long_threshold,
    &params::div_vec_big_threshold,
};

// A division with the routes of set d.
div_fn div_on(const division_set& d, div_fn f)
{
    return [&d, f](word_t* q, word_t* r, const word_t* x, std::size_t nx, const word_t* m, std::size_t nm) {
        routes_scalar(d.scalar);
        f(q, r, x, nx, m, nm);
    };
}

// Divide-and-conquer division one step: its top split at nm words, the
// halves by long division (the field off again below nm).
div_fn div_dc_step(const division_set& d)
{
    return div_on(d, [&d](word_t* q, word_t* r, const word_t* x, std::size_t nx, const word_t* m, std::size_t nm) {
        tuned.*d.dc_at = nm;
        detail::div_big_divide_conquer(q, r, x, nx, m, nm);
        tuned.*d.dc_at = never;
    });
}

// Long division against divide-and-conquer and the reciprocal's two
// routes, on the products of d's routes.
void time_short_divisions(const division_set& d)
{
    routes_scalar(d.scalar);
    time_crossover(d.dc, d.dc_at, ladder(8, 300), {"the long division", "divide-and-conquer division"},
                   [&d](std::size_t n) { return div_routes(n, n + 1, div_on(d, bignum::div_big), div_dc_step(d)); });
    // the threshold is the longest reciprocal by long division
    time_crossover(d.recip, d.recip_at, ladder(8, 400), {"the long division", "the Newton step"}, recip_routes, 1);
}

// Divide-and-conquer division against the reciprocal route, long quotients
// first: div_big takes the reciprocal route for long quotients from the
// balanced threshold on too, so that one is off meanwhile.
void time_long_divisions(const division_set& d)
{
    routes_scalar(d.scalar);
    time_crossover(d.big_long, d.big_long_at, ladder(16, 1000),
                   {"divide-and-conquer division", "the reciprocal route"}, [&d](std::size_t n) {
                       return div_routes(n, tuned.div_long_ratio * n, div_on(d, bignum::div_big),
                                         div_on(d, detail::div_big_reciprocal));
                   });
    time_crossover(d.big, d.big_at, ladder(100, 4000), {"divide-and-conquer division", "the reciprocal route"},
                   [&d](std::size_t n) {
                       return div_routes(n, n + 1, div_on(d, bignum::div_big), div_on(d, detail::div_big_reciprocal));
                   });
}

// The divisions' crossovers, on the products as timed, for the scalar
// routes and then the vector ones: long division against
// divide-and-conquer, the reciprocal, the reciprocal route's blocks, then
// that route against divide-and-conquer.
void time_divisions()
{
    time_short_divisions(scalar_divisions);
    // at the shortest quotients that take the transform blocks, with the
    // scalar routes forced: div_big_reciprocal takes them only there
    time_crossover("div_transform_threshold", &params::div_transform_threshold, ladder(200, 5000),
                   {"blocks by mul_big", "blocks by integer transforms"}, [](std::size_t n) {
                       return div_routes(n, tuned.div_transform_blocks * n,
                                         div_by_blocks(detail::div_blocks::by_mul_big, true),
                                         div_by_blocks(detail::div_blocks::by_integer_transform, true));
                   });
    time_long_divisions(scalar_divisions);
    if (!vector_run())
        return;
    time_short_divisions(vector_divisions);
    // at the long quotients' shape: the blocks in doubles are taken there
    // too while their transforms are small (div_blocks_small_words)
    time_crossover("div_fp_transform_threshold", &params::div_fp_transform_threshold, ladder(4, 1000),
                   {"blocks by mul_big", "blocks by transforms in doubles"}, [](std::size_t n) {
                       return div_routes(n, tuned.div_long_ratio * n,
                                         div_by_blocks(detail::div_blocks::by_mul_big, false),
                                         div_by_blocks(detail::div_blocks::by_double_transform, false));
                   });
    time_long_divisions(vector_divisions);
}

// The digits' crossover: runs split from it on, so the longest left whole
// are half as long.
void time_digits()
{
    const std::vector<std::size_t> runs = {8, 16, 32, 64, 128, 256, 512, 1024};
    const std::size_t at = crossover_index(title("radix_base_words"), runs, digits_routes);
    if (at == runs.size())
        write("radix_base_words", &params::radix_base_words, runs.back(), std::to_string(runs.back()),
              "runs a word at a time were faster over the whole range timed, to " + std::to_string(runs.back()) +
                  " words: a bound, not a crossover");
    else
        write("radix_base_words", &params::radix_base_words, runs[at] / 2);
}

// The value as a table spells it: a power of two as a shift.
std::string spelled_shift(std::size_t v)
{
    if (!std::has_single_bit(v))
        return std::to_string(v);
    return "std::size_t{1} << " + std::to_string(std::countr_zero(v));
}

// Two routes of the same shapes, the one above taken from its threshold on:
// where that is no higher, the lower route's threshold is never read.
struct shadowing {
    const char* lower;
    const char* upper;
    field lower_at, upper_at;
};

constexpr shadowing shadowings[] = {
    {"mul_toom3_threshold", "mul_toom44_threshold", &params::mul_toom3_threshold, &params::mul_toom44_threshold},
    {"mul_toom32_threshold", "mul_toom43_threshold", &params::mul_toom32_threshold, &params::mul_toom43_threshold},
    {"sqr_toom3_threshold", "sqr_toom4_threshold", &params::sqr_toom3_threshold, &params::sqr_toom4_threshold},
    {"mul_vec_toom3_threshold", "mul_vec_toom44_threshold", &params::mul_vec_toom3_threshold,
     &params::mul_vec_toom44_threshold},
    {"mul_vec_toom32_threshold", "mul_vec_toom43_threshold", &params::mul_vec_toom32_threshold,
     &params::mul_vec_toom43_threshold},
    {"sqr_vec_toom3_threshold", "sqr_vec_toom4_threshold", &params::sqr_vec_toom3_threshold,
     &params::sqr_vec_toom4_threshold},
};

// Says so in the comment of each lower threshold never read.
void mark_shadowed()
{
    for (const shadowing& s : shadowings) {
        if (found.count(s.lower) == 0 || found.count(s.upper) == 0 || tuned.*s.upper_at > tuned.*s.lower_at)
            continue;
        note(s.lower, std::string("never read: ") + s.upper + " is no higher");
    }
}

std::vector<table_entry> tune(tune_options options)
{
    const bool divisions_only = options.divisions_only;
    portable_kernels = options.generic;
    detail::kernels_force_portable(portable_kernels);
    detail::force_no_ifma(portable_kernels);
    tuned = detail::params_now();
    found.clear();
    const params table = tuned;
    if (divisions_only) {
        for (field f : division_fields)
            tuned.*f = never;
    } else {
        for (field f : scalar_fields)
            tuned.*f = never;
        if (vector_base_run() || !detail::vec_schoolbook_exists)
            for (field f : vector_base_fields)
                tuned.*f = never;
        if (vector_run()) {
            for (field f : vector_fields)
                tuned.*f = never;
        }
        else
            std::fprintf(stderr, "no vector routes on this processor: their crossovers as in the table in force\n\n");
        if (ifma_run())
            for (field f : ifma_fields)
                tuned.*f = never;
        else if (portable_kernels) {
            const char* off = "off: the generic table keeps the IFMA base case off, as it was timed";
            write("ifma_mul_threshold", &params::ifma_mul_threshold, never, "SIZE_MAX", off);
            write("ifma_sqr_threshold", &params::ifma_sqr_threshold, never, "SIZE_MAX", off);
        }
    }
    detail::params_set(&tuned);
    if (!divisions_only)
        time_products();
    time_divisions();
    if (!divisions_only)
        time_digits();
    mark_shadowed();
    detail::force_scalar(false);
    detail::kernels_force_portable(false);
    detail::force_no_ifma(false);
    detail::params_set(nullptr);
    // the rest are rules, or crossovers of the vector routes not timed here
    std::vector<table_entry> entries;
    for (const field_name& f : fields) {
        const auto it = found.find(f.name);
        if (it != found.end()) {
            entries.push_back(it->second);
            continue;
        }
        const std::size_t v = table.*f.at;
        const bool cache = f.at == &params::ntt_cache_block || f.at == &params::fp_ntt_cache_block;
        // 64-bit words have no vector schoolbook, so its crossover is never read there
        const bool read = detail::vec_schoolbook_exists || f.at != &params::vec_schoolbook_threshold;
        entries.push_back({f.name, read, cache ? spelled_shift(v) : std::to_string(v), "", ""});
    }
    return entries;
}

std::string processor_label()
{
    char label[128];
    detail::cpu_label(detail::cpu_this(), label, sizeof label);
    return label;
}

// The models a new class of this processor takes, as the known ones do:
// AMD's sixteen models of a family, others' one model.
struct model_range {
    unsigned first, last;
};

bool amd(const detail::cpu_identity& id)
{
    return std::string(id.vendor) == "AuthenticAMD";
}

model_range new_class_models(const detail::cpu_identity& id)
{
    const unsigned first = amd(id) ? id.model / 16 * 16 : id.model;
    return {first, amd(id) ? first + 15 : first};
}

// Whether this processor is of no known class.
bool unknown_class()
{
    return &detail::processor_class_now() == &detail::generic_class;
}

std::string class_name(bool generic)
{
    if (generic)
        return detail::generic_class.name;
    if (!unknown_class())
        return detail::processor_class_now().name;
    const detail::cpu_identity& id = detail::cpu_this();
    const model_range m = new_class_models(id);
    const std::string vendor = amd(id) ? "amd" : std::string(id.vendor) == "GenuineIntel" ? "intel" : "other";
    return vendor + "_family" + std::to_string(id.family) +
           (m.first == m.last ? "_model_" + std::to_string(m.first)
                              : "_models_" + std::to_string(m.first) + "_" + std::to_string(m.last));
}

std::string class_line(bool generic)
{
    if (generic || !unknown_class())
        return "";
    const detail::cpu_identity& id = detail::cpu_this();
    const model_range m = new_class_models(id);
    const std::string name = class_name(false);
    return "{\"" + name + "\", \"" + id.vendor + "\", " + std::to_string(id.family) + ", " +
           std::to_string(m.first) + ", " + std::to_string(m.last) + ", &params_" + name + "},";
}

}  // namespace

#define TUNING_NAME_(bits) tuning_w##bits
#define TUNING_NAME(bits) TUNING_NAME_(bits)
const width_tuning TUNING_NAME(BIGNUM_WORD_BITS) = {bignum::word_bits, tune, processor_label, class_name, class_line};
