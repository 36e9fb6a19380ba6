// The rest area's exit spot in lockstep against guest code written from its
// steps: the query with and without map object 1, its Ground and a contact;
// the process that arms the check; the collision callback over owner kinds
// (the byte's other bits set and clear) and contact kinds, signed ones too.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_heal_exit_lockstep();

namespace korv::game::stage_heal_exit_lockstep_test {
namespace stage_heal_exit_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kColl = 0x80A20000;
constexpr u32 kQuery = 0x8021F424, kProcess = 0x8021F474, kCollision = 0x8021F4C0;

struct HealExitLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HealExitLockstep() {
    bench.load(guest_code_stage_heal_exit_lockstep());
    bench.register_unit("vantor/gr/grheal");
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, 1>, rk::r3);
    bench.register_port(0x801C3D44, lk::stand_in<0x801C3D44, 1, 0, 2, true>, rk::r3);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(HealExitLockstep, Query) {
  struct Case {
    std::string what;
    u32 object, ground, contact;
  };
  const std::vector<Case> cases = {
      {"no map object", 0, kGround, 1},   {"no Ground", kGObj, 0, 1},
      {"no contact", kGObj, kGround, 0}, {"contact", kGObj, kGround, 1},
      {"top bit only", kGObj, kGround, 0x80000000},
  };
  for (const Case& k : cases) {
    lk::set_answer(cpu(), 1, k.object);
    rt::write32(cpu(), kGObj + 0x2C, k.ground);
    rt::write32(cpu(), kGround + 0xC4, k.contact);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kQuery, {});
  }
}

TEST_F(HealExitLockstep, Process) {
  rt::write32(cpu(), kGObj + 0x2C, kGround);
  for (const u32 contact : {0u, 1u, 0xFFFFFFFFu}) {
    rt::write32(cpu(), kGround + 0xC4, contact);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, "process", kProcess, {kGObj});
  }
}

TEST_F(HealExitLockstep, Collision) {
  struct Case {
    std::string what;
    u8 coll;
    u32 contact;
  };
  std::vector<Case> cases;
  for (const u8 coll : {0x08, 0x0F, 0x88, 0x87, 0x48, 0x10, 0x00, 0x78, 0xF7})
    for (const u32 contact : {0u, 1u, 2u, 3u, 0xFFFFFFFFu, 0x80000001u})
      cases.push_back({"byte " + std::to_string(coll) + " contact " + std::to_string(contact), coll, contact});
  for (const Case& k : cases) {
    rt::write32(cpu(), kGround + 0xC4, 0x12345678);
    rt::write8(cpu(), kColl + 0x34, k.coll);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCollision, {kGround, 0xFFFFFFFF, kColl, 7, k.contact});
  }
}

}  // namespace
}  // namespace stage_heal_exit_lockstep_test
}  // namespace korv::game::stage_heal_exit_lockstep_test
