#pragma once
// The figure scenes: three stage units of one design at their own addresses.
// Each makes an animated model (object 0), a model whose collision it keeps
// up to date (object 1) and an animated model with collision (object 2).
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/guest_calls.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"

namespace korv::game {

namespace figure_scene_calls {
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
}  // namespace figure_scene_calls

// What a figure unit's code holds at its own addresses.
struct FigureScene {
  u32 yakumono_param;
  u32 init;         // the unit init
  u32 constructor;  // the map-object constructor
  MapObjectTable objects;
};

// Unit init (8-byte frame): the parameter block kept, the stage marked as
// one with its own objects, objects 0, 2 and 1 made, then the camera and
// blast-zone limits from the stage file.
template <FigureScene S>
inline void figure_scene_init(rt::Cpu& cpu) {
  namespace c = figure_scene_calls;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  keep_parameter_block<kBody>(cpu, S.yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, S.constructor, 0>(cpu, {0});
  call_from<kBody, S.constructor, 1>(cpu, {2});
  call_from<kBody, S.constructor, 2>(cpu, {1});
  call_from<kBody, c::Ground_801C39C0>(cpu);
  call_from<kBody, c::Ground_801C3BB4>(cpu);
}

template <FigureScene S>
inline void figure_scene_constructor(rt::Cpu& cpu) {
  create_map_object<S.constructor, 32>(cpu, S.objects);
}

}  // namespace korv::game
