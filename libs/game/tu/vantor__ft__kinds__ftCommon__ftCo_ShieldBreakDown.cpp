// The landing after a shield-break flight or fall: grounded, the down
// variant chosen once, then the stand-up when the animation ends.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ShieldBreakDown {
namespace {

namespace at {
// Handles a fighter on the ground after a broken shield. The entry function, passed as the landing
// callback by the flight and fall states, picks one of two motion states and then finishes the
// setup. From there the state takes no input, since its IASA port is empty; physics and collision
// are forwarded, and the end of the animation leads to ftCo_80098F3C.
constexpr u32 ftCo_80098E3C = 0x80098E3C;
constexpr u32 ftCo_ShieldBreakDown_Anim = 0x80098EBC;
constexpr u32 ftCo_ShieldBreakDown_IASA = 0x80098EF8;
constexpr u32 ftCo_ShieldBreakDown_Phys = 0x80098EFC;
constexpr u32 ftCo_ShieldBreakDown_Coll = 0x80098F1C;

constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCo_80097570 = 0x80097570;
constexpr u32 ftCo_800978D4 = 0x800978D4;
constexpr u32 ftCo_80098F3C = 0x80098F3C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kDownA = 207;
constexpr u32 kDownB = 208;
// Differs from the fall's 0x10D4 only in bit 0x40.
constexpr u32 kDownFlags = 0x1094;

void ftCo_80098E3C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80098E3C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Runs before the state change, and only when ground_or_air reads 1, so a fighter already on the
  // ground skips it.
  if (rt::read32(cpu, fp + f::ground_or_air) == 1) call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  // A non-zero answer gives state 207 and zero gives 208. The question is put before the motion
  // state changes, so the callee still sees the old one.
  const u32 state = call_from<self, at::ftCo_80097570>(cpu, {gobj}) != 0 ? kDownA : kDownB;
  sc::change_motion_state<self>(cpu, gobj, state, kDownFlags);
  call_from<self, at::ftCo_800978D4>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_80098E3C, ftCo_80098E3C, rt::return_kind::none},
    {at::ftCo_ShieldBreakDown_Anim, sc::on_animation_end<at::ftCo_ShieldBreakDown_Anim, at::ftCo_80098F3C>,
     rt::return_kind::none},
    {at::ftCo_ShieldBreakDown_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ShieldBreakDown_Phys, sc::forward<at::ftCo_ShieldBreakDown_Phys, c::ft_80084F3C>,
     rt::return_kind::none},
    {at::ftCo_ShieldBreakDown_Coll, sc::forward<at::ftCo_ShieldBreakDown_Coll, c::ft_80083F88>,
     rt::return_kind::none},
};
// Guards the address order of the table.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ShieldBreakDown
