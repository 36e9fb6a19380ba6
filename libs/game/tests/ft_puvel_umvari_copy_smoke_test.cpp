// The copying kind's copy of Umvari's neutral special on the port fixture:
// the egg's tuning values, the entries and catches, the start, hold and lay
// states with the hat's animation, the situation swaps, the physics and
// collision rows and the let-go of a caught item.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_puvel_umvari_copy_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kJoint0;

// The code under test finds both records through a pointer held in a slot, so the constructor
// writes kHat and kKindData into the slots. The kind data needs one more load: its word at offset
// 4 points to kKindAttrs.
constexpr u32 kHatRecordSlot = 0x80459BC0, kHat = 0x80670000, kHatRoot = 0x80671000;
constexpr u32 kKindDataSlot = 0x804598C8, kKindData = 0x80672000, kKindAttrs = 0x80673000;

constexpr u32 kAnimReset = 0x8006EBA4, kFramesLeft = 0x8006F238, kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC,
              kAnimAll = 0x80370928, kCatch = 0x8007E2D0, kCatchMask = 0x8007E2F4, kZeroVel = 0x8007E2FC,
              kItemCaught = 0x802F2D98, kItemRelease = 0x802F2E7C, kEggItem = 0x802F2F34, kToAir = 0x8007D5D4,
              kToGround = 0x8007D7FC, kWait = 0x8008A2BC, kFall = 0x800CC730, kHatFrame = 0x8000BA0C,
              kBone = 0x8007500C, kJointPos = 0x8000B1CC, kRelease = 0x800DE2CC, kPrepare = 0x8010AA2C,
              kToEgg = 0x8010AC78, kGroundPhys = 0x80084F3C, kAirPhys = 0x80084EEC, kGroundColl = 0x8008403C,
              kAirColl = 0x80082C74;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8, kVictimCapture = 0x8010A930;

struct UmvariCopy : puvel_special_test::PuvelSpecialFixture {
  UmvariCopy() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialumvari") {
    f.set_u32(kHatRecordSlot, kHat);
    // Each word of the hat record holds 0xA000 plus its own offset, so an argument seen later
    // names the word it came from: 0xA014 can come only from offset 0x14.
    for (u32 off : {0x0Cu, 0x10u, 0x14u, 0x1Cu}) f.set_u32(kHat + off, 0xA000 + off);
    f.set_u32(kFighter + 0x223C, kHatRoot);
    f.set_u32(kKindDataSlot, kKindData);
    f.set_u32(kKindData + 4, kKindAttrs);
    // This is the frame the catches and swaps must hand on to the next state. 7.5 is neither zero
    // nor whole, so a restart from frame 0 or a truncated frame would show.
    set_field(0x894, 7.5f);
    // The state change clears both clean-up slots: each change of the move
    // installs them again after it.
    stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  }
  void expect_hooks() {
    EXPECT_EQ(word(0x21E4), kKoHook);
    EXPECT_EQ(word(0x21DC), kInterruptHook);
  }
  // Used between passes of a loop, so that hooks installed by the previous function cannot satisfy
  // expect_hooks for the next one.
  void clear_hooks() {
    f.set_u32(kFighter + 0x21E4, 0);
    f.set_u32(kFighter + 0x21DC, 0);
  }
};

TEST_F(UmvariCopy, TuningValuesComeFromBothAttributeBlocks) {
  // The first launch component is the attribute times the negated value at 0x2C: with -1.0 here
  // and 2.5 at 0x3AC it comes out as +2.5. The second component ignores the sign and the third is
  // zero.
  set_field(0x2C, -1.0f);
  attr(0x3AC, 2.5f);
  attr(0x3B0, 3.0f);
  f.cpu().regs.gpr[4] = 0x80680000;
  run(0x80109260);
  EXPECT_EQ(single(0x80680000), 2.5f);
  EXPECT_EQ(single(0x80680004), 3.0f);
  EXPECT_EQ(single(0x80680008), 0.0f);

  // The values are derived from the offsets so that neighbouring fields differ: 0x3B4 gives 0.25 *
  // 180 = 45, 0x3B8 gives 46, 0x3BC gives 47 and 0x3C0 gives 48. An accessor reading one field off
  // would fail.
  for (const auto& [fn, off] : {std::pair{0x8010929Cu, 0x3B4u}, std::pair{0x801092ACu, 0x3B8u},
                                std::pair{0x801092BCu, 0x3BCu}, std::pair{0x801092CCu, 0x3C0u}}) {
    attr(off, 0.25f * f32(off & 0xFF));
    run(fn);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.25f * f32(off & 0xFF)) << std::hex << fn;
  }
  // These four read the block reached through the kind data slot, not the fighter's own, so the
  // values are written straight to kKindAttrs: 98, 100, 102 and 104 in order.
  for (const auto& [fn, off] : {std::pair{0x801092DCu, 0x3C4u}, std::pair{0x801092F4u, 0x3C8u},
                                std::pair{0x8010930Cu, 0x3CCu}, std::pair{0x80109324u, 0x3D0u}}) {
    f.set_f32(kKindAttrs + off, 0.5f * f32(off & 0xFF));
    run(fn, 0x12345678);  // ignores r3
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.5f * f32(off & 0xFF)) << std::hex << fn;
  }
  f.set_u32(kKindAttrs + 0x3D4, 0x90);
  run(0x8010933C);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x90u);
  f.set_f32(kKindAttrs + 0x3D8, 4.0f);
  f.set_f32(kKindAttrs + 0x3DC, 5.0f);
  run(0x80109354, 0x80680010);
  EXPECT_EQ(single(0x80680010), 4.0f);
  EXPECT_EQ(single(0x80680014), 5.0f);
  EXPECT_EQ(single(0x80680018), 0.0f);
  // The ratio is 0x3E0 over 0x3B4, both from the kind's block: 3.0 / 4.0 = 0.75. The fighter's
  // block still holds 45 at 0x3B4 from the first loop, so a divisor taken from there would give
  // about 0.067.
  f.set_f32(kKindAttrs + 0x3E0, 3.0f);
  f.set_f32(kKindAttrs + 0x3B4, 4.0f);
  run(0x80109380);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.75);
  run(0x801093A0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xA00Cu);
  // This accessor hands back 0x2C with its sign as stored, unlike the launch speed above, which
  // negates it.
  set_field(0x2C, -1.0f);
  run(0x80109290);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -1.0);
}

TEST_F(UmvariCopy, HatGoesBackToItsStartAnimation) {
  plant(0x801093B4, {kAddAnim, kReqAnim, kAnimAll, kHatFrame});
  run(0x801093B4);
  EXPECT_EQ(f.calls_to(kAddAnim).at(0).arg(3), kHatRoot);
  // The start animation is the word at record offset 0x10. The move into the lay states takes
  // offset 0x14 on the ground and 0x1C in the air instead.
  EXPECT_EQ(f.calls_to(kAddAnim).at(0).arg(4), 0xA010u);
  EXPECT_EQ(f.calls_to(kHatFrame).at(0).farg(1), 0.0);
  // The whole call list is compared, so an extra or repeated step fails as well as a changed
  // order.
  EXPECT_EQ(order(), (std::vector<u32>{kAddAnim, kReqAnim, kAnimAll, kHatFrame}));
}

TEST_F(UmvariCopy, EntriesStartTheHatAndInstallTheCatch) {
  for (const auto& [fn, state, fighter_cb, item_cb] : {std::tuple{0x8010941Cu, 413u, 0x80109680u, 0x801095DCu},
                                                       std::tuple{0x801094FCu, 418u, 0x801097B8u, 0x80109714u}}) {
    f.clear_calls();
    // Both words start at 1 so that a clear can be told from an untouched word: an entry resets
    // 0x2200 and must leave 0x2204 alone.
    f.set_u32(kFighter + 0x2200, 1);
    f.set_u32(kFighter + 0x2204, 1);
    plant(fn, {kChangeMotionState, kAnimReset, kAddAnim, kReqAnim, kAnimAll, kCatch});
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(word(0x2204), 1u);
    // The catch takes two callbacks, one for a caught fighter and one for a caught item, and they
    // differ between ground and air. From state 413 they lead to 414 and 415, from state 418 to
    // 419 and 420, as the next test shows by running them directly.
    const auto c = f.calls_to(kCatch).at(0);
    EXPECT_EQ(c.arg(3), kFighter);
    EXPECT_EQ(c.arg(4), 4u);
    EXPECT_EQ(c.arg(5), fighter_cb);
    EXPECT_EQ(c.arg(6), item_cb);
    EXPECT_EQ(c.arg(7), kVictimCapture);
    expect_hooks();
  }
}

TEST_F(UmvariCopy, CatchesEnterTheHoldStatesAtTheFrameReached) {
  f.set_u32(kFighter + 0x1A60, 0x80690000);
  for (const auto& [fn, state, item] : {std::tuple{0x801095DCu, 415u, true}, std::tuple{0x80109680u, 414u, false},
                                        std::tuple{0x80109714u, 420u, true}, std::tuple{0x801097B8u, 419u, false}}) {
    f.clear_calls();
    clear_hooks();
    // 0x85 has bit 0x20 clear and others set, so the expected 0xA5 proves that the bit is added
    // with an OR: 0x85 | 0x20 = 0xA5. A plain store of 0x20 would lose the rest of the byte.
    f.set_u8(kFighter + 0x2222, 0x85);
    std::vector<u32> calls{kChangeMotionState, kCatchMask, kZeroVel};
    if (item) calls.insert(calls.begin(), kItemCaught);
    plant(fn, calls);
    run(fn);
    const auto sc = state_changes().at(0);
    EXPECT_EQ(sc.state, state);
    EXPECT_EQ(sc.flags, 0x81092u);
    EXPECT_EQ(sc.frame, 7.5);
    EXPECT_EQ(byte(0x2222), 0xA5);
    // 511 is 0x1FF, the nine low bits set. The lay states put the mask back to 0 once they let go,
    // so the two values must stay a pair.
    EXPECT_EQ(f.calls_to(kCatchMask).at(0).arg(4), 511u);
    EXPECT_EQ(f.calls_to(kItemCaught).size(), item ? 1u : 0u);
    // Only the item callbacks tell the item that it was caught, and they pass the pointer kept at
    // 0x1A60. The fighter callbacks must make no such call, even though that field is filled here.
    if (item) {
      EXPECT_EQ(f.calls_to(kItemCaught).at(0).arg(3), 0x80690000u);
    }
    expect_hooks();
  }
}

TEST_F(UmvariCopy, SwapsKeepTheFrameAndStartSwapsReinstallTheCatch) {
  for (const auto& [fn, state, air] : {std::tuple{0x8010984Cu, 418u, true}, std::tuple{0x801098ECu, 413u, false}}) {
    f.clear_calls();
    plant(fn, {air ? kToAir : kToGround, kChangeMotionState, kCatch});
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(state_changes().at(0).flags, 0x0C4C509Au);
    EXPECT_EQ(state_changes().at(0).frame, 7.5);
    // A swap during the start must install the callback of the state it enters. If the ground
    // callback survived a swap to 418, a later catch would enter ground state 414 in mid-air
    // instead of 419.
    EXPECT_EQ(f.calls_to(kCatch).at(0).arg(5), air ? 0x801097B8u : 0x80109680u);
    expect_hooks();
  }
  // Ground and air states pair up five apart: 414 with 419, 415 with 420, 416 with 421 and 417
  // with 422. A swap therefore keeps the phase of the move and whether it holds a fighter or an
  // item.
  for (const auto& [fn, state, air] :
       {std::tuple{0x8010998Cu, 420u, true}, std::tuple{0x80109A08u, 419u, true}, std::tuple{0x80109A84u, 415u, false},
        std::tuple{0x80109B00u, 414u, false}, std::tuple{0x80109B7Cu, 422u, true}, std::tuple{0x80109BF8u, 421u, true},
        std::tuple{0x80109C74u, 417u, false}, std::tuple{0x80109CF0u, 416u, false}}) {
    f.clear_calls();
    clear_hooks();
    plant(fn, {air ? kToAir : kToGround, kChangeMotionState});
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state) << std::hex << fn;
    // Differs from the flags of the start swaps, 0x0C4C509A, only in bit 0x8.
    EXPECT_EQ(state_changes().at(0).flags, 0x0C4C5092u);
    EXPECT_EQ(order().at(0), air ? kToAir : kToGround);
    // By the hold and lay states the catch has already happened, so unlike the start swaps these
    // must not install it again. The clean-up hooks are still needed, since the state change wipes
    // them.
    EXPECT_TRUE(f.calls_to(kCatch).empty());
    expect_hooks();
  }
}

TEST_F(UmvariCopy, StartStatesStepTheHatAndEndWithTheAnimation) {
  for (const auto& [fn, ending] : {std::pair{0x80109D6Cu, kWait}, std::pair{0x80109DB8u, kFall}}) {
    f.clear_calls();
    plant(fn, {kAnimAll, kFramesLeft, ending});
    // With frames left, the run may only step the hat and ask for the remaining count; the exact
    // call list also proves that the ending was not called.
    answer(kFramesLeft, 1);
    run(fn);
    EXPECT_EQ(order(), (std::vector<u32>{kAnimAll, kFramesLeft}));
    answer(kFramesLeft, 0);
    run(fn);
    // The calls are not cleared between the two runs, so a count of one means that the ending came
    // in the second run alone.
    EXPECT_EQ(f.calls_to(ending).size(), 1u);
  }
}

TEST_F(UmvariCopy, HoldStatesGoToTheLayStateOnlyWithTheObjectHeld) {
  // The item rows wait on the pointer at 0x1A60 and the fighter rows on the one at 0x1A58. Only
  // the fighter rows step the hat's animation here; the item rows must leave it alone.
  for (const auto& [fn, hat_step, held, next, anim] :
       {std::tuple{0x80109E04u, false, 0x1A60u, 417u, 0xA014u}, std::tuple{0x80109EE8u, true, 0x1A58u, 416u, 0xA014u},
        std::tuple{0x80109FD4u, false, 0x1A60u, 422u, 0xA01Cu},
        std::tuple{0x8010A0B8u, true, 0x1A58u, 421u, 0xA01Cu}}) {
    f.clear_calls();
    clear_hooks();
    std::vector<u32> calls{kChangeMotionState, kAddAnim, kReqAnim, kCatchMask};
    if (hat_step) calls.insert(calls.begin(), kAnimAll);
    plant(fn, calls);
    // Both pointers are emptied first, so the first run must change nothing: no state change, and
    // 0x2200 keeps its 1. Filling the one pointer that the row names is then enough to move on.
    f.set_u32(kFighter + 0x1A58, 0);
    f.set_u32(kFighter + 0x1A60, 0);
    f.set_u32(kFighter + 0x2200, 1);
    f.set_u32(kFighter + 0x2204, 1);
    run(fn);
    EXPECT_EQ(word(0x2200), 1u);
    EXPECT_TRUE(state_changes().empty());
    f.set_u32(kFighter + held, 0x80690000);
    run(fn);
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(word(0x2204), 0u);
    EXPECT_EQ(state_changes().at(0).state, next);
    EXPECT_EQ(state_changes().at(0).flags, 0x80012u);
    EXPECT_EQ(f.calls_to(kAddAnim).at(0).arg(4), anim);
    EXPECT_EQ(f.calls_to(kCatchMask).at(0).arg(4), 511u);
    // Two runs give two steps: the hat moves on even in the run that finds nothing held.
    EXPECT_EQ(f.calls_to(kAnimAll).size(), hat_step ? 2u : 0u);
    expect_hooks();
  }
}

TEST_F(UmvariCopy, FighterLayPreparesThenReleasesTheVictimIntoTheEgg) {
  constexpr u32 kVictim = 0x80690000;
  for (const auto& [fn, ending] : {std::pair{0x8010A304u, kWait}, std::pair{0x8010A528u, kFall}}) {
    f.clear_calls();
    plant(fn, {kAnimAll, kPrepare, kCatchMask, kRelease, kToEgg, kFramesLeft, ending});
    // The real release is replaced by one that empties 0x1A58, so code that read the field again
    // afterwards would pass zero to kToEgg. The victim must be fetched before the release and kept
    // across it.
    stand_in(kRelease, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x1A58, 0); });
    answer(kFramesLeft, 1);
    // Without a victim the lay must not happen even though both words are 1, and they must stay 1.
    // With a frame left, the state does not end either.
    f.set_u32(kFighter + 0x1A58, 0);
    f.set_u32(kFighter + 0x2200, 1);
    f.set_u32(kFighter + 0x2204, 1);
    run(fn);
    EXPECT_EQ(word(0x2200), 1u);
    EXPECT_EQ(word(0x2204), 1u);
    f.set_u32(kFighter + 0x1A58, kVictim);
    answer(kFramesLeft, 0);
    run(fn);
    EXPECT_EQ(f.calls_to(kPrepare).at(0).arg(3), kVictim);
    EXPECT_EQ(f.calls_to(kCatchMask).at(0).arg(4), 0u);
    EXPECT_EQ(f.calls_to(kRelease).at(0).arg(4), kVictim);
    EXPECT_EQ(f.calls_to(kToEgg).at(0).arg(3), kVictim);
    EXPECT_EQ(f.calls_to(kToEgg).at(0).arg(4), kGObj);
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(word(0x2204), 0u);
    EXPECT_EQ(f.calls_to(ending).size(), 1u);
  }
}

TEST_F(UmvariCopy, ItemLayLetsGoOfTheItemAndSpawnsTheEggItem) {
  constexpr u32 kItem = 0x80690000;
  // The two attribute blocks get different values at 0x3B4, 4.0 for the fighter and 8.0 for the
  // kind, so the descriptor shows which block each field was read from.
  attr(0x3AC, 2.0f);
  attr(0x3B0, 3.0f);
  attr(0x3B4, 4.0f);
  attr(0x3C0, 5.0f);
  f.set_f32(kKindAttrs + 0x3E0, 2.0f);
  f.set_f32(kKindAttrs + 0x3B4, 8.0f);
  // The parts table has 16 bytes per entry and kBone answers 52, so the joint is loaded from
  // offset 16 * 52 = 832.
  f.set_u32(puvel_special_test::kParts + 16 * 52, kJoint0);
  answer(kBone, 52);
  for (const auto& [fn, ending] : {std::pair{0x8010A1A4u, kWait}, std::pair{0x8010A3C8u, kFall}}) {
    f.clear_calls();
    u32 desc = 0;
    plant(fn, {kAnimAll, kItemRelease, kCatchMask, kBone, kJointPos, kEggItem, kFramesLeft, ending});
    // Keeps the address passed in r4, through which the descriptor's fields are read from guest
    // memory after the run.
    stand_in(kEggItem, [&desc](rt::Cpu& cpu) { desc = cpu.regs.gpr[4]; });
    answer(kFramesLeft, 0);
    f.set_u32(kFighter + 0x1A60, kItem);
    f.set_u32(kFighter + 0x1A64, 9);
    f.set_u32(kFighter + 0x2200, 1);
    f.set_u32(kFighter + 0x2204, 1);
    run(fn);
    EXPECT_EQ(f.calls_to(kItemRelease).at(0).arg(3), kItem);
    // The second argument is 0 when the item is laid, although the let-go callback tested below
    // passes 1 in the item states.
    EXPECT_EQ(f.calls_to(kItemRelease).at(0).arg(4), 0u);
    EXPECT_EQ(word(0x1A60), 0u);
    EXPECT_EQ(word(0x1A64), 0u);
    EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), kJoint0);
    ASSERT_NE(desc, 0u);
    // Traced from the inputs: -2.0 is 0x3AC turned against the facing, 3.0 is 0x3B0, 5.0 is 0x3C0,
    // 0.25 is the ratio 2.0 / 8.0 from the kind's block, and 4.0 is the fighter's own 0x3B4.
    EXPECT_EQ(single(desc + 0x0C), -2.0f);
    EXPECT_EQ(single(desc + 0x10), 3.0f);
    EXPECT_EQ(single(desc + 0x18), 5.0f);
    EXPECT_EQ(single(desc + 0x1C), 1.0f);
    EXPECT_EQ(single(desc + 0x20), 0.25f);
    EXPECT_EQ(single(desc + 0x24), 4.0f);
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x28), 157u);
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(f.calls_to(ending).size(), 1u);
  }
}

TEST_F(UmvariCopy, LetGoPassesTheItemStateFlag) {
  plant(0x8010A8BC, {kItemRelease});
  // With no item held the callback must do nothing, so this run comes before the loop fills
  // 0x1A60.
  run(0x8010A8BC);
  EXPECT_TRUE(f.calls_to(kItemRelease).empty());
  // The flag depends on the state number at 0x10: the item hold and lay states pass 1, while 414,
  // a fighter hold, passes 0. The item pointer and the word after it are cleared either way.
  for (const auto& [state, flag] :
       {std::pair{415u, 1u}, std::pair{417u, 1u}, std::pair{420u, 1u}, std::pair{422u, 1u}, std::pair{414u, 0u}}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x10, state);
    f.set_u32(kFighter + 0x1A60, 0x80690000);
    f.set_u32(kFighter + 0x1A64, 3);
    run(0x8010A8BC);
    EXPECT_EQ(f.calls_to(kItemRelease).at(0).arg(4), flag) << state;
    EXPECT_EQ(word(0x1A60), 0u);
    EXPECT_EQ(word(0x1A64), 0u);
  }
}

TEST_F(UmvariCopy, PhysicsAndCollisionRowsMakeTheirOneCall) {
  const std::vector<std::pair<u32, u32>> phys{
      {0x8010A5EC, kGroundPhys}, {0x8010A60C, kAirPhys}, {0x8010A62C, kGroundPhys}, {0x8010A64C, kGroundPhys},
      {0x8010A66C, kAirPhys},    {0x8010A68C, kAirPhys}, {0x8010A6AC, kGroundPhys}, {0x8010A6CC, kGroundPhys},
      {0x8010A6EC, kAirPhys},    {0x8010A70C, kAirPhys}};
  for (const auto& [fn, callee] : phys) {
    f.clear_calls();
    plant(fn, {callee});
    run(fn);
    EXPECT_EQ(f.calls_to(callee).at(0).arg(3), kGObj);
  }
  // Each collision row hands its callee the swap to the other situation: the ground row of the
  // start passes 0x8010984C, which enters air state 418, and its air row passes 0x801098EC, which
  // enters ground state 413.
  const std::vector<std::tuple<u32, u32, u32>> coll{
      {0x8010A72C, kGroundColl, 0x8010984C}, {0x8010A754, kAirColl, 0x801098EC},
      {0x8010A77C, kGroundColl, 0x8010998C}, {0x8010A7A4, kGroundColl, 0x80109A08},
      {0x8010A7CC, kAirColl, 0x80109A84},    {0x8010A7F4, kAirColl, 0x80109B00},
      {0x8010A81C, kGroundColl, 0x80109B7C}, {0x8010A844, kGroundColl, 0x80109BF8},
      {0x8010A86C, kAirColl, 0x80109C74},    {0x8010A894, kAirColl, 0x80109CF0}};
  for (const auto& [fn, callee, swap] : coll) {
    f.clear_calls();
    plant(fn, {callee});
    run(fn);
    EXPECT_EQ(f.calls_to(callee).at(0).arg(4), swap) << std::hex << fn;
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_umvari_copy_smoke
