// The floating-platform stage's objects in lockstep against guest code
// written from their steps: the plain objects' animation, the platform
// model's set-up and frame in their order, the colour object's start with
// repeated and 16-bit-equal draws and its draw-pass bits, and the collision
// vertices bound and moved with indices that sign-extend.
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

// Checks the set-up and per-frame functions of the stage's map objects against guest code, with
// the engine calls answered by ports. The fixture links one GObj to its Ground and fills the
// colour table. The random, object, joint and position ports compute their answers from their
// arguments or from a list in guest memory, so a wrong argument tends to change later results too.
// The collision test depends on order: binding writes joint words into the table that moving then
// reads.
const korv::testing::GuestCode& guest_code_stage_nimbury_objects_lockstep();
const korv::testing::GuestCode& guest_code_stage_nimbury_vertices_lockstep();

namespace korv::game::stage_nimbury_objects_lockstep_test {
namespace stage_nimbury_objects_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kDraws = 0x80A20000;
constexpr u32 kColours = 0x803E6AA0, kBindings = 0x803E6C0C;
constexpr u32 kObject0OnInit = 0x80211EF0, kObject27OnInit = 0x80211F2C, kPlatformOnInit = 0x80211F68,
              kPlatformProc = 0x80211FD8, kColourOnInit = 0x80212024, kBind = 0x80212FC0, kVertices = 0x80213030;

// kDraws holds the count of draws made, followed by the answers. Nothing checks the list's length,
// so a case must supply enough values; past its end the port returns whatever an earlier case left
// there.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kDraws);
  rt::write32(c, kDraws, n + 1);
  c.regs.gpr[3] = rt::read32(c, kDraws + 4 + 4 * n);
}
// Index 6 stands for an object that does not exist. Others use the low byte, so 0x8004 gives
// 0x80A30400 whether or not it was sign-extended.
void map_gobj(rt::Cpu& c) {
  const u32 index = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = index == 6 ? 0 : 0x80A30000 + (index & 0xFF) * 0x100;
}
void joint_of(rt::Cpu& c) {
  const u32 object = c.regs.gpr[3], index = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = object + 0x01000000 + (index & 0xFFF) * 0x10;
}
// Derives the position from the joint's address: 0x81A30410 gives x of about 104, from 0x0410 =
// 1040, and y = -33187, from 0x81A3. z is infinity, so any use of it would stand out.
void world_position(rt::Cpu& c) {
  const u32 joint = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, std::bit_cast<u32>(f32(joint & 0xFFFF) * 0.1f));
  rt::write32(c, out + 4, std::bit_cast<u32>(-f32(joint >> 16)));
  rt::write32(c, out + 8, 0x7F800000);
}

struct NimburyObjectsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NimburyObjectsLockstep() {
    bench.load(guest_code_stage_nimbury_objects_lockstep());
    bench.load(guest_code_stage_nimbury_vertices_lockstep());
    bench.register_unit("vantor/gr/grnimbury");
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::none);
    bench.register_port(0x80055E24, lk::stand_in<0x80055E24, 1>, rk::none);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x801C205C, lk::stand_in<0x801C205C, 1, 0, 0, false, 3>, rk::none);
    bench.register_port(0x80030740, lk::stand_in<0x80030740, 3>, rk::none);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x801C3FA4, joint_of, rk::r3);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    bench.register_port(0x800566F8, lk::stand_in<0x800566F8, 1, 0, 2, true>, rk::none);
    bench.register_port(0x800565DC, lk::stand_in<0x800565DC, 1>, rk::none);
    rt::write32(cpu(), kGObj + 0x28, 0x80A40000);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x14, 0x8000001B);
    // Four colours of four bytes. The last bytes, 40 to 43, tell which colour was read, and values
    // of 0x80 and above would turn negative if loaded as signed.
    const u8 colours[] = {10, 20, 30, 40, 200, 100, 0, 41, 0x80, 0xFF, 1, 42, 255, 255, 255, 43};
    for (u32 i = 0; i < 16; ++i) rt::write8(cpu(), kColours + i, colours[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(NimburyObjectsLockstep, PlainAndPlatformObjects) {
  // The platform model's steps are stood in for here; each has a test of its own.
  bench.register_port(0x80212CD4, lk::stand_in<0x80212CD4, 1>, rk::none);
  bench.register_port(0x802125F0, lk::stand_in<0x802125F0, 1>, rk::none);
  bench.register_port(0x80212FC0, lk::stand_in<0x80212FC0, 1>, rk::none);
  bench.register_port(0x80212EF4, lk::stand_in<0x80212EF4, 1>, rk::none);
  bench.register_port(0x80213030, lk::stand_in<0x80213030, 1>, rk::none);
  // The case name gives the address in decimal, so 0x80211EF0 appears as 2149654256.
  for (const u32 fn : {kObject0OnInit, kObject27OnInit, kPlatformOnInit, kPlatformProc}) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, "object at " + std::to_string(fn), fn, {kGObj});
  }
}

TEST_F(NimburyObjectsLockstep, ColourObject) {
  struct Case {
    std::string what;
    std::vector<u32> draws;
    u8 pass_byte;
  };
  // The second colour is drawn again until it differs from the first in 16 bits: after 2, both
  // 0x10002 and 0xFFFF0002 count as repeats and 3 ends the search. Pass byte 0xBF lacks only bit
  // 0x40 and 0x40 has nothing else, so a change to that bit shows from either side.
  const std::vector<Case> cases = {{"two draws", {2, 3}, 0xFF},
                                   {"repeated draws", {1, 1, 1, 0}, 0x00},
                                   {"16-bit equal", {2, 0x10002, 0xFFFF0002, 3}, 0xBF},
                                   {"last colour", {3, 0}, 0x40}};
  for (const Case& k : cases) {
    rt::write32(cpu(), kDraws, 0);
    for (u32 i = 0; i < k.draws.size(); ++i) rt::write32(cpu(), kDraws + 4 + 4 * i, k.draws[i]);
    rt::write8(cpu(), kGround + 0x11, k.pass_byte);
    // A marker in the halfword that the fade process uses as its counter, so that a reset to zero
    // can be told from a value left alone.
    rt::write16(cpu(), kGround + 0xC8, 0x7777);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kColourOnInit, {kGObj});
  }
}

TEST_F(NimburyObjectsLockstep, CollisionVertices) {
  // A vertex of 0xFFFF marks an unused row. The 44 rows are cleared first so that just the rows
  // listed below take part.
  for (u32 i = 0; i < 44; ++i) {
    rt::write16(cpu(), kBindings + 12 * i, 0xFFFF);
    rt::write32(cpu(), kBindings + 12 * i + 8, 0);
  }
  struct Binding {
    u32 entry;
    u16 vertex, object, joint;
  };
  // 0x8001, 0x8004 and 0xFFFE are negative once sign-extended, yet 0x8001 is not the unused mark.
  // Row 6 names the object that map_gobj reports as missing.
  const Binding bindings[] = {{0, 0x8001, 0x8004, 0xFFFE}, {5, 3, 4, 1},  {6, 7, 6, 2},
                              {41, 41, 4, 0x7FF},          {42, 42, 4, 3}};
  for (const Binding& b : bindings) {
    rt::write16(cpu(), kBindings + 12 * b.entry, b.vertex);
    rt::write16(cpu(), kBindings + 12 * b.entry + 2, b.object);
    rt::write16(cpu(), kBindings + 12 * b.entry + 4, b.joint);
  }
  rt::write32(cpu(), kBindings + 12 * 6 + 8, 0x80A50000);  // kept: its object does not exist
  lk::clear_log(cpu());
  testing::expect_clean_check(bench, checked, "binding", kBind, {kGObj});
  lk::clear_log(cpu());
  // Must follow the binding check, because the joints to move to come from the words at offset 8
  // that binding fills in.
  testing::expect_clean_check(bench, checked, "moving", kVertices, {kGObj});
}

}  // namespace
}  // namespace stage_nimbury_objects_lockstep_test
}  // namespace korv::game::stage_nimbury_objects_lockstep_test
