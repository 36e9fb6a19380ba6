// Umvari's guard from its steps: the guard hit's push (the converted hit
// integer, the fused multiply-add, the side's sign with zero and
// not-a-number, the no-push flag), the shield capsule's description and the
// order of its writes, the shield body off with its variadic effect spawn,
// the return to the guard after a dodge, the held state's release and the
// interrupt chains.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_guard_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvariguard";

constexpr u32 kCapsuleOn = 0x8012BDA0, kBodyOff = 0x8012BE3C, kOnIasa = 0x8012C114, kHoldAnim = 0x8012C2F4;
constexpr u32 kHoldIasa = 0x8012C3EC, kHit = 0x8012C600, kBackToGuard = 0x8012CC1C;
constexpr u32 kPartsFlag = 0x80074B0C, kHurtState = 0x8007B0C0, kBoneIndex = 0x8007500C, kHurtInit = 0x8007B5AC;
constexpr u32 kSpawn = 0x800676F0, kGuardColl = 0x80092450, kShieldSize = 0x80091D58, kRelease = 0x80092BCC;
constexpr u32 kShieldUpdate = 0x800925A4, kToHeld = 0x800928CC, kToRelease = 0x80092BE8, kShieldValue = 0x8012B8A4;
constexpr u32 kReflect = 0x80093694, kItemThrow = 0x8009515C, kDodge1 = 0x80099794, kDodge2 = 0x8009917C;
constexpr u32 kCatch = 0x800D8990, kDrop = 0x8009A080;
constexpr u32 kKindData = 0x80640000, kKindRecord = 0x80641000, kParts = 0x80642000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Gives the kind record the part index 0x9A and fills all 256 part entries with distinct joints.
// The index is above 0x7F on purpose: read as a signed byte it would be -102 and land below the
// table, while the unsigned read gives joint 0x80700000 + 0x9A00. Joints are 0x100 apart, so the
// fields a test sets in one do not overlap the next.
struct UmvariGuardStates : ft_state_test::FighterStateFixture {
  UmvariGuardStates() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 8, kKindRecord);
    f.set_u8(kKindRecord + 0x11, 0x9A);
    f.set_u32(kFighter + 0x5E8, kParts);
    for (u32 i = 0; i < 0x100; ++i) f.set_u32(kParts + 16 * i, 0x80700000 + 0x100 * i);
    f.set_f32(0x803B75C0, 1.5f);
    f.set_f32(0x803B75C4, -2.75f);
    // This value is subnormal in single precision, so a copy that flushed small values to zero
    // would show up in the capsule's words.
    f.set_f32(0x803B75C8, 1e-39f);
  }
};

