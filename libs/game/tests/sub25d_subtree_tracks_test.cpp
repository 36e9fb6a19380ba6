// Dealing an animation's tracks to the sub-tree below one part: the own
// layout by index (stream bytes of the indices before the part skipped when
// present, the give-way rule, the depth end), another kind's layout through
// the remap (depth read before the translation), and the choice between the
// two that never reads its fourth argument.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25d_subtree_tracks_test {
namespace {

constexpr u32 kChoose = 0x8006F954;
constexpr u32 kOwnSubTree = 0x8006F7C8;
constexpr u32 kOtherSubTree = 0x8006F628;
constexpr u32 kPartGroup = 0x8007506C;
constexpr u32 kRemap = 0x80075028;
constexpr u32 kBind6D8 = 0x8001E6D8;
constexpr u32 kBind7E8 = 0x8001E7E8;

constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kAnim = 0x80640000;
constexpr u32 kOtherAnim = 0x80641000;
constexpr u32 kStream = 0x80640100;
constexpr u32 kRec = 0x80648000;
constexpr u32 kKind = 4;
constexpr u32 kLayout = 7;

u32 joint(u32 p) { return 0x80650000 + 0x100 * p; }
u32 blend_joint(u32 p) { return 0x80660000 + 0x100 * p; }

using sub25a::TrackBind;

struct Ask {
  u32 a, b, c, lr;
  bool operator==(const Ask&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Ask& k) {
  return os << std::hex << "{" << k.a << " " << k.b << " " << k.c << " lr " << k.lr << "}";
}

struct SubTreeTracks : ::testing::Test {
  SubTreeTracks() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x590, kAnim);
    f.set_u32(kAnim + 0xC, kStream);
    f.set_u32(kAnim + 0x10, kRec);
    for (u32 p = 0; p < 12; ++p) {
      f.set_u32(kParts + 16 * p, joint(p));
      f.set_u32(kParts + 16 * p + 4, blend_joint(p));
    }
    for (const u32 t : {kBind6D8, kBind7E8}) f.stub(t);
    // Mask M = 0x2: group 0x1 is absent, group 0x2 present.
    f.stub(kPartGroup, [](rt::Cpu& c) {
      const u32 kind = c.regs.gpr[3], i = c.regs.gpr[4];
      u32 g = 0;
      if (kind == kKind) g = i == 1 || i == 5 ? 0x1 : (i == 4 ? 0x2 : 0);
      if (kind == kLayout) g = i == 1 ? 0x1 : (i == 3 ? 0x2 : 0);
      c.regs.gpr[3] = g;
    });
    f.stub(kRemap, [](rt::Cpu& c) {
      const u32 map[] = {5, 255, 255, 6, 5, 255};
      c.regs.gpr[3] = c.regs.gpr[5] < 6 ? map[c.regs.gpr[5]] : 255;
    });
    engine_smoke::plant_bl_calls(f, kOwnSubTree, {kPartGroup, kPartGroup, kBind6D8});
    engine_smoke::plant_bl_calls(f, kOtherSubTree, {kPartGroup, kPartGroup, kRemap, kBind6D8, kBind7E8});
  }
  void set_layout(u32 layout) { f.set_u32(kFighter + 0x594, (0x2u << 9) | layout); }
  void set_parts(std::initializer_list<std::pair<u8, u8>> flags_depth) {
    u32 p = 0;
    for (const auto& [flags, depth] : flags_depth) {
      f.set_u8(kParts + 16 * p + 8, flags);
      f.set_u8(kParts + 16 * p + 0xC, depth);
      ++p;
    }
  }
  std::vector<TrackBind> binds(u32 from) const { return sub25a::track_binds(f.calls(), from); }
  std::vector<Ask> asks(u32 target, u32 from) const {
    std::vector<Ask> out;
    for (u32 i = from; i < f.calls().size(); ++i) {
      const auto& c = f.calls()[i];
      if (c.target == target) out.push_back({c.arg(3), c.arg(4), target == kRemap ? c.arg(5) : 0, c.lr});
    }
    return out;
  }
  testing::PortFixture f;
};

