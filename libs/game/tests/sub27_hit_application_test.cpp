// Hit application on the port fixture: the knockback calls of each kind of
// logged hit with their arguments, the hit effects by element, the choice of
// the strongest hit (first of equals, NaN never) with the bound-partner bit,
// then the damage record it becomes (side, launch angle, geometric angle,
// store order), the bookkeeping call of each kind with its stack word, the
// item-kind-6 mark and the element-2 rule; and the two log wrappers.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

// Drives the hit application over a hand-built log and checks what it calls, with which arguments
// and from which site, and what it stores. HitScene lays out the victim, attacker, item and owner
// in emulated memory and stubs the callees. A test fills entries with log(), queues answers in
// knockbacks and runs apply(). The function works in two phases: the first finds a knockback per
// entry and keeps the greatest, the second turns the winner into the damage record and makes one
// bookkeeping call. The last test stubs the application itself to check its two wrappers.
constexpr u32 ftColl_80078538 = 0x80078538;
constexpr u32 ftColl_8007861C = 0x8007861C;
constexpr u32 ftColl_80079AB0 = 0x80079AB0;
constexpr u32 ftColl_8007A06C = 0x8007A06C;
constexpr u32 ftColl_8007AB48 = 0x8007AB48;
constexpr u32 ftColl_8007AB80 = 0x8007AB80;
constexpr u32 lbColl_80008D30 = 0x80008D30;
constexpr u32 atanf = 0x80022E68;
constexpr u32 Player_GetAttackRatio = 0x800338F4;
constexpr u32 Player_GetDefenseRatio = 0x800339E0;
constexpr u32 pl_8003D60C = 0x8003D60C;
constexpr u32 pl_80041B08 = 0x80041B08;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 gm_8016B248 = 0x8016B248;
constexpr u32 cvt_fp2unsigned = 0x803228C0;

constexpr u32 kLog0 = 0x80459278;
// Log 1 starts 0x320 bytes after log 0, which leaves room for 20 entries of 0x28 bytes; a test
// writing more than that to log 0 would run into log 1.
constexpr u32 kLog1 = 0x80459598;
constexpr u32 kLog0Count = 0x804D6558;
constexpr u32 kLog1Count = 0x804D655C;
constexpr u32 kHitEffectIds = 0x803C0CAC;

// Each GObj holds a pointer to its data at +0x2C. The four objects have separate addresses, so an
// argument that names the wrong one fails its check.
constexpr u32 kVGObj = 0x80600000, kV = 0x80500000;
constexpr u32 kAGObj = 0x80610000, kA = 0x80508000;
constexpr u32 kIGObj = 0x80620000, kI = 0x80540000;
constexpr u32 kOGObj = 0x80630000, kO = 0x80548000;  // the item's owner
constexpr u32 kCapsules = 0x80510000;                // 0x100 apart
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kItemCommon = 0x80528000;
// The first of two records inside the victim; the second log's record follows 0x2C bytes later, at
// +0x1870.
constexpr u32 kRecord = kV + 0x1844;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Three different multipliers, so swapping two of them in a call shows. All are exact in binary,
// and their product is 1.40625: a base of 40 becomes 56.25.
constexpr f32 kDefense = 0.75f, kAttack = 1.5f, kMatch = 1.25f;

u32 capsule(u32 n) { return kCapsules + n * 0x100; }
// Hurt capsules live inside the victim, 0x4C apart, so hurt(1) is kV + 0x11EC.
u32 hurt(u32 n) { return kV + 0x11A0 + n * 0x4C; }
u32 entry(u32 log, u32 n) { return log + n * 0x28; }

// The victim, an attacker, an item with its owner, capsules and the game data
// of one call, with stand-ins that answer and record.
class HitScene {
 public:
  // Tests override single words after this, so the defaults describe one ordinary hit: the
  // attacker at x 4 stands left of the victim at x 10, and the side comes out as -1.
  HitScene() {
    f.register_unit("vantor/ft/ftcoll");
    // Enough sites of each callee for any numbering of them.
    engine_smoke::plant_bl_calls(
        f, ftColl_8007A06C,
        {Player_GetDefenseRatio, Player_GetAttackRatio, gm_8016B248, ftColl_80079AB0, cvt_fp2unsigned,
         ftColl_80078538, efSync_Spawn, efSync_Spawn, ftLib_IsFighter, Player_GetAttackRatio, Player_GetDefenseRatio,
         gm_8016B248, cvt_fp2unsigned, ftColl_80078538, efSync_Spawn, efSync_Spawn, lbColl_80008D30,
         Player_GetDefenseRatio, gm_8016B248, atanf, ftColl_8007861C, pl_80041B08, ftLib_IsFighter, pl_8003D60C,
         ftColl_8007861C, ftColl_8007861C, ftColl_8007861C, efSync_Spawn, ftColl_80078538, cvt_fp2unsigned});
    answer(Player_GetDefenseRatio, kDefense);
    answer(Player_GetAttackRatio, kAttack);
    answer(gm_8016B248, kMatch);
    // Fighter hits reach this stub; item and other hits work out their knockback inline. A call
    // takes the next queued answer and an empty queue answers 0, so a test queues one value per
    // fighter entry, in log order.
    f.stub(ftColl_80079AB0, [this](rt::Cpu& c) {
      const f32 k = knockbacks.empty() ? 0.0f : knockbacks.front();
      if (!knockbacks.empty()) knockbacks.pop_front();
      c.regs.fpr[1] = {k, k};
    });
    f.stub(ftLib_IsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = owner_is_fighter; });
    // The top bit is set to show that the answer is later converted as unsigned; a signed reading
    // would turn it negative.
    f.stub(cvt_fp2unsigned, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80000007; });
    f.stub(ftColl_80078538);
    f.stub(efSync_Spawn, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12345678; });
    f.stub(lbColl_80008D30, [](rt::Cpu& c) {
      // The description's words go to their capsule places in the buffer.
      const u32 buf = c.regs.gpr[3], d = c.regs.gpr[4];
      rt::write32(c, buf + 0x08, rt::read32(c, d + 0x04));
      // Growth, fixed part and base land at +0x24, +0x28 and +0x2C, the same places they have in a
      // capsule, so the knockback formula can read the buffer like one.
      rt::write32(c, buf + 0x24, rt::read32(c, d + 0x0C));
      rt::write32(c, buf + 0x28, rt::read32(c, d + 0x10));
      rt::write32(c, buf + 0x2C, rt::read32(c, d + 0x14));
    });
    f.stub(atanf, [this](rt::Cpu& c) { c.regs.fpr[1] = {atan_result, atan_result}; });
    // Eight integer arguments travel in r3 to r10 and the ninth lies on the caller's stack at r1 +
    // 8. It is read during the call, while the frame still holds it.
    f.stub(ftColl_8007861C, [this](rt::Cpu& c) { stack_words.push_back(rt::read32(c, c.regs.gpr[1] + 8)); });
    f.stub(pl_80041B08);
    f.stub(pl_8003D60C, [this](rt::Cpu& c) { c.regs.gpr[3] = bonus_answer; });

    f.set_u32(0x804D6554, kCommonData);
    f.set_u32(0x804D6D28, kItemCommon);
    // The item speed from which the side follows the direction of flight instead of the positions.
    f.set_f32(kItemCommon + 0x78, 2.5f);
    f.set_f32(0x804D82E0, 0.0f);
    f.set_f32(0x804D82E8, 0.5f);
    f.set_f32(0x804D82EC, 1.0f);
    f.set_f32(0x804D82F0, -1.0f);
    f.set_f64(0x804D82F8, std::bit_cast<f64>(0x4330000080000000ull));
    f.set_f64(0x804D8308, std::bit_cast<f64>(0x4330000000000000ull));
    f.set_u32(0x804D8314, 0x3C23D70Au);
    f.set_f32(0x804D8318, 0.001f);
    f.set_f32(0x804D831C, 57.29578f);
    f.set_f32(kCommonData + 0x108, 1.0e6f);
    // The element-2 rule puts this value in the victim's +0x1960, which is preset to 0.125 below,
    // so a test can tell whether the rule ran.
    f.set_f32(kCommonData + 0x1A4, 6.5f);
    // These ids lie above 1001 to 1255, where the tests see spawns, so a test that wants an effect
    // overwrites its element's entry.
    for (u32 e = 0; e < 17; ++e) f.set_u32(kHitEffectIds + 4 * e, 2000 + e);

    f.set_u32(kVGObj + 0x2C, kV);
    f.set_u32(kV + 0x0, kVGObj);
    // Victim, attacker and owner are players 3, 1 and 4, so a ratio asked for the wrong one shows
    // in the call's argument.
    f.set_u8(kV + 0xC, 3);
    f.set_f32(kV + 0x2C, -1.0f);
    f.set_f32(kV + 0xB0, 10.0f);
    f.set_f32(kV + 0x198, 97.0f);
    f.set_f32(kV + 0x1960, 0.125f);
    f.set_u32(kAGObj + 0x2C, kA);
    f.set_u32(kA + 0x0, kAGObj);
    f.set_u32(kA + 0x4, 0x11);
    f.set_u8(kA + 0xC, 1);
    f.set_f32(kA + 0xB0, 4.0f);
    f.set_u32(kA + 0x2070, 0xA2070);
    // A half-word with its top bit set shows that it is passed zero-extended: 0x8088 must not
    // arrive as 0xFFFF8088.
    f.set_u16(kA + 0x2088, 0x8088);
    f.set_u32(kIGObj + 0x2C, kI);
    f.set_u32(kI + 0x4, kIGObj);
    f.set_u32(kI + 0x10, 0x2B);
    f.set_u32(kI + 0x1C, 0x0012ABCD);
    f.set_f32(kI + 0x40, 0.5f);
    f.set_f32(kI + 0x4C, 12.0f);
    f.set_u32(kI + 0x518, kOGObj);
    f.set_u32(kI + 0xD90, 0xD90D90);
    f.set_u16(kI + 0xDA8, 0xFDA8);
    f.set_u32(kOGObj + 0x2C, kO);
    f.set_u8(kO + 0xC, 4);
    for (u32 n = 0; n < 8; ++n) {
      // Angle, element and base differ from capsule to capsule, so the record tells which one was
      // used. Capsule 2 also has element 2 and with it the extra store at +0x1960.
      f.set_u32(capsule(n) + 0x20, 45 + n);
      f.set_u32(capsule(n) + 0x30, n);
      f.set_u32(capsule(n) + 0x38, 2);
      f.set_u32(capsule(n) + 0x2C, 10 * (n + 1));
      f.set_u32(hurt(n) + 0x44, 0x30 + n);
    }
  }

  // Stubs a callee that returns a float: the value goes to both halves of f1, the PowerPC float
  // return register.
  void answer(u32 addr, f32 v) {
    f.stub(addr, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  }

  // Log entry n of log 0: kind, kind number, source GObj, attacking record,
  // the hurt capsule n, position and damage.
  void log(u32 n, u32 kind, u32 source, u32 record, f32 damage = 7.75f, u32 damage_word = 8) {
    const u32 e = entry(kLog0, n);
    f.set_u32(e + 0x00, kind);
    f.set_u32(e + 0x04, 0x400 + n);
    f.set_u32(e + 0x08, source);
    f.set_u32(e + 0x0C, record);
    f.set_u32(e + 0x10, hurt(n));
    // Entry 0 therefore lies at (1, 20), the point the geometric angle test measures from.
    f.set_f32(e + 0x14, 1.0f + n);
    f.set_f32(e + 0x18, 20.0f + n);
    f.set_f32(e + 0x1C, 0.5f);
    // The damage is kept twice: the float here goes to the effects and the record, the word at
    // +0x24 to the knockback function.
    f.set_f32(e + 0x20, damage);
    f.set_u32(e + 0x24, damage_word);
  }

  // Loads r3 to r7 and runs the function. With effects 0 the sound and spawn calls stay out, while
  // the knockback, record and bookkeeping still happen. The returned log also holds the function's
  // stack stores, which tests filter out by address.
  mem::WriteLog apply(u32 count, u32 effects = 1) {
    f.cpu().regs.gpr[3] = kVGObj;
    f.cpu().regs.gpr[4] = kRecord;
    f.cpu().regs.gpr[5] = kLog0;
    f.cpu().regs.gpr[6] = count;
    f.cpu().regs.gpr[7] = effects;
    return f.call(ftColl_8007A06C);
  }

  std::vector<u32> targets() const { return call_targets(f); }
  u32 record(u32 off) { return rt::read32(f.cpu(), kRecord + off); }

  testing::PortFixture f;
  std::deque<f32> knockbacks;
  u32 owner_is_fighter = 1;
  u32 bonus_answer = 0;
  f32 atan_result = 0.0f;
  std::vector<u32> stack_words;
};

