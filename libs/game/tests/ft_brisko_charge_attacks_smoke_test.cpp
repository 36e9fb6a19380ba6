// Brisko's up and down charge attacks on the port fixture: the entries of
// the swing, the charge and the release with their callbacks, the frames of
// each state (the yo-yo's timeline, the re-hit countdown, the charge
// decision at frame 13, the release at the charge's length), the inputs, the
// physics with the yo-yo's position and its blend after the release, and the
// ground collision that takes the yo-yo away in the air.
#include <gtest/gtest.h>

#include <vector>

#include "brisko_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_brisko_charge_attacks_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The up charge attack.
constexpr u32 kHiEnter = 0x80115BB0, kHiAnim = 0x80115C9C, kHiIasa = 0x80115E74, kHiPhys = 0x80115EB8;
constexpr u32 kHiColl = 0x80115F14, kHiChargeAnim = 0x80115F88, kHiChargeIasa = 0x801160B4;
constexpr u32 kHiChargePhys = 0x801160E4, kHiChargeColl = 0x80116104, kHiChargeEnter = 0x80116178;
constexpr u32 kHiReleaseAnim = 0x8011620C, kHiReleaseIasa = 0x801162B0, kHiReleasePhys = 0x801162E0;
constexpr u32 kHiReleaseColl = 0x80116420, kHiReleaseEnter = 0x80116494;
// The down charge attack.
constexpr u32 kLwEnter = 0x8011659C, kLwAnim = 0x80116638, kLwIasa = 0x801166D4, kLwPhys = 0x80116718;
constexpr u32 kLwColl = 0x8011674C, kLwChargeAnim = 0x80116798, kLwChargeIasa = 0x80116828;
constexpr u32 kLwChargePhys = 0x80116858, kLwChargeColl = 0x80116878, kLwChargeEnter = 0x801168C4;
constexpr u32 kLwReleaseAnim = 0x80116958, kLwReleaseIasa = 0x801169BC, kLwReleasePhys = 0x801169EC;
constexpr u32 kLwReleaseColl = 0x80116A9C, kLwReleaseEnter = 0x80116AE8;
// The yo-yo functions.
constexpr u32 kUpdateHitPos = 0x80114EB8, kCheckRehit = 0x80114F0C, kApplyDamage = 0x80114F70;
constexpr u32 kEnvColl = 0x80114FF8, kSetUnkPos = 0x80115114, kSetHitPos = 0x801151EC, kBlend = 0x801152D0;
constexpr u32 kNoObstruct = 0x80115404, kSetVarAll = 0x80115534, kApplyVorsh = 0x8011556C;
constexpr u32 kChargeDamage = 0x80115680, kThink = 0x80115784, kSetRate = 0x8011599C, kDespawn = 0x80115AF8;
constexpr u32 kStartRehit = 0x80115C74;

constexpr u32 kRehitState = 0x80008434, kRehitClear = 0x80008440, kFirstFrame = 0x8006EBA4;
constexpr u32 kAnimRate = 0x8006F190, kFramesLeft = 0x8006F238, kGroundColl = 0x80084104;
constexpr u32 kGroundStep = 0x80084F3C, kSound = 0x80088510, kWait = 0x8008A2BC, kWaitIasa = 0x8008A4D4;
constexpr u32 kItemResume = 0x802BE5B8, kItemEnd = 0x802BE958, kItemState1 = 0x802C0010;
constexpr u32 kPoolZero = 0x804D96C0, kPoolHalf = 0x804D96CC, kPoolMinusOne = 0x804D96D0;
constexpr u32 kPoolOneAndHalf = 0x804D96D4;

constexpr u32 kYoyo = 0x80700000, kYoyoItem = 0x80701000, kYoyoKind = 0x80702000, kYoyoAttrs = 0x80703000;

