// The trophy fall after a single-player run: the fighter descends beside
// its trophy and a scene model, captured into a fading layer and a trail of
// the whole picture, until the model camera's animation ends and the next
// phase of the ending starts; and the trophy look-up and scene exit that
// later phases use.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_gm_gmregtyfall {
namespace {

namespace at {
// These constants are guest addresses in ascending order. The entries up to the 0x8038... and
// 0x803A... ranges are functions to call; the ones from gm_803DB2C8 on are data to read and write.
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 Player_80031EBC = 0x80031EBC;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_80032A04 = 0x80032A04;
constexpr u32 Player_80032BB0 = 0x80032BB0;
constexpr u32 Player_SetScale = 0x80032C38;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_80036CF0 = 0x80036CF0;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036EA0 = 0x80036EA0;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 gm_80160474 = 0x80160474;
constexpr u32 gm_801604DC = 0x801604DC;
constexpr u32 gm_80160564 = 0x80160564;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_GetCurrentSceneEnterData = 0x801A4B90;
constexpr u32 gm_GetCurrentSceneExitData = 0x801A4B9C;
constexpr u32 gm_801A659C = 0x801A659C;
constexpr u32 gm_801A6630 = 0x801A6630;
constexpr u32 fn_801A6664 = 0x801A6664;
constexpr u32 fn_801A6844 = 0x801A6844;
constexpr u32 fn_801A6868 = 0x801A6868;
constexpr u32 gm_801A68D8 = 0x801A68D8;
constexpr u32 fn_801A6A48 = 0x801A6A48;
constexpr u32 fn_801A6ACC = 0x801A6ACC;
constexpr u32 fn_801A6B6C = 0x801A6B6C;
constexpr u32 fn_801A6C30 = 0x801A6C30;
constexpr u32 gm_801A6C54 = 0x801A6C54;
constexpr u32 fn_801A6D78 = 0x801A6D78;
constexpr u32 gm_801A6DC0 = 0x801A6DC0;
constexpr u32 gm_801A6EE4 = 0x801A6EE4;
constexpr u32 gm_Scene_ToyFall_OnEnter = 0x801A7070;
constexpr u32 gm_Scene_ToyFall_OnFrame = 0x801A79D4;
constexpr u32 gm_801A7B00 = 0x801A7B00;
constexpr u32 gm_801BEFB0 = 0x801BEFB0;
constexpr u32 gm_801BEFD0 = 0x801BEFD0;
constexpr u32 gm_801BF010 = 0x801BF010;
constexpr u32 gm_801BF050 = 0x801BF050;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 mn_8022F0F0 = 0x8022F0F0;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 Toy_803102D0 = 0x803102D0;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 TUL_ImageDescCopyFromEFB = 0x80361374;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjGXLink_8039084C = 0x8039084C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SObjLib_803A4740 = 0x803A4740;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
constexpr u32 TUL_SObjLib_803A49E0 = 0x803A49E0;
constexpr u32 TUL_SObjLib_803A54EC = 0x803A54EC;
constexpr u32 TUL_SObjLib_803A55DC = 0x803A55DC;
constexpr u32 gm_803DB2C8 = 0x803DB2C8;
constexpr u32 gm_803DB2D4 = 0x803DB2D4;
// A table of single floats indexed by character kind: kind 2 reads 0x803DB2EC + 8 = 0x803DB2F4.
// The fighter, the trophy model and the scene model all take their scale from it.
constexpr u32 gm_803DB2EC = 0x803DB2EC;
// The fighter camera's two capture pairs, 2 * 48 = 96 bytes, so they end at 0x80480958, below the
// model camera's pairs at gm_80480964.
constexpr u32 gm_804808F8 = 0x804808F8;
constexpr u32 gm_80480964 = 0x80480964;
constexpr u32 gm_804809D0 = 0x804809D0;
constexpr u32 gm_804D6740 = 0x804D6740;
constexpr u32 gm_804D6744 = 0x804D6744;
constexpr u32 gm_804D6748 = 0x804D6748;
constexpr u32 gm_804D674C = 0x804D674C;
// The fade level of the fighter layer. It is wider than an alpha byte on purpose of the
// arithmetic: values above 255 are shown as 255, which delays the visible fade.
constexpr u32 gm_804D6750 = 0x804D6750;
constexpr u32 gm_804D6754 = 0x804D6754;
constexpr u32 gm_804D6758 = 0x804D6758;
// Which of the two fighter pairs is captured next, 0 or 1. The camera's render reads it and the
// trophy's proc flips it.
constexpr u32 gm_804D675C = 0x804D675C;
constexpr u32 gm_804D6760 = 0x804D6760;
constexpr u32 gm_804D6768 = 0x804D6768;
constexpr u32 gm_804D676C = 0x804D676C;
constexpr u32 gm_804D6770 = 0x804D6770;
constexpr u32 gm_804D6774 = 0x804D6774;
constexpr u32 gm_804D6778 = 0x804D6778;
constexpr u32 gm_804D677C = 0x804D677C;
constexpr u32 gm_804D6780 = 0x804D6780;
// The same 0 or 1 choice for the two whole-picture descriptors, flipped only when the trail is
// rebuilt.
constexpr u32 gm_804D6784 = 0x804D6784;
constexpr u32 gm_804D6788 = 0x804D6788;
constexpr u32 gm_804D6790 = 0x804D6790;
constexpr u32 gm_804D6794 = 0x804D6794;
constexpr u32 gm_804D6798 = 0x804D6798;
constexpr u32 gm_804D679C = 0x804D679C;
constexpr u32 gm_804D67A0 = 0x804D67A0;
constexpr u32 gm_804D67A4 = 0x804D67A4;
constexpr u32 gm_804D67A8 = 0x804D67A8;
constexpr u32 gm_804D67AC = 0x804D67AC;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 TUL_SObjLib_804D7960 = 0x804D7960;  // the sprite object kind
}  // namespace at

// Guest data of the unit.
constexpr u32 kStartHeight = at::gm_803DB2C8 + 4;  // y of the start position
constexpr u32 kStopHeight = at::gm_803DB2D4 + 4;
constexpr u32 kTrailColour = 0x804D4278;  // R, G, B bytes
constexpr u32 kRotationFactor = 0x804DAA08;
constexpr u32 kScaleNumerator = 0x804DAA0C;  // also the fighter's facing
constexpr u32 kFighterShade = 0x804DAA14;
constexpr JointHeaderTexts kJointTexts{0x804D427C, 0x804D4284, 0x803DB370};

// File and symbol names.
constexpr u32 kCommonFile = 0x803DB398;
constexpr u32 kCommonSymbols[4] = {0x803DB3A4, 0x803DB3B4, 0x803DB3C4, 0x803DB3D4};
constexpr u32 kSceneFile = 0x803DB3E0, kSceneSymbol = 0x803DB3F0;
constexpr u32 kSetFileFirst = 0x803DB3FC, kSetFileSecond = 0x803DB40C, kSetFileOther = 0x803DB41C;

// The scene data record: the camera set (descriptor, the word holding its
// animation), the light list.
constexpr u32 kSceneCameraSet = 0x04, kSceneLights = 0x08;

// Image descriptors (24 bytes): a capture pair is colour, then depth.
constexpr u32 kDescriptorSize = 24, kPairSize = 48;
constexpr u32 kImageWidth = 490, kImageHeight = 480;
constexpr u32 kColourFormat = 5, kDepthFormat = 22;
constexpr u32 kCaptureFormat = 60;

// TUL_SObj: position and colour.
constexpr u32 kSpriteX = 0x10, kSpriteY = 0x14, kSpriteColour = 0x3C, kSpriteAlpha = 0x3F;
constexpr f64 kLayerX = 60.0, kLayerY = 0.0;

// TUL_CObj: its animation state; the state's current and end frames.
constexpr u32 kCameraAnimation = 0x84, kAnimationFrame = 0x04, kAnimationEnd = 0x0C;

// Counted down in a byte by the frame function, so a larger value has to stay at or below 255.
constexpr u32 kStartWait = 30;
constexpr i32 kFadeStart = 800;
constexpr u32 kTrailRebuild = 7;
// The top must fit in one byte, because only the low byte of the stored alpha reaches the sprite.
constexpr i32 kTrailAlphaTop = 190, kTrailAlphaStep = 10;
constexpr f64 kDescentSteps = 300.0;
constexpr u32 kButtonStart = 0x1000;

constexpr u32 kSetKindFirst = 3, kSetKindSecond = 4, kSetKindOther = 5;
// Mode numbers, not set kinds: mode 21 gives set 3, mode 22 gives set 4, and mode 26 asks
// gm_801BF050 for its set.
constexpr u32 kModeFirst = 21, kModeSecond = 22, kModeOwnSet = 26;

// The joint header's source lines of the setters.
constexpr u32 kTranslateLines[3] = {932, 947, 962};
constexpr u32 kScaleLines[3] = {776, 791, 806};
constexpr u32 kRotateYLine = 660;

u32 object_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
u32 scene_data(Cpu& cpu) { return rt::read32(cpu, at::gm_804D6748); }
// A null joint gives 0 instead of a read near address 0, so chains of these look-ups can run past
// the end of a model's tree.
u32 child_of(Cpu& cpu, u32 joint) { return joint != 0 ? rt::read32(cpu, joint + tul_jobj::child) : 0; }
u32 next_of(Cpu& cpu, u32 joint) { return joint != 0 ? rt::read32(cpu, joint + tul_jobj::next) : 0; }
// Follows first children only. With levels = 4 it returns the great-great-grandchild of the joint,
// or 0 if the chain is shorter.
u32 descendant(Cpu& cpu, u32 joint, u32 levels) {
  for (u32 i = 0; i < levels; ++i) joint = child_of(cpu, joint);
  return joint;
}

// mflr r0; stw r0, 4(r1): the prologue's first stores, before the frame opens.
void save_link(Cpu& cpu) {
  // Must run before frame_enter: the link register belongs at offset 4 from the stack pointer the
  // function was entered with, and opening the frame moves that pointer.
  cpu.regs.gpr[0] = cpu.regs.lr;
  save_gpr(cpu, 0, 4);
}

// A setter's store followed by TUL_JObjSetMtxDirty (the call form).
template <u32 Self, u32 AssertK, u32 MarkK>
void set_single_marking_by_call(Cpu& cpu, u32 joint, u32 field, f64 value, u32 line) {
  // The joint must not be null. This check reports the fault with the joint header's file and
  // line, but there is no return after it, so the store below relies on a real joint.
  if (joint == 0) call_from<Self, at::__assert, AssertK>(cpu, {kJointTexts.file, line, kJointTexts.null_joint});
  store_f32(cpu, joint + field, value);
  // The flags are read after the store, once for each component. A joint with JObjFlagNoSrtDirty
  // set keeps its new value but is not marked for a matrix update.
  if (!(rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
    call_from<Self, at::TUL_JObjSetMtxDirty, MarkK>(cpu, {joint});
}

// Uniform scale with the inline marking: x, y, z, each its own flags read.
template <u32 Self, u32 AssertK, u32 MarkK>
void set_uniform_scale_inline(Cpu& cpu, u32 joint, f64 s) {
  // The numbers K, K + 1 and K + 2 tell apart the calls that one guest function makes to the same
  // target, so each axis needs its own. A caller that adds another setter must continue from the
  // next unused number.
  set_joint_single<Self, MarkK, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, s, kScaleLines[0]);
  set_joint_single<Self, MarkK + 1, AssertK + 1>(cpu, kJointTexts, joint, tul_jobj::scale + 4, s, kScaleLines[1]);
  set_joint_single<Self, MarkK + 2, AssertK + 2>(cpu, kJointTexts, joint, tul_jobj::scale + 8, s, kScaleLines[2]);
}

// The trophy set kind of the current major mode.
template <u32 Self>
u32 trophy_set_kind(Cpu& cpu) {
  // Only the low byte of the returned mode counts, hence the cast before the comparisons.
  const u32 mode = u8(call_from<Self, at::gm_GetCurrentGameMode>(cpu));
  if (mode == kModeOwnSet) return call_from<Self, at::gm_801BF050>(cpu);
  if (mode == kModeSecond) return kSetKindSecond;
  if (mode == kModeFirst) return kSetKindFirst;
  return kSetKindOther;
}

// Parameter n of the trophy's display parameters (f1), its own call each.
template <u32 Self, u32 K>
f64 trophy_parameter(Cpu& cpu, u32 id, u32 n) {
  // The result comes back in f1, not r3, and has to be read before another guest call can
  // overwrite it.
  call_from<Self, at::Toy_803060BC, K>(cpu, {id, n});
  return cpu.regs.fpr[1].ps0;
}

// r3 = character kind -> r3 = its trophy id in the current trophy set.
void gm_801A659C(Cpu& cpu) {
  constexpr u32 self = at::gm_801A659C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The kind is taken out of r3 first, because the mode look-up in trophy_set_kind makes guest
  // calls that reuse that register.
  const u32 kind = cpu.regs.gpr[3];
  const u32 set = trophy_set_kind<self>(cpu);
  // The trophy id that this call leaves in r3 is also this function's result, so no further guest
  // call may follow it.
  call_from<self, at::gm_80160474>(cpu, {kind, set});
}

// r3 = exit code: the current scene's exit byte, then its end.
void gm_801A6630(Cpu& cpu) {
  constexpr u32 self = at::gm_801A6630;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Saved before the exit data look-up, whose pointer comes back in the same register.
  const u32 code = cpu.regs.gpr[3];
  // One byte is stored, so an exit code of 0x102 would arrive as 2. It is written before the scene
  // is ended by the next call.
  rt::write8(cpu, call_from<self, at::gm_GetCurrentSceneExitData>(cpu), u8(code));
  call_from<self, at::gm_801A4B60>(cpu);
}

// A new sprite of the layer object held at `layer` showing the image list at
// `images` (its descriptor, 0), at the layer's place; r3 = the sprite.
template <u32 Self, u32 K>
u32 rebuild_layer(Cpu& cpu, u32 layer, u32 images, u32 descriptor) {
  // The layer's present sprite is handed over before a new one is made. The layers are created
  // with a null object, so the first rebuild passes 0 here.
  call_from<Self, at::TUL_SObjLib_803A4740, K>(cpu, {object_of(cpu, rt::read32(cpu, layer))});
  // The list lives in guest memory of its own for each layer, one descriptor word and a zero word,
  // and is rewritten in place on each rebuild.
  rt::write32(cpu, images, descriptor);
  rt::write32(cpu, images + 4, 0);
  const u32 sprite = call_from<Self, at::TUL_SObjLib_803A477C, K>(cpu, {rt::read32(cpu, layer), images, 0, 0, 0x80, 0});
  // The position is set again each time because the sprite is new each time; the same holds for
  // the colour and alpha that the caller writes.
  store_f32(cpu, sprite + kSpriteX, kLayerX);
  store_f32(cpu, sprite + kSpriteY, kLayerY);
  return sprite;
}

// Keeps an index within a two-entry array: 0 becomes 1, and 1 or any other value becomes 0.
void toggle(Cpu& cpu, u32 index) { rt::write32(cpu, index, rt::read32(cpu, index) == 0 ? 1 : 0); }

// The trophy model's proc: the model advanced; the fighter layer shows the
// last capture and fades; every eighth frame the trail shows the last
// picture, a little more opaque each time.
void fn_801A6664(Cpu& cpu) {
  constexpr u32 self = at::fn_801A6664;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The model advances on each call, before the tests below, so its motion does not depend on
  // whether a capture exists yet.
  call_from<self, at::TUL_JObjAnimAll>(cpu, {object_of(cpu, cpu.regs.gpr[3])});
  if (rt::read32(cpu, at::gm_804D6758) != 0) {
    // The flag stays 0 until the fighter camera has drawn once, which keeps an unfilled image off
    // the screen. The pair at the current index is the one that camera last wrote: index 1 selects
    // 0x804808F8 + 48 = 0x80480928.
    const u32 sprite = rebuild_layer<self, 0>(cpu, at::gm_804D6754, at::gm_804D6760,
                                              at::gm_804808F8 + kPairSize * rt::read32(cpu, at::gm_804D675C));
    // Flipping after the sprite is built sends the next capture to the other pair, so the image
    // now on show is not overwritten while it is displayed.
    toggle(cpu, at::gm_804D675C);
    if (const i32 level = i32(rt::read32(cpu, at::gm_804D6750)); level != 0) {
      // From 800 the level drops by 6 to 260 after 90 calls, and the sprite stays at alpha 255
      // until then. Call 91 gives 254, and from there steps of 3 lead to 2 after 175 calls; call
      // 176 would give -1 and is held at 0.
      rt::write32(cpu, at::gm_804D6750, u32(level > 255 ? level - 6 : level - 3));
      if (i32(rt::read32(cpu, at::gm_804D6750)) < 0) rt::write32(cpu, at::gm_804D6750, 0);
    }
    // Read again because the block above may have changed it. Levels of 256 and more are cut to
    // 255; a plain cast would turn 260 into 4.
    const i32 level = i32(rt::read32(cpu, at::gm_804D6750));
    rt::write8(cpu, sprite + kSpriteAlpha, level < 256 ? u8(level) : 255);
  }
  // Set by the sprite camera once a whole picture has been copied. Until then the wait below does
  // not count down either.
  if (rt::read32(cpu, at::gm_804D6780) == 0) return;
  // The wait starts at 7, so seven calls only count down and the eighth rebuilds the trail;
  // reloading 7 afterwards keeps the distance at eight calls.
  if (const u32 wait = rt::read32(cpu, at::gm_804D6790); wait != 0) {
    rt::write32(cpu, at::gm_804D6790, wait - 1);
    return;
  }
  rt::write32(cpu, at::gm_804D6790, kTrailRebuild);
  const u32 sprite = rebuild_layer<self, 1>(cpu, at::gm_804D677C, at::gm_804D6788,
                                            at::gm_804809D0 + kDescriptorSize * rt::read32(cpu, at::gm_804D6784));
  // Copies the three colour bytes and leaves the fourth, at kSpriteAlpha = 0x3C + 3, for the alpha
  // written further down.
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, sprite + kSpriteColour + i, rt::read8(cpu, kTrailColour + i));
  // The alpha is raised before it is shown: the first rebuild shows 10 and the nineteenth 190,
  // after 19 * 8 = 152 counted calls. The cut to the top matters if the step is changed: with
  // steps of 20, 180 would become 200 and be set back to 190.
  if (const i32 alpha = i32(rt::read32(cpu, at::gm_804D6794)); alpha <= kTrailAlphaTop - 1) {
    rt::write32(cpu, at::gm_804D6794, u32(alpha + kTrailAlphaStep));
    if (i32(rt::read32(cpu, at::gm_804D6794)) > kTrailAlphaTop) rt::write32(cpu, at::gm_804D6794, kTrailAlphaTop);
  }
  // Guest memory is big-endian, so the byte at offset 3 is the low one: 190 is stored as 00 00 00
  // BE and BE is copied.
  rt::write8(cpu, sprite + kSpriteAlpha, rt::read8(cpu, at::gm_804D6794 + 3));
  // Between two rebuilds the index stands still, so each new picture replaces the one before it in
  // the same descriptor, and the next rebuild shows the most recent.
  toggle(cpu, at::gm_804D6784);
}

// The fighter's descent: a three-hundredth of the way each frame while it
// is at or above the stop height.
void fn_801A6868(Cpu& cpu) {
  constexpr u32 self = at::fn_801A6868;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // A vector of three floats in this function's own frame, at bytes 12 to 23 of its 24; y lies at
  // offset 4 of the vector.
  const u32 position = cpu.regs.gpr[1] + 12;
  call_from<self, at::Player_LoadPlayerCoords>(cpu, {0, position});
  const f64 y = f32_at(cpu, position + 4);
  const f64 stop = f32_at(cpu, kStopHeight);
  // A height equal to the stop height still passes, so the last move ends below it. After that the
  // proc returns here on each call and leaves the fighter where it is.
  if (!fcmp_greater_or_equal(cpu.regs, y, stop)) return;
  // The step comes from the two fixed heights and not from the current one, so the speed is
  // constant. With a start of 60 and a stop of 0 it would be -60 / 300 = -0.2 per call. Each
  // operation rounds to single precision, so regrouping them can change the path.
  const f64 step = ppc::fdivs(ppc::fsubs(stop, f32_at(cpu, kStartHeight)), kDescentSteps);
  store_f32(cpu, position + 4, ppc::fadds(y, step));
  // The whole vector goes back; x and z are the values just loaded.
  call_from<self, at::Player_80032A04>(cpu, {0, position});
}

// Uses the match-side services and creates the scene's fighter in slot 0.
void gm_801A68D8(Cpu& cpu) {
  constexpr u32 self = at::gm_801A68D8;
  save_link(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // f31 and r31 are stored at fixed offsets of the guest frame, so the guest stack holds the same
  // words a native caller would find there.
  save_fpr(cpu, 31, 40);
  save_gpr(cpu, 31, 36);
  call_from<self, at::gm_GetCurrentSceneEnterData>(cpu);
  call_from<self, at::Camera_Init>(cpu, {6});
  call_from<self, at::lb_8000FCDC>(cpu);
  call_from<self, at::mpColl_80041C78>(cpu);
  call_from<self, at::Ground_801C0378>(cpu, {64});
  call_from<self, at::Stage_802251E8>(cpu, {0, 0});
  call_from<self, at::Item_80266FA8>(cpu);
  call_from<self, at::Item_80266FCC>(cpu);
  call_from<self, at::Stage_8022524C>(cpu);
  call_from<self, at::efLib_Init>(cpu);
  call_from<self, at::efAsync_LoadSync>(cpu, {0});
  call_from<self, at::ftDemo_ObjAllocInit>(cpu);

  // The character kind is fetched anew for each of its three uses here, and each fetch carries its
  // own call number.
  const u32 kind = call_from<self, at::gm_801BEFB0, 0>(cpu);
  // Needs the common file's handle in gm_804D6744, so gm_801A6EE4 must have run before this
  // function.
  call_from<self, at::Player_80036E20>(cpu, {kind, rt::read32(cpu, at::gm_804D6744), 2});
  call_from<self, at::Player_80036CF0>(cpu, {0});
  call_from<self, at::Player_SetPlayerCharacter>(cpu, {0, call_from<self, at::gm_801BEFB0, 1>(cpu)});
  call_from<self, at::Player_SetCostumeId>(cpu, {0, call_from<self, at::gm_801BEFD0>(cpu)});
  call_from<self, at::Player_SetPadPort>(cpu, {0, 0});
  call_from<self, at::Player_SetSlottype>(cpu, {0, 2});
  // The facing is a float argument and travels in f1, while the slot goes in r3. It is set
  // directly before the call so that no other call comes between.
  set_fpr(cpu.regs, 1, f32_at(cpu, kScaleNumerator));
  call_from<self, at::Player_SetFacingDirection>(cpu, {0});
  // The same record supplies the start height in the descent's step, so moving the start position
  // also changes the speed of the fall.
  call_from<self, at::Player_80032768>(cpu, {0, at::gm_803DB2C8});
  call_from<self, at::Player_80036F34>(cpu, {0, 7});

  const u32 fighter = call_from<self, at::Player_GetEntity>(cpu, {0});
  rt::write32(cpu, at::gm_804D674C, fighter);
  set_fpr(cpu.regs, 1, f32_at(cpu, kFighterShade));
  call_from<self, at::lb_8000BA0C, 0>(cpu, {object_of(cpu, fighter)});
  // From here on the fighter's own object drives the descent. The proc works on slot 0, not on the
  // object it is given.
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {fighter, at::fn_801A6868, 4});
  // Slot 0 may hold a second entity. It gets the same shade but no descent proc, since the proc
  // moves the slot's position.
  if (const u32 partner = call_from<self, at::Player_GetEntityAtIndex>(cpu, {0, 1}); partner != 0) {
    set_fpr(cpu.regs, 1, f32_at(cpu, kFighterShade));
    call_from<self, at::lb_8000BA0C, 1>(cpu, {object_of(cpu, partner)});
  }

  call_from<self, at::Player_80032BB0>(cpu, {0});
  // The divisor is the float that the call above returned in f1; it has to be used before the next
  // call. If it were 2 and the table entry 3, the scale would be the numerator * 1.5.
  const f64 rescale = ppc::fdivs(f32_at(cpu, kScaleNumerator), cpu.regs.fpr[1].ps0);
  const f64 table = f32_at(cpu, at::gm_803DB2EC + 4 * call_from<self, at::gm_801BEFB0, 2>(cpu));
  set_fpr(cpu.regs, 1, ppc::fmuls(rescale, table));
  call_from<self, at::Player_SetScale>(cpu, {0});
}

// The sprite camera: the sprites of link 18 drawn, then the whole picture copied.
void fn_801A6A48(Cpu& cpu) {
  constexpr u32 self = at::fn_801A6A48;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Both arguments are kept before the first call, which reuses r3 and r4; the pass number is
  // needed for the drawing call.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 pass = cpu.regs.gpr[4];
  // A zero result means the camera could not be made current: nothing is drawn or copied, the flag
  // stays as it was, and the closing TUL_CObjEndCurrent is skipped with the rest.
  if (call_from<self, at::TUL_CObjSetCurrent>(cpu, {object_of(cpu, gobj)}) == 0) return;
  call_from<self, at::TUL_SObjLib_803A54EC>(cpu, {gobj, pass});
  rt::write32(cpu, at::gm_804D6780, 1);
  // The copy follows the drawing and comes before the camera is ended, so the sprites just drawn,
  // the fighter layer among them, are part of the picture that feeds the trail.
  call_from<self, at::TUL_ImageDescCopyFromEFB>(
      cpu, {at::gm_804809D0 + kDescriptorSize * rt::read32(cpu, at::gm_804D6784), kCaptureFormat, 0, 0, 1});
  call_from<self, at::TUL_CObjEndCurrent>(cpu);
}

// The fighter camera: the fighter drawn, then copied (colour, then depth).
void fn_801A6ACC(Cpu& cpu) {
  constexpr u32 self = at::fn_801A6ACC;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // Leaving here also keeps gm_804D6758 unset, so the trophy's proc does not show a pair that was
  // never filled.
  if (call_from<self, at::TUL_CObjSetCurrent>(cpu, {object_of(cpu, gobj)}) == 0) return;
  // r4 keeps what the call above left: the mask goes in r5:r6.
  cpu.regs.gpr[3] = gobj;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 1;
  call_guest_at_bl_or_last<self, at::Camera_800313E0>(cpu);
  rt::write32(cpu, at::gm_804D6758, 1);
  // Colour goes to the first descriptor of the pair and depth to the second, 24 bytes on, both
  // from the same drawing.
  const u32 pair = at::gm_804808F8 + kPairSize * rt::read32(cpu, at::gm_804D675C);
  call_from<self, at::TUL_ImageDescCopyFromEFB, 0>(cpu, {pair, kCaptureFormat, 0, 0, 0});
  call_from<self, at::TUL_ImageDescCopyFromEFB, 1>(cpu, {pair + kDescriptorSize, kCaptureFormat, 0, 1, 1});
  call_from<self, at::TUL_CObjEndCurrent>(cpu);
}

// The model camera's proc: at the end frame of its animation the scene's
// objects go and the next phase of the ending is built.
void fn_801A6B6C(Cpu& cpu) {
  constexpr u32 self = at::fn_801A6B6C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The object is kept because r3 is reused by the calls below and the object is freed last of
  // all.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 camera = object_of(cpu, gobj);
  // The animation must advance before its frame is compared, so the end is noticed in the same
  // call that reaches it.
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  const u32 animation = rt::read32(cpu, camera + kCameraAnimation);
  // An exact comparison: the phase ends only if the frame counter takes the very value of the end
  // frame. The camera must have an animation, which build_camera attaches before it installs this
  // proc.
  if (!fcmp_equal(cpu.regs, f32_at(cpu, animation + kAnimationFrame), f32_at(cpu, animation + kAnimationEnd))) return;
  call_from<self, at::Player_80031EBC>(cpu, {0});
  // The trophy model's object goes first, since its proc reads the two layer objects freed after
  // it.
  call_from<self, at::TUL_GObjFree, 0>(cpu, {rt::read32(cpu, at::gm_804D6768)});
  call_from<self, at::TUL_GObjFree, 1>(cpu, {rt::read32(cpu, at::gm_804D6778)});
  call_from<self, at::TUL_GObjFree, 2>(cpu, {rt::read32(cpu, at::gm_804D6754)});
  call_from<self, at::TUL_GObjFree, 3>(cpu, {rt::read32(cpu, at::gm_804D676C)});
  call_from<self, at::TUL_GObjFree, 4>(cpu, {rt::read32(cpu, at::gm_804D677C)});
  call_from<self, at::mn_8022F0F0>(cpu, {3});
  // The first word of each descriptor is its image pointer. The four lie at offsets 0, 24, 48 and
  // 72: colour and depth of the first pair, then of the second.
  call_from<self, at::TUL_Free, 0>(cpu, {rt::read32(cpu, at::gm_80480964)});
  call_from<self, at::TUL_Free, 1>(cpu, {rt::read32(cpu, at::gm_80480964 + kDescriptorSize)});
  call_from<self, at::TUL_Free, 2>(cpu, {rt::read32(cpu, at::gm_80480964 + kPairSize)});
  call_from<self, at::TUL_Free, 3>(cpu, {rt::read32(cpu, at::gm_80480964 + kPairSize + kDescriptorSize)});
  call_from<self, at::gm_801A7B00>(cpu);
  // The object whose proc is running is freed at the very end, after the next phase has been
  // built; nothing may read it or its camera after this line.
  call_from<self, at::TUL_GObjFree, 5>(cpu, {gobj});
}

// The fighter camera's proc. It plays the same animation as the model camera, from the same first
// frame, and leaves the end test to that camera's proc.
void fn_801A6C30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::fn_801A6C30, at::TUL_CObjAnim>(cpu, {object_of(cpu, cpu.regs.gpr[3])});
}

// A 3-D camera of the scene's camera set, animated from frame 0, with two
// capture pairs of images at `pairs`.
template <u32 Self>
void build_camera(Cpu& cpu, u32 render, u32 priority, u64 links, u32 proc, u32 pairs) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = call_from<Self, at::GObj_Create>(cpu, {19, 20, 0});
  // The scene data must already be loaded. The set's first word is the camera descriptor, and the
  // word at offset 4 leads to the animation.
  const u32 set = rt::read32(cpu, scene_data(cpu) + kSceneCameraSet);
  const u32 camera = call_from<Self, at::lb_80013B14>(cpu, {rt::read32(cpu, set)});
  call_from<Self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<Self, at::GObj_SetupGXLinkMax>(cpu, {gobj, render, priority});
  // Bit n of the 64-bit mask selects GX link n: 97 = 1 + 32 + 64 gives links 0, 5 and 6, and 2049
  // = 1 + 2048 gives links 0 and 11.
  rt::write64(cpu, gobj + tul_gobj::gx_link_mask, links);
  // Three reads lead from the scene data to the camera set, to the word at its offset 4, and to
  // the animation that this word points at.
  call_from<Self, at::TUL_CObjAddAnim>(
      cpu, {camera, rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, scene_data(cpu) + kSceneCameraSet) + 4))});
  // The start frame is a float argument in f1. Requesting it only sets the animation's place; the
  // TUL_CObjAnim call then applies it, so the camera has a pose before its proc first runs.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::TUL_CObjReqAnim>(cpu, {camera});
  call_from<Self, at::TUL_CObjAnim>(cpu, {camera});
  call_from<Self, at::TUL_GObj_SetupProc>(cpu, {gobj, proc, 0});
  for (u32 i = 0; i < 2; ++i) {
    // The second round works 48 bytes further on, at offsets 48 and 72.
    const u32 colour = pairs + kPairSize * i;
    const u32 depth = colour + kDescriptorSize;
    // The image words are cleared before the images are made, because these descriptors are fixed
    // guest memory and may still hold pointers from an earlier run of the scene.
    rt::write32(cpu, colour, 0);
    rt::write32(cpu, depth, 0);
    call_from<Self, at::lb_800121FC, 0>(cpu, {colour, kImageWidth, kImageHeight, kColourFormat, 0});
    call_from<Self, at::lb_800121FC, 1>(cpu, {depth, kImageWidth, kImageHeight, kDepthFormat, 0});
  }
}

