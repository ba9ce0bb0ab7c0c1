// The pieces of the converters' binary route beside GMP, at the sizes the
// converters meet: divisions by powers of five, the powers, digits to
// binary. A table on standard output (library_bench_w64 --pieces).
#ifndef BITEXACT_ROUTE_PIECES_H
#define BITEXACT_ROUTE_PIECES_H

// Times each piece, ours and GMP's in one batch, checks that both give the
// same number, and prints a line each under a heading that names the
// processor, cpu; false when one differs.
bool print_route_pieces(const char* cpu);

#endif
