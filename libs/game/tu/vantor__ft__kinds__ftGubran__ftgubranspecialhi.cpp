// Gubran's up special: the ground state accelerating with the stick and the
// air state rising from the kind's lift, drifting and falling with reduced
// gravity until the script switches full gravity on; both entries spawn the
// move's effect and install the clean-up and effect callbacks, the switches
// between the two keep the frame, and the air state ends in the plain or the
// special fall as the attributes say.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/shared/body_entries.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranspecialhi {
namespace {

namespace at {
constexpr u32 ftGu_Init_8010D774 = 0x8010D774;
constexpr u32 ftGu_SpecialHi_Enter = 0x8010FB1C;
constexpr u32 ftGu_SpecialAirHi_Enter = 0x8010FBFC;
constexpr u32 ftGu_SpecialHi_Anim = 0x8010FCD4;
constexpr u32 ftGu_SpecialAirHi_Anim = 0x8010FD10;
constexpr u32 ftGu_SpecialHi_IASA = 0x8010FD9C;
constexpr u32 ftGu_SpecialAirHi_IASA = 0x8010FDA0;
constexpr u32 ftGu_SpecialHi_Phys = 0x8010FDA4;
constexpr u32 ftGu_SpecialAirHi_Phys = 0x8010FDEC;
constexpr u32 ftGu_SpecialHi_Coll = 0x8010FE60;
constexpr u32 ftGu_SpecialAirHi_Coll = 0x8010FF14;
constexpr u32 ftGu_SpecialHi_DestroyAllEffects = 0x80110074;

constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_CalcGroundAccel_AccelToLStickX = 0x8007CADC;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_ClampGroundVel = 0x8007CC78;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple = 0x8007D344;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
}  // namespace at

namespace f = fighter;
namespace sa = ft_gubran::sa;
namespace sc = state_callbacks;

constexpr u32 script_var2 = 0x2208;
constexpr u32 script_var3 = 0x220C;

constexpr u32 kGround = 381;
constexpr u32 kAir = 382;
constexpr u32 kSwitchFlags = 0x0C4C5080;
constexpr u32 kEffect = 1226;

u32 special_attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// The clean-up for interruption and KO, then the effect pause of hitlag.
void install_callbacks(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21DC, at::ftGu_Init_8010D774);
  rt::write32(cpu, fp + f::x21E4, at::ftGu_Init_8010D774);
  state_effect::pause_in_hitlag(cpu, fp);
}

template <u32 Self, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAir : kGround, 0);
  install_callbacks(cpu, fp);
  for (const u32 var : {script_var3, script_var2, f::script_var1, f::script_var0}) rt::write32(cpu, fp + var, 0);
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + sa::up_speed_limit));
  if constexpr (Air) {
    call_from<Self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
    store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, attrs + sa::up_air_lift));
  } else {
    call_from<Self, at::ftCommon_ClampGroundVel>(cpu, {fp});
    store_f32(cpu, fp + f::self_vel, f32_at(cpu, fp + f::ground_vel));
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  }
  // No jump left: the jumps used become the attribute's count (a word; its
  // low byte, as the common jump code counts them).
  rt::write8(cpu, fp + f::x1968, u8(rt::read32(cpu, fp + f::attr_jump_count)));
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
  state_effect::spawn<Self>(cpu, {kEffect, gobj, joint});
}

void ftGu_SpecialAirHi_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialAirHi_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  fall_or_special_fall<self>(cpu, gobj, f32_at(cpu, attrs + sa::up_landing_lag));
}

void ftGu_SpecialHi_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + sa::up_ground_accel));
  set_fpr(cpu.regs, 3, f32_at(cpu, attrs + sa::up_speed_limit));
  call_from<self, at::ftCommon_CalcGroundAccel_AccelToLStickX>(cpu, {fp});
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// The fighter's gravity scaled until the script sets its first variable.
void ftGu_SpecialAirHi_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialAirHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  const f64 factor = rt::read32(cpu, fp + f::script_var0) != 0 ? 1.0 : f32_at(cpu, attrs + sa::up_gravity_factor);
  set_fpr(cpu.regs, 1, ppc::fmuls(factor, f32_at(cpu, fp + f::attr_gravity)));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f32_at(cpu, attrs + sa::up_air_drift));
  set_fpr(cpu.regs, 3, f32_at(cpu, attrs + sa::up_air_speed_limit));
  call_from<self, at::ftCommon_CalcSelfAccel_DriftSimple>(cpu, {fp});
}

// Off the floor: the air state at the same frame, no jump left.
void ftGu_SpecialHi_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kAir, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
  install_callbacks(cpu, fp);
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + sa::up_air_speed_limit));
  call_from<self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
}

// Rising or still: the landing check; falling (or a NaN speed): the landing
// and ledge check, catching the ledge where there is no floor.
void ftGu_SpecialAirHi_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialAirHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) {
    if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  } else if (call_from<self, at::ft_CheckGroundAndLedge>(cpu, {gobj, 0}) == 0) {
    if (call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj}) != 0)
      call_from<self, at::ftCliffCommon_80081370>(cpu, {gobj});
    return;
  }
  ft_enter_ground_keep_frame(cpu, gobj, fp, kGround, kSwitchFlags);
  install_callbacks(cpu, fp);
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + sa::up_speed_limit));
  call_from<self, at::ftCommon_ClampGroundVel>(cpu, {fp});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftGu_SpecialHi_Enter, be::r3<enter<at::ftGu_SpecialHi_Enter, false>>, rk::none},
    {at::ftGu_SpecialAirHi_Enter, be::r3<enter<at::ftGu_SpecialAirHi_Enter, true>>, rk::none},
    {at::ftGu_SpecialHi_Anim, sc::on_animation_end<kBody, at::ft_8008A2BC>, rk::none},
    {at::ftGu_SpecialAirHi_Anim, be::r3<ftGu_SpecialAirHi_Anim>, rk::none},
    {at::ftGu_SpecialHi_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialAirHi_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialHi_Phys, be::r3<ftGu_SpecialHi_Phys>, rk::none},
    {at::ftGu_SpecialAirHi_Phys, be::r3<ftGu_SpecialAirHi_Phys>, rk::none},
    {at::ftGu_SpecialHi_Coll, be::r3<ftGu_SpecialHi_Coll>, rk::none},
    {at::ftGu_SpecialAirHi_Coll, be::r3<ftGu_SpecialAirHi_Coll>, rk::none},
    {at::ftGu_SpecialHi_DestroyAllEffects, sc::forward<kBody, at::efLib_DestroyAll>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranspecialhi
