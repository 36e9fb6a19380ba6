// Bank selection and the load passes: character and stage masks, the family
// requests (an addition with carry, not an OR), the pass that commits the
// requests and starts the first load, the completion check and wait, the
// match's banks, and the language reload.
#include <algorithm>

#include <fmt/format.h>

#include "sub14b_audio.h"

namespace korv::game::sub14b {
namespace {

using Calls = std::vector<std::vector<u32>>;

u64 pair_of(const rt::Regs& r) { return (u64(r.gpr[3]) << 32) | r.gpr[4]; }

// Base fixture for the tests below. It gives each bank a size of 0x10 and a file name of its own,
// starts the per-bank words at -1, and makes the shift helpers compute real results, since the
// mask routines walk their bits through them. The match and language fixtures build on it, so a
// changed default here reaches them too.
class SoundBanks : public Audio {
 protected:
  SoundBanks() {
    // The compiler's 64-bit shifts do their work.
    on(ext::shl2i, [](rt::Cpu& c) { set_pair(c, pair_of(c.regs) << (c.regs.gpr[5] & 63)); });
    on(ext::shr2u, [](rt::Cpu& c) { set_pair(c, pair_of(c.regs) >> (c.regs.gpr[5] & 63)); });
    fill_bank_words(u32(-1), u32(-1), u32(-1), u32(-1));
    for (u32 i = 0; i < 56; ++i) {
      w32(g::bank_size + 8 * i, 0x10);
      w32(g::ssm_files + 4 * i, 0x80520000 + 16 * i);
      set_text(0x80520000 + 16 * i, fmt::format("s{}", i));
    }
    set_text(0x803BCA9C, "/audio/");
    set_text(0x803BCA90, "/audio_us/");
    set_text(0x803BCAA8, "drv.dat");
    // 7 is the length of "/audio/", the offset in the current file name at which a bank's name is
    // written.
    w32(g::ssm_stem_pos, 7);
    w32(g::bank_total, 0x100000);
    answer(ext::PendingLoads, 0);
  }
  static void set_pair(rt::Cpu& c, u64 v) {
    c.regs.gpr[3] = u32(v >> 32);
    c.regs.gpr[4] = u32(v);
  }
  // Gathers the request words into a mask, bit i for bank i. Just the value 1 counts, so -1, 4 or
  // 7 reads as not requested. Index 55 is included so that a stray write there shows.
  u64 requested() {
    u64 m = 0;
    for (u32 i = 0; i < 56; ++i)
      if (r32(g::request + 4 * i) == 1) m |= u64(1) << i;
    return m;
  }
  void request_all(u32 v) {
    for (u32 i = 0; i < 56; ++i) w32(g::request + 4 * i, v);
  }
  void char_info(u32 c, u64 mask) {
    w32(g::char_info + 16 * c + 8, u32(mask >> 32));
    w32(g::char_info + 16 * c + 12, u32(mask));
  }
};

// Entry b belongs to flag bit b. The five masks are disjoint and together cover bits 0 to 55:
// banks 0, 1, 51 and 54; 2 to 5; 6 to 33 with 55; 34 to 49 with 53; 50 and 52.
constexpr u64 kFamily[5] = {0x0048000000000003, 0x000000000000003C, 0x00800003FFFFFFC0, 0x0023FFFC00000000,
                            0x0014000000000000};

TEST_F(SoundBanks, CharacterAndStageMasks) {
  char_info(32, 0x0123456789ABCDEF);
  char_info(0, 0x8000000000000001);
  w32(g::char_info + 16 * 33 + 8, 0x5555);
  run(fn::char_mask, {32});
  EXPECT_EQ(pair_of(regs()), 0x0123456789ABCDEFu);
  run(fn::char_mask, {0});
  EXPECT_EQ(pair_of(regs()), 0x8000000000000001u);
  for (const u32 id : {33u, u32(-1)}) {
    run(fn::char_mask, {id});
    EXPECT_EQ(pair_of(regs()), 0u) << i32(id);
  }
  struct Case {
    u32 internal, bank;
    u64 expect;
  };
  // Internal id 110 is the last one accepted, and bank 55 means no bank. Ids 111 and -1 must give
  // zero, the latter because the id is compared unsigned. Bank 63 needs the top bit of the high
  // word.
  const Case cases[] = {{110, 40, u64(1) << 40}, {0, 0, 1}, {5, 55, 0}, {111, 3, 0}, {u32(-1), 3, 0},
                        {7, 63, u64(1) << 63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << i32(c.internal) << " " << c.bank);
    if (c.internal <= 110) w8(g::stage_info + 3 * c.internal, u8(c.bank));
    answer(ext::StageId, c.internal);
    clear_calls();
    regs().gpr[4] = 0x5A5A;
    run(fn::stage_mask, {0x99});
    EXPECT_EQ(pair_of(regs()), c.expect);
    EXPECT_EQ(args_of(ext::StageId, 1), (Calls{{0x99}}));
    const bool shifted = c.internal <= 110 && c.bank != 55;
    EXPECT_EQ(args_of(ext::shl2i, 3), shifted ? (Calls{{0, 1, c.bank}}) : Calls{});
  }
}

TEST_F(SoundBanks, UnrequestFamilies) {
  for (u32 flags = 0; flags < 32; ++flags) {
    SCOPED_TRACE(flags);
    request_all(1);
    clear_calls();
    run(fn::unrequest, {flags});
    u64 m = 0;
    for (u32 b = 0; b < 5; ++b)
      if (flags & (1u << b)) m |= kFamily[b];
    const u64 cleared = m & ((u64(1) << 55) - 1);  // index 55 untouched
    EXPECT_EQ(requested(), ((u64(1) << 56) - 1) & ~cleared);
    // One shift follows each of the 55 indexes whether or not its bit was set, so the count does
    // not depend on flags.
    EXPECT_EQ(args_of(ext::shr2u, 3).size(), 55u);
    if (flags == 31) {
      EXPECT_EQ(args_of(ext::shr2u, 3).front(), (std::vector<u32>{0x00FFFFFF, 0xFFFFFFFF, 1}));
    }
  }
}

TEST_F(SoundBanks, RequestAddsTheResidentBanksWithCarry) {
  struct Case {
    u32 flags;
    u64 mask, expect;
  };
  // The mask is added to 0x0048000000000003 and the sum is cut down to the chosen families. Mask
  // 0x4000 gives 0x0048000000004003, of which flag 4 keeps only bit 14. The last case has no
  // overlapping bits, so its sum equals an OR.
  const Case cases[] = {
      {1, 0, 0x0048000000000003},
      {1, 1, 0x0048000000000000},  // 1 + 3 = 4: bits 0, 1 gone, bit 2 outside family 1
      {3, 1, 0x0048000000000004},  // now bit 2 is in family 2
      {4, 0x0000000000004000, 0x0000000000004000},
      {4, 0x0080000000000000, 0},  // bit 55 is never written
      {8, 0xFFFFFFFFFFFFFFFF, 0},  // wraps to 0x0048000000000002
      {0x1F, 0x0000000200000C00, 0x0048000200000C03},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.flags << std::hex << " " << c.mask);
    request_all(u32(-1));
    clear_calls();
    regs().gpr[3] = c.flags;
    // The 64-bit mask occupies r5 and r6. The routine ignores r4, and the junk value shows that it
    // has no effect.
    regs().gpr[4] = 0xDEAD;
    regs().gpr[5] = u32(c.mask >> 32);
    regs().gpr[6] = u32(c.mask);
    f.call(fn::request);
    EXPECT_EQ(requested(), c.expect);
    EXPECT_EQ(args_of(ext::shr2u, 3).size(), 110u);
  }
  // In words: mask 1 adds up to bit 2.
  request_all(u32(-1));
  run(fn::request, {3, 0, 0, 1});
  EXPECT_EQ(requested(), 0x0048000000000004u);
}

// Class 5 and index 55 are left out of the count, so these two requests leave nothing to load and
// the pass makes no calls. State 2 still falls back to 1 for bank 3, so a bank confirmed earlier
// has to be confirmed again by a later poll.
TEST_F(SoundBanks, LoadPassWithoutRequestsOnlyTurnsConfirmedBack) {
  for (u32 i = 0; i < 56; ++i) w8(g::bank_info + 4 * i + 1, 0);
  w8(g::bank_info + 4 * 7 + 1, 5);
  w32(g::request + 4 * 7, 1);   // class 5: not counted
  w32(g::request + 4 * 55, 1);  // index 55: not counted
  w32(g::state + 4 * 3, 2);
  w32(g::state + 4 * 7, 2);  // class 5: left as it is
  w32(g::state + 4 * 55, 2);
  run(fn::load_pass);
  EXPECT_TRUE(targets().empty());
  EXPECT_EQ(r32(g::state + 4 * 3), 1u);
  EXPECT_EQ(r32(g::state + 4 * 7), 2u);
  EXPECT_EQ(r32(g::state + 4 * 55), 2u);
  EXPECT_EQ(r32(g::committed + 4 * 3), u32(-1));
}

// Bank 12 is already loaded and bank 40 is not. At 0x10 bytes each, the totals come to 0x20
// committed, 0x10 resident and 0x10 still to load, and the one load started is for bank 40. Class
// 4 counts here, unlike class 5.
TEST_F(SoundBanks, LoadPassCommitsCountsAndStartsTheFirstLoad) {
  for (u32 i = 0; i < 56; ++i) w8(g::bank_info + 4 * i + 1, 1);
  w8(g::bank_info + 4 * 40 + 1, 4);
  w32(g::request + 4 * 12, 1);
  w32(g::request + 4 * 40, 1);
  w32(g::request + 4 * 55, 7);
  w32(g::state + 4 * 12, 2);
  answer(ext::SFXLoad, 0x777);
  run(fn::load_pass);
  for (u32 i = 0; i < 55; ++i) EXPECT_EQ(r32(g::committed + 4 * i), r32(g::request + 4 * i)) << i;
  EXPECT_EQ(r32(g::committed + 4 * 55), u32(-1));
  EXPECT_EQ(r32(g::state + 4 * 12), 1u);
  EXPECT_EQ(r32(g::to_load_bytes), 0x10u);    // bank 40
  EXPECT_EQ(r32(g::committed_bytes), 0x20u);  // banks 12 and 40
  EXPECT_EQ(r32(g::resident_bytes), 0x10u);   // bank 12
  EXPECT_EQ(targets({ext::strcpy}),
            (std::vector<u32>{ext::PendingLoads, ext::BankDeflag, ext::BankDeflagSync, ext::SFXLoad}));
  EXPECT_EQ(args_of(ext::SFXLoad, 4), (Calls{{g::cur_ssm_file, 2, fn::loaded, 0}}));
  EXPECT_EQ(text(g::cur_ssm_file + 7), "s40");
  EXPECT_EQ(r32(g::handle + 4 * 40), 0x777u);
}

TEST_F(SoundBanks, LoadPassThatDoesNotFitIsReportedAndAsserted) {
  for (u32 i = 0; i < 56; ++i) w8(g::bank_info + 4 * i + 1, 1);
  w32(g::request + 4 * 3, 1);
  // The request exceeds the total by a single byte, which pins down where the limit lies.
  w32(g::bank_size + 8 * 3, 0x200);
  w32(g::bank_total, 0x1FF);
  run(fn::load_pass);
  EXPECT_EQ(args_of(ext::OSReport, 1), (Calls{{0x803BCA4C}}));
  EXPECT_EQ(args_of(ext::assert_, 3), (Calls{{0x803BCA80, 3507, 0x804D3930}}));
  const std::vector<u32> t = targets();
  const auto report = std::find(t.begin(), t.end(), ext::OSReport);
  ASSERT_NE(report, t.end());
  EXPECT_EQ(*(report + 1), ext::assert_);
  // Exactly full fits.
  w32(g::bank_total, 0x200);
  clear_calls();
  run(fn::load_pass);
  EXPECT_TRUE(args_of(ext::assert_, 3).empty());
}

// poll is all or nothing: while a committed bank among indexes 0 to 54 is still at -1 it answers 1
// and stores nothing; once they have all arrived it turns their 1s into 2s and answers 0. wait
// repeats the driver's wait call until that happens.
TEST_F(SoundBanks, PollAndWait) {
  w32(g::committed + 4 * 5, 1);
  w32(g::committed + 4 * 9, 1);
  w32(g::state + 4 * 5, 1);
  w32(g::state + 4 * 9, u32(-1));
  w32(g::committed + 4 * 55, 1);  // never looked at
  EXPECT_TRUE(stores(fn::poll).empty());
  EXPECT_EQ(regs().gpr[3], 1u);
  w32(g::state + 4 * 9, 2);
  w32(g::state + 4 * 12, 1);  // resident but not committed: stays
  EXPECT_EQ(stores(fn::poll), std::vector<std::string>{fmt_store(g::state + 20, 2)});
  EXPECT_EQ(regs().gpr[3], 0u);
  EXPECT_EQ(r32(g::state + 4 * 12), 1u);
  // The wait spins until the missing banks arrive, then confirms.
  w32(g::state + 4 * 5, 1);
  w32(g::state + 4 * 9, u32(-1));
  int waits = 0;
  on(ext::WaitForLoads, [&](rt::Cpu& c) {
    if (++waits == 3) rt::write32(c, g::state + 4 * 9, 1);
  });
  clear_calls();
  run(fn::wait);
  EXPECT_EQ(args_of(ext::WaitForLoads, 1), Calls(3, {ext::wait_step}));
  EXPECT_EQ(r32(g::state + 4 * 5), 2u);
  EXPECT_EQ(r32(g::state + 4 * 9), 2u);
}

class SoundMatchBanks : public SoundBanks {
 protected:
  SoundMatchBanks() {
    for (u32 i = 0; i < 56; ++i) w8(g::bank_info + 4 * i + 1, 1);
    for (u32 c = 0; c < 33; ++c) char_info(c, u64(1) << (6 + c));  // banks 6..38
    // Every committed bank arrives at the first wait.
    on(ext::WaitForLoads, [](rt::Cpu& c) {
      for (u32 i = 0; i < 55; ++i)
        if (rt::read32(c, g::committed + 4 * i) == 1) rt::write32(c, g::state + 4 * i, 1);
    });
    w8(g::stage_info + 3 * 20, 45);
    w8(g::stage_info + 3 * 20 + 1, 0x9C);
    answer(ext::StageId, 20);
    answer(ext::StageNumber, 3);
    answer(ext::gm_special, 0);
    answer(ext::SFXLoad, 0x900);
  }
};

TEST_F(SoundMatchBanks, PlayersAndStage) {
  // Slot 1 answers type 3 and is skipped, so the three character answers go to slots 0, 2 and 3.
  // Characters 2 and 5 give banks 8 and 11; 40 is above the limit of 32 and adds nothing.
  answers(ext::PlayerSlotType, {0, 3, 1, 0});
  answers(ext::PlayerCharacter, {2, 40, 5});
  run(fn::match_banks);
  EXPECT_EQ(args_of(ext::PlayerSlotType, 1), (Calls{{0}, {1}, {2}, {3}}));
  EXPECT_EQ(args_of(ext::PlayerCharacter, 1), (Calls{{0}, {2}, {3}}));
  EXPECT_EQ(requested(), (u64(1) << 8) | (u64(1) << 11) | (u64(1) << 45));
  EXPECT_EQ(r32(g::send), 0x9Cu);
  EXPECT_EQ(args_of(ext::StageId, 1), (Calls{{3}, {3}}));
  // The players' characters from the site of the plain match; the stage's
  // banks looked up at two sites, the send level's first.
  EXPECT_EQ(return_offsets(fn::match_banks, ext::PlayerCharacter), (std::vector<u32>{24, 24, 24}));
  EXPECT_EQ(return_offsets(fn::match_banks, ext::StageId), (std::vector<u32>{32, 36}));
  for (const u32 b : {8u, 11u, 45u}) EXPECT_EQ(r32(g::state + 4 * b), 2u) << b;
}

TEST_F(SoundMatchBanks, FixedStageChoices) {
  struct Case {
    u32 stage, internal;
    u64 expect;
  };
  // Stages 229 and 217 bring in banks 14 and 33, stages 70 and 71 banks 10 and 11, and stage 72
  // none. Internal id 20 adds stage bank 45, while 111 and 200 are past 110 and add no bank.
  const Case cases[] = {{229, 20, 0x0000000200004000 | (u64(1) << 45)},
                        {217, 200, 0x0000000200004000},
                        {70, 20, 0xC00 | (u64(1) << 45)},
                        {71, 111, 0xC00},
                        {72, 111, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    answers(ext::PlayerSlotType, {3});
    answer(ext::StageNumber, c.stage);
    answer(ext::StageId, c.internal);
    w8(g::stage_info + 3 * c.internal + 1, 0x21);  // read without a range test
    request_all(u32(-1));
    fill_bank_words(u32(-1), u32(-1), u32(-1), u32(-1));
    clear_calls();
    run(fn::match_banks);
    EXPECT_EQ(requested(), c.expect);
    EXPECT_EQ(r32(g::send), 0x21u);
    // With an empty mask neither family pass runs, as the absence of shift calls shows, and no
    // load starts.
    if (c.expect == 0) {
      EXPECT_TRUE(args_of(ext::shr2u, 3).empty());
      EXPECT_TRUE(args_of(ext::SFXLoad, 4).empty());
    }
  }
}

TEST_F(SoundMatchBanks, SpecialMatchUsesTheExtraCharacters) {
  answer(ext::gm_special, 0x80000000);  // any nonzero answer is a special match
  answer(ext::PlayerCharacter, 1);
  // Extra list: 33 skipped, 4 adds the fixed banks, 50 (above 32) adds none.
  answers(ext::gm_extra, {0x21, 4, 4, 0x132, 0x132});
  answer(ext::StageNumber, 3);
  run(fn::match_banks);
  // An entry that is used takes two answers, one for the test and one for the character, which is
  // why 4 and 0x132 are doubled above and 0x21 is not. Just the low byte counts: 0x132 reads as
  // 0x32 = 50.
  EXPECT_EQ(args_of(ext::gm_extra, 1), (Calls{{0}, {1}, {1}, {2}, {2}}));
  EXPECT_EQ(args_of(ext::PlayerCharacter, 1), (Calls{{0}}));
  // Each entry's test from the first site, its character from the second.
  EXPECT_EQ(return_offsets(fn::match_banks, ext::gm_extra), (std::vector<u32>{12, 12, 16, 12, 16}));
  EXPECT_EQ(return_offsets(fn::match_banks, ext::PlayerCharacter), std::vector<u32>{8});
  EXPECT_TRUE(args_of(ext::PlayerSlotType, 1).empty());
  EXPECT_EQ(requested(), (u64(1) << 7) | (u64(1) << 10) | 0x0000000200004000 | (u64(1) << 45));
}

class SoundLanguage : public SoundBanks {
 protected:
  SoundLanguage() {
    answer(ext::StartParam, 0x55);
    // The file name is read at the moment of the call because the same buffer is rewritten for the
    // next bank; the pointer alone would lead to the last name in the end.
    on(ext::SFXLoad, [this](rt::Cpu& c) {
      loads.push_back(fmt::format("{} {} {} {}", text(c.regs.gpr[3]), c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]));
      c.regs.gpr[3] = 0x200 + u32(loads.size());
    });
    // 4 differs from the -1 and 2 expected in reloaded words and from the handles given out above,
    // so a word still holding 4 was left alone.
    fill_bank_words(4, 4, 4, 4);
  }
  std::vector<std::string> loads;
};

TEST_F(SoundLanguage, UnchangedOnlyStopsTheSounds) {
  // Any nonzero answer is the saved language, and the prefix step yields 1 for it.
  for (const u32 us : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(us);
    answer(ext::IsSavedLanguageUS, us);
    w32(g::language, 1);
    clear_calls();
    run(fn::language_reload, {12});
    EXPECT_EQ(targets(), (std::vector<u32>{ext::IsSavedLanguageUS, ext::strcpy, ext::KeyOffAll}));
    EXPECT_EQ(return_offsets(fn::language_reload, ext::strcpy), std::vector<u32>{8});
    EXPECT_EQ(text(g::cur_ssm_file), "/audio_us/");
    EXPECT_EQ(r32(g::ssm_stem_pos), 10u);
    EXPECT_EQ(r32(g::language), 1u);
    EXPECT_TRUE(loads.empty());
  }
}

TEST_F(SoundLanguage, ChangedReloadsTheDriverDataAndLanguageBanks) {
  struct Case {
    u32 sound;
    Calls starts;
  };
  // Sounds are ranged as signed numbers: -4 plays like 12, with 254 as the second argument, though
  // unsigned it would exceed 540001. Sound 540001 starts nothing, and 540002 starts 540000 with a
  // second argument of 0.
  const Case cases[] = {{12, {{12, 254, 128, 0, 7}}},
                        {540000, {{540000, 254, 128, 0, 7}}},
                        {540001, {}},
                        {540002, {{540000, 0, 128, 0, 7}}},
                        {u32(-4), {{u32(-4), 254, 128, 0, 7}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(i32(c.sound));
    answer(ext::IsSavedLanguageUS, 0);
    w32(g::language, 1);
    fill_bank_words(4, 4, 4, 4);
    loads.clear();
    clear_calls();
    run(fn::language_reload, {c.sound});
    EXPECT_EQ(r32(g::language), 0u);
    EXPECT_EQ(args_of(ext::StartParam, 5), c.starts);
    EXPECT_EQ(args_of(ext::DriverLoad, 2), (Calls{{g::cur_ssm_file, ext::wait_step}}));
    EXPECT_EQ(args_of(ext::UnloadBank, 1), (Calls{{1}, {2}}));
    EXPECT_EQ(loads, (std::vector<std::string>{"/audio/s51 1 0 0", "/audio/s1 1 0 0", "/audio/s54 1 0 0"}));
    EXPECT_EQ(args_of(ext::WaitForLoads, 1), Calls(3, {ext::wait_step}));
    EXPECT_EQ(targets({ext::strcpy, ext::StartParam, ext::SFXLoad, ext::WaitForLoads}),
              (std::vector<u32>{ext::IsSavedLanguageUS, ext::KeyOffAll, ext::DriverFree, ext::DriverLoad,
                                ext::UnloadBank, ext::UnloadBank}));
    // The other language's prefix, the driver's data, then the three banks,
    // each name, load and wait from a site of its own.
    EXPECT_EQ(return_offsets(fn::language_reload, ext::strcpy), (std::vector<u32>{12, 24, 48, 60, 72}));
    EXPECT_EQ(return_offsets(fn::language_reload, ext::UnloadBank), (std::vector<u32>{40, 44}));
    EXPECT_EQ(return_offsets(fn::language_reload, ext::SFXLoad), (std::vector<u32>{52, 64, 76}));
    EXPECT_EQ(return_offsets(fn::language_reload, ext::WaitForLoads), (std::vector<u32>{56, 68, 80}));
    for (u32 i = 0; i < 56; ++i) {
      SCOPED_TRACE(i);
      // The reload covers indexes 1 to 54, so the words at both ends keep the 4s from the setup.
      if (i == 0 || i == 55) {
        EXPECT_EQ(r32(g::request + 4 * i), 4u);
        EXPECT_EQ(r32(g::state + 4 * i), 4u);
        continue;
      }
      // These three end confirmed at 2 while their request and committed words are -1 like the
      // others, because the reload loads them directly and not through a request.
      const bool language_bank = i == 51 || i == 1 || i == 54;
      EXPECT_EQ(r32(g::request + 4 * i), u32(-1));
      EXPECT_EQ(r32(g::committed + 4 * i), u32(-1));
      EXPECT_EQ(r32(g::state + 4 * i), language_bank ? 2 : u32(-1));
      EXPECT_EQ(r32(g::handle + 4 * i), i == 51 ? 0x201 : i == 1 ? 0x202 : i == 54 ? 0x203 : u32(-1));
    }
  }
}

TEST_F(SoundLanguage, TheSoundOfEitherRangePlaysFromASiteOfItsOwn) {
  f.stub(fn::play_scaled);  // its own calls are not the reload's
  // A sound below the special values and one above them each reach play_scaled from a separate
  // call: 12 returns to offset 32, 540002 to offset 36.
  for (const auto& [sound, site] : {std::pair{12u, 32u}, {540002u, 36u}}) {
    SCOPED_TRACE(sound);
    answer(ext::IsSavedLanguageUS, 0);
    w32(g::language, 1);
    clear_calls();
    run(fn::language_reload, {sound});
    EXPECT_EQ(return_offsets(fn::language_reload, fn::play_scaled), std::vector<u32>{site});
  }
}

}  // namespace
}  // namespace korv::game::sub14b
