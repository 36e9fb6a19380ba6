// The intro of the normal single-player path: an animated camera over the
// stage, an overlay camera, lights and two models played through short
// chains of animations until Start ends the intro; and two queries other
// units ask (the camera's animation frame, whether the major mode is 28).
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gm_1879 {
namespace {

namespace at {
// Guest addresses of the routines and data used below, in ascending order. Every call goes through
// one of these constants, and the entries of this unit's own functions also key the port table at
// the end.
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lb_8000C0E8 = 0x8000C0E8;
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011C18 = 0x80011C18;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbBgFlash_8002063C = 0x8002063C;
constexpr u32 lbBgFlash_800209F4 = 0x800209F4;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Camera_800304E0 = 0x800304E0;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 fn_80187910 = 0x80187910;
constexpr u32 fn_80187AB4 = 0x80187AB4;
constexpr u32 fn_80187C9C = 0x80187C9C;
constexpr u32 fn_80187CF4 = 0x80187CF4;
constexpr u32 gm_Scene_IntroNormal_OnEnter = 0x80187F48;
constexpr u32 gm_Scene_IntroNormal_OnLeave = 0x80188364;
constexpr u32 gm_Scene_IntroNormal_OnFrame = 0x8018838C;
constexpr u32 gm_801883C0 = 0x801883C0;
constexpr u32 gm_8018841C = 0x8018841C;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Item_80266F70 = 0x80266F70;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_CObjRemoveAnim = 0x80367874;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 gm_1832_NormalArchiveNames = 0x803D9750;
constexpr u32 gm_1832_NormalBgmIds = 0x803D9780;
constexpr u32 gm_1832_NormalAudioMasks = 0x803D97B0;
constexpr u32 gm_1832_NormalSceneDataName = 0x803D9810;
constexpr u32 lbl_804736C0 = 0x804736C0;
constexpr u32 lbl_804D6620 = 0x804D6620;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// The intro state lbl_804736C0.
constexpr u32 kRoot = at::lbl_804736C0 + 0x00;       // the data file's root symbol
constexpr u32 kCameraSet = at::lbl_804736C0 + 0x04;  // the intro index's camera set
constexpr u32 kCameraGObj = at::lbl_804736C0 + 0x08;
constexpr u32 kHoldTime = at::lbl_804736C0 + 0x34;  // u16
constexpr u32 kFlags = at::lbl_804736C0 + 0x36;
// The four masks fill one byte: five bits of intro index and three one-bit flags. The common
// model's proc sets the start bit, the indexed model's proc answers with the latch and done bits,
// and OnFrame polls the done bit.
constexpr u8 kIndexBits = 0xF8, kDoneBit = 0x04, kLatchBit = 0x02, kStartBit = 0x01;
constexpr u32 kStages = at::lbl_804736C0 + 0x37;
// Three counters share this byte: the camera segment in the top four bits, then two bits of stage
// for each model. Values are read and written right-aligned, so a stage can index an animation
// list directly.
constexpr u8 kSegmentBits = 0xF0, kIndexedStageBits = 0x0C, kCommonStageBits = 0x03;
constexpr u32 kPort = at::lbl_804736C0 + 0x38;

// The scene-enter data.
constexpr u32 kEnterPort = 0x00, kEnterIndex = 0x01, kEnterStage = 0x02;

constexpr u32 kFileName = 0x804D4138;

// The data file: the root's lists, the model sets' animation lists.
constexpr u32 kRootModelSets = 0x00, kRootCameras = 0x04, kRootLights = 0x08;
// Byte offset of entry 11, from which the index counts down: index 0 reads offset 0x2C, index 3
// reads 0x20 and index 11 reads 0. The index must stay within 0 to 11, or the read lands before
// the list.
constexpr u32 kIndexedSetLast = 0x2C;  // entry 11 - index
constexpr u32 kCommonSet = 0x30;       // entry 12
constexpr u32 kSetJointAnims = 0x04;
constexpr u32 kCameraSetAnims = 0x04;

// TUL_CObj: the eye-position and interest world objects; a world object's animation.
constexpr u32 kEyeWObj = 0x24, kInterestWObj = 0x28, kWObjAObj = 0x18, kAObjFrame = 0x04;

constexpr u32 kDisplayFlag = 0x08000000;
// Bits 10 and 11 of a 64-bit mask, one bit per link.
constexpr u64 kOverlayLinks = 0xC00;  // links 10 and 11
constexpr u32 kButtonA = 0x100, kButtonStart = 0x1000;
constexpr i32 kSegmentFrames = 300;
// Segments run from 0 to 7 and start at frames 0, 300 and so on up to 2100.
constexpr u32 kSegments = 8;
constexpr u32 kIndexedHoldTime = 2400;
constexpr u32 kMusic = 46;
constexpr u32 kLastMode = 28;

// Reads the object pointer out of a gobj. Procs get the gobj in r3, so they must fetch it before a
// call reuses that register.
u32 object_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
u32 model_sets(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, kRoot) + kRootModelSets); }
// Picks the model set by the index kept in kFlags, so it needs both the index bits written and the
// data file loaded into kRoot.
u32 indexed_set(Cpu& cpu) {
  return rt::read32(cpu, model_sets(cpu) + kIndexedSetLast - 4 * read_byte_bits(cpu, kFlags, kIndexBits));
}
// The set after the twelve indexed ones, the same whatever the intro index is.
u32 common_set(Cpu& cpu) { return rt::read32(cpu, model_sets(cpu) + kCommonSet); }

// The animations of stage `s` of the model set, when it has one, started at frame 0.
template <u32 Self, u32 K>
void start_stage_animation(Cpu& cpu, u32 joint, u32 s, u32 set) {
  // Animation lists hold one pointer per stage. With a null entry nothing is called here, so the
  // joint keeps whatever animation it already has.
  if (rt::read32(cpu, rt::read32(cpu, set + kSetJointAnims) + 4 * s) == 0) return;
  call_from<Self, at::lb_8000C0E8, K>(cpu, {joint, s, set});
  // f1 carries the start frame for the request below. It is set after the call above because a
  // PowerPC call is free to overwrite f1.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::TUL_JObjReqAnimAll, K>(cpu, {joint});
  // Steps the joint once straight away, so the pose of frame 0 is in place before the model is
  // next drawn.
  call_from<Self, at::TUL_JObjAnimAll, K>(cpu, {joint});
}

// The indexed model's animation step; its set may have no animation list.
template <u32 Self, u32 K>
void indexed_model_step(Cpu& cpu, u32 joint) {
  const u32 set = indexed_set(cpu);
  // The null test has to come first: start_stage_animation reads an entry through this list
  // pointer without testing it.
  if (rt::read32(cpu, set + kSetJointAnims) == 0) return;
  // The animation is chosen by the stage in kStages, so a caller that changes stage must write the
  // new one before calling.
  start_stage_animation<Self, K>(cpu, joint, read_byte_bits(cpu, kStages, kIndexedStageBits), set);
}

// K numbers the calls to one callee within Self, counting from 0. A helper used several times in a
// proc therefore takes a different K each time, and a new call in between shifts the later
// numbers.
template <u32 Self, u32 K>
bool animation_ended(Cpu& cpu, u32 joint) {
  return call_from<Self, at::lb_8000B09C, K>(cpu, {joint}) == 0;
}

// The camera position at `vector` (through Get, Set) scaled by the stage's factor.
template <u32 Self, u32 Get, u32 Set, u32 K>
void scale_camera_point(Cpu& cpu, u32 camera, u32 vector) {
  call_from<Self, Get>(cpu, {camera, vector});
  call_guest_at_bl_or_last<Self, at::Ground_801C0498, K>(cpu);
  // The factor comes back in f1 and is copied out before the Set call can disturb the register.
  const f64 s = cpu.regs.fpr[1].ps0;
  // Three consecutive singles, at offsets 0, 4 and 8, are scaled in place; fmuls rounds each
  // product to single precision as the guest would.
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, vector + i, ppc::fmuls(f32_at(cpu, vector + i), s));
  call_from<Self, Set>(cpu, {camera, vector});
}

