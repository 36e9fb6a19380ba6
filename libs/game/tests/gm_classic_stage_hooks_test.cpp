// A classic stage's hooks: the intro's enter data, preload and sound banks,
// the match set-up's arguments, and the post-match outcome and per-fighter
// records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_classic_fixture.h"

namespace korv::game::gm_classic_stage_hooks {
namespace {

namespace t = gm_classic_testing;
namespace at = t::at;

constexpr u32 kChosen = 0x80660000;

// Where the k-th planted call of `target` inside `function` returns to.
u32 site(u32 function, u32 target, u32 k) {
  for (const auto& [fn, targets] : t::call_sites()) {
    if (fn != function) continue;
    // The index i counts every planted call of the function and k counts down on matches alone.
    // Call i sits at offset 4 * i and returns to the instruction after it: with targets A, B, A,
    // the second A has i = 2 and returns to offset 12.
    for (u32 i = 0; i < targets.size(); ++i)
      if (targets[i] == target && k-- == 0) return 4 * i + 4;
  }
  // The failure is recorded without ending the test, and 0 cannot be mistaken for a site because
  // the smallest real offset is 4.
  ADD_FAILURE() << "no site";
  return 0;
}

// The two halves get different bits, so swapped words would show: x = 4 gives 0x10 in the high
// word and 0x800 in the low one. Since x is cut to five bits, 0x92 and 0xFFFFFF92 give the same
// mask, and the tests check the sign extension on the arguments instead.
u64 sound_bank(u32 x) { return (u64(1u << (x & 31)) << 32) | (1u << ((x + 7) & 31)); }

struct ClassicIntro : t::Classic, ::testing::Test {
  std::vector<u8> allies = {33, 0, 33, 0, 33, 0};  // kind, costume of three teammates
  std::vector<u32> stack_words;
  ClassicIntro() {
    // The scene's upper five bits are the stage number, so 0x17 gives 2. The added 0x100 shows
    // where the caller cuts the answer and where it passes it on whole.
    stub(at::gm_8017BE84, [](rt::Cpu& c) { return 0x100 | ((c.regs.gpr[3] >> 3) & 31); });
    stub(at::gm_8017DB88, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) stack_words.push_back(rt::read32(c, c.regs.gpr[1] + 8 + 4 * i));
      for (u32 i = 0; i < 3; ++i) {
        rt::write8(c, t::kRun + 36 + 12 * i, allies[2 * i]);
        rt::write8(c, t::kRun + 37 + 12 * i, allies[2 * i + 1]);
      }
      // This result matches no expected count, since the number of fighters on the player's side
      // must follow from the kinds written above.
      return 0x77;
    });
    stub(at::gm_8017DB6C, [](rt::Cpu& c) { return 0x100 | rt::read8(c, c.regs.gpr[3] + 12 * c.regs.gpr[4]); });
    stub(at::gm_8017DB78, [](rt::Cpu& c) { return 0x100 | rt::read8(c, c.regs.gpr[3] + 12 * c.regs.gpr[4] + 1); });
    // Opponent k gets 0x1C0 + k, which must be stored as the byte 0xC0, 0xC1 or 0xC2.
    stub(at::gm_8017CD94, [](rt::Cpu& c) { return 0x1C0 + c.regs.gpr[6]; });
    answer(at::lbDvd_GetPreloadCacheScene, t::kPreload);
    // The bits above the halfword must be dropped: kind 0x92 answers 0x50920 and the expected
    // battlefield is 0x0920.
    stub(at::gm_801647F8, [](rt::Cpu& c) { return 0x50000 | (c.regs.gpr[3] << 4); });
    f.stub(at::lbAudioAx_80026E84, [](rt::Cpu& c) {
      const u64 m = sound_bank(c.regs.gpr[3]);
      c.regs.gpr[3] = u32(m >> 32);
      c.regs.gpr[4] = u32(m);
    });
    // The argument is moved up by eight bits, so that the battlefield 0x8123 appears in the mask
    // as 0x812300, and the high word gets a bit of its own.
    f.stub(at::lbAudioAx_80026EBC, [](rt::Cpu& c) {
      c.regs.gpr[4] = c.regs.gpr[3] << 8;
      c.regs.gpr[3] = 0x40000000;
    });
    stub_all({at::gmRegSetupEnemyColorTable, at::lbDvd_80018C6C, at::lbDvd_80018254, at::lbDvd_80018C2C,
              at::lbDvd_80017700, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168});
    // Each byte has its top bit set and a different value, so a wrong source byte or a wrong sign
    // extension shows in the results.
    f.set_bytes(t::kRun, {0x92, 0x83, 0x84, 0x85, 0x86});
    for (u32 i = 0; i < 3; ++i) f.set_u32(t::kRun + 88 + 4 * i, 0x80700000 + i);
    f.set_u32(t::kRun + 108, 0x80700010);
    f.set_u32(t::kRun + 112, 0x80700011);
    // Bytes that the hook leaves alone can be recognised by this filler.
    f.set_bytes(t::kEnter, std::vector<u8>(32, 0xEE));
  }
  // Stage 2 (scene 0x17) with the chosen entry's battlefield and kinds.
  void stage_and_entry(u8 flags, u8 variant, u16 battlefield, u8 k0, u8 k1, u8 k2) {
    set_stage(2, 0x9F, flags, variant, 0, 0, 0, kChosen);
    set_entry(kChosen, battlefield, k0, k1, k2);
  }
  // Stage 2 is 0x17 shifted right by three; the low three bits are set and must not affect the
  // choice of stage.
  void run() { run_hook(at::gmClassic_801B3500, 0x17); }
  // Joins the argument pair in registers 5 and 6 into one number. It reads the first recorded
  // call, so a test that runs the hook repeatedly has to clear the calls in between.
  u64 mask_handed() {
    const testing::StubCall m = f.calls_to(at::lbAudioAx_8002702C).at(0);
    EXPECT_EQ(m.arg(3), 12u);
    return (u64(m.arg(5)) << 32) | m.arg(6);
  }
};

TEST_F(ClassicIntro, TheEnterDataShowsBothSidesWithTheirKindsAndCostumes) {
  stage_and_entry(0x04, 0, 0x8123, 0x88, 33, 4);
  allies = {0x90, 0x91, 33, 0x9A, 0x95, 0x96};
  run();
  EXPECT_EQ(u8_at(t::kRun + 7), 0x17u);
  EXPECT_EQ(u32_at(t::kEnter + 0), 0u);
  EXPECT_EQ(u32_at(t::kEnter + 4), 0u);
  // port, name, number + 1, side count, opponent count, side kinds, opponent
  // kinds, side costumes, opponent costumes, three bytes unwritten, flags.
  EXPECT_EQ(bytes_at(t::kEnter + 8, 24),
            (std::vector<u32>{0x85, 0x86, 0xA0, 2, 2, 0x92, 0x90, 33, 0x88, 33, 4, 0x83, 0x91, 0x9A, 0xC0, 0xC1,
                              0xC2, 0xEE, 0xEE, 0xEE, 1, 1, 1, 0xEE}));
  std::vector<std::vector<u32>> costume_args, colour_args;
  for (const testing::StubCall& c : f.calls_to(at::gm_8017CD94)) costume_args.push_back({c.arg(3), c.arg(4), c.arg(5), c.arg(6)});
  for (const testing::StubCall& c : f.calls_to(at::gmRegSetupEnemyColorTable))
    colour_args.push_back({c.arg(3), c.arg(4), c.arg(5), c.arg(6)});
  // The costume is asked for in all three places, including the empty one. The opponent's kind is
  // sign-extended, 0x88 becoming 0xFFFFFF88, but the stage's 0x9F is not.
  EXPECT_EQ(costume_args, (std::vector<std::vector<u32>>{{t::kRun, 0xFFFFFF88, 0x9F, 0},
                                                         {t::kRun, 33, 0x9F, 1},
                                                         {t::kRun, 4, 0x9F, 2}}));
  // The colour table is set up once for each opponent place with the same four arguments; the
  // player's kind is sign-extended and the costume is not.
  EXPECT_EQ(colour_args, std::vector<std::vector<u32>>(3, {0xFFFFFF92, 0x83, kChosen + 2, t::kEnter + 22}));
  const testing::StubCall db = f.calls_to(at::gm_8017DB88).at(0);
  // Here the player's kind stays 0x92, unlike in the colour calls, and the stage number arrives as
  // the whole 0x102.
  EXPECT_EQ((std::vector<u32>{db.arg(3), db.arg(4), db.arg(5), db.arg(6), db.arg(7), db.arg(8), db.arg(9), db.arg(10)}),
            (std::vector<u32>{t::kRun + 36, 4, 0x84, 0x102, kChosen + 2, 0x92, 0x80700000, 0x80700001}));
  EXPECT_EQ(stack_words, (std::vector<u32>{0x80700002, 0x80700010, 0x80700011}));
  std::vector<std::vector<u32>> shown;
  for (const u32 fn : {at::gm_8017DB6C, at::gm_8017DB78})
    for (const testing::StubCall& c : f.calls_to(fn)) shown.push_back({c.arg(3), c.arg(4)});
  // The list is grouped by function, so it does not tell how kind and costume calls alternate. It
  // does show that teammate 2 is not read through these two functions.
  EXPECT_EQ(shown, (std::vector<std::vector<u32>>{
                       {t::kRun + 36, 0}, {t::kRun + 36, 1}, {t::kRun + 36, 0}, {t::kRun + 36, 1}}));
  // Teammate 0's kind and costume from the first sites, teammate 1's from the second.
  for (const u32 fn : {at::gm_8017DB6C, at::gm_8017DB78})
    EXPECT_EQ(testing::return_offsets(f, at::gmClassic_801B3500, fn),
              (std::vector<u32>{site(at::gmClassic_801B3500, fn, 0), site(at::gmClassic_801B3500, fn, 1)}));
  EXPECT_EQ(testing::return_offsets(f, at::gmClassic_801B3500, at::gm_8017BE84),
            (std::vector<u32>{site(at::gmClassic_801B3500, at::gm_8017BE84, 0),
                              site(at::gmClassic_801B3500, at::gm_8017BE84, 1)}));
}

TEST_F(ClassicIntro, ThePreloadListsThePlayerOpponentsAndTeammatesSignExtended) {
  stage_and_entry(0x04, 0, 0x8123, 0x88, 33, 4);
  allies = {0x90, 0x91, 33, 0x9A, 0x95, 0x96};
  f.set_bytes(t::kPreload, std::vector<u8>(80, 0xEE));
  run();
  EXPECT_EQ(u32_at(t::kPreload + 12), 0xAFu);
  // The player's kind is stored as 0x92, whereas opponents and teammates are sign-extended. The
  // empty places take no entry, so the costumes 0xC1 and 0x9A are missing from the list.
  const std::vector<std::pair<u32, u32>> fighters = {
      {0x92, 0x83}, {0xFFFFFF88, 0xC0}, {4, 0xC2}, {0xFFFFFF90, 0x91}, {0xFFFFFF95, 0x96}};
  for (u32 k = 0; k < fighters.size(); ++k) {
    EXPECT_EQ(u32_at(t::kPreload + 16 + 8 * k), fighters[k].first) << k;
    EXPECT_EQ(u8_at(t::kPreload + 20 + 8 * k), fighters[k].second) << k;
  }
  // Five fighters fill the entries at 16 to 55, and the next one must keep the filler.
  EXPECT_EQ(u32_at(t::kPreload + 56), 0xEEEEEEEEu);
  EXPECT_EQ(args_of(at::lbDvd_80018C2C, 3), (std::vector<u32>{199}));
  EXPECT_EQ(args_of(at::lbDvd_80017700, 3), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(f, at::gmClassic_801B3500, at::lbDvd_80018254),
            (std::vector<u32>{site(at::gmClassic_801B3500, at::lbDvd_80018254, 0),
                              site(at::gmClassic_801B3500, at::lbDvd_80018254, 1),
                              site(at::gmClassic_801B3500, at::lbDvd_80018254, 2)}));
  // Sound banks: player, teammates, opponents, the battlefield's, kind 4's extra banks.
  EXPECT_EQ(args_of(at::lbAudioAx_80026E84, 3),
            (std::vector<u32>{0xFFFFFF92, 0xFFFFFF90, 0xFFFFFF95, 0xFFFFFF88, 4}));
  // The player's from its own site, then each teammate's and each opponent's from a site of its own
  // (seven planted): teammates 0 and 2 and opponents 0 and 2 are present here.
  const auto banks = [](u32 k) { return site(at::gmClassic_801B3500, at::lbAudioAx_80026E84, k); };
  // The banks are asked for in the order player, teammates, opponents, although the preload lists
  // the opponents first. Site 1 + i belongs to teammate i and site 4 + i to opponent i, so the
  // absent fighters leave sites 2 and 5 unused.
  EXPECT_EQ(testing::return_offsets(f, at::gmClassic_801B3500, at::lbAudioAx_80026E84),
            (std::vector<u32>{banks(0), banks(1 + 0), banks(1 + 2), banks(4 + 0), banks(4 + 2)}));
  EXPECT_EQ(args_of(at::lbAudioAx_80026EBC, 3), (std::vector<u32>{0x8123}));  // not 0xAF
  // The expected mask is built from the constant bits, the battlefield stub's two words and one
  // bank for each fighter present. The battlefield is widened before the shift by 32 so that its
  // high word is not lost.
  u64 m = 0x0000000200004000ull | (0x40000000ull << 32) | (0x8123u << 8);
  for (const u32 x : {0xFFFFFF92u, 0xFFFFFF90u, 0xFFFFFF95u, 0xFFFFFF88u, 4u}) m |= sound_bank(x);
  EXPECT_EQ(mask_handed(), m);
  EXPECT_EQ(args_of(at::lbAudioAx_80026F2C, 3), (std::vector<u32>{28}));
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80027168).size(), 1u);
}

TEST_F(ClassicIntro, ThreeOpponentsAndThreeTeammatesFillSevenPreloadEntries) {
  // Kind 4 appears twice on purpose: the preload must list both, while in the mask the second one
  // adds nothing new.
  stage_and_entry(0x0C, 0, 0x31, 4, 5, 4);
  allies = {7, 1, 8, 2, 9, 3};
  run();
  EXPECT_EQ(bytes_at(t::kEnter + 11, 2), (std::vector<u32>{3, 3}));  // the third teammate is not counted
  const std::vector<std::pair<u32, u32>> fighters = {{0x92, 0x83}, {4, 0xFF}, {5, 0xFF}, {4, 0xFF},
                                                     {7, 1},       {8, 2},    {9, 3}};
  for (u32 k = 0; k < fighters.size(); ++k) {
    EXPECT_EQ(u32_at(t::kPreload + 16 + 8 * k), fighters[k].first) << k;
    EXPECT_EQ(u8_at(t::kPreload + 20 + 8 * k), fighters[k].second) << k;
  }
  EXPECT_EQ(u32_at(t::kPreload + 72), 0u);  // the last entry is the sixth after the player's
  u64 m = 0x0000000200004000ull | (0x40000000ull << 32) | (0x31u << 8);
  for (const u32 x : {0xFFFFFF92u, 7u, 8u, 9u, 4u, 5u, 4u}) m |= sound_bank(x);
  EXPECT_EQ(mask_handed(), m);
}

// The stage kind, its detail, the per-opponent flags and the battlefield of
// the preload and of the sound banks, by the stage's flags and variant.
struct StageCase {
  // One row of the table: the stage's two bytes, followed by what the hook must make of them. The
  // costume is that of the first opponent, whose preload entry comes right after the player's.
  u8 flags, variant;
  u32 kind, detail;  // 0x77777777: left as it was
  u32 opponent_flag;
  u32 preload_battlefield, sound_battlefield, costume;
};

TEST_F(ClassicIntro, TheStageFlagsChooseKindDetailAndBattlefield) {
  // The shift gives 0x920, so the 0x50000 that the stub adds must not come through.
  const u32 special = (0x92 << 4) & 0xFFFF;  // the player's own battlefield, cut to a halfword
  const u32 keep = 0x77777777;
  // Bit 0x80 decides first and gives kind 3, then 0x08 gives 4, 0x10 gives 1 and 0x02 gives 2; the
  // rest are kind 0. For kind 3 the detail is the variant when it is 1 to 3 and otherwise stays
  // unwritten. The opponent flag follows bit 0x04 and the costume 0xFF follows bit 0x08. The
  // battlefields look at the whole byte instead, so 0x84 gets neither the player's own nor 0xAF,
  // and 0xAF reaches the preload but not the sound banks.
  const std::vector<StageCase> cases = {
      {0x80, 1, 3, 1, 0, special, special, 0xC0}, {0x80, 2, 3, 2, 0, 0x8123, 0x8123, 0xC0},
      {0x80, 3, 3, 3, 0, 0x8123, 0x8123, 0xC0},   {0x80, 0, 3, keep, 0, 0x8123, 0x8123, 0xC0},
      {0x84, 1, 3, 1, 1, 0x8123, 0x8123, 0xC0},   {0x84, 7, 3, keep, 1, 0x8123, 0x8123, 0xC0},
      {0x88, 1, 3, 1, 0, 0x8123, 0x8123, 0xFF},   {0x08, 1, 4, 0, 0, 0x8123, 0x8123, 0xFF},
      {0x18, 0, 4, 0, 0, 0x8123, 0x8123, 0xFF},   {0x10, 0, 1, 0, 0, 0x8123, 0x8123, 0xC0},
      {0x12, 0, 1, 0, 0, 0x8123, 0x8123, 0xC0},   {0x02, 3, 2, 0, 0, 0x8123, 0x8123, 0xC0},
      {0x04, 1, 0, 0, 1, 0xAF, 0x8123, 0xC0},     {0x00, 1, 0, 0, 0, 0x8123, 0x8123, 0xC0},
      {0x60, 0, 0, 0, 0, 0x8123, 0x8123, 0xC0},
  };
  for (const StageCase& c : cases) {
    // The checks read either the first recorded call or the full list, so calls left from the
    // previous row would be taken for this one's.
    f.clear_calls();
    stage_and_entry(c.flags, c.variant, 0x8123, 0x88, 33, 33);
    // Put back before each run, because an earlier row may have written the word and the unwritten
    // case could not be told apart.
    f.set_u32(t::kEnter + 4, keep);
    run();
    const std::string name = std::to_string(c.flags) + "/" + std::to_string(c.variant);
    EXPECT_EQ(u32_at(t::kEnter + 0), c.kind) << name;
    EXPECT_EQ(u32_at(t::kEnter + 4), c.detail) << name;
    EXPECT_EQ(bytes_at(t::kEnter + 28, 3), std::vector<u32>(3, c.opponent_flag)) << name;
    EXPECT_EQ(u32_at(t::kPreload + 12), c.preload_battlefield) << name;
    EXPECT_EQ(u8_at(t::kPreload + 28), c.costume) << name;
    EXPECT_EQ(args_of(at::lbAudioAx_80026EBC, 3), (std::vector<u32>{c.sound_battlefield})) << name;
    // The player's own battlefield is looked up twice, from two different sites, and both results
    // are needed: one for the preload and one for the sound banks.
    if (c.flags == 0x80 && c.variant == 1) {
      EXPECT_EQ(args_of(at::gm_801647F8, 3), (std::vector<u32>{0x92, 0x92})) << name;
      EXPECT_EQ(testing::return_offsets(f, at::gmClassic_801B3500, at::gm_801647F8),
                (std::vector<u32>{site(at::gmClassic_801B3500, at::gm_801647F8, 0),
                                  site(at::gmClassic_801B3500, at::gm_801647F8, 1)}));
    } else {
      EXPECT_TRUE(f.calls_to(at::gm_801647F8).empty()) << name;
    }
  }
}

TEST_F(ClassicIntro, TheAlternateFormShowsOnlyInTheEnterDataAndThePreload) {
  struct Form {
    u8 kind, alt;
    u32 shown;
  };
  // Any value other than zero in the second byte switches 18 to 19, as the 0x80 row shows. Kind
  // 0x92 has the same low seven bits as 18 but must stay as it is, so the whole byte is compared.
  for (const Form& c : std::vector<Form>{{18, 1, 19}, {18, 0x80, 19}, {18, 0, 18}, {19, 1, 19}, {0x92, 1, 0x92}}) {
    f.clear_calls();
    stage_and_entry(0x00, 0, 0x31, 33, 33, 33);
    f.set_u8(t::kRun, c.kind);
    f.set_u8(t::kRun + 18, c.alt);
    run();
    EXPECT_EQ(u8_at(t::kEnter + 13), c.shown) << u32(c.kind);
    EXPECT_EQ(u32_at(t::kPreload + 16), c.shown) << u32(c.kind);
    EXPECT_EQ(f.calls_to(at::gm_8017DB88).at(0).arg(8), c.shown) << u32(c.kind);
    // The sound bank is asked for with the run's own kind, sign-extended: 18 stays 18 even when 19
    // is shown, and 0x92 becomes 0xFFFFFF92.
    EXPECT_EQ(f.calls_to(at::lbAudioAx_80026E84).at(0).arg(3), u32(i32(i8(c.kind)))) << u32(c.kind);
    EXPECT_EQ(u8_at(t::kEnter + 12), 0u);
  }
}

// The match set-up's arguments.
struct ClassicMatchSetUp : t::Classic, ::testing::Test {
  std::vector<u32> stack_words;
  ClassicMatchSetUp() {
    // The bit above the stage number must be gone by the time the number reaches the stack: stage
    // 3 answers 0x10003 and 3 is expected.
    stub(at::gm_8017BE84, [](rt::Cpu& c) { return 0x10000 | ((c.regs.gpr[3] >> 3) & 31); });
    stub(at::gm_801647F8, [](rt::Cpu& c) { return 0x50000 | (c.regs.gpr[3] << 4); });
    stub(at::gm_8017CE34, [this](rt::Cpu& c) {
      // The ninth and tenth arguments, the stage number and the earlier outcome, lie on the stack
      // and are gone once the call is over, so they are copied here.
      for (u32 i = 0; i < 2; ++i) stack_words.push_back(rt::read32(c, c.regs.gpr[1] + 8 + 4 * i));
      return 0;
    });
    stub(at::gm_LoadRumbleEnabled);
    f.set_u8(t::kRun, 0x92);
    set_entry(kChosen, 0x8123, 4, 33, 7);
  }
  std::vector<u32> setup_args() {
    const testing::StubCall c = f.calls_to(at::gm_8017CE34).at(0);
    return {c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8), c.arg(9), c.arg(10)};
  }
};

TEST_F(ClassicMatchSetUp, TheBattlefieldFollowsTheStageKind) {
  struct Case {
    u8 flags, variant;
    u32 battlefield;
  };
  const std::vector<Case> cases = {{0x80, 1, (0x92 << 4) & 0xFFFF}, {0x80, 2, 0x8123}, {0x84, 1, 0x8123},
                                   {0x04, 1, 0xAF},                  {0x00, 0, 0x8123}, {0x0C, 0, 0x8123}};
  for (const Case& c : cases) {
    f.clear_calls();
    // Clearing the recorded calls does not touch this list; without the line the second round
    // would compare four words with two.
    stack_words.clear();
    // The values have their top bits set to show the widths: 0x8234 passes as an unsigned
    // halfword, 0xABF3 is cut to 0xF3, and 0x99 is copied to the run unchanged.
    set_stage(3, 3, c.flags, c.variant, 0x8234, 0xABF3, 0x99, kChosen);
    f.set_u8(t::kOutcomes + 2, 0x81);
    run_hook(at::gmClassic_801B3A34, 0x1F);  // stage 3
    EXPECT_EQ(setup_args(), (std::vector<u32>{t::kEnter, t::kRun, kChosen + 2, 0xF3, 1, 0, 0x8234, c.battlefield}))
        << u32(c.flags);
    EXPECT_EQ(stack_words, (std::vector<u32>{3, 0x81})) << u32(c.flags);
    EXPECT_EQ(bytes_at(t::kRun + 8, 4), (std::vector<u32>{c.flags, c.variant, 0, 0x99})) << u32(c.flags);
    // The match looks the player's own battlefield up once, where the intro does it twice, and
    // under the same condition: flags of exactly 0x80 with variant 1.
    EXPECT_EQ(args_of(at::gm_801647F8, 3), (c.flags == 0x80 && c.variant == 1) ? std::vector<u32>{0x92}
                                                                              : std::vector<u32>{});
    EXPECT_EQ(args_of(at::gm_LoadRumbleEnabled, 3), (std::vector<u32>{t::kEnter}));
  }
  // The calls were cleared at the start of each round, so these three sites are those of the last
  // case alone.
  EXPECT_EQ(testing::return_offsets(f, at::gmClassic_801B3A34, at::gm_8017BE84),
            (std::vector<u32>{site(at::gmClassic_801B3A34, at::gm_8017BE84, 0),
                              site(at::gmClassic_801B3A34, at::gm_8017BE84, 1),
                              site(at::gmClassic_801B3A34, at::gm_8017BE84, 2)}));
}

TEST_F(ClassicMatchSetUp, TheFirstStagesEarlierOutcomeIsTheByteBeforeTheOthers) {
  set_stage(0, 0, 0x00, 0, 1, 2, 3, kChosen);
  // The two neighbouring bytes differ, so reading one place too far would give 1 in place of the
  // expected 2.
  f.set_u8(t::kOutcomes - 1, 2);
  f.set_u8(t::kOutcomes, 1);
  run_hook(at::gmClassic_801B3A34, 0x07);
  EXPECT_EQ(stack_words, (std::vector<u32>{0, 2}));
}

// The post-match hook, on the special stage 2 of a run whose next entry ends
// the table, with the save block's per-fighter records at fixed places.
struct ClassicPostMatchHook : t::Classic, ::testing::Test {
  static constexpr u32 kR = 0x80670000, kQ = 0x80670004, kSeen = 0x80670100, kMask2 = 0x80670200,
                       kMask3 = 0x80670300;
  // The hook's stack frame is 72 bytes deep, so this is its stack pointer during the call. The
  // test needs it to predict the addresses of the two locals that are passed to Ground_801C1DE4.
  static constexpr u32 kSp = testing::kStackTop - 72;
  // Both are read by the stubs when they are called, so a table of cases can change them between
  // runs.
  u32 flag = 0, sel_kind = 5;
  ClassicPostMatchHook() {
    set_stage(2, 2, 0x80, 1);
    set_stage(3, 13, 0);
    f.set_u8(t::kRun, 0x92);
    answer(at::gm_8017D7AC, 1);
    stub_all({at::gm_8017CBAC, at::gmMainLib_8015D4E8});
    // The 0x100 has to be dropped before the select kind is used; with 5 the record functions must
    // get 5 and not 0x105.
    stub(at::gm_CKindToSelKind, [this](rt::Cpu&) { return 0x100 | sel_kind; });
    answer(at::gmMainLib_8015D438, kR);
    answer(at::gmMainLib_8015D450, kQ);
    answer(at::gmMainLib_8015EDBC, kSeen);
    answer(at::gmMainLib_8015ED98, kMask2);
    answer(at::gmMainLib_8015EDB0, kMask3);
    stub(at::gmMainLib_8015D48C, [this](rt::Cpu&) { return flag; });
  }
  mem::WriteLog run(u32 la, u32 lb, u32 value, u32 lost = 0, u32 scene = 0x10) {
    // Fills the two words through the pointers it is given. The values are captured by copy, since
    // the stub stays installed after this function returns.
    f.stub(at::Ground_801C1DE4, [la, lb](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], la);
      rt::write32(c, c.regs.gpr[4], lb);
    });
    f.set_u32(t::kExit + 8, lost);
    f.set_u32(t::kExit + 20, value);
    // The hook takes the address of the scene byte in register 3. The call is made directly here
    // because the caller wants its list of stores.
    f.set_u8(t::kScene, u8(scene));
    cpu().regs.gpr[3] = t::kScene;
    return f.call(at::gmClassic_801B3B40);
  }
};

TEST_F(ClassicPostMatchHook, TheOutcomeByteAndTheRunsEnd) {
  struct Case {
    u32 scene, lost, result;
    u8 next;
    u32 outcome_at, outcome;
    bool ends;
  };
  // The outcome is 1 when the lost word is zero and 2 otherwise, tested on all 32 bits, as
  // 0x80000000 shows. The run ends when the result is not zero, 0x100 included, and the next stage
  // has the end mark 13, whether the match was won or lost. Scene 0x02 is stage 0, whose outcome
  // lies one byte before the others and whose next stage is number 1.
  const std::vector<Case> cases = {
      {0x10, 0, 1, 13, t::kOutcomes + 1, 1, true},          {0x10, 0x80000000, 0x100, 13, t::kOutcomes + 1, 2, true},
      {0x10, 1, 0, 13, t::kOutcomes + 1, 2, false},         {0x10, 0, 1, 12, t::kOutcomes + 1, 1, false},
      {0x02, 0, 1, 13, t::kOutcomes - 1, 1, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_stage(0, 0, 0);
    set_stage(1, c.scene == 0x02 ? 13 : 1, 0);
    set_stage(3, c.next, 0);
    // The filler is neither 1 nor 2, so an outcome that was not written cannot pass for a valid
    // one.
    f.set_bytes(t::kOutcomes - 1, std::vector<u8>(4, 0xEE));
    answer(at::gm_8017D7AC, c.result);
    // The first ground word is set, which keeps these runs out of the branch that stores the
    // match's value and the fighter bits.
    run(1, 0, 0, c.lost, c.scene);
    EXPECT_EQ(u8_at(c.outcome_at), c.outcome) << c.scene << " " << c.lost;
    EXPECT_EQ(args_of(at::gm_8017D7AC, 3), (std::vector<u32>{t::kExit}));
    EXPECT_EQ(args_of(at::gm_8017D7AC, 4), (std::vector<u32>{t::kRun}));
    EXPECT_EQ(args_of(at::gm_8017D7AC, 5), (std::vector<u32>{105}));
    std::vector<std::vector<u32>> ends;
    for (const testing::StubCall& e : f.calls_to(at::gm_8017CBAC)) ends.push_back({e.arg(3), e.arg(4), e.arg(5)});
    const std::vector<std::vector<u32>> expected_ends =
        c.ends ? std::vector<std::vector<u32>>{{t::kRun, t::kSelection, 21}} : std::vector<std::vector<u32>>{};
    EXPECT_EQ(ends, expected_ends)
        << c.scene << " " << c.result << " " << u32(c.next);
  }
}

TEST_F(ClassicPostMatchHook, OnlyTheFirstSpecialStageKeepsRecords) {
  // The flags must equal 0x80 as a whole, so 0x81 with variant 1 keeps no record, and neither do
  // the other variants of 0x80.
  for (const auto& [flags, variant] : std::vector<std::pair<u8, u8>>{{0x80, 2}, {0x80, 3}, {0x81, 1}, {0x00, 1}}) {
    f.clear_calls();
    set_stage(2, 2, flags, variant);
    run(0, 0, 5);
    EXPECT_TRUE(f.calls_to(at::gm_CKindToSelKind).empty()) << u32(flags) << "/" << u32(variant);
    EXPECT_TRUE(f.calls_to(at::Ground_801C1DE4).empty());
  }
}

TEST_F(ClassicPostMatchHook, TheRecordsAreReachedThroughTheSelectKind) {
  run(0, 0, 5);
  // The kind goes in as the unsigned 0x92, in contrast to the sign-extended kinds of the intro.
  EXPECT_EQ(args_of(at::gm_CKindToSelKind, 3), (std::vector<u32>{0x92}));
  for (const u32 fn : {at::gmMainLib_8015D438, at::gmMainLib_8015D450, at::gmMainLib_8015D48C, at::gmMainLib_8015D4E8})
    EXPECT_EQ(args_of(fn, 3), (std::vector<u32>{5})) << std::hex << fn;
  const testing::StubCall g = f.calls_to(at::Ground_801C1DE4).at(0);
  // Both arguments point into the hook's own frame. The first ground word is received at offset
  // 0x18 and the second at 0x14.
  EXPECT_EQ(g.arg(3), kSp + 0x18);
  EXPECT_EQ(g.arg(4), kSp + 0x14);
  EXPECT_EQ(testing::return_offsets(f, at::gmClassic_801B3B40, at::gmMainLib_8015EDBC),
            (std::vector<u32>{site(at::gmClassic_801B3B40, at::gmMainLib_8015EDBC, 0),
                              site(at::gmClassic_801B3B40, at::gmMainLib_8015EDBC, 1)}));
}

// The records by the fighter flag, the two ground words and the kept values.
struct Record {
  const char* name;
  // In the rows, r and q are the words at kR and kQ before the run. The member seen is the kind
  // word that decides whether q has a value yet, and kind is what the select kind stub returns.
  u32 flag, la, lb, value, r, q, seen, kind;
  u32 r_after, q_after, seen_after, masks_after;  // masks start at 0x1
  bool flag_set;
};

TEST_F(ClassicPostMatchHook, TheKeptValuesFollowTheirComparisons) {
  // With the first ground word at zero, q takes the value if the kind's bit is missing or the
  // value is smaller, and r takes it if the flag is clear or the value is smaller. The comparison
  // is unsigned, so 0x80000000 does not replace 9. With that word set, r keeps the larger of
  // itself and the difference: 10 - 4 = 6 replaces 5 but not 7, and 4 - 10 wraps to 0xFFFFFFFA,
  // which beats 0xFFFFFFF0 but not 0xFFFFFFFB.
  const std::vector<Record> cases = {
      {"first win", 0, 0, 0, 500, 9, 9, 0, 5, 500, 500, 0x20, 0x21, true},
      {"kind seen, smaller value", 0, 0, 0, 7, 9, 9, 0x20, 5, 7, 7, 0x20, 0x21, true},
      {"kind seen, equal value", 0, 0, 0, 9, 3, 9, 0x20, 5, 9, 9, 0x20, 0x21, true},
      {"kind seen, larger value", 0, 0, 0, 0x80000000, 3, 9, 0x20, 5, 0x80000000, 9, 0x20, 0x21, true},
      {"flag set, smaller value", 1, 0, 0, 7, 9, 9, 0x20, 5, 7, 7, 0x20, 0x21, false},
      {"flag set, equal value", 1, 0, 0, 9, 9, 3, 0x20, 5, 9, 3, 0x20, 0x21, false},
      {"flag set, larger value", 1, 0, 0, 0x80000000, 9, 0xFFFFFFFF, 0x20, 5, 9, 0x80000000, 0x20, 0x21, false},
      {"flag set, ground word", 1, 1, 9, 7, 9, 9, 0, 5, 9, 9, 0, 1, false},
      {"difference larger", 0, 4, 10, 7, 5, 9, 0, 5, 6, 9, 0, 1, false},
      {"difference equal", 0, 4, 10, 7, 6, 9, 0, 5, 6, 9, 0, 1, false},
      {"difference smaller", 0, 4, 10, 7, 7, 9, 0, 5, 7, 9, 0, 1, false},
      {"difference wraps", 0, 10, 4, 7, 0xFFFFFFF0, 9, 0, 5, 0xFFFFFFFA, 9, 0, 1, false},
      {"difference wraps below the record", 0, 10, 4, 7, 0xFFFFFFFB, 9, 0, 5, 0xFFFFFFFB, 9, 0, 1, false},
      {"select kind 0x25 gives no bit", 0, 0, 0, 500, 9, 9, 0x20, 0x25, 500, 500, 0x20, 0x1, true},
      {"select kind 0x45 shifts by 5", 0, 0, 0, 500, 9, 9, 0x20, 0x45, 500, 9, 0x20, 0x21, true},
      {"select kind 0xFF gives no bit", 0, 0, 0, 500, 9, 9, 0, 0xFF, 500, 500, 0, 0x1, true},
  };
  for (const Record& c : cases) {
    f.clear_calls();
    flag = c.flag;
    // The shift uses the low six bits of the select kind and gives zero from 32 upwards. So 0x25
    // and 0xFF produce no bit, the kind counts as not yet seen and q is replaced even by a larger
    // value. 0x45 leaves 5, finds the bit 0x20 already set and keeps q at 9.
    sel_kind = c.kind;
    // Every word is written again for each row, because the memory keeps what the previous run
    // stored. The two masks start at 1 to prove that the bit is added to them and does not replace
    // them.
    f.set_u32(kR, c.r);
    f.set_u32(kQ, c.q);
    f.set_u32(kSeen + 8, c.seen);
    f.set_u32(kMask2 + 0x1C, 1);
    f.set_u32(kMask3 + 4, 1);
    run(c.la, c.lb, c.value);
    EXPECT_EQ(u32_at(kR), c.r_after) << c.name;
    EXPECT_EQ(u32_at(kQ), c.q_after) << c.name;
    EXPECT_EQ(u32_at(kSeen + 8), c.seen_after) << c.name;
    EXPECT_EQ(u32_at(kMask2 + 0x1C), c.masks_after) << c.name;
    EXPECT_EQ(u32_at(kMask3 + 4), c.masks_after) << c.name;
    EXPECT_EQ(args_of(at::gmMainLib_8015D4E8, 4), c.flag_set ? std::vector<u32>{1} : std::vector<u32>{}) << c.name;
    // With a ground word set the hook must not even ask for the word of seen kinds.
    if (c.la != 0) {
      EXPECT_TRUE(f.calls_to(at::gmMainLib_8015EDBC).empty()) << c.name;
    }
  }
}

TEST_F(ClassicPostMatchHook, AFirstValueIsStoredBeforeTheKindsBitAndNothingIsWrittenWhenKept) {
  f.set_u32(kQ, 9);
  f.set_u32(kR, 9);
  flag = 1;
  std::vector<std::string> record_stores;
  // All five record addresses begin with 8067, so the prefix leaves out the stack, the outcome
  // byte and the run.
  for (const std::string& s : testing::store_texts(run(0, 0, 9)))
    if (s.rfind("8067", 0) == 0) record_stores.push_back(s);
  // A kind not seen yet takes the match's value even when equal, then its
  // bit; the fighter's value, equal and flagged, is not written.
  EXPECT_EQ(record_stores, (std::vector<std::string>{"80670004: 00000009", "80670108: 00000020",
                                                     "8067021C: 00000020", "80670304: 00000020"}));
}

}  // namespace
}  // namespace korv::game::gm_classic_stage_hooks
