// Drazen's side special, a grab: the grab armed in the start, the caught
// fighter held and hit again on each B press, thrown forward or backward
// when the stick crosses the threshold; every phase on the ground and in
// the air, switching to its twin at the frame reached.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_drazen.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/throw_turn_and_release.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftDrazen_ftdrazenspecials {
namespace {

namespace at {
// Guest code addresses are paired in kPorts with host functions that work on the guest's registers
// and memory. The flow starts in enter, which arms a grab whose catch callback leads to on_catch
// and the hit state. From there hit_anim moves on to the wait or a repeat hit, while the IASA
// callbacks read input and may start a throw. The phases share a few words in the fighter record,
// chiefly the hit request, the repeat flag and the throw direction. Collision callbacks pass the
// address of a switch or release function to a ground check.
constexpr u32 ftDz_SpecialS_Enter = 0x80132EFC;
constexpr u32 ftDz_SpecialAirS_Enter = 0x80132F94;
constexpr u32 ftDz_SpecialS_8013302C = 0x8013302C;
constexpr u32 ftDz_SpecialS_801330E4 = 0x801330E4;
constexpr u32 ftDz_SpecialS_8013319C = 0x8013319C;
constexpr u32 ftDz_SpecialS_8013322C = 0x8013322C;
constexpr u32 ftDz_SpecialS_801332C4 = 0x801332C4;
constexpr u32 ftDz_SpecialS_80133324 = 0x80133324;
constexpr u32 ftDz_SpecialS_80133398 = 0x80133398;
constexpr u32 ftDz_SpecialS_801333F8 = 0x801333F8;
constexpr u32 ftDz_SpecialS_80133484 = 0x80133484;
constexpr u32 ftDz_SpecialS_801334E4 = 0x801334E4;
constexpr u32 ftDz_SpecialS_8013359C = 0x8013359C;
constexpr u32 ftDz_SpecialSStart_Anim = 0x80133654;
constexpr u32 ftDz_SpecialAirSStart_Anim = 0x80133690;
constexpr u32 ftDz_SpecialSHit_Anim = 0x801336CC;
constexpr u32 ftDz_SpecialAirSHit_Anim = 0x8013383C;
constexpr u32 ftDz_SpecialSWait_Anim = 0x801339AC;
constexpr u32 ftDz_SpecialAirSWait_Anim = 0x801339B0;
constexpr u32 ftDz_SpecialSEndF_Anim = 0x801339B4;
constexpr u32 ftDz_SpecialSEndB_Anim = 0x80133A90;
constexpr u32 ftDz_SpecialAirSEndF_Anim = 0x80133AD4;
constexpr u32 ftDz_SpecialAirSEndB_Anim = 0x80133BB0;
constexpr u32 ftDz_SpecialSHit_IASA = 0x80133BF4;
constexpr u32 ftDz_SpecialAirSHit_IASA = 0x80133D20;
constexpr u32 ftDz_SpecialSWait_IASA = 0x80133E4C;
constexpr u32 ftDz_SpecialAirSWait_IASA = 0x80134038;
constexpr u32 ftDz_SpecialSStart_Phys = 0x80134224;
constexpr u32 ftDz_SpecialAirSStart_Phys = 0x80134244;
constexpr u32 ftDz_SpecialSHit_Phys = 0x80134288;
constexpr u32 ftDz_SpecialAirSHit_Phys = 0x801342A8;
constexpr u32 ftDz_SpecialSWait_Phys = 0x801342C8;
constexpr u32 ftDz_SpecialAirSWait_Phys = 0x801342E8;
constexpr u32 ftDz_SpecialSEndF_Phys = 0x80134308;
constexpr u32 ftDz_SpecialSEndB_Phys = 0x80134328;
constexpr u32 ftDz_SpecialAirSEndF_Phys = 0x80134348;
constexpr u32 ftDz_SpecialAirSEndB_Phys = 0x80134368;
constexpr u32 ftDz_SpecialSStart_Coll = 0x80134388;
constexpr u32 ftDz_SpecialAirSStart_Coll = 0x801343B0;
constexpr u32 ftDz_SpecialSHit_Coll = 0x801343D8;
constexpr u32 ftDz_SpecialAirSHit_Coll = 0x80134400;
constexpr u32 ftDz_SpecialSWait_Coll = 0x80134428;
constexpr u32 ftDz_SpecialAirSWait_Coll = 0x80134450;
constexpr u32 ftDz_SpecialSEndF_Coll = 0x80134478;
constexpr u32 ftDz_SpecialSEndB_Coll = 0x801344A0;
constexpr u32 ftDz_SpecialAirSEndF_Coll = 0x801344C8;
constexpr u32 ftDz_SpecialAirSEndB_Coll = 0x801344F0;

// These addresses are only called or handed on as callbacks; none has an entry in kPorts, unlike
// the group above.
constexpr u32 ftAnim_8006F0FC = 0x8006F0FC;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_800850B4 = 0x800850B4;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_800BC7E0 = 0x800BC7E0;
constexpr u32 ftCo_800BC8D4 = 0x800BC8D4;
constexpr u32 ftCo_800BC9C8 = 0x800BC9C8;
constexpr u32 ftCo_800BCAF4 = 0x800BCAF4;
constexpr u32 ftCo_800BCDE0 = 0x800BCDE0;
constexpr u32 ftCo_800BCE64 = 0x800BCE64;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_800DC920 = 0x800DC920;
constexpr u32 ftDz_SpecialS_80132E30 = 0x80132E30;
}  // namespace at

namespace f = fighter;
namespace sa = ft_drazen::sa;
namespace sc = state_callbacks;

// The move's state words.
constexpr u32 hit_requested = 0x2340;  // u32
// Cleared in enter and set by hit_again_now, so after one repeat each later hit of the same grab
// also uses the repeat state.
constexpr u32 hit_again = 0x2344;      // u32, the repeat-hit states and their damage
// Rewritten by throw_input on each call, 0 included, so start_throw has to read it in the same
// callback.
constexpr u32 throw_dir = 0x2348;      // s32, +1 forward, -1 backward, 0 none
// Cleared on entry to the move and read by throw_landing to decide whether the facing must be
// flipped back for the state change.
constexpr u32 turned = throw_release::turned;
constexpr u32 stick_x = 0x620, stick_x_prev = 0x628;  // f32
constexpr u32 hit_capsule_0 = 0x914;
constexpr FlagBit kHeld{0x2222, 0x20};

// kWaitFlags is the other two combined: 0x80 | 0x80000 = 0x80080.
constexpr u32 kRepeatHitFlags = 0x80, kWaitFlags = 0x80080, kThrowFlags = 0x80000;
// kWaitLandingFlags is a subset of kSwitchFlags, lacking the bits 0x08004008.
constexpr u32 kSwitchFlags = 0x0C4C5088, kWaitLandingFlags = 0x044C1080;
// 511 is 0x1FF, the nine lowest bits set.
constexpr u32 kAllGrabs = 511;
constexpr u32 kGrabBox = 8;
constexpr u32 kHitButton = 0x200;

// The states of one situation, and the caught fighter's states and capture
// step in it.
struct Side {
  // A Side is passed as a template argument, so its fields must stay public and constant, and each
  // situation gets its own instantiation. These are the fighter's own motion states; the two
  // victim states below pair with end_f and end_b.
  u32 start, hit, repeat_hit, wait, end_f, end_b;
  u32 victim_f, victim_b;
  u32 capture_damage;
  // Guest addresses, not host pointers: the catch callback must be one that kPorts maps to
  // on_catch for the same Side, or a catch would enter the other situation's hit state.
  u32 catch_callback, victim_callback;
};
// The landing entries in kPorts repeat 348, 350, 351, 352, 281 and 282 as literals, so a change
// here must be made there too.
constexpr Side kGround{
    347, 348, 349, 350, 351, 352, 281, 282, at::ftCo_800BC9C8, at::ftDz_SpecialS_8013302C, at::ftCo_800BC7E0};
// Each of the fighter's own states is the ground one plus 6, for example wait 350 and 356; the
// caught fighter's are plus 5, 281 and 286.
constexpr Side kAir{
    353, 354, 355, 356, 357, 358, 286, 287, at::ftCo_800BCAF4, at::ftDz_SpecialS_801330E4, at::ftCo_800BC8D4};

// The field holds the caught fighter's object when read from the grabbing fighter. It can be zero,
// which release_and_fall and throw_landing test for.
u32 victim_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::grab_holder); }

