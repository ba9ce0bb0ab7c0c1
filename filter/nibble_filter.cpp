#include "nibble_filter.h"

#include <array>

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

}  // namespace

std::size_t pack_nibbles(nibble_state *state, const unsigned char *in,
                         std::size_t len, char *out)
{
    unsigned acc = state->acc;
    unsigned bit_num = state->bit_num;
    std::size_t n_out = 0;
    // Invariant: bit_num < 4 and acc < 2^bit_num; n_out <= i, so out never
    // runs ahead of in.
    for (std::size_t i = 0; i < len; ++i) {
        const unsigned char cls = classes[in[i]];
        if (cls == line_end) {
            out[n_out++] = '\n';
        } else if (cls != skipped) {
            acc = acc * 2 + (cls == solid_cell ? 1u : 0u);
            if (++bit_num == 4) {
                out[n_out++] = hex_digits[acc];
                acc = 0;
                bit_num = 0;
            }
        }
    }
    state->acc = acc;
    state->bit_num = bit_num;
    return n_out;
}
