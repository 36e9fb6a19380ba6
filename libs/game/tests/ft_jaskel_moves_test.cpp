// Jaskel's hooks and special moves on the port fixture, with the values
// their steps give: the motion-id words and the register left behind (and
// the strict stop on the paths that never set it), the demo ids written
// second-pointer first, the order of the load's copy and pointer store; the
// throw's arguments (the frame's position slot, the facing's address, no
// float arguments); the quick-push window and its truncated charge, the
// launch at the charge past the full charge, the launch effect's joint and
// the order of its stores; the take-off speeds at zero and full charge and
// of a misfire; the hit that ends the flight; the up special's landing
// collision for a NaN speed; the down special's entry stores in order and
// its air physics' gravity after a rise.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/fn_lookup.h"

namespace korv::game::ft_jaskel_moves_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using testing::kStackTop;

// Guest addresses of the entry points the tests run. Some are also callees of others: kLaunchEnter
// is reached from kHoldAnim, and kAirEndEnter from both kGiveDamage and kFlightColl. kGiveDamage
// and kHiLanding are expected as data too, one stored in the fighter and one passed as an
// argument.
constexpr u32 kDemoCallbacks = 0x8014260C, kMotionFile = 0x80142640, kOnLoad = 0x80142324;
constexpr u32 kFireSpawn = 0x8014295C;
constexpr u32 kSetVars = 0x80142A5C, kHoldAnim = 0x80142E98, kLaunchEnter = 0x80143528;
constexpr u32 kMisfireEnter = 0x801439A8, kAirLaunchEnter = 0x80143600, kAirMisfireEnter = 0x80143A60;
constexpr u32 kFly = 0x80143C60, kGiveDamage = 0x80142C00, kAirEndEnter = 0x80143F70, kFlightColl = 0x80143BE4;
constexpr u32 kEndEnter = 0x80143F18;
constexpr u32 kHiColl = 0x801444E4, kHiAirColl = 0x80144554, kHiLanding = 0x801444B4;
constexpr u32 kLwEnter = 0x801445F0, kLwAirPhys = 0x80144A7C;

// Callees of the entry points above. The tests plant or stand in for these, so checks on order and
// arguments read the recorded calls. kBoneIndex is the exception in one test, where its own unit
// is registered and its code runs.
constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238, kRandi = 0x80380580, kRemoveEffects = 0x8007DB24;
constexpr u32 kEffect = 0x8005FDDC, kBoneIndex = 0x8007500C, kJointPosition = 0x8000B1CC, kFireball = 0x802C01AC;
constexpr u32 kFileItem = 0x8026B3F8, kAirColl = 0x80081D0C, kToGround = 0x8007D7FC;
constexpr u32 kLandingColl = 0x800831CC, kPlainAirColl = 0x80083B68, kGroundColl = 0x80084104;
constexpr u32 kClampVelX = 0x8007D440, kAscend = 0x8007D508, kFallBasic = 0x8007D4B8, kDrift = 0x8007D3A8;

// Scratch guest addresses for the attribute block and the part table. The constructor stores them
// in the fighter at 0x2D4 and 0x5E8, which is where the code under test finds them.
constexpr u32 kAttrs = 0x80640000, kParts = 0x80644000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Registers the five units and links the fighter to the attribute block and the part table before
// each test, so a test only has to fill the offsets its function reads.
struct Jaskel : ft_state_test::FighterStateFixture {
  Jaskel() {
    for (const char* unit : {"vantor/ft/kinds/ftJaskel/ftjaskel", "vantor/ft/kinds/ftJaskel/ftjaskelspecialn",
                             "vantor/ft/kinds/ftJaskel/ftjaskelspecials", "vantor/ft/kinds/ftJaskel/ftjaskelspecialhi",
                             "vantor/ft/kinds/ftJaskel/ftjaskelspeciallw"})
      f.register_unit(unit);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // TakeOffSpeeds expects this 6.0 back as the frame of its motion change, so changing it here
    // breaks that test.
    set_field(0x894, 6.0f);
  }
  // Writes through kAttrs directly and does not follow the pointer at fighter + 0x2D4. After a run
  // that repoints 0x2D4, as the load does, values set here would no longer reach the fighter's
  // block.
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  u32 r(u32 n) { return u32(f.cpu().regs.gpr[n]); }
};
// One fixture per case of a table.
struct JaskelCase : Jaskel {
  // gtest declares TestBody pure virtual, so an empty override is needed before a test can
  // construct this type as a plain local. gtest does not run such an object, so only its
  // constructor prepares it.
  void TestBody() override {}
};

