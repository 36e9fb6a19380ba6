// The archive reader on data files built here: the record it fills, the
// relocation of the data section, the length check, and the look-ups of
// public symbols and externs with the resolution of extern chains.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;
constexpr u32 Parse = 0x803801E4, GetPublic = 0x80380358, GetExtern = 0x803803FC, LocateExtern = 0x80380434;
constexpr u32 kRecord = 0x807F0000, kImage = 0x80800000, kNames = 0x807E0000;
constexpr u32 kEnd = 0xFFFFFFFF;

namespace rec {
// The record opens with a 32-byte copy of the file header, so the words from 0x20 on are what
// parsing adds. The field at 0x40 is the last one, which makes the record 68 bytes long, the size
// the tests fill and expect to see cleared.
constexpr u32 data = 0x20, reloc = 0x24, publics = 0x28, externs = 0x2C, strings = 0x30, flags = 0x3C, image = 0x40;
}

// A data file: data-section words, relocation offsets, public and extern
// entries, and strings after them (plus `tail` bytes of padding).
struct File {
  std::vector<u32> data;
  // Byte offsets into the data section, not word indices: 0x10 names data[4]. An offset may be
  // listed more than once.
  std::vector<u32> relocs;
  std::vector<std::pair<u32, std::string>> publics;  // data offset, name
  std::vector<std::pair<u32, std::string>> externs;  // chain head, name
  u32 tail = 0;
  bool strings = true;

  // Writes the parts in the order header, data, relocations, publics, externs, names, padding. The
  // names are laid out first because each table entry stores the offset of its name. Words go out
  // high byte first, as the guest reads them.
  std::vector<u8> bytes() const {
    std::vector<u8> names;
    std::vector<u32> pub_off, ext_off;
    // Each entry gets its own copy of its name, even a repeated one. For sample() the names start
    // at 0 (root), 5 (other), 11 (root), 16 (ext_a), 22 (ext_b) and 28 (ext_a), and the look-up
    // tests count on these offsets.
    for (const auto& [o, n] : publics) {
      pub_off.push_back(u32(names.size()));
      names.insert(names.end(), n.begin(), n.end());
      names.push_back(0);
    }
    for (const auto& [o, n] : externs) {
      ext_off.push_back(u32(names.size()));
      names.insert(names.end(), n.begin(), n.end());
      names.push_back(0);
    }
    if (!strings) names.clear();
    // Word 0 is filled in at the end. Word 1 is the data size in bytes, while words 2 to 4 count
    // entries.
    std::vector<u32> words{
        0,          u32(4 * data.size()), u32(relocs.size()), u32(publics.size()), u32(externs.size()),
        0xA1A1A1A1, 0xB2B2B2B2,           0xC3C3C3C3};
    words.insert(words.end(), data.begin(), data.end());
    words.insert(words.end(), relocs.begin(), relocs.end());
    for (u32 i = 0; i < publics.size(); ++i) words.insert(words.end(), {publics[i].first, pub_off[i]});
    for (u32 i = 0; i < externs.size(); ++i) words.insert(words.end(), {externs[i].first, ext_off[i]});
    std::vector<u8> out;
    for (const u32 w : words)
      for (int s = 24; s >= 0; s -= 8) out.push_back(u8(w >> s));
    out.insert(out.end(), names.begin(), names.end());
    out.resize(out.size() + tail, 0);
    // The total is taken after the padding, so tail bytes count towards the size that the parser
    // compares with its length argument.
    const u32 size = u32(out.size());
    for (int i = 0; i < 4; ++i) out[i] = u8(size >> (24 - 8 * i));
    return out;
  }
};

struct Reader {
  Engine e{{"tulcore/baselib/archive"}};
  u32 size = 0;
  u32 load(const File& f) {
    const std::vector<u8> b = f.bytes();
    e.fixture().set_bytes(kImage, b);
    size = u32(b.size());
    return size;
  }
  u32 parse(u32 length) { return e.call(Parse, {kRecord, kImage, length}); }
  // Puts a terminated string in guest memory and answers its address. The counter is shared by all
  // Readers in the process and wraps after 64 names of 64 bytes each, so a text must stay under 64
  // characters and its address is good only until the 64th name after it is made.
  u32 name(const std::string& text) {
    static u32 next = 0;
    const u32 at = kNames + (next++ % 64) * 64;
    for (u32 i = 0; i <= text.size(); ++i) e.w8(at + i, i < text.size() ? u8(text[i]) : 0);
    return at;
  }
  u32 word(u32 off) { return e.r32(kRecord + off); }
};

// Eight data words make a section of 0x20 bytes that holds both relocated words and extern chains.
// Each chain link is the offset of the next one: the first ext_a starts at 0x14, whose word leads
// to 0x1C, which holds the end mark, and the second runs from 0x18 to 0x0C.
File sample() {
  File f;
  f.data = {0x10, 0x44444444, 0x0, 0xFFFFFFFF, 0x8, 0x1C, 0x0C, kEnd};
  f.relocs = {0x0, 0x10, 0x10};  // word 4 is listed twice
  f.publics = {{0x04, "root"}, {0x1C, "other"}, {0x08, "root"}};
  f.externs = {{0x14, "ext_a"}, {kEnd, "ext_b"}, {0x18, "ext_a"}};
  return f;
}

TEST(TUL_ArchiveParse, FillsTheRecordAndRelocatesTheDataSection) {
  Reader r;
  const u32 size = r.load(sample());
  // With this filler in place, a field that parsing neither clears nor sets fails the zero checks
  // below.
  r.e.fill(kRecord, 68, 0xEE);
  EXPECT_EQ(r.parse(size), 0u);
  EXPECT_EQ(r.e.calls_to(os::memset, 3), (Calls{{kRecord, 0, 68}}));
  EXPECT_EQ(r.e.calls_to(os::memcpy, 3), (Calls{{kRecord, kImage, 32}}));
  for (u32 i = 0; i < 32; i += 4) EXPECT_EQ(r.word(i), r.e.r32(kImage + i)) << "header word " << i / 4;
  // With 8 data words, 3 relocations, and 3 publics and 3 externs of 8 bytes each, the parts start
  // at image offsets 0x20, 0x40, 0x4C, 0x64 and 0x7C.
  const u32 data = kImage + 32, reloc = data + 32, pub = reloc + 12, ext = pub + 24, str = ext + 24;
  EXPECT_EQ(r.word(rec::data), data);
  EXPECT_EQ(r.word(rec::reloc), reloc);
  EXPECT_EQ(r.word(rec::publics), pub);
  EXPECT_EQ(r.word(rec::externs), ext);
  EXPECT_EQ(r.word(rec::strings), str);
  EXPECT_EQ(r.word(0x34), 0u);
  EXPECT_EQ(r.word(0x38), 0u);
  EXPECT_EQ(r.word(rec::flags), 1u);
  EXPECT_EQ(r.word(rec::image), kImage);
  EXPECT_EQ(r.e.r32(data + 0x0), data + 0x10);
  // Relocation adds the data address to the stored word modulo 2^32: 8 + 2 * 0x80800020 gives
  // 0x01000048. Skipping the repeated entry would give 0x80800028.
  EXPECT_EQ(r.e.r32(data + 0x10), 2 * data + 0x8) << "listed twice, added twice";
  EXPECT_EQ(r.e.r32(data + 0x04), 0x44444444u) << "not listed: left alone";
  EXPECT_TRUE(r.e.calls_to(os::OSReport, 1).empty());
}

TEST(TUL_ArchiveParse, ALengthMismatchReportsAndStopsAfterTheHeader) {
  Reader r;
  const u32 size = r.load(sample());
  // A variadic PowerPC call uses this condition-register bit to say whether floating-point
  // registers carry arguments. It is set beforehand, so the float_args() check passes only if the
  // parser clears it before reporting.
  r.e.cpu().regs.cr |= 0x02000000;
  EXPECT_EQ(r.parse(size + 4), 0xFFFFFFFFu);
  const auto reports = r.e.fixture().calls_to(os::OSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), 0x804074A8u);
  EXPECT_EQ(reports[0].arg(4), size);
  EXPECT_EQ(reports[0].arg(5), size + 4);
  EXPECT_FALSE(reports[0].float_args());
  EXPECT_EQ(r.word(rec::flags), 1u);
  // The section addresses stay zero although the header and the flag word are already written, so
  // a flag of 1 does not mean that parsing succeeded.
  for (const u32 off : {rec::data, rec::reloc, rec::publics, rec::externs, rec::strings, rec::image})
    EXPECT_EQ(r.word(off), 0u) << fmt::format("+{:#x}", off);
  EXPECT_EQ(r.word(4), 32u) << "the header is copied";
  EXPECT_EQ(r.e.r32(kImage + 32), 0x10u) << "nothing relocated";
}

TEST(TUL_ArchiveParse, ANullRecordAnswersMinusOneAndTouchesNothing) {
  Reader r;
  r.load(sample());
  EXPECT_EQ(r.e.call(Parse, {0, kImage, r.size}), 0xFFFFFFFFu);
  // No recorded call means that the null test comes before the memset and the memcpy.
  EXPECT_TRUE(r.e.fixture().calls().empty());
}

TEST(TUL_ArchiveParse, EmptySectionsTakeNoBytesAndLeaveTheirFieldsZero) {
  struct Case {
    const char* what;
    File file;
    u32 reloc, strings;  // offsets from the image, 0 for none
  };
  File nothing;
  nothing.strings = false;
  File padded = nothing;
  padded.tail = 8;
  File relocs_only;
  relocs_only.relocs = {0x80900000};  // with no data the entry is an address
  relocs_only.strings = false;
  // The strings field is set only when bytes remain behind the tables. The bare header ends at 32
  // of 32 bytes and gives 0, the padded one at 32 of 40 and gives 32, and the single relocation
  // ends at 36 of 36 and gives 0.
  const Case cases[] = {{"all counts 0, nothing after the header", nothing, 0, 0},
                        {"all counts 0 with bytes after the header", padded, 0, 32},
                        {"no data: the relocation table right behind the header", relocs_only, 32, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reader r;
    r.e.stub(os::OSReport);
    const u32 size = r.load(c.file);
    EXPECT_EQ(r.parse(size), 0u);
    EXPECT_EQ(r.word(rec::data), 0u);
    EXPECT_EQ(r.word(rec::reloc), c.reloc ? kImage + c.reloc : 0);
    EXPECT_EQ(r.word(rec::publics), 0u);
    EXPECT_EQ(r.word(rec::externs), 0u);
    EXPECT_EQ(r.word(rec::strings), c.strings ? kImage + c.strings : 0);
    EXPECT_EQ(r.word(rec::image), kImage);
  }
}

TEST(TUL_ArchiveGetPublicAddress, FindsTheFirstEntryOfTheNameComparingTheTablesNameFirst) {
  Reader r;
  r.parse(r.load(sample()));
  const u32 data = kImage + 32, str = r.word(rec::strings);
  // Two entries are called root; the answer uses the first one's offset 4, not the third entry's
  // 8.
  EXPECT_EQ(r.e.call(GetPublic, {kRecord, r.name("root")}), data + 4);
  EXPECT_EQ(r.e.calls_to(os::strcmp, 1).front(), (std::vector<u32>{str}));
  r.e.mark();
  const u32 other = r.name("other");
  EXPECT_EQ(r.e.call(GetPublic, {kRecord, other}), data + 0x1C);
  EXPECT_EQ(r.e.calls_to(os::strcmp, 2).back(), (std::vector<u32>{str + 5, other}));
  EXPECT_EQ(r.e.call(GetPublic, {kRecord, r.name("roots")}), 0u);
  EXPECT_EQ(r.e.call(GetPublic, {kRecord, r.name("")}), 0u);
}

TEST(TUL_ArchiveGetExtern, AnswersTheNameOfAnIndexInRange) {
  Reader r;
  r.parse(r.load(sample()));
  const u32 str = r.word(rec::strings);
  struct Case {
    u32 index, result;
  };
  // The count is 3, so index 3 is the first one out of range. The last two cases check that
  // negative indices are refused as well.
  for (const Case c :
       {Case{0, str + 16}, Case{1, str + 22}, Case{2, str + 28}, Case{3, 0}, Case{u32(-1), 0}, Case{0x80000000, 0}})
    EXPECT_EQ(r.e.call(GetExtern, {kRecord, c.index}), c.result) << "index " << i32(c.index);
}

TEST(TUL_ArchiveLocateExtern, WritesTheAddressAlongTheFirstMatchingChain) {
  Reader r;
  r.parse(r.load(sample()));
  const u32 data = kImage + 32, str = r.word(rec::strings);
  const u32 asked = r.name("ext_a");
  r.e.mark();
  r.e.call(LocateExtern, {kRecord, asked, 0x80123450});
  // Chain of ext_a from 0x14: 0x14 -> 0x1C -> end; the second ext_a entry is not visited.
  EXPECT_EQ(r.e.r32(data + 0x14), 0x80123450u);
  // The link at 0x14 has to be read before the address overwrites it, or the walk would lose its
  // way to 0x1C.
  EXPECT_EQ(r.e.r32(data + 0x1C), 0x80123450u);
  EXPECT_EQ(r.e.r32(data + 0x18), 0x0000000Cu);
  EXPECT_EQ(r.e.r32(data + 0x0C), 0xFFFFFFFFu);
  EXPECT_EQ(r.e.calls_to(os::strcmp, 2).back(), (std::vector<u32>{asked, str + 16})) << "the asked name first";
}

TEST(TUL_ArchiveLocateExtern, WritesNothingForAnEmptyChainAnUnknownNameOrAnOffsetPastTheData) {
  struct Case {
    const char* what;
    const char* name;
    u32 chain;
  };
  for (const Case& c : {Case{"a chain head of FFFFFFFF", "ext_b", kEnd}, Case{"an unknown name", "ext_c", 0x14},
                        Case{"a head at the data size", "ext_b", 0x20}, Case{"a head past it", "ext_b", 0x1000}}) {
    SCOPED_TRACE(c.what);
    Reader r;
    File f = sample();
    // Replaces the head of ext_b. The data section is 0x20 bytes long, so a head of 0x20 is the
    // first offset out of bounds.
    f.externs[1].first = c.chain;
    r.parse(r.load(f));
    const std::vector<std::string> stores = off_stack(r.e.stores(LocateExtern, {kRecord, r.name(c.name), 0x80123450}));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(stores.empty()) << stores.front();
  }
  Reader r;
  File f = sample();
  f.data[5] = 0x20;  // the chain 0x14 -> 0x20, the data size: the walk ends there
  r.parse(r.load(f));
  // The word just behind the data is the first relocation entry, which a walk going one step too
  // far would overwrite with the address.
  const u32 beyond = r.e.r32(kImage + 32 + 0x20);
  r.e.call(LocateExtern, {kRecord, r.name("ext_a"), 0x80123450});
  EXPECT_EQ(r.e.r32(kImage + 32 + 0x14), 0x80123450u);
  EXPECT_EQ(r.e.r32(kImage + 32 + 0x20), beyond);
}

TEST(TUL_ArchiveLookUps, FindNothingInARecordNeverParsed) {
  Reader r;
  // A zeroed record has counts of 0, so the look-ups end before they compare a name or follow a
  // table address.
  r.e.fill(kRecord, 68, 0);
  EXPECT_EQ(r.e.call(GetPublic, {kRecord, r.name("root")}), 0u);
  EXPECT_EQ(r.e.call(GetExtern, {kRecord, 0}), 0u);
  EXPECT_TRUE(off_stack(r.e.stores(LocateExtern, {kRecord, r.name("ext_a"), 1})).empty());
  EXPECT_TRUE(r.e.calls_to(os::strcmp, 2).empty());
}

}  // namespace
}  // namespace korv::game::sub8
