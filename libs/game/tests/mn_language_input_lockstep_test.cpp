// The language options' input proc in lockstep against guest code written
// from its steps, in both floating-point modes: the lock over its high
// bit, back, confirm with and without a new language, the toggles before
// and after the opening from their own sites and slots, over joint frames
// that include a signalling NaN and a negative zero.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_language_input_lockstep();

namespace korv::game::mn_language_input_lockstep_test {
namespace mn_language_input_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kInput = 0x8024BFE0;
constexpr u32 kLock = 0x804D6BC8, kModel = 0x804D6C50, kFrames = 0x804D5018;
constexpr u32 kGObj = 0x80B51000, kRoot = 0x80B52000, kData = 0x80B53000;
constexpr u32 kInputAnswer = 1;

constexpr u32 joint_at(u32 i) { return 0x80B60000 + 0x100 * i; }

void find_joint(rt::Cpu& c) {
  const u32 slot = c.regs.gpr[4], index = c.regs.gpr[5];
  lk::stand_in<0x80011E24, 4>(c);
  rt::write32(c, slot, joint_at(index));
}

struct LanguageInputLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  LanguageInputLockstep() {
    bench.load(guest_code_mn_language_input_lockstep());
    bench.register_unit("vantor/mn/mnlanguage");
    bench.register_port(0x80229624, lk::stand_in<0x80229624, 1, kInputAnswer>, rk::r3);
    bench.register_port(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
    bench.register_port(0x80229894, lk::stand_in<0x80229894, 3>, rk::none);
    bench.register_port(0x8000AE18, lk::stand_in<0x8000AE18, 1>, rk::none);
    bench.register_port(0x8001CE00, lk::stand_in<0x8001CE00, 0>, rk::none);
    bench.register_port(0x80027AB0, lk::stand_in<0x80027AB0, 1>, rk::none);
    bench.register_port(0x80229860, lk::stand_in<0x80229860, 1>, rk::none);
    bench.register_port(0x8022F1A8, lk::stand_in<0x8022F1A8, 2>, rk::none);
    bench.register_port(0x80011E24, find_joint, rk::r3);
    bench.register_port(0x8036F8BC, lk::stand_in<0x8036F8BC, 1, 0, 1, true>, rk::none);
    bench.register_port(0x8022F3D8, lk::stand_in<0x8022F3D8, 3>, rk::none);
    bench.register_port(0x80370928, lk::stand_in<0x80370928, 1>, rk::none);
    rt::write32(cpu(), kModel, kGObj);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kData);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

// The frames are kept as raw bits, because passing a signalling NaN through a float could quieten
// it.
struct Case {
  std::string what;
  u16 lock;
  u32 input;
  u8 selected, saved, ready;
  u32 frame0, frame1;
};

TEST_F(LanguageInputLockstep, OverInputsChoicesAndFrames) {
  std::vector<Case> cases;
  cases.push_back({"locked", 3, 0x20, 0, 0, 1, 0, 0});
  // As a signed halfword 0x8000 is negative, so a test for greater than zero would miss this lock.
  cases.push_back({"locked at 0x8000", 0x8000, 0x204, 0, 1, 1, 0, 0});
  // Besides single bits, the list holds combinations that expose the order of the tests, such as
  // 0x220, 0x204 and 0xC; 0xFFFFFFDF sets every bit except 0x20.
  const u32 inputs[] = {0x0, 0x20, 0x220, 0x200, 0x204, 0x4, 0x8, 0xC, 0x3, 0xFFFFFFDF};
  const std::pair<u8, u8> choices[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0x80, 0}};
  for (const u32 in : inputs)
    for (const auto& [sel, saved] : choices)
      for (const u8 ready : {u8(0), u8(1), u8(0x80)})
        cases.push_back({fmt::format("input {:#x} selected {} saved {} ready {}", in, sel, saved, ready), 0, in, sel,
                         saved, ready, std::bit_cast<u32>(-2.75f), std::bit_cast<u32>(13.125f)});
  // The first pair is a signalling NaN and negative zero, the second the smallest denormal and a
  // quiet NaN. Both toggle inputs run from either selection.
  for (const auto& [f0, f1] : {std::pair{0x7F800001u, 0x80000000u}, std::pair{0x00000001u, 0xFFC00000u}})
    for (const u32 in : {0x4u, 0x8u})
      for (const u8 sel : {u8(0), u8(1)})
        cases.push_back({fmt::format("frames {:#x} {:#x} input {:#x} selected {}", f0, f1, in, sel), 0, in, sel, 0,
                         1, f0, f1});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kLock, k.lock);
    // Nonzero neighbours catch a lock read wider than 16 bits: an unlocked 0 would be read as
    // 0x00008181.
    rt::write16(cpu(), kLock + 2, 0x8181);
    rt::write32(cpu(), kLock + 4, 0x81818181);
    lk::set_answer(cpu(), kInputAnswer, k.input);
    rt::write8(cpu(), kData, k.selected);
    rt::write8(cpu(), kData + 1, k.saved);
    rt::write8(cpu(), kData + 2, k.ready);
    rt::write32(cpu(), kFrames, k.frame0);
    rt::write32(cpu(), kFrames + 4, k.frame1);
    // Exception bits in the status register are sticky, so a NaN case would otherwise leave them
    // set for the next one.
    cpu().regs.fpscr = 0;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kInput, {0x80B5F000});
  });
}

}  // namespace
}  // namespace mn_language_input_lockstep_test
}  // namespace korv::game::mn_language_input_lockstep_test
