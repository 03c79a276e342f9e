# The AppStream metainfo passes `appstreamcli validate` (pedantic) and names
# this version as its newest release; the desktop entry passes
# desktop-file-validate. A validator that is not installed is skipped.
#   cmake -DMETAINFO=… -DDESKTOP=… -DVERSION=… [-DAPPSTREAMCLI=…] [-DDESKTOP_FILE_VALIDATE=…] -P metainfo_test.cmake
cmake_minimum_required(VERSION 3.22)
file(READ "${METAINFO}" xml)
string(REGEX MATCH "<release version=\"([^\"]+)\"" release "${xml}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the metainfo's newest release is '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic "${METAINFO}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate:\n${out}${err}")
  endif()
else()
  message(STATUS "appstreamcli not installed: not validated")
endif()
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${DESKTOP}" OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR out OR err)
    message(FATAL_ERROR "desktop-file-validate:\n${out}${err}")
  endif()
endif()
message(STATUS "metainfo ${VERSION} and desktop entry valid")
