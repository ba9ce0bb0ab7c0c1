// radixwide / radixnarrow: reads a bit count N and the digits of a decimal
// fraction, prints its first N bits rounded half to even as hex groups.
// Exits 1, with nothing written, when standard input cannot be read; 1 also
// when the line cannot be written whole; aborts on a bad count.
#include "convert_dec_frac_part.h"
#include "dec_frac_part.h"
#include "read_bit_count.h"
#include "read_rounding_digits.h"
#include "write_bin_frac_part.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

constexpr std::uint32_t max_bit_count = 10000000;

int main()
{
    // The records live for the whole run and their storage is left to the
    // process exit; static storage keeps it reachable to the leak checker.
    static dec_frac_part dec;
    static bin_frac_part bin;

    // The pipe's own size: a pipe full of digits comes in one read, and a
    // long input in a sixteenth of the reads the default buffer would take.
    static char in_buf[1 << 16];
    std::setvbuf(stdin, in_buf, _IOFBF, sizeof in_buf);

    // The readers stop at a failed read as at the end of the input; only the
    // error flag tells the two apart, and what was read is then not the input.
    std::int32_t nbits = 0;
    const bool counted = read_bit_count(stdin, &nbits) != 0;
    if (std::ferror(stdin))
        return 1;
    // N - 1 taken unsigned puts 0 and every negative count above the limit.
    if (!counted || static_cast<std::uint32_t>(nbits) - 1 > max_bit_count - 1)
        std::abort();
    // Only the digits that can change the rounding are kept; no digits
    // converts as zero.
    read_rounding_digits(stdin, &dec, nbits);
    if (std::ferror(stdin))
        return 1;
    normalize_dec_frac_part(&dec);
    const int carry = convert_dec_frac_part(&bin, &dec, nbits);
    write_bin_frac_part(stdout, &bin, carry);
    std::putchar('\n');
    // A line that was not written whole is a failure, reported by status only.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return 1;
    return 0;
}
