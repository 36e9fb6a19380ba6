// Lattik's kind hooks and its forward strong attack on the port fixture:
// load and death, the item hooks, the flash and the colour getters, the
// removal of every prop, and the torch's members and the state's callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_lattik_base_torch_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// These are the addresses of the Lattik callbacks under test. A test fills fighter memory, names
// the calls a callback may make with plant, runs it by address, then checks the recorded calls and
// the changed fields. An address that does not match the registered unit would run the wrong
// routine.
constexpr u32 kOnDeath = 0x8014A250, kOnLoad = 0x8014A37C, kOnDamage = 0x8014A4CC, kOnDamageInAir = 0x8014A538;
constexpr u32 kOnItemPickup = 0x8014A5B8, kOnItemInvisible = 0x8014A698, kOnItemVisible = 0x8014A6E0;
constexpr u32 kOnItemDrop = 0x8014A728, kFlash = 0x8014A77C, kLoadSpecialAttrs = 0x8014A7B4;
constexpr u32 kModelColour = 0x8014A7F4, kOutlineColour = 0x8014A814, kOnAbsorb = 0x8014A828;

constexpr u32 kTorchSetup = 0x8014A848, kTorchDetach = 0x8014A904, kTorchDestroy = 0x8014A938;
constexpr u32 kTorchEnterHitlag = 0x8014A990, kTorchExitHitlag = 0x8014A9C0, kTorchCheck = 0x8014A9F0;
constexpr u32 kS4Enter = 0x8014AA10, kS4Anim = 0x8014AA88, kS4Iasa = 0x8014AAC4, kS4Phys = 0x8014AAF4;
constexpr u32 kS4Coll = 0x8014AB14;

constexpr u32 kPartsReset = 0x80074A4C, kRegisterItem = 0x8026B3F8, kMaterial = 0x800BFB4C, kColour = 0x800BFFD0;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48;
constexpr u32 kHideSlot = 0x80070CC4, kAbsorbThink = 0x8014D9B4;
// The removals stand in the order the damage hook must make them, which is not address order, so
// sorting this list would break the order check. The third entry is kTorchDestroy.
constexpr u32 kDestroys[] = {0x8014BF7C, 0x8014ACB0, 0x8014A938, 0x8014B12C, 0x8014B320,
                             0x8014B514, 0x8014C5CC, 0x8014CCD8, 0x8014DFFC};
constexpr u32 kJointPosition = 0x8000B1CC, kTorchSpawn = 0x802C68F8, kTorchRemoval = 0x802C6A2C;
constexpr u32 kTorchItemEnter = 0x802C6A78, kTorchItemExit = 0x802C6A98;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kWaitIasa = 0x8008A4D4;
constexpr u32 kAttackPhysics = 0x80084FA8, kGroundStep = 0x80084104;

// Each block of test data has its own address, so a pointer found in a field or an argument tells
// which block it came from.
constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kParts = 0x80644000, kJoint = 0x80645000, kTorch = 0x80A10000, kOut = 0x80646000;

// Builds the data the load hook reads: a template of 148 bytes, an empty buffer that it is copied
// into, and a table of eleven item pointers. Part entries are 16 bytes apart, so part 32 sits at
// kParts + 0x200 and leads to kJoint.
struct LattikBase : ft_state_test::FighterStateFixture {
  LattikBase() {
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattik");
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattikattacks4");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Every template word carries its own offset, so a copied value shows where it came from:
    // offset 0x14 holds 0x81828380 + 0x14.
    for (u32 i = 0; i < 148; i += 4) f.set_u32(kTemplate + i, 0x81828380 + i);
    for (u32 i = 0; i < 11; ++i) f.set_u32(kItems + 4 * i, 0x80A00000 + i);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 16 * 32, kJoint);
    set_field(0x2C, -1.0f);
  }
};

TEST_F(LattikBase, LoadColoursTheModelAndFilesTenItemKinds) {
  plant(kOnLoad, {kMaterial, kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem,
                  kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem});
  // The three seeds show single bits changing: 0xFF to 0xFD clears 0x02, 0x80 to 0xC0 sets 0x40,
  // and 0x01 to 0x81 sets 0x80, with the other bits kept.
  f.set_u8(kFighter + 0x2222, 0xFF);
  f.set_u8(kFighter + 0x2223, 0x80);
  f.set_u8(kFighter + 0x2224, 0x01);
  f.set_u32(kFighter + 0x2238, 3);
  // This byte indexes the colours that start at buffer + 4, four bytes each, so 2 selects buffer +
  // 12.
  f.set_u8(kFighter + 0x619, 2);
  run(kOnLoad);
  EXPECT_EQ(byte(0x2222), 0xFD);
  EXPECT_EQ(byte(0x2223), 0xC0);
  EXPECT_EQ(byte(0x2224), 0x81);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(word(0x2238), 0u);
  EXPECT_EQ(word(0x3C), 0x81828380u);
  EXPECT_EQ(word(0x614), 0x81828380u + 0x14);
  // The eleventh table entry goes to a fighter field instead of being registered; only the first
  // ten are items.
  EXPECT_EQ(word(0x5C8), 0x80A0000Au);
  EXPECT_EQ(f.calls_to(kMaterial).at(0).arg(4), kBuffer + 4 + 8);
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 10u);
  // The kinds are not one run: the tenth item is 124, and 123 is skipped.
  const u32 kinds[] = {114, 115, 116, 117, 118, 119, 120, 121, 122, 124};
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80A00000 + i);
    EXPECT_EQ(items[i].arg(4), kinds[i]);
  }
  // Wiping the buffer first proves that the second routine copies the template by itself. Offset
  // 0x90 is the last word of the 148 bytes, so the check also covers the end of the copy.
  for (u32 i = 0; i < 148; i += 4) f.set_u32(kBuffer + i, 0);
  run(kLoadSpecialAttrs);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0x90), 0x81828380u + 0x90);
}

