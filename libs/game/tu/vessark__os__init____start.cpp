// The entry point of the game's executable: registers, the data sections
// copied and cleared, the debugger stub and the command-line arguments the
// boot may have left, the OS, a reset button combination held at boot, and
// the game's main, whose result goes to exit.
#include "game/port.h"
#include "game/records/os_low_memory.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_os_init___start {
namespace {

namespace at {
constexpr u32 __check_pad3 = 0x800051EC;
constexpr u32 __start = 0x8000522C;
constexpr u32 __init_registers = 0x80005340;
constexpr u32 __init_data = 0x8000535C;
constexpr u32 __init_hardware = 0x8000541C;
constexpr u32 __flush_cache = 0x8000543C;
constexpr u32 __init_user = 0x8034CABC;
constexpr u32 DBInit = 0x80335EC0;
constexpr u32 OSInit = 0x80342FC8;
constexpr u32 OSResetSystem = 0x8034844C;
constexpr u32 main = 0x8015FEB4;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 memset = 0x80003100;
constexpr u32 InitMetroTRK = 0x8032A628;
}  // namespace at

namespace low = os_low_memory;

constexpr u32 kStackAddress = 0x804EEC00;  // _stack_addr
constexpr u32 kSda2Base = 0x804DF9E0;      // _SDA2_BASE_
constexpr u32 kSdaBase = 0x804DB6A0;       // _SDA_BASE_
constexpr u32 kRomCopyInfo = 0x80005470;   // _rom_copy_info: {source, destination, size}, size 0 ends
constexpr u32 kBssInitInfo = 0x800054F4;   // _bss_init_info: {address, size}, size 0 ends
constexpr u32 kDebuggerExceptionMask = 0x80000044;
constexpr u32 kBootButtons = 0x800030E4;
constexpr u32 kBootFlags = 0x800030E6;
constexpr u16 kResetCombination = 0x0EEF;

// The second boot information block.
namespace boot_info2 {
constexpr u32 arguments = 0x08;  // offset of the argument block from the block, 0 for none
constexpr u32 debug_monitor_level = 0x0C;
}  // namespace boot_info2

template <u32 Target, u32 K = 0>
u32 start_call(Cpu& cpu, std::initializer_list<u32> args = {}) {
  return call_from<at::__start, Target, K>(cpu, args);
}

// Runs the whole game; it ends in the tail call of exit, which no
// description places: the branch that ends the guest code.
void __start(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  start_call<at::__init_registers>(cpu);
  start_call<at::__init_hardware>(cpu);
  // The first frame, never released; its all-ones words end every stack walk.
  r.gpr[0] = 0xFFFFFFFF;
  open_frame(cpu, 8);
  rt::write32(cpu, r.gpr[1] + 4, 0xFFFFFFFF);
  rt::write32(cpu, r.gpr[1], 0xFFFFFFFF);
  start_call<at::__init_data>(cpu);
  rt::write32(cpu, kDebuggerExceptionMask, 0);

  const u32 info2 = rt::read32(cpu, low::second_boot_info);
  if (info2 != 0) {
    const u32 level = rt::read32(cpu, info2 + boot_info2::debug_monitor_level);
    if (level == 2 || level == 3) {
      r.gpr[5] = level == 3 ? 1 : 0;
      call_pointer_from<at::__start>(cpu, at::InitMetroTRK);
    }
  }

  r.gpr[14] = 0;
  r.gpr[15] = 0;
  const u32 base = rt::read32(cpu, low::second_boot_info);
  const u32 offset = base != 0 ? rt::read32(cpu, base + boot_info2::arguments) : 0;
  const u32 count = offset != 0 ? rt::read32(cpu, base + offset) : 0;
  if (count != 0) {
    // The arguments are offsets from the block, turned into addresses in place.
    for (u32 i = 1; i <= count; ++i) {
      const u32 slot = base + offset + 4 * i;
      rt::write32(cpu, slot, rt::read32(cpu, slot) + base);
    }
    r.gpr[14] = count;
    r.gpr[15] = base + offset + 4;
    rt::write32(cpu, low::boot_arena_hi, r.gpr[15] & ~0x1Fu);
  }

  start_call<at::DBInit>(cpu);
  start_call<at::OSInit>(cpu);
  const u16 flags = rt::read16(cpu, kBootFlags);
  if ((flags & 0x8000) == 0 || (flags & 0x7FFF) == 1) start_call<at::__check_pad3>(cpu);
  start_call<at::__init_user>(cpu);
  start_call<at::main>(cpu, {r.gpr[14], r.gpr[15]});
  rt::tail_call_guest(cpu, tail_branch_target<at::__start>(cpu));
}

void __init_registers(Cpu& cpu) {
  cpu.regs.gpr[1] = kStackAddress;
  cpu.regs.gpr[2] = kSda2Base;
  cpu.regs.gpr[13] = kSdaBase;
}

// The sections to copy, each flushed once copied, then the sections to clear.
void __init_data(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 entry = kRomCopyInfo; rt::read32(cpu, entry + 8) != 0; entry += 12) {
    const u32 dest = rt::read32(cpu, entry + 4);
    const u32 src = rt::read32(cpu, entry);
    const u32 size = rt::read32(cpu, entry + 8);
    if (dest == src || size == 0) continue;
    call_from<kBody, at::memcpy>(cpu, {dest, src, size});
    call_from<kBody, at::__flush_cache>(cpu, {dest, size});
  }
  for (u32 entry = kBssInitInfo; rt::read32(cpu, entry + 4) != 0; entry += 8) {
    const u32 addr = rt::read32(cpu, entry);
    const u32 size = rt::read32(cpu, entry + 4);
    if (size != 0) call_from<kBody, at::memset>(cpu, {addr, 0, size});
  }
}

// All of these buttons held at boot reset the console.
void __check_pad3(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 8, 32, 0);
  if ((rt::read16(cpu, kBootButtons) & kResetCombination) == kResetCombination)
    call_from<at::__check_pad3, at::OSResetSystem>(cpu, {0, 0, 0});
  leave_saved_frame(cpu, frame);
}

constexpr Port kPorts[] = {
    {at::__check_pad3, __check_pad3, rt::return_kind::none},
    {at::__start, __start, rt::return_kind::none},
    {at::__init_registers, __init_registers, rt::return_kind::none},
    {at::__init_data, __init_data, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_init___start
