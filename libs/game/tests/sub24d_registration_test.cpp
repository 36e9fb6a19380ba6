// The fighter unit and the edge-span unit register exactly their guest
// functions, each with its result registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game/unit_table.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"

namespace korv::game::sub24d_registration_test {
namespace {

using Row = std::pair<u32, rt::ReturnKind>;

// Finds the unit by name, runs its register_tu on a new Cpu and reads back what was registered. A
// name that the table does not hold gives an empty list, which fails the comparison with a
// non-empty table instead of crashing.
std::vector<Row> registrations_of(std::string_view unit_name) {
  const auto units = unit_table();
  const auto unit = std::find_if(units.begin(), units.end(), [&](const Unit& u) { return u.name == unit_name; });
  if (unit == units.end()) return {};
  const std::unique_ptr<rt::Cpu> cpu = rt::new_cpu();
  unit->register_tu(*cpu);
  std::vector<Row> out;
  // The result of lookup_fn is used without a null test, because the address has just come from
  // the same Cpu's own list.
  for (const u32 addr : rt::registered_addresses(*cpu)) out.emplace_back(addr, rt::lookup_fn(*cpu, addr)->kind);
  // Pairs sort by address first, so the expected rows must stand in ascending address order.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FighterUnits, RegisterTheirFunctionsWithTheirResultKinds) {
  // The whole list is compared: a row too many, a row missing or a wrong kind each fails.
  const std::vector<Row> fighter{
      {0x800679B0, 1}, {0x80067A84, 1}, {0x80067ABC, 1}, {0x80067BB4, 1}, {0x80067C98, 1}, {0x80068354, 1},
      {0x800686E4, 1}, {0x8006876C, 1}, {0x80068854, 1}, {0x80068914, 1}, {0x80068E40, 2}, {0x80068E64, 1},
      {0x80068E98, 2}, {0x800693AC, 1}, {0x8006A1BC, 1}, {0x8006A360, 1}, {0x8006ABA0, 1}, {0x8006ABEC, 1},
      {0x8006AD10, 1}, {0x8006B82C, 1}, {0x8006C0F0, 1}, {0x8006C27C, 1}, {0x8006C5F4, 1}, {0x8006C624, 1},
      {0x8006C80C, 1}, {0x8006CA5C, 1}, {0x8006CB94, 1}, {0x8006CC30, 1}, {0x8006CC7C, 1}, {0x8006CDA4, 1},
      {0x8006CF5C, 1}, {0x8006CFBC, 1}, {0x8006CFE0, 1}, {0x8006D044, 1}, {0x8006D10C, 1}, {0x8006D1EC, 1},
      {0x8006D9AC, 1}, {0x8006D9EC, 1}, {0x8006DA4C, 1}, {0x8006DABC, 1},
  };
  EXPECT_EQ(registrations_of("vantor/ft/fighter"), fighter);
  EXPECT_EQ(registrations_of("vantor/ft/ft_0819"), (std::vector<Row>{{0x80081938, 1}, {0x800819A8, 1}, {0x80081A00, 2}}));
}

}  // namespace
}  // namespace korv::game::sub24d_registration_test
