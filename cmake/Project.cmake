# Shared build settings: warnings for our own code, optional sanitizers, and helpers
# for the module libraries, their tests and the benchmarks.

set(DR_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
set(DR_ASSETS_DIR ${DR_ROOT}/assets)
set(DR_TESTDATA_DIR ${DR_ROOT}/tests/data)

add_library(dr_warnings INTERFACE)
target_compile_options(dr_warnings INTERFACE -Wall -Wextra -Wpedantic)

if(DR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# dr_module(NAME core DEPS ... PRIVATE_DEPS ...): engine/<name> with include/ public and src/ private.
function(dr_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(engine_${M_NAME} STATIC ${_src})
  add_library(engine::${M_NAME} ALIAS engine_${M_NAME})
  target_include_directories(engine_${M_NAME}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(engine_${M_NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS} dr_warnings)
  target_compile_definitions(engine_${M_NAME} PRIVATE DR_ASSETS_DIR="${DR_ASSETS_DIR}")
endfunction()

# dr_tests(NAME engine_core LIBS ...): every *.cpp in the current folder becomes one test binary.
function(dr_tests)
  cmake_parse_arguments(T "SERIAL" "NAME" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  # An engine module is tested on its own: its tests may not lean on the game or the application.
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/engine/")
    foreach(_lib ${T_LIBS})
      if(_lib MATCHES "^(game|dragrace)")
        message(FATAL_ERROR "${T_NAME} tests an engine module but links ${_lib}")
      endif()
    endforeach()
  endif()
  add_executable(${T_NAME}_tests ${_src})
  target_link_libraries(${T_NAME}_tests PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock dr_warnings)
  target_include_directories(${T_NAME}_tests PRIVATE ${DR_ROOT}/tests/support)
  target_compile_definitions(${T_NAME}_tests PRIVATE
    DR_ASSETS_DIR="${DR_ASSETS_DIR}" DR_TESTDATA_DIR="${DR_TESTDATA_DIR}"
    DR_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # SERIAL: tests that keep real time (two game processes racing) run with nothing beside them.
  set(_serial FALSE)
  if(T_SERIAL)
    set(_serial TRUE)
  endif()
  gtest_discover_tests(${T_NAME}_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "DR_ASSETS_DIR=${DR_ASSETS_DIR}" RUN_SERIAL ${_serial})
endfunction()
