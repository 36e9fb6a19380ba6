// The copying kind's copies of Quiralle's reflector and Duorask's ice on the
// port fixture: entries, effect callbacks, the reflector steps, the hover,
// the swaps; the ice's forming, launch and loss, the hop and the part query.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_quiralle_duorask_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint0;
using puvel_special_test::kParts;

// Guest addresses used in two ways: a test hands them to plant as the callees a routine may reach,
// then looks them up again with calls_to or order to see which were reached, how often and with
// what arguments. A constant that does not match the address the tested routine calls breaks both
// uses.
constexpr u32 kAnimReset = 0x8006EBA4, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730,
              kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kGroundStep = 0x80082708, kAirStep = 0x80081D0C,
              kGroundPhys = 0x80084F3C, kAirPhys = 0x80084EEC, kSpawn = 0x8005FDDC, kReflect = 0x8007B23C,
              kReflectPhys = 0x8007AEF8, kFallStep = 0x8007D494, kQuickAir = 0x8007CF58, kSetAccessory = 0x8007E620,
              kBone = 0x8007500C, kAttach = 0x8000C2F8, kJointPos = 0x8000B1CC, kIceSpawn = 0x802C1590,
              kIceLaunch = 0x802C16F8, kIceDestroy = 0x802C17DC, kVoice = 0x800881D8, kSfx = 0x80088148,
              kLanding = 0x800D5CB0;

// Loads the reflector unit with small round inputs that the assertions can be worked out from: a
// hover count of 2, a divisor of 2.0, a gravity of 0.25 and a current frame of 4.0. Part entries
// are 16 bytes apart, so offset 0x10 is part 1, whose joint the effect callbacks must pass on.
struct Quiralle : puvel_special_test::PuvelSpecialFixture {
  Quiralle() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialquiralle") {
    f.set_u32(kAttrs + 0x2A8, 2);
    attr(0x2AC, 2.0f);
    attr(0x2B0, 0.25f);
    f.set_u32(kParts + 0x10, kJoint0);
    set_field(0x894, 4.0f);
  }
};

