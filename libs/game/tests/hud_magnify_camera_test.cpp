// The magnifier camera's render callback on the port fixture: which slots
// are drawn, the orthographic scale and its restoring, the background colour
// blended from the stage's corner colours (single-precision fractions and
// fused channel sums) for points in every zone and on the zone lines, and
// how often each stage bound is asked for.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/hud_call_trace.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::hud_magnify_camera_test {
namespace {

namespace at {
// Drives a PowerPC render callback with every function it calls replaced by a stub, then compares
// the recorded calls, their arguments and the guest memory with values worked out here. The
// fixture plants the callback's call sites, answers from members that a test sets beforehand, and
// lays out the bubble, colour and corner tables. A test then calls run(), which empties the call
// log and enters the callback, so its checks see one frame only. The expected colours come from
// blend_of() and blended(), which use the same single-precision operations as the guest, because
// plain double arithmetic could round a channel differently.
constexpr u32 ifMagnify_802FBBDC = 0x802FBBDC;
constexpr u32 gmVs_GetSceneController = 0x8016AE38, ifAll_IsHUDHidden = 0x802F36B0, Camera_80030130 = 0x80030130,
              TUL_CObjGetOrtho = 0x8036A1F4, TUL_CObjSetOrtho = 0x8036A194, TUL_CObjSetCurrent = 0x80368458,
              TUL_CObjEndCurrent = 0x80368608, TUL_GObj_80390ED0 = 0x80390ED0, Player_GetEntity = 0x80034110,
              ftLib_IsOffscreen = 0x80086B64, ftLib_CanBeMagnified = 0x80086ED0, ftLib_80086B80 = 0x80086B80,
              ftLib_GetCameraSubjectBonePos = 0x80086B90, TUL_CObjSetInterest = 0x80368718,
              TUL_CObjSetEyePosition = 0x803687F0, Player_80036978 = 0x80036978, Left = 0x80224A54, Right = 0x80224A68,
              Top = 0x80224A80, Bottom = 0x80224A98, TUL_SetEraseColor = 0x80374A88, TUL_CObjEraseScreen = 0x803676F8,
              ftDrawCommon_80080C28 = 0x80080C28, lb_800122C8 = 0x800122C8;
}  // namespace at

// Six slots of 16 bytes: the fixture uses the word at +8 as the copy target and the byte at +12 as
// flags, where bit 0x80 means drawn and 0x40 means parts hidden.
constexpr u32 kBubbles = 0x804A1DF4;
// kFunctions holds nine function addresses. kCorners holds 64 bytes that index it: 16 for each
// vertical zone, 4 for each horizontal zone in that, one for each corner.
constexpr u32 kFunctions = 0x803F9828, kCorners = 0x803F984C, kCurrentGObj = 0x804D7814;
constexpr u32 kMC = 0x80470000, kGObj = 0x80940000, kCamera = 0x80730000;
// The 0x10 spacing leaves the low four bits clear, so an index can be recovered from a call target
// and junk can be put in the low bits of a table entry.
constexpr u32 colour_fn(u32 k) { return 0x80B00000 + 0x10 * k; }
constexpr u32 colour_at(u32 k) { return 0x80B10000 + 4 * k; }
// stage colour k: unusual bytes, alpha last
u32 colour(u32 k) { return 0x11223344u * (k + 1) ^ 0x5A0000A5u; }

// The midpoints are 25 across and 10 down, and the half spans are 125 and 70; the blend fractions
// divide by these.
constexpr f32 kL = -100.0f, kR = 150.0f, kT = 80.0f, kB = -60.0f;
constexpr f32 kTop = 35.5f, kBottom = -35.5f, kLeft = -48.25f, kRight = 48.25f;

// Widens without rounding, since the ppc helpers take register values as doubles even for
// single-precision operations.
f64 s(f32 v) { return f64(v); }

// Zones run 0 to 3 on each axis: 0 is beyond left or top, 1 the first half, 2 the second half, 3
// beyond right or bottom. The fractions weigh the far corners of that zone.
struct Blend {
  u32 xz, yz;
  f64 fx, fy;
};

// The zones and fractions of a point, from the camera bounds.
Blend blend_of(f32 x32, f32 y32) {
  // Held as doubles so that only the ppc calls round, each once, to single.
  const f64 x = x32, y = y32, L = kL, R = kR, T = kT, B = kB, one = 1.0, half = 0.5;
  Blend b{};
  // Strict comparisons keep a point lying on a bound inside: x = -100 falls in zone 1 with
  // fraction 0, and x = 150 in zone 2 with fraction 1.
  if (x < L || x > R) {
    // Outside the bounds the fraction is pinned to 1, so only corners 1 and 3 count across.
    b.fx = 1.0;
    b.xz = x < L ? 0 : 3;
  } else {
    const f64 m = ppc::fmuls(half, ppc::fadds(L, R));
    f64 t;
    // The midpoint itself belongs to the second half: x = 25 gives zone 2 and fraction 0.
    if (x < m) {
      // The fused form computes half * (L + R) - L with a single rounding. For x = -50 this is 50
      // / 125 = 0.4.
      t = ppc::fdivs(ppc::fsubs(x, L), ppc::fmsubs(half, ppc::fadds(L, R), L));
      b.xz = 1;
    } else {
      // fnmsubs(a, b, c) gives c - a * b, so this is (x - 25) / (150 - 25); x = 70 gives 45 / 125
      // = 0.36.
      t = ppc::fdivs(ppc::fnmsubs(half, ppc::fadds(L, R), x), ppc::fnmsubs(half, ppc::fadds(L, R), R));
      b.xz = 2;
    }
    // Not the same as t: each subtraction rounds to single, so low bits of a small t are lost.
    // Simplifying this to t would change the expected weights.
    b.fx = ppc::fsubs(one, ppc::fsubs(one, t));
  }
  // The vertical axis runs downwards from the top, so the larger y has the lower zone number.
  if (y > T || y < B) {
    b.fy = 1.0;
    b.yz = y > T ? 0 : 3;
  } else {
    const f64 m = ppc::fmuls(half, ppc::fadds(T, B));
    f64 t;
    if (y > m) {
      // Distance below the top over the half span: y = 50 gives (80 - 50) / 70, about 0.43.
      t = ppc::fdivs(ppc::fsubs(T, y), ppc::fnmsubs(half, ppc::fadds(T, B), T));
      b.yz = 1;
    } else {
      // Both differences start from the midpoint: y = -30 gives (10 + 30) / (10 + 60), about 0.57.
      t = ppc::fdivs(ppc::fmsubs(half, ppc::fadds(T, B), y), ppc::fmsubs(half, ppc::fadds(T, B), B));
      b.yz = 2;
    }
    b.fy = ppc::fsubs(one, ppc::fsubs(one, t));
  }
  return b;
}

// Within one zone the corners add 0, 5, 10 and 15, which differ modulo 9, so the four colours are
// distinct and a swapped corner shows. Zone 1,1 gives 1, 6, 2, 7. The result stays within the nine
// table entries.
u8 corner_index(u32 yz, u32 xz, u32 c) { return u8((yz * 7 + xz * 3 + c * 5) % 9); }

// The blended r, g, b, a of a point.
std::vector<u32> blended(f32 x, f32 y) {
  const Blend b = blend_of(x, y);
  u32 corners[4];
  for (u32 c = 0; c < 4; ++c) corners[c] = colour(corner_index(b.yz, b.xz, c));
  // gx and gy weigh the near corners. They are rounded separately, before the products are formed.
  const f64 gx = ppc::fsubs(1.0, b.fx), gy = ppc::fsubs(1.0, b.fy);
  // Corner 0 is near on both axes, 1 far across, 2 far down, 3 far on both. At (25, 10) both
  // fractions are 0, so w0 is 1 and corner 0 alone gives the colour; at (-200, 100) both are 1 and
  // corner 3 does.
  const f64 w1 = ppc::fmuls(b.fx, gy), w0 = ppc::fmuls(gx, gy), w2 = ppc::fmuls(gx, b.fy), w3 = ppc::fmuls(b.fx, b.fy);
  auto channel = [&](u32 shift) {
    auto c = [&](u32 k) { return f64((corners[k] >> shift) & 0xFF); };
    // The sum starts from corner 1 and then fuses in 0, 2 and 3. Each step rounds once to single,
    // so another order can give another last bit and, after truncation, a channel off by one.
    f64 v = ppc::fmuls(c(1), w1);
    v = ppc::fmadds(c(0), w0, v);
    v = ppc::fmadds(c(2), w2, v);
    v = ppc::fmadds(c(3), w3, v);
    // Truncates towards zero rather than rounding, then keeps the low byte.
    return u32(ppc::truncate_to_i32(v)) & 0xFF;
  };
  return {channel(24), channel(16), channel(8), channel(0)};
}

// Turns a bound getter's address into a letter, so that the order of the getters called can be
// compared as one string.
const std::map<u32, std::string>& names() {
  static const std::map<u32, std::string> n = {{at::Left, "L"}, {at::Right, "R"}, {at::Top, "T"}, {at::Bottom, "B"}};
  return n;
}

// The members from current_answers to zoom are inputs that the stubs read at call time, so a test
// may change them between runs without stubbing again.
struct HudMagnifyCamera : ::testing::Test {
  testing::PortFixture f;
  // Answers for successive TUL_CObjSetCurrent calls, the first being for the frame; once the queue
  // is empty the answer is 1.
  std::deque<u32> current_answers;
  // fighters is keyed by slot, the other two by the entity it yields. A missing key reads as 0,
  // meaning no fighter or a "no" answer.
  std::map<u32, u32> fighters, offscreen, magnifiable;
  f32 px = 0, py = 0;
  u8 shown = 1;
  u32 hud_hidden = 0, camera_mode = 0;
  f32 zoom = 8.0f;
  std::vector<std::string> drawn_with;  // the current GObj word at each draw
  void SetUp() override {
    f.register_unit("vantor/if/ifmagnify");
    std::vector<u32> code = {at::gmVs_GetSceneController,
                             at::ifAll_IsHUDHidden,
                             at::Camera_80030130,
                             at::TUL_CObjGetOrtho,
                             at::TUL_CObjSetCurrent,
                             at::TUL_GObj_80390ED0,
                             at::TUL_CObjEndCurrent,
                             at::Player_GetEntity,
                             at::ftLib_IsOffscreen,
                             at::ftLib_CanBeMagnified,
                             at::ftLib_80086B80,
                             at::TUL_CObjSetOrtho,
                             at::ftLib_GetCameraSubjectBonePos,
                             at::TUL_CObjSetInterest,
                             at::TUL_CObjSetEyePosition,
                             at::TUL_CObjSetCurrent,
                             at::Player_80036978};
    const u32 L = at::Left, R = at::Right, T = at::Top, B = at::Bottom;
    // Call sites in code order, with both branches present: four shared by the two halves, four
    // for the first half and five for the second, thirteen for each axis. A single run therefore
    // reaches only some of them.
    code.insert(code.end(), {L, R, L, R, L, L, R, L, L, R, R, L, R});
    code.insert(code.end(), {T, B, T, B, T, T, B, T, T, B, T, B, B});
    // The four zeros take the place of the corner colour calls, whose targets are picked from a
    // table at run time and so have no fixed address.
    code.insert(code.end(), {0, 0, 0, 0, at::TUL_SetEraseColor, at::TUL_CObjEraseScreen, at::ftDrawCommon_80080C28,
                             at::ftDrawCommon_80080C28, at::ftDrawCommon_80080C28, at::lb_800122C8,
                             at::TUL_CObjEndCurrent, at::TUL_CObjSetOrtho});
    hud_call_trace::plant(f, at::ifMagnify_802FBBDC, code);

    f.stub(at::gmVs_GetSceneController, [this](rt::Cpu& cpu) {
      rt::write8(cpu, kMC + 5, shown);
      cpu.regs.gpr[3] = kMC;
    });
    f.stub(at::ifAll_IsHUDHidden, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = hud_hidden; });
    f.stub(at::Camera_80030130, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = camera_mode; });
    f.stub(at::TUL_CObjGetOrtho, [](rt::Cpu& cpu) {
      const f32 v[] = {kTop, kBottom, kLeft, kRight};
      // Registers r4 to r7 hold the four output pointers, in the order top, bottom, left, right.
      for (u32 i = 0; i < 4; ++i) rt::write32(cpu, cpu.regs.gpr[4 + i], std::bit_cast<u32>(v[i]));
    });
    f.stub(at::TUL_CObjSetCurrent, [this](rt::Cpu& cpu) {
      u32 a = 1;
      if (!current_answers.empty()) {
        a = current_answers.front();
        current_answers.pop_front();
      }
      cpu.regs.gpr[3] = a;
    });
    f.stub(at::Player_GetEntity, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = fighters[cpu.regs.gpr[3]]; });
    f.stub(at::ftLib_IsOffscreen, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = offscreen[cpu.regs.gpr[3]]; });
    f.stub(at::ftLib_CanBeMagnified, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = magnifiable[cpu.regs.gpr[3]]; });
    f.stub(at::ftLib_80086B80, [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = zoom; });
    f.stub(at::ftLib_GetCameraSubjectBonePos, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4] + 0, std::bit_cast<u32>(1.5f));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(2.5f));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, std::bit_cast<u32>(3.5f));
    });
    f.stub(at::Player_80036978, [this](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4] + 0, std::bit_cast<u32>(px));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(py));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, std::bit_cast<u32>(-9.0f));
    });
    f.stub(at::Left, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = kL; });
    f.stub(at::Right, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = kR; });
    f.stub(at::Top, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = kT; });
    f.stub(at::Bottom, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = kB; });
    // Samples the current GObj word while the draw is under way, because the callback has cleared
    // it again by the time run() returns.
    f.stub(at::ftDrawCommon_80080C28,
           [this](rt::Cpu& cpu) { drawn_with.push_back(fmt::format("{:X}", rt::read32(cpu, kCurrentGObj))); });
    for (u32 a : {at::TUL_CObjSetOrtho, at::TUL_CObjEndCurrent, at::TUL_GObj_80390ED0, at::TUL_CObjSetInterest,
                  at::TUL_CObjSetEyePosition, at::TUL_SetEraseColor, at::TUL_CObjEraseScreen, at::lb_800122C8})
      f.stub(a);
    for (u32 k = 0; k < 9; ++k) {
      // A PowerPC branch through a register drops the low two bits of its target, so these entries
      // still reach the stubs.
      f.set_u32(kFunctions + 4 * k, colour_fn(k) | (k & 3));  // low bits ignored
      f.set_u32(colour_at(k), colour(k));
      f.stub(colour_fn(k), [k](rt::Cpu& cpu) { cpu.regs.gpr[3] = colour_at(k); });
    }
    for (u32 yz = 0; yz < 4; ++yz)
      for (u32 xz = 0; xz < 4; ++xz)
        for (u32 c = 0; c < 4; ++c) f.set_u8(kCorners + 16 * yz + 4 * xz + c, corner_index(yz, xz, c));
    f.set_u32(kGObj + 0x28, kCamera);
    for (u32 sl = 0; sl < 6; ++sl) {
      // Starts with the drawn bit set so that a run which fails to clear it is noticed; the 0x05
      // bits must come through unchanged.
      f.set_u8(kBubbles + 16 * sl + 12, 0x80 | 0x05);  // drawn last frame
      f.set_u32(kBubbles + 16 * sl + 8, 0x80C00000 + 0x100 * sl);
    }
    // A nonzero start value, so that finding 0 after a run proves the callback wrote it.
    f.set_u32(kCurrentGObj, 0x77);
  }
  // Clears only the logs. Flags, queued answers and guest memory carry over from one run to the
  // next, so a test that needs fresh flags sets them itself.
  void run() {
    f.clear_calls();
    drawn_with.clear();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 1;
    f.call(at::ifMagnify_802FBBDC);
  }
  u8 flags(u32 sl) { return rt::read8(f.cpu(), kBubbles + 16 * sl + 12); }
  std::vector<f64> ortho(const testing::StubCall& c) { return {c.farg(1), c.farg(2), c.farg(3), c.farg(4)}; }
  // only slot 5 has a fighter that is drawn
  void one_fighter() {
    // Links slot to entity to answers; the five slots left out get entity 0.
    fighters = {{5, 0x80D00500}};
    offscreen = {{0x80D00500, 1}};
    magnifiable = {{0x80D00500, 1}};
  }
};

TEST_F(HudMagnifyCamera, NothingIsDrawnWhileTheMatchHidesIt) {
  one_fighter();
  struct Case {
    const char* what;
    u8 shown;
    u32 hidden, mode;
    // The total number of stub calls, which shows how early the callback gives up: the scene
    // controller is asked first, then the HUD, then the camera.
    u32 calls;
  };
  const Case cases[] = {{"match not shown", 0, 0, 0, 1}, {"HUD hidden", 1, 1, 0, 2}, {"camera mode 6", 1, 0, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown = c.shown;
    hud_hidden = c.hidden;
    camera_mode = c.mode;
    // 0xC5 has the drawn bit, the hidden bit and low bits set, so clearing too much shows as well
    // as clearing too little.
    for (u32 sl = 0; sl < 6; ++sl) f.set_u8(kBubbles + 16 * sl + 12, 0xC5);
    run();
    EXPECT_EQ(f.calls().size(), c.calls);
    for (u32 sl = 0; sl < 6; ++sl) EXPECT_EQ(flags(sl), 0x45u) << sl;  // drawn cleared, the rest kept
  }
}

TEST_F(HudMagnifyCamera, SlotsAreSkippedInOrderAndTheBoxRestored) {
  // Each slot stops at a later check: 0 has no fighter, 1 has its parts hidden, 2 is on screen, 3
  // cannot be magnified, 4 is refused by TUL_CObjSetCurrent, and 5 is drawn.
  fighters = {{1, 0x80D00100}, {2, 0x80D00200}, {3, 0x80D00300}, {4, 0x80D00400}, {5, 0x80D00500}};
  offscreen = {{0x80D00100, 1}, {0x80D00300, 1}, {0x80D00400, 1}, {0x80D00500, 1}};
  magnifiable = {{0x80D00100, 1}, {0x80D00400, 1}, {0x80D00500, 1}};
  f.set_u8(kBubbles + 16 * 1 + 12, 0xC0);  // parts hidden
  current_answers = {1, 0, 1};             // the frame, slot 4, slot 5
  zoom = 12.5f;
  px = -50.0f;
  py = 50.0f;
  run();
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(at::ftLib_IsOffscreen)) asked.push_back(c.arg(3));
  EXPECT_EQ(asked, std::vector<u32>({0x80D00200, 0x80D00300, 0x80D00400, 0x80D00500}));
  asked.clear();
  for (const auto& c : f.calls_to(at::ftLib_CanBeMagnified)) asked.push_back(c.arg(3));
  EXPECT_EQ(asked, std::vector<u32>({0x80D00300, 0x80D00400, 0x80D00500}));
  // Slot 4 got as far as having its camera set up, yet it must not be marked as drawn.
  for (u32 sl = 0; sl < 6; ++sl) EXPECT_EQ(flags(sl) & 0x80, sl == 5 ? 0x80 : 0) << sl;
  EXPECT_EQ(flags(1), 0x40u);
  EXPECT_EQ(flags(5), 0x85u);

  // scaled twice (slots 4 and 5), then restored
  const auto orthos = f.calls_to(at::TUL_CObjSetOrtho);
  // Slot 4 counts here although it is never drawn, because the box is scaled before
  // TUL_CObjSetCurrent is asked.
  ASSERT_EQ(orthos.size(), 3u);
  // 12.5 / 8 = 1.5625, so the top of 35.5 becomes 55.46875. Two equal scaled boxes prove that slot
  // 5 starts from the original box and not from slot 4's result.
  const f64 scale = ppc::fdivs(s(zoom), 8.0);
  const std::vector<f64> scaled = {ppc::fmuls(s(kTop), scale), ppc::fmuls(s(kBottom), scale),
                                   ppc::fmuls(s(kLeft), scale), ppc::fmuls(s(kRight), scale)};
  EXPECT_EQ(ortho(orthos[0]), scaled);
  EXPECT_EQ(ortho(orthos[1]), scaled);
  EXPECT_EQ(ortho(orthos[2]), std::vector<f64>({s(kTop), s(kBottom), s(kLeft), s(kRight)}));
  for (const auto& o : orthos) EXPECT_EQ(o.arg(3), kCamera);
  // the eye stands at z 300 over the subject point
  const auto eyes = f.calls_to(at::TUL_CObjSetEyePosition);
  ASSERT_EQ(eyes.size(), 2u);
  const auto interests = f.calls_to(at::TUL_CObjSetInterest);
  ASSERT_EQ(interests.size(), 2u);
  // Interest and eye share one vector, whose z is overwritten between the two calls. Memory is
  // read after the run, so it shows the eye's 300 and not the stub's 3.5.
  EXPECT_EQ(eyes[0].arg(4), interests[0].arg(4));
  EXPECT_EQ(rt::read32(f.cpu(), eyes[0].arg(4) + 8), std::bit_cast<u32>(300.0f));
  EXPECT_EQ(rt::read32(f.cpu(), eyes[0].arg(4)), std::bit_cast<u32>(1.5f));

  // slot 5 drawn: its three passes with the current GObj set, the copy, the end
  EXPECT_EQ(drawn_with, std::vector<std::string>({"80D00500", "80D00500", "80D00500"}));
  std::vector<u32> passes;
  for (const auto& c : f.calls_to(at::ftDrawCommon_80080C28)) {
    EXPECT_EQ(c.arg(3), 0x80D00500u);
    passes.push_back(c.arg(4));
  }
  EXPECT_EQ(passes, std::vector<u32>({0, 1, 2}));
  EXPECT_EQ(rt::read32(f.cpu(), kCurrentGObj), 0u);
  const auto copies = f.calls_to(at::lb_800122C8);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(std::vector<u32>({copies[0].arg(3), copies[0].arg(4), copies[0].arg(5), copies[0].arg(6)}),
            std::vector<u32>({0x80C00500, 0, 0, 1}));
  const auto erase = f.calls_to(at::TUL_CObjEraseScreen);
  ASSERT_EQ(erase.size(), 1u);
  EXPECT_EQ(std::vector<u32>({erase[0].arg(3), erase[0].arg(4), erase[0].arg(5), erase[0].arg(6)}),
            std::vector<u32>({kCamera, 1, 0, 1}));
  const auto frame_draw = f.calls_to(at::TUL_GObj_80390ED0);
  ASSERT_EQ(frame_draw.size(), 1u);
  EXPECT_EQ(frame_draw[0].arg(3), kGObj);
  EXPECT_EQ(frame_draw[0].arg(4), 7u);
  // The box must be restored after everything else, or the scale would carry over into the next
  // frame.
  EXPECT_EQ(f.calls().back().target, at::TUL_CObjSetOrtho);
}

TEST_F(HudMagnifyCamera, BackgroundBlendsTheCornerColours) {
  one_fighter();
  struct Case {
    f32 x, y;
  };
  // Includes both midpoints at once (25, 10), the corners of the bounds themselves, points beyond
  // one or both axes, and values whose fractions do not come out exact in single.
  const Case cases[] = {
      {-50.0f, 50.0f},
      {25.0f, 10.0f},
      {-100.0f, 80.0f},
      {150.0f, -60.0f},
      {-200.0f, 100.0f},
      {500.0f, -300.0f},
      {70.3f, -33.3f},
      {-99.9f, 79.9f},
      {24.999f, 10.001f},
      {-200.0f, 0.0f},
      {0.0f, 300.0f},
      {149.99f, -59.99f},
      {1.0f / 3.0f, 2.0f / 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("({}, {})", c.x, c.y));
    px = c.x;
    py = c.y;
    run();
    const Blend b = blend_of(c.x, c.y);
    // the corner colours of the point's zone, in corner order
    std::vector<u32> fns;
    // Picks out the colour stubs by address range and turns each target back into its index.
    for (const auto& call : f.calls())
      if (call.target >= colour_fn(0) && call.target <= colour_fn(8))
        fns.push_back((call.target - colour_fn(0)) / 0x10);
    std::vector<u32> want_fns;
    for (u32 k = 0; k < 4; ++k) want_fns.push_back(corner_index(b.yz, b.xz, k));
    EXPECT_EQ(fns, want_fns) << "zone " << b.xz << "," << b.yz;
    const auto erase = f.calls_to(at::TUL_SetEraseColor);
    ASSERT_EQ(erase.size(), 1u);
    EXPECT_EQ(std::vector<u32>({erase[0].arg(3), erase[0].arg(4), erase[0].arg(5), erase[0].arg(6)}),
              blended(c.x, c.y));
  }
}

TEST_F(HudMagnifyCamera, EachBoundIsAskedForAtEachUse) {
  one_fighter();
  struct Case {
    f32 x, y;
    std::string calls;
  };
  // Inside the bounds an axis costs eight calls in the first half and nine in the second, since no
  // value is kept between uses. Outside, the comparison stops at the first bound that decides.
  const Case cases[] = {
      {-200.0f, 100.0f, "L T "},                                // left of L, above T: the first test decides
      {200.0f, -100.0f, "L R T B "},                            // right of R, below B
      {-50.0f, 50.0f, "L R L R L L R L T B T B T T T B "},      // first halves
      {70.0f, -30.0f, "L R L R L R R L R T B T B T B T B B "},  // second halves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("({}, {})", c.x, c.y));
    px = c.x;
    py = c.y;
    run();
    std::string bounds;
    for (const auto& call : f.calls()) {
      auto it = names().find(call.target);
      // Calls to functions other than the four getters are left out of the string.
      if (it != names().end()) bounds += it->second + " ";
    }
    EXPECT_EQ(bounds, c.calls);
  }
}

}  // namespace
}  // namespace korv::game::hud_magnify_camera_test
