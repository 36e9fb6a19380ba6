// The file formats and setting parsers of verification runs: good and bad
// values as tables, and the files written, read back and merged.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "rt/call_capture_file.h"
#include "rt/cpu.h"
#include "rt/lockstep_state.h"
#include "run/address_sets.h"
#include "run/call_check.h"
#include "run/call_corpus.h"
#include "run/capture_tool.h"
#include "run/coverage_report.h"
#include "run/coverage_words.h"
#include "run/known_differences.h"
#include "run/ledger.h"
#include "run/lockstep_targets.h"
#include "run/settings.h"
#include "scoped_env.h"
#include "testing/fatal_text.h"
#include "testing/temp_path.h"

using korv::testing::fatal_text_of;

namespace korv::run {
namespace {

using korv::u32;
using korv::u64;
using korv::u8;
using Env = std::vector<std::pair<std::string, std::string>>;

// A file that cannot be opened gives an empty vector and no error, so a test has to check the
// contents. Binary mode keeps line ends as they are on disk.
std::vector<u8> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

std::string file_text(const std::filesystem::path& path) {
  const std::vector<u8> bytes = file_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the whole text is on disk before the code under test opens the file.
void write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(VerificationParsersTest, HexadecimalAddresses) {
  // The limit is the value, not the number of digits: "0000000080003100" has sixteen digits and
  // passes, while "100000000" has nine and is 2^32, one past the largest u32. A "+" may stand
  // after "0x" but not before it.
  const struct {
    const char* text;
    std::optional<u32> value;
  } cases[] = {
      {"80005340", 0x80005340},
      {"0x80005340", 0x80005340},
      {"+1f", 0x1F},
      {"0x+10", 0x10},
      {"0000000080003100", 0x80003100},
      {"100000000", std::nullopt},
      {"", std::nullopt},
      {"0x", std::nullopt},
      {"+", std::nullopt},
      {"-5", std::nullopt},
      {"8000 5340", std::nullopt},
      {"+0x10", std::nullopt},
      {"80005340g", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_hex_address(c.text), c.value) << c.text;
    EXPECT_EQ(parse_setting_address(c.text), c.value) << c.text;
  }
  // Only the settings' rule removes repeated prefixes.
  EXPECT_EQ(parse_hex_address("0x0x8000ABcd"), std::nullopt);
  EXPECT_EQ(parse_setting_address("0x0x8000ABcd"), 0x8000ABCDu);
  // Removing the prefixes leaves no digits here, and that is still no address rather than zero.
  EXPECT_EQ(parse_setting_address("0x0x"), std::nullopt);
}

TEST(VerificationParsersTest, LinesAndWords) {
  // A line end closes a line and does not open another, so "a\n" is one line, while the empty line
  // between two others is kept. This keeps line numbers in error messages right.
  EXPECT_EQ(text_lines("a\r\nb\n\nc"), (std::vector<std::string_view>{"a", "b", "", "c"}));
  EXPECT_EQ(text_lines("a\n"), (std::vector<std::string_view>{"a"}));
  EXPECT_TRUE(text_lines("").empty());
  // A carriage return counts as a blank, so the last word of a line with "\r\n" does not carry it
  // along.
  EXPECT_EQ(blank_separated_words(" \tx  y\rz "), (std::vector<std::string_view>{"x", "y", "z"}));
}

// In both formats only the leading text decides: "OSReport 0x1" adds nothing although its second
// word reads as an address. Lines that do not begin with an address are skipped without an error,
// unlike those of the lockstep lists further down.
TEST(VerificationParsersTest, AddressFiles) {
  // LOCKSTEP_DONE: the text before "," or "#"; a ledger's header and free
  // text are skipped.
  EXPECT_EQ(done_address_set("address,name\n0x80005340, its name\n# 0x80001000\n  80005c44 # done\r\nnope\n"),
            (std::set<u32>{0x80005340, 0x80005C44}));
  // The first word: stand-in lists and ledgers alike.
  EXPECT_EQ(first_word_address_set("0x803456a8 OSReport\n\n  80005BB0\tx\nOSReport 0x1\naddress,name\n"),
            (std::set<u32>{0x803456A8, 0x80005BB0}));
}

TEST(VerificationParsersTest, NamesAndAddresses) {
  // Blanks around the commas are dropped. The text "memcpy" holds no address, so names must be
  // looked up among the symbols.
  EXPECT_EQ(named_address_set(" lbColl_80005BB0 , memcpy"), (std::set<u32>{0x80005BB0, 0x800031F4}));
  EXPECT_TRUE(named_address_set("").empty());
  EXPECT_EQ(address_or_name("80005BB0"), 0x80005BB0u);
  EXPECT_EQ(address_or_name(" memcpy "), 0x800031F4u);
  // Asking for the "0x" keeps a name made only of hexadecimal digits from being taken for an
  // address.
  EXPECT_EQ(prefixed_address_or_name("0x80005BB0"), 0x80005BB0u);
  EXPECT_EQ(prefixed_address_or_name("memcpy"), 0x800031F4u);
  // Bare digits are a name there, and no guest function has that one.
  EXPECT_EQ(fatal_text_of([] { prefixed_address_or_name("80005BB0"); }), "no symbol named 80005BB0");
  // One unknown name stops the run even though the name before it was found; no shortened set is
  // returned.
  EXPECT_EQ(fatal_text_of([] { named_address_set("memcpy,no_such_function"); }), "no symbol named no_such_function");
}

TEST(VerificationParsersTest, CallPokes) {
  using Pokes = std::vector<CallPoke>;
  // The result is either the list or an error text. Empty text is a good, empty list.
  EXPECT_EQ(std::get<Pokes>(parse_call_pokes("")), Pokes{});
  // Both sides of "=" are hexadecimal, and "0x" is optional on the address.
  EXPECT_EQ(std::get<Pokes>(parse_call_pokes("0x80005C80=1, 80200000=fF")),
            (Pokes{{0x80005C80, 0x01}, {0x80200000, 0xFF}}));
  // "100" is 0x100, one past the largest byte. "80005C80=1," is refused because its last comma
  // opens an item with nothing in it.
  for (const char* bad : {"80005C80", "80005C80=", "80005C80=100", "=1", "zz=1", "80005C80=1,", "0x10=-1"})
    EXPECT_TRUE(std::holds_alternative<std::string>(parse_call_pokes(bad))) << bad;
  // The message quotes the item that failed, not the whole setting: "1=2" reads well and "3" has
  // no "=".
  EXPECT_EQ(std::get<std::string>(parse_call_pokes("1=2,3")), "not an address and a byte: 3");
}

TEST(LedgerTest, RowsOfGoodLedgers) {
  const std::string header(kLedgerHeader);
  // Split at its commas, the row named "f<a, b>" has ten pieces instead of nine, so the counters
  // cannot be found by counting from the front. A row under the older header has four counters,
  // and the last three become zero.
  const struct {
    std::string text;
    Ledger rows;
  } cases[] = {
      {"", {}},
      {header + "\n", {}},
      {header + "\n0x80005bb0,lbColl_80005BB0,5,1,2,3,40,6,7\n", {{0x80005BB0, LedgerRow{5, 1, 2, 3, 40, 6, 7}}}},
      // The six columns of older ledgers; a blank line; the address without "0x".
      {"address,name,calls,mismatches,uninitialized,runs\r\n80005bb0,x,5,1,2,3\r\n\r\n",
       {{0x80005BB0, LedgerRow{5, 1, 2, 3, 0, 0, 0}}}},
      // Names are written as they are; a comma in one does not shift the counters.
      {header + "\n0x80005bb0,f<a, b>,5,1,2,3,40,6,7\n", {{0x80005BB0, LedgerRow{5, 1, 2, 3, 40, 6, 7}}}},
      // A later row of an address replaces the earlier one.
      {header + "\n0x10,a,1,0,0,1,1,0,0\n0x10,a,2,0,0,1,1,0,0\n", {{0x10, LedgerRow{2, 0, 0, 1, 1, 0, 0}}}},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_ledger(c.text);
    // The streamed text is evaluated only when the assertion fails, so getting the LedgerError
    // there does not throw for a ledger that was read well.
    ASSERT_TRUE(std::holds_alternative<Ledger>(parsed)) << c.text << std::get<LedgerError>(parsed).description;
    EXPECT_EQ(std::get<Ledger>(parsed), c.rows) << c.text;
  }
}

TEST(LedgerTest, DamagedLedgersAreRefused) {
  const std::string header(kLedgerHeader);
  // A last line without its line end is refused even when it looks whole, because the cut may lie
  // inside a number: a final "7" could be the start of "70". The same goes for a header standing
  // alone.
  const struct {
    std::string text;
    std::string why;
  } cases[] = {
      {"0x80005bb0,x,5,1,2,3,40,6,7\n", "not a lockstep ledger (its first line is not the ledger's header)"},
      {header + "\n0x80005bb0,x,5,1,2,3,40,6,7", "cut short (its last line has no line end)"},
      {header, "cut short (its last line has no line end)"},
      {header + "\n0x80005bb0,x,5,1,2,3,40\n", "line 2 is not a ledger row: 0x80005bb0,x,5,1,2,3,40"},
      {header + "\n0x80005bb0,x,5,1,2,3,40,6\n", "line 2 is not a ledger row: 0x80005bb0,x,5,1,2,3,40,6"},
      {header + "\n0x80005bb0,x,5,1,2\n", "line 2 is not a ledger row: 0x80005bb0,x,5,1,2"},
      {header + "\nzz,x,5,1,2,3,40,6,7\n", "line 2 is not a ledger row: zz,x,5,1,2,3,40,6,7"},
      {header + "\n0x1,x,5,1,2,3,40,6,-7\n", "line 2 is not a ledger row: 0x1,x,5,1,2,3,40,6,-7"},
      {header + "\n0x1,x,5,1,2,3,40,6,18446744073709551616\n",
       "line 2 is not a ledger row: 0x1,x,5,1,2,3,40,6,18446744073709551616"},
  };
  // Rows with three, five or six counters are refused under this header instead of being filled up
  // with zeros. 18446744073709551616 is 2^64, one past the largest 64-bit counter, and must not
  // wrap to 0.
  for (const auto& c : cases) {
    const auto parsed = parse_ledger(c.text);
    ASSERT_TRUE(std::holds_alternative<LedgerError>(parsed)) << c.text;
    EXPECT_EQ(std::get<LedgerError>(parsed).description, c.why);
  }
}

TEST(LedgerTest, WrittenReadBackAndMerged) {
  auto cpu = rt::new_cpu();
  // One address gets a name with a comma in it, the other none. Without a name the address itself
  // is written in the name column, as the 0x90 row shows.
  rt::set_address_namer(*cpu, [](u32 addr) -> std::optional<std::string> {
    if (addr == 0x80005BB0) return "f<a, b>";
    return std::nullopt;
  });
  Ledger ledger{{0x80005BB0, LedgerRow{5, 1, 2, 1, 40, 6, 7}}, {0x90, LedgerRow{1, 0, 0, 1, 3, 0, 0}}};
  const std::string text = ledger_text(*cpu, ledger);
  // Rows are written by ascending address, whatever order they were given in, and addresses are
  // padded to eight digits.
  EXPECT_EQ(text,
            std::string(kLedgerHeader) + "\n0x00000090,0x00000090,1,0,0,1,3,0,0\n0x80005bb0,f<a, b>,5,1,2,1,40,6,7\n");
  // Names are there for a reader of the file; they play no part in the rows read back.
  EXPECT_EQ(std::get<Ledger>(parse_ledger(text)), ledger);

  // A run's statistics: counts added, one run more; rows it did not check
  // stay; new functions start at zero.
  const std::map<u32, rt::CheckStats> stats = {{0x80005BB0, rt::CheckStats{10, 50, 2, 1, 3, 4}},
                                               {0x80005C44, rt::CheckStats{1, 4, 0, 0, 0, 0}}};
  add_run_stats(ledger, stats);
  // CheckStats and LedgerRow hold their counters in different orders: the 50 that stands second in
  // the statistics is added to the row's fifth value, 40, and gives 90. The row's fourth value,
  // the runs, has no counterpart in the statistics and goes from 1 to 2.
  EXPECT_EQ(ledger.at(0x80005BB0), (LedgerRow{15, 3, 3, 2, 90, 9, 11}));
  EXPECT_EQ(ledger.at(0x90), (LedgerRow{1, 0, 0, 1, 3, 0, 0}));
  EXPECT_EQ(ledger.at(0x80005C44), (LedgerRow{1, 0, 0, 1, 4, 0, 0}));
}

TEST(CoverageWordsTest, FilesOfWords) {
  const std::vector<u64> words = {0x0123456789ABCDEF, 0, ~u64(0)};
  const std::vector<u8> bytes = coverage_file_bytes(words);
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(bytes[0], 0xEF);  // little-endian
  EXPECT_EQ(bytes[7], 0x01);
  EXPECT_EQ(std::get<std::vector<u64>>(parse_coverage_words(bytes)), words);
  // An empty file is a whole number of words, namely none, and so is not an error.
  EXPECT_TRUE(std::get<std::vector<u64>>(parse_coverage_words({})).empty());
  const std::vector<u8> twelve(12, 0xFF);
  EXPECT_EQ(std::get<CoverageFileError>(parse_coverage_words(twelve)).description,
            "cut short (12 bytes is not a whole number of 8-byte words)");

  // Merging is a bitwise OR that grows the target to the longer list: 0011 | 0101 is 0111, and the
  // second word, which the target lacked, is taken over as it is.
  std::vector<u64> merged = {0b0011};
  merge_coverage_words(merged, std::vector<u64>{0b0101, 0b1});
  EXPECT_EQ(merged, (std::vector<u64>{0b0111, 0b1}));
  // Counts the bits of the first list that the second lacks; words past the end of the second
  // count in full. Here 0111 has one bit that 0101 does not, and 0b11 has no partner and adds two,
  // which makes 3.
  EXPECT_EQ(bits_beyond(std::vector<u64>{0b0111, 0b11}, std::vector<u64>{0b0101}), 3u);
  EXPECT_EQ(set_bits(merged), 4u);
}

TEST(LockstepTargetsTest, TargetsOfEachForm) {
  using rt::LockstepTarget;
  // The word after the function's address gives the kind: call 0, reg 1, load 2, cmp 4, and 3 for
  // a load compared with another load. For reg and load the operator gives op: "=" 0, "&" 1, "in"
  // 2, "~" 3. Values are hexadecimal with or without "0x", but the count that ends an "in" is
  // decimal: "in 40 16" gives 0x40 and 16. Where two numbers share a 64-bit value, the later one
  // takes the upper half, so "4 = 7" becomes (7 << 32) | 4.
  const struct {
    const char* line;
    LockstepTarget target;
  } cases[] = {
      {"80005340 call 80003100", {0, 0x80003100, 0, 0, 0}},
      {"80005340 reg 3 & 10 # flip it", {1, 0x10, 3, 1, 0}},
      {"80005340 reg 3 = 10", {1, 0x10, 3, 0, 0}},
      {"80005340 reg 4 ~ 0", {1, 0, 4, 3, 0}},
      {"80005340 reg 5 in 0x20 8", {1, 0x20, 5, 2, 8}},
      {"80005340 cmp 80005350 & ff", {4, 0x80005350, (u64(1) << 32) | 0xFF, 0, 0}},
      {"80005340 load 80005360 4 = 7", {2, 0x80005360, (u64(7) << 32) | 4, 0, 0}},
      {"80005340 load 80005360 2 = load 80005370", {3, 0x80005360, (u64(2) << 32) | 0x80005370, 0, 0}},
      {"\t80005340  load 80005360 1 in 40 16", {2, 0x80005360, (u64(0x40) << 32) | 1, 2, 16}},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_lockstep_targets(c.line);
    ASSERT_TRUE(std::holds_alternative<TargetLists>(parsed)) << c.line;
    const TargetLists& lists = std::get<TargetLists>(parsed);
    ASSERT_EQ(lists.size(), 1u);
    // This must be an assertion, because the next line takes element 0, which an empty list does
    // not have.
    ASSERT_EQ(lists.at(0x80005340).size(), 1u) << c.line;
    const LockstepTarget& t = lists.at(0x80005340)[0];
    // The fields are compared one by one, so a field added to LockstepTarget is checked only once
    // it is added to both tuples.
    EXPECT_EQ(std::tie(t.kind, t.a, t.b, t.op, t.c),
              std::tie(c.target.kind, c.target.a, c.target.b, c.target.op, c.target.c))
        << c.line;
  }
  // Targets gather per function; empty and comment lines are nothing.
  const auto lists = std::get<TargetLists>(
      parse_lockstep_targets("# targets\n\n80005340 call 1\n80001000 call 2\r\n80005340 reg 3 & 1\n   # more\n"));
  EXPECT_EQ(lists.size(), 2u);
  // The two lines for 80005340 are not next to each other and still end up in one list.
  EXPECT_EQ(lists.at(0x80005340).size(), 2u);
}

TEST(LockstepTargetsTest, LinesThatAreNoTargetAreRefused) {
  // The lines have a word missing, a word too many, an unknown word or a number that does not
  // read. For example, "load 1 2 in 3 4 5" has one number more than "in" takes.
  for (const char* line :
       {"80005340", "80005340 call", "80005340 call 1 2", "80005340 rge 3 & 10", "80005340 reg x & 10",
        "80005340 reg 3 & zz", "80005340 reg 3 in 0x20 -1", "zz call 80003100", "80005340 load 80005360 4 = load",
        "80005340 load 1 2 in 3 4 5", "80005340 load 1 2 = lode 3", "80005340 cmp 1 &"}) {
    // The good first line shows that one bad line refuses the whole list, and that the number in
    // the message is the line's own place in the file.
    const auto parsed = parse_lockstep_targets(std::string("80001000 call 1\n") + line + "\n");
    ASSERT_TRUE(std::holds_alternative<LockstepListError>(parsed)) << line;
    EXPECT_EQ(std::get<LockstepListError>(parsed).description, std::string("line 2 is not a lockstep target: ") + line);
  }
}

TEST(LockstepTargetsTest, NeededRanges) {
  const NeededRanges needed =
      std::get<NeededRanges>(parse_needed_ranges("# needed\n"
                                                 "80005340 80005340-80005360 0x80005400-0x80005410 # the loop\n"
                                                 "\n"
                                                 "80001000 1-2\n80001000 3-4\r\n"
                                                 "80002000\n"
                                                 "   # more\n"));
  EXPECT_EQ(needed.size(), 3u);
  EXPECT_EQ(needed.at(0x80005340),
            (std::vector<std::pair<u32, u32>>{{0x80005340, 0x80005360}, {0x80005400, 0x80005410}}));
  // A later line for the same function replaces its ranges, so 1-2 is gone. The targets list
  // differs: there the lines for one function add up.
  EXPECT_EQ(needed.at(0x80001000), (std::vector<std::pair<u32, u32>>{{3, 4}}));
  // A function listed without ranges still gets an entry, an empty one, and so can be told from a
  // function that is not in the list.
  EXPECT_TRUE(needed.at(0x80002000).empty());
}

// A slip in the needed list stops the run like one in the targets list,
// rather than leaving a function's ranges out unseen.
TEST(LockstepTargetsTest, NeededLinesThatDoNotReadAreRefused) {
  // A bad address is reported with the whole line, a bad range with just that range. Good ranges
  // earlier on the line do not help: in "1-2 80005500-" the second one is reported. "180005340"
  // has nine digits and does not fit in 32 bits.
  const struct {
    const char* line;
    const char* description;
  } cases[] = {
      {"nope 1-2", "line 2 does not begin with a function's hexadecimal address: nope 1-2"},
      {"-80005340 1-2", "line 2 does not begin with a function's hexadecimal address: -80005340 1-2"},
      {"180005340 1-2", "line 2 does not begin with a function's hexadecimal address: 180005340 1-2"},
      {"80005340 bad", "line 2 has a range that is not LO-HI of two hexadecimal values: bad"},
      {"80005340 1-2 80005500-", "line 2 has a range that is not LO-HI of two hexadecimal values: 80005500-"},
      {"80005340 -2", "line 2 has a range that is not LO-HI of two hexadecimal values: -2"},
      {"80005340 1-2-3", "line 2 has a range that is not LO-HI of two hexadecimal values: 1-2-3"},
      {"80005340 1-zz # zz", "line 2 has a range that is not LO-HI of two hexadecimal values: 1-zz"},
      {"80005340 1,2", "line 2 has a range that is not LO-HI of two hexadecimal values: 1,2"},
  };
  for (const auto& c : cases) {
    // The line stands between two good ones and ends in "\r\n". The expected texts hold neither
    // the carriage return nor a comment after "#", so both must be gone before the text is quoted.
    const auto parsed = parse_needed_ranges(std::string("80001000 1-2\n") + c.line + "\r\n80003000 3-4\n");
    ASSERT_TRUE(std::holds_alternative<LockstepListError>(parsed)) << c.line;
    EXPECT_EQ(std::get<LockstepListError>(parsed).description, c.description);
  }
}

TEST(CallCorpusTest, WrittenAndReadBack) {
  const std::vector<SavedCall> calls = {{1, 2, 3}, {}, std::vector<u8>(300, 7)};
  const std::vector<u8> bytes = corpus_bytes(calls);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "KORVCRPS");
  // A header of 16 bytes, then an 8-byte length before each of the three calls, then their
  // contents of 3, 0 and 300 bytes: 343 in all. The empty call still takes its length field and is
  // kept when read back.
  EXPECT_EQ(bytes.size(), 16u + 3 * 8 + 3 + 300);
  EXPECT_EQ(std::get<std::vector<SavedCall>>(parse_corpus(bytes)), calls);
  EXPECT_TRUE(std::get<std::vector<SavedCall>>(parse_corpus(corpus_bytes({}))).empty());
}

TEST(CallCorpusTest, DamagedCorporaAreRefused) {
  // This corpus is 16 + 8 + 3 + 8 + 2 = 37 bytes long. The damaged copies below are changed or cut
  // at offsets counted from that layout.
  const std::vector<u8> good = corpus_bytes(std::vector<SavedCall>{{1, 2, 3}, {4, 5}});
  // An accepted corpus gives the word "accepted" here, so damage that goes unnoticed shows as a
  // plain text mismatch and not as an exception from std::get.
  const auto why = [](std::vector<u8> bytes) {
    const auto parsed = parse_corpus(bytes);
    return std::holds_alternative<CorpusError>(parsed) ? std::get<CorpusError>(parsed).description : "accepted";
  };
  std::vector<u8> other_magic = good;
  other_magic[7] = 'T';
  std::vector<u8> version_2 = good;
  version_2[8] = 2;
  std::vector<u8> longer = good;
  longer.push_back(0);
  std::vector<u8> huge_length = good;
  // Offset 23 is the top byte of the first call's little-endian length, so the length becomes 2^63
  // + 3. It must be reported like any other length that goes past the end of the file.
  huge_length[16 + 7] = 0x80;
  EXPECT_EQ(why(std::vector<u8>(good.begin(), good.begin() + 15)), "not a call corpus");
  EXPECT_EQ(why(other_magic), "not a call corpus");
  EXPECT_EQ(why(version_2), "a call corpus of version 2, and this build reads version 1");
  EXPECT_EQ(why(std::vector<u8>(good.begin(), good.end() - 1)), "cut short in saved call 2 of 2");
  // Twenty bytes end in the middle of the first call's length field, so a cut there is reported as
  // that call's too, just like one in its contents.
  EXPECT_EQ(why(std::vector<u8>(good.begin(), good.begin() + 20)), "cut short in saved call 1 of 2");
  EXPECT_EQ(why(huge_length), "cut short in saved call 1 of 2");
  // Bytes after the last call are refused as well; the file must end exactly where its counts say.
  EXPECT_EQ(why(longer), "1 bytes follow its last saved call");
}

TEST(CallCorpusTest, ACorpusFileNeedsWholeCaptures) {
  const std::filesystem::path path = korv::testing::temp_path("korv_corpus");
  auto cpu = rt::new_cpu();
  const std::vector<u8> capture = rt::compress_call_capture(rt::capture_call(*cpu, 0x80005BB0, cpu->regs));
  // The cut is made before the corpus is built, so the stored length fits the shortened capture
  // and the corpus itself is well formed. Only reading the capture can find the damage, and
  // read_corpus_file does that while loading.
  std::vector<u8> cut(capture.begin(), capture.end() - 5);
  const std::vector<u8> bytes = corpus_bytes(std::vector<SavedCall>{capture, cut});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  EXPECT_EQ(fatal_text_of([&] { read_corpus_file(path.string()); }),
            path.string() + ": call 2 of 2 in it is not a saved call");
  std::filesystem::remove(path);
  // A missing corpus is fatal, unlike a missing file of known differences, which reads as an empty
  // list.
  EXPECT_EQ(fatal_text_of([&] { read_corpus_file(path.string()); }), path.string() + ": No such file or directory");
}

TEST(KnownDifferencesTest, ReadMatchedAndWritten) {
  const std::filesystem::path path = korv::testing::temp_path("korv_known");
  write_text(path, "frame 5: a\r\nframe 9: b\nframe 12: gone\n");
  const std::vector<std::string> known = read_known_differences(path.string());
  EXPECT_EQ(known, (std::vector<std::string>{"frame 5: a", "frame 9: b", "frame 12: gone"}));
  const std::vector<std::string> found = {"frame 5: a", "frame 7: new", "frame 9: b", "frame 9: b "};
  const KnownMatch match = match_known_differences(known, found);
  // These are positions in found, not texts. Position 3 is "frame 9: b " with a blank at its end:
  // lines must match exactly, so it is new although "frame 9: b" is known.
  EXPECT_EQ(match.new_differences, (std::vector<std::size_t>{1, 3}));
  EXPECT_EQ(match.known, 2u);
  // "frame 12: gone" is in the known list but was not found in this run.
  EXPECT_EQ(match.no_longer, 1u);
  write_known_differences(path.string(), found);
  EXPECT_EQ(file_text(path), "frame 5: a\nframe 7: new\nframe 9: b\nframe 9: b \n");
  write_known_differences(path.string(), {});
  // An empty list is written as a single line end, not as a file of no bytes.
  EXPECT_EQ(file_text(path), "\n");
  std::filesystem::remove(path);
  EXPECT_TRUE(read_known_differences(path.string()).empty());
  // The path was removed above, so it cannot serve as a folder and the write must fail. The rest
  // of the message is the system's own wording, so only its start is compared.
  const std::string in_a_file = (path / "x").string();
  EXPECT_TRUE(fatal_text_of([&] { write_known_differences(in_a_file, found); }).starts_with(in_a_file + ": "));
}

TEST(KnownDifferencesTest, NewOnesGroupByKindAndFieldInOrderOfFirstSight) {
  const std::vector<replay::ReplayDifference> differences = {
      {"frame -120: post-frame port 1: percent 1 -> 2", "post-frame", "percent", -120},
      {"frame -119: item 1: position (0, 0) -> (0, 1)", "item", "position", -119},
      {"frame -118: post-frame port 2: percent 3 -> 4", "post-frame", "percent", -118},
      {"frame -117: pre-frame port 1: percent 0 -> 1", "pre-frame", "percent", -117},
      {"frame -116: post-frame port 1: percent 5 -> 6", "post-frame", "percent", -116},
  };
  // Positions in differences, the same form that match_known_differences returns. Leaving out
  // position 0 makes the post-frame group start at frame -118 instead of -120 and puts the item
  // group first.
  const std::vector<std::size_t> new_ones = {1, 2, 3, 4};  // the first is known
  const std::vector<DifferenceGroup> groups = group_new_differences(differences, new_ones);
  ASSERT_EQ(groups.size(), 3u);
  // Kind and field together make a group: percent of pre-frame and of post-frame stay apart, while
  // ports 1 and 2 of post-frame fall into one group with a count of 2.
  const struct {
    const char* kind;
    const char* field;
    u64 count;
    i32 first;
  } expected[] = {{"item", "position", 1, -119}, {"post-frame", "percent", 2, -118}, {"pre-frame", "percent", 1, -117}};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i].kind, expected[i].kind);
    EXPECT_EQ(groups[i].field, expected[i].field);
    EXPECT_EQ(groups[i].count, expected[i].count);
    EXPECT_EQ(groups[i].first_frame, expected[i].first);
  }
  // With no new positions there are no groups, even though differences were found.
  EXPECT_TRUE(group_new_differences(differences, {}).empty());
}

TEST(CaptureSettingsTest, FunctionsFromAFileOrByName) {
  const std::filesystem::path list = korv::testing::temp_path("korv_capture_funcs");
  write_text(list, "0x80005bb0 lbColl_80005BB0\naddress,name\n80005C44,x\n");
  // A leading "@" makes the setting the name of a list file; without it the setting is read as
  // function names.
  const std::string from_list = fmt::format("@{}", list.string());
  {
    ScopedEnv env(Env{{"CAPTURE_FUNCS", from_list}, {"CORPUS", "old.corpus"}, {"CAPTURE_FROM", "+12"}});
    const CaptureSettings settings = read_capture_settings("out.corpus");
    EXPECT_EQ(settings.output, "out.corpus");
    EXPECT_EQ(settings.functions, (std::set<u32>{0x80005BB0}));  // "80005C44,x" is one word that is no address
    EXPECT_EQ(settings.corpus, "old.corpus");
    // The number is decimal and may have a plus sign: "+12" is 12, not 0x12.
    EXPECT_EQ(settings.first_field, 12u);
  }
  std::filesystem::remove(list);
  {
    ScopedEnv env(Env{{"CAPTURE_FUNCS", "lbColl_80005BB0, lbColl_80005C44"}});
    const CaptureSettings settings = read_capture_settings("out.corpus");
    EXPECT_EQ(settings.functions, (std::set<u32>{0x80005BB0, 0x80005C44}));
    EXPECT_FALSE(settings.corpus);
    // 300 is the value used when CAPTURE_FROM is not set.
    EXPECT_EQ(settings.first_field, 300u);
  }
  // The ScopedEnv blocks above are closed, so this relies on CAPTURE_FUNCS not being set outside
  // the test. Without it the set is empty, which is no error here.
  EXPECT_TRUE(read_capture_settings("out.corpus").functions.empty());
  {
    ScopedEnv env(Env{{"CAPTURE_FUNCS", from_list}});
    // The list file was removed above, so the same setting now names a missing file. That stops
    // the run instead of giving an empty set.
    EXPECT_EQ(fatal_text_of([] { read_capture_settings("x"); }), list.string() + ": No such file or directory");
  }
  ScopedEnv env(Env{{"CAPTURE_FROM", "-1"}});
  // The field number cannot be negative, so the "-" is refused as a digit.
  EXPECT_EQ(fatal_text_of([] { read_capture_settings("x"); }), "FIELD: invalid digit");
}

// Gives each test a folder of its own and a Cpu that looks as if a run had just ended: statistics
// for two functions and a little coverage. No guest code runs; the tests only look at how those
// results are merged with files and reported.
class CoverageReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_);
    // The first function has 10 calls and no mismatch, the second 4 calls and 2 mismatches. The
    // expected ledger rows and report lines below are sums with these numbers.
    rt::lockstep_state(*cpu_).stats = {{0x80005BB0, rt::CheckStats{10, 50, 0, 0, 0, 0}},
                                       {0x80005C44, rt::CheckStats{4, 16, 2, 0, 0, 0}}};
    // Two covered words of the run.
    rt::merge_coverage(cpu_->host->coverage, rt::CoverageBitmap{{0b11}, 0x80000000});
  }
  // Removes the folder with all that a test wrote into it, folders made by the report included.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_ = korv::testing::temp_path("korv_report");
  std::unique_ptr<rt::Cpu> cpu_ = rt::new_cpu();
};

TEST_F(CoverageReportTest, MergesIntoWhatTheFilesHeldAndCountsTheRunOnce) {
  // SetUp makes only dir_, so the report has to create "sub" and "dir" itself before it can write
  // the ledger.
  const std::string ledger_path = (dir_ / "sub" / "dir" / "l.csv").string();
  const std::string coverage_path = (dir_ / "c.bin").string();
  ReportFiles files;
  files.ledger =
      LedgerFile{ledger_path, {{0x80005BB0, LedgerRow{1, 0, 0, 1, 5, 0, 0}}, {0x10, LedgerRow{7, 7, 0, 1, 9, 0, 0}}}};
  // A loaded file longer than the run's bitmap keeps its length and bits.
  std::vector<u64> loaded(0x4001, 0);
  // Bit 2 is not among the run's bits 0 and 1, so the merged word is 0b111. With the one bit in
  // word 0x4000 that makes the 4 instructions of the report line.
  loaded[0] = 0b100;
  loaded[0x4000] = 1;
  files.coverage = CoverageFile{coverage_path, loaded};
  // The ledger line counts only these functions. 0x80005EBC has no row, which gives 2 of 3, and
  // the loaded row of 0x10 has 7 mismatches but is not in this list, so just 0x80005C44 counts as
  // mismatched.
  const std::vector<u32> ports = {0x80005BB0, 0x80005C44, 0x80005EBC};
  const std::vector<std::string> expected = {
      "ledger " + ledger_path + ": 2 of 3 ports checked, 1 of them with mismatches",
      "coverage " + coverage_path + ": 4 instructions verified"};
  EXPECT_EQ(coverage_report(files, *cpu_, ports), expected);
  // Reported again later in the run: the run is counted once.
  EXPECT_EQ(coverage_report(files, *cpu_, ports), expected);
  // The 11 calls are the loaded 1 plus the run's 10. Each report starts again from the rows loaded
  // at the start; building on the file that the first report wrote would give 21 calls and 3 runs.
  const Ledger written = std::get<Ledger>(parse_ledger(file_text(ledger_path)));
  EXPECT_EQ(written, (Ledger{{0x10, LedgerRow{7, 7, 0, 1, 9, 0, 0}},
                             {0x80005BB0, LedgerRow{11, 0, 0, 2, 55, 0, 0}},
                             {0x80005C44, LedgerRow{4, 2, 0, 1, 16, 0, 0}}}));
  const std::vector<u64> words = std::get<std::vector<u64>>(parse_coverage_words(file_bytes(coverage_path)));
  ASSERT_EQ(words.size(), 0x4001u);
  EXPECT_EQ(words[0], 0b111u);
  EXPECT_EQ(words[0x4000], 1u);
  // After a good write no file with the ".new" ending is left beside the coverage file.
  EXPECT_FALSE(std::filesystem::exists(coverage_path + ".new"));
}

