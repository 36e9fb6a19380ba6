// The magnifier on the port fixture: the border point and side of the edge
// clamp, the queries that report a side only for a drawn bubble, the hide
// switch that keeps the other flag bits, and the stage colours with the
// default for an absent one.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::magnifier_smoke {
namespace {

constexpr u32 kEdgeClamp = 0x802FB73C, kSideQuery = 0x802FB6E8, kDrawnQuery = 0x802FC998;
constexpr u32 kHide = 0x802FC8E8, kShow = 0x802FC940, kStageColours = 0x802FC7C0;
constexpr u32 kBubbles = 0x804A1DF4;
constexpr u32 kV = 0x80510000, kE = 0x80510010, kDest = 0x80510100;

// Each test gets a fresh fixture with the magnifier's unit registered before its body runs, so
// guest memory set by one test does not reach the next.
struct Magnifier : ::testing::Test {
  testing::PortFixture f;
  Magnifier() { f.register_unit("vantor/if/ifmagnify"); }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Bubble records are 16 bytes apart with the flags in byte 12. As the cases below use them, 0x80
  // marks a drawn bubble, 0x40 a hidden one, and the low bits hold the side.
  u8 flags(u32 s) { return rt::read8(f.cpu(), kBubbles + 16 * s + 12); }
};

TEST_F(Magnifier, EdgeClampGivesTheBorderPointAndSide) {
  struct Case {
    f32 x, y, ex, ey;
    u8 side;
  };
  // the guest's half width is the single 0x437CB334, next above 252.7f
  const f32 w = std::bit_cast<f32>(0x437CB334u), h = 162.7f;
  // The expected points are compared exactly, so each product is rounded to a single before the
  // division, as the inner casts do. For (100, 1) the right border gives y = 252.7 * 1 / 100,
  // about 2.527. For (-100, -100) the lower border is met first, because 162.7 is less than 252.7,
  // hence side 3 and not 2.
  for (const Case& c : std::vector<Case>{{0.0f, 5.0f, 0.0f, h, 1},
                                         {0.0f, 0.0f, 0.0f, -h, 3},
                                         {100.0f, 1.0f, w, f32(f32(w * 1.0f) / 100.0f), 4},
                                         {-100.0f, 10.0f, -w, f32(f32(-w * 10.0f) / -100.0f), 2},
                                         {-100.0f, -100.0f, -h, -h, 3},
                                         {10.0f, 1000.0f, f32(f32(h * 10.0f) / 1000.0f), h, 1}}) {
    // The side bits start at zero and both upper bits set in each round, so a side left from the
    // round before cannot pass and a clamp that overwrote the upper bits would show.
    f.set_u8(kBubbles + 12, 0xC0);
    f.set_f32(kV, c.x);
    f.set_f32(kV + 4, c.y);
    f.cpu().regs.gpr[3] = kBubbles;
    f.cpu().regs.gpr[4] = kV;
    f.cpu().regs.gpr[5] = kE;
    f.call(kEdgeClamp);
    EXPECT_EQ(single(kE), c.ex) << c.x << "," << c.y;
    EXPECT_EQ(single(kE + 4), c.ey) << c.x << "," << c.y;
    EXPECT_EQ(flags(0), 0xC0 | c.side) << c.x << "," << c.y;
    EXPECT_EQ(f.cpu().regs.gpr[3], kBubbles);
  }
}

TEST_F(Magnifier, QueriesReportASideOnlyForADrawnBubble) {
  plant_calls(f, kSideQuery, {kDrawnQuery});
  // 0x84 is drawn with side 4 and answers 4; 0x04 has the same side but is not drawn and answers
  // 0; 0xC2 is drawn and hidden and still answers 2, so hiding does not silence the query.
  for (const auto& [bits, side] : std::vector<std::pair<u8, u32>>{{0x84, 4}, {0x04, 0}, {0xC2, 2}}) {
    f.set_u8(kBubbles + 16 * 3 + 12, bits);
    f.cpu().regs.gpr[3] = 3;
    f.call(kSideQuery);
    EXPECT_EQ(f.cpu().regs.gpr[3], side) << int(bits);
  }
  // Six bubbles get different low bits, so a switch that wrote a fixed value would be caught:
  // bubble 3 goes from 0x83 to 0xC3 on hide and back to 0x83 on show.
  for (u32 s = 0; s < 6; ++s) f.set_u8(kBubbles + 16 * s + 12, u8(0x80 | s));
  f.call(kHide);
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(flags(s), 0xC0 | s);
  f.call(kShow);
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(flags(s), 0x80 | s);
}

TEST_F(Magnifier, AbsentStageColoursTakeTheDefault) {
  const std::vector<u32> grounds = {0x801C0604, 0x801C0618, 0x801C062C, 0x801C0640};
  plant_calls(f, kStageColours, grounds);
  f.set_u32(0x804DDB60, 0xDEFA0175);
  for (u32 i = 0; i < 4; ++i) {
    f.set_u32(0x80520000 + 4 * i, 0x11111111 * (i + 1));
    // The stub runs after this round of the loop is over, so it holds i by value. Ground 2 answers
    // a null address although 0x33333333 is planted for it, and must yield the default at
    // 0x804DDB60.
    f.stub(grounds[i], [i](rt::Cpu& cpu) { cpu.regs.gpr[3] = i == 2 ? 0 : 0x80520000 + 4 * i; });
  }
  f.cpu().regs.gpr[3] = kDest;
  f.call(kStageColours);
  const std::vector<u32> expected = {0x11111111, 0x22222222, 0xDEFA0175, 0x44444444};
  // The colours start one word into the destination, so colour 2 is read at 0x8051010C.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(f.cpu(), kDest + 4 + 4 * i), expected[i]) << i;
}


// A fighter above and left of the stage bounds gets corner 3 of zone (0, 0)
// as its background; the slot with hidden parts is not drawn.
TEST_F(Magnifier, CameraDrawsOffscreenFightersOverTheCornerColour) {
  f.register_unit("vantor/if/ifall");
  constexpr u32 kCamera = 0x802FBBDC, kController = 0x80530000, kColourFn = 0x80560000, kOtherFn = 0x80560100;
  constexpr u32 kLeft = 0x80224A54, kRight = 0x80224A68, kTop = 0x80224A80, kBottom = 0x80224A98;
  constexpr u32 kSetOrtho = 0x8036A194, kErase = 0x80374A88;
  std::vector<u32> sites = {0x8016AE38, 0x802F36B0, 0x80030130, 0x8036A1F4, 0x80368458, 0x80368458, 0x80390ED0,
                            0x80368608, 0x80368608, 0x80034110, 0x80086B64, 0x80086ED0, 0x80086B80, 0x80086B90,
                            0x80368718, 0x803687F0, 0x80036978, kErase, 0x803676F8, 0x80080C28, 0x80080C28,
                            0x80080C28, 0x800122C8, kSetOrtho, kSetOrtho};
  // The four bounds are called from seven groups of sites, which adds 28 to the 25 sites above and
  // makes 53.
  for (u32 k = 0; k < 7; ++k) sites.insert(sites.end(), {kLeft, kRight, kTop, kBottom});
  plant_calls(f, kCamera, sites);
  // One word per planted call puts the indirect call at kCamera + 4 * 53, or 0x802FBCB0. It must
  // follow the last site, and the word after it is the blr that returns.
  f.set_u32(kCamera + 4 * u32(sites.size()), 0x4E800021);  // blrl
  f.set_u32(kCamera + 4 * u32(sites.size()) + 4, 0x4E800020);
  for (const u32 t : sites)
    if (t != 0x802F36B0) f.stub(t);
  f.stub(0x8016AE38, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kController; });
  f.set_u8(kController + 5, 1);
  // Slots 0 and 1 get a nonzero answer and higher slots get zero, so the test has one slot to draw
  // and one to leave out.
  f.stub(0x80034110, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] < 2 ? 0x80540000 + cpu.regs.gpr[3] : 0; });
  f.stub(0x80086B64, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(0x80086ED0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(0x80368458, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(0x80086B80, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {8.0, 8.0}; });
  // Four singles, 10 to 13, go out through the pointers in r4 to r7. The last ortho call below
  // must hand 10 and 13 back, which shows that the values read first are put back at the end.
  f.stub(0x8036A1F4, [](rt::Cpu& cpu) {
    for (u32 k = 0; k < 4; ++k) rt::write32(cpu, cpu.regs.gpr[4 + k], std::bit_cast<u32>(f32(10 + k)));
  });
  f.stub(0x80036978, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(-100.0f));
    rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(100.0f));
  });
  for (const auto& [bound, value] : std::vector<std::pair<u32, f64>>{{kLeft, -50}, {kRight, 50}, {kTop, 50}, {kBottom, -50}})
    f.stub(bound, [value](rt::Cpu& cpu) { cpu.regs.fpr[1] = {value, value}; });
  f.stub(kColourFn, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80570000; });
  f.stub(kOtherFn, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80570010; });
  f.set_u32(0x80570000, 0x10203040);
  f.set_u32(0x80570010, 0xFFFFFFFF);
  // Nine function addresses fill 36 bytes, so the corner bytes written next start right behind
  // them at 0x803F984C. Byte 3 there is 5 and picks entry 5, whose colour 0x10203040 reaches the
  // erase call as four separate bytes; a wrong entry would give 0xFF four times.
  for (u32 k = 0; k < 9; ++k) f.set_u32(0x803F9828 + 4 * k, k == 5 ? kColourFn : kOtherFn);
  f.set_bytes(0x803F984C, {0, 0, 0, 5});
  f.set_u8(kBubbles + 16 + 12, 0x40);
  f.set_u32(0x80580000 + 0x28, 0x80590000);
  f.cpu().regs.gpr[3] = 0x80580000;
  f.call(kCamera);
  EXPECT_EQ(flags(0), 0x80);
  EXPECT_EQ(flags(1), 0x40);
  const auto erase = f.calls_to(kErase);
  ASSERT_EQ(erase.size(), 1u);
  EXPECT_EQ(std::vector<u32>({erase[0].arg(3), erase[0].arg(4), erase[0].arg(5), erase[0].arg(6)}),
            std::vector<u32>({0x10, 0x20, 0x30, 0x40}));
  const auto ortho = f.calls_to(kSetOrtho);
  ASSERT_EQ(ortho.size(), 2u);
  EXPECT_EQ(ortho[1].farg(1), 10.0);
  EXPECT_EQ(ortho[1].farg(4), 13.0);
}

}  // namespace
}  // namespace korv::game::magnifier_smoke
