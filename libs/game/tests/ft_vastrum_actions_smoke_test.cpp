// The first boss kind's ports on the port fixture: the main path of each of
// its larger functions, with the guest code's calls planted so the ports
// find their return addresses, the services stubbed.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "ft_skeleton_guest_code.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_vastrum_actions_smoke_test {
namespace ft_vastrum_actions_smoke_test {
namespace {

using skeleton_test::kPointerCall;
using skeleton_test::plant_calls;

// Fixed guest addresses for the objects a port walks through; the constructor links the first four
// with pointers.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
// Base for constants that are addressed relative to r2; the camera script test places one below
// it.
constexpr u32 kSmallDataBase = 0x804DF9E0;  // r2
constexpr u32 kOpponent = 0x80640000, kOwnAttrs = 0x80650000, kItemList = 0x80660000, kFollowUp = 0x80004000;

// Services.
constexpr u32 kChange = 0x800693AC, kPrime = 0x8006EBA4, kFramesLeft = 0x8006F238, kAnimVel = 0x80085134,
              kSlotType = 0x8003241C, kRandi = 0x80380580, kRandf = 0x80380528, kFloorLeft = 0x80054158,
              kFloorRight = 0x80053FF4, kDiff = 0x8000D4F8, kNormalize = 0x8000D2EC, kBonePos = 0x800866DC,
              kPlaySfx = 0x80088148, kSound = 0x800881D8, kWaitDraw = 0x8015BD24, kMotionId = 0x8015C44C,
              kPartnerAction = 0x8015C4C4, kNearest = 0x8015C244, kNearestPos = 0x8015C208, kChase = 0x8015C010,
              kClamp = 0x8015C190, kApproach = 0x8015BE40, kReport = 0x8015BDB4, kItemData = 0x8026B3F8,
              kDismiss = 0x802F046C, kStopSound = 0x800236B8, kEventSound = 0x8002438C, kKo = 0x800D4F24,
              kRelease = 0x80155D1C, kUserInput = 0x8015BD20;

// Ports.
constexpr u32 kOnLoad = 0x8014FC6C, kWaitAnim = 0x80150230, kMove = 0x80150DC4, kHoverColl = 0x80150FC8,
              kGoHome = 0x80151018, kHoverFirst = 0x80150C8C, kIdleReturn = 0x8014FFDC, kDefeat = 0x80151484,
              kDefeatAnim = 0x801515B8, kSweepLoopAnim = 0x8015198C, kSweepEnd = 0x80151AC8, kStrike = 0x80151CA8,
              kWalkLoopAnim = 0x80151F00, kWalkStop = 0x801520D8, kDrillPhys = 0x801522BC, kRockWaitAnim = 0x801524C8,
              kRockDown = 0x801525E0, kPokeEnter = 0x80152880, kPokeAnim = 0x80152928, kPokePhys = 0x80152A50,
              kWalkStart = 0x80151DC4, kCameraScript = 0x801511FC, kDebug = 0x80150894, kIdle2 = 0x8014FF1C;
// Used by the camera script. The four-way split of its phases shows only in which of these are
// called and in what order.
constexpr u32 kFindOpponent = 0x8008627C, kPlayerIndex = 0x80086BE0, kCamTarget = 0x8002E6FC, kCamA = 0x8002ED9C,
              kCamB = 0x8002EEC8, kCamC = 0x8002EC7C, kCamD = 0x8002EF14, kCamTime = 0x8002F0E4, kCamDone = 0x8002F260,
              kCamFollow = 0x8002E948, kCamE = 0x8002EB5C, kCamF = 0x8002F274, kCamStandard = 0x8002F474;

// For each port, its callees by call site, so a callee stands once for every place that calls it.
// The order matters because it fixes the return addresses: the third entry of kCameraScript is
// expected to return to kCameraScript + 12, and the first of kMove to kMove + 4. It is not the
// order of a run, since a run takes only some of the sites.
const std::map<u32, std::vector<u32>> kCode = {
    {kOnLoad, {kReport, kItemData, kItemData, kNearest, kWaitDraw}},
    {kWaitAnim, {kSlotType, 0x80150894, kWaitDraw, kMotionId, kPartnerAction, kMove, kMove, kMove, kRandi, kRandi,
                 kFloorRight, kMove, kFloorRight, kMove, kMove, kMove, kMove, kMove, kRandf, kRandf, kMove,
                 kFramesLeft, kChange}},
    {kMove, {kChange, kChange, kPrime, kChange, kChange, kPrime}},
    {kHoverColl, {kPointerCall}},
    {kGoHome, {kHoverFirst, 0x80150D28}},
    {kHoverFirst, {kChange, kChange, kPrime}},
    {kIdleReturn, {kChange, kChange}},
    {kDefeat, {kDismiss, kDismiss, kDismiss, kDismiss, kStopSound, kStopSound, kStopSound, kRelease, kChange, kPrime,
               kSound, kPlaySfx}},
    {kDefeatAnim, {kEventSound, kEventSound, kFramesLeft, kChange, kPrime, kKo}},
    {kSweepLoopAnim, {kFramesLeft, kFloorLeft, kSweepEnd, kChange, kPrime}},
    {kWalkLoopAnim, {kNearest, kBonePos, kDiff, kStrike, kFloorLeft, kWalkStop, kFramesLeft, kChange, kPrime}},
    {kDrillPhys, {kAnimVel, kChase, kClamp}},
    {kRockWaitAnim, {kRockDown, kFramesLeft, kChange, kPrime}},
    {kPokeEnter, {kChange, kPrime, kRandi}},
    {kPokeAnim, {kFramesLeft, kChange, kPrime, kPlaySfx}},
    {kPokePhys, {kAnimVel, kNearestPos, kDiff, kNormalize}},
    {kCameraScript, {kFindOpponent, kPlayerIndex, kCamTarget, kCamTarget, kCamA, kCamB, kCamC, kCamD, kCamC, kCamTime,
                     kCamDone, kCamFollow, kCamA, kCamTime, kCamDone, kCamC, kCamTime, kCamDone, kCamA, kCamC, kCamE,
                     kCamD, kCamF, kCamC, kCamD, kCamA, kCamC, kCamD, kCamA, kCamC, kCamE, kCamD, kCamF,
                     kCamStandard}},
    {kDebug, {kFloorRight, kMove, kFloorRight, kMove, kMove, kMove, kMove, kMove, 0x80152880, 0x80153820,
              0x801541C8, 0x801541C8, kRandf, kRandf, kMove, 0x801530A4, 0x801542E0, 0x801542E0, kPartnerAction, kMove,
              kMove, kMove}},
    {kIdle2, {kChange}},
};

// Fixture shared by the tests: it registers the units, plants the calls, links the boss's objects
// and stubs the services. A test sets attributes and fighter fields, runs one port and compares
// the list of calls and the words left in memory.
struct VastrumActions : ::testing::Test {
  VastrumActions() {
    for (const char* unit : {"ftvastrum", "ftvastrumentry", "ftvastrumwait10", "ftvastrumwait12", "ftvastrumdamage0", "ftvastrumsweep",
                             "ftvastrumwalk", "ftvastrumdrill", "ftvastrumrockcrush", "ftvastrumpoke"})
      f.register_unit(std::string("vantor/ft/kinds/ftVastrum/") + unit);
    for (const auto& [function, callees] : kCode) plant_calls(f, function, callees);
    // The chain the ports follow: the game object leads to the fighter at 0x2C, the fighter to its
    // kind data at 0x10C, and that to the attributes at 4.
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    // These need no answer for the tests, only a record of the call. kNormalize being among them
    // matters in the poke test: the difference keeps its full length there instead of being
    // brought to length 1.
    for (const u32 c : {kChange, kPrime, kAnimVel, kBonePos, kPlaySfx, kSound, kWaitDraw, kChase, kClamp, kApproach,
                        kReport, kItemData, kDismiss, kStopSound, kEventSound, kKo, kRelease, kFollowUp, kStrike,
                        kWalkStop, kSweepEnd, kRockDown, kNormalize, kUserInput, kCamTarget, kCamA, kCamB, kCamC,
                        kCamD, kCamTime, kCamFollow, kCamE, kCamF, kCamStandard})
      f.stub(c);
    // The stubs that capture this read the fields at the time of the call, so a test can change an
    // answer between two runs without stubbing again.
    f.stub(kFramesLeft, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_type; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    f.stub(kMotionId, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kNearest, [](rt::Cpu& c) { c.regs.gpr[3] = kOpponent; });
    // The floor's end is written to the vector whose address comes in r4. Both ends share floor_x,
    // so a test sets one value whichever side the port asks for.
    f.stub(kFloorLeft, [this](rt::Cpu& c) { put_vec(c, c.regs.gpr[4], floor_x, -3.0f); });
    f.stub(kFloorRight, [this](rt::Cpu& c) { put_vec(c, c.regs.gpr[4], floor_x, -3.0f); });
    // The difference the ports read back from their stack.
    f.stub(kDiff, [this](rt::Cpu& c) { put_vec(c, c.regs.gpr[5], diff[0], diff[1], diff[2]); });
    f.stub(kNearestPos, [](rt::Cpu& c) { put_vec(c, c.regs.gpr[4], 10.0f, 20.0f, 5.0f); });
    f.stub(kFindOpponent, [](rt::Cpu& c) { c.regs.gpr[3] = kOpponent; });
    // More than the low byte is set on purpose: the camera target call is expected to receive 3,
    // so the port has to drop the upper bits.
    f.stub(kPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1203; });
    f.stub(kCamDone, [this](rt::Cpu& c) { c.regs.gpr[3] = camera_done; });
  }
  // Writes three singles as raw bits at offsets 0, 4 and 8; z is 0 when left out.
  static void put_vec(rt::Cpu& c, u32 at, f32 x, f32 y, f32 z = 0.0f) {
    rt::write32(c, at, std::bit_cast<u32>(x));
    rt::write32(c, at + 4, std::bit_cast<u32>(y));
    rt::write32(c, at + 8, std::bit_cast<u32>(z));
  }
  // Forgets the earlier calls first, so targets() shows this run alone. Guest memory is not reset,
  // and several tests rely on a second run going on from the first. Only r3 is set; a port that
  // takes more arguments needs its registers set by hand.
  mem::WriteLog run(u32 function, u32 r3 = kGObj) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    return f.call(function);
  }
  // The called addresses in the order of the calls, with repeats kept.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  testing::PortFixture f;
  // By default the animation still has frames left and a camera move is not finished.
  u32 frames_left = 1, slot_type = 1, randi = 0, camera_done = 0;
  f32 floor_x = -50.0f;
  // The default has length 5 (3, 4, 0), which keeps the expected distances exact.
  f32 diff[3] = {3.0f, 4.0f, 0.0f};
};

TEST_F(VastrumActions, WalkLoopStrikesWithinReachStopsPastTheFloorAndLoops) {
  // One row for each outcome. A strike or a stop does not end the call: the floor or the frames
  // left are still asked for afterwards. In the third row x is -60, beyond the floor's end at -50,
  // so kWalkStop is called; in the fourth no frames are left, so the loop starts again.
  struct Row {
    f32 reach, x, floor;
    u32 frames;
    std::vector<u32> calls;
  };
  // The difference is (3, 4, 0): a distance of 5, which a reach of 5 does not cover.
  const Row rows[] = {
      {5.5f, 0.0f, -50.0f, 1, {kNearest, kBonePos, kDiff, kStrike, kFloorLeft, kFramesLeft}},
      {5.0f, 0.0f, -50.0f, 1, {kNearest, kBonePos, kDiff, kFloorLeft, kFramesLeft}},
      {1.0f, -60.0f, -50.0f, 1, {kNearest, kBonePos, kDiff, kFloorLeft, kWalkStop, kFramesLeft}},
      {1.0f, 0.0f, -50.0f, 0, {kNearest, kBonePos, kDiff, kFloorLeft, kFramesLeft, kChange, kPrime}},
  };
  for (const Row& row : rows) {
    f.set_f32(kAttrs + 0x4C, row.reach);
    f.set_f32(kFp + 0xB0, row.x);
    floor_x = row.floor;
    frames_left = row.frames;
    run(kWalkLoopAnim);
    EXPECT_EQ(targets(), row.calls) << row.reach << " " << row.x;
  }
  // The calls still held are those of the last row, the one that restarts the loop, now in state
  // 351.
  EXPECT_EQ(f.calls_to(kChange).at(0).arg(4), 351u);
  // The bone position is asked of the object that kNearest returned.
  EXPECT_EQ(f.calls_to(kBonePos).at(0).arg(3), kOpponent);
}

TEST_F(VastrumActions, SweepStrokeAimsOneStepLeftUntilPastTheFloorEnd) {
  // The animation is over, so the port goes on to look at the floor's end.
  frames_left = 0;
  f.set_f32(kAttrs + 0x38, 12.5f);
  f.set_f32(kAttrs + 0x3C, 7.25f);
  f.set_f32(kFp + 0xB0, 30.0f);
  run(kSweepLoopAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft, kFloorLeft, kChange, kPrime}));
  // The aim is the position less the step: 30 - 7.25 = 22.75. The height is taken straight from
  // the attribute.
  EXPECT_EQ(single(kFp + 0x234C), 22.75f);
  EXPECT_EQ(single(kFp + 0x2350), 12.5f);
  EXPECT_EQ(f.calls_to(kChange).at(0).arg(4), 347u);
  // -51 lies left of the floor's end at -50, so the sweep ends and no new stroke is started.
  f.set_f32(kFp + 0xB0, -51.0f);
  run(kSweepLoopAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft, kFloorLeft, kSweepEnd}));
}

TEST_F(VastrumActions, IdleCountdownDrawsANewWaitAndStartsTheChosenAttack) {
  // Table: action id 351 at index 3; category 2 lists position 5, which holds index 3.
  constexpr u32 kTable = 0x803D40D0;
  f.set_u32(kTable + 4 * 3, 351);
  f.set_u8(kTable + 0x38 + 5, 3);
  f.set_u8(kTable + 0x48 + 4, 5);
  f.set_u8(kTable + 0x48 + 5, 1);
  // The counter already equals the limit in the attributes at 0x24. The run that chooses an attack
  // then ends with category 2 in 0x224C and the counter back at 0.
  f.set_u32(kFp + 0x2254, 4);
  f.set_u32(kAttrs + 0x24, 4);
  f.set_f32(kAttrs + 0x40, 11.0f);
  f.set_f32(kAttrs + 0x44, -2.5f);
  f.set_u32(kFp + 0x1A98, 3);
  f.set_f32(kFp + 0x2238, 1.5f);
  // The countdown loses 1 a call: 2.0 becomes 1.0 and the boss keeps waiting. From 0.5 the next
  // call takes it below zero, and an attack is chosen.
  f.set_f32(kFp + 0x223C, 2.0f);
  // kMove is a port itself; stubbing it keeps the test to what is handed over to it.
  f.stub(kMove);
  frames_left = 1;
  run(kWaitAnim);
  // While the wait lasts, the port only asks about the animation.
  EXPECT_EQ(targets(), (std::vector<u32>{kSlotType, kFramesLeft}));
  EXPECT_EQ(single(kFp + 0x223C), 1.0f);
  f.set_f32(kFp + 0x223C, 0.5f);
  run(kWaitAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kSlotType, kWaitDraw, kMotionId, kRandi, kMove}));
  const auto draw = f.calls_to(kWaitDraw).at(0);
  EXPECT_EQ(draw.arg(3), 3u);
  // The draw gets the address of the countdown, not its value, because the new wait is written
  // there.
  EXPECT_EQ(draw.arg(4), kFp + 0x223C);
  EXPECT_EQ(draw.farg(1), 1.5);
  const auto move = f.calls_to(kMove).at(0);
  // The walk is not started at once: its start function goes along as the follow-up, to run when
  // the move has reached its point.
  EXPECT_EQ(move.arg(4), kWalkStart);
  // The fifth register holds an address, so the target is read through it; its coordinates are the
  // attributes at 0x40 and 0x44.
  EXPECT_EQ(single(move.arg(5)), 11.0f);
  EXPECT_EQ(single(move.arg(5) + 4), -2.5f);
  EXPECT_EQ(word(kFp + 0x2250), 351u);
  EXPECT_EQ(word(kFp + 0x224C), 2u);
  EXPECT_EQ(word(kFp + 0x2254), 0u);
}

TEST_F(VastrumActions, HoverArrivalStopsTheBossAndRunsTheFollowUp) {
  f.set_f32(kFp + 0x80, 1.0f);
  // Negative zero has to count as arrived. A comparison of the raw bits with 0 would miss it.
  f.set_f32(kFp + 0x2358, -0.0f);
  f.set_u32(kFp + 0x2344, kFollowUp);
  run(kHoverColl);
  // The follow-up is called through the pointer stored at 0x2344, the field that kMove and kGoHome
  // fill.
  EXPECT_EQ(targets(), (std::vector<u32>{kFollowUp}));
  EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
  EXPECT_EQ(single(kFp + 0x80), 0.0f);
  // With a remainder of 0.5 the boss is still on its way, and the follow-up must not run yet.
  f.set_f32(kFp + 0x2358, 0.5f);
  run(kHoverColl);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(VastrumActions, ReturnHomeRestartsTheHoverAndAimsAtHome) {
  f.set_f32(kAttrs + 0x30, 4.0f);
  f.set_f32(kAttrs + 0x34, 9.0f);
  f.set_u32(kFp + 0x2360, 1);
  // Stubbed so that the words checked below are those kGoHome leaves, without the first hover's
  // own changes.
  f.stub(kHoverFirst);
  run(kGoHome);
  EXPECT_EQ(targets(), (std::vector<u32>{kHoverFirst}));
  EXPECT_EQ(word(kFp + 0x2258), 390u);
  EXPECT_EQ(word(kFp + 0x2360), 0u);
  // The idle return is the follow-up here, so it runs when the hover arrives at home.
  EXPECT_EQ(word(kFp + 0x2344), kIdleReturn);
  // Home is the point in the attributes at 0x30 and 0x34.
  EXPECT_EQ(single(kFp + 0x234C), 4.0f);
  EXPECT_EQ(single(kFp + 0x2350), 9.0f);
}

// 0x2258 holds the hover state in use, 342 or 390. Going from one to the other carries the frame
// over instead of starting the animation again.
TEST_F(VastrumActions, MoveToAPointKeepsTheFrameOfTheSecondHover) {
  f.set_u32(kFp + 0x2258, 342);
  f.set_f32(kFp + 0x894, 17.0f);
  put_vec(f.cpu(), 0x80670000, 1.0f, 2.0f, 3.0f);
  // run() sets only r3, so the follow-up and the target's address are put into r4 and r5 here and
  // the port is called directly.
  f.cpu().regs.gpr[4] = kFollowUp;
  f.cpu().regs.gpr[5] = 0x80670000;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kMove);
  EXPECT_EQ(targets(), (std::vector<u32>{kChange}));
  const auto change = f.calls_to(kChange).at(0);
  EXPECT_EQ(change.arg(4), 390u);
  EXPECT_EQ(change.farg(1), 17.0);
  // kMove has four places that call kChange; the return address shows that the first was taken.
  // That path has no kPrime after it.
  EXPECT_EQ(change.lr, kMove + 4);
  EXPECT_EQ(word(kFp + 0x2258), 390u);
  EXPECT_EQ(word(kFp + 0x2344), kFollowUp);
  // The third coordinate has to be copied as well as x and y.
  EXPECT_EQ(single(kFp + 0x2354), 3.0f);
}

TEST_F(VastrumActions, PokePursuesItsPointThenStrikes) {
  f.set_u32(kAttrs + 0x90, 6);
  f.set_u32(kAttrs + 0x94, 2);
  randi = 1;
  run(kPokeEnter);
  // The random range is the difference of the two attributes, 6 - 2 = 4. The draw of 1 is added to
  // the lower one, which gives the count of 3 checked next.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 4u);
  EXPECT_EQ(single(kFp + 0x2340), 3.0f);
  // 0x2344 is the switch for the pursuit here, not a follow-up pointer as in the hover tests. It
  // starts switched off.
  EXPECT_EQ(single(kFp + 0x2344), 0.0f);
  // Switched off, the animation's velocity stays.
  run(kPokePhys);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimVel}));
  // The animation ends with counts left: 3 becomes 2 and the pursuit is switched on, but the state
  // stays.
  frames_left = 0;
  run(kPokeAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft}));
  EXPECT_EQ(single(kFp + 0x2340), 2.0f);
  EXPECT_EQ(single(kFp + 0x2344), 1.0f);
  // Within the snap distance the velocity is the whole difference.
  f.set_f32(kAttrs + 0x98, 1.0f);
  f.set_f32(kAttrs + 0x9C, -1.0f);
  // The snap distance of 6 covers the distance of 5.
  f.set_f32(kAttrs + 0x2C, 6.0f);
  run(kPokePhys);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimVel, kNearestPos, kDiff}));
  const auto diff_call = f.calls_to(kDiff).at(0);
  EXPECT_EQ(single(diff_call.arg(3)), 11.0f);
  EXPECT_EQ(single(diff_call.arg(3) + 4), 19.0f);
  EXPECT_EQ(single(diff_call.arg(3) + 8), 0.0f);
  EXPECT_EQ(single(kFp + 0x80), 3.0f);
  EXPECT_EQ(single(kFp + 0x84), 4.0f);
  // Beyond it the difference is scaled by the distance times the gain.
  f.set_f32(kAttrs + 0x2C, 5.0f);
  f.set_f32(kAttrs + 0x28, 0.5f);
  run(kPokePhys);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimVel, kNearestPos, kDiff, kNormalize}));
  // The factor is 5 * 0.5 = 2.5, so (3, 4) becomes (7.5, 10). These numbers hold only because the
  // stubbed kNormalize leaves the difference at its full length.
  EXPECT_EQ(single(kFp + 0x80), 7.5f);
  EXPECT_EQ(single(kFp + 0x84), 10.0f);
  // With the count used up, the end of the animation leads to the strike in state 360, which also
  // switches the pursuit off and clears the velocity.
  f.set_f32(kFp + 0x2340, 0.0f);
  run(kPokeAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft, kChange, kPrime, kPlaySfx}));
  EXPECT_EQ(f.calls_to(kChange).at(0).arg(4), 360u);
  EXPECT_EQ(f.calls_to(kPlaySfx).at(0).arg(3), kFp);
  EXPECT_EQ(f.calls_to(kPlaySfx).at(0).arg(4), 320007u);
  EXPECT_EQ(single(kFp + 0x2344), 0.0f);
  EXPECT_EQ(single(kFp + 0x80), 0.0f);
}

TEST_F(VastrumActions, DrillTracksFromItsWindowDownToZero) {
  struct Row {
    f32 counter;
    bool tracks;
  };
  f.set_u32(kAttrs + 0x84, 100);
  f.set_f32(kAttrs + 0x80, 2.5f);
  // The counter is lowered first and then compared with the window 0 to 100, both ends included.
  // 101 becomes 100 and tracks, 1 becomes 0 and still tracks, 0 becomes -1 and does not.
  const Row rows[] = {{107.0f, false}, {101.0f, true}, {1.0f, true}, {0.0f, false}};
  for (const Row& row : rows) {
    f.set_f32(kFp + 0x2340, row.counter);
    // Outside the window the velocity has to be cleared. Inside it the 9 stays, because the
    // stubbed kChase does not touch it.
    f.set_f32(kFp + 0x80, 9.0f);
    run(kDrillPhys);
    EXPECT_EQ(single(kFp + 0x2340), row.counter - 1.0f);
    EXPECT_EQ(f.calls_to(kChase).size(), row.tracks ? 1u : 0u) << row.counter;
    EXPECT_EQ(single(kFp + 0x80), row.tracks ? 9.0f : 0.0f) << row.counter;
    // The clamp runs in every call, tracking or not.
    EXPECT_EQ(f.calls_to(kClamp).size(), 1u);
    if (row.tracks) {
      EXPECT_EQ(f.calls_to(kChase).at(0).farg(1), 2.5);
    }
  }
}

TEST_F(VastrumActions, RockCrushWaitCountsCallsAcrossRestarts) {
  // The first call lowers the count to 1 and, with the animation over, restarts state 356. The
  // second brings it to 0 and starts the way down, so the restart must not set the count anew.
  f.set_u32(kFp + 0x2348, 2);
  frames_left = 0;
  run(kRockWaitAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft, kChange, kPrime}));
  EXPECT_EQ(f.calls_to(kChange).at(0).arg(4), 356u);
  frames_left = 1;
  run(kRockWaitAnim);
  // The frames are still asked for after the wait has ended.
  EXPECT_EQ(targets(), (std::vector<u32>{kRockDown, kFramesLeft}));
  EXPECT_EQ(word(kFp + 0x2348), 0u);
}

TEST_F(VastrumActions, DefeatStopsEverythingLaunchesAndCountsDown) {
  // Four objects to dismiss and three sounds to stop, each with its own value, so that the last of
  // each row can be checked by number and a loop that stops short is noticed.
  for (u32 i = 0; i < 4; ++i) f.set_u32(kFp + 0x2374 + 4 * i, 0x80680000 + i);
  for (u32 i = 0; i < 3; ++i) f.set_u32(kFp + 0x2368 + 4 * i, 0x40 + i);
  f.set_u32(kFp + 0x2360, 1);
  f.set_u32(kFp + 0x1A58, 0x80690000);
  f.set_f32(kAttrs + 0x14C, 6.0f);
  f.set_f32(kAttrs + 0x154, -2.0f);
  // The count is this attribute cut to a whole number: 2.9 gives 2, not 3.
  f.set_f32(kAttrs + 0x15C, 2.9f);
  f.set_u32(kFp + 0x2200, 1);
  run(kDefeat);
  EXPECT_EQ(targets(), (std::vector<u32>{kDismiss, kDismiss, kDismiss, kDismiss, kStopSound, kStopSound, kStopSound,
                                         kRelease, kChange, kPrime, kSound, kPlaySfx}));
  EXPECT_EQ(f.calls_to(kDismiss).at(3).arg(3), 0x80680003u);
  EXPECT_EQ(f.calls_to(kStopSound).at(2).arg(3), 0x42u);
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(3), 0x80690000u);
  EXPECT_EQ(f.calls_to(kChange).at(0).arg(4), 344u);
  EXPECT_EQ(f.calls_to(kPlaySfx).at(0).arg(4), 320024u);
  // Dismissed objects must be forgotten too, or the fighter would keep their addresses.
  EXPECT_EQ(word(kFp + 0x2374), 0u);
  EXPECT_EQ(word(kFp + 0x2348), 2u);
  // The event word is emptied on entry, so an old event cannot play a sound in the defeat
  // animation.
  EXPECT_EQ(word(kFp + 0x2200), 0u);
  // The launch speeds come straight from the attributes at 0x14C and 0x154.
  EXPECT_EQ(single(kFp + 0x84), 6.0f);
  EXPECT_EQ(single(kFp + 0x88), -2.0f);
  // One event within the first count plays the first sound; the last frame calls the KO.
  f.set_u32(kAttrs + 0x144, 1);
  f.set_u32(kAttrs + 0x148, 1);
  f.set_u32(kFp + 0x2200, 1);
  // A count of 1 runs out in this very call, so the KO follows although the animation has frames
  // left.
  f.set_u32(kFp + 0x2348, 1);
  run(kDefeatAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kEventSound, kFramesLeft, kKo}));
  EXPECT_EQ(f.calls_to(kEventSound).at(0).arg(3), 530002u);
  EXPECT_EQ(f.calls_to(kKo).at(0).arg(4), 0u);
}

