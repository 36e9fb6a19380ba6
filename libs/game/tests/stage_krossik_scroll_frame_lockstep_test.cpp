// Object 9's frame, the speed publisher and the course velocity of the
// krossik stage in lockstep against guest code written from their steps, in
// both floating-point modes: the speed's sign flip and reloads, the mover's
// f1 rounded for the segment code, single stores of NaNs and of doubles that
// are not singles, and the object looked up by stage.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

const korv::testing::GuestCode& guest_code_stage_krossik_scroll_frame_lockstep();

namespace korv::game::stage_krossik_scroll_frame_lockstep_test {
namespace stage_krossik_scroll_frame_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kFrame = 0x801F7728, kPublish = 0x801F9668, kVelocity = 0x801FA728;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kObjects = 0x80A30000, kOut = 0x80A50000;
constexpr u32 kSpeedAnswer = 0x80A60000, kMoverAnswer = 0x80A60008;
constexpr u32 kStageSlot = 1, kObjectSlot = 2;

// The controller: its speed word into the single at r4.
void speed_ctl(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x801FA364, 4>(c);
  rt::write32(c, out, rt::read32(c, kSpeedAnswer));
}
// The mover leaves a double of its own in f1 (both halves); it reads f1's first half only.
void mover(rt::Cpu& c) {
  lk::stand_in<0x801F96E0, 1, 0, 1>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kMoverAnswer));
  c.regs.fpr[1] = {v, v};
}

struct KrossikScrollFrameLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  KrossikScrollFrameLockstep() {
    bench.load(guest_code_stage_krossik_scroll_frame_lockstep());
    bench.register_unit("vantor/gr/grkrossik");
    bench.register_port(0x801FA364, speed_ctl, rk::r3);
    bench.register_port(0x801F96E0, mover, rk::f1);
    bench.register_port(0x801F9ACC, lk::stand_in<0x801F9ACC, 3, 0, 1>, rk::r3);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kObjectSlot>, rk::r3);
    bench.register_port(0x80225194, lk::stand_in<0x80225194, 0, kStageSlot>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kObjects + 0x2C, kGround);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

struct FrameCase {
  std::string what;
  u16 held;
  u32 speed;
  u64 mover_f1;
};

TEST_F(KrossikScrollFrameLockstep, ObjectNinesFrame) {
  // The publisher runs as its port in both runs; map object 8's record is the same Ground.
  lk::set_answer(cpu(), kObjectSlot, kObjects);
  const std::vector<FrameCase> cases = {
      {"held", 1, std::bit_cast<u32>(1.5f), std::bit_cast<u64>(1.0)},
      {"held, high byte", 0x0100, std::bit_cast<u32>(1.5f), std::bit_cast<u64>(1.0)},
      {"plain", 0, std::bit_cast<u32>(1.5f), std::bit_cast<u64>(-1.5)},
      {"mover's double", 0, std::bit_cast<u32>(2.25f), std::bit_cast<u64>(1.0 + std::ldexp(1.0, -40))},
      {"mover's large double", 0, std::bit_cast<u32>(2.25f), std::bit_cast<u64>(1e300)},
      {"mover's tiny double", 0, std::bit_cast<u32>(2.25f), std::bit_cast<u64>(1e-300)},
      {"NaN speed", 0, 0x7FC12345u, std::bit_cast<u64>(3.0)},
      {"negative zero", 0, 0x80000000u, std::bit_cast<u64>(0.0)},
      {"denormal speed", 0, 0x00000003u, std::bit_cast<u64>(0.0)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const FrameCase& k) {
    rt::write16(cpu(), kGround + 0xD8, k.held);
    rt::write32(cpu(), kSpeedAnswer, k.speed);
    rt::write64(cpu(), kMoverAnswer, k.mover_f1);
    check(k.what, kFrame, {kGObj});
  });
}

TEST_F(KrossikScrollFrameLockstep, PublisherAndVelocity) {
  struct Case {
    std::string what;
    f64 f1;
    u32 stage, object, speed;
  };
  const std::vector<Case> cases = {
      {"stage 76", 1.0 + std::ldexp(1.0, -30), 76, kObjects, std::bit_cast<u32>(2.0f)},
      {"other stage", -2.5, 12, kObjects, std::bit_cast<u32>(0.0f)},
      {"NaN speed", std::bit_cast<f64>(0x7FF8000020000000ull), 75, kObjects, 0x7FC00123u},
      {"negative zero", -0.0, 77, kObjects, 0x80000000u},
      {"no object", 3.0, 76, 0, std::bit_cast<u32>(2.0f)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kStageSlot, k.stage);
    lk::set_answer(cpu(), kObjectSlot, k.object);
    rt::write32(cpu(), kGround + 0xD4, k.speed);
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kOut + 4 * i, 0xFFFFFFFF);
    check(k.what, kVelocity, {kOut});
    if (k.object != 0) {
      cpu().regs.fpr[1] = {k.f1, k.f1};
      check(k.what, kPublish, {});
    }
  });
}

}  // namespace
}  // namespace stage_krossik_scroll_frame_lockstep_test
}  // namespace korv::game::stage_krossik_scroll_frame_lockstep_test
