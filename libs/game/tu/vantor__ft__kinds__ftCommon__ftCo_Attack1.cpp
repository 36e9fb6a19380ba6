// The jab: the A-press test, the chain of up to three jabs with its window,
// and the kinds whose chain repeats the first or the second jab.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Attack1 {
namespace {

namespace at {
constexpr u32 ftCo_Attack1_CheckInput = 0x8008A9F8;
constexpr u32 onZvZf21EC = 0x8008AB50;
constexpr u32 decideAttack11 = 0x8008AB84;
constexpr u32 checkAttack11 = 0x8008ABC0;
constexpr u32 ftCo_Attack11_Anim = 0x8008AC9C;
constexpr u32 ftCo_Attack11_IASA = 0x8008ACD8;
constexpr u32 ftCo_Attack11_Phys = 0x8008ADF0;
constexpr u32 ftCo_Attack11_Coll = 0x8008AE10;
constexpr u32 doAttack12 = 0x8008AE30;
constexpr u32 checkAttack12 = 0x8008AF0C;
constexpr u32 ftCo_Attack12_Anim = 0x8008B040;
constexpr u32 ftCo_Attack12_IASA = 0x8008B07C;
constexpr u32 doAttack13 = 0x8008B194;
constexpr u32 checkAttack13 = 0x8008B248;
constexpr u32 ftCo_Attack13_Anim = 0x8008B354;
constexpr u32 ftCo_Attack13_IASA = 0x8008B390;

constexpr u32 ftpickupitem_80094790 = 0x80094790;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 ftLt_Attack11_Enter = 0x8014C07C;
constexpr u32 ftCo_Attack_800CCF58 = 0x800CCF58;
constexpr u32 ftCo_Attack_800CDD14 = 0x800CDD14;
constexpr u32 ftCo_Attack_800D6A50 = 0x800D6A50;
constexpr u32 it_8026B30C = 0x8026B30C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Remembers a press made while the window is open until the script allows the next jab. It is
// cleared on entering jab 1 and jab 2, so one press cannot carry the chain two steps.
constexpr u32 press_recorded = 0x2340;  // s32
constexpr u32 kA = 0x100;
// These state numbers are also the values kept in jab_chain_state, which is how the input check
// knows which jab comes next.
constexpr u32 kJab1 = 44;
constexpr u32 kJab2 = 45;
constexpr u32 kJab3 = 46;
constexpr u32 kThrowState = 94;
constexpr u32 kAltThrowState = 99;
constexpr u32 kNewAttackFlags = 0x2000000;

bool a_pressed(Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + f::buttons_pressed) & kA) != 0; }
u32 kind(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::kind); }
// For these two kinds the second jab is the first one entered again.
bool jab2_repeats_jab1(u32 k) { return k == 23 || k == 12; }

void clear_interrupt_and_next_jab(Cpu& cpu, u32 fp) {
  // Called before each jab's state change, so that the new jab's script has to grant both
  // permissions afresh.
  set_flag(cpu, fp, f::interrupt_allowed, false);
  set_flag(cpu, fp, f::next_jab_allowed, false);
}

// The window counts down while it is open.
void count_window_down(Cpu& cpu, u32 fp) {
  // Stops once the value is zero or below, so 1.0 goes to 0.0 and stays there.
  const f64 t = f32_at(cpu, fp + f::x196C);
  if (fcmp_greater(cpu.regs, t, 0.0)) store_f32(cpu, fp + f::x196C, ppc::fsubs(t, 1.0));
}

// The second jab's entry, inline in its callers.
template <u32 Self>
void enter_jab2(Cpu& cpu, u32 gobj, u32 fp) {
  // An item pickup takes the press instead. A nonzero answer returns before any chain field is
  // changed.
  if (call_from<Self, at::ftpickupitem_80094790>(cpu, {gobj}) != 0) return;
  clear_interrupt_and_next_jab(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, kJab2, 0);
  // A float copied as a raw word, which keeps its bits. It opens the window for the third jab at
  // the moment the second starts.
  rt::write32(cpu, fp + f::x196C, rt::read32(cpu, fp + f::attr_jab3_window));
  rt::write32(cpu, fp + f::jab_chain_state, kJab2);
  rt::write32(cpu, fp + press_recorded, 0);
}

template <u32 Self>
void enter_jab3(Cpu& cpu, u32 gobj, u32 fp) {
  // Same order as the second jab, but no window is opened and the chain state is left alone, since
  // no jab follows this one.
  if (call_from<Self, at::ftpickupitem_80094790>(cpu, {gobj}) != 0) return;
  clear_interrupt_and_next_jab(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, kJab3, 0);
}

// Jab 2 (or jab 1 again for the kinds without a second jab); the kind is not
// 24 there, so the first-jab choice comes down to checkAttack11.
template <u32 Self>
void go_to_jab2(Cpu& cpu, u32 gobj, u32 fp) {
  // Repeating through checkAttack11 also resets the window, chain state and rapid-jab fields, so
  // for these kinds the chain starts over rather than moving on.
  if (jab2_repeats_jab1(kind(cpu, gobj_user_data(cpu, gobj))))
    call_from<Self, at::checkAttack11>(cpu, {gobj});
  else
    enter_jab2<Self>(cpu, gobj, fp);
}

template <u32 Self>
void go_to_jab3(Cpu& cpu, u32 gobj, u32 fp) {
  // Kind 18 has a second jab but goes back to the first in place of a third.
  if (kind(cpu, gobj_user_data(cpu, gobj)) == 18)
    call_from<Self, at::checkAttack11>(cpu, {gobj});
  else
    enter_jab3<Self>(cpu, gobj, fp);
}

void ftCo_Attack1_CheckInput(Cpu& cpu) {
  // Turns an attack press into an item throw, an item attack or a jab, and returns 1 in r3 when it
  // did. Without a press it only runs the window down and returns 0.
  constexpr u32 self = at::ftCo_Attack1_CheckInput;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (a_pressed(cpu, fp)) {
    if (rt::read32(cpu, fp + f::held_item) != 0) {
      // Class 0 is thrown whatever else is held. The other classes are thrown only with the top
      // button bit down, in a different state.
      if (call_from<self, at::it_8026B30C, 0>(cpu, {rt::read32(cpu, fp + f::held_item)}) == 0) {
        call_from<self, at::ftCo_800957F4, 0>(cpu, {gobj, kThrowState});
        cpu.regs.gpr[3] = 1;
        return;
      }
      // Reading the word as signed makes this a test of its highest bit.
      if (i32(rt::read32(cpu, fp + f::buttons)) < 0) {
        call_from<self, at::ftCo_800957F4, 1>(cpu, {gobj, kAltThrowState});
        cpu.regs.gpr[3] = 1;
        return;
      }
      // Classes 2 and 3 have attacks of their own; any other class falls through to the jab with
      // the item still in hand.
      const u32 cls = call_from<self, at::it_8026B30C, 1>(cpu, {rt::read32(cpu, fp + f::held_item)});
      if (cls == 2) {
        call_from<self, at::ftCo_Attack_800CCF58>(cpu, {gobj, 0});
        cpu.regs.gpr[3] = 1;
        return;
      }
      if (cls == 3) {
        call_from<self, at::ftCo_Attack_800CDD14>(cpu, {gobj});
        cpu.regs.gpr[3] = 1;
        return;
      }
    }
    // A closed window, or an open one without the script's permission, starts again at the first
    // jab. Only with both does the chain state decide: 44 leads to the second jab and 45 to the
    // third.
    const bool open = fcmp_greater(cpu.regs, f32_at(cpu, fp + f::x196C), 0.0);
    if (!open) {
      call_from<self, at::decideAttack11, 0>(cpu, {gobj});
      cpu.regs.gpr[3] = 1;
      return;
    }
    if (!flag(cpu, fp, f::next_jab_allowed)) {
      call_from<self, at::decideAttack11, 1>(cpu, {gobj});
      cpu.regs.gpr[3] = 1;
      return;
    }
    const i32 recorded = i32(rt::read32(cpu, fp + f::jab_chain_state));
    if (recorded == i32(kJab1)) {
      call_from<self, at::doAttack12>(cpu, {gobj});
      cpu.regs.gpr[3] = 1;
      return;
    }
    if (recorded == i32(kJab2)) {
      call_from<self, at::doAttack13>(cpu, {gobj});
      cpu.regs.gpr[3] = 1;
      return;
    }
  }
  // Reached without a press, or when the chain state is neither 44 nor 45. The window shrinks by
  // one frame here, while the paths above leave it to the jab they enter.
  count_window_down(cpu, fp);
  cpu.regs.gpr[3] = 0;
}

