# marblisk_library(NAME DEPS...) builds the library marblisk_NAME from every
# .cpp file of the calling folder. A folder without sources yet becomes an
# interface library, so dependants can name it already.
function(marblisk_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target marblisk_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# marblisk_test(NAME DEPS...) builds one GoogleTest program per .cpp file of
# the calling tests folder, test_NAME_<file>, and registers its cases with
# CTest. One program per file lets each be built and run on its own. The
# ctest name of a parameterised case is its gtest name, which a name
# generator gives (tests/CaseNames.h); NO_PRETTY_VALUES keeps ctest from
# putting the printed parameter, with its bytes, into the name.
function(marblisk_test name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(source ${sources})
    get_filename_component(file ${source} NAME_WE)
    set(target test_${name}_${file})
    add_executable(${target} ${source})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main Threads::Threads)
    target_compile_definitions(${target} PRIVATE
      MARBLISK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      MARBLISK_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "MARBLISK_BACKEND=headless")
  endforeach()
endfunction()
