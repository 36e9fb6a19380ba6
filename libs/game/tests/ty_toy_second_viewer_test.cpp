// The developer trophy viewer's per-frame proc on the port fixture: what a
// frame does with each input, the values it stores and hands its callees,
// the order of its stores, and where its calls return.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_second_viewer {
namespace {

using testing::PortFixture;
using testing::StubCall;

constexpr u32 kProc = 0x8030B530;
constexpr u32 kPads = 0x804C20BC;
constexpr u32 kControllingPort = 0x804D6598;
// Blocks of guest memory the fixture fills in; the proc reaches them through the pointer globals
// set in the constructor below.
constexpr u32 kViewer = 0x80A00000, kScene = 0x80A00200, kLights = 0x80A00400, kRing = 0x80A00800;
constexpr u32 kIds = 0x80A00C00;
constexpr u32 kCameraGobjs[3] = {0x80A01000, 0x80A01100, 0x80A01200};
constexpr u32 kModel = 0x80A02000, kRoot = 0x80A02100;
// Siblings under the root, linked through +8. Holding X, A or B with up or down works on the
// second; B with left or right works on the first and third.
constexpr u32 kFirst = 0x80A02200, kSecond = 0x80A02300, kThird = 0x80A02400;
// The object handed to the proc in r3; its word at +40 leads to the camera.
constexpr u32 kProcGobj = 0x80A03000, kCamera = 0x80A03100;
constexpr u32 kSavedCount = 0x80A04010;
constexpr u32 kFileRecords = 0x80A05000;

// Callees.
constexpr u32 kSetPort = 0x801677E8, kAssert = 0x80388220, kMarkDirty = 0x803732E8, kParam = 0x803062EC;
// Stubs are recognised by these entry addresses, both when they are installed and when a test asks
// which calls were made.
constexpr u32 kAngle = 0x8000D008, kCos = 0x80326240, kSin = 0x803263D4, kSound = 0x80024030;
constexpr u32 kTearDown = 0x80310660, kProcField = 0x80390CD4, kTrophyList = 0x803147C4, kTransition = 0x80308F04;
constexpr u32 kGetTop = 0x80369C50, kGetBottom = 0x80369D18, kGetRight = 0x80369EB8, kGetLeft = 0x80369DE4;
constexpr u32 kSetTop = 0x80369CE4, kSetBottom = 0x80369DB0, kSetRight = 0x80369F54, kSetLeft = 0x80369E84;
constexpr u32 kReport = 0x803456A8, kResetView = 0x80307828, kLanguage = 0x8000AE58, kLightSet = 0x80306D70;
constexpr u32 kSceneModel = 0x803075E8, kViewJoints = 0x80308DC8, kOnePlayer = 0x8016B498, kGameMode = 0x801A4310;
constexpr u32 kTrophyCount = 0x8015CC90, kFileRecord = 0x8030813C, kFreeArchive = 0x80016EFC;
constexpr u32 kLoadArchive = 0x80016C64, kOrbit = 0x8030715C, kBuildModel = 0x803087F4, kTexts = 0x803084A0;
constexpr u32 kShowJoint = 0x803083D8;

// Game data, values a folded constant would not match.
constexpr f32 kThreshold = 0.3125f, kLow = -0.5f, kHigh = 0.25f, kDivisor = 0.5f;
// Short binary fractions, so most sums and products in the expectations are exact and can be
// compared for equality.
constexpr f32 kOrbitRate = 2.0f, kStepUp = 0.125f, kStepDown = -0.0625f, kMoveUp = 1.0f, kMoveDown = -1.0f;
constexpr f32 kTurnRate = 0.5f, kTurnScale = 4.0f, kZoomRate = 0.25f, kZoomMin = 5.0f, kZoomMax = 90.0f;
constexpr f32 kAngleRate = 0.5f, kPitchMin = -1.5f, kPitchMax = 1.25f, kYawLow = -3.0f, kYawPeriod = 6.0f;
constexpr f32 kExtentStep = 0.75f, kFlatLimit = 0.5f, kLowThreshold = -0.75f;
// The trigonometric stubs return these whatever they are given, so the size and sign of a move
// depend on the plane chosen and not on the direction held.
constexpr f32 kAngleResult = 0.375f, kCosResult = 0.5f, kSinResult = 0.25f;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The expected result of the guest's dead zone. Both bounds are open and unequal: -0.25 gives 0,
// while -0.5 is already outside and gives (-0.5 + 0.25) / 0.5 = -0.5. A stick at 0.9 gives 1.3, so
// results may exceed 1. NaN fails both tests and comes out as NaN.
f32 dead_zone(f32 x) {
  if (x > kLow && x < kHigh) return 0.0f;
  // The sign is applied to the upper bound on both sides; the lower bound is used in the test
  // above and nowhere else.
  const f32 sign = x > 0.0f ? 1.0f : -1.0f;
  return (x - kHigh * sign) / kDivisor;
}

// A fresh guest with the scene in place, no input and each callee stubbed. Tests build one per
// case, because a run changes the angles, the ring and the hold-off, and those would leak into the
// next case.
struct Viewer {
  PortFixture f;
  // Bound to the fixture's processor, so it must be declared after the fixture: members are
  // initialised in the order of their declaration.
  rt::Cpu& c = f.cpu();

