// grtbellun's fall line on the port fixture: the object 2 on-init and its
// start callback, the check of each fighter's step against -120 x the
// stage's scale (strict, NaN, signed zeros, the other scales), the effect
// where the fighter crossed, scaled by its value / 10 through the ported
// effect, the sound, and the answer 0 on every path.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/spoiled_volatiles.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_target_test_fall_line_test {
namespace stage_target_test_fall_line_test {
namespace {

namespace sv = spoiled_volatiles;

// Each of these guest entry points is run by a test. kStartCallback and kCheck are also expected
// as arguments: on-init queues the first, and the first hands the second to the device slot.
constexpr u32 kStartCallback = 0x8021FA08, kObject2Init = 0x8021FA34, kCheck = 0x8021FB50, kEffect = 0x8021FBE8;
// These callees are all stubbed by the fixture, so the recorded calls show which path was taken.
// kEffect is not among them: the check runs the ported effect, and its generator call appears in
// the same list.
constexpr u32 kDeviceSlot = 0x800C07F8, kQueueStart = 0x801C10B8, kStageScale = 0x801C0498, kGetPos = 0x80086644,
              kGetPrevPos = 0x80086684, kFighterValue = 0x80086B80, kSound = 0x801C53EC, kGenerator = 0x801C96F8,
              kInitColl = 0x801C2ED0, kAnim = 0x801C8138;
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000;
constexpr u32 kFighter = 0x80680000, kGen = 0x80690000, kSrt = 0x806A0000, kSomewhere = 0x806B0000;
// The stack pointer expected inside the check, 0x40 below the top. Its two vectors of three
// singles sit at +0x14 (previous position) and +0x20 (current position), so together they end at
// +0x2C.
constexpr u32 kCheckFrame = testing::kStackTop - 0x40;

f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// Comparing bits rather than floats tells -0 from +0 and makes rounding differences show.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

std::vector<u32> targets(const testing::PortFixture& f) {
  std::vector<u32> t;
  for (const auto& c : f.calls()) t.push_back(c.target);
  return t;
}

struct TargetTestFallLine : ::testing::Test {
  testing::PortFixture f;
  // The stubs read these members when called, so a test can change them between runs without
  // stubbing again. The defaults put the line at -120 x 2 = -240 and the effect's factor at 15 /
  // 10 = 1.5.
  f32 scale = 2.0f, value = 15.0f;
  // x and z differ between the two positions, so an effect placed from the wrong vector would
  // show. Tests overwrite index 1, the height.
  f32 now[3] = {5.5f, 0.0f, -7.25f}, before[3] = {4.0f, 0.0f, -6.0f};
  std::vector<u32> effect_at;  // the position's bits as the generator saw them
  u32 gen = kGen;
  TargetTestFallLine() {
    f.register_unit("vantor/gr/grtbellun");
    // The answer is nonzero, so the 0 expected in r3 after the check has to be set by the check
    // itself and cannot be left over from its last call.
    for (const u32 s : {kDeviceSlot, kQueueStart, kInitColl, kAnim, kSound})
      f.stub(s, [](rt::Cpu& c) { sv::leave(c, 0x5A5A0003); });
    f.stub(kStageScale, [this](rt::Cpu& c) { sv::leave_f1(c, scale); });
    f.stub(kFighterValue, [this](rt::Cpu& c) { sv::leave_f1(c, value); });
    f.stub(kGetPos, [this](rt::Cpu& c) { vector_into(c, now); });
    f.stub(kGetPrevPos, [this](rt::Cpu& c) { vector_into(c, before); });
    // The position lies in the check's stack frame, so it is copied during the call. Clearing
    // first leaves just the latest call's three words.
    f.stub(kGenerator, [this](rt::Cpu& c) {
      effect_at.clear();
      for (u32 k = 0; k < 3; ++k) effect_at.push_back(rt::read32(c, c.regs.gpr[5] + 4 * k));
      sv::leave(c, gen);
    });
    // On-init finds its arguments here: the root at +0x28 goes to the collision set-up, along with
    // the word at +0x14 of the block that +0x2C points to.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 2);
    // The generator points at +0x54 to the block whose three scale singles, at +0x24 to +0x2C, the
    // effect multiplies in place.
    f.set_u32(kGen + 0x54, kSrt);
    f.set_f32(kSrt + 0x24, 2.0f);
    f.set_f32(kSrt + 0x28, -3.0f);
    f.set_f32(kSrt + 0x2C, 0.3f);
  }
  // Writes through r4 in x, y, z order. LineStoredOverTheCurrentHeight compares the stores in
  // sequence, so it depends on this order.
  static void vector_into(rt::Cpu& c, const f32 (&v)[3]) {
    for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, bits(v[k]));
    sv::leave(c, 0x5A5A0003);
  }
  // Runs the check once with a fresh call list, so expectations cover this run alone, and returns
  // the guest writes, including those made by the stubs.
  mem::WriteLog check() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kFighter;
    f.cpu().regs.gpr[5] = 0x5555;
    return f.call(kCheck);
  }
};

