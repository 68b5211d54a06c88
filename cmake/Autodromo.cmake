# Shared build settings for every target of the project.

add_library(autodromo_options INTERFACE)
target_compile_options(autodromo_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
  # Definitions are filled with designated initialisers that name only what
  # differs from the defaults.
  -Wno-missing-field-initializers)
# GCC 12 at -O3 (the release preset) reports -Wrestrict inside libstdc++'s
# basic_string when a short literal and a string are joined ("$" + text): the
# two buffers it names cannot overlap, it is GCC bug 105329, fixed in GCC 13.
# Only that compiler's optimised builds leave the check out; the dev and
# sanitizer builds (-O2, -O0) keep it as an error, so a real overlap is still
# caught there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(autodromo_options INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()
if(AUTODROMO_SANITIZE)
  target_compile_options(autodromo_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(autodromo_options INTERFACE -fsanitize=address,undefined)
endif()
if(AUTODROMO_FUZZ)
  # Every library is instrumented for the fuzzer's coverage; only the
  # harnesses link its driver (-fsanitize=fuzzer, tests/fuzz).
  target_compile_options(autodromo_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(autodromo_options INTERFACE -fsanitize=address,undefined)
endif()

# autodromo_headers(TARGET FOLDER [PRIVATE]): the headers of FOLDER (a path
# below the source root, "kit" or "app/window"), included as "FOLDER/X.h".
# Each folder gets an include root of its own in the build tree, holding one
# link to the folder and nothing else, so its headers are reachable by the
# target and by what links to it, and by nothing else: a layer that includes
# a header of a layer it may not use fails to build.
function(autodromo_headers target folder)
  cmake_parse_arguments(ARG "PRIVATE" "" "" ${ARGN})
  string(REPLACE "/" "_" rootName ${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${rootName})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  if(ARG_PRIVATE)
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# autodromo_library(NAME [DEPS target...]): one library for one folder of the
# tree, built from every source in it. Its dependencies are the layers below.
function(autodromo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC autodromo_options ${ARG_DEPS})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  autodromo_headers(${name} ${folder})
endfunction()

# autodromo_test(FOLDER DEPS target...): one test executable for a folder of
# tests/, run by ctest one test case at a time.
# SERIAL: its cases run one at a time (the window's tests share one display,
# and a case that times its frames must not share the machine with others).
function(autodromo_test folder)
  cmake_parse_arguments(ARG "SERIAL" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(name autodromo_${folder}_tests)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # The tests' own fixtures and fakes, shared between the test folders.
  autodromo_headers(${name} tests PRIVATE)
  target_compile_definitions(${name} PRIVATE AUTODROMO_DATA_DIR="${AUTODROMO_DATA_DIR}")
  include(GoogleTest)
  if(ARG_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "AUTODROMO_DATA_DIR=${AUTODROMO_DATA_DIR}" ${serial})
endfunction()
