// Jaskel's base unit and neutral special on the port fixture: the load with
// its attribute copy and the fireball's item data, the spawn reset, the menu
// fighter's two motion hooks, and the fireball throw: its entries, the shot
// per script request with its effect, the interrupts after the signal and
// the ground/air switches at the frame reached.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_jaskel_base_neutral_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kBase[] = "vantor/ft/kinds/ftJaskel/ftjaskel";
constexpr char kNeutral[] = "vantor/ft/kinds/ftJaskel/ftjaskelspecialn";

// Guest addresses serve as names here: the same constant tells run what to enter, plant what to
// stand in for, and order what was called.
constexpr u32 kOnDeath = 0x801422E8, kOnLoad = 0x80142324, kLoadAttrs = 0x8014254C;
constexpr u32 kDemoCallbacks = 0x8014260C, kMotionFile = 0x80142640;
constexpr u32 kPartVariant = 0x80074A4C, kFileItem = 0x8026B3F8;
constexpr u32 kPickup = 0x80142388, kInvisible = 0x80142468, kVisible = 0x801424B0, kDrop = 0x801424F8;
constexpr u32 kKnockbackEnter = 0x80142584, kKnockbackExit = 0x801425C8;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kRequest = 0x80070FB4, kShow = 0x80070C48;
constexpr u32 kRemove = 0x80070CC4, kPartValue = 0x800704F0;

constexpr u32 kNEnter = 0x8014267C, kAirNEnter = 0x801426EC, kNAnim = 0x8014275C, kAirNAnim = 0x80142798;
constexpr u32 kNIasa = 0x801427D4, kAirNIasa = 0x80142804, kNPhys = 0x80142834, kAirNPhys = 0x80142854;
constexpr u32 kNColl = 0x80142874, kAirNColl = 0x801428E8, kFireSpawn = 0x8014295C;

constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kWaitIasa = 0x8008A4D4, kFallIasa = 0x800CCAAC, kGroundPhys = 0x80084F3C, kAirPhys = 0x80084DB0;
constexpr u32 kGroundColl = 0x80082708, kAirColl = 0x80081D0C, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kBoneIndex = 0x8007500C, kJointPosition = 0x8000B1CC, kFireball = 0x802C01AC;
constexpr u32 kEffect = 0x8005FDDC;

// The blocks lie 0x1000 apart, so the 152-byte attribute block and the guard word behind it cannot
// run into the next one.
constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kParts = 0x80644000;

struct JaskelBaseNeutral : ft_state_test::FighterStateFixture {
  JaskelBaseNeutral() {
    f.register_unit(kBase);
    f.register_unit(kNeutral);
    // This is the animation frame a ground/air switch has to carry over; the switch test expects
    // 9.0 back in the state change.
    set_field(0x894, 9.0f);
  }
};

// Load follows three pointers: the kind data at 0x10C leads to the template at +0x4 and the item
// list at +0x48, and 0x2D8 gives the fighter's own buffer, whose address must end up in 0x2D4.
TEST_F(JaskelBaseNeutral, LoadCopiesTheBlockAndFilesTheFireball) {
  plant(kOnLoad, {kFileItem});
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x4, kTemplate);
  f.set_u32(kKindData + 0x48, kItems);
  f.set_u32(kItems, 0x80645000);
  f.set_u32(kFighter + 0x2D8, kBuffer);
  // A word holds its own offset, so a copy shifted by one word shows: offset 148 must read
  // 0x80A0B094.
  for (u32 i = 0; i < 152; i += 4) f.set_u32(kTemplate + i, 0x80A0B000 + i);
  // This guard sits just past the 38 words; if it turned up in the buffer, the copy ran too far.
  f.set_u32(kTemplate + 152, 0xDEADBEEF);
  run(kOnLoad);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 148), 0x80A0B000u + 148);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 152), 0u);
  const auto filed = f.calls_to(kFileItem).at(0);
  EXPECT_EQ(filed.arg(3), 0x80645000u);
  EXPECT_EQ(filed.arg(4), 105u);
  // The reload overwrites the live block in place.
  f.set_u32(kBuffer, 0);
  // The reload finds its target through 0x2D4, so it depends on the load above having run.
  run(kLoadAttrs);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer), 0x80A0B000u);
}

TEST_F(JaskelBaseNeutral, DeathResetsGroupZeroAndTheKindWord) {
  plant(kOnDeath, {kPartVariant});
  // A nonzero pattern in all four bytes shows that the whole word is cleared, not one byte of it.
  f.set_u32(kFighter + 0x2234, 0x80808080);
  run(kOnDeath);
  const auto call = f.calls_to(kPartVariant).at(0);
  EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(call.arg(4), 0u);
  EXPECT_EQ(call.arg(5), 0u);
  EXPECT_EQ(word(0x2234), 0u);
}

TEST_F(JaskelBaseNeutral, ItemAndKnockbackHooksUseGroupOne) {
  plant(kPickup, {kIsHeavy, kHoldKind, kRequest, kShow});
  plant(kVisible, {kIsHeavy, kShow});
  plant(kInvisible, {kIsHeavy, kRemove});
  plant(kDrop, {kRequest, kRemove});
  for (const u32 fn : {kKnockbackEnter, kKnockbackExit}) plant(fn, {kPartValue, kPartValue});
  answer(kHoldKind, 3);
  auto& cpu = f.cpu();
  cpu.regs.gpr[4] = 1;
  run(kPickup);
  run(kVisible);
  run(kInvisible);
  // r4 is loaded again because the PowerPC calling convention lets the runs in between overwrite
  // it.
  cpu.regs.gpr[4] = 1;
  run(kDrop);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kHoldKind, kRequest, kShow, kIsHeavy, kShow, kIsHeavy, kRemove,
                                       kRequest, kRemove}));
  const auto request = f.calls_to(kRequest);
  // Hold kind 3 is sent on as 2, while the drop sends minus one.
  EXPECT_EQ(request.at(0).arg(4), 1u);
  EXPECT_EQ(request.at(0).arg(5), 2u);
  EXPECT_EQ(request.at(1).arg(5), 0xFFFFFFFFu);
  for (const auto& call : f.calls_to(kShow)) EXPECT_EQ(call.arg(4), 1u);
  for (const auto& call : f.calls_to(kRemove)) EXPECT_EQ(call.arg(4), 1u);
  run(kKnockbackEnter);
  run(kKnockbackExit);
  const auto values = f.calls_to(kPartValue);
  // Two calls come from each hook, so entries 0 and 1 belong to the enter and 2 and 3 to the exit.
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0].arg(4), 1u);
  EXPECT_EQ(values[0].farg(1), 3.0);
  EXPECT_EQ(values[1].arg(4), 0u);
  EXPECT_EQ(values[3].farg(1), 0.0);
}

TEST_F(JaskelBaseNeutral, DemoMotionHooks) {
  constexpr u32 p = 0x80650000, q = 0x80650010;
  auto& cpu = f.cpu();
  // Id 11 is the neighbour that must match neither compare and leave both output words as they
  // were.
  for (const auto& [id, number] : std::vector<std::pair<u32, u32>>{{9, 14}, {10, 15}, {11, 0xAAAAAAAA}}) {
    rt::write32(cpu, p, 0xAAAAAAAA);
    rt::write32(cpu, q, 0xAAAAAAAA);
    cpu.regs.gpr[4] = p;
    cpu.regs.gpr[5] = q;
    run(kDemoCallbacks, id);
    EXPECT_EQ(rt::read32(cpu, p), number) << id;
    EXPECT_EQ(rt::read32(cpu, q), number) << id;
  }
  // The two words are entries 14 and 15 of a table at 0x803D0A74: 14 * 4 = 56 and 15 * 4 = 60, the
  // offsets expected in r0 below.
  f.set_u32(0x803D0AAC, 0x80C0FFEE);
  f.set_u32(0x803D0AB0, 0x80BEEF00);
  run(kMotionFile, 9);
  EXPECT_EQ(cpu.regs.gpr[3], 0x80C0FFEEu);
  EXPECT_EQ(cpu.regs.gpr[0], 56u);
  run(kMotionFile, 10);
  EXPECT_EQ(cpu.regs.gpr[3], 0x80BEEF00u);
  EXPECT_EQ(cpu.regs.gpr[0], 60u);
}

TEST_F(JaskelBaseNeutral, NeutralEntriesAndTheShotPerRequest) {
  for (const u32 fn : {kNEnter, kAirNEnter}) plant(fn, {kChangeMotionState, kAnimStep});
  plant(kFireSpawn, {kBoneIndex, kJointPosition, kFireball, kBoneIndex, kEffect});
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2210, 0x80000000);
  run(kNEnter);
  run(kAirNEnter);
  EXPECT_EQ(state_changes().at(0).state, 341u);
  EXPECT_EQ(state_changes().at(1).state, 342u);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2210), 0u);
  EXPECT_EQ(word(0x21BC), kFireSpawn);
  // No request: nothing.
  f.clear_calls();
  // The entries have just cleared 0x2210, so the request bit is off.
  run(kFireSpawn);
  EXPECT_TRUE(order().empty());
  // Part entries are 16 bytes wide, so bone 2 selects the joint stored at kParts + 32.
  answer(kBoneIndex, 2);
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts + 32, 0x80646000);
  set_field(0x2C, -1.0f);
  // Bit 0x80 is the request and is used up by the shot; bit 0x01 is a bystander that must survive,
  // giving 0x01.
  f.set_u8(kFighter + 0x2210, 0x81);
  run(kFireSpawn);
  EXPECT_EQ(byte(0x2210), 0x01u);
  EXPECT_EQ(f.calls_to(kBoneIndex).at(0).arg(4), 23u);
  const auto spawn = f.calls_to(kFireball).at(0);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(5), 105u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1287u);
  EXPECT_EQ(effect.arg(5), 0x80646000u);
  // The effect takes the facing by address, which is why no float argument may be passed.
  EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
  EXPECT_FALSE(effect.float_args());
}

TEST_F(JaskelBaseNeutral, NeutralCallbacksAndSwitches) {
  plant(kNAnim, {kFramesLeft, kWait});
  plant(kAirNAnim, {kFramesLeft, kFall});
  plant(kNIasa, {kWaitIasa});
  plant(kAirNIasa, {kFallIasa});
  plant(kNPhys, {kGroundPhys});
  plant(kAirNPhys, {kAirPhys});
  plant(kNColl, {kGroundColl, kToAir, kChangeMotionState});
  plant(kAirNColl, {kAirColl, kToGround, kChangeMotionState});
  // With 0x2200 still zero the two interrupt callbacks call nothing, so the expected order has six
  // calls and not eight.
  for (const u32 fn : {kNAnim, kAirNAnim, kNIasa, kAirNIasa, kNPhys, kAirNPhys}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kWait, kFramesLeft, kFall, kGroundPhys, kAirPhys}));
  f.set_u32(kFighter + 0x2200, 1);
  run(kNIasa);
  run(kAirNIasa);
  EXPECT_EQ(f.calls_to(kWaitIasa).size(), 1u);
  EXPECT_EQ(f.calls_to(kFallIasa).size(), 1u);
  run(kNColl);  // no ground
  answer(kAirColl, 1);
  run(kAirNColl);  // landed
  ASSERT_EQ(state_changes().size(), 2u);
  EXPECT_EQ(state_changes().at(0).state, 342u);
  EXPECT_EQ(state_changes().at(0).flags, 0x5000u);
  EXPECT_EQ(state_changes().at(0).frame, 9.0);
  EXPECT_EQ(state_changes().at(1).state, 341u);
  EXPECT_EQ(word(0x21BC), kFireSpawn);
  EXPECT_EQ(word(0x2200), 1u);
  // Any nonzero answer is ground under the fighter, or a landing.
  for (const u32 yes : {2u, 0x80000000u}) {
    SCOPED_TRACE(yes);
    f.clear_calls();
    answer(kGroundColl, yes);
    answer(kAirColl, yes);
    run(kNColl);
    run(kAirNColl);
    EXPECT_TRUE(f.calls_to(kToAir).empty());
    EXPECT_EQ(f.calls_to(kToGround).size(), 1u);
    ASSERT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(state_changes()[0].state, 341u);
  }
}

}  // namespace
}  // namespace korv::game::ft_jaskel_base_neutral_smoke
