// The bramwick1 and pindleby stages' stops and wide calls on the port
// fixture: every assert and report with its arguments and nothing done after
// it, the reports that never return, the block row's set-up when a marker
// cannot be made, and the hit items' full argument lists.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_bramwick1_pindleby_stops_test {
namespace stage_bramwick1_pindleby_stops_test {
namespace {

// The assert and the reports do not return.
struct Stop {};

// The regions are spaced so that they cannot overlap: 64 joints of 0x100 bytes end at 0x80624000,
// well below kParams, and 19 blocks of 36 bytes take 0x2AC bytes from kBlocks.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kBlocks = 0x80650000, kMarker = 0x80660000, kMarkerGround = 0x80668000;
constexpr u32 kAssert = 0x80388220, kOsReport = 0x803456A8, kRandi = 0x80380580;
constexpr u32 kUnitFile = 0x803E49A8, kJointFile = 0x804D4748, kJointText = 0x804D4750;

// Because the lookup stub answers with joint(id), an address in an expectation tells which id was
// asked for: 0x80621A00 is joint 26.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 block(u32 i) { return kBlocks + 36 * i; }

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f, u32 create) {
  // A zero target stands for the indirect call and becomes blrl; the others become bl with a
  // displacement relative to their own word. For k = 1 the word at 0x801FA9B8 must reach
  // 0x803456A8, 0x14ACF0 further on, so 0x4814ACF1 is planted.
  const u32 targets[] = {0x801C14D0, 0x803456A8, 0x8039069C, 0, 0x8038FD54};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = create + 4 * k;
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

struct Bramwick1Stops : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> markers;  // GObjs the creation hands out in turn

  Bramwick1Stops() {
    f.register_unit("vantor/gr/grbramwick1");
    for (const u32 s : {0x8000B1CCu, 0x800581A4u, 0x800580C8u, 0x801C8DE0u, 0x801C8E08u, 0x801C8E68u, 0x8035DDB8u,
                        0x8035DDD0u, 0x80371D9Cu, 0x80371F9Cu, 0x803732E8u, 0x8039069Cu, 0x8038FD54u, 0x801C8138u,
                        0x801C4A08u, 0x8026F7C8u, 0x801C2BA4u, 0x80055E9Cu, 0x80057424u, 0x80224B80u})
      f.stub(s);
    // Throwing unwinds the guest call at the stop itself, so the stop stays the last recorded call
    // and anything the port did after it would show.
    f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
    f.stub(kOsReport, [](rt::Cpu&) { throw Stop{}; });
    f.stub(0x801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(0x8037F1E4, [](rt::Cpu& c) { c.regs.gpr[3] = kBlocks; });
    // The returned item is the joint argument in r6 plus 0x100000, which makes each item's address
    // traceable to its joint.
    f.stub(0x801C8CFC, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[6] + 0x100000; });
    f.stub(0x80371BEC, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(0x80371CE8, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(0x8016AE80, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(0x8016B238, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(0x8026D324, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Each creation consumes one entry. An empty list, or a 0 in it, makes that creation fail.
    f.stub(0x801C14D0, [this](rt::Cpu& c) {
      c.regs.gpr[3] = markers.empty() ? 0 : markers.front();
      if (!markers.empty()) markers.erase(markers.begin());
    });
    plant_creation_calls(f, 0x801FA9B4);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0xDC, kBlocks);
    f.set_u32(0x804D69F8, kParams);
    f.set_u32(kMarker + 0x2C, kMarkerGround);
    f.set_u32(kMarker + 0x28, joint(61));
    // Block i has key 100 + i and model joint i + 1, so the keys run from 100 to 118 and block 2
    // is found through joint 3. The tests rely on both facts.
    for (u32 i = 0; i < 19; ++i) {
      f.set_u16(0x803E49B8 + 4 * i, u16(100 + i));
      f.set_u16(0x803E49B8 + 4 * i + 2, u16(i + 1));
      f.set_u16(block(i) + 2, 2);
      f.set_u32(block(i) + 0x14, joint(i + 1));
    }
    for (u32 n = 0; n < 64; ++n) f.set_u32(joint(n) + 0x14, 0x40);
  }
  // Fills the integer argument registers from r3 upwards; registers past the list keep what the
  // previous call left in them.
  void args(std::initializer_list<u32> regs) {
    u32 n = 3;
    for (const u32 r : regs) f.cpu().regs.gpr[n++] = r;
  }
  // Runs the function and checks that the last call made is the stop. The assert takes file, line,
  // text, while the report takes text, file, line, hence the two branches. Older calls may still
  // be in the record, since just the last one is looked at.
  void expect_stop(u32 addr, u32 file, u32 line, u32 text) {
    EXPECT_THROW(f.call(addr), Stop);
    ASSERT_FALSE(f.calls().empty());
    const auto& last = f.calls().back();
    EXPECT_TRUE(last.target == kAssert || last.target == kOsReport);
    if (last.target == kAssert) {
      EXPECT_EQ(last.arg(3), file);
      EXPECT_EQ(last.arg(4), line);
      EXPECT_EQ(last.arg(5), text);
    } else {
      EXPECT_EQ(last.arg(3), text);
      EXPECT_EQ(last.arg(4), file);
      EXPECT_EQ(last.arg(5), line);
      EXPECT_FALSE(last.float_args());
    }
  }
};

// The three cases share one fixture, and the marker word planted in block 4 for the first is what
// the second must find unchanged, even though a fresh marker was there to be handed out.
TEST_F(Bramwick1Stops, AssertsOfTheBlockRow) {
  // a plain block that still has a marker
  f.set_u16(block(4), 0);
  f.set_u32(block(4) + 0x18, 0x80C00000);
  args({kGObj, 4});
  expect_stop(0x801FB0AC, kUnitFile, 669, 0x804D4758);
  // a block marked twice
  markers = {kMarker};
  args({kGObj, 4});
  expect_stop(0x801FBAA0, kUnitFile, 926, 0x803E4A30);
  EXPECT_EQ(rt::read32(f.cpu(), block(4) + 0x18), 0x80C00000u);
  // the hit item of a block with no main object
  f.set_u32(0x80700000 + 0x2C, 0x80710000);
  // Joint 3 is the model joint of block 2, so the state of block 2 is the one that must still be 2
  // after the assert.
  f.set_u32(0x80710000 + 0xDD8, joint(3));
  f.stub(0x801C2BA4, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.clear_calls();
  args({0x80700000, kGround});
  expect_stop(0x801FBF6C, kUnitFile, 1061, 0x803E4A54);
  EXPECT_EQ(rt::read16(f.cpu(), block(2) + 2), 2);
}

TEST_F(Bramwick1Stops, TwentyFailedDrawsStopThePick) {
  struct Case {
    u16 k1, k2;
    u32 line;
  };
  // The first case has a kind-one marker to place and the second a kind-two marker; each has its
  // own draw loop, and so its own assert line.
  for (const Case& c : {Case{1, 0, 720}, Case{0, 1, 747}}) {
    f.clear_calls();
    for (u32 i = 0; i < 19; ++i) f.set_u16(block(i), i == 9 ? 0 : 2);
    f.set_u16(kGround + 0xC6, c.k1);
    f.set_u16(kGround + 0xC8, c.k2);
    f.set_u16(kGround + 0xCA, 9);
    f.set_u16(kGround + 0xCC, 9);
    f.set_u32(kGround + 0xD8, 7);
    // block 9 is the only free one, and it was the last pick
    f.stub(kRandi, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 19 ? 9 : 0; });
    args({kGObj});
    expect_stop(0x801FB3F0, kUnitFile, c.line, 0x803E4A14);
    // Each draw gives 9 and is refused, so the limit is pinned exactly: a loop that stopped after
    // 19 or 21 draws would fail here.
    EXPECT_EQ(f.calls_to(kRandi).size(), 20u) << c.line;
    for (const auto& call : f.calls_to(kRandi)) EXPECT_EQ(call.arg(3), 19u);
  }
}

TEST_F(Bramwick1Stops, JointAssertsOfThePlatforms) {
  // no joint 26 at set-up
  f.stub(0x801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 26 ? 0 : joint(c.regs.gpr[4]); });
  args({kGObj});
  expect_stop(0x801FC018, kJointFile, 1006, kJointText);
  // Both joints are stored before the first is checked, so joint 28 is already in the record when
  // the missing joint 26 stops the set-up.
  EXPECT_EQ(rt::read32(f.cpu(), kGround + 0x108), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kGround + 0x10C), joint(28));
  // a falling pan that is missing, and a returning one
  struct Case {
    u16 state, timer;
    u32 line;
  };
  // State 1 is the fall and state 2 the wait before the return, where a timer of 1 is enough to
  // reach the pan in this call. The second pan is present, so the stop comes from the first.
  for (const Case& c : {Case{1, 0, 1114}, Case{2, 1, 947}}) {
    f.clear_calls();
    f.set_u16(kGround + 0xEE, c.state);
    f.set_u16(kGround + 0xEC, c.timer);
    f.set_u32(kGround + 0x100, 0);
    f.set_u32(kGround + 0x104, joint(29));
    args({kGObj});
    expect_stop(0x801FC664, kJointFile, c.line, kJointText);
  }
}

TEST_F(Bramwick1Stops, ReportsThatNeverReturn) {
  // a joint id that is no block's key
  f.cpu().regs.fpr[1] = {3.0, 3.0};
  args({0, 99, 0, 0});
  expect_stop(0x801FBEB8, kUnitFile, 496, 0x803E4A04);
  EXPECT_TRUE(f.calls_to(0x801C2BA4).empty());
  // a block's model joint missing at set-up
  f.clear_calls();
  // Joint 7 is the model joint of block 6. No hit item may exist at the stop, not even for the six
  // blocks before it, so items must not be made while joints are still being looked up.
  f.stub(0x801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 7 ? 0 : joint(c.regs.gpr[4]); });
  args({kGObj});
  expect_stop(0x801FAD84, kUnitFile, 541, 0x803E4A04);
  EXPECT_TRUE(f.calls_to(0x801C8CFC).empty());
  // a report that comes back still does not let the function go on
  f.stub(kOsReport);
  f.clear_calls();
  args({0, 99, 0, 0});
  // With the stub returning, the port itself has to refuse to go on, and its exception need not be
  // a Stop.
  EXPECT_ANY_THROW(f.call(0x801FBEB8));
  EXPECT_TRUE(f.calls_to(0x801C2BA4).empty());
}

TEST_F(Bramwick1Stops, SetUpWhenOnlyTheSecondMarkerIsMade) {
  f.stub(kOsReport);  // the failed creation's report
  markers = {0, kMarker};
  // The first draw gives block 3 to kind one. The second draw repeats 3, which is taken, so a
  // third is made and kind two gets block 12. The list must hold as many values as set-up draws.
  std::vector<u32> draws = {3, 3, 12};
  f.stub(kRandi, [&draws](rt::Cpu& c) {
    c.regs.gpr[3] = draws.front();
    draws.erase(draws.begin());
  });
  f.set_u32(kMarkerGround + 0xCC, 0);
  args({kGObj});
  const mem::WriteLog log = f.call(0x801FAD84);
  // The block keeps its kind although its marker could not be made; its marker word just stays 0.
  EXPECT_EQ(rt::read16(f.cpu(), block(3)), 1);
  EXPECT_EQ(rt::read32(f.cpu(), block(3) + 0x18), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), block(12)), 2);
  EXPECT_EQ(rt::read32(f.cpu(), block(12) + 0x18), kMarker);
  EXPECT_EQ(rt::read32(f.cpu(), kMarkerGround + 0xCC), 1u);
  // nothing is written through the marker that was not made
  for (const std::string& s : testing::store_texts(log)) EXPECT_GE(s.substr(0, 8), std::string("80000000")) << s;
}

TEST_F(Bramwick1Stops, HitItemsGetTheirFullArguments) {
  args({kGObj});
  f.stub(0x8016AE80, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
  f.call(0x801FAD84);
  const auto items = f.calls_to(0x801C8CFC);
  ASSERT_EQ(items.size(), 19u);
  for (u32 i = 0; i < 19; ++i) {
    const auto& c = items[i];
    // The last element is copied from the call itself, so r10 is left out of the comparison and r3
    // to r9 are checked. The callback in r8 is the hit function called directly in
    // AssertsOfTheBlockRow.
    EXPECT_EQ(c.r, (std::array<u32, 8>{8, 0, kGround, joint(i + 1), 0, 0x801FBF6C, 0, c.arg(10)})) << i;
  }
  const auto shapes = f.calls_to(0x801C8DE0);
  ASSERT_EQ(shapes.size(), 19u);
  for (const auto& c : shapes)
    EXPECT_EQ((std::vector<f64>(c.f.begin(), c.f.begin() + 7)), (std::vector<f64>{0.0, -1.0, 0.0, 0.0, 1.0, 0.0, 6.0}));
}

struct PindlebyStops : ::testing::Test {
  testing::PortFixture f;
  PindlebyStops() {
    f.register_unit("vantor/gr/grpindleby");
    for (const u32 s : {0x801C8E68u, 0x800581A4u, 0x801C8DE0u, 0x801C8E08u, 0x801C7FF8u, 0x801C8E28u, 0x80057BC0u})
      f.stub(s);
    f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
    f.stub(0x801C32D4, [](rt::Cpu& c) { c.regs.gpr[3] = 100 + c.regs.gpr[4]; });
    f.stub(0x801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(0x801C8CFC, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[6] + 0x100000; });
    f.stub(0x801C84A4, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 1);
    f.set_u32(0x804D6A20, kParams);
  }
};

TEST_F(PindlebyStops, RoomCheckOfABlockWithoutAJoint) {
  // States 3 and 4 must both stop at block 6, whose joint is missing, before the room check at
  // 0x801C9EE8 is called.
  for (const u8 state : {3, 4}) {
    f.clear_calls();
    for (u32 i = 0; i < 9; ++i) {
      const u32 b = kGround + 0xC8 + 32 * i;
      f.set_u8(b + 1, i == 6 ? state : 5);
      f.set_u32(b + 0xC, 400);
      f.set_u32(b + 0x18, i == 6 ? 0 : joint(10 + i));
    }
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(0x8020266C), Stop) << int(state);
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), 0x804D4798u);
    EXPECT_EQ(a.arg(4), 979u);
    EXPECT_EQ(a.arg(5), 0x804D47A0u);
    EXPECT_TRUE(f.calls_to(0x801C9EE8).empty());
  }
}

