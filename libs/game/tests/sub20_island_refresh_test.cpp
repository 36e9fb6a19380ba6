// The island refresh of a joint: static islands the vertex range touches get
// fresh ends and move between chain and off list by the island flag and
// their disabled bit (every rebuilt list reversed); the joint's own islands
// are freed and built again from its qualifying lines; the chains are cut
// before and joined after.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub19_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpIsland_8005AE1C = 0x8005AE1C, mpIsland_8005B004 = 0x8005B004, mpIsland_8005B334 = 0x8005B334;
constexpr u32 mpGetGroundCollVtx = 0x8004D16C, mpGetGroundCollLine = 0x8004D174, mpGetGroundCollJoint = 0x8004D17C,
              memzero = 0x8000C160, TUL_MemAlloc = 0x8037F1E4;
constexpr u32 kLists = 0x80458E88, kIslands = 0x80640000, kHeap = 0x80700000;
constexpr u32 kOn = 0x80690000, kOffList = 0x80690004;

u32 island_at(char name) { return kIslands + 0x40 * u32(name - 'A'); }

class RefreshFixture : public testing::PortFixture {
 public:
  u32 heap = kHeap;

  RefreshFixture() {
    register_unit("vantor/mp/mpisland");
    sub8::plant_calls(
        cpu(), {mpIsland_8005B334, {mpIsland_8005AE1C, mpIsland_8005AE1C, mpIsland_8005B004, mpIsland_8005B004}});
    sub8::plant_calls(cpu(), {mpIsland_8005AE1C, {mpGetGroundCollVtx}});
    sub8::plant_calls(cpu(), {mpIsland_8005B004,
                              {memzero, mpGetGroundCollJoint, mpGetGroundCollLine, mpGetGroundCollVtx, addr::assert_,
                               TUL_MemAlloc, addr::assert_}});
    stub(mpGetGroundCollVtx, [](rt::Cpu& c) { c.regs.gpr[3] = addr::kVtx; });
    stub(mpGetGroundCollLine, [](rt::Cpu& c) { c.regs.gpr[3] = addr::kLines; });
    stub(mpGetGroundCollJoint, [](rt::Cpu& c) { c.regs.gpr[3] = addr::kJoints; });
    stub(memzero, [](rt::Cpu& c) {
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
    });
    stub(TUL_MemAlloc, [this](rt::Cpu& c) {
      c.regs.gpr[3] = heap;
      heap += 0x40;
    });
    for (u32 v = 0; v < 40; ++v) {
      set_f32(addr::kVtx + 24 * v + 8, 100.0f + f32(v));
      set_f32(addr::kVtx + 24 * v + 12, -f32(v) - 0.25f);
    }
    for (u32 k = 0; k < 9; ++k) set_u32(kLists + 4 * k, 0);
  }
  // Island `name` with its end vertices and flags, its positions unusual.
  void island(char name, u32 next, u16 left, u16 right, u32 flags, i16 joint = -1) {
    const u32 at = island_at(name);
    set_u32(at + 0x00, next);
    set_u16(at + 0x04, left);
    set_u16(at + 0x06, right);
    for (u32 k = 0; k < 6; ++k) set_u32(at + 0x08 + 4 * k, 0xEEEE0000 + k);
    set_u32(at + 0x20, flags);
    set_u16(at + 0x28, u16(joint));
  }
  std::string names(u32 head_word) {
    std::string out;
    for (u32 i = rt::read32(cpu(), head_word); i != 0 && out.size() < 16; i = rt::read32(cpu(), i))
      out += i >= kHeap ? char('0' + (i - kHeap) / 0x40) : char('A' + (i - kIslands) / 0x40);
    return out;
  }
  bool refreshed(char name) {
    const u32 at = island_at(name);
    const u32 left = rt::read16(cpu(), at + 4), right = rt::read16(cpu(), at + 6);
    return rt::read32(cpu(), at + 0x08) == rt::read32(cpu(), addr::kVtx + 24 * left + 8) &&
           rt::read32(cpu(), at + 0x0C) == rt::read32(cpu(), addr::kVtx + 24 * left + 12) &&
           rt::read32(cpu(), at + 0x10) == 0 &&
           rt::read32(cpu(), at + 0x14) == rt::read32(cpu(), addr::kVtx + 24 * right + 8) &&
           rt::read32(cpu(), at + 0x18) == rt::read32(cpu(), addr::kVtx + 24 * right + 12) &&
           rt::read32(cpu(), at + 0x1C) == 0;
  }
};

