// Cut-scene vi1201, version 1: a trophy figure and a prop on an anchor joint
// of the scene's models, a fog that lasts 100 frames, and the fighter of the
// enter record brought in at frame 100 of the camera animation.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/cut_scene_frame.h"
#include "game/shared/cut_scene_steps.h"
#include "game/shared/stage_cut_scene.h"
#include "game/shared/trophy_prop_scene_steps.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_vi_vi1201v1 {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 gm_80160438 = 0x80160438;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 un_8031F980 = 0x8031F980;
constexpr u32 un_8031F990 = 0x8031F990;
constexpr u32 un_8031F9B4 = 0x8031F9B4;
constexpr u32 un_8031F9D8 = 0x8031F9D8;
constexpr u32 fn_8031FAA8 = 0x8031FAA8;
constexpr u32 fn_8031FB90 = 0x8031FB90;
constexpr u32 fn_8031FC30 = 0x8031FC30;
constexpr u32 fn_8031FCBC = 0x8031FCBC;
constexpr u32 vi1201v1_Scene_OnEnter = 0x8031FD18;
constexpr u32 vi1201v1_Scene_OnFrame = 0x80320490;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 player_spawn = 0x80400258;
constexpr u32 un_804D6FE0 = 0x804D6FE0;  // the scene description
constexpr u32 un_804D6FE4 = 0x804D6FE4;  // the trophy's scene description
constexpr u32 un_804D6FE8 = 0x804D6FE8;  // archive A, then the kind's archive
constexpr u32 un_804D6FEC = 0x804D6FEC;  // the prop's joint description
// This word holds a joint pointer that is written while the models are built and read when the
// prop and the trophy are fastened, so the model loop has to come before both.
constexpr u32 un_804D6FF0 = 0x804D6FF0;  // the anchor joint
constexpr u32 un_804D6FF4 = 0x804D6FF4;  // the erase colour
constexpr u32 un_804D6FF8 = 0x804D6FF8;  // the fog proc's runs
constexpr u32 un_804D6FFC = 0x804D6FFC;  // kind, then costume, for frame 100
constexpr u32 un_804D6FFD = 0x804D6FFD;
constexpr u32 un_804D7000 = 0x804D7000;  // the fighter, once created
constexpr u32 un_804D7004 = 0x804D7004;  // the enter record the opening fills
}  // namespace at

constexpr u32 kFileA = 0x8040028C, kSymbolA = 0x8040029C;
constexpr u32 kFileB = 0x804002B0, kSymbolB = 0x804002BC;
constexpr u32 kFileC = 0x804002D8, kSymbolC = 0x804002E8;
constexpr JointHeaderTexts kTexts{0x804D5B10, 0x804D5B18, 0x80400264};
// These are addresses of singles in the game's data, not the numbers themselves: f32_at reads
// kStartFrame, while the scale steps below take the other two as addresses.
constexpr u32 kStartFrame = 0x804DE100;  // camera and models
constexpr u32 kScale = 0x804DE0F8, kScaleNumerator = 0x804DE0FC;
constexpr u32 kStage = 32, kStageValue = 25;
constexpr u32 kMusic = 89;
constexpr u32 kModelLink = 11;
// Bits 0, 7 and 11 give 0x001 + 0x080 + 0x800 = 0x881. Bit 11 matches kModelLink, so a new model
// link needs its bit in this mask too.
constexpr u64 kCameraLinks = 0x881;  // links 0, 7 and 11
constexpr u32 kAnchorJoint = 3;
constexpr u32 kFogRuns = 100;
constexpr u32 kEffect = 1067, kEffectSound = 97;
constexpr u32 kNoJointLine = 979;

// The low bytes of r3 and r4 land in the same layout that the scene entry reads, kind first and
// costume one byte on. A value above 255 loses its upper bits.
void un_8031F980(Cpu& cpu) {
  rt::write8(cpu, at::un_804D7004, u8(cpu.regs.gpr[3]));
  rt::write8(cpu, at::un_804D7004 + 1, u8(cpu.regs.gpr[4]));
}

// r3 = kind, r4 = costume: the fighter of slot 0, kept at 0x804D7000.
void un_8031F9D8(Cpu& cpu) {
  constexpr u32 self = at::un_8031F9D8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Both arguments are taken out of r3 and r4 before the first call, because each guest call below
  // puts its own arguments in those registers.
  const u32 kind = cpu.regs.gpr[3];
  const u32 costume = cpu.regs.gpr[4];
  cut_scene::init_players<self>(cpu);
  // By now this word holds the kind's archive, since the scene entry overwrites archive A there
  // before the camera animation can reach frame 100.
  cut_scene::fill_slot<self>(cpu, 0, kind, rt::read32(cpu, at::un_804D6FE8), 0, costume, 0.0);
  cut_scene::place_and_create<self>(cpu, 0, at::player_spawn, 1);
  // Storing a non-zero entity here is also what switches on the shadow pass in fn_8031FB90, so it
  // follows the creation of the fighter.
  rt::write32(cpu, at::un_804D7000, call_from<self, at::Player_GetEntity>(cpu, {0}));
  // The mask has the single bit 53 set.
  cut_scene::load_sound_banks(cpu, 0x0020000000000000ull);
}

// A model: at its frame 120 the effect at its joint 1, and a sound.
void fn_8031FAA8(Cpu& cpu) {
  constexpr u32 self = at::fn_8031FAA8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // The stack pointer is read after the frame is entered, so the offsets fall inside the new 48
  // bytes: the joint at +16, the two singles at +20 and +24, and the position at +28 up to +39.
  const u32 sp = cpu.regs.gpr[1];
  // The animation is stepped before its frame is asked for, so the test below sees the frame just
  // reached.
  call_from<self, at::TUL_JObjAnimAll>(cpu, {cut_scene::object_of(cpu, gobj)});
  call_from<self, at::mn_8022F298>(cpu, {cut_scene::object_of(cpu, gobj)});
  // mn_8022F298 leaves the frame in f1, and the match is exact: a step from 119.5 to 120.5 would
  // pass without effect or sound.
  if (!fcmp_equal(cpu.regs, cpu.regs.fpr[1].ps0, 120.0)) return;
  call_from<self, at::lb_80011E24>(cpu, {cut_scene::object_of(cpu, gobj), sp + 16, 1, 0xFFFFFFFFu});
  const u32 joint = rt::read32(cpu, sp + 16);
  // The null check must stay ahead of the copy, which reads at an offset from this pointer.
  if (joint == 0) call_from<self, at::__assert>(cpu, {kTexts.file, kNoJointLine, kTexts.null_joint});
  // Twelve bytes are three singles, x, y and z, taken from the joint's own translation field; no
  // parent's transform is added here.
  copy_words(cpu, sp + 28, joint + tul_jobj::translate, 12);
  store_f32(cpu, sp + 24, 0.0);
  store_f32(cpu, sp + 20, 1.0);
  set_args(cpu, {kEffect, gobj, sp + 28, sp + 24, sp + 20, 0x00FFFFFF, 0x00808080});
  // Under the PowerPC calling convention this flag tells a variadic callee that no argument is in
  // a floating-point register. That holds here because the position and both singles are passed by
  // address.
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::efSync_Spawn>(cpu);
  call_from<self, at::lbAudioAx_800237A8>(cpu, {kEffectSound, 127, 64});
}

// The shadow pass only once the fighter exists.
void fn_8031FB90(Cpu& cpu) {
  constexpr u32 self = at::fn_8031FB90;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The scene entry stores 0 here, so the frames drawn before the fighter is created skip this
  // call.
  if (rt::read32(cpu, at::un_804D7000) != 0) call_from<self, cut_scene::at::lbShadow_8000F38C>(cpu, {0});
  cut_scene::draw_through_camera<self>(cpu, gobj, at::un_804D6FF4, kCameraLinks);
}

// The camera animation is the clock of the scene: it moves first, and each cue then compares the
// frame it has reached.
void fn_8031FC30(Cpu& cpu) {
  constexpr u32 self = at::fn_8031FC30;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = cut_scene::object_of(cpu, cpu.regs.gpr[3]);
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  if (cut_scene::camera_at_frame(cpu, camera, 120.0))
    call_from<self, at::vi_8031C9B4>(cpu, {13, 0});
  // Kind and costume come from the two bytes that the scene entry saved, as this proc receives
  // nothing but its own object.
  if (cut_scene::camera_at_frame(cpu, camera, 100.0))
    call_from<self, at::un_8031F9D8>(cpu, {rt::read8(cpu, at::un_804D6FFC), rt::read8(cpu, at::un_804D6FFD)});
  // The end check comes last, so a cue that falls on the final frame still runs.
  cut_scene::end_at_last_camera_frame(cpu, camera);
}

// The fog goes on its 101st run; the erase colour stays.
void fn_8031FCBC(Cpu& cpu) {
  constexpr u32 self = at::fn_8031FCBC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const i32 runs = i32(rt::read32(cpu, at::un_804D6FF8));
  // The count starts at 0: the first run stores 1, the hundredth finds 99 and stores 100, and the
  // next finds 100 and falls through to the free.
  if (runs < i32(kFogRuns)) {
    rt::write32(cpu, at::un_804D6FF8, u32(runs + 1));
    return;
  }
  // r3 still holds the fog's object, since no guest call has been made before this one.
  call_from<self, at::TUL_GObjFree>(cpu, {cpu.regs.gpr[3]});
}

// r3 = the enter record: kind at +0, costume at +1.
void vi1201v1_Scene_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::vi1201v1_Scene_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  // f31 takes bytes 64 to 71 of the 72-byte frame, and r26 to r31 take 6 * 4 = 24 bytes from 40 to
  // 63. The restores at the end must use the same offsets.
  save_fpr(cpu, 31, 64);
  save_gprs(cpu, 26, 40);
  const u32 enter = cpu.regs.gpr[3];
  rt::write8(cpu, at::un_804D6FFC, rt::read8(cpu, enter));
  rt::write8(cpu, at::un_804D6FFD, rt::read8(cpu, enter + 1));
  // Cleared before the camera exists, so that an entity left by an earlier showing cannot turn on
  // the shadow pass ahead of frame 100.
  rt::write32(cpu, at::un_804D7000, 0);
  cut_scene::start_sound_and_effects<self>(cpu, kMusic);
  const u32 kind = rt::read8(cpu, enter);

  // The arguments are the file name, the word that receives the symbol's address, the symbol's
  // name, and a 0 that ends the list.
  set_args(cpu, {kFileA, at::un_804D6FE0, kSymbolA, 0});
  clear_float_args_flag(cpu);
  // The last template number tells apart the calls to one function within this one, in order from
  // 0. The four archive loads use 0 to 3, so a load added or moved means renumbering.
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 0>(cpu);
  rt::write32(cpu, at::un_804D6FE8, cpu.regs.gpr[3]);
  set_args(cpu, {kFileB, at::un_804D6FEC, kSymbolB, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 1>(cpu);
  set_args(cpu, {kFileC, at::un_804D6FE4, kSymbolC, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 2>(cpu);
  call_from<self, at::Toy_803124BC>(cpu);
  // The file name depends on the fighter's kind, and the 0 follows it directly: no symbol is
  // looked up, and just the returned archive is wanted.
  set_args(cpu, {call_from<self, at::gm_80160438>(cpu, {kind}), 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 3>(cpu);
  // This must be the last write to the word, because the fighter's slot is filled from it at frame
  // 100.
  rt::write32(cpu, at::un_804D6FE8, cpu.regs.gpr[3]);

  cut_scene::build_camera<0, 0, 0>(cpu, {at::un_804D6FE0, at::fn_8031FB90, 8, false, 0, at::fn_8031FC30}, f32_at(cpu, kStartFrame));

  // Each model's joint 3 becomes the anchor: the last model's holds.
  for (u32 i = 0; cut_scene::model_entry(cpu, at::un_804D6FE0, i) != 0; ++i) {
    const cut_scene::ModelObject m = cut_scene::make_model<self, 0, 1, 0, 1>(
        cpu, cut_scene::model_entry(cpu, at::un_804D6FE0, i), kModelLink, f32_at(cpu, kStartFrame), at::fn_8031FAA8, 0);
    // The list needs at least one model, because this call is what fills the anchor word used by
    // hold_to_anchor below.
    call_from<self, at::lb_80011E24>(cpu, {m.joint, at::un_804D6FF0, kAnchorJoint, 0xFFFFFFFFu});
  }

  stage_cut_scene::open_stage(cpu, kStage);
  stage_cut_scene::close_stage(cpu, kStage, kStageValue);

  const cut_scene::ModelObject prop =
      cut_scene::make_joint_object<self, 2, 1, 1>(cpu, rt::read32(cpu, at::un_804D6FEC), kModelLink);
  trophy_prop_scene::scale_prop<self>(cpu, kTexts, prop.joint, kScale);
  trophy_prop_scene::hold_to_anchor<self, 0>(cpu, prop.joint, at::un_804D6FF0);
  call_from<self, at::TUL_GObj_SetupProc, 2>(cpu, {prop.gobj, at::un_8031F9B4, 0});

  // The first word of the first model entry is the joint description; the other entries of the
  // trophy's scene are not used.
  const u32 trophy_desc = rt::read32(cpu, cut_scene::model_entry(cpu, at::un_804D6FE4, 0));
  const cut_scene::ModelObject trophy = cut_scene::make_joint_object<self, 3, 2, 2>(cpu, trophy_desc, kModelLink);
  call_from<self, at::TUL_GObj_SetupProc, 3>(cpu, {trophy.gobj, at::un_8031F990, 0});
  trophy_prop_scene::pose_trophy<self>(cpu, kTexts, trophy.joint, kScaleNumerator, kScale);
  trophy_prop_scene::hold_to_anchor<self, 1>(cpu, trophy.joint, at::un_804D6FF0);

  const cut_scene::FogObject fog = cut_scene::make_fog<self, 4, 3>(cpu, 11, at::un_804D6FE0);
  call_from<self, at::TUL_GObj_SetupProc, 4>(cpu, {fog.gobj, at::fn_8031FCBC, 0});
  // The colour is copied out of the fog because the fog object is freed later, while the camera
  // goes on reading the erase colour at every draw.
  rt::write32(cpu, at::un_804D6FF4, rt::read32(cpu, fog.fog + cut_scene::kFogColour));
  // The count restarts with every entry, so each showing gets its full hundred runs.
  rt::write32(cpu, at::un_804D6FF8, 0);
  cut_scene::build_light<5, 5, 4>(cpu, at::un_804D6FE0);
  call_from<self, at::lbAudioAx_80024E50, 1>(cpu, {0});
  restore_fpr(cpu, 31, 64);
  restore_gprs(cpu, 26, 40);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Entries must be in ascending order of address, which the assertion below checks at compile time.
// Two addresses share animate_attached_joint, as the prop's and the trophy's procs do the same
// work.
constexpr Port kPorts[] = {
    {at::un_8031F980, un_8031F980, kNone},
    {at::un_8031F990, animate_attached_joint, kNone},
    {at::un_8031F9B4, animate_attached_joint, kNone},
    {at::un_8031F9D8, un_8031F9D8, kNone},
    {at::fn_8031FAA8, fn_8031FAA8, kNone},
    {at::fn_8031FB90, fn_8031FB90, kNone},
    {at::fn_8031FC30, fn_8031FC30, kNone},
    {at::fn_8031FCBC, fn_8031FCBC, kNone},
    {at::vi1201v1_Scene_OnEnter, vi1201v1_Scene_OnEnter, kNone},
    {at::vi1201v1_Scene_OnFrame, cut_scene_frame, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi1201v1
