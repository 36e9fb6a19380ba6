// The slot record's first accessors, the slot check, the slot reset with its
// exact store order, the reset-and-clear variants, the pool and common-data
// set-up, and the unit's registration.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/testing/manifest.h"
#include "sub23_player_fixture.h"

namespace korv::game::sub23_tests {
namespace {

// Checks how slot records are located, read, written and reset, and how the set-up functions build
// on that reset. Most tests plant call sites, seed a record with values that would show a missed
// or extra store, run a function and compare the write log or recorded calls. The reset runs as
// real code inside the set-up functions while the calls around it are stubbed, so a stub can look
// at the record halfway through. The last test walks the manifest instead and checks that the
// unit's functions are registered.
struct Sub23SlotRecord : ::testing::Test, Sub23Player {};

constexpr u32 Player_GetPtrForSlot = 0x80031724;
constexpr u32 Player_GetPlayerState = 0x800322C0;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_InitOrResetPlayer = 0x80036A08;
constexpr u32 Player_80036CF0 = 0x80036CF0;
constexpr u32 Player_80036D24 = 0x80036D24;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036DA4 = 0x80036DA4;
constexpr u32 Player_80036DD8 = 0x80036DD8;
constexpr u32 plStale_InitAttackInstance = 0x8003715C;
constexpr u32 plAttack_80037590 = 0x80037590;
constexpr u32 pl_8003891C = 0x8003891C;
constexpr u32 pl_80038F10 = 0x80038F10;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 Fighter_FirstInitialize_80067A84 = 0x80067A84;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 pl_804D6470 = 0x804D6470;

TEST_F(Sub23SlotRecord, PtrForSlotIsTheRecordAddressAndBadSlotsStop) {
  for (u32 slot = 0; slot < 6; ++slot) {
    SCOPED_TRACE(slot);
    plant(Player_GetPtrForSlot, {OSReport, __assert});
    // Records lie 3728 bytes apart from 0x80453080, so slot 5 starts 18640 bytes in.
    EXPECT_EQ(run(Player_GetPtrForSlot, {slot}), 0x80453080 + 3728 * slot);
  }
  EXPECT_EQ(run(Player_GetPtrForSlot, {5}), 0x80453080u + 18640u);
  EXPECT_TRUE(f.calls().empty());
  // Besides the first two indices past the end, values with the top bit set must stop as well, so
  // a check that accepted negative numbers would fail here.
  for (const u32 bad : {6u, 7u, 0x80000000u, 0xFFFFFFFFu}) {
    Sub23Player g;
    g.plant(Player_GetPtrForSlot, {OSReport, __assert});
    g.expect_bad_slot(Player_GetPtrForSlot, bad);
  }
}

TEST_F(Sub23SlotRecord, FirstThreeFieldsReadAndWriteWholeWords) {
  struct Case {
    // A set address of 0 marks a field for which only the getter is tested.
    u32 get, set, offset;
  };
  const Case cases[] = {{Player_GetPlayerState, 0, 0x00},
                        {Player_GetPlayerCharacter, Player_SetPlayerCharacter, 0x04},
                        {Player_GetPlayerSlotType, Player_SetSlottype, 0x08}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.offset));
    const u32 s = slot_at(4);
    f.set_u32(s + c.offset, 0xCAFEF00D);
    EXPECT_EQ(run(c.get, {4}), 0xCAFEF00Du);
    if (!c.set) continue;
    run(c.set, {4, 0x12345678});
    // The setter's store must be the last one logged and must cover the whole word at the field's
    // address.
    EXPECT_EQ(testing::store_texts(log).back(), fmt::format("{:08X}: 12345678", s + c.offset));
    EXPECT_EQ(run(c.get, {4}), 0x12345678u);
    // The neighbouring record must stay zero, which catches a wrong stride or offset.
    EXPECT_EQ(rt::read32(cpu(), slot_at(3) + c.offset), 0u);
  }
  EXPECT_TRUE(f.calls().empty());
  for (const u32 fn : {Player_GetPlayerState, Player_GetPlayerCharacter, Player_SetPlayerCharacter,
                       Player_GetPlayerSlotType, Player_SetSlottype}) {
    for (const u32 bad : {6u, 0xFFFFFFFFu}) {
      Sub23Player g;
      g.plant(fn, {OSReport, __assert});
      g.expect_bad_slot(fn, bad, {0x11});
    }
  }
}

TEST_F(Sub23SlotRecord, ResetStoresEveryFieldInItsOrder) {
  const u32 s = slot_at(2);
  // Swapped index bytes show that the vectors are cleared through the old values, before the reset
  // rewrites these bytes as 0 and 1.
  f.set_u8(s + 0x0C, 1);
  f.set_u8(s + 0x0D, 0);
  // Seeded together with +0xBC because the reset must leave both alone. Zeros here would hide an
  // unwanted clear.
  f.set_u32(s + 0x40, 0x40490FDB);
  // All bits start set in the three flag bytes, so that each store that clears a bit gives a
  // different value in the log.
  f.set_u8(s + 0xAC, 0xFF);
  f.set_u8(s + 0xAD, 0xFF);
  f.set_u8(s + 0xAE, 0xFF);
  f.set_u32(s + 0xBC, 0x5A5A5A5A);
  plant(Player_InitOrResetPlayer, {OSReport, __assert});
  run(Player_InitOrResetPlayer, {2});
  const std::string z = "00000000", one = "3F800000";
  // Vectors lie at +0x10 + 12 * index, so entry 1 covers +1C to +24, and each is cleared from its
  // last word down. Flag byte +AC loses one bit per store, with +A8 stored after the first. Byte
  // +AD drops its last two bits together, and +AE loses only its top two and ends at 3F.
  const std::vector<std::string> expected = {
      "+00: " + z, "+04: 00000008",
      // vectors through the index bytes as they stood: entity 1, then 0
      "+24: " + z, "+20: " + z, "+1C: " + z, "+18: " + z, "+14: " + z, "+10: " + z, "+30: " + z, "+2C: " + z,
      "+28: " + z, "+3C: " + z, "+38: " + z, "+34: " + z, "+44: 00", "+08: 00000003", "+0C: 00", "+0D: 01", "+45: 00",
      "+46: 00", "+47: 00", "+48: 00", "+49: 00", "+4A: 04", "+4B: 00", "+4C: 00", "+4D: 04", "+4E: FF", "+50: " + one,
      "+54: " + one, "+58: " + one, "+5C: " + one, "+60: 0000", "+62: 0000", "+64: 0000", "+68: " + z, "+6C: " + z,
      "+70: " + z, "+74: " + z, "+78: " + z, "+7C: " + z, "+80: " + z, "+84: " + z, "+88: FFFFFFFF", "+8C: 0000",
      "+8E: 00", "+90: " + z, "+94: " + z, "+98: " + z, "+9C: " + z, "+A0: " + z, "+A4: " + z, "+AC: 7F", "+A8: " + z,
      "+AC: 3F", "+AC: 1F", "+AC: 0F", "+AC: 07", "+AC: 03", "+AC: 01", "+AC: 00", "+AD: 7F", "+AD: 3F", "+AD: 1F",
      "+AD: 0F", "+AD: 07", "+AD: 03", "+AD: 00", "+AE: 7F", "+AE: 3F", "+B0: " + z, "+B4: " + z, "+B8: " + z};
  EXPECT_EQ(slot_stores(log, s), expected);
  EXPECT_EQ(rt::read32(cpu(), s + 0x40), 0x40490FDBu);
  EXPECT_EQ(rt::read32(cpu(), s + 0xBC), 0x5A5A5A5Au);
  // Reads the defaults back through the getters: type 3, character 8 and state 0.
  EXPECT_EQ(run(Player_GetPlayerSlotType, {2}), 3u);
  EXPECT_EQ(run(Player_GetPlayerCharacter, {2}), 8u);
  EXPECT_EQ(run(Player_GetPlayerState, {2}), 0u);
  EXPECT_TRUE(f.calls().empty());
  expect_bad_slot(Player_InitOrResetPlayer, 6, {}, 0, 88);
}

TEST_F(Sub23SlotRecord, ResetWithEqualIndexBytesClearsOneVectorOnly) {
  const u32 s = slot_at(2);
  // Fills both 12-byte vectors. The index bytes are not set, so they are equal and the two clears
  // hit the same vector.
  for (u32 i = 0; i < 24; i += 4) f.set_u32(s + 0x10 + i, 0x41200000);
  f.set_u32(s + 0x68, 5);
  f.set_u32(s + 0x6C, 6);
  f.set_u32(s + 0xB4, 0x80600000);
  plant(Player_InitOrResetPlayer, {OSReport, __assert});
  run(Player_InitOrResetPlayer, {2});
  for (u32 i = 0; i < 12; i += 4) {
    EXPECT_EQ(rt::read32(cpu(), s + 0x10 + i), 0u);
    EXPECT_EQ(rt::read32(cpu(), s + 0x1C + i), 0x41200000u) << "vector 1 keeps its bytes";
  }
  // The second entries of these pairs are cleared even so, because the reset does not go through
  // the index bytes for them.
  EXPECT_EQ(rt::read32(cpu(), s + 0x6C), 0u);
  EXPECT_EQ(rt::read32(cpu(), s + 0xB4), 0u);
  // The index bytes now differ, so another reset would clear both vectors.
  EXPECT_EQ(rt::read8(cpu(), s + 0x0D), 1u);
}

TEST_F(Sub23SlotRecord, InitAllPlayersResetsCountersThenEachSlotWithItsStatistics) {
  plant(Player_InitAllPlayers, {plStale_InitAttackInstance, plAttack_80037590, Player_InitOrResetPlayer, pl_8003891C});
  // The reset is not stubbed: it really runs between the stubbed calls, and so it does not appear
  // among the recorded ones.
  plant(Player_InitOrResetPlayer, {OSReport, __assert});
  std::vector<u32> reset_when_counted;
  f.stub(plStale_InitAttackInstance);
  f.stub(plAttack_80037590);
  f.stub(pl_8003891C, [&](rt::Cpu& c) {
    // each slot's statistics reset comes directly after its own reset
    const u32 slot = c.regs.gpr[3];
    reset_when_counted.push_back(rt::read32(c, slot_at(slot) + 0x08));
    // The next slot must still hold 0x77 at this point. If all slots were reset first and counted
    // afterwards, it would already read 3.
    if (slot < 5) reset_when_counted.push_back(rt::read32(c, slot_at(slot + 1) + 0x08));
  });
  for (u32 slot = 0; slot < 6; ++slot) f.set_u32(slot_at(slot) + 0x08, 0x77);
  run(Player_InitAllPlayers, {});
  const auto& calls = f.calls();
  // Two counter resets and one statistics call for each of the six slots.
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].target, plStale_InitAttackInstance);
  EXPECT_EQ(calls[0].lr, Player_InitAllPlayers + 4);
  EXPECT_EQ(calls[1].target, plAttack_80037590);
  EXPECT_EQ(calls[1].lr, Player_InitAllPlayers + 8);
  for (u32 slot = 0; slot < 6; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(calls[2 + slot].target, pl_8003891C);
    EXPECT_EQ(calls[2 + slot].arg(3), slot);
    // The loop uses one site, the fourth, so the return address is the same for each slot.
    EXPECT_EQ(calls[2 + slot].lr, Player_InitAllPlayers + 16);
  }
  // Gives 3 and 0x77 for slots 0 to 4 and a lone 3 for slot 5, which has no next slot: 11 values.
  std::vector<u32> expected;
  for (u32 slot = 0; slot < 6; ++slot) {
    expected.push_back(3);
    if (slot < 5) expected.push_back(0x77);
  }
  EXPECT_EQ(reset_when_counted, expected);
}

TEST_F(Sub23SlotRecord, ResetAndClearVariantsPassTheSlotToEachCall) {
  struct Case {
    u32 fn, clear;
  };
  for (const Case c : {Case{Player_80036CF0, pl_8003891C}, Case{Player_80036D24, pl_80038F10}}) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    Sub23Player g;
    g.plant(c.fn, {Player_InitOrResetPlayer, c.clear});
    g.plant(Player_InitOrResetPlayer, {OSReport, __assert});
    u32 type_seen = 0;
    // Reads the slot type during the clear. A 3 there proves that the reset had finished first.
    g.f.stub(c.clear, [&](rt::Cpu& cpu) { type_seen = rt::read32(cpu, slot_at(cpu.regs.gpr[3]) + 0x08); });
    g.run(c.fn, {4});
    ASSERT_EQ(g.f.calls().size(), 1u);
    EXPECT_EQ(g.f.calls()[0].arg(3), 4u) << "r3 put back after the reset";
    EXPECT_EQ(g.f.calls()[0].lr, c.fn + 8);
    EXPECT_EQ(type_seen, 3u);
  }
}

TEST_F(Sub23SlotRecord, PoolSetUpAndCommonDataLoad) {
  plant(Player_80036DA4, {TUL_ObjAllocInit, Fighter_FirstInitialize_80067A84});
  f.stub(TUL_ObjAllocInit);
  f.stub(Fighter_FirstInitialize_80067A84);
  run(Player_80036DA4, {});
  ASSERT_EQ(f.calls().size(), 2u);
  // This address is where a seventh slot record would begin: 0x80453080 + 6 * 3728.
  EXPECT_EQ(f.calls()[0].arg(3), 0x804587E0u);
  EXPECT_EQ(f.calls()[0].arg(4), 8u);
  EXPECT_EQ(f.calls()[0].arg(5), 4u);
  EXPECT_EQ(f.calls()[0].lr, Player_80036DA4 + 4);
  EXPECT_EQ(f.calls()[1].target, Fighter_FirstInitialize_80067A84);
  EXPECT_EQ(f.calls()[1].lr, Player_80036DA4 + 8);

  Sub23Player g;
  g.plant(Player_80036DD8, {lbArchive_LoadSymbols});
  g.f.set_u32(0x80500000, 0x80612340);
  // Fills the caller's local through the pointer in r4. The function then has to follow 0x80500000
  // to reach 0x80612340, the value that ends up in pl_804D6470.
  g.f.stub(lbArchive_LoadSymbols, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80500000); });
  // Sets all condition bits beforehand, so that float_args can only be false if the function
  // clears the bit that announces float arguments to a variadic callee.
  g.cpu().regs.cr = 0xFFFFFFFF;
  const u32 sp = g.cpu().regs.gpr[1];
  g.run(Player_80036DD8, {});
  ASSERT_EQ(g.f.calls().size(), 1u);
  const testing::StubCall& c = g.f.calls()[0];
  EXPECT_EQ(c.arg(3), 0x803BCDC0u);
  // The local sits 8 bytes into the function's own 16-byte frame.
  EXPECT_EQ(c.arg(4), sp - 16 + 8);
  EXPECT_EQ(c.arg(5), 0x803BCDCCu);
  EXPECT_EQ(c.arg(6), 0u);
  EXPECT_FALSE(c.float_args());
  EXPECT_EQ(c.sp, sp - 16);
  EXPECT_EQ(c.lr, Player_80036DD8 + 4);
  EXPECT_EQ(rt::read32(g.cpu(), pl_804D6470), 0x80612340u);
}

TEST_F(Sub23SlotRecord, EveryFunctionOfTheUnitIsRegisteredAndTheTwoStaleGettersShareOneHost) {
  const testing::Manifest m = testing::read_manifest(KORV_SOURCE_DIR "/data");
  u32 seen = 0;
  for (const auto& [addr, fn] : m.functions) {
    if (fn.unit != "vantor/pl/player") continue;
    ++seen;
    SCOPED_TRACE(fn.name);
    EXPECT_NE(host_of(addr), nullptr);
    // Return kinds are optional in the manifest, so an entry without one is checked for
    // registration only.
    if (fn.return_kind) {
      EXPECT_EQ(kind_of(addr), *fn.return_kind);
    }
  }
  // Guards the loop itself: if the unit name matched nothing, the checks inside would never run
  // and the test would pass unnoticed.
  EXPECT_EQ(seen, 161u);
  const u32 stale = 0x80036244, stale2 = 0x80036324;
  // Without this, two unregistered addresses would both give null and compare as equal.
  ASSERT_NE(host_of(stale), nullptr);
  EXPECT_EQ(host_of(stale), host_of(stale2));
  EXPECT_EQ(kind_of(stale), 2);
  EXPECT_EQ(kind_of(stale2), 2);
}

}  // namespace
}  // namespace korv::game::sub23_tests
