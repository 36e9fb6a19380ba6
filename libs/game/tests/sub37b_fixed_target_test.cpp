// The transition camera's entry and its source set-ups: entering captures
// the view as start and targets, each set-up changes only its own source and
// target, the glide start records the start values (an orbit as a distance
// and two angles).
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

constexpr u32 kSetInterestPoint = 0x8002E818;
constexpr u32 kSetInterestFunction = 0x8002E948;
constexpr u32 kSetEyePoint = 0x8002EA64;
constexpr u32 kFixEye = 0x8002F274;
constexpr u32 kSetFov = 0x8002EEC8;
constexpr u32 kStartGlide = 0x8002F0E4;
constexpr u32 kSource = 0x80690000;
constexpr u32 kPoint = 0x80600000;

// Gathers three consecutive singles into an array, so that one comparison covers a whole point.
std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

// Sets up a view whose current values differ from its targets: interest (1, 2, 3) against (91, 92,
// 93), eye (4, 5, 6) against (94, 95, 96), fov 33.5 against 99. A test can then tell from the
// numbers whether a target was replaced and from where.
void view(PortFixture& f, i32 mode, u8 sources) {
  register_camera(f);
  f.set_u32(cam(camera::mode), u32(mode));
  // This byte packs several fields: 0x80 is preserved by the code under test, 0x60 is the interest
  // source, 0x18 the eye source, 0x06 the move kind and 0x01 the done bit.
  f.set_u8(cam(0x341), sources);
  put_vec(f, kMain + 0x00, 1.0f, 2.0f, 3.0f);
  put_vec(f, kMain + 0x0C, 91.0f, 92.0f, 93.0f);
  put_vec(f, kMain + 0x18, 4.0f, 5.0f, 6.0f);
  put_vec(f, kMain + 0x24, 94.0f, 95.0f, 96.0f);
  f.set_f32(kMain + 0x30, 33.5f);
  f.set_f32(kMain + 0x34, 99.0f);
  // Every word from 0x344 to 0x37C carries its own offset, so an untouched field can be
  // recognised: the one at 0x350 still reads 0xEEEE0350.
  for (u32 o = 0x344; o < 0x380; o += 4) f.set_u32(cam(o), 0xEEEE0000 + o);
  put_vec(f, kPoint, -7.0f, 8.0f, -9.0f);
}

// The current values are copied both to the start fields and over the old targets, so right after
// entry start and target agree. The source data at 0x344 is left alone.
TEST(Sub37bTransitionEntry, CapturesTheViewAsStartAndTargets) {
  PortFixture f;
  view(f, 0, 0xFF);
  f.call(kEnterTransition);
  EXPECT_EQ(word(f, cam(camera::mode)), 6u);
  EXPECT_EQ(rt::read8(f.cpu(), cam(0x341)), 0x80u) << "bit 0x80 kept";
  EXPECT_EQ(vec(f, cam(0x350)), (std::array<f32, 3>{1, 2, 3}));
  EXPECT_EQ(vec(f, kMain + 0x0C), (std::array<f32, 3>{1, 2, 3}));
  EXPECT_EQ(vec(f, cam(0x368)), (std::array<f32, 3>{4, 5, 6}));
  EXPECT_EQ(vec(f, kMain + 0x24), (std::array<f32, 3>{4, 5, 6}));
  EXPECT_EQ(single(f, cam(0x374)), 33.5f);
  EXPECT_EQ(single(f, kMain + 0x34), 33.5f);
  EXPECT_EQ(word(f, cam(0x344)), 0xEEEE0344u);
}

// From another mode the entry runs first and clears the byte from 0x9F to 0x80; source 2 then adds
// 0x40. The point must be written after the entry, which would otherwise put the current interest
// back as the target.
TEST(Sub37bTransitionSetUps, AFixedInterestPointEntersTheMode) {
  PortFixture f;
  view(f, 0, 0x9F);
  f.cpu().regs.gpr[3] = kPoint;
  f.call(kSetInterestPoint);
  EXPECT_EQ(word(f, cam(camera::mode)), 6u);
  EXPECT_EQ(rt::read8(f.cpu(), cam(0x341)), 0xC0u) << "source 2, the others cleared, 0x80 kept";
  EXPECT_EQ(vec(f, cam(0x344)), (std::array<f32, 3>{-7, 8, -9}));
  EXPECT_EQ(vec(f, kMain + 0x0C), (std::array<f32, 3>{-7, 8, -9}));
  EXPECT_EQ(vec(f, kMain + 0x24), (std::array<f32, 3>{4, 5, 6}));
  EXPECT_EQ(single(f, kMain + 0x34), 33.5f);
}

