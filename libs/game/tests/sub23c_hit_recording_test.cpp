// Hit recording: the behind test and its exempt attack ids, one record per
// attack number and victim, the hits and connected tallies with the
// recorded-record bit, the victim bits, the recorders in their order, the
// victim's copy of the record with its percent and flag bits, and the item
// path that credits a fighter.
#include <cmath>
#include <limits>
#include <vector>

#include "sub23c_fixture.h"

namespace korv::game::sub23c {
namespace {

// Runs the code at kHit, kVictimCopy and kCredit with stubbed callees and checks what it leaves in
// memory and which callees it reaches, in what order. The fixture plants the call sites and gives
// the stubs their answers. prepare() then resets both fighters and the statistics of slot 1, and
// has to run before a case, since tallies and the record's flag bits carry over from one hit to
// the next. hit() enters at kHit, whose last planted site is kVictimCopy; other tests enter
// kVictimCopy and kCredit directly.
constexpr u32 kHit = 0x80038144, kVictimCopy = 0x80037F00, kCredit = 0x800384DC, kTally = 0x80037BC0;
constexpr u32 kLogAttack = 0x800410F4, kTeamSetting = 0x8016B0D4, kTeamHit = 0x80040D8C, kBonus75 = 0x8003FE40,
              kActionRecorders = 0x8003DFF4, kBonus26 = 0x8003FE64, kMeanSample = 0x8003ED0C,
              kSlotWordBonus = 0x8003EA40, kMarkedSlot = 0x800403FC, kLogVictim = 0x80040FBC, kMagnify = 0x802FB6E8,
              kCountsForBit140 = 0x80089914;
constexpr u32 kFile = 0x803BCEB0, kCondition = 0x803BCEBC;

// Fighter 0 attacks from slot 1, fighter 1 is hit in slot 3.
constexpr u32 kA = fighter_of(0), kV = fighter_of(1);
constexpr u32 kH = kA + 0x2074;  // the attacker's record
constexpr u32 kR = kV + 0x18D8;  // the victim's copy
constexpr u32 kS = stats_of(1) + 0x2C;
// Three blocks of 428 bytes follow each other from kS, for started, hits and connected. In each,
// the words of ids 0 to 99 begin at +4 and so end at +404. started(5) is kS + 24 and hits(5) is kS
// + 452.
constexpr u32 started(u32 k) { return kS + 4 + 4 * k; }
constexpr u32 hits(u32 k) { return kS + 0x1AC + 4 + 4 * k; }
constexpr u32 connected(u32 k) { return kS + 0x358 + 4 + 4 * k; }
constexpr u32 kHitsTotal = kS + 0x1AC, kHitsFlag0 = kS + 0x1AC + 404, kHitsMarked = kS + 0x1AC + 424;
constexpr u32 kConnectedTotal = kS + 0x358, kConnectedMarked = kS + 0x358 + 424;

// The stubs read their answers from the members at call time, so a test changes an answer by
// assigning it, without stubbing again.
struct HitRecording : Sub23c {
  HitRecording() {
    f.register_unit("vantor/pl/pltrick");
    for (const u32 fn : {kLogAttack, kTeamHit, kBonus75, kActionRecorders, kBonus26, kMeanSample, kSlotWordBonus,
                         kMarkedSlot, kLogVictim})
      f.stub(fn);
    f.stub(kTeamMode, [this](rt::Cpu& c) { c.regs.gpr[3] = team_mode; });
    f.stub(kTeamSetting, [this](rt::Cpu& c) { c.regs.gpr[3] = team_setting; });
    f.stub(kMagnify, [this](rt::Cpu& c) { c.regs.gpr[3] = magnify; });
    f.stub(kCommonDataGetter, [](rt::Cpu& c) { c.regs.gpr[3] = kCommonData; });
    f.stub(kCountsForBit140, [this](rt::Cpu& c) { c.regs.gpr[3] = counts_for_140; });
    // The order matters: entry i, counted from 0, is the call site that returns to the start plus
    // 4 * (i + 1). kBonus26 is entry 11, so its expected return address is kHit + 48. A callee
    // listed twice has two sites.
    plant(kHit,
          {kLogAttack, kTeamMode, kTeamSetting, kTeamHit, kGetActionStats, kGetActionStats, kTally, kBonus75, kTally,
           kActionRecorders, kAssert, kBonus26, kMeanSample, kSlotWordBonus, kMarkedSlot, kLogVictim, kVictimCopy});
    plant(kVictimCopy, {kMagnify, kCommonDataGetter, kCountsForBit140});
    plant(kCredit, {kGetActionStats, kTally, kBonus75, kTally, kActionRecorders});
    // The threshold for the previous value in the victim's copy: 5.0 passes and 4.9 does not.
    f.set_f32(kCommonData + 20, 5.0f);
  }
  // Fresh fighters and statistics.
  void prepare() {
    for (u32 o = 0; o < 0x2400; o += 4) {
      f.set_u32(kA + o, 0);
      f.set_u32(kV + o, 0);
    }
    for (u32 o = 0; o < 0xDD4; o += 4) f.set_u32(stats_of(1) + o, 0);
    make_fighter(0, 1);
    make_fighter(1, 3);
    f.set_f32(kV + 0x2C, 1.0f);      // facing
    f.set_f32(kV + 0xB0, 0.0f);      // position x
    f.set_f32(kV + 0x1830, 42.75f);  // percent
    // Equal to the default previous argument of hit(), so those hits come from the same last
    // attacker and bit 0x10 in byte 17 of the copy is not set.
    f.set_u32(kV + 0x18C4, 1);
    // The attacker's record: distinct words, its low flag bits, slot word 3.
    f.set_u32(kH, 0x11223344);
    f.set_u32(kH + 4, 0x55667788);
    f.set_f32(kH + 8, 2.5f);
    f.set_u32(kH + 12, 3);
    // 0x7E has neither the top bit, which marks a record, nor the lowest, which says it is
    // recorded. A case that needs one of them sets the byte itself.
    f.set_u8(kH + 16, 0x7E);
    f.set_u8(kH + 17, 0x07);
    f.set_u16(kH + 18, 0xABCD);
    seen = mark = f.calls().size();
  }
  // The stand-ins called since prepare(), the accessors left out.
  std::vector<u32> callees() {
    std::vector<u32> out;
    for (size_t i = seen; i < f.calls().size(); ++i)
      if (f.calls()[i].target != kGetActionStats) out.push_back(f.calls()[i].target);
    return out;
  }
  // 0xDEAD fills an argument that no expectation depends on. The record is the attacker's own even
  // when attacker is 0, so a test can see whether it was touched.
  void hit(u32 attacker, u32 w, u32 n, u32 previous = 1) {
    call(kHit, {attacker, gobj_of(1), w, kH, n, 0xDEAD, previous});
  }
  // prepare() does not reset these, so a loop that varies one has to assign it in every round.
  u32 team_mode = 0, team_setting = 0, magnify = 0, counts_for_140 = 0;
};

TEST_F(HitRecording, AHitIsTalliedRecordedAndPassedOnOnce) {
  struct Case {
    const char* what;
    u32 k;
    f32 attacker_x;
    f32 facing = 1.0f, victim_x = 0.0f;
    u32 n = 0x21, recorded = 0;
    u8 record_flags = 0x7E;  // byte +16 of the attacker's record
    // Connected may not pass started: with 1 started and 0 connected the hit connects, with 0
    // started it does not.
    u32 started_k = 3;
    u32 team_mode = 0, team_setting = 0;
    // Expected.
    bool behind = false, stored = true;
    u32 hits = 1, connected = 1;
    // The last two are called from kVictimCopy, so they follow whatever kHit itself calls, even
    // when the hit is not tallied.
    std::vector<u32> callees{kLogAttack,     kTeamMode,   kActionRecorders, kBonus26, kMeanSample,
                             kSlotWordBonus, kMarkedSlot, kLogVictim,       kMagnify, kCountsForBit140};
  };
  const std::vector<u32> only_log{kLogAttack, kMagnify, kCountsForBit140};
  const std::vector<u32> no_tally{kLogAttack, kTeamMode, kMagnify, kCountsForBit140};
  // A hit that does not connect skips kActionRecorders but still reaches kBonus26 and the
  // recorders after it, which need a tallied hit, not a connecting one.
  const std::vector<u32> no_connect{kLogAttack,  kTeamMode,  kBonus26, kMeanSample,     kSlotWordBonus,
                                    kMarkedSlot, kLogVictim, kMagnify, kCountsForBit140};
  // The attacker is behind when facing times its x is less than facing times the victim's x: 1.0 *
  // -10.0 is below 0.0, and so is -1.0 * 10.0. Equal products and a NaN compare false and count as
  // the front. Ids 51, 55, 61, 96 and 97 are exempt, while 50 and 62 are not. An attack number
  // equal to the recorded one drops the hit, except 0, which counts although the field also holds
  // 0.
  std::vector<Case> cases{
      {.what = "from the front", .k = 5, .attacker_x = 10.0f},
      {.what = "from behind", .k = 5, .attacker_x = -10.0f, .behind = true},
      {.what = "id 12 from behind", .k = 12, .attacker_x = -10.0f, .behind = true},
      {.what = "id 50 from behind", .k = 50, .attacker_x = -10.0f, .behind = true},
      {.what = "id 62 from behind", .k = 62, .attacker_x = -10.0f, .behind = true},
      {.what = "id 51 from behind is no hit from behind", .k = 51, .attacker_x = -10.0f},
      {.what = "id 55 from behind", .k = 55, .attacker_x = -10.0f},
      {.what = "id 61 from behind", .k = 61, .attacker_x = -10.0f},
      {.what = "id 96 from behind", .k = 96, .attacker_x = -10.0f},
      {.what = "id 97 from behind", .k = 97, .attacker_x = -10.0f},
      {.what = "facing 0.0", .k = 5, .attacker_x = -10.0f, .facing = 0.0f},
      {.what = "facing left, attacker to the right", .k = 5, .attacker_x = 10.0f, .facing = -1.0f, .behind = true},
      {.what = "facing left, attacker to the left", .k = 5, .attacker_x = -10.0f, .facing = -1.0f},
      {.what = "products alike in single precision",
       .k = 5,
       .attacker_x = 3.0f,
       .facing = 0x1.555582p-1f,
       .victim_x = 0x1.800002p+1f},
      {.what = "a NaN facing", .k = 5, .attacker_x = -10.0f, .facing = std::numeric_limits<f32>::quiet_NaN()},
      {.what = "attack number already recorded",
       .k = 5,
       .attacker_x = -10.0f,
       .recorded = 0x21,
       .behind = true,
       .stored = false,
       .hits = 0,
       .connected = 0,
       .callees = only_log},
      {.what = "attack number 0 always counts", .k = 5, .attacker_x = 10.0f, .n = 0},
      {.what = "a recorded record does not connect",
       .k = 5,
       .attacker_x = 10.0f,
       .record_flags = 0x7F,
       .connected = 0,
       .callees = no_connect},
      {.what = "nothing started", .k = 5, .attacker_x = 10.0f, .started_k = 0, .connected = 0, .callees = no_connect},
      {.what = "connected up to started", .k = 5, .attacker_x = 10.0f, .started_k = 1},
      {.what = "id 99",
       .k = 99,
       .attacker_x = 10.0f,
       .callees = {kLogAttack, kTeamMode, kBonus75, kActionRecorders, kBonus26, kMeanSample, kSlotWordBonus,
                   kMarkedSlot, kLogVictim, kMagnify, kCountsForBit140}},
      {.what = "id 100", .k = 100, .attacker_x = 10.0f, .hits = 0, .connected = 0, .callees = no_tally},
      {.what = "id 255",
       .k = 255,
       .attacker_x = -10.0f,
       .behind = true,
       .hits = 0,
       .connected = 0,
       .callees = no_tally},
      {.what = "team mode, setting off",
       .k = 5,
       .attacker_x = 10.0f,
       .team_mode = 1,
       .callees = {kLogAttack, kTeamMode, kTeamSetting, kActionRecorders, kBonus26, kMeanSample, kSlotWordBonus,
                   kMarkedSlot, kLogVictim, kMagnify, kCountsForBit140}},
      {.what = "a hit on a team mate",
       .k = 5,
       .attacker_x = 10.0f,
       .team_mode = 1,
       .team_setting = 1,
       .callees = {kLogAttack, kTeamMode, kTeamSetting, kTeamHit, kActionRecorders, kBonus26, kMeanSample,
                   kSlotWordBonus, kMarkedSlot, kLogVictim, kMagnify, kCountsForBit140}},
  };
  // The victim's x is one step above 3.0. In double precision the products differ by about 1.6e-7
  // and the attacker would be behind; rounded to single precision both give the same value, so the
  // case expects a hit from the front.
  EXPECT_LT(f64(0x1.555582p-1f) * 3.0, f64(0x1.555582p-1f) * f64(0x1.800002p+1f)) << "apart in double precision";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    team_mode = c.team_mode;
    team_setting = c.team_setting;
    f.set_f32(kA + 0xB0, c.attacker_x);
    f.set_f32(kV + 0x2C, c.facing);
    f.set_f32(kV + 0xB0, c.victim_x);
    f.set_u16(kV + 0x18EC, u16(c.recorded));
    f.set_u32(kV + 0x18D4, 0x99999999);
    f.set_u8(kH + 16, c.record_flags);
    // Ids from 100 have no word of their own; started(100) would overwrite the word at +404 after
    // the table.
    if (c.k < 100) f.set_u32(started(c.k), c.started_k);
    if (c.team_mode) {
      f.set_u8(kA + 0x61B, 2);
      f.set_u8(kV + 0x61B, 2);
    }
    team_mode = c.team_mode ? 1 : 0;
    const u32 w = 0x00000800 | c.k;  // flag bit 20 set
    hit(gobj_of(0), w, c.n);
    EXPECT_EQ(callees(), c.callees);
    EXPECT_EQ(word(kV + 0x18D4), c.stored ? w : 0x99999999u);
    EXPECT_EQ(half(kV + 0x18EC), c.stored ? c.n : c.recorded);
    EXPECT_EQ(word(kHitsTotal), c.hits);
    EXPECT_EQ(word(kHitsFlag0), c.hits);
    EXPECT_EQ(word(kConnectedTotal), c.connected);
    if (c.k < 100) {
      EXPECT_EQ(word(hits(c.k)), c.hits);
      EXPECT_EQ(word(connected(c.k)), c.connected);
      // One byte per attack id with a bit per victim slot: slot 3 gives 1 << 3, or 0x08.
      EXPECT_EQ(byte(kS + 0x504 + c.k), c.hits ? 0x08u : 0u);
    }
    // A tallied hit goes into one of the two direction counts and, since no case uses id 8 or 11,
    // also into the count of other hits.
    EXPECT_EQ(word(kS + 0x56C), c.hits && c.behind ? 1u : 0u) << "hits from behind";
    EXPECT_EQ(word(kS + 0x568), c.hits && !c.behind ? 1u : 0u) << "hits from the front";
    EXPECT_EQ(word(kS + 0x570), c.hits ? 1u : 0u) << "other hits";
    EXPECT_EQ(word(kS + 0x574), 0u);
    EXPECT_EQ(word(kHitsMarked), 0u);
    // The victim's copy, rewritten in every case.
    EXPECT_EQ(word(kR), 0x11223344u);
    EXPECT_EQ(word(kR + 4), 42u);
    EXPECT_EQ(byte(kR + 16), c.record_flags);
    // The behind bit is written even when the hit is not tallied: the repeated attack number and
    // id 255 both expect 0x87, which is 0x80 over the kept 0x07.
    EXPECT_EQ(byte(kR + 17), c.behind ? 0x87u : 0x07u);
    // The copy is taken before the recorded bit is set: from 0x7E the copy keeps 0x7E, while the
    // attacker's record ends as 0x7F.
    EXPECT_EQ(byte(kH + 16), u32(c.record_flags | 0x01)) << "the attacker's record is recorded";
  }
}

TEST_F(HitRecording, TheRecordersGetBothFightersAndTheHitsValues) {
  prepare();
  f.set_u8(kV + 0x221F, 0x08);  // the victim is its slot's second fighter
  // 0xF7 sets every bit but 0x08, which shows that the other bits do not make a second fighter.
  f.set_u8(kA + 0x221F, 0xF7);  // the attacker is its main fighter
  f.set_u32(started(7), 1);
  hit(gobj_of(0), 7, 0x40);
  auto expect_pair = [](const testing::StubCall& c, u32 attacker_sub, u32 victim_sub) {
    EXPECT_EQ(c.arg(3), 1u);
    EXPECT_EQ(c.arg(4), attacker_sub);
    EXPECT_EQ(c.arg(5), 3u);
    EXPECT_EQ(c.arg(6), victim_sub);
  };
  for (const u32 fn : {kLogAttack, kMeanSample, kSlotWordBonus, kMarkedSlot, kLogVictim}) {
    SCOPED_TRACE(fn);
    ASSERT_EQ(f.calls_to(fn).size(), 1u);
    const auto c = f.calls_to(fn)[0];
    expect_pair(c, 0, 1);
    // The factor is the callee's place in the list planted at kHit, counted from 1.
    EXPECT_EQ(c.lr, kHit + 4 * (fn == kLogAttack       ? 1
                                : fn == kMeanSample    ? 13
                                : fn == kSlotWordBonus ? 14
                                : fn == kMarkedSlot    ? 15
                                                       : 16));
  }
  EXPECT_EQ(f.calls_to(kLogAttack)[0].arg(7), 7u);
  // The recorder gets the percent with its fraction, while the victim's copy stores 42.
  EXPECT_EQ(f.calls_to(kMeanSample)[0].farg(1), 42.75);
  EXPECT_EQ(f.calls_to(kSlotWordBonus)[0].arg(7), 3u) << "the record's slot word";
  EXPECT_EQ(f.calls_to(kMarkedSlot)[0].arg(7), 7u);
  EXPECT_EQ(f.calls_to(kLogVictim)[0].arg(7), 7u);
  for (const u32 fn : {kActionRecorders, kBonus26}) {
    SCOPED_TRACE(fn);
    ASSERT_EQ(f.calls_to(fn).size(), 1u);
    EXPECT_EQ(f.calls_to(fn)[0].arg(3), 1u);
    EXPECT_EQ(f.calls_to(fn)[0].arg(4), 0u);
  }
  EXPECT_EQ(f.calls_to(kActionRecorders)[0].arg(5), 7u);
  EXPECT_EQ(f.calls_to(kActionRecorders)[0].lr, kHit + 4 * 10);
  EXPECT_EQ(f.calls_to(kBonus26)[0].lr, kHit + 4 * 12);
  EXPECT_EQ(f.calls_to(kMagnify)[0].arg(3), 3u);
  EXPECT_EQ(f.calls_to(kCountsForBit140)[0].arg(3), gobj_of(0));
  EXPECT_EQ(f.calls_to(kCountsForBit140)[0].arg(4), 7u);
  EXPECT_EQ(f.calls_to(kMagnify)[0].lr, kVictimCopy + 4);
  expect_frame(kLogAttack, 120);
  // kVictimCopy runs on top of kHit's frame, so its 72 bytes are added to the 120.
  expect_frame(kMagnify, 120 + 72);
}

// Attack number 0 lets the same attack hit again; a repeated nonzero number would drop the later
// hits.
TEST_F(HitRecording, MarkedRecordsIdsEightAndElevenAndVictimBits) {
  prepare();
  f.set_u8(kH + 16, 0x80);  // marked
  f.set_u32(started(8), 5);
  f.set_u32(started(11), 5);
  hit(gobj_of(0), 8, 0);
  EXPECT_EQ(word(kHitsMarked), 1u);
  EXPECT_EQ(word(kConnectedMarked), 1u);
  EXPECT_EQ(word(kS + 0x574), 1u);
  // The same attack on the same slot again: counted in hits, not connected;
  // the victim bit stays.
  hit(gobj_of(0), 8, 0);
  // The first hit set the recorded bit in the attacker's record, so the second adds to hits but
  // not to connected, although 5 were started.
  EXPECT_EQ(word(hits(8)), 2u);
  EXPECT_EQ(word(connected(8)), 1u);
  EXPECT_EQ(word(kHitsMarked), 2u);
  EXPECT_EQ(word(kConnectedMarked), 1u);
  EXPECT_EQ(byte(kS + 0x504 + 8), 0x08u);
  // Id 11 on slots 0 and 7 (the highest that passes the check).
  f.set_u8(kH + 16, 0x00);
  for (const u8 slot : {u8(0), u8(7)}) {
    f.set_u8(kV + 0x0C, slot);
    hit(gobj_of(0), 11, 0);
  }
  // Slots 0 and 7 give 0x01 and 0x80; the second hit must add its bit to the byte, not replace it.
  EXPECT_EQ(byte(kS + 0x504 + 11), 0x81u);
  EXPECT_EQ(word(kS + 0x574), 4u);
  EXPECT_EQ(word(kHitsMarked), 2u);
}

// Slot 8 would need bit 1 << 8, which does not fit the one byte kept per attack id. The assert has
// to stop the code, with file, line and condition in r3 to r5.
TEST_F(HitRecording, AVictimSlotOfEightOrMoreStops) {
  prepare();
  f.set_u8(kV + 0x0C, 8);
  f.set_u32(started(5), 1);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { hit(gobj_of(0), 5, 0); }), "assert");
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), kFile);
  EXPECT_EQ(a[0].arg(4), 126u);
  EXPECT_EQ(a[0].arg(5), kCondition);
  EXPECT_EQ(a[0].lr, kHit + 4 * 11);
}

// With no attacker there are no statistics to write to and nobody to ask about bit 140, so
// kMagnify is the one callee left. The attack word, its number and the copy are still written.
TEST_F(HitRecording, WithoutAnAttackerOnlyTheVictimIsWritten) {
  prepare();
  f.set_u32(started(5), 1);
  hit(0, 5, 0x77);
  EXPECT_EQ(callees(), (std::vector<u32>{kMagnify}));
  EXPECT_EQ(word(kV + 0x18D4), 5u);
  EXPECT_EQ(half(kV + 0x18EC), 0x77u);
  EXPECT_EQ(word(kHitsTotal), 0u);
  EXPECT_EQ(byte(kR + 16), 0x7Eu);
  // Bits count from the start of the record, highest first: bit 135 is the lowest bit of byte 16,
  // bit 136 the highest of byte 17, and bit 140 is 0x08 in byte 17.
  EXPECT_EQ(byte(kH + 16), 0x7Eu) << "no attacker: the record keeps bit 135 clear";
  EXPECT_EQ(byte(kR + 17), 0x07u);
}

TEST_F(HitRecording, TheVictimsCopyOfTheRecord) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    bool with_record = true;
    f32 percent = 42.75f;
    u8 h16 = 0x80, h17 = 0x07;
    u32 behind = 0, previous = 1, last_attacker = 2;
    f32 before8 = 5.0f;  // the copy's +8 left by the previous hit
    u8 use_before = 0x02;
    u32 magnify = 0, state = 0, counts = 0, holder = 0;
    bool attacker = true;
    // Expected.
    u32 percent_word = 42;
    // 0x17 is the kept 0x07 plus 0x10. That bit needs a marked record, a last attacker other than
    // the previous argument, bit 0x02 at +0x221C and an old +8 of at least 5.0. The defaults meet
    // all four, and the first cases drop them one at a time.
    u8 r16 = 0x80, r17 = 0x17;
  };
  // In byte 17, 0x80 stands for behind, 0x40 for magnified, 0x20 for state 253 and 0x08 for bit
  // 140. The first is written both ways, so 0xFF becomes 0x7F, while the others, once set in the
  // record, stay set. The percent is cut toward zero, -2.5 giving -2, and clamped to the signed
  // 32-bit range, with NaN giving 0x80000000.
  for (const Case& c : std::vector<Case>{
           {.what = "previous value at the threshold"},
           {.what = "previous value below", .before8 = 4.9f, .r17 = 0x07},
           {.what = "previous value not used", .use_before = 0, .r17 = 0x07},
           {.what = "a NaN previous value", .before8 = nan, .r17 = 0x07},
           {.what = "same last attacker", .previous = 2, .r17 = 0x07},
           {.what = "unmarked record", .h16 = 0x00, .r16 = 0x00, .r17 = 0x07},
           {.what = "from behind", .behind = 1, .r17 = 0x97},
           {.what = "behind's low byte only", .behind = 0x100, .r17 = 0x17},
           {.what = "magnified", .magnify = 3, .r17 = 0x57},
           {.what = "state 253", .state = 253, .r17 = 0x37},
           {.what = "state 252", .state = 252, .r17 = 0x17},
           {.what = "bit 140 with nobody holding", .counts = 1, .r17 = 0x1F},
           {.what = "bit 140 on an answer of 2", .counts = 2, .r17 = 0x1F},
           {.what = "bit 140 on an answer of the sign bit", .counts = 0x80000000, .r17 = 0x1F},
           {.what = "bit 140 not for the holder", .counts = 1, .holder = gobj_of(0), .r17 = 0x17},
           {.what = "bit 140 for another holder", .counts = 1, .holder = 0x80123450, .r17 = 0x1F},
           {.what = "bits of the record kept, bit 136 written", .h17 = 0xFF, .r17 = 0x7F},
           {.what = "bits of the record kept without an attacker", .h17 = 0xF8, .attacker = false, .r17 = 0x78},
           {.what = "percent -2.5", .percent = -2.5f, .percent_word = 0xFFFFFFFE},
           {.what = "percent NaN", .percent = nan, .percent_word = 0x80000000},
           {.what = "percent 3e9", .percent = 3e9f, .percent_word = 0x7FFFFFFF},
           {.what = "percent -3e9", .percent = -3e9f, .percent_word = 0x80000000},
           {.what = "no record: cleared", .with_record = false, .attacker = false, .r16 = 0x00, .r17 = 0x07},
           {.what = "no record, behind and magnified",
           .with_record = false,
           .behind = 1,
           .magnify = 1,
           .attacker = false,
           .r16 = 0x00,
           .r17 = 0xC7},
       }) {
    SCOPED_TRACE(c.what);
    prepare();
    magnify = c.magnify;
    counts_for_140 = c.counts;
    f.set_u8(kH + 16, c.h16);
    f.set_u8(kH + 17, c.h17);
    f.set_f32(kV + 0x1830, c.percent);
    f.set_u32(kV + 0x10, c.state);
    f.set_u32(kV + 0x18C4, c.last_attacker);
    // A nonzero answer from kCountsForBit140 sets bit 140 unless the holder is the attacker
    // itself.
    f.set_u32(kV + 0x1A58, c.holder);
    f.set_u8(kV + 0x221C, c.use_before);
    f.set_u32(kR, 0xEEEEEEEE);
    f.set_u32(kR + 4, 0xEEEEEEEE);
    // kVictimCopy must read this old value before the record's 2.5 overwrites it; comparing
    // afterwards would miss the 5.0 threshold.
    f.set_f32(kR + 8, c.before8);
    f.set_u32(kR + 12, 0xEEEEEEEE);
    f.set_u8(kR + 16, 0xFF);
    f.set_u8(kR + 17, 0x07);
    f.set_u16(kR + 18, 0x4444);
    // This is the lowest byte of the big-endian attack word at +0x18D4, the id passed on to
    // kCountsForBit140. kHit therefore has to store the word before it calls kVictimCopy.
    f.set_u8(kV + 0x18D7, 9);
    // kVictimCopy takes the fighters themselves in r3 and r4, unlike kHit, which is given the
    // values of gobj_of().
    regs().gpr[3] = c.attacker ? kA : 0;
    regs().gpr[4] = kV;
    regs().gpr[5] = c.with_record ? kH : 0;
    regs().gpr[6] = c.behind;
    regs().gpr[7] = c.previous;
    f.call(kVictimCopy);
    EXPECT_EQ(word(kR), c.with_record ? 0x11223344u : 0u);
    EXPECT_EQ(word(kR + 4), c.percent_word);
    EXPECT_EQ(word(kR + 8), c.with_record ? std::bit_cast<u32>(2.5f) : 0u);
    // Without a record the slot word becomes 6 instead of 0, and the half word at +18 keeps what
    // it held.
    EXPECT_EQ(word(kR + 12), c.with_record ? 3u : 6u);
    EXPECT_EQ(byte(kR + 16), c.r16);
    EXPECT_EQ(byte(kR + 17), c.r17);
    EXPECT_EQ(half(kR + 18), c.with_record ? 0xABCDu : 0x4444u);
    EXPECT_EQ(byte(kH + 16), c.attacker ? u32(c.h16 | 0x01) : c.h16);
    EXPECT_EQ(since(kCountsForBit140).size(), c.attacker ? 1u : 0u);
    if (c.attacker) {
      EXPECT_EQ(since(kCountsForBit140).back().arg(4), 9u);
    }
  }
}

// Ids 0 and 100 are not counted here, and kBonus26 and the recorders after it are not called. The
// flags that decide on marked and connected come from the record passed in, but the recorded bit
// goes into the fighter's own record.
TEST_F(HitRecording, CreditingAFighterCountsWithoutTheVictimSide) {
  struct Case {
    const char* what;
    u32 k;
    u8 record_flags;
    u32 started_k;
    u32 hits, connected;
    std::vector<u32> callees;
  };
  const u32 kItemRecord = 0x80760000;
  for (const Case& c : std::vector<Case>{
           {"an attack that connects", 5, 0x00, 2, 1, 1, {kActionRecorders}},
           {"a marked record", 5, 0x80, 2, 1, 1, {kActionRecorders}},
           {"a recorded record", 5, 0x01, 2, 1, 0, {}},
           {"nothing started", 5, 0x00, 0, 1, 0, {}},
           {"id 99", 99, 0x00, 2, 1, 1, {kBonus75, kActionRecorders}},
           {"id 0", 0, 0x00, 2, 0, 0, {}},
           {"id 100", 100, 0x00, 2, 0, 0, {}},
       }) {
    SCOPED_TRACE(c.what);
    prepare();
    f.set_u8(kA + 0x221F, 0x08);  // a second fighter: passed on as 1
    f.set_u8(kItemRecord + 16, c.record_flags);
    if (c.k < 100) f.set_u32(started(c.k), c.started_k);
    f.set_u8(kA + 0x2084, 0x40);
    call(kCredit, {gobj_of(0), 0x00000800 | c.k, kItemRecord});
    EXPECT_EQ(callees(), c.callees);
    EXPECT_EQ(word(kHitsTotal), c.hits);
    EXPECT_EQ(word(kHitsFlag0), c.hits);
    EXPECT_EQ(word(kConnectedTotal), c.connected);
    EXPECT_EQ(word(kHitsMarked), c.record_flags == 0x80 ? 1u : 0u);
    EXPECT_EQ(word(kConnectedMarked), c.record_flags == 0x80 ? 1u : 0u);
    if (c.k < 100) {
      EXPECT_EQ(word(hits(c.k)), c.hits);
    }
    EXPECT_EQ(byte(kA + 0x2084), 0x41u) << "the fighter's own record is recorded";
    EXPECT_EQ(byte(kItemRecord + 16), c.record_flags) << "the item's record is not";
    for (const auto& r : since(kActionRecorders)) {
      EXPECT_EQ(r.arg(3), 1u);
      EXPECT_EQ(r.arg(4), 1u);
      EXPECT_EQ(r.arg(5), c.k);
      EXPECT_EQ(r.lr, kCredit + 4 * 5);
    }
    if (!since(kActionRecorders).empty()) expect_frame(kActionRecorders, 80);
    for (const auto& r : since(kBonus75)) {
      EXPECT_EQ(r.arg(3), 1u);
      EXPECT_EQ(r.arg(4), 1u);
    }
    // The item's record lies outside what prepare() clears, so the test resets its flags itself.
    f.set_u8(kItemRecord + 16, 0);
  }
}

}  // namespace
}  // namespace korv::game::sub23c
