#include "nibble_filter.h"

#include <array>
#include <cassert>

#ifdef __SSE2__
#include <cstring>
#include <emmintrin.h>
#endif

namespace {

// One class per byte value, so the loop does a single lookup per byte.
enum byte_class : unsigned char { skipped, open_cell, solid_cell, line_end };

constexpr std::array<unsigned char, 256> make_classes()
{
    std::array<unsigned char, 256> classes{};  // all skipped
    classes['.'] = open_cell;
    classes['#'] = solid_cell;
    classes['\n'] = line_end;
    return classes;
}

constexpr std::array<unsigned char, 256> classes = make_classes();

constexpr char hex_digits[] = "0123456789abcdef";

// Whether state is one a block can leave: 0 to 3 cells held, and nothing
// in acc above them.
[[maybe_unused]] bool valid_state(const nibble_state &state)
{
    return state.cells_held < 4 && state.acc < 1u << state.cells_held;
}

}  // namespace

std::size_t pack_nibbles_bytewise(nibble_state *state, const unsigned char *in, std::size_t len, char *out)
{
    assert(valid_state(*state));
    unsigned acc = state->acc;
    unsigned cells_held = state->cells_held;
    std::size_t n_out = 0;
    // Invariant: cells_held < 4 and acc < 2^cells_held; n_out <= i, so out never
    // runs ahead of in.
    for (std::size_t i = 0; i < len; ++i) {
        const unsigned char cls = classes[in[i]];
        if (cls == line_end) {
            out[n_out++] = '\n';
        } else if (cls != skipped) {
            acc = acc * 2 + (cls == solid_cell ? 1u : 0u);
            if (++cells_held == 4) {
                out[n_out++] = hex_digits[acc];
                acc = 0;
                cells_held = 0;
            }
        }
    }
    state->acc = acc;
    state->cells_held = cells_held;
    return n_out;
}

#ifdef __SSE2__

namespace {

// The two digits of eight cells whose solid cells are the set bits of b,
// the first cell in bit 0: each nibble of b read from its low bit up.
constexpr std::array<std::array<char, 2>, 256> make_digit_pairs()
{
    std::array<std::array<char, 2>, 256> pairs{};
    for (unsigned b = 0; b < 256; ++b) {
        for (unsigned half = 0; half < 2; ++half) {
            unsigned digit = 0;
            for (unsigned cell = 0; cell < 4; ++cell)
                digit = digit * 2 + (b >> (half * 4 + cell) & 1u);
            pairs[b][half] = hex_digits[digit];
        }
    }
    return pairs;
}

constexpr std::array<std::array<char, 2>, 256> digit_pairs = make_digit_pairs();

}  // namespace

std::size_t pack_nibbles(nibble_state *state, const unsigned char *in, std::size_t len, char *out)
{
    const __m128i solid_byte = _mm_set1_epi8('#');
    const __m128i open_byte = _mm_set1_epi8('.');
    assert(valid_state(*state));
    nibble_state s = *state;
    std::size_t i = 0;
    std::size_t n_out = 0;
    // Invariant: n_out <= i, as in the byte path. When no digit is under way
    // and all 16 bytes are cells, the byte path would write exactly four
    // digits, digit k from bytes 4k to 4k+3 with the first as its top bit,
    // and end with no digit under way again. movemask puts byte j's
    // comparison in bit j, so bits 4k to 4k+3 of solid are digit k's cells
    // from its top bit down, which digit_pairs turns around.
    while (len - i >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        const auto solid = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, solid_byte)));
        const auto open = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, open_byte)));
        if ((solid | open) == 0xffff && s.cells_held == 0) {
            std::memcpy(out + n_out, digit_pairs[solid & 0xff].data(), 2);
            std::memcpy(out + n_out + 2, digit_pairs[solid >> 8].data(), 2);
            n_out += 4;
            i += 16;
            continue;
        }
        // A line end or skipped byte: the byte path takes the whole 16. Only
        // cells, but a digit under way: it completes that digit, after which
        // the 16 bytes from there can go the fast way.
        const std::size_t k = (solid | open) != 0xffff ? 16 : 4 - s.cells_held;
        n_out += pack_nibbles_bytewise(&s, in + i, k, out + n_out);
        i += k;
    }
    n_out += pack_nibbles_bytewise(&s, in + i, len - i, out + n_out);
    *state = s;
    return n_out;
}

#else

std::size_t pack_nibbles(nibble_state *state, const unsigned char *in, std::size_t len, char *out)
{
    return pack_nibbles_bytewise(state, in, len, out);
}

#endif
