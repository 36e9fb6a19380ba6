// The all-star intro: one fighter standing in a posed, animated set with its
// own camera, lights, fog and music; the scene ends by itself after the
// set's proc has run 141 times.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_translation_steps.h"

namespace korv::game::tu::u_vantor_gm_gm_186E {
namespace {

namespace at {
// These are guest addresses, not host pointers. The function entries serve as call targets, as
// callback values handed to the guest and as keys in kPorts, while the lbl_ and Kind entries are
// data read through rt::read.
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_SetModelScale = 0x80033B3C;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_80186EFC = 0x80186EFC;
constexpr u32 fn_80186F6C = 0x80186F6C;
constexpr u32 fn_801873F0 = 0x801873F0;
constexpr u32 fn_80187494 = 0x80187494;
constexpr u32 fn_801874FC = 0x801874FC;
constexpr u32 fn_80187714 = 0x80187714;
constexpr u32 gm_Scene_IntroAllstar_OnFrame = 0x8018776C;
constexpr u32 gm_Scene_IntroAllstar_OnEnter = 0x801877A8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 lbl_803D9498 = 0x803D9498;
constexpr u32 lbl_804736B0 = 0x804736B0;
constexpr u32 lbl_804D6610 = 0x804D6610;
constexpr u32 lbl_804D6614 = 0x804D6614;
constexpr u32 lbl_804D6618 = 0x804D6618;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// The scene record lbl_804736B0.
constexpr u32 kEndFlag = at::lbl_804736B0 + 0x0;
// Starts at 0 on enter and stops rising at kLastCount, because the run that raises kEndFlag leaves
// it unwritten.
constexpr u32 kFrameCount = at::lbl_804736B0 + 0x4;
// This and the next field hold joint pointers that fn_801874FC fills through find_joint; the two
// procs read them on each run, so the set has to be built before either proc runs.
constexpr u32 kAnchorJoint = at::lbl_804736B0 + 0x8;  // joint 5 of the set
constexpr u32 kLoopJoint = at::lbl_804736B0 + 0xC;    // joint 6, restarted every frame
// Runs 1 to 140 take the count from 0 to 140; run 141 finds 140 and raises the end flag.
constexpr i32 kLastCount = 140;

// The copied enter record lbl_804D6618.
constexpr u32 kFighterKind = at::lbl_804D6618 + 0x0;
constexpr u32 kCostume = at::lbl_804D6618 + 0x4;

// Guest data of the unit: the scene file's name and its public symbol's.
constexpr u32 kFileName = 0x804D40D0;
constexpr u32 kSymbolName = 0x803D9738;

// The scene data (the public symbol).
constexpr u32 kModelSets = 0x0;
// Like kModelSets and kFogs, this field points to an array of pointers whose first entry is used,
// hence the nested reads. kLights is read once, and its value goes whole to the light loader.
constexpr u32 kCameras = 0x4;
constexpr u32 kLights = 0x8;
constexpr u32 kFogs = 0xC;

// 0x801 is 0x800 + 0x1, bits 11 and 0. The set and the fog are linked at 11 and the lights at 0,
// so moving one of them to another link means changing this mask too.
constexpr u64 kCameraLinks = 0x801;  // links 0 and 11
constexpr u32 kMusic = 45;

// The unit's copy of the joint header's texts; the placement table doubles
// as the null-vector message.
constexpr JointHeaderTexts kJointTexts{0x804D40C0, 0x804D40C8, 0};
// The same address is read as floats by fn_80186F6C and passed as text to the vector helpers.
constexpr u32 kVectorText = at::lbl_803D9498;

// The per-kind placement table: translation offsets, then scales.
constexpr u32 kPlacementSize = 24;
// A row holds six floats: x, y, z offsets at 0, 4, 8 and x, y, z scales at 12, 16, 20.
constexpr u32 kPlacementScale = 0xC;

// Joint indices within the set's tree, looked up one at a time by fn_801874FC.
constexpr u32 kHiddenJoints[2] = {58, 59};
constexpr f64 kOutOfView = 10000.0;
constexpr u32 kTranslateZLine = 962;
// One entry per scale axis, in x, y, z order.
constexpr u32 kScaleLines[3] = {776, 791, 806};
constexpr u32 kScaleGetLine = 823, kScaleSetLine = 760;  // and the next, the vector

// Valid once OnEnter has passed the address of this slot to the archive loader; the camera, light,
// set and fog steps all come after that call.
u32 scene_data(Cpu& cpu) { return rt::read32(cpu, at::lbl_804D6614); }
u32 object_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }

// jobj_set_translate_z of the unit: the joint moved out of view.
template <u32 Self, u32 K>
void jobj_set_translate_z(Cpu& cpu, u32 joint) {
  // The translation is three 4-byte floats, so + 8 is z; x and y keep their values.
  set_joint_single<Self, K, K>(cpu, kJointTexts, joint, tul_jobj::translate + 8, kOutOfView, kTranslateZLine);
}

// The set's proc: joint 6 back to frame 0, the set advanced, the frames counted.
void fn_80186EFC(Cpu& cpu) {
  constexpr u32 self = at::fn_80186EFC;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The root is taken from r3 before the first call, since calls reuse that register.
  const u32 joint = object_of(cpu, cpu.regs.gpr[3]);
  // The frame number travels in f1, outside the integer argument list, so it has to be set right
  // before the call.
  set_fpr(cpu.regs, 1, 0.0);
  // The request goes to joint 6 alone and comes before the pass over the whole tree, so that pass
  // shows joint 6 at frame 0 while the rest moves on.
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {rt::read32(cpu, kLoopJoint)});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {joint});
  const i32 count = i32(rt::read32(cpu, kFrameCount));
  // Once the limit is reached, later runs just write the flag again until OnFrame acts on it.
  if (count >= kLastCount)
    rt::write32(cpu, kEndFlag, 1);
  else
    rt::write32(cpu, kFrameCount, u32(count + 1));
}

