// The item callbacks that many kinds share instruction for instruction, at
// every guest address that carries one: the services each calls in order
// with the item, the frame it opens, the values it hands on and its result.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_shared_groups_smoke_test {
namespace item_shared_groups_smoke_test {
namespace {

// Runs the shared item callbacks row by row on stubbed services and checks the call order, return
// addresses, stack frame, handed-on values and, for group E, the result. callees() and
// frame_size() give what a group expects, and the test plants matching branch words at the row's
// address before calling it. The rows share one fixture, so the call log, the velocity with its
// captures and the spin factor are reset for each; the last matters because the gravity stub
// overwrites it.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kAttrs = 0x80640000;
constexpr u32 kCommon = 0x80630000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kOnFloor = 0x8026B390;
constexpr u32 kOffFloor = 0x8026B3A8;
constexpr u32 kFall = 0x80272860;
constexpr u32 kReverseFlight = 0x80273030;
constexpr u32 kSpin = 0x80274658;

// Different in sign and size, about 0.1 and -1.1, so a spin handed the value from before the
// gravity step cannot pass.
constexpr u32 kSpinFactorBefore = 0x3DCCCCCD, kSpinFactorAfter = 0xBF8CCCCD;

// gravity; gravity then spin; stop and rest; dropped into the fall; reflected off the floor.
enum class Group { A, B, C, D, E };

// The group selects the expected calls, frame and extra checks; the function address is both where
// the routine is run and where its branch words are planted.
struct Row {
  const char* unit;
  u32 function;
  Group group;
};

constexpr Row kRows[] = {
    {"vantor/it/kinds/ittrovel", 0x80297A24, Group::A},          // itTrovel_Motion1_Phys
    {"vantor/it/kinds/ittrovel", 0x80297FC8, Group::A},          // itTrovel_Motion6_Phys
    {"vantor/it/kinds/itcapsule", 0x8027D178, Group::A},         // itCapsule_UnkMotion4_Phys
    {"vantor/it/kinds/itlgun", 0x8028E890, Group::A},            // itLgun_UnkMotion1_Phys
    {"vantor/it/kinds/itstar", 0x80284704, Group::A},            // itStar_UnkMotion0_Phys
    {"vantor/it/kinds/itfoods", 0x8028FC8C, Group::A},           // itFoods_UnkMotion0_Phys
    {"vantor/it/kinds/itfoods", 0x8028FE14, Group::A},           // itFoods_UnkMotion3_Phys
    {"vantor/it/kinds/itheart", 0x80283ECC, Group::A},           // itHeart_UnkMotion3_Phys
    {"vantor/it/kinds/itdellow", 0x802D54CC, Group::A},          // itDellow_UnkMotion5_Phys
    {"vantor/it/kinds/itdellow", 0x802D5530, Group::A},          // itDellow_UnkMotion6_Phys
    {"vantor/it/kinds/itdellow", 0x802D594C, Group::A},          // itDellow_UnkMotion3_Phys
    {"vantor/it/kinds/itdobble", 0x802D6E3C, Group::A},          // itDobble_UnkMotion2_Phys
    {"vantor/it/kinds/itzephlet", 0x80294654, Group::A},         // itZephlet_UnkMotion1_Phys
    {"vantor/it/kinds/itfreeze", 0x8028F208, Group::A},          // itFreeze_UnkMotion1_Phys
    {"vantor/it/kinds/itgshell", 0x8028C0D0, Group::A},          // itGshell_UnkMotion1_Phys
    {"vantor/it/kinds/itgshell", 0x8028C2A4, Group::A},          // itGshell_UnkMotion3_Phys
    {"vantor/it/kinds/itgshell", 0x8028C34C, Group::A},          // itGshell_UnkMotion4_Phys
    {"vantor/it/kinds/itgshell", 0x8028CAC8, Group::A},          // itGshell_UnkMotion8_Phys
    {"vantor/it/kinds/ithammer", 0x80294088, Group::A},          // itHammer_UnkMotion1_Phys
    {"vantor/it/kinds/ithammer", 0x8029424C, Group::A},          // itHammer_UnkMotion4_Phys
    {"vantor/it/kinds/itmsbomb", 0x80290070, Group::A},          // itMsbomb_UnkMotion1_Phys
    {"vantor/it/kinds/itscball", 0x80294B88, Group::A},          // itScball_UnkMotion1_Phys
    {"vantor/it/kinds/itblazebud", 0x80293210, Group::A},        // itBlazebud_UnkMotion1_Phys
    {"vantor/it/kinds/itblazebud", 0x80293414, Group::A},        // itBlazebud_UnkMotion6_Phys
    {"vantor/it/kinds/ithestorbomb", 0x8029E574, Group::A},      // itHestorbomb_UnkMotion1_Phys
    {"vantor/it/kinds/itkorrum", 0x802C94A8, Group::A},          // itKorrum_UnkMotion3_Phys
    {"vantor/it/kinds/ittesselk", 0x802D60D0, Group::A},         // itTesselk_UnkMotion2_Phys
    {"vantor/it/kinds/itharrowel", 0x802D7374, Group::A},        // itHarrowel_UnkMotion2_Phys
    {"vantor/it/kinds/itgnarlowapple", 0x802EE914, Group::A},    // itGnarlowapple_UnkMotion5_Phys
    {"vantor/it/kinds/itblazebudflame", 0x8029ACCC, Group::A},   // itBlazebudflame_UnkMotion1_Phys
    {"vantor/it/kinds/itblazebudflame", 0x8029AED0, Group::A},   // itBlazebudflame_UnkMotion3_Phys
    {"vantor/it/kinds/itumvarieggthrow", 0x802B2BA8, Group::A},  // itUmvarieggthrow_UnkMotion1_Phys
    {"vantor/it/kinds/itlgun", 0x8028EA08, Group::B},            // itLgun_UnkMotion4_Phys
    {"vantor/it/kinds/itscball", 0x80294C6C, Group::B},          // itScball_UnkMotion3_Phys
    {"vantor/it/kinds/itjaskelfireball", 0x802C031C, Group::B},  // itJaskelfireball_UnkMotion0_Phys
    {"vantor/it/kinds/itbellunfireball", 0x8029B8A0, Group::B},  // itBellunfireball_UnkMotion0_Phys
    {"vantor/it/kinds/itmsbomb", 0x802901C0, Group::B},          // itMsbomb_UnkMotion3_Phys
    {"vantor/it/kinds/itmsbomb", 0x80290560, Group::B},          // itMsbomb_UnkMotion5_Phys
    {"vantor/it/kinds/ithestorbomb", 0x8029EAF0, Group::B},      // itHestorbomb_UnkMotion2_Phys
    {"vantor/it/kinds/ithestorbomb", 0x8029F04C, Group::B},      // itHestorbomb_UnkMotion3_Phys
    {"vantor/it/kinds/itflipper", 0x80290E78, Group::C},         // itFlipper_EnterResting
    {"vantor/it/kinds/itspycloak", 0x80295C68, Group::C},        // it_80295C68
    {"vantor/it/kinds/itlgun", 0x8028E7D8, Group::C},            // it_8028E7D8
    {"vantor/it/kinds/itzephlet", 0x8029455C, Group::C},         // it_8029455C
    {"vantor/it/kinds/itscball", 0x80294AD0, Group::C},          // it_80294AD0
    {"vantor/it/kinds/itblazebud", 0x80292FF0, Group::C},        // it_80292FF0
    {"vantor/it/kinds/itspycloak", 0x80295DC0, Group::D},        // itSpyCloak_Logic33_Dropped
    {"vantor/it/kinds/itfreeze", 0x8028F318, Group::D},          // itFreeze_Logic17_Dropped
    {"vantor/it/kinds/itmetalb", 0x80295554, Group::D},          // itMetalB_Logic32_Dropped
    {"vantor/it/kinds/itscball", 0x80294C14, Group::D},          // itScball_Logic30_Dropped
    {"vantor/it/kinds/ittrovel", 0x802980A0, Group::E},          // itTrovel_Reflected
    {"vantor/it/kinds/itferrundpill", 0x802C13CC, Group::E},     // itFerrundPill_Reflected
};

struct ItemSharedGroups : ::testing::Test {
  ItemSharedGroups() {
    for (const Row& row : kRows) f.register_unit(row.unit);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::gobj, kGObj);
    f.set_u32(kItem + item::attrs, kAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_u32(kAttrs + item_attrs::gravity, 0x80000000u);  // -0.0: handed on as it stands
    f.set_f32(kAttrs + item_attrs::fall_speed_limit, 2.75f);
    for (const u32 callee : {kEnterState, kOnFloor, kOffFloor})
      f.stub(callee, [this](rt::Cpu& c) {
        // Reading the first word is enough: the rest clears z, then y, then x, so an x of 0 at a
        // call means all three stores came before it.
        velocity_at_call.push_back(rt::read32(c, kItem + item::vel));
        // Spoils r3, so a routine with a second call has to put the object back in it first, as
        // the arg(3) check shows.
        c.regs.gpr[3] = 0x5A5A;
      });
    // The spin factor is read after the gravity step: the step changes it.
    f.stub(kFall, [](rt::Cpu& c) { rt::write32(c, kCommon + item_common_data::spin_factor, kSpinFactorAfter); });
    f.stub(kSpin, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
    f.stub(kReverseFlight, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
  }
  testing::PortFixture f;
  std::vector<u32> velocity_at_call;
};

// Listed in call order, since the list is compared whole and an entry's index also gives its
// return address.
std::vector<u32> callees(Group g) {
  switch (g) {
    case Group::A: return {kFall};
    case Group::B: return {kFall, kSpin};
    case Group::C: return {kOnFloor, kEnterState};
    case Group::D: return {kEnterState};
    case Group::E: return {kOffFloor, kReverseFlight};
  }
  return {};
}

// Groups A and D make one call and open 8 bytes; B, C and E make two, must keep the object across
// the first, and open 24.
u32 frame_size(Group g) { return g == Group::A || g == Group::D ? 8 : 24; }

TEST_F(ItemSharedGroups, EveryAddressMakesItsGroupsCallsInItsFrame) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function);
    const std::vector<u32> expected = callees(row.group);
    u32 at = row.function;
    for (const u32 c : expected) {
      // A bl holds its target as a distance from itself, so each word is built for its own
      // address. For group B at 0x8028EA08, the fall goes there and the spin at 0x8028EA0C.
      f.set_u32(at, bl_word(at, c));
      at += 4;
    }
    f.clear_calls();
    velocity_at_call.clear();
    f.set_u32(kCommon + item_common_data::spin_factor, kSpinFactorBefore);
    // Nonzero, so that the zeros of the rest are a change the captures can show.
    for (const u32 axis : {0u, 4u, 8u}) f.set_f32(kItem + item::vel + axis, 1.5f);
    f.cpu().regs.gpr[3] = kGObj;
    const std::vector<std::string> stores = testing::store_texts(f.call(row.function));
    const u32 result = f.cpu().regs.gpr[3];

