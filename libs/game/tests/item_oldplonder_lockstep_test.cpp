// The oldplonder in lockstep against guest code written from its steps at its
// guest addresses, in both floating-point modes: the set-up's freeze draw
// over item switches and signed odds, the damage total's conversions and
// the defeat draw, the walk start's two unit constants, block spawn and
// push, the walk's language-dependent limits and its four state-change
// sites, the walk and lunge physics, the turn, the hurt and fall steps, the
// held, thrown and defeat entries, and the blast-zone and freeze-block
// check over zone edges, distances and NaNs.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// This is declared at global scope, outside the test's namespaces, to match the definition it
// links to. The fixture loads it as the reference side of each comparison.
const korv::testing::GuestCode& guest_code_item_oldplonder_lockstep();

namespace korv::game::item_oldplonder_lockstep_test {
namespace item_oldplonder_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kStats = 0x80A22000, kCommon = 0x80A23000, kTuning = 0x80A24000, kBlock = 0x80A30000;
// Float answers take 8 bytes each, so the eight slots end at 0x80B50040, well below the block
// position at 0x80B50100. A new slot must keep clear of that address.
constexpr u32 kFloatAnswers = 0x80B50000, kBlockPos = 0x80B50100;
constexpr u32 kWalkConstant = 0x804DD73C, kFacingConstant = 0x804DD728;

// r3 answer slots and f1 answer slots of the stand-ins.
constexpr u32 kJp = 1, kUs = 2, kDraw = 3, kAnim = 4, kContact = 5, kWall = 6, kWalkStep = 7, kKnock = 8, kSpawn = 9,
              kItemsOff = 10, kKindAllowed = 11;
constexpr u32 kRandf = 0, kExtra = 1, kToward = 2, kRight = 3, kLeft = 4, kTop = 5, kBottom = 6, kRoot = 7;

constexpr u32 kSetUp = 0x802E2470, kDamage = 0x802E257C, kIdleEntry = 0x802E269C, kIdleAnim = 0x802E26F4,
              kIdlePhys = 0x802E273C, kIdleColl = 0x802E2778, kWalkStart = 0x802E27B4, kWalkAnim = 0x802E28E0,
              kWalkPhys = 0x802E2A58, kWalkColl = 0x802E2B38, kFallEntry = 0x802E2BC0, kFallAnim = 0x802E2C0C,
              kFallPhys = 0x802E2C14, kFallColl = 0x802E2C44, kHurtEntry = 0x802E2C80, kHurtAnim = 0x802E2CFC,
              kHurtPhys = 0x802E2D68, kHurtColl = 0x802E2D90, kLeaveHurt = 0x802E2DF4, kLungeEntry = 0x802E2E30,
              kLungeAnim = 0x802E2E90, kLungePhys = 0x802E2F08, kLungeColl = 0x802E3024, kTurnEntry = 0x802E3098,
              kTurnAnim = 0x802E3110, kTurnPhys = 0x802E31B8, kTurnColl = 0x802E31BC, kHeldEntry = 0x802E31F8,
              kHeldAnim = 0x802E324C, kDropped = 0x802E32B4, kThrown = 0x802E3314, kTumbleEntry = 0x802E3400,
              kDestroyed = 0x802E34DC, kFlightEntry = 0x802E3528, kFlightColl = 0x802E35AC, kCheck = 0x802E35CC,
              kUnpair = 0x802E37A4;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

template <u32 Target, u32 Ints, u32 Floats, u32 FSlot>
void float_answer(rt::Cpu& c) {
  lk::stand_in<Target, Ints, 0, Floats>(c);
  const f64 x = std::bit_cast<f64>(rt::read64(c, kFloatAnswers + 8 * FSlot));
  c.regs.fpr[1] = {x, x};
}
// The freeze block's position, written where r4 points.
void block_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x8028ECF0, 2>(c);
  // The coordinates are copied as words, so a NaN or a negative zero would pass through with its
  // bits unchanged.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kBlockPos + 4 * i));
}

struct OldplonderLockstep : ::testing::Test {
  OldplonderLockstep() {
    bench.load(guest_code_item_oldplonder_lockstep());
    bench.register_unit("vantor/it/kinds/itoldplonder");
    bench.register_unit("vantor/it/kinds/itwhitebea");
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    for (const u32 t : {0x8027CAD8u, 0x802756E0u, 0x8028ECE0u, 0x8026BDB4u, 0x8026BD9Cu, 0x802762BCu, 0x802762B0u,
                        0x8027C9D8u, 0x802756D0u, 0x80275474u, 0x8027CE44u, 0x8027B730u, 0x8027542Cu, 0x80275270u,
                        0x8027C8B0u, 0x8027CBA4u, 0x8027CB3Cu})
      bench.register_port(t, lk::stand_in<0, 1>, rk::none);
    bench.register_port(0x8027C0A8, lk::stand_in<0x8027C0A8, 1, 0, 2>, rk::none);
    bench.register_port(0x80272C6C, lk::stand_in<0x80272C6C, 1, kAnim>, rk::r3);
    for (const u32 t : {0x8026D62Cu, 0x8026E414u, 0x8026E664u, 0x800436D8u, 0x80030E44u, 0x8027B964u, 0x8027BA54u})
      bench.register_port(t, lk::stand_in<1, 2>, rk::none);
    bench.register_port(0x8026D8A4, lk::stand_in<0x8026D8A4, 2, kWalkStep>, rk::r3);
    bench.register_port(0x8028EB88, lk::stand_in<0x8028EB88, 2, kSpawn, 2, false, 4>, rk::r3);
    bench.register_port(0x8028EC98, lk::stand_in<0x8028EC98, 1, 0, 1>, rk::none);
    bench.register_port(0x8028ECF0, block_position, rk::none);
    bench.register_port(0x8000ADB4, lk::stand_in<0x8000ADB4, 0, kJp>, rk::r3);
    bench.register_port(0x8000ADD4, lk::stand_in<0x8000ADD4, 0, kUs>, rk::r3);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x80380528, float_answer<0x80380528, 0, 0, kRandf>, rk::f1);
    bench.register_port(0x802750E8, lk::stand_in<0x802750E8, 2, kContact>, rk::r3);
    bench.register_port(0x8027C8D0, lk::stand_in<0x8027C8D0, 2, 0, 1>, rk::none);
    bench.register_port(0x80276308, lk::stand_in<0x80276308, 1, kWall>, rk::r3);
    bench.register_port(0x8027B798, lk::stand_in<0x8027B798, 2, kKnock>, rk::r3);
    bench.register_port(0x80272860, lk::stand_in<0x80272860, 1, 0, 2>, rk::none);
    bench.register_port(0x8027CBFC, float_answer<0x8027CBFC, 1, 0, kExtra>, rk::f1);
    bench.register_port(0x8026B684, float_answer<0x8026B684, 1, 0, kToward>, rk::f1);
    bench.register_port(0x8027C56C, lk::stand_in<0x8027C56C, 1, 0, 1>, rk::none);
    bench.register_port(0x8016AE80, lk::stand_in<0x8016AE80, 0, kItemsOff>, rk::r3);
    bench.register_port(0x8026D324, lk::stand_in<0x8026D324, 1, kKindAllowed>, rk::r3);
    bench.register_port(0x80224B38, float_answer<0x80224B38, 0, 0, kRight>, rk::f1);
    bench.register_port(0x80224B50, float_answer<0x80224B50, 0, 0, kLeft>, rk::f1);
    bench.register_port(0x80224B68, float_answer<0x80224B68, 0, 0, kTop>, rk::f1);
    bench.register_port(0x80224B80, float_answer<0x80224B80, 0, 0, kBottom>, rk::f1);
    bench.register_port(0x8000D5BC, float_answer<0x8000D5BC, 0, 1, kRoot>, rk::f1);
    // This shares the kWalkStep slot with 0x8026D8A4, and the next one shares kWall with
    // 0x80276308. One answer therefore steers both callees of a pair, and a case cannot give them
    // different results.
    bench.register_port(0x8027C824, lk::stand_in<0x8027C824, 2, kWalkStep>, rk::r3);
    bench.register_port(0x8027C79C, lk::stand_in<0x8027C79C, 1, kWall>, rk::r3);
    bench.register_port(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    rt::Cpu& c = bench.cpu();
    put(kSda2Base + 0x700, 0.0f);
    put(kSda2Base + 0x704, 1.0f);
    put(kSda2Base + 0x708, 5.0f);
    put(kSda2Base + 0x70C, -1.0f);
    // As a double this is 2^52 + 2^31, the bias that PowerPC code subtracts when it turns a signed
    // 32-bit integer into floating point. Without it the damage total would convert to a wrong
    // number.
    rt::write64(c, kSda2Base + 0x710, 0x4330000080000000ull);
    put(kWalkConstant, 0.0f);
    put(kFacingConstant, -1.0f);
    // The routines get the object and follow pointers from there: object to item at 0x2C, item to
    // kind data at 0xC4, kind data to attributes at 4, and attributes to stats at 0. Each link
    // must be in place before the first check.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommon);
    put(kCommon + 0x10, 0.3125f);
    put(kCommon + 0x14, 2.75f);
    rt::write32(c, 0x804D6D40, kTuning);
    put(kTuning + 8, 0.25f);
    rt::write32(c, kAttrs + 0x00, kStats);
    rt::write32(c, kStats + 0, 10);
    put(kStats + 4, 1.375f);
    put(kAttrs + 0x04, 0.625f);
    put(kAttrs + 0x08, 3.25f);
    // 1.3, like the 0.1 further down, has no exact binary form, so products with it need rounding.
    // That is where a multiply and add done in one step can differ from two separate ones.
    put(kAttrs + 0x0C, 1.3f);
    rt::write8(c, kAttrs + 0x10, 3);
    put(kAttrs + 0x14, 6.5f);
    put(kAttrs + 0x18, 20.0f);
    put(kAttrs + 0x1C, 0.75f);
    put(kAttrs + 0x20, 1.3f);
    put(kAttrs + 0x24, 0.1f);
    rt::write8(c, kAttrs + 0x28, 2);
    put(kItem + 0x2C, 1.0f);
    put(kItem + 0x30, -1.0f);
    put(kItem + 0x40, 1.1f);
    put(kItem + 0x44, -0.7f);
    put(kItem + 0x48, 0.2f);
    put(kItem + 0x4C, 12.5f);
    put(kItem + 0x50, -3.0f);
    put(kItem + 0x54, 0.5f);
    rt::write32(c, kItem + 0xDC8, 0x5A5A5A5A);
    // Mixed bits show up a store that touches more of the word than it should. This pattern leaves
    // 0x10000000 clear, the bit that the blast-zone cases set for an item already leaving.
    rt::write32(c, kItem + 0xDCC, 0x6F6F6F6F);
    // PowerPC code must hand r28 to r31 back unchanged. Each gets a value of its own, 0x1C007 for
    // r28, so that a register not restored, or restored from another's slot, can be told apart.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  // Stores the float's bits, so NaNs and -0.0 reach guest memory as given.
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void put_answer(u32 slot, f64 v) { rt::write64(bench.cpu(), kFloatAnswers + 8 * slot, std::bit_cast<u64>(v)); }
  void set(u32 offset, u32 v) { rt::write32(bench.cpu(), kItem + offset, v); }
  void answer(u32 slot, u32 v) { lk::set_answer(bench.cpu(), slot, v); }
  // The log is cleared first so that calls from an earlier case cannot mix with this one's. The
  // result is the routine's answer, which some tests compare with 0 on top of the comparison made
  // inside.
  u32 check(const std::string& what, u32 fn, u32 r3 = kGObj) {
    lk::clear_log(bench.cpu());
    return testing::expect_clean_check(bench, checked, what, fn, {r3, 0x8077AB00});
  }
  u32 item_word(u32 offset) { return rt::read32(bench.cpu(), kItem + offset); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(OldplonderLockstep, SetUpOverItemSwitchesOddsAndFacings) {
  struct Case {
    const char* what;
    u32 items_off, allowed;
    u8 odds;
    u32 drawn;
    f64 toward;
  };
  // The switch is off at 0xFFFFFFFF, while 1 still lets a block be readied, so it is not a plain
  // non-zero test. Odds of 0x7F, 0x80 and 0xFF straddle the sign bit of a byte. -1.00000001
  // becomes exactly -1.0 in single precision, whereas -1.0000001 rounds to the next value beyond
  // it, so the two separate a comparison made before rounding from one made after.
  const Case cases[] = {
      {"items off", 0xFFFFFFFF, 1, 1, 0, -1.0},
      {"kind refused", 0, 0, 1, 0, 1.0},
      {"drawn 0 readies a block", 1, 1, 1, 0, -1.0},
      {"drawn 1 does not", 0, 7, 2, 1, 1.0},
      {"odds 0x80", 0, 1, 0x80, 0, 0.999999},
      {"odds 0xFF", 0, 1, 0xFF, 5, -1.0000001},
      {"odds 0x7F, a NaN facing", 0, 1, 0x7F, 0, std::numeric_limits<f64>::quiet_NaN()},
      {"toward rounds to -1", 0, 1, 1, 0, -1.00000001},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Starting from all zeros shows the bits that the set-up sets, and starting from all ones
    // shows those it clears.
    for (const u32 bits : {0x00000000u, 0xFFFFFFFFu}) {
      set(0xDC8, bits);
      set(0xDCC, bits);
      set(0xDF4, kBlock);
      set(0xDFC, 77);
      // The value is neither 0 nor 1, so a set-up that fails to store the ready field in some
      // branch leaves 0xBEEF behind and is noticed.
      rt::write16(bench.cpu(), kItem + 0xE00, 0xBEEF);
      answer(kItemsOff, k.items_off);
      answer(kKindAllowed, k.allowed);
      answer(kDraw, k.drawn);
      rt::write8(bench.cpu(), kAttrs + 0x28, k.odds);
      put_answer(kToward, k.toward);
      check(fmt::format("{} flags {:#x}", k.what, bits), kSetUp);
    }
  });
}

TEST_F(OldplonderLockstep, DamageOverTotalsHitsStatesAndDraws) {
  struct Case {
    const char* what;
    u32 total;
    f64 extra;
    u32 state;
    f64 drawn;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // With 10 hit points, 7 + 3 lands on the limit and 8 + 3 passes it. 9 + 1.5 is 10.5, so the
  // outcome hangs on how the sum becomes an integer again. 16777217 is 2^24 + 1, which single
  // precision rounds to 16777216 before the hit is added, and 0x7FFFFFBF rounds down to
  // 0x7FFFFF80. Draws of 0.25 and 0.2499999 lie at and just below the chance at kTuning + 8.
  const Case cases[] = {
      {"to exactly the hit points", 7, 3.0, 0, 0.1},
      {"one past", 8, 3.0, 0, 0.1},
      {"past, drawn at the chance", 9, 3.0, 2, 0.25},
      {"past, drawn below", 9, 3.0, 2, 0.2499999},
      {"past, NaN draw", 9, 3.0, 2, nan},
      {"thrown, no damage", 0, 0.0, 9, 0.9},
      {"held, below", 2, 1.0, 8, 0.0},
      {"half a point", 9, 1.5, 0, 0.0},
      {"negative total", 0xFFFFFFFB, 2.5, 0, 0.0},
      {"saturates high", 0x7FFFFFF0, 1e10, 0, 0.0},
      {"saturates low", 0x80000000, -1e10, 0, 0.0},
      {"NaN hit", 3, nan, 0, 0.0},
      {"huge total rounds", 0x7FFFFFBF, 0.0, 0, 0.0},
      {"total rounded once before the hit", 16777217, 0.5, 0, 0.0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The total and the pairing word are put back for both values, so the second check does not
    // start from the sum that the first one stored.
    for (const u32 block : {0u, kBlock}) {
      set(0xC9C, k.total);
      set(0x24, k.state);
      set(0xDF4, block);
      put_answer(kExtra, k.extra);
      put_answer(kRandf, k.drawn);
      answer(kKnock, 0);
      EXPECT_EQ(check(fmt::format("{} block {:#x}", k.what, block), kDamage), 0u);
    }
  });
}

TEST_F(OldplonderLockstep, WalkStartOverConstantsFacingsAndBlocks) {
  struct Case {
    const char* what;
    f32 walk_constant, facing_constant, facing;
    u16 ready;
    u32 spawned;
  };
  // The ready values 0x8000 and 0xFFFF are negative as signed halfwords yet still go with a spawn.
  // The row with both facing and constant at 0.5 shows that the comparison uses the constant in
  // memory and not a fixed -1.0. A NaN facing equals neither constant and takes the unequal
  // branch.
  const Case cases[] = {
      {"plain, facing left", 0.0f, -1.0f, -1.0f, 0, 0},       {"plain, facing right", 0.0f, -1.0f, 1.0f, 0, 0},
      {"spawns a block", 0.0f, -1.0f, 1.0f, 1, kBlock},       {"spawn fails", 0.0f, -1.0f, -1.0f, 1, 0},
      {"ready 0x8000", 0.375f, -1.0f, -1.0f, 0x8000, kBlock}, {"ready 0xFFFF", -0.5f, -1.0f, 1.0f, 0xFFFF, kBlock},
      {"other facing constant", 0.0f, 0.5f, 0.5f, 1, kBlock}, {"an odd facing", 1.1f, -1.0f, 0.7f, 1, kBlock},
      {"NaN facing", 2.5f, -1.0f, kNaN, 1, kBlock},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The old pairing word is 0x100 away from the block that the spawn returns, so a word left
    // over can be told from one newly stored.
    for (const u32 paired : {0u, kBlock + 0x100}) {
      put(kWalkConstant, k.walk_constant);
      put(kFacingConstant, k.facing_constant);
      put(kItem + 0x2C, k.facing);
      // 12.3 and 0.1 are inexact in binary, which makes the spawn position depend on the rounding
      // of the sum.
      put(kItem + 0x4C, 12.3f);
      put(kItem + 0x50, -3.0f);
      put(kItem + 0x54, 0.1f);
      rt::write16(bench.cpu(), kItem + 0xE00, k.ready);
      set(0xDF4, paired);
      set(0xDF8, 33);
      answer(kSpawn, k.spawned);
      check(fmt::format("{} paired {:#x}", k.what, paired), kWalkStart);
    }
  });
}

TEST_F(OldplonderLockstep, WalkAnimationOverLanguagesFramesAndDraws) {
  struct Case {
    u32 jp, us, frame;
    u8 odds;
    u32 drawn, anim, block;
  };
  std::vector<Case> cases;
  // The loops give 3 * 6 * 2 * 2 * 2 = 144 cases. Frames 41 and 42, and 79 and 80, are neighbours,
  // so a limit that is off by one shows. The other two are the lowest and highest signed words,
  // where the count can wrap or change sign. The odds byte becomes 0x80 at frame 80 to cover its
  // sign bit as well.
  for (const u32 lang : {0u, 1u, 2u})  // Japanese, English, neither
    for (const u32 frame : {41u, 42u, 79u, 80u, 0x80000000u, 0x7FFFFFFFu})
      for (const u32 drawn : {0u, 2u})
        for (const u32 anim : {0u, 1u})
          for (const u32 block : {0u, kBlock})
            cases.push_back(
                {lang == 0 ? 1u : 0u, lang == 1 ? 1u : 0u, frame, u8(frame == 80 ? 0x80 : 3), drawn, anim, block});
  for (const Case& k : cases) {
    answer(kJp, k.jp);
    answer(kUs, k.us);
    set(0xDF8, k.frame);
    set(0xDFC, 9);
    rt::write8(bench.cpu(), kAttrs + 0x10, k.odds);
    answer(kDraw, k.drawn);
    answer(kAnim, k.anim);
    set(0xDF4, k.block);
    // Whatever the branch, the walk's animation step must answer 0, even when its animation has
    // ended.
    EXPECT_EQ(check(fmt::format("jp {} us {} frame {:#x} drawn {} anim {} block {:#x}", k.jp, k.us, k.frame, k.drawn,
                                k.anim, k.block),
                    kWalkAnim),
              0u);
  }
}

TEST_F(OldplonderLockstep, WalkAndLungePhysicsOverFramesSpeedsAndContacts) {
  struct Case {
    const char* what;
    u32 frame;
    f32 facing, vel_x;
  };
  // Frames 24, 25 and 26 step across the start of the lunge: waiting, starting, slowing. The odd
  // facings 0.7 and 1.1 make the products inexact, so the order of multiplying and adding shows in
  // the last bit, and the NaN rows show which way an unordered comparison falls.
  const Case cases[] = {
      {"start, other setting", 0, 1.0f, 0.0f},
      {"start, Japanese", 10, -1.0f, 0.0f},
      {"before the start", 9, 1.0f, 0.0f},
      {"lunge starts", 25, -1.0f, 0.0f},
      {"lunge slows", 26, 1.0f, 3.25f},
      {"lunge slows past zero", 40, -1.0f, 0.03125f},
      {"lunge waits", 24, 1.0f, 0.0f},
      {"negative frame", 0x80000000, 1.0f, -0.0f},
      {"NaN speed", 30, 1.0f, kNaN},
      {"NaN facing", 25, kNaN, 1.0f},
      {"lunge slows, an odd facing", 27, 0.7f, 3.3f},
      {"lunge slows, another", 31, 1.1f, 0.3f},
      {"walk start, an odd facing", 0, 0.7f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // A label speaks for the routine it was written for, but the row goes to both the walk and the
    // lunge. That makes 16 checks for a row in each floating-point mode.
    for (const u32 jp : {0u, 1u})
      for (const u32 contact : {0u, 2u})
        for (const u32 block : {0u, kBlock})
          for (const u32 fn : {kWalkPhys, kLungePhys}) {
            answer(kJp, jp);
            answer(kContact, contact);
            set(0xDF4, block);
            set(0xDF8, k.frame);
            // Facing and speed are set in the innermost loop because the physics steps may store a
            // new speed, and the next combination must start from the row's own.
            put(kItem + 0x2C, k.facing);
            put(kItem + 0x40, k.vel_x);
            check(fmt::format("{} jp {} contact {} block {:#x} fn {:#x}", k.what, jp, contact, block, fn), fn);
          }
  });
}

TEST_F(OldplonderLockstep, TurnOverTimersFacingsAndAnimationEnds) {
  struct Case {
    const char* what;
    u32 timer;
    f32 facing;
  };
  // A timer of 0 flips the facing, 5 counts on, and 0xFFFFFFFE is -2, which covers a count already
  // below zero. Negating -0.0 or a NaN changes little but the sign bit, so these rows depend on
  // facings being stored and compared as bits.
  const Case cases[] = {
      {"flips to the left", 0, 1.0f},       {"flips to the right", 0, -1.0f}, {"counts", 5, 1.0f},
      {"runs negative", 0xFFFFFFFE, -1.0f}, {"flips a NaN", 0, kNaN},         {"flips -0", 0, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 anim : {0u, 1u})
      for (const u16 ready : {u16(0), u16(1)}) {
        set(0xDFC, k.timer);
        put(kItem + 0x2C, k.facing);
        answer(kAnim, anim);
        answer(kSpawn, kBlock);
        rt::write16(bench.cpu(), kItem + 0xE00, ready);
        check(fmt::format("{} anim {} ready {}", k.what, anim, ready), kTurnAnim);
      }
    // The third value is non-zero but not 1, which separates a test for exactly 1 from one for
    // non-zero when the entry picks its language setting.
    for (const u32 jp : {0u, 1u, 2u}) {
      answer(kJp, jp);
      check(fmt::format("{} turn entry jp {}", k.what, jp), kTurnEntry);
    }
  });
}

TEST_F(OldplonderLockstep, StateStepsOverTheirBranches) {
  struct Case {
    const char* what;
    u32 fn;
    u32 air, anim, knock, walk_step, wall, block, timer;
    f32 knock_dir, vel_x;
  };
  // The columns after the routine are air, anim, knock, walk_step, wall, block, timer, knock_dir
  // and vel_x. An anim of 1 means still running and 0 ended. A few values are odd on purpose: an
  // air of 0x101 counts as grounded although its low byte is 1, and a walk_step of 0x100 counts as
  // on the floor although its low byte is 0, so both words must be tested whole.
  const Case cases[] = {
      {"idle entry", kIdleEntry, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"idle anim runs", kIdleAnim, 0, 1, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"idle anim ends", kIdleAnim, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"idle counts", kIdlePhys, 0, 0, 0, 0, 0, 0, 1, 0.0f, 1.0f},
      {"idle counts from the lowest", kIdlePhys, 0, 0, 0, 0, 0, 0, 0x80000000, 0.0f, 1.0f},
      {"idle walks", kIdlePhys, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"idle coll", kIdleColl, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"turn coll", kTurnColl, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"walk coll on the floor, wall", kWalkColl, 0, 0, 0, 1, 1, 0, 0, 0.0f, 1.0f},
      {"walk coll on the floor, no wall", kWalkColl, 0, 0, 0, 0x100, 0, 0, 0, 0.0f, 1.0f},
      {"walk coll standing still", kWalkColl, 0, 0, 0, 1, 1, 0, 0, 0.0f, 0.0f},
      {"walk coll NaN speed", kWalkColl, 0, 0, 0, 1, 1, 0, 0, 0.0f, kNaN},
      {"walk coll falls", kWalkColl, 0, 0, 0, 0, 1, 0, 0, 0.0f, 1.0f},
      {"fall entry", kFallEntry, 0, 0, 0, 0, 0, 0, 5, 0.0f, -3.3f},
      {"fall anim", kFallAnim, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"fall phys", kFallPhys, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"fall coll", kFallColl, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"hurt entry, knocked", kHurtEntry, 0, 0, 1, 0, 0, 0, 0, 0.0f, 1.0f},
      {"hurt entry, not", kHurtEntry, 1, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"hurt anim runs", kHurtAnim, 1, 1, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"hurt anim ends aloft", kHurtAnim, 1, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"hurt anim ends grounded, turns", kHurtAnim, 0, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f},
      {"hurt anim ends, air flag 2", kHurtAnim, 2, 0, 0, 0, 0, 0, 0, -1.0f, 1.0f},
      {"hurt phys aloft", kHurtPhys, 1, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"hurt phys grounded", kHurtPhys, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"hurt coll aloft", kHurtColl, 1, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"hurt coll grounded", kHurtColl, 0x101, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"leave hurt, same direction", kLeaveHurt, 0, 0, 0, 0, 0, 0, 0, 1.0f, 1.0f},
      {"leave hurt, other direction", kLeaveHurt, 0, 0, 0, 0, 0, 0, 0, -1.0f, 1.0f},
      {"leave hurt, NaN direction", kLeaveHurt, 0, 0, 0, 0, 0, 0, 0, kNaN, 1.0f},
      {"lunge entry", kLungeEntry, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"lunge entry with a block", kLungeEntry, 0, 0, 0, 0, 0, kBlock, 0, 0.0f, 1.0f},
      {"lunge anim runs", kLungeAnim, 0, 1, 0, 0, 0, 0, 5, 0.0f, 1.0f},
      {"lunge anim ends", kLungeAnim, 0, 0, 0, 0, 0, 0, 5, 0.0f, 1.0f},
      {"lunge coll, wall", kLungeColl, 0, 0, 0, 0, 1, 0, 0, 0.0f, 1.0f},
      {"lunge coll, still", kLungeColl, 0, 0, 0, 0, 1, 0, 0, 0.0f, -0.0f},
      {"lunge coll, no wall", kLungeColl, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"turn phys", kTurnPhys, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"held entry paired", kHeldEntry, 0, 0, 0, 0, 0, kBlock, 0, 0.0f, 1.0f},
      {"held entry alone", kHeldEntry, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"held anim ends paired", kHeldAnim, 0, 0, 0, 0, 0, kBlock, 0, 0.0f, 1.0f},
      {"held anim runs", kHeldAnim, 0, 1, 0, 0, 0, kBlock, 0, 0.0f, 1.0f},
      {"dropped", kDropped, 0, 0, 0, 0, 0, 0, 6, 0.0f, -2.2f},
      {"thrown", kThrown, 0, 0, 0, 0, 0, 0, 6, 0.0f, 1.0f},
      {"tumble entry", kTumbleEntry, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"destroyed paired", kDestroyed, 0, 0, 0, 0, 0, kBlock, 0, 0.0f, 1.0f},
      {"destroyed alone", kDestroyed, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"flight entry", kFlightEntry, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"flight coll", kFlightColl, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"held phys", 0x802E32B0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"thrown anim runs", 0x802E3364, 0, 1, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"thrown anim ends", 0x802E3364, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"thrown phys", 0x802E33AC, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"thrown coll", 0x802E33DC, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"tumble anim ends", 0x802E3470, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"tumble phys", 0x802E34B8, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"tumble coll", 0x802E34BC, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"flight anim", 0x802E3588, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"flight phys", 0x802E3590, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
      {"forget a GObj", 0x802E3784, 0, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set(0xC0, k.air);
    answer(kAnim, k.anim);
    answer(kKnock, k.knock);
    answer(kWalkStep, k.walk_step);
    answer(kWall, k.wall);
    answer(kContact, 0);
    answer(kJp, 0);
    set(0xDF4, k.block);
    set(0xDFC, k.timer);
    set(0xDEC, 0x11);
    set(0xDCC, 0x6F6F6F6F);
    // The facing two lines on is 1.0, so a knock direction of 1.0 is the same way and -1.0 the
    // other. NaN equals neither and covers the unequal branch.
    put(kItem + 0xCCC, k.knock_dir);
    put(kItem + 0x2C, 1.0f);
    put(kItem + 0x30, -1.0f);
    put(kItem + 0x40, k.vel_x);
    put(kItem + 0x44, -0.7f);
    // The edges are far outside the item's position of 12.5 and -3.0, and the root of 100 is past
    // the release distance of 20. A step that runs the block check with a paired block thus takes
    // the release.
    put_answer(kRight, 1e6);
    put_answer(kLeft, -1e6);
    put_answer(kTop, 1e6);
    put_answer(kBottom, -1e6);
    put_answer(kRoot, 100.0);
    // With ready at 0, a step that goes on to the walk start spawns no block. The walk start's own
    // test covers the spawn.
    rt::write16(bench.cpu(), kItem + 0xE00, 0);
    check(k.what, k.fn);
  });
}

TEST_F(OldplonderLockstep, BlastZoneAndBlockCheckOverEdgesDistancesAndStates) {
  struct Zone {
    const char* what;
    f32 x, y;
    u32 flag_word;
  };
  // Positions on an edge and just past it show whether the comparison is strict; 100.00001 is
  // stored as the next single-precision value above 100. A NaN position compares false with all
  // four edges. The first row's flag word has other bits set but not 0x10000000, so that bit alone
  // must decide.
  const Zone zones[] = {
      {"inside", 0.0f, 0.0f, 0x6F6F6F6F},          {"on the right edge", 100.0f, 0.0f, 0},
      {"past the right", 100.00001f, 0.0f, 0},     {"on the left edge", -100.0f, 0.0f, 0},
      {"past the left", -100.5f, 0.0f, 0},         {"past the top", 0.0f, 80.5f, 0},
      {"past the bottom", 0.0f, -60.5f, 0},        {"NaN position", kNaN, kNaN, 0},
      {"already leaving", 0.0f, 0.0f, 0x10000000},
  };
  struct Distance {
    const char* what;
    f64 root;
  };
  // The distances meet the push range of 6.5 and the release distance of 20.0 exactly, then pass
  // the second by as little as possible: 20.000001 is still above 20 once rounded to single
  // precision.
  const Distance distances[] = {
      {"near", 1.0},
      {"at the push range", 6.5},
      {"between", 10.0},
      {"at the release", 20.0},
      {"past the release", 20.000001},
      {"NaN", std::numeric_limits<f64>::quiet_NaN()},
  };
  both_fp_modes::for_cases_in_both_fp_modes(zones, [&](const Zone& z) {
    for (const Distance& d : distances)
      for (const u32 block : {0u, kBlock})
        for (const u32 state : {7u, 2u}) {
          put(kItem + 0x4C, z.x);
          put(kItem + 0x50, z.y);
          put(kItem + 0x54, 0.25f);
          // The push is this speed times the factor of the state: -1.75 * 0.75 = -1.3125 when
          // walking, in state 2, and -1.75 * 1.3 when lunging, in state 7. The second product is
          // inexact.
          put(kItem + 0x40, -1.75f);
          set(0xDCC, z.flag_word);
          set(0xDF4, block);
          set(0x24, state);
          put(kBlockPos, 3.5f);
          put(kBlockPos + 4, -2.0f);
          put(kBlockPos + 8, 0.125f);
          put_answer(kRight, 100.0);
          put_answer(kLeft, -100.0);
          put_answer(kTop, 80.0);
          put_answer(kBottom, -60.0);
          put_answer(kRoot, d.root);
          const std::string what = fmt::format("{} {} block {:#x} state {}", z.what, d.what, block, state);
          check(what, kCheck);
          // The defeat's collision step gets the same zones, distances and pairings. The loop puts
          // nothing back in between, so the inputs are set again at the start of the next round.
          check(what + " (defeat coll)", kFlightColl);
        }
  });
  // With r3 at 0 the routine must return without following the pointer. The pairing word is set
  // before both calls, so each of them starts from a paired item.
  for (const u32 r3 : {0u, kGObj}) {
    set(0xDF4, kBlock);
    check(fmt::format("unpair r3 {:#x}", r3), kUnpair, r3);
  }
}

}  // namespace
}  // namespace item_oldplonder_lockstep_test
}  // namespace korv::game::item_oldplonder_lockstep_test
