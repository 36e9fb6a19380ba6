// Player placement on the port fixture: respawn lanes, spawn points, the
// facing of a placed player and the halfword conversion of a single.
#include <gtest/gtest.h>

#include <bit>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_placement_smoke_test {
namespace gm_placement_smoke {
namespace {

constexpr u32 kPlace = 0x8016719C;
constexpr u32 kLane = 0x80167638;
constexpr u32 kToHalf = 0x80166A8C;

constexpr u32 kSceneState = 0x8016AE44;
constexpr u32 kCharacter = 0x80032330;
constexpr u32 kSpawnPoint = 0x80224E38;
constexpr u32 kStKind = 0x8016B004;
constexpr u32 kSpecialStage = 0x80224DC8;
constexpr u32 kCamTop = 0x80224A80;
constexpr u32 kFacing = 0x80033094;
constexpr u32 kSetHp = 0x80034418;
constexpr u32 kController = 0x8046B6A0;
// Bit 0x08 of this byte turns the respawn lanes off: the lane function then returns the player and
// leaves the offset at zero.
constexpr u32 kStageFlags = 0x8049E6C8 + 0x8C;

struct Placement : ::testing::Test {
  testing::PortFixture f;
  f32 spawn_x = 0.0f;
  Placement() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(kSceneState, [](rt::Cpu& c) { c.regs.gpr[3] = kController; });
    f.stub(kCharacter, [](rt::Cpu& c) { c.regs.gpr[3] = 0x109; });
    f.stub(kSpawnPoint, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(spawn_x));
      rt::write32(c, c.regs.gpr[3] + 4, 0x41200000);
      rt::write32(c, c.regs.gpr[3] + 8, 0);
    });
    f.stub(kStKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x10020; });
    f.stub(kSpecialStage, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kCamTop, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 50.0; });
    for (u32 a : {0x80032D80u, 0x80032FA4u, 0x80032EA0u, 0x80032768u, kFacing, kSetHp, 0x80032070u, 0x802F6508u,
                  0x800310E8u})
      f.stub(a);
    // One bl per call site is written from the start of the function, in the order of its steps.
    // Site i then returns to start + 4 * i + 4, which tells two calls of the same callee apart.
    // The list must stay in step order.
    const std::vector<u32> lane_sites = {kSceneState, kCharacter, kSpawnPoint, kSpawnPoint, kSceneState};
    for (u32 i = 0; i < lane_sites.size(); ++i) f.set_u32(kLane + 4 * i, bl_word(kLane + 4 * i, lane_sites[i]));
    const std::vector<u32> place_sites = {kSceneState, kStKind, kSpecialStage, kLane, 0x80032D80, 0x80032FA4,
                                          0x80032EA0, kCamTop, 0x80032768, kFacing, kSetHp, 0x80032070, 0x802F6508};
    for (u32 i = 0; i < place_sites.size(); ++i) f.set_u32(kPlace + 4 * i, bl_word(kPlace + 4 * i, place_sites[i]));
  }
  // The lane records are 14 bytes apart. The timer is the byte at +8, and zero means that the lane
  // is free.
  u32 lane_timer(u32 h) { return kController + 0x38 + 14 * h + 8; }
  u32 run(u32 addr, std::vector<u32> args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(Placement, RespawnLanes) {
  constexpr u32 P = 0x80600000, D = 0x80600010;
  struct Case {
    u32 free_lane;
    f32 dx;
  } cases[] = {{1, 16.0f}, {2, -16.0f}, {3, 32.0f}, {4, 0.0f}, {6, 0.0f}};
  for (const Case& c : cases) {
    // Lanes below free_lane are busy and the rest free, so the first free one must be taken. With
    // 6 all are busy and lane 0 is reused with no offset.
    for (u32 h = 0; h < 6; ++h) f.set_u8(lane_timer(h), h < c.free_lane ? 9 : 0);
    // Starts as a NaN pattern, so an offset of 0.0 must really have been written.
    f.set_u32(D, 0xFFFFFFFF);
    EXPECT_EQ(run(kLane, {2, P, D}), 0u);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), D)), c.dx) << c.free_lane;
    const u32 lane = c.free_lane < 6 ? c.free_lane : 0;
    EXPECT_EQ(rt::read8(f.cpu(), lane_timer(lane)), 144u);
    // The byte after the timer receives 9, the low byte of the 0x109 that kCharacter answers.
    EXPECT_EQ(rt::read8(f.cpu(), lane_timer(lane) + 1), 9u);
  }
  f.set_u8(kStageFlags, 0x08);
  f.clear_calls();
  EXPECT_EQ(run(kLane, {2, P, D}), 2u);
  EXPECT_EQ(f.calls_to(kSpawnPoint)[0].arg(4), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), D), 0u);
}

TEST_F(Placement, PlacedPlayerFacesTheCentre) {
  for (u32 h = 0; h < 6; ++h) f.set_u8(lane_timer(h), 0);
  // The halfword at +6 of player 1's record, expected as the fifth-register argument of kSetHp
  // below.
  f.set_u16(kController + 0x38 + 14 * 1 + 6, 30);
  for (f32 x : {0.0f, 5.0f, -5.0f}) {
    spawn_x = x;
    f.clear_calls();
    run(kPlace, {1, 0});
    ASSERT_EQ(f.calls_to(kFacing).size(), 1u);
    // A player left of the centre faces right, and the others face left; x = 0 counts as not left
    // and gives -1.
    EXPECT_EQ(f.calls_to(kFacing)[0].farg(1), x < 0 ? 1.0 : -1.0) << x;
    EXPECT_EQ(f.calls_to(kSetHp)[0].arg(5), 30u);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80167638u, 0x80224E38u), (std::vector<u32>{16}));
}

TEST_F(Placement, SingleToHalfwordTruncatesAndClamps) {
  constexpr u32 kIn = 0x80600000, kOut = 0x80600010;
  f.cpu().regs.gqr[3] = 0x00050005;  // unsigned 16-bit, scale 0
  // 12.9 drops its fraction, -3 stops at 0 and 70000 stops at 65535, so a value outside the range
  // is clamped and does not wrap.
  struct Case {
    f32 in;
    u16 out;
  } cases[] = {{12.9f, 12}, {-3.0f, 0}, {70000.0f, 65535}};
  for (const Case& c : cases) {
    f.set_u32(kIn, std::bit_cast<u32>(c.in));
    run(kToHalf, {kIn, kOut});
    EXPECT_EQ(rt::read16(f.cpu(), kOut), c.out) << c.in;
    // The single is still in f1, unrounded, when the function returns.
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(c.in));
  }
}

}  // namespace
}  // namespace gm_placement_smoke
}  // namespace korv::game::gm_placement_smoke_test
