# Installs roomgrid into a fresh prefix and builds and runs outside programs
# against it: a C program with pkg-config (static and plain), and CMake
# projects with find_package (C only, and C++), and the same two through
# add_subdirectory of the source tree.
#
# Run with cmake -P and -D for BUILD_DIR, SOURCE_DIR, WORK_DIR, CONFIG,
# LIBDIR, PKG_CONFIG, GENERATOR, MAKE_PROGRAM, C_COMPILER, CXX_COMPILER,
# C_FLAGS, CXX_FLAGS, LINKER_FLAGS.
cmake_minimum_required(VERSION 3.25)

set(consumer ${SOURCE_DIR}/tests/map/consumer)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ECHO STDOUT COMMAND_ERROR_IS_FATAL ANY)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    --component roomgrid --config ${CONFIG})

set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
separate_arguments(c_flags UNIX_COMMAND "${C_FLAGS}")
# The app checks that the header's version macros say roomgrid.pc's Version.
execute_process(COMMAND ${PKG_CONFIG} --modversion roomgrid OUTPUT_VARIABLE pc_version
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(APPEND c_flags "-DROOMGRID_EXPECTED_VERSION=\"${pc_version}\"")
foreach(kind static plain)
  set(args --cflags --libs roomgrid)
  if(kind STREQUAL "static")
    list(APPEND args --static)
  endif()
  execute_process(COMMAND ${PKG_CONFIG} ${args} OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(${C_COMPILER} ${c_flags} ${consumer}/app.c ${flags} -o ${WORK_DIR}/app-pc-${kind})
  run(${WORK_DIR}/app-pc-${kind} ${WORK_DIR}/pc-${kind}.hex)
endforeach()

foreach(mode C CXX subdirectory-C subdirectory-CXX)
  if(mode MATCHES "^subdirectory-(.*)")
    set(args -DCONSUMER_LANGUAGE=${CMAKE_MATCH_1} -DROOMGRID_SOURCE_DIR=${SOURCE_DIR})
  else()
    set(args -DCONSUMER_LANGUAGE=${mode} -DCMAKE_PREFIX_PATH=${prefix})
  endif()
  set(build ${WORK_DIR}/build-${mode})
  run(${CMAKE_COMMAND} -S ${consumer} -B ${build} -G ${GENERATOR} ${args}
      -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_BUILD_TYPE=${CONFIG}
      -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
      "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
  run(${CMAKE_COMMAND} --build ${build} --config ${CONFIG})
  run(${build}/app ${WORK_DIR}/${mode}.hex)
endforeach()
