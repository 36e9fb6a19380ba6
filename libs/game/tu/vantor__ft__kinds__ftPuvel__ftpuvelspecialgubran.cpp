// The copying kind's copy of Gubran's charged punch: start, the charging
// loop that raises a level kept between uses, the cancel, the punch and the
// full punch, on the ground and in the air, and the reset of the kept level
// that the kind's clean-up hooks run.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialgubran {
namespace {

namespace at {
// Entry addresses of this unit's own routines. Each is used as a key in kPorts and as the Self
// argument of the templates, which pass it on to call_from, so one body can stand behind several
// entries. They are listed in ascending order, the order kPorts has to keep.
constexpr u32 ftPv_SpecialNGu_800FF8EC = 0x800FF8EC;
constexpr u32 ftPv_SpecialNGu_800FFA10 = 0x800FFA10;
constexpr u32 ftPv_GuSpecialNStart_Anim = 0x800FFB24;
constexpr u32 ftPv_GuSpecialNLoop_Anim = 0x800FFBAC;
constexpr u32 ftPv_GuSpecialNCancel_Anim = 0x800FFC48;
constexpr u32 ftPv_GuSpecialN_Anim = 0x800FFC94;
constexpr u32 ftPv_GuSpecialNFull_Anim = 0x800FFE6C;
constexpr u32 ftPv_GuSpecialAirNStart_Anim = 0x800FFFB8;
constexpr u32 ftPv_GuSpecialAirNLoop_Anim = 0x80100040;
constexpr u32 ftPv_GuSpecialAirNCancel_Anim = 0x801000DC;
constexpr u32 ftPv_GuSpecialAirN_Anim = 0x80100128;
constexpr u32 ftPv_GuSpecialAirNFull_Anim = 0x801002C8;
constexpr u32 ftPv_GuSpecialNStart_IASA = 0x801003DC;
constexpr u32 ftPv_GuSpecialNLoop_IASA = 0x801003E0;
constexpr u32 ftPv_GuSpecialNCancel_IASA = 0x80100518;
constexpr u32 ftPv_GuSpecialN_IASA = 0x8010051C;
constexpr u32 ftPv_GuSpecialNFull_IASA = 0x80100520;
constexpr u32 ftPv_GuSpecialAirNStart_IASA = 0x80100524;
constexpr u32 ftPv_GuSpecialAirNLoop_IASA = 0x80100528;
constexpr u32 ftPv_GuSpecialAirNCancel_IASA = 0x80100654;
constexpr u32 ftPv_GuSpecialAirN_IASA = 0x80100658;
constexpr u32 ftPv_GuSpecialAirNFull_IASA = 0x8010065C;
constexpr u32 ftPv_GuSpecialNStart_Phys = 0x80100660;
constexpr u32 ftPv_GuSpecialNLoop_Phys = 0x80100680;
constexpr u32 ftPv_GuSpecialNCancel_Phys = 0x801006A0;
constexpr u32 ftPv_GuSpecialN_Phys = 0x801006C0;
constexpr u32 ftPv_GuSpecialNFull_Phys = 0x801006E0;
constexpr u32 ftPv_GuSpecialAirNStart_Phys = 0x80100700;
constexpr u32 ftPv_GuSpecialAirNLoop_Phys = 0x80100720;
constexpr u32 ftPv_GuSpecialAirNCancel_Phys = 0x80100740;
constexpr u32 ftPv_GuSpecialAirN_Phys = 0x80100760;
constexpr u32 ftPv_GuSpecialAirNFull_Phys = 0x80100780;
constexpr u32 ftPv_GuSpecialNStart_Coll = 0x801007A0;
constexpr u32 ftPv_GuSpecialNLoop_Coll = 0x80100840;
constexpr u32 ftPv_GuSpecialNCancel_Coll = 0x801008E0;
constexpr u32 ftPv_GuSpecialN_Coll = 0x80100980;
constexpr u32 ftPv_GuSpecialNFull_Coll = 0x80100A20;
constexpr u32 ftPv_GuSpecialAirNStart_Coll = 0x80100AC0;
constexpr u32 ftPv_GuSpecialAirNLoop_Coll = 0x80100B60;
constexpr u32 ftPv_GuSpecialAirNCancel_Coll = 0x80100C00;
constexpr u32 ftPv_GuSpecialAirN_Coll = 0x80100CA0;
constexpr u32 ftPv_GuSpecialAirNFull_Coll = 0x80100D40;
constexpr u32 ftPv_SpecialNFw_80100DE0 = 0x80100DE0;

constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
// These three are the collision tests handed to the collision template. The air states share
// ft_80081D0C, the ground start, loop and cancel use ft_80082708, and the two ground punches use
// ft_800827A0.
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
namespace sc = state_callbacks;
namespace sh = state_hooks;
namespace be = body_entry;

// The punch's attributes in the copying kind's special attribute block.
constexpr u32 max_level = 0x190;         // s32
// A whole number, multiplied by punch_level and added to a capsule's latched base in integer
// arithmetic.
constexpr u32 damage_per_level = 0x194;  // s32
constexpr u32 lunge_per_level = 0x198;   // f32
constexpr u32 air_landing_lag = 0x19C;   // f32, 0.0 for a plain fall

// Raised by loop_anim, tested by enter, and moved into punch_level when a punch is thrown. The
// cancel leaves it alone, so a stopped charge resumes from the same level at the next use.
constexpr u32 kept_level = 0x22E8;  // s32, kept between uses

// The move's state words.
constexpr u32 cancel_request = 0x2340;
constexpr u32 lunge_stage = 0x2344;   // 0, 1 once the first capsule is on, 2 after the lunge
constexpr u32 effect_stage = 0x2348;  // 0, 1 once the script asks, 2 after the spawn
// The level this punch was thrown with. It needs its own word because kept_level is zeroed at the
// throw, while the damage and the lunge still need the number later.
constexpr u32 punch_level = 0x234C;
// The sentinel is reset in enter and nowhere else, so a base latched on the ground is still used
// after the punch has switched to its air state.
constexpr u32 base_damage_0 = 0x2350;  // s32, -1 until latched
constexpr u32 base_damage_1 = 0x2354;

constexpr u32 script_var2 = 0x2208;
constexpr u32 script_var3 = 0x220C;
constexpr u32 self_vel_y = f::self_vel + 4;
// The second capsule's record starts 0x138 bytes after the first one.
constexpr u32 capsule_1 = f::hitboxes + 0x138;
constexpr u32 capsule_damage = 0xC;  // f32

constexpr u32 kPunchButton = 0x200;
constexpr u32 kCancelButton = 0x80000000;
constexpr u32 kGroundEffect = 1193, kAirEffect = 1194;
constexpr u32 kFullColour = 58;
// Flags for the switches between ground and air. The two punch pairs pass kPunchFlags, the other
// states kCalmFlags; the values differ in the bits 0x1000E.
constexpr u32 kCalmFlags = 0x0C4C5080, kPunchFlags = 0x0C4D508E;

// One set of state ids for a situation. The templates choose a set by their Ground flag and then
// name the same field in either.
struct States {
  u32 start, loop, cancel, punch, full;
};
// The air ids follow the ground ids directly, so a state and its counterpart are 5 apart: loop is
// 456 on the ground and 461 in the air.
constexpr States kGround{455, 456, 457, 458, 459};
constexpr States kAir{460, 461, 462, 463, 464};

u32 special_attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// The signed view of a guest word, needed wherever the code tests for -1 or compares levels with
// less-than.
i32 at_s32(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }

// The clean-up hooks of the copying kind and the effect pause of hitlag,
// stored after every state change (which clears them).
void store_callbacks(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  sh::install_copy_clean_up_ko_first(cpu, fp);
  sh::install_effect_pause(cpu, fp);
}

// The effect pause comes off when the move ends.
void clear_effect_pause(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  // Two hitlag words are zeroed and the clean-up hooks stay as they are, to be cleared by the
  // state change that follows in the callers.
  rt::write32(cpu, fp + f::cb_enter_hitlag, 0);
  rt::write32(cpu, fp + f::cb_hitlag_end, 0);
}

// Shared ending for the cancel and for a completed charge. The air punches don't come through
// here, because they may have to end in a special fall with landing lag.
template <u32 Self, bool Ground>
void end_move(Cpu& cpu, u32 gobj) {
  call_from<Self, Ground ? at::ft_8008A2BC : at::ftCo_Fall_Enter>(cpu, {gobj});
}

// The Enter: a kept level at the maximum throws the full punch at once with
// that level; anything else starts charging.
template <u32 Self, bool Ground>
void enter(Cpu& cpu, u32 gobj) {
  constexpr States s = Ground ? kGround : kAir;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = special_attrs(cpu, fp);
  const u32 kept = rt::read32(cpu, fp + kept_level);
  // This is a test for equality, not for at least. It works because loop_anim writes the exact
  // maximum into the word when the charge completes.
  if (kept == rt::read32(cpu, sa + max_level)) {
    sc::change_motion_state<Self, 0>(cpu, gobj, s.full, 0);
    // Starting at stage 1 makes punch_anim spawn the effect on its first run, without waiting for
    // the script to raise script_var0. The charging branch starts at 0 and does wait.
    rt::write32(cpu, fp + effect_stage, 1);
    // The level must be copied before the next line zeroes the kept word, or the punch would lunge
    // with level 0.
    rt::write32(cpu, fp + punch_level, rt::read32(cpu, fp + kept_level));
    rt::write32(cpu, fp + kept_level, 0);
  } else {
    // The kept level is not touched on this branch. With 3 kept from an earlier charge, the next
    // loop cycle makes it 4.
    sc::change_motion_state<Self, 1>(cpu, gobj, s.start, 0);
    rt::write32(cpu, fp + effect_stage, 0);
    rt::write32(cpu, fp + punch_level, 0);
  }
  // The script variables are cleared after the state change but before ftAnim_8006EBA4, so
  // anything that call raises is not wiped by this reset.
  for (const u32 v : {script_var3, script_var2, f::script_var1, f::script_var0}) rt::write32(cpu, fp + v, 0);
  rt::write32(cpu, fp + cancel_request, 0);
  rt::write32(cpu, fp + lunge_stage, 0);
  // Both latches go back to -1 for each use. A base left from the last punch would otherwise be
  // taken as already latched by set_capsule_damage.
  rt::write32(cpu, fp + base_damage_1, u32(-1));
  rt::write32(cpu, fp + base_damage_0, u32(-1));
  if constexpr (Ground) {
    // The ground entry also removes vertical speed; the air entry leaves it as it is, so the
    // fighter's rise or fall carries on into the charge.
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    rt::write32(cpu, fp + self_vel_y, 0);
  }
  store_callbacks(cpu, gobj);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// Loop is the id of the state to go to, 456 or 461. Nothing is charged here, since the level rises
// in loop_anim.
template <u32 Self, u32 Loop>
void start_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::change_motion_state<Self>(cpu, gobj, Loop, 0);
  store_callbacks(cpu, gobj);
}

// Each new cycle of the loop raises the kept level; at the maximum the
// fighter flashes and the move ends with the level kept.
template <u32 Self, bool Ground>
void loop_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = special_attrs(cpu, fp);
  // Frame 0.0 marks the start of a cycle, so the runs in between leave the level alone.
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + f::anim_frame), 0.0)) return;
  // With a maximum of 7 and a kept level of 5, this cycle stores 6 and returns below. The next
  // stores 7, which is no longer less than the maximum, so the flash and the ending follow.
  rt::write32(cpu, fp + kept_level, rt::read32(cpu, fp + kept_level) + 1);
  const i32 level = at_s32(cpu, fp + kept_level);
  if (level < at_s32(cpu, sa + max_level)) return;
  call_from<Self, at::ftCo_800BFFD0>(cpu, {fp, kFullColour, 0});
  // The word is set to the exact maximum, even if it had somehow gone past it, because enter
  // compares for equality.
  rt::write32(cpu, fp + kept_level, rt::read32(cpu, sa + max_level));
  // The pause hooks come off before the ending. The level stays at the maximum, so the next use of
  // the move goes straight to the full punch.
  clear_effect_pause(cpu, gobj);
  end_move<Self, Ground>(cpu, gobj);
}

