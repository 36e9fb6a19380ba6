/* The card's block reads and writes as chains of segments and pages, and
   the probe, mount and unmount of a card. */
#include "sub7_card_guest.h"

/* ---- CARDRdwr ---- */

static inline __attribute__((always_inline)) void block_done(s32 chan, s32 result, u32 unit, u32 next) {
  /* Shared end of one unit for both chains: 512 bytes for a read segment, 128 for a written page.
     Success moves the counters and starts the next unit; a failure, or a next unit that does not
     start, falls through to the final report. */
  u32 card = CARD(chan);
  if (result >= 0) {
    /* The counters move only after a unit that succeeded, so a failed unit adds nothing to the
       bytes done. */
    S32(card + C_BYTES_DONE) = S32(card + C_BYTES_DONE) + unit;
    W32(card + C_CARD_ADDRESS) = W32(card + C_CARD_ADDRESS) + unit;
    W32(card + C_MEM_ADDRESS) = W32(card + C_MEM_ADDRESS) + unit;
    S32(card + C_UNITS_LEFT) = S32(card + C_UNITS_LEFT) - 1;
    if (S32(card + C_UNITS_LEFT) > 0) {
      /* The unit size also selects the direction. next is the callback that called in here, so it
         is called again when the new unit ends. */
      result = unit == 512 ? __CARDReadSegment(chan, next) : __CARDWritePage(chan, next);
      if (result >= 0) return;
    }
  }
  /* With a done callback set, the block stays held and its release is left to the code further up;
     for a mount, __CARDMountCallback does it. */
  if (W32(card + C_DONE_CALLBACK) == 0) __CARDPutControlBlock(card, result);
  u32 cb = W32(card + C_BLOCK_CALLBACK);
  if (cb != 0) {
    /* Cleared before the call, because the callback may start another chain through __CARDRead,
       which stores its own callback here. Clearing it afterwards would lose that one. */
    W32(card + C_BLOCK_CALLBACK) = 0;
    CALL2(cb, chan, result);
  }
}

GUEST(BlockReadCallback) void BlockReadCallback(s32 chan, s32 result) {
  block_done(chan, result, 512, (u32)BlockReadCallback);
}

GUEST(__CARDRead) s32 __CARDRead(s32 chan, u32 address, u32 length, u32 buffer, u32 callback) {
  u32 card = CARD(chan);
  if (S32(card + C_PRESENT) == 0) return -3;
  W32(card + C_BLOCK_CALLBACK) = callback;
  /* Whole 512-byte segments: 0x2000 bytes make 16 units, and a remainder is dropped. The state is
     stored before the first segment starts because block_done works from it. */
  S32(card + C_UNITS_LEFT) = length >> 9;
  W32(card + C_CARD_ADDRESS) = address;
  W32(card + C_MEM_ADDRESS) = buffer;
  /* If the first segment does not start, the caller only gets the negative result: its callback is
     not run and the block is not released here. */
  return __CARDReadSegment(chan, (u32)BlockReadCallback);
}

GUEST(BlockWriteCallback) void BlockWriteCallback(s32 chan, s32 result) {
  block_done(chan, result, 128, (u32)BlockWriteCallback);
}

GUEST(__CARDWrite) s32 __CARDWrite(s32 chan, u32 address, u32 length, u32 buffer, u32 callback) {
  u32 card = CARD(chan);
  if (S32(card + C_PRESENT) == 0) return -3;
  W32(card + C_BLOCK_CALLBACK) = callback;
  /* Pages are 128 bytes, so 0x2000 bytes make 64 units. */
  S32(card + C_UNITS_LEFT) = length >> 7;
  W32(card + C_CARD_ADDRESS) = address;
  W32(card + C_MEM_ADDRESS) = buffer;
  return __CARDWritePage(chan, (u32)BlockWriteCallback);
}

GUEST(CARDGetXferredBytes) s32 CARDGetXferredBytes(s32 chan) { return S32(CARD(chan) + C_BYTES_DONE); }

/* ---- CARDMount ---- */

