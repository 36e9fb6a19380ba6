// Gubran's neutral special, a charged punch: the wind-up, the charge loop
// that counts completed loops up to a full charge kept in the fighter (the
// next use then throws the full punch at once), the release and cancel
// inputs, the punches that spawn their effect once, scale their two hitboxes
// with the charge and push forward on the ground, the switches between the
// ground and air states at the frame reached, and the effect clean-up.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_gubran.h"
#include "game/records/hit_capsule.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranspecialn {
namespace {

namespace at {
// This address is only stored as a callback by install_callbacks and has no row in kPorts. The
// addresses from ftGu_SpecialN_Enter to the end of this block each have one.
constexpr u32 ftGu_Init_8010D774 = 0x8010D774;
constexpr u32 ftGu_SpecialN_Enter = 0x8010E574;
constexpr u32 ftGu_SpecialAirN_Enter = 0x8010E69C;
constexpr u32 ftGu_SpecialNStart_Anim = 0x8010E7B4;
constexpr u32 ftGu_SpecialNLoop_Anim = 0x8010E840;
constexpr u32 ftGu_SpecialNCancel_Anim = 0x8010E8E0;
constexpr u32 ftGu_SpecialN_Anim = 0x8010E930;
constexpr u32 ftGu_SpecialNFull_Anim = 0x8010EB0C;
constexpr u32 ftGu_SpecialAirNStart_Anim = 0x8010EC5C;
constexpr u32 ftGu_SpecialAirNLoop_Anim = 0x8010ECE8;
constexpr u32 ftGu_SpecialAirNCancel_Anim = 0x8010ED88;
constexpr u32 ftGu_SpecialAirN_Anim = 0x8010EDD8;
constexpr u32 ftGu_SpecialAirNFull_Anim = 0x8010EF7C;
constexpr u32 ftGu_SpecialNStart_IASA = 0x8010F094;
constexpr u32 ftGu_SpecialNLoop_IASA = 0x8010F098;
constexpr u32 ftGu_SpecialNCancel_IASA = 0x8010F1D8;
constexpr u32 ftGu_SpecialN_IASA = 0x8010F1DC;
constexpr u32 ftGu_SpecialNFull_IASA = 0x8010F1E0;
constexpr u32 ftGu_SpecialAirNStart_IASA = 0x8010F1E4;
constexpr u32 ftGu_SpecialAirNLoop_IASA = 0x8010F1E8;
constexpr u32 ftGu_SpecialAirNCancel_IASA = 0x8010F31C;
constexpr u32 ftGu_SpecialAirN_IASA = 0x8010F320;
constexpr u32 ftGu_SpecialAirNFull_IASA = 0x8010F324;
constexpr u32 ftGu_SpecialNStart_Phys = 0x8010F328;
constexpr u32 ftGu_SpecialNLoop_Phys = 0x8010F348;
constexpr u32 ftGu_SpecialNCancel_Phys = 0x8010F368;
constexpr u32 ftGu_SpecialN_Phys = 0x8010F388;
constexpr u32 ftGu_SpecialNFull_Phys = 0x8010F3A8;
constexpr u32 ftGu_SpecialAirNStart_Phys = 0x8010F3C8;
constexpr u32 ftGu_SpecialAirNLoop_Phys = 0x8010F3E8;
constexpr u32 ftGu_SpecialAirNCancel_Phys = 0x8010F408;
constexpr u32 ftGu_SpecialAirN_Phys = 0x8010F428;
constexpr u32 ftGu_SpecialAirNFull_Phys = 0x8010F448;
constexpr u32 ftGu_SpecialNStart_Coll = 0x8010F468;
constexpr u32 ftGu_SpecialNLoop_Coll = 0x8010F50C;
constexpr u32 ftGu_SpecialNCancel_Coll = 0x8010F5B0;
constexpr u32 ftGu_SpecialN_Coll = 0x8010F654;
constexpr u32 ftGu_SpecialNFull_Coll = 0x8010F6F8;
constexpr u32 ftGu_SpecialAirNStart_Coll = 0x8010F79C;
constexpr u32 ftGu_SpecialAirNLoop_Coll = 0x8010F840;
constexpr u32 ftGu_SpecialAirNCancel_Coll = 0x8010F8E4;
constexpr u32 ftGu_SpecialAirN_Coll = 0x8010F988;
constexpr u32 ftGu_SpecialAirNFull_Coll = 0x8010FA2C;
constexpr u32 ftGu_SpecialN_DestroyAllEffects = 0x8010FAD0;
constexpr u32 ftGu_SpecialN_DestroyAllEffectsPlus = 0x8010FAF0;

constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efLib_PauseAll = 0x8005BA40;
constexpr u32 efLib_ResumeAll = 0x8005BAC4;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_8009917C = 0x8009917C;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
}  // namespace at

namespace f = fighter;
namespace gu = ft_gubran;
namespace sa = ft_gubran::sa;
namespace sc = state_callbacks;

constexpr u32 script_var2 = 0x2208;
constexpr u32 script_var3 = 0x220C;
// The move's words.
constexpr u32 cancel_request = 0x2340;  // u32, 1 once the cancel input was seen in the loop
// Only the ground punches advance this word. The air punches neither mark nor push, so it stays as
// it was while they run.
constexpr u32 hit_step = 0x2344;        // u32, 0, then 1 on hitbox 0's first active frame, 2 once pushed forward
constexpr u32 effect_step = 0x2348;     // u32, 0 waiting, 1 due, 2 spawned
// A copy of the stored charge taken when the punch starts. The stored charge is zeroed at that
// moment, so damage and forward speed must read this word instead.
constexpr u32 punch_charge = 0x234C;    // s32
// A negative marker is used because 0 could be a real base damage and would then be taken again on
// each frame.
constexpr u32 base_damage0 = 0x2350;    // s32, -1 until taken
constexpr u32 base_damage1 = 0x2354;    // s32

constexpr u32 kHitbox0 = f::hitboxes;
constexpr u32 kHitbox1 = f::hitboxes + 0x138;

// Each air state is its ground state plus 5, for example kLoop 370 and kAirLoop 375. No code
// computes one from the other, so both lists must be kept in step by hand.
constexpr u32 kStart = 369, kLoop = 370, kCancel = 371, kPunch = 372, kFull = 373;
constexpr u32 kAirStart = 374, kAirLoop = 375, kAirCancel = 376, kAirPunch = 377, kAirFull = 378;
constexpr u32 kSwitchFlags = 0x0C4C5080;
constexpr u32 kPunchSwitchFlags = 0x0C4D508E;
constexpr u32 kReleaseButton = 0x200;
constexpr u32 kFullChargeColour = 57;
constexpr u32 kGroundEffect = 1224;
constexpr u32 kAirEffect = 1225;
constexpr u32 kAirborne = 1;
constexpr i32 kNotTaken = -1;

u32 special_attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// Charges and the damage marker are compared as signed words, while rt::read32 yields an unsigned
// one.
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }

// Stored after each of the move's state changes (which clear them).
void install_callbacks(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21DC, at::ftGu_Init_8010D774);
  rt::write32(cpu, fp + f::x21E4, at::ftGu_Init_8010D774);
  // This clean-up forwards to efLib_DestroyAll alone and leaves the stored charge as it is;
  // ftGu_SpecialN_DestroyAllEffectsPlus is the one that also zeroes the charge.
  rt::write32(cpu, fp + f::cb_take_damage, at::ftGu_SpecialN_DestroyAllEffects);
  rt::write32(cpu, fp + f::cb_enter_hitlag, at::efLib_PauseAll);
  rt::write32(cpu, fp + f::cb_hitlag_end, at::efLib_ResumeAll);
}

// The move's own exits leave the two clean-up callbacks in place.
void clear_callbacks(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::cb_take_damage, 0);
  rt::write32(cpu, fp + f::cb_enter_hitlag, 0);
  rt::write32(cpu, fp + f::cb_hitlag_end, 0);
}

// A stored full charge throws the full punch at once with all of it; any
// other charge winds up and charges on from it.
template <u32 Self, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  // Equality is enough because loop_anim writes exactly the limit once the count reaches it. With
  // a limit of 10, a stored 9 still goes through the wind-up and a stored 10 goes straight to the
  // full punch.
  if (s32_at(cpu, fp + gu::stored_charge) == s32_at(cpu, attrs + sa::full_charge)) {
    sc::change_motion_state<Self, 0>(cpu, gobj, Air ? kAirFull : kFull, 0);
    // Starting at 1 skips the waiting step, so effect_step_of spawns the effect on its first call
    // without needing command variable 0.
    rt::write32(cpu, fp + effect_step, 1);
    // The copy has to come before the next line zeroes the source, or the punch would have no
    // charge.
    rt::write32(cpu, fp + punch_charge, rt::read32(cpu, fp + gu::stored_charge));
    rt::write32(cpu, fp + gu::stored_charge, 0);
  } else {
    sc::change_motion_state<Self, 1>(cpu, gobj, Air ? kAirStart : kStart, 0);
    rt::write32(cpu, fp + effect_step, 0);
    // Only the punch's copy is cleared on this path. The stored charge is left alone, which is how
    // a partly charged use carries on from where it stopped.
    rt::write32(cpu, fp + punch_charge, 0);
  }
  for (const u32 var : {script_var3, script_var2, f::script_var1, f::script_var0}) rt::write32(cpu, fp + var, 0);
  // A cancel asked for in an earlier use must not end the new loop at its first frame 0.0.
  rt::write32(cpu, fp + cancel_request, 0);
  rt::write32(cpu, fp + hit_step, 0);
  // Both bases go back to the marker so that damage_step reads them afresh from this punch's
  // hitboxes instead of reusing the last punch's numbers.
  rt::write32(cpu, fp + base_damage1, u32(kNotTaken));
  rt::write32(cpu, fp + base_damage0, u32(kNotTaken));
  // Only the ground entry touches the velocity; the air entry keeps the fighter's vertical speed.
  if constexpr (!Air) {
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  }
  install_callbacks(cpu, fp);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The wind-up's end leads into Loop, the charge state of the same form. The move's words and the
