# Shared build settings for every target of the project.

add_library(autodromo_options INTERFACE)
target_compile_options(autodromo_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
  # Definitions are filled with designated initialisers that name only what
  # differs from the defaults.
  -Wno-missing-field-initializers)
target_include_directories(autodromo_options INTERFACE ${PROJECT_SOURCE_DIR})
if(AUTODROMO_SANITIZE)
  target_compile_options(autodromo_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(autodromo_options INTERFACE -fsanitize=address,undefined)
endif()

# autodromo_library(NAME [DEPS target...]): one library for one folder of the
# tree, built from every source in it. Its dependencies are the layers below.
function(autodromo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC autodromo_options ${ARG_DEPS})
endfunction()

# autodromo_test(FOLDER DEPS target...): one test executable for a folder of
# tests/, run by ctest one test case at a time.
function(autodromo_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(name autodromo_${folder}_tests)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE AUTODROMO_DATA_DIR="${AUTODROMO_DATA_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "AUTODROMO_DATA_DIR=${AUTODROMO_DATA_DIR}")
endfunction()
