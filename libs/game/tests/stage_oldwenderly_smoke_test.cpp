// The old wenderly stage on the port fixture: the set-up and the creator,
// the wind source through a whole rest, turn and blow cycle with its mirror,
// the wind callback and its zone test, and the spawner's launch.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_oldwenderly_smoke_test {
namespace stage_oldwenderly_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoint = 0x80620000, kParams = 0x80640000;
constexpr u32 kMirrorGObj = 0x80650000, kMirrorGround = 0x80651000, kFighter = 0x80660000, kOut = 0x80670000;
constexpr u32 kCopies = 0x80680000;
constexpr u32 kParamGlobal = 0x804D6A98, kPaused = 0x804D6A9C, kStageFlags = 0x8049E754;
// The last three tables lie back to back: ten choices of four bytes fill 0x28 bytes up to kModes,
// whose three words end at kPushSources.
constexpr u32 kCallbacks = 0x803E6688, kChoices = 0x803E67B0, kModes = 0x803E67D8, kPushSources = 0x803E67E4;
// Each of these animation tables is a pair of words, with entry 0 for side 0 and entry 1 for side
// 1.
constexpr u32 kRestAnims = 0x804D48C8, kBlowAnims = 0x804D48D0, kTurnAnims = 0x804D48D8;
constexpr u32 kMirrorRest = 0x804D48A0, kMirrorBlow = 0x804D48A8, kMirrorTurn = 0x804D48B0, kObject8 = 0x804D48E0;

// Callees.
constexpr u32 kWorldPos = 0x8000B1CC, kPush = 0x80011A50, kWindStep = 0x800115F4, kSound = 0x800237A8,
              kView = 0x800307D0, kQuake = 0x80030E44, kOpponents = 0x800864A8, kGetPos = 0x80086644,
              kWindSlot = 0x800C06E8, kScale = 0x801C0498, kStageGObj = 0x801C14D0, kMapGObj = 0x801C2BA4,
              kInitColl = 0x801C2ED0, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4,
              kParam = 0x801C49F8, kRemove = 0x801C4A08, kAnimAt = 0x801C7FF8, kAnim = 0x801C8138,
              kAnimEnded = 0x801C83D0, kMaterial = 0x801C8858, kOsReport = 0x803456A8, kHideAll = 0x80371D9C,
              kShowAll = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580,
              kAssert = 0x80388220, kSetupProc = 0x8038FD54, kGxLink = 0x8039069C;

// Functions of the unit.
constexpr u32 kSetUp = 0x802107E0, kCreate = 0x802108B4, kMirrorInit = 0x802109D8, kMirrorProc = 0x80210A24,
              kObject4Proc = 0x80210C34, kSpawnInit = 0x80210C7C, kSpawnProc = 0x80210D10, kObject6Init = 0x80211110,
              kWindInit = 0x8021119C, kZone = 0x8021128C, kWindCallback = 0x802112F4, kWindProc = 0x802113E0,
              kObject8Proc = 0x80211C1C, kHeight = 0x80211CA8;

// Copies lie 0x1000 apart, with the ground at +0x400 and the joint at +0x800. The kStageGObj stub
// writes the same offsets as plain numbers, so both places must change together.
constexpr u32 copy(u32 n) { return kCopies + 0x1000 * n; }
constexpr u32 copy_ground(u32 n) { return copy(n) + 0x400; }
constexpr u32 copy_joint(u32 n) { return copy(n) + 0x800; }

f32 f32_of(u32 bits) {
  f32 v;
  std::memcpy(&v, &bits, 4);
  return v;
}

