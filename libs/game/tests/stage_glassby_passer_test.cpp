// The glassby passer object on the port fixture: its on-init and deferred
// callback, both lanes of its per-frame process state by state (placing,
// waits, the fighter watch over placings, the crossing steps and the end of a
// crossing), the struck callback of its items and its two sound tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_glassby_passer_test {
namespace stage_glassby_passer_test {
namespace {

// The joint block holds three groups that must not meet: passers from +0, effects from +0x1000 and
// looked-up parts from +0x10000. The params follow at +0x20000.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kItems = 0x80670000, kLists = 0x80680000, kFighters = 0x80690000;
constexpr u32 kParamGlobal = 0x804D69C0, kCleared = 0x804D69C4;

// Callees of the unit. The fixture stubs all of them, so arguments and order can be read from the
// call log, and an empty log means that none of them was called.
constexpr u32 kView = 0x800307D0, kGetPos = 0x80086644, kPlacing = 0x8016C6C0, kDefer = 0x801C10B8, kPart = 0x801C3FA4,
              kSound = 0x801C53EC, kSlotSound = 0x801C5440, kSlotStop = 0x801C5544, kSignal = 0x801C5784,
              kAnim = 0x801C8138, kStageItem = 0x801C8CFC, kItemSetup = 0x801C8E08, kEffectOn = 0x801C9808,
              kItemState = 0x80268E5C, kItemFlag = 0x80274C60, kWarn = 0x802FD604, kHide = 0x80371D9C,
              kShow = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220;
// Routines under test, run by guest address. The on-init also hands out kRelease and kStruck as
// callbacks, so these two appear as expected arguments as well.
constexpr u32 kOnInit = 0x801E41C8, kRelease = 0x801E41B0, kProcess = 0x801E43E0, kStruck = 0x801E5030,
              kAlert = 0x801E5140, kPassing = 0x801E5194;
// Compared as addresses; the tests do not read the text behind them.
constexpr u32 kJointFile = 0x804D4690, kJointMessage = 0x804D4698, kQuatMessage = 0x803E2910;

// The unit's constants, each a value no other field holds.
constexpr u32 kLowY = 0x804DB2A8, kRotOrSpeed = 0x804DB2AC, kPlaceX1 = 0x804DB2B8, kPlaceZ1 = 0x804DB2BC,
              kSpeedFactor = 0x804DB2C0, kSpinFactor = 0x804DB2C4, kEndX1 = 0x804DB2C8, kAnnounceX = 0x804DB2CC,
              kCentreOffset = 0x804DB2D0, kPlaceZ2 = 0x804DB2D4, kRot2 = 0x804DB2D8, kAnnounceX2 = 0x804DB2DC;

constexpr u32 root(u32 i) { return kJoints + 0x100 * i; }
// A child starts half way into its root's 0x100 bytes, clear of the root fields the tests use,
// which end with z at +0x40.
constexpr u32 child(u32 i) { return root(i) + 0x80; }
constexpr u32 effect(u32 i) { return kJoints + 0x1000 + 0x100 * i; }
constexpr u32 item(u32 i) { return kItems + 0x10 * i; }
constexpr u32 fighter(u32 k) { return kFighters + 0x100 * k; }
constexpr u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// The assert does not return.
struct AssertStop {};

// Puts the unit on the port fixture with stubbed callees and a ground, params and constants in
// guest memory. A test sets the lanes, fills draws and randf, runs a routine, then reads memory
// and the call log. Both last for the whole test, so loops over cases clear the log and write
// their fields again.
struct GlassbyPasser : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  f32 randf = 0.25f;

  GlassbyPasser() {
    f.register_unit("vantor/gr/grglassby");
    for (const u32 s : {kDefer, kSound, kSlotSound, kSlotStop, kSignal, kAnim, kItemSetup, kEffectOn, kItemState,
                        kItemFlag, kWarn, kHide, kShow, kDirty, kAssert})
      f.stub(s);
    // Answers from the front of the queue, and with 0 once it is empty. A placing draws again
    // while the index is taken, so a test in which 0 is taken must queue a free index or the loop
    // will not end.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    // The part number goes into the address, so a stored joint tells which part was asked for:
    // part 11 gives kJoints + 0x10B00.
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = kJoints + 0x10000 + 0x100 * c.regs.gpr[4]; });
    // Makes an item handle out of the joint in r6. The sum wraps in 32 bits and is not an address
    // to read through, but it differs from joint to joint, so a test can match an item with its
    // passer.
    f.stub(kStageItem, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000 + c.regs.gpr[6]; });
    // The view: lower edge -200, centre 10, higher edge 200.
    f.stub(kView, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], bits(-200.0f));
      rt::write32(c, c.regs.gpr[4], bits(10.0f));
      rt::write32(c, c.regs.gpr[5], bits(200.0f));
    });
    // A fighter's y is its word +0x40; its placing its word +0x44.
    f.stub(kGetPos, [](rt::Cpu& c) {
      // x gets a marker and z is left alone, since y is what decides whether a fighter is low.
      rt::write32(c, c.regs.gpr[4], 0x11111111);
      rt::write32(c, c.regs.gpr[4] + 4, rt::read32(c, c.regs.gpr[3] + 0x40));
    });
    f.stub(kPlacing, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x44); });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, root(0));
    // The on-init passes this word on as the second argument of its kAnim call.
    f.set_u32(kGround + 0x14, 6);
    f.set_u32(kParamGlobal, kParams);
    for (u32 i = 0; i < 5; ++i) {
      f.set_u32(kGround + 0xC8 + 4 * i, root(i));
      f.set_u32(kGround + 0xF0 + 4 * i, effect(i));
      f.set_u32(root(i) + 0x10, child(i));
    }
    for (u32 i = 0; i < 4; ++i) f.set_u32(kGround + 0xDC + 4 * i, item(i));
    // Index 4 means no passer yet. Placing draws run from 0 to 3, so a first placing has nothing
    // of its own to refuse.
    f.set_u8(kGround + 0x104, 4);
    f.set_u8(kGround + 0x118, 4);
    // Counts take these values with the fraction cut off: the wait 3.75 becomes 3, the watch 20.5
    // becomes 20, the two delays 7.9 and 11.2 become 7 and 11, and the warning's 30.6 becomes 30.
    // No two values are alike, so a result shows which field it came from.
    f.set_f32(kParams + 0x44, 3.75f);
    f.set_f32(kParams + 0x48, 20.5f);
    f.set_f32(kParams + 0x4C, 7.9f);
    f.set_f32(kParams + 0x50, 11.2f);
    f.set_f32(kParams + 0x54, 2.0f);
    f.set_f32(kParams + 0x58, 4.0f);
    f.set_f32(kParams + 0x5C, 8.0f);
    f.set_f32(kParams + 0x60, 30.6f);
    f.set_f32(kParams + 0x64, 25.0f);
    f.set_f32(kLowY, 10.0f);
    f.set_f32(kRotOrSpeed, 3.0f);
    f.set_f32(kPlaceX1, 700.0f);
    f.set_f32(kPlaceZ1, -12.5f);
    f.set_f32(kSpeedFactor, 0.5f);
    f.set_f32(kSpinFactor, 0.125f);
    f.set_f32(kEndX1, -700.0f);
    f.set_f32(kAnnounceX, 400.0f);
    f.set_f32(kCentreOffset, 50.0f);
    f.set_f32(kPlaceZ2, 7.25f);
    f.set_f32(kRot2, -1.5f);
    f.set_f32(kAnnounceX2, -300.0f);
    f.set_u32(0x804D782C, kLists);
    f.set_u32(kLists + 0x20, 0);
  }
  // Fighters in list order, each with its y and placing.
  void fighters(const std::vector<std::pair<f32, u32>>& list) {
    // Each call links the list anew from the first fighter and ends it with 0 in the word +0x08,
    // so fighters left in memory by a longer list are no longer reached.
    f.set_u32(kLists + 0x20, list.empty() ? 0 : fighter(0));
    for (u32 k = 0; k < list.size(); ++k) {
      f.set_u32(fighter(k) + 0x08, k + 1 < list.size() ? fighter(k + 1) : 0);
      f.set_f32(fighter(k) + 0x40, list[k].first);
      f.set_u32(fighter(k) + 0x44, list[k].second);
    }
  }
  // Lane 2 idle in a state it does not handle, lane 1 as given.
  void lane1(u8 index, u8 state) {
    // Lane 2's index stays as it was, because a placing in lane 1 refuses it and a test may have
    // chosen it. Timers, steps and speeds keep their values too, so a test sets those it relies
    // on.
    f.set_u8(kGround + 0x104, index);
    f.set_u8(kGround + 0x105, state);
    f.set_u8(kGround + 0x119, 9);
  }
  void lane2(u8 index, u8 state) {
    f.set_u8(kGround + 0x118, index);
    f.set_u8(kGround + 0x119, state);
    f.set_u8(kGround + 0x105, 9);
  }
  // Loads the arguments from r3 upward, runs the routine and returns its stores in the order made,
  // as the texts that store_at() searches.
  std::vector<std::string> run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return testing::store_texts(f.call(addr));
  }
  std::vector<std::string> frame() { return run(kProcess, {kGObj}); }
  // The usual assert stub returns and the unit runs on behind the call. Where it would then go on
  // with a null joint, this stub throws instead, which ends the run at the first assert.
  void stop_at_asserts() {
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Gives the order of calls across different callees, which calls_to() cannot show because it
  // picks out a single one.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// Index of the first store to addr in a list of store texts, or -1.
int store_at(const std::vector<std::string>& stores, u32 addr) {
  char prefix[16];
  // A store text starts with the address as eight hex digits and a colon. Matching at position 0
  // alone keeps a stored value with the same digits from being taken for the address.
  std::snprintf(prefix, sizeof prefix, "%08X:", addr);
  for (size_t k = 0; k < stores.size(); ++k)
    if (stores[k].rfind(prefix, 0) == 0) return int(k);
  return -1;
}

TEST_F(GlassbyPasser, OnInitLooksUpItsJointsInOrderAndHidesEachPasser) {
  // Parts 0 to 24 cover the highest number asked for, 20. With their flags at 0, each x store of
  // the on-init also marks its joint dirty.
  for (u32 n = 0; n < 25; ++n) f.set_u32(kJoints + 0x10000 + 0x100 * n + 0x14, 0);
  // Not 0 beforehand, so the 0 checked below must come from the on-init.
  f.set_u32(kCleared, 0xDEADBEEF);
  // Bit 0x80 starts clear among other set bits: the on-init has to give 0xB5 and the release 0x35
  // again, both without touching the rest.
  f.set_u8(kGround + 0xC4, 0x35);
  draws = {2};
  run(kOnInit, {kGObj});
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 6u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 0u);
  std::vector<u32> parts;
  for (const auto& c : f.calls_to(kPart)) parts.push_back(c.arg(4));
  // Five passer joints, then five effect joints, in field order. In both groups the fifth part
  // repeats the fourth, 16 and 20, so slot 4 shares its joint with slot 3.
  EXPECT_EQ(parts, (std::vector<u32>{11, 1, 6, 16, 16, 15, 5, 10, 20, 20}));
  const u32 fields[] = {0xC8, 0xCC, 0xD0, 0xD4, 0xD8, 0xF0, 0xF4, 0xF8, 0xFC, 0x100};
  for (u32 k = 0; k < 10; ++k) EXPECT_EQ(word(kGround + fields[k]), kJoints + 0x10000 + 0x100 * parts[k]) << k;
  const auto items = f.calls_to(kStageItem);
  ASSERT_EQ(items.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    const u32 j = word(kGround + 0xC8 + 4 * i);
    EXPECT_EQ(single(j + 0x38), 726.0f);
    EXPECT_EQ(items[i].arg(3), 0u);
    EXPECT_EQ(items[i].arg(4), 0u);
    EXPECT_EQ(items[i].arg(5), kGround);
    EXPECT_EQ(items[i].arg(6), j);
    EXPECT_EQ(items[i].arg(7), kStruck);
    EXPECT_EQ(items[i].arg(8), 0u);
    EXPECT_EQ(items[i].arg(9), 0u);
    // The stub built the handle from the joint, so this shows that item i belongs to passer i.
    EXPECT_EQ(word(kGround + 0xDC + 4 * i), 0x80700000 + j);
    EXPECT_EQ(f.calls_to(kHide).at(i).arg(3), j);
    EXPECT_EQ(f.calls_to(kHide).at(i).arg(4), 0x10u);
    EXPECT_EQ(f.calls_to(kItemSetup).at(i).arg(3), 0x80700000 + j);
    EXPECT_EQ(f.calls_to(kItemFlag).at(i).arg(3), 0x80700000 + j);
  }
  EXPECT_EQ(f.calls_to(kDirty).size(), 4u);
  ASSERT_EQ(f.calls_to(kRandi).size(), 1u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 4u);
  // The one draw answered 2, yet both indices are 4: the on-init does not choose a passer with it.
  EXPECT_EQ(byte(kGround + 0x104), 4);
  EXPECT_EQ(byte(kGround + 0x118), 4);
  EXPECT_EQ(byte(kGround + 0x105), 0);
  EXPECT_EQ(byte(kGround + 0x119), 0);
  EXPECT_EQ(word(kCleared), 0u);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), kRelease);
  EXPECT_EQ(byte(kGround + 0xC4), 0xB5);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // kDefer is a stub, so the deferred callback does not come by itself and the test runs it.
  run(kRelease, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4), 0x35);
}

// The mark-dirty rule after each translation store of the on-init.
TEST_F(GlassbyPasser, OnInitMarksAJointDirtyByItsFlags) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // The rows fit one rule: 0x02000000 prevents the call; without it a joint is marked when
  // 0x00800000 is set or 0x40 is clear. So 0x00800040 is marked and 0x02800040 is not.
  const Case cases[] = {{0x00000000, true}, {0x02000000, false}, {0x00000040, false},
                        {0x00800040, true}, {0x00800000, true},  {0x02800040, false}};
  for (const Case& k : cases) {
    f.clear_calls();
    for (u32 n = 0; n < 25; ++n) f.set_u32(kJoints + 0x10000 + 0x100 * n + 0x14, k.flags);
    run(kOnInit, {kGObj});
    EXPECT_EQ(f.calls_to(kDirty).size(), k.dirty ? 4u : 0u) << std::hex << k.flags;
  }
}

TEST_F(GlassbyPasser, OnInitAssertsOnAMissingPasserJoint) {
  // Part 6 is the third passer joint looked up, so the null one has good joints before it.
  f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 6 ? 0 : kJoints + 0x100 * c.regs.gpr[4]; });
  stop_at_asserts();
  EXPECT_THROW(run(kOnInit, {kGObj}), AssertStop);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), kJointFile);
  EXPECT_EQ(asserts[0].arg(4), 932u);
  EXPECT_EQ(asserts[0].arg(5), kJointMessage);
}

TEST_F(GlassbyPasser, HeldProcessMakesNoCall) {
  // Bit 0x80 stops the process before its view call, which a running frame makes even when neither
  // lane has work. Had lane 1 run, its timer would have gone from 5 to 4.
  f.set_u8(kGround + 0xC4, 0x80);
  lane1(1, 1);
  f.set_u32(kGround + 0x108, 5);
  frame();
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(word(kGround + 0x108), 5u);
}

TEST_F(GlassbyPasser, Lane1PlacingDrawsPastTheOldIndexAndLane2s) {
  lane1(2, 0);
  f.set_u8(kGround + 0x118, 1);
  // Lane 1 had 2 and lane 2 has 1, so the first two draws are refused and 3 is taken.
  draws = {2, 1, 3};
  const auto stores = frame();
  const auto r = f.calls_to(kRandi);
  ASSERT_EQ(r.size(), 3u);
  for (const auto& c : r) EXPECT_EQ(c.arg(3), 4u);
  EXPECT_EQ(byte(kGround + 0x104), 3);
  EXPECT_EQ(single(root(3) + 0x38), 700.0f);
  EXPECT_EQ(single(root(3) + 0x40), -12.5f);
  EXPECT_EQ(single(child(3) + 0x20), 3.0f);
  EXPECT_LT(store_at(stores, root(3) + 0x38), store_at(stores, root(3) + 0x40));
  EXPECT_LT(store_at(stores, root(3) + 0x40), store_at(stores, child(3) + 0x20));
  std::vector<u32> dirty;
  for (const auto& c : f.calls_to(kDirty)) dirty.push_back(c.arg(3));
  // The root comes twice, once for x and once for z, and then the child for its rotation.
  EXPECT_EQ(dirty, (std::vector<u32>{root(3), root(3), child(3)}));
  EXPECT_EQ(byte(kGround + 0x105), 1);
  EXPECT_EQ(word(kGround + 0x108), 3u);
  EXPECT_EQ(f.calls_to(kSignal).at(0).arg(3), 0u);
  EXPECT_TRUE(f.calls_to(kHide).empty());
  EXPECT_TRUE(f.calls_to(kShow).empty());
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(GlassbyPasser, PlacingAssertsOnAQuaternionChild) {
  lane1(0, 0);
  f.set_u32(child(1) + 0x14, 0x00020000);
  draws = {1};
  // The assert stub returns, so the placing runs to its end and the call is examined afterwards.
  frame();
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), kJointFile);
  EXPECT_EQ(asserts[0].arg(4), 661u);
  EXPECT_EQ(asserts[0].arg(5), kQuatMessage);
}

TEST_F(GlassbyPasser, CountsConvertByTruncation) {
  struct Case {
    f32 value;
    u32 count;
  };
  // The conversion cuts toward zero and clamps: -2.5 gives -2, 3.0e9 the highest signed word,
  // -3.0e9 and NaN the lowest. A bare C++ cast has no defined result for the last three.
  const Case cases[] = {{3.75f, 3},
                        {-2.5f, 0xFFFFFFFE},
                        {3.0e9f, 0x7FFFFFFF},
                        {-3.0e9f, 0x80000000},
                        {std::numeric_limits<f32>::quiet_NaN(), 0x80000000}};
  for (const Case& k : cases) {
    // The frame before left lane 1 with passer 1 in state 1. Back at index 0, the queued 1 is free
    // again and one draw is enough.
    lane1(0, 0);
    f.set_f32(kParams + 0x44, k.value);
    draws = {1};
    frame();
    EXPECT_EQ(word(kGround + 0x108), k.count) << k.value;
  }
}

TEST_F(GlassbyPasser, Lane1WaitCountsDownThenDrawsTheSpeed) {
  lane1(1, 1);
  f.set_u32(kGround + 0x108, 0xFFFFFFFD);  // a negative count goes on down
  frame();
  EXPECT_EQ(word(kGround + 0x108), 0xFFFFFFFCu);
  EXPECT_EQ(byte(kGround + 0x105), 1);
  EXPECT_TRUE(f.calls_to(kRandf).empty());
  // At 0: the watch begins with a fused speed draw, not scaled at 3.0 exactly.
  struct Case {
    f32 spread, r, base, speed;
  };
  // With e = 2^-12 the product (1 + e)(1 + e) is 1 + 2^-11 + 2^-24. Rounded to single precision by
  // itself it would lose the 2^-24; a multiply-add that rounds once keeps it after the base -1 is
  // added.
  const f32 e = std::ldexp(1.0f, -12);
  const Case cases[] = {
      {1.0f + e, 1.0f + e, -1.0f, std::ldexp(1.0f, -11) + std::ldexp(1.0f, -24)},  // one rounding
      {0.5f, 1.0f, 2.5f, 3.0f},                                                    // equal: kept
      {1.0f, 1.0f, 3.0f, 2.0f},                                                    // 4.0 above: halved
  };
  for (const Case& k : cases) {
    f.clear_calls();
    lane1(1, 1);
    f.set_u32(kGround + 0x108, 0);
    f.set_f32(kParams + 0x58, k.spread);
    f.set_f32(kParams + 0x54, k.base);
    randf = k.r;
    frame();
    EXPECT_EQ(single(kGround + 0x114), k.speed);
    EXPECT_EQ(word(kGround + 0x108), 20u);
    EXPECT_EQ(byte(kGround + 0x105), 2);
    const auto s = f.calls_to(kItemState);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].arg(3), item(1));
    EXPECT_EQ(s[0].arg(4), 3u);
    EXPECT_EQ(s[0].arg(5), 2u);
  }
}

TEST_F(GlassbyPasser, Lane1WatchOverFightersAndPlacings) {
  struct Case {
    const char* name;
    std::vector<std::pair<f32, u32>> list;
    u8 state;
    u32 timer;
    u32 shows;
    u32 placings;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The walk goes on past a low fighter, so the last low one decides. A leader or a lone fighter
  // shows the passer and gives state 5 with timer 0; the last placing gives the delay 11, another
  // placing 7. With placings 0 and 1 low out of three, the passer is shown once, and then the
  // second fighter sets state 3 and timer 7. With nobody low the timer counts from 5 to 4.
  const Case cases[] = {
      {"alone and low, placing ignored", {{10.0f, 3}}, 5, 0, 1, 1},
      {"low leader", {{50.0f, 1}, {-4.0f, 0}, {60.0f, 2}}, 5, 0, 1, 1},
      {"low and last", {{50.0f, 0}, {60.0f, 1}, {9.0f, 2}}, 3, 11, 0, 1},
      {"low in the middle", {{1.0f, 1}, {60.0f, 0}, {70.0f, 2}}, 3, 7, 0, 1},
      {"placing 0x80", {{1.0f, 0x80}, {60.0f, 0}}, 3, 7, 0, 1},
      {"none low", {{10.5f, 0}, {nan, 0}}, 2, 4, 0, 0},
      {"leader, then a later one", {{0.0f, 0}, {0.0f, 1}, {40.0f, 2}}, 3, 7, 1, 2},
      {"middle, then the last", {{0.0f, 1}, {40.0f, 0}, {0.0f, 2}}, 3, 11, 0, 2},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    lane1(2, 2);
    f.set_u32(kGround + 0x108, 5);
    // A marker: the step is reset to 0 when a low fighter is found and otherwise keeps 0x77.
    f.set_u32(kGround + 0x110, 0x77);
    fighters(k.list);
    frame();
    EXPECT_EQ(byte(kGround + 0x105), k.state) << k.name;
    EXPECT_EQ(word(kGround + 0x108), k.timer) << k.name;
    EXPECT_EQ(word(kGround + 0x110), k.placings ? 0u : 0x77u) << k.name;
    EXPECT_EQ(f.calls_to(kShow).size(), k.shows) << k.name;
    if (k.shows) {
      EXPECT_EQ(f.calls_to(kShow)[0].arg(3), root(2)) << k.name;
    }
    EXPECT_EQ(f.calls_to(kGetPos).size(), k.list.size()) << k.name;
    // The same out address for every fighter: the walk reuses one buffer.
    for (const auto& c : f.calls_to(kGetPos)) EXPECT_EQ(c.arg(4), f.calls_to(kGetPos)[0].arg(4));
    EXPECT_EQ(f.calls_to(kPlacing).size(), k.placings) << k.name;
    // Signal 1 belongs to a timer that runs out; a passer shown for a leading fighter comes
    // without it.
    EXPECT_TRUE(f.calls_to(kSignal).empty()) << k.name;
  }
}

TEST_F(GlassbyPasser, WatchAndDelayRunningOutShowWithSignal1) {
  for (const u8 state : {u8(2), u8(3)}) {
    f.clear_calls();
    lane1(1, state);
    f.set_u32(kGround + 0x108, 0);
    f.set_u32(kGround + 0x110, 9);
    // This fighter is low, so the absence of position calls shows that the timer is tested before
    // the walk.
    fighters({{0.0f, 0}});
    const auto stores = frame();
    EXPECT_TRUE(f.calls_to(kGetPos).empty());
    EXPECT_EQ(byte(kGround + 0x105), 5);
    EXPECT_EQ(word(kGround + 0x110), 0u);
    EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), root(1));
    EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), 0x10u);
    EXPECT_EQ(f.calls_to(kSignal).at(0).arg(3), 1u);
    // The final memory would be the same in any order. The store list is what shows timer, step
    // and state written in this sequence.
    EXPECT_LT(store_at(stores, kGround + 0x108), store_at(stores, kGround + 0x110));
    EXPECT_LT(store_at(stores, kGround + 0x110), store_at(stores, kGround + 0x105));
    const auto order = targets();
    const auto show = std::find(order.begin(), order.end(), kShow);
    const auto signal = std::find(order.begin(), order.end(), kSignal);
    EXPECT_LT(show, signal);
  }
  // A delay still counting.
  f.clear_calls();
  lane1(1, 3);
  f.set_u32(kGround + 0x108, 2);
  frame();
  EXPECT_EQ(word(kGround + 0x108), 1u);
  EXPECT_EQ(byte(kGround + 0x105), 3);
  EXPECT_TRUE(f.calls_to(kShow).empty());
}

struct GlassbyCrossing : GlassbyPasser {
  // Lane 1 crossing with passer 2 at x, speed v, step s.
  void crossing(u8 state, f32 x, f32 v, u32 s) {
    lane1(2, state);
    // Replaces the idle state that lane1() has just set, so it has to come after that call. Lane 2
    // now waits with timer 5 and serves as a witness: 4 after the frame means it ran, 5 that the
    // frame ended before it.
    f.set_u8(kGround + 0x119, 1);
    f.set_u32(kGround + 0x11C, 5);
    f.set_f32(root(2) + 0x38, x);
    f.set_f32(kGround + 0x114, v);
    f.set_u32(kGround + 0x110, s);
  }
};

TEST_F(GlassbyCrossing, AnnounceStepPlaysThePassingSoundAndTheWarning) {
  // 401 - 1 is exactly the announce x 400, so reaching it is enough. In the passing table 390008
  // is the entry of passer 2 for slot 5.
  crossing(5, 401.0f, -1.0f, 0);
  frame();
  EXPECT_EQ(single(root(2) + 0x38), 400.0f);
  const auto slot = f.calls_to(kSlotSound);
  ASSERT_EQ(slot.size(), 1u);
  EXPECT_EQ(slot[0].arg(3), kGround);
  EXPECT_EQ(slot[0].arg(4), 5u);
  EXPECT_EQ(slot[0].arg(5), 390008u);
  EXPECT_EQ(f.calls_to(kWarn).at(0).arg(3), 30u);
  EXPECT_EQ(word(kGround + 0x110), 1u);
  EXPECT_EQ(word(kGround + 0x11C), 4u);  // lane 2 ran
  // Not yet at the announce x: nothing.
  f.clear_calls();
  crossing(6, 402.0f, -1.0f, 0);
  frame();
  EXPECT_TRUE(f.calls_to(kSlotSound).empty());
  EXPECT_EQ(word(kGround + 0x110), 0u);
}

TEST_F(GlassbyCrossing, AlertStepOverFightersAndTheViewEdge) {
  struct Case {
    const char* name;
    f32 x;
    std::vector<std::pair<f32, u32>> list;
    u32 step;
    bool alert;
  };
  // Here x is the place after the move, hence the start at x + 1 with speed -1. The limits are the
  // view edge 200 + 25 = 225 and the centre 10 + 50 = 60. An alert takes step 1 to 2; at the
  // centre the step becomes 4 in the same frame, alert or not. At 60.5 with nobody low it stays 1.
  const Case cases[] = {
      {"beyond the edge", 226.0f, {{0.0f, 0}}, 1, false},
      {"at the edge, low fighter", 225.0f, {{60.0f, 0}, {0.0f, 0}, {0.0f, 0}}, 2, true},
      {"at the edge, none low", 225.0f, {{60.0f, 0}}, 1, false},
      {"at the centre, none low", 60.0f, {{60.0f, 0}}, 4, false},
      {"at the centre, low fighter", 60.0f, {{5.0f, 0}}, 4, true},
      {"short of the centre", 60.5f, {{60.0f, 0}}, 1, false},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    crossing(5, k.x + 1.0f, -1.0f, 1);
    fighters(k.list);
    frame();
    EXPECT_EQ(word(kGround + 0x110), k.step) << k.name;
    if (k.alert) {
      // The queue is empty, so this draw answers 0. The sound 390001 is the alert table's entry
      // for passer 2.
      ASSERT_EQ(f.calls_to(kRandi).size(), 1u) << k.name;
      EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 3u);
      EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 390001u) << k.name;
      EXPECT_EQ(f.calls_to(kSignal).at(0).arg(3), 2u) << k.name;
      // The walk stops at the first low fighter.
      u32 seen = 0;
      // Counts up to the first fighter at 10.0 or below, which is 2 for the list 60, 0, 0. The
      // watch of state 2, by contrast, walks its whole list.
      for (const auto& [y, p] : k.list) {
        ++seen;
        if (y <= 10.0f) break;
      }
      EXPECT_EQ(f.calls_to(kGetPos).size(), seen) << k.name;
    } else {
      EXPECT_TRUE(f.calls_to(kRandi).empty()) << k.name;
      EXPECT_TRUE(f.calls_to(kSound).empty()) << k.name;
      EXPECT_TRUE(f.calls_to(kSignal).empty()) << k.name;
    }
    EXPECT_TRUE(f.calls_to(kPlacing).empty()) << k.name;
  }
}

TEST_F(GlassbyCrossing, OtherStepsAndTheEndOfACrossing) {
  // Step 2 at the centre test moves to 4; other steps do nothing.
  for (const u32 s : {2u, 3u, 4u, 0x80000000u}) {
    f.clear_calls();
    crossing(5, 61.0f, -1.0f, s);
    fighters({{0.0f, 0}});
    frame();
    EXPECT_EQ(word(kGround + 0x110), s == 2 ? 4u : s) << s;
    EXPECT_TRUE(f.calls_to(kSlotSound).empty());
    EXPECT_TRUE(f.calls_to(kGetPos).empty());
  }
  // Passing the announce and the end x in one frame: the sound first, then
  // the end, and lane 2 skips the frame.
  f.clear_calls();
  // 500 - 1200 is -700, beyond the announce x 400 and exactly at the end x.
  crossing(5, 500.0f, -1200.0f, 0);
  frame();
  EXPECT_EQ(f.calls_to(kSlotSound).size(), 1u);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), root(2));
  EXPECT_EQ(byte(kGround + 0x105), 0);
  const auto s = f.calls_to(kItemState);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].arg(3), item(2));
  EXPECT_EQ(s[0].arg(4), 0u);
  EXPECT_EQ(s[0].arg(5), 2u);
  EXPECT_EQ(word(kGround + 0x11C), 5u);
  EXPECT_EQ(byte(kGround + 0x119), 1);
  // Exactly at the end x ends too.
  f.clear_calls();
  crossing(6, -699.0f, -1.0f, 4);
  frame();
  EXPECT_EQ(byte(kGround + 0x105), 0);
}

TEST_F(GlassbyCrossing, StruckPasserSpinsEmitsAndRunsNoSteps) {
  // At x 400 with step 0 an ordinary crossing would announce. The missing sound and the unchanged
  // step show that state 4 leaves the steps out, though the passer still moves and lane 2 still
  // runs.
  crossing(4, 401.0f, -1.0f, 0);
  f.set_f32(child(2) + 0x20, 0.5f);
  fighters({{0.0f, 0}});
  frame();
  EXPECT_EQ(single(child(2) + 0x20), 1.5f);  // 0.5 + 0.125 * 8
  const auto fx = f.calls_to(kEffectOn);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].arg(3), 44u);
  EXPECT_EQ(fx[0].arg(4), 0u);
  EXPECT_EQ(fx[0].arg(5), effect(2));
  EXPECT_EQ(single(root(2) + 0x38), 400.0f);
  EXPECT_TRUE(f.calls_to(kSlotSound).empty());
  EXPECT_TRUE(f.calls_to(kWarn).empty());
  EXPECT_EQ(word(kGround + 0x110), 0u);
  EXPECT_EQ(word(kGround + 0x11C), 4u);
  std::vector<u32> dirty;
  for (const auto& c : f.calls_to(kDirty)) dirty.push_back(c.arg(3));
  // Child before root: the spin is stored ahead of the move.
  EXPECT_EQ(dirty, (std::vector<u32>{child(2), root(2)}));
  f.clear_calls();
  // -600 - 100 is the end x, so a struck passer ends its crossing like any other, and lane 2 is
  // skipped in that frame too.
  crossing(4, -600.0f, -100.0f, 0);
  frame();
  EXPECT_EQ(byte(kGround + 0x105), 0);
  EXPECT_EQ(f.calls_to(kItemState).at(0).arg(4), 0u);
  EXPECT_EQ(word(kGround + 0x11C), 5u);
}

TEST_F(GlassbyPasser, UnhandledStatesDoNothing) {
  for (const u8 s : {u8(7), u8(0x80), u8(0xFF)}) {
    f.clear_calls();
    lane1(1, s);
    f.set_u32(kGround + 0x108, 3);
    frame();
    EXPECT_EQ(f.calls().size(), 1u) << int(s);  // the view only
    EXPECT_EQ(word(kGround + 0x108), 3u);
  }
  // Lane 1 handles 3, 4 and 6, lane 2 does not. 0x85 differs from state 5 in its top bit alone, so
  // the whole byte has to be compared.
  for (const u8 s : {u8(3), u8(4), u8(6), u8(0x85)}) {
    f.clear_calls();
    lane2(1, s);
    f.set_u32(kGround + 0x11C, 3);
    frame();
    EXPECT_EQ(f.calls().size(), 1u) << int(s);
    EXPECT_EQ(word(kGround + 0x11C), 3u);
  }
}

TEST_F(GlassbyPasser, Lane2PlacesWaitsShowsAndCrosses) {
  lane2(0, 0);
  f.set_u8(kGround + 0x104, 1);
  // Lane 2 refuses its own old 0 and lane 1's 1 and takes 2. It is placed at -700, where lane 1's
  // crossings end, and goes the other way.
  draws = {0, 1, 2};
  frame();
  EXPECT_EQ(f.calls_to(kRandi).size(), 3u);
  EXPECT_EQ(byte(kGround + 0x118), 2);
  EXPECT_EQ(single(root(2) + 0x38), -700.0f);
  EXPECT_EQ(single(root(2) + 0x40), 7.25f);
  EXPECT_EQ(single(child(2) + 0x20), -1.5f);
  EXPECT_EQ(byte(kGround + 0x119), 1);
  EXPECT_EQ(word(kGround + 0x11C), 3u);
  EXPECT_TRUE(f.calls_to(kSignal).empty());
  // Wait: no scaling of the speed.
  f.clear_calls();
  lane2(2, 1);
  f.set_u32(kGround + 0x11C, 0);
  randf = 1.0f;
  frame();
  // 2 + 4 * 1 = 6. Lane 1 would have halved a speed above 3.
  EXPECT_EQ(single(kGround + 0x128), 6.0f);
  EXPECT_EQ(word(kGround + 0x11C), 20u);
  EXPECT_EQ(byte(kGround + 0x119), 2);
  EXPECT_TRUE(f.calls_to(kItemState).empty());
  // Hidden wait running out.
  f.clear_calls();
  lane2(2, 2);
  f.set_u32(kGround + 0x11C, 0);
  // Any value but 0 will do, so that the reset at the end of the wait can be seen.
  f.set_u32(kGround + 0x124, 7);
  frame();
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), root(2));
  EXPECT_EQ(word(kGround + 0x124), 0u);
  EXPECT_EQ(byte(kGround + 0x119), 5);
  const auto s = f.calls_to(kItemState);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].arg(3), item(2));
  EXPECT_EQ(s[0].arg(4), 0u);
  EXPECT_EQ(s[0].arg(5), 2u);
  // GlassbyCrossing: the sound at exactly the announce x.
  f.clear_calls();
  lane2(3, 5);
  f.set_u32(kGround + 0x124, 0);
  f.set_f32(root(3) + 0x38, -302.0f);
  f.set_f32(kGround + 0x128, 2.0f);
  frame();
  EXPECT_EQ(single(root(3) + 0x38), -300.0f);
  const auto slot = f.calls_to(kSlotSound);
  ASSERT_EQ(slot.size(), 1u);
  // Lane 2 plays in slot 4, lane 1 in slot 5. The sound 390011 is the entry of passer 3 for slot
  // 4.
  EXPECT_EQ(slot[0].arg(4), 4u);
  EXPECT_EQ(slot[0].arg(5), 390011u);
  // From 0 straight to 4, where an announce in lane 1 goes to 1.
  EXPECT_EQ(word(kGround + 0x124), 4u);
  // The far end hides it; no item switch; the frame is not cut short.
  f.clear_calls();
  lane2(3, 5);
  f.set_u32(kGround + 0x124, 4);
  // 698 + 2 is 700, the far end for lane 2 and the x at which lane 1 is placed.
  f.set_f32(root(3) + 0x38, 698.0f);
  frame();
  EXPECT_TRUE(f.calls_to(kSlotSound).empty());
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), root(3));
  EXPECT_EQ(byte(kGround + 0x119), 0);
  EXPECT_TRUE(f.calls_to(kItemState).empty());
}