// The animated camera's proc: A jumps to the next 300-frame segment.
void fn_80187910(Cpu& cpu) {
  constexpr u32 self = at::fn_80187910;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // Taken after frame_enter has moved r1, so the 12-byte vector occupies bytes 8 to 19 of this
  // proc's own 56-byte frame.
  const u32 vector = cpu.regs.gpr[1] + 8;
  const u32 camera = object_of(cpu, cpu.regs.gpr[3]);
  call_from<self, at::gm_GetButtonsTriggered>(cpu, {rt::read8(cpu, kPort)});
  // The triggered buttons are tested in r4, the low word of a result pair, and not in r3.
  if (cpu.regs.gpr[4] & kButtonA) {
    const u32 eye_anim = rt::read32(cpu, rt::read32(cpu, camera + kEyeWObj) + kWObjAObj);
    // The current frame has to be read before TUL_CObjRemoveAnim detaches the animation that holds
    // it. Truncation gives whole frames, so 750.9 counts as 750.
    const i32 now = ppc::truncate_to_i32(f32_at(cpu, eye_anim + kAObjFrame));
    // Integer division finds the current segment and the next line moves on by one. Frame 750
    // gives 2, then 3, and the camera restarts at frame 900.
    write_byte_bits(cpu, kStages, kSegmentBits, u32(now / kSegmentFrames));
    write_byte_bits(cpu, kStages, kSegmentBits, read_byte_bits(cpu, kStages, kSegmentBits) + 1);
    // Wraps past the last segment: at frame 2250 the division gives 7, the step makes it 8, and
    // the camera returns to segment 0 at frame 0.
    if (read_byte_bits(cpu, kStages, kSegmentBits) >= kSegments) write_byte_bits(cpu, kStages, kSegmentBits, 0);
    call_from<self, at::TUL_CObjRemoveAnim>(cpu, {camera});
    call_from<self, at::TUL_CObjAddAnim>(
        cpu, {camera, rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, kCameraSet) + kCameraSetAnims))});
    // The start frame goes into f1 as a single. The request follows TUL_CObjAddAnim so that it
    // applies to the newly attached animation.
    set_fpr(cpu.regs, 1, ppc::frsp(f64(read_byte_bits(cpu, kStages, kSegmentBits) * u32(kSegmentFrames))));
    call_from<self, at::TUL_CObjReqAnim>(cpu, {camera});
  }
  call_from<self, at::TUL_CObjAnim>(cpu, {camera});
  // Both points are scaled after the animation step, since it would overwrite values scaled
  // earlier. Interest and eye position use the same stage factor, which keeps the viewing
  // direction.
  scale_camera_point<self, at::TUL_CObjGetInterest, at::TUL_CObjSetInterest, 0>(cpu, camera, vector);
  scale_camera_point<self, at::TUL_CObjGetEyePosition, at::TUL_CObjSetEyePosition, 1>(cpu, camera, vector);
}

// The indexed model's proc: first animation, then animation 1 looping
// until the Start latch, then animation 2 and the model freed.
void fn_80187AB4(Cpu& cpu) {
  constexpr u32 self = at::fn_80187AB4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = object_of(cpu, gobj);
  switch (read_byte_bits(cpu, kStages, kIndexedStageBits)) {
    case 0:
      if (animation_ended<self, 0>(cpu, joint)) {
        // The stage must change before the helper runs, because the helper reads it from kStages
        // to pick animation 1.
        write_byte_bits(cpu, kStages, kIndexedStageBits, 1);
        indexed_model_step<self, 0>(cpu, joint);
        rt::write16(cpu, kHoldTime, kIndexedHoldTime);
      }
      break;
    case 1:
      // The start bit stays set until the next OnEnter, so a Start accepted while this model was
      // still in stage 0 is picked up on reaching stage 1.
      if (read_byte_bits(cpu, kFlags, kStartBit) == 1) set_byte_bits(cpu, kFlags, kLatchBit);
      if (read_byte_bits(cpu, kFlags, kLatchBit) != 0) {
        write_byte_bits(cpu, kStages, kIndexedStageBits, 2);
        // Raised as soon as the latch is seen, so OnFrame can act on it without waiting for this
        // model's animation to end.
        set_byte_bits(cpu, kFlags, kDoneBit);
        call_from<self, at::lbBgFlash_8002063C>(cpu, {1});
      }
      // Restarts the animation that kStages names. While no latch is set that is animation 1
      // again, which makes the loop.
      if (animation_ended<self, 1>(cpu, joint)) indexed_model_step<self, 1>(cpu, joint);
      break;
    case 2:
      if (animation_ended<self, 2>(cpu, joint)) {
        set_byte_bits(cpu, kFlags, kDoneBit);
        call_from<self, at::TUL_GObjFree>(cpu, {gobj});
      }
      break;
    default: break;
  }
  // The engine frees an object whose proc is running only after it returns.
  call_from<self, at::TUL_JObjAnimAll, 2>(cpu, {object_of(cpu, gobj)});
}

