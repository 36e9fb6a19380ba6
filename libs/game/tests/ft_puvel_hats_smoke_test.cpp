// The copying kind's copy hats on the port fixture: the hat file cache, the
// plain hat's drawing, the skinned hat's recolouring, build on the kind's
// joints and teardown, the hat's part groups and texture animations, and
// the attach and detach functions of every copied kind.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_hats_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kParts;

// These are the entry points under test. Several of them also appear as planted callees in other
// tests: kBuild is run by itself in one case and is only a recorded call in the skinned attach
// case, so its argument layout is checked from both sides.
constexpr u32 kCacheReset = 0x800EE528, kPreload = 0x800EEC34, kLoad = 0x800EED50, kLoadAll = 0x800EEE9C;
constexpr u32 kColour = 0x800EEB00, kOutline = 0x800EEB1C, kDraw = 0x800EEF04, kHatJoint = 0x800EF028;
constexpr u32 kRecolour = 0x800EF040, kBuild = 0x800EF0E4, kMatAnims = 0x800EF35C, kBuild2 = 0x800EF438;
constexpr u32 kTeardown = 0x800EF69C, kGroups = 0x800EF87C, kAnimate = 0x800EF9BC, kAnimFrame = 0x800EF9FC;
constexpr u32 kMaterialWord = 0x800F1420;

// Functions the tested code calls out to. A test lists them in plant in the order of the call
// sites, repeating one that is called from several places, and then checks the recorded arguments.
constexpr u32 kSetupMatrix = 0x80007D68, kAppend = 0x8000CE30, kSetList = 0x8000CE40, kArchive = 0x80017040;
constexpr u32 kQueue = 0x800178E8, kEachPlayer = 0x80031DC8, kUpdateScale = 0x80067BB4;
constexpr u32 kBankAsync = 0x8006729C, kBankSync = 0x8006737C, kNextMatJoint = 0x8006DCF4;
constexpr u32 kNextJoint = 0x8006DE00, kTexAnimsSetUp = 0x80070200, kTexAnimFrame = 0x80070458;
constexpr u32 kTexAnimsStep = 0x800705E0, kClassOn = 0x80074148, kClassOff = 0x80074170;
constexpr u32 kPartsSetUp = 0x8007487C, kShow = 0x80074CA0, kHide = 0x80074D7C, kLeftOut = 0x8007506C;
constexpr u32 kPartLook = 0x800753D4, kRemoveJoint = 0x800755E8, kRecord = 0x80075650;
constexpr u32 kUnloadBones = 0x8009E0D4, kCopy = 0x803421D0, kReport = 0x803456A8, kAddAnims = 0x8035DEA0;
constexpr u32 kLoadDesc = 0x8035E1B4, kRemoveObjects = 0x8035E24C, kResolve = 0x8035E31C;
constexpr u32 kDispAll = 0x803709DC, kLoadJoint = 0x80370E44, kRemoveTree = 0x80371590;
constexpr u32 kGetDObj = 0x80371BEC, kAddDObj = 0x80371C24, kDirty = 0x803732E8, kAlloc = 0x8037ABC8;
constexpr u32 kFree = 0x8037AD20, kInsertId = 0x8037CDEC, kChangeClass = 0x80382400, kAssert = 0x80388220;
constexpr u32 kRenderFlags = 0x80390EB8;

// Global tables, indexed by kind unless noted. kHatTable and kSlots hold one word per kind, and
// kSlots points to a record of 8 bytes per costume. kFiles has 8-byte entries, file then symbol;
// kLists points to lists of 12-byte costume entries; kBanks has one byte per kind. kPool is the
// first argument of each alloc and free checked here. kPartLooks and kPartsTable are single words
// that point to per-kind tables.
constexpr u32 kHatTable = 0x80459B88, kSlots = 0x803C9FC8, kFiles = 0x803CA9D0, kLists = 0x803CB3E8;
constexpr u32 kBanks = 0x803CB46C, kPool = 0x80459080, kPartLooks = 0x804D6540, kPartsTable = 0x804D6544;

// Scratch guest memory chosen for the tests. kJointA and kJointB must stay distinct, since the
// tree walk tells them apart by address.
constexpr u32 kSlotRecord = 0x80660000, kDesc = 0x80661000, kJointA = 0x80662000, kJointB = 0x80662100;
constexpr u32 kObjects = 0x80663000, kObjects2 = 0x80663100, kMap = 0x80664000;

// Tests that need several clean runs build further PuvelHats objects inside the body, because
// recorded calls and guest memory pile up within one object.
struct PuvelHats : puvel_special_test::PuvelSpecialFixture {
  PuvelHats() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvel") {}
  // A walk over the two joint descriptions A and B of the tree.
  void two_joint_tree(u32 walker) {
    stand_in(walker, [](rt::Cpu& cpu) {
      const u32 cursor = cpu.regs.gpr[3];
      rt::write32(cpu, cursor, rt::read32(cpu, cursor) == kJointA ? kJointB : 0);
    });
  }
  // Parts 0 and 2 take hat geometry, parts 1 and 3 do not.
  void hat_parts() {
    // A part entry is 16 bytes: the joint in its first word, flags at byte 8, where 0x40 marks a
    // part that takes hat geometry. Part 2, for example, gets joint 0x80670200 and flag 0x40.
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kParts + 16 * i, 0x80670000 + 0x100 * i);
      f.set_u8(kParts + 16 * i + 8, (i % 2 == 0) ? 0x40 : 0x00);
    }
  }
};

TEST_F(PuvelHats, CacheResetClearsEveryKindsHatAndCostumeSlots) {
  // Each word starts non-zero so that a zero afterwards proves the reset wrote it.
  for (u32 k = 0; k < 33; ++k) f.set_u32(kHatTable + 4 * k, 0x80700000 + k);
  // Only kind 7 gets a costume record, so the reset also has to cope with the kinds whose slot
  // pointer is null.
  f.set_u32(kSlots + 4 * 7, kSlotRecord);
  // Thirteen words are filled, one more than the record holds: six costumes of 8 bytes are 48
  // bytes, so the word at 0x2C is the last to be cleared and the one at 0x30 must survive.
  for (u32 o = 0; o < 52; o += 4) f.set_u32(kSlotRecord + o, 0x99);
  run(kCacheReset);
  for (u32 k = 0; k < 33; ++k) EXPECT_EQ(rt::read32(f.cpu(), kHatTable + 4 * k), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kSlotRecord + 0x2C), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kSlotRecord + 0x30), 0x99u);
}

TEST_F(PuvelHats, PreloadQueuesTheHatAndOneOrAllCostumeFiles) {
  constexpr u32 kList = 0x80680000;
  // A start of 255 asks for every costume, giving the hat file plus six costume files; a start of
  // 2 gives the hat file plus that one costume.
  for (const auto& [start, files] : {std::pair{255u, 1u + 6u}, std::pair{2u, 2u}}) {
    PuvelHats t;
    t.plant(kPreload, {kQueue, kQueue, kBankAsync});
    t.f.set_u32(kFiles + 8 * 9, 0x80690000);
    t.f.set_u32(kLists + 4 * 9, kList);
    // Each costume gets its own file word, so the queued argument shows which list entry was read:
    // costume 2 sits at kList + 24 and yields 0x80691002.
    for (u32 c = 0; c < 6; ++c) t.f.set_u32(kList + 12 * c, 0x80691000 + c);
    t.f.set_u8(kBanks + 9, 0x8C);
    t.f.cpu().regs.gpr[4] = start;
    // r5 carries the costume count, which bounds the loop when all are asked for.
    t.f.cpu().regs.gpr[5] = 6;
    t.run(kPreload, 9);
    const auto queued = t.f.calls_to(kQueue);
    ASSERT_EQ(queued.size(), files);
    EXPECT_EQ(queued[0].arg(4), 0x80690000u);
    EXPECT_EQ(queued[1].arg(4), start == 255 ? 0x80691000u : 0x80691002u);
    EXPECT_EQ(queued[1].arg(3), 2u);
    EXPECT_EQ(queued[1].arg(10), 1u);
    // The first eight integer arguments travel in r3 to r10, so the ninth is read from the
    // caller's stack at sp + 8.
    EXPECT_EQ(rt::read32(t.f.cpu(), queued[1].sp + 8), 0u);
    // The return address ties the call to the second planted site, the costume one, and not merely
    // to the same callee.
    EXPECT_EQ(queued[1].lr, site(kPreload, 1));
    EXPECT_EQ(t.f.calls_to(kBankAsync)[0].arg(3), 0x8Cu);
  }
}

// The data unit's costume request for the copying kind, through its ported
// preload: the request's low byte, 255 (every costume) kept whole, any other
// byte at or above the kind's count as costume 0; the preload compares the
// word it gets with 255, so no other byte may arrive as "all".
TEST_F(PuvelHats, TheDataUnitsCostumeRequestReachesThePreloadAsOneCostumeOrAll) {
  constexpr u32 kCopyingPreload = 0x8008578C, kCopyingCostumeCount = 0x803C0EC0 + 8 * 4 + 4;
  constexpr u32 kList = 0x80680000;
  struct Case {
    u32 request;
    i32 costume;  // -1: every costume
  };
  // 0xFF and 0xFFFFFFFF share the low byte 255 and both mean all. 0x7F and 0x80 lie on either side
  // of the signed-byte limit and must both fall back to costume 0. 0x103 keeps only its low byte,
  // 3, and 6 equals the count, so it is the first value out of range.
  for (const Case& k : {Case{0xFF, -1}, Case{0xFFFFFFFF, -1}, Case{0x7F, 0}, Case{0x80, 0}, Case{0xFE, 0},
                        Case{0x103, 3}, Case{5, 5}, Case{6, 0}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.request);
    PuvelHats t;
    t.f.register_unit("vantor/ft/ftdata");
    // The third argument names kPreload so that the real preload runs behind the request; the
    // costume files it queues are what the test compares.
    t.plant(kCopyingPreload, {kPreload}, {kPreload});
    t.plant(kPreload, {kQueue, kQueue, kBankAsync});
    t.f.set_u8(kCopyingCostumeCount, 6);
    t.f.set_u32(kFiles + 8 * 9, 0x80690000);
    t.f.set_u32(kLists + 4 * 9, kList);
    for (u32 c = 0; c < 6; ++c) t.f.set_u32(kList + 12 * c, 0x80691000 + c);
    t.f.cpu().regs.gpr[4] = k.request;
    t.run(kCopyingPreload, 9);
    std::vector<u32> costume_files;
    // The hat's own file is queued in every case, so it is filtered out to leave just the
    // costumes.
    for (const auto& q : t.f.calls_to(kQueue))
      if (q.arg(4) != 0x80690000) costume_files.push_back(q.arg(4));
    // Built in rising costume order, so the comparison checks the queueing order as well as the
    // set of files.
    std::vector<u32> want;
    for (u32 c = 0; c < 6; ++c)
      if (k.costume < 0 || u32(k.costume) == c) want.push_back(0x80691000 + c);
    EXPECT_EQ(costume_files, want);
  }
}

