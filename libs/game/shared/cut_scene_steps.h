#pragma once
// The call sequences of the in-engine cut-scenes beyond the shared objects
// of cut_scene_objects.h: the fog object, model objects without the sound
// banks, the render pass through the fighter layers, the eye animation's
// cues and end, a camera built in two halves (for a scene with two), and a
// demo fighter in its player slot. Self is the calling port; the K
// parameters number the call among Self's calls of the same callee, as for
// call_from: ObjK the object's GObj_Create and attach, LinkK its
// GObj_SetupGXLink, ProcK its TUL_GObj_SetupProc, ModelK the calls that only
// model objects make.
#include "game/guest_data.h"
#include "game/records/cut_scene.h"
#include "game/records/gobj.h"
#include "game/records/tul_aobj.h"
#include "game/records/tul_cobj.h"
#include "game/records/tul_wobj.h"
#include "game/shared/cut_scene_objects.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::cut_scene {

namespace at {
constexpr u32 lbShadow_8000F38C = 0x8000F38C;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 vi_8031CA04 = 0x8031CA04;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
}  // namespace at

constexpr u32 kFogColour = 0x18;  // TUL_Fog: r, g, b, a

inline u32 object_of(rt::Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
inline u32 scene_word(rt::Cpu& cpu, u32 scene_static, u32 field) { return word(cpu, scene(cpu, scene_static) + field); }

// The eye position's animation state, read again at each use.
inline u32 eye_animation(rt::Cpu& cpu, u32 camera) {
  return word(cpu, word(cpu, camera + tul_cobj::eye_position) + tul_wobj::aobj);
}
inline bool eye_at_frame(rt::Cpu& cpu, u32 camera, f64 value) {
  return fcmp_equal(cpu.regs, f32_at(cpu, eye_animation(cpu, camera) + tul_aobj::current_frame), value);
}
// At the eye animation's end frame: the rumble of every port stopped and
// the end of the scene asked for.
template <u32 Self>
void end_at_last_eye_frame(rt::Cpu& cpu, u32 camera) {
  const f64 now = f32_at(cpu, eye_animation(cpu, camera) + tul_aobj::current_frame);
  if (!fcmp_equal(cpu.regs, now, f32_at(cpu, eye_animation(cpu, camera) + tul_aobj::end_frame))) return;
  call_from<Self, at::lb_800145F4>(cpu);
  call_from<Self, at::gm_801A4B60>(cpu);
}

struct FogObject {
  u32 gobj;
  u32 fog;
};

// The fog object of the scene's fog set.
template <u32 Self, u32 ObjK = kSole, u32 LinkK = kSole>
FogObject make_fog(rt::Cpu& cpu, u32 gobj_class, u32 scene_static) {
  const u32 gobj = call_from<Self, at::GObj_Create, ObjK>(cpu, {gobj_class, 3, 0});
  const u32 fog =
      call_from<Self, at::TUL_FogLoadDesc>(cpu, {word(cpu, scene_word(cpu, scene_static, scene_desc::fog) + scene_fog::desc)});
  call_from<Self, at::TUL_GObjObject_80390A70, ObjK>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_FogKind), fog});
  call_from<Self, at::GObj_SetupGXLink, LinkK>(cpu, {gobj, at::TUL_GObj_FogCallback, 0, 0});
  return {gobj, fog};
}
// The fog's colour kept as the erase colour at `erase_colour`.
inline void keep_fog_colour(rt::Cpu& cpu, u32 fog, u32 erase_colour) {
  rt::write32(cpu, erase_colour, rt::read32(cpu, fog + kFogColour));
}

struct SceneCamera {
  u32 gobj;
  u32 camera;
};

// The two halves of build_camera for a scene with two cameras, whose second
// has no animation and whose first has its mask stored between the halves:
// the camera object (CameraK: the call among Self's cameras), then its
// animation from `start` and its proc.
template <u32 Self, u32 ObjK = kSole, u32 CameraK = kSole>
SceneCamera make_camera(rt::Cpu& cpu, u32 scene_static, u32 render, u32 priority) {
  const u32 gobj = call_from<Self, at::GObj_Create, ObjK>(cpu, {19, 20, 0});
  const u32 camera =
      call_from<Self, at::lb_80013B14, CameraK>(cpu, {word(cpu, camera_set(cpu, scene_static) + camera_set::desc)});
  call_from<Self, at::TUL_GObjObject_80390A70, ObjK>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<Self, at::GObj_SetupGXLinkMax, CameraK>(cpu, {gobj, render, priority});
  return {gobj, camera};
}
template <u32 Self, u32 ProcK = kSole>
void animate_camera(rt::Cpu& cpu, const SceneCamera& c, u32 scene_static, f64 start, u32 proc) {
  const u32 animations = word(cpu, camera_set(cpu, scene_static) + camera_set::animations);
  call_from<Self, at::TUL_CObjAddAnim>(cpu, {c.camera, word(cpu, animations)});
  set_fpr(cpu.regs, 1, start);
  call_from<Self, at::TUL_CObjReqAnim>(cpu, {c.camera});
  call_from<Self, at::TUL_CObjAnim>(cpu, {c.camera});
  call_from<Self, at::TUL_GObj_SetupProc, ProcK>(cpu, {c.gobj, proc, 0});
}
// The mask of a camera object, its low word stored first.
inline void set_camera_links(rt::Cpu& cpu, u32 gobj, u32 links) {
  rt::write32(cpu, gobj + tul_gobj::gx_link_mask_low, links);
  rt::write32(cpu, gobj + tul_gobj::gx_link_mask, 0);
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
// `start`, one frame of them, and its proc (the scenes whose models come
// with no sound banks of their own).
template <u32 Self, u32 ModelK = kSole, u32 ObjK = kSole, u32 LinkK = kSole, u32 ProcK = kSole>
ModelObject make_model(rt::Cpu& cpu, u32 model, u32 link, f64 start, u32 proc, u32 priority) {
  const ModelObject m = make_joint_object<Self, ObjK, ModelK, LinkK>(cpu, word(cpu, model + model_set::joint), link);
  call_from<Self, at::gm_8016895C, ModelK>(cpu, {m.joint, model, 0});
  set_fpr(cpu.regs, 1, start);
  call_from<Self, at::TUL_JObjReqAnimAll, ModelK>(cpu, {m.joint});
  call_from<Self, at::TUL_JObjAnimAll, ModelK>(cpu, {m.joint});
  call_from<Self, at::TUL_GObj_SetupProc, ProcK>(cpu, {m.gobj, proc, priority});
  return m;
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

template <u32 Self>
void init_players(rt::Cpu& cpu) {
  call_from<Self, at::ftDemo_ObjAllocInit>(cpu);
  call_from<Self, at::Player_InitAllPlayers>(cpu);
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

}  // namespace korv::game::cut_scene
