// The entry states beyond their counters: entering EntryStart and EntryEnd
// (the entry object sized, turned and placed for a leader only, the frame
// words in their order, the effect, sound and colour), the growth and the
// shrinking, the collision with the box, the callbacks that keep the object
// at the fighter and let a follower take its height from the leader, and the
// missing-joint halts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_movement_entry_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kEnterStart = 0x800C6408, kStartPhys = 0x800C6740, kStartColl = 0x800C6950;
constexpr u32 kStartKeep = 0x800C69F4, kSetMtxDirty = 0x800C6AFC, kEnterEnd = 0x800C6B6C;
constexpr u32 kEndPhys = 0x800C6D38, kEndColl = 0x800C6E90, kEndKeep = 0x800C6F34;
constexpr u32 kLands = 0x800C63BC, kLosesFloor = 0x800C63E0, kRespawnSubKeep = 0x800D55B4;
constexpr u32 kEntityAt = 0x8003418C, kAccessory = 0x8007E620, kDirtySub = 0x803732E8, kOffset = 0x800804EC;
constexpr u32 kSpawn = 0x800676F0, kSound = 0x80024304, kColour = 0x800BFFD0, kAssert = 0x80388220;
constexpr u32 kAirColl = 0x80083E64, kGroundColl = 0x800846B0;
constexpr u32 kRoot = 0x80A30000, kObject = 0x80A40000, kObjectDesc = 0x80A50000;
constexpr u32 kLeadGObj = 0x80AE0000, kLead = 0x80AF0000, kPartnerGObj = 0x80B00000, kPartner = 0x80B10000;
constexpr u32 kFileName = 0x804D3C78, kJointText = 0x804D3C80;
// The state-change stub writes this over the words at 0x21B0 and 0x2340, so what a test finds
// there afterwards tells whether the code stored its own value before that call (marker left) or
// after it (marker replaced).
constexpr u32 kMarker = 0x13579BDF;
constexpr f32 kH = 0.3333333432674408f;  // the object's distance as the stand-in gives it

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Gives b - a * c. The product of two singles is exact in a double and fma adds b before rounding,
// so no rounded product enters the result. With a = -0.75, c = kH and b = 8.9 it comes to about
// 9.15.
f32 fused_minus(f32 a, f32 c, f32 b) { return f32(std::fma(-f64(a), f64(c), f64(b))); }
// Gives a * c + b on the same terms; the argument order is factor, factor, addend.
f32 fused(f32 a, f32 c, f32 b) { return f32(std::fma(f64(a), f64(c), f64(b))); }
// The double holds the product of two singles exactly, so the cast to f32 is the only rounding and
// the expected bits do not depend on how the host evaluates float expressions.
f32 mul(f32 a, f32 c) { return f32(f64(a) * f64(c)); }
f32 add(f32 a, f32 b) { return f32(f64(a) + f64(b)); }

// Builds the small world the entry callbacks read: a fighter whose byte at 0x221F makes it leader
// or follower, a leader and a partner reachable through kEntityAt, and a root joint. The tests set
// the fields, run one function by address, then compare the calls and the memory left behind.
class Entry : public ft_state_test::FighterStateFixture {
 protected:
  Entry() {
    f.register_unit("vantor/ft/ft_0C31");
    // The distance is returned in the first float register, so each expected x in these tests is
    // built from kH.
    stand_in(kOffset, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(kH); });
    // The state change forgets the accessory callback, as the real one may.
    stand_in(kChangeMotionState, [](rt::Cpu& cpu) {
      // Both words are overwritten in the middle of the function under test; a callback stored
      // before the state change would therefore be lost, and a test would find the marker in its
      // place.
      rt::write32(cpu, kFighter + 0x21B0, kMarker);
      rt::write32(cpu, kFighter + 0x2340, kMarker);
    });
    // Throwing ends the run at the halt. If the stub returned, the function would go on and use
    // the null joint.
    stand_in(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    // The index in r4 picks the answer: 0 gives the leader, any other value gives whatever partner
    // holds at the time of the call, so a test can change the partner between runs.
    stand_in(kEntityAt, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == 0 ? kLeadGObj : partner; });
    // An object's joint sits at +0x28 and its fighter data at +0x2C. The leader and the partner
    // get only the data pointer, which is all these tests need from them.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kLeadGObj + 0x2C, kLead);
    f.set_u32(kPartnerGObj + 0x2C, kPartner);
    // This number must come back as the first argument of kEntityAt and as an argument of kSpawn,
    // so the tests expect 3 there.
    f.set_u8(kFighter + 0xC, 3);
  }
  // Writes the whole byte, which clears its other bits as well; bit 0x08 is the one that makes the
  // fighter a follower.
  void follower(bool on) { f.set_u8(kFighter + 0x221F, on ? 0x08 : 0x00); }
  // The stores of the last run to the words sp+from .. sp+to of the frame of
  // `size` bytes that the function opened, as "offset: value".
  std::vector<std::string> frame_stores(u32 size, u32 from, u32 to) {
    // After the run r1 is back at the caller's value, so the frame the function had opened starts
    // size bytes below it.
    const u32 sp = f.cpu().regs.gpr[1] - size;
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log)) {
      const u32 at = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      // The range is half open: from is included and to is not. The address is replaced by its
      // offset and the rest of the text is kept, so a store to sp+72 reads as 72 followed by a
      // colon and the value.
      if (at >= sp + from && at < sp + to) out.push_back(std::to_string(at - sp) + s.substr(8));
    }
    return out;
  }
  // Every call made since call `before` came from the function's frame of
  // `size` bytes, but calls made inside the unit's own dirty marking, which
  // opens 24 bytes more.
  void expect_frame(std::size_t before, u32 size) {
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      // A call belongs to the nested frame when its return address is the first call site inside
      // kSetMtxDirty. That frame lies under the function's own, hence the stack pointer is 24
      // bytes lower.
      const bool nested = f.calls()[i].lr == site(kSetMtxDirty, 0);
      EXPECT_EQ(f.calls()[i].sp, f.cpu().regs.gpr[1] - size - (nested ? 24 : 0));
    }
  }
  // The last state change: to `state` with `flags`, from frame 0.0 at rate
  // 1.0 without blending.
  void expect_entered(u32 state, u32 flags) {
    // Needs at least one recorded state change, as back() on an empty list is undefined.
    const auto change = state_changes().back();
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, flags);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
  }
  // Zero stands for no partner and is what a test gets unless it sets another value.
  u32 partner = 0;
};

// Runs the same entry five times. The leader cases differ only in the flag word of the new object,
// which decides whether its matrix is marked dirty; the follower case must do the shared work and
// leave the object alone.
TEST_F(Entry, EntryStartSizesTurnsAndPlacesTheObjectForALeaderOnly) {
  plant(kEnterStart, {kChangeMotionState, kAccessory, kDirtySub, kDirtySub, kOffset, kDirtySub, kSpawn, kSound,
                      kColour});
  // The object becomes known only through this call, which stores its pointer at 0x20A0. The code
  // has to read the pointer after the call, since each case starts with a zero there.
  stand_in(kAccessory, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x20A0, kObject); });
  f.set_u32(0x804D6514, kObjectDesc);
  f.set_u32(kCommonData + 0x6BC, 37);
  set_field(0x2C, -0.75f);
  set_field(0x38, 1.1f);
  set_field(0x220, 0.7f);
  set_field(0xB0, 8.9f);
  set_field(0xB4, 2.5f);
  set_field(0xB8, 0.25f);
  // The object's size is the product of the two scale fields, here 1.1 * 0.7, about 0.77, and it
  // is used for all three axes.
  const f32 s = mul(1.1f, 0.7f);
  // A quarter turn times the facing, about -1.178. The product stays a double until it is stored,
  // so the expected bits come from the store's own conversion; a rounding cast could differ in the
  // last bit.
  const f32 turn = std::bit_cast<f32>(ppc::stfs_bits(1.5707963267948966 * -0.75));
  // The factor is given by its bit pattern to keep the double exact, and the product is rounded to
  // a single once.
  const f32 rise = f32(std::bit_cast<f64>(0x3FF7F52007DD4413ull) * f64(s));
  // Facing -0.75 puts the object on the positive side of the fighter: 8.9 + 0.75 * kH, about 9.15.
  const f32 x = fused_minus(-0.75f, kH, 8.9f);
  struct Case {
    const char* name;
    bool follower;
    u32 flags;  // of the new object
    u32 marks;  // DirtySub calls
  };
  // Marking is skipped when 0x02000000 is set, or when 0x40 is set without 0x00800000. The
  // leader's three marks belong to the size, the turn and the position; each tests the flags
  // again, and the stub leaves them unchanged, so the count is three or none.
  const Case cases[] = {
      {"leader", false, 0, 3},
      {"leader, object already dirty", false, 0x40, 0},
      {"leader, dirty bit with 0x00800000", false, 0x00800040, 3},
      {"leader, object not to be marked", false, 0x02000000, 0},
      {"follower", true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    follower(c.follower);
    // Starts with another bit set, so that the later 0x41 proves bit 0x40 was added and the rest
    // of the byte kept.
    f.set_u8(kFighter + 0x2219, 0x01);
    f.set_u32(kFighter + 0x20A0, 0);
    f.set_u32(kObject + 0x14, c.flags);
    // No expected result equals -9.0, so a value still there shows that the follower path did not
    // write these fields.
    for (const u32 o : {0x2360u, 0x2364u, 0x2368u}) set_field(o, -9.0f);
    f.clear_calls();
    run(kEnterStart);
    expect_frame(0, 104);
    std::vector<u32> want = {kChangeMotionState};
    // Size and turn are marked before the distance is asked for, and the position after it,
    // because the position needs that distance.
    if (!c.follower && c.marks) want.insert(want.end(), {kAccessory, kDirtySub, kDirtySub, kOffset, kDirtySub});
    if (!c.follower && !c.marks) want.insert(want.end(), {kAccessory, kOffset});
    want.insert(want.end(), {kSpawn, kSound, kColour});
    EXPECT_EQ(order(), want);
    // The count is set before the state change, the callback after it.
    EXPECT_EQ(word(0x2340), kMarker);
    EXPECT_EQ(word(0x21B0), kStartKeep);
    expect_entered(323, 0);
    EXPECT_EQ(byte(0x2219), 0x41);
    const auto spawn = f.calls_to(kSpawn).back();
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
    EXPECT_EQ(spawn.arg(5), 3u);
    EXPECT_EQ(spawn.arg(6), 0x43Eu);
    EXPECT_EQ(spawn.arg(7), kRoot);
    // These are the three words EntryEnd later copies into the root joint's scale.
    EXPECT_EQ(spawn.arg(8), kFighter + 0x2348);
    EXPECT_FALSE(spawn.float_args());
    EXPECT_EQ(f.calls_to(kSound).back().arg(3), 139u);
    const auto colour = f.calls_to(kColour).back();
    EXPECT_EQ(colour.arg(3), kFighter);
    EXPECT_EQ(colour.arg(4), 117u);
    EXPECT_EQ(colour.arg(5), 0u);
    for (const auto& mark : f.calls_to(kDirtySub)) EXPECT_EQ(mark.arg(3), kObject);
    if (c.follower) {
      EXPECT_EQ(word(0x20A0), 0u);
      for (const u32 o : {0x2360u, 0x2364u, 0x2368u}) EXPECT_EQ(field(o), -9.0f);
      EXPECT_EQ(frame_stores(104, 16, 76), std::vector<std::string>{});
      continue;
    }
    const auto accessory = f.calls_to(kAccessory).back();
    EXPECT_EQ(accessory.arg(3), kFighter);
    EXPECT_EQ(accessory.arg(4), kObjectDesc);
    EXPECT_EQ(f.calls_to(kOffset).back().arg(3), kFighter);
    // 0x2364 keeps the full size and 0x2360 the full rise, from which the later callbacks scale
    // down. 0x2368 is the current rise and starts out equal to the full one.
    EXPECT_EQ(field(0x2364), s);
    EXPECT_EQ(field(0x2368), rise);
    EXPECT_EQ(field(0x2360), rise);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(single(kObject + 0x2C + 4 * i), s);
    EXPECT_EQ(single(kObject + 0x1C), 0.0f);
    EXPECT_EQ(bits(single(kObject + 0x20)), bits(turn));
    EXPECT_EQ(single(kObject + 0x24), 0.0f);
    EXPECT_EQ(single(kObject + 0x28), 0.0f);
    EXPECT_EQ(bits(single(kObject + 0x38)), bits(x));
    EXPECT_EQ(single(kObject + 0x3C), 2.5f);
    EXPECT_EQ(single(kObject + 0x40), 0.25f);
    const auto hex = [](f32 v) { return fmt::format(": {:08X}", bits(v)); };
    const std::string zero = hex(0.0f);
    // Pins the order of the stores as well as the values: the size from the last word to the
    // first, the turn with its zeros before the angle, then the position in ascending order. As
    // the whole list is compared, a store elsewhere between sp+16 and sp+76 would fail too.
    EXPECT_EQ(frame_stores(104, 16, 76),
              (std::vector<std::string>{"72" + hex(s), "68" + hex(s), "64" + hex(s), "48" + zero, "44" + zero,
                                        "36" + zero, "40" + hex(turn), "24" + hex(x), "28" + hex(2.5f),
                                        "32" + hex(0.25f)}));
    std::vector<std::string> entry_words;
    // rfind with position 0 tests only the start of the text. The literals are absolute addresses
    // inside the fighter at kFighter, so they must follow if that base moves.
    for (const std::string& t : fighter_stores())
      if (t.rfind("80612360", 0) == 0 || t.rfind("80612364", 0) == 0 || t.rfind("80612368", 0) == 0)
        entry_words.push_back(t.substr(0, 8));
    EXPECT_EQ(entry_words, (std::vector<std::string>{"80612364", "80612368", "80612360"}));
  }
}

// The leader's end height is the base at 0x2344 plus the full rise, 10.1 + 3.3, about 13.4. A
// follower takes the leader's 77.5 instead and needs one more call for it.
TEST_F(Entry, EntryEndRestoresTheScaleAndLiftsToTheTop) {
  plant(kEnterEnd, {kDirtySub, kEntityAt, kChangeMotionState});
  f.set_u32(kCommonData + 0x6C0, 45);
  // Clear flags make the scale change mark the root dirty; with 0x40 set alone the expected call
  // would be missing.
  f.set_u32(kRoot + 0x14, 0);
  // Gives 1.25, 1.75 and 2.25, which differ per axis and are exact in binary, so swapped axes show
  // and plain equality is enough.
  for (u32 i = 0; i < 3; ++i) set_field(0x2348 + 4 * i, 1.25f + 0.5f * f32(i));
  set_field(0x2344, 10.1f);
  set_field(0x2360, 3.3f);
  f.set_f32(kLead + 0xB4, 77.5f);
  for (const bool sub : {false, true}) {
    SCOPED_TRACE(sub);
    follower(sub);
    f.set_u8(kFighter + 0x2219, 0x02);
    set_field(0xB4, -1.0f);
    f.clear_calls();
    run(kEnterEnd);
    expect_frame(0, 48);
    EXPECT_EQ(order(), sub ? (std::vector<u32>{kDirtySub, kEntityAt, kChangeMotionState})
                           : (std::vector<u32>{kDirtySub, kChangeMotionState}));
    EXPECT_EQ(f.calls_to(kDirtySub).back().arg(3), kRoot);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(single(kRoot + 0x2C + 4 * i), 1.25f + 0.5f * f32(i));
    EXPECT_EQ(bits(field(0xB4)), bits(sub ? 77.5f : add(10.1f, 3.3f)));
    if (sub) {
      EXPECT_EQ(f.calls_to(kEntityAt).back().arg(3), 3u);
      EXPECT_EQ(f.calls_to(kEntityAt).back().arg(4), 0u);
    }
    expect_entered(324, 0x3000);
    EXPECT_EQ(byte(0x2219), 0x42);
    // The marker shows the count was stored before the state change, and the next check shows the
    // callback was stored after it.
    EXPECT_EQ(word(0x2340), kMarker);
    EXPECT_EQ(word(0x21B0), kEndKeep);
  }
}

// Both callbacks turn the frames left into a weight w and scale the object's height and the
// fighter's rise by it. Only EntryStart also grows the root joint, and it does so for a follower
// too.
TEST_F(Entry, GrowthAndShrinkingFollowTheFramesLeft) {
  plant(kStartPhys, {kDirtySub, kDirtySub, kEntityAt});
  plant(kEndPhys, {kDirtySub, kEntityAt});
  f.set_u32(kFighter + 0x20A0, kObject);
  f.set_u32(kRoot + 0x14, 0);
  f.set_u32(kObject + 0x14, 0);
  // The root's vertical scale starts from this value rather than from zero; at w = 1 it reaches
  // the full 1.7.
  common(0x6C4, 0.125f);
  set_field(0x2348, 1.3f);
  set_field(0x234C, 1.7f);
  set_field(0x2350, 1.9f);
  set_field(0x2354, 1.3f);
  set_field(0x235C, 1.9f);
  set_field(0x2344, 10.1f);
  set_field(0x2360, 3.3f);
  set_field(0x2364, 0.77f);
  f.set_f32(kLead + 0xB4, 77.5f);
  struct Case {
    u32 fn, frames, left;
    bool sub;
  };
  // EntryEnd measures against the EntryStart length: 45 left of 30 is more
  // than the full size. More left than the length, and a count run past 0,
  // are huge unsigned words, not negative ones.
  const Case cases[] = {
      {kStartPhys, 30, 29, false}, {kStartPhys, 30, 1, false},  {kStartPhys, 30, 0, false},
      {kStartPhys, 30, 31, false}, {kStartPhys, 7, 3, true},    {kEndPhys, 30, 45, false},
      {kEndPhys, 30, 12, false},   {kEndPhys, 30, 0, false},    {kEndPhys, 30, 5, true},
      {kEndPhys, 30, 0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fn << " " << c.frames << " " << c.left << " " << c.sub);
    follower(c.sub);
    f.set_u32(kCommonData + 0x6BC, c.frames);
    f.set_u32(kFighter + 0x2340, c.left);
    set_field(0x2358, -5.0f);
    set_field(0x2368, -5.0f);
    set_field(0xB4, -1.0f);
    for (u32 i = 0; i < 3; ++i) f.set_f32(kObject + 0x2C + 4 * i, -5.0f);
    f.clear_calls();
    run(c.fn);
    expect_frame(0, c.fn == kStartPhys ? 80 : 72);
    const bool start = c.fn == kStartPhys;
    // The counts convert as unsigned words.
    const f32 w = start ? f32(f64(f32(c.frames - c.left)) / f64(f32(c.frames)))
                        : f32(f64(f32(c.left)) / f64(f32(c.frames)));
    if (start) {
      // For w = 1/30 this is 0.125 + 1.575 / 30, about 0.1775.
      EXPECT_EQ(bits(field(0x2358)), bits(fused(w, f32(f64(1.7f) - f64(0.125f)), 0.125f)));
      EXPECT_EQ(single(kRoot + 0x30), field(0x2358));
      EXPECT_EQ(single(kRoot + 0x2C), 1.3f);
      EXPECT_EQ(single(kRoot + 0x34), 1.9f);
    } else {
      EXPECT_EQ(field(0x2358), -5.0f);
    }
    std::vector<u32> want;
    if (start) want.push_back(kDirtySub);
    // A follower copies the leader's height and leaves its own rise and the object as they were,
    // which the -5.0 values planted above reveal.
    if (c.sub) {
      want.push_back(kEntityAt);
      EXPECT_EQ(f.calls_to(kEntityAt).back().arg(3), 3u);
      EXPECT_EQ(f.calls_to(kEntityAt).back().arg(4), 0u);
      EXPECT_EQ(field(0xB4), 77.5f);
      EXPECT_EQ(field(0x2368), -5.0f);
      EXPECT_EQ(single(kObject + 0x30), -5.0f);
    } else {
      want.push_back(kDirtySub);
      // With 12 left of 30 the rise is 3.3 * 0.4 = 1.32, the fighter stands at about 11.42 and the
      // object's height is 0.77 * 0.4 = 0.308. Width and depth stay at 0.77.
      const f32 rise = mul(3.3f, w);
      EXPECT_EQ(bits(field(0x2368)), bits(rise));
      EXPECT_EQ(bits(field(0xB4)), bits(add(10.1f, rise)));
      EXPECT_EQ(single(kObject + 0x2C), 0.77f);
      EXPECT_EQ(bits(single(kObject + 0x30)), bits(mul(0.77f, w)));
      EXPECT_EQ(single(kObject + 0x34), 0.77f);
      EXPECT_EQ(f.calls_to(kDirtySub).back().arg(3), kObject);
    }
    EXPECT_EQ(order(), want);
    // When both joints are marked the root comes first; the object's mark was checked as the last
    // call.
    if (start) {
      EXPECT_EQ(f.calls_to(kDirtySub).front().arg(3), kRoot);
    }
  }
}

// The rise goes into the second word of the box at 0x236C before the collision call reads the box.
// A follower uses the leader's 9.75 in place of its own 4.25.
TEST_F(Entry, CollisionUsesTheLeadersRiseAndTheAirborneFlag) {
  for (const u32 fn : {kStartColl, kEndColl}) plant(fn, {kEntityAt, kAirColl, kGroundColl});
  set_field(0x2368, 4.25f);
  f.set_f32(kLead + 0x2368, 9.75f);
  struct Case {
    u32 fn;
    bool sub;
    u32 airborne;
  };
  // The value 2 shows that only exactly 1 counts as airborne; 0 and 2 both take the ground
  // collision.
  const Case cases[] = {{kStartColl, false, 1}, {kStartColl, true, 0}, {kEndColl, false, 0},
                        {kEndColl, true, 1},    {kEndColl, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fn << " " << c.sub << " " << c.airborne);
    follower(c.sub);
    f.set_u32(kFighter + 0xE0, c.airborne);
    set_field(0x2370, -1.0f);
    f.clear_calls();
    run(c.fn);
    expect_frame(0, 40);
    EXPECT_EQ(field(0x2370), c.sub ? 9.75f : 4.25f);
    const u32 coll = c.airborne == 1 ? kAirColl : kGroundColl;
    EXPECT_EQ(order(), c.sub ? (std::vector<u32>{kEntityAt, coll}) : (std::vector<u32>{coll}));
    const auto call = f.calls_to(coll).back();
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.arg(4), kFighter + 0x236C);
    // The callback fits the change that can happen: an airborne fighter may land and a grounded
    // one may lose its floor.
    EXPECT_EQ(call.arg(5), c.airborne == 1 ? kLands : kLosesFloor);
  }
}

// The leader first settles its height against the partner, then places the object there. A
// follower copies the leader's height and stops. Each path uses one of the two kEntityAt sites.
TEST_F(Entry, KeepCallbacksPlaceTheObjectAndTakeTheHigherHeight) {
  for (const u32 fn : {kStartKeep, kEndKeep}) plant(fn, {kEntityAt, kEntityAt, kOffset, kSetMtxDirty}, {kSetMtxDirty});
  plant(kSetMtxDirty, {kDirtySub});
  f.set_u32(kFighter + 0x20A0, kObject);
  set_field(0x2C, -1.0f);
  set_field(0xB0, 8.9f);
  set_field(0xB8, 0.25f);
  f.set_f32(kLead + 0xB4, 66.0f);
  struct Case {
    const char* name;
    bool sub;
    u32 partner;
    u8 out;
    f32 partner_y, y_after;
    u32 flags;
    bool marks;
  };
  // The partner's height is taken only when it is strictly greater, so an equal one changes
  // nothing and NaN fails the comparison. Bit 0x10 in the partner's byte at 0x221F rules it out
  // even at 6.5 against 2.0. The flag words vary alongside to cover the marking rule.
  const Case cases[] = {
      {"no partner", false, 0, 0, 0.0f, 2.0f, 0, true},
      {"higher partner lifts", false, kPartnerGObj, 0, 6.5f, 6.5f, 0x40, false},
      {"equal partner", false, kPartnerGObj, 0, 2.0f, 2.0f, 0x00800040, true},
      {"lower partner", false, kPartnerGObj, 0, 1.5f, 2.0f, 0, true},
      {"NaN partner", false, kPartnerGObj, 0, kNaN, 2.0f, 0, true},
      {"out of play partner", false, kPartnerGObj, 0x10, 6.5f, 2.0f, 0x02000000, false},
      {"follower takes the leader's height", true, 0, 0, 0.0f, 66.0f, 0, false},
  };
  for (const u32 fn : {kStartKeep, kEndKeep}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << fn << " " << c.name);
      partner = c.partner;
      follower(c.sub);
      f.set_u8(kPartner + 0x221F, c.out);
      f.set_f32(kPartner + 0xB4, c.partner_y);
      set_field(0xB4, 2.0f);
      f.set_u32(kObject + 0x14, c.flags);
      for (u32 i = 0; i < 3; ++i) f.set_f32(kObject + 0x38 + 4 * i, -3.0f);
      f.clear_calls();
      run(fn);
      expect_frame(0, 64);
      EXPECT_EQ(field(0xB4), c.y_after);
      EXPECT_EQ(f.calls_to(kEntityAt).at(0).arg(3), 3u);
      if (c.sub) {
        EXPECT_EQ(order(), std::vector<u32>{kEntityAt});
        EXPECT_EQ(f.calls_to(kEntityAt).at(0).arg(4), 0u);
        // Still the planted value: the follower path does not move the object.
        EXPECT_EQ(single(kObject + 0x38), -3.0f);
        continue;
      }
      std::vector<u32> want = {kEntityAt, kOffset};
      if (c.marks) want.push_back(kDirtySub);
      EXPECT_EQ(order(), want);
      EXPECT_EQ(f.calls_to(kEntityAt).at(0).arg(4), 1u);
      if (c.marks) {
        EXPECT_EQ(f.calls_to(kDirtySub).back().arg(3), kObject);
        // The return address lies inside kSetMtxDirty, which proves that the unit's own marking
        // function ran and made this call.
        EXPECT_EQ(f.calls_to(kDirtySub).back().lr, site(kSetMtxDirty, 0));
      }
      EXPECT_EQ(bits(single(kObject + 0x38)), bits(fused_minus(-1.0f, kH, 8.9f)));
      // The object gets the height after the lift, so the comparison with the partner has to come
      // before the placing.
      EXPECT_EQ(single(kObject + 0x3C), c.y_after);
      EXPECT_EQ(single(kObject + 0x40), 0.25f);
    }
  }
}

TEST_F(Entry, RespawnFollowerTakesOnlyAHigherLeaderHeight) {
  f.register_unit("vantor/ft/ft_0D4D");
  plant(kRespawnSubKeep, {kEntityAt});
  struct Case {
    f32 lead, own;
    bool copies;
  };
  // The copy needs leader > own. Equal heights and NaN on either side fail that, and 0.0 is not
  // above -0.0, so the fighter keeps its negative zero; the bitwise check below is what can see
  // this.
  for (const Case c : {Case{6.5f, 2.0f, true}, Case{2.0f, 2.0f, false}, Case{1.5f, 2.0f, false},
                       Case{kNaN, 2.0f, false}, Case{6.5f, kNaN, false}, Case{0.0f, -0.0f, false}}) {
    SCOPED_TRACE(::testing::Message() << c.lead << " " << c.own);
    f.set_f32(kLead + 0xB4, c.lead);
    set_field(0xB4, c.own);
    f.clear_calls();
    run(kRespawnSubKeep);
    expect_frame(0, 32);
    EXPECT_EQ(f.calls_to(kEntityAt).back().arg(3), 3u);
    EXPECT_EQ(f.calls_to(kEntityAt).back().arg(4), 0u);
    EXPECT_EQ(bits(field(0xB4)), bits(c.copies ? c.lead : c.own));
    // Counting the stores also catches a write that puts the same value back.
    EXPECT_EQ(fighter_stores().size(), c.copies ? 1u : 0u);
  }
}

// A null joint must reach the assertion with the expected file, number and text. Here no stub
// stores an object pointer after kAccessory, so the object stays null in EntryStart as well.
TEST_F(Entry, MissingJointsHalt) {
  plant(kEnterStart, {kChangeMotionState, kAccessory, kAssert, kAssert});
  plant(kStartPhys, {kAssert});
  plant(kEnterEnd, {kAssert});
  plant(kStartKeep, {kEntityAt, kOffset, kAssert});
  struct Case {
    const char* name;
    u32 fn;
    u32 line;
  };
  // No object created, or no root joint.
  f.set_u32(kFighter + 0x20A0, 0);
  const Case cases[] = {{"object of EntryStart", kEnterStart, 760},
                        {"root of EntryStart's growth", kStartPhys, 760},
                        {"root of EntryEnd", kEnterEnd, 760},
                        {"object placed by the keep callback", kStartKeep, 916}};
  f.set_u32(kCommonData + 0x6BC, 10);
  f.set_u32(kGObj + 0x28, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The object is handled for a leader only, so a follower would never get to these object
    // checks.
    follower(false);
    f.clear_calls();
    EXPECT_THROW(run(c.fn), std::runtime_error);
    const auto halt = f.calls_to(kAssert);
    // The throw stops the run at the first halt, so one call is expected even though EntryStart
    // has two assertion sites. The assertion also guards the indexing below.
    ASSERT_EQ(halt.size(), 1u);
    EXPECT_EQ(halt[0].arg(3), kFileName);
    EXPECT_EQ(halt[0].arg(4), c.line);
    EXPECT_EQ(halt[0].arg(5), kJointText);
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_entry_test
