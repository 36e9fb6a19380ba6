/* The card directory and allocation-table units: the current copies, their
   write-back as an erase and a write of the whole 8 KiB block with a switch
   to the other copy, and the allocation and freeing of block chains. */
#include "sub7_card_guest.h"

/* The end of an update with result r. */
static inline __attribute__((always_inline)) void finish_update(s32 chan, s32 r) {
  u32 card = CARD(chan);
  /* A pending done callback means that an operation still holds the card, so the control block is
     released only when that field is zero. */
  if (W32(card + C_DONE_CALLBACK) == 0) __CARDPutControlBlock(card, r);
  /* The field is cleared before the call, so a callback that starts another update can store its
     own callback there without losing it on return. */
  u32 cb = W32(card + C_UPDATE_CALLBACK);
  if (cb != 0) {
    W32(card + C_UPDATE_CALLBACK) = 0;
    CALL2(cb, chan, r);
  }
}

/* The two copies lie 0x2000 bytes apart, beginning at offset first. The other copy becomes current
   and receives the contents just written, so the next update builds on them while the block on the
   card stays untouched. */
static inline __attribute__((always_inline)) void switch_copies(s32 chan, u32 current_field, u32 first) {
  u32 card = CARD(chan);
  u32 a = W32(card + C_SYSTEM_AREA) + first;
  u32 b = W32(card + C_SYSTEM_AREA) + first + 0x2000;
  u32 fresh, old;
  if (W32(card + current_field) == a) {
    fresh = b;
    old = a;
  } else {
    fresh = a;
    old = b;
  }
  W32(card + current_field) = fresh;
  memcpy((void*)fresh, (const void*)old, 0x2000);
}

/* ---- CARDBlock ---- */

GUEST(__CARDGetFatBlock) u32 __CARDGetFatBlock(u32 card) { return W32(card + C_CURRENT_FAT); }

GUEST(CARDBlock_WriteCallback) void CARDBlock_WriteCallback(s32 chan, s32 result) {
  if (result >= 0) switch_copies(chan, C_CURRENT_FAT, 0x6000);
  finish_update(chan, result);
}

GUEST(CARDBlock_EraseCallback) void CARDBlock_EraseCallback(s32 chan, s32 result) {
  u32 card = CARD(chan);
  if (result >= 0) {
    u32 p = W32(card + C_CURRENT_FAT);
    /* The offset in the system area shifted by 13 gives the block number: a copy at offset 0x8000
       is block 4, which with 0x4000-byte sectors is card address 0x10000. If the write starts, its
       callback finishes the update; otherwise nothing else will, so it ends here. */
    result = __CARDWrite(chan, S32(card + C_SECTOR_SIZE) * ((p - W32(card + C_SYSTEM_AREA)) >> 13), 0x2000, p,
                         (u32)CARDBlock_WriteCallback);
    if (result >= 0) return;
  }
  finish_update(chan, result);
}

GUEST(__CARDAllocBlock)
__attribute__((optimize("crossjumping"))) s32 __CARDAllocBlock(s32 chan, u32 count, u32 callback) {
  u32 card = CARD(chan);
  if (S32(card + C_PRESENT) == 0) return -3;
  u32 fat = W32(card + C_CURRENT_FAT);
  /* This test precedes the first store, so -9 leaves the table unchanged. A later -6 leaves the
     lowered count and the links made so far in memory. */
  if (H16(fat + 6) < count) return -9;
  H16(fat + 6) = (u16)(H16(fat + 6) - count);
  u32 start = 0xFFFF;
  u32 b = H16(fat + 8);
  u32 previous = 0;
  u32 probes = 0;
  while (count > 0) {
    probes = probes + 1;
    /* Each data block is tried at most once: with 64 blocks, the 60th probe returns -6. */
    if ((s32)(H16(card + C_CARD_BLOCKS) - 5) < (s32)(u16)probes) return -6;
    b = b + 1;
    /* Entries 0 to 4 would overlap the checksums, counter, free count and last block at offsets 0
       to 9, so the search wraps to block 5. */
    if ((u16)b < 5 || (u16)b >= H16(card + C_CARD_BLOCKS)) b = 5;
    if (H16(fat + 2 * (u16)b) == 0) {
      if ((u16)start == 0xFFFF)
        start = b;
      else
        H16(fat + 2 * (u16)previous) = (u16)b;
      /* Each new block is marked as the end at once; the next one found replaces that mark with
         its own number. */
      H16(fat + 2 * (u16)b) = 0xFFFF;
      previous = b;
      count = count - 1;
    }
  }
  H16(fat + 8) = (u16)b;
  H16(card + C_ALLOC_START) = (u16)start;
  return __CARDUpdateFatBlock(chan, fat, callback);
}

