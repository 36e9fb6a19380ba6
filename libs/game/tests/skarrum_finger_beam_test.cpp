// The second boss's finger attacks on the port fixture: the bomb start and
// its per-finger bombs, the chase loop's counter and its truncated start
// value, the grab end and its catch, the back punch and the finger gun's hold
// timer.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::skarrum_finger_beam_test {
namespace skarrum_finger_beam_test {
namespace {

// The fighter holds the address of kParts at +0x5E8 and that of kHeld at +0x1A58; the kind data
// leads to kAttrs.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80630000, kAttrs = 0x80640000,
              kParts = 0x80670000, kHeld = 0x80680000;

// The first group are routines replaced by stubs, the second the routines under test. kEndEntry
// belongs to the second group but is stubbed in the loop counter test.
constexpr u32 kChange = 0x800693AC, kPrime = 0x8006EBA4, kSetRate = 0x8006F190, kRemaining = 0x8006F238,
              kArmGrab = 0x8007E2D0, kSfx = 0x80088148, kJointPos = 0x8000B1CC, kBomb = 0x802F0F6C,
              kRootMotion = 0x80085134, kApproach = 0x8015BE40, kRest = 0x8015BC88, kRelease = 0x8015B800,
              kCaught = 0x8015ABD0, kEmptyGrab = 0x8015AC50;
constexpr u32 kBombStart = 0x801587B0, kBombs = 0x801588B8, kLoopEntry = 0x80158B3C, kLoopAnim = 0x80158BBC,
              kEndEntry = 0x80158DFC, kEndAnim = 0x80158E7C, kBackPunch = 0x80158F34, kGunEntry = 0x80159098,
              kGunAnim = 0x80159134, kCatch = 0x80159288;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// The window covers the frames below the stack top and a few words above it, so register saves can
// be filtered out of the store lists.
bool on_stack(u32 addr) { return addr >= testing::kStackTop - 0x100 && addr < testing::kStackTop + 0x10; }
// Formats eight upper-case hex digits, because expected stores are compared as text with the
// logged ones.
std::string hex(u32 v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

struct SkarrumFingers : ::testing::Test {
  SkarrumFingers() {
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumfingerbeam0");
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumfingerbeam");
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kFp + 0x5E8, kParts);
    f.set_u32(kFp + 0x1A58, kHeld);
    for (const u32 c : {kPrime, kSetRate, kArmGrab, kSfx, kBomb, kRootMotion, kApproach, kRest, kRelease, kCaught,
                        kEmptyGrab})
      f.stub(c);
    // The state change stub clears +0x21BC. That is why the expected store lists begin with a 0
    // there, and why a callback has to be installed after the change: one installed before would
    // be wiped.
    f.stub(kChange, [](rt::Cpu& c) { rt::write32(c, kFp + 0x21BC, 0); });
    // The stub reads frames_left when it is called, so a test can change the answer between runs
    // without installing it again. 0 means the animation is over.
    f.stub(kRemaining, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    plant_calls(f, kBombStart, {kChange});
    // Three calls per finger, 12 bytes of code each. The sound and bomb sites of the later fingers
    // are worked out from this spacing.
    plant_calls(f, kBombs, {kJointPos, kBomb, kSfx, kJointPos, kBomb, kSfx, kJointPos, kBomb, kSfx, kJointPos, kBomb,
                            kSfx});
    plant_calls(f, kLoopEntry, {kChange, kSetRate});
    plant_calls(f, kLoopAnim, {kSetRate, kEndEntry, kRemaining, kChange, kPrime});
    plant_calls(f, kEndEntry, {kChange, kPrime, kArmGrab});
    plant_calls(f, kEndAnim, {kRemaining, kEmptyGrab});
    plant_calls(f, kBackPunch, {kChange, kPrime});
    plant_calls(f, kGunEntry, {kChange, kPrime});
    plant_calls(f, kGunAnim, {kRelease, kRemaining, kRest});
    plant_calls(f, kCatch, {kCaught});
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  // The stores outside the stack, in order.
  std::vector<std::string> run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    std::vector<std::string> out;
    for (const auto& t : testing::store_texts(f.call(function)))
      if (!on_stack(u32(std::stoul(t.substr(0, t.find(':')), nullptr, 16)))) out.push_back(t);
    // The stack pointer must be back where it started, which is checked on every run.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return out;
  }
  // The called addresses in order, so one comparison covers which calls were made, how many and in
  // what sequence.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Checks the arguments that the tested state changes have in common; just the state number and
  // the start frame vary.
  void expect_change(const testing::StubCall& c, u32 state, f64 start = 0.0) {
    EXPECT_EQ(c.target, kChange);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 0u);
    EXPECT_EQ(c.farg(1), start);
    EXPECT_EQ(c.farg(2), 1.0);
    EXPECT_EQ(c.farg(3), 0.0);
  }
  // Builds the text of a store to a fighter field in the format of the log, so whole store lists
  // can be compared, order included.
  static std::string store(u32 off, u32 value) { return hex(kFp + off) + ": " + hex(value); }
  testing::PortFixture f;
  u32 frames_left = 0;
};

TEST_F(SkarrumFingers, BombStartClearsTheFlagsAndInstallsTheBombs) {
  for (u32 i = 0; i < 4; ++i) f.set_u32(kFp + 0x2200 + 4 * i, 0x11 + i);
  const auto stores = run(kBombStart);
  ASSERT_EQ(targets(), (std::vector<u32>{kChange}));  // no first frame of its own
  expect_change(f.calls()[0], 361);
  // The last store puts the address of kBombs into +0x21BC, after the state change has cleared
  // that field.
  EXPECT_EQ(stores, (std::vector<std::string>{store(0x21BC, 0), store(0x2200, 0), store(0x2204, 0),
                                               store(0x2208, 0), store(0x220C, 0), store(0x21BC, 0x801588B8)}));
}

TEST_F(SkarrumFingers, EachRaisedFingerSpawnsOneBombAndItsSound) {
  struct Finger {
    u32 flag, joint_word, dx, dy;
  };
  // Flags lie 4 bytes apart, joint words 0x50 apart and the offset pairs 8 apart, one row per
  // finger.
  const Finger fingers[] = {
      {0x2200, 0xB0, 0xA0, 0xA4}, {0x2204, 0x100, 0xA8, 0xAC}, {0x2208, 0x150, 0xB0, 0xB4}, {0x220C, 0x1A0, 0xB8, 0xBC}};
  for (u32 i = 0; i < 4; ++i) {
    // The low digit of the joint address carries the finger's index, which the joint stub uses to
    // return a different x for each finger: 10, 20, 30 or 40.
    f.set_u32(kParts + fingers[i].joint_word, 0x806C0000 + i);
    f.set_f32(kAttrs + fingers[i].dx, 0.5f + f32(i));
    f.set_f32(kAttrs + fingers[i].dy, -2.0f * f32(i + 1));
  }
  // The facing of -1 must reach the bomb call as its float argument, but it does not mirror the
  // offset: the expected x is still the joint's x plus dx.
  f.set_f32(kFp + 0x2C, -1.0f);
  std::vector<u32> spawn_points, bomb_points;
  f.stub(kJointPos, [](rt::Cpu& c) {
    const u32 n = c.regs.gpr[3] & 0xF;
    rt::write32(c, c.regs.gpr[5], bits(10.0f * f32(n + 1)));
    rt::write32(c, c.regs.gpr[5] + 4, bits(16777216.0f));  // y + offset shows single rounding
    rt::write32(c, c.regs.gpr[5] + 8, bits(-7.25f));
  });
  // Two points in a 56-byte stack frame: the bomb's at +0x1C and the finger's at +0x10.
  const u32 bomb_point = testing::kStackTop - 56 + 0x1C, finger_point = testing::kStackTop - 56 + 0x10;
  struct Row {
    std::vector<u32> raised;  // flag values of fingers 1..4
  };
  // The flag values 5, 0xFF and 0x80000000 show that anything other than 0 raises a finger. The
  // rows also cover no finger, gaps between fingers and all four at once.
  const Row rows[] = {{{0, 0, 0, 0}}, {{1, 0, 0, 0}}, {{0, 0, 0x80000000, 0}}, {{5, 0, 1, 0xFF}}, {{1, 1, 1, 1}}};
  for (const Row& row : rows) {
    for (u32 i = 0; i < 4; ++i) f.set_u32(kFp + fingers[i].flag, row.raised[i]);
    // The points have to be copied during the call, because every finger uses the same two stack
    // slots and a later one overwrites them.
    f.stub(kBomb, [&](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) {
        spawn_points.push_back(rt::read32(c, c.regs.gpr[5] + 4 * k));
        bomb_points.push_back(rt::read32(c, c.regs.gpr[4] + 4 * k));
      }
    });
    spawn_points.clear();
    bomb_points.clear();
    const auto stores = run(kBombs);
    std::vector<u32> expected_calls, raised;
    for (u32 i = 0; i < 4; ++i)
      if (row.raised[i] != 0) {
        expected_calls.insert(expected_calls.end(), {kJointPos, kBomb, kSfx});
        raised.push_back(i);
      }
    ASSERT_EQ(targets(), expected_calls);
    // With no finger raised, nothing outside the stack may be written, not even a 0 into flags
    // that are already clear.
    if (raised.empty()) {
      EXPECT_TRUE(stores.empty());
    }
    const auto joints = f.calls_to(kJointPos);
    const auto bombs = f.calls_to(kBomb);
    const auto sounds = f.calls_to(kSfx);
    std::vector<u32> joint_sites, bomb_sites, sound_sites;
    // k counts the raised fingers and i is the finger's own index. With fingers 1, 3 and 4 raised,
    // k = 1 stands for i = 2.
    for (u32 k = 0; k < raised.size(); ++k) {
      const u32 i = raised[k];
      SCOPED_TRACE(::testing::Message() << "finger " << i + 1);
      EXPECT_EQ(joints[k].arg(3), 0x806C0000 + i);
      EXPECT_EQ(joints[k].arg(4), 0u);
      EXPECT_EQ(joints[k].arg(5), bomb_point);
      EXPECT_EQ(bombs[k].arg(3), kGObj);
      EXPECT_EQ(bombs[k].arg(4), bomb_point);
      EXPECT_EQ(bombs[k].arg(5), finger_point);
      EXPECT_EQ(bombs[k].arg(6), 129u);
      EXPECT_EQ(bombs[k].farg(1), -1.0);
      // For i = 2 the joint is at x = 30 and the offset is 2.5, so the finger point keeps 30 and
      // the bomb point becomes 32.5. The z of -7.25 is the same in both.
      const f32 x = 10.0f * f32(i + 1);
      EXPECT_EQ(spawn_points[3 * k], bits(x));
      EXPECT_EQ(spawn_points[3 * k + 1], bits(16777216.0f));
      EXPECT_EQ(spawn_points[3 * k + 2], bits(-7.25f));
      EXPECT_EQ(bomb_points[3 * k], bits(x + (0.5f + f32(i))));
      EXPECT_EQ(bomb_points[3 * k + 1], bits(16777216.0f + -2.0f * f32(i + 1)));
      EXPECT_EQ(bomb_points[3 * k + 2], bits(-7.25f));
      EXPECT_EQ(sounds[k].arg(3), kFp);
      EXPECT_EQ(sounds[k].arg(4), 320003u);
      EXPECT_EQ(sounds[k].arg(5), 127u);
      EXPECT_EQ(sounds[k].arg(6), 64u);
      // Sites depend on i, not k, because a lowered finger skips its three calls without moving
      // the later ones. For i = 2 the offsets are 28, 32 and 36.
      joint_sites.push_back(12 * i + 4);
      bomb_sites.push_back(12 * i + 8);
      sound_sites.push_back(12 * i + 12);
    }
    EXPECT_EQ(return_offsets(f, kBombs, kJointPos), joint_sites);
    EXPECT_EQ(return_offsets(f, kBombs, kBomb), bomb_sites);
    EXPECT_EQ(return_offsets(f, kBombs, kSfx), sound_sites);
    // The flags are used up, so a finger does not fire again on the next frame unless its flag is
    // raised again.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(kFp + fingers[i].flag), 0u);
  }
}

TEST_F(SkarrumFingers, LoopEntryKeepsTheFrameAndTruncatesTheCount) {
  struct Row {
    f32 count;
    u32 expected;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The count is cut towards zero, so 0.999 gives 0 and -1.75 gives -1. The largest single below
  // 2^31, 2147483520, still converts exactly to 0x7FFFFF80, while 3.0e9 stops at 0x7FFFFFFF.
  const Row rows[] = {{1.5f, 1},           {1.0f, 1},          {0.999f, 0},         {-1.75f, 0xFFFFFFFF},
                      {60.9f, 60},         {3.0e9f, 0x7FFFFFFF}, {-3.0e9f, 0x80000000}, {nan, 0x80000000},
                      {2147483520.0f, 0x7FFFFF80}};
  f.set_f32(kFp + 0x894, 12.5f);
  f.set_f32(kAttrs + 0xCC, 0.375f);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count);
    f.set_f32(kAttrs + 0xC8, row.count);
    run(kLoopEntry);
    ASSERT_EQ(targets(), (std::vector<u32>{kChange, kSetRate}));
    // The new state starts at the frame read from +0x894, here 12.5, so the animation carries on
    // instead of restarting at 0.
    expect_change(f.calls()[0], 362, 12.5);
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(f.calls()[1].farg(1), 0.375);
    EXPECT_EQ(word(kFp + 0x2348), row.expected);
  }
}

TEST_F(SkarrumFingers, LoopCounterEndsTheStateAtZero) {
  // The end entry is replaced here so that it is recorded as one call and its own calls do not mix
  // with those of the loop.
  f.stub(kEndEntry);
  struct Row {
    u32 count, after;
    u32 frames;
    std::vector<u32> calls;
  };
  // The end is triggered when the lowered counter equals 0, not when it is at or below it: a
  // counter of 0 wraps to 0xFFFFFFFF and goes on. The second row shows that the callback does not
  // stop after the end entry: it still asks for the remaining frames and, with none left, restarts
  // state 362.
  const Row rows[] = {
      {1, 0, 4, {kSetRate, kEndEntry, kRemaining}},
      {1, 0, 0, {kSetRate, kEndEntry, kRemaining, kChange, kPrime}},
      {2, 1, 4, {kRemaining}},
      {0, 0xFFFFFFFF, 4, {kRemaining}},
      {0x80000000, 0x7FFFFFFF, 0, {kRemaining, kChange, kPrime}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.count << " frames " << row.frames);
    f.set_u32(kFp + 0x2348, row.count);
    frames_left = row.frames;
    run(kLoopAnim);
    EXPECT_EQ(targets(), row.calls);
    EXPECT_EQ(word(kFp + 0x2348), row.after);
    // Rows that end the loop must put the animation rate back to 1.0 before the end entry is
    // called.
    if (row.calls.front() == kSetRate) {
      EXPECT_EQ(f.calls()[0].farg(1), 1.0);
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    }
    if (row.calls.back() == kPrime) expect_change(f.calls()[f.calls().size() - 2], 362);
  }
}

