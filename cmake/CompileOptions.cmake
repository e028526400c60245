# SPDX-License-Identifier: GPL-2.0-or-later
# Language level, warnings and floating-point flags shared by the main build and the stand-alone
# fuzz build. MORVANE_WERROR turns warnings into errors (the test build sets it).
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

option(MORVANE_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(MORVANE_WERROR)
  add_compile_options(-Werror)
endif()
# Qt Test's QSKIP(statement, ...) is called with the statement alone, which Clang's -Wpedantic
# reports as a GNU extension.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-gnu-zero-variadic-macro-arguments)
endif()
# Floating-point results must never depend on the optimiser.
add_compile_options(-fno-fast-math -ffp-contract=off -frounding-math)

# MORVANE_SANITIZE instruments everything built here with AddressSanitizer (LeakSanitizer with it)
# and UndefinedBehaviorSanitizer; undefined behaviour stops the program at once. Meant for Clang
# (scripts/test.sh builds the test suites this way in build-asan).
option(MORVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MORVANE_SANITIZE)
  set(MORVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                              -fno-omit-frame-pointer)
  add_compile_options(${MORVANE_SANITIZER_FLAGS})
  add_link_options(${MORVANE_SANITIZER_FLAGS})
endif()
