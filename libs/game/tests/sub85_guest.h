/* The save manager's guest code for its tests, written in C from the steps of
   each function: the unit's data, the descriptor's fields and the callees,
   reached at their guest addresses. */
#ifndef KORV_SUB85_GUEST_H
#define KORV_SUB85_GUEST_H

#include "sub7_guest.h"

/* Helpers are inlined: only the guest functions have sections of their own. */
#define INLINE static inline __attribute__((always_inline))

/* The unit's data. */
#define ACTIVE 0x804D1138u
#define COMMANDS 0x804D1148u
#define REQUESTS 0x804D2348u
#define CMD(i) (COMMANDS + 36u * (u32)(i))
#define REQ(i) (REQUESTS + 24u * (u32)(i))
#define HEAD S32(0x804D7980u)
#define TAIL S32(0x804D7984u)
#define RESULT S32(0x804D7988u)
#define XFERRED W32(0x804D798Cu)
#define READ_INDEX S32(0x804D7990u)
#define WRITE_INDEX S32(0x804D7994u)
#define MARK S32(0x804D7998u)
#define STATE S32(0x804D799Cu)
#define EXEC_TABLE 0x80430B84u
#define DONE_TABLE 0x80430B40u

/* The descriptor. */
#define D_BUF 0
#define D_CHAN 4
#define D_B 8
#define D_FILE 12
#define D_FILE_NO_IN_FILE 16
#define D_FILE_NO 32
#define D_H 36
#define D_KIND(i) (40 + 4 * (i))
#define D_SIZE(i) (76 + 4 * (i))
#define D_SEGBUF(i) (112 + 4 * (i))
#define D_MAP(k) (368 + 4 * (k))
#define D_GEN(k) (624 + 4 * (k))
#define D_COMMENT 880
#define D_ICON 944
#define D_STATUS 964
#define D_SUMS 1072
#define D_N 1120

/* The guest's unsigned division: a zero divisor gives 0. */
INLINE u32 udiv(u32 a, u32 b) {
  u32 q;
  __asm__("divwu %0,%1,%2" : "=r"(q) : "r"(a), "r"(b));
  return q;
}
INLINE u32 umod(u32 a, u32 b) { return a - udiv(a, b) * b; }
/* Geometry of a descriptor. */
#define GB(d) W32((d) + D_B)
#define GH(d) W32((d) + D_H)
#define HEADER_BLOCKS(d) udiv(GH(d) + GB(d) + 47, GB(d))
#define BLOCK0_SKIP(d) umod(GH(d) + 48, GB(d))
#define BLOCK_OFFSET(d, j) (GB(d) * (HEADER_BLOCKS(d) - 1 + (u32)(j)))

/* Stack records: the guest builds its commands at fixed places of its frame,
   and the words it leaves alone travel into the ring. The compiler's frame
   holds a pad that covers the guest frame; FRAME is where the guest's r1
   would be. */
INLINE u32 entry_sp(void) {
  u32 sp;
  __asm__ volatile("lwz %0,0(1)" : "=r"(sp));
  return sp;
}
#define GUEST_FRAME(size, below)                 \
  char pad_[(size) + (below) + 64];              \
  __asm__ volatile("" : : "r"(pad_) : "memory"); \
  const u32 frame = entry_sp() - (size)
#define LOCAL(off) ((u32)(frame + (off)))
#define LW(off) W32(LOCAL(off))
#define LS(off) S32(LOCAL(off))

/* Card calls repeated while busy, at most ten calls. */
#define BUSY(result, call)                     \
  do {                                         \
    s32 tries_ = 0;                            \
    do {                                       \
      (result) = (call);                       \
    } while ((result) == -1 && ++tries_ < 10); \
  } while (0)

/* The generation order. */
INLINE s32 generation_order(s32 a, s32 b) {
  s32 d;
  if (a < 0) return -1;
  if (b < 0) return 1;
  if (a == 0 && b == 255) return 1;
  if (a == 255 && b == 0) return -1;
  d = a - b;
  if (d > 128) return -1;
  if (d < -128) return 1;
  return d;
}

/* The C library and the OS. */
void* memset(void* d, s32 c, u32 n);
void* memcpy(void* d, const void* s, u32 n);
s32 memcmp(const void* a, const void* b, u32 n);
s32 OSDisableInterrupts(void);
s32 OSRestoreInterrupts(s32 level);
#define MEMSET(d, c, n) memset((void*)(u32)(d), (c), (n))
#define MEMCPY(d, s, n) memcpy((void*)(u32)(d), (const void*)(u32)(s), (n))
#define MEMCMP(a, b, n) memcmp((const void*)(u32)(a), (const void*)(u32)(b), (n))

/* The card library. */
s32 CARDFastOpen(s32 chan, s32 file_no, u32 file);
s32 CARDOpen(s32 chan, u32 name, u32 file);
s32 CARDClose(u32 file);
s32 CARDRead(u32 file, u32 buf, u32 len, u32 offset);
s32 CARDWrite(u32 file, u32 buf, u32 len, u32 offset);
s32 CARDReadAsync(u32 file, u32 buf, u32 len, u32 offset, u32 callback);
s32 CARDWriteAsync(u32 file, u32 buf, u32 len, u32 offset, u32 callback);
s32 CARDCreateAsync(s32 chan, u32 name, u32 size, u32 file, u32 callback);
s32 CARDGetStatus(s32 chan, s32 file_no, u32 status);
s32 CARDSetStatusAsync(s32 chan, s32 file_no, u32 status, u32 callback);
u32 CARDGetXferredBytes(s32 chan);

/* The crypt unit. */
void TUL_Checksum(u32 data, s32 n, u32 out);
s32 TUL_Encrypt(u32 p, s32 n);
s32 TUL_Decrypt(u32 p, s32 n);

/* The unit's own functions. */
void tul_803A949C(s32 chan, s32 result);
s32 fn_803AA790(void);
s32 fn_803AC168(u32 record);
s32 fn_803AC258(u32 desc, s32 n);
s32 fn_803AC2A4(u32 desc);
void fn_803AC2D4(void);
void fn_803AC2E0(void);
void fn_803AC334(void);
u32 tul_803AC340(u32 info);
void fn_803AC3F8(u32 desc, u32 dst, s32 cur);
void tul_803AC558(u32 desc, u32 entries);
s32 fn_803AC634(u32 desc, s32 i);
s32 fn_803AC6B8(u32 desc, s32 n);
s32 fn_803AC7DC(u32 desc);
s32 fn_803ACB74(s32 a, s32 b);
u32 fn_803ACBE8(u32 desc, s32 n);
s32 fn_803ACC0C(u32 desc, s32 j, s32 logical, s32 gen, u32 expected, s32 n);
s32 fn_803ACD58(u32 desc, u32 banner, u32 icons);
s32 fn_803ACF30(u32 desc, u32 a, u32 b, u32 c);
s32 fn_803ACFC0(u32 desc, s32 j, s32 logical, s32 gen, u32 src, s32 len, s32 seg);
s32 fn_803AD16C(u32 desc);
s32 fn_803ADE4C(u32 desc, s32 file_no, u32 cb);
s32 fn_803ADF90(u32 desc, s32 seg, u32 dst, s32 queue, u32 cb);
s32 fn_803AE7F8(u32 desc, s32 seg, u32 src, s32 queue, u32 cb);
s32 fn_803AF3F0(u32 desc, s32 seg, u32 src, s32 queue, u32 cb);
s32 fn_803B0120(u32 desc, s32 seg, u32 src, s32 queue, u32 cb);
s32 fn_803B0E9C(u32 desc, u32 banner, u32 icons, s32 new_file, s32 queue);
s32 fn_803B1338(u32 desc, s32 queue);
s32 fn_803B1F78(u32 desc, u32 name, u32 banner, u32 icons, u32 cb);
s32 fn_803B21E8(u32 desc, u32 banner, u32 icons, u32 cb);
u32 tul_803B2674(u32 desc);
s32 fn_803B26CC(u32 desc, u32 a, u32 b, u32 c, u32 cb);

/* The batch rolled back to the mark, as the operations do it in their own
   code: nothing with a negative mark. */
INLINE void roll_back_batch(void) {
  s32 k, m = MARK;
  if (m < 0) return;
  for (k = m; k != TAIL; k = (k + 1) % 128) S32(CMD(k)) = 0;
  TAIL = m;
}
/* The payload room of physical block 0 and a segment's block count, as the
   operations compute them inline. */
INLINE s32 room0(u32 desc) { return (GB(desc) - 32) - BLOCK0_SKIP(desc); }
INLINE s32 segment_blocks(u32 desc, s32 i, s32 z) {
  u32 b = GB(desc);
  s32 e;
  if (z <= 0) return 0;
  if (i != 0) return udiv(b + z - 33, b - 32);
  e = z - room0(desc);
  if (e <= 0) return 1;
  return udiv(b + e - 33, b - 32) + 1;
}
/* The first logical block of segment i, by calls for each segment before it. */
INLINE s32 first_block(u32 desc, s32 i) {
  s32 f, m;
  if (i == 0 || i >= 9) return 0;
  f = S32(desc + D_SIZE(0)) <= 0 ? 1 : fn_803AC634(desc, 0);
  for (m = 1; m < i; ++m) f += fn_803AC634(desc, m);
  return f;
}
/* The executor's state read with interrupts disabled: direct operations
   refuse to run while a card call is in flight. */
INLINE s32 card_call_in_flight(void) {
  s32 level = OSDisableInterrupts();
  s32 s = STATE;
  OSRestoreInterrupts(level);
  return s == 1;
}
INLINE s32 open_file(u32 desc) {
  s32 r;
  BUSY(r, CARDFastOpen(S32(desc + D_CHAN), S32(desc + D_FILE_NO), desc + D_FILE));
  return r;
}
INLINE s32 close_file(u32 desc) {
  s32 r;
  BUSY(r, CARDClose(desc + D_FILE));
  return r;
}

/* Makes the request the active one and ends the batch. */
INLINE void activate(s32 kind, u32 desc, u32 cb, u32 arg) {
  S32(ACTIVE) = kind;
  W32(ACTIVE + 4) = desc;
  W32(ACTIVE + 8) = cb;
  W32(ACTIVE + 12) = arg;
  MARK = -1;
}

#endif
