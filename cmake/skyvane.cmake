# Shared build rules: warnings, sanitizers and the one-library-per-folder convention.

# A recorded run must play to the same bits in every build, so a*b+c is never fused into one
# rounding: GCC fuses by default wherever the target has FMA (-march=native, arm64), clang marks
# it fusable (today's WebAssembly has no FMA to fuse into). No -ffast-math anywhere, for the same
# reason.
add_compile_options(-ffp-contract=off)

set(SKYVANE_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC's form; clang (the fuzz build) has no such option and would warn about it in every file.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND SKYVANE_WARNINGS -Wshadow=local)
endif()

if(SKYVANE_FUZZ)
  # Coverage for libFuzzer in every library, with the sanitizers that turn a fault into a finding.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(SKYVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The browser build leaves out the sources matching SKYVANE_NATIVE_ONLY_SOURCES (cmake/web.cmake).
macro(_skyvane_drop_native_only var)
  if(SKYVANE_NATIVE_ONLY_SOURCES AND ${var})
    list(FILTER ${var} EXCLUDE REGEX "${SKYVANE_NATIVE_ONLY_SOURCES}")
  endif()
endmacro()

# skyvane_library(NAME DIR [DEPS ...]): a static library of every .cpp directly in DIR,
# so adding a file to a folder needs no edit here.
function(skyvane_library name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  _skyvane_drop_native_only(_srcs)
  if(NOT _srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARGN)
      target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${SKYVANE_WARNINGS})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# skyvane_test(NAME DIR DEPS...): one GoogleTest executable of every .cpp in tests/DIR.
function(skyvane_test name dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  _skyvane_drop_native_only(_srcs)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_compile_options(${name} PRIVATE ${SKYVANE_WARNINGS})
  if(SKYVANE_WEB_TEST_LINK_OPTIONS)
    target_link_options(${name} PRIVATE ${SKYVANE_WEB_TEST_LINK_OPTIONS})
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 ${SKYVANE_TEST_PROPERTIES})
endfunction()
