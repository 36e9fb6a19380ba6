// The target test's match exit in lockstep against guest code written from
// its steps: replays, counts and times at the edges of their unsigned
// compares, selection indexes past 31 under the guest's word shift, the time
// changed between its uses, and the unlock checks with and without a
// challenger or a trophy.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_multiman_target_exit_lockstep();

namespace korv::game::gm_multiman_target_exit_lockstep_test {
namespace {

constexpr u32 kExitFn = 0x801B65D4;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kAnswers = 0x80A00000;
constexpr u32 kExitData = 0x80A10000;
constexpr u32 kA = 0x80A20000, kB = 0x80A20010;
constexpr u32 kM1 = 0x80A20100, kM2 = 0x80A20200, kM3 = 0x80A20300;
constexpr u32 kState = 0x80A40000;
namespace rk = rt::return_kind;

// The order is that of the answers array in the test, which fills the table by position; a slot
// moved here must be moved there too.
enum Slot : u32 { kSel, kCleared, kLeft, kStart, kChallenger, kTrophy, kFlow, kNewTime };
u32 answer(rt::Cpu& c, Slot s) { return rt::read32(c, kAnswers + 4 * s); }
void sel_kind(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kSel); }
void cleared(rt::Cpu& c) {
  c.regs.gpr[3] = answer(c, kCleared);
  // A time changed after the best-time step shows where it is read again.
  if (answer(c, kNewTime) != 0) rt::write32(c, kExitData + 20, answer(c, kNewTime));
}
// The two results go out through the pointers in r3 and r4, not as a return value, which is why
// this one is registered with the kind none.
void counters(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3], answer(c, kLeft));
  rt::write32(c, c.regs.gpr[4], answer(c, kStart));
}
void challenger(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kChallenger); }
void trophy(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kTrophy); }
void flow(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kFlow); }
void exit_data(rt::Cpu& c) { c.regs.gpr[3] = kExitData; }
void rec_a(rt::Cpu& c) { c.regs.gpr[3] = kA; }
void rec_b(rt::Cpu& c) { c.regs.gpr[3] = kB; }
void m1(rt::Cpu& c) { c.regs.gpr[3] = kM1; }
void m2(rt::Cpu& c) { c.regs.gpr[3] = kM2; }
void m3(rt::Cpu& c) { c.regs.gpr[3] = kM3; }
void nothing(rt::Cpu&) {}

struct TargetExitLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TargetExitLockstep() {
    bench.load(guest_code_gm_multiman_target_exit_lockstep());
    bench.register_unit("vantor/gm/gmmultiman");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80164024, sel_kind, rk::r3}, {0x8015D48C, cleared, rk::r3},   {0x801C1DE4, counters, rk::none},
        {0x801733D8, challenger, rk::r3}, {0x8017341C, trophy, rk::r3},  {0x80173754, flow, rk::r3},
        {0x801A4284, exit_data, rk::r3}, {0x8015D438, rec_a, rk::r3},    {0x8015D450, rec_b, rk::r3},
        {0x8015EDBC, m1, rk::r3},        {0x8015ED98, m2, rk::r3},       {0x8015EDB0, m3, rk::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    for (const u32 a : {0x80162968u, 0x8016247Cu, 0x801A42A0u, 0x8015D4E8u, 0x80164504u, 0x80173AA4u, 0x80173EECu,
                        0x80172898u, 0x801736E8u, 0x801A42E8u, 0x801A42D4u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    // Bit 7 is set in all three selection bytes and in the byte below, so a sign extension in
    // place of a zero extension changes the word passed on.
    rt::write8(cpu(), kSaveBlock + 0x584, 0x8E);
    rt::write8(cpu(), kSaveBlock + 0x585, 0xFF);
    rt::write8(cpu(), kSaveBlock + 0x586, 0x81);
    rt::write8(cpu(), 0x804D68E8, 0x83);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(TargetExitLockstep, EveryPathAtItsEdges) {
  // The count is start less left, compared unsigned: 10 - 2 = 8 beats 5, while 3 - 5 wraps to
  // 0xFFFFFFFE and beats 100. Likewise the time 0x80000000 is longer than 0x7FFFFFFF, though as a
  // signed number it would be shorter.
  struct Case {
    const char* what;
    u8 end;
    u32 frames;
    // The guest's word shift uses the low six bits of the amount and gives 0 from 32 to 63. So 31
    // gives 0x80000000, 32 gives 0, 0x45 (69) acts as 5 and gives 0x20, and 0x60 (96) acts as 32
    // and gives 0. A plain C++ shift by 32 or more is undefined.
    u32 sel, cleared;
    i32 left, start;
    // m1 is the mask word that holds one bit per selection; 0x8 is the bit of selection 3 and 0x2
    // that of selection 1.
    u32 a, b, m1;
    // Challenger 33 and trophy 328 mean that there is none, judged on the low byte and the low
    // half: 0x1021 and 0x30148 still mean none. Zero is an ordinary value for both, so it has a
    // case of its own. A new_time of 0 leaves the time alone.
    u32 challenger, trophy, flow, new_time;
  } cases[] = {
      {"replay", 8, 0xFFFFFFF0, 3, 0, 0, 10, 5, 5, 0, 33, 328, 0, 0},
      {"better count", 0, 600, 0x103, 0, 2, 10, 5, 77, 0, 33, 328, 0, 0},
      {"equal count", 0, 600, 3, 0, 2, 10, 8, 77, 0, 33, 328, 0, 0},
      {"count past the start", 0, 600, 3, 0, 5, 3, 100, 77, 0, 33, 328, 1, 0},
      {"cleared before, not now", 0, 600, 3, 0x100, 1, 10, 1234, 77, 0, 33, 328, 0, 0},
      {"first clear", 0, 600, 3, 0, 0, 10, 5, 99, 0, 0x1021, 0x30148, 0, 0},
      {"first clear over a best time", 0, 600, 3, 0, 0, 10, 5, 500, 0x8, 33, 328, 0, 0},
      {"equal time", 0, 700, 3, 1, 0, 10, 700, 700, 0x8, 33, 328, 0, 0},
      {"time above 2^31", 0, 0x80000000, 3, 1, 0, 10, 0x7FFFFFFF, 0x7FFFFFFF, 0x8, 33, 328, 0, 0},
      {"time read again, cleared", 0, 600, 3, 1, 0, 10, 1000, 9999, 0x8, 33, 328, 0, 300},
      {"time read again, first clear", 0, 600, 3, 0, 0, 10, 5, 9999, 0, 33, 328, 0, 300},
      {"selection 31", 0, 60, 31, 0, 0, 10, 5, 5, 0x1, 33, 328, 0, 0},
      {"selection 32", 0, 60, 32, 0, 0, 10, 5, 5, 0x10, 33, 328, 0, 0},
      {"selection 0x45", 0, 60, 0x45, 0, 0, 10, 5, 5, 0, 33, 328, 0, 0},
      {"selection 0x60", 0, 60, 0x60, 0, 0, 10, 5, 5, 0, 33, 328, 0, 0},
      {"a trophy", 0, 60, 1, 1, 0, 10, 100, 100, 0x2, 0x2121, 0x8001, 0, 0},
      {"a challenger", 0, 60, 1, 1, 0, 10, 100, 100, 0x2, 0x1FF, 0x148, 0, 0},
      {"challenger 0 and trophy 0", 0, 60, 1, 0, 0, 10, 100, 100, 0, 0, 0, 0, 0},
      {"flow taken", 0, 60, 1, 1, 3, 10, 100, 100, 0, 33, 328, 0x80000000, 0},
  };
  for (const Case& c : cases) {
    const u32 answers[] = {c.sel, c.cleared, u32(c.left), u32(c.start), c.challenger, c.trophy, c.flow, c.new_time};
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kAnswers + 4 * i, answers[i]);
    rt::write8(cpu(), kExitData + 16, c.end);
    rt::write32(cpu(), kExitData + 20, c.frames);
    rt::write16(cpu(), kExitData + 114, 0x9001);
    rt::write32(cpu(), kA, c.a);
    rt::write32(cpu(), kB, c.b);
    rt::write32(cpu(), kM1 + 8, c.m1);
    // Bit 24 belongs to none of the selections used here, so it survives if the routine ORs its
    // bit in and is lost if it stores the mask alone.
    rt::write32(cpu(), kM2 + 28, 0x01000000);
    rt::write32(cpu(), kM3 + 4, 0x01000000);
    testing::expect_clean_check(bench, checked, c.what, kExitFn, {kState});
  }
}

}  // namespace
}  // namespace korv::game::gm_multiman_target_exit_lockstep_test
