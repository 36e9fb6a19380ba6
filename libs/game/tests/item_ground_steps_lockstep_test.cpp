// Item stage-collision steps in lockstep against guest code written from
// their steps: every step over the driver's result, the wall and ceiling
// answers, the line check, the event test and the contact-flag query, so that
// the order of the callback and the airborne switch, the raw touch masks and
// the untouched position of the driver-only steps show. Stand-ins log their
// arguments and LR in guest memory; the drivers move the collision position.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_ground_steps();

namespace korv::game::item_ground_steps_lockstep_test {
namespace {

constexpr u32 kLog = 0x80900000;     // count, then target, r3, LR per call
constexpr u32 kAnswer = 0x80920000;  // r3 answers by callee
constexpr u32 kGObj = 0x80A10000, kItem = 0x80A20000, kCallback = 0x80C00000;
enum Slot : u32 { driver_answer, walls_answer, ceiling_answer, live_answer, event_answer, flags_answer };

void log_call(rt::Cpu& c, u32 target) {
  testing::log_guest_call(c, kLog, target, 1);
}
template <u32 Target>
void logged(rt::Cpu& c) {
  log_call(c, Target);
}
template <u32 Target, u32 S>
void answers(rt::Cpu& c) {
  log_call(c, Target);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * S);
}
// The history shift of the collision record, as the real one does it.
void shift_history(rt::Cpu& c) {
  log_call(c, 0x80276214);
  const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
  for (u32 i = 0; i < 12; i += 4) {
    rt::write32(c, item + 0x378 + 0x1C + i, rt::read32(c, item + 0x378 + 0x04 + i));
    rt::write32(c, item + 0x378 + 0x04 + i, rt::read32(c, item + 0x4C + i));
  }
}
// A driver moves the collision position and answers R.
template <u32 Target>
void driver(rt::Cpu& c) {
  log_call(c, Target);
  for (u32 i = 0; i < 12; i += 4)
    rt::write32(c, c.regs.gpr[3] + 4 + i, rt::read32(c, c.regs.gpr[3] + 4 + i) + 0x00100000 + Target);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * driver_answer);
}

struct Step {
  u32 addr;
  bool callback;
};
const Step kSteps[] = {{0x8026D564, false}, {0x8026D5CC, false}, {0x8026D604, false}, {0x8026D62C, true},
                       {0x8026D6F4, true},  {0x8026D78C, true},  {0x8026D82C, false}, {0x8026D8A4, true},
                       {0x8026D938, true},  {0x8026D9A0, false}, {0x8026DA08, false}, {0x8026DA70, false},
                       {0x8026DAA8, false}, {0x8026DB40, false}, {0x8026DF34, false}, {0x8026DFB0, false},
                       {0x8026E058, false}, {0x8026E0F4, false}};

TEST(ItemGroundStepsLockstep, EveryStepOverItsAnswers) {
  testing::LockstepBench bench;
  bench.load(guest_code_item_ground_steps());
  bench.register_unit("vantor/it/itgroundcoll");
  bench.register_port(0x80276214, shift_history, rt::return_kind::none);
  bench.register_port(0x8004B108, driver<0x8004B108>, rt::return_kind::r3);
  bench.register_port(0x8004B2DC, driver<0x8004B2DC>, rt::return_kind::r3);
  bench.register_port(0x800471F8, driver<0x800471F8>, rt::return_kind::r3);
  bench.register_port(0x800477E0, driver<0x800477E0>, rt::return_kind::r3);
  bench.register_port(0x80276308, answers<0x80276308, walls_answer>, rt::return_kind::r3);
  bench.register_port(0x802763E0, answers<0x802763E0, ceiling_answer>, rt::return_kind::r3);
  bench.register_port(0x80054ED8, answers<0x80054ED8, live_answer>, rt::return_kind::r3);
  bench.register_port(0x80277544, answers<0x80277544, event_answer>, rt::return_kind::r3);
  bench.register_port(0x802762D8, answers<0x802762D8, flags_answer>, rt::return_kind::r3);
  bench.register_port(0x8026ADC0, logged<0x8026ADC0>, rt::return_kind::none);
  bench.register_port(0x802762BC, logged<0x802762BC>, rt::return_kind::none);
  bench.register_port(kCallback, logged<kCallback>, rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kLog, 0);
  rt::write32(c, kGObj + 0x2C, kItem);
  std::map<u32, u64> checked;
  struct Answers {
    u32 driver, walls, ceiling, live, event, flags;
    u8 dcd;
  };
  const Answers answers_table[] = {
      {0, 0, 0, 0, 0, 0, 0x00},          {1, 0, 0, 1, 1, 0, 0x00},          {1, 8, 0, 0, 1, 1, 0x10},
      {1, 4, 2, 1, 0, 1, 0xEF},          {2, 0, 0, 0, 1, 0x200000, 0x00},   {0, 8, 2, 0, 1, 1, 0x00},
      {0x80000001, 4, 0, 2, 5, 0, 0xFF}, {0xFFFFFFF0, 0, 0, 0, 0, 0, 0x00},
  };
  for (const Step& step : kSteps) {
    for (const Answers& k : answers_table) {
      SCOPED_TRACE(::testing::Message() << std::hex << step.addr << " " << k.driver << " " << k.walls << " "
                                        << k.ceiling << " " << k.live << " " << k.event << " " << k.flags << " "
                                        << int(k.dcd));
      const u32 values[] = {k.driver, k.walls, k.ceiling, k.live, k.event, k.flags};
      for (u32 i = 0; i < 6; ++i) rt::write32(c, kAnswer + 4 * i, values[i]);
      rt::write8(c, kItem + 0xDCD, k.dcd);
      rt::write32(c, kItem + 0xC30, 0x1234);
      rt::write32(c, kItem + 0x4C4, 0x77);
      for (u32 i = 0; i < 12; i += 4) rt::write32(c, kItem + 0x4C + i, 0x41000000 + i);
      testing::expect_clean_check(bench, checked, "", step.addr, {kGObj, step.callback ? kCallback + 3 : 0x5555});
    }
  }
}

}  // namespace
}  // namespace korv::game::item_ground_steps_lockstep_test
