// The dash: the stick-flick test, the entry with its speed impulse, the
// frame-by-frame interrupts with the damping of the ground speed when one of
// them takes over, and the dash acceleration.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Dash {
namespace {

namespace at {
constexpr u32 ftCo_Dash_CheckInput = 0x800CA094;
constexpr u32 ftCo_Dash_Enter = 0x800CA120;
constexpr u32 ftCo_Dash_Anim = 0x800CA1F4;
constexpr u32 ftCo_Dash_IASA = 0x800CA230;
constexpr u32 ftCo_Dash_Phys = 0x800CA53C;
constexpr u32 ftCo_Dash_Coll = 0x800CA5D0;

constexpr u32 ftCommon_CalcGroundAccel_DashRun = 0x8007C98C;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_800804A0 = 0x800804A0;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_AttackDash_CheckInput = 0x8008B3E4;
constexpr u32 ftCo_AttackDash_SetMv0 = 0x8008B584;
constexpr u32 ftCo_AttackS4_8008C114 = 0x8008C114;
constexpr u32 ftCo_80091AD8 = 0x80091AD8;
constexpr u32 ftCo_80091B9C = 0x80091B9C;
constexpr u32 ftCo_80094E54 = 0x80094E54;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 ftCo_80099264 = 0x80099264;
constexpr u32 ftCo_Turn_Enter_Vorsh = 0x800C9C74;
constexpr u32 fn_800CA5F0 = 0x800CA5F0;
constexpr u32 fn_800CAF78 = 0x800CAF78;
constexpr u32 ftCo_800D8A38 = 0x800D8A38;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Cleared on entry to the dash; dash_interrupts calls fn_800CA5F0 only once this has become
// nonzero.
constexpr u32 script_flag_0 = 0x2200;
// Set on entry and reset to zero by the next physics step; while nonzero it tells ftCo_Dash_Phys
// to hold back the stick acceleration.
constexpr u32 dash_impulse = 0x2340;   // f32
constexpr u32 dash_argument = 0x2344;  // u32: 1 from a flick, 0 from a turn
constexpr u32 kDashState = 20;
// Stored as the stick's push count so that the flick that started this dash fails the window test
// in dash_test and cannot trigger another. The byte is read unsigned, so it compares as 254 and
// not as -2.
constexpr u8 kFlickUsed = 254;
constexpr u32 kDashSound = 280;
constexpr u32 kItemThrowDash = 108;
// ftCommonData
constexpr u32 flick_threshold = 0x3C;
constexpr u32 flick_window = 0x40;  // s32
// This and the next two limits are compared with the animation frame, and a frame equal to the
// limit still counts as inside.
constexpr u32 early_window_end = 0x44;
constexpr u32 early_roll_end = 0x48;
constexpr u32 turn_window_end = 0x4C;
constexpr u32 damping = 0x54;
constexpr u32 friction_factor = 0x60;

// The stick flicked sideways: a dash the way the fighter faces, else the
// immediate turn. K: the site of the two entries in Self.
template <u32 Self, u32 K>
bool dash_test(Cpu& cpu, u32 gobj, u32 fp) {
  rt::Regs& r = cpu.regs;
  // The magnitude is compared, so left and right flicks count alike, and a stick exactly at the
  // threshold passes.
  if (fcmp_less(r, ppc::fabs(f32_at(cpu, fp + f::lstick_x)), ft_common_f32(cpu, flick_threshold))) return false;
  // A count equal to the window is already too late: with a window of 2, only counts 0 and 1 pass.
  if (i32(rt::read8(cpu, fp + f::lstick_x_push_frames)) >= i32(ft_common_word(cpu, flick_window))) return false;
  // The sign tells whether stick and facing agree. Stick -0.9 with facing -1 gives 0.9 and dashes;
  // the same stick with facing 1 gives -0.9 and turns.
  const f64 d = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  if (fcmp_greater_or_equal(r, d, 0.0))
    call_from<Self, at::ftCo_Dash_Enter, K>(cpu, {gobj, 1});
  else
    call_from<Self, at::ftCo_Turn_Enter_Vorsh, K>(cpu, {gobj});
  // True for the turn as well as the dash, so callers learn only that a new state was entered, not
  // which one.
  return true;
}

void ftCo_Dash_CheckInput(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = dash_test<at::ftCo_Dash_CheckInput, 0>(cpu, gobj, gobj_user_data(cpu, gobj)) ? 1 : 0;
}

// Takes the object in r3 and the origin of the dash in r4. The origin is kept until the end and
// stored for dash_interrupts, which gives a flicked dash extra options in its first frames.
void ftCo_Dash_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Dash_Enter;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], argument = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + script_flag_0, 0);
  sc::change_motion_state<self>(cpu, gobj, kDashState, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Marks the flick as spent, after the state change so that the change cannot overwrite it.
  rt::write8(cpu, fp + f::lstick_x_push_frames, kFlickUsed);
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  f64 v = ppc::fmuls(facing, f32_at(cpu, fp + f::attr_dash_initial_speed));
  // Speed already held in the facing direction is taken off the impulse: facing 1, initial speed
  // 1.5 and ground speed 0.5 leave 1.0. Ground speed against the facing, such as -0.5, is not
  // counted and the full 1.5 stays.
  if (fcmp_greater_or_equal(r, ppc::fmuls(f32_at(cpu, fp + f::ground_vel), f32_at(cpu, fp + f::facing_dir)), 0.0))
    v = ppc::fsubs(v, f32_at(cpu, fp + f::ground_vel));
  store_f32(cpu, fp + dash_impulse, v);
  set_fpr(r, 1, f32_at(cpu, fp + dash_impulse));
  call_from<self, at::ftCommon_800804A0>(cpu, {fp});
  rt::write32(cpu, fp + dash_argument, argument);
  if (rt::read32(cpu, fp + f::attached_item_a) != 0) call_from<self, at::ft_PlaySFX>(cpu, {fp, kDashSound, 127, 64});
}

