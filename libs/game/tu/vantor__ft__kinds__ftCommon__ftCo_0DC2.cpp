// A held fighter hit while held (off the ground and on it): the hurt
// animation from frame 0, the struggle going on without a break-out, the
// switches between the airborne and grounded variants, and the way back to
// the held states when the animation ends.
#include "game/port.h"
#include "game/records/capture_state.h"
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/grip_joint.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0DC2 {
namespace {

namespace at {
constexpr u32 ftCo_800DC284 = 0x800DC284;
constexpr u32 ftCo_CaptureDamageHi_Anim = 0x800DC2E4;
constexpr u32 ftCo_CaptureDamageHi_IASA = 0x800DC328;
constexpr u32 ftCo_CaptureDamageHi_Phys = 0x800DC32C;
constexpr u32 ftCo_CaptureDamageHi_Coll = 0x800DC34C;
constexpr u32 fn_800DC384 = 0x800DC384;
constexpr u32 ftCo_800DC3A4 = 0x800DC3A4;
constexpr u32 fn_800DC404 = 0x800DC404;
constexpr u32 ftCo_CaptureDamageLw_Anim = 0x800DC468;
constexpr u32 ftCo_CaptureDamageLw_IASA = 0x800DC4AC;
constexpr u32 ftCo_CaptureDamageLw_Phys = 0x800DC4B0;
constexpr u32 ftCo_CaptureDamageLw_Coll = 0x800DC5EC;
constexpr u32 fn_800DC624 = 0x800DC624;

constexpr u32 ft_80083C00 = 0x80083C00;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 fn_800DAA40 = 0x800DAA40;
constexpr u32 fn_800DAD18 = 0x800DAD18;
constexpr u32 fn_800DB5D8 = 0x800DB5D8;
constexpr u32 fn_800DB790 = 0x800DB790;
constexpr u32 fn_800DB8A4 = 0x800DB8A4;
constexpr u32 fn_800DBAE4 = 0x800DBAE4;
}  // namespace at

namespace cs = capture_state;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kCaptureDamageHi = 225;
constexpr u32 kCaptureDamageLw = 228;
constexpr u32 kKeepFrame = 0x4000;

constexpr JointHeaderTexts kJointTexts{0x804D3D48, 0x804D3D50, 0};
constexpr u32 kVectorText = 0x803C70C0;

// The hurt state from frame 0; the fast struggle ends with it.
template <u32 Self, u32 State>
void enter_hurt(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  store_f32(cpu, gobj_user_data(cpu, gobj) + cs::capture_rate_timer, 0.0);
  call_from<Self, at::fn_800DB5D8>(cpu, {gobj});
}

// The struggle goes on; the held state again (Back) once the animation ends.
template <u32 Self, u32 Back>
void struggle_until_end(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<Self, at::fn_800DB8A4>(cpu, {gobj});
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Back>(cpu, {gobj});
}

// The other variant at the frame reached, set up and pulled (inside the
// caller's frame).
template <u32 Self, u32 State>
void switch_variant(Cpu& cpu, u32 gobj, u32 fp) {
  sc::change_motion_state<Self>(cpu, gobj, State, kKeepFrame, f32_at(cpu, fp + f::anim_frame));
  call_from<Self, at::fn_800DB5D8>(cpu, {gobj});
  call_from<Self, at::fn_800DAA40>(cpu, {gobj, rt::read32(cpu, fp + f::grab_holder)});
}

void fn_800DC404(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  switch_variant<at::fn_800DC404, kCaptureDamageLw>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// Off the ground: the airborne variant, its air collision, and the root
// joint brought along.
template <u32 Self>
void switch_to_hi(Cpu& cpu, u32 gobj, u32 fp) {
  switch_variant<Self, kCaptureDamageHi>(cpu, gobj, fp);
  if (!flag(cpu, fp, joint_bound)) call_from<Self, at::ft_80083C00>(cpu, {gobj, at::fn_800DC384});
  move_root_to_position<Self>(cpu, kJointTexts, kVectorText, gobj, fp);
}

void ftCo_CaptureDamageLw_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CaptureDamageLw_Phys;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (call_from<self, at::fn_800DAD18>(cpu, {gobj}) != 0) switch_to_hi<self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

void fn_800DC624(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  switch_to_hi<at::fn_800DC624>(cpu, gobj, gobj_user_data(cpu, gobj));
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800DC284, enter_hurt<at::ftCo_800DC284, kCaptureDamageHi>, rt::return_kind::none},
    {at::ftCo_CaptureDamageHi_Anim, struggle_until_end<at::ftCo_CaptureDamageHi_Anim, at::fn_800DB790>,
     rt::return_kind::none},
    {at::ftCo_CaptureDamageHi_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDamageHi_Phys, sc::forward<at::ftCo_CaptureDamageHi_Phys, at::fn_800DAD18>, rt::return_kind::none},
    {at::ftCo_CaptureDamageHi_Coll,
     unless_bound_collide<at::ftCo_CaptureDamageHi_Coll, at::ft_80083C00, at::fn_800DC384>, rt::return_kind::none},
    {at::fn_800DC384, sc::forward<at::fn_800DC384, at::fn_800DC404>, rt::return_kind::none},
    {at::ftCo_800DC3A4, enter_hurt<at::ftCo_800DC3A4, kCaptureDamageLw>, rt::return_kind::none},
    {at::fn_800DC404, fn_800DC404, rt::return_kind::none},
    {at::ftCo_CaptureDamageLw_Anim, struggle_until_end<at::ftCo_CaptureDamageLw_Anim, at::fn_800DBAE4>,
     rt::return_kind::none},
    {at::ftCo_CaptureDamageLw_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureDamageLw_Phys, ftCo_CaptureDamageLw_Phys, rt::return_kind::none},
    {at::ftCo_CaptureDamageLw_Coll,
     unless_bound_collide<at::ftCo_CaptureDamageLw_Coll, at::ft_8008403C, at::fn_800DC624>, rt::return_kind::none},
    {at::fn_800DC624, fn_800DC624, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0DC2
