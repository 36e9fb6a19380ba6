// Filling match result records on the port fixture: the player getters and
// the ranking steps are stand-ins, so the tests check what lands in the
// entries and that both fillers end with the ranking.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_result_collection_smoke_test {
namespace gm_result_collection_smoke {
namespace {

// Runs the two routines that fill a match result record, one from the live match and one from
// plain arguments. The fixture plants a branch word for each call a routine makes, then stubs the
// callees with values chosen so that a field shows which getter fed it and how it was scaled.
// Entries start at +0x58 and are 0xA8 bytes apart, and type 3 marks a slot that is out. Both
// routines end by passing the record to the five ranking steps, which do nothing here, so the
// entries keep what the filler wrote.
constexpr u32 kCollect = 0x80166378;
constexpr u32 kBuild = 0x80166A98;
constexpr u32 kRecord = 0x80500000;

constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kFrameCount = 0x8016AEDC;
constexpr u32 kStanding = 0x8016B728;
constexpr u32 kSlotType = 0x8003241C;
constexpr u32 kStickCount = 0x80036650;
constexpr u32 kStickFactor = 0x8016B5B0;
constexpr u32 kToHalfword = 0x80166A8C;
constexpr u32 kBonusShare = 0x80040948;
constexpr u32 kFp2Unsigned = 0x803228C0;
constexpr u32 kKnockOuts = 0x80034F24;
constexpr u32 kMatchFrames = 0x80035114;
constexpr u32 kSelfDestructs = 0x8003521C;
constexpr u32 kScore = 0x8016588C;
constexpr u32 kKey = 0x801656A8;
constexpr u32 kRanking[] = {0x80165AC0, 0x80165D60, 0x80165E7C, 0x80165FA4, 0x801661E0};

// The getters of one slot, in the order the collection calls them.
constexpr u32 kSlotGetters[] = {
    0x80032330, 0x80036394, 0x80033BD8, 0x80033198, 0x8003556C, 0x80033D60, kMatchFrames, kSelfDestructs,
    0x80034CA4, 0x80033370, 0x800342B4, 0x800353BC, 0x80034634, 0x800345A4};
constexpr u32 kWordGetters[] = {0x80040900, 0x80040924, 0x80040B3C, 0x80040B64, 0x80040BD8, 0x80040BFC};
constexpr u32 kTenthsGetters[] = {0x80040C24, 0x80040C48, 0x80040C6C, 0x80040C90};
constexpr u32 kLaterGetters[] = {0x80033E4C, 0x80033F38, 0x80034024, 0x80040CB4, 0x80040CD8, 0x80040A04, 0x80040A30,
                                 0x80040A54, 0x80040B18, 0x80040A78, 0x80040A9C, 0x80040AF0, 0x8003E39C};
constexpr u32 kFrameGetters[] = {0x80040D44, 0x80040D68};
constexpr u32 kLastGetters[] = {0x80040CFC, 0x80040D20, 0x80040DB8};

u32 entry(u32 i) { return kRecord + 0x58 + 0xA8 * i; }

// Sets both halves of the paired-single register, so the value is the same whichever half is read.
void set_f1(rt::Cpu& c, f64 v) { c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = v; }

struct Collection : ::testing::Test {
  testing::PortFixture f;
  Collection() {
    f.register_unit("vantor/gm/gm_1601");
    std::vector<u32> calls = {kMemzero, kMemzero, kMemzero, kFrameCount, kStanding, kSlotType};
    for (const u32 g : kSlotGetters) calls.push_back(g);
    calls.push_back(kFrameCount);
    calls.insert(calls.end(), {kStickCount, kStickFactor, kToHalfword, kBonusShare});
    for (const u32 g : kWordGetters) calls.push_back(g);
    for (const u32 g : kTenthsGetters) calls.insert(calls.end(), {g, kFp2Unsigned});
    for (const u32 g : kLaterGetters) calls.push_back(g);
    for (const u32 g : kFrameGetters) calls.insert(calls.end(), {g, kFp2Unsigned});
    for (const u32 g : kLastGetters) calls.push_back(g);
    calls.insert(calls.end(), {kKnockOuts, kScore, kKey});
    for (const u32 r : kRanking) calls.push_back(r);
    // The list has to follow the order in which the routine makes its calls, because a word's
    // position decides the return address of its call.
    plant(kCollect, calls);
    std::vector<u32> build = {kMemzero};
    for (const u32 r : kRanking) build.push_back(r);
    plant(kBuild, build);

    // This stub has to clear memory for real: the test fills the entries with a pattern first, and
    // a slot that is out is expected to read 0 afterwards.
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
    });
    f.stub(kFrameCount, [](rt::Cpu& c) { c.regs.gpr[3] = 5000; });
    f.stub(kStanding, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1FF; });
    // Slots 0 and 2 play; the rest are out.
    f.stub(kSlotType, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : c.regs.gpr[3] == 2 ? 1 : 3; });
    // The slot number comes in through r3 and goes back with 0x20 added, so slot 0 yields 0x20 and
    // slot 2 yields 0x22, and a mixed-up slot is noticed.
    for (const u32 g : kSlotGetters) f.stub(g, [](rt::Cpu& c) { c.regs.gpr[3] += 0x20; });
    // This stub and the next two replace ones set by the loop above, so they must come after it.
    // Slot 0 answers 0xFFFFFFFF, for which the entry gets the record's own 5000 frames, while slot
    // 2's 0 is stored as it is.
    f.stub(kMatchFrames, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0xFFFFFFFF : 0; });
    f.stub(kSelfDestructs, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
    // All bits are set, yet each answer may fill only one bit of the entry's byte +0x03: for slot
    // 2 that is 0x22 << 2 with 2 and 1 added, or 0x8B.
    for (const u32 flag : {0x800353BCu, 0x80034634u}) f.stub(flag, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFF; });
    f.stub(kStickCount, [](rt::Cpu& c) { c.regs.gpr[3] = 100; });
    f.stub(kStickFactor, [](rt::Cpu& c) { set_f1(c, 0.9f); });
    f.stub(kBonusShare, [](rt::Cpu& c) { set_f1(c, 0.25); });
    // Each getter answers with the low half of its own address, so 0x0900 at +0x38 proves that the
    // first one filled that word.
    for (const u32 g : kWordGetters) f.stub(g, [g](rt::Cpu& c) { c.regs.gpr[3] = g & 0xFFFF; });
    // 7.5 becomes 70 in the entry, not 75: it is cut to 7 by the conversion and multiplied by 10
    // afterwards.
    for (const u32 g : kTenthsGetters) f.stub(g, [](rt::Cpu& c) { set_f1(c, 7.5); });
    for (const u32 g : kLaterGetters) f.stub(g, [](rt::Cpu& c) { c.regs.gpr[3] = 600; });
    // Here the scaling comes before the conversion. 0.5 ends up as 300, while converting first
    // would have given 0.
    for (const u32 g : kFrameGetters) f.stub(g, [](rt::Cpu& c) { set_f1(c, 0.5); });
    for (const u32 g : kLastGetters) f.stub(g, [](rt::Cpu& c) { c.regs.gpr[3] = 120; });
    f.stub(kFp2Unsigned, [](rt::Cpu& c) { c.regs.gpr[3] = u32(c.regs.fpr[1].ps0); });
    // Each player knocked itself out twice and the other once.
    f.stub(kKnockOuts, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == c.regs.gpr[4] ? 2 : 1; });
    f.stub(kScore, [](rt::Cpu& c) { c.regs.gpr[3] = 40 + c.regs.gpr[4]; });
    f.stub(kKey, [](rt::Cpu& c) { c.regs.gpr[3] = 50 + c.regs.gpr[4]; });
    for (const u32 r : kRanking) f.stub(r);
  }
  void plant(u32 function, const std::vector<u32>& calls) {
    u32 at = function;
    for (const u32 target : calls) {
      // A bl holds its target as an offset from its own address, so the word has to be built for
      // the place it is stored at.
      f.set_u32(at, bl_word(at, target));
      at += 4;
    }
  }
  // Counts ranking calls that were given this record in r3. It is a total over the five steps and
  // says nothing about their order.
  u32 ranking_calls() const {
    u32 n = 0;
    for (const auto& call : f.calls())
      for (const u32 r : kRanking)
        if (call.target == r && call.arg(3) == kRecord) ++n;
    return n;
  }
};

TEST_F(Collection, CollectsTheLiveMatchIntoTheEntries) {
  // 0x3F0 bytes are six entries of 0xA8. The pattern makes a field that was neither cleared nor
  // written stand out.
  for (u32 k = 0; k < 0x3F0; k += 4) f.set_u32(kRecord + 0x58 + k, 0xA5A5A5A5);
  f.cpu().regs.gqr[3] = 0x00050005;  // unsigned halfwords, as the game keeps it
  f.cpu().regs.gpr[3] = kRecord;
  f.call(kCollect);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x08), 5000u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x07), 0xFFu);
  EXPECT_EQ(rt::read8(f.cpu(), entry(0) + 0x01), 0x20u);
  EXPECT_EQ(rt::read8(f.cpu(), entry(2) + 0x03), u8(0x22 << 2 | 0x02 | 0x01));
  EXPECT_EQ(rt::read32(f.cpu(), entry(0) + 0x28), 5000u);  // no frame count of its own
  EXPECT_EQ(rt::read32(f.cpu(), entry(2) + 0x28), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), entry(0) + 0x0E), 2u);  // 100 x 0.9 x 0.031
  EXPECT_EQ(rt::read8(f.cpu(), entry(0) + 0x34), 25u);
  EXPECT_EQ(rt::read32(f.cpu(), entry(0) + 0x38), 0x0900u);
  EXPECT_EQ(rt::read32(f.cpu(), entry(0) + 0x50), 70u);
  // The later getters answer 600 frames, stored here as 10 seconds at 60 frames each. Likewise 120
  // becomes 2 at +0xA0, but stays 120 at +0xA4.
  EXPECT_EQ(rt::read32(f.cpu(), entry(0) + 0x6C), 10u);
  EXPECT_EQ(rt::read32(f.cpu(), entry(0) + 0x94), 300u);
  EXPECT_EQ(rt::read32(f.cpu(), entry(0) + 0xA0), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), entry(0) + 0xA4), 120u);
  // Knock-outs of later slots are fetched while their entries are still
  // clear; those of an earlier slot out of the match are not.
  EXPECT_EQ(rt::read16(f.cpu(), entry(0) + 0x10 + 2 * 1), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), entry(2) + 0x10 + 2 * 1), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), entry(2) + 0x10 + 2 * 0), 1u);
  // Three self-destructs from the getter plus the two times the player knocked itself out. The
  // next field adds the same two to the getter's 0x20.
  EXPECT_EQ(rt::read16(f.cpu(), entry(0) + 0x0A), 5u);
  EXPECT_EQ(rt::read32(f.cpu(), entry(0) + 0x24), 0x20u + 2u);
  // The total leaves out the player's two knock-outs of itself and the one stored against slot 1,
  // which is not playing.
  EXPECT_EQ(rt::read32(f.cpu(), entry(0) + 0x20), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), entry(2) + 0x2C), 42u);
  EXPECT_EQ(rt::read32(f.cpu(), entry(2) + 0x30), 52u);
  // A slot out of the match keeps only its type.
  EXPECT_EQ(rt::read8(f.cpu(), entry(3)), 3u);
  EXPECT_EQ(rt::read32(f.cpu(), entry(3) + 0x2C), 0u);
  EXPECT_EQ(ranking_calls(), 5u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80166378u, 0x8000C160u), (std::vector<u32>{4, 8, 12}));
  EXPECT_EQ(testing::return_offsets(f, 0x80166378u, 0x8016AEDCu), (std::vector<u32>{16, 84}));
  // A call planted as word n returns to offset 4 * (n + 1), so the first conversion, word 32,
  // returns to 132. The six offsets appear twice because two slots play.
  EXPECT_EQ(testing::return_offsets(f, 0x80166378u, 0x803228C0u),
            (std::vector<u32>{132, 140, 148, 156, 216, 224, 132, 140, 148, 156, 216, 224}));
}

TEST_F(Collection, BuildsFourPlayersFromArguments) {
  rt::Cpu& c = f.cpu();
  // The first eight arguments travel in r3 to r10 and further ones on the stack from sp + 8, so
  // these two are the kind and number of the fourth player.
  f.set_u32(c.regs.gpr[1] + 8, 6);
  f.set_u32(c.regs.gpr[1] + 12, 4);
  // Sets a byte in the third 68-byte element of a table. Slot 2 is the one expected to get type 1
  // because of it.
  f.set_u8(0x804C1FAC + 68 * 2 + 0x41, 1);
  const u32 args[] = {kRecord, 0x105, 33, 1, 19, 2, 5, 3};
  for (u32 k = 0; k < 8; ++k) c.regs.gpr[3 + k] = args[k];
  f.call(kBuild);
  EXPECT_EQ(c.regs.gpr[3], kRecord);
  EXPECT_EQ(rt::read8(c, kRecord + 0x04), 1u);
  struct Slot {
    u32 type, kind, byte02, key;
  } expected[] = {{3, 33, 0, 15}, {0, 18, 7, 13}, {1, 5, 0, 11}, {0, 6, 0, 9}};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(rt::read8(c, entry(i)), expected[i].type) << i;
    EXPECT_EQ(rt::read8(c, entry(i) + 0x01), expected[i].kind) << i;
    EXPECT_EQ(rt::read8(c, entry(i) + 0x02), expected[i].byte02) << i;
    EXPECT_EQ(rt::read8(c, entry(i) + 0x03), 0x05u << 2) << i;
    EXPECT_EQ(rt::read32(c, entry(i) + 0x30), expected[i].key) << i;
  }
  EXPECT_EQ(rt::read32(c, entry(3) + 0x2C), 6u);
  EXPECT_EQ(rt::read8(c, entry(4)), 3u);
  EXPECT_EQ(rt::read8(c, entry(5)), 3u);
  EXPECT_EQ(ranking_calls(), 5u);
}

}  // namespace
}  // namespace gm_result_collection_smoke
}  // namespace korv::game::gm_result_collection_smoke_test
