// Patch code lists: decoding every type the lists hold, the refusals, the
// entries, ranges and calling inserts the run takes from them, and the list
// the device serves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/patch_codes.h"
#include "streams.h"

namespace korv::replay {
namespace {

using testing::Bytes;

// Stores the words big-endian, the byte order decode_code_list reads, so 0x04001000 becomes the
// bytes 04 00 10 00.
Bytes words(std::initializer_list<u32> list) {
  Bytes bytes;
  for (const u32 w : list) append_be32(bytes, w);
  return bytes;
}

// Records the decoder's own message before std::get runs: on a refused list std::get throws
// std::bad_variant_access, which ends the test but would not say why the list was refused.
std::vector<PatchCode> decoded(const Bytes& bytes) {
  auto result = decode_code_list(bytes);
  if (auto* error = std::get_if<CodeListError>(&result)) ADD_FAILURE() << error->description;
  return std::get<std::vector<PatchCode>>(std::move(result));
}

// A list that decodes gives the word "decoded" instead of throwing, so a case that should have
// been refused shows up as a plain string mismatch and the loop goes on to the next case.
std::string refusal(const Bytes& bytes) {
  auto result = decode_code_list(bytes);
  if (std::holds_alternative<std::vector<PatchCode>>(result)) return "decoded";
  return std::get<CodeListError>(result).description;
}

TEST(PatchCodeList, DecodesEachTypeWithItsDataLines) {
  // The lowest bit of the top byte belongs to the address, not the type: 0x05000010 is type 0x04
  // at 0x81000010, and 0xC3000100 is type 0xC2 at 0x81000100. The nine-byte write rounds up to two
  // lines of two words, so the pair starting with 0x49000000 is its second line, holding the ninth
  // byte, and not a code of its own.
  const std::vector<PatchCode> codes = decoded(words({
      0x00123456, 0x000000AB,                          // byte write
      0x02123458, 0x00030102,                          // four halfwords
      0x05000010, 0x11223344,                          // word write, address bit 24 set
      0x06200000, 0x00000009, 0x41424344, 0x45464748,  // nine bytes: two lines
      0x49000000, 0x00000000,                          //
      0x08300000, 0x00000001, 0xAAAAAAAA, 0xBBBBBBBB,  // one line
      0xC0000000, 0x00000001, 0x4E800020, 0x00000000,  // run
      0xC3000100, 0x00000001, 0x38600007, 0x00000000,  // insert at 0x81000100
      0xFF000000, 0x00000000,                          // end: the rest is not read
      0x04000000, 0x00000000,
  }));
  // Seven proves two things at once: the second data line of the nine-byte write was not taken for
  // a code, and the word write behind the end code was not read.
  ASSERT_EQ(codes.size(), 7u);
  const struct {
    u8 type;
    u32 address;
    std::size_t data_words;
  } expected[] = {{0x00, 0x80123456, 0}, {0x02, 0x80123458, 0}, {0x04, 0x81000010, 0}, {0x06, 0x80200000, 4},
                  {0x08, 0x80300000, 2}, {0xC0, 0x80000000, 2}, {0xC2, 0x81000100, 2}};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(codes[i].type(), expected[i].type);
    EXPECT_EQ(codes[i].address(), expected[i].address);
    EXPECT_EQ(codes[i].data.size(), expected[i].data_words);
    EXPECT_TRUE(codes[i].enabled);
  }
  // The data holds the words behind the first two only; the line count stays in the second word.
  EXPECT_EQ(codes[6].data, (std::vector<u32>{0x38600007, 0}));
}

TEST(PatchCodeList, EndsAtEveryEndCodeAndAtItsLastWord) {
  // Two end types, each with the address bit clear and set: 0xF0 and 0xF1, 0xFE and 0xFF. The word
  // write in front must survive and the one behind must not appear.
  for (const u32 end : {0xF0000000u, 0xF1000000u, 0xFE000000u, 0xFF000000u}) {
    SCOPED_TRACE(end);
    EXPECT_EQ(decoded(words({0x04000000, 1, end, 0, 0x04000004, 2})).size(), 1u);
  }
  // The other types, the other F-types among them, are two words alone.
  const std::vector<PatchCode> others = decoded(words({0xF2000000, 5, 0x20001000, 0x00000003, 0x04000004, 2}));
  // Had 0xF2000000 ended the list, or had the second words 5 and 3 been taken as line counts, the
  // last word write would be missing here.
  ASSERT_EQ(others.size(), 3u);
  EXPECT_TRUE(others[0].data.empty() && others[1].data.empty());
  EXPECT_EQ(others[2].first, 0x04000004u);
  EXPECT_TRUE(decoded({}).empty());
}

// The byte offset in a message is that of the refused code, so a good code in front moves it to 8.
// The count 0xFFFFFFFF guards the rounding up to lines: (4294967295 + 7) / 8 is 536870912, while
// the same sum in 32 bits wraps to 6 and would give no lines at all.
TEST(PatchCodeList, RefusesWhatCannotBeApplied) {
  const struct {
    Bytes list;
    std::string error;
  } cases[] = {
      {{0x04, 0, 0, 0, 0, 0}, "6 bytes are no whole number of words"},
      {words({0x04000000, 1, 0x04000010}), "at byte 8: code 04000010 cut short"},
      {words({0xC2001000, 0}), "at byte 0: code C2001000 00000000: an insert of no lines"},
      {words({0xC2001000, 2, 0x60000000, 0}), "at byte 0: code C2001000 00000002: 2 data lines, the list ends after 1"},
      {words({0xC2001000, 0xFFFFFFFF, 0, 0}),
       "at byte 0: code C2001000 FFFFFFFF: 4294967295 data lines, the list ends after 1"},
      {words({0x06001000, 0xFFFFFFFF}),
       "at byte 0: code 06001000 FFFFFFFF: 536870912 data lines, the list ends after 0"},
      {words({0x057FFFFE, 0}), "at byte 0: code 057FFFFE 00000000: writes outside guest RAM"},
      {words({0x007FFFFF, 0, 0x01800000, 0}), "at byte 8: code 01800000 00000000: writes outside guest RAM"},
      {words({0x037FFFFC, 0x00020000}), "at byte 0: code 037FFFFC 00020000: writes outside guest RAM"},
      {words({0x077FFFFC, 5, 0, 0}), "at byte 0: code 077FFFFC 00000005: writes outside guest RAM"},
      {words({0xC37FFFFE, 1, 0, 0}), "at byte 0: code C37FFFFE 00000001: writes outside guest RAM"},
  };
  // Guest RAM ends at 0x81800000 for these cases. A word at 0x817FFFFE runs two bytes over, and so
  // does an insert there, since it writes one word at its address. The halfword count is one less
  // than the number written: 0x00020000 stores three, six bytes from 0x817FFFFC.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(refusal(c.list), c.error);
  }
  // The last bytes of RAM are still RAM.
  EXPECT_EQ(decoded(words({0x057FFFFC, 0, 0x037FFFFC, 0x00010000, 0x017FFFFF, 0})).size(), 3u);
}

