// Bellun's up special: a rise along the animation that the stick may tilt
// until the script's signal, one turn per script flag, the special fall at
// the end and the special landing while descending after the signal.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspecialhi {
namespace {

namespace at {
constexpr u32 ftBl_SpecialHi_Enter = 0x800E1A54;
constexpr u32 ftBl_SpecialAirHi_Enter = 0x800E1AB0;
constexpr u32 ftBl_SpecialHi_Anim = 0x800E1B24;
constexpr u32 ftBl_SpecialAirHi_Anim = 0x800E1B84;
constexpr u32 ftBl_SpecialHi_IASA = 0x800E1BE4;
constexpr u32 ftBl_SpecialAirHi_IASA = 0x800E1D2C;
constexpr u32 ftBl_SpecialHi_Phys = 0x800E1E74;
constexpr u32 ftBl_SpecialAirHi_Phys = 0x800E1EAC;
constexpr u32 ftBl_SpecialHi_CheckLanding = 0x800E1F40;
constexpr u32 ftBl_SpecialHi_Coll = 0x800E1F70;
constexpr u32 ftBl_SpecialAirHi_Coll = 0x800E1FE0;

constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ft_80083B68 = 0x80083B68;
constexpr u32 ft_80085154 = 0x80085154;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Special attributes.
constexpr u32 fall_drift = 0x18;
constexpr u32 landing_lag = 0x1C;
constexpr u32 turn_threshold = 0x20;
constexpr u32 tilt_dead_zone = 0x24;
constexpr u32 tilt_max_degrees = 0x28;
constexpr u32 air_start_speed_factor = 0x2C;
constexpr u32 air_gravity = 0x30;
constexpr u32 air_motion_factor = 0x34;

constexpr u32 kGround = 347;
constexpr u32 kAir = 348;
constexpr FlagBit kTurnAllowed = f::script_request;
constexpr f64 kDegreesToRadians = f64(0.017453292f);

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
u32 signalled(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::script_var0); }

template <u32 Self, u32 State, u32 Frame>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::x2210, 0);
  if constexpr (State == kAir) {
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
    store_f32(cpu, fp + f::self_vel,
              ppc::fmuls(f32_at(cpu, fp + f::self_vel), f32_at(cpu, attributes(cpu, fp) + air_start_speed_factor)));
  }
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// Until the signal the stick tilts the rise (the largest tilt asked for
// stays); each turn flag of the script is consumed, and turns the fighter
// when the stick is far enough.
template <u32 Self, u32 Frame>
void steer(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  auto& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  const f64 a = fcmp_greater_or_equal(r, x, 0.0) ? x : ppc::fneg(x);
  const f64 dead_zone = f32_at(cpu, sa + tilt_dead_zone);
  if (signalled(cpu, fp) == 0 && fcmp_greater(r, a, dead_zone)) {
    const f64 d = ppc::fsubs(a, dead_zone);
    const f64 share = ppc::fdiv(d, ppc::fsub(1.0, dead_zone));
    const f64 degrees = ppc::frsp(ppc::fmul(f32_at(cpu, sa + tilt_max_degrees), share));
    f64 tilt = ppc::fmuls(kDegreesToRadians, degrees);
    if (fcmp_greater(r, x, 0.0)) tilt = ppc::fneg(tilt);
    if (fcmp_less(r, ppc::fabs(f32_at(cpu, fp + f::part_rot_x_value)), ppc::fabs(tilt)))
      store_f32(cpu, fp + f::part_rot_x_value, tilt);
  }
  if (!flag(cpu, fp, kTurnAllowed)) return;
  set_flag(cpu, fp, kTurnAllowed, false);
  if (fcmp_greater(r, a, f32_at(cpu, sa + turn_threshold))) sm::turn_by_stick<Self>(cpu, fp);
}

// After the signal the rise follows the animation, scaled; before it the
// fighter falls with its own fall-speed limit.
void ftBl_SpecialAirHi_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftBl_SpecialAirHi_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  if (signalled(cpu, fp) != 0) {
    call_from<self, at::ft_80085154>(cpu, {gobj});
    for (const u32 axis : {0u, 4u, 8u})
      store_f32(cpu, fp + f::self_vel + axis,
                ppc::fmuls(f32_at(cpu, fp + f::self_vel + axis), f32_at(cpu, sa + air_motion_factor)));
    return;
  }
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + air_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  call_from<self, at::ftCommon_CalcSelfAccel_DeaccelQuickAir>(cpu, {fp});
}

void ftBl_SpecialHi_CheckLanding(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  sm::special_landing<at::ftBl_SpecialHi_CheckLanding>(
      cpu, gobj, f32_at(cpu, attributes(cpu, gobj_user_data(cpu, gobj)) + landing_lag));
}

// Both states: the airborne word decides. Landing and ledges only while
// descending after the signal.
template <u32 Self>
void collide(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sm::airborne(cpu, fp)) {
    call_from<Self, c::ft_80084104>(cpu, {gobj});
  } else if (signalled(cpu, fp) != 0 && fcmp_less(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) {
    call_from<Self, c::ft_800831CC>(cpu, {gobj, c::ftCo_80096CC8, at::ftBl_SpecialHi_CheckLanding});
  } else {
    call_from<Self, at::ft_80083B68>(cpu, {gobj});
  }
}

constexpr game::Port kPorts[] = {
    {at::ftBl_SpecialHi_Enter, enter<at::ftBl_SpecialHi_Enter, kGround, 24>, rk::none},
    {at::ftBl_SpecialAirHi_Enter, enter<at::ftBl_SpecialAirHi_Enter, kAir, 32>, rk::none},
    {at::ftBl_SpecialHi_Anim, sm::special_fall_at_end<at::ftBl_SpecialHi_Anim, 32, 0, 1, 0, fall_drift, landing_lag>,
     rk::none},
    {at::ftBl_SpecialAirHi_Anim,
     sm::special_fall_at_end<at::ftBl_SpecialAirHi_Anim, 40, 0, 1, 0, fall_drift, landing_lag>, rk::none},
    {at::ftBl_SpecialHi_IASA, steer<at::ftBl_SpecialHi_IASA, 32>, rk::none},
    {at::ftBl_SpecialAirHi_IASA, steer<at::ftBl_SpecialAirHi_IASA, 48>, rk::none},
    {at::ftBl_SpecialHi_Phys, sm::by_airborne<at::ftBl_SpecialHi_Phys, at::ft_80085154, c::ft_80084FA8>, rk::none},
    {at::ftBl_SpecialAirHi_Phys, ftBl_SpecialAirHi_Phys, rk::none},
    {at::ftBl_SpecialHi_CheckLanding, ftBl_SpecialHi_CheckLanding, rk::none},
    {at::ftBl_SpecialHi_Coll, collide<at::ftBl_SpecialHi_Coll>, rk::none},
    {at::ftBl_SpecialAirHi_Coll, collide<at::ftBl_SpecialAirHi_Coll>, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellunspecialhi
