#pragma once
// The ground/air switch that many special moves make in place: switch the
// fighter into the air (or land it), then enter the move's other variant at
// the animation frame already reached. Runs inside the calling port's frame.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

void ft_enter_air_keep_frame(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags);
void ft_enter_ground_keep_frame(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags);

inline void ft_enter_air_keep_frame_c4c5080(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  ft_enter_air_keep_frame(cpu, gobj, fp, state, 0x0C4C5080);
}
inline void ft_enter_ground_keep_frame_c4c5080(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  ft_enter_ground_keep_frame(cpu, gobj, fp, state, 0x0C4C5080);
}
inline void ft_enter_air_keep_frame_c4c508c(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  ft_enter_air_keep_frame(cpu, gobj, fp, state, 0x0C4C508C);
}
inline void ft_enter_ground_keep_frame_c4c508c(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  ft_enter_ground_keep_frame(cpu, gobj, fp, state, 0x0C4C508C);
}
inline void ft_enter_air_keep_frame_c4c508e(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  ft_enter_air_keep_frame(cpu, gobj, fp, state, 0x0C4C508E);
}
inline void ft_enter_ground_keep_frame_c4c508e(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  ft_enter_ground_keep_frame(cpu, gobj, fp, state, 0x0C4C508E);
}

}  // namespace korv::game
