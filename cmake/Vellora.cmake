# Shared build rules: every library is one folder of sources, every test folder one test program.

function(vellora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off)
  # Errors only where asked for (the project's scripts and CI): a plain build of any type must still compile.
  if(VELLORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # At -O3 GCC 12 reports an overlapping copy inside libstdc++'s own string insertion (`"k" + std::to_string(i)`)
    # that cannot happen, a known false positive of that compiler; there it stays a warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()

# A static library of `sources` that links DEPS..., with src/ as its include root (an interface library when
# there are no sources yet). Nothing of it compiles before the include-order check has passed.
function(vellora_static_library name sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    vellora_warnings(${name})
    add_dependencies(${name} vellora_include_order)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
endfunction()

# vellora_library(NAME DEPS...) — a static library of every .cpp below the calling folder.
function(vellora_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  vellora_static_library(${name} "${sources}" ${ARGN})
endfunction()

# vellora_room(NAME FOLDER DEPS...) — a room of the game (src/rooms.txt): a static library of every .cpp below
# src/FOLDER.
function(vellora_room name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  vellora_static_library(${name} "${sources}" ${ARGN})
endfunction()

# The third-party headers that every test program reads and that take most of the reading: compiled once per
# build folder and shared by every test program (VELLORA_PCH; their compile flags are the same).
set(VELLORA_TEST_HEADERS <gmock/gmock.h> <gtest/gtest.h> <nlohmann/json.hpp> <SDL2/SDL.h> <algorithm> <chrono>
    <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <vector>)

# Lets test program `name` read the shared precompiled headers, made on first use.
function(vellora_test_headers name)
  if(NOT VELLORA_PCH)
    return()
  endif()
  if(NOT TARGET vellora_test_headers)
    # An object of nothing, written into the build folder, that the headers are made with.
    set(empty ${PROJECT_BINARY_DIR}/vellora_test_headers.cpp)
    file(CONFIGURE OUTPUT ${empty} CONTENT "")
    add_library(vellora_test_headers OBJECT ${empty})
    # What every test program's compile flags carry (vellora_test), so that each may use them.
    target_link_libraries(vellora_test_headers PRIVATE GTest::gmock nlohmann_json::nlohmann_json PkgConfig::SDL2)
    target_compile_definitions(vellora_test_headers PRIVATE
      VELLORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VELLORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
    vellora_warnings(vellora_test_headers)
    target_precompile_headers(vellora_test_headers PRIVATE ${VELLORA_TEST_HEADERS})
  endif()
  target_precompile_headers(${name} REUSE_FROM vellora_test_headers)
  # Read through them, some test files meet GCC 12's false overflow reports inside the standard library's own
  # inlined string code (as with -Wrestrict above); there they stay warnings.
  if(VELLORA_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow)
  endif()
endfunction()

# vellora_test(NAME DEPS...) — one GoogleTest program of every .cpp below the calling folder.
function(vellora_test name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} vellora_testsupport GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VELLORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VELLORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  vellora_warnings(${name})
  vellora_test_headers(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
