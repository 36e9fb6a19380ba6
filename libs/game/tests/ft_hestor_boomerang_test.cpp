// Hestor's side special read from its states: the strong-throw test (an
// unsigned stick counter, a signed integer limit, the equal count), the
// throw entries with and without a boomerang out, the spawn in the hand and
// the launch with its three conditions, the catch entry and its release on
// the script's request, on another action or on a change of ground, the
// ground/air switches that keep or lose the callback, the removals and the
// item's three queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "stub_call_args.h"

namespace korv::game::ft_hestor_boomerang {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using testing::kStackTop;

// The regions sit 0x10000 or more apart, so the tables filled in by the constructor (40 joints at
// 0x100 bytes each, 0x2800 in total) cannot run into one another.
constexpr u32 kAttrs = 0x80630000, kPartsTable = 0x80640000, kJoints = 0x80650000, kBoomerang = 0x80740000;

// Entry points of the code under test. The tests run them by address, and the callback slots in
// the fighter are compared against the same values.
constexpr u32 kOn21EC = 0x800EBF2C, kGet2219 = 0x800EBFCC, kIs5to13 = 0x800EBFDC, kIs1to13 = 0x800EC00C;
constexpr u32 kRemove0 = 0x800EC03C, kRemove1 = 0x800EC06C, kAngle = 0x800EC0C4, kAccessory = 0x800EC210;
constexpr u32 kEnter = 0x800EC354, kAirEnter = 0x800EC404, kCatchEnter = 0x800EC4B4, kCatchAnim = 0x800EC588;
constexpr u32 kAirCatchAnim = 0x800EC670, kCatchIasa = 0x800EC71C, kAirCatchIasa = 0x800EC810;
constexpr u32 kThrowColl = 0x800EC94C, kCatchColl = 0x800EC9C4, kEmptyColl = 0x800ECA1C;
constexpr u32 kAirThrowColl = 0x800ECA88, kAirCatchColl = 0x800ECB00, kAirEmptyColl = 0x800ECB58;

// Routines that the code under test calls. The tests plant them as call sites and decide their
// answers, so a wrong address here shows up as a missing call.
constexpr u32 kJointPos = 0x8000B1CC, kAtan2 = 0x80022C30, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kAnimUpdate = 0x8006EBA4, kFramesLeft = 0x8006F238, kBone = 0x8007500C, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kLanded = 0x80081D0C, kOnGround = 0x80082708, kWait = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730, kLanding = 0x800D5BF8, kBoomerangExists = 0x800EAD64;
constexpr u32 kKnockOut = 0x800EAF38, kCleanUp = 0x800EAF58;
constexpr u32 kHeldState = 0x8029FDBC, kSpawn = 0x802A013C, kLaunch = 0x802A0534, kRemoveItem = 0x802A07B4;
// The order matters: the catch interrupt test expects the checks to be called in exactly this
// sequence, up to the first one that accepts. Keep new entries in call order.
constexpr u32 kGroundChecks[] = {0x80096540, 0x800D695C, 0x800D6824, 0x800D68C0, 0x80091A4C, 0x800CAED0, 0x800CA094};
constexpr u32 kAirChecks[] = {0x8009665C, 0x800CB870};

// The empty TestBody makes the fixture a concrete class, so a test can also create it as a local
// variable. The table tests do this to give each case a fresh machine with no stores, calls or
// answers left from the case before.
struct HestorBoomerangReader : ft_state_test::FighterStateFixture {
  void TestBody() override {}
  HestorBoomerangReader() {
    f.register_unit("vantor/ft/kinds/ftHestor/fthestorspecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    // The angle test relies on these settings: a vertical stick of exactly 0.5 still counts as no
    // aim, and the angle is limited to 0.5 either way.
    f.set_f32(kAttrs + 0x14, 0.5f);
    f.set_f32(kAttrs + 0x18, 0.25f);
    f.set_f32(kAttrs + 0x1C, 2.0f);
    // Launch speed when the strong word at 0x2230 is nonzero; the next value, 2.25, is the speed
    // of a normal throw. They differ so that the launch test can tell which one was read.
    f.set_f32(kAttrs + 0x20, 3.5f);  // strong
    f.set_f32(kAttrs + 0x24, 2.25f);
    // An arbitrary marker that must come back as the last integer argument of the spawn call.
    f.set_u32(kAttrs + 0x2C, 0x9C);
    f.set_u32(kFighter + 0x5E8, kPartsTable);
    // Table entries are 16 bytes and start with the joint pointer, so entry i leads to the joint
    // at kJoints + 0x100 * i.
    for (u32 i = 0; i < 40; ++i) f.set_u32(kPartsTable + 16 * i, kJoints + 0x100 * i);
    // The answer is shifted by 3 so that a part number and its bone index cannot be confused. Part
    // 31 becomes bone 34, and the spawn test then expects the joint at kJoints + 0x2200.
    stand_in(kBone, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 3; });
    // The trigonometry gives real results, so a velocity or angle can be checked from the stick
    // values. A test that needs a fixed angle replaces the arctangent.
    float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    float_stand_in(kCos, [](f64 x) { return std::cos(x); });
    float_stand_in(kSin, [](f64 x) { return std::sin(x); });
  }
  // Integer results come back in r3; float results are read from fpr[1] instead.
  u32 r3() { return f.cpu().regs.gpr[3]; }
  // The calls as texts; the part-state setter's three arguments in full.
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls())
      out.push_back(c.target == 0x80074A4C
                        ? fmt::format("{:08X}({:08X})", c.target, fmt::join(testing::int_args(c, 3), ", "))
                        : testing::call_text(c));
    return out;
  }
};

