// The second boss kind's set-up, idle and action units on the port fixture:
// each larger function run once on its main path with the services it calls
// in order, and the stores that the next state depends on.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::skarrum_actions_smoke_test {
namespace skarrum_actions_smoke_test {
namespace {

// Guest blocks at addresses picked for the test, at least 0x10000 apart so that fighter offsets up
// to 0x2380 stay inside their own block. A pointer read back in a check can then be told by the
// block it falls in.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80630000, kAttrs = 0x80640000;
constexpr u32 kItems = 0x80650000, kBuffer = 0x80660000, kParts = 0x80670000, kHeld = 0x80680000;

// Callees.
constexpr u32 kSlotType = 0x8003241C, kFloorRight = 0x80053FF4, kFloorLeft = 0x80054158, kChange = 0x800693AC,
              kPrime = 0x8006EBA4, kSetRate = 0x8006F190, kRemaining = 0x8006F238, kArmGrab = 0x8007E2D0,
              kRootMotion = 0x80085134, kSfx = 0x80088148, kJointPos = 0x8000B1CC, kNormalize = 0x8000D2EC,
              kDiff = 0x8000D4F8, kSoundStop = 0x800236B8, kSoundStart = 0x800237A8, kItemData = 0x8026B3F8,
              kBeam = 0x802F0340, kBeamEnd = 0x802F046C, kBomb = 0x802F0F6C, kRandf = 0x80380528,
              kRandi = 0x80380580, kStage = 0x80225194;
constexpr u32 kMove = 0x8015BA34, kWaitDraw = 0x8015BD24, kReport = 0x8015BDB4, kChaseX = 0x8015C010,
              kClamp = 0x8015C190, kNearestPos = 0x8015C208, kNearest = 0x8015C244, kPartnerDown = 0x8015C2E0,
              kIdleSound = 0x8015C5F8, kRest = 0x8015BC88, kRelease = 0x8015B800, kCaught = 0x8015ABD0,
              kEmptyGrab = 0x8015AC50, kEntrance = 0x8015B174;

// Functions under test.
constexpr u32 kOnLoad = 0x80155E1C, kFirstState = 0x80155FCC, kReturnToIdle = 0x80156198, kHomeStart = 0x80156310,
              kIdleAnim = 0x80156404, kDebug = 0x80156AD8, kHopAnim = 0x80157204, kSlideStop = 0x801577B4,
              kFollowAnim = 0x80157A40, kDrillPhys = 0x80157D30, kPursuitEntry = 0x80157DF8,
              kPursuitAnim = 0x80157EA0, kPursuitPhys = 0x80157FC8, kCrushDownPhys = 0x80158224,
              kBeamLoopAnim = 0x80158450, kSpawner = 0x80158534, kBombs = 0x801588B8, kChaseEntry = 0x80158B3C,
              kChaseAnim = 0x80158BBC, kChasePhys = 0x80158C88, kGrabEntry = 0x80158DFC, kGunAnim = 0x80159134,
              kCatch = 0x80159288;

constexpr u32 kAttackTable = 0x803D4878;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct SkarrumActions : ::testing::Test {
  SkarrumActions() {
    for (const char* unit :
         {"vantor/ft/kinds/ftSkarrum/ftskarrum", "vantor/ft/kinds/ftSkarrum/ftskarrumwait10",
          "vantor/ft/kinds/ftSkarrum/ftskarrumdamage0", "vantor/ft/kinds/ftSkarrum/ftskarrumsweepwait",
          "vantor/ft/kinds/ftSkarrum/ftskarrumwalk", "vantor/ft/kinds/ftSkarrum/ftskarrumdrill",
          "vantor/ft/kinds/ftSkarrum/ftskarrumrockcrush0", "vantor/ft/kinds/ftSkarrum/ftskarrumrockcrush1",
          "vantor/ft/kinds/ftSkarrum/ftskarrumpoke", "vantor/ft/kinds/ftSkarrum/ftskarrumfingerbeam0",
          "vantor/ft/kinds/ftSkarrum/ftskarrumfingerbeam"})
      f.register_unit(unit);
    // The functions receive kGObj and follow these links to the rest: fighter at 0x2C of the
    // object, kind data at 0x10C of the fighter, attributes at 4 of the kind data. The links must
    // stand before the first run.
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFp + 0x2D8, kBuffer);
    f.set_u32(kFp + 0x5E8, kParts);
    f.set_u32(kFp + 0x1A58, kHeld);
    f.set_f32(kFp + 0x2C, -1.0f);
    for (const u32 c : {kFloorLeft, kChange, kPrime, kSetRate, kArmGrab, kRootMotion, kSfx, kJointPos,
                        kNormalize, kDiff, kSoundStop, kItemData, kBomb, kMove, kWaitDraw, kReport, kChaseX, kClamp,
                        kNearestPos, kPartnerDown, kIdleSound, kRest, kRelease, kCaught, kEmptyGrab, kEntrance,
                        kBeamEnd})
      f.stub(c);
    // Reads the fixture's field when called, not when the stub is set, so a test can change
    // frames_left before a run. Zero means the animation is over and lets a callback go on to its
    // next state.
    f.stub(kRemaining, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_type; });
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kNearest, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000; });
    // The answer carries the part number passed in r6: part 21 gives 0x806A0015. A handle stored
    // in the wrong slot therefore shows up.
    f.stub(kBeam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x806A0000 + c.regs.gpr[6]; });
    f.stub(kSoundStart, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] - 320000; });
    f.stub(kStage, [this](rt::Cpu& c) { c.regs.gpr[3] = stage; });
    f.stub(kFloorRight, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(100.0f)); });
    // The entries that the callbacks under test call in turn.
    plant_calls(f, 0x8015868C, {kChange, kPrime, kSoundStop, kSoundStop, kSoundStop});
    // The slide's stop reaches this entry, which runs for real, so the log shows the two calls
    // made inside it.
    plant_calls(f, 0x801577F8, {kChange, kPrime});
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // r3 is loaded again for each run because stubs leave their answers there. The log is cleared
  // just before the call, so targets() and calls_to() tell of this run alone.
  void run(u32 function, const std::vector<u32>& code) {
    plant_calls(f, function, code);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  testing::PortFixture f;
  u32 frames_left = 0;
  u32 slot_type = 1;
  u32 stage = 5;
};

TEST_F(SkarrumActions, MainPathsMakeTheirCallsInOrder) {
  struct Row {
    u32 function;
    std::vector<u32> code;      // the guest's calls, as planted
    std::vector<u32> expected;  // the calls made on the main path
  };
  // Where the two lists differ, a planted call either lies on a branch not taken or runs for real
  // and shows through its own calls. The beam loop has the second kind: 0x8015868C is missing from
  // its expected list, and the change, the prime and three sound stops stand in its place.
  const Row rows[] = {
      {kOnLoad,
       {kReport, kItemData, kItemData, kItemData, kNearest, kWaitDraw},
       {kReport, kItemData, kItemData, kItemData, kNearest, kWaitDraw}},
      {kFirstState, {kStage, kHomeStart, kEntrance}, {kStage, kEntrance}},
      {kReturnToIdle, {kChange, kChange}, {kChange}},
      {kHopAnim, {kRemaining, kFloorRight, 0x8015737C, kChange, kPrime, kSfx}, {kRemaining, kFloorRight, kChange, kPrime, kSfx}},
      {kFollowAnim, {0x80157B58, kRemaining, kChange, kPrime}, {kRemaining, kChange, kPrime}},
      {kDrillPhys, {kRootMotion, kChaseX, kClamp}, {kRootMotion, kClamp}},
      {kCrushDownPhys, {kRootMotion, kChaseX, kClamp}, {kRootMotion, kClamp}},
      {kPursuitEntry, {kChange, kPrime, kRandi}, {kChange, kPrime, kRandi}},
      {kPursuitAnim, {kRemaining, kChange, kPrime, kSfx}, {kRemaining, kChange, kPrime, kSfx}},
      {kBeamLoopAnim,
       {kRemaining, 0x8015868C, kBeamEnd, kBeamEnd, kBeamEnd, kBeamEnd},
       {kRemaining, kChange, kPrime, kSoundStop, kSoundStop, kSoundStop, kBeamEnd, kBeamEnd, kBeamEnd, kBeamEnd}},
      {kChaseEntry, {kChange, kSetRate}, {kChange, kSetRate}},
      {kGrabEntry, {kChange, kPrime, kArmGrab}, {kChange, kPrime, kArmGrab}},
      {kCatch, {kCaught}, {kCaught}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function);
    // The rows share one fighter record, so the fields that steer the paths are put back first.
    // Otherwise one row's stores could decide the branch of the next.
    f.set_u32(kFp + 0x10, 350);
    f.set_u32(kFp + 0x2348, 5);
    f.set_f32(kFp + 0x2340, 0.0f);
    run(row.function, row.code);
    EXPECT_EQ(targets(), row.expected);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(SkarrumActions, LoadSetsHomeSlotsAndTheFirstWait) {
  f.set_f32(kAttrs + 0x18, 12.5f);
  f.set_f32(kAttrs + 0x1C, -4.0f);
  f.set_f32(kFp + 0xB8, 9.0f);
  f.set_u32(kAttrs + 0x00, 10);
  f.set_u32(kAttrs + 0x04, 20);
  f.set_u32(kAttrs + 0x08, 30);
  run(kOnLoad, {kReport, kItemData, kItemData, kItemData, kNearest, kWaitDraw});
  EXPECT_EQ(word(kFp + 0x2D4), kBuffer);
  EXPECT_EQ(word(kBuffer + 0x18), bits(12.5f));
  EXPECT_EQ(word(kFp + 0xB0), bits(12.5f));
  EXPECT_EQ(word(kFp + 0xB8), 0u);
  // Empty slots differ by kind: the four beam slots hold 0, the three sound slots -1. The spawner
  // later fills these same seven words with handles.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(kFp + 0x2368 + 4 * i), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(kFp + 0x2378 + 4 * i), 0xFFFFFFFFu);
  EXPECT_EQ(word(kFp + 0x222C), 0x80690000u);
  EXPECT_EQ(word(kFp + 0x2250), 345u);
  const auto kinds = f.calls_to(kItemData);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(kinds.at(i).arg(4), 127 + i);
  const auto draw = f.calls_to(kWaitDraw).at(0);
  EXPECT_EQ(draw.arg(3), 1u);
  EXPECT_EQ(draw.arg(4), kFp + 0x223C);
  // The second and third attributes change places in the call: the words at 0x00, 0x04 and 0x08
  // are 10, 20 and 30, but the arguments run 10, 30, 20. Three different values make the order
  // visible.
  EXPECT_EQ(draw.arg(5), 10u);
  EXPECT_EQ(draw.arg(6), 30u);
  EXPECT_EQ(draw.arg(7), 20u);
  EXPECT_EQ(draw.farg(1), 1.0);
  EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x2229) & 0x17, 0x17);
  EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x222A) & 0xC0, 0xC0);
}

TEST_F(SkarrumActions, IdleChoiceAtTheRepeatLimitStartsTheDrawnAttack) {
  // Category 2 forced; its one list entry names action 347, a move to a fixed point.
  f.set_u32(kFp + 0x2254, 3);
  // The counter equals the limit, and equality already counts as reached. The category is then
  // fixed without a draw, so the single random call expected below picks the list entry.
  f.set_u32(kAttrs + 0x0C, 3);
  // Category entries are two bytes, so category 2 sits 4 bytes in. Its start is 7 and its count 1;
  // the random stub adds 0, the list byte at 0x48 + 7 gives 5, and the action word at 4 * 5 gives
  // 347.
  f.set_u8(kAttackTable + 0x5C + 4, 7);
  f.set_u8(kAttackTable + 0x5D + 4, 1);
  f.set_u8(kAttackTable + 0x48 + 7, 5);
  f.set_u32(kAttackTable + 4 * 5, 347);
  f.set_f32(kAttrs + 0x2C, 3.5f);
  f.set_f32(kAttrs + 0x30, 8.25f);
  f.set_f32(kFp + 0x223C, 0.5f);
  f.set_u32(kFp + 0x2204, 1);
  std::vector<u32> code = {kSlotType, kIdleSound, kDebug, kRemaining, kWaitDraw, kPartnerDown, kRandi, kRandi, kRandi,
                           kFloorLeft, kFloorLeft};
  for (u32 i = 0; i < 12; ++i) code.push_back(kMove);
  run(kIdleAnim, code);
  EXPECT_EQ(targets(), (std::vector<u32>{kSlotType, kIdleSound, kWaitDraw, kRandi, kMove}));
  EXPECT_EQ(word(kFp + 0x2204), 0u);
  // Starting the attack clears the repeat count and records category and action. Later states
  // depend on the record: the first back airplane chooses its follow-on from 0x2250.
  EXPECT_EQ(word(kFp + 0x2254), 0u);
  EXPECT_EQ(word(kFp + 0x224C), 2u);
  EXPECT_EQ(word(kFp + 0x2250), 347u);
  const auto move = f.calls_to(kMove).at(0);
  EXPECT_EQ(move.arg(4), 0x8015746Cu);
  EXPECT_EQ(word(move.arg(5)), bits(3.5f));
  EXPECT_EQ(word(move.arg(5) + 4), bits(8.25f));
  EXPECT_EQ(word(move.arg(5) + 8), 0u);
  // The point is built at 0x24 in the function's 80-byte frame. That frame is already released,
  // but nothing has run since to overwrite it, so the words above can still be read.
  EXPECT_EQ(move.arg(5), testing::kStackTop - 80 + 0x24);
}

TEST_F(SkarrumActions, DebugControlsReadTheFourthController) {
  f.set_u32(0x804C1FAC + 3 * 68, 0x0040 | 0x0001);  // L and D-left
  f.set_f32(kAttrs + 0x34, -2.0f);
  std::vector<u32> code = {kFloorLeft, kFloorLeft};
  for (u32 i = 0; i < 13; ++i) code.push_back(kMove);
  run(kDebug, code);
  ASSERT_EQ(targets(), (std::vector<u32>{kMove}));
  EXPECT_EQ(f.calls_to(kMove).at(0).arg(4), 0x8015755Cu);
  EXPECT_EQ(word(testing::kStackTop - 40 + 0x10), bits(-2.0f));
}

TEST_F(SkarrumActions, SpawnerLaunchesFourBeamsAndThreeSounds) {
  // Part entries are 16 bytes long and the four parts used are five apart. The joint pointers end
  // in the part number, so the fourth lookup must receive 0x806B001A, which is part 26.
  for (u32 p : {11u, 16u, 21u, 26u}) f.set_u32(kParts + 16 * p, 0x806B0000 + p);
  f.set_u32(kFp + 0x2200, 1);
  run(kSpawner, {kJointPos, kBeam, kJointPos, kBeam, kJointPos, kBeam, kJointPos, kBeam, kSoundStart, kSoundStart,
                 kSoundStart});
  const auto beams = f.calls_to(kBeam);
  ASSERT_EQ(beams.size(), 4u);
  EXPECT_EQ(beams.at(2).arg(6), 21u);
  EXPECT_EQ(beams.at(2).arg(7), 125u);
  EXPECT_EQ(beams.at(2).arg(4), beams.at(2).arg(5));
  EXPECT_EQ(beams.at(2).farg(1), -1.0);
  EXPECT_EQ(f.calls_to(kJointPos).at(3).arg(3), 0x806B0000u + 26);
  EXPECT_EQ(word(kFp + 0x2368), 0x806A0000u + 11);
  EXPECT_EQ(word(kFp + 0x2374), 0x806A0000u + 26);
  EXPECT_EQ(word(kFp + 0x2378), 4u);
  EXPECT_EQ(word(kFp + 0x2380), 6u);
  EXPECT_EQ(word(kFp + 0x2200), 0u);
}

