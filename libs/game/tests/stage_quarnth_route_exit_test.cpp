// The quarnth escape route: the exit touch, the exit object's camera and
// quake countdown, its on-init, the stage start's trophy chance, the set-up
// and the one-time light set-up.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"

namespace korv::game::stage_quarnth_route_exit_test {
namespace stage_quarnth_route_exit_test {
namespace {

// Runs the stage's routines at their guest addresses on hand-built guest memory, with the calls
// they make outward replaced by stubs that record their arguments. A test sets parameters, object
// fields and stub answers, makes the call, then checks the memory left behind and the recorded
// calls. QuarnthExit holds the state common to all tests; QuarnthLights extends it with a linked
// list of lights and its own recording of colours and vectors. Planted call sites give each
// stubbed call a known return address, which lets the tests tell apart several calls to the same
// target.
constexpr u32 kGObj = 0x80600000, kGp = 0x80610000, kParams = 0x80640000, kColl = 0x80650000,
              kFighter = 0x80660000, kHeads = 0x80670000, kLightGObj = 0x80680000, kLights = 0x80690000;
constexpr u32 kParamWord = 0x804D6A60, kStageInfo = 0x8049E6C8, kPositions = 0x803B83A0, kLinkHead = 0x804D7824;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kYakumono = 0x801C49F8, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kGetP1 = 0x801C57A4,
              kGetPos = 0x80086644, kCamSet = 0x801C38BC, kQuake = 0x80030E44, kListStep = 0x800115F4,
              kAnim = 0x801C8138, kSetCb = 0x800580C8, kGenerator = 0x801CAE04, kTrophy = 0x801CAEB0,
              kTrophyB = 0x801C5940, kTrophyT = 0x801C5840, kRandi = 0x80380580, kScale = 0x801C0498,
              kGetLightPos = 0x80366D70, kSetColour = 0x80366CA4, kSetPos = 0x80366CE8, kAttn = 0x80366CD0,
              kInterest = 0x80366DB0, kSpot = 0x80366CBC, kAssert = 0x80388220;
// Entry points of the code under test. kLightCall reaches the same light set-up as kLightSetUp,
// but with eight more bytes of stack in use.
constexpr u32 kSetUp = 0x8020B164, kStart = 0x8020B1F4, kExitOnInit = 0x8020B3C0, kExitProcess = 0x8020B42C,
              kExitTouch = 0x8020B4D8, kLightSetUp = 0x8020B548, kLightCall = 0x8020B1D4;

constexpr u32 light(u32 n) { return kLights + 0x100 * n; }
// Floats in guest memory are compared as bit patterns, so the match is exact.
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

struct QuarnthExit : ::testing::Test {
  testing::PortFixture f;
  // Returned in r3 by the kGetP1 stub; zero stands for no player-1 fighter. The stub reads it at
  // call time, so a test can change it after construction.
  u32 p1 = kFighter;
  f32 fighter_x = 0.0f, fighter_y = 0.0f;
  // Answers for kRandi, used up from the front; once the list is empty the stub answers 0.
  std::vector<u32> draws;
  QuarnthExit() {
    f.register_unit("vantor/gr/grquarnthroute");
    // These stubs only record. QuarnthLights stubs kSetColour, kSetPos and kInterest again with
    // handlers that also read the data behind the pointers.
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kCamSet, kQuake, kListStep, kAnim, kSetCb,
                        kGenerator, kTrophy, kSetColour, kSetPos, kAttn, kInterest, kSpot, kAssert})
      f.stub(s);
    plant_calls(f, 0x8020B260, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.stub(kYakumono, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // With a null object from every creation, the set-up test expects one kOsReport call for each
    // of its three objects.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kGetP1, [this](rt::Cpu& c) { c.regs.gpr[3] = p1; });
    // The position goes out through the pointer in r4, as three consecutive floats.
    f.stub(kGetPos, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(fighter_x));
      rt::write32(c, c.regs.gpr[4] + 4, bits(fighter_y));
      rt::write32(c, c.regs.gpr[4] + 8, bits(7.0f));
    });
    // The two trophy answers differ so that the start test can check their order: 0x70 must arrive
    // in r3 and 0xB0 in r4.
    f.stub(kTrophyB, [](rt::Cpu& c) { c.regs.gpr[3] = 0xB0; });
    f.stub(kTrophyT, [](rt::Cpu& c) { c.regs.gpr[3] = 0x70; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // The routines take the object and follow its word at 0x2C to the block at kGp. The 0x81
    // stored there comes back as the second argument of kAnim.
    f.set_u32(kGObj + 0x2C, kGp);
    f.set_u32(kGp + 0x14, 0x81);
    f.set_u32(kParamWord, kParams);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  void call(u32 addr, std::vector<u32> args = {}) {
    // Arguments fill r3 upwards; registers beyond the list keep whatever they held before.
    for (u32 n = 0; n < args.size(); ++n) f.cpu().regs.gpr[3 + n] = args[n];
    f.call(addr);
  }
  // Collects one argument register over all recorded calls to a target, in call order, so an empty
  // result also proves that no call was made.
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

TEST_F(QuarnthExit, OnlyPlayerOneTouchingWithKindOneSetsTheExitFlag) {
  constexpr u32 kOther = 0x806A0000;
  struct Case {
    u8 kind_byte;
    u32 owner, contact;
    bool exits;
  };
  // The kind is bits 3 to 6 of the byte: 0x8F >> 3 is 0x11, which masks to 1 and still counts,
  // while 0x48 gives 9 and 0x10 gives 2. The exit also needs contact 1 and player 1's own fighter
  // as owner.
  for (const Case& c : {Case{0x08, kFighter, 1, true}, Case{0x8F, kFighter, 1, true}, Case{0x08, kFighter, 2, false},
                        Case{0x08, kFighter, 0, false}, Case{0x08, kOther, 1, false}, Case{0x10, kFighter, 1, false},
                        Case{0x00, kFighter, 1, false}, Case{0x48, kFighter, 1, false}}) {
    f.clear_calls();
    // Other bits are set beforehand, so the check proves that the exit adds only 0x10 and keeps
    // the rest.
    f.set_u32(kStageInfo + 0x84, 0x80000001);
    f.set_u8(kColl + 0x34, c.kind_byte);
    f.set_u32(kColl, c.owner);
    // Registers are set one by one because the touch's inputs are in r3, r5 and r7. r3 is the kGp
    // block, the same value the on-init registers along with this callback.
    f.cpu().regs.gpr[3] = kGp;
    f.cpu().regs.gpr[5] = kColl;
    f.cpu().regs.gpr[7] = c.contact;
    f.call(kExitTouch);
    EXPECT_EQ(word(kStageInfo + 0x84), c.exits ? 0x80000011u : 0x80000001u)
        << u32(c.kind_byte) << " " << c.owner << " " << c.contact;
    // The player-1 fighter is fetched only for a fighter's touch.
    EXPECT_EQ(f.calls_to(kGetP1).size(), ((c.kind_byte >> 3) & 0xF) == 1 ? 1u : 0u);
  }
}

TEST_F(QuarnthExit, CameraFollowsTheHeightNeverBelowMinusFifty) {
  struct Case {
    f32 y, camera_y;
  };
  for (const Case& c : {Case{-50.5f, -50.0f}, Case{-50.0f, -50.0f}, Case{-49.0f, -49.0f}, Case{1234.5f, 1234.5f},
                        Case{-1.0e30f, -50.0f}}) {
    f.clear_calls();
    // A running countdown keeps the quake out of this test. It is set again for each case because
    // every call takes one off.
    f.set_u16(kGp + 0xC4, 5);
    // The camera's first value is expected to be 0 whatever the fighter's x is, hence an x that
    // could not pass for it.
    fighter_x = 321.0f;
    fighter_y = c.y;
    call(kExitProcess, {kGObj});
    ASSERT_EQ(f.calls_to(kGetPos).size(), 1u);
    EXPECT_EQ(f.calls_to(kGetPos)[0].arg(3), kFighter);
    // The position local lies at 0x10 in a 40-byte frame just under the stack top.
    EXPECT_EQ(f.calls_to(kGetPos)[0].arg(4), testing::kStackTop - 40 + 0x10);
    ASSERT_EQ(f.calls_to(kCamSet).size(), 1u);
    EXPECT_EQ(f.calls_to(kCamSet)[0].farg(1), 0.0);
    EXPECT_EQ(f.calls_to(kCamSet)[0].farg(2), f64(c.camera_y)) << c.y;
  }
  // A fighter height that does not compare is handed on as it is.
  f.clear_calls();
  // NaN fails every ordered comparison, so the lower limit of -50 does not replace it.
  fighter_y = NAN;
  call(kExitProcess, {kGObj});
  EXPECT_TRUE(std::isnan(f.calls_to(kCamSet).at(0).farg(2)));
}

TEST_F(QuarnthExit, WithoutAFighterTheCameraKeepsItsOffset) {
  p1 = 0;
  // The first three floats of the table are the local's starting value. With no fighter nothing
  // overwrites them, so they can still be read from the stack after the call.
  for (u32 k = 0; k < 3; ++k) f.set_f32(kPositions + 4 * k, 11.0f + f32(k));
  f.set_u16(kGp + 0xC4, 2);
  call(kExitProcess, {kGObj});
  EXPECT_TRUE(f.calls_to(kGetPos).empty());
  EXPECT_TRUE(f.calls_to(kCamSet).empty());
  // The position local still received its first value.
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(word(testing::kStackTop - 40 + 0x10 + 4 * k), bits(11.0f + f32(k)));
  // The countdown and the list step go on without a fighter.
  EXPECT_EQ(half(kGp + 0xC4), 1u);
  EXPECT_EQ(f.calls_to(kListStep).size(), 1u);
}

TEST_F(QuarnthExit, QuakeWaitsForItsDelay) {
  struct Case {
    u16 delay, after;
    bool quake;
  };
  // The delay acts as a signed half: 0x7FFF counts down, while 0x8000 and 0xFFFF are negative and
  // quake at once, unchanged. A delay of 1 drops to 0 without a quake; the quake comes on the next
  // call and, as 0 stays 0, on each call after it.
  for (const Case& c : {Case{3, 2, false}, Case{1, 0, false}, Case{0, 0, true}, Case{0xFFFF, 0xFFFF, true},
                        Case{0x8000, 0x8000, true}, Case{0x7FFF, 0x7FFE, false}}) {
    f.clear_calls();
    f.set_u16(kGp + 0xC4, c.delay);
    call(kExitProcess, {kGObj});
    EXPECT_EQ(half(kGp + 0xC4), c.after) << c.delay;
    ASSERT_EQ(f.calls_to(kQuake).size(), c.quake ? 1u : 0u) << c.delay;
    if (c.quake) {
      EXPECT_EQ(f.calls_to(kQuake)[0].arg(3), 1u);
      EXPECT_EQ(f.calls_to(kQuake)[0].arg(4), 0u);
    }
    EXPECT_EQ(f.calls_to(kListStep).size(), 1u);
  }
}

TEST_F(QuarnthExit, ExitOnInitTakesTheLowHalfOfTheDelayWord) {
  // The parameter is a full word but the field is a half: 0x00010003 leaves 3, and 0xFFFF8000
  // leaves 0x8000, which the countdown takes as already over.
  for (const auto& [param, delay] : {std::pair{0x00010003u, u16(3)}, std::pair{0xFFFF8000u, u16(0x8000)},
                                     std::pair{0u, u16(0)}}) {
    f.clear_calls();
    f.set_u32(kParams, param);
    // Nonzero values beforehand make the clearing visible; the 0x5555 does the same for the case
    // whose delay is 0.
    f.set_u32(kGp + 0x08, 0xAAAA);
    f.set_u32(kGp + 0x0C, 0xBBBB);
    f.set_u16(kGp + 0xC4, 0x5555);
    call(kExitOnInit, {kGObj});
    EXPECT_EQ(half(kGp + 0xC4), delay);
    EXPECT_EQ(word(kGp + 0x08), 0u);
    EXPECT_EQ(word(kGp + 0x0C), 0u);
    ASSERT_EQ(f.calls_to(kAnim).size(), 1u);
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), 0x81u);
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(5), 0u);
    ASSERT_EQ(f.calls_to(kSetCb).size(), 1u);
    EXPECT_EQ(f.calls_to(kSetCb)[0].arg(3), 1u);
    EXPECT_EQ(f.calls_to(kSetCb)[0].arg(4), kGp);
    EXPECT_EQ(f.calls_to(kSetCb)[0].arg(5), kExitTouch);
  }
}

TEST_F(QuarnthExit, StartAsksForATrophyByChance) {
  struct Case {
    u32 chance, draw;
    bool trophy;
  };
  // A chance of n gives a trophy when the draw below n is 0. Chance 0 skips the draw and always
  // gives one, so its 9 is never used. Values with the top bit set are still passed to the draw
  // and are not treated like 0.
  for (const Case& c : {Case{0, 9, true}, Case{1, 0, true}, Case{5, 2, false}, Case{5, 0, true},
                        Case{0xFFFFFFFF, 0, true}, Case{0x80000000, 1, false}}) {
    f.clear_calls();
    f.set_u32(kParams + 4, c.chance);
    // Assigning the whole list also drops a draw left over from the case before.
    draws = {c.draw};
    call(kStart);
    EXPECT_EQ(args_of(kGenerator, 3), std::vector<u32>{0});
    EXPECT_EQ(args_of(kRandi, 3), c.chance == 0 ? std::vector<u32>{} : std::vector<u32>{c.chance});
    ASSERT_EQ(f.calls_to(kTrophy).size(), c.trophy ? 1u : 0u) << c.chance;
    if (c.trophy) {
      EXPECT_EQ(f.calls_to(kTrophy)[0].arg(3), 0x70u);
      EXPECT_EQ(f.calls_to(kTrophy)[0].arg(4), 0xB0u);
    }
  }
}

TEST_F(QuarnthExit, SetUpMakesItsObjectsAndMarksTheStage) {
  f.set_u8(kStageInfo + 0x8C, 0x0B);
  // The set-up's calls in step order; the creator watched as it begins.
  constexpr u32 kCreate = 0x8020B260;
  // The nth planted call returns to 4 * (n + 1) past the start, so the three creator calls, second
  // to fourth in the list, return to 8, 12 and 16.
  plant_calls(f, kSetUp, {kYakumono, kCreate, kCreate, kCreate, kCamLimits, kBlast});
  std::vector<testing::StubCall> creations;
  // A hook rather than a stub: it notes the registers on entry and the creator still runs, which
  // the kStageGObj calls checked below depend on.
  rt::add_hook(f.cpu(), kCreate,
               rt::make_hook([&creations](rt::Cpu& c) { creations.push_back(testing::StubCall::of(c, kCreate)); }));
  call(kSetUp);
  // Objects 0, 1 and 2, each from its own site.
  ASSERT_EQ(creations.size(), 3u);
  for (u32 n = 0; n < creations.size(); ++n) EXPECT_EQ(creations[n].lr - kSetUp, 8 + 4 * n) << n;
  EXPECT_EQ(word(kParamWord), kParams);
  // 0x0B to 0x07 clears bit 3, sets bit 2 and leaves the two lowest bits as they were.
  EXPECT_EQ(rt::read8(f.cpu(), kStageInfo + 0x8C), 0x07u);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(args_of(kOsReport, 5), (std::vector<u32>{197, 197, 197}));
  EXPECT_EQ(args_of(kOsReport, 3), (std::vector<u32>{0x803E5E40, 0x803E5E40, 0x803E5E40}));
  EXPECT_EQ(args_of(kOsReport, 4), (std::vector<u32>{0x803E5E64, 0x803E5E64, 0x803E5E64}));
  EXPECT_EQ(f.calls_to(kCamLimits).size(), 1u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

// ---- the light set-up ----

struct QuarnthLights : QuarnthExit {
  // A light without an entry here is reported at height 0.
  std::map<u32, f32> heights;  // a light's position y
  std::vector<u32> colours;    // the colour words handed over, in order
  std::vector<u32> colour_at;  // where they were handed over
  std::vector<std::vector<u32>> positions, interests;
  // What kGetLightPos returns in r3; zero leads to the assertion.
  u32 position_answer = 1;
  QuarnthLights() {
    // The chain the set-up walks: link head, then the object at 0x10 in the heads, then its first
    // light at 0x28.
    f.set_u32(kLinkHead, kHeads);
    f.set_u32(kHeads + 0x10, kLightGObj);
    f.set_u32(kLightGObj + 0x28, light(0));
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; });
    f.stub(kGetLightPos, [this](rt::Cpu& c) {
      const u32 l = c.regs.gpr[3];
      // The x and z answers differ from every table value, so a setter fed from the light's old
      // position instead of the table would be noticed.
      rt::write32(c, c.regs.gpr[4], bits(-1.0f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(heights.count(l) ? heights[l] : 0.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(-2.0f));
      c.regs.gpr[3] = position_answer;
    });
    f.stub(kSetColour, [this](rt::Cpu& c) {
      // The colour is read during the call because the pointer leads to a temporary copy on the
      // stack.
      colours.push_back(rt::read32(c, c.regs.gpr[4]));
      colour_at.push_back(c.regs.gpr[4]);
    });
    const auto vector_of = [](rt::Cpu& c) {
      return std::vector<u32>{c.regs.gpr[3], rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[4] + 4),
                              rt::read32(c, c.regs.gpr[4] + 8)};
    };
    f.stub(kSetPos, [this, vector_of](rt::Cpu& c) { positions.push_back(vector_of(c)); });
    f.stub(kInterest, [this, vector_of](rt::Cpu& c) { interests.push_back(vector_of(c)); });
    // Four vectors follow the first three zeros, each multiplied by the scale of 1.5: spot
    // position 7, 8, 9 becomes 10.5, 12, 13.5; then come the spot's interest, the upper light's
    // position and the lower light's position, where 4, 5, 6 becomes 6, 7.5, 9.
    const f32 table[15] = {0, 0, 0, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
    for (u32 k = 0; k < 15; ++k) f.set_f32(kPositions + 4 * k, table[k]);
    // The calls in step order: the missing object, the scale, the position
    // read, then the upper, the lower and the spot light's setters.
    plant_calls(f, kLightSetUp,
                {kAssert, kScale, kGetLightPos, kAssert, kSetColour, kSetPos, kAttn, kSetColour, kSetPos, kAttn,
                 kSetColour, kSetPos, kInterest, kSpot, kAttn});
  }
  // The sites of the upper, lower and spot setters, as offsets after their bl.
  static constexpr u32 kColourSites[] = {20, 32, 44}, kPositionSites[] = {24, 36, 48}, kAttnSites[] = {28, 40, 60};
  // Each light's colour, position and attenuation from the sites of its branch.
  void expect_branch_sites(const std::vector<u32>& branches) {
    std::vector<u32> colour, position, attn;
    // Branch 0 is the upper light, 1 the lower and 2 the spot. The order must be that in which the
    // lights are handled, since the return offsets are compared as sequences.
    for (const u32 b : branches) {
      colour.push_back(kColourSites[b]);
      position.push_back(kPositionSites[b]);
      attn.push_back(kAttnSites[b]);
    }
    EXPECT_EQ(testing::return_offsets(f, kLightSetUp, kSetColour), colour);
    EXPECT_EQ(testing::return_offsets(f, kLightSetUp, kSetPos), position);
    EXPECT_EQ(testing::return_offsets(f, kLightSetUp, kAttn), attn);
  }
  // Lights 0 .. n-1 in a list, of the kinds given.
  void chain(const std::vector<u16>& kinds) {
    for (u32 n = 0; n < kinds.size(); ++n) {
      // The kind is a half at 8 and the next pointer a word at 12; a zero pointer ends the list.
      f.set_u16(light(n) + 8, kinds[n]);
      f.set_u32(light(n) + 12, n + 1 < kinds.size() ? light(n + 1) : 0);
    }
  }
};

TEST_F(QuarnthLights, TheThreeLightsAfterTheFirstByKindAndHeight) {
  // Light 0 is skipped; 1 an upper point light, 2 a spot light, 3 a point
  // light at exactly 500, 4 a lower point light past the three looked at.
  chain({0x0002, 0xFFF2, 0x0003, 0x0006, 0x0002});
  // Light 0 at 900 would count as upper if it were not skipped, and light 4 at 10 as lower if the
  // walk went further. Exactly 500 is neither above nor below the limit, so light 3 gets no
  // setters.
  heights = {{light(0), 900.0f}, {light(1), 500.5f}, {light(3), 500.0f}, {light(4), 10.0f}};
  call(kLightCall);
  EXPECT_EQ(args_of(kGetLightPos, 3), (std::vector<u32>{light(1), light(2), light(3)}));
  // Eight bytes for the calling routine's frame, then 184 for the set-up's own, with the position
  // local at 0x5C in it.
  for (const auto& c : f.calls_to(kGetLightPos)) EXPECT_EQ(c.arg(4), testing::kStackTop - 8 - 184 + 0x5C);
  EXPECT_EQ(colours, (std::vector<u32>{0xFDFDBFFF, 0xFFFFCCFF}));
  for (const u32 at : colour_at) EXPECT_LT(at, testing::kStackTop - 8 - 184);  // a copy below the frame
  EXPECT_EQ(args_of(kSetColour, 3), (std::vector<u32>{light(1), light(2)}));
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[0], (std::vector<u32>{light(1), bits(1.5f), bits(3.0f), bits(4.5f)}));
  EXPECT_EQ(positions[1], (std::vector<u32>{light(2), bits(10.5f), bits(12.0f), bits(13.5f)}));
  ASSERT_EQ(interests.size(), 1u);
  EXPECT_EQ(interests[0], (std::vector<u32>{light(2), bits(15.0f), bits(16.5f), bits(18.0f)}));
  ASSERT_EQ(f.calls_to(kSpot).size(), 1u);
  EXPECT_EQ(f.calls_to(kSpot)[0].arg(3), light(2));
  EXPECT_EQ(f.calls_to(kSpot)[0].arg(4), 3u);
  EXPECT_EQ(f.calls_to(kSpot)[0].farg(1), 45.0);
  const auto attn = f.calls_to(kAttn);
  ASSERT_EQ(attn.size(), 2u);
  EXPECT_EQ(attn[0].arg(3), light(1));
  EXPECT_EQ(attn[0].farg(1), 1500.0);
  // This is 0.03 in single precision widened to double, and the spot's value further down is 0.99
  // likewise. Comparing with the double literals would fail, so the bits are checked.
  EXPECT_EQ(std::bit_cast<u64>(attn[0].farg(2)), 0x3F9EB851E0000000ull);
  EXPECT_EQ(attn[0].arg(4), 3u);
  EXPECT_EQ(attn[1].arg(3), light(2));
  EXPECT_EQ(attn[1].farg(1), 900.0);
  EXPECT_EQ(std::bit_cast<u64>(attn[1].farg(2)), 0x3FEFAE1480000000ull);
  EXPECT_EQ(attn[1].arg(4), 3u);
  expect_branch_sites({0, 2});
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(QuarnthLights, LowerPointLightsAndShortLists) {
  struct Case {
    std::vector<u16> kinds;
    std::map<u32, f32> heights;
    std::vector<u32> colours;
    std::vector<u32> looked_at;
    std::vector<u32> branches;  // 0 upper, 1 lower
  };
  // In turn: a height just under 500; kinds 0 and 1, which are read but set nothing; a list
  // holding only the skipped light; and a NaN height, which is neither upper nor lower, ahead of
  // one light of each sort.
  for (const Case& c : {
           Case{{2, 2}, {{light(1), 499.5f}}, {0x0000F7FF}, {light(1)}, {1}},
           Case{{2, 0, 1, 2}, {{light(3), -1.0e6f}}, {0x0000F7FF}, {light(1), light(2), light(3)}, {1}},
           Case{{3}, {}, {}, {}, {}},
           Case{{2, 2, 2, 2}, {{light(1), NAN}, {light(2), 600.0f}, {light(3), 0.0f}},
                {0xFDFDBFFF, 0x0000F7FF}, {light(1), light(2), light(3)}, {0, 1}},
       }) {
    f.clear_calls();
    // clear_calls does not reach the fixture's own vectors, so they are emptied by hand for each
    // case.
    colours.clear();
    positions.clear();
    chain(c.kinds);
    heights = c.heights;
    call(kLightSetUp);
    EXPECT_EQ(colours, c.colours) << c.kinds.size();
    EXPECT_EQ(args_of(kGetLightPos, 3), c.looked_at);
    for (const auto& p : positions) {
      // Vectors are compared only for the two-light case, whose single light is a lower one.
      if (p[0] != light(1) || c.kinds.size() != 2) continue;
      EXPECT_EQ(p, (std::vector<u32>{light(1), bits(6.0f), bits(7.5f), bits(9.0f)}));
    }
    for (const auto& a : f.calls_to(kAttn)) {
      const bool lower = a.farg(1) == 600.0;
      EXPECT_TRUE(lower || a.farg(1) == 1500.0) << a.farg(1);
    }
    expect_branch_sites(c.branches);
    EXPECT_TRUE(f.calls_to(kSpot).empty());
  }
}

TEST_F(QuarnthLights, AnyNonzeroPositionAnswerIsAPosition) {
  // Neither value is 1 and the second is negative when signed, so only a test against zero accepts
  // both.
  for (const u32 found : {2u, 0x80000000u}) {
    SCOPED_TRACE(found);
    f.clear_calls();
    chain({2, 0});
    position_answer = found;
    call(kLightSetUp);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    EXPECT_EQ(f.calls_to(kGetLightPos).size(), 1u);
  }
}

TEST_F(QuarnthLights, ALightWithoutAPositionAsserts) {
  chain({2, 0});
  position_answer = 0;
  call(kLightSetUp);
  // The stub returns, so the set-up runs on after the assertion; with one light behind the first
  // there is exactly one. Its return offset of 16 belongs to the second planted kAssert.
  ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
  const auto a = f.calls_to(kAssert)[0];
  EXPECT_EQ(a.arg(3), 0x803E5E64u);
  EXPECT_EQ(a.arg(4), 372u);
  EXPECT_EQ(a.arg(5), 0x804D4848u);
  EXPECT_EQ(testing::return_offsets(f, kLightSetUp, kAssert), (std::vector<u32>{16}));
}

TEST_F(QuarnthLights, NoObjectOnTheLightLinkAssertsFromTheFirstSite) {
  f.set_u32(kHeads + 0x10, 0);
  // The assertion is fatal in the game: past the stand-in the port reads the null object and stops.
  try {
    call(kLightSetUp);
  } catch (...) {
  }
  // Only the first assertion is certain here: the run goes on with a null object and may throw or
  // assert again, so the count is left open and entry 0 is examined.
  ASSERT_FALSE(f.calls_to(kAssert).empty());
  const auto a = f.calls_to(kAssert)[0];
  EXPECT_EQ(a.arg(3), 0x803E5E64u);
  EXPECT_EQ(a.arg(4), 361u);
  EXPECT_EQ(a.arg(5), 0x804D4840u);
  EXPECT_EQ(testing::return_offsets(f, kLightSetUp, kAssert).at(0), 4u);
}

}  // namespace
}  // namespace stage_quarnth_route_exit_test
}  // namespace korv::game::stage_quarnth_route_exit_test