TEST_F(Quiralle, EntriesAndTheEffectCallbacks) {
  // The ground entry must reach state 465 and the air entry 466, each leaving its own effect
  // callback at 0x21BC. Both clear the step word, preset to 2 so that the clearing shows, and copy
  // the hover count of 2 from the attributes to 0x2340.
  for (const auto& [fn, state, cb] :
       {std::tuple{0x80105B2Cu, 465u, 0x80105A34u}, std::tuple{0x80105BA8u, 466u, 0x80105AB0u}}) {
    f.clear_calls();
    plant(fn, {kChangeMotionState, kAnimReset});
    f.set_u32(kFighter + 0x2200, 2);
    set_field(0x80, 8.0f);
    set_field(0x84, 3.0f);
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(word(0x2340), 2u);
    EXPECT_EQ(word(0x21BC), cb);
  }
  // These two values come from the air entry, the last row of the loop: 8.0 divided by the
  // attribute 2.0 gives 4.0, and the vertical speed of 3.0 is dropped to zero.
  EXPECT_EQ(field(0x80), 4.0f);
  EXPECT_EQ(field(0x84), 0.0f);
  for (const auto& [fn, id] : {std::pair{0x80105A34u, 1206u}, std::pair{0x80105AB0u, 1207u}}) {
    f.clear_calls();
    // The byte is cleared once, before the first of two runs, so the second run meets whatever the
    // first left there and must not spawn again. The callback also empties its own slot at 0x21BC.
    f.set_u8(kFighter + 0x2219, 0);
    plant(fn, {kSpawn});
    run(fn);
    run(fn);
    EXPECT_EQ(f.calls_to(kSpawn).size(), 1u);
    EXPECT_EQ(f.calls_to(kSpawn).at(0).arg(3), id);
    EXPECT_EQ(f.calls_to(kSpawn).at(0).arg(5), kJoint0);
    EXPECT_EQ(word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(word(0x21BC), 0u);
  }
}

TEST_F(Quiralle, AnimCreatesTheReflectorOnceAndClearsTheFlagWhenOff) {
  for (const auto& [fn, ending] : {std::pair{0x80105C3Cu, kWait}, std::pair{0x80105CD0u, kFall}}) {
    f.clear_calls();
    plant(fn, {kReflect, kFramesLeft, ending});
    // While frames remain, step 1 creates the reflector on the first run and the second run adds
    // no other. The planted callee leaves the flag byte alone, so 0x11 has to survive both runs.
    answer(kFramesLeft, 1);
    f.set_u32(kFighter + 0x2200, 1);
    f.set_u8(kFighter + 0x2218, 0x11);
    run(fn);
    run(fn);
    EXPECT_EQ(f.calls_to(kReflect).size(), 1u);
    EXPECT_EQ(f.calls_to(kReflect).at(0).arg(4), kAttrs + 0x400);
    EXPECT_EQ(f.calls_to(kReflect).at(0).arg(5), 0x80105FECu);
    EXPECT_EQ(byte(0x2218), 0x11);
    // Step 0 drops only bit 0x10: 0x11 becomes 0x01, so the neighbouring bit is kept. With no
    // frames left the same run also goes to wait on the ground or to fall in the air.
    f.set_u32(kFighter + 0x2200, 0);
    answer(kFramesLeft, 0);
    run(fn);
    EXPECT_EQ(byte(0x2218), 0x01);
    EXPECT_EQ(f.calls_to(ending).size(), 1u);
  }
}

TEST_F(Quiralle, PhysicsHoversBeforeItsGravity) {
  plant(0x80105D6C, {kGroundPhys, kReflectPhys});
  run(0x80105D6C);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhys, kReflectPhys}));
  f.clear_calls();
  plant(0x80105DA0, {kFallStep, kQuickAir, kReflectPhys});
  set_field(0x170, 3.0f);
  // A counter of 1 covers one frame: the first run lowers it to 0 and skips the fall step, and the
  // second finds 0 and falls with gravity 0.25 and limit 3.0. The quick air step runs in both
  // frames, so the hover holds back gravity alone.
  f.set_u32(kFighter + 0x2340, 1);
  run(0x80105DA0);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_TRUE(f.calls_to(kFallStep).empty());
  run(0x80105DA0);
  EXPECT_EQ(f.calls_to(kFallStep).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kFallStep).at(0).farg(2), 3.0);
  EXPECT_EQ(f.calls_to(kQuickAir).size(), 2u);
  // These two callbacks have nothing to do, so a run must leave no stores in the log.
  for (const u32 fn : {0x80105D64u, 0x80105D68u}) {
    run(fn);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Quiralle, SwapsKeepTheFrameAndRecreateAReflector) {
  for (const auto& [fn, air, state] : {std::tuple{0x80105E8Cu, true, 466u}, std::tuple{0x80105F3Cu, false, 465u}}) {
    f.clear_calls();
    plant(fn, {air ? kToAir : kToGround, kChangeMotionState, kReflect});
    // Bit 0x80 is set while the word at 0x21D4 is empty, so the swap has to put the effect's
    // callback back after the state change. Step 2 means a reflector exists and must be created
    // again. The frame of 4.0 comes from the fixture and shows that the animation carries on
    // instead of restarting.
    f.set_u8(kFighter + 0x2219, 0x80);
    f.set_u32(kFighter + 0x21D4, 0);
    f.set_u32(kFighter + 0x2200, 2);
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(state_changes().at(0).flags, 0x0C4C508Eu);
    EXPECT_EQ(state_changes().at(0).frame, 4.0);
    EXPECT_EQ(word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(f.calls_to(kReflect).size(), 1u);
  }
  // The two collision steps answer in opposite senses: 0 from the ground step means the ground was
  // lost, while 1 from the air step means a landing. The swap itself is planted, so only the
  // hand-off is tested here.
  for (const auto& [fn, step, result, swap] :
       {std::tuple{0x80105E14u, kGroundStep, 0u, 0x80105E8Cu}, std::tuple{0x80105E50u, kAirStep, 1u, 0x80105F3Cu}}) {
    f.clear_calls();
    plant(fn, {step, swap});
    answer(step, result);
    run(fn);
    EXPECT_EQ(f.calls_to(swap).size(), 1u);
  }
}

// Loads the ice unit. The word 0xD0 is reached through the pointer at 0x80459B88 + 0x28 and then
// offset 0x10, and the bone lookup answers 31, so part 31 has to hold the joint that the accessory
// is attached to. The four attributes are the hop speed, the landing value and the ice's two
// offsets.
struct Duorask : puvel_special_test::PuvelSpecialFixture {
  Duorask() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialduorask") {
    f.set_u32(0x80459B88 + 0x28, 0x80690000);
    f.set_u32(0x80690010, 0xD0);
    f.set_u32(kParts + 16 * 31, kJoint0);
    answer(kBone, 31);
    attr(0x39C, 2.5f);
    attr(0x3A0, 9.0f);
    attr(0x3A4, 3.0f);
    attr(0x3A8, 4.0f);
  }
};

