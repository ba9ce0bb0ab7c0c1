# Renders the benchmarks' CSV files in BENCH_DIR as SVG plots beside them:
#   cmake -DBENCH_DIR=<bench build folder> -P plot.cmake
# diagonal.svg and ratios.svg from run_bench.csv, library.svg from
# library.csv and library-scalar.svg from library-scalar.csv, each titled
# with the processor its CSV names; a plot whose CSV or rows are missing is
# skipped with a note of the target that writes them, and gnuplot missing stops the lot. The CSVs are turned into gnuplot
# data files here, a block per series, so that the gnuplot scripts beside
# this one only draw.
cmake_minimum_required(VERSION 3.25)

find_program(GNUPLOT gnuplot)
if(NOT GNUPLOT)
  message(FATAL_ERROR "plot: gnuplot is not installed, and the plots need it: install "
    "Debian's gnuplot-nox (apt-get install -y gnuplot-nox, as root or with sudo)")
endif()

set(run_csv ${BENCH_DIR}/run_bench.csv)
set(library_csv ${BENCH_DIR}/library.csv)
if(NOT EXISTS ${run_csv} AND NOT EXISTS ${library_csv})
  message(FATAL_ERROR "plot: neither ${run_csv} nor ${library_csv} exists: run "
    "`cmake --build --preset bench --target run-bench` (and run-library-bench) first")
endif()
set(data ${BENCH_DIR}/plot-data)
file(MAKE_DIRECTORY ${data})

# Reads a CSV file into <prefix>_rows (one list of fields per row,
# "|"-joined; a quoted field, which only the status is, read as "quoted")
# and sets <prefix>_<column> to each column's index.
function(read_csv path prefix)
  file(STRINGS ${path} lines)
  list(POP_FRONT lines header)
  string(REPLACE "," ";" columns "${header}")
  set(i 0)
  foreach(column IN LISTS columns)
    set(${prefix}_${column} ${i} PARENT_SCOPE)
    math(EXPR i "${i} + 1")
  endforeach()
  set(rows "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\"([^\"]|\"\")*\"" "quoted" line "${line}")
    string(REPLACE "," "|" line "${line}")
    list(APPEND rows "${line}")
  endforeach()
  set(${prefix}_rows "${rows}" PARENT_SCOPE)
endfunction()

# The field of a "|"-joined row at index, "?" (gnuplot's missing value) when empty.
function(field row index out)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields ${index} value)
  if(value STREQUAL "")
    set(value "?")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The processor the rows name in their cpu column, for the titles.
function(processor_of rows cpu_index out)
  set(processor "processor not recorded")
  if(NOT cpu_index STREQUAL "" AND rows)
    list(GET rows 0 first)
    field("${first}" ${cpu_index} processor)
  endif()
  set(${out} "${processor}" PARENT_SCOPE)
endfunction()

# Runs a gnuplot script of this folder on the data, writing out under the
# title, with the processor and the day csv was written on a second line;
# settings are more gnuplot variables. The SVG's own title, which gnuplot
# fills with the terminal's name, is set to the same.
function(render script out title processor csv settings)
  file(TIMESTAMP ${csv} made "%Y-%m-%d")
  execute_process(
    COMMAND ${GNUPLOT} -e "data='${data}'; out='${out}'; title=\"${title}\"; made='${processor}, ${made}'; ${settings}"
            ${CMAKE_CURRENT_LIST_DIR}/${script}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "plot: gnuplot failed on ${script}")
  endif()
  file(READ ${out} svg)
  set(svg_title "${title}, ${processor}, ${made}")
  foreach(pair "&;&amp;" "<;&lt;" ">;&gt;")
    list(GET pair 0 plain)
    list(GET pair 1 escaped)
    string(REPLACE "${plain}" "${escaped}" svg_title "${svg_title}")
  endforeach()
  string(REPLACE "<title>bitexact_plot</title>" "<title>${svg_title}</title>" svg "${svg}")
  file(WRITE ${out} "${svg}")
  message(STATUS "plot: ${out}")
endfunction()

# Says which plots are left out for want of what, and the target that writes it.
function(say_missing what plots target)
  message(STATUS "plot: no ${what}, so no ${plots}: "
    "run `cmake --build --preset bench --target ${target}` first")
endfunction()

if(EXISTS ${run_csv})
  read_csv(${run_csv} run)
endif()
if(EXISTS ${run_csv} AND NOT DEFINED run_cpu)
  say_missing("run_bench.csv of this layout (${run_csv} has no cpu column)" "diagonal.svg or ratios.svg"
              run-bench)
