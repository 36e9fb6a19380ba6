// Character select panels on the port fixture: the number writer's digits,
// the ready banner and START, the mode title's joint and the panels it
// refreshes, and the rules line of the fixed-line modes.
#include <gtest/gtest.h>

#include "game/records/char_select.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_char_select_panels_smoke {
namespace {

namespace cs = char_select;

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_RumbleEnabledForPlayer = 0x801677F8;
constexpr u32 mnCharSel_8025BC20 = 0x8025BC20;
constexpr u32 mnCharSel_8025BD30 = 0x8025BD30;
constexpr u32 mnCharSel_8025DB34 = 0x8025DB34;
constexpr u32 mnCharSel_8025EE8C = 0x8025EE8C;
constexpr u32 fn_80262F44 = 0x80262F44;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_SisLib_803A6530 = 0x803A6530;
// From here on the constants are addresses of data, not of functions: the pad records and the
// table of text tables.
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 TUL_SisLib_804D1124 = 0x804D1124;
}  // namespace at

constexpr u32 kRecord = 0x80500000;
constexpr u32 kCursors = 0x80500200;  // four CssCursor records, 0x20 apart
constexpr u32 kNamePanels = 0x80500300;
constexpr u32 kGObj = 0x80500600;
constexpr u32 kJoint = 0x80500700;
constexpr u32 kMessages = 0x80500800;  // text table 0
constexpr u32 kDigits = 0x80500900;
constexpr u32 kBuffer = 0x80500A00;

// Calls the panel functions one at a time on hand-made records. Callees are stubbed, so the tests
// judge them by the bytes they leave and the calls they make.
struct CharSelectPanels : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    for (const u32 a : {at::lb_80011E24, at::lb_80014574, at::lbAudioAx_80024030, at::mnCharSel_8025DB34,
                        at::TUL_ForeachAnim, at::TUL_JObjAnimAll, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll,
                        at::TUL_SisLib_803A6530})
      f.stub(a);
    // Rumble is off for port 2 alone, so a test with two human ports can tell an enabled one from
    // a disabled one.
    f.stub(at::gm_RumbleEnabledForPlayer, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 2 ? 0 : 1; });
    f.set_u32(cs::at::mnCharSel_804D6CB0, kRecord);
    for (u32 p = 0; p < 4; ++p) {
      f.set_u32(cs::at::mnCharSel_804A0BC0 + 4 * p, kCursors + 0x20 * p);
      f.set_u32(cs::at::mnCharSel_803F0E8C + 12 * p, kNamePanels + 0x20 * p);
    }
  }
  // Sets the state from which readiness is judged. Icon 25 is one past the last of the icons 0 to
  // 24 and means that no character is chosen.
  void port(u32 p, u8 slot_type, u8 icon, u8 team) {
    const u32 s = cs::port_state_of(p);
    f.set_u8(s + cs::port_state::slot_type, slot_type);
    f.set_u8(s + cs::port_state::icon, icon);
    f.set_u8(s + cs::port_state::team, team);
  }
};

TEST_F(CharSelectPanels, NumberWriterUsesTheDigitTableAndEndsWithAZero) {
  f.set_u32(at::TUL_SisLib_804D1124, kMessages);
  // Entry 82 lies at offset 0x148, which is 0x48 bytes into the block of kDigits. The ten codes
  // there take 20 bytes and end before it; more than 36 codes would overwrite this pointer.
  f.set_u32(kMessages + 4 * 82, kDigits);
  // Each digit is a two-byte code whose second byte counts up from 0x4F, so 7 is written as 0x82
  // 0x56.
  for (u32 d = 0; d < 10; ++d) f.set_bytes(kDigits + 2 * d, {0x82, u8(0x4F + d)});
  const struct {
    u32 value;
    std::vector<u8> digits;
  } cases[] = {{0, {0}}, {7, {7}}, {10, {1, 0}}, {1000, {1, 0, 0, 0}}, {12345, {9, 9, 9, 9}}};
  // Zero still gives one digit, inner and trailing zeros are kept, and a value with more than four
  // digits is written as 9999.
  for (const auto& c : cases) {
    // The filler shows where writing stops. The longest result needs 4 * 2 + 1 = 9 of the 12
    // bytes.
    f.set_bytes(kBuffer, std::vector<u8>(12, 0xEE));
    f.cpu().regs.gpr[3] = kBuffer;
    f.cpu().regs.gpr[4] = c.value;
    f.call(at::mnCharSel_8025BC20);
    const u32 end = kBuffer + 2 * u32(c.digits.size());
    // The returned pointer stands on the closing zero byte, so a caller can continue writing from
    // there.
    EXPECT_EQ(f.cpu().regs.gpr[3], end) << c.value;
    for (u32 i = 0; i < c.digits.size(); ++i) {
      EXPECT_EQ(rt::read8(f.cpu(), kBuffer + 2 * i), 0x82u) << c.value;
      EXPECT_EQ(rt::read8(f.cpu(), kBuffer + 2 * i + 1), 0x4Fu + c.digits[i]) << c.value;
    }
    EXPECT_EQ(rt::read8(f.cpu(), end), 0u) << c.value;
    EXPECT_EQ(rt::read8(f.cpu(), end + 1), 0xEEu) << c.value;
  }
}

TEST_F(CharSelectPanels, BannerShowsWhenReadyAndStartLeavesWithRumble) {
  // The callees are listed in the order of their call sites, with a repeated callee once per site.
  // The return offsets checked below depend on these positions.
  plant_calls(f, at::fn_80262F44,
              {at::TUL_JObjClearFlagsAll, at::TUL_JObjSetFlagsAll, at::TUL_JObjSetFlagsAll, at::TUL_ForeachAnim,
               at::TUL_ForeachAnim, at::TUL_JObjClearFlagsAll, at::TUL_JObjAnimAll, at::TUL_JObjSetFlagsAll,
               at::lbAudioAx_80024030, at::gm_RumbleEnabledForPlayer, at::lb_80014574,
               at::gm_RumbleEnabledForPlayer, at::lb_80014574});
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u8(cs::at::mnCharSel_804D6CF5, 4);
  port(0, 0, 3, 0);
  port(1, 1, 5, 0);
  port(2, 0, 25, 0);
  // Port 3 has no character either, but with slot type 3 it does not hold back the banner in the
  // second call.
  port(3, 3, 25, 0);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_80262F44);
  EXPECT_EQ(rt::read8(f.cpu(), cs::at::mnCharSel_804D6CF7), 0u);  // port 2 is open without a character
  EXPECT_EQ(rt::read8(f.cpu(), cs::at::mnCharSel_804D6CF2), 10u);

  f.clear_calls();
  port(2, 0, 7, 0);
  // The first call left 10 here, so it is set back before the next phase.
  f.set_u8(cs::at::mnCharSel_804D6CF2, 0);
  // START comes from pad 1, whose slot has type 1 and is not human; the screen is left all the
  // same.
  f.set_u32(at::TUL_PadCopyStatus + 68 * 1 + 8, 0x1000);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_80262F44);
  const auto requests = f.calls_to(at::TUL_ForeachAnim);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].arg(5), 0xFFFFu);
  EXPECT_TRUE(requests[0].float_args());
  EXPECT_EQ(rt::read8(f.cpu(), cs::at::mnCharSel_804D6CF7), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), cs::at::mnCharSel_804D6CF6), cs::leave::kForward);
  EXPECT_EQ(rt::read8(f.cpu(), cs::at::mnCharSel_804D6CF2), 255u);
  // Ports 0 and 2 are human; port 2's player has rumble off.
  const auto rumbles = f.calls_to(at::lb_80014574);
  ASSERT_EQ(rumbles.size(), 1u);
  EXPECT_EQ(rumbles[0].arg(3), 0u);
  EXPECT_EQ(rumbles[0].arg(5), 11u);
  EXPECT_EQ(rumbles[0].arg(6), 30u);

  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80262F44u, 0x801677F8u), (std::vector<u32>{48, 48}));
  // A site at position i returns at 4 * (i + 1). The rumble queries return at 48, which is
  // position 11, the second of their two sites; the animation request returns at 16, which is
  // position 3, the first of its two.
  EXPECT_EQ(testing::return_offsets(f, 0x80262F44u, 0x80364C08u), (std::vector<u32>{16}));
  f.clear_calls();
  // The third phase undoes what leaving had set. START is still down on pad 1, and with one slot
  // and a cursor that is holding it must be refused: sound 3 plays and the leave value stays 0.
  f.set_u8(cs::at::mnCharSel_804D6CF2, 0);
  f.set_u8(cs::at::mnCharSel_804D6CF5, 1);
  f.set_u8(cs::at::mnCharSel_804D6CF0, 1);
  f.set_u8(kCursors + cs::cursor::hand_state, cs::cursor::kHolding);
  f.set_u8(cs::at::mnCharSel_804D6CF6, 0);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_80262F44);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030)[0].arg(3), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), cs::at::mnCharSel_804D6CF6), 0u);
}

TEST_F(CharSelectPanels, ModeTitlePosesJoint36AndRefreshesThePanels) {
  // The joint lookup and its animation calls are planted three times, but one call of the function
  // runs through a single group, hence one lookup and two animation requests below.
  plant_calls(f, at::mnCharSel_8025EE8C,
              {at::lb_80011E24, at::TUL_ForeachAnim, at::TUL_JObjAnimAll, at::TUL_ForeachAnim, at::lb_80011E24,
               at::TUL_ForeachAnim, at::TUL_JObjAnimAll, at::TUL_ForeachAnim, at::lb_80011E24, at::TUL_ForeachAnim,
               at::TUL_JObjAnimAll, at::TUL_ForeachAnim, at::mnCharSel_8025DB34, at::mnCharSel_8025DB34,
               at::mnCharSel_8025DB34});
  f.set_u32(cs::at::mnCharSel_804D6CC0, kJoint);
  // Table entries are 8 bytes apart, and entry 5 gets two different frames so that the result
  // shows which halfword was read.
  f.set_u16(cs::at::mnCharSel_803F0A48 + 0x1C + 8 * 5, 7);
  f.set_u16(cs::at::mnCharSel_803F0A48 + 0x1E + 8 * 5, 9);
  f.set_u8(kRecord + 0x18, 1);
  const struct {
    u8 slots;
    u8 mode;
    f64 frame;
    std::vector<u32> panels;
  } cases[] = {{4, 5, 9.0, {0, 1, 2, 3}}, {1, 23, 7.0, {0, 1}}, {1, 12, 7.0, {0}}};
  // The four-slot case takes frame 9 from the second halfword and the one-slot cases take 7 from
  // the first. Mode 23 refreshes the partner's panel as well, mode 12 just panel 0.
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(cs::at::mnCharSel_804D6CF5, c.slots);
    f.set_u8(kRecord + 2, c.mode);
    // The entry comes from the low byte of this argument, 5, and not from the mode: modes 23 and
    // 12 read entry 5 too.
    f.cpu().regs.gpr[3] = 0x105;
    f.call(at::mnCharSel_8025EE8C);
    const auto find = f.calls_to(at::lb_80011E24);
    ASSERT_EQ(find.size(), 1u);
    EXPECT_EQ(find[0].arg(3), kJoint);
    EXPECT_EQ(find[0].arg(5), 36u);
    EXPECT_EQ(find[0].arg(6), 0xFFFFFFFFu);
    const auto anims = f.calls_to(at::TUL_ForeachAnim);
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0].farg(1), c.frame);
    EXPECT_EQ(anims[0].arg(5), 0x400u);
    EXPECT_EQ(anims[1].arg(7), 6u);
    const auto panels = f.calls_to(at::mnCharSel_8025DB34);
    ASSERT_EQ(panels.size(), c.panels.size()) << int(c.mode);
    for (u32 i = 0; i < panels.size(); ++i) EXPECT_EQ(panels[i].arg(3), c.panels[i]);
  }
}

TEST_F(CharSelectPanels, RulesLineOfModesOneAndTwoIsAWholeMessage) {
  // The same callee is planted twice, once for each of the two messages, so the return offset can
  // tell the sites apart.
  plant_calls(f, at::mnCharSel_8025BD30, {at::TUL_SisLib_803A6530, at::TUL_SisLib_803A6530});
  f.set_u32(at::TUL_SisLib_804D1124, kMessages);
  // The loop must end with mode 2: the offset check after it sees the last call alone and expects
  // the second site, at 4 * 2 = 8.
  for (const auto& [mode, message] : {std::pair<u8, u32>{1, 79}, {2, 80}}) {
    f.clear_calls();
    f.set_u8(kRecord + 2, mode);
    f.call(at::mnCharSel_8025BD30);
    const auto copies = f.calls_to(at::TUL_SisLib_803A6530);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].arg(4), 74u);
    EXPECT_EQ(copies[0].arg(5), message);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025BD30u, 0x803A6530u), (std::vector<u32>{8}));
}

}  // namespace
}  // namespace korv::game::mn_char_select_panels_smoke
