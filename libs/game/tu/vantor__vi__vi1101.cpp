// Cut-scene vi1101: the enter record's fighter meets kind 8 and, once kind
// 7 is unlocked, kind 7 too; the camera comes from one of two scene
// descriptions by the same test, and its animation cues rumble and sounds.
#include "game/port.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/cut_scene_frame.h"
#include "game/shared/cut_scene_steps.h"
#include "game/shared/stage_cut_scene.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_vi_vi1101 {
namespace {

namespace at {
// Stages a main fighter in slot 0 with one or two guests, the second depending on an unlock test.
// vi1101_Scene_OnEnter loads two scene descriptions from one archive, takes light and models from
// the first and the camera from whichever the test picks, then calls un_8031F294 for the stage,
// the fighters and the sound. The test is made again there and in the camera's frame callback, so
// camera, guests and cues agree as long as its answer stays the same.
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetFlagsBit5 = 0x800359A8;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 grLib_801C9A10 = 0x801C9A10;
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 un_8031F294 = 0x8031F294;
constexpr u32 fn_8031F548 = 0x8031F548;
constexpr u32 fn_8031F56C = 0x8031F56C;
constexpr u32 fn_8031F600 = 0x8031F600;
constexpr u32 vi1101_Scene_OnEnter = 0x8031F714;
constexpr u32 vi1101_Scene_OnFrame = 0x8031F960;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 un_80400200 = 0x80400200;  // start position, two stage points, names
constexpr u32 un_804D5B08 = 0x804D5B08;  // the erase colour
constexpr u32 un_804D6FC0 = 0x804D6FC0;  // scene description A
constexpr u32 un_804D6FC4 = 0x804D6FC4;  // scene description B
constexpr u32 un_804D6FC8 = 0x804D6FC8;  // the slot-0 kind's animation archive
constexpr u32 un_804D6FCC = 0x804D6FCC;  // the scene archive
// Two consecutive words: slot 1's fighter at +0 and slot 2's at +4, the latter written only when
// kind 7 is unlocked.
constexpr u32 un_804D6FD0 = 0x804D6FD0;  // the fighters of slots 1 and 2
}  // namespace at

constexpr u32 kStartPosition = at::un_80400200;
// A position is three singles, 12 bytes. The two points sit at the same offsets here as in the
// stage's table they are copied to, +0x0C and +0x18.
constexpr u32 kSecondPoint = at::un_80400200 + 0x0C, kThirdPoint = at::un_80400200 + 0x18;
constexpr u32 kSceneFile = at::un_80400200 + 0x24, kSymbolA = at::un_80400200 + 0x30;
constexpr u32 kSymbolB = at::un_80400200 + 0x40;
constexpr u32 kStage = 31, kMainDemoSet = 3, kMainCreation = 8, kGuestDemoSet = 5, kGuestCreation = 10;
constexpr u32 kLateKind = 7, kGuestKind = 8;
constexpr u32 kMusic = 85;
constexpr u32 kModelLink = 9, kModelPriority = 23;
constexpr u64 kCameraLinks = 0x281;  // links 0, 7 and 9
constexpr f64 kPoseFrame = 432.0;

// One of the guests of slots 1 and 2 (K = 1, 2: its call sites): posed
// once at frame 432 to place its stage point, then rewound to frame 0.
template <u32 Self, u32 K>
void set_up_guest(Cpu& cpu, u32 slot, u32 kind, u32 holder, u32 point_entry, u32 point_source) {
  // The last template number is the call site within Self. Steps that slot 0 also takes use K, as
  // slot 0 has 0; calls made for guests alone start at K - 1. The animation request is made twice
  // per guest, so K = 1 uses sites 0 and 1, and K = 2 uses 2 and 3.
  cut_scene::fill_slot<Self, K>(cpu, slot, kind, rt::read32(cpu, at::un_804D6FCC), kGuestDemoSet, 0, 0.0);
  call_from<Self, at::Player_80032768, K>(cpu, {slot, kStartPosition});
  call_from<Self, at::Player_SetFlagsBit5, K - 1>(cpu, {slot, 1});
  call_from<Self, at::Player_80036F34, K>(cpu, {slot, kGuestCreation});
  rt::write32(cpu, holder, call_from<Self, at::Player_GetEntity, K - 1>(cpu, {slot}));
  const u32 joint = cut_scene::object_of(cpu, rt::read32(cpu, holder));
  set_fpr(cpu.regs, 1, kPoseFrame);
  call_from<Self, at::TUL_JObjReqAnimAll, 2 * (K - 1)>(cpu, {joint});
  call_from<Self, at::TUL_JObjAnimAll, K - 1>(cpu, {joint});
  // This helper enters no frame of its own: the 12 bytes at sp + 8 belong to the caller's 72-byte
  // frame, and the two guests use them in turn.
  const u32 local = cpu.regs.gpr[1] + 8;
  // The stage point comes from the fixed table; nothing is read from the posed joint.
  copy_words(cpu, local, point_source, 12);
  copy_words(cpu, point_entry, local, 12);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::TUL_JObjReqAnimAll, 2 * (K - 1) + 1>(cpu, {joint});
}

// r3 = the slot-0 kind, r4 = its costume.
void un_8031F294(Cpu& cpu) {
  constexpr u32 self = at::un_8031F294;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 kind = cpu.regs.gpr[3];
  const u32 costume = cpu.regs.gpr[4];
  stage_cut_scene::set_up_stage(cpu, kStage, 0);
  cut_scene::init_players<self>(cpu);
  cut_scene::fill_slot<self, 0>(cpu, 0, kind, rt::read32(cpu, at::un_804D6FC8), kMainDemoSet, costume, 1.0);
  cut_scene::place_and_create<self, 0>(cpu, 0, kStartPosition, kMainCreation);
  // Fetched once for both guests: slot 1 fills the second entry and slot 2 the third. With kind 7
  // locked, slot 2, its holder word and the third entry are not touched here.
  const u32 points = call_from<self, at::grLib_801C9A10>(cpu);
  set_up_guest<self, 1>(cpu, 1, kGuestKind, at::un_804D6FD0, points + 0x0C, kSecondPoint);
  if (call_from<self, at::gm_IsCKindUnlocked>(cpu, {kLateKind}) != 0)
    set_up_guest<self, 2>(cpu, 2, kLateKind, at::un_804D6FD0 + 4, points + 0x18, kThirdPoint);

  call_from<self, at::lbAudioAx_80026F2C>(cpu, {28});
  call_from<self, at::lbAudioAx_80026E84>(cpu, {kind});
  // The call returns a 64-bit mask, high word in r3 and low word in r4. 0x00200000 is bit 21 of
  // the high word, so bit 53 of the mask is added to the kind's own bits. Both halves are saved
  // before r3 is reused.
  const u32 high = cpu.regs.gpr[3] | 0x00200000u;
  const u32 low = cpu.regs.gpr[4];
  // r4 keeps the mask's low word from the call above: the mask goes in r5:r6.
  cpu.regs.gpr[3] = 12;
  // By the calling convention a 64-bit argument starts in an odd-numbered register, so after the
  // 12 in r3 it skips r4.
  cpu.regs.gpr[5] = high;
  cpu.regs.gpr[6] = low;
  call_guest_at_bl_or_last<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);
  call_from<self, at::lbAudioAx_80027648>(cpu);
}

void fn_8031F56C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cut_scene::draw_with_shadows<at::fn_8031F56C>(cpu, cpu.regs.gpr[3], at::un_804D5B08, kCameraLinks);
}

// Rumble and sound 521 on frames 170 and 190, sound 522 on 241 and 271; the
// first of each pair only with kind 7 unlocked.
void fn_8031F600(Cpu& cpu) {
  constexpr u32 self = at::fn_8031F600;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = cut_scene::object_of(cpu, cpu.regs.gpr[3]);
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  const auto at_frame = [&cpu, camera](f64 f) {
    return cut_scene::camera_at_frame(cpu, camera, f);
  };
  // The frame test comes first, so the unlock call is made just on the cue's frame. With kind 7
  // locked, the cues at 190 and 271 are the ones left.
  if (at_frame(170.0) && call_from<self, at::gm_IsCKindUnlocked, 0>(cpu, {kLateKind}) != 0) {
    call_from<self, at::vi_8031C9B4, 0>(cpu, {13, 0});
    call_from<self, at::lbAudioAx_800237A8, 0>(cpu, {521, 127, 64});
  }
  if (at_frame(190.0)) {
    call_from<self, at::vi_8031C9B4, 1>(cpu, {13, 0});
    call_from<self, at::lbAudioAx_800237A8, 1>(cpu, {521, 127, 64});
  }
  if (at_frame(241.0) && call_from<self, at::gm_IsCKindUnlocked, 1>(cpu, {kLateKind}) != 0)
    call_from<self, at::lbAudioAx_800237A8, 2>(cpu, {522, 127, 64});
  if (at_frame(271.0)) call_from<self, at::lbAudioAx_800237A8, 3>(cpu, {522, 127, 64});
  cut_scene::end_at_last_camera_frame(cpu, camera);
}

// r3 = the enter record: the slot-0 kind at +0, its costume at +1.
void vi1101_Scene_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::vi1101_Scene_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 enter = cpu.regs.gpr[3];
  cut_scene::start_sound_and_effects<self>(cpu, kMusic);
  const u32 kind = rt::read8(cpu, enter);

  // One load fills both descriptions: the file name is followed by two pairs of destination and
  // symbol, then the closing 0.
  set_args(cpu, {kSceneFile, at::un_804D6FC0, kSymbolA, at::un_804D6FC4, kSymbolB, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 0>(cpu);
  rt::write32(cpu, at::un_804D6FCC, cpu.regs.gpr[3]);
  set_args(cpu, {call_from<self, at::viGetCharAnimByIndex>(cpu, {kind}), 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 1>(cpu);
  rt::write32(cpu, at::un_804D6FC8, cpu.regs.gpr[3]);

  cut_scene::build_light<0, 0, 0>(cpu, at::un_804D6FC0);
  // Holds the address of the word that points to the description, not the description itself, so
  // the load above must have filled that word.
  const u32 camera_scene =
      call_from<self, at::gm_IsCKindUnlocked>(cpu, {kLateKind}) != 0 ? at::un_804D6FC0 : at::un_804D6FC4;
  cut_scene::build_camera<1, 1, 0>(cpu, {camera_scene, at::fn_8031F56C, 5, false, 0, at::fn_8031F600}, 0.0);
  // The models come from description A even when the camera uses B; the walk ends at the first
  // null entry.
  for (u32 i = 0; cut_scene::model_entry(cpu, at::un_804D6FC0, i) != 0; ++i)
    cut_scene::make_model<self, cut_scene::kSole, 2, 1, 1>(cpu, cut_scene::model_entry(cpu, at::un_804D6FC0, i),
                                                           kModelLink, 0.0, at::fn_8031F548, kModelPriority);
  // Must follow both loads, whose stored archive addresses the fighters' slots read. The record is
  // read through the saved pointer because the calls above have overwritten r3.
  call_from<self, at::un_8031F294>(cpu, {rt::read8(cpu, enter), rt::read8(cpu, enter + 1)});
  call_from<self, at::lbAudioAx_80024E50, 1>(cpu, {0});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::un_8031F294, un_8031F294, kNone},
    {at::fn_8031F548, animate_attached_joint, kNone},
    {at::fn_8031F56C, fn_8031F56C, kNone},
    {at::fn_8031F600, fn_8031F600, kNone},
    {at::vi1101_Scene_OnEnter, vi1101_Scene_OnEnter, kNone},
    {at::vi1101_Scene_OnFrame, cut_scene_frame, kNone},
};
// Entries must rise by guest address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi1101
