// Brisko's down special: the absorbing field raised on the ground or in the
// air, held for a minimum time and then while the special button stays
// down, each absorbed attack healing him and playing a short reaction; the
// turn states, the end that lowers the field, and the ground/air twins.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/animation_end_calls.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/delayed_gravity.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskospeciallw {
namespace {

namespace at {
// Guest addresses of the move's own routines. Each one keys an entry in kPorts, and most also
// serve as the Self argument of the templates below or as the target of call_from, so a changed
// value affects registration and calls alike.
constexpr u32 ftBk_SpecialLwStart_Enter = 0x80119E14;
constexpr u32 ftBk_SpecialAirLwStart_Enter = 0x80119E90;
constexpr u32 ftBk_SpecialLwStart_Anim = 0x80119F20;
constexpr u32 ftBk_SpecialAirLwStart_Anim = 0x8011A000;
constexpr u32 ftBk_SpecialLwStart_IASA = 0x8011A0E0;
constexpr u32 ftBk_SpecialAirLwStart_IASA = 0x8011A0E4;
constexpr u32 ftBk_SpecialLwStart_Phys = 0x8011A0E8;
constexpr u32 ftBk_SpecialAirLwStart_Phys = 0x8011A108;
constexpr u32 ftBk_SpecialLwStart_Coll = 0x8011A168;
constexpr u32 ftBk_SpecialAirLwStart_Coll = 0x8011A1A4;
constexpr u32 ftBk_SpecialLwStart_GroundToAir = 0x8011A1E0;
constexpr u32 ftBk_SpecialAirLwStart_AirToGround = 0x8011A240;
constexpr u32 ftBk_SpecialLwHold_Anim = 0x8011A2A8;
constexpr u32 ftBk_SpecialAirLwHold_Anim = 0x8011A370;
constexpr u32 ftBk_SpecialLwHold_IASA = 0x8011A438;
constexpr u32 ftBk_SpecialAirLwHold_IASA = 0x8011A43C;
constexpr u32 ftBk_SpecialLwHold_Phys = 0x8011A440;
constexpr u32 ftBk_SpecialAirLwHold_Phys = 0x8011A474;
constexpr u32 ftBk_SpecialLwHold_Coll = 0x8011A4E8;
constexpr u32 ftBk_SpecialAirLwHold_Coll = 0x8011A524;
constexpr u32 ftBk_SpecialLwHold_GroundToAir = 0x8011A560;
constexpr u32 ftBk_SpecialAirLwHold_AirToGround = 0x8011A5D4;
constexpr u32 ftBk_SpecialLwHold_Enter = 0x8011A650;
constexpr u32 ftBk_SpecialAirLwHold_Enter = 0x8011A6A8;
constexpr u32 ftBk_SpecialLwTurn_Anim = 0x8011A700;
constexpr u32 ftBk_SpecialAirLwTurn_Anim = 0x8011A810;
constexpr u32 ftBk_SpecialLwTurn_IASA = 0x8011A920;
constexpr u32 ftBk_SpecialAirLwTurn_IASA = 0x8011A924;
constexpr u32 ftBk_SpecialLwTurn_Phys = 0x8011A928;
constexpr u32 ftBk_SpecialAirLwTurn_Phys = 0x8011A95C;
constexpr u32 ftBk_SpecialLwTurn_Coll = 0x8011A9D0;
constexpr u32 ftBk_SpecialAirLwTurn_Coll = 0x8011AA0C;
constexpr u32 ftBk_SpecialLwTurn_GroundToAir = 0x8011AA48;
constexpr u32 ftBk_SpecialAirLwTurn_AirToGround = 0x8011AAA8;
constexpr u32 ftBk_SpecialLwHold_GroundOrAir = 0x8011AB10;
constexpr u32 ftBk_SpecialLwHit_Anim = 0x8011ABF8;
constexpr u32 ftBk_SpecialAirLwHit_Anim = 0x8011ADC8;
constexpr u32 ftBk_SpecialLwHit_IASA = 0x8011AEE0;
constexpr u32 ftBk_SpecialAirLwHit_IASA = 0x8011AEE4;
constexpr u32 ftBk_SpecialLwHit_Phys = 0x8011AEE8;
constexpr u32 ftBk_SpecialAirLwHit_Phys = 0x8011AF1C;
constexpr u32 ftBk_SpecialLwHit_Coll = 0x8011AF90;
constexpr u32 ftBk_SpecialAirLwHit_Coll = 0x8011AFCC;
constexpr u32 ftBk_SpecialLwHit_GroundToAir = 0x8011B008;
constexpr u32 ftBk_SpecialAirLwHit_AirToGround = 0x8011B07C;
constexpr u32 ftBk_AbsorbThink_DecideAction = 0x8011B0F8;
constexpr u32 ftBk_SpecialLwEnd_Anim = 0x8011B25C;
constexpr u32 ftBk_SpecialAirLwEnd_Anim = 0x8011B2A0;
constexpr u32 ftBk_SpecialLwEnd_IASA = 0x8011B2E4;
constexpr u32 ftBk_SpecialAirLwEnd_IASA = 0x8011B2E8;
constexpr u32 ftBk_SpecialLwEnd_Phys = 0x8011B2EC;
constexpr u32 ftBk_SpecialAirLwEnd_Phys = 0x8011B30C;
constexpr u32 ftBk_SpecialLwEnd_Coll = 0x8011B36C;
constexpr u32 ftBk_SpecialAirLwEnd_Coll = 0x8011B3A8;
constexpr u32 ftBk_SpecialLwEnd_GroundToAir = 0x8011B3E4;
constexpr u32 ftBk_SpecialAirLwEnd_AirToGround = 0x8011B444;
constexpr u32 ftBk_SpecialLwEnd_Enter = 0x8011B4AC;
constexpr u32 ftBk_SpecialAirLwEnd_Enter = 0x8011B4E4;

// Routines outside the move, reached by address through call_from. Integer arguments go in the
// braced list; a floating result is read from FPR 1 afterwards, as with ftBk_Init_GetAbsorbHeal
// and ftPartGetRotZ.
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 pl_80040B8C = 0x80040B8C;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftPartGetRotZ = 0x80075F48;
constexpr u32 ftColl_8007AF10 = 0x8007AF10;
constexpr u32 ftColl_CreateAbsorbHit = 0x8007B2C4;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_80088478 = 0x80088478;
constexpr u32 ftBk_Init_GetAbsorbHeal = 0x8011495C;
}  // namespace at

namespace f = fighter;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace be = body_entry;

// The move's state variables.
constexpr u32 hold_timer = 0x2340;   // s32, frames the field must still stay up
// Lowered by one on each turn_anim call; the new value is compared with the turn length for the
// flip and with 1 for the way out.
constexpr u32 turn_timer = 0x2344;   // s32
// Cleared in start_enter and from then on only ever set, so pressing the button again does not
// take a release back.
constexpr u32 released = 0x2348;     // s32, 1 once the special button was let go
constexpr u32 float_timer = 0x234C;  // s32, air frames without gravity
// Calls of loop_sound left until the next sound; 0 makes the very next call play it.
constexpr u32 sfx_timer = 0x2350;    // s32

// Special attributes.
constexpr u32 attr_min_hold = 0x74;      // f32
// Serves both as the threshold for the facing flip and as the divisor of 180 degrees, so the flip
// and the speed of rotation change together.
constexpr u32 attr_turn_frames = 0x78;   // f32
// A further absorb restarts the reaction only once its animation has gone past this frame.
constexpr u32 attr_hit_restart = 0x7C;   // f32, animation frame
// An integer among floats: start_enter copies the word as it is, while attr_min_hold has to be
// converted.
constexpr u32 attr_float_frames = 0x84;  // s32
// Divides the horizontal speed on an aerial start, so a larger value leaves less momentum.
constexpr u32 attr_air_divisor = 0x88;   // f32
constexpr u32 attr_air_gravity = 0x8C;   // f32
// The descriptor lies inside the attributes; its address is handed over, not a value read from it.
constexpr u32 attr_absorb_hit = 0x98;    // the absorb hit's descriptor

// Fighter fields of the absorb.
constexpr u32 absorbed_direction = 0x1A40;  // f32
constexpr u32 absorbed_damage = 0x1A44;     // s32

// The air states repeat the order of the ground states five higher, for example kHold 368 and
// kAirHold 373. The code still names both states of a pair and never adds the offset.
constexpr u32 kStart = 367, kHold = 368, kHit = 369, kEnd = 370, kTurn = 371;
constexpr u32 kAirStart = 372, kAirHold = 373, kAirHit = 374, kAirEnd = 375, kAirTurn = 376;
// kEndSwapFlags is kSwapFlags without the bit of value 2, the same bit that makes up kHoldFlags.
// The end states therefore need their own constant for the ground/air change.
constexpr u32 kHoldFlags = 2, kSwapFlags = 0x0C4C5082, kEndSwapFlags = 0x0C4C5080;
constexpr u32 kSpecialButton = 0x200;
constexpr u32 kFieldEffect = 1264, kFieldPart = 23;
constexpr u32 kLoopSound = 210081, kVolume = 127, kPan = 64, kSoundPeriod = 40;
constexpr f64 kHalfTurnDegrees = 180.0;
// Pi / 180 rounded to single precision and then widened; writing the more exact double here would
// alter the low bits of the turn angle.
constexpr f64 kDegToRad = 0.0174532923847436905;  // 0x3C8EFA35

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// The signed view matters for the timers: a counter that has gone from 0 to -1 must count as run
// out, not as a huge unsigned number.
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
bool airborne(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) != 0; }

