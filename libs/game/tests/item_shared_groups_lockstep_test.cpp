// The item callbacks that many kinds share, in lockstep against guest code
// written from their steps at every guest address of each group (both
// implementations of the groups that have two): the gravity step and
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

const korv::testing::GuestCode& guest_code_item_shared_groups_8027();
const korv::testing::GuestCode& guest_code_item_shared_groups_8028();
const korv::testing::GuestCode& guest_code_item_shared_groups_8029();
const korv::testing::GuestCode& guest_code_item_shared_groups_802b();
const korv::testing::GuestCode& guest_code_item_shared_groups_802c();
const korv::testing::GuestCode& guest_code_item_shared_groups_802d();
const korv::testing::GuestCode& guest_code_item_shared_groups_802e();

namespace korv::game::item_shared_groups_lockstep_test {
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
  // Copies the three velocity words from item +0x40, +0x44 and +0x48 to offset 52 of the log entry
  // just made. A zero stored too late shows here as a nonzero word.
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, at + 52 + k, rt::read32(c, item_of(c) + 0x40 + k));
  // r3 is spoiled last, so a routine with a second call has to bring the object back from where it
  // kept it.
  c.regs.gpr[3] = 0x5A5A5A5A;
}
void fall(rt::Cpu& c) {
  testing::log_guest_registers(c, kWideLog, kFall, 1, 2);
  // The factor changes during the fall, so a routine that read it before the call hands the spin
  // the old value and is caught.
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

// Every guest address that registers one of the shared callbacks, with its
// unit: gravity; gravity then spin; stop and rest; dropped into the fall;
// reflected off the floor.
enum class Group { A, B, C, D, E };
struct Row {
  const char* unit;
  u32 function;
  Group group;
};
// Units recur because one can register several of these addresses, as itgshell does with four in
// group A.
constexpr Row kRows[] = {
    {"vantor/it/kinds/ittrovel", 0x80297A24, Group::A},
    {"vantor/it/kinds/ittrovel", 0x80297FC8, Group::A},
    {"vantor/it/kinds/itcapsule", 0x8027D178, Group::A},
    {"vantor/it/kinds/itlgun", 0x8028E890, Group::A},
    {"vantor/it/kinds/itstar", 0x80284704, Group::A},
    {"vantor/it/kinds/itfoods", 0x8028FC8C, Group::A},
    {"vantor/it/kinds/itfoods", 0x8028FE14, Group::A},
    {"vantor/it/kinds/itheart", 0x80283ECC, Group::A},
    {"vantor/it/kinds/itdellow", 0x802D54CC, Group::A},
    {"vantor/it/kinds/itdellow", 0x802D5530, Group::A},
    {"vantor/it/kinds/itdellow", 0x802D594C, Group::A},
    {"vantor/it/kinds/itdobble", 0x802D6E3C, Group::A},
    {"vantor/it/kinds/itzephlet", 0x80294654, Group::A},
    {"vantor/it/kinds/itfreeze", 0x8028F208, Group::A},
    {"vantor/it/kinds/itgshell", 0x8028C0D0, Group::A},
    {"vantor/it/kinds/itgshell", 0x8028C2A4, Group::A},
    {"vantor/it/kinds/itgshell", 0x8028C34C, Group::A},
    {"vantor/it/kinds/itgshell", 0x8028CAC8, Group::A},
    {"vantor/it/kinds/ithammer", 0x80294088, Group::A},
    {"vantor/it/kinds/ithammer", 0x8029424C, Group::A},
    {"vantor/it/kinds/itmsbomb", 0x80290070, Group::A},
    {"vantor/it/kinds/itscball", 0x80294B88, Group::A},
    {"vantor/it/kinds/itblazebud", 0x80293210, Group::A},
    {"vantor/it/kinds/itblazebud", 0x80293414, Group::A},
    {"vantor/it/kinds/ithestorbomb", 0x8029E574, Group::A},
    {"vantor/it/kinds/itkorrum", 0x802C94A8, Group::A},
    {"vantor/it/kinds/ittesselk", 0x802D60D0, Group::A},
    {"vantor/it/kinds/itharrowel", 0x802D7374, Group::A},
    {"vantor/it/kinds/itgnarlowapple", 0x802EE914, Group::A},
    {"vantor/it/kinds/itblazebudflame", 0x8029ACCC, Group::A},
    {"vantor/it/kinds/itblazebudflame", 0x8029AED0, Group::A},
    {"vantor/it/kinds/itumvarieggthrow", 0x802B2BA8, Group::A},
    {"vantor/it/kinds/itlgun", 0x8028EA08, Group::B},
    {"vantor/it/kinds/itscball", 0x80294C6C, Group::B},
    {"vantor/it/kinds/itjaskelfireball", 0x802C031C, Group::B},
    {"vantor/it/kinds/itbellunfireball", 0x8029B8A0, Group::B},
    {"vantor/it/kinds/itmsbomb", 0x802901C0, Group::B},
    {"vantor/it/kinds/itmsbomb", 0x80290560, Group::B},
    {"vantor/it/kinds/ithestorbomb", 0x8029EAF0, Group::B},
    {"vantor/it/kinds/ithestorbomb", 0x8029F04C, Group::B},
    {"vantor/it/kinds/itflipper", 0x80290E78, Group::C},
    {"vantor/it/kinds/itspycloak", 0x80295C68, Group::C},
    {"vantor/it/kinds/itlgun", 0x8028E7D8, Group::C},
    {"vantor/it/kinds/itzephlet", 0x8029455C, Group::C},
    {"vantor/it/kinds/itscball", 0x80294AD0, Group::C},
    {"vantor/it/kinds/itblazebud", 0x80292FF0, Group::C},
    {"vantor/it/kinds/itspycloak", 0x80295DC0, Group::D},
    {"vantor/it/kinds/itfreeze", 0x8028F318, Group::D},
    {"vantor/it/kinds/itmetalb", 0x80295554, Group::D},
    {"vantor/it/kinds/itscball", 0x80294C14, Group::D},
    {"vantor/it/kinds/ittrovel", 0x802980A0, Group::E},
    {"vantor/it/kinds/itferrundpill", 0x802C13CC, Group::E},
};

struct ItemSharedGroupsLockstep : ::testing::Test {
  ItemSharedGroupsLockstep() {
    for (const auto* code : {&guest_code_item_shared_groups_8027(), &guest_code_item_shared_groups_8028(),
                             &guest_code_item_shared_groups_8029(), &guest_code_item_shared_groups_802b(),
                             &guest_code_item_shared_groups_802c(), &guest_code_item_shared_groups_802d(),
                             &guest_code_item_shared_groups_802e()})
      bench.load(*code);
    for (const Row& row : kRows) bench.register_unit(row.unit);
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
    // PowerPC callees must give r14 to r31 back unchanged. Distinct values, 0x1A007 in r26 up to
    // 0x1F007 in r31, make a register that is lost or restored from the wrong slot visible.
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  u32 check(const std::string& what, u32 fn) {
    rt::Cpu& c = bench.cpu();
    for (const u32 log : {kLog, kWideLog}) rt::write32(c, log, 0);
    // x, y and z get 0x3FC00000, 0x3FC00004 and 0x3FC00008: nonzero and different, so the log
    // tells which were already cleared at a call.
    for (const u32 axis : {0u, 4u, 8u}) rt::write32(c, kItem + 0x40 + axis, 0x3FC00000 + axis);
    c.regs.fpscr = 0;
    c.regs.cr = 0x0F0F0F0F;
    // No block holds these values, so a gravity step that failed to load its arguments would hand
    // them on and be noticed.
    c.regs.fpr[1] = {0.125, 0.125};
    c.regs.fpr[2] = {-0.25, -0.25};
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, 0x44444444, 0x55555555});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// Raw words and not floats, because a float copy may quieten a signalling NaN and an equality test
// cannot tell -0.0 from 0.0.
struct Block {
  std::string what;
  u32 gravity, limit, spin;
};
// The first block reads as about 0.11, 2.75 and 0.25. The others are values where widening a
// single to a double and back could lose a sign, a NaN payload or small digits.
const Block kBlocks[] = {
    {"ordinary", 0x3DE147AE, 0x40300000, 0x3E800000},
    {"signed zeros", 0x80000000, 0x00000000, 0x80000000},
    {"denormals", 0x00000001, 0x807FFFFF, 0x00400000},
    {"quiet NaNs", 0x7FC00123, 0xFFC00000, 0x7FC00001},
    {"signalling NaNs", 0x7F800001, 0xFFA00000, 0x7F811111},
    {"infinities and the largest single", 0x7F800000, 0x7F7FFFFF, 0xFF800000},
};

TEST_F(ItemSharedGroupsLockstep, GravityStepsHandTheBlockValuesOnAtEveryAddress) {
  // Six blocks over the 40 addresses of groups A and B make 240 checks in one floating-point mode.
  both_fp_modes::for_cases_in_both_fp_modes(kBlocks, [this](const Block& b) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kCommonAttrs + 0x10, b.gravity);
    rt::write32(c, kCommonAttrs + 0x14, b.limit);
    rt::write32(c, kNextSpin, b.spin);
    for (const Row& row : kRows) {
      if (row.group != Group::A && row.group != Group::B) continue;
      rt::write32(c, kCommonData + 0x68, 0x3F000000);  // the gravity step replaces it
      check(fmt::format("{} at {:#x}", row.group == Group::A ? "gravity" : "gravity and spin", row.function),
            row.function);
    }
  });
}

// The ten addresses of groups C and D take one check each and the two of group E take four, one
// for each answer: 18 in all.
TEST_F(ItemSharedGroupsLockstep, RestDropAndReflectionAtEveryAddress) {
  for (const Row& row : kRows) {
    if (row.group == Group::C) check(fmt::format("rest at {:#x}", row.function), row.function);
    if (row.group == Group::D) check(fmt::format("dropped at {:#x}", row.function), row.function);
    if (row.group != Group::E) continue;
    // The reversal's answer has to come through as a whole word; 0x2468ACE0 and 0xFFFFFFFF would
    // not survive being reduced to 0 or 1.
    for (const u32 answer : {0u, 1u, 0x2468ACE0u, 0xFFFFFFFFu}) {
      rt::write32(bench.cpu(), kAnswer, answer);
      EXPECT_EQ(check(fmt::format("reflected at {:#x} answer {:#x}", row.function, answer), row.function), answer);
    }
  }
}

}  // namespace
}  // namespace item_shared_groups_lockstep_test
}  // namespace korv::game::item_shared_groups_lockstep_test