TEST_F(PindlebyStops, BlockSetUpGivesItemsTheirFullArguments) {
  f.cpu().regs.gpr[3] = kGObj;
  f.call(0x802022A4);
  const auto items = f.calls_to(0x801C8CFC);
  ASSERT_EQ(items.size(), 9u);
  for (u32 i = 0; i < 9; ++i)
    EXPECT_EQ(items[i].r, (std::array<u32, 8>{0, 0, kGround, joint(10 + i), 0, 0x80202428, 0, items[i].arg(10)})) << i;
  for (const auto& c : f.calls_to(0x801C8DE0))
    EXPECT_EQ((std::vector<f64>(c.f.begin(), c.f.begin() + 7)), (std::vector<f64>{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 5.0}));
  for (const auto& c : f.calls_to(0x800581A4)) EXPECT_EQ(c.arg(5), 0x802024F0u);
  // The function's frame is 0x58 bytes and its local table starts 0x0C into it. The words can
  // still be read after the return because nothing has overwritten that stack since; they hold
  // joint ids 10 to 18.
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop - 0x58 + 0x0C + 4 * i), 10 + i) << i;
}

}  // namespace
}  // namespace stage_bramwick1_pindleby_stops_test
}  // namespace korv::game::stage_bramwick1_pindleby_stops_test
