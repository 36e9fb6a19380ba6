// Every setting of the developer tools, good and bad values in one table:
// a bad value stops with its syntax text and the error, a good one installs
// what it names (or, where the setting says so, nothing).
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bare_sdk.h"
#include "rt/hooks.h"
#include "run/matches_menu.h"
#include "run/matches_modes.h"
#include "run/monkey.h"
#include "run/pad_unplug.h"
#include "run/probe.h"
#include "run/settings.h"
#include "scoped_env.h"
#include "sdk/guest_symbols.h"
#include "testing/fatal_text.h"
#include "testing/temp_path.h"

namespace korv::run {
namespace {

using Env = std::vector<std::pair<std::string, std::string>>;
using Action = std::function<void(BareSdk&)>;
using Holds = std::function<bool(BareSdk&)>;

// Resolves the guest function by its symbol name, so a case passes only when the hook sits at that
// function's own address.
bool hooked(BareSdk& bare, const char* function) {
  return rt::hooks_at(*bare.cpu, sdk::guest_symbol_address(function)).hook != nullptr;
}

// One flag per pad in port order, so the index is the port number: unplugging 1 and 3 gives true,
// false, true, false.
std::vector<bool> connected(BareSdk& bare) {
  std::vector<bool> ports;
  for (const sdk::Pad& pad : *bare.sdk->pads.borrow()) ports.push_back(pad.connected);
  return ports;
}

TEST(ToolSettingsTest, BadValuesStopWithTheirTextAndGoodOnesInstall) {
  const std::filesystem::path folder = korv::testing::temp_path("korv_tool_settings");
  std::filesystem::create_directories(folder);
  const std::string list = (folder / "probes.txt").string();
  // The temporary stream is closed at the end of the statement, so the list is complete on disk
  // before a case reads it. The blank line, the indentation and the extra word must all be
  // accepted.
  std::ofstream(list) << "0x80400000\n\n  0x80400100 second\n";
  const std::string unknown_list = (folder / "unknown.txt").string();
  std::ofstream(unknown_list) << "nosuch_function\n";
  // Never created, so that opening it fails with ENOENT.
  const std::string missing = (folder / "missing.txt").string();
  const std::string no_such = std::generic_category().message(ENOENT);

  // Spaces around a port are accepted and a repeated port does no harm: 0,0 unplugs port 0 alone.
  const Action unplug = [](BareSdk& b) { apply_pad_unplug_setting(*b.sdk); };
  // Starting the monkey reads PAD_UNPLUG too, which is why a bad port stops this action with that
  // setting's text.
  const Action monkey = [](BareSdk& b) { start_monkey(*b.sdk, 1, false); };
  // Lives outside the loop because main_menu stores its result here by reference and the two menu
  // checks read it afterwards.
  std::shared_ptr<ScriptedMenu> menu;
  // Several settings share this one install call. It returns null when none of them asks for
  // anything, as with no setting at all or NAMES=0. MENU takes its selection as optional and
  // tolerates a third number, but a third item that is not a number still stops.
  const Action main_menu = [&](BareSdk& b) { menu = install_main_menu_settings(*b.cpu); };
  // EVENT_FIGHTER is stricter than MENU and wants exactly two numbers. The first is a signed byte,
  // so -3 passes and -129 is too large; the second is unsigned, so its minus sign is an invalid
  // digit.
  const Action event = [](BareSdk& b) { install_event_settings(*b.cpu); };
  // The two stage settings are independent, and each hooks its own load function. A value of 256
  // is too large for either's byte-sized range as tried here with CLASSIC_STAGE, and it stops the
  // run where EVENT would ignore it.
  const Action stages = [](BareSdk& b) { install_stage_settings(*b.cpu); };
  // Two kinds of refusal: text that is no number gets the syntax with the parse error, while a
  // number such as 5 gets the list of allowed sizes.
  const Action tournament = [](BareSdk& b) { install_tournament_setting(*b.cpu); };
  // The comparison is case-sensitive: jp installs the hook and JP leaves the function alone.
  const Action language = [](BareSdk& b) { install_data_reset_setting(*b.cpu); };
  // An empty PROBES means no probing and is no error, unlike the empty numbers of other settings.
  // With a list given, its companion settings are parsed as well, and the log's folder must
  // already exist.
  const Action probes = [](BareSdk& b) { start_probes_setting(*b.sdk); };
  // Both the returned object and the hook are required, so an install that does only half the work
  // fails.
  const Holds menu_hooked = [&](BareSdk& b) { return menu != nullptr && hooked(b, "mnMain_Scene_OnEnter"); };
  const Holds no_menu = [&](BareSdk& b) { return menu == nullptr && !hooked(b, "mnMain_Scene_OnEnter"); };
  const Holds pad_hook = [](BareSdk& b) { return static_cast<bool>(*b.sdk->pad_hook.borrow()); };
  // 675,675 ticks is one video field, so exactly one event is waiting and it is due at the first
  // field.
  const Holds probe_step = [](BareSdk& b) { return b.events().size() == 1 && b.events()[0].due == 675'675; };
  const Holds no_event = [](BareSdk& b) { return b.events().empty(); };
  // Offsets are hexadecimal with or without 0x. 10A2F is accepted and 10A30 is refused, so the
  // save block is 0x10A30 bytes long. Items are not trimmed: the space after a comma makes the
  // next item invalid, and the message quotes it with that space.
  const std::string poke = "SAVE_POKE=OFFSET=BYTE[,...]: ";
  const std::string entrants = "TOU_ENTRANTS: one of 4, 6, 8, 12, 16, 24, 32, 48, 64";

  // Each row runs one action under its own environment. An empty text marks a good value and makes
  // holds mandatory, because calling an empty std::function throws; rows that stop leave it null.
  const struct {
    Env env;
    Action action;
    std::string text;  // the fatal stop, empty for none
    Holds holds;       // what a good value leaves
  } cases[] = {
      {{{"PAD_UNPLUG", " 1 , 3"}}, unplug, "",
       [](BareSdk& b) { return connected(b) == std::vector<bool>{true, false, true, false}; }},
      {{{"PAD_UNPLUG", "0,0"}}, unplug, "",
       [](BareSdk& b) { return connected(b) == std::vector<bool>{false, true, true, true}; }},
      {{{"PAD_UNPLUG", "4"}}, unplug, "PAD_UNPLUG=PORT[,...]: no port 4", nullptr},
      {{{"PAD_UNPLUG", "1,x"}}, unplug, "PAD_UNPLUG=PORT[,...]: invalid digit", nullptr},
      {{{"PAD_UNPLUG", ""}}, unplug, "PAD_UNPLUG=PORT[,...]: empty number", nullptr},
      {{{"MONKEY_HOLD", "+3"}, {"MONKEY_B", ""}}, monkey, "", pad_hook},
      {{{"MONKEY_HOLD", "3x"}}, monkey, "MONKEY_HOLD=N: invalid digit", nullptr},
      {{{"PAD_UNPLUG", "9"}}, monkey, "PAD_UNPLUG=PORT[,...]: no port 9", nullptr},
      {{{"MENU", "4"}}, main_menu, "", menu_hooked},
      {{{"MENU", " 4 , 2 , 9 "}}, main_menu, "", menu_hooked},
      {{{"MENU", "4,2,x"}}, main_menu, "MENU=KIND,SELECTION: invalid digit", nullptr},
      {{{"MENU", "256"}}, main_menu, "MENU=KIND,SELECTION: number too large", nullptr},
      {{{"MENU", ""}}, main_menu, "MENU=KIND,SELECTION: empty number", nullptr},
      {{{"UNLOCK_ALL", ""}}, main_menu, "", menu_hooked},
      {{{"RECORDS", "+5"}}, main_menu, "", menu_hooked},
      {{{"RECORDS", "x"}}, main_menu, "RECORDS=SEED: invalid digit", nullptr},
      {{{"NAMES", "0"}}, main_menu, "", no_menu},
      {{{"NAMES", "3"}}, main_menu, "", menu_hooked},
      {{{"NAMES", "-1"}}, main_menu, "NAMES=N: invalid digit", nullptr},
      {{{"RECORDS_1P", "18446744073709551616"}}, main_menu, "RECORDS_1P=SEED: number too large", nullptr},
      {{{"RECORDS_1P", ""}}, main_menu, "RECORDS_1P=SEED: empty number", nullptr},
      {{{"SAVE_POKE", "10=AB,0x10A2F=+ff"}}, main_menu, "", menu_hooked},
      {{{"SAVE_POKE", "10=1FF"}}, main_menu, poke + "not OFFSET=BYTE: 10=1FF", nullptr},
      {{{"SAVE_POKE", "10=AB, 11=CD"}}, main_menu, poke + "not OFFSET=BYTE:  11=CD", nullptr},
      {{{"SAVE_POKE", "10"}}, main_menu, poke + "not OFFSET=BYTE: 10", nullptr},
      {{{"SAVE_POKE", "10A30=1"}}, main_menu, poke + "10A30=1 is past the save block", nullptr},
      {{}, main_menu, "", no_menu},
      {{{"EVENT", "42"}, {"EVENT_FIGHTER", "-3, 5"}}, event, "",
       [](BareSdk& b) { return hooked(b, "gm_Mode_Event_OnLoad"); }},
      // Not a u8: nothing is installed and EVENT_FIGHTER is not read.
      {{{"EVENT", "300"}, {"EVENT_FIGHTER", "x"}}, event, "",
       [](BareSdk& b) { return !hooked(b, "gm_Mode_Event_OnLoad"); }},
      {{{"EVENT", "1"}, {"EVENT_FIGHTER", ""}}, event, "EVENT_FIGHTER=CKIND,COLOR: empty number", nullptr},
      {{{"EVENT", "1"}, {"EVENT_FIGHTER", "-129,1"}}, event, "EVENT_FIGHTER=CKIND,COLOR: number too large", nullptr},
      {{{"EVENT", "1"}, {"EVENT_FIGHTER", "+-3,1"}}, event, "EVENT_FIGHTER=CKIND,COLOR: invalid digit", nullptr},
      {{{"EVENT", "1"}, {"EVENT_FIGHTER", "3"}}, event, "EVENT_FIGHTER=CKIND,COLOR: missing COLOR", nullptr},
      {{{"EVENT", "1"}, {"EVENT_FIGHTER", "3,-1"}}, event, "EVENT_FIGHTER=CKIND,COLOR: invalid digit", nullptr},
      {{{"EVENT", "1"}, {"EVENT_FIGHTER", "1,2,3"}}, event, "EVENT_FIGHTER=CKIND,COLOR: more than two numbers",
       nullptr},
      {{{"CLASSIC_STAGE", "17"}, {"ADVENTURE_STAGE", "+9"}}, stages, "",
       [](BareSdk& b) { return hooked(b, "gm_Mode_Classic_OnLoad") && hooked(b, "gm_Mode_Adventure_OnLoad"); }},
      {{{"CLASSIC_STAGE", "256"}}, stages, "CLASSIC_STAGE=N: number too large", nullptr},
      {{{"ADVENTURE_STAGE", "a"}}, stages, "ADVENTURE_STAGE=N: invalid digit", nullptr},
      {{{"TOU_ENTRANTS", "64"}}, tournament, "", [](BareSdk& b) { return hooked(b, "fn_80192938"); }},
      {{{"TOU_ENTRANTS", "5"}}, tournament, entrants, nullptr},
      {{{"TOU_ENTRANTS", "0"}}, tournament, entrants, nullptr},
      {{{"TOU_ENTRANTS", "x"}}, tournament, "TOU_ENTRANTS=N: invalid digit", nullptr},
      {{{"GAME_LANGUAGE", "jp"}}, language, "", [](BareSdk& b) { return hooked(b, "gmMainLib_8015F600"); }},
      {{{"GAME_LANGUAGE", "JP"}}, language, "", [](BareSdk& b) { return !hooked(b, "gmMainLib_8015F600"); }},
      {{{"PROBES", list}, {"PROBE_SEED", "+2"}, {"PROBE_RATE", "0"}, {"PROBE_LIMIT", "3"}}, probes, "", probe_step},
      {{{"PROBES", ""}}, probes, "", no_event},
      {{{"PROBES", list}, {"PROBE_SEED", "x"}}, probes, "PROBE_SEED=SEED: invalid digit", nullptr},
      {{{"PROBES", list}, {"PROBE_RATE", "-1"}}, probes, "PROBE_RATE=N: invalid digit", nullptr},
      {{{"PROBES", list}, {"PROBE_LIMIT", "4294967296"}}, probes, "PROBE_LIMIT=N: number too large", nullptr},
      {{{"PROBES", missing}}, probes, missing + ": " + no_such, nullptr},
      {{{"PROBES", unknown_list}}, probes, "no symbol named nosuch_function", nullptr},
      {{{"PROBES", list}, {"PROBE_LOG", (folder / "no_such_folder" / "log").string()}}, probes,
       (folder / "no_such_folder" / "log").string() + ": " + no_such, nullptr},
  };
  for (const auto& c : cases) {
    // A fresh SDK for each row keeps hooks, events and unplugged pads from carrying over to the
    // next.
    BareSdk bare;
    // Without this reset, a menu from an earlier row would still be there and no_menu would fail.
    menu = nullptr;
    // Must be set before the action reads its settings. The destructor removes the names at the
    // end of the pass, so the next row starts without them.
    ScopedEnv env(c.env);
    // The row without settings has no first pair to index, hence the fixed label.
    const std::string label = c.env.empty() ? "(no setting)" : c.env[0].first + "=" + c.env[0].second;
    if (c.text.empty()) {
      c.action(bare);
      EXPECT_TRUE(c.holds(bare)) << label;
    } else {
      // The whole text is compared, so a change in a setting's wording has to be made in the table
      // as well.
      EXPECT_EQ(korv::testing::fatal_text_of([&] { c.action(bare); }), c.text) << label;
    }
  }
  // The rows share these files, so the folder can go only after the last one.
  std::filesystem::remove_all(folder);
}

TEST(ToolSettingsTest, HexadecimalAddressesAndSignedBytes) {
  const struct {
    const char* text;
    std::optional<u32> addr;
  } addresses[] = {
      {"0x8040ABcd", 0x8040ABCD}, {"8040abcd", 0x8040ABCD}, {"+1f", 0x1F},     {"0x+1F", 0x1F},
      {"00000000FFFFFFFF", 0xFFFFFFFF}, {"100000000", std::nullopt}, {"0x", std::nullopt},
      {"+", std::nullopt},         {"-1", std::nullopt},         {"+0x1", std::nullopt}, {"0x0x1", std::nullopt},
      {"", std::nullopt},          {"1 ", std::nullopt},
  };
  // The prefix comes before the sign: 0x+1F is 0x1F, but +0x1 is refused. Leading zeros do not
  // count towards the size, so sixteen digits can still fit, while 100000000 needs 33 bits and
  // does not.
  for (const auto& c : addresses) EXPECT_EQ(parse_hex_address(c.text), c.addr) << c.text;

  const struct {
    const char* text;
    std::optional<i8> value;
  } bytes[] = {{"-128", -128}, {"+127", 127}, {"-0", 0}, {"128", std::nullopt}, {"-", std::nullopt},
               {"+-1", std::nullopt}, {"--1", std::nullopt}};
  // With a signed type one minus sign is allowed, and the range is lopsided: -128 fits and 128
  // does not. A second sign is refused.
  for (const auto& c : bytes) {
    const auto parsed = parse_decimal<i8>(c.text);
    // Any parse error becomes nullopt, so these rows check only that a text is refused, not with
    // which message.
    EXPECT_EQ(std::holds_alternative<i8>(parsed) ? std::optional(std::get<i8>(parsed)) : std::nullopt, c.value)
        << c.text;
  }
}

}  // namespace
}  // namespace korv::run
