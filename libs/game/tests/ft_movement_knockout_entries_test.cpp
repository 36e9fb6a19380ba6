// The four blast-zone knock-out entries as a table: the sound, the edges each
// asks for and in which order, the flash pulled inside the two other edges,
// its rotation and effect, and the coin drop from the crossed edge.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "fighter_state_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_movement_knockout_entries_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kCleanUp = 0x800D331C, kStats = 0x8003DF44, kQuake = 0x80030E44, kRumble = 0x800D35FC;
constexpr u32 kCount = 0x800D34E0, kVoiceA = 0x80088C5C, kVoice = 0x800D38B8, kStopSound = 0x800880D8;
constexpr u32 kPlaySfx = 0x80088148, kSfxB = 0x8008805C, kColour = 0x80036538, kFlashKind = 0x801693BC;
constexpr u32 kFlash = 0x8005FDDC, kCoins = 0x800D4E50;
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80;
// The left and right edges are doubles that no single can hold, so storing them as coordinates
// changes them: -100.000001 becomes -100.0. The table therefore expects the stored form of these
// two, while 80 and -60 are exact in both formats.
constexpr f64 kTopEdge = 80.0, kBottomEdge = -60.0, kLeftEdge = -100.000001, kRightEdge = 120.000001;
const f32 kPi = std::bit_cast<f32>(0x40490FDBu);
const f32 kHalfPi = kPi / 2.0f;

class KnockOutEntries : public ft_state_test::FighterStateFixture {};

