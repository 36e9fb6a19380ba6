// Umvari's kind hooks from their steps: the held-item hooks over every hold
// kind, heavy items and the flag (with the frame stores of the two hooks
// that keep the guest's frame), the knockback hooks' arguments, the load's
// order (the end frame reset before the lists are read, the copy after
// them, the items, the flag bit), the end-frame check's zero, exact and
// missing-animation cases, the frame setter's empty, signed, re-read and
// high-index lists, and the death hook's order.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_base_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvari";

constexpr u32 kEndFrames = 0x8012B6E8, kSetFrame = 0x8012B804, kShieldFrame = 0x8012B8A4;
constexpr u32 kOnDeath = 0x8012B960, kOnLoad = 0x8012B99C, kCaptureValue = 0x8012BAC0;
constexpr u32 kOnItemPickup = 0x8012BACC, kOnItemInvisible = 0x8012BBAC, kOnItemVisible = 0x8012BBF4;
constexpr u32 kOnItemDrop = 0x8012BC3C, kLoadSpecialAttrs = 0x8012BC90;
constexpr u32 kKnockbackEnter = 0x8012BCC8, kKnockbackExit = 0x8012BD34;

constexpr u32 kPartsReset = 0x80074A4C, kRegisterItem = 0x8026B3F8, kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kReqAnim = 0x80362E98, kMObjAnim = 0x803630FC, kSetRate = 0x8036530C;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetPose = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kTexFrame = 0x800704F0;
constexpr u32 kPartAnim = 0x80070B88;

constexpr u32 kKindData = 0x80640000, kSource = 0x80641000, kStorage = 0x80642000, kItems = 0x80643000;
constexpr u32 kItem = 0x80644000, kDObjs = 0x80645000, kList = 0x80646000, kListB = 0x80646100;
constexpr u32 kAttrs = 0x8064B000;

// The live attribute pointer starts at kAttrs, apart from kStorage, so the load test can see the
// pointer change and the reload test can use a destination of its own.
struct UmvariBaseHooks : ft_state_test::FighterStateFixture {
  UmvariBaseHooks() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kSource);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kStorage);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x1974, kItem);
    f.set_u32(kFighter + 0x5F0, kDObjs);
  }
  // A part list of the given display-object indices; display object k has
  // material 0x80660000 + 0x100 k whose animation is aobj(k).
  void list(u32 at, const std::vector<u8>& entries, u32 count) {
    // The count is passed apart from the entries so that a test can claim zero or a negative
    // number of entries while valid ones sit behind it. Call this before changing a material or
    // animation by hand, because it rewrites the whole chain for each entry.
    f.set_u32(at + 4, at + 0x10);
    f.set_u32(at + 0x18, count);
    f.set_u32(at + 0x1C, at + 0x40);
    for (u32 i = 0; i < entries.size(); ++i) {
      const u32 k = entries[i];
      f.set_u8(at + 0x40 + i, u8(k));
      f.set_u32(kDObjs + 4 * k, 0x80650000 + 0x10 * k);
      f.set_u32(0x80650000 + 0x10 * k + 8, mobj(k));
      f.set_u32(mobj(k) + 0x14, aobj(k));
    }
  }
  // Index 0xFF still gives 0x8066FF00, just below the first animation address, so a byte index
  // cannot make the two ranges meet.
  static u32 mobj(u32 k) { return 0x80660000 + 0x100 * k; }
  static u32 aobj(u32 k) { return 0x80680000 + 0x100 * k; }
};

TEST_F(UmvariBaseHooks, PickupSelectsThePoseOfItsHoldKind) {
  // A heavy item ends the hook after the first call, even with the flag set. Kinds 1, 2, 3 and 4
  // give poses 1, 0, 2 and 3. Other kinds, 0xFFFFFFFF included, set no pose but still obey the
  // flag. The flag 0x80000000 has an empty low half, so the whole word has to be tested.
  struct Case {
    u32 heavy, hold, flag;
    std::vector<u32> calls;
    u32 pose;
  } const cases[] = {
      {0x80, 1, 1, {kIsHeavy}, 0},
      {0, 1, 0, {kIsHeavy, kHoldKind, kSetPose}, 1},
      {0, 2, 0, {kIsHeavy, kHoldKind, kSetPose}, 0},
      {0, 3, 0, {kIsHeavy, kHoldKind, kSetPose}, 2},
      {0, 4, 0x80000000, {kIsHeavy, kHoldKind, kSetPose, kShowSlot}, 3},
      {0, 0, 1, {kIsHeavy, kHoldKind, kShowSlot}, 0},
      {0, 5, 0, {kIsHeavy, kHoldKind}, 0},
      {0, 0xFFFFFFFF, 1, {kIsHeavy, kHoldKind, kShowSlot}, 0},
  };
  // The list holds the hook's call sites in code order. There are four pose sites, but a single
  // run reaches at most one of them.
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetPose, kSetPose, kSetPose, kSetPose, kShowSlot});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.hold);
    f.clear_calls();
    f.set_u32(kFighter + 0x1974, kItem);
    answer(kIsHeavy, k.heavy);
    answer(kHoldKind, k.hold);
    // The item word is read again for the hold kind.
    stand_in(kIsHeavy, [&](rt::Cpu& c) {
      c.regs.gpr[3] = k.heavy;
      rt::write32(c, kFighter + 0x1974, kItem + 0x40);
    });
    f.cpu().regs.gpr[4] = k.flag;
    run(kOnItemPickup);
    EXPECT_EQ(order(), k.calls);
    EXPECT_EQ(f.calls_to(kIsHeavy).at(0).arg(3), kItem);
    // A heavy item never gets as far as the hold kind, so there is no call to look at.
    if (k.heavy == 0) {
      EXPECT_EQ(f.calls_to(kHoldKind).at(0).arg(3), kItem + 0x40);
    }
    for (const auto& c : f.calls_to(kSetPose)) {
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.arg(4), 1u);
      // The kinds that select no pose have an empty list here, so the 0 in their pose column is
      // not compared.
      EXPECT_EQ(c.arg(5), k.pose);
    }
    for (const auto& c : f.calls_to(kShowSlot)) {
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.arg(4), 1u);
    }
  }
}

TEST_F(UmvariBaseHooks, VisibleAndInvisibleSkipHeavyItems) {
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  // 0x100 has a zero low byte; a check that looked only at that byte would take it for a light
  // item.
  for (const u32 heavy : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(heavy);
    f.clear_calls();
    answer(kIsHeavy, heavy);
    run(kOnItemVisible);
    run(kOnItemInvisible);
    const std::vector<u32> light = {kIsHeavy, kShowSlot, kIsHeavy, kHideSlot};
    // The heavy check is made by both hooks in either case; only the second call of each hook
    // depends on its answer.
    EXPECT_EQ(order(), (heavy == 0 ? light : std::vector<u32>{kIsHeavy, kIsHeavy}));
    for (const auto& c : f.calls_to(kIsHeavy)) EXPECT_EQ(c.arg(3), kItem);
    for (const u32 t : {kShowSlot, kHideSlot})
      for (const auto& c : f.calls_to(t)) {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.arg(4), 1u);
      }
  }
}

TEST_F(UmvariBaseHooks, InvisibleKeepsTheGuestFrame) {
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  f.cpu().regs.gpr[31] = 0x13572468;
  run(kOnItemInvisible);
  // The stack pointer is taken at the nested call, when the hook has already opened its 24-byte
  // frame, so the caller's stack pointer is sp + 24.
  const u32 sp = f.calls_to(kIsHeavy).at(0).sp;
  const std::vector<std::string> stores = testing::store_texts(log);
  // The store log is text of the form address, colon, value, in eight upper-case hex digits each.
  // Plain testing:: finds the project's own namespace here, which is why GoogleTest's is written
  // with leading colons.
  auto has = [&](u32 addr, u32 v) {
    return std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", addr, v)) != stores.end();
  };
  // PowerPC code saves the return address in the caller's frame, 4 bytes above the old stack
  // pointer, so it lies outside the hook's own 24 bytes.
  EXPECT_TRUE(has(sp + 24 + 4, testing::kReturnAddress)) << ::testing::PrintToString(stores);
  EXPECT_TRUE(has(sp + 20, 0x13572468u)) << ::testing::PrintToString(stores);
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x13572468u);
  // The frame must be closed again: r1 ends where it was before the hook opened it.
  EXPECT_EQ(f.cpu().regs.gpr[1], sp + 24);
}