void decideAttack11(Cpu& cpu) {
  constexpr u32 self = at::decideAttack11;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Kind 24 has its own first jab and does not pass through checkAttack11.
  if (kind(cpu, gobj_user_data(cpu, gobj)) == 24)
    call_from<self, at::ftLt_Attack11_Enter>(cpu, {gobj});
  else
    call_from<self, at::checkAttack11>(cpu, {gobj});
}

void checkAttack11(Cpu& cpu) {
  // Enters the first jab and resets the whole chain, whether from a fresh press or from a kind
  // that repeats it.
  constexpr u32 self = at::checkAttack11;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  sc::zero_locals(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ftpickupitem_80094790>(cpu, {gobj}) != 0) return;
  clear_interrupt_and_next_jab(cpu, fp);
  u32 flags = 0;
  if (jab2_repeats_jab1(kind(cpu, fp))) {
    // Only the repeating kinds get this leave callback and the extra flag. Both are settled before
    // the state change, which is given the flag.
    rt::write32(cpu, fp + f::cb_leave_state, at::onZvZf21EC);
    flags = kNewAttackFlags;
  }
  sc::change_motion_state<self>(cpu, gobj, kJab1, flags);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Opens the window for the second jab and records that the first is running; the input check and
  // checkAttack12 both depend on these after the state change.
  rt::write32(cpu, fp + f::x196C, rt::read32(cpu, fp + f::attr_jab2_window));
  rt::write32(cpu, fp + f::jab_chain_state, kJab1);
  // Permission and press count for the rapid jab start from zero with each first jab, so presses
  // from an earlier chain do not count.
  set_flag(cpu, fp, f::rapid_jab_allowed, false);
  rt::write32(cpu, fp + press_recorded, 0);
  rt::write32(cpu, fp + f::rapid_jab_presses, 0);
}

// The cancels into the strong attacks and the tilts, the rapid jab, the
// chain's next jab (Window), then the movement.
template <u32 Self, u32 Window>
void jab_iasa(Cpu& cpu) {
  // The order sets the priority: a strong attack or tilt beats the rapid jab, which beats the next
  // jab, which beats movement. An early return also skips the window's countdown for that frame,
  // as that happens inside Window.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::interrupt_allowed) &&
      sc::first_of<Self, c::ftCo_AttackS4_CheckInput, c::ftCo_AttackHi4_CheckInput, c::ftCo_AttackLw4_CheckInput,
                   c::ftCo_AttackS3_CheckInput, c::ftCo_AttackHi3_CheckInput, c::ftCo_AttackLw3_CheckInput>(cpu,
                                                                                                            gobj))
    return;
  if (call_from<Self, at::ftCo_Attack_800D6A50>(cpu, {gobj}) != 0) return;
  if (call_from<Self, Window>(cpu, {gobj}) != 0) return;
  // The flag is read again because the calls in between work on the same fighter. Movement comes
  // last, so a recorded press is not lost to a walk or a turn.
  if (flag(cpu, fp, f::interrupt_allowed))
    sc::first_of<Self, c::ftCo_Jump_CheckInput, c::ftCo_Dash_CheckInput, c::ftCo_800D5FB0, c::ftCo_Turn_CheckInput,
                 c::ftCo_Walk_CheckInput>(cpu, gobj);
}

