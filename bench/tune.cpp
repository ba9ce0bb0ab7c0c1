// The tuning program: times the library's crossovers at both word widths in
// this one process (tune_library.h; 64-bit words first, then 32-bit) and
// writes the whole table file of this processor's class; with --converter
// it runs tune_converter_w64 and tune_converter_w32, one at a time (the
// converter's cores of the two widths share their names), and writes the
// converter's table file; with --divisions, the library's table with only
// the divisions' crossovers timed again. With --generic it times the table
// of the generic class, the ADX kernels off. The file goes into the
// folder of --output-dir, named after the class, else to standard output;
// the timings go to standard error, and for a processor of no known class
// the line that adds its class.
//
//   build/bench/bench/tune --output-dir bignum/include/bignum/detail/tables
//   build/bench/bench/tune --converter --output-dir converter/route_tables
//   build/bench/bench/tune --generic --output-dir bignum/include/bignum/detail/tables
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

// What a run was asked for.
struct run_options {
    tune_options library;
    bool converter = false;
    std::string output_dir;  // empty: standard output
};

// The command line that writes a table again, as the head comment says it.
std::string command_of(const run_options& o, const char* default_dir)
{
    std::string c = "build/bench/bench/tune";
    if (o.converter)
        c += " --converter";
    if (o.library.divisions_only)
        c += " --divisions";
    if (o.library.generic)
        c += " --generic";
    return c + " --output-dir " + (o.output_dir.empty() ? default_dir : o.output_dir);
}

// The table file's stream: o's folder's file named after the class, else
// standard output; nullptr when it cannot be opened.
std::FILE* open_table(const run_options& o, const std::string& cls)
{
    if (o.output_dir.empty())
        return stdout;
    const std::string path = o.output_dir + "/" + cls + ".h";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
        std::fprintf(stderr, "tune: cannot write %s\n", path.c_str());
    else
        std::fprintf(stderr, "tune: writing %s\n", path.c_str());
    return f;
}

// Closes the table file; false when it could not be written.
bool close_table(std::FILE* f)
{
    const bool written = std::fflush(f) == 0 && std::ferror(f) == 0;
    if (f != stdout && std::fclose(f) != 0)
        return false;
    return written;
}

// The head comment of a table file: what it holds, the processor it was
// written on, with which units, and the command that wrote it.
void print_head(std::FILE* out, const std::string& what, const run_options& o, const char* default_dir)
{
    const char* units =
        o.library.generic ? ",\n// the word kernels' portable twins throughout, the IFMA base case off" : "";
    std::fprintf(out, "%s\n// Written by the tuning program on %s%s:\n// %s\n", what.c_str(),
                 tuning_w64.processor_label().c_str(), units, command_of(o, default_dir).c_str());
}

// For a processor of no known class, says how to add it.
void say_new_class(const std::string& cls, const std::string& list, const std::string& line)
{
    if (line.empty())
        return;
    std::fprintf(stderr, "tune: %s is a new class: include its file in %s and add the line\n    %s\n",
                 cls.c_str(), list.c_str(), line.c_str());
}

// The value of one constant at both widths, as the table spells it: one
// value where the widths agree or one width never reads it, else
// `test ? wide : narrow`; its comment lines before it.
void print_constant(std::FILE* out, const table_entry& wide, const table_entry& narrow, const char* test, int narrow_bits)
{
    const bool both = wide.in_effect && narrow.in_effect;
    if (both && wide.spelling == narrow.spelling && wide.comment == narrow.comment) {
        if (!wide.comment.empty())
            std::fprintf(out, "    // %s\n", wide.comment.c_str());
        std::fprintf(out, "    .%s = %s,\n", wide.name.c_str(), wide.spelling.c_str());
        return;
    }
    const bool same = both && wide.spelling == narrow.spelling;
    if (!both) {
        const table_entry& e = narrow.in_effect ? narrow : wide;
        if (!e.comment.empty())
            std::fprintf(out, "    // %s\n", e.comment.c_str());
        std::fprintf(out, "    .%s = %s,\n", e.name.c_str(), e.spelling.c_str());
        return;
    }
    if (!wide.comment.empty())
        std::fprintf(out, "    // at %d-bit words, %s\n", tuning_w64.word_bits, wide.comment.c_str());
    if (!narrow.comment.empty())
        std::fprintf(out, "    // at %d-bit words, %s\n", narrow_bits, narrow.comment.c_str());
    if (same)
        std::fprintf(out, "    .%s = %s,\n", wide.name.c_str(), wide.spelling.c_str());
    else
        std::fprintf(out, "    .%s = %s ? %s : %s,\n", wide.name.c_str(), test, wide.spelling.c_str(),
                     narrow.spelling.c_str());
}

const char* const library_dir = "bignum/include/bignum/detail/tables";

