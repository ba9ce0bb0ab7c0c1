// The choices made at run time: which table of crossovers each processor
// identity takes, and the table in force.
#include "bignum/detail/cpu.h"
#include "bignum/detail/param_tables.h"
#include "bignum/detail/params.h"
#include "bignum/processor.h"
#include "lowered_main.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace bignum;
using namespace bignum::detail;

namespace {

cpu_identity identity(const char *vendor, unsigned family, unsigned model, bool vector)
{
    cpu_identity id{};
    std::snprintf(id.vendor, sizeof id.vendor, "%s", vendor);
    id.family = family;
    id.model = model;
    id.avx2 = id.fma = id.bmi2 = id.adx = vector;
    return id;
}

TEST(dispatch, each_identity_takes_its_class)
{
    const struct {
        cpu_identity id;
        processor_class want;
    } cases[] = {
        {identity("AuthenticAMD", 25, 1, true), processor_class::amd_family25_models_0_15},
        {identity("AuthenticAMD", 25, 15, true), processor_class::amd_family25_models_0_15},
        {identity("AuthenticAMD", 25, 16, true), processor_class::generic},
        {identity("AuthenticAMD", 23, 1, true), processor_class::amd_family23_models_0_15},
        {identity("AuthenticAMD", 23, 8, false), processor_class::amd_family23_models_0_15},
        {identity("AuthenticAMD", 23, 49, true), processor_class::generic},
        {identity("AuthenticAMD", 26, 1, true), processor_class::generic},
        {identity("GenuineIntel", 6, 1, true), processor_class::generic},
        {identity("GenuineIntel", 25, 1, true), processor_class::generic},
        {identity("", 0, 0, false), processor_class::generic},
    };
    for (const auto &[id, want] : cases)
        EXPECT_EQ(processor_class_of(id), want)
            << id.vendor << " family " << id.family << " model " << id.model << " takes " << processor_class_name(want);
}

TEST(dispatch, each_class_has_its_table)
{
    EXPECT_EQ(&params_of(processor_class::amd_family25_models_0_15), &params_amd_family25_models_0_15);
    EXPECT_EQ(&params_of(processor_class::amd_family23_models_0_15), &params_amd_family23_models_0_15);
    // a processor of no known class takes the full-width vector unit's table
    EXPECT_EQ(&params_of(processor_class::generic), &params_amd_family25_models_0_15);
    EXPECT_NE(params_amd_family23_models_0_15.mul_fp_ntt_threshold,
              params_amd_family25_models_0_15.mul_fp_ntt_threshold);
}

TEST(dispatch, the_table_in_force_is_the_processors_or_the_lowered_one)
{
    const params *want = crossovers_lowered() ? &params_lowered() : &params_of(processor_class_now());
    EXPECT_EQ(&params_now(), want);
    EXPECT_EQ(processor_class_now(), processor_class_of(cpu_this()));
    params p = params_now();
    p.mul_karatsuba_threshold = 1000;
    params_set(&p);
    EXPECT_EQ(params_now().mul_karatsuba_threshold, 1000u);
    params_set(nullptr);
    EXPECT_EQ(&params_now(), &params_of(processor_class_now()));
    params_set(want);
}

TEST(dispatch, the_label_names_the_processor)
{
    char label[96];
    cpu_label(identity("AuthenticAMD", 25, 1, true), label, sizeof label);
    EXPECT_STREQ(label, "AuthenticAMD family 25 model 1 avx2 fma bmi2 adx");
    cpu_label(identity("", 0, 0, false), label, sizeof label);
    EXPECT_STREQ(label, "unknown family 0 model 0");
    cpu_label(identity("AuthenticAMD", 25, 1, true), label, 8);
    EXPECT_STREQ(label, "Authent");
}

}  // namespace
