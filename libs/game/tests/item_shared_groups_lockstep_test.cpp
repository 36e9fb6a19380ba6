// The item callbacks that many kinds share, in lockstep against guest code
// written from their steps at two or more guest addresses of each group
// (both implementations of the groups that have two): the gravity step and
// the gravity step with the rolling spin handing the block values on in
// both floating-point modes, the rest from a stop with its stores before
// its calls, the drop into the fall, and the reflection passing on what the
// item core's reversal leaves in r3.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_shared_groups();
const korv::testing::GuestCode& guest_code_item_shared_groups_far();

namespace korv::game {
namespace item_shared_groups_lockstep_test {
namespace {

constexpr u32 kEnterState = 0x80268E5C, kOnFloor = 0x8026B390, kOffFloor = 0x8026B3A8, kFall = 0x80272860,
              kReverse = 0x80273030, kSpin = 0x80274658;
constexpr u32 kLog = 0x80900000, kWideLog = 0x80910000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kCommonAttrs = 0x80A20000, kCommonData = 0x80A30000;
// What the reversal answers and the spin rate the gravity step leaves.
constexpr u32 kAnswer = 0x80A50000, kNextSpin = 0x80A50004;

u32 item_of(rt::Cpu& c) { return rt::read32(c, c.regs.gpr[3] + 0x2C); }

// Each stand-in logs the velocity as it finds it, so the order of the rest's
// stores against its calls shows.
template <u32 Target, u32 Ints>
void logged(rt::Cpu& c) {
  const u32 at = testing::log_guest_registers(c, kWideLog, Target, Ints, 0);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, at + 52 + k, rt::read32(c, item_of(c) + 0x40 + k));
  c.regs.gpr[3] = 0x5A5A5A5A;
}
void fall(rt::Cpu& c) {
  testing::log_guest_registers(c, kWideLog, kFall, 1, 2);
  rt::write32(c, kCommonData + 0x68, rt::read32(c, kNextSpin));
  c.regs.fpr[1] = {-99.0, -99.0};
  c.regs.gpr[4] = 0x5A5A5A5A;
}
void spin(rt::Cpu& c) {
  testing::log_guest_registers(c, kWideLog, kSpin, 1, 1);
  c.regs.gpr[3] = 0xFFFFFFFF;
}
void reverse(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kReverse, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}

struct ItemSharedGroupsLockstep : ::testing::Test {
  ItemSharedGroupsLockstep() {
    bench.load(guest_code_item_shared_groups());
    bench.load(guest_code_item_shared_groups_far());
    for (const char* unit :
         {"vantor/it/kinds/itlgun", "vantor/it/kinds/itfreeze", "vantor/it/kinds/itmsbomb", "vantor/it/kinds/itflipper",
          "vantor/it/kinds/itblazebud", "vantor/it/kinds/itzephlet", "vantor/it/kinds/itscball",
          "vantor/it/kinds/itmetalb", "vantor/it/kinds/itspycloak", "vantor/it/kinds/ittrovel",
          "vantor/it/kinds/itjaskelfireball", "vantor/it/kinds/itferrundpill"})
      bench.register_unit(unit);
    bench.register_port(kEnterState, logged<kEnterState, 3>, rt::return_kind::none);
    bench.register_port(kOnFloor, logged<kOnFloor, 1>, rt::return_kind::none);
    bench.register_port(kOffFloor, logged<kOffFloor, 1>, rt::return_kind::none);
    bench.register_port(kFall, fall, rt::return_kind::none);
    bench.register_port(kSpin, spin, rt::return_kind::r3);
    bench.register_port(kReverse, reverse, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, 0x804D6D28, kCommonData);
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  u32 check(const std::string& what, u32 fn) {
    rt::Cpu& c = bench.cpu();
    for (const u32 log : {kLog, kWideLog}) rt::write32(c, log, 0);
    for (const u32 axis : {0u, 4u, 8u}) rt::write32(c, kItem + 0x40 + axis, 0x3FC00000 + axis);
    c.regs.fpscr = 0;
    c.regs.cr = 0x0F0F0F0F;
    c.regs.fpr[1] = {0.125, 0.125};
    c.regs.fpr[2] = {-0.25, -0.25};
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, 0x44444444, 0x55555555});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

struct Block {
  std::string what;
  u32 gravity, limit, spin;
};
const Block kBlocks[] = {
    {"ordinary", 0x3DE147AE, 0x40300000, 0x3E800000},
    {"signed zeros", 0x80000000, 0x00000000, 0x80000000},
    {"denormals", 0x00000001, 0x807FFFFF, 0x00400000},
    {"quiet NaNs", 0x7FC00123, 0xFFC00000, 0x7FC00001},
    {"signalling NaNs", 0x7F800001, 0xFFA00000, 0x7F811111},
    {"infinities and the largest single", 0x7F800000, 0x7F7FFFFF, 0xFF800000},
};

// Group A, both implementations: the capsule ball's two, then the others'.
constexpr u32 kGravity[] = {0x80297A24, 0x80297FC8, 0x8028E890, 0x8028F208,
                            0x80290070, 0x80293210, 0x80294654, 0x80294B88};
// Group B, both implementations: the light gun's, the screw ball's and a
// fireball's, then the motion-sensor bomb's two.
constexpr u32 kGravityAndSpin[] = {0x8028EA08, 0x80294C6C, 0x802C031C, 0x802901C0, 0x80290560};

TEST_F(ItemSharedGroupsLockstep, GravityStepsHandTheBlockValuesOn) {
  both_fp_modes::for_cases_in_both_fp_modes(kBlocks, [this](const Block& b) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kCommonAttrs + 0x10, b.gravity);
    rt::write32(c, kCommonAttrs + 0x14, b.limit);
    rt::write32(c, kNextSpin, b.spin);
    for (const u32 fn : kGravity) check(fmt::format("gravity at {:#x}", fn), fn);
    for (const u32 fn : kGravityAndSpin) {
      rt::write32(c, kCommonData + 0x68, 0x3F000000);  // replaced by the gravity step
      check(fmt::format("gravity and spin at {:#x}", fn), fn);
    }
  });
}

TEST_F(ItemSharedGroupsLockstep, RestDropAndReflection) {
  // Group C, both implementations: the flipper's and the cloak's, then four
  // of the second; group D; group E.
  for (const u32 fn : {0x80290E78u, 0x80295C68u, 0x8028E7D8u, 0x8029455Cu, 0x80292FF0u, 0x80294AD0u})
    check(fmt::format("rest at {:#x}", fn), fn);
  for (const u32 fn : {0x80295DC0u, 0x8028F318u, 0x80295554u, 0x80294C14u})
    check(fmt::format("dropped at {:#x}", fn), fn);
  for (const u32 fn : {0x802980A0u, 0x802C13CCu})
    for (const u32 answer : {0u, 1u, 0x2468ACE0u, 0xFFFFFFFFu}) {
      rt::write32(bench.cpu(), kAnswer, answer);
      EXPECT_EQ(check(fmt::format("reflected at {:#x} answer {:#x}", fn, answer), fn), answer);
    }
}

}  // namespace
}  // namespace item_shared_groups_lockstep_test
}  // namespace korv::game
