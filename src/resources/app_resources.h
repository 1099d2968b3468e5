#pragma once
// Resource numbers of the main program's own resources (app.rc).
#define IDB_RESULT_ICONS 101  // il1: two 25 x 25 pictures side by side, magenta = transparent
#define IDI_TAVIK 1  // the program's icon: 16, 24, 32, 48 and 256 pixels
