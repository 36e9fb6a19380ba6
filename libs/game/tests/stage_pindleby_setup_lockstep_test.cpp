// The pindleby stage's set-up in lockstep against guest code written from its
// steps, in both floating-point modes: the init over flag bytes and
// map-object creation over table entries, the shared entry points, map
// object 1's on-init, the stage-start call with the blocks' set-up (its local
// table of joint numbers, missing joints and items), and the process with the
// blocks held back and running.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_pindleby_setup_lockstep();

namespace korv::game::stage_pindleby_setup_lockstep_test {
namespace stage_pindleby_setup_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kJoints = 0x80A40000;
constexpr u32 kMissingJoint = 0x80B50100;
constexpr u32 kParamGlobal = 0x804D6A20, kTable = 0x803E5198, kStageFlags = 0x8049E754, kR2 = 0x804DF9E0;
constexpr u32 kInit = 0x80201FA4, kGenerator = 0x80202010, kCreate = 0x8020203C, kAnimInit = 0x80202124,
              kStart = 0x80202160, kOnInit = 0x802021AC, kProc = 0x80202254, kSetup = 0x802022A4;
constexpr u32 kStageGObj = 1, kParamAnswer = 2, kItem = 3;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// Answers 0 for the one joint named at kMissingJoint. The mask keeps other numbers within 64
// joints, so 64 would give joint 0's address.
void part(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = n == rt::read32(c, kMissingJoint) ? 0 : joint(n & 0x3F);
}
void collision_joint(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C32D4, 2>(c);
  c.regs.gpr[3] = 200 + n;
}

struct PindlebySetupLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  PindlebySetupLockstep() {
    bench.load(guest_code_stage_pindleby_setup_lockstep());
    bench.register_unit("vantor/gr/grpindleby");
    for (const u32 t : {0x801C39C0u, 0x801C3BB4u, 0x800115F4u, 0x80058560u})
      bench.register_port(t, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kParamAnswer>, rk::r3);
    bench.register_port(0x801CAE04, lk::stand_in<0x801CAE04, 1>, rk::none);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, kStageGObj>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2>, rk::none);
    bench.register_port(0x801C10B8, lk::stand_in<0x801C10B8, 2>, rk::none);
    bench.register_port(0x8020266C, lk::stand_in<0x8020266C, 1>, rk::none);
    bench.register_port(0x801C3FA4, part, rk::r3);
    bench.register_port(0x801C8CFC, lk::stand_in<0x801C8CFC, 7, kItem>, rk::r3);
    bench.register_port(0x801C8E68, lk::stand_in<0x801C8E68, 2>, rk::none);
    bench.register_port(0x801C32D4, collision_joint, rk::r3);
    bench.register_port(0x800581A4, lk::stand_in<0x800581A4, 3>, rk::none);
    bench.register_port(0x801C8DE0, lk::stand_in<0x801C8DE0, 1, 0, 4>, rk::none);
    bench.register_port(0x801C8E08, lk::stand_in<0x801C8E08, 1>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, joint(0));
    rt::write32(cpu(), kGround + 0x14, 1);
    // Bits of the singles 0.0 and 1.0, placed just below the address in kR2, where code that
    // reaches its constants through r2 finds them.
    rt::write32(cpu(), kR2 - 0x100, 0x00000000);
    rt::write32(cpu(), kR2 - 0xFC, 0x3F800000);
    rt::write32(cpu(), kMissingJoint, 0xFFFF);
    lk::set_answer(cpu(), kParamAnswer, kParams + 0x40);
    lk::set_answer(cpu(), kItem, 0x80A70000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(PindlebySetupLockstep, InitCreationAndSharedEntries) {
  struct Case {
    std::string what;
    u32 gobj, on_init, proc, word;
    u8 flags;
  };
  // A PowerPC indirect branch ignores the two low bits of its target, so 0x80202126 and 0x80202125
  // both land on 0x80202124, which is kAnimInit. Zero stands for an entry without that function.
  const std::vector<Case> cases = {
      {"no object", 0, 0x80202124, 0x80202254, 0x8020215C, 0xFF},
      {"full entries, low bits set", kGObj, 0x80202126, 0x80202254, 0x8020215C, 0x0C},
      {"empty entries", kGObj, 0, 0, 0, 0x00},
      {"on-init only", kGObj, 0x80202125, 0, 0, 0x08},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Entries are 20 bytes, so entry 1 begins at 0x803E51AC; both are filled alike.
    for (u32 i = 0; i < 2; ++i) {
      rt::write32(cpu(), kTable + 20 * i + 0, k.on_init);
      rt::write32(cpu(), kTable + 20 * i + 8, k.proc);
      rt::write32(cpu(), kTable + 20 * i + 12, k.word);
    }
    lk::set_answer(cpu(), kStageGObj, k.gobj);
    rt::write32(cpu(), kGround + 0x1C, 0x33);
    rt::write8(cpu(), kStageFlags, k.flags);
    check(k.what + ", creation 1", kCreate, {1});
    check(k.what + ", init", kInit, {});
    // Written again so that the calls below start from kParams whatever init stored there; the
    // answer it is given is kParams + 0x40.
    rt::write32(cpu(), kParamGlobal, kParams);
    // The flags value doubles as this word for the calls below, ranging from 0 to 0xFF. It goes
    // back to 1 at the end of the case because the constructor sets it just once.
    rt::write32(cpu(), kGround + 0x14, k.flags);
    check(k.what + ", generator", kGenerator, {kGObj});
    check(k.what + ", animation on-init", kAnimInit, {kGObj});
    for (const u32 a : {0x80201FA0u, 0x8020200Cu, 0x80202034u, 0x80202150u, 0x80202158u, 0x8020215Cu, 0x8020224Cu,
                        0x802022A0u, 0x80202B5Cu, 0x80202B64u})
      check(k.what + ", shared entry", a, {kGObj, 0x5A});
    rt::write32(cpu(), kGround + 0x14, 1);
  });
}

TEST_F(PindlebySetupLockstep, ObjectOneFromOnInitToItsFrames) {
  struct Case {
    std::string what;
    u32 missing, item;
  };
  const std::vector<Case> cases = {{"every joint", 0xFFFF, 0x80A70000},
                                   {"joint 14 missing", 14, 0x80A70000},
                                   {"no items", 0xFFFF, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kMissingJoint, k.missing);
    lk::set_answer(cpu(), kItem, k.item);
    for (u32 i = 0; i < 9; ++i) {
      // Junk in two words of each record, so a word the set-up fails to write keeps a telling
      // value and not a plausible zero. 0xFFFFFFFF is a NaN when read as a single.
      rt::write32(cpu(), kGround + 0xC8 + 32 * i + 0xC, 0x12345678);
      rt::write32(cpu(), kGround + 0xC8 + 32 * i + 4, 0xFFFFFFFF);
    }
    check(k.what + ", on-init", kOnInit, {kGObj});
    check(k.what + ", held-back frame", kProc, {kGObj});
    // A hold-back word that is non-zero but negative when signed tells a test for non-zero from
    // one for above zero.
    rt::write32(cpu(), kGround + 0xC4, 0x80000000);
    check(k.what + ", held back by the sign bit", kProc, {kGObj});
    check(k.what + ", stage start", kStart, {kGObj});
    check(k.what + ", running frame", kProc, {kGObj});
    // Runs the set-up directly on records the stage start has already filled, where the first pass
    // began from junk.
    check(k.what + ", set-up again", kSetup, {kGObj});
  });
}

}  // namespace
}  // namespace stage_pindleby_setup_lockstep_test
}  // namespace korv::game::stage_pindleby_setup_lockstep_test
