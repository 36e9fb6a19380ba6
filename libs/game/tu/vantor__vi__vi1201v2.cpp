// Cut-scene vi1201, version 2: the fighter of the enter record from the
// start, a trophy figure and a prop on an anchor joint of the first model,
// an animated fog, and a second act at frame 251 of the first model: the
// trophy and prop go, the second model comes and a second fighter joins.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/cut_scene_frame.h"
#include "game/shared/cut_scene_steps.h"
#include "game/shared/stage_cut_scene.h"
#include "game/shared/trophy_prop_scene_steps.h"

namespace korv::game::tu::u_vantor_vi_vi1201v2 {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 Player_SetPlayerAndEntityFacingDirection = 0x80032AF8;
constexpr u32 Player_80032BB0 = 0x80032BB0;
constexpr u32 Player_SetScale = 0x80032C38;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 mn_8022EAE0 = 0x8022EAE0;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 un_803204B0 = 0x803204B0;
constexpr u32 un_803204C0 = 0x803204C0;
constexpr u32 un_803204E4 = 0x803204E4;
constexpr u32 un_80320508 = 0x80320508;
constexpr u32 un_803205F4 = 0x803205F4;
constexpr u32 un_8032074C = 0x8032074C;
constexpr u32 un_803207C4 = 0x803207C4;
constexpr u32 un_803208F0 = 0x803208F0;
constexpr u32 un_80320984 = 0x80320984;
constexpr u32 fn_80320A1C = 0x80320A1C;
constexpr u32 vi1201v2_Scene_OnEnter = 0x80320A40;
constexpr u32 vi1201v2_Scene_OnFrame = 0x803210EC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_Fog_8037DE7C = 0x8037DE7C;
constexpr u32 TUL_FogReqAnim = 0x8037DED0;
constexpr u32 TUL_FogInterpretAnim = 0x8037DF2C;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 un_804002F8 = 0x804002F8;  // slot 0's start position
constexpr u32 un_80400304 = 0x80400304;  // slot 1's
constexpr u32 un_804D7010 = 0x804D7010;  // the scene description
constexpr u32 un_804D7014 = 0x804D7014;  // the trophy's scene description
constexpr u32 un_804D7018 = 0x804D7018;  // the kind's archive
constexpr u32 un_804D701C = 0x804D701C;  // archive A, also slot 1's data
constexpr u32 un_804D7020 = 0x804D7020;  // the prop's joint description
constexpr u32 un_804D7024 = 0x804D7024;  // the anchor joint
constexpr u32 un_804D7028 = 0x804D7028;  // the erase colour
constexpr u32 un_804D702C = 0x804D702C;
constexpr u32 un_804D7030 = 0x804D7030;  // the prop, until the second act
constexpr u32 un_804D7034 = 0x804D7034;  // the trophy, until the second act
constexpr u32 un_804D7038 = 0x804D7038;  // the enter record the opening fills
}  // namespace at

constexpr u32 kFileA = 0x80400338, kSymbolA = 0x80400348;
constexpr u32 kFileB = 0x8040035C, kSymbolB = 0x80400368;
constexpr u32 kFileC = 0x80400384, kSymbolC = 0x80400394;
constexpr JointHeaderTexts kTexts{0x804D5B20, 0x804D5B28, 0x80400310};
// These are addresses of singles in the game's data, not the scales themselves.
constexpr u32 kScale = 0x804DE118, kScaleNumerator = 0x804DE11C;
constexpr u32 kFacing = 0x804DE120;
constexpr u32 kStartFrame = 0x804DE124;  // camera and fog; also the fighter's facing afterwards
constexpr u32 kStage = 32, kStageValue = 26;
constexpr u32 kMusic = 92;
constexpr u32 kModelLink = 11, kPropPriority = 23;
// The mask is 0x800 + 0x080 + 0x001. Its bit 11 is the link on which the models, the prop and the
// trophy are put, so it has to change along with kModelLink.
constexpr u64 kCameraLinks = 0x881;  // links 0, 7 and 11
constexpr u32 kAnchorJoint = 2;
constexpr u32 kSecondModel = 1;
constexpr u32 kGuestKind = 29, kGuestSlot = 1;
// One frame number serves twice: model 0 starts the second act when it reaches it, and model 1
// starts its own animation from it. The camera's cue at 251.0 is written out separately and must
// be changed with it.
constexpr f64 kSecondActFrame = 251.0;

// Gives the address of entry i in the scene's model list, or 0 at the end of the list. The scene
// description must be loaded before this is called.
u32 model_at(Cpu& cpu, u32 i) { return cut_scene::model_entry(cpu, at::un_804D7010, i); }

// The record holds one byte each for kind and costume, the layout that the scene entry reads;
// upper bits of either register are dropped.
void un_803204B0(Cpu& cpu) {
  rt::write8(cpu, at::un_804D7038, u8(cpu.regs.gpr[3]));
  rt::write8(cpu, at::un_804D7038 + 1, u8(cpu.regs.gpr[4]));
}

// r3 = kind, r4 = costume: the stage and the fighter of slot 0.
void un_80320508(Cpu& cpu) {
  constexpr u32 self = at::un_80320508;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // r30 and r31 fill the top eight bytes of the 40-byte frame, at 32 and 36, and are restored from
  // the same places.
  save_gpr(cpu, 31, 36);
  save_gpr(cpu, 30, 32);
  // Taken out of the registers first, since the stage and player calls below reuse r3 and r4 for
  // their own arguments.
  const u32 kind = cpu.regs.gpr[3];
  const u32 costume = cpu.regs.gpr[4];
  stage_cut_scene::set_up_stage(cpu, kStage, kStageValue);
  cut_scene::init_players<self>(cpu);
  // The archive word read here is filled by the fourth load of the scene entry, so this function
  // has to run after it.
  cut_scene::fill_slot<self>(cpu, 0, kind, rt::read32(cpu, at::un_804D7018), 3, costume, f32_at(cpu, kFacing));
  cut_scene::place_and_create<self>(cpu, 0, at::un_804002F8, 8);
  // By the PowerPC convention the first floating-point argument travels in f1 and the slot number
  // in r3. The facing is set once the fighter has been created, on top of the value given to
  // fill_slot.
  set_fpr(cpu.regs, 1, f32_at(cpu, kStartFrame));
  call_from<self, at::Player_SetPlayerAndEntityFacingDirection>(cpu, {0});
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
}

// Model 1, from its frame 251, and the fighter of kind 29 in slot 1.
void un_803205F4(Cpu& cpu) {
  constexpr u32 self = at::un_803205F4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The first word of the model entry is its joint description; the whole entry is passed to the
  // next call as well.
  const cut_scene::ModelObject m =
      cut_scene::make_joint_object<self>(cpu, rt::read32(cpu, model_at(cpu, kSecondModel)), kModelLink);
  call_from<self, at::gm_8016895C>(cpu, {m.joint, model_at(cpu, kSecondModel), 0});
  // Model 0 has just reached frame 251 when this runs, so starting model 1 at the same number
  // keeps the two animations in step.
  set_fpr(cpu.regs, 1, kSecondActFrame);
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {m.joint});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {m.gobj, at::mn_8022EAE0, 0});
  // The guest's data is archive A, the one that also holds the scene description, rather than the
  // archive chosen by the entering fighter's kind.
  cut_scene::fill_slot<self>(cpu, kGuestSlot, kGuestKind, rt::read32(cpu, at::un_804D701C), 8, 0, -1.0);
  cut_scene::place_and_create<self>(cpu, kGuestSlot, at::un_80400304, 15);
  call_from<self, at::Player_80032BB0>(cpu, {kGuestSlot});
  // The call before leaves its result in f1, and its reciprocal becomes the scale: 0.5 would give
  // 2.0, and 1.25 would give 0.8. f1 must be used before another call can overwrite it.
  set_fpr(cpu.regs, 1, ppc::fdivs(1.0, cpu.regs.fpr[1].ps0));
  call_from<self, at::Player_SetScale>(cpu, {kGuestSlot});
  // The mask has the single bit 53 set.
  cut_scene::load_sound_banks(cpu, 0x0020000000000000ull);
}

// Model 0: at its frame 251 the trophy and prop go and the second act
// begins (again, should the animation come back to it).
void un_8032074C(Cpu& cpu) {
  constexpr u32 self = at::un_8032074C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 joint = cut_scene::object_of(cpu, cpu.regs.gpr[3]);
  // The model is stepped first, so the frame read back in f1 is the one it has just reached.
  call_from<self, at::TUL_JObjAnimAll>(cpu, {joint});
  call_from<self, at::mn_8022F298>(cpu, {joint});
  // The comparison is exact: the second act begins on a run that lands on 251.0 itself, not on the
  // first run past it.
  if (!fcmp_equal(cpu.regs, cpu.regs.fpr[1].ps0, kSecondActFrame)) return;
  // A zero word means that the prop is already gone. Clearing the word after the free is what
  // keeps a second arrival at frame 251 from freeing the same object twice.
  if (const u32 prop = rt::read32(cpu, at::un_804D7030); prop != 0) {
    call_from<self, at::TUL_GObjFree, 0>(cpu, {prop});
    rt::write32(cpu, at::un_804D7030, 0);
  }
  // The trophy has its own word and its own test, so either object can be missing without
  // affecting the other.
  if (const u32 trophy = rt::read32(cpu, at::un_804D7034); trophy != 0) {
    call_from<self, at::TUL_GObjFree, 1>(cpu, {trophy});
    rt::write32(cpu, at::un_804D7034, 0);
  }
  // This call stands outside both tests, so it runs on every arrival at the frame, even when there
  // is nothing left to free.
  call_from<self, at::un_803205F4>(cpu);
}

// Every model but model 1 (which the second act brings); model 0's joint 2
// is the anchor. A 0 at index 1 still ends the list.
void un_803207C4(Cpu& cpu) {
  constexpr u32 self = at::un_803207C4;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // With entries 0, 1 and 2 in the list, models 0 and 2 are made here, and entry 1 is left for
  // un_803205F4.
  for (u32 i = 0; model_at(cpu, i) != 0; ++i) {
    if (i == kSecondModel) continue;
    const cut_scene::ModelObject m =
        cut_scene::make_joint_object<self>(cpu, rt::read32(cpu, model_at(cpu, i)), kModelLink);
    call_from<self, at::gm_8016895C>(cpu, {m.joint, model_at(cpu, i), 0});
    // The animation is requested at frame 0 and then run once straight away, so the model already
    // has its first pose before any proc runs.
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::TUL_JObjReqAnimAll>(cpu, {m.joint});
    call_from<self, at::TUL_JObjAnimAll>(cpu, {m.joint});
    if (i == 0) {
      // Model 0 alone gets the proc that watches for the second act, which makes its animation the
      // clock for that change.
      call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {m.gobj, at::un_8032074C, 0});
      // The anchor word must be filled here, before the scene entry fastens the prop and the
      // trophy to it.
      call_from<self, at::lb_80011E24>(cpu, {m.joint, at::un_804D7024, kAnchorJoint, 0xFFFFFFFFu});
    } else {
      // The other models get a different proc and play no part in starting the second act.
      call_from<self, at::TUL_GObj_SetupProc, 1>(cpu, {m.gobj, at::mn_8022EAE0, 0});
    }
  }
}

// There is no test for a fighter here, because the scene entry creates the one in slot 0 before it
// returns.
void un_803208F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cut_scene::draw_with_shadows<at::un_803208F0>(cpu, cpu.regs.gpr[3], at::un_804D7028, kCameraLinks);
}

void un_80320984(Cpu& cpu) {
  constexpr u32 self = at::un_80320984;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = cut_scene::object_of(cpu, cpu.regs.gpr[3]);
  // The camera moves before the cues are tested, so they compare the frame reached in this run.
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  const auto at_frame = [&cpu, camera](f64 f) {
    return cut_scene::camera_at_frame(cpu, camera, f);
  };
  // The same cue is given at two frames. The tests are exact matches, so at most one holds in a
  // run and the cue is sent once for each frame.
  if (at_frame(130.0) || at_frame(190.0)) call_from<self, at::vi_8031C9B4, 0>(cpu, {13, 0});
  if (at_frame(251.0)) call_from<self, at::vi_8031C9B4, 1>(cpu, {1, 219});
  // Last in the proc, so that a cue on the closing frame is not lost.
  cut_scene::end_at_last_camera_frame(cpu, camera);
}

// Each run moves the fog along the animation that the scene entry requested; without this proc the
// fog would keep its starting state.
void fn_80320A1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::fn_80320A1C, at::TUL_FogInterpretAnim>(cpu, {cut_scene::object_of(cpu, cpu.regs.gpr[3])});
}

// r3 = the enter record: kind at +0, costume at +1. The music goes on
// from the scene before.
void vi1201v2_Scene_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::vi1201v2_Scene_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The saved registers fill bytes 32 to 55 of the 56-byte frame: r28 to r31 take four bytes each
  // from 32, and f31 takes eight at 48. The restores must match these offsets.
  save_fpr(cpu, 31, 48);
  save_gpr(cpu, 31, 44);
  save_gpr(cpu, 30, 40);
  save_gpr(cpu, 29, 36);
  save_gpr(cpu, 28, 32);
  const u32 enter = cpu.regs.gpr[3];
  call_from<self, at::efLib_Init>(cpu);
  call_from<self, at::efAsync_LoadSync>(cpu, {0});
  call_from<self, at::lbAudioAx_80023F28>(cpu, {kMusic});
  call_from<self, at::lbAudioAx_80024E50, 0>(cpu, {1});
  const u32 kind = rt::read8(cpu, enter);

  // File name, word to fill, symbol name, then a 0 that ends the list. The flag cleared next tells
  // the variadic callee that no floating-point registers carry arguments.
  set_args(cpu, {kFileA, at::un_804D7010, kSymbolA, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 0>(cpu);
  // The archive itself is kept as well as its symbol, because the second act fills slot 1 from it.
  rt::write32(cpu, at::un_804D701C, cpu.regs.gpr[3]);
  set_args(cpu, {kFileB, at::un_804D7020, kSymbolB, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 1>(cpu);
  set_args(cpu, {kFileC, at::un_804D7014, kSymbolC, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 2>(cpu);
  call_from<self, at::Toy_803124BC>(cpu);
  // The file name is looked up by kind, and the 0 right after it means that no symbol is asked
  // for.
  set_args(cpu, {call_from<self, at::viGetCharAnimByIndex>(cpu, {kind}), 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 3>(cpu);
  rt::write32(cpu, at::un_804D7018, cpu.regs.gpr[3]);

  cut_scene::build_camera<0, 0, 0>(cpu, {at::un_804D7010, at::un_803208F0, 8, false, 0, at::un_80320984}, f32_at(cpu, kStartFrame));
  // The order matters: the models come before the prop and the trophy, which need the anchor, and
  // the fighter comes after the fourth load, which supplies its archive.
  call_from<self, at::un_803207C4>(cpu);
  call_from<self, at::un_80320508>(cpu, {rt::read8(cpu, enter), rt::read8(cpu, enter + 1)});

  const u32 prop = call_from<self, at::GObj_Create, 1>(cpu, {14, 15, 0});
  // The object is kept so that model 0's proc can free it when the second act begins.
  rt::write32(cpu, at::un_804D7030, prop);
  // The joint is attached to an object that already exists, unlike in make_joint_object, because
  // the object's address has been stored first.
  const cut_scene::ModelObject p =
      cut_scene::attach_joint<self, 1, 0, 0>(cpu, prop, rt::read32(cpu, at::un_804D7020), kModelLink);
  trophy_prop_scene::scale_prop<self>(cpu, kTexts, p.joint, kScale);
  // Reads the anchor that un_803207C4 stored from model 0; before that call the word would not
  // hold this scene's joint.
  trophy_prop_scene::hold_to_anchor<self, 0>(cpu, p.joint, at::un_804D7024);
  call_from<self, at::TUL_GObj_SetupProc, 1>(cpu, {prop, at::un_803204E4, kPropPriority});

  const u32 trophy = call_from<self, at::GObj_Create, 2>(cpu, {14, 15, 0});
  rt::write32(cpu, at::un_804D7034, trophy);
  // Just the first model of the trophy's scene is used, through the joint description in the first
  // word of its entry.
  const u32 trophy_desc = rt::read32(cpu, cut_scene::model_entry(cpu, at::un_804D7014, 0));
  const cut_scene::ModelObject t = cut_scene::attach_joint<self, 2, 1, 1>(cpu, trophy, trophy_desc, kModelLink);
  call_from<self, at::TUL_GObj_SetupProc, 2>(cpu, {trophy, at::un_803204C0, kPropPriority});
  trophy_prop_scene::pose_trophy<self>(cpu, kTexts, t.joint, kScaleNumerator, kScale);
  trophy_prop_scene::hold_to_anchor<self, 1>(cpu, t.joint, at::un_804D7024);

  const cut_scene::FogObject fog = cut_scene::make_fog<self, 3, 2>(cpu, 11, at::un_804D7010);
  // This is the address of a field in the fog's description. The field points to a list, so the
  // next line reads twice: once for the list and once for its first animation.
  const u32 animations = cut_scene::scene_word(cpu, at::un_804D7010, scene_desc::fog) + scene_fog::animations;
  call_from<self, at::TUL_Fog_8037DE7C>(cpu, {fog.fog, rt::read32(cpu, rt::read32(cpu, animations))});
  // The fog starts from the same single as the camera. Interpreting it once here applies that
  // frame before the fog's proc first runs.
  set_fpr(cpu.regs, 1, f32_at(cpu, kStartFrame));
  call_from<self, at::TUL_FogReqAnim>(cpu, {fog.fog});
  call_from<self, at::TUL_FogInterpretAnim>(cpu, {fog.fog});
  call_from<self, at::TUL_GObj_SetupProc, 3>(cpu, {fog.gobj, at::fn_80320A1C, kPropPriority});
  // Copied after the first interpretation, so any colour that the animation sets at its start is
  // included. The fog's proc does not refresh this copy, and the camera goes on drawing with it.
  rt::write32(cpu, at::un_804D7028, rt::read32(cpu, fog.fog + cut_scene::kFogColour));
  rt::write32(cpu, at::un_804D702C, 0);
  cut_scene::build_light<4, 4, 3>(cpu, at::un_804D7010);
  call_from<self, at::lbAudioAx_80024E50, 1>(cpu, {0});
  restore_fpr(cpu, 31, 48);
  restore_gpr(cpu, 31, 44);
  restore_gpr(cpu, 30, 40);
  restore_gpr(cpu, 29, 36);
  restore_gpr(cpu, 28, 32);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// The assertion below requires ascending addresses, so a new entry goes in by address and not at
// the end. The trophy's and the prop's procs are two addresses served by one function.
constexpr Port kPorts[] = {
    {at::un_803204B0, un_803204B0, kNone},
    {at::un_803204C0, animate_attached_joint, kNone},
    {at::un_803204E4, animate_attached_joint, kNone},
    {at::un_80320508, un_80320508, kNone},
    {at::un_803205F4, un_803205F4, kNone},
    {at::un_8032074C, un_8032074C, kNone},
    {at::un_803207C4, un_803207C4, kNone},
    {at::un_803208F0, un_803208F0, kNone},
    {at::un_80320984, un_80320984, kNone},
    {at::fn_80320A1C, fn_80320A1C, kNone},
    {at::vi1201v2_Scene_OnEnter, vi1201v2_Scene_OnEnter, kNone},
    {at::vi1201v2_Scene_OnFrame, cut_scene_frame, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi1201v2
