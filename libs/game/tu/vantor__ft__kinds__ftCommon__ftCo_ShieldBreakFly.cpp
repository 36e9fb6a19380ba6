// The flight of a fighter whose shield has just broken: launched straight up
// with its attribute speed, the break effect, sound and rumble, then
// decelerating under gravity until it lands.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/shield_joint.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ShieldBreakFly {
namespace {

namespace at {
constexpr u32 ftCo_80098B20 = 0x80098B20;
constexpr u32 ftCo_ShieldBreakFly_Anim = 0x80098C14;
constexpr u32 ftCo_ShieldBreakFly_IASA = 0x80098C50;
constexpr u32 ftCo_ShieldBreakFly_Phys = 0x80098C54;
constexpr u32 ftCo_ShieldBreakFly_Coll = 0x80098C74;
constexpr u32 ftCo_80098C9C = 0x80098C9C;

constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_80098D90 = 0x80098D90;
constexpr u32 ftCo_80098E3C = 0x80098E3C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 attr_break_launch = 0x01A4;  // f32, FighterAttributes+0x94
constexpr u32 kFlight = 205;
constexpr u32 kFlightFlags = 64;
constexpr u32 kBreakEffect = 1051;
constexpr u32 kBreakSound = 130;
constexpr u32 kRumble = 24;
constexpr u32 kBodyCollState = 2;
// Small-data constants below r2 of the register-keeping entry.
constexpr u32 k_zero = 29584;
constexpr u32 k_one = 29580;

// The launch, in the order both entries make it; Zero and One are the
// constants as the entry has them.
template <u32 Self>
void launch(Cpu& cpu, u32 gobj, f64 zero, f64 one) {
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, kFlight, kFlightFlags, zero, one, zero);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  store_f32(cpu, fp + f::self_vel, zero);
  rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, fp + attr_break_launch));
  if (rt::read32(cpu, fp + f::kind) == 15) set_flag(cpu, fp, f::state_flag_p, true);
  const u32 joint = shield_joint(cpu, fp);
  clear_float_args_flag(cpu);
  call_from<Self, at::efAsync_Spawn>(cpu, {gobj, gobj_user_data(cpu, gobj) + f::effect_queue, 0, kBreakEffect, joint});
  call_from<Self, at::ft_PlaySFX>(cpu, {fp, kBreakSound, 127, 64});
  call_from<Self, at::ftCommon_8007EBAC>(cpu, {fp, kRumble, 0});
  call_from<Self, at::ftColl_8007B62C>(cpu, {gobj, kBodyCollState});
}

void ftCo_80098B20(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  launch<at::ftCo_80098B20>(cpu, cpu.regs.gpr[3], 0.0, 1.0);
}

// The same launch from code that keeps the gobj in r30 and the Fighter in
// r31, saved and restored as its prologue and epilogue do.
void ftCo_80098C9C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::write32(cpu, r.gpr[1] + 4, r.lr);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::write32(cpu, r.gpr[1] + 36, r.gpr[31]);
  rt::write32(cpu, r.gpr[1] + 32, r.gpr[30]);
  const u32 gobj = r.gpr[3];
  r.gpr[30] = gobj;
  r.gpr[31] = gobj_user_data(cpu, gobj);
  launch<at::ftCo_80098C9C>(cpu, gobj, f32_at(cpu, r.gpr[2] - k_zero), f32_at(cpu, r.gpr[2] - k_one));
  r.lr = rt::read32(cpu, r.gpr[1] + 44);
  r.gpr[31] = rt::read32(cpu, r.gpr[1] + 36);
  r.gpr[30] = rt::read32(cpu, r.gpr[1] + 32);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_80098B20, ftCo_80098B20, rt::return_kind::none},
    {at::ftCo_ShieldBreakFly_Anim, sc::on_animation_end<at::ftCo_ShieldBreakFly_Anim, at::ftCo_80098D90>,
     rt::return_kind::none},
    {at::ftCo_ShieldBreakFly_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ShieldBreakFly_Phys, sc::air_physics, rt::return_kind::none},
    {at::ftCo_ShieldBreakFly_Coll, sc::forward_with<at::ftCo_ShieldBreakFly_Coll, at::ft_80082C74, at::ftCo_80098E3C>,
     rt::return_kind::none},
    {at::ftCo_80098C9C, ftCo_80098C9C, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ShieldBreakFly
