// The one-slot record panel on the port fixture: the medal modes' texts and
// joints, the time formats, the distance conversions and the partner mode.
#include <gtest/gtest.h>

#include "game/records/char_select.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::mn_char_select_record_panel_smoke {
namespace {

namespace cs = char_select;

namespace at {
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 gmMainLib_8015D0D8 = 0x8015D0D8;
constexpr u32 gmMainLib_8015D194 = 0x8015D194;
constexpr u32 gm_80162BD8 = 0x80162BD8;
constexpr u32 gm_80162C48 = 0x80162C48;
constexpr u32 gm_80162D1C = 0x80162D1C;
constexpr u32 gm_801631CC = 0x801631CC;
constexpr u32 gm_801631F0 = 0x801631F0;
constexpr u32 gm_80163274 = 0x80163274;
constexpr u32 gm_8016332C = 0x8016332C;
constexpr u32 gm_80163374 = 0x80163374;
constexpr u32 gm_801634D4 = 0x801634D4;
constexpr u32 mnCharSel_8025C020 = 0x8025C020;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
}  // namespace at

constexpr u32 kRecord = 0x80500000;
constexpr u32 kJoint = 0x80500100;
constexpr u32 kMedal = 0x80500200;
constexpr u32 kTexts[4] = {0x80500300, 0x80500400, 0x80500500, 0x80500600};
constexpr u32 kTextGlobals[4] = {cs::at::mnCharSel_804D6CDC, cs::at::mnCharSel_804D6CE0, cs::at::mnCharSel_804D6CE4,
                                 cs::at::mnCharSel_804D6CE8};

// Each test goes through lines(), which runs the panel function on stubbed getters and compares
// the recorded text and joint calls with numbers chosen here. jp and hours are read when a stub
// runs, so a test may change them between two runs.
struct RecordPanel : ::testing::Test {
  testing::PortFixture f;
  u32 jp = 0;
  u8 hours = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    for (const u32 a : {at::TUL_ForeachAnim, at::TUL_JObjAnimAll, at::TUL_JObjSetFlags, at::TUL_JObjSetFlagsAll,
                        at::TUL_JObjClearFlags, at::TUL_JObjClearFlagsAll, at::TUL_SisLib_803A70A0})
      f.stub(a);
    // The callee hands back a joint through the pointer in r4. As each lookup gives kJoint, joints
    // can't be told apart here, so the tests check which functions are called and with which
    // values.
    f.stub(at::lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kJoint); });
    f.stub(at::lbLang_IsSavedLanguageJP, [this](rt::Cpu& c) { c.regs.gpr[3] = jp; });
    f.stub(at::gmMainLib_8015D194, [](rt::Cpu& c) { c.regs.gpr[3] = kMedal; });
    f.stub(at::gm_80162BD8, [](rt::Cpu& c) { c.regs.gpr[3] = 42; });
    f.stub(at::gmMainLib_8015D0D8, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::gm_80162C48, [](rt::Cpu& c) { c.regs.gpr[3] = 900; });
    f.stub(at::gm_80162D1C, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::gm_801631CC, [](rt::Cpu& c) { c.regs.gpr[3] = 1234; });
    f.stub(at::gm_801631F0, [](rt::Cpu& c) { c.regs.gpr[3] = 3048; });
    f.stub(at::gm_80163274, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12340007; });
    f.stub(at::gm_8016332C, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
    // Stores hours, 2, 3 and 4 through four pointers in consecutive registers starting at first,
    // since one callee takes them from r4 and the other from r3. The result 1 must be written
    // last: with first equal to 3, r3 still holds the pointer for the hours.
    const auto time = [this](rt::Cpu& c, u32 first) {
      rt::write8(c, c.regs.gpr[first], hours);
      rt::write8(c, c.regs.gpr[first + 1], 2);
      rt::write8(c, c.regs.gpr[first + 2], 3);
      rt::write8(c, c.regs.gpr[first + 3], 4);
      c.regs.gpr[3] = 1;
    };
    f.stub(at::gm_80163374, [time](rt::Cpu& c) { time(c, 4); });
    f.stub(at::gm_801634D4, [time](rt::Cpu& c) { time(c, 3); });
    f.set_u32(cs::at::mnCharSel_804D6CB0, kRecord);
    f.set_u8(kMedal, 2);
    for (u32 i = 0; i < 4; ++i) f.set_u32(kTextGlobals[i], kTexts[i]);
  }
  // Clears the recorded calls before the run, so calls_to in a test sees the latest run alone, and
  // returns the text calls in order. Byte 2 of the record selects the mode and r3 carries the hide
  // flag.
  std::vector<testing::StubCall> lines(u32 mode, u32 hide) {
    f.set_u8(kRecord + 2, u8(mode));
    f.clear_calls();
    f.cpu().regs.gpr[3] = hide;
    f.call(at::mnCharSel_8025C020);
    return f.calls_to(at::TUL_SisLib_803A70A0);
  }
};

TEST_F(RecordPanel, MedalModeWritesTheCountsAndPosesTheMedalAtItsValuePlusOne) {
  auto l = lines(11, 0);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].arg(3), kTexts[0]);
  EXPECT_EQ(l[0].arg(5), 0x804D50F0u);
  EXPECT_EQ(l[0].arg(6), 42u);
  EXPECT_EQ(l[1].arg(3), kTexts[2]);
  EXPECT_EQ(l[1].arg(6), 900u);
  EXPECT_FALSE(l[0].float_args());
  // The animation frame is 3.0: the medal byte planted at kMedal is 2, plus one.
  EXPECT_EQ(f.calls_to(at::TUL_ForeachAnim).at(0).farg(1), 3.0);
  EXPECT_EQ(f.calls_to(at::TUL_ForeachAnim).at(0).arg(5), 0x80u);
  // A character without the flag keeps the medal joint as it was.
  EXPECT_TRUE(f.calls_to(at::TUL_JObjClearFlags).empty());
  // Hiding empties the character's lines, hides the medal and keeps the total.
  l = lines(11, 1);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].arg(3), kTexts[0]);
  EXPECT_EQ(l[0].arg(5), 0u);
  EXPECT_EQ(l[1].arg(3), kTexts[1]);
  EXPECT_EQ(l[2].arg(3), kTexts[2]);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlags).size(), 1u);
}

TEST_F(RecordPanel, TimesShowMinutesAloneHoursOrTheFixedTextsPastNinetyNineHours) {
  // The stub gives 2 minutes, so with 0 hours the first value printed is 2, and with 5 hours it is
  // 5. At 100 hours the text is fixed and has no value; values_a 0 marks that and skips the check.
  const struct {
    u8 hours;
    u32 format_a, values_a, format_b;
  } cases[] = {{0, 0x803F0F8C, 2, 0x803F0FA0}, {5, 0x803F0F98, 5, 0x803F0FA0}, {100, 0x803F0FA8, 0, 0x804D50EC}};
  for (const auto& c : cases) {
    hours = c.hours;
    const auto l = lines(15, 0);
    ASSERT_EQ(l.size(), 4u);
    for (const u32 i : {0u, 2u}) {
      EXPECT_EQ(l[i].arg(5), c.format_a) << int(c.hours);
      EXPECT_EQ(l[i + 1].arg(5), c.format_b) << int(c.hours);
    }
    if (c.values_a != 0) {
      EXPECT_EQ(l[0].arg(6), c.values_a);
    }
    EXPECT_EQ(l[2].arg(3), kTexts[2]);
    EXPECT_EQ(l[3].arg(3), kTexts[3]);
    EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlagsAll).size(), 1u);
  }
}

TEST_F(RecordPanel, DistancesInTenthsOfTheStoredValueOrOfFeet) {
  for (const u32 japanese : {1u, 0u}) {
    jp = japanese;
    const auto l = lines(16, 0);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_TRUE(l[0].float_args());
    EXPECT_EQ(l[0].arg(5), 0x804D5110u);
    if (japanese) {
      // 1234 becomes 12.3 and 3048 becomes 30.4, the last digit dropped, not rounded. The value is
      // single precision widened to double, so the exact comparison needs the same narrowing.
      EXPECT_EQ(l[0].farg(1), f64(f32(12.3f)));
      EXPECT_EQ(l[1].farg(1), f64(f32(30.4f)));
    } else {
      // 1234 / 30.48 is 40.486, cut to 40.4, and 3048 / 30.48 is 100. The tolerance covers the
      // error of 40.4 in single precision.
      EXPECT_NEAR(l[0].farg(1), 40.4, 1e-5);
      EXPECT_NEAR(l[1].farg(1), 100.0, 1e-5);
    }
  }
}

TEST_F(RecordPanel, PartnerModeShowsTheLowHalfwordAndOtherModesNothing) {
  auto l = lines(23, 0);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].arg(5), 0x804D5118u);
  // 0x12340007 from the stub keeps its low halfword, 7.
  EXPECT_EQ(l[0].arg(6), 7u);
  EXPECT_TRUE(lines(23, 1).size() == 2u);
  // Modes 10 and 14 sit just below modes 11 and 15, which do write lines, so a range check off by
  // one would show up here.
  EXPECT_TRUE(lines(14, 0).empty());
  EXPECT_TRUE(lines(10, 0).empty());
}

}  // namespace
}  // namespace korv::game::mn_char_select_record_panel_smoke