// The punch button throws the punch with the level reached; the cancel
// button stops the charge at the start of the next cycle.
template <u32 Self, bool Ground>
void loop_input(Cpu& cpu, u32 gobj) {
  constexpr States s = Ground ? kGround : kAir;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  // On the ground ftCo_8009917C runs first, and a nonzero answer ends the step before any button
  // is read.
  if constexpr (Ground)
    if (call_from<Self, at::ftCo_8009917C>(cpu, {gobj}) != 0) return;
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kPunchButton) != 0) {
    sc::change_motion_state<Self, 0>(cpu, gobj, s.punch, 0);
    // The charge so far is handed to the punch and the kept word emptied. effect_stage is still 0
    // from enter, so this punch waits for the script before it spawns its effect.
    rt::write32(cpu, fp + punch_level, rt::read32(cpu, fp + kept_level));
    rt::write32(cpu, fp + kept_level, 0);
    store_callbacks(cpu, gobj);
    call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  }
  // The press is stored in a word because the change to the cancel state waits for frame 0.0. A
  // press in mid-cycle would be lost by then.
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kCancelButton) != 0) rt::write32(cpu, fp + cancel_request, 1);
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + f::anim_frame), 0.0)) return;
  if (rt::read32(cpu, fp + cancel_request) == 0) return;
  sc::change_motion_state<Self, 1>(cpu, gobj, s.cancel, 0);
  store_callbacks(cpu, gobj);
}

// The kept level is not written here, which is what lets a cancelled charge be continued later.
// Frame is the guest stack frame size, 24 on the ground and 40 in the air.
template <u32 Self, bool Ground, u32 Frame>
void cancel_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  clear_effect_pause(cpu, gobj);
  end_move<Self, Ground>(cpu, gobj);
}

// A capsule's damage: its own base, latched on the first active frame, plus
// the level's share.
template <u32 Self, u32 K>
void set_capsule_damage(Cpu& cpu, u32 gobj, u32 fp, u32 sa, u32 capsule, u32 base) {
  // The base is read from the capsule once, so later changes to its damage field can't feed back
  // into the sum. With a damage of 10.0, 2 per level and level 4, the base latches as 10 and the
  // capsule is given 18 on this and each following active frame.
  if (at_s32(cpu, fp + base) == -1)
    rt::write32(cpu, fp + base, u32(float_to_int<Self>(cpu, K, f32_at(cpu, fp + capsule + capsule_damage))));
  const u32 b = rt::read32(cpu, fp + base);
  const u32 level = rt::read32(cpu, fp + punch_level);
  const u32 per = rt::read32(cpu, sa + damage_per_level);
  call_from<Self, at::ftColl_8007ABD0, K>(cpu, {fp + capsule, b + level * per, gobj});
}