TEST(IslandRefresh, StaticIslandsSortedByFlagAndBit) {
  struct Case {
    u32 e;
    std::string on, off;
    u32 flags_a, flags_d;
  };
  // Range 10 .. 14: A (12, 13), C (14, 20), D (8, 11), E (9, 10) touched;
  // B (2, 3), F (30, 31) not. C and D carry the disabled bit.
  const Case cases[] = {{0, "CB", "FEDA", 2, 2}, {1, "DCBA", "FE", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e);
    RefreshFixture f;
    f.island('A', island_at('B'), 12, 13, 0);
    f.island('B', island_at('C'), 2, 3, 0);
    f.island('C', 0, 14, 20, 2);
    f.island('D', island_at('E'), 8, 11, 0x102);
    f.island('E', island_at('F'), 9, 10, 0);
    f.island('F', 0, 30, 31, 0);
    f.set_u32(kOn, island_at('A'));
    f.set_u32(kOffList, island_at('D'));
    f.cpu().regs.gpr[3] = kOn;
    f.cpu().regs.gpr[4] = kOffList;
    f.cpu().regs.gpr[5] = 10;
    f.cpu().regs.gpr[6] = 5;
    f.cpu().regs.gpr[7] = c.e;
    f.call(mpIsland_8005AE1C);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(f.names(kOn), c.on);
    EXPECT_EQ(f.names(kOffList), c.off);
    EXPECT_EQ(rt::read32(f.cpu(), island_at('A') + 0x20), c.flags_a);
    EXPECT_EQ(rt::read32(f.cpu(), island_at('D') + 0x20), c.e ? 0x100u : 0x102u);  // other bits kept
    EXPECT_EQ(rt::read32(f.cpu(), island_at('C') + 0x20), 2u);
    for (char n : std::string("ACDE")) EXPECT_TRUE(f.refreshed(n)) << n;
    for (char n : std::string("BF")) EXPECT_EQ(rt::read32(f.cpu(), island_at(n) + 0x08), 0xEEEE0000u) << n;
  }
}

