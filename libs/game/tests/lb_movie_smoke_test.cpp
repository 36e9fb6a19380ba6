// The movie player on the port fixture: the pacing alarm walks the timing
// table, a non-looping movie ends on its last frame, and the block size of
// an open.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub8_call_sites.h"

namespace korv::game::lb_movie_smoke_test {
namespace {

// Plants player state at offsets from one base address, runs a guest routine with its callees
// stubbed, and reads the same state back. The alarm tests watch the counter at +0x80 and whether
// kAdvance was called. The size and decode tests pass the base in gpr3 and check the result
// register, the stored words or the recorded stub calls.
constexpr u32 P = 0x804333E0;
constexpr u32 kAlarm = 0x8001F2A4;
constexpr u32 kAdvance = 0x8001F06C;
constexpr u32 kSizes = 0x8001EBF0;
constexpr u32 kTable = 0x80300000;

class Movie : public ::testing::Test {
 protected:
  Movie() { fixture.register_unit("vantor/lb/lbmzmv"); }
  u32 field(u32 offset) { return rt::read32(fixture.cpu(), P + offset); }
  testing::PortFixture fixture;
};

TEST_F(Movie, AlarmFollowsTheTimingTable) {
  fixture.stub(kAdvance);
  fixture.set_u32(kTable, 30);
  // 30 steps of 2 make 60, and the next row's steps of 1 carry on from there, so counter 61 falls
  // on 30 + 1 = 31.
  fixture.set_u32(kTable + 4, 2);
  fixture.set_u32(kTable + 8, 0xFFFFFFFF);
  fixture.set_u32(kTable + 12, 1);
  fixture.set_u32(P + 0x12C, kTable);
  fixture.set_u32(P + 0x40, 1000);
  fixture.set_u32(P + 0x80, 61);
  fixture.set_u32(P + 0x78, 31);  // F(61) = 31: due, so the timeline moves on
  fixture.call(kAlarm);
  EXPECT_EQ(field(0x80), 62u);
  EXPECT_EQ(fixture.calls_to(kAdvance).size(), 1u);
}

TEST_F(Movie, NonLoopingMovieEndsOnItsLastFrame) {
  fixture.stub(kAdvance);
  fixture.set_u32(P + 0x40, 10);
  // 9 is the last index of 10 frames, so the counter must hold instead of stepping to 10.
  fixture.set_u32(P + 0x80, 9);
  fixture.set_u32(P + 0x78, 9);
  fixture.call(kAlarm);
  EXPECT_EQ(field(0x80), 9u);
  EXPECT_EQ(field(0x144), 1u);
  EXPECT_TRUE(fixture.calls_to(kAdvance).empty());
}

TEST_F(Movie, BlockSizeKeepsTheReservedTerms) {
  fixture.stub(0x8032FD40, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1000; });
  fixture.set_u32(P + 0x40, 100);   // frames
  fixture.set_u32(P + 0x44, 640);   // width
  fixture.set_u32(P + 0x48, 480);   // height
  fixture.set_u32(P + 0x100, 1001);  // largest frame
  fixture.cpu().regs.gpr[3] = P;
  fixture.call(kSizes);
  const u32 pixels = 640 * 480;
  // The stub's 0x1000 comes first; a largest frame of 1001 counts as 1024, times 32; the planes
  // are 307200 + 2 * 76800 = 460800. The sum is 498208.
  EXPECT_EQ(fixture.cpu().regs.gpr[3], 0x1000u + 128 + 416 + 1024 * 32 + pixels + (pixels >> 2) * 2);
  EXPECT_EQ(field(0x94), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read16(fixture.cpu(), P + 0xA2), 480);
}

TEST_F(Movie, RejectedFrameKeepsTheWorkAreaAndThePlanes) {
  for (const u32 stub : {0x80347364u, 0x8034738Cu, 0x80331340u, 0x80344840u}) fixture.stub(stub);
  // A 0 from the decoder is the refusal: the work area at +0x98 stays put and two later callees
  // are skipped, yet +0x94 still moves from 0 to 1.
  fixture.stub(0x8032FDB8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  sub8::plant_calls(fixture.cpu(), {0x8001EF5C,
                                    {0x80347364, 0x8032FDB8, 0x8034738C, 0x80331340, 0x80344840, 0x80344840,
                                     0x80344840, 0x80347364, 0x8034738C, 0x8001F13C}});
  fixture.set_u32(P + 0x4C, kTable);
  fixture.set_u32(kTable + 4, 0x80310000);
  fixture.set_u32(P + 0x90, 1);
  fixture.set_u32(P + 0x94, 0);
  fixture.set_u32(P + 0x8C, 1);  // the ring is full: no read starts
  fixture.set_u32(P + 0x98, 0x80320000);
  fixture.set_u32(P + 0x44, 640);
  fixture.cpu().regs.gpr[3] = P;
  fixture.call(0x8001EF5C);
  const auto decode = fixture.calls_to(0x8032FDB8);
  ASSERT_EQ(decode.size(), 1u);
  EXPECT_EQ(decode[0].arg(5), 0x80320000u);
  // The decoder is handed the buffer's address plus 4, past its first word.
  EXPECT_EQ(decode[0].arg(6), 0x80310004u);
  EXPECT_EQ(field(0x98), 0x80320000u);
  EXPECT_EQ(field(0x94), 1u);
  EXPECT_TRUE(fixture.calls_to(0x80331340).empty());
  EXPECT_TRUE(fixture.calls_to(0x80344840).empty());
}

}  // namespace
}  // namespace korv::game::lb_movie_smoke_test
