// Cut-scene vi0102: two fixed fighters (kinds 8 and 7) with the costumes of
// the enter record, music, a rumble cue at frame 190 of the camera's eye
// animation, and the end of the scene at that animation's last frame.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/cut_scene_frame.h"
#include "game/shared/cut_scene_steps.h"
#include "game/shared/stage_cut_scene.h"

namespace korv::game::tu::u_vantor_vi_vi0102 {
namespace {

namespace at {
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 vi0102_8031CB00 = 0x8031CB00;
constexpr u32 vi0102_JObjCallback = 0x8031CC68;
constexpr u32 vi0102_CameraCallback = 0x8031CC8C;
constexpr u32 vi0102_RunFrame = 0x8031CD20;
constexpr u32 vi0102_Scene_OnEnter = 0x8031CD94;
constexpr u32 vi0102_Scene_OnFrame = 0x8031D000;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 un_804D6F30 = 0x804D6F30;  // the scene description
constexpr u32 erase_colors_vi0102 = 0x804D6F34;
// Written once by vi0102_Scene_OnEnter, from the address lbArchive_LoadSymbols leaves in r3, and
// read by vi0102_8031CB00 for each of the two slots.
constexpr u32 un_804D6F38 = 0x804D6F38;  // the scene archive, also both fighters' animations
}  // namespace at

constexpr u32 kSceneFile = 0x8040001C, kSceneSymbol = 0x80400028;
constexpr u32 kStartPosition = 0x80400010;  // both fighters'
constexpr u32 kStage = 4, kDemoSet = 4, kCreation = 9;
constexpr u32 kMusic = 86;
constexpr u32 kModelLink = 11, kModelPriority = 23;
// Bit 11 has to follow kModelLink, or the scene's models leave the set of links this camera draws:
// 0x800 for link 11, 0x80 for link 7 and 1 for link 0 add up to 0x881.
constexpr u64 kCameraLinks = 0x881;  // links 0, 7 and 11
constexpr f64 kRumbleFrame = 190.0;
constexpr u32 kRumblePattern = 33;

// r3 = costume of kind 8 in slot 0, r4 = costume of kind 7 in slot 1.
void vi0102_8031CB00(Cpu& cpu) {
  constexpr u32 self = at::vi0102_8031CB00;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Both costumes are taken out of r3 and r4 before the first call, because the calls below use
  // the same registers for their own arguments.
  const u32 first = cpu.regs.gpr[3];
  const u32 second = cpu.regs.gpr[4];
  stage_cut_scene::set_up_stage(cpu, kStage, 0);
  cut_scene::init_players<self>(cpu);
  cut_scene::fill_slot<self, 0>(cpu, 0, 8, rt::read32(cpu, at::un_804D6F38), kDemoSet, first, 1.0);
  cut_scene::place_and_create<self, 0>(cpu, 0, kStartPosition, kCreation);
  cut_scene::fill_slot<self, 1>(cpu, 1, 7, rt::read32(cpu, at::un_804D6F38), kDemoSet, second, 1.0);
  cut_scene::place_and_create<self, 1>(cpu, 1, kStartPosition, kCreation);
  // The banks are a 64-bit mask, and the one bit set here is bit 34.
  cut_scene::load_sound_banks(cpu, 0x0000000400000000ull);
}

void vi0102_CameraCallback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The erase colour is filled by vi0102_Scene_OnEnter only after the camera naming this callback
  // is built, so the first draw has to come after the enter function has finished.
  cut_scene::draw_with_shadows<at::vi0102_CameraCallback>(cpu, cpu.regs.gpr[3], at::erase_colors_vi0102,
                                                          kCameraLinks);
}

void vi0102_RunFrame(Cpu& cpu) {
  constexpr u32 self = at::vi0102_RunFrame;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = cut_scene::object_of(cpu, cpu.regs.gpr[3]);
  // The animation is advanced before the two frame tests, so the rumble cue and the end of the
  // scene are judged on the position reached in this frame.
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  // vi_8031C9B4 finds the pad itself and returns without a rumble when the port is 4, so no port
  // is checked here.
  if (cut_scene::eye_at_frame(cpu, camera, kRumbleFrame)) call_from<self, at::vi_8031C9B4>(cpu, {kRumblePattern, 0});
  cut_scene::end_at_last_eye_frame<self>(cpu, camera);
}

// r3 = the enter record: costumes at +1 and +3.
void vi0102_Scene_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::vi0102_Scene_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 enter = cpu.regs.gpr[3];
  cut_scene::start_sound_and_effects<self>(cpu, kMusic);

  // The argument list is variable: a file, then pairs of a destination address and a symbol name,
  // closed by 0. On PowerPC a condition bit tells such a callee whether floating-point arguments
  // were passed in registers. None are, so it is cleared before the call.
  set_args(cpu, {kSceneFile, at::un_804D6F30, kSceneSymbol, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols>(cpu);
  rt::write32(cpu, at::un_804D6F38, cpu.regs.gpr[3]);

  cut_scene::build_camera<0, 0, 0>(cpu, {at::un_804D6F30, at::vi0102_CameraCallback, 8, false, 0, at::vi0102_RunFrame}, 0.0);

  // The model list ends at its first zero entry. With two models, i = 0 and 1 each make an object
  // and i = 2 reads the zero and stops; an empty list makes none.
  for (u32 i = 0; cut_scene::model_entry(cpu, at::un_804D6F30, i) != 0; ++i)
    cut_scene::make_model<self, cut_scene::kSole, 1, 0, 1>(cpu, cut_scene::model_entry(cpu, at::un_804D6F30, i), kModelLink, 0.0,
                                   at::vi0102_JObjCallback, kModelPriority);

  // The fighters need the archive address stored above, so this call cannot move ahead of the
  // load.
  call_from<self, at::vi0102_8031CB00>(cpu, {rt::read8(cpu, enter + 1), rt::read8(cpu, enter + 3)});

  const u32 fog = cut_scene::make_fog<self, 2, 1>(cpu, 10, at::un_804D6F30).fog;
  cut_scene::keep_fog_colour(cpu, fog, at::erase_colors_vi0102);
  cut_scene::build_light<3, 3, 2>(cpu, at::un_804D6F30);
  call_from<self, at::lbAudioAx_80024E50, 1>(cpu, {0});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// The joint callback and the per-frame function are shared bodies, bound here to this scene's own
// addresses. Entries stay in order of address, which the assertion below checks at compile time.
constexpr Port kPorts[] = {
    {at::vi0102_8031CB00, vi0102_8031CB00, kNone},
    {at::vi0102_JObjCallback, animate_attached_joint, kNone},
    {at::vi0102_CameraCallback, vi0102_CameraCallback, kNone},
    {at::vi0102_RunFrame, vi0102_RunFrame, kNone},
    {at::vi0102_Scene_OnEnter, vi0102_Scene_OnEnter, kNone},
    {at::vi0102_Scene_OnFrame, cut_scene_frame, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi0102