class Sub27HitApplication : public ::testing::Test, public HitScene {};

TEST_F(Sub27HitApplication, AnEmptyLogWritesNothingAndCallsNothing) {
  const auto stores = apply(0);
  // The texts start with eight upper-case hex digits, so comparing them as strings compares
  // addresses. Stores from 0x81000000 up are the stack and are allowed; a lower one would be a
  // change to game data.
  for (const std::string& s : testing::store_texts(stores)) EXPECT_GE(s, "81000000") << s;
  EXPECT_TRUE(f.calls().empty());
}

// A fighter hit asks the ratios in order and hands them, the victim's
// weight and the logged damage word to the knockback function.
TEST_F(Sub27HitApplication, AFighterHitHandsTheRatiosAndWeightToTheKnockback) {
  // The damage word has its top bit set to show that it reaches the knockback function unchanged.
  log(0, 1, kAGObj, capsule(0), 7.75f, 0x80000009);
  knockbacks = {33.0f};
  apply(1, 0);
  EXPECT_EQ(targets(), (std::vector<u32>{Player_GetDefenseRatio, Player_GetAttackRatio, gm_8016B248, ftColl_80079AB0,
                                         ftColl_8007861C}));
  EXPECT_EQ(f.calls()[0].arg(3), 3u);
  EXPECT_EQ(f.calls()[1].arg(3), 1u);
  const testing::StubCall& kb = f.calls()[3];
  EXPECT_EQ(kb.arg(3), kV);
  EXPECT_EQ(kb.arg(4), capsule(0));
  EXPECT_EQ(kb.arg(5), 0x80000009u);
  EXPECT_EQ(kb.farg(1), f64(kMatch));
  EXPECT_EQ(kb.farg(2), f64(kAttack));
  EXPECT_EQ(kb.farg(3), f64(kDefense));
  EXPECT_EQ(kb.farg(4), f64(97.0f));
  EXPECT_EQ(record(0x0C), bits(33.0f));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8007A06Cu, 0x8007861Cu), (std::vector<u32>{84}));
}

// An item hit asks whether the owner is a fighter first; a non-fighter owner
// gets no attack-ratio call. A kind-3 hit fills the buffer in the frame and
// never asks the attack ratio.
TEST_F(Sub27HitApplication, ItemAndOtherHitsAskTheirRatiosInOrder) {
  log(0, 2, kIGObj, capsule(1));
  apply(1, 0);
  // No ftColl_80079AB0 appears, as an item's knockback is inline. The owner is tested again in the
  // second phase, just before the bookkeeping.
  EXPECT_EQ(targets(), (std::vector<u32>{ftLib_IsFighter, Player_GetAttackRatio, Player_GetDefenseRatio, gm_8016B248,
                                         ftLib_IsFighter, ftColl_8007861C}));
  EXPECT_EQ(f.calls()[0].arg(3), kOGObj);
  EXPECT_EQ(f.calls()[1].arg(3), 4u);
  EXPECT_EQ(f.calls()[2].arg(3), 3u);
  // Any nonzero answer is a fighter owner, in both phases.
  for (const u32 is_fighter : {2u, 0x80000000u}) {
    SCOPED_TRACE(is_fighter);
    HitScene t;
    t.owner_is_fighter = is_fighter;
    t.log(0, 2, kIGObj, capsule(1));
    t.apply(1, 0);
    EXPECT_EQ(t.targets(), (std::vector<u32>{ftLib_IsFighter, Player_GetAttackRatio, Player_GetDefenseRatio,
                                             gm_8016B248, ftLib_IsFighter, ftColl_8007861C}));
  }
}

TEST_F(Sub27HitApplication, AnItemWithoutAFighterOwnerUsesTheUnitAttackRatio) {
  owner_is_fighter = 0;
  // 5 is neither 0 nor 1, yet the stack word expected below is 1, so the raw answer is not what
  // the bookkeeping receives.
  bonus_answer = 5;
  log(0, 2, kIGObj, capsule(1));
  apply(1, 0);
  EXPECT_EQ(targets(), (std::vector<u32>{ftLib_IsFighter, Player_GetDefenseRatio, gm_8016B248, ftLib_IsFighter,
                                         pl_8003D60C, ftColl_8007861C}));
  EXPECT_EQ(f.calls()[4].arg(3), 0x2Bu);
  const testing::StubCall& book = f.calls()[5];
  // A non-fighter owner gets no credit: the source argument is null, while the item's own kind and
  // fields still follow.
  EXPECT_EQ(book.arg(3), 0u);
  EXPECT_EQ(book.arg(4), kVGObj);
  EXPECT_EQ(book.arg(5), 2u);
  EXPECT_EQ(book.arg(6), 0x2Bu);
  EXPECT_EQ(book.arg(7), 0xD90D90u);
  EXPECT_EQ(book.arg(8), kI + 0xD94);
  EXPECT_EQ(book.arg(9), 0xFDA8u);
  EXPECT_EQ(book.arg(10), kRecord);
  EXPECT_EQ(stack_words, (std::vector<u32>{1}));
  // Knockback = match × base × 1.0 × defense: growth 0 leaves the base.
  const f32 k = kDefense * (1.0f * (kMatch * 20.0f));
  // Capsule 1 has base 20: 1.25 × 20 = 25, and 25 × 0.75 = 18.75.
  EXPECT_EQ(record(0x0C), bits(k));
}

