# Script form of the layer check, for tests:
#   cmake -DNAME=<library> -DWIDGET_DIRS=<dir;dir> -DOTHER_DIRS=<dir;dir> -DSOURCE_DIR=<folder> -P CheckLogicSources.cmake
# fails, as the configuration does, when a file of the folder includes a widget header.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
cnorda_check_logic_sources(${NAME} "${WIDGET_DIRS}" "${OTHER_DIRS}" ${files})
message(STATUS "${NAME}: no widget header")
