# SPDX-FileCopyrightText: 2026 Tessivo developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Fails when a source of a library without widgets includes a Qt Widgets header,
# directly or through the project's own headers. Run at build time:
#   cmake -DSOURCE_DIR=... -DWIDGETS_DIR=... -DSOURCES=a.cpp;b.cpp -DSTAMP=... -P CheckNoWidgets.cmake
cmake_policy(SET CMP0057 NEW)

file(GLOB widget_headers RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")
set(forbidden "")
foreach(header ${widget_headers})
  list(APPEND forbidden "${header}" "QtWidgets/${header}")
endforeach()

set(queue "")
foreach(source ${SOURCES})
  list(APPEND queue "${source}")
endforeach()
set(seen "")
set(failures "")
while(queue)
  list(POP_FRONT queue file)
  if(file IN_LIST seen)
    continue()
  endif()
  list(APPEND seen "${file}")
  if(NOT EXISTS "${SOURCE_DIR}/${file}")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" name "${line}")
    if(name IN_LIST forbidden OR name MATCHES "^QtWidgets")
      list(APPEND failures "${file} includes <${name}>")
    elseif(line MATCHES "\"" AND EXISTS "${SOURCE_DIR}/${name}")
      list(APPEND queue "${name}")
    endif()
  endforeach()
endwhile()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "A library without widgets reaches Qt Widgets:\n  ${text}")
endif()
file(WRITE "${STAMP}" "")