  Viewer() {
    f.register_unit("vantor/ty/toy");
    const std::pair<u32, f32> constants[] = {
        {0x804DDCD8, 0.0f},        {0x804DDCDC, kThreshold}, {0x804DDCE0, kMoveUp},     {0x804DDCEC, kTurnRate},
        {0x804DDD1C, kHigh},       {0x804DDD98, kLow},       {0x804DDD9C, kDivisor},    {0x804DDDA4, kStepUp},
        {0x804DDDA8, kYawLow},     {0x804DDDAC, kYawPeriod}, {0x804DDDBC, kOrbitRate},  {0x804DDDC0, kZoomRate},
        {0x804DDDC8, kZoomMin},    {0x804DDDCC, kZoomMax},   {0x804DDDD0, kAngleRate},  {0x804DDDD4, kPitchMin},
        {0x804DDDD8, kPitchMax},   {0x804DDDE8, kExtentStep}, {0x804DDDEC, kStepDown},  {0x804DDDF0, kTurnScale},
        {0x804DDDF4, kMoveDown},   {0x804DDDF8, kFlatLimit}, {0x804DDDFC, kLowThreshold}};
    for (const auto& [addr, v] : constants) f.set_f32(addr, v);
    f.set_f64(0x804DDCD0, std::bit_cast<f64>(0x4330000080000000ull));
    f.set_u32(0x804D6E68, kViewer);
    f.set_u32(0x804D6ED8, kScene);
    f.set_u32(0x804D6ED4, kLights);
    f.set_u32(0x804D6EE0, kRing);
    f.set_u32(0x804D6EDC, kIds);
    f.set_u32(0x804A2AA8, kModel);
    f.set_u16(0x804A2AA8 + 12, 0x8123);
    f.set_u16(0x804A2AA4, 6);
    f.set_u16(kSavedCount, 5);
    f.set_u32(kModel + 40, kRoot);
    f.set_u32(kRoot + 16, kFirst);
    f.set_u32(kFirst + 8, kSecond);
    f.set_u32(kSecond + 8, kThird);
    // The three joints get the same values, field / 4 + 2, so +32 holds 10 and +44 holds 13. A
    // test tells joints apart by address, not by content.
    for (const u32 j : {kFirst, kSecond, kThird})
      for (u32 field = 28; field < 68; field += 4) f.set_f32(j + field, 2.0f + f32(field) / 4.0f);
    f.set_u32(kProcGobj + 40, kCamera);
    for (u32 k = 0; k < 3; ++k) f.set_u32(kViewer + (k == 2 ? 12 : 4 * k), kCameraGobjs[k]);
    f.set_f32(kViewer + 24, 0.25f);
    f.set_f32(kViewer + 28, 1.0f);
    f.set_f32(kViewer + 32, 38.0f);
    f.set_u32(kViewer + 88, 77);
    f.set_u32(kViewer + 92, 5);
    f.set_u32(kScene + 48, 0x80A07000);
    f.set_u32(kLights + 16, 2);
    // Six nodes in a closed circle, previous at +0 and next at +4. The window set below spans
    // nodes 1 to 3 with node 2 as the current one, and node 3 has no archive.
    for (u32 n = 0; n < 6; ++n) {
      const u32 node = kRing + 24 * n;
      f.set_u32(node + 0, kRing + 24 * ((n + 5) % 6));
      f.set_u32(node + 4, kRing + 24 * ((n + 1) % 6));
      f.set_u16(node + 16, u16(0x10 + n));
      f.set_u32(node + 20, n == 3 ? 0 : 0x81100000 + n);
    }
    f.set_u32(kRing + 312, kRing + 24);
    f.set_u32(kRing + 316, kRing + 72);
    f.set_u32(kRing + 320, kRing + 48);
    f.set_u16(kRing + 340, 2);
    // Ids with the top bit set, 3 apart, so each is distinct and its sign extension shows in the
    // calls.
    for (u32 i = 0; i < 6; ++i) f.set_u16(kIds + 2 * i, u16(0x8000 + 3 * i));
    // No valid port, so any choice of a controlling port changes it.
    f.set_u8(kControllingPort, 0x55);

    f.stub(kSetPort, [](rt::Cpu& c) { rt::write8(c, kControllingPort, u8(c.regs.gpr[3])); });
    // Really sets the dirty flag, because the proc tests it before each further step on the same
    // joint; with an empty stub a joint would be marked once per field.
    f.stub(kMarkDirty, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 20, rt::read32(c, c.regs.gpr[3] + 20) | 0x40); });
    f.stub(kAngle, [](rt::Cpu& c) { c.regs.fpr[1] = {kAngleResult, kAngleResult}; });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {kCosResult, kCosResult}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {kSinResult, kSinResult}; });
    const u32 getters[4] = {kGetTop, kGetBottom, kGetRight, kGetLeft};
    const f64 extents[4] = {10.0, -7.5, 13.25, -13.25};
    // Each lambda copies its value, as the array is gone once the constructor returns. The setters
    // are empty stubs, so a nudge does not change what the getters return.
    for (u32 k = 0; k < 4; ++k) f.stub(getters[k], [v = extents[k]](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
    f.stub(kOnePlayer, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kGameMode, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
    // Hands back the address of the count, which the proc then reads.
    f.stub(kTrophyCount, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCount; });
    f.stub(kFileRecord, [](rt::Cpu& c) { c.regs.gpr[3] = kFileRecords + 84 * (c.regs.gpr[3] & 0xF); });
    // The result carries the low half of the name's address, which lets the ring test check that
    // the right record's name was passed. Nothing is written to the symbol slot.
    f.stub(kLoadArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x81200000 | (c.regs.gpr[3] & 0xFFFF); });
    // These record their calls and do nothing else. The assert stub therefore returns, and the
    // proc carries on after a failed assertion.
    for (const u32 a : {kAssert, kParam, kSound, kTearDown, kProcField, kTrophyList, kTransition, kSetTop,
                        kSetBottom, kSetRight, kSetLeft, kReport, kResetView, kLanguage, kLightSet, kSceneModel,
                        kViewJoints, kFreeArchive, kOrbit, kBuildModel, kTexts, kShowJoint})
      f.stub(a);
  }

  void pad(u32 port, u32 held, u32 pressed, f32 x = 0, f32 y = 0, f32 cx = 0, f32 cy = 0) {
    const u32 p = kPads + 68 * port;
    f.set_u32(p, held);
    f.set_u32(p + 8, pressed);
    f.set_f32(p + 32, x);
    f.set_f32(p + 36, y);
    f.set_f32(p + 40, cx);
    f.set_f32(p + 44, cy);
  }
  // Drops the calls of any earlier run first, so what a test reads afterwards comes from this
  // frame alone.
  mem::WriteLog run() {
    f.clear_calls();
    c.regs.gpr[3] = kProcGobj;
    return f.call(kProc);
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }
  std::vector<StubCall> calls(u32 target) const { return f.calls_to(target); }
  // Where each call to the target returns to, as an offset from the start of the proc; this tells
  // apart several call sites of one callee.
  std::vector<u32> returns(u32 target) const { return testing::return_offsets(f, kProc, target); }
  // The ports made controlling, in call order, from r3 of each call.
  std::vector<u32> set_ports() const {
    std::vector<u32> out;
    for (const StubCall& s : f.calls_to(kSetPort)) out.push_back(s.arg(3));
    return out;
  }
};