TEST_F(Duorask, EntriesGiveTheAccessoryAndTheFirstAirUseHops) {
  for (const auto& fn : {0x80108D64u, 0x80108E14u}) {
    plant(fn, {kChangeMotionState, kAnimReset, kSetAccessory, kBone, kAttach});
  }
  // A leftover ice word must not carry over into a new use, so the entry has to replace the 7 with
  // zero.
  f.set_u32(kFighter + 0x22EC, 7);
  run(0x80108D64);
  EXPECT_EQ(state_changes().at(0).state, 453u);
  EXPECT_EQ(word(0x22EC), 0u);
  EXPECT_EQ(word(0x21BC), 0x801090D4u);
  EXPECT_EQ(f.calls_to(kSetAccessory).at(0).arg(4), 0xD0u);
  EXPECT_EQ(f.calls_to(kAttach).at(0).arg(4), kJoint0);
  // The first air use sets the vertical speed to 2.5 and marks the hop as used. Calls are not
  // cleared between runs, which is why this state change sits at index 1.
  run(0x80108E14);
  EXPECT_EQ(state_changes().at(1).state, 454u);
  EXPECT_EQ(field(0x84), 2.5f);
  EXPECT_EQ(word(0x22F0), 1u);
  EXPECT_EQ(field(0x22F4), 0.0f);
  // With the hop already used, the speed has to stay at the zero set here, and the ice offset
  // becomes -10.0 instead of 0.0.
  set_field(0x84, 0.0f);
  run(0x80108E14);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(field(0x22F4), -10.0f);
}

TEST_F(Duorask, PerFrameCallbackFormsAndLaunchesTheIce) {
  constexpr u32 fn = 0x801090D4, kIce = 0x806A0000;
  // The sound routine is listed twice because launching and forming each have their own call to
  // it.
  plant(fn, {kIceLaunch, kVoice, kSfx, kJointPos, kIceSpawn, kSfx});
  // Writes a zero position through the pointer in r5, so the spawn coordinates checked below
  // consist of the offsets alone.
  stand_in(kJointPos, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, cpu.regs.gpr[5] + i, 0);
  });
  // A launch request with no ice held does nothing, and the request is left at 2 rather than
  // consumed.
  f.set_u32(kFighter + 0x2200, 2);
  run(fn);
  EXPECT_EQ(word(0x2200), 2u);
  EXPECT_TRUE(order().empty());
  // Request 1 forms the ice, keeps it at 0x22EC, installs the hook at 0x21E4 and clears the
  // request, so the next frame does not form a second one.
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x22F4, -10.0f);
  answer(kIceSpawn, kIce);
  run(fn);
  const auto spawn = f.calls_to(kIceSpawn).at(0);
  EXPECT_EQ(spawn.arg(5), 133u);
  EXPECT_EQ(single(spawn.arg(4)), 3.0f);       // 0 + 3.0 * 1.0
  EXPECT_EQ(single(spawn.arg(4) + 4), -6.0f);  // 0 + (4.0 - 10.0)
  EXPECT_EQ(word(0x22EC), kIce);
  EXPECT_EQ(word(0x21E4), 0x800EE74Cu);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(f.calls_to(kSfx).at(0).arg(4), 130021u);
  // Launching passes the held ice on and then forgets it, so later clean-up will not destroy an
  // ice that has already left.
  f.set_u32(kFighter + 0x2200, 2);
  run(fn);
  EXPECT_EQ(f.calls_to(kIceLaunch).at(0).arg(3), kIce);
  EXPECT_EQ(f.calls_to(kVoice).at(0).arg(4), 140091u);
  EXPECT_EQ(f.calls_to(kSfx).at(1).arg(4), 130024u);
  EXPECT_EQ(word(0x22EC), 0u);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(Duorask, IceIsLostOnLeavingOrReachingTheGround) {
  constexpr u32 kIce = 0x806A0000;
  plant(0x80108CE8, {});
  f.set_u32(kFighter + 0x22EC, kIce);
  // The loss callback compares r4 with the held ice: a different pointer, here one higher, must
  // leave the word alone, and only the matching one clears it.
  f.cpu().regs.gpr[4] = kIce + 1;
  run(0x80108CE8);
  EXPECT_EQ(word(0x22EC), kIce);
  f.cpu().regs.gpr[4] = kIce;
  run(0x80108CE8);
  EXPECT_EQ(word(0x22EC), 0u);

  plant(0x80108D04, {kIceDestroy});
  // With nothing held the destroy routine must not be called. Once an ice is set it is called once
  // and the word is cleared.
  run(0x80108D04);
  EXPECT_TRUE(f.calls_to(kIceDestroy).empty());
  f.set_u32(kFighter + 0x22EC, kIce);
  run(0x80108D04);
  EXPECT_EQ(f.calls_to(kIceDestroy).size(), 1u);
  EXPECT_EQ(word(0x22EC), 0u);

  plant(0x80108FBC, {kGroundStep, kIceDestroy, kFall});
  plant(0x80109030, {kAirStep, kIceDestroy, kLanding});
  answer(kGroundStep, 0);
  answer(kAirStep, 1);
  // Losing the ground destroys the ice before any launch and then falls. The expected count is 2
  // because the earlier destroy is still in the call list.
  f.set_u32(kFighter + 0x22EC, kIce);
  run(0x80108FBC);
  EXPECT_EQ(f.calls_to(kIceDestroy).size(), 2u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  // Landing gives the hop back and resets the ice offset, so the next air use hops again. The
  // landing call receives the attribute value 9.0.
  f.set_u32(kFighter + 0x22F0, 1);
  set_field(0x22F4, -10.0f);
  run(0x80109030);
  EXPECT_EQ(word(0x22F0), 0u);
  EXPECT_EQ(field(0x22F4), 0.0f);
  EXPECT_EQ(f.calls_to(kLanding).at(0).farg(1), 9.0);
  // Any nonzero answer counts as landed, even one with just the high bit set. On 0 the hop mark
  // has to stay, otherwise each air frame would renew the hop.
  for (const u32 landed : {0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(landed);
    f.clear_calls();
    answer(kAirStep, landed);
    f.set_u32(kFighter + 0x22F0, 1);
    run(0x80109030);
    EXPECT_EQ(f.calls_to(kLanding).size(), landed != 0 ? 1u : 0u);
    EXPECT_EQ(word(0x22F0), landed != 0 ? 0u : 1u);
  }
}

TEST_F(Duorask, MechanicalRowsAndThePartQuery) {
  const std::vector<std::tuple<u32, u32, u32>> rows{{0x80108EFC, kFramesLeft, kWait}, {0x80108F38, kFramesLeft, kFall}};
  answer(kFramesLeft, 0);
  for (const auto& [fn, test, ending] : rows) {
    f.clear_calls();
    plant(fn, {test, ending});
    run(fn);
    EXPECT_EQ(f.calls_to(ending).size(), 1u);
  }
  plant(0x80108F7C, {kGroundPhys});
  plant(0x80108F9C, {kAirPhys});
  f.clear_calls();
  run(0x80108F7C);
  run(0x80108F9C);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhys, kAirPhys}));
  for (const u32 fn : {0x80108F74u, 0x80108F78u}) {
    run(fn);
    EXPECT_TRUE(log.empty());
  }
  // The routine asks for part 52 and returns the answer as it came. 0x85 has its top byte bit set,
  // so sign extension would show up as 0xFFFFFF85.
  plant(0x80109238, {kBone});
  answer(kBone, 0x85);
  run(0x80109238);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x85u);
  EXPECT_EQ(f.calls_to(kBone).back().arg(4), 52u);
}

}  // namespace
}  // namespace korv::game::ft_puvel_quiralle_duorask_smoke