// r0 holds the byte offset into a table of words that starts at 0x803D0AAC - 0x38 = 0x803D0A74. Id
// 9 uses index 14, offset 56, and id 10 uses index 15, offset 60. Those are the same 14 and 15
// that the demo id test expects.
TEST_F(Jaskel, MotionFileStringReturnsTheWordOfIdNineOrTen) {
  struct Case {
    u32 id, word, r0;
  };
  for (const Case k : {Case{9, 0x803D0AAC, 56}, Case{10, 0x803D0AB0, 60}}) {
    SCOPED_TRACE(k.id);
    f.set_u32(0x803D0AAC, 0x80E00009);
    f.set_u32(0x803D0AB0, 0x80E0000A);
    // A junk r0 shows that ids 9 and 10 set the register themselves and do not rely on what the
    // caller left.
    f.cpu().regs.gpr[0] = 0x12345678;
    run(kMotionFile, k.id);
    EXPECT_EQ(r(3), rt::read32(f.cpu(), k.word));
    EXPECT_EQ(r(0), k.r0);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Jaskel, MotionFileStringOnThePathsThatLeaveTheRegisterUnset) {
  // Ids above 10 and below 9: r0 is used as found, and a strict run stops.
  for (const u32 id : {11u, 8u, 0x80000000u, 0x7FFFFFFFu}) {
    SCOPED_TRACE(id);
    // Index 3 gives byte offset 12, so the word sits at 0x803D0A74 + 12 = 0x803D0A80. Seeding r0
    // with 3 below makes the function load exactly this word and leave 12 in r0.
    f.set_u32(0x803D0AAC - 0x38 + 4 * 3, 0x80E00003);
    f.cpu().regs.gpr[0] = 3;
    run(kMotionFile, id);
    EXPECT_EQ(r(3), 0x80E00003u);
    EXPECT_EQ(r(0), 12u);
    f.cpu().strict = 1;
    f.cpu().regs.gpr[0] = 3;
    EXPECT_ANY_THROW(run(kMotionFile, id));
    // The flag lives in the shared cpu, so it has to be cleared or the next id's first run would
    // throw as well.
    f.cpu().strict = 0;
  }
}

// The top four bits of the condition register are field 0: 8 is less, 4 greater, 2 equal, 1 a copy
// of the summary overflow bit. The compare is signed, so 0xFFFFFFFF is -1 and gives 8, where an
// unsigned compare would give 4.
TEST_F(Jaskel, MotionFileStringLeavesTheLastCompareInCrZero) {
  // Ten and above: the compare with 10; below: the compare with 9.
  struct Case {
    u32 id, cr0;
  };
  const Case cases[] = {{10, 0x2}, {11, 0x4}, {0x7FFFFFFF, 0x4}, {9, 0x2},
                        {8, 0x8},  {0, 0x8},  {0xFFFFFFFF, 0x8}, {0x80000000, 0x8}};
  for (const Case& k : cases) {
    f.cpu().regs.gpr[0] = 3;
    f.cpu().regs.cr = 0x5ABCDEF0;
    // The summary overflow bit of XER is copied into the field by a compare, so it is cleared to
    // keep the expected nibble free of it.
    f.cpu().regs.xer = 0;
    run(kMotionFile, k.id);
    // Only the top nibble may change. For id 10 the start value 0x5ABCDEF0 must become 0x2ABCDEF0,
    // and the old 5 matches no expected nibble, so a compare that failed to write would show.
    EXPECT_EQ(f.cpu().regs.cr, (0x5ABCDEF0u & 0x0FFFFFFF) | k.cr0 << 28) << k.id;
  }
}

TEST_F(Jaskel, DemoIdsAreWrittenSecondPointerFirst) {
  struct Case {
    u32 n, value;
  };
  for (const Case k : {Case{9, 14}, Case{10, 15}}) {
    f.set_u32(0x80650000, 0xFFFFFFFF);
    f.set_u32(0x80650010, 0xFFFFFFFF);
    f.cpu().regs.gpr[4] = 0x80650000;
    f.cpu().regs.gpr[5] = 0x80650010;
    run(kDemoCallbacks, k.n);
    // The store log keeps the order of writes, which the final memory could not show because both
    // pointers receive the same value.
    EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{fmt::format("80650010: {:08X}", k.value),
                                                                   fmt::format("80650000: {:08X}", k.value)}));
  }
  // The id has to match as a whole word: 0x80000009 has 9 in its low bits and 0xFFFFFFF7 is -9,
  // yet neither may store anything.
  for (const u32 n : {0u, 8u, 11u, 0xFFFFFFF7u, 0x80000009u}) {
    f.cpu().regs.gpr[4] = 0x80650000;
    f.cpu().regs.gpr[5] = 0x80650010;
    run(kDemoCallbacks, n);
    EXPECT_TRUE(log.empty()) << n;
  }
}

