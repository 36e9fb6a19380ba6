/* The card's file operations: open, close and the access rules, read and
   seek, write, status, create, delete and rename. */
#include "sub7_card_guest.h"

/* ---- CARDOpen ---- */

static inline __attribute__((always_inline)) s32 access_rule(u32 card, u32 entry) {
  /* A first byte of 0xFF marks a free entry: the format fills the directory with 0xFF and
     CARDDeleteAsync sets a deleted entry back to it. The check comes first, so a free entry gives
     -4 and not the -10 of a foreign file. */
  if (B8(entry) == 0xFF) return -4;
  /* With no disk set on the card the ownership test is skipped and any used entry passes. */
  if (W32(card + C_DISK_ID) == CARD_DISK_NONE) return 0;
  /* Ownership is the first six bytes of the entry, compared as four and then two against the
     card's disk id. A difference in either part gives -10, which some callers soften by asking
     about the public bit. */
  if (memcmp((const void*)entry, (const void*)W32(card + C_DISK_ID), 4) != 0) return -10;
  if (memcmp((const void*)(entry + 4), (const void*)(W32(card + C_DISK_ID) + 4), 2) != 0) return -10;
  return 0;
}

/* Returns 1 for equal and 0 for different, the reverse of memcmp. The walk ends at the first
   terminator both names share, so whatever follows it in the entry does not count. */
static inline __attribute__((always_inline)) s32 compare_name(u32 entry, u32 name) {
  for (u32 k = 0; k < 32; ++k) {
    u8 a = B8(name + k);
    u8 b = B8(entry + E_NAME + k);
    if (a != b) return 0;
    if (a == 0) return 1;
  }
  /* Reached when 32 bytes match without a terminator, since a full-length name is stored without
     one. The caller's name must then end right there: a 33-letter name whose first 32 letters
     match is a different name. */
  return B8(name + 32) == 0;
}

GUEST(__CARDCompareFileName) s32 __CARDCompareFileName(u32 entry, u32 name) { return compare_name(entry, name); }

GUEST(__CARDAccess) s32 __CARDAccess(u32 card, u32 entry) { return access_rule(card, entry); }

/* Second opinion for files of another disk: after access_rule has said -10, a set bit 4 in the
   attributes turns the refusal into 0. CreateCallbackFat sets that bit on new files. Reading and
   status ask this, writing and renaming do not. */
GUEST(__CARDIsPublic) s32 __CARDIsPublic(u32 entry) {
  if (B8(entry) == 0xFF) return -4;
  return (B8(entry + E_ATTRIBUTES) & 4) ? 0 : -10;
}

/* Looks up a file by name among the entries access_rule lets through, so a file of another disk is
   reported as missing with -4. The out word is written on success alone. The control block is
   neither taken nor released here; that stays with the caller. */
GUEST(__CARDGetFileNo) s32 __CARDGetFileNo(u32 card, u32 name, u32 out) {
  if (S32(card + C_PRESENT) == 0) return -3;
  u32 dir = __CARDGetDirBlock(card);
  for (s32 n = 0; n < 127; ++n) {
    u32 entry = dir + 64 * n;
    if (access_rule(card, entry) < 0) continue;
    if (compare_name(entry, name)) {
      S32(out) = n;
      return 0;
    }
  }
  return -4;
}

GUEST(CARDFastOpen) s32 CARDFastOpen(s32 chan, u32 file_no, u32 handle) {
  /* The callee stores the block's address through an integer, which the compiler cannot tie to
     this variable; volatile makes the read after the call a real load. The same holds for the
     other card_word variables. */
  volatile u32 card_word;
  if (file_no > 126) return -128;
  /* The handle is marked closed before anything can fail, so an open that is refused from here on
     leaves no usable channel in it. */
  S32(handle + F_CHANNEL) = -1;
  s32 r = __CARDGetControlBlock(chan, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  u32 entry = __CARDGetDirBlock(card) + 64 * file_no;
  r = access_rule(card, entry);
  /* A file of another disk can still be opened by number if its public bit is set. CARDOpen has no
     such step and skips foreign files in its search. */
  if (r == -10) {
    if (B8(entry) == 0xFF)
      r = -4;
    else if (B8(entry + E_ATTRIBUTES) & 4)
      r = 0;
  }
  if (r >= 0) {
    u16 first = H16(entry + E_FIRST_BLOCK);
    /* Blocks 0 to 4 are the system blocks the format writes, so file data starts at block 5. A
       first block below that or past the end of the card means a damaged entry, and the handle
       stays closed. */
    if (first < 5 || first >= H16(card + C_CARD_BLOCKS)) {
      r = -6;
    } else {
      S32(handle + F_CHANNEL) = chan;
      S32(handle + F_FILE_NO) = file_no;
      S32(handle + F_OFFSET) = 0;
      H16(handle + F_BLOCK) = H16(entry + E_FIRST_BLOCK);
      r = 0;
    }
  }
  return __CARDPutControlBlock(card, r);
}

/* Searches by name, then fills the handle as CARDFastOpen does. The first matching name ends the
   search, even when its first block is out of range and the result is -6. */
GUEST(CARDOpen) s32 CARDOpen(s32 chan, u32 name, u32 handle) {
  volatile u32 card_word;
  volatile s32 found;
  S32(handle + F_CHANNEL) = -1;
  s32 r = __CARDGetControlBlock(chan, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  if (S32(card + C_PRESENT) == 0) {
    r = -3;
  } else {
    u32 dir = __CARDGetDirBlock(card);
    /* The answer if the loop runs through all 127 entries without a match. */
    r = -4;
    for (s32 n = 0; n < 127; ++n) {
      u32 entry = dir + 64 * n;
      if (access_rule(card, entry) < 0) continue;
      if (__CARDCompareFileName(entry, name) != 0) {
        found = n;
        u32 e = __CARDGetDirBlock(card) + found * 64;
        u16 first = H16(e + E_FIRST_BLOCK);
        if (first <= 4 || first >= H16(card + C_CARD_BLOCKS)) {
          r = -6;
        } else {
          S32(handle + F_CHANNEL) = chan;
          S32(handle + F_FILE_NO) = found;
          S32(handle + F_OFFSET) = 0;
          H16(handle + F_BLOCK) = H16(e + E_FIRST_BLOCK);
          r = 0;
        }
        break;
      }
    }
  }
  return __CARDPutControlBlock(card, r);
}

/* Closing touches only the handle: the channel becomes -1 and nothing is written to the card. The
   control block is taken first, so an error in taking it leaves the handle as it was. */
GUEST(CARDClose) s32 CARDClose(u32 handle) {
  volatile u32 card_word;
  s32 r = __CARDGetControlBlock(S32(handle + F_CHANNEL), (u32)&card_word);
  if (r < 0) return r;
  S32(handle + F_CHANNEL) = -1;
  return __CARDPutControlBlock(card_word, 0);
}

/* Open handles are not tracked: the answer is 0 for any file number, so CARDDeleteAsync goes on
   past its check. */
GUEST(__CARDIsOpened) s32 __CARDIsOpened(u32 card, s32 file_no) { return 0; }

/* ---- CARDRead ---- */

/* One call site per release of the control block, as the guest has them. */
GUEST(__CARDSeek)
__attribute__((optimize("no-crossjumping"))) s32 __CARDSeek(u32 handle, s32 length, s32 offset, u32 card_out) {
  /* Moves the handle to the block that holds offset by following the file's chain in the
     allocation table. On success the control block stays held and its address goes to card_out, so
     the caller must release it or start a transfer whose callback does. On failure it is already
     released. */
  volatile u32 card_word;
  s32 r = __CARDGetControlBlock(S32(handle + F_CHANNEL), (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  s32 size = S32(card + C_SECTOR_SIZE);
  if (!(H16(handle + F_BLOCK) > 4 && H16(handle + F_BLOCK) < H16(card + C_CARD_BLOCKS) &&
        S32(handle + F_OFFSET) < size * H16(card + C_CARD_BLOCKS)))
    return __CARDPutControlBlock(card, -128);
  u32 entry = __CARDGetDirBlock(card) + 64 * S32(handle + F_FILE_NO);
  s32 file_size = S32(card + C_SECTOR_SIZE) * H16(entry + E_FILE_BLOCKS);
  /* The range must lie within the file, with offset itself before the end. In a file of one 0x2000
     block, offset 0x1E00 with length 0x200 just fits; offset 0x2000 gives -11 even for length 0. */
  if (!(offset < file_size && offset + length <= file_size)) return __CARDPutControlBlock(card, -11);
  /* From here the completion callbacks find the handle through the card, as they are given nothing
     but the channel and a result. */
  W32(card + C_FILE_HANDLE) = handle;
  S32(handle + F_REMAINING) = length;
  /* The chain links forward only, so going back means starting again at the first block, even for
     an earlier offset within the current block. */
  if (offset < S32(handle + F_OFFSET)) {
    S32(handle + F_OFFSET) = 0;
    H16(handle + F_BLOCK) = H16(entry + E_FIRST_BLOCK);
    if (!(H16(handle + F_BLOCK) > 4 && H16(handle + F_BLOCK) < H16(card + C_CARD_BLOCKS)))
      return __CARDPutControlBlock(card, -6);
  }
  u32 table = __CARDGetFatBlock(card);
  for (;;) {
    /* The wanted offset is rounded down to its block before the comparison. With 0x2000 sectors, a
       handle at 0 and offset 0x4200, the position goes 0, 0x2000, 0x4000 over two links; then the
       exact 0x4200 is stored. A handle at 0x2200 needs one link, as 0x4200 is already past 0x4000. */
    if ((u32)S32(handle + F_OFFSET) >= ((u32)offset & ~(u32)(S32(card + C_SECTOR_SIZE) - 1))) {
      S32(handle + F_OFFSET) = offset;
      W32(card_out) = card;
      return 0;
    }
    S32(handle + F_OFFSET) = S32(handle + F_OFFSET) + S32(card + C_SECTOR_SIZE);
    H16(handle + F_BLOCK) = H16(table + 2 * H16(handle + F_BLOCK));
    /* Each link is checked before it is used as the next table index, so a broken chain ends with
       -6 instead of reading outside the table. */
    if (!(H16(handle + F_BLOCK) > 4 && H16(handle + F_BLOCK) < H16(card + C_CARD_BLOCKS)))
      return __CARDPutControlBlock(card, -6);
  }
}

/* Runs after each chunk of a read and starts the next one, until nothing remains or something
   fails. While a further chunk is under way it returns early and the control block stays held. */
GUEST(ReadCallback) void ReadCallback(s32 chan, s32 result) {
  u32 card = CARD(chan);
  u32 handle = W32(card + C_FILE_HANDLE);
  if (result >= 0) {
    s32 size = S32(card + C_SECTOR_SIZE);
    s32 offset = S32(handle + F_OFFSET);
    /* The distance to the next block boundary, which is what the finished chunk covered at most.
       At offset 0x200 with 0x2000 sectors that is 0x2000 - 0x200 = 0x1E00; at an aligned offset it
       is a whole sector. */
    s32 step = ((offset + size) & ~(size - 1)) - offset;
    /* A count that is already negative on arrival ends the read with -14. The last chunk may
       itself push the count below zero, but then the test for more than zero fails and the read
       ends with its good result. */
    if (S32(handle + F_REMAINING) < 0) {
      result = -14;
    } else if ((S32(handle + F_REMAINING) = S32(handle + F_REMAINING) - step) > 0) {
      u32 table = __CARDGetFatBlock(card);
      S32(handle + F_OFFSET) = offset + step;
      u32 block = H16(table + 2 * H16(handle + F_BLOCK));
      H16(handle + F_BLOCK) = (u16)block;
      if (block < 5 || block >= H16(card + C_CARD_BLOCKS)) {
        result = -6;
      } else {
        s32 left = S32(handle + F_REMAINING);
        /* Later chunks start at a block's beginning, so they need no offset within the block, and
           only the last one may be shorter than a sector. */
        result =
            __CARDRead(chan, size * block, left < size ? left : size, W32(card + C_MEM_ADDRESS), (u32)ReadCallback);
        if (result >= 0) return;
      }
    }
  }
  /* The callback is taken out and cleared and the control block released before the call, so that
     the callback may start another operation and have its own callback stored without this one
     wiping it. */
  u32 cb = W32(card + C_DONE_CALLBACK);
  W32(card + C_DONE_CALLBACK) = 0;
  __CARDPutControlBlock(card, result);
  CALL2(cb, chan, result);
}

GUEST(CARDReadAsync) s32 CARDReadAsync(u32 handle, u32 buffer, s32 length, s32 offset, u32 callback) {
  volatile u32 card_word;
  /* Both length and offset must be multiples of 512; or-ing them lets one mask test the two. */
  if (((u32)length | (u32)offset) & 0x1FF) return -128;
  s32 r = __CARDSeek(handle, length, offset, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  u32 entry = __CARDGetDirBlock(card) + 64 * S32(handle + F_FILE_NO);
  r = __CARDAccess(card, entry);
  /* Reading falls back to the public bit, so another disk's file can be read though not written. */
  if (r == -10) r = __CARDIsPublic(entry);
  if (r < 0) return __CARDPutControlBlock(card, r);
  /* Drops cached lines of the buffer, so that the processor later sees what the transfer put in
     memory and not stale cache contents. */
  DCInvalidateRange(buffer, length);
  W32(card + C_DONE_CALLBACK) = callback != 0 ? callback : CARD_DEFAULT_API_CALLBACK;
  s32 in_block = S32(handle + F_OFFSET) & (S32(card + C_SECTOR_SIZE) - 1);
  /* The first chunk stops at the block boundary because the next block of the file can lie
     anywhere on the card. Reading 0x4000 bytes from offset 0x200 with 0x2000 sectors takes chunks
     of 0x1E00, 0x2000 and 0x200. */
  s32 chunk = length >= S32(card + C_SECTOR_SIZE) - in_block ? S32(card + C_SECTOR_SIZE) - in_block : length;
  r = __CARDRead(S32(handle + F_CHANNEL), S32(card + C_SECTOR_SIZE) * H16(handle + F_BLOCK) + in_block, chunk, buffer,
                 (u32)ReadCallback);
  if (r < 0) __CARDPutControlBlock(card, r);
  return r;
}

GUEST(CARDRead) s32 CARDRead(u32 handle, u32 buffer, s32 length, s32 offset) {
  /* The blocking form starts the same read with the synchronous callback and waits only if it
     started; an error on starting is returned at once. */
  s32 r = CARDReadAsync(handle, buffer, length, offset, CARD_SYNC_CALLBACK);
  if (r >= 0) r = __CARDSync(S32(handle + F_CHANNEL));
  return r;
}

/* ---- CARDWrite ---- */

/* After a directory write that did not start, done_callback is already 0:
   then there is no one to call. */
static inline __attribute__((always_inline)) void end_write(s32 chan, s32 r) {
  u32 card = CARD(chan);
  u32 cb = W32(card + C_DONE_CALLBACK);
  W32(card + C_DONE_CALLBACK) = 0;
  __CARDPutControlBlock(card, r);
  if (cb != 0) CALL2(cb, chan, r);
}

/* Runs after each written sector. The cycle for a block is erase, CARDWrite_EraseCallback, write,
   and back here; after the last sector the directory is updated instead. */
GUEST(CARDWrite_WriteCallback) void CARDWrite_WriteCallback(s32 chan, s32 result) {
  u32 card = CARD(chan);
  if (result >= 0) {
    u32 handle = W32(card + C_FILE_HANDLE);
    if (S32(handle + F_REMAINING) < 0) {
      result = -14;
    } else {
      /* Writes are whole sectors, so the count falls by one sector each time: 0x4000 goes to
         0x2000, which starts another block, and then to 0, which ends the data. */
      S32(handle + F_REMAINING) = S32(handle + F_REMAINING) - S32(card + C_SECTOR_SIZE);
      if (S32(handle + F_REMAINING) <= 0) {
        u32 dir = __CARDGetDirBlock(card);
        s32 n = S32(handle + F_FILE_NO);
        W32(dir + 64 * n + E_MOD_TIME) = CARD_SECONDS();
        /* The user's callback is handed to the directory update and removed from the card, so it
           is due when the directory is written and not when the data is. */
        u32 cb = W32(card + C_DONE_CALLBACK);
        W32(card + C_DONE_CALLBACK) = 0;
        result = __CARDUpdateDir(chan, cb);
        if (result >= 0) return;
      } else {
        u32 fat = __CARDGetFatBlock(card);
        S32(handle + F_OFFSET) = S32(handle + F_OFFSET) + S32(card + C_SECTOR_SIZE);
        H16(handle + F_BLOCK) = H16(fat + 2 * H16(handle + F_BLOCK));
        if (H16(handle + F_BLOCK) < 5 || H16(handle + F_BLOCK) >= H16(card + C_CARD_BLOCKS)) {
          result = -6;
        } else {
          result =
              __CARDEraseSector(chan, S32(card + C_SECTOR_SIZE) * H16(handle + F_BLOCK), (u32)CARDWrite_EraseCallback);
          if (result >= 0) return;
        }
      }
    }
  }
  end_write(chan, result);
}

/* The block is erased now, so the whole sector can be written at the same address. The handle
   still points to this block; CARDWrite_WriteCallback moves it on afterwards. */
GUEST(CARDWrite_EraseCallback) void CARDWrite_EraseCallback(s32 chan, s32 result) {
  u32 card = CARD(chan);
  if (result >= 0) {
    u32 handle = W32(card + C_FILE_HANDLE);
    result = __CARDWrite(chan, S32(card + C_SECTOR_SIZE) * H16(handle + F_BLOCK), S32(card + C_SECTOR_SIZE),
                         W32(card + C_MEM_ADDRESS), (u32)CARDWrite_WriteCallback);
    if (result >= 0) return;
  }
  end_write(chan, result);
}

GUEST(CARDWriteAsync) s32 CARDWriteAsync(u32 handle, u32 buffer, s32 length, s32 offset, u32 callback) {
  volatile u32 card_word;
  s32 r = __CARDSeek(handle, length, offset, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  /* The sector size is a power of two, and its mask is known only once __CARDSeek has delivered
     the card. That is why these refusals have a control block to release. */
  s32 mask = S32(card + C_SECTOR_SIZE) - 1;
  if (offset & mask) return __CARDPutControlBlock(card, -128);
  if (length & mask) return __CARDPutControlBlock(card, -128);
  /* There is no fallback to the public bit here: writing needs an entry that passes the disk
     check. */
  r = __CARDAccess(card, __CARDGetDirBlock(card) + 64 * S32(handle + F_FILE_NO));
  if (r < 0) return __CARDPutControlBlock(card, r);
  /* Pushes the buffer from the data cache to memory, where the transfer reads it. */
  DCStoreRange(buffer, length);
  W32(card + C_DONE_CALLBACK) = callback != 0 ? callback : CARD_DEFAULT_API_CALLBACK;
  W32(card + C_MEM_ADDRESS) = buffer;
  r = __CARDEraseSector(S32(handle + F_CHANNEL), S32(card + C_SECTOR_SIZE) * H16(handle + F_BLOCK),
                        (u32)CARDWrite_EraseCallback);
  if (r < 0) __CARDPutControlBlock(card, r);
  return r;
}

GUEST(CARDWrite) s32 CARDWrite(u32 handle, u32 buffer, s32 length, s32 offset) {
  s32 r = CARDWriteAsync(handle, buffer, length, offset, CARD_SYNC_CALLBACK);
  if (r >= 0) r = __CARDSync(S32(handle + F_CHANNEL));
  return r;
}

/* ---- CARDStat ---- */

GUEST(UpdateIconOffsets) void UpdateIconOffsets(u32 entry, u32 status) {
  /* Lays out the image data as one run from the image offset: banner, its palette, the icons, one
     palette shared by the icons, end. With offset 0, banner kind 1 and icon formats 0x0005, the
     banner is at 0, its palette at 3072, the icons at 3584 and 4608, the shared palette at 5632
     and the end at 6144. */
  u32 p = W32(entry + E_IMAGE_OFFSET);
  /* An offset of all ones means no image. The status then shows no banner and no icons, and the
     positions count from 0. */
  if (p == 0xFFFFFFFFu) {
    B8(status + 0x2E) = 0;
    p = 0;
    H16(status + 0x34) = 0;
    H16(status + 0x36) = 0;
  }
  switch (B8(entry + E_BANNER_FLAGS) & 3) {
    case 1:
      W32(status + 0x3C) = p;
      W32(status + 0x40) = p + 3072;
      p += 3584;
      break;
    case 2:
      W32(status + 0x3C) = p;
      W32(status + 0x40) = 0xFFFFFFFFu;
      p += 6144;
      break;
    default:
      W32(status + 0x3C) = 0xFFFFFFFFu;
      W32(status + 0x40) = 0xFFFFFFFFu;
      break;
  }
  s32 palette = 0;
  for (u32 i = 0; i < 8; ++i) {
    /* Two bits per icon, icon 0 lowest. Format 1 takes 1024 bytes and needs the shared palette,
       format 2 takes 2048 and needs none; other values take no space and get an offset of all
       ones. */
    u32 f = (H16(entry + E_ICON_FORMATS) >> (2 * i)) & 3;
    if (f == 1) {
      W32(status + 0x44 + 4 * i) = p;
      p += 1024;
      palette = 1;
    } else if (f == 2) {
      W32(status + 0x44 + 4 * i) = p;
      p += 2048;
    } else {
      W32(status + 0x44 + 4 * i) = 0xFFFFFFFFu;
    }
  }
  if (palette) {
    W32(status + 0x64) = p;
    p += 512;
  } else {
    W32(status + 0x64) = 0xFFFFFFFFu;
  }
  W32(status + 0x68) = p;
}

GUEST(CARDGetStatus) s32 CARDGetStatus(s32 chan, u32 file_no, u32 status) {
  volatile u32 card_word;
  if (file_no > 126) return -128;
  s32 r = __CARDGetControlBlock(chan, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  u32 entry = __CARDGetDirBlock(card) + 64 * file_no;
  r = __CARDAccess(card, entry);
  if (r == -10) r = __CARDIsPublic(entry);
  if (r >= 0) {
    memcpy((void*)(status + 0x28), (const void*)entry, 4);
    memcpy((void*)(status + 0x2C), (const void*)(entry + 4), 2);
    W32(status + 0x20) = H16(entry + E_FILE_BLOCKS) * S32(card + C_SECTOR_SIZE);
    /* The name is copied as 32 raw bytes, so a name of full length has no terminator in the
       status. */
    memcpy((void*)status, (const void*)(entry + 8), 32);
    W32(status + 0x24) = W32(entry + E_MOD_TIME);
    B8(status + 0x2E) = B8(entry + E_BANNER_FLAGS);
    W32(status + 0x30) = W32(entry + E_IMAGE_OFFSET);
    H16(status + 0x34) = H16(entry + E_ICON_FORMATS);
    H16(status + 0x36) = H16(entry + E_ICON_SPEEDS);
    W32(status + 0x38) = W32(entry + E_COMMENT_OFFSET);
    /* Comes after the copies because it clears the banner and icon fields again for an entry
       without an image. */
    UpdateIconOffsets(entry, status);
  }
  return __CARDPutControlBlock(card, r);
}

GUEST(CARDSetStatusAsync) s32 CARDSetStatusAsync(s32 chan, u32 file_no, u32 status, u32 callback) {
  volatile u32 card_word;
  if (file_no > 126) return -128;
  /* The image must begin within the first 512 bytes of the file, unless all ones says there is
     none. */
  if (W32(status + 0x30) != 0xFFFFFFFFu && W32(status + 0x30) > 511) return -128;
  /* The comment must leave 64 bytes before the next 0x2000 boundary. An offset of 0x1FC0 ends
     exactly at 0x2000 and passes; 0x1FC4 is refused. */
  if (W32(status + 0x38) != 0xFFFFFFFFu && (W32(status + 0x38) & 0x1FFF) > 0x1FC0) return -128;
  s32 r = __CARDGetControlBlock(chan, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  u32 entry = __CARDGetDirBlock(card) + 64 * file_no;
  r = __CARDAccess(card, entry);
  if (r < 0) return __CARDPutControlBlock(card, r);
  B8(entry + E_BANNER_FLAGS) = B8(status + 0x2E);
  W32(entry + E_IMAGE_OFFSET) = W32(status + 0x30);
  H16(entry + E_ICON_FORMATS) = H16(status + 0x34);
  H16(entry + E_ICON_SPEEDS) = H16(status + 0x36);
  W32(entry + E_COMMENT_OFFSET) = W32(status + 0x38);
  /* Brings the derived offsets in the caller's status in line with the entry just changed. */
  UpdateIconOffsets(entry, status);
  /* Without an image the two speed bits of icon 0 are forced to 1 in the entry; CreateCallbackFat
     gives a new file the same value. */
  if (W32(entry + E_IMAGE_OFFSET) == 0xFFFFFFFFu) H16(entry + E_ICON_SPEEDS) = (H16(entry + E_ICON_SPEEDS) & ~3) | 1;
  W32(entry + E_MOD_TIME) = CARD_SECONDS();
  r = __CARDUpdateDir(chan, callback);
  if (r < 0) __CARDPutControlBlock(card, r);
  return r;
}

/* ---- CARDCreate, CARDDelete, CARDRename ---- */

GUEST(CreateCallbackFat) void CreateCallbackFat(s32 chan, s32 result) {
  /* Runs once the blocks are allocated. CARDCreateAsync has stored just the name and the block
     count, and the first byte stayed 0xFF, so the entry counted as free until the disk id is
     copied in here. */
  u32 card = CARD(chan);
  u32 callback = W32(card + C_DONE_CALLBACK);
  W32(card + C_DONE_CALLBACK) = 0;
  if (result >= 0) {
    u32 entry = __CARDGetDirBlock(card) + 64 * H16(card + C_NEW_FILE_NO);
    memcpy((void*)entry, (const void*)W32(card + C_DISK_ID), 4);
    memcpy((void*)(entry + 4), (const void*)(W32(card + C_DISK_ID) + 4), 2);
    B8(entry + E_ATTRIBUTES) = 4;
    B8(entry + E_COPY_COUNT) = 0;
    H16(entry + E_FIRST_BLOCK) = H16(card + C_ALLOC_START);
    B8(entry + E_BANNER_FLAGS) = 0;
    W32(entry + E_IMAGE_OFFSET) = 0xFFFFFFFFu;
    H16(entry + E_ICON_FORMATS) = 0;
    H16(entry + E_ICON_SPEEDS) = 0;
    W32(entry + E_COMMENT_OFFSET) = 0xFFFFFFFFu;
    H16(entry + E_ICON_SPEEDS) = (H16(entry + E_ICON_SPEEDS) & ~3) | 1;
    u32 handle = W32(card + C_FILE_HANDLE);
    /* The channel and file number were set when the creation began; the block could not be, as it
       is known only after the allocation. */
    S32(handle + F_OFFSET) = 0;
    H16(handle + F_BLOCK) = H16(entry + E_FIRST_BLOCK);
    W32(entry + E_MOD_TIME) = CARD_SECONDS();
    result = __CARDUpdateDir(chan, callback);
    if (result >= 0) return;
  }
  __CARDPutControlBlock(card, result);
  if (callback != 0) CALL2(callback, chan, result);
}

/* Blocks in the order of the steps, so that the refusals' calls of
   __CARDPutControlBlock lie in the order of their checks. */
GUEST(CARDCreateAsync) __attribute__((optimize("no-reorder-blocks"))) s32 CARDCreateAsync(s32 chan, u32 name, u32 size, u32 handle, u32 callback) {
  volatile u32 card_word;
  /* A name may use all 32 bytes; it is then stored without a terminator. */
  if (strlen((const char*)name) > 32) return -12;
  s32 r = __CARDGetControlBlock(chan, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  if (size == 0 || size % (u32)S32(card + C_SECTOR_SIZE) != 0) return -128;
  u32 dir = __CARDGetDirBlock(card);
  u32 free = 0xFFFF;
  for (u32 n = 0; (u16)n < 127; ++n) {
    u32 entry = dir + 64 * n;
    if (B8(entry) == 0xFF) {
      /* Remembers the first free entry but keeps scanning, since a file of the same name may sit
         further on and must give -7. */
      if ((u16)free == 0xFFFF) free = n;
    } else if (memcmp((const void*)entry, (const void*)W32(card + C_DISK_ID), 4) == 0 &&
               memcmp((const void*)(entry + 4), (const void*)(W32(card + C_DISK_ID) + 4), 2) == 0 &&
               __CARDCompareFileName(entry, name) != 0) {
      return __CARDPutControlBlock(card, -7);
    }
  }
  if ((u16)free == 0xFFFF) return __CARDPutControlBlock(card, -8);
  u32 table = __CARDGetFatBlock(card);
  /* The table's count of free blocks is at byte 6, where the format stores the card's blocks less
     five. A fresh card of 64 blocks has 59, so with 0x2000 sectors the largest file is 0x76000
     bytes. */
  if ((u32)S32(card + C_SECTOR_SIZE) * H16(table + 6) < size) return __CARDPutControlBlock(card, -9);
  W32(card + C_DONE_CALLBACK) = callback != 0 ? callback : CARD_DEFAULT_API_CALLBACK;
  u32 entry = dir + 64 * free;
  H16(card + C_NEW_FILE_NO) = (u16)free;
  H16(entry + E_FILE_BLOCKS) = (u16)(size / (u32)S32(card + C_SECTOR_SIZE));
  /* strncpy fills the rest of the 32 bytes with zeros, so nothing of the entry's former contents
     is left behind a short name. */
  strncpy((char*)(entry + 8), (const char*)name, 32);
  W32(card + C_FILE_HANDLE) = handle;
  S32(handle + F_CHANNEL) = chan;
  S32(handle + F_FILE_NO) = free;
  r = __CARDAllocBlock(chan, size / (u32)S32(card + C_SECTOR_SIZE), (u32)CreateCallbackFat);
  if (r < 0) return __CARDPutControlBlock(card, r);
  return r;
}

/* Second half of a deletion: the directory without the file is written, and now its chain of
   blocks is freed. In this order no entry on the card points at blocks already given back. */
GUEST(DeleteCallback) void DeleteCallback(s32 chan, s32 result) {
  u32 card = CARD(chan);
  u32 callback = W32(card + C_DONE_CALLBACK);
  W32(card + C_DONE_CALLBACK) = 0;
  if (result >= 0) {
    result = __CARDFreeBlock(chan, H16(card + C_ALLOC_START), callback);
    if (result >= 0) return;
  }
  __CARDPutControlBlock(card, result);
  if (callback != 0) CALL2(callback, chan, result);
}

GUEST(CARDDeleteAsync) s32 CARDDeleteAsync(s32 chan, u32 name, u32 callback) {
  volatile u32 card_word;
  volatile s32 file_no;
  s32 r = __CARDGetControlBlock(chan, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  r = __CARDGetFileNo(card, name, (u32)&file_no);
  if (r < 0) return __CARDPutControlBlock(card, r);
  if (__CARDIsOpened(card, file_no) != 0) return __CARDPutControlBlock(card, -1);
  u32 entry = __CARDGetDirBlock(card) + 64 * file_no;
  /* The first block must be saved before the entry is wiped with 0xFF, since it is the only way
     back to the chain that DeleteCallback frees. */
  H16(card + C_ALLOC_START) = H16(entry + E_FIRST_BLOCK);
  memset((void*)entry, 0xFF, 64);
  W32(card + C_DONE_CALLBACK) = callback != 0 ? callback : CARD_DEFAULT_API_CALLBACK;
  r = __CARDUpdateDir(chan, (u32)DeleteCallback);
  if (r < 0) __CARDPutControlBlock(card, r);
  return r;
}

GUEST(CARDRenameAsync) s32 CARDRenameAsync(s32 chan, u32 old_name, u32 new_name, u32 callback) {
  volatile u32 card_word;
  if (B8(old_name) == 0 || B8(new_name) == 0) return -128;
  if (strlen((const char*)old_name) > 32) return -12;
  if (strlen((const char*)new_name) > 32) return -12;
  s32 r = __CARDGetControlBlock(chan, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  u32 dir = __CARDGetDirBlock(card);
  /* Both names are looked up in one pass over the whole directory. Renaming a file to its own name
     finds the same entry twice and is refused with -7. */
  s32 old_no = -1, new_no = -1;
  for (s32 n = 0; n < 127; ++n) {
    u32 entry = dir + 64 * n;
    if (B8(entry) == 0xFF) continue;
    if (memcmp((const void*)entry, (const void*)W32(card + C_DISK_ID), 4) != 0) continue;
    if (memcmp((const void*)(entry + 4), (const void*)(W32(card + C_DISK_ID) + 4), 2) != 0) continue;
    if (__CARDCompareFileName(entry, old_name) != 0) old_no = n;
    if (__CARDCompareFileName(entry, new_name) != 0) new_no = n;
  }
  /* A missing old name is reported before a clash with the new one. */
  if (old_no == -1) return __CARDPutControlBlock(card, -4);
  if (new_no != -1) return __CARDPutControlBlock(card, -7);
  u32 entry = dir + 64 * old_no;
  r = __CARDAccess(card, entry);
  if (r < 0) return __CARDPutControlBlock(card, r);
  strncpy((char*)(entry + 8), (const char*)new_name, 32);
  W32(entry + E_MOD_TIME) = CARD_SECONDS();
  r = __CARDUpdateDir(chan, callback);
  if (r < 0) __CARDPutControlBlock(card, r);
  return r;
}
