// Probing a card slot, mounting the card (identified by its ID, unlocked or
// checked against the flash ID kept in SRAM, its five system blocks read and
// verified) and detaching it.
#include <optional>

#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_card_CARDMount {
namespace {

namespace at {
constexpr u32 CARDProbe = 0x80355F5C;
constexpr u32 CARDProbeEx = 0x80355F94;
constexpr u32 DoMount = 0x80356130;
constexpr u32 __CARDMountCallback = 0x80356580;
constexpr u32 CARDMountAsync = 0x80356688;
constexpr u32 DoUnmount = 0x80356828;
constexpr u32 CARDUnmount = 0x803568C4;
constexpr u32 __CARDDefaultApiCallback = 0x80352270;
constexpr u32 __CARDExtHandler = 0x803522A8;
constexpr u32 __CARDExiHandler = 0x80352380;
constexpr u32 __CARDUnlockedHandler = 0x80352540;
constexpr u32 __CARDEnableInterrupt = 0x803525C4;
constexpr u32 __CARDReadStatus = 0x80352684;
constexpr u32 __CARDClearStatus = 0x80352774;
constexpr u32 __CARDPutControlBlock = 0x80353270;
constexpr u32 __CARDUnlock = 0x80353850;
constexpr u32 __CARDRead = 0x803547FC;
constexpr u32 __CARDVerify = 0x80355918;
constexpr u32 OSCancelAlarm = 0x80343AAC;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 EXISetExiCallback = 0x8034619C;
constexpr u32 EXIProbe = 0x8034638C;
constexpr u32 EXIProbeEx = 0x8034640C;
constexpr u32 EXIAttach = 0x803464C0;
constexpr u32 EXIDetach = 0x803465CC;
constexpr u32 EXILock = 0x80346D80;
constexpr u32 EXIUnlock = 0x80346E74;
constexpr u32 EXIGetState = 0x80346F50;
constexpr u32 EXIGetID = 0x80346F90;
constexpr u32 __OSLockSramEx = 0x80348D98;
constexpr u32 __OSUnlockSramEx = 0x80349120;
constexpr u32 __CARDVendorID = 0x804D5C60;
}  // namespace at

namespace ccb = card_control_block;

constexpr u32 kSectorSizeTable = 0x80403160;
constexpr u32 kLatencyTable = 0x80403180;
constexpr u32 kCardDisable = 0x800030E3;  // bit 7: no memory cards
constexpr u32 kAttachedByDriver = 0x08;   // in EXIGetState's word
constexpr u32 kVendorCardId = 0x80000004;
constexpr u32 kUnlocked = 0x40;
constexpr u32 kFlashIdBytes = 12;
constexpr u32 kSramCheckByte = 38;
constexpr u32 kSystemBlockBytes = 0x2000;
constexpr u32 kWorkAreaBytes = 0xA000;
constexpr u32 kLastReadPhase = 6;
// mountPhase values.
constexpr u32 kIdentify = 0;
constexpr u32 kUnlockedPhase = 1;
constexpr u32 kFirstRead = 2;

bool cards_disabled(Cpu& cpu) { return (rt::read8(cpu, kCardDisable) & 0x80) != 0; }

// A channel other than 0 and 1, or cards disabled, refused with r3 = -128
// or -3.
bool refused(Cpu& cpu, u32 channel) {
  if (channel > 1)
    cpu.regs.gpr[3] = card::kFatal;
  else if (cards_disabled(cpu))
    cpu.regs.gpr[3] = card::kNoCard;
  else
    return false;
  return true;
}

// A card ID the library takes: the vendor card while a vendor code is set,
// or a small ID with its two low bits clear.
bool accepted(Cpu& cpu, u32 id, u32 vendor_at) {
  if (id == kVendorCardId) return rt::read16(cpu, vendor_at) != 0xFFFF;
  return id <= 0xFFFF && (id & 3) == 0;
}
u32 sector_size(Cpu& cpu, u32 id) { return word(cpu, kSectorSizeTable + 4 * ((id >> 11) & 7)); }

// r3 channel: r3 = EXIProbe's answer, 0 while cards are disabled.
void CARDProbe(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cards_disabled(cpu)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<at::CARDProbe, at::EXIProbe>(cpu);
}

// r3 channel, r4 and r5 the words for the size in megabits and the sector
// size (each 0 for none).
void CARDProbeEx(Cpu& cpu) {
  constexpr u32 F = at::CARDProbeEx;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 channel = cpu.regs.gpr[3];
  const u32 size_out = cpu.regs.gpr[4];
  const u32 sector_out = cpu.regs.gpr[5];
  if (refused(cpu, channel)) return;
  const u32 b = ccb::of_channel(channel);
  const u32 level = disable_interrupts_from<F>(cpu);
  u32 result;
  const u32 probe = call_args<F, at::EXIProbeEx>(cpu, channel);
  if (probe == 0xFFFFFFFF) {
    result = card::kNoCard;
  } else if (probe == 0) {
    result = card::kBusy;
  } else if (word(cpu, b + ccb::isAttached) != 0) {
    if (i32(word(cpu, b + ccb::mountPhase)) < 1) {
      result = card::kBusy;
    } else {
      if (size_out != 0) set_word(cpu, size_out, rt::read16(cpu, b + ccb::sizeMbits));
      if (sector_out != 0) set_word(cpu, sector_out, word(cpu, b + ccb::sectorBytes));
      result = card::kReady;
    }
  } else if (call_args<F, at::EXIGetState>(cpu, channel) & kAttachedByDriver) {
    result = card::kWrongDevice;
  } else {
    const u32 id_at = cpu.regs.gpr[1] + 20;
    if (call_args<F, at::EXIGetID>(cpu, channel, 0, id_at) == 0) {
      result = card::kBusy;
    } else if (const u32 id = word(cpu, id_at); !accepted(cpu, id, at::__CARDVendorID)) {
      result = card::kWrongDevice;
    } else {
      if (size_out != 0) set_word(cpu, size_out, id & 0xFC);
      if (sector_out != 0) set_word(cpu, sector_out, sector_size(cpu, id));
      result = card::kReady;
    }
  }
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = result;
}

// The sum of the 12 flash-ID bytes of a channel in the SRAM record.
u32 flash_id_sum(Cpu& cpu, u32 sram, u32 channel) {
  u32 sum = 0;
  for (u32 i = 0; i < kFlashIdBytes; ++i) sum += rt::read8(cpu, sram + kFlashIdBytes * channel + i);
  return sum;
}

// How a step of the mount ends: the next step follows in the same call, the
// call returns its result, or the mount fails (and detaches).
enum class Next { go_on, leave, fail };

// The calls of the mount steps are DoMount's.
constexpr u32 kDoMount = at::DoMount;

// Phase 0: the card's ID and geometry, then its lock state.
Next identify(Cpu& cpu, u32 channel, u32 b, u32 sp, u32& result) {
  const u32 id_at = sp + 24;
  const u32 status_at = sp + 20;
  if (call_args<kDoMount, at::EXIGetID>(cpu, channel, 0, id_at) == 0) {
    result = card::kNoCard;
    return Next::fail;
  }
  const u32 id = word(cpu, id_at);
  if (!accepted(cpu, id, sda_address(cpu, at::__CARDVendorID))) {
    result = card::kWrongDevice;
    return Next::fail;
  }
  set_word(cpu, b + ccb::cardId, id);
  rt::write16(cpu, b + ccb::sizeMbits, u16(id & 0xFC));
  set_word(cpu, b + ccb::sectorBytes, sector_size(cpu, id));
  const u32 bits = u32(i32(u32(rt::read16(cpu, b + ccb::sizeMbits)) << 20) >> 3);
  rt::write16(cpu, b + ccb::sectorCount, u16(ppc::divw(bits, word(cpu, b + ccb::sectorBytes))));
  set_word(cpu, b + ccb::readLatency, word(cpu, kLatencyTable + 4 * ((id >> 8) & 7)));
  if (word(cpu, b + ccb::sectorBytes) == 0 || rt::read16(cpu, b + ccb::sectorCount) < 8) {
    result = card::kWrongDevice;
    return Next::fail;
  }
  result = call_args<kDoMount, at::__CARDClearStatus>(cpu, channel);
  if (i32(result) < 0) return Next::fail;
  result = call_args<kDoMount, at::__CARDReadStatus>(cpu, channel, status_at);
  if (i32(result) < 0) return Next::fail;
  if (call_args<kDoMount, at::EXIProbe>(cpu, channel) == 0) {
    result = card::kNoCard;
    return Next::fail;
  }
  if ((rt::read8(cpu, status_at) & kUnlocked) == 0) {
    // A locked card: the handshake goes on by itself and reports through
    // __CARDMountCallback; its flash ID goes to SRAM with a check byte.
    result = call_args<kDoMount, at::__CARDUnlock>(cpu, channel, b + ccb::flashId);
    if (i32(result) < 0) return Next::fail;
    const u32 sram = call_args<kDoMount, at::__OSLockSramEx, 0>(cpu);
    u32 sum = 0;
    for (u32 i = 0; i < kFlashIdBytes; ++i) {
      const u8 byte = rt::read8(cpu, b + ccb::flashId + i);
      rt::write8(cpu, sram + kFlashIdBytes * channel + i, byte);
      sum += byte;
    }
    rt::write8(cpu, sram + kSramCheckByte + channel, u8(~sum));
    call_args<kDoMount, at::__OSUnlockSramEx, 0>(cpu, 1);
    return Next::leave;
  }
  set_word(cpu, b + ccb::mountPhase, kUnlockedPhase);
  const u32 sram = call_args<kDoMount, at::__OSLockSramEx, 1>(cpu);
  const u32 sum = flash_id_sum(cpu, sram, channel);
  call_args<kDoMount, at::__OSUnlockSramEx, 1>(cpu, 0);
  if (rt::read8(cpu, sram + kSramCheckByte + channel) != u8(~sum)) {
    result = card::kIoError;
    return Next::fail;
  }
  return Next::go_on;
}

// Phase 1: the vendor code of the vendor card, the card's interrupt on.
Next unlocked(Cpu& cpu, u32 channel, u32 b, u32& result) {
  if (word(cpu, b + ccb::cardId) == kVendorCardId) {
    const u32 sram = call_args<kDoMount, at::__OSLockSramEx, 2>(cpu);
    const u32 vendor = rt::read16(cpu, sram + kFlashIdBytes * channel);
    call_args<kDoMount, at::__OSUnlockSramEx, 2>(cpu, 0);
    const u32 expected = rt::read16(cpu, sda_address(cpu, at::__CARDVendorID));
    if (expected == 0xFFFF || vendor != expected) {
      result = card::kWrongDevice;
      return Next::fail;
    }
  }
  set_word(cpu, b + ccb::mountPhase, kFirstRead);
  result = call_args<kDoMount, at::__CARDEnableInterrupt>(cpu, channel, 1);
  if (i32(result) < 0) return Next::fail;
  call_args<kDoMount, at::EXISetExiCallback>(cpu, channel, at::__CARDExiHandler);
  call_args<kDoMount, at::EXIUnlock, 0>(cpu, channel);
  call_args<kDoMount, at::DCInvalidateRange>(cpu, word(cpu, b + ccb::workBuffer), kWorkAreaBytes);
  return Next::go_on;
}

// r3 channel: the step of the mount that mountPhase calls for; r3 = its
// result (0 when the next step is under way).
void DoMount(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 channel = r.gpr[3];
  const SavedFrame frame = enter_saved_frame(cpu, 48, 28, 32);
  const u32 b = ccb::of_channel(channel);
  u32 result = card::kReady;
  Next next = Next::go_on;
  if (word(cpu, b + ccb::mountPhase) == kIdentify) next = identify(cpu, channel, b, r.gpr[1], result);
  if (next == Next::go_on && word(cpu, b + ccb::mountPhase) == kUnlockedPhase) next = unlocked(cpu, channel, b, result);
  if (next == Next::go_on) {
    // The next system block into the work area.
    const u32 n = word(cpu, b + ccb::mountPhase) - kFirstRead;
    result = call_args<kDoMount, at::__CARDRead>(cpu, channel, word(cpu, b + ccb::sectorBytes) * n, kSystemBlockBytes,
                                                 word(cpu, b + ccb::workBuffer) + kSystemBlockBytes * n,
                                                 at::__CARDMountCallback);
    if (i32(result) < 0) call_args<kDoMount, at::__CARDPutControlBlock>(cpu, b, result);
  } else if (next == Next::fail) {
    call_args<kDoMount, at::EXIUnlock, 1>(cpu, channel);
    call_args<kDoMount, at::DoUnmount>(cpu, channel, result);
  }
  r.gpr[3] = result;
  leave_saved_frame(cpu, frame);
}

// The progress of the mount (r3 channel, r4 result): a finished step raises
// the phase and the next one starts; after the last block the blocks are
// verified; the end gives the block back and calls the attach callback.
void __CARDMountCallback(Cpu& cpu) {
  constexpr u32 G = at::__CARDMountCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  u32 result = cpu.regs.gpr[4];
  const u32 b = ccb::of_channel(channel);
  bool next_step = result == 1;
  if (result == card::kReady) {
    set_word(cpu, b + ccb::mountPhase, word(cpu, b + ccb::mountPhase) + 1);
    if (i32(word(cpu, b + ccb::mountPhase)) > i32(kLastReadPhase))
      result = call_args<G, at::__CARDVerify>(cpu, b);
    else
      next_step = true;
  } else if (result == card::kIoError || result == card::kNoCard) {
    call_args<G, at::DoUnmount>(cpu, channel, result);
  }
  if (next_step) {
    result = call_args<G, at::DoMount>(cpu, channel);
    if (i32(result) >= 0) return;
  }
  const u32 callback = word(cpu, b + ccb::operationCallback);
  set_word(cpu, b + ccb::operationCallback, 0);
  call_args<G, at::__CARDPutControlBlock>(cpu, b, result);
  call_callback(cpu, callback, channel, result);
}

// r3 channel, r4 work area (0xA000 bytes), r5 detach callback, r6 attach
// callback or 0: starts the mount; r3 = 0 or a refusal.
void CARDMountAsync(Cpu& cpu) {
  constexpr u32 G = at::CARDMountAsync;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 channel = cpu.regs.gpr[3];
  const u32 work_area = cpu.regs.gpr[4];
  const u32 detach = cpu.regs.gpr[5];
  const u32 attach = cpu.regs.gpr[6];
  if (refused(cpu, channel)) return;
  const u32 b = ccb::of_channel(channel);
  const u32 level = disable_interrupts_from<G>(cpu);
  if (word(cpu, b + ccb::resultCode) == card::kBusy) {
    restore_interrupts_from<G, 0>(cpu, level);
    cpu.regs.gpr[3] = card::kBusy;
    return;
  }
  if (word(cpu, b + ccb::isAttached) == 0 && (call_args<G, at::EXIGetState>(cpu, channel) & kAttachedByDriver) != 0) {
    restore_interrupts_from<G, 1>(cpu, level);
    cpu.regs.gpr[3] = card::kWrongDevice;
    return;
  }
  set_word(cpu, b + ccb::resultCode, card::kBusy);
  set_word(cpu, b + ccb::workBuffer, work_area);
  set_word(cpu, b + ccb::detachCallback, detach);
  set_word(cpu, b + ccb::operationCallback, attach != 0 ? attach : at::__CARDDefaultApiCallback);
  set_word(cpu, b + ccb::interruptCallback, 0);
  if (word(cpu, b + ccb::isAttached) == 0 && call_args<G, at::EXIAttach>(cpu, channel, at::__CARDExtHandler) == 0) {
    set_word(cpu, b + ccb::resultCode, card::kNoCard);
    restore_interrupts_from<G, 2>(cpu, level);
    cpu.regs.gpr[3] = card::kNoCard;
    return;
  }
  set_word(cpu, b + ccb::mountPhase, kIdentify);
  set_word(cpu, b + ccb::isAttached, 1);
  call_args<G, at::EXISetExiCallback>(cpu, channel, 0);
  call_args<G, at::OSCancelAlarm>(cpu, b + ccb::timeoutAlarm);
  set_word(cpu, b + ccb::dirBlock, 0);
  set_word(cpu, b + ccb::fatBlock, 0);
  restore_interrupts_from<G, 3>(cpu, level);
  // With the channel locked elsewhere the mount starts when it is released.
  set_word(cpu, b + ccb::busFreeCallback, at::__CARDMountCallback);
  if (call_args<G, at::EXILock>(cpu, channel, 0, at::__CARDUnlockedHandler) == 0) {
    cpu.regs.gpr[3] = card::kReady;
    return;
  }
  set_word(cpu, b + ccb::busFreeCallback, 0);
  call_args<G, at::DoMount>(cpu, channel);
}

// The channel detached with `result` left in the block.
template <u32 Function>
void detach(Cpu& cpu, u32 channel, u32 result) {
  const u32 b = ccb::of_channel(channel);
  const u32 level = disable_interrupts_from<Function>(cpu);
  if (word(cpu, b + ccb::isAttached) != 0) {
    call_args<Function, at::EXISetExiCallback>(cpu, channel, 0);
    call_args<Function, at::EXIDetach>(cpu, channel);
    call_args<Function, at::OSCancelAlarm>(cpu, b + ccb::timeoutAlarm);
    set_word(cpu, b + ccb::isAttached, 0);
    set_word(cpu, b + ccb::resultCode, result);
    set_word(cpu, b + ccb::mountPhase, 0);
  }
  restore_interrupts_from<Function>(cpu, level);
}

// r3 channel, r4 result.
void DoUnmount(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  detach<at::DoUnmount>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// r3 channel: the card detached, its block left with -3; r3 = 0 or the
// refusal of the block.
void CARDUnmount(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  if (!card::take_control_block<at::CARDUnmount>(cpu, channel, cpu.regs.gpr[1] + 12)) return;
  detach<at::CARDUnmount>(cpu, channel, card::kNoCard);
  cpu.regs.gpr[3] = card::kReady;
}

constexpr Port kPorts[] = {
    {at::CARDProbe, CARDProbe, rt::return_kind::r3},
    {at::CARDProbeEx, CARDProbeEx, rt::return_kind::r3},
    {at::DoMount, DoMount, rt::return_kind::r3},
    {at::__CARDMountCallback, __CARDMountCallback, rt::return_kind::none},
    {at::CARDMountAsync, CARDMountAsync, rt::return_kind::r3},
    {at::DoUnmount, DoUnmount, rt::return_kind::none},
    {at::CARDUnmount, CARDUnmount, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDMount
