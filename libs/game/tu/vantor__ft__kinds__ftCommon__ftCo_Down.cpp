// The sideways moves out of the lying posture: the choice from the C-stick
// or the control stick, the moves' callbacks, and the get-up attack test at
// the end of the knockdown bounce.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Down {
namespace {

namespace at {
constexpr u32 ftCo_Down_CheckInput = 0x80098214;
constexpr u32 ftCo_80098324 = 0x80098324;
constexpr u32 ftCo_Down_Anim = 0x80098380;
constexpr u32 ftCo_Down_IASA = 0x800983BC;
constexpr u32 ftCo_Down_Phys = 0x800983C0;
constexpr u32 ftCo_Down_Coll = 0x800983E0;
constexpr u32 ftCo_80098400 = 0x80098400;

// From here down are routines that this unit calls by address and does not register itself. The
// group above lists the entries that its port table registers.
constexpr u32 ftCommon_SetGroundedKnockbackIfLanded = 0x8007CCE8;
constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftCo_8009856C = 0x8009856C;
constexpr u32 ftCo_800DF644 = 0x800DF644;
constexpr u32 ftCo_800DF678 = 0x800DF678;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Offsets into the shared fighter data, each read there as an f32. The two stick limits gate the
// control stick alone, and the button window belongs to the attack test.
constexpr u32 cd_stick_angle_limit = 0x20;
constexpr u32 cd_sideways_stick = 0x248;
constexpr u32 cd_button_window = 0x24C;

constexpr u32 kBounce = 183, kLying = 184;
// Each move exists for both lying postures, and the second posture's number is eight higher: 188
// and 196, 189 and 197, 187 and 195.
constexpr u32 kToward = 188, kTowardOther = 196;
constexpr u32 kAway = 189, kAwayOther = 197;
constexpr u32 kAttack = 187, kAttackOther = 195;

// Returns 1 in r3 once a sideways move has been entered, and 0 with the motion state untouched
// otherwise, so a caller can try other actions after a 0.
void ftCo_Down_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Down_CheckInput;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  f64 x;
  // When this test accepts the C-stick, its x is used as it stands. The limits on tilt and angle
  // below apply to the control stick alone.
  if (call_from<self, at::ftCo_800DF678>(cpu, {fp}) != 0) {
    x = f32_at(cpu, fp + f::cstick_x);
  } else {
    // The tilt must reach the limit in either direction, and a tilt equal to the limit passes. The
    // test is written as a negated "limit <= tilt", so an unordered comparison is refused too.
    if (!fcmp_less_or_equal(r, ft_common_f32(cpu, cd_sideways_stick), ppc::fabs(f32_at(cpu, fp + f::lstick_x)))) {
      r.gpr[3] = 0;
      return;
    }
    // The angle comes back in f1 and has to be read before another call can replace it. An angle
    // equal to the limit is already too steep.
    call_from<self, at::ftCo_GetLStickAngle>(cpu, {fp});
    if (!fcmp_less(r, r.fpr[1].ps0, ft_common_f32(cpu, cd_stick_angle_limit))) {
      r.gpr[3] = 0;
      return;
    }
    x = f32_at(cpu, fp + f::lstick_x);
  }
  // Multiplying by the facing turns left and right into toward and away. With x = -0.8 and a
  // facing of -1 the product is 0.8, which chooses a toward move; with a facing of 1 it is -0.8,
  // which chooses an away move. A product of zero counts as toward.
  const f64 p = ppc::fmuls(x, f32_at(cpu, fp + f::facing_dir));
  const bool first_set = rt::read32(cpu, fp + f::motion_state_id) == kLying;
  u32 state;
  if (fcmp_greater_or_equal(r, p, 0.0))
    state = first_set ? kToward : kTowardOther;
  else
    state = first_set ? kAway : kAwayOther;
  call_from<self, at::ftCo_80098324>(cpu, {gobj, state});
  r.gpr[3] = 1;
}

void ftCo_80098324(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80098324;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Both arguments are copied out of r3 and r4 first, because the calls below load those registers
  // with their own arguments.
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, state, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftCommon_SetGroundedKnockbackIfLanded>(cpu, {fp});
}

// A press counts while its age is inside the window.
bool pressed_within(Cpu& cpu, u32 k, u32 age) {
  // The comparison is strict: with a window of 20, an age of 19 counts and an age of 20 does not.
  // Ages are unsigned bytes, so the 0xFF that the bounce entry stores fails unless the window is
  // above 255.
  const f64 window = ft_common_f32(cpu, cd_button_window);
  return fcmp_greater(cpu.regs, window, int_to_float<at::ftCo_80098400>(cpu, k, age, false));
}

// Tried at the end of the bounce. The A age, the B age and then the call are tested in turn, and
// the call is made only when neither button was pressed recently enough. r3 tells the caller
// whether the attack was entered.
void ftCo_80098400(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80098400;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!pressed_within(cpu, 0, rt::read8(cpu, fp + f::a_press_age)) &&
      !pressed_within(cpu, 1, rt::read8(cpu, fp + f::b_press_age)) &&
      call_from<self, at::ftCo_800DF644>(cpu, {fp}) == 0) {
    r.gpr[3] = 0;
    return;
  }
  // The fighter is still in its bounce state here, so the posture is read from 183. The get-up
  // attack test used during the lying wait compares with 184 instead.
  const u32 state = rt::read32(cpu, fp + f::motion_state_id) == kBounce ? kAttack : kAttackOther;
  call_from<self, at::ftCo_8009856C>(cpu, {gobj, state});
  r.gpr[3] = 1;
}

constexpr game::Port kPorts[] = {
    {at::ftCo_Down_CheckInput, ftCo_Down_CheckInput, rt::return_kind::r3},
    {at::ftCo_80098324, ftCo_80098324, rt::return_kind::none},
    {at::ftCo_Down_Anim, sc::on_animation_end<at::ftCo_Down_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_Down_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Down_Phys, sc::forward<at::ftCo_Down_Phys, c::ft_80084FA8>, rt::return_kind::none},
    {at::ftCo_Down_Coll, sc::forward<at::ftCo_Down_Coll, c::ft_80084104>, rt::return_kind::none},
    {at::ftCo_80098400, ftCo_80098400, rt::return_kind::r3},
};
// Stops the build when a row is added out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Down
