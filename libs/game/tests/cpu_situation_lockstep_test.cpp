// The CPU player's leaf queries in lockstep against guest code written from
// their steps: the single-precision differences, products and sums with
// their exception flags, the compares on both sides of each bound, the
// signed remainder of the pacing gate and the slot partner walk.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs guest code and its registered port side by side through a lockstep bench, with one record
// address in r3, and fails on a difference between them. The fixture loads both sides once per
// test, then the rows overwrite fields in guest memory and call check. Most rows also pin the
// returned r3 to a fixed number, so that two sides agreeing on a wrong answer still fail.
const korv::testing::GuestCode& guest_code_cpu_situation_lockstep();

namespace korv::game::cpu_situation_lockstep {
namespace {

constexpr u32 kPointAhead = 0x800A2BD4, kFighterAhead = 0x800A2C08, kClimb = 0x800A3498, kPartner = 0x800A589C,
              kPaced = 0x800A5ACC;
constexpr u32 kFighter = 0x80720000, kTarget = 0x80730000, kThird = 0x80740000;
constexpr u32 kGObj = 0x80750000, kTargetGObj = 0x80750100, kThirdGObj = 0x80750200, kHeads = 0x80750400;

// The nearest single above v. A bound and its upper neighbour differ by one unit in the last
// place, so a pair of rows built on them fails if a sum is rounded differently or if > becomes >=.
f32 above(f32 v) { return std::nextafter(v, std::numeric_limits<f32>::infinity()); }

// GoogleTest builds a new fixture for each test, so the bench memory and the checked tally start
// afresh per test but are shared by the rows inside it. A field that a row does not write keeps
// the value of the row before.
struct CpuSitLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuSitLockstep() {
    bench.load(guest_code_cpu_situation_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    put(0x804DF9E0 - 0x100, 0.0f);
    put(0x804DF9E0 - 0xFC, 1.0f);
  }
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  void byte(u32 addr, u8 v) { rt::write8(bench.cpu(), addr, v); }
  // Passes r3 as the only argument and hands back the checked result, which lets a caller compare
  // it with a fixed expectation as well.
  u32 check(const char* what, u32 fn, u32 r3) { return testing::expect_clean_check(bench, checked, what, fn, {r3}); }
};

TEST_F(CpuSitLockstep, TargetAhead) {
  struct Case {
    f32 facing, x, target_x, other_x;
    u32 point, fighter;
  };
  // In the first row the other fighter is at 4.5 - 5 = -0.5, less than 1 away, and counts as ahead
  // although the facing is +1. In the second it is exactly 1 away, so the facing decides: -1 times
  // 1 is negative and the answer is 0.
  const Case cases[] = {
      {1.0f, 5.0f, 5.0f, 4.5f, 1, 1},
      {-1.0f, 5.0f, 4.0f, 6.0f, 1, 0},
      {1.0f, 0.1f, 0.3f, -0.9f, 1, 0},  // -0.9 - 0.1 rounds to -1
      {1.0f, 0.1f, -0.3f, -0.9000001f, 0, 0},
      {-1e-30f, 0.0f, 1e-30f, 3.0f, 1, 0},  // the point's product underflows to -0
      {3e38f, 1.0f, 3e38f, -3e38f, 1, 0},   // and overflows
      {0.7f, 1e-38f, -1e-38f, 2.3f, 0, 1},
      {-0.3f, 123.456f, -7.89f, 1.0f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target_x);
    put(kFighter + 0x2C, c.facing);
    put(kFighter + 0xB0, c.x);
    put(kFighter + 0x1ADC, c.target_x);
    put(kTarget + 0xB0, c.other_x);
    word(kFighter + 0x1ACC, kTarget);
    EXPECT_EQ(check("point ahead", kPointAhead, kFighter), c.point);
    EXPECT_EQ(check("fighter ahead", kFighterAhead, kFighter), c.fighter);
  }
  word(kFighter + 0x1ACC, 0);
  EXPECT_EQ(check("no target fighter", kFighterAhead, kFighter), 1u);
}

TEST_F(CpuSitLockstep, ClimbTest) {
  struct Case {
    const char* name;
    u8 flags;
    u32 airborne, kind, contact;
    f32 vy, y, oy, body, target_y;
    u32 expected;
  };
  // The rounded rows rest on 7.5 + 0.99999994, which is 8.5 in single, plus 2, giving 10.5. Kept
  // in double the sum would stay just under 10.5, and a target at 10.5 would wrongly count as
  // above the body top.
  const Case cases[] = {
      {"no climb check", 0x04, 1, 2, 0x800, -1.0f, 0, 0, 0, 0, 0},
      {"grounded", 0x00, 0, 2, 0x800, -1.0f, 0, 0, 0, 0, 0},
      {"rising", 0xFB, 1, 2, 0x800, 1e-30f, 0, 0, 0, 0, 0},
      {"a contact bit", 0x00, 1, 2, 0x020, 0.0f, 0, 0, 0, 0, 1},
      {"kind 17 falling", 0x00, 1, 17, 0, -0.25f, 0, 0, 0, 0, 1},
      {"kind 17 still", 0x00, 1, 17, 0x1000, 0.0f, 0, 0, 0, 0, 0},
      {"on the body top, rounded", 0x00, 1, 2, 0, -1.0f, 7.5f, 0.99999994f, 2.0f, 10.5f, 0},
      {"above the body top", 0x00, 1, 2, 0, -1.0f, 7.5f, 0.99999994f, 2.0f, above(10.5f), 1},
      {"on inexact sums", 0x00, 1, 2, 0, -1.0f, 0.1f, 0.2f, 0.3f, 0.6f, 0},
      {"above inexact sums", 0x00, 1, 2, 0, -1.0f, 0.1f, 0.2f, 0.3f, above(0.6f), 1},
      {"overflowing sums", 0x00, 1, 2, 0, -1.0f, 3e38f, 3e38f, 1.0f, 3e38f, 0},
  };
  for (const Case& c : cases) {
    byte(kFighter + 0x1B82, c.flags);
    word(kFighter + 0xE0, c.airborne);
    word(kFighter + 0x4, c.kind);
    word(kFighter + 0x824, c.contact);
    put(kFighter + 0xCC, c.vy);
    put(kFighter + 0x6F8, c.y);
    put(kFighter + 0x7A0, c.oy);
    put(kFighter + 0x1FF0, c.body);
    put(kFighter + 0x1AE0, c.target_y);
    EXPECT_EQ(check(c.name, kClimb, kFighter), c.expected) << c.name;
  }
}

TEST_F(CpuSitLockstep, SlotPartnerWalk) {
  // Links each record and its object both ways: the record's first word names the object, and the
  // object's word at 0x2C leads back to the record. The walk steps over objects but answers with a
  // record.
  for (const auto& [record, gobj] : {std::pair{kFighter, kGObj}, {kTarget, kTargetGObj}, {kThird, kThirdGObj}}) {
    word(record, gobj);
    word(gobj + 0x2C, record);
  }
  word(0x804D782C, kHeads);
  struct Case {
    const char* name;
    u32 first, second, third;  // the list order
    u8 target_slot, third_slot, target_flags;
    u32 expected;
  };
  // The whole slot byte has to match the fighter's 0x83, so 0x03 is passed over. The first match
  // ends the walk: with bit 0x10 set in its flags the answer is 0, even though the third record
  // matches too.
  const Case cases[] = {
      {"the partner after the fighter", kGObj, kTargetGObj, kThirdGObj, 0x83, 0x01, 0x00, kTarget},
      {"the partner first", kTargetGObj, kGObj, kThirdGObj, 0x83, 0x83, 0x00, kTarget},
      {"the partner asleep decides", kTargetGObj, kThirdGObj, kGObj, 0x83, 0x83, 0x10, 0},
      {"another slot passed over", kTargetGObj, kThirdGObj, kGObj, 0x03, 0x83, 0x10, kThird},
      {"alone", kGObj, kTargetGObj, kThirdGObj, 0x03, 0x84, 0x00, 0},
  };
  byte(kFighter + 0xC, 0x83);
  for (const Case& c : cases) {
    word(kHeads + 0x20, c.first);
    word(c.first + 0x08, c.second);
    word(c.second + 0x08, c.third);
    word(c.third + 0x08, 0);
    byte(kTarget + 0xC, c.target_slot);
    byte(kThird + 0xC, c.third_slot);
    byte(kTarget + 0x221F, c.target_flags);
    EXPECT_EQ(check(c.name, kPartner, kFighter), c.expected) << c.name;
  }
  EXPECT_EQ(check("no fighter", kPartner, 0), 0u);
}

TEST_F(CpuSitLockstep, PacedGate) {
  // Both sides of the level bounds, then wrapped and negative counters. The remainder keeps the
  // sign of the counter: 221 gives 101, while -101 stays -101 and does not become 19.
  const i32 frames[] = {0, 10, 11, 20, 21, 30, 31, 40, 41, 60, 61, 80, 81, 100, 101, 119, 120, 221,
                        -1, -101, -119, -120, 0x7FFFFFFF, i32(0x80000000)};
  const u32 levels[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xFFFFFFFF};
  byte(kFighter + 0x1B81, 0x02);
  for (const u32 level : levels)
    for (const i32 frame : frames) {
      word(kFighter + 0x1A98, level);
      word(kFighter + 0x1B04, u32(frame));
      check("paced gate", kPaced, kFighter);
    }
  // 0xFD sets the other seven bits and clears only 0x02, so the 0 must come from that bit, at a
  // level that otherwise lets the counter through.
  byte(kFighter + 0x1B81, 0xFD);
  word(kFighter + 0x1A98, 9);
  EXPECT_EQ(check("gate off", kPaced, kFighter), 0u);
}

}  // namespace
}  // namespace korv::game::cpu_situation_lockstep