// What each punch state does of the common steps.
struct Punch {
  // Size of the guest stack frame that punch_anim opens for this version.
  u32 frame;
  // When this is false the attribute pointer in punch_anim is 0, so the version must neither set
  // damage nor be an air one, as both of those read through it.
  bool reads_attrs;
  bool sets_damage;
  bool marks_lunge;  // the first active capsule arms the lunge
  // Needs marks_lunge as well, because the lunge waits for stage 1 and the capsule step is what
  // sets it.
  bool lunges;
  bool ground;
};
constexpr Punch kPunch{72, true, true, true, true, true};
// The full punch does without attributes: it leaves the capsules' damage as it finds it, and its
// ground ending reads no landing lag.
constexpr Punch kFullPunch{72, false, false, true, true, true};
constexpr Punch kAirPunch{56, true, true, false, false, false};
// Attributes are read here for the landing lag alone.
constexpr Punch kAirFullPunch{48, true, false, false, false, false};

// One body for the four punches. The constant P removes the steps a version lacks at compile time,
// and the order for the rest is effect, capsules, lunge, ending.
template <u32 Self, Punch P>
void punch_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, P.frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = P.reads_attrs ? special_attrs(cpu, fp) : 0;
  // The step from 0 to 1 here is followed by the step to 2 just below in the same run, so the
  // effect spawns on the frame the script asks and not again.
  if (rt::read32(cpu, fp + f::script_var0) != 0 && rt::read32(cpu, fp + effect_stage) == 0)
    rt::write32(cpu, fp + effect_stage, rt::read32(cpu, fp + effect_stage) + 1);
  if (rt::read32(cpu, fp + effect_stage) == 1) {
    rt::write32(cpu, fp + effect_stage, rt::read32(cpu, fp + effect_stage) + 1);
    // The effect follows where the fighter is now, read from the record, rather than the version
    // of the punch that is running.
    const u32 id = rt::read32(cpu, fp + f::ground_or_air) == 1 ? kAirEffect : kGroundEffect;
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
    // The facing is passed by address, so the call carries no float argument, and the flag is
    // cleared to tell it so.
    clear_float_args_flag(cpu);
    call_from<Self, at::efSync_Spawn>(cpu, {id, gobj, joint, fp + f::facing_dir});
  }
  // The first capsule's leading word stands for both: when it is nonzero, the damage of the second
  // capsule is set too.
  if (rt::read32(cpu, fp + f::hitboxes) != 0) {
    if constexpr (P.marks_lunge)
      if (rt::read32(cpu, fp + lunge_stage) == 0) rt::write32(cpu, fp + lunge_stage, 1);
    if constexpr (P.sets_damage) {
      set_capsule_damage<Self, 0>(cpu, gobj, fp, sa, f::hitboxes, base_damage_0);
      set_capsule_damage<Self, 1>(cpu, gobj, fp, sa, capsule_1, base_damage_1);
    }
  }
  if constexpr (P.lunges) {
    if (rt::read32(cpu, fp + lunge_stage) == 1) {
      // Stage 2 is stored before the speed is set, so the lunge is a single push and later frames
      // leave the speed to physics.
      rt::write32(cpu, fp + lunge_stage, 2);
      const u32 rp = gobj_user_data(cpu, gobj);
      const u32 ra = special_attrs(cpu, rp);
      const f64 facing = f32_at(cpu, rp + f::facing_dir);
      const f64 speed = f32_at(cpu, ra + lunge_per_level);
      const f64 level = int_to_float<Self>(cpu, 0, rt::read32(cpu, rp + punch_level), true);
      // The speed and the level are multiplied first and the facing last, each product rounded to
      // single. A speed of 0.5 at level 6 gives 3.0, and a facing of -1.0 turns it into -3.0.
      store_f32(cpu, rp + f::ground_vel, ppc::fmuls(facing, ppc::fmuls(speed, level)));
    }
  }
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  rt::write32(cpu, fp + kept_level, 0);
  clear_effect_pause(cpu, gobj);
  if constexpr (P.ground) {
    call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
  } else {
    // A landing lag of exactly 0.0 picks the plain fall. Any other value goes on to the special
    // fall, which receives it as its last argument.
    if (fcmp_equal(cpu.regs, f32_at(cpu, sa + air_landing_lag), 0.0)) {
      call_from<Self, at::ftCo_Fall_Enter>(cpu, {gobj});
      return;
    }
    special_move::special_fall<Self>(cpu, gobj, 1, 0, 1, 1.0, f32_at(cpu, sa + air_landing_lag));
  }
}

