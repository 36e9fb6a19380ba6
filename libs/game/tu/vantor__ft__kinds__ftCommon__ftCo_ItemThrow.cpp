// Item throws: the throw-button and stick checks that start them and choose
// their direction, the light, heavy and strong throw entries with their rate,
// the per-frame release of the held item with its position, velocity and
// strength, and the throw states' callbacks and ground-air switches.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/held_item_release.h"
#include "game/shared/state_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemThrow {
namespace {

namespace at {
constexpr u32 ftCo_80094E54 = 0x80094E54;
constexpr u32 ftCo_80094EA4 = 0x80094EA4;
constexpr u32 ftCo_8009515C = 0x8009515C;
constexpr u32 ftCo_800951D0 = 0x800951D0;
constexpr u32 ftCo_80095254 = 0x80095254;
constexpr u32 ftCo_800952DC = 0x800952DC;
constexpr u32 ftCo_80095328 = 0x80095328;
constexpr u32 ftCo_8009563C = 0x8009563C;
constexpr u32 ftCo_80095700 = 0x80095700;
constexpr u32 ftCo_80095744 = 0x80095744;
constexpr u32 ftCo_800957F4 = 0x800957F4;
constexpr u32 ftCo_800958FC = 0x800958FC;
constexpr u32 ftCo_80095A30 = 0x80095A30;
constexpr u32 ftCo_80095D5C = 0x80095D5C;
constexpr u32 ftCo_ItemThrow_Anim = 0x80095E80;
constexpr u32 ftCo_80095EFC = 0x80095EFC;
constexpr u32 ftCo_ItemThrow_IASA = 0x80096120;
constexpr u32 ftCo_ItemThrow_Phys = 0x80096124;
constexpr u32 ftCo_LightThrowDash_Phys = 0x80096144;
constexpr u32 ftCo_LightThrowAir_Phys = 0x800961B0;
constexpr u32 ftCo_800961D0 = 0x800961D0;
constexpr u32 ftCo_LightThrowDashDrop_Coll = 0x80096208;
constexpr u32 ftCo_LightThrow_Coll = 0x80096228;
constexpr u32 ftCo_80096250 = 0x80096250;
constexpr u32 ftCo_LightThrowAir_Coll = 0x8009634C;
constexpr u32 ftCo_80096374 = 0x80096374;
constexpr u32 ftCo_HeavyThrow_Coll = 0x80096470;
constexpr u32 ftCo_80096498 = 0x80096498;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 pl_8003E978 = 0x8003E978;
constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftCo_GetCStickAngle = 0x8007D99C;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftGetParasolStatus = 0x8007E994;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ft_80085030 = 0x80085030;
constexpr u32 ftCo_800968C8 = 0x800968C8;
constexpr u32 ftCo_80096E68 = 0x80096E68;
constexpr u32 ftCo_800974C4 = 0x800974C4;
constexpr u32 ftCo_800DF50C = 0x800DF50C;
constexpr u32 Item_8026AC74 = 0x8026AC74;
constexpr u32 Item_8026AD20 = 0x8026AD20;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 it_8026B30C = 0x8026B30C;
constexpr u32 itGetDamageMultiplier = 0x8026B334;
constexpr u32 it_80272C90 = 0x80272C90;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;

constexpr u32 Fighter_804D6550 = 0x804D6550;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// State variables of the throw states (and countdowns of the calling states).
constexpr u32 throw_direction = 0x2340;      // f32; in the calling states a u32 countdown
// Written by the light and chooser entries and read back by the ground-air switch. The heavy entry
// does not store it, so do not rely on it in a heavy throw.
constexpr u32 throw_rate = 0x2344;           // f32
// Twelve bytes, refreshed on the frames before the release and left alone on the release frame,
// where it supplies the previous position.
constexpr u32 joint_last_position = 0x2348;  // Vec3
// While it is nonzero, a throw press in the guard states gives the dash throw instead of the
// direction chooser.
constexpr u32 guard_countdown = 0x2360;      // u32, of the guard states

// Zero means no override. A speed of 100 percent at 45 degrees is 100 * 4096 + 45 = 409645, or
// 0x6402D. A nonzero word overrides the speed as well, so a speed field of 0 gives a throw with no
// speed.
constexpr u32 release_override = 0x2200;   // u32: speed percentage in bits 12-21, angle in the low 12
// Zero means no override; 150 makes the throw one and a half times as strong.
constexpr u32 strength_override = 0x2204;  // u32: percentage in the low 22 bits
constexpr u32 release_timing = 0x2214;     // f32

// ftCommonData
constexpr u32 cd_up_down_angle = 0x20;
constexpr u32 cd_strong_side_x = 0x3C;
// An integer, unlike the thresholds around it, so it has to be converted before it is compared
// with the stick's frame count.
constexpr u32 cd_strong_side_frames = 0x40;  // s32
constexpr u32 cd_strong_side_frames_add = 0x44;
constexpr u32 cd_side_x = 0x98;
constexpr u32 cd_up_y = 0xAC;
constexpr u32 cd_down_y = 0xB0;
constexpr u32 cd_strong_up_y = 0xCC;
constexpr u32 cd_strong_up_frames = 0xD0;
constexpr u32 cd_strong_down_y = 0xD4;
constexpr u32 cd_strong_down_frames = 0xD8;
constexpr u32 cd_air_neutral_x = 0xDC;
constexpr u32 cd_air_neutral_y = 0xE0;
constexpr u32 cd_air_strong_frames = 0x3FC;  // s32
constexpr u32 cd_strong_rate = 0x400;
constexpr u32 cd_dash_slide = 0x404;
constexpr u32 cd_dash_fast_frames = 0x408;
constexpr u32 cd_dash_fast_factor = 0x40C;

constexpr u32 kThrowButton = 0x100;
// Covers the throw button 0x100 and the bit 0x200, so a heavy item can be thrown with either.
constexpr u32 kHeavyButtons = 0x300;
constexpr u32 kHeldBit = 0x80000000;

// Throw states.
constexpr u32 kGroundForward = 94;
constexpr u32 kGroundBack = 95;
constexpr u32 kGroundUp = 96;
constexpr u32 kGroundDown = 97;
constexpr u32 kDash = 98;
constexpr u32 kGroundRelease = 99;
constexpr u32 kAirForward = 100;
constexpr u32 kAirBack = 101;
constexpr u32 kAirUp = 102;
constexpr u32 kAirDown = 103;
constexpr u32 kHeavyForward = 104;
constexpr u32 kHeavyBack = 105;
constexpr u32 kHeavyUp = 106;
constexpr u32 kHeavyDown = 107;
// Code below relies on this boundary: ids from 108 count as strong, the heavy strong ones from 116
// included, and ids under 108 as ordinary. The light air states lie 6 above their ground twins and
// the strong air states 4 above theirs. Renumbering breaks the rate, the release and the
// ground-air switch.
constexpr u32 kStrongForward = 108;
constexpr u32 kStrongBack = 109;
constexpr u32 kStrongUp = 110;
constexpr u32 kStrongDown = 111;
constexpr u32 kAirStrongForward = 112;
constexpr u32 kAirStrongBack = 113;
constexpr u32 kAirStrongUp = 114;
constexpr u32 kAirStrongDown = 115;
constexpr u32 kHeavyStrongForward = 116;
constexpr u32 kHeavyStrongBack = 117;
constexpr u32 kHeavyStrongUp = 118;
constexpr u32 kHeavyStrongDown = 119;
constexpr u32 kParasolOpen = 146;
constexpr u32 kDashAttack = 233;

constexpr u32 kGroundAirSwitchFlags = 0x0C4C5080;
// Lies outside the degrees of a circle and serves as a marker: an override with this angle keeps
// the angle from the release table, so speed can be overridden alone.
constexpr u32 kTableAngle = 361;

constexpr FlagBit release_now = f::script_request;  // +0x2210 0x10
constexpr FlagBit turn_around = f::script_cue;
constexpr FlagBit item_dropped = f::ground_state_flag_c;  // +0x2224 0x40
constexpr FlagBit sub_fighter = f::is_sub_fighter;        // +0x221F 0x08
constexpr FlagBit own_carry_state = f::load_flag_g;       // +0x2222 0x80

constexpr u32 kHundredthBits = 0x3C23D70A;  // 0.01 as a single
constexpr u32 kDegreeBits = 0x3C8EFA35;     // 0.017453292 as a single

f64 hundredth() { return ppc::single_to_double(kHundredthBits); }

// |v| as the guest forms it: negated when below zero.
f64 magnitude(rt::Regs& r, f64 v) { return fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v; }

u32 held_item(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::held_item); }

// The throw button pressed this frame, and held down or an item that throws
// without it.
template <u32 Self, u32 K = rt::kSoleSite>
bool throw_button(Cpu& cpu, u32 fp) {
  // The press must be new on this frame. The item is asked only if the held bit is down in neither
  // sense of a doubt: with that bit set the answer is already yes.
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kThrowButton) == 0) return false;
  if (rt::read32(cpu, fp + f::buttons) & kHeldBit) return true;
  return call_from<Self, at::it_8026B30C, K>(cpu, {held_item(cpu, fp)}) == 0;
}

// Lists the back throw of each of the six groups: 95, 101, 105, 109, 113 and 117. A back state
// missing here would throw the item the way the fighter faces.
bool back_throw(u32 id) {
  switch (id) {
    case kGroundBack:
    case kAirBack:
    case kHeavyBack:
    case kStrongBack:
    case kAirStrongBack:
    case kHeavyStrongBack: return true;
    default: return false;
  }
}

void store_direction(Cpu& cpu, u32 fp, u32 id) {
  // The sign is fixed when the throw starts and later multiplies the horizontal speed. A turn
  // during the animation changes the facing but not this value, so the item keeps its direction.
  // With facing 1.0, state 95 stores -1.0 and state 94 stores 1.0.
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  store_f32(cpu, fp + throw_direction, back_throw(id) ? ppc::fneg(facing) : facing);
}

// The throw's animation rate: the held item's damage multiplier divides it,
// a strong throw multiplies it.
template <u32 Self>
f64 throw_rate_factor(Cpu& cpu, u32 fp, u32 id) {
  // Ids from 108 take the strong rate, heavy strong throws included.
  const f64 x = i32(id) < i32(kStrongForward) ? 1.0 : ppc::fmuls(1.0, ft_common_f32(cpu, cd_strong_rate));
  call_from<Self, at::itGetDamageMultiplier>(cpu, {held_item(cpu, fp)});
  // The multiplier comes back in f1. Its reciprocal is rounded to single before the product, as
  // separate guest steps; a direct division could differ in the last bit. With a strong rate of
  // 1.5 and a multiplier of 2.0 the result is 1.5 * 0.5 = 0.75.
  return ppc::frsp(ppc::fmuls(x, ppc::fdivs(1.0, cpu.regs.fpr[1].ps0)));
}

// The kinds share enter_throw and differ in two things: heavy skips throw_rate and sets extra
// callbacks, while chooser stores the direction through a guest call to ftCo_80095700 instead of
// in place.
enum class Entry { light, heavy, chooser };

