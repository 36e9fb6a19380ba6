// The gildwater view-triggered platforms' per-frame states in lockstep
// against guest code written from their steps: the 20 platforms in every
// state, in and out of view, with start-swapped entries, shared collision
// joints, missing objects and missing joints, the swaps out and back with
// their own call sites.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, ahead of the namespaces, because its definition lives outside them;
// the fixture's constructor loads what it returns into the bench.
const korv::testing::GuestCode& guest_code_stage_gildwater_view_lockstep();

namespace korv::game::stage_gildwater_view_lockstep_test {
namespace stage_gildwater_view_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kStep = 0x80201588;
// Records and table entries are both 8 bytes per platform. A record holds the state as a halfword
// and the main object's joint at +4; a table entry holds the model joint, the collision joint at
// +2 and a flag word at +4.
constexpr u32 kObjects = 0x80A00000, kRecords = 0x80A40000, kTable = 0x803E5014;
// Words in guest memory that map_gobj and part_of read on each call, so a case changes their
// answers by writing here rather than by registering new ports.
constexpr u32 kPresent = 0x80A50000, kMissingJoint = 0x80A50004;
constexpr u32 kEnded = 1;

constexpr u32 gobj(u32 n) { return kObjects + 0x1000 * n; }
// Platform i's joint on the main object; bit 0x100 of its address: in view.
constexpr u32 main_joint(u32 i, bool seen) { return 0x80A20000 + 0x200 * i + (seen ? 0x100 : 0); }

// Writes the low 24 bits of the joint's address as the x coordinate. They fit a single's 24-bit
// significand, so in_view gets them back exactly: joint 0x80A20300 gives x = 0xA20300, whose bit
// 0x100 says platform 1 is in view.
void world(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, std::bit_cast<u32>(f32(j & 0xFFFFFF)));
  rt::write32(c, out + 4, std::bit_cast<u32>(2.0f));
  rt::write32(c, out + 8, std::bit_cast<u32>(-3.0f));
}
void in_view(rt::Cpu& c) {
  const u32 x = u32(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3])));
  lk::stand_in<0x8003118C, 1, 0, 1>(c);
  c.regs.gpr[3] = (x & 0x100) ? 1 : 0;
}
void map_gobj(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = (rt::read32(c, kPresent) >> n) & 1 ? gobj(n) : 0;
}
// The missing joint is missing on whichever object is asked. Other answers differ by object and
// joint: numbers 30 to 49 fit the 0x3F mask, and the largest offset, 0x7F0, stays inside an
// object's 0x1000 bytes.
void part_of(rt::Cpu& c) {
  const u32 g = c.regs.gpr[3], j = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = j == rt::read32(c, kMissingJoint) ? 0 : g + 0x400 + 0x10 * (j & 0x3F);
}

// Holds one bench with the guest code, the unit and a port for each function the step calls. The
// constructor plants only the path from the main object to the records; the table, the records and
// the answers are written anew for each case.
struct GildwaterViewLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  GildwaterViewLockstep() {
    bench.load(guest_code_stage_gildwater_view_lockstep());
    bench.register_unit("vantor/gr/grgildwater");
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2>, rk::none);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x801C3FA4, part_of, rk::r3);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80201288, lk::stand_in<0x80201288, 3>, rk::none);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x8003118C, in_view, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    // The address is a run-time value here and cannot be a template argument, so these four ports
    // share one instantiation.
    for (const u32 t : {0x80057638u, 0x80055E9Cu, 0x80057424u, 0x80057BC0u})
      bench.register_port(t, lk::stand_in<0, 1>, rk::none);
    // The step finds its records through the main object: the word at +0x2C leads to its data, and
    // +0x134 in that data to the array.
    rt::write32(cpu(), gobj(1) + 0x2C, gobj(1) + 0x100);
    rt::write32(cpu(), gobj(1) + 0x100 + 0x134, kRecords);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(GildwaterViewLockstep, TwentyPlatformsInOneFrame) {
  struct Case {
    std::string what;
    std::vector<u16> states;  // platform i's state; the rest wait
    u32 seen;                 // bit i: platform i's joint in view
    u32 swapped;              // bit i: start swapped
    u32 present, missing_joint, ended;
  };
  // Joint 99 matches no platform, since joints run from 30 to 49, so nothing is missing; 32 is
  // platform 2's. Seen 0x0B sets bits 0, 1 and 3, which puts one of the two swapped platforms, 3
  // and 4, in view and the other out.
  const std::vector<Case> cases = {
      {"every state, animations playing", {0, 0, 1, 2, 2, 3, 3, 7}, 0x0B, 0x80000, ~0u, 99, 0},
      {"every state, animations ended", {0, 0, 1, 2, 2, 3, 3, 7, 1, 3}, 0x0B, 0x80000, ~0u, 99, 1},
      {"a sharer still out", {3, 1, 3, 0, 3, 3}, 0, 0, ~0u, 99, 1},
      {"no copy object", {1, 2, 3}, 0, 0, ~(1u << 5), 99, 1},
      {"no main object", {1, 2, 3}, 0, 0, ~(1u << 1), 99, 1},
      {"a joint missing on both", {1, 2, 1, 2}, 0, 0, ~0u, 32, 1},
      {"start swapped everywhere", {0, 1, 2, 3}, 0xFFFFF, 0xFFFF0, ~0u, 99, 1},
  };
  for (const Case& k : cases) {
    rt::Cpu& c = cpu();
    rt::write32(c, kPresent, k.present);
    rt::write32(c, kMissingJoint, k.missing_joint);
    lk::set_answer(c, kEnded, k.ended);
    for (u32 i = 0; i < 20; ++i) {
      rt::write16(c, kTable + 8 * i, u16(30 + i));
      // Neighbours share a joint, as platforms 4 and 5 both get 0xFFC2. The top bit is set, so
      // sign-extending and zero-extending the halfword give different arguments.
      rt::write16(c, kTable + 8 * i + 2, u16(0xFFC0 + i / 2));
      rt::write32(c, kTable + 8 * i + 4, (k.swapped >> i) & 1 ? 0x100 : 0);
      rt::write16(c, kRecords + 8 * i, i < k.states.size() ? k.states[i] : 0);
      rt::write32(c, kRecords + 8 * i + 4, main_joint(i, (k.seen >> i) & 1));
    }
    lk::clear_log(c);
    testing::expect_clean_check(bench, checked, k.what, kStep, {gobj(1)});
  }
}

}  // namespace
}  // namespace stage_gildwater_view_lockstep_test
}  // namespace korv::game::stage_gildwater_view_lockstep_test
