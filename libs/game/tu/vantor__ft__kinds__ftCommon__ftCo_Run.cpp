// The run: its three stick-forward entry tests, its entries with the
// post-turn lock, the animation rate that follows the speed, the input chain
// and the acceleration worked out from the stick.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/run_interrupts.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Run {
namespace {

namespace at {
constexpr u32 fn_800CA5F0 = 0x800CA5F0;
constexpr u32 fn_800CA644 = 0x800CA644;
constexpr u32 fn_800CA698 = 0x800CA698;
constexpr u32 ftCo_Run_Enter = 0x800CA6F4;
constexpr u32 ftCo_Run_Enter_Full = 0x800CA71C;
constexpr u32 ftCo_Run_Anim = 0x800CA77C;
constexpr u32 ftCo_Run_IASA = 0x800CA830;
constexpr u32 ftCo_Run_Phys = 0x800CA95C;
constexpr u32 ftCo_Run_Coll = 0x800CAA2C;

constexpr u32 ftCommon_CalcGroundAccel_DashRun = 0x8007C98C;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;
constexpr u32 fn_800C9D40 = 0x800C9D40;
constexpr u32 ftCo_RunBrake_CheckInput = 0x800CABC4;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Counts down by 1 in Anim. While it is above 0, IASA skips its last two checks.
constexpr u32 run_lock_frames = 0x2340;  // f32
// Seeded with the ground speed on entry, then rewritten by Phys from the stick's target speed;
// Anim uses it on ground with a friction multiplier below 1.
constexpr u32 run_anim_speed = 0x2344;   // f32
constexpr u32 kRunState = 21;
// ftCommonData
constexpr u32 run_threshold = 0x58;
constexpr u32 accel_falloff = 0x5C;
constexpr u32 friction_factor = 0x60;
constexpr u32 post_turn_lock = 0x430;
constexpr u32 anim_speed_factor = 0x440;

// The product is positive only when stick and facing point the same way: -0.9 with facing -1 gives
// 0.9, which passes a threshold of 0.6, while 0.9 with facing -1 gives -0.9 and fails.
bool stick_forward(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 x = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  return fcmp_greater_or_equal(cpu.regs, x, ft_common_f32(cpu, run_threshold));
}

// An entry test: the run without a lock, or with the post-turn one, once the
// stick is held forward.
template <u32 Self>
void enter_run_when_forward(Cpu& cpu, bool post_turn) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!stick_forward(cpu, gobj)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The lock travels in f1, where ftCo_Run_Enter expects it, and is loaded only after the stick
  // test has finished its float work.
  set_fpr(cpu.regs, 1, post_turn ? ft_common_f32(cpu, post_turn_lock) : 0.0);
  call_from<Self, at::ftCo_Run_Enter>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

void fn_800CA5F0(Cpu& cpu) { enter_run_when_forward<at::fn_800CA5F0>(cpu, false); }
void fn_800CA644(Cpu& cpu) { enter_run_when_forward<at::fn_800CA644>(cpu, true); }

// The third test keeps the animation going: it passes the current frame as the start and a stored
// value as the rate. It calls the full entry directly, because ftCo_Run_Enter would force start 0
// and rate 1.
void fn_800CA698(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = r.gpr[3];
  if (!stick_forward(cpu, gobj)) {
    r.gpr[3] = 0;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  set_fpr(r, 1, 0.0);
  set_fpr(r, 2, f32_at(cpu, fp + f::anim_frame));
  set_fpr(r, 3, f32_at(cpu, fp + f::pulse_value));
  call_from<at::fn_800CA698, at::ftCo_Run_Enter_Full>(cpu, {gobj});
  r.gpr[3] = 1;
}

void ftCo_Run_Enter(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  // Only the lock in f1 comes from the caller; it is rounded to single precision before being
  // passed on.
  set_fpr(r, 1, ppc::frsp(r.fpr[1].ps0));
  set_fpr(r, 2, 0.0);
  set_fpr(r, 3, 1.0);
  call_from<at::ftCo_Run_Enter, at::ftCo_Run_Enter_Full>(cpu, {r.gpr[3]});
}

void ftCo_Run_Enter_Full(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Run_Enter_Full;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  // Copied before the state change, whose own float arguments replace f1 to f3; the lock is needed
  // again afterwards.
  const f64 lock = r.fpr[1].ps0, start = r.fpr[2].ps0, rate = r.fpr[3].ps0;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kRunState, 0, ppc::frsp(start), ppc::frsp(rate), 0.0);
  store_f32(cpu, fp + run_lock_frames, lock);
  // Gives Anim a usable speed in case it runs before the first Phys call has written one.
  store_f32(cpu, fp + run_anim_speed, f32_at(cpu, fp + f::ground_vel));
}

void ftCo_Run_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Run_Anim;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ft_GetGroundFrictionMultiplier>(cpu, {fp});
  // On slippery ground the real speed lags behind the stick, so the legs follow the speed aimed
  // for; on other ground they follow the real one.
  const f64 v = f32_at(cpu, fp + (fcmp_less(r, r.fpr[1].ps0, 1.0) ? run_anim_speed : f::ground_vel));
  // Stays 0, a halted animation, when the fighter stands still or slides against its facing.
  // Otherwise the speed's size counts: -1.5 with facing -1 passes the test, and divided by an
  // attribute of 2.0 gives a rate of 0.75.
  f64 rate = 0.0;
  if (!fcmp_less_or_equal(r, ppc::fmuls(v, f32_at(cpu, fp + f::facing_dir)), 0.0)) {
    const f64 size = fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v;
    rate = ppc::fdivs(size, f32_at(cpu, fp + f::attr_run_anim_speed));
  }
  set_fpr(r, 1, ppc::frsp(rate));
  call_from<self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  const f64 lock = f32_at(cpu, fp + run_lock_frames);
  // A lock that is not a whole number ends below 0, such as 1.5, 0.5, -0.5, which is why lock_over
  // tests for 0 or less and not for equality.
  if (fcmp_greater(r, lock, 0.0)) store_f32(cpu, fp + run_lock_frames, ppc::fsubs(lock, 1.0));
}

bool lock_over(Cpu& cpu, u32 fp) { return fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + run_lock_frames), 0.0); }

void ftCo_Run_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Run_IASA;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // These actions are open during the lock too; only the two checks below wait for it to end.
  if (run_interrupts<self>(cpu, gobj)) return;
  if (lock_over(cpu, fp) && call_from<self, at::fn_800C9D40>(cpu, {gobj}) != 0) return;
  // Reached when the lock still runs or the check above declined; the lock is read again from
  // memory, so the brake test waits for it as well.
  if (lock_over(cpu, fp)) call_from<self, at::ftCo_RunBrake_CheckInput>(cpu, {gobj});
}

// Works out an acceleration and a target speed from the stick, then leaves applying them to the
// two ground movement callees.
void ftCo_Run_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Run_Phys;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 accel = r.gpr[1] + 8, target = r.gpr[1] + 12;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 stick = fp + f::lstick_x;
  // A part that grows with the stick plus a fixed part with the stick's sign. With a stick of 0.5,
  // a factor of 0.1 and a base of 0.02 this gives 0.05 + 0.02 = 0.07. A centred stick takes the
  // negative branch.
  store_f32(cpu, accel, ppc::fmuls(f32_at(cpu, stick), f32_at(cpu, fp + f::attr_run_accel)));
  const f64 push = f32_at(cpu, fp + f::attr_run_accel_base);
  const f64 d = fcmp_greater(r, f32_at(cpu, stick), 0.0) ? push : ppc::fneg(push);
  store_f32(cpu, accel, ppc::fadds(f32_at(cpu, accel), d));
  store_f32(cpu, target, ppc::fmuls(f32_at(cpu, stick), f32_at(cpu, fp + f::attr_ground_vel_limit)));
  // Keeps the division below from having a zero divisor when the stick is centred.
  if (!fcmp_equal(r, f32_at(cpu, target), 0.0)) {
    const f64 ratio = ppc::fdivs(f32_at(cpu, fp + f::ground_vel), f32_at(cpu, target));
    // Acceleration fades only while the speed is between 0 and the target. At 0.75 of the target
    // with a falloff of 2 the factor is 0.25 * 2 = 0.5, so 0.07 becomes 0.035. Moving the other
    // way, standing still or being at or past the target leaves it unscaled.
    if (fcmp_greater(r, ratio, 0.0) && fcmp_less(r, ratio, 1.0)) {
      const f64 falloff = ppc::fmuls(ppc::fsubs(1.0, ratio), ft_common_f32(cpu, accel_falloff));
      store_f32(cpu, accel, ppc::fmuls(f32_at(cpu, accel), falloff));
    }
  }
  // Stored for the next Anim call; it follows the stick's target and not the speed reached.
  store_f32(cpu, fp + run_anim_speed, ppc::fmuls(f32_at(cpu, target), ft_common_f32(cpu, anim_speed_factor)));
  const f64 friction = ppc::fmuls(f32_at(cpu, fp + f::attr_friction), ft_common_f32(cpu, friction_factor));
  set_fpr(r, 1, ppc::frsp(f32_at(cpu, accel)));
  set_fpr(r, 2, ppc::frsp(f32_at(cpu, target)));
  set_fpr(r, 3, ppc::frsp(friction));
  call_from<self, at::ftCommon_CalcGroundAccel_DashRun>(cpu, {fp});
  // Must follow the acceleration call, as it carries the ground movement over to the fighter's own
  // movement.
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::fn_800CA5F0, fn_800CA5F0, rt::return_kind::r3},
    {at::fn_800CA644, fn_800CA644, rt::return_kind::r3},
    {at::fn_800CA698, fn_800CA698, rt::return_kind::r3},
    {at::ftCo_Run_Enter, ftCo_Run_Enter, rt::return_kind::none},
    {at::ftCo_Run_Enter_Full, ftCo_Run_Enter_Full, rt::return_kind::none},
    {at::ftCo_Run_Anim, ftCo_Run_Anim, rt::return_kind::none},
    {at::ftCo_Run_IASA, ftCo_Run_IASA, rt::return_kind::none},
    {at::ftCo_Run_Phys, ftCo_Run_Phys, rt::return_kind::none},
    {at::ftCo_Run_Coll, sc::forward<at::ftCo_Run_Coll, c::ft_800844EC>, rt::return_kind::none},
};
// The three entry tests come first because of their addresses; the order here is by address, not
// by use.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Run
