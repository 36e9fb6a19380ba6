#pragma once
// The plain step of an option row's value: left or right (the first that
// is held), sound and arrow flash before the value is read, then one down or
// up with wrap-around to the other limit of the variant's column.
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

inline constexpr u32 kArrowFlash = 5;  // frames an arrow stays lit after a step

struct OptionSoundSites {
  u32 left, right;
};

enum class Step { none, left, right };

inline Step option_direction_step(Cpu& cpu, u32 td, u32 repeat, OptionSoundSites sites) {
  const u32 s = state_of(cpu, td);
  if (repeat & button::left) {
    sound(cpu, interface_sound::kStep, sites.left);
    set_setup_byte(cpu, setup_scene::left_arrow, kArrowFlash);
    const i32 v = option(cpu, td, s);
    set_option(cpu, td, s, v > row_minimum(cpu, td, s) ? v - 1 : row_maximum(cpu, td, s));
    return Step::left;
  }
  if (repeat & button::right) {
    sound(cpu, interface_sound::kStep, sites.right);
    set_setup_byte(cpu, setup_scene::right_arrow, kArrowFlash);
    const i32 v = option(cpu, td, s);
    set_option(cpu, td, s, v < row_maximum(cpu, td, s) ? v + 1 : row_minimum(cpu, td, s));
    return Step::right;
  }
  return Step::none;
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0