TEST_F(SkarrumActions, FingerBombOnlyForRaisedFlags) {
  f.set_u32(kFp + 0x2208, 0x40);  // the third finger
  // 0x150 is 16 * 21, so the third finger hangs on part 21, the same part as the third beam.
  f.set_u32(kParts + 0x150, 0x806C0000);
  f.set_f32(kAttrs + 0xB0, 2.0f);
  f.set_f32(kAttrs + 0xB4, -1.0f);
  f.stub(kJointPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(1.0f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(1.0f));
    rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(5.0f));
  });
  std::vector<u32> code;
  for (u32 i = 0; i < 4; ++i) code.insert(code.end(), {kJointPos, kBomb, kSfx});
  run(kBombs, code);
  EXPECT_EQ(targets(), (std::vector<u32>{kJointPos, kBomb, kSfx}));
  const auto bomb = f.calls_to(kBomb).at(0);
  EXPECT_EQ(bomb.arg(6), 129u);
  // The launch point is the joint plus the two attributes: x is 1 + 2 = 3 and y is 1 - 1 = 0. The
  // joint's own position goes along unchanged as the second point.
  EXPECT_EQ(word(bomb.arg(4)), bits(3.0f));
  EXPECT_EQ(word(bomb.arg(4) + 4), bits(0.0f));
  EXPECT_EQ(word(bomb.arg(5)), bits(1.0f));
  EXPECT_EQ(word(bomb.arg(5) + 8), bits(5.0f));
  EXPECT_EQ(word(kFp + 0x2208), 0u);
  EXPECT_EQ(f.calls_to(kSfx).at(0).arg(4), 320003u);
}

TEST_F(SkarrumActions, ChaseSnapsWithinTheRadius) {
  f.set_f32(kAttrs + 0x14, 100.0f);
  // The difference (3, 4, 0) is 5 long and lies inside the radius of 100, so it becomes the
  // velocity as it is and one step covers it. Normalizing belongs to the longer distance and must
  // not be called.
  f.stub(kDiff, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(3.0f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(4.0f));
    rt::write32(c, c.regs.gpr[5] + 8, 0);
  });
  run(kChasePhys, {kRootMotion, kNearestPos, kDiff, kNormalize});
  EXPECT_EQ(targets(), (std::vector<u32>{kRootMotion, kNearestPos, kDiff}));
  EXPECT_EQ(word(kFp + 0x80), bits(3.0f));
  EXPECT_EQ(word(kFp + 0x84), bits(4.0f));
  EXPECT_EQ(f.calls_to(kNearestPos).at(0).arg(4), testing::kStackTop - 80 + 0x28);
}

TEST_F(SkarrumActions, FingerGunReleasesOnceWhenTheTimerRunsOut) {
  f.set_f32(kFp + 0x2364, 1.0f);
  f.set_u32(kFp + 0x2200, 1);
  f.set_u32(kFp + 0x2360, 1);
  // One frame remains, so the rest state is not entered and the release can come from the timer
  // alone.
  frames_left = 1;
  run(kGunAnim, {kRelease, kRemaining, kRest});
  EXPECT_EQ(targets(), (std::vector<u32>{kRelease, kRemaining}));
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(3), kHeld);
  EXPECT_EQ(word(kFp + 0x2360), 0u);
  EXPECT_EQ(word(kFp + 0x2200), 0u);
  // The holding flag is down after the first run. Without it the expired timer would release the
  // same fighter again.
  run(kGunAnim, {kRelease, kRemaining, kRest});
  EXPECT_EQ(targets(), (std::vector<u32>{kRemaining}));
}

TEST_F(SkarrumActions, SlideStopsOnlyBeyondTheLimit) {
  f.set_f32(kAttrs + 0x3C, 10.0f);
  f.set_f32(kFp + 0x80, 2.0f);
  f.set_f32(kFp + 0xB0, 10.0f);
  // The comparison is strict: at exactly 10.0 the slide goes on with no call, and 10.5 ends it.
  run(kSlideStop, {0x801577F8});
  EXPECT_TRUE(f.calls().empty());
  f.set_f32(kFp + 0xB0, 10.5f);
  run(kSlideStop, {0x801577F8});
  EXPECT_EQ(f.calls_to(kChange).size(), 1u);
  EXPECT_EQ(f.calls_to(kChange).at(0).arg(4), 350u);
  EXPECT_EQ(word(kFp + 0x80), 0u);
}

}  // namespace
}  // namespace skarrum_actions_smoke_test
}  // namespace korv::game::skarrum_actions_smoke_test
