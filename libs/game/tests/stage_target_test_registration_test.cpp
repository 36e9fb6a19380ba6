// The registrations of the 26 target-test stage units, from the units' own
// tables: every function at its address with its ReturnKind and nothing else
// in the unit's span, the rows of one shape bound to one host function inside
// a unit, and the stage kit's shared functions bound to the same host in
// every unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/stage_target_test_units.h"
#include "rt/fn_table.h"

namespace korv::game::stage_target_test_registration_test {
namespace stage_target_test_registration_test {
namespace {

namespace rk = rt::return_kind;
using stage_target_test_units::Layout;
using stage_target_test_units::Role;
using stage_target_test_units::Row;
using stage_target_test_units::Unit;
using stage_target_test_units::kUnits;

// The host a row is bound to, by what the tables say it shares.
enum class Host { own, empty, returns_false, returns_true, stage_start, map_coll_update, object2_process, init_anim,
                  init_coll_and_anim };

Host host_class(const Unit& u, Role role) {
  const bool own_object2 = u.layout == Layout::bellun || u.layout == Layout::duorask;
  switch (role) {
    case Role::demo:
    case Role::load:
    case Role::object0_process:
    case Role::object0_callback3:
    case Role::object2_callback3:
    case Role::object1_callback3:
      return Host::empty;
    case Role::query:
    case Role::object0_callback1:
    case Role::object2_callback1:
    case Role::object1_callback1:
      return Host::returns_false;
    case Role::touch_line:
      return u.parameter_global != 0 ? Host::own : Host::returns_false;
    case Role::shadow:
      return Host::returns_true;
    case Role::stage_start:
      return Host::stage_start;
    case Role::object1_process:
      return Host::map_coll_update;
    case Role::object2_process:
      return u.layout == Layout::fennow ? Host::own : Host::object2_process;
    case Role::object0_init:
      return Host::init_anim;
    case Role::object1_init:
      return Host::init_coll_and_anim;
    case Role::object2_init:
      return own_object2 ? Host::own : Host::init_coll_and_anim;
    default:
      return Host::own;
  }
}

const rt::FnEntry* entry_at(testing::PortFixture& f, u32 addr) {
  const auto table = f.cpu().fn_table.borrow();
  return table->find(addr);
}

TEST(TargetTestRegistration, EveryRowAtItsAddressWithItsKindAndNothingElse) {
  for (const Unit& u : kUnits) {
    SCOPED_TRACE(u.name);
    testing::PortFixture f;
    f.register_unit(stage_target_test_units::unit_path(u));
    const std::vector<Row> rows = stage_target_test_units::rows_of(u);
    std::vector<u32> expected;
    for (const Row& r : rows) {
      const rt::FnEntry* e = entry_at(f, u.base + r.offset);
      ASSERT_NE(e, nullptr) << std::hex << u.base + r.offset;
      EXPECT_EQ(e->kind, r.kind) << std::hex << u.base + r.offset;
      expected.push_back(u.base + r.offset);
    }
    // The span ends with the last row's 8 bytes.
    const u32 end = u.base + rows.back().offset + 8;
    std::vector<u32> registered;
    f.cpu().fn_table.borrow()->for_each([&](u32 addr, const rt::FnEntry&) {
      if (addr >= u.base && addr < end) registered.push_back(addr);
    });
    std::sort(registered.begin(), registered.end());
    EXPECT_EQ(registered, expected);
  }
}

TEST(TargetTestRegistration, RowsOfOneShapeShareTheirHostInsideAUnit) {
  for (const Unit& u : kUnits) {
    SCOPED_TRACE(u.name);
    testing::PortFixture f;
    f.register_unit(stage_target_test_units::unit_path(u));
    std::map<Host, rt::HostFn> host_of;
    std::map<rt::HostFn, Host> class_of;
    std::vector<rt::HostFn> own;
    for (const Row& r : stage_target_test_units::rows_of(u)) {
      const rt::HostFn host = entry_at(f, u.base + r.offset)->host;
      const Host c = host_class(u, r.role);
      if (c == Host::own) {
        own.push_back(host);
        continue;
      }
      EXPECT_EQ(host_of.emplace(c, host).first->second, host) << "row at +0x" << std::hex << r.offset;
      EXPECT_EQ(class_of.emplace(host, c).first->second, c)
          << "row at +0x" << std::hex << r.offset << " bound to the host of rows of another kind";
    }
    for (const rt::HostFn host : own) EXPECT_EQ(class_of.count(host), 0u);
  }
}

TEST(TargetTestRegistration, SharedRowsHaveOneHostInEveryUnit) {
  testing::PortFixture f;
  for (const Unit& u : kUnits) f.register_unit(stage_target_test_units::unit_path(u));
  std::map<Host, rt::HostFn> shared;
  std::map<int, std::map<Host, rt::HostFn>> copies;  // by copy of the on-init shapes
  for (const Unit& u : kUnits) {
    SCOPED_TRACE(u.name);
    for (const Row& r : stage_target_test_units::rows_of(u)) {
      const rt::HostFn host = entry_at(f, u.base + r.offset)->host;
      const Host c = host_class(u, r.role);
      if (c == Host::own) continue;
      // grtbellun's and grtduorask's object 0 on-init is a copy other units
      // register: which one the tables leave open.
      if (c == Host::init_anim && u.copy == 0) continue;
      std::map<Host, rt::HostFn>& group = c == Host::init_anim || c == Host::init_coll_and_anim ? copies[u.copy] : shared;
      EXPECT_EQ(group.emplace(c, host).first->second, host) << "row at +0x" << std::hex << r.offset;
    }
  }
}

// The fall-line effect and the route stage's effect at a position are one
// host function under both addresses.
TEST(TargetTestRegistration, FallLineEffectSharesTheRouteStagesHost) {
  testing::PortFixture f;
  f.register_unit("vantor/gr/grtbellun");
  f.register_unit("vantor/gr/grruroviroute");
  ASSERT_NE(entry_at(f, 0x802086EC), nullptr);
  EXPECT_EQ(entry_at(f, 0x8021FBE8)->host, entry_at(f, 0x802086EC)->host);
}

TEST(TargetTestRegistration, NothingBeforeAUnitIsSelected) {
  testing::PortFixture f;
  for (const Unit& u : kUnits)
    for (const Row& r : stage_target_test_units::rows_of(u))
      EXPECT_EQ(entry_at(f, u.base + r.offset), nullptr) << u.name;
}

}  // namespace
}  // namespace stage_target_test_registration_test
}  // namespace korv::game::stage_target_test_registration_test
