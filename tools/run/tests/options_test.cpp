/*
 * Checks how a command line becomes a RunOptions value, or which text stops the run instead. Each
 * row of the case table pairs an argument list with either the exact fatal text or a function that
 * edits default options into the expected ones. The table test passes a row through
 * parse_command_line and, if that returns, through apply_window_default with the same list, and
 * compares what the two steps leave together. Separate tests cover a value option with nothing
 * after it and the first element of the list, which is treated differently from the rest. PrintTo
 * serves only the failure messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "run/options.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::run {

// Readable failures: every field that differs from the defaults.
void PrintTo(const RunOptions& o, std::ostream* os) {
  // Prints an optional only when it holds a value, so an unset path shows nothing while a path set
  // to the empty string shows as name="".
  const auto text = [&](const char* name, const std::optional<std::string>& v) {
    if (v) *os << name << "=\"" << *v << "\" ";
  };
  text("disc", o.disc_path);
  *os << "fields=" << o.field_limit << " ";
  text("replay", o.replay_file);
  // An fp_mode of 0 is still printed, because the test is for presence and not for the value.
  if (o.fp_mode) *os << "fp=" << int(*o.fp_mode) << " ";
  text("known", o.known_file);
  text("write_known", o.write_known_file);
  *os << "port=[";
  // The quotes keep an empty selector visible: {"a", ""} prints as "a","",.
  for (const auto& s : o.unit_selectors) *os << "\"" << s << "\",";
  *os << "] ";
  // The cast makes the mode print as a number even if its type is a byte, which a stream would
  // write as a character. The number is decimal although the option is hexadecimal, so --mode 1a
  // shows as mode=26.
  if (o.game_mode) *os << "mode=" << int(*o.game_mode) << " ";
  text("card", o.card_a_file);
  text("card_b", o.card_b_file);
  text("call", o.call_file);
  text("corpus", o.corpus_file);
  text("inputs", o.inputs_file);
  text("record", o.record_file);
  *os << "repeat=" << o.repeat << " ";
  if (o.monkey_seed) *os << "monkey=" << *o.monkey_seed << " ";
  if (o.matches_seed) *os << "matches=" << *o.matches_seed << " ";
  *os << "lockstep=" << o.lockstep << "@" << o.lockstep_from;
}

namespace {

// One row of the table. A row has either a fatal text and an empty expect, or a null fatal and an
// expect that can be called; calling an empty std::function would throw.
struct Case {
  const char* what;
  std::vector<std::string> args;  // after the program path
  // Handed to the parser as the disc path from the environment; {} in a row means there is none.
  std::optional<std::string> env_disc;
  // Either the fatal text, or the changes from the default options and
  // whether the window notice is due.
  const char* fatal;
  // Edits a default RunOptions, so a row names just the fields its arguments change, and a change
  // to any other field fails the comparison as well.
  std::function<void(RunOptions&)> expect;
  // What apply_window_default has to return. Fatal rows carry a value here too, but the test
  // leaves them before reading it.
  bool notice;
};

using O = RunOptions;

// The table is built at the first call and lives until the process ends, so the returned reference
// stays valid. A row lists its values in the order of Case: name, arguments, environment disc,
// fatal text, edit, notice.
const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"nothing given", {}, {}, nullptr, [](O&) {}, false},
      {"disc from the environment", {}, "env.iso", nullptr, [](O& o) { o.disc_path = "env.iso"; }, false},
      {"a positional path replaces the environment's", {"disc.iso"}, "env.iso", nullptr,
       [](O& o) { o.disc_path = "disc.iso"; }, false},
      {"the last positional wins", {"a.iso", "b.iso"}, {}, nullptr, [](O& o) { o.disc_path = "b.iso"; }, false},
      {"an unknown option and its value are disc paths", {"--frames", "5"}, {}, nullptr,
       // A one-character literal here trips a false -Wrestrict in GCC 12.
       [](O& o) { o.disc_path = std::string("5"); }, false},
      {"options are case-sensitive", {"--Fields"}, {}, nullptr, [](O& o) { o.disc_path = "--Fields"; }, false},
      {"no joined values", {"--fields=5"}, {}, nullptr, [](O& o) { o.disc_path = "--fields=5"; }, false},

      // Numbers.
      {"fields", {"--fields", "5"}, {}, nullptr, [](O& o) { o.field_limit = 5; }, false},
      {"fields with a plus", {"--fields", "+120"}, {}, nullptr, [](O& o) { o.field_limit = 120; }, false},
      {"fields at the top of u64", {"--fields", "18446744073709551615"}, {}, nullptr,
       [](O& o) { o.field_limit = 18446744073709551615u; }, false},
      {"fields one past u64", {"--fields", "18446744073709551616"}, {}, "--fields N", {}, false},
      {"fields in hex", {"--fields", "0x10"}, {}, "--fields N", {}, false},
      {"fields negative", {"--fields", "-5"}, {}, "--fields N", {}, false},
      {"fields empty", {"--fields", ""}, {}, "--fields N", {}, false},
      {"fields only a plus", {"--fields", "+"}, {}, "--fields N", {}, false},
      {"fields two pluses", {"--fields", "++5"}, {}, "--fields N", {}, false},
      {"fields with a blank", {"--fields", " 5"}, {}, "--fields N", {}, false},
      {"fields as the last argument", {"--fields"}, {}, "--fields N", {}, false},
      {"fields given twice", {"--fields", "5", "--fields", "7"}, {}, nullptr, [](O& o) { o.field_limit = 7; }, false},
      {"repeat at the top of u32", {"--repeat", "4294967295"}, {}, nullptr,
       [](O& o) { o.repeat = 4294967295u; }, false},
      {"repeat one past u32", {"--repeat", "4294967296"}, {}, "--repeat N", {}, false},
      {"monkey and matches seeds", {"--monkey", "+0", "--matches", "18446744073709551615"}, {}, nullptr,
       [](O& o) {
         // A seed of 0 is a seed: the optional then holds 0, which differs from the unset default.
         o.monkey_seed = 0;
         // Seeds cover the whole u64 range; this is 2^64 - 1, its top.
         o.matches_seed = 18446744073709551615u;
       },
       false},
      {"monkey not a number", {"--monkey", "1e3"}, {}, "--monkey SEED", {}, false},
      {"matches missing", {"--matches"}, {}, "--matches SEED", {}, false},

      // --mode: hexadecimal, any number of leading "0x".
      {"mode lower case", {"--mode", "1a"}, {}, nullptr, [](O& o) { o.game_mode = 26; }, false},
      {"mode upper case", {"--mode", "1A"}, {}, nullptr, [](O& o) { o.game_mode = 26; }, false},
      {"mode with 0x", {"--mode", "0x1A"}, {}, nullptr, [](O& o) { o.game_mode = 26; }, false},
      {"mode with 0x twice", {"--mode", "0x0x1A"}, {}, nullptr, [](O& o) { o.game_mode = 26; }, false},
      {"mode with a plus", {"--mode", "+1a"}, {}, nullptr, [](O& o) { o.game_mode = 26; }, false},
      {"mode 0x alone", {"--mode", "0x"}, {}, "--mode KIND (hex)", {}, false},
      {"mode with 0X", {"--mode", "0X1A"}, {}, "--mode KIND (hex)", {}, false},
      {"mode past u32", {"--mode", "100000000"}, {}, "--mode KIND (hex)", {}, false},
      // The forced mode is a byte: a larger kind is refused, never cut to its low byte.
      {"mode FF", {"--mode", "0xFF"}, {}, nullptr, [](O& o) { o.game_mode = 0xFF; }, false},
      {"mode past a byte", {"--mode", "100"}, {}, "--mode KIND (hex)", {}, false},
      {"mode past a byte with 0x", {"--mode", "0x1ff"}, {}, "--mode KIND (hex)", {}, false},

      // --fp.
      {"fp hardware", {"--fp", "hardware"}, {}, nullptr, [](O& o) { o.fp_mode = 0; }, false},
      {"fp replay then hardware", {"--fp", "replay", "--fp", "hardware"}, {}, nullptr,
       [](O& o) { o.fp_mode = 0; }, false},
      {"fp replay", {"--fp", "replay"}, {}, nullptr, [](O& o) { o.fp_mode = 1; }, false},
      {"fp is case-sensitive", {"--fp", "Hardware"}, {}, "--fp hardware|replay", {}, false},

      // --port accumulates trimmed pieces, empty ones included.
      {"port pieces accumulate", {"--port", "a, b", "--port", ",c"}, {}, nullptr,
       [](O& o) { o.unit_selectors = {"a", "b", "", "c"}; }, false},
      {"port trims Unicode white space", {"--port", "\tvantor/ft \xC2\xA0,\xE3\x80\x80-tulcore\n"}, {}, nullptr,
       [](O& o) { o.unit_selectors = {"vantor/ft", "-tulcore"}; }, false},
      {"port empty value", {"--port", ""}, {}, nullptr, [](O& o) { o.unit_selectors = {""}; }, false},
      {"port missing", {"--port"}, {}, "--port UNITS", {}, false},

      // The window default and the field limit look at the whole list.
      {"window selects all units", {"--window"}, {}, nullptr,
       [](O& o) {
         // With --window and no --fields the limit is lifted, and with no --port every unit is
         // selected. In these rows the notice is due exactly where "all" was filled in.
         o.field_limit = kNoFieldLimit;
         o.unit_selectors = {"all"};
       },
       true},
      {"window with port -all", {"--window", "--port", "-all"}, {}, nullptr,
       [](O& o) {
         // A --port on the command line takes the place of the window's "all", even when it
         // deselects everything, and then no notice is due. The field limit is lifted all the
         // same.
         o.field_limit = kNoFieldLimit;
         o.unit_selectors = {"-all"};
       },
       false},
      {"window as another option's value", {"--card", "--window"}, {}, nullptr,
       [](O& o) {
         // Here --window is the card's file name, yet the window rules still apply, because they
         // look for the word anywhere in the list and not for a parsed switch.
         o.card_a_file = "--window";
         o.field_limit = kNoFieldLimit;
         o.unit_selectors = {"all"};
       },
       true},
      {"inputs as another option's value", {"--record", "--inputs"}, {}, nullptr,
       [](O& o) {
         // The word --inputs lifts the field limit in the same way, even as the name of the
         // recording, but it selects no units and asks for no notice.
         o.record_file = "--inputs";
         o.field_limit = kNoFieldLimit;
       },
       false},
      {"fields after window", {"--window", "--fields", "5"}, {}, nullptr,
       [](O& o) {
         // An explicit --fields beats the lifted limit; the selection of all units is decided
         // apart from it and still happens.
         o.field_limit = 5;
         o.unit_selectors = {"all"};
       },
       true},
      {"a value option takes the next argument unchanged", {"--replay", "--fields"}, {}, nullptr,
       [](O& o) { o.replay_file = "--fields"; }, false},

      // Files: the later one wins.
      {"card twice", {"--card", "a.raw", "--card", "b.raw"}, {}, nullptr,
       [](O& o) { o.card_a_file = "b.raw"; }, false},

      // Lockstep.
      {"lockstep from 30, then the switch", {"--lockstep-from", "30", "--lockstep"}, {}, nullptr,
       [](O& o) {
         // The switch coming second must not put the start field back to its default.
         o.lockstep = true;
         o.lockstep_from = 30;
       },
       false},
      {"the switch, then lockstep from 30", {"--lockstep", "--lockstep-from", "30"}, {}, nullptr,
       [](O& o) {
         // The same result as with the two options swapped, so their order does not matter.
         o.lockstep = true;
         o.lockstep_from = 30;
       },
       false},
      {"lockstep alone", {"--lockstep"}, {}, nullptr, [](O& o) { o.lockstep = true; }, false},
      {"lockstep from a bad field", {"--lockstep-from", "x"}, {}, "--lockstep-from FIELD", {}, false},

      {"every value option at once",
       {"--fields", "9", "--replay", "r.slp", "--fp", "replay", "--known", "k.txt", "--write-known", "w.txt",
        "--port", "vantor", "--mode", "2", "--card", "a.raw", "--card-b", "b.raw", "--call", "c.call",
        "--corpus", "c.corpus", "--inputs", "i.inputs", "--record", "r.inputs", "--repeat", "3", "--monkey",
        "4", "--matches", "5", "--lockstep-from", "6", "disc.iso"},
       {}, nullptr,
       [](O& o) {
         // The positional path stands after all the options with values and is still taken as the
         // disc.
         o.disc_path = "disc.iso";
         o.field_limit = 9;
         o.replay_file = "r.slp";
         // The word replay is stored as 1, and hardware as 0.
         o.fp_mode = 1;
         o.known_file = "k.txt";
         o.write_known_file = "w.txt";
         // A value without a comma gives one selector.
         o.unit_selectors = {"vantor"};
         // Read as hexadecimal, where 2 is the same number. The rows for --mode tell the bases
         // apart: 1A is 1 * 16 + 10 = 26.
         o.game_mode = 2;
         o.card_a_file = "a.raw";
         o.card_b_file = "b.raw";
         o.call_file = "c.call";
         o.corpus_file = "c.corpus";
         o.inputs_file = "i.inputs";
         o.record_file = "r.inputs";
         o.repeat = 3;
         o.monkey_seed = 4;
         o.matches_seed = 5;
         o.lockstep_from = 6;
         // No --lockstep is among the arguments: --lockstep-from turns lockstep on by itself.
         o.lockstep = true;
       },
       false},
  };
  return table;
}

TEST(CommandLine, ParsesEveryCase) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    // The parser expects the program path in front and does not treat it as an option or a disc,
    // so each row's arguments start at the second element.
    std::vector<std::string> args = {"korv-run"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // A fatal row ends here, since the parser returns nothing to compare and the row's expect is
    // empty.
    if (c.fatal) {
      EXPECT_EQ(fatal_text_of([&] { parse_command_line(args, c.env_disc); }), c.fatal);
      continue;
    }
    RunOptions parsed = parse_command_line(args, c.env_disc);
    // Runs before the comparison and gets the raw list as well as the parsed options, because a
    // value such as --card's "--window" counts for it too.
    EXPECT_EQ(apply_window_default(parsed, args), c.notice);
    RunOptions expected;
    // Starts from untouched defaults for each row, so no row sees the edits of another.
    c.expect(expected);
    EXPECT_EQ(parsed, expected);
  }
}

// Each value option given as the last argument stops with its own text.
TEST(CommandLine, MissingValueNamesTheOption) {
  // Options paired with the text each stops with. The switches --window and --lockstep take no
  // value and so have no row here.
  const std::pair<const char*, const char*> options[] = {
      {"--fp", "--fp hardware|replay"},     {"--port", "--port UNITS"},
      {"--mode", "--mode KIND (hex)"},      {"--card", "--card FILE"},
      {"--call", "--call FILE"},            {"--known", "--known FILE"},
      {"--fields", "--fields N"},           {"--replay", "--replay FILE"},
      {"--monkey", "--monkey SEED"},        {"--card-b", "--card-b FILE"},
      {"--corpus", "--corpus FILE"},        {"--repeat", "--repeat N"},
      {"--record", "--record FILE"},        {"--inputs", "--inputs FILE"},
      {"--matches", "--matches SEED"},      {"--write-known", "--write-known FILE"},
      {"--lockstep-from", "--lockstep-from FIELD"},
  };
  for (const auto& [option, text] : options) {
    SCOPED_TRACE(option);
    // The option stands last, so nothing follows that could be its value.
    const std::vector<std::string> args = {"korv-run", "disc.iso", option};
    EXPECT_EQ(fatal_text_of([&] { parse_command_line(args, std::nullopt); }), text);
  }
}

// The program path is an element of the list like any other.
TEST(CommandLine, ProgramPathCountsForTheFieldLimitButIsNoDisc) {
  // Parsed as an option, this lone --inputs would stop with "--inputs FILE" for want of a value.
  // The call returns instead, which shows that the first element is skipped by the parser, while
  // the search that lifts the field limit does see it.
  const std::vector<std::string> args = {"--inputs"};
  const RunOptions parsed = parse_command_line(args, std::nullopt);
  EXPECT_EQ(parsed.field_limit, kNoFieldLimit);
  EXPECT_FALSE(parsed.disc_path);
}

}  // namespace
}  // namespace korv::run