TEST(PatchCodeList, EncodesWhatItDecodes) {
  // The list has no end code and must come back without one. The three-byte write also keeps its
  // padding, a full line of two words.
  const Bytes list = words({0x04001000, 7, 0xC2002000, 1, 0x38600007, 0, 0x06003000, 3, 0x41424300, 0});
  EXPECT_EQ(encode_code_list(decoded(list)), list);
}

// Needs at least two words, since they become the code's first and second. The line count in the
// second word is not checked against the data that follows, so callers must keep them in step.
PatchCode code(std::initializer_list<u32> all, bool enabled = true) {
  std::vector<u32> w(all);
  return PatchCode{w[0], w[1], std::vector<u32>(w.begin() + 2, w.end()), enabled};
}

TEST(PatchCodeEntries, OneForEveryEnabledWriteInSetOrder) {
  DeviceCodes codes;
  // The second member is the guest address where the set's first code lies. An insert's data
  // starts behind its own two words, hence 0x80002008.
  codes.bootloader = {{code({0xC2375380, 1, 0x38600001, 0})}, 0x80002000};
  codes.playback = {{code({0x04001000, 5}), code({0x02001010, 0x00020007}, false), code({0x08001000, 0, 1, 2}),
                     code({0x06001020, 6, 0x41424344, 0x45460000}), code({0x01001030, 0x000000FF})},
                    0x80500008};
  codes.replay = {{code({0xC316E510, 2, 1, 2, 3, 4})}, 0};
  const std::vector<PatchCodeEntry> entries = patch_code_entries(codes);
  // Seven codes go in and five entries come out. The disabled halfword write and the 0x08 code
  // give none, yet the 0x08 code still takes its 16 bytes in the served list and so moves the data
  // address of the code behind it.
  ASSERT_EQ(entries.size(), 5u);
  const struct {
    u8 kind;
    u32 address, value, count;
    std::size_t words;
    u32 data_start, data_length, written;
  } expected[] = {
      {0xC2, 0x80375380, 1, 1, 2, 0x80002008, 8, 4},
      {0x04, 0x80001000, 5, 0, 0, 0, 0, 4},
      // The disabled halfword code takes no room in the served list.
      {0x06, 0x80001020, 6, 6, 2, 0x80500008 + 8 + 16 + 8, 8, 6},
      {0x00, 0x81001030, 0xFF, 0, 0, 0, 0, 1},
      // Not loaded yet: no data address.
      {0xC2, 0x8116E510, 2, 2, 4, 0, 16, 4},
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].kind, expected[i].kind);
    EXPECT_EQ(entries[i].address, expected[i].address);
    EXPECT_EQ(entries[i].value, expected[i].value);
    EXPECT_EQ(entries[i].count, expected[i].count);
    EXPECT_EQ(entries[i].words.size(), expected[i].words);
    EXPECT_EQ(entries[i].data_start, expected[i].data_start);
    EXPECT_EQ(entries[i].data_length, expected[i].data_length);
    // What is written differs from the data held: an insert writes 4 bytes whether it has one line
    // or two, and the six-byte write writes 6 although its data fills 8.
    EXPECT_EQ(written_length(entries[i]), expected[i].written);
  }
}

TEST(PatchCodeRanges, GiveWhatEachCodeWrites) {
  DeviceCodes codes;
  codes.replay.codes = {code({0x00001000, 0x12}),           code({0x02001010, 0x00020007}), code({0x04001020, 1}),
                        code({0x06001030, 11, 0, 0, 0, 0}), code({0xC2001040, 1, 0, 0}),    code({0xC0001050, 1, 0, 0}),
                        code({0x04001060, 1}, false)};
  // Each pair is an address and a length in bytes. The halfword code 0x00020007 stores 7 three
  // times, so 6 bytes. The 0xC0 code runs without patching an address, so it gives no range, and
  // neither does the disabled write.
  EXPECT_EQ(patch_code_ranges(codes),
            (std::vector<std::pair<u32, u32>>{
                {0x80001000, 1}, {0x80001010, 6}, {0x80001020, 4}, {0x80001030, 11}, {0x80001040, 4}}));
}

TEST(PatchCallingInserts, FindTheInsertsThatReturnPastTheirCaller) {
  // The sequence loads the saved return address from the stack into r12, adds 4 and moves it to
  // the link register, so the insert returns one instruction past the call. The cases show that
  // order and registers count, while other instructions may stand in between.
  constexpr u32 kLwzR12 = 0x81810014, kAddiR12 = 0x398C0004, kMtlrR12 = 0x7D8803A6;
  const struct {
    std::vector<u32> data;
    bool calls;
  } cases[] = {
      {{kLwzR12, kAddiR12, kMtlrR12, 0x4E800020}, true},
      {{kLwzR12, 0x60000000, kAddiR12, 0x60000000, kMtlrR12, 0}, true},  // not side by side
      {{kAddiR12, kLwzR12, kMtlrR12, 0}, false},                         // added to before the load
      {{kLwzR12, kMtlrR12, kAddiR12, 0}, false},                         // moved before the add
      {{0x81830004, kAddiR12, kMtlrR12, 0}, false},                      // loaded from r3, not the stack
      {{kLwzR12, 0x398B0004, kMtlrR12, 0}, false},                       // r12 = r11 + 4
      {{0x80010014, 0x38000004, 0x7C0803A6, 0}, false},                  // li r0, 4 adds nothing
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    DeviceCodes codes;
    // Two words make one line, so the count is half the data's size: four words give 2 and six
    // give 3.
    PatchCode insert{0xC2001000, u32(cases[i].data.size() / 2), cases[i].data, true};
    // The word write in front carries the load instruction as its value, but only the insert's
    // address may come back.
    codes.replay.codes = {code({0x04002000, kLwzR12}), insert};
    EXPECT_EQ(patch_calling_inserts(codes), cases[i].calls ? std::vector<u32>{0x80001000} : std::vector<u32>{});
  }
}

TEST(BuildPatchList, ServesThePlaybackSetsEnabledCodesBetweenHeaderAndEnd) {
  DeviceCodes codes;
  codes.bootloader.codes = {code({0x04000100, 1})};
  codes.playback.codes = {code({0x04001000, 2}), code({0x04001004, 3}, false), code({0xC2001008, 1, 0x38600007, 0})};
  codes.replay.codes = {code({0x04000200, 4})};
  // The header is two words, 8 bytes, so the first code lies 8 bytes behind the start of the
  // served list. The bootloader and replay codes stay out, as does the disabled playback code.
  EXPECT_EQ(build_patch_list(codes),
            words({0x00D0C0DE, 0x00D0C0DE, 0x04001000, 2, 0xC2001008, 1, 0x38600007, 0, 0xFF000000, 0}));
  // With no codes at all the list still has its header and end code, 16 bytes in all.
  EXPECT_EQ(build_patch_list(DeviceCodes{}), words({0x00D0C0DE, 0x00D0C0DE, 0xFF000000, 0}));
}

}  // namespace
}  // namespace korv::replay
