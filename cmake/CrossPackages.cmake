# SPDX-License-Identifier: GPL-3.0-or-later
# What a cross build takes from the host for its tests and its command line:
# - GoogleTest built from Debian's sources (googletest: /usr/src/googletest) with the cross
#   compiler; its own project names the targets as find_package(GTest) does (GTest::gtest,
#   GTest::gtest_main, GTest::gmock);
# - the header-only libraries CLI11 and nlohmann/json from Debian's headers. Their own package
#   files would put /usr/include on the include path, where the host's C library would shadow the
#   cross compiler's; instead each gets a folder that holds only its headers and a package file
#   that find_package(... REQUIRED) of any folder finds.
set(ZANTRIX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources for cross builds")
if(NOT EXISTS ${ZANTRIX_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${ZANTRIX_GOOGLETEST_SOURCE} (Debian: googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${ZANTRIX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# zantrix_host_header_package(<package> <target> <header folder>...): the package's own version
# file (version arithmetic only) answers the version asked for.
function(zantrix_host_header_package package target)
    set(dir ${CMAKE_BINARY_DIR}/host-packages/${package})
    find_file(version_file ${package}ConfigVersion.cmake
              PATHS /usr/share/cmake/${package} /usr/lib/cmake/${package}
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(MAKE_DIRECTORY ${dir}/include)
    foreach(folder ${ARGN})
        if(NOT EXISTS /usr/include/${folder})
            message(FATAL_ERROR "No /usr/include/${folder} for ${package}")
        endif()
        file(CREATE_LINK /usr/include/${folder} ${dir}/include/${folder} SYMBOLIC)
    endforeach()
    file(WRITE ${dir}/${package}Config.cmake
         "if(NOT TARGET ${target})\n"
         "    add_library(${target} INTERFACE IMPORTED)\n"
         "    set_target_properties(${target} PROPERTIES\n"
         "        INTERFACE_INCLUDE_DIRECTORIES \"${dir}/include\")\n"
         "endif()\n")
    file(WRITE ${dir}/${package}ConfigVersion.cmake "include(\"${version_file}\")\n")
    unset(version_file CACHE)
    set(${package}_DIR ${dir} CACHE PATH "Package folder of ${package} for the cross build" FORCE)
endfunction()

zantrix_host_header_package(CLI11 CLI11::CLI11 CLI)
zantrix_host_header_package(nlohmann_json nlohmann_json::nlohmann_json nlohmann)
