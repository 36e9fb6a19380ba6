// The pool of dynamic surface attributes on the port fixture: reset, adds,
// removal with its quirks, ageing, and the query by connected line and radius.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub8_call_sites.h"

namespace korv::game::sub36_tests {
namespace {

using testing::PortFixture;

constexpr u32 kReset = 0x801CA0B4;
constexpr u32 kAdd = 0x801CA0F8;
constexpr u32 kRemove = 0x801CA1C0;
constexpr u32 kAge = 0x801CA224;
constexpr u32 kQuery = 0x801CA284;
constexpr u32 assert_ = 0x80388220;
constexpr u32 mpLinesConnected = 0x80054F68;
constexpr u32 kActive = 0x804D6960;
constexpr u32 kFree = 0x804D6964;
// The entries are 0x24 (36) bytes apart, in the order in which the reset visits them. The free
// list therefore ends up headed by the last one, and adds hand them out from index 3 down to 0.
constexpr std::array<u32, 4> kEntries = {0x8049EFA0, 0x8049EFC4, 0x8049EFE8, 0x8049F00C};
constexpr u32 kPoint = 0x80400000;

struct Pool {
  PortFixture f;
  u32 connected_line = 5;  // mpLinesConnected answers 1 for this pair only
  Pool() {
    f.register_unit("vantor/gr/grdynamicattr");
    sub8::plant_calls(f.cpu(), {kAdd, {assert_}});
    sub8::plant_calls(f.cpu(), {kAge, {kRemove}});
    // Throwing makes the assert a call that does not return, so the code after it in the add does
    // not run.
    f.stub(assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.set_f32(0x804DAD90, 0.0f);
    f.set_f64(0x804DAD98, 0.5);
    f.set_f64(0x804DADA0, 3.0);
    // Fills all four 36-byte entries with a pattern, so that a word the code leaves alone reads
    // back as 0xEEEEEEEE instead of a plausible zero.
    for (u32 i = 0; i < 144; ++i) f.set_u8(0x8049EFA0 + i, 0xEE);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Returns the address of the new entry, or 0 when the free list is empty. The radius travels in
  // f1 and takes up no general register, which is why the lifetime follows the line directly in
  // r6. A negative lifetime keeps its bits: -5 goes in as 0xFFFFFFFB.
  u32 add(u32 value, u32 line, f32 radius, i32 lifetime, std::array<f32, 3> at = {1, 2, 3}) {
    for (u32 k = 0; k < 3; ++k) f.set_f32(kPoint + 4 * k, at[k]);
    f.cpu().regs.gpr[3] = value;
    f.cpu().regs.gpr[4] = kPoint;
    f.cpu().regs.gpr[5] = line;
    f.cpu().regs.fpr[1].ps0 = radius;
    f.cpu().regs.gpr[6] = u32(lifetime);
    f.call(kAdd);
    return r3();
  }
  void remove(u32 e) {
    f.cpu().regs.gpr[3] = e;
    f.call(kRemove);
  }
  // Takes the address of a head variable, not of an entry. The link is the first word of an entry,
  // so the same read steps from the head and from entry to entry. The limit of 10 ends the walk if
  // the links form a cycle.
  std::vector<u32> list(u32 head) {
    std::vector<u32> out;
    for (u32 e = word(head); e != 0 && out.size() < 10; e = word(e)) out.push_back(e);
    return out;
  }
};

TEST(DynamicAttr, ResetChainsTheFourEntriesOntoTheFreeList) {
  Pool p;
  p.f.set_u32(kActive, 0x1234);
  // The order of stores is part of the expectation. Both heads are cleared first; then each entry
  // is linked to the current free head before it becomes the head itself. The first entry thus
  // gets link 0 and closes the chain.
  EXPECT_EQ(testing::store_texts(p.f.call(kReset)),
            (std::vector<std::string>{"804D6960: 00000000", "804D6964: 00000000", "8049EFA0: 00000000",
                                      "804D6964: 8049EFA0", "8049EFC4: 8049EFA0", "804D6964: 8049EFC4",
                                      "8049EFE8: 8049EFC4", "804D6964: 8049EFE8", "8049F00C: 8049EFE8",
                                      "804D6964: 8049F00C"}));
}

TEST(DynamicAttr, AddsTakeTheFreeHeadUntilThePoolIsEmpty) {
  Pool p;
  p.f.call(kReset);
  EXPECT_EQ(p.add(0x11, 7, 2.5f, 9, {-4.0f, 8.5f, 100.0f}), kEntries[3]);
  const u32 e = kEntries[3];
  EXPECT_EQ(p.word(e + 0), 0u);
  EXPECT_EQ(p.word(e + 4), 0x11u);
  EXPECT_EQ(p.word(e + 8), std::bit_cast<u32>(-4.0f));
  EXPECT_EQ(p.word(e + 12), std::bit_cast<u32>(8.5f));
  EXPECT_EQ(p.word(e + 16), std::bit_cast<u32>(100.0f));
  EXPECT_EQ(p.word(e + 0x14), 7u);
  EXPECT_EQ(p.word(e + 0x18), std::bit_cast<u32>(2.5f));
  EXPECT_EQ(p.word(e + 0x1C), 9u);
  EXPECT_EQ(p.word(e + 0x20), 0xEEEEEEEEu);
  EXPECT_EQ(p.add(2, 7, 1, 0), kEntries[2]);
  EXPECT_EQ(p.add(3, 7, 1, 0), kEntries[1]);
  EXPECT_EQ(p.add(4, 7, 1, 0), kEntries[0]);
  EXPECT_EQ(p.list(kActive), (std::vector<u32>{kEntries[0], kEntries[1], kEntries[2], kEntries[3]}));
  // The fifth add is called directly, without the helper, because its write log is needed.
  p.f.cpu().regs.gpr[3] = 5;
  p.f.cpu().regs.gpr[4] = kPoint;
  p.f.cpu().regs.gpr[5] = 7;
  // The window reaches 8 bytes above the stack top because a PowerPC function saves its link
  // register in the caller's frame.
  for (const mem::WriteLogEntry& e : p.f.call(kAdd))  // the frame only
    EXPECT_TRUE(e.addr >= testing::kStackTop - 64 && e.addr < testing::kStackTop + 8) << std::hex << e.addr;
  EXPECT_EQ(p.r3(), 0u);
  EXPECT_EQ(p.word(kFree), 0u);
}

TEST(DynamicAttr, AddOnLineMinusOneAsserts) {
  Pool p;
  p.f.call(kReset);
  // The exception leaves the helper before it can return an entry, but the stub has already logged
  // the call, so its arguments can still be examined.
  EXPECT_THROW(p.add(1, 0xFFFFFFFF, 1, 1), std::runtime_error);
  const auto a = p.f.calls_to(assert_);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x803E0B80u);
  EXPECT_EQ(a[0].arg(4), 55u);
  EXPECT_EQ(a[0].arg(5), 0x803E0B90u);
}

// The steps build on each other: every removal starts from the lists the previous one left. After
// the two adds the active list is entry 2, entry 3 and the free list is entry 1, entry 0.
TEST(DynamicAttr, RemovalAndItsQuirks) {
  Pool p;
  p.f.call(kReset);
  const u32 first = p.add(1, 1, 1, 0);   // entry 3
  const u32 second = p.add(2, 1, 1, 0);  // entry 2, the head
  p.remove(0);
  EXPECT_EQ(p.list(kActive), (std::vector<u32>{second, first}));
  // Behind the head: unlinked, not freed.
  p.remove(first);
  EXPECT_EQ(p.list(kActive), (std::vector<u32>{second}));
  EXPECT_EQ(p.list(kFree), (std::vector<u32>{kEntries[1], kEntries[0]}));
  // The head goes back to the free list.
  p.remove(second);
  EXPECT_EQ(p.word(kActive), 0u);
  EXPECT_EQ(p.list(kFree), (std::vector<u32>{second, kEntries[1], kEntries[0]}));
  // Not active: pushed onto the free list again.
  p.remove(first);
  EXPECT_EQ(p.list(kFree), (std::vector<u32>{first, second, kEntries[1], kEntries[0]}));
}

// A positive lifetime counts down, while 0 and negative values stay as they are and keep their
// entries active. The entry with 1 reaches 0 in the first pass and is unlinked; the entry with 3
// goes 2, 1, 0 and leaves in the third. Both kinds of removal are covered: the first is behind the
// head, the second is the head.
TEST(DynamicAttr, AgeingCountsDownAndRemovesAtZero) {
  Pool p;
  p.f.call(kReset);
  const u32 never = p.add(1, 1, 1, 0);
  const u32 negative = p.add(2, 1, 1, -5);
  const u32 one = p.add(3, 1, 1, 1);
  const u32 three = p.add(4, 1, 1, 3);
  p.f.call(kAge);
  EXPECT_EQ(p.list(kActive), (std::vector<u32>{three, negative, never}));
  EXPECT_EQ(p.word(three + 0x1C), 2u);
  EXPECT_EQ(p.word(one + 0x1C), 0u);
  EXPECT_EQ(p.word(negative + 0x1C), 0xFFFFFFFBu);
  EXPECT_EQ(p.word(never + 0x1C), 0u);
  ASSERT_EQ(p.f.calls().size(), 0u);  // the removal is a port, not a stand-in
  p.f.call(kAge);
  p.f.call(kAge);
  EXPECT_EQ(p.list(kActive), (std::vector<u32>{negative, never}));
}

TEST(DynamicAttr, QueryTakesTheNewestConnectedPatchStrictlyInsideItsRadius) {
  struct Case {
    const char* name;
    std::array<f32, 3> at;
    u32 line;
    u32 want;
  };
  // Patches: 0x21 at (0, 0) radius 5 on line 9 (older), 0x22 at (3, 4) radius 5 on line 9 (newer),
  // 0x23 at (100, 0) radius 2 on line 8.
  const std::vector<Case> cases = {
      {"overlap: the newer answers", {2.0f, 2.0f, -50.0f}, 5, 0x22},
      {"only the older", {-3.0f, 0.0f, 0.0f}, 5, 0x21},
      {"exactly at the radius of both", {0.0f, -5.0f, 0.0f}, 5, 0},
      {"at the radius of the newer, inside the older", {3.0f, -1.0f, 7.0f}, 5, 0x21},
      {"line not connected", {2.0f, 2.0f, 0.0f}, 6, 0},
      {"third patch, z ignored", {101.5f, 0.0f, 1e30f}, 5, 0x23},
      {"centre of the older: no square root", {0.0f, 0.0f, 0.0f}, 5, 0x21},
      {"far", {1000.0f, 1000.0f, 0.0f}, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pool p;
    p.f.call(kReset);
    // The order of these adds sets the age: the last one heads the list and is tried first.
    p.add(0x23, 8, 2.0f, 0, {100.0f, 0.0f, 0.0f});
    p.add(0x21, 9, 5.0f, 0, {0.0f, 0.0f, 0.0f});
    p.add(0x22, 9, 5.0f, 0, {3.0f, 4.0f, 77.0f});
    sub8::plant_calls(p.f.cpu(), {kQuery, {mpLinesConnected}});
    // The query's own line must arrive in r3 and the patch's line in r4; swapped arguments would
    // answer 0 and fail the cases that expect a patch.
    p.f.stub(mpLinesConnected, [&](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = cpu.regs.gpr[3] == 5 && (cpu.regs.gpr[4] == 9 || cpu.regs.gpr[4] == 8) ? 1 : 0;
    });
    // The query point has its own address, apart from the one the adds copied from.
    for (u32 k = 0; k < 3; ++k) p.f.set_f32(kPoint + 0x100 + 4 * k, c.at[k]);
    p.f.cpu().regs.gpr[3] = kPoint + 0x100;
    p.f.cpu().regs.gpr[4] = c.line;
    p.f.call(kQuery);
    EXPECT_EQ(p.r3(), c.want);
    EXPECT_EQ(p.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub36_tests
