// The run brake: the skid out of a run, with its friction, the animation
// frozen while the fighter is still fast, the brake time and its cancels.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RunBrake {
namespace {

namespace at {
// Puts C++ functions behind fixed guest addresses for one fighter state; they take the gobj in
// guest r3 and keep their state in guest memory, in the Fighter record. CheckInput decides whether
// to brake and calls Enter, which resets the flags and loads the timer. After that Anim runs the
// freeze and the countdown, IASA tries the ways out, Phys slows the fighter and Coll only
// forwards. Enter has to come first, because Anim and IASA read words that it initialises.
constexpr u32 ftCo_RunBrake_CheckInput = 0x800CABC4;
constexpr u32 ftCo_RunBrake_Enter = 0x800CAC18;
constexpr u32 ftCo_RunBrake_Anim = 0x800CAC9C;
constexpr u32 ftCo_RunBrake_IASA = 0x800CADB0;
constexpr u32 ftCo_RunBrake_Phys = 0x800CAE18;
constexpr u32 ftCo_RunBrake_Coll = 0x800CAE60;

constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 fn_800C9CEC = 0x800C9CEC;
constexpr u32 fn_800CAF78 = 0x800CAF78;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Opens the second cancel in IASA while it is non-zero.
constexpr u32 script_flag_0 = 0x2200;
// Arms the freeze in Anim, which clears it again when the animation resumes.
constexpr u32 script_flag_1 = 0x2204;
// Stays 1 after the animation has resumed and goes back to 0 only in Enter.
constexpr u32 frozen = 0x2340;        // u32
// Counted down by 1.0 in Anim and held at 0.0, which ends the state.
constexpr u32 brake_frames = 0x2344;  // f32
constexpr u32 kRunBrakeState = 23;
constexpr u32 kBrakeSound = 0x119;
// ftCommonData
constexpr u32 brake_dead_zone = 0x58;
constexpr u32 friction_factor = 0x60;
constexpr u32 freeze_speed = 0x42C;

// Returns 1 in r3 once the brake has been entered and 0 if nothing was done. A stick exactly at
// the dead zone does not brake, as the comparison is strict.
void ftCo_RunBrake_CheckInput(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 a = ppc::fabs(f32_at(cpu, gobj_user_data(cpu, gobj) + f::lstick_x));
  if (!fcmp_less(cpu.regs, a, ft_common_f32(cpu, brake_dead_zone))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<at::ftCo_RunBrake_CheckInput, at::ftCo_RunBrake_Enter>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

void ftCo_RunBrake_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_RunBrake_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The script flags are cleared before the state change and the other two words are written after
  // it, so anything the change itself stores in the flags survives.
  rt::write32(cpu, fp + script_flag_0, 0);
  rt::write32(cpu, fp + script_flag_1, 0);
  sc::change_motion_state<self>(cpu, gobj, kRunBrakeState, 0);
  rt::write32(cpu, fp + frozen, 0);
  store_f32(cpu, fp + brake_frames, f32_at(cpu, fp + f::attr_brake_time));
  if (rt::read32(cpu, fp + f::attached_item_a) != 0)
    call_from<self, at::ft_PlaySFX>(cpu, {fp, kBrakeSound, 0x7F, 0x40});
}

// The freeze and the timer are independent: the timer also runs while the animation is held at
// rate 0, so a frozen brake still ends.
void ftCo_RunBrake_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_RunBrake_Anim;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + script_flag_1) != 0) {
    const f64 threshold = ft_common_f32(cpu, freeze_speed);
    const f64 v = f32_at(cpu, fp + f::ground_vel);
    // Takes the speed without its direction: with a threshold of 2.0, a velocity of -2.5 gives 2.5
    // and freezes the animation.
    const f64 m = fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v;
    if (rt::read32(cpu, fp + frozen) != 0) {
      if (fcmp_less_or_equal(r, m, threshold)) {
        set_fpr(r, 1, 1.0);
        call_from<self, at::ftAnim_SetAnimRate, 0>(cpu, {gobj});
        // Disarms the freeze, so later calls skip this block unless the flag is set again.
        rt::write32(cpu, fp + script_flag_1, 0);
      }
    } else if (fcmp_greater_or_equal(r, m, threshold)) {
      set_fpr(r, 1, 0.0);
      call_from<self, at::ftAnim_SetAnimRate, 1>(cpu, {gobj});
      rt::write32(cpu, fp + frozen, 1);
    }
  }
  const f64 left = f32_at(cpu, fp + brake_frames);
  // A timer of 1.5 goes to 0.5, then to -0.5, which is stored as 0.0. The clamp matters because
  // the end test below looks for exactly zero; a brake time of zero ends the state on the first
  // call.
  if (!fcmp_equal(r, left, 0.0)) {
    store_f32(cpu, fp + brake_frames, ppc::fsubs(left, 1.0));
    if (fcmp_less(r, f32_at(cpu, fp + brake_frames), 0.0)) store_f32(cpu, fp + brake_frames, 0.0);
  }
  if (sc::animation_ended<self>(cpu, gobj) || fcmp_equal(r, f32_at(cpu, fp + brake_frames), 0.0))
    call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

void ftCo_RunBrake_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_RunBrake_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A non-zero result means the callee has acted, so the remaining checks are skipped. The order
  // is therefore the priority of the cancels.
  if (call_from<self, at::fn_800CAF78>(cpu, {gobj}) != 0) return;
  if (rt::read32(cpu, fp + script_flag_0) != 0 && call_from<self, at::fn_800C9CEC>(cpu, {gobj}) != 0) return;
  call_from<self, c::ftCo_800D5FB0>(cpu, {gobj});
}

void ftCo_RunBrake_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_RunBrake_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The friction goes to the callee in f1, the first float argument register: a factor of 1.5 and
  // an attribute of 0.08 give 0.12. The ground velocity is slowed before the movement is derived
  // from it.
  set_fpr(cpu.regs, 1, ppc::fmuls(ft_common_f32(cpu, friction_factor), f32_at(cpu, fp + f::attr_friction)));
  call_from<self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_RunBrake_CheckInput, ftCo_RunBrake_CheckInput, rt::return_kind::r3},
    {at::ftCo_RunBrake_Enter, ftCo_RunBrake_Enter, rt::return_kind::none},
    {at::ftCo_RunBrake_Anim, ftCo_RunBrake_Anim, rt::return_kind::none},
    {at::ftCo_RunBrake_IASA, ftCo_RunBrake_IASA, rt::return_kind::none},
    {at::ftCo_RunBrake_Phys, ftCo_RunBrake_Phys, rt::return_kind::none},
    {at::ftCo_RunBrake_Coll, sc::forward<at::ftCo_RunBrake_Coll, c::ft_80084280>, rt::return_kind::none},
};
// Stops the build if the addresses are out of order, so a new port goes in at its place by
// address.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_RunBrake
