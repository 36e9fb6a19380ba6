// The grounded dodges: the roll and spot-dodge input checks, their entries
// (with the own variants of kinds 13 and 14), the turn-around the script
// asks for, and the states' callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Escape {
namespace {

namespace at {
// Addresses down to ftCo_EscapeN_Coll are the routines ported here; the second group is only
// called. Calls between the ported routines go through these addresses too, not straight to the
// C++ functions.
constexpr u32 ftCo_8009917C = 0x8009917C;
constexpr u32 ftCo_80099264 = 0x80099264;
constexpr u32 ftCo_800992A8 = 0x800992A8;
constexpr u32 ftCo_80099314 = 0x80099314;
constexpr u32 ftCo_80099390 = 0x80099390;
constexpr u32 ftCo_80099438 = 0x80099438;
constexpr u32 ftCo_Escape_Anim = 0x800994D8;
constexpr u32 ftCo_80099564 = 0x80099564;
constexpr u32 ftCo_80099644 = 0x80099644;
constexpr u32 ftCo_Escape_IASA = 0x800996F0;
constexpr u32 ftCo_Escape_Phys = 0x80099714;
constexpr u32 ftCo_Escape_Coll = 0x80099734;
constexpr u32 ftCo_80099754 = 0x80099754;
constexpr u32 ftCo_80099794 = 0x80099794;
constexpr u32 ftCo_8009980C = 0x8009980C;
constexpr u32 ftCo_80099894 = 0x80099894;
constexpr u32 ftCo_800998EC = 0x800998EC;
constexpr u32 ftCo_80099954 = 0x80099954;
constexpr u32 ftCo_EscapeN_Anim = 0x800999D8;
constexpr u32 ftCo_EscapeN_IASA = 0x80099A14;
constexpr u32 ftCo_EscapeN_Phys = 0x80099A18;
constexpr u32 ftCo_EscapeN_Coll = 0x80099A38;

constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_800847D0 = 0x800847D0;
constexpr u32 ft_80085004 = 0x80085004;
constexpr u32 ftCo_8009563C = 0x8009563C;
constexpr u32 ftKh_SpecialLw_8012AEBC = 0x8012AEBC;
constexpr u32 ftKh_SpecialLw_8012AF38 = 0x8012AF38;
constexpr u32 ftUv_Init_8012B8A4 = 0x8012B8A4;
constexpr u32 ftUv_Init_8012BDA0 = 0x8012BDA0;
constexpr u32 ftUv_Init_8012BE3C = 0x8012BE3C;
constexpr u32 ftUv_Shield_8012CC1C = 0x8012CC1C;
constexpr u32 ftCo_800DF8B0 = 0x800DF8B0;
constexpr u32 ftCo_800DF8E8 = 0x800DF8E8;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// This storage is shared between states: the air dodge keeps its item window at the same offset
// and the fall its lean animation. The value has this meaning only during a roll.
constexpr u32 throw_window = 0x2340;  // s32, frames
// Remembers whether the capsules were last switched on, so that ftCo_80099564 acts on changes
// alone. The air dodge and the fall use the same offset for other values.
constexpr u32 own_capsules_on = 0x2344;  // u32, kind 13
constexpr u32 kGuard = 0x80000000;
constexpr u32 kForwardRoll = 233;
constexpr u32 kBackwardRoll = 234;
constexpr u32 kSpotDodge = 235;
constexpr u32 kRumble = 23;
constexpr u32 kKerrath = 13;
constexpr u32 kUmvari = 14;
// Offset of a block inside the fighter's special attributes, handed by address to ft_800847D0.
constexpr u32 kKerrathCollOffset = 0x84;
// ftCommonData
constexpr u32 dodge_down = 0x314;
// The windows are exclusive upper bounds: a value of 4 accepts push-frame counts 0 to 3.
constexpr u32 dodge_window = 0x318;  // s32
constexpr u32 roll_x = 0x31C;
constexpr u32 roll_window = 0x320;  // s32
constexpr u32 roll_throw_window = 0x324;  // s32

u32 kind(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::kind); }

// True when the stick is at or below the threshold and was pushed there recently. The push count
// is an unsigned byte compared as a signed number, so a window of zero or less accepts nothing. A
// stick held down past the window no longer counts, which keeps an old push from starting a dodge.
bool stick_down(Cpu& cpu, u32 fp) {
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, dodge_down))) return false;
  return i32(rt::read8(cpu, fp + f::lstick_y_push_frames)) < i32(ft_common_word(cpu, dodge_window));
}

template <u32 Self>
void rumble(Cpu& cpu, u32 fp) {
  call_from<Self, at::ftCommon_8007EBAC>(cpu, {fp, kRumble, 0});
}

// Starts a roll from a sideways push and answers 1 in r3, or 0 with nothing changed. The main
// stick is tried first; ftCo_800DF8B0 is asked only when that fails, and the direction then comes
// from the C-stick.
void ftCo_8009917C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009917C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  // The size of the push is tested without its sign; the signed value is read again below to
  // choose the direction.
  const f64 abs_x = fcmp_less(r, x, 0.0) ? ppc::fneg(x) : x;
  f64 v;
  // The threshold is inclusive and the window is not. With a threshold of 0.7 and a window of 4, x
  // = -0.7 at push count 3 passes, while the same x at count 4 falls through to the other test.
  if (fcmp_less_or_equal(r, ft_common_f32(cpu, roll_x), abs_x) &&
      i32(rt::read8(cpu, fp + f::lstick_x_push_frames)) < i32(ft_common_word(cpu, roll_window))) {
    v = f32_at(cpu, fp + f::lstick_x);
  } else {
    if (call_from<self, at::ftCo_800DF8B0>(cpu, {fp}) == 0) {
      r.gpr[3] = 0;
      return;
    }
    // The main stick has failed its test here, so its x must not decide the direction.
    v = f32_at(cpu, fp + f::cstick_x);
  }
  // The sign of stick times facing makes the direction relative to the fighter. Facing -1 with x =
  // -0.8 gives 0.8, a forward roll; facing 1 with the same x gives -0.8, a backward one. A product
  // of zero counts as forward.
  const f64 p = ppc::fmuls(v, f32_at(cpu, fp + f::facing_dir));
  const u32 state = fcmp_greater_or_equal(r, p, 0.0) ? kForwardRoll : kBackwardRoll;
  call_from<self, at::ftCo_800992A8>(cpu, {gobj, state, ft_common_word(cpu, roll_throw_window)});
  r.gpr[3] = 1;
}

// Rolls forward whenever the guard bit is held, without looking at the stick. It passes a throw
// window of 0, where the stick-driven roll passes the value from the common data. Answers 1 or 0
// in r3.
void ftCo_80099264(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099264;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if ((rt::read32(cpu, gobj_user_data(cpu, gobj) + f::buttons) & kGuard) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_800992A8>(cpu, {gobj, kForwardRoll, 0});
  cpu.regs.gpr[3] = 1;
}

// The single way into a roll for both tests above: r3 is the gobj, r4 the roll state and r5 the
// throw window. It picks the entry by kind, passes all three on unchanged, and starts the rumble
// once the entry is done.
void ftCo_800992A8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800992A8;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 state = r.gpr[4];
  const u32 window = r.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 k = kind(cpu, fp);
  if (k == kUmvari)
    call_from<self, at::ftCo_80099438>(cpu, {gobj, state, window});
  else if (k == kKerrath)
    call_from<self, at::ftCo_80099390>(cpu, {gobj, state, window});
  else
    call_from<self, at::ftCo_80099314>(cpu, {gobj, state, window});
  rumble<self>(cpu, fp);
}

// The common roll entry, inline in the kinds' own.
template <u32 Self>
void enter_roll(Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 window) {
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  set_flag(cpu, fp, f::state_flag_l, true);
  // The caller's window goes in after the state change, so this value is the one the roll starts
  // with.
  rt::write32(cpu, fp + throw_window, window);
}

// Builds the three roll entries from one body. Self is the guest address the entry stands for,
// Frame its stack frame size, and Before and After are the kind's steps around the common entry.
// The arguments are copied out of r3 to r5 first, since the calls made on the way may overwrite
// those registers.
template <u32 Self, u32 Frame, void (*Before)(Cpu&, u32, u32), void (*After)(Cpu&, u32, u32)>
void roll_entry(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = r.gpr[3];
  const u32 state = r.gpr[4];
  const u32 window = r.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  Before(cpu, gobj, fp);
  enter_roll<Self>(cpu, gobj, fp, state, window);
  After(cpu, gobj, fp);
}

