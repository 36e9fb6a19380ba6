#pragma once
// Stand-ins of the chain whip's lockstep tests, kept in guest memory so that
// both runs of a check see and leave the same: each call is logged with its
// integer and float arguments and LR; the link motion adds the velocity to
// the position, the distance writes the unit direction and returns the
// length, the stick reads give the fighter's stick position, the link
// collision answers the link's own contact word, and the matrix routines
// set, copy and multiply 3x4 matrices.
#include <bit>
#include <cmath>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "rt/access.h"
#include "rt/fn_table.h"

namespace korv::game::item_chain_lockstep {

inline constexpr u32 kLog = 0x80B40000;
inline constexpr u32 kAddVelocity = 0x802A4420, kDistance = 0x802A3C98, kStickX = 0x80110F58, kStickY = 0x80110F64,
                     kCollideRounded = 0x802BBAEC, kCollide = 0x802BB938;
inline constexpr u32 kIdentity = 0x803421A4, kCopy = 0x803421D0, kConcat = 0x80342204;

inline f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
inline void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
inline void answer(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }

template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  const u32 r3 = c.regs.gpr[3], r4 = c.regs.gpr[4], r5 = c.regs.gpr[5];
  switch (Target) {
    case kAddVelocity:
      for (u32 i = 0; i < 3; ++i) put(c, r3 + 0x14 + 4 * i, get(c, r3 + 0x14 + 4 * i) + get(c, r3 + 8 + 4 * i));
      break;
    case kDistance: {
      f32 d[3], sum = 0.0f;
      for (u32 i = 0; i < 3; ++i) d[i] = get(c, r3 + 4 * i) - get(c, r4 + 4 * i), sum += d[i] * d[i];
      const f32 len = std::sqrt(sum);
      for (u32 i = 0; i < 3; ++i) put(c, r5 + 4 * i, len == 0.0f ? 0.0f : d[i] / len);
      answer(c, len);
      break;
    }
    case kStickX: answer(c, get(c, rt::read32(c, r3 + 0x2C) + 0x620)); break;
    case kStickY: answer(c, get(c, rt::read32(c, r3 + 0x2C) + 0x624)); break;
    case kIdentity:
      for (u32 i = 0; i < 12; ++i) put(c, r3 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
      break;
    case kCopy:
      for (u32 i = 0; i < 48; i += 4) rt::write32(c, r4 + i, rt::read32(c, r3 + i));
      break;
    case kConcat: {
      // The third row of the second matrix taken as (0 0 0 1) below it.
      f32 m[12];
      for (u32 r = 0; r < 3; ++r)
        for (u32 col = 0; col < 4; ++col) {
          f32 v = col == 3 ? get(c, r3 + 16 * r + 12) : 0.0f;
          for (u32 k = 0; k < 3; ++k) v += get(c, r3 + 16 * r + 4 * k) * get(c, r4 + 16 * k + 4 * col);
          m[4 * r + col] = v;
        }
      for (u32 i = 0; i < 12; ++i) put(c, r5 + 4 * i, m[i]);
      break;
    }
    case kCollideRounded:
    case kCollide: c.regs.gpr[3] = rt::read32(c, r3 + 0x164) & 0x18FFF; break;
    default: break;
  }
}

inline void register_stand_ins(testing::LockstepBench& bench) {
  bench.register_port(kAddVelocity, stand_in<kAddVelocity, 1, 0>, rt::return_kind::none);
  bench.register_port(kDistance, stand_in<kDistance, 3, 0>, rt::return_kind::f1);
  bench.register_port(kStickX, stand_in<kStickX, 1, 0>, rt::return_kind::f1);
  bench.register_port(kStickY, stand_in<kStickY, 1, 0>, rt::return_kind::f1);
}

}  // namespace korv::game::item_chain_lockstep
