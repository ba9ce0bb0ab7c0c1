// A row's verdict against its bounds, each compared with the figure as the
// tables print it.
#include "result.h"

#include <gtest/gtest.h>

namespace {

row ratio_row(double ratio, double bound)
{
    row r;
    r.vs_ref = {ratio, bound};
    return r;
}

row memory_row(long ours_kib, long limit_kib)
{
    row r;
    r.ours_kib = ours_kib;
    r.limit_kib = limit_kib;
    return r;
}

TEST(run_bench_verdict, figures_as_printed)
{
    EXPECT_EQ(ratio_figure(1.0704), "1.070");
    EXPECT_EQ(ratio_figure(12.345), "12.35");
    EXPECT_EQ(ratio_figure(107.04), "107.0");
    EXPECT_EQ(mib(1640), "1.6");
    EXPECT_EQ(mib(1600), "1.6");
    EXPECT_EQ(mib(-1), "-");
}

TEST(run_bench_verdict, ratios_at_the_printed_digits)
{
    struct ratio_case {
        double ratio, bound;
        const char* status;
    };
    // The margin is 7%: against a bound of 1, over past 1.07, under below 0.93.
    const ratio_case cases[] = {
        {1.0704, 1, "noise: /ref"},  // printed 1.070: past 1.07 only unrounded
        {1.0706, 1, "over: /ref"},   // printed 1.071
        {1.0, 1, "noise: /ref"},
        {0.9, 1, "under"},
        {107.04, 100, "noise: /ref"},  // printed 107.0
        {107.06, 100, "over: /ref"},   // printed 107.1
        {1.2, 0, "no bound"},
    };
    for (const ratio_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ratio << " against " << c.bound);
        EXPECT_EQ(status_of(ratio_row(c.ratio, c.bound)), c.status);
    }
    EXPECT_EQ(verdict_of(ratio_row(1.0704, 1)), verdict::noise);
    EXPECT_EQ(verdict_of(ratio_row(1.0706, 1)), verdict::over);
}

TEST(run_bench_verdict, memory_at_the_printed_tenth)
{
    // 1640 and 1600 KiB both print as 1.6 MiB: the bound holds
    EXPECT_EQ(status_of(memory_row(1640, 1600)), "under");
    EXPECT_EQ(status_of(memory_row(1700, 1600)), "over: MiB");  // 1.7 against 1.6
    EXPECT_EQ(status_of(memory_row(1700, -1)), "no bound");
}

TEST(run_bench_verdict, the_worst_bound_named)
{
    row r = memory_row(1700, 1600);
    r.vs_ref = {1.5, 1};
    r.vs_wide = {1.02, 1};
    EXPECT_EQ(status_of(r), "over: /ref, MiB");
    r.vs_ref = {0.5, 1};
    r.ours_kib = 1500;
    EXPECT_EQ(status_of(r), "noise: n/w");
    r.status = "SKIP: not built";
    EXPECT_EQ(verdict_of(r), verdict::skipped);
    r.status = "MISMATCH: byte 3";
    EXPECT_EQ(verdict_of(r), verdict::failed);
}

}  // namespace
