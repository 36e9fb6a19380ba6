// The slot's fighter entities, damage, stamina and stocks, and its match
// counters: every access goes through the index bytes, the fighters are told
// in position order, counters saturate where they should and the HUD hears
// of each KO.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub23_player_fixture.h"

namespace korv::game::sub23_tests {
namespace {

// Runs the ports that read and change a slot's fighters, damage, stocks and match counters, with
// the outside callees stubbed. The two index bytes at 0x0C and 0x0D turn a position into an entry
// number, which then selects the fighter word, damage halfword, falls or joystick count;
// set_entities arranges them for each case. Stubs that read the slot while being called prove that
// a store comes before its notice. Return addresses follow from the order of the planted call
// words, so the list given to plant must keep the guest's order.
struct Sub23SlotEntities : ::testing::Test, Sub23Player {};

constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_SwapTransformedStates = 0x80034218;
constexpr u32 Player_SetPlayerAndEntityCpuLevel = 0x800335B8;
constexpr u32 Player_SetPlayerAndEntityCpuType = 0x800336E0;
constexpr u32 ft_80087BEC = 0x80087BEC;
constexpr u32 ft_80087BC0 = 0x80087BC0;

// Two distinct nonzero fighter words, so a result or a list of notices shows which entry was
// followed. A zero in their place means that no fighter is there.
constexpr u32 kG0 = 0x80610000, kG1 = 0x80620000;

TEST_F(Sub23SlotEntities, EntityGettersGoThroughTheIndexBytes) {
  struct Case {
    u8 i0, i1;
    u32 position, entity, at_index;
  };
  // entity always follows the byte at 0x0C, at_index the byte of the asked position. With bytes 0,
  // 1 and position 1 they differ: kG0 against kG1. The last row has both bytes at 1, so position 0
  // gives the second word.
  const Case cases[] = {
      {0, 1, 0, kG0, kG0}, {0, 1, 1, kG0, kG1}, {1, 0, 0, kG1, kG1}, {1, 0, 1, kG1, kG0}, {1, 1, 0, kG1, kG1}};
  plant(Player_GetEntity, {OSReport, __assert});
  plant(Player_GetEntityAtIndex, {OSReport, __assert});
  EXPECT_EQ(kind_of(Player_GetEntity), 2);
  EXPECT_EQ(kind_of(Player_GetEntityAtIndex), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {} at {}", c.i0, c.i1, c.position));
    set_entities(4, c.i0, c.i1, kG0, kG1);
    EXPECT_EQ(run(Player_GetEntity, {4}), c.entity);
    EXPECT_EQ(run(Player_GetEntityAtIndex, {4, c.position}), c.at_index);
  }
  // An empty entry is a valid answer: the getter hands back the zero word.
  set_entities(4, 0, 1, 0, 0);
  EXPECT_EQ(run(Player_GetEntity, {4}), 0u);
  expect_bad_slot(Player_GetEntity, 6, {}, 0, 24);
  // The other player has recorded its report by now, and the bad-slot check accepts a single one.
  Sub23Player g;
  g.plant(Player_GetEntityAtIndex, {OSReport, __assert});
  g.expect_bad_slot(Player_GetEntityAtIndex, 0xFFFFFFFF, {0}, 0, 32);
}

TEST_F(Sub23SlotEntities, SwapReadsBothBytesBeforeWritingEither) {
  EXPECT_EQ(kind_of(Player_SwapTransformedStates), 1);
  plant(Player_SwapTransformedStates, {OSReport, __assert});
  const u32 s = slot_at(2);
  // Starting from 1, 0 the swap must end at 0, 1. Had the first byte been written before the
  // second was read, both would end as 0.
  set_entities(2, 1, 0, kG0, kG1);
  run(Player_SwapTransformedStates, {2, 0, 1});
  std::vector<std::string> stores;
  // Keeps the stores whose address shares its first five hex digits with the slot, the same
  // 0x1000-byte page, which drops stores made elsewhere such as on the stack.
  for (const auto& t : testing::store_texts(log))
    if (t.rfind(fmt::format("{:08X}", s).substr(0, 5), 0) == 0) stores.push_back(t);
  EXPECT_EQ(stores,
            (std::vector<std::string>{fmt::format("{:08X}: 00", s + 0x0C), fmt::format("{:08X}: 01", s + 0x0D)}));
  plant(Player_GetEntity, {OSReport, __assert});
  // After the swap position 0 names entry 0, so the getter sees the other fighter although the
  // fighter words themselves did not move.
  EXPECT_EQ(run(Player_GetEntity, {2}), kG0);
  // Swapping a position with itself must leave both bytes as they are.
  run(Player_SwapTransformedStates, {2, 1, 1});
  EXPECT_EQ(rt::read8(cpu(), s + 0x0C), 0u);
  EXPECT_EQ(rt::read8(cpu(), s + 0x0D), 1u);
  expect_bad_slot(Player_SwapTransformedStates, 6, {0, 1}, 0, 40);
}

TEST_F(Sub23SlotEntities, CpuSettersStoreTheByteAndTellEachFighterTheWholeWord) {
  struct Setter {
    u32 fn, offset, callee;
  };
  struct Case {
    u8 i0, i1;
    u32 g0, g1;
    // The fighters expected to be told, in position order.
    std::vector<u32> told;
  };
  // Bytes 1, 0 reverse the order of the notices, a zero fighter is skipped without stopping the
  // other, and equal bytes 0, 0 tell the same fighter twice because duplicates are not filtered.
  const Case cases[] = {{0, 1, kG0, kG1, {kG0, kG1}},
                        {1, 0, kG0, kG1, {kG1, kG0}},
                        {0, 1, 0, kG1, {kG1}},
                        {0, 1, 0, 0, {}},
                        {0, 0, kG0, kG1, {kG0, kG0}}};
  for (const Setter s : {Setter{Player_SetPlayerAndEntityCpuLevel, 0x49, ft_80087BEC},
                         Setter{Player_SetPlayerAndEntityCpuType, 0x4A, ft_80087BC0}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {} {} {:x} {:x}", s.fn, c.i0, c.i1, c.g0, c.g1));
      Sub23Player g;
      EXPECT_EQ(g.kind_of(s.fn), 1);
      g.plant(s.fn, {OSReport, __assert, s.callee});
      std::vector<u8> byte_when_told;
      // Reads the slot byte at the moment of the notice, which the state after the run could not
      // show.
      g.f.stub(s.callee, [&](rt::Cpu& cpu) { byte_when_told.push_back(rt::read8(cpu, slot_at(1) + s.offset)); });
      g.set_entities(1, c.i0, c.i1, c.g0, c.g1);
      // 0x105 does not fit the byte: the slot keeps 0x05, while the fighters are handed the full
      // 0x105.
      g.run(s.fn, {1, 0x105});
      EXPECT_EQ(rt::read8(g.cpu(), slot_at(1) + s.offset), 0x05u);
      const auto calls = g.f.calls_to(s.callee);
      // Must stop the test on a mismatch, because the loop below indexes the told list by call
      // number.
      ASSERT_EQ(calls.size(), c.told.size());
      for (u32 i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].arg(3), c.told[i]);
        EXPECT_EQ(calls[i].arg(4), 0x105u);
        // The callee is the third planted word, at fn + 8, so its return address is fn + 12. Both
        // notices share that one call site.
        EXPECT_EQ(calls[i].lr, s.fn + 12);
        EXPECT_EQ(byte_when_told[i], 0x05u) << "the slot byte is stored first";
      }
    }
    Sub23Player g;
    g.plant(s.fn, {OSReport, __assert, s.callee});
    g.expect_bad_slot(s.fn, 7, {3}, 0, 32);
  }
}

constexpr u32 Player_GetDamage = 0x800342B4;
constexpr u32 Player_SetHUDDamage = 0x80034330;
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 Player_GetOtherStamina = 0x800344B4;
constexpr u32 Player_SetOtherStamina = 0x80034524;
constexpr u32 Player_GetRemainingHP = 0x800345A4;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetP1Stock = 0x80033C4C;
constexpr u32 Player_SetStocks = 0x80033C60;
constexpr u32 Player_LoseStock = 0x80033CE0;
constexpr u32 ftLib_SetPercent = 0x800870F0;

TEST_F(Sub23SlotEntities, DamageOfTheCurrentEntitySignExtended) {
  EXPECT_EQ(kind_of(Player_GetDamage), 2);
  plant(Player_GetDamage, {OSReport, __assert});
  const u32 s = slot_at(3);
  // The two damage halfwords sit side by side at 0x60 and 0x62, and the index byte chooses between
  // them. 0xFF85 is -123 and must come back as 0xFFFFFF85.
  f.set_u16(s + 0x60, 0x0011);
  f.set_u16(s + 0x62, 0xFF85);
  set_entities(3, 1, 0, 0, 0);
  EXPECT_EQ(run(Player_GetDamage, {3}), 0xFFFFFF85u);
  set_entities(3, 0, 1, 0, 0);
  EXPECT_EQ(run(Player_GetDamage, {3}), 0x11u);
  expect_bad_slot(Player_GetDamage, 6, {}, 0, 24);
}

TEST_F(Sub23SlotEntities, HudDamageStoresEachEntryThenTellsItsFighter) {
  struct Case {
    u8 i0, i1;
    u32 g0, g1;
    std::vector<u32> told;
  };
  // In the second row position 0 names the empty entry 1, so just kG0 is told, from position 1.
  // The last row has no fighters at all, yet both entries must still be stored.
  const Case cases[] = {
      {0, 1, kG0, kG1, {kG0, kG1}}, {1, 0, kG0, 0, {kG0}}, {0, 0, kG0, kG1, {kG0, kG0}}, {0, 1, 0, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {} {:x} {:x}", c.i0, c.i1, c.g0, c.g1));
    Sub23Player g;
    EXPECT_EQ(g.kind_of(Player_SetHUDDamage), 1);
    g.plant(Player_SetHUDDamage, {OSReport, __assert, ftLib_SetPercent});
    const u32 s = slot_at(0);
    // Marks both damage entries in one word, the first in the upper half, so a single 32-bit read
    // shows which of them has been written.
    g.f.set_u32(s + 0x60, 0xAAAABBBB);
    std::vector<u32> entries_when_told;
    g.f.stub(ftLib_SetPercent, [&](rt::Cpu& cpu) { entries_when_told.push_back(rt::read32(cpu, s + 0x60)); });
    g.set_entities(0, c.i0, c.i1, c.g0, c.g1);
    // 70000 is 0x11170, so the halfword becomes 0x1170 while the fighter is told the full number.
    g.run(Player_SetHUDDamage, {0, 70000});
    // Equal index bytes write entry 0 twice and leave BBBB in the other; different bytes fill both
    // halves.
    const u32 want = c.i0 == c.i1 ? 0x1170BBBB : 0x11701170;
    EXPECT_EQ(rt::read32(g.cpu(), s + 0x60), want);
    const auto calls = g.f.calls_to(ftLib_SetPercent);
    ASSERT_EQ(calls.size(), c.told.size());
    for (u32 i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), c.told[i]);
      EXPECT_EQ(calls[i].arg(4), 70000u);
      EXPECT_EQ(calls[i].lr, Player_SetHUDDamage + 12);
    }
    if (c.told.size() == 2 && c.i0 != c.i1) {
      // each fighter right after its own entry
      const u32 first = c.i0 == 0 ? 0x1170BBBB : 0xAAAA1170;
      EXPECT_EQ(entries_when_told[0], first);
      EXPECT_EQ(entries_when_told[1], 0x11701170u);
    }
  }
  Sub23Player g;
  g.plant(Player_SetHUDDamage, {OSReport, __assert, ftLib_SetPercent});
  g.expect_bad_slot(Player_SetHUDDamage, 6, {5}, 0, 32);
}

TEST_F(Sub23SlotEntities, SetHPByIndexStoresOneHalfwordAndReportsANegativeSlotFromItsBlocks) {
  EXPECT_EQ(kind_of(Player_SetHPByIndex), 1);
  const u32 s = slot_at(2);
  set_entities(2, 0, 1, kG0, kG1);
  // Position 1 names entry 1, so the low half 0x2345 goes to 0x62 and the entry at 0x60 stays
  // zero.
  run(Player_SetHPByIndex, {2, 1, 0x12345});
  EXPECT_EQ(rt::read16(cpu(), s + 0x62), 0x2345u);
  EXPECT_EQ(rt::read16(cpu(), s + 0x60), 0u);
  EXPECT_TRUE(f.calls().empty());
  set_entities(2, 1, 0, kG0, kG1);
  // With the bytes reversed, position 0 reaches the same halfword at 0x62.
  run(Player_SetHPByIndex, {2, 0, 0xFFFF8001});
  EXPECT_EQ(rt::read16(cpu(), s + 0x62), 0x8001u);
  // The registers left behind are part of the expectation: r4 holds the untruncated value, and r3
  // the slot address plus two bytes for entry 1.
  EXPECT_EQ(cpu().regs.gpr[4], 0xFFFF8001u);
  EXPECT_EQ(cpu().regs.gpr[3], s + 2);
  for (const u32 bad : {0xFFFFFFFFu, 6u}) {
    Sub23Player g;
    // The block helper fills r3 alone, so position and value are set by hand. No call words are
    // planted, as the return addresses come from the port's own blocks.
    g.cpu().regs.gpr[4] = 0;
    g.cpu().regs.gpr[5] = 7;
    g.expect_block_bad_slot(Player_SetHPByIndex, bad, 0x8003445C, 0x80034470, 40);
  }
}

TEST_F(Sub23SlotEntities, StaminaAndWhatRemainsOfIt) {
  EXPECT_EQ(kind_of(Player_GetOtherStamina), 2);
  EXPECT_EQ(kind_of(Player_SetOtherStamina), 1);
  EXPECT_EQ(kind_of(Player_GetRemainingHP), 2);
  plant(Player_GetOtherStamina, {OSReport, __assert});
  plant(Player_SetOtherStamina, {OSReport, __assert});
  plant(Player_GetRemainingHP, {OSReport, __assert});
  const u32 s = slot_at(5);
  // The store keeps the low half 0x8000, and reading it back sign-extends to 0xFFFF8000.
  run(Player_SetOtherStamina, {5, 0xABCD8000});
  EXPECT_EQ(rt::read16(cpu(), s + 0x64), 0x8000u);
  EXPECT_EQ(run(Player_GetOtherStamina, {5}), 0xFFFF8000u);
  struct Case {
    u16 stamina, damage0, damage1;
    u8 i0;
    u32 remaining;
  };
  // Remaining is stamina minus the current entry's damage, both signed, and not below zero: 150 -
  // 200 gives 0, and damage 0xFFF6, which is -10, gives 160. The last row, 32767 + 32768 = 65535,
  // shows that the subtraction is done wider than 16 bits.
  const Case cases[] = {{150, 40, 0, 0, 110},          {150, 150, 0, 0, 0},      {150, 200, 0, 0, 0},
                        {0x8000, 0, 0, 0, 0},          {150, 0xFFF6, 0, 0, 160}, {150, 0, 30, 1, 120},
                        {0x7FFF, 0x8000, 0, 0, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {} {} {}", c.stamina, c.damage0, c.damage1, c.i0));
    f.set_u16(s + 0x64, c.stamina);
    f.set_u16(s + 0x60, c.damage0);
    f.set_u16(s + 0x62, c.damage1);
    f.set_u8(s + 0x0C, c.i0);
    EXPECT_EQ(run(Player_GetRemainingHP, {5}), c.remaining);
  }
  expect_bad_slot(Player_GetRemainingHP, 6, {}, 0, 24);
}

TEST_F(Sub23SlotEntities, StocksLoseOneDownToZeroAndSlotZeroReadsWithoutACheck) {
  EXPECT_EQ(kind_of(Player_GetStocks), 2);
  EXPECT_EQ(kind_of(Player_SetStocks), 1);
  EXPECT_EQ(kind_of(Player_LoseStock), 1);
  EXPECT_EQ(kind_of(Player_GetP1Stock), 2);
  for (const u32 fn : {Player_GetStocks, Player_SetStocks, Player_LoseStock}) plant(fn, {OSReport, __assert});
  const u32 s = slot_at(1);
  struct Case {
    u8 before, after;
  };
  // The count is a signed byte and drops only while it is above zero. 0xFF and 0x80 are negative
  // and stay, and 0x7F, the largest positive value, becomes 0x7E.
  for (const Case c : {Case{3, 2}, Case{1, 0}, Case{0, 0}, Case{0xFF, 0xFF}, Case{0x80, 0x80}, Case{0x7F, 0x7E}}) {
    f.set_u8(s + 0x8E, c.before);
    run(Player_LoseStock, {1});
    EXPECT_EQ(rt::read8(cpu(), s + 0x8E), c.after) << int(c.before);
  }
  // The store keeps 0xFF of 0x1FF, which the getter then reads as -1.
  run(Player_SetStocks, {1, 0x1FF});
  EXPECT_EQ(run(Player_GetStocks, {1}), 0xFFFFFFFFu);
  f.set_u8(slot_at(0) + 0x8E, 0xFE);
  const u32 sp = cpu().regs.gpr[1];
  // This getter takes no slot: the 9 in r3 is ignored, slot 0 is read and nothing is reported. Its
  // 0xFE comes back sign-extended, as from the checked getter below.
  EXPECT_EQ(run(Player_GetP1Stock, {9}), 0xFFFFFFFEu);
  EXPECT_EQ(cpu().regs.gpr[1], sp);
  EXPECT_EQ(run(Player_GetStocks, {0}), 0xFFFFFFFEu);
  EXPECT_TRUE(f.calls().empty());
  expect_bad_slot(Player_LoseStock, 6, {}, 0, 24);
  Sub23Player g;
  g.plant(Player_SetStocks, {OSReport, __assert});
  g.expect_bad_slot(Player_SetStocks, 6, {2}, 0, 32);
}

constexpr u32 Player_GetRemainingHPByIndex = 0x80034C04;
constexpr u32 Player_GetFalls = 0x80034CA4;
constexpr u32 Player_GetFallsByIndex = 0x80034D78;
constexpr u32 Player_SetFalls = 0x80034E04;
constexpr u32 Player_SetFallsByIndex = 0x80034E8C;
constexpr u32 Player_GetKOsByPlayerIndex = 0x80034F24;
constexpr u32 Player_UpdateKOsBySlot = 0x80034FA8;
constexpr u32 Player_GetMatchFrameCount = 0x80035114;
constexpr u32 Player_UpdateMatchFrameCount = 0x80035184;
constexpr u32 Player_GetSelfDestructs = 0x8003521C;
constexpr u32 Player_SetSelfDestructs = 0x8003528C;
constexpr u32 Player_IncSelfDestructs = 0x80035320;
constexpr u32 Player_UpdateJoystickCountByIndex = 0x800365BC;
constexpr u32 Player_GetJoystickCountByIndex = 0x80036650;
constexpr u32 ifStatus_802F69C0 = 0x802F69C0;
constexpr u32 ifStatus_802F6AF8 = 0x802F6AF8;
constexpr u32 ifStatus_802F6C04 = 0x802F6C04;
constexpr u32 ifStatus_802F6D10 = 0x802F6D10;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;

TEST_F(Sub23SlotEntities, RemainingHPByPosition) {
  EXPECT_EQ(kind_of(Player_GetRemainingHPByIndex), 2);
  plant(Player_GetRemainingHPByIndex, {OSReport, __assert});
  const u32 s = slot_at(2);
  f.set_u16(s + 0x64, 150);
  f.set_u16(s + 0x60, 30);
  f.set_u16(s + 0x62, 0xFFF6);
  struct Case {
    u8 i0, i1;
    u32 position, remaining;
  };
  // Entry 0 has damage 30 and entry 1 has -10, against a stamina of 150, so the answers are 120
  // and 160. Reversing the index bytes must exchange them.
  for (const Case c : {Case{0, 1, 0, 120}, Case{0, 1, 1, 160}, Case{1, 0, 0, 160}, Case{1, 0, 1, 120}}) {
    set_entities(2, c.i0, c.i1, 0, 0);
    EXPECT_EQ(run(Player_GetRemainingHPByIndex, {2, c.position}), c.remaining) << c.position;
  }
  // Damage equal to the stamina and damage one above it must both answer 0, the edge of the floor.
  f.set_u16(s + 0x60, 150);
  set_entities(2, 0, 1, 0, 0);
  EXPECT_EQ(run(Player_GetRemainingHPByIndex, {2, 0}), 0u);
  f.set_u16(s + 0x60, 151);
  EXPECT_EQ(run(Player_GetRemainingHPByIndex, {2, 0}), 0u);
  expect_bad_slot(Player_GetRemainingHPByIndex, 6, {0}, 0, 32);
}

TEST_F(Sub23SlotEntities, FallsAddUpOnlyForAnAlternateForm) {
  EXPECT_EQ(kind_of(Player_GetFalls), 2);
  plant(Player_GetFalls, {OSReport, __assert});
  const u32 s = slot_at(3);
  struct Case {
    std::vector<u8> entry;
    u8 i0, i1;
    u32 falls;
  };
  // The sum 3 + 4 = 7 needs a mapping row whose second byte is not 0xFF and whose third is
  // nonzero; 0x80 counts as nonzero. If either condition fails, the answer is the current entry's
  // own falls: 3 for index 0 and 4 for index 1.
  const Case cases[] = {{{0x02, 0xFF, 0x01}, 0, 1, 3}, {{0x02, 0x03, 0x00}, 0, 1, 3}, {{0x02, 0x03, 0x01}, 0, 1, 7},
                        {{0x02, 0x03, 0x80}, 1, 0, 7}, {{0x02, 0xFF, 0x01}, 1, 0, 4}, {{0x02, 0x03, 0x00}, 1, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:02X} {:02X} {}", c.entry[1], c.entry[2], c.i0));
    f.set_u32(s + 0x04, 31);
    // The word at 0x04 picks a three-byte row of the mapping table, so 31 leads to byte offset 93.
    f.set_bytes(kMapping + 3 * 31, c.entry);
    set_entities(3, c.i0, c.i1, 0, 0);
    f.set_u32(s + 0x68, 3);
    f.set_u32(s + 0x6C, 4);
    EXPECT_EQ(run(Player_GetFalls, {3}), c.falls);
  }
  f.set_bytes(kMapping + 3 * 31, {0x02, 0x03, 0x01});
  // 0xFFFFFFFF + 2 comes to 1 in 32 bits, so the sum is not held at a maximum.
  f.set_u32(s + 0x68, 0xFFFFFFFF);
  f.set_u32(s + 0x6C, 2);
  EXPECT_EQ(run(Player_GetFalls, {3}), 1u) << "the sum wraps";
  expect_bad_slot(Player_GetFalls, 6, {}, 0, 24);
}

TEST_F(Sub23SlotEntities, FallsKosFramesSelfDestructsAndJoystickCountsByPosition) {
  const u32 s = slot_at(1);
  for (const u32 fn : {Player_GetFallsByIndex, Player_SetFalls, Player_SetFallsByIndex, Player_GetKOsByPlayerIndex,
                       Player_GetMatchFrameCount, Player_GetSelfDestructs, Player_SetSelfDestructs,
                       Player_UpdateJoystickCountByIndex, Player_GetJoystickCountByIndex})
    plant(fn, {OSReport, __assert});
  // With the index bytes reversed, position 0 means the second word of each pair, so code that
  // skips the index bytes would read or write the wrong counter.
  set_entities(1, 1, 0, 0, 0);
  f.set_u32(s + 0x68, 10);
  f.set_u32(s + 0x6C, 11);
  EXPECT_EQ(run(Player_GetFallsByIndex, {1, 0}), 11u);
  EXPECT_EQ(run(Player_GetFallsByIndex, {1, 1}), 10u);
  run(Player_SetFalls, {1, 0xABCDEF01});
  EXPECT_EQ(rt::read32(cpu(), s + 0x6C), 0xABCDEF01u);
  run(Player_SetFallsByIndex, {1, 1, 0x55});
  EXPECT_EQ(rt::read32(cpu(), s + 0x68), 0x55u);
  // All six words are filled before the first is read, so a wrong index answers another player's
  // number instead of zero. They end at 0x87, right before the frame count at 0x88.
  for (u32 v = 0; v < 6; ++v) f.set_u32(s + 0x70 + 4 * v, 0x100 + v);
  for (u32 v = 0; v < 6; ++v) EXPECT_EQ(run(Player_GetKOsByPlayerIndex, {1, v}), 0x100 + v);
  f.set_u32(s + 0x88, 0x87654321);
  EXPECT_EQ(run(Player_GetMatchFrameCount, {1}), 0x87654321u);
  f.set_u16(s + 0x8C, 0xFFFE);
  // This counter is unsigned: 0xFFFE comes back without sign extension.
  EXPECT_EQ(run(Player_GetSelfDestructs, {1}), 0xFFFEu);
  run(Player_SetSelfDestructs, {1, 0xFFFF});
  EXPECT_EQ(rt::read16(cpu(), s + 0x8C), 0xFFFFu);
  // 0x10000 does not fit the halfword and is dropped as a whole. Truncating it would have stored 0
  // over the 0xFFFF.
  run(Player_SetSelfDestructs, {1, 0x10000});
  EXPECT_EQ(rt::read16(cpu(), s + 0x8C), 0xFFFFu);
  run(Player_SetSelfDestructs, {9, 0x10000});
  EXPECT_TRUE(f.calls().empty()) << "a value above 0xFFFF returns before the check";
  f.set_u32(s + 0xA0, 0xFFFFFFFF);
  f.set_u32(s + 0xA4, 7);
  // Position 0 goes through index byte 1 to the word at 0xA4, which rises from 7 to 8.
  run(Player_UpdateJoystickCountByIndex, {1, 0});
  EXPECT_EQ(rt::read32(cpu(), s + 0xA4), 8u);
  run(Player_UpdateJoystickCountByIndex, {1, 1});
  EXPECT_EQ(rt::read32(cpu(), s + 0xA0), 0u) << "wraps";
  EXPECT_EQ(run(Player_GetJoystickCountByIndex, {1, 0}), 8u);
  struct Kind {
    u32 fn;
    rt::ReturnKind kind;
    u32 frame;
  };
  const Kind kinds[] = {{Player_GetFallsByIndex, 2, 32},        {Player_SetFalls, 1, 32},
                        {Player_SetFallsByIndex, 1, 40},        {Player_GetKOsByPlayerIndex, 2, 32},
                        {Player_GetMatchFrameCount, 2, 32},     {Player_GetSelfDestructs, 2, 32},
                        {Player_SetSelfDestructs, 1, 32},       {Player_UpdateJoystickCountByIndex, 1, 32},
                        {Player_GetJoystickCountByIndex, 2, 32}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(fmt::format("{:08X}", k.fn));
    EXPECT_EQ(kind_of(k.fn), k.kind);
    Sub23Player g;
    g.plant(k.fn, {OSReport, __assert});
    // 0 in r4 and 5 in r5 serve as position, value or unused argument. The 0 is also small enough
    // for Player_SetSelfDestructs to get as far as its slot check.
    g.expect_bad_slot(k.fn, 9, {0, 5}, 0, k.frame);
  }
}

// One KO to record, with the teams, the answer of the team query and the calls that must follow. A
// nonzero second means that nothing is counted and nobody is told.
struct KoCase {
  const char* what;
  u32 slot, second, victim;
  u32 kos_before;
  u8 team_slot, team_victim;
  u32 team_mode;
  u32 kos_after;
  std::vector<u32> hud;  // targets after the check, in order
};

TEST_F(Sub23SlotEntities, KoRecordingAndItsHudNotice) {
  // A KO on oneself counts but skips the team query. Otherwise, any nonzero mode together with
  // equal team bytes leads to the same-team notice, hence the modes 2 and 0x80000000. The
  // saturated row keeps 0xFFFFFFFF but still sends its notice.
  const KoCase cases[] = {
      {"second fighter", 2, 1, 4, 5, 0, 0, 1, 5, {}},
      {"self", 2, 0, 2, 5, 0, 0, 1, 6, {ifStatus_802F6D10}},
      {"no team mode", 2, 0, 4, 5, 1, 1, 0, 6, {gm_8016B168, ifStatus_802F6AF8}},
      {"same team", 2, 0, 4, 5, 1, 1, 1, 6, {gm_8016B168, ifStatus_802F69C0}},
      {"same team, team mode answered 2", 2, 0, 4, 5, 1, 1, 2, 6, {gm_8016B168, ifStatus_802F69C0}},
      {"same team, team mode answered the sign bit", 2, 0, 4, 5, 1, 1, 0x80000000, 6, {gm_8016B168, ifStatus_802F69C0}},
      {"other team", 2, 0, 4, 5, 1, 2, 1, 6, {gm_8016B168, ifStatus_802F6AF8}},
      {"saturated", 2, 0, 4, 0xFFFFFFFF, 1, 2, 1, 0xFFFFFFFF, {gm_8016B168, ifStatus_802F6AF8}},
  };
  for (const KoCase& c : cases) {
    SCOPED_TRACE(c.what);
    Sub23Player g;
    EXPECT_EQ(g.kind_of(Player_UpdateKOsBySlot), 1);
    const u32 fn = Player_UpdateKOsBySlot;
    // Word k of this list lies at fn + 4 * k and returns to fn + 4 * k + 4. Several targets appear
    // more than once because the guest calls them from different places, so the order decides
    // which return address belongs to which path.
    g.plant(fn, {OSReport, __assert, ifStatus_802F6D10, gm_8016B168, ifStatus_802F6AF8, OSReport, __assert, OSReport,
                 __assert, ifStatus_802F69C0, ifStatus_802F6AF8});
    const u32 mode = c.team_mode;
    g.f.stub(gm_8016B168, [mode](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
    for (const u32 t : {ifStatus_802F6D10, ifStatus_802F6AF8, ifStatus_802F69C0}) g.f.stub(t);
    g.f.set_u32(slot_at(c.slot) + 0x70 + 4 * c.victim, c.kos_before);
    g.f.set_u8(slot_at(c.slot) + 0x47, c.team_slot);
    g.f.set_u8(slot_at(c.victim) + 0x47, c.team_victim);
    g.run(fn, {c.slot, c.second, c.victim});
    // The victim selects one of the words that start at 0x70: victim 4 is counted at 0x80.
    EXPECT_EQ(rt::read32(g.cpu(), slot_at(c.slot) + 0x70 + 4 * c.victim), c.kos_after);
    const auto& calls = g.f.calls();
    ASSERT_EQ(calls.size(), c.hud.size());
    for (u32 i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(calls[i].target, c.hud[i]);
      const u32 t = calls[i].target;
      if (t == ifStatus_802F6D10) {
        EXPECT_EQ(calls[i].arg(3), c.slot);
        EXPECT_EQ(calls[i].lr, fn + 12);
      } else if (t == gm_8016B168) {
        EXPECT_EQ(calls[i].lr, fn + 16);
      } else if (t == ifStatus_802F69C0) {
        EXPECT_EQ(calls[i].arg(3), c.victim);
        EXPECT_EQ(calls[i].arg(4), c.slot);
        EXPECT_EQ(calls[i].lr, fn + 40);
      } else if (t == ifStatus_802F6AF8) {
        EXPECT_EQ(calls[i].arg(3), c.victim);
        // The same notice has two call sites: the fifth word when the mode is 0, and the last word
        // when the teams were compared and differ.
        EXPECT_EQ(calls[i].lr, c.team_mode ? fn + 44 : fn + 20);
      }
    }
  }
  // The team comparison checks the victim too.
  Sub23Player g;
  const u32 fn = Player_UpdateKOsBySlot;
  g.plant(fn, {OSReport, __assert, ifStatus_802F6D10, gm_8016B168, ifStatus_802F6AF8, OSReport, __assert, OSReport,
               __assert, ifStatus_802F69C0, ifStatus_802F6AF8});
  g.f.stub(gm_8016B168, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  // The registers are set by hand because this call ends in the assert. Slot 1 is valid, the
  // second argument 0 lets the count go ahead, and victim 7 is the one that must fail.
  g.cpu().regs.gpr[3] = 1;
  g.cpu().regs.gpr[4] = 0;
  g.cpu().regs.gpr[5] = 7;
  g.f.set_u32(slot_at(1) + 0x70 + 28, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { g.f.call(fn); }), assert_text(kSlotFile, kSlotLine, kSlotCondition));
  const auto reports = g.f.calls_to(OSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(4), 7u);
  // The return address fn + 32 is that of the third report word, so the run got past the check of
  // the slot itself and stopped at the victim's.
  EXPECT_EQ(reports[0].lr, fn + 32);
  // The victim's stop follows its own report.
  EXPECT_EQ(g.f.calls_to(__assert).at(0).lr, fn + 36);
  Sub23Player h;
  // Two words are enough here, as the bad slot stops the run at the first check, before any later
  // call site is used.
  h.plant(fn, {OSReport, __assert});
  h.expect_bad_slot(fn, 6, {0, 1}, 0, 72);
}

TEST_F(Sub23SlotEntities, EliminationFrameIsRecordedOnce) {
  EXPECT_EQ(kind_of(Player_UpdateMatchFrameCount), 1);
  plant(Player_UpdateMatchFrameCount, {OSReport, __assert, gm_GetFrameCount});
  u32 frame = 1234;
  // The stub's clock advances on each call, so a second recording would leave 1235 in the slot
  // instead of 1234.
  f.stub(gm_GetFrameCount, [&](rt::Cpu& c) { c.regs.gpr[3] = frame++; });
  const u32 s = slot_at(4);
  // 0xFFFFFFFF marks a frame not yet recorded; the port stores a frame only over this value.
  f.set_u32(s + 0x88, 0xFFFFFFFF);
  // A nonzero second argument leaves the mark alone and does not ask for the frame.
  run(Player_UpdateMatchFrameCount, {4, 1});
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read32(cpu(), s + 0x88), 0xFFFFFFFFu);
  run(Player_UpdateMatchFrameCount, {4, 0});
  // The repeated call finds 1234 in place of the mark, so it neither asks for the frame nor stores
  // one.
  run(Player_UpdateMatchFrameCount, {4, 0});
  EXPECT_EQ(rt::read32(cpu(), s + 0x88), 1234u);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].lr, Player_UpdateMatchFrameCount + 12);
  expect_bad_slot(Player_UpdateMatchFrameCount, 6, {0}, 0, 32);
}

TEST_F(Sub23SlotEntities, SelfDestructsCountToTheLimitAndNotifyTheHud) {
  EXPECT_EQ(kind_of(Player_IncSelfDestructs), 1);
  plant(Player_IncSelfDestructs, {OSReport, __assert, ifStatus_802F6C04});
  u32 seen = 0;
  // Takes the slot number from the call's r3 and reads that slot's counter during the notice,
  // which shows whether the new count was already stored.
  f.stub(ifStatus_802F6C04, [&](rt::Cpu& c) { seen = rt::read16(c, slot_at(c.regs.gpr[3]) + 0x8C); });
  const u32 s = slot_at(0);
  // Two below the limit, so the three counting runs that follow cover an ordinary step, the step
  // onto 0xFFFF and one attempt beyond it.
  f.set_u16(s + 0x8C, 0xFFFD);
  // With a nonzero second argument nothing is counted and the HUD is not called.
  run(Player_IncSelfDestructs, {0, 1});
  EXPECT_TRUE(f.calls().empty());
  run(Player_IncSelfDestructs, {0, 0});
  EXPECT_EQ(rt::read16(cpu(), s + 0x8C), 0xFFFEu);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), 0u);
  EXPECT_EQ(f.calls()[0].lr, Player_IncSelfDestructs + 12);
  EXPECT_EQ(seen, 0xFFFEu) << "the store comes before the notice";
  run(Player_IncSelfDestructs, {0, 0});
  // The counter already stands at 0xFFFF here, so this run must neither wrap it to 0 nor send a
  // third notice.
  run(Player_IncSelfDestructs, {0, 0});
  EXPECT_EQ(rt::read16(cpu(), s + 0x8C), 0xFFFFu);
  EXPECT_EQ(f.calls().size(), 2u) << "no notice at the limit";
  Sub23Player g;
  g.plant(Player_SetSelfDestructs, {OSReport, __assert});
  g.expect_bad_slot(Player_SetSelfDestructs, 9, {5}, 0, 32);
}

}  // namespace
}  // namespace korv::game::sub23_tests
