// The lift unit's item releases on the port fixture: the interrupt callback
// and the heavy-item release with their stack stores in order (the cleared
// words, then the zero velocity z, y, x) and the arguments of the release;
// light items and empty hands; the zero vectors of the other drops of a held
// item (the air drop, the star's drops, the lift's no-ground handler), z
// first; and the turn's joint asserts.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "ft_damage_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_state_test::lift_item_release {
namespace {

constexpr u32 kInterrupt = 0x800974C4, kHeavyRelease = 0x8009750C, kTurnAnim = 0x800971B0;
constexpr u32 Item_8026ABD8 = 0x8026ABD8, itIsHeavy = 0x8026B2B4, Assert = 0x80388220,
              ftParts_GetBoneIndex = 0x8007500C, ftPartGetRotZ = 0x80075F48, ftPartSetRotY = 0x80075AF0,
              TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 kItem = 0x80640000, kParts = 0x80650000, kJoint = 0x80660000;

struct Lift : DamageFixture {
  Lift() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Lift");
    f.set_u32(kFighter + 0x1974, 0);
  }
  // The stores below the caller's stack pointer, in order.
  std::vector<std::string> stack_stores() const {
    std::vector<std::string> out;
    // Keeps the logged stores whose address starts with 816F, where the stack lies. Writes to
    // other memory are dropped, and the order of the rest is not changed.
    for (const std::string& s : testing::store_texts(log))
      if (s.rfind("816F", 0) == 0) out.push_back(s);
    return out;
  }
};

// Builds the text in the log's own form, so the number of digits tells the width of the store:
// "00" is a byte, "00000000" a word.
std::string at(u32 addr, const char* bytes) { return fmt::format("{:08X}: {}", addr, bytes); }

TEST(LiftItemRelease, InterruptAndHeavyReleaseStoresInOrder) {
  struct Case {
    u32 fn, item, heavy;
    bool released;
  };
  // The heavy release lets go only when itIsHeavy answers exactly 1; 2 counts as not heavy,
  // although it is nonzero. The interrupt does not ask and releases whatever is held.
  const Case cases[] = {
      {kInterrupt, kItem, 0, true},       {kInterrupt, 0, 0, false},      {kHeavyRelease, kItem, 1, true},
      {kHeavyRelease, kItem, 0, false},   {kHeavyRelease, kItem, 2, false}, {kHeavyRelease, 0, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} item {:#x} heavy {}", k.fn, k.item, k.heavy));
    Lift t;
    t.plant(k.fn, k.fn == kInterrupt ? std::vector<u32>{Item_8026ABD8} : std::vector<u32>{itIsHeavy, Item_8026ABD8});
    t.answer(itIsHeavy, k.heavy);
    t.f.set_u32(kFighter + 0x1974, k.item);
    const u32 sp = t.f.cpu().regs.gpr[1] - (k.fn == kInterrupt ? 32 : 40);
    t.run(k.fn);
    EXPECT_TRUE(t.fighter_stores().empty());
    const auto released = t.f.calls_to(Item_8026ABD8);
    ASSERT_EQ(released.size(), k.released ? 1u : 0u);
    if (k.fn == kHeavyRelease && k.item) {
      EXPECT_EQ(t.call_to(itIsHeavy).arg(3), kItem);
    }
    if (k.fn == kHeavyRelease && k.item == 0) {
      EXPECT_TRUE(t.f.calls().empty());
    }
    std::vector<std::string> expected;
    // The interrupt clears the word at sp + 8 before it looks for an item, so these stores also
    // show with empty hands: four single bytes, then the first one again.
    if (k.fn == kInterrupt) {
      for (u32 i = 0; i < 4; ++i) expected.push_back(at(sp + 8 + i, "00"));
      expected.push_back(at(sp + 8, "00"));
    }
    // On a release, a clear of the same shape comes before the vector, at sp + 12 for the
    // interrupt and at sp + 8 for the heavy release, which has made none until then.
    if (k.released) {
      if (k.fn == kInterrupt) {
        for (u32 i = 0; i < 4; ++i) expected.push_back(at(sp + 12 + i, "00"));
        expected.push_back(at(sp + 12, "00"));
      } else {
        for (u32 i = 0; i < 4; ++i) expected.push_back(at(sp + 8 + i, "00"));
        expected.push_back(at(sp + 8, "00"));
      }
      // The zero vector sits at sp + 16 and is written from its end: 24 is z, 20 is y and 16 is x.
      // The release then gets its address in r4.
      for (const u32 o : {24u, 20u, 16u}) expected.push_back(at(sp + o, "00000000"));
      EXPECT_EQ(released[0].arg(3), kItem);
      EXPECT_EQ(released[0].arg(4), sp + 16);
      EXPECT_EQ(released[0].farg(1), 0.0);
    }
    // The frame's back chain comes first.
    std::vector<std::string> stores = t.stack_stores();
    // The prologue saves the caller's stack pointer at the new sp, which also passes the 816F
    // filter. It is removed only if it comes first, so a later store there would still fail the
    // comparison.
    if (!stores.empty() && stores.front().rfind(fmt::format("{:08X}:", sp), 0) == 0) stores.erase(stores.begin());
    EXPECT_EQ(stores, expected);
  }
}

TEST(LiftItemRelease, DropVectorsAreStoredZYX) {
  struct Case {
    const char* unit;
    u32 fn, frame, vector;
    std::vector<u32> sites;
    f64 f1;
  };
  const Case cases[] = {
      {"vantor/ft/kinds/ftCommon/ftCo_ItemThrow", 0x80095744, 48, 0x14, {0x8007E994, 0x800968C8, 0x800CC730, Item_8026ABD8},
       1.0},
      {"vantor/ft/kinds/ftCommon/ftCo_Zephlet", 0x800C4858, 40, 0x10, {0x8007B6EC, Item_8026ABD8}, 1.0},
      {"vantor/ft/kinds/ftCommon/ftCo_Zephlet", 0x800C48AC, 40, 0x10, {0x8007B6EC, Item_8026ABD8}, 1.0},
      {"vantor/ft/kinds/ftCommon/ftCo_Lift", 0x80096E68, 40, 0x10, {Item_8026ABD8, 0x80090780, 0x800CC730}, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", k.fn));
    Lift t;
    t.f.register_unit(k.unit);
    t.plant(k.fn, k.sites);
    t.answer(0x8007E994, 0xFFFFFFFF);
    t.f.set_u32(kFighter + 0x1974, kItem);
    t.set_field(0x2358, -1.0f);
    t.set_field(0x80, 3.5f);
    t.run(k.fn);
    // For the first case, a 48-byte frame and offset 0x14 put z, y and x at sp + 0x1C, 0x18 and
    // 0x14.
    const u32 sp = testing::kStackTop - k.frame;
    std::vector<std::string> vector_stores;
    // The log is the outer loop, so stores are collected in the order they happened. With the
    // offsets outside, the result would be sorted by offset and hide the order.
    for (const std::string& s : t.stack_stores())
      for (const u32 o : {k.vector, k.vector + 4, k.vector + 8})
        if (s.rfind(fmt::format("{:08X}:", sp + o), 0) == 0) vector_stores.push_back(s);
    EXPECT_EQ(vector_stores, (std::vector<std::string>{at(sp + k.vector + 8, "00000000"),
                                                       at(sp + k.vector + 4, "00000000"),
                                                       at(sp + k.vector, "00000000")}));
    const testing::StubCall& c = t.call_to(Item_8026ABD8);
    EXPECT_EQ(c.arg(3), kItem);
    EXPECT_EQ(c.arg(4), sp + k.vector);
    EXPECT_EQ(c.farg(1), k.f1);
  }
}

TEST(LiftItemRelease, TurnJointAsserts) {
  struct Case {
    u32 joint, flags, line, condition;
  };
  for (const Case& k : {Case{0, 0, 660, 0x804D3B10}, Case{kJoint, 0x20040, 661, 0x803C56D8}}) {
    SCOPED_TRACE(k.line);
    Lift t;
    t.plant(kTurnAnim, {ftParts_GetBoneIndex, ftPartGetRotZ, ftPartSetRotY, Assert, Assert, TUL_JObjSetMtxDirtySub});
    t.answer(ftParts_GetBoneIndex, 2);
    t.answer_f1(ftPartGetRotZ, 0.5f);
    t.stand_in(Assert, [](rt::Cpu&) { throw 1; });
    t.f.set_u32(kFighter + 0x5E8, kParts);
    // The bone index is answered as 2 and entries are 16 bytes wide with the joint at +4, so the
    // pointer goes to kParts + 36.
    t.f.set_u32(kParts + 16 * 2 + 4, k.joint);
    t.f.set_u32(kJoint + 0x14, k.flags);
    t.f.set_u32(kJoint + 0x20, 0x12345678);
    t.common(0x230, 8.0f);
    t.set_field(0x2344, 8.0f);
    EXPECT_ANY_THROW(t.run(kTurnAnim));
    const testing::StubCall& a = t.call_to(Assert);
    EXPECT_EQ(a.arg(3), 0x804D3B08u);
    EXPECT_EQ(a.arg(4), k.line);
    EXPECT_EQ(a.arg(5), k.condition);
    if (k.joint) {
      EXPECT_EQ(rt::read32(t.f.cpu(), kJoint + 0x20), 0x12345678u);  // not written before the assert
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_state_test::lift_item_release