// Stubs the unit's callees with fixed or settable answers and builds a wind source as object 7 and
// its mirror as object 1. Tests steer the stubs through draws, ended and opponents, then read
// guest memory and the recorded calls. kView and kGetPos have no default stub, so a test that
// reaches them must add one.
struct OldWenderlySmoke : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  u32 copies_made = 0;
  bool ended = false;
  f64 opponents = 1.0;

  OldWenderlySmoke() {
    f.register_unit("vantor/gr/groldwenderly");
    for (const u32 s :
         {kWorldPos, kPush, kWindStep, kSound,    kQuake,   kWindSlot, kInitColl, kCamLimits, kBlast,     kRemove,
          kAnimAt,   kAnim, kMaterial, kOsReport, kHideAll, kShowAll,  kDirty,    kAssert,    kSetupProc, kGxLink})
      f.stub(s);
    // Draws are used up from the front, and an empty list answers 0, so a test that forgets a draw
    // gets 0 rather than a failure. The limits asked for are checked through args_of(kRandi, 3).
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended ? 1 : 0; });
    f.stub(kOpponents, [this](rt::Cpu& c) { c.regs.fpr[1] = {opponents, opponents}; });
    // Only id 1 finds the mirror; any other id, including the wind source's 7, gives kGObj.
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? kMirrorGObj : kGObj; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x900; });
    // Answers with a new copy on each call and links its ground and joint. The id in r3 must be
    // stored before r3 is overwritten with the copy's address. copies_made runs on through the
    // whole test, as clear_calls does not reset it.
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      const u32 m = copy(copies_made++);
      rt::write32(c, m + 0x2C, m + 0x400);
      rt::write32(c, m + 0x28, m + 0x800);
      rt::write32(c, m + 0x400 + 0x14, c.regs.gpr[3]);
      c.regs.gpr[3] = m;
    });
    // The creator's calls in guest code, for its call sites.
    const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
    // Writes five call instructions from kCreate on; the target 0 stands for the on-init, which is
    // called through a register.
    for (u32 k = 0; k < 5; ++k) {
      const u32 pc = kCreate + 4 * k;
      // 0x4E800021 is blrl and 0x48000001 is bl with a zero offset. The distance from pc is masked
      // to the offset field, which also handles backward targets: for kStageGObj it is -0x4F3E4,
      // giving 0x4BFB0C1D.
      f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
    }
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kMirrorGObj + 0x2C, kMirrorGround);
    f.set_u32(kMirrorGround + 0x14, 1);
    f.set_u32(kParamGlobal, kParams);
    // Each table gets its own tens digit and the side as its last digit, so an animation number in
    // an expectation names both: 31 would be the turn for side 1.
    for (u32 i = 0; i < 2; ++i) {
      f.set_u32(kRestAnims + 4 * i, 10 + i);
      f.set_u32(kBlowAnims + 4 * i, 20 + i);
      f.set_u32(kTurnAnims + 4 * i, 30 + i);
      f.set_u32(kMirrorRest + 4 * i, 40 + i);
      f.set_u32(kMirrorBlow + 4 * i, 50 + i);
      f.set_u32(kMirrorTurn + 4 * i, 60 + i);
      f.set_u32(kObject8 + 4 * i, 70 + i);
    }
  }
  // Puts the arguments in r3 and up and leaves the other registers alone, so floating-point
  // arguments can be set before the call. Recorded calls pile up until clear_calls.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return f32_of(word(a)); }
  // n is the register number, not a position: 3 is the first integer argument. The result has one
  // entry per call in call order, so comparing it checks count and order too.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // Here n counts floating-point registers, so 1 is the first such argument.
  std::vector<f64> fargs_of(u32 target, u32 n) {
    std::vector<f64> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.farg(n));
    return out;
  }
};

TEST_F(OldWenderlySmoke, SetUpMarksTheStageCreatesEightObjectsAndClearsThePause) {
  f.set_u8(kStageFlags, 0xF9);
  f.set_u32(kPaused, 5);
  call(kSetUp);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // 0xF9 to 0xF5 clears bit 0x08 and sets bit 0x04; starting with the high bits set shows that
  // they are kept.
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0xF5);
  // Id 2 is absent, since objects of that id are the copies the spawner makes later.
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 3, 7, 5, 4, 6, 1, 8}));
  EXPECT_EQ(f.calls_to(kCamLimits).size(), 1u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
  EXPECT_EQ(word(kPaused), 0u);
}

TEST_F(OldWenderlySmoke, CreatorReportsAMissingObjectAndFillsAnEntry) {
  // Replaces the default stub for this test, so that creation fails and the creator must return 0
  // after its report.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kCreate, {4});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const auto report = f.calls_to(kOsReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803E677Cu);
  EXPECT_EQ(report.arg(4), 0x803E67A0u);
  EXPECT_EQ(report.arg(5), 217u);
  EXPECT_EQ(report.arg(6), 4u);

  f.stub(kStageGObj, [](rt::Cpu& c) {
    rt::write32(c, copy(0) + 0x2C, copy_ground(0));
    c.regs.gpr[3] = copy(0);
  });
  f.set_u32(copy_ground(0) + 0x08, 0xAAAAAAAA);
  // Table entries are 20 bytes, so this is entry 4. The low bits added to the on-init address are
  // dropped by a PowerPC register branch, and the 1 at +0xD0 below shows that kMirrorInit was
  // still reached.
  f.set_u32(kCallbacks + 20 * 4 + 0x00, kMirrorInit | 2);
  f.set_u32(kCallbacks + 20 * 4 + 0x08, kObject4Proc);
  f.set_u32(kCallbacks + 20 * 4 + 0x0C, 0x80211C9C);
  f.clear_calls();
  call(kCreate, {4});
  EXPECT_EQ(f.cpu().regs.gpr[3], copy(0));
  EXPECT_EQ(word(copy_ground(0) + 0x08), 0u);
  EXPECT_EQ(word(copy_ground(0) + 0x1C), 0x80211C9Cu);
  EXPECT_EQ(word(copy_ground(0) + 0xD0), 1u);  // the on-init ran
  EXPECT_EQ(args_of(kSetupProc, 4), (std::vector<u32>{kObject4Proc}));
  EXPECT_EQ(args_of(kSetupProc, 5), (std::vector<u32>{4}));
  EXPECT_EQ(args_of(kGxLink, 4), (std::vector<u32>{0x801C5DB0}));
}

// Follows the ground's fields through one cycle: the step at +0xC4, the mode at +0xC8, animation
// replays at +0xCC, the rest timer at +0xD0, the start request at +0xD4, the side at +0xD8, the
// wind output at +0xDC and a frame count at +0xE0. The calls build on each other, so their order
// matters.
TEST_F(OldWenderlySmoke, WindSourceRestsTurnsAndBlows) {
  // Rest, turn, blow; a fixed rest of 3 frames and a replay count of 2.
  f.set_u32(kModes + 0, 0);
  f.set_u32(kModes + 4, 1);
  f.set_u32(kModes + 8, 2);
  // Equal rest bounds leave nothing to draw, which is why no kRandi call is expected after the
  // init.
  f.set_u32(kParams + 0x08, 3);
  f.set_u32(kParams + 0x0C, 3);
  // Both values cut down to 2, the expected replay count; rounding would turn 2.9 into 3.
  f.set_f32(kParams + 0x2C, 2.9f);
  f.set_f32(kParams + 0x30, 2.2f);
  // Each parameter holds its own offset as a number, so a value seen in a call tells where it was
  // read: 32 comes from +0x20.
  for (u32 o = 0x14; o <= 0x28; o += 4) f.set_f32(kParams + o, f32(o));
  call(kWindInit, {kGObj});
  EXPECT_EQ(args_of(kWindSlot, 4), (std::vector<u32>{10}));
  EXPECT_EQ(args_of(kWindSlot, 5), (std::vector<u32>{kWindCallback}));
  EXPECT_EQ(word(kGround + 0xD0), 3u);
  EXPECT_EQ(word(kGround + 0xD8), 1u);
  EXPECT_EQ(f.calls_to(kRandi).size(), 0u);

  f.clear_calls();
  call(kWindProc, {kGObj});  // rest entered
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{11}));
  EXPECT_EQ(word(kGround + 0xCC), 2u);
  EXPECT_EQ(word(kGround + 0xD0), 2u);
  EXPECT_EQ(word(kMirrorGround + 0xD0), 1u);
  EXPECT_EQ(word(kMirrorGround + 0xD4), 1u);
  ended = true;
  // The replay count drops because the ended flag is now set, while the rest timer runs on by
  // itself from 2 to 1.
  call(kWindProc, {kGObj});  // replay count 2 -> 1
  EXPECT_EQ(word(kGround + 0xCC), 1u);
  // The third frame uses up the rest of 3. The new mode and a start request go to the source and
  // the mode to its mirror, but the turn's animation waits for the next call.
  call(kWindProc, {kGObj});  // timer out: to turn
  EXPECT_EQ(word(kGround + 0xC4), 1u);
  EXPECT_EQ(word(kGround + 0xC8), 1u);
  EXPECT_EQ(word(kGround + 0xD4), 1u);
  EXPECT_EQ(word(kMirrorGround + 0xC8), 1u);
  EXPECT_EQ(word(kGround + 0xE0), 3u);

  // The opponents are to the left: side 0 and the turn animation.
  ended = false;
  opponents = -1.0;
  f.set_f32(kJoint + 0x38, 5.0f);
  f.clear_calls();
  call(kWindProc, {kGObj});
  EXPECT_EQ(word(kGround + 0xD8), 0u);
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{30}));
  // The first argument is a pointer to a position, read back here after the process has returned;
  // its x must be the 5.0 just put in the joint.
  const auto dir = f.calls_to(kOpponents).at(0);
  EXPECT_EQ(single(dir.arg(3)), 5.0f);
  EXPECT_EQ(dir.arg(4), 0u);
  ended = true;
  call(kWindProc, {kGObj});  // turn finished: to blow
  EXPECT_EQ(word(kGround + 0xC8), 2u);

  // The blow: sound on frame 45, wind from 46, a push every ten frames.
  ended = false;
  f.clear_calls();
  // ended stays false for all 50 frames, so the blow cannot finish before its sound and wind have
  // started.
  for (u32 frame = 1; frame <= 50; ++frame) call(kWindProc, {kGObj});
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{20}));
  EXPECT_EQ(args_of(kSound, 3), (std::vector<u32>{470000}));
  EXPECT_EQ(f.calls_to(kQuake).size(), 5u);
  EXPECT_EQ(word(kGround + 0xDC), 1u);
  const auto push = f.calls_to(kPush).at(0);
  EXPECT_EQ(push.arg(3), kPushSources);
  EXPECT_EQ(push.arg(4), 15u);
  // With each parameter equal to its offset, 32, 36, 28 and 40 are the words at +0x20, +0x24,
  // +0x1C and +0x28: the x bounds of the left zone, for side 0, and the shared y bounds.
  EXPECT_EQ(std::vector<f64>(push.f.begin(), push.f.begin() + 7),
            (std::vector<f64>{0.5, 0.0, 0.0, 32.0, 36.0, 28.0, 40.0}));
  ended = true;
  // The end of the blow must also clear the wind output, or the callback would go on pushing
  // fighters during the rest.
  call(kWindProc, {kGObj});  // blow over: back to rest
  EXPECT_EQ(word(kGround + 0xDC), 0u);
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  EXPECT_EQ(word(kGround + 0xC8), 0u);
}

// A pause freezes the state rather than resetting it: the output stays 2, the frame count does not
// advance and no callee runs.
TEST_F(OldWenderlySmoke, PausedWindSourceDoesNothing) {
  f.set_u32(kPaused, 1);
  f.set_u32(kGround + 0xDC, 2);
  call(kWindProc, {kGObj});
  EXPECT_EQ(word(kGround + 0xE0), 0u);
  EXPECT_EQ(word(kGround + 0xDC), 2u);
  EXPECT_TRUE(f.calls().empty());
}

// With no partner found, the wind source still starts its rest and clears its own request at
// +0xD4, while object 8 plays nothing.
TEST_F(OldWenderlySmoke, WindSourceAndObjectEightWithoutTheirPartnersGoOn) {
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kGround + 0xD4, 1);
  call(kWindProc, {kGObj});  // rest entered, no mirror to write
  EXPECT_EQ(word(kGround + 0xD4), 0u);
  EXPECT_EQ(f.calls_to(kMapGObj).size(), 1u);
  f.clear_calls();
  call(kObject8Proc, {kMirrorGObj});
  EXPECT_TRUE(f.calls_to(kAnim).empty());
}

// Output 2 blows right between x 10 and 100, output 1 blows left between -100 and -10, and both
// share y 0 to 50. The speed takes its sign from the side: 3.5 or -3.5.
TEST_F(OldWenderlySmoke, WindCallbackPushesFightersInTheBlowingSidesZone) {
  f.set_f32(kParams + 0x10, 3.5f);
  f.set_f32(kParams + 0x14, 100.0f);
  f.set_f32(kParams + 0x18, 10.0f);
  f.set_f32(kParams + 0x1C, -100.0f);
  f.set_f32(kParams + 0x20, -10.0f);
  f.set_f32(kParams + 0x24, 0.0f);
  f.set_f32(kParams + 0x28, 50.0f);
  struct Case {
    u32 output;
    f32 x, y;
    u32 blown;
    f32 speed;
  };
  // The first two cases are hits. The rest miss by the wrong side, no wind at all, a point exactly
  // on the x or y bound, or one below the zone.
  const Case cases[] = {
      {2, 50.0f, 10.0f, 1, 3.5f}, {1, -50.0f, 10.0f, 1, -3.5f}, {2, -50.0f, 10.0f, 0, 0.0f}, {1, 50.0f, 10.0f, 0, 0.0f},
      {0, 50.0f, 10.0f, 0, 0.0f}, {2, 10.0f, 10.0f, 0, 0.0f},   {2, 50.0f, 50.0f, 0, 0.0f},  {2, 50.0f, -1.0f, 0, 0.0f},
  };
  for (const Case& c : cases) {
    f.set_u32(kGround + 0xDC, c.output);
    f.stub(kGetPos, [c](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(c.x));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(c.y));
    });
    // The pattern shows that the second output word is cleared on every call, even when the
    // fighter is not blown.
    f.set_u32(kOut + 4, 0xFFFFFFFF);
    call(kWindCallback, {kGObj, kFighter, kOut});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.blown) << c.output << " " << c.x << " " << c.y;
    EXPECT_EQ(single(kOut), c.speed) << c.output << " " << c.x << " " << c.y;
    EXPECT_EQ(word(kOut + 4), 0u);
  }
}

// The bounds may come in either order, so 2 to 0 holds the point 1 just as 0 to 2 does. A point on
// a bound is outside, and a NaN bound makes its comparisons false, which also means outside.
TEST_F(OldWenderlySmoke, ZoneTestIsStrictOnEveryBound) {
  struct Case {
    f32 x, y;
    f64 x1, x2, y1, y2;
    u32 inside;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const Case cases[] = {
      {1.0f, 1.0f, 0.0, 2.0, 0.0, 2.0, 1}, {1.0f, 1.0f, 2.0, 0.0, 2.0, 0.0, 1}, {0.0f, 1.0f, 0.0, 2.0, 0.0, 2.0, 0},
      {2.0f, 1.0f, 0.0, 2.0, 0.0, 2.0, 0}, {1.0f, 2.0f, 0.0, 2.0, 0.0, 2.0, 0}, {1.0f, 1.0f, nan, 2.0, 0.0, 2.0, 0},
      {1.0f, 1.0f, 0.0, 2.0, 0.0, nan, 0},
  };
  for (const Case& c : cases) {
    f.set_f32(kOut, c.x);
    f.set_f32(kOut + 4, c.y);
    // The four bounds travel in f1 to f4, which call does not set, so they must be in place before
    // it.
    f.cpu().regs.fpr[1] = {c.x1, c.x1};
    f.cpu().regs.fpr[2] = {c.x2, c.x2};
    f.cpu().regs.fpr[3] = {c.y1, c.y1};
    f.cpu().regs.fpr[4] = {c.y2, c.y2};
    call(kZone, {kOut});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.inside) << c.x << " " << c.y << " " << c.x1 << " " << c.y2;
  }
}

// Runs the spawner's init, one waiting frame and one launch. Choice 6 is given the right side, a
// group mark and joint number 5; the spread of 0 takes the height draw out of the result.
TEST_F(OldWenderlySmoke, SpawnerLaunchesAGroupOfThreeBeyondTheRightEdge) {
  f.set_u16(kParams + 0x00, 30);
  f.set_u16(kParams + 0x02, 10);
  f.set_u16(kParams + 0x04, 0);
  f.set_u8(kChoices + 4 * 6 + 0, 1);
  f.set_u8(kChoices + 4 * 6 + 1, 1);
  f.set_u16(kChoices + 4 * 6 + 2, 5);
  // Fills only the two edges, through r3 and r5; the output behind r4 is left unwritten.
  f.stub(kView, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(-300.0f));
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(150.0f));
  });
  f.set_u32(kCallbacks + 20 * 2, 0x80210B04);  // the copies' on-init
  draws = {4};
  // The bounds 30 and 10 come in reverse, so the span is 20 and the wait starts from the lower
  // one: 10 + 4 = 14.
  call(kSpawnInit, {kGObj});
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 14u);
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{20}));

  f.set_u16(kGround + 0xC4, 0);
  f.clear_calls();
  call(kSpawnProc, {kGObj});  // 0 -> -1: not yet
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  // Choice 6, then a group draw of 0 for three copies, then 7 for the next interval, which ends as
  // 10 + 7 = 17.
  draws = {6, 0, 7};
  call(kSpawnProc, {kGObj});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{10, 5, 20}));
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{2, 2, 2}));
  for (u32 i = 0; i < 3; ++i) {
    // The right edge of 150 is below the clamp of 200, and 280 is 80 beyond that clamp. Each
    // further copy sits 10 less, and the scale of 2 gives 560, 540 and 520.
    EXPECT_EQ(single(copy_joint(i) + 0x38), 2.0f * (280.0f - 10.0f * f32(i))) << i;
    EXPECT_EQ(single(copy_joint(i) + 0x3C), 40.0f) << i;
    EXPECT_EQ(single(copy_joint(i) + 0x40), -300.0f) << i;
    EXPECT_EQ(rt::read8(f.cpu(), copy_ground(i) + 0x10) & 0x04, 0x04) << i;
  }
  // The copies start their animation 40 frames apart, so a group does not move in step.
  EXPECT_EQ(fargs_of(kAnimAt, 1), (std::vector<f64>{0.0, 40.0, 80.0}));
  EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{5, 5, 5}));
  EXPECT_EQ(args_of(kShowAll, 3), (std::vector<u32>{copy(0) + 0x900, copy(1) + 0x900, copy(2) + 0x900}));
  EXPECT_EQ(args_of(kShowAll, 4), (std::vector<u32>{0x10, 0x10, 0x10}));
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 17u);
}

// Covers both followers: the mirror acts on the mode and request written into its own ground,
// while object 8 looks up object 7 and reads that ground itself.
TEST_F(OldWenderlySmoke, MirrorAndObjectEightFollowTheWindSource) {
  call(kMirrorInit, {kMirrorGObj});
  EXPECT_EQ(word(kMirrorGround + 0xD0), 1u);
  f.set_u32(kMirrorGround + 0xC8, 1);
  f.set_u32(kMirrorGround + 0xD4, 1);
  f.clear_calls();
  call(kMirrorProc, {kMirrorGObj});
  call(kMirrorProc, {kMirrorGObj});  // once per request
  // Two calls give one animation, because the first uses up the request. 61 is entry 1 of the turn
  // table, and the value at +0xD0 changes from 1 to 0 along with it.
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{61}));
  EXPECT_EQ(word(kMirrorGround + 0xD0), 0u);

  f.set_u32(kGround + 0xC8, 2);
  f.set_u32(kGround + 0xD4, 1);
  f.set_u32(kGround + 0xD8, 1);
  f.clear_calls();
  call(kObject8Proc, {kMirrorGObj});
  EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{7}));
  // 71 is entry 1 of object 8's table, matching the side 1 stored in the wind source's ground.
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{71}));
  EXPECT_EQ(args_of(kAnim, 4), (std::vector<u32>{1}));
}

TEST_F(OldWenderlySmoke, ModelsOnInitAndRemoval) {
  f.set_u8(kGround + 0x10, 0xFF);
  f.set_u8(kGround + 0x11, 0x1F);
  call(kObject6Init, {kGObj});
  // The init clears 0x20 in the first byte and sets 0x40 in the second; the starting values show
  // that the neighbouring bits are kept.
  EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x10), 0xDF);
  EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x11), 0x5F);
  EXPECT_EQ(args_of(kMaterial, 4), (std::vector<u32>{0x28000000}));
  // Object 4 removes itself once its animation reports its end.
  ended = true;
  call(kObject4Proc, {kGObj});
  EXPECT_EQ(args_of(kRemove, 3), (std::vector<u32>{kGObj}));
}

TEST_F(OldWenderlySmoke, HeightCheckIsStrict) {
  // Reports the joint's height as 4.0 through the y word of the output vector, so 5 is above while
  // 4 and 3 are not.
  f.stub(kWorldPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(4.0f)); });
  for (const auto& [y, above] : {std::pair{5.0f, 1u}, {4.0f, 0u}, {3.0f, 0u}}) {
    f.set_f32(kOut + 4, y);
    call(kHeight, {kOut, 0, kJoint});
    EXPECT_EQ(f.cpu().regs.gpr[3], above) << y;
  }
  // Pins the output vector's place in the guest stack frame, 0x14 above the stack pointer at the
  // call.
  EXPECT_EQ(f.calls_to(kWorldPos).at(0).arg(5), f.calls_to(kWorldPos).at(0).sp + 0x14);
}

}  // namespace
}  // namespace stage_oldwenderly_smoke_test
}  // namespace korv::game::stage_oldwenderly_smoke_test