// Both callbacks come from S, so a grab armed on the ground and completed in the air needs arming
// again; start_switch does that.
template <u32 Self, Side S>
void arm_grab(Cpu& cpu, u32 fp) {
  call_from<Self, at::ftCommon_8007E2D0>(cpu, {fp, kGrabBox, S.catch_callback, 0, S.victim_callback});
}

// Ground and air entry differ only in the start state and the callbacks taken from S. The object
// arrives in r3 and is copied at once, since the calls below reuse that register for their own
// arguments.
template <u32 Self, Side S>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Clearing hit_again makes the first catch use the plain hit state, and clearing turned keeps an
  // earlier throw's turn from flipping the facing in throw_landing.
  for (const u32 word : {f::x2210, f::script_var0, hit_again, turned}) rt::write32(cpu, fp + word, 0);
  sc::change_motion_state<Self>(cpu, gobj, S.start, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  arm_grab<Self, S>(cpu, fp);
  rt::write32(cpu, fp + hit_requested, 0);
  rt::write32(cpu, fp + throw_dir, 0);
}

// Into Hit (the repeat-hit state once the fighter has hit again), holding
// the caught fighter; inside the caller's frame (K: its K-th state change).
template <u32 Self, Side S, u32 K = rt::kSoleSite>
void enter_hit(Cpu& cpu, u32 gobj, u32 fp) {
  // Read before the state change, since it picks both the state and its flags: on the ground 0
  // gives state 348 with flags 0, and 1 gives 349 with 0x80.
  const bool again = rt::read32(cpu, fp + hit_again) != 0;
  sc::change_motion_state<Self, K>(cpu, gobj, again ? S.repeat_hit : S.hit, again ? kRepeatHitFlags : 0);
  set_flag(cpu, fp, kHeld, true);
  // The index tells apart several calls to one target within a caller. hit_anim makes this call
  // here as 0 and again on its way to the wait as 1.
  call_from<Self, at::ftCommon_8007E2F4, K == rt::kSoleSite ? K : 0>(cpu, {fp, kAllGrabs});
  call_from<Self, at::ftCommon_8007E2FC>(cpu, {gobj});
  // The request is used up on entering the hit, so another repeat needs a new press during this
  // one. The script word is cleared so that hit_anim waits for this hit's own cue.
  rt::write32(cpu, fp + hit_requested, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
}

// Runs as the catch callback given to arm_grab, with the grabbing fighter's object in r3. It takes
// the plain hit state, as enter has cleared hit_again.
template <u32 Self, Side S>
void on_catch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  enter_hit<Self, S>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// A hit again: the caught fighter back into its capture damage.
template <u32 Self, Side S, u32 K>
void hit_again_now(Cpu& cpu, u32 gobj, u32 fp) {
  // Must come before enter_hit, which reads this word to choose the repeat state.
  rt::write32(cpu, fp + hit_again, 1);
  enter_hit<Self, S, K>(cpu, gobj, fp);
  // Follows the holder's own state change. The step comes from S, so the caught fighter's reaction
  // matches the situation the holder is in.
  call_from<Self, S.capture_damage>(cpu, {victim_of(cpu, gobj_user_data(cpu, gobj))});
}

// The start lost or reached the ground: the twin at the frame reached, the
// grab armed again for the new situation.
template <u32 Self, bool ToAir>
void start_switch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir) {
    // The twin states are entered through the keep-frame helpers, so the start-up goes on from
    // where it was and a switch gives no extra time.
    ft_enter_air_keep_frame(cpu, gobj, fp, kAir.start, kSwitchFlags);
    arm_grab<Self, kAir>(cpu, fp);
    rt::write32(cpu, fp + hit_requested, 0);
    rt::write32(cpu, fp + throw_dir, 0);
  } else {
    ft_enter_ground_keep_frame(cpu, gobj, fp, kGround.start, kSwitchFlags);
    arm_grab<Self, kGround>(cpu, fp);
    // Landing also clears the script word, which the switch to the air leaves as it was.
    for (const u32 word : {hit_requested, throw_dir, hit_requested, f::script_var0}) rt::write32(cpu, fp + word, 0);
  }
}