// Joint 2's lines 5 .. 8: floors 5 -> 6 (kind bits 0x11), a wall 7, a
// ceiling 8 (0x12) alone. Static floor chain A, B (tail B) joined to an old
// joint island J of joint 2 and one K of joint 4.
class JointRefreshFixture : public RefreshFixture {
 public:
  JointRefreshFixture() {
    set_u32(addr::kJoints + 2 * 52 + 4, addr::kJointDescs + 2 * 40);
    set_u16(addr::kJointDescs + 2 * 40 + 0x10, 5);
    set_u16(addr::kJointDescs + 2 * 40 + 0x12, 4);
    const u32 kinds[] = {0x10011, 0x10011, 0x10014, 0x10012};
    const i16 prev[] = {-1, 5, -1, -1}, next[] = {6, -1, -1, -1};
    for (u32 k = 0; k < 4; ++k) {
      const u32 l = 5 + k, d = addr::kLineDescs + 16 * l;
      set_u32(addr::kLines + 8 * l, d);
      set_u32(addr::kLines + 8 * l + 4, kinds[k]);
      set_u16(d + 0, u16(2 * l));
      set_u16(d + 2, u16(2 * l + 1));
      set_u16(d + 4, u16(prev[k]));
      set_u16(d + 6, u16(next[k]));
    }
    island('A', island_at('B'), 2, 3, 0);
    island('B', island_at('J'), 24, 25, 0);
    island('J', island_at('K'), 10, 13, 0, 2);
    island('K', 0, 30, 31, 0, 4);
    set_u32(kLists + 0x00, island_at('A'));
    set_u32(kLists + 0x08, island_at('B'));
    set_u32(kLists + 0x10, island_at('J'));
  }
  void refresh(u32 e) {
    cpu().regs.gpr[3] = 2;
    cpu().regs.gpr[4] = 20;
    cpu().regs.gpr[5] = 8;
    cpu().regs.gpr[6] = e;
    call(mpIsland_8005B334);
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
};

TEST(IslandRefresh, JointIslandsRebuiltAndChainsJoined) {
  for (const u32 e : {1u, 0u}) {
    SCOPED_TRACE(e);
    JointRefreshFixture f;
    f.refresh(e);
    // The joint's old island is reused for its floor run, K kept after it.
    EXPECT_EQ(f.names(kLists + 0x10), "JK");
    const u32 j = island_at('J');
    EXPECT_EQ(rt::read16(f.cpu(), j + 0x24), 5u);
    EXPECT_EQ(rt::read16(f.cpu(), j + 0x26), 6u);
    EXPECT_EQ(rt::read16(f.cpu(), j + 0x04), 10u);
    EXPECT_EQ(rt::read16(f.cpu(), j + 0x06), 13u);
    EXPECT_EQ(rt::read32(f.cpu(), j + 0x20), e ? 0u : 2u);
    EXPECT_TRUE(f.refreshed('J'));
    // The static part comes back reversed (B is touched by vertices 20 .. 27
    // and stays: its flag decides nothing when e is 1, and when e is 0 it
    // goes off), then the joint islands.
    if (e) {
      EXPECT_EQ(f.names(kLists + 0x00), "BAJK");
      EXPECT_EQ(rt::read32(f.cpu(), kLists + 0x08), island_at('A'));
    } else {
      EXPECT_EQ(f.names(kLists + 0x00), "AJK");
      EXPECT_EQ(f.names(kLists + 0x18), "B");
      EXPECT_EQ(rt::read32(f.cpu(), kLists + 0x08), island_at('A'));
    }
    // The lone ceiling line builds a fresh record, the only chain member.
    EXPECT_EQ(f.names(kLists + 0x14), "0");
    EXPECT_EQ(f.names(kLists + 0x04), "0");
    EXPECT_EQ(rt::read32(f.cpu(), kLists + 0x0C), 0u);
    EXPECT_EQ(rt::read16(f.cpu(), kHeap + 0x24), 8u);
    EXPECT_EQ(rt::read16(f.cpu(), kHeap + 0x28), 2u);
    EXPECT_EQ(rt::read32(f.cpu(), kLists + 0x20), 0u);  // nothing left free
  }
}

// Each assertion of the joint island build from its own site, the
// assertion stopping the run: a forward walk back to its start line that the
// backward walk did not find a ring in, then a failed allocation.
TEST(IslandRefresh, JointIslandAssertionsStopAtTheirOwnSites) {
  struct Case {
    const char* what;
    i16 next6;  // line 6's next: 5 closes the forward walk
    u32 line, expression;
    u32 site;  // planted position of the assertion
  };
  const Case cases[] = {
      {"the forward walk comes back", 5, 518, 0x804D3998, 4},
      {"no record to be had", -1, 62, 0x804D3990, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JointRefreshFixture f;
    f.set_u16(addr::kLineDescs + 16 * 6 + 6, u16(c.next6));
    f.heap = 0;  // the allocation fails
    f.stub(addr::assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    // No joint islands to free: the free list stays empty.
    constexpr u32 kNoIslands = 0x80690010, kNoFree = 0x80690014;
    f.set_u32(kNoIslands, 0);
    f.set_u32(kNoFree, 0);
    f.cpu().regs.gpr[3] = kNoIslands;
    f.cpu().regs.gpr[4] = kNoFree;
    f.cpu().regs.gpr[5] = 2;
    f.cpu().regs.gpr[6] = 1;
    f.cpu().regs.gpr[9] = 1;
    EXPECT_THROW(f.call(mpIsland_8005B004), std::runtime_error);
    const auto asserts = f.calls_to(addr::assert_);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].lr, mpIsland_8005B004 + 4 * c.site + 4);
    EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{0x803BF790, c.line, c.expression}));
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
