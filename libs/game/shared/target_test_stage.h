#pragma once
// The target-test stages: one design that each such unit instantiates at its
// own addresses. The set-up makes map objects 0, 1 and 2 from the unit's
// callback table and has the stage core fix the camera and blast-zone limits
// and place the targets and the other placed items; object 2's process moves
// the wind sources and then the object's collision.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/guest_calls.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"

namespace korv::game {

namespace target_test_calls {
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C4210 = 0x801C4210;
constexpr u32 Ground_801C42AC = 0x801C42AC;
}  // namespace target_test_calls

// What a target-test unit holds at its own addresses.
struct TargetTestStage {
  u32 creator;         // the map-object creator
  u32 yakumono_param;  // where the unit keeps the parameter block; 0 for a unit without one
  MapObjectTable objects;
};

// Set-up (8-byte frame): the parameter block kept where the unit has one,
// the stage marked as one with its own objects, objects 0, 1 and 2 made
// (their results unused), then the limits, the targets and the placed items.
template <TargetTestStage S>
inline void target_test_set_up(rt::Cpu& cpu) {
  namespace c = target_test_calls;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if constexpr (S.yakumono_param != 0) keep_parameter_block<kBody>(cpu, S.yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, S.creator, 0>(cpu, {0});
  call_from<kBody, S.creator, 1>(cpu, {1});
  call_from<kBody, S.creator, 2>(cpu, {2});
  call_from<kBody, c::Ground_801C39C0>(cpu);
  call_from<kBody, c::Ground_801C3BB4>(cpu);
  call_from<kBody, c::Ground_801C4210>(cpu);
  call_from<kBody, c::Ground_801C42AC>(cpu);
}

template <TargetTestStage S>
inline void target_test_create_map_object(rt::Cpu& cpu) {
  create_map_object<S.creator, 32>(cpu, S.objects);
}

// Map object 2's process (24-byte frame): lb_800115F4() with r3 still the
// object, then Ground_UpdateMapColl(object).
inline void wind_then_map_collision(rt::Cpu& cpu) {
  namespace c = target_test_calls;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 object = cpu.regs.gpr[3];
  call_from<kBody, c::lb_800115F4>(cpu);
  call_from<kBody, c::Ground_UpdateMapColl>(cpu, {object});
}

}  // namespace korv::game
