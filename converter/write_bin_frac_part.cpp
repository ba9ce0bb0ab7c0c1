#include "write_bin_frac_part.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int group_bits = 32;
constexpr int limbs_per_group = group_bits / limb_bits;
static_assert(group_bits % limb_bits == 0);

// Group g packs limbs g * limbs_per_group onward, the lower index in the
// higher bits; limbs past the end count as zero.
static std::uint32_t group_value(const bin_frac_part *bin, std::int32_t g)
{
    std::uint32_t value = 0;
    for (int j = 0; j < limbs_per_group; ++j) {
        const std::int32_t i = g * limbs_per_group + j;
        const std::uint32_t limb = i < bin->len ? bin->data[i] : 0;
        value |= limb << (group_bits - limb_bits * (j + 1));
    }
    return value;
}

// The two lowercase hex digits of every byte value, "00" to "ff".
static constexpr std::array<char, 512> hex_pairs = [] {
    constexpr char hex[] = "0123456789abcdef";
    std::array<char, 512> pairs{};
    for (std::size_t b = 0; b < 256; ++b) {
        pairs[2 * b] = hex[b >> 4];
        pairs[2 * b + 1] = hex[b & 0xf];
    }
    return pairs;
}();

void write_bin_frac_part(std::FILE *stream, const bin_frac_part *bin, int carry)
{
    constexpr std::size_t group_chars = 9;  // a space and eight hex digits
    // The line is built a few thousand groups at a time, so that a large
    // count costs one fwrite per chunk rather than one call per character,
    // and the buffer stays the same size whatever the count.
    char buf[group_chars * 8192];
    std::size_t n = 0;
    if (carry) {
        buf[n++] = '1';
        buf[n++] = ' ';
    }
    const std::int32_t groups = bin->len / limbs_per_group + (bin->len % limbs_per_group != 0);
    for (std::int32_t g = 0; g < groups; ++g) {
        if (n > sizeof buf - group_chars) {
            if (std::fwrite(buf, 1, n, stream) != n)
                return;
            n = 0;
        }
        if (g > 0)
            buf[n++] = ' ';
        const std::uint32_t value = group_value(bin, g);
        for (int shift = group_bits - 8; shift >= 0; shift -= 8, n += 2)
            std::memcpy(buf + n, &hex_pairs[2 * ((value >> shift) & 0xff)], 2);
    }
    if (n > 0)
        std::fwrite(buf, 1, n, stream);
}