TEST(TyToySecondViewer, WithoutAModelOnlyTheFrameIsWritten) {
  Viewer v;
  v.f.set_u32(0x804A2AA8, 0);
  // Every input is active, so the lack of calls can be laid to the missing model and not to idle
  // pads.
  v.pad(0, 0x1FFF, 0x1FFF, 0.9f, 0.9f, 0.9f, 0.9f);
  const u32 sp = v.c.regs.gpr[1];
  const mem::WriteLog log = v.run();
  EXPECT_TRUE(v.f.calls().empty());
  // The frame is 696 bytes. The 8 bytes above the old stack pointer are allowed too, since the
  // return address is saved at sp + 4.
  for (const auto& w : log) EXPECT_TRUE(w.addr >= sp - 696 && w.addr < sp + 8) << std::hex << w.addr;
  EXPECT_EQ(v.c.regs.gpr[1], sp);
}

// The guest frame: LR at the caller's r1 + 4, the back chain, f27-f31 and
// r21-r31 in their slots, and the int-to-float slot of the last dead zone.
TEST(TyToySecondViewer, TheFrameHoldsWhatTheGuestStores) {
  Viewer v;
  // The C stick's y lies below the dead zone, so the last conversion in the frame is that of the
  // sign -1.
  v.pad(0, 0, 0, 0, 0, 0, -0.9f);
  const u32 sp = v.c.regs.gpr[1];
  v.c.regs.lr = 0x80001800;
  // Each register gets a value made from its own number, so a swapped slot shows.
  for (u32 n = 21; n <= 31; ++n) v.c.regs.gpr[n] = 0x81000000 + n;
  for (u32 n = 27; n <= 31; ++n) v.c.regs.fpr[n] = {-1.5 - n, 7.0};
  const mem::WriteLog log = v.run();
  const u32 frame = sp - 696;
  // The last store of exactly this address and size, with its bytes joined from the most
  // significant down. It gives 0 if there was no such store, so an expectation of 0 would prove
  // nothing.
  auto stored = [&](u32 addr, u32 size) {
    std::vector<u8> bytes;
    for (const auto& w : log)
      if (w.addr == addr && w.data.size() == size) bytes = w.data;
    u64 x = 0;
    for (const u8 b : bytes) x = x << 8 | b;
    return x;
  };
  EXPECT_EQ(stored(sp + 4, 4), 0x80001800u);
  EXPECT_EQ(stored(frame, 4), sp);
  // f27 is saved at +656 and f31 at +688, which fills the frame up to its top at 696.
  for (u32 n = 27; n <= 31; ++n) EXPECT_EQ(stored(frame + 656 + 8 * (n - 27), 8), std::bit_cast<u64>(-1.5 - n));
  // Eleven words from +612 to +652: r21 is first, r31 last.
  EXPECT_EQ(rt::read32(v.c, frame + 612), 0x81000015u);
  EXPECT_EQ(rt::read32(v.c, frame + 652), 0x8100001Fu);
  // With the low word checked next this forms the double from which the bias constant is
  // subtracted to get -1.
  EXPECT_EQ(rt::read32(v.c, frame + 600), 0x43300000u);
  EXPECT_EQ(rt::read32(v.c, frame + 604), 0x7FFFFFFFu);  // -1 with its sign bit flipped
  // The caller's registers come back, r1 and f27-f31's first halves included.
  for (u32 n = 21; n <= 31; ++n) EXPECT_EQ(v.c.regs.gpr[n], 0x81000000 + n);
  // The first half is compared and the second left open, because the frame keeps one double per
  // register.
  for (u32 n = 27; n <= 31; ++n) EXPECT_EQ(v.c.regs.fpr[n].ps0, -1.5 - n);
  EXPECT_EQ(v.c.regs.gpr[1], sp);
}

// The C stick's x: the first port past the threshold (strictly), made the
// controlling port, through the dead zone, into the orbit's first input.
TEST(TyToySecondViewer, StickPollAndDeadZone) {
  struct Case {
    f32 ports[4];
    f32 chosen;
    std::vector<u32> set_ports;
  };
  // The first port past 0.3125 wins even if a later one is pushed further, as in the first row. If
  // none passes, as with exactly 0.3125 or a NaN, the value of port 3 is used and no port is made
  // controlling.
  const Case cases[] = {
      {{0.1f, 0.2f, 0.375f, 0.9f}, 0.375f, {2}},
      {{0.3125f, -0.3125f, 0.3125f, 0.1f}, 0.1f, {}},
      {{kNaN, 0.0f, -0.625f, 0.0f}, -0.625f, {2}},
      {{0.0f, 0.0f, 0.0f, -0.5f}, -0.5f, {3}},
      {{0.0f, 0.0f, 0.0f, 0.25f}, 0.25f, {}},
      {{0.0f, 0.0f, 0.0f, -0.25f}, -0.25f, {}},
      {{0.0f, 0.0f, 0.0f, kNaN}, kNaN, {}},
  };
  for (const Case& k : cases) {
    Viewer v;
    for (u32 p = 0; p < 4; ++p) v.pad(p, 0, 0, 0, 0, k.ports[p], 0);
    v.run();
    EXPECT_EQ(v.set_ports(), k.set_ports) << k.chosen;
    // Stops here if the orbit was not called, before the list is indexed.
    ASSERT_EQ(v.calls(kOrbit).size(), 1u);
    // For 0.375 this is 2 * (0.375 - 0.25) / 0.5 = 0.5, and for -0.625 it is -1.5.
    const f32 expected = kOrbitRate * dead_zone(k.chosen);
    const f64 got = v.calls(kOrbit)[0].farg(1);
    // NaN is unequal to itself, so it needs its own check.
    if (std::isnan(k.chosen)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, f64(expected)) << k.chosen;
    }
    EXPECT_EQ(v.calls(kOrbit)[0].farg(2), 0.0);
  }
}

