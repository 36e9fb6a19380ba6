// Character select on the port fixture: tokens placed on a random or the
// stored character's icon, a port's count marks, and the screen model's icon
// flash timers and one-slot list scroll.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/char_select.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_char_select_tokens_smoke {
namespace {

namespace cs = char_select;

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gm_80168C5C = 0x80168C5C;
constexpr u32 mnCharSel_8025BC20 = 0x8025BC20;
constexpr u32 mnCharSel_8025D1C4 = 0x8025D1C4;
constexpr u32 mnCharSel_8025D5AC = 0x8025D5AC;
constexpr u32 mnCharSel_8025DAA0 = 0x8025DAA0;
constexpr u32 mnCharSel_8025DB34 = 0x8025DB34;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_80160980 = 0x80160980;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 fn_8025F0E0 = 0x8025F0E0;
constexpr u32 fn_80262648 = 0x80262648;
constexpr u32 mnCharSel_8025FB50 = 0x8025FB50;
constexpr u32 mnCharSel_8025FDEC = 0x8025FDEC;
constexpr u32 TUL_MObjSetAlpha = 0x80363C2C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_GObjGXLink_803909D8 = 0x803909D8;
constexpr u32 TUL_SisLib_803A746C = 0x803A746C;
}  // namespace at

constexpr u32 kRecord = 0x80500000;
constexpr u32 kTokens = 0x80500200;
constexpr u32 kCursors = 0x80500300;
constexpr u32 kCounts = 0x80500400;
constexpr u32 kJoint = 0x80500500;  // a joint and its five children 0x40 apart
constexpr u32 kGObj = 0x80500800;

// Both the tokens and the cursors are reached through pointer tables, so SetUp fills these for
// four ports. Joint lookups give the one joint at kJoint, and a test that needs children links
// them itself.
struct CharSelectTokens : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    for (const u32 a : {at::lbAudioAx_80023870, at::gm_80168C5C, at::mnCharSel_8025BC20, at::TUL_MObjSetAlpha,
                        at::TUL_ForeachAnim, at::TUL_JObjAnimAll, at::TUL_JObjGetDObj, at::TUL_JObjSetFlags,
                        at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_GObjGXLink_803909D8,
                        at::TUL_SisLib_803A746C, at::gmMainLib_GetGameRules})
      f.stub(a);
    f.stub(at::lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kJoint); });
    f.set_u32(cs::at::mnCharSel_804D6CB0, kRecord);
    for (u32 p = 0; p < 4; ++p) {
      f.set_u32(cs::at::mnCharSel_804A0BD0 + 4 * p, kTokens + 0x20 * p);
      f.set_u32(cs::at::mnCharSel_804A0BC0 + 4 * p, kCursors + 0x20 * p);
    }
    f.set_u8(cs::at::mnCharSel_804D6CF5, 4);
    // Kind is the icon index plus one, so a mix-up of the two shows: icon 9 has kind 10. The left
    // edge equals the index, and no icon is unlocked until a test says so.
    for (u32 k = 0; k < 26; ++k) {
      f.set_u8(cs::icon_of(k) + cs::icon::kind, u8(k + 1));
      f.set_u8(cs::icon_of(k) + cs::icon::unlocked, 0);
      f.set_f32(cs::icon_of(k) + cs::icon::x_min, f32(k));
      f.set_f32(cs::icon_of(k) + cs::icon::y_max, 20.0f);
    }
  }
};

TEST_F(CharSelectTokens, RandomPickDrawsUntilAChoosableIconAndPlacesTheToken) {
  plant_calls(f, at::mnCharSel_8025FB50,
              {at::TUL_Randi, at::TUL_GObjGXLink_803909D8, at::lb_80011E24, at::TUL_ForeachAnim,
               at::lbAudioAx_80023870, at::gm_80168C5C});
  u32 draws = 0;
  // The first draw is icon 4, which is still locked and must be refused. Later draws give 9,
  // unlocked below, so exactly two draws are needed.
  f.stub(at::TUL_Randi, [&draws](rt::Cpu& c) { c.regs.gpr[3] = draws++ == 0 ? 4 : 9; });
  f.set_u8(cs::icon_of(9) + cs::icon::unlocked, 2);
  f.set_u8(cs::port_state_of(1) + cs::port_state::icon_seen, 25);
  // Just the low byte names the port: 0x101 means port 1. The results are expected in port 1's
  // entry, state and token.
  f.cpu().regs.gpr[3] = 0x101;
  f.cpu().regs.gpr[4] = 1;
  f.call(at::mnCharSel_8025FB50);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(draws, 2u);
  EXPECT_EQ(rt::read8(cpu, cs::player_entry(kRecord, 1)), 10u);
  EXPECT_EQ(rt::read8(cpu, cs::port_state_of(1) + cs::port_state::icon), 9u);
  EXPECT_EQ(rt::read8(cpu, cs::icon_of(9) + cs::icon::refresh), 12u);
  const f32 x = std::bit_cast<f32>(rt::read32(cpu, kTokens + 0x20 + cs::token::x));
  // The token goes 3.4 to the right of the icon's left edge, which is 9 for icon 9. The expected
  // sum is in single precision too, as an exact comparison needs.
  EXPECT_EQ(x, 3.4f + 9.0f);
  EXPECT_EQ(rt::read32(cpu, kTokens + 0x20 + cs::token::x_copy), rt::read32(cpu, kTokens + 0x20 + cs::token::x));
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80023870)[0].arg(6), 9u + 138);
}

