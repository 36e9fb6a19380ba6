// The memory-card library's command engine: the two control blocks, the
// card's commands over its EXI channel (read segment, write page, erase
// sector, status) with their timeout, retries and completion, the taking and
// giving back of a control block and the synchronous wait.
#include <optional>

#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/records/card_file_system.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_card_CARDBios {
namespace {

namespace at {
constexpr u32 __CARDDefaultApiCallback = 0x80352270;
constexpr u32 __CARDSyncCallback = 0x80352274;
constexpr u32 __CARDExtHandler = 0x803522A8;
constexpr u32 __CARDExiHandler = 0x80352380;
constexpr u32 __CARDTxHandler = 0x80352498;
constexpr u32 __CARDUnlockedHandler = 0x80352540;
constexpr u32 __CARDEnableInterrupt = 0x803525C4;
constexpr u32 __CARDReadStatus = 0x80352684;
constexpr u32 __CARDClearStatus = 0x80352774;
constexpr u32 TimeoutHandler = 0x80352820;
constexpr u32 Retry = 0x803528C4;
constexpr u32 UnlockedCallback = 0x80352AF0;
constexpr u32 __CARDStart = 0x80352C00;
constexpr u32 __CARDReadSegment = 0x80352DB4;
constexpr u32 __CARDWritePage = 0x80352EE8;
constexpr u32 __CARDEraseSector = 0x80353004;
constexpr u32 CARDInit = 0x803530E4;
constexpr u32 __CARDSetDiskID = 0x80353180;
constexpr u32 __CARDGetControlBlock = 0x803531B8;
constexpr u32 __CARDPutControlBlock = 0x80353270;
constexpr u32 CARDFreeBlocks = 0x803532D4;
constexpr u32 __CARDSync = 0x80353424;
constexpr u32 OnReset = 0x803534BC;
constexpr u32 DSPInit = 0x80336014;
constexpr u32 OSInitAlarm = 0x80343720;
constexpr u32 OSCreateAlarm = 0x8034376C;
constexpr u32 OSSetAlarm = 0x803439C8;
constexpr u32 OSCancelAlarm = 0x80343AAC;
constexpr u32 EXIImm = 0x80345B64;
constexpr u32 EXIImmEx = 0x80345DC0;
constexpr u32 EXIDma = 0x80345E60;
constexpr u32 EXISync = 0x80345F4C;
constexpr u32 EXISetExiCallback = 0x8034619C;
constexpr u32 EXIProbe = 0x8034638C;
constexpr u32 EXISelect = 0x80346688;
constexpr u32 EXIDeselect = 0x803467B4;
constexpr u32 EXILock = 0x80346D80;
constexpr u32 EXIUnlock = 0x80346E74;
constexpr u32 OSRegisterResetFunction = 0x80348310;
constexpr u32 OSInitThreadQueue = 0x8034AD2C;
constexpr u32 OSSleepThread = 0x8034BA14;
constexpr u32 OSWakeupThread = 0x8034BB00;
constexpr u32 CARDUnmount = 0x803568C4;
constexpr u32 __CARDDiskNone = 0x804A8D58;
}  // namespace at

namespace ccb = card_control_block;

constexpr u32 kResetFunctionInfo = 0x80402FF0;
constexpr u32 kDiscIdentity = 0x80000000;
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kFrequency = 4;
constexpr u32 kRead = 0;
constexpr u32 kWrite = 1;
constexpr u32 kNoDma = 0xFFFFFFFF;
constexpr u32 kSegmentBytes = 512;
constexpr u32 kPageBytes = 128;
constexpr u32 kStatusFailed = 0x18;
constexpr u32 kBusFree = 1;

// Card commands (the first command byte).
constexpr u8 kReadSegment = 0x52;
constexpr u8 kWritePage = 0xF2;
constexpr u8 kEraseSector = 0xF1;
constexpr u8 kEraseCard = 0xF4;

u32 block_of(u32 channel) { return ccb::of_channel(channel); }

// A callback word cleared, then called with (channel, result) from the
// Caller's K-th call through a pointer.
template <u32 Caller = kBody, u32 K = rt::kSoleSite>
void take_and_call(Cpu& cpu, u32 slot, u32 channel, u32 result) {
  const u32 callback = word(cpu, slot);
  if (callback == 0) return;
  set_word(cpu, slot, 0);
  set_args(cpu, {channel, result});
  call_pointer_from<Caller, K>(cpu, callback);
}

void __CARDSyncCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::__CARDSyncCallback, at::OSWakeupThread>(cpu, block_of(cpu.regs.gpr[3]) + ccb::waitQueue);
}