// The main stick's x never changes the controlling port.
TEST(TyToySecondViewer, MainStickXMakesNoPortControlling) {
  Viewer v;
  // The y value stays at 0 because the poll for y does make its port controlling.
  v.pad(2, 0, 0, 0.9f, 0.0f);
  v.run();
  EXPECT_TRUE(v.set_ports().empty());
  // The input still counts: 0.9 becomes 1.3 and the yaw drops by 0.65 to 0.35.
  EXPECT_EQ(v.single(kViewer + 28), 1.0f - kAngleRate * dead_zone(0.9f));
}

TEST(TyToySecondViewer, HoldOffCountsDownAndEndsTheFrame) {
  // 0x85 has to count down to 0x84 as an unsigned byte. From 1 the count reaches 0, and that frame
  // is still held off; input returns with the next one.
  for (const u8 start : {u8(0x85), u8(1)}) {
    Viewer v;
    v.f.set_u8(kViewer + 96, start);
    // Start is down as well, so the frame would do more than poll if it went on.
    v.pad(1, 0x1000, 0x1000, 0.0f, 0.9f);
    v.run();
    EXPECT_EQ(rt::read8(v.c, kViewer + 96), u8(start - 1));
    // Only the main stick's y poll made a call.
    EXPECT_EQ(v.set_ports(), std::vector<u32>{1});
    EXPECT_TRUE(v.calls(kOrbit).empty());
  }
}

TEST(TyToySecondViewer, ZLeavesForTheTrophyListFromTheFreeViewOnly) {
  Viewer v;
  // Z together with X: Z is acted on first and ends the frame, so no view volume is fetched for X.
  v.pad(1, 0, 0x410);
  v.run();
  // The whole list of calls in order. The first one comes from the poll of the pressed word, which
  // finds port 1.
  const std::vector<u32> sequence = {kSetPort, kSound, kTearDown, kProcField, kTrophyList};
  ASSERT_EQ(v.f.calls().size(), sequence.size());
  for (u32 i = 0; i < sequence.size(); ++i) EXPECT_EQ(v.f.calls()[i].target, sequence[i]);
  EXPECT_EQ(v.calls(kSound)[0].arg(3), 0u);
  EXPECT_EQ(v.calls(kTearDown)[0].arg(3), 1u);
  EXPECT_EQ(v.calls(kProcField)[0].arg(3), kProcGobj);
  EXPECT_EQ(v.returns(kTrophyList), std::vector<u32>{0x658});

  // In the close-up Z still plays its sound, but nothing is torn down and the frame runs on to the
  // orbit.
  Viewer close_up;
  close_up.f.set_u8(kViewer + 97, 2);
  close_up.pad(0, 0, 0x10);
  close_up.run();
  EXPECT_EQ(close_up.calls(kSound).size(), 1u);
  EXPECT_TRUE(close_up.calls(kTearDown).empty());
  EXPECT_EQ(close_up.calls(kOrbit).size(), 1u);
}

TEST(TyToySecondViewer, ATransitionFrameOnlyStepsTheTransition) {
  for (const u8 state : {u8(1), u8(3)}) {
    Viewer v;
    v.f.set_u8(kViewer + 97, state);
    // X is pressed and held here, and a transition has to ignore it.
    v.pad(0, 0x400, 0x400);
    v.run();
    ASSERT_EQ(v.calls(kTransition).size(), 1u);
    EXPECT_EQ(v.calls(kTransition)[0].arg(3), kCamera);
    // Opening and closing call the same step from two places, told apart by their return offsets.
    EXPECT_EQ(v.returns(kTransition), std::vector<u32>{state == 1 ? 0x674u : 0x688u});
    EXPECT_TRUE(v.calls(kGetTop).empty());
  }
}

TEST(TyToySecondViewer, XSavesTheViewVolumeAndSwitchesTheCloseUp) {
  Viewer v;
  v.pad(2, 0, 0x400);
  // Port 3 has a further button down, yet the report below shows 0x400: the pressed word is that
  // of the first port with any press, not a union of the ports.
  v.pad(3, 0, 0x8400);
  const mem::WriteLog log = v.run();
  EXPECT_EQ(v.single(0x804D6E80), 10.0f);
  EXPECT_EQ(v.single(0x804D6E84), -7.5f);
  EXPECT_EQ(v.single(0x804D6E88), 13.25f);
  EXPECT_EQ(v.single(0x804D6E8C), -13.25f);
  ASSERT_EQ(v.calls(kReport).size(), 1u);
  EXPECT_EQ(v.calls(kReport)[0].arg(3), 0x803FE578u);
  EXPECT_EQ(v.calls(kReport)[0].arg(4), 0x400u);
  // No floats are passed, so the caller must leave the variadic float flag clear.
  EXPECT_FALSE(v.calls(kReport)[0].float_args());
  EXPECT_EQ(rt::read8(v.c, kViewer + 97), 1u);
  EXPECT_EQ(rt::read32(v.c, kViewer + 92), 0u);
  // Keeps the stores to the camera objects and to the viewer's words around +0x50 and +0x60, in
  // the order made, and drops the rest.
  std::vector<std::string> masks;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("80A010", 0) == 0 || s.rfind("80A011", 0) == 0 || s.rfind("80A012", 0) == 0 ||
        s.rfind("80A0006", 0) == 0 || s.rfind("80A0005", 0) == 0)
      masks.push_back(s);
  // The order is part of the check. Each camera mask is 64 bits wide, stored low word first
  // (+0x24, then +0x20). The word at +0x5C is cleared before the masks and again after the state
  // byte at +0x61 becomes 1.
  const std::vector<std::string> expected = {
      "80A0005C: 00000000", "80A01024: 00000000", "80A01020: 00480000", "80A01124: 00000000",
      "80A01120: 00000000", "80A01224: 00000000", "80A01220: 00000000", "80A00061: 01",
      "80A0005C: 00000000"};
  EXPECT_EQ(masks, expected);
  EXPECT_TRUE(v.calls(kOrbit).empty());

  Viewer close;
  close.f.set_u8(kViewer + 97, 2);
  close.pad(0, 0, 0x400);
  close.run();
  EXPECT_EQ(close.calls(kResetView).size(), 1u);
  EXPECT_EQ(close.calls(kResetView)[0].arg(3), 0u);
  // Leaving the close-up gives each of the three cameras its own mask again, where opening had
  // cleared the second and third.
  EXPECT_EQ(rt::read32(close.c, kCameraGobjs[0] + 32), 0x50480000u);
  EXPECT_EQ(rt::read32(close.c, kCameraGobjs[1] + 32), 0x80000000u);
  EXPECT_EQ(rt::read32(close.c, kCameraGobjs[2] + 32), 0x40000000u);
  EXPECT_EQ(rt::read8(close.c, kViewer + 97), 3u);
  EXPECT_EQ(close.returns(kSound), std::vector<u32>{0x8A4});

  // Any other state: the report, then the X-held phase with X still held.
  Viewer other;
  // A state that is none of 0 to 3, with the top bit set, so neither opening nor closing applies
  // and the state is kept.
  other.f.set_u8(kViewer + 97, 0xFB);
  other.pad(1, 0x400, 0x400);
  other.run();
  EXPECT_EQ(other.calls(kReport).size(), 1u);
  EXPECT_EQ(rt::read8(other.c, kViewer + 97), 0xFBu);
  EXPECT_EQ(other.calls(kParam).size(), 1u);
}

