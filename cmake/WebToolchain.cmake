# The browser build: emscripten's toolchain, finding the libraries scripts/web builds with it into its
# cache ($SKYRAMP_WEB_CACHE, else .cache/web in the checkout) and nothing of the host's.
# Kept in the build's cache, so that a later run of CMake (by the build itself) without the variable
# set finds the same libraries.
if(DEFINED ENV{SKYRAMP_WEB_CACHE} AND NOT "$ENV{SKYRAMP_WEB_CACHE}" STREQUAL "")
  set(SKYRAMP_WEB_PREFIX "$ENV{SKYRAMP_WEB_CACHE}/prefix" CACHE PATH "The web build's libraries" FORCE)
elseif(NOT DEFINED CACHE{SKYRAMP_WEB_PREFIX})
  get_filename_component(default_prefix "${CMAKE_CURRENT_LIST_DIR}/../.cache/web/prefix" ABSOLUTE)
  set(SKYRAMP_WEB_PREFIX "${default_prefix}" CACHE PATH "The web build's libraries")
endif()
if(NOT EXISTS "${SKYRAMP_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build's libraries are not in ${SKYRAMP_WEB_PREFIX}: run scripts/web --deps")
endif()

# Node 20 refuses the flag emcmake gives it, and its own fetch() stands in the way of emscripten's
# loading of the .wasm file.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "Runs the tests' output")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

list(APPEND CMAKE_FIND_ROOT_PATH "${SKYRAMP_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${SKYRAMP_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# emcc's link step runs Node scripts that need the modules Debian keeps apart from Node's own.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
