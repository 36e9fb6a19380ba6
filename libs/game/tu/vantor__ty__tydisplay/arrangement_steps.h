#pragma once
// Steps the arrangement functions share: the layout's clearing and its
// bounds, the signed-integer conversion through their frames and a model
// joint's translation store with the joint header's
// inline check and dirty marking.
#include "game/port.h"
#include "game/records/trophy_display.h"
#include "game/records/tul_jobj.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "ppc/fp_arith.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

namespace layout_steps {

namespace td = trophy_display;

inline constexpr u32 kLayoutBytes = td::layout::size;
inline constexpr u32 kTranslateXLine = 932;
inline constexpr u32 kTranslateZLine = 962;

// The bounds' start values, least z and x, then greatest z and x.
inline void start_bounds(Cpu& cpu, u32 layout) {
  const u32 low = rt::read32(cpu, at::_tyDisplay_804DDF90);
  rt::write32(cpu, layout + td::layout::min_z, low);
  rt::write32(cpu, layout + td::layout::min_x, low);
  const u32 high = rt::read32(cpu, at::_tyDisplay_804DDF94);
  rt::write32(cpu, layout + td::layout::max_z, high);
  rt::write32(cpu, layout + td::layout::max_x, high);
}

// The bounds taken out to a slot's position, each value read back from the
// slot; ordered compares, so a NaN or an equal value changes nothing.
inline void widen_bounds(Cpu& cpu, u32 layout, u32 position) {
  const auto lower = [&](u32 coordinate, u32 bound) {
    const f64 v = f32_at(cpu, position + coordinate);
    if (v < f32_at(cpu, layout + bound)) store_f32(cpu, layout + bound, v);
  };
  const auto raise = [&](u32 coordinate, u32 bound) {
    const f64 v = f32_at(cpu, position + coordinate);
    if (v > f32_at(cpu, layout + bound)) store_f32(cpu, layout + bound, v);
  };
  lower(td::slot_pos::x, td::layout::min_x);
  raise(td::slot_pos::x, td::layout::max_x);
  lower(td::slot_pos::z, td::layout::min_z);
  raise(td::slot_pos::z, td::layout::max_z);
}

// A signed integer as a single: the low word, then 0x43300000, at `slot`,
// loaded back and less the game's bias with fsubs.
inline f64 single_of(Cpu& cpu, u32 slot, i32 v) {
  return ppc::fsubs(magic_double(cpu, slot, u32(v) ^ 0x80000000u, WordOrder::low_first),
                    f64_at(cpu, at::_tyDisplay_804DDFB8));
}

// The store of one translation coordinate of a model's root joint: the
// check (which stops the game for a missing joint), the store, and the
// marking unless the matrix is dirty already or kept.
template <class Fail, class Mark>
inline void set_translation(Cpu& cpu, u32 joint, u32 field, f64 value, Fail&& fail, Mark&& mark) {
  if (joint == 0) fail();
  store_f32(cpu, joint + field, value);
  if (jobj_marking_calls(cpu, joint)) mark();
}

}  // namespace layout_steps

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