// stored charge are not touched, so what enter prepared is still valid there; only the callbacks
// have to be stored again.
template <u32 Self, u32 Loop>
void start_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::change_motion_state<Self>(cpu, gobj, Loop, 0);
  install_callbacks(cpu, gobj_user_data(cpu, gobj));
}

// One unit of charge each time the loop passes frame 0.0; at the full charge
// its colour, the charge kept, and the move ends.
template <u32 Self, u32 End>
void loop_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  // The test is exact: on any other frame the function does nothing, so the charge grows per pass
  // of the animation and not per game frame.
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + f::anim_frame), 0.0)) return;
  // The new count is written first and read back for the comparison. With a limit of 10, a stored
  // 8 becomes 9 and the loop goes on; a stored 9 becomes 10 and the code below finishes the
  // charge.
  rt::write32(cpu, fp + gu::stored_charge, rt::read32(cpu, fp + gu::stored_charge) + 1);
  if (s32_at(cpu, fp + gu::stored_charge) < s32_at(cpu, attrs + sa::full_charge)) return;
  call_from<Self, at::ftCo_800BFFD0>(cpu, {fp, kFullChargeColour, 0});
  // Storing the limit itself keeps the equality test in enter true even if the count had gone past
  // it.
  rt::write32(cpu, fp + gu::stored_charge, rt::read32(cpu, attrs + sa::full_charge));
  // The callbacks are dropped before End runs, so that anything the next state installs is not
  // wiped afterwards.
  clear_callbacks(cpu, fp);
  call_from<Self, End>(cpu, {gobj});
}

// Unlike punch_over, this leaves the stored charge alone, so a cancelled charge is still there for
// the next use. Frame is the guest stack size, which differs between the two instances: 24 on the
// ground and 40 in the air.
template <u32 Self, u32 End, u32 Frame>
void cancel_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  clear_callbacks(cpu, gobj_user_data(cpu, gobj));
  call_from<Self, End>(cpu, {gobj});
}

