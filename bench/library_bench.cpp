// The library's benchmark: runs library_bench_w64, then library_bench_w32,
// one at a time so that neither slows the other, writes their rows (each
// with the processor as its last field) under one header to the CSV file
// named by its first argument, and prints them as a table headed by the
// processor, row by row as they come; then the same with the vector routes
// forced off (their --scalar) to the file named by its second argument.
//
//   library_bench build/bench/library.csv build/bench/library-scalar.csv
#include "child_lines.h"
#include "library_csv.h"

#include "bignum/detail/cpu.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The row's fields but the processor, aligned under the table's header.
void print_table_row(const std::string& row)
{
    std::vector<std::string> fields;
    std::istringstream in(row);
    for (std::string f; std::getline(in, f, ',');)
        fields.push_back(f);
    const int widths[] = {-13, 10, 10, 12, 12, 8};
    for (std::size_t i = 0; i < fields.size() && i < 6; ++i)
        std::printf("%*s", widths[i], fields[i].c_str());
    std::printf("\n");
    std::fflush(stdout);
}

// Runs both widths' programs with args, writing their rows to the CSV file
// at path and the table headed by heading and cpu; false, said on standard
// error, when the file cannot be written whole.
bool write_rows(const char* path, const std::string& args, const char* heading, const char* cpu)
{
    std::FILE* csv = std::fopen(path, "w");
    if (csv == nullptr) {
        std::perror(path);
        return false;
    }
    std::fprintf(csv, "%s\n", library_csv_header);
    std::printf("%s, on %s\n", heading, cpu);
    print_table_row(library_csv_header);
    bool ran = true;
    for (const char* program : {BENCH_LIBRARY_BENCH_W64, BENCH_LIBRARY_BENCH_W32})
        ran = ran && child_lines(program, args, [&](const std::string& row) {
                  if (row == library_csv_header)
                      return;
                  std::fprintf(csv, "%s\n", row.c_str());
                  std::fflush(csv);
                  print_table_row(row);
              });
    if (std::fclose(csv) != 0 || !ran) {
        std::fprintf(stderr, "library_bench: a run failed, %s is not whole\n", path);
        return false;
    }
    std::printf("written to %s\n", path);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CSV-FILE SCALAR-CSV-FILE\n", argv[0]);
        return 2;
    }
    char cpu[128];
    bignum::detail::cpu_label(bignum::detail::cpu_this(), cpu, sizeof cpu);
    const bool whole = write_rows(argv[1], "", "the library beside GMP", cpu) &&
                       write_rows(argv[2], "--scalar", "the library beside GMP, vector routes forced off", cpu);
    return whole ? 0 : 1;
}
