// The match start under the playback codes of its three sites, in lockstep
// with its guest code in both floating-point modes: the sites' own words
// (the plain match start, over its branches), every mix of the codes, the
// home-run contest's callback, a replay's own codes reaching the sites
// behind the restore, the "unknown word" stops, and the rows: a
// code list whose words are ours selects the variant and its five injected
// blocks, any other keeps the function to its guest code.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/patched/table.h"
#include "patched_fixture.h"
#include "patched_match_start_bench.h"
#include "rt/access.h"
#include "rt/fn_lookup.h"
#include "testing/fatal_text.h"

namespace korv::game::patched_match_start_function {
namespace {

using namespace patched_match_start;
using korv::testing::fatal_text_of;

struct PatchedMatchStart : MatchStartBench, ::testing::Test {
  PatchedMatchStart() {
    for (u32 i = 0; i < 312; ++i) rt::write8(c, kRecord + i, u8(0x30 + i * 7));
    rt::write8(c, kRecord + 1, 0x00);
    rt::write16(c, kRecord + 0xE, 0x0020);
    rt::write32(c, kRecord + 0x34, std::bit_cast<u32>(1.0f));
    rt::write32(c, kRecord + 0x44, 0);
    set_rules_callback(0);
    set_answer(c, kFlash, 0x0F1A5400);
  }
  // The rules copy's callback word, set after the copy is made.
  void set_rules_callback(u32 callback) { rt::write32(c, kRecord + 0x38, callback); }
};

// The plain match start, by its branches: the mode's scale, the two
// callbacks, the scene process and the stage flag.
struct OwnCase {
  const char* what;
  u32 one_player, players;
  u32 rules_callback, record_callback, proc;
  u8 byte1;  // bit 0x08: no stage flag
  f32 speed;
  f32 scale;
};
const OwnCase kOwnCases[] = {
    {"two players, nothing called back", 0, 2, 0, 0, 0, 0x00, 1.0f, 1.0f},
    {"three players", 0, 3, 0, 0, 0, 0x00, 1.0f, 0.85f},
    {"four players", 0, 4, 0, 0, 0, 0x00, 1.0f, 0.7f},
    {"six players", 0, 6, 0, 0, 0, 0x00, 1.0f, 1.0f},
    {"no player counted", 0, 0, 0, 0, 0, 0x00, 1.0f, 1.0f},
    {"a single-player mode of four", 1, 4, 0, 0, 0, 0x00, 1.0f, 1.0f},
    {"both callbacks", 0, 2, at::rules_callback, at::record_callback, 0, 0x00, 1.0f, 1.0f},
    {"a scene process", 0, 3, 0, 0, kGObjs + 0x800, 0x00, 1.0f, 0.85f},
    {"no stage flag", 0, 2, at::rules_callback, 0, kGObjs + 0x800, 0x08, 1.0f, 1.0f},
    {"other rule bits, the stage flag still", 0, 2, 0, 0, 0, 0xF7, 1.0f, 1.0f},
    {"half speed", 0, 2, 0, 0, 0, 0x00, 0.5f, 1.0f},
    {"a speed of a third", 0, 4, 0, at::record_callback, 0, 0x00, 1.0f / 3.0f, 0.7f},
};

TEST_F(PatchedMatchStart, TheOwnWordsRunThePlainMatchStart) {
  both_fp_modes::for_cases_in_both_fp_modes(kOwnCases, [&](const OwnCase& k) {
    reset();
    set_answer(c, kOnePlayer, k.one_player);
    set_answer(c, kPlayers, k.players);
    set_answer(c, kProc, k.proc);
    set_answer(c, kStageFlag, 0x1C3);
    set_rules_callback(k.rules_callback);
    rt::write32(c, kRecord + 0x44, k.record_callback);
    rt::write8(c, kRecord + 1, k.byte1);
    rt::write32(c, kRecord + 0x34, std::bit_cast<u32>(k.speed));
    check(k.what);
    // The steps in their order, with the arguments they give.
    std::vector<u32> expected = {at::db_Setup,
                                 at::gm_SetDbPauseInputHandlers,
                                 at::gm_SetPreGObjProcCallback,
                                 at::gm_801A4B50,
                                 at::__cvt_dbl_usll,
                                 at::lb_80019880,
                                 at::Camera_Init,
                                 at::Camera_Create,
                                 at::fn_8016DCC0,
                                 at::lbRefract_800222A4,
                                 at::lb_8000FCDC,
                                 at::efLib_Init,
                                 at::efAsync_LoadSync,
                                 at::efAsync_LoadSync,
                                 at::Player_80036DD8,
                                 at::ftCo_800C06C0,
                                 at::mpColl_80041C78,
                                 at::Ground_801C0378,
                                 at::Stage_802251E8,
                                 at::gm_IsCurrently1PMode_inline};
    if (!k.one_player) expected.push_back(at::gm_8016B558);
    for (const u32 t :
         {at::Item_80266F70, at::Item_80266FCC, at::it_8026D018, at::lbAudioAx_8002785C, at::Stage_8022524C,
          at::Ground_801C20D0, at::Camera_80030730, at::fn_8016E2BC, at::Stage_80225298, at::Ground_EnableMatchCamera,
          at::Camera_8002F3AC, at::fn_801A1134, at::sfx_setupCrowdSFX})
      expected.push_back(t);
    if (k.rules_callback) expected.insert(expected.end(), {at::rules_callback, at::Camera_8002F3AC});
    expected.insert(expected.end(), {at::ifAll_802F390C, at::lbBgFlash_Init});
    if (k.record_callback) expected.push_back(at::record_callback);
    expected.insert(expected.end(), {at::gm_801A4BC8, at::fn_80171AD4});
    if (k.proc) expected.push_back(at::TUL_GObj_SetupProc);
    if (!(k.byte1 & 0x08)) expected.insert(expected.end(), {at::fn_8016E5C0, at::Stage_80225074});
    EXPECT_EQ(targets(), expected);
    const Call pause = calls_to(at::gm_SetDbPauseInputHandlers).at(0);
    EXPECT_EQ(pause.r3, 0x8016BAF4u);
    EXPECT_EQ(pause.r4, 0x8016BBB4u);
    EXPECT_EQ(calls_to(at::gm_SetPreGObjProcCallback).at(0).r3, at::db_RunEveryFrame);
    EXPECT_EQ(calls_to(at::gm_801A4B50).at(0).r3, 1u);
    EXPECT_EQ(calls_to(at::Camera_Init).at(0).r3, 70u);
    EXPECT_EQ(calls_to(at::fn_8016DCC0).at(0).r3, kRecord);
    EXPECT_EQ(calls_to(at::efAsync_LoadSync).at(0).r3, 0u);
    EXPECT_EQ(calls_to(at::efAsync_LoadSync).at(1).r3, 31u);
    EXPECT_EQ(calls_to(at::Ground_801C0378).at(0).r3, 64u);
    EXPECT_EQ(calls_to(at::Stage_802251E8).at(0).r3, 0x0020u);
    EXPECT_EQ(calls_to(at::Stage_802251E8).at(0).r4, 0u);
    EXPECT_EQ(rt::read32(c, kController + 0x34), std::bit_cast<u32>(k.scale));
    if (k.rules_callback) {
      EXPECT_EQ(calls_to(at::rules_callback).at(0).r3, 0u);
    }
    EXPECT_EQ(calls_to(at::fn_80171AD4).at(0).r3, k.proc);
    if (k.proc) {
      const Call setup = calls_to(at::TUL_GObj_SetupProc).at(0);
      EXPECT_EQ(setup, (Call{at::TUL_GObj_SetupProc, k.proc, at::fn_8016C7D0, 20}));
    }
    if (!(k.byte1 & 0x08)) {
      EXPECT_EQ(calls_to(at::fn_8016E5C0).at(0).r3, kRecord);
      EXPECT_EQ(calls_to(at::Stage_80225074).at(0).r3, 0x1C3u);
    }
    // The frame period: ticks of the bus clock / 4 a frame at this speed.
    const Call ticks = calls_to(at::lb_80019880).at(0);
    const f64 period = (u64(ticks.r3) << 32 | ticks.r4) / 40500000.0;
    EXPECT_NEAR(period, 1.0 / 60.0 / k.speed, 1e-6);
  });
}

// The home-run contest's callback replaces the start record's on its stage
// (the low byte of the rules copy's stage id), whatever the record holds.
struct HomeRunCase {
  const char* what;
  u16 stage;
  u32 record_callback;
  u32 called;  // 0: none
};
const HomeRunCase kHomeRunCases[] = {
    {"the contest's stage, no callback of the record", 0x54, 0, at::gm_80181998},
    {"the contest's stage over the record's callback", 0x54, at::record_callback, at::gm_80181998},
    {"a stage whose low byte is the contest's", 0x154, 0, at::gm_80181998},
    {"another stage, no callback", 0x20, 0, 0},
    {"another stage, the record's callback", 0x55, at::record_callback, at::record_callback},
};

TEST_F(PatchedMatchStart, TheHomeRunCodeChoosesTheContestsCallback) {
  both_fp_modes::for_cases_in_both_fp_modes(kHomeRunCases, [&](const HomeRunCase& k) {
    reset();
    place_home_run();
    set_answer(c, kPlayers, 2);
    rt::write16(c, kRecord + 0xE, k.stage);
    rt::write32(c, kRecord + 0x44, k.record_callback);
    check(k.what);
    const std::vector<Call> contest = calls_to(at::gm_80181998), own = calls_to(at::record_callback);
    EXPECT_EQ(contest.size(), k.called == at::gm_80181998 ? 1u : 0u);
    EXPECT_EQ(own.size(), k.called == at::record_callback ? 1u : 0u);
    // Called where the record's callback is: after the flash, before the
    // scene process.
    if (k.called) {
      const std::vector<u32> t = targets();
      const auto at_call = std::find(t.begin(), t.end(), k.called);
      ASSERT_NE(at_call, t.end());
      EXPECT_EQ(*(at_call - 1), at::lbBgFlash_Init);
      EXPECT_EQ(*(at_call + 1), at::gm_801A4BC8);
    }
  });
}

// Each code runs where its site branches, and a site with its own word
// runs that word, whichever codes the others hold: the game-info restore
// before the message, both before the pause handlers, the home-run code
// at the start callback.
struct MixCase {
  const char* what;
  bool restore, send, home_run;
};
const MixCase kMixes[] = {
    {"no code", false, false, false},
    {"the restore alone", true, false, false},
    {"the message alone", false, true, false},
    {"the home-run code alone", false, false, true},
    {"the restore and the message", true, true, false},
    {"the restore and the home-run code", true, false, true},
    {"the message and the home-run code", false, true, true},
    {"all three", true, true, true},
};

std::vector<u8> ready_game_info(u16 stage) {
  std::vector<u8> reply(0x221, 0);
  reply[0] = 1;
  reply[5 + 0xE] = u8(stage >> 8);
  reply[5 + 0xF] = u8(stage);
  put32(reply, 5 + 0x34, std::bit_cast<u32>(1.0f));              // the speed
  for (u32 i = 0; i < 6; ++i) reply[5 + 0x60 + 36 * i + 1] = 3;  // no players
  put32(reply, 0x21D, 8);
  return reply;
}

TEST_F(PatchedMatchStart, EachCodeRunsWhereItsSiteBranches) {
  both_fp_modes::for_cases_in_both_fp_modes(kMixes, [&](const MixCase& k) {
    reset();
    set_answer(c, kPlayers, 2);
    set_answer(c, kRecording, 0);
    set_game_info({ready_game_info(0x54)});
    set_code_list({0xFF000000, 0});
    rt::write16(c, kRecord + 0xE, 0x54);
    rt::write32(c, kRecord + 0x44, at::record_callback);
    if (k.restore) place_restore();
    if (k.send) place_send();
    if (k.home_run) place_home_run();
    check(k.what);
    const std::vector<u32> t = targets();
    const auto first = [&](u32 target) { return std::find(t.begin(), t.end(), target) - t.begin(); };
    EXPECT_EQ(calls_to(at::db_Setup).size(), 1u);
    EXPECT_EQ(first(at::db_Setup), 0);
    EXPECT_EQ(calls_to(at::exi_transfer).size(), k.restore ? 4u : 0u);
    EXPECT_EQ(calls_to(at::should_record).size(), k.send ? 1u : 0u);
    if (k.restore && k.send) {
      EXPECT_LT(first(at::exi_transfer), first(at::should_record));
    }
    const auto pause = first(at::gm_SetDbPauseInputHandlers);
    if (k.restore) {
      EXPECT_LT(first(at::exi_transfer), pause);
    }
    if (k.send) {
      EXPECT_LT(first(at::should_record), pause);
    }
    EXPECT_EQ(calls_to(at::gm_SetDbPauseInputHandlers).at(0).r3, 0x8016BAF4u);
    // The restore clears the record's callback; the home-run code calls the
    // contest's on its stage.
    EXPECT_EQ(calls_to(at::gm_80181998).size(), k.home_run ? 1u : 0u);
    EXPECT_EQ(calls_to(at::record_callback).size(), !k.home_run && !k.restore ? 1u : 0u);
  });
}

// The replay's own codes, applied by the restore, reach the sites behind
// it: the home-run code carried in the replay's list patches the third site
// with a branch into the list, and the match start follows it there; a word
// written over that site stops it.
TEST_F(PatchedMatchStart, TheReplaysCodesTakeEffectAtTheSitesBehindTheRestore) {
  std::vector<u32> list = {0xC216E8C8, kHomeRunWords / 2};
  for (const u32 w : home_run_code()) list.push_back(w);
  list.insert(list.end(), {0xFF000000, 0});
  bench.add_inline_code(kHeap, kHeap + 0x1000);
  in_both_fp_modes("the home-run code from the replay", [&](const char* what) {
    reset();
    set_answer(c, kPlayers, 2);
    std::vector<u8> reply = ready_game_info(0x54);
    put32(reply, 0x21D, 4 * u32(list.size()));
    set_game_info({reply});
    set_code_list(list);
    place_restore();
    check(what);
    const u32 buffer = rt::read32(c, rt::read32(c, kPlaybackState) + 8);
    EXPECT_EQ(rt::read32(c, kHomeRunSite), patched_fixture::branch(kHomeRunSite, buffer + 8));
    EXPECT_EQ(calls_to(at::gm_80181998).size(), 1u);
  });
  reset();
  use_variant();
  set_answer(c, kPlayers, 2);
  std::vector<u8> reply = ready_game_info(0x54);
  put32(reply, 0x21D, 16);
  set_game_info({reply});
  set_code_list({0x0416E8C8, 0x60000000, 0xFF000000, 0});
  place_restore();
  c.regs.gpr[3] = kRecord;
  EXPECT_EQ(fatal_text_of([&] { rt::call_guest(c, kEntry, testing::kReturnAddress); }),
            "fn_8016E730: unknown word 0x60000000 at 0x8016e8c8");
}

TEST_F(PatchedMatchStart, AnyOtherWordAtASiteStops) {
  const struct {
    u32 site;
    const char* text;
  } sites[] = {{kRestoreSite, "0x8016e748"}, {kSendSite, "0x8016e74c"}, {kHomeRunSite, "0x8016e8c8"}};
  for (const auto& s : sites) {
    for (const u32 word : {0u, 0x60000000u, patched_fixture::branch(s.site, kRestoreCode) | 1,
                           patched_fixture::branch(s.site, kRestoreCode) | 2, kRestoreOwn + 4}) {
      reset();
      use_variant();
      set_answer(c, kPlayers, 2);
      rt::write32(c, s.site, word);
      c.regs.gpr[3] = kRecord;
      c.regs.lr = testing::kReturnAddress;
      EXPECT_EQ(fatal_text_of([&] { rt::call_guest(c, kEntry, testing::kReturnAddress); }),
                fmt::format("fn_8016E730: unknown word 0x{:08x} at {}", word, s.text))
          << s.text;
    }
  }
}

// The rows fit our codes, word for word but for the branch back.
struct Codes {
  std::vector<u32> restore = MatchStartBench::restore_code(), send = MatchStartBench::send_code(),
                   home_run = MatchStartBench::home_run_code();
  std::vector<patched::PatchCode> list() const {
    using patched_fixture::insert_code;
    return {insert_code(kRestoreSite, restore), insert_code(kSendSite, send), insert_code(kHomeRunSite, home_run)};
  }
};

TEST_F(PatchedMatchStart, OurCodesSelectTheVariantAndNoOthers) {
  const patched::PatchedFunction* variant = &row();
  const auto found = [](const std::vector<patched::PatchCode>& codes) {
    return patched::find_patched_version(kEntry, codes);
  };
  EXPECT_EQ(found(Codes{}.list()), variant);
  std::vector<patched::PatchCode> reordered = Codes{}.list();
  std::rotate(reordered.begin(), reordered.begin() + 2, reordered.end());
  EXPECT_EQ(found(reordered), variant);
  Codes other_backs;
  other_backs.restore.back() = 0x4BFFFFFC;
  other_backs.send.back() = 0x12345678;
  other_backs.home_run.back() = 0x60000000;
  EXPECT_EQ(found(other_backs.list()), variant);

  const struct {
    const char* what;
    std::vector<u32> Codes::*code;
    u32 offset;
  } changes[] = {
      {"a restore instruction", &Codes::restore, 0x2C4}, {"the name tag's length", &Codes::restore, 0x1F0},
      {"the restore's filler", &Codes::restore, 0x100},  {"the seed proc", &Codes::restore, 0x4D4},
      {"a message instruction", &Codes::send, 0x0C4},    {"the message's filler", &Codes::send, 0x580},
      {"the item writer", &Codes::send, 0x874},          {"the home-run stage", &Codes::home_run, 0x0C},
      {"the replaced load", &Codes::home_run, 0x20},
  };
  for (const auto& ch : changes) {
    Codes changed;
    (changed.*ch.code).at(ch.offset / 4) ^= 0x00000100;
    EXPECT_EQ(found(changed.list()), nullptr) << ch.what;
  }
  // A code more or less, or one of another length.
  std::vector<patched::PatchCode> two = Codes{}.list();
  two.pop_back();
  EXPECT_EQ(found(two), nullptr);
  std::vector<patched::PatchCode> four = Codes{}.list();
  four.push_back(patched_fixture::write_code(0x8016E7A0, 0x60000000));
  EXPECT_EQ(found(four), nullptr);
  Codes longer;
  longer.home_run.insert(longer.home_run.end(), {0x60000000, 0x60000000});
  EXPECT_EQ(found(longer.list()), nullptr);
  EXPECT_EQ(found({}), nullptr);
}

TEST_F(PatchedMatchStart, OurCodesBringTheirBlocksAndTheLoaderFindsThem) {
  const auto offsets = [](const std::vector<patched::PatchCode>& codes) {
    std::vector<std::pair<u32, u32>> out;
    for (const patched::InjectedBlock* b : patched::loaded_injected_blocks(codes))
      if (b->site.address == kRestoreSite || b->site.address == kSendSite) out.emplace_back(b->site.address, b->offset);
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::pair<u32, u32>> restore_blocks = {
      {kRestoreSite, 0x318}, {kRestoreSite, 0x33C}, {kRestoreSite, 0x4B0}};
  const std::vector<std::pair<u32, u32>> send_blocks = {{kSendSite, 0x6E0}, {kSendSite, 0x788}};
  std::vector<std::pair<u32, u32>> all = restore_blocks;
  all.insert(all.end(), send_blocks.begin(), send_blocks.end());
  EXPECT_EQ(offsets(Codes{}.list()), all);
  Codes restore_changed;
  restore_changed.restore.at(0x10 / 4) ^= 1;
  EXPECT_EQ(offsets(restore_changed.list()), send_blocks);
  Codes send_changed;
  send_changed.send.at(0x6E0 / 4) ^= 0x00200000;
  EXPECT_EQ(offsets(send_changed.list()), restore_blocks);

  // The loader registers the block whose live site branch plus its offset
  // is the address called, and nothing elsewhere in the code.
  const std::vector<const patched::InjectedBlock*> loaded = patched::loaded_injected_blocks(Codes{}.list());
  EXPECT_FALSE(patched::load_injected_block(c, loaded, kRestoreCode + 0x4B0, false));  // no branch yet
  place_restore();
  place_send();
  EXPECT_FALSE(patched::load_injected_block(c, loaded, kRestoreCode + 0x4AC, false));
  for (const auto& [site, offset] : all) {
    const u32 code = site == kRestoreSite ? kRestoreCode : kSendCode;
    ASSERT_TRUE(patched::load_injected_block(c, loaded, code + offset, false)) << std::hex << offset;
    const std::optional<rt::FnEntry> entry = rt::lookup_fn(c, code + offset);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->host, block(site, offset).host);
    EXPECT_EQ(entry->kind, rt::return_kind::r3_r4_f1);
  }
}

}  // namespace
}  // namespace korv::game::patched_match_start_function
