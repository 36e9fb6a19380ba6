// The surface resolution driver on the port fixture: the order of the wall,
// ceiling and floor resolvers in a pass, the repeat rule, the squeezes and
// what they are handed, the landing and keep-floor branches, the ledge
// searches by facing and the wall bits dropped at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sub21_surface_driver_scene.h"

namespace korv::game::sub21_tests {
namespace {

namespace a = driver_at;
using Order = std::vector<u32>;

// Runs the surface resolution driver once per scene, with the callees' answers queued beforehand,
// then reads the outcome from the call log and the record. Answers are used up in call order and
// an empty queue gives 0, so the length of a queue decides in which pass a contact ends. The
// expected pass counts follow from one rule: another pass runs when the contacts or the pending
// bit differ from the pass before. Where a callee is reached from several places, the return
// address tells the sites apart.
constexpr u32 kRecord = DriverScene::kRecord;
constexpr u32 kEnv = kRecord + 0x134;

void append(Order& o, std::initializer_list<u32> calls) { o.insert(o.end(), calls); }

// The four wall attempts when no detection succeeds.
void quiet_walls(Order& o) {
  // Each side is tested twice per pass, left before right. A push follows only a nonzero test, so
  // with empty queues the four tests stand alone.
  append(o, {a::mpColl_80045B74_LeftWall, a::mpColl_80044E10_RightWall, a::mpColl_80045B74_LeftWall,
             a::mpColl_80044E10_RightWall});
}
// A ceiling found: its move and the two corner queries.
void ceiling_met(Order& o) {
  // Valid only while both wall queries answer 0 or report the ceiling's own neighbours; otherwise
  // a corner call would follow the query.
  append(o, {a::mpColl_80044AD8_Ceiling, a::mpColl_80044C74_Ceiling, a::mpLineNextNonCeiling, a::mpCheckLeftWall,
             a::mpLinePrevNonCeiling, a::mpCheckRightWall});
}

u32 state_bits(DriverScene& s) { return rt::read8(s.f.cpu(), kRecord + 0x34); }

// Counts log entries that begin exactly at the env word; a write starting at another address is
// left out even if it overlaps.
u32 env_stores(const mem::WriteLog& log) {
  u32 n = 0;
  for (const auto& e : log) n += e.addr == kEnv;
  return n;
}

TEST(Sub21SurfaceDriver, QuietPassFloorFilterAndWallBits) {
  struct Case {
    const char* name;
    u32 flags;
    u32 filter, argument;
  };
  // Bit 2 of the flags decides whether the floor query gets the filter and argument words planted
  // by the scene or two zeros. The last row works out to 0xFFFFFFFA, in which bits 1 and 4 are
  // clear, so neither the keep-floor branch nor the ledge search is switched on by the extra bits.
  const Case cases[] = {
      {"no flags: no filter although one is set", 0, 0, 0},
      {"filtered floor", 2, 0x80123450, 0xABCD},
      {"unknown bits are ignored", 0xFFFFFFF8 | 2, 0x80123450, 0xABCD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverScene s;
    s.f.set_u32(kEnv, 0x00300FFF);
    EXPECT_EQ(s.run(c.flags), 0u);
    Order expected;
    quiet_walls(expected);
    // Only one ceiling query is expected, because the second ceiling phase runs only after a floor
    // was found.
    append(expected, {a::mpColl_80044AD8_Ceiling, a::mpColl_80044628_Floor});
    EXPECT_EQ(s.order, expected);  // one pass
    const auto floor = s.f.calls_to(a::mpColl_80044628_Floor).at(0);
    EXPECT_EQ(floor.arg(3), kRecord);
    EXPECT_EQ(floor.arg(4), c.filter);
    EXPECT_EQ(floor.arg(5), c.argument);
    EXPECT_EQ(floor.arg(6), 0u);
    EXPECT_EQ(s.f.calls_to(a::mpColl_80044AD8_Ceiling).at(0).arg(4), 0u);
    // The second argument picks the planted call site: the repeated left and right tests must come
    // from their own sites, not from a loop over the first pair.
    const Order lrs{DriverScene::site_return(a::mpColl_80045B74_LeftWall, 0),
                    DriverScene::site_return(a::mpColl_80044E10_RightWall, 0),
                    DriverScene::site_return(a::mpColl_80045B74_LeftWall, 1),
                    DriverScene::site_return(a::mpColl_80044E10_RightWall, 1),
                    DriverScene::site_return(a::mpColl_80044AD8_Ceiling, 0),
                    DriverScene::site_return(a::mpColl_80044628_Floor, 0)};
    ASSERT_EQ(s.f.calls().size(), lrs.size());
    for (u32 i = 0; i < lrs.size(); ++i) {
      const auto& call = s.f.calls()[i];
      EXPECT_EQ(call.arg(3), kRecord);
      EXPECT_EQ(call.lr, lrs[i]) << i;
      EXPECT_EQ(call.sp, s.lowered_r1());
    }
    // Without a pushed wall the low twelve bits are dropped and the bits above them stay. The two
    // stores counted next are the two wall groups being cleared separately.
    EXPECT_EQ(rt::read32(s.f.cpu(), kEnv), 0x00300000u);
    EXPECT_EQ(env_stores(s.log), 2u);
    EXPECT_EQ(state_bits(s), 0u);
    EXPECT_EQ(s.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub21SurfaceDriver, WallsMasksAndHorizontalSqueeze) {
  struct Case {
    const char* name;
    std::vector<u32> left_test, left_push, right_test, right_push;
    // The last row needs three passes: the first touches the left wall, the second touches nothing
    // and so differs from it, and the third matches the second and ends the loop.
    u32 passes;
    // A pushed left wall sets 1 and a pushed right wall sets 2; detection alone sets nothing. The
    // mask builds up over the passes, and the floor query receives the same value in r6.
    std::vector<u32> wall_masks;  // r4 of the ceiling query, one per pass
    u32 squeezes;
    // A left push keeps the low six bits and a right push the six above them, so 0xFFF becomes
    // 0x03F with only the left wall pushed and 0xFC0 with only the right.
    u32 env_after;  // from 0x00000FFF
  };
  const Case cases[] = {
      {"both walls resolved: squeeze in each pass",
       {1, 1, 1, 1},
       {1, 1, 1, 1},
       {1, 1, 1, 1},
       {1, 1, 1, 1},
       2,
       {3, 3},
       2,
       0xFFF},
      {"left detected but not pushed: no bit, no squeeze",
       {1, 1, 1, 1},
       {0, 0, 0, 0},
       {1, 1, 1, 1},
       {1, 1, 1, 1},
       2,
       {2, 2},
       0,
       0xFC0},
      {"left wall in the first pass only: the mask stays for later passes", {1}, {1}, {}, {}, 3, {1, 1, 1}, 0, 0x03F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverScene s;
    s.f.set_u32(kEnv, 0x00000FFF);
    // Four answers cover two attempts in each of two passes. A push queue is used up only by
    // attempts whose test succeeded, so its entries line up with detections.
    s.answer(a::mpColl_80045B74_LeftWall, c.left_test);
    s.answer(a::mpColl_80046224_LeftWall, c.left_push);
    s.answer(a::mpColl_80044E10_RightWall, c.right_test);
    s.answer(a::mpColl_800454A4_RightWall, c.right_push);
    EXPECT_EQ(s.run(0), 0u);
    const auto ceilings = s.f.calls_to(a::mpColl_80044AD8_Ceiling);
    ASSERT_EQ(ceilings.size(), c.passes);
    for (u32 i = 0; i < c.passes; ++i) {
      EXPECT_EQ(ceilings[i].arg(4), c.wall_masks[i]) << "pass " << i;
      EXPECT_EQ(s.f.calls_to(a::mpColl_80044628_Floor).at(i).arg(6), c.wall_masks[i]) << "pass " << i;
    }
    const auto squeezes = s.f.calls_to(a::mpCollSqueezeHorizontal);
    ASSERT_EQ(squeezes.size(), c.squeezes);
    for (u32 i = 0; i < c.squeezes; ++i) {
      // The x of the second left and right push of that pass.
      EXPECT_EQ(squeezes[i].arg(3), kRecord);
      EXPECT_EQ(squeezes[i].arg(4), 1u);
      // Pushes are numbered from 0 across the run, two per side and pass, so the second push of
      // pass i is number 2 * i + 1. The first squeeze gets 101 and -2, the second 103 and -4.
      EXPECT_EQ(squeezes[i].farg(1), f64(DriverScene::right_push_x(2 * i + 1)));
      EXPECT_EQ(squeezes[i].farg(2), f64(DriverScene::left_push_x(2 * i + 1)));
    }
    // The order within a pass: test, push, then the other side; twice.
    if (c.squeezes > 0) {
      Order first(s.order.begin(), s.order.begin() + 9);
      EXPECT_EQ(first, (Order{a::mpColl_80045B74_LeftWall, a::mpColl_80046224_LeftWall, a::mpColl_80044E10_RightWall,
                              a::mpColl_800454A4_RightWall, a::mpColl_80045B74_LeftWall, a::mpColl_80046224_LeftWall,
                              a::mpColl_80044E10_RightWall, a::mpColl_800454A4_RightWall, a::mpCollSqueezeHorizontal}));
    }
    EXPECT_EQ(rt::read32(s.f.cpu(), kEnv), c.env_after);
  }
}

TEST(Sub21SurfaceDriver, KeepFloorSqueezeHeightsFromThePosition) {
  // Keep-floor branch whose floor hold fails: floor y is the position y as
  // the floor phase left it, ceiling y the one after the second ceiling move.
  DriverScene s;
  // The answers alternate between first and second ceiling phase, so here the ceiling is met only
  // after the floor phase in both passes.
  s.answer(a::mpColl_80044AD8_Ceiling, {0, 1, 0, 1});
  s.answer(a::mpColl_80044628_Floor, {1, 1});
  s.answer(a::mpColl_80044948_Floor, {0, 0});
  EXPECT_EQ(s.run(1), 0u);
  const auto squeezes = s.f.calls_to(a::mpCollSqueezeVertical);
  ASSERT_EQ(squeezes.size(), 2u);
  EXPECT_EQ(squeezes[0].arg(4), 1u);
  EXPECT_EQ(squeezes[0].farg(1), f64(DriverScene::ceiling_y(0)));
  EXPECT_EQ(squeezes[0].farg(2), 2.0);
  EXPECT_EQ(squeezes[1].farg(2), f64(DriverScene::ceiling_y(0)));
  EXPECT_EQ(squeezes[1].farg(1), f64(DriverScene::ceiling_y(1)));
  // A failed hold also skips the side walls beside the floor, although the floor query itself
  // succeeded.
  EXPECT_EQ(s.f.calls_to(a::mpColl_80043BBC).size(), 0u);
}

TEST(Sub21SurfaceDriver, LandingRefitAndStop) {
  struct Case {
    const char* name;
    f32 bottom_y;
    // Answers count as true when nonzero: the rows with 2 and 0x80000000 would fail under a
    // comparison with 1 or a signed test for greater than zero.
    std::vector<u32> ceiling;  // answers: first phase, second phase, per pass
    // The flag is 1 only if the bottom point lies strictly above K and no ceiling was met before
    // the floor. With K at 0.375, a bottom of 1.375 asks for a refit and 0.375 does not. A ceiling
    // met later in the pass has no effect on it.
    u32 refit;
    bool squeezed;
  };
  const Case cases[] = {
      {"raised bottom, no ceiling: refit", DriverScene::kK + 1.0f, {}, 1, false},
      {"bottom equal to K: no refit", DriverScene::kK, {}, 0, false},
      {"bottom below K", DriverScene::kK - 1.0f, {}, 0, false},
      {"ceiling met before the floor: no refit, squeezed", DriverScene::kK + 1.0f, {1, 0, 1, 0}, 0, true},
      {"ceiling met only after the floor: refit, squeezed", DriverScene::kK + 1.0f, {0, 1, 0, 1}, 1, true},
      {"ceiling answered 2 before the floor", DriverScene::kK + 1.0f, {2, 0, 2, 0}, 0, true},
      {"ceiling answered the sign bit after the floor", DriverScene::kK + 1.0f, {0, 0x80000000, 0, 0x80000000}, 1,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverScene s;
    s.set(0xB0, c.bottom_y);
    s.answer(a::mpColl_80044628_Floor, {1, 1});
    s.answer(a::mpColl_80044AD8_Ceiling, c.ceiling);
    // Any nonzero side-wall answer hands its line on.
    s.answer(a::mpColl_80043BBC, {2});
    s.answer(a::mpColl_80043E90, {0x80000000});
    // Writes the line id through the pointer in r4, as the driver reads its local word back and
    // passes it to the following corner call. The two ids differ so that a mix-up of the sides
    // would show.
    s.extra[a::mpColl_80043BBC] = [&](rt::Cpu& cpu, u32) { rt::write32(cpu, cpu.regs.gpr[4], 0x66); };
    s.extra[a::mpColl_80043E90] = [&](rt::Cpu& cpu, u32) { rt::write32(cpu, cpu.regs.gpr[4], 0x67); };
    EXPECT_EQ(s.run(0), 1u);

    Order pass;
    quiet_walls(pass);
    if (!c.ceiling.empty() && c.ceiling[0] != 0)
      ceiling_met(pass);
    else
      pass.push_back(a::mpColl_80044AD8_Ceiling);
    append(pass, {a::mpColl_80044628_Floor, a::mpColl_80044838_Floor, a::mpColl_80043BBC, a::mpColl_80043C6C,
                  a::mpColl_80043E90, a::mpColl_80043F40});
    if (!c.ceiling.empty() && c.ceiling[1] != 0)
      ceiling_met(pass);
    else
      pass.push_back(a::mpColl_80044AD8_Ceiling);
    if (c.squeezed) pass.push_back(a::mpCollSqueezeVertical);
    // Only the first pass is compared call by call. The side-wall queues hold one answer each, so
    // the second pass has no corner calls and is shorter.
    const u32 first_len = u32(pass.size());
    ASSERT_GE(s.order.size(), first_len);
    EXPECT_EQ(Order(s.order.begin(), s.order.begin() + first_len), pass);
    EXPECT_EQ(s.f.calls_to(a::mpColl_80044628_Floor).size(), 2u);  // two passes

    const auto places = s.f.calls_to(a::mpColl_80044838_Floor);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].arg(4), c.refit);
    // The side walls beside the floor: local word r1+32, handed on with the refit flag.
    const auto side_test = s.f.calls_to(a::mpColl_80043BBC).at(0);
    EXPECT_EQ(side_test.arg(4), s.lowered_r1() + 32);
    // Site 1 is the landing branch; site 0 of the same callee belongs to the keep-floor branch.
    EXPECT_EQ(side_test.lr, DriverScene::site_return(a::mpColl_80043BBC, 1));
    EXPECT_EQ(places[0].lr, DriverScene::site_return(a::mpColl_80044838_Floor, 0));
    EXPECT_EQ(s.f.calls_to(a::mpColl_80043F40).at(0).lr, DriverScene::site_return(a::mpColl_80043F40, 1));
    EXPECT_EQ(s.f.calls_to(a::mpColl_80044AD8_Ceiling).back().lr,
              DriverScene::site_return(a::mpColl_80044AD8_Ceiling, 1));
    EXPECT_EQ(s.f.calls_to(a::mpColl_80043E90).at(0).arg(4), s.lowered_r1() + 32);
    const auto corner1 = s.f.calls_to(a::mpColl_80043C6C).at(0);
    EXPECT_EQ(corner1.arg(4), 0x66u);
    EXPECT_EQ(corner1.arg(5), c.refit);
    const auto corner2 = s.f.calls_to(a::mpColl_80043F40).at(0);
    EXPECT_EQ(corner2.arg(4), 0x67u);
    EXPECT_EQ(corner2.arg(5), c.refit);

    const auto squeezes = s.f.calls_to(a::mpCollSqueezeVertical);
    if (c.squeezed) {
      ASSERT_EQ(squeezes.size(), 2u);
      // This argument is 0 after a landing, whereas the keep-floor branch passes 1.
      for (const auto& q : squeezes) EXPECT_EQ(q.arg(4), 0u);  // landed
      // Ceiling y: after the ceiling move; floor y: after the floor placement.
      EXPECT_EQ(squeezes[0].farg(1), f64(DriverScene::ceiling_y(0)));
      // Each height has to be saved when its move is done, because both moves write the same
      // position y. If the ceiling comes first, y goes to 50 and then to -20, and the squeeze
      // still needs both.
      EXPECT_EQ(squeezes[0].farg(2), f64(DriverScene::floor_y(0)));
      // The squeeze clears stop_substeps after the landing set it.
      EXPECT_EQ(state_bits(s) & 0x04, 0u);
      EXPECT_EQ(state_bits(s) & 0x02, 0x02u);
    } else {
      EXPECT_TRUE(squeezes.empty());
      EXPECT_EQ(state_bits(s), 0x04u);
    }
  }
}

TEST(Sub21SurfaceDriver, CeilingCornerSegmentsAndLocals) {
  struct Case {
    const char* name;
    // A corner is resolved only when the wall query hits and its line is not the ceiling's
    // neighbour. A hit on 0x10 with neighbour 0x11 calls the corner resolver; a hit on 0x11 does
    // not. Without a hit the local word is ignored, whatever it holds.
    u32 left_hit, left_line, next;
    u32 right_hit, right_line, prev;
    bool left_corner, right_corner;
  };
  const Case cases[] = {
      {"both walls are foreign lines", 1, 0x10, 0x11, 1, 0x12, 0x13, true, true},
      {"walls are the neighbours of the ceiling", 1, 0x11, 0x11, 1, 0x13, 0x13, false, false},
      {"no hits although the words differ", 0, 0x10, 0x11, 0, 0x12, 0x13, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverScene s;
    // Ceiling in the first phase of pass 1 only; a floor keeps the second phase running.
    s.answer(a::mpColl_80044AD8_Ceiling, {1, 1});
    s.answer(a::mpColl_80044628_Floor, {1, 1, 1});
    s.answer(a::mpColl_80044948_Floor, {1, 1, 1});
    // Two answers each, because the first pass meets the ceiling in both of its phases and walks
    // to the neighbours each time.
    s.answer(a::mpLineNextNonCeiling, {c.next, c.next});
    s.answer(a::mpLinePrevNonCeiling, {c.prev, c.prev});
    s.answer(a::mpCheckLeftWall, {c.left_hit, c.left_hit});
    s.answer(a::mpCheckRightWall, {c.right_hit, c.right_hit});
    s.extra[a::mpCheckLeftWall] = [&](rt::Cpu& cpu, u32) { rt::write32(cpu, cpu.regs.gpr[4], c.left_line); };
    s.extra[a::mpCheckRightWall] = [&](rt::Cpu& cpu, u32) { rt::write32(cpu, cpu.regs.gpr[4], c.right_line); };
    // The left corner moves the object: the right segment reads the new position.
    s.extra[a::mpColl_800439FC] = [&](rt::Cpu& cpu, u32) {
      rt::write32(cpu, kRecord + 0x04, std::bit_cast<u32>(7.0f));
      rt::write32(cpu, kRecord + 0x08, std::bit_cast<u32>(-3.0f));
    };
    s.run(1);
    const auto lefts = s.f.calls_to(a::mpCheckLeftWall);
    const auto rights = s.f.calls_to(a::mpCheckRightWall);
    ASSERT_GE(lefts.size(), 2u);
    ASSERT_GE(rights.size(), 2u);
    // The ceiling line read for both walks.
    EXPECT_EQ(s.f.calls_to(a::mpLineNextNonCeiling).at(0).arg(3), 0x44u);
    EXPECT_EQ(s.f.calls_to(a::mpLinePrevNonCeiling).at(0).arg(3), 0x44u);
    // First phase: locals r1+28 / r1+24; second phase r1+20 / r1+16.
    EXPECT_EQ(lefts[0].arg(4), s.lowered_r1() + 28);
    EXPECT_EQ(rights[0].arg(4), s.lowered_r1() + 24);
    EXPECT_EQ(lefts[1].arg(4), s.lowered_r1() + 20);
    EXPECT_EQ(lefts[0].lr, DriverScene::site_return(a::mpCheckLeftWall, 0));
    EXPECT_EQ(lefts[1].lr, DriverScene::site_return(a::mpCheckLeftWall, 1));
    EXPECT_EQ(rights[1].lr, DriverScene::site_return(a::mpCheckRightWall, 1));
    EXPECT_EQ(rights[1].arg(4), s.lowered_r1() + 16);
    for (const auto* q : {&lefts[0], &rights[0]}) {
      EXPECT_EQ(q->arg(3), 0u);
      EXPECT_EQ(q->arg(5), 0u);
      EXPECT_EQ(q->arg(6), 0u);
      EXPECT_EQ(q->arg(7), 0x31u);
      EXPECT_EQ(q->arg(8), 0x32u);
    }
    // Segment top -> right from the position after the ceiling move.
    const f32 x = 1.5f;
    const f32 y = DriverScene::ceiling_y(0);
    // The left wall query runs towards the right box point: from (2, 59) to (5.75, 53), as the
    // ceiling move has already put y at 50.
    EXPECT_EQ(lefts[0].farg(1), f64(x + 0.5f));
    EXPECT_EQ(lefts[0].farg(2), f64(y + 9.0f));
    EXPECT_EQ(lefts[0].farg(3), f64(x + 4.25f));
    EXPECT_EQ(lefts[0].farg(4), f64(y + 3.0f));
    const f32 x2 = c.left_corner ? 7.0f : x;
    const f32 y2 = c.left_corner ? -3.0f : y;
    // The right wall query runs towards the left box point and must reload the position. After the
    // left corner it goes from (7.5, 6) to (2.25, -0.5); a position cached before that call would
    // still give a start of (2, 59).
    EXPECT_EQ(rights[0].farg(1), f64(x2 + 0.5f));
    EXPECT_EQ(rights[0].farg(2), f64(y2 + 9.0f));
    EXPECT_EQ(rights[0].farg(3), f64(x2 + -4.75f));
    EXPECT_EQ(rights[0].farg(4), f64(y2 + 2.5f));
    EXPECT_EQ(s.f.calls_to(a::mpColl_800439FC).size() > 0, c.left_corner);
    EXPECT_EQ(s.f.calls_to(a::mpColl_80043ADC).size() > 0, c.right_corner);
    // Corner order: left walk and query, corner, then the right ones.
    Order expected{a::mpColl_80044C74_Ceiling, a::mpLineNextNonCeiling, a::mpCheckLeftWall};
    if (c.left_corner) expected.push_back(a::mpColl_800439FC);
    append(expected, {a::mpLinePrevNonCeiling, a::mpCheckRightWall});
    if (c.right_corner) expected.push_back(a::mpColl_80043ADC);
    expected.push_back(a::mpColl_80044628_Floor);
    const auto at = std::find(s.order.begin(), s.order.end(), a::mpColl_80044C74_Ceiling);
    ASSERT_NE(at, s.order.end());
    EXPECT_EQ(Order(at, at + long(expected.size())), expected);
  }
}

TEST(Sub21SurfaceDriver, KeepFloorNeverLands) {
  DriverScene s;
  s.answer(a::mpColl_80044628_Floor, {1, 1});
  s.answer(a::mpColl_80044948_Floor, {1, 1});
  s.answer(a::mpColl_80043BBC, {1});
  // The hits are spread over the passes: the first side answers in pass one and the second in pass
  // two, so each corner call is seen without the other.
  s.answer(a::mpColl_80043E90, {0, 1});
  s.extra[a::mpColl_80043BBC] = [&](rt::Cpu& cpu, u32) { rt::write32(cpu, cpu.regs.gpr[4], 0x70); };
  s.extra[a::mpColl_80043E90] = [&](rt::Cpu& cpu, u32) { rt::write32(cpu, cpu.regs.gpr[4], 0x71); };
  s.set(0x14, 1000.0f);  // moving down: the ledge search runs despite the floor
  s.f.set_u16(kRecord + 0x36, 1);
  EXPECT_EQ(s.run(1 | 4), 0u);
  Order pass1;
  quiet_walls(pass1);
  append(pass1, {a::mpColl_80044AD8_Ceiling, a::mpColl_80044628_Floor, a::mpColl_80044948_Floor, a::mpColl_80043BBC,
                 a::mpColl_80043C6C, a::mpColl_80043E90, a::mpColl_80044AD8_Ceiling});
  Order pass2;
  quiet_walls(pass2);
  append(pass2, {a::mpColl_80044AD8_Ceiling, a::mpColl_80044628_Floor, a::mpColl_80044948_Floor, a::mpColl_80043BBC,
                 a::mpColl_80043E90, a::mpColl_80043F40, a::mpColl_80044AD8_Ceiling});
  Order expected = pass1;
  expected.insert(expected.end(), pass2.begin(), pass2.end());
  // The ledge search comes once, after the last pass. Facing 1 selects this search alone, and the
  // held floor does not block it because the object has not landed.
  expected.push_back(a::mpColl_80044164);
  EXPECT_EQ(s.order, expected);
  // The keep-floor branch uses the local word at 36, while the landing branch uses the one at 32.
  EXPECT_EQ(s.f.calls_to(a::mpColl_80043BBC).at(0).arg(4), s.lowered_r1() + 36);
  EXPECT_EQ(s.f.calls_to(a::mpColl_80043BBC).at(0).lr, DriverScene::site_return(a::mpColl_80043BBC, 0));
  EXPECT_EQ(s.f.calls_to(a::mpColl_80043F40).at(0).lr, DriverScene::site_return(a::mpColl_80043F40, 0));
  EXPECT_EQ(s.f.calls_to(a::mpColl_80044164).at(0).lr, DriverScene::site_return(a::mpColl_80044164, 0));
  EXPECT_EQ(s.f.calls_to(a::mpColl_80043C6C).at(0).arg(4), 0x70u);
  EXPECT_EQ(s.f.calls_to(a::mpColl_80043C6C).at(0).arg(5), 0u);
  EXPECT_EQ(s.f.calls_to(a::mpColl_80043F40).at(0).arg(4), 0x71u);
  EXPECT_EQ(s.f.calls_to(a::mpColl_80043F40).at(0).arg(5), 0u);
  EXPECT_EQ(s.f.calls_to(a::mpColl_80044838_Floor).size(), 0u);
  EXPECT_EQ(state_bits(s), 0u);
}

TEST(Sub21SurfaceDriver, PendingBitChangeForcesAnotherPass) {
  DriverScene s;
  // A callee sets saved_ecb_pending in the first pass while nothing is touched.
  s.extra[a::mpColl_80044628_Floor] = [&](rt::Cpu& cpu, u32 n) {
    if (n == 0) rt::write8(cpu, kRecord + 0x34, 0x02);
  };
  EXPECT_EQ(s.run(0), 0u);
  // The bit changes during the first pass, which forces a second one. It then stays set, so the
  // second pass sees no change and the loop ends.
  EXPECT_EQ(s.f.calls_to(a::mpColl_80044628_Floor).size(), 2u);
}

TEST(Sub21SurfaceDriver, LedgeSearchByFacing) {
  struct Case {
    const char* name;
    i16 facing;
    u32 flags, env;
    // The search needs an origin strictly above the current position: 3 against 2 counts as moving
    // down, while 2 and 1 do not.
    f32 origin_y;  // position y is 2
    bool land;
    u32 found;  // answer of both searches
    bool left_run, right_run;
  };
  const Case cases[] = {
      {"facing right", 1, 4, 0, 3.0f, false, 1, true, false},
      {"facing left", -1, 4, 0, 3.0f, false, 1, false, true},
      {"facing 0: both", 0, 4, 0, 3.0f, false, 1, true, true},
      {"facing 0, nothing found", 0, 4, 0, 3.0f, false, 0, true, true},
      {"facing 2: neither", 2, 4, 0, 3.0f, false, 1, false, false},
      {"no search flag", 0, 0, 0, 3.0f, false, 1, false, false},
      {"not moving down", 0, 4, 0, 2.0f, false, 1, false, false},
      {"moving up", 0, 4, 0, 1.0f, false, 1, false, false},
      {"blocked by 0x00100000", 0, 4, 0x00100000, 3.0f, false, 1, false, false},
      {"blocked by 0x00200000", 0, 4, 0x00200000, 3.0f, false, 1, false, false},
      {"landed", 0, 4, 0, 1000.0f, true, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverScene s;
    // The facing is a signed halfword, so -1 is stored as 0xFFFF and has to be read back with its
    // sign.
    s.f.set_u16(kRecord + 0x36, u16(c.facing));
    s.f.set_u32(kEnv, c.env | 0x00000FFF);
    s.set(0x14, c.origin_y);
    // Landing moves y to about -20, so the height test alone would allow the search. This row
    // shows that the landing is what prevents it.
    if (c.land) s.answer(a::mpColl_80044628_Floor, {1, 1});
    s.answer(a::mpColl_80044164, {c.found});
    s.answer(a::mpColl_800443C4, {c.found});
    s.run(c.flags);
    const auto lefts = s.f.calls_to(a::mpColl_80044164);
    const auto rights = s.f.calls_to(a::mpColl_800443C4);
    EXPECT_EQ(lefts.size(), c.left_run ? 1u : 0u);
    EXPECT_EQ(rights.size(), c.right_run ? 1u : 0u);
    if (c.left_run) {
      // Each search gets its own output word in the record: 0x44 here and 0x40 for the other one.
      EXPECT_EQ(lefts[0].arg(4), kRecord + 0x44);
    }
    if (c.right_run) {
      EXPECT_EQ(rights[0].arg(4), kRecord + 0x40);
    }
    if (c.left_run && c.right_run) {
      // With facing 0 both searches run in this fixed order, and a find by the first does not
      // cancel the second.
      EXPECT_EQ(s.order.at(s.order.size() - 2), a::mpColl_80044164);
      EXPECT_EQ(s.order.back(), a::mpColl_800443C4);
    }
    u32 bits = 0;
    u32 found = 0;
    // The comma keeps the bit and the counter under the same condition; a search that ran but
    // found nothing adds neither.
    if (c.found != 0 && c.left_run) bits |= 0x01000000, ++found;
    if (c.found != 0 && c.right_run) bits |= 0x02000000, ++found;
    EXPECT_EQ(rt::read32(s.f.cpu(), kEnv), c.env | bits);
    if (!c.land) {
      // Each find accounts for two stores to the env word, on top of the two that clear the wall
      // groups: six when both searches succeed, two when none does.
      EXPECT_EQ(env_stores(s.log), 2 * found + 2);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
