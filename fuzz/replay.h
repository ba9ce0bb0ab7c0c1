// Replays saved inputs through a fuzz target without libFuzzer: each path
// is a file, or a directory whose files are replayed in name order. A
// mismatch aborts inside the target; an unreadable path or an empty
// directory fails here.
#ifndef BITEXACT_REPLAY_H
#define BITEXACT_REPLAY_H

// Replays paths[0, count) through LLVMFuzzerTestOneInput; true when every
// path was read and at least one input replayed.
bool replay_paths(char *const *paths, int count);

#endif
