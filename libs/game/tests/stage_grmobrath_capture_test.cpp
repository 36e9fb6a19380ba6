// The jungle stage's capture object on the port fixture: the on-init's
// stores and its two random ranges (each order of the bounds from its own
// site, equal bounds without a draw, signed compares at the 32-bit limits),
// the fighter capture callback on, inside and outside the radius with its
// fused hold timer, the catchable-item search in list order with its strict
// radius and sum order, the two hooks over halfword states, and the
// weighted direction draw over signed weights.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "stage_grmobrath_fixture.h"

namespace korv::game::stage_grmobrath_capture_test {
namespace grmobrath_capture_test {
namespace {

namespace jf = grmobrath_fixture;

// Runs the on-init on a fresh fixture for each case and checks its stores in order, its draws and
// its calls. The world-position stub runs midway, so it also records the frame address and changes
// a field that the later publish call must read.
TEST(JungleCaptureInit, StoresItsFieldsAndArmsTwoRandomTimers) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    f32 rest_lo, rest_hi;
    u32 rate_lo, rate_hi;
    std::vector<u32> answers;
    u16 turn, rate;
    std::vector<u32> draws;  // n handed to TUL_Randi, in turn
    std::vector<u32> sites;  // return offsets of those draws
  };
  // The result is the lower bound plus a draw below the difference, kept as a halfword. In the
  // first row 10 and 20 draw below 10 and give 10 + 3 = 13, while 100 and 50 draw below 50 and
  // give 50 + 7 = 57. The sites tell the branches apart: 12 or 16 when the upper or the lower rest
  // bound is greater, 20 or 24 likewise for the rate. -7.9 becomes -7, and -7 + 4 = -3 is stored
  // as 0xFFFD.
  const Case cases[] = {
      {"upper above, lower above", 10.9f, 20.2f, 100, 50, {3, 7}, 13, 57, {10, 50}, {12, 24}},
      {"lower above, upper above", 20.2f, 10.9f, 50, 100, {3, 7}, 13, 57, {10, 50}, {16, 20}},
      {"equal bounds draw nothing", 5.5f, 5.2f, 0xFFFFFFFD, 0xFFFFFFFD, {}, 5, 0xFFFD, {}, {}},
      {"negative truncates toward zero", -7.9f, 3.0f, 0, 0, {4}, 0xFFFD, 0, {10}, {12}},
      {"signed compare at the limits", 1.0f, 1.0f, 0x80000000, 0x7FFFFFFF, {5}, 1, 5, {0xFFFFFFFF}, {20}},
      {"saturated bounds", 3.0e9f, -3.0e9f, 0x12345, 0x12345, {2}, 2, 0x2345, {0xFFFFFFFF}, {16}},
      {"not a number", nan, 0.0f, 7, 7, {0}, 0, 7, {0x80000000}, {12}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.set_u32(jf::kRecord + 0x14, 5);
    j.f.set_f32(jf::kParams + 0x2C, k.rest_lo);
    j.f.set_f32(jf::kParams + 0x30, k.rest_hi);
    j.f.set_u32(jf::kParams + 0x64, k.rate_lo);
    j.f.set_u32(jf::kParams + 0x68, k.rate_hi);
    j.f.set_f32(jf::kParams + 0x60, 1.625f);
    j.randi = {k.answers.begin(), k.answers.end()};
    u32 frame = 0;
    // The stub makes no frame, so r1 is still the on-init's own. Its 1.5 at +0xD8 replaces the 0
    // stored earlier, so a publish call that reused the early value would fail.
    j.f.stub(jf::kWorldPos, [&](rt::Cpu& c) {
      frame = c.regs.gpr[1];
      rt::write32(c, jf::kRecord + 0xD8, jf::bits(1.5f));
    });
    const auto log = j.call(jf::kCaptureInit, {jf::kGObj});
    // Order counts as well as value: +0xE8 is first 1.0 and then 1.625 from the parameters. The
    // last entry is the stub's own store, which proves that the timers were written before the
    // world position was asked for.
    const std::vector<std::string> stores = {"806001E4: 3F800000",
                                             "806001E8: 3F800000",
                                             "806001D4: 00000000",
                                             "806001D8: 00000000",
                                             "806001C4: 0000",
                                             "806001C6: 0000",
                                             "806001C8: 0002",
                                             "806001D0: 00000000",
                                             "806001DC: 00000000",
                                             "806001E0: 00000000",
                                             "806001E8: 3FD00000",
                                             fmt::format("806001CC: {:04X}", k.turn),
                                             fmt::format("806001CE: {:04X}", k.rate),
                                             "806001D8: 3FC00000"};
    EXPECT_EQ(jf::record_stores(log), stores);
    std::vector<u32> draws;
    for (const auto& c : j.calls(jf::kRandi)) draws.push_back(c.arg(3));
    EXPECT_EQ(draws, k.draws);
    EXPECT_EQ(testing::return_offsets(j.f, jf::kCaptureInit, jf::kRandi), k.sites);

    const auto& calls = j.f.calls();
    // The five calls checked below are made even when neither range draws; the fatal check keeps
    // the indexing in bounds.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0].target, jf::kAnim);
    EXPECT_EQ(calls[0].arg(3), jf::kGObj);
    EXPECT_EQ(calls[0].arg(4), 5u);
    EXPECT_EQ(calls[0].arg(5), 0u);
    EXPECT_EQ(calls[1].target, jf::kMaterialInit);
    EXPECT_EQ(calls[1].arg(3), jf::kRoot);
    const auto jt = j.calls(jf::kJoint);
    ASSERT_EQ(jt.size(), 1u);
    EXPECT_EQ(jt[0].arg(4), 1u);
    const auto pos = j.calls(jf::kWorldPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), jf::joint(1));
    EXPECT_EQ(pos[0].arg(4), 0u);
    EXPECT_EQ(pos[0].arg(5), frame + 0x14);
    const auto pub = j.calls(jf::kPublish);
    ASSERT_EQ(pub.size(), 1u);
    EXPECT_EQ(pub[0].arg(3), jf::kGObj);
    EXPECT_EQ(pub[0].arg(4), frame + 0x14);
    EXPECT_EQ(pub[0].farg(1), 1.5);  // read from +0xD8 at the call
    EXPECT_EQ(calls.back().target, jf::kPublish);
  }
}

struct Capture {
  const char* what;
  f32 ax, ay, az, bx, by, bz, radius;
  bool caught;
};

TEST(JungleCaptureCallback, CatchesAFighterStrictlyInsideTheRadius) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The offset 3, 4 squares to 25, which equals the squared radius and so misses, while 5.0000005
  // becomes the next single above 5 and catches. The depth row would be caught if z were left out.
  // A NaN fails the compare and counts as a miss.
  const Capture cases[] = {
      {"inside", 1.0f, 2.0f, 3.0f, 2.0f, 3.0f, 4.0f, 2.0f, true},
      {"exactly on the radius", 0.0f, 0.0f, 0.0f, 3.0f, 4.0f, 0.0f, 5.0f, false},
      {"just inside the radius", 0.0f, 0.0f, 0.0f, 3.0f, 4.0f, 0.0f, 5.0000005f, true},
      {"the depth counts", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 6.0f, 5.0f, false},
      {"zero radius at the point", 7.0f, 7.0f, 7.0f, 7.0f, 7.0f, 7.0f, 0.0f, false},
      {"not a number", 0.0f, 0.0f, 0.0f, nan, 0.0f, 0.0f, 5.0f, false},
  };
  constexpr u32 kFighter = 0x80633000;
  for (const Capture& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.set_f32(jf::kParams + 0x28, k.radius);
    j.f.set_f32(jf::kParams + 0x20, 10.0f);
    j.f.set_f32(jf::kParams + 0x24, 30.0f);
    j.f.set_u32(jf::kParams + 0x84, 0x80000011);
    j.f.set_u16(jf::kRecord + 0xCA, 0x7777);
    j.randf = {0.5f};
    j.f.stub(jf::kCapturePoint, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + 0, jf::bits(k.ax));
      rt::write32(c, c.regs.gpr[3] + 4, jf::bits(k.ay));
      rt::write32(c, c.regs.gpr[3] + 8, jf::bits(k.az));
      // The deciding radius is the parameter at +0x28, not this second output: with 9.0 in its
      // place the depth row, at distance 6, would be caught.
      rt::write32(c, c.regs.gpr[4], jf::bits(9.0f));
      c.regs.gpr[3] = 1;
    });
    j.f.stub(jf::kGetPos, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4] + 0, jf::bits(k.bx));
      rt::write32(c, c.regs.gpr[4] + 4, jf::bits(k.by));
      rt::write32(c, c.regs.gpr[4] + 8, jf::bits(k.bz));
    });
    // All condition bits start set to give the float_args check below its force: under the PowerPC
    // convention the caller of a variadic function clears one of them when it passes no floats in
    // registers.
    j.cpu().regs.cr = 0xFFFFFFFF;
    const u32 sp = j.cpu().regs.gpr[1];
    const auto log = j.call(jf::kCaptureCallback, {jf::kGObj, kFighter});
    EXPECT_EQ(j.r3(), k.caught ? 1u : 0u);
    const u32 frame = sp - 80;
    const auto point = j.calls(jf::kCapturePoint);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0].arg(3), frame + 0x28);
    EXPECT_EQ(point[0].arg(4), frame + 0x18);
    const auto pos = j.calls(jf::kGetPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), kFighter);
    EXPECT_EQ(pos[0].arg(4), frame + 0x1C);
    // A miss ends after the two position queries, with no draw and the record untouched.
    if (!k.caught) {
      EXPECT_TRUE(jf::record_stores(log).empty());
      EXPECT_EQ(j.f.calls().size(), 2u);
      continue;
    }
    // Bounds 10 and 30 with a draw of 0.5 give 10 + 0.5 * 20 = 20, or 0x14. Timer and fighter are
    // stored before the state becomes 1, so the record is filled in by the time it reads as
    // holding.
    EXPECT_EQ(jf::record_stores(log),
              (std::vector<std::string>{"806001CA: 0014", "806001D0: 80633000", "806001C6: 0001"}));
    const std::vector<u32> order = {jf::kCapturePoint, jf::kGetPos, jf::kRandf, jf::kSound,
                                    jf::kMaterial,     jf::kEffect, jf::kRumble};
    std::vector<u32> targets;
    for (const auto& c : j.f.calls()) targets.push_back(c.target);
    EXPECT_EQ(targets, order);
    const auto sound = j.calls(jf::kSound)[0];
    EXPECT_EQ(sound.arg(3), jf::kRecord);
    EXPECT_EQ(sound.arg(4), 0u);
    EXPECT_EQ(sound.arg(5), 297u);
    const auto material = j.calls(jf::kMaterial)[0];
    EXPECT_EQ(material.arg(3), jf::kGObj);
    EXPECT_EQ(material.arg(4), 0x80000011u);
    EXPECT_EQ(material.arg(5), 0u);
    const auto effect = j.calls(jf::kEffect)[0];
    EXPECT_EQ(effect.arg(3), 1029u);
    EXPECT_EQ(effect.arg(4), jf::kGObj);
    // The effect gets the stack slot of the fighter's position, not the one at +0x28 with the
    // capture point.
    EXPECT_EQ(effect.arg(5), frame + 0x1C);
    EXPECT_FALSE(effect.float_args());
    const auto rumble = j.calls(jf::kRumble)[0];
    EXPECT_EQ(rumble.arg(3), kFighter);
    EXPECT_EQ(rumble.arg(4), 13u);
    EXPECT_EQ(rumble.arg(5), 30u);
  }
}

TEST(JungleCaptureCallback, HoldTimerIsTheFusedDrawTruncated) {
  struct Case {
    const char* what;
    f32 lo, hi, u;
    u16 timer;
  };
  // Unlike the on-init's ranges, equal bounds still cost a draw. The negative row gives -40 + 0.5
  // * 20 = -30, stored as 0xFFE2. In the last row the product is about 1063.99999, so the fused
  // sum stays below 1 and truncates to 0; a product rounded to single first would be 1064 and give
  // 1.
  const Case cases[] = {
      {"equal bounds still draw", 12.5f, 12.5f, 0.9f, 12},
      {"negative", -40.0f, -20.0f, 0.5f, 0xFFE2},
      {"fused multiply-add", -1063.0f, 286.8382568359375f, std::bit_cast<f32>(0x3F49CA44u), 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    // The wide radius lets each case through to the timer without its own position stubs.
    j.f.set_f32(jf::kParams + 0x28, 100.0f);
    j.f.set_f32(jf::kParams + 0x20, k.lo);
    j.f.set_f32(jf::kParams + 0x24, k.hi);
    j.randf = {k.u};
    j.call(jf::kCaptureCallback, {jf::kGObj, 0x80633000});
    EXPECT_EQ(j.r3(), 1u);
    EXPECT_EQ(j.count(jf::kRandf), 1u);
    EXPECT_EQ(u16(j.s16(jf::kRecord + 0xCA)), k.timer);
  }
}

TEST(JungleCaptureCallback, DoesNothingUnlessWaiting) {
  // 0x0100 has a zero low byte, so the state must be compared with 0 as a whole halfword. The
  // empty call list shows that it is tested before any position is asked for.
  for (const u16 state : {u16(1), u16(2), u16(3), u16(0x8000), u16(0xFFFF), u16(0x0100)}) {
    SCOPED_TRACE(state);
    jf::Jungle j;
    j.f.set_f32(jf::kParams + 0x28, 1000.0f);
    j.f.set_u16(jf::kRecord + 0xC6, state);
    const auto log = j.call(jf::kCaptureCallback, {jf::kGObj, 0x80633000});
    EXPECT_EQ(j.r3(), 0u);
    EXPECT_TRUE(j.f.calls().empty());
    EXPECT_TRUE(jf::record_stores(log).empty());
  }
}

constexpr u32 item(u32 n) { return 0x80680000 + 0x1000 * n; }

// Builds a linked item list and the stubs the search calls. Each item shares y and z with the
// capture point, so its distance is just the given x offset. The search follows the links at +0x08
// itself, while the stubs read back +0x10 and +0x20.
struct Search {
  jf::Jungle j;
  Search(const std::vector<std::pair<u32, f32>>& items, f32 radius) {
    // Items in list order with their kind and their x distance from the
    // capture point (at 1, 2, 3).
    if (!items.empty()) j.f.set_u32(jf::kHeads + 0x24, item(0));
    for (u32 n = 0; n < items.size(); ++n) {
      j.f.set_u32(item(n) + 0x08, n + 1 < items.size() ? item(n + 1) : 0);
      j.f.set_u32(item(n) + 0x10, items[n].first);
      j.f.set_f32(item(n) + 0x20, 1.0f + items[n].second);
    }
    j.f.set_f32(jf::kParams + 0x28, radius);
    j.f.stub(jf::kCapturePoint, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + 0, jf::bits(1.0f));
      rt::write32(c, c.regs.gpr[3] + 4, jf::bits(2.0f));
      rt::write32(c, c.regs.gpr[3] + 8, jf::bits(3.0f));
      // This output is not the search radius either: items 3.5 and 3.999 away are still found with
      // the parameter at 4.
      rt::write32(c, c.regs.gpr[4], jf::bits(0.5f));
    });
    j.f.stub(jf::kItemKind, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x10); });
    j.f.stub(jf::kItemPos, [](rt::Cpu& c) {
      const u32 h = c.regs.gpr[3];
      rt::write32(c, c.regs.gpr[4] + 0, rt::read32(c, h + 0x20));
      rt::write32(c, c.regs.gpr[4] + 4, jf::bits(2.0f));
      rt::write32(c, c.regs.gpr[4] + 8, jf::bits(3.0f));
    });
  }
};