// Each case checks the final ground speed and how often it was stored. The 4.25 of the first rows
// agrees with c * (a * hit * (1 - shield) + b), that is 2.0 * (0.5 * 3 * 0.75 + 1.0). A side below
// zero keeps the sign; zero, negative zero and not-a-number all fail that test and negate it. The
// hit is a signed integer, so 0xFFFFFFFE counts as -2, and 16777217 rounds to 16777216 when
// converted to single precision.
TEST_F(UmvariGuardStates, HitPushFollowsTheHitAndItsSide) {
  plant(kHit, {kChangeMotionState, kPartsFlag, kHurtState, kHurtInit, kGuardColl, kShieldSize});
  struct Case {
    const char* what;
    u32 no_push, hit;
    f32 shield, side;
    f32 a, b, c;
    bool written;
    f32 push;
  } const cases[] = {
      {"from the left", 0, 3, 0.25f, -1.0f, 0.5f, 1.0f, 2.0f, true, 4.25f},
      {"from the right", 0, 3, 0.25f, 1.0f, 0.5f, 1.0f, 2.0f, true, -4.25f},
      {"side zero", 0, 3, 0.25f, 0.0f, 0.5f, 1.0f, 2.0f, true, -4.25f},
      {"side negative zero", 0, 3, 0.25f, -0.0f, 0.5f, 1.0f, 2.0f, true, -4.25f},
      {"side not a number", 0, 3, 0.25f, kNaN, 0.5f, 1.0f, 2.0f, true, -4.25f},
      {"negative hit", 0, 0xFFFFFFFE, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f, true, -2.0f},
      {"rounded hit", 0, 16777217, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f, true, 16777216.0f},
      {"no push", 1, 3, 0.25f, -1.0f, 0.5f, 1.0f, 2.0f, false, 0.0f},
      {"no push, high bit", 0x80000000, 3, 0.25f, 1.0f, 0.5f, 1.0f, 2.0f, false, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // A marker no case produces, so an untouched field can be told from a written one.
    set_field(0xEC, 99.0f);
    f.set_u32(kFighter + 0x19A4, k.hit);
    set_field(0x199C, k.shield);
    set_field(0x19AC, k.side);
    common(0x28C, k.a);
    common(0x290, k.b);
    common(0x294, k.c);
    // The no-push flag is an argument in r4. The whole word counts, as the case with the top bit
    // alone shows.
    f.cpu().regs.gpr[4] = k.no_push;
    run(kHit);
    EXPECT_EQ(field(0xEC), k.written ? k.push : 99.0f);
    std::vector<std::string> ec;
    for (const std::string& s : fighter_stores())
      if (s.rfind(fmt::format("{:08X}", kFighter + 0xEC), 0) == 0) ec.push_back(s);
    // A pushing run stores the field twice and a run without push not at all. The final value
    // alone would not show a store that was later overwritten.
    EXPECT_EQ(ec.size(), k.written ? 2u : 0u);
    EXPECT_EQ(state_changes().at(0).state, 344u);
    EXPECT_EQ(word(0x21D0), 0x80093240u);
    EXPECT_EQ(word(0x21D8), 0x800932DCu);
    EXPECT_EQ(byte(0x670), 254u);
  }
}

TEST_F(UmvariGuardStates, ShieldCapsuleIsBuiltOnTheShieldBone) {
  plant(kCapsuleOn, {kHurtState, kHurtInit});
  std::vector<u32> desc;
  // Copies the ten words while kHurtInit is being called, because the description lives in the
  // caller's stack frame.
  stand_in(kHurtInit, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 10; ++i) desc.push_back(rt::read32(c, c.regs.gpr[5] + 4 * i));
  });
  run(kCapsuleOn);
  const auto state = f.calls_to(kHurtState).at(0);
  EXPECT_EQ(state.arg(3), kGObj);
  EXPECT_EQ(state.arg(4), 2u);
  const auto init = f.calls_to(kHurtInit).at(0);
  EXPECT_EQ(init.arg(3), kFighter);
  EXPECT_EQ(init.arg(4), kFighter + 0x11A0);
  // The description starts 0x20 above the stack pointer seen by the callee. Changing the frame
  // layout moves it and breaks both this check and the store order below.
  const u32 at = init.sp + 0x20;
  EXPECT_EQ(init.arg(5), at);
  const std::vector<u32> expected = {
      0x9A, 1, 1, bits(1.5f), bits(-2.75f), bits(1e-39f), bits(1.5f), bits(-2.75f), bits(1e-39f), bits(1.0f)};
  EXPECT_EQ(desc, expected);
  // Written bone, +4, +8, the second end, the first end, the radius.
  std::vector<u32> words;
  // One logged store can cover several words, so each is split into word offsets. The window of
  // 0x28 bytes is the ten words of the description.
  for (const auto& e : log)
    if (e.addr >= at && e.addr < at + 0x28)
      for (u32 k = 0; k < e.data.size(); k += 4) words.push_back(e.addr - at + k);
  const std::vector<u32> order_of_words = {0x00, 0x04, 0x08, 0x18, 0x1C, 0x20, 0x0C, 0x10, 0x14, 0x24};
  EXPECT_EQ(words, order_of_words);
}

TEST_F(UmvariGuardStates, BodyOffSpawnsTheEffectWithoutFloats) {
  plant(kBodyOff, {kPartsFlag, kHurtState, kBoneIndex, kSpawn});
  // Another index above 0x7F: the spawn must get the joint 0x80700000 + 0x8500, which a
  // sign-extended index would miss.
  answer(kBoneIndex, 0x85);
  run(kBodyOff);
  EXPECT_EQ(order(), (std::vector<u32>{kPartsFlag, kHurtState, kBoneIndex, kSpawn}));
  const auto flag = f.calls_to(kPartsFlag).at(0);
  EXPECT_EQ(flag.arg(4), 0u);
  EXPECT_EQ(flag.arg(5), 0u);
  EXPECT_EQ(f.calls_to(kHurtState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kBoneIndex).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kBoneIndex).at(0).arg(4), 4u);
  const auto spawn = f.calls_to(kSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
  EXPECT_EQ(spawn.arg(5), 4u);
  EXPECT_EQ(spawn.arg(6), 1231u);
  EXPECT_EQ(spawn.arg(7), 0x80700000u + 0x100 * 0x85);
  EXPECT_EQ(spawn.arg(8), kFighter + 0x1CC);
  // In the PowerPC calling convention a variadic caller tells the callee through a condition
  // register bit whether floating-point registers carry arguments. This spawn passes integers and
  // pointers alone, so the call must report none.
  EXPECT_FALSE(spawn.float_args());
}

// The input counts through its top bit: 0x80000000 passes and 0x7FFFFFFF does not. The health must
// be at or above zero, so -0.0 passes because it compares equal to 0.0, while not-a-number fails
// the comparison. The result in r3 and the number of kToHeld calls must agree.
TEST_F(UmvariGuardStates, BackToTheGuardNeedsTheInputAndAHealthyShield) {
  plant(kBackToGuard, {kToHeld});
  struct Case {
    u32 input;
    f32 health;
    u32 result;
  } const cases[] = {{0x80000000, 0.0f, 1},  {0xFFFFFFFF, 10.0f, 1}, {0x80000000, -0.0f, 1},
                     {0x80000000, -1.0f, 0}, {0x80000000, kNaN, 0},  {0x7FFFFFFF, 10.0f, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.input << " " << k.health);
    f.clear_calls();
    f.set_u32(kFighter + 0x65C, k.input);
    set_field(0x1998, k.health);
    run(kBackToGuard);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(f.calls_to(kToHeld).size(), k.result);
  }
}

// The last call made identifies the way out. A nonzero answer from kShieldUpdate wins over the
// hold bits and ends in the effect spawn. Otherwise a nonzero +0x234C releases even when both hold
// bits are set. Failing that, either bit 0x80 of +0x221B or bit 0x10 of +0x2218 keeps the guard;
// the row with 0x7F and 0xEF sets all the other bits to show that they do not.
TEST_F(UmvariGuardStates, HeldAnimReleasesUnlessHeld) {
  plant(kHoldAnim, {kRelease, kShieldUpdate, kPartsFlag, kHurtState, kBoneIndex, kSpawn, kShieldValue, kToRelease});
  struct Case {
    const char* what;
    u32 broke, released;
    u8 b221b, b2218;
    u32 next;
  } const cases[] = {
      {"broke", 1, 0, 0x80, 0x10, kSpawn},           {"held by 221B", 0, 0, 0x80, 0, kShieldValue},
      {"held by 2218", 0, 0, 0, 0x10, kShieldValue}, {"not held", 0, 0, 0x7F, 0xEF, kToRelease},
      {"released", 0, 1, 0x80, 0x10, kToRelease},
      {"broke, answered 2", 2, 0, 0x80, 0x10, kSpawn},
      {"broke, answered the sign bit", 0x80000000, 0, 0x80, 0x10, kSpawn},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // The frame counter is a float that goes up by 1 in each run. 16777216 is 2 to the 24th, the
    // last value reachable by such steps, since adding 1 to it in single precision changes
    // nothing.
    set_field(0x2340, 16777215.0f);
    f.set_u32(kFighter + 0x234C, k.released);
    f.set_u8(kFighter + 0x221B, k.b221b);
    f.set_u8(kFighter + 0x2218, k.b2218);
    answer(kShieldUpdate, k.broke);
    run(kHoldAnim);
    EXPECT_EQ(field(0x2340), 16777216.0f);
    EXPECT_EQ(order().back(), k.next);
  }
}

