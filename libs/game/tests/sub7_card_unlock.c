/* The card unlock handshake: two special reads whose answers are decoded
   with two bit generators kept in step with the card, a DSP task for the
   challenge, and the answer commands from the task's done callback. The
   generators' taps, the starting pattern, the task words and the bounds of
   the dummy length are this guest code's own choice. */
#include "sub7_card_guest.h"

#define PARAM(card) ((W32((card) + C_SYSTEM_AREA) + 47) & ~31u)

/* Generator A: right shift, the new bit into bit 30. */
static inline __attribute__((always_inline)) u32 a_bit(u32 v) {
  return ~((v >> 23) ^ (v >> 15) ^ (v >> 7) ^ (v >> 0)) & 1;
}
static inline __attribute__((always_inline)) u32 a_steps(u32 v, u32 n) {
  for (u32 i = 0; i < n; ++i) {
    u32 bit = a_bit(v);
    v = ((v >> 1) & ~0xC0000000u) | bit << 30;
  }
  return v;
}
static inline __attribute__((always_inline)) u32 a_insert(u32 v) { return v | a_bit(v) << 31; }

/* Generator B: left shift, the new bit into bit 1. */
static inline __attribute__((always_inline)) u32 b_bit(u32 v) {
  return ~((v >> 31) ^ (v >> 21) ^ (v >> 18) ^ (v >> 1)) & 1;
}
static inline __attribute__((always_inline)) u32 b_steps(u32 v, u32 n) {
  for (u32 i = 0; i < n; ++i) {
    u32 bit = b_bit(v);
    v = (v << 1) & ~3u;
    v |= bit << 1;
  }
  return v;
}
static inline __attribute__((always_inline)) u32 b_insert(u32 v) { return v | b_bit(v); }

GUEST(bitrev) u32 bitrev(u32 value) {
  u32 result = 0;
  for (u32 i = 0; i < 31; ++i) result |= ((value >> i) & 1) << (31 - i);
  result |= value >> 31;
  return result;
}

GUEST(ReadArrayUnlock) s32 ReadArrayUnlock(s32 chan, u32 value, u32 buffer, u32 length, s32 mode) {
  volatile u8 command[5];
  u32 card = CARD(chan);
  if (EXISelect(chan, 0, 4) == 0) return -3;
  value &= ~0xFFFu;
  memset((void*)command, 0, 5);
  command[0] = 0x52;
  if (mode == 0) {
    command[1] = (u8)((value >> 29) & 0x03);
    command[2] = (u8)((value >> 21) & 0xFF);
    command[3] = (u8)((value >> 19) & 0x03);
    command[4] = (u8)((value >> 12) & 0x7F);
  } else {
    command[1] = (u8)(value >> 24);
    command[2] = (u8)(value >> 16);
  }
  s32 failed = 0;
  failed |= EXIImmEx(chan, (u32)command, 5, 1) == 0;
  failed |= EXIImmEx(chan, W32(card + C_SYSTEM_AREA) + 0x200, S32(card + C_FILLER), 1) == 0;
  failed |= EXIImmEx(chan, buffer, length, 0) == 0;
  failed |= EXIDeselect(chan) == 0;
  return failed ? -3 : 0;
}

GUEST(DummyLen) u32 DummyLen(void) {
  u32 shift = 1;
  srand(OSGetTick());
  u32 length = (rand() & 0x1F) + 1;
  for (u32 tries = 0; length < 4 && tries < 10; ++tries) {
    srand(OSGetTick() << shift);
    if (++shift > 16) shift = 1;
    length = (rand() & 0x1F) + 1;
  }
  if (length < 4) length = 4;
  return length;
}

