// The count-up display on the port fixture: loading and creating the
// counter, starting a count (the packed period and count-down, the target
// limit, the negated y), switching it off, and the per-frame proc over many
// frames (steps, sounds, visibility, position in single precision).
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/hud_call_trace.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::hud_score_countup_test {
namespace {

namespace at {
// Entry points of the routines under test. un_802FEFAC plays two parts: the last test runs it,
// while the test of un_802FF1B4 replaces it with a stub, so loading and building are checked
// apart.
constexpr u32 fn_802FED14 = 0x802FED14, un_802FEFAC = 0x802FEFAC, un_802FF128 = 0x802FF128, un_802FF190 = 0x802FF190,
              un_802FF1B4 = 0x802FF1B4;
// SetUp stubs all of these but the last three. TUL_GObj_803910D8 and the two callbacks are only
// handed over as pointers by the builder, and the tests compare them as arguments.
constexpr u32 GObj_Create = 0x803901F0, TUL_JObjLoadJoint = 0x80370E44, TUL_GObjObject_80390A70 = 0x80390A70,
              GObj_SetupGXLink = 0x8039069C, GObj_SetupGXLinkMax = 0x8039075C, gm_8016895C = 0x8016895C,
              TUL_GObj_SetupProc = 0x8038FD54, TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928,
              TUL_JObjSetMtxDirtySub = 0x803732E8, assert_ = 0x80388220, TUL_JObjSetFlagsAll = 0x80371D9C,
              TUL_JObjClearFlagsAll = 0x80371F9C, lbAudioAx_800237A8 = 0x800237A8, lbArchive_80016DBC = 0x80016DBC,
              TUL_CObjLoadDesc = 0x8036A590, lb_80011AC4 = 0x80011AC4, TUL_GObj_803910D8 = 0x803910D8,
              TUL_GObj_LObjCallback = 0x80391044, TUL_GObj_JObjCallback = 0x80391070;
// Addresses of single bytes, not functions. The builder reads the byte and passes its value as the
// second argument when it attaches a camera, light or joint.
constexpr u32 TUL_GObj_CameraKind = 0x804D784B, TUL_GObj_LightKind = 0x804D784A, TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

// kC is the counter's state: +0 flags, +1 current count, +2 target, +4 x, +8 negated y, +0xC the
// object built for it. In the flags byte 0x80 means created, 0x40 counting, 0x38 holds the period
// and 0x07 the frames left before the next step.
constexpr u32 kC = 0x803F9E08, kArchive = 0x804D6DA0, kScene = 0x804D6DA4;
// kG is the object handed to the proc, which finds its joint kJoint through the word at kG + 0x28.
constexpr u32 kG = 0x80940000, kJoint = 0x80920000;

// Labels for the traces. Others that the expected strings use, such as create, attach and dirty,
// are not listed here and come from the shared tracer.
const std::map<u32, std::string>& names() {
  static const std::map<u32, std::string> n = {
      {at::TUL_JObjSetFlagsAll, "hide"}, {at::TUL_JObjClearFlagsAll, "show"}, {at::lbAudioAx_800237A8, "sound"},
      {at::lbArchive_80016DBC, "open"},  {at::TUL_CObjLoadDesc, "camera"},    {at::lb_80011AC4, "lights"},
      {at::un_802FEFAC, "build"},
  };
  return n;
}

struct HudCountUp : ::testing::Test {
  testing::PortFixture f;
  u32 next_gobj = 0x80800000;
  void SetUp() override {
    f.register_unit("vantor/if/ifcoget");
    using hud_call_trace::plant;
    const u32 sound = at::lbAudioAx_800237A8;
    // One entry per call site, in the order of the routine's code, so a callee called twice is
    // listed twice. The position is the number after @ in a trace, and site i returns to offset 4
    // * (i + 1); inserting or moving an entry shifts both.
    plant(f, at::fn_802FED14,
          {at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, sound, sound, at::assert_, at::TUL_JObjSetMtxDirtySub,
           at::assert_, at::TUL_JObjSetMtxDirtySub, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
    plant(f, at::un_802FEFAC,
          {at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax, at::GObj_Create,
           at::lb_80011AC4, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::GObj_Create, at::TUL_JObjLoadJoint,
           at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::gm_8016895C,
           at::TUL_JObjSetFlagsAll, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
    plant(f, at::un_802FF1B4, {at::lbArchive_80016DBC, at::un_802FEFAC});
    // r3 carries the first argument in and the result out. Handing out addresses 0x100 apart lets
    // a test tell which created object a later call received.
    f.stub(at::GObj_Create, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = next_gobj;
      next_gobj += 0x100;
    });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kJoint; });
    f.stub(at::TUL_CObjLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80730000; });
    f.stub(at::lb_80011AC4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80740000; });
    f.stub(at::lbArchive_80016DBC, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80990000; });
    for (u32 a : {at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::GObj_SetupGXLinkMax, at::gm_8016895C,
                  at::TUL_GObj_SetupProc, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjSetMtxDirtySub,
                  at::assert_, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::lbAudioAx_800237A8})
      f.stub(a);
    f.set_u32(kG + 0x28, kJoint);
  }
  std::string trace(u32 addr) { return hud_call_trace::trace(f, addr, names()); }
  // Passes the four arguments in r3 to r6 as raw words, so negative values are written in two's
  // complement. The routine resets the count to 0, so a test that wants another count must set it
  // afterwards.
  void start(u32 x, u32 y, u32 target, u32 period) {
    f.cpu().regs.gpr[3] = x;
    f.cpu().regs.gpr[4] = y;
    f.cpu().regs.gpr[5] = target;
    f.cpu().regs.gpr[6] = period;
    f.call(at::un_802FF128);
  }
  // one proc frame; the step sounds it played
  std::vector<u32> frame() {
    // Dropping the earlier calls first means that whatever a test reads after frame() belongs to
    // this frame alone. The checks below use EXPECT because ASSERT needs a function that returns
    // void.
    f.clear_calls();
    f.cpu().regs.gpr[3] = kG;
    f.call(at::fn_802FED14);
    std::vector<u32> out;
    for (const auto& s : f.calls_to(at::lbAudioAx_800237A8)) {
      EXPECT_EQ(s.arg(4), 127u);
      EXPECT_EQ(s.arg(5), 64u);
      out.push_back(s.arg(3));
    }
    return out;
  }
};

TEST_F(HudCountUp, StartPacksPeriodCountdownAndTarget) {
  struct Case {
    u32 target, period;
    u8 flags_after, target_after;
  };
  // The period is raised to at least 1 as a signed number, then cut to 3 bits and stored twice, as
  // period and as countdown. 5 gives 5 << 3 = 0x28 plus 0x05; 8 passes the minimum but its low
  // bits are 0, so both fields become 0. The target is limited to 100 before its low byte is
  // stored.
  const Case cases[] = {
      {3, 5, 0x80 | 0x40 | 0x28 | 0x05, 3},
      {150, 2, 0x80 | 0x40 | 0x10 | 0x02, 100},
      {100, 0, 0x80 | 0x40 | 0x08 | 0x01, 100},
      {7, 1, 0x80 | 0x40 | 0x08 | 0x01, 7},
      {7, 0xFFFFFFFD, 0x80 | 0x40 | 0x08 | 0x01, 7},  // negative periods count as 1
      {7, 8, 0x80 | 0x40, 7},                         // only the low 3 bits are kept
      {7, 0x10F, 0x80 | 0x40 | 0x38 | 0x07, 7},
      {0xFFFFFFFB, 3, 0x80 | 0x40 | 0x18 | 0x03, 0xFB},  // signed minimum, low byte stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("target {} period {}", c.target, c.period));
    f.set_u8(kC, 0x80);
    // Nonzero fillers: the count at +1 has to be cleared by the start, while the byte at +3 has to
    // survive it.
    f.set_u8(kC + 1, 0x55);
    f.set_u8(kC + 3, 0x66);
    start(108, 120, c.target, c.period);
    EXPECT_EQ(rt::read8(f.cpu(), kC), c.flags_after);
    EXPECT_EQ(rt::read8(f.cpu(), kC + 1), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kC + 2), c.target_after);
    EXPECT_EQ(rt::read8(f.cpu(), kC + 3), 0x66u);
    EXPECT_EQ(rt::read32(f.cpu(), kC + 4), 108u);
    EXPECT_EQ(rt::read32(f.cpu(), kC + 8), u32(-120));
  }
  EXPECT_TRUE(f.calls().empty());

  f.set_u8(kC, 0xFF);
  // The two flags are cleared by separate byte stores, 0x80 first and 0x40 second, and the period
  // and countdown bits stay: FF, 7F, 3F.
  const auto log = f.call(at::un_802FF190);
  EXPECT_EQ(rt::read8(f.cpu(), kC), 0x3Fu);
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>({"803F9E08: 7F", "803F9E08: 3F"}));
}

TEST_F(HudCountUp, CountsUpWithASoundPerStep) {
  f.set_u8(kC, 0x80);
  start(108, 120, 3, 5);
  std::vector<u32> steps_at, sounds;
  for (u32 n = 1; n <= 20; ++n) {
    const u8 before = rt::read8(f.cpu(), kC + 1);
    auto s = frame();
    if (rt::read8(f.cpu(), kC + 1) != before) steps_at.push_back(n);
    sounds.insert(sounds.end(), s.begin(), s.end());
    // visible, and the animation frame follows the count
    const auto shows = f.calls_to(at::TUL_JObjClearFlagsAll);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].arg(4), 16u);
    EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll).at(0).farg(1), f64(rt::read8(f.cpu(), kC + 1)));
  }
  // The countdown starts at 5 and reaches 0 on frame 5, where the count steps and the countdown is
  // reloaded. Frame 15 brings the count to the target 3, so frames 16 to 20 still show the number
  // but add no step or sound.
  EXPECT_EQ(steps_at, std::vector<u32>({5, 10, 15}));
  EXPECT_EQ(sounds, std::vector<u32>({179, 179, 179}));

  // the 10th and the 20th step play the other sound
  start(0, 0, 25, 1);
  sounds.clear();
  for (u32 n = 0; n < 30; ++n) {
    auto s = frame();
    sounds.insert(sounds.end(), s.begin(), s.end());
  }
  ASSERT_EQ(sounds.size(), 25u);
  // k is zero-based, so k = 9 and k = 19 are the steps to 10 and 20, which play 180.
  for (u32 k = 0; k < 25; ++k) EXPECT_EQ(sounds[k], (k + 1) % 10 == 0 ? 180u : 179u) << k;

  // period 8 keeps 0: a step on every frame from the first
  start(0, 0, 4, 8);
  for (u32 n = 1; n <= 4; ++n) {
    frame();
    EXPECT_EQ(rt::read8(f.cpu(), kC + 1), n);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FED14u, 0x800237A8u), (std::vector<u32>{16}));
  // These are the calls of the last frame only. Offset 16 above is site 3, the ordinary step
  // sound, as that frame stepped to 4; 24 and 32 are sites 5 and 7, one per coordinate.
  EXPECT_EQ(testing::return_offsets(f, 0x802FED14u, 0x803732E8u), (std::vector<u32>{24, 32}));
}

TEST_F(HudCountUp, ProcHidesIdleCounterAndPlacesIt) {
  f.set_u8(kC, 0x80);  // not counting
  frame();
  EXPECT_EQ(trace(at::fn_802FED14), "hide@0 ");
  EXPECT_EQ(f.calls()[0].arg(3), kJoint);
  EXPECT_EQ(f.calls()[0].arg(4), 16u);

  // counted past the target: nothing at all
  f.set_u8(kC, 0xC9);
  f.set_u8(kC + 1, 9);
  f.set_u8(kC + 2, 8);
  frame();
  EXPECT_TRUE(f.calls().empty());

  struct Case {
    u32 x, y, flags;
    bool dirty;
  };
  // Negative coordinates are included: 0xFFFFFF38 is -200 and 0xFFFFFE0C is -500. The last two
  // columns pin when a setter marks the joint dirty: flags 0x40 or 0x02000000 alone suppress the
  // call, but 0x00800000 next to 0x40 brings it back.
  const Case cases[] = {
      {108, 120, 0, true}, {0xFFFFFF38, 0xFFFFFE0C, 0x40, false}, {1, 7, 0x02000000, false}, {33, 0, 0x00800040, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    f.set_u8(kC, 0x80);
    start(c.x, c.y, 3, 5);
    f.set_u8(kC + 1, 3);  // at the target: shown, no step
    f.set_u32(kJoint + 0x14, c.flags);
    const auto sounds = frame();
    EXPECT_TRUE(sounds.empty());
    // Both setters test the same flags word, and the stub does not change it, so the two calls
    // appear together or not at all.
    const std::string d = c.dirty ? "dirty@5 " : "";
    const std::string d2 = c.dirty ? "dirty@7 " : "";
    EXPECT_EQ(trace(at::fn_802FED14), "show@1 " + d + d2 + "req@8 anim@9 ");
    // Every operation rounds to single precision, in the order the proc uses. Working in double
    // and rounding once at the end could differ in the last bit, and the stored words are compared
    // bit for bit.
    const f64 X = ppc::fsubs(ppc::fdivs(f64(f32(i32(c.x))), f64(10.9589f)), f64(29.2f));
    const f64 Y = ppc::fadds(24.0, ppc::fdivs(f64(f32(-i32(c.y))), 10.0));
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), ppc::stfs_bits(X));
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), ppc::stfs_bits(Y));
  }

  // a zero joint asserts at the first setter
  f.set_u32(kG + 0x28, 0);
  // The throw ends the proc at the first assert, which is why exactly one is recorded. The state
  // left by the last case is counting with the count at the target, so the proc gets past the hide
  // branch.
  f.stub(at::assert_, [](rt::Cpu&) { throw 1; });
  f.clear_calls();
  f.cpu().regs.gpr[3] = kG;
  EXPECT_ANY_THROW(f.call(at::fn_802FED14));
  const auto asserts = f.calls_to(at::assert_);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(std::vector<u32>({asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            std::vector<u32>({0x804D5838, 932, 0x804D5840}));
  // The first assert is site 4 in the planted list, so it returns to offset 4 * 5 = 20.
  EXPECT_EQ(asserts[0].lr, at::fn_802FED14 + 4 * 5);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FED14u, 0x80388220u), (std::vector<u32>{20}));
}

TEST_F(HudCountUp, PositionOfTheResultsPanel) {
  // (108, 120): y = 24 + (-120 / 10) = 12 exactly
  f.set_u8(kC, 0x80);
  // With target 0 the fresh count already equals the target, so the first frame shows and places
  // the joint.
  start(108, 120, 0, 5);
  frame();
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), std::bit_cast<u32>(12.0f));
  // 108 / 10.9589 is about 9.855, giving an x near -19.345. The inner cast rounds the quotient
  // before the subtraction, as the proc does.
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), std::bit_cast<u32>(f32(f32(108.0f / 10.9589f) - 29.2f)));
}

TEST_F(HudCountUp, LoadsTheArchiveAndBuildsTheCounter) {
  // 0x47 has created clear and counting set, so both flag changes are visible: 47 becomes C7, then
  // 87, with the low bits kept.
  f.set_u8(kC, 0x47);
  f.stub(at::un_802FEFAC);
  const auto log = f.call(at::un_802FF1B4);
  EXPECT_EQ(trace(at::un_802FF1B4), "open@0 build@1 ");
  const auto open = f.calls()[0];
  EXPECT_EQ(std::vector<u32>({open.arg(3), open.arg(4), open.arg(5), open.arg(6)}),
            std::vector<u32>({0x803F9E18, kScene, 0x803F9E24, 0}));
  EXPECT_FALSE(open.float_args());
  EXPECT_EQ(rt::read32(f.cpu(), kArchive), 0x80990000u);
  const auto stores = testing::store_texts(log);
  // created, then counting cleared, then the archive
  std::vector<std::string> globals;
  // Stores to addresses beginning with 816 are dropped, leaving just the writes to the globals for
  // an ordered comparison.
  for (const auto& s : stores)
    if (s.rfind("816", 0) != 0) globals.push_back(s);
  EXPECT_EQ(globals, std::vector<std::string>({"803F9E08: C7", "803F9E08: 87", "804D6DA0: 80990000"}));
}

TEST_F(HudCountUp, BuildsCameraLightAndModel) {
  const u32 d = 0x80910000;
  // The scene reaches its parts through different depths: the joint description lies behind a list
  // and a model set, the camera description behind one list, and the word at +8 goes to the light
  // loader as it is.
  f.set_u32(kScene, d);
  f.set_u32(d + 0, d + 0x40);
  f.set_u32(d + 0x40, d + 0x50);    // the first model set
  f.set_u32(d + 0x50, 0x80960000);  // its joint description
  f.set_u32(d + 4, d + 0x60);
  f.set_u32(d + 0x60, 0x80970000);
  f.set_u32(d + 8, 0x80980000);
  f.set_u8(at::TUL_GObj_CameraKind, 0x2B);
  f.set_u8(at::TUL_GObj_LightKind, 0x1D);
  f.set_u8(at::TUL_GObj_JObjKind, 0x3A);
  f.call(at::un_802FEFAC);
  EXPECT_EQ(trace(at::un_802FEFAC),
            "create@0 camera@1 attach@2 link_max@3 create@4 lights@5 attach@6 link@7 create@8 load@9 attach@10 "
            "link@11 proc@12 anims@13 hide@14 req@15 anim@16 ");
  const auto& k = f.calls();
  // Camera, light and model object, in the order the creation stub handed them out.
  const u32 c = 0x80800000, l = 0x80800100, m = 0x80800200;
  auto args = [](const testing::StubCall& s, u32 n) {
    std::vector<u32> out;
    for (u32 r = 3; r < 3 + n; ++r) out.push_back(s.arg(r));
    return out;
  };
  EXPECT_EQ(args(k[0], 3), std::vector<u32>({19, 21, 0}));
  EXPECT_EQ(k[1].arg(3), 0x80970000u);
  EXPECT_EQ(args(k[2], 3), std::vector<u32>({c, 0x2B, 0x80730000}));
  EXPECT_EQ(args(k[3], 3), std::vector<u32>({c, at::TUL_GObj_803910D8, 9}));
  // 0x8400 is (1 << 10) | (1 << 15). Those are the link numbers given to the light and the model
  // below, so changing a link number means changing this mask too.
  EXPECT_EQ(rt::read64(f.cpu(), c + 0x20), 0x8400u);
  EXPECT_EQ(args(k[4], 3), std::vector<u32>({11, 3, 0}));
  EXPECT_EQ(k[5].arg(3), 0x80980000u);
  EXPECT_EQ(args(k[6], 3), std::vector<u32>({l, 0x1D, 0x80740000}));
  EXPECT_EQ(args(k[7], 4), std::vector<u32>({l, at::TUL_GObj_LObjCallback, 10, 0}));
  EXPECT_EQ(args(k[8], 3), std::vector<u32>({14, 14, 0}));
  EXPECT_EQ(k[9].arg(3), 0x80960000u);
  EXPECT_EQ(args(k[10], 3), std::vector<u32>({m, 0x3A, kJoint}));
  EXPECT_EQ(args(k[11], 4), std::vector<u32>({m, at::TUL_GObj_JObjCallback, 15, 0}));
  EXPECT_EQ(args(k[12], 3), std::vector<u32>({m, at::fn_802FED14, 17}));
  // The whole first model set is passed here, while the joint loader above received only the
  // description its first word points to.
  EXPECT_EQ(args(k[13], 3), std::vector<u32>({kJoint, d + 0x50, 0}));
  EXPECT_EQ(args(k[14], 2), std::vector<u32>({kJoint, 16}));
  EXPECT_EQ(k[15].arg(3), kJoint);
  EXPECT_EQ(k[15].farg(1), 0.0);
  EXPECT_EQ(k[16].arg(3), kJoint);
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x0C), m);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FEFACu, 0x803901F0u), (std::vector<u32>{4, 20, 36}));
  EXPECT_EQ(testing::return_offsets(f, 0x802FEFACu, 0x8039069Cu), (std::vector<u32>{32, 48}));
  EXPECT_EQ(testing::return_offsets(f, 0x802FEFACu, 0x80390A70u), (std::vector<u32>{12, 28, 44}));
}

}  // namespace
}  // namespace korv::game::hud_score_countup_test