TEST_F(UmvariBaseHooks, DropClearsThePoseAndHidesOnTheFlag) {
  plant(kOnItemDrop, {kSetPose, kHideSlot});
  // The pose call is made whatever the flag is; only the hide depends on it. Again 0x80000000
  // makes sure that the whole word counts.
  for (const u32 flag : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(flag);
    f.clear_calls();
    // Two distinct values let the store log show which register went into which slot: r31 at sp +
    // 20 and r30 at sp + 16.
    f.cpu().regs.gpr[30] = 0x0BADF00D;
    f.cpu().regs.gpr[31] = 0x2468ACE0;
    f.cpu().regs.gpr[4] = flag;
    run(kOnItemDrop);
    EXPECT_EQ(order(), (flag ? std::vector<u32>{kSetPose, kHideSlot} : std::vector<u32>{kSetPose}));
    const auto pose = f.calls_to(kSetPose).at(0);
    EXPECT_EQ(pose.arg(3), kGObj);
    EXPECT_EQ(pose.arg(4), 1u);
    // This is -1 as a 32-bit word, a value the pickup test does not expect for any hold kind.
    EXPECT_EQ(pose.arg(5), 0xFFFFFFFFu);
    if (flag) {
      EXPECT_EQ(f.calls_to(kHideSlot).at(0).arg(4), 1u);
    }
    const u32 sp = pose.sp;
    const std::vector<std::string> stores = testing::store_texts(log);
    auto has = [&](u32 addr, u32 v) {
      return std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", addr, v)) != stores.end();
    };
    EXPECT_TRUE(has(sp + 24 + 4, testing::kReturnAddress)) << ::testing::PrintToString(stores);
    EXPECT_TRUE(has(sp + 20, 0x2468ACE0u)) << ::testing::PrintToString(stores);
    EXPECT_TRUE(has(sp + 16, 0x0BADF00Du)) << ::testing::PrintToString(stores);
    EXPECT_EQ(f.cpu().regs.gpr[30], 0x0BADF00Du);
    EXPECT_EQ(f.cpu().regs.gpr[31], 0x2468ACE0u);
  }
}

TEST_F(UmvariBaseHooks, KnockbackHooksSetTexturesThenParts) {
  struct Case {
    u32 hook;
    f64 tex;
    u32 part;
  } const cases[] = {{kKnockbackEnter, 3.0, 3}, {kKnockbackExit, 0.0, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.hook);
    f.clear_calls();
    plant(k.hook, {kTexFrame, kTexFrame, kPartAnim, kPartAnim});
    // f1 starts with a value neither hook uses, so a hook that forgot to load its float argument
    // would pass -7.0 and fail.
    f.cpu().regs.fpr[1] = {-7.0, -7.0};
    run(k.hook);
    EXPECT_EQ(order(), (std::vector<u32>{kTexFrame, kTexFrame, kPartAnim, kPartAnim}));
    const auto tex = f.calls_to(kTexFrame);
    const auto parts = f.calls_to(kPartAnim);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(tex[i].arg(3), kGObj);
      // The texture index counts down, 1 then 0, while the part index below counts up, 3 then 4.
      EXPECT_EQ(tex[i].arg(4), 1u - i);
      EXPECT_EQ(tex[i].farg(1), k.tex);
      // The return address ties each recorded call to its own call site: sites 0 and 1 are the
      // texture calls, 2 and 3 the part calls.
      EXPECT_EQ(tex[i].lr, site(k.hook, i));
      EXPECT_EQ(parts[i].arg(3), kGObj);
      EXPECT_EQ(parts[i].arg(4), 3u + i);
      EXPECT_EQ(parts[i].arg(5), k.part);
      // The parts take 0.0 in both hooks, so the enter hook must load f1 anew after passing 3.0 to
      // the textures.
      EXPECT_EQ(parts[i].farg(1), 0.0);
      EXPECT_EQ(parts[i].lr, site(k.hook, 2 + i));
    }
  }
}