GUEST(__CARDUnlock) s32 __CARDUnlock(s32 chan, u32 flash) {
  volatile u32 reply[20];
  u32 card = CARD(chan);
  u32 param = PARAM(card);
  srand(OSGetTick());
  u32 a = ((u32)rand() | 0x7FEC0000u) & ~0xFFFu;
  u32 d1 = DummyLen();
  if (ReadArrayUnlock(chan, a, (u32)reply, d1, 0) < 0) return -3;
  W32(card + C_UNLOCK_STATE) = a_insert(a_steps(a, d1 * 8 + 1));
  W32(card + C_UNLOCK_STATE) = bitrev(W32(card + C_UNLOCK_STATE));
  u32 d2 = DummyLen();
  if (ReadArrayUnlock(chan, 0, (u32)reply, d2 + 20, 1) < 0) return -3;
  u32 w0 = reply[0] ^ W32(card + C_UNLOCK_STATE);
  u32 w[5];
  for (u32 k = 1; k < 5; ++k) {
    W32(card + C_UNLOCK_STATE) = b_insert(b_steps(W32(card + C_UNLOCK_STATE), 32));
    w[k] = reply[k] ^ W32(card + C_UNLOCK_STATE);
  }
  W32(card + C_UNLOCK_STATE) = b_insert(b_steps(W32(card + C_UNLOCK_STATE), d2 * 8));
  W32(card + C_UNLOCK_STATE) = b_insert(b_steps(W32(card + C_UNLOCK_STATE), 33));
  W32(param + 0) = w[3];
  W32(param + 4) = w[4];
  u32 area = W32(card + C_SYSTEM_AREA);
  W32(area + 0) = param;
  W32(area + 4) = 8;
  W32(area + 8) = 0;
  W32(area + 12) = param + 32;
  DCFlushRange(param, 8);
  DCInvalidateRange(param + 32, 4);
  DCFlushRange(area, 16);
  u32 task = card + C_UNLOCK_TASK;
  W32(task + 0x04) = 0xFF000000u;
  W32(task + 0x0C) = 0x80403000u - 0x80000000u;
  W32(task + 0x10) = 352;
  W32(task + 0x14) = 0;
  H16(task + 0x24) = 0x0010;
  W32(task + 0x28) = 0x8035438Cu;
  W32(task + 0x2C) = 0;
  W32(task + 0x30) = 0x803543FCu;
  W32(task + 0x34) = 0;
  DSPAddTask(task);
  W32(flash + 0) = w0;
  W32(flash + 4) = w[1];
  W32(flash + 8) = w[2];
  return 0;
}

GUEST(InitCallback) void InitCallback(u32 task) {
  u32 card = task == CARD(0) + C_UNLOCK_TASK ? CARD(0) : CARD(1);
  DSPSendMailToDSP(0xFF000000u);
  while (DSPCheckMailToDSP() != 0) {
  }
  DSPSendMailToDSP(W32(card + C_SYSTEM_AREA));
  while (DSPCheckMailToDSP() != 0) {
  }
}

GUEST(DoneCallback) void DoneCallback(u32 task) {
  volatile u8 status;
  volatile u32 answer_buffer[16];
  s32 chan = task == CARD(0) + C_UNLOCK_TASK ? 0 : 1;
  u32 card = CARD(chan);
  u32 answer = W32(PARAM(card) + 32);
  u32 d3 = DummyLen();
  if (ReadArrayUnlock(chan, (W32(card + C_UNLOCK_STATE) ^ answer) & 0xFFFF0000u, (u32)answer_buffer, d3, 1) < 0) {
    EXIUnlock(chan);
    __CARDMountCallback(chan, -3);
    return;
  }
  W32(card + C_UNLOCK_STATE) = b_insert(b_steps(W32(card + C_UNLOCK_STATE), d3 * 8 + S32(card + C_FILLER) * 8 + 33));
  u32 d4 = DummyLen();
  if (ReadArrayUnlock(chan, ((W32(card + C_UNLOCK_STATE) >> 16) ^ answer) << 16, (u32)answer_buffer, d4, 1) < 0) {
    EXIUnlock(chan);
    __CARDMountCallback(chan, -3);
    return;
  }
  s32 r = __CARDReadStatus(chan, (u32)&status);
  if (EXIProbe(chan) == 0) {
    EXIUnlock(chan);
    __CARDMountCallback(chan, -3);
    return;
  }
  if (r != 0) {
    __CARDMountCallback(chan, r);
  } else if (status & 0x40) {
    __CARDMountCallback(chan, 0);
  } else {
    EXIUnlock(chan);
    __CARDMountCallback(chan, -5);
  }
}