TEST_F(KnockOutEntries, EachEdgeFlashesInsideTheOthersAndDropsCoinsFromItself) {
  f.register_unit("vantor/ft/ft_0D31");
  const struct {
    u32 addr;
    f64 edge;
  } edges[] = {{kTop, kTopEdge}, {kBottom, kBottomEdge}, {kLeft, kLeftEdge}, {kRight, kRightEdge}};
  for (const auto& e : edges) stand_in(e.addr, [edge = e.edge](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = edge; });
  u32 flash_kind = 0;
  stand_in(kColour, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  stand_in(kFlashKind, [&flash_kind](rt::Cpu& cpu) { cpu.regs.gpr[3] = flash_kind; });
  std::vector<f32> flash_at;
  // The position has to be copied during the call. The same stack vector is passed to the coin
  // drop later, with one coordinate moved to the crossed edge, so after the run the flash's values
  // are gone.
  stand_in(kFlash, [&flash_at](rt::Cpu& cpu) {
    flash_at.clear();
    for (u32 i = 0; i < 3; ++i) flash_at.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[5] + 4 * i)));
  });
  f.set_u32(kCommonData + 0x500, 90);
  constexpr u32 kKindData = 0x80640000, kSounds = 0x80641000, kTableA = 0x80650000, kTableB = 0x80651000;
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x4C, kSounds);
  f.set_u32(0x804D650C, kTableA);
  f.set_u32(0x804D6508, kTableB);
  f.set_u32(kTableA + 4, 0x0A0B0C0D);
  f.set_u32(kTableB + 4, 0x10203040);
  const f32 left = std::bit_cast<f32>(ppc::stfs_bits(kLeftEdge)),
            right = std::bit_cast<f32>(ppc::stfs_bits(kRightEdge));
  struct Case {
    const char* name;
    u32 entry, state, sound;
    u32 first_edge, second_edge, crossed_edge;
    f32 x, y, z;
    std::vector<f32> flash, coins;
    f32 rotation, direction;
    u32 frame, vector;
    u32 kind;
  };
  // In the left row y = 500 lies above the top edge, so the flash goes to y = 80 while x stays at
  // -150, outside the crossed edge. The coins then take x from the left edge and keep y = 80. In
  // the bottom row x = -300 is pulled to the left edge, and the coins change only y, from -90 to
  // -60. The top row's x = 10 is already between the edges and stays.
  const Case cases[] = {
      {"left",
       0x800D3680,
       1,
       136,
       kTop,
       kBottom,
       kLeft,
       -150.0f,
       500.0f,
       1.0f,
       {-150.0f, 80.0f, 1.0f},
       {left, 80.0f, 1.0f},
       -kHalfPi,
       0.0f,
       88,
       0x2C,
       0},
      {"right",
       0x800D3950,
       2,
       137,
       kTop,
       kBottom,
       kRight,
       150.0f,
       -500.0f,
       1.0f,
       {150.0f, -60.0f, 1.0f},
       {right, -60.0f, 1.0f},
       kHalfPi,
       kPi,
       88,
       0x2C,
       1},
      {"bottom",
       0x800D3BC8,
       0,
       97,
       kRight,
       kLeft,
       kBottom,
       -300.0f,
       -90.0f,
       2.0f,
       {left, -90.0f, 2.0f},
       {left, -60.0f, 2.0f},
       0.0f,
       kHalfPi,
       96,
       0x30,
       0},
      {"top",
       0x800D3E40,
       3,
       97,
       kRight,
       kLeft,
       kTop,
       10.0f,
       200.0f,
       3.0f,
       {10.0f, 200.0f, 3.0f},
       {10.0f, 80.0f, 3.0f},
       kPi,
       kPi + kHalfPi,
       96,
       0x30,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters here: the two edges that limit the flash are asked for before it, the
    // crossed edge only after it.
    const std::vector<u32> sites = {kCleanUp,     kChangeMotionState,
                                    kStopSound,   kStats,
                                    kQuake,       kRumble,
                                    kCount,       kVoiceA,
                                    kVoice,       kVoice,
                                    kPlaySfx,     kSfxB,
                                    c.first_edge, c.second_edge,
                                    kColour,      kFlashKind,
                                    kFlash,       c.crossed_edge,
                                    kCoins};
    plant(c.entry, sites);
    flash_kind = c.kind;
    f.set_u8(kFighter + 0xC, 2);
    f.set_u8(kFighter + 0x221D, 0);
    set_field(0xB0, c.x);
    set_field(0xB4, c.y);
    set_field(0xB8, c.z);
    // The entry's own stack pointer once its frame is open. The calls must all be made at this
    // depth, and the vector and the rotation are found from it after the run.
    const u32 sp = f.cpu().regs.gpr[1] - c.frame;
    const std::size_t before = f.calls().size();
    run(c.entry);
    std::vector<u32> want;
    // kStopSound is among the planted call sites, but a run with this setup must not reach it.
    for (const u32 t : sites)
      if (t != kStopSound) want.push_back(t);
    EXPECT_EQ(targets_since(before), want);
    for (std::size_t i = before; i < f.calls().size(); ++i)
      EXPECT_EQ(f.calls()[i].sp, sp) << std::hex << f.calls()[i].target;
    EXPECT_EQ(state_changes().back().state, c.state);
    for (const u32 t : {kPlaySfx, kSfxB}) {
      const auto sfx = f.calls_to(t).back();
      EXPECT_EQ(sfx.arg(3), kFighter);
      EXPECT_EQ(sfx.arg(4), c.sound);
    }
    EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(5), 0x7Fu);
    EXPECT_EQ(f.calls_to(kPlaySfx).back().arg(6), 0x40u);
    EXPECT_EQ(flash_at, c.flash);
    const auto flash = f.calls_to(kFlash).back();
    // Kind 0 selects 1067 and the other kinds used here select 1068. The top row uses 5 so that a
    // comparison with 1 alone would fail.
    EXPECT_EQ(flash.arg(3), c.kind ? 1068u : 1067u);
    EXPECT_EQ(flash.arg(4), kGObj);
    EXPECT_EQ(flash.arg(5), sp + c.vector);
    EXPECT_EQ(flash.arg(6), sp + 0x24);
    // The rotation has a stack word of its own that the coin drop does not reuse, so it can still
    // be read after the run.
    EXPECT_EQ(rt::read32(f.cpu(), sp + 0x24), bits(c.rotation));
    EXPECT_EQ(flash.arg(7), kCommonData + 0x4F4);
    EXPECT_EQ(flash.arg(8), 0x0A0B0Cu);
    EXPECT_EQ(flash.arg(9), 0x102030u);
    EXPECT_FALSE(flash.float_args());
    EXPECT_EQ(f.calls_to(kColour).back().arg(3), 2u);
    EXPECT_EQ(f.calls_to(kFlashKind).back().arg(3), 2u);
    const auto coins = f.calls_to(kCoins).back();
    EXPECT_EQ(coins.arg(3), kFighter);
    EXPECT_EQ(coins.arg(4), sp + c.vector);
    EXPECT_EQ(coins.arg(5), 1u);
    EXPECT_EQ(coins.farg(1), f64(c.direction));
    std::vector<f32> dropped;
    for (u32 i = 0; i < 3; ++i) dropped.push_back(single(sp + c.vector + 4 * i));
    EXPECT_EQ(dropped, c.coins);
    // The position itself is never written.
    for (const std::string& t : fighter_stores()) EXPECT_NE(t.substr(0, 6), "806100") << t;
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_knockout_entries_test