// The release throws the punch with the charge; the cancel request is kept
// and acted on at the loop's next frame 0.0, even right after a release.
template <u32 Self, bool Air>
void loop_iasa(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  // On the ground this check comes first, and a nonzero result ends the callback before the
  // buttons are read: a release or cancel pressed on that frame is not recorded here.
  if constexpr (!Air)
    if (call_from<Self, at::ftCo_8009917C>(cpu, {gobj}) != 0) return;
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kReleaseButton) != 0) {
    sc::change_motion_state<Self, 0>(cpu, gobj, Air ? kAirPunch : kPunch, 0);
    // As in enter, the charge moves to the punch's copy before the stored one is zeroed; swapping
    // the two lines would always give an uncharged punch.
    rt::write32(cpu, fp + punch_charge, rt::read32(cpu, fp + gu::stored_charge));
    rt::write32(cpu, fp + gu::stored_charge, 0);
    install_callbacks(cpu, fp);
    call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  }
  // The sign test picks out the top bit: a word with 0x80000000 set is negative as an i32,
  // whatever the other buttons are.
  if (s32_at(cpu, fp + f::buttons_pressed) < 0) rt::write32(cpu, fp + cancel_request, 1);
  // The request waits in its word between presses and loop ends. If it is made in the middle of
  // the animation, this test fails on each frame until anim_frame reads 0.0 again.
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + f::anim_frame), 0.0) && rt::read32(cpu, fp + cancel_request) != 0) {
    sc::change_motion_state<Self, 1>(cpu, gobj, Air ? kAirCancel : kCancel, 0);
    install_callbacks(cpu, fp);
  }
}

// What a collision step's r3 must be for the switch: 0 (off the floor), 1
// (the wind-up and charge states' landing) or anything else (the punches').
enum class SwitchOn { zero, one, nonzero };

// Off the floor or onto it: the other form at the frame reached.
template <u32 Self, u32 Test, bool Air, u32 State, u32 Flags, SwitchOn On>
void switch_coll(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 r = call_from<Self, Test>(cpu, {gobj});
  // On is fixed at compile time, so one comparison remains per instance. The difference between
  // one and nonzero shows for a result such as 2: the wind-up, charge and cancel states stay
  // airborne, while the punches switch to the ground.
  const bool change = On == SwitchOn::zero ? r == 0 : On == SwitchOn::one ? r == 1 : r != 0;
  if (!change) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // Air names the form being left, not the one entered: true means an air state that has landed,
  // so State must then be a ground id.
  if constexpr (Air)
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, Flags);
  else
    ft_enter_air_keep_frame(cpu, gobj, fp, State, Flags);
  // The switch needs the callbacks stored again, but it writes none of the move's words, so the
  // charge, the effect step and the hit step are not restarted here.
  install_callbacks(cpu, fp);
}

// The release effect once command variable 0 is set (the full punch has it
// due from its first frame), at body part 0, on the ground's or the air's id.
template <u32 Self>
void effect_step_of(Cpu& cpu, u32 gobj, u32 fp) {
  // The variable may stay set for many frames, but it only moves the step from 0 to 1. On the
  // first such frame the step goes 0, 1, 2 within this one call and the effect spawns; later calls
  // find 2 and return below.
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    const u32 step = rt::read32(cpu, fp + effect_step);
    if (step == 0) rt::write32(cpu, fp + effect_step, step + 1);
  }
  if (rt::read32(cpu, fp + effect_step) != 1) return;
  rt::write32(cpu, fp + effect_step, rt::read32(cpu, fp + effect_step) + 1);
  // The id follows where the fighter is at the moment of the spawn, so a punch that changed form
  // beforehand gets the effect of its current form.
  const u32 id = rt::read32(cpu, fp + f::ground_or_air) == kAirborne ? kAirEffect : kGroundEffect;
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
  // The last argument is the address of the facing direction, not its value.
  state_effect::spawn<Self>(cpu, {id, gobj, joint, fp + f::facing_dir});
}

// Only 0 may become 1. After forward_speed_step has set 2, hitbox 0 can stay active without
// causing a second push.
void hit_mark(Cpu& cpu, u32 fp) {
  if (rt::read32(cpu, fp + kHitbox0 + hit_capsule::state) != 0 && rt::read32(cpu, fp + hit_step) == 0)
    rt::write32(cpu, fp + hit_step, 1);
}

