# Fuzz harnesses of the parsers of outside data (fuzz/targets).
#  - test_fuzz (this build, any compiler) replays the committed corpus and seeded
#    mutations of it through every target;
#  - with clang and its libFuzzer runtime, a nested build (<build>/fuzz) makes one
#    libFuzzer program per target, and a test per target fuzzes it for a few seconds.
file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/targets/*.cpp)
if(TARGET test_fuzz)
  target_sources(test_fuzz PRIVATE ${FUZZ_TARGET_SOURCES} ${CMAKE_SOURCE_DIR}/tools/assetgen/manifest.cpp)
  target_include_directories(test_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
  target_compile_definitions(test_fuzz PRIVATE GLACIMO_FUZZ_CORPUS="${CMAKE_SOURCE_DIR}/fuzz/corpus")
endif()

option(GLACIMO_FUZZ "Build the libFuzzer harnesses (needs clang) and fuzz briefly in the tests" ON)
set(GLACIMO_FUZZ_SECONDS 4 CACHE STRING "Seconds each libFuzzer test runs")
if(GLACIMO_FUZZ AND GLACIMO_SANITIZE)
  find_program(GLACIMO_CLANGXX NAMES clang++ clang++-14)
  find_program(GLACIMO_CLANG NAMES clang clang-14)
  set(fuzz_ok FALSE)
  if(GLACIMO_CLANGXX AND GLACIMO_CLANG)
    # The fuzzer runtime is a separate package: check that a fuzzer links.
    set(probe ${CMAKE_BINARY_DIR}/fuzz-probe)
    file(WRITE ${probe}.cpp "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(COMMAND ${GLACIMO_CLANGXX} -fsanitize=fuzzer,address ${probe}.cpp -o ${probe}
                    RESULT_VARIABLE probe_rc OUTPUT_QUIET ERROR_QUIET)
    if(probe_rc EQUAL 0)
      set(fuzz_ok TRUE)
    endif()
  endif()
  if(fuzz_ok)
    include(ExternalProject)
    # The nested build runs beside this one: half the cores keep the two within memory.
    cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
    math(EXPR fuzz_jobs "(${cores} + 1) / 2")
    ExternalProject_Add(glacimo_fuzz
      SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
      BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
      CMAKE_ARGS -DCMAKE_CXX_COMPILER=${GLACIMO_CLANGXX} -DCMAKE_C_COMPILER=${GLACIMO_CLANG}
      BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j ${fuzz_jobs}
      BUILD_ALWAYS ON
      INSTALL_COMMAND "")
    foreach(src ${FUZZ_TARGET_SOURCES})
      get_filename_component(name ${src} NAME_WE)
      add_test(NAME fuzz_${name}
        COMMAND bash ${CMAKE_SOURCE_DIR}/fuzz/run.sh ${CMAKE_BINARY_DIR}/fuzz/fuzz_${name}
                ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name} ${GLACIMO_FUZZ_SECONDS})
      set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 120)
    endforeach()
  else()
    message(STATUS "clang with libFuzzer not found: fuzz targets only replay their corpus (test_fuzz)")
  endif()
endif()