// The fighter's proc: stood at the anchor joint with the kind's offset and
// scale, and a partner fighter beside it.
void fn_80186F6C(Cpu& cpu) {
  constexpr u32 self = at::fn_80186F6C;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // Scratch vector inside this function's own guest stack frame: 12 bytes from 0x10, within the 56
  // reserved.
  const u32 v = cpu.regs.gpr[1] + 0x10;
  const u32 root = object_of(cpu, cpu.regs.gpr[3]);
  // The anchor is read again on each run, so the fighter follows it if the set's animation moves
  // it.
  get_joint_translation<self, 0>(cpu, kJointTexts, kVectorText, rt::read32(cpu, kAnchorJoint), v);
  store_f32(cpu, v, ppc::fsubs(f32_at(cpu, v), 7.0));
  // The kind must have a row in the table. Kind 3, for example, starts 3 * 24 = 72 bytes in, with
  // its offsets at 72 and its scales at 84.
  const u32 place = at::lbl_803D9498 + kPlacementSize * rt::read32(cpu, kFighterKind);
  // Adds x, y and z in turn. With an anchor x of 10 and a row offset of 1, the fighter stands at
  // 10 - 7 + 1 = 4.
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, v + i, ppc::fadds(f32_at(cpu, v + i), f32_at(cpu, place + i)));
  set_joint_translation<self, 0, 2>(cpu, kJointTexts, kVectorText, root, v);
  const u32 scale = place + kPlacementScale;
  // The scales replace the root's values instead of multiplying them, so repeated runs do not
  // build up.
  set_joint_single<self, 1, 4>(cpu, kJointTexts, root, tul_jobj::scale, f32_at(cpu, scale), kScaleLines[0]);
  set_joint_single<self, 2, 5>(cpu, kJointTexts, root, tul_jobj::scale + 4, f32_at(cpu, scale + 4), kScaleLines[1]);
  set_joint_single<self, 3, 6>(cpu, kJointTexts, root, tul_jobj::scale + 8, f32_at(cpu, scale + 8), kScaleLines[2]);

  // Asks for the second entity of slot 0. Zero means there is no partner, and the fighter itself
  // is already placed by then.
  const u32 partner = call_from<self, at::Player_GetEntityAtIndex>(cpu, {0, 1});
  if (partner == 0) return;
  const u32 partner_root = object_of(cpu, partner);
  // Starts from the fighter's final position, so the kind's offset carries over to the partner. A
  // root at (10, 0, 20) puts the partner at (13, 4, 15).
  get_joint_translation<self, 7>(cpu, kJointTexts, kVectorText, root, v);
  store_f32(cpu, v, ppc::fadds(f32_at(cpu, v), 3.0));
  store_f32(cpu, v + 8, ppc::fsubs(f32_at(cpu, v + 8), 5.0));
  store_f32(cpu, v + 4, ppc::fadds(f32_at(cpu, v + 4), 4.0));
  set_joint_translation<self, 4, 9>(cpu, kJointTexts, kVectorText, partner_root, v);
  // The partner takes the fighter's scale as just written, not a table row of its own.
  get_joint_vector3<self, 11>(cpu, kJointTexts, root, tul_jobj::scale, v, kScaleGetLine, kScaleGetLine + 1,
                              kVectorText);
  set_joint_vector3<self, 5, 13>(cpu, kJointTexts, partner_root, tul_jobj::scale, v, kScaleSetLine, kScaleSetLine + 1,
                                 kVectorText);
}

