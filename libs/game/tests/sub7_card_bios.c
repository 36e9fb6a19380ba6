/* The card command engine: control blocks, the read-segment, write-page and
   erase commands over EXI with their timeout and retry, the EXI handlers and
   the acquire, release and wait of a control block. */
#include "sub7_card_guest.h"

#define ALARM(chan) (CARD(chan) + C_ALARM)

GUEST(__CARDDefaultApiCallback) void __CARDDefaultApiCallback(s32 chan, s32 result) {}

/* Wakes the threads asleep in __CARDSync, which then read the status again, so the result passed
   here is not used. */
GUEST(__CARDSyncCallback) void __CARDSyncCallback(s32 chan, s32 result) { OSWakeupThread(CARD(chan) + C_QUEUE); }

/* Handles loss of the card. The present flag is cleared first, so a second run returns at once and
   code called from here already sees the slot as empty. */
GUEST(__CARDExtHandler) void __CARDExtHandler(s32 chan, u32 context) {
  u32 card = CARD(chan);
  if (S32(card + C_PRESENT) == 0) return;
  S32(card + C_PRESENT) = 0;
  EXISetExiCallback(chan, 0);
  OSCancelAlarm(card + C_ALARM);
  u32 cb = W32(card + C_EXI_CALLBACK);
  if (cb != 0) {
    /* The slot is emptied before the call, so one command is reported once and the callback may
       start another command that fills it again. */
    W32(card + C_EXI_CALLBACK) = 0;
    CALL2(cb, chan, -3);
  }
  /* A status of -1 means the block is held. It is left alone because the holder replaces it in
     __CARDPutControlBlock, which accepts -1 even with the card gone. */
  if (S32(card + C_STATUS) != -1) S32(card + C_STATUS) = -3;
  if (W32(card + C_DETACH_CALLBACK) != 0 && S32(card + C_STEP) > 6) {
    cb = W32(card + C_DETACH_CALLBACK);
    W32(card + C_DETACH_CALLBACK) = 0;
    CALL2(cb, chan, -3);
  }
}

/* Ends an erase or write: stops its timeout, reads and clears the card status, then retries or
   reports through the EXI callback. */
GUEST(__CARDExiHandler) void __CARDExiHandler(s32 chan, u32 context) {
  volatile u8 status;
  u32 card = CARD(chan);
  s32 result;
  OSCancelAlarm(card + C_ALARM);
  if (S32(card + C_PRESENT) == 0) return;
  if (EXILock(chan, 0, 0) == 0) {
    result = -128;
    goto report;
  }
  result = __CARDReadStatus(chan, (u32)&status);
  if (result < 0) goto unlock;
  result = __CARDClearStatus(chan);
  if (result < 0) goto unlock;
  result = 0;
  if (status & 0x18) {
    /* With C_RETRIES at 3, the first failure leaves 2 and resends, the second leaves 1 and
       resends, and the third leaves 0 and reports -5. */
    s32 left = S32(card + C_RETRIES) - 1;
    S32(card + C_RETRIES) = left;
    if (left > 0) {
      result = Retry(chan);
      /* Retry has either released the EXI lock or left it to __CARDTxHandler, so both exits here
         skip the unlock below. */
      if (result >= 0) return;
      goto report;
    }
    result = -5;
  }
unlock:
  EXIUnlock(chan);
report:;
  u32 cb = W32(card + C_EXI_CALLBACK);
  if (cb != 0) {
    W32(card + C_EXI_CALLBACK) = 0;
    CALL2(cb, chan, result);
  }
}

/* Runs when a DMA ends and closes the selection and lock that the starting code left open. For a
   write the TX callback is not set by __CARDWritePage, so completion is reported later by
   __CARDExiHandler. */
GUEST(__CARDTxHandler) void __CARDTxHandler(s32 chan, u32 context) {
  u32 card = CARD(chan);
  s32 d = EXIDeselect(chan);
  EXIUnlock(chan);
  u32 cb = W32(card + C_TX_CALLBACK);
  if (cb != 0) {
    W32(card + C_TX_CALLBACK) = 0;
    s32 result = d == 0 ? -3 : (EXIProbe(chan) ? 0 : -3);
    CALL2(cb, chan, result);
  }
}

/* Runs when a bus that was busy comes free. It passes 1 if the device still answers the probe,
   which UnlockedCallback takes as leave to send the command. */
GUEST(__CARDUnlockedHandler) void __CARDUnlockedHandler(s32 chan, u32 context) {
  u32 card = CARD(chan);
  u32 cb = W32(card + C_BUS_FREE_CALLBACK);
  if (cb != 0) {
    W32(card + C_BUS_FREE_CALLBACK) = 0;
    CALL2(cb, chan, EXIProbe(chan) ? 1 : -3);
  }
}

GUEST(__CARDEnableInterrupt) s32 __CARDEnableInterrupt(s32 chan, s32 enable) {
  volatile u32 command;
  if (EXISelect(chan, 0, 4) == 0) return -3;
  command = enable ? 0x81010000u : 0x81000000u;
  s32 failed = 0;
  /* Failures are gathered with |= so that each later step still runs and the device is deselected
     whatever went wrong. The two bytes sent are the upper half of the word. */
  failed |= EXIImm(chan, (u32)&command, 2, 1, 0) == 0;
  failed |= EXISync(chan) == 0;
  failed |= EXIDeselect(chan) == 0;
  return failed ? -3 : 0;
}

GUEST(__CARDReadStatus) s32 __CARDReadStatus(s32 chan, u32 status) {
  volatile u32 command;
  if (EXISelect(chan, 0, 4) == 0) return -3;
  command = 0x83000000u;
  s32 failed = 0;
  failed |= EXIImm(chan, (u32)&command, 2, 1, 0) == 0;
  failed |= EXISync(chan) == 0;
  /* The command must be fully out before the one-byte reply is read, hence the sync on both sides
     of this transfer. */
  failed |= EXIImm(chan, status, 1, 0, 0) == 0;
  failed |= EXISync(chan) == 0;
  failed |= EXIDeselect(chan) == 0;
  return failed ? -3 : 0;
}

GUEST(__CARDClearStatus) s32 __CARDClearStatus(s32 chan) {
  volatile u32 command;
  if (EXISelect(chan, 0, 4) == 0) return -3;
  command = 0x89000000u;
  s32 failed = 0;
  failed |= EXIImm(chan, (u32)&command, 1, 1, 0) == 0;
  failed |= EXISync(chan) == 0;
  failed |= EXIDeselect(chan) == 0;
  return failed ? -3 : 0;
}

GUEST(TimeoutHandler) void TimeoutHandler(u32 alarm, u32 context) {
  s32 chan;
  u32 card;
  if (alarm == ALARM(0)) {
    chan = 0;
    card = CARD(0);
  } else if (alarm == ALARM(1)) {
    chan = 1;
    card = CARD(1);
  } else {
    chan = 2;
    card = CARD(1);
  }
  if (S32(card + C_PRESENT) == 0) return;
  /* The EXI handler is removed before reporting, so a late interrupt does not reach it after the
     command was given up with -5. */
  EXISetExiCallback(chan, 0);
  u32 cb = W32(card + C_EXI_CALLBACK);
  if (cb != 0) {
    W32(card + C_EXI_CALLBACK) = 0;
    CALL2(cb, chan, -5);
  }
}

/* Replaces any earlier alarm with one suited to the stored command. With a clock word of
   162000000, a write gets 162000000 / 4000 * 100 = 4050000 ticks, and an erase gets 81000000 ticks
   for each whole 8192 bytes of sector size. */
static inline __attribute__((always_inline)) void arm_timeout(s32 chan) {
  u32 card = CARD(chan);
  OSCancelAlarm(card + C_ALARM);
  u8 op = B8(card + C_COMMAND);
  u64 ticks;
  if (op == 0xF1 || op == 0xF4) {
    u32 clock = W32(LOW(0xF8));
    s64 per = S32(card + C_SECTOR_SIZE) / 8192;
    ticks = (u64)(per * (s64)(u64)((clock >> 1) & 0xFFFFFFFEu));
  } else if (op == 0xF2) {
    ticks = (u64)((W32(LOW(0xF8)) / 4000) * 100);
  } else {
    /* Other commands, such as the 0x52 read, run without a timeout. */
    return;
  }
  OSSetAlarm(card + C_ALARM, ticks, (u32)TimeoutHandler);
}

/* Blocks in source order, unthreaded: the no-transfer ending lies before the
   failure path. */
GUEST(Retry)
__attribute__((optimize("no-reorder-blocks", "no-tree-tail-merge", "no-tree-dominator-opts", "no-thread-jumps",
                        "no-tree-pre"))) s32 Retry(s32 chan) {
  /* Resends the command kept in the control block, so its bytes, length, DMA mode and memory
     address must stay unchanged until it completes. The caller must hold the EXI lock; 0 means
     started, not finished. */
  u32 card = CARD(chan);
  if (EXISelect(chan, 0, 4) == 0) {
    EXIUnlock(chan);
    return -3;
  }
  arm_timeout(chan);
  if (EXIImmEx(chan, card + C_COMMAND, S32(card + C_COMMAND_LENGTH), 1) == 0) goto fail;
  if (B8(card + C_COMMAND) == 0x52 && EXIImmEx(chan, W32(card + C_SYSTEM_AREA) + 0x200, S32(card + C_FILLER), 1) == 0)
    goto fail;
  /* A mode of -1 marks a command with no data phase, such as an erase, so the bus can be released
     right away. */
  if (S32(card + C_DMA_MODE) == -1) {
    EXIDeselect(chan);
    EXIUnlock(chan);
    return 0;
  }
  /* On success the device stays selected and the lock held until __CARDTxHandler runs. */
  if (EXIDma(chan, W32(card + C_MEM_ADDRESS), B8(card + C_COMMAND) == 0x52 ? 512 : 128, S32(card + C_DMA_MODE),
             (u32)__CARDTxHandler) != 0)
    return 0;
fail:
  EXIDeselect(chan);
  EXIUnlock(chan);
  return -3;
}

GUEST(UnlockedCallback) void UnlockedCallback(s32 chan, s32 result) {
  u32 card = CARD(chan);
  if (result >= 0) {
    /* Set before EXILock, because the unlocked handler takes its callback from this slot once the
       bus is free. */
    W32(card + C_BUS_FREE_CALLBACK) = (u32)UnlockedCallback;
    if (EXILock(chan, 0, (u32)__CARDUnlockedHandler) == 0) return;
    W32(card + C_BUS_FREE_CALLBACK) = 0;
    result = Retry(chan);
    if (result >= 0) return;
  }
  /* Reached only on failure. The opcode tells which slot holds the caller's callback: EXI for
     erase and write, TX for read. */
  u8 op = B8(card + C_COMMAND);
  u32 field;
  if (op == 0xF1 || op == 0xF2 || op == 0xF4)
    field = card + C_EXI_CALLBACK;
  else if (op == 0x52)
    field = card + C_TX_CALLBACK;
  else
    return;
  u32 cb = W32(field);
  if (cb != 0) {
    W32(field) = 0;
    CALL2(cb, chan, result);
  }
}

/* Returns 0 with the bus locked and the device selected, -1 if the command waits for the bus, or
   -3 on failure. The command fields must be filled in beforehand, since a waiting command is sent
   from them by UnlockedCallback. */
GUEST(__CARDStart) s32 __CARDStart(s32 chan, u32 tx_callback, u32 exi_callback) {
  u32 card = CARD(chan);
  s32 result;
  s32 enabled = OSDisableInterrupts();
  if (S32(card + C_PRESENT) == 0) {
    result = -3;
  } else {
    if (tx_callback != 0) W32(card + C_TX_CALLBACK) = tx_callback;
    if (exi_callback != 0) W32(card + C_EXI_CALLBACK) = exi_callback;
    W32(card + C_BUS_FREE_CALLBACK) = (u32)UnlockedCallback;
    if (EXILock(chan, 0, (u32)__CARDUnlockedHandler) == 0) {
      result = -1;
    } else {
      W32(card + C_BUS_FREE_CALLBACK) = 0;
      if (EXISelect(chan, 0, 4) == 0) {
        EXIUnlock(chan);
        result = -3;
      } else {
        arm_timeout(chan);
        result = 0;
      }
    }
  }
  OSRestoreInterrupts(enabled);
  return result;
}

/* Splits the address into 7, 8, 2 and 7 bits. For example, 0x12345 gives the bytes 0x00, 0x91,
   0x02 and 0x45 after the opcode. */
static inline __attribute__((always_inline)) void encode_address(u32 card, u8 op) {
  u32 a = W32(card + C_CARD_ADDRESS);
  B8(card + C_COMMAND) = op;
  B8(card + C_COMMAND + 1) = (u8)((a >> 17) & 0x7F);
  B8(card + C_COMMAND + 2) = (u8)((a >> 9) & 0xFF);
  B8(card + C_COMMAND + 3) = (u8)((a >> 7) & 0x03);
  B8(card + C_COMMAND + 4) = (u8)(a & 0x7F);
}

GUEST(__CARDReadSegment) s32 __CARDReadSegment(s32 chan, u32 callback) {
  u32 card = CARD(chan);
  encode_address(card, 0x52);
  S32(card + C_COMMAND_LENGTH) = 5;
  S32(card + C_DMA_MODE) = 0;
  S32(card + C_RETRIES) = 0;
  s32 r = __CARDStart(chan, callback, 0);
  /* A queued command counts as started: the callback brings its result later. */
  if (r == -1) return 0;
  if (r < -1) return r;
  if (EXIImmEx(chan, card + C_COMMAND, S32(card + C_COMMAND_LENGTH), 1) != 0 &&
      EXIImmEx(chan, W32(card + C_SYSTEM_AREA) + 0x200, S32(card + C_FILLER), 1) != 0 &&
      EXIDma(chan, W32(card + C_MEM_ADDRESS), 512, S32(card + C_DMA_MODE), (u32)__CARDTxHandler) != 0)
    return 0;
  /* The failure is returned directly, so the callback is dropped to avoid reporting it twice. */
  W32(card + C_TX_CALLBACK) = 0;
  EXIDeselect(chan);
  EXIUnlock(chan);
  return -3;
}

GUEST(__CARDWritePage) s32 __CARDWritePage(s32 chan, u32 callback) {
  u32 card = CARD(chan);
  encode_address(card, 0xF2);
  S32(card + C_COMMAND_LENGTH) = 5;
  /* Mode 1 makes the DMA a write to the card, while the read segment uses 0. */
  S32(card + C_DMA_MODE) = 1;
  S32(card + C_RETRIES) = 3;
  s32 r = __CARDStart(chan, 0, callback);
  if (r == -1) return 0;
  if (r < -1) return r;
  if (EXIImmEx(chan, card + C_COMMAND, S32(card + C_COMMAND_LENGTH), 1) != 0 &&
      EXIDma(chan, W32(card + C_MEM_ADDRESS), 128, S32(card + C_DMA_MODE), (u32)__CARDTxHandler) != 0)
    return 0;
  W32(card + C_EXI_CALLBACK) = 0;
  EXIDeselect(chan);
  EXIUnlock(chan);
  return -3;
}

/* Sends only the two upper address bytes, so the low nine bits are ignored: 0x12345 goes out as
   0xF1, 0x00, 0x91. */
GUEST(__CARDEraseSector) s32 __CARDEraseSector(s32 chan, u32 address, u32 callback) {
  u32 card = CARD(chan);
  B8(card + C_COMMAND) = 0xF1;
  B8(card + C_COMMAND + 1) = (u8)((address >> 17) & 0x7F);
  B8(card + C_COMMAND + 2) = (u8)((address >> 9) & 0xFF);
  S32(card + C_COMMAND_LENGTH) = 3;
  S32(card + C_DMA_MODE) = -1;
  S32(card + C_RETRIES) = 3;
  s32 r = __CARDStart(chan, 0, callback);
  if (r == -1) return 0;
  if (r < -1) return r;
  s32 result = 0;
  if (EXIImmEx(chan, card + C_COMMAND, S32(card + C_COMMAND_LENGTH), 1) == 0) {
    W32(card + C_EXI_CALLBACK) = 0;
    result = -3;
  }
  EXIDeselect(chan);
  EXIUnlock(chan);
  return result;
}

GUEST(CARDInit) void CARDInit(void) {
  /* A nonzero disk ID in both blocks marks the library as already set up, so repeated calls do
     nothing. */
  if (W32(CARD(0) + C_DISK_ID) != 0 && W32(CARD(1) + C_DISK_ID) != 0) return;
  DSPInit();
  OSInitAlarm();
  for (s32 chan = 0; chan < 2; ++chan) {
    u32 card = CARD(chan);
    S32(card + C_STATUS) = -3;
    OSInitThreadQueue(card + C_QUEUE);
    OSCreateAlarm(card + C_ALARM);
  }
  __CARDSetDiskID(0x80000000u);
  OSRegisterResetFunction(0x80402FF0u);
}

GUEST(__CARDSetDiskID) void __CARDSetDiskID(u32 disk_id) {
  /* Zero is replaced because __CARDGetControlBlock treats a zero disk ID as not initialised. */
  u32 p = disk_id != 0 ? disk_id : CARD_DISK_NONE;
  W32(CARD(0) + C_DISK_ID) = p;
  W32(CARD(1) + C_DISK_ID) = p;
}

/* Claims the block by setting its status to -1. Interrupts are off so that the test and the claim
   are one step; each success must be matched by giving the block back. */
GUEST(__CARDGetControlBlock) s32 __CARDGetControlBlock(s32 chan, u32 word) {
  u32 card = CARD(chan);
  if ((u32)chan > 1 || W32(card + C_DISK_ID) == 0) return -128;
  s32 enabled = OSDisableInterrupts();
  s32 result;
  if (S32(card + C_PRESENT) == 0) {
    result = -3;
  } else if (S32(card + C_STATUS) == -1) {
    result = -1;
  } else {
    S32(card + C_STATUS) = -1;
    W32(card + C_DONE_CALLBACK) = 0;
    W32(word) = card;
    result = 0;
  }
  OSRestoreInterrupts(enabled);
  return result;
}

GUEST(__CARDPutControlBlock) s32 __CARDPutControlBlock(u32 card, s32 result) {
  s32 enabled = OSDisableInterrupts();
  /* With no card and the block not held, the stored status is kept, but the caller still gets its
     own result back. */
  if (S32(card + C_PRESENT) != 0 || S32(card + C_STATUS) == -1) S32(card + C_STATUS) = result;
  OSRestoreInterrupts(enabled);
  return result;
}

/* Giving the block back, inline at each of its two sites as the guest has it. */
#define GIVE_BACK(card, result)                                                                          \
  do {                                                                                                   \
    s32 enabled = OSDisableInterrupts();                                                                 \
    if (S32((card) + C_PRESENT) != 0 || S32((card) + C_STATUS) == -1) S32((card) + C_STATUS) = (result); \
    OSRestoreInterrupts(enabled);                                                                        \
  } while (0)

GUEST(CARDFreeBlocks) s32 CARDFreeBlocks(s32 chan, u32 bytes, u32 files) {
  volatile u32 card_word;
  s32 r = __CARDGetControlBlock(chan, (u32)&card_word);
  if (r < 0) return r;
  u32 card = card_word;
  u32 fat = __CARDGetFatBlock(card);
  u32 dir = __CARDGetDirBlock(card);
  if (fat == 0 || dir == 0) {
    GIVE_BACK(card, -6);
    return -6;
  }
  /* Free space is the free block count times the sector size: 5 blocks of 8192 bytes give 40960.
     Either output pointer may be zero to skip it. */
  if (bytes != 0) S32(bytes) = S32(card + C_SECTOR_SIZE) * H16(fat + 6);
  if (files != 0) {
    S32(files) = 0;
    /* Each of the 127 directory entries is 64 bytes long, and 0xFF in its byte 8 counts it as
       unused. */
    for (u32 i = 0; i < 127; ++i)
      if (B8(dir + 64 * i + 8) == 0xFF) S32(files) = S32(files) + 1;
  }
  GIVE_BACK(card, 0);
  return 0;
}

/* Waits until the status is no longer -1 and returns it. Interrupts stay off between the test and
   the sleep, so a wakeup cannot slip in between and be lost. */
GUEST(__CARDSync) s32 __CARDSync(s32 chan) {
  s32 enabled = OSDisableInterrupts();
  s32 result;
  for (;;) {
    if ((u32)chan > 1) {
      result = -128;
      break;
    }
    result = S32(CARD(chan) + C_STATUS);
    if (result != -1) break;
    OSSleepThread(CARD(chan) + C_QUEUE);
  }
  OSRestoreInterrupts(enabled);
  return result;
}

GUEST(CARDBios_OnReset) s32 CARDBios_OnReset(s32 final) {
  if (final != 0) return 1;
  /* Returning 0 says that a card is still busy and the reset is not ready; other unmount results
     do not hold it up. */
  if (CARDUnmount(0) == -1) return 0;
  if (CARDUnmount(1) == -1) return 0;
  return 1;
}
