#pragma once
// The records of a cut-scene archive's scene symbol, read by the in-engine
// cut-scenes and the staff roll: the scene (its model, camera and light sets
// and its fog), one model's joint and animation lists, the camera's
// description and animation list, one light. The code only reads them and
// tests none of their pointers.
#include "base/ints.h"

namespace korv::game::scene_desc {

constexpr u32 models = 0x0;  // array of ModelSet addresses, ended by a 0 entry
constexpr u32 camera = 0x4;  // the CameraSet
constexpr u32 lights = 0x8;  // array of LightSet addresses, ended by a 0 entry
constexpr u32 fog = 0xC;     // the fog record (scene_fog below)

}  // namespace korv::game::scene_desc

namespace korv::game::scene_fog {

constexpr u32 desc = 0x0;        // the input of TUL_FogLoadDesc
constexpr u32 animations = 0x4;  // list whose element 0 points to a record whose word 0 is the fog's animation

}  // namespace korv::game::scene_fog

namespace korv::game::model_set {

constexpr u32 joint = 0x0;                // joint description, the input of TUL_JObjLoadJoint
constexpr u32 joint_animations = 0x4;     // array of animation addresses, or 0
constexpr u32 material_animations = 0x8;  // or 0
constexpr u32 shape_animations = 0xC;     // or 0

}  // namespace korv::game::model_set

namespace korv::game::camera_set {

constexpr u32 desc = 0x0;        // the input of lb_80013B14
constexpr u32 animations = 0x4;  // array of animation addresses; element 0 is the scene's camera animation

}  // namespace korv::game::camera_set

namespace korv::game::light_set {

constexpr u32 desc = 0x0;
constexpr u32 animations = 0x4;  // or 0

}  // namespace korv::game::light_set
