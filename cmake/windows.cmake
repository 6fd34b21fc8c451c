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
endif()

# The zip: the program, the sample working directory and the README.
if(EXISTS ${PROJECT_SOURCE_DIR}/beispiel)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/beispiel DESTINATION .)
endif()
if(EXISTS ${PROJECT_SOURCE_DIR}/README.md)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME balkomat)
set(CPACK_PACKAGE_FILE_NAME balkomat-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
