// The shooting items on the port fixture: the ground and air dispatch by the
// held item's kind, the held-item point in world space, the ray gun's shot
// and its variant switches, and the fire item's flame stream over a run of
// frames from its start to its stop.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_shooting_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;
constexpr u32 kItem = 0x80630000;

constexpr u32 kEffect = 0x8005FDDC;
constexpr u32 kSound = 0x80088148;
constexpr u32 kSpentTest = 0x8026B594;
constexpr u32 kToWorld = 0x800CDE94;
constexpr u32 kGetKind = 0x8026B300;
constexpr u32 kPickup = 0x80094790;
constexpr u32 kFireGround = 0x800CE3E0, kFireAir = 0x800CE480;
constexpr u32 kScopeGround = 0x800D76B8, kScopeAir = 0x800D7770;
constexpr u32 kGunGround = 0x800CDF5C, kGunAir = 0x800CE010;

constexpr const char* kDispatch = "vantor/ft/ft_0CDD";
constexpr const char* kRayGun = "vantor/ft/ft_0CDF";
constexpr const char* kFireItem = "vantor/ft/ft_0CE3";

// Every test begins with an item in hand; the ones about an empty hand clear the word at 0x1974
// themselves.
struct ShootingStates : ft_state_test::FighterStateFixture {
  ShootingStates() { f.set_u32(kFighter + 0x1974, kItem); }
  // The argument is the number of recorded calls before a run. The result is a copy, so it stays
  // valid when later runs add to the fixture's record.
  std::vector<testing::StubCall> calls_since(std::size_t before) const {
    return {f.calls().begin() + long(before), f.calls().end()};
  }
};

struct Dispatch {
  u32 kind;
  u32 ground;  // entry called, 0 for none
  u32 air;
};

// Ground and air entries are all watched in both runs. A dispatch that calls the entry of the
// other situation, or two entries at once, therefore fails just like one that calls none.
TEST_F(ShootingStates, AttackDispatchPicksTheStateByTheItemKind) {
  f.register_unit(kDispatch);
  constexpr u32 kGroundDispatch = 0x800CDD14, kAirDispatch = 0x800CDDA0;
  plant(kGroundDispatch, {kPickup, kGetKind, kFireGround, kScopeGround, kGunGround});
  plant(kAirDispatch, {kGetKind, kFireAir, kScopeAir, kGunAir});
  const std::vector<u32> entries = {kFireGround, kScopeGround, kGunGround, kFireAir, kScopeAir, kGunAir};
  for (const Dispatch& c : std::vector<Dispatch>{{25, kFireGround, kFireAir},
                                                 {21, kScopeGround, kScopeAir},
                                                 {16, kGunGround, kGunAir},
                                                 {11, 0, 0},
                                                 {0, 0, 0}}) {
    SCOPED_TRACE(c.kind);
    // The answer stays in force until it is changed, so one setting covers the ground and the air
    // run of the row.
    answer(kGetKind, c.kind);
    for (const auto& [dispatch, expected] : {std::pair{kGroundDispatch, c.ground}, std::pair{kAirDispatch, c.air}}) {
      const std::size_t before = f.calls().size();
      run(dispatch);
      std::vector<u32> called;
      for (const auto& call : calls_since(before)) {
        // arg(3) is register r3, the first argument: the kind is asked of the item, while the
        // chosen entry below gets the GObj.
        if (call.target == kGetKind) {
          EXPECT_EQ(call.arg(3), kItem);
        }
        for (const u32 e : entries)
          if (call.target == e) {
            called.push_back(e);
            EXPECT_EQ(call.arg(3), kGObj);
          }
      }
      // An address of 0 in the table stands for an empty list: kinds 11 and 0 must not reach any
      // entry.
      EXPECT_EQ(called, expected ? std::vector<u32>{expected} : std::vector<u32>{});
    }
  }
  // A pick-up in reach comes first; the kind is never asked.
  answer(kPickup, 1);
  const std::size_t before = f.calls().size();
  run(kGroundDispatch);
  ASSERT_EQ(calls_since(before).size(), 1u);
  EXPECT_EQ(calls_since(before)[0].target, kPickup);
}

TEST_F(ShootingStates, HeldItemPointIsScaledOnALocalCopy) {
  f.register_unit(kDispatch);
  constexpr u32 kSetup = 0x80007D68, kMultVec = 0x80342AA8, kAssert = 0x80388220;
  plant(kToWorld, {kAssert, kSetup, kMultVec});
  constexpr u32 kKindData = 0x80640000, kPartIndexRecord = 0x80640100, kParts = 0x80640200;
  constexpr u32 kJoint = 0x80650000, kOffset = 0x80660000, kResult = 0x80660100;
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 8, kPartIndexRecord);
  f.set_u8(kPartIndexRecord + 0x10, 2);
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts + 2 * 16, kJoint);
  f.set_f32(kOffset, 1.0f);
  f.set_f32(kOffset + 4, 3.0f);
  f.set_f32(kOffset + 8, -5.0f);
  std::vector<f32> seen;
  // The vector has to be read while the call is running, since it is the callee's own copy. The
  // lambda writes into seen by reference and clears it first, so it holds the latest run's values.
  stand_in(kMultVec, [&seen](rt::Cpu& cpu) {
    seen.clear();
    for (u32 i = 0; i < 3; ++i) seen.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i)));
  });
  // The comparison is exact, so the expected values repeat the rounding of the code: one
  // reciprocal, then three products. With scale 4.0 that is 0.25, 0.75 and -1.25. With 3.0 the
  // reciprocal is itself rounded, and a direct division by 3.0 could differ in the last bit.
  for (const auto& [scale, expected] : std::vector<std::pair<f32, std::vector<f32>>>{
           {1.0f, {1.0f, 3.0f, -5.0f}},
           {4.0f, {0.25f, 0.75f, -1.25f}},
           {3.0f, {1.0f * (1.0f / 3.0f), 3.0f * (1.0f / 3.0f), -5.0f * (1.0f / 3.0f)}}}) {
    SCOPED_TRACE(scale);
    set_field(0x38, scale);
    // run() is given just the first argument, so the offset and the result address are put into r4
    // and r5 by hand before each run.
    f.cpu().regs.gpr[4] = kOffset;
    f.cpu().regs.gpr[5] = kResult;
    run(kToWorld, kFighter);
    EXPECT_EQ(seen, expected);
    const auto mult = f.calls_to(kMultVec).back();
    // The matrix passed on lies 0x44 bytes into the joint, and the joint itself must have gone
    // through the setup call.
    EXPECT_EQ(mult.arg(3), kJoint + 0x44);
    EXPECT_EQ(mult.arg(5), kResult);
    EXPECT_EQ(f.calls_to(kSetup).back().arg(3), kJoint);
    EXPECT_EQ(single(kOffset + 4), 3.0f);  // the caller's vector untouched
  }
  // The assertion must stay silent for all scales above. Clearing the joint then makes exactly one
  // call appear, so the count below belongs to that last run.
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  f.set_u32(kParts + 2 * 16, 0);
  run(kToWorld, kFighter);
  ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(3), 0x804D3CC0u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 1144u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(5), 0x804D3CC8u);
}

TEST_F(ShootingStates, RayGunEntryChoosesTheSpentVariantAndReadiesTheGun) {
  f.register_unit(kRayGun);
  constexpr u32 kReady = 0x8028E938;
  plant(kGunAir, {kSpentTest, kChangeState, 0x8006EBA4, 0x8007D468, kReady});
  answer(kSpentTest, 1);
  // All bits are set beforehand, so the clearing of the whole word is visible among the stores.
  f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
  run(kGunAir);
  EXPECT_EQ(state_changes()[0].state, 151u);
  EXPECT_EQ(f.calls_to(kReady)[0].arg(3), kItem);
  // Each string is an address and the word stored there, in the order of the stores. The second
  // one installs 0x800CE1D4, the shot hook that is tested on its own below.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612210: 00000000", "806121BC: 800CE1D4"}));
}

TEST_F(ShootingStates, RayGunSwitchesKeepTheVariant) {
  f.register_unit(kRayGun);
  constexpr u32 kLanding = 0x800CE0CC, kTakeOff = 0x800CE14C;
  plant(kLanding, {0x8007D7FC, kChangeState});
  plant(kTakeOff, {0x8007D5D4, kChangeState, 0x8007D468});
  // The rows show the default of each switch. Landing turns 149 into 148 and the other two states
  // into 150; take-off turns 148 into 149 and the others into 151. The third row of each group
  // starts from a state that does not belong to that switch.
  for (const auto& [fn, current, expected] : std::vector<std::tuple<u32, u32, u32>>{
           {kLanding, 149, 148}, {kLanding, 151, 150}, {kLanding, 148, 150},
           {kTakeOff, 148, 149}, {kTakeOff, 150, 151}, {kTakeOff, 149, 151}}) {
    f.set_u32(kFighter + 0x10, current);
    // The frame and the rate must be carried into the new state. 11.0 and 0.25 are exact in
    // binary, so they can be compared with doubles.
    set_field(0x894, 11.0f);
    set_field(0x89C, 0.25f);
    run(fn);
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, expected) << current;
    EXPECT_EQ(change.flags, 0x0C4C5080u);
    EXPECT_EQ(change.frame, 11.0);
    EXPECT_EQ(change.rate, 0.25);
  }
}

struct GunShot {
  u32 spent;
  f32 facing;
  u32 effect;
  u32 sound;
};

// Facing picks the sound of a live shot: 1.0 gives 0xE4, while -1.0 and NaN give 0xE5, so the
// right side needs a comparison that succeeds. A spent gun gives effect 1029 and sound 0xE6
// instead.
TEST_F(ShootingStates, RayGunFiresOncePerRequest) {
  f.register_unit(kRayGun);
  constexpr u32 kHook = 0x800CE1D4;
  constexpr u32 kOffsetOf = 0x8028E774, kFire = 0x8028E79C;
  plant(kHook, {kOffsetOf, kToWorld, kSpentTest, kEffect, kSound, kFire, kEffect, kSound});
  for (const GunShot& c : std::vector<GunShot>{{0, 1.0f, 1073, 0xE4}, {0, -1.0f, 1073, 0xE5},
                                               {0, std::bit_cast<f32>(0x7FC00000u), 1073, 0xE5},
                                               {1, 1.0f, 1029, 0xE6}}) {
    // The trace is a plain sum, such as 1073 + 0xE4 = 1301. The second and third rows both print
    // 1302, so that number alone does not tell -1.0 from NaN.
    SCOPED_TRACE(c.effect + c.sound);
    answer(kSpentTest, c.spent);
    set_field(0x2C, c.facing);
    // 0x81 sets the request and one unrelated bit; the expected 0x01 shows that the request alone
    // is cleared.
    f.set_u8(kFighter + 0x2210, 0x81);
    const std::size_t before = f.calls().size();
    run(kHook);
    EXPECT_EQ(byte(0x2210), 0x01);
    const auto calls = calls_since(before);
    // The calls run in the order offset, world point, spent test. r5 of the second call is where
    // the world position goes, and later calls must use the same address. The local offset must
    // likewise pass unchanged from the first call to the second.
    const u32 position = calls[1].arg(5);
    EXPECT_EQ(calls[1].arg(4), calls[0].arg(4));
    const auto& effect = calls[calls.size() - 2];
    EXPECT_EQ(effect.arg(3), c.effect);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), position);
    EXPECT_EQ(calls.back().arg(4), c.sound);
    // A spent gun does not fire, so the checks on the shot, its index in the list and its effect
    // arguments hold for a loaded one alone.
    if (c.spent) continue;
    EXPECT_EQ(calls[3].target, kFire);
    EXPECT_EQ(calls[3].arg(4), position);
    EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
    // Planted call i sits at kHook + 4 * i and returns to the word after it. 28 is thus the return
    // address of site 6, the effect after the shot, and not of the spent effect at site 3.
    EXPECT_EQ(effect.lr, kHook + 28);
    // The third component of the position must be zero when the shot is over.
    EXPECT_EQ(rt::read32(f.cpu(), position + 8), 0u);
  }
  // Without an item the request stays up.
  f.set_u32(kFighter + 0x1974, 0);
  f.set_u8(kFighter + 0x2210, 0x80);
  const std::size_t before = f.calls().size();
  run(kHook);
  EXPECT_EQ(byte(0x2210), 0x80);
  EXPECT_EQ(f.calls().size(), before);
}

// The flame stream's hook with its calls planted in the order of its steps.
constexpr u32 kStream = 0x800CE650;
constexpr u32 kShotOffset = 0x80292EF8, kFlame = 0x80292F14, kPartPos = 0x8000B1CC;
constexpr u32 kRumbleOff = 0x8007ECD4, kRumbleOn = 0x8007EBAC, kSetRate = 0x8006F190;
constexpr u32 kBook1 = 0x800892A0, kBook2 = 0x80089824;
// The position in this list matters as much as the target: entry i is the call at kStream + 4 * i.
// The same function occurs at several sites, and the return address, 4 * i + 4 from the start,
// tells them apart. Inserting or moving an entry shifts every index the tests below use.
const std::vector<u32> kStreamSites = {
    kSpentTest, kShotOffset, kToWorld, kEffect, kSound, kPartPos, kEffect, kSound,     // start effect
    kShotOffset, kToWorld, kSpentTest, kRumbleOff, kFlame, kBook1, kBook2,             // first shot
    kSpentTest, kPartPos, kEffect, kShotOffset, kToWorld, kEffect, kRumbleOn, kSetRate,  // start effects
    kSpentTest, kShotOffset, kToWorld, kEffect, kSound, kPartPos, kEffect, kSound,     // stream effect
    kShotOffset, kToWorld, kSpentTest, kRumbleOff, kFlame, kBook1, kBook2,             // periodic shot
    kSetRate, kRumbleOff};                                                              // stop

// The common data is filled in before the air entry runs, since the entry loads the timers that
// the stream then counts down. Each test thus starts right after the entry, with the entry's calls
// already in the record.
struct FireStream : ShootingStates {
  FireStream() {
    f.register_unit(kFireItem);
    plant(kStream, kStreamSites);
    f.set_u32(kCommonData + 0x5A4, 2);
    common(0x5A8, 2.0f);
    common(0x5AC, 3.0f);
    common(0x5B0, 4.0f);
    f.set_u32(kCommonData + 0x5B4, 2);
    f.set_u32(kFighter + 0x5E8, 0x80640000);
    f.set_u32(0x80640000, 0x80650000);
    plant(kFireAir, {kChangeState, 0x8006EBA4, 0x8007D468});
    run(kFireAir);
  }
  // Runs the hook once and returns the targets of that run alone, in call order.
  std::vector<u32> frame() {
    const std::size_t before = f.calls().size();
    run(kStream);
    return targets_since(before);
  }
};

TEST_F(FireStream, EntryResetsTheStreamInOrder) {
  EXPECT_EQ(state_changes()[0].state, 153u);
  // The stores are compared in order. 0x40000000 and 0x40400000 are the singles 2.0 and 3.0, the
  // same values the constructor put at 0x5A8 and 0x5AC. The last two stores install the stream
  // hook and a second callback.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80612210: 00000000", "80612340: 40000000", "80612344: 40400000",
                                      "80612348: 00000000", "8061234C: 00000000", "80612350: 00000000",
                                      "80612354: 00000000", "806121BC: 800CE650", "806121DC: 800CE620"}));
}

TEST_F(FireStream, RunsFromTheScriptsStartToTheStopAfterTheRelease) {
  f.set_u8(kFighter + 0x2210, 0x80);
  EXPECT_EQ(frame(), (std::vector<u32>{kSpentTest, kPartPos, kEffect, kSound, kShotOffset, kToWorld, kSpentTest,
                                       kFlame, kBook1, kBook2, kSpentTest, kPartPos, kEffect, kShotOffset, kToWorld,
                                       kEffect, kRumbleOn, kSetRate}));
  EXPECT_EQ(byte(0x2210), 0x00);
  EXPECT_EQ(word(0x2354), 1u);
  const auto rate = f.calls_to(kSetRate).back();
  EXPECT_EQ(rate.farg(1), 0.0);
  // Site 22 is the last of the start effects. The same rate call at site 38 belongs to the stop,
  // so the target alone would not show which one ran.
  EXPECT_EQ(rate.lr, kStream + 4 * 22 + 4);
  const auto effects = f.calls_to(kEffect);
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0].arg(3), 1023u);
  EXPECT_EQ(effects[0].arg(6), kFighter + 0x2C);
  EXPECT_EQ(rt::read32(f.cpu(), effects[0].arg(7)), 0u);
  EXPECT_EQ(effects[1].arg(3), 1021u);
  EXPECT_EQ(effects[2].arg(3), 1011u);
  EXPECT_EQ(effects[2].lr, kStream + 4 * 20 + 4);
  EXPECT_EQ(f.calls_to(kFlame)[0].lr, kStream + 4 * 12 + 4);
  // After the first frame one attempt is counted, and both timers have gone down by 1.0 from the
  // 2.0 and 3.0 of the entry. The shot timer at 1.0 makes a shot due on the second frame, and the
  // effect timer at 2.0 makes the effect due on the third.
  EXPECT_EQ(word(0x2348), 1u);
  EXPECT_EQ(field(0x2344), 2.0f);
  EXPECT_EQ(field(0x2340), 1.0f);

  EXPECT_EQ(frame(), (std::vector<u32>{kShotOffset, kToWorld, kSpentTest, kFlame}));  // shot due, no bookkeeping
  EXPECT_EQ(f.calls_to(kFlame).back().lr, kStream + 4 * 35 + 4);
  EXPECT_EQ(frame(), (std::vector<u32>{kSpentTest, kPartPos, kEffect, kSound}));  // stream effect due
  EXPECT_EQ(f.calls_to(kEffect).back().lr, kStream + 4 * 29 + 4);
  // The time since the last press has grown by 1.0 a frame. The next frame brings it to 4.0, the
  // limit set at 0x5B0, which is why the stream ends there.
  EXPECT_EQ(field(0x2350), 3.0f);
  // Released since the start and four frames without a press: the stream
  // stops once the attempts are made.
  EXPECT_EQ(frame(), (std::vector<u32>{kShotOffset, kToWorld, kSpentTest, kFlame, kBook1, kBook2, kSetRate, kRumbleOff}));
  EXPECT_EQ(word(0x2354), 0u);
  // The animation rate goes back to 1.0 after the 0.0 that the start set.
  EXPECT_EQ(f.calls_to(kSetRate).back().farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kSetRate).back().lr, kStream + 4 * 38 + 4);
  EXPECT_EQ(f.calls_to(kRumbleOff).back().lr, kStream + 4 * 39 + 4);
  EXPECT_EQ(frame(), std::vector<u32>{});
}

TEST_F(FireStream, HeldButtonKeepsTheStreamGoing) {
  f.set_u32(kFighter + 0x65C, 0x100);
  f.set_u8(kFighter + 0x2210, 0x80);
  // Twelve frames are three times as long as the released stream above lasted, so a stream that
  // ignored the held button would have ended by now.
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_EQ(word(0x2354), 1u);
  EXPECT_EQ(word(0x234C), 0u);
  EXPECT_GE(word(0x2348), 2u);
}

TEST_F(FireStream, SpentItemStreamsWithoutShots) {
  answer(kSpentTest, 1);
  f.set_u8(kFighter + 0x2210, 0x80);
  // Compared with a loaded item, the flame call gives way to switching the rumble off, and the
  // start effects after the last spent test are left out. The attempt is still counted, as the
  // word at 0x2348 shows.
  EXPECT_EQ(frame(), (std::vector<u32>{kSpentTest, kShotOffset, kToWorld, kEffect, kSound, kShotOffset, kToWorld,
                                       kSpentTest, kRumbleOff, kBook1, kBook2, kSpentTest, kSetRate}));
  EXPECT_EQ(f.calls_to(kEffect)[0].arg(3), 1029u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 0xEFu);
  EXPECT_EQ(word(0x2348), 1u);
}

