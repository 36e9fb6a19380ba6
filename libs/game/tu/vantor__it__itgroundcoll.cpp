// Items against the stage: the collision runs through the situation
// drivers with the touch mask, the landing decisions (break roll, rest,
// landing finish), the air steps with their wall, ceiling and floor
// responses, the ground step with both outcomes, and the line probes.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_itgroundcoll {
namespace {

namespace at {
// These guest addresses do two jobs: each keys a row in kPorts below, and most also serve as the
// Self argument that tells call_from which routine is calling. A changed value therefore affects
// both the registration and the identity of the caller.
constexpr u32 it_8026D564 = 0x8026D564;
constexpr u32 it_8026D5CC = 0x8026D5CC;
constexpr u32 it_8026D604 = 0x8026D604;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026D6F4 = 0x8026D6F4;
constexpr u32 it_8026D78C = 0x8026D78C;
constexpr u32 it_8026D82C = 0x8026D82C;
constexpr u32 it_8026D8A4 = 0x8026D8A4;
constexpr u32 it_8026D938 = 0x8026D938;
constexpr u32 it_8026D9A0 = 0x8026D9A0;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026DA70 = 0x8026DA70;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_8026DB40 = 0x8026DB40;
constexpr u32 it_8026DBC8 = 0x8026DBC8;
constexpr u32 it_8026DC24 = 0x8026DC24;
constexpr u32 it_8026DD5C = 0x8026DD5C;
constexpr u32 it_8026DDFC = 0x8026DDFC;
constexpr u32 it_8026DE98 = 0x8026DE98;
constexpr u32 it_8026DF34 = 0x8026DF34;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_8026E058 = 0x8026E058;
constexpr u32 it_8026E0F4 = 0x8026E0F4;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E248 = 0x8026E248;
constexpr u32 it_8026E32C = 0x8026E32C;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_8026E4D0 = 0x8026E4D0;
constexpr u32 it_8026E5A0 = 0x8026E5A0;
constexpr u32 it_8026E664 = 0x8026E664;
constexpr u32 it_8026E71C = 0x8026E71C;
constexpr u32 it_8026E7E0 = 0x8026E7E0;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_8026E9A4 = 0x8026E9A4;
constexpr u32 it_8026EA20 = 0x8026EA20;
constexpr u32 it_8026EA9C = 0x8026EA9C;

// The addresses from here to TUL_Randi are call targets only; this table registers none of them.
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 mpColl_800477E0 = 0x800477E0;
constexpr u32 mpColl_8004B108 = 0x8004B108;
constexpr u32 mpColl_8004B2DC = 0x8004B2DC;
constexpr u32 mpCheckAllRemap = 0x800524DC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026ADC0 = 0x8026ADC0;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 it_802734B4 = 0x802734B4;
constexpr u32 it_80274658 = 0x80274658;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80275DFC = 0x80275DFC;
constexpr u32 it_80276214 = 0x80276214;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_802762D8 = 0x802762D8;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_802763E0 = 0x802763E0;
constexpr u32 it_80276CEC = 0x80276CEC;
constexpr u32 it_80276D9C = 0x80276D9C;
constexpr u32 it_80276FC4 = 0x80276FC4;
constexpr u32 it_80277040 = 0x80277040;
constexpr u32 it_80277544 = 0x80277544;
constexpr u32 TUL_Randi = 0x80380580;

// This one is data, not a routine: common_data reads the word stored here and uses it as the base
// of the shared parameters.
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;
namespace rk = rt::return_kind;

// Both offsets count from the start of the item record, since it::coll is already added in. run
// copies from them after a driver has filled the collision data.
constexpr u32 kCollPos = it::coll + 0x04;
constexpr u32 kFloorLine = it::coll + 0x14C;
// Offset in the common data of a byte holding two parameters, one in each nibble; break_roll
// splits it.
constexpr u32 kCommonBreakByte = 0x48;
constexpr u32 kCommonFirstTouchSpin = 0x74;
constexpr f64 kSnapBound = 9.999999747378752e-6;  // the single nearest 1e-5
// Bits of the touch mask. The walls take two bits, so a test against kWalls is true for either
// one, and kAny is the sum of the three groups: 0x1 + 0x2 + 0xC = 0xF.
constexpr u32 kFloor = 0x1, kCeiling = 0x2, kWalls = 0xC, kAny = 0xF;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 common_data(Cpu& cpu) { return word(cpu, sda_address(cpu, at::it_804D6D28)); }

// One run of the item's CollData through Driver; with full bookkeeping the
// resolved position goes back to `pos` and a floor contact names the line.
template <u32 Self, u32 Driver, u32 PrepK = rt::kSoleSite>
u32 run(Cpu& cpu, u32 gobj, bool full) {
  // The preparation call has to come before the driver, which then works on the collision data
  // embedded in the item. PrepK numbers the preparation call for a routine that makes it more than
  // once, as it_8026D8A4 does.
  const u32 item = item_of(cpu, gobj);
  call_from<Self, at::it_80276214, PrepK>(cpu, {gobj});
  const u32 r = call_from<Self, Driver>(cpu, {item + it::coll});
  // Without full bookkeeping the caller gets only the driver's result, and the item's position and
  // contact line stay as they were. With it the position is copied even when the result is 0, but
  // the line is replaced only on contact, so the last known line survives a miss.
  if (full) {
    copy_words(cpu, item + it::pos, item + kCollPos, 12);
    if (r != 0) set_word(cpu, item + it::contact_line, word(cpu, item + kFloorLine));
  }
  return r;
}

// The air run, then the wall query and (with `ceiling`) the ceiling query.
template <u32 Self>
u32 touch_mask(Cpu& cpu, u32 gobj, bool ceiling) {
  // The run comes first because it updates the item's position; the queries follow it and their
  // bits are ORed in. For example, 0x1 from the run and 0x4 from the wall query give 0x5, floor
  // and one wall.
  u32 m = run<Self, at::mpColl_800471F8>(cpu, gobj, true);
  m |= call_from<Self, at::it_80276308>(cpu, {gobj});
  if (ceiling) m |= call_from<Self, at::it_802763E0>(cpu, {gobj});
  return m;
}

// Calls a guest function pointer with the item's object as its argument in r3. K tells the pointer
// calls apart when one routine has two of them, as in it_8026E8C4. The call may overwrite r3, so a
// caller that returns a value must set it afterwards.
template <u32 Self, u32 K = rt::kSoleSite>
void callback(Cpu& cpu, u32 cb, u32 gobj) {
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<Self, K>(cpu, cb);
}

// Passes the item record, not the object, to it_802762BC. The landing paths make the matching call
// to it_802762B0.
template <u32 Self, u32 K = rt::kSoleSite>
void go_airborne(Cpu& cpu, u32 gobj) {
  call_from<Self, at::it_802762BC, K>(cpu, {item_of(cpu, gobj)});
}

// Landing without a break roll or a rest test, used by the air steps that land on the first floor
// touch.
template <u32 Self>
void land_now(Cpu& cpu, u32 gobj) {
  call_from<Self, at::it_80275DFC>(cpu, {gobj});
  call_from<Self, at::it_802762B0>(cpu, {item_of(cpu, gobj)});
}

// ---- Collision steps ----

template <u32 Self, u32 Driver, bool Full>
void result_run(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = run<Self, Driver>(cpu, cpu.regs.gpr[3], Full);
}

// Returns whatever the line query leaves in r3 for the item's stored contact line; no collision is
// run here.
void it_8026D604(Cpu& cpu) {
  constexpr u32 self = at::it_8026D604;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::mpLib_80054ED8>(cpu, {word(cpu, item_of(cpu, cpu.regs.gpr[3]) + it::contact_line)});
}

// A ground step. While the floor holds, the item stays grounded and Item_8026ADC0 is called only
// if it_80277544 agrees and the skip flag is clear. When the floor is lost, the item goes airborne
// before the callback, so the callback already sees the airborne state.
void it_8026D62C(Cpu& cpu) {
  constexpr u32 self = at::it_8026D62C;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cb = cpu.regs.gpr[4];
  if (run<self, at::mpColl_8004B108>(cpu, gobj, true) != 0) {
    if (call_from<self, at::it_80277544>(cpu, {gobj}) != 0 && !flag(cpu, item_of(cpu, gobj), it::skips_ground_check))
      call_from<self, at::Item_8026ADC0>(cpu, {gobj});
    return;
  }
  go_airborne<self>(cpu, gobj);
  callback<self>(cpu, cb, gobj);
}

// Reports the loss of the floor through the callback alone. It does not make the item airborne, so
// that is left to the callback.
void it_8026D6F4(Cpu& cpu) {
  constexpr u32 self = at::it_8026D6F4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cb = cpu.regs.gpr[4];
  if (run<self, at::mpColl_8004B108>(cpu, gobj, true) == 0) callback<self>(cpu, cb, gobj);
}

// The reverse order of it_8026D62C: the callback runs first and the item goes airborne after it,
// so the callback still sees the state from before the change.
void it_8026D78C(Cpu& cpu) {
  constexpr u32 self = at::it_8026D78C;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cb = cpu.regs.gpr[4];
  if (run<self, at::mpColl_8004B108>(cpu, gobj, true) != 0) return;
  callback<self>(cpu, cb, gobj);
  go_airborne<self>(cpu, gobj);
}

// The variant without a callback: losing the floor only makes the item airborne.
void it_8026D82C(Cpu& cpu) {
  constexpr u32 self = at::it_8026D82C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (run<self, at::mpColl_8004B108>(cpu, gobj, true) == 0) go_airborne<self>(cpu, gobj);
}

// The preparation call is made twice, once here as site 0 and once inside run as site 1. The
// callback depends on it_802762D8 and not on the collision result, which is kept in r and put back
// into r3 at the end because the calls in between use that register.
void it_8026D8A4(Cpu& cpu) {
  constexpr u32 self = at::it_8026D8A4;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cb = cpu.regs.gpr[4];
  call_from<self, at::it_80276214, 0>(cpu, {gobj});
  const u32 r = run<self, at::mpColl_8004B2DC, 1>(cpu, gobj, true);
  if (call_from<self, at::it_802762D8>(cpu, {gobj}) != 0) callback<self>(cpu, cb, gobj);
  cpu.regs.gpr[3] = r;
}

// A nonzero answer for the stored line ends the step with nothing changed. Otherwise the line is
// overwritten with all ones before the callback, so the callback cannot read the old line.
void it_8026D938(Cpu& cpu) {
  constexpr u32 self = at::it_8026D938;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cb = cpu.regs.gpr[4];
  const u32 item = item_of(cpu, gobj);
  if (call_from<self, at::mpLib_80054ED8>(cpu, {word(cpu, item + it::contact_line)}) != 0) return;
  set_word(cpu, item + it::contact_line, 0xFFFFFFFF);
  callback<self>(cpu, cb, gobj);
}

// Runs with full bookkeeping for its effect on the item; the result is dropped, which matches the
// none return kind in the table.
void it_8026E0F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  run<at::it_8026E0F4, at::mpColl_800477E0>(cpu, cpu.regs.gpr[3], true);
}

// Returns the mask itself, so callers can tell the surfaces apart; masked_touch below reduces it
// to 0 or 1.
template <u32 Self, bool Ceiling>
void raw_mask(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = touch_mask<Self>(cpu, cpu.regs.gpr[3], Ceiling);
}

// Turns any nonzero driver result into 1, without the wall and ceiling queries.
void it_8026DF34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = run<at::it_8026DF34, at::mpColl_800471F8>(cpu, cpu.regs.gpr[3], true) != 0 ? 1 : 0;
}

// Mask picks the bits that count. With 0xD, a mask of 0x2 gives 0 and 0x6 gives 1, because the
// ceiling bit is left out and a wall bit remains.
template <u32 Self, bool Ceiling, u32 Mask>
void masked_touch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  cpu.regs.gpr[3] = (touch_mask<Self>(cpu, cpu.regs.gpr[3], Ceiling) & Mask) != 0 ? 1 : 0;
}

// ---- Landing decisions ----

template <u32 Self>
void break_roll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  // The answer 1 means the item survives. It is set early for the return below, and again after
  // the random draw, since that call uses r3.
  cpu.regs.gpr[3] = 1;
  set_word(cpu, item + it::floor_hits, word(cpu, item + it::floor_hits) + 1);
  // Only the first floor touch of a fall can break the item, and a break counter of 0 rules it
  // out. In both cases no random number is drawn.
  if (word(cpu, item + it::floor_hits) != 1 || word(cpu, item + it::break_counter) == 0) return;
  const u32 c = common_data(cpu);
  const u32 b = rt::read8(cpu, c + kCommonBreakByte);
  // The high nibble is the counter value that breaks the item outright; any other value goes to a
  // draw on the low nibble, which breaks the item when it yields 0. With a byte of 0x35, a counter
  // of 3 breaks without a draw, while a counter of 2 calls TUL_Randi with 5.
  if (word(cpu, item + it::break_counter) != (b >> 4) &&
      call_from<Self, at::TUL_Randi>(cpu, {rt::read8(cpu, c + kCommonBreakByte) & 0xFu}) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // The reason is stored before Item_8026A8EC is called. The 0 returned afterwards stops
  // landing_chain, so no later landing step or callback runs for this item.
  set_word(cpu, item + it::destroy_reason, 1);
  call_from<Self, at::Item_8026A8EC>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// |v| <= the snap bound, on the widened single; a NaN stays.
bool snaps(Cpu& cpu, f64 v) {
  const f64 magnitude = fcmp_less(cpu.regs, v, 0.0) ? -v : v;
  return fcmp_less_or_equal(cpu.regs, magnitude, kSnapBound);
}

void it_8026DC24(Cpu& cpu) {
  constexpr u32 self = at::it_8026DC24;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const u32 a = word(cpu, item + it::attrs);
  // The count is normally raised before this routine runs, so a first touch shows as 1 and a
  // bounce as 2 or more. Only the first touch gets the spin value from the common data and the
  // call to it_80275DFC.
  if (word(cpu, item + it::floor_hits) < 2) {
    r.gpr[3] = gobj;
    set_fpr(r, 1, f32_at(cpu, common_data(cpu) + kCommonFirstTouchSpin));
    call_from<self, at::it_80274658>(cpu);
    call_from<self, at::it_80275DFC>(cpu, {gobj});
  }
  // Only the components at offsets 0 and 4 are snapped; the one at 8 is cleared only when the item
  // comes to rest.
  for (const u32 axis : {0u, 4u})
    if (snaps(cpu, f32_at(cpu, item + it::vel + axis))) store_f32(cpu, item + it::vel + axis, 0.0);
  // Limit on the size of each of the two components, taken separately and not as a combined speed.
  // With a limit of 0.5, velocities of 0.3 and -0.4 count as slow, but 0.3 and -0.6 do not.
  const f64 rest = f32_at(cpu, a + 0x5C);
  const auto slow = [&](u32 axis) {
    const f64 v = f32_at(cpu, item + it::vel + axis);
    return fcmp_less_or_equal(r, fcmp_less(r, v, 0.0) ? -v : v, rest);
  };
  // Any one of three conditions brings the item to rest: both components slow, the flag bit set,
  // or the attribute at 0x58 equal to zero. The last two apply however fast the item is moving.
  const bool at_rest = (slow(0) && slow(4)) || flag(cpu, item, FlagBit{0xDCD, 0x08}) ||
                       fcmp_equal(r, f32_at(cpu, a + 0x58), 0.0);
  if (!at_rest) {
    r.gpr[3] = 0;
    return;
  }
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, item + it::vel + axis, 0.0);
  r.gpr[3] = 1;
}

// Finishes a landing and answers 1 if the caller may go on to its own callback. Clearing the floor
// count makes the next fall start at zero, so it gets its own first touch and break roll.
void it_8026DD5C(Cpu& cpu) {
  constexpr u32 self = at::it_8026DD5C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  set_word(cpu, item + it::floor_hits, 0);
  call_from<self, at::it_802762B0>(cpu, {item});
  // it_80277040 is called in every case; the skip flag is looked at only when it answers nonzero,
  // and then forces the plain finish anyway.
  if (call_from<self, at::it_80277040>(cpu, {gobj}) == 0 || flag(cpu, item, it::skips_ground_check)) {
    call_from<self, at::it_80274740>(cpu, {gobj});
    call_from<self, at::it_80276CEC>(cpu, {gobj});
    cpu.regs.gpr[3] = 1;
    return;
  }
  // An entry in the item's logic table takes over the landing: Item_8026ADC0 is called and the
  // answer 0 keeps the caller's callback from running. Without an entry, it_802734B4 finishes and
  // the answer is 1.
  if (word(cpu, word(cpu, item + it::logic) + item_logic_table::evt_unk) != 0) {
    call_from<self, at::Item_8026ADC0>(cpu, {gobj});
    cpu.regs.gpr[3] = 0;
  } else {
    call_from<self, at::it_802734B4>(cpu, {gobj});
    cpu.regs.gpr[3] = 1;
  }
}

// The same order as landing_chain with the roll and the capsule refresh, offered as a routine of
// its own. The break roll must come first, because it counts the touch that the rest test reads
// and may destroy the item. On success r3 still holds the answer of it_8026DD5C.
void it_8026DBC8(Cpu& cpu) {
  constexpr u32 self = at::it_8026DBC8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::it_8026DDFC>(cpu, {gobj}) == 0 || call_from<self, at::it_8026DC24>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::it_802725D4>(cpu, {gobj});
  call_from<self, at::it_8026DD5C>(cpu, {gobj});
}

// ---- Air steps ----

// The landing chain: break roll (Roll, or none), rest, optionally the
// capsule refresh, the landing finish; true when every step said yes.
template <u32 Self, u32 Roll, bool Capsules>
bool landing_chain(Cpu& cpu, u32 gobj) {
  // Each step runs only if the one before it said yes, so a broken or still bouncing item never
  // reaches the landing finish. A Roll of 0 leaves out the roll and, with it, the counting of the
  // touch.
  if (Roll != 0 && call_from<Self, Roll>(cpu, {gobj}) == 0) return false;
  if (call_from<Self, at::it_8026DC24>(cpu, {gobj}) == 0) return false;
  if (Capsules) call_from<Self, at::it_802725D4>(cpu, {gobj});
  return call_from<Self, at::it_8026DD5C>(cpu, {gobj}) != 0;
}

template <u32 Self, u32 Roll, bool Capsules>
void air_step_with_chain(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cb = cpu.regs.gpr[4];
  const u32 m = touch_mask<Self>(cpu, gobj, true);
  // The response gets the full mask on any contact, and runs before the landing chain. The
  // callback needs more than a floor touch: the whole chain must agree, so a bounce gets a
  // response but no callback.
  if (m & kAny) call_from<Self, at::it_80276FC4>(cpu, {gobj, m});
  if ((m & kFloor) && landing_chain<Self, Roll, Capsules>(cpu, gobj)) callback<Self>(cpu, cb, gobj);
}

void it_8026E15C(Cpu& cpu) { air_step_with_chain<at::it_8026E15C, at::it_8026DDFC, true>(cpu); }
void it_8026E248(Cpu& cpu) { air_step_with_chain<at::it_8026E248, at::it_8026DE98, false>(cpu); }

void it_8026E32C(Cpu& cpu) {
  constexpr u32 self = at::it_8026E32C;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cb = cpu.regs.gpr[4];
  const u32 m = touch_mask<self>(cpu, gobj, true);
  if (m & kAny) call_from<self, at::it_80276FC4>(cpu, {gobj, m});
  if (m & kFloor) {
    const u32 item = item_of(cpu, gobj);
    // This step uses the chain without a roll, so it counts the floor touch itself. Without this
    // the count would never grow here and it_8026DC24 would treat every bounce as a first touch.
    set_word(cpu, item + it::floor_hits, word(cpu, item + it::floor_hits) + 1);
    if (landing_chain<self, 0, false>(cpu, gobj)) callback<self>(cpu, cb, gobj);
  }
  // Returns the mask from before the response and landing, so the caller learns what was touched
  // even when the callback was not run.
  cpu.regs.gpr[3] = m;
}

template <u32 Self>
void air_step_landing_now(Cpu& cpu, u32 frame_size, bool set_scale) {
  rt::Frame frame = rt::frame_enter(cpu, frame_size);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cb = cpu.regs.gpr[4];
  const u32 m = touch_mask<Self>(cpu, gobj, true);
  // A touch of the floor alone gets no response here, because the item lands at once below. If a
  // ceiling or wall bit is also set, the full mask is passed, floor bit included.
  if (m & (kCeiling | kWalls)) call_from<Self, at::it_80276FC4>(cpu, {gobj, m});
  if (!(m & kFloor)) return;
  // The object is fetched before landing and the callback, while the scale factor is read from the
  // attributes after them.
  const u32 root = gobj_object(cpu, gobj);
  land_now<Self>(cpu, gobj);
  callback<Self>(cpu, cb, gobj);
  if (set_scale) {
    cpu.regs.gpr[3] = root;
    set_fpr(cpu.regs, 1, f32_at(cpu, word(cpu, item_of(cpu, gobj) + it::attrs) + 0x60));
    call_from<Self, at::it_80272F7C>(cpu);
  }
}

void it_8026E414(Cpu& cpu) { air_step_landing_now<at::it_8026E414>(cpu, 72, false); }
void it_8026E4D0(Cpu& cpu) { air_step_landing_now<at::it_8026E4D0>(cpu, 80, true); }

// The steps that call back on any touch: Touch selects the bits that count,
// Respond those handed to Response.
template <u32 Self, bool Ceiling, u32 Touch, u32 Respond, u32 Response>
void air_step_any_touch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cb = cpu.regs.gpr[4];
  const u32 m = touch_mask<Self>(cpu, gobj, Ceiling);
  // A touch outside Touch ends the step with no callback. Otherwise the callback runs once,
  // however many bits are set: in it_8026E5A0 a mask of 0x5 gives one response, one landing and
  // one callback.
  if (!(m & Touch)) return;
  if (m & Respond) call_from<Self, Response>(cpu, {gobj, m});
  if (m & kFloor) land_now<Self>(cpu, gobj);
  callback<Self>(cpu, cb, gobj);
}

void it_8026E5A0(Cpu& cpu) { air_step_any_touch<at::it_8026E5A0, true, kAny, 0xE, at::it_80276FC4>(cpu); }
void it_8026E664(Cpu& cpu) { air_step_any_touch<at::it_8026E664, false, 0xD, kWalls, at::it_80276FC4>(cpu); }
// A ceiling touch counts here but gets no response, so a mask of 0x2 leads straight to the
// callback.
void it_8026E71C(Cpu& cpu) { air_step_any_touch<at::it_8026E71C, true, kAny, kWalls, at::it_80276D9C>(cpu); }

// Walls get the it_80276D9C response and the floor goes through the full landing chain. A ceiling
// touch is part of the mask but has no effect in this step.
void it_8026E7E0(Cpu& cpu) {
  constexpr u32 self = at::it_8026E7E0;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cb = cpu.regs.gpr[4];
  const u32 m = touch_mask<self>(cpu, gobj, true);
  if (m & kWalls) call_from<self, at::it_80276D9C>(cpu, {gobj, m});
  if ((m & kFloor) && landing_chain<self, at::it_8026DE98, false>(cpu, gobj)) callback<self>(cpu, cb, gobj);
}

void it_8026E8C4(Cpu& cpu) {
  constexpr u32 self = at::it_8026E8C4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  // Both callbacks are copied out of r4 and r5 before any call, since guest calls may overwrite
  // these registers.
  const u32 landed = cpu.regs.gpr[4];
  const u32 airborne = cpu.regs.gpr[5];
  const u32 item = item_of(cpu, gobj);
  if (run<self, at::mpColl_8004B108>(cpu, gobj, true) == 0) {
    go_airborne<self>(cpu, gobj);
    callback<self, 1>(cpu, airborne, gobj);
    return;
  }
  call_from<self, at::it_80277040>(cpu, {gobj});
  // A nonzero wall query clears the guard, which makes the test below fail and lets the landed
  // callback run again. While the event flag is set and the guard is nonzero, the step ends
  // quietly, so the callback is not repeated on each grounded step.
  if (call_from<self, at::it_80276308>(cpu, {gobj}) != 0) set_word(cpu, item + it::landing_guard, 0);
  if (flag(cpu, item, it::ground_event_done) && word(cpu, item + it::landing_guard) != 0) return;
  call_from<self, at::it_80276CEC>(cpu, {gobj});
  callback<self, 0>(cpu, landed, gobj);
}

// ---- Line probes ----

// mpCheckAllRemap over from..to with the crossing into the frame slot;
// a crossing (result 1) replaces the end point.
template <u32 Self>
void probe(Cpu& cpu, u32 frame_size, u32 slot_offset, u32 out4, u32 out5, u32 last) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, frame_size);
  const u32 from = r.gpr[4];
  const u32 to = r.gpr[5];
  // The slot address is taken after the frame is entered, because it lies in that frame. The slot
  // needs 12 bytes, so an offset plus 12 must stay within the frame size: 28 + 12 = 40 of 56 in
  // the first probe.
  const u32 slot = r.gpr[1] + slot_offset;
  set_fpr(r, 1, f32_at(cpu, from));
  set_fpr(r, 2, f32_at(cpu, from + 4));
  set_fpr(r, 3, f32_at(cpu, to));
  set_fpr(r, 4, f32_at(cpu, to + 4));
  const u32 out6 = r.gpr[6];
  // Only x and y of the two points go in, through f1 to f4. Any result other than 1 counts as no
  // crossing and leaves the caller's end point untouched; on 1 all three words of it are
  // overwritten.
  if (call_from<Self, at::mpCheckAllRemap>(cpu, {slot, out4, out5, out6, 0xFFFFFFFF, last}) != 1) {
    r.gpr[3] = 0;
    return;
  }
  copy_words(cpu, to, slot, 12);
  r.gpr[3] = 1;
}

void it_8026E9A4(Cpu& cpu) { probe<at::it_8026E9A4>(cpu, 56, 28, 0, 0, 0xFFFFFFFF); }
void it_8026EA20(Cpu& cpu) {
  probe<at::it_8026EA20>(cpu, 64, 36, cpu.regs.gpr[7], cpu.regs.gpr[8], 0xFFFFFFFF);
}
void it_8026EA9C(Cpu& cpu) {
  probe<at::it_8026EA9C>(cpu, 64, 40, cpu.regs.gpr[7], cpu.regs.gpr[8], cpu.regs.gpr[9]);
}

// Each row ties a guest address to its replacement and to the register that carries its result.
// The rows must stay in ascending address order, or the assertion below stops the build.
constexpr game::Port kPorts[] = {
    {at::it_8026D564, result_run<at::it_8026D564, at::mpColl_8004B108, true>, rk::r3},
    {at::it_8026D5CC, result_run<at::it_8026D5CC, at::mpColl_8004B108, false>, rk::r3},
    {at::it_8026D604, it_8026D604, rk::r3},
    {at::it_8026D62C, it_8026D62C, rk::none},
    {at::it_8026D6F4, it_8026D6F4, rk::none},
    {at::it_8026D78C, it_8026D78C, rk::none},
    {at::it_8026D82C, it_8026D82C, rk::none},
    {at::it_8026D8A4, it_8026D8A4, rk::r3},
    {at::it_8026D938, it_8026D938, rk::none},
    {at::it_8026D9A0, result_run<at::it_8026D9A0, at::mpColl_800477E0, true>, rk::r3},
    {at::it_8026DA08, result_run<at::it_8026DA08, at::mpColl_800471F8, true>, rk::r3},
    {at::it_8026DA70, result_run<at::it_8026DA70, at::mpColl_800471F8, false>, rk::r3},
    {at::it_8026DAA8, raw_mask<at::it_8026DAA8, true>, rk::r3},
    {at::it_8026DB40, raw_mask<at::it_8026DB40, false>, rk::r3},
    {at::it_8026DBC8, it_8026DBC8, rk::r3},
    {at::it_8026DC24, it_8026DC24, rk::r3},
    {at::it_8026DD5C, it_8026DD5C, rk::r3},
    {at::it_8026DDFC, break_roll<at::it_8026DDFC>, rk::r3},
    {at::it_8026DE98, break_roll<at::it_8026DDFC>, rk::r3},
    {at::it_8026DF34, it_8026DF34, rk::r3},
    {at::it_8026DFB0, masked_touch<at::it_8026DFB0, true, 0xF>, rk::r3},
    {at::it_8026E058, masked_touch<at::it_8026E058, false, 0xD>, rk::r3},
    {at::it_8026E0F4, it_8026E0F4, rk::none},
    {at::it_8026E15C, it_8026E15C, rk::none},
    {at::it_8026E248, it_8026E248, rk::none},
    {at::it_8026E32C, it_8026E32C, rk::r3},
    {at::it_8026E414, it_8026E414, rk::none},
    {at::it_8026E4D0, it_8026E4D0, rk::none},
    {at::it_8026E5A0, it_8026E5A0, rk::none},
    {at::it_8026E664, it_8026E664, rk::none},
    {at::it_8026E71C, it_8026E71C, rk::none},
    {at::it_8026E7E0, it_8026E7E0, rk::none},
    {at::it_8026E8C4, it_8026E8C4, rk::none},
    {at::it_8026E9A4, it_8026E9A4, rk::r3},
    {at::it_8026EA20, it_8026EA20, rk::r3},
    {at::it_8026EA9C, it_8026EA9C, rk::r3},
};
static_assert(game::ascending(kPorts));
// Adding or removing a row means updating this count as well.
static_assert(sizeof(kPorts) / sizeof(kPorts[0]) == 36);

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_itgroundcoll
