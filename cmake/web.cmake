# The browser build (emcmake): the libraries scripts/install-web-deps built into a prefix stand
# in for the Debian -dev packages, under the same target names the native build uses.
set(SKYVANE_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web/prefix" CACHE PATH "Libraries built for the browser")
set(SKYVANE_SITE_DIR "${PROJECT_SOURCE_DIR}/build-web/site" CACHE PATH "Where the static site goes")
if(NOT EXISTS "${SKYVANE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${SKYVANE_WEB_PREFIX}: run scripts/install-web-deps (make web does)")
endif()

# The save file is SQLite natively; the browser keeps progress in localStorage and carries no
# SQLite. Nor has it an EGL context of its own beside the page's.
set(SKYVANE_NATIVE_ONLY_SOURCES "/(sqlite_[a-z_]*|store_rights_test|move_aside|open_store|retrying_store|store_lock|offscreen_gl_context)\\.cpp$")

# Headers only: Debian's GLM and stb, seen through the prefix so no host include folder is searched.
foreach(_dir glm stb)
  if(NOT EXISTS "${SKYVANE_WEB_PREFIX}/include/${_dir}")
    file(CREATE_LINK "/usr/include/${_dir}" "${SKYVANE_WEB_PREFIX}/include/${_dir}" SYMBOLIC)
  endif()
endforeach()

function(_skyvane_web_lib name)
  cmake_parse_arguments(A "" "LIB" "INCLUDES;OPTIONS" ${ARGN})
  if(A_LIB)
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${SKYVANE_WEB_PREFIX}/lib/${A_LIB}")
  else()
    add_library(${name} INTERFACE IMPORTED GLOBAL)
  endif()
  if(A_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}")
  endif()
  if(A_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_OPTIONS "${A_OPTIONS}")
  endif()
endfunction()

set(_inc "${SKYVANE_WEB_PREFIX}/include")
_skyvane_web_lib(glm::glm INCLUDES "${_inc}")
_skyvane_web_lib(stb INCLUDES "${_inc}")
_skyvane_web_lib(PkgConfig::IMGUI LIB libimgui.a INCLUDES "${_inc}/imgui")
_skyvane_web_lib(pugixml::pugixml LIB libpugixml.a INCLUDES "${_inc}")
_skyvane_web_lib(SDL2::SDL2 LIB libSDL2.a INCLUDES "${_inc}/SDL2")
# WebGL 2 is GL ES 3.0; Emscripten's own OpenAL plays through Web Audio.
_skyvane_web_lib(PkgConfig::GLES OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
_skyvane_web_lib(PkgConfig::EGL OPTIONS "-lEGL")
_skyvane_web_lib(OpenAL::OpenAL OPTIONS "-lopenal")
_skyvane_web_lib(GTest::gtest LIB libgtest.a INCLUDES "${_inc}")
_skyvane_web_lib(GTest::gtest_main LIB libgtest_main.a INCLUDES "${_inc}")
_skyvane_web_lib(GTest::gmock LIB libgmock.a INCLUDES "${_inc}")
set_target_properties(GTest::gtest_main PROPERTIES INTERFACE_LINK_LIBRARIES GTest::gtest)
set_target_properties(GTest::gmock PROPERTIES INTERFACE_LINK_LIBRARIES GTest::gtest)
set(IMGUI_BACKENDS_DIR "${_inc}/imgui/backends")

# clang spells GCC's -Wshadow=local its own way.
list(TRANSFORM SKYVANE_WARNINGS REPLACE "^-Wshadow=local$" "-Wshadow-uncaptured-local")

# Every program grows its memory as it needs; tests run under node and see the real file system.
add_link_options(-sALLOW_MEMORY_GROWTH=1 "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]")
set(SKYVANE_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1
  --pre-js ${PROJECT_SOURCE_DIR}/tests/web/node_local_storage.js)
# Debian's node has fetch, which Emscripten 3.1.6 would use to load the wasm from a file path.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "" FORCE)
