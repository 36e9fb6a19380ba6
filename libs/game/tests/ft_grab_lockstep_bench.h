#pragma once
// The bench of the grab and throw lockstep tests: the grab start, holder and
// throw units' ports against guest code written from their steps, with a
// holder and a victim whose records, joints, kind data and common data hold
// unusual values. Stand-ins log their arguments, LR and r1 in guest memory
// (for the callees the guest tables give no argument count, and for the
// frames) and answer from slots the tests set.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "base/payloads.h"
#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_grab_start();
const korv::testing::GuestCode& guest_code_ft_grab_hold();
const korv::testing::GuestCode& guest_code_ft_throws();

namespace korv::game::grab_lockstep {

constexpr u32 kGA = 0x80A10000, kGB = 0x80A11000;  // holder's and victim's GObj
constexpr u32 kA = 0x80A20000, kB = 0x80A30000;    // their records
constexpr u32 kCommonData = 0x80A40000;
constexpr u32 kKindA = 0x80A50000, kKindB = 0x80A50100, kAttrA = 0x80A50200, kAttrB = 0x80A50400,
              kBonesA = 0x80A50600, kBonesB = 0x80A50700, kSpecial14 = 0x80A50800;
constexpr u32 kPartsA = 0x80A60000, kPartsB = 0x80A61000;
constexpr u32 kItemGObj = 0x80A70000, kItem = 0x80A71000;
constexpr u32 kAnimCallback = 0x80A80000;  // a state's animation callback, a stand-in
// Joints: the holder's hold bone (5), its part 52 (bone 53), its part 2 (bone
// 3); the victim's; the roots; the tether item's.
constexpr u32 kJoint = 0x80A90000;
constexpr u32 joint(u32 k) { return kJoint + 0x100 * k; }
constexpr u32 kHoldBone = 5;
constexpr u32 kAnswers = 0x80920000;
constexpr u32 kSmallData = 0x804DF9E0, kSmallData2 = 0x804DB6A0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Answer slots.
enum : u32 {
  kFramesLeft = 0, kItemCatch = 4, kItemDash = 8, kItemDashAttack = 12, kGrappleOut = 16, kTether = 20,
  kGrapple = 24, kCStick = 32, kUpInput = 36, kDownInput = 40, kLineFlags = 44, kNoCredit = 48,
  kDefense = 52, kAttack = 56, kMatchRatio = 60, kKnockback = 64, kStepsToMoment = 68,
};

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Each call's log entry, and r1 as the callee sees it in a log of its own:
// a frame of another size than the guest's shows there.
constexpr u32 kStackLog = 0x80940000;
inline void log_call(rt::Cpu& c, u32 target, u32 ints, u32 floats, bool cr6 = false) {
  testing::log_damage_call(c, target, ints, floats, cr6);
  const u32 n = rt::read32(c, kStackLog);
  rt::write32(c, kStackLog + 4 + 4 * n, c.regs.gpr[1]);
  rt::write32(c, kStackLog, n + 1);
}

template <u32 Target, u32 Ints, u32 Floats = 0>
void logged(rt::Cpu& c) {
  log_call(c, Target, Ints, Floats);
}
template <u32 Target, u32 Ints, u32 Slot>
void answers(rt::Cpu& c) {
  log_call(c, Target, Ints, 0);
  c.regs.gpr[3] = rt::read32(c, kAnswers + Slot);
}
template <u32 Target, u32 Ints, u32 Slot>
void answers_f1(rt::Cpu& c) {
  log_call(c, Target, Ints, 3);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kAnswers + Slot)));
  c.regs.fpr[1] = {v, v};
}
// A joint's world position: the three words at its +0x50.
inline void joint_position(rt::Cpu& c) {
  log_call(c, 0x8000B1CC, 3, 0);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[5] + i, rt::read32(c, c.regs.gpr[3] + 0x50 + i));
}
// Part n is bone n + 1.
inline void bone_index(rt::Cpu& c) {
  log_call(c, 0x8007500C, 2, 0);
  c.regs.gpr[3] = c.regs.gpr[4] + 1;
}
// One animation step; after the set number of steps the script reaches the
// throw's moment.
inline void animation_step(rt::Cpu& c) {
  log_call(c, 0x8006EBA4, 1, 0);
  const u32 left = rt::read32(c, kAnswers + kStepsToMoment);
  if (left == 0) return;
  rt::write32(c, kAnswers + kStepsToMoment, left - 1);
  if (left == 1) rt::write32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x2200, 1);
}
// The state change clears the state-scoped callbacks, as the real one does.
inline void change_state(rt::Cpu& c) {
  log_call(c, 0x800693AC, 4, 3);
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  rt::write32(c, fp + 0x21B0, 0);
  rt::write32(c, fp + 0x21DC, 0);
}
inline void failed_assertion(rt::Cpu& c) {
  log_call(c, 0x80388220, 3, 0);
  vozaz("assertion");
}
// Locals the guest keeps at fixed offsets of its frame but hands no callee:
// the stand-in copies `Bytes` from its caller's r1 + `From` into the frame
// log, so the comparison covers where they lie.
constexpr u32 kFrameLog = 0x80930000;
template <u32 Target, u32 Ints, u32 Floats, u32 From, u32 Bytes>
void frame_logged(rt::Cpu& c) {
  log_call(c, Target, Ints, Floats);
  const u32 n = rt::read32(c, kFrameLog);
  for (u32 i = 0; i < Bytes; i += 4)
    rt::write32(c, kFrameLog + 4 + 0x100 * n + i, rt::read32(c, c.regs.gpr[1] + From + i));
  rt::write32(c, kFrameLog, n + 1);
}
// Builds the capsule at r3 from the descriptor at r4: its first 0x40 bytes.
inline void build_capsule(rt::Cpu& c) {
  log_call(c, 0x80008D30, 2, 0);
  for (u32 i = 0; i < 0x40; i += 4) rt::write32(c, c.regs.gpr[3] + i, rt::read32(c, c.regs.gpr[4] + i));
}
inline void effect_spawn(rt::Cpu& c) { log_call(c, 0x800676F0, 5, 0, true); }

struct Bench {
  explicit Bench(u8 mode);
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void u32_at(u32 addr, u32 v) { rt::write32(cpu(), addr, v); }
  void u8_at(u32 addr, u8 v) { rt::write8(cpu(), addr, v); }
  void answer(u32 slot, u32 v) { u32_at(kAnswers + slot, v); }
  void answer_f(u32 slot, f32 v) { set(kAnswers + slot, v); }
  void common(u32 offset, f32 v) { set(kCommonData + offset, v); }
  u32 read(u32 addr) { return rt::read32(cpu(), addr); }
  // Checks fn with r3 (the holder's GObj by default) and r4, r5.
  u32 check(const std::string& what, u32 fn, u32 r3 = kGA, u32 r4 = 0, u32 r5 = 0) {
    return testing::expect_clean_check(bench, counts, what, fn, {r3, r4, r5});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct GrabLockstep : ::testing::TestWithParam<u8> {
  ~GrabLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

}  // namespace korv::game::grab_lockstep
