#include "bin_frac_part.h"

#include <cassert>
#include <cstdlib>

void init_bin_frac_part(bin_frac_part *bin, std::int32_t nbits)
{
    if (nbits < 0)
        std::abort();
    // nbits / W rounded up, without the overflow of nbits + W - 1.
    bin->len = nbits / limb_bits + (nbits % limb_bits != 0);
    bin->nbits = nbits;
    bin->data = static_cast<limb_t *>(std::calloc(static_cast<std::size_t>(bin->len), sizeof(limb_t)));
    if (bin->data == nullptr && bin->len != 0)
        std::abort();
}

// Whether pos is a bit of bin's limbs, the bound every bit access relies on.
[[maybe_unused]] static bool holds_bit(const bin_frac_part *bin, std::uint32_t pos)
{
    return std::int64_t{pos} < std::int64_t{bin->len} * limb_bits;
}

// The limb bit that holds fraction bit pos, as a one-bit mask.
static limb_t bit_mask(std::uint32_t pos)
{
    return static_cast<limb_t>(limb_t{1} << (limb_bits - 1 - static_cast<int>(pos % limb_bits)));
}

void set_bit(bin_frac_part *bin, std::uint32_t pos, std::int32_t val)
{
    assert(holds_bit(bin, pos));
    if (val & 1)
        bin->data[pos / limb_bits] |= bit_mask(pos);
}

int get_bit(const bin_frac_part *bin, std::uint32_t pos)
{
    assert(holds_bit(bin, pos));
    return (bin->data[pos / limb_bits] & bit_mask(pos)) != 0;
}

int add_bit(bin_frac_part *bin, std::uint32_t pos, std::int32_t val)
{
    assert(holds_bit(bin, pos));
    if ((val & 1) == 0)
        return 0;
    std::uint32_t i = pos / limb_bits;
    limb_t add = bit_mask(pos);
    // A limb sum taken mod 2^W is below the addend exactly when it wrapped,
    // which carries 1 into the limb before.
    for (;;) {
        const limb_t sum = static_cast<limb_t>(bin->data[i] + add);
        bin->data[i] = sum;
        if (sum >= add)
            return 0;
        if (i == 0)
            return 1;
        --i;
        add = 1;
    }
}