TEST_F(VastrumActions, EntranceCameraScriptStepsThroughItsPhases) {
  // The port reads this constant from memory, so the test must supply it; 0.75 then turns up as
  // the argument of kCamA.
  f.set_f32(kSmallDataBase - 0x5B34, 0.75f);
  // 0x2340 is the phase of the script. Each run handles one phase, and the value is kept for the
  // next run.
  f.set_u32(kFp + 0x2340, 0);
  run(kCameraScript);
  EXPECT_EQ(targets(), (std::vector<u32>{kFindOpponent, kPlayerIndex, kCamTarget, kCamA, kCamB, kCamC, kCamD, kCamC,
                                         kCamTime}));
  // The search is given the address of the boss's position.
  EXPECT_EQ(f.calls_to(kFindOpponent).at(0).arg(3), kFp + 0xB0);
  EXPECT_EQ(f.calls_to(kCamTarget).at(0).arg(3), 3u);
  // Two call sites in a row lead to kCamTarget; the return address shows that the first was taken.
  EXPECT_EQ(f.calls_to(kCamTarget).at(0).lr, kCameraScript + 12);
  EXPECT_EQ(f.calls_to(kCamA).at(0).farg(1), 0.75);
  EXPECT_EQ(f.calls_to(kCamTime).at(0).arg(3), 120u);
  EXPECT_EQ(word(kFp + 0x2340), 1u);
  // A move still under way changes nothing.
  run(kCameraScript);
  EXPECT_EQ(targets(), (std::vector<u32>{kCamDone}));
  EXPECT_EQ(word(kFp + 0x2340), 1u);
  // The finished move lets the script set up the next shot within the same call.
  camera_done = 1;
  run(kCameraScript);
  EXPECT_EQ(targets(), (std::vector<u32>{kCamDone, kCamFollow, kCamA, kCamTime}));
  EXPECT_EQ(f.calls_to(kCamFollow).at(0).arg(3), 0x80151428u);
  // A countdown phase stores its count every call and moves on when it reaches 0.
  f.set_u32(kFp + 0x2340, 5);
  f.set_u32(kFp + 0x2348, 2);
  run(kCameraScript);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(word(kFp + 0x2348), 1u);
  run(kCameraScript);
  EXPECT_EQ(targets(), (std::vector<u32>{kCamC, kCamD, kCamA}));
  EXPECT_EQ(word(kFp + 0x2348), 30u);
  EXPECT_EQ(word(kFp + 0x2340), 6u);
  // In phase 10 the script makes no calls.
  f.set_u32(kFp + 0x2340, 10);
  run(kCameraScript);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(VastrumActions, DebugControlsStartTheAttackOfTheFirstHeldCombination) {
  // Each row holds a set of buttons and the one attack expected. A button alone is not enough:
  // 0x0001 with 0x0040 starts nothing until 0x0020 is held too, and 0x0008 needs one of the
  // others.
  struct Row {
    u32 held;
    std::vector<u32> calls;
  };
  // The attacks' entry functions are ports as well. Stubbed, they show which one was chosen
  // without running it.
  f.stub(kMove);
  for (const u32 entry : {0x80152880u, 0x80153820u, 0x801541C8u, 0x801530A4u, 0x801542E0u}) f.stub(entry);
  f.stub(kPartnerAction, [](rt::Cpu& c) { c.regs.gpr[3] = 380; });
  const Row rows[] = {
      {0x0040 | 0x0008 | 0x0002, {kFloorRight, kMove}},
      {0x0040 | 0x0020 | 0x0001, {0x80152880}},
      {0x0040 | 0x0001, {}},
      {0x0100 | 0x0004, {0x801541C8}},
      {0x0010 | 0x0002, {0x801542E0}},
      {0x0800 | 0x0008, {kPartnerAction}},
      {0x0008, {}},
  };
  for (const Row& row : rows) {
    // The held buttons are read from a fixed address, not from the fighter.
    f.set_u32(0x804C2034, row.held);
    run(kDebug);
    EXPECT_EQ(targets(), row.calls) << row.held;
  }
  // The action the partner call returned, 380, is recorded as the current one. The last row starts
  // nothing and leaves it in place.
  EXPECT_EQ(word(kFp + 0x2250), 380u);
}

TEST_F(VastrumActions, IdleSwitchSnapsBackToItsAnchor) {
  put_vec(f.cpu(), kFp + 0xB0, 1.0f, 2.0f, 3.0f);
  put_vec(f.cpu(), kFp + 0x2240, 4.0f, 5.0f, 6.0f);
  // State 341 is the case that goes back to the anchor at 0x2240, whatever the position is now.
  f.set_u32(kFp + 0x10, 341);
  f.set_u32(kFp + 0x2258, 390);
  f.set_f32(kFp + 0x894, 12.0f);
  run(kIdle2);
  EXPECT_EQ(single(kFp + 0xB0), 4.0f);
  EXPECT_EQ(single(kFp + 0xB8), 6.0f);
  EXPECT_EQ(f.calls_to(kChange).at(0).arg(4), 342u);
  // The hover changes from 390 to 342, so the frame is carried over, the reverse of the move test
  // above.
  EXPECT_EQ(f.calls_to(kChange).at(0).farg(1), 12.0);
  EXPECT_EQ(word(kFp + 0x2258), 342u);
  // From any other state the position becomes the anchor.
  f.set_u32(kFp + 0x10, 350);
  put_vec(f.cpu(), kFp + 0xB0, 7.0f, 8.0f, 9.0f);
  run(kIdle2);
  EXPECT_EQ(single(kFp + 0x2244), 8.0f);
  // After the first run 0x2258 holds 342, and this time the animation starts from frame 0.
  EXPECT_EQ(f.calls_to(kChange).at(0).farg(1), 0.0);
}

TEST_F(VastrumActions, OnLoadCopiesTheAttributesAndSetsUpTheBoss) {
  // Each word holds its own offset, so a copied or passed value tells where it came from. The 380
  // bytes are 95 words, the last at 0x178.
  for (u32 i = 0; i < 380; i += 4) f.set_u32(kAttrs + i, 0x01000000 + i);
  // Two words get real coordinates over the pattern, because the port places the boss with them.
  f.set_f32(kAttrs + 0x30, 3.0f);
  f.set_f32(kAttrs + 0x34, 8.0f);
  f.set_u32(kFp + 0x2D8, kOwnAttrs);
  f.set_u32(kKindData + 0x48, kItemList);
  f.set_u32(kItemList, 0x80001000);
  f.set_u32(kItemList + 4, 0x80001100);
  f.set_f32(kFp + 0xB8, 7.0f);
  run(kOnLoad);
  EXPECT_EQ(targets(), (std::vector<u32>{kReport, kItemData, kItemData, kNearest, kWaitDraw}));
  EXPECT_EQ(word(kOwnAttrs + 0x178), 0x01000178u);
  // The word just after the block stays 0: the copy must not run on beyond 380 bytes.
  EXPECT_EQ(word(kOwnAttrs + 0x17C), 0u);
  // From here on the fighter uses its own copy, whose place it found at 0x2D8.
  EXPECT_EQ(word(kFp + 0x2D4), kOwnAttrs);
  EXPECT_EQ(f.calls_to(kItemData).at(1).arg(3), 0x80001100u);
  // The second entry of the item list is registered under the number 126.
  EXPECT_EQ(f.calls_to(kItemData).at(1).arg(4), 126u);
  EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x2229), 0x17u);
  EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x222A), 0xC0u);
  EXPECT_EQ(single(kFp + 0xB4), 8.0f);
  // The depth was 7 before the run; loading puts the boss at 0.
  EXPECT_EQ(single(kFp + 0xB8), 0.0f);
  // The sound slots that the defeat stops start at 0xFFFFFFFF, not at 0.
  EXPECT_EQ(word(kFp + 0x2368), 0xFFFFFFFFu);
  EXPECT_EQ(word(kFp + 0x222C), kOpponent);
  EXPECT_EQ(word(kFp + 0x2250), 347u);
  EXPECT_EQ(word(kFp + 0x1A98), 1u);
  const auto draw = f.calls_to(kWaitDraw).at(0);
  // The pattern shows the order of the arguments: the attributes at 0x18, 0x20 and 0x1C, so the
  // last two are swapped against their order in memory.
  EXPECT_EQ(draw.arg(5), 0x01000018u);
  EXPECT_EQ(draw.arg(6), 0x01000020u);
  EXPECT_EQ(draw.arg(7), 0x0100001Cu);
  EXPECT_EQ(draw.farg(1), 1.0);
}

}  // namespace
}  // namespace ft_vastrum_actions_smoke_test
}  // namespace korv::game::ft_vastrum_actions_smoke_test
