#pragma once
// The objects every in-engine cut-scene builds from its archive's scene
// symbol (the unit keeps the symbol's address in a static S): the light
// object, the animated camera object, the model objects with their sound
// banks; and the camera proc's end test and rumble cue. Every record is read
// afresh through S where the scene's code reads it again. The K parameters
// number a call among the caller's calls of the same callee, as for
// call_from (the ports are in the body form).
#include "game/guest_data.h"
#include "game/records/cut_scene.h"
#include "game/records/gobj.h"
#include "game/records/tul_aobj.h"
#include "game/records/tul_cobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"

namespace korv::game::cut_scene {

namespace at {
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// The start of a cut-scene's entry: the sound and effect state reset, the
// scene's music. Caller as for call_from.
template <u32 Caller = kBody>
inline void start_sound_and_effects(rt::Cpu& cpu, u32 music) {
  call_from<Caller, at::lbAudioAx_800236DC>(cpu);
  call_from<Caller, at::efLib_Init>(cpu);
  call_from<Caller, at::efAsync_LoadSync>(cpu, {0});
  call_from<Caller, at::lbAudioAx_80023F28>(cpu, {music});
  call_from<Caller, at::lbAudioAx_80024E50, 0>(cpu, {1});
}

constexpr u32 kSole = rt::kSoleSite;
constexpr u32 kModelProcPriority = 23;

inline u32 scene(rt::Cpu& cpu, u32 scene_static) { return word(cpu, scene_static); }
inline u32 camera_set(rt::Cpu& cpu, u32 scene_static) {
  return word(cpu, scene(cpu, scene_static) + scene_desc::camera);
}
// Entry i of the scene's model list (0 ends it).
inline u32 model_entry(rt::Cpu& cpu, u32 scene_static, u32 i) {
  return word(cpu, word(cpu, scene(cpu, scene_static) + scene_desc::models) + 4 * i);
}

// The light object of the scene's light list, drawn on render link 0.
template <u32 CreateK = kSole, u32 AttachK = kSole, u32 LinkK = kSole>
void build_light(rt::Cpu& cpu, u32 scene_static) {
  const u32 g = call_from<kBody, at::GObj_Create, CreateK>(cpu, {11, 3, 0});
  const u32 light = call_from<kBody, at::lb_80011AC4>(cpu, {word(cpu, scene(cpu, scene_static) + scene_desc::lights)});
  call_from<kBody, at::TUL_GObjObject_80390A70, AttachK>(cpu, {g, rt::read8(cpu, at::TUL_GObj_LightKind), light});
  call_from<kBody, at::GObj_SetupGXLink, LinkK>(cpu, {g, at::TUL_GObj_LObjCallback, 0, 0});
}

struct CameraObject {
  u32 scene_static;
  u32 render;    // render callback
  u32 priority;  // render priority
  bool masked;   // whether the unit sets the render-link mask here
  u32 mask;      // its low word
  u32 proc;      // the camera proc
};

// The camera object, its animation requested at `start` and applied once;
// returns the object.
template <u32 CreateK = kSole, u32 AttachK = kSole, u32 ProcK = kSole>
u32 build_camera(rt::Cpu& cpu, const CameraObject& c, f64 start) {
  const u32 g = call_from<kBody, at::GObj_Create, CreateK>(cpu, {19, 20, 0});
  const u32 camera =
      call_from<kBody, at::lb_80013B14>(cpu, {word(cpu, camera_set(cpu, c.scene_static) + camera_set::desc)});
  call_from<kBody, at::TUL_GObjObject_80390A70, AttachK>(cpu, {g, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {g, c.render, c.priority});
  if (c.masked) {
    // The mask fits the low word, stored first.
    rt::write32(cpu, g + tul_gobj::gx_link_mask_low, c.mask);
    rt::write32(cpu, g + tul_gobj::gx_link_mask, 0);
  }
  const u32 animation = word(cpu, word(cpu, camera_set(cpu, c.scene_static) + camera_set::animations));
  call_from<kBody, at::TUL_CObjAddAnim>(cpu, {camera, animation});
  call_with_floats(cpu, at::TUL_CObjReqAnim, {camera}, {start});
  call_from<kBody, at::TUL_CObjAnim>(cpu, {camera});
  call_from<kBody, at::TUL_GObj_SetupProc, ProcK>(cpu, {g, c.proc, 0});
  return g;
}

// The sound-bank load: the groups of flag 24 (or `groups`) released, bank
// mask `banks` requested in group 8 (or `group`; a 64-bit argument after one
// word goes to r5:r6, r4 skipped), applied and waited for.
inline void load_sound_banks(rt::Cpu& cpu, u64 banks, u32 groups = 24, u32 group = 8) {
  call_from<kBody, at::lbAudioAx_80026F2C>(cpu, {groups});
  cpu.regs.gpr[3] = group;
  cpu.regs.gpr[5] = u32(banks >> 32);
  cpu.regs.gpr[6] = u32(banks);
  call_from<kBody, at::lbAudioAx_8002702C>(cpu);
  call_from<kBody, at::lbAudioAx_80027168>(cpu);
  call_from<kBody, at::lbAudioAx_80027648>(cpu);
}

struct SceneModels {
  u32 scene_static;
  u32 link;  // render link
  u32 proc;  // model animation proc
  u64 banks;
};

// One model object per entry of the scene's model list, each at the frame
// `start_frame`() (read anew per model) with its animation 0 and `extra`(j,
// i) last; then the sound banks, also for an empty list.
template <class StartFrame, class Extra>
void load_scene_models(rt::Cpu& cpu, const SceneModels& m, StartFrame start_frame, Extra extra) {
  for (u32 i = 0;; ++i) {
    const u32 entry = model_entry(cpu, m.scene_static, i);
    if (entry == 0) break;
    const u32 g = call_from<kBody, at::GObj_Create>(cpu, {14, 15, 0});
    const u32 j = call_from<kBody, at::TUL_JObjLoadJoint>(
        cpu, {word(cpu, model_entry(cpu, m.scene_static, i) + model_set::joint)});
    call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), j});
    call_from<kBody, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, m.link, 0});
    call_from<kBody, at::gm_8016895C>(cpu, {j, entry, 0});
    call_with_floats(cpu, at::TUL_JObjReqAnimAll, {j}, {start_frame()});
    call_from<kBody, at::TUL_JObjAnimAll>(cpu, {j});
    call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {g, m.proc, kModelProcPriority});
    extra(j, i);
  }
  load_sound_banks(cpu, m.banks);
}

// A cue of the camera proc: rumble pattern `kind` on the one-player port.
template <u32 K = kSole>
void rumble_cue(rt::Cpu& cpu, u32 kind) {
  call_from<kBody, at::vi_8031C9B4, K>(cpu, {kind, 0});
}

// The current frame of the camera's animation, read afresh.
inline f64 camera_frame(rt::Cpu& cpu, u32 camera) {
  return f32_at(cpu, word(cpu, camera + tul_cobj::aobj) + tul_aobj::current_frame);
}

// Whether the camera's current frame equals `value` exactly (unordered is
// unequal).
inline bool camera_at_frame(rt::Cpu& cpu, u32 camera, f64 value) {
  return fcmp_equal(cpu.regs, camera_frame(cpu, camera), value);
}

// At the camera animation's end frame: all rumble ended and the end of the
// scene requested.
inline void end_at_last_camera_frame(rt::Cpu& cpu, u32 camera) {
  const f64 now = camera_frame(cpu, camera);
  const f64 end = f32_at(cpu, word(cpu, camera + tul_cobj::aobj) + tul_aobj::end_frame);
  if (!fcmp_equal(cpu.regs, now, end)) return;
  call_from<kBody, at::lb_800145F4>(cpu);
  call_from<kBody, at::gm_801A4B60>(cpu);
}

}  // namespace korv::game::cut_scene
