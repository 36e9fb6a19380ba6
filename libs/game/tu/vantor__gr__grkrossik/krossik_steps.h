#pragma once
// Small reads and steps every topic of the krossik stage shares: the records
// behind a GObj, the parameter block read afresh at each use, the segment
// table, and the unit's texts for its copy of the joint header.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__gr__grkrossik/addresses.h"
#include "game/tu/vantor__gr__grkrossik/fields.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

inline constexpr JointHeaderTexts kJointTexts{at::lbl_804D4720, at::lbl_804D4718, at::grKs_803B8220};

inline u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
inline i32 s16_at(Cpu& cpu, u32 addr) { return i32(i16(rt::read16(cpu, addr))); }
inline i32 param_s16(Cpu& cpu, u32 field) { return s16_at(cpu, params(cpu) + field); }
inline f64 param_f32(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }

// The whole segment_id word of table entry `entry`.
inline u32 segment_id_of(Cpu& cpu, i32 entry) {
  return rt::read32(cpu, at::krossik_field + field::kSize * u32(entry) + field::segment_id);
}

// Entry n of the course's segment list, the list pointer read afresh.
inline i32 sequence_entry(Cpu& cpu, u32 n) {
  return s16_at(cpu, rt::read32(cpu, params(cpu) + param::segment_sequence) + 2 * n);
}
inline u32 sequence_id(Cpu& cpu, u32 n) { return segment_id_of(cpu, sequence_entry(cpu, n)); }

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
