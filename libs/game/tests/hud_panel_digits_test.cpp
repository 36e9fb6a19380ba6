// The damage panel's per-frame proc on the port fixture: the record search and
// the death hand-off, the restart of the looping animation with the unit
// sign's frame, the digit frames and the hiding of leading zeros, the colour
// ramp in damage and hit-point mode, the horizontal spacing for digits that
// are 1, the base refresh while the panel animates, the shake hold and the
// narrowing of five or six panels.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_panel_digits {
namespace {

namespace at {
constexpr u32 ifStatus_PercentOnDeathAnimationThink = 0x802F491C;
constexpr u32 ifStatus_802F4B84 = 0x802F4B84;
constexpr u32 ifStatus_802F4EDC = 0x802F4EDC;
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lb_8000C07C = 0x8000C07C;
constexpr u32 Player_GetMoreFlagsBit2 = 0x80034634;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 TUL_TObjAddAnimAll = 0x8035E708;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_TObjAnim = 0x8035EB6C;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjRemoveAnim = 0x8036F644;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

// The records are 100 bytes each, so slot 1's lies at 0x804A10C8 + 100 = 0x804A112C. Using slot 1
// instead of slot 0 makes the search step over a record before it finds its own.
constexpr u32 kInfo = 0x804A10C8, kSlot = 1, kRec = kInfo + 100 * kSlot, kPanels = 0x804D6D60;
constexpr u32 kColourA = 0x804D57A8, kColourB = 0x804D57AC;
constexpr u32 kGObj = 0x80500000, kRoot = 0x80500100;
// Only the material-animation list is given contents below. The two lists at 0x80521000 and
// 0x80521100 serve as distinct addresses to recognise in the arguments of the restart.
constexpr u32 kMatAnimList = 0x80520000, kTexAnim0 = 0x80520400, kTexAnim3 = 0x80520700;
constexpr u32 kAnimList = 0x80521000, kShapeList = 0x80521100;

// Glyph 0 is the hundreds digit, 1 the tens, 2 the ones and 3 the unit sign. The 0x200 stride
// leaves room for what hangs off a joint: the texture object's pointer at +0x64 falls at joint +
// 0x124, clear of the colour bytes at joint + 0x104 to 0x107.
constexpr u32 joint(u32 g) { return 0x80510000 + 0x200 * g; }
constexpr u32 tobj(u32 g) { return joint(g) + 0xC0; }
constexpr u32 colour(u32 g) { return joint(g) + 0x100; }
constexpr u32 aobj(u32 g) { return 0x80530000 + 0x10 * g; }

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Builds one complete panel in slot 1 and stubs the functions the proc calls, so a test sees the
// proc's own stores and its recorded calls. A test sets the flag byte at kRec + 16, the value pair
// and the two stub answers, then calls run(). Calls accumulate until clear_calls, so a test that
// loops over cases clears them first.
struct HudPanelProc : ::testing::Test {
  testing::PortFixture f;
  // The answers of the two stubs that return something: running for lb_8000B09C, hp for
  // Player_GetMoreFlagsBit2. The stubs read them at the moment of the call, so a test may change
  // them between runs without stubbing again.
  u32 running = 0, hp = 0;
  HudPanelProc() {
    f.register_unit("vantor/if/ifstatus");
    for (const u32 a : {at::ifStatus_PercentOnDeathAnimationThink, at::lb_8000C07C, at::mn_8022F3D8,
                        at::TUL_TObjAddAnimAll, at::TUL_TObjReqAnimAll, at::TUL_TObjAnim, at::TUL_AObjSetRate,
                        at::TUL_JObjRemoveAnim, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjSetFlagsAll,
                        at::TUL_JObjClearFlagsAll, at::TUL_JObjSetMtxDirtySub, at::__assert})
      f.stub(a);
    // Call sites for the proc's calls (these tests do not check return addresses).
    plant_call_counts(f, at::ifStatus_802F4EDC,
                      {{at::ifStatus_PercentOnDeathAnimationThink, 2},
                       {at::lb_8000B09C, 3},
                       {at::TUL_JObjRemoveAnim, 2},
                       {at::lb_8000C07C, 2},
                       {at::TUL_JObjReqAnimAll, 2},
                       {at::TUL_TObjAddAnimAll, 8},
                       {at::Player_GetMoreFlagsBit2, 3},
                       {at::TUL_TObjReqAnimAll, 8},
                       {at::TUL_AObjSetRate, 8},
                       {at::TUL_TObjAnim, 2},
                       {at::mn_8022F3D8, 2},
                       {at::TUL_JObjAnimAll, 2},
                       {at::TUL_JObjSetFlagsAll, 3},
                       {at::TUL_JObjClearFlagsAll, 3},
                       {at::__assert, 16},
                       {at::TUL_JObjSetMtxDirtySub, 16},
                       {at::ifStatus_802F4B84, 2}});
    f.stub(at::lb_8000B09C, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    f.stub(at::Player_GetMoreFlagsBit2, [this](rt::Cpu& c) { c.regs.gpr[3] = hp; });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kInfo + 0, 0x80509990);  // slot 0 holds another panel
    f.set_u32(kRec + 0, kGObj);
    f.set_u8(kRec + 8, u8(kSlot));
    for (u32 g = 0; g < 4; ++g) {
      f.set_u32(kRec + 84 + 4 * g, joint(g));
      // The chain from joint to texture object and colour: joint + 0x18, then + 0x08, then + 0x08
      // for the texture object or + 0x0C for the colour. A broken link would send the proc to an
      // address the tests do not watch.
      f.set_u32(joint(g) + 0x18, joint(g) + 0x40);
      f.set_u32(joint(g) + 0x40 + 0x08, joint(g) + 0x80);
      f.set_u32(joint(g) + 0x80 + 0x08, tobj(g));
      f.set_u32(joint(g) + 0x80 + 0x0C, colour(g));
      f.set_u32(tobj(g) + 0x64, aobj(g));
      // A recognisable word: the proc may replace the first three bytes, while 0x44 must survive
      // as the fourth. When the value has not changed, the whole word must survive.
      f.set_u32(colour(g) + 4, 0x11223344);
      // The bases are 2, 5, 8 and 11 for glyphs 0 to 3, which are the constants the spacing checks
      // add their shifts to.
      f.set_f32(kRec + 20 + 4 * g, 2.0f + 3.0f * f32(g));  // base_x
      f.set_f32(kRec + 36 + 4 * g, -1.5f);                 // base_y
      // Neither 77 nor 66 equals a base, so a coordinate the proc has written can be told from one
      // it left alone.
      f.set_f32(joint(g) + 0x38, 77.0f);
      f.set_f32(joint(g) + 0x3C, 66.0f);
      f.set_u32(joint(g) + 0x14, 0x02000000);  // no dirty marking, fewer calls to read
    }
    // The material-animation list: element 0 has four child joints; child c
    // at 0x80520200 + 0x10 c, its material animation at 0x80520300 + 0x10 c,
    // whose texture animation is 0x80520400 + 0x100 c.
    f.set_u32(kMatAnimList, 0x80520100);
    f.set_u32(0x80520100, 0x80520200);
    for (u32 ch = 0; ch < 4; ++ch) {
      // The children are linked through +4 and the last link is 0. The digits use the first
      // child's texture animation and the unit sign the fourth's, so the walk has to follow all
      // three links to reach kTexAnim3.
      f.set_u32(0x80520200 + 0x10 * ch + 4, ch < 3 ? 0x80520200 + 0x10 * (ch + 1) : 0);
      f.set_u32(0x80520200 + 0x10 * ch + 8, 0x80520300 + 0x10 * ch);
      f.set_u32(0x80520300 + 0x10 * ch + 8, kTexAnim0 + 0x100 * ch);
    }
    // These three pointers lie beyond the space of six 100-byte records, which ends at kInfo +
    // 600.
    f.set_u32(kInfo + 604, kAnimList);
    f.set_u32(kInfo + 608, kMatAnimList);
    f.set_u32(kInfo + 612, kShapeList);
    f.set_u32(kColourA, 0x10F0405A);  // red 0x10, green 0xF0, blue 0x40; the fourth byte is not read
    // Green falls from 0xF0 to 0x20 while red and blue rise, so the ramp is tried with a negative
    // difference as well.
    f.set_u32(kColourB, 0xE0207EA5);
    f.set_u8(kPanels, 4);
  }
  // Writes the current value at +10 and the previous one at +12. Equal values leave the colours
  // alone and different ones trigger the ramp, so the second argument decides which path a test
  // takes. The cast keeps the bits of a negative value: -1 is stored as 0xFFFF.
  void value(i16 damage, i16 prev) {
    f.set_u16(kRec + 10, u16(damage));
    f.set_u16(kRec + 12, u16(prev));
  }
  mem::WriteLog run() {
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(at::ifStatus_802F4EDC);
  }
  // The frames requested for the glyphs' texture objects, in call order.
  std::vector<std::pair<u32, f64>> frames() const {
    std::vector<std::pair<u32, f64>> out;
    for (const auto& c : f.calls_to(at::TUL_TObjReqAnimAll)) out.emplace_back(c.arg(3), c.farg(1));
    return out;
  }
};

TEST_F(HudPanelProc, ADyingPanelIsHandedToTheDeathAnimationAlone) {
  // Bit 0x80 of the flag byte marks a dying panel. The proc must then make one call and return
  // before it touches digits, colours or spacing.
  f.set_u8(kRec + 16, 0x80);
  const auto log = run();
  ASSERT_EQ(f.calls().size(), 1u);
  const auto& c = f.calls()[0];
  EXPECT_EQ(c.target, at::ifStatus_PercentOnDeathAnimationThink);
  EXPECT_EQ(c.arg(3), kRec);
  EXPECT_EQ(c.arg(4), kSlot);
  EXPECT_EQ(c.arg(5), kRec);
  for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 0x1000) << std::hex << e.addr;  // frame only
}

// The ones, tens and hundreds fields hold animation frames, not digits: a digit's frame is twice
// its value, so 7 is frame 14.
struct DigitCase {
  i16 d;
  f64 ones, tens, hundreds;
  bool tens_shown, hundreds_shown;
  f32 dx3, dx1, dx0;  // spacing shifts of the unit sign, tens and hundreds
};

TEST_F(HudPanelProc, DigitFramesLeadingZerosAndSpacing) {
  // The shift that a narrow 1 causes. A 1 in the ones moves the sign by -K and the tens and
  // hundreds by +K; a 1 in the tens adds K to the tens and 2K to the hundreds; a 1 in the hundreds
  // adds K to itself. For 111 this gives -K for the sign, K + K = 2K for the tens and K + 2K + K =
  // 4K for the hundreds.
  constexpr f32 K = 0.5069f;
  // A zero is hidden only while no higher digit is shown: 10 hides the hundreds alone, and 205
  // keeps its middle 0 visible because the hundreds digit is 2. A hidden glyph still gets frame 0
  // and its spacing shift, as the value 1 shows.
  const DigitCase cases[] = {
      {0, 0, 0, 0, false, false, 0, 0, 0},      {7, 14, 0, 0, false, false, 0, 0, 0},
      {1, 2, 0, 0, false, false, -K, K, K},     {10, 0, 2, 0, true, false, 0, K, 2 * K},
      {19, 18, 2, 0, true, false, 0, K, 2 * K}, {21, 2, 4, 0, true, false, -K, K, K},
      {100, 0, 0, 2, true, true, 0, 0, K},      {111, 2, 2, 2, true, true, -K, 2 * K, K + K + (K + K)},
      {205, 10, 0, 4, true, true, 0, 0, 0},     {999, 18, 18, 18, true, true, 0, 0, 0},
  };
  // The cases share one fixture without resetting the positions. Each expected x is still base
  // plus shift, so the proc must start from the stored base and not add to the glyph's last
  // position.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.d);
    f.clear_calls();
    value(k.d, k.d);
    run();
    const auto fr = frames();
    // Three requests and not four: the unit sign's frame is set only by a restart, which this flag
    // byte of 0 does not ask for.
    ASSERT_EQ(fr.size(), 3u);
    EXPECT_EQ(fr[0], std::make_pair(tobj(2), k.ones));
    EXPECT_EQ(fr[1], std::make_pair(tobj(1), k.tens));
    EXPECT_EQ(fr[2], std::make_pair(tobj(0), k.hundreds));
    for (const auto& c : f.calls_to(at::TUL_TObjAddAnimAll)) EXPECT_EQ(c.arg(4), kTexAnim0);
    const auto rates = f.calls_to(at::TUL_AObjSetRate);
    ASSERT_EQ(rates.size(), 3u);
    EXPECT_EQ(rates[0].arg(3), aobj(2));
    EXPECT_EQ(rates[1].arg(3), aobj(1));
    EXPECT_EQ(rates[2].arg(3), aobj(0));
    // Rate 0 keeps the texture on the requested frame; otherwise the digit would run on through
    // the other digits' frames.
    for (const auto& r : rates) EXPECT_EQ(r.farg(1), 0.0);
    // Tens visibility first, then hundreds; each glyph one call of its kind.
    std::vector<std::pair<u32, u32>> vis;
    for (const auto& c : f.calls())
      if (c.target == at::TUL_JObjSetFlagsAll || c.target == at::TUL_JObjClearFlagsAll) {
        // Setting 0x10 hides a glyph and clearing it shows the glyph.
        EXPECT_EQ(c.arg(4), 0x10u);
        vis.emplace_back(c.arg(3), c.target);
      }
    ASSERT_EQ(vis.size(), 2u);
    EXPECT_EQ(vis[0], std::make_pair(joint(1), k.tens_shown ? at::TUL_JObjClearFlagsAll : at::TUL_JObjSetFlagsAll));
    EXPECT_EQ(vis[1], std::make_pair(joint(0), k.hundreds_shown ? at::TUL_JObjClearFlagsAll : at::TUL_JObjSetFlagsAll));
    EXPECT_EQ(get(f.cpu(), joint(3) + 0x38), 11.0f + k.dx3);
    EXPECT_EQ(get(f.cpu(), joint(1) + 0x38), 5.0f + k.dx1);
    EXPECT_EQ(get(f.cpu(), joint(0) + 0x38), 2.0f + k.dx0);
    EXPECT_EQ(get(f.cpu(), joint(2) + 0x38), 77.0f);               // the ones glyph is never moved
    EXPECT_EQ(get(f.cpu(), joint(1) + 0x3C), 66.0f);               // nor is any Y
    EXPECT_TRUE(f.calls_to(at::Player_GetMoreFlagsBit2).empty());  // the value did not change
    EXPECT_EQ(rt::read32(f.cpu(), colour(0) + 4), 0x11223344u);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F4EDCu, 0x8000B09Cu), (std::vector<u32>{12, 16}));
  // The offsets follow the order of the planted list at four bytes a call. 47 calls are planted
  // before this callee, so its first return is at 47 * 4 + 4 = 192. Changing a count or the order
  // in that list moves the later offsets. The last case is 999, which shows both glyphs and so
  // takes the first two sites.
  EXPECT_EQ(testing::return_offsets(f, 0x802F4EDCu, 0x80371F9Cu), (std::vector<u32>{192, 196}));
}