// The source block is reached through fighter + 0x10C, then + 4, and the destination is the
// address held at fighter + 0x2D8. The copy is 152 bytes, which covers every attribute offset
// these tests set, the highest being 0x90.
TEST_F(Jaskel, LoadCopiesBeforeItPointsTheLiveBlockAtTheCopy) {
  plant(kOnLoad, {kFileItem});
  f.set_u32(kFighter + 0x10C, 0x80660000);
  f.set_u32(0x80660004, 0x80661000);
  f.set_u32(0x80660048, 0x80662000);
  f.set_u32(0x80662000, 0x80FEDC80);
  f.set_u32(kFighter + 0x2D8, 0x80663000);
  // Fills 160 bytes, two words more than are copied, so a copy that ran too long would leave a
  // non-zero word at offset 152.
  for (u32 i = 0; i < 160; i += 4) f.set_u32(0x80661000 + i, 0x80818283u + i);
  run(kOnLoad);
  const std::vector<std::string> stores = testing::store_texts(log);
  ASSERT_FALSE(stores.empty());
  // The pointer at 0x2D4 must be the last store, so the live block is not switched to the copy
  // until the copy is complete.
  EXPECT_EQ(stores.back(), fmt::format("{:08X}: 80663000", kFighter + 0x2D4));
  for (u32 i = 0; i < 152; i += 4) EXPECT_EQ(rt::read32(f.cpu(), 0x80663000 + i), 0x80818283u + i) << i;
  EXPECT_EQ(rt::read32(f.cpu(), 0x80663000 + 152), 0u);
  EXPECT_EQ(f.calls_to(kFileItem).at(0).arg(3), 0x80FEDC80u);
  EXPECT_EQ(f.calls_to(kFileItem).at(0).arg(4), 105u);
}

// The top bit of the word at 0x2210 requests the throw and is cleared when it is served:
// 0xC0123456 becomes 0x40123456 with the other bits kept. Both look-ups answer 7, so the joint
// comes from the part entry at kParts + 7 * 16.
TEST_F(Jaskel, ThrowHandsThePositionSlotAndTheFacingAddress) {
  plant(kFireSpawn, {kBoneIndex, kJointPosition, kFireball, kBoneIndex, kEffect});
  answer(kBoneIndex, 7);
  f.set_u32(kParts + 7 * 16, 0x80B40000);
  set_field(0x2C, -1.0f);
  f.set_u32(kFighter + 0x2210, 0xC0123456);
  run(kFireSpawn);
  EXPECT_EQ(word(0x2210), 0x40123456u);
  // The function's stack frame is 40 bytes and the position sits 16 bytes above its bottom. The
  // joint call fills this slot and the fireball call reads it, so both must receive the same
  // address.
  const u32 slot = kStackTop - 40 + 0x10;
  EXPECT_EQ(order(), (std::vector<u32>{kBoneIndex, kJointPosition, kFireball, kBoneIndex, kEffect}));
  const auto bone = f.calls_to(kBoneIndex);
  EXPECT_EQ(bone.at(0).arg(3), kFighter);
  EXPECT_EQ(bone.at(0).arg(4), 23u);
  const auto position = f.calls_to(kJointPosition).at(0);
  EXPECT_EQ(position.arg(3), 0x80B40000u);
  EXPECT_EQ(position.arg(4), 0u);
  EXPECT_EQ(position.arg(5), slot);
  const auto ball = f.calls_to(kFireball).at(0);
  EXPECT_EQ(ball.arg(3), kGObj);
  EXPECT_EQ(ball.arg(4), slot);
  EXPECT_EQ(ball.arg(5), 105u);
  // The fireball takes the facing by value in a float register, while the effect below takes the
  // address of the same field, fighter + 0x2C.
  EXPECT_EQ(ball.farg(1), -1.0);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1287u);
  EXPECT_EQ(effect.arg(4), kGObj);
  EXPECT_EQ(effect.arg(5), 0x80B40000u);
  EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
  EXPECT_FALSE(effect.float_args());
  // Bit clear: no look-up, no store to the fighter.
  f.clear_calls();
  // Runs on the state the first call left behind, so the request bit is already clear and nothing
  // may happen.
  run(kFireSpawn);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(fighter_stores().empty());
}

