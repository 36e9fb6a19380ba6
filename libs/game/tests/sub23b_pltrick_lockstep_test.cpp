// The two block-dispatched queries and recorders of the action statistics in
// lockstep against guest code written from their blocks: the victim bit for
// every slot and the assert of a bad slot, and the attack-start recorder's
// marks, repeat test, tally and special words.
#include <gtest/gtest.h>

#include <array>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub23b_pltrick();
const korv::testing::GuestCode& guest_code_sub23b_standins();
const korv::testing::GuestCode& guest_code_sub23b_assert();

namespace korv::game::sub23b {
namespace {

constexpr u32 kVictimBit = 0x80037B2C;
constexpr u32 kAttackStart = 0x80037C60;
constexpr u32 kStats = 0x80500000;  // slot 0 of the stand-in accessor
constexpr u32 kGObj = 0x80420000, kFighter = 0x80430000;

struct Bench {
  Bench() {
    b.load(guest_code_sub23b_pltrick());
    b.load(guest_code_sub23b_standins());
    b.load(guest_code_sub23b_assert());
    b.register_unit("vantor/pl/pltrick");
    rt::Cpu& cpu = b.cpu();
    cpu.regs.gpr[2] = 0x804DF9E0;
    cpu.regs.gpr[13] = 0x804DB6A0;
    for (u32 r = 29; r < 32; ++r) cpu.regs.gpr[r] = 0x1000 * r + 7;
  }
  void expect_match(u32 addr) {
    const auto r = b.check(addr);
    EXPECT_GT(r.checks, 0u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
  game::testing::LockstepBench b;
};

TEST(Sub23bPltrickLockstep, VictimBitMatchesForEverySlotAndId) {
  // Slots 0 to 7 pass; -1 and 8 assert; ids 99 and 100 show the edge.
  for (const i32 slot : {0, 5, 7, -1, 8, 31}) {
    for (const u32 id : {0u, 16u, 99u, 100u}) {
      SCOPED_TRACE(fmt::format("slot {} id {}", slot, id));
      Bench t;
      rt::Cpu& cpu = t.b.cpu();
      for (u32 k = 0; k < 100; ++k) rt::write8(cpu, kStats + 0x504 + k, u8(0xA5 ^ k));
      cpu.regs.gpr[3] = kStats;
      cpu.regs.gpr[4] = u32(slot);
      cpu.regs.gpr[5] = id;
      t.expect_match(kVictimBit);
    }
  }
}

TEST(Sub23bPltrickLockstep, AttackStartMatchesOnMarksRepeatsTalliesAndSpecials) {
  struct Case {
    const char* what;
    u32 word;  // the fighter's attack word
    u32 last;  // r4: the id not to count again
    u8 sub;    // Fighter +0x221F
  };
  for (const Case& c : {Case{"all marks, id 0", 0x0001E000, 0, 0},
                        Case{"repeat of the last id", 0x00000F2A, 0x12A, 0},
                        Case{"id 99 with every flag", 0x00011F63, 0x62, 0},
                        Case{"id 1 with no flag", 0x00000001, 0, 0x08},
                        Case{"special id 100, main fighter", 0x00010064, 0, 0xF7},
                        Case{"special id 115, second fighter", 0x0000A073, 0, 0x08},
                        Case{"marks one at a time", 0x00008105, 3, 0}}) {
    SCOPED_TRACE(c.what);
    Bench t;
    rt::Cpu& cpu = t.b.cpu();
    rt::write32(cpu, kGObj + 0x2C, kFighter);
    rt::write8(cpu, kFighter + 0x0C, 0);
    rt::write32(cpu, kFighter + 0x2070, c.word);
    rt::write8(cpu, kFighter + 0x221F, c.sub);
    for (u32 o = 0; o < 0x5C0; o += 4) rt::write32(cpu, kStats + o, 0x10 + o);
    rt::write8(cpu, kStats + 0x5BC, 0x03);
    cpu.regs.gpr[3] = kGObj;
    cpu.regs.gpr[4] = c.last;
    t.expect_match(kAttackStart);
  }
}

}  // namespace
}  // namespace korv::game::sub23b
