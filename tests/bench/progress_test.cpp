// The estimate of the time a run still needs, from the last run's times or
// from the units run so far, each unit weighed by its size.
#include "progress.h"

#include <gtest/gtest.h>

namespace {

unit_time ran(const char* kind, double size, double took, int rounds)
{
    return {kind, size, -1, took, rounds};
}

unit_time to_run(const char* kind, double size, double last = -1)
{
    return {kind, size, last};
}

TEST(run_bench_estimate, the_last_run_where_known)
{
    const std::vector<unit_time> units{to_run("converter", 1, 2.5), to_run("filter", 9, 4)};
    EXPECT_DOUBLE_EQ(seconds_left(units, 0, options{}), 6.5);
    EXPECT_DOUBLE_EQ(seconds_left(units, 1, options{}), 4);
    EXPECT_DOUBLE_EQ(seconds_left(units, 2, options{}), 0);
    // nothing known and nothing run: no estimate
    EXPECT_LT(seconds_left({to_run("converter", 1)}, 0, options{}), 0);
}

TEST(run_bench_estimate, weighs_each_unit_by_its_size)
{
    // 3 forced rounds after the warm-up: 4 rounds of 0.5 s per unit of size
    const options forced{.forced_pairs = 3};
    const std::vector<unit_time> units{ran("converter", 1, 2, 3), to_run("converter", 10),
                                       to_run("converter", 100)};
    EXPECT_DOUBLE_EQ(seconds_left(units, 1, forced), 4 * 0.5 * 110);

    // By the budget, a round of 0.05 s gets 21 rounds, one of 1 s 7 (25 s
    // in), one of 30 s none after the warm-up; 8 rounds of 0.005 s per size.
    const std::vector<unit_time> budgeted{ran("converter", 1, 0.04, 7), to_run("converter", 10),
                                          to_run("converter", 200), to_run("converter", 6000)};
    EXPECT_NEAR(seconds_left(budgeted, 1, options{}), 0.05 * 22 + 1 * 8 + 30, 1e-9);
}

TEST(run_bench_estimate, a_rate_per_kind)
{
    const options forced{.forced_pairs = 1};
    // the filter's size is in cells, the converters' in bits and digits
    const std::vector<unit_time> units{ran("converter", 100, 2, 1), ran("filter", 1e6, 4, 1),
                                       to_run("converter", 50), to_run("filter", 2e6), to_run("map", 1)};
    // 1 s a round per 100, 2 s per 10^6 cells, the map at the mean of those run
    EXPECT_DOUBLE_EQ(seconds_left(units, 2, forced), 2 * 0.5 + 2 * 4 + 3);
}

TEST(run_bench_estimate, a_warm_up_past_the_budget_is_one_round)
{
    const options budget{.budget_seconds = 10};
    // the warm-up alone, 30 s, past twice the budget: 30 s a round per size 1
    const std::vector<unit_time> units{ran("converter", 1, 30, 1), to_run("converter", 2)};
    EXPECT_DOUBLE_EQ(seconds_left(units, 1, budget), 60);
}

}  // namespace
