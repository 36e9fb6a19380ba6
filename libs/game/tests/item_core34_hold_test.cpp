// Taking, dropping, throwing and releasing an item on the port fixture: the
// calls of each transition in order with their arguments, the kind's
// callbacks, the rounded value at +0xC44 before or after the sound, the
// owner kept or forgotten after a drop, the release through the special-item
// slot or the hand, and the grabbable test.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using item_smoke::kCallback;
using sub26_tests::bits;

// These are the entry points that the tests run. The addresses in the next block are their
// callees, which the scene stubs, so a test sees the calls and their arguments but none of the
// callees' effects.
constexpr u32 Item_8026A848 = 0x8026A848, Item_8026AB54 = 0x8026AB54, Item_8026ABD8 = 0x8026ABD8,
              Item_8026AC74 = 0x8026AC74, Item_8026AD20 = 0x8026AD20, Item_IsGrabbable = 0x8026B1A4;
constexpr u32 it_80273168 = 0x80273168, it_802742F4 = 0x802742F4, Item_8026B074 = 0x8026B074, it_802731A4 = 0x802731A4,
              it_80273B50 = 0x80273B50, it_80274198 = 0x80274198, it_802754D4 = 0x802754D4, it_8026B6C8 = 0x8026B6C8,
              it_80275390 = 0x80275390, it_80273748 = 0x80273748, it_802741F4 = 0x802741F4, it_802731E0 = 0x802731E0,
              ftLib_GetHeldSpecialItem = 0x800867CC, ftLib_ClearHeldSpecialItem = 0x80086764,
              ftLib_IsHoldingItem = 0x800867A0, ftLib_ReleaseItem = 0x80086724;

// The constructor links the first three: kGObj + 0x2C points to kItem, and kItem + 0xB8 points to
// kLogic, whose words are the callback slots. Nothing is written at kFighter, which is just an
// argument to recognise.
constexpr u32 kGObj = 0x80640000, kItem = 0x80540000, kLogic = 0x80550000, kFighter = 0x80650000;
constexpr u32 kCb = 0x80C00000;

// The stubs capture this, so a Scene must stay where it was built. Each case makes its own, which
// keeps recorded calls and memory from leaking into the next.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/item");
    // The list gives the call sites in order, and entry i returns to the function's address + 4 *
    // (i + 1). The callback is third here, which is why the first test expects its lr to be
    // Item_8026AB54 + 12.
    item_smoke::plant(f, Item_8026AB54, {it_80273168, it_802742F4, kCallback, Item_8026B074});
    item_smoke::plant(f, Item_8026ABD8,
                      {it_802731A4, it_80273B50, kCallback, it_80274198, it_802754D4, it_8026B6C8, it_80275390});
    item_smoke::plant(f, Item_8026AC74,
                      {it_802731A4, it_80273748, kCallback, it_802741F4, it_802754D4, it_8026B6C8, it_80275390});
    item_smoke::plant(f, Item_8026AD20, {it_802731E0, it_80273748, kCallback, it_802741F4, it_802754D4});
    item_smoke::plant(f, Item_8026A848,
                      {ftLib_GetHeldSpecialItem, ftLib_ClearHeldSpecialItem, ftLib_IsHoldingItem, ftLib_ReleaseItem});
    for (const u32 t : {it_80273168, it_802742F4, Item_8026B074, it_80273B50, it_80274198, it_802754D4, it_80275390,
                        it_80273748, it_802741F4, ftLib_ClearHeldSpecialItem, ftLib_ReleaseItem, kCb})
      f.stub(t);
    // The sounds see what +0xC44 holds when they are played.
    for (const u32 t : {it_802731A4, it_802731E0})
      f.stub(t, [this](rt::Cpu& c) { c44_at_sound = rt::read32(c, kItem + 0xC44); });
    // The answer is read when the stub runs, so a test can set forgets, special or holding after
    // construction.
    f.stub(it_8026B6C8, [this](rt::Cpu& c) { c.regs.gpr[3] = forgets; });
    f.stub(ftLib_GetHeldSpecialItem, [this](rt::Cpu& c) { c.regs.gpr[3] = special; });
    f.stub(ftLib_IsHoldingItem, [this](rt::Cpu& c) { c.regs.gpr[3] = holding; });
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xB8, kLogic);
    // A marker that no case stores, so a sound played before the store is seen to read the old
    // value.
    f.set_u32(kItem + 0xC44, 0x44444444);
  }
  // Arguments go in as the guest code takes them, with the object in r3. Both halves of f1 get the
  // value, and r6 is 1 for every call.
  void call(u32 fn, u32 r4 = 0, u32 r5 = 0, f64 f1 = 0.0) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = r4;
    c.regs.gpr[5] = r5;
    c.regs.gpr[6] = 1;
    c.regs.fpr[1] = {f1, f1};
    f.call(fn);
  }
  testing::PortFixture f;
  u32 forgets = 0, special = 0, holding = 0;
  u32 c44_at_sound = 0;
};

TEST(ItemCore34Hold, TakingTheItemAttachesItCallsTheKindAndStopsSlotTwo) {
  // The low bit in kCb | 1 checks that an indirect branch ignores the bottom bits of its target:
  // the call must still arrive at kCb. A zero slot means no callback, leaving three calls.
  for (const u32 slot : {kCb | 1, 0u}) {
    SCOPED_TRACE(slot);
    Scene s;
    s.f.set_u32(kLogic + 0x0C, slot);
    s.call(Item_8026AB54, kFighter, 5);
    std::vector<u32> targets{it_80273168, it_802742F4};
    if (slot) targets.push_back(kCb);
    targets.push_back(Item_8026B074);
    // This has to be an ASSERT, because the checks below index the calls and would read past the
    // end of a shorter list.
    ASSERT_EQ(sub27_tests::call_targets(s.f), targets);
    const auto& calls = s.f.calls();
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[1].arg(3), kGObj);
    EXPECT_EQ(calls[1].arg(4), kFighter);
    EXPECT_EQ(calls[1].arg(5), 5u);
    if (slot) {
      EXPECT_EQ(calls[2].arg(3), kGObj);
      EXPECT_EQ(calls[2].lr, Item_8026AB54 + 12);
    }
    EXPECT_EQ(calls.back().arg(3), kItem);  // the record
  }
}

TEST(ItemCore34Hold, DropsAndTheThrowPlaceTheItemAndCallTheKind) {
  // One row per transition. The slot at slot_offset is the one that holds kCb: 0x10 for both
  // drops, 0x14 for the throw.
  struct Case {
    const char* what;
    u32 fn;
    u32 place, after;  // the world placement and the call after the callback
    u32 slot_offset;
    bool drop;  // a drop asks whether the kind forgets its owner
    u32 forgets;
  };
  const Case cases[] = {
      {"drop 1", Item_8026ABD8, it_80273B50, it_80274198, 0x10, true, 0},
      {"drop 1, the kind forgets", Item_8026ABD8, it_80273B50, it_80274198, 0x10, true, 1},
      {"drop 2", Item_8026AC74, it_80273748, it_802741F4, 0x10, true, 1},
      {"throw", Item_8026AD20, it_80273748, it_802741F4, 0x14, false, 1},
  };
  // One third has no exact f32 form, so the comparison with bits(f32(value)) below fails if the
  // value is stored without rounding to single precision.
  const f64 value = 1.0 / 3.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.forgets = c.forgets;
    s.f.set_u32(kLogic + c.slot_offset, kCb);
    s.call(c.fn, 0x80580000, 0x80590000, value);
    const u32 sound = c.drop ? it_802731A4 : it_802731E0;
    // The shared order is sound, placement, callback, follow-up, it_802754D4. A drop then asks
    // it_8026B6C8 and calls it_80275390 on a non-zero answer, which makes seven calls; the throw
    // stops at five even though its row sets forgets to 1.
    std::vector<u32> targets{sound, c.place, kCb, c.after, it_802754D4};
    if (c.drop) targets.push_back(it_8026B6C8);
    if (c.drop && c.forgets) targets.push_back(it_80275390);
    ASSERT_EQ(sub27_tests::call_targets(s.f), targets);
    const auto& calls = s.f.calls();
    for (const testing::StubCall& call : calls) EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(calls[1].arg(4), 0x80580000u);
    // The second vector is checked just for it_80273748; the placement of drop 1 is checked for
    // its first vector alone.
    if (c.place == it_80273748) {
      EXPECT_EQ(calls[1].arg(5), 0x80590000u);
    }
    EXPECT_EQ(calls[3].arg(4), 1u);
    EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0xC44), bits(f32(value)));
    // The drops store it before their sound, the throw after.
    EXPECT_EQ(s.c44_at_sound, c.drop ? bits(f32(value)) : 0x44444444u);
  }
}

TEST(ItemCore34Hold, TheReleaseUsesTheSpecialSlotOrTheHand) {
  struct Case {
    const char* what;
    u32 item_class, kind;
    u32 special, holding;
    std::vector<u32> targets;
  };
  // Class 8 selects the special slot, except for kinds 58 and 103. In that slot the item is
  // cleared just when it is the one held: 0x80670000 is not kGObj, so nothing follows the
  // question, and the hand is not tried although holding is 1.
  const Case cases[] = {
      {"a special item", 8, 12, kGObj, 0, {ftLib_GetHeldSpecialItem, ftLib_ClearHeldSpecialItem}},
      {"another special item", 8, 12, 0x80670000, 1, {ftLib_GetHeldSpecialItem}},
      {"kind 58 goes through the hand", 8, 58, kGObj, 1, {ftLib_IsHoldingItem, ftLib_ReleaseItem}},
      {"kind 103 goes through the hand", 8, 103, kGObj, 0, {ftLib_IsHoldingItem}},
      {"a held item", 3, 12, 0, 1, {ftLib_IsHoldingItem, ftLib_ReleaseItem}},
      {"an item not held", 3, 12, 0, 0, {ftLib_IsHoldingItem}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.special = c.special;
    s.holding = c.holding;
    s.f.set_u32(kItem + 0x14, c.item_class);
    s.f.set_u32(kItem + 0x10, c.kind);
    s.call(Item_8026A848, kFighter);
    ASSERT_EQ(sub27_tests::call_targets(s.f), c.targets);
    // The fighter comes first in all four callees; the two that deal with the hand also take the
    // item's object in r4.
    for (const testing::StubCall& call : s.f.calls()) {
      EXPECT_EQ(call.arg(3), kFighter);
      if (call.target == ftLib_IsHoldingItem || call.target == ftLib_ReleaseItem) {
        EXPECT_EQ(call.arg(4), kGObj);
      }
    }
  }
}

TEST(ItemCore34Hold, AnItemIsGrabbableOnlyWithItsBitAndAPickUpCallback) {
  struct Case {
    u8 dca;
    u32 slot, answer;
  };
  // The byte 0xFB has every bit set except 0x04, so the last case shows that no other bit can
  // stand in for it. The slot at +0x0C is the one that Item_8026AB54 calls when the item is taken.
  for (const Case& c : {Case{0x04, kCb, 1}, Case{0x04, 0, 0}, Case{0xFB, kCb, 0}}) {
    SCOPED_TRACE(c.dca);
    Scene s;
    s.f.set_u8(kItem + 0xDCA, c.dca);
    s.f.set_u32(kLogic + 0x0C, c.slot);
    s.call(Item_IsGrabbable);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], c.answer);
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