TEST(JungleItemSearch, FindsTheFirstSnerkStrictlyInsideTheRadius) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, f32>> items;
    u32 found;  // index, or none
    u32 positions;
  };
  const u32 none = ~0u;
  // Kinds are compared as whole words: 218 is 0xDA, and neither 0x100DA nor 0xDA000000 passes.
  // Only a matching kind has its position asked for, so the fourth row asks twice, at offsets 5
  // and 3.5, and stops at index 2 although the next item is nearer. Offsets of 4 and -4 compare 16
  // with 16 and miss.
  const Case cases[] = {
      {"no items", {}, none, 0},
      {"other kinds only", {{5, 0.0f}, {0x100DA, 0.0f}, {0xDA000000, 0.0f}}, none, 0},
      {"outside and on the radius", {{218, 9.0f}, {218, 4.0f}, {218, -4.0f}}, none, 3},
      {"first inside wins", {{7, 0.0f}, {218, 5.0f}, {218, 3.5f}, {218, 0.0f}}, 2, 2},
      {"inside behind the point", {{218, -3.999f}}, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Search s(k.items, 4.0f);
    const u32 sp = s.j.cpu().regs.gpr[1];
    // The argument is a meaningless word, so the search can't be relying on a valid pointer in r3.
    const auto log = s.j.call(jf::kItemSearch, {0x12345678});
    EXPECT_EQ(s.j.r3(), k.found == none ? 0u : item(k.found));
    EXPECT_TRUE(jf::record_stores(log).empty());
    const u32 frame = sp - 72;
    const auto point = s.j.calls(jf::kCapturePoint);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0].arg(3), frame + 0x2C);
    EXPECT_EQ(point[0].arg(4), frame + 0x28);
    const auto kinds = s.j.calls(jf::kItemKind);
    const u32 walked = k.found == none ? u32(k.items.size()) : k.found + 1;
    ASSERT_EQ(kinds.size(), walked);
    for (u32 n = 0; n < walked; ++n) EXPECT_EQ(kinds[n].arg(3), item(n));
    const auto pos = s.j.calls(jf::kItemPos);
    ASSERT_EQ(pos.size(), k.positions);
    for (const auto& p : pos) EXPECT_EQ(p.arg(4), frame + 0x1C);
  }
}

