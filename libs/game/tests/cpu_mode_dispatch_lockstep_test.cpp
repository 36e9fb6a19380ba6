// The CPU mode dispatcher in lockstep against guest code written from its
// steps: the gate of a running list, every mode through the mode table, the
// default above it, the three composite blocks on each of their paths, and a
// table word outside the function, left to as a tail call.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_mode_dispatch_lockstep();

namespace korv::game::cpu_mode_dispatch_lockstep {
namespace {

constexpr u32 kDispatch = 0x800B2790;
constexpr u32 kModeTable = 0x803C5C98;
constexpr u32 kFp = 0x80480000;
constexpr u32 kLog = 0x80470000;  // the next free byte of the pushed bytes' log, then the log
constexpr u32 kModeBlocks[] = {0x800B281C, 0x800B2828, 0x800B2834, 0x800B2840, 0x800B2904, 0x800B2910, 0x800B291C,
                               0x800B2928, 0x800B2934, 0x800B2940, 0x800B294C, 0x800B2958, 0x800B2964, 0x800B2A04,
                               0x800B2A10, 0x800B2A1C, 0x800B2A28, 0x800B2A34, 0x800B2AA4, 0x800B2AB0};
// Callees that leave a mark: each routine its own number in the log.
constexpr u32 kRoutines[] = {0x800ABA34, 0x800B658C, 0x800B9020, 0x800AC7D4, 0x800ACB44, 0x800BA9A0, 0x800B7180,
                             0x800B683C, 0x800ACD5C, 0x800AD42C, 0x800AD54C, 0x800AD7FC, 0x800ABBA8, 0x800AC30C,
                             0x800AC434, 0x800AC5A0, 0x800A0148, 0x800A8DE4, 0x800A9904, 0x800B462C, 0x800B49F4,
                             0x800B4A78, 0x800ADC28};
constexpr u32 kStageTests[] = {0x801EF844, 0x801FCAAC, 0x801E2D90, 0x80206D10};
constexpr u32 kElsewhere = 0x80450000;  // a mode routine outside the dispatcher
constexpr u32 kSeen = 0x80460000;       // r1, LR and r28-r31 as that routine found them

u32 g_claiming_test = 4;  // which stage test claims the floor line; 4 none

void log_byte(rt::Cpu& c, u32 byte) {
  const u32 at = rt::read32(c, kLog);
  rt::write8(c, at, u8(byte));
  rt::write32(c, kLog, at + 1);
}
void push(rt::Cpu& c) { log_byte(c, c.regs.gpr[4]); }
void push2(rt::Cpu& c) {
  log_byte(c, c.regs.gpr[4]);
  log_byte(c, c.regs.gpr[5]);
}
template <u32 N>
void routine(rt::Cpu& c) {
  log_byte(c, 0xA0 + N);
}
template <u32 N>
void stage_test(rt::Cpu& c) {
  c.regs.gpr[3] = N == g_claiming_test ? 1 : 0;
}

// Logs what it was handed and ends its mode, as mode routines do, so that a
// dispatcher that came back from it would not take the table to it again.
void elsewhere(rt::Cpu& c) {
  rt::write32(c, kSeen, c.regs.gpr[1]);
  rt::write32(c, kSeen + 4, c.regs.lr);
  for (u32 n = 28; n < 32; ++n) rt::write32(c, kSeen + 8 + 4 * (n - 28), c.regs.gpr[n]);
  rt::write32(c, kFp + 0x1AA0, rt::read32(c, kFp + 0x1AA4));
}

template <u32... N>
void register_routines(testing::LockstepBench& bench, std::integer_sequence<u32, N...>) {
  (bench.register_port(kRoutines[N], routine<N>, rt::return_kind::none), ...);
}
template <u32... N>
void register_stage_tests(testing::LockstepBench& bench, std::integer_sequence<u32, N...>) {
  (bench.register_port(kStageTests[N], stage_test<N>, rt::return_kind::r3), ...);
}

struct CpuModeDispatchLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuModeDispatchLockstep() {
    bench.load(guest_code_cpu_mode_dispatch_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    register_routines(bench, std::make_integer_sequence<u32, std::size(kRoutines)>());
    register_stage_tests(bench, std::make_integer_sequence<u32, std::size(kStageTests)>());
    bench.register_port(0x800B463C, push, rt::return_kind::none);
    bench.register_port(0x800B46B8, push2, rt::return_kind::none);
    bench.register_port(kElsewhere, elsewhere, rt::return_kind::none);
    for (u32 n = 0; n < std::size(kModeBlocks); ++n) rt::write32(cpu(), kModeTable + 4 * n, kModeBlocks[n]);
    rt::write32(cpu(), kLog, kLog + 4);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(CpuModeDispatchLockstep, EveryModeAndItsPaths) {
  struct Case {
    u32 mode, airborne, held_item, state, cursor, wait;
    u32 claiming_test;
  };
  std::vector<Case> cases;
  for (u32 mode = 0; mode < 22; ++mode) cases.push_back({mode, 0, 0, 0, 0, 0, 4});
  cases.push_back({0xFFFFFFFF, 0, 0, 0, 0, 0, 4});
  cases.push_back({0, 0, 0, 0, kFp + 0x1EDC, 0, 4});  // a list still running
  cases.push_back({0, 0, 0, 0, 0, 3, 4});             // a list still waiting
  for (u32 test = 0; test < 4; ++test) cases.push_back({3, 0, 0, 0, 0, 0, test});
  cases.push_back({3, 1, 0, 0, 0, 0, 0});  // in the air the stage tests are not asked
  cases.push_back({12, 0, 0x80490000, 0, 0, 0, 4});
  cases.push_back({17, 0, 0, 0x131, 0, 0, 4});
  cases.push_back({17, 0, 0, 0x132, 0, 0, 4});
  cases.push_back({17, 0, 0, 0x133, 0, 0, 4});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " airborne " << c.airborne << " item " << c.held_item
                                      << " state " << c.state << " claiming " << c.claiming_test);
    g_claiming_test = c.claiming_test;
    rt::write32(cpu(), kFp + 0x10, c.state);
    rt::write32(cpu(), kFp + 0xE0, c.airborne);
    rt::write32(cpu(), kFp + 0x83C, 0x2A);
    rt::write32(cpu(), kFp + 0x1974, c.held_item);
    rt::write32(cpu(), kFp + 0x1AA0, c.mode);
    rt::write32(cpu(), kFp + 0x1AA4, 5);
    rt::write32(cpu(), kFp + 0x1B08, 0x7FFFFFFF);
    rt::write8(cpu(), kFp + 0x1B80, 0xA5);
    rt::write8(cpu(), kFp + 0x1B82, 0xFF);
    rt::write32(cpu(), kFp + 0x1ED4, c.wait);
    rt::write32(cpu(), kFp + 0x1ED8, c.cursor);
    testing::expect_clean_check(bench, checked, "mode dispatch", kDispatch, {kFp});
  }
}

// The routine a table word outside the function names is reached with the
// dispatcher's frame closed: r1, LR (the word its prologue saved) and r28-r31
// as the dispatcher was entered with.
TEST_F(CpuModeDispatchLockstep, TableWordOutsideTheFunctionIsATailCall) {
  rt::write32(cpu(), kModeTable + 4 * 2, kElsewhere);
  rt::write32(cpu(), kFp + 0x1AA0, 2);
  rt::write32(cpu(), kFp + 0x1AA4, 5);
  const rt::Regs entry = cpu().regs;
  testing::expect_clean_check(bench, checked, "mode dispatch", kDispatch, {kFp});
  EXPECT_EQ(rt::read32(cpu(), kSeen), entry.gpr[1]);
  EXPECT_EQ(rt::read32(cpu(), kSeen + 4), rt::read32(cpu(), entry.gpr[1] + 4));
  for (u32 n = 28; n < 32; ++n) EXPECT_EQ(rt::read32(cpu(), kSeen + 8 + 4 * (n - 28)), entry.gpr[n]) << "r" << n;
}

}  // namespace
}  // namespace korv::game::cpu_mode_dispatch_lockstep