// Common start of a throw: clear what an earlier throw may have left, work out rate and direction,
// change the state, then install the release step and run it once. The caller's countdown at
// 0x2340 is overwritten by the direction here, so it must have been read before.
template <u32 Self, Entry Kind>
void enter_throw(Cpu& cpu, u32 gobj, u32 id) {
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + release_override, 0);
  rt::write32(cpu, fp + strength_override, 0);
  // This word contains the release_now bit. Without the clearing, a request left from before could
  // release the item as soon as the throw begins.
  rt::write32(cpu, fp + f::x2210, 0);
  const f64 rate = throw_rate_factor<Self>(cpu, fp, id);
  if constexpr (Kind != Entry::heavy) store_f32(cpu, fp + throw_rate, rate);
  if constexpr (Kind == Entry::chooser)
    call_from<Self, at::ftCo_80095700>(cpu, {gobj, id});
  else
    store_direction(cpu, fp, id);
  sc::change_motion_state<Self>(cpu, gobj, id, 0, 0.0, rate, 0.0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Installed after the state change, the order the ground-air switch also keeps. The direct call
  // at the end of this function does the first step on entry, which normally records the joint's
  // position for the next frame.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftCo_80095EFC);
  if constexpr (Kind == Entry::heavy) {
    rt::write32(cpu, fp + f::x21DC, at::ftCo_800974C4);
    // A fighter with its own carrying state gets physics and collision callbacks that choose
    // between ground and air while running, so its throw goes on in the same state when it lands
    // or leaves the ground.
    if (flag(cpu, fp, own_carry_state)) {
      rt::write32(cpu, fp + f::cb_physics, at::ftCo_800961D0);
      rt::write32(cpu, fp + f::cb_map, at::ftCo_80096498);
    }
  }
  call_from<Self, at::ftCo_80095EFC>(cpu, {gobj});
}

// --- Throw checks ---

void ftCo_80094E54(Cpu& cpu) {
  // Unlike the other checks, this one receives the fighter record itself in r3 and not the object
  // that owns it.
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  cpu.regs.gpr[3] = throw_button<at::ftCo_80094E54>(cpu, cpu.regs.gpr[3]) ? 1 : 0;
}

// A countdown word of the calling state, one lower unless it is 0.
void count_down(Cpu& cpu, u32 word) {
  if (const u32 n = rt::read32(cpu, word); n != 0) rt::write32(cpu, word, n - 1);
}

template <u32 Self>
void enter_light(Cpu& cpu, u32 gobj, u32 id) {
  call_from<Self, at::ftCo_800957F4>(cpu, {gobj, id});
}

void ftCo_8009515C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009515C;
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A plain press is enough here; the held bit that throw_button looks at plays no part. With the
  // countdown at 3, a press on the next three checks gives the dash throw and one on the fourth
  // the chooser.
  if (held_item(cpu, fp) != 0 && (rt::read32(cpu, fp + f::buttons_pressed) & kThrowButton) != 0) {
    if (rt::read32(cpu, fp + guard_countdown) != 0)
      enter_light<self>(cpu, gobj, kDash);
    else
      call_from<self, at::ftCo_80095A30>(cpu, {gobj});
    cpu.regs.gpr[3] = 1;
    return;
  }
  // Reached just when no throw starts, so the countdown falls by one per refused check and stops
  // at 0.
  count_down(cpu, fp + guard_countdown);
  cpu.regs.gpr[3] = 0;
}

// The grab and dash checks: with an item held and the button test passed
// (or the held bit set), the ground chooser or the dash throw; r3 = 1 then.
enum class Press { throw_button, held_bit };
enum class Start { chooser, dash };

// One body for three checks that differ in button test, resulting throw and guest stack size. The
// held_bit form needs no new press: it answers yes for as long as the bit is set and an item is
// held.
template <u32 Self, u32 Frame, Press Test, Start Action>
void start_throw_check(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const auto pressed = [&] {
    if constexpr (Test == Press::throw_button)
      return throw_button<Self>(cpu, fp);
    else
      return (rt::read32(cpu, fp + f::buttons) & kHeldBit) != 0;
  };
  // The item is tested first, so the button test, which may query the item, is not run with an
  // empty hand.
  if (held_item(cpu, fp) == 0 || !pressed()) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if constexpr (Action == Start::chooser)
    call_from<Self, at::ftCo_80095A30>(cpu, {gobj});
  else
    enter_light<Self>(cpu, gobj, kDash);
  cpu.regs.gpr[3] = 1;
}

void ftCo_8009563C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009563C;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // In the calling states this word is an integer countdown, and the throw is allowed while it is
  // above 0. After enter_light the same word holds the direction as a float, which is why the
  // countdown is lowered only on the path without a throw.
  if (held_item(cpu, fp) != 0 && throw_button<self>(cpu, fp) && rt::read32(cpu, fp + throw_direction) != 0) {
    const bool from_dash_attack = rt::read32(cpu, fp + f::motion_state_id) == kDashAttack;
    // Out of state 233 the item goes forward with 108; from other states this check throws it
    // backward with 109.
    enter_light<self>(cpu, gobj, from_dash_attack ? kStrongForward : kStrongBack);
    cpu.regs.gpr[3] = 1;
    return;
  }
  count_down(cpu, fp + throw_direction);
  cpu.regs.gpr[3] = 0;
}

// A stick as the throw checks read it: its two axes, the frame counters of
// a quick motion (0.0 for the C-stick) and its angle.
struct Stick {
  f64 x, y, frames_x, frames_y, angle;
};

