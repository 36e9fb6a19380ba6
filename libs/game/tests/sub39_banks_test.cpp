// Particle data banks: relocation of the descriptor, texture and auxiliary
// blocks, the descriptor flag marking, the per-bank tables and the two stops.
#include <fmt/format.h>

#include "sub39_fixture.h"

namespace korv::game::sub39_tests {
namespace {

// The three blocks start 0x10000 apart, far more than the largest of them (0x2000 bytes), so the
// high half of a relocated word shows which block's address was added to it.
constexpr u32 kDesc = 0x80700000;
constexpr u32 kTex = 0x80710000;
constexpr u32 kAux = 0x80720000;

class Banks : public Sub39 {
 protected:
  // The tests lean on these zeros: where a test sets no version or count, the descriptor block
  // reads as version 0 with no descriptors and the texture block as having no groups.
  Banks() {
    blank(kDesc, 0x2000);
    blank(kTex, 0x2000);
    blank(kAux, 0x1000);
  }
  // Relocation works in place, turning offsets into addresses, so a block has to be written afresh
  // before it is located again. The default aux of 0 means that no auxiliary block is passed.
  void locate(u32 aux = 0) {
    r(3) = kDesc;
    r(4) = kTex;
    r(5) = aux;
    f.call(guest::psInitDataBankLocate);
  }
  // The argument order differs from locate: the bank number comes first, and the bank's word sits
  // between the texture and auxiliary blocks. Loading fills the tables but does not relocate, so a
  // test that needs addresses calls locate first.
  void load(u32 bank, u32 word, u32 aux) {
    r(3) = bank;
    r(4) = kDesc;
    r(5) = kTex;
    r(6) = word;
    r(7) = aux;
    f.call(guest::psInitDataBankLoad);
  }
  // A texture group at kTex + offset.
  void group(u32 offset, u32 images, u32 format, u16 palettes, u16 palette_flags, u32 words) {
    // Layout of a group: image count at +0, format at +4, palette count at +0x14, palette flags at
    // +0x16, then from +0x18 the image offsets, followed directly by the palette offsets.
    f.set_u32(kTex + offset, images);
    f.set_u32(kTex + offset + 4, format);
    f.set_u16(kTex + offset + 0x14, palettes);
    f.set_u16(kTex + offset + 0x16, palette_flags);
    // Every word gets a value of its own (0x100, 0x104 and so on), so relocated_words can tell a
    // word moved by the right amount from one that was skipped or moved twice.
    for (u32 i = 0; i < words; ++i) f.set_u32(kTex + offset + 0x18 + 4 * i, 0x100 + 4 * i);
  }
  // Counts the words that equal their original offset plus the block's address. It does not say
  // which words those are, so the format test also checks the word just past the expected run.
  u32 relocated_words(u32 offset, u32 words) {
    u32 n = 0;
    for (u32 i = 0; i < words; ++i) n += u32_at(kTex + offset + 0x18 + 4 * i) == kTex + 0x100 + 4 * i;
    return n;
  }
};

TEST_F(Banks, VersionZeroRelocatesEveryWordAndMarksDescriptors) {
  f.set_u16(kDesc, 0);
  f.set_u32(kDesc + 4, 17);
  // In version 0 the count is at +4 and the offsets start at +8. The descriptors stand 0x40 apart
  // from 0x200 to 0x600, clear of the table, which ends at 0x4C.
  for (u32 k = 0; k < 17; ++k) f.set_u32(kDesc + 8 + 4 * k, k == 4 ? 0 : 0x200 + 0x40 * k);
  for (u32 k = 0; k < 17; ++k) f.set_u32(kDesc + 0x200 + 0x40 * k + 8, 0x06000011);
  locate();
  // Word 0 is left out of the loop because it changes twice: it is relocated, then altered by the
  // marking done through entry 4.
  for (u32 k = 1; k < 17; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(u32_at(kDesc + 8 + 4 * k), kDesc + (k == 4 ? 0 : 0x200 + 0x40 * k));
    if (k != 4) {
      EXPECT_EQ(u32_at(kDesc + 0x200 + 0x40 * k + 8), 0x08000011u);
    }
  }
  // Descriptor 0 is marked at its proper address, so its table word must have been used before
  // entry 4 altered that word.
  EXPECT_EQ(u32_at(kDesc + 0x200 + 8), 0x08000011u);
  // Word 4 (0) becomes the block's address, and marking that "descriptor"
  // marks the block's word at +8: the relocated first offset.
  EXPECT_EQ(u32_at(kDesc + 8 + 16), kDesc);
  // Marking clears bits 25 to 27 and sets bit 27, so the address 0x80700200 becomes 0x88700200.
  EXPECT_EQ(u32_at(kDesc + 8), ((kDesc + 0x200) & 0xF1FFFFFF) | 0x08000000);
}

TEST_F(Banks, VersionZeroWithNoDescriptorsRelocatesNothing) {
  f.set_u32(kTex, 0);
  locate();
  load(7, 0, 0);
  EXPECT_EQ(u32_at(guest::psCmdListArray + 4 * 7), 0u);
  EXPECT_EQ(u32_at(guest::ptclref + 4 * 7), kDesc + 8);
}

// Version 64 has an extra header word: the first number at +4, the count at +8 and the offsets
// from +12. Unlike version 0, a zero offset is skipped, so nothing in the header gets marked.
TEST_F(Banks, Version64SkipsZeroOffsetsAndIndexesFromTheFirstNumber) {
  f.set_u16(kDesc, 64);
  f.set_u32(kDesc + 4, 10);
  f.set_u32(kDesc + 8, 3);
  f.set_u32(kDesc + 12, 0x100);
  f.set_u32(kDesc + 16, 0);
  f.set_u32(kDesc + 20, 0x200);
  f.set_u32(kDesc + 0x100 + 8, 0xFFFFFFFF);
  f.set_u32(kDesc + 0x200 + 8, 0x06000000);
  locate();
  EXPECT_EQ(u32_at(kDesc + 12), kDesc + 0x100);
  EXPECT_EQ(u32_at(kDesc + 16), 0u);
  EXPECT_EQ(u32_at(kDesc + 20), kDesc + 0x200);
  EXPECT_EQ(u32_at(kDesc + 0x100 + 8), 0xF9FFFFFFu);
  EXPECT_EQ(u32_at(kDesc + 0x200 + 8), 0x08000000u);
  load(3, 0x55, 0);
  // The stored count is one past the last number: 10 + 3 = 13. The table pointer is moved back by
  // 10 words (40 bytes), so that indexing it with number 10 lands on the first offset at +12.
  EXPECT_EQ(u32_at(guest::psCmdListArray + 12), 13u);
  EXPECT_EQ(u32_at(guest::ptclref + 12), kDesc + 12 - 40);
  EXPECT_EQ(u32_at(u32_at(guest::ptclref + 12) + 40), kDesc + 0x100);
}

TEST_F(Banks, ADescriptorReachedTwiceEndsMarkedOnce) {
  f.set_u16(kDesc, 67);
  f.set_u32(kDesc + 4, 0);
  f.set_u32(kDesc + 8, 2);
  f.set_u32(kDesc + 12, 0x100);
  f.set_u32(kDesc + 16, 0x100);
  // Marking is a mask and a set, so doing it twice is harmless. Adding 0x02000000 would also give
  // 0x08000000 the first time, but 0x0A000000 the second.
  f.set_u32(kDesc + 0x100 + 8, 0x06000000);
  locate();
  EXPECT_EQ(u32_at(kDesc + 0x100 + 8), 0x08000000u);
}

TEST_F(Banks, TextureGroupsRelocateImagesAndPalettesByFormat) {
  struct Case {
    const char* what;
    u32 format;
    u16 palettes;
    u16 palette_flags;
    u32 relocated;
  };
  // The last column is four images plus the palettes: 4 + 4 when neither flag nor count is given,
  // 4 + 1 with flag bit 0, 4 + 3 with a count of three, and 4 + 0 for a format without palettes.
  const Case cases[] = {
      {"C8, no shared palette, no palette count: one palette per image", 9, 0, 0, 8},
      {"C8, one palette for all", 9, 0, 1, 5},
      {"C4 with three palettes", 8, 3, 0, 7},
      {"C14X2, flag bit 0 wins over the count", 10, 3, 3, 5},
      {"direct colour format: images only", 4, 3, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    blank(kTex, 0x400);
    f.set_u32(kTex, 3);
    f.set_u32(kTex + 4, 0);  // group 0 absent
    f.set_u32(kTex + 8, 0x40);
    f.set_u32(kTex + 12, 0);
    group(0x40, 4, c.format, c.palettes, c.palette_flags, 9);
    locate();
    EXPECT_EQ(u32_at(kTex + 4), 0u);
    EXPECT_EQ(u32_at(kTex + 8), kTex + 0x40);
    EXPECT_EQ(u32_at(kTex + 12), 0u);
    EXPECT_EQ(relocated_words(0x40, 9), c.relocated);
    // The word after the run must still be a bare offset. The group has nine words so that even
    // the longest run, eight, leaves one to look at: 0x120.
    EXPECT_EQ(u32_at(kTex + 0x40 + 0x18 + 4 * c.relocated), 0x100 + 4 * c.relocated);
  }
}

TEST_F(Banks, ZeroImageOffsetsStayZero) {
  f.set_u32(kTex, 1);
  f.set_u32(kTex + 4, 0x40);
  group(0x40, 3, 4, 0, 0, 3);
  // This is the second image word. A zero offset stays zero without ending the pass, so the third
  // word is still relocated.
  f.set_u32(kTex + 0x40 + 0x1C, 0);
  locate();
  EXPECT_EQ(u32_at(kTex + 0x58), kTex + 0x100);
  EXPECT_EQ(u32_at(kTex + 0x5C), 0u);
  EXPECT_EQ(u32_at(kTex + 0x60), kTex + 0x108);
}

TEST_F(Banks, AuxiliaryRecordsRelocateFromTheAuxiliaryBlockForTheTextureCount) {
  // The texture count of 2 sets how many auxiliary entries are visited, even though both texture
  // groups are absent.
  f.set_u32(kTex, 2);
  f.set_u32(kAux, 5);  // the auxiliary count is not what the pass uses
  f.set_u32(kAux + 4, 0x20);
  f.set_u32(kAux + 8, 0);
  f.set_u32(kAux + 12, 0x80);  // entry 2: beyond the texture count, left alone
  // A record starts with its own count, here 3, followed by its offsets. These are relative to the
  // start of the auxiliary block and not to the record: 0x300 becomes kAux + 0x300.
  f.set_u32(kAux + 0x20, 3);
  f.set_u32(kAux + 0x24, 0x300);
  f.set_u32(kAux + 0x28, 0);
  f.set_u32(kAux + 0x2C, 0x310);
  locate(kAux);
  EXPECT_EQ(u32_at(kAux + 4), kAux + 0x20);
  EXPECT_EQ(u32_at(kAux + 8), 0u);
  EXPECT_EQ(u32_at(kAux + 12), 0x80u);
  EXPECT_EQ(u32_at(kAux + 0x24), kAux + 0x300);
  EXPECT_EQ(u32_at(kAux + 0x28), 0u);
  EXPECT_EQ(u32_at(kAux + 0x2C), kAux + 0x310);
}

TEST_F(Banks, LoadFillsTheTablesInOrder) {
  f.set_u16(kDesc, 0);
  f.set_u32(kDesc + 4, 6);
  f.set_u32(kTex, 9);
  f.set_u32(kAux, 9);
  r(3) = 12;
  r(4) = kDesc;
  r(5) = kTex;
  r(6) = 0xABCD0001;
  r(7) = kAux;
  // The arguments are set by hand here because load drops the store log. The log fixes both the
  // values and their order; bank 12 puts every entry at +48.
  const auto log = f.call(guest::psInitDataBankLoad);
  EXPECT_EQ(stores_outside_stack(log), (std::vector<std::string>{
                                           fmt::format("{:08X}: ABCD0001", guest::bank_words + 48),
                                           fmt::format("{:08X}: 00000009", guest::psFormGroupArray + 48),
                                           fmt::format("{:08X}: {:08X}", guest::psTexGroupArray + 48, kTex + 4),
                                           fmt::format("{:08X}: {:08X}", guest::psNumCmdList + 48, kAux + 4),
                                           fmt::format("{:08X}: 00000006", guest::psCmdListArray + 48),
                                           fmt::format("{:08X}: {:08X}", guest::ptclref + 48, kDesc + 8),
                                       }));
  EXPECT_TRUE(f.calls_to(guest::OSVozaz).empty());
  // Without an auxiliary block the entry must be a plain 0, not 0 + 4.
  load(13, 0, 0);
  EXPECT_EQ(u32_at(guest::psNumCmdList + 52), 0u);
}

TEST_F(Banks, LoadStopsOnAMismatchedAuxiliaryCountAndGoesOn) {
  f.set_u32(kTex, 2);
  f.set_u32(kAux, 3);
  f.set_u32(kDesc + 4, 1);
  // With every condition bit set beforehand, float_args() can be false only if the routine clears
  // the bit itself. The PowerPC variadic convention uses a condition bit to say whether floats
  // were passed in registers.
  cpu().regs.cr = 0xFFFFFFFF;
  load(1, 0, kAux);
  const auto stops = f.calls_to(guest::OSVozaz);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].arg(3), guest::particle_file);
  EXPECT_EQ(stops[0].arg(4), 177u);
  EXPECT_EQ(stops[0].arg(5), guest::aux_count_message);
  EXPECT_FALSE(stops[0].float_args());
  // The stubbed stop returns, so the load runs on and still fills the descriptor tables.
  EXPECT_EQ(u32_at(guest::psCmdListArray + 4), 1u);
}

TEST_F(Banks, LoadStopsOnAnUnknownVersionWithoutTheDescriptorTables) {
  // These values border on versions 0, 64 and 67, which the other tests use as valid ones, with
  // the largest u16 added.
  for (const u16 version : {u16(1), u16(63), u16(68), u16(0xFFFF)}) {
    SCOPED_TRACE(version);
    f.set_u16(kDesc, version);
    // Marker values in bank 2's entries show that the descriptor tables are left alone, whereas
    // the bank word, written before the version is examined, does change.
    f.set_u32(guest::psCmdListArray + 8, 0x77);
    f.set_u32(guest::ptclref + 8, 0x88);
    // The call log grows over the loop, so each pass compares with the size before its own load.
    const std::size_t before = f.calls_to(guest::OSVozaz).size();
    cpu().regs.cr = 0xFFFFFFFF;
    load(2, 0x99, 0);
    const auto stops = f.calls_to(guest::OSVozaz);
    ASSERT_EQ(stops.size(), before + 1);
    EXPECT_EQ(stops.back().arg(3), guest::particle_file);
    EXPECT_EQ(stops.back().arg(4), 207u);
    EXPECT_EQ(stops.back().arg(5), guest::version_message);
    EXPECT_FALSE(stops.back().float_args());
    EXPECT_EQ(u32_at(guest::bank_words + 8), 0x99u);
    EXPECT_EQ(u32_at(guest::psCmdListArray + 8), 0x77u);
    EXPECT_EQ(u32_at(guest::ptclref + 8), 0x88u);
  }
}

TEST_F(Banks, InitDataBankLocatesThenLoadsBanksBelow65) {
  f.set_u16(kDesc, 0);
  f.set_u32(kDesc + 4, 1);
  f.set_u32(kDesc + 8, 0x40);
  r(3) = 65;
  r(4) = kDesc;
  r(5) = kTex;
  r(6) = 1;
  r(7) = 0;
  // Bank 65 must cause no store at all, relocation included. The same blocks are then used for
  // bank 64, and a relocation done here would add the address to the offset twice.
  EXPECT_TRUE(stores_outside_stack(f.call(guest::psInitDataBank)).empty());
  r(3) = 64;
  r(4) = kDesc;
  r(5) = kTex;
  r(6) = 0x42;
  r(7) = 0;
  f.call(guest::psInitDataBank);
  EXPECT_EQ(u32_at(kDesc + 8), kDesc + 0x40);
  EXPECT_EQ(u32_at(guest::bank_words + 4 * 64), 0x42u);
  EXPECT_EQ(u32_at(guest::psCmdListArray + 4 * 64), 1u);
  EXPECT_EQ(u32_at(guest::ptclref + 4 * 64), kDesc + 8);
  EXPECT_EQ(u32_at(guest::psTexGroupArray + 4 * 64), kTex + 4);
}

TEST_F(Banks, InitDataBankComparesTheBankAsASignedNumber) {
  // 0x80000000 is below 65 as a signed number; four times it wraps to 0, so
  // the tables' entry 0 is written.
  f.set_u16(kDesc, 0);
  f.set_u32(kDesc + 4, 1);
  f.set_u32(kDesc + 8, 0x40);
  r(3) = 0x80000000;
  r(4) = kDesc;
  r(5) = kTex;
  r(6) = 0x77;
  r(7) = 0;
  f.call(guest::psInitDataBank);
  // The relocated offset shows that the bank passed the limit check; a refused bank would leave
  // 0x40 here.
  EXPECT_EQ(u32_at(kDesc + 8), kDesc + 0x40);
  EXPECT_EQ(u32_at(guest::bank_words), 0x77u);
  EXPECT_EQ(u32_at(guest::psCmdListArray), 1u);
  EXPECT_EQ(u32_at(guest::ptclref), kDesc + 8);
}

}  // namespace
}  // namespace korv::game::sub39_tests
