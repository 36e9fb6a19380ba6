// Cut-scene vi0502: the enter record's fighter facing one copying fighter,
// whose stage point comes from a pose of its animation; a rumble and a sound
// at frame 30 of the camera's eye animation.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/cut_scene_frame.h"
#include "game/shared/cut_scene_steps.h"
#include "game/shared/stage_cut_scene.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_vi_vi0502 {
namespace {

namespace at {
// Runs a two-fighter scene as guest code on a Cpu: arguments and results travel in its registers,
// and shared state lives at fixed guest addresses. vi0502_Scene_OnEnter takes an enter record in
// r3, loads the archives, builds fog, light, camera and models, then calls vi0502_8031E124 to open
// the stage and create the fighters. The camera carries two callbacks, one that draws with the
// colour kept from the fog and one that advances the camera, fires the cue and tests for the end.
// register_tu ties the guest addresses to these functions.
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 Ground_SetParamY = 0x801C04BC;
constexpr u32 grLib_801C9A10 = 0x801C9A10;
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 un_8031E110 = 0x8031E110;
constexpr u32 vi0502_8031E124 = 0x8031E124;
constexpr u32 vi0502_8031E304 = 0x8031E304;
constexpr u32 vi0502_GObj_OnRender = 0x8031E328;
constexpr u32 vi0502_GObj_OnProc = 0x8031E3BC;
constexpr u32 vi0502_Scene_OnEnter = 0x8031E444;
constexpr u32 vi0502_Scene_OnFrame = 0x8031E6CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 __assert = 0x80388220;
constexpr u32 un_804000D0 = 0x804000D0;  // the main fighter's start position
constexpr u32 un_804D6F90 = 0x804D6F90;  // the scene description
constexpr u32 un_804D6F94 = 0x804D6F94;  // the main fighter's animation archive
constexpr u32 un_804D6F98 = 0x804D6F98;  // a third archive, kept
constexpr u32 un_804D6F9C = 0x804D6F9C;  // the scene archive
// Written from the fog on enter and handed to the render callback, so what is erased matches the
// fog.
constexpr u32 erase_colors_vi0502 = 0x804D6FA0;
constexpr u32 puvel_gobj = 0x804D6FA4;
constexpr u32 un_804D6FA8 = 0x804D6FA8;  // the enter record the opening fills
}  // namespace at

constexpr u32 kSceneFile = 0x804000DC, kSceneSymbol = 0x804000E8, kThirdFile = 0x804000F8;
constexpr u32 kAssertFile = 0x804D5AE8, kNoJointText = 0x804D5AF0;
constexpr u32 kNoJointLine = 979, kNoVectorLine = 980;
constexpr u32 kStage = 17, kMainDemoSet = 3, kMainCreation = 8;
constexpr u32 kCopierKind = 4, kCopierDemoSet = 7, kCopierCreation = 14;
constexpr u32 kModelLink = 9, kModelPriority = 23;
// A model is drawn through its link's bit: kModelLink 9 gives 1 << 9 = 0x200, and 0x200 + 0x80 +
// 0x1 = 0x281.
constexpr u64 kCameraLinks = 0x281;  // links 0, 7 and 9
constexpr u32 kTranslation = 0x38;   // TUL_JObj: three singles
// This is 0.7 rounded to a single and written as a double, so f1 holds what loading the single
// would leave there.
constexpr f64 kSceneGroundY = 0.699999988079071;
constexpr f64 kPoseFrame = 120.0;

// Byte 2 is left alone; the enter code reads bytes 0, 1 and 3 of a record with this same layout.
void un_8031E110(Cpu& cpu) {
  rt::write8(cpu, at::un_804D6FA8, u8(cpu.regs.gpr[3]));
  rt::write8(cpu, at::un_804D6FA8 + 1, u8(cpu.regs.gpr[4]));
  rt::write8(cpu, at::un_804D6FA8 + 3, u8(cpu.regs.gpr[5]));
}

// r3 = kind, r4 = costume, r5 = the copier's costume.
void vi0502_8031E124(Cpu& cpu) {
  constexpr u32 self = at::vi0502_8031E124;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 kind = cpu.regs.gpr[3];
  const u32 costume = cpu.regs.gpr[4];
  const u32 copier_costume = cpu.regs.gpr[5];
  // A 12-byte scratch vector inside the 88-byte frame, placed after the two linkage words at the
  // stack pointer.
  const u32 v = cpu.regs.gpr[1] + 8;
  stage_cut_scene::open_stage(cpu, kStage);
  set_fpr(cpu.regs, 1, kSceneGroundY);
  call_from<self, at::Ground_SetParamY>(cpu);
  stage_cut_scene::close_stage(cpu, kStage, 0);
  cut_scene::init_players<self>(cpu);

  cut_scene::fill_slot<self, 0>(cpu, 0, kind, rt::read32(cpu, at::un_804D6F94), kMainDemoSet, costume, 1.0);
  cut_scene::place_and_create<self, 0>(cpu, 0, at::un_804000D0, kMainCreation);
  // The copier has no start position of its own.
  cut_scene::fill_slot<self, 1>(cpu, 1, kCopierKind, rt::read32(cpu, at::un_804D6F9C), kCopierDemoSet, copier_costume,
                                -1.0);
  call_from<self, at::Player_80036F34, 1>(cpu, {1, kCopierCreation});
  rt::write32(cpu, at::puvel_gobj, call_from<self, at::Player_GetEntity>(cpu, {1}));
  const u32 joint = cut_scene::object_of(cpu, rt::read32(cpu, at::puvel_gobj));
  // Poses the copier at frame 120: the request sets the frame and the animate call applies it, so
  // the translation may be read only after both.
  set_fpr(cpu.regs, 1, kPoseFrame);
  call_from<self, at::TUL_JObjReqAnimAll, 0>(cpu, {joint});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {joint});
  const u32 points = call_from<self, at::grLib_801C9A10>(cpu);
  if (joint == 0) call_from<self, at::__assert, 0>(cpu, {kAssertFile, kNoJointLine, kNoJointText});
  if (v == 0) call_from<self, at::__assert, 1>(cpu, {kAssertFile, kNoVectorLine, at::un_804000D0});
  copy_words(cpu, v, joint + kTranslation, 12);
  // A stage point takes 12 bytes, so points + 12 is the second entry; it receives the posed
  // joint's x, y and z.
  copy_words(cpu, points + 12, v, 12);
  // Back to frame 0, or the copier would start from frame 120. The translation is already copied,
  // so the rewind cannot disturb it.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll, 1>(cpu, {joint});
  // One bit per sound bank: this mask has bits 43 and 14 set.
  cut_scene::load_sound_banks(cpu, 0x0000080000004000ull, 28, 12);
}

void vi0502_GObj_OnRender(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cut_scene::draw_with_shadows<at::vi0502_GObj_OnRender>(cpu, cpu.regs.gpr[3], at::erase_colors_vi0502,
                                                         kCameraLinks);
}

void vi0502_GObj_OnProc(Cpu& cpu) {
  constexpr u32 self = at::vi0502_GObj_OnProc;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = cut_scene::object_of(cpu, cpu.regs.gpr[3]);
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  if (cut_scene::eye_at_frame(cpu, camera, 30.0)) {
    call_from<self, at::vi_8031C9B4>(cpu, {14, 0});
    call_from<self, at::lbAudioAx_800237A8>(cpu, {430009, 127, 64});
  }
  cut_scene::end_at_last_eye_frame<self>(cpu, camera);
}

// r3 = the enter record (kind, costume, -, the copier's costume).
void vi0502_Scene_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::vi0502_Scene_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 enter = cpu.regs.gpr[3];
  call_from<self, at::lbAudioAx_800236DC>(cpu);
  call_from<self, at::efLib_Init>(cpu);
  call_from<self, at::efAsync_LoadSync>(cpu, {0});
  const u32 kind = rt::read8(cpu, enter);
  // A variable argument list: the file name, then pairs of destination and symbol, closed by 0.
  // The flag cleared next is the calling convention's sign that no floats are passed.
  set_args(cpu, {kSceneFile, at::un_804D6F90, kSceneSymbol, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 0>(cpu);
  rt::write32(cpu, at::un_804D6F9C, cpu.regs.gpr[3]);
  // With no pairs before the 0, no symbol is looked up and just the archive's address is kept. The
  // flag is cleared after the nested call, which may change it.
  set_args(cpu, {call_from<self, at::viGetCharAnimByIndex>(cpu, {kind}), 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 1>(cpu);
  rt::write32(cpu, at::un_804D6F94, cpu.regs.gpr[3]);
  set_args(cpu, {kThirdFile, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 2>(cpu);
  rt::write32(cpu, at::un_804D6F98, cpu.regs.gpr[3]);

  // The small template numbers tell apart calls to one guest function within this body. The first
  // runs from 0 for the fog through light and camera to 3 for the models, so moving a step means
  // renumbering.
  const u32 fog = cut_scene::make_fog<self, 0, 0>(cpu, 11, at::un_804D6F90).fog;
  cut_scene::keep_fog_colour(cpu, fog, at::erase_colors_vi0502);
  cut_scene::build_light<1, 1, 1>(cpu, at::un_804D6F90);
  cut_scene::build_camera<2, 2, 0>(cpu, {at::un_804D6F90, at::vi0502_GObj_OnRender, 5, false, 0, at::vi0502_GObj_OnProc}, 0.0);
  for (u32 i = 0; cut_scene::model_entry(cpu, at::un_804D6F90, i) != 0; ++i)
    cut_scene::make_model<self, cut_scene::kSole, 3, 2, 1>(cpu, cut_scene::model_entry(cpu, at::un_804D6F90, i),
                                                           kModelLink, 0.0, at::vi0502_8031E304, kModelPriority);
  // Comes after the loads because the fighters' slots read the archive addresses stored above.
  call_from<self, at::vi0502_8031E124>(cpu, {rt::read8(cpu, enter), rt::read8(cpu, enter + 1), rt::read8(cpu, enter + 3)});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::un_8031E110, un_8031E110, kNone},
    {at::vi0502_8031E124, vi0502_8031E124, kNone},
    {at::vi0502_8031E304, animate_attached_joint, kNone},
    {at::vi0502_GObj_OnRender, vi0502_GObj_OnRender, kNone},
    {at::vi0502_GObj_OnProc, vi0502_GObj_OnProc, kNone},
    {at::vi0502_Scene_OnEnter, vi0502_Scene_OnEnter, kNone},
    {at::vi0502_Scene_OnFrame, cut_scene_frame, kNone},
};
// Stops the build unless the entries rise by guest address, which is why the
// animate_attached_joint entry sits between 0x8031E124 and 0x8031E328.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi0502
