// The battering-item swing entry in lockstep against guest code written
// from its steps, in both floating-point modes: every swing item and the
// kinds around them, every strength, the follow-up for the kind that has it
// and for another, a pick-up that takes the press, and no held item. The
// asserts and reports come from several sites each; stand-ins log their
// arguments (the entries their rate) and LR.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_swing_entry();

namespace korv::game::ft_swing_entry_lockstep_test {
namespace ft_swing_entry_lockstep {
namespace {

constexpr u32 kEntry = 0x800CCF58;
constexpr u32 kPickup = 0x80094790, kAssert = 0x80388220, kItemKind = 0x8026B300, kReport = 0x803456A8;
constexpr u32 kLog = 0x80900000, kPickupAnswer = 0x80910000, kKindAnswer = 0x80910004;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kItem = 0x80A40000, kRates = 0x80A50000;

template <u32 Target, u32 Answer>
void answered(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 1);
  c.regs.gpr[3] = rt::read32(c, Answer);
}

void report(rt::Cpu& c) { testing::log_guest_call(c, kLog, kReport, 1, false, true); }

template <u32 Target>
void swing_kind_entry(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 3, true);
}

struct SwingEntryLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SwingEntryLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_swing_entry());
    bench.register_unit("vantor/ft/ftswing");
    bench.register_port(kPickup, answered<kPickup, kPickupAnswer>, rt::return_kind::r3);
    bench.register_port(kItemKind, answered<kItemKind, kKindAnswer>, rt::return_kind::r3);
    bench.register_port(kAssert, testing::logged_call<kLog, kAssert, 3>, rt::return_kind::none);
    bench.register_port(kReport, report, rt::return_kind::none);
    bench.register_port(0x800CD350, swing_kind_entry<0x800CD350>, rt::return_kind::none);
    bench.register_port(0x800CD418, swing_kind_entry<0x800CD418>, rt::return_kind::none);
    bench.register_port(0x800CD4E0, swing_kind_entry<0x800CD4E0>, rt::return_kind::none);
    bench.register_port(0x800CD5A8, swing_kind_entry<0x800CD5A8>, rt::return_kind::none);
    bench.register_port(0x800CD82C, swing_kind_entry<0x800CD82C>, rt::return_kind::none);
    bench.register_port(0x800CDAB4, swing_kind_entry<0x800CDAB4>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, 0x804D654C, kRates);
    for (u32 v = 0; v < 6; ++v)
      for (u32 s = 0; s < 5; ++s) {
        rt::write32(c, 0x803C6D70 + v * 20 + s * 4, 300 + v * 10 + s);
        rt::write32(c, kRates + v * 20 + s * 4, std::bit_cast<u32>(f32(v) * 0.5f + f32(s) * 0.0625f + 0.3f));
      }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(SwingEntryLockstep, KindsStrengthsAndTheirFaults) {
  struct Case {
    u32 item, item_kind, strength, fighter_kind, picked_up;
  };
  std::vector<Case> cases;
  for (const u32 kind : {10u, 11u, 12u, 13u, 14u, 21u, 22u, 23u, 24u, 25u, 0xFFFFFFFFu})
    for (const u32 strength : {0u, 1u, 2u, 3u, 4u}) cases.push_back({kItem, kind, strength, 2, 0});
  cases.push_back({kItem, 22, 3, 7, 0});  // a follow-up of another kind
  cases.push_back({kItem, 12, 0, 0, 1});  // the press picked something up
  cases.push_back({kItem, 12, 2, 0, 1});  // no pick-up tried
  cases.push_back({0, 13, 4, 0, 0});      // no held item
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("item {:08X} kind {} strength {} fighter {} pick-up {}", k.item, k.item_kind, k.strength,
                             k.fighter_kind, k.picked_up));
    rt::Cpu& c = cpu();
    rt::write32(c, kFighter + 0x1974, k.item);
    rt::write32(c, kFighter + 4, k.fighter_kind);
    rt::write32(c, kKindAnswer, k.item_kind);
    rt::write32(c, kPickupAnswer, k.picked_up);
    testing::expect_clean_check(bench, checked, "", kEntry, {kGObj, k.strength});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SwingEntryLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace ft_swing_entry_lockstep
}  // namespace korv::game::ft_swing_entry_lockstep_test