// The fighter camera: links 0, 5 and 6.
void gm_801A6C54(Cpu& cpu) {
  // The same address is read by fn_801A6ACC and by the trophy's proc, so all three must agree on
  // two pairs of 48 bytes.
  build_camera<at::gm_801A6C54>(cpu, at::fn_801A6ACC, 8, 97, at::fn_801A6C30, at::gm_804808F8);
}

// The model camera's render. It draws the links of the camera's mask and, unlike the fighter
// camera's, copies nothing and sets no flag.
void fn_801A6D78(Cpu& cpu) {
  constexpr u32 self = at::fn_801A6D78;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // As in the other renders, a zero result skips both the drawing and the matching end call.
  if (call_from<self, at::TUL_CObjSetCurrent>(cpu, {object_of(cpu, gobj)}) == 0) return;
  call_from<self, at::TUL_GObj_80390ED0>(cpu, {gobj, 7});
  call_from<self, at::TUL_CObjEndCurrent>(cpu);
}

// The model camera: links 0 and 11.
void gm_801A6DC0(Cpu& cpu) {
  // Giving this camera fn_801A6B6C makes its animation the clock of the whole scene: its end frame
  // is what starts the next phase.
  build_camera<at::gm_801A6DC0>(cpu, at::fn_801A6D78, 11, 2049, at::fn_801A6B6C, at::gm_80480964);
}

// Loads the trophy model, the common and second scene files and the trophy
// set's file.
void gm_801A6EE4(Cpu& cpu) {
  constexpr u32 self = at::gm_801A6EE4;
  save_link(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  save_gpr(cpu, 31, 36);
  save_gpr(cpu, 30, 32);
  save_gpr(cpu, 29, 28);
  // Taken after the frame is open, since the arguments that do not fit in registers are written
  // relative to the new stack pointer.
  const u32 sp = cpu.regs.gpr[1];
  call_from<self, at::gm_GetCurrentSceneEnterData>(cpu);
  call_from<self, at::Toy_803124BC>(cpu);
  call_from<self, at::Toy_803102D0>(cpu);
  const u32 mode = u8(call_from<self, at::gm_GetCurrentGameMode>(cpu));
  // The same mapping as trophy_set_kind, tested in another order: mode 22 gives 4, 21 gives 3, 26
  // asks for its set and the rest give 5.
  u32 set = kSetKindOther;
  if (mode == kModeSecond)
    set = kSetKindSecond;
  else if (mode == kModeFirst)
    set = kSetKindFirst;
  else if (mode == kModeOwnSet)
    set = call_from<self, at::gm_801BF050>(cpu);
  // The symbol and the file name are looked up from the same character kind and set, so they match
  // each other.
  const u32 symbol = call_from<self, at::gm_80160564>(cpu, {call_from<self, at::gm_801BEFB0, 0>(cpu), set});
  const u32 file = call_from<self, at::gm_801604DC>(cpu, {call_from<self, at::gm_801BEFB0, 1>(cpu), set});

  // The loader takes a file name, then pairs of a destination address and a symbol name, and a 0
  // that ends the list. The address of the trophy's joint description ends up in gm_804D6798.
  set_args(cpu, {file, at::gm_804D6798, symbol, 0});
  // The argument list is variable, and on PowerPC a condition bit tells the callee whether float
  // registers carry arguments; here none do.
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 0>(cpu);

  // The file name, three full pairs and the fourth destination fill the eight argument registers
  // r3 to r10.
  set_args(cpu, {kCommonFile, at::gm_804D6748, kCommonSymbols[0], at::gm_804D67A8, kCommonSymbols[1], at::gm_804D67A4,
                 kCommonSymbols[2], at::gm_804D67A0});
  // The ninth and tenth arguments, the fourth symbol and the closing 0, go on the stack at offsets
  // 8 and 12. Without that 0 the loader would read on into whatever the frame holds.
  rt::write32(cpu, sp + 8, kCommonSymbols[3]);
  rt::write32(cpu, sp + 12, 0);
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 1>(cpu);
  // The returned handle has to be stored before the next load replaces r3; creating the fighter
  // needs it.
  rt::write32(cpu, at::gm_804D6744, cpu.regs.gpr[3]);

  set_args(cpu, {kSceneFile, at::gm_804D67AC, kSceneSymbol, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 2>(cpu);

  // The set kind is also compared with the mode numbers 21 and 22, so a value of either sort picks
  // the same file: 3 or 21 the first, 4 or 22 the second, anything else the third.
  const i32 kind = i32(set);
  u32 set_file = kSetFileOther;
  if (kind == i32(kSetKindFirst) || kind == i32(kModeFirst))
    set_file = kSetFileFirst;
  else if (kind == i32(kSetKindSecond) || kind == i32(kModeSecond))
    set_file = kSetFileSecond;
  // No destination and symbol pairs: the file is only loaded, and its handle is kept.
  set_args(cpu, {set_file, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_LoadSymbols, 3>(cpu);
  rt::write32(cpu, at::gm_804D679C, cpu.regs.gpr[3]);
}

// An object of `gobj_class` on process link `link` with the attached
// object of the kind at `kind_byte`, drawn by `render` on GX link `gx_link`.
template <u32 Self, u32 K, u32 LinkK>
u32 create_linked(Cpu& cpu, u32 gobj_class, u32 link, u32 kind_byte, u32 object, u32 render, u32 gx_link,
                  u32 holder = 0) {
  // K numbers the creation calls and LinkK the two calls below. They differ because the scene also
  // creates objects that do not pass through those: the trail layer is creation 3 but attachment
  // 1.
  const u32 gobj = call_from<Self, at::GObj_Create, K>(cpu, {gobj_class, link, 0});
  // A holder of 0 means that the caller keeps the object only through the return value.
  if (holder != 0) rt::write32(cpu, holder, gobj);
  // The kind is a byte in guest memory, so it is read at the time of the call. An object of 0
  // leaves the new one empty, as with the sprite layers before their first rebuild.
  call_from<Self, at::TUL_GObjObject_80390A70, LinkK>(cpu, {gobj, rt::read8(cpu, kind_byte), object});
  call_from<Self, at::GObj_SetupGXLink, LinkK>(cpu, {gobj, render, gx_link, 0});
  return gobj;
}

// A 2-D camera of the sprite layers drawing the GX links of `links` (the
// mask's low word, stored first).
template <u32 Self, u32 CreateK, u32 K>
void create_sprite_camera(Cpu& cpu, u32 render, u32 priority, u32 links) {
  const u32 gobj = call_from<Self, at::GObj_Create, CreateK>(cpu, {19, 20, 0});
  // Makes the camera for a 640 by 480 plane; the GX link steps after it need the camera to be
  // attached.
  call_from<Self, at::TUL_SObjLib_803A55DC, K>(cpu, {gobj, 640, 480, priority});
  call_from<Self, at::TUL_GObjGXLink_8039084C, K>(cpu, {gobj});
  call_from<Self, at::GObj_SetupGXLinkMax, K>(cpu, {gobj, render, priority});
  // 0x40000 is bit 18, the link of the fighter layer, and 0x200 is bit 9, the link of the trail.
  // Both fit in the low word, so the high word is 0.
  rt::write32(cpu, gobj + tul_gobj::gx_link_mask_low, links);
  rt::write32(cpu, gobj + tul_gobj::gx_link_mask, 0);
}

// The order of the steps matters: the files come first because the lights, cameras and models are
// read from them, and the fighter comes before the trophy model because the trophy is tied to one
// of its joints.
void gm_Scene_ToyFall_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_ToyFall_OnEnter;
  save_link(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 160);
  save_fpr(cpu, 31, 152);
  save_gprs(cpu, 27, 132);

  rt::write8(cpu, at::gm_804D6740, kStartWait);
  rt::write32(cpu, at::gm_804D6750, u32(kFadeStart));
  // These words keep their values between runs of the scene. The two capture flags in particular
  // must be 0, or the trophy's proc would show descriptors before anything was copied into them.
  for (const u32 cleared : {at::gm_804D6754, at::gm_804D6758, at::gm_804D675C, at::gm_804D676C, at::gm_804D6770,
                            at::gm_804D6774, at::gm_804D677C, at::gm_804D6780, at::gm_804D6784, at::gm_804D6794})
    rt::write32(cpu, cleared, 0);
  rt::write32(cpu, at::gm_804D6790, kTrailRebuild);

  call_from<self, at::lbAudioAx_80026F2C>(cpu, {28});
  // r4 is left as it is: the 64-bit mask goes in r5:r6.
  cpu.regs.gpr[3] = 28;
  // The high word in r5 and the low word in r6 form 0x0010000000000000, which is bit 52 alone.
  cpu.regs.gpr[5] = 0x00100000;
  cpu.regs.gpr[6] = 0;
  call_guest_at_bl_or_last<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);
  call_from<self, at::lbAudioAx_80027648>(cpu);

  // Fills gm_804D6748, which the light set-up right below already reads.
  call_from<self, at::gm_801A6EE4>(cpu);

  {
    // The lights go on GX link 0. Both 3-D cameras have bit 0 in their masks, so the fighter and
    // the models are lit by the same set.
    const u32 gobj = call_from<self, at::GObj_Create, 0>(cpu, {11, 3, 0});
    const u32 lights = call_from<self, at::lb_80011AC4>(cpu, {rt::read32(cpu, scene_data(cpu) + kSceneLights)});
    call_from<self, at::TUL_GObjObject_80390A70, 0>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_LightKind), lights});
    call_from<self, at::GObj_SetupGXLink, 0>(cpu, {gobj, at::TUL_GObj_LObjCallback, 0, 0});
  }
  call_from<self, at::gm_801A6C54>(cpu);
  call_from<self, at::gm_801A6DC0>(cpu);

  create_sprite_camera<self, 1, 0>(cpu, at::fn_801A6A48, 12, 0x40000);
  create_sprite_camera<self, 2, 1>(cpu, at::TUL_SObjLib_803A54EC, 9, 0x200);

  // The screen captures; the image maker wants descriptors without an image.
  rt::write32(cpu, at::gm_804809D0, 0);
  // Two single colour images without depth, 24 bytes apart; the trail alternates between them.
  call_from<self, at::lb_800121FC, 0>(cpu, {at::gm_804809D0, kImageWidth, kImageHeight, kColourFormat, 0});
  rt::write32(cpu, at::gm_804809D0 + kDescriptorSize, 0);
  call_from<self, at::lb_800121FC, 1>(cpu,
                                      {at::gm_804809D0 + kDescriptorSize, kImageWidth, kImageHeight, kColourFormat, 0});

  // The trail gets link 9, outside the mask of the sprite camera that copies the picture; the
  // other two layers share link 18, inside it.
  create_linked<self, 3, 1>(cpu, 14, 13, at::TUL_SObjLib_804D7960, 0, at::TUL_SObjLib_803A49E0, 9, at::gm_804D677C);
  create_linked<self, 4, 2>(cpu, 14, 24, at::TUL_SObjLib_804D7960, 0, at::TUL_SObjLib_803A49E0, 18, at::gm_804D676C);
  create_linked<self, 5, 3>(cpu, 14, 24, at::TUL_SObjLib_804D7960, 0, at::TUL_SObjLib_803A49E0, 18, at::gm_804D6754);

  // Has to come before the trophy model: the joint looked up further down belongs to the fighter
  // in slot 0.
  call_from<self, at::gm_801A68D8>(cpu);
  call_from<self, at::gm_GetCurrentSceneEnterData, 0>(cpu);

  // The trophy model, its fourth-level joint following the fighter's hip.
  const u32 trophy_gobj = call_from<self, at::GObj_Create, 6>(cpu, {14, 15, 0});
  rt::write32(cpu, at::gm_804D6768, trophy_gobj);
  const u32 trophy = call_from<self, at::TUL_JObjLoadJoint, 0>(cpu, {rt::read32(cpu, at::gm_804D6798)});
  call_from<self, at::TUL_GObjObject_80390A70, 4>(cpu, {trophy_gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), trophy});
  call_from<self, at::GObj_SetupGXLink, 4>(cpu, {trophy_gobj, at::TUL_GObj_JObjCallback, 11, 0});
  // The same table entry that scales the fighter, so model and fighter grow or shrink together
  // with the character kind.
  set_uniform_scale_inline<self, 0, 0>(cpu, trophy,
                                       f32_at(cpu, at::gm_803DB2EC + 4 * call_from<self, at::gm_801BEFB0, 0>(cpu)));
  call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {trophy_gobj, at::fn_801A6664, 23});
  const u32 hip = call_from<self, at::Player_80036EA0>(cpu, {0});
  // The joint four child steps below the root is tied to the fighter's. That is how the trophy
  // takes part in the descent, as its own proc moves no position.
  call_from<self, at::lb_8000C1C0, 0>(cpu, {descendant(cpu, trophy, 4), hip});
  call_from<self, at::lb_8000C290, 0>(cpu, {descendant(cpu, trophy, 4), hip});
  call_from<self, at::gm_GetCurrentSceneEnterData, 1>(cpu);

  // The scene model, posed by the trophy's display parameters.
  const u32 scene_gobj = call_from<self, at::GObj_Create, 7>(cpu, {14, 15, 0});
  rt::write32(cpu, at::gm_804D6778, scene_gobj);
  // Four reads: the word at gm_804D67AC holds the address of the scene symbol, and three more
  // steps, each through a first word, lead to the joint description.
  const u32 scene_desc = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, at::gm_804D67AC))));
  const u32 scene = call_from<self, at::TUL_JObjLoadJoint, 1>(cpu, {scene_desc});
  call_from<self, at::TUL_GObjObject_80390A70, 5>(cpu, {scene_gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), scene});
  call_from<self, at::GObj_SetupGXLink, 5>(cpu, {scene_gobj, at::TUL_GObj_JObjCallback, 11, 0});

  call_from<self, at::gm_801A659C>(cpu, {call_from<self, at::gm_801BEFB0, 1>(cpu)});
  // The id must be taken from r3 at once; the parameter calls below pass it again each time.
  const u32 id = cpu.regs.gpr[3];
  // The pose goes on the first child and not on the root, which keeps its own scale from the
  // character table. If the model had no child, the setters would raise their assertion.
  const u32 part = child_of(cpu, scene);
  // Parameters 0, 1 and 2 are the x, y and z offsets with their signs turned: a parameter 1 of 2.5
  // places the part at y = -2.5.
  set_single_marking_by_call<self, 3, 0>(cpu, part, tul_jobj::translate,
                                         ppc::fneg(trophy_parameter<self, 0>(cpu, id, 0)), kTranslateLines[0]);
  set_single_marking_by_call<self, 4, 1>(cpu, part, tul_jobj::translate + 4,
                                         ppc::fneg(trophy_parameter<self, 1>(cpu, id, 1)), kTranslateLines[1]);
  set_single_marking_by_call<self, 5, 2>(cpu, part, tul_jobj::translate + 8,
                                         ppc::fneg(trophy_parameter<self, 2>(cpu, id, 2)), kTranslateLines[2]);
  {
    const f64 p5 = trophy_parameter<self, 3>(cpu, id, 5);
    // The turn is the negated product of the factor and parameter 5, worked out before the joint
    // checks so that the calls keep their order.
    const f64 turn = ppc::fneg(ppc::fmuls(f32_at(cpu, kRotationFactor), p5));
    if (part == 0) call_from<self, at::__assert, 6>(cpu, {kJointTexts.file, kRotateYLine, kJointTexts.null_joint});
    // The y angle is written as one of three separate angles, which has no meaning for a joint
    // whose rotation is a quaternion, so that flag raises an assertion.
    if (rt::read32(cpu, part + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
      call_from<self, at::__assert, 7>(cpu, {kJointTexts.file, kRotateYLine + 1, kJointTexts.quaternion});
    store_f32(cpu, part + tul_jobj::rotate + 4, turn);
    if (!(rt::read32(cpu, part + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
      call_from<self, at::TUL_JObjSetMtxDirty, 3>(cpu, {part});
  }
  {
    const f64 p3 = trophy_parameter<self, 4>(cpu, id, 3);
    const f64 q = ppc::fdivs(f32_at(cpu, kScaleNumerator), p3);
    // The scale is parameter 4 * (numerator / parameter 3). With parameter 3 at 2 and parameter 4
    // at 3 it is the numerator * 1.5. Parameter 3 must not be 0.
    const f64 s = ppc::fmuls(trophy_parameter<self, 5>(cpu, id, 4), q);
    set_single_marking_by_call<self, 8, 4>(cpu, part, tul_jobj::scale, s, kScaleLines[0]);
    set_single_marking_by_call<self, 9, 5>(cpu, part, tul_jobj::scale + 4, s, kScaleLines[1]);
    set_single_marking_by_call<self, 10, 6>(cpu, part, tul_jobj::scale + 8, s, kScaleLines[2]);
  }
  // This scales the root, so it multiplies the scale just given to the child, and the child's
  // offsets as well.
  set_uniform_scale_inline<self, 11, 3>(cpu, scene,
                                        f32_at(cpu, at::gm_803DB2EC + 4 * call_from<self, at::gm_801BEFB0, 2>(cpu)));
  call_from<self, at::TUL_GObj_SetupProc, 1>(cpu, {scene_gobj, at::fn_801A6844, 23});

  // The scene model follows the sibling of the trophy model's fifth-level joint.
  const u32 anchor = next_of(cpu, descendant(cpu, object_of(cpu, rt::read32(cpu, at::gm_804D6768)), 5));
  call_from<self, at::lb_8000C1C0, 1>(cpu, {object_of(cpu, scene_gobj), anchor});
  call_from<self, at::lb_8000C290, 1>(cpu, {object_of(cpu, scene_gobj), anchor});

  call_from<self, at::lbAudioAx_800237A8>(cpu, {520000, 127, 64});
}

// START ends the scene once the first 30 frames have passed.
void gm_Scene_ToyFall_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_ToyFall_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (const u8 wait = rt::read8(cpu, at::gm_804D6740); wait != 0) {
    // The count goes from 30 to 0 in thirty calls, and a press during them is never looked at. The
    // thirty-first call is the first to read the buttons.
    rt::write8(cpu, at::gm_804D6740, u8(wait - 1));
    return;
  }
  const u32 port = u8(call_from<self, at::gm_801BF010>(cpu));
  call_from<self, at::gm_GetButtonsTriggered>(cpu, {port});
  // The buttons come back as a 64-bit value in r3 and r4, and START lies in the low word, so r4 is
  // tested.
  if (!(cpu.regs.gpr[4] & kButtonStart)) return;
  call_from<self, at::lbAudioAx_80023694>(cpu);
  call_from<self, at::lbAudioAx_80024030>(cpu, {1});
  // The same scene end as in gm_801A6630, but without an exit byte being written here.
  call_from<self, at::gm_801A4B60>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Pairs each guest address with the function that stands in for it. Only gm_801A659C gives back a
// value in r3, and fn_801A6844, the scene model's proc, is the shared animate_attached_joint.
constexpr Port kPorts[] = {
    {at::gm_801A659C, gm_801A659C, rt::return_kind::r3},
    {at::gm_801A6630, gm_801A6630, kNone},
    {at::fn_801A6664, fn_801A6664, kNone},
    {at::fn_801A6844, animate_attached_joint, kNone},
    {at::fn_801A6868, fn_801A6868, kNone},
    {at::gm_801A68D8, gm_801A68D8, kNone},
    {at::fn_801A6A48, fn_801A6A48, kNone},
    {at::fn_801A6ACC, fn_801A6ACC, kNone},
    {at::fn_801A6B6C, fn_801A6B6C, kNone},
    {at::fn_801A6C30, fn_801A6C30, kNone},
    {at::gm_801A6C54, gm_801A6C54, kNone},
    {at::fn_801A6D78, fn_801A6D78, kNone},
    {at::gm_801A6DC0, gm_801A6DC0, kNone},
    {at::gm_801A6EE4, gm_801A6EE4, kNone},
    {at::gm_Scene_ToyFall_OnEnter, gm_Scene_ToyFall_OnEnter, kNone},
    {at::gm_Scene_ToyFall_OnFrame, gm_Scene_ToyFall_OnFrame, kNone},
};
// A new entry has to go in at its place by address; out of order, the build stops here.
static_assert(ascending(kPorts));

}  // namespace

// The procs and renders above are installed by guest address, so the table must be registered
// before the scene is entered.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmregtyfall
