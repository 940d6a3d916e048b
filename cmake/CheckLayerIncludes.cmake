# SPDX-License-Identifier: GPL-3.0-or-later
# Run as `cmake -DSOURCE_DIR=<tree> -P CheckLayerIncludes.cmake`: fails, naming each line, when a
# file includes a header of a folder that its own folder may not use. The layers run from the
# plain modules at the bottom to the windows and the program at the top; no arrow points up.
# A module's tests may also use testsupport/; the agreement tests of the command line compare it
# with the windows, and so may also use tools/.
set(uses_text "")
set(uses_numeric text)
set(uses_propagation numeric text)
set(uses_core propagation numeric text)
set(uses_emc core numeric text)
# The report reads UTF-8 with platform/utf, and the command line writes its report file with
# platform/files' atomic replace, as the settings are written: both pieces are plain C++, built
# without Qt and for Windows.
set(uses_report core emc numeric platform text)
set(uses_settings core numeric platform text)
set(uses_cli core emc numeric platform propagation report settings text)
set(uses_platform text)
set(uses_registry platform text)
set(uses_about platform registry text)
set(uses_tools core emc numeric platform propagation report text)
set(uses_mainwindow about core emc numeric platform propagation report settings text tools)
set(uses_app mainwindow platform)
set(uses_testsupport "")
set(folders text numeric propagation core emc report settings cli platform registry about tools
    mainwindow app testsupport)

set(offences "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false
         "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        set(allowed ${folder} ${uses_${folder}})
        if(name MATCHES "/tests/")
            list(APPEND allowed testsupport)
            if(name MATCHES "_agreement_test\\.cpp$")
                list(APPEND allowed tools)
            endif()
        endif()
        file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" used "${line}")
            list(FIND allowed "${used}" found)
            if(found EQUAL -1)
                string(STRIP "${line}" line)
                list(JOIN allowed "/, " named)
                string(APPEND offences "\n  ${name}: ${line} (${folder}/ uses ${named}/ alone)")
            endif()
        endforeach()
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "An include against the layers:${offences}")
endif()