#define CARD_VENDOR_ID 0x804D5C60u
/* Words indexed by bits 11 to 13 of the card's ID. */
#define SECTOR_SIZE_TABLE 0x80403160u
/* Words indexed by bits 8 to 10 of the ID. */
#define LATENCY_TABLE 0x80403180u

static inline __attribute__((always_inline)) s32 id_accepted(u32 id) {
  /* This one ID is accepted only when a vendor ID other than 0xFFFF is stored. Other IDs must fit
     in 16 bits and have their two lowest bits clear: 0x0004 passes, 0x0005 does not. */
  if (id == 0x80000004u) return H16(CARD_VENDOR_ID) != 0xFFFF;
  return id <= 0xFFFF && (id & 3) == 0;
}

GUEST(CARDProbe) s32 CARDProbe(s32 chan) {
  if (B8(LOW(0x30E3)) & 0x80) return 0;
  return EXIProbe(chan);
}

GUEST(CARDProbeEx) s32 CARDProbeEx(s32 chan, u32 size_out, u32 sector_out) {
  volatile u32 id;
  u32 card = CARD(chan);
  /* The unsigned compare turns away negative channels as well as those above 1. */
  if ((u32)chan > 1) return -128;
  if (B8(LOW(0x30E3)) & 0x80) return -3;
  s32 enabled = OSDisableInterrupts();
  s32 result;
  s32 p = EXIProbeEx(chan);
  if (p == -1) {
    result = -3;
  } else if (p == 0) {
    result = -1;
  } else if (S32(card + C_PRESENT) != 0) {
    /* For a mounted card the answer comes from the control block, without using the bus. Below
       step 1 the card is not yet identified and unlocked, so the caller is told to try again with
       -1. */
    if (S32(card + C_STEP) < 1) {
      result = -1;
    } else {
      if (size_out != 0) W32(size_out) = H16(card + C_SIZE_MBITS);
      if (sector_out != 0) S32(sector_out) = S32(card + C_SECTOR_SIZE);
      result = 0;
    }
  } else if (EXIGetState(chan) & 0x08) {
    result = -2;
  } else if (EXIGetID(chan, 0, (u32)&id) == 0) {
    result = -1;
  } else if (!id_accepted(id)) {
    result = -2;
  } else {
    /* Either output address may be zero when the caller does not want that value. */
    if (size_out != 0) W32(size_out) = id & 0xFC;
    if (sector_out != 0) S32(sector_out) = S32(SECTOR_SIZE_TABLE + 4 * ((id >> 11) & 7));
    result = 0;
  }
  OSRestoreInterrupts(enabled);
  return result;
}

/* Advances a mount by the step in the control block: 0 identifies and unlocks the card, 1 checks
   it and enables its interrupt, and 2 to 6 each read one 0x2000-byte piece of the system area.
   __CARDMountCallback raises the step and calls back in here. */