// While hitbox 0 is active, both hitboxes' damage from their base (taken on
// the first such frame) and the charge.
template <u32 Self, bool Mark>
void damage_step(Cpu& cpu, u32 gobj, u32 fp, u32 attrs) {
  // Hitbox 0 decides for both: while it is inactive, hitbox 1 is not rescaled either, even if it
  // is active.
  if (rt::read32(cpu, fp + kHitbox0 + hit_capsule::state) == 0) return;
  if constexpr (Mark) hit_mark(cpu, fp);
  const auto scale = [&]<u32 K>(u32 hitbox, u32 base) {
    // The base is taken once because this runs on each active frame. With base 6, charge 3 and
    // charge_damage 2, each frame asks for 6 + 3 * 2 = 12; reading the base again after scaling
    // would add the extra on top of itself.
    if (s32_at(cpu, fp + base) == kNotTaken)
      rt::write32(cpu, fp + base, u32(float_to_int<Self>(cpu, K, f32_at(cpu, fp + hitbox + hit_capsule::damage))));
    const u32 extra = rt::read32(cpu, fp + punch_charge) * rt::read32(cpu, attrs + sa::charge_damage);
    call_from<Self, at::ftColl_8007ABD0, K>(cpu, {fp + hitbox, rt::read32(cpu, fp + base) + extra, gobj});
  };
  // The lambda's template argument cannot be deduced from its parameters, so the call operator is
  // named explicitly. The number picks the hitbox's own conversion slot and call variant.
  scale.template operator()<0>(kHitbox0, base_damage0);
  scale.template operator()<1>(kHitbox1, base_damage1);
}

// Once, on the frame the hit mark was set: the ground speed from the charge.
template <u32 Self>
void forward_speed_step(Cpu& cpu, u32 gobj, u32 fp) {
  // Moving the step to 2 here is what makes the push happen once. The callers run the hit mark
  // just before this, so the mark and the push fall in the same call.
  if (rt::read32(cpu, fp + hit_step) != 1) return;
  rt::write32(cpu, fp + hit_step, 2);
  const u32 fp2 = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp2);
  const f64 facing = f32_at(cpu, fp2 + f::facing_dir);
  const f64 per_charge = f32_at(cpu, attrs + sa::charge_speed);
  const f64 charge = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, fp2 + punch_charge), true));
  // The result replaces the ground speed instead of adding to it. Facing -1.0 with 0.5 per charge
  // and a charge of 4 gives -2.0. Each product is rounded to single precision, so regrouping the
  // factors could change the last bit.
  store_f32(cpu, fp2 + f::ground_vel, ppc::fmuls(facing, ppc::fmuls(per_charge, charge)));
}

// The punch is over: no charge stored, the move's callbacks gone.
template <u32 Self>
bool punch_over(Cpu& cpu, u32 gobj, u32 fp) {
  // Nothing is changed until the animation ends; the callers use the result to decide whether to
  // leave the move.
  if (!sc::animation_ended<Self>(cpu, gobj)) return false;
  rt::write32(cpu, fp + gu::stored_charge, 0);
  clear_callbacks(cpu, gobj_user_data(cpu, gobj));
  return true;
}

// Called last in the ground punches' animation callbacks, since it may put the fighter into
// another state that the other steps must not act on.
template <u32 Self>
void ground_end(Cpu& cpu, u32 gobj, u32 fp) {
  if (punch_over<Self>(cpu, gobj, fp)) call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
}

// The air form of ground_end, with the same need to run last. The attributes' landing lag is
// handed on for the choice between the plain and the special fall.
template <u32 Self>
void air_end(Cpu& cpu, u32 gobj, u32 fp, u32 attrs) {
  if (punch_over<Self>(cpu, gobj, fp))
    fall_or_special_fall<Self>(cpu, gobj, f32_at(cpu, attrs + sa::punch_landing_lag));
}

