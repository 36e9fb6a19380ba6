// The screw ball, the metal box and the cloaking item in lockstep against
// guest code written from their steps at their guest addresses: the metal
// box's damage reaction over damaging objects, classifiers and flag bytes
// (the player index handed on as its low byte), the falling physics over
// single values that a widening or a rounding would change, in both
// floating-point modes, the floor result, the Spawned flag bit and every
// other callback with its arguments and return address.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_rest_kinds();

namespace korv::game::item_rest_kinds_lockstep_test {
namespace item_rest_kinds_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kCommonAttrs = 0x80A20000, kAttacker = 0x80A30000;
constexpr u32 kDeparting = 0x80A40000;
constexpr u32 kOwnerSlot = 1, kSubSlot = 2, kIndexSlot = 3, kFloorSlot = 4, kReflectSlot = 5;

constexpr u32 kMetalDmgReceived = 0x802955E0, kMetalSpawned = 0x802953C8;

// Every function the three units register, but the damage reaction.
constexpr u32 kScball[] = {0x80294AB0, 0x80294B20, 0x80294B28, 0x80294B2C, 0x80294B58, 0x80294B80, 0x80294BB8,
                           0x80294BE4, 0x80294C0C, 0x80294C3C, 0x80294C64, 0x80294CB8, 0x80294CE4, 0x80294D0C,
                           0x80294D14, 0x80294D18, 0x80294D4C, 0x80294D54, 0x80294D5C, 0x80294D7C};
// Holds kMetalSpawned too, so EveryCallback runs it once more with whatever flag byte the fixture
// left.
constexpr u32 kMetalb[] = {0x802953C8, 0x802953FC, 0x8029544C, 0x80295454, 0x80295458, 0x80295498,
                           0x802954C0, 0x802954C8, 0x802954F8, 0x80295524, 0x8029554C, 0x8029557C,
                           0x802955AC, 0x80295684, 0x802956AC, 0x802956B4, 0x802956B8, 0x802956EC};
constexpr u32 kSpycloak[] = {0x80295C48, 0x80295CB8, 0x80295CC0, 0x80295CC4, 0x80295D04, 0x80295D2C,
                             0x80295D34, 0x80295D64, 0x80295D90, 0x80295DB8, 0x80295DE8, 0x80295E18,
                             0x80295E4C, 0x80295E74, 0x80295E7C, 0x80295E80, 0x80295EB4};

// The fixture is built anew for each test, so answers and record fields set by one test never
// reach the next.
struct RestKindsLockstep : ::testing::Test {
  RestKindsLockstep() {
    bench.load(guest_code_item_rest_kinds());
    for (const char* unit : {"vantor/it/kinds/itscball", "vantor/it/kinds/itmetalb", "vantor/it/kinds/itspycloak"})
      bench.register_unit(unit);
    namespace rk = rt::return_kind;
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    bench.register_port(0x8026B390, lk::stand_in<0x8026B390, 1>, rk::none);
    bench.register_port(0x8026D62C, lk::stand_in<0x8026D62C, 2>, rk::none);
    bench.register_port(0x8026E15C, lk::stand_in<0x8026E15C, 2>, rk::none);
    bench.register_port(0x8026E8C4, lk::stand_in<0x8026E8C4, 3>, rk::none);
    bench.register_port(0x8026DA08, lk::stand_in<0x8026DA08, 1, kFloorSlot>, rk::r3);
    bench.register_port(0x8027236C, lk::stand_in<0x8027236C, 1, kOwnerSlot>, rk::r3);
    bench.register_port(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    bench.register_port(0x80272860, lk::stand_in<0x80272860, 1, 0, 2>, rk::none);
    bench.register_port(0x80276CB8, lk::stand_in<0x80276CB8, 1>, rk::none);
    bench.register_port(0x80273030, lk::stand_in<0x80273030, 1, kReflectSlot>, rk::r3);
    bench.register_port(0x80272DB0, lk::stand_in<0x80272DB0, 1>, rk::none);
    bench.register_port(0x800871A8, lk::stand_in<0x800871A8, 2>, rk::none);
    bench.register_port(0x800874BC, lk::stand_in<0x800874BC, 1, kSubSlot>, rk::r3);
    // The answer is declared as a byte, so with 0x12345685 in the slot the part that counts is
    // 0x85.
    bench.register_port(0x80086BE0, lk::stand_in<0x80086BE0, 1, kIndexSlot>, rk::r3_byte);
    bench.register_port(0x8003E17C, lk::stand_in<0x8003E17C, 3>, rk::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kSda2Base + 0x700, 0);
    // The GObj and the item point at each other, because callbacks are handed the GObj and find
    // the item through its word at +0x2C.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, kItem + 0xCEC, kAttacker);
    // The velocity gets three neighbouring singles from 3.0 upwards that differ in their last
    // bits, so a swapped or rounded component shows.
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kItem + 0x40 + 4 * i, 0x40400000 + i);
    // r28 to r31 belong to the caller under the PowerPC calling convention. Each gets its own
    // value, r28 for instance 0x1C007, so a register that is not restored, or is restored from the
    // wrong slot, can be told apart.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  // Runs one function with the GObj in r3 and r4 as given, and returns the result for tests that
  // also want to look at it. The log must be cleared first, or entries of the run before would be
  // mixed with this one's.
  u32 check(const std::string& what, u32 fn, u32 r4 = kDeparting) {
    lk::clear_log(bench.cpu());
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// Runs 2 x 5 x 4 = 40 combinations and expects the reaction to answer 1 in each of them.
TEST_F(RestKindsLockstep, MetalBoxDamageReactionOverAttackersClassifiersAndFlags) {
  rt::Cpu& c = bench.cpu();
  lk::set_answer(c, kSubSlot, 0x80000001);
  // The low byte 0x85 has its top bit set and the upper bytes are not zero. Handing on the whole
  // word gives 0x12345685 and a sign extension gives 0xFFFFFF85, both different from the wanted
  // 0x85.
  lk::set_answer(c, kIndexSlot, 0x12345685);
  for (const u32 attacker : {kAttacker, 0u})
    for (const u16 classifier : {u16(4), u16(0x8004), u16(0x0104), u16(3), u16(0)})
      for (const u8 flags : {u8(0x02), u8(0xFD), u8(0xFF), u8(0x00)}) {
        // A null attacker is one of the two answers. The classifier is still written at kAttacker
        // then, where a reaction that ignored the null answer would not find it.
        lk::set_answer(c, kOwnerSlot, attacker);
        // A halfword is compared in full: 0x0104 ends in the byte 4 and 0x8004 differs from 4 in
        // the sign bit alone, so a narrower or masked compare would take them for 4.
        rt::write16(c, kAttacker, classifier);
        // 0x02 and 0xFD split the byte into bit 1 and the seven others, which shows whether the
        // neighbours of that bit are left alone.
        rt::write8(c, kItem + 0xDCF, flags);
        // This value is neither null nor kAttacker, so a store to the field is visible whichever
        // answer the owner slot holds.
        rt::write32(c, kItem + 0xCEC, 0x80ABCDEF);
        EXPECT_EQ(check(fmt::format("attacker {:#x} classifier {:#x} flags {:#x}", attacker, classifier, flags),
                        kMetalDmgReceived),
                  1u);
      }
}

TEST_F(RestKindsLockstep, FallingPhysicsHandsTheSinglesOnExactly) {
  struct Case {
    const char* what;
    u32 gravity, terminal;
  };
  // The bit patterns are stored as words, so the host never handles them as floats. Arithmetic on
  // the signalling NaN 0x7F800001 would quieten it to 0x7FC00001, and flushing denormals would
  // turn 0x00000001 into zero.
  const Case cases[] = {
      {"plain", 0x3D400000, 0x40A00000},          {"denormals", 0x00000001, 0x807FFFFF},
      {"signalling NaN", 0x7F800001, 0xFFC00000}, {"zeros and infinity", 0x80000000, 0x7F800000},
      {"largest", 0x7F7FFFFF, 0xFF7FFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(bench.cpu(), kCommonAttrs + 0x10, k.gravity);
    rt::write32(bench.cpu(), kCommonAttrs + 0x14, k.terminal);
    // Both argument registers start from known values that no case uses, with different halves, so
    // nothing left by the previous function passes for a fresh load.
    bench.cpu().regs.fpr[1] = {1.5, 2.5};
    bench.cpu().regs.fpr[2] = {-1.5, -2.5};
    // Two callbacks of the metal box and two of the cloaking item, all reading the same two
    // attributes.
    for (const u32 fn : {0x802954C8u, 0x8029557Cu, 0x80295D34u, 0x80295DE8u}) check(fmt::format("{:#x}", fn), fn);
  });
}

TEST_F(RestKindsLockstep, FloorResultIsOneForAnyNonzero) {
  for (const u32 fn : {0x802955ACu, 0x80295E18u})
    for (const u32 floor : {0u, 1u, 2u, 0x80000000u, 0xFFFFFFFFu}) {
      lk::set_answer(bench.cpu(), kFloorSlot, floor);
      check(fmt::format("{:#x} floor {:#x}", fn, floor), fn);
    }
}

TEST_F(RestKindsLockstep, MetalBoxSpawnedClearsOnlyItsBit) {
  // 0x01 and 0xFE separate the lowest bit from the other seven, and 0x00 shows that a bit already
  // clear stays so.
  for (const u8 flags : {u8(0xFF), u8(0x01), u8(0x00), u8(0xFE)}) {
    rt::write8(bench.cpu(), kItem + 0xDCE, flags);
    // The bytes on both sides of the flags are filled so that a store wider than one byte is
    // noticed.
    rt::write8(bench.cpu(), kItem + 0xDCD, 0xA5);
    rt::write8(bench.cpu(), kItem + 0xDCF, 0x5A);
    check(fmt::format("flags {:#x}", flags), kMetalSpawned);
  }
}

TEST_F(RestKindsLockstep, EveryCallback) {
  lk::set_answer(bench.cpu(), kReflectSlot, 0x2468ACE0);
  // The arrays have 20, 18 and 17 entries and so three different types; copying them into vectors
  // lets one loop walk them all.
  for (const auto& unit : {std::vector<u32>(std::begin(kScball), std::end(kScball)),
                           std::vector<u32>(std::begin(kMetalb), std::end(kMetalb)),
                           std::vector<u32>(std::begin(kSpycloak), std::end(kSpycloak))})
    for (const u32 fn : unit) check(fmt::format("{:#x}", fn), fn);
}

}  // namespace
}  // namespace item_rest_kinds_lockstep_test
}  // namespace korv::game::item_rest_kinds_lockstep_test
