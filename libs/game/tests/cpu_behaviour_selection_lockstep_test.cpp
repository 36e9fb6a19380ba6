// The CPU behaviour selection in lockstep against guest code written from
// its steps: every entry of the selection table and the default beyond it,
// in the still mode, the recorded modes and another, with a floor, none, and
// one on a rejected line.
#include <gtest/gtest.h>

#include <bit>
#include <iterator>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_behaviour_selection_lockstep();

namespace korv::game::cpu_behaviour_selection_lockstep {
namespace {

constexpr u32 kSelection = 0x800B2AFC;
constexpr u32 kTypeTable = 0x803C5CE8;
constexpr u32 kFp = 0x80480000;
constexpr u32 kLog = 0x80470000;
constexpr u32 kEntries[] = {0x800B2B3C, 0x800B2C90, 0x800B2DFC, 0x800B2E08, 0x800B2F5C, 0x800B2F68,
                            0x800B2F74, 0x800B2F80, 0x800B2F8C, 0x800B2F98, 0x800B2FA4, 0x800B2FB0,
                            0x800B2FBC, 0x800B2FC8, 0x800B2FD4, 0x800B2FE0, 0x800B2FEC, 0x800B2FF8,
                            0x800B3008, 0x800B3018, 0x800B3028, 0x800B3038, 0x800B3118, 0x800B3124,
                            0x800B3204, 0x800B3368, 0x800B3374, 0x800B3380, 0x800B338C, 0x800B338C};
// The routines: each leaves its number and its r3, r4 in the log.
constexpr u32 kRoutines[] = {0x800ADE48, 0x800AECF0, 0x800AF290, 0x800AF78C, 0x800AFC40, 0x800AFE3C,
                             0x800B00F8, 0x800B04DC, 0x800B101C, 0x800B126C, 0x800B1478, 0x800B17D0,
                             0x800B1AB8, 0x800B1DA0, 0x800B1EF0, 0x800B21C8, 0x800B24B8, 0x800A75DC};

u32 g_floor = 1;  // 0 none, 2 a floor on a rejected line

// The word at kLog is a cursor holding the address of the next free word, and it must be set
// before the first call. It moves on last: from 0x80470004, three words leave it at 0x80470010.
void log_words(rt::Cpu& c, std::initializer_list<u32> words) {
  const u32 at = rt::read32(c, kLog);
  u32 n = 0;
  for (const u32 w : words) rt::write32(c, at + 4 * n++, w);
  rt::write32(c, kLog, at + 4 * n);
}
// Tags run from 0xA0 for the first address in kRoutines to 0xB1 for the eighteenth. r3 stays as it
// came, so routine 0, the only one registered with an r3 result, hands back its first argument.
template <u32 N>
void routine(rt::Cpu& c) {
  log_words(c, {0xA0 + N, c.regs.gpr[3], c.regs.gpr[4]});
}
// With a floor, f1 + 0.5 and f4 + 2.0 go to the address in r3 and a line number to the address in
// r4; without one, neither target is touched. The result replaces r3 last because r3 is an output
// address until then.
void check_floor(rt::Cpu& c) {
  log_words(c, {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6], std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)),
                std::bit_cast<u32>(f32(c.regs.fpr[2].ps0)), std::bit_cast<u32>(f32(c.regs.fpr[4].ps0)),
                std::bit_cast<u32>(f32(c.regs.fpr[5].ps0))});
  if (g_floor != 0) {
    rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(f32(c.regs.fpr[1].ps0) + 0.5f));
    rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(f32(c.regs.fpr[4].ps0) + 2.0f));
    rt::write32(c, c.regs.gpr[4], g_floor == 2 ? 0x66 : 0x21);
  }
  c.regs.gpr[3] = g_floor != 0 ? 1 : 0;
}
// Answers 1 only for 0x66, the line check_floor gives when g_floor is 2.
void special_line(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x66 ? 1 : 0; }
void set_goal(rt::Cpu& c) {
  log_words(c, {c.regs.gpr[3], std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)), std::bit_cast<u32>(f32(c.regs.fpr[2].ps0)),
                std::bit_cast<u32>(f32(c.regs.fpr[3].ps0))});
}
void choose_target(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kFp + 0x1AB0); }

template <u32... N>
void register_routines(testing::LockstepBench& bench, std::integer_sequence<u32, N...>) {
  (bench.register_port(kRoutines[N], routine<N>, N == 0 ? rt::return_kind::r3 : rt::return_kind::none), ...);
}

struct CpuBehaviourSelectionLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuBehaviourSelectionLockstep() {
    namespace rk = rt::return_kind;
    bench.load(guest_code_cpu_behaviour_selection_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    register_routines(bench, std::make_integer_sequence<u32, std::size(kRoutines)>());
    bench.register_port(0x8004F008, check_floor, rk::r3);
    bench.register_port(0x800A1B38, special_line, rk::r3);
    bench.register_port(0x800A1F3C, set_goal, rk::none);
    bench.register_port(0x800A4BEC, choose_target, rk::r3);
    rt::Cpu& c = cpu();
    // The 30 has to match the length of kEntries. Types 28 and 29 share one address.
    for (u32 n = 0; n < 30; ++n) rt::write32(c, kTypeTable + 4 * n, kEntries[n]);
    rt::write32(c, 0x804D8838, std::bit_cast<u32>(7.25f));
    rt::write32(c, 0x804D8848, std::bit_cast<u32>(4.5f));
    rt::write32(c, 0x804D8858, std::bit_cast<u32>(3.75f));
    rt::write32(c, 0x804D87D8, std::bit_cast<u32>(0.125f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(CpuBehaviourSelectionLockstep, EveryEntryInEveryModeSituation) {
  struct Modes {
    u32 mode, base, alt;
  };
  // Mode 4 comes once apart from base and alt and once equal to base; 10 equals alt, 1 equals
  // base, and 7 matches neither.
  const Modes modes[] = {{4, 1, 10}, {4, 4, 10}, {10, 1, 10}, {1, 1, 10}, {7, 1, 10}};
  // Type 30 is the first past the table. 0xFFFFFFFF is -1 when read as signed, so a signed upper
  // bound alone would let it through.
  for (u32 type : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u,
                   21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u, 29u, 30u, 0xFFFFFFFFu})
    for (const Modes& m : modes)
      for (const u32 floor : {1u, 0u, 2u}) {
        SCOPED_TRACE(::testing::Message() << "type " << type << " mode " << m.mode << " floor " << floor);
        g_floor = floor;
        rt::Cpu& c = cpu();
        rt::write32(c, kLog, kLog + 4);
        rt::write32(c, kFp + 0x1A94, type);
        rt::write32(c, kFp + 0x1AA0, m.mode);
        rt::write32(c, kFp + 0x1AA4, m.base);
        rt::write32(c, kFp + 0x1AA8, m.alt);
        // Zero here makes choose_target answer null, so the rounds without a floor also have no
        // target.
        rt::write32(c, kFp + 0x1AB0, floor == 0 ? 0 : 0x80490000);
        rt::write32(c, kFp + 0x1ACC, 0x80491000);
        rt::write32(c, kFp + 0x1AE8, 17);
        rt::write32(c, kFp + 0xB0, std::bit_cast<u32>(-12.5f));
        rt::write32(c, kFp + 0xB4, std::bit_cast<u32>(33.0f));
        rt::write32(c, kFp + 0x1B20, std::bit_cast<u32>(48.0f));
        rt::write32(c, kFp + 0x1B24, std::bit_cast<u32>(-6.0f));
        rt::write8(c, kFp + 0x1B80, 0xC3);
        rt::write8(c, kFp + 0x1B81, 0xD5);
        rt::write8(c, kFp + 0x1B82, 0xFF);
        testing::expect_clean_check(bench, checked, "behaviour by type", kSelection, {kFp});
      }
}

}  // namespace
}  // namespace korv::game::cpu_behaviour_selection_lockstep