TEST(JungleItemSearch, SumsTheDepthLast) {
  // Offsets where the depth square added last rounds apart from other
  // orders, and a radius between the two sums.
  f32 dx = 0, dy = 0, dz = 0, radius = 0;
  // Tries offsets until one works; radius stays 0 until then and doubles as the flag that ends the
  // loop. An offset is no use when both orders round alike or when no single squares into the gap.
  for (u32 m = 1; m < 200000 && radius == 0; ++m) {
    const f32 x = 1.0f + f32(m) * 0x1p-12f, y = 0.5f + f32(m % 1013) * 0x1p-14f, z = 3.0f + f32(m % 31) * 0x1p-9f;
    const f64 xx = ppc::fmuls(x, x), yy = ppc::fmuls(y, y), zz = ppc::fmuls(z, z);
    const f32 depth_last = f32(ppc::fadds(zz, ppc::fadds(xx, yy)));
    const f32 other = f32(ppc::fadds(ppc::fadds(zz, xx), yy));
    // The depth-last sum must be the smaller one, so that the right order finds the item and the
    // other misses it.
    if (depth_last >= other) continue;
    // Squares are rounded too, so r moves one representable step at a time until depth_last < r *
    // r <= other.
    for (f32 r = std::sqrt(depth_last) * 0.99999f; r < std::sqrt(other) * 1.00001f; r = std::nextafter(r, 10.0f)) {
      const f32 rr = f32(ppc::fmuls(r, r));
      if (depth_last < rr && !(other < rr)) {
        radius = r, dx = x, dy = y, dz = z;
        break;
      }
    }
  }
  ASSERT_NE(radius, 0.0f);
  Search s({{218, 0.0f}}, radius);
  // These replace the position stubs set by Search. With the capture point at zero and the item at
  // the negated offsets, the subtraction is exact and the search squares the same dx, dy and dz as
  // above.
  s.j.f.stub(jf::kCapturePoint, [](rt::Cpu& c) {
    for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[3] + i, 0);
  });
  s.j.f.stub(jf::kItemPos, [&](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4] + 0, jf::bits(-dx));
    rt::write32(c, c.regs.gpr[4] + 4, jf::bits(-dy));
    rt::write32(c, c.regs.gpr[4] + 8, jf::bits(-dz));
  });
  s.j.call(jf::kItemSearch, {0});
  EXPECT_EQ(s.j.r3(), item(0));
}

TEST(JungleCaptureHooks, LaunchHookMovesOnlyAHoldingObject) {
  // 0x0101 and 0x8001 share the low byte of state 1, so a byte-wide compare would wrongly launch
  // them.
  for (const u16 state : {u16(0), u16(1), u16(2), u16(3), u16(0x8001), u16(0x0101), u16(0xFFFF)}) {
    SCOPED_TRACE(state);
    jf::Jungle j;
    j.f.set_u16(jf::kRecord + 0xC6, state);
    const auto log = j.call(jf::kLaunchHook, {jf::kGObj});
    EXPECT_EQ(u16(j.s16(jf::kRecord + 0xC6)), state == 1 ? 2 : state);
    EXPECT_EQ(jf::record_stores(log).size(), state == 1 ? 1u : 0u);
    EXPECT_TRUE(j.f.calls().empty());
  }
}

TEST(JungleCaptureHooks, ReleaseHookLetsAHeldFighterGo) {
  constexpr u32 kHeld = 0x80633000;
  struct Case {
    const char* what;
    u16 state;
    u8 kind;
    bool released;
  };
  // A release needs both state 1 and a byte of exactly 8 at +2 of the held object. 0x88 and 0x8001
  // would slip through a compare of only the low bits.
  const Case cases[] = {
      {"holding a fighter", 1, 8, true}, {"holding an item", 1, 9, false}, {"holding a high class", 1, 0x88, false},
      {"waiting", 0, 8, false},          {"launching", 2, 8, false},       {"halfword above", 0x8001, 8, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.set_u16(jf::kRecord + 0xC6, k.state);
    j.f.set_u32(jf::kRecord + 0xD0, kHeld);
    j.f.set_u8(kHeld + 2, k.kind);
    const auto log = j.call(jf::kReleaseHook, {jf::kGObj});
    if (k.released) {
      // The state returns to 0 before the held pointer is cleared, and the material call gets the
      // capture object, not the fighter.
      EXPECT_EQ(jf::record_stores(log), (std::vector<std::string>{"806001C6: 0000", "806001D0: 00000000"}));
      ASSERT_EQ(j.count(jf::kMaterialEnd), 1u);
      EXPECT_EQ(j.calls(jf::kMaterialEnd)[0].arg(3), jf::kGObj);
    } else {
      EXPECT_TRUE(jf::record_stores(log).empty());
      EXPECT_TRUE(j.f.calls().empty());
    }
  }
}

TEST(JungleCaptureHooks, ReleaseHookAssertsWhenHoldingNothing) {
  jf::Jungle j;
  j.f.set_u16(jf::kRecord + 0xC6, 1);
  j.f.set_u32(jf::kRecord + 0xD0, 0);
  // The fixture's assert throws, which ends the call there. The null has to be caught before the
  // hook reads the held object's byte at +2.
  EXPECT_THROW(j.call(jf::kReleaseHook, {jf::kGObj}), jf::Assertion);
  const auto a = j.calls(jf::kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), jf::kFileName);
  EXPECT_EQ(a[0].arg(4), 1719u);
  EXPECT_EQ(a[0].arg(5), jf::kHeldText);
}