// Holding, the ground lost: the caught fighter let go, both fall.
void release_and_fall(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Read once before the calls below, so that the test and both uses see the same value whatever
  // those calls do to the record.
  const u32 victim = victim_of(cpu, fp);
  call_from<kBody, at::ftCommon_8007D5D4>(cpu, {fp});
  // With nobody held, only the fighter itself falls.
  if (victim != 0) {
    call_from<kBody, at::ftCo_800DC920>(cpu, {gobj, victim});
    call_from<kBody, at::ftCo_Fall_Enter, 0>(cpu, {victim});
  }
  call_from<kBody, at::ftCo_Fall_Enter, 1>(cpu, {gobj});
}

// Holding, landed: the ground twin at the frame reached, the grab kept.
template <u32 Self, u32 State, u32 Flags, bool Waiting>
void hold_landing(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Unlike on_catch, this leaves hit_again alone. For the hit, hit_requested is left too, so a B
  // press made in the air still brings a repeat after landing.
  ft_enter_ground_keep_frame(cpu, gobj, fp, State, Flags);
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, kAllGrabs});
  call_from<Self, at::ftCommon_8007E2FC>(cpu, {gobj});
  // The wait repeats the set-up hit_anim does when it enters that state: 0.0 passed in f1 to the
  // animation call, then both words cleared.
  if constexpr (Waiting) {
    set_fpr(cpu.regs, 1, 0.0);
    call_from<Self, at::ftAnim_8006F0FC>(cpu, {gobj});
    rt::write32(cpu, fp + hit_requested, 0);
    rt::write32(cpu, fp + f::script_var0, 0);
  }
}

// A throw landed: the state change sees the facing the throw began with;
// the caught fighter's thrown state goes to the ground too.
template <u32 Self, u32 State, u32 VictimState>
void throw_landing(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Does nothing unless the throw has turned the fighter. Called twice, it restores the facing:
  // with turned set and facing -1, the state change sees +1 and the second call puts back -1.
  const auto flip = [&] {
    if (rt::read32(cpu, fp + turned) != 0)
      store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
  };
  call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
  flip();
  // The current animation frame is passed as the start frame, so the ground throw carries on from
  // the point the air throw had reached.
  sc::change_motion_state<Self>(cpu, gobj, State, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
  flip();
  // The caught fighter may be gone by the time of landing; then only the thrower changes state.
  if (const u32 victim = victim_of(cpu, fp); victim != 0)
    call_from<Self, at::ftCo_800BCE64>(cpu, {victim, VictimState});
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, kAllGrabs});
  call_from<Self, at::ftCommon_8007E2FC>(cpu, {gobj});
}

// The repeat hit's damage at the script's cue; at the end a hit again if
// one was asked for, else the wait at the frame reached.
template <u32 Self, Side S>
void hit_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  // Both words are needed: the first hit, with hit_again at 0, leaves its capsule's damage
  // untouched. Clearing the script word afterwards applies the damage once per cue.
  if (rt::read32(cpu, fp + f::script_var0) != 0 && rt::read32(cpu, fp + hit_again) != 0) {
    call_from<Self, at::ftColl_8007ABD0>(cpu,
                                         {fp + hit_capsule_0, rt::read32(cpu, attrs + sa::repeat_hit_damage), gobj});
    rt::write32(cpu, fp + f::script_var0, 0);
  }
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  // Presses during the hit only set this flag, so three presses still give one repeat, and it
  // starts when the animation ends.
  if (rt::read32(cpu, fp + hit_requested) != 0) {
    hit_again_now<Self, S, 0>(cpu, gobj, fp);
    return;
  }
  // Index 1, as the repeat above holds index 0 among this callback's state changes.
  sc::change_motion_state<Self, 1>(cpu, gobj, S.wait, kWaitFlags, f32_at(cpu, fp + f::anim_frame));
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftAnim_8006F0FC>(cpu, {gobj});
  // The wait begins without a pending request, so wait_iasa repeats the hit only on a press made
  // while waiting.
  rt::write32(cpu, fp + hit_requested, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  call_from<Self, at::ftCommon_8007E2F4, 1>(cpu, {fp, kAllGrabs});
}

// A B press asks for a hit again; a stick crossing the threshold from
// inside throws that way relative to the facing.
template <u32 Self>
bool throw_input(Cpu& cpu, u32 fp) {
  // The press is recorded before the stick is looked at, so one call can both set the request and
  // report a throw; the callers then let the throw win.
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kHitButton) != 0) rt::write32(cpu, fp + hit_requested, 1);
  const f64 t = f32_at(cpu, attrs + sa::throw_stick);
  const f64 cur = f32_at(cpu, fp + stick_x), prev = f32_at(cpu, fp + stick_x_prev);
  i32 d = 0;
  // With a threshold of 0.5, 0.3 then 0.6 gives 1, and a stick already held at 0.6 gives 0. A
  // swing from -0.9 straight to 0.9 also gives 1. Both comparisons are strict, so a value exactly
  // on the threshold is neither inside nor beyond.
  if (fcmp_greater(cpu.regs, prev, ppc::fneg(t)) && fcmp_less(cpu.regs, cur, ppc::fneg(t))) d = -1;
  if (fcmp_less(cpu.regs, prev, t) && fcmp_greater(cpu.regs, cur, t)) d = 1;
  const f64 dir = ppc::frsp(int_to_float<Self>(cpu, 0, u32(d), true));
  // The product with the facing makes the direction relative: stick left (-1) while facing left
  // (-1) gives 1, a forward throw, and facing right gives -1, a backward one.
  rt::write32(cpu, fp + throw_dir, u32(float_to_int<Self>(cpu, 0, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), dir))));
  // Tests the stick's own direction, so a B press alone returns false.
  return d != 0;
}

// Call only after throw_input has returned true: anything but 1 in throw_dir takes the backward
// branch, 0 included.
template <u32 Self, Side S>
void start_throw(Cpu& cpu, u32 gobj, u32 fp) {
  // Both words are cleared before the state change, so values left from the hold do not carry over
  // into the throw.
  rt::write32(cpu, fp + f::x2210, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  u32 victim_state;
  if (rt::read32(cpu, fp + throw_dir) == 1) {
    sc::change_motion_state<Self, 0>(cpu, gobj, S.end_f, kThrowFlags);
    victim_state = S.victim_f;
  } else {
    sc::change_motion_state<Self, 1>(cpu, gobj, S.end_b, kThrowFlags);
    victim_state = S.victim_b;
  }
  // Puts the caught fighter into the state that pairs with the throw chosen, for example 281 with
  // 351 for a forward throw on the ground.
  call_from<Self, at::ftCo_800BCDE0>(cpu, {victim_of(cpu, fp), victim_state});
}

// A B press is only noted here; hit_anim acts on it when the hit's animation ends.
template <u32 Self, Side S>
void hit_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (throw_input<Self>(cpu, fp)) start_throw<Self, S>(cpu, gobj, fp);
}

// With no hit animation to wait for, a press starts the repeat in the same call. A throw in that
// call returns first, so the two never both change the state.
template <u32 Self, Side S>
void wait_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (throw_input<Self>(cpu, fp)) {
    start_throw<Self, S>(cpu, gobj, fp);
    return;
  }
  if (rt::read32(cpu, fp + hit_requested) != 0) hit_again_now<Self, S, 2>(cpu, gobj, fp);
}

// An unread local of the throws' animation callbacks, zeroed.
void clear_local(Cpu& cpu) {
  // The address is relative to the guest stack pointer, so the caller must have entered its frame
  // first; the eight bytes at offset 8 lie inside that frame.
  const u32 local = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, local, 0);
  rt::write32(cpu, local + 4, 0);
  rt::write8(cpu, local, 0);
}

// End is what follows the finished throw: ft_8008A2BC for the ground version, the common fall for
// the air one.
template <u32 Self, u32 End>
void end_f_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  clear_local(cpu);
  // Runs on each call, ahead of the end test, so the throw's own step is still done on the frame
  // the animation ends.
  throw_release::turn_and_release<Self>(cpu, gobj, gobj_user_data(cpu, gobj));
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, End>(cpu, {gobj});
}

// Same shape as end_f_anim, but the step before the end test is a call to ftDz_SpecialS_80132E30
// in place of turn_and_release.
template <u32 Self, u32 End>
void end_b_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  clear_local(cpu);
  call_from<Self, at::ftDz_SpecialS_80132E30>(cpu, {gobj});
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, End>(cpu, {gobj});
}

// Only the animation's horizontal movement: the vertical velocity is kept.
void ftDz_SpecialAirSStart_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftDz_SpecialAirSStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Saved as a raw word, so the exact bits go back without a float conversion.
  const u32 vertical = rt::read32(cpu, fp + f::self_vel + 4);
  call_from<self, at::ft_80085134>(cpu, {gobj});
  // Has to stand before the fall step, which would otherwise work from the vertical speed the
  // animation call left.
  rt::write32(cpu, fp + f::self_vel + 4, vertical);
  call_from<self, at::ftCommon_FallBasic>(cpu, {fp});
}

namespace rk = rt::return_kind;

// The wait's animation callbacks do nothing, so in this table the wait is left through its input
// and collision callbacks.
constexpr rt::HostFn kNoOp = rt::empty_port;
constexpr rt::HostFn kAnimPhys = sc::forward<kBody, at::ft_800850B4>;
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;
// Hands ft_800841B8 the address of a release_and_fall entry. Both ground throws share it, hence
// kBody in place of an entry's own address.
constexpr rt::HostFn kEndGroundLost = sc::forward_with<kBody, at::ft_800841B8, at::ftDz_SpecialS_80133484>;

