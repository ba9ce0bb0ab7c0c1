// Reference converter for the benchmark: reads the same input as radixwide
// and prints the same line, computed as one exact big-integer division with
// GMP.  For digits D of length L and N bits the result is
//   R = round-half-even(D * 2^N / 10^L),
// whose bit N is the carry into the integer part and whose low N bits are the
// fraction, printed left-aligned in 32-bit groups.
#include <gmp.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    const unsigned long ndigits = last - first;

    mpz_t q;
    mpz_init(q);
    if (ndigits > 0) {
        in.resize(last);
        mpz_t den;
        mpz_t r;
        mpz_inits(den, r, nullptr);
        mpz_set_str(q, in.c_str() + first, 10);
        // 10^L = 5^L * 2^L: the powers of two cancel against 2^N, which
        // leaves the smaller divisor 5^L whenever N >= L.
        mpz_ui_pow_ui(den, 5, ndigits);
        if (n >= ndigits)
            mpz_mul_2exp(q, q, n - ndigits);
        else
            mpz_mul_2exp(den, den, ndigits - n);
        mpz_tdiv_qr(q, r, q, den);
        mpz_mul_2exp(r, r, 1);
        const int half = mpz_cmp(r, den);
        if (half > 0 || (half == 0 && mpz_odd_p(q)))
            mpz_add_ui(q, q, 1);
        mpz_clears(den, r, nullptr);
    }
    // R <= 2^N, so bit N is set only when R = 2^N: the carry, all groups zero.
    const bool carry = mpz_tstbit(q, n) != 0;
    if (carry)
        mpz_set_ui(q, 0);

    const std::size_t groups = (n + 31) / 32;
    mpz_mul_2exp(q, q, groups * 32 - n);
    const std::size_t prefix = carry ? 2 : 0;
    std::string out(prefix + groups * 9, '0');
    if (carry)
        out.replace(0, 2, "1 ");
    // The 8*groups hex digits go to the tail end of the line, groups bytes
    // after where the first group belongs, then move forward one group at a
    // time.  Group g moves from head + groups + 8g to head + 9g: never
    // later, so each move (and the space after it) lands on bytes already
    // moved or not yet needed.
    char* head = out.data() + prefix;
    char* hex = head + groups;
    const std::size_t width = mpz_sizeinbase(q, 16);  // exact for base 16
    mpz_get_str(hex + groups * 8 - width, 16, q);     // its NUL lands on out's terminator
    mpz_clear(q);
    for (std::size_t g = 0; g < groups; ++g) {
        std::memmove(head + 9 * g, hex + 8 * g, 8);
        head[9 * g + 8] = ' ';
    }
    out.back() = '\n';
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return EXIT_FAILURE;
    return EXIT_SUCCESS;
}
