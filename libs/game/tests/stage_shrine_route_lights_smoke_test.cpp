// The shrine route's swinging object and light rig on the port fixture: the
// sway and its bounce, the orbiting joint, the rig's set-up and its update
// around player 1.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_shrine_route_lights_smoke_test {
namespace stage_shrine_route_lights_smoke_test {
namespace {

// Exercises the swinging object and the light rig through their entry points, with engine calls
// replaced by stubs that return fixed or queued values. ShrineLights holds the stubs and the
// object with its root joint and ground data; LightRig adds the linked list of lights that set-up
// scans. Tests write the starting state, call one function, and compare guest memory and recorded
// calls with values worked out by hand. Many stubs do nothing at all, so flags change in memory
// only where the tested code stores them itself.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kOrbit = 0x80621000;
constexpr u32 kLists = 0x80630000, kLightGObj = 0x80640000, kLights = 0x80650000, kFighter = 0x80660000;
constexpr u32 kConfig = 0x803E5A58, kDirInit = 0x803B8360;
constexpr u32 kMatStart = 0x801C94D8, kPart = 0x801C3FA4, kRandf = 0x80380528, kRandi = 0x80380580,
              kCos = 0x80326240, kSin = 0x803263D4, kDirty = 0x803732E8, kAssert = 0x80388220,
              kAnimObj = 0x8000B134, kOsReport = 0x803456A8, kGetFlags = 0x8036539C, kSetFlags = 0x803653B4,
              kClearFlags = 0x803653CC, kSetColour = 0x80366CA4, kGetColour = 0x80366CB0, kSpot = 0x80366CBC,
              kAttn = 0x80366CD0, kSetPos = 0x80366CE8, kGetPos = 0x80366D70, kSetInterest = 0x80366DB0,
              kGetInterest = 0x80366E38, kLoadDesc = 0x803672DC, kP1 = 0x801C57A4, kFighterPos = 0x80086644,
              kVecSub = 0x8000D4C4, kVecAdd = 0x8000D46C, kNormalize = 0x8000D2EC;
constexpr u32 kSwingOnInit = 0x80209AF0, kSwing = 0x80209BEC, kReplace = 0x8020A8A4, kRigOnInit = 0x8020A104,
              kConfigure = 0x8020AA40, kUpdate = 0x8020A21C;

constexpr u32 light(u32 n) { return kLights + 0x40 * n; }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }

struct ShrineLights : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  f64 randf = 0.5;

  ShrineLights() {
    f.register_unit("vantor/gr/grshrineroute");
    // These stubs only record the call. Setting or clearing flags through them leaves the light's
    // halfword as it was, which the expected flags below depend on.
    for (const u32 s : {kMatStart, kDirty, kAssert, kOsReport, kSetFlags, kClearFlags, kSetColour, kSpot, kAttn,
                        kSetPos, kSetInterest, kNormalize})
      f.stub(s);
    // Only part 10 exists; asking for another gives 0.
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 10 ? kOrbit : 0; });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    // Hands out the queued draws in order and then 0, so a test lists only the draws it cares
    // about.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // Fixed answers whatever the angle, so positions on the orbit come out as plain products.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    f.stub(kAnimObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    // Arguments go into r3 and up, in the order given.
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
};

TEST_F(ShrineLights, SwingOnInitDrawsSignedAccelerations) {
  // The draw picks the sign: 0 makes the first acceleration negative and 1 makes the second
  // positive.
  draws = {0, 1};
  randf = 0.5;
  call(kSwingOnInit, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), kOrbit);
  // A random part plus a fixed floor. The second constant is a quarter of the first, so a randf of
  // 0.5 gives three quarters of the first.
  const f32 magnitude = single(0x389268A9) * 0.5f + single(0x379268A9);
  EXPECT_EQ(word(kGround + 0xD0), bits(-magnitude));
  EXPECT_EQ(word(kGround + 0xD4), bits(magnitude));
  EXPECT_EQ(word(kGround + 0xC8), 0u);
  EXPECT_EQ(word(kOrbit + 0x38), bits(150.0f));  // 300 cos
  EXPECT_EQ(word(kOrbit + 0x3C), bits(75.0f));   // 300 sin
  EXPECT_EQ(word(kGround + 0xD8), 0u);           // 2.5 degrees x (2 * 0.5 - 1)
  EXPECT_EQ(f.calls_to(kRandf).size(), 5u);
  // The angle is rounded to single before it is widened for the call, so the expected value takes
  // the same two steps.
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), f64(f32(6.283185307179586 * 0.5)));
}

