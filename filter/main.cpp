// nibblepack: reads a printed map picture on standard input and writes its
// cells as hex digits on standard output. Exit status 1 when the input
// cannot be read or the output cannot be written, else 0.
#include "nibble_filter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <unistd.h>

namespace {

// Big enough that a full pipe (64 KiB) is taken in one read; the output of
// a block is never longer than the block.
constexpr std::size_t block_size = std::size_t{1} << 17;

unsigned char in_buf[block_size];
char out_buf[block_size];

bool write_all(const char *p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = write(STDOUT_FILENO, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

int main()
{
    nibble_state state{0, 0};
    for (;;) {
        const ssize_t r = read(STDIN_FILENO, in_buf, block_size);
        if (r == 0)
            break;
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return EXIT_FAILURE;
        }
        const std::size_t n = pack_nibbles(&state, in_buf, static_cast<std::size_t>(r), out_buf);
        if (!write_all(out_buf, n))
            return EXIT_FAILURE;
    }
    // A digit still incomplete at the end is dropped. Closing reports a write
    // error that a file system defers to the close; EBADF means standard
    // output was never open, and then nothing was written to it.
    if (close(STDOUT_FILENO) != 0 && errno != EBADF)
        return EXIT_FAILURE;
    return EXIT_SUCCESS;
}