// X held: the second joint turns by the rate times the D-pad step (left
// over right), is marked dirty as its flags say, and is reported scaled.
TEST(TyToySecondViewer, XHeldTurnsTheSecondJoint) {
  struct Case {
    u32 held;
    u32 flags;
    f32 input;
    bool marked;
  };
  // A joint is marked unless 0x02000000 is set, or 0x40 is set without 0x00800000. In the second
  // row both directions are held and the downward step wins.
  const Case cases[] = {
      {0x402, 0, kStepUp, true},
      {0x403, 0x40, kStepDown, false},
      {0x401, 0x00800040, kStepDown, true},
      {0x402, 0x02000000, kStepUp, false},
  };
  for (const Case& k : cases) {
    Viewer v;
    v.f.set_u32(kSecond + 20, k.flags);
    v.pad(0, k.held, 0);
    const f32 before = v.single(kSecond + 32);
    v.run();
    const f32 after = v.single(kSecond + 32);
    // The field starts at 10, so a step of 0.125 at rate 0.5 gives 10.0625.
    EXPECT_EQ(after, before + kTurnRate * k.input) << k.held;
    EXPECT_EQ(v.calls(kMarkDirty).size(), k.marked ? 1u : 0u) << k.flags;
    // A D-pad step holds input off for the next 8 frames, which turns a held direction into a slow
    // repeat.
    EXPECT_EQ(rt::read8(v.c, kViewer + 96), 8u);
    ASSERT_EQ(v.calls(kParam).size(), 1u);
    // The trophy id is passed sign-extended: 0x8123 becomes 0xFFFF8123.
    EXPECT_EQ(v.calls(kParam)[0].arg(3), 0xFFFF8123u);
    EXPECT_EQ(v.calls(kParam)[0].arg(4), 5u);
    // Scaled after the step: 4 * 10.0625 = 40.25.
    EXPECT_EQ(v.calls(kParam)[0].farg(1), f64(kTurnScale * after));
  }
}

TEST(TyToySecondViewer, XHeldZoomsWithinTheLimits) {
  struct Case {
    f32 y;
    f32 distance;
    f32 expected;
  };
  // A full stick is 1.5 after the dead zone, and times 0.25 that changes the distance by 37.5
  // percent of itself: 40 goes to 25, 5.5 would go to 3.44 and stops at 5, and 85 would go to
  // 116.9 and stops at 90.
  const Case cases[] = {
      {1.0f, 40.0f, 40.0f - 40.0f * (kZoomRate * dead_zone(1.0f))},
      {1.0f, 5.5f, kZoomMin},
      {-1.0f, 85.0f, kZoomMax},
      {0.5f, 40.0f, 40.0f},  // |y| after the dead zone equals the threshold: no zoom
  };
  for (const Case& k : cases) {
    Viewer v;
    v.pad(0, 0x400, 0, 0.0f, k.y);
    v.f.set_f32(kViewer + 32, k.distance);
    v.run();
    EXPECT_EQ(v.single(kViewer + 32), k.expected) << k.y << " " << k.distance;
  }
  Viewer nan;
  nan.pad(0, 0x400, 0, 0.0f, 1.0f);
  nan.f.set_f32(kViewer + 32, kNaN);
  nan.run();
  // NaN is neither under the least nor over the largest distance, so neither limit replaces it.
  EXPECT_TRUE(std::isnan(nan.single(kViewer + 32)));
}

// A held: the D-pad's fixed values, the direction's angle, and the plane
// the pitch chooses; each moved coordinate reported in order.
TEST(TyToySecondViewer, AHeldMovesTheSecondJoint) {
  {
    Viewer v;
    // A with up and right. The pitch is still 0.25, under the limit of 0.5, so the flat plane
    // applies and y stays put.
    v.pad(0, 0x10A, 0);
    const f32 x = v.single(kSecond + 56), y = v.single(kSecond + 60), z = v.single(kSecond + 64);
    v.run();
    ASSERT_EQ(v.calls(kAngle).size(), 1u);
    EXPECT_EQ(v.calls(kAngle)[0].farg(1), f64(kMoveUp));
    EXPECT_EQ(v.calls(kAngle)[0].farg(2), f64(kMoveUp));
    EXPECT_EQ(v.calls(kCos)[0].farg(1), f64(kAngleResult));
    // x moves by 0.125 * 0.5, from 16 to 16.0625.
    EXPECT_EQ(v.single(kSecond + 56), x + kStepUp * kCosResult);
    EXPECT_EQ(v.single(kSecond + 60), y);
    // In the flat plane the sine is negated: z goes from 18 to 17.96875.
    EXPECT_EQ(v.single(kSecond + 64), z + kStepUp * -kSinResult);
    ASSERT_EQ(v.calls(kParam).size(), 2u);
    // The second argument says which coordinate is reported: 0 for x, 1 for y, 2 for z.
    EXPECT_EQ(v.calls(kParam)[0].arg(4), 0u);
    EXPECT_EQ(v.calls(kParam)[1].arg(4), 2u);
    EXPECT_EQ(v.calls(kParam)[1].farg(1), f64(v.single(kSecond + 64)));
    EXPECT_EQ(v.returns(kParam), (std::vector<u32>{0xFD0, 0x10A4}));
    EXPECT_EQ(rt::read8(v.c, kViewer + 96), 8u);
    // Both flat-plane magnitudes stay in the frame.
    EXPECT_EQ(rt::read32(v.c, v.c.regs.gpr[1] - 696 + 480), std::bit_cast<u32>(kMoveUp));
  }
  {
    Viewer v;
    // A pitch equal to the limit already counts as upright, where y moves in place of z and the
    // sine keeps its sign.
    v.f.set_f32(kViewer + 24, kFlatLimit);
    v.pad(0, 0x105, 0);
    const f32 x = v.single(kSecond + 56), y = v.single(kSecond + 60), z = v.single(kSecond + 64);
    v.run();
    EXPECT_EQ(v.calls(kAngle)[0].farg(1), f64(kMoveDown));
    // The step is positive although left is held, because the angle stub ignores its arguments;
    // the direction itself is checked through those arguments just above.
    EXPECT_EQ(v.single(kSecond + 56), x + kStepUp * kCosResult);
    EXPECT_EQ(v.single(kSecond + 60), y + kStepUp * kSinResult);
    EXPECT_EQ(v.single(kSecond + 64), z);
    ASSERT_EQ(v.calls(kParam).size(), 2u);
    EXPECT_EQ(v.calls(kParam)[0].arg(4), 0u);
    EXPECT_EQ(v.calls(kParam)[1].arg(4), 1u);
  }
  {
    // Stick up only, flat: no x step; one report, of z.
    Viewer v;
    v.pad(0, 0x100, 0, 0.0f, 0.9f);
    const f32 x = v.single(kSecond + 56);
    v.run();
    EXPECT_EQ(v.single(kSecond + 56), x);
    ASSERT_EQ(v.calls(kParam).size(), 1u);
    EXPECT_EQ(v.calls(kParam)[0].arg(4), 2u);
    // With no sideways input the cosine is not asked for at all, so the x field is left alone and
    // not just moved by zero.
    EXPECT_EQ(v.calls(kSin).size(), 1u);
    EXPECT_TRUE(v.calls(kCos).empty());
  }
  {
    // At rest: the angle of the zero vector and nothing moved.
    Viewer v;
    v.pad(0, 0x100, 0);
    v.run();
    // The angle is computed before it is known that nothing moves, so the call is expected even at
    // rest.
    EXPECT_EQ(v.calls(kAngle)[0].farg(1), 0.0);
    EXPECT_TRUE(v.calls(kParam).empty());
  }
}

// B held: up and down scale the second joint in x, y and z, right and left
// the first and third joints in x and z; a held D-pad direction holds
// input off.
TEST(TyToySecondViewer, BHeldScalesTheJoints) {
  struct Case {
    u32 held;
    f32 x, y;
    std::vector<u32> joints;
    std::vector<u32> fields;
    f32 step;
    u32 param;
    bool hold_off;
  };
  // The D-pad and the stick take the same steps, but only the D-pad sets the hold-off. In the last
  // row the stick points left and up, and up wins.
  const Case cases[] = {
      {0x208, 0, 0, {kSecond}, {44, 48, 52}, kStepUp, 3, true},
      {0x200, 0, 0.9f, {kSecond}, {44, 48, 52}, kStepUp, 3, false},
      {0x204, 0, 0, {kSecond}, {44, 48, 52}, kStepDown, 3, true},
      {0x200, 0.9f, 0, {kFirst, kThird}, {44, 52}, kStepUp, 4, false},
      {0x202, 0, 0, {kFirst, kThird}, {44, 52}, kStepUp, 4, true},
      {0x201, 0, 0, {kFirst, kThird}, {44, 52}, kStepDown, 4, true},
      {0x200, -0.9f, 0.9f, {kSecond}, {44, 48, 52}, kStepUp, 3, false},
  };
  for (const Case& k : cases) {
    Viewer v;
    v.pad(0, k.held, 0, k.x, k.y);
    // Nine values in the order of the nested loops below, joint by joint; both loops must keep
    // that order for the index to match.
    std::vector<f32> before;
    for (const u32 j : {kFirst, kSecond, kThird})
      for (const u32 fld : {44u, 48u, 52u}) before.push_back(v.single(j + fld));
    v.run();
    u32 i = 0;
    for (const u32 j : {kFirst, kSecond, kThird})
      for (const u32 fld : {44u, 48u, 52u}) {
        // Found by searching the case's lists, so the fields that should not move are checked as
        // well as those that should.
        bool stepped = false;
        for (const u32 sj : k.joints)
          for (const u32 sf : k.fields) stepped |= sj == j && sf == fld;
        EXPECT_EQ(v.single(j + fld), stepped ? before[i] + k.step : before[i]) << k.held << " " << j << "+" << fld;
        ++i;
      }
    // Unmarked joints are marked by their first step only.
    EXPECT_EQ(v.calls(kMarkDirty).size(), k.joints.size()) << k.held;
    ASSERT_EQ(v.calls(kParam).size(), 1u);
    EXPECT_EQ(v.calls(kParam)[0].arg(4), k.param);
    EXPECT_EQ(v.calls(kParam)[0].farg(1), f64(v.single(k.joints.back() + 44)));
    // The hold-off is 8 after a D-pad step and stays 0 when the stick was used.
    EXPECT_EQ(rt::read8(v.c, kViewer + 96), k.hold_off ? 8u : 0u) << k.held;
  }
}

TEST(TyToySecondViewer, ScaleStepsMarkEveryTimeWhileTheDirtyTestFails) {
  Viewer v;
  // With this flag the 0x40 set by the first mark no longer prevents another, so each of the three
  // scale steps marks the joint from its own call site.
  v.f.set_u32(kSecond + 20, 0x00800000);
  v.pad(0, 0x208, 0);
  v.run();
  EXPECT_EQ(v.calls(kMarkDirty).size(), 3u);
  EXPECT_EQ(v.returns(kMarkDirty), (std::vector<u32>{0x140C, 0x1488, 0x1504}));

  Viewer idle;
  idle.pad(0, 0x200, 0);
  // Up on port 2 goes unseen, because port 0 already has a button held and its word is the one
  // used.
  idle.pad(2, 0x008, 0);
  idle.run();
  EXPECT_TRUE(idle.calls(kParam).empty());
  // The held word's polls: X, A, then B's five.
  EXPECT_EQ(idle.calls(kSetPort).size(), 7u);

  Viewer missing;
  // Cuts the third joint off the chain, which sideways scaling needs.
  missing.f.set_u32(kSecond + 8, 0);
  missing.pad(0, 0x202, 0);
  // The guest goes on past the report only if __assert returns; here the
  // null joint's reads stop the frame.
  try {
    // What is thrown is ignored on purpose; the call made before it is what the test is about.
    missing.run();
  } catch (...) {
  }
  ASSERT_FALSE(missing.calls(kAssert).empty());
  EXPECT_EQ(missing.calls(kAssert)[0].arg(4), 1065u);
  EXPECT_EQ(missing.returns(kAssert)[0], 0x1A7Cu);
}

