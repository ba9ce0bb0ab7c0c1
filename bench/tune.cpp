// The tuning program: times the library's crossovers at both word widths in
// this one process (tune_library.h; 64-bit words first, then 32-bit) and
// prints the whole table file of this processor's class; with --converter
// it runs tune_converter_w64 and tune_converter_w32, one at a time (the
// converter's cores of the two widths share their names), and prints the
// converter's table file; with --divisions, the library's table with only
// the divisions' crossovers timed again. The timings go to standard error.
//
//   build/bench/bench/tune > bignum/include/bignum/detail/tables/<class>.h
//   build/bench/bench/tune --divisions
//   build/bench/bench/tune --converter > converter/route_tables/<class>.h
#include "child_lines.h"
#include "timing.h"
#include "tune_library.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The head comment of a table file: what it holds, the processor it was
// written on and the command that wrote it.
void print_head(const std::string& what, const std::string& command)
{
    std::printf("%s\n// Written by the tuning program on %s:\n// %s\n", what.c_str(),
                tuning_w64.processor_label().c_str(), command.c_str());
}

// The value of one constant at both widths, as the table spells it: one
// value where the widths agree or one width never reads it, else
// `test ? wide : narrow`; its comment lines before it.
void print_constant(const table_entry& wide, const table_entry& narrow, const char* test, int narrow_bits)
{
    const bool both = wide.in_effect && narrow.in_effect;
    if (both && wide.spelling == narrow.spelling && wide.comment == narrow.comment) {
        if (!wide.comment.empty())
            std::printf("    // %s\n", wide.comment.c_str());
        std::printf("    .%s = %s,\n", wide.name.c_str(), wide.spelling.c_str());
        return;
    }
    if (!both) {
        const table_entry& e = narrow.in_effect ? narrow : wide;
        if (!e.comment.empty())
            std::printf("    // %s\n", e.comment.c_str());
        std::printf("    .%s = %s,\n", e.name.c_str(), e.spelling.c_str());
        return;
    }
    if (!wide.comment.empty())
        std::printf("    // at %d-bit words, %s\n", tuning_w64.word_bits, wide.comment.c_str());
    if (!narrow.comment.empty())
        std::printf("    // at %d-bit words, %s\n", narrow_bits, narrow.comment.c_str());
    std::printf("    .%s = %s ? %s : %s,\n", wide.name.c_str(), test, wide.spelling.c_str(),
                narrow.spelling.c_str());
}

int print_library_table(bool divisions_only)
{
    const std::vector<table_entry> wide = tuning_w64.tune(divisions_only);
    const std::vector<table_entry> narrow = tuning_w32.tune(divisions_only);
    const std::string cls = tuning_w64.class_name();
    const std::string path = "bignum/include/bignum/detail/tables/" + cls + ".h";
    const std::string guard = "BIGNUM_DETAIL_TABLES_" + upper(cls) + "_H";
    std::set<std::string> headers = {"bignum/detail/params.h"};
    for (const std::vector<table_entry>* width : {&wide, &narrow})
        for (const table_entry& e : *width)
            if (e.in_effect && !e.header.empty())
                headers.insert(e.header);
    print_head("// The crossovers for the processor class " + cls + ",\n// per word width.",
               "build/bench/bench/tune > " + path);
    std::printf("#ifndef %s\n#define %s\n\n", guard.c_str(), guard.c_str());
    for (const std::string& h : headers)
        std::printf("#include \"%s\"\n", h.c_str());
    std::printf("\nnamespace bignum::inline BIGNUM_WIDTH::detail {\n\ninline constexpr params params_%s = {\n",
                cls.c_str());
    for (std::size_t i = 0; i < wide.size(); ++i)
        print_constant(wide[i], narrow[i], "word_bits == 64", tuning_w32.word_bits);
    std::printf("};\n\n}  // namespace bignum::inline BIGNUM_WIDTH::detail\n\n#endif\n");
    return 0;
}

// The converter's record's fields, in its order.
const char* const converter_fields[] = {"digits", "work", "bits"};

// The values one converter tuning program measured, by name; empty when it
// failed.
std::map<std::string, std::string> measured(const char* path)
{
    std::map<std::string, std::string> values;
    const bool ran = child_lines(path, "", [&](const std::string& line) {
        std::istringstream in(line);
        std::string name, value;
        if (in >> name >> value)
            values[name] = value;
    });
    if (!ran)
        values.clear();
    return values;
}

int print_converter_table()
{
    // the limbs are half the words: 32-bit limbs on 64-bit words
    const auto wide = measured(BENCH_TUNE_CONVERTER_W64);
    const auto narrow = measured(BENCH_TUNE_CONVERTER_W32);
    for (const char* name : converter_fields)
        if (wide.count(name) == 0 || narrow.count(name) == 0) {
            std::fprintf(stderr, "tune: no value of %s from both widths\n", name);
            return 1;
        }
    const std::string cls = tuning_w64.class_name();
    const std::string path = "converter/route_tables/" + cls + ".h";
    const std::string guard = "RADIX_ROUTE_TABLES_" + upper(cls) + "_H";
    print_head("// The converter's route crossovers for the processor class " + cls + ",\n// per limb width.",
               "build/bench/bench/tune --converter > " + path);
    std::printf("#ifndef %s\n#define %s\n\n#include \"limb.h\"\n#include \"route_params.h\"\n\n", guard.c_str(),
                guard.c_str());
    std::printf("inline constexpr route_crossovers route_%s = {\n", cls.c_str());
    for (const char* name : converter_fields) {
        const std::string& w = wide.at(name);
        const std::string& n = narrow.at(name);
        if (w == n)
            std::printf("    .%s = %s,\n", name, w.c_str());
        else
            std::printf("    .%s = limb_bits == 32 ? %s : %s,\n", name, w.c_str(), n.c_str());
    }
    std::printf("};\n\n#endif\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    init_timing(&argc, argv);
    const std::string option = argc == 2 ? argv[1] : "";
    if (argc > 2 || (argc == 2 && option != "--converter" && option != "--divisions")) {
        std::fprintf(stderr, "usage: %s [--converter | --divisions]\n", argv[0]);
        return 2;
    }
    return option == "--converter" ? print_converter_table() : print_library_table(option == "--divisions");
}
