# Binary packages of the installed tree: a .tar.gz and a Debian package.
#   cmake --workflow --preset package      (or: cpack in a configured build)
# Name, version and summary come from project(); everything the packages
# hold is what `cmake --install` puts in place.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The ${PROJECT_NAME} developers")
set(BITEXACT_PACKAGE_MAINTAINER "The ${PROJECT_NAME} developers <${PROJECT_NAME}@example.invalid>"
    CACHE STRING "Maintainer named in the packages and the Debian changelog, as \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT ${BITEXACT_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
  "radixwide and radixnarrow print the correctly rounded binary expansion of
a decimal fraction; nibblepack turns a printed map picture into hex digits;
libroomgrid.a is a static C and C++ library for a packed map of cells, with
its header, pkg-config file, CMake package and manual pages.")
set(CPACK_GENERATOR TGZ DEB)
# The licence goes with every install and so with the .tar.gz; the Debian
# package carries it in its copyright file instead (deb_staging.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The programs link only the C and C++ run-time libraries, so they are named
# here rather than worked out by dpkg-shlibdeps, which a fresh machine lacks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")

# Programs stripped in both packages; the build tree keeps its symbols.
set(CPACK_STRIP_FILES ON)
# What a Debian package carries beside the installed tree (changelog,
# copyright file, lintian overrides, compressed manual pages) is added to
# its staged tree by deb_staging.cmake, which leaves the .tar.gz as it is.
set(bitexact_debian_dir ${CMAKE_CURRENT_LIST_DIR}/debian)
configure_file(${bitexact_debian_dir}/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
set(CPACK_BITEXACT_DEBIAN_DIR ${bitexact_debian_dir})
set(CPACK_BITEXACT_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog)
set(CPACK_BITEXACT_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_BITEXACT_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${bitexact_debian_dir}/deb_staging.cmake)

include(CPack)