TEST_F(UmvariBaseHooks, LoadResetsTheEndFrameBeforeTheListsAndCopiesAfter) {
  plant(kOnLoad, {kReport, kAssert, kEndFrames, kEndFrames, kRegisterItem, kRegisterItem, kRegisterItem});
  f.set_u32(kFighter + 0x5B8, kList);
  f.set_u32(kFighter + 0x5BC, kListB);
  // The source is filled to 0x140, past the end of the 0x138-byte block, so a copy that ran too
  // far would bring 0xC0DE0138 along.
  for (u32 i = 0; i < 0x140; i += 4) f.set_u32(kSource + i, 0xC0DE0000 + i);
  // This word lies just behind the block in the destination and has to survive the load.
  f.set_u32(kStorage + 0x138, 0x55555555);
  f.set_f32(kSource + 0xC, 9.0f);
  // 0x85 has bit 0x40 clear and others set. The load must add that bit alone: 0x85 | 0x40 = 0xC5.
  f.set_u8(kFighter + 0x2226, 0x85);
  for (u32 i = 0; i < 3; ++i) f.set_u32(kItems + 4 * i, 0x80700000 + i);
  std::vector<u32> seen;
  stand_in(kEndFrames, [&](rt::Cpu& c) {
    seen.push_back(rt::read32(c, kSource + 0xC));
    seen.push_back(c.regs.gpr[3]);
    seen.push_back(c.regs.gpr[4]);
    // This plays the part of the real check, which records an end frame in the source block. Only
    // a copy made after it can carry 21.5 into the storage.
    rt::write32(c, kSource + 0xC, bits(21.5f));
  });
  stand_in(kRegisterItem, [&](rt::Cpu& c) { seen.push_back(rt::read32(c, kStorage + 0xC)); });
  run(kOnLoad);
  EXPECT_TRUE(f.calls_to(kReport).empty());
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[0], 0u);  // reset to 0.0 before the first list
  EXPECT_EQ(seen[1], kFighter);
  EXPECT_EQ(seen[2], kList);
  EXPECT_EQ(seen[5], kListB);
  EXPECT_EQ(seen[6], bits(21.5f));  // copied after the lists
  EXPECT_EQ(word(0x2D4), kStorage);
  EXPECT_EQ(rt::read32(f.cpu(), kStorage + 0x134), 0xC0DE0134u);
  // The guard word is unchanged, so the copy ended with the word at 0x134.
  EXPECT_EQ(rt::read32(f.cpu(), kStorage + 0x138), 0x55555555u);
  const auto items = f.calls_to(kRegisterItem);
  const u32 kinds[] = {86, 88, 87};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80700000 + i);
    EXPECT_EQ(items[i].arg(4), kinds[i]);
  }
  EXPECT_EQ(byte(0x2226), 0xC5);
}

TEST_F(UmvariBaseHooks, LoadWithoutTheFirstListReportsAndAsserts) {
  plant(kOnLoad, {kReport, kAssert, kEndFrames, kEndFrames, kRegisterItem, kRegisterItem, kRegisterItem});
  f.set_u32(kFighter + 0x5B8, 0);
  // The second list is present, so the report comes from the first one being null.
  f.set_u32(kFighter + 0x5BC, kListB);
  run(kOnLoad);
  // The recorded assertion returns and the load runs on from there, so only the first report and
  // the first assertion are looked at.
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803CEA7Cu);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x803CEA70u);
  EXPECT_EQ(a.arg(4), 113u);
  EXPECT_EQ(a.arg(5), 0x804D3E50u);
}

