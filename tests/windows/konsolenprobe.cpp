// Starts a program as a double-click in Explorer does (a console of its own,
// ORDNER as the working directory) and reports on it:
//   konsolenprobe ORDNER taste PROGRAMM [ARGUMENT...]       after two seconds:
//       whether it runs and what its console shows; then a key, and whether
//       it ends
//   konsolenprobe ORDNER schliessen PROGRAMM [ARGUMENT...]  the same, then
//       the close event the system sends when the window is closed, and how
//       soon the program ends
// Lines: "laeuft" or "beendet CODE", "| TEXT" for each row of the console
// that is not empty, and "nach Taste: beendet CODE" / "nach Schliessen:
// beendet CODE in MS ms" (or "laeuft noch").
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void zeigen(DWORD prozess) {
    ::FreeConsole();
    if (!::AttachConsole(prozess)) return;
    HANDLE aus = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO i;
    if (::GetConsoleScreenBufferInfo(aus, &i)) {
        for (SHORT y = 0; y < i.dwSize.Y; ++y) {
            std::wstring w(static_cast<std::size_t>(i.dwSize.X), L' ');
            DWORD n = 0;
            ::ReadConsoleOutputCharacterW(aus, w.data(), static_cast<DWORD>(w.size()), COORD{0, y}, &n);
            w.resize(n);
            while (!w.empty() && w.back() == L' ') w.pop_back();
            if (w.empty()) continue;
            char u[1024];
            int m = ::WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), u, sizeof u, nullptr, nullptr);
            std::printf("| %.*s\n", m, u);
        }
    }
    ::CloseHandle(aus);
    ::FreeConsole();
}

// A key pressed in the program's console: the letter x, down and up.
void taste(DWORD prozess) {
    ::FreeConsole();
    if (!::AttachConsole(prozess)) return;
    HANDLE ein = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD r[2] = {};
    for (int j = 0; j < 2; ++j) {
        r[j].EventType = KEY_EVENT;
        r[j].Event.KeyEvent.bKeyDown = j == 0;
        r[j].Event.KeyEvent.wRepeatCount = 1;
        r[j].Event.KeyEvent.wVirtualKeyCode = 'X';
        r[j].Event.KeyEvent.uChar.UnicodeChar = L'x';
    }
    DWORD n = 0;
    ::WriteConsoleInputW(ein, r, 2, &n);
    ::CloseHandle(ein);
    ::FreeConsole();
}

// The close event as the system delivers it: a thread started in the
// program at the console's handler routine.
bool schliessen(HANDLE prozess) {
    // kernelbase lies at the same address in every process.
    FARPROC adresse = ::GetProcAddress(::GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine");
    LPTHREAD_START_ROUTINE routine;
    std::memcpy(&routine, &adresse, sizeof routine);
    if (!routine) return false;
    HANDLE t = ::CreateRemoteThread(prozess, nullptr, 0, routine, reinterpret_cast<void*>(CTRL_CLOSE_EVENT), 0, nullptr);
    if (!t) return false;
    ::CloseHandle(t);
    return true;
}

void ende(HANDLE prozess, const char* wonach, DWORD ms) {
    DWORD start = ::GetTickCount();
    if (::WaitForSingleObject(prozess, ms) != WAIT_OBJECT_0) {
        std::printf("%s: laeuft noch\n", wonach);
        ::TerminateProcess(prozess, 99);
        return;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(prozess, &code);
    std::printf("%s: beendet %lx in %lu ms\n", wonach, code, ::GetTickCount() - start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("konsolenprobe ORDNER taste|schliessen PROGRAMM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const char* ordner = argv[1];
    const std::string aktion = argv[2];
    std::string befehl = std::string("\"") + argv[3] + "\"";
    for (int i = 4; i < argc; ++i) befehl += std::string(" ") + argv[i];
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessA(argv[3], befehl.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, ordner, &si,
                          &pi)) {
        std::printf("nicht gestartet: %lu\n", ::GetLastError());
        return 1;
    }
    ::CloseHandle(pi.hThread);
    if (::WaitForSingleObject(pi.hProcess, 2000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        ::GetExitCodeProcess(pi.hProcess, &code);
        std::printf("beendet %lx\n", code);
        return 0;
    }
    std::printf("laeuft\n");
    zeigen(pi.dwProcessId);
    std::fflush(stdout);
    if (aktion == "schliessen") {
        if (!schliessen(pi.hProcess)) std::printf("kein Schliessen: %lu\n", ::GetLastError());
        ende(pi.hProcess, "nach Schliessen", 10000);
    } else {
        taste(pi.dwProcessId);
        ende(pi.hProcess, "nach Taste", 5000);
    }
    return 0;
}
