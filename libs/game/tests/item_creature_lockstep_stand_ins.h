#pragma once
// What the creature units' lockstep tests share: stand-ins for every service
// the creatures call, kept in guest memory (the item kinds' logged stand-ins:
// arguments, f1 to f4, LR, CR bit 6), a state change that clears the words
// +0xD20 to +0xD30 as the item core's does, stage values answered in f1,
// line searches that fill their point and line id when they find one, a
// spawn that logs the descriptor it was handed, and the creature's records
// with unusual values.
#include <bit>

#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "rt/access.h"
#include "rt/fn_table.h"

namespace korv::game::item_creature_stand_ins {

namespace lk = item_kind_lockstep;

inline constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
inline constexpr u32 kRoot = 0x80A30000, kChild = 0x80A31000, kJoints = 0x80A32000, kOwner = 0x80A33000;
inline constexpr u32 kShot = 0x80A40000, kShotItem = 0x80A41000, kOther = 0x80A50000;

// Answer slots.
inline constexpr u32 kRunningSlot = 1, kFallSlot = 2, kLandingSlot = 3, kRandSlot = 4, kSpawnSlot = 5, kLineSlot = 6,
                     kAirStepSlot = 7;
// Guest words the stand-ins answer from or log to.
inline constexpr u32 kTopValue = 0x80B50000, kBottomValue = 0x80B50004, kRemapAnswers = 0x80B50010,
                     kRemapCount = 0x80B50008, kFoundPoint = 0x80B50020, kFoundLine = 0x80B5002C,
                     kLineSpeed = 0x80B50030, kEffectScales = 0x80B50040, kDescLog = 0x80B50100;

// The r2 constants of the guest code.
inline constexpr u32 kZero = kSda2Base + 0x700, kOne = kSda2Base + 0x704, kTen = kSda2Base + 0x708,
                     kJointScale = kSda2Base + 0x70C, kBurstScale = kSda2Base + 0x710,
                     kSparkleScale = kSda2Base + 0x714;

inline void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }

inline void enter_state(rt::Cpu& c) {
  lk::stand_in<0x80268E5C, 3>(c);
  for (u32 off = 0xD20; off <= 0xD30; off += 4) rt::write32(c, kItem + off, 0);
}
template <u32 Target, u32 Value>
void stage_value(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  c.regs.fpr[1] = {f64(std::bit_cast<f32>(rt::read32(c, Value))), -5.0};
}
inline void remap(rt::Cpu& c) {
  const u32 point = c.regs.gpr[3], line = c.regs.gpr[4];
  lk::stand_in<0x800524DC, 6, 0, 4>(c);
  const u32 n = rt::read32(c, kRemapCount);
  rt::write32(c, kRemapCount, n + 1);
  const u32 found = rt::read32(c, kRemapAnswers + 4 * n);
  if (found != 0) {
    for (u32 k = 0; k < 12; k += 4) rt::write32(c, point + k, rt::read32(c, kFoundPoint + k));
    rt::write32(c, line, rt::read32(c, kFoundLine));
  }
  c.regs.gpr[3] = found;
}
inline void line_speed(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x800567C0, 3>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, out + k, rt::read32(c, kLineSpeed + k));
}
// Logs the descriptor's words but +0x0C and +0x10, which the caller leaves
// to the spawn, and +0x48, which the spawn sets itself.
inline void spawn(rt::Cpu& c) {
  const u32 desc = c.regs.gpr[3];
  for (u32 k = 0; k < 0x48; k += 4)
    if (k != 0x0C && k != 0x10) rt::write32(c, kDescLog + k, rt::read32(c, desc + k));
  lk::stand_in<0x80268B18, 1, kSpawnSlot>(c);
}

// Logs the one single its last argument points at (often in the caller's
// frame, next to the caller's saved registers).
inline void sync_effect(rt::Cpu& c) {
  const u32 scale = rt::read32(c, c.regs.gpr[6]);
  const u32 n = rt::read32(c, kEffectScales);
  rt::write32(c, kEffectScales, n + 1);
  rt::write32(c, kEffectScales + 4 + 4 * n, scale);
  lk::stand_in<0x8005FDDC, 4>(c);
}

inline void register_stand_ins(testing::LockstepBench& bench) {
  namespace rk = rt::return_kind;
  bench.register_port(0x80268E5C, enter_state, rk::none);
  bench.register_port(0x80268B18, spawn, rk::r3);
  bench.register_port(0x8026AE84, lk::stand_in<0x8026AE84, 4>, rk::none);
  bench.register_port(0x8026B3A8, lk::stand_in<0x8026B3A8, 1>, rk::none);
  bench.register_port(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
  bench.register_port(0x8026DA08, lk::stand_in<0x8026DA08, 1, kAirStepSlot>, rk::r3);
  bench.register_port(0x8026E15C, lk::stand_in<0x8026E15C, 2>, rk::none);
  bench.register_port(0x8026E7E0, lk::stand_in<0x8026E7E0, 2>, rk::none);
  bench.register_port(0x80272C6C, lk::stand_in<0x80272C6C, 1, kRunningSlot>, rk::r3);
  bench.register_port(0x80273454, lk::stand_in<0x80273454, 1>, rk::none);
  bench.register_port(0x80273670, lk::stand_in<0x80273670, 2, 0, 1>, rk::none);
  bench.register_port(0x80274740, lk::stand_in<0x80274740, 1>, rk::none);
  bench.register_port(0x802762BC, lk::stand_in<0x802762BC, 1>, rk::none);
  bench.register_port(0x80279CDC, lk::stand_in<0x80279CDC, 1, 0, 1>, rk::none);
  bench.register_port(0x80279FF8, lk::stand_in<0x80279FF8, 1>, rk::none);
  bench.register_port(0x8027A09C, lk::stand_in<0x8027A09C, 1, kFallSlot>, rk::r3);
  bench.register_port(0x8027A118, lk::stand_in<0x8027A118, 2, kLandingSlot>, rk::r3);
  bench.register_port(0x8027A160, lk::stand_in<0x8027A160, 2>, rk::none);
  bench.register_port(0x8027A344, lk::stand_in<0x8027A344, 1>, rk::none);
  bench.register_port(0x8027ADEC, lk::stand_in<0x8027ADEC, 3, 0, 1>, rk::none);
  bench.register_port(0x80224B68, stage_value<0x80224B68, kTopValue>, rk::f1);
  bench.register_port(0x80224B80, stage_value<0x80224B80, kBottomValue>, rk::f1);
  bench.register_port(0x800524DC, remap, rk::r3);
  bench.register_port(0x80054ED8, lk::stand_in<0x80054ED8, 1, kLineSlot>, rk::r3);
  bench.register_port(0x800567C0, line_speed, rk::none);
  bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kRandSlot>, rk::r3);
  bench.register_port(0x8005FDDC, sync_effect, rk::r3);
}

// The creature's records: root joint with a child, joint table, owner, the
// constants of the guest code, unusual positions and non-volatile registers.
inline void set_up_records(rt::Cpu& c) {
  rt::write32(c, kGObj + 0x28, kRoot);
  rt::write32(c, kGObj + 0x2C, kItem);
  rt::write32(c, kItem + 0x04, kGObj);
  rt::write32(c, kItem + 0xC4, kKindData);
  rt::write32(c, kKindData + 4, kAttrs);
  rt::write32(c, kRoot + 0x10, kChild);
  rt::write32(c, kItem + 0xBBC, kJoints);
  rt::write32(c, kJoints + 0x40, 0x80A32400);
  rt::write32(c, kJoints + 0x44, 0x80A32800);
  rt::write32(c, kItem + 0x518, kOwner);
  rt::write32(c, kShot + 0x2C, kShotItem);
  rt::write32(c, kShotItem + 0x04, kShot);
  rt::write32(c, kShotItem + 0xC4, kKindData);
  rt::write32(c, kItem + 0xD28, 0x11111111);
  rt::write32(c, kItem + 0xD2C, 0x22222222);
  put(c, kZero, 0.0f);
  put(c, kOne, 1.0f);
  put(c, kTen, 10.0f);
  rt::write32(c, kJointScale, 0x3FA66666);    // 1.3
  rt::write32(c, kBurstScale, 0x3F8CCCCD);    // 1.1
  rt::write32(c, kSparkleScale, 0x40333333);  // 2.8
  put(c, kItem + 0x2C, -1.0f);
  put(c, kItem + 0x4C, -37.25f);
  put(c, kItem + 0x50, 61.5f);
  put(c, kItem + 0x54, 3.0e-39f);
  for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  c.regs.fpr[31] = {123.0, -456.0};
}

}  // namespace korv::game::item_creature_stand_ins
