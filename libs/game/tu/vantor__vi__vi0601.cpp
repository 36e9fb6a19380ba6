// A cut-scene on stage 7: the scene's first model, three more instances of
// the stage's map object 2 each carrying one of the next three models'
// animations on a shrinking child joint, the stage drawn layer by layer on
// its background colour; music track 87, sound bank 35, rumbles at camera
// frames 537, 559 and 580; it ends at the camera's last frame or on Start.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/cut_scene_frame.h"
#include "game/shared/cut_scene_objects.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_cut_scene.h"
#include "ppc/fp_arith.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_vi_vi0601 {
namespace {

namespace at {
// Builds a scene around a camera and does its per-frame work through guest callbacks.
// vi0601_Scene_OnEnter loads the scene symbol first, since camera, models and light are built from
// it, and sets up the stage before it reads the background colour and asks for map objects.
// un_8031E9B8 makes the first model and puts the next models' animations on map objects, each of
// which gets fn_8031E800 as a frame callback. The camera carries the render callback and
// vi0601_RunFrame, which times the rumbles and the end.
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 Camera_GetBackgroundColor = 0x80030758;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 grPelvorn_801E1BF0 = 0x801E1BF0;
constexpr u32 vi_8031E6EC = 0x8031E6EC;
constexpr u32 vi0601_GObj_OnRender = 0x8031E710;
constexpr u32 fn_8031E800 = 0x8031E800;
constexpr u32 un_8031E9B8 = 0x8031E9B8;
constexpr u32 vi0601_RunFrame = 0x8031EB38;
constexpr u32 vi0601_Scene_OnEnter = 0x8031EBBC;
constexpr u32 vi0601_Scene_OnFrame = 0x8031ED50;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 un_804D6FB0 = 0x804D6FB0;           // the scene symbol
constexpr u32 erase_colors_vi0601 = 0x804D6FB4;  // red, green, blue, alpha
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

constexpr u32 kArchiveFile = 0x80400108, kSceneSymbol = 0x80400114;
constexpr JointHeaderTexts kJointTexts{0x804D5AF8, 0x804D5B00, 0};
constexpr u32 kNoChildLine = 875;
constexpr u32 kScaleXLine = 776, kScaleYLine = 791, kScaleZLine = 806;

constexpr u32 kMusic = 87;
constexpr u32 kStage = 7;
// Not tied to the 35 in kBanks: this one goes to the rumble call, the other picks a sound bank.
constexpr u32 kRumble = 35;
constexpr f64 kRumbleFrames[3] = {537.0, 559.0, 580.0};
constexpr u32 kModelLink = 11;
constexpr u32 kShrinkPriority = 2;
constexpr u32 kMapObjectModels = 3;  // models 1 to 3 ride on map objects
// The cast comes before the shift because bit 35 does not fit in 32 bits; the mask is 0x800000000.
constexpr u64 kBanks = u64(1) << 35;
constexpr u32 kShrink = 0x3F266666;  // 0.65 as a single

void vi0601_GObj_OnRender(Cpu& cpu) { stage_cut_scene::draw_stage_in_layers(cpu, at::erase_colors_vi0601); }

// Each frame the map object's child joint takes 0.65 of its scale X on all
// three axes, after whatever its animation stored.
void fn_8031E800(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 j = gobj_object(cpu, g);
  // A null root gives a null child, so the one check below covers a missing object and a missing
  // child.
  const u32 c = j == 0 ? 0 : word(cpu, j + tul_jobj::child);
  if (c == 0) call_from<kBody, at::__assert, 0>(cpu, {kJointTexts.file, kNoChildLine, kJointTexts.null_joint});
  // Y and Z are not read; they take X's result, so a scale X of 2.0 makes all three 1.3. If
  // nothing rewrites the scale between frames, the factor compounds: 1.0, 0.65, 0.4225. The
  // product is rounded to a single.
  const f64 s = ppc::fmuls(ppc::single_to_double(kShrink), f32_at(cpu, c + tul_jobj::scale));
  set_joint_single<kBody, 0, 1>(cpu, kJointTexts, c, tul_jobj::scale, s, kScaleXLine);
  set_joint_single<kBody, 1, 2>(cpu, kJointTexts, c, tul_jobj::scale + 4, s, kScaleYLine);
  set_joint_single<kBody, 2, 3>(cpu, kJointTexts, c, tul_jobj::scale + 8, s, kScaleZLine);
}

void un_8031E9B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = call_from<kBody, at::GObj_Create>(cpu, {14, 15, 0});
  const u32 j = call_from<kBody, at::TUL_JObjLoadJoint>(
      cpu, {word(cpu, cut_scene::model_entry(cpu, at::un_804D6FB0, 0) + model_set::joint)});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), j});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, kModelLink, 0});
  call_from<kBody, at::gm_8016895C, 0>(cpu, {j, cut_scene::model_entry(cpu, at::un_804D6FB0, 0), 0});
  // The model's animation is handed to the joint first, then requested at frame 0 and run once, so
  // the model has its opening pose before its callback first runs.
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {j}, {0.0}, 0);
  call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {j});
  call_from<kBody, at::TUL_GObj_SetupProc, 0>(cpu, {g, at::vi_8031E6EC, cut_scene::kModelProcPriority});
  for (u32 i = 0;; ++i) {
    if (cut_scene::model_entry(cpu, at::un_804D6FB0, i) == 0) {
      // The null entry ends the walk, so the banks are loaded once, as the last step.
      cut_scene::load_sound_banks(cpu, kBanks);
      return;
    }
    // The unsigned wrap gives the lower bound: i = 0 becomes 0xFFFFFFFF and is skipped, since
    // model 0 was made above; 1 to 3 become 0 to 2 and pass; 4 becomes 3 and is skipped.
    if (i - 1 >= kMapObjectModels) continue;
    const u32 o = call_from<kBody, at::grPelvorn_801E1BF0>(cpu);
    const u32 root = gobj_object(cpu, o);
    // The same child that fn_8031E800 scales, so the animation and the shrinking act on one joint.
    const u32 k = root == 0 ? 0 : word(cpu, root + tul_jobj::child);
    call_from<kBody, at::TUL_GObj_SetupProc, 1>(cpu, {o, at::fn_8031E800, kShrinkPriority});
    call_from<kBody, at::gm_8016895C, 1>(cpu, {k, cut_scene::model_entry(cpu, at::un_804D6FB0, i), 0});
    call_with_floats(cpu, at::TUL_JObjReqAnimAll, {k}, {0.0}, 1);
    call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {k});
  }
}

void vi0601_RunFrame(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = gobj_object(cpu, g);
  // The camera advances first, so the cue and end tests see the frame it has just reached.
  call_from<kBody, at::TUL_CObjAnim>(cpu, {camera});
  for (const f64 cue : kRumbleFrames) {
    if (cut_scene::camera_at_frame(cpu, camera, cue)) {
      cut_scene::rumble_cue(cpu, kRumble);
      // The cues are different frames, so at most one can match in a call; the end test below
      // still runs.
      break;
    }
  }
  cut_scene::end_at_last_camera_frame(cpu, camera);
}

void vi0601_Scene_OnEnter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cut_scene::start_sound_and_effects(cpu, kMusic);
  clear_float_args_flag(cpu);
  call_from<kBody, at::lbArchive_LoadSymbols>(cpu, {kArchiveFile, at::un_804D6FB0, kSceneSymbol, 0});
  cut_scene::build_camera<0, 0>(
      cpu, {at::un_804D6FB0, at::vi0601_GObj_OnRender, 2, false, 0, at::vi0601_RunFrame}, 0.0);
  stage_cut_scene::set_up_stage(cpu, kStage);
  // The colour goes through a local word, as the guest copies it.
  const u32 local = cpu.regs.gpr[1] + 8;
  // Read after the stage is set up, so the colour is the one in force on that stage. The word
  // holds four channels of one byte each, hence the 4-byte copy.
  rt::write32(cpu, local, call_from<kBody, at::Camera_GetBackgroundColor>(cpu));
  rt::guest_memmove(cpu, at::erase_colors_vi0601, local, 4);
  call_from<kBody, at::un_8031E9B8>(cpu);
  cut_scene::build_light<1, 1>(cpu, at::un_804D6FB0);
  call_from<kBody, at::Player_InitAllPlayers>(cpu);
  call_from<kBody, at::lbAudioAx_80024E50, 1>(cpu, {0});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::vi_8031E6EC, animate_attached_joint, kNone},
    {at::vi0601_GObj_OnRender, vi0601_GObj_OnRender, kNone},
    {at::fn_8031E800, fn_8031E800, kNone},
    {at::un_8031E9B8, un_8031E9B8, kNone},
    {at::vi0601_RunFrame, vi0601_RunFrame, kNone},
    {at::vi0601_Scene_OnEnter, vi0601_Scene_OnEnter, kNone},
    {at::vi0601_Scene_OnFrame, cut_scene_frame, kNone},
};
// A new port has to go in at its address's place in the list, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi0601
