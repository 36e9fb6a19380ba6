// The CPU player unit's registration: every function it registers has the
// ReturnKind its table of three lists gives, nothing outside those lists is
// registered in its range, and the block-dispatched ports are registered
// themselves rather than behind an entry function.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "rt/fn_table.h"
#include "game/testing/port_fixture.h"

namespace korv::game::cpu_player_unit_registration {
namespace {

namespace rk = rt::return_kind;
namespace unit = tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01;

// Both bounds are inclusive and equal the first and last addresses of kKinds. If the table grows
// at either end, the bound must move with it, or the range test will pass over the new entry.
constexpr u32 kFirst = 0x800A0148;
constexpr u32 kLast = 0x800B395C;

// Pairs a guest function's address with the place its result is returned in: r3 for an integer or
// pointer, f1 for a floating-point value, none where there is no result. The kind has to be listed
// by hand, since an address says nothing about it.
struct Kind {
  u32 addr;
  rt::ReturnKind kind;
};

// The unit's 139 functions by ascending address, each with its ReturnKind.
constexpr Kind kKinds[] = {
    {0x800A0148, rk::none},
    {0x800A0384, rk::none},
    {0x800A0508, rk::none},
    {0x800A05F4, rk::none},
    {0x800A0798, rk::none},
    {0x800A08F0, rk::none},
    {0x800A0AF4, rk::none},
    {0x800A0C8C, rk::none},
    {0x800A0CB0, rk::none},
    {0x800A0DA4, rk::none},
    {0x800A0F00, rk::r3},
    {0x800A0FB0, rk::r3},
    {0x800A101C, rk::none},
    {0x800A17E4, rk::f1},  // ftCo_GetCpuLStickX
    {0x800A1874, rk::f1},  // ftCo_GetCpuLStickY
    {0x800A1904, rk::f1},  // ftCo_GetCpuLTrigger
    {0x800A1948, rk::f1},  // ftCo_GetCpuRTrigger
    {0x800A198C, rk::r3},  // ftCo_GetCpuButtons
    {0x800A1994, rk::f1},  // ftCo_GetCpuCStickX
    {0x800A1A24, rk::f1},  // ftCo_GetCpuCStickY
    {0x800A1AB4, rk::f1},
    {0x800A1B38, rk::r3},
    {0x800A1BA8, rk::r3},
    {0x800A1C44, rk::r3},
    {0x800A1CA8, rk::r3},
    {0x800A1CC4, rk::none},
    {0x800A1F3C, rk::none},
    {0x800A1F98, rk::r3},
    {0x800A2040, rk::r3},  // ftCo_IsCpuControlled
    {0x800A20A0, rk::none},
    {0x800A2170, rk::r3},
    {0x800A21FC, rk::r3},
    {0x800A229C, rk::r3},
    {0x800A2718, rk::r3},
    {0x800A28D0, rk::r3},
    {0x800A2998, rk::r3},
    {0x800A2A70, rk::f1},
    {0x800A2BD4, rk::r3},
    {0x800A2C08, rk::r3},
    {0x800A2C80, rk::r3},
    {0x800A3134, rk::r3},
    {0x800A3180, rk::r3},  // ftCo_IsGrabbing
    {0x800A3200, rk::r3},
    {0x800A3234, rk::r3},
    {0x800A3498, rk::r3},
    {0x800A3554, rk::r3},
    {0x800A3710, rk::r3},
    {0x800A3844, rk::r3},  // ftCo_IsAlly
    {0x800A3908, rk::r3},
    {0x800A4038, rk::r3},
    {0x800A4768, rk::r3},
    {0x800A49B4, rk::none},
    {0x800A4A40, rk::r3},
    {0x800A4BEC, rk::r3},
    {0x800A4E8C, rk::r3},
    {0x800A50D4, rk::r3},
    {0x800A5294, rk::r3},
    {0x800A53DC, rk::r3},
    {0x800A589C, rk::r3},
    {0x800A5908, rk::r3},
    {0x800A5944, rk::r3},
    {0x800A5980, rk::r3},
    {0x800A59C0, rk::r3},
    {0x800A59E4, rk::r3},
    {0x800A5A28, rk::r3},
    {0x800A5A5C, rk::r3},
    {0x800A5A90, rk::r3},
    {0x800A5ACC, rk::r3},
    {0x800A5CE0, rk::r3},
    {0x800A5F4C, rk::r3},
    {0x800A61D8, rk::r3},
    {0x800A648C, rk::r3},
    {0x800A6700, rk::r3},
    {0x800A6A98, rk::r3},
    {0x800A6D2C, rk::r3},
    {0x800A6FC4, rk::r3},
    {0x800A75DC, rk::none},
    {0x800A7AAC, rk::none},
    {0x800A80E4, rk::none},
    {0x800A8210, rk::r3},
    {0x800A866C, rk::none},
    {0x800A8940, rk::none},
    {0x800A8DE4, rk::none},
    {0x800A8EB0, rk::none},
    {0x800A92CC, rk::none},
    {0x800A949C, rk::none},
    {0x800A963C, rk::none},
    {0x800A96B8, rk::none},
    {0x800A9904, rk::none},
    {0x800A9CB4, rk::none},
    {0x800AA320, rk::none},
    {0x800AA42C, rk::none},
    {0x800AA844, rk::none},
    {0x800AABC8, rk::none},
    {0x800AACD0, rk::none},
    {0x800AAF48, rk::r3},
    {0x800AB224, rk::none},
    {0x800ABA34, rk::none},
    {0x800ABBA8, rk::none},
    {0x800AC30C, rk::none},
    {0x800AC434, rk::none},
    {0x800AC5A0, rk::none},
    {0x800AC7D4, rk::none},
    {0x800ACB44, rk::none},
    {0x800ACD5C, rk::none},
    {0x800AD42C, rk::none},
    {0x800AD54C, rk::none},
    {0x800AD7FC, rk::none},
    {0x800ADC28, rk::none},
    {0x800ADE48, rk::r3},
    {0x800AE7AC, rk::none},
    {0x800AEA8C, rk::none},
    {0x800AECF0, rk::none},
    {0x800AEFB8, rk::none},
    {0x800AF290, rk::none},
    {0x800AF78C, rk::none},
    {0x800AFC40, rk::none},
    {0x800AFE3C, rk::none},
    {0x800B00F8, rk::none},
    {0x800B04DC, rk::none},
    {0x800B0760, rk::none},
    {0x800B0918, rk::none},
    {0x800B0AF4, rk::none},
    {0x800B0CA8, rk::r3},
    {0x800B0E98, rk::r3},
    {0x800B101C, rk::none},
    {0x800B126C, rk::none},
    {0x800B1478, rk::none},
    {0x800B17D0, rk::none},
    {0x800B1AB8, rk::none},
    {0x800B1DA0, rk::none},
    {0x800B1EF0, rk::none},
    {0x800B21C8, rk::none},
    {0x800B24B8, rk::none},
    {0x800B2790, rk::none},
    {0x800B2AFC, rk::none},
    {0x800B33B0, rk::none},
    {0x800B3900, rk::none},
    {0x800B395C, rk::r3},
};

// The block-dispatched functions, registered as their ports.
constexpr u32 kBlockDispatched[] = {
    0x800A1BA8,
    0x800A229C,
    0x800A2C80,
    0x800A4A40,
    0x800A4BEC,
    0x800A4E8C,
    0x800A50D4,
    0x800A53DC,
    0x800A5CE0,
    0x800A5F4C,
    0x800A61D8,
    0x800A648C,
    0x800A7AAC,
    0x800A8940,
    0x800ABBA8,
    0x800AC5A0,
    0x800ADC28,
    0x800ADE48,
    0x800AE7AC,
    0x800AEA8C,
    0x800AECF0,
    0x800AEFB8,
    0x800AF290,
    0x800AF78C,
    0x800AFC40,
    0x800AFE3C,
    0x800B00F8,
    0x800B04DC,
    0x800B0760,
    0x800B0918,
    0x800B0CA8,
    0x800B126C,
    0x800B1478,
    0x800B17D0,
    0x800B1AB8,
    0x800B1DA0,
    0x800B1EF0,
    0x800B21C8,
    0x800B24B8,
    0x800B2790,
    0x800B2AFC,
    0x800B33B0,
    0x800B3900,
};

// The block-dispatched ports of this unit whose host functions the test can
// name, by address.
const std::vector<std::pair<u32, rt::HostFn>>& named_block_ports() {
  // The list is built on the first call and lives until the program ends, so the returned
  // reference stays valid. Its 43 pairs cover the same addresses as kBlockDispatched. A port added
  // to one list belongs in the other too: a pair found here alone fails the membership check,
  // while an address found in kBlockDispatched alone gets no host check. Each pair must join an
  // address to the function carrying that address in its name, because the pairing is what the
  // last test compares.
  static const std::vector<std::pair<u32, rt::HostFn>> ports = {
      {0x800A1BA8, unit::ftCo_800A1BA8}, {0x800A229C, unit::ftCo_800A229C}, {0x800A2C80, unit::ftCo_800A2C80},
      {0x800A4A40, unit::ftCo_800A4A40}, {0x800A4BEC, unit::ftCo_800A4BEC}, {0x800A4E8C, unit::ftCo_800A4E8C},
      {0x800A50D4, unit::ftCo_800A50D4}, {0x800A53DC, unit::ftCo_800A53DC}, {0x800A5CE0, unit::ftCo_800A5CE0},
      {0x800A5F4C, unit::ftCo_800A5F4C}, {0x800A61D8, unit::ftCo_800A61D8}, {0x800A648C, unit::ftCo_800A648C},
      {0x800A7AAC, unit::ftCo_800A7AAC}, {0x800A8940, unit::ftCo_800A8940}, {0x800ABBA8, unit::ftCo_800ABBA8},
      {0x800AC5A0, unit::ftCo_800AC5A0}, {0x800ADC28, unit::ftCo_800ADC28}, {0x800ADE48, unit::ftCo_800ADE48},
      {0x800AE7AC, unit::ftCo_800AE7AC}, {0x800AEA8C, unit::ftCo_800AEA8C}, {0x800AECF0, unit::ftCo_800AECF0},
      {0x800AEFB8, unit::ftCo_800AEFB8}, {0x800AF290, unit::ftCo_800AF290}, {0x800AF78C, unit::ftCo_800AF78C},
      {0x800AFC40, unit::ftCo_800AFC40}, {0x800AFE3C, unit::ftCo_800AFE3C}, {0x800B00F8, unit::ftCo_800B00F8},
      {0x800B04DC, unit::ftCo_800B04DC}, {0x800B0760, unit::ftCo_800B0760}, {0x800B0918, unit::ftCo_800B0918},
      {0x800B0CA8, unit::ftCo_800B0CA8}, {0x800B126C, unit::ftCo_800B126C}, {0x800B1478, unit::ftCo_800B1478},
      {0x800B17D0, unit::ftCo_800B17D0}, {0x800B1AB8, unit::ftCo_800B1AB8}, {0x800B1DA0, unit::ftCo_800B1DA0},
      {0x800B1EF0, unit::ftCo_800B1EF0}, {0x800B21C8, unit::ftCo_800B21C8}, {0x800B24B8, unit::ftCo_800B24B8},
      {0x800B2790, unit::ftCo_800B2790}, {0x800B2AFC, unit::ftCo_800B2AFC}, {0x800B33B0, unit::ftCo_800B33B0},
      {0x800B3900, unit::ftCo_800B3900},
  };
  return ports;
}

// GoogleTest constructs this fixture anew for each test, so every test sees a function table
// filled by its own registration and none depends on the order in which the tests run.
class CpuPlayerUnitRegistration : public ::testing::Test {
 protected:
  // The member f is constructed before this body runs, so it can already take the registration.
  // The string selects the unit by its path, and the tests below then read what it put into the
  // function table.
  CpuPlayerUnitRegistration() { f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01"); }
  testing::PortFixture f;
};

TEST_F(CpuPlayerUnitRegistration, EveryRegisteredFunctionHasItsListedKind) {
  // The borrowed handle is kept in a local for the whole test, because the entry pointers returned
  // by find point into the table it gives access to.
  const auto table = f.cpu().fn_table.borrow();
  // Counts the listed functions that were really found, so that the loop cannot pass by skipping
  // all of them.
  u32 registered = 0;
  for (const Kind& k : kKinds) {
    const rt::FnEntry* e = table->find(k.addr);
    // A listed function with no entry is passed over and not failed: this test judges the kind of
    // what is registered, not whether the list is fully registered.
    if (e == nullptr) continue;
    ++registered;
    // The address is printed in hex on failure, in the same form as in kKinds, so it can be looked
    // up there directly.
    EXPECT_EQ(e->kind, k.kind) << std::hex << k.addr;
  }
  // If the unit registered nothing, every lookup above would give null and no kind would be
  // compared. This line turns that case into a failure.
  EXPECT_GT(registered, 0u);
}

TEST_F(CpuPlayerUnitRegistration, NothingOutsideTheListsInTheUnitsRange) {
  const auto table = f.cpu().fn_table.borrow();
  // This runs the opposite way from the previous test: it starts from the table's entries and
  // looks each one up in the list, which catches a function registered without being listed.
  table->for_each([&](u32 addr, const rt::FnEntry&) {
    // The table may also hold entries from outside this unit, so addresses beyond the two bounds
    // are ignored. The return leaves only the lambda, so the walk goes on to the next entry. An
    // address equal to kFirst or kLast is still checked.
    if (addr < kFirst || addr > kLast) return;
    EXPECT_TRUE(std::any_of(std::begin(kKinds), std::end(kKinds), [&](const Kind& k) { return k.addr == addr; }))
        << std::hex << addr;
  });
}

TEST_F(CpuPlayerUnitRegistration, TheListsAreTheUnitsFunctionsWithTheirCounts) {
  // Guards the list itself and not the registration: an entry dropped or added by mistake changes
  // the size even when the other tests would still pass.
  EXPECT_EQ(std::size(kKinds), 139u);
  // The order check accepts equal neighbours, since neither is less than the other; an address
  // entered twice shows up in the size instead.
  EXPECT_TRUE(std::is_sorted(std::begin(kKinds), std::end(kKinds),
                             [](const Kind& a, const Kind& b) { return a.addr < b.addr; }));
  // The count is a signed number, which is why the expected values below are plain integers while
  // the size above is compared with an unsigned one.
  const auto count = [](rt::ReturnKind kind) {
    return std::count_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& k) { return k.kind == kind; });
  };
  // The three counts add up to the size checked above: 72 + 59 + 8 = 139. Changing the kind of one
  // function therefore moves two of them, and adding a function moves one of them and the total.
  EXPECT_EQ(count(rk::none), 72);
  EXPECT_EQ(count(rk::r3), 59);
  EXPECT_EQ(count(rk::f1), 8);
}

TEST_F(CpuPlayerUnitRegistration, BlockDispatchedPortsAreRegisteredThemselves) {
  const auto table = f.cpu().fn_table.borrow();
  // Each pair is checked in three steps: the address is in the block-dispatched list, it has an
  // entry, and that entry holds the port. The first two are assertions, so a failure there ends
  // the test at that address and later pairs are not reached.
  for (const auto& [addr, port] : named_block_ports()) {
    ASSERT_TRUE(std::find(std::begin(kBlockDispatched), std::end(kBlockDispatched), addr) !=
                std::end(kBlockDispatched))
        << std::hex << addr;
    const rt::FnEntry* e = table->find(addr);
    // Unlike the kind test, a missing entry is a failure here. It must also stop the test, because
    // the next line reads through the pointer.
    ASSERT_NE(e, nullptr) << std::hex << addr;
    // Comparing the function pointers is what tells the two forms of registration apart: an entry
    // function wrapped around the port would have a different address, even if it behaved the
    // same.
    EXPECT_EQ(e->host, port) << std::hex << addr;
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_unit_registration