// The order matters: damage_step sets the hit mark that forward_speed_step consumes, and
// ground_end comes after both because it can leave the state.
void ftGu_SpecialN_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  effect_step_of<self>(cpu, gobj, fp);
  damage_step<self, true>(cpu, gobj, fp, attrs);
  forward_speed_step<self>(cpu, gobj, fp);
  ground_end<self>(cpu, gobj, fp);
}

// The full punch has no damage_step, so its hitboxes keep the damage they were given and the
// charge only feeds the forward speed. That is why hit_mark is called directly here.
void ftGu_SpecialNFull_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialNFull_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = gobj_user_data(cpu, gobj);
  effect_step_of<self>(cpu, gobj, fp);
  hit_mark(cpu, fp);
  forward_speed_step<self>(cpu, gobj, fp);
  ground_end<self>(cpu, gobj, fp);
}

// Mark is false and there is no forward speed step: in the air the charge changes the damage only.
void ftGu_SpecialAirN_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialAirN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  effect_step_of<self>(cpu, gobj, fp);
  damage_step<self, false>(cpu, gobj, fp, attrs);
  air_end<self>(cpu, gobj, fp, attrs);
}

// Neither damage nor speed is scaled here; what remains is the effect and the end of the move.
void ftGu_SpecialAirNFull_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialAirNFull_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = special_attrs(cpu, fp);
  effect_step_of<self>(cpu, gobj, fp);
  air_end<self>(cpu, gobj, fp, attrs);
}

// The kind's clean-up: the stored charge goes with the effects.
void ftGu_SpecialN_DestroyAllEffectsPlus(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + gu::stored_charge, 0);
  call_from<at::ftGu_SpecialN_DestroyAllEffectsPlus, at::efLib_DestroyAll>(cpu, {gobj});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// These four aliases fix the pairings: a ground state tests for 0 and passes Air as false, an air
// state tests for landing and passes true. The punches use their own flags in both directions.
template <u32 Self, u32 Test, u32 State>
constexpr auto to_air = switch_coll<Self, Test, false, State, kSwitchFlags, SwitchOn::zero>;
template <u32 Self, u32 State>
constexpr auto to_ground = switch_coll<Self, at::ft_80081D0C, true, State, kSwitchFlags, SwitchOn::one>;
template <u32 Self, u32 State>
constexpr auto punch_to_air = switch_coll<Self, at::ft_800827A0, false, State, kPunchSwitchFlags, SwitchOn::zero>;
template <u32 Self, u32 State>
constexpr auto punch_to_ground = switch_coll<Self, at::ft_80081D0C, true, State, kPunchSwitchFlags, SwitchOn::nonzero>;

constexpr auto ground_physics = sc::forward<kBody, at::ft_80084F3C>;

// Of the ten states, only the two loops have an input callback; the rest are empty ports, so
// release and cancel presses are not read during the wind-up, the cancel or the punches.
constexpr Port kPorts[] = {
    {at::ftGu_SpecialN_Enter, be::r3<enter<at::ftGu_SpecialN_Enter, false>>, rk::none},
    {at::ftGu_SpecialAirN_Enter, be::r3<enter<at::ftGu_SpecialAirN_Enter, true>>, rk::none},
    {at::ftGu_SpecialNStart_Anim, be::r3<start_anim<at::ftGu_SpecialNStart_Anim, kLoop>>, rk::none},
    {at::ftGu_SpecialNLoop_Anim, be::r3<loop_anim<at::ftGu_SpecialNLoop_Anim, at::ft_8008A2BC>>, rk::none},
    {at::ftGu_SpecialNCancel_Anim, be::r3<cancel_anim<at::ftGu_SpecialNCancel_Anim, at::ft_8008A2BC, 24>>, rk::none},
    {at::ftGu_SpecialN_Anim, be::r3<ftGu_SpecialN_Anim>, rk::none},
    {at::ftGu_SpecialNFull_Anim, be::r3<ftGu_SpecialNFull_Anim>, rk::none},
    {at::ftGu_SpecialAirNStart_Anim, be::r3<start_anim<at::ftGu_SpecialAirNStart_Anim, kAirLoop>>, rk::none},
    {at::ftGu_SpecialAirNLoop_Anim, be::r3<loop_anim<at::ftGu_SpecialAirNLoop_Anim, at::ftCo_Fall_Enter>>, rk::none},
    {at::ftGu_SpecialAirNCancel_Anim, be::r3<cancel_anim<at::ftGu_SpecialAirNCancel_Anim, at::ftCo_Fall_Enter, 40>>,
     rk::none},
    {at::ftGu_SpecialAirN_Anim, be::r3<ftGu_SpecialAirN_Anim>, rk::none},
    {at::ftGu_SpecialAirNFull_Anim, be::r3<ftGu_SpecialAirNFull_Anim>, rk::none},
    {at::ftGu_SpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialNLoop_IASA, be::r3<loop_iasa<at::ftGu_SpecialNLoop_IASA, false>>, rk::none},
    {at::ftGu_SpecialNCancel_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialN_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialNFull_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialAirNLoop_IASA, be::r3<loop_iasa<at::ftGu_SpecialAirNLoop_IASA, true>>, rk::none},
    {at::ftGu_SpecialAirNCancel_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialAirNFull_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialNStart_Phys, ground_physics, rk::none},
    {at::ftGu_SpecialNLoop_Phys, ground_physics, rk::none},
    {at::ftGu_SpecialNCancel_Phys, ground_physics, rk::none},
    {at::ftGu_SpecialN_Phys, ground_physics, rk::none},
    {at::ftGu_SpecialNFull_Phys, ground_physics, rk::none},
    {at::ftGu_SpecialAirNStart_Phys, sc::air_physics, rk::none},
    {at::ftGu_SpecialAirNLoop_Phys, sc::air_physics, rk::none},
    {at::ftGu_SpecialAirNCancel_Phys, sc::air_physics, rk::none},
    {at::ftGu_SpecialAirN_Phys, sc::air_physics, rk::none},
    {at::ftGu_SpecialAirNFull_Phys, sc::air_physics, rk::none},
    {at::ftGu_SpecialNStart_Coll, be::r3<to_air<at::ftGu_SpecialNStart_Coll, at::ft_80082708, kAirStart>>, rk::none},
    {at::ftGu_SpecialNLoop_Coll, be::r3<to_air<at::ftGu_SpecialNLoop_Coll, at::ft_80082708, kAirLoop>>, rk::none},
    {at::ftGu_SpecialNCancel_Coll, be::r3<to_air<at::ftGu_SpecialNCancel_Coll, at::ft_80082708, kAirCancel>>, rk::none},
    {at::ftGu_SpecialN_Coll, be::r3<punch_to_air<at::ftGu_SpecialN_Coll, kAirPunch>>, rk::none},
    {at::ftGu_SpecialNFull_Coll, be::r3<punch_to_air<at::ftGu_SpecialNFull_Coll, kAirFull>>, rk::none},
    {at::ftGu_SpecialAirNStart_Coll, be::r3<to_ground<at::ftGu_SpecialAirNStart_Coll, kStart>>, rk::none},
    {at::ftGu_SpecialAirNLoop_Coll, be::r3<to_ground<at::ftGu_SpecialAirNLoop_Coll, kLoop>>, rk::none},
    {at::ftGu_SpecialAirNCancel_Coll, be::r3<to_ground<at::ftGu_SpecialAirNCancel_Coll, kCancel>>, rk::none},
    {at::ftGu_SpecialAirN_Coll, be::r3<punch_to_ground<at::ftGu_SpecialAirN_Coll, kPunch>>, rk::none},
    {at::ftGu_SpecialAirNFull_Coll, be::r3<punch_to_ground<at::ftGu_SpecialAirNFull_Coll, kFull>>, rk::none},
    {at::ftGu_SpecialN_DestroyAllEffects, sc::forward<kBody, at::efLib_DestroyAll>, rk::none},
    {at::ftGu_SpecialN_DestroyAllEffectsPlus, be::r3<ftGu_SpecialN_DestroyAllEffectsPlus>, rk::none},
};
// The rows must stay in ascending address order, so a new state's callbacks go where their
// addresses fall and not beside related rows.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranspecialn
