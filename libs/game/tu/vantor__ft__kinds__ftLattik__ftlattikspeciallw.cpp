// Lattik's down special: the bucket held out on the ground and in the air
// (the absorb window, the loop while the button is held, the turn), the
// catch states after an absorb, the bucket's model by fill level, and, with
// a full bucket, the pour whose damage comes from what was absorbed, with
// the bucket as a prop.
#include "game/call_site.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/animation_end_calls.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_prop_members.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikspeciallw {
namespace {

namespace at {
// Guest addresses of the functions ported in this unit, in ascending order. Each serves twice: as
// the key of its kPorts entry, and as the Self argument from which the call helpers work out the
// return address of a guest call. A wrong value here therefore breaks both the lookup and the
// calls made inside that function.
constexpr u32 ftLt_SpecialLw_ItemSkeffoSetup = 0x8014CBF4;
constexpr u32 ftLt_SpecialLw_ItemSkeffoSetFlag = 0x8014CC9C;
constexpr u32 ftLt_SpecialLw_ItemSkeffoRemove = 0x8014CCD8;
constexpr u32 ftLt_SpecialLw_ItemSkeffoEnterHitlag = 0x8014CD38;
constexpr u32 ftLt_SpecialLw_ItemSkeffoExitHitlag = 0x8014CD68;
constexpr u32 ftLt_SpecialLw_ItemCheckSkeffoRemove = 0x8014CD98;
constexpr u32 ftLt_SpecialLw_UpdateBucketModel = 0x8014CDC0;
constexpr u32 ftLt_SpecialLw_Enter = 0x8014CEF0;
constexpr u32 ftLt_SpecialAirLw_Enter = 0x8014CF78;
constexpr u32 ftLt_SpecialLw_Anim = 0x8014D014;
constexpr u32 ftLt_SpecialAirLw_Anim = 0x8014D0E0;
constexpr u32 ftLt_SpecialLw_IASA = 0x8014D1AC;
constexpr u32 ftLt_SpecialAirLw_IASA = 0x8014D264;
constexpr u32 ftLt_SpecialLw_Phys = 0x8014D31C;
constexpr u32 ftLt_SpecialAirLw_Phys = 0x8014D350;
constexpr u32 ftLt_SpecialLw_Coll = 0x8014D3B4;
constexpr u32 ftLt_SpecialAirLw_Coll = 0x8014D3F0;
constexpr u32 ftLt_SpecialLw_GroundToAir = 0x8014D42C;
constexpr u32 ftLt_SpecialAirLw_AirToGround = 0x8014D4DC;
constexpr u32 ftLt_SpecialLw_UpdateAction = 0x8014D58C;
constexpr u32 ftLt_SpecialAirLw_UpdateAction = 0x8014D620;
constexpr u32 ftLt_SpecialLwCatch_Anim = 0x8014D6B4;
constexpr u32 ftLt_SpecialAirLwCatch_Anim = 0x8014D774;
constexpr u32 ftLt_SpecialLwCatch_IASA = 0x8014D834;
constexpr u32 ftLt_SpecialAirLwCatch_IASA = 0x8014D838;
constexpr u32 ftLt_SpecialLwCatch_Phys = 0x8014D83C;
constexpr u32 ftLt_SpecialAirLwCatch_Phys = 0x8014D85C;
constexpr u32 ftLt_SpecialLwCatch_Coll = 0x8014D87C;
constexpr u32 ftLt_SpecialAirLwCatch_Coll = 0x8014D8B8;
constexpr u32 ftLt_SpecialLwCatch_GroundToAir = 0x8014D8F4;
constexpr u32 ftLt_SpecialAirLwCatch_AirToGround = 0x8014D954;
constexpr u32 ftLt_SpecialLw_AbsorbThink_DecideAction = 0x8014D9B4;
constexpr u32 ftLt_SpecialLwShoot_Anim = 0x8014DA60;
constexpr u32 ftLt_SpecialAirLwShoot_Anim = 0x8014DAF0;
constexpr u32 ftLt_SpecialLwShoot_IASA = 0x8014DB80;
constexpr u32 ftLt_SpecialAirLwShoot_IASA = 0x8014DB84;
constexpr u32 ftLt_SpecialLwShoot_Phys = 0x8014DB88;
constexpr u32 ftLt_SpecialAirLwShoot_Phys = 0x8014DBA8;
constexpr u32 ftLt_SpecialLwShoot_Coll = 0x8014DBC8;
constexpr u32 ftLt_SpecialAirLwShoot_Coll = 0x8014DC04;
constexpr u32 ftLt_SpecialLwShoot_GroundToAir = 0x8014DC40;
constexpr u32 ftLt_SpecialAirLwShoot_AirToGround = 0x8014DCB4;
constexpr u32 ftLt_SpecialLwShoot_ReleaseOil = 0x8014DD28;
constexpr u32 ftLt_SpecialAirLwShoot_ReleaseOil = 0x8014DE0C;

// Guest functions that are only called or handed to helpers here; none has an entry in this
// kPorts.
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007AF10 = 0x8007AF10;
constexpr u32 ftColl_CreateAbsorbHit = 0x8007B2C4;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 it_802C7D60 = 0x802C7D60;
constexpr u32 it_802C7E94 = 0x802C7E94;
constexpr u32 it_802C7EE0 = 0x802C7EE0;
constexpr u32 it_802C7F00 = 0x802C7F00;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace f = fighter;
namespace lt = ft_lattik;
namespace hp = held_prop;
namespace sc = state_callbacks;

// The absorb window in the first script variable.
constexpr u32 kWindowClosed = 0, kWindowOpened = 1, kWindowServed = 2;
// Flags for the two kinds of state change: kLoopFlags when the hold is restarted at a chosen
// frame, kSwitchFlags when ground and air trade places at the current frame. They differ only in
// bit 0x4.
constexpr u32 kLoopFlags = 0x0C4C508A, kSwitchFlags = 0x0C4C508E;
// Two routes lead back to frame 4. The loop passes 5.0 to update_action, which subtracts 1, while
// a finished catch passes 4.0 straight to the state change.
constexpr f64 kLoopEnd = 38.0, kLoopStart = 5.0, kCatchBack = 4.0;
constexpr u32 kFullFlash = 5;
// Part 5 is the bucket itself; the level parts follow it directly as 6, 7 and 8, so a level's part
// is kFirstLevelPart plus its index.
constexpr u32 kBucketPart = 5, kBucketShown = 2, kFirstLevelPart = 6;
constexpr u32 kShown = 0, kNone = 0xFFFFFFFF;
constexpr u32 kSpecialButton = 0x200;
// The hit capsules lie 0x138 bytes apart in the fighter, and the first word of each is its state,
// which pour_anim compares with kActive.
constexpr u32 kHitCapsules = 4, kHitCapsuleSize = 0x138, kActive = 1;
constexpr u32 kBucketPosition = 0x1C;  // of the setup's frame

// The neutral special keeps its own release flag and its throw count in these same two state
// words, so whichever move starts has to zero them before relying on them.
constexpr u32 released = lt::state_word0;   // 1 once the button has been let go in this use
constexpr u32 turn_wait = lt::state_word1;  // frames before the next turn
// The pour's damage lives in the second script variable. It is only meaningful in the pour states,
// and release_oil writes it after its state change.
constexpr u32 pour_damage = f::script_var1;

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// The script opens the window by putting 1 here; the steps below answer with 2, which records that
// the capsule has been made for this opening.
u32 window(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::script_var0); }

// The bucket's part, then one part per level: shown up to the fill level
// (all three for any level outside 0 to 2). The guest code may hold the
// three level calls once per case of a switch over the fill level (cases 0,
// 1, 2, then any other) or only once; each call returns where the guest's
// own call of that case does.
void ftLt_SpecialLw_UpdateBucketModel(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialLw_UpdateBucketModel;
  constexpr u32 parts = at::ftParts_80074B0C;
  // The largest layout has one call for the bucket and then three calls for each of four cases, 13
  // call sites in all.
  constexpr u32 kCases = 4, kLevels = 3;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The bucket's own part is set on every call, whatever the fill level; it is call site 0 in
  // either layout.
  call_from<self, parts, 0>(cpu, {gobj, kBucketPart, kBucketShown});
  const i32 fill = i32(rt::read32(cpu, fp + lt::bucket_fill));
  // The fill is compared as signed, so -1 as well as 3 or more counts as full. The result is both
  // the number of levels shown and the number of the switch case that the guest would take.
  const u32 levels = fill >= 0 && fill <= 2 ? u32(fill) : kLevels;
  // With a single copy of the level calls the sites are numbered 0 to 3, so asking for number 4
  // falls back to the last one and both addresses agree. They differ only when the calls are
  // repeated per case.
  const bool per_case =
      return_after_bl_or_last<self, parts, 1 + kLevels>(cpu) != return_after_bl_or_last<self, parts, kLevels>(cpu);
  for (u32 n = 0; n < kLevels; ++n) {
    // With a fill of 1 the repeated layout uses sites 4, 5 and 6 (1 + 3 * 1 + n); the single
    // layout uses 1, 2 and 3 for any fill.
    const u32 site = 1 + (per_case ? kLevels * levels : 0) + n;
    // With a fill of 2, parts 6 and 7 get kShown and part 8 gets kNone. Levels above the fill are
    // switched off explicitly, which is what makes the model shrink again after a pour.
    set_args(cpu, {gobj, kFirstLevelPart + n, n < levels ? kShown : kNone});
    rt::call_guest(cpu, parts, return_after_bl_number<self, parts, 1 + kLevels * kCases>(cpu, site));
  }
}

// K selects which of Self's calls to this function is meant, for callers that hold more than one.
// The capsule's description is passed as an address inside the special attributes, not as a value.
template <u32 Self, u32 K = rt::kSoleSite>
void make_absorb_capsule(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ftColl_CreateAbsorbHit, K>(cpu, {gobj, attrs_of(cpu, fp) + lt::sa::bucket_absorb});
}

// The window is read afresh here instead of being passed in, because the steps below may have just
// changed it from 1 to 2. While it is closed the model is left as it is.
template <u32 Self, u32 K = rt::kSoleSite>
void show_bucket_while_open(Cpu& cpu, u32 gobj, u32 fp) {
  if (window(cpu, fp) != kWindowClosed) call_from<Self, at::ftLt_SpecialLw_UpdateBucketModel, K>(cpu, {gobj});
}

// A restart of the hold: the capsule made anew while the window is open.
template <u32 Self>
void restart_step(Cpu& cpu, u32 gobj, u32 fp) {
  // Any open window gets a capsule here, even one already at 2, which window_step would pass over.
  // Without this a hold that loops with its window served would go on without a new capsule.
  if (window(cpu, fp) != kWindowClosed) {
    // Marking the window served stops the next window_step from making a second capsule for the
    // same opening.
    rt::write32(cpu, fp + f::script_var0, kWindowServed);
    make_absorb_capsule<Self>(cpu, gobj, fp);
  }
  show_bucket_while_open<Self>(cpu, gobj, fp);
}

// Every animation frame: a closed window drops the absorb bit, a freshly
// opened one makes the capsule.
template <u32 Self>
void window_step(Cpu& cpu, u32 gobj, u32 fp) {
  // A window at 2 matches neither branch, so the capsule is made once per opening: the first frame
  // finds 1, writes 2 and makes it, and later frames only redraw the bucket.
  const u32 v = window(cpu, fp);
  if (v == kWindowClosed) {
    // The bit is dropped on every frame with a closed window, so absorbing ends as soon as the
    // script closes it, without waiting for the move to end.
    set_flag(cpu, fp, f::state_flag_d, false);
  } else if (v == kWindowOpened) {
    rt::write32(cpu, fp + f::script_var0, kWindowServed);
    make_absorb_capsule<Self>(cpu, gobj, fp);
  }
  show_bucket_while_open<Self>(cpu, gobj, fp);
}

// After a situation switch: the capsule again only for a served window.
template <u32 Self>
void switch_step(Cpu& cpu, u32 gobj, u32 fp) {
  // A window still at 1 is deliberately passed over: window_step will find it on the next
  // animation frame, make the capsule and mark it served. Making one here as well would produce
  // two.
  const u32 v = window(cpu, fp);
  if (v == kWindowClosed)
    set_flag(cpu, fp, f::state_flag_d, false);
  else if (v == kWindowServed)
    make_absorb_capsule<Self>(cpu, gobj, fp);
  show_bucket_while_open<Self>(cpu, gobj, fp);
}

// A full bucket pours; else the hold starts at frame 0.
template <u32 Self, u32 State, u32 Release, bool Air>
void bucket_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  u32 fp = gobj_user_data(cpu, gobj);
  // The fill is tested before anything is touched. The pour branch returns at once and leaves the
  // velocity and the state words alone, since the Release function does its own state change and
  // setup.
  if (i32(rt::read32(cpu, fp + lt::bucket_fill)) >= i32(lt::kFullBucket)) {
    call_from<Self, Release>(cpu, {gobj});
    return;
  }
  // Only the air version slows the horizontal drift, dividing it by an attribute; the ground
  // version keeps its horizontal speed.
  if constexpr (Air)
    store_f32(cpu, fp + f::self_vel,
              ppc::fdivs(f32_at(cpu, fp + f::self_vel), f32_at(cpu, attrs_of(cpu, fp) + lt::sa::bucket_air_divisor)));
  // The second component, the vertical velocity, is zeroed on the ground and in the air, so an air
  // use starts without any rise or fall.
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  fp = gobj_user_data(cpu, gobj);
  // These words are zeroed after the state change and the animation call, so nothing that those
  // calls leave in them survives. Zero means a closed window, a button that still counts as held,
  // and a turn allowed at once.
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + released, 0);
  rt::write32(cpu, fp + turn_wait, 0);
}

// Frame 38 with the button held loops back to frame 4.
template <u32 Self, u32 UpdateAction, u32 End>
void bucket_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The test is for exactly frame 38, so an animation that steps over that value does not loop.
  // The release flag is sticky: pressing the button again after letting go does not bring the loop
  // back.
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + f::anim_frame), kLoopEnd) && rt::read32(cpu, fp + released) == 0) {
    // The start frame travels in f1, because the argument list of call_from carries only the
    // integer arguments.
    set_fpr(cpu.regs, 1, kLoopStart);
    call_from<Self, UpdateAction>(cpu, {gobj});
  }
  // This runs after a possible loop. If the restart found the window open it has already written
  // 2, so this step adds no second capsule and only redraws the bucket.
  window_step<Self>(cpu, gobj, fp);
  // End differs by situation: the ground version calls ft_8008A2BC, the air version
  // ftCo_Fall_Enter.
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, End>(cpu, {gobj});
}

// The turn by the stick, then a wait before the next; the button's release
// noted.
template <u32 Self>
void bucket_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const i32 wait = i32(rt::read32(cpu, fp + turn_wait));
  // The frame that counts down never turns, even when it reaches 0. After a wait of 3 the calls go
  // to 2, 1 and 0, and the fourth call is the first that can turn again.
  if (wait >= 1) {
    rt::write32(cpu, fp + turn_wait, u32(wait - 1));
  } else if (fcmp_greater(cpu.regs, ppc::fabs(f32_at(cpu, fp + f::lstick_x)), ft_common_f32(cpu, 0))) {
    // The old facing is kept so that the wait starts only when the fighter has really turned.
    // Holding the stick toward the side already faced leaves the wait at 0.
    const f64 old = f32_at(cpu, fp + f::facing_dir);
    call_from<Self, at::ftCommon_UpdateFacing>(cpu, {fp});
    if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), old))
      rt::write32(cpu, fp + turn_wait,
                  u32(float_to_int<Self>(cpu, 0, f32_at(cpu, attrs_of(cpu, fp) + lt::sa::bucket_turn_wait))));
  }
  // This is checked on every call, including those spent waiting for the turn. The flag is only
  // ever set here; bucket_enter clears it for the next use.
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) == 0) rt::write32(cpu, fp + released, 1);
}

// The fall uses the bucket's own gravity and fall limit from the attributes instead of the
// fighter's. The closing call to ftColl_8007AF10 matches the ground version, which makes it after
// ft_80084F3C.
void ftLt_SpecialAirLw_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialAirLw_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs_of(cpu, fp);
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + lt::sa::bucket_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + lt::sa::bucket_fall_max));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
  // f1 was the gravity for the call before, so the deceleration can only be loaded once that call
  // has returned.
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + lt::sa::bucket_air_decel));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
  call_from<self, at::ftColl_8007AF10>(cpu, {gobj});
}

// A situation switch at the current frame: the air first, or the ground.
template <bool ToAir>
void switch_situation(Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, state, kSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, state, kSwitchFlags);
}

// State is the state in the new situation, so the port that leaves the ground is given the air
// state and ToAir true.
template <u32 Self, u32 State, bool ToAir>
void bucket_switch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  switch_situation<ToAir>(cpu, gobj, fp, State);
  // This has to follow the switch, so that the capsule is made for the new state and not for the
  // one being left.
  switch_step<Self>(cpu, gobj, fp);
}

// Only the state changes here. The catch needs no window step of its own, because catch_anim runs
// restart_step when it goes back to the hold.
template <u32 Self, u32 State, bool ToAir>
void catch_switch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  switch_situation<ToAir>(cpu, gobj, gobj_user_data(cpu, gobj), State);
}

