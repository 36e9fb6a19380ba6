// The krossik segment pair's frame advance in lockstep against guest code
// written from its steps, in both floating-point modes: the nearness flags
// around the centre line, the nearer segment's marks, the advance downwards
// and upwards with a chooser that gives a segment or none, and the
// survivor's point joints.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Supplies the guest side of the comparison. The fixture's constructor loads this code into the
// bench, and each case then enters it at kAdvance through expect_clean_check.
const korv::testing::GuestCode& guest_code_stage_krossik_advance_lockstep();

namespace korv::game::stage_krossik_advance_lockstep_test {
namespace stage_krossik_advance_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kAdvance = 0x801F9ACC, kPair = 0x80A00000, kObjects = 0x80A10000, kRecords = 0x80A20000,
              kJoints = 0x80A30000, kChooser = 0x80700000, kSpacingAnswer = 0x80A40000;
constexpr u32 kNext = 1;

// Objects, records and joints sit in separate regions with a fixed stride, so an id leads straight
// to an address: id 3 has its record at 0x80A20600 and its joint at 0x80A30300.
constexpr u32 object(u32 id) { return kObjects + 0x100 * id; }
constexpr u32 record(u32 id) { return kRecords + 0x200 * id; }
constexpr u32 joint(u32 id) { return kJoints + 0x100 * id; }

void map_gobj(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = object(id & 0xF);
}
void create(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801F71E8, 1>(c);
  c.regs.gpr[3] = object(id & 0xF);
}
// Weights the two ids differently so that swapped arguments change the distance. With 32.25 in the
// answer word, ids 1 and 3 give 32.25 + 0.125 + 3 = 35.375, while 3 and 1 give 33.625.
void spacing(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  lk::stand_in<0x801F993C, 2>(c);
  const f64 d = f64(std::bit_cast<f32>(rt::read32(c, kSpacingAnswer))) + f64(f32(0.125f * f32(a & 7) + f32(b & 7)));
  c.regs.fpr[1] = {d, d};
}

struct KrossikAdvanceLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  // Each port ties a guest address to a host function and names the register that carries its
  // result, or none.
  KrossikAdvanceLockstep() {
    bench.load(guest_code_stage_krossik_advance_lockstep());
    bench.register_unit("vantor/gr/grkrossik");
    bench.register_port(0x801F993C, spacing, rk::f1);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    bench.register_port(0x801F71E8, create, rk::r3);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801C32AC, lk::stand_in<0x801C32AC, 1>, rk::r3);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x801C3214, lk::stand_in<0x801C3214, 1>, rk::r3);
    bench.register_port(0x801C2D0C, lk::stand_in<0x801C2D0C, 2>, rk::none);
    bench.register_port(0x801FA854, lk::stand_in<0x801FA854, 0>, rk::none);
    // The chooser returns whatever answer slot kNext holds, so a case picks the next segment
    // through set_answer without another port.
    bench.register_port(kChooser, lk::stand_in<kChooser, 1, kNext>, rk::r3);
    for (u32 id = 0; id < 16; ++id) {
      rt::write32(cpu(), object(id) + 0x28, joint(id));
      rt::write32(cpu(), object(id) + 0x2C, record(id));
      // The third of the four words is zero in each record, so the walk over them meets a gap. For
      // id 3 and k = 1 the word is 0x80B00031.
      for (u32 k = 0; k < 4; ++k) rt::write32(cpu(), record(id) + 0xC8 + 4 * k, k == 2 ? 0 : 0x80B00000 + 16 * id + k);
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(KrossikAdvanceLockstep, NearnessMarksAndAdvances) {
  struct Case {
    std::string what;
    u16 upper, lower;
    f32 y, spacing;
    u32 next;
    u8 upper_flags, lower_flags;
    u32 joint_flags;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  std::vector<Case> cases;
  for (const auto& [name, y] : {std::pair{"risen past", 5.0f}, std::pair{"at the line", 0.0f},
                                std::pair{"near", -9.5f}, std::pair{"at ten", -10.0f}, std::pair{"half way", -16.25f},
                                std::pair{"upper near", -25.0f}, std::pair{"sunk", -40.0f}, std::pair{"NaN", nan}})
    for (const u32 next : {4u, 0xFFFFFFFFu})
      for (const auto& [uf, lf] : {std::pair{u8(0x00), u8(0x00)}, std::pair{u8(0xC1), u8(0x80)},
                                   std::pair{u8(0x40), u8(0x3F)}})
        cases.push_back({std::string(name) + ", next " + std::to_string(next) + ", flags " + std::to_string(uf) + "/" +
                             std::to_string(lf),
                         1, 3, y, 32.25f, next, uf, lf, next == 4 ? 0u : 0x40u});
  // An id of 0xFFFF stands for an absent segment; this case and the next leave out one side each.
  cases.push_back({"no upper", 0xFFFF, 3, 5.0f, 30.0f, 4, 0, 0, 0});
  cases.push_back({"no lower", 1, 0xFFFF, 5.0f, 30.0f, 4, 0, 0, 0});
  cases.push_back({"negative spacing", 1, 3, 0.0f, -36.0f, 4, 0, 0, 0x02000000});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kPair, k.upper);
    rt::write16(cpu(), kPair + 2, k.lower);
    put(joint(3) + 0x3C, k.y);
    put(kSpacingAnswer, k.spacing);
    lk::set_answer(cpu(), kNext, k.next);
    // Written afresh for each case, because a run may mark these records. Record 4 belongs to the
    // segment the chooser gives when next is 4.
    rt::write8(cpu(), record(1) + 0xC4, k.upper_flags);
    rt::write8(cpu(), record(3) + 0xC4, k.lower_flags);
    rt::write8(cpu(), record(4) + 0xC4, 0);
    for (u32 id = 0; id < 16; ++id) rt::write32(cpu(), joint(id) + 0x14, k.joint_flags);
    // Leaves only this case's calls in the log.
    lk::clear_log(cpu());
    // The chooser is passed with its low bit set. A PowerPC indirect branch ignores the low two
    // address bits, so the call must still arrive at the port registered at kChooser.
    testing::expect_clean_check(bench, checked, k.what, kAdvance, {kPair, kChooser + 1, 0x80C00000});
  });
}

}  // namespace
}  // namespace stage_krossik_advance_lockstep_test
}  // namespace korv::game::stage_krossik_advance_lockstep_test
