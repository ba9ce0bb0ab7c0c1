// Reference converter for the benchmark: reads the same input as radixwide
// and prints the same line, computed as one exact big-integer division with
// GMP (gmp_conversion.h) after the digits' trailing zeros, which leave the
// result as it is, are dropped.
#include "gmp_conversion.h"

#include <gmp.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr long max_bits = 10000000;

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The whole of standard input in one buffer: sized once from a regular
// file's size, else grown by half, so that the peak is about the digits.
std::string read_all(int fd)
{
    struct stat st {};
    std::size_t cap = 1 << 16;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        cap = static_cast<std::size_t>(st.st_size) + 1;
    std::string s(cap, '\0');
    std::size_t len = 0;
    for (;;) {
        if (len == s.size())
            s.resize(s.size() + s.size() / 2);
        const ssize_t got = read(fd, s.data() + len, s.size() - len);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        len += static_cast<std::size_t>(got);
    }
    s.resize(len);
    return s;
}

// The bit count as "%d" reads it: white space, an optional sign, digits.  No
// digits, or a value outside 1..max_bits, aborts as the converter does.
long read_count(const std::string& s, std::size_t& pos)
{
    while (pos < s.size() && is_space(s[pos]))
        ++pos;
    const bool negative = pos < s.size() && s[pos] == '-';
    if (pos < s.size() && (s[pos] == '-' || s[pos] == '+'))
        ++pos;
    if (pos == s.size() || !is_digit(s[pos]))
        std::abort();
    long n = 0;
    // Saturates just above the limit, so long counts cannot overflow.
    for (; pos < s.size() && is_digit(s[pos]); ++pos)
        if (n <= max_bits)
            n = n * 10 + (s[pos] - '0');
    if (negative || n < 1 || n > max_bits)
        std::abort();
    return n;
}

}  // namespace

int main()
{
    std::string in = read_all(STDIN_FILENO);
    std::size_t pos = 0;
    const long nbits = read_count(in, pos);
    while (pos < in.size() && is_space(in[pos]))
        ++pos;
    const std::size_t first = pos;
    while (pos < in.size() && is_digit(in[pos]))
        ++pos;
    std::size_t last = pos;
    while (last > first && in[last - 1] == '0')
        --last;
    const auto n = static_cast<unsigned long>(nbits);

    in.resize(last);
    mpz_t q;
    mpz_init(q);
    gmp_conversion(q, nullptr, in.c_str() + first, last - first, n);
    const std::string out = conversion_line(q, n);
    mpz_clear(q);
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return EXIT_FAILURE;
    return EXIT_SUCCESS;
}
