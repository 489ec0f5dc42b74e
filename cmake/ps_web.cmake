# The browser build (the `web` preset, emscripten's toolchain): the C libraries are built once into the build
# tree by scripts/web-libs from Debian's sources, and every find_package and pkg-config looks there only.
set(PS_WEB_LIBS ${CMAKE_BINARY_DIR}/libs)
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/web-libs ${PS_WEB_LIBS} RESULT_VARIABLE web_libs_rc)
# A changed recipe reconfigures, so its libraries are built again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../scripts/web-libs)
if(NOT web_libs_rc EQUAL 0)
  message(FATAL_ERROR "scripts/web-libs ${PS_WEB_LIBS} failed (${web_libs_rc}); its logs are in ${PS_WEB_LIBS}")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${PS_WEB_LIBS}/prefix)
list(APPEND CMAKE_PREFIX_PATH ${PS_WEB_LIBS}/prefix)
set(ENV{PKG_CONFIG_LIBDIR} ${PS_WEB_LIBS}/prefix/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
include_directories(SYSTEM ${PS_WEB_LIBS}/prefix/include)
# Linking runs emscripten's JavaScript passes, which need Debian's node modules (node-acorn), where a node
# from elsewhere does not look by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# emscripten's libc++ has no floating-point to_chars/from_chars and no std::bit_cast; the game's sources use
# them as they are.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-include${PROJECT_SOURCE_DIR}/app/web/float_charconv.h>"
                    "$<$<COMPILE_LANGUAGE:CXX>:-include${PROJECT_SOURCE_DIR}/app/web/bit_cast.h>")
# emscripten's C library names no SEEK_DATA; its file system refuses the Linux value (EINVAL), which the
# analytics queue reads as "no holes: every byte counts".
add_compile_definitions(SEEK_DATA=3)
# Faults are exceptions the dispatcher catches, so the page needs real exception handling.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Compiled for size as well as linked for it: every byte of the .wasm crosses a phone's network before the
# first frame (-Oz takes a tenth off it as brotli).
string(REPLACE "-O3" "-Oz" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-Oz" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