TEST_F(PuvelHats, LoadFillsEachSlotOnceAndAlwaysWaitsForTheBank) {
  constexpr u32 kList = 0x80680000;
  plant(kLoad, {kArchive, kArchive, kArchive, kBankSync});
  // Kind 13's entry holds the hat file and, 4 bytes on, its symbol. The destination for the loaded
  // data is kHatTable + 52, which is 4 * 13.
  f.set_u32(kFiles + 8 * 13, 0x80690000);
  f.set_u32(kFiles + 8 * 13 + 4, 0x80690100);
  f.set_u32(kLists + 4 * 13, kList);
  f.set_u32(kSlots + 4 * 13, kSlotRecord);
  // Costume 2's list entry starts at 12 * 2. Its third word, the second symbol, is left at zero,
  // which selects the load with a single symbol.
  f.set_u32(kList + 12 * 2, 0x80691000);
  f.set_u32(kList + 12 * 2 + 4, 0x80691100);
  // A stale value in the second word of costume 2's slot. With no second symbol to load, the
  // loader must zero it, or the old material animation pointer would be taken for a live one.
  f.set_u32(kSlotRecord + 16 + 4, 0x55);
  // This condition register bit tells a variadic callee that floating-point arguments were passed.
  // It is set beforehand so the test can see that the loader clears it before the archive call.
  f.cpu().regs.cr |= 0x02000000;
  f.cpu().regs.gpr[4] = 2;
  run(kLoad, 13);
  auto loads = f.calls_to(kArchive);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].arg(4), 0x80690000u);
  EXPECT_EQ(loads[0].arg(5), kHatTable + 52);
  EXPECT_EQ(loads[0].arg(6), 0x80690100u);
  // The archive call takes pairs of destination and symbol, ended by a zero destination.
  EXPECT_EQ(loads[0].arg(7), 0u);
  EXPECT_FALSE(loads[0].float_args());
  EXPECT_EQ(loads[1].arg(5), kSlotRecord + 16);
  EXPECT_EQ(loads[1].arg(7), 0u);
  EXPECT_EQ(loads[1].lr, site(kLoad, 2));
  EXPECT_EQ(rt::read32(f.cpu(), kSlotRecord + 20), 0u);
  // Loaded already: nothing more, but the bank still.
  f.set_u32(kHatTable + 52, 1);
  f.set_u32(kSlotRecord + 16, 1);
  // r4 is an argument register that a call need not preserve, so the costume is set again before
  // the second run.
  f.cpu().regs.gpr[4] = 2;
  run(kLoad, 13);
  // Calls add up over both runs, so two archive loads in total means the second run made none,
  // while the bank count has risen to two.
  EXPECT_EQ(f.calls_to(kArchive).size(), 2u);
  EXPECT_EQ(f.calls_to(kBankSync).size(), 2u);
  // Kinds 4 and -1 do nothing at all.
  run(kLoad, 4);
  run(kLoad, 0xFFFFFFFF);
  EXPECT_EQ(f.calls_to(kBankSync).size(), 2u);

  // A costume with a second symbol loads both.
  PuvelHats t;
  // Kind 3 has no hat file here, so the one archive call expected is the costume's. Its list holds
  // both pairs: the slot's second word and the symbol 0x80692000 come in arguments 7 and 8, and
  // the ending zero moves to 9.
  t.plant(kLoad, {kArchive, kArchive, kArchive, kBankSync});
  t.f.set_u32(kLists + 4 * 3, kList);
  t.f.set_u32(kSlots + 4 * 3, kSlotRecord);
  t.f.set_u32(kList + 8, 0x80692000);
  t.f.cpu().regs.gpr[4] = 0;
  t.run(kLoad, 3);
  loads = t.f.calls_to(kArchive);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].arg(7), kSlotRecord + 4);
  EXPECT_EQ(loads[0].arg(8), 0x80692000u);
  EXPECT_EQ(loads[0].arg(9), 0u);
  EXPECT_EQ(loads[0].lr, site(kLoad, 1));

  // The all-players variant is checked only for handing kLoad's address to the per-player walk as
  // its callback.
  PuvelHats all;
  all.plant(kLoadAll, {kEachPlayer});
  all.run(kLoadAll);
  EXPECT_EQ(all.f.calls_to(kEachPlayer)[0].arg(3), kLoad);
}

TEST_F(PuvelHats, LattikHatColoursAreReadThroughItsHatData) {
  constexpr u32 kRecordP = 0x80680000, kOut = 0x80681000;
  // The colour path is kind 24's hat data, then the record pointer at +0x1C, then the word at +4
  // for the colour or +8 for the outline. The result is written through the pointer in r4.
  f.set_u32(kHatTable + 4 * 24, kDesc);
  f.set_u32(kDesc + 0x1C, kRecordP);
  f.set_u32(kRecordP + 4, 0xAABBCCDD);
  f.set_u32(kRecordP + 8, 0x11223344);
  f.cpu().regs.gpr[4] = kOut;
  run(kColour);
  EXPECT_EQ(rt::read32(f.cpu(), kOut), 0xAABBCCDDu);
  f.cpu().regs.gpr[4] = kOut;
  run(kOutline);
  EXPECT_EQ(rt::read32(f.cpu(), kOut), 0x11223344u);
}

TEST_F(PuvelHats, APlainHatIsDrawnWithTheHeadJointsMatrix) {
  constexpr u32 kHead = 0x80680000, kHat = 0x80681000;
  // The three kAssert sites are planted but missing from the expected order, because with valid
  // pointers none of them fires.
  plant(kDraw, {kAssert, kSetupMatrix, kAssert, kAssert, kCopy, kDirty, kRenderFlags, kDispAll});
  // 0x60 is 16 * 6, so the matrix comes from the joint of part 6.
  f.set_u32(kParts + 0x60, kHead);
  f.set_u32(kFighter + 0x223C, kHat);
  answer(kRenderFlags, 0x77);
  f.cpu().regs.gpr[4] = 3;
  f.cpu().regs.gpr[5] = 0x80682000;
  run(kDraw);
  EXPECT_TRUE(f.calls().empty());  // not shown
  // Bit 0x20 of this byte is what lets the hat be drawn; the first run, with the bit clear, must
  // make no call at all.
  f.set_u8(kFighter + 0x2225, 0x20);
  // The flag word starts with a bit already set, so the expected 0x43800000 shows that drawing
  // adds 0x03800000 and keeps what was there.
  f.set_u32(kHat + 0x14, 0x40000000);
  f.cpu().regs.gpr[4] = 3;
  f.cpu().regs.gpr[5] = 0x80682000;
  run(kDraw);
  EXPECT_EQ(order(), (std::vector<u32>{kSetupMatrix, kCopy, kDirty, kRenderFlags, kDispAll}));
  // The copy runs from the head joint's matrix to the hat's, both at +0x44. It has to come after
  // the matrix setup and before the display call, or the hat would be drawn with an old position.
  EXPECT_EQ(f.calls_to(kCopy)[0].arg(3), kHead + 0x44);
  EXPECT_EQ(f.calls_to(kCopy)[0].arg(4), kHat + 0x44);
  EXPECT_EQ(rt::read32(f.cpu(), kHat + 0x14), 0x43800000u);
  EXPECT_EQ(f.calls_to(kRenderFlags)[0].arg(3), 3u);
  const auto disp = f.calls_to(kDispAll)[0];
  EXPECT_EQ(disp.arg(3), kHat);
  EXPECT_EQ(disp.arg(4), 0x80682000u);
  EXPECT_EQ(disp.arg(5), 0x77u);
  EXPECT_EQ(disp.arg(6), 0u);

  // With a hat present its joint is returned. Without one, r3 still holds the object that was
  // passed in.
  run(kHatJoint);
  EXPECT_EQ(f.cpu().regs.gpr[3], kHat);
  f.set_u32(kFighter + 0x223C, 0);
  run(kHatJoint);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
}

TEST_F(PuvelHats, RecolourTakesTheMaskedPartsBelow32) {
  constexpr u32 kLooks = 0x80680000, kTable = 0x80681000, kArray = 0x80682000;
  plant(kRecolour, {kPartLook});
  // The fighter's own kind, 4, picks the part-look table at kLooks + 16, while the costume slots
  // are picked by the hat's kind, 16.
  f.set_u32(kFighter + 0x4, 4);
  f.set_u32(kPartLooks, kLooks);
  f.set_u32(kLooks + 16, kTable);
  f.set_u32(kTable, kArray);
  // Forty entries are more than the 32 bits of the mask, so the loop has to stop at entry 31 even
  // though the table goes on.
  f.set_u32(kTable + 4, 40);
  f.set_u32(kSlots + 4 * 16, kSlotRecord);
  // Costume 1 selects the slot 8 bytes into the record, whose word 0x80683000 goes along with each
  // part look.
  f.set_u8(kFighter + 0x619, 1);
  f.set_u32(kSlotRecord + 8, 0x80683000);
  // Bits 0, 2 and 31 are set, so the expected entries are at kArray + 0, + 8 and + 124.
  f.set_u32(kDesc + 0x10, 0x80000005);
  f.cpu().regs.gpr[4] = 16;
  f.cpu().regs.gpr[5] = kDesc;
  run(kRecolour);
  const auto calls = f.calls_to(kPartLook);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].arg(3), kFighter);
  EXPECT_EQ(calls[0].arg(4), kArray);
  EXPECT_EQ(calls[1].arg(4), kArray + 8);
  EXPECT_EQ(calls[2].arg(4), kArray + 4 * 31);
  EXPECT_EQ(calls[2].arg(5), 0x80683000u);
}

TEST_F(PuvelHats, BuildBindsTheJointsAndHangsTheDisplayObjects) {
  constexpr u32 kDObj = 0x80680000, kMaterial = 0x80681000;
  hat_parts();
  plant(kBuild, {kClassOn, kInsertId, kNextJoint, kLoadDesc, kGetDObj, kResolve, kAppend, kAddDObj, kChangeClass,
                 kNextJoint, kClassOff});
  // The joint walk and the part walk advance together only on parts flagged 0x40: part 0 pairs
  // with A, part 1 is passed over without using up a joint, and part 2 pairs with B.
  two_joint_tree(kNextJoint);
  f.set_u32(kSlots + 4 * 3, kSlotRecord);
  f.set_u32(kSlotRecord, kJointA);
  f.set_u32(kJointA + 0x10, 0x80684000);
  f.set_u32(kJointB + 0x10, 0x80685000);
  f.set_u32(kFighter + 0x2244, kObjects);
  // Only joint A's description yields a display object. Joint B's gives null, which covers a
  // flagged part that has nothing to hang.
  stand_in(kLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x80684000 ? kDObj : 0; });
  f.set_u32(kDObj + 8, kMaterial);
  // Filled with a marker so that untouched map entries can be told from an index of 0.
  for (u32 i = 0; i < 4; ++i) f.set_u8(kMap + i, 0xEE);
  f.cpu().regs.gpr[4] = 3;
  f.cpu().regs.gpr[5] = kMap;
  run(kBuild);
  const auto ids = f.calls_to(kInsertId);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].arg(4), kJointA);
  EXPECT_EQ(ids[0].arg(5), 0x80670000u);
  EXPECT_EQ(ids[1].arg(4), kJointB);
  EXPECT_EQ(ids[1].arg(5), 0x80670200u);
  EXPECT_EQ(f.calls_to(kAddDObj)[0].arg(3), 0x80670000u);
  EXPECT_EQ(f.calls_to(kAddDObj)[0].arg(4), kDObj);
  EXPECT_EQ(f.calls_to(kChangeClass)[0].arg(3), kMaterial);
  EXPECT_EQ(f.calls_to(kChangeClass)[0].arg(4), 0x803C6980u);
  // One object was made, so it is stored at index 0 and the count at 0x2240 becomes 1.
  EXPECT_EQ(rt::read32(f.cpu(), kObjects), kDObj);
  EXPECT_EQ(word(0x2240), 1u);
  // Bit 0x02 records that the part now carries hat objects; teardown looks for it. Part 2 got no
  // object, so it stays at 0x40.
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 8), 0x42);
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 32 + 8), 0x40);
  // The map gives each part the index of its first object, taken from the running count: part 0
  // starts at 0, part 1 is not flagged and keeps 0xEE, and part 2 starts at 1 because one object
  // came before it.
  EXPECT_EQ(rt::read8(f.cpu(), kMap + 0), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kMap + 1), 0xEEu);
  EXPECT_EQ(rt::read8(f.cpu(), kMap + 2), 1u);
  EXPECT_EQ(order().back(), kClassOff);
}

