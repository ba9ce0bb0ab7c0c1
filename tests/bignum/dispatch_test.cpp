// The choices made at run time: which table of crossovers each processor
// identity takes, and the table in force.
#include "bignum/detail/cpu.h"
#include "bignum/detail/param_tables.h"
#include "bignum/detail/params.h"
#include "bignum/processor.h"
#include "lowered_main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

using namespace bignum;
using namespace bignum::detail;

namespace {

// Builds a made-up processor identity, so the tests below don't depend on the machine they run on.
// The one flag vector sets avx2, fma, bmi2 and adx together; the avx512 flags stay false from the
// value initialisation, and a test that wants them sets them itself.
cpu_identity identity(const char *vendor, unsigned family, unsigned model, bool vector)
{
    cpu_identity id{};
    std::snprintf(id.vendor, sizeof id.vendor, "%s", vendor);
    id.family = family;
    id.model = model;
    id.avx2 = id.fma = id.bmi2 = id.adx = vector;
    return id;
}

// Cases sit on both ends of a model range and one past it: for family 25, models 0 and 15 take the
// class and 16 falls to generic. Family 23 model 8 has no vector flags and still takes its class,
// and family 25 under another vendor doesn't.
TEST(dispatch, each_identity_takes_its_class)
{
    const struct {
        cpu_identity id;
        const char *want;
        const params *table;
    } cases[] = {
        {identity("AuthenticAMD", 25, 1, true), "amd_family25_models_0_15", &params_amd_family25_models_0_15},
        {identity("AuthenticAMD", 25, 0, true), "amd_family25_models_0_15", &params_amd_family25_models_0_15},
        {identity("AuthenticAMD", 25, 15, true), "amd_family25_models_0_15", &params_amd_family25_models_0_15},
        {identity("AuthenticAMD", 25, 16, true), "generic", &params_generic},
        {identity("AuthenticAMD", 23, 1, true), "amd_family23_models_0_15", &params_amd_family23_models_0_15},
        {identity("AuthenticAMD", 23, 8, false), "amd_family23_models_0_15", &params_amd_family23_models_0_15},
        {identity("AuthenticAMD", 23, 49, true), "generic", &params_generic},
        {identity("AuthenticAMD", 26, 2, true), "amd_family26_models_0_15", &params_amd_family26_models_0_15},
        {identity("AuthenticAMD", 26, 0, true), "amd_family26_models_0_15", &params_amd_family26_models_0_15},
        {identity("AuthenticAMD", 26, 15, true), "amd_family26_models_0_15", &params_amd_family26_models_0_15},
        {identity("AuthenticAMD", 26, 16, true), "generic", &params_generic},
        {identity("AuthenticAMD", 24, 1, true), "generic", &params_generic},
        {identity("GenuineIntel", 6, 1, true), "generic", &params_generic},
        {identity("GenuineIntel", 25, 1, true), "generic", &params_generic},
        {identity("", 0, 0, false), "generic", &params_generic},
    };
    for (const auto &[id, want, table] : cases) {
        const processor_class &c = processor_class_of(id);
        EXPECT_STREQ(c.name, want) << id.vendor << " family " << id.family << " model " << id.model;
        // Tables are compared by address, so two tables holding equal numbers would still be told
        // apart.
        EXPECT_EQ(c.table, table) << id.vendor << " family " << id.family << " model " << id.model;
    }
}

TEST(dispatch, the_classes_are_apart_and_generic_has_a_table_of_its_own)
{
    for (const processor_class &c : processor_classes) {
        EXPECT_NE(c.table, generic_class.table) << c.name;
        for (const processor_class &d : processor_classes) {
            // Model ranges include both ends, so two of them meet when each starts no later than
            // the other ends: 0 to 15 and 16 to 31 don't, as 16 <= 15 fails. The address test
            // keeps a class from being compared with itself, which needs both loops to go by
            // reference.
            const bool overlap = &c != &d && std::strcmp(c.vendor, d.vendor) == 0 && c.family == d.family &&
                                 c.first_model <= d.last_model && d.first_model <= c.last_model;
            EXPECT_FALSE(overlap) << c.name << " and " << d.name << " overlap";
        }
    }
}

TEST(dispatch, the_table_in_force_is_the_processors_or_the_lowered_one)
{
    const params *want = crossovers_lowered() ? &params_lowered() : processor_class_now().table;
    EXPECT_EQ(&params_now(), want);
    EXPECT_EQ(&processor_class_now(), &processor_class_of(cpu_this()));
    EXPECT_STREQ(processor_class_name(), processor_class_now().name);
    params p = params_now();
    p.mul_karatsuba_threshold = 1000;
    params_set(&p);
    EXPECT_EQ(params_now().mul_karatsuba_threshold, 1000u);
    params_set(nullptr);
    // Null brings back the processor's own table even where the lowered one was in force at the
    // start.
    EXPECT_EQ(&params_now(), processor_class_now().table);
    // Puts back the table found at the start, for the tests that run later in this process. The
    // checks above are EXPECTs, which don't return on failure, so this line is still reached.
    params_set(want);
}

TEST(dispatch, the_label_names_the_processor)
{
    char label[128];
    cpu_label(identity("AuthenticAMD", 25, 1, true), label, sizeof label);
    EXPECT_STREQ(label, "AuthenticAMD family 25 model 1 avx2 fma bmi2 adx");
    cpu_label(identity("", 0, 0, false), label, sizeof label);
    EXPECT_STREQ(label, "unknown family 0 model 0");
    cpu_identity wide = identity("AuthenticAMD", 26, 2, true);
    wide.avx512f = wide.avx512dq = wide.avx512bw = wide.avx512vl = wide.avx512ifma = true;
    cpu_label(wide, label, sizeof label);
    EXPECT_STREQ(label, "AuthenticAMD family 26 model 2 avx2 fma bmi2 adx avx512f avx512dq avx512bw avx512vl avx512ifma");
    // Dropping a flag from the middle shows that the others keep their order with single spaces
    // between them.
    wide.avx512bw = false;
    cpu_label(wide, label, sizeof label);
    EXPECT_STREQ(label, "AuthenticAMD family 26 model 2 avx2 fma bmi2 adx avx512f avx512dq avx512vl avx512ifma");
    // A size of 8 leaves room for seven characters and the terminator, which must be written
    // because the buffer still holds the longer label from before.
    cpu_label(identity("AuthenticAMD", 25, 1, true), label, 8);
    EXPECT_STREQ(label, "Authent");
}

}  // namespace
