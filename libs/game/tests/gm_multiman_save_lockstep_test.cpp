// The multi-man save with its unlock checks and the first mode's match exit
// in lockstep against guest code written from their steps: every path of the
// checks by in-match flag, mode and answers (the flag's three call sites, the
// mode's four), and the exit's replay, its two record branches and the flow
// after the save, with the exit calling the save through the guest machine.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_multiman_save_lockstep();

namespace korv::game::gm_multiman_save_lockstep_test {
namespace {

constexpr u32 kSave = 0x801B688C, kExit33 = 0x801B6F44;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kAnswers = 0x80A00000;
constexpr u32 kExitData = 0x80A10000;
constexpr u32 kRecord = 0x80A20000;  // the saved word W
constexpr u32 kR = 0x80A30000;       // the in-match state's record
constexpr u32 kState = 0x80A40000;
namespace rk = rt::return_kind;

// The table is read at call time, so one registration serves all the cases. The whole word goes
// into r3, high bits included, which leaves any narrowing to the code under test.
void answer(rt::Cpu& c, u32 slot) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * slot); }
void sel_kind(rt::Cpu& c) { answer(c, 0); }
void flag(rt::Cpu& c) { answer(c, 1); }
void count(rt::Cpu& c) { answer(c, 2); }
void word(rt::Cpu& c) { answer(c, 3); }
void mode(rt::Cpu& c) { answer(c, 4); }
void trophy(rt::Cpu& c) { answer(c, 5); }
void challenger(rt::Cpu& c) { answer(c, 6); }
void flow(rt::Cpu& c) { answer(c, 7); }
void exit_data(rt::Cpu& c) { c.regs.gpr[3] = kExitData; }
void record(rt::Cpu& c) { c.regs.gpr[3] = kRecord; }
void in_match_record(rt::Cpu& c) { c.regs.gpr[3] = kR; }
void nothing(rt::Cpu&) {}

struct MultiManSaveLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  MultiManSaveLockstep() {
    bench.load(guest_code_gm_multiman_save_lockstep());
    bench.register_unit("vantor/gm/gmmultiman");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80164024, sel_kind, rk::r3},       {0x80181A14, flag, rk::r3},      {0x80181A24, count, rk::r3},
        {0x80181A34, word, rk::r3},           {0x801A4310, mode, rk::r3},      {0x80173498, trophy, rk::r3},
        {0x80173460, challenger, rk::r3},     {0x80173754, flow, rk::r3},      {0x801A4284, exit_data, rk::r3},
        {0x8015D6A4, record, rk::r3},         {0x80182DF0, in_match_record, rk::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    for (const u32 a : {0x8001C550u, 0x8001D164u, 0x8001CE00u, 0x80164504u, 0x80173C70u, 0x80173EECu, 0x80172898u,
                        0x801736E8u, 0x801A42F8u, 0x801A42A0u, 0x80162968u, 0x8016247Cu, 0x80182578u, 0x8015D6D8u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    // These bytes all have bit 7 set, so sign and zero extension give different words: 0x85
    // becomes 0xFFFFFF85 or 0x00000085.
    rt::write8(cpu(), kSaveBlock + 0x14F8, 0x85);
    rt::write8(cpu(), kSaveBlock + 0x14FB, 0xFA);
    rt::write8(cpu(), kSaveBlock + 0x1502, 0xF4);
    rt::write8(cpu(), 0x804D68F0, 0x87);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void answers(u32 sel, u32 fl, u32 cnt, u32 w, u32 md, u32 tr, u32 ch, u32 fw) {
    const u32 v[] = {sel, fl, cnt, w, md, tr, ch, fw};
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kAnswers + 4 * i, v[i]);
  }
};

TEST_F(MultiManSaveLockstep, EveryPathOfTheChecks) {
  // The odd values test how much of a word counts. Mode 0x324 has the low byte 36 and 0x5522 the
  // low byte 34, trophy 0xFFFF0148 has the low half 328, and challenger 0x7721 has the low byte
  // 33. Flag 0x100 is nonzero as a word but zero as a byte.
  struct Case {
    const char* what;
    u32 flag, mode, trophy, challenger, flow;
  } cases[] = {
      {"flag clear", 0, 36, 0x8123, 0x2C, 0},
      {"flag clear, flow taken", 0, 34, 0x8123, 0x2C, 0x80000000},
      {"flag in a high byte", 0x100, 0x324, 0x18123, 0x2C, 0},
      {"mode 36, trophy 328", 1, 36, 0xFFFF0148, 0x2C, 3},
      {"mode 34, a challenger", 1, 0x5522, 0x8123, 0x12C, 0},
      {"mode 34, no challenger", 1, 34, 0x8123, 0x7721, 0},
      {"mode 35", 0x80, 35, 0x8123, 0x2C, 1},
  };
  for (const Case& c : cases) {
    answers(0x1F3, c.flag, 0xFFFF8001, 0x80000001, c.mode, c.trophy, c.challenger, c.flow);
    testing::expect_clean_check(bench, checked, c.what, kSave, {});
  }
}

TEST_F(MultiManSaveLockstep, FirstModesExitOnEveryBranch) {
  struct Case {
    const char* what;
    // 0x80 has only the top bit set and 0x7F every bit but that one, so the two record cases tell
    // a test of the top bit from a test for nonzero.
    u8 end, r0;
    u32 flow;
  } cases[] = {
      {"replay", 8, 0x80, 0},
      {"a clear time", 0, 0x80, 0},
      {"a count", 0, 0x7F, 0},
      {"taken over", 0, 0xFF, 5},
  };
  for (const Case& c : cases) {
    answers(0x2F3, 0, 0x8001, 0x1234, 33, 0, 0x21, c.flow);
    // The inputs are written again for each case, so that none starts from what an earlier run
    // left in them.
    rt::write8(cpu(), kExitData + 16, c.end);
    // As unsigned this is 4294967236 and as signed -60, so a signed divide or compare would give
    // another result.
    rt::write32(cpu(), kExitData + 20, 0xFFFFFFC4);
    rt::write16(cpu(), kExitData + 114, 0x9001);
    rt::write32(cpu(), kRecord, 0x5A5A5A5A);
    // Guest memory is big-endian: bytes 2 and 3 form the halfword 0x8001 and bytes 4 to 7 the word
    // 0x89ABCDEF, both negative if read as signed.
    const u8 bytes[] = {c.r0, 0, 0x80, 0x01, 0x89, 0xAB, 0xCD, 0xEF};
    for (u32 i = 0; i < 8; ++i) rt::write8(cpu(), kR + i, bytes[i]);
    testing::expect_clean_check(bench, checked, c.what, kExit33, {kState});
  }
}

}  // namespace
}  // namespace korv::game::gm_multiman_save_lockstep_test
