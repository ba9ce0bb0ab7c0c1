# Run by CPack on the staged tree of each package before it is packed. For
# the Debian package it adds what Debian keeps beside a package's files: its
# changelog and copyright file (the licence) in /usr/share/doc/<package>/,
# the lintian overrides, and the manual pages compressed, as Debian installs
# them; and it gives the files it adds and every folder Debian's modes.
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

# Copies from to the staged file to with the mode install(FILES) gives,
# rw-r--r--: a copy keeps its source's mode, group-writable in a checkout
# made under umask 002, which Debian does not allow in a package.
function(stage_file from to)
  file(COPY_FILE ${from} ${to})
  file(CHMOD ${to} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

file(MAKE_DIRECTORY ${doc})
stage_file(${CPACK_BITEXACT_DEBIAN_CHANGELOG} ${doc}/changelog)
gzip_in_place(${doc}/changelog)
# The copyright file holds the licence, which Debian wants nowhere else.
stage_file(${CPACK_BITEXACT_DEBIAN_DIR}/copyright ${doc}/copyright)
file(REMOVE ${doc}/LICENSE)
file(MAKE_DIRECTORY ${usr}/share/lintian/overrides)
stage_file(${CPACK_BITEXACT_DEBIAN_DIR}/lintian-overrides
           ${usr}/share/lintian/overrides/${CPACK_PACKAGE_NAME})

# A ".so man3/roomgrid.3" page still finds its target once both are
# compressed: man looks for the name with and without ".gz".
file(GLOB_RECURSE pages ${usr}/${CPACK_BITEXACT_MANDIR}/man*/*.[0-9])
foreach(page IN LISTS pages)
  gzip_in_place(${page})
endforeach()

# Every folder rwxr-xr-x, as Debian wants: install and file(MAKE_DIRECTORY)
# create them by the umask, group-writable under 002.
file(CHMOD_RECURSE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)
