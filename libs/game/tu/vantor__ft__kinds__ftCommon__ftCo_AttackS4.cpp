// The forward charged attack: its input checks (stick or C-stick), the item
// throw or item attack in its place, the entry by kind and by the angled
// variants, and its interrupt chain.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/angled_variant.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackS4 {
namespace {

namespace at {
constexpr u32 ftCo_AttackS4_CheckInput = 0x8008BFC4;
// This second check measures the stick against the facing, while the first accepts a push to
// either side.
constexpr u32 ftCo_AttackS4_8008C114 = 0x8008C114;
constexpr u32 checkItemThrow = 0x8008C22C;
constexpr u32 decideFighter = 0x8008C348;
constexpr u32 doEnter = 0x8008C3E0;
constexpr u32 ftCo_AttackS4_Anim = 0x8008C520;
constexpr u32 ftCo_AttackS4_IASA = 0x8008C55C;
constexpr u32 ftCo_AttackS4_Phys = 0x8008C7F0;
constexpr u32 ftCo_AttackS4_Coll = 0x8008C810;

constexpr u32 efLib_PauseAll = 0x8005BA40;
constexpr u32 efLib_ResumeAll = 0x8005BAC4;
constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 ftCo_Attack_800CCF58 = 0x800CCF58;
constexpr u32 ftCo_Attack_800CDD14 = 0x800CDD14;
constexpr u32 ftCo_GetCStickAngle = 0x8007D99C;
constexpr u32 ftCo_800CECE8 = 0x800CECE8;
constexpr u32 ftCo_800DF1C8 = 0x800DF1C8;
constexpr u32 ftCo_800DF21C = 0x800DF21C;
constexpr u32 ftBk_AttackS4_Enter = 0x80114C24;
constexpr u32 ftQs_AttackS4_Enter = 0x8011C1C0;
constexpr u32 ftLt_AttackS4_Enter = 0x8014AA10;
constexpr u32 it_8026B30C = 0x8026B30C;
constexpr u32 it_8026B594 = 0x8026B594;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kA = 0x100;
constexpr u32 kThrowForward = 108;
constexpr u32 kThrowBack = 109;
constexpr u32 kSwingKind = 2;
// ftCommonData
constexpr u32 min_stick_x = 0x3C;
// An integer limit, read with ft_common_word. Reading it as a float would give a meaningless
// window.
constexpr u32 flick_window = 0x40;  // s32

// The thresholds are given as bare offsets into the common data, in the same arrangement as the
// forward tilt's: the lower pair starts with 0xC4, then 0xC0. The closing 60 is the fallback
// state.
constexpr angled_variant::Variants kVariants{{0xB8, 60, 58}, {0xBC, 61, 59}, {0xC4, 64, 62}, {0xC0, 63, 61}, 60};

// Negates only values below zero, so zero of either sign is returned as it is.
f64 guest_abs(rt::Regs& r, f64 v) { return fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v; }

bool forward_input(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  // The absolute value lets a push to either side pass; the side is worked out later by direction.
  // The push count must be strictly below the window: with a window of 4, a count of 3 passes and
  // 4 fails.
  return (rt::read32(cpu, fp + f::buttons_pressed) & kA) != 0 &&
         fcmp_greater_or_equal(r, guest_abs(r, f32_at(cpu, fp + f::lstick_x)), ft_common_f32(cpu, min_stick_x)) &&
         i32(rt::read8(cpu, fp + f::lstick_x_push_frames)) < i32(ft_common_word(cpu, flick_window));
}

// The angle, then the item action or, failing it, the attack by kind, in
// the direction d; the K-th launch in Self.
template <u32 Self, u32 AngleFn, u32 K>
void launch_from(Cpu& cpu, u32 gobj, u32 fp, f64 d) {
  // AngleFn leaves its result in f1, the register that must next carry d. The angle is therefore
  // saved before d is loaded.
  call_from<Self, AngleFn>(cpu, {fp});
  const f64 angle = ppc::frsp(cpu.regs.fpr[1].ps0);
  set_fpr(cpu.regs, 1, d);
  // A nonzero answer means that the held item was thrown or used to attack, so the fighter's own
  // attack must not start as well.
  if (call_from<Self, at::checkItemThrow, K>(cpu, {gobj}) != 0) return;
  // f1 is loaded with d again because checkItemThrow and the calls inside it may have changed it.
  // decideFighter expects d in f1 and the angle in f2.
  set_fpr(cpu.regs, 1, d);
  set_fpr(cpu.regs, 2, angle);
  call_from<Self, at::decideFighter, K>(cpu, {gobj});
}

// d from the sign of the stick value s.
f64 direction(Cpu& cpu, f64 s) { return fcmp_greater_or_equal(cpu.regs, s, 0.0) ? 1.0 : -1.0; }

// The stick or, failing it, the C-stick flick; false with neither. The
// launch of each is the K-th and Kc-th in Self.
template <u32 Self, u32 K, u32 Kc>
bool stick_or_cstick_launch(Cpu& cpu, u32 gobj, u32 fp) {
  if (forward_input(cpu, fp)) {
    // A stick at -0.7 gives d = -1.0. decideFighter stores d as the facing, so this input can turn
    // the fighter around before the attack.
    launch_from<Self, at::ftCo_GetLStickAngle, K>(cpu, gobj, fp, direction(cpu, f32_at(cpu, fp + f::lstick_x)));
    return true;
  }
  // Asked only when the stick input failed. The launch after it takes both the angle and the
  // direction from the C-stick, so the two sticks are never mixed.
  if (call_from<Self, at::ftCo_800DF1C8>(cpu, {fp}) == 0) return false;
  // same guest site: when Kc is K, the caller joins both inputs before the launch
  launch_from<Self, at::ftCo_GetCStickAngle, Kc>(cpu, gobj, fp, direction(cpu, f32_at(cpu, fp + f::cstick_x)));
  return true;
}

void ftCo_AttackS4_CheckInput(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // K and Kc are both 0 because the two inputs share one launch site in this function.
  const bool started =
      stick_or_cstick_launch<at::ftCo_AttackS4_CheckInput, 0, 0>(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = started ? 1 : 0;
}

// The same relative to the facing, without the flick window.
void ftCo_AttackS4_8008C114(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackS4_8008C114;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The product with the facing must reach the minimum, so a push away from the facing fails here
  // and leaves only the C-stick.
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kA) != 0 &&
      fcmp_greater_or_equal(r, ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir)),
                            ft_common_f32(cpu, min_stick_x))) {
    // d is the facing itself, so the stick path never turns the fighter. The C-stick path below
    // still can, as it takes d from the sign of cstick_x.
    launch_from<self, at::ftCo_GetLStickAngle, 0>(cpu, gobj, fp, ppc::frsp(f32_at(cpu, fp + f::facing_dir)));
  } else if (call_from<self, at::ftCo_800DF1C8>(cpu, {fp}) != 0) {
    // same guest site: both inputs join before the launch
    launch_from<self, at::ftCo_GetCStickAngle, 0>(cpu, gobj, fp, direction(cpu, f32_at(cpu, fp + f::cstick_x)));
  } else {
    r.gpr[3] = 0;
    return;
  }
  r.gpr[3] = 1;
}

void checkItemThrow(Cpu& cpu) {
  constexpr u32 self = at::checkItemThrow;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r.gpr[3];
  // d arrives in f1 and is copied out at once, since the calls below may overwrite that register.
  const f64 d = r.fpr[1].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 item = rt::read32(cpu, fp + f::held_item);
  // With no item the answer is 0, and launch_from goes on to the attack by kind.
  if (item == 0) {
    r.gpr[3] = 0;
    return;
  }
  // The signed comparison tests the top bit of the held buttons. If it is set, the item is thrown
  // without asking its class; otherwise an item of class 0 is thrown.
  bool throw_it = i32(rt::read32(cpu, fp + f::buttons)) < 0 || call_from<self, at::it_8026B30C, 0>(cpu, {item}) == 0;
  // A class 3 item is also thrown when it_8026B594 returns nonzero. If it returns 0, the item can
  // still be used for an attack below.
  if (!throw_it && call_from<self, at::it_8026B30C, 1>(cpu, {item}) == 3)
    throw_it = call_from<self, at::it_8026B594>(cpu, {item}) != 0;
  // The last ground for a throw, asked only when the button and the item gave none.
  if (!throw_it) throw_it = call_from<self, at::ftCo_800DF21C>(cpu, {fp}) != 0;
  if (throw_it) {
    // The sign of d times the facing picks the throw. For d = -1, facing 1 gives -1 and the
    // backward throw, 109; facing -1 gives 1 and the forward throw, 108. The facing is not written
    // on this path.
    const f64 p = ppc::fmuls(d, f32_at(cpu, fp + f::facing_dir));
    call_from<self, at::ftCo_800957F4>(cpu, {gobj, fcmp_greater_or_equal(r, p, 0.0) ? kThrowForward : kThrowBack});
    r.gpr[3] = 1;
    return;
  }
  // Reached only when the item is not to be thrown, so class 0 can no longer occur here unless the
  // answer changes between calls.
  const u32 cls = call_from<self, at::it_8026B30C, 2>(cpu, {item});
  if (cls == 3) {
    // The facing is set before the item attack is entered, so the attack starts in the direction
    // of the input. It is written only in the two branches that do attack; a refusal leaves it
    // alone.
    store_f32(cpu, fp + f::facing_dir, d);
    call_from<self, at::ftCo_Attack_800CDD14>(cpu, {gobj});
  } else if (cls == 2) {
    store_f32(cpu, fp + f::facing_dir, d);
    call_from<self, at::ftCo_Attack_800CCF58>(cpu, {gobj, kSwingKind});
  } else {
    // An item of any other class has no attack here. Returning 0 lets the ordinary attack start
    // with the item in hand.
    r.gpr[3] = 0;
    return;
  }
  r.gpr[3] = 1;
}

void decideFighter(Cpu& cpu) {
  constexpr u32 self = at::decideFighter;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  // The angle is taken from f2 before any call can overwrite it.
  const f64 angle = r.fpr[2].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  // Stored before the switch, so every kind enters its attack already facing the way of the input.
  store_f32(cpu, fp + f::facing_dir, r.fpr[1].ps0);
  // Kinds 8, 9 and 24 have their own entries, which get only gobj as an argument. The rest go
  // through doEnter, which picks an angled variant.
  switch (rt::read32(cpu, fp + f::kind)) {
    case 8:
      call_from<self, at::ftBk_AttackS4_Enter>(cpu, {gobj});
      return;
    case 9:
      call_from<self, at::ftQs_AttackS4_Enter>(cpu, {gobj});
      return;
    case 24:
      call_from<self, at::ftLt_AttackS4_Enter>(cpu, {gobj});
      return;
    case 12:
    case 23:
      // doEnter reads the angle from f1, which until now held the direction. Without this move it
      // would choose a variant from 1.0 or -1.0.
      set_fpr(r, 1, ppc::frsp(angle));
      call_from<self, at::doEnter, 0>(cpu, {gobj});
      // These kinds pause and resume their effects around hitlag.
      rt::write32(cpu, fp + f::cb_enter_hitlag, at::efLib_PauseAll);
      rt::write32(cpu, fp + f::cb_hitlag_end, at::efLib_ResumeAll);
      return;
    default:
      set_fpr(r, 1, ppc::frsp(angle));
      call_from<self, at::doEnter, 1>(cpu, {gobj});
  }
}

void doEnter(Cpu& cpu) {
  constexpr u32 self = at::doEnter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 angle = cpu.regs.fpr[1].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  // The angle comes from the caller, so a C-stick launch is judged by the C-stick's angle and not
  // by the main stick's.
  const u32 state = angled_variant::choose<self>(cpu, fp, angle, kVariants);
  sc::start_attack<self, true>(cpu, gobj, fp, state);
}

void ftCo_AttackS4_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackS4_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // This first group is tried only while interrupts are allowed, and a nonzero answer from it ends
  // the function.
  if (flag(cpu, fp, f::interrupt_allowed) &&
      sc::first_of<self, c::ftCo_SpecialS_CheckInput, c::ftCo_Attack100_CheckInput, c::ftCo_800D6824,
                   c::ftCo_800D68C0, c::ftCo_Catch_CheckInput>(cpu, gobj))
    return;
  // Called whether or not interrupts are allowed. A nonzero answer means that no later check may
  // run in this call.
  if (call_from<self, at::ftCo_800CECE8>(cpu, {gobj}) != 0) return;
  // Tested again because the call above is also reached with the flag clear.
  if (!flag(cpu, fp, f::interrupt_allowed)) return;
  // The attack can be launched anew from itself, in either direction. The indices 0 and 1 differ
  // here because the two inputs have separate launch sites in this function.
  if (stick_or_cstick_launch<self, 0, 1>(cpu, gobj, fp)) return;
  // Kept behind the forward launch, so a stick push that qualifies for it does not reach the tilt,
  // turn or walk checks. The result is not needed, as the function ends here.
  sc::first_of<self, c::ftCo_AttackHi4_CheckInput, c::ftCo_AttackLw4_CheckInput, c::ftCo_AttackS3_CheckInput,
               c::ftCo_AttackHi3_CheckInput, c::ftCo_AttackLw3_CheckInput, c::ftCo_Attack1_CheckInput,
               c::ftCo_80091A4C, c::ftCo_800DE9D8, c::ftCo_Jump_CheckInput, c::ftCo_Dash_CheckInput,
               c::ftCo_800D5FB0, c::ftCo_Turn_CheckInput, c::ftCo_Walk_CheckInput>(cpu, gobj);
}

// ftCo_AttackS4_Phys forwards to ft_80084FA8, where the other ground attacks here use ft_80084F3C;
// the two must not be swapped when copying a table.
constexpr game::Port kPorts[] = {
    {at::ftCo_AttackS4_CheckInput, ftCo_AttackS4_CheckInput, rt::return_kind::r3},
    {at::ftCo_AttackS4_8008C114, ftCo_AttackS4_8008C114, rt::return_kind::r3},
    {at::checkItemThrow, checkItemThrow, rt::return_kind::r3},
    {at::decideFighter, decideFighter, rt::return_kind::none},
    {at::doEnter, doEnter, rt::return_kind::none},
    {at::ftCo_AttackS4_Anim, sc::on_animation_end<at::ftCo_AttackS4_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_AttackS4_IASA, ftCo_AttackS4_IASA, rt::return_kind::none},
    {at::ftCo_AttackS4_Phys, sc::forward<at::ftCo_AttackS4_Phys, c::ft_80084FA8>, rt::return_kind::none},
    {at::ftCo_AttackS4_Coll, sc::forward<at::ftCo_AttackS4_Coll, c::ft_80084104>, rt::return_kind::none},
};
// The order is checked at compile time, so a new entry has to go in at its address and not at the
// end.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackS4