// No B: the orbit angles from the main stick, held and wrapped, copied to
// the light record; a single D-pad direction asks the saved language.
TEST(TyToySecondViewer, OrbitAnglesAndTheLanguageQuery) {
  struct Case {
    f32 x, y, yaw, pitch;
    f32 yaw_after, pitch_after;
  };
  // A stick at 0.9 moves both angles by 0.65. The yaw goes from -2.5 to -3.15 and wraps to 2.85,
  // or from 5.9 to 6.55 and wraps to 0.55, while the pitch stops at -1.5 or 1.25. The third row
  // gains one period and rests exactly on the lower bound of -3.
  const Case cases[] = {
      {0.9f, 0.9f, -2.5f, -1.25f, -2.5f - kAngleRate * dead_zone(0.9f) + kYawPeriod, kPitchMin},
      {-0.9f, -0.9f, 5.9f, 1.2f, 5.9f + kAngleRate * dead_zone(0.9f) - kYawPeriod, kPitchMax},
      {0.0f, 0.0f, -9.0f, 0.5f, -9.0f + kYawPeriod, 0.5f},
  };
  for (const Case& k : cases) {
    Viewer v;
    v.pad(0, 0, 0, k.x, k.y);
    v.f.set_f32(kViewer + 28, k.yaw);
    v.f.set_f32(kViewer + 24, k.pitch);
    v.run();
    EXPECT_EQ(v.single(kViewer + 28), k.yaw_after) << k.yaw;
    EXPECT_EQ(v.single(kViewer + 24), k.pitch_after) << k.pitch;
    // The light record has to hold the angles after wrapping and limiting, not the raw sums; yaw
    // is at +24 and pitch at +20.
    EXPECT_EQ(v.single(kLights + 24), k.yaw_after);
    EXPECT_EQ(v.single(kLights + 20), k.pitch_after);
  }
  struct Query {
    u32 held;
    u32 selector;
    std::vector<u32> returns;
  };
  // Selectors 0, 1 and 2 each use their own call site. 3 and -1 make no query, and neither does up
  // with a further button held.
  const Query queries[] = {
      {0x8, 0, {0x2240}},       {0x4, 1, {0x2248}},   {0x1, 2, {0x2250}}, {0x2, 3, {}},
      {0x8, 0xFFFFFFFF, {}},    {0x808, 0, {}},
  };
  for (const Query& q : queries) {
    Viewer v;
    v.pad(0, q.held, 0);
    v.f.set_u32(0x804D6E60, q.selector);
    v.run();
    EXPECT_EQ(v.returns(kLanguage), q.returns) << q.held << " " << q.selector;
  }
  Viewer state;
  // The same input as the first query, but in the close-up, where no language is asked for.
  state.f.set_u8(kViewer + 97, 2);
  state.pad(0, 0x8, 0);
  state.run();
  EXPECT_TRUE(state.calls(kLanguage).empty());
}

TEST(TyToySecondViewer, StartStepsTheLightSet) {
  struct Case {
    u32 set, after;
  };
  // 5 wraps to 0 while 7 goes on to 8, so the wrap is a test for one exact value and not for
  // everything past the end.
  for (const Case k : {Case{5, 0}, Case{7, 8}, Case{0, 1}}) {
    Viewer v;
    v.f.set_u32(kLights + 16, k.set);
    v.pad(2, 0x1000, 0x1000);
    v.run();
    EXPECT_EQ(rt::read32(v.c, kLights + 16), k.after);
    EXPECT_EQ(v.calls(kLightSet)[0].arg(3), k.after);
    EXPECT_EQ(v.calls(kSceneModel)[0].arg(3), k.after);
    EXPECT_EQ(rt::read32(v.c, kViewer + 88), 0u);
    EXPECT_EQ(v.calls(kViewJoints)[0].arg(3), kCamera);
    // The same Start resets the view later in the frame.
    EXPECT_EQ(v.returns(kResetView), std::vector<u32>{0x2A10});
  }
}

// L or R: the position moves with wrap-around, the window moves by one node,
// the trophy entering it is loaded and the one leaving released.
TEST(TyToySecondViewer, BrowsingTheRing) {
  struct Case {
    u32 pressed;
    u16 position;
    u16 saved_count;
    u16 position_after;
    u32 loaded_id;  // 0: nothing loaded
    u32 node_links;  // 0 previous, 4 next
    u32 symbol_slot;  // the frame word that receives the root symbol
    u8 state = 0;
  };
  // The id loaded is that of the neighbour beyond the new position, wrapping within the count.
  // Going back from 0 leads to position 4, so the node entering takes entry 3, 0x8009; going on
  // from 4 leads to 0 and loads entry 1, 0x8003. Each loading path has its own symbol slot in the
  // frame.
  const Case cases[] = {
      {0x40, 0, 5, 4, 0x8009, 0, 396},      // previous at 0: the last but one id
      {0x40, 1, 5, 0, 0x800C, 0, 400},      // previous to 0: the last id
      {0x20, 4, 5, 0, 0x8003, 4, 388},      // next at the end: list[1]
      {0x20, 3, 5, 4, 0x8000, 4, 392},      // next to the end: list[0]
      {0x420, 2, 5, 1, 0x8000, 0, 396, 5},  // R with X (in a state where X goes on): previous
      {0x60, 2, 5, 1, 0x8000, 0, 396},      // L and R: previous
      {0x20, 2, 3, 0, 0, 4, 0},             // a list of three: the position wraps, nothing loaded
  };
  for (const Case& k : cases) {
    Viewer v;
    v.f.set_u16(kRing + 340, k.position);
    v.f.set_u16(kSavedCount, k.saved_count);
    v.f.set_u8(kViewer + 97, k.state);
    // X is held just for the case in state 5, where it turns R into a step back.
    v.pad(0, k.state != 0 ? 0x400 : 0, k.pressed);
    // The ring pointers are read before the run, since the frame overwrites them.
    const u32 current = rt::read32(v.c, kRing + 320);
    const u32 before = rt::read32(v.c, kRing + 312), after = rt::read32(v.c, kRing + 316);
    v.run();
    EXPECT_EQ(rt::read16(v.c, kRing + 340), k.position_after) << k.pressed << " " << k.position;
    ASSERT_FALSE(v.calls(kSound).empty());
    EXPECT_EQ(v.calls(kSound)[0].arg(3), 2u);
    // The current node moves by one link in every case, the list of three included.
    EXPECT_EQ(rt::read32(v.c, kRing + 320), rt::read32(v.c, current + k.node_links));
    if (k.loaded_id == 0) {
      EXPECT_TRUE(v.calls(kFileRecord).empty());
      EXPECT_EQ(rt::read32(v.c, kRing + 312), before);
      continue;
    }
    ASSERT_EQ(v.calls(kFileRecord).size(), 1u);
    EXPECT_EQ(v.calls(kFileRecord)[0].arg(3), 0xFFFF0000u | k.loaded_id);
    // The node that enters lies one link outside the old window: after the far end going forward,
    // before the near end going back.
    const u32 node = rt::read32(v.c, (k.node_links ? after : before) + k.node_links);
    const u32 record = kFileRecords + 84 * (k.loaded_id & 0xF);
    // The node keeps pointers into the file record: the archive's name at +4 and the symbol's name
    // at +36. The load below is given the same two.
    EXPECT_EQ(rt::read32(v.c, node + 8), record + 4);
    EXPECT_EQ(rt::read32(v.c, node + 12), record + 36);
    EXPECT_EQ(rt::read16(v.c, node + 16), k.loaded_id);
    EXPECT_EQ(rt::read32(v.c, node + 20), 0x81200000u | ((record + 4) & 0xFFFF));
    const StubCall load = v.calls(kLoadArchive)[0];
    // Measured from the stack pointer at the call, because the slot is a local of the proc's
    // frame.
    EXPECT_EQ(load.arg(4), load.sp + k.symbol_slot);
    EXPECT_EQ(load.arg(5), record + 36);
    EXPECT_EQ(load.arg(6), 0u);
    EXPECT_FALSE(load.float_args());
    // The node leaving the window on the other side loses its archive.
    const u32 leaving = k.node_links ? before : after;
    EXPECT_EQ(rt::read32(v.c, leaving + 20), 0u);
    const StubCall show = v.calls(kShowJoint)[0];
    EXPECT_EQ(show.arg(3), 0x80A07000u);
    EXPECT_EQ(rt::read32(v.c, kViewer + 88), 2398u);
    EXPECT_EQ(v.calls(kOrbit)[0].farg(1), 0.0);
  }
}

// The second controller: Start prints the four extents, a held D-pad
// direction moves two of them by the step and prints them; then no orbit.
TEST(TyToySecondViewer, SecondControllerNudgesTheViewVolume) {
  struct Case {
    u32 held, pressed;
    u32 format;
    u32 set_first, set_second;
    f64 first, second;
  };
  // Both extents of a pair move by 0.75 the same way, so the volume shifts without changing size:
  // left turns 13.25 and -13.25 into 12.5 and -14. Start wins over a held direction, and up wins
  // over left.
  const Case cases[] = {
      {0x4, 0x1000, 0x803FE588, 0, 0, 10.0, -7.5},
      {0x9, 0, 0x803FE5B8, kSetTop, kSetBottom, 10.75, -6.75},
      {0x4, 0, 0x803FE5B8, kSetTop, kSetBottom, 9.25, -8.25},
      {0x1, 0, 0x803FE5D0, kSetRight, kSetLeft, 12.5, -14.0},
      {0x2, 0, 0x803FE5D0, kSetRight, kSetLeft, 14.0, -12.5},
  };
  for (const Case& k : cases) {
    Viewer v;
    v.pad(1, k.held, k.pressed);
    v.run();
    ASSERT_EQ(v.calls(kReport).size(), 1u) << k.held;
    const StubCall report = v.calls(kReport)[0];
    EXPECT_EQ(report.arg(3), k.format);
    EXPECT_TRUE(report.float_args());
    EXPECT_EQ(report.farg(1), k.first);
    EXPECT_EQ(report.farg(2), k.second);
    // A zero setter address marks the Start case, which prints all four extents and changes none.
    if (k.set_first != 0) {
      EXPECT_EQ(v.calls(k.set_first)[0].farg(1), k.first);
      EXPECT_EQ(v.calls(k.set_second)[0].farg(1), k.second);
      EXPECT_EQ(v.calls(k.set_first)[0].arg(3), kCamera);
    } else {
      EXPECT_EQ(report.farg(3), 13.25);
      EXPECT_EQ(report.farg(4), -13.25);
      // Port 1's Start also reached the polls: the view reset comes first.
      ASSERT_EQ(v.calls(kResetView).size(), 1u);
      // Compares the return addresses of the two calls, so it places the reset at an earlier point
      // in the proc.
      EXPECT_LT(v.calls(kResetView)[0].lr, report.lr);
    }
    // Port 1 is read directly: after the extents are got no port is made
    // controlling.
    bool got = false;
    // Latches at the first fetch of the top extent; from that call on, a poll that sets the
    // controlling port is an error.
    for (const StubCall& call : v.f.calls()) {
      got |= call.target == kGetTop;
      EXPECT_FALSE(got && call.target == kSetPort) << k.held;
    }
    EXPECT_TRUE(v.calls(kOrbit).empty());
  }
  Viewer quiet;
  quiet.run();
  // With no input at all the frame still fetches the extents once and ends in the orbit call.
  EXPECT_EQ(quiet.returns(kOrbit), std::vector<u32>{0x2BB8});
  EXPECT_EQ(quiet.calls(kGetTop).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ty_toy_second_viewer
