// The crash console's special-register read: the value of one of a fixed
// set of special registers, any other number reported.
#include "game/port.h"
#include "game/shared/guest_printer.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_tulcore_baselib_tul_397E {
namespace {

namespace at {
constexpr u32 OSReport = 0x803456A8;
constexpr u32 baselib_mfspr = 0x80397E0C;
constexpr u32 mfspr_unknown_format = 0x8040BF10;
}  // namespace at

// The 69 numbers the guest code reads with mfspr.
struct SprRange {
  u32 first, last;
};
constexpr SprRange kReadable[] = {
    {1, 1},       {8, 9},       {18, 19},     {22, 22},     {25, 27},     {272, 275},   {280, 280},
    {282, 282},   {287, 287},   {528, 543},   {912, 923},   {936, 943},   {952, 959},   {1008, 1010},
    {1013, 1013}, {1017, 1017}, {1019, 1022},
};
constexpr u32 readable_count() {
  u32 n = 0;
  for (const SprRange& r : kReadable) n += r.last - r.first + 1;
  return n;
}
static_assert(readable_count() == 69);

bool readable(u32 spr) {
  for (const SprRange& r : kReadable)
    if (spr >= r.first && spr <= r.last) return true;
  return false;
}

// r3 = the special register numbered r3, or 0 after reporting a number it
// does not read. The frame's size is the smallest one; nothing is kept in it.
void baselib_mfspr(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 spr = cpu.regs.gpr[3];
  if (readable(spr)) {
    cpu.regs.gpr[3] = rt::mfspr(cpu.regs, spr);
    return;
  }
  print_from<kBody, at::OSReport>(cpu, {at::mfspr_unknown_format, spr});
  cpu.regs.gpr[3] = 0;
}

constexpr Port kPorts[] = {
    {at::baselib_mfspr, baselib_mfspr, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_397E
