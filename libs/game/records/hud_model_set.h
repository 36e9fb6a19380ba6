#pragma once
// HudModelSet: the 16-byte model set of a loaded HUD archive section, a
// joint description and its three animation lists (indexed by animation
// number, 0 for none).
#include "base/ints.h"

namespace korv::game::hud_model_set {

constexpr u32 kSize = 16;
constexpr u32 joint = 0x0;
constexpr u32 anim_joints = 0x4;
constexpr u32 matanim_joints = 0x8;
constexpr u32 shapeanim_joints = 0xC;

}  // namespace korv::game::hud_model_set