// SetUp leaves all 26 icons locked, so no draw could ever succeed. The function has to notice this
// before the first draw: it throws and TUL_Randi is never called.
TEST_F(CharSelectTokens, RandomPickWithoutChoosableIconsStopsInsteadOfDrawingForever) {
  f.stub(at::TUL_Randi);
  f.cpu().regs.gpr[3] = 0;
  f.cpu().regs.gpr[4] = 0;
  EXPECT_ANY_THROW(f.call(at::mnCharSel_8025FB50));
  EXPECT_TRUE(f.calls_to(at::TUL_Randi).empty());
}

TEST_F(CharSelectTokens, StoredCharacterPutsTheTokenBackOrAnswersNone) {
  plant_calls(f, at::mnCharSel_8025FDEC,
              {at::TUL_GObjGXLink_803909D8, at::lb_80011E24, at::TUL_ForeachAnim, at::mnCharSel_8025DAA0,
               at::mnCharSel_8025DAA0, at::lbAudioAx_80023870, at::gm_80168C5C});
  // The icons carry kinds 1 to 26, so 33 matches none; the function answers 1 and moves no token.
  f.set_u8(cs::player_entry(kRecord, 2), 33);
  f.cpu().regs.gpr[3] = 2;
  f.call(at::mnCharSel_8025FDEC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_TRUE(f.calls_to(at::TUL_GObjGXLink_803909D8).empty());

  f.set_u8(cs::player_entry(kRecord, 2), 6);  // the kind of icon 5
  // Costume 3 goes with the previous icon, 13. Putting the token on icon 5 resets it to 0, and
  // icon and icon_seen are both set to 5.
  f.set_u8(cs::port_state_of(2) + cs::port_state::costume, 3);
  f.set_u8(cs::port_state_of(2) + cs::port_state::icon, 13);
  f.cpu().regs.gpr[3] = 2;
  f.call(at::mnCharSel_8025FDEC);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  EXPECT_EQ(rt::read8(cpu, cs::port_state_of(2) + cs::port_state::icon), 5u);
  EXPECT_EQ(rt::read8(cpu, cs::port_state_of(2) + cs::port_state::icon_seen), 5u);
  EXPECT_EQ(rt::read8(cpu, cs::port_state_of(2) + cs::port_state::costume), 0u);
  EXPECT_EQ(f.calls_to(at::gm_80168C5C)[0].arg(3), 6u);
}

TEST_F(CharSelectTokens, CountMarksHideTheChildrenBeyondTheCount) {
  plant_calls(f, at::mnCharSel_8025D1C4,
              {at::lb_80011E24, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_JObjSetFlags,
               at::TUL_JObjSetFlags, at::TUL_JObjSetFlags, at::TUL_JObjSetFlags, at::TUL_JObjSetFlags,
               at::TUL_JObjSetFlags, at::TUL_JObjSetFlags, at::TUL_JObjSetFlags});
  f.set_u32(kRecord + 4, kCounts);
  f.set_u32(kJoint + 0x10, kJoint + 0x40);
  // Links the children through the sibling pointer at offset 8: 1 to 2, and so on up to 4 to 5.
  // The last one is left without a link, which ends the list.
  for (u32 i = 1; i < 5; ++i) f.set_u32(kJoint + 0x40 * i + 8, kJoint + 0x40 * (i + 1));
  f.set_u32(kJoint + 0x14, 0x02000000);  // keeps its matrix: no dirty marking call
  f.set_u32(cs::at::data2 + 0x20 + 32 * 1, 0x80500A00);  // the label text
  // Marks are hidden from the front, 5 minus the count of them: count 3 hides children 1 and 2,
  // and count 5 hides none.
  const struct {
    u8 count;
    std::vector<u32> hidden;  // children 1..4
  } cases[] = {{5, {}}, {4, {1}}, {1, {1, 2, 3, 4}}, {3, {1, 2}}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kCounts + 1, c.count);
    f.cpu().regs.gpr[3] = 1;
    f.cpu().regs.gpr[4] = 2;
    f.call(at::mnCharSel_8025D1C4);
    const auto hides = f.calls_to(at::TUL_JObjSetFlags);
    ASSERT_EQ(hides.size(), c.hidden.size()) << int(c.count);
    for (u32 i = 0; i < hides.size(); ++i) {
      EXPECT_EQ(hides[i].arg(3), kJoint + 0x40 * c.hidden[i]) << int(c.count);
      EXPECT_EQ(hides[i].arg(4), 0x10u) << "the hidden flag";
    }
    EXPECT_EQ(rt::read8(f.cpu(), 0x80500A00 + 0x4D), 1u);
  }
  f.clear_calls();
  f.cpu().regs.gpr[3] = 1;
  // With 0 in r4 the whole joint tree is flagged in one call.
  f.cpu().regs.gpr[4] = 0;
  f.call(at::mnCharSel_8025D1C4);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).size(), 1u);
}

// One call counts the icon timers down, moves the one-slot list and places its text lines.
TEST_F(CharSelectTokens, ModelProcessCountsIconTimersAndScrollsTheOneSlotList) {
  plant_calls(f, at::fn_8025F0E0,
              {at::lb_80011E24, at::TUL_ForeachAnim, at::lb_80011E24, at::lb_80011E24, at::TUL_ForeachAnim,
               at::TUL_JObjAnimAll, at::TUL_ForeachAnim, at::TUL_SisLib_803A746C, at::lb_80011E24,
               at::TUL_JObjGetDObj, at::TUL_MObjSetAlpha, at::TUL_JObjAnimAll});
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(cs::at::mnCharSel_804D6CEC, 10);
  f.set_u8(cs::at::mnCharSel_804D6CF5, 1);
  f.set_u8(cs::icon_of(3) + cs::icon::refresh, 1);
  f.set_u8(cs::icon_of(4) + cs::icon::refresh, 2);
  const u32 list = cs::at::mnCharSel_803F0EBC;
  // The bytes at 0x0D, 0x0E and 0x0F are 2, 0 and 1. After the call 0x0F has run down to 0, 0x0E
  // holds the same 2 as 0x0D, and the offset has gone from -341 to -372.
  f.set_bytes(list + 0x0D, {2, 0, 1});
  f.set_f32(list + 0x10, -341.0f);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_8025F0E0);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(rt::read8(cpu, cs::icon_of(3) + cs::icon::refresh), 0u);
  EXPECT_EQ(rt::read8(cpu, cs::icon_of(4) + cs::icon::refresh), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_ForeachAnim).size(), 2u);  // counter 10: joint 39 is left alone
  EXPECT_EQ(rt::read8(cpu, list + 0x0E), 2u);
  EXPECT_EQ(rt::read8(cpu, list + 0x0F), 0u);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, list + 0x10)), -372.0f);
  const auto lines = f.calls_to(at::TUL_SisLib_803A746C);
  ASSERT_EQ(lines.size(), 5u);
  // Lines are 248 apart, so the fifth of them stands at -372 + 992 = 620.
  EXPECT_EQ(lines[4].farg(1), -372.0 + 4 * 248.0);
  EXPECT_EQ(f.calls_to(at::TUL_MObjSetAlpha)[0].farg(1), 1.0);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x80011E24u), (std::vector<u32>{12, 36}));
  // An offset is 4 times the callee's position in the planted list: TUL_MObjSetAlpha is eleventh,
  // so 44. The first lookup and the first TUL_ForeachAnim would give 4 and 8; these are absent, as
  // those two sites aren't reached with the counter at 10.
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x80363C2Cu), (std::vector<u32>{44}));
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x80364C08u), (std::vector<u32>{20, 28}));
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x80370928u), (std::vector<u32>{24, 48}));
  EXPECT_EQ(testing::return_offsets(f, 0x8025F0E0u, 0x80371BECu), (std::vector<u32>{40}));
}

// Two runs: an open slot whose token is carried by a cursor, then the same token with slot type 3.
TEST_F(CharSelectTokens, HeldTokenFollowsItsCursorAndAClosedSlotHidesIt) {
  plant_calls(f, at::fn_80262648,
              {at::TUL_JObjSetFlagsAll, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::lb_80011E24,
               at::TUL_ForeachAnim, at::TUL_JObjAnimAll, at::TUL_ForeachAnim, at::lb_80011E24, at::TUL_ForeachAnim,
               at::TUL_JObjAnimAll});
  const u32 token = kTokens + 0x20 * 2;
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kGObj + 0x2C, token);
  f.set_u32(kJoint + 0x14, 0x02000000);
  // The holder is counted from 1, so 4 means the cursor at index 3, kCursors + 0x60, while the
  // port byte counts from 0. The last byte is a frame counter: 39 becomes 40 and wraps to 0, which
  // sets off the refresh.
  f.set_bytes(token + 4, {2, 4, 2, 39});  // port 2, held by port 4's cursor
  f.set_f32(kCursors + 0x60 + 0x0C, 10.0f);
  f.set_f32(kCursors + 0x60 + 0x10, 20.0f);
  f.set_f32(token + 0x10, 12.7f);
  f.set_f32(token + 0x14, 18.0f);
  f.set_u8(cs::port_state_of(2) + cs::port_state::icon, 7);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_80262648);
  rt::Cpu& cpu = f.cpu();
  // A cursor at (10, 20) puts the token at (12.7, 18): 2.7 is added to x and 2 taken from y. The
  // joint has to receive the same x.
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, token + 0x08)), 2.7f + 10.0f);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, token + 0x0C)), -2.0f + 20.0f);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, kJoint + 0x38)), 2.7f + 10.0f);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, kJoint + 0x40)), 1.0f);
  EXPECT_EQ(rt::read8(cpu, token + 7), 0u);  // the 40th frame refreshes colour and label
  EXPECT_EQ(f.calls_to(at::TUL_ForeachAnim).size(), 3u);

  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x80011E24u), (std::vector<u32>{16, 32}));
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x80364C08u), (std::vector<u32>{20, 28, 36}));
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x80370928u), (std::vector<u32>{24, 40}));
  f.clear_calls();
  // Slot type 3 closes the slot: the joint tree is flagged and the process stops before its
  // animation.
  f.set_u8(cs::port_state_of(2) + cs::port_state::slot_type, 3);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_80262648);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll).size(), 0u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80262648u, 0x80371D9Cu), (std::vector<u32>{4}));
}

// Follows a port whose icon has changed: the costume is chosen anew, and the name, the portrait
// and the record entry are brought in line with it.
TEST_F(CharSelectTokens, PanelRefreshOfANewCharacterSearchesTheCostumeAndShowsThePortrait) {
  for (const u32 a : {at::mnCharSel_8025D5AC, at::lbLang_IsSavedLanguageUS, at::lbAudioAx_80024030,
                      at::TUL_JObjClearFlags, at::TUL_SisLib_803A70A0})
    f.stub(a);
  f.stub(at::gm_80160980, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80500F00; });
  const u32 panel = 0x80500E00;
  // The table has 12 bytes for a port. Its first word leads to the panel, whose own first word
  // leads to the text.
  f.set_u32(cs::at::mnCharSel_803F0E8C + 12 * 1, panel);
  f.set_u32(panel, 0x80500A00);
  const u32 s1 = cs::port_state_of(1);
  // Icon 6 against icon seen 25 makes this a new character, so the costume is searched for anew
  // and the 3 is not kept.
  f.set_bytes(s1 + cs::port_state::slot_type, {0, 0, 3, 6, 25});  // type, type seen, costume, icon, icon seen
  f.set_u8(cs::icon_of(6) + cs::icon::portrait_base, 7);
  // Port 0 shows icon 6 in costume 0: port 1 gets costume 1.
  f.set_bytes(cs::port_state_of(0) + cs::port_state::slot_type, {0, 0, 0, 6});
  f.cpu().regs.gpr[3] = 0x101;
  f.call(at::mnCharSel_8025DB34);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(rt::read8(cpu, s1 + cs::port_state::icon_seen), 6u);
  EXPECT_EQ(rt::read8(cpu, s1 + cs::port_state::costume), 1u);
  // The costume is byte 3 of the player entry, so the record has to follow the port state.
  EXPECT_EQ(rt::read8(cpu, cs::player_entry(kRecord, 1) + 3), 1u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A70A0)[0].arg(5), 0x80500F00u);
  EXPECT_EQ(f.calls_to(at::gm_80160980)[0].arg(3), 7u);  // the kind of icon 6
  const auto portraits = f.calls_to(at::mnCharSel_8025D5AC);
  ASSERT_EQ(portraits.size(), 2u);
  EXPECT_EQ(portraits[0].arg(5), 1u);
  // The portrait index is the costume times 30 plus the icon's base: 1 * 30 + 7 = 37.
  EXPECT_EQ(portraits[1].arg(4), 1u * 30 + 7);
  EXPECT_EQ(portraits[1].arg(5), 0u);
  EXPECT_EQ(rt::read8(cpu, 0x80500A00 + 0x4D), 0u);
}

}  // namespace
}  // namespace korv::game::mn_char_select_tokens_smoke
