# ventorama_library(NAME SOURCES ... [PUBLIC ...] [PRIVATE ...]): one static library per
# subsystem folder. Headers are included by subsystem ("room/Room.h"); PUBLIC lists what the
# library's headers include, PRIVATE what only its sources use.
function(ventorama_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  set_property(GLOBAL APPEND PROPERTY VENTORAMA_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY VENTORAMA_LINKS_${name} ${ARG_PUBLIC} ${ARG_PRIVATE})
  set_property(GLOBAL PROPERTY VENTORAMA_FOLDER_${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# The subsystem libraries NAME reaches through its links, NAME not included.
function(ventorama_reached name out)
  get_property(libraries GLOBAL PROPERTY VENTORAMA_LIBRARIES)
  set(reached)
  get_property(pending GLOBAL PROPERTY VENTORAMA_LINKS_${name})
  while(pending)
    list(POP_FRONT pending next)
    if(next IN_LIST libraries AND NOT next IN_LIST reached)
      list(APPEND reached ${next})
      get_property(links GLOBAL PROPERTY VENTORAMA_LINKS_${next})
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# The layers: no library reaches itself through its links, and none includes a header of a
# subsystem it does not link. Either fault stops the configuration.
function(ventorama_check_layers)
  get_property(libraries GLOBAL PROPERTY VENTORAMA_LIBRARIES)
  foreach(name ${libraries})
    ventorama_reached(${name} reached)
    if(name IN_LIST reached)
      message(FATAL_ERROR "Library ${name} depends on itself through its links")
    endif()
    get_property(folder GLOBAL PROPERTY VENTORAMA_FOLDER_${name})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    foreach(file ${files})
      file(STRINGS ${file} includes REGEX "^#include \"[a-z]+/")
      foreach(line ${includes})
        string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" subsystem "${line}")
        if(subsystem IN_LIST libraries AND NOT subsystem STREQUAL name
           AND NOT subsystem IN_LIST reached)
          message(FATAL_ERROR "${file} includes ${subsystem}/, which ${name} does not link")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# ventorama_test(NAME [GUI [MAIN FILE]] SOURCES ... LINKS ...): one test executable per test
# file. GUI tests run inside a QApplication (offscreen), or the application object FILE's
# main makes.
function(ventorama_test name)
  cmake_parse_arguments(ARG "GUI" "MAIN" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    if(NOT ARG_MAIN)
      set(ARG_MAIN ${PROJECT_SOURCE_DIR}/tests/common/GuiTestMain.cpp)
    endif()
    target_sources(${name} PRIVATE ${ARG_MAIN})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} Qt6::Widgets Qt6::Test GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  target_compile_definitions(${name} PRIVATE
    VENTORAMA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    VENTORAMA_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