void doAttack12(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // The same choice is compiled into checkAttack12, under that function's own guest address and
  // frame.
  go_to_jab2<at::doAttack12>(cpu, gobj, gobj_user_data(cpu, gobj));
}

void doAttack13(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  go_to_jab3<at::doAttack13>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// A press is recorded while the window is open and acted on once the script
// allows the next jab.
template <u32 Self, u32 Frame, u32 ZeroBytes, bool ToJab3>
void check_next_jab(Cpu& cpu) {
  // Runs once a frame from the jab's IASA callback and returns 1 in r3 when it has acted on a
  // press. It counts the window itself, so the input check must not also count it on the same
  // frame.
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if constexpr (ZeroBytes != 0) sc::zero_locals(cpu, ZeroBytes);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 t = f32_at(cpu, fp + f::x196C);
  // With 2.0 left, a press now is recorded while the window drops to 1.0. Once it reaches 0.0 new
  // presses are ignored, but one already recorded stays valid.
  if (fcmp_greater(cpu.regs, t, 0.0)) {
    store_f32(cpu, fp + f::x196C, ppc::fsubs(t, 1.0));
    if (a_pressed(cpu, fp)) rt::write32(cpu, fp + press_recorded, 1);
  }
  // Both are needed: an early press waits for the script, and the script's permission alone does
  // nothing.
  if (rt::read32(cpu, fp + press_recorded) == 0 || !flag(cpu, fp, f::next_jab_allowed)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if constexpr (ToJab3)
    go_to_jab3<Self>(cpu, gobj, fp);
  else
    go_to_jab2<Self>(cpu, gobj, fp);
  // Written after the jab's entry, whose calls use r3. It is 1 even if the press went to an item
  // pickup, so movement is not tried on that frame.
  cpu.regs.gpr[3] = 1;
}

// The first two jabs share one IASA template and differ only in the follow-up check. The third
// uses another, since it has no next jab to look for.
constexpr game::Port kPorts[] = {
    {at::ftCo_Attack1_CheckInput, ftCo_Attack1_CheckInput, rt::return_kind::r3},
    {at::onZvZf21EC, sc::new_attack<at::onZvZf21EC, 24>, rt::return_kind::none},
    {at::decideAttack11, decideAttack11, rt::return_kind::none},
    {at::checkAttack11, checkAttack11, rt::return_kind::none},
    {at::ftCo_Attack11_Anim, sc::on_animation_end_zeroed<at::ftCo_Attack11_Anim, c::ft_8008A2BC, 32, 8>,
     rt::return_kind::none},
    {at::ftCo_Attack11_IASA, jab_iasa<at::ftCo_Attack11_IASA, at::checkAttack12>, rt::return_kind::none},
    {at::ftCo_Attack11_Phys, sc::forward<at::ftCo_Attack11_Phys, c::ft_80084FA8>, rt::return_kind::none},
    {at::ftCo_Attack11_Coll, sc::forward<at::ftCo_Attack11_Coll, c::ft_80084104>, rt::return_kind::none},
    {at::doAttack12, doAttack12, rt::return_kind::none},
    {at::checkAttack12, check_next_jab<at::checkAttack12, 64, 16, false>, rt::return_kind::r3},
    {at::ftCo_Attack12_Anim, sc::on_animation_end_zeroed<at::ftCo_Attack12_Anim, c::ft_8008A2BC, 32, 8>,
     rt::return_kind::none},
    {at::ftCo_Attack12_IASA, jab_iasa<at::ftCo_Attack12_IASA, at::checkAttack13>, rt::return_kind::none},
    {at::doAttack13, doAttack13, rt::return_kind::none},
    {at::checkAttack13, check_next_jab<at::checkAttack13, 40, 0, true>, rt::return_kind::r3},
    {at::ftCo_Attack13_Anim, sc::on_animation_end<at::ftCo_Attack13_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_Attack13_IASA, sc::when_interruptible_unless<at::ftCo_Attack13_IASA, at::ftCo_Attack_800D6A50>,
     rt::return_kind::none},
};
// Entries must follow the order of their guest addresses, not the order in which the functions are
// defined above.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Attack1