TEST(JungleDirectionDraw, PicksTheFirstDirectionTheDrawFallsBelow) {
  struct Case {
    const char* what;
    std::array<u16, 8> weights;
    u32 answer;
    u32 n;
    u32 direction;
  };
  // Expected bits of f1 by weight index: entry i belongs to the halfword at +0x44 + 2 * i, so both
  // must keep the same order.
  const u32 dirs[] = {0x4016CBE4, 0x3FC90FDB, 0x3F490FDB, 0x00000000, 0xBF490FDB, 0xBFC90FDB, 0xC016CBE4, 0xC0490FDB};
  // The draw is below the signed sum of the weights, and the first index whose running sum exceeds
  // the answer wins. With weights 3 and 2 an answer of 3 is not below 3 but is below 5, so index 1
  // is picked. With -3 and 10 the sum is 7, and 2 again lands on index 1. 0x8000 and 0x7FFF add up
  // to -1, so the 2 after them makes the sum 1 and index 2 the pick.
  const Case cases[] = {
      {"one weight", {0, 0, 5, 0, 0, 0, 0, 0}, 4, 5, 2},
      {"first of several", {3, 2, 1, 1, 1, 1, 1, 1}, 0, 11, 0},
      {"on a boundary", {3, 2, 1, 1, 1, 1, 1, 1}, 3, 11, 1},
      {"direction zero", {1, 1, 1, 4, 0, 0, 0, 0}, 6, 7, 3},
      {"the last", {0, 0, 0, 0, 0, 0, 0, 3}, 2, 3, 7},
      {"a negative weight", {u16(-3), 10, 0, 0, 0, 0, 0, 0}, 2, 7, 1},
      {"sign-extended halfwords", {0x8000, 0x7FFF, 2, 0, 0, 0, 0, 0}, 0, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    for (u32 i = 0; i < 8; ++i) j.f.set_u16(jf::kParams + 0x44 + 2 * i, k.weights[i]);
    j.randi = {k.answer};
    j.call(jf::kDirection);
    const auto draw = j.calls(jf::kRandi);
    ASSERT_EQ(draw.size(), 1u);
    EXPECT_EQ(draw[0].arg(3), k.n);
    EXPECT_EQ(jf::stored(j.f1()), dirs[k.direction]);
    EXPECT_EQ(j.count(jf::kAssert), 0u);
  }
}

TEST(JungleDirectionDraw, AssertsWhenTheDrawNeverFallsBelow) {
  struct Case {
    const char* what;
    std::array<u16, 8> weights;
    u32 draws;
  };
  // A zero sum skips the draw, and the running sums, such as -4 and then 0, never rise above zero.
  // A sum of -5 does draw, but the answer 0 isn't below -5 at any index, so the walk runs out and
  // asserts.
  const Case cases[] = {
      {"all zero draws nothing", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"a negative sum", {u16(-5), 0, 0, 0, 0, 0, 0, 0}, 1},
      {"weights summing to zero", {u16(-4), 4, 0, 0, 0, 0, 0, 0}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    for (u32 i = 0; i < 8; ++i) j.f.set_u16(jf::kParams + 0x44 + 2 * i, k.weights[i]);
    j.randi = {0};
    EXPECT_THROW(j.call(jf::kDirection), jf::Assertion);
    EXPECT_EQ(j.count(jf::kRandi), k.draws);
    if (k.draws) {
      // The sum of -5 goes to the draw as an unsigned word; only the negative row gets here.
      EXPECT_EQ(j.calls(jf::kRandi)[0].arg(3), 0xFFFFFFFBu);
    }
    const auto a = j.calls(jf::kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), jf::kFileName);
    EXPECT_EQ(a[0].arg(4), 1753u);
    EXPECT_EQ(a[0].arg(5), jf::kFalseText);
  }
}

}  // namespace
}  // namespace grmobrath_capture_test
}  // namespace korv::game::stage_grmobrath_capture_test
