// The copying kind's copied strike and electric projectile neutral specials
// on the port fixture: the entries by copied kind, the strike's effect
// toggle, aim and air physics modes, the projectile's one shot with its
// sound and the air end's two falls, and the ground/air switches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_copied_strike_bolt_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint0;
using puvel_special_test::kParts;

constexpr u32 kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kClampDrift = 0x8007D468, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kEffectsOff = 0x8007DB24;
constexpr u32 kAirStep = 0x80081D0C, kGroundStep = 0x80082708, kStrikeGroundStep = 0x800827A0;
constexpr u32 kAirPhys = 0x80084DB0, kFallPhys = 0x80084EEC, kGroundPhys = 0x80084F3C, kAttackPhys = 0x80084FA8;
constexpr u32 kSound = 0x80088148, kIdle = 0x8008A2BC, kSpecialFall = 0x80096900, kFall = 0x800CC730;
constexpr u32 kBolt = 0x802B338C, kCos = 0x80326240, kSin = 0x803263D4;

constexpr u32 kRvEnter = 0x800F99BC, kRvAirEnter = 0x800F9A54, kRvIasa = 0x800F9B64, kRvAirIasa = 0x800F9B68;
constexpr u32 kRvPhys = 0x800F9C58, kRvAirPhys = 0x800F9D40, kRvColl = 0x800F9E8C, kRvAirColl = 0x800F9F34;
constexpr u32 kZvEnter = 0x800F9FD4, kZvAirEnter = 0x800FA064, kZvAnim = 0x800FA0F4, kZvAirAnim = 0x800FA254;
constexpr u32 kZvIasa = 0x800FA418, kZvAirIasa = 0x800FA41C, kZvPhys = 0x800FA420, kZvAirPhys = 0x800FA440;
constexpr u32 kZvColl = 0x800FA460, kZvAirColl = 0x800FA4F0;
// Addresses of two float constants in the data area. The tests write them before a run, with
// values that are easy to recognise in the results.
constexpr u32 kAirZ = 0x804D93E8, kFallDrift = 0x804D93EC;

constexpr const char* kRovard = "vantor/ft/kinds/ftPuvel/ftpuvelspecialrovard";
constexpr const char* kZorvik = "vantor/ft/kinds/ftPuvel/ftpuvelspecialzorvik";

using Copy = puvel_special_test::PuvelSpecialFixture;

TEST(PuvelCopiedStrikeBolt, EntriesPickTheStateByCopiedKind) {
  struct Case {
    const char* unit;
    u32 entry, kind, state;
    bool pause_hooks;
  };
  // Rovard's entries single out kind 2, with 433 and 434, and Zorvik's single out kind 23, with
  // 526 and 527. The other kinds listed share the remaining state, so 25 leads to 528 on the
  // ground and 0 to 529 in the air.
  for (const Case c : {Case{kRovard, kRvEnter, 2, 433, true}, Case{kRovard, kRvEnter, 25, 528, true},
                       Case{kRovard, kRvAirEnter, 2, 434, true}, Case{kRovard, kRvAirEnter, 0, 529, true},
                       Case{kZorvik, kZvEnter, 23, 526, false}, Case{kZorvik, kZvEnter, 12, 429, false},
                       Case{kZorvik, kZvAirEnter, 23, 527, false}, Case{kZorvik, kZvAirEnter, 3, 430, false}}) {
    SCOPED_TRACE(c.entry + c.kind);
    Copy t(c.unit);
    t.plant(c.entry, {kChangeMotionState, kFirstFrame});
    // Five words are filled with 9. The two moves clear different sets: both clear the first two,
    // the strike also +0x2210 and the electric one +0x220C.
    for (u32 off = 0x2200; off <= 0x2210; off += 4) t.f.set_u32(kFighter + off, 9);
    t.f.set_u32(kFighter + 0x2238, c.kind);
    t.run(c.entry);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    EXPECT_EQ(t.state_changes().at(0).state, c.state);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x2204), 0u);
    EXPECT_EQ(t.word(c.pause_hooks ? 0x2210 : 0x220C), 0u);
    // The hook words belong to the strike; the electric move has to leave them at 0.
    EXPECT_EQ(t.word(0x21D4), c.pause_hooks ? 0x8005BA40u : 0u);
    EXPECT_EQ(t.word(0x21D8), c.pause_hooks ? 0x8005BAC4u : 0u);
  }
}

TEST(PuvelCopiedStrikeBolt, StrikeEffectTogglesByCopiedKind) {
  struct Case {
    u32 kind, effect;
  };
  // Unlike the entry states, the effect has no fallback: kind 7 is neither 2 nor 25 and gets none,
  // though the toggle is still recorded.
  for (const Case c : {Case{2, 1195}, Case{25, 1203}, Case{7, 0}}) {
    SCOPED_TRACE(c.kind);
    Copy t(kRovard);
    t.plant(kRvPhys, {kEffectsOff, kEffect, kAttackPhys});
    // This is the joint word of part 44, at 16 bytes per entry, which must reach the effect as its
    // last argument.
    t.f.set_u32(kParts + 44 * 16, 0x80659000);
    t.f.set_u32(kFighter + 0x2238, c.kind);
    t.f.set_u8(kFighter + 0x2210, 0x40);
    t.run(kRvPhys);
    EXPECT_EQ(t.byte(0x2210), 0);
    // The top bit of +0x2219 remembers that the effects are on. It is set even for the kind
    // without an effect, so the next request takes the removal path.
    EXPECT_EQ(t.byte(0x2219) & 0x80, 0x80);
    if (c.effect != 0) {
      const auto effect = t.f.calls_to(kEffect).at(0);
      EXPECT_EQ(effect.arg(3), c.effect);
      EXPECT_EQ(effect.arg(4), kGObj);
      EXPECT_EQ(effect.arg(5), kJoint0);
      EXPECT_EQ(effect.arg(6), 0x80659000u);
      EXPECT_FALSE(effect.float_args());
    } else {
      EXPECT_TRUE(t.f.calls_to(kEffect).empty());
    }
    EXPECT_EQ(t.order().back(), kAttackPhys);
    // The second request takes the effects off.
    t.f.set_u8(kFighter + 0x2210, 0x40);
    t.run(kRvPhys);
    // The count covers both runs, so it also shows that the first request removed nothing. The
    // request byte had to be set again, because the first run cleared it.
    EXPECT_EQ(t.f.calls_to(kEffectsOff).size(), 1u);
  }
}

TEST(PuvelCopiedStrikeBolt, AimSetsTheVelocityAlongTheStick) {
  Copy t(kRovard);
  t.plant(kRvAirIasa, {kSin, kCos});
  t.float_stand_in(kSin, [](f64 x) { return std::sin(x); });
  t.float_stand_in(kCos, [](f64 x) { return std::cos(x); });
  t.attr(0x1F8, 0.25f);
  t.attr(0x1FC, 0.75f);
  t.attr(0x200, 90.0f);
  t.attr(0x204, 2.0f);
  // The stick is pushed fully to the side the fighter faces, with a largest angle of 90 degrees
  // and a speed of 2.
  t.set_field(0x624, -1.0f);
  t.set_field(0x2C, -1.0f);
  t.run(kRvAirIasa);
  EXPECT_TRUE(t.order().empty());  // no mark
  t.f.set_u32(kFighter + 0x2200, 1);
  t.run(kRvAirIasa);
  // The mark is used up by the aim, so one mark sets the velocity once.
  EXPECT_EQ(t.word(0x2200), 0u);
  EXPECT_EQ(t.order(), (std::vector<u32>{kSin, kCos}));
  // A full stick gives the whole 90 degrees with the stick's sign, so minus half pi in radians.
  // The sine is -1 and, times the speed 2, makes +0x84 equal to -2; the cosine is about 0, which
  // leaves +0x80 near 0. The tolerance allows for the rounding of the conversion.
  EXPECT_NEAR(t.f.calls_to(kSin)[0].farg(1), -1.5707963, 1e-6);
  EXPECT_NEAR(t.field(0x84), -2.0, 1e-6);
  EXPECT_NEAR(t.field(0x80), 0.0, 1e-6);
  // The ground interrupt only returns.
  t.run(kRvIasa);
  EXPECT_EQ(t.order().size(), 2u);
}

