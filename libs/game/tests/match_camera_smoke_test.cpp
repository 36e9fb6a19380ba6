// The match camera's record accessors, subject pool and snapshot capture on
// the port fixture: a flag round trip, three boxes taken and the middle one
// given back, and one request-capture-collect cycle.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::match_camera_smoke_test {
namespace {

constexpr u32 kGameCamera = 0x80452C68;
constexpr u32 kSetStageVisible = 0x80030AA4;
constexpr u32 kStageVisible = 0x80030AC4;
constexpr u32 kSetRenderPass = 0x80031074;
constexpr u32 kRenderPass = 0x80031060;
constexpr u32 kTakeBox = 0x80029044;
constexpr u32 kReleaseBox = 0x800290D4;
constexpr u32 kFreeHead = 0x804D6458;
constexpr u32 kActiveHead = 0x804D6460;
constexpr u32 kActiveTail = 0x804D6468;
constexpr u32 kBoxes = 0x80600000;
// A box is 0x6C bytes and starts with two link words, at 0 and at 4.
constexpr u32 kBoxSize = 0x6C;

TEST(MatchCameraSmoke, FlagsAndFieldsRoundTrip) {
  testing::PortFixture f;
  f.register_unit("vantor/cm/camera");
  // The flag is stored inverted: making the stage invisible sets bit 0x04, and the getter turns it
  // back into 0.
  f.cpu().regs.gpr[3] = 0;
  f.call(kSetStageVisible);
  EXPECT_EQ(rt::read8(f.cpu(), kGameCamera + 0x399) & 0x04, 0x04);
  f.call(kStageVisible);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The field does not keep the whole value: 5 goes in and 1 comes out.
  f.cpu().regs.gpr[3] = 5;
  f.call(kSetRenderPass);
  f.call(kRenderPass);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

TEST(MatchCameraSmoke, BoxesJoinAndLeaveTheActiveList) {
  testing::PortFixture f;
  f.register_unit("vantor/cm/camera");
  // Free boxes are chained through the word at 4, and the last one ends the chain with 0.
  for (u32 i = 0; i < 3; ++i) f.set_u32(kBoxes + i * kBoxSize + 4, i < 2 ? kBoxes + (i + 1) * kBoxSize : 0);
  f.set_u32(kFreeHead, kBoxes);
  f.set_u32(kActiveHead, 0);
  f.set_u32(kActiveTail, 0);
  u32 taken[3];
  // Each take removes the head of the free list and appends the box to the active list, so the
  // boxes come out in memory order.
  for (u32& box : taken) {
    f.cpu().regs.gpr[3] = 0;
    f.call(kTakeBox);
    box = f.cpu().regs.gpr[3];
  }
  EXPECT_EQ(taken[0], kBoxes);
  EXPECT_EQ(taken[2], kBoxes + 2 * kBoxSize);
  f.cpu().regs.gpr[3] = taken[1];
  f.call(kReleaseBox);
  // On the active list the word at 0 is the next box and the word at 4 the previous one. Releasing
  // the middle box must join its neighbours in both directions, while head and tail stay as they
  // are.
  EXPECT_EQ(rt::read32(f.cpu(), taken[0]), taken[2]);
  EXPECT_EQ(rt::read32(f.cpu(), taken[2] + 4), taken[0]);
  // The released box becomes the new free head, so it is the next one to be taken.
  EXPECT_EQ(rt::read32(f.cpu(), kFreeHead), taken[1]);
  EXPECT_EQ(rt::read32(f.cpu(), kActiveHead), taken[0]);
  EXPECT_EQ(rt::read32(f.cpu(), kActiveTail), taken[2]);
}

TEST(MatchCameraSmoke, SnapshotIsReadyThreeRendersAfterTheCopy) {
  constexpr u32 kState = 0x80453060;
  constexpr u32 kRequest = 0x800315C8;
  constexpr u32 kCollect = 0x80031618;
  constexpr u32 kRender = 0x80031640;
  constexpr u32 kCopyFrameBuffer = 0x800122C8;
  testing::PortFixture f;
  f.register_unit("vantor/cm/cmsnap");
  f.stub(kCopyFrameBuffer, [](rt::Cpu&) {});
  f.set_u32(kState, 0);
  // This word is the buffer address that a successful collect hands out.
  f.set_u32(kState + 4, 0x81230000);
  f.call(kRequest);
  // The first render makes the copy and the next two only count, so a collect here is too early
  // and returns 0 without ending the cycle.
  for (u32 i = 0; i < 3; ++i) f.call(kRender);
  f.call(kCollect);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  f.call(kRender);
  f.call(kCollect);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x81230000u);
  // Collecting puts the state back to 0, ready for another request.
  EXPECT_EQ(rt::read32(f.cpu(), kState), 0u);
  EXPECT_EQ(f.calls_to(kCopyFrameBuffer).size(), 1u);
}

}  // namespace
}  // namespace korv::game::match_camera_smoke_test
