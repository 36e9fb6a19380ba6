/* The disc driver's waiting queue (four circular priority lists through
   their heads) and its error-code store in the extended SRAM. */
#include "sub7_guest.h"

s32 OSDisableInterrupts(void);
s32 OSRestoreInterrupts(s32 level);
u32 __OSLockSramEx(void);
s32 __OSUnlockSramEx(s32 commit);

#define QUEUE OPAQUE(0x804A7638u)
#define ERROR_TABLE 0x80400F98u

/* Each head is two words, next at +0 and tail at +4. An empty list points at itself, which is what
   pop and check test for, so this must run before any other queue function. */
GUEST(__DVDClearWaitingQueue) void __DVDClearWaitingQueue(void) {
  u32 q = QUEUE;
  for (u32 p = 0; p < 4; ++p) {
    W32(q + 8 * p) = q + 8 * p;
    W32(q + 8 * p + 4) = q + 8 * p;
  }
}

GUEST(__DVDPushWaitingQueue) s32 __DVDPushWaitingQueue(s32 priority, u32 block) {
  s32 enabled = OSDisableInterrupts();
  /* The priority indexes four 8-byte heads and must be 0 to 3. */
  u32 q = QUEUE + 8 * priority;
  /* The old tail is linked first, while the head's tail word still names it. In an empty list that
     word is the head itself, so this store sets the head's next. */
  W32(W32(q + 4)) = block;
  W32(block + 4) = W32(q + 4);
  W32(block + 0) = q;
  W32(q + 4) = block;
  OSRestoreInterrupts(enabled);
  return 1;
}

GUEST(__DVDPopWaitingQueue) u32 __DVDPopWaitingQueue(void) {
  s32 enabled = OSDisableInterrupts();
  for (u32 p = 0; p < 4; ++p) {
    u32 q = QUEUE + 8 * p;
    if (W32(q) != q) {
      OSRestoreInterrupts(enabled);
      s32 enabled2 = OSDisableInterrupts();
      u32 t = W32(q);
      W32(q) = W32(t);
      W32(W32(t) + 4) = q;
      OSRestoreInterrupts(enabled2);
      /* Zero links mark the block as not queued, and __DVDDequeueWaitingQueue refuses such a
         block. */
      W32(t) = 0;
      W32(t + 4) = 0;
      return t;
    }
  }
  OSRestoreInterrupts(enabled);
  return 0;
}

GUEST(__DVDCheckWaitingQueue) s32 __DVDCheckWaitingQueue(void) {
  s32 enabled = OSDisableInterrupts();
  s32 result = 0;
  for (u32 q = QUEUE, end = q + 32; q != end; q += 8)
    if (W32(q) != q) {
      result = 1;
      break;
    }
  OSRestoreInterrupts(enabled);
  return result;
}

GUEST(__DVDDequeueWaitingQueue) s32 __DVDDequeueWaitingQueue(u32 block) {
  s32 enabled = OSDisableInterrupts();
  u32 prev = W32(block + 4);
  u32 next = W32(block + 0);
  if (prev == 0 || next == 0) {
    OSRestoreInterrupts(enabled);
    return 0;
  }
  W32(prev) = next;
  W32(next + 4) = prev;
  OSRestoreInterrupts(enabled);
  return 1;
}

GUEST(__DVDStoreErrorCode) void __DVDStoreErrorCode(u32 error) {
  u8 b;
  if (error == 0x01234567u) {
    b = 255;
  } else if (error == 0x01234568u) {
    b = 254;
  } else {
    u32 n;
    for (n = 0; n < 16; ++n)
      if (W32(OPAQUE(ERROR_TABLE) + 4 * n) == (error & 0x00FFFFFFu)) break;
    if (n == 16) n = 29;
    u32 kind = error < 0x06000000u ? error >> 24 : 6;
    /* Each kind spans 30 values: index 15 of kind 5 gives 15 + 150 = 165. An unlisted code takes
       29, so the largest result is 29 + 180 = 209, clear of 254 and 255. */
    b = (u8)(n + 30 * kind);
  }
  B8(__OSLockSramEx() + 0x24) = b;
  __OSUnlockSramEx(1);
}