template <u32 Self>
Stick control_stick(Cpu& cpu, u32 fp) {
  Stick s{};
  s.x = f32_at(cpu, fp + f::lstick_x);
  s.y = f32_at(cpu, fp + f::lstick_y);
  // The frame counters are unsigned bytes, so they run from 0 to 255 and are converted without a
  // sign.
  s.frames_x = int_to_float<Self>(cpu, 0, rt::read8(cpu, fp + f::lstick_x_push_frames_b), false);
  s.frames_y = int_to_float<Self>(cpu, 1, rt::read8(cpu, fp + f::lstick_y_push_frames_b), false);
  call_from<Self, at::ftCo_GetLStickAngle>(cpu, {fp});
  s.angle = cpu.regs.fpr[1].ps0;
  return s;
}

template <u32 Self>
Stick c_stick(Cpu& cpu, u32 fp) {
  // The frame counts stay at 0.0, which lies inside a window of any positive length. A C-stick
  // pushed far enough therefore counts as a quick motion and gives the strong throw.
  Stick s{};
  s.x = f32_at(cpu, fp + f::cstick_x);
  s.y = f32_at(cpu, fp + f::cstick_y);
  call_from<Self, at::ftCo_GetCStickAngle>(cpu, {fp});
  s.angle = cpu.regs.fpr[1].ps0;
  return s;
}

// Stick x ahead of the fighter (stick times facing at or above zero).
bool ahead(Cpu& cpu, u32 fp, f64 x) {
  // The product removes the facing: x = -0.8 with facing -1.0 gives 0.8, which is ahead. An x of
  // exactly 0.0 counts as ahead too.
  return fcmp_greater_or_equal(cpu.regs, ppc::fmuls(x, f32_at(cpu, fp + f::facing_dir)), 0.0);
}

void ftCo_80095328(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80095328;
  rt::Regs& r = cpu.regs;
  // The pointer in r4 is optional and may be 0. It reports whether the fighter left its state: a
  // throw stores 1, while a drop leaves the answer to ftCo_80095744. In r3 both a throw and a drop
  // return 1.
  const u32 gobj = r.gpr[3], out = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  Stick s;
  // The C-stick is considered first and needs no button. If ftCo_800DF50C declines, the throw
  // button decides and the control stick gives the direction.
  if (held_item(cpu, fp) != 0 && call_from<self, at::ftCo_800DF50C>(cpu, {fp}) != 0) {
    s = c_stick<self>(cpu, fp);
  } else {
    if (held_item(cpu, fp) == 0 || !throw_button<self, 0>(cpu, fp)) {
      r.gpr[3] = 0;
      return;
    }
    s = control_stick<self>(cpu, fp);
  }
  u32 id;
  // Both axes have to be inside their limits to be neutral; reaching one limit exactly already
  // counts as a direction.
  if (fcmp_greater(r, ft_common_f32(cpu, cd_air_neutral_x), magnitude(r, s.x)) &&
      fcmp_greater(r, ft_common_f32(cpu, cd_air_neutral_y), magnitude(r, s.y))) {
    // A neutral stick throws forward only an item that throws without the
    // held bit; any other is dropped.
    if (call_from<self, at::it_8026B30C, 1>(cpu, {held_item(cpu, fp)}) != 0 ||
        (rt::read32(cpu, fp + f::buttons) & kHeldBit) != 0) {
      call_from<self, at::ftCo_80095744>(cpu, {gobj, out});
      set_flag(cpu, fp, item_dropped, true);
      r.gpr[3] = 1;
      return;
    }
    id = kAirForward;
  } else {
    // The comparison is strict: with a window of 4, a stick moved 3 frames ago throws strongly and
    // one moved 4 frames ago does not.
    const f64 window = ppc::frsp(int_to_float<self>(cpu, 2, ft_common_word(cpu, cd_air_strong_frames), true));
    // The angle chooses between vertical and sideways. With a limit of 0.8, for example, 1.2 is
    // up, -1.2 is down, and 0.3 is sideways, where the sign of x against the facing tells forward
    // from back.
    if (fcmp_greater(r, s.angle, ft_common_f32(cpu, cd_up_down_angle)))
      id = fcmp_greater(r, window, s.frames_y) ? kAirStrongUp : kAirUp;
    else if (fcmp_greater(r, ppc::fneg(ft_common_f32(cpu, cd_up_down_angle)), s.angle))
      id = fcmp_greater(r, window, s.frames_y) ? kAirStrongDown : kAirDown;
    else if (ahead(cpu, fp, s.x))
      id = fcmp_greater(r, window, s.frames_x) ? kAirStrongForward : kAirForward;
    else
      id = fcmp_greater(r, window, s.frames_x) ? kAirStrongBack : kAirBack;
  }
  enter_light<self>(cpu, gobj, id);
  if (out != 0) rt::write32(cpu, out, 1);
  r.gpr[3] = 1;
}

void ftCo_80095744(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80095744;
  const u32 gobj = cpu.regs.gpr[3], out = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 still = cpu.regs.gpr[1] + 0x14;
  store_still_vector(cpu, still);
  u32 left_state = 0;
  // The value 0xFFFFFFFF means that no parasol status applies, and the fighter stays in its state.
  // Otherwise it leaves before the item goes: state 146 through ftCo_800968C8, other states
  // through the common fall.
  if (call_from<self, at::ftGetParasolStatus>(cpu, {gobj}) != 0xFFFFFFFF) {
    if (rt::read32(cpu, fp + f::motion_state_id) == kParasolOpen)
      call_from<self, at::ftCo_800968C8>(cpu, {gobj});
    else
      call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
    left_state = 1;
  }
  if (out != 0) rt::write32(cpu, out, left_state);
  // The drop comes last, after a possible state change, and uses a still vector with a strength of
  // 1.0. The held item is read afresh for it.
  release_item<self>(cpu, held_item(cpu, fp), still, 1.0);
}