// The ground and air versions switch into each other at the frame reached.
template <u32 Self, u32 Test, bool ToAir, bool OnNonzero, u32 State, u32 Flags>
void collision(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 r = call_from<Self, Test>(cpu, {gobj});
  // The switch to air happens on 0. Towards the ground, the punches accept any nonzero answer and
  // the calm states only 1, so an answer of 2 would land a punch but not a charge.
  const bool changed = ToAir ? r == 0 : (OnNonzero ? r != 0 : r == 1);
  if (!changed) return;
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, State, Flags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, Flags);
  // The switch is a state change and clears the hooks, so they are stored again. The move's own
  // words are not reset, so level, latches and stages carry over.
  store_callbacks(cpu, gobj);
}

// OnNonzero is passed as false just to fill the slot; with ToAir set, the test for 0 is used and
// the flag is not looked at.
template <u32 Self, u32 Test, u32 State, u32 Flags>
constexpr auto to_air = be::r3<collision<Self, Test, true, false, State, Flags>>;
template <u32 Self, bool OnNonzero, u32 State, u32 Flags>
constexpr auto to_ground = be::r3<collision<Self, at::ft_80081D0C, false, OnNonzero, State, Flags>>;

// The kind's clean-up for this copy: the kept level is lost with the move's
// effects.
void ftPv_SpecialNFw_80100DE0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // This routine is registered without the be::r3 adaptor, so it takes its GObj from r3 itself.
  const u32 gobj = cpu.regs.gpr[3];
  rt::write32(cpu, gobj_user_data(cpu, gobj) + kept_level, 0);
  call_from<at::ftPv_SpecialNFw_80100DE0, at::efLib_DestroyAll>(cpu, {gobj});
}

namespace rk = rt::return_kind;

// Binds each entry address to its body. Start, cancel and the punches have empty input steps, so
// input can change the move only in the loop states.
constexpr Port kPorts[] = {
    {at::ftPv_SpecialNGu_800FF8EC, be::r3<enter<at::ftPv_SpecialNGu_800FF8EC, true>>, rk::none},
    {at::ftPv_SpecialNGu_800FFA10, be::r3<enter<at::ftPv_SpecialNGu_800FFA10, false>>, rk::none},
    {at::ftPv_GuSpecialNStart_Anim, be::r3<start_anim<at::ftPv_GuSpecialNStart_Anim, kGround.loop>>, rk::none},
    {at::ftPv_GuSpecialNLoop_Anim, be::r3<loop_anim<at::ftPv_GuSpecialNLoop_Anim, true>>, rk::none},
    {at::ftPv_GuSpecialNCancel_Anim, be::r3<cancel_anim<at::ftPv_GuSpecialNCancel_Anim, true, 24>>, rk::none},
    {at::ftPv_GuSpecialN_Anim, be::r3<punch_anim<at::ftPv_GuSpecialN_Anim, kPunch>>, rk::none},
    {at::ftPv_GuSpecialNFull_Anim, be::r3<punch_anim<at::ftPv_GuSpecialNFull_Anim, kFullPunch>>, rk::none},
    {at::ftPv_GuSpecialAirNStart_Anim, be::r3<start_anim<at::ftPv_GuSpecialAirNStart_Anim, kAir.loop>>, rk::none},
    {at::ftPv_GuSpecialAirNLoop_Anim, be::r3<loop_anim<at::ftPv_GuSpecialAirNLoop_Anim, false>>, rk::none},
    {at::ftPv_GuSpecialAirNCancel_Anim, be::r3<cancel_anim<at::ftPv_GuSpecialAirNCancel_Anim, false, 40>>, rk::none},
    {at::ftPv_GuSpecialAirN_Anim, be::r3<punch_anim<at::ftPv_GuSpecialAirN_Anim, kAirPunch>>, rk::none},
    {at::ftPv_GuSpecialAirNFull_Anim, be::r3<punch_anim<at::ftPv_GuSpecialAirNFull_Anim, kAirFullPunch>>, rk::none},
    {at::ftPv_GuSpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_GuSpecialNLoop_IASA, be::r3<loop_input<at::ftPv_GuSpecialNLoop_IASA, true>>, rk::none},
    {at::ftPv_GuSpecialNCancel_IASA, rt::empty_port, rk::none},
    {at::ftPv_GuSpecialN_IASA, rt::empty_port, rk::none},
    {at::ftPv_GuSpecialNFull_IASA, rt::empty_port, rk::none},
    {at::ftPv_GuSpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_GuSpecialAirNLoop_IASA, be::r3<loop_input<at::ftPv_GuSpecialAirNLoop_IASA, false>>, rk::none},
    {at::ftPv_GuSpecialAirNCancel_IASA, rt::empty_port, rk::none},
    {at::ftPv_GuSpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftPv_GuSpecialAirNFull_IASA, rt::empty_port, rk::none},
    {at::ftPv_GuSpecialNStart_Phys, sc::forward<at::ftPv_GuSpecialNStart_Phys, at::ft_80084F3C>, rk::none},
    {at::ftPv_GuSpecialNLoop_Phys, sc::forward<at::ftPv_GuSpecialNLoop_Phys, at::ft_80084F3C>, rk::none},
    {at::ftPv_GuSpecialNCancel_Phys, sc::forward<at::ftPv_GuSpecialNCancel_Phys, at::ft_80084F3C>, rk::none},
    {at::ftPv_GuSpecialN_Phys, sc::forward<at::ftPv_GuSpecialN_Phys, at::ft_80084F3C>, rk::none},
    {at::ftPv_GuSpecialNFull_Phys, sc::forward<at::ftPv_GuSpecialNFull_Phys, at::ft_80084F3C>, rk::none},
    {at::ftPv_GuSpecialAirNStart_Phys, sc::air_physics, rk::none},
    {at::ftPv_GuSpecialAirNLoop_Phys, sc::air_physics, rk::none},
    {at::ftPv_GuSpecialAirNCancel_Phys, sc::air_physics, rk::none},
    {at::ftPv_GuSpecialAirN_Phys, sc::air_physics, rk::none},
    {at::ftPv_GuSpecialAirNFull_Phys, sc::air_physics, rk::none},
    {at::ftPv_GuSpecialNStart_Coll, to_air<at::ftPv_GuSpecialNStart_Coll, at::ft_80082708, kAir.start, kCalmFlags>,
     rk::none},
    {at::ftPv_GuSpecialNLoop_Coll, to_air<at::ftPv_GuSpecialNLoop_Coll, at::ft_80082708, kAir.loop, kCalmFlags>,
     rk::none},
    {at::ftPv_GuSpecialNCancel_Coll, to_air<at::ftPv_GuSpecialNCancel_Coll, at::ft_80082708, kAir.cancel, kCalmFlags>,
     rk::none},
    {at::ftPv_GuSpecialN_Coll, to_air<at::ftPv_GuSpecialN_Coll, at::ft_800827A0, kAir.punch, kPunchFlags>, rk::none},
    {at::ftPv_GuSpecialNFull_Coll, to_air<at::ftPv_GuSpecialNFull_Coll, at::ft_800827A0, kAir.full, kPunchFlags>,
     rk::none},
    {at::ftPv_GuSpecialAirNStart_Coll, to_ground<at::ftPv_GuSpecialAirNStart_Coll, false, kGround.start, kCalmFlags>,
     rk::none},
    {at::ftPv_GuSpecialAirNLoop_Coll, to_ground<at::ftPv_GuSpecialAirNLoop_Coll, false, kGround.loop, kCalmFlags>,
     rk::none},
    {at::ftPv_GuSpecialAirNCancel_Coll, to_ground<at::ftPv_GuSpecialAirNCancel_Coll, false, kGround.cancel, kCalmFlags>,
     rk::none},
    {at::ftPv_GuSpecialAirN_Coll, to_ground<at::ftPv_GuSpecialAirN_Coll, true, kGround.punch, kPunchFlags>, rk::none},
    {at::ftPv_GuSpecialAirNFull_Coll, to_ground<at::ftPv_GuSpecialAirNFull_Coll, true, kGround.full, kPunchFlags>,
     rk::none},
    {at::ftPv_SpecialNFw_80100DE0, ftPv_SpecialNFw_80100DE0, rk::none},
};
// A new entry has to be placed by its address, not next to its relatives, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialgubran
