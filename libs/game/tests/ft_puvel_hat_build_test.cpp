// The copying kind's hat cache, skinned hat build and drawing on the port
// fixture: the preload's queue arguments with its stack word, the part
// groups' object sets by hat form (the variant byte tested unsigned), the
// material word's result register, the plain hat's draw asserts and flag
// word, the build's stop at the 33rd display object before its store, the
// teardown's part count read before every pass and its mask walked from the
// top with no match from bit 32 on.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::ft_puvel_hat_build_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kParts;

// The functions under test. kMatAnims, kBuild, kBuild2, kTeardown, kMaterialWord and kRecolour are
// the ones the skinned attaches and detaches call, here run by themselves.
constexpr u32 kCacheReset = 0x800EE528, kLoad = 0x800EED50, kMatAnims = 0x800EF35C;
constexpr u32 kPreload = 0x800EEC34, kDraw = 0x800EEF04, kBuild = 0x800EF0E4, kBuild2 = 0x800EF438;
constexpr u32 kTeardown = 0x800EF69C, kGroups = 0x800EF87C, kMaterialWord = 0x800F1420, kRecolour = 0x800EF040;

constexpr u32 kSetupMatrix = 0x80007D68, kAppend = 0x8000CE30, kSetList = 0x8000CE40, kQueue = 0x800178E8;
constexpr u32 kBankAsync = 0x8006729C, kNextJoint = 0x8006DE00, kClassOn = 0x80074148, kClassOff = 0x80074170;
constexpr u32 kShow = 0x80074CA0, kHide = 0x80074D7C, kPartLook = 0x800753D4, kRemoveJoint = 0x800755E8;
constexpr u32 kCopy = 0x803421D0, kReport = 0x803456A8, kLoadDesc = 0x8035E1B4, kRemoveObjects = 0x8035E24C;
constexpr u32 kResolve = 0x8035E31C, kDispAll = 0x803709DC, kGetDObj = 0x80371BEC, kAddDObj = 0x80371C24;
constexpr u32 kDirty = 0x803732E8, kFree = 0x8037AD20, kInsertId = 0x8037CDEC, kChangeClass = 0x80382400;
constexpr u32 kAssert = 0x80388220, kRenderFlags = 0x80390EB8;

// Tables indexed by kind, each with its own stride: 4 bytes in kSlots, 8 in kFiles, 4 in kLists
// and 1 in kBanks. kPartLooks and kPartsTable are single words that point to tables indexed by the
// fighter's kind.
constexpr u32 kSlots = 0x803C9FC8, kFiles = 0x803CA9D0, kLists = 0x803CB3E8, kBanks = 0x803CB46C;
constexpr u32 kPartLooks = 0x804D6540, kPartsTable = 0x804D6544;

// Free guest memory for the records the tests build. kDObjs is cut into lists 0x100 bytes apart,
// one list per joint.
constexpr u32 kSlotRecord = 0x80660000, kDesc = 0x80661000, kObjects = 0x80663000, kObjects2 = 0x80663100;
constexpr u32 kMap = 0x80664000, kDObjs = 0x80668000;

std::string assert_text(u32 file, u32 line, u32 condition) {
  return fmt::format("__assert({:08X}, {}, {:08X})", file, line, condition);
}

struct PuvelHatBuild : puvel_special_test::PuvelSpecialFixture {
  PuvelHatBuild() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvel") {}
  // Turns the assert into a stop whose text carries the arguments in r3 to r5. It must be
  // installed before the run whose text is to be caught.
  void fatal_assert() {
    stand_in(kAssert, [](rt::Cpu& c) { vozaz(assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]).c_str()); });
  }
};

TEST(PuvelHatCache, PreloadQueuesWithEveryArgumentAndTheStackWord) {
  constexpr u32 kList = 0x80680000;
  // A start of 255 stands for the whole list, any other value for that one costume. With six
  // entries, 255 queues the kind's file and costumes 0, 1, 2, 3 and 5; 0 queues the kind's file
  // and costume 0 and does not mean all.
  for (const auto& [start, costumes] : {std::pair{255u, std::vector<u32>{0, 1, 2, 3, 4, 5}},
                                        std::pair{2u, std::vector<u32>{2}}, std::pair{0u, std::vector<u32>{0}}}) {
    SCOPED_TRACE(start);
    PuvelHatBuild t;
    t.plant(kPreload, {kQueue, kQueue, kBankAsync});
    std::vector<u32> stack_words;
    // The arguments in registers end at r10, so the ninth is passed on the stack at r1 + 8. It is
    // read inside the call, because the caller may use that slot again afterwards.
    t.stand_in(kQueue, [&](rt::Cpu& c) { stack_words.push_back(rt::read32(c, c.regs.gpr[1] + 8)); });
    t.f.set_u32(kFiles + 8 * 9, 0x80690000);
    t.f.set_u32(kLists + 4 * 9, kList);
    // List entries are 12 bytes long and begin with the file name. Entry 4 has none and must be
    // passed over without ending the loop.
    for (u32 i = 0; i < 6; ++i) t.f.set_u32(kList + 12 * i, i == 4 ? 0 : 0x80691000 + i);
    // A byte above 0x80, which must reach the bank call as 0x9A and not sign-extended.
    t.f.set_u8(kBanks + 9, 0x9A);
    t.f.cpu().regs.gpr[4] = start;
    t.f.cpu().regs.gpr[5] = 6;
    t.run(kPreload, 9);
    std::vector<u32> names = {0x80690000};
    for (const u32 i : costumes)
      if (i != 4) names.push_back(0x80691000 + i);
    const auto queued = t.f.calls_to(kQueue);
    ASSERT_EQ(queued.size(), names.size());
    for (u32 i = 0; i < queued.size(); ++i) {
      const auto& q = queued[i];
      EXPECT_EQ(q.arg(3), 2u);
      EXPECT_EQ(q.arg(4), names[i]);
      EXPECT_EQ(q.arg(5), 4u);
      EXPECT_EQ(q.arg(6), 4u);
      EXPECT_EQ(q.arg(7), 0u);
      EXPECT_EQ(q.arg(8), 1u);
      EXPECT_EQ(q.arg(9), 3u);
      EXPECT_EQ(q.arg(10), 1u);
      EXPECT_EQ(stack_words[i], 0u);
      // The kind's file is queued from the first planted site and the costumes from the second.
      EXPECT_EQ(q.lr, t.site(kPreload, i ? 1 : 0));
    }
    EXPECT_EQ(t.f.calls_to(kBankAsync)[0].arg(3), 0x9Au);
  }
}