void ftCo_80094EA4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80094EA4;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Starts as the running state, which doubles as the mark for no choice: if no test below assigns
  // a throw, the comparison near the end finds the ids equal and returns 0.
  u32 id = rt::read32(cpu, fp + f::motion_state_id);
  if (held_item(cpu, fp) == 0) {
    r.gpr[3] = 0;
    return;
  }
  const bool pressed = (rt::read32(cpu, fp + f::buttons_pressed) & kHeavyButtons) != 0;
  // A new press reads the control stick. Without one the C-stick is tried, and if it is neutral no
  // throw starts.
  const Stick s = pressed ? control_stick<self>(cpu, fp) : c_stick<self>(cpu, fp);
  const auto cd = [&](u32 offset) { return ft_common_f32(cpu, offset); };
  const auto side_window = [&] {
    const f64 n = ppc::frsp(int_to_float<self>(cpu, 2, ft_common_word(cpu, cd_strong_side_frames), true));
    // With a table value of 2 and an addition of 1.0 the window is 3.0, so frame counts 0 to 2
    // pass.
    return ppc::fadds(n, cd(cd_strong_side_frames_add));
  };
  // The order of the tests sets the priority: strong sideways, strong up, strong down, then the
  // ordinary directions. A stick far out but held too long fails its strong test and falls through
  // to the ordinary ones. The window for strong up also includes the fighter's jump squat frames,
  // so it differs between fighters.
  if (fcmp_greater_or_equal(r, magnitude(r, s.x), cd(cd_strong_side_x)) && fcmp_less(r, s.frames_x, side_window()))
    id = ahead(cpu, fp, s.x) ? kHeavyStrongForward : kHeavyStrongBack;
  else if (fcmp_greater_or_equal(r, s.y, cd(cd_strong_up_y)) &&
           fcmp_less(r, s.frames_y, ppc::fadds(cd(cd_strong_up_frames), f32_at(cpu, fp + f::attr_jump_squat_frames))))
    id = kHeavyStrongUp;
  else if (fcmp_less_or_equal(r, s.y, cd(cd_strong_down_y)) && fcmp_less(r, s.frames_y, cd(cd_strong_down_frames)))
    id = kHeavyStrongDown;
  else if (fcmp_greater_or_equal(r, magnitude(r, s.x), cd(cd_side_x)) &&
           fcmp_greater_or_equal(r, cd(cd_up_down_angle), magnitude(r, s.angle)))
    id = ahead(cpu, fp, s.x) ? kHeavyForward : kHeavyBack;
  else if (fcmp_greater_or_equal(r, s.y, cd(cd_up_y)) && fcmp_greater(r, s.angle, cd(cd_up_down_angle)))
    id = kHeavyUp;
  else if (fcmp_less_or_equal(r, s.y, cd(cd_down_y)) && fcmp_less(r, s.angle, ppc::fneg(cd(cd_up_down_angle))))
    id = kHeavyDown;
  else if (pressed)
    id = kHeavyForward;
  // No re-entry of the running throw, and no throw from a neutral C-stick.
  if (rt::read32(cpu, fp + f::motion_state_id) == id) {
    r.gpr[3] = 0;
    return;
  }
  // The id is now a heavy throw other than the running one; ftCo_800958FC takes it unchecked.
  call_from<self, at::ftCo_800958FC>(cpu, {gobj, id});
  r.gpr[3] = 1;
}

template <u32 K>
f64 lstick_angle(Cpu& cpu, u32 fp) {
  // K tells the five call sites apart. The angle is computed by the guest function on each use and
  // comes back in f1.
  call_from<at::ftCo_80095A30, at::ftCo_GetLStickAngle, K>(cpu, {fp});
  return cpu.regs.fpr[1].ps0;
}

// The ground throw's direction from the control stick, read afresh at each
// test.
u32 choose_ground_throw(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_80095A30;
  rt::Regs& r = cpu.regs;
  const auto cd = [&](u32 offset) { return ft_common_f32(cpu, offset); };
  const auto sx = [&] { return f32_at(cpu, fp + f::lstick_x); };
  const auto sy = [&] { return f32_at(cpu, fp + f::lstick_y); };
  const auto frames_y = [&](u32 k) {
    return int_to_float<self>(cpu, k, rt::read8(cpu, fp + f::lstick_y_push_frames_b), false);
  };
  // Same priority as in the heavy check, with the strong directions first. A sideways push whose
  // window has passed goes on to the later tests and can still become an ordinary throw.
  if (fcmp_greater_or_equal(r, magnitude(r, sx()), cd(cd_strong_side_x))) {
    const f64 tx = int_to_float<self>(cpu, 0, rt::read8(cpu, fp + f::lstick_x_push_frames_b), false);
    const f64 n = ppc::frsp(int_to_float<self>(cpu, 1, ft_common_word(cpu, cd_strong_side_frames), true));
    if (fcmp_greater(r, ppc::fadds(n, cd(cd_strong_side_frames_add)), tx))
      return ahead(cpu, fp, sx()) ? kStrongForward : kStrongBack;
  }
  if (fcmp_greater_or_equal(r, sy(), cd(cd_strong_up_y)) &&
      fcmp_greater(r, ppc::fadds(cd(cd_strong_up_frames), f32_at(cpu, fp + f::attr_jump_squat_frames)), frames_y(2)))
    return kStrongUp;
  if (fcmp_less_or_equal(r, sy(), cd(cd_strong_down_y)) && fcmp_greater(r, cd(cd_strong_down_frames), frames_y(3)))
    return kStrongDown;
  if (fcmp_greater_or_equal(r, magnitude(r, sx()), cd(cd_side_x))) {
    // The sign is found with one call and the value fetched with another, so this takes two guest
    // calls. A sideways stick steeper than the limit is left to the up and down tests.
    const f64 angle =
        fcmp_less(r, lstick_angle<0>(cpu, fp), 0.0) ? ppc::fneg(lstick_angle<1>(cpu, fp)) : lstick_angle<2>(cpu, fp);
    if (fcmp_less_or_equal(r, angle, cd(cd_up_down_angle))) return ahead(cpu, fp, sx()) ? kGroundForward : kGroundBack;
  }
  if (fcmp_greater_or_equal(r, sy(), cd(cd_up_y)) && fcmp_greater(r, lstick_angle<3>(cpu, fp), cd(cd_up_down_angle)))
    return kGroundUp;
  if (fcmp_less_or_equal(r, sy(), cd(cd_down_y)) &&
      fcmp_less(r, lstick_angle<4>(cpu, fp), ppc::fneg(cd(cd_up_down_angle))))
    return kGroundDown;
  // With no direction chosen, the item decides: a nonzero answer gives state 99, which is released
  // through a separate item call, and zero gives a forward throw.
  return call_from<self, at::it_8026B30C>(cpu, {held_item(cpu, fp)}) != 0 ? kGroundRelease : kGroundForward;
}

void ftCo_80095A30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  // The chooser enters no stack frame of its own and works inside the one entered above, so that
  // frame has to exist before this call.
  const u32 id = choose_ground_throw(cpu, gobj_user_data(cpu, gobj));
  enter_throw<at::ftCo_80095A30, Entry::chooser>(cpu, gobj, id);
}

// --- Entries and the release ---

void ftCo_80095700(Cpu& cpu) { store_direction(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]), cpu.regs.gpr[4]); }

void ftCo_800957F4(Cpu& cpu) {
  // Ordinary and strong light throws and the dash throw come through here. The id is not checked,
  // so a heavy id would miss the callbacks that the heavy entry sets.
  const u32 gobj = cpu.regs.gpr[3], id = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  enter_throw<at::ftCo_800957F4, Entry::light>(cpu, gobj, id);
}

void ftCo_800958FC(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], id = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  enter_throw<at::ftCo_800958FC, Entry::heavy>(cpu, gobj, id);
}

// The release table's entry of the running throw: speed, angle, strength.
u32 release_entry(Cpu& cpu, u32 fp) {
  const u32 table = rt::read32(cpu, sda_address(cpu, at::Fighter_804D6550));
  // Entries are 12 bytes long and start at state 94, as 94 * 12 = 1128. State 94 reads offset 0,
  // state 99 offset 60 and state 119 offset 300. The running state must be a throw, or the address
  // falls outside these entries.
  return table + rt::read32(cpu, fp + f::motion_state_id) * 12 - 1128;
}

// Takes the fighter record in r3 and writes a three-component velocity through r4. Speed is the
// fighter's throw speed times the table's speed, times the override's percentage if there is one.
void ftCo_80095D5C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80095D5C;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3], out = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 u = rt::read32(cpu, fp + release_override);
  // The field has 10 bits, so it reaches 1023 percent. At 50 percent, a throw speed of 1.2 and a
  // table speed of 2.0 give 0.5 * 2.4 = 1.2.
  const f64 percent =
      u != 0 ? ppc::fmuls(hundredth(), ppc::frsp(int_to_float<self>(cpu, 0, (u >> 12) & 0x3FF, false))) : 1.0;
  const u32 entry = release_entry(cpu, fp);
  const f64 speed = ppc::fmuls(percent, ppc::fmuls(f32_at(cpu, fp + f::attr_item_throw_speed), f32_at(cpu, entry)));
  f64 angle;
  if (u != 0) {
    // The low 12 bits are signed: 0xFD3 is -45 degrees. Degrees are turned into radians here,
    // while the table's angle is used as it stands.
    const i32 degrees = i32(rt::read_bits(cpu, fp, release_override, 20, 12, true));
    angle = degrees == i32(kTableAngle) ? f32_at(cpu, entry + 4)
                                        : ppc::fmuls(ppc::single_to_double(kDegreeBits),
                                                     ppc::frsp(int_to_float<self>(cpu, 1, u32(degrees), true)));
    // An override counts for one throw and is cleared once both of its fields have been used.
    rt::write32(cpu, fp + release_override, 0);
  } else {
    angle = f32_at(cpu, entry + 4);
  }
  set_fpr(r, 1, ppc::frsp(angle));
  call_from<self, at::cosf>(cpu);
  // Only the horizontal part takes the direction, so a back throw is the mirror image of a forward
  // one. At angle 0, speed 2.0 and direction -1.0 the velocity is (-2.0, 0.0, 0.0).
  store_f32(cpu, out, ppc::fmuls(f32_at(cpu, fp + throw_direction), ppc::fmuls(speed, r.fpr[1].ps0)));
  // The angle is loaded again because f1 now holds the cosine.
  set_fpr(r, 1, ppc::frsp(angle));
  call_from<self, at::sinf>(cpu);
  store_f32(cpu, out + 4, ppc::fmuls(speed, r.fpr[1].ps0));
  store_f32(cpu, out + 8, 0.0);
}

// The item's hand-over: the throw's feedback code by weight and the release
// call, K numbering the ordinary and the strong path.
template <u32 K>
void hand_over(Cpu& cpu, u32 fp, u32 position, u32 velocity, f64 strength, u32 light_code, u32 strong) {
  constexpr u32 self = at::ftCo_80095EFC;
  const bool heavy = call_from<self, at::itIsHeavy, K>(cpu, {held_item(cpu, fp)}) == 1;
  // Heavy items use the code two above the light one: 26 becomes 28 for an ordinary throw and 27
  // becomes 29 for a strong one.
  call_from<self, at::ftCommon_8007EBAC, K>(cpu, {fp, heavy ? light_code + 2 : light_code, 0});
  // Loaded after the two calls above, since f1 is volatile and either of them may change it.
  set_fpr(cpu.regs, 1, strength);
  call_from<self, at::Item_8026AD20, K>(cpu, {held_item(cpu, fp), position, velocity, strong});
}

void ftCo_80095EFC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80095EFC;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = r.gpr[1];
  // The three vectors take 12 bytes each and lie back to back from 0x18 to 0x3B, so none of them
  // can grow without moving the others.
  const u32 strength_slot = sp + 0x8, position = sp + 0x18, velocity = sp + 0x24, joint_position = sp + 0x30;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  // With no item held there is nothing to follow or release, so the callback may stay installed
  // for the rest of the state.
  if (held_item(cpu, fp) == 0) return;
  const u32 joint = call_from<self, at::it_80272C90>(cpu, {held_item(cpu, fp)});
  call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, joint_position});
  if (!flag(cpu, fp, release_now)) {
    // Until the release the joint's position is only followed.
    rt::guest_memmove(cpu, fp + joint_last_position, joint_position, 12);
    return;
  }
  // Cleared before the release, so one request releases one item.
  set_flag(cpu, fp, release_now, false);
  call_from<self, at::ftCo_80095D5C>(cpu, {fp, velocity});
  const u32 q = rt::read32(cpu, fp + strength_override);
  store_f32(cpu, strength_slot, 1.0);
  // The low 22 bits are a percentage: 150 becomes 1.5. The word is cleared after use, like the
  // release override.
  if (q != 0) {
    store_f32(cpu, strength_slot, ppc::fmuls(hundredth(), ppc::frsp(int_to_float<self>(cpu, 0, q & 0x3FFFFF, false))));
    rt::write32(cpu, fp + strength_override, 0);
  }
  // The fraction of a step to go back from the present joint position. With a timing of -0.25 and
  // a rate of 1.0, k is 0.25; a joint that moved from 4.0 to 8.0 then releases at 8.0 + 0.25 *
  // (4.0 - 8.0) = 7.0.
  const f64 k = ppc::fdivs(ppc::fneg(f32_at(cpu, fp + release_timing)), f32_at(cpu, fp + f::pulse_value));
  const f64 t = f32_at(cpu, release_entry(cpu, fp) + 8);
  // Override, fighter attribute and table factor are multiplied: 1.5, 1.0 and 0.8 give 1.2. The
  // slot is read back so that later steps use the stored single value.
  store_f32(cpu, strength_slot,
            ppc::fmuls(f32_at(cpu, strength_slot), ppc::fmuls(f32_at(cpu, fp + f::attr_item_throw_strength), t)));
  const f64 strength = f32_at(cpu, strength_slot);
  // The release point moves from the joint along its last frame's motion.
  for (u32 axis = 0; axis < 8; axis += 4) {
    const f64 now = f32_at(cpu, joint_position + axis);
    store_f32(cpu, position + axis,
              ppc::fmadds(k, ppc::fsubs(f32_at(cpu, fp + joint_last_position + axis), now),
                          f32_at(cpu, joint_position + axis)));
  }
  store_f32(cpu, position + 8, 0.0);
  // Called before the item is handed over, while the fighter's record still names it.
  call_from<self, at::pl_8003E978>(
      cpu, {rt::read8(cpu, fp + f::player_slot), flag(cpu, fp, sub_fighter) ? 1u : 0u, held_item(cpu, fp)});
  const u32 id = rt::read32(cpu, fp + f::motion_state_id);
  // State 99 uses its own item call and sends no feedback code. The other throws go through
  // hand_over, which passes 0 or 1 as the strong argument.
  if (id == kGroundRelease) {
    set_fpr(r, 1, strength);
    call_from<self, at::Item_8026AC74>(cpu, {held_item(cpu, fp), position, velocity});
  } else if (i32(id) < i32(kStrongForward)) {
    hand_over<0>(cpu, fp, position, velocity, strength, 26, 0);
  } else {
    hand_over<1>(cpu, fp, position, velocity, strength, 27, 1);
  }
}

// --- Per-frame callbacks ---

void ftCo_ItemThrow_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ItemThrow_Anim;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The request is cleared as it is served, so the fighter turns once per request. The direction
  // stored at entry is untouched, and an item released after the turn still flies as planned.
  if (flag(cpu, fp, turn_around)) {
    set_flag(cpu, fp, turn_around, false);
    store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
  }
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ftCommon_8007D92C>(cpu, {gobj});
}

void ftCo_LightThrowDash_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 fast_until = ft_common_f32(cpu, cd_dash_fast_frames);
  const f64 frame_now = f32_at(cpu, fp + f::anim_frame);
  const f64 slide = ppc::fmuls(ft_common_f32(cpu, cd_dash_slide), f32_at(cpu, fp + f::attr_friction));
  // The frame limit itself still counts as fast. With a slide factor of 0.5, a friction of 0.08
  // and a fast factor of 2.0, the value is 0.08 up to that frame and 0.04 after it.
  const f64 speed = fcmp_greater_or_equal(r, fast_until, frame_now)
                        ? ppc::fmuls(ft_common_f32(cpu, cd_dash_fast_factor), slide)
                        : slide;
  set_fpr(r, 1, ppc::frsp(speed));
  set_fpr(r, 2, f32_at(cpu, fp + f::facing_dir));
  call_from<at::ftCo_LightThrowDash_Phys, at::ft_80085030>(cpu, {gobj});
}

void ftCo_800961D0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800961D0;
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // The value 1 means airborne and leads to the physics used by light air throws; otherwise the
  // routine of the ground throws runs.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::ground_or_air) == 1)
    call_from<self, c::ft_80084DB0>(cpu, {gobj});
  else
    call_from<self, c::ft_80084F3C>(cpu, {gobj});
}

