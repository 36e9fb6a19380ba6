#include "game/shared/code_address.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"

namespace korv::game {

void no_code_shape(rt::Cpu& cpu, u32 function, const char* shape) {
  vozaz(fmt::format("{}: its guest code holds no {}", rt::describe_address(cpu, function), shape));
}

namespace {

constexpr u32 kAddi = 14;
constexpr u32 kAddis = 15;

// Extended opcodes of the register logicals and shifts (mr among them).
constexpr u32 kRaForms[] = {24, 26, 28, 60, 124, 284, 316, 412, 444, 476, 536, 792, 824, 922, 954};

// Rotates, immediate logicals and the register logicals and shifts write rA,
// not the field where other forms name their target.
bool writes_ra(u32 w) {
  const u32 op = w >> 26;
  if (op >= 20 && op <= 29) return true;
  return op == 31 && std::find(std::begin(kRaForms), std::end(kRaForms), (w >> 1) & 0x3FF) != std::end(kRaForms);
}

// A call (bl, bcl, bclrl, bcctrl) leaves the volatile registers undefined.
bool clobbers(u32 w, u32 reg) {
  const u32 op = w >> 26;
  const u32 xo = (w >> 1) & 0x3FF;
  const bool call = (w & 1) && (op == 18 || op == 16 || (op == 19 && (xo == 16 || xo == 528)));
  return call && (reg == 0 || (reg >= 3 && reg <= 12));
}

[[noreturn]] void no_value(rt::Cpu& cpu, u32 function, u32 reg, u32 ret) {
  vozaz(fmt::format("{}: its guest code sets r{} otherwise before the call returning at {:#010x}",
                    rt::describe_address(cpu, function), reg, ret));
}

// The value of `reg` as the code from `function` up to `end` (excluded)
// leaves it, from the last instruction that writes it.
u32 value_before(rt::Cpu& cpu, u32 function, u32 end, u32 reg, u32 ret) {
  for (u32 pc = end - 4; pc >= function && pc + 4 > pc; pc -= 4) {
    const u32 w = rt::read32(cpu, pc);
    const u32 op = w >> 26;
    const u32 rd = (w >> 21) & 31;
    const u32 ra = (w >> 16) & 31;
    if (clobbers(w, reg) || (writes_ra(w) && ra == reg)) break;
    if (rd != reg || writes_ra(w)) continue;
    const u32 simm = u32(i32(i16(u16(w & 0xFFFF))));
    if (op == kAddi && ra == 0) return simm;
    // Small data, or a slot of the frame the port has open as the guest has.
    if (op == kAddi && (ra == 1 || ra == 2 || ra == 13)) return cpu.regs.gpr[ra] + simm;
    if (op == kAddi) return value_before(cpu, function, pc, ra, ret) + simm;
    if (op == kAddis && ra == 0) return (w & 0xFFFF) << 16;
    break;
  }
  no_value(cpu, function, reg, ret);
}

}  // namespace

u32 gpr_before_call(rt::Cpu& cpu, u32 function, u32 ret, u32 reg) {
  return value_before(cpu, function, ret - 4, reg, ret);
}

}  // namespace korv::game
