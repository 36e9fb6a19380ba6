// The islands built at a stage's load: one island per run of chained floor
// (then ceiling) lines, started at every line of the group no walk reached
// yet; rings, lines shared by two islands, disabled runs, runs ended by a
// line of the other kind, an empty group, the failed allocation; and the
// cleared list words of a stage without a header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub19_fixture.h"
#include "sub8_call_sites.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpIsland_8005A6F8 = 0x8005A6F8, mpIsland_8005A728 = 0x8005A728;
constexpr u32 mpLib_8004D164 = 0x8004D164, mpGetGroundCollLine = 0x8004D174, mpGetGroundCollVtx = 0x8004D16C,
              mpJointFromLine = 0x80056B6C, memzero = 0x8000C160, TUL_MemAlloc = 0x8037F1E4;
constexpr u32 kLists = 0x80458E88, kHeap = 0x80700000;

struct BuiltIsland {
  u32 flags;
  u16 first, last, left_vtx, right_vtx;
  i16 joint;
  bool operator==(const BuiltIsland&) const = default;
};

std::ostream& operator<<(std::ostream& os, const BuiltIsland& i) {
  return os << fmt::format("{{flags {} lines {}..{} vtx {}..{} joint {}}}", i.flags, i.first, i.last, i.left_vtx,
                           i.right_vtx, i.joint);
}

// Lines l run from vertex 2l to 2l + 1 (vertex v at (v, -v)); the header's
// groups and each line's links and kinds are set per case.
class IslandBuildFixture : public testing::PortFixture {
 public:
  u32 heap = kHeap;
  bool heap_empty = false;
  std::vector<u32> zeroed;  // (address, length) of each memzero

