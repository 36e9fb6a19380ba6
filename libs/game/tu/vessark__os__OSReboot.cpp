// The restart from the disc: the OS shut down to a plain context, the disc
// driver reset, the apploader's header and the code it locates read to
// 0x81300000, and a jump there.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_wait.h"

namespace korv::game::tu::u_vessark_os_OSReboot {
namespace {

namespace at {
constexpr u32 Run = 0x803480F8;
constexpr u32 Callback = 0x80348138;
constexpr u32 __OSReboot = 0x80348144;
constexpr u32 Header = 0x804A7D40;
constexpr u32 SaveStart = 0x804D7390;
constexpr u32 SaveEnd = 0x804D7394;
constexpr u32 Prepared = 0x804D7398;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSEnableInterrupts = 0x80347378;
constexpr u32 __OSMaskInterrupts = 0x8034772C;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 DVDInit = 0x80337DE8;
constexpr u32 DVDSetAutoInvalidation = 0x80339BF8;
constexpr u32 __DVDPrepareResetAsync = 0x8033A034;
constexpr u32 DVDCheckDisk = 0x80339F50;
constexpr u32 DVDReadAbsAsyncForBS = 0x80339964;
constexpr u32 ICInvalidateRange = 0x803448D4;
constexpr u32 ICFlashInvalidate = 0x8034490C;
constexpr u32 __OSDoHotReset = 0x80348404;
}  // namespace at

constexpr u32 kResetCode = 0x817FFFFC;
constexpr u32 kResetCodeClear = 0x817FFFF8;
constexpr u32 kRebootFlag = 0x800030E2;
constexpr u32 kPreservedStart = 0x812FDFF0;
constexpr u32 kPreservedEnd = 0x812FDFEC;
constexpr u32 kRebootCode = 0x81300000;
constexpr u32 kApploaderHeader = 0x2440;
constexpr u32 kHeaderBytes = 0x20;
constexpr u32 kFrame = 0x348;
// The frame's two disc command blocks (state word at +0x0C) and context.
constexpr u32 kCodeBlock = 0x10;
constexpr u32 kHeaderBlock = 0x40;
constexpr u32 kContext = 0x70;
constexpr u32 kBlockState = 0x0C;

void Callback(Cpu& cpu) { rt::write32(cpu, at::Prepared, 1); }

// Interrupts off and the instruction cache flushed, then on to r3 through
// LR: a jump unless r3 is the caller's own return address. r1 and r31 stay.
void Run(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  r.gpr[31] = r.gpr[3];
  rt::call_guest(cpu, at::OSDisableInterrupts, 0x80348110);
  rt::call_guest(cpu, at::ICFlashInvalidate, 0x80348114);
  r.lr = r.gpr[31];
  leave_block_port(cpu, entry_lr);
}

void call_at(Cpu& cpu, u32 target, u32 return_address, std::initializer_list<u32> args = {}) {
  set_args(cpu, args);
  rt::call_guest(cpu, target, return_address);
}

// Waits for the disc command of the block in the frame; a failed command
// hot-resets with the reset code and the wait goes on.
void wait_for_command(Cpu& cpu, u32 block, u32 after_hot_reset) {
  for (;;) {
    const i32 state = i32(rt::read32(cpu, block + kBlockState));
    if (state == 0) return;
    if (state == -1 || (state >= 2 && state <= 11)) {
      call_at(cpu, at::__OSDoHotReset, after_hot_reset, {rt::read32(cpu, cpu.regs.gpr[31] - 4)});
    } else {
      wait_step(cpu);
    }
  }
}

void wait_until_prepared(Cpu& cpu) {
  while (rt::read32(cpu, at::Prepared) == 0) wait_step(cpu);
}

// r3 = the reset code.
void __OSReboot(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, kFrame, 29, 0x33C);
  const u32 sp = r.gpr[1];
  r.gpr[29] = r.gpr[3];
  r.gpr[3] = 0x804A0000;
  r.gpr[30] = at::Header;
  rt::call_guest(cpu, at::OSDisableInterrupts, 0x8034816C);
  const u32 save_start = rt::read32(cpu, at::SaveStart);
  const u32 save_end = rt::read32(cpu, at::SaveEnd);
  r.gpr[31] = 0x81800000;
  r.gpr[4] = kRebootCode;
  r.gpr[6] = 0x80000000;
  r.gpr[7] = 1;
  rt::write32(cpu, kResetCode, r.gpr[29]);
  rt::write32(cpu, kResetCodeClear, 0);
  rt::write8(cpu, kRebootFlag, 1);
  rt::write32(cpu, kPreservedStart, save_start);
  rt::write32(cpu, kPreservedEnd, save_end);

  call_at(cpu, at::OSClearContext, 0x803481A4, {sp + kContext});
  call_at(cpu, at::OSSetCurrentContext, 0x803481AC, {sp + kContext});
  call_at(cpu, at::DVDInit, 0x803481B0);
  call_at(cpu, at::DVDSetAutoInvalidation, 0x803481B8, {1});
  call_at(cpu, at::__DVDPrepareResetAsync, 0x803481C4, {at::Callback});
  call_at(cpu, at::DVDCheckDisk, 0x803481C8);
  if (r.gpr[3] == 0) call_at(cpu, at::__OSDoHotReset, 0x803481D8, {rt::read32(cpu, kResetCode)});
  call_at(cpu, at::__OSMaskInterrupts, 0x803481E0, {0xFFFFFFE0});
  call_at(cpu, at::__OSUnmaskInterrupts, 0x803481E8, {0x400});
  call_at(cpu, at::OSEnableInterrupts, 0x803481EC);

  wait_until_prepared(cpu);
  call_at(cpu, at::DVDReadAbsAsyncForBS, 0x80348218,
          {sp + kHeaderBlock, at::Header, kHeaderBytes, kApploaderHeader, 0});
  wait_for_command(cpu, sp + kHeaderBlock, 0x80348258);
  const u32 offset = rt::read32(cpu, at::Header + 0x14);
  const u32 length = (rt::read32(cpu, at::Header + 0x18) + 0x1F) & 0xFFFFFFE0;
  r.gpr[30] = length;
  r.gpr[4] = offset + 0x20;
  wait_until_prepared(cpu);
  call_at(cpu, at::DVDReadAbsAsyncForBS, 0x8034829C,
          {sp + kCodeBlock, kRebootCode, length, offset + 0x20 + kApploaderHeader, 0});
  wait_for_command(cpu, sp + kCodeBlock, 0x803482DC);
  call_at(cpu, at::ICInvalidateRange, 0x803482EC, {kRebootCode, length});
  call_at(cpu, at::Run, 0x803482F4, {kRebootCode});

  leave_saved_frame(cpu, frame);
}

constexpr Port kPorts[] = {
    {at::Run, Run, rt::return_kind::none},
    {at::Callback, Callback, rt::return_kind::none},
    {at::__OSReboot, __OSReboot, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSReboot
