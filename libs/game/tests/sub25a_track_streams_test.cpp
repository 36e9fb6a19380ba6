// Dealing an animation's track stream out to the parts: the own layout by
// index (with the give-way rule of flag 0x20 and the index limit), another
// kind's layout through the remap table (groups outside the mask consume no
// byte), and signed counts that move the record pointer back.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25a_track_streams_test {
namespace {

// Each test writes a small fighter, part table and track stream into emulated memory, runs the
// dispatcher or the own-layout routine, and compares the logged calls with the expected ones. The
// two bind routines are stubs, so a bind is seen as a target, joint, animation, record address and
// count. The fixture constructor supplies the shared memory, the stubs and the planted call sites;
// a test then sets layout, flags and stream before it loads the argument registers and calls.
constexpr u32 kDispatch = 0x8006FE08;
constexpr u32 kOwnLayout = 0x8006F4C8;
constexpr u32 kOtherLayout = 0x8006FCE4;
constexpr u32 kPartGroup = 0x8007506C;
constexpr u32 kRemap = 0x80075028;
constexpr u32 kBind6D8 = 0x8001E6D8;
constexpr u32 kBind7E8 = 0x8001E7E8;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kAnim = 0x80640000;
constexpr u32 kStream = 0x80640100;
constexpr u32 kRec = 0x80648000;
constexpr u32 kKind = 4;
constexpr u32 kOtherKind = 7;

// The two address ranges never overlap, so an expected bind shows both the part number and which
// of the part's two joints was picked.
u32 joint(u32 p) { return 0x80650000 + 0x100 * p; }
u32 blend_joint(u32 p) { return 0x80660000 + 0x100 * p; }

using sub25a::TrackBind;

struct TrackStreams : ::testing::Test {
  TrackStreams() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x590, kAnim);
    f.set_u8(kFighter + 0xC, 3);
    f.set_u32(kAnim + 0xC, kStream);
    f.set_u32(kAnim + 0x10, kRec);
    // The table runs past entry 140, which the limit test needs.
    for (u32 p = 0; p < 150; ++p) {
      f.set_u32(kParts + 16 * p, joint(p));
      f.set_u32(kParts + 16 * p + 4, blend_joint(p));
    }
    for (const u32 t : {kBind6D8, kBind7E8, kOSReport, kAssert}) f.stub(t);
    // Group bits: own index 1 -> 0x1, index 4 -> 0x2; layout 7 index 1 -> 0x1.
    f.stub(kPartGroup, [](rt::Cpu& c) {
      // The stub takes kind and index in r3 and r4 and answers with the group bits in r3.
      const u32 kind = c.regs.gpr[3], i = c.regs.gpr[4];
      c.regs.gpr[3] = i == 1 ? 0x1 : (kind == kKind && i == 4 ? 0x2 : 0);
    });
    f.stub(kRemap, [](rt::Cpu& c) {
      const u32 map[] = {5, 255, 255, 6};
      // 255 means that no part matches. Indices from 4 up get it too, so the walk can run past the
      // table.
      c.regs.gpr[3] = c.regs.gpr[5] < 4 ? map[c.regs.gpr[5]] : 255;
    });
    // The order of each list fixes the return addresses checked below: the nth planted call
    // returns to the routine's start plus 4n.
    engine_smoke::plant_bl_calls(f, kDispatch, {kOwnLayout, kOtherLayout});
    engine_smoke::plant_bl_calls(f, kOwnLayout, {kPartGroup, kOSReport, kAssert, kBind6D8});
    engine_smoke::plant_bl_calls(f, kOtherLayout, {kPartGroup, kRemap, kBind6D8, kBind7E8});
  }
  // The layout kind sits in the low bits and the mask starts at bit 9.
  void set_layout(u32 layout) { f.set_u32(kFighter + 0x594, (0x2u << 9) | layout); }  // mask M = 0x2
  void set_flags(std::initializer_list<u8> flags) {
    u32 p = 0;
    for (const u8 v : flags) f.set_u8(kParts + 16 * p++ + 8, v);
  }
  // The call log keeps growing over several runs in one test; `from` leaves out the earlier ones.
  std::vector<TrackBind> binds(u32 from) const { return sub25a::track_binds(f.calls(), from); }
  testing::PortFixture f;
};

TEST_F(TrackStreams, OwnLayoutByIndexWithTheGiveWayRule) {
  set_layout(kKind);
  // 0 animated; 1 gives way (0x20, group outside M) to 2, which lacks 0x40; 3 slot-held; 4 animated.
  set_flags({0x40, 0x60, 0x00, 0x44, 0x40});
  // Records are 12 bytes. Count 1 moves from kRec to +12, count 2 to +36, and the held part 3
  // still uses up 0xF0, which is -16, so part 4 binds at 36 - 192 = -156.
  f.set_bytes(kStream, {1, 2, 0xF0, 0, 0xFF});
  struct Case {
    u32 selector;
    u32 (*pick)(u32);
  };
  // Selector 1 picks the second joint of each part entry, selector 0 the first.
  for (const Case k : {Case{1, blend_joint}, Case{0, joint}}) {
    SCOPED_TRACE(k.selector);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = k.selector;
    f.call(kDispatch);
    EXPECT_EQ(binds(before), (std::vector<TrackBind>{{kBind6D8, k.pick(0), kAnim, kRec, 1},
                                                     {kBind6D8, k.pick(2), kAnim, kRec + 12, 2},
                                                     {kBind6D8, k.pick(4), kAnim, kRec - 156, 0}}));
    EXPECT_EQ(f.calls().back().lr, kOwnLayout + 16);
  }
}

TEST_F(TrackStreams, EndByteFirstCallsNothing) {
  set_layout(kKind);
  set_flags({0x40});
  f.set_bytes(kStream, {0xFF});
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 0;
  f.call(kDispatch);
  // The end byte is seen before any group lookup, report or bind, even though part 0 is animated.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TrackStreams, IndexAboveTheLimitReportsTheSlotAndAsserts) {
  set_layout(kKind);
  f.set_u8(kParts + 16 * 140 + 8, 0x40);  // entries 0-139 lack 0x40
  f.set_bytes(kStream, {1, 0xFF});
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 0;
  f.cpu().regs.gpr[5] = kAnim;
  // This enters the own layout directly, so the animation that the dispatcher would hand over must
  // be put in r5 here.
  f.call(kOwnLayout);
  const auto report = f.calls_to(kOSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803C0670u);
  // The reported value is the byte at fighter +0xC, set to 3 by the fixture.
  EXPECT_EQ(report[0].arg(4), 3u);
  EXPECT_FALSE(report[0].float_args());
  EXPECT_EQ(report[0].lr, kOwnLayout + 8);
  const auto stop = f.calls_to(kAssert);
  ASSERT_EQ(stop.size(), 1u);
  EXPECT_EQ(stop[0].arg(3), 0x803C0658u);
  EXPECT_EQ(stop[0].arg(4), 767u);
  EXPECT_EQ(stop[0].arg(5), 0x804D3A18u);
}

TEST_F(TrackStreams, OtherLayoutThroughTheRemap) {
  set_layout(kOtherKind);
  set_flags({0, 0, 0, 0, 0, 0x50, 0x40});
  // Layout index 0 -> part 5 (0x10: 6D8), 1 grouped outside M (no byte), 2 -> none, 3 -> part 6 (7E8).
  f.set_bytes(kStream, {2, 3, 0, 0xFF});
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 1;
  f.call(kDispatch);
  // Count 2 moves the record to +24. Index 2 has no part but still uses up count 3, which gives 24
  // + 36 = +60 for part 6.
  EXPECT_EQ(binds(0), (std::vector<TrackBind>{{kBind6D8, blend_joint(5), kAnim, kRec, 2},
                                              {kBind7E8, blend_joint(6), kAnim, kRec + 60, 0}}));
  // Groups are asked for by the layout's kind, not by the fighter's own.
  for (const auto& c : f.calls_to(kPartGroup)) EXPECT_EQ(c.arg(3), kOtherKind);
  std::vector<u32> remapped;
  for (const auto& c : f.calls_to(kRemap)) {
    EXPECT_EQ(c.arg(3), kKind);
    EXPECT_EQ(c.arg(4), kOtherKind);
    remapped.push_back(c.arg(5));
  }
  // Index 1 is missing because the group test drops it before the remap is asked.
  EXPECT_EQ(remapped, (std::vector<u32>{0, 2, 3}));
  EXPECT_EQ(f.calls_to(kBind6D8).at(0).lr, kOtherLayout + 12);
  EXPECT_EQ(f.calls_to(kBind7E8).at(0).lr, kOtherLayout + 16);
}

}  // namespace
}  // namespace korv::game::sub25a_track_streams_test
