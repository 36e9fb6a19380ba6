// The grab and the dash grab: the input checks that start them from other
// states' interrupts, the entry that arms the grab box with its callbacks,
// the item caught instead of a fighter, and the two states' callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/grab_holder_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Catch {
namespace {

namespace at {
constexpr u32 ftCo_Catch_CheckInput = 0x800D8990;
constexpr u32 ftCo_800D8A38 = 0x800D8A38;
constexpr u32 ftCo_800D8AE0 = 0x800D8AE0;
constexpr u32 ftCo_800D8B9C = 0x800D8B9C;
constexpr u32 fn_800D8BFC = 0x800D8BFC;
constexpr u32 ftCo_800D8C54 = 0x800D8C54;
constexpr u32 ftCo_Catch_Anim = 0x800D8CC8;
constexpr u32 ftCo_CatchDash_Anim = 0x800D8D24;
constexpr u32 ftCo_Catch_IASA = 0x800D8D80;
constexpr u32 ftCo_CatchDash_IASA = 0x800D8D84;
constexpr u32 ftCo_Catch_Phys = 0x800D8D88;
constexpr u32 ftCo_CatchDash_Phys = 0x800D8DD0;
constexpr u32 ftCo_Catch_Coll = 0x800D8E08;
constexpr u32 fn_800D8E30 = 0x800D8E30;
constexpr u32 ftCo_CatchDash_Coll = 0x800D8E6C;
constexpr u32 fn_800D8E94 = 0x800D8E94;

constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ft_80085030 = 0x80085030;
constexpr u32 ftpickupitem_80094694 = 0x80094694;
constexpr u32 ftpickupitem_800948A8 = 0x800948A8;
constexpr u32 ftCo_800951D0 = 0x800951D0;
constexpr u32 ftCo_80095254 = 0x80095254;
constexpr u32 ftCo_800952DC = 0x800952DC;
constexpr u32 fn_800D8EC8 = 0x800D8EC8;
constexpr u32 fn_800D9228 = 0x800D9228;
constexpr u32 fn_800D949C = 0x800D949C;
constexpr u32 fn_800D952C = 0x800D952C;
constexpr u32 fn_800D9558 = 0x800D9558;
constexpr u32 fn_800D9930 = 0x800D9930;
constexpr u32 fn_800D9C64 = 0x800D9C64;
constexpr u32 fn_800D9CE8 = 0x800D9CE8;
constexpr u32 fn_800DAADC = 0x800DAADC;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The grab state's own word, and the grab windows of the states that call
// the window checks (theirs).
constexpr u32 grab_word = 0x2340;
constexpr u32 dash_attack_window = 0x2340;  // u32, frames left
constexpr u32 shield_window = 0x2364;       // u32, frames left
// Kinds 6 and 20: the tether item while it is out.
constexpr u32 tether_item = f::kind_state_variant;  // +0x2238

constexpr u32 kCatch = 212;
constexpr u32 kCatchDash = 214;
constexpr u32 kPickUpState = 93;
constexpr u32 kCommonGrabKind = 1;
constexpr u32 kTriggerHeld = 0x80000000;
constexpr u32 kAttackPressed = 0x100;
constexpr u32 kTetherKindA = 6;
constexpr u32 kTetherKindB = 20;

bool trigger_held(Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + f::buttons) & kTriggerHeld) != 0; }
bool attack_pressed(Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + f::buttons_pressed) & kAttackPressed) != 0; }

// A grab-window word that did not grab this frame runs down by one.
void count_down(Cpu& cpu, u32 address) {
  const u32 left = rt::read32(cpu, address);
  if (left != 0) rt::write32(cpu, address, left - 1);
}

// The item routine first (a nonzero answer has changed the state), then
// the two can-grab checks, then the input; r3 = 1 when a state began.
template <u32 Self, u32 ItemRoutine, u32 State, bool (*Input)(Cpu&, u32), u32 Window = 0>
void grab_check(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const auto result = [&](u32 v) { cpu.regs.gpr[3] = v; };
  if (call_from<Self, ItemRoutine>(cpu, {gobj}) != 0) return result(1);
  if (call_from<Self, at::fn_800D8E94>(cpu, {gobj}) == 0) return result(0);
  if (call_from<Self, at::fn_800D952C>(cpu, {gobj}) == 0) return result(0);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!Input(cpu, fp)) {
    if constexpr (Window != 0) count_down(cpu, fp + Window);
    return result(0);
  }
  call_from<Self, at::ftCo_800D8C54>(cpu, {gobj, State});
  result(1);
}

bool grab_input(Cpu& cpu, u32 fp) { return trigger_held(cpu, fp) && attack_pressed(cpu, fp); }
bool dash_attack_grab_input(Cpu& cpu, u32 fp) {
  return trigger_held(cpu, fp) && rt::read32(cpu, fp + dash_attack_window) != 0;
}

// The shield's window grabs on the attack button alone, without the item
// routine or the can-grab checks.
void ftCo_800D8B9C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D8B9C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!attack_pressed(cpu, fp) || rt::read32(cpu, fp + shield_window) == 0) {
    count_down(cpu, fp + shield_window);
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_800D8C54>(cpu, {gobj, kCatchDash});
  cpu.regs.gpr[3] = 1;
}

void fn_800D8BFC(Cpu& cpu) {
  constexpr u32 self = at::fn_800D8BFC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftpickupitem_800948A8>(cpu, {gobj, rt::read32(cpu, fp + f::eat_holder)});
  rt::write32(cpu, fp + f::x1A64, 0);
  rt::write32(cpu, fp + f::eat_holder, 0);
  call_from<self, at::ftpickupitem_80094694>(cpu, {gobj, kPickUpState, 1});
}

void ftCo_800D8C54(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D8C54;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + f::self_vel_delta + 8, 0.0);
  store_f32(cpu, fp + f::self_vel_delta + 4, 0.0);
  store_f32(cpu, fp + f::self_vel_delta, 0.0);
  store_f32(cpu, fp + grab_word, 0.0);
  sc::change_motion_state<self>(cpu, gobj, state, 0);
  call_from<self, at::ftCommon_8007E2D0>(cpu, {fp, kCommonGrabKind, at::fn_800D9CE8, at::fn_800D8BFC, at::fn_800DAADC});
}

// The grab states' animation callbacks in the guest's blocks: the tether
// step, the grapple step and the animation's end, each result compared with
// 0 before the next call; the standing wait when all three give 0.
template <u32 Self, u32 TetherStep, u32 GrappleStep>
void grab_animation(Cpu& cpu) {
  constexpr u32 kAfterTether = Self + 0x18;
  constexpr u32 kAfterGrapple = Self + 0x28;
  constexpr u32 kAfterFrames = Self + 0x38;
  constexpr u32 kExit = Self + 0x48;
  rt::Regs& r = cpu.regs;
  SavedFrame saved{};
  // cmpwi r3, 0; bne to the exit; else mr r3, r31 for the next call.
  const auto go_on = [&] {
    ppc::cmpw(r, 0, r.gpr[3], 0);
    if (r.gpr[3] != 0) return false;
    r.gpr[3] = r.gpr[31];
    return true;
  };
  u32 pc = Self;
  for (;;) {
    switch (pc) {
      case Self:
        saved = enter_frame_saving_each(cpu, 32, 31);
        r.gpr[31] = r.gpr[3];
        call_from<Self, TetherStep>(cpu);
        pc = kAfterTether;
        break;
      case kAfterTether:
        if (!go_on()) {
          pc = kExit;
          break;
        }
        call_from<Self, GrappleStep>(cpu);
        pc = kAfterGrapple;
        break;
      case kAfterGrapple:
        if (!go_on()) {
          pc = kExit;
          break;
        }
        call_from<Self, c::ftAnim_IsFramesRemaining>(cpu);
        pc = kAfterFrames;
        break;
      case kAfterFrames:
        if (go_on()) call_from<Self, c::ft_8008A2BC>(cpu);
        pc = kExit;
        break;
      case kExit: leave_saved_frame(cpu, saved); return;
      default: no_block(Self == at::ftCo_Catch_Anim ? "ftCo_Catch_Anim" : "ftCo_CatchDash_Anim", pc);
    }
  }
}

void ftCo_CatchDash_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CatchDash_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_fpr(cpu.regs, 1, grab_holder::hold_deceleration(cpu, fp));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::facing_dir));
  call_from<self, at::ft_80085030>(cpu, {gobj});
}

// The floor lost during a grab: the tether and grapple items come back and
// the fighter falls.
void fn_800D8E30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  sc::call_each<at::fn_800D8E30, at::fn_800D949C, at::fn_800D9C64, c::ftCo_Fall_Enter>(cpu, cpu.regs.gpr[3]);
}

// Kinds 6 and 20 may not grab while their tether item is out (a leaf).
void fn_800D8E94(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 kind = rt::read32(cpu, fp + f::kind);
  if (kind != kTetherKindB && kind != kTetherKindA) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = rt::read32(cpu, fp + tether_item) == 0 ? 1 : 0;
}

constexpr game::Port kPorts[] = {
    {at::ftCo_Catch_CheckInput, grab_check<at::ftCo_Catch_CheckInput, at::ftCo_800951D0, kCatch, grab_input>,
     rt::return_kind::r3},
    {at::ftCo_800D8A38, grab_check<at::ftCo_800D8A38, at::ftCo_80095254, kCatchDash, grab_input>, rt::return_kind::r3},
    {at::ftCo_800D8AE0,
     grab_check<at::ftCo_800D8AE0, at::ftCo_800952DC, kCatchDash, dash_attack_grab_input, dash_attack_window>,
     rt::return_kind::r3},
    {at::ftCo_800D8B9C, ftCo_800D8B9C, rt::return_kind::r3},
    {at::fn_800D8BFC, fn_800D8BFC, rt::return_kind::none},
    {at::ftCo_800D8C54, ftCo_800D8C54, rt::return_kind::none},
    {at::ftCo_Catch_Anim, grab_animation<at::ftCo_Catch_Anim, at::fn_800D8EC8, at::fn_800D9558>, rt::return_kind::none},
    {at::ftCo_CatchDash_Anim, grab_animation<at::ftCo_CatchDash_Anim, at::fn_800D9228, at::fn_800D9930>,
     rt::return_kind::none},
    {at::ftCo_Catch_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CatchDash_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Catch_Phys, grab_holder::hold_physics<at::ftCo_Catch_Phys>, rt::return_kind::none},
    {at::ftCo_CatchDash_Phys, ftCo_CatchDash_Phys, rt::return_kind::none},
    {at::ftCo_Catch_Coll, sc::forward_with<at::ftCo_Catch_Coll, at::ft_800841B8, at::fn_800D8E30>,
     rt::return_kind::none},
    {at::fn_800D8E30, fn_800D8E30, rt::return_kind::none},
    {at::ftCo_CatchDash_Coll, sc::forward_with<at::ftCo_CatchDash_Coll, at::ft_800841B8, at::fn_800D8E30>,
     rt::return_kind::none},
    {at::fn_800D8E94, fn_800D8E94, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Catch