  IslandBuildFixture() {
    register_unit("vantor/mp/mpisland");
    sub8::plant_calls(cpu(), {mpIsland_8005A728,
                              {mpLib_8004D164, mpGetGroundCollLine, mpGetGroundCollVtx, memzero, TUL_MemAlloc,
                               addr::assert_, mpJointFromLine}});
    stub(mpLib_8004D164, [](rt::Cpu& c) { c.regs.gpr[3] = addr::kHeader; });
    stub(mpGetGroundCollLine, [](rt::Cpu& c) { c.regs.gpr[3] = addr::kLines; });
    stub(mpGetGroundCollVtx, [](rt::Cpu& c) { c.regs.gpr[3] = addr::kVtx; });
    stub(memzero, [this](rt::Cpu& c) {
      zeroed = {c.regs.gpr[3], c.regs.gpr[4]};
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
    });
    stub(TUL_MemAlloc, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], 44u);
      c.regs.gpr[3] = heap_empty ? 0 : heap;
      heap += 0x40;
    });
    stub(mpJointFromLine, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100 + c.regs.gpr[3]; });
    stub(addr::assert_, [](rt::Cpu& c) { vozaz(assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
    for (u32 l = 0; l < 40; ++l) line(l, -1, -1, 0x0001, 0x10001);
    for (u32 v = 0; v < 80; ++v) {
      set_f32(addr::kVtx + 24 * v + 8, f32(v) + 0.5f);
      set_f32(addr::kVtx + 24 * v + 12, -f32(v));
    }
    for (u32 k = 0; k < 9; ++k) set_u32(kLists + 4 * k, 0xEEEEEEEE);
  }
  void line(u32 l, i16 prev, i16 next, u16 kind, u32 flags) {
    const u32 d = addr::kLineDescs + 16 * l;
    set_u16(d + 0, u16(2 * l));
    set_u16(d + 2, u16(2 * l + 1));
    set_u16(d + 4, u16(prev));
    set_u16(d + 6, u16(next));
    set_u16(d + 12, kind);
    set_u32(addr::kLines + 8 * l, d);
    set_u32(addr::kLines + 8 * l + 4, flags);
  }
  void groups(u16 floor_first, u16 floor_count, u16 ceiling_first, u16 ceiling_count) {
    set_u16(addr::kHeader + 0x10, floor_first);
    set_u16(addr::kHeader + 0x12, floor_count);
    set_u16(addr::kHeader + 0x14, ceiling_first);
    set_u16(addr::kHeader + 0x16, ceiling_count);
  }
  std::vector<BuiltIsland> list(u32 head_word) {
    std::vector<BuiltIsland> out;
    for (u32 i = rt::read32(cpu(), head_word); i != 0 && out.size() < 16; i = rt::read32(cpu(), i)) {
      out.push_back({rt::read32(cpu(), i + 0x20), rt::read16(cpu(), i + 0x24), rt::read16(cpu(), i + 0x26),
                     rt::read16(cpu(), i + 4), rt::read16(cpu(), i + 6), i16(rt::read16(cpu(), i + 0x28))});
      // The end positions, bit for bit from the vertices, z 0.
      for (u32 e = 0; e < 2; ++e) {
        const u32 v = rt::read16(cpu(), i + 4 + 2 * e), at = i + 8 + 12 * e;
        EXPECT_EQ(rt::read32(cpu(), at), rt::read32(cpu(), addr::kVtx + 24 * v + 8));
        EXPECT_EQ(rt::read32(cpu(), at + 4), rt::read32(cpu(), addr::kVtx + 24 * v + 12));
        EXPECT_EQ(rt::read32(cpu(), at + 8), 0u);
      }
    }
    return out;
  }
  u32 last_of(u32 head_word) {
    u32 last = 0;
    for (u32 i = rt::read32(cpu(), head_word); i != 0; i = rt::read32(cpu(), i)) last = i;
    return last;
  }
  void build() {
    call(mpIsland_8005A728);
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
};

TEST(IslandBuild, FloorAndCeilingRuns) {
  IslandBuildFixture f;
  f.groups(10, 3, 20, 2);
  f.line(10, -1, 11, 1, 0x10001);
  f.line(11, 10, 12, 1, 0x10001);
  f.line(12, 11, -1, 1, 0x10001);
  f.line(20, -1, -1, 2, 0x10002);  // a ceiling run follows the previous links
  f.line(21, 20, -1, 2, 0x50002);  // hidden
  f.build();
  EXPECT_EQ(f.zeroed, (std::vector<u32>{testing::kStackTop - 1632 + 24, 1536}));
  EXPECT_EQ(f.list(kLists + 0x00), (std::vector<BuiltIsland>{{0, 10, 12, 20, 25, 0x10A}}));
  EXPECT_EQ(rt::read32(f.cpu(), kLists + 0x08), f.last_of(kLists + 0x00));
  // Line 21 (hidden) walks back over 20: a second, disabled island.
  EXPECT_EQ(f.list(kLists + 0x04), (std::vector<BuiltIsland>{{0, 20, 20, 41, 40, 0x114}, {2, 21, 20, 43, 40, 0x115}}));
  EXPECT_EQ(rt::read32(f.cpu(), kLists + 0x0C), f.last_of(kLists + 0x04));
  for (u32 k : {0x10u, 0x14u, 0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(rt::read32(f.cpu(), kLists + k), 0u) << k;
}

TEST(IslandBuild, ScanOrderRingsAndRunEnds) {
  struct Case {
    const char* name;
    std::vector<std::array<i32, 4>> lines;  // id, prev, next, desc kind
    std::vector<BuiltIsland> floors;
  };
  const Case cases[] = {
      {"met in the middle first, a line ends in two islands",
       {{10, -1, -1, 1}, {11, -1, 12, 1}, {12, -1, 10, 1}},
       {{0, 10, 10, 20, 21, 0x10A}, {0, 11, 10, 22, 21, 0x10B}}},
      {"a closed ring",
       {{10, -1, 11, 1}, {11, -1, 12, 1}, {12, -1, 13, 1}, {13, -1, 10, 1}},
       {{0, 10, 10, 20, 21, 0x10A}}},
      // Line 11 still starts an island of its own: the scan does not look at
      // the kind of the line it starts from.
      {"a line of the other kind ends the run",
       {{10, -1, 11, 1}, {11, -1, 12, 2}, {12, -1, -1, 1}},
       {{0, 10, 10, 20, 21, 0x10A}, {0, 11, 12, 22, 25, 0x10B}}},
      {"a walk leaving the group marks lines outside it",
       {{10, -1, 30, 1}, {30, -1, 11, 1}, {11, -1, -1, 1}},
       {{0, 10, 11, 20, 23, 0x10A}, {0, 12, 12, 24, 25, 0x10C}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IslandBuildFixture f;
    f.groups(10, 3, 0, 0);
    for (const auto& l : c.lines) f.line(u32(l[0]), i16(l[1]), i16(l[2]), u16(l[3]), 0x10001);
    f.build();
    EXPECT_EQ(f.list(kLists + 0x00), c.floors);
    EXPECT_EQ(rt::read32(f.cpu(), kLists + 0x04), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kLists + 0x0C), 0u);
  }
}

TEST(IslandBuild, EmptyFloorGroupStillBuildsTheCeilings) {
  IslandBuildFixture f;
  f.groups(10, 0, 20, 1);
  f.line(20, -1, -1, 2, 0x00002);  // not enabled: disabled
  f.build();
  EXPECT_EQ(rt::read32(f.cpu(), kLists + 0x00), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kLists + 0x08), 0u);
  EXPECT_EQ(f.list(kLists + 0x04), (std::vector<BuiltIsland>{{2, 20, 20, 41, 40, 0x114}}));
}

TEST(IslandBuild, FailedAllocationAsserts) {
  IslandBuildFixture f;
  f.groups(10, 1, 0, 0);
  f.heap_empty = true;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.build(); }), assert_text(0x803BF790, 62, 0x804D3990));
}

TEST(IslandBuild, NoHeaderClearsTheListWordsInOrder) {
  testing::PortFixture f;
  f.register_unit("vantor/mp/mpisland");
  const auto log = f.call(mpIsland_8005A6F8);
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{"80458E88: 00000000", "80458E8C: 00000000", "80458E90: 00000000",
                                      "80458E94: 00000000", "80458EA0: 00000000", "80458EA4: 00000000",
                                      "80458E98: 00000000", "80458E9C: 00000000", "80458EA8: 00000000"}));
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::sub19_tests
