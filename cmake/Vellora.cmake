# Shared build rules: every library is one folder of sources, every test folder one test program.

function(vellora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off)
  # Warnings are errors for the compiler the project is built with; the clang fuzz build only looks for crashes.
  if(NOT VELLORA_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vellora_library(NAME DEPS...) — a static library of every .cpp below the calling folder.
function(vellora_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  if(sources)
    vellora_warnings(${name})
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