GUEST(DoMount) s32 DoMount(s32 chan) {
  volatile u32 id_word;
  volatile u8 status;
  u32 card = CARD(chan);
  s32 result;
  if (S32(card + C_STEP) == 0) {
    if (EXIGetID(chan, 0, (u32)&id_word) == 0) {
      result = -3;
      goto fail;
    }
    u32 id = id_word;
    if (!id_accepted(id)) {
      result = -2;
      goto fail;
    }
    W32(card + C_CARD_ID) = id;
    H16(card + C_SIZE_MBITS) = (u16)(id & 0xFC);
    S32(card + C_SECTOR_SIZE) = S32(SECTOR_SIZE_TABLE + 4 * ((id >> 11) & 7));
    s32 bytes = S32(card + C_SECTOR_SIZE);
    /* Megabits to bytes, divided by the sector size: 4 << 20 is 4194304 bits, >> 3 gives 524288
       bytes, and with sectors of 0x2000 that is 64 blocks. The zero test avoids a division by
       zero, and the check below then refuses the card. */
    H16(card + C_CARD_BLOCKS) = bytes == 0 ? 0 : (u16)((((s32)(H16(card + C_SIZE_MBITS) << 20)) >> 3) / bytes);
    S32(card + C_FILLER) = S32(LATENCY_TABLE + 4 * ((id >> 8) & 7));
    if (S32(card + C_SECTOR_SIZE) == 0 || H16(card + C_CARD_BLOCKS) < 8) {
      result = -2;
      goto fail;
    }
    result = __CARDClearStatus(chan);
    if (result < 0) goto fail;
    result = __CARDReadStatus(chan, (u32)&status);
    if (result < 0) goto fail;
    if (EXIProbe(chan) == 0) {
      result = -3;
      goto fail;
    }
    /* A card that is still locked is unlocked first, and its 12 flash bytes are saved in SRAM for
       this channel. The step stays 0 on return; a result of 0 in __CARDMountCallback raises it to
       1. */
    if ((status & 0x40) == 0) {
      result = __CARDUnlock(chan, card + C_FLASH);
      if (result < 0) goto fail;
      u32 sram = __OSLockSramEx();
      u8 sum = 0;
      for (s32 i = 0; i < 12; ++i) {
        u8 b = B8(card + C_FLASH + i);
        B8(sram + 12 * chan + i) = b;
        sum += b;
      }
      /* The complement of the 8-bit sum: twelve bytes of 0x01 sum to 0x0C and store 0xF3. A later
         mount of an unlocked card recomputes this and fails with -5 if it differs. SRAM is
         unlocked with 1 here, after writing, and with 0 where it was only read. */
      B8(sram + 38 + chan) = (u8)~sum;
      __OSUnlockSramEx(1);
      return result;
    }
    S32(card + C_STEP) = 1;
    u32 sram = __OSLockSramEx();
    u8 sum = 0;
    for (s32 i = 0; i < 12; ++i) sum += B8(sram + 12 * chan + i);
    __OSUnlockSramEx(0);
    if (B8(sram + 38 + chan) != (u8)~sum) {
      result = -5;
      goto fail;
    }
  }
  if (S32(card + C_STEP) == 1) {
    if (W32(card + C_CARD_ID) == 0x80000004u) {
      u32 sram = __OSLockSramEx();
      u16 v = H16(sram + 12 * chan);
      __OSUnlockSramEx(0);
      if (H16(CARD_VENDOR_ID) == 0xFFFF || v != H16(CARD_VENDOR_ID)) {
        result = -2;
        goto fail;
      }
    }
    S32(card + C_STEP) = 2;
    result = __CARDEnableInterrupt(chan, 1);
    if (result < 0) goto fail;
    EXISetExiCallback(chan, (u32)__CARDExiHandler);
    EXIUnlock(chan);
    /* 0xA000 bytes cover the five pieces of 0x2000 that steps 2 to 6 read, so stale cache lines
       cannot hide the new data. */
    DCInvalidateRange(W32(card + C_SYSTEM_AREA), 0xA000);
  }
  {
    /* n runs from 0 to 4. At step 3 it is 1: the read starts one sector into the card and lands
       0x2000 into the system area. */
    s32 n = S32(card + C_STEP) - 2;
    result = __CARDRead(chan, S32(card + C_SECTOR_SIZE) * n, 0x2000, W32(card + C_SYSTEM_AREA) + 0x2000 * n,
                        (u32)__CARDMountCallback);
    if (result < 0) __CARDPutControlBlock(card, result);
    return result;
  }
/* Failures in steps 0 and 1 come here with the EXI channel still locked, so it is unlocked before
   the card is detached. Failed reads do not, as the channel was already unlocked at the end of
   step 1. */
fail:
  EXIUnlock(chan);
  DoUnmount(chan, result);
  return result;
}

GUEST(__CARDMountCallback) void __CARDMountCallback(s32 chan, s32 result) {
  u32 card = CARD(chan);
  /* 0 means a step has finished and 1 means go on with the current one. After step 6 the five
     pieces are in memory and __CARDVerify gives the final result. */
  if (result == 0) {
    S32(card + C_STEP) = S32(card + C_STEP) + 1;
    if (S32(card + C_STEP) > 6) {
      result = __CARDVerify(card);
      goto end;
    }
    result = 1;
  }
  if (result == 1) {
    result = DoMount(chan);
    /* The mount is still under way, so neither the release nor the caller's callback is due yet. */
    if (result >= 0) return;
  } else if (result == -5 || result == -3) {
    DoUnmount(chan, result);
  }
end:;
  u32 cb = W32(card + C_DONE_CALLBACK);
  W32(card + C_DONE_CALLBACK) = 0;
  __CARDPutControlBlock(card, result);
  /* Called without a test for zero: CARDMountAsync stores a default when the caller passes none. */
  CALL2(cb, chan, result);
}

GUEST(CARDMountAsync) s32 CARDMountAsync(s32 chan, u32 work, u32 detach, u32 attach) {
  u32 card = CARD(chan);
  if ((u32)chan > 1) return -128;
  if (B8(LOW(0x30E3)) & 0x80) return -3;
  s32 enabled = OSDisableInterrupts();
  if (S32(card + C_STATUS) == -1) {
    OSRestoreInterrupts(enabled);
    return -1;
  }
  if (S32(card + C_PRESENT) == 0 && (EXIGetState(chan) & 0x08)) {
    OSRestoreInterrupts(enabled);
    return -2;
  }
  /* Tested and set with interrupts off, so two mounts cannot both claim the block. */
  S32(card + C_STATUS) = -1;
  W32(card + C_SYSTEM_AREA) = work;
  W32(card + C_DETACH_CALLBACK) = detach;
  W32(card + C_DONE_CALLBACK) = attach != 0 ? attach : CARD_DEFAULT_API_CALLBACK;
  W32(card + C_EXI_CALLBACK) = 0;
  if (S32(card + C_PRESENT) == 0 && EXIAttach(chan, (u32)__CARDExtHandler) == 0) {
    S32(card + C_STATUS) = -3;
    OSRestoreInterrupts(enabled);
    return -3;
  }
  S32(card + C_STEP) = 0;
  S32(card + C_PRESENT) = 1;
  EXISetExiCallback(chan, 0);
  OSCancelAlarm(card + C_ALARM);
  W32(card + C_CURRENT_DIR) = 0;
  W32(card + C_CURRENT_FAT) = 0;
  OSRestoreInterrupts(enabled);
  /* Set before asking for the lock. If the bus is busy the call returns 0 and the mount is left to
     this callback; if the lock is granted, it is cleared and DoMount runs at once. */
  W32(card + C_BUS_FREE_CALLBACK) = (u32)__CARDMountCallback;
  if (EXILock(chan, 0, (u32)__CARDUnlockedHandler) == 0) return 0;
  W32(card + C_BUS_FREE_CALLBACK) = 0;
  return DoMount(chan);
}

GUEST(DoUnmount) void DoUnmount(s32 chan, s32 result) {
  u32 card = CARD(chan);
  s32 enabled = OSDisableInterrupts();
  /* Only the first unmount takes effect, so a second call cannot replace the status that the first
     one recorded. */
  if (S32(card + C_PRESENT) != 0) {
    EXISetExiCallback(chan, 0);
    EXIDetach(chan);
    OSCancelAlarm(card + C_ALARM);
    S32(card + C_PRESENT) = 0;
    S32(card + C_STATUS) = result;
    S32(card + C_STEP) = 0;
  }
  OSRestoreInterrupts(enabled);
}

GUEST(CARDUnmount) s32 CARDUnmount(s32 chan) {
  volatile u32 card_word;
  s32 r = __CARDGetControlBlock(chan, (u32)&card_word);
  if (r < 0) return r;
  u32 card = CARD(chan);
  s32 enabled = OSDisableInterrupts();
  if (S32(card + C_PRESENT) != 0) {
    EXISetExiCallback(chan, 0);
    EXIDetach(chan);
    OSCancelAlarm(card + C_ALARM);
    S32(card + C_PRESENT) = 0;
    /* The status becomes -3 directly, which also ends the claim taken above; __CARDPutControlBlock
       is not called. */
    S32(card + C_STATUS) = -3;
    S32(card + C_STEP) = 0;
  }
  OSRestoreInterrupts(enabled);
  return 0;
}