TEST(PuvelHatGroups, EachBranchHandsItsStateGroupAndObjectSet) {
  struct Call {
    u32 callee, state, group, set;  // offsets from the fighter
    // The same callee is planted several times, so its address cannot tell which branch made a
    // call; the return address can.
    u32 at;                         // the planted site it returns after
  };
  struct Case {
    u32 plain;
    u8 variant;
    // second_first is the first word of the second object array. With group 2 and variant 1 or 7
    // it decides the case: 9 gives a hide and a show, 0 gives no call at all. The group 0x80000002
    // shows that the whole word is compared with 2.
    u32 g, flag, second_first;
    std::vector<Call> calls;
  };
  // Sites in the order of the steps: the plain hat's show, the variant's
  // hide, group 2's hide and show, the other groups' hide and show, then the
  // hides of flag 0 for group 2 and for the others.
  const Case cases[] = {
      {0x80000000, 0, 5, 0x80000000, 0, {{kShow, 0x2250, 5, 0x2240, 0}}},
      {0, 2, 5, 1, 0, {{kHide, 0x2250, 5, 0x2240, 1}}},
      {0, 6, 2, 1, 9, {{kHide, 0x2250, 2, 0x2240, 1}}},
      {0, 1, 2, 1, 9, {{kHide, 0x5AC, 2, 0x203C, 2}, {kShow, 0x2250, 2, 0x2248, 3}}},
      {0, 7, 2, 1, 0, {}},
      {0, 0x82, 3, 1, 0, {{kHide, 0x5AC, 3, 0x5EC, 4}, {kShow, 0x2250, 3, 0x2240, 5}}},
      {0, 0xFE, 0x80000002, 1, 0, {{kHide, 0x5AC, 0x80000002, 0x5EC, 4}, {kShow, 0x2250, 0x80000002, 0x2240, 5}}},
      {0, 0, 2, 0, 0, {{kHide, 0x2250, 2, 0x2248, 6}}},
      {1, 0, 2, 0, 0, {{kHide, 0x2250, 2, 0x2240, 7}}},
      {0, 0, 3, 0, 0, {{kHide, 0x2250, 3, 0x2240, 7}}},
  };
  for (const Case& c : cases) {
    // The cast makes the variant print as a number; a u8 would be written as a character.
    SCOPED_TRACE(::testing::Message() << c.plain << " " << int(c.variant) << " " << c.g << " " << c.flag);
    PuvelHatBuild t;
    t.plant(kGroups, {kShow, kHide, kHide, kShow, kHide, kShow, kHide, kHide});
    t.f.set_u32(kFighter + 0x2244, kObjects);
    t.f.set_u32(kFighter + 0x223C, c.plain);
    t.f.set_u8(kFighter + 0x5F5, c.variant);
    t.f.set_u32(kFighter + 0x224C, kObjects2);
    t.f.set_u32(kObjects2, c.second_first);
    t.f.cpu().regs.gpr[4] = c.g;
    t.f.cpu().regs.gpr[5] = c.flag;
    t.run(kGroups, kFighter);
    const auto& calls = t.f.calls();
    ASSERT_EQ(calls.size(), c.calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].target, c.calls[i].callee) << i;
      EXPECT_EQ(calls[i].arg(3), kFighter + c.calls[i].state) << i;
      EXPECT_EQ(calls[i].arg(4), c.calls[i].group) << i;
      EXPECT_EQ(calls[i].arg(5), kFighter + c.calls[i].set) << i;
      // Planted sites are one 4-byte instruction each, starting at the function's address, and a
      // call returns to the instruction after it. Site 3 therefore returns to kGroups + 16.
      EXPECT_EQ(calls[i].lr, kGroups + 4 * c.calls[i].at + 4) << i;
    }
  }
}

TEST(PuvelHatMaterialWord, StoresIntoEveryGroupedObjectAndAnswersTheLastListPointer) {
  // The group table holds a count and a pointer to pairs of index count and index list. Each index
  // is a byte that picks an object from the fighter's array, and the word is stored through that
  // object's material.
  constexpr u32 kGroupTable = 0x80680000, kGroupsAt = 0x80681000, kIndexLists = 0x80682000;
  constexpr u32 kSource = 0x80683000, kMObj = 0x80684000, kData = 0x80685000;
  const std::string to0 = fmt::format("{:08X}: CAFEF00D", kData + 4);
  const std::string to81 = fmt::format("{:08X}: CAFEF00D", kData + 0x104);
  struct Case {
    u32 groups, count1;
    // The result is whatever the walk leaves in r3: the list pointer after the last index read, or
    // the untouched GObj argument when no group is visited.
    u32 result;  // 0: the GObj
    std::vector<std::string> stores;
  };
  // With two groups the lists are 0, 0x81, 2 and then 2, 0. Object 2 is absent, so the stores go
  // to objects 0, 0x81 and 0, and the pointer ends two bytes into the second list, at 0x102. Group
  // counts are signed as well: 0xFFFFFFFF visits none.
  const Case cases[] = {
      {0, 2, 0, {}},
      {2, 2, kIndexLists + 0x102, {to0, to81, to0}},
      {1, 2, kIndexLists + 3, {to0, to81}},
      {2, 0xFFFFFFFF, kIndexLists + 0x100, {to0, to81}},  // a negative count reads no index
      {0xFFFFFFFF, 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.groups << " " << c.count1);
    PuvelHatBuild t;
    t.f.set_u32(kFighter + 0x5C8, kGroupTable);
    t.f.set_u32(kGroupTable, c.groups);
    t.f.set_u32(kGroupTable + 4, kGroupsAt);
    t.f.set_u32(kGroupsAt, 3);
    t.f.set_u32(kGroupsAt + 4, kIndexLists);
    t.f.set_u32(kGroupsAt + 8, c.count1);
    t.f.set_u32(kGroupsAt + 12, kIndexLists + 0x100);
    // Index 0x81 must be taken as unsigned: it selects the word at 4 * 0x81 = 0x204 in the object
    // array, where a signed byte would reach below the array.
    t.f.set_bytes(kIndexLists, {0x00, 0x81, 0x02});
    t.f.set_bytes(kIndexLists + 0x100, {0x02, 0x00});
    t.f.set_u32(kFighter + 0x2244, kObjects);
    // Object 0 and object 0x81 lead to material data; object 2 is absent.
    t.f.set_u32(kObjects, kDObjs);
    // The path from object to stored word: the object's word at 8 leads to the material, the
    // material's word at 0xC to its data, and the store goes to data + 4.
    t.f.set_u32(kDObjs + 8, kMObj);
    t.f.set_u32(kMObj + 0xC, kData);
    t.f.set_u32(kObjects + 4 * 0x81, kDObjs + 0x100);
    t.f.set_u32(kDObjs + 0x108, kMObj + 0x100);
    t.f.set_u32(kMObj + 0x10C, kData + 0x100);
    t.f.set_u32(kSource, 0xCAFEF00D);
    t.f.cpu().regs.gpr[4] = kSource;
    t.run(kMaterialWord, kGObj);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result ? c.result : kGObj);
    // The complete log is compared, so a store made for the absent object would fail the test.
    EXPECT_EQ(testing::store_texts(t.log), c.stores);
  }
}

TEST(PuvelHatDraw, AssertsOnAMissingHeadJointAHatGoneAndAZeroMatrix) {
  constexpr u32 kHat = 0x80681000;
  struct Case {
    // The head joint is read from the part entry at 0x60, which is entry 6 at 16 bytes each.
    // 0xFFFFFFBC passes the null test on the joint, but adding 0x44 wraps it to 0, so the third
    // assert sees a null matrix.
    u32 head;
    bool hat_lost;  // the matrix set-up clears the hat word
    u32 line, condition;
  } const cases[] = {
      {0, false, 1144, 0x804D3DA0},
      {0x80680000, true, 1170, 0x804D3DA0},
      {0xFFFFFFBC, false, 1171, 0x804D3DA8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PuvelHatBuild t;
    t.plant(kDraw, {kAssert, kSetupMatrix, kAssert, kAssert, kCopy, kDirty, kRenderFlags, kDispAll});
    t.fatal_assert();
    if (c.hat_lost) t.stand_in(kSetupMatrix, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x223C, 0); });
    t.f.set_u32(kParts + 0x60, c.head);
    t.f.set_u32(kFighter + 0x223C, kHat);
    // Without bit 0x20 the draw returns before its first call, and no assert would be reached.
    t.f.set_u8(kFighter + 0x2225, 0x20);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(kDraw); }), assert_text(0x804D3D98, c.line, c.condition));
  }
}

TEST(PuvelHatDraw, SetsTheFlagsAndAlwaysMarksTheMatrixDirty) {
  constexpr u32 kHead = 0x80680000, kHat = 0x80681000;
  // The dirty call is expected for each of these values, even for 0xFFFFFFFF, where the flags to
  // be set are already there. For 0x40000000 the word becomes 0x43800000.
  for (const u32 flags : {0u, 0x40000000u, 0x40800000u, 0xFFFFFFFFu, 0x04000000u}) {
    // 0xDF has every bit except 0x20, so it shows that no other bit of the byte lets the hat be
    // drawn.
    for (const u8 shown : {u8(0x20), u8(0xDF), u8(0xFF)}) {
      SCOPED_TRACE(::testing::Message() << flags << " " << int(shown));
      PuvelHatBuild t;
      t.plant(kDraw, {kAssert, kSetupMatrix, kAssert, kAssert, kCopy, kDirty, kRenderFlags, kDispAll});
      t.f.set_u32(kParts + 0x60, kHead);
      t.f.set_u32(kFighter + 0x223C, kHat);
      t.f.set_u8(kFighter + 0x2225, shown);
      t.f.set_u32(kHat + 0x14, flags);
      // The answer has its top bit set and must arrive unchanged as the third argument of the
      // display call.
      t.answer(kRenderFlags, 0x8000000F);
      t.f.cpu().regs.gpr[4] = 0x80000003;
      t.f.cpu().regs.gpr[5] = 0x80682000;
      t.run(kDraw);
      if (!(shown & 0x20)) {
        EXPECT_TRUE(t.f.calls().empty());
        continue;
      }
      EXPECT_EQ(t.order(), (std::vector<u32>{kSetupMatrix, kCopy, kDirty, kRenderFlags, kDispAll}));
      EXPECT_EQ(t.f.calls_to(kSetupMatrix)[0].arg(3), kHead);
      EXPECT_EQ(t.f.calls_to(kDirty)[0].arg(3), kHat);
      EXPECT_EQ(rt::read32(t.f.cpu(), kHat + 0x14), flags | 0x03800000);
      EXPECT_EQ(t.f.calls_to(kRenderFlags)[0].arg(3), 0x80000003u);
      const auto disp = t.f.calls_to(kDispAll)[0];
      EXPECT_EQ(disp.arg(3), kHat);
      EXPECT_EQ(disp.arg(4), 0x80682000u);
      EXPECT_EQ(disp.arg(5), 0x8000000Fu);
      EXPECT_EQ(disp.arg(6), 0u);
    }
  }
}

TEST(PuvelHatRecolour, CountFortyMatchesOnlyTheLow32Bits) {
  constexpr u32 kLooks = 0x80680000, kTable = 0x80681000, kArray = 0x80682000;
  for (const u32 mask : {0xFFFFFFFFu, 0x80000001u, 0u}) {
    SCOPED_TRACE(mask);
    PuvelHatBuild t;
    t.plant(kRecolour, {kPartLook});
    // Fighter kind 4 selects the word at 4 * 4 = 16 in the table of looks. The hat's own kind, 15,
    // comes in r4 and selects the slot record instead.
    t.f.set_u32(kFighter + 0x4, 4);
    t.f.set_u32(kPartLooks, kLooks);
    t.f.set_u32(kLooks + 16, kTable);
    t.f.set_u32(kTable, kArray);
    // The count is larger than the mask has bits, so the code goes on to ask for bits 32 to 39.
    t.f.set_u32(kTable + 4, 40);
    t.f.set_u32(kSlots + 4 * 15, kSlotRecord);
    // The costume byte is unsigned: 0x83 selects the record pair at 8 * 0x83 = 0x418.
    t.f.set_u8(kFighter + 0x619, 0x83);
    t.f.set_u32(kSlotRecord + 8 * 0x83, 0x80683000);
    t.f.set_u32(kDesc + 0x10, mask);
    t.f.cpu().regs.gpr[4] = 15;
    t.f.cpu().regs.gpr[5] = kDesc;
    t.run(kRecolour);
    std::vector<u32> want;
    // The expected list ends at bit 31. The PowerPC shift gives 0 for counts from 32 to 63, so the
    // later entries match nothing, while in C++ a 32-bit shift that far is undefined. Mask
    // 0x80000001 gives entries 0 and 31.
    for (u32 i = 0; i < 32; ++i)
      if (mask & (1u << i)) want.push_back(kArray + 4 * i);
    const auto calls = t.f.calls_to(kPartLook);
    ASSERT_EQ(calls.size(), want.size());
    for (u32 i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), kFighter);
      EXPECT_EQ(calls[i].arg(4), want[i]);
      EXPECT_EQ(calls[i].arg(5), 0x80683000u);
    }
  }
}

// A hat tree of `joints` descriptions in a row, each with a display object
// list of `per_joint` objects; every part takes hat geometry.
void tree(PuvelHatBuild& t, u32 root, u32 joints, u32 per_joint) {
  for (u32 j = 0; j < joints; ++j) {
    const u32 jd = root + 0x40 * j;
    t.f.set_u32(jd + 0x10, 0x806C0000 + j);
  }
  t.stand_in(kNextJoint, [root, joints](rt::Cpu& cpu) {
    const u32 cursor = cpu.regs.gpr[3];
    const u32 at = rt::read32(cpu, cursor);
    rt::write32(cpu, cursor, at + 0x40 < root + 0x40 * joints ? at + 0x40 : 0);
  });
  // Builds a linked list at kDObjs + 0x100 * j, with objects 0x10 apart, the next pointer at 4 and
  // 0 in the last one. More than 16 objects per joint would run into the next joint's list.
  t.stand_in(kLoadDesc, [per_joint](rt::Cpu& cpu) {
    const u32 j = cpu.regs.gpr[3] - 0x806C0000;
    const u32 first = kDObjs + 0x100 * j;
    for (u32 i = 0; i < per_joint; ++i)
      rt::write32(cpu, first + 0x10 * i + 4, i + 1 < per_joint ? first + 0x10 * (i + 1) : 0);
    cpu.regs.gpr[3] = first;
  });
  for (u32 i = 0; i < 64; ++i) t.f.set_u8(kParts + 16 * i + 8, 0x40);
}

TEST(PuvelHatBuildStop, TheThirtyThirdObjectStopsBeforeItsStore) {
  for (const u32 fn : {kBuild, kBuild2}) {
    SCOPED_TRACE(fn);
    PuvelHatBuild t;
    // The order of this list fixes the return offsets checked below. Report and assert are planted
    // twice, as entries 8 and 9 and again as 11 and 12, to tell the two stops apart.
    t.plant(fn, {kClassOn, kInsertId, kNextJoint, kLoadDesc, kGetDObj, kResolve, kAppend, kAddDObj, kReport, kAssert,
                 kChangeClass, kReport, kAssert, kNextJoint, kClassOff});
    t.fatal_assert();
    constexpr u32 kRoot = 0x806D0000;
    // Three joints with 11 objects each make 33, one more than the array holds.
    tree(t, kRoot, 3, 11);
    t.f.set_u32(kSlots + 4 * 3, kSlotRecord);
    // The two builds find the root in different places: kBuild through the slot record of kind 3,
    // kBuild2 in the descriptor's word at 0x14.
    t.f.set_u32(kSlotRecord, kRoot);
    t.f.set_u32(kDesc + 0x14, kRoot);
    // Both array fields point to the same memory, so the checks at the end hold for either
    // function.
    t.f.set_u32(kFighter + 0x2244, kObjects);
    t.f.set_u32(kFighter + 0x224C, kObjects);
    // A marker in the word just past the 32 entries. It is still there after the stop only if the
    // bound is tested before the store.
    t.f.set_u32(kObjects + 4 * 32, 0x5A5A5A5A);
    t.f.cpu().regs.gpr[4] = fn == kBuild ? 3 : kDesc;
    t.f.cpu().regs.gpr[5] = kMap;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(fn); }),
              assert_text(0x803CA128, fn == kBuild ? 1086 : 1209, 0x804D3DAC));
    const auto reports = t.f.calls_to(kReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), 0x803CA104u);
    EXPECT_FALSE(reports[0].float_args());
    // The array-full report and stop from their first sites, not the list-length ones.
    EXPECT_EQ(testing::return_offsets(t.f, fn, kReport), (std::vector<u32>{36}));
    // A site's return offset is 4 times its place in the planted list plus 4. Entry 8 gives 36 and
    // entry 9 gives 40; the second pair would give 48 and 52.
    EXPECT_EQ(testing::return_offsets(t.f, fn, kAssert), (std::vector<u32>{40}));
    // The last object that fits has index 31. The first two joints supply 22, so it is object 9 of
    // joint 2.
    EXPECT_EQ(rt::read32(t.f.cpu(), kObjects + 4 * 31), kDObjs + 0x200 + 0x10 * 9);
    EXPECT_EQ(rt::read32(t.f.cpu(), kObjects + 4 * 32), 0x5A5A5A5Au);
  }
}

TEST(PuvelHatBuildStop, ThirtyTwoObjectsFitAndAreCounted) {
  for (const u32 fn : {kBuild, kBuild2}) {
    SCOPED_TRACE(fn);
    PuvelHatBuild t;
    t.plant(fn, {kClassOn, kInsertId, kNextJoint, kLoadDesc, kGetDObj, kResolve, kAppend, kAddDObj, kReport, kAssert,
                 kChangeClass, kReport, kAssert, kNextJoint, kClassOff});
    t.fatal_assert();
    constexpr u32 kRoot = 0x806D0000;
    // Four joints with 8 objects each fill the array to exactly 32, which must pass without an
    // assert.
    tree(t, kRoot, 4, 8);
    t.f.set_u32(kSlots + 4 * 3, kSlotRecord);
    t.f.set_u32(kSlotRecord, kRoot);
    t.f.set_u32(kDesc + 0x14, kRoot);
    t.f.set_u32(kFighter + 0x2244, kObjects);
    t.f.set_u32(kFighter + 0x224C, kObjects);
    t.f.cpu().regs.gpr[4] = fn == kBuild ? 3 : kDesc;
    t.f.cpu().regs.gpr[5] = kMap;
    t.run(fn);
    EXPECT_TRUE(t.f.calls_to(kAssert).empty());
    // Each build keeps its own count, kBuild in 0x2240 and kBuild2 in 0x2248.
    EXPECT_EQ(t.word(fn == kBuild ? 0x2240 : 0x2248), 32u);
    // The binding walk steps from the first site, the build pass from the second.
    EXPECT_EQ(testing::return_offsets(t.f, fn, kNextJoint), (std::vector<u32>{12, 12, 12, 12, 56, 56, 56, 56}));
    for (u32 j = 0; j < 4; ++j)
      for (u32 i = 0; i < 8; ++i)
        EXPECT_EQ(rt::read32(t.f.cpu(), kObjects + 4 * (8 * j + i)), kDObjs + 0x100 * j + 0x10 * i);
    if (fn == kBuild) {
      // The map gives each part the array index of its first object: 0, 8, 16 and 24. The material
      // animations use this map to find their objects.
      for (u32 j = 0; j < 4; ++j) EXPECT_EQ(rt::read8(t.f.cpu(), kMap + j), 8 * j);
    }
  }
}

TEST(PuvelHatTeardown, PartCountReadEveryPassAndMaskFromTheTop) {
  constexpr u32 kKindParts = 0x80680000, kLooks = 0x80682000, kJoints = 0x80683000;
  for (const u32 mask : {0xFFFFFFFFu, 0x80000002u, 0u}) {
    SCOPED_TRACE(mask);
    PuvelHatBuild t;
    t.plant(kTeardown, {kRemoveObjects, kAppend, kGetDObj, kRemoveObjects, kSetList, kFree, kFree, kRemoveJoint});
    t.f.set_u32(kFighter + 0x4, 4);
    t.f.set_u32(kPartsTable, kKindParts);
    t.f.set_u32(kKindParts + 16, kKindParts + 0x100);
    // The count starts at 1 and becomes 2 when the first part's list is cleared. A count read once
    // before the loop would leave part 1 untouched.
    t.f.set_u32(kKindParts + 0x100 + 8, 1);
    // Parts 0 and 1 carry hat objects; the first removal raises the count.
    for (u32 i = 0; i < 2; ++i) {
      t.f.set_u32(kParts + 16 * i, 0x80670000 + 0x100 * i);
      // The teardown clears bit 0x02 of this byte and bit 0x01 of the next, so 0xC2 becomes 0xC0
      // and 0xF9 becomes 0xF8. The other bits have to survive.
      t.f.set_u8(kParts + 16 * i + 8, 0xC2);
      t.f.set_u8(kParts + 16 * i + 9, 0xF9);  // bit 0x02 clear: the objects hang on the joint
    }
    t.stand_in(kSetList, [](rt::Cpu& cpu) { rt::write32(cpu, kKindParts + 0x100 + 8, 2); });
    t.f.set_u32(kFighter + 0x2244, kObjects);
    t.f.set_u32(kFighter + 0x224C, kObjects2);
    t.f.set_u32(kDesc + 0x10, mask);
    t.f.set_u32(kPartLooks, kLooks);
    t.f.set_u32(kLooks + 16, kLooks + 0x100);
    t.f.set_u32(kLooks + 0x100, kJoints);
    t.f.set_u32(kLooks + 0x100 + 4, 40);
    // No record is set up for a kind of 0x77, so none of the results below can come from this
    // argument.
    t.f.cpu().regs.gpr[4] = 0x77;
    t.f.cpu().regs.gpr[5] = kDesc;
    t.run(kTeardown);
    const auto lists = t.f.calls_to(kSetList);
    ASSERT_EQ(lists.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(lists[i].arg(3), 0x80670000 + 0x100 * i);
      EXPECT_EQ(lists[i].arg(4), 0u);
      EXPECT_EQ(rt::read8(t.f.cpu(), kParts + 16 * i + 8), 0xC0);
      EXPECT_EQ(rt::read8(t.f.cpu(), kParts + 16 * i + 9), 0xF8);
    }
    std::vector<u32> want;
    // The joints are removed from the highest bit down, the reverse of the recolouring. The count
    // is again 40, and the entries from 32 on match nothing. Mask 0x80000002 gives joints 31 and
    // 1.
    for (int n = 31; n >= 0; --n)
      if (mask & (1u << n)) want.push_back(kJoints + 4 * n);
    const auto joints = t.f.calls_to(kRemoveJoint);
    ASSERT_EQ(joints.size(), want.size());
    for (u32 i = 0; i < joints.size(); ++i) {
      EXPECT_EQ(joints[i].arg(3), kFighter);
      EXPECT_EQ(joints[i].arg(4), want[i]);
    }
    EXPECT_EQ(t.word(0x2244), 0u);
    EXPECT_EQ(t.word(0x224C), kObjects2);
    // Objects hanging on the joint go from the second removal site; the two
    // arrays are freed first then second, each from its own site.
    EXPECT_EQ(testing::return_offsets(t.f, kTeardown, kRemoveObjects), (std::vector<u32>{16, 16}));
    const auto frees = t.f.calls_to(kFree);
    ASSERT_EQ(frees.size(), 2u);
    EXPECT_EQ(frees[0].arg(4), kObjects);
    EXPECT_EQ(frees[1].arg(4), kObjects2);
    EXPECT_EQ(testing::return_offsets(t.f, kTeardown, kFree), (std::vector<u32>{24, 28}));
  }
}

