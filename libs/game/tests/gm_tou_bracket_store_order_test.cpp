// The order of the bracket scene's stores where it matters to what follows:
// the display reset, the two text objects, the stage-select return, the
// match preparation's counters around its ported callees, and the result's
// scene words around the placements.
#include <fmt/format.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "game/tests/gm_tou_bracket_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

// Checks the order in which guest functions write memory, not just the values left behind. Each
// test runs one function through f.call, which returns its write log; kept() narrows the log to
// chosen address ranges, and store() spells the expected lines in the same text form. The lists
// are compared whole, so an extra, missing or swapped store inside a range fails the test. Marker
// values planted beforehand make the writes that clear a field stand out from its earlier
// contents.
struct TouBracketStoreOrder : BracketScene {
  // The stores of log that fall on one of the addresses kept, in order, as
  // "ADDR: BYTES".
  static std::vector<std::string> kept(const mem::WriteLog& log, const std::vector<std::pair<u32, u32>>& ranges) {
    std::vector<std::string> out;
    const std::vector<std::string> texts = testing::store_texts(log);
    // Counts along with the log, since texts holds one line per entry; it has to advance for
    // entries that are dropped too.
    u32 i = 0;
    for (const mem::WriteLogEntry& entry : log) {
      // Ranges are half open and tested against a store's start address, so a wide store beginning
      // below from is not kept. The break keeps a store once even if ranges overlap.
      for (const auto& [from, to] : ranges)
        if (entry.addr >= from && entry.addr < to) {
          out.push_back(texts[i]);
          break;
        }
      ++i;
    }
    return out;
  }
  // The number of hex digits gives the store's width: "00" is a byte, "0000" a halfword and eight
  // digits a word.
  static std::string store(u32 addr, const std::string& bytes) { return fmt::format("{:08X}: {}", addr, bytes); }
};

TEST_F(TouBracketStoreOrder, ResetWritesEachPlayersBytesInTurn) {
  f.set_u8(kTd + 0x30, 2);
  f.set_u8(kTd + 0x2C, 0);
  const mem::WriteLog log = f.call(at::fn_80198BA0);
  std::vector<std::string> expected = {store(kBs, "00000000"), store(kBs + 0x10, "0000"), store(kBs + 0x1A, "5A"),
                                       store(kBs + 0x1C, "00")};
  // All ten stores of player 0 come before the first of player 1. The field at kBs + 0x12 is a
  // halfword and steps by 2, the bytes around it by 1; panel byte 3 is written after byte 5.
  for (u32 p = 0; p < 2; ++p) {
    for (const auto& s :
         {store(kBs + 0x25 + p, "00"), store(kBs + 0x12 + 2 * p, "0000"), store(kBs + 0x1D + p, "00"),
          store(panel(p) + 0, "00"), store(panel(p) + 1, "00"), store(panel(p) + 2, "1E"), store(panel(p) + 4, "00"),
          store(panel(p) + 5, "00"), store(panel(p) + 3, "00"), store(kBs + 0x44 + p, "06")})
      expected.push_back(s);
  }
  EXPECT_EQ(kept(log, {{kBs, kBs + 0x80}}), expected);
}

TEST_F(TouBracketStoreOrder, TextsAreKeptBeforeTheirFieldsAreSet) {
  // Texts are handed out 0x80 bytes apart, so both addresses are known before the call.
  const u32 label = next_text, centre = next_text + 0x80;
  const u32 text = at::TUL_SisLib_803A6754;
  plant_calls(f, at::fn_80198C60,
              {at::gm_GetTournamentData, text, text, at::TUL_SisLib_803A6B98, at::TUL_SisLib_803A7548});
  const mem::WriteLog log = f.call(at::fn_80198C60);
  // The label text from the first site, the centre text from the second.
  EXPECT_EQ(testing::return_offsets(f, at::fn_80198C60, text), (std::vector<u32>{8, 12}));
  // Each pointer is saved in the tournament data before its text's fields are touched, and the
  // label is finished before the centre text is saved. Byte 0x4A comes before 0x49 in both.
  const std::vector<std::string> expected = {
      store(kTd + 0x52C, fmt::format("{:08X}", label)),
      store(label + 0x24, fmt::format("{:08X}", std::bit_cast<u32>(0.054945f))),
      store(label + 0x28, fmt::format("{:08X}", std::bit_cast<u32>(0.08f))),
      store(label + 0x4A, "01"),
      store(label + 0x49, "01"),
      store(kTd + 0x530, fmt::format("{:08X}", centre)),
      store(centre + 0x4A, "01"),
      store(centre + 0x49, "01"),
  };
  EXPECT_EQ(kept(log, {{kTd + 0x52C, kTd + 0x534}, {kTexts, kTexts + 0x1000}}), expected);
}

TEST_F(TouBracketStoreOrder, StageSelectReturnSettlesTheStageAgainBeforeTheState) {
  f.set_u8(kTd + 0x32, 1);
  set_state(0x99);
  const mem::WriteLog log = f.call(at::gm_8019A828);
  // The settled byte is cleared first and the state word, 0x1B (27), is written last, replacing
  // the 0x99 marker.
  EXPECT_EQ(kept(log, {{kTd, kTd + 0x40}, {0x804D6678, 0x804D667C}}),
            (std::vector<std::string>{store(kTd + 0x32, "00"), store(0x804D6678, "00000001"), store(kTd, "0000001B")}));
  EXPECT_EQ(f.calls_to(at::gm_GetTournamentData).size(), 2u);
}

TEST_F(TouBracketStoreOrder, PreparationCountsBeforeItsCalleesAndSetsTheStateLast) {
  // Six bytes for row 2 of the table; kTd + 0x0C below holds the same row number.
  f.set_bytes(kUnitTable + 0x1E + 6 * 2, {3, 5, 6, 7, 8, 9});
  f.set_u32(kTd + 0x0C, 2);
  f.set_u32(kTd + 0x14, 3);
  f.set_u32(kTd + 0x24, 3);
  f.set_u8(kTd + 0x33, 0);
  f.set_u8(kTd + 0x2C, 1);
  f.set_u32(kBs, 0x77);
  set_state(19);
  cpu().regs.gpr[3] = kTd;
  const mem::WriteLog log = f.call(at::fn_8019B458);
  // The count goes from 3 to 4 and the round from 0 to 1 before the screen is built. kBs is
  // cleared three times: at the start, by the screen's reset, and again before the state moves
  // from 19 to 20 (0x14).
  const std::vector<std::string> expected = {
      store(kTd + 0x24, "00000004"), store(kBs, "00000000"), store(kTd + 0x34, "00"), store(kTd + 0x33, "01"),
      store(kBs, "00000000"),  // the presentation screen's own reset
      store(kBs + 0x1B, "50"),       store(kBs, "00000000"), store(kTd, "00000014"),  store(kTd + 0x2C, "00"),
  };
  EXPECT_EQ(kept(log, {{kTd, kTd + 4},
                       {kTd + 0x24, kTd + 0x28},
                       {kTd + 0x2C, kTd + 0x2D},
                       {kTd + 0x33, kTd + 0x35},
                       {kBs, kBs + 4},
                       {kBs + 0x1B, kBs + 0x1C}}),
            expected);
  // The bracket drawing still saw the rebuild flag.
  const auto redraw = f.calls_to(at::fn_8018E618);
  // The flag reaches the drawing call as 1 because it is cleared as the very last store; clearing
  // it earlier would pass 0 here.
  ASSERT_EQ(redraw.size(), 1u);
  EXPECT_EQ(redraw[0].arg(3), 2u);
  EXPECT_EQ(redraw[0].arg(4), 1u);
  EXPECT_EQ(redraw[0].farg(1), 4.5);
  const auto joints = f.calls_to(at::fn_8018E85C);
  ASSERT_EQ(joints.size(), 1u);
  EXPECT_EQ(joints[0].arg(3), model(0x804D6670, 4));
  EXPECT_EQ(joints[0].arg(4), 1u);
}

TEST_F(TouBracketStoreOrder, ResultWritesTheSceneWordsFirstAndTheWinnerAfterThePlacements) {
  f.set_u8(match(current), 1);
  f.set_u32(match(current) + 0x18, 0);
  set_slot(0, 3);
  // The one occupied slot; the others have kind 3 and count as empty.
  set_slot(1, 1, 2, 9);
  set_slot(2, 3);
  set_slot(3, 3);
  f.set_u32(kBs, 0x55);
  const mem::WriteLog log = f.call(at::fn_8019A158);
  std::vector<std::pair<u32, u32>> ranges = {{kBs, kBs + 4}, {kBs + 0x48, kBs + 0x4E}};
  // One-byte windows on the placement of each slot, so other writes to the slots do not enter the
  // comparison.
  for (u32 s = 0; s < 4; ++s) ranges.push_back({slot(current, s) + 0x20, slot(current, s) + 0x21});
  // Slot 1 is placed 0 and the empty slots 3. The bytes at 0x4C and 0x4D follow the placements, so
  // moving them earlier would break the order checked here.
  EXPECT_EQ(kept(log, ranges),
            (std::vector<std::string>{store(kBs + 0x48, "80477738"), store(kBs, "00000000"),
                                      store(slot(current, 0) + 0x20, "03"), store(slot(current, 1) + 0x20, "00"),
                                      store(slot(current, 2) + 0x20, "03"), store(slot(current, 3) + 0x20, "03"),
                                      store(kBs + 0x4C, "01"), store(kBs + 0x4D, "01")}));
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