TEST_F(Jaskel, ThrowWithTheBoneLookUpOverByteIndices) {
  // The look-up's byte, zero-extended, picks the 16-byte entry.
  f.register_unit("vantor/ft/ftparts");
  plant_sites(kFireSpawn, {kBoneIndex, kJointPosition, kFireball, kBoneIndex, kEffect});
  for (const u32 callee : {kJointPosition, kFireball, kEffect}) stand_in(callee);
  f.set_u32(0x804D6544, 0x80680000);             // the table of kinds
  f.set_u32(kFighter + 0x4, 0x1B);               // the kind
  f.set_u32(0x80680000 + 4 * 0x1B, 0x80681000);  // the kind's entry
  f.set_u32(0x80681004, 0x80682000);             // its part-to-bone bytes
  // From 0x80 up, a sign-extended byte would index before the table. 0xFF has to reach kParts +
  // 0xFF0.
  for (const u8 bone : {0x00, 0x05, 0x7F, 0x80, 0xFF}) {
    SCOPED_TRACE(int(bone));
    f.set_u8(0x80682000 + 23, bone);
    f.set_u32(kParts + 16 * u32(bone), 0x80B70000 + bone);
    // Guest memory is big-endian, so this byte holds the top bit of the word at 0x2210. Each run
    // clears it, so it is armed again for every bone.
    f.set_u8(kFighter + 0x2210, 0x80);
    f.clear_calls();
    run(kFireSpawn);
    EXPECT_EQ(f.calls_to(kJointPosition).at(0).arg(3), 0x80B70000u + bone);
    EXPECT_EQ(f.calls_to(kEffect).at(0).arg(5), 0x80B70000u + bone);
  }
}

// The push is quick when the timer is strictly below the window: 4 against 5.0 is, 5 is not, and a
// NaN window fails the compare. The charge is then converted to a signed integer toward zero with
// saturation: 9.9 gives 9, -1.9 gives -1, 3e9 gives 0x7FFFFFFF and NaN gives 0x80000000.
TEST_F(Jaskel, QuickPushWindowAndTruncatedCharge) {
  struct Case {
    u8 timer;
    f32 window, charge;
    u32 want;
    bool quick;
  };
  const Case cases[] = {
      {5, 5.0f, 9.9f, 0, false},          {4, 5.0f, 9.9f, 9, true},
      {0, 5.0f, -1.9f, 0xFFFFFFFF, true}, {0x80, 200.0f, 3e9f, 0x7FFFFFFF, true},
      {0xFE, 255.0f, 7.0f, 7, true},      {0, kNaN, 9.0f, 0, false},
      {3, 5.0f, kNaN, 0x80000000, true},
  };
  plant(kSetVars, {kRandi});
  attr(0x44, 8.0f);
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.timer));
    attr(0x04, k.window);
    attr(0x08, k.charge);
    f.set_u8(kFighter + 0x673, k.timer);
    f.set_u8(kFighter + 0x2072, 0x41);
    // The junk word makes the zero expected in the slow cases a real store and not a leftover.
    f.set_u32(kFighter + 0x2340, 0xABABABAB);
    run(kSetVars);
    EXPECT_EQ(word(0x2340), k.want);
    // A quick push adds bit 0x08 to the byte, 0x41 to 0x49. A slow one leaves the byte as it was.
    EXPECT_EQ(byte(0x2072), k.quick ? 0x49 : 0x41);
  }
}

// The odds are truncated before the draw, so 1.99 draws with 1 and -2.5 with -2, which is
// 0xFFFFFFFE. A draw of exactly 0 is the misfire; 5 and 1 are not.
TEST_F(Jaskel, MisfireDrawTakesTheOddsTowardZero) {
  struct Case {
    f32 odds;
    u32 n, draw, misfire;
  };
  const Case cases[] = {
      {8.0f, 8, 0, 1}, {8.0f, 8, 5, 0}, {1.99f, 1, 0, 1}, {-2.5f, 0xFFFFFFFE, 0, 1}, {kNaN, 0x80000000, 1, 0}};
  plant(kSetVars, {kRandi});
  for (const Case& k : cases) {
    attr(0x44, k.odds);
    answer(kRandi, k.draw);
    f.clear_calls();
    run(kSetVars);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), k.n);
    EXPECT_EQ(word(0x2344), k.misfire);
    EXPECT_EQ(word(0x2200), 0u);
  }
}

TEST_F(Jaskel, HoldLaunchesOnTheSixtyFirstFrameOfAFullChargeOfSixty) {
  // The third list names callees that run their own code. The launch needs that here, because its
  // motion change is what the loop counts.
  plant(kHoldAnim, {kFramesLeft, kRemoveEffects, kLaunchEnter}, {kLaunchEnter});
  plant(kLaunchEnter, {kMisfireEnter, kChangeMotionState, kRemoveEffects, kEffect}, {kMisfireEnter});
  plant(kMisfireEnter, {kChangeMotionState, kRemoveEffects, kEffect});
  attr(0x0C, 60.0f);
  answer(kFramesLeft, 1);
  for (u32 frame = 1; frame <= 61; ++frame) {
    run(kHoldAnim);
    EXPECT_EQ(word(0x2340), frame);
    // The counter goes up before it is compared and must exceed the full charge: 60 against 60.0
    // still holds, 61 launches. The calls are not cleared between frames, so the count also shows
    // that no earlier frame launched.
    EXPECT_EQ(state_changes().size(), frame == 61 ? 1u : 0u) << frame;
  }
  EXPECT_EQ(state_changes().at(0).state, 347u);
}

// A set misfire word sends either launch through its misfire entry, giving 348 on the ground and
// 354 in the air. Entered directly, the misfire functions give the same states even with the word
// at 0.
TEST_F(Jaskel, LaunchEffectAtPartFourThenTheSlotsInOrder) {
  struct Case {
    u32 fn, misfire, state;
  };
  const Case cases[] = {{kLaunchEnter, 0, 347},    {kLaunchEnter, 1, 348},  {kAirLaunchEnter, 0, 353},
                        {kAirLaunchEnter, 1, 354}, {kMisfireEnter, 0, 348}, {kAirMisfireEnter, 1, 354}};
  for (const Case& k : cases) {
    // A new fixture for each case keeps the recorded motion changes to one and stops the stores of
    // one case from reaching the next.
    JaskelCase t;
    t.plant(kLaunchEnter, {kMisfireEnter, kChangeMotionState, kRemoveEffects, kEffect}, {kMisfireEnter});
    t.plant(kAirLaunchEnter, {kAirMisfireEnter, kChangeMotionState, kRemoveEffects, kEffect}, {kAirMisfireEnter});
    t.plant(kMisfireEnter, {kChangeMotionState, kRemoveEffects, kEffect});
    t.plant(kAirMisfireEnter, {kChangeMotionState, kRemoveEffects, kEffect});
    t.stand_in(kRemoveEffects,
               [](rt::Cpu& c) { rt::write8(c, kFighter + 0x2219, rt::read8(c, kFighter + 0x2219) & 0x7F); });
    // Part 4 of the 16-byte entries, 4 * 16 = 0x40.
    t.f.set_u32(kParts + 0x40, 0x80B50000);
    t.f.set_u8(kFighter + 0x2219, 0x85);
    t.f.set_u32(kFighter + 0x2344, k.misfire);
    t.f.set_u32(kFighter + 0x2200, 3);
    t.f.set_u32(kFighter + 0x21BC, 0x80142A24);
    t.run(k.fn);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes().at(0).state, k.state);
    EXPECT_EQ(t.state_changes().at(0).flags, 0u);
    const auto effect = t.f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), 1290u);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), 0x80B50000u);
    EXPECT_FALSE(effect.float_args());
    std::vector<std::string> tail = t.fighter_stores();
    // Must stop the test when there are fewer than four stores, since the erase below steps back
    // four places from the end.
    ASSERT_GE(tail.size(), 4u);
    tail.erase(tail.begin(), tail.end() - 4);
    EXPECT_EQ(tail, (std::vector<std::string>{fmt::format("{:08X}: 85", kFighter + 0x2219),
                                              fmt::format("{:08X}: 8005BA40", kFighter + 0x21D4),
                                              fmt::format("{:08X}: 8005BAC4", kFighter + 0x21D8),
                                              fmt::format("{:08X}: 00000000", kFighter + 0x21BC)}));
    EXPECT_EQ(t.word(0x2200), 0u);
  }
}

// The horizontal speed is facing * (2.0 + 0.5 * charge), so charge 10 facing left gives -7. The
// vertical speed runs in a straight line from 4 at zero charge to 8 at 40. Neither is capped at
// full charge: 80 gives 42 and 12. A misfire ignores the charge and uses 1.5 and 3.0.
TEST_F(Jaskel, TakeOffSpeeds) {
  struct Case {
    u32 charge, misfire;
    f32 facing, vx, vy;
  };
  // sa+0x24 = 2.0, +0x28 = 0.5, +0x2C = 8.0 at full charge 40, misfire 1.5 and 3.0.
  const Case cases[] = {
      {0, 0, 1.0f, 2.0f, 4.0f},    {40, 0, 1.0f, 22.0f, 8.0f}, {80, 0, -1.0f, -42.0f, 12.0f},
      {10, 0, -1.0f, -7.0f, 5.0f}, {0, 1, -1.0f, -1.5f, 3.0f}, {40, 1, 1.0f, 1.5f, 3.0f},
  };
  plant(kFly, {kChangeMotionState});
  attr(0x0C, 40.0f);
  attr(0x24, 2.0f);
  attr(0x28, 0.5f);
  attr(0x2C, 8.0f);
  attr(0x48, 1.5f);
  attr(0x4C, 3.0f);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.charge);
    set_field(0x2C, k.facing);
    f.set_u32(kFighter + 0x2340, k.charge);
    f.set_u32(kFighter + 0x2344, k.misfire);
    f.set_u32(kFighter + 0x2200, 1);
    run(kFly);
    // Exact comparison works because the inputs and expected speeds are all exact in binary; an
    // attribute such as 0.1 would need a tolerance.
    EXPECT_EQ(field(0x80), k.vx);
    EXPECT_EQ(field(0x84), k.vy);
    EXPECT_EQ(word(0x2200), 0u);
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, 351u);
    EXPECT_EQ(change.flags, 0x0C4C508Au);
    EXPECT_EQ(change.frame, 6.0);
    std::vector<std::string> tail = fighter_stores();
    tail.erase(tail.begin(), tail.end() - 2);
    // The last store puts kGiveDamage at 0x21C0, the function that
    // HitEndsTheFlightKeepingADownwardSpeed runs.
    EXPECT_EQ(tail, (std::vector<std::string>{fmt::format("{:08X}: 8007F76C", kFighter + 0x21F8),
                                              fmt::format("{:08X}: 80142C00", kFighter + 0x21C0)}));
  }
}

// The horizontal speed is dropped, and the vertical one is kept only if it is below zero or NaN:
// 1.5 becomes 0, -2.0 stays.
TEST_F(Jaskel, HitEndsTheFlightKeepingADownwardSpeed) {
  struct Case {
    f32 vy, want;
  };
  plant(kGiveDamage, {kAirEndEnter}, {kAirEndEnter});
  plant(kAirEndEnter, {kChangeMotionState});
  attr(0x38, 2.0f);
  for (const Case k : {Case{1.5f, 0.0f}, Case{0.0f, 0.0f}, Case{-0.0f, 0.0f}, Case{-2.0f, -2.0f}}) {
    set_field(0x80, 3.0f);
    set_field(0x84, k.vy);
    run(kGiveDamage);
    EXPECT_EQ(field(0x80), 0.0f);
    // Compared as bits because -0.0 equals 0.0 as a float, and the result has to be positive zero.
    EXPECT_EQ(word(0x84), ft_state_test::bits(k.want)) << k.vy;
    EXPECT_EQ(state_changes().back().state, 352u);
  }
  set_field(0x84, kNaN);
  run(kGiveDamage);
  EXPECT_TRUE(std::isnan(field(0x84)));
}

// The two endings are separate checks, not alternatives. Contact with the ground enters 346, then
// the wall bit 0x800 at 0x824 enters 352 in the same call, so the airborne end is the one that
// stands last.
TEST_F(Jaskel, FlightThatLandsOnAWallRunsBothEnds) {
  plant(kFlightColl, {kAirColl, kToGround, kEndEnter, kAirEndEnter}, {kEndEnter, kAirEndEnter});
  plant(kEndEnter, {kChangeMotionState});
  plant(kAirEndEnter, {kChangeMotionState});
  attr(0x38, 1.0f);
  answer(kAirColl, 1);
  f.set_u32(kFighter + 0x824, 0x800);
  run(kFlightColl);
  ASSERT_EQ(state_changes().size(), 2u);
  EXPECT_EQ(state_changes().at(0).state, 346u);
  EXPECT_EQ(state_changes().at(1).state, 352u);
  EXPECT_EQ(f.calls_to(kToGround).at(0).arg(3), kFighter);
  answer(kAirColl, 0);
  // Sets every bit outside the low twelve. None of them may end the flight, and the count stays at
  // two because the earlier calls were not cleared.
  f.set_u32(kFighter + 0x824, 0xFFFFF000);
  run(kFlightColl);
  EXPECT_EQ(state_changes().size(), 2u);
}

// Landing needs 1 at 0xE0, a non-zero word at 0x2200 and a speed that is not >= 0. Writing the
// last test as speed < 0 would look the same but send NaN to the plain collision. -0.0 counts as
// >= 0 and does not land.
TEST_F(Jaskel, UpCollisionLandsWhenTheSpeedIsNotAtLeastZero) {
  struct Case {
    f32 vy;
    bool lands;
  };
  const Case cases[] = {{-0.5f, true}, {kNaN, true}, {0.0f, false}, {-0.0f, false}, {2.0f, false}};
  for (const u32 fn : {kHiColl, kHiAirColl}) {
    plant(fn, {kLandingColl, kPlainAirColl, kGroundColl});
    for (const Case& k : cases) {
      f.clear_calls();
      f.set_u32(kFighter + 0xE0, 1);
      f.set_u32(kFighter + 0x2200, 1);
      set_field(0x84, k.vy);
      run(fn);
      ASSERT_EQ(f.calls().size(), 1u);
      const auto call = f.calls().at(0);
      EXPECT_EQ(call.target, k.lands ? kLandingColl : kPlainAirColl) << k.vy;
      if (k.lands) {
        EXPECT_EQ(call.arg(4), 0x80096CC8u);
        EXPECT_EQ(call.arg(5), kHiLanding);
      }
    }
    f.clear_calls();
    // With this word at zero even a falling speed of -1.0 takes the plain collision.
    f.set_u32(kFighter + 0x2200, 0);
    set_field(0x84, -1.0f);
    run(fn);
    EXPECT_EQ(f.calls().at(0).target, kPlainAirColl);
    f.clear_calls();
    f.set_u32(kFighter + 0xE0, 2);
    run(fn);
    EXPECT_EQ(f.calls().at(0).target, kGroundColl);
  }
}

// The entry speed is the attribute at 0x70 less the one at 0x8C, 3.0 - 0.5 = 2.5. The word at 0x88
// is an integer stored one higher, 0x80000005 to 0x80000006.
TEST_F(Jaskel, DownEntryStoresInOrder) {
  plant(kLwEnter, {kChangeMotionState, kAnimStep, kClampVelX, kEffect});
  attr(0x70, 3.0f);
  attr(0x8C, 0.5f);
  f.set_u32(kAttrs + 0x88, 0x80000005);
  // The effect's joint comes from the object at 0x28 here, not from the part table the launch and
  // the throw use.
  f.set_u32(kGObj + 0x28, 0x80B60000);
  f.set_u8(kFighter + 0x2219, 0x01);
  run(kLwEnter);
  const auto w = [](u32 off, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + off, v); };
  // The pair at 0x21D4 and 0x21D8 is written twice with the same values. The list compares every
  // fighter store, so dropping the repeat fails the test although memory would end up the same.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{w(0x2208, 0), w(0x84, ft_state_test::bits(2.5f)), w(0x2200, 0), w(0x2204, 0),
                                      w(0x2340, 0), w(0x2344, 0x80000006), w(0x234C, 0), w(0x21DC, 0x801445C4),
                                      w(0x21E4, 0x801445C4), fmt::format("{:08X}: 81", kFighter + 0x2219),
                                      w(0x21D4, 0x8005BA40), w(0x21D8, 0x8005BAC4), w(0x21D4, 0x8005BA40),
                                      w(0x21D8, 0x8005BAC4)}));
  EXPECT_EQ(state_changes().at(0).state, 358u);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1289u);
  EXPECT_EQ(effect.arg(4), kGObj);
  EXPECT_EQ(effect.arg(5), 0x80B60000u);
  EXPECT_FALSE(effect.float_args());
}

