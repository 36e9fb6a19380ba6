#include "game/shared/exi_probe.h"

#include "game/records/os_low_memory.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_int64.h"

namespace korv::game {
namespace {

namespace at {
constexpr u32 __div2i = 0x80322A08;
constexpr u32 __EXIProbe = 0x80346218;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 Ecb = 0x804A7C80;
}  // namespace at

// A channel's control block (64 bytes at Ecb + 64 * channel): its state
// word and the probe time its cached ID was read at (0 = none).
constexpr u32 kControlBlockBytes = 64;
constexpr u32 kState = 12;
constexpr u32 kIdTime = 32;
constexpr u32 kAttached = 0x08;
// The channel's parameter register, at 0xCC006800 + 20 * channel: the bits a
// write keeps without clearing a flag, the device-insertion flag and the
// device line.
constexpr u32 kParameterRegisters = 0xCC006800;
constexpr u32 kKeepFlags = 0x7F5;
constexpr u32 kExternalFlag = 0x800;
constexpr u32 kDevicePresent = 0x1000;
constexpr u32 kNoWaitChannel = 2;

u32 probe_start(u32 channel) { return os_low_memory::exi_probe_start + 4 * channel; }
// Forgets the settling start and the cached ID of a device seen leaving.
void forget_device(rt::Cpu& cpu, u32 channel, u32 b) {
  rt::write32(cpu, b + kIdTime, 0);
  rt::write32(cpu, probe_start(channel), 0);
}

}  // namespace

void exi_probe(rt::Cpu& cpu, SettleSite settled) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 40, 27, 20);
  const u32 channel = r.gpr[3];
  if (channel == kNoWaitChannel) {
    r.gpr[3] = 1;
    return leave_saved_frame(cpu, frame);
  }
  const u32 b = at::Ecb + kControlBlockBytes * channel;
  u32 present = 1;
  const u32 level = disable_interrupts_from<at::__EXIProbe>(cpu);
  const u32 param = kParameterRegisters + 20 * channel;
  const u32 p = rt::read32(cpu, param);
  if ((rt::read32(cpu, b + kState) & kAttached) == 0) {
    if (p & kExternalFlag) {
      rt::write32(cpu, param, (rt::read32(cpu, param) & kKeepFlags) | kExternalFlag);
      forget_device(cpu, channel, b);
    }
    if (p & kDevicePresent) {
      const u32 ticks_per_ms = (rt::read32(cpu, os_low_memory::bus_clock) >> 2) / 1000;
      call_from<at::__EXIProbe, at::OSGetTime>(cpu);
      const u64 ms = divide_from<at::__EXIProbe, at::__div2i, 0>(cpu, r3_r4(cpu), ticks_per_ms);
      const u32 tenths = u32(divide_from<at::__EXIProbe, at::__div2i, 1>(cpu, ms, 100)) + 1;
      if (rt::read32(cpu, probe_start(channel)) == 0) rt::write32(cpu, probe_start(channel), tenths);
      if (!settled(cpu, i32(tenths - rt::read32(cpu, probe_start(channel))))) present = 0;
    } else {
      forget_device(cpu, channel, b);
      present = 0;
    }
  } else if (!(p & kDevicePresent) || (p & kExternalFlag)) {
    forget_device(cpu, channel, b);
    present = 0;
  }
  restore_interrupts_from<at::__EXIProbe>(cpu, level);
  r.gpr[3] = present;
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game