TEST_F(SkarrumFingers, EndEntryArmsTheGrab) {
  // The 7 makes the clearing of +0x2360 visible; kCatch later sets the same word to 1.
  f.set_u32(kFp + 0x2360, 7);
  run(kEndEntry);
  ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime, kArmGrab}));
  expect_change(f.calls()[0], 363);
  const auto arm = f.calls()[2];
  EXPECT_EQ(arm.arg(3), kFp);
  EXPECT_EQ(arm.arg(4), 0x100u);
  // This argument is the address of kCatch, so the catch test below covers the routine that is
  // armed here.
  EXPECT_EQ(arm.arg(5), 0x80159288u);
  EXPECT_EQ(arm.arg(6), 0u);
  EXPECT_EQ(arm.arg(7), 0x8015B548u);
  EXPECT_EQ(word(kFp + 0x2360), 0u);
}

TEST_F(SkarrumFingers, EndAnimStopsThenLeaves) {
  for (const u32 frames : {3u, 0u}) {
    SCOPED_TRACE(frames);
    frames_left = frames;
    // The three speeds start at 5.0. They must stay untouched while frames remain and be zeroed,
    // from +0x88 down to +0x80, when the animation ends.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kFp + 0x80 + 4 * i, 5.0f);
    const auto stores = run(kEndAnim);
    if (frames != 0) {
      EXPECT_EQ(targets(), (std::vector<u32>{kRemaining}));
      EXPECT_TRUE(stores.empty());
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kRemaining, kEmptyGrab}));
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
      EXPECT_EQ(stores, (std::vector<std::string>{store(0x88, 0), store(0x84, 0), store(0x80, 0)}));
    }
  }
}

