// The shrine stage in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the set-up (three
// creations, the wind source's vector in the frame and its seven float
// arguments with the quotient rounded once), the creation from full, partial
// and empty entries and from a missing GObj, the two on-inits over flag bytes
// that show a folded field, and the collision object's process.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_shrine_lockstep();

namespace korv::game::stage_shrine_lockstep_test {
namespace stage_shrine_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kRoot = 0x80A40000;
constexpr u32 kWindArgs = 0x80B50000;  // f3 to f7 of the wind call, both halves, and its vector
constexpr u32 kParamGlobal = 0x804D6A18, kConstants = 0x804DF9E0 + 0x7F00, kTable = 0x803E50E8;
constexpr u32 kSetUp = 0x80201C64, kCreate = 0x80201D20, kScenery = 0x80201E44, kCollision = 0x80201E9C,
              kProcess = 0x80201F1C;
constexpr u32 kStageGObj = 1, kParamAnswer = 2;

// The wind source: beside the logged call, f3 to f7 (both halves) and the
// three singles of its vector where both runs leave them.
void wind_source(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  for (u32 i = 0; i < 5; ++i) {
    rt::write64(c, kWindArgs + 16 * i, std::bit_cast<u64>(c.regs.fpr[3 + i].ps0));
    rt::write64(c, kWindArgs + 16 * i + 8, std::bit_cast<u64>(c.regs.fpr[3 + i].ps1));
  }
  for (u32 i = 0; i < 3; ++i) rt::write32(c, kWindArgs + 0x50 + 4 * i, rt::read32(c, v + 4 * i));
  lk::stand_in<0x80011A50, 2, 0, 2>(c);
}

struct ShrineLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  ShrineLockstep() {
    bench.load(guest_code_stage_shrine_lockstep());
    bench.register_unit("vantor/gr/grshrine");
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kParamAnswer>, rk::r3);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, kStageGObj>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    bench.register_port(0x801C39C0, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x801C3BB4, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x80011A50, wind_source, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
    bench.register_port(0x801C10B8, lk::stand_in<0x801C10B8, 2>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
    bench.register_port(0x80700000, lk::stand_in<0x80700000, 1>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write64(cpu(), kConstants + 0x00, std::bit_cast<u64>(std::numbers::pi));
    rt::write64(cpu(), kConstants + 0x08, std::bit_cast<u64>(3.0));
    put(kConstants + 0x10, 0.5f);
    put(kConstants + 0x14, 0.0f);
    put(kConstants + 0x18, -10000.0f);
    put(kConstants + 0x1C, 10000.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(ShrineLockstep, SetUpAndCreation) {
  struct Case {
    std::string what;
    u32 gobj, on_init, proc, word;
  };
  const std::vector<Case> cases = {
      {"no GObj", 0, 0x80700000, 0x80710000, 0x80720000},
      {"full entries", kGObj, 0x80700003, 0x80710000, 0x80720000},
      {"empty entries", kGObj, 0, 0, 0},
      {"on-init only", kGObj, 0x80700000, 0, 0},
      {"process and callback 3", kGObj, 0, 0x80710000, 0x80720001},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(cpu(), kTable + 20 * i + 0x00, k.on_init);
      rt::write32(cpu(), kTable + 20 * i + 0x08, k.proc);
      rt::write32(cpu(), kTable + 20 * i + 0x0C, k.word);
    }
    rt::write32(cpu(), kGround + 0x08, 0x11111111);
    rt::write32(cpu(), kGround + 0x0C, 0x22222222);
    rt::write32(cpu(), kGround + 0x1C, 0x33);
    lk::set_answer(cpu(), kStageGObj, k.gobj);
    lk::set_answer(cpu(), kParamAnswer, kParams);
    rt::write32(cpu(), kParamGlobal, 0);
    check(k.what + ", index 2", kCreate, {2});
    check(k.what + ", set-up", kSetUp, {});
  });
}

TEST_F(ShrineLockstep, OnInitsAndProcess) {
  struct Case {
    std::string what;
    u8 pass_byte, flag_byte;
    u32 index;
  };
  const std::vector<Case> cases = {{"clear bytes", 0x00, 0x00, 1}, {"set bytes", 0xFF, 0xFF, 2},
                                   {"pattern", 0xA5, 0x5A, 0x80000002}, {"other pattern", 0x1F, 0xFB, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0x11, k.pass_byte);
    rt::write8(cpu(), kGround + 0x10, k.flag_byte);
    rt::write32(cpu(), kGround + 0x14, k.index);
    rt::write32(cpu(), kGround + 0x08, 0x11111111);
    check(k.what + ", scenery", kScenery, {kGObj});
    check(k.what + ", collision", kCollision, {kGObj});
    check(k.what + ", process", kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_shrine_lockstep_test
}  // namespace korv::game::stage_shrine_lockstep_test