// Both models' render callback: drawn without the depth buffer.
void fn_80187C9C(Cpu& cpu) {
  constexpr u32 self = at::fn_80187C9C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Both arguments are saved first, since the depth-mode call below reuses r3 and r4.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 pass = cpu.regs.gpr[4];
  // With compare and update both 0, the models neither test against the depth buffer nor write to
  // it, so they cover the stage whatever its depth.
  call_from<self, at::GXSetZMode>(cpu, {0, 0, 0});
  call_from<self, at::TUL_GObj_JObjCallback>(cpu, {gobj, pass});
  // The depth mode was set directly through GX, so the library's remembered state no longer
  // matches the hardware and has to be invalidated for later draws.
  call_from<self, at::TUL_StateInvalidate>(cpu, {64});
}

// The common model's proc: animations 0 and 1, animation 2 looping until
// Start, then animation 3 and the model freed.
void fn_80187CF4(Cpu& cpu) {
  constexpr u32 self = at::fn_80187CF4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = object_of(cpu, gobj);
  switch (read_byte_bits(cpu, kStages, kCommonStageBits)) {
    case 0:
      if (animation_ended<self, 0>(cpu, joint)) {
        write_byte_bits(cpu, kStages, kCommonStageBits, 1);
        // The stage is passed explicitly here, unlike in the indexed model's helper, so the number
        // must match the one just written to kStages.
        start_stage_animation<self, 0>(cpu, joint, 1, common_set(cpu));
      }
      break;
    case 1:
      if (animation_ended<self, 1>(cpu, joint)) {
        write_byte_bits(cpu, kStages, kCommonStageBits, 2);
        start_stage_animation<self, 1>(cpu, joint, 2, common_set(cpu));
      }
      break;
    case 2:
      // Start is read only in this stage; a press during animations 0 or 1 has no effect on the
      // intro.
      call_from<self, at::gm_GetButtonsTriggered>(cpu, {rt::read8(cpu, kPort)});
      if (cpu.regs.gpr[4] & kButtonStart) {
        call_from<self, at::lbAudioAx_80024030>(cpu, {1});
        // This bit is the one signal between the two models: the indexed model's proc turns it
        // into its latch and the done bit.
        set_byte_bits(cpu, kFlags, kStartBit);
        write_byte_bits(cpu, kStages, kCommonStageBits, 3);
        start_stage_animation<self, 2>(cpu, joint, 3, common_set(cpu));
      } else if (animation_ended<self, 2>(cpu, joint)) {
        // Stage 2 is left unchanged, so animation 2 starts over from frame 0 each time it ends
        // without a Start press.
        start_stage_animation<self, 3>(cpu, joint, 2, common_set(cpu));
      }
      break;
    // The stage field has two bits, so this branch means stage 3, the closing animation.
    default:
      if (animation_ended<self, 3>(cpu, joint)) call_from<self, at::TUL_GObjFree>(cpu, {gobj});
      break;
  }
  call_from<self, at::TUL_JObjAnimAll, 4>(cpu, {object_of(cpu, gobj)});
}

// The object kind is a byte read from guest memory at run time, so callers pass its address and
// not its value.
template <u32 Self, u32 K>
u32 attach(Cpu& cpu, u32 gobj, u32 kind_byte, u32 object) {
  call_from<Self, at::TUL_GObjObject_80390A70, K>(cpu, {gobj, rt::read8(cpu, kind_byte), object});
  return gobj;
}

// A model object of the set, drawn by fn_80187C9C on link 11.
template <u32 Self, u32 K>
u32 load_model(Cpu& cpu, u32 gobj, u32 set) {
  // The first word of a model set is its joint description; the animation list follows at offset
  // 4.
  const u32 joint = call_from<Self, at::TUL_JObjLoadJoint, K>(cpu, {rt::read32(cpu, set)});
  call_from<Self, at::lb_80011C18, K>(cpu, {joint, kDisplayFlag});
  // K is offset by 3 because OnEnter has already attached the camera, the overlay and the lights
  // as 0 to 2. The link setup below starts from 1 in the same way, after the lights.
  attach<Self, 3 + K>(cpu, gobj, at::TUL_GObj_JObjKind, joint);
  call_from<Self, at::GObj_SetupGXLink, 1 + K>(cpu, {gobj, at::fn_80187C9C, 11, 11});
  return joint;
}

// r3 = the scene-enter data (port, intro index, stage id).
void gm_Scene_IntroNormal_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_IntroNormal_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  // Saved before the first call, since r3 is overwritten and the index and stage id are still
  // needed.
  const u32 enter = cpu.regs.gpr[3];
  // Both the camera's proc and the common model's proc read their buttons from this port.
  rt::write8(cpu, kPort, rt::read8(cpu, enter + kEnterPort));
  call_from<self, at::lb_8000FCDC>(cpu);
  call_from<self, at::mpColl_80041C78>(cpu);
  call_from<self, at::Ground_801C0378>(cpu, {64});
  call_from<self, at::Stage_802251E8>(cpu, {rt::read16(cpu, enter + kEnterStage), 0});
  call_from<self, at::Item_80266F70>(cpu);
  call_from<self, at::Item_80266FCC>(cpu);
  call_from<self, at::efLib_Init>(cpu);
  call_from<self, at::efAsync_LoadSync, 0>(cpu, {0});
  call_from<self, at::efAsync_LoadSync, 1>(cpu, {31});
  call_from<self, at::Stage_8022524C>(cpu);
  call_from<self, at::Player_InitAllPlayers>(cpu);
  call_from<self, at::lbBgFlash_800209F4>(cpu);

  const u32 index = rt::read8(cpu, enter + kEnterIndex);
  // The state lives at a fixed address and outlasts the scene, so each field is reset here. A done
  // bit kept from an earlier intro would end the new one on its first frame.
  write_byte_bits(cpu, kStages, kIndexedStageBits, 0);
  write_byte_bits(cpu, kStages, kSegmentBits, 0);
  rt::write16(cpu, kHoldTime, 0);
  clear_byte_bits(cpu, kFlags, kDoneBit);
  clear_byte_bits(cpu, kFlags, kLatchBit);
  // The index selects the model set, archive name, music and audio mask. Each of the three tables
  // has room for twelve entries, matching the twelve indexed sets.
  write_byte_bits(cpu, kFlags, kIndexBits, index);
  write_byte_bits(cpu, kStages, kCommonStageBits, 0);
  clear_byte_bits(cpu, kFlags, kStartBit);

  // After the file name come pairs of a destination address and a symbol name, closed by 0. The
  // call fills kRoot and kCameraSet, so everything that reads the data file must come after it.
  set_args(cpu, {kFileName, kRoot, at::gm_1832_NormalSceneDataName, kCameraSet,
                 rt::read32(cpu, at::gm_1832_NormalArchiveNames + 4 * index), 0});
  // The callee takes a variable argument list, and on PowerPC this flag tells it that no
  // floating-point arguments were passed.
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lbArchive_80016DBC>(cpu);
  // Kept so that OnLeave can hand the same archive back.
  rt::write32(cpu, at::lbl_804D6620, cpu.regs.gpr[3]);

  const u32 bgm = rt::read32(cpu, at::gm_1832_NormalBgmIds + 4 * index);
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {bgm});
  const u32 kind = call_from<self, at::Player_GetPlayerCharacter>(cpu, {0});
  call_from<self, at::lbAudioAx_80026E84>(cpu, {kind});
  // The character's groups arrive as a 64-bit value in r3:r4 and are merged with the intro's own
  // mask, so one call below covers both.
  const u64 groups =
      ((u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4]) | rt::read64(cpu, at::gm_1832_NormalAudioMasks + 8 * index);
  // r4 keeps what the call above left: the mask goes in r5:r6.
  cpu.regs.gpr[3] = bgm;
  // The PowerPC convention starts a 64-bit argument at an odd register, which is why the mask
  // skips r4 after the single word in r3.
  cpu.regs.gpr[5] = u32(groups >> 32);
  cpu.regs.gpr[6] = u32(groups);
  call_guest_at_bl_or_last<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);
  call_from<self, at::lbAudioAx_80027648>(cpu);

  const u32 camera_gobj = call_from<self, at::GObj_Create, 0>(cpu, {19, 20, 0});
  // Stored for gm_801883C0, which finds the camera through this word.
  rt::write32(cpu, kCameraGObj, camera_gobj);
  const u32 camera_set = rt::read32(cpu, kCameraSet);
  const u32 camera = call_from<self, at::TUL_CObjLoadDesc, 0>(cpu, {rt::read32(cpu, camera_set)});
  attach<self, 0>(cpu, camera_gobj, at::TUL_GObj_CameraKind, camera);
  call_from<self, at::GObj_SetupGXLinkMax, 0>(cpu, {camera_gobj, at::Camera_800304E0, 8});
  // The proc is installed at frame 0 of the first 300-frame segment and needs the camera attached
  // above, because it reaches it through the gobj.
  call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {camera_gobj, at::fn_80187910, 0});
  call_from<self, at::TUL_CObjAddAnim>(
      cpu, {camera, rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, kCameraSet) + kCameraSetAnims))});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_CObjReqAnim>(cpu, {camera});

  const u32 overlay_gobj = call_from<self, at::GObj_Create, 1>(cpu, {19, 20, 0});
  const u32 overlay = call_from<self, at::TUL_CObjLoadDesc, 1>(
      cpu, {rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, kRoot) + kRootCameras))});
  attach<self, 1>(cpu, overlay_gobj, at::TUL_GObj_CameraKind, overlay);
  call_from<self, at::GObj_SetupGXLinkMax, 1>(cpu, {overlay_gobj, at::TUL_GObj_803910D8, 8});
  // Limits the overlay camera to the two links used below: the lights go on link 10 and both
  // models on link 11.
  rt::write64(cpu, overlay_gobj + tul_gobj::gx_link_mask, kOverlayLinks);

  const u32 lights_gobj = call_from<self, at::GObj_Create, 2>(cpu, {11, 3, 0});
  const u32 lights = call_from<self, at::lb_80011AC4>(cpu, {rt::read32(cpu, rt::read32(cpu, kRoot) + kRootLights)});
  attach<self, 2>(cpu, lights_gobj, at::TUL_GObj_LightKind, lights);
  call_from<self, at::GObj_SetupGXLink, 0>(cpu, {lights_gobj, at::TUL_GObj_LObjCallback, 10, 0});

  const u32 indexed_gobj = call_from<self, at::GObj_Create, 3>(cpu, {14, 15, 0});
  // indexed_set works here because the index bits and kRoot were both filled earlier in this
  // function.
  const u32 indexed = load_model<self, 0>(cpu, indexed_gobj, indexed_set(cpu));
  indexed_model_step<self, 0>(cpu, indexed);
  call_from<self, at::TUL_GObj_SetupProc, 1>(cpu, {indexed_gobj, at::fn_80187AB4, 0});

  const u32 common_gobj = call_from<self, at::GObj_Create, 4>(cpu, {14, 15, 0});
  const u32 set = common_set(cpu);
  const u32 common = load_model<self, 1>(cpu, common_gobj, set);
  // The stage was reset to 0 above, so this starts animation 0 of the common set.
  start_stage_animation<self, 1>(cpu, common, read_byte_bits(cpu, kStages, kCommonStageBits), set);
  // Requests frame 0 once more on the joint. This also covers a set without an entry for stage 0,
  // where the helper returns before making any request.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll, 2>(cpu, {common});
  call_from<self, at::TUL_JObjAnimAll, 2>(cpu, {common});
  call_from<self, at::TUL_GObj_SetupProc, 2>(cpu, {common_gobj, at::fn_80187CF4, 0});

  call_from<self, at::lbAudioAx_80023F28>(cpu, {kMusic});
}