TEST_F(SkarrumFingers, CatchStopsMarksAndLetsGoOfTheGrabBit) {
  // Only bit 0x02 may change: 0xFF becomes 0xFD and 0x02 becomes 0, while 0x00 and 0xFD, where the
  // bit is already clear, stay the same.
  for (const u8 flags : {u8(0xFF), u8(0x02), u8(0x00), u8(0xFD)}) {
    SCOPED_TRACE(int(flags));
    f.set_u8(kFp + 0x221E, flags);
    f.set_u32(kFp + 0x2360, 0);
    const auto stores = run(kCatch);
    ASSERT_EQ(targets(), (std::vector<u32>{kCaught}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(rt::read8(f.cpu(), kFp + 0x221E), u8(flags & ~0x02));
    // Taking the first four stores needs at least four to exist, so the size is asserted first.
    // Stores after those four are not compared here; the flag byte is checked by its value above.
    ASSERT_GE(stores.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + 4),
              (std::vector<std::string>{store(0x88, 0), store(0x84, 0), store(0x80, 0), store(0x2360, 1)}));
  }
}

TEST_F(SkarrumFingers, BackPunchAndGunEntriesAimHome) {
  f.set_f32(kAttrs + 0x18, -88.5f);
  f.set_f32(kAttrs + 0x1C, 31.0f);
  f.set_f32(kAttrs + 0xD8, 10.5f);
  auto stores = run(kBackPunch);
  ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
  expect_change(f.calls()[0], 370);
  // Both entries aim at the point from attributes 0x18 and 0x1C with a z of 0, stored from +0x234C
  // on.
  EXPECT_EQ(stores, (std::vector<std::string>{store(0x21BC, 0), store(0x234C, bits(-88.5f)),
                                               store(0x2350, bits(31.0f)), store(0x2354, 0)}));
  stores = run(kGunEntry);
  ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
  expect_change(f.calls()[0], 364);
  // Besides the target point, the gun entry loads the hold timer from attribute 0xD8, sets the
  // flag at +0x2200 to 1 and zeroes the three speeds. Without that flag kGunAnim would never
  // release.
  EXPECT_EQ(stores, (std::vector<std::string>{store(0x21BC, 0), store(0x2364, bits(10.5f)), store(0x2200, 1),
                                               store(0x80, 0), store(0x84, 0), store(0x88, 0),
                                               store(0x234C, bits(-88.5f)), store(0x2350, bits(31.0f)),
                                               store(0x2354, 0)}));
}

TEST_F(SkarrumFingers, GunHoldTimerReleasesOnceAtOrBelowZero) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Row {
    f32 timer, after;
    u32 holding;
    u32 frames;
    std::vector<u32> calls;
  };
  // The timer is lowered by 1 and the release needs two things: a result at or below 0 and a flag
  // other than 0. NaN fails the comparison and never releases. For 33554432 the exact result
  // 33554431 lies halfway between two singles and rounds back to the even one, so the timer stands
  // still.
  const Row rows[] = {
      {1.0f, 0.0f, 1, 5, {kRelease, kRemaining}},
      {0.5f, -0.5f, 1, 0, {kRelease, kRemaining, kRest}},
      {1.5f, 0.5f, 1, 5, {kRemaining}},
      {1.0f, 0.0f, 0, 5, {kRemaining}},
      {-3.0f, -4.0f, 0x80000000, 5, {kRelease, kRemaining}},
      {nan, nan, 1, 0, {kRemaining, kRest}},
      {33554432.0f, 33554432.0f, 1, 5, {kRemaining}},  // the step rounds back in single
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.timer << " holding " << row.holding);
    f.set_f32(kFp + 0x2364, row.timer);
    f.set_u32(kFp + 0x2200, row.holding);
    // The 9 is a marker: a release sets +0x2360 to 0, otherwise it has to stay 9.
    f.set_u32(kFp + 0x2360, 9);
    frames_left = row.frames;
    run(kGunAnim);
    EXPECT_EQ(targets(), row.calls);
    // NaN has many bit patterns, so it is tested as NaN, while the other values are compared bit
    // for bit.
    if (std::isnan(row.after))
      EXPECT_TRUE(std::isnan(single(kFp + 0x2364)));
    else
      EXPECT_EQ(word(kFp + 0x2364), bits(row.after));
    const bool released = row.calls.front() == kRelease;
    if (released) {
      EXPECT_EQ(f.calls()[0].arg(3), kHeld);
    }
    EXPECT_EQ(word(kFp + 0x2360), released ? 0u : 9u);
    // Clearing the flag is what makes the release happen once, although the timer stays at or
    // below 0 on later frames.
    EXPECT_EQ(word(kFp + 0x2200), released ? 0u : row.holding);
    if (row.calls.back() == kRest) {
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
    }
  }
}

TEST_F(SkarrumFingers, GunReleasesInTheFrameItsTimerReachesZero) {
  struct Row {
    f32 hold;
    int release_frame;
  };
  // A hold of 10.5 is still 0.5 after ten frames and reaches -0.5 in the eleventh. A hold of 10.0
  // reaches exactly 0 in the tenth, and 0.0 or -2.0 releases in the first.
  for (const Row row : {Row{10.5f, 11}, Row{10.0f, 10}, Row{0.0f, 1}, Row{-2.0f, 1}}) {
    SCOPED_TRACE(row.hold);
    f.set_f32(kFp + 0x2364, row.hold);
    f.set_u32(kFp + 0x2200, 1);
    frames_left = 5;
    int released_at = 0;
    for (int frame = 1; frame <= 12; ++frame) {
      run(kGunAnim);
      if (!f.calls_to(kRelease).empty()) {
        // A second release within the twelve frames would find released_at already set and fail
        // here.
        EXPECT_EQ(released_at, 0);
        released_at = frame;
      }
    }
    EXPECT_EQ(released_at, row.release_frame);
  }
}

}  // namespace
}  // namespace skarrum_finger_beam_test
}  // namespace korv::game::skarrum_finger_beam_test
