/*
 * Drains the block when put_chars lacks room or output ends.
 */
#include "block_writer.h"

namespace roomgrid {

bool flush_block(block_writer &out)
{
    if (!out.failed && out.len > 0 &&
        std::fwrite(out.text, 1, out.len, out.file) != out.len)
        out.failed = true;
    // Reset even on failure, since put_chars then copies without checking.
    out.len = 0;
    return !out.failed;
}

} // namespace roomgrid
