// KO bookkeeping: the victim's copy of its last hit and state flags, victim
// events by the hit's source, the KO credit call and the payback window, the
// attacker events by attack id and hit bits, and the marks on the other
// players present at the KO.
#include <map>
#include <vector>

#include "sub23c_fixture.h"

namespace korv::game::sub23c {
namespace {

// Runs the guest routine at kKo against stubbed callees and checks the statistics it stores, the
// bonus operations it issues and where its calls return. Except in the last test, a KO starts with
// prepare(), which clears the statistics and rewrites both hit records. The test then sets the
// fields the stubs answer from, patches hit bytes if needed and makes the call. Patches must
// follow prepare(), while the fields survive it and carry over into the next KO. The last test
// replaces the kPresent stub with the port and calls that routine directly.
constexpr u32 kKo = 0x8003D644, kPresent = 0x8003D514, kFirstHolder130 = 0x8003FED0;
constexpr u32 kSourceType = 0x800876F4, kSourceKind = 0x80087700, kInfoOf = 0x80089890, kHitIdOf = 0x8008989C,
              kBlockOf = 0x800898B4, kAttackerSub = 0x8008730C, kDeadUpFall = 0x800873A4, kDeadUpStar = 0x8008737C,
              kDeadUp = 0x80087354, kFlagOf = 0x80087858, kWordTest = 0x80087878, kCredit = 0x80041720,
              kSelfCredit = 0x80041744, kRule204 = 0x8016B204, kRule110 = 0x8016B110, kRule0EC = 0x8016AEEC,
              kGetPos = 0x80086644, kFacing = 0x800865C0;
constexpr u32 kInfo = 0x80741000, kBlk = 0x80741100;
constexpr u32 kVictim = 1;

// Answers the callees from members, so a test describes a KO by assigning fields. The lambdas
// capture this and read the field when the call happens, not when the stub is installed.
struct Ko : Sub23c {
  Ko() {
    f.register_unit("vantor/pl/plbonuslib");
    record_bonus_ops();
    f.stub(kFirstHolder130);
    f.stub(kPresent);
    f.stub(kCredit);
    f.stub(kSelfCredit);
    f.stub(kGetEntityAtIndex, [](rt::Cpu& c) { c.regs.gpr[3] = gobj_of(c.regs.gpr[3]) + c.regs.gpr[4]; });
    f.stub(kGetMotionId, [this](rt::Cpu& c) { c.regs.gpr[3] = state; });
    f.stub(kSourceType, [this](rt::Cpu& c) { c.regs.gpr[3] = type; });
    f.stub(kSourceKind, [this](rt::Cpu& c) { c.regs.gpr[3] = kind; });
    f.stub(kInfoOf, [](rt::Cpu& c) { c.regs.gpr[3] = kInfo; });
    f.stub(kHitIdOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0xBEEF; });
    f.stub(kBlockOf, [](rt::Cpu& c) { c.regs.gpr[3] = kBlk; });
    f.stub(kLastAttacker, [this](rt::Cpu& c) { c.regs.gpr[3] = attacker; });
    f.stub(kAttackerSub, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // The three ranges nest: 3 to 10 is dead-up, 4 and 5 are its star part and 6 to 10 its fall
    // part. State 3 is left as a dead-up KO that is neither.
    f.stub(kDeadUpFall, [this](rt::Cpu& c) { c.regs.gpr[3] = state >= 6 && state <= 10; });
    f.stub(kDeadUpStar, [this](rt::Cpu& c) { c.regs.gpr[3] = state >= 4 && state <= 5; });
    f.stub(kDeadUp, [this](rt::Cpu& c) { c.regs.gpr[3] = state >= 3 && state <= 10; });
    f.stub(kFlagOf, [this](rt::Cpu& c) { c.regs.gpr[3] = flag_131; });
    f.stub(kWordTest, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0x55; });
    f.stub(kTeamMode, [this](rt::Cpu& c) { c.regs.gpr[3] = team_mode; });
    // Integer division pairs the slots, so the victim in slot 1 has slot 0 as its mate (both give
    // 0), while slot 4 gives 2.
    f.stub(kGetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] / 2; });
    f.stub(kGetDamage, [this](rt::Cpu& c) { c.regs.gpr[3] = damage; });
    f.stub(kRule204, [this](rt::Cpu& c) { c.regs.gpr[3] = rule204; });
    f.stub(kRule110, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kRule0EC, [this](rt::Cpu& c) { c.regs.gpr[3] = rule0ec; });
    // Each entry is one four-byte call site, so the callee at index i returns to kKo + 4 * (i +
    // 1): kFirstHolder130 at index 10 returns to kKo + 44. The order matters because the tests
    // compare return addresses.
    std::vector<u32> sites{kGetStats, kGetEntityAtIndex, kGetMotionId,  kSourceType,  kSourceKind,     kInfoOf,
                           kHitIdOf,  kBlockOf,          kLastAttacker, kAttackerSub, kFirstHolder130, kDeadUpFall,
                           kAddOne,   kDeadUpStar,       kDeadUp,       kFlagOf,      kSetCount,       kWordTest,
                           kAddOne,   kPresent,          kSetCount,     kAddOne,      kSetCount,       kSetCount,
                           kSetCount, kSetCount,         kSetCount,     kTeamMode,    kGetTeam,        kGetTeam,
                           kCredit,   kSelfCredit,       kTeamMode,     kGetTeam,     kGetTeam,        kGetStats,
                           kAddOne,   kTeamMode,         kGetTeam,      kGetTeam,     kDeadUpStar,     kAddOne,
                           kGetStats, kGetDamage,        kAddOne,       kAddOne,      kAddOne};
    // Enough words for the attack-id, flag, rule and item events after these.
    std::vector<u32> more(40, kAddOne);
    // The first list holds 47 words, so these overrides land at indexes 69 to 71 of the joined
    // list. Adding or removing a word shifts the return address of each site behind it.
    more[22] = kRule204;
    more[23] = kRule110;
    more[24] = kRule0EC;
    more[39] = kGetStats;
    sites.insert(sites.end(), more.begin(), more.end());
    plant(kKo, sites);
    // The tables place their values around these limits: 100 for the count from kRule0EC, 8.0 for
    // the float at +8 of the block, 50 for the damage, 10 as the highest +4 and 20 as the lowest
    // +0 for bonus 133. A change here needs matching changes in the rows.
    f.set_u32(kCommonData + 0x118, 100);
    f.set_f32(kCommonData + 0x11C, 8.0f);
    f.set_u32(kCommonData + 0x120, 50);
    f.set_u32(kCommonData + 0x128, 10);
    f.set_u32(kCommonData + 0x12C, 20);
  }
  // Also moves the call marks, so a case sees only its own operations. It leaves the answer fields
  // and the stubs alone: a state of 4 still holds in the next case unless that case sets it.
  void prepare() {
    for (u32 s = 0; s < 6; ++s)
      for (u32 o = 0xC60; o < 0xDD4; o += 4) f.set_u32(stats_of(s) + o, 0);
    f.set_bytes(kInfo, {0, 0, 0, 5});
    f.set_bytes(kBlk, {0, 0, 0, 30, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0x12, 0x34});  // +0 30, +4 5
    seen = mark = f.calls().size();
  }
  void ko(u32 sub = 0, u32 w5 = 0, u32 w6 = 0) { call(kKo, {kVictim, sub, w5, w6}); }
  // The operations credited to slot, in order.
  static std::vector<Op> of(const std::vector<Op>& all, u32 slot) {
    std::vector<Op> out;
    for (const Op& op : all)
      if (op.slot == slot) out.push_back(op);
    return out;
  }
  u32 stat(u32 slot, u32 off) { return word(stats_of(slot) + off); }
  // With these defaults no rule bonus can appear by accident: rule204 = 1 holds it back and 500 is
  // over the limit of 100. Attacker 6 is one past the last slot and stands for nobody.
  u32 state = 0, type = 1, kind = 0, attacker = 6, flag_131 = 0, team_mode = 0, damage = 0, rule204 = 1, rule0ec = 500;
};

