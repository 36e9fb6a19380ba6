// The CPU attack unit's registration: exactly its 37 functions in its
// address range, each with its ReturnKind, registered once selected and not
// before.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/fn_table.h"

namespace korv::game::cpu_attack_unit_registration {
namespace {

namespace rk = rt::return_kind;

struct Row {
  u32 addr;
  rt::ReturnKind kind;
};

// Keep the addresses ascending: the test compares them in this order with a sorted list of what
// was registered.
constexpr Row kRows[] = {
    {0x800B4AB0, rk::r3},   {0x800B52AC, rk::r3},   {0x800B5AB0, rk::r3},   {0x800B6208, rk::r3},
    {0x800B630C, rk::r3},   {0x800B63D8, rk::none}, {0x800B658C, rk::none}, {0x800B683C, rk::none},
    {0x800B7180, rk::none}, {0x800B732C, rk::r3},   {0x800B7638, rk::r3},   {0x800B77E8, rk::none},
    {0x800B885C, rk::r3},   {0x800B89CC, rk::r3},   {0x800B8A9C, rk::r3},   {0x800B9020, rk::none},
    {0x800B920C, rk::none}, {0x800B92D4, rk::none}, {0x800B9340, rk::none}, {0x800B9504, rk::none},
    {0x800B9704, rk::none}, {0x800B9790, rk::r3},   {0x800B98C8, rk::r3},   {0x800B9A04, rk::r3},
    {0x800B9CBC, rk::r3},   {0x800B9F6C, rk::r3},   {0x800B9F90, rk::none}, {0x800BA080, rk::none},
    {0x800BA160, rk::none}, {0x800BA224, rk::none}, {0x800BA2E8, rk::r3},   {0x800BA674, rk::none},
    {0x800BA9A0, rk::none}, {0x800BB104, rk::r3},   {0x800BB220, rk::r3},   {0x800BB768, rk::r3},
    {0x800BB9B4, rk::r3},
};

// The unit's span: from its first function to the end of its last.
constexpr u32 kFirst = 0x800B4AB0;
// One past the last byte, so the span check below uses a strict less-than.
constexpr u32 kEnd = 0x800BBB8C;  // 0x800BB9B4 + 472

TEST(CpuAttackUnitRegistration, RegistersEachFunctionWithItsKind) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftcpuattack");
  // Borrowed after register_unit(), so that the table already holds the unit's entries.
  const auto table = f.cpu().fn_table.borrow();
  for (const Row& row : kRows) {
    const rt::FnEntry* e = table->find(row.addr);
    // Stops the test on a missing function, since the next line reads through the pointer.
    ASSERT_NE(e, nullptr) << std::hex << row.addr;
    EXPECT_EQ(e->kind, row.kind) << std::hex << row.addr;
  }
  std::vector<u32> in_span;
  // The loop above finds missing functions and wrong kinds; this pass finds extra ones. An address
  // in the span that has no row makes the lists differ.
  table->for_each([&](u32 addr, const rt::FnEntry&) {
    if (addr >= kFirst && addr < kEnd) in_span.push_back(addr);
  });
  // Makes the comparison independent of the order in which the table hands out its entries.
  std::sort(in_span.begin(), in_span.end());
  std::vector<u32> expected;
  for (const Row& row : kRows) expected.push_back(row.addr);
  EXPECT_EQ(in_span, expected);
}

// Without this, a fixture that came with these entries would let the test above pass even if
// register_unit() did nothing.
TEST(CpuAttackUnitRegistration, NothingBeforeTheUnitIsSelected) {
  testing::PortFixture f;
  const auto table = f.cpu().fn_table.borrow();
  for (const Row& row : kRows) EXPECT_EQ(table->find(row.addr), nullptr) << std::hex << row.addr;
}

}  // namespace
}  // namespace korv::game::cpu_attack_unit_registration
