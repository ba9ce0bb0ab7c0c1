// The tuning program's measurements of the library's crossovers at one word
// width, for the driver (tune.cpp) that prints the table of both:
// tune_library.cpp is compiled once per width, as tuning_w64 and tuning_w32,
// each on that width's library (whose names its inline namespace keeps
// apart from the other's).
#ifndef BITEXACT_TUNE_LIBRARY_H
#define BITEXACT_TUNE_LIBRARY_H

#include <string>
#include <vector>

// One constant of the record (bignum::detail::params) as a table spells it.
struct table_entry {
    std::string name;      // the record's field
    bool in_effect;        // false where this width never reads it
    std::string spelling;  // "37", "std::size_t{1} << 13", "vec_schoolbook_max_words + 1"
    std::string comment;   // why the value is a bound, not a crossover; empty for a crossover or a rule
    std::string header;    // the header the spelling names a constant of; empty for none
};

// What a run times: everything, or the divisions' crossovers alone; for
// the generic class, on the word kernels' portable twins throughout and
// the IFMA base case off, as on a processor without BMI2, ADX and IFMA
// (each crossover on the scalar or vector routes that read it, as always),
// the IFMA base case's crossovers written as off.
struct tune_options {
    bool divisions_only = false;
    bool generic = false;
};

// The tuning of one width's library.
struct width_tuning {
    int word_bits;
    // Puts a copy of the table in force for this processor in force, times
    // the crossovers in dependency order (base cases before Karatsuba,
    // Karatsuba before the Toom routes, Toom before the transforms,
    // products before division, long division before divide-and-conquer
    // before the reciprocal route), each value taking effect for those
    // timed after it, puts the table back, and returns every constant in
    // the record's order; the timings go to standard error. With
    // divisions_only, the divisions' crossovers alone, on the products' of
    // the table in force (the others come back as that table has them,
    // without their comments).
    std::vector<table_entry> (*tune)(tune_options options);
    // This processor as cpu_label writes it, "AuthenticAMD family 25 model 1 avx2 fma bmi2 adx".
    std::string (*processor_label)();
    // The class of the table: "generic" where generic, else this
    // processor's as processor_class_name writes it, "amd_family25_models_0_15",
    // or a new one's name where it is of no known class.
    std::string (*class_name)(bool generic);
    // The line of the class list (detail/param_tables.h) that takes a new
    // class; empty for a known class or generic.
    std::string (*class_line)(bool generic);
};

extern const width_tuning tuning_w64;
extern const width_tuning tuning_w32;

#endif
