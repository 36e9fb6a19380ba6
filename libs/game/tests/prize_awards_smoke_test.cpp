// The challenger record and the prize awards on the port fixture: the notice
// set up only when something waits, the paired kinds that share their prizes,
// and the thresholds of the per-fighter time sum.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::prize_awards_smoke {
namespace {

constexpr u32 kChallenger = 0x8046DBD8;
constexpr u32 kWin = 0x80172C78;
// The PowerPC blr instruction, which returns to the address in the link register.
constexpr u32 kReturn = 0x4E800020;

struct PrizeAwards : ::testing::Test {
  testing::PortFixture f;
  PrizeAwards() { f.register_unit("vantor/gm/gm_1736"); }
  // Writes one bl per target and a return after the last. Call k then returns to addr + 4 * k + 4,
  // which the link register checks rely on. The branch is relative, so each word is made for its
  // own address.
  void plant_calls(u32 addr, const std::vector<u32>& targets) {
    for (u32 k = 0; k < targets.size(); ++k) f.set_u32(addr + 4 * k, bl_word(addr + 4 * k, targets[k]));
    f.set_u32(addr + 4 * u32(targets.size()), kReturn);
  }
  // The prize numbers are the r3 arguments of the recorded win calls, in call order, so comparing
  // the list checks the order as well.
  std::vector<u32> won() const {
    std::vector<u32> prizes;
    for (const auto& c : f.calls_to(kWin)) prizes.push_back(c.arg(3));
    return prizes;
  }
};

TEST_F(PrizeAwards, NoticeIsSetUpOnlyWhenSomethingWaits) {
  constexpr u32 kNotice = 0x80173754, kPending = 0x801721EC, kMemzero = 0x8000C160;
  plant_calls(kNotice, {kPending, kMemzero, 0x801A42E8, 0x801A42D4});
  u32 pending = 0;
  f.stub(kPending, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = pending; });
  // This stub really clears the memory, because the record is compared byte by byte afterwards and
  // the 0x44 planted at +6 must be gone.
  f.stub(kMemzero, [](rt::Cpu& cpu) {
    for (u32 k = 0; k < cpu.regs.gpr[4]; ++k) rt::write8(cpu, cpu.regs.gpr[3] + k, 0);
  });
  f.stub(0x801A42E8);
  f.stub(0x801A42D4);
  f.set_u8(kChallenger + 6, 0x44);
  f.cpu().regs.gpr[3] = 0x1FF;
  f.cpu().regs.gpr[4] = 0x102;
  f.call(kNotice);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kChallenger + 6), 0x44);
  EXPECT_TRUE(f.calls_to(0x801A42E8).empty());
  pending = 1;
  // The first call left its result 0 in r3, so the arguments have to be set again.
  f.cpu().regs.gpr[3] = 0x1FF;
  f.cpu().regs.gpr[4] = 0x102;
  f.call(kNotice);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // Bytes 2 and 5 match the low bytes of the arguments: 0x102 gives 2 and 0x1FF gives 0xFF.
  const std::vector<u8> expected = {33, 0, 2, 0, 0, 0xFF, 0, 0, 0, 0};
  for (u32 k = 0; k < expected.size(); ++k) EXPECT_EQ(rt::read8(f.cpu(), kChallenger + k), expected[k]) << k;
  // The calls were not cleared in between, so a count of one also confirms that the first run
  // never got this far.
  ASSERT_EQ(f.calls_to(0x801A42E8).size(), 1u);
  EXPECT_EQ(f.calls_to(0x801A42E8)[0].arg(3), 20u);
  EXPECT_EQ(f.calls_to(0x801A42D4).size(), 1u);
}

TEST_F(PrizeAwards, PairedKindsShareTheirPrizes) {
  constexpr u32 kKindPrizes = 0x80173834, kPrizeOf = 0x80160474, kUnblock = 0x8015DA68;
  std::vector<u32> row;
  for (u32 k = 0; k < 3; ++k) row.insert(row.end(), {kPrizeOf, kUnblock, kWin});
  plant_calls(kKindPrizes, row);
  // Makes a prize number that shows its inputs. Kind 19 with 0x103 gives 10 * 19 + 3 = 193, and
  // kind 0x105 gives 53, so both arguments must have been cut to a byte before the call.
  f.stub(kPrizeOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 10 * cpu.regs.gpr[3] + cpu.regs.gpr[4]; });
  f.stub(kUnblock);
  f.stub(kWin);
  struct Case {
    u32 kind, force;
    std::vector<u32> prizes;
    u32 unblocked;
    u32 second_site;  // the group of sites of the paired kind's win
  };
  const std::vector<Case> cases = {
      {19, 1, {193, 183}, 2, 1}, {18, 0, {183, 193}, 0, 2}, {0x105, 0, {53}, 0, 0}};
  // Kinds 18 and 19 each win their own prize first and the partner's second. Unblocking happens
  // only with force set, once per prize.
  for (const Case& c : cases) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = c.kind;
    f.cpu().regs.gpr[4] = 0x103;
    f.cpu().regs.gpr[5] = c.force;
    f.call(kKindPrizes);
    EXPECT_EQ(won(), c.prizes) << c.kind;
    EXPECT_EQ(f.calls_to(kUnblock).size(), c.unblocked) << c.kind;
    if (c.prizes.size() == 2) {
      // Each group has three calls with the win last, so the win of group g returns at 4 * (3 * g
      // + 3): 24 bytes in for group 1, 36 for group 2.
      EXPECT_EQ(f.calls_to(kWin)[1].lr, kKindPrizes + 4 * (3 * c.second_site + 3)) << c.kind;
    }
  }
}

TEST_F(PrizeAwards, TimeSumThresholds) {
  constexpr u32 kSum = 0x80173AA4, kAllSet = 0x8015D640, kWord = 0x8015D450, kWords = 0x80300000;
  plant_calls(kSum, {kAllSet, kWin, kWord, kWin, kWin});
  u32 all_set = 1;
  f.stub(kAllSet, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = all_set; });
  // Returns the address of word i, not its value; the port reads the word through it.
  f.stub(kWord, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kWords + 4 * cpu.regs.gpr[3]; });
  f.stub(kWin);
  struct Case {
    u32 all_set, last_word;
    std::vector<u32> prizes;
  };
  // 24 words of 1,000 and a last one make the sum.
  const std::vector<Case> cases = {{1, 44999 - 24000, {188, 155, 290}},
                                   {1, 45000 - 24000, {188, 155}},
                                   {1, 90000 - 24000, {188}},
                                   {0, 0, {}}};
  // Both limits are exclusive: 44,999 wins all three prizes, 45,000 loses 290 and 90,000 loses 155
  // as well. Prize 188 does not depend on the sum. In the last case the sum is only 24,000, yet
  // nothing is won because the all-set check fails first.
  for (const Case& c : cases) {
    for (u32 i = 0; i < 24; ++i) f.set_u32(kWords + 4 * i, 1000);
    f.set_u32(kWords + 4 * 24, c.last_word);
    all_set = c.all_set;
    f.clear_calls();
    f.call(kSum);
    EXPECT_EQ(won(), c.prizes) << c.last_word;
  }
}

}  // namespace
}  // namespace korv::game::prize_awards_smoke
