// The CPU player's debug overlay on the port fixture: nothing drawn for
// another player type, the goal marker in the mode's colour, the reach box
// facing left with its flash, and the red area box of situation mode 2.
#include "cpu_decision_fixture.h"

namespace korv::game::cpu_player_test::debug_drawing_smoke {
namespace {

constexpr u32 kDraw = 0x800B395C;
constexpr u32 kPlayerType = 0x8003248C, kIdentity = 0x803421A4, kCapsule = 0x800096B4, kBox = 0x80009DD4;

struct CpuDebugDrawing : CpuPlayerFixture {
  CpuDebugDrawing() {
    stubbed[kBox] = true;
    stubbed[kCapsule] = true;
    plant(kDraw, {kPlayerType, kIdentity, kCapsule, kBox, kBox});
    // Each drawing call as it sees its points and colour.
    const auto keep = [this](rt::Cpu& cpu, u32 colour) {
      // A record is seven words: the points at r3 and r4, then the colour at index 6. They are
      // copied during the call because the registers hold addresses, and the memory behind them
      // may have changed once the run is over.
      std::vector<u32> seen;
      for (u32 i = 0; i < 3; ++i) seen.push_back(rt::read32(cpu, cpu.regs.gpr[3] + 4 * i));
      for (u32 i = 0; i < 3; ++i) seen.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
      seen.push_back(rt::read32(cpu, colour));
      drawn.push_back(seen);
    };
    f.stub(kBox, [keep](rt::Cpu& cpu) { keep(cpu, cpu.regs.gpr[5]); });
    // Keeps the first point's x, the second point's z and the two colour words, so the marker
    // colour is at index 2.
    f.stub(kCapsule, [this](rt::Cpu& cpu) {
      capsule = {rt::read32(cpu, cpu.regs.gpr[4]), rt::read32(cpu, cpu.regs.gpr[5] + 8), rt::read32(cpu, cpu.regs.gpr[6]),
                 rt::read32(cpu, cpu.regs.gpr[7])};
    });
    f.set_u8(kFighter + 0xC, 2);
    // Bit 0x08 reaches the player-type question as a second argument of 1; the 2 stored at 0xC is
    // its first.
    f.set_u8(kFighter + 0x221F, 0x08);
    f.set_f32(kFighter + 0xB0, 10.0f);
    f.set_f32(kFighter + 0xB4, 20.0f);
    f.set_f32(kFighter + 0xB8, -7.0f);
    f.set_f32(kFighter + 0x1ADC, 1.0f);
    f.set_f32(kFighter + 0x1AE0, 2.0f);
    f.set_f32(kFighter + 0x1FE4, 4.0f);
    f.set_f32(kFighter + 0x1FE8, 3.0f);
    f.set_f32(kFighter + 0x1FF0, 9.0f);
    f.set_f32(kFighter + 0x1AF4, 1.0f);
    f.set_f32(kFighter + 0x1AF8, 2.0f);
    f.set_f32(kFighter + 0x1AFC, 5.0f);
    f.set_f32(kFighter + 0x1B00, 6.0f);
  }
  std::vector<std::vector<u32>> drawn;
  std::vector<u32> capsule;
};

TEST_F(CpuDebugDrawing, OtherPlayerTypesDrawNothing) {
  answers[kPlayerType] = 2;
  run(kDraw, kGObj);
  EXPECT_EQ(targets(), std::vector<u32>{kPlayerType});
  EXPECT_EQ(f.calls()[0].arg(3), 2u);
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
}

TEST_F(CpuDebugDrawing, ModeTwoFacingLeftDrawsTheFlashingReachBoxThenTheArea) {
  answers[kPlayerType] = 1;
  f.set_u32(kFighter + 0x1AA0, 2);
  // A facing of 0 counts as left, since right needs a value above 0.
  f.set_f32(kFighter + 0x2C, 0.0f);
  f.set_u8(kFighter + 0x1B80, 0x01);
  f.set_u32(kFighter + 0x1B04, 5);
  run(kDraw, kGObj);
  EXPECT_EQ(capsule, (std::vector<u32>{bits(1.0f), 0u, 0xFF000060, 0xFF000060}));
  ASSERT_EQ(drawn.size(), 2u);
  // Facing left: A = (x - forward, y + height), B = (x + backward, y); a
  // counter of 5 flashes it transparent.
  EXPECT_EQ(drawn[0], (std::vector<u32>{bits(6.0f), bits(29.0f), bits(-7.0f), bits(13.0f), bits(20.0f), bits(-7.0f), 0u}));
  // Facing left mirrors the offsets 1 and 5, so x runs from 10 - 5 = 5 to 10 - 1 = 9, while y goes
  // from 20 + 6 to 20 + 2.
  EXPECT_EQ(drawn[1],
            (std::vector<u32>{bits(5.0f), bits(26.0f), bits(-7.0f), bits(9.0f), bits(22.0f), bits(-7.0f), 0xFF000060}));
}

TEST_F(CpuDebugDrawing, OtherModesDrawOneBoxInTheirColourAndFlashByTheCounter) {
  answers[kPlayerType] = 1;
  f.set_f32(kFighter + 0x2C, 1.0f);
  struct Case {
    u32 mode;
    u8 flash;
    u32 counter;
    u32 marker, box;
  };
  // In the first row the flash bit is clear, so the counter of 5 has no effect and the box keeps
  // its plain colour.
  for (const Case c : {Case{1, 0, 5, 0x00FF0060, 0xFFFF0060}, Case{7, 1, static_cast<u32>(-1), 0x0000FF60, 0xFFFFFFFF},
                       Case{5, 1, 4, 0xFFFF0060, 0xFFFF00FF}}) {
    // The box stub appends, so the list is emptied to count one box per mode. The capsule record
    // is replaced by each call.
    drawn.clear();
    f.set_u32(kFighter + 0x1AA0, c.mode);
    f.set_u8(kFighter + 0x1B80, c.flash);
    f.set_u32(kFighter + 0x1B04, c.counter);
    run(kDraw, kGObj);
    EXPECT_EQ(capsule[2], c.marker) << c.mode;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0][6], c.box) << c.mode;
    // Facing right puts the backward reach on the left side: 10 - 3 = 7.
    EXPECT_EQ(drawn[0][0], bits(7.0f));
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_test::debug_drawing_smoke
