/*
 * Checks how a list of selector strings picks units and how the picked units are registered with a
 * Cpu. The first two tests are tables of plain string matching, and the Registration tests pass a
 * small table of fake units through register_ported_units. A fake unit leaves its name in a shared
 * log and its functions in the Cpu's table, so a test can compare the returned counts and
 * addresses, the text on stderr and the log of one run. The log outlives a single test, so the
 * fixture clears it before the next one; the Cpu is new for each test.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "run/units.h"

namespace korv::run {
namespace {

TEST(UnitSelection, SelectorCovers) {
  struct Row {
    const char* selector;
    const char* unit;
    bool covers;
  };
  // A selector has to match up to the end of a path component, not just as a prefix of characters:
  // "vantor/ft" covers "vantor/ft/fighter" but not "vantor/ftx/ftcommon", which begins with the
  // same nine characters. Case counts, for "all" too.
  const Row rows[] = {
      {"all", "MSL/abort_exit", true},
      {"vantor/ft/fighter", "vantor/ft/fighter", true},
      {"vantor/ft", "vantor/ft/fighter", true},
      {"vantor/ft/", "vantor/ft/fighter", true},
      {"vantor/ft//", "vantor/ft/fighter", true},
      {"vantor", "vantor/ft/chara/ftPuvel", true},
      {"vantor/ft", "vantor/ftx/ftcommon", false},
      {"vantor/ft/", "vantor/ftx/ftcommon", false},
      {"vantor/ft/fighter", "vantor/ft/fighter2", false},
      {"vantor/ft/fighter", "vantor/ft/fighter/part", true},
      {"vantor/ft/fighter", "vantor/ft", false},
      {"vantor/ft/fighter/", "vantor/ft/fighter", false},  // a trailing "/" names a directory
      {"vantor/Ft", "vantor/ft/fighter", false},
      {"", "vantor/ft/fighter", false},
      {"/", "vantor/ft/fighter", false},
      {"ALL", "vantor/ft/fighter", false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(selector_covers(row.selector, row.unit), row.covers) << row.selector << " / " << row.unit;
}

TEST(UnitSelection, ExclusionsWhereverTheyStand) {
  const std::vector<std::string> units = {"MSL/abort_exit", "tulcore/baselib/jobj", "tulcore/baselib/dobj",
                                          "vantor/ft/fighter", "vantor/ftx/ftcommon"};
  struct Row {
    std::vector<std::string> selectors;
    std::vector<bool> selected;  // per unit above
  };
  // An exclusion wins wherever it stands in the list, even over a more exact inclusion:
  // "tulcore/baselib/jobj" with "-tulcore/" selects nothing. Exclusions alone select nothing, and
  // a bare "-" takes nothing away from "all".
  const Row rows[] = {
      {{}, {false, false, false, false, false}},
      {{"all"}, {true, true, true, true, true}},
      {{"all", "-tulcore"}, {true, false, false, true, true}},
      {{"-tulcore", "all"}, {true, false, false, true, true}},
      {{"all", "-all"}, {false, false, false, false, false}},
      {{"-all"}, {false, false, false, false, false}},
      {{"vantor/ft"}, {false, false, false, true, false}},
      {{"vantor/ft/"}, {false, false, false, true, false}},
      {{"tulcore", "-tulcore/baselib/jobj"}, {false, false, true, false, false}},
      {{"tulcore/baselib/jobj", "-tulcore/"}, {false, false, false, false, false}},
      {{"", "-"}, {false, false, false, false, false}},
      {{"all", "-"}, {true, true, true, true, true}},
  };
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < units.size(); ++i) {
      EXPECT_EQ(unit_selected(units[i], row.selectors), row.selected[i])
          << units[i] << " with " << ::testing::PrintToString(row.selectors);
    }
  }
}

// Fake units: each registers its guest functions and notes that it ran.
std::vector<std::string>& registration_log() {
  // Built on first use and returned by reference, so the fake units and the tests work on the same
  // list.
  static std::vector<std::string> log;
  return log;
}

// Fills the function slot of the fake addresses. The tests look only at the table's entries and do
// not call it.
void noop_port(rt::Cpu&) {}

void register_unit(rt::Cpu& cpu, const char* name, std::initializer_list<std::uint32_t> addresses) {
  // Logged before the functions are registered and whether or not an address is already taken, so
  // the log tells that a unit ran, not what it added.
  registration_log().push_back(name);
  for (const std::uint32_t addr : addresses) rt::register_fn(cpu, addr, noop_port, rt::return_kind::none);
}

void msl_abort_exit(rt::Cpu& cpu) { register_unit(cpu, "MSL/abort_exit", {0x80322000u}); }
void tulcore_jobj(rt::Cpu& cpu) { register_unit(cpu, "tulcore/baselib/jobj", {0x8036F000u, 0x8036F100u}); }
void vantor_ft_fighter(rt::Cpu& cpu) {
  register_unit(cpu, "vantor/ft/fighter", {0x80068000u, 0x80068200u, 0x80068400u});
}
void vantor_ftx_ftcommon(rt::Cpu& cpu) { register_unit(cpu, "vantor/ftx/ftcommon", {0x8007D000u}); }

const game::Unit kTable[] = {
    {"MSL/abort_exit", msl_abort_exit},
    {"tulcore/baselib/jobj", tulcore_jobj},
    {"vantor/ft/fighter", vantor_ft_fighter},
    {"vantor/ftx/ftcommon", vantor_ftx_ftcommon},
};

struct Registration : ::testing::Test {
  std::unique_ptr<rt::Cpu> cpu = rt::new_cpu();
  void SetUp() override { registration_log().clear(); }

  // Capture surrounds just the one call, so text from other calls does not mix into the compared
  // report. The printed pointer is written without a check and must not be null.
  PortedUnits run(std::vector<std::string> selectors, std::string* printed) {
    ::testing::internal::CaptureStderr();
    PortedUnits ported = register_ported_units(*cpu, kTable, selectors);
    *printed = ::testing::internal::GetCapturedStderr();
    return ported;
  }
};

TEST_F(Registration, RegistersSelectedUnitsInTableOrderAndReports) {
  std::string printed;
  const PortedUnits ported = run({"vantor", "MSL/", "-vantor/ftx"}, &printed);
  EXPECT_EQ(ported.units, 2u);
  // These come in ascending address order, not in order of registration: MSL/abort_exit ran first,
  // yet its 0x80322000 is last. The log below keeps the table's order, although the selectors name
  // "vantor" first.
  EXPECT_EQ(ported.new_addresses, (std::vector<std::uint32_t>{0x80068000u, 0x80068200u, 0x80068400u, 0x80322000u}));
  EXPECT_EQ(registration_log(), (std::vector<std::string>{"MSL/abort_exit", "vantor/ft/fighter"}));
  EXPECT_EQ(printed, "ported: 2 units, 4 functions\n");
}

TEST_F(Registration, CountsOnlyAddressesWithoutAnEarlierEntry) {
  // A console service registered one of the unit's addresses first and
  // pinned it: the unit still counts, that function does not.
  rt::register_fn(*cpu, 0x8036F100u, noop_port, rt::return_kind::r3);
  rt::pin_fn(*cpu, 0x8036F100u);
  std::string printed;
  PortedUnits ported = run({"tulcore/baselib/jobj"}, &printed);
  EXPECT_EQ(ported.new_addresses, (std::vector<std::uint32_t>{0x8036F000u}));
  EXPECT_EQ(printed, "ported: 1 units, 1 functions\n");
  // The unit registers this address with kind none, so finding r3 shows that the pinned entry was
  // kept.
  EXPECT_EQ(rt::lookup_fn(*cpu, 0x8036F100u)->kind, rt::return_kind::r3);

  // Registering the same unit again adds a unit but no function.
  ported = run({"tulcore"}, &printed);
  EXPECT_EQ(ported.units, 1u);
  EXPECT_TRUE(ported.new_addresses.empty());
  EXPECT_EQ(printed, "ported: 1 units, 0 functions\n");
}

TEST_F(Registration, SelectionsThatRegisterNothing) {
  struct Row {
    std::vector<std::string> selectors;
    const char* printed;
  };
  // An empty list prints nothing at all, while a list that has selectors but picks no unit still
  // prints its line of zeros.
  const Row rows[] = {
      {{}, ""},
      {{"-all"}, "ported: 0 units, 0 functions\n"},
      {{"all", "-all"}, "ported: 0 units, 0 functions\n"},
      {{""}, "ported: 0 units, 0 functions\n"},
  };
  for (const Row& row : rows) {
    std::string printed;
    const PortedUnits ported = run(row.selectors, &printed);
    EXPECT_EQ(ported.units, 0u);
    EXPECT_TRUE(ported.new_addresses.empty());
    EXPECT_EQ(printed, row.printed) << ::testing::PrintToString(row.selectors);
  }
  EXPECT_TRUE(registration_log().empty());
  // The rows share one Cpu, so this single check at the end covers them all.
  EXPECT_TRUE(rt::registered_addresses(*cpu).empty());
}

}  // namespace
}  // namespace korv::run
