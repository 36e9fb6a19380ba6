// What every battering-item swing shares: the state start, the callbacks
// for the animation's end, the follow-up swing, friction and the loss of
// the ground, and the held-item hook.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/swing_states.h"

namespace korv::game::tu::u_vantor_ft_ft_0CD1 {
namespace {

namespace at {
// Gives the swings of different items one common course, driven by two words in the fighter
// record: the follow-up latch and the strength. ftCo_800CD140 must run first, as it fills both.
// While the swing lasts, ftCo_800CD204 watches the button and the script, ftCo_800CD278 slows the
// fighter by strength, and ftCo_800CD2C4 deals with lost ground. ftCo_800CD1BC closes the swing
// when its animation is over.
constexpr u32 ftCo_800CD140 = 0x800CD140;
constexpr u32 ftCo_800CD1BC = 0x800CD1BC;
constexpr u32 ftCo_800CD204 = 0x800CD204;
constexpr u32 ftCo_800CD278 = 0x800CD278;
constexpr u32 ftCo_800CD2C4 = 0x800CD2C4;
constexpr u32 ft_800CD31C = 0x800CD31C;

constexpr u32 ftCommon_8007E79C = 0x8007E79C;
constexpr u32 ftCommon_8007E7E4 = 0x8007E7E4;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80085030 = 0x80085030;
constexpr u32 ftCo_Attack_800CCF58 = 0x800CCF58;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;
namespace sw = swing_states;

constexpr u32 kA = 0x100;
// The one strength with its own deceleration in ftCo_800CD278.
constexpr u32 kDashAttack = 4;
constexpr u32 kFollowUp = 3;

// Takes the object, state, flags and strength in gpr[3] to gpr[6] and the animation rate in
// fpr[1]. They are copied to locals first because the calls below reuse those registers.
void ftCo_800CD140(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CD140;
  const rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4], flags = r.gpr[5], swing_strength = r.gpr[6];
  const f64 rate = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<self>(cpu, gobj, state, flags, 0.0, rate, 0.0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // The latch starts at 1 and is only lowered during the swing, so a single frame without A rules
  // out the follow-up until the next start.
  rt::write32(cpu, fp + sw::follow_up_latch, 1);
  rt::write32(cpu, fp + sw::strength, swing_strength);
  call_from<self, at::ftCommon_8007E79C>(cpu, {gobj, 1});
}

// Does nothing until the animation has ended. The closing call passes the same 1 that
// ftCo_800CD140 gave to ftCommon_8007E79C.
void ftCo_800CD1BC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CD1BC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  call_from<self, c::ft_8008A2BC>(cpu, {gobj});
  call_from<self, at::ftCommon_8007E7E4>(cpu, {gobj, 1});
}

// A follow-up needs A held on every frame since the swing began; the
// script's follow-up point is used up whenever it is seen.
void ftCo_800CD204(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CD204;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Stands before the script test so that it runs on every call. If A is released on frame 5 and
  // pressed again on frame 8, a request on frame 10 still finds the latch at 0.
  if ((rt::read32(cpu, fp + f::buttons) & kA) == 0) rt::write32(cpu, fp + sw::follow_up_latch, 0);
  if (!flag(cpu, fp, f::script_request)) return;
  // Cleared before the latch is looked at, so a request that comes too late is spent and cannot
  // fire on a later frame.
  set_flag(cpu, fp, f::script_request, false);
  if (rt::read32(cpu, fp + sw::follow_up_latch) != 0) call_from<self, at::ftCo_Attack_800CCF58>(cpu, {gobj, kFollowUp});
}

void ftCo_800CD278(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CD278;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + sw::strength) != kDashAttack) {
    call_from<self, c::ft_80084FA8>(cpu, {gobj});
    return;
  }
  // The deceleration is a common factor times the fighter's own friction, rounded to single
  // precision: 0.5 and 0.08 would give 0.04. It goes in fpr[1] and the facing in fpr[2], beside
  // the object in gpr[3].
  set_fpr(cpu.regs, 1,
          ppc::fmuls(ft_common_f32(cpu, ft_common_data::dash_swing_decel), f32_at(cpu, fp + f::attr_friction)));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::facing_dir));
  call_from<self, at::ft_80085030>(cpu, {gobj});
}

// gpr[4] holds the guest address of a callback to run when the ground is lost. A nonzero answer
// from ft_800827A0 means the swing goes on and the callback is not run.
void ftCo_800CD2C4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CD2C4;
  const u32 gobj = cpu.regs.gpr[3], on_ground_lost = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (call_from<self, at::ft_800827A0>(cpu, {gobj}) != 0) return;
  // The ground test left its result in gpr[3], so the object is put back as the callback's
  // argument. The callback runs before the fall is entered.
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<self>(cpu, on_ground_lost);
  call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

// Does nothing with empty hands. The plain swings store this hook's address in x21DC when they
// start.
void ft_800CD31C(Cpu& cpu) {
  constexpr u32 self = at::ft_800CD31C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::held_item) != 0)
    call_from<self, at::ftCommon_8007E7E4>(cpu, {gobj, 1});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800CD140, ftCo_800CD140, rt::return_kind::none},
    {at::ftCo_800CD1BC, ftCo_800CD1BC, rt::return_kind::none},
    {at::ftCo_800CD204, ftCo_800CD204, rt::return_kind::none},
    {at::ftCo_800CD278, ftCo_800CD278, rt::return_kind::none},
    {at::ftCo_800CD2C4, ftCo_800CD2C4, rt::return_kind::none},
    {at::ft_800CD31C, ft_800CD31C, rt::return_kind::none},
};
// Keep the table in ascending address order; the build stops otherwise.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0CD1
