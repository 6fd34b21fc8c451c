// What the test harness takes from POSIX and the Windows C runtime lacks;
// given to the tests' sources on Windows only, made in tests/spawn_win.cpp.
#pragma once
#ifdef _WIN32
extern "C" char* mkdtemp(char* vorlage);
#endif
