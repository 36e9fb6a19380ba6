// The results screen on the port fixture: the canceled-match test, the page
// list look-up, a statistic page's rows and arrows, the panel text colour,
// and the panel queries of the player unit.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"

namespace korv::game::results_screen_smoke {
namespace {

namespace at {
// Drives the results screen's page, text, winner and panel routines on a port fixture and checks
// what they return, what they write to the screen state and which calls they make. SetUp stores
// the address of the result record in the state, and code that fetches the record follows that
// pointer unless a test stubs the fetch. Panels sit in the state from 0x98 on, 216 bytes per slot,
// and carry a page number, a frame counter and a scroll position that the paging tests change.
// Callees that would need real models or text are stubbed, and their recorded arguments show the
// result.
constexpr u32 gm_80160968 = 0x80160968;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 gm_WasMatchCanceled = 0x801743A4;
constexpr u32 fn_801743C4 = 0x801743C4;
constexpr u32 fn_80174468 = 0x80174468;
constexpr u32 fn_801748EC = 0x801748EC;
constexpr u32 fn_80174B4C = 0x80174B4C;
constexpr u32 fn_8017507C = 0x8017507C;
constexpr u32 fn_801791E4 = 0x801791E4;
constexpr u32 fn_801795D4 = 0x801795D4;
constexpr u32 fn_801796F0 = 0x801796F0;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
constexpr u32 TUL_SisLib_803A74F0 = 0x803A74F0;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 fn_80165418 = 0x80165418;
constexpr u32 fn_801654A0 = 0x801654A0;
constexpr u32 fn_8017556C = 0x8017556C;
constexpr u32 fn_80175880 = 0x80175880;
constexpr u32 fn_80176BF0 = 0x80176BF0;
constexpr u32 fn_801771C0 = 0x801771C0;
constexpr u32 fn_8017AD28 = 0x8017AD28;
constexpr u32 fn_80174380 = 0x80174380;
constexpr u32 fn_80174A60 = 0x80174A60;
constexpr u32 fn_80177B7C = 0x80177B7C;
constexpr u32 fn_80177DD0 = 0x80177DD0;
constexpr u32 fn_801785B0 = 0x801785B0;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
}  // namespace at

constexpr u32 kState = 0x8046DBE8;
constexpr u32 kResult = 0x80530000;
constexpr u32 kPageTable = 0x803D6878;
constexpr u32 kRows = 0x80531000;
constexpr u32 kViewResult = 0x8046E3D4;

struct ResultsScreen : ::testing::Test {
  testing::PortFixture f;
  // Source of made-up text addresses. The stubs add 0x100 before answering, so the first text is
  // 0x80540100 and no two are equal.
  u32 next_text = 0x80540000;
  void SetUp() override {
    f.register_unit("vantor/gm/gmresult");
    f.register_unit("vantor/gm/gmresultplayer");
    f.set_u32(kState + 0x94, kResult);
  }
  // Arguments go into r3, r4 and so on in list order. The call log is left alone, so counts add up
  // over several runs until a test calls clear_calls.
  u32 run(u32 addr, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(ResultsScreen, CanceledMatchAndPageLookUp) {
  // 0x107 counts as 7: just the low byte of the reason is compared.
  const struct { u32 reason, want; } cases[] = {{7, 1}, {8, 1}, {0x107, 1}, {6, 0}, {9, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(run(at::gm_WasMatchCanceled, {c.reason}), c.want) << c.reason;
  EXPECT_EQ(run(at::fn_80174274, {}), kResult);
  EXPECT_EQ(run(at::fn_801748EC, {0x80535000, 2, 3}), 0x8046E190u + 24);
  // List entries are 8 bytes apart with their key in the first byte. The first holds 0 and the
  // second 5, so a search for 5 gives the address of the second.
  f.set_u8(0x80535000, 0);
  f.set_u8(0x80535008, 5);
  EXPECT_EQ(run(at::fn_801748EC, {0x80535000, 5, 0}), 0x80535008u);
}

TEST_F(ResultsScreen, ConditionalRowNeedsItsCaption) {
  const u32 value_fn = 0x80536000, caption_fn = 0x80536100;
  u32 caption = 0;
  // A value of -1 is the answer that hides a conditional row, even when its caption exists.
  f.stub(value_fn, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFFFF; });
  f.stub(caption_fn, [&caption](rt::Cpu& cpu) { cpu.regs.gpr[3] = caption; });
  // Bit 0x8000 makes the row conditional. The value function at +4 may be null, and then the
  // caption function at +8 decides alone: caption 0 hides the row, 9 shows it.
  f.set_u16(kRows, 0x8000);
  f.set_u32(kRows + 4, 0);
  f.set_u32(kRows + 8, caption_fn);
  EXPECT_EQ(run(at::fn_801743C4, {1, kRows}), 0u);
  caption = 9;
  EXPECT_EQ(run(at::fn_801743C4, {1, kRows}), 1u);
  EXPECT_EQ(f.calls_to(caption_fn).back().arg(3), 1u);
  f.set_u32(kRows + 4, value_fn | 3);  // low bits cleared on the call
  EXPECT_EQ(run(at::fn_801743C4, {1, kRows}), 0u);
  // Without bit 0x8000 the row shows, although the value function still in place would answer -1.
  f.set_u16(kRows, 0x0012);
  EXPECT_EQ(run(at::fn_801743C4, {1, kRows}), 1u);
}

TEST_F(ResultsScreen, PageRowsStartAboveTheOriginAndSetTheArrows) {
  const u32 panel = kState + 0x98 + 216;  // slot 1
  f.set_u8(kState + 2, 3);
  f.set_u8(panel + 1, 0);  // page 0
  f.set_f32(panel + 4, 0.0f);
  f.set_f32(panel + 0xCC, 4.0f);
  f.set_f32(panel + 0xD0, 2.0f);
  f.set_f32(panel + 0xD4, 0.5f);
  // Not null, so the old text has to be released before new labels are made; the single call to
  // TUL_SisLib_803A5CC4 checked below is that release.
  f.set_u32(panel + 0x10, 0x80537000);  // an old label text
  f.set_u8(kPageTable, 0);
  // The loop below fills three rows, yet two labels are expected, so the last row of a page is not
  // drawn here.
  f.set_u8(kPageTable + 1, 3);  // rows 0 and 1 can show
  f.set_u32(kPageTable + 4, kRows);
  for (u32 j = 0; j < 3; ++j) f.set_u16(kRows + 16 * j, u16(100 + j));
  f.stub(at::TUL_SisLib_803A5CC4);
  // Says yes for whichever row is asked about, so the number of labels depends on the page table
  // and not on hidden rows.
  f.stub(at::fn_801743C4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(at::TUL_SisLib_803A5ACC, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = next_text += 0x100; });
  f.stub(at::TUL_SisLib_803A6754, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = next_text += 0x100; });
  f.stub(at::fn_80174468);
  run(at::fn_80174B4C, {kState, 1});
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A5CC4).size(), 1u);
  const auto labels = f.calls_to(at::TUL_SisLib_803A5ACC);
  ASSERT_EQ(labels.size(), 2u);
  // The panel's 2.0 at +0xD0 is y: -(2.0 + 1.75) = -3.75. The second row lies 1.75 further on, at
  // -2.0.
  EXPECT_FLOAT_EQ(f32(labels[0].farg(2)), -3.75f);  // y + 1.75, negated
  EXPECT_FLOAT_EQ(f32(labels[1].farg(2)), -2.0f);
  const auto rows = f.calls_to(at::fn_80174468);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].arg(8), 1u);
  EXPECT_EQ(rows[0].arg(3), 1u);
  // Page 0 of 3 with nothing scrolled: only the next-page arrow.
  EXPECT_EQ(rt::read8(f.cpu(), panel) & 0x78, 0x08u);
}

TEST_F(ResultsScreen, TeamColourIsLightenedAndFreeForAllIsWhite) {
  f.stub(at::gm_80160968, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0 ? 0xC82800FF : 0; });
  // Team mode is still off, so white comes back without the colour look-up being called.
  EXPECT_EQ(run(at::fn_8017507C, {0}), 0xFFFFFFFFu);
  EXPECT_TRUE(f.calls_to(at::gm_80160968).empty());
  f.set_u8(kResult + 6, 1);
  f.set_u8(kResult + 0x58 + 7, 0);
  // The channels 200, 40 and 0 become 255, 136 and 100, and alpha stays at 0xFF.
  EXPECT_EQ(run(at::fn_8017507C, {0}), 0xFF8864FFu);
  f.set_u8(kResult + 0x58 + 168 + 7, 2);
  // The team number is not passed straight on: team 2 asks for colour 3, while team 0 asks for
  // colour 0.
  run(at::fn_8017507C, {1});
  EXPECT_EQ(f.calls_to(at::gm_80160968).back().arg(3), 3u);
}

TEST_F(ResultsScreen, PlayersPlacedFirstAreCounted) {
  // Players 0, 2 and 3 placed first, player 1 not.
  for (u32 k = 0; k < 4; ++k) f.set_u8(kViewResult + 0x58 + 168 * k + 5, k == 1 ? 1 : 0);
  // One less than the number of first places, so three players give 2.
  EXPECT_EQ(run(at::fn_801795D4, {}), 2u);
  // Player 1 is not first and 7 is no player, so neither stops the count and both give the full 3.
  const struct { u32 n, want; } cases[] = {{0, 0}, {2, 1}, {3, 2}, {1, 3}, {7, 3}};
  for (const auto& c : cases) EXPECT_EQ(run(at::fn_801796F0, {c.n}), c.want) << c.n;
  // Slot type 3 takes player 2 out although the place is still 0. Players 0 and 3 remain, which
  // gives 1.
  f.set_u8(kViewResult + 0x58 + 168 * 2, 3);  // absent
  EXPECT_EQ(run(at::fn_801795D4, {}), 1u);
}

TEST_F(ResultsScreen, PanelsAreDueOnFrame160OrOnStartAfterACancel) {
  f.stub(at::fn_80174274, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kResult; });
  f.set_u32(kState + 8, 159);
  // Reason 7 is a canceled match, and the real gm_WasMatchCanceled reads it here since this test
  // does not stub it.
  f.set_u8(kResult + 4, 7);
  EXPECT_EQ(run(at::fn_801791E4, {}), 0u);
  // The pressed buttons are a big-endian word at +8, so 0x10 in the byte at +0x0A is bit 0x1000 of
  // that word.
  f.set_u8(0x804C20BC + 68 * 2 + 0x0A, 0x10);  // START on port 2
  EXPECT_EQ(run(at::fn_801791E4, {}), 1u);
  f.set_u8(0x804C1FAC + 68 * 2 + 0x41, 0xFF);  // its controller reports an error
  EXPECT_EQ(run(at::fn_801791E4, {}), 0u);
  // START on the failing controller no longer counts, so this 1 comes from the frame number alone.
  f.set_u32(kState + 8, 160);
  EXPECT_EQ(run(at::fn_801791E4, {}), 1u);
}

// The score and time lines print through their formats with the sign as a
// prefix and the time clamped to 99:59.
TEST_F(ResultsScreen, ScoreAndTimeLines) {
  const u32 text = 0x80538000;
  f.set_u32(kState + 0x98 + 0x8C, text);
  f.stub(at::gm_80160968, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(at::TUL_SisLib_803A6B98, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(at::TUL_SisLib_803A7548);
  f.stub(at::TUL_SisLib_803A74F0);
  // Leaves r3 as it was, so the score goes on to the print unclamped.
  f.stub(at::fn_8017AD28, [](rt::Cpu&) {});
  const struct {
    // A signed score prints as a prefix string and a magnitude: -12 passes the address of one
    // prefix and 12, and 7 passes another prefix and 7. Zero has a format of its own and no
    // prefix, so r6 is not checked for it.
    i32 score;
    u32 format, first, second;
  } scores[] = {{-12, 0x804D3F98, 0x804D3FA0, 12}, {7, 0x804D3F98, 0x804D3FA4, 7}, {0, 0x804D3F94, 0, 0}};
  for (const auto& c : scores) {
    f.clear_calls();
    f.set_u32(kResult + 0x58 + 0x2C, u32(c.score));
    run(at::fn_8017556C, {0});
    const auto printed = f.calls_to(at::TUL_SisLib_803A6B98);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].arg(3), text);
    EXPECT_EQ(printed[0].arg(4), c.format);
    EXPECT_EQ(printed[0].arg(5), c.first);
    if (c.score != 0) {
      EXPECT_EQ(printed[0].arg(6), c.second);
    }
  }
  f.set_u8(kState + 6, 3);                       // someone else is shown
  // The time is compared unsigned. Read as signed this would be -16 and slip under the limit; as
  // it is, it becomes 5999 = 99 * 60 + 59.
  f.set_u32(kResult + 0x58 + 0x28, 0xFFFFFFF0);  // clamps at 5999 seconds
  f.clear_calls();
  run(at::fn_80175880, {0});
  auto printed = f.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].arg(4), 0x803D68CCu);
  EXPECT_EQ(printed[0].arg(5), 99u);
  EXPECT_EQ(printed[0].arg(6), 59u);
  f.set_u8(kState + 6, 0);  // the shown winner's line has no time
  f.clear_calls();
  run(at::fn_80175880, {0});
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6B98)[0].arg(4), 0x804D3FA8u);
}

TEST_F(ResultsScreen, TeamWinnerIsTheMemberWithTheLowestKey) {
  f.stub(at::fn_80165418, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
  f.stub(at::fn_801654A0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.set_u8(kResult + 6, 1);
  // Team 1 wins, so player 1 with key 0 is passed over as a member of team 0. Of players 0, 2 and
  // 3 the lowest key is 3, shared by 2 and 3.
  const u8 team[] = {1, 0, 1, 1}, key[] = {5, 0, 3, 3};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u8(kResult + 0x58 + 168 * i + 7, team[i]);
    f.set_u8(kResult + 0x58 + 168 * i + 6, key[i]);
  }
  run(at::fn_801771C0, {kState});
  EXPECT_EQ(rt::read8(f.cpu(), kState + 4), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 5), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 6), 2u);  // the tie goes to the lower slot
  f.set_u8(kResult + 6, 0);
  // A value that cannot be a result, so a slot left over from the team run would not pass. With
  // teams off the shown slot is 2, the same as the first stub's answer.
  f.set_u8(kState + 6, 9);
  run(at::fn_801771C0, {kState});
  EXPECT_EQ(rt::read8(f.cpu(), kState + 6), 2u);
}

TEST_F(ResultsScreen, WinnerMarkKeepsOnlyTheSelectedPart) {
  const u32 joint5 = 0x80539000, first = joint5 + 0x100;
  // Hands out the same joint for any index by writing through the pointer in r4.
  f.stub(at::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x80539000); });
  f.stub(at::TUL_JObjSetFlagsAll);
  f.set_u32(joint5 + 0x10, first);
  // Three children chained through +0x08, 0x40 bytes apart, with a null pointer ending the chain.
  for (u32 k = 0; k < 3; ++k) f.set_u32(first + 0x40 * k + 0x08, k < 2 ? first + 0x40 * (k + 1) : 0);
  f.set_bytes(0x803B7B18, {9, 0, 4, 2});  // kind 4 shows child 2
  // The kind is taken from the low byte, so 0x104 selects the same entry as 4. The third child is
  // returned and the two others get the flags call.
  EXPECT_EQ(run(at::fn_80176BF0, {0x80530800, 0x104, 0}), first + 0x80);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).size(), 2u);
  f.clear_calls();
  EXPECT_EQ(run(at::fn_80176BF0, {0x80530800, 4, 1}), 0u);  // the fixed part 11 is missing
  // With no part to keep, all three children get the flags call.
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).size(), 3u);
}

TEST_F(ResultsScreen, PanelPagesTurnByButtonOrByTimer) {
  const u32 panel = 0x8046DC80 + 216;  // slot 1
  const u32 pad = 0x804C20BC + 68;
  f.stub(at::fn_80174380);
  f.stub(at::fn_80174A60, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 14; });
  f.set_u8(kState + 2, 3);
  f.set_u8(kPageTable, 1);
  f.set_u32(pad + 8, 0x0100);  // next page
  // A scroll position left from the old page, so the turn has to be seen setting it back to 0.
  f.set_f32(panel + 4, 2.5f);
  EXPECT_EQ(run(at::fn_80177B7C, {1}), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), panel + 1), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), panel + 4), 0u);
  EXPECT_EQ(f.calls_to(at::fn_80174380).size(), 1u);
  f.set_u32(pad + 8, 0);
  // Full deflection moves the scroll by 0.2 in the opposite sign of the stick: -1.0 takes it from
  // 0 to 0.2.
  f.set_f32(pad + 0x24, -1.0f);  // scroll down by 0.2
  EXPECT_EQ(run(at::fn_80177B7C, {1}), 1u);
  EXPECT_FLOAT_EQ(f32(ppc::single_to_double(rt::read32(f.cpu(), panel + 4))), 0.2f);
  f.set_f32(pad + 0x24, 0.29f);  // inside the dead zone
  EXPECT_EQ(run(at::fn_80177B7C, {1}), 0u);

  // Automatic paging: page 0 turns to page 1 after its 181st frame.
  f.set_u8(pad + 0x41, 1);
  f.set_u8(panel + 1, 0);
  f.set_u16(panel + 2, 181);
  EXPECT_EQ(run(at::fn_80177DD0, {1}), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), panel + 1), 1u);
  // The counter starts again with the new page; otherwise the next frame would turn it once more.
  EXPECT_EQ(rt::read16(f.cpu(), panel + 2), 0u);
  EXPECT_EQ(run(at::fn_80177DD0, {1}), 1u);  // then scrolls by 0.05
  // The scroll stood at 0.2 from the stick test. One step of 0.05 ends at 0.05 and not 0.25, so
  // the turn also put it back to 0.
  EXPECT_FLOAT_EQ(f32(ppc::single_to_double(rt::read32(f.cpu(), panel + 4))), 0.05f);
}

TEST_F(ResultsScreen, PanelModelKeepsTheVariantOfTheResultKind) {
  f.stub(at::fn_80174274, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kResult; });
  // Encodes the joint index in the address, so a recorded argument of 0x80600015 means joint 21.
  f.stub(at::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x80600000 + cpu.regs.gpr[5]); });
  for (const u32 callee : {0x8036F6B4u, 0x80364C08u, 0x80370928u, 0x8022F3D8u}) f.stub(callee);
  const struct {
    u8 kind;
    u32 kept;
  } cases[] = {{0, 21}, {1, 17}, {2, 12}, {3, 16}, {9, 21}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kResult + 5, c.kind);
    // The byte is read as signed, so 0xFF is -1.
    f.set_u8(kResult + 0x0C, 0xFF);
    f.cpu().regs.gpr[3] = 0x80601000;
    f.set_u32(0x80601000 + 0x28, 0x80602000);
    f.call(at::fn_801785B0);
    EXPECT_EQ(f.calls_to(at::TUL_JObjRemoveAnimAll).size(), 3u);
    const auto each = f.calls_to(at::TUL_ForeachAnim);
    ASSERT_EQ(each.size(), 4u);
    EXPECT_EQ(each[1].arg(3), 0x80600000u + c.kept) << int(c.kind);
    EXPECT_EQ(each[1].farg(1), 1.0);  // |-1| as the start frame
  }
}

}  // namespace
}  // namespace korv::game::results_screen_smoke