// The fighter in slot 0, kind and costume from the enter record; r3 = its proc.
void fn_801873F0(Cpu& cpu) {
  constexpr u32 self = at::fn_801873F0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::ftDemo_ObjAllocInit>(cpu);
  call_from<self, at::Player_InitAllPlayers>(cpu);
  // Needs the archive result saved in lbl_804D6610, so the scene file has to be loaded before this
  // function is called.
  call_from<self, at::Player_80036E20>(cpu, {rt::read32(cpu, kFighterKind), rt::read32(cpu, at::lbl_804D6610), 1});
  call_from<self, at::Player_SetPlayerCharacter>(cpu, {0, rt::read32(cpu, kFighterKind)});
  call_from<self, at::Player_SetCostumeId>(cpu, {0, rt::read32(cpu, kCostume)});
  call_from<self, at::Player_SetPadPort>(cpu, {0, 0});
  call_from<self, at::Player_SetSlottype>(cpu, {0, 2});
  // The facing direction and, below, the model scale are passed in f1; each is set directly before
  // its call so that no other call can change it.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::Player_SetFacingDirection>(cpu, {0});
  set_fpr(cpu.regs, 1, 1.0);
  call_from<self, at::Player_SetModelScale>(cpu, {0});
  call_from<self, at::Player_80036F34>(cpu, {0, 6});
  const u32 entity = call_from<self, at::Player_GetEntity>(cpu, {0});
  // The result stays in r3 as this function's return value, which is why its kPorts entry is kR3.
  // A call added after this one would replace it.
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {entity, at::fn_80186F6C, 22});
}

// The camera's render callback; the pass mask is written again each render.
void fn_80187494(Cpu& cpu) {
  constexpr u32 self = at::fn_80187494;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // On zero no camera was made current, so both the drawing and the matching TUL_CObjEndCurrent
  // are skipped.
  if (call_from<self, at::TUL_CObjSetCurrent>(cpu, {object_of(cpu, gobj)}) == 0) return;
  // Registers are set by hand because r4 is not written here; a list of arguments would fill it. A
  // step added in between that touches r4 could change what the callee receives.
  cpu.regs.gpr[3] = gobj;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 1;
  call_guest_at_bl_or_last<self, at::Camera_800313E0>(cpu);
  // Written before the call below, which is given this object and so finds the mask in place.
  rt::write64(cpu, gobj + tul_gobj::gx_link_mask, kCameraLinks);
  call_from<self, at::TUL_GObj_80390ED0>(cpu, {gobj, 7});
  call_from<self, at::TUL_CObjEndCurrent>(cpu);
}

// lb_80011E24's joint lookup of the tree: joint `index` into `slot`.
template <u32 Self, u32 K>
void find_joint(Cpu& cpu, u32 tree, u32 slot, u32 index) {
  // The callee takes a variable argument list: pairs of slot and index, closed by -1. The PowerPC
  // calling convention uses a condition bit to tell such callees whether float arguments were
  // passed, so it is cleared here.
  set_args(cpu, {tree, slot, index, 0xFFFFFFFF});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<Self, at::lb_80011E24, K>(cpu);
}

// The set: its model object, its proc, posed at frame 0, two parts moved out
// of view and the anchor and looping joints kept.
void fn_801874FC(Cpu& cpu) {
  constexpr u32 self = at::fn_801874FC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // One guest stack word serves both hidden-joint lookups, so each joint is used before the next
  // lookup overwrites it.
  const u32 slot = cpu.regs.gpr[1] + 8;
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {14, 15, 0});
  // Follows the array to its first set; the first word of that set is the joint description loaded
  // next.
  const u32 set = rt::read32(cpu, rt::read32(cpu, scene_data(cpu) + kModelSets));
  const u32 tree = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, set)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), tree});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 11, 0});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_80186EFC, 0});
  call_from<self, at::gm_8016895C>(cpu, {tree, rt::read32(cpu, rt::read32(cpu, scene_data(cpu) + kModelSets)), 0});
  // Frame 0 is requested and applied before the hidden joints are moved, so this posing pass
  // cannot overwrite their new z.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {tree});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {tree});
  find_joint<self, 0>(cpu, tree, slot, kHiddenJoints[0]);
  jobj_set_translate_z<self, 0>(cpu, rt::read32(cpu, slot));
  find_joint<self, 1>(cpu, tree, slot, kHiddenJoints[1]);
  jobj_set_translate_z<self, 1>(cpu, rt::read32(cpu, slot));
  // These two lookups write straight into the scene record instead of the stack word, because the
  // procs need the joints after this function has returned.
  find_joint<self, 2>(cpu, tree, kAnchorJoint, 5);
  find_joint<self, 3>(cpu, tree, kLoopJoint, 6);
}

// The match-world services the fighter needs outside a match.
void fn_80187714(Cpu& cpu) {
  // OnEnter runs this before it loads the scene file or creates an object.
  constexpr u32 self = at::fn_80187714;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::Camera_Init>(cpu, {6});
  call_from<self, at::lb_8000FCDC>(cpu);
  call_from<self, at::mpColl_80041C78>(cpu);
  call_from<self, at::Ground_801C0378>(cpu, {64});
  call_from<self, at::Stage_802251E8>(cpu, {0, 0});
  call_from<self, at::Stage_8022524C>(cpu);
  call_from<self, at::Item_80266FA8>(cpu);
  call_from<self, at::Item_80266FCC>(cpu);
  call_from<self, at::efLib_Init>(cpu);
  call_from<self, at::efAsync_LoadSync>(cpu, {0});
}

void gm_Scene_IntroAllstar_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_IntroAllstar_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Polls the flag raised by the set's proc; until then a frame does nothing here.
  if (rt::read32(cpu, kEndFlag) == 0) return;
  // Hands back the value that the loader returned on enter.
  call_from<self, at::lbArchive_80016EFC>(cpu, {rt::read32(cpu, at::lbl_804D6610)});
  call_from<self, at::lbAudioAx_800236DC>(cpu);
  call_from<self, at::gm_801A4B60>(cpu);
}

// r3 = the enter record (fighter kind, costume).
void gm_Scene_IntroAllstar_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_IntroAllstar_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 enter = cpu.regs.gpr[3];
  // The record outlives the scene, so a flag left from an earlier run would end the new one on its
  // first OnFrame.
  rt::write32(cpu, kEndFlag, 0);
  rt::write32(cpu, kFrameCount, 0);
  // Kind and costume are copied because the fighter's proc still reads the kind on later frames,
  // when r3 no longer points at the enter record.
  rt::write32(cpu, kFighterKind, rt::read32(cpu, enter));
  rt::write32(cpu, kCostume, rt::read32(cpu, enter + 4));
  call_from<self, at::fn_80187714>(cpu);

  // Another variable argument list: after the file name come a destination slot and its symbol
  // name, closed by 0.
  set_args(cpu, {kFileName, at::lbl_804D6614, kSymbolName, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_80016DBC>(cpu);
  rt::write32(cpu, at::lbl_804D6610, cpu.regs.gpr[3]);

  // The trailing template number tells apart calls from this function to the same target:
  // GObj_Create is 0 for the camera, 1 for the lights and 2 for the fog.
  const u32 camera_gobj = call_from<self, at::GObj_Create, 0>(cpu, {19, 20, 0});
  const u32 camera =
      call_from<self, at::TUL_CObjLoadDesc>(cpu, {rt::read32(cpu, rt::read32(cpu, scene_data(cpu) + kCameras))});
  call_from<self, at::TUL_GObjObject_80390A70, 0>(cpu, {camera_gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<self, at::GObj_SetupGXLinkMax>(cpu, {camera_gobj, at::fn_80187494, 8});
  // Gives the mask a value before the first render; fn_80187494 then rewrites it.
  rt::write64(cpu, camera_gobj + tul_gobj::gx_link_mask, kCameraLinks);

  const u32 lights_gobj = call_from<self, at::GObj_Create, 1>(cpu, {11, 3, 0});
  const u32 lights = call_from<self, at::lb_80011AC4>(cpu, {rt::read32(cpu, scene_data(cpu) + kLights)});
  call_from<self, at::TUL_GObjObject_80390A70, 1>(cpu, {lights_gobj, rt::read8(cpu, at::TUL_GObj_LightKind), lights});
  // Link 0 is the low bit of kCameraLinks.
  call_from<self, at::GObj_SetupGXLink, 0>(cpu, {lights_gobj, at::TUL_GObj_LObjCallback, 0, 0});

  // Has to precede fn_801873F0, whose proc reads the anchor joint stored here.
  call_from<self, at::fn_801874FC>(cpu);

  const u32 fog_gobj = call_from<self, at::GObj_Create, 2>(cpu, {14, 15, 0});
  const u32 fog =
      call_from<self, at::TUL_FogLoadDesc>(cpu, {rt::read32(cpu, rt::read32(cpu, scene_data(cpu) + kFogs))});
  call_from<self, at::TUL_GObjObject_80390A70, 2>(cpu, {fog_gobj, rt::read8(cpu, at::TUL_GObj_FogKind), fog});
  // Shares link 11 with the set, so the same camera bit covers both.
  call_from<self, at::GObj_SetupGXLink, 1>(cpu, {fog_gobj, at::TUL_GObj_FogCallback, 11, 0});

  call_from<self, at::fn_801873F0>(cpu);
  call_from<self, at::lbAudioAx_80023F28>(cpu, {kMusic});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kR3 = rt::return_kind::r3;

// Pairs each guest address with its host function and the register that carries its result. A
// function that starts or stops returning a value needs its kind changed here.
constexpr Port kPorts[] = {
    {at::fn_80186EFC, fn_80186EFC, kNone},
    {at::fn_80186F6C, fn_80186F6C, kNone},
    {at::fn_801873F0, fn_801873F0, kR3},
    {at::fn_80187494, fn_80187494, kNone},
    {at::fn_801874FC, fn_801874FC, kNone},
    {at::fn_80187714, fn_80187714, kNone},
    {at::gm_Scene_IntroAllstar_OnFrame, gm_Scene_IntroAllstar_OnFrame, kNone},
    {at::gm_Scene_IntroAllstar_OnEnter, gm_Scene_IntroAllstar_OnEnter, kNone},
};
// Stops the build if a new entry is placed out of address order.
static_assert(ascending(kPorts));

}  // namespace

// The one name outside the inner namespace; the functions above are reached through the table it
// registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_186E
