// The turn while running: its two stick-backward entries, the freeze until
// the speed has turned and the flip, the turn-around acceleration and the
// run or the stand at the end.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_TurnRun {
namespace {

namespace at {
constexpr u32 fn_800C9CEC = 0x800C9CEC;
constexpr u32 fn_800C9D40 = 0x800C9D40;
constexpr u32 ftCo_TurnRun_Enter = 0x800C9D94;
constexpr u32 ftCo_TurnRun_Anim = 0x800C9E10;
constexpr u32 ftCo_TurnRun_IASA = 0x800C9ED8;
constexpr u32 ftCo_TurnRun_Phys = 0x800C9EFC;
constexpr u32 ftCo_TurnRun_Coll = 0x800CA024;

// Callees outside this unit. They are reached by address and have no rows in kPorts.
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 fn_800CA644 = 0x800CA644;
constexpr u32 fn_800CAF78 = 0x800CAF78;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Zeroed on entry and again at the flip; in between, ftCo_TurnRun_Anim starts the freeze once it
// finds this nonzero.
constexpr u32 script_flag_1 = 0x2204;
// The running direction before the turn. It does not change when the facing flips, so the speed
// and the push can be measured against it throughout.
constexpr u32 turnrun_facing = 0x234C;  // f32
// Separates the pass that freezes the animation from the later ones that wait for the speed.
constexpr u32 turnrun_paused = 0x2354;  // u32
constexpr u32 kTurnRunState = 19;
constexpr u32 kTurnRunFlags = 0x20;
constexpr u32 kTurnSound = 0x119;
constexpr u32 kResumeSpeedBits = 0x3C23D70A;  // 0.01 as a single
// The collision record lies inside the fighter record, so the two offsets are added to reach its
// flags from the fighter pointer.
constexpr u32 coll_flags = f::coll_data + coll_data::env_flags;
// Two bits, 20 and 21; either one is enough for the test in ftCo_TurnRun_Coll.
constexpr u32 kStopFlags = 0x00300000;
// ftCommonData
constexpr u32 turn_threshold = 0x38;
// Multiplies the fighter's friction attribute wherever this state slows the fighter down.
constexpr u32 friction_factor = 0x60;

template <u32 Self>
void enter_turn_when_backward(Cpu& cpu, bool keep_frame) {
  // Shared body of the two entry checks. It returns 1 in r3 after entering the turn and 0 if the
  // stick is not far enough backward.
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 x = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  if (!fcmp_less_or_equal(cpu.regs, x, ft_common_f32(cpu, turn_threshold))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // ftCo_TurnRun_Enter takes its start frame in f1, so this must be set right before the call. The
  // turn either continues from the current animation frame or starts at zero.
  set_fpr(cpu.regs, 1, keep_frame ? f32_at(cpu, fp + f::anim_frame) : 0.0);
  call_from<Self, at::ftCo_TurnRun_Enter>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// Differs from the next check only in keeping the current animation frame.
void fn_800C9CEC(Cpu& cpu) { enter_turn_when_backward<at::fn_800C9CEC>(cpu, true); }
void fn_800C9D40(Cpu& cpu) { enter_turn_when_backward<at::fn_800C9D40>(cpu, false); }

void ftCo_TurnRun_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_TurnRun_Enter;
  const u32 gobj = cpu.regs.gpr[3];
  // Saved before the calls below, which may overwrite f1.
  const f64 start = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + script_flag_1, 0);
  // Taken while the facing still points along the run; the flip comes later, in ftCo_TurnRun_Anim.
  store_f32(cpu, fp + turnrun_facing, f32_at(cpu, fp + f::facing_dir));
  sc::change_motion_state<self>(cpu, gobj, kTurnRunState, kTurnRunFlags, ppc::frsp(start));
  rt::write32(cpu, fp + turnrun_paused, 0);
  // The sound plays only for a fighter whose attached_item_a field is nonzero.
  if (rt::read32(cpu, fp + f::attached_item_a) != 0) call_from<self, at::ft_PlaySFX>(cpu, {fp, kTurnSound, 127, 64});
}

// K tells apart the two calls that ftCo_TurnRun_Anim makes to the same callee.
template <u32 Self, u32 K>
void set_rate(Cpu& cpu, u32 gobj, f64 rate) {
  set_fpr(cpu.regs, 1, rate);
  call_from<Self, at::ftAnim_SetAnimRate, K>(cpu, {gobj});
}

void ftCo_TurnRun_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_TurnRun_Anim;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The first pass with the flag set stops the animation. Later passes wait until the old motion
  // is spent, then restart it and flip the facing.
  if (rt::read32(cpu, fp + script_flag_1) != 0) {
    if (rt::read32(cpu, fp + turnrun_paused) != 0) {
      // Positive while the fighter still slides the old way: old facing -1.0 with speed -0.5 gives
      // 0.5 and keeps waiting. A product of 0.005, or any negative one, ends the freeze.
      const f64 p = ppc::fmuls(f32_at(cpu, fp + turnrun_facing), f32_at(cpu, fp + f::ground_vel));
      if (fcmp_less_or_equal(r, p, ppc::single_to_double(kResumeSpeedBits))) {
        set_rate<self, 0>(cpu, gobj, 1.0);
        // Clearing the flag keeps the next pass from flipping the facing back.
        rt::write32(cpu, fp + script_flag_1, 0);
        store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
      }
    } else {
      set_rate<self, 1>(cpu, gobj, 0.0);
      rt::write32(cpu, fp + turnrun_paused, 1);
    }
  }
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // The run gets the first chance; only a zero result leads to the other ending.
  if (call_from<self, at::fn_800CA644>(cpu, {gobj}) == 0) call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

void ftCo_TurnRun_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_TurnRun_Phys;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Both values live in the guest stack frame, just above r1, so they are valid only after the
  // frame has been entered. Each store rounds to single precision.
  const u32 target = r.gpr[1] + 8, accel = r.gpr[1] + 12;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 stick = fp + f::lstick_x;
  const u32 speed = fp + f::ground_vel;
  const u32 friction = fp + f::attr_friction;
  // The acceleration is the stick times one attribute, plus a fixed push on the stick's side.
  // Stick -0.5, factor 0.1 and push 0.02 give -0.05 - 0.02 = -0.07. A centred stick takes the
  // negative push, but its zero target then sends it to the friction branch.
  store_f32(cpu, accel, ppc::fmuls(f32_at(cpu, stick), f32_at(cpu, fp + f::attr_run_accel)));
  const f64 push = f32_at(cpu, fp + f::attr_run_accel_base);
  const f64 d = fcmp_greater(r, f32_at(cpu, stick), 0.0) ? push : ppc::fneg(push);
  store_f32(cpu, accel, ppc::fadds(f32_at(cpu, accel), d));
  store_f32(cpu, target, ppc::fmuls(f32_at(cpu, stick), f32_at(cpu, fp + f::attr_ground_vel_limit)));
  // The turn-around push applies only while the stick is off centre and pushes against the old
  // facing. Otherwise the fighter just slows down.
  const bool turning = !fcmp_equal(r, f32_at(cpu, target), 0.0) &&
                       fcmp_less(r, ppc::fmuls(f32_at(cpu, fp + turnrun_facing), f32_at(cpu, accel)), 0.0);
  if (turning) {
    // Asks whether one more step would pass the target speed on the given side. It reads the
    // stored acceleration each time, so the second use sees the adjusted value.
    const auto beyond = [&](bool above) {
      const f64 next = ppc::fadds(f32_at(cpu, speed), f32_at(cpu, accel));
      return above ? fcmp_greater(r, next, f32_at(cpu, target)) : fcmp_less(r, next, f32_at(cpu, target));
    };
    const bool pushing_up = fcmp_greater(r, f32_at(cpu, accel), 0.0);
    // Past the target, friction works against the push. With target -1.0, speed -0.98, push -0.07
    // and a friction product of 0.08, the next speed would be -1.05, so the push becomes 0.01.
    if (beyond(pushing_up)) {
      const f64 a = f32_at(cpu, accel);
      const f64 fr = f32_at(cpu, friction), factor = ft_common_f32(cpu, friction_factor);
      store_f32(cpu, accel, pushing_up ? ppc::fnmsubs(fr, factor, a) : ppc::fmadds(fr, factor, a));
      // If friction overshoots back across the target, the step is cut to land exactly on it. In
      // that example -0.97 lies above -1.0, so the acceleration becomes -0.02.
      if (beyond(!pushing_up)) store_f32(cpu, accel, ppc::fsubs(f32_at(cpu, target), f32_at(cpu, speed)));
    }
    store_f32(cpu, fp + f::ground_vel_add_a, f32_at(cpu, accel));
  } else {
    // The callee expects the deceleration in f1, rounded to single precision.
    set_fpr(r, 1, ppc::frsp(ppc::fmuls(f32_at(cpu, friction), ft_common_f32(cpu, friction_factor))));
    call_from<self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  }
  // Needed after both branches, since it carries the ground movement over into the fighter's own
  // velocity.
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

void ftCo_TurnRun_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_TurnRun_Coll;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A zero result means there is no ground to stay on: the fighter falls, and the flag test below
  // is skipped because the state has changed.
  if (call_from<self, at::ft_800827A0>(cpu, {gobj}) == 0) {
    call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  if ((rt::read32(cpu, fp + coll_flags) & kStopFlags) != 0) call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
}

// The input row has no body of its own and forwards to fn_800CAF78.
constexpr game::Port kPorts[] = {
    {at::fn_800C9CEC, fn_800C9CEC, rt::return_kind::r3},
    {at::fn_800C9D40, fn_800C9D40, rt::return_kind::r3},
    {at::ftCo_TurnRun_Enter, ftCo_TurnRun_Enter, rt::return_kind::none},
    {at::ftCo_TurnRun_Anim, ftCo_TurnRun_Anim, rt::return_kind::none},
    {at::ftCo_TurnRun_IASA, sc::forward<at::ftCo_TurnRun_IASA, at::fn_800CAF78>, rt::return_kind::none},
    {at::ftCo_TurnRun_Phys, ftCo_TurnRun_Phys, rt::return_kind::none},
    {at::ftCo_TurnRun_Coll, ftCo_TurnRun_Coll, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_TurnRun
