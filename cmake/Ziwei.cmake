# Helpers shared by every folder of the project.

# Adds a folder only once it holds a CMakeLists.txt, so the tree builds while
# windows are still being written.
function(ziwei_optional_subdirectory dir)
  if(EXISTS "${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory("${PROJECT_SOURCE_DIR}/${dir}" "${PROJECT_BINARY_DIR}/${dir}")
  endif()
endfunction()

# ziwei_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [GUI [SCREEN file.json]])
# One GoogleTest executable registered with CTest. GUI tests run on Qt's
# offscreen platform so they need no display, on a 1920 × 1080 screen at
# 100 % (tests/ui/screen-desktop.json) unless SCREEN names another screen.
function(ziwei_add_test)
  cmake_parse_arguments(T "GUI" "NAME;SCREEN" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    ZIWEI_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZIWEI_SHARED_ASTRO_DIR="${PROJECT_SOURCE_DIR}/../shared/astro")
  set(env "")
  if(T_GUI)
    if(NOT T_SCREEN)
      set(T_SCREEN ${PROJECT_SOURCE_DIR}/tests/ui/screen-desktop.json)
    endif()
    list(APPEND env "QT_QPA_PLATFORM=offscreen:configfile=${T_SCREEN}")
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${env}"
    DISCOVERY_TIMEOUT 60)
endfunction()
