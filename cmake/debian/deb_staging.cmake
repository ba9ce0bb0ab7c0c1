# Run by CPack on the staged tree of each package before it is packed. For
# the Debian package it adds what Debian keeps beside a package's files: its
# changelog and copyright file (the licence) in /usr/share/doc/<package>/,
# the lintian overrides, and the manual pages compressed, as Debian installs
# them.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/${CPACK_BITEXACT_DOCDIR})

# gzip -9n: the best compression, and no name or time stamp inside, so that
# the same files give the same package.
function(gzip_in_place file)
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_BITEXACT_DEBIAN_CHANGELOG} ${doc}/changelog)
gzip_in_place(${doc}/changelog)
# The copyright file holds the licence, which Debian wants nowhere else.
file(COPY_FILE ${CPACK_BITEXACT_DEBIAN_DIR}/copyright ${doc}/copyright)
file(REMOVE ${doc}/LICENSE)
file(MAKE_DIRECTORY ${usr}/share/lintian/overrides)
file(COPY_FILE ${CPACK_BITEXACT_DEBIAN_DIR}/lintian-overrides
     ${usr}/share/lintian/overrides/${CPACK_PACKAGE_NAME})

# A ".so man3/roomgrid.3" page still finds its target once both are
# compressed: man looks for the name with and without ".gz".
file(GLOB_RECURSE pages ${usr}/${CPACK_BITEXACT_MANDIR}/man*/*.[0-9])
foreach(page IN LISTS pages)
  gzip_in_place(${page})
endforeach()
