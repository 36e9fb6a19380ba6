#pragma once
// The small motion steps the bosses' states take: the velocity zeroed z
// first, and the target point of a move toward a point set from the
// attribute block (z always 0.0).
#include "game/guest_data.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "ppc/fp_arith.h"

namespace korv::game::boss_motion {

inline void stop_z_first(rt::Cpu& cpu, u32 fp) {
  store_f32(cpu, fp + fighter::self_vel + 8, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
}

// The target: the point of two f32 at `point_address`, copied as words.
inline void target_attribute_point(rt::Cpu& cpu, u32 fp, u32 point_address) {
  rt::write32(cpu, fp + boss_fighter::target_point, rt::read32(cpu, point_address));
  rt::write32(cpu, fp + boss_fighter::target_point + 4, rt::read32(cpu, point_address + 4));
  store_f32(cpu, fp + boss_fighter::target_point + 8, 0.0);
}

// The target one step (the f32 at `step_address`) left of the boss, at the
// height of the f32 at `height_address`.
inline void target_step_left(rt::Cpu& cpu, u32 fp, u32 step_address, u32 height_address) {
  store_f32(cpu, fp + boss_fighter::target_point,
            ppc::fsubs(f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, step_address)));
  store_f32(cpu, fp + boss_fighter::target_point + 4, f32_at(cpu, height_address));
  store_f32(cpu, fp + boss_fighter::target_point + 8, 0.0);
}

}  // namespace korv::game::boss_motion
