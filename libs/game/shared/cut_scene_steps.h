#pragma once
// The call sequences that the in-engine cut-scene units repeat in their own
// guest code: the fog, light, camera and model objects of a scene archive's
// description, the camera's render pass, the end of the camera animation,
// the stage opened for the scene and a demo fighter in its player slot. The
// scene description is read again from the unit's global at each use, as the
// units do. Self is the calling port; the K parameters number the call among
// Self's calls of the same callee, as for call_from.
#include "game/guest_data.h"
#include "game/records/cut_scene.h"
#include "game/records/gobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::cut_scene {

namespace at {
constexpr u32 lbShadow_8000F38C = 0x8000F38C;
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Stage_8022532C = 0x8022532C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 vi_8031CA04 = 0x8031CA04;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

constexpr u32 kSole = rt::kSoleSite;

// TUL_CObj: its own animation state and the eye position's world object;
// TUL_WObj: its animation state; TUL_AObj: current and end frame.
constexpr u32 kCameraAnimation = 0x84, kCameraEye = 0x24, kEyeAnimation = 0x18;
constexpr u32 kAnimationFrame = 0x04, kAnimationEnd = 0x0C;
constexpr u32 kFogColour = 0x18;  // TUL_Fog: r, g, b, a

inline u32 object_of(rt::Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
inline u32 scene_word(rt::Cpu& cpu, u32 scene_global, u32 field) {
  return rt::read32(cpu, rt::read32(cpu, scene_global) + field);
}

// The animation state a camera proc watches, read again at each use.
inline u32 own_animation(rt::Cpu& cpu, u32 camera) { return rt::read32(cpu, camera + kCameraAnimation); }
inline u32 eye_animation(rt::Cpu& cpu, u32 camera) {
  return rt::read32(cpu, rt::read32(cpu, camera + kCameraEye) + kEyeAnimation);
}
inline f64 frame_of(rt::Cpu& cpu, u32 state) { return f32_at(cpu, state + kAnimationFrame); }

// The exact test of a cue frame (an unordered compare matches nothing).
inline bool frame_is(rt::Cpu& cpu, u32 state, f64 frame) { return fcmp_equal(cpu.regs, frame_of(cpu, state), frame); }

// At the end frame of the animation: the rumble of every port stopped and
// the end of the scene asked for.
template <u32 Self, class State>
void end_at_last_frame(rt::Cpu& cpu, u32 camera, State state_of) {
  const f64 frame = frame_of(cpu, state_of(cpu, camera));
  if (!fcmp_equal(cpu.regs, frame, f32_at(cpu, state_of(cpu, camera) + kAnimationEnd))) return;
  call_from<Self, at::lb_800145F4>(cpu);
  call_from<Self, at::gm_801A4B60>(cpu);
}

struct FogObject {
  u32 gobj;
  u32 fog;
};

// The fog object of the scene's fog set.
template <u32 Self, u32 ObjK = kSole, u32 LinkK = kSole>
FogObject make_fog(rt::Cpu& cpu, u32 gobj_class, u32 scene_global) {
  const u32 gobj = call_from<Self, at::GObj_Create, ObjK>(cpu, {gobj_class, 3, 0});
  const u32 fog = call_from<Self, at::TUL_FogLoadDesc>(
      cpu, {rt::read32(cpu, scene_word(cpu, scene_global, scene_desc::fog) + scene_fog::desc)});
  call_from<Self, at::TUL_GObjObject_80390A70, ObjK>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_FogKind), fog});
  call_from<Self, at::GObj_SetupGXLink, LinkK>(cpu, {gobj, at::TUL_GObj_FogCallback, 0, 0});
  return {gobj, fog};
}
// The fog's colour kept as the erase colour at `erase_colour`.
inline void keep_fog_colour(rt::Cpu& cpu, u32 fog, u32 erase_colour) {
  rt::write32(cpu, erase_colour, rt::read32(cpu, fog + kFogColour));
}

// The light object of the scene's light list.
template <u32 Self, u32 ObjK = kSole, u32 LinkK = kSole>
u32 make_light(rt::Cpu& cpu, u32 scene_global) {
  const u32 gobj = call_from<Self, at::GObj_Create, ObjK>(cpu, {11, 3, 0});
  const u32 light = call_from<Self, at::lb_80011AC4>(cpu, {scene_word(cpu, scene_global, scene_desc::lights)});
  call_from<Self, at::TUL_GObjObject_80390A70, ObjK>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_LightKind), light});
  call_from<Self, at::GObj_SetupGXLink, LinkK>(cpu, {gobj, at::TUL_GObj_LObjCallback, 0, 0});
  return gobj;
}

struct CameraObject {
  u32 gobj;
  u32 camera;
};

// The camera object of the scene's camera set, drawn by `render` (CameraK:
// the call among Self's cameras).
template <u32 Self, u32 ObjK = kSole, u32 CameraK = kSole>
CameraObject make_camera(rt::Cpu& cpu, u32 scene_global, u32 render, u32 priority) {
  const u32 gobj = call_from<Self, at::GObj_Create, ObjK>(cpu, {19, 20, 0});
  const u32 camera = call_from<Self, at::lb_80013B14, CameraK>(
      cpu, {rt::read32(cpu, scene_word(cpu, scene_global, scene_desc::camera) + camera_set::desc)});
  call_from<Self, at::TUL_GObjObject_80390A70, ObjK>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<Self, at::GObj_SetupGXLinkMax, CameraK>(cpu, {gobj, render, priority});
  return {gobj, camera};
}

// The camera's animation (element 0 of the set's list) from `start`, one
// frame of it, and the camera's proc.
template <u32 Self, u32 ProcK = kSole>
void animate_camera(rt::Cpu& cpu, const CameraObject& c, u32 scene_global, f64 start, u32 proc) {
  const u32 animations = rt::read32(cpu, scene_word(cpu, scene_global, scene_desc::camera) + camera_set::animations);
  call_from<Self, at::TUL_CObjAddAnim>(cpu, {c.camera, rt::read32(cpu, animations)});
  set_fpr(cpu.regs, 1, start);
  call_from<Self, at::TUL_CObjReqAnim>(cpu, {c.camera});
  call_from<Self, at::TUL_CObjAnim>(cpu, {c.camera});
  call_from<Self, at::TUL_GObj_SetupProc, ProcK>(cpu, {c.gobj, proc, 0});
}

struct ModelObject {
  u32 gobj;
  u32 joint;
};

// The joint tree of the joint description `desc` attached to `gobj`, drawn
// on render link `link`.
template <u32 Self, u32 ObjK = kSole, u32 LoadK = kSole, u32 LinkK = kSole>
ModelObject attach_joint(rt::Cpu& cpu, u32 gobj, u32 desc, u32 link) {
  const u32 joint = call_from<Self, at::TUL_JObjLoadJoint, LoadK>(cpu, {desc});
  call_from<Self, at::TUL_GObjObject_80390A70, ObjK>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<Self, at::GObj_SetupGXLink, LinkK>(cpu, {gobj, at::TUL_GObj_JObjCallback, link, 0});
  return {gobj, joint};
}

// A joint-tree object of the joint description `desc` on render link `link`.
template <u32 Self, u32 ObjK = kSole, u32 LoadK = kSole, u32 LinkK = kSole>
ModelObject make_joint_object(rt::Cpu& cpu, u32 desc, u32 link) {
  const u32 gobj = call_from<Self, at::GObj_Create, ObjK>(cpu, {14, 15, 0});
  return attach_joint<Self, ObjK, LoadK, LinkK>(cpu, gobj, desc, link);
}

// The model object of the model descriptor `model`, its animations from
// `start`, one frame of them, and its proc.
template <u32 Self, u32 ModelK = kSole, u32 ObjK = kSole, u32 LinkK = kSole, u32 ProcK = kSole>
ModelObject make_model(rt::Cpu& cpu, u32 model, u32 link, f64 start, u32 proc, u32 priority) {
  const ModelObject m =
      make_joint_object<Self, ObjK, ModelK, LinkK>(cpu, rt::read32(cpu, model + model_set::joint), link);
  call_from<Self, at::gm_8016895C, ModelK>(cpu, {m.joint, model, 0});
  set_fpr(cpu.regs, 1, start);
  call_from<Self, at::TUL_JObjReqAnimAll, ModelK>(cpu, {m.joint});
  call_from<Self, at::TUL_JObjAnimAll, ModelK>(cpu, {m.joint});
  call_from<Self, at::TUL_GObj_SetupProc, ProcK>(cpu, {m.gobj, proc, priority});
  return m;
}

// Element i of the model array at the scene's +0 (0 ends it).
inline u32 model_at(rt::Cpu& cpu, u32 scene_global, u32 i) {
  return rt::read32(cpu, scene_word(cpu, scene_global, scene_desc::models) + 4 * i);
}

// The camera's render pass: the screen erased in the erase colour, the
// fighter layers, then the scene's own links (`links`).
template <u32 Self>
void draw_through_camera(rt::Cpu& cpu, u32 gobj, u32 erase_colour, u64 links) {
  if (call_from<Self, at::TUL_CObjSetCurrent>(cpu, {object_of(cpu, gobj)}) == 0) return;
  call_from<Self, at::TUL_SetEraseColor>(cpu, {rt::read8(cpu, erase_colour), rt::read8(cpu, erase_colour + 1),
                                               rt::read8(cpu, erase_colour + 2), rt::read8(cpu, erase_colour + 3)});
  call_from<Self, at::TUL_CObjEraseScreen>(cpu, {object_of(cpu, gobj), 1, 0, 1});
  call_from<Self, at::vi_8031CA04>(cpu, {gobj});
  rt::write64(cpu, gobj + tul_gobj::gx_link_mask, links);
  call_from<Self, at::TUL_GObj_80390ED0>(cpu, {gobj, 7});
  call_from<Self, at::TUL_CObjEndCurrent>(cpu);
}

// The same after the shadow pass.
template <u32 Self>
void draw_with_shadows(rt::Cpu& cpu, u32 gobj, u32 erase_colour, u64 links) {
  call_from<Self, at::lbShadow_8000F38C>(cpu, {0});
  draw_through_camera<Self>(cpu, gobj, erase_colour, links);
}

// The match-side services a cut-scene's stage needs, up to the items.
template <u32 Self>
void open_stage(rt::Cpu& cpu, u32 stage) {
  call_from<Self, at::Camera_Init>(cpu, {6});
  call_from<Self, at::lb_8000FCDC>(cpu);
  call_from<Self, at::mpColl_80041C78>(cpu);
  call_from<Self, at::Ground_801C0378>(cpu, {64});
  call_from<Self, at::Stage_802251E8>(cpu, {stage, 0});
  call_from<Self, at::Item_80266FA8>(cpu);
  call_from<Self, at::Item_80266FCC>(cpu);
}
template <u32 Self>
void close_stage(rt::Cpu& cpu, u32 stage, u32 scene_value) {
  call_from<Self, at::Stage_8022524C>(cpu);
  call_from<Self, at::Stage_8022532C>(cpu, {stage, scene_value});
}
template <u32 Self>
void init_players(rt::Cpu& cpu) {
  call_from<Self, at::ftDemo_ObjAllocInit>(cpu);
  call_from<Self, at::Player_InitAllPlayers>(cpu);
}
// The whole stage and the player slots cleared.
template <u32 Self>
void set_up_stage(rt::Cpu& cpu, u32 stage, u32 scene_value) {
  open_stage<Self>(cpu, stage);
  close_stage<Self>(cpu, stage, scene_value);
  init_players<Self>(cpu);
}

// A demo fighter's slot up to its facing: its kind's data, character,
// costume, pad port 0 and slot type 2.
template <u32 Self, u32 K = kSole>
void fill_slot(rt::Cpu& cpu, u32 slot, u32 kind, u32 archive, u32 demo_set, u32 costume, f64 facing) {
  call_from<Self, at::Player_80036E20, K>(cpu, {kind, archive, demo_set});
  call_from<Self, at::Player_SetPlayerCharacter, K>(cpu, {slot, kind});
  call_from<Self, at::Player_SetCostumeId, K>(cpu, {slot, costume});
  call_from<Self, at::Player_SetPadPort, K>(cpu, {slot, 0});
  call_from<Self, at::Player_SetSlottype, K>(cpu, {slot, 2});
  set_fpr(cpu.regs, 1, facing);
  call_from<Self, at::Player_SetFacingDirection, K>(cpu, {slot});
}
template <u32 Self, u32 K = kSole>
void place_and_create(rt::Cpu& cpu, u32 slot, u32 start, u32 creation) {
  call_from<Self, at::Player_80032768, K>(cpu, {slot, start});
  call_from<Self, at::Player_80036F34, K>(cpu, {slot, creation});
}

// The sound-bank requests: groups, then bank count and the 64-bit bank mask
// in r5:r6 (r4 left as it is).
template <u32 Self, u32 K = kSole>
void request_banks(rt::Cpu& cpu, u32 groups, u32 count, u64 mask) {
  call_from<Self, at::lbAudioAx_80026F2C, K>(cpu, {groups});
  cpu.regs.gpr[3] = count;
  cpu.regs.gpr[5] = u32(mask >> 32);
  cpu.regs.gpr[6] = u32(mask);
  call_guest_at_bl_or_last<Self, at::lbAudioAx_8002702C, block_site(K)>(cpu);
  call_from<Self, at::lbAudioAx_80027168, K>(cpu);
  call_from<Self, at::lbAudioAx_80027648, K>(cpu);
}

}  // namespace korv::game::cut_scene
