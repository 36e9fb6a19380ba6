// Dynamic-bone chains of copied abilities and accessory models on the port
// fixture: every member of the copy-record family (accessory walk or own
// skeleton, its record word, descriptor and assertion line) and the two
// costume chains of the accessory kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_copied_chains_test {
namespace {

// Callees are stubbed here, so a function is judged by the register arguments recorded at these
// addresses and by what it leaves in guest memory. The stubs build nothing themselves.
constexpr u32 kBuild = 0x8000FD48, kParams = 0x80011710, kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kCostumeChains = 0x8009DC54;
// Indexed by a member's record word, four bytes per entry: word 6 puts its record pointer at
// 0x80459B88 + 0x18 = 0x80459BA0.
constexpr u32 kCopyTable = 0x80459B88;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kKindData = 0x80511000;
constexpr u32 kRecord = 0x80512000;
constexpr u32 kDesc = 0x80513000;
constexpr u32 kEntries = 0x80514000;
constexpr u32 kParts = 0x80515000;
// Accessory tree: root R { A }, R's next sibling B.
constexpr u32 kR = 0x80520000, kA = 0x80521000, kB = 0x80522000;

// Chain slots are 24 bytes apart, so slot(1) is the fighter + 0x308. Ten of them end exactly at
// +0x3E0, the word that holds the chain count.
constexpr u32 slot(u32 i) { return kFighter + 0x2F0 + 24 * i; }

// word picks the copy table entry, desc is the byte offset of the descriptor pointer inside that
// record, and line is the number expected in the assertion. accessory chooses between the two
// sources of joints.
struct Member {
  u32 fn, word, desc, line;
  bool accessory;
};
constexpr Member kMembers[] = {
    {0x8009D074, 6, 0x14, 135, true},  {0x8009D18C, 20, 0x14, 167, true}, {0x8009D2A4, 12, 0x14, 199, true},
    {0x8009D3BC, 23, 0x14, 232, true}, {0x8009D4D4, 5, 0x10, 265, true},  {0x8009D5EC, 19, 0x0C, 298, true},
    {0x8009D704, 7, 0x14, 331, true},  {0x8009D81C, 15, 0x18, 364, false}, {0x8009D920, 18, 0x10, 388, true},
    {0x8009DA38, 26, 0x10, 421, true}, {0x8009DB50, 16, 0x1C, 455, false},
};

struct CopyRig {
  CopyRig() {
    f.register_unit("vantor/ft/ftdynamics");
    for (u32 a : {kBuild, kParams, kReport, kAssert}) f.stub(a);
    // The position in the list matters: planted calls are four bytes apart, so the third, kBuild,
    // returns at offset 12 and kParams at 16.
    for (const Member& m : kMembers) skeleton_test::plant_calls(f, m.fn, {kReport, kAssert, kBuild, kParams});
    skeleton_test::plant_calls(f, kCostumeChains, {kReport, kAssert, kBuild, kParams});
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x223C, kR);
    f.set_u32(kR + 0x10, kA);
    f.set_u32(kR + 0x8, kB);
    // A has neither child nor sibling, so a walk needs this link back to R to reach B as step 2.
    f.set_u32(kA + 0xC, kR);
    f.set_u32(kDesc + 4, kEntries);
    // Entries: steps (or bones) 0, 1, 2; joint counts 4, 5, 6.
    for (u32 i = 0; i < 5; ++i) {
      // Five entries give steps 0, 1, 2, 0, 1 and counts 4 to 8, because costume 3 reads as far as
      // entry 4.
      f.set_u32(kEntries + 24 * i + 0, i % 3);
      f.set_u32(kEntries + 24 * i + 8, 4 + i);
    }
    for (u32 b = 0; b < 3; ++b) {
      f.set_u32(kParts + 16 * b, 0x80530000 + 0x100 * b);
      // Other bits are already set here, so a result of 0x95 shows that bit 0x80 was added and the
      // rest kept.
      f.set_u8(kParts + 16 * b + 8, 0x15);
    }
  }
  testing::PortFixture f;
};

class FtCopiedChains : public ::testing::Test, public CopyRig {};

