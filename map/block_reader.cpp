#include "block_reader.h"

#include <cerrno>

namespace roomgrid {

bool refill_block(block_reader &in)
{
    in.pos = 0;
    in.len = 0;
    if (in.error != 0)
        return false;
    errno = 0;
    in.len = std::fread(in.text, 1, sizeof in.text, in.file);
    // A short block is the end of the file or a read error; a read error
    // stops all reading, though the characters before it are still used.
    if (in.len < sizeof in.text && std::ferror(in.file))
        in.error = errno != 0 ? errno : EIO;
    return in.len > 0;
}

} // namespace roomgrid