// Once the special button is let go, for the rest of the move.
void note_release(Cpu& cpu, u32 fp) {
  // Called from the animation callbacks of start, hold, turn and hit, so a quick tap let go during
  // the start is still remembered when the minimum time is over.
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) == 0) rt::write32(cpu, fp + released, 1);
}

void count_down_hold(Cpu& cpu, u32 fp) {
  // Stops at 0: 1 becomes 0, and 0 stays 0 however long the field is held.
  if (s32_at(cpu, fp + hold_timer) > 0) rt::write32(cpu, fp + hold_timer, rt::read32(cpu, fp + hold_timer) - 1);
}

// Both conditions are needed. With 5 frames left a released button changes nothing yet, and with 0
// left the field stays up until the button is let go.
bool may_end(Cpu& cpu, u32 fp) { return s32_at(cpu, fp + hold_timer) < 1 && rt::read32(cpu, fp + released) != 0; }

// The end state of the fighter's situation.
template <u32 Self>
void end_by_situation(Cpu& cpu, u32 gobj, u32 fp) {
  // Ground or air is looked up at the moment of leaving, so the end matches where the fighter is
  // now and not which callback is running.
  if (airborne(cpu, fp))
    call_from<Self, at::ftBk_SpecialAirLwEnd_Enter>(cpu, {gobj});
  else
    call_from<Self, at::ftBk_SpecialLwEnd_Enter>(cpu, {gobj});
}

