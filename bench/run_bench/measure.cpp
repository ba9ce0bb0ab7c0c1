/*
 * Runs a list of commands on one input, first in a checked warm-up round, then in timed rounds
 * whose samples replace the warm-up's times. The reference must stay first in the list: without an
 * expected file, later commands are compared with what it has just written. Times, peaks and
 * mismatches go into the contenders; the round count and the failure go into the returned
 * measurement.
 */
#include "measure.h"

#include "case_files.h"
#include "timed_run.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

contender command(std::vector<std::string> argv, bool checked)
{
    contender c;
    c.argv = std::move(argv);
    c.checked = checked;
    return c;
}

measurement measure(std::vector<contender>& cmds, const std::string& input, const std::string& expected,
                    const std::string& dir, const options& opt)
{
    measurement m;
    const std::string ref_out = expected.empty() ? dir + "/ref.out" : expected;
    const std::string ours_out = dir + "/ours.out";
    double warm_seconds = 0;
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        contender& c = cmds[i];
        const bool reference = i == 0;
        // The reference is not compared, whatever its checked flag says; its output is kept just
        // when it has to serve as the expected file.
        const std::string out =
            reference ? (expected.empty() ? ref_out : "/dev/null") : (c.checked ? ours_out : "/dev/null");
        const timed_run r = run_once(c.argv, c.input.empty() ? input : c.input, out);
        if (!r.failure.empty()) {
            m.failure = c.argv[0] + " " + r.failure;
            return m;
        }
        warm_seconds += r.seconds;
        // Stands as the whole sample if the warm-up round uses up the budget.
        c.seconds = {r.seconds};
        c.peak_kib = r.maxrss_kib;
        if (!reference && c.checked) {
            c.mismatch = compare_files(ours_out, ref_out);
            std::filesystem::remove(ours_out);
        }
    }
    if (expected.empty())
        std::filesystem::remove(ref_out);

    // A warm-up round past the budget is the sample: more would only bust it.
    if (opt.forced_pairs == 0 && warm_seconds > opt.budget_seconds) {
        m.rounds = 1;
        return m;
    }
    m.rounds = pair_count(warm_seconds, opt.budget_seconds, opt.forced_pairs);
    std::vector<std::function<double()>> timed;
    for (contender& c : cmds)
        timed.emplace_back([&] {
            const timed_run r = run_once(c.argv, c.input.empty() ? input : c.input, "/dev/null");
            if (!r.failure.empty()) {
                m.failure = c.argv[0] + " " + r.failure;
                // A negative time marks the failed run. When no samples come back, the round count
                // returns to 0 and m.failure says why.
                return -1.0;
            }
            // The peak carries over from the warm-up, though its time does not.
            c.peak_kib = std::max(c.peak_kib, r.maxrss_kib);
            return r.seconds;
        });
    const auto samples = rotate(m.rounds, timed);
    if (!samples) {
        m.rounds = 0;
        return m;
    }
    for (std::size_t i = 0; i < cmds.size(); ++i)
        cmds[i].seconds = (*samples)[i];
    return m;
}
