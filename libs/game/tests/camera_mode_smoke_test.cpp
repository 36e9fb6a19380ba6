// The camera mode's scene functions on the port fixture: the snapshot buffer
// registration, the select-screen decisions and the match start record.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::camera_mode_smoke {
namespace {

// Runs the seven functions addressed here against stubs that record each call, then checks the
// arguments handed on and the guest memory left behind. A test first plants the bl instructions of
// the function it runs, callee by callee in the order of its steps, so that recorded return
// addresses can be told apart. The fixture's enter and exit stubs hand out one record at a fixed
// address, which a test fills beforehand as input or reads afterwards as output.
constexpr u32 kBuffers = 0x801B23F0, kPrepare = 0x801B24B4, kPreSelectDecide = 0x801B2510,
              kStageDecide = 0x801B2704, kMatchPrep = 0x801B2790, kMatchDecide = 0x801B2AF8, kOnInit = 0x801B2B7C;
constexpr u32 kTexSize = 0x8033E78C, kRegister = 0x80017740, kSnapSizeA = 0x8001E204, kSnapSizeB = 0x8001E210,
              kCacheScene = 0x8001822C, kVsCache = 0x800174BC, kCacheCommit = 0x80018254,
              kCardWork = 0x8001C550, kArchive = 0x80017EBC, kAttach = 0x8001E218, kEnter = 0x801A427C,
              kExit = 0x801A4284, kNextState = 0x801A42A0, kChangeMode = 0x801A42F8, kKoCounts = 0x801A5250,
              kUpdateKo = 0x801A5258, kApplyRules = 0x80167BC8, kSubColors = 0x801B0348, kRumble = 0x8016F088,
              kAnnouncer = 0x80168FC4, kBankGroup = 0x80026F2C, kStageBanks = 0x80026EBC, kLoadBanks = 0x8002702C,
              kBanksDone = 0x80027168, kInitVs = 0x80167B50, kResult1 = 0x80168638, kResult2 = 0x80168710,
              kResult3 = 0x801688AC, kResult4 = 0x8016247C;
constexpr u32 kSaveBlock = 0x80600000, kSelection = kSaveBlock + 2384, kRecord = 0x80620000,
              kCache = 0x80630000, kEntry = 0x80640000;

struct CameraMode : ::testing::Test {
  testing::PortFixture f;
  CameraMode() {
    f.register_unit("vantor/gm/gmcameramode");
    // The word at 0x804D3EE0 points to the save block, so what the functions reach through it at
    // offset 2384 is kSelection.
    f.set_u32(0x804D3EE0, kSaveBlock);
    for (const u32 a : {kVsCache, kCacheCommit, kCardWork, kAttach, kNextState, kChangeMode, kUpdateKo, kApplyRules,
                        kSubColors, kRumble, kAnnouncer, kBankGroup, kLoadBanks, kBanksDone, kInitVs, kResult1,
                        kResult2, kResult3, kResult4})
      f.stub(a);
    f.stub(kCacheScene, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kCache; });
    // The result carries the entry number, 2007 giving 0x807007D7, so a later argument tells which
    // archive it came from.
    f.stub(kArchive, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80700000 + cpu.regs.gpr[3]; });
    f.stub(kEnter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRecord; });
    f.stub(kExit, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRecord; });
    f.stub(kKoCounts, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80650000; });
  }
};

TEST_F(CameraMode, SnapshotBuffersAreRegisteredAndAttached) {
  plant_calls(f, kBuffers, {kTexSize, kRegister, kSnapSizeA, kRegister, kSnapSizeB, kRegister});
  f.stub(kTexSize, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1000; });
  f.stub(kSnapSizeA, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1001; });
  f.stub(kSnapSizeB, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 77; });
  std::vector<u32> ninth;
  // The first eight arguments travel in r3 to r10 and the ninth on the stack at r1 + 8. It is read
  // during the call, while the caller's frame is still in place.
  f.stub(kRegister, [&](rt::Cpu& cpu) { ninth.push_back(rt::read32(cpu, cpu.regs.gpr[1] + 8)); });
  // Junk in that slot, for a 24-byte frame below kStackTop, makes a missing store show up as
  // something other than the expected 0.
  f.set_u32(testing::kStackTop - 24 + 8, 0xDEADBEEF);
  f.call(kBuffers);
  const auto tex = f.calls_to(kTexSize).at(0);
  EXPECT_EQ((std::vector<u32>{tex.arg(3), tex.arg(4), tex.arg(5), tex.arg(6), tex.arg(7)}),
            (std::vector<u32>{640, 480, 4, 0, 0}));
  const auto regs = f.calls_to(kRegister);
  ASSERT_EQ(regs.size(), 3u);
  // The first size goes up from 1000 to 1024, a multiple of 32, while 1001 and 77 pass through as
  // given.
  const u32 entries[] = {2006, 2007, 2008}, sizes[] = {1024, 1001, 77};
  for (u32 k = 0; k < 3; ++k) {
    // The register calls are the second, fourth and sixth planted bl, at +4, +12 and +20, so they
    // return to +8, +16 and +24.
    EXPECT_EQ(regs[k].lr, kBuffers + 8 + 8 * k);
    EXPECT_EQ(regs[k].arg(4), entries[k]);
    EXPECT_EQ(regs[k].arg(7), sizes[k]);
    EXPECT_EQ((std::vector<u32>{regs[k].arg(3), regs[k].arg(5), regs[k].arg(6), regs[k].arg(8), regs[k].arg(9),
                                regs[k].arg(10)}),
              (std::vector<u32>{0, 4, 4, 0, 1, 32}));
  }
  EXPECT_EQ(ninth, (std::vector<u32>{0, 0, 0}));

  plant_calls(f, kPrepare, {kCacheScene, kVsCache, kCacheCommit, kCardWork, kArchive, kArchive, kAttach});
  f.clear_calls();
  f.call(kPrepare);
  EXPECT_EQ(rt::read8(f.cpu(), kCache + 8), 10);
  const auto archives = f.calls_to(kArchive);
  // 2008 is fetched first yet attached as the second argument, so the order of the fetches and
  // that of the arguments are checked separately.
  EXPECT_EQ(archives.at(0).arg(3), 2008u);
  EXPECT_EQ(archives.at(1).arg(3), 2007u);
  EXPECT_EQ(f.calls_to(kAttach).at(0).arg(3), 0x80700000u + 2007);
  EXPECT_EQ(f.calls_to(kAttach).at(0).arg(4), 0x80700000u + 2008);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x801B24B4u, 0x80017EBCu), (std::vector<u32>{20, 24}));
}

TEST_F(CameraMode, DecisionsFollowTheExitRecords) {
  plant_calls(f, kPreSelectDecide, {kExit, kChangeMode});
  struct Case {
    u32 result;
    size_t changes;
  };
  for (const Case c : {Case{0, 0}, {1, 1}, {2, 1}, {3, 0}}) {
    f.clear_calls();
    f.set_u32(kRecord, c.result);
    // r3 has to be set in each round, because the exit stub leaves kRecord in it.
    f.cpu().regs.gpr[3] = kEntry;
    f.call(kPreSelectDecide);
    EXPECT_EQ(f.calls_to(kExit).at(0).arg(3), kEntry);
    ASSERT_EQ(f.calls_to(kChangeMode).size(), c.changes) << c.result;
    if (c.changes) {
      EXPECT_EQ(f.calls_to(kChangeMode)[0].arg(3), 1u);
    }
  }

  // Stage select: no stage goes back to character select; a stage is saved.
  plant_calls(f, kStageDecide, {kExit, kBankGroup, kStageBanks, kLoadBanks, kBanksDone, kNextState});
  f.clear_calls();
  f.set_u8(kRecord + 4, 0);
  f.call(kStageDecide);
  EXPECT_EQ(f.calls_to(kNextState).at(0).arg(3), 1u);
  EXPECT_TRUE(f.calls_to(kStageBanks).empty());
  f.clear_calls();
  f.set_u8(kRecord + 4, 1);
  // The saved stage keeps its place within the selection: 0x0E past the first 8 bytes of
  // kSelection is 2384 + 8 + 14 = 2406, the offset read below.
  f.set_u16(kRecord + 8 + 8 + 0x0E, 0x1234);
  // Two different values show that r3 and r4 reach the bank load as r5 and r6, in that order.
  f.stub(kStageBanks, [](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = 0x11;
    cpu.regs.gpr[4] = 0x22;
  });
  f.call(kStageDecide);
  EXPECT_EQ(rt::read16(f.cpu(), kSaveBlock + 2406), 0x1234);
  EXPECT_EQ(f.calls_to(kStageBanks).at(0).arg(3), 0x1234u);
  const auto load = f.calls_to(kLoadBanks).at(0);
  EXPECT_EQ(load.arg(3), 8u);
  EXPECT_EQ(load.arg(5), 0x11u);
  EXPECT_EQ(load.arg(6), 0x22u);
  EXPECT_TRUE(f.calls_to(kNextState).empty());
}

TEST_F(CameraMode, MatchPrepBuildsTheStartRecord) {
  plant_calls(f, kMatchPrep, {kEnter, kApplyRules, kSubColors, kRumble, kAnnouncer, kCardWork, kArchive, kArchive,
                              kAttach});
  // All ones make the bits that the preparation clears visible. The 216 bytes after them count up
  // from 0 to 215 without wrapping, so each value names its own position.
  for (u32 k = 0; k < 96; ++k) f.set_u8(kSelection + 8 + k, 0xFF);
  for (u32 k = 0; k < 6 * 36; ++k) f.set_u8(kSelection + 8 + 96 + k, u8(k));
  f.call(kMatchPrep);
  EXPECT_EQ(f.calls_to(kApplyRules).at(0).arg(3), kSelection);
  const u8 expected[] = {0x1D, 0xFF, 0xF1, 0xBF, 0x7F, 0xFF};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(rt::read8(f.cpu(), kRecord + k), expected[k]) << k;
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 13), 1);
  // These six words, at +56 to +76 of the record, differ from the 0xFF bytes of the rules, so a
  // plain copy would not pass.
  const u32 hooks[] = {0x80165268, 0x80165268, 0x8016BE80, 0x801A31FC, 0x801A3098, 0x801A30E4};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(rt::read32(f.cpu(), kRecord + 56 + 4 * k), hooks[k]) << k;
  // The saved rules lose bit 36 after the copy; the start record keeps it.
  EXPECT_EQ(rt::read8(f.cpu(), kSelection + 8 + 4), 0xF7);
  // Counted from the top bit of byte 0, bit 36 is in byte 4 with mask 0x80 >> 4 = 0x08. That turns
  // the saved 0xFF into 0xF7, while 0x7F here still has it set.
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 4), 0x7F);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 96 + 36 * i), u8(36 * i));
    // Byte 13 of each entry gains 0x10. Only entries 0 and 5 can show it, 0x0D becoming 0x1D and
    // 0xC1 becoming 0xD1; the other four start with that bit set.
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 96 + 36 * i + 13), u8(36 * i + 13) | 0x10) << i;
  }
  EXPECT_EQ(f.calls_to(kSubColors).at(0).arg(3), kRecord);
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(3), kRecord);
  EXPECT_EQ(f.calls_to(kAttach).size(), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x801B2790u, 0x80017EBCu), (std::vector<u32>{28, 32}));
}

TEST_F(CameraMode, MatchDecideReadsTheVersusResult) {
  plant_calls(f, kMatchDecide, {kKoCounts, kResult1, kResult2, kResult3, kResult4, kUpdateKo, kNextState});
  f.call(kMatchDecide);
  constexpr u32 kResult = 0x80479DA4;
  EXPECT_EQ(f.calls_to(kResult1).at(0).arg(3), kResult);
  EXPECT_EQ(f.calls_to(kResult2).at(0).arg(4), kSelection);
  // The pointer that the kKoCounts stub returned must arrive as the first argument, with the
  // result's fixed address as the second.
  EXPECT_EQ(f.calls_to(kUpdateKo).at(0).arg(3), 0x80650000u);
  EXPECT_EQ(f.calls_to(kUpdateKo).at(0).arg(4), kResult);
  EXPECT_EQ(f.calls_to(kNextState).at(0).arg(3), 1u);
  plant_calls(f, kOnInit, {kInitVs});
  f.call(kOnInit);
  EXPECT_EQ(f.calls_to(kInitVs).at(0).arg(3), kSelection);
}

}  // namespace
}  // namespace korv::game::camera_mode_smoke