TEST_F(PuvelHats, MaterialAnimationsSkipTheLeftOutParts) {
  constexpr u32 kMatJoint = 0x80680000;
  plant(kMatAnims, {kLeftOut, kAddAnims, kNextMatJoint});
  f.set_u32(kSlots + 4 * 3, kSlotRecord);
  // The costume slot's second word is the root of the material animation tree, the first being the
  // joint tree.
  f.set_u32(kSlotRecord + 4, kMatJoint);
  f.set_u32(kMatJoint + 8, 0x80681000);
  f.set_u32(kFighter + 0x2244, kObjects);
  // The object sits at index 5 and the map sends part 1 there, so the result depends on the map
  // being used and not on the part number.
  f.set_u32(kObjects + 4 * 5, 0x80682000);
  f.set_u8(kMap + 1, 5);
  // Part 0 is left out and must not use up an animation joint: part 1 still receives the
  // animations of the first one.
  stand_in(kLeftOut, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == 0 ? 1 : 0; });
  stand_in(kNextMatJoint, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3], 0); });
  f.cpu().regs.gpr[4] = 3;
  f.cpu().regs.gpr[5] = kMap;
  run(kMatAnims);
  EXPECT_EQ(f.calls_to(kLeftOut).size(), 2u);
  const auto add = f.calls_to(kAddAnims)[0];
  EXPECT_EQ(add.arg(3), 0x80682000u);
  EXPECT_EQ(add.arg(4), 0x80681000u);
  EXPECT_EQ(add.arg(5), 0u);
}

TEST_F(PuvelHats, SecondSetIsBuiltAndAnEmptyTreeLeavesItEmpty) {
  constexpr u32 kDObj = 0x80680000, kOwn = 0x80681000;
  hat_parts();
  plant(kBuild2, {kClassOn, kInsertId, kNextJoint, kLoadDesc, kGetDObj, kResolve, kAppend, kAddDObj, kChangeClass,
                  kNextJoint, kClassOff});
  two_joint_tree(kNextJoint);
  // The second set takes its joint tree from the hat data itself at +0x14, not from the costume
  // slot.
  f.set_u32(kDesc + 0x14, kJointA);
  f.set_u32(kJointB + 0x10, 0x80685000);
  f.set_u32(kFighter + 0x224C, kObjects2);
  // Joint A has no description here, so the null one yields the object and goes to part 0, while
  // joint B yields nothing.
  stand_in(kLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0 ? kDObj : 0; });
  // The part's joint already owns an object, so the new one must be appended to that chain and not
  // set as the joint's list, which would lose the part's own geometry.
  answer(kGetDObj, kOwn);
  f.cpu().regs.gpr[4] = kDesc;
  run(kBuild2);
  EXPECT_EQ(f.calls_to(kAppend)[0].arg(3), kOwn);
  EXPECT_EQ(f.calls_to(kAppend)[0].arg(4), kDObj);
  EXPECT_EQ(rt::read32(f.cpu(), kObjects2), kDObj);
  EXPECT_EQ(word(0x2248), 1u);
  // The second set marks its parts with bit 0x01 of byte 9, separate from the first set's bit 0x02
  // of byte 8, so teardown can treat them apart.
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 9), 0x01);

  // With no tree the builder returns before any call, but still zeroes the first word of the
  // array. The part-group code reads that word to decide whether a second set exists.
  PuvelHats empty;
  empty.f.set_u32(kFighter + 0x224C, kObjects2);
  empty.f.set_u32(kObjects2, 0x99);
  empty.f.cpu().regs.gpr[4] = kDesc;
  empty.run(kBuild2);
  EXPECT_EQ(rt::read32(empty.f.cpu(), kObjects2), 0u);
  EXPECT_TRUE(empty.f.calls().empty());
}

TEST_F(PuvelHats, TeardownTakesTheObjectsOffFreesAndRemovesTheMaskedJoints) {
  constexpr u32 kKindParts = 0x80680000, kArray = 0x80681000, kLooks = 0x80682000, kJoints = 0x80683000;
  plant(kTeardown, {kRemoveObjects, kAppend, kGetDObj, kRemoveObjects, kSetList, kFree, kFree, kRemoveJoint});
  f.set_u32(kFighter + 0x4, 4);
  f.set_u32(kPartsTable, kKindParts);
  f.set_u32(kKindParts + 16, kKindParts + 0x100);
  // The kind's part count is 2, which limits the teardown walk to the two parts set up below.
  f.set_u32(kKindParts + 0x100 + 8, 2);
  f.set_u32(kParts, 0x80670000);
  f.set_u8(kParts + 8, 0x42);
  f.set_u8(kParts + 9, 0x02);  // own objects from the array at +0x5F0
  // The index is stored above the lowest bit, so 3 << 1 means entry 3, found at kArray + 12.
  f.set_u8(kParts + 13, 3 << 1);
  f.set_u32(kFighter + 0x5F0, kArray);
  f.set_u32(kArray + 12, 0x80684000);
  // The hat's objects follow the part's own one. Teardown removes the chain from its next pointer
  // and then appends null to the own object, which cuts the link to what was removed.
  f.set_u32(0x80684000 + 4, 0x80685000);
  f.set_u32(kParts + 16, 0x80670100);
  // Part 1 has only the second-set bit and no own object in the array, so the whole list is
  // fetched from the joint, removed, and the joint's list reset.
  f.set_u8(kParts + 16 + 9, 0x01);
  f.set_u32(kFighter + 0x2244, kObjects);
  f.set_u32(kFighter + 0x224C, kObjects2);
  answer(kGetDObj, 0x80686000);
  // Mask 0x5 selects entries 0 and 2 of the three joints.
  f.set_u32(kDesc + 0x10, 0x5);
  f.set_u32(kPartLooks, kLooks);
  f.set_u32(kLooks + 16, kLooks + 0x100);
  f.set_u32(kLooks + 0x100, kJoints);
  f.set_u32(kLooks + 0x100 + 4, 3);
  f.cpu().regs.gpr[5] = kDesc;
  run(kTeardown);
  const auto removed = f.calls_to(kRemoveObjects);
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0].arg(3), 0x80685000u);
  EXPECT_EQ(f.calls_to(kAppend)[0].arg(3), 0x80684000u);
  EXPECT_EQ(f.calls_to(kAppend)[0].arg(4), 0u);
  EXPECT_EQ(removed[1].arg(3), 0x80686000u);
  EXPECT_EQ(f.calls_to(kSetList)[0].arg(3), 0x80670100u);
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 8), 0x40);
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 16 + 9), 0x00);
  const auto freed = f.calls_to(kFree);
  EXPECT_EQ(freed[0].arg(3), kPool);
  EXPECT_EQ(freed[0].arg(4), kObjects);
  EXPECT_EQ(freed[1].arg(4), kObjects2);
  EXPECT_EQ(word(0x2244), 0u);
  EXPECT_EQ(word(0x224C), kObjects2);
  const auto joints = f.calls_to(kRemoveJoint);
  ASSERT_EQ(joints.size(), 2u);
  // The joints are taken from the highest index down, so entry 2 at kJoints + 8 comes before entry
  // 0.
  EXPECT_EQ(joints[0].arg(4), kJoints + 8);
  EXPECT_EQ(joints[1].arg(4), kJoints);
}

