// Putting on a worn item and rescaling the attached items, on the port
// fixture: the first pick-up with its calls in order, the kind's callback
// through its table (skipped while both item slots are filled), the second
// pick-up that only renews the countdown, and the scale of both items with
// the clamped size of the attached one.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub26c_item_fighter.h"

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007FA58 = 0x8007FA58;
constexpr u32 ftCommon_80080174 = 0x80080174;
constexpr u32 Player_8003544C = 0x8003544C;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 it_8026B54C = 0x8026B54C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_8026BD0C = 0x8026BD0C;
constexpr u32 Item_8026ABD8 = 0x8026ABD8;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 ftCo_800D105C = 0x800D105C;
constexpr u32 ft_80081C88 = 0x80081C88;
constexpr u32 it_8026BCF4 = 0x8026BCF4;
constexpr u32 it_80294EB0 = 0x80294EB0;
constexpr u32 it_80294E78 = 0x80294E78;
constexpr u32 it_8029A89C = 0x8029A89C;
constexpr u32 kBctrl = 0x4E800421;
constexpr u32 ftData_UnkMotionStates1 = 0x803C1BA4;
constexpr u32 ftCo_803B74A0 = 0x803B74A0;

constexpr u32 kItem = 0x80560000;
constexpr u32 kWorn = 0x80570000;
constexpr u32 kAttached = 0x80580000;
constexpr u32 kKindCallback = 0x80123700;
constexpr u32 kKind = 21;

// The tests call the real ftCommon_8007FA58 and ftCommon_80080174 with their callees replaced.
// ftCommon_8007EBAC is left real, so it shows in the recorded calls just through its own two
// callees, Player_8003544C and lb_80014574.
class Sub26cWornItem : public ::testing::Test {
 protected:
  Sub26cWornItem() {
    // The tests look for these numbers again in call arguments: 2 in r3 of Player_8003544C, 3 in
    // r3 of lb_80014574 and 0x2B in r5 of Item_8026AB54.
    set_up_item_fighter(f, kKind, 2, 3, 0x2B);
    // 1.25 * 0.75 = 0.9375 is the scale expected for the worn item, exact in binary and so
    // comparable for equality.
    f.set_f32(kFighter + 0x38, 1.25f);
    f.set_f32(kFighter + 0x23C, 0.75f);
    // The vector (1, -3, 10) as single-precision bits; the three values differ, so a mixed-up
    // component shows.
    f.set_u32(ftCo_803B74A0, 0x3F800000);
    f.set_u32(ftCo_803B74A0 + 4, 0xC0400000);
    f.set_u32(ftCo_803B74A0 + 8, 0x41200000);
    f.set_u32(ftData_UnkMotionStates1 + 4 * kKind, kKindCallback | 2);
    // Call sites in the order of the two paths: worn already, then first pick-up.
    engine_smoke::plant_bl_calls(f, ftCommon_8007FA58,
                              {it_8026B54C, ft_PlaySFX, ftCommon_8007EBAC, Item_8026A8EC, it_8026BD0C, Item_8026ABD8,
                               Item_8026AB54, it_8026B54C});
    // The first eight calls fill the words at 0 to 28, so the indirect call of the callback sits
    // at 32 and returns to 36; the remaining calls of the first pick-up go on from there.
    f.set_u32(ftCommon_8007FA58 + 32, kBctrl);
    engine_smoke::plant_bl_calls(f, ftCommon_8007FA58 + 36,
                              {ftCo_800D105C, ft_80081C88, ft_PlaySFX, ftCommon_8007EBAC, it_8026BCF4, it_80294EB0,
                               it_80294E78});
    engine_smoke::plant_bl_calls(f, ftCommon_8007EBAC, {Player_8003544C, lb_80014574});
    engine_smoke::plant_bl_calls(f, ftCommon_80080174, {it_80294E78, it_8029A89C});
    f.stub(it_8026B54C, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {countdown, countdown}; });
    f.stub(Item_8026ABD8, [this](rt::Cpu& cpu) {
      // r4 points into the caller's stack frame, so the three words must be read during the call
      // and not after it.
      const u32 v = cpu.regs.gpr[4];
      vector = {rt::read32(cpu, v), rt::read32(cpu, v + 4), rt::read32(cpu, v + 8)};
    });
    // A non-zero answer lets the rumble through to lb_80014574; zero stops it.
    f.stub(Player_8003544C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    for (const u32 a : {ft_PlaySFX, Item_8026A8EC, it_8026BD0C, Item_8026AB54, ftCo_800D105C, ft_80081C88, it_8026BCF4,
                        it_80294EB0, it_80294E78, it_8029A89C, lb_80014574, kKindCallback})
      f.stub(a);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  mem::WriteLog pick_up(u32 item) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = item;
    return f.call(ftCommon_8007FA58);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  void expect_sound_and_rumble(const testing::StubCall& sound, const testing::StubCall& queue) {
    EXPECT_EQ(sound.arg(3), kFighter);
    EXPECT_EQ(sound.arg(4), 279u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    EXPECT_EQ(queue.arg(3), 3u);
    EXPECT_EQ(queue.arg(4), 18u);
    EXPECT_EQ(queue.arg(5), 16u);
    EXPECT_EQ(queue.arg(6), 0u);
  }
  testing::PortFixture f;
  f64 countdown = f64(600.9f);
  std::vector<u32> vector;
};

TEST_F(Sub26cWornItem, FirstPickUp) {
  const auto stores = fighter_stores(pick_up(kItem));
  // The item goes into the worn slot first, then the countdown, with 600.9 cut to 600.
  EXPECT_EQ(stores, (std::vector<std::string>{store(kFighter + 0x197C, kItem), store(kFighter + 0x2014, 600)}));
  ASSERT_EQ(targets(), (std::vector<u32>{it_8026BD0C, Item_8026ABD8, Item_8026AB54, it_8026B54C, kKindCallback,
                                         ftCo_800D105C, ft_80081C88, ft_PlaySFX, Player_8003544C, lb_80014574,
                                         it_8026BCF4, it_80294EB0, it_80294E78}));
  const auto& c = f.calls();
  const u32 site = ftCommon_8007FA58;
  EXPECT_EQ(c[0].arg(3), kItem);
  EXPECT_EQ(c[0].lr, site + 20);
  EXPECT_EQ(c[1].arg(3), kItem);
  // The callee gets a copy of the vector in the frame, not the address of the table.
  EXPECT_EQ(c[1].arg(4), c[1].sp + 44);
  EXPECT_EQ(vector, (std::vector<u32>{0x3F800000, 0xC0400000, 0x41200000}));
  EXPECT_EQ(c[1].farg(1), 0.0);
  EXPECT_EQ(c[1].lr, site + 24);
  EXPECT_EQ(c[2].arg(3), kItem);
  EXPECT_EQ(c[2].arg(4), kGObj);
  EXPECT_EQ(c[2].arg(5), 0x2Bu);
  EXPECT_EQ(c[2].lr, site + 28);
  EXPECT_EQ(c[3].arg(3), kItem);
  EXPECT_EQ(c[3].lr, site + 32);
  EXPECT_EQ(c[4].arg(3), kGObj);
  EXPECT_EQ(c[4].lr, site + 36);
  EXPECT_EQ(c[5].arg(3), kGObj);
  EXPECT_EQ(c[5].lr, site + 40);
  EXPECT_EQ(c[6].arg(3), kGObj);
  EXPECT_EQ(c[6].farg(1), 1.25);
  EXPECT_EQ(c[6].lr, site + 44);
  // A single argument fills both halves of its register, as lfs does.
  EXPECT_EQ(c[1].f_ps1[0], 0.0);
  EXPECT_EQ(c[6].f_ps1[0], 1.25);
  EXPECT_EQ(c[7].lr, site + 48);
  expect_sound_and_rumble(c[7], c[9]);
  EXPECT_EQ(c[8].arg(3), 2u);
  EXPECT_EQ(c[10].arg(3), kItem);
  EXPECT_EQ(c[10].lr, site + 56);
  EXPECT_EQ(c[11].arg(3), kItem);
  EXPECT_EQ(c[11].arg(4), kFighter + 0x230);
  EXPECT_EQ(c[11].arg(5), kFighter + 0x224);
  EXPECT_EQ(c[11].lr, site + 60);
  EXPECT_EQ(c[12].arg(3), kItem);
  EXPECT_EQ(c[12].farg(1), 0.9375);
  EXPECT_EQ(c[12].lr, site + 64);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8007FA58u, 0x80014574u), (std::vector<u32>{48}));
  EXPECT_EQ(testing::return_offsets(f, 0x8007FA58u, 0x8003544Cu), (std::vector<u32>{48}));
  EXPECT_EQ(testing::return_offsets(f, 0x8007FA58u, 0x80088148u), (std::vector<u32>{48}));
  EXPECT_EQ(testing::return_offsets(f, 0x8007FA58u, 0x8026B54Cu), (std::vector<u32>{32}));
}

TEST_F(Sub26cWornItem, KindCallbackOnlyWithOneSlotFilledAndAnEntry) {
  struct Case {
    const char* what;
    u32 attached, entry;
    bool called;
  };
  const Case cases[] = {
      {"no attached item", 0, kKindCallback | 2, true},
      {"an attached item too", kAttached, kKindCallback | 2, false},
      {"no entry for the kind", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left kItem in the worn slot. Without this reset the next pick-up would take
    // the short path of a fighter that already wears an item.
    f.set_u32(kFighter + 0x197C, 0);
    f.set_u32(kFighter + 0x1980, c.attached);
    f.set_u32(ftData_UnkMotionStates1 + 4 * kKind, c.entry);
    const size_t before = f.calls().size();
    pick_up(kItem);
    size_t callbacks = 0;
    for (size_t i = before; i < f.calls().size(); ++i) callbacks += f.calls()[i].target == kKindCallback;
    EXPECT_EQ(callbacks, c.called ? 1u : 0u);
    // Leaving out the callback must change nothing else, so the total falls by exactly one.
    EXPECT_EQ(f.calls().size() - before, c.called ? 13u : 12u);
  }
}

TEST_F(Sub26cWornItem, SecondPickUpRenewsTheCountdownAndDestroysTheItem) {
  struct Case {
    f64 countdown;
    u32 stored;
  };
  // The conversion acts like the PowerPC fctiwz: it cuts towards zero (-2.5 gives -2), turns NaN
  // into 0x80000000 and saturates 4.0e9 at 0x7FFFFFFF.
  const Case cases[] = {{f64(600.9f), 600},
                        {-2.5, u32(-2)},
                        {std::numeric_limits<f64>::quiet_NaN(), 0x80000000},
                        {4.0e9, 0x7FFFFFFF}};
  // Set once before the loop: a second pick-up does not replace the worn item, so the cases all
  // take the same path.
  f.set_u32(kFighter + 0x197C, kWorn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    countdown = c.countdown;
    const size_t before = f.calls().size();
    EXPECT_EQ(fighter_stores(pick_up(kItem)), std::vector<std::string>{store(kFighter + 0x2014, c.stored)});
    // The recorded calls pile up over the loop, so this copies out just the ones made since the
    // case began.
    const std::vector<testing::StubCall> c2(f.calls().begin() + long(before), f.calls().end());
    // Five recorded calls from four sites, since ftCommon_8007EBAC appears as its two callees.
    ASSERT_EQ(c2.size(), 5u);
    EXPECT_EQ(c2[0].target, it_8026B54C);
    EXPECT_EQ(c2[0].arg(3), kItem);
    EXPECT_EQ(c2[0].lr, ftCommon_8007FA58 + 4);
    EXPECT_EQ(c2[1].target, ft_PlaySFX);
    EXPECT_EQ(c2[1].lr, ftCommon_8007FA58 + 8);
    EXPECT_EQ(c2[2].target, Player_8003544C);
    EXPECT_EQ(c2[3].target, lb_80014574);
    expect_sound_and_rumble(c2[1], c2[3]);
    EXPECT_EQ(c2[4].target, Item_8026A8EC);
    EXPECT_EQ(c2[4].arg(3), kItem);
    EXPECT_EQ(c2[4].lr, ftCommon_8007FA58 + 16);
    EXPECT_EQ(word(kFighter + 0x197C), kWorn);
  }
}

TEST_F(Sub26cWornItem, RumbleOfAPickUpIsGated) {
  f.stub(Player_8003544C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  // The bit 0x08 of this byte is handed on as 1 in r4 of Player_8003544C.
  f.set_u8(kFighter + 0x221F, 0x08);
  f.set_u32(kFighter + 0x197C, kWorn);
  pick_up(kItem);
  ASSERT_EQ(f.calls_to(Player_8003544C).size(), 1u);
  EXPECT_EQ(f.calls_to(Player_8003544C)[0].arg(4), 1u);
  EXPECT_TRUE(f.calls_to(lb_80014574).empty());
  // The gate holds back the rumble and not the rest: the item is still destroyed.
  EXPECT_EQ(f.calls_to(Item_8026A8EC).size(), 1u);
}

struct RescaleCase {
  const char* what;
  u32 worn, attached;
  i32 amount;
  f32 per_amount, base, limit;
  f64 worn_scale, attached_scale;  // f1 of the two calls
};

// Amount 10 reaches the limit of 3.0 exactly and 20 would give 5.5, so both end at 3.0. There is
// no lower limit: -6 gives -1.0 and a negative scale. A 0 in the scale columns belongs to an
// absent item and is not compared.
const RescaleCase kRescaleCases[] = {
    {"neither", 0, 0, 4, 0.25f, 0.5f, 3.0f, 0, 0},
    {"only the worn item", kWorn, 0, 4, 0.25f, 0.5f, 3.0f, 0.9375, 0},
    {"only the attached item", 0, kAttached, 4, 0.25f, 0.5f, 3.0f, 0, 1.25 * (1.5 * 0.5)},
    {"both", kWorn, kAttached, 8, 0.25f, 0.5f, 3.0f, 0.9375, 1.25 * (2.5 * 0.5)},
    {"size equal to the limit stays", 0, kAttached, 10, 0.25f, 0.5f, 3.0f, 0, 1.25 * (3.0 * 0.5)},
    {"larger size clamped", 0, kAttached, 20, 0.25f, 0.5f, 3.0f, 0, 1.25 * (3.0 * 0.5)},
    {"negative amount", 0, kAttached, -6, 0.25f, 0.5f, 3.0f, 0, 1.25 * (-1.0 * 0.5)},
};

TEST_F(Sub26cWornItem, RescaleBothItems) {
  f.set_f32(kFighter + 0x24C, 0.5f);
  for (const RescaleCase& c : kRescaleCases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x197C, c.worn);
    f.set_u32(kFighter + 0x1980, c.attached);
    f.set_u32(kFighter + 0x2024, u32(c.amount));
    f.set_f32(kCommonData + 0x710, c.per_amount);
    f.set_f32(kCommonData + 0x708, c.base);
    f.set_f32(kCommonData + 0x70C, c.limit);
    const size_t before = f.calls().size();
    // This function takes the record in r3, unlike the pick-up, which takes the object.
    f.cpu().regs.gpr[3] = kFighter;
    const auto log = f.call(ftCommon_80080174);
    EXPECT_TRUE(fighter_stores(log).empty());
    std::vector<testing::StubCall> calls(f.calls().begin() + long(before), f.calls().end());
    // i walks through the calls of this case, the worn item first. A present item uses up one
    // call, and the last check finds none left over.
    size_t i = 0;
    if (c.worn != 0) {
      ASSERT_GT(calls.size(), i);
      EXPECT_EQ(calls[i].target, it_80294E78);
      EXPECT_EQ(calls[i].arg(3), kWorn);
      EXPECT_EQ(calls[i].farg(1), c.worn_scale);
      EXPECT_EQ(calls[i].lr, ftCommon_80080174 + 4);
      ++i;
    }
    if (c.attached != 0) {
      ASSERT_GT(calls.size(), i);
      EXPECT_EQ(calls[i].target, it_8029A89C);
      EXPECT_EQ(calls[i].arg(3), kAttached);
      EXPECT_EQ(calls[i].farg(1), c.attached_scale);
      EXPECT_EQ(calls[i].lr, ftCommon_80080174 + 8);
      ++i;
      // The conversion goes through the frame: the biased word, then the high word.
      const u32 frame = calls.back().sp;
      const auto texts = testing::store_texts(log);
      // The amount is stored with its sign bit flipped, so 4 becomes 0x80000004 and -6 becomes
      // 0x7FFFFFFA. Under the high word 0x43300000 this forms a double, and subtracting 2^52 +
      // 2^31 leaves the signed amount.
      const auto low = std::find(texts.begin(), texts.end(), store(frame + 36, u32(c.amount) ^ 0x80000000));
      const auto high = std::find(texts.begin(), texts.end(), store(frame + 32, 0x43300000));
      EXPECT_NE(low, texts.end());
      EXPECT_NE(high, texts.end());
      // Both iterators point into the same list of stores, so the smaller one is the earlier
      // store.
      EXPECT_LT(low, high);
    }
    EXPECT_EQ(calls.size(), i);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
