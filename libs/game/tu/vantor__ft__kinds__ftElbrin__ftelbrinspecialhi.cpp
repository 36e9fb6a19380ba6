// Elbrin's up special: a rise along the animation's own motion, turned by
// an angle that the stick sets during the start-up (only ever growing in
// size), one turn per script flag when the stick is far enough, a fall
// phase once the motion turns downward, and the special landing or the
// special fall at the end.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_elbrin.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftElbrin_ftelbrinspecialhi {
namespace {

namespace at {
constexpr u32 ftEb_SpecialHi_Enter = 0x80138208;
constexpr u32 ftEb_SpecialAirHi_Enter = 0x8013826C;
constexpr u32 ftEb_SpecialHi_Anim = 0x801382E8;
constexpr u32 ftEb_SpecialAirHi_Anim = 0x80138348;
constexpr u32 ftEb_SpecialHi_IASA = 0x801383A8;
constexpr u32 ftEb_SpecialAirHi_IASA = 0x801384F0;
constexpr u32 ftEb_SpecialHi_Phys = 0x80138638;
constexpr u32 ftEb_SpecialAirHi_Phys = 0x8013873C;
constexpr u32 ftEb_SpecialHi_80138884 = 0x80138884;
constexpr u32 ftEb_SpecialHi_Coll = 0x801388B4;
constexpr u32 ftEb_SpecialAirHi_Coll = 0x80138940;

constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple = 0x8007D344;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ft_80083B68 = 0x80083B68;
constexpr u32 ft_80085154 = 0x80085154;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sa = ft_elbrin::sa;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

constexpr u32 kGround = 367, kAir = 368;
constexpr u32 kFallR4 = 0, kFallR5 = 1, kFallR6 = 0;

constexpr u32 rising = f::script_var0;  // set by the script: the rise has begun
constexpr u32 landing_armed = f::script_var1;
constexpr u32 falling = 0x2208;  // the fall phase

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
bool airborne(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) == 1; }

// |v| as the guest forms it: negated when below zero.
f64 magnitude(Cpu& cpu, f64 v) { return fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(v) : v; }

void clear_move_words(Cpu& cpu, u32 fp) {
  for (const u32 word : {falling, landing_armed, rising, f::x2210}) rt::write32(cpu, fp + word, 0);
}

void ftEb_SpecialHi_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftEb_SpecialHi_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  clear_move_words(cpu, fp_of(cpu, gobj));
  sc::change_motion_state<self>(cpu, gobj, kGround, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

void ftEb_SpecialAirHi_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftEb_SpecialAirHi_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  clear_move_words(cpu, fp);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  store_f32(cpu, fp + f::self_vel,
            ppc::fmuls(f32_at(cpu, fp + f::self_vel), f32_at(cpu, attrs(cpu, fp) + sa::up_air_factor)));
  sc::change_motion_state<self>(cpu, gobj, kAir, 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The steering window until the rise begins (a right stick gives a negative
// angle, a left one a positive, whatever the facing), and the turn whenever
// the script flags it.
template <u32 Self, u32 Frame>
void steer(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  auto& r = cpu.regs;
  const u32 fp = fp_of(cpu, r.gpr[3]);
  const u32 block = attrs(cpu, fp);
  const f64 m = magnitude(cpu, f32_at(cpu, fp + f::lstick_x));
  const f64 dead_zone = f32_at(cpu, block + sa::up_dead_zone);
  if (rt::read32(cpu, fp + rising) == 0 && fcmp_greater(r, m, dead_zone)) {
    const f64 share = ppc::fdiv(ppc::fsubs(m, dead_zone), ppc::fsub(1.0, f32_at(cpu, block + sa::up_dead_zone)));
    const f64 degrees = ppc::frsp(ppc::fmul(f32_at(cpu, block + sa::up_max_angle), share));
    f64 angle = ppc::fmuls(ppc::fdivs(f64(3.1415927f), 180.0), degrees);
    if (fcmp_greater(r, f32_at(cpu, fp + f::lstick_x), 0.0)) angle = ppc::fneg(angle);
    if (fcmp_less(r, magnitude(cpu, f32_at(cpu, fp + f::part_rot_x_value)), magnitude(cpu, angle)))
      store_f32(cpu, fp + f::part_rot_x_value, angle);
  }
  if (!flag(cpu, fp, f::script_request)) return;
  set_flag(cpu, fp, f::script_request, false);
  if (fcmp_greater(r, magnitude(cpu, f32_at(cpu, fp + f::lstick_x)), f32_at(cpu, block + sa::up_turn_threshold)))
    sm::turn_by_stick<Self>(cpu, fp);
}

// The fall phase: the move's own gravity and limit, the air drift scaled.
template <u32 Self, u32 K>
void fall_phase(Cpu& cpu, u32 fp) {
  const u32 block = attrs(cpu, fp);
  set_fpr(cpu.regs, 1, f32_at(cpu, block + sa::up_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, block + sa::up_fall_limit));
  call_from<Self, at::ftCommon_Fall, K>(cpu, {fp});
  const f64 drift = f32_at(cpu, attrs(cpu, fp) + sa::up_drift);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, ppc::fmuls(f32_at(cpu, fp + f::attr_air_accel_per_stick), drift));
  set_fpr(cpu.regs, 3, ppc::fmuls(f32_at(cpu, fp + f::attr_air_speed_max), drift));
  call_from<Self, at::ftCommon_CalcSelfAccel_DriftSimple>(cpu, {fp});
}

// After the rise's motion: the horizontal speed turned to the facing, and
// the fall phase once the animation's vertical motion is downward.
void facing_and_fall_flag(Cpu& cpu, u32 fp) {
  auto& r = cpu.regs;
  const f64 vx = f32_at(cpu, fp + f::self_vel);
  const f64 side = fcmp_less(r, vx, 0.0) ? -1.0 : 1.0;
  if (!fcmp_equal(r, side, f32_at(cpu, fp + f::facing_dir)))
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::self_vel), -1.0));
  if (fcmp_less(r, f32_at(cpu, fp + f::anim_motion_a + 4), 0.0)) rt::write32(cpu, fp + falling, 1);
}

void ftEb_SpecialHi_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftEb_SpecialHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (!airborne(cpu, fp)) {
    call_from<self, c::ft_80084FA8>(cpu, {gobj});
  } else if (rt::read32(cpu, fp + falling) != 0) {
    fall_phase<self, rt::kSoleSite>(cpu, fp);
  } else {
    call_from<self, at::ft_80085154>(cpu, {gobj});
    facing_and_fall_flag(cpu, fp);
  }
}

void ftEb_SpecialAirHi_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftEb_SpecialAirHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (rt::read32(cpu, fp + rising) == 0) {
    // The start-up falls with the fighter's own gravity.
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<self, at::ftCommon_Fall, 1>(cpu, {fp});
    call_from<self, at::ftCommon_CalcSelfAccel_DeaccelQuickAir>(cpu, {fp});
  } else if (rt::read32(cpu, fp + falling) != 0) {
    fall_phase<self, 0>(cpu, fp);
  } else {
    call_from<self, at::ft_80085154>(cpu, {gobj});
    const u32 block = attrs(cpu, fp);
    for (const u32 axis : {0u, 4u, 8u})
      store_f32(cpu, fp + f::self_vel + axis,
                ppc::fmuls(f32_at(cpu, fp + f::self_vel + axis), f32_at(cpu, block + sa::up_rise_damping)));
    facing_and_fall_flag(cpu, fp);
  }
}

void ftEb_SpecialHi_80138884(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  sm::special_landing<at::ftEb_SpecialHi_80138884>(cpu, gobj,
                                                   f32_at(cpu, attrs(cpu, fp_of(cpu, gobj)) + sa::up_landing_lag));
}

// While descending after the rise began: the first frame only arms the
// landing, later ones may land (or catch a ledge).
void rise_coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (!airborne(cpu, fp)) {
    call_from<kBody, c::ft_80084104>(cpu, {gobj});
    return;
  }
  if (rt::read32(cpu, fp + rising) != 0 && !fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) {
    if (rt::read32(cpu, fp + landing_armed) != 0) {
      call_from<kBody, c::ft_800831CC>(cpu, {gobj, c::ftCo_80096CC8, at::ftEb_SpecialHi_80138884});
      return;
    }
    rt::write32(cpu, fp + landing_armed, 1);
  }
  call_from<kBody, at::ft_80083B68>(cpu, {gobj});
}

template <u32 Self, u32 Frame>
constexpr rt::HostFn kEndFall =
    sm::special_fall_at_end<Self, Frame, kFallR4, kFallR5, kFallR6, sa::up_drift, sa::up_landing_lag>;

constexpr Port kPorts[] = {
    {at::ftEb_SpecialHi_Enter, ftEb_SpecialHi_Enter, rk::none},
    {at::ftEb_SpecialAirHi_Enter, ftEb_SpecialAirHi_Enter, rk::none},
    {at::ftEb_SpecialHi_Anim, kEndFall<at::ftEb_SpecialHi_Anim, 32>, rk::none},
    {at::ftEb_SpecialAirHi_Anim, kEndFall<at::ftEb_SpecialAirHi_Anim, 40>, rk::none},
    {at::ftEb_SpecialHi_IASA, steer<at::ftEb_SpecialHi_IASA, 32>, rk::none},
    {at::ftEb_SpecialAirHi_IASA, steer<at::ftEb_SpecialAirHi_IASA, 48>, rk::none},
    {at::ftEb_SpecialHi_Phys, ftEb_SpecialHi_Phys, rk::none},
    {at::ftEb_SpecialAirHi_Phys, ftEb_SpecialAirHi_Phys, rk::none},
    {at::ftEb_SpecialHi_80138884, ftEb_SpecialHi_80138884, rk::none},
    {at::ftEb_SpecialHi_Coll, rise_coll, rk::none},
    {at::ftEb_SpecialAirHi_Coll, rise_coll, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftElbrin_ftelbrinspecialhi