TEST_F(FtCopiedChains, EachMemberBuildsTheChainsOfItsCopyRecord) {
  for (const Member& m : kMembers) {
    // A new rig per member keeps recorded calls and marked parts from carrying over to the next
    // one.
    CopyRig x;
    x.f.set_u32(kCopyTable + 4 * m.word, kRecord);
    x.f.set_u32(kRecord + m.desc, kDesc);
    x.f.set_u32(kDesc, 3);
    // Filled with a nonzero value so that the zero expected later must have been stored by the
    // call.
    for (u32 i = 0; i < 3; ++i) x.f.set_u32(slot(i), 0x55);
    x.f.cpu().regs.gpr[3] = kFighter;
    x.f.call(m.fn);
    const std::string label = fmt::format("{:08X}", m.fn);
    EXPECT_EQ(rt::read32(x.f.cpu(), kFighter + 0x3E0), 3u) << label;
    const auto builds = x.f.calls_to(kBuild);
    const auto params = x.f.calls_to(kParams);
    ASSERT_EQ(builds.size(), 3u) << label;
    ASSERT_EQ(params.size(), 3u) << label;
    const u32 accessory_joints[3] = {kR, kA, kB};
    for (u32 i = 0; i < 3; ++i) {
      // For i = 1 an accessory member must pass A, 0x80521000, and an own-skeleton member the
      // second part's joint, 0x80530100.
      EXPECT_EQ(builds[i].arg(3), m.accessory ? accessory_joints[i] : 0x80530000 + 0x100 * i) << label << " " << i;
      EXPECT_EQ(builds[i].arg(4), slot(i) + 4) << label;
      EXPECT_EQ(builds[i].arg(5), 4 + i) << label;
      EXPECT_EQ(params[i].arg(3), kEntries + 24 * i + 4) << label;
      EXPECT_EQ(params[i].arg(4), slot(i) + 4) << label;
      EXPECT_EQ(rt::read32(x.f.cpu(), slot(i)), 0u) << label;
      // Only an own-skeleton member marks the first part of each chain.
      EXPECT_EQ(rt::read8(x.f.cpu(), kParts + 16 * i + 8), m.accessory ? 0x15 : 0x95) << label << " " << i;
    }
    EXPECT_TRUE(x.f.calls_to(kAssert).empty()) << label;
  }
}

TEST_F(FtCopiedChains, TenChainsAreReportedWithTheMembersLine) {
  for (const Member& m : kMembers) {
    CopyRig x;
    x.f.set_u32(kCopyTable + 4 * m.word, kRecord);
    x.f.set_u32(kRecord + m.desc, kDesc);
    x.f.set_u32(kDesc, 10);
    // The rig prepares five entries; step 0 in all ten makes every chain start at a joint that
    // exists.
    for (u32 i = 0; i < 10; ++i) x.f.set_u32(kEntries + 24 * i, 0);
    x.f.cpu().regs.gpr[3] = kFighter;
    x.f.cpu().regs.cr = 0xFFFFFFFF;
    x.f.call(m.fn);
    ASSERT_EQ(x.f.calls_to(kReport).size(), 1u);
    EXPECT_EQ(x.f.calls_to(kReport)[0].arg(3), 0x803C572Cu);
    const auto a = x.f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), 0x803C5748u);
    EXPECT_EQ(a.arg(4), m.line) << fmt::format("{:08X}", m.fn);
    EXPECT_EQ(a.arg(5), 0x803C5758u);
    // The stubbed assertion returns, so building goes on and fills all ten slots.
    EXPECT_EQ(x.f.calls_to(kBuild).size(), 10u);
  }
}

TEST_F(FtCopiedChains, CostumeChainsForCostumesTwoAndThree) {
  struct Case {
    u8 costume;
    bool builds;
    u32 first_entry;
  };
  for (const Case c : {Case{0, false, 0}, Case{1, false, 0}, Case{4, false, 0}, Case{2, true, 1}, Case{3, true, 3}}) {
    CopyRig x;
    x.f.set_u32(kKindData + 0x2C, kDesc);
    x.f.set_u8(kFighter + 0x619, c.costume);
    // One chain already exists, so the new pair must go into slots 1 and 2 and raise the count to
    // 3.
    x.f.set_u32(kFighter + 0x3E0, 1);
    x.f.cpu().regs.gpr[3] = kFighter;
    const auto log = x.f.call(kCostumeChains);
    if (!c.builds) {
      // A store text begins with its eight-digit hex address, so comparing strings compares
      // addresses. A store to the fighter at 0x80500000 would fail.
      for (const auto& s : testing::store_texts(log)) {
        EXPECT_GE(s, "81000000") << int(c.costume);
      }
      EXPECT_TRUE(x.f.calls().empty());
      continue;
    }
    EXPECT_EQ(rt::read32(x.f.cpu(), kFighter + 0x3E0), 3u);
    const auto builds = x.f.calls_to(kBuild);
    const auto params = x.f.calls_to(kParams);
    ASSERT_EQ(builds.size(), 2u);
    for (u32 k = 0; k < 2; ++k) {
      // Costume 3 with k = 1 gives entry 4: step 1, hence joint A, and a joint count of 8.
      const u32 e = c.first_entry + k;
      const u32 steps = e % 3;
      const u32 joints[3] = {kR, kA, kB};
      EXPECT_EQ(builds[k].arg(3), joints[steps]) << int(c.costume) << " " << k;
      EXPECT_EQ(builds[k].arg(4), slot(1 + k) + 4);
      EXPECT_EQ(builds[k].arg(5), 4 + e);
      EXPECT_EQ(params[k].arg(3), kEntries + 24 * e + 4);
      EXPECT_EQ(params[k].arg(4), slot(1 + k) + 4);
      EXPECT_EQ(rt::read32(x.f.cpu(), slot(1 + k)), 0u);
    }
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(x.f, 0x8009DC54u, 0x8000FD48u), (std::vector<u32>{12, 12}));
    EXPECT_EQ(testing::return_offsets(x.f, 0x8009DC54u, 0x80011710u), (std::vector<u32>{16, 16}));
  }
}

}  // namespace
}  // namespace korv::game::ft_skeleton_copied_chains_test