TEST_F(FireStream, BookkeepingPeriodFollowsTheGuestDivide) {
  // The stream is not reset between the periods, so each row continues from the state the previous
  // frame left, and the order of the rows is part of the test. Calls are counted as a difference
  // for the same reason.
  for (const auto& [period, calls] : std::vector<std::pair<u32, std::size_t>>{{1, 1}, {0, 0}, {0xFFFFFFFF, 0}}) {
    f.set_u32(kCommonData + 0x5B4, period);
    f.set_u8(kFighter + 0x2210, 0x80);
    const std::size_t before = f.calls_to(kBook1).size();
    frame();
    EXPECT_EQ(f.calls_to(kBook1).size() - before, calls) << period;
  }
}

TEST_F(FireStream, NoItemChangesNothing) {
  f.set_u32(kFighter + 0x1974, 0);
  f.set_u8(kFighter + 0x2210, 0x80);
  EXPECT_EQ(frame(), std::vector<u32>{});
  // The stores recorded here are those of the last run, so the ones made by the entry in the
  // constructor do not count.
  EXPECT_TRUE(fighter_stores().empty());
}

TEST_F(ShootingStates, FireItemAnimationConsumesTheItemRequests) {
  f.register_unit(kFireItem);
  constexpr u32 kAnim = 0x800CEBA0;
  constexpr u32 kFiring = 0x80292E64, kIdle = 0x80292EAC, kEnd = 0x800CDE18;
  plant(kAnim, {kFiring, kIdle, kEnd});
  // 0x98 is 0x80, 0x10 and 0x08 together. The two lower requests must be consumed and 0x80 must
  // remain for another reader.
  f.set_u8(kFighter + 0x2210, 0x98);
  const u32 caller_sp = f.cpu().regs.gpr[1];
  run(kAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFiring, kIdle, kEnd}));
  EXPECT_EQ(byte(0x2210), 0x80);
  // Equal stack pointers show that the end step is called from the same frame as the first call,
  // and the next line pins that frame to 32 bytes below the caller.
  EXPECT_EQ(f.calls_to(kEnd)[0].sp, f.calls_to(kFiring)[0].sp);
  EXPECT_EQ(f.calls_to(kEnd)[0].sp, caller_sp - 32);
  f.set_u32(kFighter + 0x1974, 0);
  f.set_u8(kFighter + 0x2210, 0x18);
  run(kAnim);
  EXPECT_EQ(byte(0x2210), 0x18);
  EXPECT_EQ(order().size(), 3u);
}

// All three units are needed at once, because the callbacks of the fire item and the ray gun go
// through two steps that belong to the dispatch unit.
TEST_F(ShootingStates, PhysicsCallbacksReachTheStepsThroughTheSharedPorts) {
  f.register_unit(kDispatch);
  f.register_unit(kFireItem);
  f.register_unit(kRayGun);
  plant(0x800CDE54, {0x80084F3C});
  plant(0x800CDE74, {0x80084DB0});
  for (const auto& [phys, step] : std::vector<std::pair<u32, u32>>{
           {0x800CEC58, 0x80084F3C}, {0x800CEC78, 0x80084DB0}, {0x800CE350, 0x80084F3C}, {0x800CE370, 0x80084DB0}}) {
    // The shared step has to run as a port and not just be recorded. The last call is therefore
    // expected to be the inner one it makes, 0x80084F3C or 0x80084DB0, with the GObj still in r3.
    plant_sites(phys, {phys == 0x800CEC58 || phys == 0x800CE350 ? 0x800CDE54u : 0x800CDE74u});
    run(phys);
    const auto call = f.calls().back();
    EXPECT_EQ(call.target, step);
    EXPECT_EQ(call.arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::ft_shooting_smoke
