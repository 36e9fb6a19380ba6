// Standing up from the lying posture: the test on the stick pushed up or the
// guard press, the entry and the state's callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownStand {
namespace {

namespace at {
// The six addresses down to ftCo_DownStand_Coll are the routines ported here, and the table at the
// end pairs each with its body. ftCo_GetLStickAngle is only called.
constexpr u32 ftCo_800980BC = 0x800980BC;
constexpr u32 ftCo_80098160 = 0x80098160;
constexpr u32 ftCo_DownStand_Anim = 0x80098194;
constexpr u32 ftCo_DownStand_IASA = 0x800981D0;
constexpr u32 ftCo_DownStand_Phys = 0x800981D4;
constexpr u32 ftCo_DownStand_Coll = 0x800981F4;

constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 cd_stick_angle_limit = 0x20;
constexpr u32 cd_stand_stick_y = 0x244;
// The top bit of the pressed-buttons word.
constexpr u32 kGuardPress = 0x80000000;
// State 184 leads to 186, and a fighter in any other state goes to 194.
constexpr u32 kLying = 184, kStand = 186, kStandOther = 194;

// Answers in r3: 1 when it has entered the stand-up, 0 when neither input was given and the state
// is unchanged.
void ftCo_800980BC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800980BC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The angle is asked for only once the stick is up far enough.
  bool stick_up = false;
  if (fcmp_greater_or_equal(r, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, cd_stand_stick_y))) {
    call_from<self, at::ftCo_GetLStickAngle>(cpu, {fp});
    stick_up = fcmp_greater_or_equal(r, r.fpr[1].ps0, ft_common_f32(cpu, cd_stick_angle_limit));
  }
  // Either input is enough. A stick that is high but under the angle limit still gets the button
  // test, so a press on the same frame works.
  if (!stick_up && (rt::read32(cpu, fp + f::buttons_pressed) & kGuardPress) == 0) {
    r.gpr[3] = 0;
    return;
  }
  const u32 state = rt::read32(cpu, fp + f::motion_state_id) == kLying ? kStand : kStandOther;
  call_from<self, at::ftCo_80098160>(cpu, {gobj, state});
  // Set after the call, because r3 is a volatile register and the callee may have changed it.
  r.gpr[3] = 1;
}

// Expects the gobj in r3 and the new state id in r4, as the test above passes them.
void ftCo_80098160(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  sc::change_motion_state<at::ftCo_80098160>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], 0);
}

// Only the input test yields a value in r3. The stand-up has an empty IASA callback, so its own
// callbacks read no input, and the end of the animation hands over to ft_8008A2BC.
constexpr game::Port kPorts[] = {
    {at::ftCo_800980BC, ftCo_800980BC, rt::return_kind::r3},
    {at::ftCo_80098160, ftCo_80098160, rt::return_kind::none},
    {at::ftCo_DownStand_Anim, sc::on_animation_end<at::ftCo_DownStand_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_DownStand_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DownStand_Phys, sc::forward<at::ftCo_DownStand_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_DownStand_Coll, sc::forward<at::ftCo_DownStand_Coll, c::ft_80083F88>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownStand
