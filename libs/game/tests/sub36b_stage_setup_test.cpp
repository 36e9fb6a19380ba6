// The stage set-up from the loaded stage file on the port fixture: the camera
// parameters through the stage setters (stores in their order, integers
// rounded to singles), the two item lists, the particle bank, the collision,
// fog and lights, and the stage's own set-up callback last.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 Ground_801C0800 = 0x801C0800;
constexpr u32 Ground_801C1E94 = 0x801C1E94;
constexpr u32 Ground_801C466C = 0x801C466C;
constexpr u32 mpLibLoad = 0x8004D288;
constexpr u32 mpLib_80058820 = 0x80058820;
constexpr u32 it_8026B40C = 0x8026B40C;
constexpr u32 psInitDataBankLoad = 0x803984F4;
constexpr u32 kSetUp = 0x80680000;

constexpr u32 kData = 0x80640000;
constexpr u32 kPair = 0x80641000;
constexpr u32 kParams = 0x80670000;
constexpr u32 kItemTables = 0x80671000;
constexpr u32 kItemWords = 0x80672000;
constexpr u32 kItemUnit = 0x804D6D38;
constexpr u32 kChain1 = 0x80673000;
constexpr u32 kChain2 = 0x80674000;
constexpr u32 kUnitTable = 0x80675000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Fills guest memory so that the set-up runs with both item lists off; a test turns on just the
// list it examines, before calling run().
struct Bench {
  PortFixture f;
  Bench() {
    f.register_unit("vantor/gr/ground");
    // The set-up callback is called through a register.
    plant_sites(f, Ground_801C0800, {kIndirect});
    for (const u32 t : {mpLibLoad, mpLib_80058820, it_8026B40C, psInitDataBankLoad, Ground_801C1E94, kSetUp}) f.stub(t);
    // Leaves a recognisable value in r3, so a test can see that nothing reloads the register
    // before the stage's own set-up is called.
    f.stub(Ground_801C466C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x466C0003; });
    // The pair's first word is the stage number; 21 selects the pointer at kStageDatas + 84.
    f.set_u32(kPair, 21);
    f.set_u32(kStageDatas + 4 * 21, kData);
    // A PowerPC branch through a register ignores the two low bits, so the recorded target must
    // still be plain kSetUp.
    f.set_u32(kData + 0x0C, kSetUp | 3);
    f.set_u32(kStageInfo + 0x6A8, 0);
    f.set_u32(kStageInfo + 0x6AC, 0x806C0000);
    f.set_u32(kStageInfo + 0x6B0, kParams);
    f.set_u32(kStageInfo + 0x6B4, 0);
    f.set_u32(kStageInfo + 0x6B8, 0x806B8000);
    f.set_u32(kStageInfo + 0x6BC, 0x806BC000);
    // Stored as 0xFFF9, so the halfword must be sign-extended to give -7.0; read as unsigned it
    // would give 65529.0.
    f.set_u16(kParams + 0x08, u16(-7));
    // These integers need more than the 24 significant bits of a single. 16777217 is a tie and
    // goes to the even 16777216, while -33554435 lies where singles are 4 apart and goes to
    // -33554436.
    f.set_u32(kParams + 0x0C, 16777217);
    f.set_u32(kParams + 0x10, u32(-33554435));
    f.set_u32(kParams + 0x14, 16777219);
    f.set_f32(kParams + 0x18, 0.375f);
    f.set_f32(kParams + 0x1C, -2.5f);
    f.set_f32(kParams + 0x20, 0.8125f);
    f.set_f32(kParams + 0x24, 77.0f);
    f.set_f32(kParams + 0x28, 0.0625f);
    f.set_u16(kParams + 0x2E, 0x8001);
    f.set_u32(kParams + 0x30, 100000001);
    f.set_u32(kParams + 0x34, u32(-5));
    f.set_u32(kParams + 0x38, 2147483647);
    for (u32 k = 0; k < 4; ++k) f.set_f32(kParams + 0x3C + 4 * k, 10.5f + f32(k));
    for (u32 k = 0; k < 6; ++k) f.set_f32(kParams + 0x50 + 4 * k, -100.25f * f32(k + 1));
    // The unit table is reached through two pointers: kItemUnit holds kChain1, whose word at 0x1D4
    // holds kChain2, whose word at 0x0C holds kUnitTable.
    f.set_u32(kItemUnit, kChain1);
    f.set_u32(kChain1 + 0x1D4, kChain2);
    f.set_u32(kChain2 + 0x0C, kUnitTable);
  }
  std::vector<testing::StubCall> run() {
    f.cpu().regs.gpr[3] = kPair;
    log = f.call(Ground_801C0800);
    return f.calls();
  }
  mem::WriteLog log;
};

TEST(StageSetUp, CameraParametersReachTheStageStateInTheSettersOrder) {
  Bench b;
  b.run();
  std::vector<std::string> got;
  for (const mem::WriteLogEntry& e : b.log)
    if (e.addr >= kStageInfo && e.addr < kStageInfo + 0x80) got.push_back(testing::store_texts({e})[0]);
  auto at = [](u32 offset, u32 value) { return hex(kStageInfo + offset) + ": " + hex(value); };
  // The vectors are compared element by element, so the order is part of the check. It does not
  // follow the addresses: 0x38 is stored before 0x34 and 0x30, while 0x28 and 0x2C come last.
  // Sources are crossed too, with 0x20 fed from parameter 0x1C and 0x24 from 0x18.
  const std::vector<std::string> want = {
      at(0x18, bits(-7.0f)),
      at(0x1C, bits(16777220.0f)),  // 16777219 to the nearest single, ties to even
      at(0x20, bits(-2.5f)),
      at(0x24, bits(0.375f)),
      at(0x38, bits(-33554436.0f)),
      at(0x34, bits(16777216.0f)),
      at(0x30, bits(0.0625f)),
      at(0x3C, bits(-32767.0f)),
      at(0x40, bits(100000000.0f)),
      at(0x44, bits(-5.0f)),
      at(0x48, bits(2147483648.0f)),
      at(0x4C, bits(10.5f)),
      at(0x50, bits(11.5f)),
      at(0x54, bits(12.5f)),
      at(0x58, bits(13.5f)),
      at(0x5C, bits(-100.25f)),
      at(0x60, bits(-200.5f)),
      at(0x64, bits(-300.75f)),
      at(0x68, bits(-401.0f)),
      at(0x6C, bits(-501.25f)),
      at(0x70, bits(-601.5f)),
      at(0x28, bits(0.8125f)),
      at(0x2C, bits(77.0f)),
  };
  EXPECT_EQ(got, want);
  EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(StageSetUp, LoadsBankCollisionFogAndLightsThenCallsTheStagesSetUp) {
  Bench b;
  const auto calls = b.run();
  // Stops on a mismatch, since the checks below index into this list by position.
  ASSERT_EQ(targets_of(calls), (std::vector<u32>{psInitDataBankLoad, mpLibLoad, mpLib_80058820, Ground_801C1E94,
                                                 Ground_801C466C, kSetUp}));
  EXPECT_EQ(std::vector<u32>(calls[0].r.begin(), calls[0].r.begin() + 5),
            (std::vector<u32>{30, 0x806B8000, 0x806BC000, 0, 0}));
  EXPECT_EQ(calls[1].arg(3), 0x806C0000u);
  EXPECT_EQ(calls[5].arg(3), 0x466C0003u);  // what the lights left in r3
  EXPECT_EQ(calls[5].sp, testing::kStackTop - 96);
  EXPECT_EQ(calls[5].lr, site(Ground_801C0800, 0));
}

TEST(StageSetUp, TheParticleBankNeedsBothWords) {
  for (const auto& [data, size] : {std::pair<u32, u32>{0x806B8000, 0}, {0, 0x806BC000}, {0, 0}}) {
    SCOPED_TRACE(hex(data) + " " + hex(size));
    Bench b;
    // Replaces the words the constructor filled in, so that the size, the data or both are zero.
    b.f.set_u32(kStageInfo + 0x6B8, data);
    b.f.set_u32(kStageInfo + 0x6BC, size);
    EXPECT_TRUE([&] {
      for (const auto& c : b.run())
        if (c.target == psInitDataBankLoad) return false;
      return true;
    }());
  }
}

TEST(StageSetUp, ItemTablesGoToTheItemUnitUntilTheEndMarks) {
  struct Case {
    const char* name;
    std::vector<std::pair<u32, u32>> tables;  // {index, value}
  };
  const Case cases[] = {{"empty list", {}}, {"one entry", {{4, 0xAAAA0004}}}, {"three", {{0, 1}, {34, 2}, {7, 3}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u32(kStageInfo + 0x6A8, kItemTables);
    for (std::size_t i = 0; i < c.tables.size(); ++i) {
      // The records start 0x100 bytes past the pointer array, clear of the four words at most that
      // three pointers and the end mark take.
      const u32 e = kItemTables + 0x100 + 8 * u32(i);
      b.f.set_u32(kItemTables + 4 * u32(i), e);
      b.f.set_u32(e, c.tables[i].first);
      b.f.set_u32(e + 4, c.tables[i].second);
    }
    // A null pointer ends the list. In the empty case it lands in the first slot, so the list
    // address is nonzero yet nothing may be sent.
    b.f.set_u32(kItemTables + 4 * u32(c.tables.size()), 0);
    const auto got = b.run();
    std::vector<std::pair<u32, u32>> seen;
    for (const auto& call : got)
      if (call.target == it_8026B40C) seen.push_back({call.arg(4), call.arg(3)});
    EXPECT_EQ(seen, c.tables);
  }
}

TEST(StageSetUp, ItemDataWordsFromIndexOneGoToTheUnitsTable) {
  Bench b;
  b.f.set_u32(kStageInfo + 0x6B4, kItemWords);
  // Word 0 is skipped and the zero at index 3 ends the list. Word k goes to kUnitTable + 16 * k +
  // 12, so 0xA1 lands at offset 28 and 0xB2 at 44.
  const u32 words[] = {0xBADBAD00, 0xA1, 0xB2, 0};
  for (u32 k = 0; k < 4; ++k) b.f.set_u32(kItemWords + 4 * k, words[k]);
  for (u32 k = 0; k < 4; ++k) b.f.set_u32(kUnitTable + 16 * k + 12, 0xEEEE0000 + k);
  b.run();
  std::vector<std::string> got;
  for (const mem::WriteLogEntry& e : b.log)
    if (e.addr >= kUnitTable && e.addr < kUnitTable + 0x100) got.push_back(testing::store_texts({e})[0]);
  EXPECT_EQ(got, (std::vector<std::string>{hex(kUnitTable + 28) + ": 000000A1", hex(kUnitTable + 44) + ": 000000B2"}));
  EXPECT_EQ(rt::read32(b.f.cpu(), kUnitTable + 12), 0xEEEE0000u);
}

}  // namespace
}  // namespace korv::game::sub36b
