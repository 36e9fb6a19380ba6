// Cut-scene vi0501: the enter record's fighter with three copying fighters
// showing the abilities of three further kinds, their stage points taken
// from a pose of their animations, and the sound and rumble cues of the
// camera animation.
#include "game/port.h"
#include "game/shared/cut_scene_frame.h"
#include "game/shared/cut_scene_steps.h"
#include "game/shared/stage_cut_scene.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_vi_vi0501 {
namespace {

namespace at {
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 Player_80031DA8 = 0x80031DA8;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetFlagsBit1 = 0x800356D0;
constexpr u32 Player_SetUnk4D = 0x80035DF8;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_SetParamY = 0x801C04BC;
constexpr u32 grLib_801C9A10 = 0x801C9A10;
constexpr u32 mn_8022EAE0 = 0x8022EAE0;
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 un_8031D9E4 = 0x8031D9E4;
constexpr u32 un_8031D9F8 = 0x8031D9F8;
constexpr u32 vi_8031DC80 = 0x8031DC80;
constexpr u32 fn_8031DD14 = 0x8031DD14;
constexpr u32 vi0501_Scene_OnEnter = 0x8031DE58;
constexpr u32 vi0501_Scene_OnFrame = 0x8031E0F0;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 __assert = 0x80388220;
constexpr u32 initial_pos = 0x804000A8;
// Three words, one for each of the slots 1 to 3: slot 1 at +0, slot 2 at +4 and slot 3 at +8.
constexpr u32 un_804A2E98 = 0x804A2E98;  // the copying fighters' objects
constexpr u32 un_804D6F70 = 0x804D6F70;  // the scene description
constexpr u32 un_804D6F74 = 0x804D6F74;  // the scene archive
constexpr u32 un_804D6F78 = 0x804D6F78;  // the main fighter's animation archive
constexpr u32 erase_colors_vi0501 = 0x804D6F7C;
// Saved by un_8031D9F8 before it sets the scene's own value, and used there to scale the copiers'
// stage points.
constexpr u32 un_804D6F80 = 0x804D6F80;  // the ground's Y before the scene's
constexpr u32 un_804D6F84 = 0x804D6F84;  // the enter record the opening fills
}  // namespace at

constexpr u32 kSceneFile = 0x804000B4, kSceneSymbol = 0x804000C0;
constexpr u32 kAssertFile = 0x804D5AD8, kNoJointText = 0x804D5AE0;
constexpr u32 kNoJointLine = 979, kNoVectorLine = 980;
constexpr u32 kStage = 17, kMainDemoSet = 3, kMainCreation = 8, kCopierDemoSet = 6, kCopierKind = 4;
constexpr u32 kModelLink = 9, kModelPriority = 23;
constexpr u64 kCameraLinks = 0x281;  // links 0, 7 and 9
constexpr u32 kTranslation = 0x38;   // TUL_JObj: three singles
// 0.7 rounded to single precision and written out as a double. The next constant is its reciprocal
// and has to change with it.
constexpr f64 kSceneGroundY = 0.699999988079071;
constexpr f64 kUndoSceneGroundY = 1.4285714626312256;  // 1 / 0.7 as a single
constexpr f64 kPoseFrame = 140.0;

// r3, r4, r5: kind, costume and the copiers' costume.
void un_8031D9E4(Cpu& cpu) {
  // Bytes 0, 1 and 3 are written. Byte 2 and the three kinds that vi0501_Scene_OnEnter expects
  // from +4 are left as they were.
  rt::write8(cpu, at::un_804D6F84, u8(cpu.regs.gpr[3]));
  rt::write8(cpu, at::un_804D6F84 + 1, u8(cpu.regs.gpr[4]));
  rt::write8(cpu, at::un_804D6F84 + 3, u8(cpu.regs.gpr[5]));
}

// r3 = kind, r4 = costume, r5 = the copiers' costume, r6 = the three kinds
// they copy. Each copier's stage point is the translation of its pose at
// frame 140, scaled back from the scene's ground height to the stage's.
void un_8031D9F8(Cpu& cpu) {
  constexpr u32 self = at::un_8031D9F8;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 kind = cpu.regs.gpr[3];
  const u32 costume = cpu.regs.gpr[4];
  const u32 copier_costume = cpu.regs.gpr[5];
  const u32 copied = cpu.regs.gpr[6];
  // Twelve bytes of this function's stack frame, used again for each copier's point.
  const u32 v = cpu.regs.gpr[1] + 0x30;
  stage_cut_scene::open_stage(cpu, kStage);
  call_from<self, at::Ground_801C0498>(cpu);
  // The current ground Y comes back in f1 and must be saved before f1 is loaded with the scene's
  // value for Ground_SetParamY. Both calls sit between opening and closing the stage.
  store_f32(cpu, at::un_804D6F80, cpu.regs.fpr[1].ps0);
  set_fpr(cpu.regs, 1, kSceneGroundY);
  call_from<self, at::Ground_SetParamY>(cpu);
  stage_cut_scene::close_stage(cpu, kStage, 0);
  cut_scene::init_players<self>(cpu);

  cut_scene::fill_slot<self, 0>(cpu, 0, kind, rt::read32(cpu, at::un_804D6F78), kMainDemoSet, costume, 1.0);
  cut_scene::place_and_create<self, 0>(cpu, 0, at::initial_pos, kMainCreation);

  // An array of points, 12 bytes each, indexed by slot. The loop writes entries 1 to 3, from +12
  // to +47, and leaves entry 0 alone.
  const u32 points = call_from<self, at::grLib_801C9A10>(cpu);
  // Slot 0 belongs to the main fighter, so the copiers start at 1, and the list of copied kinds is
  // read at slot - 1: slot 3 takes its byte 2.
  for (u32 slot = 1; slot <= 3; ++slot) {
    call_from<self, at::Player_80036E20, 1>(cpu, {kCopierKind, rt::read32(cpu, at::un_804D6F74), kCopierDemoSet});
    call_from<self, at::Player_80031DA8>(cpu, {rt::read8(cpu, copied + slot - 1), copier_costume});
    call_from<self, at::Player_SetFlagsBit1>(cpu, {slot});
    call_from<self, at::Player_SetPlayerCharacter, 1>(cpu, {slot, kCopierKind});
    call_from<self, at::Player_SetCostumeId, 1>(cpu, {slot, copier_costume});
    call_from<self, at::Player_SetPadPort, 1>(cpu, {slot, 0});
    call_from<self, at::Player_SetSlottype, 1>(cpu, {slot, 2});
    set_fpr(cpu.regs, 1, 1.0);
    call_from<self, at::Player_SetFacingDirection, 1>(cpu, {slot});
    // Every copier is created at the same position as the main fighter; its own stage point can
    // only be worked out afterwards, from the pose of the object that now exists.
    call_from<self, at::Player_80032768, 1>(cpu, {slot, at::initial_pos});
    call_from<self, at::Player_SetUnk4D>(cpu, {slot, rt::read8(cpu, copied + slot - 1)});
    // The second argument becomes 11, 12 and 13 for slots 1, 2 and 3.
    call_from<self, at::Player_80036F34, 1>(cpu, {slot, slot + 10});

    const u32 element = at::un_804A2E98 + 4 * (slot - 1);
    rt::write32(cpu, element, call_from<self, at::Player_GetEntity>(cpu, {slot}));
    const u32 joint = cut_scene::object_of(cpu, rt::read32(cpu, element));
    // The frame travels in f1, so it is set right before the request. The request alone does not
    // pose the joint: TUL_JObjAnimAll has to run before the translation is read below.
    set_fpr(cpu.regs, 1, kPoseFrame);
    call_from<self, at::TUL_JObjReqAnimAll, 0>(cpu, {joint});
    call_from<self, at::TUL_JObjAnimAll>(cpu, {joint});
    if (joint == 0) call_from<self, at::__assert, 0>(cpu, {kAssertFile, kNoJointLine, kNoJointText});
    if (v == 0) call_from<self, at::__assert, 1>(cpu, {kAssertFile, kNoVectorLine, at::initial_pos});
    // The scaling works on this copy, so the joint keeps its own translation.
    copy_words(cpu, v, joint + kTranslation, 12);
    // With a saved ground Y of 1.0, k is about 1.4286 and a pose coordinate of 7.0 becomes 10.0.
    // Each product is rounded to single precision, and X, Y and Z all take the same factor.
    const f64 k = ppc::fmuls(f32_at(cpu, at::un_804D6F80), kUndoSceneGroundY);
    for (u32 c = 0; c < 12; c += 4) store_f32(cpu, v + c, ppc::fmuls(f32_at(cpu, v + c), k));
    copy_words(cpu, points + 12 * slot, v, 12);
    // The animation is asked to go back to frame 0, so that the copier does not start the scene
    // from the pose that was only needed for measuring.
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::TUL_JObjReqAnimAll, 1>(cpu, {joint});
  }
  // Two bits are set in the 64-bit bank mask, 43 and 14.
  cut_scene::load_sound_banks(cpu, 0x0000080000004000ull, 28, 12);
}

void vi_8031DC80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Bit 9 of the mask is the link the scene's models are made on. The colour is the fog's, stored
  // by vi0501_Scene_OnEnter.
  cut_scene::draw_with_shadows<at::vi_8031DC80>(cpu, cpu.regs.gpr[3], at::erase_colors_vi0501, kCameraLinks);
}

// Rumble and a voice on frames 60, 70 and 85; a second sound on 98, 108
// and 123.
void fn_8031DD14(Cpu& cpu) {
  constexpr u32 self = at::fn_8031DD14;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = cut_scene::object_of(cpu, cpu.regs.gpr[3]);
  // The cues below test the frame this call has just reached, so it has to stay first.
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  const auto at_frame = [&cpu, camera](f64 f) { return cut_scene::camera_at_frame(cpu, camera, f); };
  // The shared rumble and sound come first, then one more sound chosen by frame. At frame 70 that
  // gives pattern 12, sound 140025 and sound 116; frames 60 and 85 end with 115 instead.
  if (at_frame(85.0) || at_frame(60.0) || at_frame(70.0)) {
    call_from<self, at::vi_8031C9B4>(cpu, {12, 0});
    call_from<self, at::lbAudioAx_800237A8, 0>(cpu, {140025, 127, 64});
    if (at_frame(60.0)) call_from<self, at::lbAudioAx_800237A8, 1>(cpu, {115, 127, 64});
    if (at_frame(70.0)) call_from<self, at::lbAudioAx_800237A8, 2>(cpu, {116, 127, 64});
    if (at_frame(85.0)) call_from<self, at::lbAudioAx_800237A8, 3>(cpu, {115, 127, 64});
  }
  if (at_frame(123.0) || at_frame(98.0) || at_frame(108.0))
    call_from<self, at::lbAudioAx_800237A8, 4>(cpu, {140040, 127, 64});
  // The end test comes last, so the cues of a frame are handled before the scene can end on it.
  cut_scene::end_at_last_camera_frame(cpu, camera);
}

// r3 = the enter record (kind, costume, -, copiers' costume, three kinds).
void vi0501_Scene_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::vi0501_Scene_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 enter = cpu.regs.gpr[3];
  call_from<self, at::lbAudioAx_800236DC>(cpu);
  call_from<self, at::efLib_Init>(cpu);
  call_from<self, at::efAsync_LoadSync>(cpu, {0});
  const u32 kind = rt::read8(cpu, enter);
  set_args(cpu, {kSceneFile, at::un_804D6F70, kSceneSymbol, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 0>(cpu);
  // The copiers take their animations from this scene archive, while the main fighter uses the
  // separate one for its kind, loaded next.
  rt::write32(cpu, at::un_804D6F74, cpu.regs.gpr[3]);
  set_args(cpu, {call_from<self, at::viGetCharAnimByIndex>(cpu, {kind}), 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 1>(cpu);
  // r3 is read directly after the load because the next call reuses it. un_8031D9F8 depends on
  // this word and on un_804D6F74.
  rt::write32(cpu, at::un_804D6F78, cpu.regs.gpr[3]);

  const u32 fog = cut_scene::make_fog<self, 0, 0>(cpu, 11, at::un_804D6F70).fog;
  cut_scene::keep_fog_colour(cpu, fog, at::erase_colors_vi0501);
  cut_scene::build_light<1, 1, 1>(cpu, at::un_804D6F70);
  cut_scene::build_camera<2, 2, 0>(cpu, {at::un_804D6F70, at::vi_8031DC80, 5, false, 0, at::fn_8031DD14}, 0.0);
  // The joint callback named here has no row in this table of ports; it is passed on by address
  // only.
  for (u32 i = 0; cut_scene::model_entry(cpu, at::un_804D6F70, i) != 0; ++i)
    cut_scene::make_model<self, cut_scene::kSole, 3, 2, 1>(cpu, cut_scene::model_entry(cpu, at::un_804D6F70, i),
                                                           kModelLink, 0.0, at::mn_8022EAE0, kModelPriority);
  // The first three arguments are bytes read from the record, but the last is the address enter +
  // 4, through which un_8031D9F8 reads the three kinds itself. The record must therefore stay in
  // place during the call.
  call_from<self, at::un_8031D9F8>(
      cpu, {rt::read8(cpu, enter), rt::read8(cpu, enter + 1), rt::read8(cpu, enter + 3), enter + 4});
  call_from<self, at::lbAudioAx_800237A8, 0>(cpu, {523, 127, 64});
  call_from<self, at::lbAudioAx_800237A8, 1>(cpu, {524, 127, 64});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Only the per-frame function is a shared body here; the other rows lead to the functions above. A
// new row has to go in at its place by address.
constexpr Port kPorts[] = {
    {at::un_8031D9E4, un_8031D9E4, kNone},
    {at::un_8031D9F8, un_8031D9F8, kNone},
    {at::vi_8031DC80, vi_8031DC80, kNone},
    {at::fn_8031DD14, fn_8031DD14, kNone},
    {at::vi0501_Scene_OnEnter, vi0501_Scene_OnEnter, kNone},
    {at::vi0501_Scene_OnFrame, cut_scene_frame, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi0501
