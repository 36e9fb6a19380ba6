// A cut-scene on stage 73 in the scene's fog: every model of the scene, up
// to 23 of their joints each carrying a randomly chosen child of the stage's
// map object 4 at half scale, the stage drawn layer by layer on the fog's
// colour; music track 91, sound bank 45, rumbles at camera frames 75, 120
// and 160; it ends at the camera's last frame or on Start.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/cut_scene_frame.h"
#include "game/shared/cut_scene_objects.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/stage_cut_scene.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_vi_vi0801 {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 grTremlowRoute_8020DAB4 = 0x8020DAB4;
constexpr u32 vi0801_8031ED70 = 0x8031ED70;
constexpr u32 vi0801_8031EE60 = 0x8031EE60;
constexpr u32 vi0801_8031EE84 = 0x8031EE84;
constexpr u32 vi0801_8031EFE4 = 0x8031EFE4;
constexpr u32 vi0801_Scene_OnEnter = 0x8031F07C;
constexpr u32 vi0801_Scene_OnFrame = 0x8031F274;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 un_80400128 = 0x80400128;  // (model index, joint index) per attachment slot
constexpr u32 un_804A2EA8 = 0x804A2EA8;  // the attachment joints
constexpr u32 un_804D6FB8 = 0x804D6FB8;  // the scene symbol
constexpr u32 un_804D6FBC = 0x804D6FBC;  // erase colour: red, green, blue, alpha
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
}  // namespace at

constexpr u32 kArchiveFile = 0x804001E0, kSceneSymbol = 0x804001EC;
constexpr u32 kMusic = 91;
constexpr u32 kStage = 73;
constexpr u32 kModelLink = 11;
constexpr u64 kBanks = u64(1) << 45;
constexpr u32 kAttachments = 23;
constexpr f64 kAttachedScale = 0.5;
constexpr u32 kFogColour = 24;  // TUL_Fog: red, green, blue, alpha

constexpr u32 kShortRumble = 12, kLongRumble = 16;
constexpr f64 kShortRumbleFrames[2] = {75.0, 160.0};
constexpr f64 kLongRumbleFrame = 120.0;

void vi0801_8031ED70(Cpu& cpu) { stage_cut_scene::draw_stage_in_layers(cpu, at::un_804D6FBC); }

// Fills each attachment slot whose table entry names model i with that
// entry's joint of the model's tree.
void fill_attachments(Cpu& cpu, u32 joint, u32 model) {
  for (u32 k = 0; k < kAttachments; ++k) {
    const u32 entry = at::un_80400128 + 8 * k;
    if (word(cpu, entry) != model) continue;
    clear_float_args_flag(cpu);
    call_from<kBody, at::lb_80011E24>(cpu, {joint, at::un_804A2EA8 + 4 * k, word(cpu, entry + 4), ~0u});
  }
}

void vi0801_8031EE84(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  cut_scene::load_scene_models(
      cpu, {at::un_804D6FB8, kModelLink, at::vi0801_8031EE60, kBanks}, [] { return 0.0; },
      [&](u32 joint, u32 i) { fill_attachments(cpu, joint, i); });
}

void vi0801_8031EFE4(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = gobj_object(cpu, g);
  call_from<kBody, at::TUL_CObjAnim>(cpu, {camera});
  if (cut_scene::camera_at_frame(cpu, camera, kShortRumbleFrames[0]) ||
      cut_scene::camera_at_frame(cpu, camera, kShortRumbleFrames[1]))
    cut_scene::rumble_cue<0>(cpu, kShortRumble);
  if (cut_scene::camera_at_frame(cpu, camera, kLongRumbleFrame)) cut_scene::rumble_cue<1>(cpu, kLongRumble);
  cut_scene::end_at_last_camera_frame(cpu, camera);
}

void vi0801_Scene_OnEnter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cut_scene::start_sound_and_effects(cpu, kMusic);
  clear_float_args_flag(cpu);
  call_from<kBody, at::lbArchive_LoadSymbols>(cpu, {kArchiveFile, at::un_804D6FB8, kSceneSymbol, 0});
  cut_scene::build_camera<0, 0>(
      cpu, {at::un_804D6FB8, at::vi0801_8031ED70, 8, false, 0, at::vi0801_8031EFE4}, 0.0);
  // The models come before the stage here.
  call_from<kBody, at::vi0801_8031EE84>(cpu);
  stage_cut_scene::set_up_stage(cpu, kStage);

  const u32 f = call_from<kBody, at::GObj_Create, 1>(cpu, {11, 3, 0});
  const u32 fog_record = word(cpu, cut_scene::scene(cpu, at::un_804D6FB8) + scene_desc::fog);
  const u32 fog = call_from<kBody, at::TUL_FogLoadDesc>(cpu, {word(cpu, fog_record + scene_fog::desc)});
  call_from<kBody, at::TUL_GObjObject_80390A70, 1>(cpu, {f, rt::read8(cpu, at::TUL_GObj_FogKind), fog});
  call_from<kBody, at::GObj_SetupGXLink, 0>(cpu, {f, at::TUL_GObj_FogCallback, 0, 0});
  rt::guest_memmove(cpu, at::un_804D6FBC, fog + kFogColour, 4);

  cut_scene::build_light<2, 2, 1>(cpu, at::un_804D6FB8);
  set_fpr(cpu.regs, 1, kAttachedScale);
  call_from<kBody, at::grTremlowRoute_8020DAB4>(cpu, {at::un_804A2EA8, kAttachments});
  call_from<kBody, at::Player_InitAllPlayers>(cpu);
  call_from<kBody, at::lbAudioAx_80024E50, 1>(cpu, {0});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::vi0801_8031ED70, vi0801_8031ED70, kNone},
    {at::vi0801_8031EE60, animate_attached_joint, kNone},
    {at::vi0801_8031EE84, vi0801_8031EE84, kNone},
    {at::vi0801_8031EFE4, vi0801_8031EFE4, kNone},
    {at::vi0801_Scene_OnEnter, vi0801_Scene_OnEnter, kNone},
    {at::vi0801_Scene_OnFrame, cut_scene_frame, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi0801
