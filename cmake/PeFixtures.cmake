# SPDX-License-Identifier: GPL-3.0-or-later
# Real PE files with version resources for the tests, built from resource scripts with the
# mingw-w64 binutils (Debian binutils-mingw-w64-x86-64 and -i686): windres compiles the script,
# ld links it into an image that holds nothing but the resources.
find_program(ZANTRIX_WINDRES_64 x86_64-w64-mingw32-windres REQUIRED)
find_program(ZANTRIX_LD_64 x86_64-w64-mingw32-ld REQUIRED)
find_program(ZANTRIX_WINDRES_32 i686-w64-mingw32-windres REQUIRED)
find_program(ZANTRIX_LD_32 i686-w64-mingw32-ld REQUIRED)
find_program(ZANTRIX_RC_CPP cpp REQUIRED)

# zantrix_pe_fixture(<list_var> RC <script.rc> NAME <file name> DIR <output folder> [PE32] [DLL])
# Builds <output folder>/<file name> (PE32+ unless PE32 is given; an executable unless DLL is
# given) and appends its path to <list_var>, for a custom target to depend on.
function(zantrix_pe_fixture list_var)
    cmake_parse_arguments(ARG "PE32;DLL" "RC;NAME;DIR" "" ${ARGN})
    if(ARG_PE32)
        set(windres ${ZANTRIX_WINDRES_32})
        set(ld ${ZANTRIX_LD_32})
    else()
        set(windres ${ZANTRIX_WINDRES_64})
        set(ld ${ZANTRIX_LD_64})
    endif()
    set(kind)
    if(ARG_DLL)
        set(kind --dll)
    endif()
    get_filename_component(rc ${ARG_RC} ABSOLUTE)
    set(out ${ARG_DIR}/${ARG_NAME})
    set(obj ${CMAKE_CURRENT_BINARY_DIR}/pe-objects/${ARG_NAME}.o)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_DIR} ${CMAKE_CURRENT_BINARY_DIR}/pe-objects
        COMMAND ${windres} --preprocessor=${ZANTRIX_RC_CPP} --preprocessor-arg=-xc
                --preprocessor-arg=-DRC_INVOKED -i ${rc} -o ${obj}
        COMMAND ${ld} ${kind} --no-insert-timestamp -e 0 -o ${out} ${obj}
        DEPENDS ${rc}
        COMMENT "PE fixture ${ARG_NAME}"
        VERBATIM)
    set(${list_var} ${${list_var}} ${out} PARENT_SCOPE)
endfunction()
