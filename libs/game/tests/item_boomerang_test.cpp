// The Hestor boomerang's ports on the port fixture, for what its lockstep
// test leaves to values and order: the spawn's descriptor in its frame and
// the order of its stores, a failed spawn that writes nothing more, the
// angle steps' exact singles (the wraps, the reversal, the model angle), the
// life converted from its unsigned attribute, the flight sound's period,
// the pose ring's wrap and the turn event's first pose, the speed step
// written back unless released, the removals' order of stores, and the
// joint assertions a model without its blade joint meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::item_boomerang_test {
namespace item_boomerang_test {
namespace {

// The addresses lie far enough apart that offsets from one never reach the next: the highest item
// offset used here, 0xF98, is well inside the 0x10000 bytes between kItem and kKindData.
constexpr u32 kThrower = 0x80500000, kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000, kRoot = 0x80640000, kChild = 0x80641000, kImage0 = 0x80642000;
constexpr u32 kImage1 = 0x80643000, kHand = 0x80644000, kLogic = 0x80645000, kThrown = 0x80646000;
constexpr u32 kPoint = 0x80650000;

constexpr u32 kAtan2 = 0x80022C30, kCosAngle = 0x8000DCA8, kTargetPos = 0x800EBEEC, kCreate = 0x80268B18;
constexpr u32 kSetLife = 0x80275158, kSound = 0x8026AF0C, kTake = 0x8026AB54, kAssert = 0x80388220;
constexpr u32 kPartJoint = 0x80086630, kLoadJoint = 0x80370E44, kEnterState = 0x80268E5C, kRemoveAll = 0x80371590;
constexpr u32 kForget = 0x8026B894;
constexpr u32 kQuiet[] = {0x8000BA0C, 0x8000DC6C, 0x800866DC, 0x800872A4, 0x800EBEC4, 0x800EBF20, 0x800EBFCC,
                          0x800EBFDC, 0x800EC00C, 0x800EC03C, 0x800EC4B4, 0x8026A8EC, 0x8026B3A8, 0x8026E0F4,
                          0x8026EECC, 0x80272A18, 0x80272A3C, 0x8027429C, 0x802762BC, 0x80326240, 0x803263D4,
                          0x8036F6B4, 0x8036F8BC, 0x8036FB5C, 0x80370928, 0x803709DC, 0x80379C24, 0x80390EB8,
                          0x8026BB68, 0x803732E8, kRemoveAll, kForget,    kThrown,    kSetLife,   kSound,
                          kTake,      kEnterState};

constexpr u32 kSpawn = 0x802A013C, kThrow = 0x802A0534, kRemoveImages = 0x802A0810, kDestroyed = 0x802A087C;
constexpr u32 kCore = 0x802A0C34, kPhys1 = 0x802A0FD0, kEnter2 = 0x802A10E4, kHoming = 0x802A13EC;
constexpr u32 kContact = 0x802A15EC, kColl2 = 0x802A16E4, kTurnBack = 0x802A1948, kEnter3 = 0x802A19E0;
constexpr u32 kAnim3 = 0x802A1C30, kPhys3 = 0x802A1D60, kShieldBounce = 0x802A2320, kGone = 0x802A23CC;

// Offsets into the item record. kHistoryPos starts a ring of 16 poses of 12 bytes each, so slot 15
// begins at 0xDF0 + 180 = 0xEA4. kImageJoint is the first of two joint words; the second follows
// it at 0xF94.
constexpr u32 kHistoryIndex = 0xDD8, kTiltFrames = 0xDE4, kReleased = 0xDE8, kHistoryPos = 0xDF0;
constexpr u32 kFlight = 0xF74, kModel = 0xF78, kGlance = 0xF7C, kHomingFrames = 0xF80, kTurnLimit = 0xF84;
constexpr u32 kSoundTimer = 0xF8C, kImageJoint = 0xF90, kThrowerWord = 0xF98;

struct Boomerang : ::testing::Test {
  Boomerang() {
    f.register_unit("vantor/it/kinds/ithestorboomerang");
    for (const u32 s : kQuiet) f.stub(s);
    // The spawn gets back an object whose record is already laid out below, so the port's later
    // stores land in kItem and can be checked there.
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kPartJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kHand; });
    // The answer depends on the argument: 0x1000, planted at kAttrs + 0x44, gives the first image
    // and anything else the second, so the two loads stay distinguishable.
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x1000 ? kImage0 : kImage1; });
    // Throwing ends the run at the assertion, so nothing behind it executes. fatal_text_of then
    // hands the text "assert" back to the test.
    f.stub(kAssert, [](rt::Cpu&) { throw FatalText{"assert"}; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.0; });
    f.stub(kCosAngle, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.0; });
    f.stub(kTargetPos);
    // The ports reach their data by following these words: object to root joint and item, item to
    // kind data, kind data to attributes. The root's word at 0x10 leads to the blade joint, which
    // one test clears to provoke the assertions.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xB8, kLogic);
    f.set_u32(kLogic + 0x14, kThrown);
    // This is the facing. Exactly 1.0 leaves the model angle equal to the flight angle, which the
    // homing test relies on.
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_u32(kItem + kThrowerWord, kThrower);
    f.set_u32(kAttrs + 0x00, 90);
    f.set_u32(kAttrs + 0x08, 4);
    f.set_f32(kAttrs + 0x0C, 0.5f);
    f.set_f32(kAttrs + 0x18, 1.0f);
    f.set_f32(kAttrs + 0x20, 10.0f);
    f.set_f32(kAttrs + 0x24, 20.0f);
    f.set_f32(kAttrs + 0x28, 15.0f);
    f.set_f32(kAttrs + 0x38, 10.0f);
    f.set_f32(kAttrs + 0x3C, 100.0f);
    f.set_u32(kAttrs + 0x44, 0x1000);
    f.set_u32(kAttrs + 0x48, 0x2000);
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  void run(u32 fn, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
  }
  // Each argument has its own value so that it can be recognised where it ends up: 31 as the fifth
  // argument of kTake, 17 in descriptor word 0x08 and -1.0 in word 0x38.
  mem::WriteLog spawn() {
    auto& r = f.cpu().regs;
    r.gpr[3] = kThrower;
    r.gpr[4] = kPoint;
    r.gpr[5] = 31;
    r.gpr[6] = 17;
    r.fpr[1].ps0 = -1.0;
    return f.call(kSpawn);
  }
  // The first store to each word in [lo, hi), by word offset from lo.
  static std::vector<u32> first_stores(const mem::WriteLog& log, u32 lo, u32 hi) {
    std::vector<u32> out;
    // Addresses are rounded down to their word and looked up among all earlier finds, so a word
    // written again later, or in smaller pieces, keeps the place of its first store. Stores at
    // 0x3C and 0x3E both count as 0x3C.
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= lo && e.addr < hi && std::find(out.begin(), out.end(), (e.addr - lo) & ~3u) == out.end())
        out.push_back((e.addr - lo) & ~3u);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(Boomerang, SpawnFillsItsDescriptorInOrderAndClearsTheRing) {
  // The stack pointer is read before the call because the descriptor's place is measured from the
  // caller's value: the frame takes 176 bytes and the descriptor starts 0x30 into it.
  const u32 sp = f.cpu().regs.gpr[1];
  const mem::WriteLog log = spawn();
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, sp - 176 + 0x30);
  const std::vector<u32> expected = {0x08, 0x20, 0x24, 0x28, 0x14, 0x18, 0x1C, 0x38,
                                     0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40};
  // The collision-box centre is the stand-in's to write; here it writes none.
  std::vector<u32> firsts = first_stores(log, desc, desc + 0x48);
  // Words 0x14, 0x18 and 0x1C are taken out of both lists, which leaves 13 of the 16 to compare
  // while the full order stays written down above.
  std::erase_if(firsts, [](u32 off) { return off >= 0x14 && off < 0x20; });
  std::vector<u32> want = expected;
  std::erase_if(want, [](u32 off) { return off >= 0x14 && off < 0x20; });
  EXPECT_EQ(firsts, want);
  EXPECT_EQ(w(desc + 0x08), 17u);
  EXPECT_EQ(w(desc + 0x38), 0xBF800000u);
  // The animation-script words in order, then the ring cleared slot by slot.
  const std::vector<u32> words = first_stores(log, kItem + 0xDAC, kItem + 0xDB8);
  EXPECT_EQ(words, (std::vector<u32>{0, 4, 8}));
  // The window is 12 bytes wide, so it shows the three words of slot 0 and their order.
  const std::vector<u32> ring = first_stores(log, kItem + kHistoryPos, kItem + kHistoryPos + 12);
  EXPECT_EQ(ring, (std::vector<u32>{0, 4, 8}));
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
  EXPECT_EQ(f.calls_to(kTake).at(0).arg(5), 31u);
}

TEST_F(Boomerang, AFailedSpawnWritesNothingAfterItsDescriptor) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  const u32 sp = f.cpu().regs.gpr[1];
  const mem::WriteLog log = spawn();
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // Any store outside the 176 bytes below the caller's stack pointer fails, which covers the
  // thrower, the item and the object alike.
  for (const mem::WriteLogEntry& e : log) EXPECT_TRUE(e.addr < sp && e.addr >= sp - 176) << std::hex << e.addr;
  EXPECT_TRUE(f.calls_to(kTake).empty());
  EXPECT_TRUE(f.calls_to(kLoadJoint).empty());
  EXPECT_TRUE(f.calls_to(kSetLife).empty());
}

TEST_F(Boomerang, TheLifeIsItsUnsignedAttributeRoundedToASingle) {
  // 16777217 is 2^24 + 1, one more than a single can hold exactly. It lies halfway between two
  // singles and rounds to the even one, 16777216.
  f.set_u32(kAttrs + 0x00, 16777217);
  spawn();
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 16777216.0);
  f.clear_calls();
  // The two life words are set far apart to show which one the throw reads. With the flag answered
  // as 0x80 it must be the word at 0x04, giving 7; the word at 0x00 would convert to 4294967296.
  f.set_u32(kAttrs + 0x00, 0xFFFFFFFF);
  f.set_u32(kAttrs + 0x04, 7);
  f.stub(0x800EBF20, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80; });  // the side-special flag set
  f.cpu().regs.fpr[1].ps0 = 0.5;
  run(kThrow, kPoint);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 7.0);
}

TEST_F(Boomerang, TheModelAngleMirrorsUnlessTheFacingIsExactlyOne) {
  // The flight angle keeps 0.5 in each case. The mirrored model angle 0xC0290FDB is -2.6415927,
  // which is 0.5 minus pi. Zero and NaN mirror as well, so the choice rests on equality with 1.0
  // and not on the sign of the facing.
  struct Case {
    f32 facing;
    u32 model;
  };
  for (const Case k : {Case{1.0f, 0x3F000000}, Case{-1.0f, 0xC0290FDB}, Case{0.0f, 0xC0290FDB},
                       Case{std::numeric_limits<f32>::quiet_NaN(), 0xC0290FDB}}) {
    f.set_f32(kItem + 0x2C, k.facing);
    f.cpu().regs.fpr[1].ps0 = 0.5;
    run(kThrow, kPoint);
    EXPECT_EQ(w(kItem + kFlight), 0x3F000000u) << k.facing;
    EXPECT_EQ(w(kItem + kModel), k.model) << k.facing;
    EXPECT_EQ(w(kRoot + 0x24), k.model) << k.facing;
  }
}

TEST_F(Boomerang, WrapsAndReversalStoreTheSinglesOfTheirDoubleResults) {
  // The shield bounce takes atan2f's answer as the flight angle and wraps it.
  struct Wrap {
    u32 angle, wrapped;
  };
  // 7.0 becomes 0.7168147, and 6.0 stays because it is less than a full turn. The single nearest
  // two pi lies slightly above the true value, so it wraps to about 1.75e-7; subtracting the
  // single two pi instead would have left zero. The negative angles mirror this.
  for (const Wrap k : {Wrap{0x40E00000, 0x3F37812B}, Wrap{0x40C90FDB, 0x343BBD2E}, Wrap{0xC0C90FDB, 0xB43BBD2E},
                       Wrap{0x40C00000, 0x40C00000}, Wrap{0xC0C00000, 0xC0C00000}}) {
    f.stub(kAtan2, [k](rt::Cpu& c) { c.regs.fpr[1].ps0 = std::bit_cast<f32>(k.angle); });
    f.set_f32(kItem + 0x2C, -1.0f);
    run(kShieldBounce);
    EXPECT_EQ(w(kItem + kFlight), k.wrapped) << std::hex << k.angle;
  }
  // The turn back adds pi at 0.0 and at -0.0.
  for (const u32 angle : {0x00000000u, 0x80000000u}) {
    f.set_u32(kItem + kFlight, angle);
    run(kTurnBack, 0);
    EXPECT_EQ(w(kItem + kFlight), 0x40490FDBu) << std::hex << angle;
  }
  // The homing step wraps the target's angle into one half turn first: the
  // single above pi becomes -3.1415925, and with no limit to speak of the
  // flight angle follows it there.
  f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = std::bit_cast<f32>(0x40490FDBu); });
  f.stub(kTargetPos, [](rt::Cpu& c) {
    for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, 0);
  });
  f.set_f32(kItem + kFlight, 0.0f);
  f.set_f32(kItem + kHomingFrames, 5.0f);
  // A limit of 10 is more than a half turn, so no wrapped difference can be clamped and the flight
  // angle reaches the target's angle in one step. That step also uses up one of the five homing
  // frames.
  f.set_f32(kItem + kTurnLimit, 10.0f);
  f.set_f32(kItem + 0x2C, 1.0f);
  run(kHoming);
  EXPECT_EQ(w(kItem + kFlight), 0xC0490FDAu);
  EXPECT_EQ(w(kItem + kModel), 0xC0490FDAu);
  EXPECT_EQ(std::bit_cast<f32>(w(kItem + kHomingFrames)), 4.0f);
}

TEST_F(Boomerang, HomingTurnsOnTheWrappedDifferenceAndKeepsAnglesBelowATurn) {
  // Flying at 3.0 with the target at -3.0: the turn is +0.283 (wrapped from
  // -6.0), clamped to the limit.
  f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -3.0; });
  f.stub(kTargetPos, [](rt::Cpu& c) {
    for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, 0);
  });
  // With limit 1.0 the turn of 0.2831853 is taken whole and gives 3.2831853, which is more than pi
  // but less than a full turn and is therefore stored unwrapped. With 0.125 the sum 3.125 is exact
  // in a single, so plain equality will do.
  for (const f32 limit : {1.0f, 0.125f}) {
    // Each run overwrites the flight angle and counts the homing frames down, so both are set
    // again for the second limit.
    f.set_f32(kItem + kFlight, 3.0f);
    f.set_f32(kItem + kHomingFrames, 5.0f);
    f.set_f32(kItem + kTurnLimit, limit);
    run(kHoming);
    const f32 flight = std::bit_cast<f32>(w(kItem + kFlight));
    if (limit == 1.0f) {
      EXPECT_NEAR(flight, 3.2831853f, 1e-6f);
    } else {
      EXPECT_EQ(flight, 3.125f);
    }
  }
  // No homing frames left: only the distance.
  f.clear_calls();
  f.set_f32(kItem + kHomingFrames, 0.0f);
  f.set_f32(kItem + kFlight, 1.0f);
  // The target is still at the origin, so a position of 3 and 4 gives a distance of exactly 5,
  // returned in f1. The flight angle must stay at 1.0 and no angle may be asked for.
  f.set_f32(kItem + 0x4C, 3.0f);
  f.set_f32(kItem + 0x50, 4.0f);
  run(kHoming);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 5.0);
  EXPECT_TRUE(f.calls_to(kAtan2).empty());
  EXPECT_EQ(std::bit_cast<f32>(w(kItem + kFlight)), 1.0f);
}

TEST_F(Boomerang, FlightSoundEveryPeriodAndThePoseRing) {
  f.set_f32(kItem + kSoundTimer, 0.0f);
  f.set_f32(kItem + 0xD44, 100.0f);
  f.set_u32(kItem + 0x24, 1);
  f.set_u32(kItem + 0xDB0, 2);
  f.set_u32(kItem + 0xDB4, 2);
  f.set_u32(kItem + 0xDEC, 9);
  // Twenty runs are more than the ring's 16 slots. If poses were being recorded the index would
  // end at 4, so the zero checked below cannot come from a wrap.
  for (int frame = 0; frame < 20; ++frame) run(kCore);
  const auto sounds = f.calls_to(kSound);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].arg(4), 70091u);
  EXPECT_EQ(sounds[0].arg(3), kItem);
  EXPECT_EQ(sounds[0].arg(5), 127u);
  EXPECT_EQ(sounds[0].arg(6), 64u);
  // In state 1 with no turn event nothing is recorded.
  EXPECT_EQ(w(kItem + kHistoryIndex), 0u);
  // The frame that turns the event into 2 records a pose; slot 15 wraps to 0.
  f.set_u32(kItem + 0xDAC, 1);
  // Starting at the last slot tests the store and the wrap together: the pose must go to slot 15
  // before the index moves on to 0.
  f.set_u32(kItem + kHistoryIndex, 15);
  f.set_f32(kItem + 0x4C, 6.5f);
  run(kCore);
  EXPECT_EQ(w(kItem + 0xDAC), 2u);
  EXPECT_EQ(std::bit_cast<f32>(w(kItem + kHistoryPos + 12 * 15)), 6.5f);
  EXPECT_EQ(w(kItem + kHistoryIndex), 0u);
}

TEST_F(Boomerang, TheSpeedStepIsWrittenBackUnlessReleased) {
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, 4.0f);
  f.set_f32(kAttrs + 0x14, 6.0f);
  for (const u32 fn : {kPhys1, kPhys3}) {
    for (const u32 released : {0u, 1u}) {
      f.set_u32(kItem + kReleased, released);
      f.cpu().regs.gpr[3] = kGObj;
      const mem::WriteLog log = f.call(fn);
      // The word watched belongs to the kind's attribute block, not to the item. The check looks
      // for the store and not for a value, because the word is not reset between passes and an
      // earlier pass may have changed it.
      const bool written = std::any_of(log.begin(), log.end(), [](const mem::WriteLogEntry& e) {
        return e.addr >= kAttrs + 0x0C && e.addr < kAttrs + 0x10;
      });
      EXPECT_EQ(written, released == 0) << std::hex << fn;
    }
  }
}

TEST_F(Boomerang, RemovalsStoreTheirWordsInOrder) {
  // The second image is absent both times, so the number of removals follows the first one alone:
  // one call when it is set and none when it is zero. Both joint words are cleared in either case.
  for (const u32 first : {kImage0, 0u}) {
    f.clear_calls();
    f.set_u32(kItem + kImageJoint, first);
    f.set_u32(kItem + kImageJoint + 4, 0);
    f.set_u32(kItem + 0x518, kThrower);
    f.set_u8(kItem + 0xDCA, 0xFF);
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kDestroyed);
    EXPECT_EQ(f.calls_to(kRemoveAll).size(), first != 0 ? 1u : 0u);
    const std::vector<u32> order = first_stores(log, kItem + 0x518, kItem + 0xF98);
    // The second image word is cleared before the first, then the reference at 0x518, and last the
    // flag byte at 0xDCA, which shows up as its word 0xDC8. In that byte just bit 0x10 goes, so
    // 0xFF becomes 0xEF.
    EXPECT_EQ(order, (std::vector<u32>{0xF94 - 0x518, 0xF90 - 0x518, 0, 0xDC8 - 0x518}));
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xEFu);
  }
  f.set_u32(kItem + kImageJoint, kImage0);
  f.set_u32(kItem + kImageJoint + 4, kImage1);
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kRemoveImages);
  EXPECT_EQ(first_stores(log, kItem + kImageJoint, kItem + kImageJoint + 8), (std::vector<u32>{4, 0}));
  // A GObj that is neither the thrower nor anything the core keeps: only the
  // core's own forgetting.
  f.clear_calls();
  run(kGone, 0x80777000);
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80777000u);
  EXPECT_EQ(w(kItem + kThrowerWord), kThrower);
}

TEST_F(Boomerang, AModelWithoutItsBladeJointStopsAtTheAssertions) {
  f.set_u32(kRoot + 0x10, 0);
  f.set_u32(kItem + kTiltFrames, 2);
  f.set_f32(kItem + kSoundTimer, 5.0f);
  f.set_f32(kItem + 0xD44, 5.0f);
  f.set_u32(kItem + 0xDB0, 2);
  f.set_u32(kItem + 0xDB4, 2);
  struct Case {
    u32 fn, line;
  };
  // The same two string addresses are passed in all five cases, so the line number is what tells
  // the assertions apart. The empty kEnterState list shows that each one comes before the state
  // change.
  for (const Case k :
       {Case{kThrow, 618}, Case{kEnter2, 699}, Case{kEnter3, 699}, Case{kColl2, 699}, Case{kAnim3, 745}}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kPoint;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(k.fn); }), "assert") << std::hex << k.fn;
    const auto call = f.calls_to(kAssert).at(0);
    EXPECT_EQ(call.arg(3), 0x804D5390u);
    EXPECT_EQ(call.arg(4), k.line) << std::hex << k.fn;
    EXPECT_EQ(call.arg(5), 0x804D5398u);
    EXPECT_TRUE(f.calls_to(kEnterState).empty()) << std::hex << k.fn;
  }
  // The tilt turn's own assertion is not reached with no frames left.
  f.clear_calls();
  f.set_u32(kItem + kTiltFrames, 0);
  run(kAnim3);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(Boomerang, ContactAtZeroDoesNothingAndAtTheGlanceTurnsBack) {
  f.set_f32(kItem + kGlance, -0.5f);
  struct Case {
    f32 cos_angle;
    bool turns;
  };
  // The limit itself counts as a turn back: -0.5 enters state 3, while -0.49999997, the next
  // single towards zero, does nothing.
  for (const Case k : {Case{0.0f, false}, Case{-0.5f, true}, Case{-0.49999997f, false}}) {
    f.clear_calls();
    f.stub(kCosAngle, [k](rt::Cpu& c) { c.regs.fpr[1].ps0 = k.cos_angle; });
    run(kContact, kPoint);
    EXPECT_EQ(f.calls_to(kEnterState).size(), k.turns ? 1u : 0u) << k.cos_angle;
    if (k.turns) {
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
    }
  }
}

}  // namespace
}  // namespace item_boomerang_test
}  // namespace korv::game::item_boomerang_test