// A rise needs zero at 0x222C, any non-zero word at 0x2208, so 0x80000000 counts, and bit 0x200
// among the pressed buttons. The fall and the drift follow either way, so a rising frame still
// gets its gravity.
TEST_F(Jaskel, DownAirPhysicsFallsEveryFrameAfterARise) {
  struct Case {
    u32 spent, window, pressed;
    bool rises;
  };
  const Case cases[] = {{0, 1, 0x200, true},
                        {1, 1, 0x200, false},
                        {0, 0, 0x200, false},
                        {0, 1, 0x100, false},
                        {0, 0x80000000, 0xFFFFFFFF, true}};
  plant(kLwAirPhys, {kAscend, kFallBasic, kDrift});
  attr(0x8C, 0.75f);
  attr(0x90, 2.5f);
  attr(0x78, 1.25f);
  attr(0x80, 0.125f);
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kFighter + 0x222C, k.spent);
    f.set_u32(kFighter + 0x2208, k.window);
    f.set_u32(kFighter + 0x668, k.pressed);
    f.set_u32(kFighter + 0x2200, 0);
    run(kLwAirPhys);
    EXPECT_EQ(order(),
              k.rises ? (std::vector<u32>{kAscend, kFallBasic, kDrift}) : (std::vector<u32>{kFallBasic, kDrift}));
    if (k.rises) {
      // The rise takes the attributes at 0x8C and 0x90. The first is also what the down special's
      // entry subtracts from its starting speed, so tuning it alters both.
      EXPECT_EQ(f.calls_to(kAscend).at(0).farg(1), 0.75);
      EXPECT_EQ(f.calls_to(kAscend).at(0).farg(2), 2.5);
    }
    const auto drift = f.calls_to(kDrift).at(0);
    EXPECT_EQ(drift.arg(3), kFighter);
    EXPECT_EQ(drift.farg(1), 0.0);
    EXPECT_EQ(drift.farg(2), 0.125);
    EXPECT_EQ(drift.farg(3), 1.25);
  }
}

// Beyond making no store and no call, these must leave r3, r4 and the condition register as they
// found them, hence the distinctive values set before each run.
TEST_F(Jaskel, EmptyCallbacksTouchNothing) {
  const u32 empty[] = {0x80142CB8, 0x80142CBC, 0x801433A8, 0x801433AC, 0x80143828, 0x8014382C, 0x80143B18, 0x80143B58,
                       0x80143B5C, 0x80143B60, 0x80143BE0, 0x80143DF4, 0x80143DF8, 0x80144950, 0x80144954};
  for (const u32 fn : empty) {
    f.cpu().regs.gpr[4] = 0x1234;
    f.cpu().regs.cr = 0x89ABCDEF;
    run(fn);
    EXPECT_TRUE(log.empty()) << std::hex << fn;
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(r(3), kGObj);
    EXPECT_EQ(r(4), 0x1234u);
    EXPECT_EQ(f.cpu().regs.cr, 0x89ABCDEFu);
  }
}

// Guest functions with identical code resolve to one host function, even across units, so an edit
// to the host code of one changes the behaviour of each address listed with it.
TEST_F(Jaskel, IdenticalGuestCodeSharesOneHostFunction) {
  for (const char* unit : {"vantor/ft/kinds/ftBellun/ftbellunspeciallw", "vantor/ft/kinds/ftBellun/ftbellunspecialn",
                           "vantor/ft/kinds/ftPuvel/ftpuvelspecialjaskel"})
    f.register_unit(unit);
  const auto host = [&](u32 addr) {
    // A missing address fails the check here, so two failed look-ups cannot pass unnoticed as
    // equal null pointers.
    const auto entry = rt::lookup_fn(f.cpu(), addr);
    EXPECT_TRUE(entry.has_value()) << std::hex << addr;
    return entry ? entry->host : nullptr;
  };
  // Both addresses lead to the same host code, so the loop over them in the up special's collision
  // test exercises one body through two entries.
  EXPECT_EQ(host(kHiColl), host(kHiAirColl));
  // 0x801445C4 is also the address that the down special's entry stores at 0x21DC and 0x21E4.
  EXPECT_EQ(host(0x801445C4), host(0x800E2050));  // the upright reset of both kinds
  EXPECT_EQ(host(0x80144830), host(0x800E22BC));  // the grounded down special's end of both kinds
  EXPECT_EQ(host(0x80144950), host(0x80142CB8));
  EXPECT_EQ(host(0x801427D4), host(0x800E0E54));  // the throw's interrupts of both kinds
  EXPECT_EQ(host(0x80142804), host(0x800E10EC));
  EXPECT_EQ(host(0x80142854), host(0x800F97EC));  // the aerial drift of the throw and of its copy
}

}  // namespace
}  // namespace korv::game::ft_jaskel_moves_test
