// Kerrath's kind hooks on the port fixture, case by case: the load's item
// list read before the copy and its order of stores, the death reset's order
// of stores, the size scaling over factors of 1.0, NaN and others (ten fields,
// one rounding each, in their order), the full-charge test in single
// precision, the slot-0 item hooks over every hold kind, the rate callback's
// rounding, and the grapple-beam model: its scale vector in the frame, the
// dirty-marking conditions, the throw table index, the variadic rate and the
// joint read again before each step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_kerrath_base_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Entry points of the hooks. They also serve as the first argument of site(), which gives the
// return address expected after the hook's n-th planted call.
constexpr u32 kOnDeath = 0x8012832C, kOnLoad = 0x8012837C, kCleanUp = 0x80128428, kOnItemPickup = 0x80128464;
constexpr u32 kOnItemInvisible = 0x80128544, kOnItemVisible = 0x8012858C, kOnItemDrop = 0x801285D4;
constexpr u32 kColourHook = 0x80128628, kLoadSpecialAttrs = 0x80128684, kRateCallback = 0x80128770;
constexpr u32 kGrappleBeam = 0x801287C4;

constexpr u32 kPartsReset = 0x80074A4C, kRegisterItem = 0x8026B3F8, kColour = 0x800BFFD0;
constexpr u32 kShotCleanUp = 0x80129258, kSideCleanUp = 0x8012A640, kGrappleRelease = 0x800D9C98;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4;
constexpr u32 kGetFlags = 0x80364004, kSetRate = 0x8036530C, kAccessory = 0x8007E620, kDirty = 0x803732E8;
constexpr u32 kAddAnim = 0x8036FB5C, kForeach = 0x80364C08, kReqAnim = 0x8036F8BC, kAnimAll = 0x80370928;
// kAssert is planted only for the grapple beam, which checks that an accessory joint exists before
// using it.
constexpr u32 kAttach = 0x8000C2F8, kAssert = 0x80388220;

constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kModel = 0x80644000, kThrowAnims = 0x80645000, kJoint = 0x80646000, kParts = 0x80647000;
constexpr u32 kAttrSize = 0xD4;
// The order is part of the contract: the list gives both which fields scale and the sequence in
// which their stores must appear, so it must not be sorted.
constexpr u32 kScaled[] = {0x08, 0x78, 0x54, 0x58, 0x84, 0x88, 0x8C, 0x90, 0x94, 0x98};

// Steps of 0.37 from 1.1 are mostly inexact in single precision, so a product rounded differently
// shows up in the comparison. Offset 0x08 gives about 4.06.
f32 template_value(u32 offset) { return 1.1f + f32(offset) * 0.37f; }

struct KerrathHooks : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  // Fighter +0x2D4 already names the live block here, so the rebuild and the beam can run without
  // a load before them. Four item entries are enough, since the fifth word is the model.
  KerrathHooks() {
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrath");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x2D4, kBuffer);
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_f32(kTemplate + i, template_value(i));
    for (u32 i = 0; i < 4; ++i) f.set_u32(kItems + 4 * i, 0x80A00080 + i);
    f.set_u32(kItems + 0x10, kModel);
  }
  // Addresses of the last run's 4-byte stores inside [lo, hi), in order,
  // from the store after the last one that touched `after` on.
  std::vector<u32> word_stores(u32 lo, u32 hi, u32 after = 0) const {
    // With `after` left at 0 the scan starts at the beginning of the log. Otherwise the loop keeps
    // moving `from` forward, so the last matching store decides.
    std::size_t from = 0;
    for (std::size_t i = 0; i < log.size(); ++i)
      if (after != 0 && log[i].addr <= after && after < log[i].addr + log[i].data.size()) from = i + 1;
    std::vector<u32> out;
    // Only stores of exactly four bytes count, so narrower or wider ones inside the range are
    // passed over.
    for (std::size_t i = from; i < log.size(); ++i)
      if (log[i].addr >= lo && log[i].addr < hi && log[i].data.size() == 4) out.push_back(log[i].addr);
    return out;
  }
};

TEST_F(KerrathHooks, LoadReadsTheItemListBeforeTheCopyAndStoresInOrder) {
  // The fighter's buffer is the kind data itself: the copy overwrites the
  // list word, and the registrations must still use the list read first.
  f.set_u32(kFighter + 0x2D8, kKindData);
  f.set_u32(kTemplate + 0x04, kTemplate);  // the copied source word stays usable
  // This word lands on the list pointer at kind data +0x48 during the copy. A load that read the
  // pointer afterwards would register items from 0x80700000, which holds none of the expected
  // entries.
  f.set_u32(kTemplate + 0x48, 0x80700000);
  plant(kOnLoad, {kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem});
  f.set_u8(kFighter + 0x2224, 0xFE);
  run(kOnLoad);
  EXPECT_EQ(byte(0x2224), 0xFF);
  EXPECT_EQ(word(0x2D4), kKindData);
  // Proves the copy really replaced the list pointer, without which the item checks below would
  // show nothing about the order of reading.
  EXPECT_EQ(rt::read32(f.cpu(), kKindData + 0x48), 0x80700000u);
  EXPECT_EQ(single(kKindData + 0xD0), template_value(0xD0));
  EXPECT_EQ(rt::read32(f.cpu(), kKindData + 0xD4), 0u);  // 212 bytes, no more
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80A00080 + i);
    EXPECT_EQ(items[i].arg(4), 93 + i);
    // The return address ties each registration to its own call site, so swapped or looped calls
    // are caught even when the arguments match.
    EXPECT_EQ(items[i].lr, site(kOnLoad, i));
  }
  // The flag byte is written before the block's address.
  const auto stores = fighter_stores();
  // Each logged store is text starting with the address in eight hex digits. The fighter lies at
  // 0x80610000, so +0x2224 reads 80612224.
  ASSERT_GE(stores.size(), 2u);
  EXPECT_EQ(stores.front().substr(0, 8), "80612224");
  EXPECT_EQ(stores.back().substr(0, 8), "806102D4");
}

TEST_F(KerrathHooks, DeathClearsSixVariablesInOrder) {
  plant(kOnDeath, {kPartsReset});
  // Garbage in registers 4 and 5 means the zeros seen by kPartsReset must have been put there by
  // the hook.
  f.cpu().regs.gpr[4] = 0x80808080;
  f.cpu().regs.gpr[5] = 0x80808080;
  run(kOnDeath);  // all already zero: each is still written
  const auto call = f.calls_to(kPartsReset).at(0);
  EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(call.arg(4), 0u);
  EXPECT_EQ(call.arg(5), 0u);
  // The order is not by address: 0x2244 is cleared before 0x223C, and the byte at 0x2240 comes
  // last.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"8061222C: 00000000", "80612230: 00000000", "80612238: 00000000",
                                      "80612244: 00000000", "8061223C: 00000000", "80612240: 00"}));
}

// Scaling is skipped only when the size equals 1.0 exactly. There is no tolerance, so the next
// single above 1.0 already scales, and NaN scales because it compares unequal to everything.
TEST(KerrathSizeScaling, ScalesTenFieldsOnceEachInOrder) {
  struct Case {
    const char* what;
    f32 size;
    bool scales;
  } const cases[] = {
      {"normal size", 1.0f, false},
      {"double size", 2.0f, true},
      {"just above normal", std::nextafter(1.0f, 2.0f), true},
      {"small", 0.3f, true},
      {"negative", -1.0f, true},
      {"NaN compares unequal", std::numeric_limits<f32>::quiet_NaN(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture per case keeps the store log and the live block of one case out of the next.
    KerrathHooks t;
    // The live block held other values: the copy must replace all of them.
    for (u32 i = 0; i < kAttrSize; i += 4) t.f.set_u32(kBuffer + i, 0xDEADBEEF);
    t.set_field(0x38, c.size);
    // An empty list states that the rebuild calls nothing, the copy included.
    t.plant(kLoadSpecialAttrs, {});
    t.run(kLoadSpecialAttrs);
    for (u32 i = 0; i < kAttrSize; i += 4) {
      bool listed = false;
      for (const u32 o : kScaled) listed |= o == i;
      // One single-precision product per listed field: at size 2.0, +0x08 goes from about 4.06 to
      // about 8.12, while an unlisted field keeps the template's value.
      const f32 want = listed && c.scales ? template_value(i) * c.size : template_value(i);
      const f32 got = t.single(kBuffer + i);
      // NaN never equals itself, so the listed fields of the NaN case need a check of their own.
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << std::hex << i;
      else
        EXPECT_EQ(got, want) << std::hex << i;
    }
    EXPECT_EQ(t.word(0x2D4), kBuffer);
    // Stays empty at size 1.0, so the test also demands that no field is stored again after the
    // copy, not even with the same value.
    std::vector<u32> want_order;
    if (c.scales)
      for (const u32 o : kScaled) want_order.push_back(kBuffer + o);
    // After the copy (whose last bytes are those of +0xD0).
    EXPECT_EQ(t.word_stores(kBuffer, kBuffer + kAttrSize, kBuffer + 0xD3), want_order);
  }
}

// The level is read as a signed integer, converted to single and compared for equality. 0xFFFFFFFF
// therefore matches -1.0, and 16777217 matches 16777216.0 because a single cannot hold the odd
// number.
TEST(KerrathFullCharge, ComparesTheLevelAsASingle) {
  struct Case {
    const char* what;
    u32 level;
    f32 full;
    bool colour;
  } const cases[] = {
      {"full", 5, 5.0f, true},
      {"below", 4, 5.0f, false},
      {"half level never matches", 5, 5.5f, false},
      {"negative level signed", 0xFFFFFFFF, -1.0f, true},
      {"top bit", 0x80000000, -2147483648.0f, true},
      {"rounded to single first", 16777217, 16777216.0f, true},
      {"NaN", 0, std::numeric_limits<f32>::quiet_NaN(), false},
      {"zero", 0, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathHooks t;
    constexpr u32 kAttrs = 0x80648000;
    t.plant(kColourHook, {kColour});
    t.f.set_u32(kFighter + 0x2D4, kAttrs);
    t.f.set_f32(kAttrs + 0x18, c.full);
    t.f.set_u32(kFighter + 0x2230, c.level);
    // The colour call must pass 0 as its third argument. Garbage in register 5 shows that the hook
    // sets it.
    t.f.cpu().regs.gpr[5] = 0x80808080;
    t.run(kColourHook);
    const auto calls = t.f.calls_to(kColour);
    ASSERT_EQ(calls.size(), c.colour ? 1u : 0u);
    if (c.colour) {
      EXPECT_EQ(calls[0].arg(3), kFighter);
      EXPECT_EQ(calls[0].arg(4), 0x35u);
      EXPECT_EQ(calls[0].arg(5), 0u);
    }
  }
}

TEST_F(KerrathHooks, InterruptionCallsThreeCleanUpsWithTheGObj) {
  plant(kCleanUp, {kShotCleanUp, kSideCleanUp, kGrappleRelease});
  stand_in(kShotCleanUp, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x11; });
  stand_in(kSideCleanUp, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x22; });
  run(kCleanUp);
  // Asserted rather than expected, since the loop below indexes three calls.
  ASSERT_EQ(order(), (std::vector<u32>{kShotCleanUp, kSideCleanUp, kGrappleRelease}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(f.calls()[i].arg(3), kGObj) << i;
    EXPECT_EQ(f.calls()[i].lr, site(kCleanUp, u32(i))) << i;
  }
}

// Kinds 1 to 4 map to variants 1, 0, 2 and 3, and other kinds select none. 0x80000001 must not
// pass for kind 1, so the whole word is compared.
TEST(KerrathItemHooks, SlotZeroOverEveryHoldKind) {
  struct Case {
    u32 kind;
    int variant;  // -1: no variant call
  } const cases[] = {{1, 1}, {2, 0}, {3, 2}, {4, 3}, {0, -1}, {5, -1}, {0x80000001, -1}, {0xFFFFFFFF, -1}};
  for (const Case& c : cases) {
    // The flag decides only whether the slot is shown; the variant is set either way. Using the
    // top bit alone shows that the full register is tested.
    for (const u32 flag : {0u, 0x80000000u}) {
      SCOPED_TRACE(c.kind);
      SCOPED_TRACE(flag);
      KerrathHooks t;
      // Fighter +0x1974 holds the held item, which both item queries must receive.
      t.f.set_u32(kFighter + 0x1974, 0x80650000);
      t.plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
      t.answer(kHoldKind, c.kind);
      t.f.cpu().regs.gpr[4] = flag;
      t.run(kOnItemPickup);
      EXPECT_EQ(t.f.calls_to(kIsHeavy).at(0).arg(3), 0x80650000u);
      EXPECT_EQ(t.f.calls_to(kHoldKind).at(0).arg(3), 0x80650000u);
      const auto variants = t.f.calls_to(kSetVariant);
      // None or exactly one: a kind that fell through into the next case would give two calls.
      ASSERT_EQ(variants.size(), c.variant < 0 ? 0u : 1u);
      if (c.variant >= 0) {
        EXPECT_EQ(variants[0].arg(3), kGObj);
        EXPECT_EQ(variants[0].arg(4), 0u);
        EXPECT_EQ(variants[0].arg(5), u32(c.variant));
      }
      const auto shows = t.f.calls_to(kShowSlot);
      ASSERT_EQ(shows.size(), flag ? 1u : 0u);
      if (flag) {
        EXPECT_EQ(shows[0].arg(3), kGObj);
        EXPECT_EQ(shows[0].arg(4), 0u);
      }
    }
  }
}

TEST_F(KerrathHooks, HeavyItemsAndTheDrop) {
  f.set_u32(kFighter + 0x1974, 0x80650000);
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  // Any nonzero answer means heavy, here with the top bit alone. Each of the three hooks must then
  // stop after its query.
  answer(kIsHeavy, 0x80000000);
  f.cpu().regs.gpr[4] = 1;
  for (const u32 fn : {kOnItemPickup, kOnItemVisible, kOnItemInvisible}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kIsHeavy, kIsHeavy}));
  for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), 0x80650000u);

  f.clear_calls();
  answer(kIsHeavy, 0);
  run(kOnItemVisible);
  run(kOnItemInvisible);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kShowSlot, kIsHeavy, kHideSlot}));
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[3].arg(4), 0u);

  // The drop never asks about the item.
  for (const u32 flag : {0u, 0x100u}) {
    f.clear_calls();
    f.cpu().regs.gpr[4] = flag;
    run(kOnItemDrop);
    ASSERT_EQ(order(), flag ? (std::vector<u32>{kSetVariant, kHideSlot}) : (std::vector<u32>{kSetVariant}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), 0u);
    EXPECT_EQ(f.calls()[0].arg(5), 0xFFFFFFFFu);
    if (flag) {
      EXPECT_EQ(f.calls()[1].arg(4), 0u);
    }
  }
}

TEST_F(KerrathHooks, RateCallbackRoundsTheRateToSingle) {
  plant(kRateCallback, {kGetFlags, kSetRate});
  // 0.1 has different values in double and in single precision, so the check on kSetRate shows
  // that the callback rounds before passing it on.
  f.cpu().regs.fpr[1] = {0.1, 0.1};
  answer(kGetFlags, 0xDFFFFFFF);  // every bit but the frozen one
  run(kRateCallback, 0x80A60000);
  EXPECT_EQ(f.calls_to(kGetFlags).at(0).arg(3), 0x80A60000u);
  const auto rate = f.calls_to(kSetRate).at(0);
  EXPECT_EQ(rate.arg(3), 0x80A60000u);
  EXPECT_EQ(rate.farg(1), f64(f32(0.1)));
  EXPECT_EQ(rate.lr, site(kRateCallback, 1));
  f.clear_calls();
  answer(kGetFlags, 0x20000000);
  run(kRateCallback, 0x80A60000);
  EXPECT_EQ(order(), (std::vector<u32>{kGetFlags}));
  f.clear_calls();
  // A null joint makes no call at all, not even the flag query.
  run(kRateCallback, 0);
  EXPECT_TRUE(f.calls().empty());
}

// Adds to the hooks the model record: +0 the joint description, +4 the throw table, +8 and +12 the
// model's own animations. Both assert sites are planted so that later sites keep their numbers;
// kDirty is number 3.
struct KerrathGrappleModel : KerrathHooks {
  KerrathGrappleModel() {
    plant(kGrappleBeam,
          {kAccessory, kAssert, kAssert, kDirty, kAddAnim, kAddAnim, kForeach, kReqAnim, kAnimAll, kAttach});
    stand_in(kAccessory, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x20A0, kJoint); });
    // The throw ends the run at the failed check. Returning would let the code go on with a null
    // joint.
    stand_in(kAssert, [](rt::Cpu&) { throw 1; });
    f.set_u32(kModel, 0x80A10000);
    f.set_u32(kModel + 4, kThrowAnims);
    f.set_u32(kModel + 8, 0x80A20000);
    f.set_u32(kModel + 12, 0x80A30000);
    // Eight entries for the throw states 219 to 226, each with a value of its own so that the
    // index can be read back from the argument.
    for (u32 i = 0; i < 8; ++i) f.set_u32(kThrowAnims + 4 * i, 0x80A40000 + i);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x330, 0x80A50000);
    set_field(0x38, 1.25f);
  }
  // The state goes in register 4 and the rate in both halves of floating-point register 1, which
  // holds a pair.
  void run_beam(u32 state, f64 rate) {
    f.cpu().regs.gpr[4] = state;
    f.cpu().regs.fpr[1] = {rate, rate};
    run(kGrappleBeam);
  }
};

TEST_F(KerrathGrappleModel, BuildsScalesAnimatesAndAttaches) {
  f.set_u32(kJoint + 0x14, 0);
  // Under the PowerPC calling convention, a variadic call marks float arguments in the condition
  // register. Clearing it first means the mark seen at kForeach was set by the beam code.
  f.cpu().regs.cr = 0;
  run_beam(219, 0.7);
  ASSERT_EQ(order(), (std::vector<u32>{kAccessory, kDirty, kAddAnim, kAddAnim, kForeach, kReqAnim, kAnimAll, kAttach}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), kFighter);
  EXPECT_EQ(c[0].arg(4), 0x80A10000u);
  EXPECT_EQ(c[1].arg(3), kJoint);
  EXPECT_EQ(c[1].lr, site(kGrappleBeam, 3));
  EXPECT_EQ(c[2].arg(3), kJoint);
  EXPECT_EQ(c[2].arg(4), 0x80A20000u);
  EXPECT_EQ(c[2].arg(5), 0x80A30000u);
  EXPECT_EQ(c[2].arg(6), 0u);
  EXPECT_EQ(c[2].lr, site(kGrappleBeam, 4));
  EXPECT_EQ(c[3].arg(4), 0x80A40000u);  // state 219: entry 0
  EXPECT_EQ(c[3].arg(5), 0u);
  EXPECT_EQ(c[3].arg(6), 0u);
  EXPECT_EQ(c[3].lr, site(kGrappleBeam, 5));
  EXPECT_EQ(c[4].arg(3), kJoint);
  EXPECT_EQ(c[4].arg(4), 6u);
  EXPECT_EQ(c[4].arg(5), 0xFB7Fu);
  EXPECT_EQ(c[4].arg(6), kRateCallback);
  EXPECT_EQ(c[4].arg(7), 1u);
  // The callback does the rounding to single, so the beam itself must hand the double over
  // unchanged.
  EXPECT_EQ(c[4].farg(1), 0.7);  // passed on unrounded
  EXPECT_TRUE(c[4].float_args());
  EXPECT_EQ(c[5].arg(3), kJoint);
  EXPECT_EQ(c[5].farg(1), 0.0);
  EXPECT_EQ(c[6].arg(3), kJoint);
  EXPECT_EQ(c[7].arg(3), kJoint);
  EXPECT_EQ(c[7].arg(4), 0x80A50000u);
  // The scale vector in the frame, z, y, x, then copied to the joint.
  const u32 sp = testing::kStackTop - 64;
  // The frame is 64 bytes and the vector fills +0x18 to +0x23. The stores run from the highest
  // address down.
  EXPECT_EQ(word_stores(sp + 0x18, sp + 0x24), (std::vector<u32>{sp + 0x20, sp + 0x1C, sp + 0x18}));
  for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single(kJoint + o), 1.25f);
}

TEST_F(KerrathGrappleModel, EachThrowStateTakesItsEntry) {
  // Includes both ends of the table: 219 takes entry 0 and 226 takes entry 7.
  for (const u32 state : {219u, 220u, 223u, 226u}) {
    f.clear_calls();
    run_beam(state, 1.0);
    EXPECT_EQ(f.calls_to(kAddAnim).at(1).arg(4), 0x80A40000 + (state - 219));
  }
}

// Bit 0x02000000 always skips the marking. Without it, the call is made when 0x00800000 is set or
// 0x40 is clear. 0xFD7FFFBF lacks all three bits and marks; adding 0x40 gives 0xFD7FFFFF, which
// does not.
TEST(KerrathGrappleBeam, MarksTheMatrixDirtyUnlessSkippedOrAlreadyDirty) {
  struct Case {
    u32 flags;
    bool dirty;
  } const cases[] = {{0, true},           {0x40, false},       {0x00800000, true}, {0x00800040, true},
                     {0x02000000, false}, {0x02800040, false}, {0xFD7FFFBF, true}, {0xFD7FFFFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    KerrathGrappleModel t;
    t.f.set_u32(kJoint + 0x14, c.flags);
    t.run_beam(219, 1.0);
    EXPECT_EQ(t.f.calls_to(kDirty).size(), c.dirty ? 1u : 0u);
  }
}

TEST_F(KerrathGrappleModel, ReadsTheJointAgainBeforeEachStep) {
  constexpr u32 kOther = 0x80649000;
  // This flag skips the dirty call, leaving seven calls: the accessory, the first animation on the
  // old joint, and five that must use the new one.
  f.set_u32(kJoint + 0x14, 0x02000000);
  // The first animation replaces the accessory joint.
  stand_in(kAddAnim, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x20A0, kOther); });
  run_beam(219, 1.0);
  const auto& c = f.calls();
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[1].arg(3), kJoint);
  for (std::size_t i = 2; i < 7; ++i) EXPECT_EQ(c[i].arg(3), kOther) << i;
}

TEST_F(KerrathGrappleModel, StopsWhenNoAccessoryWasBuilt) {
  stand_in(kAccessory, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x20A0, 0); });
  EXPECT_ANY_THROW(run_beam(219, 1.0));
  const auto stop = f.calls().back();
  ASSERT_EQ(stop.target, kAssert);
  EXPECT_EQ(stop.arg(3), 0x804D3E30u);
  EXPECT_EQ(stop.arg(4), 760u);
  EXPECT_EQ(stop.arg(5), 0x804D3E38u);
  // Site 1 is the first of the two assert sites, directly after the accessory call.
  EXPECT_EQ(stop.lr, site(kGrappleBeam, 1));
}

}  // namespace
}  // namespace korv::game::ft_kerrath_base_test
