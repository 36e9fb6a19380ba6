/* The card format: the five system blocks of an empty card built in the
   system area, then erased and written block by block from the completion
   callback. */
#include "sub7_card_guest.h"
#include "sub7_card_serial.h"

GUEST(FormatCallback) void FormatCallback(s32 chan, s32 result) {
  u32 card = CARD(chan);
  if (result >= 0) {
    s32 n = S32(card + C_STEP) + 1;
    S32(card + C_STEP) = n;
    if (n <= 4) {
      result = __CARDEraseSector(chan, S32(card + C_SECTOR_SIZE) * n, (u32)FormatCallback);
      if (result >= 0) return;
    } else if (n <= 9) {
      result = __CARDWrite(chan, S32(card + C_SECTOR_SIZE) * (n - 5), 0x2000,
                           W32(card + C_SYSTEM_AREA) + (n - 5) * 0x2000, (u32)FormatCallback);
      if (result >= 0) return;
    } else {
      W32(card + C_CURRENT_DIR) = W32(card + C_SYSTEM_AREA) + 0x2000;
      memcpy((void*)W32(card + C_CURRENT_DIR), (const void*)(W32(card + C_SYSTEM_AREA) + 0x4000), 0x2000);
      W32(card + C_CURRENT_FAT) = W32(card + C_SYSTEM_AREA) + 0x6000;
      memcpy((void*)W32(card + C_CURRENT_FAT), (const void*)(W32(card + C_SYSTEM_AREA) + 0x8000), 0x2000);
    }
  }
  u32 cb = W32(card + C_DONE_CALLBACK);
  W32(card + C_DONE_CALLBACK) = 0;
  __CARDPutControlBlock(card, result);
  CALL2(cb, chan, result);
}

GUEST(__CARDFormatRegionAsync) s32 __CARDFormatRegionAsync(s32 chan, u32 encoding, u32 callback) {
  volatile u32 card_word;
  s32 result = __CARDGetControlBlock(chan, (u32)&card_word);
  if (result < 0) return result;
  u32 card = card_word;
  u32 header = W32(card + C_SYSTEM_AREA);
  memset((void*)header, 0xFF, 0x2000);
  u32 video = H16(0xCC00206Eu);
  H16(header + 0x24) = (u16)encoding;
  u32 sram = __OSLockSram();
  W32(header + 0x14) = W32(sram + 0x0C);
  W32(header + 0x18) = B8(sram + 0x12);
  __OSUnlockSram(0);
  u64 t = OSGetTime();
  u64 s = t;
  u32 flash = __OSLockSramEx() + 12 * chan;
  /* The first eight bytes unrolled, the last four in a loop, as the guest
     has them: each of its calls of the shift has a site of its own. */
#define SERIAL_BYTE(i)                               \
  s = card_serial_step(s);                           \
  B8(header + (i)) = (u8)(B8(flash + (i)) + (u32)s); \
  s = card_serial_step(s) & CARD_SERIAL_MASK;
  SERIAL_BYTE(0)
  SERIAL_BYTE(1) SERIAL_BYTE(2) SERIAL_BYTE(3) SERIAL_BYTE(4) SERIAL_BYTE(5) SERIAL_BYTE(6)
      SERIAL_BYTE(7) for (u32 i = 8; i < 12; ++i){SERIAL_BYTE(i)}
#undef SERIAL_BYTE
  __OSUnlockSramEx(0);
  W32(header + 0x1C) = video;
  W32(header + 0x10) = (u32)t;
  W32(header + 0x0C) = (u32)(t >> 32);
  H16(header + 0x20) = 0;
  H16(header + 0x22) = H16(card + C_SIZE_MBITS);
  __CARDCheckSum(header, 0x1FC, header + 0x1FC, header + 0x1FE);
  for (s16 i = 0; i < 2; ++i) {
    u32 dir = W32(card + C_SYSTEM_AREA) + (i + 1) * 0x2000;
    memset((void*)dir, 0xFF, 0x2000);
    H16(dir + 0x1FFA) = (u16)i;
    __CARDCheckSum(dir, 0x1FFC, dir + 0x1FFC, dir + 0x1FFE);
    /* An opaque counter keeps both copies at the loop's one call site. */
    __asm__("" : "+r"(i));
  }
  for (s16 i = 0; i < 2; ++i) {
    u32 fat = W32(card + C_SYSTEM_AREA) + (i + 3) * 0x2000;
    memset((void*)fat, 0, 0x2000);
    H16(fat + 4) = (u16)i;
    H16(fat + 6) = (u16)(H16(card + C_CARD_BLOCKS) - 5);
    H16(fat + 8) = 4;
    __CARDCheckSum(fat + 4, 0x1FFC, fat, fat + 2);
  }
  W32(card + C_DONE_CALLBACK) = callback != 0 ? callback : CARD_DEFAULT_API_CALLBACK;
  DCStoreRange(W32(card + C_SYSTEM_AREA), 0xA000);
  S32(card + C_STEP) = 0;
  result = __CARDEraseSector(chan, S32(card + C_SECTOR_SIZE) * S32(card + C_STEP), (u32)FormatCallback);
  if (result < 0) __CARDPutControlBlock(card, result);
  return result;
}

GUEST(CARDFormatAsync) s32 CARDFormatAsync(s32 chan, u32 callback) {
  return __CARDFormatRegionAsync(chan, (u16)OSGetFontEncode(), callback);
}
