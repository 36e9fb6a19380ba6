// The Quoggle's ports on the port fixture over the values where a misread
// step shows: the damage sum's conversions and signed threshold, the random
// defeat choice, the flinch's lift limit, the sight box's edges and NaNs,
// the stand timer's halfword wrap, the air and floor branches of the turn
// and spit collisions, the facing flip, the spit's truncated facing, and the
// joint-driven motion's single-precision steps, history, reset and flags.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_quoggle_edge_cases_test {
namespace item_quoggle_edge_cases_test {
namespace {

// Guest addresses for the planted records. The blocks lie at least 0x8000 bytes apart, so a field
// offset such as 0xE06 from kItem stays inside its own block.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kStats = 0x80638000, kCommon = 0x80640000, kRoot = 0x80650000, kFighter = 0x80660000;
constexpr u32 kWalkerData = 0x80670000, kJointTable = 0x80680000, kMotion = 0x80690000, kMouth = 0x806A0000;

// Functions the unit calls outside itself. SetUp stubs the whole group through kServices, so a
// test sees such a call by its target, its arguments and whatever effect it registered.
constexpr u32 kWorldPos = 0x8000B1CC, kQuake = 0x80030E44, kSetFacing = 0x800436D8, kNearest = 0x8008627C,
              kGetPos = 0x80086644, kEnter = 0x80268E5C, kSound = 0x8026AE84, kStartFacing = 0x8026B684,
              kForget = 0x8026B894, kGroundOnly = 0x8026D5CC, kGroundOrFall = 0x8026D62C, kAirColl = 0x8026DA08,
              kAirLand = 0x8026DA70, kLand = 0x8026E414, kAnimRuns = 0x80272C6C, k5270 = 0x80275270, k542C = 0x8027542C,
              k5474 = 0x80275474, k56D0 = 0x802756D0, kOnGround = 0x802762B0, kAirborne = 0x802762BC,
              kCeiling = 0x802763E0, kBaseStart = 0x8027B730, kKnockBack = 0x8027B798, kDefeatMotion = 0x8027B964,
              kLaunch = 0x8027BA54, kAlign = 0x8027C0A8, kUpright = 0x8027C56C, kZero = 0x8027C794,
              kAlongFloor = 0x8027C8D0, kCry = 0x8027C9D8, kHalt = 0x8027CAD8, kBaseThrown = 0x8027CB3C,
              kBaseDropped = 0x8027CBA4, kExtraDamage = 0x8027CBFC, kRelease = 0x8027CE44, kStoneSpawn = 0x802E8ADC,
              kMtxDirty = 0x803732E8, kRandf = 0x80380528, kAssert = 0x80388220;
// Entry points of the unit under test. They run for real until a test passes one to serve(), which
// cuts the caller off from that callee's body for the rest of that test.
constexpr u32 kSetUp = 0x802E4A44, kDamage = 0x802E4B00, kStandEntry = 0x802E4C08, kStandPhys = 0x802E4CB0,
              kFallEntry = 0x802E4DB4, kHurtEntry = 0x802E4E6C, kHurtAnim = 0x802E4F18, kHurtPhys = 0x802E4FB0,
              kHurtColl = 0x802E4FD8, kSpitEntry = 0x802E503C, kSpitAnim = 0x802E50B0, kSpitPhys = 0x802E51C4,
              kSpitColl = 0x802E521C, kLook = 0x802E52E0, kTurnEntry = 0x802E53C8, kTurnAnim = 0x802E5428,
              kTurnPhys = 0x802E5514, kTurnColl = 0x802E5554, kPickedUp = 0x802E561C, kDropped = 0x802E5690,
              kThrown = 0x802E56E8, kBounceEntry = 0x802E57D4, kFlyOffEntry = 0x802E58A0, kFlyOffPhys = 0x802E5908,
              kClearHistory = 0x802E5944, kJointMotion = 0x802E595C;

// A new outside callee needs an entry both here and among the addresses above, because SetUp stubs
// just what this list holds.
constexpr u32 kServices[] = {
    kWorldPos,     kQuake,       kSetFacing,    kNearest,  kGetPos,     kEnter,      kSound,     kStartFacing,
    kForget,       kGroundOnly,  kGroundOrFall, kAirColl,  kAirLand,    kLand,       kAnimRuns,  k5270,
    k542C,         k5474,        k56D0,         kOnGround, kAirborne,   kCeiling,    kBaseStart, kKnockBack,
    kDefeatMotion, kLaunch,      kAlign,        kUpright,  kZero,       kAlongFloor, kCry,       kHalt,
    kBaseThrown,   kBaseDropped, kExtraDamage,  kRelease,  kStoneSpawn, kMtxDirty,   kRandf,     kAssert};

// As a signed halfword this is -32477, and its two bytes differ, so a copy of one byte or one that
// clamps negative values would give another result.
constexpr u16 kLookWait = 0x8123;
// The timer is the low halfword of the word at 0xE04. Tests put 0x4444 in the high halfword and
// check that it survives, which a 32-bit store to the timer would break.
constexpr u32 kTimer = 0xE06;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// A nonzero r3 for stubs to leave behind, so a caller that answers 0 must have set it itself.
constexpr u32 kJunk = 0x5A5A5A5A;

// Comparing bit patterns tells -0.0 from 0.0 and lets a NaN equal itself, which a comparison of
// floats would not.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Googletest builds a fresh fixture for each test, so stubs, answers, effects and memory don't
// carry from one test to the next. They do carry between the cases of a loop inside one test, so
// each case must plant again what the case before it changed.
struct QuoggleEdges : ::testing::Test {
  testing::PortFixture f;
  // The r3 each stub returns, looked up when the call happens. A target without an entry returns
  // 0.
  std::map<u32, u32> answer;
  // The f1 each stub returns. Without an entry f1 is left alone, so an effect may set it instead,
  // as the one for kStartFacing does.
  std::map<u32, f32> answer_f1;
  std::map<u32, std::function<void(rt::Cpu&)>> effect;  // run before the answer
  // The stores of the latest run() call, replaced by the next one.
  mem::WriteLog log;

  void SetUp() override {
    f.register_unit("vantor/it/kinds/itquoggle");
    for (const u32 s : kServices) serve(s);
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // The item's common attributes are pointed at kCommon, separate from the kind's own block at
    // kAttrs, so gravity and the Quoggle's values come from different records.
    f.set_u32(kItem + item::attrs, kCommon);
    f.set_f32(kCommon + item_attrs::gravity, 0.125f);
    // The first word of kAttrs is a pointer, and the hit points are the first word of what it
    // points to. Tests that change the hit points therefore write to kStats.
    f.set_u32(kAttrs + 0x00, kStats);
    f.set_u32(kStats, 10);
    // Scale the fall entry applies to the x velocity. 0.75 is exact in binary, so -3.0 becomes
    // exactly -2.25 and results can be compared by bits.
    f.set_f32(kAttrs + 0x04, 0.75f);
    // This and the next value are the sight box's horizontal and vertical limits, which kLook
    // compares with distances from the item.
    f.set_f32(kAttrs + 0x08, 5.0f);
    f.set_f32(kAttrs + 0x0C, 2.0f);
    // These three singles reach the stone spawn unchanged as f1, f2 and f3.
    f.set_f32(kAttrs + 0x10, 1.25f);
    f.set_f32(kAttrs + 0x14, -0.375f);
    f.set_f32(kAttrs + 0x18, 2.5f);
    f.set_u16(kAttrs + 0x1C, kLookWait);
    f.set_u32(kItem + item::joint_table, kJointTable);
    // The table holds one pointer per joint, so offset 4 is joint 1 and offset 0x38 is joint 14.
    // The first drives the turn's and spit's motion, the second gives the point where the stone
    // appears.
    f.set_u32(kJointTable + 4, kMotion);
    f.set_u32(kJointTable + 0x38, kMouth);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_f32(kItem + item::pos, 10.0f);
    f.set_f32(kItem + item::pos + 4, 20.0f);
    // The unit reads this global as a pointer, and the single at offset 8 behind it is the chance
    // of flying off when defeated.
    f.set_u32(0x804D6D40, kWalkerData);
    f.set_f32(kWalkerData + 8, 0.25f);
  }
  // A callee of the unit's own stood in for.
  void serve(u32 s) {
    // The lambda looks in the maps at call time, so a test can change an answer or effect after
    // the stub is installed.
    f.stub(s, [this, s](rt::Cpu& c) {
      if (effect.count(s)) effect[s](c);
      // r3 is written after the effect has run, so an effect still sees the caller's arguments in
      // the registers but can't choose the r3 result itself.
      c.regs.gpr[3] = answer.count(s) ? answer[s] : 0;
      // Both halves of the paired-single register get the value, so the slot a caller reads makes
      // no difference.
      if (answer_f1.count(s)) c.regs.fpr[1] = {answer_f1[s], answer_f1[s]};
    });
  }
  // Runs one function of the unit with r3 and r4 given and returns its r3. The list names the
  // calls in the function's code order, including ones this path skips and repeats of one target.
  // Its position fixes the return address: entry n, counted from 0, returns to fn + 4 * (n + 1).
  u32 run(u32 fn, std::initializer_list<u32> code, u32 r3 = kGObj, u32 r4 = 0) {
    item_smoke::plant(f, fn, code);
    // Clearing here means f.calls() and targets() describe this run alone, even inside a loop of
    // cases.
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    // Whatever path was taken, the function must give back the stack frame it opened.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u16 half(u32 addr) { return rt::read16(f.cpu(), addr); }
  // The offsets from base of the stores made in [base, base + size), in order.
  std::vector<u32> stores_within(u32 base, u32 size) const {
    std::vector<u32> out;
    // An entry counts by its start address, so a store that begins below base and reaches into the
    // window is not listed.
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= base && e.addr < base + size) out.push_back(e.addr - base);
    return out;
  }
  // Checks the common state change call: r4 is the state number and r5 the flags. As kEnter is
  // stubbed, the item's state field doesn't change, and a test that needs a certain state must
  // write it.
  void expect_state(const testing::StubCall& call, u32 state, u32 flags) {
    EXPECT_EQ(call.target, kEnter);
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.arg(4), state);
    EXPECT_EQ(call.arg(5), flags);
  }
};

// The set-up turns the model and the collision record to the facing it
// stored (a single): only -1.0 faces the collision left.
TEST_F(QuoggleEdges, SetUpFacesTheCollisionByTheStoredFacing) {
  struct Case {
    f64 given;
    u32 stored, coll;
  };
  // The facing is stored as a single before it is tested. -1.0000000001 is nearer to -1.0 than
  // half a single's step, so it rounds to 0xBF800000 and faces left. Zero of either sign and NaN
  // are not equal to -1.0 and face right.
  const Case cases[] = {
      {-1.0, 0xBF800000, 0xFFFFFFFF},          {1.0, 0x3F800000, 1},         {0.0, 0, 1}, {-0.0, 0x80000000, 1},
      {-1.0000000001, 0xBF800000, 0xFFFFFFFF}, {std::nan(""), 0x7FC00000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // f1 starts at zero, so the stored facing can only come from what the kStartFacing stub
    // returns.
    f.cpu().regs.fpr[1] = {0, 0};
    effect[kStartFacing] = [&c](rt::Cpu& cpu) { cpu.regs.fpr[1] = {c.given, c.given}; };
    // A value the set-up would not leave, so the check for 0 also fails if the fall entry is never
    // reached.
    u16 timer_at_fall = 0xAAAA;
    u8 flags_at_542c = 0, cleared_at_542c = 0;
    effect[k542C] = [&](rt::Cpu& cpu) {
      flags_at_542c = rt::read8(cpu, kItem + 0xDCB);
      cleared_at_542c = rt::read8(cpu, kItem + 0xDCA);
    };
    // The fall entry must already find the timer cleared. Reading it from inside the stub checks
    // that order, which the final memory alone could not show.
    effect[kFallEntry] = [&](rt::Cpu& cpu) { timer_at_fall = rt::read16(cpu, kItem + kTimer); };
    serve(kFallEntry);
    // Bits count from the top of the word at 0xDC8. Bit 21 is then 0x04 in byte 0xDCA, so 0xFF
    // becomes 0xFB, and bit 25 is 0x40 in byte 0xDCB. All other bits of both bytes must stay as
    // planted.
    f.set_u8(kItem + 0xDCA, 0xFF);
    f.set_u8(kItem + 0xDCB, 0x00);
    f.set_u32(kItem + item::landing_guard, 7);
    f.set_u16(kItem + kTimer, 0x9999);
    f.set_u16(kItem + 0xE04, 0x4444);
    run(kSetUp, {kBaseStart, kStartFacing, kSetFacing, kUpright, k542C, k5270, kFallEntry});
    EXPECT_EQ(targets(), (std::vector<u32>{kBaseStart, kStartFacing, kSetFacing, kUpright, k542C, k5270, kFallEntry}));
    EXPECT_EQ(f.calls_to(kStartFacing)[0].arg(3), kItem + item::pos);
    EXPECT_EQ(word(kItem + item::facing), c.stored);
    EXPECT_EQ(f.calls_to(kSetFacing)[0].arg(3), kItem + item::coll);
    EXPECT_EQ(f.calls_to(kSetFacing)[0].arg(4), c.coll);
    // farg gives a double, so it is narrowed and compared by bits to let the NaN case match.
    const f64 back = f.calls_to(kUpright)[0].farg(1);
    EXPECT_EQ(std::bit_cast<u32>(f32(back)), c.stored) << "f1 is the facing read back";
    EXPECT_EQ(f.calls_to(kUpright)[0].arg(3), kGObj);
    EXPECT_EQ(word(kItem + item::landing_guard), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xFBu);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0x40u);
    EXPECT_EQ(flags_at_542c, 0u) << "bit 25 is set after the two calls";
    EXPECT_EQ(cleared_at_542c, 0xFBu) << "bit 21 is cleared before them";
    EXPECT_EQ(timer_at_fall, 0u);
    EXPECT_EQ(half(kItem + 0xE04), 0x4444u);
    EXPECT_EQ(f.calls_to(kFallEntry)[0].arg(3), kGObj);
  }
}

// The damage total goes through a single and back by truncation, is
// compared with the hit points as signed words, and every path answers 0.
TEST_F(QuoggleEdges, DamageSumsThroughASingleAndComparesSigned) {
  struct Case {
    const char* what;
    u32 total, hp, state;
    f32 extra;
    u32 stored;
    bool defeated;
  };
  // Defeat needs a total strictly above the hit points: 8 + 2.0 = 10 survives and 11 doesn't.
  // 16777217 has no single, so it becomes 16777216 and equals the hit points, where an integer sum
  // would defeat. With hit points of -1 a total of 0 is greater as signed words, though not as
  // unsigned ones. State 6 defeats whatever the total.
  const Case cases[] = {
      {"equal to the hit points", 8, 10, 0, 2.0f, 10, false},
      {"one more", 9, 10, 0, 2.0f, 11, true},
      {"a fraction truncated", 8, 10, 0, 2.9f, 10, false},
      {"a negative fraction truncates toward zero", 0, 0, 0, -0.5f, 0, false},
      {"the total rounded to a single first", 16777217, 16777216, 0, 0.0f, 16777216, false},
      {"beyond the words saturates", 0x7FFFFF00, 0x7FFFFFFF, 0, 1.0e10f, 0x7FFFFFFF, false},
      {"a NaN gives the lowest word", 5, 10, 0, kNaN, 0x80000000, false},
      {"negative hit points: signed", 0, 0xFFFFFFFF, 0, 0.0f, 0, true},
      {"hit points above every total", 0x80000000, 0x7FFFFFFF, 0, -1.0e10f, 0x80000000, false},
      {"thrown: any damage defeats", 0, 10, 6, 0.0f, 0, true},
      {"state -6 is no throw", 0, 10, 0xFFFFFFFA, 0.0f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The three entries of the unit are stubbed so that this test covers the choice between them
    // and not their bodies. Their junk r3 must not become the callback's answer.
    for (const u32 s : {kCry, k56D0, k5474, kRelease, kQuake, kHurtEntry, kFlyOffEntry, kBounceEntry}) {
      answer[s] = kJunk;
      serve(s);
    }
    f.set_u32(kItem + item::damage_total, c.total);
    f.set_u32(kStats, c.hp);
    f.set_u32(kItem + item::state, c.state);
    f.set_f32(kItem + item::facing, -1.0f);
    // 3.0 differs from the facing, so finding -1.0 here afterwards shows that the callback copied
    // it.
    f.set_f32(kItem + item::facing_initial, 3.0f);
    answer_f1[kExtraDamage] = c.extra;
    // 0.5 is above the planted chance of 0.25, so each defeat in this table ends in the bounce.
    answer_f1[kRandf] = 0.5f;
    const u32 r3 = run(
        kDamage, {kExtraDamage, kHurtEntry, kCry, k56D0, k5474, kRelease, kQuake, kRandf, kFlyOffEntry, kBounceEntry});
    EXPECT_EQ(r3, 0u);
    EXPECT_EQ(word(kItem + item::damage_total), c.stored);
    EXPECT_EQ(word(kItem + item::facing_initial), 0xBF800000u);
    if (c.defeated) {
      // The defeat keeps this order, and the random number is drawn last, just before the final
      // entry. The hurt entry must not appear, since a hit leads either to the flinch or to a
      // defeat.
      EXPECT_EQ(targets(),
                (std::vector<u32>{kExtraDamage, kCry, k56D0, k5474, kRelease, kQuake, kRandf, kBounceEntry}));
      // This callee takes the item record, while the ones checked next take the game object.
      // Mixing up the two pointers would show here.
      EXPECT_EQ(f.calls_to(kCry)[0].arg(3), kItem);
      for (const u32 s : {k56D0, k5474, kRelease, kBounceEntry}) EXPECT_EQ(f.calls_to(s)[0].arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kQuake)[0].arg(3), 2u);
      EXPECT_EQ(f.calls_to(kQuake)[0].arg(4), kItem + item::pos);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kExtraDamage, kHurtEntry}));
      EXPECT_EQ(f.calls_to(kHurtEntry)[0].arg(3), kGObj);
    }
    EXPECT_EQ(f.calls_to(kExtraDamage)[0].arg(3), kGObj);
  }
}

TEST_F(QuoggleEdges, TheDefeatFliesOffOnlyBelowTheChance) {
  struct Case {
    f32 random, chance;
    u32 entry;
  };
  // The test is random < chance, strictly: 0.125 against 0.25 flies off, while 0.25 against 0.25
  // bounces. A chance of 0.0 therefore never flies off, even for a random value of 0.0. A
  // comparison with NaN is false, so NaN on either side bounces too.
  const Case cases[] = {{0.125f, 0.25f, kFlyOffEntry}, {0.25f, 0.25f, kBounceEntry}, {0.5f, 0.25f, kBounceEntry},
                        {0.0f, 0.0f, kBounceEntry},    {0.0f, -1.0f, kBounceEntry},  {0.999f, 1.0f, kFlyOffEntry},
                        {0.5f, kNaN, kBounceEntry},    {kNaN, 0.75f, kBounceEntry},  {-0.0f, 0.0f, kBounceEntry}};
  for (const u32 s : {kHurtEntry, kFlyOffEntry, kBounceEntry}) serve(s);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.random << " against " << c.chance);
    // 50 + 1.0 is 51, above the 10 hit points, so each case is a defeat. The total must be planted
    // again because the callback stores the new sum.
    f.set_u32(kItem + item::damage_total, 50);
    f.set_f32(kWalkerData + 8, c.chance);
    answer_f1[kExtraDamage] = 1.0f;
    answer_f1[kRandf] = c.random;
    EXPECT_EQ(run(kDamage,
                  {kExtraDamage, kHurtEntry, kCry, k56D0, k5474, kRelease, kQuake, kRandf, kFlyOffEntry, kBounceEntry}),
              0u);
    EXPECT_EQ(targets().back(), c.entry);
    EXPECT_EQ(f.calls_to(c.entry)[0].arg(3), kGObj);
  }
}

// A launch from the floor keeps a lift above the single 0.2 and raises any
// other to exactly 0.2; without a launch the lift is left as it is.
TEST_F(QuoggleEdges, TheFlinchRaisesALowLiftToTheSingleTwoTenths) {
  struct Case {
    u32 launched;
    u32 vy, want;
  };
  const u32 point2 = bits(0.2f);
  // The steps of one in the bit pattern are the singles just below and just above 0.2: the lower
  // is raised, the upper kept. -0.0 is raised like any low value, but a NaN keeps its payload,
  // because it does not compare as less or equal. The launch answer is tested as a whole word, so
  // 0x80000000 counts as launched.
  const Case cases[] = {{1, point2, point2},          {1, point2 - 1, point2},          {1, point2 + 1, point2 + 1},
                        {1, bits(-5.0f), point2},     {1, 0x80000000, point2},          {1, 0x7FC00001, 0x7FC00001},
                        {1, bits(3.0f), bits(3.0f)},  {0x80000000, bits(0.0f), point2}, {0, bits(0.0f), bits(0.0f)},
                        {0, bits(-5.0f), bits(-5.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.launched << " " << c.vy);
    answer[kKnockBack] = c.launched;
    // The real callee fills the velocity it gets in r4. The stub does the same, so the lift is
    // tested after the call and not on an older value.
    effect[kKnockBack] = [&c](rt::Cpu& cpu) { rt::write32(cpu, kItem + item::vel + 4, c.vy); };
    // The two facings differ so that the restore is visible: the flinch takes back the facing
    // saved by the damage callback and faces the collision by it.
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_f32(kItem + item::facing_initial, -1.0f);
    run(kHurtEntry, {kKnockBack, kAirborne, kOnGround, kSetFacing, kEnter});
    // The launch answer also decides which air state call follows, so the lift limit and going
    // airborne belong to the same branch.
    const u32 air = c.launched != 0 ? kAirborne : kOnGround;
    EXPECT_EQ(targets(), (std::vector<u32>{kKnockBack, air, kSetFacing, kEnter}));
    EXPECT_EQ(f.calls_to(kKnockBack)[0].arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kKnockBack)[0].arg(4), kItem + item::vel);
    EXPECT_EQ(f.calls_to(air)[0].arg(3), kItem);
    EXPECT_EQ(word(kItem + item::vel + 4), c.want);
    EXPECT_EQ(word(kItem + item::facing), 0xBF800000u);
    EXPECT_EQ(f.calls_to(kSetFacing)[0].arg(3), kItem + item::coll);
    EXPECT_EQ(f.calls_to(kSetFacing)[0].arg(4), 0xFFFFFFFFu);
    expect_state(f.calls().back(), 3, 2);
  }
  // A saved facing other than -1.0 faces the collision right.
  answer[kKnockBack] = 0;
  // Effects outlive the loop, so without this the last case's lift would still be written during
  // the next run.
  effect.erase(kKnockBack);
  f.set_f32(kItem + item::facing_initial, -0.5f);
  run(kHurtEntry, {kKnockBack, kAirborne, kOnGround, kSetFacing, kEnter});
  EXPECT_EQ(f.calls_to(kSetFacing)[0].arg(4), 1u);
  EXPECT_EQ(word(kItem + item::facing), bits(-0.5f));
}

