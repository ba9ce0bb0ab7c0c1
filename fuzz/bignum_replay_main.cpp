// fuzz_bignum as a plain program: replays the files and directories given
// (replay.h). With --routes first, it then prints every route with the
// times it was taken, unforced and forced, and fails if one that runs here
// was never taken unforced, a scalar one never forced, or a vector one
// forced.
#include "fuzz_bignum_routes.h"
#include "replay.h"

#include "bignum/word.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Prints the table; true when every route was taken as the header says.
bool report_routes()
{
    using bignum::detail::route;
    std::printf("routes at %d-bit words, vector unit %s\n", bignum::word_bits,
                bignum::detail::vector_unit() ? "present" : "absent");
    std::printf("%-20s %10s %10s\n", "route", "unforced", "forced");
    bool complete = true;
    for (int i = 0; i < bignum::detail::route_count; ++i) {
        const auto r = static_cast<route>(i);
        const std::size_t unforced = fuzz_bignum_routes(false).taken[i], forced = fuzz_bignum_routes(true).taken[i];
        const bool runs = route_runs_here(r), runs_forced = runs && !is_vector_route(r);
        const char *fault = runs && unforced == 0          ? "  never taken unforced"
                            : runs_forced && forced == 0   ? "  never taken forced"
                            : !runs_forced && forced != 0  ? "  taken forced"
                            : !runs && unforced != 0       ? "  taken, yet cannot run here"
                                                           : "";
        complete = complete && fault[0] == '\0';
        std::printf("%-20s %10zu %10zu%s%s\n", bignum::detail::route_name(r), unforced, forced, fault,
                    runs ? "" : "  (does not run here)");
    }
    return complete;
}

}  // namespace

int main(int argc, char **argv)
{
    const bool routes = argc > 1 && std::strcmp(argv[1], "--routes") == 0;
    const int first = routes ? 2 : 1;
    if (!replay_paths(argv + first, argc - first))
        return 1;
    return !routes || report_routes() ? 0 : 1;
}
