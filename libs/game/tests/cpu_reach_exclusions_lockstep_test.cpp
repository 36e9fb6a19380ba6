// The CPU attack exclusions by forward reach in lockstep against guest code
// written from its steps, its kind blocks at their guest addresses, in both
// floating-point modes: each block through the kind table, the path check
// with and without a target, blocked and clear, every facing, the probe
// heights summed in double, the ground-only blocks in the air, the scale
// block's variants, and full and nearly full lists.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope because the definition lives outside this test's namespaces; inside the
// unnamed namespace it would name a different function, private to this file.
const korv::testing::GuestCode& guest_code_cpu_reach_exclusions_lockstep();

namespace korv::game::cpu_reach_exclusions_lockstep_test {
namespace cpu_reach_exclusions_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kExclusions = 0x800B77E8;
constexpr u32 kKindTable = 0x803C613C;
constexpr u32 kFighter = 0x80A00000, kTarget = 0x80A10000;
constexpr u32 kLeftAlone = 1, kBlocked = 2, kFloor = 3;
// The position in this array is the kind: the constructor copies entry n to word n of the kind
// table.
constexpr u32 kBlocks[] = {0x800B787C, 0x800B79D4, 0x800B7B2C, 0x800B7E40, 0x800B7F98,
                           0x800B813C, 0x800B82E0, 0x800B8484, 0x800B85DC, 0x800B8734};
constexpr u32 kExit = 0x800B8840;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct ReachExclusionsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  ReachExclusionsLockstep() {
    bench.load(guest_code_cpu_reach_exclusions_lockstep());
    bench.register_unit("vantor/ft/ftcpuattack");
    bench.register_port(0x800A1C44, lk::stand_in<0x800A1C44, 1, kLeftAlone>, rk::r3);
    bench.register_port(0x80052508, lk::stand_in<0x80052508, 6, kBlocked, 2>, rk::r3);
    bench.register_port(0x800A0FB0, lk::stand_in<0x800A0FB0, 7, kFloor, 2>, rk::r3);
    // Table entries are four bytes wide, so kind 3 is at 0x803C613C + 12 = 0x803C6148. Kind 10 is
    // written separately and leads straight to the exit.
    for (u32 kind = 0; kind < 10; ++kind) rt::write32(cpu(), kKindTable + 4 * kind, kBlocks[kind]);
    rt::write32(cpu(), kKindTable + 4 * 10, kExit);
    rt::write64(cpu(), 0x804D89E8, std::bit_cast<u64>(0.0625));
    // Neither 0.1 nor 0.3 is exact in binary, so a sum rounded to single precision too early can
    // differ in its bits from one kept in double.
    rt::write64(cpu(), 0x804D8A68, std::bit_cast<u64>(0.1));
    rt::write64(cpu(), 0x804D8A70, std::bit_cast<u64>(0.3));
    put(0x804D89D8, 0.75f);
    // Ten different values, from 1.5 to 1.5 + 1.25 * 9 = 12.75, so a block that reads its
    // neighbour's constant works with another number.
    for (u32 n = 0; n < 10; ++n) put(0x804D8AA8 + 4 * n, 1.5f + 1.25f * f32(n));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

// The cases fill these fields by position, so a field added or moved here has to be added or moved
// in every initializer in cases().
struct Case {
  std::string what;
  u32 kind, cpu_type, left_alone, target, blocked, floor, airborne;
  u8 flags_fa;
  u32 variant;
  f32 facing, scale, target_scale;
  u8 count;
};

std::vector<Case> cases() {
  std::vector<Case> out;
  // Kinds 0 to 8 share seven situations each, 63 cases in all. Kind 9 is the scale block and has
  // its own cases after the loop.
  for (u32 kind = 0; kind < 9; ++kind) {
    const std::string k = "kind " + std::to_string(kind);
    out.push_back({k + ", no target, no floor", kind, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f, 1, 1, 0});
    out.push_back({k + ", blocked line", kind, 0, 0, kTarget, 1, 0, 0, 0, 0, -1.0f, 1, 1, 0});
    out.push_back({k + ", clear line, floor", kind, 7, 0, kTarget, 0, 1, 0, 0, 0, 0.0625f, 1, 1, 0});
    // Ordered comparisons with NaN are false, so this shows whether both sides branch alike where
    // a condition and its opposite both fail.
    out.push_back({k + ", NaN facing, no floor", kind, 0, 1, kTarget, 0, 0, 0, 0, 0, kNaN, 1, 1, 6});
    out.push_back({k + ", in the air", kind, 0, 0, kTarget, 0, 0, 1, 0, 0, 1.0f, 1, 1, 7});
    out.push_back({k + ", in the air, no climb check", kind, 0, 0, kTarget, 0, 0, 3, 4, 0, 1.0f, 1, 1, 0});
    // A count of 8 equals the number of list entries written for each case, so there is no room
    // left; the cases with 7 leave room for one.
    out.push_back({k + ", full list", kind, 7, 0, kTarget, 1, 0, 0, 0, 0, 1.0f, 1, 1, 8});
  }
  out.push_back({"scale block, larger target", 9, 0, 0, kTarget, 0, 0, 1, 0, 0, 1.0f, 1, 2, 0});
  out.push_back({"scale block, variant 13", 9, 0, 0, kTarget, 0, 0, 1, 4, 13, 1.0f, 1, 2, 0});
  out.push_back({"scale block, airborne 2, NaN scale", 9, 0, 0, kTarget, 0, 0, 2, 0, 0, 1.0f, kNaN, 2, 5});
  out.push_back({"scale block, smaller target", 9, 7, 0, kTarget, 0, 0, 0, 0, 3, 1.0f, 2, 1, 7});
  out.push_back({"straight to the exit", 10, 0, 1, kTarget, 0, 0, 0, 0, 0, 1.0f, 1, 1, 0});
  // Taken as unsigned this kind lies far above the table, but taken as signed it is negative and
  // would slip under an upper limit.
  out.push_back({"kind beyond the table", 0x80000001, 0, 1, kTarget, 0, 0, 0, 0, 0, 1.0f, 1, 1, 0});
  out.push_back({"left alone answered 2", 10, 0, 2, kTarget, 0, 0, 0, 0, 0, 1.0f, 1, 1, 0});
  // The answer is nonzero but negative when signed, so a test for greater than zero would differ
  // from a test for nonzero.
  out.push_back({"kind 3, left alone with the sign bit", 3, 0, 0x80000000, kTarget, 0, 1, 0, 0, 0, 1.0f, 1, 1, 2});
  return out;
}

TEST_F(ReachExclusionsLockstep, EveryKindBlock) {
  // Guest memory carries over from case to case, so each run rewrites the fields a case varies as
  // well as the list, which the previous run may have changed.
  both_fp_modes::for_cases_in_both_fp_modes(cases(), [&](const Case& k) {
    rt::write32(cpu(), kFighter + 0x4, k.kind);
    rt::write32(cpu(), kFighter + 0x1A94, k.cpu_type);
    rt::write32(cpu(), kFighter + 0x1ACC, k.target);
    rt::write32(cpu(), kFighter + 0xE0, k.airborne);
    rt::write8(cpu(), kFighter + 0x1B82, k.flags_fa);
    rt::write32(cpu(), kFighter + 0x2238, k.variant);
    put(kFighter + 0x2C, k.facing);
    put(kFighter + 0x38, k.scale);
    put(kTarget + 0x38, k.target_scale);
    put(kFighter + 0xB0, 10.3f);
    put(kFighter + 0xB4, 1.1f);
    put(kTarget + 0xB0, -4.7f);
    put(kTarget + 0xB4, 8.9f);
    // The eight words hold distinct markers, 0xA0 to 0xA7, so an overwritten entry can be told
    // from its neighbours. They end at 0x1B54 + 32 = 0x1B74, where the count byte follows.
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kFighter + 0x1B54 + 4 * i, 0xA0 + i);
    rt::write8(cpu(), kFighter + 0x1B74, k.count);
    lk::set_answer(cpu(), kLeftAlone, k.left_alone);
    lk::set_answer(cpu(), kBlocked, k.blocked);
    lk::set_answer(cpu(), kFloor, k.floor);
    // Cleared last, just before the check, so that the log starts empty for this case.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kExclusions, {kFighter});
  });
}

}  // namespace
}  // namespace cpu_reach_exclusions_lockstep_test
}  // namespace korv::game::cpu_reach_exclusions_lockstep_test