    // An ASSERT, because the checks below index f.calls() by the expected length and would run
    // past a shorter log.
    ASSERT_EQ(item_smoke::call_targets(f), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const testing::StubCall& call = f.calls()[i];
      EXPECT_EQ(call.arg(3), kGObj);
      // The link register holds the word after the branch: for 0x8028EA08 the two calls return to
      // 0x8028EA0C and 0x8028EA10. A call made from the wrong place fails here.
      EXPECT_EQ(call.lr, row.function + 4 * u32(i + 1));
      EXPECT_EQ(call.sp, testing::kStackTop - frame_size(row.group));
    }
    // Whatever size the frame had, r1 has to be back where it started.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    switch (row.group) {
      // The spin is the second call and gets the factor as it stands after the first. Group B's
      // first call is the same gravity step as group A's, hence the fall into its checks.
      case Group::B: EXPECT_EQ(f.calls()[1].farg(1), f64(std::bit_cast<f32>(kSpinFactorAfter))); [[fallthrough]];
      case Group::A:
        // Compared as bits, because -0.0 == 0.0 holds and a lost sign would pass.
        EXPECT_EQ(std::bit_cast<u64>(f.calls()[0].farg(1)), std::bit_cast<u64>(-0.0));
        EXPECT_EQ(f.calls()[0].farg(2), 2.75);
        break;
      // The first store is the frame's own: the caller's stack pointer, 0x81700000, saved 24 bytes
      // below the top. The list must match whole, so one more logged store would fail it.
      case Group::C:
        // Stopped z first, before either call; then resting state 0, options 2.
        EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: 81700000", testing::kStackTop - 24),
                                                    "80610048: 00000000", "80610044: 00000000", "80610040: 00000000"}));
        // Two entries, one from the floor service and one from the state change; both see x
        // already 0.
        EXPECT_EQ(velocity_at_call, (std::vector<u32>{0, 0}));
        EXPECT_EQ(f.calls()[1].arg(4), 0u);
        EXPECT_EQ(f.calls()[1].arg(5), 2u);
        break;
      // The drop goes to state 1 with option bits 6, where the rest uses state 0 with 2.
      case Group::D:
        EXPECT_EQ(f.calls()[0].arg(4), 1u);
        EXPECT_EQ(f.calls()[0].arg(5), 6u);
        break;
      // 7 comes from the second service; the first leaves 0x5A5A, which would show if the result
      // were taken from it.
      case Group::E:
        EXPECT_EQ(result, 7u);  // what the reversal leaves
        break;
    }
  }
}

}  // namespace
}  // namespace item_shared_groups_smoke_test
}  // namespace korv::game::item_shared_groups_smoke_test
