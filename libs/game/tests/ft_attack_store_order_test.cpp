// The order of the stores the attack, dodge and ledge ports make to the
// Fighter where their steps give one (the lockstep tests compare what is
// stored, not in which order): each bit of a flag byte its own byte write,
// the state words around the state change, the air dodge's velocity copy
// byte by byte and its two impulse orders.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {
namespace {

// Checks in which order a ported function writes to the Fighter, using a table of cases run by one
// parameterized test. A case names the unit, the function, its callees and the expected stores.
// The test plants the callees, prepares the memory, runs the function and compares the recorded
// stores, reduced to offset and size, with the expected list. Values are left out of the
// comparison, so a wrong value at the right place does not fail here.
constexpr u32 kPickup = 0x80094790, kAnimStart = 0x8006EBA4, kRumble = 0x8007EBAC;

// One write, as its offset from the start of the Fighter and its width in bytes. The equality
// operator is what lets whole lists be compared.
struct Store {
  u32 offset, size;
  bool operator==(const Store&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so a failing comparison prints +0x2218/1 and
// not raw bytes. It has to stay in the namespace of Store for that.
void PrintTo(const Store& s, std::ostream* os) { *os << fmt::format("+{:#x}/{}", s.offset, s.size); }

// One row of the table. The address fn serves both for planting the calls and for the run, and the
// name in what appears in the failure trace.
struct Case {
  const char* what;
  const char* unit;
  u32 fn;
  std::vector<u32> calls;  // the function's calls in site order
  // May be null when the function needs nothing beyond the common setup. It runs after that setup,
  // so it can override it, and it can load argument registers such as r4 or f1.
  std::function<void(testing::PortFixture&)> setup;
  std::vector<Store> stores;
};

class AttackStoreOrder : public FighterStateFixture, public ::testing::WithParamInterface<std::size_t> {
 protected:
  // The fighter stores of the last run as offsets and sizes.
  std::vector<Store> stores() const {
    // Turns the fixture's text lines back into numbers, keeping their order and any repeated
    // store.
    std::vector<Store> out;
    for (const std::string& s : fighter_stores()) {
      const u32 addr = u32(std::strtoul(s.substr(0, 8).c_str(), nullptr, 16));
      // Eight address digits plus colon and space make 10 characters, and two hex digits are one
      // byte. "80612218: 60" has 12 characters and gives size 1, a word line has 18 and gives size
      // 4.
      out.push_back({addr - kFighter, u32(s.size() - 10) / 2});
    }
    return out;
  }
};

const std::vector<Case>& store_cases() {
  // Built on the first call and kept for the whole run, so the references handed out stay valid
  // and the table is ready whenever the instantiation below asks for its size.
  static const std::vector<Case> cases = {
      {"first jab, kind 12", "vantor/ft/kinds/ftCommon/ftCo_Attack1", 0x8008ABC0,
       {kPickup, kChangeMotionState, kAnimStart},
       [](testing::PortFixture& f) { f.set_u32(kFighter + 4, 12); },
       {{0x2218, 1}, {0x2218, 1}, {0x21EC, 4}, {0x196C, 4}, {0x1970, 4}, {0x2218, 1}, {0x2340, 4}, {0x1A54, 4}}},
      {"second jab from outside", "vantor/ft/kinds/ftCommon/ftCo_Attack1", 0x8008AE30,
       {kPickup, kChangeMotionState}, nullptr,
       {{0x2218, 1}, {0x2218, 1}, {0x196C, 4}, {0x1970, 4}, {0x2340, 4}}},
      {"down tilt entry", "vantor/ft/kinds/ftCommon/ftCo_AttackLw3", 0x8008BC70,
       {kPickup, kChangeMotionState, kAnimStart}, nullptr,
       {{0x2200, 4}, {0x2218, 1}, {0x2340, 4}, {0x21EC, 4}}},
      {"forward strong entry", "vantor/ft/kinds/ftCommon/ftCo_AttackS4", 0x8008C3E0,
       {0x80085FD4, 0x80085FD4, 0x80085FD4, 0x80085FD4, kChangeMotionState, kAnimStart},
       [](testing::PortFixture& f) { f.cpu().regs.fpr[1] = {0.0, 0.0}; },
       {{0x2218, 1}, {0x2200, 4}, {0x2210, 4}}},
      {"aerial entry", "vantor/ft/kinds/ftCommon/ftCo_AttackAir", 0x8008CFAC, {kChangeMotionState, kAnimStart},
       [](testing::PortFixture& f) { f.cpu().regs.gpr[4] = 66; }, {{0x2218, 1}, {0x2200, 4}, {0x2210, 4}}},
      {"rapid jab start", "vantor/ft/kinds/ftCommon/ftCo_Attack100", 0x800D6B8C,
       {kPickup, kChangeMotionState, kAnimStart}, nullptr, {{0x2210, 4}, {0x2340, 4}, {0x2344, 4}}},
      {"kind 13 roll", "vantor/ft/kinds/ftCommon/ftCo_Escape", 0x80099390, {kChangeMotionState, kAnimStart},
       [](testing::PortFixture& f) { f.cpu().regs.gpr[4] = 233, f.cpu().regs.gpr[5] = 6; },
       {{0x2200, 4}, {0x2344, 4}, {0x2210, 4}, {0x221D, 1}, {0x2340, 4}, {0x21A0, 4}, {0x21A8, 4}}},
      {"neutral air dodge", "vantor/ft/kinds/ftCommon/ftCo_EscapeAir", 0x80099A9C,
       {0x800D705C, kChangeMotionState, kAnimStart, kRumble},
       [](testing::PortFixture& f) {
         // With both values at 0.5 and the stick left alone, the dodge takes its neutral path,
         // without the three extra calls of the directional case. The two paths also differ in the
         // stores after the twelve single bytes: neutral writes +0x84 before +0x80, directional
         // writes +0x80 first.
         f.set_f32(kCommonData + 0x32C, 0.5f);
         f.set_f32(kCommonData + 0x330, 0.5f);
       },
       {{0x2344, 1}, {0x2345, 1}, {0x2346, 1}, {0x2347, 1}, {0x2348, 1}, {0x2349, 1}, {0x234A, 1}, {0x234B, 1},
        {0x234C, 1}, {0x234D, 1}, {0x234E, 1}, {0x234F, 1}, {0x84, 4}, {0x80, 4}, {0x2200, 4}, {0x2340, 4}}},
      {"directional air dodge", "vantor/ft/kinds/ftCommon/ftCo_EscapeAir", 0x80099A9C,
       {0x800D705C, 0x8007D9D4, 0x80326240, 0x803263D4, kChangeMotionState, kAnimStart, kRumble},
       [](testing::PortFixture& f) { f.set_f32(kFighter + 0x620, 1.0f); },
       {{0x2344, 1}, {0x2345, 1}, {0x2346, 1}, {0x2347, 1}, {0x2348, 1}, {0x2349, 1}, {0x234A, 1}, {0x234B, 1},
        {0x234C, 1}, {0x234D, 1}, {0x234E, 1}, {0x234F, 1}, {0x80, 4}, {0x84, 4}, {0x2200, 4}, {0x2340, 4}}},
      {"ledge hang", "vantor/ft/kinds/ftCommon/ftCo_CliffWait", 0x8009A804,
       {kChangeMotionState, 0x8007E2F4, 0x8007B760, 0x8007E2F4}, nullptr,
       {{0x221D, 1}, {0x2348, 4}, {0x2344, 4}}},
      {"ledge climb", "vantor/ft/kinds/ftCommon/ftCo_CliffClimb", 0x8009AB9C,
       {kChangeMotionState, kAnimStart, 0x8007E2F4, 0x80081544}, nullptr, {{0x221D, 1}, {0x221D, 1}}},
      {"ledge jump, second part", "vantor/ft/kinds/ftCommon/ftCo_CliffJump", 0x8009B2F8,
       {kChangeMotionState, kAnimStart}, nullptr, {{0x2340, 4}, {0x80, 4}, {0x84, 4}}},
      {"shield-break flight, kind 15", "vantor/ft/kinds/ftCommon/ftCo_ShieldBreakFly", 0x80098B20,
       {0x8007D5D4, kChangeMotionState, kAnimStart, 0x800676F0, 0x80088148, kRumble, 0x8007B62C},
       [](testing::PortFixture& f) { f.set_u32(kFighter + 4, 15); }, {{0x80, 4}, {0x84, 4}, {0x2222, 1}}},
  };
  return cases;
}

TEST_P(AttackStoreOrder, StoresComeInTheOrderOfTheSteps) {
  const Case& c = store_cases()[GetParam()];
  SCOPED_TRACE(c.what);
  f.register_unit(c.unit);
  plant(c.fn, c.calls);
  // Pointers that all cases share: +0x10C leads to a block whose word at +8 leads to a second
  // block, and +0x5E8 leads to a third. They lie in the common data area well above the words the
  // cases set there, 0x32C and 0x330.
  f.set_u32(kFighter + 0x10C, kCommonData + 0x800);
  f.set_u32(kCommonData + 0x808, kCommonData + 0x900);
  f.set_u32(kFighter + 0x5E8, kCommonData + 0xA00);
  // Calling an empty std::function throws, so rows with a null setup have to be skipped.
  if (c.setup) c.setup(f);
  run(c.fn);
  // The whole lists must match, so an extra, absent or swapped store fails. Two writes to the same
  // flag byte count as two entries.
  EXPECT_EQ(stores(), c.stores);
}

// The parameter is an index into the table. The end of the range is exclusive and taken from the
// table's size, so a new row is run without any change here.
INSTANTIATE_TEST_SUITE_P(Steps, AttackStoreOrder, ::testing::Range<std::size_t>(0, store_cases().size()));

}  // namespace
}  // namespace korv::game::ft_state_test