void nothing(Cpu&, u32, u32) {}
// Clears both the script word and the remembered switch, so the two agree at the start and
// ftCo_80099564 does nothing until the script raises its word.
void kerrath_before(Cpu& cpu, u32, u32 fp) {
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + own_capsules_on, 0);
}
// Runs after the state change, so these two callbacks are what the slots hold when the roll
// starts. Written in the Before step, they could be replaced by the change.
void kerrath_after(Cpu& cpu, u32, u32 fp) {
  rt::write32(cpu, fp + f::cb_anim, at::ftCo_80099564);
  rt::write32(cpu, fp + f::cb_map, at::ftCo_80099754);
}
// Only the animation callback is replaced for kind 14; the collision callback stays as the state
// change left it, unlike for kind 13.
void umvari_after(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<at::ftCo_80099438, at::ftParts_80074B0C>(cpu, {gobj, 0, 1});
  call_from<at::ftCo_80099438, at::ftUv_Init_8012BDA0>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_anim, at::ftCo_80099644);
}

// Does nothing until the animation has ended. The ground velocity is cleared before ft_8008A2BC is
// called, so that routine already finds the fighter without roll speed.
template <u32 Self>
void stop_at_end(Cpu& cpu, u32 gobj, u32 fp) {
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  store_f32(cpu, fp + f::ground_vel, 0.0);
  call_from<Self, c::ft_8008A2BC>(cpu, {gobj});
}

// The turn comes before the end test, so a turn asked for on the last frame is still made before
// the state is left.
void ftCo_Escape_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::turn_if_script_asks(cpu, fp);
  stop_at_end<at::ftCo_Escape_Anim>(cpu, gobj, fp);
}

// Kind 13 switches its own hurt capsules on and off with the script word.
void ftCo_80099564(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099564;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Acts on the change, not the level. With the script word at 1 and the switch at 0 the first
  // helper runs and the switch becomes 1; later frames with the word still at 1 skip both blocks;
  // when the word drops to 0 the second helper runs once and the switch returns to 0.
  if (rt::read32(cpu, fp + f::script_var0) != 0 && rt::read32(cpu, fp + own_capsules_on) == 0) {
    call_from<self, at::ftKh_SpecialLw_8012AEBC>(cpu, {gobj});
    rt::write32(cpu, fp + own_capsules_on, 1);
  }
  if (rt::read32(cpu, fp + f::script_var0) == 0 && rt::read32(cpu, fp + own_capsules_on) != 0) {
    call_from<self, at::ftKh_SpecialLw_8012AF38>(cpu, {gobj});
    rt::write32(cpu, fp + own_capsules_on, 0);
  }
  sc::turn_if_script_asks(cpu, fp);
  stop_at_end<self>(cpu, gobj, fp);
}

// The roll's animation callback for kind 14, put in place by umvari_after. It ends the roll itself
// instead of through stop_at_end, because its own steps surround the change of state.
void ftCo_80099644(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099644;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::turn_if_script_asks(cpu, fp);
  // While the roll is still playing, this helper runs every frame and nothing below it does.
  if (!sc::animation_ended<self>(cpu, gobj)) {
    call_from<self, at::ftUv_Init_8012B8A4, 0>(cpu, {gobj});
    return;
  }
  store_f32(cpu, fp + f::ground_vel, 0.0);
  // A nonzero answer ends the callback here: neither the helper nor the usual exit through
  // ft_8008A2BC follows. The ground velocity has been cleared by then in either case.
  if (call_from<self, at::ftUv_Shield_8012CC1C>(cpu, {gobj}) != 0) return;
  call_from<self, at::ftUv_Init_8012BE3C>(cpu, {gobj});
  call_from<self, c::ft_8008A2BC>(cpu, {gobj});
  call_from<self, at::ftUv_Init_8012B8A4, 1>(cpu, {gobj});
}

void ftCo_80099754(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099754;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  // While the script word is set, the collision uses the block inside the special attributes;
  // otherwise it is the same ft_80084104 that the common roll uses. The word is the one that also
  // drives the capsules in ftCo_80099564, so both switch together.
  if (rt::read32(cpu, fp + f::script_var0) != 0)
    call_from<self, at::ft_800847D0>(cpu, {gobj, attrs + kKerrathCollOffset});
  else
    call_from<self, c::ft_80084104>(cpu, {gobj});
}

