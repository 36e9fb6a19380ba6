/* The card check unit: the checksum of the system blocks, the header,
   directory and allocation-table checks that choose the current copies, the
   mount's verification and the public check and repair. */
#include "sub7_card_guest.h"
#include "sub7_card_serial.h"

/* Both sums wrap at 16 bits. The halfwords 0x1234 and 0x8001 give 0x9235, and their complements
   0xEDCB and 0x7FFE add up to 0x16DC9, kept as 0x6DC9. */
GUEST(__CARDCheckSum) void __CARDCheckSum(u32 data, s32 length, u32 sum, u32 inv) {
  H16(inv) = 0;
  H16(sum) = 0;
  /* The division truncates toward zero, so length 5 covers two halfwords and length -3 gives -1,
     for which the loop does not run. */
  s32 n = length / 2;
  for (s32 i = 0; i < n; ++i) {
    u16 w = H16(data + 2 * i);
    H16(sum) = (u16)(H16(sum) + w);
    H16(inv) = (u16)(H16(inv) + (u16)~w);
  }
  /* A computed sum can thus not be 0xFFFF, and a stored checksum field of 0xFFFF cannot match. */
  if (H16(sum) == 0xFFFF) H16(sum) = 0;
  if (H16(inv) == 0xFFFF) H16(inv) = 0;
}

/* The checksum body as the checks reach it without the dispatcher: into two
   halfwords of the caller's frame. */
static inline __attribute__((always_inline)) void checksum_into(u32 data, s32 length, volatile u16* sum,
                                                                volatile u16* inv) {
  *inv = 0;
  *sum = 0;
  s32 n = length / 2;
  for (s32 i = 0; i < n; ++i) {
    u16 w = H16(data + 2 * i);
    *sum = (u16)(*sum + w);
    *inv = (u16)(*inv + (u16)~w);
  }
  if (*sum == 0xFFFF) *sum = 0;
  if (*inv == 0xFFFF) *inv = 0;
}

/* The checksum in registers, as the allocation-table check computes it. */
static inline __attribute__((always_inline)) u32 fat_sum(u32 data, u32* inv_out) {
  /* The 32-bit sums cannot overflow: 4094 halfwords of at most 0xFFFF stay below 2^28. The carries
     above bit 15 are masked off at the end. */
  u32 sum = 0, inv = 0;
  for (u32 i = 0; i < 0x1FFC / 2; ++i) {
    u16 w = H16(data + 2 * i);
    sum += w;
    inv += (u16)~w;
  }
  if ((sum & 0xFFFF) == 0xFFFF) sum = 0;
  if ((inv & 0xFFFF) == 0xFFFF) inv = 0;
  *inv_out = inv & 0xFFFF;
  return sum & 0xFFFF;
}

/* The cheap field tests and the checksum come first, so the SRAM lock is taken only for a header
   that passed them. -13 means an intact header in another encoding. */
GUEST(VerifyID) s32 VerifyID(u32 card) {
  volatile u16 sum, inv;
  u32 id = W32(card + C_SYSTEM_AREA);
  if (H16(id + 0x20) != 0) return -6;
  if (H16(id + 0x22) != H16(card + C_SIZE_MBITS)) return -6;
  checksum_into(id, 0x1FC, &sum, &inv);
  if (H16(id + 0x1FC) != sum || H16(id + 0x1FE) != inv) return -6;
  if ((u16)OSGetFontEncode() != H16(id + 0x24)) return -13;
  u64 state = ((u64)W32(id + 0x0C) << 32) | W32(id + 0x10);
  /* Control blocks lie 272 bytes apart, so the address alone gives the channel: base + 272 is
     channel 1, whose identity starts 12 bytes into the SRAM data. */
  s32 channel = (s32)(card - 0x804A8B38u) / 272;
  u32 flash = __OSLockSramEx() + 12 * channel;
  /* Two steps are made per serial byte. The low byte of the first is added to the flash byte,
     wrapping at 8 bits; the second, cut to its low bits, seeds the next byte. */
  for (u32 i = 0; i < 12; ++i) {
    state = card_serial_step(state);
    if (B8(id + i) != (u8)(B8(flash + i) + (u32)state)) {
      /* The mismatch return must unlock too, or the SRAM would stay locked. */
      __OSUnlockSramEx(0);
      return -6;
    }
    state = (u32)card_serial_step(state) & CARD_SERIAL_MASK;
  }
  __OSUnlockSramEx(0);
  return 0;
}

/* Returns how many copies are damaged, 0 to 2. out receives the current copy's index, or the index
   of the last damaged copy when there is one, which the repair in CARDCheckExAsync relies on. */
GUEST(VerifyDir) s32 VerifyDir(u32 card, u32 out) {
  volatile u16 sum, inv;
  volatile u32 checks[2], dirs[2];
  s32 errors = 0, current = 0;
  for (s32 i = 0; i < 2; ++i) {
    dirs[i] = W32(card + C_SYSTEM_AREA) + 0x2000 * (i + 1);
    checks[i] = dirs[i] + 0x1FC0;
    checksum_into(dirs[i], 0x1FFC, &sum, &inv);
    if (H16(checks[i] + 0x3C) != sum || H16(checks[i] + 0x3E) != inv) {
      errors += 1;
      current = i;
      W32(card + C_CURRENT_DIR) = 0;
    }
  }
  if (errors == 0) {
    if (W32(card + C_CURRENT_DIR) != 0) {
      current = W32(card + C_CURRENT_DIR) == dirs[0] ? 0 : 1;
    } else {
      /* The signed compare picks the smaller counter, and a tie picks copy 1. The chosen buffer
         then takes the other's bytes, so both hold the contents with the larger counter. */
      current = S16(dirs[0] + 0x1FFA) >= S16(dirs[1] + 0x1FFA) ? 1 : 0;
      W32(card + C_CURRENT_DIR) = dirs[current];
      memcpy((void*)dirs[current], (const void*)dirs[1 - current], 0x2000);
    }
  }
  if (out != 0) S32(out) = current;
  return errors;
}

GUEST(VerifyFAT) s32 VerifyFAT(u32 card, u32 out) {
  volatile u32 fats[2];
  s32 errors = 0, current = 0;
  for (s32 i = 0; i < 2; ++i) {
    fats[i] = W32(card + C_SYSTEM_AREA) + 0x6000 + 0x2000 * i;
    u32 fat = fats[i];
    u32 inv;
    u32 sum = fat_sum(fat + 4, &inv);
    /* The free count is compared only when both checksums match; until then the copy counts as
       damaged. */
    s32 damaged = 1;
    if (sum == H16(fat) && inv == H16(fat + 2)) {
      u32 free = 0;
      for (u32 b = 5; b < H16(card + C_CARD_BLOCKS); ++b)
        if (H16(fat + 2 * b) == 0) free++;
      damaged = free != H16(fat + 6);
    }
    if (damaged) {
      W32(card + C_CURRENT_FAT) = 0;
      current = i;
      errors += 1;
    }
  }
  if (errors == 0) {
    if (W32(card + C_CURRENT_FAT) != 0) {
      current = W32(card + C_CURRENT_FAT) == fats[0] ? 0 : 1;
    } else {
      /* Widening to 32 bits keeps the difference from overflowing: -32768 minus 32767 is -65535,
         still negative. */
      current = (s32)S16(fats[0] + 4) - (s32)S16(fats[1] + 4) < 0 ? 0 : 1;
      W32(card + C_CURRENT_FAT) = fats[current];
      memcpy((void*)fats[current], (const void*)fats[1 - current], 0x2000);
    }
  }
  if (out != 0) S32(out) = current;
  return errors;
}

GUEST(__CARDVerify) s32 __CARDVerify(u32 card) {
  s32 r = VerifyID(card);
  if (r < 0) return r;
  /* The addition runs both checks even if the first finds damage, so both current-copy words are
     brought up to date. */
  s32 errors = VerifyDir(card, 0) + VerifyFAT(card, 0);
  return errors != 0 ? -6 : 0;
}

/* One call site per return of the control block, as the guest has them, laid
   out in step order. */
