// The main of the suites that run at their crossovers in force and again,
// with the argument --lowered, at lowered ones, so that small operands reach
// every route.
#ifndef LOWERED_MAIN_H
#define LOWERED_MAIN_H

// Puts the suite's lowered crossovers in force; defined by each suite that
// links lowered_main, called before any test is registered.
void lower_crossovers();

// Whether this run has the lowered crossovers in force.
bool crossovers_lowered();

#endif