TEST_F(Sub27HitApplication, AnOtherHitFillsItsBufferInTheFrameAndBooksWithStackWordOne) {
  constexpr u32 kDesc = 0x80535000;
  f.set_u32(kDesc + 0x04, 9);
  f.set_u32(kDesc + 0x08, 80);
  f.set_u32(kDesc + 0x0C, 0);
  f.set_u32(kDesc + 0x10, 0);
  f.set_u32(kDesc + 0x14, 24);
  f.set_u32(kDesc + 0x18, 2);
  f.set_u32(kDesc + 0x20, 0);
  // The source is a made-up address that must not show up again: the bookkeeping gets 0 in its
  // place.
  log(0, 3, 0x80677000, kDesc);
  apply(1, 1);
  EXPECT_EQ(targets(), (std::vector<u32>{lbColl_80008D30, Player_GetDefenseRatio, gm_8016B248, ftColl_8007861C}));
  const testing::StubCall& fill = f.calls()[0];
  // The buffer sits in the function's own frame and has to be filled before the knockback reads
  // it: its base of 24 gives 24 × 1.25 × 0.75 = 22.5 in the record.
  EXPECT_EQ(fill.arg(3), fill.sp + 208);
  EXPECT_EQ(fill.arg(4), kDesc);
  const testing::StubCall& book = f.calls()[3];
  EXPECT_EQ(book.arg(3), 0u);
  EXPECT_EQ(book.arg(4), kVGObj);
  EXPECT_EQ(book.arg(5), 3u);
  EXPECT_EQ(book.arg(6), 0x400u);
  EXPECT_EQ(book.arg(7), 0u);
  EXPECT_EQ(book.arg(8), 0u);
  EXPECT_EQ(book.arg(9), 0u);
  EXPECT_EQ(book.arg(10), kRecord);
  EXPECT_EQ(stack_words, (std::vector<u32>{1}));
  // Own facing, the description's angle and element, no sound level; the
  // element-2 rule applies.
  EXPECT_EQ(record(0x00), bits(-1.0f));
  EXPECT_EQ(record(0x04), 80u);
  EXPECT_EQ(record(0x1C), 2u);
  EXPECT_EQ(record(0x20), 0u);
  EXPECT_EQ(record(0x0C), bits(kDefense * (1.0f * (kMatch * 24.0f))));
  EXPECT_EQ(rt::read32(f.cpu(), kV + 0x1960), bits(6.5f));
}

// What one effect id leads to. The spawn's fourth argument, spawn_r6, is the victim's data or, for
// id 1005, the address of its facing.
struct EffectCase {
  i32 id;
  bool to_hit_sound;   // ftColl_80078538
  u32 spawn_r6;        // 0: no spawn
};

TEST_F(Sub27HitApplication, HitEffectsFollowTheElementsEffectId) {
  // The cases include the borders: 1000 goes to ftColl_80078538, 1001 and 1255 still spawn, 999
  // and 1256 do nothing, and 1003 is a gap inside the range.
  const EffectCase cases[] = {
      {1000, true, 0},       {1001, false, kV},        {1002, false, kV}, {1004, false, kV},
      {1046, false, kV},     {1145, false, kV},        {1255, false, kV}, {1005, false, kV + 0x2C},
      {1003, false, 0},      {999, false, 0},          {-1, false, 0},    {1256, false, 0},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.id);
    HitScene t;
    t.f.set_u32(kHitEffectIds + 4 * 5, u32(c.id));
    t.f.set_u32(capsule(5) + 0x30, 5);
    t.f.set_u32(capsule(5) + 0x38, 1);
    // The negative damage must reach the conversion as it is, with no clamp before the call.
    t.log(0, 1, kAGObj, capsule(5), -3.0f);
    t.knockbacks = {21.5f};
    // A PowerPC variadic call uses a condition register bit to say whether float arguments were
    // passed. All bits start set, so the float_args check below holds only if the code clears that
    // bit before the spawn.
    t.f.cpu().regs.cr = 0xFFFFFFFF;
    t.apply(1);
    std::vector<u32> want{Player_GetDefenseRatio, Player_GetAttackRatio, gm_8016B248, ftColl_80079AB0,
                          cvt_fp2unsigned};
    if (c.to_hit_sound) want.push_back(ftColl_80078538);
    if (c.spawn_r6) want.push_back(efSync_Spawn);
    want.push_back(ftColl_8007861C);
    EXPECT_EQ(t.targets(), want);
    const testing::StubCall& cvt = t.f.calls()[4];
    EXPECT_EQ(cvt.farg(1), -3.0);
    if (c.to_hit_sound) {
      const testing::StubCall& s = t.f.calls()[5];
      EXPECT_EQ(s.arg(3), kVGObj);
      EXPECT_EQ(s.arg(4), entry(kLog0, 0) + 0x14);
      EXPECT_EQ(s.arg(5), 1u);
      // An f32 can't hold 0x80000007 exactly, so the expected value is rounded too: 2147483655
      // becomes 2147483648.
      EXPECT_EQ(s.farg(1), f64(f32(0x80000007u)));
      EXPECT_EQ(s.farg(2), 21.5);
    }
    if (c.spawn_r6) {
      const testing::StubCall& s = t.f.calls()[5];
      EXPECT_EQ(s.arg(3), u32(c.id));
      EXPECT_EQ(s.arg(4), 0u);
      EXPECT_EQ(s.arg(5), entry(kLog0, 0) + 0x14);
      EXPECT_EQ(s.arg(6), c.spawn_r6);
      EXPECT_FALSE(s.float_args());
      // A fighter's hit effect: the victim's spawn first, the facing one's second.
      EXPECT_EQ(s.lr, ftColl_8007A06C + 4 * (c.spawn_r6 == kV ? 6 : 7) + 4);
    }
    if (c.to_hit_sound) {
      EXPECT_EQ(t.f.calls()[5].lr, ftColl_8007A06C + 4 * 5 + 4);
    }
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(t.f, 0x8007A06Cu, 0x803228C0u), (std::vector<u32>{20}));
  }
}

// An item's hit has its own copy of the hit effect's calls.
TEST_F(Sub27HitApplication, AnItemsHitEffectCallsFromItsOwnSites) {
  // Gives the return address of planted call k. The calls stand one word apart from the function's
  // start and each returns to the next word, so k = 13 gives +0x38.
  const auto site = [](u32 k) { return ftColl_8007A06C + 4 * k + 4; };
  for (const auto& [id, callee, k] : {std::tuple<i32, u32, u32>{1000, ftColl_80078538, 13},
                                      {1001, efSync_Spawn, 14},
                                      {1005, efSync_Spawn, 15}}) {
    SCOPED_TRACE(id);
    HitScene t;
    t.f.set_u32(kHitEffectIds + 4 * 5, u32(id));
    t.f.set_u32(capsule(5) + 0x30, 5);
    t.log(0, 2, kIGObj, capsule(5), -3.0f);
    t.knockbacks = {21.5f};
    t.apply(1);
    const auto calls = t.f.calls_to(callee);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].lr, site(k));
    EXPECT_EQ(t.f.calls_to(cvt_fp2unsigned).at(0).lr, site(12));
  }
}

TEST_F(Sub27HitApplication, WithoutEffectsTheKnockbackCallsStayAndNoEffectIsSpawned) {
  // Element 3 gets an id that would spawn, so the missing spawn comes from effects being 0 and not
  // from the id.
  f.set_u32(kHitEffectIds + 4 * 3, 1001);
  log(0, 1, kAGObj, capsule(3));
  log(1, 2, kIGObj, capsule(3));
  // One answer is enough, as the item computes its own: 40 × 1.40625 = 56.25. That beats 5, so the
  // bookkeeping is the item's, with its owner test before it.
  knockbacks = {5.0f};
  apply(2, 0);
  EXPECT_EQ(targets(), (std::vector<u32>{Player_GetDefenseRatio, Player_GetAttackRatio, gm_8016B248, ftColl_80079AB0,
                                         ftLib_IsFighter, Player_GetAttackRatio, Player_GetDefenseRatio, gm_8016B248,
                                         ftLib_IsFighter, ftColl_8007861C}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8007A06Cu, 0x800338F4u), (std::vector<u32>{8, 40}));
  // An offset of 4k + 4 belongs to planted call k, so the defense ratio is asked from site 0 for
  // the fighter and site 10 for the item.
  EXPECT_EQ(testing::return_offsets(f, 0x8007A06Cu, 0x800339E0u), (std::vector<u32>{4, 44}));
  EXPECT_EQ(testing::return_offsets(f, 0x8007A06Cu, 0x8016B248u), (std::vector<u32>{12, 48}));
}

// The first of equal knockbacks wins, a NaN never does, and the bound-partner
// bit follows the entry chosen at each new greatest knockback.
TEST_F(Sub27HitApplication, TheStrongestHitIsTheFirstOfEqualsAndItsSourceSetsThePartnerBit) {
  f.set_u32(kV + 0x1A58, kAGObj);
  // The low bit starts set and must survive: the expected 0x81 is this 0x01 plus the partner bit
  // 0x80.
  f.set_u8(kV + 0x221C, 0x01);
  log(0, 1, kAGObj, capsule(0));
  log(1, 1, kAGObj, capsule(1));
  log(2, 1, kAGObj, capsule(2));
  log(3, 7, kAGObj, capsule(3));  // unknown kind: skipped
  log(4, 1, kAGObj, capsule(4));
  // Four answers serve five entries, as the unknown kind takes none. After the first 5, neither
  // the NaN nor the later fives are strictly greater, so entry 0 stays chosen.
  knockbacks = {5.0f, kNaN, 5.0f, 5.0f};
  apply(5, 0);
  EXPECT_EQ(f.calls_to(ftColl_80079AB0).size(), 4u);
  EXPECT_EQ(record(0x0C), bits(5.0f));
  EXPECT_EQ(record(0x08), 0x30u);   // entry 0's hurt capsule
  EXPECT_EQ(record(0x1C), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kV + 0x221C), 0x81);
  // Bookkeeping of a fighter hit: the attacker's own GObj and fields.
  const auto book = f.calls_to(ftColl_8007861C);
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].arg(3), kAGObj);
  EXPECT_EQ(book[0].arg(4), kVGObj);
  EXPECT_EQ(book[0].arg(5), 1u);
  EXPECT_EQ(book[0].arg(6), 0x11u);
  EXPECT_EQ(book[0].arg(7), 0xA2070u);
  EXPECT_EQ(book[0].arg(8), kA + 0x2074);
  EXPECT_EQ(book[0].arg(9), 0x8088u);
  EXPECT_EQ(book[0].arg(10), kRecord);
  EXPECT_EQ(stack_words, (std::vector<u32>{0}));
}

// One partner set-up. The 0x04 bit of flags221B turns the partner rule off, and want is the whole
// flag byte, so the neighbouring bits are checked too.
struct PartnerCase {
  const char* what;
  u32 partner;
  u8 flags221B;
  u32 later_kind;  // a stronger second entry of this kind (0: none)
  u8 want;
};

TEST_F(Sub27HitApplication, ThePartnerBitIsRewrittenAtEachNewGreatest) {
  const PartnerCase cases[] = {
      {"partner's hit sets it", kAGObj, 0x00, 0, 0xC1},
      {"no partner clears it", 0, 0x00, 0, 0x41},
      {"another partner clears it", 0x80699000, 0x00, 0, 0x41},
      {"ignored partner rule clears it", kAGObj, 0x04, 0, 0x41},
      {"a later item hit clears it", kAGObj, 0x00, 2, 0x41},
  };
  for (const PartnerCase& c : cases) {
    SCOPED_TRACE(c.what);
    HitScene t;
    t.f.set_u32(kV + 0x1A58, c.partner);
    t.f.set_u8(kV + 0x221B, c.flags221B);
    // The partner bit starts clear with two others set. In the last case the byte goes from 0x41
    // to 0xC1 at entry 0 and back to 0x41 when the stronger item hit is chosen.
    t.f.set_u8(kV + 0x221C, 0x41);
    t.log(0, 1, kAGObj, capsule(0));
    t.knockbacks = {1.0f};
    u32 n = 1;
    // Capsule 7 gives 80 × 1.40625 = 112.5, well above the first entry's 1.
    if (c.later_kind) t.log(n++, c.later_kind, kIGObj, capsule(7));  // base 80: stronger
    t.apply(n, 0);
    EXPECT_EQ(rt::read8(t.f.cpu(), kV + 0x221C), c.want);
  }
}

TEST_F(Sub27HitApplication, TheRecordIsWrittenInItsOrder) {
  log(0, 1, kAGObj, capsule(2), 9.5f);
  knockbacks = {44.0f};
  const auto log_stores = apply(1, 0);
  std::vector<std::string> stores;
  for (const std::string& s : testing::store_texts(log_stores))
    if (s >= fmt::format("{:08X}", kRecord) && s < fmt::format("{:08X}", kRecord + 0x2C)) stores.push_back(s);
  const u32 e = entry(kLog0, 0);
  // The word at +0x20 comes last, after +0x24 and +0x28. Angle 47 and element 2 come from capsule
  // 2, but 0x30 from hurt capsule 0, because the entry number picks that one.
  EXPECT_EQ(stores, (std::vector<std::string>{
                        store(kRecord + 0x00, bits(-1.0f)), store(kRecord + 0x04, 47),
                        store(kRecord + 0x08, 0x30), store(kRecord + 0x0C, bits(44.0f)),
                        store(kRecord + 0x10, rt::read32(f.cpu(), e + 0x14)),
                        store(kRecord + 0x14, rt::read32(f.cpu(), e + 0x18)),
                        store(kRecord + 0x18, rt::read32(f.cpu(), e + 0x1C)), store(kRecord + 0x1C, 2),
                        store(kRecord + 0x24, kAGObj), store(kRecord + 0x28, bits(9.5f)), store(kRecord + 0x20, 2)}));
  EXPECT_EQ(rt::read32(f.cpu(), kV + 0x1960), bits(6.5f));  // element 2
}

// The source_x value is the attacker's or the item's position, as the kind selects; item_speed
// counts for kind 2 alone.
struct SideCase {
  const char* what;
  u32 kind;
  f32 victim_x, source_x, item_speed;
  f32 want;
};

TEST_F(Sub27HitApplication, TheSideComesFromPositionsOrTheItemsSpeed) {
  // Positions give -1 for a source left of the victim and 1 otherwise, equal and NaN included. An
  // item at 2.5 or faster ignores them: moving right gives -1, moving left 1. A NaN speed fails
  // the threshold test, so the positions decide again.
  const SideCase cases[] = {
      {"attacker left of the victim", 1, 10.0f, 4.0f, 0, -1.0f},
      {"attacker right of the victim", 1, 10.0f, 14.0f, 0, 1.0f},
      {"attacker at the same x", 1, 10.0f, 10.0f, 0, 1.0f},
      {"NaN position", 1, kNaN, 10.0f, 0, 1.0f},
      {"slow item left", 2, 10.0f, 4.0f, 2.0f, -1.0f},
      {"slow item right, moving back", 2, 10.0f, 14.0f, -2.0f, 1.0f},
      {"fast item moving right, on the right", 2, 10.0f, 14.0f, 3.0f, -1.0f},
      {"fast item moving left, on the left", 2, 10.0f, 4.0f, -3.0f, 1.0f},
      {"item at the threshold", 2, 10.0f, 14.0f, 2.5f, -1.0f},
      {"NaN speed", 2, 10.0f, 4.0f, kNaN, -1.0f},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.what);
    HitScene t;
    t.f.set_f32(kV + 0xB0, c.victim_x);
    t.f.set_f32(kA + 0xB0, c.source_x);
    t.f.set_f32(kI + 0x4C, c.source_x);
    t.f.set_f32(kI + 0x40, c.item_speed);
    t.log(0, c.kind, c.kind == 1 ? kAGObj : kIGObj, capsule(0));
    t.knockbacks = {3.0f};
    t.apply(1, 0);
    EXPECT_EQ(t.record(0x00), bits(c.want));
  }
}

// The steps of each source kind call their callees at sites of their own,
// in the order of the planted code (which follows the steps): a fighter's
// hit asks for the defense ratio first, an item's for the attack ratio.
TEST_F(Sub27HitApplication, EachSourceKindCallsFromItsOwnSites) {
  const auto site = [](u32 k) { return ftColl_8007A06C + 4 * k + 4; };
  struct Case {
    u32 kind;
    std::vector<std::pair<u32, u32>> sites;  // callee, planted index
  };
  const Case cases[] = {
      {1,
       {{Player_GetDefenseRatio, 0},
        {Player_GetAttackRatio, 1},
        {gm_8016B248, 2},
        {ftColl_80079AB0, 3},
        {ftColl_8007861C, 20}}},
      {2, {{Player_GetAttackRatio, 9}, {Player_GetDefenseRatio, 10}, {gm_8016B248, 11}, {ftColl_8007861C, 24}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    HitScene t;
    t.log(0, c.kind, c.kind == 1 ? kAGObj : kIGObj, capsule(0));
    t.knockbacks = {3.0f};
    t.apply(1, 0);
    for (const auto& [callee, k] : c.sites) {
      const auto calls = t.f.calls_to(callee);
      ASSERT_EQ(calls.size(), 1u) << std::hex << callee;
      EXPECT_EQ(calls[0].lr, site(k)) << std::hex << callee;
    }
    // An item's hit tests the owner twice, so this callee can't go in the list above, which
    // expects one call of each.
    if (c.kind == 2) {
      const auto fighter_tests = t.f.calls_to(ftLib_IsFighter);
      ASSERT_EQ(fighter_tests.size(), 2u);
      EXPECT_EQ(fighter_tests[0].lr, site(8)) << "the first phase's test of the owner";
      EXPECT_EQ(fighter_tests[1].lr, site(22)) << "the second phase's";
    }
  }
}

// One angle case: the capsule word, the two hurt capsule ends, atanf's canned answer, and the
// ratio, angle and side that should follow.
struct AngleCase {
  const char* what;
  u32 angle;
  f32 ax, ay, bx, by;  // hurt capsule ends
  f32 atan;            // the stand-in's answer
  bool asks_atan;
  f32 want_q;          // the ratio handed to atanf
  u32 want_angle;
  f32 want_side;
};

// In the third case the centre is (4, 32), 3 right and 12 above the hit, so the ratio is 4; the
// answer 0.5 × 57.29578 = 28.6 is cut to 28. In the fourth it is (-2, 12): the ratio divides by
// the size of the horizontal distance, -8 / 3, and -17.19 is cut to -17. There the side becomes 1,
// though the attacker's position alone gives -1. With no horizontal distance atanf is not asked
// and the angle is 0.
TEST_F(Sub27HitApplication, Angle362ComesFromTheHurtCapsuleCentre) {
  // Hit position (1, 20): centre = 0.5 × (a + b).
  const AngleCase cases[] = {
      {"plain angle", 70, 0, 0, 0, 0, 0, false, 0, 70, -1.0f},
      {"huge angle saturates", 0x90000000u, 0, 0, 0, 0, 0, false, 0, 0x7FFFFFFF, -1.0f},
      {"centre right and above", 362, 3.0f, 30.0f, 5.0f, 34.0f, 0.5f, true, 12.0f / 3.0f, 28, -1.0f},
      {"centre left and below", 362, -3.0f, 10.0f, -1.0f, 14.0f, -0.3f, true, -8.0f / 3.0f, u32(-17), 1.0f},
      {"centre right above the hit point", 362, 1.0f, 30.0f, 1.0f, 34.0f, 0.9f, false, 0, 0, -1.0f},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.what);
    HitScene t;
    // The angle word is unsigned: 0x90000000 is past the signed range and ends at 0x7FFFFFFF
    // instead of turning negative.
    t.f.set_u32(capsule(0) + 0x20, c.angle);
    t.f.set_f32(hurt(0) + 0x28, c.ax);
    t.f.set_f32(hurt(0) + 0x2C, c.ay);
    t.f.set_f32(hurt(0) + 0x34, c.bx);
    t.f.set_f32(hurt(0) + 0x38, c.by);
    t.atan_result = c.atan;
    t.log(0, 1, kAGObj, capsule(0));
    t.knockbacks = {3.0f};
    t.apply(1, 0);
    const auto at = t.f.calls_to(atanf);
    ASSERT_EQ(at.size(), c.asks_atan ? 1u : 0u);
    if (c.asks_atan) {
      EXPECT_EQ(at[0].farg(1), f64(c.want_q));
    }
    EXPECT_EQ(t.record(0x04), c.want_angle);
    EXPECT_EQ(t.record(0x00), bits(c.want_side));
  }
}

// A kind-3 description with angle word 362 takes the geometric angle only
// when its +0x20 word is 362 as well.
TEST_F(Sub27HitApplication, AnOtherHitsAngleTestReadsTheWordAt0x20) {
  constexpr u32 kDesc = 0x80535000;
  // With 0 at +0x20 the word 362 goes through as a plain angle; with 362 there, the same capsule
  // ends as in the test above give 28.
  for (u32 word20 : {0u, 362u}) {
    SCOPED_TRACE(word20);
    HitScene t;
    t.f.set_u32(kDesc + 0x08, 362);
    t.f.set_u32(kDesc + 0x20, word20);
    t.f.set_u32(kDesc + 0x14, 5);
    t.f.set_f32(hurt(0) + 0x28, 3.0f);
    t.f.set_f32(hurt(0) + 0x2C, 30.0f);
    t.f.set_f32(hurt(0) + 0x34, 5.0f);
    t.f.set_f32(hurt(0) + 0x38, 34.0f);
    t.atan_result = 0.5f;
    t.log(0, 3, 0, kDesc);
    t.apply(1, 0);
    EXPECT_EQ(t.record(0x04), word20 == 362 ? 28u : 362u);
    EXPECT_EQ(t.f.calls_to(atanf).size(), word20 == 362 ? 1u : 0u);
  }
}

TEST_F(Sub27HitApplication, AnItemOfKind6MarksThePlayerBeforeTheBookkeeping) {
  f.set_u32(kI + 0x10, 6);
  // Bit 0x08 is the one passed on, as 1; the 0x30 beside it must not leak into the mark's second
  // argument.
  f.set_u8(kV + 0x221F, 0x08 | 0x30);
  log(0, 2, kIGObj, capsule(1));
  apply(1, 0);
  const auto t = targets();
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ((std::vector<u32>(t.end() - 3, t.end())),
            (std::vector<u32>{pl_80041B08, ftLib_IsFighter, ftColl_8007861C}));
  const auto mark = f.calls_to(pl_80041B08);
  EXPECT_EQ(mark[0].arg(3), 3u);
  EXPECT_EQ(mark[0].arg(4), 1u);
  // The low half of the item's 0x0012ABCD; the upper half is dropped.
  EXPECT_EQ(mark[0].arg(5), 0xABCDu);
  const auto book = f.calls_to(ftColl_8007861C);
  EXPECT_EQ(book[0].arg(3), kOGObj);
  EXPECT_EQ(book[0].arg(5), 2u);
  EXPECT_EQ(book[0].arg(6), 6u);
  EXPECT_EQ(stack_words, (std::vector<u32>{0}));
}

// The item and other formulas equal the knockback function's with the same
// multipliers, on unusual common data and both percent paths.
TEST_F(Sub27HitApplication, InlineKnockbackMatchesTheKnockbackFunction) {
  // The inputs that vary: three capsule words and two of the victim's flag bytes.
  struct Data {
    u32 growth, fixed, base;
    u8 f2224, f2225;
  };
  const Data cases[] = {{93, 0, 17, 0, 0}, {93, 30, 17, 0, 0}, {121, 0, 3, 0x20, 0x01}, {121, 0, 3, 0x00, 0x01}};
  for (const Data& d : cases) {
    SCOPED_TRACE(fmt::format("{} {} {}", d.growth, d.fixed, d.f2225));
    // Applied to both fixtures, so the two calculations start from the same numbers. A constant
    // changed for just one of them would make the comparison meaningless.
    auto set_common = [&](testing::PortFixture& g) {
      g.set_f32(kCommonData + 0xF4, 0.0131f);
      g.set_f32(kCommonData + 0xF8, 2.07f);
      g.set_f32(kCommonData + 0x108, 1.0e6f);
      g.set_f32(kCommonData + 0x110, 0.1013f);
      g.set_f32(kCommonData + 0x114, 0.0517f);
      g.set_f32(kCommonData + 0x118, 9.7f);
      g.set_f32(kCommonData + 0x11C, 1.43f);
      g.set_f32(kCommonData + 0x120, 18.3f);
      g.set_u32(kCommonData + 0x6D4, 37);
      g.set_u32(kCommonData + 0x6D8, 61);
      g.set_f32(kV + 0x1830, 57.8f);
      g.set_f32(kV + 0x1838, 6.25f);
      g.set_u8(kV + 0x2224, d.f2224);
      g.set_u8(kV + 0x2225, d.f2225);
      g.set_u32(capsule(1) + 0x24, d.growth);
      g.set_u32(capsule(1) + 0x28, d.fixed);
      g.set_u32(capsule(1) + 0x2C, d.base);
    };
    HitScene t;
    set_common(t.f);
    t.log(0, 2, kIGObj, capsule(1), 7.75f, 13);
    t.apply(1, 0);
    const u32 item_k = t.record(0x0C);

    // A second fixture is needed because HitScene stubs the knockback function; here its real code
    // runs.
    testing::PortFixture g;
    g.register_unit("vantor/ft/ftcoll");
    g.set_u32(0x804D6554, kCommonData);
    g.set_f32(0x804D82EC, 1.0f);
    g.set_f64(0x804D82F8, std::bit_cast<f64>(0x4330000080000000ull));
    g.set_f64(0x804D8308, std::bit_cast<f64>(0x4330000000000000ull));
    g.set_u32(0x804D8314, 0x3C23D70Au);
    set_common(g);
    g.cpu().regs.gpr[3] = kV;
    g.cpu().regs.gpr[4] = capsule(1);
    g.cpu().regs.gpr[5] = 13;
    // The floats f1 to f4 repeat what the item hit got from HitScene: match, attack, defense and
    // the victim's weight of 97. The damage word 13 in r5 matches the logged one.
    g.cpu().regs.fpr[1] = {kMatch, kMatch};
    g.cpu().regs.fpr[2] = {kAttack, kAttack};
    g.cpu().regs.fpr[3] = {kDefense, kDefense};
    g.cpu().regs.fpr[4] = {97.0f, 97.0f};
    g.call(ftColl_80079AB0);
    // The bits are compared, so the inline formula must also round at the same steps as the
    // function.
    EXPECT_EQ(item_k, bits(f32(g.cpu().regs.fpr[1].ps0)));
  }
}

TEST_F(Sub27HitApplication, TheLogWrappersHandTheirLogAndCount) {
  // Replaces the whole application and writes 8.5 where the second record keeps its knockback:
  // 0x1870 + 0x0C = 0x187C.
  f.stub(ftColl_8007A06C, [](rt::Cpu& c) { rt::write32(c, 0x80500000 + 0x187C, std::bit_cast<u32>(8.5f)); });
  engine_smoke::plant_bl_calls(f, ftColl_8007AB48, {ftColl_8007A06C});
  engine_smoke::plant_bl_calls(f, ftColl_8007AB80, {ftColl_8007A06C});
  f.set_u32(kLog0Count, 4);
  f.set_u32(kLog1Count, 9);
  f.set_f32(0x804D82E0, 0.0625f);  // an unusual preset shows where it is stored
  f.cpu().regs.gpr[3] = kVGObj;
  f.call(ftColl_8007AB48);
  // The first call may have changed r3, so the argument is loaded again.
  f.cpu().regs.gpr[3] = kVGObj;
  const auto stores = testing::store_texts(f.call(ftColl_8007AB80));
  const auto calls = f.calls_to(ftColl_8007A06C);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].arg(3), kVGObj);
  EXPECT_EQ(calls[0].arg(4), kV + 0x1844);
  EXPECT_EQ(calls[0].arg(5), kLog0);
  EXPECT_EQ(calls[0].arg(6), 4u);
  EXPECT_EQ(calls[0].arg(7), 1u);
  EXPECT_EQ(calls[1].arg(3), kVGObj);
  EXPECT_EQ(calls[1].arg(4), kV + 0x1870);
  EXPECT_EQ(calls[1].arg(5), kLog1);
  EXPECT_EQ(calls[1].arg(6), 9u);
  EXPECT_EQ(calls[1].arg(7), 0u);
  std::vector<std::string> data;
  for (const std::string& s : stores)
    if (s < "81000000") data.push_back(s);
  // The second wrapper presets the knockback, runs the application, then copies the result to
  // +0x18A0. The preset has to come first, or it would wipe out the value just found.
  EXPECT_EQ(data, (std::vector<std::string>{store(kV + 0x187C, bits(0.0625f)), store(kV + 0x187C, bits(8.5f)),
                                            store(kV + 0x18A0, bits(8.5f))}));
}

}  // namespace
}  // namespace korv::game::sub27_tests
