// Kerrath's up special: a rising jump that lifts off when the action script
// signals (on the ground) or at once (in the air), steered by the stick,
// one turn-around, an effect on the fighter until it ends in the special
// fall, a special landing or a ledge.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_kerrath.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/interruption_hooks.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/script_variables.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrathspecialhi {
namespace {

namespace at {
constexpr u32 ftKh_SpecialHi_Enter = 0x8012A674;
constexpr u32 ftKh_SpecialAirHi_Enter = 0x8012A738;
constexpr u32 ftKh_SpecialHi_Anim = 0x8012A81C;
constexpr u32 ftKh_SpecialAirHi_Anim = 0x8012A8C4;
constexpr u32 ftKh_SpecialHi_IASA = 0x8012A96C;
constexpr u32 ftKh_SpecialAirHi_IASA = 0x8012AA3C;
constexpr u32 ftKh_SpecialHi_Phys = 0x8012AB0C;
constexpr u32 ftKh_SpecialAirHi_Phys = 0x8012ABB4;
constexpr u32 ftKh_SpecialHi_Coll = 0x8012AC00;
constexpr u32 ftKh_SpecialAirHi_Coll = 0x8012ACF8;

constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple = 0x8007D344;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80084104 = 0x80084104;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_800851C0 = 0x800851C0;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftKh_Init_80128428 = 0x80128428;
}  // namespace at

namespace f = fighter;
namespace kh = ft_kerrath;
namespace sc = state_callbacks;
namespace sm = special_move;

// The up special's attribute fields.
constexpr u32 attr_lift_speed = 0x38;   // f32, times the facing
constexpr u32 attr_drift = 0x3C;        // f32
constexpr u32 attr_drift_max = 0x40;    // f32, also the air entry's speed limit
constexpr u32 attr_air_rise = 0x44;     // f32
constexpr u32 attr_fall_drift = 0x48;   // f32
constexpr u32 attr_turn_stick = 0x4C;   // f32
constexpr u32 attr_landing_lag = 0x50;  // f32, 0.0: the plain fall
constexpr u32 turned = 0x2340;          // u32
constexpr u32 stick_x = 0x620;          // f32

constexpr u32 kHi = 353, kAirHi = 354;
constexpr u32 kEffect = 1154;
constexpr u32 kEffectJoint = 0x30;  // of the parts table
constexpr u32 kOne = 0x3F800000, kMinusOne = 0xBF800000;

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
f64 single(u32 bits) { return ppc::single_to_double(bits); }

// The effect carried until the move ends, the clean-up for an interruption.
template <u32 Self, bool Ground>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, Ground ? kHi : kAirHi, 0);
  fp = gobj_user_data(cpu, gobj);
  interruption_hooks::install(cpu, fp, at::ftKh_Init_80128428);
  sm::pause_effects_in_hitlag(cpu, fp);
  call_from<Self, Ground ? at::ftCommon_8007D7FC : at::ftCommon_8007D60C>(cpu, {fp});
  clear_script_variables(cpu, fp);
  rt::write32(cpu, fp + turned, 0);
  if constexpr (!Ground) {
    rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, attrs + attr_air_rise));
    set_fpr(cpu.regs, 1, f32_at(cpu, attrs + attr_drift_max));
    call_from<Self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
  }
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + kEffectJoint);
  state_effect::spawn<Self>(cpu, {kEffect, gobj, joint});
  rt::write32(cpu, fp + kh::up_special_flag, 1);
}

// The move's effect gone and its flag cleared, as it leaves.
template <u32 Self, u32 K = rt::kSoleSite>
void end_effect(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::efLib_DestroyAll, K>(cpu, {gobj});
  rt::write32(cpu, fp + kh::up_special_flag, 0);
}

// Both states: at the end the special fall, or the plain fall without
// landing lag.
void rise_end(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  if (!sc::animation_ended<kBody>(cpu, gobj)) return;
  end_effect<kBody>(cpu, gobj, fp);
  call_from<kBody, at::ftCommon_8007D60C>(cpu, {fp});
  if (fcmp_equal(cpu.regs, f32_at(cpu, attrs + attr_landing_lag), 0.0))
    call_from<kBody, at::ftCo_Fall_Enter>(cpu, {gobj});
  else
    sm::special_fall<kBody>(cpu, gobj, 1, 1, 0, f32_at(cpu, attrs + attr_fall_drift),
                            f32_at(cpu, attrs + attr_landing_lag));
}

// One turn by the stick until the script closes it.
void rise_turn(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 attrs = attrs_of(cpu, fp);
  if (rt::read32(cpu, fp + f::script_var1) != 0 || rt::read32(cpu, fp + turned) != 0) return;
  const f64 x = f32_at(cpu, fp + stick_x);
  if (!fcmp_greater(cpu.regs, ppc::fabs(x), f32_at(cpu, attrs + attr_turn_stick))) return;
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  const bool turn = (fcmp_less(cpu.regs, x, 0.0) && fcmp_equal(cpu.regs, facing, single(kOne))) ||
                    (fcmp_greater(cpu.regs, x, 0.0) && fcmp_equal(cpu.regs, facing, single(kMinusOne)));
  if (!turn) return;
  rt::write32(cpu, fp + f::script_var1, 1);
  rt::write32(cpu, fp + turned, 1);
  sm::turn_by_stick<kBody>(cpu, fp);
}

// On the ground until the script's lift-off; then the animation's rise and
// the stick's drift.
void ftKh_SpecialHi_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
    rt::write32(cpu, fp + f::script_var0, 0);
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, attrs + attr_lift_speed), f32_at(cpu, fp + f::facing_dir)));
  }
  if (!sm::airborne(cpu, fp)) {
    call_from<self, at::ft_80084F3C>(cpu, {gobj});
    return;
  }
  call_from<self, at::ft_800851C0>(cpu, {gobj});
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + attr_drift));
  set_fpr(cpu.regs, 3, f32_at(cpu, attrs + attr_drift_max));
  call_from<self, at::ftCommon_CalcSelfAccel_DriftSimple>(cpu, {fp});
  call_from<self, at::ftCommon_CalcSelfAccel_Drift>(cpu, {fp});
}

void ftKh_SpecialAirHi_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftKh_SpecialAirHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  call_from<self, at::ft_80084DB0>(cpu, {gobj});
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + attr_drift));
  set_fpr(cpu.regs, 3, f32_at(cpu, attrs + attr_drift_max));
  call_from<self, at::ftCommon_CalcSelfAccel_DriftSimple>(cpu, {fp});
}

// Rising, no landing and no ledge; falling, the special landing or the
// ledge catch (which the ledge test has already entered once).
void rise_coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  if (!sm::airborne(cpu, fp)) {
    call_from<kBody, at::ft_80084104>(cpu, {gobj});
    return;
  }
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) {
    call_from<kBody, at::ft_80081D0C>(cpu, {gobj});
    return;
  }
  const i32 side = fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), single(kOne)) ? 1 : -1;
  if (call_from<kBody, sm::ft_CheckGroundAndLedge>(cpu, {gobj, u32(side)}) != 0) {
    end_effect<kBody, 0>(cpu, gobj, gobj_user_data(cpu, gobj));
    sm::special_landing<kBody>(cpu, gobj, f32_at(cpu, attrs + attr_landing_lag));
    return;
  }
  if (call_from<kBody, sm::ftCliffCommon_80081298>(cpu, {gobj}) == 0) return;
  end_effect<kBody, 1>(cpu, gobj, gobj_user_data(cpu, gobj));
  call_from<kBody, at::ftCliffCommon_80081370>(cpu, {gobj});
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftKh_SpecialHi_Enter, enter<at::ftKh_SpecialHi_Enter, true>, rk::none},
    {at::ftKh_SpecialAirHi_Enter, enter<at::ftKh_SpecialAirHi_Enter, false>, rk::none},
    // The pairs of Anim, IASA and Coll have one code each.
    {at::ftKh_SpecialHi_Anim, rise_end, rk::none},
    {at::ftKh_SpecialAirHi_Anim, rise_end, rk::none},
    {at::ftKh_SpecialHi_IASA, rise_turn, rk::none},
    {at::ftKh_SpecialAirHi_IASA, rise_turn, rk::none},
    {at::ftKh_SpecialHi_Phys, ftKh_SpecialHi_Phys, rk::none},
    {at::ftKh_SpecialAirHi_Phys, ftKh_SpecialAirHi_Phys, rk::none},
    {at::ftKh_SpecialHi_Coll, rise_coll, rk::none},
    {at::ftKh_SpecialAirHi_Coll, rise_coll, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrathspecialhi
