/*
 * Sums up a sample of times and derives a row's status. A status set beforehand wins; otherwise
 * status_of builds one from the bounds. went_wrong looks at the set status alone, so a row over
 * its bound does not count as a failed run.
 */
#include "result.h"

#include "bench_stats.h"

#include <algorithm>

times times_of(const std::vector<double>& seconds)
{
    // An empty sample would leave both iterators at the end, where they must not be read.
    const auto [least, greatest] = std::minmax_element(seconds.begin(), seconds.end());
    return {median(seconds), *least, *greatest};
}

std::string status_of(const row& r)
{
    if (!r.status.empty())
        return r.status;
    std::string over;
    // Two broken bounds give, for example, over: ref, memory.
    const auto note = [&](bool is_over, const char* what) {
        if (is_over)
            over += over.empty() ? std::string("over: ") + what : std::string(", ") + what;
    };
    note(r.vs_ref.over(), "ref");
    note(r.vs_wide.over(), "wide");
    note(r.vs_floor.over(), "floor");
    note(r.slope.over(), "slope");
    note(r.limit_kib >= 0 && r.ours_kib > r.limit_kib, "memory");
    if (!over.empty())
        return over;
    const bool any = r.vs_ref.checked() || r.vs_wide.checked() || r.vs_floor.checked() || r.slope.checked() ||
                     r.limit_kib >= 0;
    return any ? "ok" : "";
}

row status_row(const std::string& name, const std::string& program, const std::string& status)
{
    row r;
    r.name = name;
    r.program = program;
    r.status = status;
    return r;
}

bool went_wrong(const row& r)
{
    return r.status == "MISMATCH" || r.status.rfind("FAILED", 0) == 0;
}