GUEST(__CARDFreeBlock)
__attribute__((optimize("crossjumping"))) s32 __CARDFreeBlock(s32 chan, u32 block, u32 callback) {
  u32 card = CARD(chan);
  if (S32(card + C_PRESENT) == 0) return -3;
  u32 fat = W32(card + C_CURRENT_FAT);
  u32 b = (u16)block;
  while (b != 0xFFFF) {
    /* The range is tested before the entry is touched. On -6 the entries already freed stay zero
       in memory and no write-back starts. */
    if (b < 5 || b >= H16(card + C_CARD_BLOCKS)) return -6;
    u32 next = H16(fat + 2 * b);
    H16(fat + 2 * b) = 0;
    H16(fat + 6) = (u16)(H16(fat + 6) + 1);
    b = next;
  }
  return __CARDUpdateFatBlock(chan, fat, callback);
}

GUEST(__CARDUpdateFatBlock) s32 __CARDUpdateFatBlock(s32 chan, u32 fat, u32 callback) {
  u32 card = CARD(chan);
  /* The counter at offset 4 is inside the summed range, so it must change before the checksums are
     computed, and both must precede the cache store. */
  H16(fat + 4) = (u16)(H16(fat + 4) + 1);
  __CARDCheckSum(fat + 4, 0x1FFC, fat, fat + 2);
  DCStoreRange(fat, 0x2000);
  /* The callback is stored before the erase starts because the completion path reads it from the
     control block. It stays there if the erase fails to start. */
  W32(card + C_UPDATE_CALLBACK) = callback;
  return __CARDEraseSector(chan, S32(card + C_SECTOR_SIZE) * ((fat - W32(card + C_SYSTEM_AREA)) >> 13),
                           (u32)CARDBlock_EraseCallback);
}

/* ---- CARDDir ---- */

GUEST(__CARDGetDirBlock) u32 __CARDGetDirBlock(u32 card) { return W32(card + C_CURRENT_DIR); }

GUEST(CARDDir_WriteCallback) void CARDDir_WriteCallback(s32 chan, s32 result) {
  if (result >= 0) switch_copies(chan, C_CURRENT_DIR, 0x2000);
  finish_update(chan, result);
}

GUEST(CARDDir_EraseCallback) void CARDDir_EraseCallback(s32 chan, s32 result) {
  u32 card = CARD(chan);
  if (result >= 0) {
    u32 p = W32(card + C_CURRENT_DIR);
    result = __CARDWrite(chan, S32(card + C_SECTOR_SIZE) * ((p - W32(card + C_SYSTEM_AREA)) >> 13), 0x2000, p,
                         (u32)CARDDir_WriteCallback);
    if (result >= 0) return;
  }
  finish_update(chan, result);
}

GUEST(__CARDUpdateDir) s32 __CARDUpdateDir(s32 chan, u32 callback) {
  u32 card = CARD(chan);
  if (S32(card + C_PRESENT) == 0) return -3;
  u32 dir = W32(card + C_CURRENT_DIR);
  /* The directory keeps its counter at 0x1FFA, the last halfword summed, and its checksums
     directly behind it. */
  H16(dir + 0x1FFA) = (u16)(H16(dir + 0x1FFA) + 1);
  __CARDCheckSum(dir, 0x1FFC, dir + 0x1FFC, dir + 0x1FFE);
  DCStoreRange(dir, 0x2000);
  W32(card + C_UPDATE_CALLBACK) = callback;
  return __CARDEraseSector(chan, S32(card + C_SECTOR_SIZE) * ((dir - W32(card + C_SYSTEM_AREA)) >> 13),
                           (u32)CARDDir_EraseCallback);
}
