// Hestor's kind hooks read from their contracts: the boomerang accessor, the
// reset at spawn and its store order, the clone kind's attribute set-up, the
// rebuild from the master copy with the model scale, the two clean-up
// callbacks, the held-item hooks of both forms (a heavy answer other than 1,
// flags with only high bits), the knockback hooks and the stopped hit's push
// back (master factor, signed zero directions, sound).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "stub_call_args.h"

namespace korv::game::ft_hestor_hooks {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using testing::kStackTop;

// Guest addresses of the blocks the constructor links together. The fighter's 0x10C leads to
// kKindData, whose word at 4 leads to the master; 0x2D8 holds the buffer and 0x2D4 the live block.
// The blocks lie 0x1000 apart and 0xE0 bytes are filled in each, so a copy that runs too far still
// lands in memory that belongs to one block alone.
constexpr u32 kKindData = 0x80630000, kMaster = 0x80631000, kBuffer = 0x80632000, kLive = 0x80633000;
constexpr u32 kHeld = 0x80720000;

// Entry points under test. Most are handed to run(), but kPickup and kDrop are also planted as
// callees of their second forms, so those tests see only the arguments that reach them.
constexpr u32 kBoomerangExists = 0x800EAD64, kOnDeath = 0x800EAD84, kOnLoadForDovrel = 0x800EAE04;
constexpr u32 kKnockOut = 0x800EAF38, kCleanUp = 0x800EAF58, kPickupExt = 0x800EAFA4, kInvisible = 0x800EB018;
constexpr u32 kVisible = 0x800EB060, kDropExt = 0x800EB0A8, kPickup = 0x800EB11C, kDrop = 0x800EB1FC;
constexpr u32 kReload = 0x800EB250, kKnockbackEnter = 0x800EB2AC, kKnockbackExit = 0x800EB2F0;
constexpr u32 kStoppedHit = 0x800EB334;

constexpr u32 kPartState = 0x80074A4C, kSound = 0x80088148, kPushBack = 0x80092ED8, kTether = 0x800D94D8;
constexpr u32 kRemoveBoomerang = 0x800EC06C, kDestroyArrow = 0x800ECD04, kDestroyBow = 0x800ECD58;
constexpr u32 kDrink = 0x80149268, kHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kPartBlend = 0x800704F0, kShow = 0x80070C48, kHide = 0x80070CC4, kPose = 0x80070FB4;

// GoogleTest leaves TestBody pure virtual; the empty override makes the fixture itself a concrete
// class. That lets a test declare `HestorHooks t;` inside its loop and start each case with newly
// built records and a new call list.
struct HestorHooks : ft_state_test::FighterStateFixture {
  void TestBody() override {}
  HestorHooks() {
    f.register_unit("vantor/ft/kinds/ftHestor/fthestor");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kMaster);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x2D4, kLive);
    // Each master word names its own offset, so 0x24 holds 0xC0000024 and a shifted or partial
    // copy shows up at once. The fill covers 56 words while the hooks copy 0xDC bytes, 55 words;
    // the last word at 0xDC is the guard that exposes a copy one word too long.
    for (u32 i = 0; i < 0xE0; i += 4) {
      f.set_u32(kMaster + i, 0xC0000000u + i);
      f.set_u32(kBuffer + i, 0x5A5A5A5Au);
      f.set_u32(kLive + i, 0x6B6B6B6Bu);
    }
    f.set_u32(kFighter + 0x1974, kHeld);
  }
  // Takes an absolute guest address, for the blocks outside the fighter; word() and field() take
  // offsets from kFighter instead.
  u32 at(u32 addr) { return rt::read32(f.cpu(), addr); }
  // The calls as texts; the part-state setter's three arguments in full.
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    // The `:08X` behind the joined range applies to every element, so the three arguments print as
    // eight hex digits each, ready to compare with a literal text.
    for (const testing::StubCall& c : f.calls())
      out.push_back(c.target == 0x80074A4C
                        ? fmt::format("{:08X}({:08X})", c.target, fmt::join(testing::int_args(c, 3), ", "))
                        : testing::call_text(c));
    return out;
  }
};

TEST_F(HestorHooks, BoomerangAccessorAnswersOneForAnyReferenceAndWritesNothing) {
  // The references are picked to break a narrower test than "not zero": 0x80000000 fails a signed
  // greater-than-zero test, and 0x100 fails one that looks at the low byte only. The answer must
  // be exactly 1, not the reference itself.
  for (const auto& [ref, expected] : std::vector<std::pair<u32, u32>>{{0, 0}, {0x80000000, 1}, {1, 1}, {0x100, 1}}) {
    f.set_u32(kFighter + 0x2234, ref);
    f.cpu().regs.gpr[1] = kStackTop;
    run(kBoomerangExists);
    EXPECT_EQ(f.cpu().regs.gpr[3], expected) << ref;
    EXPECT_TRUE(testing::store_texts(log).empty()) << ref;  // no frame either
  }
}

TEST_F(HestorHooks, OnDeathResetsThePartGroupsThenClearsTheReferencesInOrder) {
  // The callee appears once per call site, and site(kOnDeath, n) is the return address expected
  // from the nth entry. Comparing lr therefore shows that three separate calls are made, not one
  // call in a loop.
  plant(kOnDeath, {kPartState, kPartState, kPartState});
  // Fills the seven words from 0x222C to 0x2244 with nonzero values, so a skipped clear stays
  // visible and the one word that must survive, 0x2230, can be told from a cleared one.
  for (u32 off = 0x222C; off <= 0x2244; off += 4) f.set_u32(kFighter + off, 0x80800000 + off);
  run(kOnDeath);
  EXPECT_EQ(calls(), (std::vector<std::string>{"80074A4C(80600000, 00000000, 00000000)",
                                               "80074A4C(80600000, 00000001, 00000000)",
                                               "80074A4C(80600000, 00000002, 00000000)"}));
  const auto parts = f.calls_to(kPartState);
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(parts[n].lr, site(kOnDeath, n));
    EXPECT_EQ(parts[n].sp, kStackTop - 0x18);
  }
  const std::vector<std::string> stores = fighter_stores();
  // Guards the iterator arithmetic below: with fewer than seven stores, end() - 7 would point
  // before the beginning.
  ASSERT_GE(stores.size(), 7u);
  // Only the last seven stores are compared, so they must come after anything else written to the
  // fighter. 0x2238 is cleared twice, the second time between 0x2240 and 0x2244; a tidied-up
  // sequence with one clear fails here although the final memory would be the same.
  EXPECT_EQ(
      std::vector<std::string>(stores.end() - 7, stores.end()),
      (std::vector<std::string>{"8061222C: 00000000", "80612234: 00000000", "80612238: 00000000", "8061223C: 00000000",
                                "80612240: 00000000", "80612238: 00000000", "80612244: 00000000"}));
  EXPECT_EQ(word(0x2230), 0x80802230u);  // the strong-throw flag is kept
  // Ties the reset to the accessor: a fresh reference is planted, the reset runs again, and the
  // accessor must then answer 0.
  f.set_u32(kFighter + 0x2234, 0x80700000);
  run(kOnDeath);
  run(kBoomerangExists);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST_F(HestorHooks, CloneSetUpCopiesItsOwnKindsMasterAndPointsAtTheBuffer) {
  f.cpu().regs.gpr[1] = kStackTop;
  run(kOnLoadForDovrel, kFighter);  // the record, not the GObj
  // The source is reached through the fighter's own kind data and the target is the block at
  // 0x2D8. Afterwards 0x2D4, which the constructor pointed at kLive, must hold the buffer's
  // address.
  for (u32 i = 0; i < 0xDC; i += 4) ASSERT_EQ(at(kBuffer + i), 0xC0000000u + i) << i;
  EXPECT_EQ(at(kBuffer + 0xDC), 0x5A5A5A5Au);  // 0xDC bytes, no more
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(HestorHooks, RebuildCopiesTheMasterAndScalesTheReturnHeightUnlessTheScaleIsOne) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  f.set_f32(kMaster + 0x28, 10.0f);
  struct Case {
    f32 scale;
    u32 height;
  };
  // The expected heights are computed in single precision and compared by bits: 10 stays 10 at
  // scale 1, becomes about 12 at 1.2, -5 at -0.5, and positive zero at 0. Zero and negative scales
  // are multiplied like the others; 1.0 is the sole exception.
  for (const Case& c :
       {Case{1.0f, bits(10.0f)}, Case{1.2f, bits(10.0f * 1.2f)}, Case{-0.5f, bits(-5.0f)}, Case{0.0f, bits(0.0f)}}) {
    set_field(0x38, c.scale);
    run(kReload);
    // A rebuild that scaled the live value again would give about 14.4 at scale 1.2 instead of 12.
    run(kReload);  // from the master copy again, not compounded
    EXPECT_EQ(at(kLive + 0x28), c.height) << c.scale;
    // The neighbours at 0x24 and 0xD8 arrive unscaled, and 0xDC keeps the constructor's fill. The
    // target is the block 0x2D4 points at, so the buffer at 0x2D8 must stay untouched, unlike in
    // the clone set-up.
    EXPECT_EQ(at(kLive + 0x24), 0xC0000024u);
    EXPECT_EQ(at(kLive + 0xD8), 0xC00000D8u);
    EXPECT_EQ(at(kLive + 0xDC), 0x6B6B6B6Bu);
    EXPECT_EQ(word(0x2D4), kLive);  // the pointer stays
    EXPECT_EQ(at(kBuffer), 0x5A5A5A5Au);
  }
  // If a NaN scale were taken for "equal to 1", the height would stay 10.0. Multiplying makes it
  // NaN, which has to be tested with isnan because NaN compares unequal to itself.
  set_field(0x38, nan);
  run(kReload);
  EXPECT_TRUE(std::isnan(single(kLive + 0x28)));  // NaN is not equal to 1.0
}

TEST_F(HestorHooks, KnockOutAndCleanUpCallbacksCallTheRemovalsInOrder) {
  plant(kKnockOut, {kRemoveBoomerang});
  run(kKnockOut);
  EXPECT_EQ(calls(), std::vector<std::string>{"800EC06C(80600000)"});
  EXPECT_EQ(f.calls().at(0).sp, kStackTop - 0x8);
  // Drops the first callback's call, so order() below lists the second callback's five calls
  // alone.
  f.clear_calls();
  plant(kCleanUp, {kRemoveBoomerang, kTether, kDestroyArrow, kDestroyBow, kDrink});
  run(kCleanUp);
  EXPECT_EQ(order(), (std::vector<u32>{kRemoveBoomerang, kTether, kDestroyArrow, kDestroyBow, kDrink}));
  for (const testing::StubCall& c : f.calls()) {
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.sp, kStackTop - 0x18);
  }
}

// The second forms: group 1 only for a heavy answer of exactly 1, group 2
// always, then the plain hook with the flag as received.
TEST_F(HestorHooks, SecondFormsSetTheGroupsAndPassTheFlagOn) {
  struct Case {
    u32 fn, plain, heavy, flag;
    std::vector<std::string> parts;
  };
  // The heavy answers 0, 2 and 0xFFFFFFFF must all skip group 1, which rules out a plain nonzero
  // test. The last argument of the part-state calls is 1 for the pick-up form and 0 for the drop
  // form.
  const Case cases[] = {
      {kPickupExt,
       kPickup,
       1,
       0x80000000,
       {"80074A4C(80600000, 00000001, 00000001)", "80074A4C(80600000, 00000002, 00000001)"}},
      {kPickupExt, kPickup, 0, 0x100, {"80074A4C(80600000, 00000002, 00000001)"}},
      {kPickupExt, kPickup, 2, 0, {"80074A4C(80600000, 00000002, 00000001)"}},
      {kDropExt, kDrop, 1, 0x100, {"80074A4C(80600000, 00000001, 00000000)", "80074A4C(80600000, 00000002, 00000000)"}},
      {kDropExt, kDrop, 0xFFFFFFFF, 0x80000000, {"80074A4C(80600000, 00000002, 00000000)"}},
  };
  for (const Case& c : cases) {
    HestorHooks t;
    t.plant(c.fn, {kHeavy, kPartState, kPartState, c.plain});
    t.answer(kHeavy, c.heavy);
    t.f.cpu().regs.gpr[4] = c.flag;
    t.run(c.fn);
    std::vector<std::string> expected{"8026B2B4(80720000)"};
    expected.insert(expected.end(), c.parts.begin(), c.parts.end());
    const std::vector<std::string> texts = t.calls();
    // One call more than the expected texts: the last is the plain hook, checked by register
    // below. The size has to match first, because the next line cuts off the final element.
    ASSERT_EQ(texts.size(), expected.size() + 1) << c.fn << " heavy " << c.heavy;
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end() - 1), expected);
    const testing::StubCall& plain = t.f.calls().back();
    EXPECT_EQ(plain.target, c.plain);
    EXPECT_EQ(plain.arg(3), kGObj);
    // The flag must arrive as the same word, 0x100 or 0x80000000, and not reduced to 0 or 1, since
    // the plain hooks test the whole word themselves.
    EXPECT_EQ(plain.arg(4), c.flag);
    EXPECT_EQ(plain.sp, kStackTop - 0x20);
    EXPECT_EQ(plain.lr, site(c.fn, 3));
    EXPECT_EQ(t.f.calls_to(kPartState).back().lr, site(c.fn, 2));  // group 2 from the second site
  }
}

TEST_F(HestorHooks, DropPosesSlotOneEmptyAndHidesOnlyWithAFlag) {
  // 0x100 and 0x80000000 have an empty low byte, so a hook that narrowed the flag to a byte would
  // miss the hide call. The pose call with FFFFFFFF, which is -1, comes first whatever the flag.
  for (const u32 flag : {0u, 1u, 0x100u, 0x80000000u}) {
    HestorHooks t;
    t.plant(kDrop, {kPose, kHide});
    t.f.set_u32(kFighter + 0x1974, 0);  // not read
    t.f.cpu().regs.gpr[4] = flag;
    t.run(kDrop);
    std::vector<std::string> expected{"80070FB4(80600000, 00000001, FFFFFFFF)"};
    if (flag) expected.push_back("80070CC4(80600000, 00000001)");
    EXPECT_EQ(t.calls(), expected) << flag;
    for (const testing::StubCall& c : t.f.calls()) EXPECT_EQ(c.sp, kStackTop - 0x20);
  }
}

TEST_F(HestorHooks, ShownAndHiddenHooksActOnlyOnANonHeavyItem) {
  for (const auto& [fn, callee] : std::vector<std::pair<u32, u32>>{{kInvisible, kHide}, {kVisible, kShow}}) {
    // The condition differs from the second forms: here 2 counts as heavy, because only an answer
    // of 0 leads to the show or hide call.
    for (const u32 heavy : {0u, 1u, 2u}) {
      HestorHooks t;
      t.plant(fn, {kHeavy, callee});
      t.answer(kHeavy, heavy);
      t.run(fn);
      std::vector<std::string> expected{"8026B2B4(80720000)"};
      if (heavy == 0) expected.push_back(fmt::format("{:08X}(80600000, 00000001)", callee));
      EXPECT_EQ(t.calls(), expected) << fn << " heavy " << heavy;
    }
  }
}

TEST_F(HestorHooks, PickupMapsTheHoldKindToTheSlotVariant) {
  struct Case {
    u32 heavy, hold, flag;
    std::vector<std::string> after;
  };
  // Hold kinds 1, 2, 3 and 4 map to variants 1, 0, 2 and 3, so the mapping is no simple
  // subtraction. Kinds 0 and 5 make no pose call, yet the flag still shows the part for kind 0.
  // The first row is heavy: the hook stops there, with its flag set, and does not ask for the hold
  // kind.
  const Case cases[] = {
      {1, 1, 1, {}},
      {0, 1, 0, {"80070FB4(80600000, 00000001, 00000001)"}},
      {0, 2, 0, {"80070FB4(80600000, 00000001, 00000000)"}},
      {0, 3, 0, {"80070FB4(80600000, 00000001, 00000002)"}},
      {0, 4, 0x100, {"80070FB4(80600000, 00000001, 00000003)", "80070C48(80600000, 00000001)"}},
      {0, 0, 0x80000000, {"80070C48(80600000, 00000001)"}},
      {0, 5, 0, {}},
  };
  for (const Case& c : cases) {
    HestorHooks t;
    t.plant(kPickup, {kHeavy, kHoldKind, kPose, kShow});
    t.answer(kHeavy, c.heavy);
    t.answer(kHoldKind, c.hold);
    t.f.cpu().regs.gpr[4] = c.flag;
    t.run(kPickup);
    std::vector<std::string> expected{"8026B2B4(80720000)"};
    if (!c.heavy) expected.push_back("8026B320(80720000)");
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(t.calls(), expected) << "hold " << c.hold;
  }
}

TEST_F(HestorHooks, KnockbackHooksBlendBothPartsWithThreeOrZero) {
  // The blend value is kept as text because it prints as a plain number, while integer arguments
  // print as eight hex digits. Part 1 comes before part 0 in both hooks.
  for (const auto& [fn, value] :
       std::vector<std::pair<u32, const char*>>{{kKnockbackEnter, "3"}, {kKnockbackExit, "0"}}) {
    HestorHooks t;
    t.plant(fn, {kPartBlend, kPartBlend});
    t.run(fn);
    EXPECT_EQ(t.calls(), (std::vector<std::string>{fmt::format("800704F0(80600000, 00000001, {})", value),
                                                   fmt::format("800704F0(80600000, 00000000, {})", value)}));
    EXPECT_EQ(t.f.calls().at(0).lr, site(fn, 0));
    EXPECT_EQ(t.f.calls().at(1).lr, site(fn, 1));
  }
}

// The push back: the master copy's factor, the common data's scale, the
// direction's sign (0.0 and -0.0 both count as not negative), the sound.
TEST_F(HestorHooks, StoppedHitPushesBackAgainstTheHitsDirection) {
  for (const f32 direction : {-1.0f, 1.0f, 0.0f, -0.0f}) {
    HestorHooks t;
    t.plant(kStoppedHit, {kPushBack, kSound});
    // Supplies the push-back result in f1, the register for floating-point returns. Times the
    // common scale 2.4 it gives about 6: positive for direction -1, negative for 1, 0.0 and -0.0.
    t.stand_in(kPushBack, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {2.5, 2.5}; });
    t.f.set_u32(kFighter + 0x19A4, 0x80000011);
    t.f.set_f32(kMaster + 0xD8, 0.75f);
    t.f.set_f32(kLive + 0xD8, 9.0f);  // the fighter's copy is not read
    t.common(0x294, 2.4f);
    t.set_field(0x19AC, direction);
    t.run(kStoppedHit);
    const testing::StubCall push = t.f.calls_to(kPushBack).at(0);
    EXPECT_EQ(push.arg(3), 0x80000011u);
    EXPECT_EQ(push.farg(1), 0.75);
    EXPECT_EQ(bits(t.field(0xEC)), bits(direction < 0 ? 2.5f * 2.4f : -(2.5f * 2.4f))) << direction;
    const std::vector<std::string> stores = t.fighter_stores();
    // 806100EC is the fighter's 0xEC. It must be stored exactly twice for every direction, so the
    // comparison covers the number of writes as well as the final value.
    EXPECT_EQ(
        std::count_if(stores.begin(), stores.end(), [](const std::string& s) { return s.rfind("806100EC", 0) == 0; }),
        2);
    const testing::StubCall sound = t.f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(3), kFighter);
    EXPECT_EQ(sound.arg(4), 160106u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kPushBack, kSound}));
  }
}

// The load: animation 72's end frame into the master before the copy, the
// five item kinds in their order from the live block, and the parts set-up
// from the kind's record.
TEST_F(HestorHooks, LoadWritesTheMasterCopiesItAndRegistersTheItems) {
  constexpr u32 kOnLoad = 0x800EAE44, kAnimFind = 0x80085E50, kAnimEnd = 0x8001E8F8, kRegister = 0x8026B3F8;
  constexpr u32 kPartsSetUp = 0x800753D4, kList = 0x80634000, kKindTable = 0x80635000, kKindRecord = 0x80636000;
  // Eight call sites in order: the find, the end frame, five registrations and the parts set-up.
  // The registrations are therefore sites 2 to 6, which is where `2 + n` below comes from.
  plant(kOnLoad, {kAnimFind, kAnimEnd, kRegister, kRegister, kRegister, kRegister, kRegister, kPartsSetUp});
  answer(kAnimFind, 0x80637000);
  stand_in(kAnimEnd, [](rt::Cpu& c) { c.regs.fpr[1] = {41.5, 41.5}; });
  f.set_u32(kKindData + 0x48, kList);
  // Entry i points at 0x80638000 + 0x10 * i. Entries 0 to 4 go to the registrations and entry 6,
  // 0x80638060, to the parts set-up.
  for (u32 i = 0; i < 7; ++i) f.set_u32(kList + 4 * i, 0x80638000 + 0x10 * i);
  // The five kinds sit at scattered offsets. Their values fall from 0x8E to 0x8A in the order of
  // registration, so reading them in order of offset would fail.
  f.set_u32(kMaster + 0x48, 0x8E);
  f.set_u32(kMaster + 0x2C, 0x8D);
  f.set_u32(kMaster + 0xBC, 0x8C);
  f.set_u32(kMaster + 0x0C, 0x8B);
  f.set_u32(kMaster + 0x10, 0x8A);
  f.set_u32(kFighter + 0x4, 0x15);
  // The parts record is found in three steps: the pointer at 0x804D6540 gives a table, the
  // fighter's word at 4 indexes it (0x15 * 4 = 0x54), and the first word of the record found there
  // is the argument.
  f.set_u32(0x804D6540, kKindTable);
  f.set_u32(kKindTable + 4 * 0x15, kKindRecord);
  f.set_u32(kKindRecord, 0x80639000);
  run(kOnLoad);
  const testing::StubCall find = f.calls_to(kAnimFind).at(0);
  EXPECT_EQ(find.arg(3), kFighter);
  EXPECT_EQ(find.arg(4), 72u);
  EXPECT_EQ(f.calls_to(kAnimEnd).at(0).arg(3), 0x80637000u);
  EXPECT_EQ(single(kMaster + 0x54), 41.5f);
  EXPECT_EQ(single(kBuffer + 0x54), 41.5f);  // written before the copy
  for (u32 i = 0; i < 0xDC; i += 4) {
    if (i != 0x54) {
      ASSERT_EQ(at(kBuffer + i), at(kMaster + i)) << i;
    }
  }
  EXPECT_EQ(at(kBuffer + 0xDC), 0x5A5A5A5Au);
  EXPECT_EQ(word(0x2D4), kBuffer);
  const auto registered = f.calls_to(kRegister);
  ASSERT_EQ(registered.size(), 5u);
  const u32 entries[] = {0, 1, 2, 3, 4}, kinds[] = {0x8E, 0x8D, 0x8C, 0x8B, 0x8A};
  for (u32 n = 0; n < 5; ++n) {
    EXPECT_EQ(registered[n].arg(3), 0x80638000 + 0x10 * entries[n]) << n;
    EXPECT_EQ(registered[n].arg(4), kinds[n]) << n;
    EXPECT_EQ(registered[n].lr, site(kOnLoad, 2 + n)) << n;
  }
  const testing::StubCall parts = f.calls_to(kPartsSetUp).at(0);
  EXPECT_EQ(parts.arg(3), kFighter);
  EXPECT_EQ(parts.arg(4), 0x80639000u);
  EXPECT_EQ(parts.arg(5), 0x80638060u);  // entry 6
  EXPECT_EQ(parts.sp, kStackTop - 0x28);
  EXPECT_EQ(byte(0x2224), 0u);  // no status bit for this kind
}

// The hooks shared with other kinds open the frames of Hestor's own.
TEST_F(HestorHooks, SharedHooksOpenTheirFrames) {
  const struct {
    u32 fn, first, frame;
  } cases[] = {{kPickup, kHeavy, 0x28},
               {kVisible, kHeavy, 0x18},
               {kInvisible, kHeavy, 0x18},
               {kKnockbackEnter, kPartBlend, 0x18},
               {kKnockbackExit, kPartBlend, 0x18}};
  for (const auto& c : cases) {
    HestorHooks t;
    t.plant(c.fn, {c.first, kHoldKind, kPose, kShow, kHide, kPartBlend});
    // A heavy answer of 1 ends the pick-up, shown and hidden hooks after their first call. That
    // call is enough, since its stack pointer already shows the size of the frame.
    t.answer(kHeavy, 1);
    t.run(c.fn);
    EXPECT_EQ(t.f.calls().at(0).sp, kStackTop - c.frame) << c.fn;
    // Each hook must give back its whole frame on the way out, including the early return taken
    // for a heavy item.
    EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::ft_hestor_hooks