TEST_F(GlassbyPasser, StruckCallbackByStateAndDraw) {
  struct Case {
    const char* name;
    u8 state;
    std::vector<u32> draws;
    f32 speed, randf;
    u8 new_state;
    f32 new_speed;
    u32 sound;  // 0: none
  };
  // In state 4 the one draw picks the sound and nothing else changes. In other states a first draw
  // of 0 leads to state 6 without a sound, and 1 is a hit whose second draw picks the sound. With
  // randf 0.25 a hit adds 0.75 to the speed: 1 becomes 1.75 and -2 becomes -1.25. From -1 the sum
  // would be -0.25, and 0.5 is stored instead, while a sum of exactly -0.5 is kept.
  const Case cases[] = {
      {"struck again, 0", 4, {0}, 1.0f, 0.5f, 4, 1.0f, 390013},
      {"struck again, 1", 4, {1}, 1.0f, 0.5f, 4, 1.0f, 390012},
      {"crossing, first draw 0", 5, {0}, 1.0f, 0.5f, 6, 1.0f, 0},
      {"waiting, first draw 0", 1, {0}, 1.0f, 0.5f, 6, 1.0f, 0},
      {"crossing, hit", 5, {1, 0}, 1.0f, 0.25f, 4, 1.75f, 390013},
      {"placing 0xF0, hit", 0xF0, {1, 1}, 1.0f, 0.25f, 4, 1.75f, 390012},
      {"slow backward speed", 6, {1, 1}, -1.0f, 0.25f, 4, 0.5f, 390012},
      {"backward speed kept", 6, {1, 1}, -2.0f, 0.25f, 4, -1.25f, 390012},
      {"exactly -0.5 kept", 6, {1, 1}, -1.25f, 0.25f, 4, -0.5f, 390012},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u8(kGround + 0x105, k.state);
    f.set_f32(kGround + 0x114, k.speed);
    // A hit must turn step 0 into 4 and timer 9 into 1; the other outcomes must leave both alone.
    f.set_u32(kGround + 0x110, 0);
    f.set_u32(kGround + 0x108, 9);
    draws = k.draws;
    randf = k.randf;
    // The callback reaches lane 1 through its second argument, the ground.
    run(kStruck, {0x80000000, kGround});
    EXPECT_EQ(byte(kGround + 0x105), k.new_state) << k.name;
    EXPECT_EQ(single(kGround + 0x114), k.new_speed) << k.name;
    // One draw in state 4 or without a hit, two for a hit: an extra draw would shift the sequence
    // for whatever draws next.
    EXPECT_EQ(f.calls_to(kRandi).size(), k.draws.size()) << k.name;
    for (const auto& c : f.calls_to(kRandi)) EXPECT_EQ(c.arg(3), 2u);
    if (k.sound == 0) {
      EXPECT_TRUE(f.calls_to(kSound).empty()) << k.name;
    } else {
      ASSERT_EQ(f.calls_to(kSound).size(), 1u) << k.name;
      EXPECT_EQ(f.calls_to(kSound)[0].arg(3), k.sound) << k.name;
    }
    // Step, timer, stopped slot and random speed all hang on this one condition, so a hit that
    // does just part of the work fails.
    const bool hit = k.state != 4 && k.draws[0] != 0;
    EXPECT_EQ(word(kGround + 0x110), hit ? 4u : 0u) << k.name;
    EXPECT_EQ(word(kGround + 0x108), hit ? 1u : 9u) << k.name;
    EXPECT_EQ(f.calls_to(kSlotStop).size(), hit ? 1u : 0u) << k.name;
    if (hit) {
      EXPECT_EQ(f.calls_to(kSlotStop)[0].arg(3), kGround);
      // Slot 5 is where lane 1's announce plays, so a hit stops the passing sound.
      EXPECT_EQ(f.calls_to(kSlotStop)[0].arg(4), 5u);
      EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
    }
  }
}

TEST_F(GlassbyPasser, SoundTables) {
  // Indexed by passer; 0 and 1 share a sound.
  const u32 alert[] = {390000, 390000, 390001, 390002};
  for (u32 i = 0; i < 4; ++i) {
    f.clear_calls();
    run(kAlert, {i});
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), alert[i]) << i;
  }
  // The first index is the slot less 4, the second the passer. Slot 4 has the odd numbers and slot
  // 5 the even ones, and passers 0 and 1 share a sound in both. Ground and slot are passed on
  // unchanged.
  const u32 passing[2][4] = {{390007, 390007, 390009, 390011}, {390006, 390006, 390008, 390010}};
  for (u32 k = 4; k <= 5; ++k)
    for (u32 i = 0; i < 4; ++i) {
      f.clear_calls();
      run(kPassing, {kGround, i, k});
      const auto c = f.calls_to(kSlotSound).at(0);
      EXPECT_EQ(c.arg(3), kGround);
      EXPECT_EQ(c.arg(4), k);
      EXPECT_EQ(c.arg(5), passing[k - 4][i]) << k << " " << i;
    }
}

}  // namespace
}  // namespace stage_glassby_passer_test
}  // namespace korv::game::stage_glassby_passer_test