TEST(Sub37bTransitionSetUps, InModeSixOnlyTheSourceAndItsTargetChange) {
  PortFixture f;
  view(f, 6, 0x1F);  // eye source 3, move kind 3, done 1
  // In mode 6 the entry must not run again, since it would overwrite the start values and the
  // other targets. The stub makes such a call visible.
  f.stub(kEnterTransition);
  f.cpu().regs.gpr[3] = kPoint;
  f.call(kSetInterestPoint);
  EXPECT_TRUE(f.calls_to(kEnterTransition).empty());
  EXPECT_EQ(rt::read8(f.cpu(), cam(0x341)), 0x5Fu);
  EXPECT_EQ(vec(f, kMain + 0x0C), (std::array<f32, 3>{-7, 8, -9}));
  EXPECT_EQ(word(f, cam(0x350)), 0xEEEE0350u) << "the start values stay";
  EXPECT_EQ(word(f, cam(0x368)), 0xEEEE0368u);
  EXPECT_EQ(word(f, cam(0x374)), 0xEEEE0374u);
  EXPECT_EQ(vec(f, kMain + 0x24), (std::array<f32, 3>{94, 95, 96}));
}

// The function writes a point in both runs, but the target takes it only when the answer is
// nonzero; with 0 it stays at (91, 92, 93).
TEST(Sub37bTransitionSetUps, AnInterestFunctionIsAskedAtOnce) {
  for (u32 answer : {0u, 1u}) {
    SCOPED_TRACE(answer);
    PortFixture f;
    view(f, 6, 0x00);
    // r3 is the output pointer on entry and the answer on return, so the point has to be written
    // before r3 is replaced.
    f.stub(kSource, [answer](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) f32_to(cpu, cpu.regs.gpr[3] + 4 * i, 50.0f + f32(i));
      cpu.regs.gpr[3] = answer;
    });
    // The low bits are set on purpose: a PowerPC branch through a register ignores the low two, so
    // the call still lands on kSource while the stored word keeps them.
    f.cpu().regs.gpr[3] = kSource | 2;
    f.call(kSetInterestFunction);
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x341)), 0x60u);
    EXPECT_EQ(word(f, cam(0x344)), kSource | 2) << "the address as given";
    const auto calls = f.calls_to(kSource);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), testing::kStackTop - 32 + 0x0C);
    EXPECT_EQ(vec(f, kMain + 0x0C), answer ? (std::array<f32, 3>{50, 51, 52}) : (std::array<f32, 3>{91, 92, 93}));
  }
}

// Setting an eye point replaces only the eye source: 0x7F has source 3 there and becomes 0x6F. The
// second block passes no point; the current eye (4, 5, 6) becomes both the stored point and the
// target.
TEST(Sub37bTransitionSetUps, EyePointsAndTheEyeWhereItIs) {
  {
    PortFixture f;
    view(f, 6, 0x7F);
    f.cpu().regs.gpr[3] = kPoint;
    f.call(kSetEyePoint);
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x341)), 0x6Fu) << "eye source 1";
    EXPECT_EQ(vec(f, cam(0x35C)), (std::array<f32, 3>{-7, 8, -9}));
    EXPECT_EQ(vec(f, kMain + 0x24), (std::array<f32, 3>{-7, 8, -9}));
    EXPECT_EQ(vec(f, kMain + 0x0C), (std::array<f32, 3>{91, 92, 93}));
  }
  {
    PortFixture f;
    view(f, 6, 0x00);
    f.call(kFixEye);
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x341)), 0x08u);
    EXPECT_EQ(vec(f, cam(0x35C)), (std::array<f32, 3>{4, 5, 6}));
    EXPECT_EQ(vec(f, kMain + 0x24), (std::array<f32, 3>{4, 5, 6}));
  }
}

// Starting in mode 2, the entry first makes 33.5 both start and target fov. The new 47.25 must go
// in after that, and replaces the target only.
TEST(Sub37bTransitionSetUps, AFieldOfViewAfterEntering) {
  PortFixture f;
  view(f, 2, 0x00);
  f.cpu().regs.fpr[1].ps0 = 47.25;
  f.call(kSetFov);
  EXPECT_EQ(word(f, cam(camera::mode)), 6u);
  EXPECT_EQ(single(f, kMain + 0x34), 47.25f);
  EXPECT_EQ(single(f, cam(0x374)), 33.5f) << "the start fov from the entry";
}

// Sources 0, 1 and 3 store the eye's position as it is; source 2, tested below, uses the same
// fields from 0x368 for the orbit. In both forms r3 ends up at 0x37C and the word at 0x378 starts
// from zero.
TEST(Sub37bGlideStart, CopiesTheEyeOrRecordsTheOrbit) {
  for (u8 eye_source : {u8(0), u8(1), u8(3)}) {
    SCOPED_TRACE(eye_source);
    PortFixture f;
    view(f, 6, u8(eye_source << 3));
    f.set_f32(kMain + 0x30, 21.0f);
    f.cpu().regs.gpr[3] = 45;
    f.call(kStartGlide);
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x341)) & 0x06, 0x02) << "move kind 1";
    EXPECT_EQ(word(f, cam(0x378)), 0u);
    EXPECT_EQ(word(f, cam(0x37C)), 45u);
    EXPECT_EQ(vec(f, cam(0x350)), (std::array<f32, 3>{1, 2, 3}));
    EXPECT_EQ(vec(f, cam(0x368)), (std::array<f32, 3>{4, 5, 6}));
    EXPECT_EQ(single(f, cam(0x374)), 21.0f);
  }
  PortFixture f;
  // 0x10 is eye source 2, the orbit case.
  view(f, 6, 0x10);
  vector_helpers(f);
  f.stub(kSqrtf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f32(std::sqrt(f32(cpu.regs.fpr[1].ps0))); });
  std::vector<f32> angles;
  f.stub(kAtan2f, [&angles](rt::Cpu& cpu) {
    // The added 0.125 moves the answer off the true angle, so an angle computed without this call
    // would not match.
    angles.push_back(f32(std::atan2(f32(cpu.regs.fpr[1].ps0), f32(cpu.regs.fpr[2].ps0))) + 0.125f);
    cpu.regs.fpr[1].ps0 = angles.back();
  });
  put_vec(f, kMain + 0x00, 1.0f, 2.0f, 3.0f);
  put_vec(f, kMain + 0x18, 31.0f, 42.0f, -77.0f);
  f.cpu().regs.gpr[3] = 10;
  f.call(kStartGlide);
  // Eye minus interest: (31 - 1, 42 - 2, -77 - 3). The horizontal distance is the root of 7300,
  // about 85.4, and the full distance the root of 8900, about 94.3, which is stored truncated as
  // 94.
  const f32 dx = 30.0f, dy = 40.0f, dz = -80.0f;
  const f32 h = std::sqrt(f32(ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dz, dz))));
  // The sum is taken as z squared plus (x squared plus y squared); in single precision another
  // grouping could round differently.
  const f32 r = std::sqrt(f32(ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)))));
  EXPECT_EQ(rt::read16(f.cpu(), cam(0x368)), u16(i32(r)));
  // The distance is a halfword, so the low half of the filler word 0xEEEE0368 survives next to it.
  EXPECT_EQ(rt::read16(f.cpu(), cam(0x36A)), 0x0368u) << "the two bytes after the distance are not written";
  ASSERT_EQ(angles.size(), 2u);
  EXPECT_EQ(single(f, cam(0x36C)), angles[0]) << "pitch from the first answer";
  EXPECT_EQ(single(f, cam(0x370)), angles[1]) << "yaw from the second";
  const auto diff = f.calls_to(kVectorDiff).at(0);
  EXPECT_EQ(diff.arg(3), kMain + 0x18);
  EXPECT_EQ(diff.arg(4), kMain + 0x00);
  EXPECT_EQ(diff.arg(5), testing::kStackTop - 64 + 0x0C);
  const auto atans = f.calls_to(kAtan2f);
  ASSERT_EQ(atans.size(), 2u);
  // The first call is the pitch, height over horizontal distance, and the second the yaw, x over
  // z. Swapping the order would swap the stored angles.
  EXPECT_EQ(f32(atans[0].farg(1)), dy);
  EXPECT_EQ(f32(atans[0].farg(2)), h);
  EXPECT_EQ(f32(atans[1].farg(1)), dx);
  EXPECT_EQ(f32(atans[1].farg(2)), dz);
}

}  // namespace
}  // namespace korv::game::sub37b
