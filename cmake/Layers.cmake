# The layers of the program. A library includes only its own folder and the
# folders of the libraries it declares, and the declarations point one way
# (cnorda_check_layers below; as a script, CheckLayers.cmake). Logic
# libraries (data and rules) never use Qt Widgets, so that every rule can run
# and be tested without a screen.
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

# A library includes only its own folder and the folders of the libraries it
# declares (its DEPENDS, each library it uses named there directly): a folder
# it does not declare is either above it or a library it reaches only by
# chance through another.
#
# <map> holds one "folder=library" entry a library, the folder relative to the
# source root ("platform/widgets=cnorda_platform_widgets"). A header belongs to
# the library of the longest folder its path starts with, so the sub-libraries
# of platform are told apart from platform itself. Folders no library holds
# are not checked.
function(cnorda_library_of_header out_var header map)
  get_filename_component(dir "${header}" DIRECTORY)
  set(found "")
  set(found_length 0)
  foreach(entry ${map})
    string(FIND "${entry}" "=" eq)
    string(SUBSTRING "${entry}" 0 ${eq} folder)
    math(EXPR after "${eq} + 1")
    string(SUBSTRING "${entry}" ${after} -1 library)
    string(FIND "${dir}/" "${folder}/" at)
    string(LENGTH "${folder}" length)
    if(at EQUAL 0 AND length GREATER found_length)
      set(found ${library})
      set(found_length ${length})
    endif()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# cnorda_layer_offences(<out> <library> <declared libraries> <map> <files...>)
# appends to <out> a line for each include of one of the files that names the
# folder of a library <library> does not declare.
function(cnorda_layer_offences out_var name declared map)
  set(offences ${${out_var}})
  foreach(file ${ARGN})
    if(NOT file MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
      cnorda_library_of_header(library "${header}" "${map}")
      if(NOT library OR library STREQUAL name OR library IN_LIST declared)
        continue()
      endif()
      list(APPEND offences "${file} (${name}) includes ${header} of ${library}, which ${name} does not declare")
    endforeach()
  endforeach()
  set(${out_var} "${offences}" PARENT_SCOPE)
endfunction()

# Stops the configuration on the offences that cnorda_layer_offences found.
function(cnorda_refuse_layer_offences offences)
  if(offences)
    list(JOIN offences "\n  " text)
    message(FATAL_ERROR "A library includes the folder of a library it does not declare:\n  ${text}\n"
                        "A library includes only its own folder and those of the libraries in its DEPENDS: "
                        "declare the library there when it lies below, or move the code to the layer it belongs to.")
  endif()
endfunction()

# Stops the configuration when the libraries' declarations go round in a
# circle. <libraries>: the names; cnorda_layer_depends_<name>: what each declares.
function(cnorda_check_layer_order libraries)
  set(left ${libraries})
  set(placed "")
  while(left)
    set(next "")
    foreach(library ${left})
      set(ready TRUE)
      foreach(dep ${cnorda_layer_depends_${library}})
        if(dep IN_LIST left)
          set(ready FALSE)
        endif()
      endforeach()
      if(ready)
        list(APPEND next ${library})
      endif()
    endforeach()
    if(NOT next)
      list(JOIN left ", " text)
      message(FATAL_ERROR "The libraries ${text} declare each other in a circle; dependencies point one way.")
    endif()
    list(REMOVE_ITEM left ${next})
    list(APPEND placed ${next})
  endwhile()
endfunction()

# Each library of the program records its folder, declarations and sources
# as it is added; cnorda_check_layers() checks them all once every folder is
# known (a lower library's files may name a folder added after it).
function(cnorda_record_layer name folder declared)
  set_property(GLOBAL APPEND PROPERTY CNORDA_LAYERS ${name})
  set_property(GLOBAL APPEND PROPERTY CNORDA_LAYER_MAP "${folder}=${name}")
  set_property(GLOBAL PROPERTY CNORDA_LAYER_DEPENDS_${name} "${declared}")
  set_property(GLOBAL PROPERTY CNORDA_LAYER_SOURCES_${name} "${ARGN}")
endfunction()

function(cnorda_check_layers)
  get_property(libraries GLOBAL PROPERTY CNORDA_LAYERS)
  get_property(map GLOBAL PROPERTY CNORDA_LAYER_MAP)
  set(offences "")
  foreach(library ${libraries})
    get_property(declared GLOBAL PROPERTY CNORDA_LAYER_DEPENDS_${library})
    get_property(sources GLOBAL PROPERTY CNORDA_LAYER_SOURCES_${library})
    list(FILTER declared INCLUDE REGEX "^cnorda_")
    set(cnorda_layer_depends_${library} ${declared})
    cnorda_layer_offences(offences ${library} "${declared}" "${map}" ${sources})
  endforeach()
  cnorda_refuse_layer_offences("${offences}")
  cnorda_check_layer_order("${libraries}")
endfunction()

# Reads the libraries declared by the CMakeLists.txt files under <root> (the
# calls of cnorda_library) as the scripts see them: sets <prefix>_LIBRARIES,
# <prefix>_MAP, and for each library <prefix>_FOLDER_<name> and
# <prefix>_DEPENDS_<name> (only the program's own libraries).
function(cnorda_read_layers prefix root)
  file(GLOB_RECURSE lists ${root}/CMakeLists.txt)
  set(libraries "")
  set(map "")
  foreach(list_file ${lists})
    get_filename_component(dir ${list_file} DIRECTORY)
    file(RELATIVE_PATH folder ${root} ${dir})
    file(READ ${list_file} text)
    string(REGEX REPLACE "#[^\n]*" "" text "${text}")
    string(REGEX MATCHALL "cnorda_library\\([^)]*\\)" calls "${text}")
    foreach(call ${calls})
      string(REGEX REPLACE "^cnorda_library\\((.*)\\)$" "\\1" args "${call}")
      string(REGEX REPLACE "[ \t\r\n]+" ";" args "${args}")
      list(FILTER args EXCLUDE REGEX "^$")
      list(POP_FRONT args name)
      set(declared "")
      set(in_depends FALSE)
      foreach(arg ${args})
        if(arg MATCHES "^(LOGIC|EXCLUDE|SOURCES|DEPENDS)$")
          string(COMPARE EQUAL "${arg}" DEPENDS in_depends)
        elseif(in_depends AND arg MATCHES "^cnorda_")
          list(APPEND declared ${arg})
        endif()
      endforeach()
      list(APPEND libraries ${name})
      list(APPEND map "${folder}=${name}")
      set(${prefix}_FOLDER_${name} "${folder}" PARENT_SCOPE)
      set(${prefix}_DEPENDS_${name} "${declared}" PARENT_SCOPE)
    endforeach()
  endforeach()
  set(${prefix}_LIBRARIES "${libraries}" PARENT_SCOPE)
  set(${prefix}_MAP "${map}" PARENT_SCOPE)
endfunction()
