// The dronfeld item dropper and idle kind on the port fixture: the dropper's
// on-init, its dropping time and period (zero, negative and odd divisors),
// the spawn position and draws, the new item's value, the director's
// release; the idle kind's on-init and hand-back at both of its entries.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_dronfeld_dropper_test {
namespace stage_dronfeld_dropper_test {
namespace {

// The constructor stubs each of these routines, so a test sees the arguments they were called
// with, and the port goes on with whatever the stub leaves in the registers.
constexpr u32 kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kTopOffset = 0x80224B68,
              kTool = 0x802EEFA8, kHide = 0x80371D9C, kRandf = 0x80380528, kRandi = 0x80380580;

constexpr u32 kDropperInit = 0x80217E90, kDropperFrame = 0x80217EF0;
constexpr u32 kIdleInits[] = {0x80217CD4, 0x80217DA8};
constexpr u32 kIdleFrames[] = {0x80217D30, 0x80217E04};
constexpr u32 kParams = 0x80640000;

// Each map object gets a 0x1000-byte slot, with its record at +0x400 and its joint at +0x800, so
// writes to one cannot reach another. Object 8, the dropper, has its record at 0x80608400.
constexpr u32 gobj(u32 i) { return 0x80600000 + 0x1000 * i; }
constexpr u32 rec(u32 i) { return gobj(i) + 0x400; }
constexpr u32 joint(u32 i) { return gobj(i) + 0x800; }
constexpr u32 kItem = gobj(12), kItemRecord = rec(12);

// Positions are compared as bit patterns, so a result that is off by one rounding step fails.
f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct DronfeldDropper : ::testing::Test {
  testing::PortFixture f;
  // Integer draws are handed out in this order whatever range is asked for. A draw from an empty
  // queue fails the test, which also pins how many draws a routine makes.
  std::deque<u32> draws;
  f32 randf = 0.37f, top = 612.3f;
  u32 item = kItem;
  bool director = true;

  DronfeldDropper() {
    f.register_unit("vantor/gr/grdronfeld");
    for (const u32 s : {kInitColl, kUpdateColl, kHide}) f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      ASSERT_FALSE(draws.empty()) << "a draw too many";
      c.regs.gpr[3] = draws.front();
      draws.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(kTopOffset, [this](rt::Cpu& c) { c.regs.fpr[1] = {top, top}; });
    f.stub(kTool, [this](rt::Cpu& c) { c.regs.gpr[3] = item; });
    // The index arrives in r3 and the object goes back in r3, so it is read before it is
    // overwritten. With director off the lookup gives 0.
    f.stub(kMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = director ? gobj(c.regs.gpr[3]) : 0; });
    // The word at record +0x14 is what the on-init code passes to kInitColl as its second
    // argument, so 0x80 + i shows which object it came from: 0x88 for object 8.
    for (const u32 i : {2u, 4u, 6u, 8u, 12u}) {
      f.set_u32(gobj(i) + 0x2C, rec(i));
      f.set_u32(gobj(i) + 0x28, joint(i));
      f.set_u32(rec(i) + 0x14, 0x80 + i);
    }
    // The port reaches its parameters through the pointer in this word. The dropper reads its time
    // at +0x10, its period at +0x14, and the far and start x at +0x18 and +0x1C.
    f.set_u32(0x804D6AB0, kParams);
    param(0x10, 4);
    param(0x14, 2);
    param(0x18, 1000);
    param(0x1C, 0xFFFFFEB3);  // -333
  }
  void param(u32 off, u32 v) { f.set_u32(kParams + off, v); }
  // r3 is loaded before each call, since the previous run may have changed it.
  void frame() {
    f.cpu().regs.gpr[3] = gobj(8);
    f.call(kDropperFrame);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return as_f32(word(a)); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// The record is filled with non-zero values first. The word at +0xC4 going from 0x01A5A5A5 to
// 0x00A5A5A5 proves that only the trigger byte is cleared, not its three neighbours.
TEST_F(DronfeldDropper, OnInitIdlesHidden) {
  f.set_u32(rec(8) + 0xC4, 0x01A5A5A5);
  f.set_u32(rec(8) + 0xC8, 77);
  f.cpu().regs.gpr[3] = gobj(8);
  f.call(kDropperInit);
  EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kHide}));
  const auto coll = f.calls_to(kInitColl).at(0);
  EXPECT_EQ((std::vector<u32>{coll.arg(3), coll.arg(4)}), (std::vector<u32>{joint(8), 0x88}));
  const auto hide = f.calls_to(kHide).at(0);
  EXPECT_EQ((std::vector<u32>{hide.arg(3), hide.arg(4)}), (std::vector<u32>{joint(8), 0x10}));
  EXPECT_EQ(word(rec(8) + 0xC4), 0x00A5A5A5u);
  EXPECT_EQ(word(rec(8) + 0xC8), 0u);
}

// A trigger loads the time into the count at +0xC8. Each frame then drops an item if the count
// divides by the period, and lowers the count. With time 5 and period 2 the counts are 5, 4, 3, 2,
// 1, so items drop on the second and fourth frames.
TEST_F(DronfeldDropper, SpawnsOnMultiplesOfThePeriodThenReleasesTheDirector) {
  struct Case {
    u32 time, period;
    std::vector<bool> spawns;  // per frame, from the trigger
  };
  const Case cases[] = {
      {4, 2, {true, false, true, false}},
      {5, 2, {false, true, false, true, false}},
      {3, 1, {true, true, true}},
      {4, 0xFFFFFFFE, {true, false, true, false}},  // -2: the remainder's sign follows the count
      {3, 0, {false, false, false}},                 // a period of 0: the count is its own remainder
      {6, 4, {false, false, true, false, false, false}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    param(0x10, c.time);
    param(0x14, c.period);
    f.set_u8(rec(8) + 0xC4, 1);
    f.set_u32(rec(8) + 0xC8, 0);
    for (u32 n = 0; n < c.spawns.size(); ++n) {
      // The director's byte is cleared before each frame, so the check below ties the release to
      // the frame in which the count reaches 0.
      f.set_u8(rec(2) + 0xC7, 0);
      const size_t before = f.calls_to(kTool).size();
      // A drop uses two draws. The queue is replaced each frame, so draws left by a frame without
      // a drop do not carry over.
      draws = {3, 1};
      frame();
      EXPECT_EQ(f.calls_to(kTool).size() - before, c.spawns[n] ? 1u : 0u) << c.time << "/" << i32(c.period) << " " << n;
      const bool last = n + 1 == c.spawns.size();
      EXPECT_EQ(byte(rec(2) + 0xC7), last ? 1 : 0) << n;
      EXPECT_EQ(i32(word(rec(8) + 0xC8)), i32(c.time - n - 1));
    }
    EXPECT_EQ(byte(rec(8) + 0xC4), 0);
    // Idle again: nothing more.
    f.clear_calls();
    f.set_u8(rec(2) + 0xC7, 0);
    frame();
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(byte(rec(2) + 0xC7), 0);
  }
}

// The time is copied to the count as it is but tested as a signed word, so 0, -1 and 0x80000000
// end at once. The trigger is still used up, and the director is not even looked up.
TEST_F(DronfeldDropper, ANonPositiveTimeDropsNothingAndReleasesNothing) {
  for (const u32 time : {0u, 0xFFFFFFFFu, 0x80000000u}) {
    f.clear_calls();
    param(0x10, time);
    f.set_u8(rec(8) + 0xC4, 1);
    f.set_u8(rec(2) + 0xC7, 0);
    frame();
    EXPECT_EQ(word(rec(8) + 0xC8), time);
    EXPECT_EQ(byte(rec(8) + 0xC4), 0);
    EXPECT_TRUE(f.calls().empty()) << i32(time);
    EXPECT_EQ(byte(rec(2) + 0xC7), 0);
  }
}

TEST_F(DronfeldDropper, ItemFallsFromBelowTheTopAtARandomX) {
  struct Case {
    u32 far, start;
    f32 r;
    u32 variant, side;
    f64 facing;
  };
  // A side draw of 0 faces -1 and other values face 1, which is why 7 is tried as well as 1. In
  // the last row far - start wraps to -1, so x lands near 2147483648.
  const Case cases[] = {
      {1000, 0xFFFFFEB3, 0.37f, 3, 0, -1.0},
      {1000, 0xFFFFFEB3, 0.0f, 0, 1, 1.0},
      {0xFFFFFF9C, 100, 0.9999f, 4, 7, 1.0},  // from +100 towards -100
      {250, 250, 0.61f, 2, 0, -1.0},          // equal bounds, still one draw
      {0x7FFFFFFF, 0x80000000, 0.5f, 1, 1, 1.0},  // the difference wraps as a word
  };
  for (const Case& c : cases) {
    f.clear_calls();
    param(0x10, 1);
    param(0x14, 1);
    param(0x18, c.far);
    param(0x1C, c.start);
    randf = c.r;
    f.set_u8(rec(8) + 0xC4, 1);
    draws = {c.variant, c.side};
    frame();
    // With time and period both 1, a single frame drops the item and releases the director, so the
    // order of all six calls can be checked at once.
    EXPECT_EQ(targets(), (std::vector<u32>{kRandf, kTopOffset, kRandi, kRandi, kTool, kMapGObj}));
    const auto randi = f.calls_to(kRandi);
    EXPECT_EQ((std::vector<u32>{randi.at(0).arg(3), randi.at(1).arg(3)}), (std::vector<u32>{5, 2}));
    const auto tool = f.calls_to(kTool).at(0);
    // The position is built in the port's own stack frame. It can be read after the call because
    // no stub writes over that memory.
    EXPECT_EQ(tool.arg(3), tool.sp + 0x08);
    EXPECT_EQ(tool.arg(4), c.variant);
    EXPECT_EQ(tool.farg(1), c.facing);
    // This repeats the port's order of operations so that the rounding matches. For 0.37 between
    // -333 and 1000 it is 0.37 * 1333 - 333, about 160.21.
    const f32 x = c.r * f32(i32(c.far - c.start)) - f32(i32(0u - c.start));
    EXPECT_EQ(word(tool.arg(3)), bits(x)) << c.r << " " << i32(c.far) << " " << i32(c.start);
    EXPECT_EQ(word(tool.arg(3) + 4), bits(top - 5.0f));
    EXPECT_EQ(word(tool.arg(3) + 8), 0u);
  }
}

TEST_F(DronfeldDropper, NewItemGetsItsValueWhenItExists) {
  struct Case {
    u32 item, record;
    bool set;
  };
  // In the second case the item's record is still in place, so a write made without checking the
  // returned item would show. In the third the item exists but its record pointer is 0.
  for (const Case& c : {Case{kItem, kItemRecord, true}, Case{0, kItemRecord, false}, Case{kItem, 0, false}}) {
    f.clear_calls();
    item = c.item;
    f.set_u32(kItem + 0x2C, c.record);
    f.set_u32(kItemRecord + 0x3C4, 0xDEAD);
    param(0x10, 3);
    param(0x14, 3);
    f.set_u8(rec(8) + 0xC4, 1);
    draws = {0, 0};
    frame();
    EXPECT_EQ(word(kItemRecord + 0x3C4), c.set ? 50u : 0xDEADu) << c.item << " " << c.record;
    EXPECT_EQ(word(rec(8) + 0xC8), 2u);  // the count goes on
  }
}

// A period of 100 divides none of the counts 5 to 1, so no draws are needed. The second frame
// reaching 3 shows the first one used up the trigger; a new trigger reloads 5, which leaves 4.
TEST_F(DronfeldDropper, ATriggerWhileDroppingReloadsTheTime) {
  param(0x10, 5);
  param(0x14, 100);
  f.set_u8(rec(8) + 0xC4, 1);
  frame();
  frame();
  EXPECT_EQ(word(rec(8) + 0xC8), 3u);
  f.set_u8(rec(8) + 0xC4, 1);
  frame();
  EXPECT_EQ(word(rec(8) + 0xC8), 4u);
  EXPECT_TRUE(f.calls_to(kUpdateColl).empty());  // the dropper moves no collision
}

// A period of 7 does not divide a count of 1, so the frame only ends the count. It must still
// reach 0 when the lookup gives 0 or the director has no record.
TEST_F(DronfeldDropper, ReleaseNeedsTheDirectorAndItsRecord) {
  param(0x10, 1);
  param(0x14, 7);
  for (const bool no_gobj : {true, false}) {
    director = !no_gobj;
    f.set_u32(gobj(2) + 0x2C, no_gobj ? rec(2) : 0);
    f.set_u8(rec(2) + 0xC7, 0);
    f.set_u8(rec(8) + 0xC4, 1);
    frame();
    EXPECT_EQ(byte(rec(2) + 0xC7), 0);
    EXPECT_EQ(word(rec(8) + 0xC8), 0u);
  }
}

TEST_F(DronfeldDropper, IdleKindOnInitAtBothEntries) {
  for (const u32 at : kIdleInits) {
    f.clear_calls();
    f.set_u32(rec(4) + 0xC4, 0x01A5A5A5);
    f.cpu().regs.gpr[3] = gobj(4);
    f.call(at);
    EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kHide})) << std::hex << at;
    const auto coll = f.calls_to(kInitColl).at(0);
    EXPECT_EQ((std::vector<u32>{coll.arg(3), coll.arg(4)}), (std::vector<u32>{joint(4), 0x84}));
    EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
    EXPECT_EQ(word(rec(4) + 0xC4), 0x00A5A5A5u);
  }
}

// Any non-zero request counts, hence 0x80. The request is cleared even if no director can be
// released, and the 0x5A beside it shows that one byte is written. The collision update comes last
// in each case.
TEST_F(DronfeldDropper, IdleKindHandsBackAtOnceWhenRequested) {
  struct Case {
    u8 request;
    bool director, director_record, released;
  };
  const Case cases[] = {
      {1, true, true, true},   {0x80, true, true, true}, {0, true, true, false},
      {1, false, true, false}, {1, true, false, false},
  };
  for (const u32 at : kIdleFrames) {
    for (const Case& c : cases) {
      f.clear_calls();
      director = c.director;
      f.set_u32(gobj(2) + 0x2C, c.director_record ? rec(2) : 0);
      f.set_u8(rec(2) + 0xC7, 0);
      f.set_u8(rec(6) + 0xC4, c.request);
      f.set_u8(rec(6) + 0xC5, 0x5A);
      f.cpu().regs.gpr[3] = gobj(6);
      f.call(at);
      EXPECT_EQ(byte(rec(2) + 0xC7), c.released ? 1 : 0) << std::hex << at << " " << int(c.request);
      EXPECT_EQ(byte(rec(6) + 0xC4), 0);
      EXPECT_EQ(byte(rec(6) + 0xC5), 0x5A);
      EXPECT_EQ(f.calls_to(kUpdateColl).size(), 1u);
      EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), gobj(6));
      EXPECT_EQ(targets().back(), kUpdateColl);
      EXPECT_EQ(f.calls_to(kMapGObj).size(), c.request != 0 ? 1u : 0u);
    }
  }
}

}  // namespace
}  // namespace stage_dronfeld_dropper_test
}  // namespace korv::game::stage_dronfeld_dropper_test
