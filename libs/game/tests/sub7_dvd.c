/* The disc driver's queuing entry points and its two small accessors (the
   state machine, DVDInit and DVDReset are in sub7_dvd_core.s). */
#include "sub7_guest.h"

s32 OSDisableInterrupts(void);
s32 OSRestoreInterrupts(s32 level);
void DCInvalidateRange(u32 addr, u32 size);
s32 __DVDPushWaitingQueue(s32 priority, u32 request);
void stateReady(void);

register u32 SDA __asm__("r13");
/* The driver's globals are words at fixed offsets from r13, the small-data base, so each macro
   yields an address to be read or written through W32. */
#define EXECUTING (SDA - 17416)
#define PAUSE_FLAG (SDA - 17404)
#define AUTO_INVALIDATION (SDA - 23312)

/* Expects a block already set up by fill. The push runs inside the outer interrupt bracket, so no
   interrupt finds a block in state 2 (waiting) that is not yet queued. */
static inline __attribute__((always_inline)) s32 queue_request(s32 priority, u32 request) {
  u32 command = W32(request + 8);
  /* These four commands have their buffer, at +24 with its length at +20, dropped from the data
     cache before queueing, so that later reads fetch memory and not old cached bytes. */
  if (W32(AUTO_INVALIDATION) != 0 && (command == 1 || command == 4 || command == 5 || command == 14))
    DCInvalidateRange(W32(request + 24), W32(request + 20));
  s32 level = OSDisableInterrupts();
  W32(request + 12) = 2;
  s32 result = __DVDPushWaitingQueue(priority, request);
  /* The state machine is started by hand only when no request is executing and the driver is not
     paused; otherwise the block stays queued. */
  if (W32(EXECUTING) == 0 && W32(PAUSE_FLAG) == 0) stateReady();
  OSRestoreInterrupts(level);
  return result;
}

static inline __attribute__((always_inline)) void fill(u32 request, u32 command, u32 buffer, u32 length, u32 offset,
                                                       u32 callback) {
  W32(request + 8) = command;
  W32(request + 24) = buffer;
  W32(request + 20) = length;
  W32(request + 16) = offset;
  W32(request + 32) = 0;
  W32(request + 40) = callback;
}

GUEST(DVDReadAbsAsyncPrio)
s32 DVDReadAbsAsyncPrio(u32 request, u32 buffer, u32 length, u32 offset, u32 callback, s32 priority) {
  fill(request, 1, buffer, length, offset, callback);
  return queue_request(priority, request);
}

GUEST(DVDReadAbsAsyncForBS)
s32 DVDReadAbsAsyncForBS(u32 request, u32 buffer, u32 length, u32 offset, u32 callback) {
  fill(request, 4, buffer, length, offset, callback);
  return queue_request(2, request);
}

GUEST(DVDReadDiskID) s32 DVDReadDiskID(u32 request, u32 id, u32 callback) {
  fill(request, 5, id, 32, 0, callback);
  return queue_request(2, request);
}

/* Returns the previous setting, so a caller can change it for a while and put it back. */
GUEST(DVDSetAutoInvalidation) u32 DVDSetAutoInvalidation(u32 value) {
  u32 old = W32(AUTO_INVALIDATION);
  W32(AUTO_INVALIDATION) = value;
  return old;
}

GUEST(DVDGetCurrentDiskID) u32 DVDGetCurrentDiskID(void) { return 0x80000000u; }