// The hold again from frame (f1) - 1.
template <u32 Self, u32 State>
void update_action(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // f1 is read before any guest call can overwrite it. The loop passes 5.0, so the animation
  // restarts at 4.0.
  const f64 start = ppc::fsubs(cpu.regs.fpr[1].ps0, 1.0);
  sc::change_motion_state<Self>(cpu, gobj, State, kLoopFlags, start);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // The fighter pointer is fetched after the state change, and the capsule is made last so that it
  // belongs to the restarted hold.
  restart_step<Self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// A bucket that is not full goes back to holding at frame 4; a full one
// ends the move.
template <u32 Self, u32 State, u32 End>
void catch_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // Nothing happens until the catch animation has run out, so its full length is played after each
  // absorb.
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // The fill was already raised when the hit was absorbed, so this test sees the new level. A full
  // bucket does not pour by itself: the move ends here, and the next use pours through
  // bucket_enter.
  if (i32(rt::read32(cpu, fp + lt::bucket_fill)) < i32(lt::kFullBucket)) {
    // kCatchBack goes in as it stands, without the subtraction that update_action makes.
    sc::change_motion_state<Self>(cpu, gobj, State, kLoopFlags, kCatchBack);
    call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
    restart_step<Self>(cpu, gobj, fp);
    return;
  }
  call_from<Self, End>(cpu, {gobj});
}

