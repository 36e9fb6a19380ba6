// The fighter's stopped texture animations: showing a chosen frame of its
// own set (the kind's callback through its table, the mark), putting the set
// back to the constant frame, the index check of any set, and setting a set
// up from a costume's texture numbers with its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25a_texture_anims_test {
namespace {

// Runs the four texture-animation routines on a fighter whose set holds three textures, each
// linked to its own animation object. The stubs record the requests, applications, rates and
// callbacks, and the tests check their order, arguments and return addresses together with the set
// and the mark left in guest memory. A failed limit check is followed through the report and the
// assert, whose stub throws so that the guest code goes no further. The callback table starts
// without an entry planted for the kind, so a test that wants a callback writes it first.
constexpr u32 kSetUp = 0x80070200;
constexpr u32 kShowAny = 0x80070458;
constexpr u32 kShowOwn = 0x800704F0;
constexpr u32 kPutBack = 0x80070654;
constexpr u32 kReqAnim = 0x8036410C;
constexpr u32 kTObjAnim = 0x8035EB6C;
constexpr u32 kSetRate = 0x8036530C;
constexpr u32 kModelTexture = 0x80075240;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
// Two callback words per kind: the first is called on putting back, the second on showing a frame.
// For kind 8 they lie at 0x803C2258 + 64 and 4 bytes after that.
constexpr u32 kCallbackPairs = 0x803C2258;
constexpr u32 kBlrl = 0x4E800021;
constexpr u32 kC = 0x804D829C;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kKind = 8;
constexpr u32 kCallback = 0x80680000;

// Thrown by the assert's stub in place of a return.
struct AssertStop {};

u32 tobj(u32 i) { return 0x80650000 + 0x100 * i; }
u32 aobj(u32 i) { return 0x80660000 + 0x100 * i; }

struct TextureAnims : ::testing::Test {
  TextureAnims() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u8(kFighter + 0xC, 2);
    // A set is a count, a pointer to the texture numbers at +4 and the texture pointers from +8.
    // The fighter's own set starts at +0x5CC, which puts its textures at +0x5D4.
    f.set_u32(kFighter + 0x5CC, 3);
    for (u32 i = 0; i < 3; ++i) {
      f.set_u32(kFighter + 0x5D4 + 4 * i, tobj(i));
      // Word +0x64 links a texture to its animation: requests and rates go to the animation, while
      // applying a frame goes to the texture.
      f.set_u32(tobj(i) + 0x64, aobj(i));
    }
    for (const u32 t : {kReqAnim, kTObjAnim, kSetRate, kOSReport, kAssert, kCallback}) f.stub(t);
    f.set_f32(kC, 0.5f);
    engine_smoke::plant_bl_calls(f, kShowOwn, {kOSReport, kAssert, kReqAnim, kTObjAnim});
    // The callback is reached through the link register, so a blrl is planted by hand after the
    // four listed calls. It sits at +16 and returns to +20, as the callback's lr is expected to
    // be.
    f.set_u32(kShowOwn + 16, kBlrl);
    engine_smoke::plant_bl_calls(f, kPutBack, {kReqAnim, kTObjAnim});
    f.set_u32(kPutBack + 8, kBlrl);
    engine_smoke::plant_bl_calls(f, kShowAny, {kOSReport, kAssert, kReqAnim, kTObjAnim});
    engine_smoke::plant_bl_calls(f, kSetUp, {kOSReport, kAssert, kModelTexture, kOSReport, kAssert, kSetRate});
  }
  testing::PortFixture f;
};

TEST_F(TextureAnims, ShowingAFrameRequestsItAppliesItCallsTheKindAndMarks) {
  f.set_u32(kCallbackPairs + 8 * kKind + 4, kCallback);
  f.set_u8(kFighter + 0x221E, 0x80);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 2;
  // Not exact in single precision: the request and the callback both have to receive the rounded
  // 1.1f.
  f.cpu().regs.fpr[1].ps0 = 1.1;
  f.call(kShowOwn);
  ASSERT_EQ(f.calls().size(), 3u);
  EXPECT_EQ(f.calls()[0].target, kReqAnim);
  EXPECT_EQ(f.calls()[0].arg(3), aobj(2));
  EXPECT_EQ(f.calls()[0].farg(1), f64(1.1f));
  EXPECT_EQ(f.calls()[0].lr, kShowOwn + 12);
  EXPECT_EQ(f.calls()[1].target, kTObjAnim);
  EXPECT_EQ(f.calls()[1].arg(3), tobj(2));
  EXPECT_EQ(f.calls()[1].lr, kShowOwn + 16);
  EXPECT_EQ(f.calls()[2].target, kCallback);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(4), 2u);
  EXPECT_EQ(f.calls()[2].farg(1), f64(1.1f));
  EXPECT_EQ(f.calls()[2].lr, kShowOwn + 20);
  // Showing a frame sets bit 0x01 and keeps the rest of the byte, here 0x80.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221E), 0x81);
}

TEST_F(TextureAnims, IndexAtTheCountReportsAndAsserts) {
  struct Case {
    u32 fn, r3, r4, r5;
  };
  // The set holds three textures, so index 3 is the first one out of range. kShowOwn takes the
  // object and the index; kShowAny takes the fighter, the address of a set and the index.
  for (const Case k : {Case{kShowOwn, kGObj, 3, 0}, Case{kShowAny, kFighter, kFighter + 0x5CC, 7}}) {
    SCOPED_TRACE(k.fn);
    testing::PortFixture& g = f;
    // __assert does not return: its stand-in ends the call.
    g.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    const u32 before = u32(g.calls().size());
    g.cpu().regs.gpr[3] = k.r3;
    g.cpu().regs.gpr[4] = k.r4;
    g.cpu().regs.gpr[5] = k.r5;
    EXPECT_THROW(g.call(k.fn), AssertStop);
    ASSERT_GE(g.calls().size() - before, 2u);
    const auto& report = g.calls()[before];
    EXPECT_EQ(report.target, kOSReport);
    EXPECT_EQ(report.arg(3), 0x803C06CCu);
    // This is the byte the fixture planted at fighter +0xC; the argument after it is the rejected
    // index.
    EXPECT_EQ(report.arg(4), 2u);
    EXPECT_EQ(report.arg(5), k.fn == kShowOwn ? 3u : 7u);
    const auto& stop = g.calls()[before + 1];
    EXPECT_EQ(stop.target, kAssert);
    EXPECT_EQ(stop.arg(3), 0x803C0658u);
    EXPECT_EQ(stop.arg(4), 1264u);
    EXPECT_EQ(stop.arg(5), 0x804D3A18u);
    EXPECT_EQ(report.lr, k.fn + 4);
    EXPECT_EQ(stop.lr, k.fn + 8);
  }
}

TEST_F(TextureAnims, PuttingBackUsesTheConstantTheFirstCallbackAndClearsTheMark) {
  // Only the pair's first word is planted, so a call through the second would not reach the
  // callback.
  f.set_u32(kCallbackPairs + 8 * kKind, kCallback);
  f.set_u8(kFighter + 0x221E, 0x81);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kPutBack);
  std::vector<u32> req;
  for (const auto& c : f.calls_to(kReqAnim)) {
    req.push_back(c.arg(3));
    EXPECT_EQ(c.farg(1), 0.5);
  }
  // All three textures are put back, in index order, each at the 0.5 planted at kC.
  EXPECT_EQ(req, (std::vector<u32>{aobj(0), aobj(1), aobj(2)}));
  ASSERT_EQ(f.calls_to(kCallback).size(), 1u);
  EXPECT_EQ(f.calls_to(kCallback)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kCallback)[0].lr, kPutBack + 12);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221E), 0x80);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);

  // No callback: none called; the mark is cleared all the same.
  f.set_u32(kCallbackPairs + 8 * kKind, 0);
  f.set_u8(kFighter + 0x221E, 0x01);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kPutBack);
  // Still the one call from the first half, as recorded calls are kept.
  EXPECT_EQ(f.calls_to(kCallback).size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221E), 0x00);
}

TEST_F(TextureAnims, SetUpPicksTheCostumesNumbersAndStopsEveryTexture) {
  constexpr u32 kSource = 0x80670000, kSet = 0x80671000, kModel = 0x80672000;
  f.set_u32(kSource, 2);
  f.set_u32(kSource + 4, kSource + 0x100);
  f.set_u32(kSource + 0x100, kSource + 0x200);  // costume 0
  f.set_u32(kSource + 0x104, 0);                // costume 1: falls back to costume 0
  // Two big-endian halfwords, the texture numbers 7 and 9.
  f.set_bytes(kSource + 0x200, {0, 7, 0, 9});
  f.set_u8(kFighter + 0x619, 1);
  // Turns number 7 into texture 0 and number 9 into texture 2, so a mix-up of numbers and
  // positions in the set would show.
  f.stub(kModelTexture, [](rt::Cpu& c) { c.regs.gpr[3] = tobj(c.regs.gpr[4] - 7); });
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kSource;
  f.cpu().regs.gpr[5] = kSet;
  f.cpu().regs.gpr[6] = kModel;
  f.call(kSetUp);
  EXPECT_EQ(rt::read32(f.cpu(), kSet), 2u);
  // The set keeps a pointer to costume 0's list, the one fallen back to, and not a copy of the
  // numbers.
  EXPECT_EQ(rt::read32(f.cpu(), kSet + 4), kSource + 0x200);
  EXPECT_EQ(rt::read32(f.cpu(), kSet + 8), tobj(0));
  EXPECT_EQ(rt::read32(f.cpu(), kSet + 12), tobj(2));
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(kModelTexture)) {
    EXPECT_EQ(c.arg(3), kModel);
    asked.push_back(c.arg(4));
  }
  EXPECT_EQ(asked, (std::vector<u32>{7, 9}));
  // One rate call per texture, made on its animation; a rate of 0 is what stops it.
  const auto rates = f.calls_to(kSetRate);
  ASSERT_EQ(rates.size(), 2u);
  EXPECT_EQ(rates[0].arg(3), aobj(0));
  EXPECT_EQ(rates[1].arg(3), aobj(2));
  EXPECT_EQ(rates[1].farg(1), 0.0);
  EXPECT_TRUE(f.calls_to(kAssert).empty());

  // A count above five: reported, then the assert of line 1228.
  f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  f.set_u32(kSource, 6);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kSource;
  f.cpu().regs.gpr[5] = kSet;
  f.cpu().regs.gpr[6] = kModel;
  EXPECT_THROW(f.call(kSetUp), AssertStop);
  ASSERT_FALSE(f.calls_to(kAssert).empty());
  // The report and assert each have two call sites in this routine. Return addresses +4 and +8
  // identify the first pair, the check of the count; the second pair would return to +16 and +20.
  EXPECT_EQ(f.calls_to(kOSReport).at(0).lr, kSetUp + 4);
  EXPECT_EQ(f.calls_to(kOSReport).at(0).arg(3), 0x803C0690u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 1228u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).lr, kSetUp + 8);
}

}  // namespace
}  // namespace korv::game::sub25a_texture_anims_test