// The sight box: single differences by absolute value, limits inclusive,
// NaNs out of sight; an opponent at the quoggle's x counts as on its left.
TEST_F(QuoggleEdges, TheTargetCheckOverTheSightBoxEdges) {
  struct Case {
    const char* what;
    f32 x, y, facing, ox, oy, sight_x, sight_y;
    u32 want;
  };
  // The answers are 0 for nobody in sight, 1 for behind and 2 for in front. With x = 10 and a
  // limit of 5, an opponent at 15.0 is seen and the next single above is not. From -1.0e-8 to 5
  // the distance is just over 5 but rounds to the single 5.0, so it is seen. A facing of 0.0
  // equals neither side and gives 1.
  const Case cases[] = {
      {"right at the horizontal limit, in front", 10, 20, 1, 15, 20, 5, 2, 2},
      {"just past the horizontal limit", 10, 20, 1, std::nextafter(15.0f, 16.0f), 20, 5, 2, 0},
      {"left at the limit, facing left", 10, 20, -1, 5, 20, 5, 2, 2},
      {"left at the limit, facing right", 10, 20, 1, 5, 20, 5, 2, 1},
      {"right, facing left", 10, 20, -1, 12, 20, 5, 2, 1},
      {"at the same x, facing right", 10, 20, 1, 10, 20, 5, 2, 1},
      {"at the same x, facing left", 10, 20, -1, 10, 20, 5, 2, 2},
      {"below at the vertical limit", 10, 20, 1, 12, 18, 5, 2, 2},
      {"above just past the vertical limit", 10, 20, 1, 12, std::nextafter(22.0f, 23.0f), 5, 2, 0},
      {"a NaN horizontal limit", 10, 20, 1, 12, 20, kNaN, 2, 0},
      {"a NaN vertical limit", 10, 20, 1, 12, 20, 5, kNaN, 0},
      {"a NaN opponent x", 10, 20, 1, kNaN, 20, 5, 2, 0},
      {"the difference rounded to a single", -1.0e-8f, 20, 1, 5, 20, 5, 2, 2},
      {"a facing of 0.0 matches no side", 10, 20, 0, 12, 20, 5, 2, 1},
      {"negative limits see nobody", 10, 20, 1, 10, 20, -1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answer[kNearest] = kFighter;
    effect[kGetPos] = [&c](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], bits(c.ox));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(c.oy));
      // A huge z distance in each case shows that depth plays no part in the check.
      rt::write32(cpu, cpu.regs.gpr[4] + 8, bits(1.0e30f));
    };
    f.set_f32(kItem + item::pos, c.x);
    f.set_f32(kItem + item::pos + 4, c.y);
    f.set_f32(kItem + item::facing, c.facing);
    f.set_f32(kAttrs + 0x08, c.sight_x);
    f.set_f32(kAttrs + 0x0C, c.sight_y);
    EXPECT_EQ(run(kLook, {kNearest, kGetPos}), c.want);
    EXPECT_EQ(targets(), (std::vector<u32>{kNearest, kGetPos}));
    EXPECT_EQ(f.calls_to(kNearest)[0].arg(3), kItem + item::pos);
    EXPECT_EQ(f.calls_to(kNearest)[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(kGetPos)[0].arg(3), kFighter);
    // The position is written to a local at 0x14 in the function's 48-byte frame, so r4 is checked
    // against the stack top less 48.
    EXPECT_EQ(f.calls_to(kGetPos)[0].arg(4), testing::kStackTop - 48 + 0x14);
  }
  answer[kNearest] = 0;
  // Without an opponent the function must return before it asks for a position, as there is no
  // object to pass on.
  EXPECT_EQ(run(kLook, {kNearest, kGetPos}), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kNearest}));
}

// The stand timer counts down as a halfword, wrapping through -32768; at 0
// the check's answer picks spit, turn or a reload, and the floor steps read
// the facing as each entry left it.
TEST_F(QuoggleEdges, TheStandTimerWrapsAndTheCheckPicksTheNextState) {
  struct Case {
    const char* what;
    u16 timer;
    u32 look;
    u16 after;
    std::vector<u32> calls;
  };
  // The timer is tested before it is counted down: 1 becomes 0 without a check, and the check
  // comes in the next frame, when 0 is read. Nobody in sight reloads the wait. Any other answer
  // leaves the timer at 0 here, as the turn and spit entries that would set it are stubs. 0x8000
  // less one is 0x7FFF.
  const Case cases[] = {
      {"counting", 5, 0, 4, {kAlongFloor, kAlign}},
      {"down to 0: no check yet", 1, 2, 0, {kAlongFloor, kAlign}},
      {"the lowest halfword", 0x8000, 0, 0x7FFF, {kAlongFloor, kAlign}},
      {"-1", 0xFFFF, 0, 0xFFFE, {kAlongFloor, kAlign}},
      {"nobody", 0, 0, kLookWait, {kLook, kAlongFloor, kAlign}},
      {"one behind", 0, 1, 0, {kLook, kTurnEntry, kAlongFloor, kAlign}},
      {"one in front", 0, 2, 0, {kLook, kSpitEntry, kAlongFloor, kAlign}},
      {"an answer past 2", 0, 3, 0, {kLook, kAlongFloor, kAlign}},
      {"a negative answer", 0, 0xFFFFFFFF, 0, {kLook, kAlongFloor, kAlign}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const u32 s : {kLook, kSpitEntry, kTurnEntry}) serve(s);
    answer[kLook] = c.look;
    // Each stub leaves a different facing: 1.0 at the start, -1.0 after a turn or spit entry, 0.5
    // after the floor step. The value a callee receives thus tells when the facing was read.
    effect[kSpitEntry] = effect[kTurnEntry] = [](rt::Cpu& cpu) { rt::write32(cpu, kItem + item::facing, bits(-1.0f)); };
    effect[kAlongFloor] = [](rt::Cpu& cpu) { rt::write32(cpu, kItem + item::facing, bits(0.5f)); };
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_u16(kItem + kTimer, c.timer);
    f.set_u16(kItem + 0xE04, 0x4444);
    run(kStandPhys, {kLook, kSpitEntry, kTurnEntry, kAlongFloor, kAlign});
    EXPECT_EQ(targets(), c.calls);
    EXPECT_EQ(half(kItem + kTimer), c.after);
    EXPECT_EQ(half(kItem + 0xE04), 0x4444u);
    const auto floor = f.calls_to(kAlongFloor)[0];
    EXPECT_EQ(floor.arg(3), kItem + item::vel);
    EXPECT_EQ(floor.arg(4), kItem + 0x4CC);
    // Only a timer of 0 leads to an entry, so the case that counts 1 down to 0 still expects 1.0
    // although its look answer is 2.
    EXPECT_EQ(floor.farg(1), (c.look == 1 || c.look == 2) && c.timer == 0 ? -1.0 : 1.0);
    const auto align = f.calls_to(kAlign)[0];
    EXPECT_EQ(align.arg(3), kGObj);
    EXPECT_EQ(align.farg(1), 0.5);
    EXPECT_EQ(align.farg(2), 0.0);
  }
}

// The turn and spit collisions read the air state once: a landing in the
// air branch runs no floor check in that frame, even though it clears the
// air state.
TEST_F(QuoggleEdges, TurnAndSpitCollisionsTakeOneBranch) {
  // The stub clears the air state as a landing does. If the callback read the state a second time,
  // it would go on to the floor check, and the call list would show it.
  effect[kOnGround] = [](rt::Cpu& cpu) { rt::write32(cpu, kItem + item::coll_mode, 0); };
  effect[kAirborne] = [](rt::Cpu& cpu) { rt::write32(cpu, kItem + item::coll_mode, 1); };
  struct Case {
    const char* what;
    u32 fn, air, landed, on_floor;
    std::vector<u32> calls;
  };
  // Any nonzero air state takes the air branch, including 2 and 0xFFFFFFFF, and the landing and
  // floor answers are likewise tested against zero. On landing the turn calls kOnGround, whereas
  // the spit makes no such call and clears its hop word instead. kZero comes last on all paths.
  const Case cases[] = {
      {"turn: lands", kTurnColl, 1, 1, 0, {kAirLand, kOnGround, kZero}},
      {"turn: air state 2 lands", kTurnColl, 2, 1, 0, {kAirLand, kOnGround, kZero}},
      {"turn: flies on", kTurnColl, 1, 0, 0, {kAirLand, kCeiling, kZero}},
      {"turn: on the floor", kTurnColl, 0, 0, 1, {kGroundOnly, kZero}},
      {"turn: floor lost", kTurnColl, 0, 0, 0, {kGroundOnly, kEnter, kZero}},
      {"spit: lands", kSpitColl, 1, 1, 0, {kAirLand, kZero}},
      {"spit: flies on", kSpitColl, 0xFFFFFFFF, 0, 0, {kAirLand, kCeiling, kZero}},
      {"spit: on the floor", kSpitColl, 0, 0, 0x80000000, {kGroundOnly, kZero}},
      {"spit: floor lost", kSpitColl, 0, 0, 0, {kGroundOnly, kEnter, kZero}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answer[kAirLand] = c.landed;
    answer[kGroundOnly] = c.on_floor;
    f.set_u32(kItem + item::coll_mode, c.air);
    f.set_u32(kItem + 0xE00, 0x55);
    f.set_f32(kItem + item::vel, -3.0f);
    // Position and collision position get different patterns. The second set are signalling NaNs,
    // which arithmetic would turn into quiet ones and so change.
    for (u32 k = 0; k < 3; ++k) {
      f.set_u32(kItem + item::pos + 4 * k, 0x11111111);
      f.set_u32(kItem + item::coll + 4 + 4 * k, 0x7F800001 + k);
    }
    // The turn's code holds one call more than the spit's, and the planted list must match the
    // function that runs.
    const std::initializer_list<u32> turn{kAirLand, kOnGround, kCeiling, kGroundOnly, kEnter, kZero};
    const std::initializer_list<u32> spit{kAirLand, kCeiling, kGroundOnly, kEnter, kZero};
    EXPECT_EQ(run(c.fn, c.fn == kTurnColl ? turn : spit), 0u);
    EXPECT_EQ(targets(), c.calls);
    for (const testing::StubCall& call : f.calls())
      if (call.target != kOnGround) {
        EXPECT_EQ(call.arg(3), kGObj) << std::hex << call.target;
      } else {
        EXPECT_EQ(call.arg(3), kItem);
      }
    // Only flight without a landing copies the collision record's position back into the item. On
    // the other paths the item's position must keep its old words.
    const bool flew_on = c.air != 0 && c.landed == 0;
    for (u32 k = 0; k < 3; ++k)
      EXPECT_EQ(word(kItem + item::pos + 4 * k), flew_on ? 0x7F800001 + k : 0x11111111) << "copied as words";
    // 0x55 stands for a hop already made. The spit's landing clears it, and the turn leaves it
    // alone.
    EXPECT_EQ(word(kItem + 0xE00), c.fn == kSpitColl && c.air != 0 && c.landed != 0 ? 0u : 0x55u);
    if (!f.calls_to(kEnter).empty()) {
      expect_state(f.calls_to(kEnter)[0], 2, 3);
      // Losing the floor runs the fall entry inline, so kEnter appears directly in the calls and
      // the x velocity is scaled: -3.0 * 0.75 = -2.25.
      EXPECT_EQ(word(kItem + item::vel), bits(-2.25f));
    } else {
      EXPECT_EQ(word(kItem + item::vel), bits(-3.0f));
    }
  }
}

TEST_F(QuoggleEdges, TheRisesOfTurnAndSpitGoAirborneOnlyUpward) {
  struct Case {
    const char* what;
    u32 fn, air, hop, vy;
    bool airborne;
    u32 hop_after;
  };
  // Both need a vertical velocity above 0, so zero of either sign and NaN do nothing, while
  // 1.0e-30 is enough. The turn also needs air state 0. The spit ignores the air state and needs
  // its hop word to be 0, then sets it to 1 so that the rise is taken once. Any nonzero hop word
  // counts as taken.
  const Case cases[] = {
      {"turn rises from the floor", kTurnPhys, 0, 0, bits(0.5f), true, 0},
      {"turn at rest", kTurnPhys, 0, 0, bits(0.0f), false, 0},
      {"turn at -0.0", kTurnPhys, 0, 0, 0x80000000, false, 0},
      {"turn with a NaN lift", kTurnPhys, 0, 0, 0x7FC00000, false, 0},
      {"turn in the air", kTurnPhys, 0xFFFFFFFF, 0, bits(0.5f), false, 0},
      {"spit rises", kSpitPhys, 1, 0, bits(1.0e-30f), true, 1},
      {"spit rises on the floor too", kSpitPhys, 0, 0, bits(2.0f), true, 1},
      {"spit after its hop", kSpitPhys, 1, 0x80000000, bits(2.0f), false, 0x80000000},
      {"spit falling", kSpitPhys, 1, 0, bits(-2.0f), false, 0},
      {"spit with a NaN lift", kSpitPhys, 1, 0, 0x7FC00000, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kItem + item::coll_mode, c.air);
    f.set_u32(kItem + 0xE00, c.hop);
    f.set_u32(kItem + item::vel + 4, c.vy);
    run(c.fn, {kAirborne});
    EXPECT_EQ(targets(), c.airborne ? std::vector<u32>{kAirborne} : std::vector<u32>{});
    if (c.airborne) {
      EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
    }
    if (c.fn == kSpitPhys) {
      EXPECT_EQ(word(kItem + 0xE00), c.hop_after);
    }
  }
}

// The flinch repeats while airborne (air state exactly 1), and its gravity
// and collision tell the air by the same test.
TEST_F(QuoggleEdges, TheFlinchTellsTheAirByStateOne) {
  // State 2 shows the difference from the turn and spit collisions: there any nonzero state is the
  // air, here only 1 is.
  for (const u32 air : {0u, 1u, 2u}) {
    SCOPED_TRACE(air);
    f.set_u32(kItem + item::coll_mode, air);
    f.set_f32(kItem + item::vel + 4, 1.0f);
    run(kHurtPhys, {});
    // Gravity is taken off the lift only in the air: 1.0 - 0.125 = 0.875.
    EXPECT_EQ(word(kItem + item::vel + 4), air == 1 ? bits(0.875f) : bits(1.0f));
    EXPECT_EQ(run(kHurtColl, {kLand, kGroundOrFall, kZero}), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{air == 1 ? kLand : kGroundOrFall, kZero}));
    // r4 carries the address of the entry to use next: standing after a landing, falling after the
    // floor is lost.
    EXPECT_EQ(f.calls()[0].arg(4), air == 1 ? kStandEntry : kFallEntry);
    // An ended animation restarts the flinch while airborne and otherwise stands. The air state is
    // still the planted one, because the collision stubs don't change it.
    answer[kAnimRuns] = 0;
    f.set_u16(kItem + kTimer, 3);
    EXPECT_EQ(run(kHurtAnim, {kAnimRuns, kEnter, kHalt, kEnter}), 0u);
    if (air == 1) {
      EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, kEnter}));
      expect_state(f.calls()[1], 3, 2);
      // The function holds two calls to kEnter, and the return address tells them apart. The
      // restart is entry 1 of the planted list, so it returns to +8, and the stand is entry 3 and
      // returns to +16.
      EXPECT_EQ(f.calls()[1].lr, kHurtAnim + 8);
      // The restart leaves the timer alone, while the stand entry in the other branch loads the
      // look wait.
      EXPECT_EQ(half(kItem + kTimer), 3u);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, kHalt, kEnter}));
      expect_state(f.calls()[2], 0, 2);
      EXPECT_EQ(f.calls()[2].lr, kHurtAnim + 16);
      EXPECT_EQ(half(kItem + kTimer), kLookWait);
    }
  }
  answer[kAnimRuns] = 1;
  run(kHurtAnim, {kAnimRuns, kEnter, kHalt, kEnter});
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns}));
}

// The turn flips the facing in the frame its timer reads 0 and counts the
// timer down as a halfword; at the animation's end it stands again.
TEST_F(QuoggleEdges, TheTurnFlipsTheFacingAtZero) {
  serve(kJointMotion);
  struct Case {
    const char* what;
    u16 timer;
    u32 facing, flipped, coll;
    u32 runs;
    u16 after;
  };
  // The flip changes the sign bit, whatever the value: 0.0 becomes -0.0 and 0x7FC00000 becomes
  // 0xFFC00000. The collision faces left only if the result equals -1.0. A timer of 0 counts on to
  // 0xFFFF, so the next frame doesn't flip back. The coll column is 0 and unused where no flip
  // happens.
  const Case cases[] = {
      {"flips right to left", 0, bits(1.0f), bits(-1.0f), 0xFFFFFFFF, 1, 0xFFFF},
      {"flips left to right", 0, bits(-1.0f), bits(1.0f), 1, 1, 0xFFFF},
      {"flips 0.0 to -0.0", 0, 0, 0x80000000, 1, 1, 0xFFFF},
      {"flips a NaN's sign", 0, 0x7FC00000, 0xFFC00000, 1, 1, 0xFFFF},
      {"counting", 22, bits(1.0f), bits(1.0f), 0, 0x80000000, 21},
      {"wrapping", 0x8000, bits(1.0f), bits(1.0f), 0, 1, 0x7FFF},
      {"flips and ends", 0, bits(1.0f), bits(-1.0f), 0xFFFFFFFF, 0, kLookWait},
      {"ends", 9, bits(1.0f), bits(1.0f), 0, 0, kLookWait},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answer[kAnimRuns] = c.runs;
    answer[kGroundOnly] = kJunk;
    // When the animation ends the timer is cleared before the stand entry and loaded inside it.
    // Only a reading taken during kHalt can see the 0 in between.
    u16 timer_at_halt = 0xAAAA;
    effect[kHalt] = [&](rt::Cpu& cpu) { timer_at_halt = rt::read16(cpu, kItem + kTimer); };
    f.set_u32(kItem + item::facing, c.facing);
    f.set_u16(kItem + kTimer, c.timer);
    f.set_u16(kItem + 0xE04, 0x4444);
    EXPECT_EQ(run(kTurnAnim, {kJointMotion, kSetFacing, kAnimRuns, kGroundOnly, kHalt, kEnter}), 0u);
    // The joint motion comes first, then the flip, then the animation test. The motion is thus
    // worked out with the facing from before the flip.
    std::vector<u32> want{kJointMotion};
    if (c.timer == 0) want.push_back(kSetFacing);
    want.push_back(kAnimRuns);
    if (c.runs == 0) want.insert(want.end(), {kGroundOnly, kHalt, kEnter});
    EXPECT_EQ(targets(), want);
    EXPECT_EQ(f.calls_to(kJointMotion)[0].arg(3), kMotion);
    EXPECT_EQ(f.calls_to(kJointMotion)[0].arg(4), kItem);
    EXPECT_EQ(word(kItem + item::facing), c.flipped);
    if (c.timer == 0) {
      EXPECT_EQ(f.calls_to(kSetFacing)[0].arg(3), kItem + item::coll);
      EXPECT_EQ(f.calls_to(kSetFacing)[0].arg(4), c.coll);
    }
    EXPECT_EQ(half(kItem + kTimer), c.after);
    EXPECT_EQ(half(kItem + 0xE04), 0x4444u);
    if (c.runs == 0) {
      // Even after a flip in the same frame, where the count gave 0xFFFF, the stand entry starts
      // from a timer of 0.
      EXPECT_EQ(timer_at_halt, 0u);
      EXPECT_EQ(f.calls_to(kGroundOnly)[0].arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kHalt)[0].arg(3), kGObj);
      expect_state(f.calls().back(), 0, 2);
    }
  }
  // No joint 1: the motion is still asked for, with a null joint.
  f.set_u32(kJointTable + 4, 0);
  answer[kAnimRuns] = 1;
  f.set_u16(kItem + kTimer, 4);
  run(kTurnAnim, {kJointMotion, kSetFacing, kAnimRuns, kGroundOnly, kHalt, kEnter});
  EXPECT_EQ(f.calls_to(kJointMotion)[0].arg(3), 0u);
}

// The spit hands the stone its facing as fctiwz truncates it, and counts
// the timer down last, after a stand entry in the same frame.
TEST_F(QuoggleEdges, TheSpitTruncatesTheFacingForTheStone) {
  serve(kJointMotion);
  struct Case {
    u32 facing, dir;
  };
  // Truncation goes toward zero: 0.5 gives 0 and -2.75 gives -2, which is 0xFFFFFFFE. Values too
  // large for a word stop at its limits, as 3.0e9 does at 0x7FFFFFFF, and a NaN gives 0x80000000.
  const Case cases[] = {{bits(1.0f), 1},
                        {bits(-1.0f), 0xFFFFFFFF},
                        {bits(0.5f), 0},
                        {bits(-2.75f), 0xFFFFFFFE},
                        {0x7FC00000, 0x80000000},
                        {bits(3.0e9f), 0x7FFFFFFF},
                        {bits(-3.0e9f), 0x80000000},
                        {0x80000000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.facing);
    answer[kAnimRuns] = 1;
    f.set_u32(kItem + item::facing, c.facing);
    // The stone leaves in the frame that reads a timer of 0, so each case plants 0 again after the
    // count took it to 0xFFFF.
    f.set_u16(kItem + kTimer, 0);
    EXPECT_EQ(run(kSpitAnim, {kJointMotion, kWorldPos, kStoneSpawn, kSound, kAnimRuns, kAirColl, kHalt, kEnter}), 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kJointMotion, kWorldPos, kStoneSpawn, kSound, kAnimRuns}));
    // The world position is written to a local at 0x20 in the 72-byte frame, and the same address
    // must then go to the spawn call.
    const u32 local = testing::kStackTop - 72 + 0x20;
    const auto world = f.calls_to(kWorldPos)[0];
    EXPECT_EQ(world.arg(3), kMouth);
    EXPECT_EQ(world.arg(4), 0u);
    EXPECT_EQ(world.arg(5), local);
    const auto stone = f.calls_to(kStoneSpawn)[0];
    EXPECT_EQ(stone.arg(3), kGObj);
    EXPECT_EQ(stone.arg(4), local);
    EXPECT_EQ(stone.arg(5), c.dir);
    EXPECT_EQ(stone.farg(1), 1.25);
    EXPECT_EQ(stone.farg(2), -0.375);
    EXPECT_EQ(stone.farg(3), 2.5);
    EXPECT_EQ(half(kItem + kTimer), 0xFFFFu);
  }
  // Spit and end in one frame: the stone, the sound, the stand entry, then
  // the count.
  answer[kAnimRuns] = 0;
  u16 timer_at_halt = 0xAAAA;
  effect[kHalt] = [&](rt::Cpu& cpu) { timer_at_halt = rt::read16(cpu, kItem + kTimer); };
  f.set_u16(kItem + kTimer, 0);
  run(kSpitAnim, {kJointMotion, kWorldPos, kStoneSpawn, kSound, kAnimRuns, kAirColl, kHalt, kEnter});
  EXPECT_EQ(targets(),
            (std::vector<u32>{kJointMotion, kWorldPos, kStoneSpawn, kSound, kAnimRuns, kAirColl, kHalt, kEnter}));
  EXPECT_EQ(f.calls_to(kAirColl)[0].arg(3), kGObj);
  EXPECT_EQ(timer_at_halt, 0u);
  // The stand entry loads 0x8123 and the spit's own count follows, which leaves 0x8122. The turn
  // counts before its stand entry, so there the full wait remains.
  EXPECT_EQ(half(kItem + kTimer), u16(kLookWait - 1));
  expect_state(f.calls().back(), 0, 2);
  // A look wait of 0 leaves -1 after the spit.
  f.set_u16(kAttrs + 0x1C, 0);
  f.set_u16(kItem + kTimer, 7);
  // The timer is 7 here, so no stone is made, and the calls go straight from the joint motion to
  // the animation test.
  run(kSpitAnim, {kJointMotion, kWorldPos, kStoneSpawn, kSound, kAnimRuns, kAirColl, kHalt, kEnter});
  EXPECT_EQ(targets(), (std::vector<u32>{kJointMotion, kAnimRuns, kAirColl, kHalt, kEnter}));
  EXPECT_EQ(half(kItem + kTimer), 0xFFFFu);
}

// The joint's motion becomes the velocity: single differences, the model's
// z along the facing; the translation kept as history and the joint's
// translation reset to zero, then the matrix marked dirty by its flags.
TEST_F(QuoggleEdges, TheJointDrivenMotion) {
  const u32 sp = testing::kStackTop - 48;
  f.set_f32(kItem + item::facing, 3.0f);
  f.set_u32(kMotion + 0x38, 0x7F800001);  // x: a signalling NaN
  f.set_f32(kMotion + 0x3C, 2.0f);
  // Together with the history of -1.0 this gives 2^24 + 1, which rounds to 16777216 as a single,
  // and three times that is 50331648. Multiplying the unrounded 16777217 would give 50331651,
  // which rounds to 50331652 instead.
  f.set_f32(kMotion + 0x40, 16777216.0f);
  f.set_f32(kItem + 0xDF4, 0.5f);
  f.set_f32(kItem + 0xDF8, 1.0e-8f);
  f.set_f32(kItem + 0xDFC, -1.0f);
  f.set_u32(kMotion + 0x14, 0);
  // The two assert calls are part of the function's code and must be planted to keep the order,
  // but a valid joint doesn't reach them.
  run(kJointMotion, {kAssert, kAssert, kMtxDirty}, kMotion, kItem);
  EXPECT_EQ(targets(), (std::vector<u32>{kMtxDirty}));
  EXPECT_EQ(f.calls_to(kMtxDirty)[0].arg(3), kMotion);
  EXPECT_EQ(f32(std::bit_cast<f32>(word(kItem + item::vel))), 50331648.0f) << "3 x (2^24 + 1 as a single)";
  EXPECT_EQ(word(kItem + item::vel + 4), bits(2.0f));
  // The joint's x change ends up in the item's z velocity, and arithmetic has made the signalling
  // NaN quiet. The history below keeps 0x7F800001, because it is copied without arithmetic.
  EXPECT_EQ(word(kItem + item::vel + 8), 0x7FC00001u) << "the quieted NaN";
  EXPECT_EQ(word(kItem + 0xDF4), 0x7F800001u);
  EXPECT_EQ(word(kItem + 0xDF8), bits(2.0f));
  EXPECT_EQ(word(kItem + 0xDFC), bits(16777216.0f));
  // The reset must come after the history is saved, or the next run would measure its change from
  // zero.
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(word(kMotion + 0x38 + 4 * k), 0u);
  // The zero vector first (z, y, x), then the copy of the translation.
  const std::vector<u32> locals = stores_within(sp + 8, 0x18);
  // The iterators below step three entries in, so a short list has to end the test here. The
  // offsets count from sp + 8, which puts the zero vector at sp + 0x14 to sp + 0x1C.
  ASSERT_GE(locals.size(), 4u);
  EXPECT_EQ((std::vector<u32>(locals.begin(), locals.begin() + 3)), (std::vector<u32>{0x14, 0x10, 0x0C}));
  EXPECT_EQ(rt::read32(f.cpu(), sp + 8), 0x7F800001u);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x10), bits(16777216.0f));
  EXPECT_EQ((stores_within(kItem + item::vel, 0xC)), (std::vector<u32>{0, 4, 8}));
  // A second run takes only the change since the first.
  f.set_f32(kMotion + 0x3C, 0.5f);
  f.set_f32(kItem + item::facing, -1.0f);
  run(kJointMotion, {kAssert, kAssert, kMtxDirty}, kMotion, kItem);
  // The joint's z was reset to 0 and the history holds 2^24, so the change is -16777216, times the
  // facing of -1.0. The y change is 0.5 - 2.0 = -1.5.
  EXPECT_EQ(word(kItem + item::vel), bits(16777216.0f));
  EXPECT_EQ(word(kItem + item::vel + 4), bits(-1.5f));

  struct Flags {
    u32 flags;
    bool dirty;
  };
  // With 0x02000000 set the matrix is not marked. Without it, it is marked if 0x00800000 is set or
  // 0x00000040 is clear, so 0x00000040 alone does nothing. The last value has both blocking
  // conditions absent and everything else set.
  for (const Flags& x : {Flags{0x02000000, false}, Flags{0x02800000, false}, Flags{0x00800040, true},
                         Flags{0x00800000, true}, Flags{0x00000040, false}, Flags{0xFDFFFFBF, true}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << x.flags);
    f.set_u32(kMotion + 0x14, x.flags);
    run(kJointMotion, {kAssert, kAssert, kMtxDirty}, kMotion, kItem);
    EXPECT_EQ(targets(), x.dirty ? std::vector<u32>{kMtxDirty} : std::vector<u32>{});
  }

  // No joint: no call and no store beyond the frame's own back chain.
  f.set_u32(kItem + item::vel, 0x12345678);
  run(kJointMotion, {kAssert, kAssert, kMtxDirty}, 0, kItem);
  EXPECT_TRUE(f.calls().empty());
  // Opening the stack frame saves the old stack pointer at its lowest address, and that is the one
  // store allowed when the joint is null.
  for (const mem::WriteLogEntry& e : log) EXPECT_EQ(e.addr, sp) << std::hex << e.addr;
  EXPECT_EQ(word(kItem + item::vel), 0x12345678u);
}

TEST_F(QuoggleEdges, TheEntriesOfTurnAndSpitClearInOrder) {
  for (const u32 fn : {kTurnEntry, kSpitEntry}) {
    SCOPED_TRACE(fn);
    // With the history function stubbed, the log holds the entry's own stores, which the order
    // checks below rely on.
    serve(kClearHistory);
    f.set_u32(kItem + 0xE00, 0xFFFFFFFF);
    for (u32 k = 0; k < 3; ++k) f.set_f32(kItem + item::vel + 4 * k, 9.0f);
    f.set_u16(kItem + 0xE04, 0x4444);
    if (fn == kTurnEntry) {
      run(fn, {kClearHistory, kEnter});
      EXPECT_EQ(targets(), (std::vector<u32>{kClearHistory, kEnter}));
      // The turn tests its timer before counting, so from 22 it reads 0 and flips the facing in
      // the 23rd call of its animation callback.
      EXPECT_EQ(half(kItem + kTimer), 22u);
      expect_state(f.calls()[1], 1, 2);
    } else {
      run(fn, {kClearHistory, kAirborne, kEnter});
      EXPECT_EQ(targets(), (std::vector<u32>{kClearHistory, kAirborne, kEnter}));
      // The spit goes airborne on entry, while the turn waits for its physics step to find an
      // upward velocity.
      EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
      EXPECT_EQ(half(kItem + kTimer), 21u);
      expect_state(f.calls()[2], 4, 2);
    }
    EXPECT_EQ(f.calls_to(kClearHistory)[0].arg(3), kGObj);
    EXPECT_EQ(half(kItem + 0xE04), 0x4444u);
    EXPECT_EQ(word(kItem + 0xE00), 0u);
    // The velocity is cleared from z down to x, the reverse of its order in memory.
    EXPECT_EQ((stores_within(kItem + item::vel, 0xC)), (std::vector<u32>{8, 4, 0}));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(word(kItem + item::vel + 4 * k), 0u);
    // The timer before the velocity in the spit's entry, after it in the turn's.
    const std::vector<u32> order = stores_within(kItem + item::vel, kTimer + 2 - item::vel);
    ASSERT_FALSE(order.empty());
    if (fn == kSpitEntry) {
      EXPECT_EQ(order.front(), kTimer - item::vel);
    } else {
      // Entries 0 to 2 are the three velocity words, which puts the timer at index 3.
      EXPECT_EQ(order[3], kTimer - item::vel);
    }
  }
}

TEST_F(QuoggleEdges, TheHistoryIsClearedWordByWord) {
  // The words already hold zero, so memory would look the same without the stores. The write log
  // is what proves them.
  for (u32 k = 0; k < 3; ++k) f.set_u32(kItem + 0xDF4 + 4 * k, 0);
  run(kClearHistory, {});
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ((stores_within(kItem + 0xDF4, 0xC)), (std::vector<u32>{0, 4, 8})) << "written though already 0.0";
}

TEST_F(QuoggleEdges, CarryingAndTheFallStep) {
  // Dropped: the base's step first, then the fall entry inline in its frame
  // on the velocity the step left.
  effect[kBaseDropped] = [](rt::Cpu& cpu) { rt::write32(cpu, kItem + item::vel, bits(-4.0f)); };
  run(kDropped, {kBaseDropped, kEnter});
  EXPECT_EQ(targets(), (std::vector<u32>{kBaseDropped, kEnter}));
  // -4.0 * 0.75 = -3.0 proves the order. Had the fall entry run first, the base's step would have
  // left -4.0.
  EXPECT_EQ(word(kItem + item::vel), bits(-3.0f));
  // Both calls see the same 32-byte frame, so the fall entry opened none of its own.
  for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.sp, testing::kStackTop - 32);
  expect_state(f.calls()[1], 2, 3);
  // Thrown: the timer halfword cleared, its neighbour kept.
  f.set_u16(kItem + kTimer, 0x8001);
  f.set_u16(kItem + 0xE04, 0x4444);
  run(kThrown, {kBaseThrown, kEnter});
  EXPECT_EQ(targets(), (std::vector<u32>{kBaseThrown, kEnter}));
  EXPECT_EQ(half(kItem + kTimer), 0u);
  EXPECT_EQ(half(kItem + 0xE04), 0x4444u);
  // State 6 is the one the damage callback treats as thrown, where any hit defeats whatever the
  // hit points.
  expect_state(f.calls()[1], 6, 2);
  // The stand entry copies the look wait's halfword.
  run(kStandEntry, {kHalt, kEnter});
  EXPECT_EQ(half(kItem + kTimer), kLookWait);
  EXPECT_EQ(half(kItem + 0xE04), 0x4444u);
  expect_state(f.calls()[1], 0, 2);
  // The fall entry scales the x velocity by the single product.
  f.set_f32(kItem + item::vel, 3.0e38f);
  f.set_f32(kAttrs + 0x04, 2.0f);
  run(kFallEntry, {kEnter});
  // 6.0e38 is beyond the largest single, about 3.4e38, so the product is stored as positive
  // infinity.
  EXPECT_EQ(word(kItem + item::vel), 0x7F800000u);
  expect_state(f.calls()[0], 2, 3);
  // The flying-off fall pulls down whatever the air state.
  f.set_u32(kItem + item::coll_mode, 0);
  f.set_f32(kItem + item::vel + 4, -1.0f);
  run(kFlyOffPhys, {});
  EXPECT_EQ(word(kItem + item::vel + 4), bits(-1.125f));
  // Picked up.
  run(kPickedUp, {kEnter});
  expect_state(f.calls()[0], 5, 2);
  // An object removed: r4 handed on.
  run(0x802E5AA4, {kForget}, kGObj, 0x80700004);
  EXPECT_EQ(f.calls_to(kForget)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget)[0].arg(4), 0x80700004u);
}

TEST_F(QuoggleEdges, TheDefeatEntries) {
  // A nonzero word here shows that the bounce entry clears it.
  f.set_u32(kItem + 0xDEC, 0x80000001);
  run(kBounceEntry, {kAirborne, kDefeatMotion, kEnter});
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kDefeatMotion, kEnter}));
  EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
  EXPECT_EQ(f.calls_to(kDefeatMotion)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDefeatMotion)[0].arg(4), 0u);
  EXPECT_EQ(word(kItem + 0xDEC), 0u);
  expect_state(f.calls()[2], 7, 2);
  run(kFlyOffEntry, {kAirborne, kLaunch, kAirborne, kEnter});
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kLaunch, kAirborne, kEnter}));
  // kAirborne is called on both sides of the launch. The return addresses +4 and +12 show that
  // these are the first and third calls of the code, not one call run twice.
  EXPECT_EQ(f.calls()[0].lr, kFlyOffEntry + 4);
  EXPECT_EQ(f.calls()[2].lr, kFlyOffEntry + 12);
  EXPECT_EQ(f.calls()[2].arg(3), kItem);
  EXPECT_EQ(f.calls_to(kLaunch)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kLaunch)[0].arg(4), kItem + item::vel);
  expect_state(f.calls()[3], 8, 3);
}

// The animation callbacks and the damage callback answer 0 whatever their
// callees leave in r3, on every path.
TEST_F(QuoggleEdges, TheCallbacksThatAlwaysAnswerZero) {
  // kAnimRuns is left out because its answer chooses the path, and the loop below sets it to both
  // values.
  for (const u32 s : kServices)
    if (s != kAnimRuns) answer[s] = kJunk;
  for (const u32 s : {kJointMotion, kFallEntry, kHurtEntry, kBounceEntry, kFlyOffEntry}) {
    answer[s] = kJunk;
    serve(s);
  }
  struct Case {
    u32 fn;
    std::initializer_list<u32> code;
  };
  const Case cases[] = {
      {0x802E4C68, {kAnimRuns, kEnter}},
      {kHurtAnim, {kAnimRuns, kEnter, kHalt, kEnter}},
      {kSpitAnim, {kJointMotion, kWorldPos, kStoneSpawn, kSound, kAnimRuns, kAirColl, kHalt, kEnter}},
      {kTurnAnim, {kJointMotion, kSetFacing, kAnimRuns, kGroundOnly, kHalt, kEnter}},
      {0x802E5644, {kAnimRuns, kEnter}},
      {0x802E5738, {kAnimRuns, kEnter}},
      {0x802E5834, {kAnimRuns, kEnter}},
  };
  for (const u32 runs : {0u, 1u}) {
    answer[kAnimRuns] = runs;
    // Timer 0 reaches the flip and the stone, and 5 passes them by. Combined with the animation
    // running or ended, this takes the turn and spit callbacks through four paths each.
    for (const u32 timer : {0u, 5u}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << runs << " " << timer);
        f.set_u16(kItem + kTimer, u16(timer));
        EXPECT_EQ(run(c.fn, c.code), 0u);
      }
    }
  }
  // 100 is above the 10 hit points and 0.0 is below the chance of 0.25, so the last run ends in
  // the entry that flies off.
  answer_f1[kExtraDamage] = 100.0f;
  answer_f1[kRandf] = 0.0f;
  EXPECT_EQ(run(kDamage,
                {kExtraDamage, kHurtEntry, kCry, k56D0, k5474, kRelease, kQuake, kRandf, kFlyOffEntry, kBounceEntry}),
            0u);
  EXPECT_EQ(targets().back(), kFlyOffEntry);
}

// The damage callback saves the facing before it asks for the extra damage.
TEST_F(QuoggleEdges, TheFacingIsSavedBeforeTheExtraDamage) {
  for (const u32 s : {kHurtEntry}) serve(s);
  u32 saved_at_call = 0;
  // The copy is read during the call, because afterwards memory would look the same if the save
  // came later.
  effect[kExtraDamage] = [&](rt::Cpu& cpu) { saved_at_call = rt::read32(cpu, kItem + item::facing_initial); };
  f.set_f32(kItem + item::facing, -1.0f);
  f.set_f32(kItem + item::facing_initial, 5.0f);
  run(kDamage, {kExtraDamage, kHurtEntry, kCry, k56D0, k5474, kRelease, kQuake, kRandf, kFlyOffEntry, kBounceEntry});
  EXPECT_EQ(saved_at_call, bits(-1.0f));
}

}  // namespace
}  // namespace item_quoggle_edge_cases_test
}  // namespace korv::game::item_quoggle_edge_cases_test
