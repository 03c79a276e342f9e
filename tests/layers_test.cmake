# The folders' layers: a source file may include headers of its own layer and
# of the layers below it, never of a layer above. The pure layers (engine,
# calendar, core) include no Qt header at all.
#
#   cmake -DSOURCE_DIR=<repository> -P layers_test.cmake
#
# Ranks, bottom first. Folders of one rank are peers.
cmake_minimum_required(VERSION 3.22)
set(ranks
  engine=0
  calendar=1 core=1
  assets=2
  ui=3
  reference=4
  chart=5
  cases=6 practice=6
  app=7 cli=7)
set(pure engine calendar core)

foreach(entry IN LISTS ranks)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_${folder} ${rank})
endforeach()

set(faults "")
foreach(entry IN LISTS ranks)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  set(own ${rank_${folder}})
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(src IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(target ${CMAKE_MATCH_1})
        if(DEFINED rank_${target} AND rank_${target} GREATER own)
          list(APPEND faults "${src}: ${line} (${folder} is below ${target})")
        endif()
      endif()
      if(folder IN_LIST pure AND line MATCHES "#[ \t]*include[ \t]*<Q")
        list(APPEND faults "${src}: ${line} (${folder} is built without Qt)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that reach a higher layer:\n  ${text}")
endif()
message(STATUS "Every include stays within its layer or below.")
