# One definition per name in the whole program. Two libraries that each
# define a type of the same qualified name with different bodies link into a
# program that runs one's inline members on the other's objects. Only a look
# at the whole program sees that, so a separate configuration compiles every
# library to link-time-optimisation bytecode and the linker's type merging
# refuses a type defined twice with different bodies.
#
#   cmake -S . -B build-odr -G Ninja -DCNORDA_ODR_CHECK=ON
#   cmake --build build-odr --target cnorda      (make odr-check does both)
#
# No optimisation and no debug information: the check needs the types only,
# and this keeps it to a fraction of a normal build.
set(CNORDA_ODR_COMPILE_FLAGS -O0 -g0 -flto=auto -fno-fat-lto-objects)
set(CNORDA_ODR_LINK_FLAGS -flto=auto -Wodr -Werror=odr)

option(CNORDA_ODR_CHECK "Configure the whole-program check of one definition per name" OFF)
if(CNORDA_ODR_CHECK)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "The one-definition check needs GCC's link-time type merging")
  endif()
  set(CMAKE_BUILD_TYPE OdrCheck CACHE STRING "Build type" FORCE)
  string(REPLACE ";" " " flags "${CNORDA_ODR_COMPILE_FLAGS}")
  set(CMAKE_CXX_FLAGS_ODRCHECK "${flags}" CACHE STRING "" FORCE)
  set(CMAKE_C_FLAGS_ODRCHECK "${flags}" CACHE STRING "" FORCE)
  string(REPLACE ";" " " flags "${CNORDA_ODR_LINK_FLAGS}")
  set(CMAKE_EXE_LINKER_FLAGS_ODRCHECK "${flags}" CACHE STRING "" FORCE)
  # GCC's own archiver wrappers keep the bytecode symbols of static libraries.
  find_program(CNORDA_GCC_AR gcc-ar REQUIRED)
  find_program(CNORDA_GCC_RANLIB gcc-ranlib REQUIRED)
  set(CMAKE_AR ${CNORDA_GCC_AR} CACHE FILEPATH "" FORCE)
  set(CMAKE_CXX_COMPILER_AR ${CNORDA_GCC_AR} CACHE FILEPATH "" FORCE)
  set(CMAKE_RANLIB ${CNORDA_GCC_RANLIB} CACHE FILEPATH "" FORCE)
  set(CMAKE_CXX_COMPILER_RANLIB ${CNORDA_GCC_RANLIB} CACHE FILEPATH "" FORCE)
endif()