struct BriskoChargeAttacks : brisko_test::BriskoFixture {
  // The default unit lets the up attack's tests use this fixture directly, while the down attack's
  // fixture passes its own. The yo-yo's blocks are linked here, but the fighter does not point at
  // them yet.
  explicit BriskoChargeAttacks(const char* unit = "vantor/ft/kinds/ftBrisko/ftbriskoattackhi4") : BriskoFixture(unit) {
    f.set_u32(kYoyo + 0x2C, kYoyoItem);
    f.set_u32(kYoyoItem + 0xC4, kYoyoKind);
    f.set_u32(kYoyoKind + 4, kYoyoAttrs);
    f.set_f32(kPoolZero, 0.0f);
    f.set_f32(kPoolHalf, 0.5f);
    f.set_f32(kPoolMinusOne, -1.0f);
    f.set_f32(kPoolOneAndHalf, 1.5f);
  }
  // Tests opt in to having a yo-yo in hand. The pointer at 0x222C is what the callbacks test
  // before they touch the item.
  void with_yoyo() { f.set_u32(kFighter + 0x222C, kYoyo); }
  void expect_callbacks() {
    // Looks at bit 0x20 alone, since the rest of the byte belongs to other flags. Unlike the table
    // tests, this checks the final values and not the order of the stores.
    EXPECT_EQ(byte(0x2222) & 0x20, 0x20);
    EXPECT_EQ(word(0x21C0), kStartRehit);
    EXPECT_EQ(word(0x21BC), kUpdateHitPos);
  }
};

// Same memory layout and helpers, with the down attack's unit in place of the up attack's.
struct BriskoDownCharge : BriskoChargeAttacks {
  BriskoDownCharge() : BriskoChargeAttacks("vantor/ft/kinds/ftBrisko/ftbriskoattacklw4") {}
};

TEST_F(BriskoChargeAttacks, UpSwingEntersWithTheStartValues) {
  plant(kHiEnter, {kChangeMotionState, kFirstFrame});
  // Plants leftovers of an earlier attack: a noted release, a counter at 30 and the interrupt bit.
  // The entry must reset all three, and 0x81 becoming 0x01 shows that bit 0x80 alone is cleared.
  f.set_u8(kFighter + 0x2218, 0x81);
  f.set_u32(kFighter + 0x2348, 1);
  f.set_u32(kFighter + 0x2340, 30);
  run(kHiEnter);
  EXPECT_EQ(byte(0x2218), 0x01);
  EXPECT_EQ(word(0x2348), 0u);
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(state_changes().at(0).state, 342u);
  expect_callbacks();
}

TEST_F(BriskoChargeAttacks, UpSwingChargesAtFrame13WhenHeldAndClear) {
  plant(kHiAnim, {kThink, kRehitClear, kRehitState, kEnvColl, kEnvColl, kHiChargeEnter, kFramesLeft, kWait});
  // One answer for each of the two sweeps, handed out in call order. The second reports 0x8000 and
  // the charge still starts, so that result alone does not count as an obstruction.
  std::vector<u32> sweeps = {0, 0x8000};
  stand_in(kEnvColl, [&sweeps](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = sweeps.front();
    sweeps.erase(sweeps.begin());
  });
  set_field(0x38, 1.0f);
  // The callback counts up before it decides, so a counter at 12 becomes 13 and meets the charge
  // frame in this same run.
  f.set_u32(kFighter + 0x2340, 12);
  run(kHiAnim);
  EXPECT_EQ(word(0x2340), 13u);
  // The re-hit calls are planted but absent, as no countdown is running. The end-of-animation
  // check still follows the charge entry; it answers 0 here, so kWait is called too.
  EXPECT_EQ(order(), (std::vector<u32>{kThink, kEnvColl, kEnvColl, kHiChargeEnter, kFramesLeft, kWait}));
  EXPECT_EQ(f.calls_to(kEnvColl).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kEnvColl).at(1).farg(1), 1.5);
  // Call sites are numbered from 0 in the planted list, so 4 is the second kEnvColl. This ties the
  // 1.5 sweep to its own place in the code.
  EXPECT_EQ(f.calls_to(kEnvColl).at(1).lr, site(kHiAnim, 4));

  // A fresh fixture keeps these calls apart from the ones above. When kThink answers 1 the
  // callback must stop there, before any sweep, charge or end check.
  BriskoChargeAttacks ended;
  ended.plant(kHiAnim, {kThink, kRehitClear, kRehitState, kEnvColl, kEnvColl, kHiChargeEnter, kFramesLeft, kWait});
  ended.answer(kThink, 1);
  ended.run(kHiAnim);
  EXPECT_EQ(ended.order(), std::vector<u32>{kThink});
}

TEST_F(BriskoChargeAttacks, UpSwingInputPhysicsAndCollision) {
  plant(kHiIasa, {kWaitIasa});
  plant(kHiPhys, {kGroundStep, kSetUnkPos});
  plant(kHiColl, {kGroundColl, kItemEnd, kItemResume});
  // Fills in the y component alone, which must then turn up at 0x2234, the second word of the
  // stored position.
  stand_in(kSetUnkPos, [this](rt::Cpu& cpu) { f.set_f32(cpu.regs.gpr[4] + 4, 9.0f); });
  f.set_u8(kFighter + 0x2218, 0x80);
  run(kHiIasa);
  EXPECT_EQ(word(0x2348), 1u);
  EXPECT_EQ(f.calls_to(kWaitIasa).size(), 1u);
  run(kHiPhys);
  EXPECT_EQ(field(0x2234), 9.0f);
  with_yoyo();
  f.set_u32(kFighter + 0xE0, 1);
  run(kHiColl);
  // The calls of all three callbacks add up in one list, as nothing clears it between runs.
  // kItemEnd leaves the pointer set here, so kItemResume follows and the word is cleared.
  EXPECT_EQ(order(), (std::vector<u32>{kWaitIasa, kGroundStep, kSetUnkPos, kGroundColl, kItemEnd, kItemResume}));
  EXPECT_EQ(word(0x222C), 0u);
}

TEST_F(BriskoChargeAttacks, UpChargeEntersCountsAndReleases) {
  plant(kHiChargeEnter, {kChangeMotionState, kFirstFrame, kAnimRate, kApplyVorsh});
  run(kHiChargeEnter);
  const auto change = state_changes().at(0);
  EXPECT_EQ(change.state, 343u);
  EXPECT_EQ(change.flags, 0x40000u);
  EXPECT_EQ(change.frame, 12.0);
  EXPECT_EQ(f.calls_to(kAnimRate).at(0).farg(1), 0.0);
  expect_callbacks();

  plant(kHiChargeAnim, {kRehitClear, kRehitState, kHiReleaseEnter});
  plant(kHiChargeIasa, {kHiReleaseEnter});
  plant(kHiChargePhys, {kGroundStep});
  plant(kHiChargeColl, {kGroundColl, kItemEnd, kItemResume});
  with_yoyo();
  f.set_f32(kYoyoAttrs + 0x20, 1.0f);
  f.set_f32(kYoyoAttrs + 0x1C, 3.0f);
  // Sets the charge length to 5. With the counter at 4, one frame brings it to 5 and the release
  // entry is called in that frame.
  attr(0xAC, 5.0f);
  f.set_u32(kFighter + 0x2340, 4);
  // The button is held, so the first release call can come from the charge's length and not from
  // the input. The input callback must leave the count at 1 until the button is let go below.
  f.set_u32(kFighter + 0x65C, 0x100);
  run(kHiChargeAnim);
  EXPECT_EQ(word(0x2340), 5u);
  EXPECT_EQ(field(0x223C), 3.0f);
  EXPECT_EQ(f.calls_to(kHiReleaseEnter).size(), 1u);
  run(kHiChargeIasa);
  EXPECT_EQ(f.calls_to(kHiReleaseEnter).size(), 1u);
  f.set_u32(kFighter + 0x65C, 0);
  run(kHiChargeIasa);
  EXPECT_EQ(f.calls_to(kHiReleaseEnter).size(), 2u);
  run(kHiChargePhys);
  run(kHiChargeColl);
  EXPECT_EQ(f.calls_to(kGroundColl).size(), 1u);
  // The fighter is on the ground, so the collision keeps the yo-yo.
  EXPECT_EQ(word(0x222C), kYoyo);
}