// For each position in a chain, that callee alone answers nonzero, and the calls made must be the
// chain up to and including it. With hit = 2 on the longer chain that is kReflect, kItemThrow and
// kDodge1.
TEST_F(UmvariGuardStates, InterruptChainsStopAtTheFirstHit) {
  const std::vector<u32> on = {kReflect, kItemThrow, kDodge1, kDodge2, kCatch, kDrop};
  const std::vector<u32> hold = {kItemThrow, kDodge1, kDodge2, kCatch, kDrop};
  plant(kOnIasa, on);
  plant(kHoldIasa, hold);
  for (const auto& [iasa, chain] : {std::pair{kOnIasa, on}, std::pair{kHoldIasa, hold}}) {
    // The bound is inclusive: the extra round, with hit equal to the chain's size, has no callee
    // answering and must run the whole chain.
    for (std::size_t hit = 0; hit <= chain.size(); ++hit) {
      SCOPED_TRACE(::testing::Message() << iasa << " " << hit);
      f.clear_calls();
      // The answer 0x100 has a zero low byte, so a callback that tested the low byte and not the
      // whole word would wrongly go on.
      for (std::size_t i = 0; i < chain.size(); ++i) answer(chain[i], i == hit ? 0x100 : 0);
      run(iasa);
      const std::size_t n = hit < chain.size() ? hit + 1 : chain.size();
      EXPECT_EQ(order(), std::vector<u32>(chain.begin(), chain.begin() + long(n)));
      for (const auto& c : f.calls_to(chain[0])) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
}

TEST_F(UmvariGuardStates, StartResetsTheShieldAndPlacesItsJoint) {
  constexpr u32 kStart = 0x8012BECC, kAnimStep = 0x8006EBA4, kSound = 0x80088148, kDirty = 0x803732E8,
                kAssert = 0x80388220;
  plant(kStart, {kChangeMotionState, kAnimStep, kGuardColl, kHurtState, kAssert, kAssert, kDirty, kShieldValue,
                 kShieldSize, kSound});
  common(0x268, 42.5f);
  // The joint is the part entry for index 0x9A, at 0x80709A00, the one the guard's start must
  // reset.
  const u32 joint = 0x80700000 + 0x100 * 0x9A;
  struct Case {
    u32 flags;
    // Bit 0x02000000 rules the marking out, even together with 0x00800000. Without it, 0x00800000
    // forces the marking although 0x40 is set, and with neither of those two high bits a set 0x40
    // skips it.
    bool dirty;
  } const cases[] = {{0, true}, {0x40, false}, {0x00800040, true}, {0x02000000, false}, {0x02800000, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    f.clear_calls();
    f.set_u32(joint + 0x14, k.flags);
    // Junk goes into the joint's vector and the five fighter fields before each case, so the zeros
    // checked later must come from this run and not from the one before.
    for (const u32 o : {0x38u, 0x3Cu, 0x40u}) f.set_u32(joint + o, 0xFFFFFFFF);
    for (const u32 o : {0x234Cu, 0x2340u, 0x2350u, 0x2364u, 0x2360u}) f.set_u32(kFighter + o, 0x80808080);
    run(kStart);
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, 341u);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(f.calls_to(kHurtState).at(0).arg(4), 1u);
    EXPECT_EQ(f.calls_to(kDirty).size(), k.dirty ? 1u : 0u);
    for (const u32 o : {0x38u, 0x3Cu, 0x40u}) EXPECT_EQ(rt::read32(f.cpu(), joint + o), 0u);
    const auto sound = f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(3), kFighter);
    EXPECT_EQ(sound.arg(4), 110u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    EXPECT_EQ(f.calls_to(kShieldSize).at(0).arg(3), kFighter);
    // The whole list is compared, so the start must make these five stores in this order and no
    // other store to the fighter may appear in the log.
    const std::vector<std::string> stores = fighter_stores();
    const std::vector<std::string> start = {
        fmt::format("{:08X}: 00000000", kFighter + 0x234C), fmt::format("{:08X}: 00000000", kFighter + 0x2340),
        fmt::format("{:08X}: {:08X}", kFighter + 0x2350, bits(42.5f)),
        fmt::format("{:08X}: 00000000", kFighter + 0x2364), fmt::format("{:08X}: 00000000", kFighter + 0x2360)};
    EXPECT_EQ(stores, start);
    // The zero vector on the stack: +8, +4, then +0.
    const u32 v = f.calls_to(kShieldValue).at(0).sp + 0x0C;
    // The vector is found from the stack pointer recorded at the kShieldValue call, 0x0C above it,
    // and its three words are cleared from the top down.
    std::vector<u32> zeros;
    for (const auto& e : log)
      if (e.addr >= v && e.addr < v + 12) zeros.push_back(e.addr - v);
    EXPECT_EQ(zeros, (std::vector<u32>{8, 4, 0}));
  }
}

TEST_F(UmvariGuardStates, ReflectKeepingTheFrameSetsItsFlagsInOrder) {
  constexpr u32 kReflectEnter = 0x8012C850, kReflectSetup = 0x8009370C;
  plant(kReflectEnter, {kChangeMotionState, kReflectSetup});
  set_field(0x894, 6.5f);
  f.set_u8(kFighter + 0x221A, 0xFF);
  f.set_u8(kFighter + 0x221B, 0xFF);
  // Starting from 0x81 shows that setting 0x70 keeps the neighbouring bits: 0x81 with 0x70 added
  // is 0xF1. The two bytes of 0xFF above do the same for the cleared bits 0x01 and 0x80.
  f.set_u8(kFighter + 0x221C, 0x81);
  common(0x2A4, 12.0f);
  common(0x2B4, 18.0f);
  run(kReflectEnter);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, 345u);
  EXPECT_EQ(changes[0].flags, 0x10u);
  EXPECT_EQ(changes[0].frame, 6.5);
  EXPECT_EQ(byte(0x672), 254u);
  EXPECT_EQ(byte(0x221A), 0xFEu);
  EXPECT_EQ(byte(0x221B), 0x7Fu);
  EXPECT_EQ(byte(0x221C), 0xF1u);
  EXPECT_EQ(field(0x2354), 12.0f);
  EXPECT_EQ(field(0x2358), 18.0f);
  // The setup receives the address of a callback in r4, so this constant has to follow the unit's
  // address for it.
  EXPECT_EQ(f.calls_to(kReflectSetup).at(0).arg(4), 0x8012CACCu);
}

}  // namespace
}  // namespace korv::game::ft_umvari_guard_test