// The card was removed (r3 channel).
void __CARDExtHandler(Cpu& cpu) {
  constexpr u32 F = at::__CARDExtHandler;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  const u32 b = block_of(channel);
  if (word(cpu, b + ccb::isAttached) == 0) return;
  set_word(cpu, b + ccb::isAttached, 0);
  call_args<F, at::EXISetExiCallback>(cpu, channel, 0);
  call_args<F, at::OSCancelAlarm>(cpu, b + ccb::timeoutAlarm);
  take_and_call<F, 0>(cpu, b + ccb::interruptCallback, channel, card::kNoCard);
  // An operation in progress keeps its busy mark.
  if (word(cpu, b + ccb::resultCode) != card::kBusy) set_word(cpu, b + ccb::resultCode, card::kNoCard);
  if (word(cpu, b + ccb::detachCallback) != 0 && i32(word(cpu, b + ccb::mountPhase)) > 6)
    take_and_call<F, 1>(cpu, b + ccb::detachCallback, channel, card::kNoCard);
}

// The card's EXI interrupt (r3 channel): a write or erase ended; its status
// decides between success, a retry and an I/O error.
void __CARDExiHandler(Cpu& cpu) {
  constexpr u32 F = at::__CARDExiHandler;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  const u32 b = block_of(channel);
  const u32 status = cpu.regs.gpr[1] + 16;
  call_args<F, at::OSCancelAlarm>(cpu, b + ccb::timeoutAlarm);
  if (word(cpu, b + ccb::isAttached) == 0) return;
  u32 result;
  bool unlock = true;
  if (call_args<F, at::EXILock>(cpu, channel, 0, 0) == 0) {
    result = card::kFatal;
  } else {
    result = call_args<F, at::__CARDReadStatus>(cpu, channel, status);
    if (i32(result) >= 0) result = call_args<F, at::__CARDClearStatus>(cpu, channel);
    if (i32(result) >= 0) {
      result = card::kReady;
      if (rt::read8(cpu, status) & kStatusFailed) {
        set_word(cpu, b + ccb::retriesLeft, word(cpu, b + ccb::retriesLeft) - 1);
        if (i32(word(cpu, b + ccb::retriesLeft)) > 0) {
          // Retry unlocks the channel itself when it fails.
          result = call_args<F, at::Retry>(cpu, channel);
          if (i32(result) >= 0) return;
          unlock = false;
        } else {
          result = card::kIoError;
        }
      }
    }
    if (unlock) call_args<F, at::EXIUnlock>(cpu, channel);
  }
  take_and_call(cpu, b + ccb::interruptCallback, channel, result);
}

// The end of every DMA (r3 channel): deselected, unlocked, and the read's
// callback told whether the card still answers.
void __CARDTxHandler(Cpu& cpu) {
  constexpr u32 F = at::__CARDTxHandler;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  const u32 b = block_of(channel);
  const u32 deselected = call_args<F, at::EXIDeselect>(cpu, channel);
  call_args<F, at::EXIUnlock>(cpu, channel);
  const u32 callback = word(cpu, b + ccb::transferCallback);
  if (callback == 0) return;
  set_word(cpu, b + ccb::transferCallback, 0);
  u32 result = card::kNoCard;
  if (deselected != 0) result = call_args<F, at::EXIProbe>(cpu, channel) != 0 ? card::kReady : card::kNoCard;
  call_callback(cpu, callback, channel, result);
}