int print_library_table(const run_options& o)
{
    const std::vector<table_entry> wide = tuning_w64.tune(o.library);
    const std::vector<table_entry> narrow = tuning_w32.tune(o.library);
    const bool generic = o.library.generic;
    const std::string cls = tuning_w64.class_name(generic);
    const std::string guard = "BIGNUM_DETAIL_TABLES_" + upper(cls) + "_H";
    std::set<std::string> headers = {"bignum/detail/params.h"};
    for (const std::vector<table_entry>* width : {&wide, &narrow})
        for (const table_entry& e : *width)
            if (e.in_effect && !e.header.empty())
                headers.insert(e.header);
    std::FILE* out = open_table(o, cls);
    if (out == nullptr)
        return 1;
    print_head(out, "// The crossovers for the processor class " + cls + ",\n// per word width.", o, library_dir);
    std::fprintf(out, "#ifndef %s\n#define %s\n\n", guard.c_str(), guard.c_str());
    for (const std::string& h : headers)
        std::fprintf(out, "#include \"%s\"\n", h.c_str());
    std::fprintf(out, "\nnamespace bignum::inline BIGNUM_WIDTH::detail {\n\ninline constexpr params params_%s = {\n",
                 cls.c_str());
    for (std::size_t i = 0; i < wide.size(); ++i)
        print_constant(out, wide[i], narrow[i], "word_bits == 64", tuning_w32.word_bits);
    std::fprintf(out, "};\n\n}  // namespace bignum::inline BIGNUM_WIDTH::detail\n\n#endif\n");
    if (!close_table(out))
        return 1;
    say_new_class(cls, "bignum/include/bignum/detail/param_tables.h", tuning_w64.class_line(generic));
    return 0;
}

// The converter's record's fields, in its order.
const char* const converter_fields[] = {"digits", "work", "bits"};

// The values one converter tuning program measured, by name; empty when it
// failed.
std::map<std::string, std::string> measured(const char* path, const char* args)
{
    std::map<std::string, std::string> values;
    const bool ran = child_lines(path, args, [&](const std::string& line) {
        std::istringstream in(line);
        std::string name, value;
        if (in >> name >> value)
            values[name] = value;
    });
    if (!ran)
        values.clear();
    return values;
}

const char* const converter_dir = "converter/route_tables";

int print_converter_table(const run_options& o)
{
    // the limbs are half the words: 32-bit limbs on 64-bit words
    const char* args = o.library.generic ? "--generic" : "";
    const auto wide = measured(BENCH_TUNE_CONVERTER_W64, args);
    const auto narrow = measured(BENCH_TUNE_CONVERTER_W32, args);
    for (const char* name : converter_fields)
        if (wide.count(name) == 0 || narrow.count(name) == 0) {
            std::fprintf(stderr, "tune: no value of %s from both widths\n", name);
            return 1;
        }
    const bool generic = o.library.generic;
    const std::string cls = tuning_w64.class_name(generic);
    const std::string guard = "RADIX_ROUTE_TABLES_" + upper(cls) + "_H";
    std::FILE* out = open_table(o, cls);
    if (out == nullptr)
        return 1;
    print_head(out, "// The converter's route crossovers for the processor class " + cls + ",\n// per limb width.", o,
               converter_dir);
    std::fprintf(out, "#ifndef %s\n#define %s\n\n#include \"limb.h\"\n#include \"route_params.h\"\n\n",
                 guard.c_str(), guard.c_str());
    std::fprintf(out, "inline constexpr route_crossovers route_%s = {\n", cls.c_str());
    for (const char* name : converter_fields) {
        const std::string& w = wide.at(name);
        const std::string& n = narrow.at(name);
        if (w == n)
            std::fprintf(out, "    .%s = %s,\n", name, w.c_str());
        else
            std::fprintf(out, "    .%s = limb_bits == 32 ? %s : %s,\n", name, w.c_str(), n.c_str());
    }
    std::fprintf(out, "};\n\n#endif\n");
    if (!close_table(out))
        return 1;
    if (!tuning_w64.class_line(generic).empty())
        say_new_class(cls, "converter/route_crossovers.cpp", "{\"" + cls + "\", &route_" + cls + "},");
    return 0;
}

// Reads the options from argv[1, argc); false on anything else.
bool read_options(int argc, char** argv, run_options* o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--converter")
            o->converter = true;
        else if (a == "--divisions")
            o->library.divisions_only = true;
        else if (a == "--generic")
            o->library.generic = true;
        else if (a == "--output-dir" && i + 1 < argc)
            o->output_dir = argv[++i];
        else
            return false;
    }
    return !(o->converter && o->library.divisions_only);
}

}  // namespace

int main(int argc, char** argv)
{
    init_timing(&argc, argv);
    run_options o;
    if (!read_options(argc, argv, &o)) {
        std::fprintf(stderr, "usage: %s [--converter | --divisions] [--generic] [--output-dir DIR]\n", argv[0]);
        return 2;
    }
    return o.converter ? print_converter_table(o) : print_library_table(o);
}
