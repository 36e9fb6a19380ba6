// The surface speed of a moving line at a point: the remapping call with the
// previous and current segments and the point on the stack, the speed
// written, lines that do not move, the debug check and the bad-id halt.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpGetSpeed = 0x800567C0, mpRemap2d = 0x8004DC90;
constexpr u32 kDbLevel = 0x804D4A08, kPoint = 0x80680000, kSpeed = 0x80680010;
constexpr u32 kFrame = testing::kStackTop - 56;

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

class SpeedFixture : public StageFixture {
 public:
  // With the point at (5, 1), these defaults give a speed of (2.5, 2.25).
  f32 remapped_x = 7.5f, remapped_y = 3.25f;
  SpeedFixture() {
    set_line_count(3);
    vertex(4, 1, 2);
    vertex(6, 9, 4);
    set_f32(addr::kVtx + 24 * 4 + 16, 0.5f);
    set_f32(addr::kVtx + 24 * 4 + 20, 1.5f);
    set_f32(addr::kVtx + 24 * 6 + 16, 8.5f);
    set_f32(addr::kVtx + 24 * 6 + 20, 3.5f);
    line(2, {4, 6, -1, -1, -1, -1, 1, 0, 0x10001});
    set_f32(kPoint, 5);
    set_f32(kPoint + 4, 1);
    set_f32(0x804D8050, 0.0f);
    // The limit equals the default x speed, so the unchanged fixture sits right on it.
    set_f32(0x804D80AC, 2.5f);  // the debug speed limit
    set_u32(kDbLevel, 0);
    // The fill pattern shows whether an output word was written, even if the value written would
    // be zero.
    for (u32 k = 0; k < 12; k += 4) set_u32(kSpeed + k, 0x5A5A5A5A);
    plant(mpGetSpeed, {addr::OSReport, mpRemap2d, addr::assert_});
    stub(mpRemap2d, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(remapped_x));
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(remapped_y));
    });
  }
  u32 speed(u32 id) {
    cpu().regs.gpr[3] = id;
    cpu().regs.gpr[4] = kPoint;
    cpu().regs.gpr[5] = kSpeed;
    call(mpGetSpeed);
    return cpu().regs.gpr[3];
  }
};

TEST(SurfaceSpeed, MovingLineCarriesThePoint) {
  SpeedFixture f;
  EXPECT_EQ(f.speed(2), 1u);
  EXPECT_EQ(get(f.cpu(), kSpeed), 2.5f);
  EXPECT_EQ(get(f.cpu(), kSpeed + 4), 2.25f);
  EXPECT_EQ(rt::read32(f.cpu(), kSpeed + 8), 0u);
  const auto remaps = f.calls_to(mpRemap2d);
  ASSERT_EQ(remaps.size(), 1u);
  const auto& r = remaps[0];
  // The x result has the higher of the two stack slots.
  EXPECT_EQ(r.arg(3), kFrame + 32);
  EXPECT_EQ(r.arg(4), kFrame + 28);
  EXPECT_EQ(r.arg(5), addr::kVtx + 24 * 4);
  EXPECT_EQ(r.arg(6), addr::kVtx + 24 * 6);
  EXPECT_EQ(r.arg(7), addr::kVtx);
  // The previous segment comes first in f1 to f4, then the current one in f5 to f8; swapping them
  // would carry the point backwards.
  const std::vector<f64> fs{0.5, 1.5, 8.5, 3.5, 1, 2, 9, 4};
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(r.farg(k + 1), fs[k]) << "f" << k + 1;
  EXPECT_EQ(r.sp, kFrame);
  EXPECT_EQ(get(f.cpu(), kFrame + 8), 5.0f);
  EXPECT_EQ(get(f.cpu(), kFrame + 12), 1.0f);
  // The caller's r31 is saved in the frame and must hold the same value after the return.
  EXPECT_EQ(rt::read32(f.cpu(), kFrame + 52), f.cpu().regs.gpr[31]);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(SurfaceSpeed, NoLineOrAStillLineWritesNothing) {
  struct Case {
    const char* name;
    u32 id, flags;
  };
  // The id 0xFFFFFFFF means no line and is answered before any range check. A real line needs
  // 0x10000 set and 0x40000 clear.
  const Case cases[] = {{"no line", 0xFFFFFFFF, 0x10001}, {"not moving", 2, 0x00001}, {"hidden", 2, 0x50001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpeedFixture f;
    f.set_u32(f.line_flags_at(2), c.flags);
    EXPECT_EQ(f.speed(c.id), 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(rt::read32(f.cpu(), kSpeed), 0x5A5A5A5Au);
  }
}

TEST(SurfaceSpeed, DebugCheckOfExcessiveSpeeds) {
  struct Case {
    const char* name;
    i32 level;
    f32 rx;
    bool reported;
  };
  // The check runs from level 3 on and compares the size of the speed strictly: 7.5 - 5 = 2.5
  // passes, 7.75 - 5 = 2.75 does not, and 2.25 - 5 = -2.75 fails the same way. At level 2 even a
  // speed of 95 goes through.
  const Case cases[] = {{"level 2: no check", 2, 100, false},
                        {"level 3: at the limit", 3, 7.5f, false},
                        {"level 3: a negative speed at the limit", 3, 2.5f, false},
                        {"level 3: beyond", 3, 7.75f, true},
                        {"level 3: beyond, negative", 3, 2.25f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpeedFixture f;
    f.set_u32(kDbLevel, u32(c.level));
    f.remapped_x = c.rx;
    if (!c.reported) {
      EXPECT_EQ(f.speed(2), 1u);
      EXPECT_TRUE(f.calls_to(addr::OSReport).empty());
      continue;
    }
    // The registers are loaded by hand because this call ends in a halt and speed() would never
    // get to its result.
    f.cpu().regs.gpr[3] = 2;
    f.cpu().regs.gpr[4] = kPoint;
    f.cpu().regs.gpr[5] = kSpeed;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(mpGetSpeed); }), assert_text(addr::kFile, 5334, 0x803BF4F4));
    const auto reports = f.calls_to(addr::OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), 0x803BF4CCu);
    EXPECT_EQ(reports[0].arg(4), addr::kFile);
    EXPECT_EQ(reports[0].arg(5), 5333u);
    EXPECT_EQ(reports[0].farg(1), f64(c.rx - 5));
    // Both components are reported, although y is within the limit.
    EXPECT_EQ(reports[0].farg(2), 2.25);
    EXPECT_TRUE(reports[0].float_args());
  }
}

TEST(SurfaceSpeed, BadLineIdReportsAndStops) {
  SpeedFixture f;
  // The stage has three lines, so 3 is the first id out of range.
  f.cpu().regs.gpr[3] = 3;
  f.cpu().regs.gpr[4] = kPoint;
  f.cpu().regs.gpr[5] = kSpeed;
  EXPECT_FALSE(korv::testing::fatal_text_of([&] { f.call(mpGetSpeed); }).empty());
  const auto reports = f.calls_to(addr::OSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), addr::kFormat);
  EXPECT_EQ(reports[0].arg(4), addr::kFile);
  EXPECT_EQ(reports[0].arg(5), 4636u);
  EXPECT_EQ(reports[0].arg(6), 3u);
  EXPECT_FALSE(reports[0].float_args());
  EXPECT_TRUE(f.calls_to(mpRemap2d).empty());
}

}  // namespace
}  // namespace korv::game::sub19_tests
