// The test that the input bookkeeping runs every frame: the special-move
// button newly pressed with the control stick at rest.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0D67 {
namespace {

namespace at {
constexpr u32 ftCo_800D67C4 = 0x800D67C4;
}  // namespace at

namespace f = fighter;

constexpr u32 kSpecialButton = 0x200;
// ftCommonData: the rest limits of the two axes.
constexpr u32 rest_limit_x = 0x218;
constexpr u32 rest_limit_y = 0x21C;

// The axis as the guest takes its size: read again and negated when below 0.
f64 axis_size(Cpu& cpu, u32 addr) {
  if (fcmp_less(cpu.regs, f32_at(cpu, addr), 0.0)) return ppc::fneg(f32_at(cpu, addr));
  return f32_at(cpu, addr);
}

void ftCo_800D67C4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  r.gpr[3] = 0;
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kSpecialButton) == 0) return;
  if (!fcmp_greater(r, ft_common_f32(cpu, rest_limit_x), axis_size(cpu, fp + f::lstick_x))) return;
  r.gpr[3] = fcmp_greater(r, ft_common_f32(cpu, rest_limit_y), axis_size(cpu, fp + f::lstick_y)) ? 1 : 0;
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800D67C4, ftCo_800D67C4, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0D67
