// The pad-steered subject camera: the slot search (skipped for slot 11),
// the pad handler, and either the subject view (targets from the focus and
// the two offsets, eye and interest eased at one rate) or the standard
// framing.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

// Routines and data are named by their address in the emulated memory: f.call runs the routine at
// an address, f.stub replaces the one there, and calls_to lists the recorded calls to it.
constexpr u32 kPadSubject = 0x8002CDDC;
constexpr u32 kGather = 0x8002958C;
constexpr u32 kLimits = 0x8002C5B4;
constexpr u32 kPauseHandler = 0x8002CB0C;
constexpr u32 kGetP1Fighter = 0x801C57A4, kGetPos = 0x80086644;
constexpr u32 kEntity = 0x80670000, kBox = 0x80672000;

std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

// Scene for one run: slot goes into the slot byte, kind into the word at +0x08 of the subject box,
// and framed is what the kCounts stub answers. Slot 2, kind 0 and a nonzero framed lead to the
// subject view.
struct PadSubject {
  PortFixture f;
  PadSubject(u8 slot, u32 kind, u32 framed) {
    register_camera(f);
    vector_helpers(f);
    // Ids 0 to 5 have an entity; for 10 and 11 the answer is 0.
    f.stub(kGetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] <= 5 ? kEntity : 0; });
    returns_r3(f, kIsSleeping, 0);
    returns_r3(f, kGetCameraSubject, kBox);
    returns_r3(f, kCounts, framed);
    returns_r3(f, kSideBits, 0);
    returns_r3(f, kStepSlot, 3);
    returns_r3(f, 0x80030AF8, 0);
    for (u32 a : {0x80030DF8u, 0x800293E0u, 0x8002B0E0u, kGather, 0x80029BC4u, 0x80029CF8u, 0x8002A768u, 0x8002B1F8u,
                  0x80029AACu, 0x80029C88u, 0x8002A28Cu, 0x8002A0C0u, kSqrtf, kLimits, kPauseHandler, kStagePoint,
                  kGetP1Fighter, kGetPos})
      f.stub(a);
    returns_f1(f, kTrackSmooth, 0.5f);
    stage_bounds(f, -100.0f, 100.0f, 50.0f, -50.0f);
    // One entry for each call site, with both branches in the list, so it is not the trace of a
    // single run: kStagePoint is listed although the search test expects no call to it. A repeated
    // callee needs its repeated entry.
    const std::vector<u32> calls = {
        0x80030DF8, 0x800293E0, kGather, kStepSlot, kStagePoint, kGetEntity, kGetCameraSubject, kGetEntity,
        kIsSleeping, kPauseHandler, kGetEntity, kGetCameraSubject, kCounts, kSideBits, kLimits, kVectorAdd,
        kVectorAdd, kVectorDiff, kVectorAdd, kVectorDiff, kVectorAdd,
        // the standard framing
        0x80030DF8, 0x800293E0, 0x8002B0E0, kGather, 0x80029BC4, 0x80030AF8, kGetP1Fighter, kGetPos, 0x80029CF8,
        0x8002A768, kGather, 0x80029BC4, 0x80030AF8, kGetP1Fighter, kGetPos, 0x80029CF8, 0x8002A768, kSqrtf,
        0x8002B1F8, kTrackSmooth, 0x80029AAC, kTrackSmooth, 0x80029C88, kTrackSmooth, 0x80029AAC, kTrackSmooth,
        0x80029C88, 0x8002A28C, 0x8002A0C0, kLeft, kRight};
    plant_calls(f, kPadSubject, calls);
    f.set_f32(0x804D7E14, 0.0f);
    f.set_f32(0x804D7E70, 60.0f);
    f.set_f32(0x804D7E04, 1.0f);
    f.set_u32(0x804D7E20, 0x43300000);
    f.set_u32(0x804D7E24, 0x80000000);
    // Rate at which both eye and interest move towards their targets on the subject view.
    f.set_f32(kTuning + 0x84, 0.25f);
    // 48 becomes the target at kMain + 0x34, and the 0.5 at +0x70 is the separate rate for the
    // value at kMain + 0x30.
    f.set_f32(kTuning + 0x6C, 48.0f);
    f.set_f32(kTuning + 0x70, 0.5f);
    f.set_u8(cam(0x2C4), slot);
    f.set_u32(kBox + 0x08, kind);
    put_vec(f, kBox + 0x1C, 12.0f, 34.0f, 5.0f);
    put_vec(f, cam(0x314), 1.0f, -2.0f, 0.0f);
    put_vec(f, cam(0x320), 0.0f, 10.0f, 80.0f);
    put_vec(f, kMain + 0x00, 1.0f, 2.0f, 3.0f);
    put_vec(f, kMain + 0x18, 4.0f, 5.0f, 6.0f);
    f.set_f32(kMain + 0x30, 40.0f);
  }
};

TEST(Sub37bPadSubject, TheSubjectViewFromTheFocusAndOffsets) {
  // Any nonzero framing answer frames the subject.
  for (const u32 framed : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(framed);
    PadSubject p(2, 0, framed);
    p.f.call(kPadSubject);
    EXPECT_EQ(p.f.calls_to(kGather).size(), 1u) << "gathered once, unused";
    EXPECT_EQ(p.f.calls_to(kPauseHandler).at(0).arg(3), testing::kStackTop - 184 + 120);
    EXPECT_EQ(p.f.calls_to(kLimits).at(0).arg(3), cam(0x2D0));
    EXPECT_EQ(vec(p.f, cam(0x308)), (std::array<f32, 3>{12, 34, 5})) << "the focus from the bone";
    // The interest target is the focus plus the offset at cam(0x314): (12, 34, 5) + (1, -2, 0).
    // The eye target adds cam(0x320) to that result, not to the bare focus: (13, 32, 5) + (0, 10,
    // 80).
    const std::array<f32, 3> ti{13.0f, 32.0f, 5.0f}, te{13.0f, 42.0f, 85.0f};
    EXPECT_EQ(vec(p.f, kMain + 0x0C), ti);
    EXPECT_EQ(vec(p.f, kMain + 0x24), te);
    const std::array<f32, 3> i0{1, 2, 3}, e0{4, 5, 6};
    for (u32 k = 0; k < 3; ++k) {
      // A quarter of the way per run: the eye's x goes from 4 to (13 - 4) * 0.25 + 4 = 6.25. These
      // values are exact in binary, so no tolerance is needed.
      EXPECT_EQ(single(p.f, kMain + 0x18 + 4 * k), (te[k] - e0[k]) * 0.25f + e0[k]) << k;
      EXPECT_EQ(single(p.f, kMain + 4 * k), (ti[k] - i0[k]) * 0.25f + i0[k]) << k;
    }
    EXPECT_EQ(single(p.f, kMain + 0x34), 48.0f);
    // Half of the way from 40 to 48 gives 44, computed with the fused multiply-add.
    EXPECT_EQ(single(p.f, kMain + 0x30), f32(ppc::fmadds(ppc::fsubs(48.0f, 40.0f), 0.5f, 40.0f)));
    EXPECT_TRUE(p.f.calls_to(0x8002A28C).empty()) << "no quakes on the subject view";
  }
}

// Each case breaks one condition of the subject view. Only slot 11 also skips the search, which
// shows as no kIsSleeping call; the pause handler runs in all three.
TEST(Sub37bPadSubject, OtherwiseTheStandardFraming) {
  const struct {
    const char* what;
    u8 slot;
    u32 kind, framed;
    bool searched;
  } cases[] = {
      {"slot 11: no search, no subject", 11, 0, 1, false},
      {"a box of kind 2", 2, 2, 1, true},
      {"a box the framing test leaves out", 2, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PadSubject p(c.slot, c.kind, c.framed);
    p.f.call(kPadSubject);
    // One gather before the branch and two inside the standard framing.
    EXPECT_EQ(p.f.calls_to(kGather).size(), 3u);
    EXPECT_TRUE(p.f.calls_to(kLimits).empty());
    EXPECT_EQ(p.f.calls_to(kPauseHandler).size(), 1u);
    EXPECT_EQ(p.f.calls_to(kIsSleeping).size(), c.searched ? 1u : 0u);
    EXPECT_EQ(p.f.calls_to(0x8002A28C).size(), 1u);
  }
}

// Slot 10 has no entity in this scene. The step routine is asked with (10, 1), answers 3, and 3
// must end up in the slot byte.
TEST(Sub37bPadSubject, TheSearchStepsPastTheStagePoint) {
  PadSubject p(10, 0, 1);
  p.f.call(kPadSubject);
  const auto steps = p.f.calls_to(kStepSlot);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].arg(3), 10u);
  EXPECT_EQ(steps[0].arg(4), 1u);
  EXPECT_EQ(rt::read8(p.f.cpu(), cam(0x2C4)), 3u);
  EXPECT_TRUE(p.f.calls_to(kStagePoint).empty());
}

}  // namespace
}  // namespace korv::game::sub37b
