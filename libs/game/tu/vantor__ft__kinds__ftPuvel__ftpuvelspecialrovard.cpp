// The copying kind's copy of the strike neutral special of two kinds: the
// action script toggles the move's effect (each kind its own), launches the
// air strike along the stick's angle and picks the air physics frame by
// frame; the fighter's effects pause in hitlag; ground/air switches keep
// the animation frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/copied_ability.h"
#include "game/shared/effect_toggle.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialrovard {
namespace {

namespace at {
constexpr u32 ftPv_SpecialNRv_800F99BC = 0x800F99BC;
constexpr u32 ftPv_SpecialNRv_800F9A54 = 0x800F9A54;
constexpr u32 ftPv_RvSpecialN_Anim = 0x800F9AEC;
constexpr u32 ftPv_RvSpecialAirN_Anim = 0x800F9B28;
constexpr u32 ftPv_RvSpecialN_IASA = 0x800F9B64;
constexpr u32 ftPv_RvSpecialAirN_IASA = 0x800F9B68;
constexpr u32 ftPv_RvSpecialN_Phys = 0x800F9C58;
constexpr u32 ftPv_RvSpecialAirN_Phys = 0x800F9D40;
constexpr u32 ftPv_RvSpecialN_Coll = 0x800F9E8C;
constexpr u32 ftPv_RvSpecialAirN_Coll = 0x800F9F34;

constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084EEC = 0x80084EEC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace ca = copied_ability;
namespace rk = rt::return_kind;

// Command variables: 0 the air strike's aim mark, 1 the air physics mode.
constexpr u32 aim_mark = 0x2200;
constexpr u32 air_physics = 0x2204;

// The copier's special attributes of this move.
constexpr u32 stick_threshold = 0x1F8;
constexpr u32 stick_max = 0x1FC;
constexpr u32 max_angle_degrees = 0x200;
constexpr u32 launch_speed = 0x204;
constexpr u32 slow_down = 0x208;

constexpr u32 kFirstKind = 2;    // the kind that picks the first state ids
constexpr u32 kSecondKind = 25;  // the other kind with this move
constexpr u32 kGround = 433, kAir = 434;
constexpr u32 kOtherGround = 528, kOtherAir = 529;
constexpr u32 kKeepMotion = 0x0C4C5882;
constexpr u32 kFirstEffect = 1195;
constexpr u32 kSecondEffect = 1203;
constexpr u32 kSecondJoint = 44 * 16;  // parts-table entry of the effect's second joint
constexpr f64 kDegreesToRadians = f64(0.017453292f);
constexpr u32 kEnterFrame = 40;
constexpr u32 kCollFrame = 40;

enum AirPhysics : u32 { kFall = 0, kSlowDown = 1, kDrift = 2 };

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

template <u32 Self, u32 State, u32 OtherState>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kEnterFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + air_physics, 0);
  rt::write32(cpu, fp + aim_mark, 0);
  rt::write32(cpu, fp + f::x2210, 0);
  const u32 record = gobj_user_data(cpu, gobj);
  const u32 state = ca::pick(rt::read32(cpu, record + puvel::copied_kind), kFirstKind, State, OtherState);
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
  state_hooks::install_effect_pause(cpu, record);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The air strike's aim on the script's mark: the launch speed along the
// facing, turned up or down by the stick between the threshold and the
// maximum, linearly up to the largest angle.
void ftPv_RvSpecialAirN_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftPv_RvSpecialAirN_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  auto& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  attributes(cpu, fp);  // the guest loads the block before the mark
  if (rt::read32(cpu, fp + aim_mark) == 0) return;
  rt::write32(cpu, fp + aim_mark, 0);
  const f64 y = f32_at(cpu, fp + f::lstick_y);
  f64 a = fcmp_less(r, y, 0.0) ? ppc::fneg(y) : y;
  const u32 sa = attributes(cpu, fp);
  if (fcmp_greater(r, a, f32_at(cpu, sa + stick_max))) a = f32_at(cpu, sa + stick_max);
  f64 d = ppc::fsubs(a, f32_at(cpu, sa + stick_threshold));
  if (fcmp_greater(r, 0.0, d)) d = 0.0;
  if (fcmp_less(r, f32_at(cpu, fp + f::lstick_y), 0.0)) d = ppc::fneg(d);
  const f64 p = ppc::fmuls(d, f32_at(cpu, sa + max_angle_degrees));
  const f64 span = ppc::fsubs(f32_at(cpu, sa + stick_max), f32_at(cpu, sa + stick_threshold));
  const f64 angle = ppc::fmuls(kDegreesToRadians, ppc::fdivs(p, span));
  set_fpr(r, 1, angle);
  call_from<self, at::sinf>(cpu);
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(f32_at(cpu, sa + launch_speed), r.fpr[1].ps0));
  set_fpr(r, 1, angle);
  call_from<self, at::cosf>(cpu);
  const f64 t = ppc::fmuls(f32_at(cpu, fp + f::facing_dir), r.fpr[1].ps0);
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, sa + launch_speed), t));
}

// The move's effect, each copied kind its own, between the root joint and
// part 44's; none for another kind (the mark is set all the same).
template <u32 Self>
void toggle_strike_effect(Cpu& cpu, u32 gobj, u32 fp) {
  toggle_effect<Self>(cpu, gobj, fp, [&] {
    const u32 kind = rt::read32(cpu, fp + puvel::copied_kind);
    if (kind != kSecondKind && kind != kFirstKind) return;
    const u32 root = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
    const u32 second = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + kSecondJoint);
    clear_float_args_flag(cpu);
    call_from<Self, at::efSync_Spawn>(cpu, {kind == kSecondKind ? kSecondEffect : kFirstEffect, gobj, root, second});
  });
}

void ftPv_RvSpecialN_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftPv_RvSpecialN_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  toggle_strike_effect<self>(cpu, gobj, gobj_user_data(cpu, gobj));
  call_from<self, c::ft_80084FA8>(cpu, {gobj});
}

void ftPv_RvSpecialAirN_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftPv_RvSpecialAirN_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  toggle_strike_effect<self>(cpu, gobj, fp);
  switch (rt::read32(cpu, fp + air_physics)) {
    case kFall: call_from<self, at::ft_80084EEC>(cpu, {gobj}); break;
    case kSlowDown:
      for (const u32 axis : {4u, 0u})
        store_f32(cpu, fp + f::self_vel + axis,
                  ppc::fmuls(f32_at(cpu, fp + f::self_vel + axis), f32_at(cpu, sa + slow_down)));
      break;
    case kDrift: call_from<self, c::ft_80084DB0>(cpu, {gobj}); break;
    default: break;
  }
}

// The other state at the frame reached once the ground is lost (ToAir, the
// air drift clamped after it) or reached; the hitlag hooks again.
template <u32 Self, bool ToAir>
void switch_on_collision(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kCollFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 step = call_from < Self, ToAir ? at::ft_800827A0 : at::ft_80081D0C > (cpu, {gobj});
  if ((step == 0) != ToAir) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const ca::SwitchTarget target =
      ToAir ? ca::SwitchTarget{kFirstKind, kAir, kOtherAir} : ca::SwitchTarget{kFirstKind, kGround, kOtherGround};
  ca::switch_keep_frame<ToAir>(cpu, gobj, fp, target, kKeepMotion);
  state_hooks::install_effect_pause(cpu, gobj_user_data(cpu, gobj));
  if constexpr (ToAir) call_from<Self, at::ftCommon_ClampAirDrift>(cpu, {fp});
}

constexpr rt::HostFn kGroundEnd = sc::on_animation_end<kBody, c::ft_8008A2BC>;
constexpr rt::HostFn kAirEnd = sc::on_animation_end<kBody, c::ftCo_Fall_Enter>;

constexpr game::Port kPorts[] = {
    {at::ftPv_SpecialNRv_800F99BC, enter<at::ftPv_SpecialNRv_800F99BC, kGround, kOtherGround>, rk::none},
    {at::ftPv_SpecialNRv_800F9A54, enter<at::ftPv_SpecialNRv_800F9A54, kAir, kOtherAir>, rk::none},
    {at::ftPv_RvSpecialN_Anim, kGroundEnd, rk::none},
    {at::ftPv_RvSpecialAirN_Anim, kAirEnd, rk::none},
    {at::ftPv_RvSpecialN_IASA, rt::empty_port, rk::none},
    {at::ftPv_RvSpecialAirN_IASA, ftPv_RvSpecialAirN_IASA, rk::none},
    {at::ftPv_RvSpecialN_Phys, ftPv_RvSpecialN_Phys, rk::none},
    {at::ftPv_RvSpecialAirN_Phys, ftPv_RvSpecialAirN_Phys, rk::none},
    {at::ftPv_RvSpecialN_Coll, switch_on_collision<at::ftPv_RvSpecialN_Coll, true>, rk::none},
    {at::ftPv_RvSpecialAirN_Coll, switch_on_collision<at::ftPv_RvSpecialAirN_Coll, false>, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialrovard
