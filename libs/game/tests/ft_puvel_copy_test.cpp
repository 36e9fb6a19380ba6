// The copying kind's copied-ability bookkeeping on the port fixture, case by
// case: the neutral-special dispatch through a pointer with low bits set, the
// clean-up hooks' order, arguments and slots, the loss dispatch's entry
// registers, the charge flash by kind with rounding and a NaN, the switching
// of the copied kind (both paths, the sound only for 1, the hooks' order of
// stores), the reset's order of stores with a signalling NaN moved as it is,
// every row of the item-data table and the clean-up tables, the kind query
// over high values, and the bounce timer and effect over their flag words.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_copy_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;
using puvel_special_test::kAttrs;

// Checks the port's functions one at a time by running each at its guest address with its callees
// replaced by recorders. A case plants the call sites, writes the fighter words, attributes or
// table entries it needs, runs the function, and then reads back the order of calls, their
// argument registers and the stores made to the fighter. Functions that call one another, such as
// the kind switch and its reset, are tested separately, so a caller's store list does not contain
// what its callee would write. Cases in loops construct a fresh fixture, which keeps earlier calls
// and stores out of the next result.
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8, kFlash = 0x800EE818, kLossDispatch = 0x800EEEC4;
constexpr u32 kEnter = 0x800F1630, kAirEnter = 0x800F1680, kItems = 0x800F16D0, kReset = 0x800F190C;
constexpr u32 kExit = 0x800F19AC, kInterrupt = 0x800F1A8C, kDrazenCheck = 0x800F1B6C, kSetKind = 0x800F1BAC;
constexpr u32 kQuery1 = 0x800F1CA0, kQuery2 = 0x800F1CD8, kBounceTimer = 0x800F1D24, kBounce = 0x800F1DAC;
constexpr u32 kBounceAt = 0x800F1F1C;

constexpr u32 kSpawnAsync = 0x800676F0, kPlaySfx = 0x80088148, kColourAnim = 0x800BFFD0;
constexpr u32 kStraighten = 0x800F22D4, kUnstone = 0x800F5318, kDropHammer = 0x800F5524, kLoseCopy = 0x800F5D04;
constexpr u32 kInhale = 0x800F5F68, kAirInhale = 0x800F6070, kLetItemGo = 0x800F9090, kDrazenUpdate = 0x800FA7D4;
constexpr u32 kItemData = 0x8026B3F8, kHatTable = 0x80459B88, kGainLoss = 0x803C9CC8;

constexpr u32 kQn = 0x800FDEE0, kFw = 0x80100DE0, kHtA = 0x800FB800, kHtB = 0x800FB840, kVm = 0x8010603C;
constexpr u32 kBk = 0x800FECE8, kQs = 0x8010C3F4, kDu = 0x80108D04, kKh = 0x800FCD60, kUvA = 0x801093B4;
constexpr u32 kUvB = 0x8010A8BC, kSxExit = 0x8010709C, kSxInterrupt = 0x80107130, kLt = 0x8010D0A8;

// Serves both as the base of a TEST_F and as a local object inside plain TESTs. The constructor
// sets the fighter's own kind to 4, which the bounce functions require and which selects the row
// of a default neutral special.
struct PuvelCopy : puvel_special_test::PuvelSpecialFixture {
  PuvelCopy() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvel") { f.set_u32(kFighter + 0x4, 4); }
  std::vector<u32> store_offsets() {
    std::vector<u32> out;
    // A recorded store is text of the form "address: value" in hexadecimal. The first eight
    // characters are parsed and the fighter's base is taken off, so the result keeps order and
    // repeats but drops the values.
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
  // The copied kind at 0x2238 is a different word from the fighter's own kind at 0x4, and several
  // tests depend on the two not being confused.
  void kind(u32 k) { f.set_u32(kFighter + 0x2238, k); }
};

TEST(PuvelCopyDispatch, NeutralSpecialCallsTheTableEntryWithoutItsLowBits) {
  constexpr u32 kCopied = 0x80700000;
  // The two tables start 0x84 bytes apart, which is 33 words, one for each kind from 0 to 32.
  for (const auto& [entry, table, own] :
       {std::tuple{kEnter, 0x803C9DD0u, kInhale}, std::tuple{kAirEnter, 0x803C9E54u, kAirInhale}}) {
    // An entry with its low two bits set must reach the same function as the plain address, as a
    // PowerPC branch through the count register ignores those bits. A zero entry falls back to the
    // copier's own inhale.
    for (const u32 word : {kCopied, kCopied | 3, 0u}) {
      SCOPED_TRACE(::testing::Message() << entry << " " << word);
      PuvelCopy t;
      t.plant(entry, {kPointerCall, own});
      t.stand_in(kCopied);
      t.kind(24);
      // Row 24 is at byte 4 * 24 = 0x60, so the ground entry reads 0x803C9E30.
      t.f.set_u32(table + 4 * 24, word);
      t.f.set_u32(table + 4 * 4, 0x80710000);  // Puvel's own row is not read for kind 24
      t.run(entry);
      const u32 called = word ? kCopied : own;
      EXPECT_EQ(t.order(), (std::vector<u32>{called}));
      EXPECT_EQ(t.f.calls_to(called)[0].arg(3), kGObj);
    }
  }
}

TEST(PuvelCopyHooks, KoHookUndoesInOrderDropsTheCopyAndClearsItsSlotOnly) {
  const std::vector<u32> steps = {kDropHammer, kStraighten, kUnstone, kLetItemGo, kExit, kLoseCopy};
  PuvelCopy t;
  t.plant(kKoHook, steps);
  // The first callee spoils r3, so the later steps receive the object only if the hook loads it
  // again before each call.
  t.stand_in(kDropHammer, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1234; });
  t.f.set_u32(kFighter + 0x21E8, kKoHook);
  t.f.set_u32(kFighter + 0x21E0, kInterruptHook);
  // A non-zero r4 on entry shows that the 0 expected in the last call's r4 is set by the hook and
  // not left over.
  t.f.cpu().regs.gpr[4] = 0x77;
  t.run(kKoHook);
  EXPECT_EQ(t.order(), steps);
  for (u32 i = 0; i < steps.size(); ++i) {
    const auto call = t.f.calls_to(steps[i])[0];
    EXPECT_EQ(call.arg(3), kGObj) << i;
    // The return address ties each call to its own planted site, which the order of targets alone
    // would not prove.
    EXPECT_EQ(call.lr, t.site(kKoHook, i)) << i;
  }
  EXPECT_EQ(t.f.calls_to(kLoseCopy)[0].arg(4), 0u);
  EXPECT_EQ(t.word(0x21E8), 0u);
  EXPECT_EQ(t.word(0x21E0), kInterruptHook);
  // One store is the whole list: the hook clears its own slot and leaves the interruption slot as
  // it was.
  EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x21E8}));
}

TEST(PuvelCopyHooks, InterruptionHookUndoesInOrderKeepsTheCopyAndClearsItsSlotOnly) {
  const std::vector<u32> steps = {kDropHammer, kStraighten, kUnstone, kLetItemGo, kInterrupt};
  // Runs with the slot already zero as well. The store is expected in both cases, so the clear
  // must not be made conditional on the slot's content.
  for (const u32 slot : {0u, kInterruptHook}) {
    PuvelCopy t;
    t.plant(kInterruptHook, steps);
    t.kind(13);
    t.f.set_u32(kFighter + 0x21E8, kKoHook);
    t.f.set_u32(kFighter + 0x21E0, slot);
    t.run(kInterruptHook);
    EXPECT_EQ(t.order(), steps);
    for (u32 i = 0; i < steps.size(); ++i) EXPECT_EQ(t.f.calls_to(steps[i])[0].arg(3), kGObj) << i;
    EXPECT_EQ(t.word(0x21E0), 0u);
    EXPECT_EQ(t.word(0x21E8), kKoHook);
    // Unlike the KO hook, this one has no step that drops the copy, so the copied kind must
    // survive.
    EXPECT_EQ(t.word(0x2238), 13u);
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x21E0}));
  }
}

TEST(PuvelCopyHooks, LossDispatchHandsTheEntryAndTheTable) {
  constexpr u32 kLoss = 0x80720000;
  // Rows are eight bytes, the gain word followed by the loss word. Kind 13 therefore has its loss
  // word at 0x803C9CC8 + 104 + 4 = 0x803C9D34, and 32 is the last row before the neutral special's
  // table begins at 0x803C9DD0.
  for (const u32 k : {0u, 13u, 32u}) {
    for (const u32 word : {kLoss, kLoss | 2, 0u}) {
      SCOPED_TRACE(::testing::Message() << k << " " << word);
      PuvelCopy t;
      t.plant(kLossDispatch, {kPointerCall});
      u32 r4 = 0, r5 = 0;
      // The registers are captured inside the callee, because they are part of what it is handed
      // and may change once it returns.
      t.stand_in(kLoss, [&](rt::Cpu& cpu) {
        r4 = cpu.regs.gpr[4];
        r5 = cpu.regs.gpr[5];
      });
      t.f.set_u32(kGainLoss + 8 * k, 0x80730000);  // the gain word is not the one called
      t.f.set_u32(kGainLoss + 8 * k + 4, word);
      // The kind comes in r4 here, not from the fighter's copied-kind word, which this test leaves
      // unset.
      t.f.cpu().regs.gpr[4] = k;
      t.run(kLossDispatch);
      ASSERT_EQ(t.f.calls_to(kLoss).size(), word ? 1u : 0u);
      if (word) {
        EXPECT_EQ(t.f.calls_to(kLoss)[0].arg(3), kGObj);
        // The called function sees the address of its table row in r4 and the table's base in r5.
        // A port that computes the target another way still has to leave both there.
        EXPECT_EQ(r4, kGainLoss + 8 * k);
        EXPECT_EQ(r5, kGainLoss);
      }
    }
  }
}

TEST(PuvelCopyHooks, DrazenUpdateOnlyForItsTwoKinds) {
  // 4 and 30 sit next to the accepted kinds, and 0x80000005 has the low bits of 5, so the
  // comparison has to take the whole word.
  for (const u32 k : {5u, 31u, 4u, 0x80000005u, 0xFFFFFFFFu, 30u}) {
    SCOPED_TRACE(k);
    PuvelCopy t;
    t.plant(kDrazenCheck, {kDrazenUpdate});
    t.kind(k);
    t.run(kDrazenCheck);
    const auto calls = t.f.calls_to(kDrazenUpdate);
    ASSERT_EQ(calls.size(), (k == 5 || k == 31) ? 1u : 0u);
    if (!calls.empty()) {
      EXPECT_EQ(calls[0].arg(3), kGObj);
    }
  }
}

TEST(PuvelCopyFlash, FullChargeByKindWithRoundingAndNaN) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  // Kinds 13 and 16 compare an integer field with a float attribute. The integer is converted as
  // signed, so 0xFFFFFFFD matches -3.0 and not 4294967293.0. It is also rounded to single, so
  // 16777217 becomes 16777216.0 and matches that. A NaN attribute never matches. Kinds 3 and 7
  // stay with integers: 3 against an attribute word, 7 against the constant 6.
  struct Case {
    u32 kind, field, value, attr;  // attr: the offset; its value as bits below
    u32 attr_bits;
    int id;  // -1: no flash
  } const cases[] = {
      {3, 0x22E8, 0x80000005, 0x190, 0x80000005, 58},
      {3, 0x22E8, 0x80000004, 0x190, 0x80000005, -1},
      {7, 0x22E0, 6, 0, 0, 87},
      {7, 0x22E0, 0x80000006, 0, 0, -1},
      {7, 0x22E0, 5, 0, 0, -1},
      {13, 0x22D4, 3, 0x168, std::bit_cast<u32>(3.0f), 54},
      {13, 0x22D4, 0xFFFFFFFD, 0x168, std::bit_cast<u32>(-3.0f), 54},
      {13, 0x22D4, 0xFFFFFFFD, 0x168, std::bit_cast<u32>(4294967293.0f), -1},
      {13, 0x22D4, 16777217, 0x168, std::bit_cast<u32>(16777216.0f), 54},  // rounded to single first
      {13, 0x22D4, 3, 0x168, std::bit_cast<u32>(kNaN), -1},
      {16, 0x22C8, 0, 0x384, 0x80000000, 93},  // -0.0 equals 0
      {16, 0x22C8, 2, 0x384, std::bit_cast<u32>(2.5f), -1},
      {16, 0x22D4, 2, 0x384, std::bit_cast<u32>(2.0f), -1},  // Kerrath's field is not Saxil's
      {4, 0x22E8, 6, 0x190, 6, -1},
      {5, 0x22E0, 6, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.value);
    PuvelCopy t;
    // Four sites are planted although a case makes at most one call.
    t.plant(kFlash, {kColourAnim, kColourAnim, kColourAnim, kColourAnim});
    t.kind(c.kind);
    t.f.set_u32(kFighter + c.field, c.value);
    // An attribute offset of 0 marks a case that needs no attribute, so nothing is written for it.
    if (c.attr) t.f.set_u32(kAttrs + c.attr, c.attr_bits);
    t.run(kFlash);
    const auto calls = t.f.calls_to(kColourAnim);
    ASSERT_EQ(calls.size(), c.id < 0 ? 0u : 1u);
    if (c.id >= 0) {
      // The colour animation takes the fighter itself, while most callees in these tests take the
      // object.
      EXPECT_EQ(calls[0].arg(3), kFighter);
      EXPECT_EQ(calls[0].arg(4), u32(c.id));
      EXPECT_EQ(calls[0].arg(5), 0u);
    }
  }
}

TEST(PuvelCopySwitch, NewKindResetsGainsInstallsItemsAndSoundsOnlyForOne) {
  constexpr u32 kGain = 0x80730000;
  // 2 and 0x80000001 are non-zero and the latter is odd, so neither a truth test nor a test of the
  // low bit would pass in place of a comparison with 1.
  for (const u32 sound : {1u, 0u, 2u, 0x80000001u}) {
    // The low bit set on the gain address must be dropped before the call, and a zero entry skips
    // the gain step without disturbing the others.
    for (const u32 gain : {kGain | 1, 0u}) {
      SCOPED_TRACE(::testing::Message() << sound << " " << gain);
      PuvelCopy t;
      t.plant(kSetKind, {kReset, kPointerCall, kItems, kPlaySfx});
      t.stand_in(kGain);
      t.f.set_u32(kGainLoss + 8 * 31, gain);
      // The loss word of the same row gets a different address, so calling the wrong half of the
      // row shows up in the order of calls.
      t.f.set_u32(kGainLoss + 8 * 31 + 4, 0x80740000);
      // The old kind has to differ from the 31 passed in r4, or the function takes the short path
      // of the next test.
      t.kind(4);
      t.f.cpu().regs.gpr[4] = 31;
      t.f.cpu().regs.gpr[5] = sound;
      t.run(kSetKind);
      std::vector<u32> want = {kReset};
      if (gain) want.push_back(kGain);
      want.push_back(kItems);
      if (sound == 1) want.push_back(kPlaySfx);
      EXPECT_EQ(t.order(), want);
      EXPECT_EQ(t.f.calls_to(kReset)[0].arg(3), kGObj);
      EXPECT_EQ(t.f.calls_to(kReset)[0].arg(4), 31u);
      EXPECT_EQ(t.f.calls_to(kItems)[0].arg(3), kGObj);
      EXPECT_EQ(t.f.calls_to(kItems)[0].arg(4), 31u);
      if (gain) {
        EXPECT_EQ(t.f.calls_to(kGain)[0].arg(3), kGObj);
      }
      if (sound == 1) {
        const auto sfx = t.f.calls_to(kPlaySfx)[0];
        EXPECT_EQ(sfx.arg(3), kFighter);
        EXPECT_EQ(sfx.arg(4), 140019u);
        EXPECT_EQ(sfx.arg(5), 127u);
        EXPECT_EQ(sfx.arg(6), 64u);
      }
      // The kind is stored before the two hook slots. The reset is a recorder here, so its own
      // stores do not appear in this list.
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2238, 0x21E8, 0x21E0}));
      EXPECT_EQ(t.word(0x21E8), kKoHook);
      EXPECT_EQ(t.word(0x21E0), kInterruptHook);
    }
  }
}

TEST(PuvelCopySwitch, SameKindOnlyRepeatsTheSoundAndReinstallsTheHooks) {
  for (const u32 sound : {1u, 0u}) {
    PuvelCopy t;
    t.plant(kSetKind, {kReset, kPointerCall, kItems, kPlaySfx});
    // The current and requested kinds are both 0xFFFFFFFF, far outside the gain and loss table.
    // Equality alone has to choose the short path, with no reset, no gain and no item
    // registration.
    t.kind(0xFFFFFFFF);
    t.f.cpu().regs.gpr[4] = 0xFFFFFFFF;
    t.f.cpu().regs.gpr[5] = sound;
    t.run(kSetKind);
    EXPECT_EQ(t.order(), sound ? std::vector<u32>{kPlaySfx} : std::vector<u32>{});
    if (sound) {
      // This path plays 140022, not the 140019 of a real change of kind.
      EXPECT_EQ(t.f.calls_to(kPlaySfx)[0].arg(4), 140022u);
    }
    // The kind itself is not stored again, but both hooks are put back, which matters because each
    // hook clears its slot when it runs.
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x21E8, 0x21E0}));
  }
}

TEST_F(PuvelCopy, ResetStoresInItsOrderAndMovesTheFloatsAsSingles) {
  f.set_u32(kAttrs + 0x124, 0x7F800001);  // a signalling NaN stays one
  f.set_u32(kAttrs + 0x12C, 0x80000001);  // a negative denormal stays one
  // The filler makes untouched words recognisable. 0x229C and 0x230C still hold it afterwards, so
  // the reset must not become a plain fill of the whole range.
  for (u32 o = 0x2294; o <= 0x230C; o += 4) f.set_u32(kFighter + o, 0xEEEEEEEE);
  f.cpu().regs.gpr[4] = 0x55;
  run(kReset);
  // The order is not ascending: after 0x2298 the stores jump to 0x22EC through 0x22FC and then
  // come back to 0x22A0. With the ten words from 0x22C4 and the last three, 29 stores are
  // expected.
  std::vector<u32> want = {0x2294, 0x2298, 0x22EC, 0x22F0, 0x22F4, 0x22F8, 0x22FC, 0x22A0,
                           0x22A4, 0x22A8, 0x22AC, 0x22B0, 0x22B4, 0x22B8, 0x22BC, 0x22C0};
  for (u32 o = 0x22C4; o <= 0x22E8; o += 4) want.push_back(o);
  for (const u32 o : {0x2300u, 0x2304u, 0x2308u}) want.push_back(o);
  EXPECT_EQ(store_offsets(), want);
  EXPECT_EQ(word(0x2294), 9u);
  EXPECT_EQ(word(0x2298), 9u);
  EXPECT_EQ(word(0x229C), 0xEEEEEEEEu);
  // The bits must arrive unchanged. A conversion that quiets the NaN would give 0x7FC00001
  // instead.
  EXPECT_EQ(word(0x22B0), 0x7F800001u);
  EXPECT_EQ(word(0x22B4), 0x80000001u);
  EXPECT_EQ(word(0x22F4), 0u);
  // 0x3F800000 is 1.0 as a single, so these three words start at one and not at zero.
  for (const u32 o : {0x22B8u, 0x22BCu, 0x22C0u}) EXPECT_EQ(word(o), 0x3F800000u);
  EXPECT_EQ(word(0x2300), 1u);
  EXPECT_EQ(word(0x2304), 3u);
  EXPECT_EQ(word(0x230C), 0xEEEEEEEEu);
}

TEST(PuvelCopyItems, EveryKindRegistersItsHatSlotsWords) {
  // An empty item list means that no registration call may be made. That covers kinds without
  // items as well as values beyond the table, such as 0xFFFFFFFF.
  struct Row {
    u32 kind;
    std::vector<std::pair<u32, u32>> items;  // descriptor offset, item kind
  };
  const std::vector<Row> rows = {
      {0, {{0xC, 130}}},
      {1, {{0xC, 136}, {0x10, 138}}},
      {5, {{0xC, 154}}},
      {6, {{0xC, 140}, {0x10, 142}}},
      {7, {{0xC, 152}, {0x10, 153}}},
      {8, {{0xC, 145}, {0x10, 146}}},
      {9, {{0xC, 134}, {0x10, 135}}},
      {10, {{0xC, 133}}},
      {12, {{0xC, 147}, {0x10, 148}}},
      {13, {{0xC, 151}}},
      {14, {{0x20, 157}}},
      {16, {{0x18, 144}}},
      {17, {{0xC, 132}}},
      {20, {{0xC, 141}, {0x10, 143}}},
      {21, {{0xC, 131}}},
      {22, {{0x18, 137}, {0x1C, 139}}},
      {23, {{0xC, 149}, {0x10, 150}}},
      {24, {{0x20, 155}, {0x24, 156}}},
      {31, {{0xC, 154}}},
      {2, {}},
      {3, {}},
      {4, {}},
      {11, {}},
      {15, {}},
      {18, {}},
      {19, {}},
      {25, {}},
      {26, {}},
      {27, {}},
      {30, {}},
      {32, {}},
      {0xFFFFFFFF, {}},
      {0x80000000, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    PuvelCopy t;
    t.plant(kItems, {kItemData, kItemData});
    // Each descriptor word encodes the kind and offset it was planted at, so an argument shows
    // where it was read. For kind 6 at offset 0x10 the word is 0x80800610.
    for (u32 k = 0; k < 33; ++k) {
      const u32 d = 0x80750000 + 0x100 * k;
      t.f.set_u32(kHatTable + 4 * k, d);
      for (u32 o = 0; o < 0x28; o += 4) t.f.set_u32(d + o, 0x80800000 | (k << 8) | o);
    }
    t.f.cpu().regs.gpr[4] = r.kind;
    t.run(kItems, 0xDEAD0000);  // r3 is not read
    const auto calls = t.f.calls_to(kItemData);
    // Has to stop the case on a mismatch, because the loop below indexes the expected items by
    // call number.
    ASSERT_EQ(calls.size(), r.items.size());
    for (u32 i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), 0x80800000 | (r.kind << 8) | r.items[i].first) << i;
      EXPECT_EQ(calls[i].arg(4), r.items[i].second) << i;
    }
  }
}

TEST(PuvelCopyCleanUps, EveryKindCallsItsExitAndInterruptionFunctions) {
  // Exit and interruption call the same functions for each kind listed except 16, where each has
  // its own. The expected lists are therefore kept apart.
  struct Row {
    std::vector<u32> kinds;
    std::vector<u32> exit, interrupt;
  };
  const std::vector<Row> rows = {
      {{1, 22}, {kQn}, {kQn}},
      {{3}, {kFw}, {kFw}},
      {{6, 20}, {kHtA, kHtB}, {kHtA, kHtB}},
      {{7}, {kVm}, {kVm}},
      {{8}, {kBk}, {kBk}},
      {{9}, {kQs}, {kQs}},
      {{10}, {kDu}, {kDu}},
      {{13}, {kKh}, {kKh}},
      {{14}, {kUvA, kUvB}, {kUvA, kUvB}},
      {{16}, {kSxExit}, {kSxInterrupt}},
      {{24}, {kLt}, {kLt}},
      {{0, 2, 4, 5, 11, 12, 15, 17, 21, 23, 31, 32, 0xFFFFFFFF, 0x80000001}, {}, {}},
  };
  const std::vector<u32> all = {kQn, kFw, kHtA, kHtB, kVm, kBk, kQs, kDu, kKh, kUvA, kUvB, kSxExit, kSxInterrupt, kLt};
  for (const Row& r : rows) {
    for (const u32 k : r.kinds) {
      for (const auto& [fn, want] : {std::pair{kExit, r.exit}, std::pair{kInterrupt, r.interrupt}}) {
        SCOPED_TRACE(::testing::Message() << k << " " << fn);
        PuvelCopy t;
        // Sites are planted in the same order for both functions. They differ in the one entry
        // that belongs to kind 16.
        t.plant(fn,
                {kQn, kFw, kHtA, kHtB, kVm, kBk, kQs, kDu, kKh, kUvA, kUvB, fn == kExit ? kSxExit : kSxInterrupt, kLt});
        // All fourteen callees get recorders, including the one that belongs to the other
        // function, so calling the wrong variant for kind 16 is recorded as a wrong target.
        for (const u32 callee : all) t.stand_in(callee);
        t.kind(k);
        t.run(fn);
        EXPECT_EQ(t.order(), want);
        for (const u32 callee : want) EXPECT_EQ(t.f.calls_to(callee)[0].arg(3), kGObj);
      }
    }
  }
}

TEST(PuvelCopyQuery, YesForItsFiveKindsOnly) {
  for (const u32 query : {kQuery1, kQuery2}) {
    // Goes past kind 32, the last table row, so small values beyond the tables are shown to answer
    // 0 as well.
    for (u32 k = 0; k < 40; ++k) {
      PuvelCopy t;
      t.kind(k);
      t.run(query);
      const bool yes = k == 2 || k == 7 || k == 10 || k == 11 || k == 13;
      EXPECT_EQ(t.f.cpu().regs.gpr[3], yes ? 1u : 0u) << query << " " << k;
    }
    // These keep the low bits of accepted kinds or are their negatives, for example 0x8000000D for
    // 13 and 0xFFFFFFFE for -2. A range check or shift that loses the high bits would wrongly
    // answer 1.
    for (const u32 k : {0xFFFFFFFEu, 0x80000002u, 0x8000000Du, 0x10000007u, 0xFFFFFFF9u}) {
      PuvelCopy t;
      t.kind(k);
      t.run(query);
      EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u) << query << " " << k;
    }
  }
}

TEST(PuvelCopyBounce, TimerCountsHoldsAndTriesTheEffectAtZero) {
  // A non-zero count is decremented and the effect is not tried, even when the count reaches zero:
  // count 1 with contact 0x800 stores 0 and then 5, without an effect. The effect is tried when
  // the count is already zero on entry. The four contact bits 0x20, 0x800, 0x4000 and 0x10000 set
  // the count to 5. The decrement has no signed check, so 0x80000000 becomes 0x7FFFFFFF.
  struct Case {
    u32 kind, count, contact;
    bool effect;
    std::vector<std::pair<u32, u32>> stores;  // offset, value
  } const cases[] = {
      {4, 3, 0, false, {{0x228C, 2}}},
      {4, 1, 0x800, false, {{0x228C, 0}, {0x228C, 5}}},
      {4, 0, 0, true, {}},
      {4, 0, 0x10000, true, {{0x228C, 5}}},
      {4, 0, 0x4000, true, {{0x228C, 5}}},
      {4, 0, 0x20, true, {{0x228C, 5}}},
      {4, 0, 0xFFFEB7DF, true, {}},  // every bit but the four
      {4, 0x80000000, 0, false, {{0x228C, 0x7FFFFFFF}}},
      {4, 0xFFFFFFFF, 0, false, {{0x228C, 0xFFFFFFFE}}},
      {5, 0, 0x800, false, {}},
      {0x80000004, 3, 0x800, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.count << " " << c.contact);
    PuvelCopy t;
    t.plant(kBounceTimer, {kBounce});
    t.f.set_u32(kFighter + 0x4, c.kind);
    t.f.set_u32(kFighter + 0x228C, c.count);
    t.f.set_u32(kFighter + 0x824, c.contact);
    t.run(kBounceTimer);
    const auto tries = t.f.calls_to(kBounce);
    ASSERT_EQ(tries.size(), c.effect ? 1u : 0u);
    if (c.effect) {
      EXPECT_EQ(tries[0].arg(3), kGObj);
    }
    // Compares addresses, values and order, so the double store in the count 1 case cannot be
    // folded into one.
    std::vector<std::string> want;
    for (const auto& [o, v] : c.stores) want.push_back(fmt::format("{:08X}: {:08X}", kFighter + o, v));
    EXPECT_EQ(t.fighter_stores(), want);
  }
}

TEST(PuvelCopyBounce, EffectSpawnsForTheFirstNewContactAtItsOffset) {
  // A contact counts as new when the earlier flags lack its whole group, not just the same bit:
  // 0x40 before already blocks 0x800 now. With 0x820 now and 0xFC0 before, the first case is
  // blocked, but none of the low six bits were set, so 0x20 spawns as case 1. At most one effect
  // is spawned, the first that qualifies.
  struct Case {
    u32 now, before;
    int which;  // -1: none; 0..3 the case
  } const cases[] = {
      {0x820, 0, 0},   {0x800, 0x40, -1},     {0x820, 0xFC0, 1},    {0x820, 0xFFF, -1},
      {0x4000, 0, 2},  {0x4000, 0x2000, -1},  {0x14000, 0x4000, 3}, {0x10000, 0x8000, -1},
      {0x10000, 0, 3}, {0x14820, 0x18FFF, 2}, {0, 0, -1},           {0xFFFEB7DF, 0, -1},
  };
  // Offsets of the fields that supply x and y for each case. A zero in x means that no field is
  // read and 0.0 is expected.
  const u32 x[] = {0x7AC, 0x7A4, 0, 0}, y[] = {0x7B0, 0x7A8, 0x798, 0x7A0};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.now << " " << c.before);
    PuvelCopy t;
    // Each case spawns and returns from its own site, in the order tried.
    t.plant(kBounce, {kSpawnAsync, kSpawnAsync, kSpawnAsync, kSpawnAsync});
    f32 seen[3] = {};
    u32 r8 = 0;
    // The vector is read during the call because it lives in the caller's stack frame, which is
    // gone once the function returns.
    t.stand_in(kSpawnAsync, [&](rt::Cpu& cpu) {
      r8 = cpu.regs.gpr[8];
      for (u32 i = 0; i < 3; ++i) seen[i] = std::bit_cast<f32>(rt::read32(cpu, r8 + 4 * i));
    });
    // The six values are all different, so taking a coordinate from the wrong field changes the
    // result.
    const f32 values[] = {1.5f, -2.25f, 3.125f, -4.0f, 5.5f, -6.75f};
    const u32 offsets[] = {0x798, 0x7A0, 0x7A4, 0x7A8, 0x7AC, 0x7B0};
    for (u32 i = 0; i < 6; ++i) t.f.set_f32(kFighter + offsets[i], values[i]);
    t.f.set_u32(kFighter + 0x824, c.now);
    t.f.set_u32(kFighter + 0x828, c.before);
    // Taken before the run, since the expected vector address is worked out from the stack pointer
    // on entry: a frame of 48 bytes with the vector 32 bytes into it.
    const u32 sp = t.f.cpu().regs.gpr[1];
    t.run(kBounce);
    const auto calls = t.f.calls_to(kSpawnAsync);
    const int which = c.which;
    ASSERT_EQ(calls.size(), which < 0 ? 0u : 1u);
    if (which < 0) continue;
    const auto& s = calls[0];
    EXPECT_EQ(s.arg(3), kGObj);
    EXPECT_EQ(s.arg(4), kFighter + 0x60C);
    EXPECT_EQ(s.arg(5), 2u);
    EXPECT_EQ(s.arg(6), 1182u);
    EXPECT_EQ(s.arg(7), puvel_special_test::kJoint0);
    // Site n is at kBounce + 4 * n and the call returns to the next word, so case 2 has to return
    // to kBounce + 12.
    EXPECT_EQ(s.lr, kBounce + 4 * u32(which) + 4);
    EXPECT_EQ(r8, sp - 48 + 32);
    EXPECT_FALSE(s.float_args());
    EXPECT_EQ(seen[0], x[which] ? t.field(x[which]) : 0.0f);
    EXPECT_EQ(seen[1], t.field(y[which]));
    EXPECT_EQ(seen[2], 0.0f);
  }
}

TEST(PuvelCopyBounce, SpawnAtPassesTheCallersVectorForPuvelOnly) {
  for (const u32 k : {4u, 3u, 0x80000004u}) {
    PuvelCopy t;
    t.plant(kBounceAt, {kSpawnAsync});
    t.f.set_u32(kFighter + 0x4, k);
    t.f.cpu().regs.gpr[4] = 0x80760010;
    t.run(kBounceAt);
    const auto calls = t.f.calls_to(kSpawnAsync);
    ASSERT_EQ(calls.size(), k == 4 ? 1u : 0u) << k;
    if (k != 4) continue;
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), kFighter + 0x60C);
    EXPECT_EQ(calls[0].arg(5), 2u);
    EXPECT_EQ(calls[0].arg(6), 1182u);
    EXPECT_EQ(calls[0].arg(7), puvel_special_test::kJoint0);
    // The pointer is passed through unchanged from r4 to r8. Nothing is stored at that address, so
    // the pointer itself is what is compared.
    EXPECT_EQ(calls[0].arg(8), 0x80760010u);
    EXPECT_FALSE(calls[0].float_args());
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_copy_test
