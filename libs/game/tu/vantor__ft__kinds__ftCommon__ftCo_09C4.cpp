// The carrier's drop through a platform: the drop-input check, and the drop
// into the carry fall with a still animation, the load back in its wait.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/carry_states.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_09C4 {
namespace {

namespace at {
constexpr u32 ftCo_8009C4F8 = 0x8009C4F8;
constexpr u32 ftCo_8009C540 = 0x8009C540;

constexpr u32 ftCo_80099F1C = 0x80099F1C;
constexpr u32 ftCo_8009A184 = 0x8009A184;
}  // namespace at

namespace cs = carry_states;
namespace sc = state_callbacks;

void ftCo_8009C540(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009C540;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 16);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::ftCo_8009A184>(cpu, {gobj, cs::carry_base(cpu, fp) + cs::kFall, 0});
  cs::set_anim_rate<self>(cpu, gobj, 0.0);
  cs::carried_follows<self>(cpu, fp, cs::kShoulderedWait);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_8009C4F8, sc::check_then_enter<at::ftCo_8009C4F8, at::ftCo_80099F1C, at::ftCo_8009C540>,
     rt::return_kind::r3},
    {at::ftCo_8009C540, ftCo_8009C540, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_09C4
