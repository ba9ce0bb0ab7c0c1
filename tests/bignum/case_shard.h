// A slow test's cases dealt out to shards, which the test runner runs side
// by side. Every shard makes every case's inputs, in the test's order from
// its one seeded generator, and checks only its own: case i goes to shard
// i % count, so that the shards together check what the test did whole.
#ifndef BIGNUM_TESTS_CASE_SHARD_H
#define BIGNUM_TESTS_CASE_SHARD_H

// The shards of each split test, one test of each per shard.
inline constexpr int case_shards = 4;

// Shard index of case_shards (0 <= index < case_shards).
struct case_shard {
    int index;
    int next = 0;

    // Whether the next case, in the test's order, is this shard's; asked once
    // per case.
    bool owns() { return next++ % case_shards == index; }
};

#endif
