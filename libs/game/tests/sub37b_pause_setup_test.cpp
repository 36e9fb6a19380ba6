// The pause camera's set-up: slot and port bytes kept or replaced, the
// stage's limits in their fields, the start distance by the third argument
// (an assertion for any other), the free-look reset and the first targets.
#include <gtest/gtest.h>

#include <array>

#include "ppc/fp.h"
#include "sub37b_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub37b {
namespace {

// The two vector adds of this routine are planted at its first two words, so their return
// addresses can be told apart as kSetUp + 4 and kSetUp + 8.
constexpr u32 kSetUp = 0x8002F4D4;
constexpr u32 kAssert = 0x80388220;

std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

// The getters answer distinct values, so a limit stored in the wrong field shows up in the
// comparison. Each case needs a new object because the recorded calls add up.
struct Pause {
  PortFixture f;
  Pause() {
    register_camera(f);
    vector_helpers(f);
    stage_bounds(f, -210.0f, 230.0f, 180.0f, -60.0f);
    returns_f1(f, kAngleUp, 0.5f);
    returns_f1(f, kAngleDown, 0.25f);
    returns_f1(f, kAngleRight, 0.75f);
    returns_f1(f, kAngleLeft, 0.125f);
    returns_f1(f, kPauseZMin, 120.0f);
    returns_f1(f, kPauseZMax, 900.0f);
    returns_f1(f, kPauseZInit, 333.0f);
    for (u32 a : {kZoomStep, kTurnStep, kPanStep}) f.stub(a);
    // Throwing ends the run at the assertion, so nothing after it executes and the test can catch
    // it.
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    returns_r3(f, kGetEntity, 0x80670000);
    returns_r3(f, kGetCameraSubject, 0x80672000);
    returns_f1(f, kTanf, 0.5f);
    put_vec(f, cam(0x308), 4.0f, 5.0f, 6.0f);
    // The interest's add, then the eye's.
    f.set_u32(kSetUp, bl_word(kSetUp, kVectorAdd));
    f.set_u32(kSetUp + 4, bl_word(kSetUp + 4, kVectorAdd));
  }
  // Passes the arguments in r3, r4 and r5, the first three integer argument registers of the
  // PowerPC calling convention.
  void run(u32 slot, u32 port, u32 start) {
    f.cpu().regs.gpr[3] = slot;
    f.cpu().regs.gpr[4] = port;
    f.cpu().regs.gpr[5] = start;
    f.call(kSetUp);
  }
};

// Only the low byte of each argument counts: 0x10A is slot 10. Slots 5, 10 and 11 are kept while 7
// and 0xFF become 0; ports up to 5 are kept while 6 and 0xFF become 4.
TEST(Sub37bPauseSetUp, SlotAndPortBytes) {
  const struct {
    u32 slot, port;
    u8 slot_after, port_after;
  } cases[] = {{7, 6, 0, 4}, {10, 5, 10, 5}, {11, 3, 11, 3}, {0x10A, 0x104, 10, 4}, {5, 0, 5, 0}, {0xFF, 0xFF, 0, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    Pause p;
    p.run(c.slot, c.port, 0);
    EXPECT_EQ(rt::read8(p.f.cpu(), cam(0x2C4)), c.slot_after);
    EXPECT_EQ(rt::read8(p.f.cpu(), cam(0x2C5)), c.port_after);
    EXPECT_EQ(word(p.f, cam(camera::mode)), 1u);
  }
}

// Start choice 0 asks kPauseZInit for the distance and 1 takes the shortest one, 120. Slot 10
// triples the asked value: 3 * 333 = 999, stored as it is although the longest distance is 900.
TEST(Sub37bPauseSetUp, LimitsDistanceAndTargets) {
  const struct {
    const char* what;
    u32 slot, start;
    f32 distance;
    bool asks_init, probes;
  } cases[] = {
      {"a player slot, the stage's start value", 2, 0, 333.0f, true, true},
      {"the shortest distance", 2, 1, 120.0f, false, true},
      {"the stage point: three times", 10, 0, f32(ppc::fmuls(3.0f, 333.0f)), true, false},
      {"no subject", 11, 1, 120.0f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pause p;
    PortFixture& f = p.f;
    f.set_f32(kMain + 0x34, 40.0f);
    p.run(c.slot, 1, c.start);
    // Field order is top, bottom, left, right, while the getters are called left, right, top,
    // bottom. Then come the fixed pair 2000 and -2000, the four angles and the two distances.
    const f32 limits[] = {180.0f, -60.0f, -210.0f, 230.0f, 2000.0f, -2000.0f, 0.5f, 0.25f, 0.75f, 0.125f, 120.0f, 900.0f};
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(single(f, cam(0x2D0 + 4 * i)), limits[i]) << i;
    // The stored address is the routine that SetBoundsStoresEachBoundBeforeTheNextCall runs on its
    // own; it rewrites the first four limits.
    EXPECT_EQ(word(f, cam(0x300)), 0x8002F488u) << "the bounds refresh";
    EXPECT_EQ(single(f, cam(0x330)), c.distance);
    EXPECT_EQ(f.calls_to(kPauseZInit).size(), c.asks_init ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kTanf).size(), c.probes ? 1u : 0u);
    if (c.probes) {
      // Degrees to radians on the whole 40 from kMain + 0x34, about 0.698, without halving it.
      EXPECT_EQ(f32(f.calls_to(kTanf)[0].farg(1)), f32(ppc::fmuls(0.01745329238474369, 40.0f)));
      EXPECT_EQ(f.calls_to(kGetEntity)[0].arg(3), c.slot);
    }
    EXPECT_EQ(vec(f, cam(0x314)), (std::array<f32, 3>{0, 0, 0}));
    EXPECT_EQ(vec(f, cam(0x320)), (std::array<f32, 3>{0, 5, 20}));
    EXPECT_EQ(vec(f, cam(0x334)), (std::array<f32, 3>{0, 1, 0}));
    EXPECT_EQ(vec(f, kMain + 0x0C), (std::array<f32, 3>{4, 5, 6}));
    // The focus (4, 5, 6) plus the reset offset (0, 5, 20).
    EXPECT_EQ(vec(f, kMain + 0x24), (std::array<f32, 3>{4, 10, 26}));
    const auto adds = f.calls_to(kVectorAdd);
    ASSERT_EQ(adds.size(), 2u);
    // The first operands are the interest and eye targets, the second ones the offsets at
    // cam(0x314) and cam(0x320). With cam(0x2C4) at 0x80452F2C, cam(0x314) is 0x50 further, at
    // 0x80452F7C.
    EXPECT_EQ(adds[0].arg(3), 0x80452C88u);
    EXPECT_EQ(adds[0].arg(4), 0x80452F7Cu);
    EXPECT_EQ(adds[1].arg(3), 0x80452CA0u);
    EXPECT_EQ(adds[1].arg(4), 0x80452F88u);
    EXPECT_EQ(adds[0].lr, kSetUp + 4);
    EXPECT_EQ(adds[1].lr, kSetUp + 8);
    // Vector, entity and tangent calls are filtered out, so the list pins only the order of the
    // getters and of the three step routines.
    std::vector<u32> order;
    for (u32 t : call_order(f))
      if (t != kVectorAdd && t != kGetEntity && t != kGetCameraSubject && t != kTanf && t != kVectorDiff &&
          t != kVectorNormalize)
        order.push_back(t);
    std::vector<u32> want = {kLeft, kRight, kTop, kBottom, kAngleUp, kAngleDown, kAngleRight, kAngleLeft, kPauseZMin,
                             kPauseZMax};
    // The start distance is asked after both distance limits and before the steps.
    if (c.asks_init) want.push_back(kPauseZInit);
    for (u32 t : {kZoomStep, kTurnStep, kPanStep}) want.push_back(t);
    EXPECT_EQ(order, want);
  }
}

// The first two choices are 0 and 1, so 2 is the smallest value that must assert. It does so
// before kPauseZInit is asked.
TEST(Sub37bPauseSetUp, AnyOtherStartChoiceAsserts) {
  Pause p;
  EXPECT_THROW(p.run(0, 0, 2), std::runtime_error);
  const auto asserts = p.f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803BCBD0u);
  EXPECT_EQ(asserts[0].arg(4), 3807u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3938u);
  EXPECT_TRUE(p.f.calls_to(kPauseZInit).empty());
}

// The setter keeps the low byte of each argument, so 0x1FF is stored as FF. It must leave the
// neighbouring byte at cam(0x00B) alone.
TEST(Sub37bBackgroundColour, StoresTheLowBytesAndHandsThemBack) {
  PortFixture f;
  register_camera(f);
  f.set_u8(cam(0x00B), 0x66);
  f.cpu().regs.gpr[3] = 0x1FF;
  f.cpu().regs.gpr[4] = 0x80;
  f.cpu().regs.gpr[5] = 0x7F;
  const auto texts = testing::store_texts(f.call(0x80030740));
  EXPECT_EQ(texts, (std::vector<std::string>{"80452C70: FF", "80452C71: 80", "80452C72: 7F"}));
  f.call(0x80030758);
  // The shift drops the lowest byte, which has no defined value to compare.
  EXPECT_EQ(f.cpu().regs.gpr[3] >> 8, 0xFF807Fu) << "red in the top byte; the fourth byte is the stack's";
  EXPECT_EQ(rt::read8(f.cpu(), cam(0x00B)), 0x66u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::sub37b