void gm_Scene_IntroNormal_OnLeave(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Passes on the archive that OnEnter stored, so OnEnter must have run first.
  call_from<at::gm_Scene_IntroNormal_OnLeave, at::lbArchive_80016EFC>(cpu, {rt::read32(cpu, at::lbl_804D6620)});
}

void gm_Scene_IntroNormal_OnFrame(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Polled every frame; the indexed model's proc sets the bit and only OnEnter clears it, so the
  // call repeats on each frame that still runs.
  if (read_byte_bits(cpu, kFlags, kDoneBit) == 1) call_from<at::gm_Scene_IntroNormal_OnFrame, at::gm_801A4B60>(cpu);
}

// f1 = the intro camera's animation frame (eye position first, else interest).
void gm_801883C0(Cpu& cpu) {
  // The answer stays 0.0 when no camera gobj is stored or when neither point has an animation.
  f64 now = 0.0;
  if (const u32 gobj = rt::read32(cpu, kCameraGObj); gobj != 0) {
    const u32 camera = object_of(cpu, gobj);
    // The animation pointer is tested but the world object is not, so a camera stored here must
    // have its eye-position object, and its interest object too when the eye has no animation.
    if (const u32 eye = rt::read32(cpu, rt::read32(cpu, camera + kEyeWObj) + kWObjAObj); eye != 0)
      now = f32_at(cpu, eye + kAObjFrame);
    else if (const u32 interest = rt::read32(cpu, rt::read32(cpu, camera + kInterestWObj) + kWObjAObj); interest != 0)
      now = f32_at(cpu, interest + kAObjFrame);
  }
  // The function makes no guest calls, so it needs no stack frame and only sets f1.
  set_fpr(cpu.regs, 1, now);
}

void gm_8018841C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 mode = call_from<at::gm_8018841C, at::gm_GetCurrentGameMode>(cpu);
  // Only the low byte of the returned mode is compared; r3 becomes 1 for mode 28 and 0 for any
  // other.
  cpu.regs.gpr[3] = u8(mode) == kLastMode ? 1 : 0;
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Pairs each guest entry address with its C++ body and the register that carries the result: f1
// for the camera frame, r3 for the mode query, none for the rest.
constexpr Port kPorts[] = {
    {at::fn_80187910, fn_80187910, kNone},
    {at::fn_80187AB4, fn_80187AB4, kNone},
    {at::fn_80187C9C, fn_80187C9C, kNone},
    {at::fn_80187CF4, fn_80187CF4, kNone},
    {at::gm_Scene_IntroNormal_OnEnter, gm_Scene_IntroNormal_OnEnter, kNone},
    {at::gm_Scene_IntroNormal_OnLeave, gm_Scene_IntroNormal_OnLeave, kNone},
    {at::gm_Scene_IntroNormal_OnFrame, gm_Scene_IntroNormal_OnFrame, kNone},
    {at::gm_801883C0, gm_801883C0, rt::return_kind::f1},
    {at::gm_8018841C, gm_8018841C, rt::return_kind::r3},
};
// Stops the build if an entry is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

// The one function visible outside the unit; the rest are reached through the addresses registered
// here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1879