TEST_F(TargetTestFallLine, OnInitSetsUpCollisionAndQueuesTheStartCallback) {
  // The stub changes the ground's word from 2 to 0x80000007 during the call. The animation call
  // must then get the new value, which shows that the word is read again after the collision
  // set-up instead of being kept.
  f.stub(kInitColl, [](rt::Cpu& c) {
    rt::write32(c, kGround + 0x14, 0x80000007);
    sv::leave(c, 0x5A5A0003);
  });
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kObject2Init);
  EXPECT_EQ(targets(f), (std::vector<u32>{kInitColl, kAnim, kQueueStart}));
  const auto coll = f.calls()[0], anim = f.calls()[1], queue = f.calls()[2];
  EXPECT_EQ(std::vector<u32>({coll.arg(3), coll.arg(4)}), (std::vector<u32>{kRoot, 2}));
  EXPECT_EQ(std::vector<u32>({anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, 0x80000007, 0}));
  EXPECT_EQ(std::vector<u32>({queue.arg(3), queue.arg(4)}), (std::vector<u32>{kGObj, kStartCallback}));
  for (const auto& c : f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 0x20);
}

TEST_F(TargetTestFallLine, StartCallbackTakesTheDeviceSlotForTheObjectItGets) {
  // Zero and a value with the top bit set show that the callback passes r3 on without testing it.
  for (const u32 r3 : {kGObj, 0u, 0x80000001u}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.call(kStartCallback);
    ASSERT_EQ(targets(f), (std::vector<u32>{kDeviceSlot}));
    const auto slot = f.calls()[0];
    EXPECT_EQ(std::vector<u32>({slot.arg(3), slot.arg(4), slot.arg(5)}), (std::vector<u32>{r3, 6, kCheck}));
    EXPECT_EQ(slot.sp, testing::kStackTop - 0x08);
  }
}

TEST_F(TargetTestFallLine, OnlyAStepDownThroughTheLineMakesTheEffect) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity(),
            tiny = std::numeric_limits<f32>::denorm_min();
  struct Case {
    const char* what;
    f32 scale, before_y, now_y;
    bool crosses;
  };
  const Case cases[] = {
      {"down through -240", 2.0f, -239.0f, -241.0f, true},
      {"from the line", 2.0f, -240.0f, -241.0f, false},
      {"onto the line", 2.0f, -239.0f, -240.0f, false},
      {"just over to just under", 2.0f, std::nextafter(-240.0f, 0.0f), std::nextafter(-240.0f, -300.0f), true},
      {"below already", 2.0f, -241.0f, -300.0f, false},
      {"up through it", 2.0f, -241.0f, -239.0f, false},
      {"standing above", 2.0f, 10.0f, 10.0f, false},
      {"NaN before", 2.0f, nan, -241.0f, false},
      {"NaN now", 2.0f, -239.0f, nan, false},
      {"from far above to far below", 2.0f, inf, -inf, true},
      {"scale 1", 1.0f, -119.0f, -121.0f, true},
      {"scale 1, line at -120 not -240", 1.0f, -239.0f, -241.0f, false},
      {"zero scale: line -0, from +0", 0.0f, 0.0f, -1.0f, false},
      {"zero scale: from the smallest above", 0.0f, tiny, -tiny, true},
      {"zero scale: onto +0", 0.0f, 1.0f, 0.0f, false},
      {"negative scale: line +120", -1.0f, 121.0f, 119.0f, true},
      {"negative scale: not -120", -1.0f, -119.0f, -121.0f, false},
      {"NaN scale", nan, 1e30f, -1e30f, false},
      {"infinite scale: line -inf", inf, 0.0f, -inf, false},
      {"huge scale: line overflows to -inf", 1e37f, 0.0f, -inf, false},
  };
  // A crossing needs before > line and now < line, both strict. With scale 2, -239 to -241 passes
  // both tests, while -240 to -241 fails the first and -239 to -240 the second. A NaN on either
  // side fails its comparison.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    scale = k.scale;
    before[1] = k.before_y;
    now[1] = k.now_y;
    check();
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    // The scale and both positions are fetched on every path; a crossing adds the fighter's value,
    // the generator and the sound, in that order.
    std::vector<u32> expected = {kStageScale, kGetPos, kGetPrevPos};
    if (k.crosses) expected.insert(expected.end(), {kFighterValue, kGenerator, kSound});
    EXPECT_EQ(targets(f), expected);
    if (k.crosses) {
      // x and z come from the current position and y from the line. With scale 0 the line is -0,
      // which the bit comparison keeps apart from +0.
      EXPECT_EQ(effect_at, (std::vector<u32>{bits(now[0]), bits(-120.0f * k.scale), bits(now[2])}));
    }
  }
}

TEST_F(TargetTestFallLine, CallsTakeTheFighterAndTheFrameVectors) {
  before[1] = 10.0f;
  now[1] = -300.0f;
  check();
  for (const auto& c : f.calls_to(kGetPos)) EXPECT_EQ(std::vector<u32>({c.arg(3), c.arg(4)}),
                                                      (std::vector<u32>{kFighter, kCheckFrame + 0x20}));
  for (const auto& c : f.calls_to(kGetPrevPos)) EXPECT_EQ(std::vector<u32>({c.arg(3), c.arg(4)}),
                                                          (std::vector<u32>{kFighter, kCheckFrame + 0x14}));
  EXPECT_EQ(f.calls_to(kFighterValue).at(0).arg(3), kFighter);
  const auto g = f.calls_to(kGenerator).at(0);
  EXPECT_EQ(std::vector<u32>({g.arg(3), g.arg(4), g.arg(5)}), (std::vector<u32>{30000, 30, kCheckFrame + 0x20}));
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 490000u);
  // These are called straight from the check, so they see its stack pointer. The generator is left
  // out because the effect calls it.
  for (const u32 t : {kStageScale, kGetPos, kGetPrevPos, kFighterValue, kSound})
    EXPECT_EQ(f.calls_to(t).at(0).sp, kCheckFrame) << std::hex << t;
  // The effect opens its own 24-byte frame below the check's.
  EXPECT_EQ(g.sp, kCheckFrame - 0x18);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

// The crossing's height goes into the current position as one single, over
// the fighter's y; nothing else of the two vectors is written by the check.
TEST_F(TargetTestFallLine, LineStoredOverTheCurrentHeight) {
  scale = 3.0f;
  before[1] = -100.0f;
  now[1] = -400.0f;
  const mem::WriteLog log = check();
  std::vector<std::string> stores;
  // The range covers the six words of both vectors and leaves out the rest of the frame.
  for (const auto& e : log)
    if (e.addr >= kCheckFrame + 0x14 && e.addr < kCheckFrame + 0x2C)
      stores.push_back(testing::store_texts(mem::WriteLog{e})[0]);
  std::vector<std::string> expected;
  // The current position is fetched first, so its three stores at +0x20 come before the previous
  // position's at +0x14. The line's height, -120 x 3 = -360, follows at +0x24, the current y.
  for (const u32 base : {0x20u, 0x14u})
    for (u32 k = 0; k < 3; ++k) {
      const f32 v = (base == 0x20 ? now : before)[k];
      expected.push_back(fmt::format("{:08X}: {:08X}", kCheckFrame + base + 4 * k, bits(v)));
    }
  expected.push_back(fmt::format("{:08X}: {:08X}", kCheckFrame + 0x24, bits(-360.0f)));
  EXPECT_EQ(stores, expected);
  // Without a crossing only the fighter's own vectors are there.
  now[1] = -50.0f;
  // A step from -100 to -50 stays above -360, leaving just the three stores of each position stub.
  const mem::WriteLog none = check();
  u32 in_vectors = 0;
  for (const auto& e : none)
    if (e.addr >= kCheckFrame + 0x14 && e.addr < kCheckFrame + 0x2C) ++in_vectors;
  EXPECT_EQ(in_vectors, 6u);
}

// The ported check with the ported effect: the generator's scale times the
// fighter's value / 10, each of the three in turn.
TEST_F(TargetTestFallLine, EffectScaledByTheFighterValueOverTen) {
  // 15 gives a factor of 1.5, so 2 becomes 3 and -3 becomes -4.5. Zero turns -3 into -0, a
  // negative value flips the signs, and 1e-38 / 10 is a denormal.
  for (const f32 v : {15.0f, 7.0f, 1.0f, 0.0f, -3.0f, 1e-38f}) {
    SCOPED_TRACE(v);
    value = v;
    // The effect scales in place, so without this reset each pass would multiply the previous
    // pass's result.
    f.set_f32(kSrt + 0x24, 2.0f);
    f.set_f32(kSrt + 0x28, -3.0f);
    f.set_f32(kSrt + 0x2C, 0.3f);
    before[1] = 0.0f;
    now[1] = -500.0f;
    const mem::WriteLog log = check();
    // The quotient is rounded to a single before it multiplies, which matters for values such as 7
    // / 10 that have no exact form.
    const f32 size = v / 10.0f;
    EXPECT_EQ(bits(single_at(f.cpu(), kSrt + 0x24)), bits(2.0f * size));
    EXPECT_EQ(bits(single_at(f.cpu(), kSrt + 0x28)), bits(-3.0f * size));
    EXPECT_EQ(bits(single_at(f.cpu(), kSrt + 0x2C)), bits(0.3f * size));
    std::vector<u32> srt_stores;
    for (const auto& e : log)
      if (e.addr >= kSrt && e.addr < kSrt + 0x100) srt_stores.push_back(e.addr - kSrt);
    EXPECT_EQ(srt_stores, (std::vector<u32>{0x24, 0x28, 0x2C}));
  }
}

TEST_F(TargetTestFallLine, EffectAloneKeepsItsSizeAcrossTheGenerator) {
  f.set_f32(kSrt + 0x24, 4.0f);
  f.set_f32(kSrt + 0x28, 0.5f);
  f.set_f32(kSrt + 0x2C, -1.0f);
  f.cpu().regs.gpr[3] = kSomewhere;
  // The size arrives in f1, which the PowerPC calling convention lets a callee overwrite, so the
  // effect must keep it elsewhere until the generator returns. The products 5, 0.625 and -1.25 are
  // exact.
  f.cpu().regs.fpr[1] = {1.25, 1.25};
  f.call(kEffect);
  const auto g = f.calls_to(kGenerator).at(0);
  EXPECT_EQ(std::vector<u32>({g.arg(3), g.arg(4), g.arg(5)}), (std::vector<u32>{30000, 30, kSomewhere}));
  EXPECT_EQ(g.sp, testing::kStackTop - 0x18);
  EXPECT_EQ(single_at(f.cpu(), kSrt + 0x24), 5.0f);
  EXPECT_EQ(single_at(f.cpu(), kSrt + 0x28), 0.625f);
  EXPECT_EQ(single_at(f.cpu(), kSrt + 0x2C), -1.25f);
}

TEST_F(TargetTestFallLine, EffectWithoutAGeneratorWritesNothing) {
  gen = 0;
  // The word at 0 + 0x54 must not be followed.
  f.set_u32(0x80000054, kSrt);
  f.cpu().regs.gpr[3] = kSomewhere;
  f.cpu().regs.fpr[1] = {3.0, 3.0};
  const mem::WriteLog log = f.call(kEffect);
  EXPECT_EQ(targets(f), (std::vector<u32>{kGenerator}));
  // Stores into the effect's own 0x18-byte frame or above it are allowed; anything lower in
  // memory, such as the scale block, is not.
  for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 0x18);
  EXPECT_EQ(single_at(f.cpu(), kSrt + 0x24), 2.0f);
}

// The route stage's effect at a position is the same function: the same
// calls and the same products from the same state.
TEST_F(TargetTestFallLine, EffectActsAsTheRouteStagesEffect) {
  constexpr u32 kRouteEffect = 0x802086EC;
  f.register_unit("vantor/gr/grruroviroute");
  // This stub answers without reading the position, since only the arguments and the products are
  // compared here.
  f.stub(kGenerator, [this](rt::Cpu& c) { sv::leave(c, gen); });
  for (const u32 g : {kGen, 0u}) {
    gen = g;
    std::vector<std::vector<u32>> results;
    for (const u32 effect : {kEffect, kRouteEffect}) {
      // Both functions must start from the same scales, and the first has already multiplied them.
      // 1e-39 is a denormal, so the products also compare how tiny values are handled.
      f.set_f32(kSrt + 0x24, 3.0f);
      f.set_f32(kSrt + 0x28, -0.7f);
      f.set_f32(kSrt + 0x2C, 1e-39f);
      f.clear_calls();
      f.cpu().regs.gpr[3] = kSomewhere;
      // The single 0.1 is widened, not the double 0.1, so the register holds a value that a single
      // can represent.
      f.cpu().regs.fpr[1] = {f64(0.1f), f64(0.1f)};
      f.call(effect);
      const auto call = f.calls().at(0);
      results.push_back({call.target, call.arg(3), call.arg(4), call.arg(5), call.sp, u32(f.calls().size()),
                         rt::read32(f.cpu(), kSrt + 0x24), rt::read32(f.cpu(), kSrt + 0x28),
                         rt::read32(f.cpu(), kSrt + 0x2C)});
    }
    EXPECT_EQ(results[0], results[1]) << g;
  }
}

// Fighters step by step: one effect and one sound as one falls through the
// line, none while it stays below.
TEST_F(TargetTestFallLine, OneEffectPerFall) {
  // Each height is the current one for its step and the previous one for the next. With the line
  // at -240, only step 3, from -239 to -260, crosses; step 4 already starts below.
  const f32 heights[] = {100.0f, -200.0f, -239.0f, -260.0f, -300.0f, -900.0f};
  u32 effects = 0, sounds = 0;
  for (u32 k = 1; k < std::size(heights); ++k) {
    before[1] = heights[k - 1];
    now[1] = heights[k];
    check();
    effects += u32(f.calls_to(kGenerator).size());
    sounds += u32(f.calls_to(kSound).size());
    EXPECT_EQ(f.calls_to(kGenerator).size(), k == 3 ? 1u : 0u) << k;
  }
  EXPECT_EQ(effects, 1u);
  EXPECT_EQ(sounds, 1u);
}

}  // namespace
}  // namespace stage_target_test_fall_line_test
}  // namespace korv::game::stage_target_test_fall_line_test
