// Bellun's neutral and side specials on the port fixture: the variant draw
// and its history, the entries and switches that keep the frame and put
// the spawn callback back, the fireball with its effect and the clone
// kind's pill, the cape's making, hitlag and removal, the area effect with
// the one push per stay in the air, and the reflector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_bellun_neutral_side_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kNeutral[] = "vantor/ft/kinds/ftBellun/ftbellunspecialn";
constexpr char kSide[] = "vantor/ft/kinds/ftBellun/ftbellunspecials";

constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kBone = 0x8007500C, kJointPos = 0x8000B1CC, kEffect = 0x8005FDDC;
constexpr u32 kGroundLost = 0x80082708, kGroundLostEdge = 0x800827A0, kLanded = 0x80081D0C;

// Neutral special.
constexpr u32 kRandom = 0x800E0D1C, kNEnter = 0x800E0DA8, kNAnim = 0x800E0E18, kNIasa = 0x800E0E54;
constexpr u32 kNPhys = 0x800E0E84, kNColl = 0x800E0EA4, kSpawn = 0x800E0EE0, kAirNEnter = 0x800E1040;
constexpr u32 kAirNAnim = 0x800E10B0, kAirNIasa = 0x800E10EC, kAirNPhys = 0x800E111C, kAirNColl = 0x800E113C;
constexpr u32 kNToAir = 0x800E1178, kNToGround = 0x800E11E0;
constexpr u32 kRandi = 0x80380580, kFireball = 0x8029B6F8, kPill = 0x802C0510;

// Side special.
constexpr u32 kCreateCape = 0x800E1248, kReset = 0x800E132C, kRemoveCape = 0x800E1368;
constexpr u32 kEnterHitlag = 0x800E13C8, kExitHitlag = 0x800E13F8, kCheckRemove = 0x800E1428;
constexpr u32 kSEnter = 0x800E1450, kAirSEnter = 0x800E14C8, kSAnim = 0x800E1550, kAirSAnim = 0x800E158C;
constexpr u32 kSIasa = 0x800E15C8, kAirSIasa = 0x800E15CC, kSPhys = 0x800E15D0, kAirSPhys = 0x800E16E0;
constexpr u32 kSColl = 0x800E1840, kAirSColl = 0x800E187C, kSToAir = 0x800E18B8, kSToGround = 0x800E198C;
constexpr u32 kCapeSpawn = 0x802B2560, kCapeRemove = 0x802B2674, kCapePause = 0x802B26C0, kCapeResume = 0x802B26E0;
constexpr u32 kAreaEffect = 0x800119DC, kGroundPhys = 0x80084F3C, kReflect = 0x8007B23C, kReflectStep = 0x8007AEF8;
constexpr u32 kFall = 0x8007D494, kFallBasic = 0x8007D4B8, kDecel = 0x8007CE94;

constexpr u32 kAttrs = 0x80640000, kParts = 0x80641000, kJoint = 0x80642000, kCape = 0x80643000;

// The part lookup answers 3 whatever part is asked for, and entry 3 of the 16-byte part table
// holds kJoint, so a test can follow the joint from the lookup to the position call. Attributes
// are reached through 0x2D4, and 12.0 at 0x894 is the frame that the ground and air switches must
// pass on.
struct BellunSpecials : ft_state_test::FighterStateFixture {
  BellunSpecials() {
    f.register_unit(kNeutral);
    f.register_unit(kSide);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 16 * 3, kJoint);
    answer(kBone, 3);
    set_field(0x894, 12.0f);
  }
};

TEST_F(BellunSpecials, DrawNeverRepeatsTheLastTwoVariants) {
  plant(kRandom, {kRandi});
  // 9 is outside the variants 0 to 8, so nothing is left out, the draw is among nine and answer 4
  // gives variant 4. The history then reads 4, 9, which is where the second draw starts.
  f.set_u32(kFighter + 0x222C, 9);
  f.set_u32(kFighter + 0x2230, 9);
  answer(kRandi, 4);
  run(kRandom);
  EXPECT_EQ(f.cpu().regs.gpr[3], 4u);
  EXPECT_EQ(f.calls_to(kRandi).back().arg(3), 9u);
  EXPECT_EQ(word(0x222C), 4u);
  EXPECT_EQ(word(0x2230), 9u);
  answer(kRandi, 7);
  run(kRandom);
  const auto draw = f.calls_to(kRandi).back();
  EXPECT_EQ(draw.arg(3), 8u);
  // The candidate list lies in the caller's frame, 0x14 above the stack pointer recorded at the
  // call. It is 0, 1, 2, 3, 5, 6, 7, 8, so index 4 holds 5 and answer 7 gives variant 8.
  EXPECT_EQ(rt::read32(f.cpu(), draw.sp + 0x14 + 4 * 4), 5u);  // 4 left out of the list
  EXPECT_EQ(f.cpu().regs.gpr[3], 8u);
  EXPECT_EQ(word(0x2230), 4u);
}

TEST_F(BellunSpecials, NeutralEntriesCallbacksAndSwitches) {
  for (const u32 fn : {kNEnter, kAirNEnter}) plant(fn, {kChangeMotionState, kAnimStep});
  plant(kNAnim, {kFramesLeft, 0x8008A2BC});
  plant(kAirNAnim, {kFramesLeft, 0x800CC730});
  plant(kNIasa, {0x8008A4D4});
  plant(kAirNIasa, {0x800CCAAC});
  plant(kNPhys, {kGroundPhys});
  plant(kAirNPhys, {0x80084DB0});
  plant(kNColl, {kGroundLost, kNToAir}, {kNToAir});
  plant(kAirNColl, {kLanded, kNToGround}, {kNToGround});
  plant_sites(kNToAir, {kToAir, kChangeMotionState});
  plant_sites(kNToGround, {kToGround, kChangeMotionState});
  stand_in(kToAir);
  stand_in(kToGround);
  // All ones show that the entry clears the whole word at 0x2210 and not just the request bit.
  f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
  run(kNEnter);
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80612200: 00000000", "80612210: 00000000", "806121BC: 800E0EE0"}));
  run(kAirNEnter);
  EXPECT_EQ(state_changes().at(0).state, 343u);
  EXPECT_EQ(state_changes().at(1).state, 344u);
  f.set_u32(kFighter + 0x2200, 1);
  for (const u32 fn : {kNAnim, kAirNAnim, kNIasa, kAirNIasa, kNPhys, kAirNPhys}) run(fn);
  // Each callee belongs to one of the six functions just run, so a count of one for each shows
  // that no callback calls its ground or air counterpart's.
  for (const u32 callee : {0x8008A2BCu, 0x800CC730u, 0x8008A4D4u, 0x800CCAACu, kGroundPhys, 0x80084DB0u})
    EXPECT_EQ(f.calls_to(callee).size(), 1u) << std::hex << callee;
  // The two collision checks work in opposite senses. The ground one has no answer set and goes to
  // the air on zero, while the air one goes to the ground on a nonzero answer.
  answer(kLanded, 1);
  // The callback slot is emptied first, so the spawn address found there at the end can only come
  // from the switches.
  f.set_u32(kFighter + 0x21BC, 0);
  run(kNColl);
  run(kAirNColl);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[2].state, 344u);
  EXPECT_EQ(changes[3].state, 343u);
  for (const auto& c : {changes[2], changes[3]}) {
    EXPECT_EQ(c.flags, 0x5000u);
    EXPECT_EQ(c.frame, 12.0);
  }
  EXPECT_EQ(f.calls_to(kToAir).at(0).arg(3), kFighter);
  EXPECT_EQ(word(0x21BC), 0x800E0EE0u);
  EXPECT_EQ(word(0x2210), 0u);
}

TEST_F(BellunSpecials, SpawnMakesAFireballForBellunAndAPillOtherwise) {
  plant(kSpawn, {kBone, kJointPos, kRandi, kPill, kFireball, kBone, kEffect});
  set_field(0x2C, -1.0f);
  run(kSpawn);  // no request: nothing
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(fighter_stores().empty());
  // 0x80 is the request and 0x01 an unrelated bit. Spawning has to clear the first and leave the
  // second, or the next frame would spawn again or lose other flags.
  f.set_u8(kFighter + 0x2210, 0x81);
  run(kSpawn);
  EXPECT_EQ(byte(0x2210), 0x01);
  const auto fireball = f.calls_to(kFireball).at(0);
  const u32 position = f.calls_to(kJointPos).at(0).arg(5);
  EXPECT_EQ(f.calls_to(kJointPos)[0].arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kBone)[0].arg(4), 23u);
  // The projectile gets the same buffer that the position call filled, so the two calls have to
  // stay in this order.
  EXPECT_EQ(fireball.arg(4), position);
  EXPECT_EQ(fireball.arg(5), 48u);
  EXPECT_EQ(fireball.farg(1), -1.0);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1146u);
  EXPECT_EQ(effect.arg(5), kJoint);
  // The effect gets the address of the facing and not its value, so no float argument goes with
  // the call.
  EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
  EXPECT_FALSE(effect.float_args());
  f.clear_calls();
  // Kind 21 draws a variant first: with history 9, 9 answer 2 gives variant 2, which is both
  // passed to the pill and stored as the newest history word. The number after it is 49 where the
  // fireball has 48.
  f.set_u32(kFighter + 4, 21);
  f.set_u8(kFighter + 0x2210, 0x80);
  f.set_u32(kFighter + 0x222C, 9);
  f.set_u32(kFighter + 0x2230, 9);
  answer(kRandi, 2);
  run(kSpawn);
  const auto pill = f.calls_to(kPill).at(0);
  EXPECT_EQ(pill.arg(5), 2u);
  EXPECT_EQ(pill.arg(6), 49u);
  EXPECT_TRUE(f.calls_to(kEffect).empty());
  EXPECT_EQ(word(0x222C), 2u);
}

TEST_F(BellunSpecials, CapeIsMadeOnceAndFollowsHitlag) {
  plant(kCreateCape, {kBone, kJointPos, kBone, kCapeSpawn});
  answer(kCapeSpawn, kCape);
  f.set_u32(kAttrs + 0x14, 0x4B);
  run(kCreateCape);
  const auto spawn = f.calls_to(kCapeSpawn).at(0);
  EXPECT_EQ(spawn.arg(5), 3u);
  EXPECT_EQ(spawn.arg(6), 0x4Bu);
  EXPECT_EQ(spawn.farg(1), 1.0);
  // The guard word is stored first and the cape pointer goes to two fields. The next four stores
  // install the damage callback twice and the two hitlag callbacks. The last one empties the slot
  // that holds the create callback, so it is not called again.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80612208: 00000001", "8061223C: 80643000", "80611984: 80643000",
                                      "806121E4: 800E0A00", "806121DC: 800E0A00", "806121D4: 800E13C8",
                                      "806121D8: 800E13F8", "806121BC: 00000000"}));
  run(kCreateCape);  // already made
  EXPECT_EQ(f.calls_to(kCapeSpawn).size(), 1u);
  plant(kEnterHitlag, {kCapePause});
  plant(kExitHitlag, {kCapeResume});
  run(kEnterHitlag);
  EXPECT_EQ(f.calls_to(kCapePause).at(0).arg(3), kCape);
  plant_sites(kRemoveCape, {kCapeRemove, kExitHitlag});
  stand_in(kCapeRemove);
  run(kRemoveCape);
  EXPECT_EQ(f.calls_to(kCapeRemove).at(0).arg(3), kCape);
  // The exit hook has not been run by itself up to here, so this one resume comes from the
  // removal, which calls the exit hook as well as the cape's own removal.
  EXPECT_EQ(f.calls_to(kCapeResume).size(), 1u);
  EXPECT_EQ(word(0x223C), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  run(kRemoveCape);  // no cape: nothing
  EXPECT_EQ(f.calls_to(kCapeRemove).size(), 1u);
  plant_sites(kReset, {kExitHitlag});
  // The removal has already emptied the callbacks, so one is put back to show that reset clears it
  // too, even with no cape present.
  f.set_u32(kFighter + 0x21E4, 0x800E0A00);
  run(kReset);
  EXPECT_EQ(word(0x21E4), 0u);
  // The answer is 1 outside the move's two states and 0 inside them, so a switch between ground
  // 345 and air 346 keeps the cape.
  for (const auto& [state, removed] : std::vector<std::pair<u32, u32>>{{344, 1}, {345, 0}, {346, 0}, {347, 1}}) {
    f.set_u32(kFighter + 0x10, state);
    run(kCheckRemove);
    EXPECT_EQ(f.cpu().regs.gpr[3], removed) << state;
  }
}

TEST_F(BellunSpecials, SideEntriesPhysicsAndSwitches) {
  for (const u32 fn : {kSEnter, kAirSEnter}) plant(fn, {kChangeMotionState, kAnimStep});
  plant(kSAnim, {kFramesLeft, 0x8008A2BC});
  plant(kAirSAnim, {kFramesLeft, 0x800CC730});
  plant(kSPhys, {kBone, kJointPos, kAreaEffect, kGroundPhys, kReflect, kReflectStep});
  plant(kAirSPhys, {kBone, kJointPos, kAreaEffect, kFall, kFallBasic, kDecel, kReflect, kReflectStep});
  plant(kSColl, {kGroundLostEdge, kSToAir}, {kSToAir});
  plant(kAirSColl, {kLanded, kSToGround}, {kSToGround});
  plant_sites(kSToAir, {kToAir, kChangeMotionState});
  plant_sites(kSToGround, {kToGround, kChangeMotionState});
  stand_in(kToAir);
  stand_in(kToGround);
  f.set_f32(kAttrs, 2.0f);
  set_field(0x80, 5.0f);
  run(kAirSEnter);
  // The entry divides the horizontal speed by attribute 0x00: 5.0 / 2.0 = 2.5.
  EXPECT_EQ(field(0x80), 2.5f);
  run(kSEnter);
  // Just the stores of the ground entry are listed. It zeroes the vertical speed and the move's
  // words, then installs the callback that makes the cape. The word at 0x2238 is not among them,
  // so a new entry alone does not give the push back.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80610084: 00000000", "80612208: 00000000", "80612204: 00000000",
                                      "80612200: 00000000", "80612340: 00000000", "806121BC: 800E1248"}));
  run(kSIasa);
  run(kAirSIasa);
  run(kSAnim);
  run(kAirSAnim);
  // The ground signal: the area effect 3.0 ahead, the reflector switched on.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2204, 1);
  f.set_f32(kAttrs + 0x08, 4.0f);
  run(kSPhys);
  // Handling the request turns 1 into 2, which keeps the area effect from being made again on the
  // next frame.
  EXPECT_EQ(word(0x2200), 2u);
  EXPECT_EQ(word(0x2340), 1u);
  const auto area = f.calls_to(kAreaEffect).at(0);
  EXPECT_EQ(area.arg(4), 120u);
  EXPECT_EQ(area.farg(1), f64(0.9f));
  EXPECT_EQ(area.farg(2), f64(0.02f));
  EXPECT_EQ(area.farg(3), f64(f32(3.141592653589793 / 3.0)));
  // The reflector is given the address of its attributes at 0x60 and not the values, so those
  // attributes have to stay in place during the call.
  EXPECT_EQ(f.calls_to(kReflect).at(0).arg(4), kAttrs + 0x60);
  // The air signal: one push per stay in the air.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2238, 0);
  run(kAirSPhys);
  // 0x2238 was zero, so the push sets the vertical speed to attribute 0x08 and marks itself as
  // spent. The request then sends the frame to the move's own fall.
  EXPECT_EQ(field(0x84), 4.0f);
  EXPECT_EQ(word(0x2238), 1u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  f.set_u32(kFighter + 0x2200, 1);
  run(kAirSPhys);
  // The push is spent, so the same request now sets the vertical speed to zero instead of 4.0.
  EXPECT_EQ(field(0x84), 0.0f);
  f.set_u32(kFighter + 0x2200, 0);
  f.set_u32(kFighter + 0x2204, 0);
  run(kAirSPhys);
  // This is the third air step but the first plain fall, since both earlier ones had a signal
  // pending. With 0x2204 at zero the reflector word goes back to zero as well.
  EXPECT_EQ(f.calls_to(kFallBasic).size(), 1u);
  EXPECT_EQ(word(0x2340), 0u);
  // Switches keep the reflector and the callbacks.
  f.set_u32(kFighter + 0x2340, 1);
  f.set_u32(kFighter + 0x223C, kCape);
  f.set_u32(kFighter + 0x2200, 1);
  answer(kLanded, 1);
  run(kSColl);
  // The switch marks the pending request as handled, sets the reflector's 0x10 bit again and
  // restores the damage and cape callbacks. Without this, going over an edge would end the
  // reflector or leave the cape without its callbacks.
  EXPECT_EQ(word(0x2200), 2u);
  EXPECT_EQ(byte(0x2218) & 0x10, 0x10);
  EXPECT_EQ(word(0x21DC), 0x800E0A00u);
  EXPECT_EQ(word(0x21BC), 0x800E1248u);
  f.set_u32(kFighter + 0x2238, 1);
  run(kAirSColl);
  // Landing clears the mark, which is what allows one more push in the next stay in the air.
  EXPECT_EQ(word(0x2238), 0u);
  const auto changes = state_changes();
  EXPECT_EQ(changes.at(changes.size() - 2).state, 346u);
  EXPECT_EQ(changes.back().state, 345u);
  EXPECT_EQ(changes.back().flags, 0x0C4C508Cu);
}

}  // namespace
}  // namespace korv::game::ft_bellun_neutral_side_smoke