// The difference matters to ftCo_Dash_IASA alone: damp_and_stop makes it reduce the ground speed
// after the new state was entered, stop leaves the speed as it is.
enum class Interrupt { none, stop, damp_and_stop };

template <u32 Self, u32 Target, u32 K = rt::kSoleSite>
bool acts(Cpu& cpu, u32 gobj) {
  // A nonzero r3 means the callee took over. K keeps call sites apart where one function calls the
  // same target more than once.
  return call_from<Self, Target, K>(cpu, {gobj}) != 0;
}

// Tries the interrupts for the current stretch of the dash, then those common to all stretches.
// The first one that acts ends the search, so the order of the tests is their priority, and moving
// one changes which action wins when several inputs arrive together.
Interrupt dash_interrupts(Cpu& cpu, u32 gobj, u32 fp) {
  constexpr u32 self = at::ftCo_Dash_IASA;
  rt::Regs& r = cpu.regs;
  const auto frame_at_most = [&](u32 end) {
    return fcmp_less_or_equal(r, f32_at(cpu, fp + f::anim_frame), ft_common_f32(cpu, end));
  };
  // A dash out of a turn has a zero argument and never enters this branch; even on its first
  // frames it starts with the turn window below.
  if (rt::read32(cpu, fp + dash_argument) != 0 && frame_at_most(early_window_end)) {
    if (acts<self, c::ftCo_SpecialS_CheckInput, 0>(cpu, gobj)) return Interrupt::damp_and_stop;
    // The item check runs only with an item in hand, and takes the fighter data where the
    // neighbouring tests take the object.
    if (rt::read32(cpu, fp + f::held_item) != 0 && call_from<self, at::ftCo_80094E54>(cpu, {fp}) != 0) {
      call_from<self, at::ftCo_800957F4>(cpu, {gobj, kItemThrowDash});
      return Interrupt::damp_and_stop;
    }
    if (acts<self, at::ftCo_800D8A38, 0>(cpu, gobj)) return Interrupt::stop;
    if (acts<self, at::ftCo_AttackS4_8008C114>(cpu, gobj)) return Interrupt::damp_and_stop;
    // A second, separate limit for this one test: it needs both the early window and its own end
    // frame to hold.
    if (frame_at_most(early_roll_end) && acts<self, at::ftCo_80099264>(cpu, gobj)) return Interrupt::damp_and_stop;
  } else if (frame_at_most(turn_window_end)) {
    if (acts<self, c::ftCo_SpecialS_CheckInput, 1>(cpu, gobj)) return Interrupt::damp_and_stop;
    if (acts<self, at::ftCo_800D8A38, 1>(cpu, gobj)) return Interrupt::stop;
    // The follow-up call belongs to a successful check only, and the speed is kept so the attack
    // carries the dash's momentum.
    if (acts<self, at::ftCo_AttackDash_CheckInput>(cpu, gobj)) {
      call_from<self, at::ftCo_AttackDash_SetMv0>(cpu, {gobj});
      return Interrupt::stop;
    }
    // Requiring the stick to point against the facing means dash_test can only choose the turn
    // here; a forward flick cannot restart the dash inside this window.
    if (fcmp_less(r, ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir)), 0.0) &&
        dash_test<self, 0>(cpu, gobj, fp))
      return Interrupt::damp_and_stop;
    // The frames left in the window, cut toward zero: an end of 20 at frame 17.25 leaves 2.75 and
    // passes 2.
    const f64 left = ppc::fsubs(ft_common_f32(cpu, turn_window_end), f32_at(cpu, fp + f::anim_frame));
    if (call_from<self, at::ftCo_80091AD8>(cpu, {gobj, u32(ppc::truncate_to_i32(left))}) != 0)
      return Interrupt::damp_and_stop;
  } else {
    if (acts<self, at::ftCo_800D8A38, 2>(cpu, gobj)) return Interrupt::stop;
    // Beyond both windows the direction is no longer restricted, so a fresh flick may restart the
    // dash or turn the fighter around.
    if (dash_test<self, 1>(cpu, gobj, fp)) return Interrupt::damp_and_stop;
    if (acts<self, c::ftCo_80091A4C>(cpu, gobj)) {
      call_from<self, at::ftCo_80091B9C>(cpu, {gobj});
      return Interrupt::damp_and_stop;
    }
  }
  if (acts<self, c::ftCo_800DE9D8>(cpu, gobj)) return Interrupt::damp_and_stop;
  if (acts<self, at::fn_800CAF78>(cpu, gobj)) return Interrupt::stop;
  if (rt::read32(cpu, fp + script_flag_0) == 0) return Interrupt::stop;
  call_from<self, at::fn_800CA5F0>(cpu, {gobj});
  return Interrupt::stop;
}

// The damping comes after the interrupt has entered its state, so it acts on the ground speed that
// state entry left behind.
void ftCo_Dash_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Dash_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (dash_interrupts(cpu, gobj, fp) != Interrupt::damp_and_stop) return;
  call_from<self, at::ft_GetGroundFrictionMultiplier>(cpu, {fp});
  // The multiplier comes back in f1 and has to be read before anything else uses that register.
  const f64 m = cpu.regs.fpr[1].ps0;
  const f64 g = f32_at(cpu, fp + f::ground_vel);
  // Computes g - g * damping * m. With speed 2, damping 0.25 and multiplier 1, the speed becomes
  // 1.5; a negative speed shrinks toward zero in the same way.
  store_f32(cpu, fp + f::ground_vel, ppc::fmadds(ppc::fneg(ppc::fmuls(g, ft_common_f32(cpu, damping))), m, g));
}

void ftCo_Dash_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Dash_Phys;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Two slots in this function's own stack frame, so they must be worked out after frame_enter has
  // moved r1. Passing the values through them stores each as a single.
  const u32 accel = r.gpr[1] + 8, target = r.gpr[1] + 12;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The first step after entry only consumes the impulse, and stick acceleration begins a frame
  // later. An impulse of exactly zero, as when the ground speed already equals the initial speed,
  // starts it at once.
  if (!fcmp_equal(r, f32_at(cpu, fp + dash_impulse), 0.0)) {
    store_f32(cpu, fp + dash_impulse, 0.0);
  } else {
    const u32 stick = fp + f::lstick_x;
    store_f32(cpu, accel, ppc::fmuls(f32_at(cpu, stick), f32_at(cpu, fp + f::attr_run_accel)));
    const f64 push = f32_at(cpu, fp + f::attr_run_accel_base);
    // The base push takes the stick's sign: stick 0.5, run acceleration 0.1 and base 0.02 give
    // 0.07, stick -0.5 gives -0.07. A centred stick takes the negative side, with a target speed
    // of 0.
    const f64 d = fcmp_greater(r, f32_at(cpu, stick), 0.0) ? push : ppc::fneg(push);
    store_f32(cpu, accel, ppc::fadds(f32_at(cpu, accel), d));
    store_f32(cpu, target, ppc::fmuls(f32_at(cpu, stick), f32_at(cpu, fp + f::attr_ground_vel_limit)));
    // Acceleration, target speed and scaled friction go in f1 to f3, in that order, beside the
    // fighter data in r3.
    set_fpr(r, 1, f32_at(cpu, accel));
    set_fpr(r, 2, f32_at(cpu, target));
    set_fpr(r, 3, ppc::frsp(ppc::fmuls(f32_at(cpu, fp + f::attr_friction), ft_common_f32(cpu, friction_factor))));
    call_from<self, at::ftCommon_CalcGroundAccel_DashRun>(cpu, {fp});
  }
  // Runs on both paths, so the frame that only consumes the impulse still turns ground speed into
  // movement.
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// Addresses must ascend, as asserted below. Only the input test reports a result in r3; the end of
// the animation leads to ft_8008A2BC.
constexpr game::Port kPorts[] = {
    {at::ftCo_Dash_CheckInput, ftCo_Dash_CheckInput, rt::return_kind::r3},
    {at::ftCo_Dash_Enter, ftCo_Dash_Enter, rt::return_kind::none},
    {at::ftCo_Dash_Anim, sc::on_animation_end<at::ftCo_Dash_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_Dash_IASA, ftCo_Dash_IASA, rt::return_kind::none},
    {at::ftCo_Dash_Phys, ftCo_Dash_Phys, rt::return_kind::none},
    {at::ftCo_Dash_Coll, sc::forward<at::ftCo_Dash_Coll, c::ft_800844EC>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Dash
