// The item and stage switches and the handicap ratios on the port fixture:
// 64-bit item bits, the item-kind mask built from them, the guest shift's
// rule for stage switch bits, the fewer-than-two count, the choice of a
// stage position with its report, and the ratio reads in both
// floating-point modes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::gm_records_switches_test {
namespace {

// Checks guest functions that read and write switch bits in one preferences block at kPrefs, and
// others that read floating-point ratios from a table. The 64-bit item switches lie at kPrefs + 8
// and the 32-bit stage switches at kPrefs + 0x18; a case plants them, calls run and inspects r3,
// memory and the recorded calls. Choosing a stage position brings several of these together: the
// kind table, the unlock answer, the option, the count of switches that are on and the report. The
// same cases run in both floating-point modes.
constexpr u32 gm_8016403C = 0x8016403C, fn_801640B0 = 0x801640B0, gm_801641CC = 0x801641CC,
              gm_801641E4 = 0x801641E4, gm_IsStageUnlocked = 0x80164250, fn_801642A0 = 0x801642A0,
              gm_80164330 = 0x80164330, fn_8016419C = 0x8016419C, fn_801641B4 = 0x801641B4,
              fn_801653E8 = 0x801653E8;
constexpr u32 gmMainLib_GetGamePrefs = 0x8015CC58, gmMainLib_8015EE44 = 0x8015EE44, gm_80164430 = 0x80164430,
              OSReport = 0x803456A8, shl2i = 0x80322D30;
constexpr u32 kItemKinds = 0x803B7844, kStageKinds = 0x803B7808, kHandicaps = 0x803B7930;
constexpr u32 kPrefs = 0x80700000, kMask = 0x80710000;

class Switches : public ::testing::TestWithParam<u8> {
 protected:
  Switches() {
    ppc::set_fp_mode(GetParam());
    f.register_unit("vantor/gm/gm_1601");
    f.stub(gmMainLib_GetGamePrefs, [](rt::Cpu& c) { c.regs.gpr[3] = kPrefs; });
    f.stub(gmMainLib_8015EE44, [this](rt::Cpu& c) { c.regs.gpr[3] = option_flag; });
    f.stub(gm_80164430, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_unlocked; });
    f.stub(OSReport);
    gm_records::stub_shl2i(f);
    plant_calls(f, gm_8016403C, {gmMainLib_GetGamePrefs, shl2i});
    // The three shl2i sites come after the first call, so they return to offsets 8, 12 and 16. The
    // checks with return_offsets use this to tell a bit test from a set or a clear.
    plant_calls(f, fn_801640B0, {gmMainLib_GetGamePrefs, shl2i, shl2i, shl2i});
    for (const u32 fn : {gm_801641E4, gm_IsStageUnlocked, fn_801642A0}) plant_calls(f, fn, {gmMainLib_GetGamePrefs});
    // The report's message is the address the guest code loads before it.
    const u32 c = gm_80164330;
    // A PowerPC bl holds a distance, so each bl_word is given the address of its own slot: word 5
    // is built for c + 20. Words 3 and 4 carry the halves 0x803D and 0x1234 of the message address
    // the report check expects.
    for (const auto& [k, word] : std::vector<std::pair<u32, u32>>{
             {0, bl_word(c, gm_80164430)}, {1, bl_word(c + 4, gmMainLib_8015EE44)},
             {2, bl_word(c + 8, gmMainLib_GetGamePrefs)}, {3, 0x3C60803D}, {4, 0x38631234},
             {5, bl_word(c + 20, OSReport)}, {6, bl_word(c + 24, gmMainLib_GetGamePrefs)}, {7, 0x4E800020}})
      f.set_u32(c + 4 * k, word);
  }
  // The mode is set outside the fixture and would outlast it, so it is put back to console
  // semantics for whatever runs next.
  ~Switches() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  u32 run(u32 addr, u32 r3 = 0, u32 r4 = 0) { return gm_records::call_with(f, addr, {r3, r4}); }
  // Guest words are big-endian, so the high half goes to the lower address: bit 40 is 0x100 in the
  // word at kPrefs + 8.
  void item_bits(u64 v) {
    f.set_u32(kPrefs + 8, static_cast<u32>(v >> 32));
    f.set_u32(kPrefs + 12, static_cast<u32>(v));
  }
  testing::PortFixture f;
  u32 option_flag = 1, stage_unlocked = 1;
};

INSTANTIATE_TEST_SUITE_P(BothModes, Switches, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(Switches, ItemSwitchBitsAndTheItemKindMask) {
  item_bits(0x0000010000000004);
  EXPECT_EQ(run(gm_8016403C, 40), 1u);
  EXPECT_EQ(run(gm_8016403C, 2), 1u);
  EXPECT_EQ(run(gm_8016403C, 0x128), 1u);  // the low byte: 40
  EXPECT_EQ(run(gm_8016403C, 3), 0u);
  EXPECT_EQ(f.calls_to(shl2i)[0].arg(5), 3u);

  // Entries 0-4 name kinds 3, none, 40, 3 and 63; the rest none.
  f.set_bytes(kItemKinds, std::vector<u8>(32, 35));
  f.set_bytes(kItemKinds, {3, 35, 40, 3, 63});
  item_bits(0x0000000000000013);  // entries 0, 1 and 4 on
  f.set_u32(kMask, 0x00000100);
  f.set_u32(kMask + 4, 0x0000F0F0);
  run(fn_801640B0, kMask);
  // Kind 3 set by entry 0 and cleared by entry 3; 40 cleared; 63 set.
  EXPECT_EQ(rt::read32(f.cpu(), kMask), 0x80000000u);
  EXPECT_EQ(rt::read32(f.cpu(), kMask + 4), 0x0000F0F0u);
  std::vector<u32> shifts;
  for (const auto& c : f.calls_to(shl2i)) shifts.push_back(c.arg(5));
  // The shifts come in pairs, first the switch number, then the item kind. Entry 1 names no kind
  // and is passed over before its switch is tested, so 1 does not appear although that switch is
  // on.
  EXPECT_EQ(shifts, (std::vector<u32>{0, 3, 2, 40, 3, 3, 4, 63}));
  EXPECT_EQ(f.calls_to(gmMainLib_GetGamePrefs).size(), 1u);
  // The switch's bit from the test's site, the kind's bit from the set's or the clear's.
  EXPECT_EQ(testing::return_offsets(f, fn_801640B0, shl2i), (std::vector<u32>{8, 12, 8, 16, 8, 16, 8, 12}));

  // With all switches off, the named kinds 3, 40 and 63 lose their bits. Bit 35 stays set, which
  // shows that 35 in the table means no kind and is not itself cleared.
  item_bits(0);
  f.set_u32(kMask, 0xFFFFFFFF);
  f.set_u32(kMask + 4, 0xFFFFFFFF);
  run(fn_801640B0, kMask);
  EXPECT_EQ(rt::read32(f.cpu(), kMask), 0x7FFFFEFFu);
  EXPECT_EQ(rt::read32(f.cpu(), kMask + 4), 0xFFFFFFF7u);
  EXPECT_EQ(testing::return_offsets(f, fn_801640B0, shl2i), (std::vector<u32>{8, 16, 8, 16, 8, 16, 8, 16}));
}

// The PowerPC word shift uses the low six bits of its count and gives 0 for 32 to 63. Position 32
// therefore changes nothing, while 65 acts as position 1 and sets 0x2. Position and on flag are
// both cut to a byte first: 0x141 becomes 65, and an on value of 0x100 means off.
TEST_P(Switches, StageSwitchBitsFollowTheGuestShift) {
  for (u32 n = 0; n < 30; ++n) f.set_u16(kStageKinds + 2 * n, static_cast<u16>(0x8100 + n));
  EXPECT_EQ(run(gm_801641CC, 0x105), 0x8105u);

  struct Case {
    u32 n, on;
    u32 before, after;
  } const cases[] = {
      {3, 1, 0x00000000, 0x00000008}, {3, 0x100, 0x0000000F, 0x00000007}, {31, 1, 0, 0x80000000},
      {32, 1, 0x12345678, 0x12345678}, {65, 1, 0, 0x00000002},           {0x141, 0, 0xFFFFFFFF, 0xFFFFFFFD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("position {:#x} on {:#x}", c.n, c.on));
    f.set_u32(kPrefs + 0x18, c.before);
    // Called without run because the write log that f.call returns is needed for the store count.
    const auto log = (f.cpu().regs.gpr[3] = c.n, f.cpu().regs.gpr[4] = c.on, f.call(gm_801641E4));
    EXPECT_EQ(rt::read32(f.cpu(), kPrefs + 0x18), c.after);
    u32 stores = 0;
    for (const auto& e : log)
      if (e.addr == kPrefs + 0x18) ++stores;
    EXPECT_EQ(stores, 1u);  // stored even when nothing changes
  }

  // Even with all bits on, position 36 answers 0, because its shifted bit is 0.
  f.set_u32(kPrefs + 0x18, 0xFFFFFFFF);
  EXPECT_EQ(run(gm_IsStageUnlocked, 36), 0u);
  EXPECT_EQ(run(gm_IsStageUnlocked, 0x10004), 1u);  // the low 16 bits: 4
  f.set_u32(kPrefs + 0x18, 0xFFFFFFEF);
  EXPECT_EQ(run(gm_IsStageUnlocked, 4), 0u);
}

// Positions 0 to 28 are counted. 0xE0000000 holds bits 29 to 31 and so counts as none, 0xF0000000
// adds bit 28 for a count of one, and 0x18000000 has bits 27 and 28, which makes two.
TEST_P(Switches, FewerThanTwoStagesOn) {
  struct Case {
    u32 bits, result;
  } const cases[] = {{0, 1}, {0x00000010, 1}, {0x10000000, 1}, {0xE0000000, 1}, {0xF0000000, 1}, {0x18000000, 0}, {0x00000101, 0}};
  for (const Case& c : cases) {
    f.set_u32(kPrefs + 0x18, c.bits);
    EXPECT_EQ(run(fn_801642A0), c.result) << fmt::format("{:08X}", c.bits);
    // One read for each position: the count does not stop early once two are found.
    EXPECT_EQ(f.calls_to(gmMainLib_GetGamePrefs).size(), 29u);
  }
}

// A locked stage is refused at once, and without the option an unlocked one is accepted at once.
// Otherwise the position's own switch decides, after a count that leads to a report when nothing
// in 0 to 28 is on. The report does not change the answer: with 0xE0000000, position 29 is
// accepted and position 3 refused. A nonzero answer from either callee is taken as yes, including
// 2 and the sign bit alone.
TEST_P(Switches, AStagePositionMayBeChosen) {
  for (u32 n = 0; n < 30; ++n) f.set_u16(kStageKinds + 2 * n, static_cast<u16>(0x8100 + n));
  struct Case {
    const char* what;
    u32 unlocked, flag, bits, n;
    u32 result;
    bool reads, reports;
  } const cases[] = {
      {"locked stage", 0, 1, 0xFFFFFFFF, 5, 0, false, false},
      {"no stage switch option", 1, 0, 0, 5, 1, false, false},
      {"switch on", 1, 1, 0x00000020, 5, 1, true, false},
      {"unlocked answered 2, option answered the sign bit", 2, 0x80000000, 0x00000020, 5, 1, true, false},
      {"unlocked answered the sign bit, no option", 0x80000000, 0, 0, 5, 1, false, false},
      {"switch off", 1, 1, 0x00000010, 5, 0, true, false},
      {"nothing on: reported", 1, 1, 0xE0000000, 29, 1, true, true},
      {"nothing on among 0-28", 1, 1, 0xE0000000, 3, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stage_unlocked = c.unlocked;
    option_flag = c.flag;
    f.set_u32(kPrefs + 0x18, c.bits);
    EXPECT_EQ(run(gm_80164330, c.n), c.result);
    ASSERT_EQ(f.calls_to(gm_80164430).size(), 1u);
    EXPECT_EQ(f.calls_to(gm_80164430)[0].arg(3), 0x8100 + c.n);
    EXPECT_EQ(f.calls_to(gmMainLib_8015EE44).size(), c.unlocked ? 1u : 0u);
    // 29 reads for the count and one for the position's own switch.
    EXPECT_EQ(f.calls_to(gmMainLib_GetGamePrefs).size(), c.reads ? 30u : 0u);
    const auto reports = f.calls_to(OSReport);
    ASSERT_EQ(reports.size(), c.reports ? 1u : 0u);
    if (c.reports) {
      EXPECT_EQ(reports[0].arg(3), 0x803D1234u);
      EXPECT_FALSE(reports[0].float_args());
    }
  }
}

TEST_P(Switches, HandicapRatiosAndTheDamageRatio) {
  // Handicap 0 indexes one entry of eight bytes before the table, so the two words there are
  // planted as well.
  f.set_u32(kHandicaps - 8, 0x3F000001);
  f.set_u32(kHandicaps - 4, 0x00000001);  // a denormal single
  for (u32 h = 1; h <= 9; ++h) {
    f.set_f32(kHandicaps + 8 * (h - 1), 0.5f + 0.1f * static_cast<f32>(h));
    f.set_f32(kHandicaps + 8 * (h - 1) + 4, 2.0f - 0.1f * static_cast<f32>(h));
  }
  auto f1 = [this] { return f.cpu().regs.fpr[1].ps0; };
  // An entry is a pair of singles, the first read by fn_8016419C and the second by fn_801641B4.
  // 0x103 is cut to its low byte and reads entry 3.
  for (const u32 h : {1u, 5u, 9u, 0x103u}) {
    const u32 k = h & 0xFF;
    run(fn_8016419C, h);
    EXPECT_EQ(f1(), static_cast<f64>(0.5f + 0.1f * static_cast<f32>(k))) << h;
    run(fn_801641B4, h);
    EXPECT_EQ(f1(), static_cast<f64>(2.0f - 0.1f * static_cast<f32>(k))) << h;
  }
  run(fn_8016419C, 0);
  // Compared bit by bit, so a difference in the last place of the widened single would show.
  EXPECT_EQ(std::bit_cast<u64>(f1()), std::bit_cast<u64>(static_cast<f64>(std::bit_cast<f32>(0x3F000001u))));
  run(fn_801641B4, 0);
  EXPECT_EQ(f1(), static_cast<f64>(std::bit_cast<f32>(0x00000001u)));

  const f32 tenth = std::bit_cast<f32>(0x3DCCCCCDu);
  // The low byte of the argument times the single nearest to 0.1, rounded to single: 0x10A gives
  // the same result as 10. That single is slightly above 0.1, yet ten times it rounds to exactly
  // 1.0.
  for (const u32 r : {10u, 0x10Au, 0u, 3u, 7u, 255u}) {
    run(fn_801653E8, r);
    const f32 want = static_cast<f32>(static_cast<f64>(tenth) * (r & 0xFF));
    EXPECT_EQ(std::bit_cast<u64>(f1()), std::bit_cast<u64>(static_cast<f64>(want))) << r;
  }
  run(fn_801653E8, 10);
  EXPECT_EQ(f1(), 1.0);
}

}  // namespace
}  // namespace korv::game::gm_records_switches_test
