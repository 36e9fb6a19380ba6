// A cut-scene of one archive: its models, lights and animated camera, music
// track 88 and sound bank 40, a rumble as it starts; it ends at the camera's
// last frame or on Start.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/cut_scene_frame.h"
#include "game/shared/cut_scene_objects.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::tu::u_vantor_vi_vi0402 {
namespace {

namespace at {
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 un_8031D6E4 = 0x8031D6E4;
constexpr u32 un_8031D708 = 0x8031D708;
constexpr u32 vi_8031D80C = 0x8031D80C;
constexpr u32 vi0402_Scene_OnEnter = 0x8031D858;
constexpr u32 vi0402_Scene_OnFrame = 0x8031D9C4;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 un_804D6F68 = 0x804D6F68;  // the scene symbol
}  // namespace at

constexpr u32 kArchiveFile = 0x80400088, kSceneSymbol = 0x80400094;
constexpr u32 kMusic = 88;
constexpr u32 kStartRumble = 34;
// Bit 3 has to agree with kModelLink, or the models are no longer on a link of this camera: 0x80 +
// 8 + 1 is 0x89.
constexpr u32 kCameraLinks = 0x89;  // lights, map objects and effects: links 0, 3 and 7
constexpr u32 kModelLink = 3;
// The cast comes before the shift because bit 40 does not fit in 32 bits.
constexpr u64 kBanks = u64(1) << 40;

void un_8031D708(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The first lambda always answers 0.0 and the second ignores both of its arguments, so this
  // scene adds no step of its own for a model.
  cut_scene::load_scene_models(
      cpu, {at::un_804D6F68, kModelLink, at::un_8031D6E4, kBanks}, [] { return 0.0; }, [](u32, u32) {});
}

void vi_8031D80C(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = gobj_object(cpu, g);
  // Advancing first lets the end test see this frame's position.
  call_from<kBody, at::TUL_CObjAnim>(cpu, {camera});
  cut_scene::end_at_last_camera_frame(cpu, camera);
}

void vi0402_Scene_OnEnter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cut_scene::start_sound_and_effects(cpu, kMusic);
  clear_float_args_flag(cpu);
  // The archive address returned in r3 is not kept, as the rest of the scene works from the
  // description in un_804D6F68 alone. The lights, the camera and the models all read it, so the
  // load comes before them.
  call_from<kBody, at::lbArchive_LoadSymbols>(cpu, {kArchiveFile, at::un_804D6F68, kSceneSymbol, 0});
  cut_scene::build_light<0, 0>(cpu, at::un_804D6F68);
  // The draw callback here is a library address and not a function of this scene that could pass a
  // mask, so the link mask is handed over with the camera's description.
  cut_scene::build_camera<1, 1>(
      cpu, {at::un_804D6F68, at::TUL_GObj_803910D8, 8, true, kCameraLinks, at::vi_8031D80C}, 0.0);
  call_from<kBody, at::un_8031D708>(cpu);
  cut_scene::rumble_cue(cpu, kStartRumble);
  // No slot is filled after this, so the scene runs without fighters of its own.
  call_from<kBody, at::Player_InitAllPlayers>(cpu);
  call_from<kBody, at::lbAudioAx_80024E50, 1>(cpu, {0});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// The joint callback and the per-frame function use shared bodies. Keep the rows in order of
// address, or the assertion below stops the build.
constexpr Port kPorts[] = {
    {at::un_8031D6E4, animate_attached_joint, kNone},
    {at::un_8031D708, un_8031D708, kNone},
    {at::vi_8031D80C, vi_8031D80C, kNone},
    {at::vi0402_Scene_OnEnter, vi0402_Scene_OnEnter, kNone},
    {at::vi0402_Scene_OnFrame, cut_scene_frame, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi0402
