# SPDX-License-Identifier: GPL-2.0-or-later
# Configures and builds the fuzz targets with clang++ (cmake -P).
#   CLANGXX    the clang++ to build with        SOURCE     this folder
#   BINARY     the build folder for them         GENERATOR  the CMake generator
#   WERROR     ON to treat warnings as errors
if(NOT CLANGXX)
  message(FATAL_ERROR "clang++ was not found. The fuzz targets need Clang with libFuzzer: "
                      "scripts/install-deps.sh test installs clang and libclang-rt-14-dev.")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
          -DMORVANE_WERROR=${WERROR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Configuring the fuzz targets with ${CLANGXX} failed (${result}).")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --parallel 2 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Building the fuzz targets with ${CLANGXX} failed (${result}).")
endif()