// The EXI channel lock became free (r3 channel).
void __CARDUnlockedHandler(Cpu& cpu) {
  constexpr u32 F = at::__CARDUnlockedHandler;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 channel = cpu.regs.gpr[3];
  const u32 b = block_of(channel);
  const u32 callback = word(cpu, b + ccb::busFreeCallback);
  if (callback == 0) return;
  set_word(cpu, b + ccb::busFreeCallback, 0);
  const u32 result = call_args<F, at::EXIProbe>(cpu, channel) != 0 ? kBusFree : card::kNoCard;
  call_callback(cpu, callback, channel, result);
}

// A short immediate command: selected, `bytes` of the word at `slot` sent,
// deselected; every step is made whatever the ones before gave.
template <u32 Function>
u32 immediate_command(Cpu& cpu, u32 channel, u32 slot, u32 command, u32 bytes) {
  if (call_args<Function, at::EXISelect>(cpu, channel, 0, kFrequency) == 0) return card::kNoCard;
  set_word(cpu, slot, command);
  bool ok = call_args<Function, at::EXIImm>(cpu, channel, slot, bytes, kWrite, 0) != 0;
  ok &= call_args<Function, at::EXISync>(cpu, channel) != 0;
  ok &= call_args<Function, at::EXIDeselect>(cpu, channel) != 0;
  return ok ? card::kReady : card::kNoCard;
}

// r3 channel, r4 enable: the card's interrupt on or off.
void __CARDEnableInterrupt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 command = cpu.regs.gpr[4] != 0 ? 0x81010000 : 0x81000000;
  cpu.regs.gpr[3] =
      immediate_command<at::__CARDEnableInterrupt>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1] + 16, command, 2);
}

// r3 channel, r4 the byte that receives the card's status.
void __CARDReadStatus(Cpu& cpu) {
  constexpr u32 F = at::__CARDReadStatus;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  const u32 status = cpu.regs.gpr[4];
  if (call_args<F, at::EXISelect>(cpu, channel, 0, kFrequency) == 0) {
    cpu.regs.gpr[3] = card::kNoCard;
    return;
  }
  const u32 slot = cpu.regs.gpr[1] + 16;
  set_word(cpu, slot, 0x83000000);
  bool ok = call_args<F, at::EXIImm, 0>(cpu, channel, slot, 2, kWrite, 0) != 0;
  ok &= call_args<F, at::EXISync, 0>(cpu, channel) != 0;
  ok &= call_args<F, at::EXIImm, 1>(cpu, channel, status, 1, kRead, 0) != 0;
  ok &= call_args<F, at::EXISync, 1>(cpu, channel) != 0;
  ok &= call_args<F, at::EXIDeselect>(cpu, channel) != 0;
  cpu.regs.gpr[3] = ok ? card::kReady : card::kNoCard;
}

void __CARDClearStatus(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = immediate_command<at::__CARDClearStatus>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1] + 12, 0x89000000, 1);
}

// The alarm of a command whose card interrupt did not come (r3 the alarm):
// an I/O error for its callback; the channel stays as it is.
void TimeoutHandler(Cpu& cpu) {
  constexpr u32 F = at::TimeoutHandler;
  rt::Regs& r = cpu.regs;
  const u32 alarm = r.gpr[3];
  const SavedFrame frame = enter_saved_frame(cpu, 24, 30, 16);
  if (alarm == block_of(0) + ccb::timeoutAlarm) {
    r.gpr[31] = 0;
    r.gpr[30] = block_of(0);
  } else {
    r.gpr[31] = alarm == block_of(1) + ccb::timeoutAlarm ? 1 : 2;
    r.gpr[30] = block_of(1);
  }
  if (word(cpu, r.gpr[30] + ccb::isAttached) != 0) {
    call_args<F, at::EXISetExiCallback>(cpu, r.gpr[31], 0);
    take_and_call(cpu, r.gpr[30] + ccb::interruptCallback, r.gpr[31], card::kIoError);
  }
  leave_saved_frame(cpu, frame);
}

// The command's timeout alarm: 2 s per 8 KiB of sector for an erase, 100 ms
// for a page write, none for a read.
template <u32 Function>
void arm_timeout(Cpu& cpu, u32 b) {
  call_args<Function, at::OSCancelAlarm>(cpu, b + ccb::timeoutAlarm);
  const u32 clock = word(cpu, kBusClock);
  const u8 opcode = rt::read8(cpu, b + ccb::command);
  u64 ticks;
  if (opcode == kEraseSector || opcode == kEraseCard) {
    const i64 sectors = i32(word(cpu, b + ccb::sectorBytes)) / 8192;
    ticks = u64(sectors) * ((clock >> 1) & 0xFFFFFFFE);
  } else if (opcode == kWritePage) {
    ticks = (clock / 4000) * 100;
  } else {
    return;
  }
  cpu.regs.gpr[3] = b + ccb::timeoutAlarm;
  cpu.regs.gpr[5] = u32(ticks >> 32);
  cpu.regs.gpr[6] = u32(ticks);
  cpu.regs.gpr[7] = at::TimeoutHandler;
  call_from<Function, at::OSSetAlarm>(cpu);
}

// r3 channel: the command in the block issued again on a channel the caller
// has locked.
void Retry(Cpu& cpu) {
  constexpr u32 F = at::Retry;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 channel = cpu.regs.gpr[3];
  const u32 b = block_of(channel);
  if (call_args<F, at::EXISelect>(cpu, channel, 0, kFrequency) == 0) {
    call_args<F, at::EXIUnlock, 0>(cpu, channel);
    cpu.regs.gpr[3] = card::kNoCard;
    return;
  }
  arm_timeout<F>(cpu, b);
  const u8 opcode = rt::read8(cpu, b + ccb::command);
  bool ok =
      call_args<F, at::EXIImmEx, 0>(cpu, channel, b + ccb::command, word(cpu, b + ccb::commandLength), kWrite) != 0;
  if (ok && opcode == kReadSegment)
    ok = call_args<F, at::EXIImmEx, 1>(cpu, channel, word(cpu, b + ccb::workBuffer) + 0x200,
                                       word(cpu, b + ccb::readLatency), kWrite) != 0;
  if (ok) {
    if (word(cpu, b + ccb::dmaMode) == kNoDma) {
      call_args<F, at::EXIDeselect, 0>(cpu, channel);
      call_args<F, at::EXIUnlock, 1>(cpu, channel);
      cpu.regs.gpr[3] = card::kReady;
      return;
    }
    const u32 bytes = opcode == kReadSegment ? kSegmentBytes : kPageBytes;
    if (call_args<F, at::EXIDma>(cpu, channel, word(cpu, b + ccb::memAddress), bytes, word(cpu, b + ccb::dmaMode),
                                 at::__CARDTxHandler) != 0) {
      cpu.regs.gpr[3] = card::kReady;
      return;
    }
  }
  call_args<F, at::EXIDeselect, 1>(cpu, channel);
  call_args<F, at::EXIUnlock, 2>(cpu, channel);
  cpu.regs.gpr[3] = card::kNoCard;
}

// The bus-free callback of a command that found the channel locked (r3
// channel, r4 result): lock it now and issue the command, or report.
void UnlockedCallback(Cpu& cpu) {
  constexpr u32 F = at::UnlockedCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 channel = cpu.regs.gpr[3];
  u32 result = cpu.regs.gpr[4];
  const u32 b = block_of(channel);
  if (i32(result) >= 0) {
    set_word(cpu, b + ccb::busFreeCallback, at::UnlockedCallback);
    if (call_args<F, at::EXILock>(cpu, channel, 0, at::__CARDUnlockedHandler) == 0) return;
    set_word(cpu, b + ccb::busFreeCallback, 0);
    result = call_args<F, at::Retry>(cpu, channel);
    if (i32(result) >= 0) return;
  }
  const u8 opcode = rt::read8(cpu, b + ccb::command);
  if (opcode == kEraseSector || opcode == kWritePage || opcode == kEraseCard)
    take_and_call<kBody, 0>(cpu, b + ccb::interruptCallback, channel, result);
  else if (opcode == kReadSegment)
    take_and_call<kBody, 1>(cpu, b + ccb::transferCallback, channel, result);
}

// r3 channel, r4 transfer callback, r5 interrupt callback (0 leaves each
// word as it is): the channel locked and selected and the timeout armed; r3 =
// 0, -1 when another user holds the channel (the command starts when it is
// released), -3.
void __CARDStart(Cpu& cpu) {
  constexpr u32 F = at::__CARDStart;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 channel = cpu.regs.gpr[3];
  const u32 transfer_cb = cpu.regs.gpr[4];
  const u32 interrupt_cb = cpu.regs.gpr[5];
  const u32 b = block_of(channel);
  const u32 level = disable_interrupts_from<F>(cpu);
  u32 result;
  if (word(cpu, b + ccb::isAttached) == 0) {
    result = card::kNoCard;
  } else {
    if (transfer_cb != 0) set_word(cpu, b + ccb::transferCallback, transfer_cb);
    if (interrupt_cb != 0) set_word(cpu, b + ccb::interruptCallback, interrupt_cb);
    set_word(cpu, b + ccb::busFreeCallback, at::UnlockedCallback);
    if (call_args<F, at::EXILock>(cpu, channel, 0, at::__CARDUnlockedHandler) == 0) {
      result = card::kBusy;
    } else {
      set_word(cpu, b + ccb::busFreeCallback, 0);
      if (call_args<F, at::EXISelect>(cpu, channel, 0, kFrequency) == 0) {
        call_args<F, at::EXIUnlock>(cpu, channel);
        result = card::kNoCard;
      } else {
        arm_timeout<F>(cpu, b);
        result = card::kReady;
      }
    }
  }
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = result;
}

// The four address bytes of a card byte address.
void store_address(Cpu& cpu, u32 b, u32 address) {
  rt::write8(cpu, b + ccb::command + 1, u8((address >> 17) & 0x7F));
  rt::write8(cpu, b + ccb::command + 2, u8((address >> 9) & 0xFF));
  rt::write8(cpu, b + ccb::command + 3, u8((address >> 7) & 0x03));
  rt::write8(cpu, b + ccb::command + 4, u8(address & 0x7F));
}

void prepare(Cpu& cpu, u32 b, u32 length, u32 dma_mode, u32 retries) {
  set_word(cpu, b + ccb::commandLength, length);
  set_word(cpu, b + ccb::dmaMode, dma_mode);
  set_word(cpu, b + ccb::retriesLeft, retries);
}

// __CARDStart's answer as a starter gives it: a busy bus is no failure.
bool started(u32 result, u32& out) {
  if (result == card::kBusy) {
    out = card::kReady;
    return false;
  }
  out = result;
  return i32(result) >= 0;
}

// A transfer's start: when it failed, its callback word is cleared (no
// completion will come) and the channel deselected and unlocked; the result.
template <u32 Function>
u32 transfer_started(Cpu& cpu, u32 channel, u32 callback_slot, bool ok) {
  if (ok) return card::kReady;
  set_word(cpu, callback_slot, 0);
  call_args<Function, at::EXIDeselect>(cpu, channel);
  call_args<Function, at::EXIUnlock>(cpu, channel);
  return card::kNoCard;
}

