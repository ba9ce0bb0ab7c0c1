// The map-picture filter: '#' and '.' cells back to hex digits, four cells
// to a digit, one output line per input line.
#ifndef NIBBLEPACK_NIBBLE_FILTER_H
#define NIBBLEPACK_NIBBLE_FILTER_H

#include <cstddef>

// What carries over from one block to the next: the cells of the digit
// being gathered.
struct nibble_state {
    unsigned acc;         // the cells held, the first in the highest of the cells_held bits
    unsigned cells_held;  // 0 to 3
};

// Filters the len bytes at in and stores the output at out, which must hold
// len bytes: no input byte yields more than one output byte. Returns the
// number of bytes stored. Any split of a stream into blocks gives the same
// output as the whole stream in one block, as long as the same state is
// passed along; an incomplete digit left in the state at the end of the
// stream is simply dropped.
//
// pack_nibbles is pack_nibbles_avx2 where the processor has AVX2 and
// pack_nibbles_words elsewhere: those take 64 and 8 cells at a time, and
// hand what is no run of cells to the byte loop, pack_nibbles_bytewise. All
// give the same output and state.
std::size_t pack_nibbles(nibble_state *state, const unsigned char *in, std::size_t len, char *out);
std::size_t pack_nibbles_words(nibble_state *state, const unsigned char *in, std::size_t len, char *out);
std::size_t pack_nibbles_bytewise(nibble_state *state, const unsigned char *in, std::size_t len, char *out);

#if defined(__x86_64__)
// Whether this processor and system run AVX2 code.
bool avx2_present();
// As pack_nibbles_words; only where avx2_present().
std::size_t pack_nibbles_avx2(nibble_state *state, const unsigned char *in, std::size_t len, char *out);
#endif

#endif