TEST_F(BriskoChargeAttacks, UpReleaseEntersWithTheChargeAndBlendsBack) {
  plant(kHiReleaseEnter, {kChangeMotionState, kFirstFrame, kItemState1, kSound, kApplyDamage});
  with_yoyo();
  f.set_f32(kYoyoAttrs + 0x18, 0.25f);
  set_field(0x2118, 30.0f);
  run(kHiReleaseEnter);
  EXPECT_EQ(state_changes().at(0).state, 344u);
  EXPECT_EQ(state_changes().at(0).frame, 13.0);
  EXPECT_EQ(word(0x2340), 14u);
  EXPECT_EQ(field(0x223C), 0.25f);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 210090u);
  EXPECT_EQ(f.calls_to(kApplyDamage).at(0).farg(1), 30.0);
  expect_callbacks();

  plant(kHiReleaseAnim, {kThink, kRehitClear, kRehitState, kFramesLeft, kWait});
  plant(kHiReleaseIasa, {kWaitIasa});
  plant(kHiReleasePhys, {kGroundStep, kSetUnkPos, kSetUnkPos});
  plant(kHiReleaseColl, {kGroundColl, kItemEnd, kItemResume});
  // Gives a target x of 10 for the blend below and leaves y and z alone.
  stand_in(kSetUnkPos, [this](rt::Cpu& cpu) { f.set_f32(cpu.regs.gpr[4], 10.0f); });
  // Frames remain in the animation, so the release must count on to 15 without going to kWait.
  answer(kFramesLeft, 1);
  run(kHiReleaseAnim);
  EXPECT_EQ(word(0x2340), 15u);
  EXPECT_TRUE(f.calls_to(kWait).empty());
  run(kHiReleaseIasa);
  EXPECT_TRUE(f.calls_to(kWaitIasa).empty());
  // Frame 19 lies halfway between 14, where the release starts counting, and 24, where the blend
  // is over. From x = 2 towards 10 that gives 2 + 0.5 * (10 - 2) = 6.
  f.set_u32(kFighter + 0x2340, 19);
  set_field(0x2230, 2.0f);
  run(kHiReleasePhys);
  EXPECT_EQ(field(0x2230), 6.0f);
  // Site 2 is the second of the two position calls, the one used while the blend is running.
  EXPECT_EQ(f.calls_to(kSetUnkPos).at(0).lr, site(kHiReleasePhys, 2));
  run(kHiReleaseColl);
  EXPECT_EQ(f.calls_to(kGroundColl).size(), 1u);
}

TEST_F(BriskoDownCharge, SwingEntersChargesAndEnds) {
  plant(kLwEnter, {kSetVarAll, kChangeMotionState, kFirstFrame});
  run(kLwEnter);
  EXPECT_EQ(state_changes().at(0).state, 345u);
  expect_callbacks();

  plant(kLwAnim, {kThink, kCheckRehit, kNoObstruct, kLwChargeEnter, kFramesLeft, kWait});
  answer(kNoObstruct, 1);
  f.set_u32(kFighter + 0x2340, 12);
  run(kLwAnim);
  // Skips the three calls made by the entry. As in the up attack, the charge entry does not cut
  // the callback short, and the end check still runs after it.
  EXPECT_EQ(targets_since(3), (std::vector<u32>{kThink, kCheckRehit, kNoObstruct, kLwChargeEnter, kFramesLeft, kWait}));
  f.set_u32(kFighter + 0x2348, 1);
  f.set_u32(kFighter + 0x2340, 12);
  run(kLwAnim);
  // With a release already noted, the obstruction test must not be reached at frame 13. The count
  // is still 1 from the first run, so the flag is checked first.
  EXPECT_EQ(f.calls_to(kNoObstruct).size(), 1u);
}

TEST_F(BriskoDownCharge, InputsPhysicsAndCollision) {
  plant(kLwIasa, {kWaitIasa});
  plant(kLwPhys, {kGroundStep, kSetHitPos});
  plant(kLwColl, {kGroundColl, kDespawn});
  plant(kLwChargeColl, {kGroundColl, kDespawn});
  plant(kLwReleaseColl, {kGroundColl, kDespawn});
  plant(kLwReleaseIasa, {kWaitIasa});
  run(kLwIasa);
  EXPECT_EQ(word(0x2348), 1u);
  EXPECT_TRUE(f.calls_to(kWaitIasa).empty());
  run(kLwPhys);
  EXPECT_EQ(f.calls_to(kSetHitPos).size(), 1u);
  // On the ground the yo-yo stays. The airborne word is set only after this run, so the two
  // despawn calls counted below come from the charge and release callbacks.
  run(kLwColl);
  EXPECT_TRUE(f.calls_to(kDespawn).empty());
  f.set_u32(kFighter + 0xE0, 1);
  run(kLwChargeColl);
  run(kLwReleaseColl);
  EXPECT_EQ(f.calls_to(kDespawn).size(), 2u);
  f.set_u8(kFighter + 0x2218, 0x80);
  run(kLwReleaseIasa);
  EXPECT_EQ(f.calls_to(kWaitIasa).size(), 1u);
}

TEST_F(BriskoDownCharge, ChargeEntersCountsAndReleases) {
  plant(kLwChargeEnter, {kChangeMotionState, kFirstFrame, kAnimRate, kApplyVorsh});
  run(kLwChargeEnter);
  EXPECT_EQ(state_changes().at(0).state, 346u);
  EXPECT_EQ(state_changes().at(0).frame, 12.0);
  EXPECT_EQ(f.calls_to(kApplyVorsh).size(), 1u);

  plant(kLwChargeAnim, {kSetRate, kCheckRehit, kLwReleaseEnter});
  plant(kLwChargeIasa, {kLwReleaseEnter});
  plant(kLwChargePhys, {kGroundStep});
  // A length of 14 with the counter at 13 makes this the frame on which the charge runs out. The
  // rate and the re-hit countdown are still handled before the release entry is called.
  attr(0xAC, 14.0f);
  f.set_u32(kFighter + 0x2340, 13);
  f.set_u32(kFighter + 0x65C, 0x100);
  run(kLwChargeAnim);
  // Skips the four calls made by the charge entry.
  EXPECT_EQ(targets_since(4), (std::vector<u32>{kSetRate, kCheckRehit, kLwReleaseEnter}));
  run(kLwChargeIasa);
  // The button is held, so the input callback adds no second release.
  EXPECT_EQ(f.calls_to(kLwReleaseEnter).size(), 1u);
  run(kLwChargePhys);
  EXPECT_EQ(f.calls_to(kGroundStep).size(), 1u);
}

TEST_F(BriskoDownCharge, ReleaseEntersFramesAndBlends) {
  plant(kLwReleaseEnter, {kChangeMotionState, kFirstFrame, kChargeDamage});
  run(kLwReleaseEnter);
  EXPECT_EQ(state_changes().at(0).state, 347u);
  EXPECT_EQ(state_changes().at(0).frame, 13.0);
  EXPECT_EQ(f.calls_to(kChargeDamage).size(), 1u);
  expect_callbacks();

  plant(kLwReleaseAnim, {kThink, kCheckRehit, kFramesLeft, kWait});
  plant(kLwReleasePhys, {kGroundStep, kSetHitPos, kBlend});
  f.set_u32(kFighter + 0x2340, 14);
  run(kLwReleaseAnim);
  EXPECT_EQ(word(0x2340), 15u);
  // No answer is set for the end check, so it gives 0 and the callback moves on to kWait, the
  // reverse of the up release test.
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  f.set_u32(kFighter + 0x2340, 18);
  run(kLwReleasePhys);
  // The blend's share at frame 18 fits (18 - 14) / 5 = 0.8, a shorter span than the up attack's
  // ten frames. The comparison allows for rounding in single precision.
  EXPECT_FLOAT_EQ(f32(f.calls_to(kBlend).at(0).farg(1)), 0.8f);
  f.set_u32(kFighter + 0x2340, 19);
  run(kLwReleasePhys);
  // The calls of both runs are counted together, so a single kSetHitPos means that frame 18 did
  // not use it and frame 19 did: from there on the position is set directly, with no blend.
  EXPECT_EQ(f.calls_to(kSetHitPos).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_brisko_charge_attacks_smoke
