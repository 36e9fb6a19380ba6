// The stage-clear tally on the port fixture: the mode mask, the score
// components, the entry's record and final score, the counters of the
// score displays, the bonus list rows, the draw hook and the frame process.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::gm_clear_tally_smoke {
namespace {

namespace at {
// Guest addresses in ascending order. Where a name contains an address, the constant has the same
// value, so a mistyped digit shows up by comparing the two.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_8001204C = 0x8001204C;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lb_800122C8 = 0x800122C8;
constexpr u32 lb_800138CC = 0x800138CC;
constexpr u32 lb_800138D8 = 0x800138D8;
constexpr u32 lb_800138EC = 0x800138EC;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 Camera_8002F7AC = 0x8002F7AC;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 fn_801689E4 = 0x801689E4;
constexpr u32 fn_80168A6C = 0x80168A6C;
constexpr u32 fn_80168F2C = 0x80168F2C;
constexpr u32 fn_80168F7C = 0x80168F7C;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_8016B774 = 0x8016B774;
constexpr u32 fn_8016F140 = 0x8016F140;
constexpr u32 fn_8016F160 = 0x8016F160;
constexpr u32 fn_8016F180 = 0x8016F180;
constexpr u32 fn_8016F1F0 = 0x8016F1F0;
constexpr u32 fn_8016F344 = 0x8016F344;
constexpr u32 fn_8016F39C = 0x8016F39C;
constexpr u32 fn_8016F548 = 0x8016F548;
constexpr u32 fn_8016F740 = 0x8016F740;
constexpr u32 fn_8016F870 = 0x8016F870;
constexpr u32 fn_8016F9A8 = 0x8016F9A8;
constexpr u32 fn_8016FAD4 = 0x8016FAD4;
constexpr u32 fn_8016FFD4 = 0x8016FFD4;
constexpr u32 fn_801701C0 = 0x801701C0;
constexpr u32 fn_80171A88 = 0x80171A88;
// From here to fn_80180AC0 come the functions under test. They are left out of kCallees on
// purpose: a default stub would replace the very code that run is meant to execute. Tests that
// check one of them alone stub the others as needed.
constexpr u32 fn_8017F008 = 0x8017F008;
constexpr u32 fn_8017F09C = 0x8017F09C;
constexpr u32 fn_8017F14C = 0x8017F14C;
constexpr u32 fn_8017F1B8 = 0x8017F1B8;
constexpr u32 fn_8017F294 = 0x8017F294;
constexpr u32 fn_8017F2A4 = 0x8017F2A4;
constexpr u32 fn_8017F47C = 0x8017F47C;
constexpr u32 fn_8017F608 = 0x8017F608;
constexpr u32 fn_8017FA1C = 0x8017FA1C;
constexpr u32 fn_8017FBA4 = 0x8017FBA4;
constexpr u32 fn_8017FE54 = 0x8017FE54;
constexpr u32 fn_8017FF1C = 0x8017FF1C;
constexpr u32 fn_801803FC = 0x801803FC;
constexpr u32 fn_80180630 = 0x80180630;
constexpr u32 fn_80180AC0 = 0x80180AC0;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A36C0 = 0x801A36C0;
constexpr u32 Ground_801C1DD4 = 0x801C1DD4;
constexpr u32 Ground_801C1DE4 = 0x801C1DE4;
constexpr u32 grPushOn_80219204 = 0x80219204;
constexpr u32 un_802FF128 = 0x802FF128;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_AObjSetCurrentFrame = 0x8036533C;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
}  // namespace at

// The tally's record, 0x120 bytes long. Values come with the last shown value and often a frame
// count beside them: component A at +0xD0, +0xD4, +0xD8, B at +0xDC, +0xE0, +0xE4, the total at
// +0xF0, +0xF4, +0xF8. The running score is at +0xFC, the last shown one at +0x100 and the final
// one at +0x104. The signed multipliers of A and B are the halfwords at +0x108 and +0x10A.
constexpr u32 kD = 0x80472D28;
// Signed amount added to the running score on each call of the final score counter.
constexpr u32 kStep = 0x804D65C0;
constexpr u32 kController = 0x8046B6A0;
// Byte +4 switches the components: bit 0x02 for A, bit 0x01 for B.
constexpr u32 kRulesCopy = kController + 0x24C8;
constexpr u32 kResult = 0x8046B8EC;
constexpr u32 kStartRules = 0x80520000;
// Pad records, 68 bytes for each port, with the button word read at +8.
constexpr u32 kPads = 0x804C1FAC;

// Every callee of the unit outside it, each answering 0 unless a test says otherwise.
constexpr u32 kCallees[] = {
    at::lbLang_IsSavedLanguageUS, at::lb_8000B1CC, at::memzero, at::lb_80011AC4, at::lb_80011E24, at::lb_8001204C,
    at::lb_800121FC, at::lb_800122C8, at::lb_800138CC, at::lb_800138D8, at::lb_800138EC, at::lbArchive_80016DBC,
    at::lbAudioAx_80023F28, at::lbAudioAx_80024030, at::Camera_8002F7AC, at::Player_GetPlayerSlotType,
    at::Player_GetPadPort, at::fn_801689E4, at::fn_80168A6C, at::fn_80168F2C, at::fn_80168F7C,
    at::gmVs_GetSceneController, at::gm_GetStartVantorRules, at::gm_8016B774, at::fn_8016F140, at::fn_8016F160,
    at::fn_8016F180, at::fn_8016F1F0, at::fn_8016F344, at::fn_8016F39C, at::fn_8016F548, at::fn_8016F740,
    at::fn_8016F870, at::fn_8016F9A8, at::fn_8016FAD4, at::fn_8016FFD4, at::fn_801701C0, at::fn_80171A88,
    at::gm_GetButtonsTriggered, at::gm_801A36C0, at::Ground_801C1DD4, at::Ground_801C1DE4, at::grPushOn_80219204,
    at::un_802FF128, at::OSReport, at::TUL_AObjSetRate, at::TUL_AObjSetCurrentFrame, at::TUL_CObjLoadDesc,
    at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjLoadJoint, at::TUL_JObjGetFlags,
    at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_Randi, at::__assert, at::TUL_GObj_SetupProc,
    at::GObj_Create, at::GObj_SetupGXLink, at::GObj_SetupGXLinkMax, at::TUL_GObjObject_80390A70,
    at::TUL_SisLib_803A5ACC, at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A611C, at::TUL_SisLib_803A62A0,
    at::TUL_SisLib_803A6368, at::TUL_SisLib_803A6754, at::TUL_SisLib_803A6B98, at::TUL_SisLib_803A70A0,
    at::TUL_SisLib_803A7548,
};

// Runs the unit's functions against guest memory with their callees stubbed. A test writes the
// record's fields, calls a function through run, then reads the fields back and looks at the
// recorded arguments.
struct ClearTallySmoke : ::testing::Test {
  testing::PortFixture f;
  // Last text address handed out. Both text makers advance it by 0x100, so each new text gets its
  // own memory and field writes to one can't land in another.
  u32 next_text = 0x80540000;
  void SetUp() override {
    f.register_unit("vantor/gm/gmregclear");
    // The default has to be set first, as the stubs below replace it for the callees that must
    // return a usable address or mode.
    for (const u32 callee : kCallees) f.stub(callee, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.stub(at::gmVs_GetSceneController, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kController; });
    f.stub(at::gm_8016B774, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kResult; });
    f.stub(at::gm_GetStartVantorRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kStartRules; });
    answer(at::fn_80171A88, 1);  // mode mask 1
    f.stub(at::TUL_SisLib_803A6754, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = next_text += 0x100; });
    f.stub(at::TUL_SisLib_803A5ACC, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = next_text += 0x100; });
  }
  // The value is captured by copy, so the stub stays valid after answer returns and may outlive
  // the caller's variable.
  void answer(u32 callee, u32 value) {
    f.stub(callee, [value](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; });
  }
  // Puts the arguments into r3, r4 and so on, and returns r3 after the call. Registers beyond the
  // given arguments are not set, and floating-point arguments have to be written to fpr
  // beforehand. For a function without a result the returned value means nothing.
  u32 run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Widened to u32 so that a failed check prints a number and not a character.
  u32 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  size_t count(u32 callee) { return f.calls_to(callee).size(); }
};

TEST_F(ClearTallySmoke, ModeMaskFinalScoreAndConfirmFlag) {
  // Seven modes have a bit of their own, and not in mode order: 2 gives 0x08 but 3 gives 0x04.
  // Modes 0, 5, 9 and 0xFFFFFFFF have none and get 0xFD, which is those seven bits together.
  const struct { u32 mode, mask; } masks[] = {{0, 0xFD}, {1, 0x01}, {2, 0x08}, {3, 0x04}, {4, 0x10}, {5, 0xFD},
                                              {6, 0x80}, {7, 0x20}, {8, 0x40}, {9, 0xFD}, {0xFFFFFFFF, 0xFD}};
  for (const auto& c : masks) {
    answer(at::fn_80171A88, c.mode);
    EXPECT_EQ(run(at::fn_8017F008), c.mask) << c.mode;
  }
  // The top bit is set to show that the score comes back as the plain word.
  f.set_u32(kD + 0x104, 0x87654321);
  EXPECT_EQ(run(at::fn_8017F294), 0x87654321u);
  // Only the exact value 1 counts as confirmed; 2 and 0xFF must read as 0, so a test for nonzero
  // would be wrong.
  const struct { u8 flag; u32 want; } flags[] = {{1, 1}, {0, 0}, {2, 0}, {0xFF, 0}};
  for (const auto& c : flags) {
    f.set_u8(kD + 0x116, c.flag);
    EXPECT_EQ(run(at::fn_80180AC0), c.want) << int(c.flag);
  }
}

TEST_F(ClearTallySmoke, ComponentsAAndB) {
  f.set_u16(kD + 0x108, 200);
  // The multiplier is read as a signed halfword; taken as unsigned, 12 would give 784176 and not
  // -1200.
  f.set_u16(kD + 0x10A, 0xFF9C);  // -100
  // A is count times multiplier, 7 * 200 = 1400, and falls to 0 as soon as one condition fails:
  // bit 0x02 missing in rules4, rules0 set to 1, kind 3, kind 1 without from_zero, or a negative
  // count. Each row changes one thing, so a failure points at its condition.
  const struct {
    u8 rules0, rules4, kind3, kind1, from_zero;
    i32 count, want;
  } a_cases[] = {
      {0x00, 0x02, 0, 0, 0, 7, 1400}, {0x00, 0x00, 0, 0, 0, 7, 0},  {0x01, 0x02, 0, 0, 0, 7, 0},
      {0x00, 0x02, 1, 0, 0, 7, 0},    {0x00, 0x02, 0, 1, 0, 7, 0},  {0x00, 0x02, 0, 1, 1, 7, 1400},
      {0x00, 0x02, 0, 0, 0, -3, 0},
  };
  for (const auto& c : a_cases) {
    f.set_u8(kRulesCopy, c.rules0);
    f.set_u8(kRulesCopy + 4, c.rules4);
    f.set_u8(kD + 0x118, c.kind3);
    f.set_u8(kD + 0x11A, c.kind1);
    f.set_u8(kD + 0x11B, c.from_zero);
    f.set_u32(kController + 0x28, u32(c.count));
    EXPECT_EQ(i32(run(at::fn_8017F09C)), c.want) << c.count << " " << int(c.rules4) << int(c.kind1);
  }
  // B takes its value from +0x98 of the block and stops it at 9999 before multiplying: 10000 gives
  // 9999 * -100 = -999900. There is no such stop below, so -5 gives 500.
  const struct { u8 rules4; i32 value, want; } b_cases[] = {
      {0x01, 12, -1200}, {0x01, 10000, -999900}, {0x01, -5, 500}, {0x00, 12, 0}};
  const u32 block = 0x80530000;
  for (const auto& c : b_cases) {
    f.set_u8(kRulesCopy + 4, c.rules4);
    f.set_u32(block + 0x98, u32(c.value));
    EXPECT_EQ(i32(run(at::fn_8017F14C, {block})), c.want) << c.value;
  }
}

TEST_F(ClearTallySmoke, ComponentCMarksEarnedBonusesAndSums) {
  // Ids below 3 are match-result bonuses (table value above 214), the others
  // flag bonuses; only even ids meet the mode, ids 0 and 4 hold.
  f.stub(at::fn_8016F1F0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] < 3 ? 215 : 214; });
  // The answer is a mask tested against mode mask 1: 0x101 shares that bit, 0x100 does not, so odd
  // ids drop out before their condition is asked for.
  f.stub(at::fn_8016F180, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = (cpu.regs.gpr[3] & 1) == 0 ? 0x101 : 0x100; });
  // Match-result bonuses are asked here with the id in r5, flag bonuses in the next stub with the
  // id in r4. Id 2 meets the mode but gets 0, so it is asked and not marked.
  f.stub(at::fn_801701C0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[5] == 0 ? 1 : 0; });
  f.stub(at::fn_8016F160, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == 4 ? 1 : 0; });
  answer(at::fn_8016FFD4, 1234);
  EXPECT_EQ(run(at::fn_8017F1B8), 1234u);
  // One lookup for each id from 0 to 255.
  EXPECT_EQ(count(at::fn_8016F1F0), 256u);
  // The mode is read once for each of the 256 ids and once more for the mask handed to the sum.
  EXPECT_EQ(count(at::fn_80171A88), 257u);
  // Marking must come from the ids that hold, one from each group: 0 as a match-result bonus, 4 as
  // a flag bonus.
  const auto marked = f.calls_to(at::fn_8016F140);
  ASSERT_EQ(marked.size(), 2u);
  EXPECT_EQ(marked[0].arg(3), 0u);
  EXPECT_EQ(marked[1].arg(3), 4u);
  const auto held = f.calls_to(at::fn_801701C0);
  ASSERT_EQ(held.size(), 2u);  // ids 0 and 2
  EXPECT_EQ(held[1].arg(3), kResult);
  EXPECT_EQ(held[1].arg(4), 0u);
  const auto sum = f.calls_to(at::fn_8016FFD4).at(0);
  EXPECT_EQ(sum.arg(3), kResult);
  EXPECT_EQ(sum.arg(4), 1u);
  EXPECT_EQ(sum.arg(5), 0u);
}

// One run of the entry. The final score is score + carried + A + B + C, held between 0 and
// 999999999, and the step is a tenth of the way from score + carried to it, cut toward zero.
struct EntryCase {
  u32 score, carried;
  i32 a_count, b_value, c_sum;
  u32 final_score;
  i32 step;
};

TEST_F(ClearTallySmoke, EntryFillsTheRecordAndClampsTheFinalScore) {
  // The model builder and the list texts have tests of their own; here only the arguments they
  // receive matter.
  f.stub(at::fn_801803FC);
  f.stub(at::fn_8017F2A4);
  answer(at::GObj_Create, 0x80539000);
  f.stub(at::fn_8016F1F0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.set_u8(kRulesCopy + 4, 0x03);  // components A and B on
  f.set_u8(kRulesCopy, 0);
  answer(at::fn_8016F9A8, 3);
  f.set_u8(kStartRules + 1, 0x40);
  f.set_u16(kResult + 0x66, 0x8001);
  // With multipliers of 100 the first case adds 500 + 2000 + 300. The third would be 100 - 5000,
  // so it stops at 0 with step (0 - 100) / 10 = -10. The last would pass the upper limit, so only
  // 999 are left to count and the step is 99.
  const EntryCase cases[] = {
      {1000, 0, 5, 20, 300, 1000 + 500 + 2000 + 300, (500 + 2000 + 300) / 10},
      {1000, 7, 5, 20, 300, 7 + 1000 + 2800, (3807 - 1007) / 10},
      {100, 0, 0, -50, 0, 0, -10},
      {999999000, 0, 100, 0, 0, 999999999, 99},
  };
  for (const EntryCase& c : cases) {
    // Calls are forgotten before each case, so the checks after the loop, which take the first
    // recorded call, look at the last case alone.
    f.clear_calls();
    f.set_u32(kController + 0x28, u32(c.a_count));
    f.set_u32(kResult + 0x98, u32(c.b_value));
    answer(at::fn_8016FFD4, u32(c.c_sum));
    run(at::fn_80180630, {c.score, c.carried, 0, 1, kResult});
    EXPECT_EQ(word(kD + 0x104), c.final_score) << c.score;
    EXPECT_EQ(i32(word(kStep)), c.step) << c.score;
    // The running score starts without the components; the final score counter adds them step by
    // step.
    EXPECT_EQ(word(kD + 0xFC), c.score + c.carried);
    EXPECT_EQ(word(kD + 0xCC), c.carried);
    EXPECT_EQ(word(kD + 0xD0), u32(c.a_count * 100));
    EXPECT_EQ(word(kD + 0xE8), u32(c.c_sum));
  }
  // The whole record is cleared first. The callee is a stub that clears nothing, so only the
  // request is checked, and fields the entry doesn't write keep their old contents from case to
  // case.
  const auto zero = f.calls_to(at::memzero).at(0);
  EXPECT_EQ(zero.arg(3), kD);
  EXPECT_EQ(zero.arg(4), 0x120u);
  // All ones as the last shown value make the first counter call see a change, unless the value
  // itself is -1.
  for (const u32 off : {0xD4u, 0xE0u, 0xECu, 0xF4u, 0x100u}) EXPECT_EQ(word(kD + off), 0xFFFFFFFFu) << off;
  EXPECT_EQ(byte(kD + 0x117), 1u);
  EXPECT_EQ(byte(kD + 0xC8), 0u);
  EXPECT_EQ(byte(kD + 0x114), 1u);
  EXPECT_EQ(byte(kD + 0x11E), 1u);
  EXPECT_EQ(byte(kD + 0x11F), 1u);
  const auto banner = f.calls_to(at::un_802FF128).at(0);
  EXPECT_EQ(banner.arg(3), 90u);
  EXPECT_EQ(banner.arg(4), 430u);
  // The halfword arrives zero-extended; sign extension would have made it 0xFFFF8001.
  EXPECT_EQ(banner.arg(5), 0x8001u);
  EXPECT_EQ(banner.arg(6), 5u);
  EXPECT_EQ(rt::read16(f.cpu(), kResult + 0x66), 0x8001u);
  const auto model = f.calls_to(at::fn_801803FC).at(0);
  EXPECT_EQ(model.arg(3), kD);
  const auto texts = f.calls_to(at::fn_8017F2A4).at(0);
  // The list record begins at +0x84 inside the tally record, and its position is passed in f1 and
  // f2.
  EXPECT_EQ(texts.arg(3), kD + 0x84);
  EXPECT_EQ(texts.farg(1), 264.0);
  EXPECT_EQ(texts.farg(2), 211.0);
  // This is where the draw hook is handed over, so it only runs once the entry has been called.
  EXPECT_EQ(f.calls_to(at::lb_800138CC).at(0).arg(4), at::fn_8017FE54);
  const auto screen = f.calls_to(at::lb_800138EC).at(0);
  EXPECT_EQ(screen.arg(3), kD + 0x30);
  EXPECT_EQ(screen.farg(3), 1.0);
  EXPECT_EQ(rt::read64(f.cpu(), 0x80539000 + 0x20), 0x4C00u);  // the camera's render passes
}

TEST_F(ClearTallySmoke, EntryOfKindThreeOnThePushOnStage) {
  f.stub(at::fn_801803FC);
  f.stub(at::fn_8017F2A4);
  answer(at::GObj_Create, 0x80539000);
  f.set_u8(kController + 0x08, 6);
  f.set_u8(kStartRules + 1, 0x40);
  f.set_u16(kResult + 0x66, 9);
  answer(at::Ground_801C1DD4, 0x80533000);
  f.stub(at::grPushOn_80219204, [](rt::Cpu& cpu) {
    // The callee answers through two pointers: the points go to r4's target, and a word holding h
    // goes to r5's.
    rt::write32(cpu, cpu.regs.gpr[4], 4000);
    rt::write32(cpu, cpu.regs.gpr[5], 0x00050000);  // h from its low half: 0
  });
  run(at::fn_80180630, {2000, 0, 3, 0, kResult});
  // The object found by Ground_801C1DD4 must be the one that is asked for its score.
  EXPECT_EQ(f.calls_to(at::grPushOn_80219204).at(0).arg(3), 0x80533000u);
  EXPECT_EQ(byte(kD + 0x118), 1u);
  // Kind 3 uses a multiplier of 500, against 100 for kind 0.
  EXPECT_EQ(rt::read16(f.cpu(), kD + 0x108), 500u);
  // The stage's own 4000 takes the place of the component total, so the final score is 2000 + 4000
  // = 6000.
  EXPECT_EQ(word(kD + 0xF0), 4000u);
  EXPECT_EQ(word(kD + 0x104), 6000u);
  EXPECT_EQ(byte(kD + 0x117), 0u);
  EXPECT_EQ(byte(kD + 0xC8), 1u);
  EXPECT_EQ(count(at::un_802FF128), 0u);  // h is 0
  // The 9 set above must be overwritten by the stage's h, and that 0 is also why the call checked
  // above is left out.
  EXPECT_EQ(rt::read16(f.cpu(), kResult + 0x66), 0u);
  EXPECT_EQ(count(at::fn_8016F9A8), 0u);
}

// Starts at 70 with a step of 20 and a goal of 100. The first call shows 90; the second would
// reach 110, so it stops at 100 and sets the done flag at +0x115. The result is 1 while the joint
// is visible and 0 when it is hidden.
TEST_F(ClearTallySmoke, FinalScoreCounterStepsAndStops) {
  f.set_u32(kD + 0x0C, 0x80534000);
  f.set_u32(kD + 0x104, 100);
  f.set_u32(kD + 0xFC, 70);
  f.set_u32(kD + 0x100, 0xFFFFFFFF);
  f.set_u32(kStep, 20);
  EXPECT_EQ(run(at::fn_8017FA1C, {kD}), 1u);
  EXPECT_EQ(word(kD + 0xFC), 90u);
  EXPECT_EQ(byte(kD + 0x115), 0u);
  EXPECT_EQ(word(kD + 0x100), 90u);
  const auto format = f.calls_to(at::TUL_SisLib_803A6B98).at(0);
  EXPECT_EQ(format.arg(5), 90u);
  // The format callee is variadic, and PowerPC callers tell such a function whether floating-point
  // arguments are passed; here there are none.
  EXPECT_FALSE(format.float_args());
  EXPECT_EQ(run(at::fn_8017FA1C, {kD}), 1u);
  EXPECT_EQ(word(kD + 0xFC), 100u);
  EXPECT_EQ(byte(kD + 0x115), 1u);
  EXPECT_EQ(count(at::TUL_SisLib_803A5CC4), 1u);  // the first text dropped for the second
  const u32 t = word(kD + 0x80);
  // The expected value goes through the same single-precision steps as the code, so the comparison
  // can be exact. Subtracting from -0.0 negates the number.
  EXPECT_EQ(single(t + 0x04), ppc::fsubs(-0.0, ppc::to_single(30.6)));
  EXPECT_EQ(single(t), 16.0f);
  // A hidden joint drops the text and counts one below the running score.
  answer(at::TUL_JObjGetFlags, 0x10);
  EXPECT_EQ(run(at::fn_8017FA1C, {kD}), 0u);
  EXPECT_EQ(word(kD + 0x80), 0u);
  // 99 differs from the running 100, so once the joint is visible again the next call sees a
  // change and makes the text anew.
  EXPECT_EQ(word(kD + 0x100), 99u);
}

// The frame count before the call selects what is shown: at 0 the carried 11, at 11 the components
// A + B = 20 + 30 = 50, at 31 the total of -10.
TEST_F(ClearTallySmoke, TotalCounterShowsCarriedThenComponentsThenTotal) {
  f.set_u32(kD + 0x08, 0x80534000);
  f.set_u32(0x80534000 + 0x0C, 0x80534100);  // the parent
  // The parent's two scale factors. The text's scale is 0.1 and 0.065 times these, so different
  // values here reveal a swap of the axes.
  f.set_f32(0x80534100 + 0x2C, 2.0f);
  f.set_f32(0x80534100 + 0x30, 4.0f);
  f.set_u32(kD + 0xCC, 11);
  f.set_u32(kD + 0xD0, 20);
  f.set_u32(kD + 0xDC, 30);
  f.set_u32(kD + 0xF0, 0xFFFFFFF6);  // -10
  // Equal to the total, so the changed-total branch stays out and the first format call is the one
  // chosen by the frame count.
  f.set_u32(kD + 0xF4, 0xFFFFFFF6);
  const struct { u32 frames, format, arg5, arg6; } cases[] = {
      {0, 0x804D4080, 0x804D4088, 11}, {11, 0x804D4080, 0x804D4088, 50},
      {31, 0x804D4064, 0xFFFFFFF6, 0xFFFFFFF6}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kD + 0xF8, c.frames);
    run(at::fn_8017FBA4, {kD});
    const auto format = f.calls_to(at::TUL_SisLib_803A6B98).at(0);
    EXPECT_EQ(format.arg(4), c.format) << c.frames;
    EXPECT_EQ(format.arg(5), c.arg5) << c.frames;
    EXPECT_EQ(format.arg(6), c.arg6) << c.frames;
    EXPECT_EQ(word(kD + 0xF8), c.frames + 1);
    const auto scale = f.calls_to(at::TUL_SisLib_803A7548).at(0);
    EXPECT_EQ(scale.farg(1), ppc::fmuls(ppc::to_single(0.1), 2.0));
    EXPECT_EQ(scale.farg(2), ppc::fmuls(ppc::to_single(0.065), 4.0));
  }
  f.set_u32(0x80534000 + 0x0C, 0);
  f.clear_calls();
  // The assertion returns here, yet the run must still end in a throw and not go on with a null
  // parent.
  f.stub(at::__assert, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  EXPECT_ANY_THROW(run(at::fn_8017FBA4, {kD}));
  const auto asserted = f.calls_to(at::__assert).at(0);
  EXPECT_EQ(asserted.arg(3), 0x804D4070u);
  // Arguments of an assertion: file name, line number, then the failed condition's text.
  EXPECT_EQ(asserted.arg(4), 875u);
  EXPECT_EQ(asserted.arg(5), 0x804D4078u);
}

// For its first frames a component appears as a product: 1500 with multiplier 300 is passed as 5
// and 300. From the 60th call on it is passed as one number.
TEST_F(ClearTallySmoke, ComponentCounterSplitsTheValueThenShowsIt) {
  f.set_u32(kD + 0xD0, 1500);
  f.set_u32(kD + 0xD4, 0xFFFFFFFF);
  f.set_u16(kD + 0x108, 300);
  f.set_u32(kD + 0xDC, 0xFFFFFFFF);  // equal to the shown value: never shown
  f.set_u32(kD + 0xE0, 0xFFFFFFFF);
  run(at::fn_8017F608, {kD});
  auto format = f.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(format.size(), 1u);
  EXPECT_EQ(format[0].arg(4), 0x804D4068u);
  EXPECT_EQ(format[0].arg(5), 5u);
  EXPECT_EQ(format[0].arg(6), 300u);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A7548).at(0).farg(1), ppc::single_to_double(0x3DB851EB));  // 0.09, one below the nearest single
  // The value doesn't count as shown while it is split, so the next frames go on updating the
  // text; only the full form stores it.
  EXPECT_EQ(word(kD + 0xD4), 0xFFFFFFFFu);
  EXPECT_EQ(word(kD + 0xD8), 1u);
  const auto labels = f.calls_to(at::TUL_SisLib_803A6368);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[1].arg(4), 3u);
  EXPECT_EQ(single(word(kD + 0x74) + 8), 0.0f);  // the placement's z replaces -10.0
  // 59 calls made, so the next one is the 60th and changes to the full value.
  f.set_u32(kD + 0xD8, 59);
  f.clear_calls();
  run(at::fn_8017F608, {kD});
  format = f.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(format.size(), 1u);
  EXPECT_EQ(format[0].arg(4), 0x804D4064u);
  EXPECT_EQ(format[0].arg(5), 1500u);
  EXPECT_EQ(word(kD + 0xD4), 1500u);
  EXPECT_EQ(count(at::TUL_SisLib_803A5ACC), 0u);  // labels kept
  // A zero multiplier divides to 0 (-1 for a negative value).
  f.set_u16(kD + 0x108, 0);
  // -16 over a multiplier of 0 must give -1. In C++ such a division is undefined, so the port has
  // to handle it explicitly to get the platform's result.
  f.set_u32(kD + 0xD0, 0xFFFFFFF0);
  f.set_u32(kD + 0xD8, 0);
  f.clear_calls();
  run(at::fn_8017F608, {kD});
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6B98).at(0).arg(5), 0xFFFFFFFFu);
}

TEST_F(ClearTallySmoke, ListRowsStopAtARepeatAndWriteTheTotal) {
  const u32 t = kD + 0x84;
  f.set_u32(t, 0x80535000);
  // The points shown for each row are kept from +0x20, one word a row. Row 1 already holds its
  // value of -5, so it must not be written again.
  f.set_u32(t + 0x20 + 4, 0xFFFFFFFB);  // row 1 already shows -5
  // Earned ids 3 and 9, then the highest (9) again.
  f.stub(at::fn_8016F548, [](rt::Cpu& cpu) {
    // Any argument above 3 gives 9, so the search after 9 returns 9 again, and that repeat is what
    // ends the rows.
    const u32 s = cpu.regs.gpr[4];
    cpu.regs.gpr[3] = s <= 3 ? 3 : 9;
  });
  f.stub(at::fn_8016FAD4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == 3 ? 40 : 0xFFFFFFFB; });
  answer(at::fn_8016FFD4, 0xFFFFFFF9);
  // The upper half of the second argument must be ignored: 0x10002 reaches the row names as 2. The
  // result 3 comes from the last search, and the stub gives it only for arguments up to 3.
  EXPECT_EQ(run(at::fn_8017F47C, {t, 0x10002}), 3u);
  const auto names = f.calls_to(at::fn_8016F39C).at(0);
  EXPECT_EQ(names.arg(3), t + 4);
  EXPECT_EQ(names.arg(5), 7u);
  EXPECT_EQ(names.arg(6), 2u);
  const auto lines = f.calls_to(at::TUL_SisLib_803A70A0);
  ASSERT_EQ(lines.size(), 2u);  // row 0, then the total; row 1 unchanged
  EXPECT_EQ(lines[0].arg(4), 0u);
  EXPECT_EQ(lines[0].arg(5), 0x804D4064u);
  EXPECT_EQ(lines[0].arg(6), 40u);
  EXPECT_EQ(lines[1].arg(4), 7u);
  EXPECT_EQ(lines[1].arg(5), 0x804D4058u);
  // A negative total uses another format, with an extra pointer argument and the magnitude, so -7
  // is passed as 7.
  EXPECT_EQ(lines[1].arg(6), 0x804D4060u);
  EXPECT_EQ(lines[1].arg(7), 7u);
  // The points written are stored, so an unchanged row is skipped on the next call.
  EXPECT_EQ(word(t + 0x20), 40u);
  EXPECT_EQ(count(at::fn_8016F548), 4u);  // rows 0, 1, the repeat, the result
}

TEST_F(ClearTallySmoke, DrawHookFadeAndEffect) {
  const u32 g = 0x80536000, x = 0x80536100;
  // The hook goes from the object at +0x2C to a second block, passes on that block's word at +0x1C
  // and writes the effect strength to +0x20.
  f.set_u32(g + 0x2C, x);
  f.set_u32(x + 0x1C, 0x80536200);
  f.set_u32(kD + 0x2C, 0x80536300);
  // The level is 120 * fade + 1, cut to a signed byte: 0.5 gives 61 and 1.0 gives 121, but 1.0625
  // gives 128.5, which wraps to -128. The effect is 0.0225 * frames - 0.175 with 1 as its limit:
  // 0.275 at frame 20 and 1 at frame 53. At frame 9 it is still held at 0, although the formula
  // would already give 0.0275.
  const struct {
    f32 fade;
    u32 frames, level;
    f32 effect;
  } cases[] = {
      {0.0f, 0, 1, 0.0f},  {1.0f, 9, 121, 0.0f},  {1.0625f, 53, 0xFFFFFF80, 1.0f},
      {0.5f, 20, 61, f32(ppc::fmsubs(ppc::to_single(0.0225), 20.0, ppc::to_single(0.175)))},
  };
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_f32(kD + 0x10C, c.fade);
    f.set_u32(kD + 0x110, c.frames);
    run(at::fn_8017FE54, {g});
    const auto level = f.calls_to(at::lb_800138D8).at(0);
    EXPECT_EQ(level.arg(3), 0x80536300u);
    EXPECT_EQ(level.arg(4), c.level) << c.fade;
    EXPECT_EQ(single(x + 0x20), c.effect) << c.frames;
    EXPECT_EQ(f.calls_to(at::lb_800122C8).at(0).arg(3), 0x80536200u);
  }
}

// Two frames in a row with both buttons held. Skip acts at once and moves the running score to the
// final one, while confirm is refused at count 62 and accepted at 63.
TEST_F(ClearTallySmoke, FrameProcessSkipConfirmFadeAndCount) {
  f.stub(at::fn_8017F608);
  f.stub(at::fn_8017FBA4);
  answer(at::fn_8017FA1C, 1);
  const u32 g = 0x80537000;
  f.set_u32(g + 0x28, 0x80537100);
  f.set_u32(kD + 0x104, 777);
  f.set_f32(kD + 0x10C, 0.98f);
  f.set_u32(kD + 0x110, 62);
  f.set_u8(kD + 0x11E, 1);
  f.set_u8(kD + 0x11F, 1);
  // Slot 1 is the only human, on port 2, holding skip and confirm.
  f.stub(at::Player_GetPlayerSlotType, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 1 ? 0 : 1; });
  // Only the low byte is the port: 0x302 means port 2.
  f.stub(at::Player_GetPadPort, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x302; });
  // Both button bits in one word, so the first frame shows that an early confirm is ignored while
  // skip works.
  f.set_u32(kPads + 68 * 2 + 8, 0x1100);
  run(at::fn_8017FF1C, {g});
  EXPECT_EQ(word(kD + 0xFC), 777u);
  EXPECT_EQ(byte(kD + 0x115), 1u);
  EXPECT_EQ(byte(kD + 0x116), 0u);  // confirm waits for frame 63
  EXPECT_EQ(count(at::fn_80168F2C), 1u);
  // The fade may pass 1.0 for one frame, here 0.98 + 0.05, and is set back to 1.0 on the next. The
  // draw hook therefore has to cope with values slightly above 1.
  EXPECT_EQ(single(kD + 0x10C), f32(ppc::fadds(ppc::to_single(0.98), ppc::to_single(0.05))));
  EXPECT_EQ(word(kD + 0x110), 63u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll).at(0).arg(3), 0x80537100u);
  EXPECT_EQ(f.calls_to(at::fn_8017F608).at(0).arg(3), kD);
  f.clear_calls();
  run(at::fn_8017FF1C, {g});
  EXPECT_EQ(byte(kD + 0x116), 1u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030).size(), 1u);
  EXPECT_EQ(count(at::fn_80168F2C), 0u);  // the count is over
  EXPECT_EQ(single(kD + 0x10C), 1.0f);
  // No bonus list: both indicator joints hidden.
  const auto hidden = f.calls_to(at::TUL_JObjSetFlagsAll);
  EXPECT_EQ(hidden.size(), 2u);
  EXPECT_EQ(count(at::fn_8017F47C), 0u);
  // The frame count stays at its largest value; wrapping to 0 would start the timed steps over
  // again.
  f.set_u32(kD + 0x110, 0xFFFFFFFF);
  run(at::fn_8017FF1C, {g});
  EXPECT_EQ(word(kD + 0x110), 0xFFFFFFFFu);
}

// With two joints to reveal (+0x11C), starting at frame count 20, joint 7 comes at 22 and joint 8
// at 24. Frames 26 and 28 bring nothing more, as +0x11D has reached the limit.
TEST_F(ClearTallySmoke, FrameProcessRevealsKindOneJointsEverySecondFrame) {
  f.stub(at::fn_8017F608);
  f.stub(at::fn_8017FBA4);
  f.stub(at::fn_8017FA1C);
  f.set_u32(0x80537000 + 0x28, 0x80537100);
  f.set_u8(kD + 0x11A, 1);
  f.set_u8(kD + 0x11C, 2);
  f.set_u32(kD + 0x110, 20);
  f.stub(at::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x80538000 + cpu.regs.gpr[5]); });
  std::vector<u32> shown;
  for (u32 frame = 20; frame < 30; ++frame) {
    f.clear_calls();
    run(at::fn_8017FF1C, {0x80537000});
    // Frame and joint number are packed into one value, so 2207 means joint 7 at frame 22 and a
    // single comparison checks both.
    for (const auto& c : f.calls_to(at::lb_80011E24)) shown.push_back(frame * 100 + c.arg(5));
  }
  EXPECT_EQ(shown, (std::vector<u32>{2207, 2408}));
  EXPECT_EQ(byte(kD + 0x11D), 2u);
}

TEST_F(ClearTallySmoke, ModelBuilderHidesJointsByKind) {
  f.stub(at::fn_8017F608);
  f.stub(at::fn_8017FBA4);
  answer(at::fn_8017FA1C, 1);
  answer(at::GObj_Create, 0x80539000);
  answer(at::TUL_JObjLoadJoint, 0x80539100);
  f.stub(at::lb_8001204C, [](rt::Cpu& cpu) {
    // Ten joint pointers go into the record from +0x04 on, 0x100 apart, so the address tells the
    // field: +0x14 is entry 4 and holds 0x8053A400.
    for (u32 i = 0; i < 10; ++i) rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, 0x8053A000 + 0x100 * i);
  });
  // The texture animation chain of the joint at +0x04.
  f.set_u32(0x8053A000 + 0x18, 0x8053B000);
  f.set_u32(0x8053B000 + 0x08, 0x8053B100);
  f.set_u32(0x8053B100 + 0x08, 0x8053B200);
  // End of the chain: the animation object whose frame is set must be the one found here.
  f.set_u32(0x8053B200 + 0x64, 0x8053B300);
  f.set_u32(kD + 0x4C, 0x8053C000);
  f.set_u8(kD + 0x114, 1);
  f.set_u8(kD + 0x118, 1);
  EXPECT_EQ(run(at::fn_801803FC, {kD}), 1u);
  // The first word of the record keeps the new object.
  EXPECT_EQ(word(kD), 0x80539000u);
  std::vector<u32> hidden;
  for (const auto& c : f.calls_to(at::TUL_JObjSetFlagsAll)) hidden.push_back(c.arg(3));
  // No list: +0x14, +0x20, +0x24; kind 3: +0x1C, then +0x18.
  EXPECT_EQ(hidden, (std::vector<u32>{0x8053A400, 0x8053A700, 0x8053A800, 0x8053A600, 0x8053A500}));
  const auto frame = f.calls_to(at::TUL_AObjSetCurrentFrame).at(0);
  EXPECT_EQ(frame.arg(3), 0x8053B300u);
  EXPECT_EQ(frame.farg(1), 1.0);
  // The frame process is attached to the object by the model builder, with 17 as its priority
  // argument.
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc).at(0).arg(4), at::fn_8017FF1C);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc).at(0).arg(5), 17u);
  EXPECT_EQ(count(at::fn_8017F608), 0u);  // kind 3
}

TEST_F(ClearTallySmoke, ListTextsSitInRows) {
  const u32 p = kD + 0x84;
  // Both halves of the paired register are filled, as they are after a single-precision load on
  // this processor.
  f.cpu().regs.fpr[1] = {264.0, 264.0};
  f.cpu().regs.fpr[2] = {211.0, 211.0};
  run(at::fn_8017F2A4, {p});
  const auto rows = f.calls_to(at::TUL_SisLib_803A5ACC);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[3].farg(1), 264.0);
  // Rows are 0.6 * 32 = 19.2 apart, so row 3 is at 211 + 57.6 = 268.6. The fused multiply-add
  // rounds once, and a separate product and sum might differ in the last bit.
  EXPECT_EQ(rows[3].farg(2), ppc::fmadds(ppc::to_single(0.6), 96.0, 211.0));
  const auto lines = f.calls_to(at::TUL_SisLib_803A6B98);
  // Seven row lines and one for the total.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].farg(1), 545.0);
  EXPECT_EQ(lines[0].farg(2), 199.0);
  EXPECT_EQ(lines[7].arg(4), 0x803D8C30u);
  // The total's line is seven row heights below the start, 7 * 19.2 = 134.4, plus another 9. The
  // two additions are rounded one after the other, so their order matters for an exact match.
  EXPECT_EQ(lines[7].farg(2), ppc::fadds(ppc::fadds(211.0, ppc::to_single(134.4)), 9.0));
  EXPECT_EQ(byte(word(p) + 0x4A), 2u);
  EXPECT_EQ(single(word(p + 4) + 0x34), f32(ppc::to_single(0.56)));
}

}  // namespace
}  // namespace korv::game::gm_clear_tally_smoke
