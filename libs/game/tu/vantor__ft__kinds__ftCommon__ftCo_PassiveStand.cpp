// The tech roll on the floor, toward or away from the facing side as the
// stick is pushed, and its input test.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/tech_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_PassiveStand {
namespace {

namespace at {
constexpr u32 ftCo_80098928 = 0x80098928;
constexpr u32 ftCo_800989D4 = 0x800989D4;
constexpr u32 ftCo_PassiveStand_Anim = 0x80098AA0;
constexpr u32 ftCo_PassiveStand_IASA = 0x80098ADC;
constexpr u32 ftCo_PassiveStand_Phys = 0x80098AE0;
constexpr u32 ftCo_PassiveStand_Coll = 0x80098B00;

constexpr u32 ftCo_800986B0 = 0x800986B0;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 roll_stick_x = 0x254;  // ftCommonData
constexpr u32 kRollForward = 200;
constexpr u32 kRollBackward = 201;

void ftCo_80098928(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80098928;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // r3 is not written on this path: the 0 left by the tech test is also the answer of this
  // function.
  if (call_from<self, at::ftCo_800986B0>(cpu, {gobj}) == 0) return;
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  // The size of the push is compared without its sign, so a roll can start to either side; a push
  // exactly at the threshold counts.
  const f64 push = fcmp_less(r, x, 0.0) ? ppc::fneg(x) : x;
  if (!fcmp_greater_or_equal(r, push, ft_common_f32(cpu, roll_stick_x))) {
    r.gpr[3] = 0;
    return;
  }
  // The sign of the product tells whether stick and facing agree. A stick at -0.9 while facing -1
  // gives 0.9 and rolls forward (200); a stick at 0.9 with the same facing gives -0.9 and rolls
  // backward (201).
  const f64 toward = ppc::fmuls(x, f32_at(cpu, fp + f::facing_dir));
  const u32 state = fcmp_greater_or_equal(r, toward, 0.0) ? kRollForward : kRollBackward;
  call_from<self, at::ftCo_800989D4>(cpu, {gobj, state});
  r.gpr[3] = 1;
}

// The caller picks the state and passes it in r4, so this entry makes no check of stick or facing
// itself. The hook is empty because the rolls add nothing to the shared floor entry.
void ftCo_800989D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  enter_floor_tech<at::ftCo_800989D4>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], [](u32) {});
}

// The animation end goes to the same callee as in the tech in place, but movement and collision go
// to different ones.
constexpr game::Port kPorts[] = {
    {at::ftCo_80098928, ftCo_80098928, rt::return_kind::r3},
    {at::ftCo_800989D4, ftCo_800989D4, rt::return_kind::none},
    {at::ftCo_PassiveStand_Anim, sc::on_animation_end<at::ftCo_PassiveStand_Anim, c::ft_8008A2BC>,
     rt::return_kind::none},
    {at::ftCo_PassiveStand_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_PassiveStand_Phys, sc::forward<at::ftCo_PassiveStand_Phys, c::ft_80084FA8>, rt::return_kind::none},
    {at::ftCo_PassiveStand_Coll, sc::forward<at::ftCo_PassiveStand_Coll, c::ft_80084104>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_PassiveStand
