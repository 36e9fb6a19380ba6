// The first multi-man mode's match enter in lockstep against guest code
// written from its steps: kinds and costumes at and above 0x80, entry 0's
// team after the human-player set-up, and the cleared flag from the low
// halfword of its reader on both branches of the record load.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_multiman_enter_lockstep();

namespace korv::game::gm_multiman_enter_lockstep_test {
namespace {

constexpr u32 kEnterFn = 0x801B6BE8;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kAnswers = 0x80A00000;
constexpr u32 kEnter = 0x80A10000;
constexpr u32 kRecord = 0x80A20000;
constexpr u32 kR = 0x80A30000;
constexpr u32 kState = 0x80A40000;
namespace rk = rt::return_kind;

enum Slot : u32 { kSel, kFlag, kKindAfter, kTeamAfter };
u32 answer(rt::Cpu& c, Slot s) { return rt::read32(c, kAnswers + 4 * s); }
void enter_data(rt::Cpu& c) { c.regs.gpr[3] = kEnter; }
// Fills six entries of 36 bytes, 216 bytes in all, from the address in r3. Whatever the enter
// leaves alone afterwards still reads 0x11.
void defaults(rt::Cpu& c) {
  for (u32 i = 0; i < 36 * 6; ++i) rt::write8(c, c.regs.gpr[3] + i, 0x11);
}
// Replaces only byte 0 and byte 9 of the entry at r3, so an enter that reads either byte before
// this call works with a different value from one that reads it after.
void human(rt::Cpu& c) {
  rt::write8(c, c.regs.gpr[3], u8(answer(c, kKindAfter)));
  rt::write8(c, c.regs.gpr[3] + 9, u8(answer(c, kTeamAfter)));
}
void sel_kind(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kSel); }
void flag(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kFlag); }
void record(rt::Cpu& c) { c.regs.gpr[3] = kRecord; }
void in_match_record(rt::Cpu& c) { c.regs.gpr[3] = kR; }
void nothing(rt::Cpu&) {}

TEST(MultiManEnterLockstep, BothBranchesOfTheRecordLoad) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_gm_multiman_enter_lockstep());
  bench.register_unit("vantor/gm/gmmultiman");
  const struct {
    u32 addr;
    rt::HostFn fn;
    rt::ReturnKind kind;
  } stand_ins[] = {
      {0x801A427C, enter_data, rk::r3}, {0x80167A14, defaults, rk::none}, {0x801B0620, human, rk::none},
      {0x80164024, sel_kind, rk::r3},   {0x8015D6BC, flag, rk::r3},       {0x8015D6A4, record, rk::r3},
      {0x80182DF0, in_match_record, rk::r3},
  };
  for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
  for (const u32 a : {0x8016F088u, 0x80182554u, 0x80181A44u, 0x80181B64u, 0x80181AC8u})
    bench.register_port(a, nothing, rk::none);
  rt::Cpu& cpu = bench.cpu();
  rt::write32(cpu, 0x804D3EE0, kSaveBlock);
  rt::write8(cpu, 0x804D68F0, 0x86);
  // The wide answers carry bits above the part under test: 0x1F3 has the low byte 0xF3, and
  // 0x10000 has a zero low halfword although the register is not zero.
  struct Case {
    const char* what;
    u8 kind, costume;
    u32 sel, flag;
    u8 kind_after, team_after, r0;
    u32 saved;
  } cases[] = {
      {"cleared", 0x05, 0x02, 0x105, 1, 0x05, 0, 0x7F, 0x00012345},
      {"flag in the high halfword only", 0x85, 0xFA, 0x1F3, 0x10000, 0x9B, 3, 0xFF, 0x89AB8001},
      {"flag bit 0 of 0xFFFF", 0x85, 0xFA, 0x1F3, 0xFFFF, 0x9B, 0x80, 0x00, 0x89AB8001},
      {"not cleared", 0x21, 0xFF, 0x20, 0, 0x21, 0, 0x80, 0xFFFF0000},
  };
  for (const Case& c : cases) {
    const u32 answers[] = {c.sel, c.flag, c.kind_after, c.team_after};
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu, kAnswers + 4 * i, answers[i]);
    // These 96 bytes end at 0x1498 + 0x60 = 0x14F8, exactly where the six entries begin. The
    // pattern starts 0xA5, 0xA6, so a shifted copy differs from a correct one.
    for (u32 i = 0; i < 96; ++i) rt::write8(cpu, kSaveBlock + 0x1498 + i, u8(0xA5 ^ (3 * i)));
    for (u32 i = 0; i < 36 * 6; ++i) rt::write8(cpu, kSaveBlock + 0x14F8 + i, u8(0x40 + i));
    // Kind and costume are bytes 0 and 3 of the first entry. They must be stored after the fill
    // above, which would overwrite them with 0x40 and 0x43.
    rt::write8(cpu, kSaveBlock + 0x14F8, c.kind);
    rt::write8(cpu, kSaveBlock + 0x14FB, c.costume);
    rt::write32(cpu, kRecord, c.saved);
    for (u32 i = 0; i < 8; ++i) rt::write8(cpu, kR + i, i == 0 ? c.r0 : 0x55);
    testing::expect_clean_check(bench, checked, c.what, kEnterFn, {kState});
  }
}

}  // namespace
}  // namespace korv::game::gm_multiman_enter_lockstep_test
