#include "nibble_filter.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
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

// The two digits of eight cells whose solid cells are the set bits of b,
// the first cell in bit 7: the high nibble, then the low one.
constexpr std::array<std::array<char, 2>, 256> make_digit_pairs()
{
    std::array<std::array<char, 2>, 256> pairs{};
    for (unsigned b = 0; b < 256; ++b)
        pairs[b] = {hex_digits[b >> 4], hex_digits[b & 15]};
    return pairs;
}

constexpr std::array<std::array<char, 2>, 256> digit_pairs = make_digit_pairs();

constexpr std::uint64_t low_bits = 0x0101010101010101u;   // bit 0 of each byte
constexpr std::uint64_t high_bits = 0x8080808080808080u;  // bit 7 of each byte
constexpr std::uint64_t low_seven = 0x7f7f7f7f7f7f7f7fu;

// The eight bytes at p as one word, the first in the lowest byte.
std::uint64_t load_bytes(const unsigned char *p)
{
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t r = 0;
        for (unsigned k = 0; k < 8; ++k, w >>= 8)
            r = r << 8 | (w & 0xff);
        w = r;
    }
    return w;
}

// Bit 7 of each byte of the result is set exactly where that byte of x is
// zero: adding 0x7f to its low seven bits carries into bit 7 unless they are
// all zero, and x's own bit 7 is or'ed in; no carry crosses a byte.
std::uint64_t zero_bytes(std::uint64_t x)
{
    return ~(((x & low_seven) + low_seven) | x | low_seven);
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

std::size_t pack_nibbles_words(nibble_state *state, const unsigned char *in, std::size_t len, char *out)
{
    assert(valid_state(*state));
    nibble_state s = *state;
    std::size_t i = 0;
    std::size_t n_out = 0;
    // Invariant: n_out <= i, as in the byte path. When no digit is under way
    // and all 8 bytes are cells, the byte path would write exactly two
    // digits, the first from bytes 0 to 3 with byte 0 as its top bit, and
    // end with no digit under way again. '#' is odd and '.' even, so bit 0
    // of each byte is its cell. The factor is the sum of 2^(63 - 9j) for j
    // in [0, 8): term j moves bit 0 of byte k to bit 8k + 63 - 9j, which is
    // 63 - k for j = k, and no two pairs (k, j) share a bit, so nothing
    // carries and the top byte holds the cells, byte 0's in bit 7.
    while (len - i >= 8) {
        const std::uint64_t w = load_bytes(in + i);
        const std::uint64_t cells = zero_bytes(w ^ '#' * low_bits) | zero_bytes(w ^ '.' * low_bits);
        if (cells == high_bits && s.cells_held == 0) {
            const auto b = static_cast<unsigned>(((w & low_bits) * 0x8040201008040201u) >> 56);
            std::memcpy(out + n_out, digit_pairs[b].data(), 2);
            n_out += 2;
            i += 8;
            continue;
        }
        // The byte path takes the bytes up to the first that is no cell, or
        // the cells that complete the digit under way; the bytes after them
        // may go the fast way again.
        const std::uint64_t others = ~cells & high_bits;
        const std::size_t k =
            others != 0 ? static_cast<std::size_t>(std::countr_zero(others)) / 8 + 1 : 4 - s.cells_held;
        n_out += pack_nibbles_bytewise(&s, in + i, k, out + n_out);
        i += k;
    }
    n_out += pack_nibbles_bytewise(&s, in + i, len - i, out + n_out);
    *state = s;
    return n_out;
}

#if defined(__x86_64__)

namespace {

// Bit j set where byte j of the 64 at p is c's byte.
__attribute__((target("avx2"))) std::uint64_t byte_mask(const unsigned char *p, __m256i c)
{
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
    const auto lo_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, c)));
    const auto hi_bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, c)));
    return std::uint64_t{hi_bits} << 32 | lo_bits;
}

}  // namespace

bool avx2_present()
{
    return __builtin_cpu_supports("avx2");
}

__attribute__((target("avx2"))) std::size_t pack_nibbles_avx2(nibble_state *state, const unsigned char *in,
                                                              std::size_t len, char *out)
{
    const __m256i solid_byte = _mm256_set1_epi8('#');
    const __m256i open_byte = _mm256_set1_epi8('.');
    const __m128i low_nibble = _mm_set1_epi8(0x0f);
    // The digit of each nibble read from its low bit up.
    const __m128i turned_digits =
        _mm_setr_epi8('0', '8', '4', 'c', '2', 'a', '6', 'e', '1', '9', '5', 'd', '3', 'b', '7', 'f');
    assert(valid_state(*state));
    nibble_state s = *state;
    std::size_t i = 0;
    std::size_t n_out = 0;
    // Invariant: n_out <= i, as in the byte path. When no digit is under way
    // and all 64 bytes are cells, the byte path would write exactly 16
    // digits, digit k from bytes 4k to 4k+3 with the first as its top bit,
    // and end with no digit under way again. movemask puts byte j's
    // comparison in bit j, so nibble k of solid holds digit k's cells from
    // its low bit up; the unpack puts nibble k in byte k, and the shuffle
    // turns each into its digit.
    while (len - i >= 64) {
        const std::uint64_t solid = byte_mask(in + i, solid_byte);
        const std::uint64_t cells = solid | byte_mask(in + i, open_byte);
        if (cells == ~std::uint64_t{0} && s.cells_held == 0) {
            const __m128i bits = _mm_cvtsi64_si128(static_cast<long long>(solid));
            const __m128i nibbles = _mm_unpacklo_epi8(_mm_and_si128(bits, low_nibble),
                                                      _mm_and_si128(_mm_srli_epi16(bits, 4), low_nibble));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + n_out),
                             _mm_shuffle_epi8(turned_digits, nibbles));
            n_out += 16;
            i += 64;
            continue;
        }
        // As in the word path, but the bytes up to the first that is no cell
        // go to the word path, which takes the cells before it 8 at a time.
        const std::size_t k = cells != ~std::uint64_t{0}
                                  ? static_cast<std::size_t>(std::countr_zero(~cells)) + 1
                                  : 4 - s.cells_held;
        n_out += pack_nibbles_words(&s, in + i, k, out + n_out);
        i += k;
    }
    n_out += pack_nibbles_words(&s, in + i, len - i, out + n_out);
    *state = s;
    return n_out;
}

std::size_t pack_nibbles(nibble_state *state, const unsigned char *in, std::size_t len, char *out)
{
    static const bool vector = avx2_present();
    return vector ? pack_nibbles_avx2(state, in, len, out) : pack_nibbles_words(state, in, len, out);
}

#else

std::size_t pack_nibbles(nibble_state *state, const unsigned char *in, std::size_t len, char *out)
{
    return pack_nibbles_words(state, in, len, out);
}

#endif