TEST_F(ShrineLights, SwayBouncesAtItsLimit) {
  // No orbiting joint, so only the root's sway is at work.
  f.set_u32(kGround + 0xC4, 0);
  // The limit is about 0.2618, so a step of 0.0008 from 0.2617 passes it. The angle must then stop
  // on the limit and the speed turn negative.
  f.set_f32(kRoot + 0x1C, 0.2617f);
  f.set_f32(kGround + 0xC8, 0.0008f);
  f.set_f32(kGround + 0xD0, 0.0001f);
  // With 0 the random part vanishes and the new acceleration is the floor alone.
  randf = 0.0;
  call(kSwing, {kGObj});
  EXPECT_EQ(word(kRoot + 0x1C), 0x3E860A92u);  // exactly the limit
  EXPECT_LT(single(word(kGround + 0xC8)), 0.0f);
  EXPECT_EQ(word(kGround + 0xD0), bits(-single(0x379268A9)));
  EXPECT_EQ(f.calls_to(kAnimObj).at(0).arg(3), kRoot);
}

TEST_F(ShrineLights, OrbitSpinWrapsPastAFullTurn) {
  f.set_u32(kGround + 0xC4, kOrbit);
  f.set_u32(kOrbit + 0x1C, 0x40C90FDB);  // the single next above 2 pi
  f.set_f32(kGround + 0xD8, 0.0f);
  call(kSwing, {kGObj});
  // The remainder shows that 2 pi is subtracted in double precision: the same value as a single
  // would leave exactly 0.
  EXPECT_NEAR(single(word(kOrbit + 0x1C)), 1.7484555e-7f, 1e-12f);
}

// A light list of `n` lights after the rig object's scan.
struct LightRig : ShrineLights {
  // Builds the chain the scan follows: the global points to the lists, the entry at +12 to a GObj
  // of kind 5, its +8 to the one of kind 12, and +0x28 there to the first light. Lights link
  // through +12, and the last link is 0.
  void make_lights(u32 n) {
    f.set_u32(0x804D782C, kLists);
    f.set_u32(kLists + 12, 0x80670000);  // a GObj of another kind first
    f.set_u16(0x80670000, 5);
    f.set_u32(0x80670000 + 8, kLightGObj);
    f.set_u16(kLightGObj, 12);
    f.set_u32(kLightGObj + 0x28, light(0));
    for (u32 k = 0; k < n; ++k) f.set_u32(light(k) + 12, k + 1 < n ? light(k + 1) : 0);
  }
};

TEST_F(LightRig, ConfigureReportsEntriesWithoutALight) {
  make_lights(10);
  // Fifteen entries of 52 bytes, with type 2 at even places and 3 at odd ones.
  for (u32 e = 0; e < 15; ++e) f.set_u32(kConfig + 52 * e + 0x1C, e % 2 == 0 ? 2 : 3);
  f.set_u16(light(1) + 8, 0x20);
  call(kConfigure, {kLightGObj});
  // Light 0 takes no entry, so nine of the ten lights use entries 0 to 8, and the six from 9 to 14
  // are reported.
  EXPECT_EQ(f.calls_to(kOsReport).size(), 6u);
  EXPECT_EQ(f.calls_to(kSetColour).size(), 9u);
  EXPECT_EQ(f.calls_to(kSetPos).at(0).arg(3), light(1));
  EXPECT_EQ(f.calls_to(kSetPos).at(0).arg(4), kConfig + 4);
  // The type from the entry with 4 added: 2 gives 6 and 3 gives 7. The 0x20 set beforehand is
  // gone.
  EXPECT_EQ(half(light(1) + 8), 6u);
  EXPECT_EQ(half(light(2) + 8), 7u);
  // Of entries 0 to 8, the odd ones 1, 3, 5 and 7 have type 3.
  EXPECT_EQ(f.calls_to(kSpot).size(), 4u);
}

TEST_F(LightRig, OnInitRecordsTheListAndAppendsTwoLights) {
  make_lights(4);
  // Answers the light's number with a high bit added. The words expected at +0x118 are the plain
  // numbers, so that bit must be dropped before storing.
  f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 0x10000 | (c.regs.gpr[3] - kLights) / 0x40; });
  u32 next_light = 0;
  f.stub(kLoadDesc, [&](rt::Cpu& c) { c.regs.gpr[3] = light(10 + next_light++); });
  f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kGetPos, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kGetInterest, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kGetColour);
  for (const u32 s : {kVecSub, kVecAdd}) f.stub(s);
  call(kRigOnInit, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), kLightGObj);
  // The count leaves out the two lights appended to the chain.
  EXPECT_EQ(word(kGround + 0x168), 4u);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(word(kGround + 0xC8 + 4 * k), light(k));
    EXPECT_EQ(word(kGround + 0x118 + 4 * k), k);
  }
  EXPECT_EQ(word(kGround + 0x16C), light(10));
  EXPECT_EQ(word(kGround + 0x170), light(11));
  EXPECT_EQ(word(light(3) + 12), light(10));
  EXPECT_EQ(word(light(10) + 12), light(11));
  EXPECT_EQ(f.calls_to(kLoadDesc).at(0).arg(3), 0x803E5D74u);
  // The first flag call hides the new follow light, ahead of those made by the update that set-up
  // runs.
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(3), light(10));
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(4), 0x20u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(LightRig, UpdateKeepsTheSixNearestAndCopiesTheNearestLight) {
  // Eight point lights at x = 10 k from a player at the origin, light 0 the
  // ambient one; the follow and specular lights after them.
  const u32 count = 8;
  f.set_u32(kGround + 0xC4, kLightGObj);
  f.set_u32(kGround + 0x168, count);
  for (u32 k = 0; k < count; ++k) {
    // The list runs backwards, with light 7 first and the ambient light last, so the sort has to
    // reorder it.
    f.set_u32(kGround + 0xC8 + 4 * k, light(count - 1 - k));
    f.set_u16(light(k) + 8, k == 0 ? 0 : 2);
  }
  f.set_u32(kGround + 0x16C, light(10));
  f.set_u32(kGround + 0x170, light(11));
  f.set_u16(light(1) + 8, 0x0026);
  // No player, so distances are measured from the origin.
  f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kGetPos, [](rt::Cpu& c) {
    const u32 n = (c.regs.gpr[3] - kLights) / 0x40;
    // Light n stands at (15n, 30), so light 1 is 33.54 away and light 2 is 42.43.
    rt::write32(c, c.regs.gpr[4], bits(15.0f * f32(n)));
    rt::write32(c, c.regs.gpr[4] + 4, bits(30.0f));
    rt::write32(c, c.regs.gpr[4] + 8, 0);
    c.regs.gpr[3] = 1;
  });
  f.stub(kGetInterest, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kGetColour, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0xC8643280); });
  std::vector<u32> colours;
  f.stub(kSetColour, [&](rt::Cpu& c) { colours.push_back(rt::read32(c, c.regs.gpr[4])); });
  for (const u32 s : {kVecSub, kVecAdd}) f.stub(s);
  call(kUpdate, {kGObj});
  // Off: the two farthest (lights 6 and 7); on: the ambient one and lights 1-5.
  std::vector<u32> off, on;
  for (const auto& c : f.calls_to(kSetFlags))
    if (c.arg(4) == 0x20) off.push_back(c.arg(3));
  for (const auto& c : f.calls_to(kClearFlags)) on.push_back(c.arg(3));
  EXPECT_EQ(off, (std::vector<u32>{light(6), light(7)}));
  EXPECT_EQ(on.size(), 6u);
  EXPECT_EQ(on.at(0), light(0));
  EXPECT_EQ(on.at(1), light(1));
  // Sorted positions 1 and 2 (33.54 and 42.43 away) are less than 50 apart:
  // red, green and blue fade by (42.43 - 33.54) / 50, truncated; alpha stays.
  ASSERT_EQ(colours.size(), 1u);
  // The factor is about 0.178: 200 gives 35.5 and then 0x23, 100 gives 17.8 and then 0x11, and 50
  // gives 8.9 and then 0x08.
  EXPECT_EQ(colours[0], 0x23110880u);
  EXPECT_EQ(f.calls_to(kSetPos).back().arg(3), light(11));
  // Light 1's 0x0026 without 0x4 and with 0x8. The 0x20 survives because the clearing stub does
  // not touch memory.
  EXPECT_EQ(half(light(11) + 8), 0x002Au);
  EXPECT_EQ(f.calls_to(kSetFlags).back().arg(4), 0x400u);
}

}  // namespace
}  // namespace stage_shrine_route_lights_smoke_test
}  // namespace korv::game::stage_shrine_route_lights_smoke_test
