// The load-time initialisation of a fighter from its spawn descriptor and
// player slot (costume, colour, slot flags, kind tables, the defaults a
// spawn does not reset), the input reset, and the hitlag release request.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <utility>
#include <vector>

#include "ppc/fp_single.h"
#include "sub24d_fighter.h"
#include "testing/fatal_text.h"

namespace korv::game::sub24 {
namespace {

// Checks three routines that write the fighter record, mainly the one that fills it from a spawn
// descriptor and from queries about the player slot. The Load fixture fills the record with a
// known byte, plants the descriptor and the tables of one kind, and answers the queries from its
// own fields; run() then returns the log of writes. Expected results are lists of Store entries,
// which serve three ways: as final byte values, as store order and as store widths. Because the
// input reset list is also part of the load defaults, a change to it affects the tests of both
// routines.
constexpr u32 kInitLoad = 0x80068914, kResetInput = 0x80068854, kSetFlag = 0x8006CFBC;
constexpr u32 kModelScale = 0x80033ACC, kPadPort = 0x8003345C, kSubColor = 0x80033284, kBit5 = 0x80035934,
              kBit6 = 0x80035A2C, kBit7 = 0x80035B24, kMore1 = 0x80035C90, kMore2 = 0x80034634, kMore6 = 0x80034A14,
              kAE0 = 0x80034B0C, kCostume = 0x80033198, kTeam = 0x80033370, kCo0FA0 = 0x800D0FA0;
// The tables are indexed by kind with different strides. For kind 13 the costume entry is at 8 *
// 13 = 0x68, with its count byte at 0x6C, while the data and state tables use 4 * 13 = 0x34.
constexpr u32 kCostumeLists = 0x803C0EC0, kDataList = 0x804598B8, kStateTables = 0x803C12E0;
constexpr u32 kDesc = 0x80870000, kKindData = 0x80871000;
constexpr u32 kKind = 13;
constexpr u8 kSlot = 3;

// One store of a table: a field of `width` bytes, or one bit (mask) of a byte.
struct Store {
  // Byte offset from the start of the fighter record.
  u32 offset;
  u32 width;  // 0 for a bit
  u32 value;  // for a bit: 0 or 1
  // Used when width is 0: the bits of the byte to set or clear, the rest keeping their earlier
  // value.
  u8 mask = 0;
};
// The aggregate order is offset, width, value, mask, so set lands in value and the zero width
// marks the entry as a bit. bit(0x221F, 0x10, 0) means clear 0x10 in that byte.
constexpr Store bit(u32 byte, u8 mask, u32 set) { return {byte, 0, set, mask}; }
constexpr Store f32z(u32 offset) { return {offset, 4, 0}; }
constexpr Store u32v(u32 offset, u32 v) { return {offset, 4, v}; }
constexpr Store u8v(u32 offset, u32 v) { return {offset, 1, v}; }

// The sequence is the expected store order, not just a set of fields, so entries must not be
// sorted. The twelve bytes 0x670 to 0x67B get 254 and the sixteen bytes 0x67C to 0x68B get 255.
// The words at 0x630, 0x634, 0x648, 0x64C, 0x658 and 0x664 are left out on purpose: the reset must
// not touch them.
const std::vector<Store> kInputReset = {
    f32z(0x62C),      f32z(0x628),      f32z(0x624),      f32z(0x620),      f32z(0x644),      f32z(0x640),
    f32z(0x63C),      f32z(0x638),      f32z(0x654),      f32z(0x650),      u32v(0x660, 0),   u32v(0x66C, 0),
    u32v(0x668, 0),   u32v(0x65C, 0),   u8v(0x672, 254),  u8v(0x671, 254),  u8v(0x670, 254),  u8v(0x675, 254),
    u8v(0x674, 254),  u8v(0x673, 254),  u8v(0x678, 254),  u8v(0x677, 254),  u8v(0x676, 254),  u8v(0x67B, 254),
    u8v(0x67A, 254),  u8v(0x679, 254),  u8v(0x68B, 255),  u8v(0x68A, 255),  u8v(0x689, 255),  u8v(0x688, 255),
    u8v(0x687, 255),  u8v(0x686, 255),  u8v(0x685, 255),  u8v(0x684, 255),  u8v(0x683, 255),  u8v(0x680, 255),
    u8v(0x67F, 255),  u8v(0x682, 255),  u8v(0x681, 255),  u8v(0x67E, 255),  u8v(0x67D, 255),  u8v(0x67C, 255),
};

// Joins three runs in store order: the six saved input words, the whole input reset, then the
// remaining fields and flag bits. The order test compares against this sequence entry by entry.
std::vector<Store> load_defaults() {
  std::vector<Store> out{f32z(0x634), f32z(0x630), f32z(0x64C), f32z(0x648), f32z(0x658), u32v(0x664, 0)};
  out.insert(out.end(), kInputReset.begin(), kInputReset.end());
  const std::vector<Store> rest{
      u32v(0x594, 0),    u8v(0x21FC, 1),    bit(0x221E, 0x80, 0), bit(0x221E, 0x40, 0), bit(0x221E, 0x20, 0),
      bit(0x221F, 0x40, 0), bit(0x221F, 0x20, 0), {0x209A, 2, 0},  bit(0x221E, 0x04, 0), bit(0x221F, 0x80, 0),
      u32v(0x21EC, 0),   bit(0x221D, 0x10, 0), bit(0x221D, 0x08, 0), bit(0x221F, 0x10, 0), bit(0x2220, 0x80, 0),
      bit(0x2220, 0x40, 0), bit(0x2220, 0x20, 0), bit(0x2221, 0x20, 0), bit(0x2229, 0x04, 0), bit(0x2229, 0x02, 0),
      bit(0x2229, 0x01, 0), bit(0x222A, 0x80, 0), bit(0x222A, 0x40, 0), bit(0x2228, 0x04, 0), bit(0x2228, 0x02, 0),
      bit(0x2221, 0x10, 0), bit(0x2222, 0x80, 0), bit(0x2222, 0x40, 0), bit(0x2222, 0x08, 0), bit(0x2222, 0x04, 0),
      bit(0x2222, 0x02, 0), bit(0x2223, 0x40, 0), f32z(0x40),       bit(0x2224, 0x01, 0), u32v(0x60C, 0),
      bit(0x2225, 0x10, 0), bit(0x2228, 0x20, 0), bit(0x2226, 0x80, 0), bit(0x2226, 0x40, 0), bit(0x2227, 0x80, 0),
      bit(0x2224, 0x80, 0), u8v(0x2135, 255),  u32v(0x2184, 0),   bit(0x2229, 0x10, 0),
  };
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// The record as a fill of `fill` with the stores applied.
std::map<u32, u8> applied(const std::vector<Store>& stores, u8 fill) {
  std::map<u32, u8> bytes;
  for (const Store& s : stores) {
    if (s.width == 0) {
      // The fill seeds a byte the first time a bit of it is named, and later bits build on the
      // result. Byte 0x221E with fill 0xA5 loses 0x80, 0x40, 0x20 and 0x04 in the defaults: 0xA5
      // becomes 0x25, stays there, then 0x05, then 0x01.
      auto [it, fresh] = bytes.try_emplace(s.offset, fill);
      it->second = s.value ? u8(it->second | s.mask) : u8(it->second & ~s.mask);
    } else {
      // Splits the value most significant byte first, as the big-endian record holds it: a
      // four-byte store shifts by 24, 16, 8 and 0. Unlike a bit, it overwrites whatever the map
      // held.
      for (u32 i = 0; i < s.width; ++i) bytes[s.offset + i] = u8(s.value >> (8 * (s.width - 1 - i)));
    }
  }
  return bytes;
}
std::vector<u32> offsets_of(const std::vector<Store>& stores) {
  // Repeated offsets are kept, since several bits of one byte are expected as separate stores.
  std::vector<u32> out;
  for (const Store& s : stores) out.push_back(s.offset);
  return out;
}
// (offset, bytes) of each store: a bit is a byte store.
std::vector<std::pair<u32, u32>> widths_of(const std::vector<Store>& stores) {
  std::vector<std::pair<u32, u32>> out;
  for (const Store& s : stores) out.emplace_back(s.offset, s.width == 0 ? 1 : s.width);
  return out;
}

// Sets up everything one load reads. Its stubs look at the answer fields when they are called, so
// a test may change those fields between construction and run(). Sites 10 and 11 are the report
// and the assert, which a normal load does not reach.
struct Load : FighterFixture {
  // The slot's answers.
  u32 pad_port = 0xFFFFFF02, sub_color = 0x100, costume = 2, team = 0x0301;
  // One answer per flag query, in call order. The low bit decides, whatever stands above it:
  // 0xFFFFFFFE counts as clear, 0x11 and 0x41 as set. The sixth answer supplies two bits.
  u32 flag_answers[7] = {1, 0xFFFFFFFE, 3, 0, 0x11, 2, 0x41};

  // ported_costume: the slot's costume from the player unit's own accessor.
  explicit Load(u8 fill = 0xA5, bool ported_costume = false) {
    // Registered first: the stand-ins below replace its other accessors.
    if (ported_costume) f.register_unit("vantor/pl/player");
    plant_sites(kInitLoad, {kModelScale, kPadPort, kSubColor, kBit5, kBit6, kBit7, kMore1, kMore2, kMore6, kAE0,
                            kOSReport, kAssert, kCostume, kTeam, kCo0FA0});
    stub_all({kOSReport, kCo0FA0});
    stub_assert_stop(f);
    // 1.1 has no exact single form, so the stored word shows whether the result was rounded to
    // single precision.
    f.stub(kModelScale, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 1.1; });
    f.stub(kPadPort, [this](rt::Cpu& c) { c.regs.gpr[3] = pad_port; });
    f.stub(kSubColor, [this](rt::Cpu& c) { c.regs.gpr[3] = sub_color; });
    const u32 flags[] = {kBit5, kBit6, kBit7, kMore1, kMore2, kMore6, kAE0};
    for (u32 i = 0; i < 7; ++i) f.stub(flags[i], [this, i](rt::Cpu& c) { c.regs.gpr[3] = flag_answers[i]; });
    if (!ported_costume) f.stub(kCostume, [this](rt::Cpu& c) { c.regs.gpr[3] = costume; });
    f.stub(kTeam, [this](rt::Cpu& c) { c.regs.gpr[3] = team; });
    // A known byte everywhere makes untouched fields recognisable and gives flag bytes a defined
    // starting value.
    f.set_bytes(kFighter, std::vector<u8>(0x23EC, fill));
    f.set_u32(kDesc, kKind);
    f.set_u8(kDesc + 4, kSlot);
    f.set_u8(kDesc + 5, 0x9C);
    f.set_u8(kDesc + 6, 0x80);
    f.set_u8(kCostumeLists + 8 * kKind + 4, 5);
    f.set_u32(kDataList + 4 * kKind, kKindData);
    // A marker in the next kind's entry, so an index one too high gives a visibly wrong pointer.
    f.set_u32(kDataList + 4 * (kKind + 1), 0xBAD00000);
    f.set_u32(kKindData + 0x0C, 0x80AB0C0C);
    f.set_u32(kKindData + 0x10, 0x80AB1010);
    f.set_u32(kStateTables + 4 * kKind, 0x80AC0000);
    // Sub-colour entries n = 1 to 4: red, green, blue, alpha.
    const u8 colors[4][4] = {{10, 20, 30, 255}, {255, 200, 1, 128}, {90, 80, 70, 0}, {255, 255, 255, 1}};
    // The table row n here is sub-colour n + 1, whose entry starts at 0x6D8 + 4 * (n + 1).
    // Sub-colour 1 is therefore at 0x6DC, and nothing is planted for sub-colour 0.
    for (u32 n = 0; n < 4; ++n)
      for (u32 i = 0; i < 4; ++i) f.set_u8(kCommon + 0x6D8 + 4 * (n + 1) + i, colors[n][i]);
  }
  mem::WriteLog run() {
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = kDesc;
    return f.call(kInitLoad);
  }
  static u32 at(u32 n) { return site(kInitLoad, n); }
};

TEST(FighterLoad, CopiesTheDescriptorAndTheSlotThenSetsTheDefaults) {
  // The two fills are bitwise complements, so each flag bit starts as 1 in one pass and 0 in the
  // other. A bit the load forgot to write would be wrong in one of them.
  for (const u8 fill : {u8(0xA5), u8(0x5A)}) {
    SCOPED_TRACE(int(fill));
    Load t(fill);
    if (fill == 0x5A) {
      // Flips the deciding bit of every answer, so each slot flag is seen both set and clear. The
      // two-bit answer is then forced from 2 to 1, which swaps its two bits.
      for (u32& a : t.flag_answers) a ^= 1;
      t.flag_answers[5] = 1;
      t.f.set_u8(kDesc + 6, 0x7F);  // not a sub-fighter
    }
    const mem::WriteLog log = t.run();
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(t.word(fighter::kind), kKind);
    EXPECT_EQ(t.byte(fighter::player_slot), kSlot);
    // The record bit 0x08 follows the top bit of descriptor byte 6. 0x80 has that bit alone and
    // 0x7F has all the others, so no other bit can stand in for it.
    EXPECT_EQ(t.byte(0x221F) & 0x08, fill == 0xA5 ? 0x08 : 0);
    EXPECT_EQ(t.word(fighter::player_model_scale), ppc::stfs_bits(1.1));
    EXPECT_EQ(t.byte(fighter::spawn_x5), 0x9C);
    EXPECT_EQ(t.byte(fighter::pad_port), 0x02);
    EXPECT_EQ(t.byte(fighter::color_variant), 0x00);
    EXPECT_EQ(t.byte(fighter::costume_id), 2);
    EXPECT_EQ(t.byte(fighter::team), 0x01);
    EXPECT_EQ(t.word(fighter::gobj), kGObj);
    EXPECT_EQ(t.word(fighter::kind_data), kKindData);
    EXPECT_EQ(t.word(0x2CC), 0u);
    EXPECT_EQ(t.word(0x2D0), 0u);
    EXPECT_EQ(t.word(fighter::common_state_count), 341u);
    EXPECT_EQ(t.word(fighter::common_state_table), 0x803C2800u);
    EXPECT_EQ(t.word(fighter::kind_state_table), 0x80AC0000u);
    EXPECT_EQ(t.word(fighter::kind_data_0c), 0x80AB0C0Cu);
    EXPECT_EQ(t.word(fighter::kind_data_10), 0x80AB1010u);
    // Sub-colour 0: the colour stays as it was.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(t.byte(fighter::color_variant_rgba + i), fill) << i;

    // The slot flags, one bit each from the low bit of the answer (two for
    // the two-bit field).
    const auto& a = t.flag_answers;
    struct Flag {
      u32 byte;
      u8 mask;
      bool set;
    };
    const Flag slot_flags[] = {{0x2223, 0x02, bool(a[0] & 1)}, {0x2226, 0x10, bool(a[1] & 1)},
                               {0x2226, 0x02, bool(a[2] & 1)}, {0x2225, 0x04, bool(a[3] & 1)},
                               {0x2225, 0x01, bool(a[4] & 1)}, {0x2228, 0x10, bool(a[5] & 2)},
                               {0x2228, 0x08, bool(a[5] & 1)}, {0x2229, 0x40, bool(a[6] & 1)}};
    // Slot flags and defaults share bytes, so they are applied together in store order. Byte
    // 0x2226 with fill 0xA5: 0x10 is cleared (no change), 0x02 is set to give 0xA7, then the
    // defaults clear 0x80 and 0x40, leaving 0x27.
    std::vector<Store> all{bit(0x221F, 0x08, fill == 0xA5)};
    for (const Flag& s : slot_flags) all.push_back(bit(s.byte, s.mask, s.set));
    const std::vector<Store> defaults = load_defaults();
    all.insert(all.end(), defaults.begin(), defaults.end());
    for (const auto& [offset, want] : applied(all, fill)) {
      SCOPED_TRACE(::testing::Message() << std::hex << offset);
      EXPECT_EQ(t.byte(offset), want);
    }
    // The saved input copies are cleared by the load itself.
    for (const u32 o : {0x630u, 0x634u, 0x648u, 0x64Cu, 0x658u, 0x664u}) EXPECT_EQ(t.word(o), 0u) << o;

    // Store order: the copies, the slot flags, the costume and tables, then
    // the defaults (the two-bit field may be one store or two).
    std::vector<u32> want{0x04, 0x0C, 0x221F, 0x34, 0x61C, 0x618, 0x61A, 0x2223, 0x2226, 0x2226, 0x2225, 0x2225,
                          0x2228, 0x2229, 0x619, 0x61B, 0x00, 0x10C, 0x2CC, 0x2D0, 0x18, 0x1C, 0x20, 0x24, 0x28};
    const std::vector<u32> tail = offsets_of(defaults);
    want.insert(want.end(), tail.begin(), tail.end());
    std::vector<u32> got = record_stores(log);
    // Folds a split two-bit store at 0x2228 into one so that both forms match. The limit of 20
    // confines this to the slot flags, where the pair begins at index 12; the defaults also write
    // 0x2228 twice in a row, and those two must both remain.
    for (u32 i = 0; i + 1 < got.size(); ++i) {
      if (got[i] == 0x2228 && got[i + 1] == 0x2228 && i < 20) got.erase(got.begin() + i + 1);
    }
    EXPECT_EQ(got, want);
    // The defaults, each with the width of its field.
    const auto widths = record_store_widths(log);
    // Guards the iterator subtraction on the next line, which would step before the beginning if
    // the log were shorter than the defaults.
    ASSERT_GE(widths.size(), defaults.size());
    const std::vector<std::pair<u32, u32>> last(widths.end() - defaults.size(), widths.end());
    EXPECT_EQ(last, widths_of(defaults));
  }
}

TEST(FighterLoad, AsksTheSlotInOrderReadingTheSlotAfresh) {
  Load t;
  // The model-scale query moves the record to slot 1: every later query
  // asks slot 1.
  t.f.stub(kModelScale, [&t](rt::Cpu& c) {
    c.regs.fpr[1].ps0 = 1.0;
    // Changes the record in the middle of the load. A slot number kept in a register from the
    // descriptor would still be 3 in the later queries, where 1 is expected.
    t.set_byte(fighter::player_slot, 1);
  });
  t.run();
  const std::vector<u32> want{kModelScale, kPadPort, kSubColor, kBit5, kBit6,   kBit7,  kMore1,
                              kMore2,      kMore6,   kAE0,      kCostume, kTeam, kCo0FA0};
  ASSERT_EQ(t.order(), want);
  // Skips 10 and 11, the sites of the report and the assert. The last call, at site 14, is the one
  // that takes the GObj instead of a slot number.
  const u32 sites[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14};
  const auto& c = t.f.calls();
  for (u32 n = 0; n < c.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(c[n].arg(3), n == 12 ? kGObj : n == 0 ? u32(kSlot) : 1u);
    EXPECT_EQ(c[n].lr, Load::at(sites[n]));
    EXPECT_EQ(c[n].sp, testing::kStackTop - 40);
  }
}

TEST(FighterLoad, TheSubColourIsScaledByItsAlpha) {
  struct Case {
    u32 sub_color;
    u8 rgba[4];
  };
  // Products are divided by 255 and truncated: in the second case 200 * 128 / 255 is 100.39 and
  // gives 100, and 1 * 128 / 255 is 0.50 and gives 0. The alpha is stored unscaled. In the last
  // case 255 * 1 / 255 gives 1 for each colour.
  const Case cases[] = {
      {1, {10, 20, 30, 255}},      // alpha 255: the table colour
      {2, {128, 100, 0, 128}},     // 255 * 128 / 255, 200 * 128 / 255, 1 * 128 / 255
      {3, {0, 0, 0, 0}},           // alpha 0
      {0xFFFFFF04, {1, 1, 1, 1}},  // the low byte counts
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sub_color);
    Load t;
    t.sub_color = k.sub_color;
    t.run();
    EXPECT_EQ(t.byte(fighter::color_variant), u8(k.sub_color));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(t.byte(fighter::color_variant_rgba + i), k.rgba[i]) << i;
  }
}

TEST(FighterLoad, ACostumeOutsideTheKindsCountFallsBackToZero) {
  struct Case {
    u32 costume;
    u8 count, want;
  };
  // A costume is kept when it is below the count, so 4 of 5 stays and 5 of 5 becomes 0. 200 of 255
  // shows that the count is not read as a signed byte. 0x101 is compared as a whole: cut to its
  // low byte it would be 1, which is below 255 and would be kept. A count of zero still yields
  // costume 0.
  for (const Case k : {Case{4, 5, 4}, Case{5, 5, 0}, Case{6, 5, 0}, Case{0, 5, 0}, Case{200, 255, 200},
                       Case{0x101, 255, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.costume << " of " << int(k.count));
    Load t;
    t.costume = k.costume;
    t.f.set_u8(kCostumeLists + 8 * kKind + 4, k.count);
    t.run();
    EXPECT_EQ(t.byte(fighter::costume_id), k.want);
  }
}

// A negative costume number indexes no costume list entry: it falls back to
// costume 0 like one at or above the count.
TEST(FighterLoad, ANegativeCostumeFallsBackToZero) {
  // The second value has a low byte of 1, which is below the count of 5, so the fallback must come
  // from the full word and not from its low byte.
  for (const u32 costume : {0xFFFFFFFFu, 0x80000001u}) {
    SCOPED_TRACE(costume);
    Load t;
    t.costume = costume;
    t.run();
    EXPECT_EQ(t.byte(fighter::costume_id), 0);
  }
}

// The slot's costume byte through the player unit's accessor, nothing in
// between: the accessor widens it unsigned, so a byte at or above 0x80 is
// kept when the kind has that many costumes and falls back to 0 otherwise,
// never read as a negative number.
TEST(FighterLoad, TheSlotsCostumeByteArrivesZeroExtendedFromThePlayerUnit) {
  // Each slot's block is 0xE90 bytes long. For slot 3 the sum is 0x80453080 + 0x2BB0 + 0x44 =
  // 0x80455C74.
  constexpr u32 kCostumeByte = 0x80453080 + 0xE90 * kSlot + 0x44;
  struct Case {
    u8 stored, count, want;
  };
  // 0xFE of 0xFF is the highest number that can be kept. 0xFF of 0xFF falls back because it equals
  // the count, which a sign-extended reading would not distinguish from -1.
  for (const Case k : {Case{4, 5, 4}, Case{0x7F, 0xFF, 0x7F}, Case{0x80, 0xFF, 0x80}, Case{0xFE, 0xFF, 0xFE},
                       Case{0xFF, 0xFF, 0}, Case{0x80, 6, 0}, Case{0xFF, 6, 0}}) {
    SCOPED_TRACE(::testing::Message() << int(k.stored) << " of " << int(k.count));
    Load t(0xA5, true);
    t.f.set_u8(kCostumeByte, k.stored);
    t.f.set_u8(kCostumeLists + 8 * kKind + 4, k.count);
    t.run();
    EXPECT_EQ(t.byte(fighter::costume_id), k.want);
  }
}

TEST(FighterLoad, ASubColourAboveFourStops) {
  // 5 is the first value past the last entry, and 0x1FF keeps a low byte of 255, so it stays out
  // of range after the cut to a byte.
  for (const u32 sub_color : {5u, 255u, 0x1FFu}) {
    SCOPED_TRACE(sub_color);
    Load t;
    t.sub_color = sub_color;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(); }), assert_text(0x803C057C, 828, 0x804D3A10));
    const auto reports = t.f.calls_to(kOSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), 0x803C055Cu);
    EXPECT_EQ(reports[0].lr, Load::at(10));
    EXPECT_EQ(t.f.calls_to(kAssert)[0].lr, Load::at(11));
    // The stop comes before the costume query and before any colour byte is written, so the record
    // still shows the fill there.
    EXPECT_TRUE(t.f.calls_to(kCostume).empty());
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(t.byte(fighter::color_variant_rgba + i), 0xA5) << i;
  }
}

TEST(FighterInputReset, ClearsTheLiveInputAndSetsTheCounters) {
  for (const u8 fill : {u8(0xA5), u8(0x00)}) {
    SCOPED_TRACE(int(fill));
    FighterFixture t;
    // Covers 0x600 to 0x69F, which holds both the fields the reset writes and the saved words it
    // must leave alone.
    t.f.set_bytes(kFighter + 0x600, std::vector<u8>(0xA0, fill));
    t.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = t.f.call(kResetInput);
    EXPECT_EQ(record_store_widths(log), widths_of(kInputReset));
    for (const auto& [offset, want] : applied(kInputReset, fill)) EXPECT_EQ(t.byte(offset), want) << std::hex << offset;
    // The saved copies keep their values.
    for (const u32 o : {0x630u, 0x634u, 0x648u, 0x64Cu, 0x658u, 0x664u}) EXPECT_EQ(t.byte(o), fill) << o;
    // One log entry per expected store means nothing was written to the stack: the routine runs
    // without a frame and makes no calls.
    EXPECT_EQ(log.size(), kInputReset.size());  // no frame
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST(FighterHitlagRelease, RequestedOnlyWhenWaitingForAPartner) {
  struct Case {
    u8 b2219, b221A, want;
  };
  // Bit 0x01 of 0x2219 decides, and bit 0x40 of 0x221A is the request. 0xBF becomes 0xFF when the
  // first bit is set, so the neighbours survive, while 0xFE has every bit but the deciding one and
  // changes nothing. In the last case the request is already present and is stored again, which is
  // why one write is still expected.
  for (const Case k : {Case{0x01, 0x00, 0x40}, Case{0xFF, 0xBF, 0xFF}, Case{0xFE, 0x00, 0x00}, Case{0x00, 0xBF, 0xBF},
                       Case{0x01, 0x40, 0x40}}) {
    SCOPED_TRACE(::testing::Message() << int(k.b2219) << " " << int(k.b221A));
    FighterFixture t;
    t.set_byte(0x2219, k.b2219);
    t.set_byte(0x221A, k.b221A);
    t.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = t.f.call(kSetFlag);
    EXPECT_EQ(t.byte(0x221A), k.want);
    EXPECT_EQ(t.byte(0x2219), k.b2219);
    EXPECT_EQ(log.size(), (k.b2219 & 1) ? 1u : 0u);
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub24