TEST_F(PuvelHats, PartGroupsAreShownAndHiddenByHatForm) {
  struct Case {
    // The inputs go to the plain hat joint, the byte at 0x5F5, the group, the show flag and the
    // first word of the second object array.
    u32 plain, variant, g, show, second_first;
    std::vector<std::pair<u32, u32>> calls;  // callee, r3 offset from the fighter
  };
  // Showing a group of a skinned hat hides the fighter's own parts at 0x5AC first, then shows the
  // hat's at 0x2250. A plain hat only shows its own. A non-zero byte at 0x5F5 turns the request
  // into a hide. Group 2 additionally needs a second object set, so it makes no call when that
  // array's first word is 0, while group 1 does not. With show at 0 only the hat's group is
  // hidden.
  const Case cases[] = {
      {1, 0, 3, 1, 0, {{kShow, 0x2250}}},
      {0, 4, 3, 1, 0, {{kHide, 0x2250}}},
      {0, 0, 2, 1, 7, {{kHide, 0x5AC}, {kShow, 0x2250}}},
      {0, 0, 2, 1, 0, {}},
      {0, 0, 1, 1, 0, {{kHide, 0x5AC}, {kShow, 0x2250}}},
      {0, 0, 2, 0, 0, {{kHide, 0x2250}}},
      {1, 0, 2, 0, 0, {{kHide, 0x2250}}},
  };
  for (const Case& c : cases) {
    PuvelHats t;
    t.plant(kGroups, {kShow, kHide, kHide, kShow, kHide, kShow, kHide, kHide});
    t.f.set_u32(kFighter + 0x2244, kObjects);
    t.f.set_u32(kFighter + 0x223C, c.plain);
    t.f.set_u8(kFighter + 0x5F5, u8(c.variant));
    t.f.set_u32(kFighter + 0x224C, kObjects2);
    t.f.set_u32(kObjects2, c.second_first);
    t.f.cpu().regs.gpr[4] = c.g;
    t.f.cpu().regs.gpr[5] = c.show;
    t.run(kGroups, kFighter);
    const auto& calls = t.f.calls();
    ASSERT_EQ(calls.size(), c.calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].target, c.calls[i].first);
      EXPECT_EQ(calls[i].arg(3), kFighter + c.calls[i].second);
      EXPECT_EQ(calls[i].arg(4), c.g);
    }
  }
  // No object array at 0x2244 means no hat is worn, so nothing is shown or hidden.
  PuvelHats none;
  none.run(kGroups, kFighter);
  EXPECT_TRUE(none.f.calls().empty());
}

TEST_F(PuvelHats, TextureAnimationsRunForASkinnedHatOnly) {
  plant(kAnimate, {kTexAnimsStep});
  plant(kAnimFrame, {kTexAnimFrame});
  f.set_u32(kFighter + 0x2244, kObjects);
  // A non-null plain hat joint is what stops the animation step; clearing it below makes the same
  // call go through.
  f.set_u32(kFighter + 0x223C, 1);
  run(kAnimate);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFighter + 0x223C, 0);
  run(kAnimate);
  EXPECT_EQ(f.calls_to(kTexAnimsStep)[0].arg(3), kFighter + 0x2270);
  f.cpu().regs.gpr[4] = 2;
  // Both halves of the paired register are set, so the frame reaches the callee whole in f1.
  f.cpu().regs.fpr[1] = {12.5, 12.5};
  run(kAnimFrame);
  const auto frame = f.calls_to(kTexAnimFrame)[0];
  EXPECT_EQ(frame.arg(3), kFighter);
  EXPECT_EQ(frame.arg(4), kFighter + 0x2270);
  EXPECT_EQ(frame.arg(5), 2u);
  EXPECT_EQ(frame.farg(1), 12.5);
}

