// The subject cameras on the port fixture, over stand-ins of their guest code
// that hold only their calls: a frame without a subject runs the standard
// two-view sequence from the caller's own call sites, a followable player
// gets the main transform pointed at it alone, an orbited one the eye on the
// sphere at the stored angles.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::match_camera_subject_smoke_test {
namespace {

constexpr u32 kPadSteered = 0x8002CDDC;
constexpr u32 kGameCamera = 0x80452C68;
// As the tests read it, the wanted interest point is at 12, the wanted eye at 36, the current
// field of view at 48 and the wanted one at 52.
constexpr u32 kTransform = kGameCamera + 0x14;
constexpr u32 kSlot = kGameCamera + 0x2C4;
constexpr u32 kFocus = kGameCamera + 0x308;
constexpr u32 kWidthCount = kGameCamera + 0x2B8;
constexpr u32 kTuning = 0x803BCCA0;
// The functions reach their float constants at negative offsets from this base, so each test has
// to write the ones its path reads.
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kBox = 0x80600000;
constexpr u32 kEntity = 0x80610000;

constexpr u32 kScreenShift = 0x80030DF8, kRefreshBoxes = 0x800293E0, kGather = 0x8002958C;
constexpr u32 kGetEntity = 0x80034110, kGetSubject = 0x80086B74, kIsSleeping = 0x8008701C, kNextSlot = 0x8002BA00;
constexpr u32 kPad = 0x8002CB0C, kFramed = 0x8002928C, kOutside = 0x80029124;
constexpr u32 kLimits = 0x8002C5B4, kAdd = 0x8000D46C, kDiff = 0x8000D4F8;
constexpr u32 kViewSetup = 0x8002B0E0, kFit = 0x80029BC4, kDepthHold = 0x80030AF8, kP1 = 0x801C57A4;
constexpr u32 kGetPos = 0x80086644, kRetarget = 0x80029CF8, kCorrect = 0x8002A768, kSqrt = 0x8000D5BC;
constexpr u32 kZoom = 0x8002B1F8, kSmooth = 0x80224B28, kEaseInterest = 0x80029AAC, kEaseEye = 0x80029C88;
constexpr u32 kUpdateQuakes = 0x8002A28C, kApplyQuake = 0x8002A0C0, kLeft = 0x80224A54, kRight = 0x80224A68;

// The callees in the order the guest code makes them: entry, slot stepping,
// pad and path choice, subject path, then the standard sequence.
const std::vector<u32> kCallOrder = {
    kScreenShift, kRefreshBoxes, kGather, kGetEntity, kGetSubject, kGetEntity, kIsSleeping, kNextSlot, kPad,
    kGetEntity, kGetSubject, kFramed, kOutside, kLimits, kAdd, kAdd, kDiff, kAdd, kDiff, kAdd,
    kScreenShift, kRefreshBoxes, kViewSetup, kGather, kFit, kDepthHold, kP1, kGetPos, kRetarget, kCorrect,
    kGather, kFit, kDepthHold, kP1, kGetPos, kRetarget, kCorrect, kSqrt, kZoom, kSmooth, kEaseInterest, kSmooth,
    kEaseEye, kSmooth, kEaseInterest, kSmooth, kEaseEye, kUpdateQuakes, kApplyQuake, kLeft, kRight};

// Guest memory holds a float as its 32-bit pattern, so the bits are copied and the value is not
// converted.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// An orbited player: its box at bone (4, 5, z) of size 8, a distance of
// 2 x 8 / tan = 32, cosines 1 and sines 0 (the stand-in leaves f1 at 0).
void orbit_subject(testing::PortFixture& f, u32 cos, u32 tan) {
  f.stub(kGetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = kEntity; });
  f.stub(kGetSubject, [](rt::Cpu& c) { c.regs.gpr[3] = kBox; });
  // A guest float register holds a pair of singles, and both are set.
  f.stub(cos, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
  f.stub(tan, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  f.set_u32(kSda2 - 31692, bits(0.0f));
  f.set_u32(kSda2 - 31616, bits(0.5f));
  f.set_u32(kSda2 - 31544, bits(2.0f));
  f.set_u32(kBox + 0x1C, bits(4.0f));
  f.set_u32(kBox + 0x20, bits(5.0f));
  f.set_u32(kBox + 0x3C, bits(8.0f));
}

struct SubjectCamera : ::testing::Test {
  SubjectCamera() {
    f.register_unit("vantor/cm/camera");
    // Call k of the list sits at function + 4 * k, so its return address is function + 4 * (k +
    // 1). The tests use that to tell apart sites of the same callee.
    for (u32 i = 0; i < kCallOrder.size(); ++i) f.set_u32(kPadSteered + 4 * i, bl_word(kPadSteered + 4 * i, kCallOrder[i]));
    // A `blr` ends the planted function behind its last call.
    f.set_u32(kPadSteered + 4 * u32(kCallOrder.size()), 0x4E800020);
    // By default each callee answers 0, meaning no entity, no subject and not framed. A test then
    // replaces the stubs it cares about, so this loop has to run first.
    for (const u32 callee : kCallOrder) f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.set_u32(kSda2 - 31692, bits(0.0f));
    f.set_u32(kSda2 - 31600, bits(100.0f));
    f.set_u32(kSda2 - 31708, bits(1.0f));
    f.set_u32(kGameCamera + 0x2BC, bits(2.0f));
    f.set_u32(kSda2 - 31680, 0x43300000);
    f.set_u32(kSda2 - 31676, 0x80000000);
    // The view angle starts at 10 with a goal of 30 and a rate of 0.5, so one eased frame gives 10
    // + 0.5 * 20 = 20.
    f.set_u32(kTransform + 48, bits(10.0f));
    f.set_u32(kTuning + 0x6C, bits(30.0f));
    f.set_u32(kTuning + 0x70, bits(0.5f));
  }
  testing::PortFixture f;
};

TEST_F(SubjectCamera, NoSubjectRunsTheStandardSequenceFromItsOwnCallSites) {
  // Slot 11 stays as it is and never asks for the next slot, unlike slot 10 in the next test.
  rt::write8(f.cpu(), kSlot, 11);
  rt::write16(f.cpu(), kWidthCount, 1000);
  f.call(kPadSteered);
  EXPECT_EQ(rt::read8(f.cpu(), kSlot), 11u);
  EXPECT_TRUE(f.calls_to(kNextSlot).empty());
  ASSERT_EQ(f.calls_to(kScreenShift).size(), 2u);
  // Entry 20 of the call list is the second screen shift, so it returns to word 21. The first one,
  // at entry 0, belongs to the function's entry.
  EXPECT_EQ(f.calls_to(kScreenShift)[1].lr, kPadSteered + 4 * 21);
  ASSERT_EQ(f.calls_to(kGather).size(), 3u);
  EXPECT_EQ(f.calls_to(kGather)[2].lr, kPadSteered + 4 * 31);
  // The entry's gather therefore works on a buffer at sp + 120, since 44 + 76 = 120, and not on
  // the bounds of the first view.
  EXPECT_EQ(f.calls_to(kGather)[1].r[0], f.calls_to(kGather)[0].r[0] - 76);  // bounds A at sp + 44
  EXPECT_TRUE(f.calls_to(kGetPos).empty());
  // One retarget for each of the two views.
  EXPECT_EQ(f.calls_to(kRetarget).size(), 2u);
  EXPECT_EQ(rt::read16(f.cpu(), kWidthCount), 1001u);
  EXPECT_TRUE(f.calls_to(kLimits).empty());
}

TEST_F(SubjectCamera, FollowablePlayerGetsTheMainTransformAlone) {
  rt::write8(f.cpu(), kSlot, 10);
  // Slot 10 asks for a slot, and the answer 0 is stored as the player to follow.
  f.stub(kNextSlot, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kGetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = kEntity; });
  f.stub(kGetSubject, [](rt::Cpu& c) { c.regs.gpr[3] = kBox; });
  // Without this answer the player would not count as followable.
  f.stub(kFramed, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_u32(kBox + 8, 0);
  f.set_u32(kBox + 0x1C, bits(1.0f));
  f.set_u32(kBox + 0x20, bits(2.0f));
  f.set_u32(kBox + 0x24, bits(-3.0f));
  f.call(kPadSteered);
  EXPECT_EQ(rt::read8(f.cpu(), kSlot), 0u);
  EXPECT_EQ(f.calls_to(kNextSlot).size(), 1u);
  EXPECT_EQ(single_at(f.cpu(), kFocus + 8), -3.0f);
  EXPECT_EQ(single_at(f.cpu(), kTransform + 12 + 4), 2.0f);
  EXPECT_EQ(single_at(f.cpu(), kTransform + 52), 30.0f);
  EXPECT_EQ(single_at(f.cpu(), kTransform + 48), 20.0f);
  // Only the shift at the entry runs; a second one would mean that the standard sequence had
  // started as well.
  EXPECT_EQ(f.calls_to(kScreenShift).size(), 1u);
  // The call list has four sites for this callee, all on the subject path, and each is used once.
  EXPECT_EQ(f.calls_to(kAdd).size(), 4u);
  EXPECT_EQ(f.calls_to(kLimits).size(), 1u);
  EXPECT_TRUE(f.calls_to(kUpdateQuakes).empty());
}

TEST(OrbitCamera, ShiftedInterestOrbitsAtTheStoredAngles) {
  constexpr u32 kOrbit = 0x8002D318, kCos = 0x80326240, kSin = 0x803263D4, kTan = 0x803261BC;
  const std::vector<u32> calls = {kGetEntity, kIsSleeping, kGetSubject, kFramed, kOutside, kScreenShift, kGetEntity,
                                  kGetSubject, kCos, kSin, kGetEntity, kGetSubject, kTan, kCos, kSin, kSin, kCos};
  testing::PortFixture f;
  f.register_unit("vantor/cm/camera");
  for (u32 i = 0; i < calls.size(); ++i) f.set_u32(kOrbit + 4 * i, bl_word(kOrbit + 4 * i, calls[i]));
  f.set_u32(kOrbit + 4 * u32(calls.size()), 0x4E800020);
  for (const u32 callee : calls) f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // These stubs replace the zero answers from the loop above, so they must come after it.
  f.stub(kGetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = kEntity; });
  f.stub(kGetSubject, [](rt::Cpu& c) { c.regs.gpr[3] = kBox; });
  orbit_subject(f, kCos, kTan);
  rt::write8(f.cpu(), kSlot, 1);
  f.set_u32(kSda2 - 31636, bits(50.0f));
  // The interest is shifted sideways by this share of the box size: 0.25 * 8 = 2, which turns bone
  // x 4 into 2.
  f.set_u32(kSda2 - 31664, bits(0.25f));
  f.set_u32(kBox + 0x24, bits(6.0f));
  f.call(kOrbit);
  EXPECT_EQ(single_at(f.cpu(), kTransform + 12), 2.0f);       // bone x - shift
  // With cosine 1 the whole distance of 32 lies along z, so 6 + 32 = 38; with sine 0 the eye keeps
  // the bone's height of 5.
  EXPECT_EQ(single_at(f.cpu(), kTransform + 36 + 8), 38.0f);  // interest z + size scale x size / tan
  EXPECT_EQ(single_at(f.cpu(), kTransform + 36 + 4), 5.0f);
  EXPECT_TRUE(f.calls_to(kGather).empty());
}

// The limited orbit's calls with their return addresses, from a stand-in of
// its guest code with each bl where those addresses put it.
struct LimitedOrbit : ::testing::Test {
  static constexpr u32 kFunction = 0x8002D85C, kCos = 0x80326240, kSin = 0x803263D4, kTan = 0x803261BC;
  static constexpr u32 kUp = 0x80224C4C, kDown = 0x80224C64, kLeftLimit = 0x80224C7C, kRightLimit = 0x80224C94;
  // Each pair is a callee and the address its call returns to, so the branch itself sits 4 bytes
  // lower.
  const std::vector<std::pair<u32, u32>> sites = {
      {kGetEntity, 0x8002D88C}, {kGetSubject, 0x8002D898}, {kOutside, 0x8002D8AC}, {kScreenShift, 0x8002D8D8},
      {kGetEntity, 0x8002D8E4}, {kGetSubject, 0x8002D8F0}, {kGetEntity, 0x8002D9BC}, {kGetSubject, 0x8002D9C8},
      {kTan, 0x8002D9E0}, {kUp, 0x8002D9FC}, {kUp, 0x8002DA10}, {kDown, 0x8002DA1C}, {kDown, 0x8002DA30},
      {kLeftLimit, 0x8002DA3C}, {kLeftLimit, 0x8002DA50}, {kRightLimit, 0x8002DA5C}, {kRightLimit, 0x8002DA70},
      {kCos, 0x8002DA80}, {kSin, 0x8002DA8C}, {kSin, 0x8002DAA4}, {kCos, 0x8002DABC},
      {kScreenShift, 0x8002DB20}, {kRefreshBoxes, 0x8002DB24}, {kViewSetup, 0x8002DB28}, {kGather, 0x8002DB38},
      {kFit, 0x8002DB74}, {kDepthHold, 0x8002DB78}, {kP1, 0x8002DB84}, {kGetPos, 0x8002DB94},
      {kRetarget, 0x8002DBD4}, {kCorrect, 0x8002DBE0}, {kGather, 0x8002DBF0}, {kFit, 0x8002DC1C},
      {kDepthHold, 0x8002DC20}, {kP1, 0x8002DC2C}, {kGetPos, 0x8002DC3C}, {kRetarget, 0x8002DC7C},
      {kCorrect, 0x8002DC88}, {kSqrt, 0x8002DCD4}, {kZoom, 0x8002DCE0}, {kSmooth, 0x8002DCE4},
      {kEaseInterest, 0x8002DCF0}, {kSmooth, 0x8002DCF4}, {kEaseEye, 0x8002DD00}, {kSmooth, 0x8002DD04},
      {kEaseInterest, 0x8002DD10}, {kSmooth, 0x8002DD14}, {kEaseEye, 0x8002DD20}, {kUpdateQuakes, 0x8002DD28},
      {kApplyQuake, 0x8002DD34}, {kLeft, 0x8002DD58}, {kRight, 0x8002DD60}};

  LimitedOrbit() {
    f.register_unit("vantor/cm/camera");
    // Filling the whole body with `nop` first leaves the listed branches as the only calls in it;
    // the last word then becomes the `blr`.
    for (u32 a = kFunction; a < kFunction + 1384; a += 4) f.set_u32(a, 0x60000000);
    f.set_u32(kFunction + 1380, 0x4E800020);
    for (const auto& [callee, back] : sites) {
      f.set_u32(back - 4, bl_word(back - 4, callee));
      f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    }
    f.stub(kGetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = kEntity; });
    f.stub(kGetSubject, [](rt::Cpu& c) { c.regs.gpr[3] = kBox; });
    orbit_subject(f, kCos, kTan);
    // The upper limit is 0.75 and the right limit 0.5, so the stored angles of 1.0 and -2.0 both
    // lie outside their range.
    f.stub(kUp, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
    f.stub(kRightLimit, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    rt::write8(f.cpu(), kSlot, 2);
    // This sets the depth plane at z = -50, and the two tests place the bone just in front of it
    // and exactly on it.
    f.set_u32(kSda2 - 31600, bits(50.0f));
    f.set_u32(kGameCamera + 0x2C8, bits(1.0f));
    f.set_u32(kGameCamera + 0x2CC, bits(-2.0f));
  }
  void expect_calls_at_their_sites() {
    // Checking callee and return address as a pair catches a call made from the wrong site even
    // when that callee has another valid one.
    const std::set<std::pair<u32, u32>> known(sites.begin(), sites.end());
    for (const testing::StubCall& call : f.calls())
      EXPECT_TRUE(known.count({call.target, call.lr})) << std::hex << call.target << " returning to " << call.lr;
  }
  testing::PortFixture f;
};

TEST_F(LimitedOrbit, OrbitClampsTheAnglesToTheStageLimits) {
  f.set_u32(kBox + 0x24, bits(-49.0f));
  f.call(kFunction);
  EXPECT_EQ(single_at(f.cpu(), kGameCamera + 0x2C8), 0.75f);
  // The right limit is applied with its sign turned, so -2.0 is raised to -0.5.
  EXPECT_EQ(single_at(f.cpu(), kGameCamera + 0x2CC), -0.5f);
  // A positive vertical angle is checked against the upper limit only.
  EXPECT_TRUE(f.calls_to(kDown).empty());
  EXPECT_EQ(f.calls_to(kRightLimit).size(), 2u);
  // The interest stays on the bone's own x of 4, without the sideways shift of the other orbit.
  EXPECT_EQ(single_at(f.cpu(), kTransform + 12), 4.0f);
  EXPECT_EQ(single_at(f.cpu(), kTransform + 36 + 8), -49.0f + 32.0f);
  expect_calls_at_their_sites();
}

TEST_F(LimitedOrbit, DepthAtThePlaneFramesBothViews) {
  // The comparison is strict: at -49 the camera orbits, while at exactly -50 it falls back to the
  // standard two views.
  f.set_u32(kBox + 0x24, bits(-50.0f));
  f.call(kFunction);
  // The angle of 1.0 is above the limit of 0.75 and still unchanged, so the clamp was never
  // reached.
  EXPECT_EQ(single_at(f.cpu(), kGameCamera + 0x2C8), 1.0f);
  EXPECT_EQ(f.calls_to(kGather).size(), 2u);
  // The function has two sites for the shift, one for the orbit and one for the standard sequence,
  // and only one of them may run.
  EXPECT_EQ(f.calls_to(kScreenShift).size(), 1u);
  expect_calls_at_their_sites();
}

}  // namespace
}  // namespace korv::game::match_camera_subject_smoke_test