TEST(PuvelHatCache, LoadSkipsPuvelAndNoKindAndLoadsEachSlotOnce) {
  constexpr u32 kArchive = 0x80017040, kBankSync = 0x8006737C, kHatTable = 0x80459B88, kList = 0x80680000;
  // For these two values the loader returns before any call, so not even the sound bank is
  // requested.
  for (const u32 k : {4u, 0xFFFFFFFFu}) {
    PuvelHatBuild t;
    t.plant(kLoad, {kArchive, kArchive, kArchive, kBankSync});
    t.f.cpu().regs.gpr[4] = 0;
    t.run(kLoad, k);
    EXPECT_TRUE(t.f.calls().empty()) << k;
  }
  PuvelHatBuild t;
  t.plant(kLoad, {kArchive, kArchive, kArchive, kBankSync});
  t.f.set_u32(kFiles + 8 * 21, 0x80690000);
  t.f.set_u32(kFiles + 8 * 21 + 4, 0x80690100);
  t.f.set_u32(kLists + 4 * 21, kList);
  t.f.set_u32(kSlots + 4 * 21, kSlotRecord);
  // Costume 5 uses the list entry at 12 * 5 = 60, made of a file name and two further names, and
  // fills the pair at 8 * 5 = 40 in the slot record.
  t.f.set_u32(kList + 12 * 5, 0x80691000);
  t.f.set_u32(kList + 12 * 5 + 4, 0x80691100);
  t.f.set_u32(kList + 12 * 5 + 8, 0x80691200);
  t.f.set_u8(kBanks + 21, 0xC1);
  // Writes through the first destination only. That is enough for the second run to skip both
  // files, so the test for a filled slot looks at the first word of the pair.
  t.stand_in(kArchive, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], 0x806A0000); });
  t.f.cpu().regs.gpr[4] = 5;
  t.run(kLoad, 21);
  auto loads = t.f.calls_to(kArchive);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].arg(3), 0u);
  EXPECT_EQ(loads[0].arg(4), 0x80690000u);
  EXPECT_EQ(loads[0].arg(5), kHatTable + 4 * 21);
  // The destinations and names come in pairs, and a zero ends the list: after one pair for the
  // kind's file, after two pairs for the costume.
  EXPECT_EQ(loads[0].arg(6), 0x80690100u);
  EXPECT_EQ(loads[0].arg(7), 0u);
  EXPECT_EQ(loads[0].lr, t.site(kLoad, 0));
  EXPECT_FALSE(loads[0].float_args());
  EXPECT_EQ(loads[1].arg(3), 0u);
  EXPECT_EQ(loads[1].arg(4), 0x80691000u);
  EXPECT_EQ(loads[1].arg(5), kSlotRecord + 40);
  EXPECT_EQ(loads[1].arg(6), 0x80691100u);
  EXPECT_EQ(loads[1].arg(7), kSlotRecord + 44);
  EXPECT_EQ(loads[1].arg(8), 0x80691200u);
  EXPECT_EQ(loads[1].arg(9), 0u);
  EXPECT_EQ(loads[1].lr, t.site(kLoad, 1));
  EXPECT_FALSE(loads[1].float_args());
  EXPECT_EQ(t.f.calls_to(kBankSync)[0].arg(3), 0xC1u);
  // Both filled now: only the bank again.
  t.f.cpu().regs.gpr[4] = 5;
  t.run(kLoad, 21);
  // The call log runs on across both runs. The archive count stays at 2, while the bank has been
  // asked for once in each run.
  EXPECT_EQ(t.f.calls_to(kArchive).size(), 2u);
  EXPECT_EQ(t.f.calls_to(kBankSync).size(), 2u);
}

TEST(PuvelHatCache, ResetClearsTheTableAndEveryFilledSlotRecord) {
  constexpr u32 kHatTable = 0x80459B88;
  PuvelHatBuild t;
  // One entry more than the table's 33 is filled, so the last one, 0x80700000 + 33 = 0x80700021,
  // shows that the clearing stops in time.
  for (u32 k = 0; k < 34; ++k) t.f.set_u32(kHatTable + 4 * k, 0x80700000 + k);
  t.f.set_u32(kSlots + 4 * 0, kSlotRecord);
  // Kind 32 is the last one in range. The slots between 0 and 32 are not filled by this test, so
  // the loop has to pass over them and still reach this record.
  t.f.set_u32(kSlots + 4 * 32, kSlotRecord + 0x100);
  t.f.set_u32(kSlots + 4 * 33, kSlotRecord + 0x200);  // past the table
  for (u32 o = 0; o < 0x300; o += 4) t.f.set_u32(kSlotRecord + o, 0x99);
  t.run(kCacheReset);
  for (u32 k = 0; k < 33; ++k) EXPECT_EQ(rt::read32(t.f.cpu(), kHatTable + 4 * k), 0u) << k;
  EXPECT_EQ(rt::read32(t.f.cpu(), kHatTable + 4 * 33), 0x80700021u);
  for (const u32 base : {kSlotRecord, kSlotRecord + 0x100}) {
    // A slot record is cleared for 48 bytes, which is six costumes at 8 bytes each. The word at 48
    // must keep its 0x99.
    for (u32 o = 0; o < 48; o += 4) EXPECT_EQ(rt::read32(t.f.cpu(), base + o), 0u) << o;
    EXPECT_EQ(rt::read32(t.f.cpu(), base + 48), 0x99u);
  }
  EXPECT_EQ(rt::read32(t.f.cpu(), kSlotRecord + 0x200), 0x99u);
  EXPECT_TRUE(t.f.calls().empty());
}

TEST(PuvelHatSmall, LattikColoursHatJointAndTextureFrameWithItsFloatUntouched) {
  constexpr u32 kHatTable = 0x80459B88, kTexAnimsStep = 0x800705E0, kTexAnimFrame = 0x80070458;
  PuvelHatBuild t;
  t.f.set_u32(kHatTable + 4 * 24, kDesc);
  t.f.set_u32(kDesc + 0x1C, 0x80690000);
  t.f.set_u32(0x80690004, 0x8899AABB);
  t.f.set_u32(0x80690008, 0xCCDDEEFF);
  // The two functions differ only in the word they copy from kind 24's block: the first takes the
  // one at 4, the second the one at 8. Both write it to the address in r4.
  for (const auto& [fn, want] : {std::pair{0x800EEB00u, 0x8899AABBu}, std::pair{0x800EEB1Cu, 0xCCDDEEFFu}}) {
    t.f.cpu().regs.gpr[4] = 0x80691000;
    t.run(fn, 0xDEAD0000);  // r3 is not read
    EXPECT_EQ(rt::read32(t.f.cpu(), 0x80691000), want);
  }
  // The function answers the hat joint in r3. With no hat it leaves r3 alone, so the caller gets
  // its own GObj argument back.
  for (const u32 hat : {0x80000000u, 0u}) {
    t.f.set_u32(kFighter + 0x223C, hat);
    t.run(0x800EF028);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], hat ? hat : kGObj);
  }
  for (const auto& [plain, objects] : {std::pair{0u, kObjects}, std::pair{1u, kObjects}, std::pair{0u, 0u}}) {
    PuvelHatBuild a;
    a.plant(0x800EF9BC, {kTexAnimsStep});
    a.plant(0x800EF9FC, {kTexAnimFrame});
    a.f.set_u32(kFighter + 0x2244, objects);
    a.f.set_u32(kFighter + 0x223C, plain);
    a.run(0x800EF9BC);
    a.f.cpu().regs.gpr[4] = 0x80000007;
    // A signalling NaN: its exponent bits are all set and its quiet bit is clear. Arithmetic on it
    // would set the quiet bit, so the pattern arrives intact only if the value is passed along
    // untouched.
    a.f.cpu().regs.fpr[1] = {std::bit_cast<f64>(0x7FF4000000000001ull), 0.0};
    a.run(0x800EF9FC);
    // Both functions act only when an object array is held and no plain hat is on. The count of 2
    // is one call from each.
    const bool skinned = objects && !plain;
    ASSERT_EQ(a.f.calls().size(), skinned ? 2u : 0u);
    if (!skinned) continue;
    EXPECT_EQ(a.f.calls_to(kTexAnimsStep)[0].arg(3), kFighter + 0x2270);
    const auto frame = a.f.calls_to(kTexAnimFrame)[0];
    EXPECT_EQ(frame.arg(3), kFighter);
    EXPECT_EQ(frame.arg(4), kFighter + 0x2270);
    EXPECT_EQ(frame.arg(5), 0x80000007u);
    // The bits are compared because a NaN is not equal even to itself.
    EXPECT_EQ(std::bit_cast<u64>(frame.farg(1)), 0x7FF4000000000001ull);
  }
}

TEST(PuvelHatMaterialAnims, ALeftOutPartKeepsTheMaterialJointForTheNextPart) {
  constexpr u32 kLeftOut = 0x8007506C, kAddAnims = 0x8035DEA0, kNextMatJoint = 0x8006DCF4;
  constexpr u32 kMatA = 0x80680000, kMatB = 0x80680100;
  PuvelHatBuild t;
  t.plant(kMatAnims, {kLeftOut, kAddAnims, kNextMatJoint});
  t.f.set_u32(kFighter + 0x4, 0x84);
  t.f.set_u32(kSlots + 4 * 16, kSlotRecord);
  t.f.set_u8(kFighter + 0x619, 0x82);
  // The material animations come from the second word of the costume's pair, hence the added 4.
  // Costume 0x82 is again taken as unsigned.
  t.f.set_u32(kSlotRecord + 8 * 0x82 + 4, kMatA);
  t.f.set_u32(kMatA + 8, 0x80681000);
  t.f.set_u32(kMatB + 8, 0);  // no animation: no call, still a step
  t.f.set_u32(kFighter + 0x2244, kObjects);
  // One byte per part, giving its object index. Part 1 maps to 0x81, the only entry of the array
  // set here.
  t.f.set_bytes(kMap, {0x10, 0x81, 0x12, 0x13});
  t.f.set_u32(kObjects + 4 * 0x81, 0x80682000);
  // Part 0 is left out; parts 1 and 2 take the two material joints.
  t.stand_in(kLeftOut, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0 ? 0x80000000 : 0; });
  // Two material joints and then the end. Since part 0 uses none of them, the loop visits parts 0,
  // 1 and 2 before the cursor becomes 0, which gives three questions and two steps.
  t.stand_in(kNextMatJoint, [](rt::Cpu& c) {
    const u32 at = rt::read32(c, c.regs.gpr[3]);
    rt::write32(c, c.regs.gpr[3], at == kMatA ? kMatB : 0);
  });
  t.f.cpu().regs.gpr[4] = 16;
  t.f.cpu().regs.gpr[5] = kMap;
  t.run(kMatAnims);
  const auto left = t.f.calls_to(kLeftOut);
  ASSERT_EQ(left.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(left[i].arg(3), 0x84u);
    EXPECT_EQ(left[i].arg(4), i);
  }
  const auto adds = t.f.calls_to(kAddAnims);
  // Part 1 takes the first material joint and gets its animation. Had part 0 used that joint up,
  // part 1 would have met the second one, which has no animation, and there would be no call.
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].arg(3), 0x80682000u);
  EXPECT_EQ(adds[0].arg(4), 0x80681000u);
  EXPECT_EQ(adds[0].arg(5), 0u);
  EXPECT_EQ(t.f.calls_to(kNextMatJoint).size(), 2u);
}

TEST(PuvelHatCache, LoadForEveryPlayerHandsTheLoaderToTheSlotWalk) {
  constexpr u32 kEachPlayer = 0x80031DC8;
  PuvelHatBuild t;
  t.plant(0x800EEE9C, {kEachPlayer});
  t.run(0x800EEE9C, 0x12345678);
  const auto calls = t.f.calls_to(kEachPlayer);
  ASSERT_EQ(calls.size(), 1u);
  // The loader's own address is passed as the callback, in place of the argument this function was
  // given.
  EXPECT_EQ(calls[0].arg(3), kLoad);
  EXPECT_EQ(calls[0].lr, t.site(0x800EEE9C, 0));
  EXPECT_EQ(t.f.calls().size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_puvel_hat_build_test