// The spot-dodge test that needs the guard bit held as well as a fresh downward push. Answers 1 in
// r3 after entering the dodge, 0 otherwise.
void ftCo_80099794(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099794;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + f::buttons) & kGuard) == 0 || !stick_down(cpu, fp)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_80099894>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// The spot-dodge test without the guard condition. ftCo_800DF8E8 is asked only when the stick
// fails, and either one alone starts the dodge.
void ftCo_8009980C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009980C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!stick_down(cpu, fp) && call_from<self, at::ftCo_800DF8E8>(cpu, {fp}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_80099894>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// Only kind 14 has its own spot dodge; kind 13, which has its own roll, takes the common entry
// here. The rumble follows the entry, as in the roll.
void ftCo_80099894(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099894;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (kind(cpu, fp) == kUmvari)
    call_from<self, at::ftCo_80099954>(cpu, {gobj});
  else
    call_from<self, at::ftCo_800998EC>(cpu, {gobj});
  rumble<self>(cpu, fp);
}

// Shorter than the roll entry: it stores no throw window and leaves x2210 alone.
template <u32 Self>
void enter_spot_dodge(Cpu& cpu, u32 gobj, u32 fp) {
  sc::change_motion_state<Self>(cpu, gobj, kSpotDodge, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  set_flag(cpu, fp, f::state_flag_l, true);
}

void ftCo_800998EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  enter_spot_dodge<at::ftCo_800998EC>(cpu, gobj, gobj_user_data(cpu, gobj));
}

void ftCo_80099954(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80099954;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Done before the state change and only when the current variant is exactly 1; other values go
  // straight to the common entry.
  if (rt::read8(cpu, fp + f::variant_current) == 1) call_from<self, at::ftUv_Init_8012BE3C>(cpu, {gobj});
  enter_spot_dodge<self>(cpu, gobj, fp);
}

// The four input tests answer in r3 and the rest return nothing. The three roll entries are
// instances of one template that differ in their hooks and in frame size, 40 bytes for the common
// one and 48 for the kinds' own.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009917C, ftCo_8009917C, rt::return_kind::r3},
    {at::ftCo_80099264, ftCo_80099264, rt::return_kind::r3},
    {at::ftCo_800992A8, ftCo_800992A8, rt::return_kind::none},
    {at::ftCo_80099314, roll_entry<at::ftCo_80099314, 40, nothing, nothing>, rt::return_kind::none},
    {at::ftCo_80099390, roll_entry<at::ftCo_80099390, 48, kerrath_before, kerrath_after>, rt::return_kind::none},
    {at::ftCo_80099438, roll_entry<at::ftCo_80099438, 48, nothing, umvari_after>, rt::return_kind::none},
    {at::ftCo_Escape_Anim, ftCo_Escape_Anim, rt::return_kind::none},
    {at::ftCo_80099564, ftCo_80099564, rt::return_kind::none},
    {at::ftCo_80099644, ftCo_80099644, rt::return_kind::none},
    {at::ftCo_Escape_IASA, sc::forward<at::ftCo_Escape_IASA, at::ftCo_8009563C>, rt::return_kind::none},
    {at::ftCo_Escape_Phys, sc::forward<at::ftCo_Escape_Phys, at::ft_80085004>, rt::return_kind::none},
    {at::ftCo_Escape_Coll, sc::forward<at::ftCo_Escape_Coll, c::ft_80084104>, rt::return_kind::none},
    {at::ftCo_80099754, ftCo_80099754, rt::return_kind::none},
    {at::ftCo_80099794, ftCo_80099794, rt::return_kind::r3},
    {at::ftCo_8009980C, ftCo_8009980C, rt::return_kind::r3},
    {at::ftCo_80099894, ftCo_80099894, rt::return_kind::none},
    {at::ftCo_800998EC, ftCo_800998EC, rt::return_kind::none},
    {at::ftCo_80099954, ftCo_80099954, rt::return_kind::none},
    {at::ftCo_EscapeN_Anim, sc::on_animation_end<at::ftCo_EscapeN_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_EscapeN_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_EscapeN_Phys, sc::forward<at::ftCo_EscapeN_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_EscapeN_Coll, sc::forward<at::ftCo_EscapeN_Coll, c::ft_80084104>, rt::return_kind::none},
};
// Stops the build if an entry is added out of address order, so a new routine must go in at its
// place by address.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Escape
