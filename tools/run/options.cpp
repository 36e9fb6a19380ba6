#include "run/options.h"

#include <charconv>

#include "base/payloads.h"
#include "run/launch_args.h"
#include "run/settings.h"

namespace korv::run {
namespace {

bool set_text(std::optional<std::string>& out, const std::string& text) {
  out = text;
  return true;
}

// Parses a T into `out` (a T or an optional T); false when it does not parse.
template <class T, class Out>
bool set_number(Out& out, std::string_view text, int base = 10) {
  const auto value = parse_digits<T>(text, base);
  if (value) out = *value;
  return value.has_value();
}

// Hexadecimal with every leading "0x" removed first. The hook forces a mode
// byte: a kind above 0xFF is refused here, with the option's own text, rather
// than run as some other mode.
bool set_game_mode(RunOptions& o, std::string_view text) {
  while (text.starts_with("0x")) text.remove_prefix(2);
  const auto kind = parse_digits<std::uint32_t>(text, 16);
  if (!kind || *kind > 0xFF) return false;
  o.game_mode = std::uint8_t(*kind);
  return true;
}

// Sets the field and turns lockstep on.
bool set_lockstep_from(RunOptions& o, std::string_view text) {
  if (!set_number<std::uint64_t>(o.lockstep_from, text)) return false;
  o.lockstep = true;
  return true;
}

bool set_fp_mode(RunOptions& o, std::string_view text) {
  if (text == "hardware") {
    o.fp_mode = 0;
  } else if (text == "replay") {
    o.fp_mode = 1;
  } else {
    return false;
  }
  return true;
}

// Pieces between commas, each trimmed, empty ones kept; repeated --port
// options add to the list.
bool add_unit_selectors(RunOptions& o, std::string_view text) {
  for (const std::string_view item : comma_items(text)) o.unit_selectors.emplace_back(item);
  return true;
}

struct ValueOption {
  std::string_view name;
  std::string_view expectation;  // the fatal text for a missing or bad value
  bool (*apply)(RunOptions&, const std::string&);
};

constexpr ValueOption kValueOptions[] = {
    {"--fields", "--fields N",
     [](RunOptions& o, const std::string& v) { return set_number<std::uint64_t>(o.field_limit, v); }},
    {"--replay", "--replay FILE",
     [](RunOptions& o, const std::string& v) { return set_text(o.replay_file, v); }},
    {"--fp", "--fp hardware|replay",
     [](RunOptions& o, const std::string& v) { return set_fp_mode(o, v); }},
    {"--known", "--known FILE",
     [](RunOptions& o, const std::string& v) { return set_text(o.known_file, v); }},
    {"--write-known", "--write-known FILE",
     [](RunOptions& o, const std::string& v) { return set_text(o.write_known_file, v); }},
    {"--port", "--port UNITS",
     [](RunOptions& o, const std::string& v) { return add_unit_selectors(o, v); }},
    {"--mode", "--mode KIND (hex)",
     [](RunOptions& o, const std::string& v) { return set_game_mode(o, v); }},
    {"--card", "--card FILE",
     [](RunOptions& o, const std::string& v) { return set_text(o.card_a_file, v); }},
    {"--card-b", "--card-b FILE",
     [](RunOptions& o, const std::string& v) { return set_text(o.card_b_file, v); }},
    {"--call", "--call FILE",
     [](RunOptions& o, const std::string& v) { return set_text(o.call_file, v); }},
    {"--corpus", "--corpus FILE",
     [](RunOptions& o, const std::string& v) { return set_text(o.corpus_file, v); }},
    {"--inputs", "--inputs FILE",
     [](RunOptions& o, const std::string& v) { return set_text(o.inputs_file, v); }},
    {"--record", "--record FILE",
     [](RunOptions& o, const std::string& v) { return set_text(o.record_file, v); }},
    {"--repeat", "--repeat N",
     [](RunOptions& o, const std::string& v) { return set_number<std::uint32_t>(o.repeat, v); }},
    {"--monkey", "--monkey SEED",
     [](RunOptions& o, const std::string& v) { return set_number<std::uint64_t>(o.monkey_seed, v); }},
    {"--matches", "--matches SEED",
     [](RunOptions& o, const std::string& v) { return set_number<std::uint64_t>(o.matches_seed, v); }},
    {"--lockstep-from", "--lockstep-from FIELD",
     [](RunOptions& o, const std::string& v) { return set_lockstep_from(o, v); }},
};

const ValueOption* find_value_option(std::string_view arg) {
  for (const ValueOption& option : kValueOptions)
    if (option.name == arg) return &option;
  return nullptr;
}

}  // namespace

RunOptions parse_command_line(std::span<const std::string> args, std::optional<std::string> env_disc) {
  RunOptions o;
  o.disc_path = std::move(env_disc);
  if (has_argument(args, "--window") || has_argument(args, "--inputs")) o.field_limit = kNoFieldLimit;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--window") continue;  // main and the set-up look for it in the whole list
    if (arg == "--lockstep") {
      o.lockstep = true;
      continue;
    }
    const ValueOption* option = find_value_option(arg);
    if (!option) {
      o.disc_path = arg;
      continue;
    }
    if (i + 1 == args.size() || !option->apply(o, args[i + 1])) vozaz(std::string(option->expectation));
    ++i;
  }
  return o;
}

bool apply_window_default(RunOptions& options, std::span<const std::string> args) {
  if (!options.unit_selectors.empty() || !has_argument(args, "--window")) return false;
  options.unit_selectors.emplace_back("all");
  return true;
}

}  // namespace korv::run
