// The holder's hold: entered from the pull (the held fighter waits, the grab
// effect starts) and again after each pummel; from it the attack button
// starts a pummel and the stick or c-stick a throw, and the tether items hear
// of either.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/grab_holder_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CatchWait {
namespace {

namespace at {
constexpr u32 fn_800DA1D8 = 0x800DA1D8;
constexpr u32 fn_800DA2B0 = 0x800DA2B0;
constexpr u32 ftCo_CatchWait_Anim = 0x800DA318;
constexpr u32 ftCo_CatchWait_IASA = 0x800DA31C;
constexpr u32 ftCo_CatchWait_Phys = 0x800DA3D0;
constexpr u32 ftCo_CatchWait_Coll = 0x800DA418;
constexpr u32 fn_800DA440 = 0x800DA440;
constexpr u32 fn_800DA490 = 0x800DA490;
constexpr u32 fn_800DA4A0 = 0x800DA4A0;
constexpr u32 fn_800DA4C0 = 0x800DA4C0;

constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_800841B8 = 0x800841B8;
// The hold-distance check shared with the pull; it measures from hold_joint, which the entry below
// must therefore fill.
constexpr u32 fn_800DA054 = 0x800DA054;
constexpr u32 fn_800DA4FC = 0x800DA4FC;
constexpr u32 fn_800DB6C8 = 0x800DB6C8;
constexpr u32 ftCo_800DD1E4 = 0x800DD1E4;
constexpr u32 it_802A7AAC = 0x802A7AAC;
constexpr u32 it_802BAC3C = 0x802BAC3C;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

// Guest pointer to the joint from which the held fighter's distance is measured. During the pull
// it may be a tether item's joint.
constexpr u32 hold_joint = 0x2358;

constexpr u32 kCatchWait = 216;
constexpr u32 kGrabEffect = 1053;
constexpr u32 kGrabEffectType = 1;
constexpr u32 kRumbleKind = 3;
constexpr u32 kPummelButton = 0x100;
constexpr u32 kTetherKindA = 6;
constexpr u32 kGrappleKind = 13;
constexpr u32 kTetherKindB = 20;

constexpr FlagBit capture_ground = f::life_flag_c;  // +0x221B 0x01

// Reached from the pull's animation callback once the pull is over, with the holder in r3. The
// holder is set up completely before the held fighter is sent to its own wait at the end.
void fn_800DA1D8(Cpu& cpu) {
  constexpr u32 self = at::fn_800DA1D8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + f::ground_vel, 0.0);
  sc::change_motion_state<self>(cpu, gobj, kCatchWait, 0);
  // The callbacks and the flag are written after the state change, so whatever change_motion_state
  // does to these fields, the values given here stand.
  rt::write32(cpu, fp + f::cb_accessory, at::fn_800DA4A0);
  // This is the address that kPorts binds to clear_release_callback.
  rt::write32(cpu, fp + f::x21DC, at::fn_800DA490);
  set_flag(cpu, fp, capture_ground, false);
  // The joint is looked up afresh, since for the tether kinds the pull left the item's joint in
  // hold_joint. From here on all kinds are measured from the holding bone.
  const u32 joint = grab_holder::holding_bone_joint(cpu, fp);
  rt::write32(cpu, fp + hold_joint, joint);
  // Under the PowerPC EABI a caller of a variable-argument function marks in a condition bit
  // whether floating-point arguments are passed. The spawn below passes none, so the bit has to be
  // cleared right before it.
  clear_float_args_flag(cpu);
  call_from<self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, kGrabEffectType, kGrabEffect, joint});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kRumbleKind, 0});
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, grab_holder::kAllGrabKinds});
  call_from<self, at::fn_800DB6C8>(cpu, {rt::read32(cpu, fp + f::grab_holder)});
}

// The pummel before a throw; the tether items are told when either began.
void ftCo_CatchWait_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CatchWait_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // fn_800DA4C0 answers in r3 whether it took over, and the throw test is tried only when it did
  // not. If neither did, the state goes on and no item is told.
  if (!sc::first_of<self, at::fn_800DA4C0, at::ftCo_800DD1E4>(cpu, gobj)) return;
  // Kinds other than 6, 13 and 20 have no tether item to notify and fall through both tests.
  const u32 kind = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::kind);
  if (kind == kTetherKindA || kind == kTetherKindB)
    call_from<self, at::it_802A7AAC>(cpu, {gobj});
  else if (kind == kGrappleKind)
    call_from<self, at::it_802BAC3C>(cpu, {gobj});
}

// The first candidate of the IASA callback: r3 is 1 when a pummel was entered and 0 when nothing
// changed.
void fn_800DA4C0(Cpu& cpu) {
  constexpr u32 self = at::fn_800DA4C0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if ((rt::read32(cpu, gobj_user_data(cpu, gobj) + f::buttons_pressed) & kPummelButton) == 0) {
    // The zero is what lets the caller go on to the throw test.
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::fn_800DA4FC>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// fn_800DA2B0 enters the same state with the same two callbacks as fn_800DA1D8, but names them as
// template arguments, so a change to either callback belongs in both places. Only fn_800DA4C0
// leaves a result in r3.
constexpr game::Port kPorts[] = {
    {at::fn_800DA1D8, fn_800DA1D8, rt::return_kind::none},
    {at::fn_800DA2B0,
     grab_holder::enter_holding_state<at::fn_800DA2B0, kCatchWait, at::fn_800DA4A0, at::fn_800DA490, false>,
     rt::return_kind::none},
    {at::ftCo_CatchWait_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CatchWait_IASA, ftCo_CatchWait_IASA, rt::return_kind::none},
    {at::ftCo_CatchWait_Phys, grab_holder::hold_physics<at::ftCo_CatchWait_Phys>, rt::return_kind::none},
    {at::ftCo_CatchWait_Coll, sc::forward_with<at::ftCo_CatchWait_Coll, at::ft_800841B8, at::fn_800DA440>,
     rt::return_kind::none},
    {at::fn_800DA440, grab_holder::release_and_fall_both<at::fn_800DA440>, rt::return_kind::none},
    {at::fn_800DA490, grab_holder::clear_release_callback, rt::return_kind::none},
    {at::fn_800DA4A0, sc::forward<at::fn_800DA4A0, at::fn_800DA054>, rt::return_kind::none},
    {at::fn_800DA4C0, fn_800DA4C0, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CatchWait
