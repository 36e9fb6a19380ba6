// The debug mode's scene callbacks on the port fixture: each Prep's enter
// data and calls, each Decide's next scene, the page callbacks' B event,
// the challenger kinds, the game-over draws in order, the last match's copy,
// and the second results screen built from the debug settings with its
// wrapped second values, stack arguments and the sound banks it leaves out.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "debug_tools_bench.h"

namespace korv::game::debug_tools_bench::debug_mode {
namespace {

constexpr u32 kExitIntro = 0x801B099C, kMenu0 = 0x801B09C0, kPage0 = 0x801B09F8, kMenu1 = 0x801B0A34,
              kPages12 = 0x801B0A8C, kMenu2 = 0x801B0AC8, kPrize = 0x801B0B00, kExitPrize = 0x801B0B24,
              kVs = 0x801B0B48, kResults0 = 0x801B0B8C, kExitResults0 = 0x801B0BF0, kIntroEasy = 0x801B0C18,
              kIntroAllstar = 0x801B0C50, kGameOver = 0x801B0C74, kApproach = 0x801B0CF0, kResults1 = 0x801B0DD0,
              kExitResults1 = 0x801B0F1C, kMemCard = 0x801B0F60, kExitMemCard = 0x801B0F90;
constexpr u32 kEnterData = 0x801A427C, kNext = 0x801A42A0, kChangeMode = 0x801A42F8, kEndScene = 0x801A4B60,
              kBanks = 0x80026F2C, kBankMask = 0x8002702C, kBank168 = 0x80027168, kBank648 = 0x80027648,
              kUiSound = 0x80024030, kVsStart = 0x802FFF2C, kPrizeStart = 0x802FFEE0, kAllstarStart = 0x80301C64,
              kEasyPrep = 0x80168F88, kEasyStart = 0x80301BA8, kRandi = 0x80380580, kClearResults = 0x80177724,
              kMemcpy = 0x800031F4, kSummary = 0x80166A98, kFighterBank = 0x80026E84, kAnnouncer = 0x80168FC4,
              kResultsSetup = 0x801701A0, kStopSounds = 0x800236DC;
constexpr u32 kSettings = 0x803FA258, kPad = 0x804C20BC;
constexpr u32 kM = 0x80B00000;

struct DebugToolsDebugMode : ::testing::Test {
  Bench b{{"vantor/gm/gmdebugmode"},
          {{kEnterData, "enter"},        {kNext, "next", 1},          {kChangeMode, "change_mode", 1},
           {kEndScene, "end"},           {kBanks, "banks", 1},        {kBankMask, "bank_mask", 4},
           {kBank168, "bank168"},        {kBank648, "bank648"},       {kUiSound, "ui_sound", 1},
           {kVsStart, "vs_start", 1},    {kPrizeStart, "prize_start", 1}, {kAllstarStart, "allstar_start", 1},
           {kEasyPrep, "easy_prep"},     {kEasyStart, "easy_start", 1}, {kRandi, "randi", 1},
           {kClearResults, "clear_results", 1}, {kMemcpy, "memcpy", 3}, {kSummary, "summary", 8},
           {kFighterBank, "fighter_bank", 1}, {kAnnouncer, "announcer"}, {kResultsSetup, "results_setup"},
           {kStopSounds, "stop_sounds"}}};
  DebugToolsDebugMode() {
    b.answer(kEnterData, kM);
    const std::vector<u32> sounds{kBanks, kBankMask, kBank168, kBank648};
    auto with_sounds = [&](std::vector<u32> v) {
      v.insert(v.end(), sounds.begin(), sounds.end());
      return v;
    };
    for (const u32 fn : {kMenu0, kMenu2, kMemCard, kApproach}) b.plant(fn, {kEnterData});
    b.plant(kMenu1, with_sounds({kEnterData}));
    b.plant(kVs, with_sounds({kEnterData, kVsStart}));
    b.plant(kPage0, {kUiSound, kChangeMode, kEndScene});
    b.plant(kPages12, {kUiSound, kNext, kEndScene});
    b.plant(kPrize, {kEnterData, kPrizeStart});
    b.plant(kIntroAllstar, {kEnterData, kAllstarStart});
    b.plant(kIntroEasy, {kEnterData, kEasyPrep, kEasyStart});
    b.plant(kGameOver, {kEnterData, kRandi, kRandi});
    b.plant(kResults0, {kEnterData, kClearResults, kMemcpy});
    b.plant(kResults1, {kEnterData, kSummary, kFighterBank, kBanks, kBankMask, kAnnouncer, kResultsSetup});
    b.plant(kExitResults1, {kStopSounds, kNext});
    for (const u32 fn : {kExitPrize, kExitResults0, kExitMemCard, kExitIntro}) b.plant(fn, {kNext});
  }
};

// The mask call's arguments are checked apart (r4 is not one of them).
const Trace kMenuSounds{"banks(18)/0", "bank_mask/0", "bank168()/0", "bank648()/0"};

Trace without_mask_arguments(Trace t) {
  for (std::string& s : t)
    if (s.starts_with("bank_mask(")) s = "bank_mask/" + s.substr(s.rfind('/') + 1);
  return t;
}

TEST_F(DebugToolsDebugMode, PagesAndSimplePreps) {
  struct Case {
    const char* what;
    u32 fn;
    Trace calls;
    u32 word0, word4;
  };
  Trace vs{"enter()/0", "vs_start(0x80b00000)/0"};
  vs.insert(vs.end(), kMenuSounds.begin(), kMenuSounds.end());
  Trace menu1{"enter()/0"};
  menu1.insert(menu1.end(), kMenuSounds.begin(), kMenuSounds.end());
  const Case cases[] = {
      {"page 0", kMenu0, {"enter()/0"}, 0x803FA4E0, 0x801B09F8},
      {"page 1", kMenu1, menu1, 0x803FA790, 0x801B0A8C},
      {"page 2", kMenu2, {"enter()/0"}, 0x803FC4CC, 0x801B0A8C},
      {"versus", kVs, vs, 0x11111111, 0x22222222},
      {"prize", kPrize, {"enter()/0", "prize_start(0x80b00000)/0"}, 0x11111111, 0x22222222},
      {"all-star intro", kIntroAllstar, {"enter()/0", "allstar_start(0x80b00000)/0"}, 0x11111111, 0x22222222},
      {"easy intro", kIntroEasy, {"enter()/0", "easy_prep()/0", "easy_start(0x80b00000)/0"}, 0x11111111,
       0x22222222},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    b.f.set_u32(kM, 0x11111111);
    b.f.set_u32(kM + 4, 0x22222222);
    EXPECT_EQ(without_mask_arguments(b.run(k.fn)), k.calls);
    EXPECT_EQ(b.u32_at(kM), k.word0);
    EXPECT_EQ(b.u32_at(kM + 4), k.word4);
    for (const auto& c : b.f.calls_to(kBankMask)) {
      EXPECT_EQ(c.arg(3), 2u);
      EXPECT_EQ(c.arg(5), 0u);
      EXPECT_EQ(c.arg(6), 32u);
    }
  }
}

TEST_F(DebugToolsDebugMode, PageCallbacksOnlyTakeTheBButton) {
  for (const u32 event : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 0x100u}) {
    SCOPED_TRACE(event);
    EXPECT_EQ(b.run(kPage0, {event}),
              (event == 0 ? Trace{"ui_sound(0)/0", "change_mode(0)/0", "end()/0"} : Trace{}));
    EXPECT_EQ(b.r3(), 0u);
    EXPECT_EQ(b.run(kPages12, {event}), (event == 0 ? Trace{"ui_sound(0)/0", "next(0)/0", "end()/0"} : Trace{}));
    EXPECT_EQ(b.r3(), 0u);
  }
}

TEST_F(DebugToolsDebugMode, DecidesNameTheNextScene) {
  struct Case {
    u32 fn;
    u32 next;
  };
  for (const Case& k : {Case{kExitPrize, 2}, Case{kExitResults0, 0}, Case{kExitMemCard, 0}, Case{kExitIntro, 0}}) {
    SCOPED_TRACE(fmt::format("{:#x}", k.fn));
    EXPECT_EQ(b.run(k.fn), Trace{fmt::format("next({})/0", k.next)});
  }
  struct Pad {
    u32 port0, port1;
    u32 next;
  };
  for (const Pad& p : {Pad{0x0040, 0, 11}, Pad{0x0060, 0, 11}, Pad{0xFFBF, 0x0040, 0}, Pad{0, 0xFFFF, 0}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", p.port0, p.port1));
    b.f.set_u32(kPad, p.port0);
    b.f.set_u32(kPad + 12, p.port1);
    b.f.set_u32(kPad + 68, p.port1);
    EXPECT_EQ(b.run(kExitResults1), (Trace{"stop_sounds()/0", fmt::format("next({})/0", p.next)}));
  }
}

TEST_F(DebugToolsDebugMode, MemoryCardAndChallengerEnterData) {
  b.f.set_u32(kM, 0xFFFFFFFF);
  b.f.set_u32(kM + 4, 0xFFFFFFFF);
  b.run(kMemCard);
  EXPECT_EQ(b.u32_at(kM), 1u);
  EXPECT_EQ(b.u32_at(kM + 4), 0x00FFFFFFu);
  const u32 kinds[] = {25, 3, 7, 9, 10, 15, 20, 21, 22, 23, 24, 25, 25};
  for (u32 choice = 0; choice <= 12; ++choice) {
    SCOPED_TRACE(choice);
    b.f.set_u32(kSettings + 0x140, choice);
    b.f.set_u32(kM, 0xFFFFFFFF);
    b.run(kApproach);
    EXPECT_EQ(b.u8_at(kM), kinds[choice]);
    EXPECT_EQ(b.u8_at(kM + 1), 0);
    EXPECT_EQ(b.u16_at(kM + 2), 0xFFFF);
  }
  b.f.set_u32(kSettings + 0x140, 0xFFFFFFFF);
  b.run(kApproach);
  EXPECT_EQ(b.u8_at(kM), 25);
}

TEST_F(DebugToolsDebugMode, GameOverDrawsInOrder) {
  b.f.set_u32(kSettings + 0x134, 0xCAFEF00D);
  for (u32 o = 0; o < 28; o += 4) b.f.set_u32(kM + o, 0xEEEEEEEE);
  b.answers(kRandi, {0x1234, 0x0007});
  EXPECT_EQ(b.run(kGameOver), (Trace{"enter()/0", "randi(1000)/0", "randi(10)/1"}));
  EXPECT_EQ(b.u32_at(kM), 99999u);
  EXPECT_EQ(b.u32_at(kM + 4), 0xEEEEEEEEu);
  EXPECT_EQ(b.u32_at(kM + 8), 1u);
  EXPECT_EQ(b.u32_at(kM + 16), 0xCAFEF00Du);
  EXPECT_EQ(b.u8_at(kM + 20), 0);
  EXPECT_EQ(b.u8_at(kM + 21), 120);
  EXPECT_EQ(b.u16_at(kM + 22), 8);
  EXPECT_EQ(b.u16_at(kM + 24), 0x1234);
}

TEST_F(DebugToolsDebugMode, FirstResultsCopyTheLastMatch) {
  EXPECT_EQ(b.run(kResults0), (Trace{"enter()/0", "clear_results(0x80b00000)/0",
                                     "memcpy(0x80b00008,0x80480f2c,8828)/0"}));
}

TEST_F(DebugToolsDebugMode, SecondResultsFromTheSettings) {
  struct Case {
    const char* what;
    u32 bit0, bit1;
    u8 entry0[4], entry5[4];
    u32 banks[4];
    u32 mask_hi, mask_lo;
  };
  const Case cases[] = {
      {"all four banks", 0x03, 0xFE, {0, 1, 2, 4}, {0, 0, 0, 0}, {0x1, 0x10, 0x100, 0x80000000}, 0x8, 0x80000111},
      {"no player and a left-out entry skipped", 0x00, 0x01, {3, 1, 2, 0}, {0, 0, 9, 0}, {0x1, 0x10, 0x100, 0x1000},
       0x2, 0x1010},
      {"all skipped", 0x01, 0x01, {3, 3, 0, 3}, {0, 0, 1, 0}, {0x1, 0x10, 0x100, 0x1000}, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    b.f.set_u32(kSettings + 0x178, k.bit0);
    b.f.set_u32(kSettings + 0x17C, k.bit1);
    for (u32 i = 0; i < 4; ++i) {
      b.f.set_u32(kSettings + 0x168 + 4 * i, 0xABCD0010 + i);
      b.f.set_u32(kSettings + 0x144 + 4 * i, 0x77777700 + 5 * i + 2);
      b.f.set_u32(kSettings + 0x158 + 4 * i, 0x99999900 + (i == 2 ? 0 : 3 * i + 1));
    }
    b.f.set_u32(kSettings + 0x180, 0x12345605);
    b.f.set_u8(kM, 0x15);
    for (u32 i = 0; i < 4; ++i) {
      const u32 e = kM + 96 + 168 * i;
      b.f.set_u8(e, k.entry0[i]);
      b.f.set_u8(e + 1, u8(40 + i));
      b.f.set_u8(e + 5, k.entry5[i]);
    }
    u32 stack_words[2] = {};
    b.effect(kSummary, [&](rt::Cpu& c) {
      stack_words[0] = rt::read32(c, c.regs.gpr[1] + 8);
      stack_words[1] = rt::read32(c, c.regs.gpr[1] + 12);
    });
    b.effect(kFighterBank, [&](rt::Cpu& c) {
      const u32 i = c.regs.gpr[3] - 40;
      c.regs.gpr[3] = i == 3 && k.mask_hi ? k.mask_hi : 0;
      c.regs.gpr[4] = k.banks[i];
    });
    const Trace t = b.run(kResults1);
    EXPECT_EQ(b.u8_at(kM), u8((k.bit0 & 1 ? 0x80 : 0) | (k.bit1 & 1 ? 0x40 : 0) | 0x15));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(b.u8_at(kM + 1 + i), 0x10 + i);
    const auto s = b.f.calls_to(kSummary);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ((std::vector<u32>{s[0].arg(3), s[0].arg(4), s[0].arg(5), s[0].arg(6), s[0].arg(7), s[0].arg(8),
                                s[0].arg(9), s[0].arg(10), stack_words[0], stack_words[1]}),
              (std::vector<u32>{kM + 8, 5, 2, 0, 7, 3, 12, 255, 17, 9}));
    Trace banks;
    for (u32 i = 0; i < 4; ++i)
      if (k.entry0[i] != 3 && k.entry5[i] == 0) banks.push_back(fmt::format("fighter_bank({})/0", 40 + i));
    EXPECT_EQ(b.trace_of({kFighterBank}), banks);
    const auto m = b.f.calls_to(kBankMask);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].arg(3), 4u);
    EXPECT_EQ(m[0].arg(5), k.mask_hi);
    EXPECT_EQ(m[0].arg(6), k.mask_lo);
    EXPECT_EQ(b.trace_of({kBanks, kAnnouncer, kResultsSetup}),
              (Trace{"banks(20)/0", "announcer()/0", "results_setup()/0"}));
    EXPECT_EQ(t.back(), "results_setup()/0");
  }
}

}  // namespace
}  // namespace korv::game::debug_tools_bench::debug_mode
