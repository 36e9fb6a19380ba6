// The metal box, the screw ball and the cloaking item on the port fixture:
// the metal box's damage reaction (who is turned to metal, what is counted
// and cleared, and its result in every case), once with the fighter
// library's own player-index and sub-fighter ports behind it; the landing's
// stores before its calls; the falling physics' arguments; and every other
// callback's callee, arguments, frame and result as a table per unit.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <vector>

#include "item_kind_port.h"

namespace korv::game::item_metal_box_screw_ball_cloak_test {
namespace item_metal_box_screw_ball_cloak_test {
namespace {

// Records are spaced 0x1000 or more apart, and the item checks below cover 0xFCC bytes from kItem,
// so a store to a neighbouring record is not mistaken for one to the item.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80631000,
              kCommonAttrs = 0x80632000, kCommonData = 0x80633000, kAttacker = 0x80640000, kFighter = 0x80650000,
              kDeparting = 0x80660000, kLastDamager = 0x80670000;

constexpr u32 kEnterState = 0x80268E5C, kOnFloor = 0x8026B390, kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C,
              kEitherStep = 0x8026E8C4, kFloorTest = 0x8026DA08, kTakeOwner = 0x8027236C, kDropRefs = 0x8026B894,
              kFall = 0x80272860, kSpin = 0x80274658, kSlope = 0x80276CB8, kReflect = 0x80273030,
              kBounceVictim = 0x80272DB0, kApplyMetal = 0x800871A8, kIsSub = 0x800874BC, kPlayerIndex = 0x80086BE0,
              kCount = 0x8003E17C;

constexpr u32 kMetalDmgReceived = 0x802955E0, kMetalLand = 0x802953FC, kMetalFall = 0x80295498,
              kScballLand = 0x80294AD0, kScballFall = 0x80294B58, kCloakLand = 0x80295C68, kCloakFall = 0x80295D04;

// Port fixture for one case. The tests build a new one inside their loops, so stores and calls
// from one case cannot show up in the next. The damager, sub and index members are the answers of
// the query stubs, read when the call happens.
struct RestKind : item_kind_port::KindPort {
  // With ported_fighter_library, the fighter library's ports answer the
  // player-index and sub-fighter queries.
  explicit RestKind(const char* unit, bool ported_fighter_library = false) {
    f.register_unit(unit);
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    // Both values are exact in binary, which allows the equality checks on the passed doubles. The
    // negative one also shows that the number is handed on with its sign.
    f.set_f32(kCommonAttrs + 0x10, 0.09375f);
    f.set_f32(kCommonAttrs + 0x14, -2.875f);
    f.set_f32(kCommonData + 0x68, 13.5f);
    // A known non-zero last damager, so that clearing the field can be seen.
    f.set_u32(kItem + 0xCEC, kLastDamager);
    for (const u32 c : {kEnterState, kOnFloor, kGroundStep, kAirStep, kEitherStep, kDropRefs, kFall, kSpin, kSlope,
                        kBounceVictim, kCount})
      f.stub(c);
    f.stub(kTakeOwner, [this](rt::Cpu& c) { c.regs.gpr[3] = damager; });
    // The library is registered before kApplyMetal is stubbed, so the stub is the later entry for
    // that address and the metal change itself stays a recorded call.
    if (ported_fighter_library) f.register_unit("vantor/ft/ftlib");
    f.stub(kApplyMetal);
    // Returning here leaves kIsSub and kPlayerIndex without stubs, so the library's own ports
    // answer them.
    if (ported_fighter_library) return;
    f.stub(kIsSub, [this](rt::Cpu& c) { c.regs.gpr[3] = sub; });
    f.stub(kPlayerIndex, [this](rt::Cpu& c) { c.regs.gpr[3] = index; });
  }
  u32 damager = kAttacker;
  u32 sub = 0;
  u32 index = 0;
};

// Goes through the conditions one by one and checks the calls, their arguments, the frame and the
// stores to the item. Whatever the outcome, the function must return 1.
TEST(MetalBoxDamage, TurnsAFighterToMetalOnlyWhileArmed) {
  struct Case {
    u32 damager;
    u16 classifier;
    u8 flags;
    bool metal;
  };
  // The classifier must match in all 16 bits: 0x8004 and 0x0104 both end in 4 and are still
  // refused. Of the flags only 0x02 counts, so 0xFF arms the box while 0xFD and 0x00 do not. The
  // last row has a null damager, so the 4 written at kAttacker must not be used.
  for (const Case c :
       {Case{kAttacker, 4, 0x02, true}, Case{kAttacker, 4, 0xFF, true}, Case{kAttacker, 4, 0xFD, false},
        Case{kAttacker, 4, 0x00, false}, Case{kAttacker, 0x8004, 0x02, false}, Case{kAttacker, 0x0104, 0x02, false},
        Case{kAttacker, 3, 0x02, false}, Case{0, 4, 0x02, false}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.damager << " " << c.classifier << " " << int(c.flags));
    RestKind t("vantor/it/kinds/itmetalb");
    t.damager = c.damager;
    // The sub-fighter answer has to reach kCount as a whole word, unlike the index below, which is
    // cut to 0x87.
    t.sub = 0x80000001;
    t.index = 0x12345687;  // only the low byte is the player index
    t.f.set_u16(kAttacker, c.classifier);
    t.f.set_u8(kItem + 0xDCF, c.flags);
    EXPECT_EQ(t.call(kMetalDmgReceived, {}, kGObj), 1u);
    // Looking up the damager is the one call made in every case; the four others follow, in this
    // order, only when a fighter is turned to metal.
    std::vector<u32> want = {kTakeOwner};
    if (c.metal) want.insert(want.end(), {kApplyMetal, kIsSub, kPlayerIndex, kCount});
    // ASSERT stops the test on a wrong call list, so the indexing below cannot run past its end.
    ASSERT_EQ(t.targets(), want);
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    // The function opens a 40-byte frame, seen here as the stack pointer at its first call.
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 40);
    if (c.metal) {
      const auto& calls = t.f.calls();
      EXPECT_EQ(calls[1].arg(3), kAttacker);
      EXPECT_EQ(calls[1].arg(4), kGObj);
      EXPECT_EQ(calls[2].arg(3), kAttacker);
      EXPECT_EQ(calls[3].arg(3), kAttacker);
      EXPECT_EQ(calls[4].arg(3), 0x87u);
      EXPECT_EQ(calls[4].arg(4), 0x80000001u);
      EXPECT_EQ(calls[4].arg(5), kGObj);
    }
    // The last damager is forgotten only when a damager was found and no
    // fighter was turned to metal.
    const bool cleared = c.damager != 0 && !c.metal;
    EXPECT_EQ(t.u32_at(kItem + 0xCEC), cleared ? 0u : kLastDamager);
    // Looks at the stores and not just the value, so even writing the old damager back would count
    // as a failure in the cases that must leave the item alone.
    const bool stored = !t.stores_within(kItem, 0xFCC).empty();
    EXPECT_EQ(stored, cleared);
  }
}

TEST(MetalBoxDamage, WithTheFighterLibrarysOwnIndexAndSubFighterPorts) {
  struct Case {
    u8 slot, sub_byte;
    u32 index, sub;
  };
  // The slot byte is widened without a sign, so 0x85 stays 0x85 and 0xFF stays 0xFF. The
  // sub-fighter answer is bit 0x08 as 0 or 1: 0xF7 has every other bit set and gives 0, while 0x08
  // and 0x0F give 1.
  for (const Case c : {Case{0x85, 0xF7, 0x85, 0}, Case{0xFF, 0x08, 0xFF, 1}, Case{0x03, 0x0F, 0x03, 1}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << int(c.slot) << " " << int(c.sub_byte));
    RestKind t("vantor/it/kinds/itmetalb", true);
    t.f.set_u16(kAttacker, 4);
    // The library reaches the fighter's record through the object's +0x2C pointer, so the
    // classifier sits on the object and the slot and flag bytes on the fighter.
    t.f.set_u32(kAttacker + 0x2C, kFighter);
    t.f.set_u8(kFighter + 0x0C, c.slot);
    t.f.set_u8(kFighter + 0x221F, c.sub_byte);
    t.f.set_u8(kItem + 0xDCF, 0x02);
    EXPECT_EQ(t.call(kMetalDmgReceived, {}, kGObj), 1u);
    const auto counted = t.f.calls_to(kCount);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].arg(3), c.index);
    EXPECT_EQ(counted[0].arg(4), c.sub);
    EXPECT_EQ(counted[0].arg(5), kGObj);
  }
}

TEST(RestKindLanding, StopsDeadBeforeAnyCallThenRests) {
  RestKind t("vantor/it/kinds/itmetalb");
  // The three words start at -6.5, so finding zeros later proves that the landing wrote them.
  for (u32 i = 0; i < 3; ++i) t.f.set_f32(kItem + 0x40 + 4 * i, -6.5f);
  t.f.stub(kOnFloor, [](rt::Cpu& c) {
    // Checked inside the first call, which fixes the order: the words must already be zero when
    // kOnFloor runs. Comparing raw words also rules out a negative zero.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(c, kItem + 0x40 + 4 * i), 0u);
  });
  t.call(kMetalLand, {}, kGObj);
  // The stores run downwards, +0x48 first, and nothing else in the item may be written.
  EXPECT_EQ(t.stores_within(kItem, 0xFCC), (std::vector<u32>{0x48, 0x44, 0x40}));
  ASSERT_EQ(t.targets(), (std::vector<u32>{kOnFloor, kEnterState}));
  for (const testing::StubCall& c : t.f.calls()) {
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.sp, testing::kStackTop - 24);
  }
  EXPECT_EQ(t.f.calls()[1].arg(4), 0u);
  EXPECT_EQ(t.f.calls()[1].arg(5), 2u);
}

// Four falling functions, two per unit, each expected to make a single call with the pair from the
// common attributes and a frame of 8 bytes.
TEST(RestKindPhysics, FallingHandsOnTheCommonGravityAndTerminalSpeed) {
  for (const auto& [unit, fn] : std::vector<std::pair<const char*, u32>>{{"vantor/it/kinds/itmetalb", 0x802954C8},
                                                                         {"vantor/it/kinds/itmetalb", 0x8029557C},
                                                                         {"vantor/it/kinds/itspycloak", 0x80295D34},
                                                                         {"vantor/it/kinds/itspycloak", 0x80295DE8}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    RestKind t(unit);
    t.call(fn, {}, kGObj);
    t.expect_single_call(kFall, kGObj);
    EXPECT_EQ(t.f.calls()[0].farg(1), 0.09375);
    EXPECT_EQ(t.f.calls()[0].farg(2), -2.875);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
  }
}

// One callback's expectations. A callee of 0 means that no call may happen. A zero r4 or r5 means
// that the argument is not checked, so a row cannot ask for an argument of 0. The result flag says
// whether r3 is compared at all.
struct Row {
  u32 fn, callee, r4, r5;
  bool result;
  u32 r3;
  u32 frame;
};

// Runs each row on a fresh fixture and compares only the first recorded call, so callbacks that
// make a second one have that checked in a test of their own. A failing ASSERT returns from this
// helper and skips the remaining rows.
void run_rows(const char* unit, const std::vector<Row>& rows) {
  for (const Row& c : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    RestKind t(unit);
    // Distinct answers separate a result that is passed on from one that is replaced: the reflect
    // row expects 0x2468ACE0 back, while the kBounceVictim row expects 0 in spite of the 0x77.
    t.answer(kReflect, 0x2468ACE0);
    t.answer(kBounceVictim, 0x77);
    t.answer(kEnterState, 0x77);
    // kDeparting goes in as the second argument, and the kDropRefs rows expect to find it again in
    // r4.
    const u32 r3 = t.call(c.fn, {}, kGObj, kDeparting);
    if (c.callee == 0) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.log.empty());
    } else {
      ASSERT_FALSE(t.f.calls().empty());
      const testing::StubCall& call = t.f.calls()[0];
      EXPECT_EQ(call.target, c.callee);
      EXPECT_EQ(call.arg(3), kGObj);
      if (c.r4 != 0) {
        EXPECT_EQ(call.arg(4), c.r4);
      }
      if (c.r5 != 0) {
        EXPECT_EQ(call.arg(5), c.r5);
      }
      // At the first call the stack pointer is lower by the frames opened so far, so frame is
      // their sum and not always that of one function.
      EXPECT_EQ(call.sp, testing::kStackTop - c.frame);
    }
    if (c.result) {
      EXPECT_EQ(r3, c.r3);
    }
  }
}

TEST(RestKindCallbacks, ScrewBall) {
  // The first row has a frame of 16 because two 8-byte frames are open: the function's own and
  // that of the fall entry it goes through. The fall entry's own row shows 8.
  run_rows("vantor/it/kinds/itscball", {
                                           {0x80294AB0, kEnterState, 1, 2, false, 0, 16},  // through its fall entry
                                           {0x80294B20, 0, 0, 0, true, 0, 0},
                                           {0x80294B28, 0, 0, 0, false, 0, 0},
                                           {0x80294B2C, kGroundStep, kScballFall, 0, true, 0, 8},
                                           {kScballFall, kEnterState, 1, 2, false, 0, 8},
                                           {0x80294B80, 0, 0, 0, true, 0, 0},
                                           {0x80294BB8, kAirStep, kScballLand, 0, true, 0, 8},
                                           {0x80294BE4, kEnterState, 2, 2, false, 0, 8},
                                           {0x80294C0C, 0, 0, 0, true, 0, 0},
                                           {0x80294C3C, kEnterState, 3, 6, false, 0, 8},
                                           {0x80294C64, 0, 0, 0, true, 0, 0},
                                           {0x80294CB8, kAirStep, kScballLand, 0, true, 0, 8},
                                           {0x80294CE4, kEnterState, 4, 2, false, 0, 8},
                                           {0x80294D0C, 0, 0, 0, true, 0, 0},
                                           {0x80294D14, 0, 0, 0, false, 0, 0},
                                           {0x80294D18, kEitherStep, kScballLand, kScballFall, true, 0, 8},
                                           {0x80294D4C, 0, 0, 0, true, 1, 0},
                                           {0x80294D54, 0, 0, 0, true, 1, 0},
                                           {0x80294D5C, kReflect, 0, 0, true, 0x2468ACE0, 8},
                                           {0x80294D7C, kBounceVictim, 0, 0, true, 0, 8},
                                       });
}

TEST(RestKindCallbacks, MetalBox) {
  // The spawn callback 0x802953C8 is not in this table, because it also changes a flag bit and a
  // row has no field for that; it has a separate test below. The ground step row has a frame of
  // 24.
  run_rows("vantor/it/kinds/itmetalb", {
                                           {0x8029544C, 0, 0, 0, true, 0, 0},
                                           {0x80295454, 0, 0, 0, false, 0, 0},
                                           {0x80295458, kGroundStep, kMetalFall, 0, true, 0, 24},
                                           {kMetalFall, kEnterState, 1, 2, false, 0, 8},
                                           {0x802954C0, 0, 0, 0, true, 0, 0},
                                           {0x802954F8, kAirStep, kMetalLand, 0, true, 0, 8},
                                           {0x80295524, kEnterState, 2, 2, false, 0, 8},
                                           {0x8029554C, 0, 0, 0, true, 0, 0},
                                           {0x80295684, kEnterState, 4, 2, false, 0, 8},
                                           {0x802956AC, 0, 0, 0, true, 0, 0},
                                           {0x802956B4, 0, 0, 0, false, 0, 0},
                                           {0x802956B8, kEitherStep, kMetalLand, kMetalFall, true, 0, 8},
                                           {0x802956EC, kDropRefs, kDeparting, 0, false, 0, 8},
                                       });
}