// r3 channel, r4 callback: 512 bytes from cardAddress to memAddress.
void __CARDReadSegment(Cpu& cpu) {
  constexpr u32 F = at::__CARDReadSegment;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 channel = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 b = block_of(channel);
  rt::write8(cpu, b + ccb::command, kReadSegment);
  store_address(cpu, b, word(cpu, b + ccb::cardAddress));
  prepare(cpu, b, 5, kRead, 0);
  u32 result;
  if (!started(call_args<F, at::__CARDStart>(cpu, channel, callback, 0), result)) {
    cpu.regs.gpr[3] = result;
    return;
  }
  const bool ok =
      call_args<F, at::EXIImmEx, 0>(cpu, channel, b + ccb::command, word(cpu, b + ccb::commandLength), kWrite) != 0 &&
      call_args<F, at::EXIImmEx, 1>(cpu, channel, word(cpu, b + ccb::workBuffer) + 0x200,
                                    word(cpu, b + ccb::readLatency), kWrite) != 0 &&
      call_args<F, at::EXIDma>(cpu, channel, word(cpu, b + ccb::memAddress), kSegmentBytes, word(cpu, b + ccb::dmaMode),
                               at::__CARDTxHandler) != 0;
  cpu.regs.gpr[3] = transfer_started<F>(cpu, channel, b + ccb::transferCallback, ok);
}

// r3 channel, r4 callback: 128 bytes from memAddress to cardAddress.
void __CARDWritePage(Cpu& cpu) {
  constexpr u32 F = at::__CARDWritePage;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 channel = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 b = block_of(channel);
  rt::write8(cpu, b + ccb::command, kWritePage);
  store_address(cpu, b, word(cpu, b + ccb::cardAddress));
  prepare(cpu, b, 5, kWrite, 3);
  u32 result;
  if (!started(call_args<F, at::__CARDStart>(cpu, channel, 0, callback), result)) {
    cpu.regs.gpr[3] = result;
    return;
  }
  const bool ok =
      call_args<F, at::EXIImmEx>(cpu, channel, b + ccb::command, word(cpu, b + ccb::commandLength), kWrite) != 0 &&
      call_args<F, at::EXIDma>(cpu, channel, word(cpu, b + ccb::memAddress), kPageBytes, word(cpu, b + ccb::dmaMode),
                               at::__CARDTxHandler) != 0;
  cpu.regs.gpr[3] = transfer_started<F>(cpu, channel, b + ccb::interruptCallback, ok);
}

// r3 channel, r4 card address, r5 callback: the sector's erase, which the
// card starts when it is deselected.
void __CARDEraseSector(Cpu& cpu) {
  constexpr u32 F = at::__CARDEraseSector;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  const u32 address = cpu.regs.gpr[4];
  const u32 callback = cpu.regs.gpr[5];
  const u32 b = block_of(channel);
  rt::write8(cpu, b + ccb::command, kEraseSector);
  rt::write8(cpu, b + ccb::command + 1, u8((address >> 17) & 0x7F));
  rt::write8(cpu, b + ccb::command + 2, u8((address >> 9) & 0xFF));
  prepare(cpu, b, 3, kNoDma, 3);
  u32 result;
  if (!started(call_args<F, at::__CARDStart>(cpu, channel, 0, callback), result)) {
    cpu.regs.gpr[3] = result;
    return;
  }
  result = card::kReady;
  if (call_args<F, at::EXIImmEx>(cpu, channel, b + ccb::command, word(cpu, b + ccb::commandLength), kWrite) == 0) {
    set_word(cpu, b + ccb::interruptCallback, 0);
    result = card::kNoCard;
  }
  call_args<F, at::EXIDeselect>(cpu, channel);
  call_args<F, at::EXIUnlock>(cpu, channel);
  cpu.regs.gpr[3] = result;
}

// Once: both blocks without a card, their queues and alarms, the disc's
// identity for the file operations, the reset function.
void CARDInit(Cpu& cpu) {
  constexpr u32 F = at::CARDInit;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  if (word(cpu, block_of(0) + ccb::diskId) != 0 && word(cpu, block_of(1) + ccb::diskId) != 0) return;
  call_from<F, at::DSPInit>(cpu);
  call_from<F, at::OSInitAlarm>(cpu);
  for (u32 channel = 0; channel < 2; ++channel) {
    const u32 b = block_of(channel);
    set_word(cpu, b + ccb::resultCode, card::kNoCard);
    // One call site per channel where the compiler unrolled the loop.
    set_args(cpu, {b + ccb::waitQueue});
    call_guest_at_bl_or_last_at<F, at::OSInitThreadQueue, 2>(cpu, channel);
    set_args(cpu, {b + ccb::timeoutAlarm});
    call_guest_at_bl_or_last_at<F, at::OSCreateAlarm, 2>(cpu, channel);
  }
  call_args<F, at::__CARDSetDiskID>(cpu, kDiscIdentity);
  call_args<F, at::OSRegisterResetFunction>(cpu, kResetFunctionInfo);
}

// r3: the disc identity the file operations use, or 0 for none.
void __CARDSetDiskID(Cpu& cpu) {
  const u32 identity = cpu.regs.gpr[3] != 0 ? cpu.regs.gpr[3] : at::__CARDDiskNone;
  set_word(cpu, block_of(0) + ccb::diskId, identity);
  set_word(cpu, block_of(1) + ccb::diskId, identity);
}

// r3 channel, r4 the word that receives the block's address: the block
// marked busy for an operation; r3 = 0, -128, -3 or -1.
void __CARDGetControlBlock(Cpu& cpu) {
  constexpr u32 F = at::__CARDGetControlBlock;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 b = block_of(channel);
  if (channel > 1 || word(cpu, b + ccb::diskId) == 0) {
    cpu.regs.gpr[3] = card::kFatal;
    return;
  }
  const u32 level = disable_interrupts_from<F>(cpu);
  u32 result;
  if (word(cpu, b + ccb::isAttached) == 0) {
    result = card::kNoCard;
  } else if (word(cpu, b + ccb::resultCode) == card::kBusy) {
    result = card::kBusy;
  } else {
    set_word(cpu, b + ccb::resultCode, card::kBusy);
    set_word(cpu, b + ccb::operationCallback, 0);
    set_word(cpu, out, b);
    result = card::kReady;
  }
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = result;
}

// The block given back with a result: a detached block keeps a code other
// than busy.
template <u32 Function, u32 K = 0>
void give_back(Cpu& cpu, u32 b, u32 result) {
  const u32 level = disable_interrupts_from<Function, K>(cpu);
  if (word(cpu, b + ccb::isAttached) != 0 || word(cpu, b + ccb::resultCode) == card::kBusy)
    set_word(cpu, b + ccb::resultCode, result);
  restore_interrupts_from<Function, K>(cpu, level);
}

// r3 block, r4 result; r3 = the result.
void __CARDPutControlBlock(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 b = cpu.regs.gpr[3];
  const u32 result = cpu.regs.gpr[4];
  give_back<at::__CARDPutControlBlock>(cpu, b, result);
  cpu.regs.gpr[3] = result;
}

// r3 channel, r4 and r5 the words for the free bytes and free directory
// entries (each 0 for none).
void CARDFreeBlocks(Cpu& cpu) {
  constexpr u32 F = at::CARDFreeBlocks;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 channel = cpu.regs.gpr[3];
  const u32 free_bytes = cpu.regs.gpr[4];
  const u32 free_files = cpu.regs.gpr[5];
  const u32 slot = cpu.regs.gpr[1] + 24;
  const std::optional<u32> taken = card::take_control_block<F>(cpu, channel, slot);
  if (!taken) return;
  const u32 b = *taken;
  const u32 fat = card::fat_block<F>(cpu, b);
  const u32 dir = card::dir_block<F>(cpu, b);
  if (fat == 0 || dir == 0) {
    give_back<F, 0>(cpu, b, card::kBroken);
    cpu.regs.gpr[3] = card::kBroken;
    return;
  }
  if (free_bytes != 0)
    set_word(cpu, free_bytes, word(cpu, b + ccb::sectorBytes) * rt::read16(cpu, fat + card_fat::free_blocks));
  if (free_files != 0) {
    set_word(cpu, free_files, 0);
    for (u32 i = 0; i < card_dir::kEntries; ++i)
      if (rt::read8(cpu, dir + card_dir::kEntryBytes * i + card_dir_entry::file_name) == card_dir_entry::kUnused)
        set_word(cpu, free_files, word(cpu, free_files) + 1);
  }
  give_back<F, 1>(cpu, b, card::kReady);
  cpu.regs.gpr[3] = card::kReady;
}

// r3 channel: sleeps while the channel's block is held; r3 = its result.
void __CARDSync(Cpu& cpu) {
  constexpr u32 F = at::__CARDSync;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<F>(cpu);
  u32 result;
  for (;;) {
    if (channel > 1) {
      result = card::kFatal;
      break;
    }
    result = word(cpu, block_of(channel) + ccb::resultCode);
    if (result != card::kBusy) break;
    call_args<F, at::OSSleepThread>(cpu, block_of(channel) + ccb::waitQueue);
  }
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = result;
}

// The library's reset function (r3 final): both cards unmounted first.
void OnReset(Cpu& cpu) {
  constexpr u32 F = at::OnReset;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (call_args<F, at::CARDUnmount, 0>(cpu, 0) == card::kBusy ||
      call_args<F, at::CARDUnmount, 1>(cpu, 1) == card::kBusy) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = 1;
}

constexpr Port kPorts[] = {
    {at::__CARDDefaultApiCallback, rt::empty_port, rt::return_kind::none},
    {at::__CARDSyncCallback, __CARDSyncCallback, rt::return_kind::none},
    {at::__CARDExtHandler, __CARDExtHandler, rt::return_kind::none},
    {at::__CARDExiHandler, __CARDExiHandler, rt::return_kind::none},
    {at::__CARDTxHandler, __CARDTxHandler, rt::return_kind::none},
    {at::__CARDUnlockedHandler, __CARDUnlockedHandler, rt::return_kind::none},
    {at::__CARDEnableInterrupt, __CARDEnableInterrupt, rt::return_kind::r3},
    {at::__CARDReadStatus, __CARDReadStatus, rt::return_kind::r3},
    {at::__CARDClearStatus, __CARDClearStatus, rt::return_kind::r3},
    {at::TimeoutHandler, TimeoutHandler, rt::return_kind::none},
    {at::Retry, Retry, rt::return_kind::r3},
    {at::UnlockedCallback, UnlockedCallback, rt::return_kind::none},
    {at::__CARDStart, __CARDStart, rt::return_kind::r3},
    {at::__CARDReadSegment, __CARDReadSegment, rt::return_kind::r3},
    {at::__CARDWritePage, __CARDWritePage, rt::return_kind::r3},
    {at::__CARDEraseSector, __CARDEraseSector, rt::return_kind::r3},
    {at::CARDInit, CARDInit, rt::return_kind::none},
    {at::__CARDSetDiskID, __CARDSetDiskID, rt::return_kind::none},
    {at::__CARDGetControlBlock, __CARDGetControlBlock, rt::return_kind::r3},
    {at::__CARDPutControlBlock, __CARDPutControlBlock, rt::return_kind::r3},
    {at::CARDFreeBlocks, CARDFreeBlocks, rt::return_kind::r3},
    {at::__CARDSync, __CARDSync, rt::return_kind::r3},
    {at::OnReset, OnReset, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDBios
