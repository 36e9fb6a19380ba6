#pragma once
// The unit's copy of the joint header's assert texts (file name, failed
// expression and the rotation setter's quaternion test), used by the inlined joint accessors of its ports.
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

inline constexpr JointHeaderTexts kJointTexts{at::tyFigupon_JointHeaderFile, at::tyFigupon_JointHeaderExpression,
                                              at::_tyFigupon_803FEB60};

// The header's lines of the translate, scale and rotation accessors (the
// rotation setter's quaternion test asserts at the line after its own).
namespace joint_line {
inline constexpr u32 set_translate_x = 932, set_translate_y = 947, set_translate_z = 962;
inline constexpr u32 get_translate_x = 993, get_translate_y = 1006, get_translate_z = 1019;
inline constexpr u32 add_translate_x = 1102, add_translate_y = 1114, add_translate_z = 1126;
inline constexpr u32 set_scale_x = 776, set_scale_y = 791, set_scale_z = 806;
inline constexpr u32 set_rotation_y = 660;
}  // namespace joint_line

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
