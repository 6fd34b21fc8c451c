// The top of the program: its start and its main menu, above every other
// folder of the core; only the programs' entries include this header.
#ifndef HAUPT_HAUPT_H
#define HAUPT_HAUPT_H

#include "frame/frame.h"

// The menu bar: which pull-down is open and whether its frame must be drawn.
// Only the main menu writes it.
typedef struct Menuleiste {
    int16 menu;  // open pull-down: 0 Datei, 1 Drucken, 2 Setup; -1 ends the program
    int16 neu;   // 1 when the pull-down must be drawn anew, frame and title
} Menuleiste;
extern Menuleiste menuleiste;

// Start-up (the program's entry is `programm`; `main` only calls it). Its
// result is the exit status: 1 when the options file could not be loaded.
int programm(void);
// The start values, the options file and the data path; 0 when the options
// file could not be loaded.
int init(void);
// The main screen with the settings in its information field and the owner line.
void hauptbild(void);
// The main menu: the pull-downs and their actions until "Ende".
void menue(void);

#endif