TEST_F(SubTreeTracks, OwnLayoutSkipsPresentIndicesThenWalksToTheDepthEnd) {
  set_layout(kKind);
  // The descriptor passed in r6 is the one dealt, not the current one at F +0x590.
  f.set_u32(kFighter + 0x590, 0x80649000);
  f.set_u32(kOtherAnim + 0xC, kStream);
  f.set_u32(kOtherAnim + 0x10, kRec);
  // 3 lacks 0x40; 4 gives way no further (its group is in M); 5 gives way
  // (group outside M) to 6, which lacks 0x40; 7 is slot-held.
  set_parts(
      {{0x40, 0}, {0x40, 1}, {0x40, 1}, {0x00, 9}, {0x60, 2}, {0x64, 2}, {0x00, 3}, {0x44, 2}, {0x40, 1}, {0x40, 0}});
  f.set_bytes(kStream, {3, 2, 0xF0, 0, 5, 1, 0xFF});
  struct Case {
    const char* name;
    u32 part, selector;
    u32 (*pick)(u32);
    std::vector<std::vector<u32>> binds;  // part, record offset from kRec, count
    std::vector<Ask> groups;
  };
  const u32 own = kOwnSubTree;
  const std::vector<Case> cases = {
      // Index 0 present (byte 3), index 1 absent (no byte): part 2 takes byte 2.
      {"from part 2",
       2,
       1,
       blend_joint,
       {{2, 36, 2}, {4, 60, 0xFFFFFFF0}, {6, u32(-132), 0}},
       {{kKind, 0, 0, own + 4}, {kKind, 1, 0, own + 4}, {kKind, 4, 0, own + 8}, {kKind, 5, 0, own + 8}}},
      // Indices 0, 2 and 3 present: part 4 starts at byte 0; part 8 (depth 2 = D0) ends it.
      {"from part 4",
       4,
       0,
       joint,
       {{4, u32(-132), 0}, {6, u32(-132), 5}},
       {{kKind, 0, 0, own + 4},
        {kKind, 1, 0, own + 4},
        {kKind, 2, 0, own + 4},
        {kKind, 3, 0, own + 4},
        {kKind, 4, 0, own + 8},
        {kKind, 5, 0, own + 8}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = k.part;
    f.cpu().regs.gpr[5] = k.selector;
    f.cpu().regs.gpr[6] = kOtherAnim;
    const auto stores = sub25a::stores_outside_stack(f.call(kOwnSubTree));
    EXPECT_TRUE(stores.empty());
    std::vector<TrackBind> want;
    for (const auto& b : k.binds) want.push_back({kBind6D8, k.pick(b[0]), kOtherAnim, kRec + b[1], b[2]});
    EXPECT_EQ(binds(before), want);
    EXPECT_EQ(asks(kPartGroup, before), k.groups);
    for (const auto& c : f.calls_to(kBind6D8)) EXPECT_EQ(c.lr, kOwnSubTree + 12);
  }
}

TEST_F(SubTreeTracks, OwnLayoutEndByteFirstCallsNothing) {
  set_layout(kKind);
  set_parts({{0x40, 0}});
  f.set_bytes(kStream, {0xFF});
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 0;
  f.cpu().regs.gpr[5] = 0;
  f.cpu().regs.gpr[6] = kAnim;
  EXPECT_TRUE(sub25a::stores_outside_stack(f.call(kOwnSubTree)).empty());
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(SubTreeTracks, OtherLayoutRemapsAfterTheDepthTestOfTheLayoutIndex) {
  set_layout(kLayout);
  // Own entries: 5 takes the tracks through 6D8 (0x10), 6 through 7E8; entry 6's
  // depth 0 would end the walk if the depth were read after the remap.
  set_parts({{0x40, 0}, {0x40, 1}, {0x40, 1}, {0x40, 2}, {0x40, 2}, {0x50, 1}, {0x40, 0}});
  f.set_bytes(kStream, {2, 1, 0xF0, 3, 4, 0xFF});
  struct Case {
    const char* name;
    u32 part, selector;
    u32 (*pick)(u32);
    std::vector<TrackBind> binds;
    std::vector<u32> skip_groups, walk_groups, remapped;
  };
  const std::vector<Case> cases = {
      // Byte 2 for layout index 0; index 1 absent; index 2 maps to none (byte 1 spent);
      // index 5's depth 1 = D0 ends the walk.
      {"from part 2",
       2,
       1,
       blend_joint,
       {{kBind7E8, blend_joint(6), kAnim, kRec + 36, 0xFFFFFFF0}, {kBind6D8, blend_joint(5), kAnim, kRec - 156, 3}},
       {0, 1},
       {2, 3, 4, 5},
       {2, 3, 4}},
      // From part 0 (D0 0): index 1 is stepped over without a byte; the stream's end stops it.
      {"from part 0",
       0,
       0,
       joint,
       {{kBind6D8, joint(5), kAnim, kRec, 2},
        {kBind7E8, joint(6), kAnim, kRec + 36, 0xFFFFFFF0},
        {kBind6D8, joint(5), kAnim, kRec - 156, 3}},
       {},
       {0, 1, 2, 3, 4, 5},
       {0, 2, 3, 4, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = k.part;
    f.cpu().regs.gpr[5] = k.selector;
    const auto stores = sub25a::stores_outside_stack(f.call(kOtherSubTree));
    EXPECT_TRUE(stores.empty());
    EXPECT_EQ(binds(before), k.binds);
    std::vector<Ask> groups;
    for (const u32 i : k.skip_groups) groups.push_back({kLayout, i, 0, kOtherSubTree + 4});
    for (const u32 i : k.walk_groups) groups.push_back({kLayout, i, 0, kOtherSubTree + 8});
    EXPECT_EQ(asks(kPartGroup, before), groups);
    std::vector<Ask> remaps;
    for (const u32 i : k.remapped) remaps.push_back({kKind, kLayout, i, kOtherSubTree + 12});
    EXPECT_EQ(asks(kRemap, before), remaps);
  }
  for (const auto& c : f.calls_to(kBind6D8)) EXPECT_EQ(c.lr, kOtherSubTree + 16);
  for (const auto& c : f.calls_to(kBind7E8)) EXPECT_EQ(c.lr, kOtherSubTree + 20);
}

TEST_F(SubTreeTracks, ChoiceByLayoutKindTakesTheCurrentDescriptor) {
  f.stub(kOwnSubTree);
  f.stub(kOtherSubTree);
  engine_smoke::plant_bl_calls(f, kChoose, {kOwnSubTree, kOtherSubTree});
  struct Case {
    u32 layout, target, lr;
  };
  for (const Case& k : {Case{kKind, kOwnSubTree, kChoose + 4}, Case{kLayout, kOtherSubTree, kChoose + 8}}) {
    SCOPED_TRACE(k.layout);
    set_layout(k.layout);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 9;
    f.cpu().regs.gpr[5] = 1;
    f.cpu().regs.gpr[6] = kOtherAnim;  // never read
    EXPECT_TRUE(sub25a::stores_outside_stack(f.call(kChoose)).empty());
    ASSERT_EQ(f.calls().size(), before + 1);
    const auto& c = f.calls().back();
    EXPECT_EQ(c.target, k.target);
    EXPECT_EQ(c.arg(3), kFighter);
    EXPECT_EQ(c.arg(4), 9u);
    EXPECT_EQ(c.arg(5), 1u);
    if (k.target == kOwnSubTree) {
      EXPECT_EQ(c.arg(6), kAnim);
    }
    EXPECT_EQ(c.lr, k.lr);
  }
}

}  // namespace
}  // namespace korv::game::sub25d_subtree_tracks_test