TEST(PuvelCopiedStrikeBolt, AirPhysicsByMode) {
  struct Case {
    u32 mode;
    std::vector<u32> calls;
    f32 vx, vy;
  };
  // Modes 0 and 2 hand over to a shared physics routine, which is planted and so leaves the
  // velocity at 4 and -2. Mode 1 calls nothing and scales both parts by the 0.5 set below, giving
  // 2 and -1. Mode 3 neither calls nor changes anything.
  for (const Case& c : {Case{0, {kFallPhys}, 4.0f, -2.0f}, Case{1, {}, 2.0f, -1.0f}, Case{2, {kAirPhys}, 4.0f, -2.0f},
                        Case{3, {}, 4.0f, -2.0f}}) {
    SCOPED_TRACE(c.mode);
    Copy t(kRovard);
    t.plant(kRvAirPhys, {kEffectsOff, kEffect, kFallPhys, kAirPhys});
    t.attr(0x208, 0.5f);
    t.set_field(0x80, 4.0f);
    t.set_field(0x84, -2.0f);
    t.f.set_u32(kFighter + 0x2204, c.mode);
    t.run(kRvAirPhys);
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ(t.field(0x80), c.vx);
    EXPECT_EQ(t.field(0x84), c.vy);
  }
}

TEST(PuvelCopiedStrikeBolt, SwitchesKeepTheFrame) {
  struct Case {
    const char* unit;
    u32 coll, step, answer;
    std::vector<u32> calls;
    u32 kind, state, flags;
  };
  // The second call listed is the ground or air mark, which the test reads back by that index.
  // Leaving the ground in the strike adds a drift clamp after the state change; landing, and both
  // of the electric move's switches, go without it.
  const std::vector<Case> cases = {
      {kRovard,
       kRvColl,
       kStrikeGroundStep,
       0,
       {kStrikeGroundStep, kToAir, kChangeMotionState, kClampDrift},
       2,
       434,
       0x0C4C5882},
      {kRovard, kRvAirColl, kAirStep, 3, {kAirStep, kToGround, kChangeMotionState}, 25, 528, 0x0C4C5882},
      {kZorvik, kZvColl, kGroundStep, 0, {kGroundStep, kToAir, kChangeMotionState}, 23, 527, 0x0C4C5082},
      {kZorvik, kZvAirColl, kAirStep, 1, {kAirStep, kToGround, kChangeMotionState}, 12, 429, 0x0C4C5082},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coll);
    Copy t(c.unit);
    t.plant(c.coll, {c.step, c.calls[1], kChangeMotionState, kClampDrift});
    t.f.set_u32(kFighter + 0x2238, c.kind);
    t.set_field(0x894, 7.5f);
    t.set_field(0x84, 3.0f);
    // The opposite answer comes first, so the callback must find nothing to switch and return
    // after the step.
    t.answer(c.step, c.answer == 0 ? 1 : 0);
    t.run(c.coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{c.step}));
    t.answer(c.step, c.answer);
    t.run(c.coll);
    // The first run's single call is skipped, leaving just the calls of the switch.
    EXPECT_EQ(t.targets_since(1), c.calls);
    EXPECT_EQ(t.f.calls_to(c.calls[1])[0].arg(3), kFighter);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, c.flags);
    EXPECT_EQ(change.frame, 7.5);
    // This compares pointers, which works because the table holds kRovard itself and not another
    // copy of the text.
    if (c.unit == kRovard) {
      EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    }
    if (c.coll == kZvAirColl) {
      // Landing has to stop the vertical speed: the 3.0 set above must be gone, or it would carry
      // over into the ground state.
      EXPECT_EQ(t.field(0x84), 0.0f);
    }
  }
}

TEST(PuvelCopiedStrikeBolt, BoltFiresOncePerMoveWithItsSound) {
  struct Case {
    u32 anim;
    u32 kind, set, sound;
    f32 z;
  };
  // The air offsets lie 8 bytes after the ground ones within the same attribute set, and the set
  // for kind 23 begins 0x1C bytes after the one for other kinds.
  for (const Case c : {Case{kZvAnim, 12, 0x1C0, 240076, 0.0f}, Case{kZvAnim, 23, 0x1DC, 230067, 0.0f},
                       Case{kZvAirAnim, 12, 0x1C8, 240076, 0.25f}, Case{kZvAirAnim, 23, 0x1E4, 230067, 0.25f}}) {
    SCOPED_TRACE(c.anim + c.kind);
    Copy t(kZorvik);
    t.plant(c.anim, {kBolt, kSound, kFramesLeft, kIdle, kFall, kSpecialFall});
    std::vector<f32> start;
    // The start position is read during the call, through the pointer in r4, since the caller's
    // buffer need not keep its contents afterwards.
    t.stand_in(kBolt, [&](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) start.push_back(t.single(cpu.regs.gpr[4] + 4 * i));
    });
    t.answer(kFramesLeft, 1);
    t.f.set_f32(kAirZ, 0.25f);
    // Taking 8 off in the air leads back to the start of the set, so ground and air share the word
    // at +0x14: 0x1C8 - 8 is 0x1C0, and the word lies at 0x1D4.
    const u32 set_base = c.anim == kZvAnim ? c.set : c.set - 8;
    t.attr(c.set, 2.0f);
    t.attr(c.set + 4, 3.0f);
    t.f.set_u32(kAttrs + set_base + 0x14, 77);
    t.set_field(0x38, 1.5f);
    t.set_field(0xB0, 10.0f);
    t.set_field(0xB4, 20.0f);
    t.set_field(0x2C, -1.0f);
    t.f.set_u32(kFighter + 0x2238, c.kind);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(c.anim);
    EXPECT_EQ(t.order(), (std::vector<u32>{kBolt, kSound, kFramesLeft}));
    EXPECT_EQ(t.word(0x2200), 0u);
    // +0x2204 records that the bolt has gone, and is what holds back the second one below.
    EXPECT_EQ(t.word(0x2204), 1u);
    const auto bolt = t.f.calls_to(kBolt)[0];
    EXPECT_EQ(bolt.arg(3), kGObj);
    EXPECT_EQ(bolt.arg(5), 77u);
    EXPECT_EQ(bolt.farg(1), -1.0);
    // The offsets are scaled by 1.5, and the sideways one is turned by the direction: 10 - 2 * 1.5
    // is 7, and 20 + 3 * 1.5 is 24.5. On the ground z is 0; in the air it comes from the constant
    // at kAirZ.
    EXPECT_EQ(start, (std::vector<f32>{7.0f, 24.5f, c.z}));
    const auto sound = t.f.calls_to(kSound)[0];
    EXPECT_EQ(sound.arg(3), kFighter);
    EXPECT_EQ(sound.arg(4), c.sound);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    // A second signal only clears it.
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(c.anim);
    EXPECT_EQ(t.f.calls_to(kBolt).size(), 1u);
    EXPECT_EQ(t.word(0x2200), 0u);
  }
}

TEST(PuvelCopiedStrikeBolt, EndsOfTheBoltMove) {
  Copy t(kZorvik);
  t.plant(kZvAnim, {kBolt, kSound, kFramesLeft, kIdle});
  t.plant(kZvAirAnim, {kBolt, kSound, kFramesLeft, kFall, kSpecialFall});
  t.f.set_u32(kFighter + 0x2238, 23);
  t.f.set_f32(kAirZ, 0.25f);
  t.f.set_f32(kFallDrift, 0.75f);
  // 5.0 differs from the 0.25 at kAirZ and leads to the special fall, which receives it as its
  // second float. Further down the attribute is set to that same 0.25, and the common fall is
  // taken instead.
  t.attr(0x1EC, 5.0f);
  t.answer(kFramesLeft, 0);
  t.run(kZvAnim);
  EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kIdle}));
  t.run(kZvAirAnim);
  const auto fall = t.f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(3), kGObj);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(5), 0u);
  EXPECT_EQ(fall.arg(6), 1u);
  EXPECT_EQ(fall.farg(1), 0.75);
  EXPECT_EQ(fall.farg(2), 5.0);
  t.attr(0x1EC, 0.25f);
  // f31 has to be preserved by a called function under the PowerPC convention, so a known value is
  // planted to see that the callback saves it and puts it back.
  t.f.cpu().regs.fpr[31] = {9.0, 9.0};
  t.run(kZvAirAnim);
  EXPECT_EQ(t.f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(t.f.cpu().regs.fpr[31].ps0, 9.0);  // restored from the frame
}

TEST(PuvelCopiedStrikeBolt, OneCallCallbacksOfTheBolt) {
  for (const auto& [fn, callee] : {std::pair{kZvPhys, kGroundPhys}, std::pair{kZvAirPhys, kAirPhys}}) {
    Copy t(kZorvik);
    t.plant(fn, {callee});
    t.run(fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{callee}));
    EXPECT_EQ(t.f.calls_to(callee)[0].arg(3), kGObj);
  }
  Copy t(kZorvik);
  t.run(kZvIasa);
  t.run(kZvAirIasa);
  // Nothing was planted for these two, and the empty log shows that both interrupts return without
  // doing any recorded work.
  EXPECT_TRUE(t.log.empty());
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_strike_bolt_smoke
