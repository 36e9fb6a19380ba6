// The end of a run on the console: the reset functions the drivers register,
// asked to get ready and then told to finish, and the reboot, hot reset or
// stop that follows; and the reset code the last reset left.
#include "game/port.h"
#include "game/records/os_low_memory.h"
#include "game/records/os_thread.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_stops.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_vessark_os_OSReset {
namespace {

namespace at {
constexpr u32 OSRegisterResetFunction = 0x80348310;
constexpr u32 Reset = 0x80348394;
constexpr u32 __OSDoHotReset = 0x80348404;
constexpr u32 OSResetSystem = 0x8034844C;
constexpr u32 OSGetResetCode = 0x803486B4;
constexpr u32 ResetFunctionQueue = 0x804D73A0;
constexpr u32 OSDisableScheduler = 0x8034AD48;
constexpr u32 OSEnableScheduler = 0x8034AD88;
constexpr u32 OSCancelThread = 0x8034B460;
constexpr u32 __OSReboot = 0x80348144;
constexpr u32 ICFlashInvalidate = 0x8034490C;
constexpr u32 LCDisable = 0x80344A34;
constexpr u32 __OSStopAudioSystem = 0x803446F0;
constexpr u32 __OSSyncSram = 0x80349144;
constexpr u32 __OSLockSram = 0x80348D3C;
constexpr u32 __OSUnlockSram = 0x803490FC;
constexpr u32 __PADDisableRecalibration = 0x8034E8E8;
constexpr u32 memset = 0x80003100;
}  // namespace at

// OSResetFunctionInfo.
namespace reset_function {
constexpr u32 func = 0;  // called with r3 = 0 (get ready; r3 = 0: not yet) or 1 (final)
constexpr u32 priority = 4;
constexpr u32 next = 8;
constexpr u32 prev = 12;
}  // namespace reset_function

constexpr u32 kHead = at::ResetFunctionQueue;
constexpr u32 kTail = at::ResetFunctionQueue + 4;
constexpr u32 kVideoDisplay = 0xCC002002;
constexpr u32 kPiReset = 0xCC003024;
constexpr u32 kRebootFlag = 0x800030E2;
constexpr u32 kSprHid0 = 1008;
constexpr u32 kResetSettleTicks = 4388;
constexpr u32 kSramFlags = 0x13;
constexpr u8 kSramForceMenu = 0x40;

enum ResetKind : u32 { kReboot = 0, kHotReset = 1, kStop = 2 };

// By priority, behind every record of an equal priority.
void OSRegisterResetFunction(Cpu& cpu) {
  const u32 info = cpu.regs.gpr[3];
  u32 c = word(cpu, kHead);
  while (c != 0 && word(cpu, c + reset_function::priority) <= word(cpu, info + reset_function::priority))
    c = word(cpu, c + reset_function::next);
  if (c == 0) {
    const u32 prev = word(cpu, kTail);
    rt::write32(cpu, prev == 0 ? kHead : prev + reset_function::next, info);
    rt::write32(cpu, info + reset_function::prev, prev);
    rt::write32(cpu, info + reset_function::next, 0);
    rt::write32(cpu, kTail, info);
    return;
  }
  rt::write32(cpu, info + reset_function::next, c);
  const u32 prev = word(cpu, c + reset_function::prev);
  rt::write32(cpu, c + reset_function::prev, info);
  rt::write32(cpu, info + reset_function::prev, prev);
  rt::write32(cpu, prev == 0 ? kHead : prev + reset_function::next, info);
}

// Writes r3 to the reset register once the hardware settled; the guest then
// waits for the console to reset, which ends the run here.
void Reset(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 value = r.gpr[3];
  r.gpr[8] = rt::mfspr(r, kSprHid0) | 0x8;
  rt::mtspr(r, kSprHid0, r.gpr[8]);
  const u32 start = rt::read_timebase(cpu);
  while (rt::read_timebase(cpu) - start < kResetSettleTicks) {
  }
  rt::write32(cpu, kPiReset, 3);
  rt::write32(cpu, kPiReset, value);
  stop_at_reset(value);
}

template <u32 Caller, u32 KDisable>
void hot_reset(Cpu& cpu, u32 code) {
  disable_interrupts_from<Caller, KDisable>(cpu);
  rt::write16(cpu, kVideoDisplay, 0);
  call_from<Caller, at::ICFlashInvalidate>(cpu);
  call_from<Caller, at::Reset>(cpu, {code << 3});
}

void __OSDoHotReset(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  hot_reset<kBody, 0>(cpu, cpu.regs.gpr[3]);
}

// Cancels every ready or waiting thread of the active-thread queue.
template <u32 K>
void stop_threads(Cpu& cpu) {
  for (u32 t = word(cpu, os_low_memory::active_threads); t != 0;) {
    const u16 state = rt::read16(cpu, t + os_thread::state);
    const u32 next = word(cpu, t + os_thread::active_next);
    if (state == os_thread::kStateReady || state == os_thread::kStateWaiting)
      call_from<at::OSResetSystem, at::OSCancelThread, K>(cpu, {t});
    t = next;
  }
}

// Calls every reset function with r3 = phase; true when all answered ready.
template <u32 K>
bool call_reset_functions(Cpu& cpu, u32 phase) {
  bool ready = true;
  for (u32 info = word(cpu, kHead); info != 0; info = word(cpu, info + reset_function::next)) {
    cpu.regs.gpr[3] = phase;
    call_pointer_from<at::OSResetSystem, K>(cpu, word(cpu, info + reset_function::func));
    ready &= cpu.regs.gpr[3] != 0;
  }
  return ready;
}

// r3 kind (0 reboot, 1 hot reset, 2 stop with recalibration off, other:
// stop), r4 reset code, r5 flag (a hot reset asks for the menu with it).
void OSResetSystem(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::OSResetSystem;
  const SavedFrame frame = enter_saved_frame(cpu, 64, 26, 40);
  const u32 kind = r.gpr[3], code = r.gpr[4], flag = r.gpr[5];
  r.gpr[26] = kind;
  r.gpr[29] = code;
  r.gpr[30] = flag;
  call_from<F, at::OSDisableScheduler>(cpu);
  call_from<F, at::__OSStopAudioSystem>(cpu);
  bool recalibration_kept = false;
  if (kind == kStop) {
    r.gpr[31] = call_from<F, at::__PADDisableRecalibration, 0>(cpu, {1});
    recalibration_kept = true;
  }
  for (bool ready = false; !ready;) {
    ready = call_reset_functions<0>(cpu, 0);
    ready &= call_from<F, at::__OSSyncSram, 0>(cpu) != 0;
  }
  if (kind == kHotReset && flag != 0) {
    const u32 image = call_from<F, at::__OSLockSram>(cpu);
    rt::write8(cpu, image + kSramFlags, u8(rt::read8(cpu, image + kSramFlags) | kSramForceMenu));
    call_from<F, at::__OSUnlockSram>(cpu, {1});
    while (call_from<F, at::__OSSyncSram, 1>(cpu) == 0) {
    }
  }
  disable_interrupts_from<F, 0>(cpu);
  call_reset_functions<1>(cpu, 1);
  call_from<F, at::__OSSyncSram, 2>(cpu);
  call_from<F, at::LCDisable>(cpu);
  if (kind == kHotReset) {
    hot_reset<F, 1>(cpu, code);
  } else if (kind == kReboot) {
    stop_threads<0>(cpu);
    call_from<F, at::OSEnableScheduler>(cpu);
    call_from<F, at::__OSReboot>(cpu, {code, flag});
  }
  stop_threads<1>(cpu);
  call_from<F, at::memset, 0>(cpu, {0x80000040, 0, 0x8C});
  call_from<F, at::memset, 1>(cpu, {0x800000D4, 0, 0x14});
  call_from<F, at::memset, 2>(cpu, {0x800000F4, 0, 4});
  call_from<F, at::memset, 3>(cpu, {0x80003000, 0, 0xC0});
  call_from<F, at::memset, 4>(cpu, {0x800030C8, 0, 0xC});
  // Only a stop keeps the recalibration setting in r31; on the other paths
  // the guest passes on whatever its caller left there.
  if (!recalibration_kept) rt::check_unset_register(cpu);
  call_from<F, at::__PADDisableRecalibration, 1>(cpu, {r.gpr[31]});
  leave_saved_frame(cpu, frame);
}

void OSGetResetCode(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read8(cpu, kRebootFlag) != 0 ? 0x80000000 : word(cpu, kPiReset) >> 3;
}

constexpr Port kPorts[] = {
    {at::OSRegisterResetFunction, OSRegisterResetFunction, rt::return_kind::none},
    {at::Reset, Reset, rt::return_kind::none},
    {at::__OSDoHotReset, __OSDoHotReset, rt::return_kind::none},
    {at::OSResetSystem, OSResetSystem, rt::return_kind::none},
    {at::OSGetResetCode, OSGetResetCode, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSReset
