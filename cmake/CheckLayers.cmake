# Script form of the include check of the layers, for tests:
#   cmake -DSOURCE_ROOT=<folder> -P CheckLayers.cmake
# reads the libraries that the CMakeLists.txt files under the folder declare
# and fails, as the configuration does, when a library's file includes the
# folder of a library it does not declare, or when the declarations go round.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
cnorda_read_layers(layer ${SOURCE_ROOT})
set(offences "")
foreach(library ${layer_LIBRARIES})
  set(folder ${layer_FOLDER_${library}})
  file(GLOB_RECURSE files ${SOURCE_ROOT}/${folder}/*.h ${SOURCE_ROOT}/${folder}/*.cpp)
  # Files of a library in a folder below (platform/widgets in platform) are
  # that library's.
  foreach(other ${layer_LIBRARIES})
    set(below ${layer_FOLDER_${other}})
    string(FIND "${below}/" "${folder}/" at)
    if(NOT other STREQUAL library AND (folder STREQUAL "" OR at EQUAL 0))
      list(FILTER files EXCLUDE REGEX "^${SOURCE_ROOT}/${below}/")
    endif()
  endforeach()
  cnorda_layer_offences(offences ${library} "${layer_DEPENDS_${library}}" "${layer_MAP}" ${files})
  set(cnorda_layer_depends_${library} ${layer_DEPENDS_${library}})
endforeach()
cnorda_refuse_layer_offences("${offences}")
cnorda_check_layer_order("${layer_LIBRARIES}")
list(LENGTH layer_LIBRARIES count)
message(STATUS "${count} libraries include only their own folders and those they declare")