// Entries must stay in ascending address order, which the assertion below checks at compile time.
// Functions serving several addresses use kBody, as they cannot name one entry as the caller.
constexpr Port kPorts[] = {
    {at::ftDz_SpecialS_Enter, enter<at::ftDz_SpecialS_Enter, kGround>, rk::none},
    {at::ftDz_SpecialAirS_Enter, enter<at::ftDz_SpecialAirS_Enter, kAir>, rk::none},
    {at::ftDz_SpecialS_8013302C, on_catch<at::ftDz_SpecialS_8013302C, kGround>, rk::none},
    {at::ftDz_SpecialS_801330E4, on_catch<at::ftDz_SpecialS_801330E4, kAir>, rk::none},
    {at::ftDz_SpecialS_8013319C, start_switch<at::ftDz_SpecialS_8013319C, true>, rk::none},
    {at::ftDz_SpecialS_8013322C, start_switch<at::ftDz_SpecialS_8013322C, false>, rk::none},
    // The three ground losses while holding have one code.
    {at::ftDz_SpecialS_801332C4, release_and_fall, rk::none},
    {at::ftDz_SpecialS_80133324, hold_landing<at::ftDz_SpecialS_80133324, 348, kSwitchFlags, false>, rk::none},
    {at::ftDz_SpecialS_80133398, release_and_fall, rk::none},
    {at::ftDz_SpecialS_801333F8, hold_landing<at::ftDz_SpecialS_801333F8, 350, kWaitLandingFlags, true>, rk::none},
    {at::ftDz_SpecialS_80133484, release_and_fall, rk::none},
    {at::ftDz_SpecialS_801334E4, throw_landing<at::ftDz_SpecialS_801334E4, 351, 281>, rk::none},
    {at::ftDz_SpecialS_8013359C, throw_landing<at::ftDz_SpecialS_8013359C, 352, 282>, rk::none},
    {at::ftDz_SpecialSStart_Anim, sc::on_animation_end<kBody, at::ft_8008A2BC>, rk::none},
    {at::ftDz_SpecialAirSStart_Anim, sc::on_animation_end<kBody, at::ftCo_Fall_Enter>, rk::none},
    {at::ftDz_SpecialSHit_Anim, hit_anim<at::ftDz_SpecialSHit_Anim, kGround>, rk::none},
    {at::ftDz_SpecialAirSHit_Anim, hit_anim<at::ftDz_SpecialAirSHit_Anim, kAir>, rk::none},
    {at::ftDz_SpecialSWait_Anim, kNoOp, rk::none},
    {at::ftDz_SpecialAirSWait_Anim, kNoOp, rk::none},
    {at::ftDz_SpecialSEndF_Anim, end_f_anim<at::ftDz_SpecialSEndF_Anim, at::ft_8008A2BC>, rk::none},
    {at::ftDz_SpecialSEndB_Anim, end_b_anim<at::ftDz_SpecialSEndB_Anim, at::ft_8008A2BC>, rk::none},
    {at::ftDz_SpecialAirSEndF_Anim, end_f_anim<at::ftDz_SpecialAirSEndF_Anim, at::ftCo_Fall_Enter>, rk::none},
    {at::ftDz_SpecialAirSEndB_Anim, end_b_anim<at::ftDz_SpecialAirSEndB_Anim, at::ftCo_Fall_Enter>, rk::none},
    {at::ftDz_SpecialSHit_IASA, hit_iasa<at::ftDz_SpecialSHit_IASA, kGround>, rk::none},
    {at::ftDz_SpecialAirSHit_IASA, hit_iasa<at::ftDz_SpecialAirSHit_IASA, kAir>, rk::none},
    {at::ftDz_SpecialSWait_IASA, wait_iasa<at::ftDz_SpecialSWait_IASA, kGround>, rk::none},
    {at::ftDz_SpecialAirSWait_IASA, wait_iasa<at::ftDz_SpecialAirSWait_IASA, kAir>, rk::none},
    {at::ftDz_SpecialSStart_Phys, kAnimPhys, rk::none},
    {at::ftDz_SpecialAirSStart_Phys, ftDz_SpecialAirSStart_Phys, rk::none},
    {at::ftDz_SpecialSHit_Phys, kGroundPhys, rk::none},
    {at::ftDz_SpecialAirSHit_Phys, sc::air_physics, rk::none},
    {at::ftDz_SpecialSWait_Phys, kGroundPhys, rk::none},
    {at::ftDz_SpecialAirSWait_Phys, sc::air_physics, rk::none},
    {at::ftDz_SpecialSEndF_Phys, kAnimPhys, rk::none},
    {at::ftDz_SpecialSEndB_Phys, kAnimPhys, rk::none},
    {at::ftDz_SpecialAirSEndF_Phys, sc::air_physics, rk::none},
    {at::ftDz_SpecialAirSEndB_Phys, sc::air_physics, rk::none},
    {at::ftDz_SpecialSStart_Coll,
     sc::forward_with<at::ftDz_SpecialSStart_Coll, at::ft_8008403C, at::ftDz_SpecialS_8013319C>, rk::none},
    {at::ftDz_SpecialAirSStart_Coll,
     sc::forward_with<at::ftDz_SpecialAirSStart_Coll, at::ft_80082C74, at::ftDz_SpecialS_8013322C>, rk::none},
    {at::ftDz_SpecialSHit_Coll,
     sc::forward_with<at::ftDz_SpecialSHit_Coll, at::ft_800841B8, at::ftDz_SpecialS_801332C4>, rk::none},
    {at::ftDz_SpecialAirSHit_Coll,
     sc::forward_with<at::ftDz_SpecialAirSHit_Coll, at::ft_80082C74, at::ftDz_SpecialS_80133324>, rk::none},
    {at::ftDz_SpecialSWait_Coll,
     sc::forward_with<at::ftDz_SpecialSWait_Coll, at::ft_800841B8, at::ftDz_SpecialS_80133398>, rk::none},
    {at::ftDz_SpecialAirSWait_Coll,
     sc::forward_with<at::ftDz_SpecialAirSWait_Coll, at::ft_80082C74, at::ftDz_SpecialS_801333F8>, rk::none},
    // The two throws' ground collision has one code.
    {at::ftDz_SpecialSEndF_Coll, kEndGroundLost, rk::none},
    {at::ftDz_SpecialSEndB_Coll, kEndGroundLost, rk::none},
    {at::ftDz_SpecialAirSEndF_Coll,
     sc::forward_with<at::ftDz_SpecialAirSEndF_Coll, at::ft_80082C74, at::ftDz_SpecialS_801334E4>, rk::none},
    {at::ftDz_SpecialAirSEndB_Coll,
     sc::forward_with<at::ftDz_SpecialAirSEndB_Coll, at::ft_80082C74, at::ftDz_SpecialS_8013359C>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

// Each unit defines a function of this name, and its own enclosing namespace keeps them apart at
// link time.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftDrazen_ftdrazenspecials
