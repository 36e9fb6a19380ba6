/* The disc driver's command execution and state machine. */
#include "sub7_guest.h"

GUEST(DVDGetCurrentDiskID) u32 DVDGetCurrentDiskID(void) { return 0x80000000u; }