// An absorbed hit: its hits and damage into the bucket, the flash when
// full, the catch state.
void ftLt_SpecialLw_AbsorbThink_DecideAction(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialLw_AbsorbThink_DecideAction;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The fill is not clamped: a fill of 2 with two more hits is stored as 4. That still works,
  // because the other code tests for at least full and the model draws any level above 2 as full.
  const u32 fill = rt::read32(cpu, fp + lt::bucket_fill) + rt::read32(cpu, fp + f::absorb_aux_b);
  rt::write32(cpu, fp + lt::bucket_fill, fill);
  rt::write32(cpu, fp + lt::bucket_damage,
              rt::read32(cpu, fp + lt::bucket_damage) + rt::read32(cpu, fp + f::absorb_aux_a));
  // The new total is tested, not the change, so a further absorb into a full bucket would flash
  // again.
  if (i32(fill) > 2) call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kFullFlash});
  // Zero means on the ground; any other value selects the air catch.
  const u32 state = rt::read32(cpu, fp + f::ground_or_air) != 0 ? lt::kCatchAir : lt::kCatchGround;
  sc::change_motion_state<self>(cpu, gobj, state, 0);
  // The redraw is unconditional, unlike in the hold, so the new level shows whatever the script
  // window holds. It needs the fill stored above.
  call_from<self, at::ftLt_SpecialLw_UpdateBucketModel>(cpu, {gobj});
}

