/* The save manager's two rings and its small helpers as guest code: the
   reset, the command append with its mark and rollback, the request posts and
   the dispatcher, the icon information and the generation compare. */
#include "sub85_guest.h"

/* Appends a 36-byte command at the tail, or returns -265 when the ring is full. Head, state and
   the head slot's kind are read with interrupts off so that they belong to one moment; the copy
   itself runs with them on again. In state 2 the ring is drained and the full test is skipped. */
GUEST(fn_803AC168) s32 fn_803AC168(u32 record) {
  s32 level = OSDisableInterrupts();
  s32 h = HEAD;
  s32 s = STATE;
  s32 k = S32(CMD(h));
  s32 t;
  OSRestoreInterrupts(level);
  /* Tail equal to head means either empty or all 128 slots used. A kind still in the head slot, or
     a state other than 0, settles it as full. */
  if (s != 2 && TAIL == h) {
    if (s != 0) return -265;
    if (k != 0) return -265;
  }
  t = TAIL;
  TAIL = (t + 1) % 128;
  MEMCPY(CMD(t), record, 36);
  /* The drained state ends only once the record is in its slot. */
  if (s == 2) STATE = 0;
  return 0;
}

/* Adds up the header size. Banner 2 with one icon of format 2 and one of format 1 gives 6144 +
   2048 + 1024 + 512 + 64 = 9792. */
GUEST(tul_803AC340) u32 tul_803AC340(u32 info) {
  u32 banner = 0, icons = 0, palette = 0;
  s32 i;
  u8 b = B8(info);
  if (b == 2)
    banner = 6144;
  else if (b == 1)
    banner = 3584;
  for (i = 0; i < 8; ++i) {
    u8 format;
    /* The first zero byte ends the icon list; later entries do not count even if set. */
    if (B8(info + 10 + i) == 0) break;
    format = B8(info + 2 + i);
    if (format == 2) {
      icons += 2048;
    } else if (format == 1) {
      icons += 1024;
      palette = 1;
    }
  }
  /* One 512-byte palette serves all format 1 icons, however many there are. */
  if (palette) icons += 512;
  return banner + icons + 64;
}

/* Positive when a is newer, on a counter that wraps at 256: 5 against 250 gives -245, below -128,
   hence 1. A negative generation loses to a real one. If both are negative the answer is -1, so
   the order of the arguments matters there. */
GUEST(fn_803ACB74) s32 fn_803ACB74(s32 a, s32 b) {
  s32 d;
  if (a < 0) return -1;
  if (b < 0) return 1;
  d = a - b;
  if (d > 128) return -1;
  if (d < -128) return 1;
  return d;
}

GUEST(tul_803B2374) void tul_803B2374(void) {
  s32 i;
  READ_INDEX = 0;
  WRITE_INDEX = 0;
  MEMSET(REQUESTS, 0, 768);
  HEAD = 0;
  TAIL = 0;
  STATE = 2;
  /* Clearing the kind is enough to free a slot; the other 32 bytes keep their old contents. */
  for (i = 0; i < 128; ++i) W32(CMD(i)) = 0;
  RESULT = 0;
}

GUEST(tul_803B24E4) void tul_803B24E4(u32 desc, s32 chan, u32 block, u32 buf) {
  MEMSET(desc, 0, 1124);
  S32(desc + D_FILE_NO) = -1;
  S32(desc + D_CHAN) = chan;
  W32(desc + D_B) = block;
  W32(desc + D_BUF) = buf;
}

/* The slot a post fills, or 0 when the request ring is full; the ring is
   reached from active_requests and the indices from one base, as the unit
   does. */
#define INDICES OPAQUE(0x804D7990u)
/* The ring is full only if the indices meet on a slot whose kind is set. Nothing is reserved here:
   the caller fills the slot and then calls advance_write_index. */
INLINE u32 free_request(u32 indices) {
  u32 requests = OPAQUE(ACTIVE) + 4624;
  s32 rd = S32(indices);
  s32 wr = S32(indices + 4);
  if (rd == wr && S32(requests + 24 * rd) != 0) return 0;
  return requests + 24 * wr;
}
INLINE void advance_write_index(u32 indices) { S32(indices + 4) = (S32(indices + 4) + 1) % 32; }

GUEST(tul_803B2550) s32 tul_803B2550(u32 desc, u32 name, u32 cb) {
  const u32 indices = INDICES;
  s32 r, file_no, closed;
  u32 q;
  BUSY(r, CARDOpen(S32(desc + D_CHAN), name, desc + D_FILE));
  if (r < 0) return r;
  file_no = S32(desc + D_FILE_NO_IN_FILE);
  if (file_no < 0) return file_no;
  /* The file was opened only to learn its number. A failed close is not reported. */
  BUSY(closed, CARDClose(desc + D_FILE));
  (void)closed;
  q = free_request(indices);
  if (q == 0) return -265;
  S32(q) = 5;
  W32(q + 4) = desc;
  S32(q + 8) = file_no;
  W32(q + 20) = cb;
  advance_write_index(indices);
  return 0;
}

GUEST(tul_803B2674) u32 tul_803B2674(u32 desc) {
  u32 blocks;
  W32(desc + D_H) = tul_803AC340(desc + D_ICON);
  blocks = HEADER_BLOCKS(desc);
  return blocks + fn_803AC7DC(desc);
}

/* The 18 bytes end with the eight bytes from +10 that tul_803AC340 reads, so the size is worked
   out again after the copy. */
GUEST(tul_SetCardIconInfo) s32 tul_SetCardIconInfo(u32 desc, u32 source) {
  MEMCPY(desc + D_ICON, source, 18);
  W32(desc + D_H) = tul_803AC340(desc + D_ICON);
  return 0;
}

typedef s32 (*Operation5)(u32, u32, u32, u32, u32);
typedef void (*Callback)(u32, s32);

/* Takes the request at the read index and starts its operation. A negative result is returned and,
   if the request has a callback, also reported to it. */
GUEST(fn_803AA790) s32 fn_803AA790(void) {
  s32 i = READ_INDEX;
  u32 q = REQ(i);
  u32 desc = W32(q + 4);
  s32 k, res;
  /* The index moves on before the kind is checked, so a slot with an invalid kind is passed over
     and not met again on the next call. */
  READ_INDEX = (i + 1) % 32;
  k = S32(q);
  if (k < 1 || k > 6) return -257;
  switch (k) {
    case 1:
      res = fn_803ADF90(desc, S32(q + 8), W32(q + 12), 1, W32(q + 20));
      break;
    case 2: {
      s32 kind = S32(desc + D_KIND(S32(q + 8)));
      if (kind == 0)
        res = fn_803AE7F8(desc, S32(q + 8), W32(q + 12), 1, W32(q + 20));
      else if (kind == 1 || kind == 2)
        res = fn_803AF3F0(desc, S32(q + 8), W32(q + 12), 1, W32(q + 20));
      else if (kind == 3)
        res = fn_803B0120(desc, S32(q + 8), W32(q + 12), 1, W32(q + 20));
      else
        res = -257;
      break;
    }
    case 3:
      res = fn_803B1F78(desc, W32(q + 8), W32(q + 12), W32(q + 16), W32(q + 20));
      break;
    case 4:
      res = fn_803B21E8(desc, W32(q + 12), W32(q + 16), W32(q + 20));
      break;
    case 5:
      res = fn_803ADE4C(desc, S32(q + 8), W32(q + 20));
      break;
    default:
      res = fn_803B26CC(desc, W32(q + 8), W32(q + 12), W32(q + 16), W32(q + 20));
      break;
  }
  /* The slot is read again after the operation has run, so it has to stay intact until the report
     is made. Freeing it comes last. */
  if (res < 0 && W32(q + 20) != 0) ((Callback)W32(q + 20))(k <= 2 ? W32(q + 8) : 0, res);
  S32(q) = 0;
  return res;
}
