#pragma once
// The car process of map object 32, block by block: its blocks' guest
// addresses, the frame it keeps its working values in, and the steps its
// blocks share (slot fields, conversions through the frame, the inlined
// joint accessors at their own call sites).
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/race_track_steps.h"
#include "game/tu/vantor__gr__grtremlow/records.h"

namespace korv::game::tu::u_vantor_gr_grtremlow::car_process {

constexpr u32 self = at::grTremlow_801E6C60;

// The blocks other blocks continue at.
namespace block {
constexpr u32 prologue = 0x801E6C60;
constexpr u32 dispatch = 0x801E6D5C;
constexpr u32 idle = 0x801E6DA0;
constexpr u32 waiting_check = 0x801E6E48;
constexpr u32 waiting = 0x801E6E64;
constexpr u32 entry_attempt = 0x801E6E70;
constexpr u32 busy_count = 0x801E7334;
constexpr u32 running = 0x801E73F4;
constexpr u32 load_right = 0x801E78C4;
constexpr u32 load_left = 0x801E78CC;
constexpr u32 load_response = 0x801E78D0;
constexpr u32 placement = 0x801E805C;
constexpr u32 slot_step = 0x801E84E8;
}  // namespace block

// The frame (608 bytes) and its locals.
namespace frame {
constexpr u32 kSize = 608;
constexpr u32 gprs = 396;  // r15 .. r31
constexpr u32 fprs = 464;  // f14 .. f31
constexpr u32 lengths_136 = 136, lengths_148 = 148, lengths_160 = 160;
constexpr u32 lengths_188 = 188, lengths_200 = 200, lengths_212 = 212, lengths_224 = 224;
constexpr u32 vehicle_height = 236, probe_point = 240;
constexpr u32 slope = 260, normal = 280, rear = 292, front = 304, position = 316;
constexpr u32 edge_b = 292, edge_a = 316;
constexpr u32 limit_low_set = 328, limit_high = 336, limit_high_set = 344, limit_low = 352, limit_low_set2 = 360;
constexpr u32 dead_zone = 368;
constexpr u32 scratch = 376, scratch2 = 384;
}  // namespace frame

// The game's constants and the registers or frame slots the prologue keeps them in.
namespace k {
constexpr u32 kNormalY = 0x804DB2F0;   // f18
constexpr u32 kZero = 0x804DB2F4;      // f31
constexpr u32 kMargin = 0x804DB308;    // f28
constexpr u32 kProbeHalf = 0x804DB30C;
constexpr u32 kNoFloor = 0x804DB310;   // f27
constexpr u32 kLevelEdges = 0x804DB314;  // f19
constexpr u32 kReachFactor = 0x804DB318;  // f30
constexpr u32 kReachUp = 0x804DB31C;   // f29
constexpr u32 kTiltScale = 0x804DB320;  // f23
constexpr u32 kTiltMeasure = 0x804DB324;  // f17
constexpr u32 kNearHigh = 0x804DB328, kNearHighSet = 0x804DB32C, kNearLow = 0x804DB330;  // f16, f15, f14
constexpr u32 kNearLowSet = 0x804DB334, kHigh = 0x804DB338, kHighSet = 0x804DB33C;    // frame slots
constexpr u32 kLow = 0x804DB340, kLowSet = 0x804DB344;
constexpr u32 kSpanBase = 0x804DB348;  // f21
constexpr u32 kVehicleHalfHeight = 0x804DB34C;
constexpr u32 kDeadZone = 0x804DB350;  // frame slot
constexpr u32 kExitMargin = 0x804DB354;  // f20
constexpr u32 kBias = 0x804DB358;      // f26, a double
}  // namespace k
constexpr u32 fZero = 31, fReachFactor = 30, fReachUp = 29, fMargin = 28, fNoFloor = 27, fBias = 26;
constexpr u32 fFloor = 25, fLeftFloor = 24, fTiltScale = 23, fTop = 22, fSpanBase = 21, fExitMargin = 20;
constexpr u32 fLevelEdges = 19, fNormalY = 18, fTiltMeasure = 17, fNearHigh = 16, fNearHighSet = 15, fNearLow = 14;

// Joint header lines of the accessors the process expands.
namespace line {
constexpr u32 translation_get = 979, translation_x_get = 993, rotation_z_get = 745;
constexpr u32 translation_set = 916, translation_x_add = 1102, translation_y_set = 947;
constexpr u32 rotation_z_set = 681, rotation_z_add = 1053;
}  // namespace line

inline u32 sp(Cpu& cpu) { return cpu.regs.gpr[1]; }
inline u32 record(Cpu& cpu) { return cpu.regs.gpr[27]; }
inline u32 slot(Cpu& cpu) { return cpu.regs.gpr[30] + cars::slots; }
inline u32 joint(Cpu& cpu) { return cpu.regs.gpr[31]; }
inline u32 slot_number(Cpu& cpu) { return cpu.regs.gpr[25]; }

inline f64 slot_f32(Cpu& cpu, u32 field) { return f32_at(cpu, slot(cpu) + field); }
inline void set_slot_f32(Cpu& cpu, u32 field, f64 v) { store_f32(cpu, slot(cpu) + field, v); }
inline i32 slot_s32(Cpu& cpu, u32 field) { return i32(rt::read32(cpu, slot(cpu) + field)); }
inline void set_slot_s32(Cpu& cpu, u32 field, i32 v) { rt::write32(cpu, slot(cpu) + field, u32(v)); }
inline i32 slot_s8(Cpu& cpu, u32 field) { return i32(i8(rt::read8(cpu, slot(cpu) + field))); }
inline f64 local_f32(Cpu& cpu, u32 offset) { return f32_at(cpu, sp(cpu) + offset); }
inline void set_local_f32(Cpu& cpu, u32 offset, f64 v) { store_f32(cpu, sp(cpu) + offset, v); }
// The slot's floats that a fresh start clears, in the order they are cleared.
inline void clear_slot_floats(Cpu& cpu, std::initializer_list<u32> fields) {
  for (const u32 f : fields) set_slot_f32(cpu, f, fpr(cpu, fZero));
}

// A signed integer to single through the frame slot at `offset` (the low
// word first, then r26's 0x43300000), less the bias double in f26.
inline f64 to_single(Cpu& cpu, u32 offset, i32 v) {
  const u32 at = sp(cpu) + offset;
  rt::write32(cpu, at + 4, u32(v) ^ 0x80000000u);
  rt::write32(cpu, at, cpu.regs.gpr[26]);
  return ppc::fsubs(f64_at(cpu, at), fpr(cpu, fBias));
}

// The half-length table copied into the frame (as the code does for each use)
// and the entry of index n read from the copy.
inline f64 copied_length(Cpu& cpu, u32 offset, u32 n) {
  copy_words(cpu, sp(cpu) + offset, at::grTw_803B8108 + 12, 12);
  return local_f32(cpu, offset + 4 * n);
}

template <u32 K>
inline f64 stage_scale(Cpu& cpu) {
  return u_vantor_gr_grtremlow::stage_scale<K, self>(cpu);
}
template <u32 Target, u32 K>
inline f64 float_call(Cpu& cpu) {
  return float_result<Target, K, self>(cpu);
}
template <u32 K>
inline u32 randi(Cpu& cpu, u32 n) {
  return call_from<self, at::TUL_Randi, K>(cpu, {n});
}

// The inline joint accessors on the car's joint, each with its assert site A
// (the rotation set's quaternion assert at A + 1) and its marking's site D.
template <u32 A>
inline f64 rotation_z(Cpu& cpu) {
  return get_joint_single<self, A>(cpu, kJointTexts, joint(cpu), tul_jobj::rotate + 8, line::rotation_z_get);
}
template <u32 A, u32 D>
inline void add_rotation_z(Cpu& cpu, f64 d) {
  jobj_add_single_marked<self, D, A>(cpu, kJointTexts, joint(cpu), tul_jobj::rotate + 8, d, line::rotation_z_add);
}
template <u32 A, u32 D>
inline void set_rotation_z(Cpu& cpu, f64 v) {
  set_joint_euler<self, D, A>(cpu, kJointTexts, joint(cpu), 2, v, line::rotation_z_set);
}

// The joint's rotation z eased toward `tilt_target` by a step of the
// remaining angle, and set to it once reached or passed (the caller has read
// the rotation once, at A - 1).
template <u32 A, u32 D>
inline void ease_tilt(Cpu& cpu, f64 r) {
  rt::Regs& regs = cpu.regs;
  const auto step = [&](f64 target, f64 now) {
    return ppc::fmuls(fpr(cpu, fTiltScale),
                      ppc::fmuls(param_single(cpu, param::car_tilt_easing), ppc::fsubs(target, now)));
  };
  if (fcmp_less(regs, r, slot_f32(cpu, car::tilt_target))) {
    const f64 target = slot_f32(cpu, car::tilt_target);
    add_rotation_z<A + 1, D>(cpu, step(target, rotation_z<A>(cpu)));
    const f64 now = rotation_z<A + 2>(cpu);
    if (fcmp_greater_or_equal(regs, now, slot_f32(cpu, car::tilt_target)))
      set_rotation_z<A + 3, D + 1>(cpu, slot_f32(cpu, car::tilt_target));
  } else {
    const f64 target = slot_f32(cpu, car::tilt_target);
    add_rotation_z<A + 6, D + 2>(cpu, step(target, rotation_z<A + 5>(cpu)));
    const f64 now = rotation_z<A + 7>(cpu);
    if (fcmp_less_or_equal(regs, now, slot_f32(cpu, car::tilt_target)))
      set_rotation_z<A + 8, D + 3>(cpu, slot_f32(cpu, car::tilt_target));
  }
}

// The blocks by phase, each giving the block to continue at.
u32 idle(Cpu& cpu);
u32 waiting_check(Cpu& cpu);
u32 busy_count(Cpu& cpu);
u32 entry_attempt(Cpu& cpu);
u32 running(Cpu& cpu);
u32 load_response(Cpu& cpu);
u32 placement(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grtremlow::car_process