// Every active hit capsule takes the pour's damage.
template <u32 Self, u32 End>
void pour_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The damage is handed out again on every animation frame, so a capsule that the script
  // activates late in the pour gets it too; inactive ones are passed over.
  for (u32 i = 0; i < kHitCapsules; ++i) {
    // The third capsule, for example, starts 0x270 bytes after the first.
    const u32 capsule = fp + f::hitboxes + kHitCapsuleSize * i;
    if (rt::read32(cpu, capsule) == kActive)
      call_from<Self, at::ftColl_8007ABD0>(cpu, {capsule, rt::read32(cpu, fp + pour_damage), gobj});
  }
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, End>(cpu, {gobj});
}

template <u32 Self, u32 State, bool ToAir>
void pour_switch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  switch_situation<ToAir>(cpu, gobj, fp, State);
  // The pour states show the bucket without regard to the script window, so it is drawn again
  // directly. By now release_oil has set the fill to 0, which leaves only the bucket's own part
  // shown.
  call_from<Self, at::ftLt_SpecialLw_UpdateBucketModel>(cpu, {gobj});
  // The setup callback is installed again after the switch, as release_oil does after its state
  // change. The damage is not worked out again: the absorbed total is already 0, so a second pass
  // would give only the addend.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_SpecialLw_ItemSkeffoSetup);
}

// The pour: its damage from the absorbed damage (scaled, truncated, the
// addend added, truncated again, both unsigned), the bucket emptied and
// redrawn, the bucket prop's setup installed.
template <u32 Self, u32 State>
void release_oil(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The state change comes first, since the damage, the model and the callback set below are all
  // meant for the pour state.
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 sa = attrs_of(cpu, fp);
  const f64 absorbed = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, fp + lt::bucket_damage), true));
  // The product is rounded to single precision and left in f1, where the conversion routine takes
  // its argument.
  set_fpr(cpu.regs, 1, ppc::fmuls(absorbed, f32_at(cpu, sa + lt::sa::pour_damage_scale)));
  // This first truncation affects the result. With made-up figures, 15 absorbed at a scale of 1.5
  // gives 22.5, stored as 22; an addend of 2.7 then makes 24.7, stored as 24. Adding before
  // truncating would give 25.
  rt::write32(cpu, fp + pour_damage, call_from<Self, at::__cvt_fp2unsigned, 0>(cpu));
  // The truncated whole number is read back from the fighter, so the addend is applied to it and
  // not to the exact product. The 1 names the second conversion in the guest function, as 0 did
  // the first.
  const f64 scaled = ppc::frsp(int_to_float<Self>(cpu, 1, rt::read32(cpu, fp + pour_damage), false));
  set_fpr(cpu.regs, 1, ppc::fadds(scaled, f32_at(cpu, sa + lt::sa::pour_damage_add)));
  rt::write32(cpu, fp + pour_damage, call_from<Self, at::__cvt_fp2unsigned, 1>(cpu));
  // The bucket may be emptied only now that its damage has been read. Fill and damage are cleared
  // together, so the next absorb starts from nothing.
  rt::write32(cpu, fp + lt::bucket_fill, 0);
  rt::write32(cpu, fp + lt::bucket_damage, 0);
  // With the fill at 0 all three level parts are switched off; called before the fill is cleared,
  // it would still draw a full bucket.
  call_from<Self, at::ftLt_SpecialLw_UpdateBucketModel>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_SpecialLw_ItemSkeffoSetup);
}

namespace rk = rt::return_kind;

// Shared by the ground catch and the ground pour, which need no more than the plain call to
// ft_80084F3C.
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;

