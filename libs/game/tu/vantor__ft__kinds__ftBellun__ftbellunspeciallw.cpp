// Bellun's down special: a spin that rises on presses of the special
// button while the script's window is open, steered by the stick under a
// speed limit that the script can make shrink, tilted to the floor on the
// ground, and ended in the idle state, the fall or the special fall.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/tilt_reset_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspeciallw {
namespace {

namespace at {
constexpr u32 updateRot = 0x800E2050;
constexpr u32 ftBl_SpecialLw_Enter = 0x800E207C;
constexpr u32 ftBl_SpecialAirLw_Enter = 0x800E2194;
constexpr u32 ftBl_SpecialLw_Anim = 0x800E22BC;
constexpr u32 ftBl_SpecialAirLw_Anim = 0x800E2308;
constexpr u32 ftBl_SpecialLw_IASA = 0x800E23DC;
constexpr u32 ftBl_SpecialAirLw_IASA = 0x800E23E0;
constexpr u32 ftBl_SpecialLw_Phys = 0x800E23E4;
constexpr u32 ftBl_SpecialAirLw_Phys = 0x800E2508;
constexpr u32 ftBl_SpecialLw_Coll = 0x800E25C4;
constexpr u32 ftBl_SpecialAirLw_Coll = 0x800E2778;

constexpr u32 atan2f = 0x80022C30;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftCommon_CalcGroundAccel_AccelToLStickX = 0x8007CADC;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_ClampGroundVel = 0x8007CC78;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple_NoFriction = 0x8007D3A8;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ftCommon_ClampFallSpeed = 0x8007D4F4;
constexpr u32 ftCommon_Ascend = 0x8007D508;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_800824A0 = 0x800824A0;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 coll_box = 0x803C72A0;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Kind variable: the rise used in this stay in the air.
constexpr u32 rise_used = 0x2234;
// Command variables: 0 shrinks the speed limit, 1 uses the rise up, 2 the
// rise window, 3 the tilt to the floor.
constexpr u32 limit_shrinks = 0x2200;
constexpr u32 rise_used_signal = 0x2204;
constexpr u32 rise_window = 0x2208;
constexpr u32 tilt_on = 0x220C;
// State variables.
constexpr u32 limit_drop = 0x2340;
constexpr u32 count_word = 0x2344;
constexpr u32 on_ground = 0x234C;

// Special attributes.
constexpr u32 entry_rise = 0x38;
constexpr u32 ground_speed_limit = 0x3C;
constexpr u32 air_speed_limit = 0x40;
constexpr u32 ground_stick_accel = 0x44;
constexpr u32 air_stick_accel = 0x48;
constexpr u32 limit_drop_per_frame = 0x4C;
constexpr u32 count_attribute = 0x50;
constexpr u32 rise_per_press = 0x54;
constexpr u32 rise_limit = 0x58;
constexpr u32 fall_landing_lag = 0x5C;

constexpr u32 kGround = 349;
constexpr u32 kAir = 350;
constexpr u32 kKeepMotion = 0x0C4C508A;
constexpr u32 kSpecialButton = 0x200;
constexpr u32 kSpinEffect = 1148;

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

bool rise_pressed(Cpu& cpu, u32 fp) {
  return rt::read32(cpu, fp + rise_window) != 0 && (rt::read32(cpu, fp + f::buttons_pressed) & kSpecialButton) != 0;
}

template <u32 Self, u32 Frame, bool Air>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  rt::write32(cpu, fp + rise_window, 0);
  sc::change_motion_state<Self>(cpu, gobj, kAir, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  const f64 lowered = Air && rt::read32(cpu, fp + rise_used) != 0 ? 0.0 : f32_at(cpu, sa + rise_per_press);
  store_f32(cpu, fp + f::self_vel + 4, ppc::fsubs(f32_at(cpu, sa + entry_rise), lowered));
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + air_speed_limit));
  call_from<Self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
  rt::write32(cpu, fp + limit_shrinks, 0);
  rt::write32(cpu, fp + rise_used_signal, 0);
  store_f32(cpu, fp + limit_drop, 0.0);
  rt::write32(cpu, fp + count_word, rt::read32(cpu, sa + count_attribute) + 1);
  rt::write32(cpu, fp + on_ground, 0);
  rt::write32(cpu, fp + f::x21DC, at::updateRot);
  rt::write32(cpu, fp + f::x21E4, at::updateRot);
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {kSpinEffect, gobj, gobj_object(cpu, gobj)});
  set_flag(cpu, fp, f::state_effects_active, true);
  sm::pause_effects_in_hitlag(cpu, fp);
  sm::pause_effects_in_hitlag(cpu, fp);
}

// The air state's end: the special fall with the attribute's landing lag,
// or the plain fall when it is 0.
void ftBl_SpecialAirLw_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialAirLw_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + rise_used_signal) != 0) {
    rt::write32(cpu, fp + rise_used_signal, 0);
    rt::write32(cpu, fp + rise_used, 1);
  }
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  rt::write32(cpu, fp + f::x21DC, 0);
  rt::write32(cpu, fp + f::x21E4, 0);
  const u32 lag = rt::read32(cpu, attributes(cpu, fp) + fall_landing_lag);
  if (lag != 0)
    sm::special_fall<self>(cpu, gobj, 1, 0, 1, 1.0, ppc::frsp(int_to_float<self>(cpu, 0, lag, true)));
  else
    call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

// The speed limit, lowered by the drop accumulated while the script says so
// (never below 0.0 for the frame; a NaN stays).
f64 speed_limit(Cpu& cpu, u32 fp, u32 sa, u32 limit_at) {
  f64 limit = f32_at(cpu, sa + limit_at);
  if (rt::read32(cpu, fp + limit_shrinks) == 0) return limit;
  store_f32(cpu, fp + limit_drop, ppc::fsubs(f32_at(cpu, fp + limit_drop), f32_at(cpu, sa + limit_drop_per_frame)));
  limit = ppc::fadds(limit, f32_at(cpu, fp + limit_drop));
  return fcmp_less(cpu.regs, limit, 0.0) ? 0.0 : limit;
}

// Into the air at the frame reached, the rise window closed, the vertical
// speed capped at the rise limit, the fighter's effects paused in hitlag.
template <u32 Self>
void take_off(Cpu& cpu, u32 gobj, u32 fp, u32 sa) {
  rt::write32(cpu, fp + rise_window, 0);
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, kAir, kKeepMotion, f32_at(cpu, fp + f::anim_frame));
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + rise_limit));
  call_from<Self, at::ftCommon_ClampFallSpeed>(cpu, {fp});
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + air_speed_limit));
  call_from<Self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
  sm::pause_effects_in_hitlag(cpu, fp);
}

void ftBl_SpecialLw_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialLw_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  const f64 limit = speed_limit(cpu, fp, sa, ground_speed_limit);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + ground_stick_accel));
  set_fpr(cpu.regs, 3, limit);
  call_from<self, at::ftCommon_CalcGroundAccel_AccelToLStickX>(cpu, {fp});
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
  if (!rise_pressed(cpu, fp)) return;
  store_f32(cpu, fp + f::self_vel + 4, ppc::fadds(f32_at(cpu, fp + f::self_vel + 4), f32_at(cpu, sa + rise_per_press)));
  take_off<self>(cpu, gobj, fp, sa);
}

void ftBl_SpecialAirLw_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialAirLw_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  if (rt::read32(cpu, fp + rise_used) == 0 && rise_pressed(cpu, fp)) {
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + rise_per_press));
    set_fpr(cpu.regs, 2, f32_at(cpu, sa + rise_limit));
    call_from<self, at::ftCommon_Ascend>(cpu, {fp});
  }
  call_from<self, at::ftCommon_FallBasic>(cpu, {fp});
  const f64 limit = speed_limit(cpu, fp, sa, air_speed_limit);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + air_stick_accel));
  set_fpr(cpu.regs, 3, limit);
  call_from<self, at::ftCommon_CalcSelfAccel_DriftSimple_NoFriction>(cpu, {fp});
}

// Body part 0 tilted to the floor while the script asks and the fighter ended
// its collision step on the ground; upright otherwise.
template <u32 Self>
void tilt_to_floor(Cpu& cpu, u32 fp) {
  f64 angle = 0.0;
  if (rt::read32(cpu, fp + tilt_on) != 0 && rt::read32(cpu, fp + on_ground) != 0) {
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::coll_floor_normal));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::coll_floor_normal + 4));
    call_from<Self, at::atan2f>(cpu);
    angle = ppc::fmuls(f32_at(cpu, fp + f::facing_dir), cpu.regs.fpr[1].ps0);
  }
  set_fpr(cpu.regs, 1, angle);
  call_from<Self, at::ftPartSetRotX>(cpu, {fp, 0});
}

void ftBl_SpecialLw_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialLw_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  const u32 grounded = rt::read32(cpu, fp + f::ground_or_air) != 0
                           ? call_from<self, at::ft_800824A0>(cpu, {gobj, at::coll_box})
                           : call_from<self, at::ft_80082888>(cpu, {gobj, at::coll_box});
  if (grounded == 0) {
    take_off<self>(cpu, gobj, fp, sa);
    rt::write32(cpu, fp + on_ground, 0);
  } else {
    rt::write32(cpu, fp + on_ground, 1);
  }
  tilt_to_floor<self>(cpu, fp);
}

void ftBl_SpecialAirLw_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialAirLw_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  if (call_from<self, at::ft_800824A0>(cpu, {gobj, at::coll_box}) != 0) {
    rt::write32(cpu, fp + rise_window, 0);
    call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
    rt::write32(cpu, fp + rise_used, 0);
    sc::change_motion_state<self>(cpu, gobj, kGround, kKeepMotion, f32_at(cpu, fp + f::anim_frame));
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + ground_speed_limit));
    call_from<self, at::ftCommon_ClampGroundVel>(cpu, {fp});
    sm::pause_effects_in_hitlag(cpu, fp);
    rt::write32(cpu, fp + on_ground, 1);
  } else {
    rt::write32(cpu, fp + on_ground, 0);
  }
  tilt_to_floor<self>(cpu, fp);
}

constexpr game::Port kPorts[] = {
    {at::updateRot, upright_part<at::updateRot>, rk::none},
    {at::ftBl_SpecialLw_Enter, enter<at::ftBl_SpecialLw_Enter, 72, false>, rk::none},
    {at::ftBl_SpecialAirLw_Enter, enter<at::ftBl_SpecialAirLw_Enter, 72, true>, rk::none},
    {at::ftBl_SpecialLw_Anim, idle_at_end_upright<at::ftBl_SpecialLw_Anim>, rk::none},
    {at::ftBl_SpecialAirLw_Anim, ftBl_SpecialAirLw_Anim, rk::none},
    {at::ftBl_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftBl_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftBl_SpecialLw_Phys, ftBl_SpecialLw_Phys, rk::none},
    {at::ftBl_SpecialAirLw_Phys, ftBl_SpecialAirLw_Phys, rk::none},
    {at::ftBl_SpecialLw_Coll, ftBl_SpecialLw_Coll, rk::none},
    {at::ftBl_SpecialAirLw_Coll, ftBl_SpecialAirLw_Coll, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspeciallw
