// The tumble flight Anim and Phys callbacks on the port fixture: the hitstun
// countdown and its end, the trail countdown with its angle in the air and on
// the ground, the physics routine by ground state and hitstun, the body tilt
// along the flight (once, or twice when rolling) and the capsule removal below
// the speed bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {
namespace damage_tumble_flight {
namespace {

// Runs the fly and roll Anim and Phys callbacks on guest memory and checks what they store and
// which callees they reach, in what order and with which arguments. The fixture plants the callees
// of each callback; a case then writes fighter fields and answers, notes the length of the call
// log and runs one callback. The log and the fields carry over between the cases of a test, so a
// case has to reset what it depends on and read the log from its own start. Arguments are numbered
// by register, so arg(3) is the first integer and farg(1) the first float.
constexpr u32 kFlyAnim = 0x8008FD98, kFlyPhys = 0x8008FF84, kRollAnim = 0x800901D0, kRollPhys = 0x8009035C;
constexpr u32 kBones = 0x80680000, kRootJoint = 0x80690000;

// The enum is unscoped with a u32 base, so its values go straight into the call lists and compare
// with logged targets; a scoped enum would need casts.
enum Callee : u32 {
  kFramesLeft = 0x8006F238,
  kToFall = 0x80090780,
  kSetMv8 = 0x8008FCB8,
  kHitstunEnd1 = 0x8007F86C,
  kHitstunEnd2 = 0x800C5240,
  kHitstunEnd3 = 0x800C554C,
  kAtan2 = 0x80022C30,
  kSqrt = 0x8000D5BC,
  kEffect = 0x800676F0,
  kAirNoDrift = 0x80084EEC,
  kGround = 0x80084F3C,
  kAirDrift = 0x80084DB0,
  kBoneIndex = 0x8007500C,
  kSetRotX = 0x8007592C,
  kDropCapsules = 0x8007AFF8,
};

struct DamageTumbleFlight : FighterStateFixture {
  DamageTumbleFlight() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    float_stand_in(kAtan2, [](double y, double x) { return std::atan2(y, x); });
    float_stand_in(kSqrt, [](double v) { return std::sqrt(v); });
    answer(kBoneIndex, 5);
    const std::vector<u32> tilt = {kAtan2, kBoneIndex, kSetRotX};
    std::vector<u32> fly_phys = {kAirNoDrift, kAirDrift, kGround};
    fly_phys.insert(fly_phys.end(), tilt.begin(), tilt.end());
    fly_phys.push_back(kDropCapsules);
    plant(kFlyPhys, fly_phys, {kAtan2});
    std::vector<u32> roll_phys = fly_phys;
    // The roll's root is a callee of its own, placed before the capsule removal, and the three
    // tilt calls follow once more: 7 entries grow to 8 and then to 11.
    roll_phys.insert(roll_phys.end() - 1, kSqrt);
    roll_phys.insert(roll_phys.end(), tilt.begin(), tilt.end());
    plant(kRollPhys, roll_phys, {kAtan2, kSqrt});
    plant(kRollAnim, {kAtan2, kEffect, kSetMv8, kHitstunEnd1, kHitstunEnd2, kHitstunEnd3, kToFall}, {kAtan2});
    plant(kFlyAnim, {kAtan2, kEffect, kSetMv8, kHitstunEnd1, kHitstunEnd2, kHitstunEnd3, kFramesLeft, kToFall},
          {kAtan2});
    f.set_u32(kFighter + 0x5E8, kBones);
    // The first word of the bone table is the joint that the trail effect must receive.
    f.set_u32(kBones, kRootJoint);
    f.set_u32(kCommonData + 0x4CC, 0x12345678);
    // The bound is 5 because a knockback of (3, 4, 0) has exactly that speed.
    common(0x1C8, 5.0f);
  }
  // Hitstun is bit 0x02. The other seven bits are set in both values, so a callback that clears
  // more than its own bit is caught by the comparison with 0xFD.
  void set_hitstun(bool on) { f.set_u8(kFighter + 0x221C, on ? 0xFF : 0xFD); }
  std::vector<u32> calls_from(size_t from) const {
    std::vector<u32> out;
    for (size_t i = from; i < f.calls().size(); ++i) out.push_back(f.calls()[i].target);
    return out;
  }
  // Returns match number nth, counted from 0, or null if there are fewer. The short circuit
  // matters: nth drops on a matching target and not on other entries. The pointer refers to the
  // log entry itself, so read it before the next run.
  const testing::StubCall* find(size_t from, u32 target, u32 nth = 0) const {
    for (size_t i = from; i < f.calls().size(); ++i)
      if (f.calls()[i].target == target && nth-- == 0) return &f.calls()[i];
    return nullptr;
  }
};

TEST_F(DamageTumbleFlight, HitstunCountdownAndEnd) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 frames;
    bool flag;
    u32 end2;
    f32 after;
    bool ends;
  };
  const Case cases[] = {
      {0.0f, true, 0, 0.0f, true},   {0.5f, true, 1, -0.5f, true}, {1.0f, true, 0, 0.0f, true},
      {2.0f, true, 0, 1.0f, false},  {nan, true, 0, nan, false},   {-3.0f, true, 1, -3.0f, true},
      {3.0f, false, 0, 2.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("frames {} flag {}", k.frames, k.flag));
    set_hitstun(k.flag);
    set_field(0x2340, k.frames);
    f.set_u32(kFighter + 0x2348, 0);
    // 0xAAAA stands out from 0x5678, the low half of the common word at 0x4CC that the end of
    // hitstun copies here.
    f.set_u16(kFighter + 0x2098, 0xAAAA);
    answer(kHitstunEnd2, k.end2);
    const size_t from = f.calls().size();
    run(kRollAnim);
    // Compared as bits because NaN does not equal itself.
    EXPECT_EQ(word(0x2340), bits(k.after));
    std::vector<u32> expected;
    if (k.ends) {
      expected = {kHitstunEnd1, kHitstunEnd2};
      if (k.end2) expected.push_back(kHitstunEnd3);
    }
    if (k.ends || !k.flag) expected.push_back(kToFall);
    EXPECT_EQ(calls_from(from), expected);
    EXPECT_EQ(byte(0x221C), k.flag && !k.ends ? 0xFF : 0xFD);
    EXPECT_EQ(rt::read16(f.cpu(), kFighter + 0x2098), k.ends ? 0x5678 : 0xAAAA);
    if (const testing::StubCall* c = find(from, kHitstunEnd3)) {
      EXPECT_EQ(c->arg(3), kFighter);
    }
  }
}