// The inputs would leave traces for sub 0: state 4 counts a star KO and 95 sets event 156. The
// address range spans all six slots, so a store into the attacker's statistics would show as well.
TEST_F(Ko, TheSecondFighterRecordsNothing) {
  prepare();
  attacker = 3;
  state = 4;
  const auto log = call(kKo, {kVictim, 1, 0x55, 95});
  EXPECT_TRUE(sub23b::Sub23b::stores_in(log, stats_of(0), stats_of(6)).empty());
  EXPECT_TRUE(ops().empty());
  EXPECT_TRUE(f.calls_to(kFirstHolder130).empty());
  EXPECT_TRUE(f.calls_to(kPresent).empty());
  EXPECT_EQ(f.calls_to(kAttackerSub).size(), 1u) << "the reads come first";
}

// The state picks one bit of the byte at 0xDD1: 0 gives 0x10, 1 gives 0x40, 2 gives 0x80, 3 to 10
// share 0x20 and 11 gives none. States 4 and 5 also add one to the word at 0xC94, and the fall
// states add event 129. Type 0 without an attacker keeps other events out, so ops() can be
// compared whole.
TEST_F(Ko, TheVictimKeepsItsLastHitAndStateFlags) {
  struct Case {
    u32 state;
    u8 dd1;
    u32 star_count;
    std::vector<Op> ops;
  };
  for (const Case& c : {Case{0, 0x10, 0, {}}, Case{1, 0x40, 0, {}}, Case{2, 0x80, 0, {}}, Case{3, 0x20, 0, {}},
                        Case{4, 0x20, 1, {}}, Case{5, 0x20, 1, {}}, Case{6, 0x20, 0, {{Op::add, kVictim, 129}}},
                        Case{10, 0x20, 0, {{Op::add, kVictim, 129}}}, Case{11, 0x00, 0, {}}}) {
    SCOPED_TRACE(c.state);
    prepare();
    state = c.state;
    attacker = 6;
    type = 0;
    ko();
    EXPECT_EQ(byte(stats_of(kVictim) + 0xDD1), c.dd1);
    EXPECT_EQ(stat(kVictim, 0xC94), c.star_count);
    EXPECT_EQ(ops(), c.ops);
  }
  prepare();
  attacker = 6;
  // Each byte of the block gets its own value, so a swapped or shifted copy fails. Byte 0 is 0xA0
  // and lands at 0xCC0; byte 19 is 0xB3 and lands at 0xCD3, right before the hit id at 0xCD4.
  f.set_bytes(kInfo, {0x12, 0x34, 0x56, 0x78});
  for (u32 i = 0; i < 20; ++i) f.set_u8(kBlk + i, u8(0xA0 + i));
  ko();
  EXPECT_EQ(stat(kVictim, 0xCB8), 6u);
  EXPECT_EQ(stat(kVictim, 0xCBC), 0x12345678u);
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(byte(stats_of(kVictim) + 0xCC0 + i), 0xA0u + i) << i;
  EXPECT_EQ(half(stats_of(kVictim) + 0xCD4), 0xBEEFu);
  ASSERT_EQ(since(kFirstHolder130).size(), 1u);
  EXPECT_EQ(since(kFirstHolder130)[0].arg(3), kVictim);
  EXPECT_EQ(since(kFirstHolder130)[0].arg(4), 0u);
  EXPECT_EQ(since(kFirstHolder130)[0].lr, kKo + 4 * 11);
  ASSERT_EQ(since(kPresent).size(), 1u);
  EXPECT_EQ(since(kPresent)[0].arg(3), kVictim);
  EXPECT_EQ(since(kPresent)[0].lr, kKo + 4 * 20);
  EXPECT_EQ(since(kGetMotionId)[0].arg(3), gobj_of(kVictim));
}

