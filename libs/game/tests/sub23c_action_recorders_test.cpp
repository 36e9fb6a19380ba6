// The action recorders: the four-step attack chain, the ledge and throw
// flags, taunt windows given to the other players, the KO windows and their
// side test, the ledge thresholds, the marked slot, counters and the
// end-of-match KO credit.
#include <limits>
#include <tuple>
#include <vector>

#include "sub23c_fixture.h"

namespace korv::game::sub23c {
namespace {

constexpr u32 kActionHit = 0x8003DFF4, kChain = 0x8003FC88, kThrowFlag = 0x8003FF44, kAttack89 = 0x8003EAAC,
              kTaunt = 0x80040120, kKoTauntWindow = 0x8003DF44, kKoedByWindow = 0x80040374, kLedge = 0x80040048,
              kLedgeOther = 0x8003FFDC, kMark = 0x800403FC, kUnmark = 0x80040460, kMash = 0x800402D0,
              kFlag80 = 0x8003FC44, kHoldReset = 0x8003EA74, kCrowd = 0x8003FDC8, kItem234Dealt = 0x8003FBFC,
              kItem234Taken = 0x8003FC20, kKoCredit = 0x80040688;
constexpr u32 kFloatOf = 0x80087A8C, kItemCount = 0x8026C1D4, kLastHitBlock = 0x800898B4, kLedgeWord = 0x80087AA4,
              kLedgeByte = 0x80087AB4, kWordOf = 0x80087A98;
// Guest addresses the stubs hand out. kEntity is the base of the entity handles, and the ledge
// test writes the block's value at kBlock + 8.
constexpr u32 kEntity = 0x80740200, kBlock = 0x80741000;

// The recorders' queries are answered from the fields below, so a test steers a recorder through
// those fields and planted stats words. ops() gives the bonus operations since it was last read,
// while f.calls_to() keeps growing through the whole test.
struct ActionRecorders : Sub23c {
  ActionRecorders() {
    f.register_unit("vantor/pl/plbonuslib");
    record_bonus_ops();
    // The handle packs its own arguments, so a later query shows whose entity it was given: slot 2
    // with sub-index 1 gives kEntity + 0x21.
    f.stub(kGetEntityAtIndex, [](rt::Cpu& c) { c.regs.gpr[3] = kEntity + c.regs.gpr[3] * 16 + c.regs.gpr[4]; });
    f.stub(kFloatOf, [this](rt::Cpu& c) {
      c.regs.fpr[1].ps0 = value;
      c.regs.fpr[1].ps1 = value;
    });
    f.stub(kItemCount, [this](rt::Cpu& c) { c.regs.gpr[3] = item_count; });
    f.stub(kInPlay, [this](rt::Cpu& c) { c.regs.gpr[3] = (in_play >> c.regs.gpr[3]) & 1; });
    f.stub(kLastAttacker, [this](rt::Cpu& c) { c.regs.gpr[3] = last_attacker; });
    f.stub(kTeamMode, [this](rt::Cpu& c) { c.regs.gpr[3] = team_mode; });
    // Slots pair into teams by halving: 2 and 3 are both team 1 and 4 is team 2, so slot 3 is the
    // mate of slot 2 in the cases and slot 4 is not.
    f.stub(kGetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] / 2; });
    f.stub(kLastHitBlock, [](rt::Cpu& c) { c.regs.gpr[3] = kBlock; });
    f.stub(kLedgeWord, [this](rt::Cpu& c) { c.regs.gpr[3] = ledge_word; });
    f.stub(kLedgeByte, [this](rt::Cpu& c) { c.regs.gpr[3] = ledge_byte; });
    f.stub(kWordOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0x44; });
    f.stub(kFrameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = frame; });
    // Each list names a routine's callees in the order of its call sites. The nth site returns to
    // the entry plus 4 * n, so kAddOne returns to kChain + 8; moving an entry changes the return
    // addresses the tests expect.
    plant(kChain, {kGetStats, kAddOne});
    plant(kThrowFlag, {kGetStats, kGetEntityAtIndex, kFloatOf});
    plant(kAttack89, {kGetStats, kItemCount, kSetCount});
    plant(kTaunt, {kGetStats, kAddOne, kAddOne, kInPlay, kGetStats});
    plant(kKoTauntWindow, {kGetEntityAtIndex, kLastAttacker, kTeamMode, kGetTeam, kGetTeam, kGetStats});
    plant(kLedge, {kGetEntityAtIndex, kLastAttacker, kLastHitBlock, kGetStats, kLedgeWord, kLedgeByte, kAddOne});
    plant(kLedgeOther, {kGetEntityAtIndex, kWordOf, kAddOne});
    for (const u32 fn :
         {kKoedByWindow, kMark, kUnmark, kMash, kFlag80, kHoldReset, kCrowd, kItem234Dealt, kItem234Taken})
      plant(fn, {kGetStats});
    plant(kKoCredit,
          {kFrameCount, kSetCount, kGetStats, kTeamMode, kGetTeam, kGetTeam, kSetCount, kSetCount, kTakeOne});
    // The values are all different, so a routine that reads the wrong one stores a visibly wrong
    // number. 10.0 bounds the throw flag, 20.0 and 30.0 are the ledge thresholds, and 111, 222,
    // 333 and 444 are what the windows open with.
    f.set_f32(kCommonData + 0x38, 10.0f);
    f.set_f32(kCommonData + 0x98, 20.0f);
    f.set_f32(kCommonData + 0xA0, 30.0f);
    f.set_u32(kCommonData + 0xA4, 111);
    f.set_u32(kCommonData + 0xB0, 222);
    f.set_u32(kCommonData + 0xB4, 333);
    f.set_u32(kCommonData + 0xEC, 3600);
    f.set_u32(kCommonData + 0x124, 444);
  }
  u32 stat(u32 slot, u32 off) { return word(stats_of(slot) + off); }
  f64 value = 0;
  // Slots run from 0 to 5, so an attacker of 6 means that there is none.
  u32 item_count = 0, in_play = 0, last_attacker = 6, team_mode = 0, ledge_word = 0, ledge_byte = 0, frame = 0;
};

TEST_F(ActionRecorders, AHitPassesToTheThreeRecordersInOrder) {
  for (const u32 fn : {kChain, kThrowFlag, kAttack89}) f.stub(fn);
  plant(kActionHit, {kChain, kThrowFlag, kAttack89});
  call(kActionHit, {4, 1, 0x59});
  ASSERT_EQ(f.calls().size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    const auto& c = f.calls()[i];
    EXPECT_EQ(c.target, (std::vector<u32>{kChain, kThrowFlag, kAttack89})[i]);
    // arg(3) is the first argument, named after its register. Each recorder must get the slot,
    // sub-index and attack id unchanged, since each tests them for itself.
    EXPECT_EQ(c.arg(3), 4u);
    EXPECT_EQ(c.arg(4), 1u);
    EXPECT_EQ(c.arg(5), 0x59u);
    EXPECT_EQ(c.lr, kActionHit + 4 * (i + 1));
  }
}

// The step at 0xC90 goes 0, 1, 2, 3 and back to 0. The cases advance it with ids 1 to 3, 6 to 8, 9
// to 11 and 17 to 48 in turn, and the fourth match earns bonus 86. A wrong id sends it back to 0,
// so 2, 7, 7 runs 1, 2, 0.
TEST_F(ActionRecorders, TheAttackChain) {
  struct Case {
    const char* what;
    u32 start;
    std::vector<std::pair<u32, u32>> hits;  // (is_sub, id)
    u32 step, bonuses;
  };
  for (const Case& c : std::vector<Case>{
           {"the four ranges in a row", 0, {{0, 2}, {0, 7}, {0, 10}, {0, 20}}, 0, 1},
           {"the ranges' edges", 0, {{0, 1}, {0, 6}, {0, 9}, {0, 17}, {0, 3}, {0, 8}, {0, 11}, {0, 48}}, 0, 2},
           {"a wrong id resets", 0, {{0, 2}, {0, 7}, {0, 7}}, 0, 0},
           {"step 3 and id 49", 3, {{0, 49}}, 0, 0},
           {"step 3 and id 16", 3, {{0, 16}}, 0, 0},
           {"a second fighter neither advances nor resets", 1, {{1, 30}, {1, 7}}, 1, 0},
           {"is_sub 2 counts as the main fighter", 0, {{2, 2}, {2, 7}}, 2, 0},
           {"id 4 at step 0", 0, {{0, 4}}, 0, 0},
           {"an unknown step", 7, {{0, 2}}, 0, 0},
       }) {
    SCOPED_TRACE(c.what);
    f.set_u32(stats_of(2) + 0xC90, c.start);
    for (const auto& [sub, id] : c.hits) call(kChain, {2, sub, id});
    EXPECT_EQ(stat(2, 0xC90), c.step);
    // The round brackets ask for that many copies of one add, so a count of 0 expects no operation
    // at all.
    EXPECT_EQ(ops(), std::vector<Op>(c.bonuses, Op{Op::add, 2, 86}));
  }
  EXPECT_EQ(f.calls_to(kAddOne).back().lr, kChain + 8);
}

// The throw flag is bit 0x08 of the byte at 0xDD1. It needs the main fighter, an id from 1 to 16
// and a value above 10.0; 10.0 itself and a NaN fail. The planted 0x21 shows that the other bits
// survive, giving 0x29.
TEST_F(ActionRecorders, ThrowFlagAndAttack89) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    u32 sub, id;
    f64 value;
    u8 flags;
  };
  for (const Case& c : {Case{0, 1, 10.5, 0x08}, Case{0, 16, 10.5, 0x08}, Case{0, 17, 10.5, 0}, Case{0, 0, 10.5, 0},
                        Case{1, 5, 10.5, 0}, Case{0, 5, 10.0, 0}, Case{0, 5, nan, 0}}) {
    SCOPED_TRACE(c.id);
    f.set_u8(stats_of(1) + 0xDD1, 0x21);
    value = c.value;
    // The call log covers earlier cases too, so only the difference shows that this call made its
    // lookup, even for an id or fighter that is refused.
    const size_t entities = f.calls_to(kGetEntityAtIndex).size();
    call(kThrowFlag, {1, c.sub, c.id});
    EXPECT_EQ(byte(stats_of(1) + 0xDD1), 0x21u | c.flags);
    ASSERT_EQ(f.calls_to(kGetEntityAtIndex).size(), entities + 1) << "always";
    EXPECT_EQ(f.calls_to(kGetEntityAtIndex).back().arg(4), c.sub);
  }
  f.set_u32(stats_of(1) + 0xCA8, 2);
  item_count = 3;
  call(kAttack89, {1, 1, 89});
  call(kAttack89, {1, 0, 88});
  EXPECT_EQ(stat(1, 0xCA8), 2u);
  EXPECT_TRUE(ops().empty());
  call(kAttack89, {1, 0, 89});
  EXPECT_EQ(stat(1, 0xCA8), 3u);
  EXPECT_EQ(ops(), (std::vector<Op>{{Op::set, 1, 194, 1}}));
  for (const u32 fn : {kItemCount, kSetCount}) expect_site(kAttack89, fn);
  expect_site(kThrowFlag, kFloatOf);
  expect_frame(kFloatOf, 40);
  expect_frame(kItemCount, 40);
  // The counter moves on to 4, past the item count of 3, and the bonus is not set again: it is
  // tied to the two being equal, which happened at 3.
  call(kAttack89, {1, 0, 89});
  EXPECT_EQ(stat(1, 0xCA8), 4u);
  EXPECT_TRUE(ops().empty());
}

TEST_F(ActionRecorders, ATauntAnswersOpenWindowsAndOpensTheOthers) {
  for (u32 s = 0; s < 6; ++s)
    for (const u32 o : {0xD4Cu, 0xD50u, 0xD54u}) f.set_u32(stats_of(s) + o, 0);
  // Two of slot 2's windows are open, and each pays one bonus when it taunts. The 5 also marks the
  // word that must not be overwritten by its own taunt.
  f.set_u32(stats_of(2) + 0xD4C, 5);
  f.set_u32(stats_of(2) + 0xD54, 7);
  in_play = 0b101101;  // slots 0, 2, 3, 5
  call(kTaunt, {2, 0});
  EXPECT_EQ(ops(), (std::vector<Op>{{Op::add, 2, 74}, {Op::add, 2, 77}}));
  EXPECT_EQ(stat(2, 0xD50), 222u);
  EXPECT_EQ(stat(2, 0xD4C), 5u) << "a taunt never answers itself";
  for (const u32 s : {0u, 3u, 5u}) EXPECT_EQ(stat(s, 0xD4C), 111u) << s;
  for (const u32 s : {1u, 4u}) EXPECT_EQ(stat(s, 0xD4C), 0u) << s;
  // The taunter's own slot is asked about too. It is in play, so only a comparison of slots keeps
  // its 5 from becoming 111.
  const auto asked = f.calls_to(kInPlay);
  ASSERT_EQ(asked.size(), 6u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(asked[i].arg(3), i);
  expect_site(kTaunt, kInPlay);
  expect_frame(kInPlay, 32);
  EXPECT_EQ(f.calls_to(kAddOne)[0].lr, site_return(kTaunt, kAddOne, 0));
  EXPECT_EQ(f.calls_to(kAddOne)[1].lr, site_return(kTaunt, kAddOne, 1));
  // The second fighter: the lookup only.
  f.set_u32(stats_of(0) + 0xD4C, 0);
  call(kTaunt, {3, 1});
  EXPECT_TRUE(ops().empty());
  EXPECT_EQ(stat(0, 0xD4C), 0u);
  EXPECT_EQ(f.calls_to(kGetStats).back().arg(3), 3u);
  // Slot 5 with no window open (is_sub 2 counts as the main fighter): only
  // windows.
  f.set_u32(stats_of(5) + 0xD4C, 0);
  call(kTaunt, {5, 2});
  EXPECT_TRUE(ops().empty());
  EXPECT_EQ(stat(5, 0xD50), 222u);
  EXPECT_EQ(stat(2, 0xD4C), 111u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80040120u, 0x80036324u), (std::vector<u32>{4, 20, 20, 20, 4, 4, 20, 20, 20}));
  // These are the two kAddOne sites, second and third in the planted list. Only the first of the
  // three taunts found open windows, so each site appears once.
  EXPECT_EQ(testing::return_offsets(f, 0x80040120u, 0x80038824u), (std::vector<u32>{8, 12}));
}

// The attacker's word at 0xD54 opens with 333 if there is an attacker, it is not the slot itself
// and, in team mode, it is on another team. Attacker 3 against slot 2 thus opens nothing in team
// mode but does outside it.
TEST_F(ActionRecorders, KoWindowsGoToTheOtherSide) {
  struct Case {
    const char* what;
    u32 slot, attacker, team_mode;
    bool opened;
  };
  for (const Case& c : std::vector<Case>{{"another player", 2, 4, 0, true},
                                         {"no attacker", 2, 6, 0, false},
                                         {"oneself", 2, 2, 0, false},
                                         {"a team mate", 2, 3, 1, false},
                                         {"another team", 2, 4, 1, true},
                                         {"a team mate outside team mode", 2, 3, 0, true}}) {
    SCOPED_TRACE(c.what);
    last_attacker = c.attacker;
    team_mode = c.team_mode;
    for (u32 s = 0; s < 6; ++s) f.set_u32(stats_of(s) + 0xD54, 0);
    call(kKoTauntWindow, {c.slot, 1});
    if (c.attacker < 6) {
      EXPECT_EQ(stat(c.attacker, 0xD54), c.opened ? 333u : 0u);
    }
    EXPECT_EQ(f.calls_to(kGetEntityAtIndex).back().arg(3), c.slot);
    EXPECT_EQ(f.calls_to(kGetEntityAtIndex).back().arg(4), 1u);
    EXPECT_EQ(f.calls_to(kLastAttacker).back().arg(3), kEntity + 16 * c.slot + 1);
  }
  const auto teams = f.calls_to(kGetTeam);
  ASSERT_GE(teams.size(), 2u);
  EXPECT_EQ(teams[0].arg(3), 2u);  // the slot, then the attacker
  EXPECT_EQ(teams[1].arg(3), 3u);

  // The planted 9 shows an untouched window. It becomes 444 for the main fighter with slot 3
  // stored at 0xD64, and stays for the second fighter or a stored 6.
  for (const auto& [sub, koed_by, window] : std::vector<std::tuple<u32, u32, u32>>{{0, 3, 444}, {1, 3, 9}, {0, 6, 9}}) {
    f.set_u32(stats_of(1) + 0xD60, 9);
    f.set_u32(stats_of(1) + 0xD64, koed_by);
    call(kKoedByWindow, {1, sub});
    EXPECT_EQ(stat(1, 0xD60), window);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003DF44u, 0x80033370u), (std::vector<u32>{16, 20, 16, 20}));
}

TEST_F(ActionRecorders, LedgeThresholdsAndTheOtherFightersWord) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 sub, attacker;
    f32 v;
    u32 ledge_word, ledge_byte;
    u32 count;
    bool bonus;
  };
  for (const Case& c : std::vector<Case>{
           {"above both", 0, 3, 30.0f, 0, 1, 1, true},
           {"between the two", 0, 3, 25.0f, 0, 0, 1, false},
           {"below both", 0, 3, 19.0f, 0, 0, 0, false},
           {"a NaN", 0, 3, nan, 0, 0, 0, false},
           {"the ledge word set", 0, 3, 30.0f, 1, 0, 1, false},
           {"the ledge byte 2", 0, 3, 30.0f, 0, 2, 1, false},
           {"the ledge byte's low byte", 0, 3, 30.0f, 0, 0x301, 1, true},
           {"no attacker", 0, 6, 30.0f, 0, 0, 0, false},
           {"the second fighter", 1, 3, 30.0f, 0, 0, 0, false},
       }) {
    SCOPED_TRACE(c.what);
    last_attacker = c.attacker;
    ledge_word = c.ledge_word;
    ledge_byte = c.ledge_byte;
    f.set_f32(kBlock + 8, c.v);
    f.set_u32(stats_of(4) + 0xCE8, 0);
    call(kLedge, {4, c.sub});
    EXPECT_EQ(stat(4, 0xCE8), c.count);
    EXPECT_EQ(ops(), (c.bonus ? std::vector<Op>{{Op::add, 4, 72}} : std::vector<Op>{}));
  }
  // The handle is slot 4 with sub-index 0. The last case passed sub-index 1, so it must have ended
  // before this query.
  EXPECT_EQ(f.calls_to(kLedgeWord).back().arg(3), kEntity + 16 * 4);
  for (const u32 fn : {kGetEntityAtIndex, kLastAttacker, kLastHitBlock, kLedgeWord, kLedgeByte, kAddOne})
    expect_site(kLedge, fn);
  expect_frame(kLedgeWord, 48);
  // The stub's word is 0x44, so 0x45 differs and slot 1 earns bonus 70. An equal word earns
  // nothing, nor does slot 3 acting on itself.
  call(kLedgeOther, {1, 0, 3, 1, 0x45});
  EXPECT_EQ(ops(), (std::vector<Op>{{Op::add, 1, 70}}));
  EXPECT_EQ(f.calls_to(kWordOf).back().arg(3), kEntity + 16 * 3 + 1);
  call(kLedgeOther, {1, 0, 3, 1, 0x44});
  call(kLedgeOther, {3, 0, 3, 1, 0x45});
  EXPECT_TRUE(ops().empty());
  EXPECT_EQ(f.calls_to(kGetEntityAtIndex).back().arg(3), 3u) << "the lookup always";
  EXPECT_EQ(f.calls_to(kGetEntityAtIndex).back().arg(4), 1u) << "of the sub-index given";
}

TEST_F(ActionRecorders, MarkedSlotCountersAndFlags) {
  // Ids 84 to 87 from the main fighter write the mark at 0xCAC, and 83 and 88 lie just outside.
  // The planted 9 is no slot, so it shows a word left alone.
  for (const auto& [sub, id, marked] :
       std::vector<std::tuple<u32, u32, u32>>{{0, 84, 1}, {0, 87, 1}, {0, 83, 9}, {0, 88, 9}, {1, 85, 9}}) {
    f.set_u32(stats_of(3) + 0xCAC, 9);
    call(kMark, {1, 1, 3, sub, id});
    EXPECT_EQ(stat(3, 0xCAC), marked) << id;
  }
  EXPECT_EQ(f.calls_to(kGetStats).back().arg(3), 3u) << "the victim's lookup";
  call(kUnmark, {3, 1});
  EXPECT_EQ(stat(3, 0xCAC), 9u);
  // Clearing stores 6 for no player, as 0 would name the first slot.
  call(kUnmark, {3, 0});
  EXPECT_EQ(stat(3, 0xCAC), 6u);

  f.set_u32(stats_of(0) + 0xCEC, 0xFFFFFFFF);
  f.set_u32(stats_of(0) + 0xCF0, 5);
  // The first two calls count at 0xCEC, where 0xFFFFFFFF wraps to 0 and then reaches 1; 0x100 is
  // treated like 0, its low byte. The third call counts at 0xCF0, from 5 to 6.
  call(kMash, {0, 0, 0});
  call(kMash, {0, 0, 0x100});
  call(kMash, {0, 1, 1});
  EXPECT_EQ(stat(0, 0xCEC), 1u);
  EXPECT_EQ(stat(0, 0xCF0), 6u);
  f.set_u8(stats_of(0) + 0xDD0, 0x01);
  call(kFlag80, {0, 1});
  EXPECT_EQ(byte(stats_of(0) + 0xDD0), 0x01u);
  call(kFlag80, {0, 0});
  EXPECT_EQ(byte(stats_of(0) + 0xDD0), 0x81u);
  f.set_u32(stats_of(0) + 0xD44, 12);
  // This routine tests the sub-index before it looks up the stats, unlike kTaunt, which looks them
  // up first.
  const size_t lookups = f.calls_to(kGetStats).size();
  call(kHoldReset, {0, 1});
  EXPECT_EQ(f.calls_to(kGetStats).size(), lookups) << "no lookup for the second fighter";
  EXPECT_EQ(stat(0, 0xD44), 12u);
  call(kHoldReset, {0, 0});
  EXPECT_EQ(stat(0, 0xD44), 0u);
  f.set_u32(stats_of(5) + 0xD70, 41);
  call(kCrowd, {5, 1});
  EXPECT_EQ(stat(5, 0xD70), 42u);
  f.set_u32(stats_of(5) + 0xCFC, 0x11);
  f.set_u32(stats_of(5) + 0xD00, 0x22);
  call(kItem234Dealt, {5});
  EXPECT_EQ(regs().gpr[3], 0x11u);
  call(kItem234Taken, {5});
  EXPECT_EQ(regs().gpr[3], 0x22u);
}

// Credit goes to the attacker stored at 0xCB8 of slot o. Ids 51 to 61 set bonus 42, and bit 0x80
// of the flags byte sets bonus 7 and takes one bonus 6; the two are independent, so id 62 with
// 0x80 gives only the second. Frame 9999 is past the limit of 3600 and keeps bonus 95 out of these
// cases.
TEST_F(ActionRecorders, KoCreditAtTheEndOfTheMatch) {
  struct Case {
    const char* what;
    u32 frame, o, flag, ko_attacker, team_mode;
    u8 attack_id, block_flags;
    std::vector<Op> ops;
  };
  for (const Case& c : std::vector<Case>{
           {"in time", 3600, 6, 1, 4, 0, 55, 0x80, {{Op::set, 2, 95, 1}}},
           {"one frame late", 3601, 6, 1, 4, 0, 55, 0x80, {}},
           {"no flag", 9999, 1, 0, 4, 0, 55, 0x80, {}},
           {"credited", 9999, 1, 1, 4, 0, 55, 0x80, {{Op::set, 4, 42, 1}, {Op::set, 4, 7, 1}, {Op::take, 4, 6}}},
           {"ids 51 and 61", 9999, 1, 1, 4, 0, 51, 0x00, {{Op::set, 4, 42, 1}}},
           {"id 61", 9999, 1, 1, 4, 0, 61, 0x7F, {{Op::set, 4, 42, 1}}},
           {"id 50", 9999, 1, 1, 4, 0, 50, 0x00, {}},
           {"id 62 marked", 9999, 1, 1, 4, 0, 62, 0x80, {{Op::set, 4, 7, 1}, {Op::take, 4, 6}}},
           {"a self-destruct", 9999, 1, 1, 6, 0, 55, 0x80, {}},
           {"by oneself", 9999, 1, 1, 1, 0, 55, 0x80, {}},
           {"by a team mate", 9999, 2, 1, 3, 1, 55, 0x80, {}},
           {"by another team", 9999, 2, 1, 4, 1, 55, 0x80, {{Op::set, 4, 42, 1}, {Op::set, 4, 7, 1}, {Op::take, 4, 6}}},
       }) {
    SCOPED_TRACE(c.what);
    frame = c.frame;
    team_mode = c.team_mode;
    // An o of 6 has no stats block, so the values go to slot 0 instead. Slot 0 then names attacker
    // 4, yet no credit may follow.
    f.set_u32(stats_of(c.o < 6 ? c.o : 0) + 0xCB8, c.ko_attacker);
    f.set_u8(stats_of(c.o < 6 ? c.o : 0) + 0xCBF, c.attack_id);
    f.set_u8(stats_of(c.o < 6 ? c.o : 0) + 0xCD0, c.block_flags);
    call(kKoCredit, {2, c.o, c.flag});
    EXPECT_EQ(ops(), c.ops);
  }
  const auto teams = f.calls_to(kGetTeam);
  ASSERT_EQ(teams.size(), 4u);
  EXPECT_EQ(teams[0].arg(3), 2u);  // o, then its attacker
  EXPECT_EQ(teams[1].arg(3), 3u);
  EXPECT_EQ(f.calls_to(kTakeOne).back().lr, kKoCredit + 4 * 9);
  expect_site(kKoCredit, kFrameCount);
  expect_site(kKoCredit, kTeamMode);
  expect_frame(kFrameCount, 40);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80040688u, 0x80033370u), (std::vector<u32>{20, 24, 20, 24}));
  // kSetCount has the second, seventh and eighth sites, so 8 is bonus 95, 28 is bonus 42 and 32 is
  // bonus 7. In case order that reads 8 in time, 28 and 32 credited, 28 for each of ids 51 and 61,
  // 32 for id 62, and 28 and 32 for the other team.
  EXPECT_EQ(testing::return_offsets(f, 0x80040688u, 0x80038788u), (std::vector<u32>{8, 28, 32, 28, 28, 32, 28, 32}));
}

}  // namespace
}  // namespace korv::game::sub23c
