// Lattik's death and load hooks in lockstep against guest code written from
// their steps: the eleven group resets and the ten item filings, each from
// a site of its own, with their arguments logged in guest memory; the words
// the death resets and the fill level it keeps; the load's flag bytes, its
// 148-byte copy, the single it moves, and the costume index above 0x7F.
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_lattik_base_lockstep();

namespace korv::game::ft_lattik_base_lockstep_test {
namespace {

using testing::logged_stand_in;

constexpr u32 kOnDeath = 0x8014A250, kOnLoad = 0x8014A37C;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kKindData = 0x80A30000, kTemplate = 0x80A31000;
constexpr u32 kStorage = 0x80A32000, kItems = 0x80A33000;

struct LattikBaseLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  LattikBaseLockstep() {
    bench.load(guest_code_ft_lattik_base_lockstep());
    bench.register_unit("vantor/ft/kinds/ftLattik/ftlattik");
    bench.register_port(0x80074A4C, logged_stand_in<1, 3, false>, rt::return_kind::none);
    bench.register_port(0x800BFB4C, logged_stand_in<2, 2, false>, rt::return_kind::none);
    bench.register_port(0x8026B3F8, logged_stand_in<3, 2, false>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 4, kTemplate);
    rt::write32(c, kKindData + 0x48, kItems);
    rt::write32(c, kFighter + 0x2D8, kStorage);
    for (u32 i = 0; i < 0x420; i += 4) rt::write32(c, kTemplate + i, 0xC1C2C3C0 + i);
    // A signalling NaN at the single the load moves.
    rt::write32(c, kTemplate, 0x7F800001);
    for (u32 i = 0; i < 11; ++i) rt::write32(c, kItems + 4 * i, 0x80A80000 + 0x10 * i);
    for (u32 o = 0x222C; o <= 0x2270; o += 4) rt::write32(c, kFighter + o, 0x80808080);
    c.regs.gpr[29] = 0x29292929;
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
  }
  void check(const std::string& what, u32 fn) {
    rt::write32(bench.cpu(), testing::kStandInLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_F(LattikBaseLockstep, DeathResetsTheGroupsAndTheWords) {
  check("death", kOnDeath);
  EXPECT_EQ(rt::read32(bench.cpu(), testing::kStandInLog), 11u);
  EXPECT_EQ(rt::read32(bench.cpu(), kFighter + 0x2238), 0x80808080u);
  // Again over the words it left.
  check("death again", kOnDeath);
}

TEST_F(LattikBaseLockstep, LoadCopiesColoursAndFilesTheItems) {
  for (const u8 costume : {u8(0), u8(3), u8(0x83), u8(0xFF)}) {
    for (const u8 flags : {u8(0x00), u8(0xFF), u8(0x82)}) {
      rt::Cpu& c = bench.cpu();
      rt::write8(c, kFighter + 0x619, costume);
      for (u32 o = 0x2222; o <= 0x2224; ++o) rt::write8(c, kFighter + o, flags);
      check(fmt::format("costume {:#x} flags {:#x}", costume, flags), kOnLoad);
      EXPECT_EQ(rt::read32(c, testing::kStandInLog), 11u);
      EXPECT_EQ(rt::read32(c, kFighter + 0x3C), 0x7F800001u);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_lattik_base_lockstep_test