// Leaving takes both an ended animation and a clear flag; the two cases meet one condition each.
TEST_F(DamageTumbleFlight, FlyAnimWaitsForItsAnimationAndKeepsTheStateInHitstun) {
  set_field(0x2340, 5.0f);
  f.set_u32(kFighter + 0x2348, 0);
  for (const auto& [remaining, flag] : {std::pair{1u, false}, std::pair{0u, true}}) {
    SCOPED_TRACE(fmt::format("remaining {} flag {}", remaining, flag));
    set_hitstun(flag);
    answer(kFramesLeft, remaining);
    const size_t from = f.calls().size();
    run(kFlyAnim);
    EXPECT_EQ(calls_from(from), std::vector<u32>{kFramesLeft});
  }
}

TEST_F(DamageTumbleFlight, TrailCountdownAndAngle) {
  struct Case {
    const char* what;
    u32 fn, local;
    u32 band, airborne;
    bool spawns;
    f32 angle;
  };
  // air: atan2(-vx, vy) of (3, -4); ground: a = ny * g, b = -nx * g
  const f32 air = f32(std::atan2(-3.0, -4.0));
  // With normal (0.6, 0.8) and ground speed 2.5, a is 2 and b is -1.5, which gives atan2(-2,
  // -1.5). The products are taken in single before they are widened, since the angle is compared
  // exactly.
  const f32 ground = f32(std::atan2(-f64(0.8f * 2.5f), f64(-(0.6f) * 2.5f)));
  const Case cases[] = {
      {"roll band 1 air", kRollAnim, 0x24, 1, 1, true, air},
      {"fly band 1 ground", kFlyAnim, 0x28, 1, 0, true, ground},
      {"band 2 counts down", kRollAnim, 0x24, 2, 1, false, 0},
      {"band 0 stays", kRollAnim, 0x24, 0, 1, false, 0},
  };
  set_hitstun(true);
  // Set once for the four runs: 5 falls no lower than 1, so hitstun does not end here.
  set_field(0x2340, 5.0f);
  answer(kFramesLeft, 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kFighter + 0x2348, k.band);
    f.set_u32(kFighter + 0xE0, k.airborne);
    set_field(0x8C, 3.0f);
    set_field(0x90, -4.0f);
    set_field(0xF0, 2.5f);
    set_field(0x844, 0.6f);
    set_field(0x848, 0.8f);
    const size_t from = f.calls().size();
    run(k.fn);
    EXPECT_EQ(word(0x2348), k.band == 0 ? 0u : k.band - 1);
    const testing::StubCall* e = find(from, kEffect);
    // Fatal on a mismatch, since e is dereferenced below.
    ASSERT_EQ(e != nullptr, k.spawns);
    EXPECT_EQ(find(from, kSetMv8) != nullptr, k.spawns);
    if (!k.spawns) continue;
    EXPECT_EQ(e->arg(3), kGObj);
    EXPECT_EQ(e->arg(4), kFighter + 0x60C);
    EXPECT_EQ(e->arg(5), 4u);
    EXPECT_EQ(e->arg(6), 0x408u);
    EXPECT_EQ(e->arg(7), kRootJoint);
    // The callback's stack holds 12 zero bytes with the angle right behind them, and the effect
    // gets the angle's address: sp + 0x30 in the roll, sp + 0x34 in the fly.
    EXPECT_EQ(e->arg(8), e->sp + k.local + 12);
    EXPECT_FALSE(e->float_args());
    EXPECT_EQ(single(e->arg(8)), k.angle);
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(rt::read8(f.cpu(), e->sp + k.local + i), 0) << i;
    EXPECT_EQ(find(from, kSetMv8)->arg(3), kFighter);
  }
}

// Capsules go when the speed is strictly below 5: x of 2.997 gives about 4.998, x of 3 exactly 5,
// and kz of 1 about 5.099. A case gets 2.997 when kz is 0, capsules is set and its name lacks the
// word "bound", so renaming a case can change its input. The tilt checks count on x being 3.
TEST_F(DamageTumbleFlight, PhysicsTiltAndCapsules) {
  struct Case {
    const char* what;
    u32 fn;
    u32 airborne;
    bool hitstun;
    u32 state, capsules;
    f32 kz;  // knockback speed: sqrt(9 + 16 + kz * kz)
    u32 physics, tilts;
    bool drops;
  };
  const Case cases[] = {
      {"fly air hitstun", kFlyPhys, 1, true, 90, 0, 0, kAirNoDrift, 0, false},
      {"fly air free, tilt", kFlyPhys, 1, false, 91, 0, 0, kAirDrift, 1, false},
      {"fly ground, slow", kFlyPhys, 0, true, 90, 1, 0, kGround, 0, true},
      {"roll at the bound", kRollPhys, 1, true, 90, 1, 0.0f, kAirNoDrift, 0, false},
      {"fly fast", kFlyPhys, 1, true, 91, 1, 1.0f, kAirNoDrift, 1, false},
      {"roll tilt twice", kRollPhys, 1, true, 91, 0, 0, kAirNoDrift, 2, false},
      {"roll slow", kRollPhys, 0, false, 90, 1, 0, kGround, 0, true},
      {"roll fast", kRollPhys, 1, false, 90, 1, 1.0f, kAirDrift, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kFighter + 0xE0, k.airborne);
    set_hitstun(k.hitstun);
    f.set_u32(kFighter + 0x10, k.state);
    f.set_u32(kFighter + 0x1198, k.capsules);
    // speed 5 at kz 0 (x 3, y 4 scaled below the bound by 0.999)
    set_field(0x8C, k.kz == 0.0f && k.capsules && std::string(k.what).find("bound") == std::string::npos ? 2.997f : 3.0f);
    set_field(0x90, 4.0f);
    set_field(0x94, k.kz);
    set_field(0x80, 0.5f);
    set_field(0x84, -1.25f);
    set_field(0x2C, -1.0f);
    const size_t from = f.calls().size();
    run(k.fn);
    const std::vector<u32> got = calls_from(from);
    ASSERT_FALSE(got.empty());
    // The ground decides before hitstun does: the grounded cases expect kGround with the flag set
    // and with it clear.
    EXPECT_EQ(got.front(), k.physics);
    EXPECT_EQ(std::count(got.begin(), got.end(), kSetRotX), k.tilts);
    EXPECT_EQ(std::count(got.begin(), got.end(), kDropCapsules), k.drops ? 1 : 0);
    for (u32 n = 0; n < k.tilts; ++n) {
      const testing::StubCall* bone = find(from, kBoneIndex, n);
      const testing::StubCall* rot = find(from, kSetRotX, n);
      const testing::StubCall* atan = find(from, kAtan2, n);
      ASSERT_TRUE(bone && rot && atan);
      EXPECT_EQ(bone->arg(3), kFighter);
      EXPECT_EQ(bone->arg(4), 2u);
      // The tilt follows the body's own velocity plus the knockback, 0.5 + 3 = 3.5 and -1.25 + 4 =
      // 2.75. The horizontal part comes first, so flight straight up gives angle 0.
      EXPECT_EQ(atan->farg(1), f64(f32(0.5f + 3.0f)));
      EXPECT_EQ(atan->farg(2), f64(f32(-1.25f + 4.0f)));
      EXPECT_EQ(rot->arg(3), kFighter);
      EXPECT_EQ(rot->arg(4), 5u);
      // The minus sign comes from the facing of -1 at 0x2C.
      EXPECT_EQ(rot->farg(1), -f64(f32(std::atan2(3.5, 2.75))));
    }
  }
}

}  // namespace
}  // namespace damage_tumble_flight
}  // namespace korv::game::ft_state_test