template <u32 Self, u32 K = rt::kSoleSite>
void create_absorb_hit(Cpu& cpu, u32 gobj, u32 fp) {
  // The attributes pointer is read afresh from the fighter for each hit, then moved on to the
  // embedded descriptor.
  call_from<Self, at::ftColl_CreateAbsorbHit, K>(cpu, {gobj, attrs_of(cpu, fp) + attr_absorb_hit});
}

// The hold of the fighter's situation from its first frame, with a new
// absorb hit.
template <u32 Self>
void enter_hold_by_situation(Cpu& cpu, u32 gobj, u32 fp) {
  // The state change comes before the absorb hit, the same order as in the other routines here
  // that create one. Keep it when adding a new entry into a state that absorbs.
  sc::change_motion_state<Self>(cpu, gobj, airborne(cpu, fp) ? kAirHold : kHold, kHoldFlags);
  create_absorb_hit<Self>(cpu, gobj, fp);
}

// The field's effect on body part 23 unless one is attached, and the
// fighter's effects paused in hitlag in any case.
template <u32 Self>
void start_field_effect(Cpu& cpu, u32 gobj, u32 fp) {
  // The flag keeps a second effect from being spawned on top of the first when the hold is entered
  // again after a reaction.
  if (!flag(cpu, fp, f::state_effects_active)) {
    // Entries of the parts table are 16 bytes apart and the first word of an entry is the joint,
    // so part 23 is read at byte offset 368.
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kFieldPart);
    // On PowerPC the caller of a variadic function tells it through a condition bit whether
    // floating-point arguments are passed. This call passes none, so the bit is cleared directly
    // before it.
    clear_float_args_flag(cpu);
    call_from<Self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 0, kFieldEffect, joint});
    // Marked only after the spawn; from here on start_field_effect skips the spawn for as long as
    // the flag stays set.
    set_flag(cpu, fp, f::state_effects_active, true);
  }
  state_hooks::install_effect_pause(cpu, fp);
}

// The looping sound, every 40 frames from the first.
template <u32 Self>
void loop_sound(Cpu& cpu, u32 fp) {
  // Counting comes before the test. From 0 the timer goes to -1 and the sound plays at once; reset
  // to 40, it reaches 0 on the 40th call after that and plays again.
  rt::write32(cpu, fp + sfx_timer, rt::read32(cpu, fp + sfx_timer) - 1);
  if (s32_at(cpu, fp + sfx_timer) >= 1) return;
  call_from<Self, at::ft_80088478>(cpu, {fp, kLoopSound, kVolume, kPan});
  rt::write32(cpu, fp + sfx_timer, kSoundPeriod);
}

