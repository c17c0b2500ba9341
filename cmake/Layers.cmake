# The layers of the program: logic libraries (data and rules) never use Qt
# Widgets, so that every rule can run and be tested without a screen.
#
# cnorda_check_logic_sources(<name> <widget header dirs> <other header dirs>
# <files...>) stops the configuration when one of the files includes a header
# that only the widget modules have. The same check runs as a script (see CheckLogicSources.cmake), so
# a test can show that the build refuses such an include.

function(cnorda_header_names out_var)
  set(names "")
  foreach(dir ${ARGN})
    file(GLOB entries RELATIVE ${dir} ${dir}/*)
    list(APPEND names ${entries})
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

function(cnorda_check_logic_sources name widget_dirs other_dirs)
  # A few compatibility headers (qaction.h) lie in both; those are allowed.
  cnorda_header_names(widget_headers ${widget_dirs})
  cnorda_header_names(other_headers ${other_dirs})
  list(REMOVE_ITEM widget_headers ${other_headers})
  set(offences "")
  foreach(file ${ARGN})
    if(NOT file MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
      # <QtWidgets>, <QtWidgets/QLabel>, <QLabel>, <qlabel.h>: all widget headers.
      if(header MATCHES "^(QtWidgets|QtPrintSupport)(/|$)")
        list(APPEND offences "${file}: ${header}")
        continue()
      endif()
      list(FIND widget_headers "${header}" at)
      if(NOT at EQUAL -1)
        list(APPEND offences "${file}: ${header}")
      endif()
    endforeach()
  endforeach()
  if(offences)
    list(JOIN offences "\n  " text)
    message(FATAL_ERROR "The logic library ${name} includes widget headers:\n  ${text}\n"
                        "Logic takes plain values; move the screen part to a screen library.")
  endif()
endfunction()

# Stops the configuration when a logic library links a widget library,
# directly or through the libraries it links.
function(cnorda_check_logic_links name)
  set(seen "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue dep)
    if(dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    if(dep MATCHES "^(Qt6?::)?(Widgets|PrintSupport|Charts|OpenGLWidgets)$")
      message(FATAL_ERROR "The logic library ${name} links ${dep}; logic libraries never link Qt Widgets.")
    endif()
    if(TARGET ${dep})
      get_target_property(aliased ${dep} ALIASED_TARGET)
      if(aliased)
        list(APPEND queue ${aliased})
      endif()
      get_target_property(links ${dep} INTERFACE_LINK_LIBRARIES)
      if(links)
        foreach(l ${links})
          # Skip generator expressions such as $<LINK_ONLY:...>.
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
          if(NOT l MATCHES "^\\$<")
            list(APPEND queue ${l})
          endif()
        endforeach()
      endif()
    endif()
  endwhile()
endfunction()