// Pairs each guest address with the host function that replaces it and the kind of result it
// returns. The ground collision entries switch to the air when their check is false, the air
// entries switch to the ground when theirs is true. The hold checks the ground with ft_800827A0,
// the catch and the pour with ft_80082708. Only ItemCheckSkeffoRemove returns a value, in r3.
constexpr Port kPorts[] = {
    {at::ftLt_SpecialLw_ItemSkeffoSetup,
     hp::setup<at::ftLt_SpecialLw_ItemSkeffoSetup, lt::bucket_prop, 0, at::it_802C7D60, lt::ftLt_Init_OnDamage,
               at::ftLt_SpecialLw_ItemSkeffoEnterHitlag, at::ftLt_SpecialLw_ItemSkeffoExitHitlag, hp::Existing::keep,
               hp::Hooks::always, true, 0, kBucketPosition, 48>,
     rk::none},
    {at::ftLt_SpecialLw_ItemSkeffoSetFlag,
     hp::detach<at::ftLt_SpecialLw_ItemSkeffoSetFlag, lt::bucket_prop, at::ftLt_SpecialLw_ItemSkeffoExitHitlag, true>,
     rk::none},
    {at::ftLt_SpecialLw_ItemSkeffoRemove,
     hp::destroy<at::ftLt_SpecialLw_ItemSkeffoRemove, lt::bucket_prop, at::it_802C7E94,
                 at::ftLt_SpecialLw_ItemSkeffoExitHitlag, true>,
     rk::none},
    {at::ftLt_SpecialLw_ItemSkeffoEnterHitlag,
     hp::hitlag<at::ftLt_SpecialLw_ItemSkeffoEnterHitlag, lt::bucket_prop, at::it_802C7EE0>, rk::none},
    {at::ftLt_SpecialLw_ItemSkeffoExitHitlag,
     hp::hitlag<at::ftLt_SpecialLw_ItemSkeffoExitHitlag, lt::bucket_prop, at::it_802C7F00>, rk::none},
    {at::ftLt_SpecialLw_ItemCheckSkeffoRemove, hp::outside_states<lt::kPourGround, 4>, rk::r3},
    {at::ftLt_SpecialLw_UpdateBucketModel, ftLt_SpecialLw_UpdateBucketModel, rk::none},
    {at::ftLt_SpecialLw_Enter,
     bucket_enter<at::ftLt_SpecialLw_Enter, lt::kBucketGround, at::ftLt_SpecialLwShoot_ReleaseOil, false>, rk::none},
    {at::ftLt_SpecialAirLw_Enter,
     bucket_enter<at::ftLt_SpecialAirLw_Enter, lt::kBucketAir, at::ftLt_SpecialAirLwShoot_ReleaseOil, true>, rk::none},
    {at::ftLt_SpecialLw_Anim, bucket_anim<at::ftLt_SpecialLw_Anim, at::ftLt_SpecialLw_UpdateAction, at::ft_8008A2BC>,
     rk::none},
    {at::ftLt_SpecialAirLw_Anim,
     bucket_anim<at::ftLt_SpecialAirLw_Anim, at::ftLt_SpecialAirLw_UpdateAction, at::ftCo_Fall_Enter>, rk::none},
    {at::ftLt_SpecialLw_IASA, bucket_iasa<at::ftLt_SpecialLw_IASA>, rk::none},
    {at::ftLt_SpecialAirLw_IASA, bucket_iasa<at::ftLt_SpecialAirLw_IASA>, rk::none},
    {at::ftLt_SpecialLw_Phys, sc::forward_each<kBody, at::ft_80084F3C, at::ftColl_8007AF10>, rk::none},
    {at::ftLt_SpecialAirLw_Phys, ftLt_SpecialAirLw_Phys, rk::none},
    {at::ftLt_SpecialLw_Coll,
     special_move::when_false<at::ftLt_SpecialLw_Coll, at::ft_800827A0, at::ftLt_SpecialLw_GroundToAir>, rk::none},
    {at::ftLt_SpecialAirLw_Coll,
     sc::when_true<at::ftLt_SpecialAirLw_Coll, at::ft_80081D0C, at::ftLt_SpecialAirLw_AirToGround>, rk::none},
    {at::ftLt_SpecialLw_GroundToAir, bucket_switch<at::ftLt_SpecialLw_GroundToAir, lt::kBucketAir, true>, rk::none},
    {at::ftLt_SpecialAirLw_AirToGround, bucket_switch<at::ftLt_SpecialAirLw_AirToGround, lt::kBucketGround, false>,
     rk::none},
    {at::ftLt_SpecialLw_UpdateAction, update_action<at::ftLt_SpecialLw_UpdateAction, lt::kBucketGround>, rk::none},
    {at::ftLt_SpecialAirLw_UpdateAction, update_action<at::ftLt_SpecialAirLw_UpdateAction, lt::kBucketAir>, rk::none},
    {at::ftLt_SpecialLwCatch_Anim, catch_anim<at::ftLt_SpecialLwCatch_Anim, lt::kBucketGround, at::ft_8008A2BC>,
     rk::none},
    {at::ftLt_SpecialAirLwCatch_Anim, catch_anim<at::ftLt_SpecialAirLwCatch_Anim, lt::kBucketAir, at::ftCo_Fall_Enter>,
     rk::none},
    {at::ftLt_SpecialLwCatch_IASA, rt::empty_port, rk::none},
    {at::ftLt_SpecialAirLwCatch_IASA, rt::empty_port, rk::none},
    {at::ftLt_SpecialLwCatch_Phys, kGroundPhys, rk::none},
    {at::ftLt_SpecialAirLwCatch_Phys, sc::air_physics, rk::none},
    {at::ftLt_SpecialLwCatch_Coll,
     special_move::when_false<at::ftLt_SpecialLwCatch_Coll, at::ft_80082708, at::ftLt_SpecialLwCatch_GroundToAir>,
     rk::none},
    {at::ftLt_SpecialAirLwCatch_Coll,
     sc::when_true<at::ftLt_SpecialAirLwCatch_Coll, at::ft_80081D0C, at::ftLt_SpecialAirLwCatch_AirToGround>, rk::none},
    {at::ftLt_SpecialLwCatch_GroundToAir, catch_switch<at::ftLt_SpecialLwCatch_GroundToAir, lt::kCatchAir, true>,
     rk::none},
    {at::ftLt_SpecialAirLwCatch_AirToGround,
     catch_switch<at::ftLt_SpecialAirLwCatch_AirToGround, lt::kCatchGround, false>, rk::none},
    {at::ftLt_SpecialLw_AbsorbThink_DecideAction, ftLt_SpecialLw_AbsorbThink_DecideAction, rk::none},
    {at::ftLt_SpecialLwShoot_Anim, pour_anim<at::ftLt_SpecialLwShoot_Anim, at::ft_8008A2BC>, rk::none},
    {at::ftLt_SpecialAirLwShoot_Anim, pour_anim<at::ftLt_SpecialAirLwShoot_Anim, at::ftCo_Fall_Enter>, rk::none},
    {at::ftLt_SpecialLwShoot_IASA, rt::empty_port, rk::none},
    {at::ftLt_SpecialAirLwShoot_IASA, rt::empty_port, rk::none},
    {at::ftLt_SpecialLwShoot_Phys, kGroundPhys, rk::none},
    {at::ftLt_SpecialAirLwShoot_Phys, sc::air_physics, rk::none},
    {at::ftLt_SpecialLwShoot_Coll,
     special_move::when_false<at::ftLt_SpecialLwShoot_Coll, at::ft_80082708, at::ftLt_SpecialLwShoot_GroundToAir>,
     rk::none},
    {at::ftLt_SpecialAirLwShoot_Coll,
     sc::when_true<at::ftLt_SpecialAirLwShoot_Coll, at::ft_80081D0C, at::ftLt_SpecialAirLwShoot_AirToGround>, rk::none},
    {at::ftLt_SpecialLwShoot_GroundToAir, pour_switch<at::ftLt_SpecialLwShoot_GroundToAir, lt::kPourAir, true>,
     rk::none},
    {at::ftLt_SpecialAirLwShoot_AirToGround,
     pour_switch<at::ftLt_SpecialAirLwShoot_AirToGround, lt::kPourGround, false>, rk::none},
    {at::ftLt_SpecialLwShoot_ReleaseOil, release_oil<at::ftLt_SpecialLwShoot_ReleaseOil, lt::kPourGround>, rk::none},
    {at::ftLt_SpecialAirLwShoot_ReleaseOil, release_oil<at::ftLt_SpecialAirLwShoot_ReleaseOil, lt::kPourAir>, rk::none},
};
// A new entry has to go in at its place by address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

// The only function of this unit visible from outside; the ports are reached through the table it
// registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikspeciallw
