// Drazen's kind hooks on the port fixture, case by case: the load's order of
// stores and registration, the copy for the larger kind on a record, the
// re-copy into the live block, the death reset's order of stores, the
// slot-1 item hooks over every hold kind, the knockback floats, the seven
// capture getters (two out of address order) and the backward throw's end
// step over its flag, command variable and held fighter, with facings of
// -0.0 and NaN.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_drazen_base_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Entry points of the hooks under test, as guest addresses. A test hands one to plant together
// with the call sites it contains, and then to run.
constexpr u32 kOnDeath = 0x80132A0C, kPerFrame = 0x80132A64, kLoadForLarger = 0x80132A84, kOnLoad = 0x80132ABC;
constexpr u32 kNothing = 0x80132B38, kOnItemPickup = 0x80132B3C, kOnItemInvisible = 0x80132C1C;
constexpr u32 kOnItemVisible = 0x80132C64, kOnItemDrop = 0x80132CAC, kLoadSpecialAttrs = 0x80132D00;
constexpr u32 kKnockbackEnter = 0x80132D38, kKnockbackExit = 0x80132D7C, kThrowEnd = 0x80132E30;

constexpr u32 kPartsReset = 0x80074A4C, kRefill = 0x80134D78, kRegisterItem = 0x8026B3F8;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48;
constexpr u32 kHideSlot = 0x80070CC4, kBlend = 0x800704F0, kGrabEnd = 0x8007E2F4, kThrow = 0x800DE2A8;
constexpr u32 kThrown = 0x800DE7C0;

// Guest blocks kept apart from one another and from the fighter record, so a copy into the wrong
// one shows up. kBuffer is the storage the load fills; kLive is used where a test points +0x2D4 at
// a block itself.
constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kLive = 0x80644000, kVictim = 0x80660080;

// Gives each copied word its own value. Offsets go up by 4, so values go up by 3: offset 0 gives
// -3.25, 4 gives -0.25 and 0x9C gives 113.75. All are exact in single precision and none is zero,
// so plain equality works and a skipped word stands out against cleared memory.
f32 template_value(u32 offset) { return -3.25f + f32(offset) * 0.75f; }

// Serves both as a fixture and as a plain object. gtest leaves TestBody pure virtual, so the empty
// override is what lets a TEST build a fresh one for each row.
struct DrazenHooks : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  // Lays out the pointer chain the hooks follow: fighter +0x10C leads to the kind data, whose +4
  // is the attribute template and whose +0x48 is the item list. +0x2D8 holds the storage block.
  // +0x2D4 is left at zero, so a test that needs a live block must set it first.
  DrazenHooks() {
    f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazen");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kItems, 0x80A00080);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    for (u32 i = 0; i < 0xA0; i += 4) f.set_f32(kTemplate + i, template_value(i));
    // The held item's pointer. The pickup and visibility tests expect this value as the first
    // argument of the item queries.
    f.set_u32(kFighter + 0x1974, 0x80650000);
  }
};

TEST_F(DrazenHooks, LoadCopiesStoresTheBlockRegistersTheFlameThenSetsTheFlag) {
  plant(kOnLoad, {kRegisterItem});
  // 0xBF is every bit but 0x40. Ending at 0xFF shows that 0x40 is added and the other seven bits
  // survive; a plain store of 0x40 would fail.
  f.set_u8(kFighter + 0x2226, 0xBF);
  u32 live_at_call = 0;
  u8 flag_at_call = 0;
  stand_in(kRegisterItem, [&](rt::Cpu& cpu) {
    live_at_call = rt::read32(cpu, kFighter + 0x2D4);
    flag_at_call = rt::read8(cpu, kFighter + 0x2226);
  });
  run(kOnLoad);
  EXPECT_EQ(live_at_call, kBuffer);
  EXPECT_EQ(flag_at_call, 0xBF);
  EXPECT_EQ(byte(0x2226), 0xFF);
  for (u32 i = 0; i < 0xA0; i += 4) EXPECT_EQ(single(kBuffer + i), template_value(i)) << i;
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0xA0), 0u);  // 160 bytes, no more
  const auto reg = f.calls_to(kRegisterItem).at(0);
  EXPECT_EQ(reg.arg(3), 0x80A00080u);
  EXPECT_EQ(reg.arg(4), 100u);
  // The whole list is compared, so one more store to the record, or the two swapped, fails here.
  // The forty copied words go to the buffer and do not appear.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"806102D4: 80642000", "80612226: FF"}));
}

// Unlike the load, this entry is given the fighter record itself, so it runs on a second record
// with its own kind data, template and buffer. A port that went through the fixture's GObj would
// fill the wrong block.
TEST_F(DrazenHooks, TheLargerKindsCopyTakesARecordAndMakesNoCallNorFlag) {
  constexpr u32 kOther = 0x80650000;
  constexpr u32 kOtherKind = 0x80670000, kOtherTemplate = 0x80671000, kOtherBuffer = 0x80672000;
  f.set_u32(kOther + 0x10C, kOtherKind);
  f.set_u32(kOtherKind + 4, kOtherTemplate);
  f.set_u32(kOther + 0x2D8, kOtherBuffer);
  // These patterns are minus zero and small negative denormals. They compare equal only if the
  // words arrive bit for bit, so a copy that rounds or flushes denormals fails.
  for (u32 i = 0; i < 0xA0; i += 4) f.set_u32(kOtherTemplate + i, 0x80000000 + i);
  // Starts clear so that the 0x40 bit set by the ordinary load would be noticed.
  f.set_u8(kOther + 0x2226, 0);
  plant(kLoadForLarger, {});
  run(kLoadForLarger, kOther);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read32(f.cpu(), kOther + 0x2D4), kOtherBuffer);
  for (u32 i = 0; i < 0xA0; i += 4) EXPECT_EQ(rt::read32(f.cpu(), kOtherBuffer + i), 0x80000000 + i) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kOther + 0x2226), 0);
  EXPECT_EQ(word(0x2D4), 0u);  // the GObj's fighter is not touched
}

// The destination is read from +0x2D4, while the first load takes it from +0x2D8. Both point at
// different blocks here; the storage must stay zero and the pointer itself must not be rewritten.
TEST_F(DrazenHooks, ReloadFillsTheLiveBlockNotTheStorage) {
  f.set_u32(kFighter + 0x2D4, kLive);
  plant(kLoadSpecialAttrs, {});
  run(kLoadSpecialAttrs);
  EXPECT_EQ(word(0x2D4), kLive);
  for (u32 i = 0; i < 0xA0; i += 4) EXPECT_EQ(single(kLive + i), template_value(i)) << i;
  EXPECT_EQ(rt::read32(f.cpu(), kLive + 0xA0), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer), 0u);
  EXPECT_TRUE(fighter_stores().empty());
}

// The three fields come from the live block: +0x00 goes to +0x18B0, +0x10 to +0x222C and +0x18 to
// +0x2230. The values are a denormal, 123.5 (0x42F70000) and a signalling NaN, so any arithmetic
// on the way would alter at least one.
TEST_F(DrazenHooks, DeathResetsThreeFieldsInOrderAfterThePartsReset) {
  f.set_u32(kFighter + 0x2D4, kLive);
  f.set_u32(kLive + 0x00, 0x80000001);  // bit patterns copied as they are
  f.set_f32(kLive + 0x10, 123.5f);
  f.set_u32(kLive + 0x18, 0xFF800001);
  plant(kOnDeath, {kPartsReset});
  // The block's address is read before the call: a change by the callee
  // does not count.
  u32 before_call = 0;
  // Repoints +0x2D4 at kBuffer, which holds zeros. If the hook fetched the pointer again after the
  // call, the three fields would come out as zero. This write is also the first entry in the
  // expected store list.
  stand_in(kPartsReset, [&](rt::Cpu& cpu) {
    before_call = rt::read32(cpu, kFighter + 0x18B0);
    rt::write32(cpu, kFighter + 0x2D4, kBuffer);
  });
  f.set_u32(kFighter + 0x18B0, 0x11111111);
  // Fills the argument registers with junk, so the zeros expected in the call can only come from
  // the hook setting them.
  f.cpu().regs.gpr[4] = 0x80808080;
  f.cpu().regs.gpr[5] = 0x80808080;
  run(kOnDeath);
  EXPECT_EQ(before_call, 0x11111111u);
  const auto call = f.calls_to(kPartsReset).at(0);
  EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(call.arg(4), 0u);
  EXPECT_EQ(call.arg(5), 0u);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"806102D4: 80642000", "806118B0: 80000001",
                                                        "8061222C: 42F70000", "80612230: FF800001"}));
}

TEST_F(DrazenHooks, PerKindHookAndTheEmptyFunction) {
  plant(kPerFrame, {kRefill});
  run(kPerFrame);
  ASSERT_EQ(f.calls_to(kRefill).size(), 1u);
  EXPECT_EQ(f.calls_to(kRefill)[0].arg(3), kGObj);
  // The call list carries over from one run to the next, so it is emptied before checking that the
  // second function makes no call.
  f.clear_calls();
  plant(kNothing, {});
  run(kNothing);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(log.empty());
}

// Kinds 1, 2, 3 and 4 map to variants 1, 0, 2 and 3, and other kinds leave the variant alone.
// 0x80000002 is there because its low bits look like kind 2: the whole word has to be compared.
TEST(DrazenItemHooks, SlotOneOverEveryHoldKind) {
  struct Case {
    u32 kind;
    int variant;  // -1: no variant call
  } const cases[] = {{1, 1}, {2, 0}, {3, 2}, {4, 3}, {0, -1}, {5, -1}, {0x80000002, -1}, {0xFFFFFFFF, -1}};
  for (const Case& c : cases) {
    // The hook's second argument decides whether the slot is shown, whatever the kind. 0x80000000
    // counts as set although its low bits are clear and it is negative as a signed word.
    for (const u32 flag : {0u, 0x80000000u}) {
      SCOPED_TRACE(c.kind);
      SCOPED_TRACE(flag);
      DrazenHooks t;
      // The list names call sites, not calls made. Each of the four kinds has its own site for
      // kSetVariant, though at most one is reached in a run.
      t.plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
      t.answer(kHoldKind, c.kind);
      t.f.cpu().regs.gpr[4] = flag;
      t.run(kOnItemPickup);
      EXPECT_EQ(t.f.calls_to(kIsHeavy).at(0).arg(3), 0x80650000u);
      EXPECT_EQ(t.f.calls_to(kHoldKind).at(0).arg(3), 0x80650000u);
      const auto variants = t.f.calls_to(kSetVariant);
      ASSERT_EQ(variants.size(), c.variant < 0 ? 0u : 1u);
      if (c.variant >= 0) {
        EXPECT_EQ(variants[0].arg(3), kGObj);
        EXPECT_EQ(variants[0].arg(4), 1u);
        EXPECT_EQ(variants[0].arg(5), u32(c.variant));
      }
      const auto shows = t.f.calls_to(kShowSlot);
      ASSERT_EQ(shows.size(), flag ? 1u : 0u);
      if (flag) {
        EXPECT_EQ(shows[0].arg(3), kGObj);
        EXPECT_EQ(shows[0].arg(4), 1u);
      }
    }
  }
}

// A heavy item ends pickup, visible and invisible right after the query. The drop differs: it asks
// nothing about weight, and resets the variant to -1 before it considers hiding the slot.
TEST_F(DrazenHooks, HeavyItemsVisibilityAndTheDrop) {
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  // Nonzero with a zero low byte, so a port that narrows the answer to a byte would take the item
  // for a light one.
  answer(kIsHeavy, 0x100);
  // Asks for the slot to be shown, so that the missing show call is due to the weight and not to
  // the flag.
  f.cpu().regs.gpr[4] = 1;
  for (const u32 fn : {kOnItemPickup, kOnItemVisible, kOnItemInvisible}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kIsHeavy, kIsHeavy}));

  f.clear_calls();
  answer(kIsHeavy, 0);
  run(kOnItemVisible);
  run(kOnItemInvisible);
  ASSERT_EQ(order(), (std::vector<u32>{kIsHeavy, kShowSlot, kIsHeavy, kHideSlot}));
  EXPECT_EQ(f.calls()[0].arg(3), 0x80650000u);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(4), 1u);
  EXPECT_EQ(f.calls()[3].arg(3), kGObj);
  EXPECT_EQ(f.calls()[3].arg(4), 1u);

  // 0x10000 has a zero low half, which catches a flag cut to 16 bits. The variant call is expected
  // for both values and the hide call for the second.
  for (const u32 flag : {0u, 0x10000u}) {
    f.clear_calls();
    f.cpu().regs.gpr[4] = flag;
    run(kOnItemDrop);
    ASSERT_EQ(order(), flag ? (std::vector<u32>{kSetVariant, kHideSlot}) : (std::vector<u32>{kSetVariant}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), 1u);
    EXPECT_EQ(f.calls()[0].arg(5), 0xFFFFFFFFu);
    if (flag) {
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
      EXPECT_EQ(f.calls()[1].arg(4), 1u);
    }
  }
}

// Both hooks make the same two calls, slot 1 and then slot 0, and differ in the value: 3.0 on
// entry, 0.0 on exit. The return address is compared too, so each call must come from its own
// site.
TEST_F(DrazenHooks, KnockbackHooksBlendSlotOneThenZero) {
  plant(kKnockbackEnter, {kBlend, kBlend});
  plant(kKnockbackExit, {kBlend, kBlend});
  struct Case {
    u32 fn;
    f64 value;
  } const cases[] = {{kKnockbackEnter, 3.0}, {kKnockbackExit, 0.0}};
  for (const Case& c : cases) {
    f.clear_calls();
    // Junk in the float argument register; a hook that forgot to load its value would pass on
    // -7.5.
    f.cpu().regs.fpr[1] = {-7.5, -7.5};
    run(c.fn);
    const auto calls = f.calls_to(kBlend);
    ASSERT_EQ(calls.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(calls[i].arg(3), kGObj);
      EXPECT_EQ(calls[i].arg(4), 1u - i);
      EXPECT_EQ(calls[i].farg(1), c.value);
      // Needed because -0.0 equals 0.0 in the comparison above.
      EXPECT_EQ(std::signbit(calls[i].farg(1)), false);
      EXPECT_EQ(calls[i].lr, site(c.fn, i));
    }
  }
}

// The getters sit 0x10 bytes apart and mostly step down through the fields, but the last two read
// 0x34 and then 0x38. Swapping them to look regular would break the mapping.
TEST_F(DrazenHooks, CaptureGettersReadTheirFieldsWidened) {
  struct Case {
    u32 fn;
    u32 field;
  } const cases[] = {{0x80132DC0, 0x4C}, {0x80132DD0, 0x48}, {0x80132DE0, 0x44}, {0x80132DF0, 0x40},
                     {0x80132E00, 0x3C}, {0x80132E10, 0x34}, {0x80132E20, 0x38}};
  f.set_u32(kFighter + 0x2D4, kLive);
  // Each word gets its own value, for example 0x3F834001 at 0x34. The loop also fills 0x30 and
  // 0x50, just outside the fields read, so a getter that is off by one word returns a different
  // number.
  for (u32 o = 0x30; o <= 0x50; o += 4) f.set_u32(kLive + o, 0x3F800001 + (o << 12));
  f.set_u32(kLive + 0x44, 0x00000081);  // a denormal single widens exactly
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    plant(c.fn, {});
    // A value no field holds, so a getter that leaves the return register alone is caught.
    f.cpu().regs.fpr[1] = {99.0, 99.0};
    run(c.fn);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(std::bit_cast<f32>(rt::read32(f.cpu(), kLive + c.field))));
    EXPECT_TRUE(log.empty());
  }
}

// One row of inputs with its two independent outcomes. Reversing hangs on bit 0x08 of the flags;
// releasing needs both a nonzero command and a held fighter.
struct ThrowEndCase {
  const char* what;
  u8 flags;  // byte at +0x2210
  u32 command;
  u32 victim;
  f32 facing;
  bool reverses;
  bool releases;
};

TEST(DrazenThrowEnd, ReversesAndReleasesOnce) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // 0xF7 is every bit except 0x08 and must do nothing, while 0xFF must reverse. The rows with a
  // command but no victim, and a victim but no command, show that either alone does not release.
  const ThrowEndCase cases[] = {
      {"nothing set", 0xF7, 0, 0, 1.0f, false, false},
      {"flag only", 0x08, 0, 0, 1.0f, true, false},
      {"flag, command, nobody held", 0x88, 1, 0, -1.0f, true, false},
      {"held but command 0", 0x00, 0, kVictim, 1.0f, false, false},
      {"release only", 0x00, 0x80000000, kVictim, 1.0f, false, true},
      {"both", 0xFF, 1, kVictim, -1.0f, true, true},
      {"minus zero", 0x08, 0, 0, -0.0f, true, false},
      {"NaN", 0x08, 0, 0, nan, true, false},
  };
  for (const ThrowEndCase& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenHooks t;
    t.plant(kThrowEnd, {kGrabEnd, kThrow, kThrown});
    t.f.set_u8(kFighter + 0x2210, c.flags);
    t.f.set_u32(kFighter + 0x2200, c.command);
    t.f.set_u32(kFighter + 0x1A58, c.victim);
    // A marker that must survive when nothing is reversed and become 1 when it is.
    t.f.set_u32(kFighter + 0x234C, 0x80808080);
    t.set_field(0x2C, c.facing);
    u32 command_at_release = 0;
    // Samples the command during the last of the three calls. It must still be set there, because
    // it is cleared after the release and not before.
    t.stand_in(kThrown, [&](rt::Cpu& cpu) { command_at_release = rt::read32(cpu, kFighter + 0x2200); });
    t.f.cpu().regs.gpr[4] = 0x80808080;
    t.f.cpu().regs.gpr[5] = 0x80808080;
    t.run(kThrowEnd);

    EXPECT_EQ(t.byte(0x2210), c.reverses ? u8(c.flags & ~0x08) : c.flags);
    // Compared as bits, since NaN equals nothing and -0.0 equals 0.0. Only the sign bit flips:
    // -0.0 becomes 0.0, and the quiet NaN 0x7FC00000 becomes 0xFFC00000.
    EXPECT_EQ(bits(t.field(0x2C)), c.reverses ? bits(c.facing) ^ 0x80000000u : bits(c.facing));
    EXPECT_EQ(t.word(0x234C), c.reverses ? 1u : 0x80808080u);
    if (c.reverses) {
      const auto stores = t.fighter_stores();
      // At least three, because a row that also releases adds the store that clears the command.
      // Only addresses are matched here; the values are checked above.
      ASSERT_GE(stores.size(), 3u);
      EXPECT_EQ(stores[0].substr(0, 8), "80612210");
      EXPECT_EQ(stores[1].substr(0, 8), "8061002C");
      EXPECT_EQ(stores[2].substr(0, 8), "8061234C");
    }

    if (!c.releases) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_EQ(t.word(0x2200), c.command);
      continue;
    }
    // The first call takes the fighter record, the second the GObj with the victim, and the third
    // the victim alone with two zeros. Mixing up record and GObj is the easy mistake.
    ASSERT_EQ(t.order(), (std::vector<u32>{kGrabEnd, kThrow, kThrown}));
    const auto& calls = t.f.calls();
    EXPECT_EQ(calls[0].arg(3), kFighter);
    EXPECT_EQ(calls[0].arg(4), 0u);
    EXPECT_EQ(calls[1].arg(3), kGObj);
    EXPECT_EQ(calls[1].arg(4), kVictim);
    EXPECT_EQ(calls[2].arg(3), kVictim);
    EXPECT_EQ(calls[2].arg(4), 0u);
    EXPECT_EQ(calls[2].arg(5), 0u);
    EXPECT_EQ(command_at_release, c.command);  // cleared after the calls
    EXPECT_EQ(t.word(0x2200), 0u);
  }
}

}  // namespace
}  // namespace korv::game::ft_drazen_base_test
