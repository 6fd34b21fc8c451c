# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, which std::thread and std::mutex need):
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BALKO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BALKO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BALKO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${BALKO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BALKO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Linked statically, runtime and all, so that the program runs on a plain
# Windows with nothing installed (and the tests under Wine without a DLL path).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The test programs are Windows programs: CTest starts them under Wine
# (through teststart.sh, which tells a start Wine failed from a test that
# failed), and GoogleTest's test list is read when the tests run, not while
# building.
find_program(BALKO_WINE NAMES wine wine64)
if(BALKO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/teststart.sh ${BALKO_WINE})
endif()
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