elseif(EXISTS ${run_csv})
  processor_of("${run_rows}" "${run_cpu}" processor)

  # The diagonal: a file per program, "L median min max" a line.
  set(series "")
  foreach(program radixwide radixnarrow gmp_radix)
    set(text "")
    foreach(row IN LISTS run_rows)
      field("${row}" ${run_case} name)
      field("${row}" ${run_program} prog)
      if(name MATCHES "^diagonal-[0-9]+$" AND prog STREQUAL program)
        foreach(column digits ours_ms ours_min_ms ours_max_ms)
          field("${row}" ${run_${column}} value)
          string(APPEND text "${value} ")
        endforeach()
        string(APPEND text "\n")
      endif()
    endforeach()
    if(text)
      file(WRITE ${data}/diagonal-${program}.dat "${text}")
      string(APPEND series "${program} ")
    endif()
  endforeach()
  if(series)
    render(diagonal.gp ${BENCH_DIR}/diagonal.svg "Time on the diagonal N = round(3.32 L), random digits"
           "${processor}" ${run_csv} "series='${series}'")
  else()
    say_missing("diagonal rows in ${run_csv}" diagonal.svg run-bench)
  endif()

  # The ratios: a line per row of the table (not the diagonal's), its
  # three ratios each beside its bound; kinds and bounds name the ratios
  # (1 /ref, 2 n/w, 3 /floor) and the bounds that some row has.
  set(text "")
  set(n 0)
  set(kinds "")
  set(bounds "")
  foreach(row IN LISTS run_rows)
    field("${row}" ${run_case} name)
    if(name MATCHES "^diagonal")
      continue()
    endif()
    set(line "${n} ${name}")
    set(measured FALSE)
    set(kind 1)
    foreach(ratio vs_ref vs_wide vs_floor)
      field("${row}" ${run_${ratio}} value)
      field("${row}" ${run_${ratio}_bound} bound)
      string(APPEND line " ${value} ${bound}")
      if(NOT value STREQUAL "?")
        set(measured TRUE)
        list(APPEND kinds ${kind})
        if(NOT bound STREQUAL "?")
          list(APPEND bounds ${kind})
        endif()
      endif()
      math(EXPR kind "${kind} + 1")
    endforeach()
    if(measured)
      string(APPEND text "${line}\n")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  if(n GREATER 0)
    file(WRITE ${data}/ratios.dat "${text}")
    foreach(list kinds bounds)
      list(REMOVE_DUPLICATES ${list})
      list(SORT ${list})
      list(JOIN ${list} " " ${list})
    endforeach()
    render(ratios.gp ${BENCH_DIR}/ratios.svg
           "Each case's ratio (points) against its bound (bars): at or below the bar is within it"
           "${processor}" ${run_csv} "cases=${n}; kinds='${kinds}'; bounds='${bounds}'")
  else()
    say_missing("rows with ratios in ${run_csv}" ratios.svg run-bench)
  endif()
else()
  say_missing(${run_csv} "diagonal.svg or ratios.svg" run-bench)
endif()

# The library's plot of csv as svg under title: a file per operation and
# word size, "words ratio" a line, in a folder of its own under data;
# operations lists each operation once, in the order of the rows.
function(plot_library csv svg title)
  if(NOT EXISTS ${csv})
    say_missing(${csv} ${svg} run-library-bench)
    return()
  endif()
  get_filename_component(stem ${csv} NAME_WE)
  set(data ${data}/${stem})
  file(MAKE_DIRECTORY ${data})
  read_csv(${csv} lib)
  processor_of("${lib_rows}" "${lib_cpu}" processor)
  set(series "")
  set(operations "")
  foreach(row IN LISTS lib_rows)
    field("${row}" ${lib_operation} operation)
    field("${row}" ${lib_word_bits} bits)
    field("${row}" ${lib_words} words)
    field("${row}" ${lib_ratio} ratio)
    set(name ${operation}-w${bits})
    if(NOT name IN_LIST series)
      list(APPEND series ${name})
      file(WRITE ${data}/library-${name}.dat "")
    endif()
    if(NOT operation IN_LIST operations)
      list(APPEND operations ${operation})
    endif()
    file(APPEND ${data}/library-${name}.dat "${words} ${ratio}\n")
  endforeach()
  if(series)
    list(JOIN series " " series)
    list(JOIN operations " " operations)
    render(library.gp ${BENCH_DIR}/${svg} "${title}" "${processor}" ${csv}
           "series='${series}'; operations='${operations}'")
  else()
    say_missing("rows in ${csv}" ${svg} run-library-bench)
  endif()
endfunction()

plot_library(${library_csv} library.svg "The library's time over GMP's, per operand size")
plot_library(${BENCH_DIR}/library-scalar.csv library-scalar.svg
             "The library's time over GMP's, per operand size, the vector routes forced off")