TEST(RestKindCallbacks, CloakingItem) {
  // From the second row on, these match the metal box rows one for one, with this unit's own
  // landing and fall entries as the callbacks. The spawn callback can be a plain row here, since
  // its expectation is just the state change.
  run_rows("vantor/it/kinds/itspycloak", {
                                             {0x80295C48, kEnterState, 1, 2, false, 0, 16},  // through its fall entry
                                             {0x80295CB8, 0, 0, 0, true, 0, 0},
                                             {0x80295CC0, 0, 0, 0, false, 0, 0},
                                             {0x80295CC4, kGroundStep, kCloakFall, 0, true, 0, 24},
                                             {kCloakFall, kEnterState, 1, 2, false, 0, 8},
                                             {0x80295D2C, 0, 0, 0, true, 0, 0},
                                             {0x80295D64, kAirStep, kCloakLand, 0, true, 0, 8},
                                             {0x80295D90, kEnterState, 2, 2, false, 0, 8},
                                             {0x80295DB8, 0, 0, 0, true, 0, 0},
                                             {0x80295E4C, kEnterState, 4, 2, false, 0, 8},
                                             {0x80295E74, 0, 0, 0, true, 0, 0},
                                             {0x80295E7C, 0, 0, 0, false, 0, 0},
                                             {0x80295E80, kEitherStep, kCloakLand, kCloakFall, true, 0, 8},
                                             {0x80295EB4, kDropRefs, kDeparting, 0, false, 0, 8},
                                         });
}

TEST(RestKindCallbacks, SpawnedFallsAndTheMetalBoxFirstClearsItsBit) {
  // 0xFF becomes 0xFE and 0x01 becomes 0x00, so only the lowest bit goes. Starting from 0x00
  // covers the case where it is already clear.
  for (const u8 flags : {u8(0xFF), u8(0x01), u8(0x00)}) {
    RestKind t("vantor/it/kinds/itmetalb");
    t.f.set_u8(kItem + 0xDCE, flags);
    // The check runs inside the call, so clearing the bit only after entering the state would fail
    // even though the final byte would be right.
    t.f.stub(kEnterState, [](rt::Cpu& c) { EXPECT_EQ(rt::read8(c, kItem + 0xDCE) & 1, 0); });
    t.call(0x802953C8, {}, kGObj);
    EXPECT_EQ(t.u8_at(kItem + 0xDCE), flags & 0xFE);
    t.expect_single_call(kEnterState, kGObj, 1, 2);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 16);  // its own frame and its fall entry's
    const auto item_stores = t.stores_within(kItem, 0xFCC);
    // Exactly one store to the item is expected for all three values, so the byte is written back
    // even when the bit was already clear.
    EXPECT_EQ(item_stores, (std::vector<u32>{0xDCE}));
  }
}

TEST(RestKindCallbacks, GroundedStepsTurnTheModelAfterTheStep) {
  for (const auto& [unit, fn, lost] :
       std::vector<std::tuple<const char*, u32, u32>>{{"vantor/it/kinds/itmetalb", 0x80295458, kMetalFall},
                                                      {"vantor/it/kinds/itspycloak", 0x80295CC4, kCloakFall}}) {
    RestKind t(unit);
    EXPECT_EQ(t.call(fn, {}, kGObj), 0u);
    // The step has to come first and the slope second; both are expected even though the result is
    // 0.
    ASSERT_EQ(t.targets(), (std::vector<u32>{kGroundStep, kSlope}));
    EXPECT_EQ(t.f.calls()[0].arg(4), lost);
    EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[1].sp, testing::kStackTop - 24);
  }
}

TEST(RestKindCallbacks, StateThreeCollisionReportsTheFloorTestAsOneOrZero) {
  for (const auto& [unit, fn] : std::vector<std::pair<const char*, u32>>{{"vantor/it/kinds/itmetalb", 0x802955AC},
                                                                         {"vantor/it/kinds/itspycloak", 0x80295E18}})
    for (const u32 floor : {0u, 1u, 2u, 0x80000000u, 0xFFFFFFFFu}) {
      RestKind t(unit);
      t.answer(kFloorTest, floor);
      EXPECT_EQ(t.call(fn, {}, kGObj), floor != 0 ? 1u : 0u);
      t.expect_single_call(kFloorTest, kGObj);
      EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    }
}

}  // namespace
}  // namespace item_metal_box_screw_ball_cloak_test
}  // namespace korv::game::item_metal_box_screw_ball_cloak_test
