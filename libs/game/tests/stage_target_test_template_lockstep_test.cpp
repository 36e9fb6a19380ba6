// The target-test template in lockstep against guest code written from its
// steps: grthestor's set-up over stage flag bytes, its creator with and
// without an object over full, empty and odd entries of each index, the
// start step and the shared map-object functions; grtsaxil's set-up with its
// parameter block, its creator, and its touch-line answer over joints and
// kinds with the kind asked from each joint's own site.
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

const korv::testing::GuestCode& guest_code_stage_target_test_template_lockstep();

namespace korv::game::stage_target_test_template_lockstep_test {
namespace stage_target_test_template_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// The two code addresses to check in a unit and the address of its callback table. The table has
// three entries of 20 bytes, so grthestor's second entry lies at 0x803E8D30 + 20 = 0x803E8D44.
struct Unit {
  const char* name;
  u32 set_up, creator, table;
};
constexpr Unit kHestor{"vantor/gr/grthestor", 0x80221930, 0x802219D0, 0x803E8D30};
constexpr Unit kSaxil{"vantor/gr/grtsaxil", 0x802221DC, 0x80222284, 0x803E8F70};
constexpr u32 kStart = 0x802219A4, kObject0Init = 0x80221AB8, kObject2Init = 0x80221AF4, kObject2Process = 0x80221B4C,
              kObject1Init = 0x80221B84, kObject1Process = 0x80221BDC, kTouchLine = 0x802224B4;
constexpr u32 kStageFlags = 0x8049E754, kSaxilParam = 0x804D6B08;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kRoot = 0x80A20000, kBlock = 0x80A30000;
constexpr u32 kOnInit = 0x80700000;
constexpr u32 kStageGObjSlot = 1, kParamSlot = 2, kJointSlot = 3, kKindSlot = 4;

struct TargetTestTemplateLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TargetTestTemplateLockstep() {
    bench.load(guest_code_stage_target_test_template_lockstep());
    bench.register_unit(kHestor.name);
    bench.register_unit(kSaxil.name);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, kStageGObjSlot>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    bench.register_port(kOnInit, lk::stand_in<kOnInit, 1>, rk::none);
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kParamSlot>, rk::r3);
    for (const u32 t : {0x801C39C0u, 0x801C3BB4u, 0x801C4210u, 0x801C42ACu})
      bench.register_port(t, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x801CAE04, lk::stand_in<0x801CAE04, 1>, rk::none);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 1>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::none);
    bench.register_port(0x80056B6C, lk::stand_in<0x80056B6C, 1, kJointSlot>, rk::r3);
    bench.register_port(0x80054C6C, lk::stand_in<0x80054C6C, 1, kKindSlot>, rk::r3);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0x14, 2);
    // Fills the block with words that all differ, from 0x8000C000 up in steps of 4, so a read at a
    // wrong offset gives a different value instead of agreeing by chance.
    for (u32 o = 0; o < 0x20; o += 4) rt::write32(cpu(), kBlock + o, 0x8000C000 + o);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

// The five words of a table entry in memory order, from offset 0x00 to 0x10.
struct Entry {
  u32 on_init, callback1, process, callback3, flags;
};

TEST_F(TargetTestTemplateLockstep, SetUpAndCreator) {
  struct Case {
    std::string what;
    u32 gobj;
    Entry entry;
    u8 flags;
  };
  const std::vector<Case> cases = {
      {"no object", 0, {kOnInit, 0, 0x80710000, 0x80720000, 0}, 0x0B},
      {"full entries", kGObj, {kOnInit, 0x80730000, 0x80710000, 0x80720000, 0xFFFFFFFF}, 0xF8},
      {"on-init with low bits", kGObj, {kOnInit + 3, 0, 0, 0, 0}, 0x04},
      {"on-init with bit 1", kGObj, {kOnInit + 2, 0, 0x80710000, 0, 0}, 0x08},
      {"empty entries", kGObj, {0, 0, 0, 0, 0}, 0x00},
      {"callback 3 only", kGObj, {0, 0, 0, 0x80720000, 0}, 0xFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const Unit& u : {kHestor, kSaxil}) {
      SCOPED_TRACE(u.name);
      for (u32 i = 0; i < 3; ++i) {
        const u32 e = u.table + 20 * i;
        rt::write32(cpu(), e + 0x00, k.entry.on_init);
        rt::write32(cpu(), e + 0x04, k.entry.callback1);
        rt::write32(cpu(), e + 0x08, k.entry.process + 0x100 * i * (k.entry.process != 0));
        rt::write32(cpu(), e + 0x0C, k.entry.callback3 + 0x100 * i * (k.entry.callback3 != 0));
        rt::write32(cpu(), e + 0x10, k.entry.flags);
      }
      // The creator overwrites these words, so they are refilled with recognisable values for each
      // unit and case.
      rt::write32(cpu(), kGround + 0x08, 0x11111111);
      rt::write32(cpu(), kGround + 0x0C, 0x22222222);
      rt::write32(cpu(), kGround + 0x1C, 0x33333333);
      rt::write8(cpu(), kStageFlags, k.flags);
      rt::write32(cpu(), kSaxilParam, 0xDEADBEEF);
      lk::set_answer(cpu(), kStageGObjSlot, k.gobj);
      lk::set_answer(cpu(), kParamSlot, kBlock);
      for (const u32 index : {0u, 1u, 2u}) {
        // Starts with all condition bits set, so a bit the creator has to clear before its
        // variadic report cannot be clear by luck.
        cpu().regs.cr = 0xFFFFFFFF;
        check(k.what + ", index " + std::to_string(index), u.creator, {index});
      }
      // The set-up runs the creator for the same three entries, so this check covers the whole
      // chain after the creator was checked on its own.
      check(k.what + ", set-up", u.set_up, {});
    }
  });
}

TEST_F(TargetTestTemplateLockstep, StartAndMapObjectFunctions) {
  struct Case {
    std::string what;
    u32 index;
  };
  const std::vector<Case> cases = {{"index 0", 0}, {"index 2", 2}, {"index with the top bit", 0x80000001}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // This is the word the on-inits pass on as the index. The value with the top bit set shows a
    // port that narrows it or changes its sign.
    rt::write32(cpu(), kGround + 0x14, k.index);
    check(k.what + ", start", kStart, {0x1234});
    check(k.what + ", object 0 on-init", kObject0Init, {kGObj});
    check(k.what + ", object 2 on-init", kObject2Init, {kGObj});
    check(k.what + ", object 2 process", kObject2Process, {kGObj});
    check(k.what + ", object 1 on-init", kObject1Init, {kGObj});
    check(k.what + ", object 1 process", kObject1Process, {kGObj});
  });
}

TEST_F(TargetTestTemplateLockstep, SaxilTouchLine) {
  struct Case {
    std::string what;
    u32 line, joint;
  };
  // Joint 0x100 has the low byte of joint 0, and 0x80000001 has the low bits of joint 1, so a
  // comparison on less than the full word would confuse them. The two line cases do the same for
  // the argument, with -1 and a bare top bit.
  const std::vector<Case> cases = {
      {"joint 0", 0x2A, 0},       {"joint 1", 0x2A, 1},         {"joint 2", 0x2A, 2},
      {"no joint", 0x2A, 0xFFFFFFFF}, {"joint 0x100", 0x2A, 0x100}, {"joint 0x80000001", 0x2A, 0x80000001},
      {"no line", 0xFFFFFFFF, 1}, {"line 0x80000000", 0x80000000, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Nine kinds against eight cases give 72 checks in each mode. Kind 0x102 shares its low byte
    // with kind 2, which exposes a byte-wide comparison.
    for (const u32 kind : {0u, 1u, 2u, 3u, 4u, 8u, 12u, 0x102u, 0xFFFFFFFFu}) {
      // The set-up does not run in this test, so the parameter block's address has to be stored by
      // hand before the touch line reads it.
      rt::write32(cpu(), kSaxilParam, kBlock);
      lk::set_answer(cpu(), kJointSlot, k.joint);
      lk::set_answer(cpu(), kKindSlot, kind);
      check(k.what + ", kind " + std::to_string(kind), kTouchLine, {k.line});
    }
  });
}

}  // namespace
}  // namespace stage_target_test_template_lockstep_test
}  // namespace korv::game::stage_target_test_template_lockstep_test