TEST_F(LattikBase, DeathResetsTheGroupsAndVariablesButKeepsTheFill) {
  plant(kOnDeath, std::vector<u32>(11, kPartsReset));
  // A nonzero pattern in the whole range makes an untouched word visible. Only 0x2238 may still
  // hold it afterwards, because the fill level outlives a death.
  for (u32 o = 0x222C; o <= 0x226C; o += 4) f.set_u32(kFighter + o, 0x80808080);
  run(kOnDeath);
  const auto groups = f.calls_to(kPartsReset);
  ASSERT_EQ(groups.size(), 11u);
  for (u32 g = 0; g < 11; ++g) {
    EXPECT_EQ(groups[g].arg(4), g);
    // Groups 0, 2 and 3 start on variant 0; the other eight start on -1, which is compared here as
    // an unsigned word.
    EXPECT_EQ(groups[g].arg(5), g == 0 || g == 2 || g == 3 ? 0u : 0xFFFFFFFFu);
  }
  EXPECT_EQ(word(0x222C), 1u);
  EXPECT_EQ(word(0x2230), 0u);
  EXPECT_EQ(word(0x2234), 0u);
  EXPECT_EQ(word(0x2238), 0x80808080u);
  EXPECT_EQ(word(0x223C), 0u);
  EXPECT_EQ(word(0x2240), 1u);
  EXPECT_EQ(word(0x2244), 3u);
  for (u32 o = 0x2248; o <= 0x226C; o += 4) EXPECT_EQ(word(o), 0u);
}

TEST_F(LattikBase, ItemHooksUseGroupOne) {
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  answer(kHoldKind, 4);
  // Register r4 carries the second argument. It is set again before the drop hook because calls in
  // between are free to change it.
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemPickup);
  EXPECT_EQ(f.calls_to(kShowSlot).at(0).arg(4), 1u);
  f.clear_calls();
  run(kOnItemVisible);
  run(kOnItemInvisible);
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemDrop);
  // The calls were cleared after the pickup, so this list covers the visible, invisible and drop
  // hooks alone. The second hide call is therefore the one from the drop.
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kShowSlot, kIsHeavy, kHideSlot, kSetVariant, kHideSlot}));
  EXPECT_EQ(f.calls_to(kHideSlot).at(1).arg(4), 1u);
}

TEST_F(LattikBase, FlashColoursAndAbsorb) {
  plant(kFlash, {kColour});
  plant(kOnAbsorb, {kAbsorbThink});
  f.set_u32(kFighter + 0x2D4, kBuffer);
  // Calls add up over the three fill levels, so a size of one means that exactly one of 2, -1 and
  // 3 flashes.
  for (const u32 fill : {2u, 0xFFFFFFFFu, 3u}) {
    f.set_u32(kFighter + 0x2238, fill);
    run(kFlash);
  }
  const auto flashes = f.calls_to(kColour);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0].arg(3), kFighter);
  EXPECT_EQ(flashes[0].arg(4), 5u);
  EXPECT_EQ(flashes[0].arg(5), 0u);

  // Colour index 3 reads buffer + 4 + 12, the word just before the outline colour at + 0x14. The
  // different values would expose an index that is off by one.
  f.set_u32(kBuffer + 4 + 4 * 3, 0xF1E2D3C4);
  f.set_u32(kBuffer + 0x14, 0x8899AABB);
  f.set_u8(kFighter + 0x619, 3);
  f.cpu().regs.gpr[4] = kOut;
  run(kModelColour);
  EXPECT_EQ(rt::read32(f.cpu(), kOut), 0xF1E2D3C4u);
  f.cpu().regs.gpr[4] = kOut + 4;
  run(kOutlineColour);
  EXPECT_EQ(rt::read32(f.cpu(), kOut + 4), 0x8899AABBu);

  run(kOnAbsorb);
  EXPECT_EQ(f.calls_to(kAbsorbThink).at(0).arg(3), kGObj);
}

TEST_F(LattikBase, RemovalOfEveryPropOnTheGroundOnlyWhenAirborne) {
  plant(kOnDamage, std::vector<u32>(std::begin(kDestroys), std::end(kDestroys)));
  plant(kOnDamageInAir, std::vector<u32>(std::begin(kDestroys), std::end(kDestroys)));
  run(kOnDamage);
  EXPECT_EQ(order(), std::vector<u32>(std::begin(kDestroys), std::end(kDestroys)));
  f.clear_calls();
  // A zero at 0xE0 makes the air variant return without a call, while 1 makes it run all nine
  // removals.
  f.set_u32(kFighter + 0xE0, 0);
  run(kOnDamageInAir);
  EXPECT_TRUE(order().empty());
  f.set_u32(kFighter + 0xE0, 1);
  run(kOnDamageInAir);
  EXPECT_EQ(order().size(), 9u);
}

TEST_F(LattikBase, TorchSetupSpawnsAtPart32AndKeepsOtherHooks) {
  plant(kTorchSetup, {kJointPosition, kTorchSpawn});
  answer(kTorchSpawn, kTorch);
  // The hook already in 0x21E4 must survive the setup. The setup's own address is put in 0x21BC to
  // show that it takes itself out after running once.
  f.set_u32(kFighter + 0x21E4, 0x80123456);
  f.set_u32(kFighter + 0x21BC, kTorchSetup);
  run(kTorchSetup);
  const auto at = f.calls_to(kJointPosition).at(0);
  EXPECT_EQ(at.arg(3), kJoint);
  EXPECT_EQ(at.arg(4), 0u);
  const auto spawn = f.calls_to(kTorchSpawn).at(0);
  // The spawn must receive the same pointer that the joint query wrote its position to.
  EXPECT_EQ(spawn.arg(4), at.arg(5));
  EXPECT_EQ(spawn.arg(5), 32u);
  EXPECT_EQ(word(0x2254), kTorch);
  EXPECT_EQ(word(0x21E4), 0x80123456u);
  EXPECT_EQ(word(0x21DC), kOnDamage);
  EXPECT_EQ(word(0x21D4), kTorchEnterHitlag);
  EXPECT_EQ(word(0x21D8), kTorchExitHitlag);
  EXPECT_EQ(word(0x21BC), 0u);
}

TEST_F(LattikBase, TorchHitlagDetachDestroyAndCheck) {
  plant(kTorchEnterHitlag, {kTorchItemEnter});
  plant(kTorchExitHitlag, {kTorchItemExit});
  plant_sites(kTorchDetach, {kTorchExitHitlag});
  plant_sites(kTorchDestroy, {kTorchRemoval, kTorchExitHitlag});
  // The destroy's exit-hitlag call runs for real, so the recorded order shows the item call made
  // inside it.
  stand_in(kTorchRemoval);
  run(kTorchEnterHitlag);
  EXPECT_TRUE(order().empty());
  f.set_u32(kFighter + 0x2254, kTorch);
  run(kTorchEnterHitlag);
  run(kTorchDestroy);
  EXPECT_EQ(order(), (std::vector<u32>{kTorchItemEnter, kTorchRemoval, kTorchItemExit}));
  EXPECT_EQ(f.calls_to(kTorchRemoval).at(0).arg(3), kTorch);
  EXPECT_EQ(word(0x2254), 0u);
  f.set_u32(kFighter + 0x2254, kTorch);
  run(kTorchDetach);
  EXPECT_EQ(word(0x2254), 0u);
  // State 346 is the only one of the three that answers 0; its neighbours on both sides answer 1.
  for (const auto& [state, outside] : {std::pair{346u, 0u}, {345u, 1u}, {347u, 1u}}) {
    f.set_u32(kFighter + 0x10, state);
    run(kTorchCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], outside) << state;
  }
}

TEST_F(LattikBase, ForwardStrongAttackStateAndCallbacks) {
  plant(kS4Enter, {kChangeMotionState, kFirstFrame});
  plant(kS4Anim, {kFramesLeft, kIdle});
  plant(kS4Iasa, {kWaitIasa});
  plant(kS4Phys, {kAttackPhysics});
  plant(kS4Coll, {kGroundStep, kOnDamageInAir});
  // Entering must clear bit 0x80 and keep the rest, giving 0x7F. That bit later decides whether
  // the input callback does anything.
  f.set_u8(kFighter + 0x2218, 0xFF);
  f.set_u32(kFighter + 0x2200, 7);
  run(kS4Enter);
  EXPECT_EQ(state_changes().at(0).state, 346u);
  EXPECT_EQ(byte(0x2218), 0x7F);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x21BC), kTorchSetup);
  // The first run has bit 0x80 clear and must call nothing, so the list below holds kWaitIasa
  // once. The list starts at index 2 to skip the two calls made on entry.
  run(kS4Iasa);
  f.set_u8(kFighter + 0x2218, 0x80);
  run(kS4Iasa);
  run(kS4Anim);
  run(kS4Phys);
  run(kS4Coll);
  EXPECT_EQ(targets_since(2),
            (std::vector<u32>{kWaitIasa, kFramesLeft, kIdle, kAttackPhysics, kGroundStep, kOnDamageInAir}));
}

}  // namespace
}  // namespace korv::game::ft_lattik_base_torch_smoke
