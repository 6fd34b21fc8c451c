# The Windows build: included from the top-level CMakeLists.txt under WIN32,
# after the program's targets are made and before the tests.
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake

# The platform services in their Windows form (the POSIX files compile to
# nothing there), and the console mapping the back end shares with its test.
target_sources(balkokern PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/files_win.cpp
  ${PROJECT_SOURCE_DIR}/platform/devices_win.cpp
  ${PROJECT_SOURCE_DIR}/platform/druckdienst_win.cpp)
# The spooler's functions: part of every Windows, nothing to ship with the zip.
target_link_libraries(balkokern PUBLIC winspool)

# The program sits at the top of the zip, beside the sample directory.
set(CMAKE_INSTALL_BINDIR . CACHE PATH "Where the program goes in the package")

if(BALKO_TESTS)
  # GoogleTest from Debian's sources, built with the cross compiler: the
  # installed libraries are for this system, not for Windows.
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(BALKO_GTEST_QUELLEN /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
  add_subdirectory(${BALKO_GTEST_QUELLEN} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/gtest CACHE PATH "" FORCE)

  # The harness makes its temporary folders with mkdtemp; tests/spawn_win.cpp
  # gives it to them on Windows. The test program exists only at the end.
  function(balko_windows_tests)
    target_compile_options(balkotests PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/posix_win.h)
  endfunction()
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL balko_windows_tests)

  # Starts the program as a double-click does, for the test of the zip
  # (tests/windows/zip.sh).
  add_executable(konsolenprobe ${PROJECT_SOURCE_DIR}/tests/windows/konsolenprobe.cpp)
endif()

# The zip: its top folder is a working folder, so that a double-click on
# the program (which starts it in its own folder) finds the options file:
# the programs, the German read-me and the sample folder's files beside
# them; the guides in doku\.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/beispiel/ DESTINATION . PATTERN TREIBER.md EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/beispiel/TREIBER.md ${PROJECT_SOURCE_DIR}/docs/bedienung.md
              ${PROJECT_SOURCE_DIR}/docs/windows.md
        DESTINATION doku)
# LIESMICH.TXT as Windows' editor reads it at once: UTF-8 with its mark,
# lines ending in CR LF.
set(BALKO_LIESMICH ${PROJECT_SOURCE_DIR}/docs/windows-liesmich.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BALKO_LIESMICH})
file(READ ${BALKO_LIESMICH} liesmich)
string(CONFIGURE "${liesmich}" liesmich @ONLY)
string(REPLACE "\n" "\r\n" liesmich "${liesmich}")
string(ASCII 239 187 191 utf8_marke)
file(WRITE ${PROJECT_BINARY_DIR}/LIESMICH.TXT "${utf8_marke}${liesmich}")
install(FILES ${PROJECT_BINARY_DIR}/LIESMICH.TXT DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME balkomat)
set(CPACK_PACKAGE_FILE_NAME balkomat-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