GUEST(CARDCheckExAsync)
__attribute__((optimize("no-crossjumping", "no-reorder-blocks")))
s32 CARDCheckExAsync(s32 chan, u32 xfer, u32 callback) {
  volatile s32 dir_current, fat_current;
  volatile u32 fats[2], dirs[2];
  volatile u32 card_word;
  s32 fat_changed = 0, dir_repaired = 0, fat_repaired = 0;
  if (xfer != 0) S32(xfer) = 0;
  s32 r = __CARDGetControlBlock(chan, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  r = VerifyID(card);
  if (r < 0) return __CARDPutControlBlock(card, r);
  s32 errors = VerifyDir(card, (u32)&dir_current) + VerifyFAT(card, (u32)&fat_current);
  /* One damaged copy in each table also adds up to 2 and is refused. */
  if (errors > 1) return __CARDPutControlBlock(card, -6);
  dirs[0] = W32(card + C_SYSTEM_AREA) + 0x2000;
  fats[0] = W32(card + C_SYSTEM_AREA) + 0x6000;
  dirs[1] = W32(card + C_SYSTEM_AREA) + 0x4000;
  fats[1] = W32(card + C_SYSTEM_AREA) + 0x8000;
  if (errors == 1) {
    /* VerifyDir leaves this word 0 only when it found damage, so with one error it tells which
       table needs repair. */
    if (W32(card + C_CURRENT_DIR) == 0) {
      s32 d = dir_current;
      W32(card + C_CURRENT_DIR) = dirs[d];
      memcpy((void*)dirs[d], (const void*)dirs[1 - d], 0x2000);
      dir_repaired = 1;
    } else {
      s32 f = fat_current;
      W32(card + C_CURRENT_FAT) = fats[f];
      memcpy((void*)fats[f], (const void*)fats[1 - f], 0x2000);
      fat_repaired = 1;
    }
  }
  /* The buffer of the copy that is not current serves as a use counter per block. The copy after
     the checksum step fills it with the table again. */
  u32 map = fats[1 - fat_current];
  memset((void*)map, 0, 0x2000);
  for (u32 n = 0; n < 127; ++n) {
    u32 e = W32(card + C_CURRENT_DIR) + 64 * n;
    if (B8(e) == 0xFF) continue;
    u32 b = H16(e + E_FIRST_BLOCK);
    u32 k = 0;
    while (b != 0xFFFF && (u16)k < H16(e + E_FILE_BLOCKS)) {
      /* The range test must precede the map write, since b comes from card data and indexes the
         buffer. */
      if (b < 5 || b >= H16(card + C_CARD_BLOCKS)) return __CARDPutControlBlock(card, -6);
      H16(map + 2 * b) = (u16)(H16(map + 2 * b) + 1);
      /* A count of 2 means two files share the block or a chain runs back into itself. */
      if (H16(map + 2 * b) > 1) return __CARDPutControlBlock(card, -6);
      k = k + 1;
      b = H16(W32(card + C_CURRENT_FAT) + 2 * b);
    }
    /* Length and end must agree: chain 5, 6 with three blocks stops at k = 2, and chain 5, 6, 7
       with two blocks stops with b = 7. */
    if ((u16)k != H16(e + E_FILE_BLOCKS) || b != 0xFFFF) return __CARDPutControlBlock(card, -6);
  }
  u32 free = 0;
  for (u32 b = 5; b < H16(card + C_CARD_BLOCKS); ++b) {
    u32 fat = W32(card + C_CURRENT_FAT);
    u32 v = H16(fat + 2 * b);
    /* No file's chain reached this block, so a nonzero entry is a lost block and is freed. */
    if (H16(map + 2 * b) == 0) {
      if (v != 0) {
        H16(fat + 2 * b) = 0;
        fat_changed = 1;
      }
      free = free + 1;
    } else if (!(v == 0xFFFF || (v >= 5 && v < H16(card + C_CARD_BLOCKS)))) {
      return __CARDPutControlBlock(card, -6);
    }
  }
  u32 fat = W32(card + C_CURRENT_FAT);
  if (H16(fat + 6) != (u16)free) {
    H16(fat + 6) = (u16)free;
    fat_changed = 1;
  }
  if (fat_changed) {
    u32 current = W32(card + C_CURRENT_FAT);
    u32 inv;
    u32 sum;
    H16(current + 2) = 0;
    H16(current) = 0;
    sum = fat_sum(current + 4, &inv);
    H16(current) = (u16)sum;
    H16(current + 2) = (u16)inv;
  }
  /* This has to follow the new checksums so that both copies end up equal and valid. */
  memcpy((void*)fats[1 - fat_current], (const void*)fats[fat_current], 0x2000);
  /* One call starts at most one write, and a repaired directory takes precedence over a changed
     table. */
  if (dir_repaired) {
    if (xfer != 0) S32(xfer) = 0x2000;
    return __CARDUpdateDir(chan, callback);
  }
  if (fat_changed || fat_repaired) {
    if (xfer != 0) S32(xfer) = 0x2000;
    return __CARDUpdateFatBlock(chan, W32(card + C_CURRENT_FAT), callback);
  }
  /* The block is released before the callback runs, so the callback finds it free. */
  __CARDPutControlBlock(card, 0);
  if (callback != 0) {
    s32 level = OSDisableInterrupts();
    CALL2(callback, chan, 0);
    OSRestoreInterrupts(level);
  }
  return 0;
}

GUEST(CARDCheckAsync) s32 CARDCheckAsync(s32 chan, u32 callback) {
  volatile s32 xferred;
  return CARDCheckExAsync(chan, (u32)&xferred, callback);
}
