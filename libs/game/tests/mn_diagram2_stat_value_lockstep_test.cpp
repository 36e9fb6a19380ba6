// Records screen 2's kind tests and stat value in lockstep against guest
// code written from their steps: every kind byte through the tests, and every
// kind of the value for names and fighters through the jump table, with the
// record look-ups of each case from its own call site and the narrow loads
// and results at and above 0x80 / 0x8000.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_diagram2_stat_value_lockstep();

namespace korv::game::mn_diagram2_stat_value_lockstep_test {
namespace {

constexpr u32 kIsTime = 0x80243A3C;
constexpr u32 kIsDistance = 0x80243A5C;
constexpr u32 kIsPercentage = 0x80243A84;
constexpr u32 kIsIconOnly = 0x80243AB4;
constexpr u32 kValue = 0x80244330;
constexpr u32 kJumpTable = 0x803EEB78;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kNames = 0x80510000;     // 120 records of 420 bytes
constexpr u32 kFighters = 0x80520000;  // 25 records of 172 bytes

namespace rk = rt::return_kind;
void name_record(rt::Cpu& c) { c.regs.gpr[3] = kNames + 420 * c.regs.gpr[3]; }
void fighter_record(rt::Cpu& c) { c.regs.gpr[3] = kFighters + 172 * c.regs.gpr[3]; }
// The getters answer from the argument registers they read, so that an
// argument the port sets apart from the guest shows in the value too.
template <u32 Tag, u32 Args>
void getter(rt::Cpu& c) {
  u32 v = Tag * 0x01000193u ^ c.regs.gpr[3];
  if (Args > 1) v ^= c.regs.gpr[4] << 7;
  if (Args > 2) v ^= c.regs.gpr[5] << 13;
  c.regs.gpr[3] = v;
}
void least_played(rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF00u | ((c.regs.gpr[3] * 37) & 0xFF); }

struct StatValueLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StatValueLockstep() {
    const korv::testing::GuestCode& code = guest_code_mn_diagram2_stat_value_lockstep();
    bench.load(code);
    bench.register_unit("vantor/mn/mndiagram2");
    bench.register_port(0x8015CC9C, name_record, rk::r3);
    bench.register_port(0x8015CC64, fighter_record, rk::r3);
    bench.register_port(0x8023EF70, getter<1, 1>, rk::r3);
    bench.register_port(0x8023F068, getter<2, 1>, rk::r3);
    bench.register_port(0x8023EFE4, getter<3, 1>, rk::r3);
    bench.register_port(0x8023F0DC, getter<4, 1>, rk::r3);
    bench.register_port(0x8023EB84, getter<5, 2>, rk::r3);
    bench.register_port(0x8023ECC4, getter<6, 2>, rk::r3);
    bench.register_port(0x8023EE38, getter<7, 2>, rk::r3);
    bench.register_port(0x8023F578, getter<8, 3>, rk::r3);
    bench.register_port(0x8023F8CC, least_played, rk::r3_byte);
    for (u32 k = 0; k < 24; ++k)
      rt::write32(cpu(), kJumpTable + 4 * k, code.symbol("case" + std::to_string(k)));
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    // Record bytes with the top bit set in every other one.
    for (u32 i = 0; i < 120 * 420; i += 4) rt::write32(cpu(), kNames + i, 0x8091A2B3u + i * 0x01010101u);
    for (u32 i = 0; i < 25 * 172; i += 4) rt::write32(cpu(), kFighters + i, 0xF0E1D2C3u - i * 0x00010001u);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(StatValueLockstep, KindTestsOverEveryByte) {
  for (u32 kind = 0; kind < 0x100; ++kind)
    for (const u32 high : {0u, 0x1500u, 0xFFFFFF00u})
      for (const u32 f : {kIsTime, kIsDistance, kIsPercentage, kIsIconOnly})
        testing::expect_clean_check(bench, checked, "kind " + std::to_string(kind), f, {high | kind});
}

TEST_F(StatValueLockstep, EveryKindForNamesAndFighters) {
  const struct {
    u32 owner, index;
  } subjects[] = {{1, 0}, {0x80, 119}, {0xFF01, 0x1207}, {0, 24}, {0x100, 0x80000011}, {0, 0x1F03}};
  for (const auto& s : subjects)
    for (u32 kind = 0; kind < 24; ++kind)
      for (const u32 high : {0u, 0x4200u}) {
        const std::string what = "owner " + std::to_string(s.owner) + " index " + std::to_string(s.index) +
                                 " kind " + std::to_string(kind);
        testing::expect_clean_check(bench, checked, what, kValue, {s.owner, high | kind, s.index});
      }
}

TEST_F(StatValueLockstep, KindsPastTheLastGiveTheOwnerBack) {
  for (const u32 kind : {24u, 25u, 0x7Fu, 0x80u, 0xFFu, 0x118u})
    for (const u32 owner : {0u, 1u, 0xDEADBEEFu})
      testing::expect_clean_check(bench, checked, "kind " + std::to_string(kind), kValue, {owner, kind, 5});
}

}  // namespace
}  // namespace korv::game::mn_diagram2_stat_value_lockstep_test