// ---- Start ----

template <u32 Self, bool Air>
void start_enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs_of(cpu, fp);
  // The minimum time is stored as a float attribute but counted as an integer. start_anim does not
  // lower it, so the start animation does not use up any of it.
  rt::write32(cpu, fp + hold_timer, u32(float_to_int<Self>(cpu, 0, f32_at(cpu, sa + attr_min_hold))));
  rt::write32(cpu, fp + released, 0);
  // Loaded on a ground start too, so that a fighter who leaves the ground later in the move still
  // has the full delay before gravity.
  rt::write32(cpu, fp + float_timer, rt::read32(cpu, sa + attr_float_frames));
  rt::write32(cpu, fp + sfx_timer, 0);
  if constexpr (Air) {
    // The air start cancels any rise or fall and cuts the horizontal speed by the divisor: 1.5
    // with a divisor of 2 leaves 0.75. A ground start leaves both components alone.
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
    store_f32(cpu, fp + f::self_vel, ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, sa + attr_air_divisor)));
  }
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirStart : kStart, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// Frame is the guest stack frame size. It is a parameter because the ground and air routines share
// this logic but not the size, 40 against 48.
template <u32 Self, u32 Frame>
void start_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Comes before the early return, so a release is noticed on every frame of the start and not
  // just on its last one.
  note_release(cpu, fp);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  // The field effect is attached once, on the way from start to hold; hold_enter itself does not
  // create it.
  start_field_effect<Self>(cpu, gobj, fp);
  // Makes the first loop_sound call of the hold play the sound without delay.
  rt::write32(cpu, fp + sfx_timer, 0);
  if (airborne(cpu, fp))
    call_from<Self, at::ftBk_SpecialAirLwHold_Enter>(cpu, {gobj});
  else
    call_from<Self, at::ftBk_SpecialLwHold_Enter>(cpu, {gobj});
}

// ---- Hold and turn ----

template <u32 Self, u32 State>
void hold_enter(Cpu& cpu, u32 gobj) {
  // Here the state is fixed by the template argument, since start_anim has already picked ground
  // or air. enter_hold_by_situation does the same work for callers that have not.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  sc::change_motion_state<Self>(cpu, gobj, State, kHoldFlags);
  create_absorb_hit<Self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

template <u32 Self, u32 Frame>
void hold_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  note_release(cpu, fp);
  // The countdown runs before the test. With a minimum of 20 and the button already released, the
  // 20th call brings the timer to 0 and ends the hold in that same call.
  count_down_hold(cpu, fp);
  if (may_end(cpu, fp)) end_by_situation<Self>(cpu, gobj, fp);
  // Not tied to the outcome above: the sound timer also advances on the frame that switches to the
  // end state.
  loop_sound<Self>(cpu, fp);
}

// The turn: the facing flips once when the timer reaches the turn length,
// body part 0 turns by 180 / the length degrees every frame, and the hold or
// the end follows when the timer runs out.
template <u32 Self, u32 Frame>
void turn_anim(Cpu& cpu, u32 gobj) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  note_release(cpu, fp);
  count_down_hold(cpu, fp);
  // Lowered before the flip test, the rotation and the exit test, so all of them work with the new
  // value.
  rt::write32(cpu, fp + turn_timer, rt::read32(cpu, fp + turn_timer) - 1);
  const u32 sa = attrs_of(cpu, fp);
  // script_var0 remembers that the flip has been done. Without it the test below would hold on
  // every later frame too, and the facing would swap back and forth.
  if (rt::read32(cpu, fp + f::script_var0) == 0) {
    const f64 left = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, fp + turn_timer), true));
    // With a turn length of 6 and a timer of 8 at the start, the first call leaves 7 and does
    // nothing, the second leaves 6 and flips the facing from 1 to -1.
    if (fcmp_less_or_equal(r, left, f32_at(cpu, sa + attr_turn_frames))) {
      rt::write32(cpu, fp + f::script_var0, 1);
      store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
    }
  }
  // The share of the half turn for one frame: a length of 6 gives 30 degrees, about 0.5236 radians
  // after the conversion below.
  const f64 step = ppc::fdivs(kHalfTurnDegrees, f32_at(cpu, attrs_of(cpu, fp) + attr_turn_frames));
  call_from<Self, at::ftPartGetRotZ>(cpu, {fp, 0});
  // fnmsubs computes r1 - kDegToRad * step with a single rounding, so the angle falls by one step.
  // FPR 1 holds the result of ftPartGetRotZ and is also the floating argument of ftPartSetRotY, so
  // no other call may come between these lines.
  set_fpr(r, 1, ppc::fnmsubs(kDegToRad, step, r.fpr[1].ps0));
  call_from<Self, at::ftPartSetRotY>(cpu, {fp, 0});
  // A release during the turn does not cut it short; end or hold is decided only here, and the
  // returned value is not needed.
  if (s32_at(cpu, fp + turn_timer) < 1) call_from<Self, at::ftBk_SpecialLwHold_GroundOrAir>(cpu, {gobj});
}

