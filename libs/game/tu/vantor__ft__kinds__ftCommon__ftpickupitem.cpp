// Item pick-up: whether a fighter can take an item, the nearest item in its
// reach, the light and heavy pick-up states, taking the item into the hand
// and what a taken item does (an effect, the hammer, the star ride, the lift).
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/held_item_release.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftpickupitem {
namespace {

namespace at {
constexpr u32 ftpickupitem_80094150 = 0x80094150;
constexpr u32 ftpickupitem_800942A0 = 0x800942A0;
constexpr u32 ftpickupitem_8009447C = 0x8009447C;
constexpr u32 ftpickupitem_80094694 = 0x80094694;
constexpr u32 ftpickupitem_80094790 = 0x80094790;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftpickupitem_800948A8 = 0x800948A8;
constexpr u32 ftpickupitem_Anim = 0x80094A14;
constexpr u32 ftpickupitem_IASA = 0x80094B20;
constexpr u32 ftpickupitem_Phys = 0x80094B24;
constexpr u32 ftpickupitem_Coll = 0x80094B44;
constexpr u32 ftpickupitem_80094B6C = 0x80094B6C;
constexpr u32 ftpickupitem_80094D90 = 0x80094D90;
constexpr u32 ftpickupitem_80094DF8 = 0x80094DF8;

constexpr u32 pl_8003E17C = 0x8003E17C;
constexpr u32 pl_8003E854 = 0x8003E854;
constexpr u32 Fighter_8006CF5C = 0x8006CF5C;
constexpr u32 ftCommon_8007FA58 = 0x8007FA58;
constexpr u32 ftLib_ApplyMetalBox = 0x800871A8;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ftCo_80096D9C = 0x80096D9C;
constexpr u32 ftCo_800974C4 = 0x800974C4;
constexpr u32 ftCo_8009750C = 0x8009750C;
constexpr u32 ftCo_IsCpuControlled = 0x800A2040;
constexpr u32 ftCo_800C4724 = 0x800C4724;
constexpr u32 ftCo_800C5284 = 0x800C5284;
constexpr u32 ftCo_800C52F4 = 0x800C52F4;
constexpr u32 ftCo_800C88D4 = 0x800C88D4;
constexpr u32 ftCo_CalcYScaledKnockback = 0x800CF594;
constexpr u32 ftGu_MS_341_800DF980 = 0x800DF980;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 Item_IsGrabbable = 0x8026B1A4;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8026B30C = 0x8026B30C;
constexpr u32 it_8026B344 = 0x8026B344;
constexpr u32 itGetGrabRangeX = 0x8026B378;
constexpr u32 itGetGrabRangeY = 0x8026B384;
constexpr u32 it_8026B47C = 0x8026B47C;
constexpr u32 it_8026B4F0 = 0x8026B4F0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;

// These last three are data addresses, not routines: a table of callbacks indexed by fighter kind,
// and two global words that hold pointers.
constexpr u32 ftData_OnItemPickupExt = 0x803C188C;
constexpr u32 Fighter_804D6524 = 0x804D6524;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Valid during the pick-up states alone. The star ride stores its start position at the same
// offset, so this must not be read after the state has moved on.
constexpr u32 heavy_pickup = 0x2340;  // u32: 1 in the heavy pick-up, 0 in the light one

// Grab boxes among the size-proportional values: x offset, y offset, x and
// y half-extents.
constexpr u32 ground_grab_box = f::scaled_lengths;
// Each box is four f32, or 16 bytes, so the three boxes lie back to back at 0, 0x10 and 0x20.
constexpr u32 heavy_grab_box = f::scaled_lengths + 0x10;
constexpr u32 air_grab_box = f::scaled_lengths + 0x20;

constexpr u32 cd_timed_status_frames = 0x7CC;
constexpr u32 cpu_no_items = 28;
constexpr u32 kItemListHead = 0x24;  // entry 9 of the list heads
constexpr u32 kGObjNext = 0x08;
constexpr u32 kEffectClass = 5;

constexpr u32 kLightPickup = 92;
constexpr u32 kHeavyPickup = 93;
// Equals kLightMask | kHeavyMask, so a search with it accepts either weight.
constexpr u32 kLightAndHeavy = 3;
constexpr u32 kLightMask = 1;
constexpr u32 kHeavyMask = 2;

// Item kinds that do something when taken.
constexpr u32 kRemovedItem = 159;
constexpr u32 kHammer = 28;
constexpr u32 kStarRide = 29;
constexpr u32 kWornItem = 31;
constexpr u32 kMetalBox = 32;
constexpr u32 kTimedStatus = 33;

// Raised while the pick-up animation runs, at the moment the hand should take the item. Whoever
// acts on it must clear it, or the take would be tried again on the next step.
constexpr FlagBit pickup_event = f::script_request;       // +0x2210 0x10
constexpr FlagBit own_carry_state = f::load_flag_g;       // +0x2222 0x80
constexpr FlagBit refuses_valued_items = f::load_flag_i;  // +0x2222 0x08
constexpr FlagBit sub_fighter = f::is_sub_fighter;        // +0x221F 0x08

// Kind data: the bone bytes of the holding hands and the heavy-item sound.
constexpr u32 kind_bones = 0x08;
// Byte offsets inside the bone table that kind_bones points to; each entry is a single byte.
constexpr u32 light_item_bone = 0x10;
constexpr u32 heavy_item_bone = 0x11;
constexpr u32 kind_sounds = 0x4C;
constexpr u32 heavy_pickup_sound = 0x2C;

constexpr u32 kReportText = 0x803C5580;
constexpr u32 kSourceFile = 0x803C55A4;
constexpr u32 kExpression = 0x803C55B4;

// Start value for the best squared distance, not a distance: an item about 173.2 units or more
// from the box centre is never chosen.
constexpr f64 kFarthest = 30000.0;

// The fighter's reach around an item point: the box chosen by weight and
// situation, centred ahead of the fighter.
struct Reach {
  // The box centre is returned along with the verdict so that the search can rank items by their
  // distance from it.
  f64 cx, cy;
  bool contains;
};

// Weight comes before situation: a heavy item uses the heavy box even in the air. Facing mirrors
// the x offset alone. With facing -1, x 100, offset 5, half-width 4 and item range 2, the centre
// is 95 and item points strictly between 89 and 101 are inside.
Reach reach(Cpu& cpu, u32 fp, bool heavy, bool air, f64 rx, f64 ry, f64 px, f64 py) {
  rt::Regs& r = cpu.regs;
  const u32 box = heavy ? fp + heavy_grab_box : air ? fp + air_grab_box : fp + ground_grab_box;
  Reach out{};
  out.cx = ppc::fmadds(f32_at(cpu, fp + f::facing_dir), f32_at(cpu, box), f32_at(cpu, fp + f::cur_pos));
  out.cy = ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, box + 4));
  const f64 w = f32_at(cpu, box + 8), h = f32_at(cpu, box + 12);
  // The item's range widens the box on both sides of each axis. A point exactly on an edge counts
  // as outside.
  out.contains = fcmp_less(r, ppc::fsubs(ppc::fsubs(out.cx, w), rx), px) &&
                 fcmp_greater(r, ppc::fadds(rx, ppc::fadds(out.cx, w)), px) &&
                 fcmp_less(r, ppc::fsubs(ppc::fsubs(out.cy, h), ry), py) &&
                 fcmp_greater(r, ppc::fadds(ry, ppc::fadds(out.cy, h)), py);
  return out;
}

// The item's grab point into `point` on the stack, then its grab ranges.
template <u32 Self>
void grab_point_and_ranges(Cpu& cpu, u32 item, u32 point, f64& rx, f64& ry) {
  // Each range comes back in f1, so the first must be copied out before the second call replaces
  // it.
  call_from<Self, at::it_8026B344>(cpu, {item, point});
  call_from<Self, at::itGetGrabRangeX>(cpu, {item});
  rx = cpu.regs.fpr[1].ps0;
  call_from<Self, at::itGetGrabRangeY>(cpu, {item});
  ry = cpu.regs.fpr[1].ps0;
}

// The refusals both searches share: a valued item the fighter refuses, and a
// second item the full hand cannot take.
template <u32 Self>
bool refused(Cpu& cpu, u32 fp, u32 item) {
  // An item counts as valued when it_8026B47C gives a nonzero word, and that is asked for only if
  // the fighter has the refusing flag.
  if (flag(cpu, fp, refuses_valued_items) && call_from<Self, at::it_8026B47C>(cpu, {item}) != 0) return true;
  // An empty hand never refuses here. With an item already held, the new one is accepted only if
  // it_8026B4F0 gives nonzero for it.
  return rt::read32(cpu, fp + f::held_item) != 0 && call_from<Self, at::it_8026B4F0>(cpu, {item}) == 0;
}

// Tests one given item and answers 1 or 0 in r3. The cheap refusals come first, so the grab point
// and ranges are not fetched for an item that is ruled out anyway.
void ftpickupitem_80094150(Cpu& cpu) {
  constexpr u32 self = at::ftpickupitem_80094150;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], item = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::Item_IsGrabbable>(cpu, {item}) == 0 || refused<self>(cpu, fp, item)) {
    r.gpr[3] = 0;
    return;
  }
  const bool air = rt::read32(cpu, fp + f::ground_or_air) != 0;
  const bool heavy = call_from<self, at::itIsHeavy>(cpu, {item}) != 0;
  // Address of the grab point in this frame; the item's routine fills it, and x and y are read
  // from it afterwards.
  const u32 point = r.gpr[1] + 20;
  f64 rx, ry;
  grab_point_and_ranges<self>(cpu, item, point, rx, ry);
  r.gpr[3] = reach(cpu, fp, heavy, air, rx, ry, f32_at(cpu, point), f32_at(cpu, point + 4)).contains ? 1 : 0;
}

// Walks the item list and returns in r3 the accepted item closest to the centre of its grab box,
// or 0. The mask in r4 selects the weights wanted. It changes nothing on the fighter, so callers
// take the item themselves.
void ftpickupitem_800942A0(Cpu& cpu) {
  constexpr u32 self = at::ftpickupitem_800942A0;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], mask = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 fp = gobj_user_data(cpu, gobj);
  const bool air = rt::read32(cpu, fp + f::ground_or_air) != 0;
  // A computer-controlled fighter whose cpu_control is 28 finds no item at all, whatever lies in
  // reach.
  if (call_from<self, at::ftCo_IsCpuControlled>(cpu, {fp}) != 0 &&
      rt::read32(cpu, fp + f::cpu_control) == cpu_no_items) {
    r.gpr[3] = 0;
    return;
  }
  f64 best = kFarthest;
  u32 found = 0;
  const u32 point = r.gpr[1] + 28;
  const u32 heads = rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead));
  // Follows the links at +8 until a zero word; an empty list leaves found at 0.
  for (u32 item = rt::read32(cpu, heads + kItemListHead); item != 0; item = rt::read32(cpu, item + kGObjNext)) {
    if (call_from<self, at::Item_IsGrabbable>(cpu, {item}) == 0) continue;
    const u32 heavy = call_from<self, at::itIsHeavy>(cpu, {item});
    if (refused<self>(cpu, fp, item)) continue;
    // The weight word is compared with exactly 0 and exactly 1, so another value would match
    // neither mask bit.
    if (!((heavy == 0 && (mask & kLightMask)) || (heavy == 1 && (mask & kHeavyMask)))) continue;
    f64 rx, ry;
    grab_point_and_ranges<self>(cpu, item, point, rx, ry);
    const f64 px = f32_at(cpu, point), py = f32_at(cpu, point + 4);
    const Reach box = reach(cpu, fp, heavy != 0, air, rx, ry, px, py);
    if (!box.contains) continue;
    // Measured from the box centre, not from the fighter. The squared value is enough for ranking:
    // dx 3 and dy 4 give 25.
    const f64 dy = ppc::fsubs(py, box.cy), dx = ppc::fsubs(px, box.cx);
    const f64 d = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
    // Strictly closer wins, so of two items at equal distance the one earlier in the list is kept.
    if (fcmp_greater(r, best, d)) {
      best = d;
      found = item;
    }
  }
  r.gpr[3] = found;
}

template <u32 Self, u32 Line>
void assert_item(Cpu& cpu, u32 item) {
  // Does nothing for a real item. For 0 it reports and then raises the assertion with the line
  // number given by the caller's template argument, 174 or 399.
  if (item != 0) return;
  call_from<Self, at::OSReport>(cpu, {kReportText});
  call_from<Self, at::__assert>(cpu, {kSourceFile, Line, kExpression});
}

// The effects of a taken item that its two handlers share; the hammer and
// the star ride are each handler's own. True when a special state began.
template <u32 Self, class Special>
bool taken_item_effect(Cpu& cpu, u32 gobj, u32 item, Special special) {
  // Items outside this class have no effect when taken, and their kind is not even asked for.
  if (call_from<Self, at::it_8026B30C>(cpu, {item}) != kEffectClass) return false;
  const u32 fp = gobj_user_data(cpu, gobj);
  switch (const u32 kind = call_from<Self, at::itGetKind>(cpu, {item})) {
    // These five kinds first pass their it_8026B47C value to the fighter, then fall through to
    // Item_8026A8EC like kRemovedItem. The value has to be read before that call, while the item
    // is still in use.
    case 8:
    case 9:
    case 18:
    case 205:
    case 226:
      call_from<Self, at::Fighter_8006CF5C>(cpu, {fp, call_from<Self, at::it_8026B47C>(cpu, {item})});
      [[fallthrough]];
    case kRemovedItem: call_from<Self, at::Item_8026A8EC, 0>(cpu, {item}); return false;
    case kHammer:
    // The caller's function decides what happens and its answer is returned as it is, so this is
    // the one case that can yield true.
    case kStarRide: return special(kind);
    // Unlike the cases around it, this one does not call Item_8026A8EC; the item is handed to
    // ftCommon_8007FA58 and kept.
    case kWornItem: call_from<Self, at::ftCommon_8007FA58>(cpu, {gobj, item}); return false;
    case kMetalBox:
      // The effect is applied while the item is still there, and Item_8026A8EC follows. The extra
      // number in that call (0, 1, 2) tells apart several calls to one callee within the same
      // routine.
      call_from<Self, at::ftLib_ApplyMetalBox>(cpu, {gobj, item});
      call_from<Self, at::Item_8026A8EC, 1>(cpu, {item});
      return false;
    case kTimedStatus:
      call_from<Self, at::ftCo_800C88D4>(cpu, {gobj, ft_common_word(cpu, cd_timed_status_frames), 1});
      call_from<Self, at::Item_8026A8EC, 2>(cpu, {item});
      return false;
    default: return false;
  }
}

// Effects of an item whose light pick-up ran to its end. r3 is 1 when the hammer or the star ride
// has begun its own state, which tells ftpickupitem_Anim not to start another one over it.
void ftpickupitem_8009447C(Cpu& cpu) {
  constexpr u32 self = at::ftpickupitem_8009447C;
  const u32 gobj = cpu.regs.gpr[3], item = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  assert_item<self, 174>(cpu, item);
  const bool special = taken_item_effect<self>(cpu, gobj, item, [&](u32 kind) {
    if (kind == kHammer)
      call_from<self, at::ftCo_800C52F4>(cpu, {gobj});
    else
      call_from<self, at::ftCo_800C4724>(cpu, {gobj});
    return true;
  });
  cpu.regs.gpr[3] = special ? 1 : 0;
}

// Effects of an item when the pick-up was cut short. The hammer goes through a different routine
// here, and the star is let go instead of being ridden. No result is left for the caller.
void ftpickupitem_80094B6C(Cpu& cpu) {
  constexpr u32 self = at::ftpickupitem_80094B6C;
  const u32 gobj = cpu.regs.gpr[3], item = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  assert_item<self, 399>(cpu, item);
  taken_item_effect<self>(cpu, gobj, item, [&](u32 kind) {
    if (kind == kHammer)
      call_from<self, at::ftCo_800C5284>(cpu, {gobj});
    else
      release_item_still<self>(cpu, item, cpu.regs.gpr[1] + 20, 1.0);
    return false;
  });
}

// Enters the light or heavy pick-up, with the state number in r4. A nonzero r5 skips the animation
// ahead to the moment of taking, for a caller that deals with the item itself.
void ftpickupitem_80094694(Cpu& cpu) {
  constexpr u32 self = at::ftpickupitem_80094694;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4], skip = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  f64 rate = 1.0;
  // The light pick-up always plays at rate 1.0; the heavy one has 1.0 corrected by the fighter's
  // scale, and the result in f1 becomes the animation rate.
  if (state == kHeavyPickup) {
    set_fpr(r, 1, 1.0);
    set_fpr(r, 2, f32_at(cpu, fp + f::scale));
    set_fpr(r, 3, f32_at(cpu, rt::read32(cpu, sda_address(cpu, at::Fighter_804D6524)) + 8));
    call_from<self, at::ftCo_CalcYScaledKnockback>(cpu);
    rate = r.fpr[1].ps0;
  }
  // The pick-up event is a bit of this data, so clearing it first keeps a leftover event from
  // ending the skip loop below at once.
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<self>(cpu, gobj, state, 0, 0.0, ppc::frsp(rate), 0.0);
  if (skip != 0) {
    // Run the animation up to the frame that raises the pick-up event.
    while (!flag(cpu, fp, pickup_event)) call_from<self, c::ftAnim_8006EBA4, 0>(cpu, {gobj});
    set_flag(cpu, fp, pickup_event, false);
  } else {
    call_from<self, c::ftAnim_8006EBA4, 1>(cpu, {gobj});
  }
  // Remembered for the event frame, where ftpickupitem_Anim picks the weight to search for from
  // this word.
  rt::write32(cpu, fp + heavy_pickup, state == kHeavyPickup ? 1 : 0);
  // Each weight has its own callback at x21DC; for the light one it is the routine that applies
  // the cut-short effects to both slots.
  rt::write32(cpu, fp + f::x21DC, state == kHeavyPickup ? at::ftCo_800974C4 : at::ftpickupitem_80094DF8);
}

// Starts a pick-up if something is in reach and answers 1 or 0 in r3. A filled second slot rules
// it out without a search.
void ftpickupitem_80094790(Cpu& cpu) {
  constexpr u32 self = at::ftpickupitem_80094790;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 item = rt::read32(cpu, fp + f::held_item_2) != 0
                       ? 0
                       : call_from<self, at::ftpickupitem_800942A0>(cpu, {gobj, kLightAndHeavy});
  if (item == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const bool heavy = call_from<self, at::itIsHeavy>(cpu, {item}) != 0;
  // The item found here only decides between the states and is not stored. The take happens later,
  // on the event frame, after a new search.
  call_from<self, at::ftpickupitem_80094694>(cpu, {gobj, heavy ? kHeavyPickup : kLightPickup, 0});
  cpu.regs.gpr[3] = 1;
}

// The kind's pick-up callback and the player statistics told of the item in
// the hand (or of the second item, without the callback).
template <u32 Self>
void announce_item(Cpu& cpu, u32 gobj, u32 fp, u32 word) {
  // These two read the fighter at each use, so the statistics calls get the current slot and
  // sub-fighter flag.
  const auto slot = [&] { return u32(rt::read8(cpu, fp + f::player_slot)); };
  const auto sub = [&] { return flag(cpu, fp, sub_fighter) ? 1u : 0u; };
  // A filled second slot means the newest item is there, so that one is reported and the first is
  // not announced again.
  if (const u32 second = rt::read32(cpu, fp + f::held_item_2); second != 0) {
    call_from<Self, at::pl_8003E17C, 0>(cpu, {slot(), sub(), second});
    return;
  }
  if (rt::read32(cpu, fp + f::held_item) == 0) return;
  const u32 kind = rt::read32(cpu, fp + f::kind);
  // One guest pointer per fighter kind, 4 bytes each: kind 3 is read at +0xC. A zero entry means
  // the kind has no callback.
  if (const u32 callback = rt::read32(cpu, at::ftData_OnItemPickupExt + 4 * kind); callback != 0) {
    set_args(cpu, {gobj, word});
    call_pointer_from<Self>(cpu, callback);
  }
  // The slot is read again instead of reusing an earlier value, because the callback has run in
  // between.
  call_from<Self, at::pl_8003E17C, 1>(cpu, {slot(), sub(), rt::read32(cpu, fp + f::held_item)});
}

// Announces the current item without taking one. The word in r4 becomes the callback's second
// argument; the take itself passes 1.
void ftpickupitem_80094818(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], word = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  announce_item<at::ftpickupitem_80094818>(cpu, gobj, gobj_user_data(cpu, gobj), word);
}

// Puts the item in r4 into a hand slot, announces it, attaches it to a bone and, for a heavy item,
// plays the kind's sound. It does not check reach or refusals, so the caller must have done so.
void ftpickupitem_800948A8(Cpu& cpu) {
  constexpr u32 self = at::ftpickupitem_800948A8;
  const u32 gobj = cpu.regs.gpr[3], item = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The first slot is filled first. If it is taken the item goes to the second, without a look at
  // what is there, so callers must keep a fighter with two items away.
  rt::write32(cpu, fp + (rt::read32(cpu, fp + f::held_item) != 0 ? f::held_item_2 : f::held_item), item);
  // Needs the slot written above: it finds the item by reading the hand slots, not from an
  // argument.
  announce_item<self>(cpu, gobj, fp, 1);
  const auto bones = [&] { return rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kind_bones); };
  u32 bone;
  // The tests run in order: a heavy item takes the byte at 0x11, otherwise the star takes bone 0,
  // and anything else takes the byte at 0x10.
  if (call_from<self, at::itIsHeavy, 0>(cpu, {item}) != 0)
    bone = rt::read8(cpu, bones() + heavy_item_bone);
  else if (call_from<self, at::itGetKind>(cpu, {item}) == kStarRide)
    bone = 0;
  else
    bone = rt::read8(cpu, bones() + light_item_bone);
  call_from<self, at::pl_8003E854>(cpu,
                                   {rt::read8(cpu, fp + f::player_slot), flag(cpu, fp, sub_fighter) ? 1u : 0u, item});
  call_from<self, at::Item_8026AB54>(cpu, {item, gobj, bone});
  // Light items end here; the sound number below comes from the kind data and is meant for heavy
  // ones.
  if (call_from<self, at::itIsHeavy, 1>(cpu, {item}) != 1) return;
  const u32 sounds = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kind_sounds);
  call_from<self, at::ft_800881D8>(cpu, {fp, rt::read32(cpu, sounds + heavy_pickup_sound), 127, 64});
}

