// A cut-scene of three archives: the first's animated scene (music track 90,
// sound bank 53), the second's model scaled down and the third's first model
// posed as trophy 31 is displayed, both fastened to a joint of the scene's
// last model; a rumble at camera frame 100; it ends at the camera's last
// frame or on Start.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/cut_scene_frame.h"
#include "game/shared/cut_scene_objects.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_setter_calls.h"
#include "game/shared/kept_fprs.h"
#include "game/shared/saved_registers.h"
#include "ppc/fp_arith.h"

namespace korv::game::tu::u_vantor_vi_vi1202 {
namespace {

namespace at {
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 un_8032110C = 0x8032110C;
constexpr u32 un_80321130 = 0x80321130;
constexpr u32 un_80321154 = 0x80321154;
constexpr u32 un_80321178 = 0x80321178;
constexpr u32 vi1202_RunFrame = 0x80321294;
constexpr u32 vi1202_Scene_OnEnter = 0x80321300;
constexpr u32 vi1202_Scene_OnFrame = 0x803218E0;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 un_804D7040 = 0x804D7040;  // scene symbol of archive 1
constexpr u32 un_804D7044 = 0x804D7044;  // scene symbol of archive 3
constexpr u32 un_804D7048 = 0x804D7048;  // joint description of archive 2
constexpr u32 un_804D704C = 0x804D704C;  // the joint both extra models hang on
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

// The unit's strings: E2 heads the block the scene entry keeps in r31.
constexpr u32 kStrings = 0x804003A0;
constexpr u32 kFirstFile = 0x804003C8, kFirstSymbol = 0x804003D4;
constexpr u32 kSecondFile = 0x804003E4, kSecondSymbol = 0x804003F4;
constexpr u32 kThirdFile = 0x80400410, kThirdSymbol = 0x80400420;
constexpr JointHeaderTexts kJointTexts{0x804D5B30, 0x804D5B38, kStrings};

// Singles of the unit's data.
constexpr u32 kSmallScale = 0x804DE138;      // the second model's scale, and the trophy scale's factor
constexpr u32 kTrophyNumerator = 0x804DE13C;  // over the trophy's size parameter
constexpr u32 kStartFrame = 0x804DE140;       // of the camera and the scene's models

namespace line {
constexpr u32 rotation_y = 660;
constexpr u32 scale_x = 776, scale_y = 791, scale_z = 806;
constexpr u32 translation_x = 932, translation_y = 947, translation_z = 962;
}  // namespace line

constexpr u32 kMusic = 90;
constexpr u32 kTrophy = 31;
constexpr u32 kRumble = 14;
constexpr f64 kRumbleFrame = 100.0;
constexpr u32 kCameraLinks = 0x8A9;  // links 0, 3, 5, 7 and 11
constexpr u32 kModelLink = 11;
constexpr u32 kAttachmentJoint = 2;  // its index in a scene model's tree
constexpr u64 kBanks = u64(1) << 53;

void un_80321178(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  KeptGprs kept(cpu, 27, 12);
  const auto attachment = [&](u32 joint, u32) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::lb_80011E24>(cpu, {joint, at::un_804D704C, kAttachmentJoint, ~0u});
  };
  cut_scene::load_scene_models(
      cpu, {at::un_804D7040, kModelLink, at::un_80321154, kBanks}, [&] { return f32_at(cpu, kStartFrame); },
      attachment);
}

void vi1202_RunFrame(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = gobj_object(cpu, g);
  call_from<kBody, at::TUL_CObjAnim>(cpu, {camera});
  if (cut_scene::camera_at_frame(cpu, camera, kRumbleFrame)) cut_scene::rumble_cue(cpu, kRumble);
  cut_scene::end_at_last_camera_frame(cpu, camera);
}

// Trophy parameter k of trophy 31 (f1), at the K-th call.
template <u32 K>
f64 trophy_parameter(Cpu& cpu, u32 k) {
  call_from<kBody, at::Toy_803060BC, K>(cpu, {kTrophy, k});
  return cpu.regs.fpr[1].ps0;
}

// The third model's first child posed as the trophy is displayed: offset,
// turn and size all from its display parameters, the calls in the order
// 0, 1, 2, 5, 3, 4.
void pose_from_trophy(Cpu& cpu, u32 c) {
  rt::Regs& r = cpu.regs;
  set_joint_single_calling<0, 3>(cpu, kJointTexts, c, tul_jobj::translate, ppc::fneg(trophy_parameter<0>(cpu, 0)),
                                 line::translation_x);
  set_joint_single_calling<1, 4>(cpu, kJointTexts, c, tul_jobj::translate + 4,
                                 ppc::fneg(trophy_parameter<1>(cpu, 1)), line::translation_y);
  set_joint_single_calling<2, 5>(cpu, kJointTexts, c, tul_jobj::translate + 8,
                                 ppc::fneg(trophy_parameter<2>(cpu, 2)), line::translation_z);
  set_joint_euler_calling<3, 6>(cpu, kJointTexts, c, 1, ppc::fneg(trophy_parameter<3>(cpu, 5)), line::rotation_y);
  // The quotient is kept across the next call.
  const f64 size = trophy_parameter<4>(cpu, 3);
  set_fpr(r, 31, ppc::fdivs(f32_at(cpu, kTrophyNumerator), size));
  const f64 p = ppc::fmuls(trophy_parameter<5>(cpu, 4), r.fpr[31].ps0);
  set_fpr(r, 31, ppc::fmuls(f32_at(cpu, kSmallScale), p));
  const f64 s = r.fpr[31].ps0;
  set_joint_single_calling<4, 8>(cpu, kJointTexts, c, tul_jobj::scale, s, line::scale_x);
  set_joint_single_calling<5, 9>(cpu, kJointTexts, c, tul_jobj::scale + 4, s, line::scale_y);
  set_joint_single_calling<6, 10>(cpu, kJointTexts, c, tul_jobj::scale + 8, s, line::scale_z);
}

// Fastened to the scene model's attachment joint by two constraints.
template <u32 K>
void fasten(Cpu& cpu, u32 joint) {
  call_from<kBody, at::lb_8000C1C0, K>(cpu, {joint, word(cpu, at::un_804D704C)});
  call_from<kBody, at::lb_8000C290, K>(cpu, {joint, word(cpu, at::un_804D704C)});
}

void vi1202_Scene_OnEnter(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  KeptFprs kept_fprs(cpu, 31, 56);
  KeptGprs kept_gprs(cpu, 29, 44);
  r.gpr[31] = kStrings;

  call_from<kBody, at::lbAudioAx_80023694>(cpu);
  cut_scene::start_sound_and_effects(cpu, kMusic);
  clear_float_args_flag(cpu);
  call_from<kBody, at::lbArchive_LoadSymbols, 0>(cpu, {kFirstFile, at::un_804D7040, kFirstSymbol, 0});
  clear_float_args_flag(cpu);
  call_from<kBody, at::lbArchive_LoadSymbols, 1>(cpu, {kSecondFile, at::un_804D7048, kSecondSymbol, 0});
  clear_float_args_flag(cpu);
  call_from<kBody, at::lbArchive_LoadSymbols, 2>(cpu, {kThirdFile, at::un_804D7044, kThirdSymbol, 0});
  call_from<kBody, at::Toy_803124BC>(cpu);

  cut_scene::build_light<0, 0, 0>(cpu, at::un_804D7040);
  cut_scene::build_camera<1, 1, 0>(
      cpu, {at::un_804D7040, at::TUL_GObj_803910D8, 8, true, kCameraLinks, at::vi1202_RunFrame},
      f32_at(cpu, kStartFrame));
  call_from<kBody, at::un_80321178>(cpu);

  // The second archive's model, scaled down alike on all three axes.
  const u32 g2 = call_from<kBody, at::GObj_Create, 2>(cpu, {14, 15, 0});
  const u32 j2 = call_from<kBody, at::TUL_JObjLoadJoint, 0>(cpu, {word(cpu, at::un_804D7048)});
  call_from<kBody, at::TUL_GObjObject_80390A70, 2>(cpu, {g2, rt::read8(cpu, at::TUL_GObj_JObjKind), j2});
  call_from<kBody, at::GObj_SetupGXLink, 1>(cpu, {g2, at::TUL_GObj_JObjCallback, kModelLink, 0});
  set_joint_single<kBody, 0, 0>(cpu, kJointTexts, j2, tul_jobj::scale, f32_at(cpu, kSmallScale), line::scale_x);
  set_joint_single<kBody, 1, 1>(cpu, kJointTexts, j2, tul_jobj::scale + 4, f32_at(cpu, kSmallScale), line::scale_y);
  set_joint_single<kBody, 2, 2>(cpu, kJointTexts, j2, tul_jobj::scale + 8, f32_at(cpu, kSmallScale), line::scale_z);
  fasten<0>(cpu, j2);
  call_from<kBody, at::TUL_GObj_SetupProc, 1>(cpu, {g2, at::un_80321130, 23});

  // The third archive's first model, not animated.
  const u32 g3 = call_from<kBody, at::GObj_Create, 3>(cpu, {14, 15, 0});
  const u32 j3 = call_from<kBody, at::TUL_JObjLoadJoint, 1>(
      cpu, {word(cpu, cut_scene::model_entry(cpu, at::un_804D7044, 0) + model_set::joint)});
  call_from<kBody, at::TUL_GObjObject_80390A70, 3>(cpu, {g3, rt::read8(cpu, at::TUL_GObj_JObjKind), j3});
  call_from<kBody, at::GObj_SetupGXLink, 2>(cpu, {g3, at::TUL_GObj_JObjCallback, kModelLink, 0});
  call_from<kBody, at::TUL_GObj_SetupProc, 2>(cpu, {g3, at::un_8032110C, 23});
  pose_from_trophy(cpu, j3 == 0 ? 0 : word(cpu, j3 + tul_jobj::child));
  fasten<1>(cpu, j3);

  call_from<kBody, at::lbAudioAx_80024E50, 1>(cpu, {0});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::un_8032110C, animate_attached_joint, kNone},
    {at::un_80321130, animate_attached_joint, kNone},
    {at::un_80321154, animate_attached_joint, kNone},
    {at::un_80321178, un_80321178, kNone},
    {at::vi1202_RunFrame, vi1202_RunFrame, kNone},
    {at::vi1202_Scene_OnEnter, vi1202_Scene_OnEnter, kNone},
    {at::vi1202_Scene_OnFrame, cut_scene_frame, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi1202
