# The core's sources with their texts in code page 437: every file goes
# through cp437text at build time, into the build folder, and the compilers
# take the copies.
#
#   balko_cp437_umsetzen(VAR [C89] [VERZEICHNIS dir] QUELLE...)
#
# VAR receives the copies, one per QUELLE, each under VERZEICHNIS (default
# ${PROJECT_BINARY_DIR}/cp437) at QUELLE's path below the project. C89 makes
# the copies for the 16-bit C compiler (see main.cpp), named .c.
#
# A build for another system (the Windows cross build) cannot run its own
# programs: there the tool is built for this machine while configuring, by the
# C++ compiler BALKO_HOST_CXX, and made again when its sources change.
include_guard(GLOBAL)

set(BALKO_CP437TEXT_QUELLEN
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/umsetzen.h
  ${PROJECT_SOURCE_DIR}/platform/cp437.h)

if(NOT CMAKE_CROSSCOMPILING)
  add_executable(cp437text ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_include_directories(cp437text PRIVATE ${PROJECT_SOURCE_DIR})
  # One place whichever CMakeLists includes this first: scripts/kern8086 runs it from there.
  set_target_properties(cp437text PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools/cp437text)
  set(BALKO_CP437TEXT cp437text CACHE INTERNAL "the program that converts")
else()
  set(BALKO_HOST_CXX c++ CACHE STRING "C++ compiler for the programs the build runs")
  set(BALKO_CP437TEXT ${PROJECT_BINARY_DIR}/werkzeug/cp437text CACHE INTERNAL "the program that converts")
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/werkzeug)
  execute_process(
    COMMAND ${BALKO_HOST_CXX} -std=c++20 -O2 -I${PROJECT_SOURCE_DIR} -o ${BALKO_CP437TEXT}
            ${CMAKE_CURRENT_LIST_DIR}/main.cpp
    RESULT_VARIABLE ergebnis)
  if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "cp437text could not be built for this machine with ${BALKO_HOST_CXX}")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BALKO_CP437TEXT_QUELLEN})
endif()

function(balko_cp437_umsetzen var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "C89" "VERZEICHNIS" "")
  if(NOT arg_VERZEICHNIS)
    set(arg_VERZEICHNIS ${PROJECT_BINARY_DIR}/cp437)
  endif()
  set(schalter "")
  if(arg_C89)
    set(schalter --c89)
  endif()
  set(kopien "")
  foreach(quelle ${arg_UNPARSED_ARGUMENTS})
    get_filename_component(quelle ${quelle} ABSOLUTE)
    file(RELATIVE_PATH teil ${PROJECT_SOURCE_DIR} ${quelle})
    if(arg_C89)
      string(REGEX REPLACE "\\.[^./]*$" ".c" teil ${teil})
    endif()
    set(kopie ${arg_VERZEICHNIS}/${teil})
    get_filename_component(ordner ${kopie} DIRECTORY)
    add_custom_command(OUTPUT ${kopie}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ordner}
      COMMAND ${BALKO_CP437TEXT} ${schalter} ${quelle} ${kopie}
      DEPENDS ${quelle} ${BALKO_CP437TEXT}
      COMMENT "cp437text ${teil}"
      VERBATIM)
    list(APPEND kopien ${kopie})
  endforeach()
  set(${var} ${kopien} PARENT_SCOPE)
endfunction()