// The ramp colour: t × (b − a) + a, fused and rounded once to single, then
// truncated to an integer and its low byte kept.
u8 ramp(f32 t, u8 a, u8 b) {
  // The difference is taken in int, so a falling channel stays negative. Halfway along green, 0.5
  // * (32 - 240) + 240 = 136.
  const f32 v = f32(std::fma(f64(t), f64(f32(int(b) - int(a))), f64(a)));
  return u8(i32(v));
}

// hp is the raw word the mode query returns, and t is the ramp position expected from it and the
// value.
struct ColourCase {
  const char* what;
  u32 hp;
  i16 d;
  f32 t;
};

TEST_F(HudPanelProc, ColourRampInDamageAndHitPointMode) {
  // Damage gives t = d / 300 with d held to 0..300; hit points give t = 1 - d / 100 with d held to
  // 0..100, so fewer points move towards colour B. The answers 2 and 0x80000000 show that a
  // nonzero word selects hit points, whatever its bits or sign.
  const ColourCase cases[] = {
      {"damage 0: colour A", 0, 0, 0.0f},
      {"damage -1 clamps to 0", 0, -1, 0.0f},
      {"damage 150", 0, 150, 150.0f / 300.0f},
      {"damage 77", 0, 77, 77.0f / 300.0f},
      {"damage 299", 0, 299, 299.0f / 300.0f},
      {"damage 300: colour B", 0, 300, 1.0f},
      {"damage 450 clamps to 300", 0, 450, 1.0f},
      {"hit points 100: colour A", 1, 100, 0.0f},
      {"hit points 150 clamp to 100", 1, 150, 0.0f},
      {"hit points 50: halfway (the mode answered 2)", 2, 50, 1.0f - 50.0f / 100.0f},
      {"hit points 33 (the mode answered the sign bit)", 0x80000000, 33, 1.0f - 33.0f / 100.0f},
      {"hit points 0: colour B", 1, 0, 1.0f},
      {"hit points -4 clamp to 0", 1, -4, 1.0f},
  };
  const u8 a[3] = {0x10, 0xF0, 0x40}, b[3] = {0xE0, 0x20, 0x7E};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    hp = k.hp;
    // The previous value is always three more than the current one, so no case can skip the ramp
    // as unchanged.
    value(k.d, i16(k.d + 3));
    run();
    const auto q = f.calls_to(at::Player_GetMoreFlagsBit2);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].arg(3), kSlot);
    for (u32 g = 0; g < 4; ++g) {
      SCOPED_TRACE(g);
      const u32 c = colour(g);
      EXPECT_EQ(rt::read8(f.cpu(), c + 4), ramp(k.t, a[0], b[0]));
      EXPECT_EQ(rt::read8(f.cpu(), c + 5), ramp(k.t, a[1], b[1]));
      EXPECT_EQ(rt::read8(f.cpu(), c + 6), ramp(k.t, a[2], b[2]));
      EXPECT_EQ(rt::read8(f.cpu(), c + 7), 0x44u);  // diffuse alpha untouched
    }
    // The bytes are built in the frame (255 as the fourth) and copied.
    const u32 built = f.cpu().regs.gpr[1] - 248 + (k.hp ? 64 : 56);
    EXPECT_EQ(rt::read8(f.cpu(), built + 3), 255u);
    EXPECT_EQ(rt::read8(f.cpu(), f.cpu().regs.gpr[1] - 248 + 96), ramp(k.t, a[0], b[0]));
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F4EDCu, 0x80034634u), (std::vector<u32>{84}));
  // The last case is -4, which hides tens and hundreds, so both calls set the flag.
  EXPECT_EQ(testing::return_offsets(f, 0x802F4EDCu, 0x80371D9Cu), (std::vector<u32>{180, 184}));
}

TEST_F(HudPanelProc, ColourStoresGoGlyphByGlyphRedGreenBlue) {
  value(300, 0);
  const auto log = run();
  // Keeps only the stores to the three colour bytes, in log order. Storing a whole word, or one
  // channel across the four glyphs, would give a different list: it must run 0x80510104, 105, 106
  // and then go on at 0x80510304.
  std::vector<u32> order;
  for (const auto& e : log)
    for (u32 g = 0; g < 4; ++g)
      if (e.addr >= colour(g) + 4 && e.addr <= colour(g) + 6) order.push_back(e.addr);
  std::vector<u32> want;
  for (u32 g = 0; g < 4; ++g)
    for (u32 i = 4; i < 7; ++i) want.push_back(colour(g) + i);
  EXPECT_EQ(order, want);
}

TEST_F(HudPanelProc, BaseRefreshFollowsTheAnimatedGlyphs) {
  running = 1;
  value(5, 5);
  for (u32 g = 0; g < 4; ++g) {
    // Each glyph gets its own pair of values, exact in single precision, so a base copied from the
    // wrong glyph or rounded on the way would fail.
    f.set_f32(joint(g) + 0x38, 40.25f + f32(g));
    f.set_f32(joint(g) + 0x3C, -8.5f - f32(g));
  }
  run();
  for (u32 g = 0; g < 4; ++g) {
    EXPECT_EQ(get(f.cpu(), kRec + 20 + 4 * g), 40.25f + f32(g));
    EXPECT_EQ(get(f.cpu(), kRec + 36 + 4 * g), -8.5f - f32(g));
  }
  // The proc asks twice in a frame without a restart, and both questions concern the root joint,
  // not a glyph.
  EXPECT_EQ(f.calls_to(at::lb_8000B09C).size(), 2u);
  for (const auto& c : f.calls_to(at::lb_8000B09C)) EXPECT_EQ(c.arg(3), kRoot);
}

TEST_F(HudPanelProc, LoopingAnimationRestartsWithTheUnitSignFrame) {
  struct Case {
    const char* what;
    u8 flags;
    u32 running, hp;
    bool restart;
    f64 sign_frame;
  };
  // Bit 0x10 asks for the loop and 0x06 holds the animation index, so 0x02 is index 1 and 0x04 is
  // index 2. With the loop bit set, a restart follows unless index 1 is current and still running.
  const Case cases[] = {
      {"animation 1 running: no restart", 0x10 | 0x02, 1, 0, false, 0},
      {"animation 1 ended: restart", 0x10 | 0x02, 0, 0, true, 0.0},
      {"another animation running: restart", 0x10 | 0x04, 1, 1, true, 1.0},
      {"no loop flag: nothing", 0x04, 0, 0, false, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // Must be written for each case, because a restart changes the index bits.
    f.set_u8(kRec + 16, k.flags);
    running = k.running;
    hp = k.hp;
    value(42, 42);
    run();
    const auto removes = f.calls_to(at::TUL_JObjRemoveAnim);
    if (!k.restart) {
      EXPECT_TRUE(removes.empty());
      EXPECT_EQ(frames().size(), 3u);
      EXPECT_EQ(rt::read8(f.cpu(), kRec + 16), k.flags);
      continue;
    }
    // Only the index bits change: 0x14 becomes 0x10 | 0x02 = 0x12, with the loop bit kept so that
    // the animation can restart again when it ends.
    EXPECT_EQ(rt::read8(f.cpu(), kRec + 16), u8((k.flags & ~0x06) | 0x02));  // anim_index = 1
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(removes[0].arg(3), kRoot);
    const auto add = f.calls_to(at::lb_8000C07C);
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].arg(3), kRoot);
    EXPECT_EQ(add[0].arg(4), 1u);
    EXPECT_EQ(add[0].arg(5), kAnimList);
    EXPECT_EQ(add[0].arg(6), kMatAnimList);
    EXPECT_EQ(add[0].arg(7), kShapeList);
    const auto req = f.calls_to(at::TUL_JObjReqAnimAll);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].arg(3), kRoot);
    EXPECT_EQ(req[0].farg(1), 0.0);
    const auto sign_add = f.calls_to(at::TUL_TObjAddAnimAll);
    // One for the unit sign, three for the digits set by the restart, and three for the digits the
    // frame sets again as usual.
    ASSERT_EQ(sign_add.size(), 1u + 3u + 3u);
    EXPECT_EQ(sign_add[0].arg(3), tobj(3));
    EXPECT_EQ(sign_add[0].arg(4), kTexAnim3);  // the fourth child's texture animation
    const auto fr = frames();
    ASSERT_EQ(fr.size(), 1u + 3u + 3u);
    // The sign shows frame 0 for damage and frame 1 for hit points.
    EXPECT_EQ(fr[0], std::make_pair(tobj(3), k.sign_frame));
    // The restart's digits (ones 2, tens 4, hundreds 0), then the frame's.
    for (const u32 base : {1u, 4u}) {
      EXPECT_EQ(fr[base + 0], std::make_pair(tobj(2), 4.0));
      EXPECT_EQ(fr[base + 1], std::make_pair(tobj(1), 8.0));
      EXPECT_EQ(fr[base + 2], std::make_pair(tobj(0), 0.0));
    }
    EXPECT_EQ(f.calls_to(at::TUL_AObjSetRate)[0].arg(3), aobj(3));
    EXPECT_EQ(f.calls_to(at::TUL_AObjSetRate)[0].farg(1), 0.0) << "held";
    const auto anim = f.calls_to(at::TUL_TObjAnim);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), tobj(3));
    const auto mn = f.calls_to(at::mn_8022F3D8);
    ASSERT_EQ(mn.size(), 1u);
    EXPECT_EQ(mn[0].arg(3), kRoot);
    EXPECT_EQ(mn[0].arg(4), 1u);
    EXPECT_EQ(mn[0].arg(5), 0x400u);
    // The restart's steps run before the frame's animation step.
    std::vector<u32> seq;
    for (const auto& c : f.calls())
      if (c.target == at::TUL_JObjRemoveAnim || c.target == at::lb_8000C07C || c.target == at::TUL_TObjAnim ||
          c.target == at::mn_8022F3D8 || c.target == at::TUL_JObjAnimAll)
        seq.push_back(c.target);
    // Restarting after the animation step would show one frame of the old animation.
    // TUL_JObjReqAnimAll is not in the filter, so its place in the order is not fixed here.
    EXPECT_EQ(seq, (std::vector<u32>{at::TUL_JObjRemoveAnim, at::lb_8000C07C, at::TUL_TObjAnim, at::mn_8022F3D8,
                                     at::TUL_JObjAnimAll}));
  }
}

TEST_F(HudPanelProc, RestartWithoutUnitSignSkipsOnlyItsFrame) {
  // Clears glyph 3's pointer, at 84 + 4 * 3. The flags then ask for the loop with index 0, which
  // forces a restart.
  f.set_u32(kRec + 84 + 12, 0);
  f.set_u8(kRec + 16, 0x10);
  value(3, 3);
  // The steps after the restart use all four glyphs, so the missing sign
  // ends in an unmapped access once the spacing step reaches it.
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_ANY_THROW(f.call(at::ifStatus_802F4EDC));
  EXPECT_EQ(f.calls_to(at::TUL_TObjAnim).size(), 0u);
  EXPECT_EQ(f.calls_to(at::mn_8022F3D8).size(), 1u);
  EXPECT_EQ(f.calls_to(at::lb_8000C07C).size(), 1u);
  // The stub returns, so the proc runs on past the assertion until the access that throws.
  const auto asserts = f.calls_to(at::__assert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D57B0u);
  EXPECT_EQ(asserts[0].arg(4), 932u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D57B8u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F4EDCu, 0x8035E708u), (std::vector<u32>{52, 56, 60, 64, 68, 72}));
  // The first site, returning at 92, belongs to the unit sign and is passed over. The six left are
  // the restart's three digits and the frame's three.
  EXPECT_EQ(testing::return_offsets(f, 0x802F4EDCu, 0x8035E800u), (std::vector<u32>{96, 100, 104, 108, 112, 116}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F4EDCu, 0x8036530Cu), (std::vector<u32>{128, 132, 136, 140, 144, 148}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F4EDCu, 0x80388220u), (std::vector<u32>{212}));
}

TEST_F(HudPanelProc, ShakeHoldReloadsTheTimerBeforeTheShake) {
  f.set_u8(kRec + 16, 0x20);
  f.set_u8(kRec + 15, 3);
  f.set_u8(kRec + 14, 4);
  value(8, 8);
  // The timer is checked inside the stub because only there can the test tell that 3 had become 10
  // before the shake ran. The count below makes sure that the stub was reached.
  f.stub(at::ifStatus_802F4B84, [](rt::Cpu& c) { EXPECT_EQ(rt::read8(c, c.regs.gpr[3] + 15), 10u); });
  run();
  const auto shake = f.calls_to(at::ifStatus_802F4B84);
  ASSERT_EQ(shake.size(), 1u);
  EXPECT_EQ(shake[0].arg(3), kRec);
  EXPECT_EQ(shake[0].arg(4), running);
}

TEST_F(HudPanelProc, FiveOrSixPanelsNarrowTheRoot) {
  for (const u8 n : {4, 5, 6}) {
    SCOPED_TRACE(int(n));
    f.set_u8(kPanels, n);
    // Written again for each count, since the run with five panels leaves 0.65 behind and would
    // hide whether six panels store it too.
    f.set_f32(kRoot + 0x2C, 1.25f);
    value(0, 0);
    run();
    EXPECT_EQ(get(f.cpu(), kRoot + 0x2C), n >= 5 ? 0.65f : 1.25f);
  }
}

TEST_F(HudPanelProc, AnObjectInNoRecordStopsAtTheFirstRecordAccess) {
  // With the panel's own record pointing elsewhere and slot 0 holding another object, the search
  // finds no match. The empty call list shows that the proc fails before it reaches a callee.
  f.set_u32(kRec + 0, 0x80509998);
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_ANY_THROW(f.call(at::ifStatus_802F4EDC));
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::hud_panel_digits