// Drives both pick-up states: the item is taken on the event frame, and the next state is chosen
// when the animation ends. Both can happen in one call, in that order.
void ftpickupitem_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftpickupitem_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, pickup_event)) {
    set_flag(cpu, fp, pickup_event, false);
    // The item is searched again on the event frame.
    const u32 mask = rt::read32(cpu, fp + heavy_pickup) != 0 ? kHeavyMask : kLightMask;
    // The item may have moved or been taken since the pick-up began. Then the search gives 0, the
    // hand stays as it was and the animation plays on.
    if (const u32 item = call_from<self, at::ftpickupitem_800942A0>(cpu, {gobj, mask}); item != 0)
      call_from<self, at::ftpickupitem_800948A8>(cpu, {gobj, item});
  }
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  const u32 second = rt::read32(cpu, fp + f::held_item_2);
  // The second slot comes first because, with both filled, it holds the item taken last.
  const u32 item = second != 0 ? second : rt::read32(cpu, fp + f::held_item);
  if (item == 0) {
    call_from<self, c::ft_8008A2BC, 0>(cpu, {gobj});
  } else if (rt::read32(cpu, fp + f::motion_state_id) == kLightPickup) {
    // After a light pick-up the item's effect may start its own state; a 0 answer means it did
    // not, so the fighter goes on through ft_8008A2BC as with an empty hand.
    if (call_from<self, at::ftpickupitem_8009447C>(cpu, {gobj, item}) == 0)
      call_from<self, c::ft_8008A2BC, 1>(cpu, {gobj});
  } else if (flag(cpu, fp, own_carry_state)) {
    // A heavy pick-up leads to a carrying state. Fighters with the own_carry_state flag have a
    // separate routine for it.
    call_from<self, at::ftGu_MS_341_800DF980>(cpu, {gobj});
  } else {
    call_from<self, at::ftCo_80096D9C>(cpu, {gobj});
  }
}

// The cut-short effects of the items in both hand slots.
template <u32 Self>
void cut_short_both_slots(Cpu& cpu, u32 gobj, u32 fp) {
  // The second slot is read after the first item's effect has run, so it reflects any change that
  // effect made.
  if (const u32 item = rt::read32(cpu, fp + f::held_item); item != 0)
    call_from<Self, at::ftpickupitem_80094B6C, 0>(cpu, {gobj, item});
  if (const u32 item = rt::read32(cpu, fp + f::held_item_2); item != 0)
    call_from<Self, at::ftpickupitem_80094B6C, 1>(cpu, {gobj, item});
}

// Given by address to the collision routine as the way out of a pick-up. Both slots are dealt with
// before ftCo_Fall_Enter, while the fighter is still in the pick-up state.
void ftpickupitem_80094D90(Cpu& cpu) {
  constexpr u32 self = at::ftpickupitem_80094D90;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCo_8009750C>(cpu, {gobj});
  cut_short_both_slots<self>(cpu, gobj, fp);
  call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

// Callback of the light pick-up: the same item effects as above, but with no state change, which
// is left to whatever interrupted the pick-up.
void ftpickupitem_80094DF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  cut_short_both_slots<at::ftpickupitem_80094DF8>(cpu, gobj, gobj_user_data(cpu, gobj));
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kWord = rt::return_kind::r3;
// kWord marks the four routines whose answer in r3 is read by their callers: two searches, the
// effect handler and the start check. Input has no action during a pick-up, so its entry is empty.
constexpr game::Port kPorts[] = {
    {at::ftpickupitem_80094150, ftpickupitem_80094150, kWord},
    {at::ftpickupitem_800942A0, ftpickupitem_800942A0, kWord},
    {at::ftpickupitem_8009447C, ftpickupitem_8009447C, kWord},
    {at::ftpickupitem_80094694, ftpickupitem_80094694, kNone},
    {at::ftpickupitem_80094790, ftpickupitem_80094790, kWord},
    {at::ftpickupitem_80094818, ftpickupitem_80094818, kNone},
    {at::ftpickupitem_800948A8, ftpickupitem_800948A8, kNone},
    {at::ftpickupitem_Anim, ftpickupitem_Anim, kNone},
    {at::ftpickupitem_IASA, rt::empty_port, kNone},
    {at::ftpickupitem_Phys, sc::forward<at::ftpickupitem_Phys, c::ft_80084F3C>, kNone},
    {at::ftpickupitem_Coll, sc::forward_with<at::ftpickupitem_Coll, at::ft_800841B8, at::ftpickupitem_80094D90>, kNone},
    {at::ftpickupitem_80094B6C, ftpickupitem_80094B6C, kNone},
    {at::ftpickupitem_80094D90, ftpickupitem_80094D90, kNone},
    {at::ftpickupitem_80094DF8, ftpickupitem_80094DF8, kNone},
};
// Covers the cut-short routines too: they follow the callbacks because their addresses are higher.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftpickupitem
