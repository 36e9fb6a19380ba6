// The sound options' input proc in lockstep against guest code written from
// its steps, in both floating-point modes: the lock-out, back, the rows, the
// option toggles, and the balance steps over the limits and over track ends
// that make the slider's divide, subtract and fused step round (or overflow
// and go NaN), with the matrix-dirty flags and every call site.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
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

const korv::testing::GuestCode& guest_code_mn_sound_input_lockstep();

namespace korv::game::mn_sound_input_lockstep_test {
namespace mn_sound_input_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kInput = 0x802492CC;
// kLock is read as a halfword. kModel leads to the object, whose +0x28 is the joint root and +0x2C
// the record.
constexpr u32 kLock = 0x804D6BC8, kModel = 0x804D6C30;
constexpr u32 kConst = 0x80B58000;
constexpr u32 kGObj = 0x80B51000, kRoot = 0x80B52000, kData = 0x80B53000;
// Numbers of the two settable answers: the buttons read and the address of the text created.
constexpr u32 kInputAnswer = 1, kTextAnswer = 2;

constexpr u32 joint_at(u32 i) { return 0x80B60000 + 0x100 * i; }

// The slot and index are taken before the recorded call, which may change r4 and r5; the joint's
// address goes into the slot afterwards.
void find_joint(rt::Cpu& c) {
  const u32 slot = c.regs.gpr[4], index = c.regs.gpr[5];
  lk::stand_in<0x80011E24, 4>(c);
  rt::write32(c, slot, joint_at(index));
}

// A joint's current frame: the single at its +0x80.
void frame_of(rt::Cpu& c) {
  // r3 is saved before the recorded call because the answer depends on the joint: showing an
  // option reads the frames of both 10 and 9, and they differ here.
  const u32 joint = c.regs.gpr[3];
  lk::stand_in<0x8022F298, 1>(c);
  const f64 f = f64(std::bit_cast<f32>(rt::read32(c, joint + 0x80)));
  c.regs.fpr[1] = {f, f};
}

// Sets up what stays the same over the cases: callees, constants, the object chain and the frames
// of joints 10 and 9. A case then writes the lock, buttons, record, track ends and flags before
// the input proc is checked.
struct SoundInputLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  SoundInputLockstep() {
    bench.load(guest_code_mn_sound_input_lockstep());
    bench.register_unit("vantor/mn/mnsound");
    bench.register_port(0x80011E24, find_joint, rk::r3);
    bench.register_port(0x8022F298, frame_of, rk::f1);
    bench.register_port(0x80229624, lk::stand_in<0x80229624, 1, kInputAnswer>, rk::r3);
    bench.register_port(0x803A5ACC, lk::stand_in<0x803A5ACC, 2, kTextAnswer, 4>, rk::r3);
    bench.register_port(0x8001CE00, lk::stand_in<0x8001CE00, 0>, rk::none);
    bench.register_port(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
    bench.register_port(0x80024C08, lk::stand_in<0x80024C08, 1>, rk::r3);
    bench.register_port(0x8015ED80, lk::stand_in<0x8015ED80, 1>, rk::none);
    bench.register_port(0x801602C0, lk::stand_in<0x801602C0, 1>, rk::none);
    bench.register_port(0x80229894, lk::stand_in<0x80229894, 3>, rk::none);
    bench.register_port(0x8022F3D8, lk::stand_in<0x8022F3D8, 3>, rk::none);
    bench.register_port(0x8036F8BC, lk::stand_in<0x8036F8BC, 1, 0, 1, true>, rk::none);
    bench.register_port(0x80370928, lk::stand_in<0x80370928, 1>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x803A5CC4, lk::stand_in<0x803A5CC4, 1>, rk::none);
    bench.register_port(0x803A6368, lk::stand_in<0x803A6368, 2>, rk::none);
    const f32 constants[7] = {200.0f, -9.5f, 9.1f, 17.0f, 364.68332f, 38.387718f, 0.0521f};
    // The seven singles end at +28 and the doubles start at +32, on an eight-byte boundary, so the
    // word between them is left unwritten.
    for (u32 i = 0; i < 7; ++i) rt::write32(cpu(), kConst + 4 * i, std::bit_cast<u32>(constants[i]));
    rt::write64(cpu(), kConst + 32, 0x4330000080000000ull);
    rt::write64(cpu(), kConst + 40, 0x4330000000000000ull);
    // First frames of volume_left and volume_right, unequal so that a left step and a right step
    // request different poses.
    rt::write32(cpu(), 0x803EEF14, std::bit_cast<u32>(2.5f));
    rt::write32(cpu(), 0x803EEF20, std::bit_cast<u32>(13.75f));
    rt::write32(cpu(), kModel, kGObj);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kData);
    lk::set_answer(cpu(), kTextAnswer, 0x80B70000);
    // Negative zero equals zero in a compare but not in its bits, so a sign lost on the way to
    // joint 9's request would show.
    rt::write32(cpu(), joint_at(10) + 0x80, std::bit_cast<u32>(4.75f));
    rt::write32(cpu(), joint_at(9) + 0x80, std::bit_cast<u32>(-0.0f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

// One press of the buttons: flags is the word at joint 6's +0x14 that decides the matrix mark, and
// text is the description already shown, 0 for none.
struct Case {
  std::string what;
  u16 lock;
  u32 input;
  u8 option, row;
  i8 balance;
  f32 x3, x4;
  u32 flags;
  u32 text;
};

TEST_F(SoundInputLockstep, OverInputsRowsBalancesAndTrackEnds) {
  constexpr f32 kMax = std::numeric_limits<f32>::max();
  std::vector<Case> cases;
  // Both locked cases carry a button that would otherwise act, back or a right step. 0x8000 sets
  // just the halfword's top bit, so a signed test for above zero would take it for unlocked.
  cases.push_back({"locked", 3, 0x20, 0, 0, 0, -10.0f, 30.0f, 0, 0});
  cases.push_back({"locked at 0x8000", 0x8000, 0x8, 0, 1, 0, -10.0f, 30.0f, 0, 0});
  for (const u32 buttons : {0x20u, 0x2Fu})
    cases.push_back({fmt::format("back {:#x}", buttons), 0, buttons, 1, 1, -85, -10.0f, 30.0f, 0, 0});
  // Covers both rows with and without an old text, since a text of 0 must not be freed.
  for (const u32 buttons : {0x1u, 0x2u, 0xFu})
    for (const u8 row : {u8(0), u8(1)})
      for (const u32 text : {0u, 0x80B7F000u})
        cases.push_back({fmt::format("rows {:#x} from {} text {:#x}", buttons, row, text), 0, buttons, 0, row, 0,
                         -10.0f, 30.0f, 0, text});
  // Option 2 lies outside the pair 0 and 1, so a test for exactly 1 is told from one for non-zero.
  for (const u32 buttons : {0x4u, 0x8u, 0xCu})
    for (const u8 option : {u8(0), u8(1), u8(2)})
      cases.push_back({fmt::format("option {} with {:#x}", option, buttons), 0, buttons, option, 0, 0, -10.0f, 30.0f,
                       0, 0});
  // The limits, values within one step of them, values already past them, and both ends of the
  // signed byte. 97 stepping right to 102 takes the slider beyond its track.
  const i8 balances[] = {-100, -99, -97, -95, -5, 0, 3, 95, 97, 99, 100, 102, -102, 127, -128};
  const struct {
    // From -kMax to kMax the subtraction overflows to infinity. A step from -95 to -100 makes t =
    // 0, and zero times infinity gives NaN. The last pair is subnormal in single precision, and 3
    // to 3 has no length.
    f32 x3, x4;
  } tracks[] = {{-10.0f, 30.0f}, {0.1f, 0.3f}, {-1.0e-3f, 7.77f}, {-kMax, kMax}, {3.0f, 3.0f},
                {std::numeric_limits<f32>::quiet_NaN(), 1.0f}, {1.0e-39f, -1.0e-39f}};
  for (const u32 buttons : {0x4u, 0x8u})
    for (const i8 b : balances)
      for (const auto& t : tracks)
        cases.push_back({fmt::format("balance {} with {:#x}, track {} to {}", b, buttons, t.x3, t.x4), 0, buttons, 0,
                         1, b, t.x3, t.x4, 0, 0});
  // A balance of 10 moves to 15, so the slider runs and the flags alone decide whether the matrix
  // is marked.
  for (const u32 flags : {0x40u, 0x00800040u, 0x02000000u, 0x02800000u, 0xFFFFFFFFu})
    cases.push_back({fmt::format("flags {:#x}", flags), 0, 0x8, 0, 1, 10, -10.0f, 30.0f, flags, 0});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kLock, k.lock);
    // The halfword after the lock is non-zero, so a read wider than the lock would take an
    // unlocked case for locked.
    rt::write16(cpu(), kLock + 2, 0x8181);
    lk::set_answer(cpu(), kInputAnswer, k.input);
    rt::write8(cpu(), kData, 0);
    rt::write8(cpu(), kData + 1, k.option);
    rt::write8(cpu(), kData + 2, k.row);
    rt::write8(cpu(), kData + 3, u8(k.balance));
    rt::write32(cpu(), kData + 4, k.text);
    rt::write32(cpu(), joint_at(3) + 0x38, std::bit_cast<u32>(k.x3));
    rt::write32(cpu(), joint_at(4) + 0x38, std::bit_cast<u32>(k.x4));
    rt::write32(cpu(), joint_at(6) + 0x14, k.flags);
    // Cleared per case because the floating-point exception bits stay set: the overflow and NaN
    // tracks would otherwise mark the cases after them.
    cpu().regs.fpscr = 0;
    lk::clear_log(cpu());
    // The argument is not the planted object. The proc has to find its record through kModel
    // instead.
    testing::expect_clean_check(bench, checked, k.what, kInput, {0x80B5F000});
  });
}

}  // namespace
}  // namespace mn_sound_input_lockstep_test
}  // namespace korv::game::mn_sound_input_lockstep_test
