// The squat: the stick-down tests, the entry, the interrupts of the crouch
// and the drop through a platform after its delay.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Squat {
namespace {

namespace at {
// Guest addresses of this unit's ports, in the ascending order that kPorts repeats; the four after
// the gap are only called.
constexpr u32 ftCo_Squat_CheckInput = 0x800D5F58;
constexpr u32 fn_800D5F84 = 0x800D5F84;
constexpr u32 ftCo_800D5FB0 = 0x800D5FB0;
constexpr u32 ftCo_Squat_Enter = 0x800D600C;
constexpr u32 ftCo_Squat_Anim = 0x800D607C;
constexpr u32 ftCo_Squat_IASA = 0x800D60B8;
constexpr u32 ftCo_Squat_Phys = 0x800D623C;
constexpr u32 ftCo_Squat_Coll = 0x800D625C;

constexpr u32 mpColl_IsOnPlatform = 0x8004CBC0;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftCo_8009A228 = 0x8009A228;
constexpr u32 ftCo_800D638C = 0x800D638C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// These two words are reused from state to state: the shouldered states keep their struggle timer
// and mash at the same offsets. The delay means something only while the armed word is nonzero.
constexpr u32 drop_armed = 0x2340;  // u32
constexpr u32 drop_delay = 0x2344;  // f32
constexpr u32 kSquatState = 39;
// ftCommonData
constexpr u32 squat_threshold = 0x90;
constexpr u32 state_countdown_value = 0x5F0;

// The comparison is strict: with a threshold of 0.6, a stick at -0.7 counts as down and one at
// -0.6 does not.
bool stick_down(Cpu& cpu, u32 gobj) {
  return fcmp_less(cpu.regs, f32_at(cpu, gobj_user_data(cpu, gobj) + f::lstick_y),
                   ppc::fneg(ft_common_f32(cpu, squat_threshold)));
}

// One body serves two guest addresses. r3 holds the GObj on entry and the 0 or 1 answer on return.
void stick_down_test(Cpu& cpu) { cpu.regs.gpr[3] = stick_down(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

// Test and entry in one: r3 is 1 if the squat was entered, else 0. The test goes through its guest
// address, not straight to stick_down.
void ftCo_800D5FB0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D5FB0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::fn_800D5F84>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_Squat_Enter>(cpu, {gobj});
  // Set after the entry call, which needs r3 for its GObj argument.
  cpu.regs.gpr[3] = 1;
}

void ftCo_Squat_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Squat_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kSquatState, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Without this, a value left in the word by an earlier state could read as an armed drop. The
  // delay can keep its old value, since the interrupt function looks at it only when the drop is
  // armed.
  rt::write32(cpu, fp + drop_armed, 0);
  call_from<self, at::ftCommon_8007EFC0>(cpu, {fp, ft_common_word(cpu, state_countdown_value)});
}

void ftCo_Squat_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Squat_IASA;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // When one of these checks takes over, the function ends at once, so the drop delay does not
  // count down on that call.
  if (sc::first_of<self, c::ftCo_SpecialS_CheckInput, c::ftCo_Attack100_CheckInput, c::ftCo_800D6824, c::ftCo_800D68C0,
                   c::ftCo_Catch_CheckInput, c::ftCo_AttackS4_CheckInput, c::ftCo_AttackHi4_CheckInput,
                   c::ftCo_AttackLw4_CheckInput, c::ftCo_AttackS3_CheckInput, c::ftCo_AttackHi3_CheckInput,
                   c::ftCo_AttackLw3_CheckInput, c::ftCo_Attack1_CheckInput, c::ftCo_80091A4C, c::ftCo_800DE9D8,
                   c::ftCo_Jump_CheckInput, c::ftCo_80099F9C>(cpu, gobj))
    return;
  if (rt::read32(cpu, fp + drop_armed) == 0) return;
  const f64 left = f32_at(cpu, fp + drop_delay);
  // Zero means the delay has already run out, so an armed drop does not start counting below zero.
  if (fcmp_equal(r, left, 0.0)) return;
  // A delay of 3 goes to 2, 1 and 0 on successive calls, and the third goes on to the platform
  // test. The test is for exactly zero, so the delay must be a positive whole number: 2.5 would
  // pass from 0.5 to -0.5 without a match.
  store_f32(cpu, fp + drop_delay, ppc::fsubs(left, 1.0));
  if (!fcmp_equal(r, f32_at(cpu, fp + drop_delay), 0.0)) return;
  // Asked only on the call where the delay reaches zero. If the fighter is not on a platform then,
  // the delay stays at 0 and the drop is not tried again unless the delay is set anew.
  if (call_from<self, at::mpColl_IsOnPlatform>(cpu, {fp + f::coll_data}) == 0) return;
  call_from<self, at::ftCo_8009A228>(cpu, {gobj});
}

// When the squat's animation ends it goes on to ftCo_800D638C, the squat wait's entry that skips
// the countdown call, because ftCo_Squat_Enter has already made it.
constexpr game::Port kPorts[] = {
    {at::ftCo_Squat_CheckInput, stick_down_test, rt::return_kind::r3},
    {at::fn_800D5F84, stick_down_test, rt::return_kind::r3},
    {at::ftCo_800D5FB0, ftCo_800D5FB0, rt::return_kind::r3},
    {at::ftCo_Squat_Enter, ftCo_Squat_Enter, rt::return_kind::none},
    {at::ftCo_Squat_Anim, sc::on_animation_end<at::ftCo_Squat_Anim, at::ftCo_800D638C>, rt::return_kind::none},
    {at::ftCo_Squat_IASA, ftCo_Squat_IASA, rt::return_kind::none},
    {at::ftCo_Squat_Phys, sc::forward<at::ftCo_Squat_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_Squat_Coll, sc::forward<at::ftCo_Squat_Coll, c::ft_80083F88>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Squat
