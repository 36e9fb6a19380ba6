// The guest OS's arena: the low and high bounds of the console's free memory,
// and pieces taken from either end.
#include "game/port.h"
#include "game/shared/align.h"

namespace korv::game::tu::u_vessark_os_OSArena {
namespace {

namespace at {
constexpr u32 OSGetArenaHi = 0x803444C8;
constexpr u32 OSGetArenaLo = 0x803444D0;
constexpr u32 OSSetArenaHi = 0x803444D8;
constexpr u32 OSSetArenaLo = 0x803444E0;
constexpr u32 OSAllocFromArenaLo = 0x803444E8;
constexpr u32 OSAllocFromArenaHi = 0x80344514;
constexpr u32 __OSArenaLo = 0x804D5C10;
constexpr u32 __OSArenaHi = 0x804D7370;
}  // namespace at

void OSGetArenaHi(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::__OSArenaHi); }
void OSGetArenaLo(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::__OSArenaLo); }
void OSSetArenaHi(Cpu& cpu) { rt::write32(cpu, at::__OSArenaHi, cpu.regs.gpr[3]); }
void OSSetArenaLo(Cpu& cpu) { rt::write32(cpu, at::__OSArenaLo, cpu.regs.gpr[3]); }

// r3 bytes at the low bound aligned to r4; the bound moves past them and is
// aligned again.
void OSAllocFromArenaLo(Cpu& cpu) {
  const u32 size = cpu.regs.gpr[3];
  const u32 align = cpu.regs.gpr[4];
  const u32 piece = round_up(rt::read32(cpu, at::__OSArenaLo), align);
  rt::write32(cpu, at::__OSArenaLo, round_up(piece + size, align));
  cpu.regs.gpr[3] = piece;
}

// r3 bytes below the high bound, which moves down to them.
void OSAllocFromArenaHi(Cpu& cpu) {
  const u32 size = cpu.regs.gpr[3];
  const u32 align = cpu.regs.gpr[4];
  const u32 piece = round_down(round_down(rt::read32(cpu, at::__OSArenaHi), align) - size, align);
  rt::write32(cpu, at::__OSArenaHi, piece);
  cpu.regs.gpr[3] = piece;
}

constexpr Port kPorts[] = {
    {at::OSGetArenaHi, OSGetArenaHi, rt::return_kind::r3},
    {at::OSGetArenaLo, OSGetArenaLo, rt::return_kind::r3},
    {at::OSSetArenaHi, OSSetArenaHi, rt::return_kind::none},
    {at::OSSetArenaLo, OSSetArenaLo, rt::return_kind::none},
    {at::OSAllocFromArenaLo, OSAllocFromArenaLo, rt::return_kind::r3},
    {at::OSAllocFromArenaHi, OSAllocFromArenaHi, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSArena
