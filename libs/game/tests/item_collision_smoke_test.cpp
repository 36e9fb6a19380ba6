// Item stage collision, drawing and item collision on the port fixture:
// the raw touch mask, the break roll and the rest test, the camera modes
// of the render callback, the hit log's limit, a clash settled by the
// margin, and the hitbox state steps.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_collision_smoke_test {
namespace {

namespace it = item;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kJoint = 0x80620000;
constexpr u32 kCommon = 0x80630000;
constexpr u32 kAttrs = 0x80640000;


struct ItemCollisionSmoke : ::testing::Test {
  ItemCollisionSmoke() {
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + it::gobj, kGObj);
    f.set_u32(kItem + it::attrs, kAttrs);
    // The common data is reached through a pointer at this fixed address, so the tests can plant
    // their tuning values at offsets from kCommon.
    f.set_u32(0x804D6D28, kCommon);
  }
  void plant(u32 function, std::initializer_list<u32> callees) { item_smoke::plant(f, function, callees); }
  // Just r3 is set here. A function that takes more arguments needs them placed in the registers
  // before each call, as the render and hitbox tests do with r4.
  u32 call_r3(u32 function, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  testing::PortFixture f;
};

TEST_F(ItemCollisionSmoke, TouchMaskIsTheRawOrOfDriverAndQueries) {
  constexpr u32 kPrepare = 0x80276214, kAir = 0x800471F8, kWalls = 0x80276308, kCeiling = 0x802763E0;
  f.register_unit("vantor/it/itgroundcoll");
  // The stubs hold these by reference, so assigning them in the loop changes the replies without
  // stubbing again.
  u32 driver = 0, walls = 0;
  f.stub(kPrepare);
  f.stub(kAir, [&driver](rt::Cpu& c) { c.regs.gpr[3] = driver; });
  f.stub(kWalls, [&walls](rt::Cpu& c) { c.regs.gpr[3] = walls; });
  f.stub(kCeiling, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  plant(0x8026DAA8, {kPrepare, kAir, kWalls, kCeiling});
  plant(0x8026E058, {kPrepare, kAir, kWalls});
  // The position and the line number planted here belong to the collision data. The checks after
  // the loop find them in the item's own fields, which shows that they were copied back.
  f.set_f32(kItem + 0x37C, 4.0f);
  f.set_u32(kItem + 0x4C4, 17);
  f.set_u32(kItem + it::contact_line, 0xFFFFFFFF);
  struct Case {
    u32 driver, walls, mask, masked;
  };
  // The first function returns the OR of the replies, 1 | 8 = 9. For the same replies the second
  // gives 1, and a driver reply of 2 gives 0, so here its results match bit 0 of the mask.
  for (const Case c : {Case{1, 8, 9, 1}, Case{1, 4, 5, 1}, Case{0, 0, 0, 0}, Case{2, 0, 2, 0}}) {
    driver = c.driver;
    walls = c.walls;
    EXPECT_EQ(call_r3(0x8026DAA8, kGObj), c.mask);
    EXPECT_EQ(call_r3(0x8026E058, kGObj), c.masked);
  }
  EXPECT_EQ(single(kItem + it::pos), 4.0f);  // the resolved position came back
  EXPECT_EQ(w(kItem + it::contact_line), 17u);
  EXPECT_EQ(f.calls_to(kAir)[0].arg(3), kItem + it::coll);
}

TEST_F(ItemCollisionSmoke, BreakRollOnlyOnTheFirstTouch) {
  constexpr u32 kRandi = 0x80380580, kDestroy = 0x8026A8EC;
  f.register_unit("vantor/it/itgroundcoll");
  // A draw of 1 spares the item, so the case that rolls has one draw and no destruction.
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kDestroy);
  plant(0x8026DDFC, {kRandi, kDestroy});
  f.set_u8(kCommon + 0x48, 0x23);  // code 2, odds 1 in 3
  struct Case {
    u32 hits_before, counter, result;
    std::size_t draws, destroys;
  };
  // With no earlier hit, a counter of 2 destroys the item without a draw, a counter of 1 rolls,
  // and 0 does neither. One earlier hit is enough to skip all of this, even with the counter at 2.
  for (const Case c : {Case{0, 2, 0, 0, 1}, Case{0, 1, 1, 1, 0}, Case{1, 2, 1, 0, 0}, Case{0, 0, 1, 0, 0}}) {
    // The log keeps growing over the cases, so each one is judged by the difference from the
    // counts taken here.
    const std::size_t draws = f.calls_to(kRandi).size(), destroys = f.calls_to(kDestroy).size();
    f.set_u32(kItem + it::floor_hits, c.hits_before);
    f.set_u32(kItem + it::break_counter, c.counter);
    // The reason is set back to 4 for each case, since a destruction replaces it with 1 and would
    // hide a missing write in a later one.
    f.set_u32(kItem + it::destroy_reason, 4);
    EXPECT_EQ(call_r3(0x8026DDFC, kGObj), c.result);
    EXPECT_EQ(f.calls_to(kRandi).size() - draws, c.draws);
    EXPECT_EQ(f.calls_to(kDestroy).size() - destroys, c.destroys);
    EXPECT_EQ(w(kItem + it::destroy_reason), c.destroys ? 1u : 4u);
  }
}

TEST_F(ItemCollisionSmoke, RestTestSnapsSmallSpeeds) {
  f.register_unit("vantor/it/itgroundcoll");
  f.set_u32(kItem + it::floor_hits, 5);
  f.set_f32(kAttrs + 0x5C, 0.0f);  // rest speed
  f.set_f32(kAttrs + 0x58, 0.7f);
  struct Case {
    f32 vx, vy;
    u32 rests;
  };
  // The limit lies between the two x speeds: 0.000005 counts as rest, even when negative, and
  // 0.00002 does not. The last case shows that an upward speed alone also prevents rest.
  for (const Case c : {Case{-0.000005f, 0.0f, 1}, Case{0.00002f, 0.0f, 0}, Case{0.0f, 1.0f, 0}}) {
    f.set_f32(kItem + it::vel, c.vx);
    f.set_f32(kItem + it::vel + 4, c.vy);
    f.set_f32(kItem + it::vel + 8, 5.0f);
    EXPECT_EQ(call_r3(0x8026DC24, kGObj), c.rests) << c.vx;
    if (c.rests) {
      EXPECT_EQ(single(kItem + it::vel + 8), 0.0f);  // z too, though never tested
    }
  }
}

TEST_F(ItemCollisionSmoke, RenderCallbackDrawsTheModelOnlyInItsCameraMode) {
  constexpr u32 kMode = 0x80031060, kDraw = 0x8026EB18, kDebug = 0x8026ECE0;
  f.register_unit("vantor/it/itdraw");
  u32 mode = 0;
  f.stub(kMode, [&mode](rt::Cpu& c) { c.regs.gpr[3] = mode; });
  f.stub(kDraw);
  f.stub(kDebug, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  plant(0x8026EECC, {kMode, kDraw, kDebug});
  // The item's flag byte is planted once, so the mode reply is what differs between the four
  // passes.
  f.set_u8(kItem + 0xDAA, 0x01);
  for (const u32 m : {0u, 1u, 2u, 3u}) {
    mode = m;
    const std::size_t draws = f.calls_to(kDraw).size();
    // r4 is set again on each pass because the call before may have changed it.
    f.cpu().regs.gpr[4] = 7;
    call_r3(0x8026EECC, kGObj);
    EXPECT_EQ(f.calls_to(kDraw).size() - draws, m == 0 ? 1u : 0u) << m;
  }
  EXPECT_EQ(f.calls_to(kDraw)[0].arg(5), 0u);  // no shake: no offset
  EXPECT_EQ(f.calls_to(kDebug).size(), 4u);    // debug shapes every time
}

TEST_F(ItemCollisionSmoke, HitLogRefusesASixteenthRecord) {
  constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220;
  f.register_unit("vantor/it/itcoll");
  f.stub(kReport);
  f.stub(kAssert);
  plant(0x8026F9AC, {kReport, kAssert});
  // Records are 16 bytes, so with a count of 14 the first call fills the fifteenth and last slot,
  // its final word at 0x804A0F5C. The second call finds 15, reports that number and leaves the
  // count alone.
  f.set_u32(0x804D6D18, 14);
  auto& r = f.cpu().regs;
  r.gpr[3] = 1;
  r.gpr[4] = 2;
  r.gpr[5] = 3;
  r.gpr[6] = 99;
  r.gpr[7] = 4;
  f.call(0x8026F9AC);
  EXPECT_EQ(w(0x804A0E70 + 16 * 14 + 0xC), 4u);  // r7, not r6
  EXPECT_EQ(w(0x804D6D18), 15u);
  f.call(0x8026F9AC);
  EXPECT_EQ(w(0x804D6D18), 15u);
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(4), 15u);
  EXPECT_FALSE(f.calls_to(kReport)[0].float_args());
}

TEST_F(ItemCollisionSmoke, ClashStopsTheSidesTheMarginLets) {
  constexpr u32 kRecord = 0x8026FA2C, kSpawn = 0x8005FDDC;
  constexpr u32 kOther = 0x80650000, kOtherGObj = 0x80660000;
  f.register_unit("vantor/it/itcoll");
  f.stub(kRecord);
  f.stub(kSpawn);
  // The repeated names stand for separate call sites of the same callee within this one function.
  plant(0x8026FE68, {kRecord, kRecord, kSpawn, kRecord, kRecord, kSpawn});
  const u32 a = kItem + it::hitboxes, c = kOther + it::hitboxes;
  // Both hitboxes carry the same damage, which makes the margin decide: a difference of 0 is not
  // below a margin of 0, so nobody stops, but it is below 1, so both sides do.
  f.set_f32(a + 0xC, 10.0f);
  f.set_f32(c + 0xC, 10.0f);
  f.set_u32(kOther + it::gobj, kOtherGObj);
  f.set_u32(kOther + it::kind, 44);
  f.set_u32(kItem + it::kind, 45);
  f.set_f32(kOther + it::pos, 2.0f);
  f.set_f32(kCommon + 0xD4, 100.0f);
  struct Case {
    i32 margin;
    std::size_t effects;
  };
  for (const Case k : {Case{0, 0}, Case{1, 2}}) {
    const std::size_t before = f.calls_to(kSpawn).size();
    f.set_u32(kCommon + 0xB4, u32(k.margin));
    // Both damages are cleared before each case, so the 10 checked at the end was written by the
    // last one.
    f.set_u32(kItem + it::clank_damage, 0);
    f.set_u32(kOther + it::clank_damage, 0);
    auto& r = f.cpu().regs;
    r.gpr[3] = kItem;
    r.gpr[4] = a;
    r.gpr[5] = kOther;
    r.gpr[6] = c;
    f.call(0x8026FE68);
    EXPECT_EQ(f.calls_to(kSpawn).size() - before, k.effects) << k.margin;
  }
  // Y (the other item) first, then X; each keeps the other's kind and a direction.
  const auto spawns = f.calls_to(kSpawn);
  // The case with margin 0 spawned nothing, so entries 0 and 1 of the whole log both belong to the
  // case with margin 1.
  EXPECT_EQ(spawns[0].arg(4), kOtherGObj);
  EXPECT_EQ(spawns[1].arg(4), kGObj);
  EXPECT_EQ(spawns[0].arg(3), 1052u);
  EXPECT_EQ(w(kOther + it::clank_kind), 45u);
  EXPECT_EQ(w(kItem + it::clank_kind), 44u);
  EXPECT_EQ(w(kItem + it::clank_damage), 10u);
  EXPECT_EQ(single(kItem + it::clank_dir), 1.0f);   // slow, at x 0 against x 2
  EXPECT_EQ(single(kOther + it::clank_dir), -1.0f);
  EXPECT_EQ(f.calls_to(kRecord)[0].arg(7), 1u);  // only Y's side clears candidates
  EXPECT_EQ(f.calls_to(kRecord)[1].arg(7), 0u);
}

TEST_F(ItemCollisionSmoke, HitboxStateSteps) {
  constexpr u32 kPlace = 0x8000B1CC;
  f.register_unit("vantor/it/itcoll");
  f32 x = 1.0f;
  // The stub writes one coordinate, enough to tell the new position, 1, from the old ones planted
  // by the cases.
  f.stub(kPlace, [&x](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(x)); });
  plant(0x8027129C, {kPlace, kPlace});
  // This is the second hitbox, one record past the first, and has to agree with the index 1 passed
  // in r4 below.
  const u32 h = kItem + it::hitboxes + it::kHitboxSize;
  struct Case {
    u32 state, after;
    f32 pos_before, prev_after, pos_after;
    std::size_t calls;
  };
  // State 1 places first and then copies, so the old 9 is lost and both positions become 1. States
  // 2 and 3 copy first, keeping 5 and 6 as the previous position. State 4 makes no call and
  // changes nothing.
  for (const Case c : {Case{1, 2, 9.0f, 1.0f, 1.0f, 1}, Case{2, 3, 5.0f, 5.0f, 1.0f, 1},
                       Case{3, 3, 6.0f, 6.0f, 1.0f, 1}, Case{4, 4, 7.0f, 0.0f, 7.0f, 0}}) {
    const std::size_t calls = f.calls_to(kPlace).size();
    f.set_u32(h, c.state);
    f.set_f32(h + 0x4C, c.pos_before);
    f.set_f32(h + 0x58, 0.0f);
    f.set_u8(kItem + 0xDAA, 0x01);
    f.cpu().regs.gpr[4] = 1;
    call_r3(0x8027129C, kGObj);
    EXPECT_EQ(w(h), c.after);
    EXPECT_EQ(single(h + 0x58), c.prev_after) << c.state;
    EXPECT_EQ(single(h + 0x4C), c.pos_after) << c.state;
    EXPECT_EQ(f.calls_to(kPlace).size() - calls, c.calls);
    // Leaving state 1 adds bit 0x20 to the planted 0x01, giving 0x21; the other states keep the
    // byte.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDAA), c.state == 1 ? 0x21 : 0x01);
  }
}

}  // namespace
}  // namespace korv::game::item_collision_smoke_test
