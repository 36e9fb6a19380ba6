// The debug menus' page callbacks that copy the debug settings into match
// records, edit saved bytes, per-fighter values and the match-type totals,
// and give all four players one value: the records' bytes and the order of
// their stores, the callees with their arguments, and the results.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <string>
#include <vector>

#include "debug_menu_page_bench.h"

namespace korv::game::debug_menu_page_settings_test {
namespace {
namespace debug_menu_page_settings {

using namespace debug_menu_page_bench;
using Calls = std::vector<std::string>;

constexpr u32 kSettings = 0x803FA258;
constexpr u32 kRecord = 0x80B40000;
// Words the editors work on. The low byte of kFighterWord is passed as the fighter, and kEditor
// selects what is edited: 3 the flag in kFlagValue, 2 the total in kTotalValue.
constexpr u32 kFighterWord = 0x804D6DC8, kFlagValue = 0x804D6DCC, kTotalValue = 0x804D6DD0, kEditor = 0x804D6DD8;
const Calls kCloseCalls{"sound(0x0)@1", "menu()", fmt::format("close({:#x})", kMenu)};

// Start addresses of the stores of a run into [from, to), in order.
std::vector<u32> stores_in(const mem::WriteLog& log, u32 from, u32 to) {
  // Only the start address decides, so a store that begins below the range and reaches into it is
  // not listed. With a start of 0 the results are plain addresses.
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= from && e.addr < to) out.push_back(e.addr - from);
  return out;
}

// Floats are compared by their bits, so a copy has to be exact.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The limit counts only where timed is true; otherwise the word at +16 has to keep its fill.
struct MatchCase {
  u32 type, minutes, seconds;
  u8 byte0;
  bool timed;  // rec + 16 written
  u32 limit;
};

TEST(DebugMenuPageSettings, TheDebugMatchTakesTheSettings) {
  // The limit is minutes x 60 + seconds, cut to 16 bits: 3:07 gives 187, and 1092:32 gives 65552 -
  // 65536 = 16. 1092:16 is exactly 65536, which becomes 0 and counts as no limit. In byte 0 the
  // type sits in the top three bits, 0x40 for type 2 and 0x20 for type 1, with 0 for type 7, and
  // 0x02 is set when there is a limit.
  const MatchCase cases[] = {
      {2, 3, 7, 0x5F, true, 187},  {1, 3, 7, 0x3D, false, 0},  {0, 0, 0, 0x1D, false, 0},
      {0, 1092, 32, 0x1F, true, 16}, {2, 1092, 16, 0x5D, false, 0}, {7, 3, 7, 0x1D, false, 0},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(fmt::format("type {} time {}:{}", c.type, c.minutes, c.seconds));
    PageBench b;
    // Each word holds a different value, so a field copied from the wrong setting is noticed. The
    // words that need special values are overwritten below.
    for (u32 o = 0; o < 400; o += 4) b.f.set_u32(kSettings + o, 0x01020300 + o);
    // 240 bytes are the 96 of the rules plus four players of 36 each.
    for (u32 o = 0; o < 240; ++o) b.f.set_u8(kRecord + o, 0x5A);
    // These two start with bits set that must be cleared: byte 0 loses 0x80, and byte 2 goes from
    // 0xFF to 0xDF, losing only 0x20.
    b.f.set_u8(kRecord, 0xBF);
    b.f.set_u8(kRecord + 2, 0xFF);
    b.f.set_u32(0x803FA264, 0x11223344);
    b.f.set_u32(0x803FA260, 0xAAAA1357);
    b.f.set_u32(0x803FA320, c.type);
    b.f.set_u32(0x803FA324, c.minutes);
    b.f.set_u32(0x803FA328, c.seconds);
    b.f.set_u32(0x803FA32C, 0x77777721);
    b.f.set_u32(0x803FA330, 0x12345600);
    b.f.set_f32(0x803FA344, -3.25f);
    // Only the lowest bit counts. 2 and 0xFFFFFFFE are nonzero but must act as off, while 1 and 3
    // act as on.
    const u32 bit0[4] = {2, 1, 0xFFFFFFFE, 3};
    for (u32 i = 0; i < 4; ++i) {
      b.f.set_u32(0x803FA334 + 4 * i, bit0[i]);
      b.f.set_u32(0x803FA2C0 + 4 * i, 0xCCCC1000 + i);
      b.f.set_f32(0x803FA2D0 + 4 * i, 1.5f + f32(i));
      b.f.set_f32(0x803FA2E0 + 4 * i, -0.125f * f32(i + 1));
      b.f.set_f32(0x803FA2F0 + 4 * i, 1000.0f + f32(i));
    }
    b.f.cpu().regs.gpr[3] = kRecord;
    EXPECT_EQ(b.run(0x802FFF2C, kRecord), (Calls{fmt::format("rules_defaults({:#x})", kRecord),
                                                   fmt::format("player_defaults({:#x})", kRecord + 96)}));
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 24);
    rt::Cpu& cpu = b.f.cpu();
    EXPECT_EQ(rt::read8(cpu, kRecord + 0), c.byte0);
    EXPECT_EQ(rt::read8(cpu, kRecord + 2), 0xDF);
    EXPECT_EQ(rt::read8(cpu, kRecord + 8), 0x44);
    // Without a limit the word is not cleared but left alone, so the fill from before the run is
    // still there.
    EXPECT_EQ(rt::read32(cpu, kRecord + 16), c.timed ? c.limit : 0x5A5A5A5Au);
    EXPECT_EQ(rt::read16(cpu, kRecord + 14), 0x1357);
    EXPECT_EQ(rt::read64(cpu, kRecord + 32), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(rt::read8(cpu, kRecord + 11), 0xFF);
    EXPECT_EQ(rt::read8(cpu, kRecord + 12), 0xFF);
    EXPECT_EQ(rt::read32(cpu, kRecord + 48), bits(-3.25f));
    for (u32 i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      // The four player blocks start at +96, +132, +168 and +204.
      const u32 p = kRecord + 96 + 36 * i;
      // Each player setting is a row of words, one per player. The rows at 0x10 and 0x24 have a
      // fifth word after the four, the one 0x80300758 and 0x80300790 copy to all players.
      EXPECT_EQ(rt::read8(cpu, p + 0), u8(0x01020300 + 0x10 + 4 * i));
      EXPECT_EQ(rt::read8(cpu, p + 1), u8(0x01020300 + 0x24 + 4 * i));
      EXPECT_EQ(rt::read8(cpu, p + 3), u8(0x01020300 + 0x38 + 4 * i));
      EXPECT_EQ(rt::read8(cpu, p + 7), u8(0x01020300 + 0x48 + 4 * i));
      EXPECT_EQ(rt::read8(cpu, p + 9), u8(0x01020300 + 0x58 + 4 * i));
      // From the fill 0x5A, bit 0x40 is cleared for every player and bit 0x80 follows the setting,
      // giving 0x9A or 0x1A. The lower six bits must survive.
      EXPECT_EQ(rt::read8(cpu, p + 12), (bit0[i] & 1) ? 0x9A : 0x1A);
      EXPECT_EQ(rt::read16(cpu, p + 18), 0x1000 + i);
      EXPECT_EQ(rt::read32(cpu, p + 24), bits(1.5f + f32(i)));
      EXPECT_EQ(rt::read32(cpu, p + 28), bits(-0.125f * f32(i + 1)));
      EXPECT_EQ(rt::read8(cpu, p + 14), u8(0x01020300 + 0xA8 + 4 * i));
      EXPECT_EQ(rt::read8(cpu, p + 15), u8(0x01020300 + 0xB8 + 4 * i));
      EXPECT_EQ(rt::read8(cpu, p + 2), 0x21);
      EXPECT_EQ(rt::read32(cpu, p + 32), bits(1000.0f + f32(i)));
      // +4 is not among the fields taken from the settings and keeps its fill.
      EXPECT_EQ(rt::read8(cpu, p + 4), 0x5A);
    }
    // The order of the stores (the second word of the 8 bytes at +32 left out,
    // whatever their width).
    std::vector<u32> want{2, 8, 0};
    // Only types 0 and 2 can store a limit, and it falls between two stores of byte 0. Types 1 and
    // 7 leave +16 alone even with 3:07 set.
    if (c.type == 0 || c.type == 2) {
      if (c.timed) want.push_back(16);
      want.push_back(0);
    } else {
      want.push_back(0);
    }
    for (const u32 o : {14u, 32u, 11u, 12u, 48u}) want.push_back(o);
    // Offset 12 appears twice because that byte is stored two separate times, with other fields in
    // between. The last store, for the fourth player, starts at 96 + 108 + 32 = 236, the final
    // word of the record.
    for (u32 i = 0; i < 4; ++i)
      for (const u32 o : {0u, 1u, 3u, 7u, 9u, 12u, 18u, 24u, 28u, 14u, 15u, 2u, 12u, 32u}) want.push_back(96 + 36 * i + o);
    std::vector<u32> got = stores_in(b.log, kRecord, kRecord + 240);
    std::erase(got, 36u);
    EXPECT_EQ(got, want);
  }
}

TEST(DebugMenuPageSettings, SmallRecordsFromTheSettings) {
  // The value is the low halfword, capped at 62. 0x00010005 gives 5 because the upper half is
  // ignored, and 0xFFFF gives 62, which shows an unsigned comparison: as -1 it would pass under
  // the cap.
  for (const auto& [word, want] : {std::pair{0x00010005u, 5u}, std::pair{100u, 62u}, std::pair{61u, 61u},
                                   std::pair{62u, 62u}, std::pair{0xFFFF003Du, 61u}, std::pair{0x0000FFFFu, 62u}}) {
    SCOPED_TRACE(word);
    PageBench b;
    b.f.set_u32(0x803FA384, word);
    b.f.set_u32(0x803FA388, 0x4321ABCD);
    // The fill shows which words are written: +8 must become 0, and +12 must remain 0xEEEEEEEE.
    for (u32 o = 0; o < 16; o += 4) b.f.set_u32(kRecord + o, 0xEEEEEEEE);
    EXPECT_TRUE(b.run(0x802FFEE0, kRecord).empty());
    EXPECT_EQ(rt::read16(b.f.cpu(), kRecord), want);
    EXPECT_EQ(rt::read16(b.f.cpu(), kRecord + 2), 0xABCD);
    EXPECT_EQ(rt::read32(b.f.cpu(), kRecord + 4), 9999999u);
    EXPECT_EQ(rt::read32(b.f.cpu(), kRecord + 8), 0u);
    EXPECT_EQ(rt::read32(b.f.cpu(), kRecord + 12), 0xEEEEEEEEu);
    EXPECT_EQ(stores_in(b.log, kRecord, kRecord + 16), (std::vector<u32>{0, 2, 4, 8}));
  }
  {
    PageBench b;
    b.f.set_u32(0x803FA390, 0x5EED5EED);
    // Both words start with the fill so that clearing +4 can be seen and a clear that runs on into
    // +8 is caught.
    b.f.set_u32(kRecord + 4, 0xEEEEEEEE);
    b.f.set_u32(kRecord + 8, 0xEEEEEEEE);
    EXPECT_TRUE(b.run(0x80301C64, kRecord).empty());
    EXPECT_EQ(rt::read32(b.f.cpu(), kRecord), 0x5EED5EEDu);
    EXPECT_EQ(rt::read32(b.f.cpu(), kRecord + 4), 0u);
    EXPECT_EQ(rt::read32(b.f.cpu(), kRecord + 8), 0xEEEEEEEEu);
  }
}

TEST(DebugMenuPageSettings, TheTrainingRecordTakesItsBytesInOrder) {
  PageBench b;
  // The low byte of each word equals the low byte of its address: 0x803FA358 holds 0xA0B0C058. An
  // expected 0x58 therefore points straight to its source.
  for (u32 a = 0x803FA350; a <= 0x803FA380; a += 4) b.f.set_u32(a, 0xA0B0C000 + (a & 0xFF));
  for (u32 o = 0; o < 36; ++o) b.f.set_u8(kRecord + o, 0xEE);
  EXPECT_TRUE(b.run(0x80301BA8, kRecord).empty());
  rt::Cpu& cpu = b.f.cpu();
  EXPECT_EQ(rt::read32(cpu, kRecord + 0), 0xA0B0C05Cu);
  EXPECT_EQ(rt::read32(cpu, kRecord + 4), 0xA0B0C060u);
  // Pairs of record offset and value, listed in store order and not by offset. The sources' low
  // bytes run from 0x50 to 0x80, so a 0 cannot come from one of them; and as the record was filled
  // with 0xEE, it must have been written.
  const std::pair<u32, u8> bytes[] = {{10, 0x58}, {11, 0x64}, {12, 0x74}, {8, 0},     {9, 120},   {13, 0x68},
                                      {25, 0x50}, {14, 0x6C}, {26, 0x50}, {15, 0x70}, {27, 0x50}, {16, 0x78},
                                      {28, 0x54}, {17, 0x7C}, {29, 0x54}, {18, 0x80}, {30, 0x54}, {19, 0},
                                      {20, 0},    {21, 0},    {22, 0},    {23, 0},    {24, 0}};
  std::vector<u32> order{0, 4};
  for (const auto& [o, v] : bytes) {
    EXPECT_EQ(rt::read8(cpu, kRecord + o), v) << o;
    order.push_back(o);
  }
  // The first byte after the last one written, at +30, must keep its fill.
  EXPECT_EQ(rt::read8(cpu, kRecord + 31), 0xEE);
  EXPECT_EQ(stores_in(b.log, kRecord, kRecord + 36), order);
}

TEST(DebugMenuPageSettings, OneValueForAllFourPlayers) {
  {
    PageBench b;
    const u32 words = 0x80B50000;
    // r3 is the count and r4 the array. The word just after the counted ones is the source: with a
    // count of 4, word 4 holds 9 and words 0 to 3 become 9.
    for (u32 n = 0; n < 5; ++n) b.f.set_u32(words + 4 * n, n < 4 ? n + 1 : 9);
    b.f.cpu().regs.gpr[4] = words;
    b.run(kCopyToAll, 4);
    for (u32 n = 0; n < 5; ++n) EXPECT_EQ(rt::read32(b.f.cpu(), words + 4 * n), 9u);
    EXPECT_EQ(b.result, 4u);
    EXPECT_EQ(stores_in(b.log, words, words + 20), (std::vector<u32>{0, 4, 8, 12}));
    // The count is signed: 0xFFFFFFFF and 0x80000000 are negative and, like 0, must store nothing
    // instead of running through memory.
    for (const u32 n : {0u, 0xFFFFFFFFu, 0x80000000u}) {
      b.f.cpu().regs.gpr[4] = words;
      b.run(kCopyToAll, n);
      EXPECT_TRUE(stores_in(b.log, 0, 0xFFFFFFFF).empty()) << n;
      EXPECT_EQ(b.result, n);
    }
    // With a count of 1 the source is word 1, and only the first word is written.
    b.f.set_u32(words, 1);
    b.f.cpu().regs.gpr[4] = words;
    b.run(kCopyToAll, 1);
    EXPECT_EQ(stores_in(b.log, 0, 0xFFFFFFFF), (std::vector<u32>{words}));
  }
  struct Case {
    u32 fn, group, event;
    Calls calls;
    u32 result;
  };
  // A group of 0 means that nothing is copied. After a copy the result is 4, the count handed to
  // the copy routine; ignored events come back unchanged.
  const Case cases[] = {
      {0x80300758, 0x803FA268, 1, {}, 4},
      {0x80300790, 0x803FA27C, 1, {}, 4},
      {0x80301CE0, 0x803FA39C, 1, {}, 4},
      {0x80300758, 0, 6, {}, 6},
      {0x80300790, 0, 0, {}, 0},
      {0x80300758, 0, 4, {}, 4},
      {0x80301CE0, 0, 6, {"sound(0x1)", "state(0xb)", "end()"}, kSceneState},
      {0x80301CE0, 0, 3, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} event {}", c.fn, c.event));
    PageBench b;
    for (u32 o = 0; o < 400; o += 4) b.f.set_u32(kSettings + o, 0x0F000000 + o);
    EXPECT_EQ(b.run(c.fn, c.event), c.calls);
    EXPECT_EQ(b.result, c.result);
    for (u32 o = 0; o < 400; o += 4) {
      const u32 a = kSettings + o;
      // The four words of the group must equal the fifth. For the group at 0x803FA268 that is
      // 0x0F000020. The fifth is outside the copied range, so it is compared with its own fill,
      // which keeps a damaged source from passing.
      const bool copied = c.group != 0 && a >= c.group && a < c.group + 16;
      EXPECT_EQ(rt::read32(b.f.cpu(), a), copied ? rt::read32(b.f.cpu(), c.group + 16) : 0x0F000000 + o) << std::hex << a;
    }
  }
}

TEST(DebugMenuPageSettings, TheSavedDataEditorCopiesFourBytes) {
  constexpr u32 kWindow = 0x8045BF28, kShown = 0x803FA34C, kOffset = 0x803FA348;
  struct Case {
    u32 fn, event;
    u16 offset;
    u16 used;  // the offset the copy starts at
    bool back;
  };
  // The first three functions load from the window whatever the event, starting at the offset as
  // it is, rounded down to 2, or rounded down to 4: 7 becomes 7, 6 or 4. The last one writes the
  // shown bytes back, and only on confirm.
  const Case cases[] = {
      {0x80300338, 0, 7, 7, false}, {0x80300338, 1, 0x1233, 0x1233, false}, {0x80300378, 4, 7, 6, false},
      {0x80300378, 1, 0xFFFF, 0xFFFE, false}, {0x803003C4, 0, 7, 4, false}, {0x803003C4, 6, 0x1236, 0x1234, false},
      {0x80300410, 1, 7, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} event {} offset {}", c.fn, c.event, c.offset));
    PageBench b;
    // Offsets go up to 0xFFFF and four bytes are copied, so the fill reaches past 64 KiB.
    // Multiplying by 7 makes neighbouring bytes differ, and the pattern repeats only after 256
    // bytes.
    for (u32 k = 0; k < 0x10008; ++k) b.f.set_u8(kWindow + k, u8(k * 7 + 1));
    b.f.set_u16(kOffset, c.offset);
    // The offset is a halfword; a word-wide store of the rounded value would destroy this
    // neighbour.
    b.f.set_u16(kOffset + 2, 0x9999);
    b.f.set_u32(kShown, 0xC1C2C3C4);
    EXPECT_EQ(b.run(c.fn, c.event), (c.back ? Calls{"sound(0x1)"} : Calls{}));
    EXPECT_EQ(b.result, 0u);
    EXPECT_EQ(rt::read16(b.f.cpu(), kOffset), c.used);
    EXPECT_EQ(rt::read16(b.f.cpu(), kOffset + 2), 0x9999);
    std::vector<u32> want_order;
    // A rounded offset is stored back before the bytes are copied, so it comes first. Cases that
    // keep their offset expect no store to it.
    if (c.used != c.offset) want_order.push_back(kOffset);
    for (u32 k = 0; k < 4; ++k) {
      if (c.back) {
        // Memory is big-endian, so 0xC1C2C3C4 lies as C1, C2, C3, C4 and byte k is 0xC1 + k.
        EXPECT_EQ(rt::read8(b.f.cpu(), kWindow + c.used + k), 0xC1 + k);
        want_order.push_back(kWindow + c.used + k);
      } else {
        EXPECT_EQ(rt::read8(b.f.cpu(), kShown + k), u8((c.used + k) * 7 + 1));
        want_order.push_back(kShown + k);
      }
    }
    // The upper bound leaves out the top 64 KiB of the stack, where the function saves its own
    // registers.
    EXPECT_EQ(stores_in(b.log, 0, testing::kStackTop - 0x10000), want_order);
  }
  // Events other than confirm must leave the window untouched and play no sound.
  for (const u32 event : {0u, 4u, 6u}) {
    PageBench b;
    b.f.set_u16(kOffset, 3);
    EXPECT_TRUE(b.run(0x80300410, event).empty());
    EXPECT_TRUE(stores_in(b.log, 0, testing::kStackTop - 0x10000).empty());
  }
}

TEST(DebugMenuPageSettings, LanguageAndTheEnabledAction) {
  // The event makes no difference here: each of the three hands the word at kSettings to the
  // callee.
  for (const u32 event : {0u, 1u, 4u}) {
    PageBench b;
    b.f.set_u32(kSettings, 0x0000A5A5);
    EXPECT_EQ(b.run(0x80300218, event), Calls{"language(0xa5a5)"});
    EXPECT_EQ(b.result, 0u);
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 8);
  }
  // The action needs both the confirm event and a nonzero word. 0x80000000 is negative when signed
  // and still counts as enabled, so the test is against zero and not for a positive value.
  for (const auto& [event, enabled, acts] : {std::tuple{1u, 1u, true}, std::tuple{1u, 0x80000000u, true},
                                             std::tuple{1u, 0u, false}, std::tuple{0u, 1u, false},
                                             std::tuple{6u, 1u, false}}) {
    PageBench b;
    b.f.set_u32(kSettings + 4, enabled);
    EXPECT_EQ(b.run(0x80300248, event), (acts ? Calls{"sound(0x1)", "fb68()"} : Calls{})) << event << " " << enabled;
    EXPECT_EQ(b.result, 0u);
  }
}

TEST(DebugMenuPageSettings, PerFighterEditorsOpenTheirMenus) {
  struct Case {
    u32 fn;
    u32 editor;  // 0: the totals' entry
    u32 entries, callback;
  };
  for (const Case& c : {Case{0x80300E74, 2, 0x803FC8C8, 0x80300DE0}, Case{0x80300F3C, 3, 0x803FC828, 0x80300ED0},
                        Case{0x80300D78, 0, 0x803FC70C, 0x80300CC8}}) {
    SCOPED_TRACE(fmt::format("{:#x}", c.fn));
    PageBench b;
    // The marker 0x77 matches neither editor. The totals' entry has to leave it as it is.
    b.f.set_u32(kEditor, 0x77);
    b.f.set_u32(0x804D6DF0, 0x600DF00D);
    // These four words are overwritten with the value from 0x804D6DF0 by the totals' entry alone;
    // the fighter entries must leave 0xBAD in them.
    for (const u32 a : {0x804D6DE0u, 0x804D6DE4u, 0x804D6DE8u, 0x804D6DECu}) b.f.set_u32(a, 0xBAD);
    // What the editor word holds when the submenu opens.
    std::vector<u32> seen;
    // The final value alone would not show when the editor was chosen, so the word is sampled at
    // each sound: the entry's own sound sees 0x77 and the opener's sees the new value.
    b.watch = [&seen](u32 target, rt::Cpu& cpu) {
      if (target == kSound) seen.push_back(rt::read32(cpu, kEditor));
    };
    const Calls want{"sound(0x1)",
                     "menu()",
                     "sound(0x1)",
                     fmt::format("open({:#x},{:#x},0x0,0xffffffc4,0x0)", kMenu, c.entries),
                     "menu()@1",
                     fmt::format("set_callback({:#x},{:#x})", kSubmenu, c.callback)};
    EXPECT_EQ(b.run(c.fn, 1), want);
    EXPECT_EQ(b.result, 0u);
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 24);
    EXPECT_EQ(rt::read32(b.f.cpu(), kEditor), c.editor ? c.editor : 0x77);
    // The editor is chosen after the entry's own sound, before the opener's.
    if (c.editor) {
      EXPECT_EQ(seen, (std::vector<u32>{0x77, c.editor}));
    }
    for (const u32 a : {0x804D6DE0u, 0x804D6DE4u, 0x804D6DE8u, 0x804D6DECu})
      EXPECT_EQ(rt::read32(b.f.cpu(), a), c.editor ? 0xBADu : 0x600DF00Du);
    PageBench idle;
    idle.f.set_u32(kEditor, 0x77);
    EXPECT_TRUE(idle.run(c.fn, 0).empty());
    EXPECT_TRUE(idle.run(c.fn, 4).empty());
    EXPECT_EQ(rt::read32(idle.f.cpu(), kEditor), 0x77u);
  }
}

TEST(DebugMenuPageSettings, TheShownFighterValueFollowsTheEditor) {
  struct Case {
    u32 editor;
    u32 total;  // the word the record holds
    Calls calls;
    u32 flag;
    u32 shown;  // the single shown
  };
  // Neither value can result from the cases below, so a word that still holds it was not written.
  const u32 kFlagBefore = 0x5151, kShownBefore = 0x52525252;
  // Editor 3 reads the flag, stores it in kFlagValue and passes it on to the setter. Editor 2
  // divides the total by 100 as an integer before converting: 12345 shows 123.0, not 123.45. Other
  // editor values do nothing.
  const Case cases[] = {
      {3, 0, {"fighter_flag(0x7)", "set_fighter_flag(0x7,0x1234)"}, 0x1234, kShownBefore},
      {2, 12345, {"fighter_total(0x7)"}, kFlagBefore, bits(123.0f)},
      // Unsigned: 33554435 lies between the singles 33554432 and 33554436.
      {2, 3355443500u, {"fighter_total(0x7)"}, kFlagBefore, bits(33554436.0f)},
      // A tie goes to the even single.
      {2, 1677721700u, {"fighter_total(0x7)"}, kFlagBefore, bits(16777216.0f)},
      {5, 1, {}, kFlagBefore, kShownBefore},
      {0, 1, {}, kFlagBefore, kShownBefore},
  };
  for (const Case& c : cases) {
    // The event is not looked at: all three values must give the same calls and stores.
    for (const u32 event : {0u, 1u, 4u}) {
      SCOPED_TRACE(fmt::format("editor {} total {} event {}", c.editor, c.total, event));
      PageBench b;
      b.f.set_u32(kFighterWord, 0xABCDEF07);
      b.f.set_u32(kEditor, c.editor);
      b.f.set_u32(kFlagValue, kFlagBefore);
      b.f.set_u32(kTotalValue, kShownBefore);
      b.f.set_u32(kAnswer + 0x700, c.total);
      EXPECT_EQ(b.run(0x803009E0, event), c.calls);
      EXPECT_EQ(b.result, 0u);
      EXPECT_EQ(rt::read32(b.f.cpu(), kFlagValue), c.flag);
      EXPECT_EQ(rt::read32(b.f.cpu(), kTotalValue), c.shown);
    }
  }
  // For editor 3 a signed value above 1 becomes 1, while 0 and negative values stay, so 0x7FFFFFFF
  // is cut and 0x80000000 is not. 0x103 shows that the whole editor word is compared, not just its
  // low byte.
  for (const auto& [editor, flag, want] : {std::tuple{3u, 7u, 1u}, std::tuple{3u, 0u, 0u}, std::tuple{3u, 0xFFFFFFFBu, 0xFFFFFFFBu},
                                           std::tuple{3u, 0x7FFFFFFFu, 1u}, std::tuple{3u, 0x80000000u, 0x80000000u},
                                           std::tuple{2u, 7u, 7u}, std::tuple{0x103u, 7u, 7u}}) {
    PageBench b;
    b.f.set_u32(kEditor, editor);
    b.f.set_u32(kFlagValue, flag);
    EXPECT_TRUE(b.run(0x80300A88, 1).empty());
    EXPECT_EQ(rt::read32(b.f.cpu(), kFlagValue), want) << editor << " " << flag;
    EXPECT_EQ(b.result, 0u);
  }
}

// The callbacks of the per-fighter and totals menus: Start saves and leaves
// for mode 1, B closes, and r3 is what their last call left.
TEST(DebugMenuPageSettings, FighterAndTotalsMenusSaveOnStart) {
  constexpr u32 kTotals[] = {0x804D6DE0, 0x804D6DE4, 0x804D6DE8, 0x804D6DEC};
  {
    PageBench b;
    // Different values per word reveal a total saved into another total's record.
    for (u32 n = 0; n < 4; ++n) b.f.set_u32(kTotals[n], 0x70000001 + n);
    for (u32 r = 14; r < 32; ++r) b.f.cpu().regs.gpr[r] = 0x22220000 + r;
    EXPECT_EQ(b.run(0x80300CC8, 6), (Calls{"sound(0x1)", "time_total()", "stock_total()", "coin_total()",
                                           "bonus_total()", "mode(0x1)", "end()"}));
    EXPECT_EQ(b.result, kSceneState);
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 32);
    // The records the four calls return lie 0x100 apart from kAnswer + 0x800, in the order of the
    // calls.
    for (u32 n = 0; n < 4; ++n) EXPECT_EQ(rt::read32(b.f.cpu(), kAnswer + 0x800 + 0x100 * n), 0x70000001 + n);
    EXPECT_EQ(stores_in(b.log, kAnswer, kAnswer + 0x1000), (std::vector<u32>{0x800, 0x900, 0xA00, 0xB00}));
    for (u32 r = 14; r < 32; ++r) EXPECT_EQ(b.f.cpu().regs.gpr[r], 0x22220000 + r) << r;
  }
  {
    PageBench b;
    // Only the low byte is the fighter, so the setter receives 0x7.
    b.f.set_u32(kFighterWord, 0xABCDEF07);
    b.f.set_u32(kFlagValue, 0x0BADBEEF);
    EXPECT_EQ(b.run(0x80300ED0, 6), (Calls{"sound(0x1)", "set_fighter_flag(0x7,0xbadbeef)", "mode(0x1)", "end()"}));
    EXPECT_EQ(b.result, kSceneState);
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 8);
  }
  // The scale is read from memory, so it can be replaced here. 100 x 123 stores 12300, 0.1 x 3 is
  // cut to 0, and 100 x -2 wraps to 0xFFFFFF38.
  for (const auto& [scale, shown] : {std::pair{100.0f, 123.0f}, std::pair{0.1f, 3.0f}, std::pair{100.0f, -2.0f}}) {
    SCOPED_TRACE(fmt::format("{} x {}", scale, shown));
    PageBench b;
    b.f.set_u32(kFighterWord, 0xABCDEF07);
    b.f.set_f32(0x804DDC48, scale);
    b.f.set_f32(kTotalValue, shown);
    b.f.set_u32(kAnswer + 0x700, 0xEEEEEEEE);
    for (u32 r = 14; r < 32; ++r) b.f.cpu().regs.gpr[r] = 0x33330000 + r;
    EXPECT_EQ(b.run(0x80300DE0, 6), (Calls{"fighter_total(0x7)", "sound(0x1)", "fp2unsigned()", "mode(0x1)", "end()"}));
    EXPECT_EQ(b.result, kSceneState);
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 24);
    // The product is rounded to single before it is widened for the call. 0.1f x 3.0f is not exact
    // in a single, so multiplying in double precision would hand over a different number.
    const f32 product = scale * shown;
    // Index 2 is fp2unsigned(), the third call, after fighter_total and the sound.
    EXPECT_EQ(b.f.calls()[2].farg(1), f64(product));
    EXPECT_EQ(rt::read32(b.f.cpu(), kAnswer + 0x700), u32(i64(product)));
    for (u32 r = 14; r < 32; ++r) EXPECT_EQ(b.f.cpu().regs.gpr[r], 0x33330000 + r) << r;
  }
  struct Other {
    u32 fn, event;
    Calls calls;
    u32 result;
  };
  // 0x80300DE0 fetches the fighter's record before it looks at the event, so ignored events still
  // log one call and return that record's address. The other two return the event itself. After a
  // close all three return kMenu.
  const Other others[] = {
      {0x80300CC8, 0, kCloseCalls, kMenu},
      {0x80300CC8, 3, {}, 3},
      {0x80300CC8, 1, {}, 1},
      {0x80300ED0, 0, kCloseCalls, kMenu},
      {0x80300ED0, 2, {}, 2},
      {0x80300DE0, 0, {"fighter_total(0x7)", "sound(0x0)@1", "menu()", fmt::format("close({:#x})", kMenu)}, kMenu},
      {0x80300DE0, 3, {"fighter_total(0x7)"}, kAnswer + 0x700},
      {0x80300DE0, 1, {"fighter_total(0x7)"}, kAnswer + 0x700},
  };
  for (const Other& o : others) {
    SCOPED_TRACE(fmt::format("{:#x} event {}", o.fn, o.event));
    PageBench b;
    b.f.set_u32(kFighterWord, 0xABCDEF07);
    EXPECT_EQ(b.run(o.fn, o.event), o.calls);
    EXPECT_EQ(b.result, o.result);
  }
}

}  // namespace debug_menu_page_settings
}  // namespace
}  // namespace korv::game::debug_menu_page_settings_test