// The end while the minimum time is over and the button was let go (0),
// else the hold of the situation again (1).
u32 ftBk_SpecialLwHold_GroundOrAir(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialLwHold_GroundOrAir;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The same condition as may_end, tested on the values the caller has just updated. This routine
  // neither counts the timer nor looks at the button itself, so callers must do both first.
  if (s32_at(cpu, fp + hold_timer) <= 0 && rt::read32(cpu, fp + released) != 0) {
    end_by_situation<self>(cpu, gobj, fp);
    return 0;
  }
  enter_hold_by_situation<self>(cpu, gobj, fp);
  // Tells the air reaction that the field stays up and its effects have to be renewed; turn_anim
  // ignores it.
  return 1;
}

// ---- Hit ----

// After the reaction: the end, or the hold again with the effects renewed.
void ftBk_SpecialLwHit_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialLwHit_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  note_release(cpu, fp);
  count_down_hold(cpu, fp);
  // Until the reaction's animation is over, the timer and the release are only recorded. A field
  // whose time has run out still finishes the reaction first.
  if (sc::animation_ended<self>(cpu, gobj)) {
    if (may_end(cpu, fp)) {
      end_by_situation<self>(cpu, gobj, fp);
    } else {
      enter_hold_by_situation<self>(cpu, gobj, fp);
      // ftCommon_8007DB24 is called before the field effect is requested, as in the air version.
      // In the opposite order it would run after the new effect had been started.
      call_from<self, at::ftCommon_8007DB24>(cpu, {gobj});
      start_field_effect<self>(cpu, gobj, fp);
    }
  }
  loop_sound<self>(cpu, fp);
}

// Same course as on the ground, but the choice is left to ftBk_SpecialLwHold_GroundOrAir, whose
// result 1 stands for the branch that went back to the hold.
void ftBk_SpecialAirLwHit_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_SpecialAirLwHit_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  note_release(cpu, fp);
  count_down_hold(cpu, fp);
  // The order of the operands matters: the right-hand call changes the motion state, and the short
  // circuit keeps it from running before the animation has ended.
  if (sc::animation_ended<self>(cpu, gobj) && call_from<self, at::ftBk_SpecialLwHold_GroundOrAir>(cpu, {gobj}) != 0) {
    call_from<self, at::ftCommon_8007DB24>(cpu, {gobj});
    start_field_effect<self>(cpu, gobj, fp);
  }
  loop_sound<self>(cpu, fp);
}

// An absorbed attack: the heal (a whole number of percent, no more than
// the damage there is) reported to the player slot, the facing from the
// attack, and the reaction unless one has only just begun.
void ftBk_AbsorbThink_DecideAction(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AbsorbThink_DecideAction;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftBk_Init_GetAbsorbHeal>(cpu, {fp});
  // Taken out of FPR 1 right after the call, before later calls can overwrite the register.
  const f64 ratio = r.fpr[1].ps0;
  const f64 damage = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, fp + absorbed_damage), true));
  const f64 raw = ppc::fmuls(damage, ratio);
  // Going to an integer and back removes any fraction, so percent falls by a whole number unless
  // the limit below applies.
  f64 heal = ppc::frsp(int_to_float<self>(cpu, 1, u32(float_to_int<self>(cpu, 0, raw)), true));
  const f64 percent = ppc::fsubs(f32_at(cpu, fp + f::percent), heal);
  store_f32(cpu, fp + f::percent, percent);
  // If the heal is larger than the damage, it is cut to what was there. With 9 percent and a heal
  // of 15, percent becomes -6, heal becomes -6 + 15 = 9, and percent is stored as 0.
  if (fcmp_less(r, percent, 0.0)) {
    heal = ppc::fadds(percent, heal);
    store_f32(cpu, fp + f::percent, 0.0);
  }
  const u32 slot = rt::read8(cpu, fp + f::player_slot);
  const u32 sub = flag(cpu, fp, f::is_sub_fighter) ? 1 : 0;
  // Read back from the fighter after the limit, so the slot never receives the negative
  // intermediate value.
  const i32 shown = float_to_int<self>(cpu, 1, f32_at(cpu, fp + f::percent));
  call_from<self, at::Player_SetHPByIndex>(cpu, {slot, sub, u32(shown)});
  // Passes on the amount actually healed, 9 and not 15 in the example above, which is why heal is
  // adjusted before this call.
  call_from<self, at::pl_80040B8C>(cpu, {slot, sub, u32(float_to_int<self>(cpu, 2, heal))});
  // Copied as a raw word; both fields are f32, so the bits carry over without a conversion.
  rt::write32(cpu, fp + f::facing_dir, rt::read32(cpu, fp + absorbed_direction));
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  // During a reaction that has not gone past the restart frame, only the animation is left alone;
  // heal and facing have already been applied. With a restart frame of 4, an absorb at frame 4
  // returns here and one at frame 5 starts the reaction again.
  if ((state == kAirHit || state == kHit) &&
      fcmp_less_or_equal(r, f32_at(cpu, fp + f::anim_frame), f32_at(cpu, attrs_of(cpu, fp) + attr_hit_restart)))
    return;
  // Starts the ground or air reaction by the current situation and creates the absorb hit anew, so
  // that further attacks can be absorbed while it plays.
  sc::change_motion_state<self>(cpu, gobj, airborne(cpu, fp) ? kAirHit : kHit, kHoldFlags);
  create_absorb_hit<self>(cpu, gobj, fp);
}

// ---- Physics ----

// The air physics of the move: no gravity while the float timer runs, then
// the move's own; the horizontal drift slowed always.
template <u32 Self, u32 Frame, bool AbsorbRecord>
void air_phys(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  // float_timer is passed as a field offset, not as a value, so the helper works on the fighter's
  // own counter. That counter is loaded only in start_enter, so the delay carries over from start
  // to hold, turn and reaction.
  delayed_gravity::fall_after_delay<Self>(cpu, fp, float_timer, f32_at(cpu, attrs_of(cpu, fp) + attr_air_gravity));
  call_from<Self, at::ftCommon_CalcSelfAccel_DeaccelQuickAir>(cpu, {fp});
  // Switched on for hold, turn and hit, and off for start and end; the ground versions make the
  // same split with kGroundPhys and kGroundPhysAbsorb.
  if constexpr (AbsorbRecord) call_from<Self, at::ftColl_8007AF10>(cpu, {gobj});
}

// ---- Ground/air changes ----

template <u32 Self, u32 Frame, u32 State, u32 Flags, bool AbsorbHit>
void to_air(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Moves to the air twin while keeping the animation frame, so walking off an edge continues the
  // move where it was and does not restart it.
  ft_enter_air_keep_frame(cpu, gobj, fp, State, Flags);
  // Set for hold and hit, whose states are entered with an absorb hit elsewhere too; start, turn
  // and end change over without creating one.
  if constexpr (AbsorbHit) create_absorb_hit<Self>(cpu, gobj, fp);
}

// Mirror of to_air for landing. The move's timers and the release are not touched in either
// direction, so changing between ground and air never gives a new minimum time.
template <u32 Self, u32 Frame, u32 State, u32 Flags, bool AbsorbHit>
void to_ground(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_ground_keep_frame(cpu, gobj, fp, State, Flags);
  // Only the landing side makes this call, and it comes after the switch to the ground state.
  call_from<Self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  if constexpr (AbsorbHit) create_absorb_hit<Self>(cpu, gobj, fp);
}

// Collision step on the ground: ft_80082708 is the check, and Then, the matching GroundToAir
// routine, runs once the ground is lost.
template <u32 Self, u32 Then>
constexpr rt::HostFn kGroundColl = sm::when_ground_lost<Self, at::ft_80082708, Then>;
// The air counterpart: Then, the matching AirToGround routine, runs when ft_80081D0C returns true.
template <u32 Self, u32 Then>
constexpr rt::HostFn kAirColl = sc::when_true<Self, at::ft_80081D0C, Then>;

// Used for all the IASA entries. The special button is read in the animation callbacks instead,
// through note_release.
constexpr rt::HostFn kNoOp = rt::empty_port;
// These bodies take kBody in place of an address of their own, so one instance can stand behind
// several entries of the table.
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;
constexpr rt::HostFn kGroundPhysAbsorb = sc::forward_each<kBody, at::ft_80084F3C, at::ftColl_8007AF10>;
constexpr rt::HostFn kAirPhysAbsorb = be::r3<air_phys<kBody, 48, true>>;

// Each row joins an address to its host function and says where the result is left. Only
// ftBk_SpecialLwHold_GroundOrAir returns something, hence its rk::r3. The end animations need no
// routine of their own: when the animation ends they call ftCommon_8007DB24 and then
// ftCommon_8007D92C.
constexpr Port kPorts[] = {
    {at::ftBk_SpecialLwStart_Enter, be::r3<start_enter<at::ftBk_SpecialLwStart_Enter, false>>, rk::none},
    {at::ftBk_SpecialAirLwStart_Enter, be::r3<start_enter<at::ftBk_SpecialAirLwStart_Enter, true>>, rk::none},
    {at::ftBk_SpecialLwStart_Anim, be::r3<start_anim<at::ftBk_SpecialLwStart_Anim, 40>>, rk::none},
    {at::ftBk_SpecialAirLwStart_Anim, be::r3<start_anim<at::ftBk_SpecialAirLwStart_Anim, 48>>, rk::none},
    {at::ftBk_SpecialLwStart_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirLwStart_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialLwStart_Phys, kGroundPhys, rk::none},
    {at::ftBk_SpecialAirLwStart_Phys, be::r3<air_phys<at::ftBk_SpecialAirLwStart_Phys, 32, false>>, rk::none},
    {at::ftBk_SpecialLwStart_Coll, kGroundColl<at::ftBk_SpecialLwStart_Coll, at::ftBk_SpecialLwStart_GroundToAir>,
     rk::none},
    {at::ftBk_SpecialAirLwStart_Coll, kAirColl<at::ftBk_SpecialAirLwStart_Coll, at::ftBk_SpecialAirLwStart_AirToGround>,
     rk::none},
    {at::ftBk_SpecialLwStart_GroundToAir,
     be::r3<to_air<at::ftBk_SpecialLwStart_GroundToAir, 24, kAirStart, kSwapFlags, false>>, rk::none},
    {at::ftBk_SpecialAirLwStart_AirToGround,
     be::r3<to_ground<at::ftBk_SpecialAirLwStart_AirToGround, 24, kStart, kSwapFlags, false>>, rk::none},
    {at::ftBk_SpecialLwHold_Anim, be::r3<hold_anim<at::ftBk_SpecialLwHold_Anim, 32>>, rk::none},
    {at::ftBk_SpecialAirLwHold_Anim, be::r3<hold_anim<at::ftBk_SpecialAirLwHold_Anim, 40>>, rk::none},
    {at::ftBk_SpecialLwHold_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirLwHold_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialLwHold_Phys, kGroundPhysAbsorb, rk::none},
    {at::ftBk_SpecialAirLwHold_Phys, kAirPhysAbsorb, rk::none},
    {at::ftBk_SpecialLwHold_Coll, kGroundColl<at::ftBk_SpecialLwHold_Coll, at::ftBk_SpecialLwHold_GroundToAir>,
     rk::none},
    {at::ftBk_SpecialAirLwHold_Coll, kAirColl<at::ftBk_SpecialAirLwHold_Coll, at::ftBk_SpecialAirLwHold_AirToGround>,
     rk::none},
    {at::ftBk_SpecialLwHold_GroundToAir,
     be::r3<to_air<at::ftBk_SpecialLwHold_GroundToAir, 48, kAirHold, kSwapFlags, true>>, rk::none},
    {at::ftBk_SpecialAirLwHold_AirToGround,
     be::r3<to_ground<at::ftBk_SpecialAirLwHold_AirToGround, 48, kHold, kSwapFlags, true>>, rk::none},
    {at::ftBk_SpecialLwHold_Enter, be::r3<hold_enter<at::ftBk_SpecialLwHold_Enter, kHold>>, rk::none},
    {at::ftBk_SpecialAirLwHold_Enter, be::r3<hold_enter<at::ftBk_SpecialAirLwHold_Enter, kAirHold>>, rk::none},
    {at::ftBk_SpecialLwTurn_Anim, be::r3<turn_anim<at::ftBk_SpecialLwTurn_Anim, 56>>, rk::none},
    {at::ftBk_SpecialAirLwTurn_Anim, be::r3<turn_anim<at::ftBk_SpecialAirLwTurn_Anim, 64>>, rk::none},
    {at::ftBk_SpecialLwTurn_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirLwTurn_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialLwTurn_Phys, kGroundPhysAbsorb, rk::none},
    {at::ftBk_SpecialAirLwTurn_Phys, kAirPhysAbsorb, rk::none},
    {at::ftBk_SpecialLwTurn_Coll, kGroundColl<at::ftBk_SpecialLwTurn_Coll, at::ftBk_SpecialLwTurn_GroundToAir>,
     rk::none},
    {at::ftBk_SpecialAirLwTurn_Coll, kAirColl<at::ftBk_SpecialAirLwTurn_Coll, at::ftBk_SpecialAirLwTurn_AirToGround>,
     rk::none},
    {at::ftBk_SpecialLwTurn_GroundToAir,
     be::r3<to_air<at::ftBk_SpecialLwTurn_GroundToAir, 24, kAirTurn, kSwapFlags, false>>, rk::none},
    {at::ftBk_SpecialAirLwTurn_AirToGround,
     be::r3<to_ground<at::ftBk_SpecialAirLwTurn_AirToGround, 24, kTurn, kSwapFlags, false>>, rk::none},
    {at::ftBk_SpecialLwHold_GroundOrAir, be::r3_to_r3<ftBk_SpecialLwHold_GroundOrAir>, rk::r3},
    {at::ftBk_SpecialLwHit_Anim, be::r3<ftBk_SpecialLwHit_Anim>, rk::none},
    {at::ftBk_SpecialAirLwHit_Anim, be::r3<ftBk_SpecialAirLwHit_Anim>, rk::none},
    {at::ftBk_SpecialLwHit_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirLwHit_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialLwHit_Phys, kGroundPhysAbsorb, rk::none},
    {at::ftBk_SpecialAirLwHit_Phys, kAirPhysAbsorb, rk::none},
    {at::ftBk_SpecialLwHit_Coll, kGroundColl<at::ftBk_SpecialLwHit_Coll, at::ftBk_SpecialLwHit_GroundToAir>, rk::none},
    {at::ftBk_SpecialAirLwHit_Coll, kAirColl<at::ftBk_SpecialAirLwHit_Coll, at::ftBk_SpecialAirLwHit_AirToGround>,
     rk::none},
    {at::ftBk_SpecialLwHit_GroundToAir,
     be::r3<to_air<at::ftBk_SpecialLwHit_GroundToAir, 48, kAirHit, kSwapFlags, true>>, rk::none},
    {at::ftBk_SpecialAirLwHit_AirToGround,
     be::r3<to_ground<at::ftBk_SpecialAirLwHit_AirToGround, 48, kHit, kSwapFlags, true>>, rk::none},
    {at::ftBk_AbsorbThink_DecideAction, be::r3<ftBk_AbsorbThink_DecideAction>, rk::none},
    {at::ftBk_SpecialLwEnd_Anim,
     sc::on_animation_end_call_each<kBody, 32, at::ftCommon_8007DB24, at::ftCommon_8007D92C>, rk::none},
    {at::ftBk_SpecialAirLwEnd_Anim,
     sc::on_animation_end_call_each<kBody, 32, at::ftCommon_8007DB24, at::ftCommon_8007D92C>, rk::none},
    {at::ftBk_SpecialLwEnd_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirLwEnd_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialLwEnd_Phys, kGroundPhys, rk::none},
    {at::ftBk_SpecialAirLwEnd_Phys, be::r3<air_phys<at::ftBk_SpecialAirLwEnd_Phys, 48, false>>, rk::none},
    {at::ftBk_SpecialLwEnd_Coll, kGroundColl<at::ftBk_SpecialLwEnd_Coll, at::ftBk_SpecialLwEnd_GroundToAir>, rk::none},
    {at::ftBk_SpecialAirLwEnd_Coll, kAirColl<at::ftBk_SpecialAirLwEnd_Coll, at::ftBk_SpecialAirLwEnd_AirToGround>,
     rk::none},
    {at::ftBk_SpecialLwEnd_GroundToAir,
     be::r3<to_air<at::ftBk_SpecialLwEnd_GroundToAir, 24, kAirEnd, kEndSwapFlags, false>>, rk::none},
    {at::ftBk_SpecialAirLwEnd_AirToGround,
     be::r3<to_ground<at::ftBk_SpecialAirLwEnd_AirToGround, 24, kEnd, kEndSwapFlags, false>>, rk::none},
    {at::ftBk_SpecialLwEnd_Enter, sc::enter_state<at::ftBk_SpecialLwEnd_Enter, kEnd>, rk::none},
    {at::ftBk_SpecialAirLwEnd_Enter, sc::enter_state<at::ftBk_SpecialAirLwEnd_Enter, kAirEnd>, rk::none},
};
// Rows must stay in rising address order; a new one goes where its address belongs, not at the
// end, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

// The one function outside the unnamed namespace; until it has run, the routines above are not
// registered under their addresses.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskospeciallw
