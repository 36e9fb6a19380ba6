// The guest OS's copy of the 64-byte battery-backed settings (SRAM) of the
// real-time-clock device: handed out under a lock that holds interrupts off,
// checksummed and written back from the lowest changed offset on unlock;
// and the sound-mode, progressive-scan and wireless-ID accessors.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_os_OSRtc {
namespace {

namespace at {
constexpr u32 WriteSramCallback = 0x80348A90;
constexpr u32 WriteSram = 0x80348AF0;
constexpr u32 __OSInitSram = 0x80348C08;
constexpr u32 __OSLockSram = 0x80348D3C;
constexpr u32 __OSLockSramEx = 0x80348D98;
constexpr u32 UnlockSram = 0x80348DF4;
constexpr u32 __OSUnlockSram = 0x803490FC;
constexpr u32 __OSUnlockSramEx = 0x80349120;
constexpr u32 __OSSyncSram = 0x80349144;
constexpr u32 OSGetSoundMode = 0x80349154;
constexpr u32 OSSetSoundMode = 0x803491D4;
constexpr u32 OSGetProgressiveMode = 0x80349278;
constexpr u32 OSSetProgressiveMode = 0x803492E8;
constexpr u32 OSGetWirelessID = 0x8034938C;
constexpr u32 OSSetWirelessID = 0x80349410;
constexpr u32 Scb = 0x804A7D60;
constexpr u32 EXILock = 0x80346D80;
constexpr u32 EXIUnlock = 0x80346E74;
constexpr u32 EXISelect = 0x80346688;
constexpr u32 EXIDeselect = 0x803467B4;
constexpr u32 EXIImm = 0x80345B64;
constexpr u32 EXIImmEx = 0x80345DC0;
constexpr u32 EXIDma = 0x80345E60;
constexpr u32 EXISync = 0x80345F4C;
constexpr u32 DCInvalidateRange = 0x803447DC;
}  // namespace at

// The control block: the image, then its bookkeeping.
namespace scb {
constexpr u32 checksum = 0;  // u16: the sum of the halfwords from 12 up to the extended part
constexpr u32 inverse_checksum = 2;
constexpr u32 checksummed = 12;
constexpr u32 flags = 19;  // bit 2 stereo, bit 7 progressive scan
constexpr u32 extended = 20;
constexpr u32 wireless_ids = 48;  // u16 per controller port
constexpr u32 kImageBytes = 64;
constexpr u32 pending = 64;  // the lowest offset changed since the last write; 64: none
constexpr u32 saved_interrupts = 68;
constexpr u32 locked = 72;
constexpr u32 sync = 76;  // 1 when the last write (or the start-up read) succeeded
}  // namespace scb

constexpr u8 kStereo = 0x04;
constexpr u8 kProgressive = 0x80;

// The device: channel 0, device 1, clock 3.
constexpr u32 kChannel = 0;
constexpr u32 kDevice = 1;
constexpr u32 kFrequency = 3;
constexpr u32 kReadCommand = 0x20000100;
constexpr u32 kWriteCommand = 0xA0000000;

// Takes the image with interrupts off until the unlock gives them back;
// 0 when it is held already, else the image's address + offset.
template <u32 Caller>
u32 lock_sram(Cpu& cpu, u32 offset) {
  const u32 level = disable_interrupts_from<Caller>(cpu);
  if (rt::read32(cpu, at::Scb + scb::locked) != 0) {
    restore_interrupts_from<Caller>(cpu, level);
    return 0;
  }
  rt::write32(cpu, at::Scb + scb::saved_interrupts, level);
  rt::write32(cpu, at::Scb + scb::locked, 1);
  return at::Scb + offset;
}

// The image from `offset` on written to the device, the 4-byte command at
// `command`; a busy bus queues WriteSramCallback to retry. 1 when written.
template <u32 Caller>
u32 write_sram(Cpu& cpu, u32 buffer, u32 offset, u32 count, u32 command) {
  if (call_from<Caller, at::EXILock>(cpu, {kChannel, kDevice, at::WriteSramCallback}) == 0) return 0;
  if (call_from<Caller, at::EXISelect>(cpu, {kChannel, kDevice, kFrequency}) == 0) {
    call_from<Caller, at::EXIUnlock, 0>(cpu, {kChannel});
    return 0;
  }
  rt::write32(cpu, command, (64 * offset + 0x100) | kWriteCommand);
  bool failed = call_from<Caller, at::EXIImm>(cpu, {kChannel, command, 4, 1, 0}) == 0;
  failed |= call_from<Caller, at::EXISync>(cpu, {kChannel}) == 0;
  failed |= call_from<Caller, at::EXIImmEx>(cpu, {kChannel, buffer, count, 1}) == 0;
  failed |= call_from<Caller, at::EXIDeselect>(cpu, {kChannel}) == 0;
  call_from<Caller, at::EXIUnlock, 1>(cpu, {kChannel});
  return failed ? 0 : 1;
}

// Retries the pending write once the bus is free.
void WriteSramCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 pending = rt::read32(cpu, at::Scb + scb::pending);
  const u32 written = call_from<kBody, at::WriteSram>(cpu, {at::Scb + pending, pending, scb::kImageBytes - pending});
  rt::write32(cpu, at::Scb + scb::sync, written);
  if (written != 0) rt::write32(cpu, at::Scb + scb::pending, scb::kImageBytes);
}

void WriteSram(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = write_sram<kBody>(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[1] + 20);
}

// Reads the whole image from the device at start-up.
void __OSInitSram(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 command = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, at::Scb + scb::saved_interrupts, 0);
  rt::write32(cpu, at::Scb + scb::locked, 0);
  call_from<kBody, at::DCInvalidateRange>(cpu, {at::Scb, scb::kImageBytes});
  u32 read = 0;
  if (call_from<kBody, at::EXILock>(cpu, {kChannel, kDevice, 0}) != 0) {
    if (call_from<kBody, at::EXISelect>(cpu, {kChannel, kDevice, kFrequency}) == 0) {
      call_from<kBody, at::EXIUnlock, 0>(cpu, {kChannel});
    } else {
      rt::write32(cpu, command, kReadCommand);
      bool failed = call_from<kBody, at::EXIImm>(cpu, {kChannel, command, 4, 1, 0}) == 0;
      failed |= call_from<kBody, at::EXISync, 0>(cpu, {kChannel}) == 0;
      failed |= call_from<kBody, at::EXIDma>(cpu, {kChannel, at::Scb, scb::kImageBytes, 0, 0}) == 0;
      failed |= call_from<kBody, at::EXISync, 1>(cpu, {kChannel}) == 0;
      failed |= call_from<kBody, at::EXIDeselect>(cpu, {kChannel}) == 0;
      call_from<kBody, at::EXIUnlock, 1>(cpu, {kChannel});
      read = failed ? 0 : 1;
    }
  }
  rt::write32(cpu, at::Scb + scb::sync, read);
  rt::write32(cpu, at::Scb + scb::pending, scb::kImageBytes);
}

void __OSLockSram(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = lock_sram<at::__OSLockSram>(cpu, 0);
}

void __OSLockSramEx(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = lock_sram<at::__OSLockSramEx>(cpu, scb::extended);
}

// r3 commit, r4 offset of the part that changed. A commit of the whole image
// recomputes the checksums first. r3 = the sync flag.
void UnlockSram(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 commit = cpu.regs.gpr[3], offset = cpu.regs.gpr[4];
  const u32 command = cpu.regs.gpr[1] + 16;
  if (commit != 0) {
    if (offset == 0) {
      const u8 flags = rt::read8(cpu, at::Scb + scb::flags);
      if ((flags & 3) == 3) rt::write8(cpu, at::Scb + scb::flags, u8(flags & 0xFC));
      rt::write16(cpu, at::Scb + scb::inverse_checksum, 0);
      rt::write16(cpu, at::Scb + scb::checksum, 0);
      for (u32 w = scb::checksummed; w < scb::extended; w += 2) {
        const u16 word = rt::read16(cpu, at::Scb + w);
        rt::write16(cpu, at::Scb + scb::checksum, u16(rt::read16(cpu, at::Scb + scb::checksum) + word));
        rt::write16(cpu, at::Scb + scb::inverse_checksum,
                    u16(rt::read16(cpu, at::Scb + scb::inverse_checksum) + u16(~word)));
      }
    }
    if (offset < rt::read32(cpu, at::Scb + scb::pending)) rt::write32(cpu, at::Scb + scb::pending, offset);
    // The write-back is the guest's own copy of WriteSram, not a call of it.
    const u32 p = rt::read32(cpu, at::Scb + scb::pending);
    rt::write32(cpu, at::Scb + scb::sync, write_sram<kBody>(cpu, at::Scb + p, p, scb::kImageBytes - p, command));
    if (rt::read32(cpu, at::Scb + scb::sync) != 0) rt::write32(cpu, at::Scb + scb::pending, scb::kImageBytes);
  }
  rt::write32(cpu, at::Scb + scb::locked, 0);
  restore_interrupts_from<kBody>(cpu, rt::read32(cpu, at::Scb + scb::saved_interrupts));
  cpu.regs.gpr[3] = rt::read32(cpu, at::Scb + scb::sync);
}

template <u32 Caller, u32 K = 0>
u32 unlock_sram(Cpu& cpu, u32 commit, u32 offset) {
  return call_from<Caller, at::UnlockSram, K>(cpu, {commit, offset});
}

void __OSUnlockSram(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  unlock_sram<at::__OSUnlockSram>(cpu, cpu.regs.gpr[3], 0);
}

void __OSUnlockSramEx(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  unlock_sram<at::__OSUnlockSramEx>(cpu, cpu.regs.gpr[3], scb::extended);
}

void __OSSyncSram(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::Scb + scb::sync); }

// The accessors use the lock's result as the image without testing it.
void OSGetSoundMode(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 32, 31, 28);
  const u32 image = lock_sram<at::OSGetSoundMode>(cpu, 0);
  const u32 stereo = (rt::read8(cpu, image + scb::flags) & kStereo) ? 1 : 0;
  unlock_sram<at::OSGetSoundMode>(cpu, 0, 0);
  cpu.regs.gpr[3] = stereo;
  leave_saved_frame(cpu, frame);
}

// r3 mode: 1 stereo, anything else with bit 0 clear mono.
void OSSetSoundMode(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 32, 30, 24);
  const u8 mode = u8((cpu.regs.gpr[3] << 2) & kStereo);
  const u32 image = lock_sram<at::OSSetSoundMode>(cpu, 0);
  const u32 flags = image + scb::flags;
  if ((rt::read8(cpu, flags) & kStereo) == mode) {
    unlock_sram<at::OSSetSoundMode, 0>(cpu, 0, 0);
  } else {
    rt::write8(cpu, flags, u8(rt::read8(cpu, flags) & ~kStereo));
    rt::write8(cpu, flags, u8(rt::read8(cpu, flags) | mode));
    unlock_sram<at::OSSetSoundMode, 1>(cpu, 1, 0);
  }
  leave_saved_frame(cpu, frame);
}

void OSGetProgressiveMode(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 image = lock_sram<kBody>(cpu, 0);
  const u32 progressive = rt::read8(cpu, image + scb::flags) >> 7;
  unlock_sram<kBody>(cpu, 0, 0);
  cpu.regs.gpr[3] = progressive;
}

void OSSetProgressiveMode(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u8 mode = u8(cpu.regs.gpr[3] & 1);
  const u32 image = lock_sram<kBody>(cpu, 0);
  const u32 flags = image + scb::flags;
  if (mode == rt::read8(cpu, flags) >> 7) {
    unlock_sram<kBody, 0>(cpu, 0, 0);
    return;
  }
  rt::write8(cpu, flags, u8(rt::read8(cpu, flags) & ~kProgressive));
  rt::write8(cpu, flags, u8(rt::read8(cpu, flags) | (mode << 7)));
  unlock_sram<kBody, 1>(cpu, 1, 0);
}

// Any port number indexes the table directly.
u32 wireless_id(u32 extended_image, u32 port) { return extended_image + scb::wireless_ids - scb::extended + 2 * port; }

void OSGetWirelessID(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 port = cpu.regs.gpr[3];
  const u32 image = lock_sram<kBody>(cpu, scb::extended);
  const u16 id = rt::read16(cpu, wireless_id(image, port));
  unlock_sram<kBody>(cpu, 0, scb::extended);
  cpu.regs.gpr[3] = id;
}

void OSSetWirelessID(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 40, 29, 28);
  const u32 port = cpu.regs.gpr[3];
  const u16 id = u16(cpu.regs.gpr[4]);
  const u32 slot = wireless_id(lock_sram<at::OSSetWirelessID>(cpu, scb::extended), port);
  if (rt::read16(cpu, slot) == id) {
    unlock_sram<at::OSSetWirelessID, 0>(cpu, 0, scb::extended);
  } else {
    rt::write16(cpu, slot, id);
    unlock_sram<at::OSSetWirelessID, 1>(cpu, 1, scb::extended);
  }
  leave_saved_frame(cpu, frame);
}

constexpr Port kPorts[] = {
    {at::WriteSramCallback, WriteSramCallback, rt::return_kind::none},
    {at::WriteSram, WriteSram, rt::return_kind::r3},
    {at::__OSInitSram, __OSInitSram, rt::return_kind::none},
    {at::__OSLockSram, __OSLockSram, rt::return_kind::r3},
    {at::__OSLockSramEx, __OSLockSramEx, rt::return_kind::r3},
    {at::UnlockSram, UnlockSram, rt::return_kind::r3},
    {at::__OSUnlockSram, __OSUnlockSram, rt::return_kind::r3},
    {at::__OSUnlockSramEx, __OSUnlockSramEx, rt::return_kind::r3},
    {at::__OSSyncSram, __OSSyncSram, rt::return_kind::r3},
    {at::OSGetSoundMode, OSGetSoundMode, rt::return_kind::r3},
    {at::OSSetSoundMode, OSSetSoundMode, rt::return_kind::none},
    {at::OSGetProgressiveMode, OSGetProgressiveMode, rt::return_kind::r3},
    {at::OSSetProgressiveMode, OSSetProgressiveMode, rt::return_kind::none},
    {at::OSGetWirelessID, OSGetWirelessID, rt::return_kind::r3_half},
    {at::OSSetWirelessID, OSSetWirelessID, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSRtc
