# Binary packages of the installed tree: a .tar.gz and a Debian package.
#   cmake --workflow --preset package      (or: cpack in a configured build)
# Name, version and summary come from project(); everything the packages
# hold is what `cmake --install` puts in place.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The ${PROJECT_NAME} developers")
set(CPACK_PACKAGE_CONTACT "The ${PROJECT_NAME} developers <${PROJECT_NAME}@example.invalid>"
    CACHE STRING "Maintainer named in the packages")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
  "radixwide and radixnarrow print the correctly rounded binary expansion of
a decimal fraction; nibblepack turns a printed map picture into hex digits;
libroomgrid.a is a static C and C++ library for a packed map of cells, with
its header, pkg-config file, CMake package and manual pages.")
set(CPACK_GENERATOR TGZ DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The programs link only the C and C++ run-time libraries, so they are named
# here rather than worked out by dpkg-shlibdeps, which a fresh machine lacks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")

include(CPack)
