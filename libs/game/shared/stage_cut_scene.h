#pragma once
// What the cut-scenes that play on a real stage share: the stage set-up (the
// match camera, the stage-side services, then stage N selected and set up)
// and the camera render callback that draws the stage's map objects layer
// by layer (2, 1, 0) before the lights, effects and models, on a screen
// erased to a colour the unit keeps in a 4-byte static.
#include "game/records/gobj.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::stage_cut_scene {

namespace at {
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Camera_800310A0 = 0x800310A0;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Stage_8022532C = 0x8022532C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
}  // namespace at

constexpr u32 kCameraSubjects = 6;
constexpr u32 kGroundBlock = 64;

// The services up to the items (a scene may set the ground up further
// before the stage is closed), then the stage set up with the scene's value
// (0 in most scenes).
inline void open_stage(rt::Cpu& cpu, u32 stage) {
  call_from<kBody, at::Camera_Init>(cpu, {kCameraSubjects});
  call_from<kBody, at::lb_8000FCDC>(cpu);
  call_from<kBody, at::mpColl_80041C78>(cpu);
  call_from<kBody, at::Ground_801C0378>(cpu, {kGroundBlock});
  call_from<kBody, at::Stage_802251E8>(cpu, {stage, 0});
  call_from<kBody, at::Item_80266FA8>(cpu);
  call_from<kBody, at::Item_80266FCC>(cpu);
}
inline void close_stage(rt::Cpu& cpu, u32 stage, u32 scene_value = 0) {
  call_from<kBody, at::Stage_8022524C>(cpu);
  call_from<kBody, at::Stage_8022532C>(cpu, {stage, scene_value});
}
inline void set_up_stage(rt::Cpu& cpu, u32 stage, u32 scene_value = 0) {
  open_stage(cpu, stage);
  close_stage(cpu, stage, scene_value);
}

// One row of the drawing: the stage layer (or none), then the links drawn.
struct LayerRow {
  bool layered;
  u32 layer;
  u64 links;
};
// Map objects (link 3) of layers 2, 1 and 0 with the lights on the first;
// then the lights, effects and models (links 0, 5, 7 and 11).
inline constexpr LayerRow kLayerRows[4] = {{true, 2, 0x9}, {true, 1, 0x8}, {true, 0, 0x8}, {false, 0, 0x8A1}};
inline constexpr u32 kAllPasses = 7;

// The render callback: r3 = the camera object, r4 = the pass (not read).
inline void draw_stage_in_layers(rt::Cpu& cpu, u32 erase_colour) {
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {rt::read32(cpu, g + tul_gobj::object)}) == 0) return;
  call_from<kBody, at::TUL_SetEraseColor>(cpu, {rt::read8(cpu, erase_colour), rt::read8(cpu, erase_colour + 1),
                                                rt::read8(cpu, erase_colour + 2), rt::read8(cpu, erase_colour + 3)});
  call_from<kBody, at::TUL_CObjEraseScreen>(cpu, {rt::read32(cpu, g + tul_gobj::object), 1, 0, 1});
  for (u32 k = 0; k < 4; ++k) {
    const LayerRow& row = kLayerRows[k];
    if (row.layered) call_at_site(cpu, at::Camera_800310A0, k, {row.layer});
    rt::write64(cpu, g + tul_gobj::gx_link_mask, row.links);
    call_at_site(cpu, at::TUL_GObj_80390ED0, k, {g, kAllPasses});
  }
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

}  // namespace korv::game::stage_cut_scene
