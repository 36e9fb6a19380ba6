#pragma once
// The flight of the straight beam shots (the blaster's laser, the light gun's
// ray): the angle kept within one turn, the per-frame velocity, facing,
// orientation and drawn length of the model, the record of where the beam
// was, the shield bounce and the common end of a reflection. The two kinds
// differ only in the length divisor, the attribute of the greatest length
// and their units' copies of the joint header's texts.
#include "game/shared/inline_joint_steps.h"

namespace korv::game::straight_beam {

// The kind's variables in the Item record.
namespace var {
constexpr u32 length = 0xDD4;    // f32, the root joint's Z scale
constexpr u32 angle = 0xDD8;     // f32, radians from +X towards +Y
constexpr u32 speed = 0xDDC;     // f32, per frame
constexpr u32 prev_pos = 0xDE0;  // Vec3, where the beam was at the start of the frame
}  // namespace var

struct BeamKind {
  JointHeaderTexts texts;
  f64 length_divisor;
  u32 max_length;  // offset of the f32 in the kind's attribute block
};

// The shortest drawn length, the single 0.001 as a double.
inline constexpr f64 kRestartLength = 0.0010000000474974513;
inline constexpr f64 kPi = 3.141592653589793;

// The animation callback: velocity from the angle and speed, facing,
// orientation and length of the model, then the lifetime's countdown (r3).
void animate(rt::Cpu& cpu, const BeamKind& kind);

// The physics callback: the position recorded as the start of the next
// stage test.
void record_position(rt::Cpu& cpu);

// The shield-bounce callback: the velocity mirrored about the shield's
// normal, the angle from it, the drawn length restarted; returns 0.
void shield_bounced(rt::Cpu& cpu);

// The end of a reflect callback, inside its frame: the drawn length restarted
// on the joint, the angle turned by pi; returns 0.
void end_reflection(rt::Cpu& cpu, const BeamKind& kind, u32 ip, u32 joint);

}  // namespace korv::game::straight_beam
