# SPDX-License-Identifier: GPL-3.0-or-later
# `format` rewrites every C++ file the repository tracks with the root .clang-format; the CTest
# check `format_check` fails on any file that differs from it.
find_program(ZANTRIX_CLANG_FORMAT NAMES clang-format clang-format-14)
find_package(Git QUIET)
if(ZANTRIX_CLANG_FORMAT AND GIT_EXECUTABLE)
    set(_zantrix_format_list
        "${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} ls-files -z -- '*.cpp' '*.h'")
    add_custom_target(format
        COMMAND sh -c "${_zantrix_format_list} | xargs -0 ${ZANTRIX_CLANG_FORMAT} -i"
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        COMMENT "Formatting the tree with clang-format"
        VERBATIM)
    add_test(NAME format_check
        COMMAND sh -c "${_zantrix_format_list} | xargs -0 ${ZANTRIX_CLANG_FORMAT} --dry-run -Werror"
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endif()

# `spdx_check` fails on a tracked source file whose head does not name the licence.
add_test(NAME spdx_check COMMAND ${CMAKE_SOURCE_DIR}/scripts/spdx-headers --check)

# `layer_check` fails when a file includes a header of a folder above its own (core/ of tools/,
# emc/ of cli/, platform/ of settings/, ...): each folder's list of what it uses is in the script.
add_test(NAME layer_check
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