TEST_F(UmvariBaseHooks, EndFrameCheckRecordsTheFirstNonZeroAndComparesExactly) {
  // Zero of either sign means that nothing is recorded yet, and the entry's end frame is stored.
  // So a zero end frame leaves the next entry to record: 0, 12, 12 ends at 12. Once a value other
  // than zero is recorded it stays, and entries must equal it exactly. NaN equals nothing, so it
  // fails on either side of the comparison.
  struct Case {
    const char* what;
    f32 recorded;
    std::vector<f32> ends;
    f32 after;
    u32 failing;  // entry whose length check fails, or 99
  } const cases[] = {
      {"first records", 0.0f, {40.0f, 40.0f}, 40.0f, 99},
      {"negative zero records", -0.0f, {40.0f}, 40.0f, 99},
      {"a zero end frame leaves zero", 0.0f, {0.0f, 12.0f, 12.0f}, 12.0f, 99},
      {"equal passes", 12.0f, {12.0f}, 12.0f, 99},
      {"one ulp apart", 12.0f, {std::nextafter(12.0f, 13.0f)}, 12.0f, 0},
      {"second differs", 0.0f, {12.0f, 13.0f}, 12.0f, 1},
      {"not a number", 12.0f, {std::numeric_limits<f32>::quiet_NaN()}, 12.0f, 0},
      {"a NaN recorded value is not zero and never equal", std::numeric_limits<f32>::quiet_NaN(), {12.0f},
       std::numeric_limits<f32>::quiet_NaN(), 0},
      {"a zero end frame against a recorded one differs", 12.0f, {-0.0f}, 12.0f, 0},
  };
  // Site 0 sets the rate. Sites 1 and 2 are the missing-animation assertions of the recording and
  // the comparing path. Site 3 reports unequal lengths and site 4 asserts on them.
  plant(kEndFrames, {kSetRate, kAssert, kAssert, kReport, kAssert});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    std::vector<u8> entries;
    // Indices from 0x81 up have the top bit of the byte set. Read as signed they would be negative
    // and point in front of the display-object table.
    for (u32 i = 0; i < k.ends.size(); ++i) entries.push_back(u8(0x81 + i));
    list(kList, entries, u32(entries.size()));
    for (u32 i = 0; i < k.ends.size(); ++i) f.set_f32(aobj(0x81 + i) + 0xC, k.ends[i]);
    f.set_f32(kSource + 0xC, k.recorded);
    f.cpu().regs.gpr[4] = kList;
    run(kEndFrames, kFighter);
    // The bits are compared because a recorded NaN has to stay as it is, and NaN is not equal to
    // itself.
    EXPECT_EQ(bits(single(kSource + 0xC)), bits(k.after));
    const auto rates = f.calls_to(kSetRate);
    // One rate call for each entry also shows that an entry ending at zero does not stop the walk.
    ASSERT_EQ(rates.size(), k.ends.size());
    for (u32 i = 0; i < rates.size(); ++i) {
      EXPECT_EQ(rates[i].arg(3), aobj(0x81 + i));
      EXPECT_EQ(rates[i].farg(1), 0.0);
    }
    const auto asserts = f.calls_to(kAssert);
    if (k.failing == 99) {
      EXPECT_TRUE(asserts.empty());
      EXPECT_TRUE(f.calls_to(kReport).empty());
    } else {
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].arg(3), 0x803CEA70u);
      EXPECT_EQ(asserts[0].arg(4), 97u);
      EXPECT_EQ(asserts[0].arg(5), 0x804D3E50u);
      EXPECT_EQ(asserts[0].lr, site(kEndFrames, 4));
      EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803CEA50u);
    }
  }
}

TEST_F(UmvariBaseHooks, EndFrameCheckOfAMissingAnimationAsserts) {
  plant(kEndFrames, {kSetRate, kAssert, kAssert, kReport, kAssert});
  // The recorded value picks the path: 0.0 reaches the null animation while recording, 5.0 while
  // comparing. Each path has an assertion of its own.
  for (const f32 recorded : {0.0f, 5.0f}) {
    SCOPED_TRACE(recorded);
    f.clear_calls();
    list(kList, {7}, 1);
    // This has to follow list(), which has just given material 7 a valid animation.
    f.set_u32(mobj(7) + 0x14, 0);
    f.set_f32(kSource + 0xC, recorded);
    f.cpu().regs.gpr[4] = kList;
    // The assertion stops the game: the null animation is never read.
    stand_in(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    EXPECT_THROW(run(kEndFrames, kFighter), std::runtime_error);
    // The rate call comes before the null check, so it receives the null animation.
    EXPECT_EQ(f.calls_to(kSetRate).at(0).arg(3), 0u);
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), 0x804D3E40u);
    EXPECT_EQ(a.arg(4), 170u);
    EXPECT_EQ(a.arg(5), 0x804D3E48u);
    EXPECT_EQ(a.lr, site(kEndFrames, recorded == 0.0f ? 1 : 2));
  }
}

TEST_F(UmvariBaseHooks, FrameSetterWalksTheListItReadsAgain) {
  plant(kSetFrame, {kReqAnim, kMObjAnim});
  struct Case {
    const char* what;
    // The count is signed: 0x80000000 is negative and gives no calls, where an unsigned loop would
    // run far past the three entries.
    u32 count;
    u32 calls;
  } const cases[] = {{"empty", 0, 0}, {"negative", 0x80000000, 0}, {"three", 3, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // 0x90 and 0xFF check that the index byte is read as unsigned, and the falling last index
    // checks that the list's own order is kept.
    list(kList, {0x90, 0xFF, 2}, k.count);
    f.cpu().regs.gpr[4] = kList;
    f.cpu().regs.fpr[1] = {2.5, 2.5};
    run(kSetFrame, kFighter);
    const auto reqs = f.calls_to(kReqAnim);
    ASSERT_EQ(reqs.size(), k.calls);
    const u32 expected[] = {mobj(0x90), mobj(0xFF), mobj(2)};
    for (u32 i = 0; i < reqs.size(); ++i) {
      EXPECT_EQ(reqs[i].arg(3), expected[i]);
      EXPECT_EQ(reqs[i].farg(1), 2.5);
      // Both calls are made for an entry before the next one is taken, with the same material.
      EXPECT_EQ(f.calls_to(kMObjAnim).at(i).arg(3), expected[i]);
    }
  }
  // A null list: nothing; a null display object: a null material.
  f.clear_calls();
  f.cpu().regs.gpr[4] = 0;
  run(kSetFrame, kFighter);
  EXPECT_TRUE(order().empty());
  list(kList, {4, 5}, 2);
  // Offset 16 is slot 4 of the table, the first entry's display object. The entry is not skipped:
  // both calls are still made, with a null material.
  f.set_u32(kDObjs + 16, 0);
  // The count shrinks after the first entry: re-read before each.
  stand_in(kMObjAnim, [&](rt::Cpu& c) { rt::write32(c, kList + 0x18, 1); });
  f.cpu().regs.gpr[4] = kList;
  run(kSetFrame, kFighter);
  EXPECT_EQ(order(), (std::vector<u32>{kReqAnim, kMObjAnim}));
  EXPECT_EQ(f.calls_to(kReqAnim).at(0).arg(3), 0u);
}

TEST_F(UmvariBaseHooks, ShieldFramePassesUnclampedFrames) {
  // Nothing is listed to run for real, so kSetFrame is recorded and its list and frame can be
  // checked directly.
  plant(kShieldFrame, {kSetFrame, kSetFrame});
  f.set_f32(kAttrs + 0xC, 40.0f);
  f.set_u32(kFighter + 0x5B8, kList);
  f.set_u32(kFighter + 0x5BC, kListB);
  common(0x260, 60.0f);
  struct Case {
    f32 strength;
    f64 frame;
  } const cases[] = {{60.0f, 0.0}, {0.0f, 40.0}, {90.0f, -20.0}, {30.0f, 20.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.strength);
    f.clear_calls();
    set_field(0x1998, k.strength);
    run(kShieldFrame);
    const auto calls = f.calls_to(kSetFrame);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arg(3), kFighter);
    EXPECT_EQ(calls[0].arg(4), kList);
    EXPECT_EQ(calls[1].arg(4), kListB);
    EXPECT_EQ(calls[0].farg(1), k.frame);
    // f1 need not survive the first call, so the hook must supply the frame again for the second
    // list.
    EXPECT_EQ(calls[1].farg(1), k.frame);
  }
}

TEST_F(UmvariBaseHooks, DeathResetsThePartsThenForgetsTheEgg) {
  plant(kOnDeath, {kPartsReset});
  f.set_u32(kFighter + 0x2238, 0x80700000);
  u32 egg_at_call = 0;
  // The egg is read while the parts are being reset; it must still be there, since the hook clears
  // it only afterwards.
  stand_in(kPartsReset, [&](rt::Cpu& c) { egg_at_call = rt::read32(c, kFighter + 0x2238); });
  run(kOnDeath);
  const auto c = f.calls_to(kPartsReset).at(0);
  EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(c.arg(4), 0u);
  EXPECT_EQ(c.arg(5), 0u);
  EXPECT_EQ(egg_at_call, 0x80700000u);
  EXPECT_EQ(word(0x2238), 0u);
}

TEST_F(UmvariBaseHooks, ReloadCopiesTheWholeBlockOnly) {
  for (u32 i = 0; i < 0x140; i += 4) f.set_u32(kSource + i, 0xFACE0000 + i);
  // As in the load test, a guard word follows the destination block while the source goes on past
  // 0x138.
  f.set_u32(kAttrs + 0x138, 0x12345678);
  run(kLoadSpecialAttrs);
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs), 0xFACE0000u);
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs + 0x134), 0xFACE0134u);
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs + 0x138), 0x12345678u);
  // The reload makes no recorded calls, so it neither runs the end-frame check nor registers
  // items.
  EXPECT_TRUE(order().empty());
  f.set_f32(kAttrs + 0x120, -0.0f);
  run(kCaptureValue, kFighter);
  // The comparison is on bits because -0.0 == 0.0 would hold even if the sign had been lost on the
  // way from the 32-bit field to the 64-bit register.
  EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(-0.0));
}

}  // namespace
}  // namespace korv::game::ft_umvari_base_test
