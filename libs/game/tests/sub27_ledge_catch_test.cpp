// The ledge catch on the port fixture: the refusals of the decision (stick
// held down, no ledge bit, the no-catch flag, another holder with its
// statistics call and denied line), entering the catch (facing turned by
// negation, the call sequence and its arguments, the held line), the
// per-frame snap to the ledge point, and the state's other callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

// Guest addresses serve three purposes here: the functions under test are run by address, their
// callees are stubbed by address, and the expected call lists are compared by address. A wrong
// value therefore shows up as a missing stub or a mismatched list.
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ftCo_CliffCatch_Anim = 0x80081504;
constexpr u32 ftCo_CliffCatch_Phys = 0x80081544;
constexpr u32 ftCo_CliffCatch_Coll = 0x800815E4;
constexpr u32 ftCo_Cliff_Cam = 0x80081644;
constexpr u32 ft_80082E3C = 0x80082E3C;
constexpr u32 pl_8003FFDC = 0x8003FFDC;
constexpr u32 pl_80040048 = 0x80040048;
constexpr u32 ftCommon_8007D780 = 0x8007D780;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 mpLib_80053ECC_Floor = 0x80053ECC;
constexpr u32 mpLib_80053DA4_Floor = 0x80053DA4;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftCo_8009A804 = 0x8009A804;
constexpr u32 ft_800821DC = 0x800821DC;
constexpr u32 ft_80082B1C = 0x80082B1C;
constexpr u32 ftCo_8009EF68 = 0x8009EF68;
constexpr u32 ftCamera_UpdateCameraBox = 0x800761C8;
constexpr u32 mpLib_8005811C = 0x8005811C;

// kF and kO are the data blocks that kGObj and kOGObj point to at +0x2C. Functions that take a
// GObj reach the fields through that word, while several callees receive kF itself.
constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kOGObj = 0x80610000, kO = 0x80508000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kKind = 0x80530000, kSounds = 0x80531000;
constexpr u32 kCameraBox = 0x80532000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The stubs capture this, so a Scene must stay where it was built; a copy's stubs would still read
// the original's answers. Tests that need several situations build one Scene for each, so that
// calls and memory do not carry over.
class Scene {
 public:
  // The defaults describe a catch that succeeds: neutral stick, one ledge bit set, no other
  // holder, a live line. The facing starts at -1 although the ledge bit asks for +1, so entering
  // the catch also has to turn. Each test changes just the fields it is about.
  Scene() {
    f.register_unit("vantor/ft/ftcliffcommon");
    // The position in the list fixes the return address: entry i sits at the function's start + 4i
    // and returns to start + 4i + 4. Reordering a list, or dropping one of two equal entries,
    // breaks the lr checks below.
    engine_smoke::plant_bl_calls(f, ftCliffCommon_80081298, {ft_80082E3C, pl_8003FFDC, pl_80040048,
                                                          ftCliffCommon_80081370});
    // ftCommon_8007D5D4 stands at entries 1 and 4, so its two calls return to offsets 8 and 20.
    engine_smoke::plant_bl_calls(f, ftCliffCommon_80081370,
                              {ftCommon_8007D780, ftCommon_8007D5D4, Fighter_ChangeMotionState, ftAnim_8006EBA4,
                               ftCommon_8007D5D4, ftCommon_8007EFC0, ftCommon_8007E2FC, ftCo_CliffCatch_Phys,
                               ft_800881D8, ftCommon_8007E2F4, ftCommon_8007EBAC, mpLib_80053ECC_Floor,
                               mpLib_80053DA4_Floor, efAsync_Spawn, ft_PlaySFX});
    engine_smoke::plant_bl_calls(f, ftCo_CliffCatch_Phys, {mpLib_80054ED8, ftCo_Fall_Enter, mpLib_80053ECC_Floor,
                                                         mpLib_80053DA4_Floor});
    engine_smoke::plant_bl_calls(f, ftCo_CliffCatch_Anim, {ftAnim_IsFramesRemaining, ftCo_8009A804});
    engine_smoke::plant_bl_calls(f, ftCo_CliffCatch_Coll, {ft_800821DC, ft_80082B1C, ftCo_8009EF68});
    engine_smoke::plant_bl_calls(f, ftCo_Cliff_Cam, {ftCamera_UpdateCameraBox, mpLib_8005811C});
    // The answer goes into r3, the return register, and is read from the member when the call
    // happens. A test can therefore set holder after construction, as long as it does so before
    // run.
    f.stub(ft_80082E3C, [this](rt::Cpu& c) { c.regs.gpr[3] = holder; });
    // ftCo_CliffCatch_Phys is left out of this list, so entering the catch runs the real snap and
    // the snap's own callees appear in the recorded calls.
    for (u32 t : {pl_8003FFDC, pl_80040048, ftCommon_8007D780, ftCommon_8007D5D4, Fighter_ChangeMotionState,
                  ftAnim_8006EBA4, ftCommon_8007EFC0, ftCommon_8007E2FC, ft_800881D8, ftCommon_8007E2F4,
                  ftCommon_8007EBAC, efAsync_Spawn, ft_PlaySFX, ftCo_Fall_Enter, ftCo_8009A804, ft_80082B1C,
                  ftCamera_UpdateCameraBox, mpLib_8005811C})
      f.stub(t);
    // Builds a stub that writes a point to the address in r4. The coordinates are captured by
    // value because the parameters are gone by the time the stub runs.
    auto vertex = [](f32 x, f32 y) {
      return [x, y](rt::Cpu& c) {
        rt::write32(c, c.regs.gpr[4] + 0, bits(x));
        rt::write32(c, c.regs.gpr[4] + 4, bits(y));
        rt::write32(c, c.regs.gpr[4] + 8, 0);
      };
    };
    // The two queries answer with different points, so a snapped position also tells which of them
    // was used.
    f.stub(mpLib_80053ECC_Floor, vertex(40.5f, 12.25f));
    f.stub(mpLib_80053DA4_Floor, vertex(-40.5f, 11.75f));
    f.stub(mpLib_80054ED8, [this](rt::Cpu& c) { c.regs.gpr[3] = line_alive; });
    f.stub(ftAnim_IsFramesRemaining, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    f.stub(ft_800821DC, [this](rt::Cpu& c) { c.regs.gpr[3] = landed; });
    f.stub(ftCo_8009EF68, [this](rt::Cpu& c) { c.regs.gpr[3] = ceiling; });

    // The code finds the common data through this pointer word. +0x480 is the stick threshold, the
    // word at +0x498 is stored when the ceiling test answers yes, and the one at +0x5F0 is handed
    // on to ftCommon_8007EFC0.
    f.set_u32(0x804D6554, kCommonData);
    f.set_f32(kCommonData + 0x480, 0.6f);
    f.set_u32(kCommonData + 0x498, 0x1E);
    f.set_u32(kCommonData + 0x5F0, 0x5F05F0);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_u8(kF + 0x0C, 2);
    f.set_f32(kF + 0x2C, -1.0f);
    f.set_f32(kF + 0xB0, 1.0f);
    f.set_f32(kF + 0xB4, 2.0f);
    f.set_f32(kF + 0xB8, 3.0f);
    // Three steps lead to the sound argument: kF + 0x10C gives kKind, kKind + 0x4C gives kSounds,
    // and the word at kSounds + 0x28 arrives as 0x2828 in ft_800881D8.
    f.set_u32(kF + 0x10C, kKind);
    f.set_u32(kKind + 0x4C, kSounds);
    f.set_u32(kSounds + 0x28, 0x2828);
    f.set_f32(kF + 0x624, 0.0f);
    // The snap adds the value at +0x690 to the ledge's y, and the one at +0x694, multiplied by the
    // facing, to its x.
    f.set_f32(kF + 0x690, -5.5f);
    f.set_f32(kF + 0x694, 3.25f);
    // Entering takes one of these two as the held line: 17 when the 0x02000000 bit of +0x824 is
    // set, 23 when just the 0x01000000 bit is.
    f.set_u32(kF + 0x730, 17);
    f.set_u32(kF + 0x734, 23);
    f.set_u32(kF + 0x824, 0x01000000);
    f.set_u32(kF + 0x890, kCameraBox);
    f.set_u8(kF + 0x221F, 0x08);
    f.set_u32(kF + 0x2340, 23);
    f.set_u32(kOGObj + 0x2C, kO);
    f.set_u8(kO + 0x0C, 1);
    f.set_u8(kO + 0x221F, 0x00);
    f.set_u32(kO + 0x2340, 0x4D);
  }
  // Calls fn with the GObj as its first argument and returns r3. That is a meaningful result for
  // the decision; the tests of the other functions ignore it. Writes made by the setup come before
  // f.call and so stay out of stores.
  u32 run(u32 fn) {
    f.cpu().regs.gpr[3] = kGObj;
    stores = data_stores(f.call(fn));
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> targets() const { return call_targets(f); }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }

  testing::PortFixture f;
  // What the stubs answer, as raw register words, so tests can also try values other than 0 and 1.
  u32 holder = 0, line_alive = 1, frames_left = 1, landed = 0, ceiling = 0;
  std::vector<std::string> stores;
};

class Sub27LedgeCatch : public ::testing::Test, public Scene {};

TEST_F(Sub27LedgeCatch, TheDecisionRefusesWithoutCalls) {
  struct Case {
    const char* what;
    f32 stick;
    u32 flags824;
    u8 flags2228;
    bool catches;
  };
  // The threshold itself counts as held down: -0.6 refuses, while its neighbouring float
  // -0.59999996 catches. NaN catches because it fails a "less or equal" comparison; turning that
  // into a negated "greater" would refuse it. 0xFCFFFFFF is every bit but the two ledge bits, and
  // 0xDF every bit but the no-catch flag 0x20.
  const Case cases[] = {
      {"stick at minus the threshold", -0.6f, 0x01000000, 0, false},
      {"stick below", -0.9f, 0x01000000, 0, false},
      {"stick just above", -0.59999996f, 0x01000000, 0, true},
      {"NaN stick is not held down", kNaN, 0x02000000, 0, true},
      {"no ledge bit", 0.0f, 0xFCFFFFFF, 0, false},
      {"no-catch flag", 0.0f, 0x03000000, 0x20, false},
      {"other flag bits", 0.0f, 0x02000000, 0xDF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_f32(kF + 0x624, c.stick);
    s.f.set_u32(kF + 0x824, c.flags824);
    s.f.set_u8(kF + 0x2228, c.flags2228);
    // With the entry stubbed, the call list ends at the decision and shows whether the entry was
    // reached, without its effects.
    s.f.stub(ftCliffCommon_80081370);
    EXPECT_EQ(s.run(ftCliffCommon_80081298), c.catches ? 1u : 0u);
    if (!c.catches) {
      // These refusals come before the holder is looked up, so not even ft_80082E3C is called.
      EXPECT_TRUE(s.f.calls().empty());
      EXPECT_TRUE(s.stores.empty());
      continue;
    }
    EXPECT_EQ(s.targets(), (std::vector<u32>{ft_80082E3C, pl_80040048, ftCliffCommon_80081370}));
    EXPECT_EQ(s.f.calls()[0].arg(3), kGObj);
    // The 2 is the byte at kF + 0x0C; the 1 goes with the 0x08 that the setup puts in +0x221F.
    EXPECT_EQ(s.f.calls()[1].arg(3), 2u);
    EXPECT_EQ(s.f.calls()[1].arg(4), 1u);
    EXPECT_EQ(s.f.calls()[2].arg(3), kGObj);
  }
}

TEST_F(Sub27LedgeCatch, AnotherHolderDeniesTheLedgeAndCountsTheAttempt) {
  // The inherited Scene is used directly here, so the holder has to be set before run.
  holder = kOGObj;
  f.stub(ftCliffCommon_80081370);
  EXPECT_EQ(run(ftCliffCommon_80081298), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{ft_80082E3C, pl_8003FFDC}));
  const auto& stat = f.calls()[1];
  // The holder's values come first, then the fighter's: 1 and 0 belong to kO, 2 and 1 to kF, and
  // 0x4D is the line kO holds. The setup keeps the two sides different so that swapped arguments
  // would fail.
  EXPECT_EQ(stat.arg(3), 1u);
  EXPECT_EQ(stat.arg(4), 0u);
  EXPECT_EQ(stat.arg(5), 2u);
  EXPECT_EQ(stat.arg(6), 1u);
  EXPECT_EQ(stat.arg(7), 0x4Du);
  // The denied line is the one data store, so a refusal leaves the rest of the fighter as it was.
  EXPECT_EQ(stores, (std::vector<std::string>{store(kF + 0x213C, 0x4D)}));
}

// Entering the catch: every call in order with its arguments, the facing
// turned toward the required side, the hang flag and the held line.
TEST_F(Sub27LedgeCatch, EnteringTheCatchTurnsSetsTheLineAndCallsInOrder) {
  // The planted list names ftCo_CliffCatch_Phys once; in the recorded calls its place is taken by
  // mpLib_80054ED8 and the first mpLib_80053ECC_Floor.
  run(ftCliffCommon_80081370);
  EXPECT_EQ(targets(),
            (std::vector<u32>{ftCommon_8007D780, ftCommon_8007D5D4, Fighter_ChangeMotionState, ftAnim_8006EBA4,
                              ftCommon_8007D5D4, ftCommon_8007EFC0, ftCommon_8007E2FC, mpLib_80054ED8,
                              mpLib_80053ECC_Floor, ft_800881D8, ftCommon_8007E2F4, ftCommon_8007EBAC,
                              mpLib_80053ECC_Floor, efAsync_Spawn, ft_PlaySFX}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), kF);
  EXPECT_EQ(c[1].arg(3), kF);
  EXPECT_EQ(c[1].lr, ftCliffCommon_80081370 + 8);
  EXPECT_EQ(c[4].lr, ftCliffCommon_80081370 + 20);
  EXPECT_EQ(c[2].arg(3), kGObj);
  EXPECT_EQ(c[2].arg(4), 252u);
  EXPECT_EQ(c[2].arg(5), 0u);
  EXPECT_EQ(c[2].arg(6), 0u);
  EXPECT_EQ(c[2].farg(1), 0.0);
  EXPECT_EQ(c[2].farg(2), 1.0);
  EXPECT_EQ(c[2].farg(3), 0.0);
  EXPECT_EQ(c[3].arg(3), kGObj);
  EXPECT_EQ(c[5].arg(3), kF);
  EXPECT_EQ(c[5].arg(4), 0x5F05F0u);
  EXPECT_EQ(c[6].arg(3), kGObj);
  EXPECT_EQ(c[7].arg(3), 23u);  // the held line, set before the snap
  EXPECT_EQ(c[9].arg(3), kF);
  EXPECT_EQ(c[9].arg(4), 0x2828u);
  EXPECT_EQ(c[9].arg(5), 127u);
  EXPECT_EQ(c[9].arg(6), 64u);
  EXPECT_EQ(c[10].arg(3), kF);
  EXPECT_EQ(c[10].arg(4), 511u);
  EXPECT_EQ(c[11].arg(3), kF);
  EXPECT_EQ(c[11].arg(4), 12u);
  EXPECT_EQ(c[11].arg(5), 0u);
  EXPECT_EQ(c[12].arg(3), 23u);
  // This second ledge query belongs to the entry itself and writes into the entry's own frame. The
  // effect call below receives the same address, sp + 0x1C, so it gets the point just read.
  EXPECT_EQ(c[12].arg(4), c[12].sp + 0x1C);
  const auto& fx = c[13];
  EXPECT_EQ(fx.arg(3), kGObj);
  EXPECT_EQ(fx.arg(4), kF + 0x60C);
  EXPECT_EQ(fx.arg(5), 2u);
  EXPECT_EQ(fx.arg(6), 1052u);
  EXPECT_EQ(fx.arg(7), 0u);
  EXPECT_EQ(fx.arg(8), fx.sp + 0x1C);
  EXPECT_FALSE(fx.float_args());
  EXPECT_EQ(c[14].arg(3), kF);
  EXPECT_EQ(c[14].arg(4), 4u);
  EXPECT_EQ(c[14].arg(5), 127u);
  EXPECT_EQ(c[14].arg(6), 64u);
  EXPECT_EQ(rd(kF + 0x2C), bits(1.0f));
  EXPECT_EQ(rt::read8(f.cpu(), kF + 0x221D) & 0x01, 0x01);
  EXPECT_EQ(rd(kF + 0x2340), 23u);
  // Snapped at once: x = translation z × facing + ledge x, y = ledge y + translation y.
  EXPECT_EQ(rd(kF + 0xB0), bits(std::fma(3.25f, 1.0f, 40.5f)));
  // With the planted numbers x is 3.25 × 1 + 40.5 = 43.75 and y is 12.25 - 5.5 = 6.75. The old
  // facing of -1 would give x = 37.25, so the turn has to happen before the snap.
  EXPECT_EQ(rd(kF + 0xB4), bits(12.25f + -5.5f));
  EXPECT_EQ(rd(kF + 0xB8), bits(3.0f));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80081370u, 0x8007D5D4u), (std::vector<u32>{8, 20}));
}

TEST_F(Sub27LedgeCatch, TheFacingIsNegatedOnlyWhenItDiffers) {
  struct Case {
    const char* what;
    u32 flags824;
    f32 facing;
    bool written;
    f32 want;
    u32 line;
    u32 vertex;
  };
  // The facing is compared with the wanted side and, if unequal, negated rather than assigned. So
  // 0.0 becomes -0.0, not -1, and a NaN, unequal to everything, gets its sign flipped. When both
  // ledge bits are set, the left side wins.
  const Case cases[] = {
      {"already right", 0x01000000, 1.0f, false, 1.0f, 23, mpLib_80053ECC_Floor},
      {"left required, facing right", 0x02000000, 1.0f, true, -1.0f, 17, mpLib_80053DA4_Floor},
      {"left required, already left", 0x02000000, -1.0f, false, -1.0f, 17, mpLib_80053DA4_Floor},
      {"zero facing becomes minus zero", 0x03000000, 0.0f, true, -0.0f, 17, mpLib_80053DA4_Floor},
      {"NaN facing counts as different", 0x02000000, -kNaN, true, kNaN, 17, mpLib_80053DA4_Floor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    // The snap makes a ledge query of its own; stubbing it leaves just the entry's query for the
    // count of one below.
    s.f.stub(ftCo_CliffCatch_Phys);
    s.f.set_u32(kF + 0x824, c.flags824);
    s.f.set_f32(kF + 0x2C, c.facing);
    s.run(ftCliffCommon_80081370);
    bool wrote = false;
    // A store's text starts with its address in eight hex digits and a colon, so finding that
    // prefix at position 0 means the facing was written.
    for (const std::string& t : s.stores) wrote |= t.rfind(fmt::format("{:08X}:", kF + 0x2C), 0) == 0;
    EXPECT_EQ(wrote, c.written);
    EXPECT_EQ(s.rd(kF + 0x2C), bits(c.want));
    EXPECT_EQ(s.rd(kF + 0x2340), c.line);
    EXPECT_EQ(s.f.calls_to(c.vertex).size(), 1u);
  }
}

TEST_F(Sub27LedgeCatch, TheSnapFollowsTheHeldLineOrFalls) {
  {
    Scene s;
    s.f.set_f32(kF + 0x2C, -1.0f);
    s.f.set_u32(kF + 0x2340, 17);
    s.run(ftCo_CliffCatch_Phys);
    EXPECT_EQ(s.targets(), (std::vector<u32>{mpLib_80054ED8, mpLib_80053DA4_Floor}));
    EXPECT_EQ(s.f.calls()[0].arg(3), 17u);
    EXPECT_EQ(s.f.calls()[1].arg(3), 17u);
    EXPECT_EQ(s.f.calls()[1].arg(4), s.f.calls()[1].sp + 0x10);
    // x is -3.25 - 40.5 = -43.75 and y is 11.75 - 5.5 = 6.25. The list is compared whole, so z
    // must stay unwritten. The ledge bit still asks for the right side here, so the choice of
    // query does not come from it.
    EXPECT_EQ(s.stores, (std::vector<std::string>{store(kF + 0xB0, bits(std::fma(3.25f, -1.0f, -40.5f))),
                                                 store(kF + 0xB4, bits(11.75f + -5.5f))}));
  }
  {
    Scene s;
    // A dead line is noticed before the ledge point is asked for, so the fall starts from the
    // unchanged position.
    s.line_alive = 0;
    s.run(ftCo_CliffCatch_Phys);
    EXPECT_EQ(s.targets(), (std::vector<u32>{mpLib_80054ED8, ftCo_Fall_Enter}));
    EXPECT_EQ(s.f.calls()[1].arg(3), kGObj);
    EXPECT_TRUE(s.stores.empty());
  }
}

TEST_F(Sub27LedgeCatch, TheStatesOtherCallbacks) {
  {
    Scene s;
    s.frames_left = 0;
    s.run(ftCo_CliffCatch_Anim);
    EXPECT_EQ(s.targets(), (std::vector<u32>{ftAnim_IsFramesRemaining, ftCo_8009A804}));
    Scene t;
    t.run(ftCo_CliffCatch_Anim);
    EXPECT_EQ(t.targets(), (std::vector<u32>{ftAnim_IsFramesRemaining}));
  }
  {
    Scene s;
    // Both tests would answer yes, but landing is asked first and ends the callback: the ceiling
    // test is not called and +0x2064 is not written.
    s.landed = 1;
    s.ceiling = 1;
    s.run(ftCo_CliffCatch_Coll);
    EXPECT_EQ(s.targets(), (std::vector<u32>{ft_800821DC, ft_80082B1C}));
    EXPECT_TRUE(s.stores.empty());
    Scene t;
    t.ceiling = 1;
    t.run(ftCo_CliffCatch_Coll);
    EXPECT_EQ(t.targets(), (std::vector<u32>{ft_800821DC, ftCo_8009EF68}));
    EXPECT_EQ(t.stores, (std::vector<std::string>{store(kF + 0x2064, 0x1E)}));
    Scene u;
    u.run(ftCo_CliffCatch_Coll);
    EXPECT_TRUE(u.stores.empty());
    // Any nonzero answer of either test is a yes.
    for (const u32 yes : {2u, 0x80000000u}) {
      // 0x80000000 is negative as a signed number, so comparing the answer with 1, or asking for
      // more than 0, would fail here.
      Scene l;
      l.landed = yes;
      l.run(ftCo_CliffCatch_Coll);
      EXPECT_EQ(l.targets(), (std::vector<u32>{ft_800821DC, ft_80082B1C})) << yes;
      Scene c;
      c.ceiling = yes;
      c.run(ftCo_CliffCatch_Coll);
      EXPECT_EQ(c.stores, (std::vector<std::string>{store(kF + 0x2064, 0x1E)})) << yes;
    }
  }
  // Unlike the answers above, this field has to equal exactly 1; the value 2 behaves like 0.
  for (u32 airborne : {1u, 0u, 2u}) {
    SCOPED_TRACE(airborne);
    Scene s;
    s.f.set_u32(kF + 0xE0, airborne);
    s.f.set_u8(kCameraBox + 0x0C, 0x21);
    s.run(ftCo_Cliff_Cam);
    if (airborne == 1) {
      EXPECT_EQ(s.targets(), (std::vector<u32>{ftCamera_UpdateCameraBox, mpLib_8005811C}));
      EXPECT_EQ(s.f.calls()[1].arg(3), kF + 0x6F0);
      EXPECT_EQ(s.f.calls()[1].arg(4), 23u);
      // 0x21 becomes 0xA1: the top bit is set and the other bits of the byte are kept.
      EXPECT_EQ(rt::read8(s.f.cpu(), kCameraBox + 0x0C), 0xA1);
    } else {
      EXPECT_EQ(s.targets(), (std::vector<u32>{ftCamera_UpdateCameraBox}));
      EXPECT_EQ(rt::read8(s.f.cpu(), kCameraBox + 0x0C), 0x21);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