TEST_F(PuvelHats, PlainHatsAttachOnceAndDetachWithTheirBones) {
  // A bones value of 0 means the kind makes no extra bone call, neither a load on attach nor an
  // unload on detach.
  struct Member {
    u32 attach, detach, kind, bones;
  };
  const Member members[] = {
      {0x800EFA40, 0x800EFAF0, 0, 0},           {0x800EFB4C, 0x800EFBFC, 1, 0},
      {0x800EFC58, 0x800EFD08, 2, 0},           {0x800EFD64, 0x800EFE1C, 5, 0x8009D4D4},
      {0x800EFE80, 0x800EFF38, 6, 0x8009D074},  {0x800EFF9C, 0x800F0054, 7, 0x8009D704},
      {0x800F00B8, 0x800F0168, 8, 0},           {0x800F01C4, 0x800F0274, 9, 0},
      {0x800F02D0, 0x800F0380, 10, 0},          {0x800F03DC, 0x800F0494, 12, 0x8009D2A4},
      {0x800F04F8, 0x800F05A8, 13, 0},          {0x800F0604, 0x800F06B4, 14, 0},
      {0x800F0710, 0x800F07C0, 17, 0},          {0x800F081C, 0x800F08D4, 18, 0x8009D920},
      {0x800F0938, 0x800F09F0, 19, 0x8009D5EC}, {0x800F0A54, 0x800F0B0C, 20, 0x8009D18C},
      {0x800F0B70, 0x800F0C20, 21, 0},          {0x800F0C7C, 0x800F0D34, 23, 0x8009D3BC},
      {0x800F0D98, 0x800F0E48, 25, 0},          {0x800F0EA4, 0x800F0F5C, 26, 0x8009DA38},
  };
  constexpr u32 kTree = 0x80680000;
  for (const Member& m : members) {
    SCOPED_TRACE(m.kind);
    PuvelHats t;
    // The list serves twice: as the call sites to plant and as the order the attach must follow.
    // The class switch has to enclose the joint load, so that the hat's joints are made with the
    // switched class.
    std::vector<u32> attach = {kAlloc, kClassOn, kLoadJoint, kClassOff, kRecord, kPartsSetUp};
    if (m.bones != 0) attach.push_back(m.bones);
    t.plant(m.attach, attach);
    t.plant(m.detach, {kRemoveTree, kFree, kUnloadBones});
    t.f.set_u32(kHatTable + 4 * m.kind, kDesc);
    t.f.set_u32(kDesc, 0x80681000);
    t.answer(kAlloc, kObjects);
    t.answer(kLoadJoint, kTree);
    t.run(m.attach);
    EXPECT_EQ(t.order(), attach);
    EXPECT_EQ(t.word(0x2244), kObjects);
    EXPECT_EQ(t.word(0x223C), kTree);
    EXPECT_EQ(t.byte(0x2225) & 0x20, 0x20);
    EXPECT_EQ(t.f.calls_to(kAlloc)[0].arg(3), kPool);
    EXPECT_EQ(t.f.calls_to(kLoadJoint)[0].arg(3), 0x80681000u);
    const auto record = t.f.calls_to(kRecord)[0];
    EXPECT_EQ(record.arg(4), kTree);
    EXPECT_EQ(record.arg(5), kFighter + 0x2240);
    const auto parts = t.f.calls_to(kPartsSetUp)[0];
    // A plain hat's data starts with its joint description, so the part table begins 4 bytes in.
    // Skinned hats pass the data's own address.
    EXPECT_EQ(parts.arg(3), kDesc + 4);
    EXPECT_EQ(parts.arg(4), kFighter + 0x2250);
    EXPECT_EQ(parts.arg(5), 0u);
    EXPECT_EQ(parts.arg(7), kFighter + 0x2240);
    if (m.bones != 0) {
      EXPECT_EQ(t.f.calls_to(m.bones)[0].arg(3), kFighter);
    }
    // A second attach must make no call. Otherwise it would allocate again and lose the tree and
    // the array already held.
    t.run(m.attach);
    EXPECT_EQ(t.order().size(), attach.size());

    // Recorded calls are never reset within a fixture, so the detach is judged only on what comes
    // after this point.
    const std::size_t before = t.order().size();
    t.run(m.detach);
    std::vector<u32> detach = {kRemoveTree, kFree};
    if (m.bones != 0) detach.push_back(kUnloadBones);
    EXPECT_EQ(t.targets_since(before), detach);
    EXPECT_EQ(t.f.calls_to(kRemoveTree)[0].arg(3), kTree);
    EXPECT_EQ(t.f.calls_to(kFree)[0].arg(4), kObjects);
    EXPECT_EQ(t.word(0x223C), 0u);
    EXPECT_EQ(t.word(0x2244), 0u);
    const std::size_t again = t.order().size();
    // On a second detach both pointers are already null, so nothing is removed or freed. The bone
    // unload is not tied to those pointers and runs again for the kinds that have it.
    t.run(m.detach);
    EXPECT_EQ(t.targets_since(again), m.bones != 0 ? std::vector<u32>{kUnloadBones} : std::vector<u32>{});
  }
}

TEST_F(PuvelHats, SkinnedHatsBuildOntoTheJointsAndComeOffAgain) {
  constexpr u32 kRecordP = 0x80680000;
  struct Member {
    u32 attach, detach, kind, bones;
  };
  const Member members[] = {{0x800F0FC0, 0x800F10A4, 3, 0},
                            {0x800F10D4, 0x800F11AC, 15, 0x8009D81C},
                            {0x800F11F0, 0x800F12C8, 16, 0x8009DB50},
                            {0x800F130C, 0x800F13F0, 22, 0},
                            {0x800F14B4, 0x800F15D8, 24, 0}};
  for (const Member& m : members) {
    SCOPED_TRACE(m.kind);
    PuvelHats t;
    // The order matters: both arrays are allocated before the builders fill them, and kMatAnims
    // follows kBuild because it reads the index map kBuild writes.
    std::vector<u32> attach = {kRecolour, kAlloc, kAlloc, kBuild, kMatAnims, kBuild2, kPartsSetUp, kTexAnimsSetUp};
    if (m.bones != 0) attach.push_back(m.bones);
    // Kind 24 has further steps on attach: it hides a part group, writes a material word and
    // updates the scale.
    if (m.kind == 24) attach.insert(attach.end(), {kHide, kMaterialWord, kUpdateScale});
    t.plant(m.attach, attach);
    std::vector<u32> detach = {kTeardown};
    if (m.bones != 0) detach.push_back(kUnloadBones);
    if (m.kind == 24) detach.push_back(kUpdateScale);
    t.plant(m.detach, detach);
    t.f.set_u32(kHatTable + 4 * m.kind, kDesc);
    t.f.set_u32(kDesc + 0x18, 0x80681000);
    t.f.set_u32(kDesc + 0x1C, kRecordP);
    t.f.set_u32(kRecordP + 8, 0xFFEEDDCC);
    // The costume byte has its top bit set, so the expected 0x85 shows it is widened without sign.
    t.f.set_u8(kFighter + 0x619, 0x85);
    u32 allocs = 0;
    // The first allocation must land at 0x2244 and the second at 0x224C; different answers expose
    // a swap.
    t.stand_in(kAlloc, [&allocs](rt::Cpu& cpu) { cpu.regs.gpr[3] = allocs++ == 0 ? kObjects : kObjects2; });
    t.run(m.attach);
    EXPECT_EQ(t.order(), attach);
    EXPECT_EQ(t.word(0x2244), kObjects);
    EXPECT_EQ(t.word(0x224C), kObjects2);
    const auto build = t.f.calls_to(kBuild)[0];
    EXPECT_EQ(build.arg(4), m.kind);
    // The map is a local buffer in the attach function's own stack frame, at sp + 20. The next
    // check makes sure kMatAnims receives the same one.
    EXPECT_EQ(build.arg(5), build.sp + 20);
    EXPECT_EQ(t.f.calls_to(kMatAnims)[0].arg(5), build.arg(5));
    EXPECT_EQ(t.f.calls_to(kBuild2)[0].arg(4), kDesc);
    const auto parts = t.f.calls_to(kPartsSetUp)[0];
    EXPECT_EQ(parts.arg(3), kDesc);
    EXPECT_EQ(parts.arg(5), 0x85u);
    EXPECT_EQ(parts.arg(7), kFighter + 0x2248);
    const auto anims = t.f.calls_to(kTexAnimsSetUp)[0];
    EXPECT_EQ(anims.arg(3), kFighter);
    EXPECT_EQ(anims.arg(4), kDesc + 8);
    EXPECT_EQ(anims.arg(5), kFighter + 0x2270);
    if (m.kind == 24) {
      // Kind 24 keeps the word from +0x18 of its hat data in two places. Detach clears the one at
      // 0x5C8, while the copy at 0x226C stays.
      EXPECT_EQ(t.word(0x226C), 0x80681000u);
      EXPECT_EQ(t.word(0x5C8), 0x80681000u);
      EXPECT_EQ(t.word(0x614), 0xFFEEDDCCu);
      EXPECT_EQ(t.f.calls_to(kMaterialWord)[0].arg(4), kRecordP + 4);
      EXPECT_EQ(t.f.calls_to(kHide)[0].arg(4), 4u);
    }
    t.run(m.attach);
    EXPECT_EQ(t.order().size(), attach.size());

    const std::size_t before = t.order().size();
    t.run(m.detach);
    EXPECT_EQ(t.targets_since(before), detach);
    const auto teardown = t.f.calls_to(kTeardown)[0];
    EXPECT_EQ(teardown.arg(4), m.kind);
    EXPECT_EQ(teardown.arg(5), kDesc);
    if (m.kind == 24) {
      EXPECT_EQ(t.word(0x5C8), 0u);
      EXPECT_EQ(t.word(0x226C), 0x80681000u);
    }
  }
}

TEST_F(PuvelHats, MaterialWordGoesIntoEveryGroupedHatObject) {
  constexpr u32 kGroupTable = 0x80680000, kGroupsAt = 0x80681000, kIndices = 0x80682000;
  constexpr u32 kDObj = 0x80683000, kMaterial = 0x80684000, kData = 0x80685000, kSrc = 0x80686000;
  f.set_u32(kFighter + 0x5C8, kGroupTable);
  // One group with two indices, 1 and 0. Object 1 is real and object 0 is null, so the loop must
  // skip the null and still go through the rest.
  f.set_u32(kGroupTable, 1);
  f.set_u32(kGroupTable + 4, kGroupsAt);
  f.set_u32(kGroupsAt, 2);
  f.set_u32(kGroupsAt + 4, kIndices);
  f.set_u8(kIndices, 1);
  f.set_u8(kIndices + 1, 0);
  f.set_u32(kFighter + 0x2244, kObjects);
  f.set_u32(kObjects + 4, kDObj);
  // The word is written at the end of a chain: the object's material at +8, the material's data at
  // +0xC, then +4 in that data.
  f.set_u32(kDObj + 8, kMaterial);
  f.set_u32(kMaterial + 0xC, kData);
  f.set_u32(kSrc, 0x8899AABB);
  f.cpu().regs.gpr[4] = kSrc;
  run(kMaterialWord);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 4), 0x8899AABBu);
  // The function leaves its index cursor in r3, two bytes past the start after reading two
  // indices. With no groups r3 keeps the incoming object.
  EXPECT_EQ(f.cpu().regs.gpr[3], kIndices + 2);
  f.set_u32(kGroupTable, 0);
  run(kMaterialWord);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
}

// The fighter library hands the hat loader a player's kind as a signed
// byte widened: "no kind" (0xFF) arrives as -1 and loads nothing.
TEST_F(PuvelHats, TheFighterLibrarysNoKindReachesTheLoaderAsMinusOne) {
  constexpr u32 kLoadPuvelHats = 0x80087610, kCharacterKind = 0x800325C8, kUnlocked = 0x80164840;
  f.register_unit("vantor/ft/ftlib");
  // Naming kLoad in the last list lets the real loader run, so the test sees whether the kind it
  // received led to any work.
  plant(kLoadPuvelHats, {kUnlocked, kCharacterKind, kLoad, kCharacterKind, kLoad}, {kLoad});
  plant(kLoad, {kArchive, kArchive, kArchive, kBankSync});
  // Answers yes only for an argument of 0.
  stand_in(kUnlocked, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0 ? 1 : 0; });
  // As a signed byte 0xFF is -1, which the loader turns away. Passed on as 255 it would index far
  // past the per-kind tables.
  answer(kCharacterKind, 0xFF);
  run(kLoadPuvelHats, 0);
  EXPECT_TRUE(f.calls_to(kArchive).empty());
  EXPECT_TRUE(f.calls_to(kBankSync).empty());
  // Kind 9 has no files set up here, so the bank wait alone proves the loader accepted it.
  answer(kCharacterKind, 9);
  run(kLoadPuvelHats, 0);
  EXPECT_EQ(f.calls_to(kBankSync).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_puvel_hats_smoke