// Bonus 133 takes a hit of type 1 or 2 with +0 at least 20 and +4 at most 10, compared as signed
// numbers. 20 with 10 passes, 19 with 5 and 30 with 11 fail, and -100 at +4 passes although it
// would be huge as an unsigned number.
TEST_F(Ko, VictimEventsBySource) {
  struct Case {
    const char* what;
    u32 type, kind, attacker;
    i32 blk0, blk4;
    u32 flag_131, w5, w6;
    std::vector<Op> ops;  // the victim's
    u32 item234_taken = 0;
  };
  const u32 v = kVictim;
  // A kind has meaning only together with its type: kind 1 sets 135 for type 3 and nothing for
  // type 0. Most type 2 rows use 0 and 50 to keep 133 out; the kind 234 row expects both events.
  // Kinds 6 and 7 set 156 when the victim is its own attacker, but with no attacker only kind 6
  // sets an event, 199.
  for (const Case& c : std::vector<Case>{
           {"a fighter's hit", 1, 0, 6, 30, 5, 0, 0, 0, {{Op::add, v, 133}}},
           {"a fighter's hit at both limits", 1, 0, 6, 20, 10, 0, 0, 0, {{Op::add, v, 133}}},
           {"a fighter's hit above the +4 limit", 1, 0, 6, 30, 11, 0, 0, 0, {}},
           {"a fighter's hit below the +0 limit", 1, 0, 6, 19, 5, 0, 0, 0, {}},
           {"signed limits", 1, 0, 6, 30, -100, 0, 0, 0, {{Op::add, v, 133}}},
           {"type 3 kind 1", 3, 1, 6, 30, 5, 0, 0, 0, {{Op::set, v, 135, 1}}},
           {"type 3 kind 2", 3, 2, 6, 30, 5, 0, 0, 0, {{Op::set, v, 136, 1}}},
           {"type 2 kind 160", 2, 160, 6, 0, 50, 0, 0, 0, {{Op::set, v, 136, 1}}},
           {"type 2 kind 234", 2, 234, 6, 30, 5, 0, 0, 0, {{Op::add, v, 133}, {Op::set, v, 136, 1}}, 1},
           {"type 2 kind 237", 2, 237, 6, 0, 50, 0, 0, 0, {{Op::set, v, 136, 1}}},
           {"type 2 kind 6 without attacker", 2, 6, 6, 0, 50, 0, 0, 0, {{Op::set, v, 199, 1}}},
           {"type 2 kind 6 by oneself", 2, 6, v, 0, 50, 0, 0, 0, {{Op::set, v, 156, 1}}},
           {"type 2 kind 7 by oneself", 2, 7, v, 0, 50, 0, 0, 0, {{Op::set, v, 156, 1}}},
           {"type 2 kind 7", 2, 7, 6, 0, 50, 0, 0, 0, {}},
           {"type 0", 0, 1, 6, 30, 5, 0, 0, 0, {}},
           {"the word 95", 0, 1, 6, 30, 5, 0, 0, 95, {{Op::set, v, 156, 1}}},
           {"the flag and the word test", 0, 1, 6, 30, 5, 1, 0x55, 0, {{Op::set, v, 131, 1}, {Op::add, v, 132}}},
       }) {
    SCOPED_TRACE(c.what);
    prepare();
    type = c.type;
    kind = c.kind;
    attacker = c.attacker;
    flag_131 = c.flag_131;
    // The cast keeps the bit pattern, so -100 is stored as 0xFFFFFF9C. Writing before prepare()
    // would lose both values to its 30 and 5.
    f.set_u32(kBlk, u32(c.blk0));
    f.set_u32(kBlk + 4, u32(c.blk4));
    ko(0, c.w5, c.w6);
    EXPECT_EQ(of(ops(), v), c.ops);
    EXPECT_EQ(stat(v, 0xD00), c.item234_taken);
  }
  EXPECT_EQ(f.calls_to(kWordTest).back().arg(3), gobj_of(kVictim));
  // kDeadUpStar is not in this list because the routine calls it from two sites; the credit test
  // compares its return addresses as a sequence.
  for (const u32 fn : {kGetEntityAtIndex, kGetMotionId, kSourceType, kSourceKind, kInfoOf, kHitIdOf, kBlockOf,
                       kLastAttacker, kAttackerSub, kDeadUpFall, kDeadUp, kFlagOf, kWordTest})
    expect_site(kKo, fn);
  expect_frame(kWordTest, 96);
}
// One KO reaches three counters: state 3 counts at the attacker's 0xCB4, and item kind 234 at the
// victim's 0xD00 and the attacker's 0xCFC. From 0xFFFFFFFF exactly one increment gives 0, so a
// missing, doubled or clamped count fails.
TEST_F(Ko, CountsWrap) {
  prepare();
  attacker = 4;
  state = 3;
  type = 2;
  kind = 234;
  f.set_u32(stats_of(kVictim) + 0xD00, 0xFFFFFFFF);
  f.set_u32(stats_of(4) + 0xCB4, 0xFFFFFFFF);
  f.set_u32(stats_of(4) + 0xCFC, 0xFFFFFFFF);
  ko();
  EXPECT_EQ(stat(kVictim, 0xD00), 0u);
  EXPECT_EQ(stat(4, 0xCB4), 0u);
  EXPECT_EQ(stat(4, 0xCFC), 0u);
  prepare();
  state = 5;
  f.set_u32(stats_of(kVictim) + 0xC94, 0xFFFFFFFF);
  ko();
  EXPECT_EQ(stat(kVictim, 0xC94), 0u);
}

// Crediting a KO and remembering who did it are separate. Ranged items, type 2 with kinds 161 to
// 207, make no credit call but still leave the attacker in the victim's 0xD64. Kind 208, or kind
// 170 of type 1, is credited as usual. A KO by oneself or by a team mate in team mode stores 6
// there, as if nobody had done it.
TEST_F(Ko, TheCreditCallAndThePaybackWindow) {
  struct Case {
    const char* what;
    u32 type, kind, attacker, team_mode;
    u32 credit;  // 0 none, 1 the other's, 2 one's own
    u32 koed_by;
  };
  for (const Case& c : std::vector<Case>{
           {"another player", 1, 0, 4, 0, 1, 4},
           {"no attacker", 1, 0, 6, 0, 0, 6},
           {"oneself", 1, 0, kVictim, 0, 2, 6},
           {"a team mate", 1, 0, 0, 1, 0, 6},
           {"a team mate outside team mode", 1, 0, 0, 0, 1, 0},
           {"a ranged item", 2, 161, 4, 0, 0, 4},
           {"the last ranged item", 2, 207, 4, 0, 0, 4},
           {"an item after the range", 2, 208, 4, 0, 1, 4},
           {"a ranged kind of a fighter", 1, 170, 4, 0, 1, 4},
           {"a ranged item by oneself", 2, 170, kVictim, 0, 0, 6},
       }) {
    SCOPED_TRACE(c.what);
    prepare();
    type = c.type;
    kind = c.kind;
    attacker = c.attacker;
    team_mode = c.team_mode;
    // Nonzero starting values make the stores visible. Slot 3 is the attacker in no row, so a
    // skipped store to 0xD64 cannot pass unnoticed.
    f.set_u32(stats_of(kVictim) + 0xD60, 9);
    f.set_u32(stats_of(kVictim) + 0xD64, 3);
    const size_t credits = f.calls_to(kCredit).size(), own = f.calls_to(kSelfCredit).size();
    ko();
    EXPECT_EQ(f.calls_to(kCredit).size(), credits + (c.credit == 1 ? 1 : 0));
    EXPECT_EQ(f.calls_to(kSelfCredit).size(), own + (c.credit == 2 ? 1 : 0));
    const auto calls = c.credit == 1 ? f.calls_to(kCredit) : f.calls_to(kSelfCredit);
    if (c.credit) {
      EXPECT_EQ(calls.back().arg(3), c.attacker);
      EXPECT_EQ(calls.back().arg(4), 1u);
      EXPECT_EQ(calls.back().arg(5), 0xBEEFu);
    }
    EXPECT_EQ(stat(kVictim, 0xD60), 0u);
    EXPECT_EQ(stat(kVictim, 0xD64), c.koed_by);
  }
  expect_site(kKo, kCredit);
  expect_site(kKo, kSelfCredit);
  // Payback: the attacker had been KO'd by the victim and its window is open.
  prepare();
  type = 1;
  kind = 0;
  attacker = 4;
  // Here the attacker's own pair matters: 0xD60 is its window and 0xD64 names who KO'd it. With 3
  // and slot 1, a KO of slot 1 pays event 121 and resets the pair to 0 and 6, so it is not paid
  // twice.
  f.set_u32(stats_of(4) + 0xD60, 3);
  f.set_u32(stats_of(4) + 0xD64, kVictim);
  ko();
  EXPECT_EQ(of(ops(), 4), (std::vector<Op>{{Op::add, 4, 121}}));
  EXPECT_EQ(stat(4, 0xD60), 0u);
  EXPECT_EQ(stat(4, 0xD64), 6u);
  // A closed window, or a window for another slot, pays nothing.
  for (const auto& [window, koed_by] : {std::pair<u32, u32>{0, kVictim}, std::pair<u32, u32>{3, 2}}) {
    // Each pass breaks one condition: first a closed window naming the right slot, then an open
    // one naming slot 2. Attacker, type and kind remain from the payback above.
    prepare();
    f.set_u32(stats_of(4) + 0xD60, window);
    f.set_u32(stats_of(4) + 0xD64, koed_by);
    ko();
    EXPECT_TRUE(of(ops(), 4).empty());
    EXPECT_EQ(stat(4, 0xD64), koed_by);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003D644u, 0x80033370u), (std::vector<u32>{116, 120, 136, 140}));
  // The star test at index 13 returns to offset 56 and runs for each of the 13 KOs in this test.
  // The one at index 40 returns to 164 and runs for the 9 done by another player who is not a mate
  // in team mode. A KO added above this line changes the sequence.
  EXPECT_EQ(testing::return_offsets(f, 0x8003D644u, 0x8008737Cu),
            (std::vector<u32>{56, 164, 56, 56,  56, 56, 164, 56, 164, 56, 164,
                              56, 164, 56, 164, 56, 56, 164, 56, 164, 56, 164}));
}

// Rows state only what differs from a fighter's hit with attack id 5, which adds nothing. Ranges
// are probed at their edges: ids 64 and 67 add 192, while 63 and 68 add nothing.
TEST_F(Ko, AttackerEvents) {
  struct Case {
    const char* what;
    u32 type = 1, kind = 0, state = 0, damage = 0, rule204 = 1, rule0ec = 500;
    std::vector<u8> info{0, 0, 0, 5};
    u8 blk16 = 0, blk17 = 0;
    f32 blk8 = 0.0f;
    std::vector<u32> ids = {};  // added to the attacker in order
    u32 state3 = 0, item234 = 0;
  };
  // The type decides whether the hit flags count: with 0xFF at +16, type 3 kind 1 adds just 127
  // and type 4 nothing. The full set of flags gives an item one event more than a fighter, 114,
  // right after 111. Id 98 needs type 2, and there the kind selects the event: 3 gives 151, 4
  // gives 152 and 31 none.
  for (const Case& c : std::vector<Case>{
           {.what = "a plain KO"},
           {.what = "a star KO", .state = 4, .ids = {109}},
           {.what = "state 3", .state = 3, .state3 = 1},
           {.what = "the damage", .damage = 50, .ids = {118}},
           {.what = "type 3 kind 1", .type = 3, .kind = 1, .blk16 = 0xFF, .ids = {127}},
           {.what = "type 3 kind 0", .type = 3, .kind = 0, .ids = {128}},
           {.what = "type 4", .type = 4, .blk16 = 0xFF},
           {.what = "id 1", .info = {0, 0, 0, 1}, .ids = {110}},
           {.what = "id 3", .info = {0, 0, 0, 3}, .ids = {110}},
           {.what = "id 0", .info = {0, 0, 0, 0}},
           {.what = "id 64", .info = {0, 0, 0, 64}, .ids = {192}},
           {.what = "id 67", .info = {0, 0, 0, 67}, .ids = {192}},
           {.what = "id 63", .info = {0, 0, 0, 63}},
           {.what = "id 68", .info = {0, 0, 0, 68}},
           {.what = "id 70", .info = {0, 0, 0, 70}, .ids = {193}},
           {.what = "id 95", .info = {0, 0, 0, 95}, .ids = {173}},
           {.what = "id 99", .info = {0, 0, 0, 99}, .ids = {112}},
           {.what = "id 97", .info = {0, 0, 0, 97}, .ids = {198}},
           {.what = "every flag of a fighter's hit",
           .info = {0, 0, 0x11, 5},
           .blk16 = 0xFF,
           .blk17 = 0xF8,
           .blk8 = 8.0f,
           .ids = {111, 113, 6, 116, 117, 119, 176, 187, 191, 186, 183, 184, 11, 126}},
           {.what = "every flag of an item's hit",
           .type = 2,
           .kind = 50,
           .info = {0, 0, 0x11, 5},
           .blk16 = 0xFF,
           .blk17 = 0xF8,
           .blk8 = 8.0f,
           .ids = {111, 114, 113, 6, 116, 117, 119, 176, 187, 191, 186, 183, 184, 11, 126}},
           {.what = "bit 135 and the low bits count nothing", .blk16 = 0x01, .blk17 = 0x07},
           {.what = "+8 below the limit", .blk8 = 7.9f},
           {.what = "the rule bonus", .rule204 = 0, .rule0ec = 99, .ids = {115}},
           {.what = "the rule bonus at the limit", .rule204 = 0, .rule0ec = 100},
           {.what = "the rule count wraps", .rule204 = 0, .rule0ec = 0xFFFFFFFF, .ids = {115}},
           {.what = "item id 98 kind 0", .type = 2, .kind = 0, .info = {0, 0, 0, 98}, .ids = {151}},
           {.what = "item id 98 kind 3", .type = 2, .kind = 3, .info = {0, 0, 0, 98}, .ids = {151}},
           {.what = "item id 98 kind 4", .type = 2, .kind = 4, .info = {0, 0, 0, 98}, .ids = {152}},
           {.what = "item id 98 kind 17", .type = 2, .kind = 17, .info = {0, 0, 0, 98}, .ids = {177}},
           {.what = "item id 98 kind 20", .type = 2, .kind = 20, .info = {0, 0, 0, 98}, .ids = {178}},
           {.what = "item id 98 kind 30", .type = 2, .kind = 30, .info = {0, 0, 0, 98}, .ids = {172}},
           {.what = "item id 98 kind 31", .type = 2, .kind = 31, .info = {0, 0, 0, 98}},
           {.what = "fighter id 98", .type = 1, .kind = 0, .info = {0, 0, 0, 98}},
           {.what = "a ranged item", .type = 2, .kind = 190, .ids = {203}},
           {.what = "item 234", .type = 2, .kind = 234, .ids = {128}, .item234 = 1},
           {.what = "item 225", .type = 2, .kind = 225, .ids = {128}},
       }) {
    SCOPED_TRACE(c.what);
    prepare();
    attacker = 4;
    type = c.type;
    kind = c.kind;
    state = c.state;
    damage = c.damage;
    rule204 = c.rule204;
    // With rule204 at 0, a count of 99 adds bonus 115 and 100 does not. 0xFFFFFFFF adds it too,
    // which a plain unsigned comparison with 100 would refuse.
    rule0ec = c.rule0ec;
    f.set_bytes(kInfo, c.info);
    f.set_u8(kBlk + 16, c.blk16);
    f.set_u8(kBlk + 17, c.blk17);
    f.set_f32(kBlk + 8, c.blk8);
    f.set_u32(kBlk + 4, 50);  // no victim bonus 133
    ko();
    std::vector<Op> expected;
    for (const u32 id : c.ids) expected.push_back({Op::add, 4, id});
    EXPECT_EQ(of(ops(), 4), expected);
    EXPECT_EQ(stat(4, 0xCB4), c.state3);
    EXPECT_EQ(stat(4, 0xCFC), c.item234);
  }
  for (const u32 fn : {kGetDamage, kRule204, kRule110, kRule0EC}) expect_site(kKo, fn);
}

TEST_F(Ko, TheRuleBonusWaitsForBothRuleAnswersToBeZero) {
  // Any nonzero answer of the second rule test holds the bonus back.
  for (const u32 rule110 : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(rule110);
    // The stub stays installed after the pass ends, so it keeps its own copy of the answer. 2 and
    // 0x80000000 have a clear lowest bit, so a test of that bit alone would wrongly pay the bonus.
    f.stub(kRule110, [rule110](rt::Cpu& c) { c.regs.gpr[3] = rule110; });
    prepare();
    attacker = 4;
    type = 1;
    kind = 0;
    state = 0;
    damage = 0;
    rule204 = 0;
    rule0ec = 99;
    f.set_bytes(kInfo, {0, 0, 0, 5});
    f.set_u8(kBlk + 16, 0);
    f.set_u8(kBlk + 17, 0);
    f.set_f32(kBlk + 8, 0.0f);
    f.set_u32(kBlk + 4, 50);
    ko();
    const std::vector<Op> bonus{{Op::add, 4, 115}};
    EXPECT_EQ(of(ops(), 4), rule110 == 0 ? bonus : std::vector<Op>{});
  }
}

// Slots 3 and 4 stand at x = -5 facing slot 1, so they would earn both marks if the in-play or the
// dead test were skipped.
TEST_F(Ko, OtherPlayersPresentAtTheKo) {
  f.register_unit("vantor/pl/plbonuslib");  // the port in place of its stand-in
  plant(kPresent, {kGetEntity, kDeadUp, kGetPos, kGetEntity, kInPlay, kIsDead, kGetStats, kGetPos, kFacing});
  // Slot 1 at x = 0; 0 faces it from x = 5, 2 faces away at x = 5, 3 is not
  // in play, 4 is dead, 5 stands at the same x facing it.
  const std::map<u32, std::pair<f32, f32>> at{{0, {5.0f, -1.0f}}, {1, {0.0f, 1.0f}},  {2, {5.0f, 1.0f}},
                                              {3, {-5.0f, 1.0f}}, {4, {-5.0f, 1.0f}}, {5, {0.0f, -1.0f}}};
  f.stub(kGetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = gobj_of(c.regs.gpr[3]); });
  f.stub(kDeadUp, [this](rt::Cpu& c) { c.regs.gpr[3] = state >= 3 && state <= 10; });
  f.stub(kInPlay, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] != 3; });
  f.stub(kIsDead, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == gobj_of(4); });
  f.stub(kGetPos, [&at](rt::Cpu& c) {
    const u32 slot = (c.regs.gpr[3] - gobj_of(0)) / 0x100;
    rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(at.at(slot).first));
    // NaN in y and z would spoil a distance or comparison that used them, so the marks have to
    // follow from x alone.
    rt::write32(c, c.regs.gpr[4] + 4, 0x7FC00000);
    rt::write32(c, c.regs.gpr[4] + 8, 0x7FC00000);
  });
  f.stub(kFacing, [&at](rt::Cpu& c) {
    const u32 slot = (c.regs.gpr[3] - gobj_of(0)) / 0x100;
    c.regs.fpr[1].ps0 = at.at(slot).second;
    c.regs.fpr[1].ps1 = at.at(slot).second;
  });
  for (const u32 s : {2u, 11u}) {  // 11 is neither dead-up nor dead
    SCOPED_TRACE(s);
    state = s;
    for (u32 i = 0; i < 6; ++i) f.set_u8(stats_of(i) + 0xDD1, 0x04);
    call(kPresent, {1});
    // Bit 0x02 marks presence and 0x01 facing the KO'd player, so slot 0 goes from 0x04 to 0x07.
    // Slot 2 looks away and gets 0x06, as does slot 5, because an equal x does not count as
    // facing. Slot 1 is not marked for its own KO, and the 0x04 already there must survive.
    const std::vector<u8> marks{0x07, 0x04, 0x06, 0x04, 0x04, 0x06};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(byte(stats_of(i) + 0xDD1), marks[i]) << i;
    state = 3;
  }
  state = 3;
  for (u32 i = 0; i < 6; ++i) f.set_u8(stats_of(i) + 0xDD1, 0);
  call(kPresent, {1});
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(byte(stats_of(i) + 0xDD1), 0u) << "a dead-up KO marks nobody";
  const auto positions = f.calls_to(kGetPos);
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions[0].arg(3), gobj_of(1));
  // A position takes 12 bytes, so the KO'd player's at sp + 0x18 and the other player's at sp +
  // 0x0C lie side by side without overlapping.
  EXPECT_EQ(positions[0].arg(4), positions[0].sp + 0x18);
  EXPECT_EQ(positions[1].arg(4), positions[1].sp + 0x0C);
  EXPECT_EQ(positions[0].sp, testing::kStackTop - 56);
  for (const u32 fn : {kDeadUp, kInPlay, kIsDead, kFacing}) expect_site(kPresent, fn);
  EXPECT_EQ(positions[0].lr, site_return(kPresent, kGetPos, 0));
  EXPECT_EQ(positions[1].lr, site_return(kPresent, kGetPos, 1));
}

}  // namespace
}  // namespace korv::game::sub23c
