// The approach mode's OnLoad, the challenger prizes and the milestone prizes
// in lockstep against guest code written from their steps: the callee,
// arguments and return address of every call, over the branches that reach
// each site (the notice or the match, the linked characters, every
// milestone and query, the scan of the further bits).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope on purpose: inside the test namespaces this would name a different
// function.
const korv::testing::GuestCode& guest_code_gm_prize_lockstep();

namespace korv::game::gm_prize_lockstep_test {
namespace {

constexpr u32 kRecordData = 0x8046DBD8;
constexpr u32 kCells = 0x80A00000;  // the stand-ins' answers
constexpr u32 kRecord = 0x80A10000;
constexpr u32 kFurther = 0x80A20000;  // one word per further bit: its answer

// Byte offsets from kCells, four apart because each answer is read as a 32-bit word.
enum Cell : u32 { kPrevious = 0, kQ160 = 4, kQ159 = 8, kOption = 12, kDone = 16, kQ278 = 20, kQ175 = 24, kQ256 = 28 };

template <u32 C>
void answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kCells + C);
}
void nothing(rt::Cpu&) {}
void won(rt::Cpu& c) { c.regs.gpr[3] = 1; }
// The result encodes both arguments, so a wrong one shows in whatever uses it: 3 and 2 give 1032.
// Pairs stay distinct while the second argument is below 10.
void prize_of(rt::Cpu& c) { c.regs.gpr[3] = 1000 + 10 * c.regs.gpr[3] + c.regs.gpr[4]; }
void to_ckind(rt::Cpu& c) {
  // Only the low byte counts, so 0x113 is taken as 19 and gives 20.
  const u32 i = c.regs.gpr[3] & 0xFF;
  c.regs.gpr[3] = i == 17 ? 18 : i == 18 ? 19 : i + 1;
}
void record(rt::Cpu& c) { c.regs.gpr[3] = kRecord; }
// Only query 26 can be switched on through its cell; other numbers answer 0.
void done(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 26 ? rt::read32(c, kCells + kDone) : 0; }
void further(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kFurther + 4 * (c.regs.gpr[3] & 0xFF)); }

struct GmPrizeLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // gtest builds a new fixture for each test, so this map and the bench are shared by the checks
  // within one test but not between tests.
  std::map<u32, u64> checked;
  GmPrizeLockstep() {
    bench.load(guest_code_gm_prize_lockstep());
    bench.register_unit("vantor/gm/gm_1736");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x801A4320, answer<kPrevious>, rt::return_kind::r3_byte},
        {0x801A428C, nothing, rt::return_kind::none},
        {0x80160474, prize_of, rt::return_kind::r3},
        {0x8015DA68, nothing, rt::return_kind::none},
        {0x80172C78, won, rt::return_kind::r3},
        {0x8016400C, to_ckind, rt::return_kind::r3_byte},
        {0x8015EDBC, record, rt::return_kind::r3},
        {0x80164B48, answer<kQ160>, rt::return_kind::r3},
        {0x80164ABC, answer<kQ159>, rt::return_kind::r3},
        {0x8015EE90, answer<kOption>, rt::return_kind::r3},
        {0x8015D94C, done, rt::return_kind::r3},
        {0x803045A0, answer<kQ278>, rt::return_kind::r3},
        {0x80304690, answer<kQ175>, rt::return_kind::r3},
        {0x80304780, answer<kQ256>, rt::return_kind::r3},
        {0x8015DADC, further, rt::return_kind::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void cell(u32 c, u32 v) { rt::write32(cpu(), kCells + c, v); }
};

TEST_F(GmPrizeLockstep, ApproachOnLoad) {
  // 33 selects the notice; 32 and 0xA1 sit one below it and one bit away from it, to catch a loose
  // comparison.
  for (const u8 first : {u8(33), u8(0), u8(32), u8(0xA1)}) {
    for (const u32 previous : {0u, 20u, 0x1234u}) {
      rt::write8(cpu(), kRecordData, first);
      cell(kPrevious, previous);
      testing::expect_clean_check(bench, checked, fmt::format("first {} previous {:#x}", first, previous), 0x801737E8,
                                  {});
    }
  }
}

TEST_F(GmPrizeLockstep, ChallengerPrizes) {
  // 0x113 and 0x212 carry 19 and 18 in their low byte with higher bits set, so a difference in how
  // the argument is narrowed shows up. The force value 0x100 does the same for a flag whose low
  // byte is zero.
  for (const u32 k : {19u, 18u, 0x113u, 0x212u, 7u, 0u, 17u, 20u}) {
    for (const u32 m : {3u, 0x105u}) {
      for (const u32 force : {0u, 1u, 0x100u}) {
        testing::expect_clean_check(bench, checked, fmt::format("k {:#x} m {:#x} force {:#x}", k, m, force), 0x80173834,
                                    {k, m, force});
      }
    }
  }
}

TEST_F(GmPrizeLockstep, Milestones) {
  // The first entries lie on and just below 100, 200 and 300. 0xFFFF is the largest halfword and
  // would be -1 if read as signed.
  const u16 counts[25] = {100, 99, 199, 200, 299, 300, 0, 0xFFFF, 0, 0, 0, 0,  0,
                          0,   0,  0,   0,   200, 300, 0, 0,      0, 0, 0, 150};
  // The counts are halfwords from +0x18, so entry 24, holding 150, lies at +0x48.
  for (u32 i = 0; i < 25; ++i) rt::write16(cpu(), kRecord + 0x18 + 2 * i, counts[i]);
  // Each answer has a single bit set, moving with the index. Index 8 gives 0x100, which is nonzero
  // although its low byte is zero.
  for (u32 i = 0; i < 256; ++i) rt::write32(cpu(), kFurther + 4 * i, 1u << (i & 31));
  // These bits answer no, including the adjacent pairs 66, 67 and 201, 202, so the scan meets both
  // single gaps and double ones.
  for (const u32 skip : {9u, 41u, 66u, 67u, 185u, 201u, 202u}) rt::write32(cpu(), kFurther + 4 * skip, 0);
  for (u32 variant = 0; variant < 4; ++variant) {
    // The cells hold 0 in variant 0, 1 in variant 2 and 0x100 in variants 1 and 3, so both a plain
    // one and a value with an empty low byte are tried as yes.
    const u32 on = variant & 1 ? 0x100 : 0;
    for (const u32 c : {kQ160, kQ159, kOption, kDone, kQ278, kQ175, kQ256}) cell(c, variant == 2 ? 1 : on);
    // Variant 1 alone reaches 10000; the others stay one short.
    rt::write32(cpu(), kRecord + 0x14, variant == 1 ? 10000 : 9999);
    // 0x10 is what the loop above already gave index 100, as 100 & 31 is 4, so only variant 3
    // changes this answer.
    rt::write32(cpu(), kFurther + 4 * 100, variant == 3 ? 0 : 0x10);
    testing::expect_clean_check(bench, checked, fmt::format("variant {}", variant), 0x80173EEC, {});
  }
}

}  // namespace
}  // namespace korv::game::gm_prize_lockstep_test