TEST_F(CoverageReportTest, AFailedWriteIsALineAndTheOtherFileIsStillWritten) {
  write_text(dir_ / "file", "x");
  const std::string ledger_path = (dir_ / "file" / "l.csv").string();  // its folder is a file
  const std::string coverage_path = (dir_ / "c.bin").string();
  ReportFiles files;
  files.ledger = LedgerFile{ledger_path, {}};
  files.coverage = CoverageFile{coverage_path, {}};
  const std::vector<std::string> lines = coverage_report(files, *cpu_, {});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("ledger " + ledger_path + ": ")) << lines[0];
  // A failure line begins just like a good one, so the test must also rule out the text of
  // success. The system's error text itself is not compared.
  EXPECT_NE(lines[0], "ledger " + ledger_path + ": 0 of 0 ports checked, 0 of them with mismatches");
  // Nothing was loaded, so the 2 are the run's own two bits. They are still written although the
  // ledger before them failed.
  EXPECT_EQ(lines[1], "coverage " + coverage_path + ": 2 instructions verified");
  files.ledger = LedgerFile{(dir_ / "l.csv").string(), {}};
  // The same run with a path that can be written gives the normal line. The counts are zero
  // because the list of ports is empty, although the run has statistics for two functions.
  EXPECT_EQ(coverage_report(files, *cpu_, {})[0],
            "ledger " + (dir_ / "l.csv").string() + ": 0 of 0 ports checked, 0 of them with mismatches");
}

TEST_F(CoverageReportTest, FilesAreReadAtTheStart) {
  const std::filesystem::path ledger = dir_ / "l.csv";
  const std::filesystem::path coverage = dir_ / "c.bin";
  {
    // Missing files start empty.
    ScopedEnv env(Env{{"LOCKSTEP_LEDGER", ledger.string()}, {"LOCKSTEP_COVERAGE", coverage.string()}});
    const ReportFiles files = read_report_files();
    // An assertion, because the lines after it look inside both optionals.
    ASSERT_TRUE(files.ledger && files.coverage);
    EXPECT_TRUE(files.ledger->loaded.empty());
    EXPECT_TRUE(files.coverage->loaded.empty());
  }
  write_text(ledger, std::string(kLedgerHeader) + "\n0x10,a,1,0,0,1,1,0,0\n");
  // Sixteen equal bytes make two whole words that read the same in either byte order, so this
  // checks the loading and not the byte order.
  write_text(coverage, std::string(16, '\x01'));
  {
    ScopedEnv env(Env{{"LOCKSTEP_LEDGER", ledger.string()}, {"LOCKSTEP_COVERAGE", coverage.string()}});
    const ReportFiles files = read_report_files();
    EXPECT_EQ(files.ledger->loaded.size(), 1u);
    EXPECT_EQ(files.coverage->loaded, (std::vector<u64>{0x0101010101010101, 0x0101010101010101}));
  }
  // What the files cannot be read as stops the run before anything
  // rewrites them without what they held: a folder, a ledger that begins
  // with a row, a coverage file cut inside a word (a known-coverage file
  // too, which would give a baseline short of its last word).
  write_text(dir_ / "rows.csv", "0x10,a,1,0,0,1,1,0,0\n");
  write_text(dir_ / "cut.bin", std::string(12, '\x01'));
  const std::string ledger_refused = "not a lockstep ledger (its first line is not the ledger's header)";
  const std::string cut = "cut short (12 bytes is not a whole number of 8-byte words)";
  // Each row sets just one of the two variables, so the message can only come from the file under
  // test. For a folder the text is the system's own, and only the path before it is checked.
  const struct {
    Env env;
    std::string text;  // after the path and ": "; empty: the system's error text
    std::filesystem::path path;
  } refused[] = {
      {{{"LOCKSTEP_LEDGER", dir_.string()}}, "", dir_},
      {{{"LOCKSTEP_LEDGER", (dir_ / "rows.csv").string()}}, ledger_refused, dir_ / "rows.csv"},
      {{{"LOCKSTEP_COVERAGE", (dir_ / "cut.bin").string()}}, cut, dir_ / "cut.bin"},
      {{{"LOCKSTEP_COVERAGE", dir_.string()}}, "", dir_},
  };
  for (const auto& c : refused) {
    ScopedEnv env(c.env);
    const std::string text = fatal_text_of([] { read_report_files(); });
    EXPECT_TRUE(text.starts_with(c.path.string() + ": ")) << text;
    if (!c.text.empty()) {
      EXPECT_EQ(text, c.path.string() + ": " + c.text);
    }
  }
  // A file of known coverage has to exist, whereas a missing LOCKSTEP_COVERAGE file simply starts
  // empty, since the run will write it.
  EXPECT_EQ(fatal_text_of([&] { read_known_words((dir_ / "none").string()); }),
            (dir_ / "none").string() + ": No such file or directory");
  EXPECT_EQ(fatal_text_of([&] { read_known_words((dir_ / "cut.bin").string()); }),
            (dir_ / "cut.bin").string() + ": " + cut);
}

}  // namespace
}  // namespace korv::run
