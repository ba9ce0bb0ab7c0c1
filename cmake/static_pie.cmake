# A short run is mostly start-up, and most of that is the dynamic loader
# mapping and relocating the C and C++ libraries; so the programs link them
# statically where the toolchain can, as a static PIE, which keeps
# address-space randomisation. Sanitizer run-times need the dynamic loader:
# such builds link as usual.
include(CheckLinkerFlag)
set(CMAKE_REQUIRED_FLAGS -fPIE)
check_linker_flag(CXX -static-pie BITEXACT_HAVE_STATIC_PIE)
unset(CMAKE_REQUIRED_FLAGS)
set(bitexact_static_pie OFF)
if(BITEXACT_HAVE_STATIC_PIE AND NOT "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}" MATCHES "-fsanitize")
  set(bitexact_static_pie ON)
endif()

# Links program as a static PIE where the build can, the static libraries
# of ours it links (the arguments after it) compiled position-independent.
function(link_static_pie program)
  if(bitexact_static_pie)
    set_target_properties(${program} ${ARGN} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_options(${program} PRIVATE -static-pie)
  endif()
endfunction()
