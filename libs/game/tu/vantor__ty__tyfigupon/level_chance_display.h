#pragma once
// The two displays that follow the level put in for a draw: the two-digit
// level with its indicator joint's pose, and the chance of a new trophy in
// tenths of a percent (0 to 999) on the three-digit display. The draw
// sequence and the input proc refresh them alike; Caller and the K arguments
// name the call sites as for call_from.
#include "game/port.h"
#include "game/records/trophy_pedestal.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace level_display {
inline constexpr u32 kLevelMarker = 8;  // joint entry of the indicator
inline constexpr u32 kLevelDigits = 6, kChanceDigits = 9;
inline constexpr i32 kTopLevel = 20;
}  // namespace level_display

inline i32 bonus_level_of(rt::Cpu& cpu, u32 data) {
  return i32(i8(rt::read8(cpu, data + trophy_pedestal::data::bonus_level)));
}

// Each unit above the first adds five points.
inline f64 level_bonus_points(i32 level) { return level != 0 ? ppc::frsp(f64(5 * level - 5)) : 0.0; }

// The share of the counted trophies still missing: the missing count over
// the sum of the first missing count read and the owned count.
inline f64 missing_share(i32 missing_now, i32 first_missing, u32 owned) {
  return ppc::fdivs(f64(missing_now), ppc::frsp(f64(i32(u32(first_missing) + owned))));
}

// The indicator's pose: 4.0 below level 2, 3.0 at the top level, else the
// edit's own frame.
template <u32 Caller, u32 RequestK, u32 RateK, u32 AnimateK>
void show_pose(rt::Cpu& cpu, f64 edit_frame) {
  namespace tp = trophy_pedestal;
  const u32 d = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  const i32 top_test = bonus_level_of(cpu, d);
  const i32 low_test = bonus_level_of(cpu, d);
  const f64 frame = low_test < 2 ? 4.0 : top_test == level_display::kTopLevel ? 3.0 : edit_frame;
  const u32 marker = d + tp::data::joints + 4 * level_display::kLevelMarker;
  set_fpr(cpu.regs, 1, frame);
  call_from<Caller, at::TUL_JObjReqAnimAll, RequestK>(cpu, {rt::read32(cpu, marker)});
  set_fpr(cpu.regs, 1, 1.0);
  call_from<Caller, at::TUL_AObjSetRate, RateK>(cpu, {rt::read32(cpu, rt::read32(cpu, marker) + tul_jobj::aobj)});
  call_from<Caller, at::TUL_JObjAnimAll, AnimateK>(cpu, {rt::read32(cpu, marker)});
}

// The level on the two-digit display, then the indicator's pose.
template <u32 Caller, u32 DigitsK, u32 RequestK, u32 AnimateK, u32 RateK = rt::kSoleSite>
void show_level(rt::Cpu& cpu, f64 edit_frame) {
  namespace tp = trophy_pedestal;
  call_from<Caller, at::_tyFigupon_803153EC, DigitsK>(
      cpu, {u32(bonus_level_of(cpu, rt::read32(cpu, tp::_tyFigupon_804D6EF4))), level_display::kLevelDigits, 2, 0, 0});
  show_pose<Caller, RequestK, RateK, AnimateK>(cpu, edit_frame);
}

// The chance of the level put in, from the data record d.
template <u32 Caller, u32 OwnedK, u32 DigitsK>
void show_chance(rt::Cpu& cpu, u32 d) {
  namespace tp = trophy_pedestal;
  const auto missing = [&cpu, d] { return i32(i16(rt::read16(cpu, d + tp::data::missing_count))); };
  const i32 level = bonus_level_of(cpu, d);
  const u32 owned = call_from<Caller, at::_tyFigupon_80314B54, OwnedK>(cpu);
  const i32 first_missing = missing();
  f64 points = level_bonus_points(level);
  f64 tenths;
  if (missing() != 0) {
    points = ppc::fdivs(points, 100.0);
    const f64 share = ppc::fadds(points, missing_share(missing(), first_missing, owned));
    tenths = fcmp_greater_or_equal(cpu.regs, share, 1.0) ? 999.0 : ppc::fmuls(share, 1000.0);
  } else {
    tenths = ppc::fmuls(0.0, 1000.0);
  }
  call_from<Caller, at::_tyFigupon_803153EC, DigitsK>(
      cpu, {u32(ppc::truncate_to_i32(tenths)), level_display::kChanceDigits, 3, 2, 0});
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
