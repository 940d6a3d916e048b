# SPDX-License-Identifier: GPL-3.0-or-later
# Run as `cmake -DSOURCE_DIR=<tree> -P CheckLayerIncludes.cmake`: fails, naming each line, when a
# file under platform/ includes a header of a feature folder above it. The platform layer serves
# every feature; a feature's types that it needs move down into it.
set(features settings tools mainwindow about registry cli app)
list(JOIN features "|" alternatives)
list(JOIN features "/, " named)
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp")
set(offences "")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${alternatives})/")
    foreach(line IN LISTS lines)
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        string(STRIP "${line}" line)
        string(APPEND offences "\n  ${name}: ${line}")
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "platform/ includes a feature folder (${named}/):${offences}")
endif()