void ftCo_80096498(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80096498;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Updates the situation without changing the motion state. In the air, a nonzero collision
  // result puts the fighter on the ground; on the ground, a zero result puts it in the air. The
  // two calls are those the light switches use as their Situation.
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) {
    if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  } else if (call_from<self, at::ft_80082708>(cpu, {gobj}) == 0) {
    call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  }
}

// A light throw goes on in its ground or air twin from the same frame and
// rate; the change sees the second facing value, then the facing returns.
template <u32 Self, u32 Situation, i32 Shift, i32 StrongShift>
void switch_ground_air(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, Situation>(cpu, {fp});
  const u32 id = rt::read32(cpu, fp + f::motion_state_id);
  // Going into the air, 94 becomes 100 and 108 becomes 112; landing reverses this. States 98 and
  // 99 have no twin: 98 + 6 would be 104, a heavy throw, so their collision handling must not lead
  // here.
  const u32 twin = i32(id) < i32(kStrongForward) ? id + u32(Shift) : id + u32(StrongShift);
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  // The facing is saved first and put back after the change. Without that, a fighter turned during
  // the throw would come out of the switch with its other facing value.
  if (!fcmp_equal(r, facing, f32_at(cpu, fp + f::spawn_facing_dir)))
    rt::write32(cpu, fp + f::facing_dir, rt::read32(cpu, fp + f::spawn_facing_dir));
  // Uses the rate saved at entry, so the throw needs no new query to the item and finishes at the
  // pace it began with.
  sc::change_motion_state<Self>(cpu, gobj, twin, kGroundAirSwitchFlags, f32_at(cpu, fp + f::anim_frame),
                                f32_at(cpu, fp + throw_rate), 0.0);
  store_f32(cpu, fp + f::facing_dir, facing);
  // The release step is installed again and run at once, so the switch frame is not skipped.
  // Unlike enter_throw, this function does not clear the overrides, the release request or the
  // direction itself.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftCo_80095EFC);
  call_from<Self, at::ftCo_80095EFC>(cpu, {gobj});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
// For the checks, whose callers read the answer in r3: 1 when a throw or drop began or the button
// test passed, otherwise 0.
constexpr rt::ReturnKind kWord = rt::return_kind::r3;
// The two switches differ in situation call and shifts: ftCo_80096250 adds 6 or 4 for leaving the
// ground, ftCo_80096374 subtracts them for landing. Heavy throws switch through ftCo_80096E68
// instead.
constexpr game::Port kPorts[] = {
    {at::ftCo_80094E54, ftCo_80094E54, kWord},
    {at::ftCo_80094EA4, ftCo_80094EA4, kWord},
    {at::ftCo_8009515C, ftCo_8009515C, kWord},
    {at::ftCo_800951D0, start_throw_check<at::ftCo_800951D0, 24, Press::throw_button, Start::chooser>, kWord},
    {at::ftCo_80095254, start_throw_check<at::ftCo_80095254, 24, Press::throw_button, Start::dash>, kWord},
    {at::ftCo_800952DC, start_throw_check<at::ftCo_800952DC, 8, Press::held_bit, Start::dash>, kWord},
    {at::ftCo_80095328, ftCo_80095328, kWord},
    {at::ftCo_8009563C, ftCo_8009563C, kWord},
    {at::ftCo_80095700, ftCo_80095700, kNone},
    {at::ftCo_80095744, ftCo_80095744, kNone},
    {at::ftCo_800957F4, ftCo_800957F4, kNone},
    {at::ftCo_800958FC, ftCo_800958FC, kNone},
    {at::ftCo_80095A30, ftCo_80095A30, kNone},
    {at::ftCo_80095D5C, ftCo_80095D5C, kNone},
    {at::ftCo_ItemThrow_Anim, ftCo_ItemThrow_Anim, kNone},
    {at::ftCo_80095EFC, ftCo_80095EFC, kNone},
    {at::ftCo_ItemThrow_IASA, rt::empty_port, kNone},
    {at::ftCo_ItemThrow_Phys, sc::forward<at::ftCo_ItemThrow_Phys, c::ft_80084F3C>, kNone},
    {at::ftCo_LightThrowDash_Phys, ftCo_LightThrowDash_Phys, kNone},
    {at::ftCo_LightThrowAir_Phys, sc::forward<at::ftCo_LightThrowAir_Phys, c::ft_80084DB0>, kNone},
    {at::ftCo_800961D0, ftCo_800961D0, kNone},
    {at::ftCo_LightThrowDashDrop_Coll, sc::forward<at::ftCo_LightThrowDashDrop_Coll, c::ft_80084104>, kNone},
    {at::ftCo_LightThrow_Coll, sc::forward_with<at::ftCo_LightThrow_Coll, at::ft_800841B8, at::ftCo_80096250>, kNone},
    {at::ftCo_80096250, switch_ground_air<at::ftCo_80096250, at::ftCommon_8007D5D4, 6, 4>, kNone},
    {at::ftCo_LightThrowAir_Coll, sc::forward_with<at::ftCo_LightThrowAir_Coll, at::ft_80082C74, at::ftCo_80096374>,
     kNone},
    {at::ftCo_80096374, switch_ground_air<at::ftCo_80096374, at::ftCommon_8007D7FC, -6, -4>, kNone},
    {at::ftCo_HeavyThrow_Coll, sc::forward_with<at::ftCo_HeavyThrow_Coll, at::ft_800841B8, at::ftCo_80096E68>, kNone},
    {at::ftCo_80096498, ftCo_80096498, kNone},
};
// Rows must be in ascending address order, which is why ftCo_ItemThrow_Anim stands between two
// release functions and not with the callbacks.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemThrow
