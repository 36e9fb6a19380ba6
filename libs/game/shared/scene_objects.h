#pragma once
// The scene objects the shell's small scenes build from an archive's
// descriptions: a camera object drawing the render passes of its mask, and
// an animated model object at the first frame of its model set's
// animations. The K parameters number the calls among the caller's calls of
// the same callee, as for call_from.
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::scene_objects {

namespace at {
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

constexpr u32 kRenderPasses = 0x20;  // u64 of the camera object

constexpr u32 kSole = rt::kSoleSite;

// The camera object of the description at `desc`, returned.
template <u32 Caller, u32 CreateK = kSole, u32 AttachK = kSole>
u32 make_camera(rt::Cpu& cpu, u32 gobj_class, u32 link, u32 desc, u64 passes) {
  const u32 gobj = call_from<Caller, at::GObj_Create, CreateK>(cpu, {gobj_class, link, 0});
  const u32 camera = call_from<Caller, at::TUL_CObjLoadDesc>(cpu, {desc});
  call_from<Caller, at::TUL_GObjObject_80390A70, AttachK>(cpu,
                                                         {gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<Caller, at::GObj_SetupGXLinkMax>(cpu, {gobj, at::TUL_GObj_803910D8, 0});
  rt::write64(cpu, gobj + kRenderPasses, passes);
  return gobj;
}

struct Model {
  u32 gobj;
  u32 joint;
};

// The model object of the model set at `set` (its first word the joint
// description), drawn on GX link `gx_link`, posed at frame 0.
template <u32 Caller, u32 CreateK = kSole, u32 AttachK = kSole, u32 LinkK = kSole>
Model make_model(rt::Cpu& cpu, u32 gobj_class, u32 link, u32 gx_link, u32 set) {
  const u32 gobj = call_from<Caller, at::GObj_Create, CreateK>(cpu, {gobj_class, link, 0});
  const u32 joint = call_from<Caller, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, set)});
  call_from<Caller, at::TUL_GObjObject_80390A70, AttachK>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<Caller, at::GObj_SetupGXLink, LinkK>(cpu, {gobj, at::TUL_GObj_JObjCallback, gx_link, 0});
  call_from<Caller, at::gm_8016895C>(cpu, {joint, set, 0});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Caller, at::TUL_JObjReqAnimAll>(cpu, {joint});
  call_from<Caller, at::TUL_JObjAnimAll>(cpu, {joint});
  return {gobj, joint};
}

}  // namespace korv::game::scene_objects
