/*
 * Checks the lookup from guest symbol names to addresses, first on a small table passed to
 * build_symbol_map and then on the built-in one behind guest_symbol_address. The first shows how
 * repeated names are settled, the second pins the addresses that the services depend on. A name
 * that isn't found stops the program instead of giving an address, so callers have no failure
 * value to test.
 */
#include "sdk/guest_symbols.h"

#include <gtest/gtest.h>

#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::sdk {
namespace {

TEST(GuestSymbols, LaterEntryOfANameWins) {
  const rt::GuestSymbol table[] = {
      {"twice", 0x80001000, 4, 1},
      {"once", 0x80002000, 4, 0},
      {"twice", 0x80003000, 4, 0},
  };
  const SymbolMap map = build_symbol_map(table);
  // The name has rows at 0x80001000 and 0x80003000; a map that kept its first insertion would give
  // the former.
  EXPECT_EQ(map.at("twice"), 0x80003000u);
  EXPECT_EQ(map.at("once"), 0x80002000u);
}

// Every name the services look up, with the address the guest program has
// it at: a wrong row in the built-in table would replace or hook the wrong
// code.
TEST(GuestSymbols, BuiltInTableHasTheNamesTheServicesUse) {
  const std::pair<const char*, std::uint32_t> names[] = {
      {"OSReport", 0x803456A8}, {"OSVozaz", 0x80345728}, {"OSResetSystem", 0x8034844C},
      {"OSInitAlarm", 0x80343720}, {"OSSetAlarm", 0x803439C8}, {"OSSetPeriodicAlarm", 0x80343A30},
      {"OSCancelAlarm", 0x80343AAC}, {"OSSleepThread", 0x8034BA14}, {"OSWakeupThread", 0x8034BB00},
      {"__OSReschedule", 0x8034B22C}, {"__OSInitAudioSystem", 0x80344534},
      {"__OSInitMemoryProtection", 0x80347DBC}, {"EXIInit", 0x80346C6C}, {"SIInit", 0x80349DB0},
      {"__OSInitSram", 0x80348C08}, {"WriteSram", 0x80348AF0}, {"__assert", 0x80388220},
      {"TUL_Vozaz", 0x80388278}, {"lb_800195D0", 0x800195D0}, {"tul_803AAA48", 0x803AAA48},
      {"TUL_SynthPStreamStart", 0x8038B5AC}, {"TUL_SynthSFXLoad", 0x803889B8},
      {"TUL_VIWaitXFBFlushNoYield", 0x803764A8}, {"lbArq_80014ABC", 0x80014ABC}, {"fn_8001F294", 0x8001F294},
      {"TUL_DevComIsBusy", 0x8038EA50}, {"TUL_Synth_804D7778", 0x804D7778}, {"TUL_Synth_804D772C", 0x804D772C},
      {"TUL_VIData", 0x804C1D80}, {"MoviePlayer", 0x804333E0}, {"devComStatus", 0x804C6320}, {"Scb", 0x804A7D60},
  };
  // A wrong address fails its own row and the loop goes on, so one run lists all of them.
  for (const auto& [name, addr] : names) EXPECT_EQ(guest_symbol_address(name), addr) << name;
}

TEST(GuestSymbols, UnknownNameIsFatal) {
  // The message has to carry the name asked for.
  EXPECT_EQ(fatal_text_of([] { guest_symbol_address("no_such_function"); }),
            "no symbol named no_such_function");
}

}  // namespace
}  // namespace korv::sdk
