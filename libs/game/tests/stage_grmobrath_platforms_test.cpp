// The jungle stage's crumbling platforms, one-shot objects and position
// queries on the port fixture: the platform's on-init stores and offset by
// map id, its three states with the contact count, the age and the fall
// test in their order, the contact callback, the one-shot object's on-init
// and its two end tests, the map-object position by map id, the fall test's
// open windows over the object list and the height check.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stage_grmobrath_fixture.h"

namespace korv::game::stage_grmobrath_platforms_test {
namespace grmobrath_platforms_test {
namespace {

namespace jf = grmobrath_fixture;
// The expected store strings hold absolute guest addresses: the record starts at 0x80600100, so R
// + 0xC4 shows up below as 806001C4.
constexpr u32 R = jf::kRecord;

// Drives both on-inits with a fixed random draw, so the offset derived from the map id can be
// tabled. The site of the draw tells the branches apart: one-shot 7 draws at site 12, one-shots 8,
// 9 and 1 at site 16.
TEST(JunglePlatform, OnInitStoresItsFieldsAndPlacesTheRoot) {
  struct Case {
    const char* what;
    u32 fn, id;
    f32 u;
    // Kept as f64 so that narrowing to a single-precision word happens in one place, jf::stored.
    // One-shot 7 with a draw of 0.25 gives 45 * 0.25 - 15 = -3.75. Platform id 0x80000001 uses the
    // same 9 * draw formula as id 2, so id 1 is matched as a full word.
    f64 offset;
    u32 draw_site;
  };
  const Case cases[] = {
      {"platform 1", jf::kPlatformInit, 1, 0.5f, 7.5, 8},
      {"platform 2", jf::kPlatformInit, 2, 0.7f, 9.0 * f64(0.7f), 8},
      {"platform, high id", jf::kPlatformInit, 0x80000001, 0.3f, 9.0 * f64(0.3f), 8},
      {"one-shot 7", jf::kOneShotInit, 7, 0.25f, std::fma(45.0, f64(0.25f), -15.0), 12},
      {"one-shot 8", jf::kOneShotInit, 8, 0.9f, std::fma(20.0, f64(0.9f), -10.0), 16},
      {"one-shot 9", jf::kOneShotInit, 9, 0.9f, 9.0 * f64(0.9f), 16},
      {"one-shot 1", jf::kOneShotInit, 1, 0.9f, 9.0 * f64(0.9f), 16},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.set_u32(R + 0x14, k.id);
    j.randf = {k.u};
    j.f.set_u32(jf::kRoot + 0x14, 0);
    const auto log = j.call(k.fn, {jf::kGObj});
    const u32 offset = jf::stored(k.offset);
    EXPECT_EQ(j.w(R + 0xCC), offset);
    EXPECT_EQ(j.w(jf::kRoot + 0x38), offset);
    std::vector<std::string> stores;
    // One-shots skip these six stores. Four digits after the colon mean a halfword store and eight
    // a word, and the lists are compared in order, so width and sequence both count.
    if (k.fn == jf::kPlatformInit) {
      stores = {"806001C4: 0000", "806001C6: 0000",     "806001C8: 0000",
                "806001CA: 0000", "806001D0: C7C34F80", "806001D4: 7F7FFFFF"};
    }
    stores.push_back(fmt::format("806001CC: {:08X}", offset));
    stores.push_back(fmt::format("80600438: {:08X}", offset));
    EXPECT_EQ(jf::record_stores(log), stores);
    const auto anim = j.calls(jf::kAnim);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), jf::kGObj);
    EXPECT_EQ(anim[0].arg(4), k.id);
    EXPECT_EQ(anim[0].arg(5), 0u);
    EXPECT_EQ(testing::return_offsets(j.f, k.fn, jf::kRandf), (std::vector<u32>{k.draw_site}));
    if (k.fn == jf::kOneShotInit) {
      const auto clear = j.calls(jf::kClearAnimFlag);
      ASSERT_EQ(clear.size(), 1u);
      EXPECT_EQ(clear[0].arg(3), jf::kGObj);
      EXPECT_EQ(clear[0].arg(4), 0u);
      EXPECT_EQ(clear[0].arg(5), 7u);
      EXPECT_EQ(j.order({jf::kAnim, jf::kClearAnimFlag, jf::kRandf}),
                (std::vector<u32>{jf::kAnim, jf::kClearAnimFlag, jf::kRandf}));
    }
    ASSERT_EQ(j.count(jf::kMarkDirty), 1u);
    EXPECT_EQ(j.calls(jf::kMarkDirty)[0].arg(3), jf::kRoot);
  }
}

TEST(JunglePlatform, OnInitTranslationRule) {
  for (const u32 fn : {jf::kPlatformInit, jf::kOneShotInit}) {
    // Bit 0x40 alone suppresses the dirty call and so does 0x02000000, but 0x00800000 overrides
    // 0x40, so 0x00800040 still makes it. The previous test covers a flag word of zero, which also
    // gives one call.
    for (const u32 flags : {0x40u, 0x02000000u, 0x00800040u}) {
      SCOPED_TRACE(flags);
      jf::Jungle j;
      j.f.set_u32(jf::kRoot + 0x14, flags);
      j.call(fn, {jf::kGObj});
      EXPECT_EQ(j.count(jf::kMarkDirty), flags == 0x00800040u ? 1u : 0u);
    }
    jf::Jungle j;
    // A null root ends in kAssert, which surfaces here as a jf::Assertion exception. The recorded
    // calls outlive the throw, and the single kRandf among them shows that the draw is taken
    // before the root is needed.
    j.f.set_u32(jf::kGObj + 0x28, 0);
    EXPECT_THROW(j.call(fn, {jf::kGObj}), jf::Assertion);
    const auto a = j.calls(jf::kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), jf::kJointHeader);
    EXPECT_EQ(a[0].arg(4), 932u);
    EXPECT_EQ(a[0].arg(5), jf::kNoJointText);
    EXPECT_EQ(j.count(jf::kRandf), 1u);
  }
}

// In state 0 the platform process asks whether the animation has ended and returns on zero.
// Otherwise it sets up collision, registers the contact callback and stores state 1, in which
// contacts, age and the fall test are handled.
TEST(JunglePlatform, AppearsWhenItsAnimationEnds) {
  for (const u32 id : {1u, 2u, 0x80000001u}) {
    for (const u32 ended : {0u, 1u}) {
      SCOPED_TRACE(::testing::Message() << id << " " << ended);
      jf::Jungle j;
      j.f.set_u32(R + 0x14, id);
      j.f.set_u16(R + 0xC4, 0);
      j.f.stub(jf::kAnimEnded, [&](rt::Cpu& c) { c.regs.gpr[3] = ended; });
      const auto log = j.call(jf::kPlatformProc, {jf::kGObj});
      const auto end = j.calls(jf::kAnimEnded);
      ASSERT_EQ(end.size(), 1u);
      EXPECT_EQ(end[0].arg(3), jf::kGObj);
      EXPECT_EQ(end[0].arg(4), 0u);
      EXPECT_EQ(end[0].arg(5), 1u);
      // Site 4 is the query made in state 0. The falling state asks the same question from site
      // 40, so the site proves which branch ran.
      EXPECT_EQ(testing::return_offsets(j.f, jf::kPlatformProc, jf::kAnimEnded), (std::vector<u32>{4}));
      if (!ended) {
        EXPECT_EQ(j.f.calls().size(), 1u);
        EXPECT_TRUE(jf::record_stores(log).empty());
        continue;
      }
      // Index of the collision joint: id 1 maps to 0, the other ids tried here map to 1.
      const u32 k = id == 1 ? 0 : 1;
      const std::vector<u32> order = {jf::kAnimEnded, jf::kInitColl, jf::kUpdateColl, jf::kJointListAdd, jf::kJointCb1};
      std::vector<u32> targets;
      for (const auto& c : j.f.calls()) targets.push_back(c.target);
      EXPECT_EQ(targets, order);
      EXPECT_EQ(j.calls(jf::kInitColl)[0].arg(3), jf::kRoot);
      EXPECT_EQ(j.calls(jf::kInitColl)[0].arg(4), id);
      EXPECT_EQ(j.calls(jf::kUpdateColl)[0].arg(3), jf::kGObj);
      EXPECT_EQ(j.calls(jf::kJointListAdd)[0].arg(3), k);
      const auto cb = j.calls(jf::kJointCb1)[0];
      EXPECT_EQ(cb.arg(3), k);
      // The record is registered along with the callback, which takes it as its first argument and
      // writes the mark into it.
      EXPECT_EQ(cb.arg(4), R);
      EXPECT_EQ(cb.arg(5), jf::kPlatformContact);
      EXPECT_EQ(jf::record_stores(log), (std::vector<std::string>{"806001C4: 0001"}));
    }
  }
}

// State 1 raises the age, then compares the mark at +0xC6 with the count at +0xC8. If they differ,
// a contact has come in since the last run and the count takes the mark's value; if they are
// equal, both return to zero. The platform falls when the count or the age exceeds its limit or
// kFallTest answers non-zero, and kFallTest is not called once one of the limits has decided.
TEST(JunglePlatform, SolidCountsContactsAgesAndFalls) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u16 mark, count, age;
    // Both limits are strict. Mark 4 gives count 4 > 3.0 and falls, mark 3 stays. The age is
    // compared after its increment: 99 becomes 100 and stays, 100 becomes 101 and falls. A NaN
    // limit makes the comparison false, so control goes on to the fall test.
    f32 contact_limit, age_limit;
    u32 fall_test;
    // Halfwords are listed unsigned but compared as signed: age 0x7FFF wraps to 0x8000, which is
    // -32768 and below the limit. Mark 0x8000 against count 1 is kept, so the contact check looks
    // for a difference, not for a larger mark.
    u16 mark_after, count_after, age_after;
    bool tested, falls;
  };
  const Case cases[] = {
      {"untouched, young", 0, 0, 5, 3.0f, 100.0f, 0, 0, 0, 6, true, false},
      {"a contact this frame", 4, 3, 5, 3.0f, 100.0f, 0, 4, 4, 6, false, true},
      {"contact count at the limit", 3, 2, 5, 3.0f, 100.0f, 0, 3, 3, 6, true, false},
      {"no contact resets the count", 3, 3, 5, 3.0f, 100.0f, 0, 0, 0, 6, true, false},
      {"old enough", 0, 0, 100, 3.0f, 100.0f, 0, 0, 0, 101, false, true},
      {"age at the limit", 0, 0, 99, 3.0f, 100.0f, 0, 0, 0, 100, true, false},
      {"the stage's fall test", 0, 0, 5, 3.0f, 100.0f, 1, 0, 0, 6, true, true},
      {"a wide fall-test result", 0, 0, 5, 3.0f, 100.0f, 0x100, 0, 0, 6, true, true},
      {"a negative mark", 0x8000, 1, 5, 3.0f, 100.0f, 0, 0x8000, 0x8000, 6, true, false},
      {"the age wraps negative", 0, 0, 0x7FFF, 3.0f, 100.0f, 0, 0, 0, 0x8000, true, false},
      {"limits not numbers", 9, 2, 500, nan, nan, 0, 9, 9, 501, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.set_u32(R + 0x14, 2);
    j.f.set_u16(R + 0xC4, 1);
    j.f.set_u16(R + 0xC6, k.mark);
    j.f.set_u16(R + 0xC8, k.count);
    j.f.set_u16(R + 0xCA, k.age);
    j.f.set_f32(jf::kParams + 0x88, k.contact_limit);
    j.f.set_f32(jf::kParams + 0x8C, k.age_limit);
    j.f.stub(jf::kFallTest, [&](rt::Cpu& c) { c.regs.gpr[3] = k.fall_test; });
    j.call(jf::kPlatformProc, {jf::kGObj});
    EXPECT_EQ(u16(j.s16(R + 0xC6)), k.mark_after);
    EXPECT_EQ(u16(j.s16(R + 0xC8)), k.count_after);
    EXPECT_EQ(u16(j.s16(R + 0xCA)), k.age_after);
    EXPECT_EQ(j.count(jf::kFallTest), k.tested ? 1u : 0u);
    if (k.tested) {
      EXPECT_EQ(j.calls(jf::kFallTest)[0].arg(3), jf::kGObj);
    }
    EXPECT_EQ(j.s16(R + 0xC4), k.falls ? 2 : 1);
    if (!k.falls) {
      EXPECT_EQ(j.count(jf::kAnim), 0u);
      continue;
    }
    const auto anim = j.calls(jf::kAnim);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(4), 2u);
    EXPECT_EQ(anim[0].arg(5), 1u);
    EXPECT_EQ(j.calls(jf::kJointOff)[0].arg(3), 1u);
    EXPECT_EQ(j.calls(jf::kJointClearCb1)[0].arg(3), 1u);
    EXPECT_EQ(j.order({jf::kAnim, jf::kJointOff, jf::kJointClearCb1}),
              (std::vector<u32>{jf::kAnim, jf::kJointOff, jf::kJointClearCb1}));
  }
}

// Equal mark and count mean no new contact, so both are zeroed. The limits of 100 and the zero
// fall test hold the platform in state 1; a fall would add a store of the new state to the log.
TEST(JunglePlatform, ResetOfTheCountStoresMarkThenCount) {
  jf::Jungle j;
  j.f.set_u16(R + 0xC4, 1);
  j.f.set_u16(R + 0xC6, 5);
  j.f.set_u16(R + 0xC8, 5);
  j.f.set_f32(jf::kParams + 0x88, 100.0f);
  j.f.set_f32(jf::kParams + 0x8C, 100.0f);
  j.f.stub(jf::kFallTest, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  const auto log = j.call(jf::kPlatformProc, {jf::kGObj});
  EXPECT_EQ(jf::record_stores(log), (std::vector<std::string>{"806001CA: 0001", "806001C6: 0000", "806001C8: 0000"}));
}

// State 2 waits for its animation to end and then hands the object to kRemove, without writing the
// record in either case. States 3 and 0xFFFF make no call and no store, so the state is matched by
// value, not by range.
TEST(JunglePlatform, FallingRemovesItAtTheEndAndOtherStatesDoNothing) {
  for (const u16 state : {u16(2), u16(3), u16(0xFFFF)}) {
    for (const u32 ended : {0u, 1u}) {
      SCOPED_TRACE(::testing::Message() << state << " " << ended);
      jf::Jungle j;
      j.f.set_u32(R + 0x14, 1);
      j.f.set_u16(R + 0xC4, state);
      j.f.stub(jf::kAnimEnded, [&](rt::Cpu& c) { c.regs.gpr[3] = ended; });
      const auto log = j.call(jf::kPlatformProc, {jf::kGObj});
      EXPECT_TRUE(jf::record_stores(log).empty());
      if (state != 2) {
        EXPECT_TRUE(j.f.calls().empty());
        continue;
      }
      const auto end = j.calls(jf::kAnimEnded);
      ASSERT_EQ(end.size(), 1u);
      EXPECT_EQ(end[0].arg(4), 0u);
      EXPECT_EQ(end[0].arg(5), 1u);
      EXPECT_EQ(testing::return_offsets(j.f, jf::kPlatformProc, jf::kAnimEnded), (std::vector<u32>{40}));
      EXPECT_EQ(j.count(jf::kRemove), ended);
      if (ended) {
        EXPECT_EQ(j.calls(jf::kRemove)[0].arg(3), jf::kGObj);
      }
    }
  }
}

// A contact leaves the count alone and stores count + 1 as the mark, so the two differ until the
// platform process copies the mark over. Several contacts between two runs write the same mark and
// therefore count once.
TEST(JunglePlatform, ContactOfKindTwoMarksThePlatform) {
  struct Case {
    u32 kind;
    u16 count;
    bool marks;
    u16 mark;
  };
  // The kind is compared as a full word, so 0x102 does not pass for 2. The sum is cut to a
  // halfword: 0xFFFF + 1 stores 0.
  const Case cases[] = {{2, 4, true, 5},           {1, 4, false, 0},     {0x102, 4, false, 0},
                        {2, 0x7FFF, true, 0x8000}, {2, 0xFFFF, true, 0}, {3, 4, false, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.kind << " " << k.count);
    jf::Jungle j;
    j.f.set_u16(R + 0xC8, k.count);
    j.f.set_u16(R + 0xC6, 0x1234);
    const u32 sp = j.cpu().regs.gpr[1];
    const auto log = j.call(jf::kPlatformContact, {R, 1, 0x80632000, 0, k.kind});
    EXPECT_EQ(j.cpu().regs.gpr[1], sp);
    EXPECT_EQ(u16(j.s16(R + 0xC6)), k.marks ? k.mark : 0x1234);
    EXPECT_EQ(log.size(), k.marks ? 1u : 0u);
  }
}

// The second end query is a fallback, made just when the first answers zero, so second_tested is
// the inverse of first. When both would hold there is still one removal.
TEST(JungleOneShot, RemovesItselfWhenEitherEndTestHolds) {
  struct Case {
    u32 first, second;
    u32 second_tested, removed;
  };
  const Case cases[] = {{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.first << " " << k.second);
    jf::Jungle j;
    j.f.stub(jf::kAnimEnded, [&](rt::Cpu& c) { c.regs.gpr[3] = k.first; });
    j.f.stub(jf::kAnimEnded2, [&](rt::Cpu& c) { c.regs.gpr[3] = k.second; });
    j.call(jf::kOneShotProc, {jf::kGObj});
    const auto first = j.calls(jf::kAnimEnded);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].arg(3), jf::kGObj);
    EXPECT_EQ(first[0].arg(4), 0u);
    EXPECT_EQ(first[0].arg(5), 1u);
    const auto second = j.calls(jf::kAnimEnded2);
    ASSERT_EQ(second.size(), k.second_tested);
    if (k.second_tested) {
      EXPECT_EQ(second[0].arg(3), jf::kGObj);
      EXPECT_EQ(second[0].arg(4), 0u);
      EXPECT_EQ(second[0].arg(5), 1u);
    }
    ASSERT_EQ(j.count(jf::kRemove), k.removed);
    if (k.removed) {
      EXPECT_EQ(j.calls(jf::kRemove)[0].arg(3), jf::kGObj);
    }
  }
}

constexpr u32 kVector = 0x80640000;

// The map id picks the source: ids 1, 2, 7, 8 and 9 take joint 2's world position, id 11 copies
// the root's translation, and the others tried here have none. The result is the vector's address
// on success and zero otherwise, which is how the fall test recognises objects without a position.
TEST(JungleObjectPosition, ByMapId) {
  struct Case {
    const char* what;
    u32 id;
    bool world;  // joint 2's world position
    bool root;   // the root's translation
  };
  const Case cases[] = {
      {"id 0", 0, false, false},
      {"id 1", 1, true, false},
      {"id 2", 2, true, false},
      {"id 3", 3, false, false},
      {"id 7", 7, true, false},
      {"id 8", 8, true, false},
      {"id 9", 9, true, false},
      {"id 10", 10, false, false},
      {"id 11", 11, false, true},
      {"id 12", 12, false, false},
      {"a wide id", 0x80000001, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.set_u32(R + 0x14, k.id);
    for (u32 i = 0; i < 3; ++i) j.f.set_f32(jf::kRoot + 0x38 + 4 * i, 4.5f + f32(i));
    for (u32 i = 0; i < 3; ++i) j.f.set_u32(kVector + 4 * i, 0xEEEEEEEE);
    const auto log = j.call(jf::kObjectPos, {jf::kGObj, kVector});
    EXPECT_EQ(j.r3(), (k.world || k.root) ? kVector : 0u);
    if (k.world) {
      const auto jt = j.calls(jf::kJoint);
      ASSERT_EQ(jt.size(), 1u);
      EXPECT_EQ(jt[0].arg(3), jf::kGObj);
      EXPECT_EQ(jt[0].arg(4), 2u);
      const auto pos = j.calls(jf::kWorldPos);
      ASSERT_EQ(pos.size(), 1u);
      EXPECT_EQ(pos[0].arg(3), jf::joint(2));
      EXPECT_EQ(pos[0].arg(4), 0u);
      EXPECT_EQ(pos[0].arg(5), kVector);
      EXPECT_TRUE(jf::record_stores(log).empty());
    } else if (k.root) {
      EXPECT_TRUE(j.f.calls().empty());
      // These are the single-precision words of 4.5, 5.5 and 6.5, the translation given to the
      // root above.
      EXPECT_EQ(jf::record_stores(log),
                (std::vector<std::string>{"80640000: 40900000", "80640004: 40B00000", "80640008: 40D00000"}));
    } else {
      EXPECT_TRUE(j.f.calls().empty());
      EXPECT_TRUE(jf::record_stores(log).empty());
    }
  }
}

// A missing record, joint or root gives zero quietly, although the on-inits assert on a missing
// root. A null output vector does assert, once the root has been found.
TEST(JungleObjectPosition, MissingPartsGiveNone) {
  {
    jf::Jungle j;
    j.f.set_u32(jf::kGObj + 0x2C, 0);
    j.call(jf::kObjectPos, {jf::kGObj, kVector});
    EXPECT_EQ(j.r3(), 0u);
    EXPECT_TRUE(j.f.calls().empty());
  }
  {
    jf::Jungle j;
    j.f.set_u32(R + 0x14, 8);
    j.f.stub(jf::kJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    j.call(jf::kObjectPos, {jf::kGObj, kVector});
    EXPECT_EQ(j.r3(), 0u);
    EXPECT_EQ(j.count(jf::kWorldPos), 0u);
  }
  {
    jf::Jungle j;
    j.f.set_u32(R + 0x14, 11);
    j.f.set_u32(jf::kGObj + 0x28, 0);
    const auto log = j.call(jf::kObjectPos, {jf::kGObj, kVector});
    EXPECT_EQ(j.r3(), 0u);
    EXPECT_TRUE(jf::record_stores(log).empty());
  }
  {
    jf::Jungle j;
    j.f.set_u32(R + 0x14, 11);
    EXPECT_THROW(j.call(jf::kObjectPos, {jf::kGObj, 0}), jf::Assertion);
    const auto a = j.calls(jf::kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), jf::kJointHeader);
    EXPECT_EQ(a[0].arg(4), 980u);
    EXPECT_EQ(a[0].arg(5), jf::kGetTranslationText);
  }
}

// Objects lie 0x1000 apart, so the stub below can recover a candidate's index from its address.
constexpr u32 object(u32 n) { return 0x80700000 + 0x1000 * n; }

// The fall test takes the platform's own position, then walks the object list and answers 1 at the
// first other object whose z is between 100 and 150 lower and whose x is less than 80 away, bounds
// excluded. With the platform at x 100 and z 500, that means z in (350, 400) and x in (20, 180).
TEST(JungleFallTest, LooksForAnObjectInTheOpenWindowBelow) {
  struct Candidate {
    bool has_position;
    f32 dz, dx;
  };
  struct Case {
    const char* what;
    std::vector<Candidate> others;
    u32 result;
    // Counting stops at the first match: in the last row the third candidate would qualify too but
    // is not asked, hence 2. A candidate without a position still counts as asked.
    u32 queried;  // position queries of other objects
  };
  const Case cases[] = {
      {"nothing else", {}, 0, 0},
      {"inside the window", {{true, -120.0f, 0.0f}}, 1, 1},
      {"at -100", {{true, -100.0f, 0.0f}}, 0, 1},
      {"at -150", {{true, -150.0f, 0.0f}}, 0, 1},
      {"just inside both ends", {{true, -100.001f, 0.0f}, {true, -149.99f, 0.0f}}, 1, 1},
      {"x at 80", {{true, -120.0f, 80.0f}}, 0, 1},
      {"x at -80", {{true, -120.0f, -80.0f}}, 0, 1},
      {"x inside", {{true, -120.0f, 79.99f}}, 1, 1},
      {"above instead", {{true, 120.0f, 0.0f}}, 0, 1},
      {"without a position, then one", {{false, -120.0f, 0.0f}, {true, -130.0f, -10.0f}}, 1, 2},
      {"the first that qualifies ends the walk",
       {{true, -10.0f, 0.0f}, {true, -130.0f, 5.0f}, {true, -130.0f, 0}},
       1,
       2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    // The platform itself first in the list, then the others.
    const u32 n = u32(k.others.size());
    j.f.set_u32(jf::kHeads + 0x14, object(0));
    // Next links are at +0x08, with zero at the end. The platform is in its own list, and its
    // single query below shows that the walk skips it.
    for (u32 i = 0; i <= n; ++i) j.f.set_u32(object(i) + 0x08, i < n ? object(i + 1) : 0);
    u32 frame = 0;
    j.f.stub(jf::kObjectPos, [&](rt::Cpu& c) {
      const u32 o = c.regs.gpr[3], v = c.regs.gpr[4];
      // During the call r1 is the fall test's own frame, from which the addresses of its two local
      // vectors, frame + 0x24 and frame + 0x18, are checked afterwards.
      frame = c.regs.gpr[1];
      const f32 ax = 100.0f, az = 500.0f;
      if (o == object(0)) {
        rt::write32(c, v, jf::bits(ax));
        rt::write32(c, v + 4, jf::bits(-3.0f));
        rt::write32(c, v + 8, jf::bits(az));
        c.regs.gpr[3] = v;
        return;
      }
      const Candidate& cand = k.others[(o - object(1)) / 0x1000];
      // Coordinates are written even for a candidate without a position. If the zero in r3 were
      // ignored, the one at dz -120 would match and the walk would end after one query instead of
      // two.
      rt::write32(c, v, jf::bits(ax + cand.dx));
      rt::write32(c, v + 4, jf::bits(7.0f));
      rt::write32(c, v + 8, jf::bits(az + cand.dz));
      c.regs.gpr[3] = cand.has_position ? v : 0;
    });
    j.call(jf::kFallTest, {object(0)});
    EXPECT_EQ(j.r3(), k.result);
    const auto q = j.calls(jf::kObjectPos);
    ASSERT_EQ(q.size(), 1 + k.queried);
    EXPECT_EQ(q[0].arg(3), object(0));
    EXPECT_EQ(q[0].arg(4), frame + 0x24);
    // The platform's own position from the first site, each candidate's from the second.
    EXPECT_EQ(q[0].lr - jf::kFallTest, 4u);
    for (u32 i = 1; i < q.size(); ++i) {
      EXPECT_EQ(q[i].arg(3), object(i));
      EXPECT_EQ(q[i].arg(4), frame + 0x18);
      EXPECT_EQ(q[i].lr - jf::kFallTest, 8u);
    }
  }
}

// The list does hold an object, so a walk that went ahead regardless would show up as a second
// kObjectPos call.
TEST(JungleFallTest, WithoutAPositionItDoesNotWalk) {
  jf::Jungle j;
  j.f.set_u32(jf::kHeads + 0x14, object(1));
  j.f.stub(jf::kObjectPos, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  j.call(jf::kFallTest, {object(0)});
  EXPECT_EQ(j.r3(), 0u);
  EXPECT_EQ(j.count(jf::kObjectPos), 1u);
}

// Compares the y of the given position with the y that kWorldPos reports. Equal heights give 0,
// -0.0 against 0.0 included, and so does NaN on either side, because ordered comparisons with it
// are false.
TEST(JungleAboveJoint, StrictlyAboveTheJointsWorldHeight) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 y, joint_y;
    u32 result;
  };
  const Case cases[] = {{5.0f, 4.0f, 1},  {4.0f, 4.0f, 0}, {3.0f, 4.0f, 0},
                        {-0.0f, 0.0f, 0}, {nan, 4.0f, 0},  {5.0f, nan, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.y);
    jf::Jungle j;
    j.f.set_f32(kVector + 4, k.y);
    // An x far above the joint's -1000 exposes a comparison of the wrong component, which would
    // answer 1 in rows that want 0.
    j.f.set_f32(kVector + 0, 1000.0f);
    j.f.stub(jf::kWorldPos, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], jf::bits(-1000.0f));
      rt::write32(c, c.regs.gpr[5] + 4, jf::bits(k.joint_y));
      rt::write32(c, c.regs.gpr[5] + 8, jf::bits(-1000.0f));
    });
    const u32 sp = j.cpu().regs.gpr[1];
    j.call(jf::kAboveJoint, {kVector, 0x4444, jf::joint(3)});
    EXPECT_EQ(j.r3(), k.result);
    const auto pos = j.calls(jf::kWorldPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), jf::joint(3));
    EXPECT_EQ(pos[0].arg(4), 0u);
    // The joint's position goes to a scratch vector at +0x14 in the function's 40-byte frame, not
    // over the caller's input.
    EXPECT_EQ(pos[0].arg(5), sp - 40 + 0x14);
  }
}

}  // namespace
}  // namespace grmobrath_platforms_test
}  // namespace korv::game::stage_grmobrath_platforms_test