// The callback writes its verdict to 0x2230 as 0 or 1, and a strong throw also sets bit 0x08 in
// the byte at 0x2072.
TEST_F(HestorBoomerangReader, StrongThrowNeedsAFullStickAndACountBelowTheLimit) {
  struct Case {
    const char* what;
    f32 stick;
    i32 frames;
    f32 extra;
    u8 count;
    u32 strong;
  };
  // The expected results fit a limit of frames plus extra. A count of 3 passes against 3 + 0.5 but
  // fails against 3 + 0.0, since the comparison is strict. The stick is compared by magnitude, and
  // there an equal value passes. 0xC8 must read as 200, above 100.5; as a signed byte it would be
  // -56 and pass. A limit of -100 must stay negative; read as unsigned it would be huge and let
  // 0x80 pass.
  const Case cases[] = {
      {"right, quick", 0.8f, 3, 0.5f, 2, 1},       {"left, quick", -0.8f, 3, 0.5f, 3, 1},
      {"count at the limit", 0.8f, 3, 0.0f, 3, 0}, {"threshold equal", 0.75f, 3, 0.5f, 0, 1},
      {"stick short", -0.7f, 3, 0.5f, 0, 0},       {"high count is unsigned", 0.9f, 100, 0.5f, 0xC8, 0},
      {"signed limit", 0.9f, -100, 0.5f, 0x80, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorBoomerangReader t;
    t.common(0x3C, 0.75f);
    t.f.set_u32(kCommonData + 0x40, u32(c.frames));
    t.common(0x44, c.extra);
    t.set_field(0x620, c.stick);
    t.f.set_u8(kFighter + 0x673, c.count);
    // The starting byte has bit 0x08 clear and others set, so the check below sees both the new
    // bit and the survival of its neighbours: 0x71 becomes 0x79.
    t.f.set_u8(kFighter + 0x2072, 0x71);
    // Filled with a pattern that is neither 0 nor 1, so the weak cases pass only if the callback
    // really stores a 0.
    t.f.set_u32(kFighter + 0x2230, 0xA5A5A5A5);
    t.run(kOn21EC);
    EXPECT_EQ(t.word(0x2230), c.strong);
    EXPECT_EQ(t.byte(0x2072), c.strong ? 0x79 : 0x71);
    // The byte before the changed one must stay as it was, which catches a store of the wrong
    // width or offset.
    EXPECT_EQ(t.byte(0x2071), 0u);
  }
}

// The two range queries look at the upper four bits of the byte at 0x2071. The values are picked
// around both ends of each range: 4 and 5, 0 and 1, 13 and 14.
TEST_F(HestorBoomerangReader, QueriesReadTheNibbleAndTheBit) {
  const u8 nibbles[] = {0, 1, 4, 5, 13, 14, 15};
  const u32 five[] = {0, 0, 0, 1, 1, 0, 0};
  const u32 one[] = {0, 1, 1, 1, 1, 0, 0};
  for (u32 i = 0; i < 7; ++i) {
    for (const u8 low : {u8(0x0), u8(0xF)}) {
      // The shift binds tighter than the OR, so 5 gives 0x50 and then 0x5F. Both must answer
      // alike, which shows the low nibble is ignored.
      f.set_u8(kFighter + 0x2071, u8(nibbles[i] << 4 | low));
      // Neighbouring bytes are all ones, so a read from the wrong offset would see 15 and answer 0
      // for values inside the range.
      f.set_u8(kFighter + 0x2070, 0xFF);
      f.set_u8(kFighter + 0x2072, 0xFF);
      run(kIs5to13);
      EXPECT_EQ(r3(), five[i]) << int(nibbles[i]);
      run(kIs1to13);
      EXPECT_EQ(r3(), one[i]) << int(nibbles[i]);
    }
  }
  // The query isolates bit 0x04. 0xFB has the other seven bits set and must give 0, and 0x08
  // catches a shift that is off by one.
  for (const auto& [byte, bit] :
       std::vector<std::pair<u8, u32>>{{0x04, 1}, {0xFB, 0}, {0xFF, 1}, {0x00, 0}, {0x08, 0}}) {
    f.set_u8(kFighter + 0x2219, byte);
    run(kGet2219);
    EXPECT_EQ(r3(), bit) << int(byte);
    // A query must leave memory alone.
    EXPECT_TRUE(testing::store_texts(log).empty());
  }
}

// Two ways to lose the boomerang: kRemove0 just forgets it, for an item that is already going
// away, while kRemove1 also has the item removed.
TEST_F(HestorBoomerangReader, RemovalsClearTheReferences) {
  plant(kRemove0, {kBoomerangExists});
  answer(kBoomerangExists, 0x5A);
  f.set_u32(kFighter + 0x222C, 1);
  f.set_u32(kFighter + 0x2234, kBoomerang);
  run(kRemove0);
  EXPECT_EQ(r3(), 0x5Au);  // the accessor's answer, as it is
  // The OR is zero only when both words are zero, so one check covers the flag at 0x222C and the
  // pointer at 0x2234.
  EXPECT_EQ(word(0x222C) | word(0x2234), 0u);
  // The stack pointer seen by the callee fixes the size of the caller's frame, here 8 bytes.
  EXPECT_EQ(f.calls().at(0).sp, kStackTop - 0x8);
  EXPECT_TRUE(f.calls_to(kRemoveItem).empty());

  for (const u32 ref : {0u, kBoomerang}) {
    HestorBoomerangReader t;
    t.plant(kRemove1, {kRemoveItem, kBoomerangExists});
    t.f.set_u32(kFighter + 0x222C, 1);
    t.f.set_u32(kFighter + 0x2234, ref);
    t.run(kRemove1);
    // With no pointer the removal returns at once. The flag at 0x222C keeps its 1, so this routine
    // cannot be relied on to reset a flag that has no item behind it.
    if (!ref) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      EXPECT_EQ(t.word(0x222C), 1u);
      continue;
    }
    // The item is removed before the accessor is asked, and the item call receives the pointer
    // that was held on entry, so that pointer must be read before the fields are cleared.
    EXPECT_EQ(t.calls(), (std::vector<std::string>{"802A07B4(80740000)", "800EAD64(80600000)"}));
    EXPECT_EQ(t.word(0x222C) | t.word(0x2234), 0u);
    EXPECT_EQ(t.f.calls().at(0).sp, kStackTop - 0x18);
  }
}

TEST_F(HestorBoomerangReader, ThrowEntriesPickTheEmptyStatesWhileABoomerangIsOut) {
  struct Case {
    u32 fn, out, state;
  };
  // The word at 0x222C is tested as a whole: 0x80000000 counts as out just as 1 does. The ground
  // entry then takes 352 instead of 350, the air entry 355 instead of 353.
  const Case cases[] = {{kEnter, 0, 350}, {kEnter, 0x80000000, 352}, {kAirEnter, 0, 353}, {kAirEnter, 1, 355}};
  for (const Case& c : cases) {
    HestorBoomerangReader t;
    t.plant(c.fn, {kChangeMotionState, kAnimUpdate});
    u32 slot_at_change = 0;
    t.stand_in(kChangeMotionState, [&](rt::Cpu& cpu) { slot_at_change = rt::read32(cpu, kFighter + 0x21EC); });
    t.f.set_u32(kFighter + 0x222C, c.out);
    // Both words start as all ones, so the two zero stores are real clears and not values that
    // were zero already.
    t.f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
    t.f.set_u32(kFighter + 0x2200, 0xFFFFFFFF);
    t.run(c.fn);
    const std::vector<std::string> stores = t.fighter_stores();
    ASSERT_GE(stores.size(), 3u);
    // The first three stores are pinned in order: the two request words are cleared, then the
    // callback goes in. Later stores are left free, hence the minimum size check before the slice.
    EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + 3),
              (std::vector<std::string>{"80612210: 00000000", "80612200: 00000000", "806121EC: 800EBF2C"}));
    EXPECT_EQ(slot_at_change, kOn21EC);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, c.state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    // The accessory callback is installed in all four cases, the empty states included. The
    // ground/air switches tested further down differ: there the empty states do not put it back.
    EXPECT_EQ(t.word(0x21BC), kAccessory);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kAnimUpdate}));
  }
}

TEST_F(HestorBoomerangReader, AccessorySpawnsTheBoomerangInTheHand) {
  struct Case {
    const char* what;
    u8 flags;
    u32 made;
  };
  // Bit 0x80 of the byte at 0x2210 asks for the spawn. 0x85 and 0xFF carry it, while 0x7F has the
  // other seven bits set and must do nothing at all.
  const Case cases[] = {{"spawned", 0x85, kBoomerang}, {"none made", 0xFF, 0}, {"no request", 0x7F, kBoomerang}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorBoomerangReader t;
    t.plant(kAccessory, {kBone, kJointPos, kBone, kSpawn, kHeldState, kAngle, kLaunch}, {kAngle});
    t.answer(kSpawn, c.made);
    t.f.set_u8(kFighter + 0x2210, c.flags);
    // A neighbour that must survive the clearing of the request bit.
    t.f.set_u8(kFighter + 0x2211, 0xEE);
    // Stale pointers in both item fields. They must be overwritten by the spawn's answer even when
    // that answer is null, or the fighter would go on pointing at an item it does not hold.
    t.f.set_u32(kFighter + 0x1984, 0x80770000);
    t.f.set_u32(kFighter + 0x2234, 0x80780000);
    t.set_field(0x2C, -1.0f);
    t.run(kAccessory);
    if (!(c.flags & 0x80)) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    // The request is used up even when no item was made, and the other seven bits stay: 0x85
    // becomes 0x05.
    EXPECT_EQ(t.byte(0x2210), c.flags & 0x7F);
    EXPECT_EQ(t.byte(0x2211), 0xEE);
    // Address of the local position vector: offset 0x24 in a frame of 0x40 bytes. The joint
    // routine fills it and the spawn reads it, so both must be given this same address.
    const u32 v = kStackTop - 0x40 + 0x24;
    const testing::StubCall pos = t.f.calls_to(kJointPos).at(0);
    EXPECT_EQ(pos.arg(3), kJoints + 0x100 * 34);
    EXPECT_EQ(pos.arg(4), 0u);
    EXPECT_EQ(pos.arg(5), v);
    const testing::StubCall spawn = t.f.calls_to(kSpawn).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), v);
    EXPECT_EQ(spawn.arg(5), 34u);
    // The bone lookup runs twice, once to find the joint and once for the spawn's bone argument.
    // The return addresses tell the two call sites apart.
    const auto bones = t.f.calls_to(kBone);
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0].lr, site(kAccessory, 0));
    EXPECT_EQ(bones[1].lr, site(kAccessory, 2));
    EXPECT_EQ(pos.lr, site(kAccessory, 1));
    EXPECT_EQ(spawn.arg(6), 0x9Cu);
    EXPECT_EQ(spawn.farg(1), -1.0);
    EXPECT_EQ(t.word(0x1984), c.made);
    EXPECT_EQ(t.word(0x2234), c.made);
    // The flag and the two callbacks depend on success. After a failed spawn they stay 0, so the
    // next throw entry does not believe a boomerang is out.
    EXPECT_EQ(t.word(0x222C), c.made ? 1u : 0u);
    EXPECT_EQ(t.word(0x21E8), c.made ? kKnockOut : 0u);
    EXPECT_EQ(t.word(0x21DC), c.made ? kCleanUp : 0u);
    EXPECT_TRUE(t.f.calls_to(kLaunch).empty());  // no launch request
  }
}

TEST_F(HestorBoomerangReader, LaunchNeedsTheRequestTheReferenceAndTheHeldState) {
  struct Case {
    const char* what;
    u32 request, ref, held, strong;
    bool launches;
  };
  // The request, the pointer and the held answer must all be nonzero. Using 0x100 and 0x80000000
  // as true values catches a test that looks at just the low byte or the sign.
  const Case cases[] = {
      {"strong", 0x100, kBoomerang, 1, 0x80000000, true}, {"normal", 1, kBoomerang, 0x80000000, 0, true},
      {"not held", 1, kBoomerang, 0, 1, false},           {"no boomerang", 1, 0, 1, 1, false},
      {"no request", 0, kBoomerang, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorBoomerangReader t;
    // The angle routine in the last list runs its own code here, because the velocity checked
    // below is its output. Its three callees are therefore planted on the next line.
    t.plant(kAccessory, {kBone, kJointPos, kBone, kSpawn, kHeldState, kAngle, kLaunch}, {kAngle});
    t.plant_sites(kAngle, {kAtan2, kCos, kSin});
    t.answer(kHeldState, c.held);
    t.f.set_u32(kFighter + 0x2200, c.request);
    t.f.set_u32(kFighter + 0x2204, 0x77);
    t.f.set_u32(kFighter + 0x2234, c.ref);
    t.f.set_u32(kFighter + 0x2230, c.strong);
    // A stick of (0.3, 0) gives an angle of 0, so the velocity is plainly (speed, 0, 0) and the
    // speed can be read from its first component.
    t.set_field(0x620, 0.3f);
    t.set_field(0x624, 0.0f);
    t.run(kAccessory);
    // The item is asked about its state only once the request and the pointer are both there, so
    // the query is not made with a null item.
    if (c.request && c.ref) {
      EXPECT_EQ(t.f.calls_to(kHeldState).at(0).arg(3), c.ref);
    } else {
      EXPECT_TRUE(t.f.calls_to(kHeldState).empty());
    }
    ASSERT_EQ(t.f.calls_to(kLaunch).size(), c.launches ? 1u : 0u);
    // A launch that is held back leaves the request standing, so a later run of the accessory can
    // still carry it out. The catch request at 0x2204 is not touched either.
    if (!c.launches) {
      EXPECT_EQ(t.word(0x2200), c.request);
      EXPECT_EQ(t.word(0x2204), 0x77u);
      continue;
    }
    const u32 v = kStackTop - 0x40 + 0x14;
    const testing::StubCall launch = t.f.calls_to(kLaunch).at(0);
    EXPECT_EQ(launch.arg(3), kBoomerang);
    EXPECT_EQ(launch.arg(4), v);
    EXPECT_EQ(launch.farg(1), 0.0);  // a level aim facing right
    const f32 speed = c.strong ? 3.5f : 2.25f;
    EXPECT_EQ(t.single(v), speed);
    EXPECT_EQ(t.single(v + 4), 0.0f);
    EXPECT_EQ(t.single(v + 8), 0.0f);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x2204), 0u);
  }
}

TEST_F(HestorBoomerangReader, CatchEntryIsAirOnlyForAnAirborneFlagOfOne) {
  // The airborne word is compared with exactly 1. Both 2 and 0x101 take the ground state, which
  // rules out a plain nonzero test and a test of the low byte.
  for (const auto& [airborne, state] : std::vector<std::pair<u32, u32>>{{0, 351}, {1, 354}, {2, 351}, {0x101, 351}}) {
    HestorBoomerangReader t;
    t.plant(kCatchEnter, {kChangeMotionState, kAnimUpdate});
    t.f.set_u32(kFighter + 0xE0, airborne);
    t.run(kCatchEnter);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, state) << airborne;
    EXPECT_EQ(changes[0].flags, 0u);
    // The catch installs the clean-up callback but leaves the knock-out slot at 0; a successful
    // spawn fills both.
    EXPECT_EQ(t.word(0x21DC), kCleanUp);
    EXPECT_EQ(t.word(0x21E8), 0u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kAnimUpdate}));
  }
}

TEST_F(HestorBoomerangReader, CatchAnimReleasesOnTheRequestThenEndsWithTheAnimation) {
  struct Case {
    const char* what;
    u32 fn, request, ref, frames_left;
    std::vector<u32> calls;
  };
  // Releasing and ending are independent steps in a fixed order. A release does not end the state
  // while frames remain (first case), and the end comes without a release when there was no
  // request (third case). In the last case both happen in one call, the release first.
  const Case cases[] = {
      {"ground release", kCatchAnim, 1, kBoomerang, 1, {kRemoveItem, kFramesLeft}},
      {"ground release, none", kCatchAnim, 0x80000000, 0, 0, {kFramesLeft, kWait}},
      {"ground no request", kCatchAnim, 0, kBoomerang, 0, {kFramesLeft, kWait}},
      {"air release and end", kAirCatchAnim, 2, kBoomerang, 0, {kRemoveItem, kFramesLeft, kFall}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorBoomerangReader t;
    t.plant(c.fn, {kRemoveItem, kFramesLeft, c.fn == kCatchAnim ? kWait : kFall});
    t.answer(kFramesLeft, c.frames_left);
    t.f.set_u32(kFighter + 0x2204, c.request);
    t.f.set_u32(kFighter + 0x2234, c.ref);
    t.run(c.fn);
    EXPECT_EQ(t.order(), c.calls);
    // The request is cleared in all four cases, also when there was no boomerang to release, so it
    // cannot act again on a later frame.
    EXPECT_EQ(t.word(0x2204), 0u);
    if (c.ref && c.request) {
      EXPECT_EQ(t.f.calls().at(0).arg(3), kBoomerang);
    }
  }
}

TEST_F(HestorBoomerangReader, CatchInterruptReleasesWhenAnotherActionIsTaken) {
  for (const bool air : {false, true}) {
    const std::vector<u32> checks = air ? std::vector<u32>(std::begin(kAirChecks), std::end(kAirChecks))
                                        : std::vector<u32>(std::begin(kGroundChecks), std::end(kGroundChecks));
    const u32 fn = air ? kAirCatchIasa : kCatchIasa;
    // The value of taken is the index of the check that accepts; one past the end means that none
    // does. With seven ground checks and two air checks this makes 8 and 3 rounds, each with and
    // without a boomerang.
    for (u32 taken = 0; taken <= checks.size(); ++taken) {
      for (const u32 ref : {0u, kBoomerang}) {
        SCOPED_TRACE(fmt::format("air {} taken {} ref {:X}", air, taken, ref));
        HestorBoomerangReader t;
        std::vector<u32> sites = checks;
        sites.push_back(kRemoveItem);
        t.plant(fn, sites);
        // 0x100 has a zero low byte, so the caller must test the whole answer.
        if (taken < checks.size()) t.answer(checks[taken], 0x100);
        t.f.set_u32(kFighter + 0x2234, ref);
        t.run(fn);
        // Checks run up to and including the one that accepts. With taken at 2, three checks are
        // expected; when none accepts, the minimum caps the count at the full list.
        std::vector<u32> expected(checks.begin(), checks.begin() + std::min<std::size_t>(taken + 1, checks.size()));
        // The release comes after the accepting check, so the boomerang is kept as long as the
        // catch goes on.
        if (taken < checks.size() && ref) expected.push_back(kRemoveItem);
        EXPECT_EQ(t.order(), expected);
        for (const testing::StubCall& call : t.f.calls())
          if (call.target != kRemoveItem) {
            EXPECT_EQ(call.arg(3), kGObj);
          }
      }
    }
  }
}

TEST_F(HestorBoomerangReader, CatchCollisionsReleaseAndFallOrLand) {
  struct Case {
    u32 fn, test, answer;
    std::vector<u32> calls;
  };
  // The two collision tests have opposite meanings: the ground state leaves on an answer of 0, the
  // air state on a nonzero one. Either way the boomerang is released before the fall or the
  // landing starts.
  const Case cases[] = {
      {kCatchColl, kOnGround, 1, {kOnGround}},
      {kCatchColl, kOnGround, 0, {kOnGround, kRemoveItem, kFall}},
      {kAirCatchColl, kLanded, 0, {kLanded}},
      {kAirCatchColl, kLanded, 2, {kLanded, kRemoveItem, kLanding}},
  };
  for (const Case& c : cases) {
    HestorBoomerangReader t;
    t.plant(c.fn, {c.test, kRemoveItem, c.fn == kCatchColl ? kFall : kLanding});
    t.answer(c.test, c.answer);
    t.f.set_u32(kFighter + 0x2234, kBoomerang);
    t.run(c.fn);
    EXPECT_EQ(t.order(), c.calls) << c.fn << " " << c.answer;
  }
}

TEST_F(HestorBoomerangReader, ThrowSwitchesKeepTheFrameAndOnlyTheArmedStatesReinstall) {
  struct Case {
    u32 fn, test, answer, state;
    bool switches, reinstalls;
  };
  // The armed states 350 and 353 swap with each other, and so do the empty states 352 and 355. The
  // odd answers 0x80 and 0x10000 make sure the whole word is tested.
  const Case cases[] = {
      {kThrowColl, kOnGround, 0, 353, true, true},     {kThrowColl, kOnGround, 1, 353, false, false},
      {kAirThrowColl, kLanded, 0x80, 350, true, true}, {kAirThrowColl, kLanded, 0, 350, false, false},
      {kEmptyColl, kOnGround, 0, 355, true, false},    {kEmptyColl, kOnGround, 0x10000, 355, false, false},
      {kAirEmptyColl, kLanded, 1, 352, true, false},   {kAirEmptyColl, kLanded, 0, 352, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} answers {:X}", c.fn, c.answer));
    HestorBoomerangReader t;
    const bool air = c.test == kLanded;
    t.plant(c.fn, {c.test, air ? kToGround : kToAir, kChangeMotionState});
    t.answer(c.test, c.answer);
    t.set_field(0x894, 17.25f);
    t.f.set_u32(kFighter + 0x21BC, 0x80790000);  // what the state change would have cleared
    t.stand_in(kChangeMotionState, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x21BC, 0); });
    t.run(c.fn);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), c.switches ? 1u : 0u);
    if (!c.switches) {
      EXPECT_EQ(t.order(), std::vector<u32>{c.test});
      EXPECT_EQ(t.word(0x21BC), 0x80790000u);
      continue;
    }
    // The ground/air transfer comes between the collision test and the state change, and it takes
    // the fighter data, not the object.
    EXPECT_EQ(t.f.calls().at(1).target, air ? kToGround : kToAir);
    EXPECT_EQ(t.f.calls().at(1).arg(3), kFighter);
    EXPECT_EQ(changes[0].state, c.state);
    EXPECT_EQ(changes[0].flags, 0x0C4C5080u);
    // The new state starts at the frame stored at 0x894, so the throw goes on where it was instead
    // of starting over.
    EXPECT_EQ(changes[0].frame, 17.25);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(t.word(0x21BC), c.reinstalls ? kAccessory : 0u);
  }
}

// The launch direction: the clamp to the limit, the velocity's sign by the
// facing, and the mirrored angle brought into [0, 2 pi) when facing left.
TEST_F(HestorBoomerangReader, LaunchAngleIsClampedAndMirroredWhenFacingLeft) {
  struct Case {
    const char* what;
    f32 aim, facing, vertical;
    f32 angle;  // before the mirror
  };
  // At a vertical stick of exactly 0.5 the angle collapses to zero but keeps its sign, so the last
  // case expects -0.0. The limit cuts 0.9 to 0.5 and -0.9 to -0.5.
  const Case cases[] = {
      {"up, right", 0.3f, 1.0f, 0.9f, 0.3f},
      {"up, left", 0.3f, -1.0f, 0.9f, 0.3f},
      {"down, left", -0.3f, -1.0f, 0.9f, -0.3f},
      {"past the limit", 0.9f, 1.0f, 0.9f, 0.5f},
      {"below the limit", -0.9f, -1.0f, -0.9f, -0.5f},
      {"at the threshold", 0.3f, 1.0f, 0.5f, 0.0f},
      {"at the threshold, down", -0.3f, 1.0f, -0.5f, -0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HestorBoomerangReader t;
    t.plant(kAngle, {kAtan2, kCos, kSin});
    const f32 aim = c.aim;
    // The arctangent is answered directly, so the clamp can be tested with an angle that does not
    // have to match the stick. Both halves of the paired register are set.
    t.stand_in(kAtan2, [aim](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(aim), f64(aim)}; });
    t.f.set_f32(kAttrs + 0x18, 0.25f);  // limit 0.5
    t.set_field(0x2C, c.facing);
    // A negative stick, while the arctangent must receive +0.4: the horizontal input goes in as a
    // magnitude, and the facing is applied afterwards.
    t.set_field(0x620, -0.4f);
    t.set_field(0x624, c.vertical);
    // Inputs of the routine: r4 is where the velocity goes, fpr[1] the speed of 2.0.
    t.f.cpu().regs.gpr[4] = 0x80680000;
    t.f.cpu().regs.fpr[1] = {2.0, 2.0};
    t.run(kAngle);
    const testing::StubCall atan = t.f.calls_to(kAtan2).at(0);
    EXPECT_EQ(atan.farg(1), f64(c.vertical));
    EXPECT_EQ(atan.farg(2), f64(0.4f));
    // Compared as bits because 0.0 == -0.0 would hide a lost sign.
    EXPECT_EQ(bits(f32(t.f.calls_to(kCos).at(0).farg(1))), bits(c.angle));
    EXPECT_EQ(t.single(0x80680000), c.facing * (2.0f * f32(std::cos(c.angle))));
    EXPECT_EQ(t.single(0x80680004), c.facing * (2.0f * f32(std::sin(c.angle))));
    EXPECT_EQ(bits(t.single(0x80680008)), 0u);
    f32 expected = c.angle;
    // Facing left, the angle is taken from pi with the same sign. 0.3 gives about 2.8416; -0.3
    // gives -2.8416, which is below zero and becomes 3.4416 after adding 2 pi. Each step is
    // narrowed to single precision, as the bit comparison below requires.
    if (c.facing == -1.0f) {
      expected = f32((c.angle < 0 ? -3.141592653589793 : 3.141592653589793) - f64(c.angle));
      if (expected < 0) expected = f32(f64(expected) + 6.283185307179586);
    }
    EXPECT_EQ(bits(f32(t.f.cpu().regs.fpr[1].ps0)), bits(expected));
  }
}

// The throw states' animation and physics callbacks: the common shapes.
TEST_F(HestorBoomerangReader, ThrowStatesEndWithTheAnimationAndRunTheCommonPhysics) {
  constexpr u32 kGroundPhys = 0x80084F3C, kAirPhys = 0x80084EEC;
  // Two ground callbacks that end in the wait state and two air ones that end in the fall.
  const struct {
    u32 fn, end;
  } anims[] = {{0x800EC54C, kWait}, {0x800EC5F8, kWait}, {0x800EC634, kFall}, {0x800EC6E0, kFall}};
  for (const auto& a : anims) {
    for (const u32 left : {1u, 0u}) {
      HestorBoomerangReader t;
      t.plant(a.fn, {kFramesLeft, a.end});
      t.answer(kFramesLeft, left);
      t.run(a.fn);
      EXPECT_EQ(t.order(), (left ? std::vector<u32>{kFramesLeft} : std::vector<u32>{kFramesLeft, a.end})) << a.fn;
      for (const testing::StubCall& c : t.f.calls()) {
        EXPECT_EQ(c.arg(3), kGObj);
      }
      // These callbacks only ask for the remaining frames and change state; they must not write to
      // the fighter.
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
  // Six forwarders, three for the ground states and three for the air states, each a single call
  // that passes the object on.
  const struct {
    u32 fn, callee;
  } phys[] = {{0x800EC88C, kGroundPhys}, {0x800EC8AC, kGroundPhys}, {0x800EC8CC, kGroundPhys},
              {0x800EC8EC, kAirPhys},    {0x800EC90C, kAirPhys},    {0x800EC92C, kAirPhys}};
  for (const auto& p : phys) {
    HestorBoomerangReader t;
    t.plant(p.fn, {p.callee});
    t.run(p.fn);
    EXPECT_EQ(t.order(), std::vector<u32>{p.callee}) << p.fn;
    EXPECT_EQ(t.f.calls().at(0).arg(3), kGObj);
    EXPECT_EQ(t.f.calls().at(0).sp, kStackTop - 0x8);
  }
}

// The removal notice with the accessor it ends with, both ported: 0 once
// the reference is gone.
TEST_F(HestorBoomerangReader, RemovalNoticeAnswersTheAccessorsZero) {
  // Registering the second unit supplies the accessor's own code, so the call inside kRemove0
  // reaches it instead of a fixed answer.
  f.register_unit("vantor/ft/kinds/ftHestor/fthestor");
  plant_sites(kRemove0, {kBoomerangExists});
  f.set_u32(kFighter + 0x222C, 1);
  f.set_u32(kFighter + 0x2234, 0x80000000);
  // Starts as all ones, so a 0 at the end has to come from the accessor.
  f.cpu().regs.gpr[3] = 0xFFFFFFFF;
  run(kRemove0);
  EXPECT_EQ(r3(), 0u);
  EXPECT_EQ(word(0x2234), 0u);
}

}  // namespace
}  // namespace korv::game::ft_hestor_boomerang
