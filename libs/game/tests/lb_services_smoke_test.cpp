// Smoke tests of the game's service units on the port fixture: the
// saturating counters, the language queries, the script loop commands, the
// heap layout, best-fit blocks, the ARAM pool, preload registration, full
// file names and the snapshot banner's colours.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::lb_services_smoke_test {
namespace {


// The function's code: a bl to each callee in turn, as far as its ports look.
void plant(testing::PortFixture& fixture, u32 function, std::initializer_list<u32> callees) {
  // Starts two words into the function and leaves those two alone. A bl holds a displacement from
  // its own address, so each word is built for the slot it goes in: the first callee of 0x8000AE18
  // is planted at 0x8000AE20.
  u32 at = function + 8;
  for (const u32 callee : callees) {
    fixture.set_u32(at, bl_word(at, callee));
    at += 4;
  }
}

u32 call_with(testing::PortFixture& fixture, u32 function, std::initializer_list<u32> args) {
  // Integer arguments start at gpr3 and the result comes back there. Only eight fit this way, so a
  // ninth has to be put on the guest stack by the caller.
  u32 n = 3;
  for (const u32 a : args) fixture.cpu().regs.gpr[n++] = a;
  fixture.call(function);
  return fixture.cpu().regs.gpr[3];
}

TEST(LbTimeSmoke, SaturatingCountersHoldAtTheirLimits) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbtime");
  struct Case {
    u32 function, value, delta, expected;
  };
  // The first function adds and stops at 0xFFFFFFFF: 0xFFFFFFF0 + 0x20 would wrap to 0x10. The
  // second takes a signed delta and also stops at 0. The third stops at 0xFFFF and at 0, but 7
  // with a delta of 0x80000000 passes both limits and gives 0x80000007. The last caps at 0xFF,
  // even for a value already above it, such as 0x1FF.
  const Case cases[] = {
      {0x8000AEC8, 0xFFFFFFF0, 0x20, 0xFFFFFFFF},
      {0x8000AEC8, 1, 2, 3},
      {0x8000AEE4, 5, u32(-5), 0},
      {0x8000AEE4, 5, u32(-4), 1},
      {0x8000AEE4, 0xFFFFFFFF, 1, 0xFFFFFFFF},
      {0x8000AF24, 0xFFFE, 1, 0xFFFF},
      {0x8000AF24, 0xFFFE, 2, 0xFFFF},
      {0x8000AF24, 3, u32(-3), 0},
      {0x8000AF24, 3, u32(-2), 1},
      {0x8000AF24, 7, 0x80000000, 0x80000007},
      {0x8000AF74, 0x1FF, 1, 0xFF},
      {0x8000AF74, 0x10, 0x20, 0x30},
  };
  for (const Case& c : cases)
    EXPECT_EQ(call_with(fixture, c.function, {c.value, c.delta}), c.expected)
        << std::hex << c.function << " " << c.value;
}

TEST(LbLanguageSmoke, SettingAcceptsOnlyTheTwoLanguagesAndOtherBytesAnswerNeither) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lblanguage");
  constexpr u32 kSaveBlock = 0x80300000;
  fixture.set_u32(0x804D3EE0, kSaveBlock);
  fixture.set_u8(kSaveBlock, 1);
  // A refused value stays in gpr3 as the result while the stored byte keeps its 1.
  EXPECT_EQ(call_with(fixture, 0x8000AD98, {2}), 2u);
  EXPECT_EQ(rt::read8(fixture.cpu(), kSaveBlock), 1);
  EXPECT_EQ(call_with(fixture, 0x8000ADD4, {}), 1u);
  // 7 matches neither language, so both queries answer 0, though the plain read at 0x8000AD8C
  // returns the byte as it is.
  fixture.set_u8(kSaveBlock, 7);
  EXPECT_EQ(call_with(fixture, 0x8000ADB4, {}), 0u);
  EXPECT_EQ(call_with(fixture, 0x8000ADD4, {}), 0u);
  EXPECT_EQ(call_with(fixture, 0x8000AD8C, {}), 7u);

  constexpr u32 kPrefs = 0x80310000;
  fixture.stub(0x8015CC58, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPrefs; });
  plant(fixture, 0x8000AE18, {0x8015CC58});
  plant(fixture, 0x8000AE58, {0x8015CC58});
  // 0x101 has a low byte of 1, so it is refused only if the whole word is checked; the empty call
  // list shows that this happens before the preferences are looked up.
  call_with(fixture, 0x8000AE18, {0x101});
  EXPECT_TRUE(fixture.calls_to(0x8015CC58).empty());
  call_with(fixture, 0x8000AE18, {0});
  EXPECT_EQ(rt::read8(fixture.cpu(), kPrefs + 22), 0);
  EXPECT_EQ(call_with(fixture, 0x8000AE58, {}), 1u);
}

TEST(LbCommandSmoke, ACountedLoopRunsItsBodyThreeTimesThenPopsBothWords) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbcommand");
  constexpr u32 kState = 0x80300000, kScript = 0x80300100;
  // The top six bits hold the command and the low bits the count.
  fixture.set_u32(kScript, (3u << 26) | 3);  // loop start, count 3
  fixture.set_u32(kScript + 4, 4u << 26);    // loop end
  fixture.set_u32(kState + 8, kScript);
  fixture.set_u32(kState + 12, 0);
  call_with(fixture, 0x800059DC, {kState});
  // Loop start pushes two words, so the depth goes from 0 to 2; the first is the address of the
  // command after it, where each further pass begins.
  EXPECT_EQ(rt::read32(fixture.cpu(), kState + 12), 2u);
  EXPECT_EQ(rt::read32(fixture.cpu(), kState + 16), kScript + 4);
  // The body is empty, so the return address is the loop end itself. A count of 3 gives two jumps
  // back, and the third end falls through to the next command.
  for (int pass = 0; pass < 2; ++pass) {
    call_with(fixture, 0x80005A30, {kState});
    EXPECT_EQ(rt::read32(fixture.cpu(), kState + 8), kScript + 4);
  }
  fixture.set_u32(kState + 8, kScript + 4);
  call_with(fixture, 0x80005A30, {kState});
  EXPECT_EQ(rt::read32(fixture.cpu(), kState + 8), kScript + 8);
  EXPECT_EQ(rt::read32(fixture.cpu(), kState + 12), 0u);
}

TEST(LbCommandSmoke, ExecuteDispatchesBelowTenThroughTheTableOnly) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbcommand");
  constexpr u32 kHandler = 0x80301000;
  fixture.stub(kHandler);
  // The table holds 4-byte pointers, so command 9, the last one accepted, is at +36.
  fixture.set_u32(0x803B9840 + 4 * 9, kHandler);
  EXPECT_EQ(call_with(fixture, 0x80005B64, {0x80300000, 9}), 1u);
  ASSERT_EQ(fixture.calls_to(kHandler).size(), 1u);
  EXPECT_EQ(fixture.calls_to(kHandler)[0].arg(3), 0x80300000u);
  EXPECT_EQ(fixture.calls_to(kHandler)[0].lr, 0x80005B94u);
  EXPECT_EQ(call_with(fixture, 0x80005B64, {0x80300000, 10}), 0u);
  EXPECT_EQ(call_with(fixture, 0x80005B64, {0x80300000, 63}), 0u);
  EXPECT_EQ(fixture.calls_to(kHandler).size(), 1u);
}

TEST(LbHeapSmoke, LayoutPlacesAnchoredHeapsBesideTheirAnchors) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbheap");
  fixture.stub(0x80375414, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[3], 0x80400000);
    rt::write32(cpu, cpu.regs.gpr[4], 0x81000000);
  });
  fixture.stub(0x800154BC, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[3], 0x00100000);
    rt::write32(cpu, cpu.regs.gpr[4], 0x01000000);
  });
  plant(fixture, 0x80015F3C, {0x80375414, 0x800154BC});
  // Each row is heap, kind, anchor and size, with 6 meaning no anchor and, as a heap number, the
  // end of the table. Kind 2 is placed downwards: heap 2 starts at 0x81000000 - 0x1000 =
  // 0x80FFF000 and heap 3, anchored to it, at 0x80FFD000. Kinds 1 and 4 start at the low ends of
  // their ranges.
  const u32 rows[][4] = {{2, 2, 6, 0x1000}, {3, 2, 2, 0x2000}, {4, 1, 6, 0x300}, {5, 4, 6, 0x40}, {6, 0, 0, 0}};
  for (u32 i = 0; i < 5; ++i)
    for (u32 k = 0; k < 4; ++k) fixture.set_u32(0x803BA380 + 16 * i + 4 * k, rows[i][k]);
  fixture.call(0x80015F3C);
  auto start = [&](u32 heap) { return rt::read32(fixture.cpu(), 0x80431FB0 + 28 * heap + 8); };
  EXPECT_EQ(start(2), 0x81000000u - 0x1000);
  EXPECT_EQ(start(3), 0x81000000u - 0x1000 - 0x2000);
  EXPECT_EQ(start(4), 0x80400000u);
  EXPECT_EQ(start(5), 0x00100000u);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x80431FB0 + 16), 1u);  // heap 0: kind 1 until the first reset
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x80431FB0 + 24), 1u);
}

TEST(LbMemorySmoke, BestFitTakesTheLaterOfTwoEqualGapsAndFreeingGivesTheBlockBack) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbmemory");
  constexpr u32 kRegion = 0x80431EE8, kPool = 0x804318B8;
  // Free blocks: records 2 and 3; region [0x80500000, 0x80500100) holding
  // blocks at +0x20 (0x20 bytes) and +0x60 (0x60 bytes): gaps 0x20, 0x20, 0x40.
  fixture.set_u32(0x80431EDC, kPool + 24);
  // Records are 12 bytes: next, address and size. The free list runs from record 2 to 3 and the
  // used list from 0 to 1, in address order.
  fixture.set_u32(kPool + 24, kPool + 36);
  fixture.set_u32(kPool + 36, 0);
  fixture.set_u32(kPool + 0, kPool + 12);
  fixture.set_u32(kPool + 4, 0x80500020);
  fixture.set_u32(kPool + 8, 0x20);
  fixture.set_u32(kPool + 12, 0);
  fixture.set_u32(kPool + 16, 0x80500060);
  fixture.set_u32(kPool + 20, 0x60);
  fixture.set_u32(kRegion + 4, 0x80500000);
  fixture.set_u32(kRegion + 8, 0x80500100);
  fixture.set_u32(kRegion + 12, kPool);
  fixture.set_u32(0x80431EE0, 2);
  fixture.set_u32(0x80431EE4, 2);
  EXPECT_EQ(call_with(fixture, 0x80014F7C, {kRegion}), 0x80u);
  // A request for 1 byte takes a 0x20 block. The gaps at 0x80500000 and 0x80500040 fit equally
  // well, and the later one wins; the new record is linked between the two old ones to keep
  // address order.
  const u32 block = call_with(fixture, 0x80014FC8, {kRegion, 1});
  EXPECT_EQ(block, kPool + 24);
  EXPECT_EQ(rt::read32(fixture.cpu(), block + 4), 0x80500040u);  // the later 0x20 gap
  EXPECT_EQ(rt::read32(fixture.cpu(), block + 8), 0x20u);
  EXPECT_EQ(rt::read32(fixture.cpu(), kPool), block);
  EXPECT_EQ(rt::read32(fixture.cpu(), block), kPool + 12);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x80431EE4), 3u);
  // Freeing goes by the block's address, not its record, and puts the record at the head of the
  // free list. The word at 0x80431EE4 stays at 3, so it holds a peak and not the current number.
  call_with(fixture, 0x800150F0, {kRegion, 0x80500040});
  EXPECT_EQ(rt::read32(fixture.cpu(), kPool), kPool + 12);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x80431EDC), block);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x80431EE0), 2u);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x80431EE4), 3u);
}

TEST(LbArqSmoke, InitialisationChainsNineRecordsAndLeavesTheTenthAlone) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbarq");
  fixture.set_u32(0x804316C0 + 48 * 9, 0x12345678);
  fixture.set_u32(0x804318A4, 0x80300000);
  fixture.call(0x80014D2C);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x804318A0), 0x804316C0u);
  for (u32 i = 0; i < 9; ++i) {
    // Record 8 is the ninth and last of the chain, so its link is 0 and not the address of the
    // tenth.
    EXPECT_EQ(rt::read32(fixture.cpu(), 0x804316C0 + 48 * i), i < 8 ? 0x804316C0 + 48 * (i + 1) : 0u);
    EXPECT_EQ(rt::read32(fixture.cpu(), 0x804316C0 + 48 * i + 4), 0u);
  }
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x804318A4), 0u);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x804316C0 + 48 * 9), 0x12345678u);
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(LbDvdSmoke, ReRegistrationFollowsTheQueuedAndClaimedRules) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbdvd");
  fixture.stub(0x80015BB8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  plant(fixture, 0x80017740, {0x80015BB8});
  fixture.call(0x80018F68);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x804329E4), 6u);
  auto reg = [&](u32 number, u32 priority) {
    // Eight integer arguments fill gpr3 to gpr10, so the ninth goes in guest memory at the stack
    // pointer + 8; it ends up in the entry at +24.
    fixture.set_u32(testing::kStackTop + 8, 0x55);
    return call_with(fixture, 0x80017740, {2, number, 3, 3, 0, 1, priority, 0x40});
  };
  const u32 e = reg(100, 5);
  EXPECT_EQ(e, 0x80432124u);
  EXPECT_EQ(rt::read8(fixture.cpu(), e), 1);
  EXPECT_EQ(rt::read32(fixture.cpu(), e + 24), 0x55u);
  EXPECT_EQ(reg(101, 5), 0x80432124u + 28);
  // Registering again turns a negative priority positive: -20 becomes 30, and -8985 becomes 8985.
  // An entry in state 3 gets 9999 instead.
  rt::write16(fixture.cpu(), e + 8, u16(-20));
  EXPECT_EQ(reg(100, 1), e);
  EXPECT_EQ(i16(rt::read16(fixture.cpu(), e + 8)), 30);
  rt::write16(fixture.cpu(), e + 8, u16(-8985));
  reg(100, 1);
  EXPECT_EQ(i16(rt::read16(fixture.cpu(), e + 8)), 8985);
  rt::write8(fixture.cpu(), e, 3);
  reg(100, 1);
  EXPECT_EQ(i16(rt::read16(fixture.cpu(), e + 8)), 9999);
  // Only the two new numbers, 100 and 101, reached this callee; the three repeats reuse the entry.
  EXPECT_EQ(fixture.calls_to(0x80015BB8).size(), 2u);
}

TEST(LbFileSmoke, FullNamesTakeTheExtensionOfTheirLanguageQuery) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbfile");
  constexpr u32 kName = 0x80300000;
  auto strcpy = [](rt::Cpu& cpu) {
    u32 d = cpu.regs.gpr[3], s = cpu.regs.gpr[4];
    for (u8 c; (c = rt::read8(cpu, s)) != 0; ++d, ++s) rt::write8(cpu, d, c);
    rt::write8(cpu, d, 0);
  };
  fixture.stub(0x80325A50, strcpy);
  // The two language queries get opposite answers, so a name with no dot and a name ending in one
  // take different extensions. A name with characters after its dot is left alone.
  fixture.stub(0x8000ADD4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  fixture.stub(0x8000AE90, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  plant(fixture, 0x80016204, {0x80325A50, 0x8000ADD4, 0x8000AE90, 0x80325A50});
  fixture.set_bytes(0x804D37B0, {'u', 's', 'd', 0});
  fixture.set_bytes(0x804D37B4, {'d', 'a', 't', 0});
  auto full = [&](std::string name) {
    std::vector<u8> bytes(name.begin(), name.end());
    bytes.push_back(0);
    fixture.set_bytes(kName, bytes);
    EXPECT_EQ(call_with(fixture, 0x80016204, {kName}), 0x80432058u);
    std::string out;
    for (u32 a = 0x80432058; rt::read8(fixture.cpu(), a) != 0; ++a) out += char(rt::read8(fixture.cpu(), a));
    return out;
  };
  EXPECT_EQ(full("GrNBa"), "GrNBa.dat");
  EXPECT_EQ(full("MnSlChr."), "MnSlChr.usd");
  EXPECT_EQ(full("Pl.x"), "Pl.x");
}

TEST(LbSnapSmoke, BannerTexelsBecomeOpaqueFiveFiveFive) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbsnap");
  constexpr u32 kSource = 0x80400000, kBanner = 0x80600000, kGraphics = 0x80300000;
  fixture.set_u32(0x804333C4, kGraphics);
  fixture.set_u32(kGraphics, kBanner);
  // Texels are 2 bytes in 4 by 4 tiles of 32 bytes, with tiles the number of tiles in a row: 160
  // for a 640-texel source, 24 for a 96-texel banner. Texel (17, 0) of the banner is at 4 * 32 + 2
  // = 130.
  auto texel = [](u32 base, u32 tiles, u32 x, u32 y) {
    return base + (y & 3) * 8 + (x & 3) * 2 + ((x >> 2) + (y >> 2) * tiles) * 32;
  };
  // Banner columns 16 to 79 sample every seventh source column from 96: 17 reads 103 and 79 reads
  // 96 + 63 * 7 = 537. Columns 15 and 80 are outside and stay 0.
  fixture.set_u16(texel(kSource, 160, 96, 138), 0xFFFF);
  fixture.set_u16(texel(kSource, 160, 103, 138), 0x0020);
  fixture.set_u16(texel(kSource, 160, 537, 335), 0xF81F);
  call_with(fixture, 0x8001DA5C, {kSource});
  EXPECT_EQ(rt::read16(fixture.cpu(), texel(kBanner, 24, 16, 0)), 0xFFFF);
  // 0x0020 sets only the lowest of six green bits, which five bits cannot hold; what is left is
  // the opaque bit 0x8000.
  EXPECT_EQ(rt::read16(fixture.cpu(), texel(kBanner, 24, 17, 0)), 0x8000);
  EXPECT_EQ(rt::read16(fixture.cpu(), texel(kBanner, 24, 18, 0)), 0x8000);
  EXPECT_EQ(rt::read16(fixture.cpu(), texel(kBanner, 24, 79, 31)), 0xFC1F);
  EXPECT_EQ(rt::read16(fixture.cpu(), texel(kBanner, 24, 15, 0)), 0);
  EXPECT_EQ(rt::read16(fixture.cpu(), texel(kBanner, 24, 80, 0)), 0);
}

TEST(LbFrameServicesSmoke, AClockOfTwicePeriodIsDueEverySecondAdvance) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lb_0195");
  constexpr u32 kGameStatus = 0x80377B54, kCopyStatus = 0x803779C0;
  fixture.stub(kGameStatus);
  fixture.stub(kCopyStatus);
  plant(fixture, 0x80019900, {0x80019A30, kGameStatus, 0x80019A30, kCopyStatus});
  // Each advance adds 675000. The first clock has a period of 1350000 and so is due on every
  // second call; the second, 24 bytes on, has a period of 675000 and is due on each.
  rt::write64(fixture.cpu(), 0x804329F0 + 0x40, 675000);
  rt::write64(fixture.cpu(), 0x804329F0, 1350000);
  rt::write64(fixture.cpu(), 0x804329F0 + 24, 675000);
  for (const u32 due : {0u, 1u, 0u, 1u}) {
    fixture.call(0x80019900);
    EXPECT_EQ(rt::read32(fixture.cpu(), 0x80432A00), due);
    EXPECT_EQ(rt::read32(fixture.cpu(), 0x80432A00 + 24), 1u);
  }
  EXPECT_EQ(fixture.calls_to(kGameStatus).size(), 2u);
  EXPECT_EQ(fixture.calls_to(kCopyStatus).size(), 2u);
  EXPECT_EQ(rt::read64(fixture.cpu(), 0x804329F0 + 8), 0u);
}

TEST(LbDvdSmoke, ALoadedEntryWaitsWhileItsHeapHoldsAWantedAndAnUnwantedOne) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbdvd");
  constexpr u32 kDisable = 0x80347364, kRestore = 0x8034738C;
  fixture.stub(kDisable, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  fixture.stub(kRestore);
  plant(fixture, 0x800187F4, {kDisable, kRestore});
  fixture.call(0x80018F68);
  auto entry = [&](u32 i, u8 state, i16 priority, i16 number) {
    // Entries are 28 bytes: state at +0, heap at +2, number at +6 and priority at +8. The three
    // made here share heap 3, which is what lets the others hold the loaded one back.
    const u32 e = 0x80432124 + 28 * i;
    rt::write8(fixture.cpu(), e, state);
    rt::write8(fixture.cpu(), e + 2, 3);
    rt::write16(fixture.cpu(), e + 6, u16(number));
    rt::write16(fixture.cpu(), e + 8, u16(priority));
    return e;
  };
  const u32 loaded = entry(0, 3, 5, 100);
  entry(1, 1, 5, 101);
  const u32 unwanted = entry(2, 3, -5, 102);
  EXPECT_EQ(call_with(fixture, 0x800187F4, {100}), 1u);
  EXPECT_EQ(rt::read8(fixture.cpu(), loaded), 3);
  // State 0 takes the unwanted entry out of account, so the same request now returns 2 instead of
  // 1, moves the loaded entry to state 4 and raises its priority to 9999.
  rt::write8(fixture.cpu(), unwanted, 0);
  EXPECT_EQ(call_with(fixture, 0x800187F4, {100}), 2u);
  EXPECT_EQ(rt::read8(fixture.cpu(), loaded), 4);
  EXPECT_EQ(i16(rt::read16(fixture.cpu(), loaded + 8)), 9999);
  EXPECT_EQ(call_with(fixture, 0x800187F4, {55}), 0u);
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(LbMemorySmoke, TheCompactionStepPassesTwoPlacedBlocksAndMovesTheThirdThroughTheQueue) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbmemory");
  constexpr u32 kDevCom = 0x8038F6D4, kPool = 0x804318B8;
  fixture.stub(kDevCom);
  plant(fixture, 0x80015320, {0x80388220, 0x80015320, kDevCom});
  // ARAM blocks at 0x1000 and 0x1020 (in place), then 0x1100.
  const u32 blocks[][3] = {{kPool + 12, 0x1000, 0x20}, {kPool + 24, 0x1020, 0x20}, {0, 0x1100, 0x10}};
  for (u32 i = 0; i < 3; ++i)
    for (u32 k = 0; k < 3; ++k) fixture.set_u32(kPool + 12 * i + 4 * k, blocks[i][k]);
  // The next free address starts at 0x1000. The first two blocks are already in place and move it
  // to 0x1020 and 0x1040; the third, at 0x1100, has to be copied down.
  fixture.set_u32(0x80431F94, 0x1000);
  call_with(fixture, 0x80015320, {0, kPool, 0, 0});
  ASSERT_EQ(fixture.calls_to(kDevCom).size(), 1u);
  const testing::StubCall move = fixture.calls_to(kDevCom)[0];
  EXPECT_EQ(move.arg(4), 0x1100u);
  EXPECT_EQ(move.arg(5), 0x1040u);
  // The copy length is 0x10 rounded up to 0x20, but the next free address advances by the true
  // size: 0x1040 + 0x10 = 0x1050.
  EXPECT_EQ(move.arg(6), 0x20u);
  EXPECT_EQ(move.arg(7), 0x1Bu);
  EXPECT_EQ(move.arg(9), 0x80015320u);
  EXPECT_EQ(move.arg(10), 0u);
  EXPECT_EQ(rt::read32(fixture.cpu(), kPool + 24 + 4), 0x1040u);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x80431F94), 0x1050u);
}

}  // namespace
}  // namespace korv::game::lb_services_smoke_test
