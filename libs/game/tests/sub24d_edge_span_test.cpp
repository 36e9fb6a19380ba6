// The fighter's edge span and its item test: both spans from the collision
// position and the fighter's height, the off flags, every item met marked
// with the fighter, its slot and side, the velocity blend started once; on
// the port fixture and in lockstep against guest code in both
// floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "sub24d_fighter.h"
#include "testing/guest_code.h"

// Checks three guest functions that compute a fighter's edge spans and mark the items that meet
// them. A run writes the inputs into the fighter record, lays out the item list where the case
// needs one, puts the fighter's object in r3 and makes the call. The fixture tests compare with
// hand-worked values and also look at store order, call order and stack pointer. The lockstep
// tests state no expected spans or marks; they require a completed check without mismatches from
// the bench.
const korv::testing::GuestCode& guest_code_sub24d_edge_span();

namespace korv::game::sub24 {
namespace {

constexpr u32 kResetSpans = 0x80081938, kPrevSpan = 0x800819A8, kItemTest = 0x80081A00;
constexpr u32 kContactFlag = 0x8026BC68, kMeets = 0x80014638, kBlend = 0x800C703C;
constexpr u32 kLinkHeadPtr = 0x804D782C, kLinkHeads = 0x80860000;
u32 item_gobj(u32 i) { return 0x80880000 + 0x100 * i; }
// Records lie 0x1000 apart, and the check on marks further down uses that stride as the window of
// one record. The objects lie 0x100 apart, so 256 of them fit before they would reach the first
// record.
u32 item_at(u32 i) { return 0x80890000 + 0x1000 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The record's collision position, side offsets, height and position.
struct SpanInputs {
  f32 coll_x, coll_y, coll_z, left, right, pos_x, pos_y, height;
};
// Values go in as bit patterns, so NaN payloads and signed zeros are stored without a float
// conversion. The left offset sits at 0x7AC, above the right one at 0x7A4. coll_y and coll_z do
// not enter the expected spans; pos_x matters to the item test, which compares it with the x of a
// met item.
void set_span_inputs(rt::Cpu& c, u32 fp, const SpanInputs& s) {
  rt::write32(c, fp + 0x6F4, bits(s.coll_x));
  rt::write32(c, fp + 0x6F8, bits(s.coll_y));
  rt::write32(c, fp + 0x6FC, bits(s.coll_z));
  rt::write32(c, fp + 0x7AC, bits(s.left));
  rt::write32(c, fp + 0x7A4, bits(s.right));
  rt::write32(c, fp + fighter::cur_pos, bits(s.pos_x));
  rt::write32(c, fp + fighter::cur_pos + 4, bits(s.pos_y));
  rt::write32(c, fp + fighter::attr_edge_span_height, bits(s.height));
}

// The items in play: each with its contact flag, whether its box meets the
// spans, and its x.
struct Item {
  bool flagged, meets;
  f32 x;
};
// Chains the objects through their word at 0x08 and ends the list with 0; an empty vector puts 0
// in the head itself. The three words that a mark goes into start as 0xEEEEEEEE, so an item passed
// over can be told from a marked one.
void place_items(rt::Cpu& c, const std::vector<Item>& items) {
  rt::write32(c, kLinkHeadPtr, kLinkHeads);
  rt::write32(c, kLinkHeads + 0x24, items.empty() ? 0 : item_gobj(0));
  for (u32 i = 0; i < items.size(); ++i) {
    rt::write32(c, item_gobj(i) + 0x08, i + 1 < items.size() ? item_gobj(i + 1) : 0);
    rt::write32(c, item_gobj(i) + 0x2C, item_at(i));
    rt::write8(c, item_at(i) + 0xDD0, items[i].flagged ? 0x80 : 0x7F);
    // 0x100 is non-zero but its low byte is zero, so a caller that narrowed the answer to a byte
    // would take a met item for a missed one.
    rt::write32(c, item_at(i) + 0xB54, items[i].meets ? 0x100 : 0);  // the meet answer, by box
    rt::write32(c, item_at(i) + 0x4C, bits(items[i].x));
    for (const u32 o : {0xCB0u, 0xCD0u, 0xCFCu}) rt::write32(c, item_at(i) + o, 0xEEEEEEEE);
  }
}

// With these numbers a is 0.5, b is 7 and h is 16.25. Each sum is exact in single precision, so
// the tests can compare with equality.
const SpanInputs kUsual{3.0f, 50.0f, 7.0f, -2.5f, 4.0f, 1.0f, 10.0f, 6.25f};

struct EdgeSpan : FighterFixture {
  u32 blends = 0;
  EdgeSpan() {
    f.register_unit("vantor/ft/ft_0819");
    // The order of this list numbers the call sites: 0 for the contact flag, 1 for the meet test,
    // 2 for the blend. The return-address checks rely on those numbers.
    plant_sites(kItemTest, {kContactFlag, kMeets, kBlend});
    f.stub(kContactFlag, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0xDD0) >> 7; });
    f.stub(kMeets, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[4]); });
    f.stub(kBlend);
    set_span_inputs(cpu(), kFighter, kUsual);
    set_byte(fighter::player_slot, 5);
    for (u32 o = 0x1930; o < 0x1948; o += 4) set_word(o, 0xDDDDDDDD);
  }
  std::vector<f32> span(u32 offset) { return {field(offset), field(offset + 4), field(offset + 8)}; }
};

TEST(FighterEdgeSpan, ResetSetsBothSpansFromTheCollisionXAndTheFightersHeight) {
  EdgeSpan t;
  t.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = t.f.call(kResetSpans);
  // a = left offset + x, b = right offset + x, h = position y + height.
  const std::vector<f32> want{-2.5f + 3.0f, 4.0f + 3.0f, 10.0f + 6.25f};
  EXPECT_EQ(t.span(fighter::edge_span_cur), want);
  EXPECT_EQ(t.span(fighter::edge_span_prev), want);
  EXPECT_EQ(record_stores(log), (std::vector<u32>{0x193C, 0x1940, 0x1944, 0x1930, 0x1934, 0x1938}));
  EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  EXPECT_TRUE(t.f.calls().empty());
}

TEST(FighterEdgeSpan, ThePreviousSpanAloneLeavesTheCurrentOne) {
  EdgeSpan t;
  t.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = t.f.call(kPrevSpan);
  EXPECT_EQ(t.span(fighter::edge_span_prev), (std::vector<f32>{0.5f, 7.0f, 16.25f}));
  for (u32 o = 0x193C; o < 0x1948; o += 4) EXPECT_EQ(t.word(o), 0xDDDDDDDDu) << o;
  EXPECT_EQ(record_stores(log), (std::vector<u32>{0x1930, 0x1934, 0x1938}));
  EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(FighterEdgeSpan, TheItemTestMarksEveryItemMetAndBlendsOnce) {
  struct Case {
    const char* what;
    u8 b2219, b2223;
    u32 hit_misc;
    std::vector<Item> items;
    u32 result;
    bool tested;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Bit 0x40 of byte 0x2219 and bit 0x08 of 0x2223 each end the test before it stores or calls
  // anything. The third case sets every other bit of 0x2219 and gives 0x2223 as 0xF3, to show that
  // the remaining bits do not end it. 0xF3 also lacks 0x04, so the bit the test sets is visible:
  // 0xF3 becomes 0xF7.
  const Case cases[] = {
      {"interactions off", 0x40, 0x00, 0, {{true, true, 5.0f}}, 0, false},
      {"item catch off", 0x00, 0x08, 3, {{true, true, 5.0f}}, 0, false},
      {"no item", 0xBF, 0xF3, 0, {}, 0, true},
      {"no item, a hit already noted", 0x00, 0x00, 3, {}, 1, true},
      {"items met and missed", 0x00, 0x00, 0,
       {{true, true, 5.0f}, {false, true, -5.0f}, {true, false, 9.0f}, {true, true, 1.0f}, {true, true, nan},
        {true, true, -0.5f}},
       1, true},
      {"flagged but missed", 0x00, 0x00, 0, {{true, false, 5.0f}, {false, true, 5.0f}}, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EdgeSpan t;
    t.set_byte(0x2219, k.b2219);
    t.set_byte(0x2223, k.b2223);
    t.set_word(fighter::hit_misc, k.hit_misc);
    place_items(t.cpu(), k.items);
    t.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = t.f.call(kItemTest);
    EXPECT_EQ(t.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
    if (!k.tested) {
      EXPECT_TRUE(record_stores(log).empty());
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_EQ(t.byte(0x2223), k.b2223);
      continue;
    }
    EXPECT_EQ(t.byte(0x2223), u8(k.b2223 | 0x04));
    EXPECT_EQ(t.span(fighter::edge_span_cur), (std::vector<f32>{0.5f, 7.0f, 16.25f}));
    for (u32 o = 0x1930; o < 0x193C; o += 4) EXPECT_EQ(t.word(o), 0xDDDDDDDDu) << o;
    // Calls: the flag of each item, the meet test of each flagged one, then
    // the blend once.
    std::vector<u32> want;
    // A non-zero hit_misc counts as met before any item is looked at, which is why the empty list
    // with 3 still returns 1 and blends. The six-item case comes to six flag calls, five meet
    // tests and one blend.
    bool met = k.hit_misc != 0;
    for (u32 i = 0; i < k.items.size(); ++i) {
      want.push_back(kContactFlag);
      if (k.items[i].flagged) want.push_back(kMeets);
      met = met || (k.items[i].flagged && k.items[i].meets);
    }
    if (met) want.push_back(kBlend);
    // A wrong order has to stop the case here, because the loop below steps i through k.items by
    // the calls it sees. An unflagged item is finished after its flag call, a flagged one after
    // its meet test.
    ASSERT_EQ(t.order(), want);
    u32 i = 0;
    for (const auto& c : t.f.calls()) {
      EXPECT_EQ(c.sp, testing::kStackTop - 176);
      if (c.target == kContactFlag) {
        EXPECT_EQ(c.arg(3), item_gobj(i));
        EXPECT_EQ(c.lr, FighterFixture::site(kItemTest, 0));
        if (!k.items[i].flagged) ++i;
      } else if (c.target == kMeets) {
        // r3 is the start of the previous span. The current span follows directly at 0x193C, so
        // one pointer reaches both.
        EXPECT_EQ(c.arg(3), kFighter + 0x1930);
        EXPECT_EQ(c.arg(4), item_at(i) + 0xB54);
        EXPECT_EQ(c.lr, FighterFixture::site(kItemTest, 1));
        ++i;
      } else {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.lr, FighterFixture::site(kItemTest, 2));
      }
    }
    EXPECT_EQ(t.word(fighter::hit_misc), 0u);
    for (u32 n = 0; n < k.items.size(); ++n) {
      SCOPED_TRACE(n);
      const Item& it = k.items[n];
      // With the fighter at x 1.0, the item at 5.0 gets -1.0, while those at 1.0, -0.5 and NaN get
      // 1.0, since a greater-than comparison with NaN is false.
      if (it.flagged && it.meets) {
        // Left of the item's x: side -1.0; at it, right of it or unordered: 1.0.
        EXPECT_EQ(rt::read32(t.cpu(), item_at(n) + 0xCD0), bits(it.x > 1.0f ? -1.0f : 1.0f));
        EXPECT_EQ(rt::read32(t.cpu(), item_at(n) + 0xCFC), kGObj);
        EXPECT_EQ(rt::read32(t.cpu(), item_at(n) + 0xCB0), 5u);
        std::vector<u32> marks;
        for (const auto& e : log) {
          if (e.addr >= item_at(n) && e.addr < item_at(n) + 0x1000) marks.push_back(e.addr - item_at(n));
        }
        EXPECT_EQ(marks, (std::vector<u32>{0xCD0, 0xCFC, 0xCB0}));
      } else {
        for (const u32 o : {0xCB0u, 0xCD0u, 0xCFCu}) EXPECT_EQ(rt::read32(t.cpu(), item_at(n) + o), 0xEEEEEEEEu);
      }
    }
  }
}

// Lockstep: the stand-ins leave their calls (tag, r3, r4, LR) in guest memory.
constexpr u32 kLog = 0x80900000;
void log_call(rt::Cpu& c, u32 tag) {
  const u32 n = rt::read32(c, kLog);
  const u32 at = kLog + 4 + 16 * n;
  rt::write32(c, at, tag);
  rt::write32(c, at + 4, c.regs.gpr[3]);
  rt::write32(c, at + 8, c.regs.gpr[4]);
  rt::write32(c, at + 12, c.regs.lr);
  rt::write32(c, kLog, n + 1);
}
void contact_flag(rt::Cpu& c) {
  // The call is logged before r3 is replaced by the answer; the other way round, the entry would
  // hold the result instead of the argument.
  log_call(c, 1);
  c.regs.gpr[3] = rt::read8(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0xDD0) >> 7;
}
void meets(rt::Cpu& c) {
  log_call(c, 2);
  c.regs.gpr[3] = rt::read32(c, c.regs.gpr[4]);
}
void blend(rt::Cpu& c) { log_call(c, 3); }

struct EdgeSpanLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  EdgeSpanLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_sub24d_edge_span());
    bench.register_unit("vantor/ft/ft_0819");
    bench.register_port(kContactFlag, contact_flag, rt::return_kind::r3);
    bench.register_port(kMeets, meets, rt::return_kind::r3);
    bench.register_port(kBlend, blend, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + fighter::gobj, kGObj);
    rt::write8(c, kFighter + fighter::player_slot, 3);
    rt::write32(c, kLog, 0);
  }
  // Checks completed so far, by function (the bench counts them all).
  std::map<u32, u64> checked;
  // r3 is set again for every run because it also carries return values. A new map entry starts at
  // 0, so the first run of a function expects a count of 1 and the second 2; a run the bench did
  // not count fails even with an empty mismatch list.
  void expect_clean(u32 addr) {
    bench.cpu().regs.gpr[3] = kGObj;
    const auto r = bench.check(addr);
    EXPECT_EQ(r.checks, ++checked[addr]);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
};

TEST_P(EdgeSpanLockstep, SpansWithOddValues) {
  const f32 inf = std::numeric_limits<f32>::infinity(), nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 snan = std::bit_cast<f32>(0x7F800001u), tiny = std::bit_cast<f32>(0x00000001u);
  // Several rows have sums that are not plain: inf with -inf gives NaN, 3.4e38 twice gives 6.8e38,
  // beyond the largest single, and 16777216 + 1 has no exact single and rounds back to 16777216.
  const SpanInputs cases[] = {
      kUsual,
      {-0.0f, 1.0f, 2.0f, -0.0f, 0.0f, 0.0f, -0.0f, -0.0f},
      {inf, 0.0f, 0.0f, -inf, 1.0f, 0.0f, inf, -inf},
      {nan, snan, 0.0f, snan, nan, nan, snan, 1.0f},
      {1e30f, 0.0f, 0.0f, 1e30f, -1e30f, 0.0f, 3.4e38f, 3.4e38f},
      {tiny, 0.0f, 0.0f, tiny, -tiny, 0.0f, 1e-38f, -1.1e-38f},
      {16777216.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f, 0.1f, 0.2f},
  };
  for (const SpanInputs& s : cases) {
    SCOPED_TRACE(::testing::Message() << s.coll_x << " " << s.left << " " << s.pos_y);
    set_span_inputs(bench.cpu(), kFighter, s);
    for (const u32 fn : {kResetSpans, kPrevSpan}) {
      SCOPED_TRACE(fn);
      expect_clean(fn);
    }
  }
}

TEST_P(EdgeSpanLockstep, ItemTestOverTheItemList) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u8 b2219, b2223;
    u32 hit_misc;
    std::vector<Item> items;
  };
  const Case cases[] = {
      {0x40, 0x00, 0, {{true, true, 5.0f}}},
      {0x00, 0x08, 2, {{true, true, 5.0f}}},
      {0xBF, 0xF7, 0, {}},
      {0x00, 0x00, 7, {}},
      {0x00, 0x00, 0, {{true, true, 5.0f}, {false, true, -5.0f}, {true, false, 9.0f}, {true, true, 1.0f},
                       {true, true, nan}, {true, true, -0.0f}}},
      {0x00, 0x00, 0, {{true, false, 5.0f}, {false, true, 5.0f}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.b2219) << " " << int(k.b2223) << " " << k.items.size());
    rt::Cpu& c = bench.cpu();
    set_span_inputs(c, kFighter, kUsual);
    // Has to follow set_span_inputs, which puts 1.0 here. The last item of the fifth case is also
    // at -0.0, so that comparison is between equals.
    rt::write32(c, kFighter + fighter::cur_pos, bits(-0.0f));
    rt::write8(c, kFighter + 0x2219, k.b2219);
    // This byte and hit_misc are inputs that the function itself changes, setting 0x04 in one and
    // clearing the other, so each case writes them afresh.
    rt::write8(c, kFighter + 0x2223, k.b2223);
    rt::write32(c, kFighter + fighter::hit_misc, k.hit_misc);
    place_items(c, k.items);
    expect_clean(kItemTest);
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, EdgeSpanLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24
