// The versus stage select scene: the icon grid, the cursor, the highlight,
// marker and preview that follow it, the confirmation, and the random stage
// choice that the mode controllers use without showing the scene.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_matrix_calls.h"

namespace korv::game::tu::u_vantor_mn_mnstagesel {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbArchive_LoadArchive = 0x80016BE0;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gm_80164330 = 0x80164330;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 mn_8022BA1C = 0x8022BA1C;
constexpr u32 mn_8022EAE0 = 0x8022EAE0;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 mnStageSel_802599EC = 0x802599EC;
constexpr u32 mnStageSel_80259C28 = 0x80259C28;
constexpr u32 fn_80259D84 = 0x80259D84;
constexpr u32 mnStageSel_80259ED8 = 0x80259ED8;
constexpr u32 fn_8025A090 = 0x8025A090;
constexpr u32 fn_8025A310 = 0x8025A310;
constexpr u32 fn_8025A560 = 0x8025A560;
constexpr u32 fn_8025A91C = 0x8025A91C;
constexpr u32 fn_8025A974 = 0x8025A974;
constexpr u32 mnStageSel_Scene_OnEnter = 0x8025A998;
constexpr u32 mnStageSel_Scene_OnFrame = 0x8025B850;
constexpr u32 mnStageSel_Scene_OnExit = 0x8025BB5C;
constexpr u32 mnSelStageRandom = 0x8025BBD4;
constexpr u32 mnStageSel_8025BC08 = 0x8025BC08;
constexpr u32 TUL_AObjStopAnim = 0x8036414C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_LObjLoadDesc = 0x803672DC;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAllByFlags = 0x8036F7B0;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 mnStageSel_803B8550 = 0x803B8550;
constexpr u32 mnStageSel_803F06D0 = 0x803F06D0;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 mnStageSel_804D50A0 = 0x804D50A0;
constexpr u32 MenMain_cam = 0x804D6BC4;
constexpr u32 sss_data = 0x804D6C90;
constexpr u32 mnStageSel_804D6C94 = 0x804D6C94;
constexpr u32 sss_models = 0x804D6C98;
constexpr u32 mnStageSel_804D6C9C = 0x804D6C9C;
constexpr u32 mnStageSel_804D6CA0 = 0x804D6CA0;
constexpr u32 mnStageSel_804D6CA4 = 0x804D6CA4;
constexpr u32 mnStageSel_804D6CA8 = 0x804D6CA8;
constexpr u32 mnStageSel_804D6CAC = 0x804D6CAC;
constexpr u32 mnStageSel_804D6CAD = 0x804D6CAD;
constexpr u32 mnStageSel_804D6CAE = 0x804D6CAE;
constexpr u32 mnStageSel_804D6CAF = 0x804D6CAF;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// The record the mode hands to the scene
namespace select_record {
// A value of 0 means that any pad may steer: mnStageSel_Scene_OnEnter subtracts 1 and gets -1,
// which mnStageSel_Scene_OnFrame treats as "all four ports". A value of 1 is port 0.
constexpr u32 port_plus_one = 0;   // u8
constexpr u32 no_back_button = 1;  // u8
constexpr u32 no_menu_back = 2;    // u8
// With a stage given here the scene builds nothing; its first frame copies the number to `stage`
// and finishes.
constexpr u32 preselected = 3;     // s8, a stage when 0 or more
constexpr u32 chosen = 4;          // u8, written on exit
constexpr u32 stage = 30;          // u16
}  // namespace select_record

// StageSelIcon, 28 bytes each
namespace icon {
constexpr u32 jobj = 0;
// Positive counts down to 0, 0 may be drawn, and -1 has been drawn already and stays out until the
// pool is refilled. Only mnStageSel_802599EC works with it.
constexpr u32 random_wait = 4;  // s32
constexpr u32 state = 8;        // u8: 0 hidden, 1 locked, 2 selectable
constexpr u32 anim_index = 9;   // u8
constexpr u32 select_index = 10;
constexpr u32 stage_id = 11;
constexpr u32 half_width = 12;  // f32
constexpr u32 half_height = 16;
constexpr u32 marker_scale_x = 20;
constexpr u32 marker_scale_y = 24;
constexpr u32 kSize = 28;
}  // namespace icon

// StageSelHighlight and StageSelPreview, the user data of those objects
namespace highlight {
constexpr u32 icon = 0;    // u16
// The record moves through these in order. A highlight is not reused for another icon: when the
// icon changes, the old one leaves while a new object appears.
constexpr u32 phase = 2;   // u16: 0 appearing, 1 shown, 2 leaving
constexpr u32 frames = 4;  // u32
}  // namespace highlight
namespace preview {
constexpr u32 shown = 0;  // u32
constexpr u32 frames = 4;
}  // namespace preview

// TUL_GObj and TUL_PadStatus fields
constexpr u32 kGObjRenderPasses = 0x20;
constexpr u32 kGObjObject = 0x28;
constexpr u32 kGObjUserData = 0x2C;
constexpr u32 kPadSize = 68;
constexpr u32 kPadPressed = 0x08;
constexpr u32 kPadStickX = 0x18;
constexpr u32 kPadStickY = 0x19;
constexpr u32 kLightNext = 0x0C;

// The scene data's model sets, 16 bytes each from sss_models
namespace model_set {
// Each set is four words: the joint tree, then its joint, material and shape animations, as
// make_model reads them.
constexpr u32 single_22_23 = 0, random = 1, single_24_28 = 2, highlight = 3, pair = 4, backdrop = 5, preview = 6,
              marker = 7, cursor = 8, layout = 9, background = 10, flash = 11;
}

constexpr u32 kIcons = 30;
constexpr u32 kRandomIcon = 29;
constexpr u32 kNoIcon = 30;
constexpr u32 kLastPaired = 21;
// Positions 0 to 10 hold the pairs (icons 0 to 21), 11 to 15 icons 24 to 28, 16 the random icon,
// and 17 and 18 icons 22 and 23.
constexpr u32 kPositions = 19;
constexpr u32 kStateChoosing = 0, kStateConfirmed = 1, kStateFinished = 2;
constexpr u32 kSelectable = 2;
constexpr u32 kHiddenFlag = 16;
// The button word is big-endian, so the byte at offset 2 holds bits 8 to 15. The bit 0x0100 shows
// up there as 0x01 and 0x1000 as 0x10.
constexpr u32 kConfirmButtons = 0x11;  // 0x0100 and 0x1000 in the button word's second byte
constexpr u32 kStartButton = 0x10;
constexpr u32 kBackButton = 0x0200;
constexpr i32 kDeadZone = 30;
constexpr u32 kEnterDelay = 20, kConfirmDelay = 30;
// Bounds the random draw. If nothing acceptable turns up in this many tries, icon 0 is the answer.
constexpr u32 kMaxDraws = 100000;
constexpr u32 kPartnerWait = 3;

// The joint assertions' file and expression texts
constexpr u32 kJointFile = 0x804D50A4, kJointExpression = 0x804D50AC;
constexpr u32 kLightFile = 0x804D50B4, kLightExpression = 0x804D50BC;
constexpr u32 kArchiveUS = 0x803F0A18, kArchiveOther = 0x803F0A24, kSceneSymbol = 0x803F0A30;
constexpr u32 kLineTranslateX = 932, kLineTranslateY = 947, kLineScaleX = 776, kLineScaleY = 791;
constexpr u32 kLineSetJoint = 916, kLineSetVector = 917, kLineGetJoint = 979, kLineGetVector = 980;

constexpr f64 kOutOfView = 100.0;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
constexpr u32 icon_at(u32 i) { return at::mnStageSel_803F06D0 + icon::kSize * i; }
u8 icon_state(Cpu& cpu, u32 i) { return rt::read8(cpu, icon_at(i) + icon::state); }
u8 current_icon(Cpu& cpu) { return rt::read8(cpu, at::mnStageSel_804D6CAE); }
u8 scene_state(Cpu& cpu) { return rt::read8(cpu, at::mnStageSel_804D6CAF); }
u32 object_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjObject); }
u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjUserData); }
u32 models(Cpu& cpu, u32 n, u32 word) { return rt::read32(cpu, rt::read32(cpu, at::sss_models) + 16 * n + word); }
// The range test comes first so that kNoIcon does not reach the icon table. A locked icon, state
// 1, is not selectable either.
bool selectable(Cpu& cpu, u32 i) { return i <= kRandomIcon && icon_state(cpu, i) > 1; }

template <u32 K = rt::kSoleSite>
void play(Cpu& cpu, u32 sound) {
  call_from<kBody, at::lbAudioAx_80024030, K>(cpu, {sound});
}

// Requests a frame for the whole tree without showing it yet; the callers follow with anim, which
// applies it. The frame travels in float register 1, so it is set just before the call.
template <u32 K = rt::kSoleSite>
void req_anim(Cpu& cpu, u32 joint, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<kBody, at::TUL_JObjReqAnimAll, K>(cpu, {joint});
}
template <u32 K = rt::kSoleSite>
void req_anim_by_flags(Cpu& cpu, u32 joint, u32 flags, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<kBody, at::TUL_JObjReqAnimAllByFlags, K>(cpu, {joint, flags});
}
template <u32 K = rt::kSoleSite>
void anim(Cpu& cpu, u32 joint) {
  call_from<kBody, at::TUL_JObjAnimAll, K>(cpu, {joint});
}

// Stops the animations of `joint` selected by `mask` (variadic, no float).
template <u32 K = rt::kSoleSite>
void stop_anims(Cpu& cpu, u32 joint, u32 mask) {
  clear_float_args_flag(cpu);
  call_from<kBody, at::TUL_ForeachAnim, K>(cpu, {joint, 6, mask, at::TUL_AObjStopAnim, 6, 0, 0});
}

template <u32 K = rt::kSoleSite>
void joint_assert(Cpu& cpu, u32 line, u32 expression) {
  call_from<kBody, at::__assert, K>(cpu, {kJointFile, line, expression});
}

// The engine's inline single setter of a joint field: checked, stored,
// then the matrix marked dirty.
template <u32 AssertK = rt::kSoleSite, u32 DirtyK = rt::kSoleSite>
void set_joint_single(Cpu& cpu, u32 joint, u32 field, f64 value, u32 line) {
  // The check comes before the store because the field is addressed from the joint. Marking the
  // matrix dirty afterwards is what makes the engine rebuild it; without that the new value would
  // not show while the old matrix counted as current.
  if (joint == 0) joint_assert<AssertK>(cpu, line, kJointExpression);
  store_f32(cpu, joint + field, value);
  jobj_mark_mtx_dirty_if_clean<kBody, DirtyK>(cpu, joint);
}

// The one translate-x write the scene's functions share.
template <u32 AssertK = rt::kSoleSite, u32 DirtyK = rt::kSoleSite>
void stage_sel_set_translate_x(Cpu& cpu, u32 joint, f64 x) {
  set_joint_single<AssertK, DirtyK>(cpu, joint, tul_jobj::translate, x, kLineTranslateX);
}

// The whole translation of a joint from the vector at v; AssertK numbers
// the first of its two assertions.
template <u32 AssertK, u32 DirtyK = rt::kSoleSite>
void set_translation(Cpu& cpu, u32 joint, u32 v) {
  if (joint == 0) joint_assert<AssertK>(cpu, kLineSetJoint, kJointExpression);
  if (v == 0) joint_assert<AssertK + 1>(cpu, kLineSetVector, at::mnStageSel_803B8550);
  // The three components are copied as plain words, so their bits arrive unchanged, and all are
  // read before the first is written.
  const u32 x = rt::read32(cpu, v), y = rt::read32(cpu, v + 4), z = rt::read32(cpu, v + 8);
  rt::write32(cpu, joint + tul_jobj::translate, x);
  rt::write32(cpu, joint + tul_jobj::translate + 4, y);
  rt::write32(cpu, joint + tul_jobj::translate + 8, z);
  jobj_mark_mtx_dirty_if_clean<kBody, DirtyK>(cpu, joint);
}

struct Model {
  u32 gobj;
  u32 joint;
};

// An animated menu model of set n: drawn at render priority p on link 4,
// advanced by the menu library's proc at priority q.
// The template arguments number the sequence's calls among its function's
// calls of each callee.
template <u32 Create = rt::kSoleSite, u32 Load = rt::kSoleSite, u32 Attach = rt::kSoleSite, u32 Link = rt::kSoleSite,
          u32 Proc = rt::kSoleSite, u32 Add = rt::kSoleSite>
Model make_model(Cpu& cpu, u32 n, u32 p, u32 q) {
  // The order is object, joint, attachment, draw link, proc, animations. Adding the animations
  // does not choose a frame, so a caller that wants a set pose requests one afterwards.
  const u32 gobj = call_from<kBody, at::GObj_Create, Create>(cpu, {4, 5, 128});
  const u32 joint = call_from<kBody, at::TUL_JObjLoadJoint, Load>(cpu, {models(cpu, n, 0)});
  call_from<kBody, at::TUL_GObjObject_80390A70, Attach>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<kBody, at::GObj_SetupGXLink, Link>(cpu, {gobj, at::TUL_GObj_JObjCallback, 4, p});
  call_from<kBody, at::TUL_GObj_SetupProc, Proc>(cpu, {gobj, at::mn_8022EAE0, q});
  const u32 anims = models(cpu, n, 4), matanims = models(cpu, n, 8), shapeanims = models(cpu, n, 12);
  call_from<kBody, at::TUL_JObjAddAnimAll, Add>(cpu, {joint, anims, matanims, shapeanims});
  return {gobj, joint};
}

// The scene's K-th model after its camera, lights and fog objects, its
// menu proc the Proc-th SetupProc.
template <u32 K, u32 Proc>
Model make_scene_model(Cpu& cpu, u32 n, u32 p, u32 q) {
  // The offsets skip the calls already spent on camera, lights and fog. For K = 0 this is the
  // fourth Create and attach, the first joint load and the third draw link, as the camera uses the
  // other link function. Proc is given separately because some models get a second proc.
  return make_model<K + 3, K, K + 3, K + 2, Proc, K>(cpu, n, p, q);
}

// The user data record of `gobj`, freed with it.
template <u32 K = rt::kSoleSite>
u32 attach_record(Cpu& cpu, u32 gobj, u32 size) {
  const u32 rec = call_from<kBody, at::TUL_MemAlloc, K>(cpu, {size});
  call_from<kBody, at::GObj_InitUserData, K>(cpu, {gobj, 4, at::TUL_Free, rec});
  return rec;
}

template <u32 Self>
f64 as_float(Cpu& cpu, u32 k, i32 v) {
  return ppc::to_single(int_to_float<Self>(cpu, k, u32(v), true));
}

// Random stage choice

template <u32 K>
bool accepted(Cpu& cpu, u32 i) {
  return u8(call_from<kBody, at::gm_80164330, K>(cpu, {rt::read8(cpu, icon_at(i) + icon::select_index)})) != 0;
}
i32 wait_of(Cpu& cpu, u32 i) { return i32(rt::read32(cpu, icon_at(i) + icon::random_wait)); }

// Draws an icon from 0 to 28 without repeats until the pool is used up, and returns its index in
// r3. The waits live in the icon table and carry over from one draw to the next.
void mnStageSel_802599EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // First asks whether any icon not yet drawn is accepted. If none is, all waits go to 0, which
  // refills the pool; the icon drawn last can then come up again at once.
  bool any = false;
  for (u32 a = 0; a <= 28 && !any; ++a)
    if (wait_of(cpu, a) >= 0) any = accepted<0>(cpu, a);
  if (!any)
    for (u32 i = 0; i <= 28; ++i) rt::write32(cpu, icon_at(i) + icon::random_wait, 0);
  // Waits run down until an icon at 0 is accepted. With no wait left to run
  // down, no further pass can change the answer: the draw then falls back.
  for (;;) {
    bool waiting = false;
    // Every positive wait loses 1 per pass, and at least one pass is made per draw. The loop ends
    // once an acceptable icon stands at 0.
    for (u32 i = 0; i <= 28; ++i) {
      const i32 w = wait_of(cpu, i);
      if (w > 0) {
        rt::write32(cpu, icon_at(i) + icon::random_wait, u32(w - 1));
        waiting = true;
      }
    }
    bool found = false;
    for (u32 a = 0; a <= 28; ++a)
      if (wait_of(cpu, a) == 0 && accepted<1>(cpu, a)) found = true;
    if (found || !waiting) break;
  }
  u32 result = 0;
  for (u32 n = 0; n < kMaxDraws; ++n) {
    // The bound of 29 keeps the random icon itself out of the draw. Icons with a wait other than 0
    // are passed over and another number is drawn, so the choice stays even among those available.
    const u32 a = call_from<kBody, at::TUL_Randi>(cpu, {kRandomIcon});
    if (wait_of(cpu, a) != 0) continue;
    if (accepted<2>(cpu, a)) {
      result = a;
      break;
    }
  }
  rt::write32(cpu, icon_at(result) + icon::random_wait, 0xFFFFFFFF);
  // Icons up to 21 come in pairs, an even number and the next odd one: 6 has partner 7, and 21 has
  // partner 20. The partner gets a wait of 3, which normally keeps it out of the next two draws.
  // One already at -1 is left alone, so it does not return early.
  if (i32(result) <= i32(kLastPaired)) {
    const u32 partner = (result & 1) == 0 ? result + 1 : result - 1;
    if (wait_of(cpu, partner) >= 0) rt::write32(cpu, icon_at(partner) + icon::random_wait, kPartnerWait);
  }
  r3(cpu) = result;
}

// Gives the stage id of the drawn icon, where mnStageSel_802599EC gives the icon's index. It works
// on the icon table alone and does not need the scene to be built.
void mnSelStageRandom(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 i = call_from<kBody, at::mnStageSel_802599EC>(cpu);
  r3(cpu) = rt::read8(cpu, icon_at(i) + icon::stage_id);
}

// The offset 0xB is the stage_id field. r3 goes in as an icon index and comes out as that icon's
// stage id, with no range check on the way.
void mnStageSel_8025BC08(Cpu& cpu) { r3(cpu) = rt::read8(cpu, at::mnStageSel_803F06D0 + 0xB + icon::kSize * r3(cpu)); }

// Cursor and confirmation

void mnStageSel_80259C28(Cpu& cpu) {
  // Polled by the highlight's proc. It turns a confirming press into the confirmed state, or plays
  // the refusal sound on an icon that cannot be chosen.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The delay covers the first frames of the scene and the frames after a confirmation, so a held
  // or repeated press does nothing during either.
  if (rt::read32(cpu, at::mnStageSel_804D6CA4) != 0) return;
  const u32 c = current_icon(cpu);
  const u32 buttons = rt::read8(cpu, at::mnStageSel_804D6CA0 + 2);
  if (c == kRandomIcon || c == kNoIcon) {
    // On the random icon both confirm buttons draw a stage; with no icon under the cursor yet,
    // only Start does.
    if ((buttons & (c == kRandomIcon ? kConfirmButtons : kStartButton)) == 0) return;
    // The drawn icon becomes the current one, so highlight, marker and preview move to it by their
    // usual rules, and mnStageSel_Scene_OnFrame later reads its stage id like that of a
    // hand-picked icon.
    rt::write8(cpu, at::mnStageSel_804D6CAE, u8(call_from<kBody, at::mnStageSel_802599EC>(cpu)));
  } else {
    if ((buttons & kConfirmButtons) == 0) return;
    if (!selectable(cpu, c)) {
      play<0>(cpu, interface_sound::kRefused);
      return;
    }
  }
  const Model flash = make_model(cpu, model_set::flash, 135, 0);
  req_anim(cpu, object_of(cpu, flash.gobj), 0.0);
  anim(cpu, object_of(cpu, flash.gobj));
  // Confirming does not end the scene. fn_8025A090 raises the state to finished when its preview
  // has run its time, and mnStageSel_Scene_OnFrame acts on that.
  rt::write8(cpu, at::mnStageSel_804D6CAF, kStateConfirmed);
  rt::write32(cpu, at::mnStageSel_804D6CA4, kConfirmDelay);
  play<1>(cpu, interface_sound::kAccept);
}

// The cursor's move along one axis, held inside +-limit.
f64 move_axis(Cpu& cpu, u32 slot, u32 stick, u32 k, f64 limit) {
  // The stick value already has the dead zone taken off. A raw reading of 80 arrives as 50 and
  // moves the cursor by 1.5 in a frame.
  const f64 moved = ppc::fmadds(ppc::to_single(0.03), as_float<at::fn_8025A310>(cpu, k, i8(rt::read8(cpu, stick))),
                                f32_at(cpu, slot));
  store_f32(cpu, slot, moved);
  if (f32_at(cpu, slot) < -limit) store_f32(cpu, slot, -limit);
  if (f32_at(cpu, slot) > limit) store_f32(cpu, slot, limit);
  return f32_at(cpu, slot);
}

void fn_8025A310(Cpu& cpu) {
  const u32 gobj = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 j = object_of(cpu, gobj);
  // After confirmation the cursor is hidden and the icon scan below is skipped, so the stick can
  // no longer change the chosen icon.
  if (scene_state(cpu) != 0) {
    call_from<kBody, at::TUL_JObjSetFlags>(cpu, {j, kHiddenFlag});
    return;
  }
  const u32 cursor = sp + 28, place = sp + 16;
  if (j == 0) joint_assert<0>(cpu, kLineGetJoint, kJointExpression);
  if (cursor == 0) joint_assert<1>(cpu, kLineGetVector, at::mnStageSel_803B8550);
  // The move is worked out on a stack copy of the translation and written back by set_translation,
  // which also marks the matrix dirty.
  for (u32 w = 0; w < 12; w += 4) rt::write32(cpu, cursor + w, rt::read32(cpu, j + tul_jobj::translate + w));
  move_axis(cpu, cursor, at::mnStageSel_804D6CAC, 0, 27.0);
  move_axis(cpu, cursor + 4, at::mnStageSel_804D6CAD, 1, 19.0);
  set_translation<2>(cpu, j, cursor);
  // The same call gives the positions of the cursor and of the icons, so the two can be compared.
  // It writes over the local translation, which has been stored in the joint by now.
  call_from<kBody, at::lb_8000B1CC, 0>(cpu, {j, 0, cursor});
  const f64 cx = f32_at(cpu, cursor), cy = f32_at(cpu, cursor + 4);
  for (u32 i = 0; i < kIcons; ++i) {
    // Icons in state 0 cannot be hit. Locked ones in state 1 can, which is how a press on them
    // comes to be refused with a sound.
    if (icon_state(cpu, i) == 0) continue;
    call_from<kBody, at::lb_8000B1CC, 1>(cpu, {rt::read32(cpu, icon_at(i) + icon::jobj), 0, place});
    const f64 ix = f32_at(cpu, place), iy = f32_at(cpu, place + 4);
    const f64 w = f32_at(cpu, icon_at(i) + icon::half_width), h = f32_at(cpu, icon_at(i) + icon::half_height);
    // The borders are outside the icon, and where boxes overlap the highest index wins. Nothing is
    // written when no icon is hit, so the last icon stays current while the cursor is between
    // icons.
    if (ppc::fsubs(ix, w) < cx && ppc::fadds(ix, w) > cx && ppc::fsubs(iy, h) < cy && ppc::fadds(iy, h) > cy)
      rt::write8(cpu, at::mnStageSel_804D6CAE, u8(i));
  }
}

// Highlight, marker, preview and background

void mnStageSel_80259ED8(Cpu& cpu) {
  // Makes a new highlight for icon i, in phase 0. fn_80259D84 calls it when the current icon has
  // changed.
  const u32 i = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const Model m =
      make_model<rt::kSoleSite, rt::kSoleSite, rt::kSoleSite, rt::kSoleSite, 0>(cpu, model_set::highlight, 132, 1);
  const u32 rec = attach_record(cpu, m.gobj, 8);
  call_from<kBody, at::TUL_GObj_SetupProc, 1>(cpu, {m.gobj, at::fn_80259D84, 1});
  rt::write16(cpu, rec + highlight::icon, u16(i));
  rt::write32(cpu, rec + highlight::frames, 0);
  rt::write16(cpu, rec + highlight::phase, 0);
  // The object and its record are kept even when the icon has no highlight to show, because its
  // proc is also what polls for the confirmation.
  if (i32(i) > i32(kRandomIcon) || icon_state(cpu, i) <= 1) return;
  // Each picture takes 20 frames of the animation: an anim_index of 5 starts at frame 100. The
  // value goes through an integer and back before it is used.
  const f64 scaled =
      ppc::fmuls(20.0, as_float<at::mnStageSel_80259ED8>(cpu, 0, rt::read8(cpu, icon_at(i) + icon::anim_index)));
  const f64 f = as_float<at::mnStageSel_80259ED8>(cpu, 1, float_to_int<at::mnStageSel_80259ED8>(cpu, 0, scaled));
  req_anim(cpu, m.joint, 0.0);
  req_anim_by_flags(cpu, m.joint, kHiddenFlag, f);
  anim(cpu, m.joint);
  stop_anims(cpu, m.joint, 0x400);
}

// The highlight's life: phase 0 counts nine frames of appearing, phase 1 waits for the icon to
// change, phase 2 counts eleven frames of leaving. Phases 0 and 1 poll the confirmation and phase
// 2 does not, so an old highlight on its way out does not poll beside its successor.
void fn_80259D84(Cpu& cpu) {
  const u32 gobj = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = user_data(cpu, gobj);
  switch (rt::read16(cpu, rec + highlight::phase)) {
    case 2: {
      const u32 n = rt::read32(cpu, rec + highlight::frames) + 1;
      rt::write32(cpu, rec + highlight::frames, n);
      if (n > 10) {
        call_from<kBody, at::TUL_GObjFree>(cpu, {gobj});
        // The guest code bumps the freed record's phase as it leaves.
        rt::write16(cpu, rec + highlight::phase, u16(rt::read16(cpu, rec + highlight::phase) + 1));
      }
      break;
    }
    case 1: {
      // The confirmation comes before the comparison because a random draw in it may change the
      // current icon. The change is then picked up in this same frame.
      call_from<kBody, at::mnStageSel_80259C28, 0>(cpu);
      const u32 own = rt::read16(cpu, rec + highlight::icon);
      if (own == current_icon(cpu)) break;
      if (selectable(cpu, own)) req_anim_by_flags(cpu, object_of(cpu, gobj), 1, 10.0);
      play(cpu, interface_sound::kStep);
      // The counter is shared by the phases, so it goes back to 0 before leaving begins. The new
      // highlight starts at once and overlaps with this one.
      rt::write32(cpu, rec + highlight::frames, 0);
      rt::write16(cpu, rec + highlight::phase, 2);
      call_from<kBody, at::mnStageSel_80259ED8>(cpu, {current_icon(cpu)});
      break;
    }
    case 0: {
      call_from<kBody, at::mnStageSel_80259C28, 1>(cpu);
      const u32 n = rt::read32(cpu, rec + highlight::frames) + 1;
      rt::write32(cpu, rec + highlight::frames, n);
      // The animation is held where it has arrived. A change of icon during the appearing phase is
      // noticed only after this, in phase 1.
      if (n > 8) {
        stop_anims(cpu, object_of(cpu, gobj), 0xFFFF);
        rt::write16(cpu, rec + highlight::phase, 1);
      }
      break;
    }
    default: break;
  }
}

// The preview's proc. It shows the current icon's picture, times its animation, and decides when a
// confirmed choice is finished.
void fn_8025A090(Cpu& cpu) {
  const u32 gobj = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 l = current_icon(cpu);
  const u32 w = icon_state(cpu, l) < kSelectable ? kNoIcon : l;
  const u32 rec = user_data(cpu, gobj);
  // A new icon restarts the count. After a random draw the preview therefore runs its full length
  // for the drawn stage before the scene can end.
  if (rt::read32(cpu, rec + preview::shown) != w) {
    rt::write32(cpu, rec + preview::shown, w);
    rt::write32(cpu, rec + preview::frames, 0);
    f64 x = kOutOfView;
    // The random icon, 29, has no picture of its own, so the preview moves out of view for it just
    // as it does for a locked icon.
    if (w <= 28) {
      const u32 j = object_of(cpu, gobj);
      // Each stage has 50 frames of the animation: an anim_index of 3 begins at frame 150.
      // Applying the frame and stopping at once leaves a still picture on show.
      req_anim<0>(cpu, j,
                  ppc::fmuls(50.0, as_float<at::fn_8025A090>(cpu, 0, rt::read8(cpu, icon_at(w) + icon::anim_index))));
      anim(cpu, object_of(cpu, gobj));
      stop_anims<0>(cpu, object_of(cpu, gobj), 0xFFFF);
      x = 0.0;
    }
    stage_sel_set_translate_x(cpu, object_of(cpu, gobj), x);
  }
  const u32 n = rt::read32(cpu, rec + preview::frames);
  // The count rests at 90. A choice confirmed after that finishes on the next run of this proc,
  // and an earlier one has to wait for the count to get there.
  if (n > 89) {
    if (scene_state(cpu) != 0) rt::write8(cpu, at::mnStageSel_804D6CAF, kStateFinished);
    return;
  }
  rt::write32(cpu, rec + preview::frames, n + 1);
  // The still picture is held until count 20. Then the animation is requested from the same frame
  // and left running until count 69, just short of the 50 frames that belong to the stage.
  if (n + 1 == 20) {
    const u32 shown = rt::read32(cpu, rec + preview::shown);
    req_anim<1>(cpu, object_of(cpu, gobj),
                ppc::fmuls(50.0, as_float<at::fn_8025A090>(cpu, 1, rt::read8(cpu, icon_at(shown) + icon::anim_index))));
  }
  if (rt::read32(cpu, rec + preview::frames) == 69) stop_anims<1>(cpu, object_of(cpu, gobj), 0xFFFF);
}

// The marker's proc: places the marker on the current icon, scaled to that icon's size, or out of
// view when there is none to mark.
void fn_8025A560(Cpu& cpu) {
  const u32 gobj = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 place = cpu.regs.gpr[1] + 16;
  const u32 c = current_icon(cpu);
  // This catches the odd icon of a pair in state 0, whose joint show_pair_icon has hidden.
  if (c <= kLastPaired && (c & 1) != 0 && icon_state(cpu, c) == 0) {
    stage_sel_set_translate_x<0, 0>(cpu, object_of(cpu, gobj), kOutOfView);
  } else if (current_icon(cpu) > kRandomIcon) {
    stage_sel_set_translate_x<1, 1>(cpu, object_of(cpu, gobj), kOutOfView);
  } else {
    call_from<kBody, at::lb_8000B1CC>(cpu, {rt::read32(cpu, icon_at(current_icon(cpu)) + icon::jobj), 0, place});
    stage_sel_set_translate_x<2, 2>(cpu, object_of(cpu, gobj), f32_at(cpu, place));
    set_joint_single<3, 3>(cpu, object_of(cpu, gobj), tul_jobj::translate + 4, f32_at(cpu, place + 4), kLineTranslateY);
    set_joint_single<4, 4>(cpu, object_of(cpu, gobj), tul_jobj::scale,
                           f32_at(cpu, icon_at(current_icon(cpu)) + icon::marker_scale_x), kLineScaleX);
    set_joint_single<5, 5>(cpu, object_of(cpu, gobj), tul_jobj::scale + 4,
                           f32_at(cpu, icon_at(current_icon(cpu)) + icon::marker_scale_y), kLineScaleY);
  }
  // While choosing, the animation starts over every tenth run. Once the choice is confirmed the
  // count is skipped and frame 0 is requested on every run, which holds the marker at its
  // beginning.
  if (scene_state(cpu) == 0) {
    const u32 rec = user_data(cpu, gobj);
    const u32 n = rt::read32(cpu, rec) + 1;
    rt::write32(cpu, rec, n);
    if (i32(n) < 10) return;
    rt::write32(cpu, rec, 0);
  }
  req_anim(cpu, object_of(cpu, gobj), 0.0);
  anim(cpu, object_of(cpu, gobj));
}

void fn_8025A91C(Cpu& cpu) {
  const u32 gobj = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // A plain loop: every 250th run sends the background's animation back to frame 0.
  const u32 n = rt::read32(cpu, at::mnStageSel_804D6CA8) + 1;
  rt::write32(cpu, at::mnStageSel_804D6CA8, n);
  if (i32(n) < 250) return;
  rt::write32(cpu, at::mnStageSel_804D6CA8, 0);
  req_anim(cpu, object_of(cpu, gobj), 0.0);
  anim(cpu, object_of(cpu, gobj));
}

void fn_8025A974(Cpu& cpu) {
  const u32 gobj = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Registered as the fog object's draw callback on link 0, so the fog is set as part of drawing
  // and not from a proc.
  call_from<kBody, at::TUL_FogSet>(cpu, {object_of(cpu, gobj)});
}

// Scene construction

// The visible or locked picture of a paired icon, or hidden.
template <u32 K>
void show_pair_icon(Cpu& cpu, u32 i) {
  const u32 joint = rt::read32(cpu, icon_at(i) + icon::jobj);
  const u8 state = icon_state(cpu, i);
  // Picture 1 is the locked one, and the stages' own pictures start at 2. Halving the index gives
  // both halves of a pair the same frame number, each on its own joint: 6 and 7 both give 5.
  if (state == 1) {
    req_anim_by_flags<2 * K>(cpu, joint, kHiddenFlag, 1.0);
  } else if (state == 0) {
    call_from<kBody, at::TUL_JObjSetFlags, K>(cpu, {joint, kHiddenFlag});
  } else {
    const i32 frame = (rt::read8(cpu, icon_at(i) + icon::anim_index) >> 1) + 2;
    req_anim_by_flags<2 * K + 1>(cpu, joint, kHiddenFlag, as_float<at::mnStageSel_Scene_OnEnter>(cpu, K, frame));
  }
}

// A single icon at position `pos`, its picture from its anim_index less
// `first`; a locked one is hidden for good.
// N is the copy: 0 for icons 24 to 28, 1 for icons 22 and 23.
template <u32 N>
void make_single_icon(Cpu& cpu, u32 set, u32 pos, u32 c, i32 first) {
  const Model m = make_scene_model<4 + 2 * N, 6 + 2 * N>(cpu, set, 131, 3);
  call_from<kBody, at::lb_8000C1C0, 1 + 2 * N>(cpu, {m.joint, pos});
  // The joint is recorded before the state is looked at, so even a hidden icon has one in the
  // table.
  rt::write32(cpu, icon_at(c) + icon::jobj, m.joint);
  const u8 state = icon_state(cpu, c);
  if (state == 0) {
    call_from<kBody, at::TUL_JObjSetFlagsAll, 2 * N>(cpu, {m.joint, kHiddenFlag});
    return;
  }
  if (state == 1) {
    // A locked single icon is turned into a hidden one, state 0, which also takes it out of the
    // cursor's scan. Locked pair icons stay visible instead.
    rt::write8(cpu, icon_at(c) + icon::state, 0);
    call_from<kBody, at::TUL_JObjSetFlagsAll, 2 * N + 1>(cpu, {m.joint, kHiddenFlag});
    return;
  }
  req_anim<4 + 2 * N>(cpu, m.joint, 0.0);
  req_anim_by_flags<4 + 2 * N>(
      cpu, m.joint, kHiddenFlag,
      as_float<at::mnStageSel_Scene_OnEnter>(cpu, 2 + N, i32(rt::read8(cpu, icon_at(c) + icon::anim_index)) - first));
  anim<5 + 2 * N>(cpu, m.joint);
  stop_anims<1 + 2 * N>(cpu, m.joint, 0x400);
}

void mnStageSel_Scene_OnEnter(Cpu& cpu) {
  const u32 record = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 352);
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, at::sss_data, record);
  // With a stage already given there is no archive to load and no object to build, so the record
  // is all that gets stored.
  if (i8(rt::read8(cpu, rt::read32(cpu, at::sss_data) + select_record::preselected)) >= 0) return;
  const u32 us = call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu);
  rt::write32(cpu, at::mnStageSel_804D6C94,
              call_from<kBody, at::lbArchive_LoadArchive>(cpu, {us != 0 ? kArchiveUS : kArchiveOther}));
  const u32 d =
      call_from<kBody, at::TUL_ArchiveGetPublicAddress>(cpu, {rt::read32(cpu, at::mnStageSel_804D6C94), kSceneSymbol});
  // The scene data begins with four words for the camera, the two lights and the fog. The model
  // sets follow at offset 16.
  rt::write32(cpu, at::MenMain_cam, rt::read32(cpu, d));
  rt::write32(cpu, at::sss_models, d + 16);
  rt::write8(cpu, at::mnStageSel_804D6CAF, kStateChoosing);
  rt::write32(cpu, at::mnStageSel_804D6CA0, 0);
  rt::write8(cpu, at::mnStageSel_804D6CAC, 0);
  rt::write8(cpu, at::mnStageSel_804D6CAD, 0);
  // No icon is current until the cursor first touches one.
  rt::write8(cpu, at::mnStageSel_804D6CAE, kNoIcon);
  rt::write8(cpu, at::mnStageSel_804D50A0,
             u8(rt::read8(cpu, rt::read32(cpu, at::sss_data) + select_record::port_plus_one) - 1));
  rt::write32(cpu, at::mnStageSel_804D6CA4, kEnterDelay);

  // The camera, the lights and the fog; each Create and attach numbered in
  // the order the scene builds its objects.
  const u32 camera = call_from<kBody, at::GObj_Create, 0>(cpu, {2, 3, 128});
  // Kept so that the menu-back path in mnStageSel_Scene_OnFrame can free the camera.
  rt::write32(cpu, at::mnStageSel_804D6C9C, camera);
  const u32 cobj = call_from<kBody, at::TUL_CObjLoadDesc>(cpu, {rt::read32(cpu, at::MenMain_cam)});
  call_from<kBody, at::TUL_GObjObject_80390A70, 0>(cpu, {camera, rt::read8(cpu, at::TUL_GObj_CameraKind), cobj});
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {camera, at::TUL_GObj_803910D8, 0});
  // 17 has bits 0 and 4 set, matching draw link 0 for lights and fog and draw link 4 for the
  // models. A model put on another link would not be drawn by this camera.
  rt::write64(cpu, camera + kGObjRenderPasses, 17);
  call_from<kBody, at::TUL_GObj_SetupProc, 0>(cpu, {camera, at::mn_8022BA1C, 5});

  const u32 lights = call_from<kBody, at::GObj_Create, 1>(cpu, {3, 4, 128});
  const u32 l1 = call_from<kBody, at::TUL_LObjLoadDesc, 0>(cpu, {rt::read32(cpu, d + 4)});
  const u32 l2 = call_from<kBody, at::TUL_LObjLoadDesc, 1>(cpu, {rt::read32(cpu, d + 8)});
  if (l1 == 0) call_from<kBody, at::__assert, 0>(cpu, {kLightFile, 310, kLightExpression});
  // Only the first light is attached to the object; the second is reached through its next field.
  rt::write32(cpu, l1 + kLightNext, l2);
  call_from<kBody, at::TUL_GObjObject_80390A70, 1>(cpu, {lights, rt::read8(cpu, at::TUL_GObj_LightKind), l1});
  call_from<kBody, at::GObj_SetupGXLink, 0>(cpu, {lights, at::TUL_GObj_LObjCallback, 0, 128});

  const u32 fog = call_from<kBody, at::GObj_Create, 2>(cpu, {14, 15, 0});
  const u32 fobj = call_from<kBody, at::TUL_FogLoadDesc>(cpu, {rt::read32(cpu, d + 12)});
  call_from<kBody, at::TUL_GObjObject_80390A70, 2>(cpu, {fog, rt::read8(cpu, at::TUL_GObj_FogKind), fobj});
  call_from<kBody, at::GObj_SetupGXLink, 1>(cpu, {fog, at::fn_8025A974, 0, 128});

  // From here the model objects follow one another in the guest code, each
  // a separate inline copy of the sequence; their calls are numbered from 3.
  {
    const Model m = make_scene_model<0, 1>(cpu, model_set::background, 128, 0);
    call_from<kBody, at::TUL_GObj_SetupProc, 2>(cpu, {m.gobj, at::fn_8025A91C, 0});
    req_anim<0>(cpu, object_of(cpu, m.gobj), 0.0);
    anim<0>(cpu, object_of(cpu, m.gobj));
  }
  {
    const Model m = make_scene_model<1, 3>(cpu, model_set::backdrop, 130, 0);
    rt::write32(cpu, sp + 8, object_of(cpu, m.gobj));
    req_anim<1>(cpu, rt::read32(cpu, sp + 8), 0.0);
    anim<1>(cpu, rt::read32(cpu, sp + 8));
  }
  const u32 pos = sp + 220;
  {
    const Model m = make_scene_model<2, 4>(cpu, model_set::layout, 130, 4);
    // The position joints are siblings: the first is the root's child, and each further one comes
    // from the next field of the one before. The order of the siblings in the model therefore
    // fixes which icon goes where.
    rt::write32(cpu, pos, rt::read32(cpu, object_of(cpu, m.gobj) + tul_jobj::child));
    req_anim<2>(cpu, rt::read32(cpu, pos), 0.0);
    anim<2>(cpu, rt::read32(cpu, pos));
    for (u32 k = 0; k + 1 < kPositions; ++k) {
      rt::write32(cpu, pos + 4 * (k + 1), rt::read32(cpu, rt::read32(cpu, pos + 4 * k) + tul_jobj::next));
      req_anim<3>(cpu, rt::read32(cpu, pos + 4 * (k + 1)), 0.0);
      anim<3>(cpu, rt::read32(cpu, pos + 4 * (k + 1)));
    }
  }
  // The states must be set before the icons are built, since the builders choose picture, lock or
  // hiding from them. The random icon is outside the range and keeps the state in its table entry.
  for (u32 i = 0; i <= 28; ++i)
    rt::write8(cpu, icon_at(i) + icon::state,
               call_from<kBody, at::gm_80164430>(cpu, {rt::read8(cpu, icon_at(i) + icon::stage_id)}) != 0 ? 2 : 1);
  for (u32 k = 0; k <= 10; ++k) {
    const Model m = make_scene_model<3, 5>(cpu, model_set::pair, 131, 3);
    rt::write32(cpu, sp + 12, object_of(cpu, m.gobj));
    const u32 pair = rt::read32(cpu, sp + 12);
    call_from<kBody, at::lb_8000C1C0, 0>(cpu, {pair, rt::read32(cpu, pos + 4 * k)});
    // Within a pair's model the second child is the even icon and the first child the odd one. For
    // k = 3 these are icons 6 and 7.
    rt::write32(cpu, icon_at(2 * k) + icon::jobj,
                rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, sp + 12) + tul_jobj::child) + tul_jobj::next));
    show_pair_icon<0>(cpu, 2 * k);
    rt::write32(cpu, icon_at(2 * k + 1) + icon::jobj, rt::read32(cpu, rt::read32(cpu, sp + 12) + tul_jobj::child));
    show_pair_icon<1>(cpu, 2 * k + 1);
    anim<4>(cpu, pair);
    stop_anims<0>(cpu, pair, 0x400);
  }
  // Positions 11 to 15 give icons 24 to 28. The second such loop below maps positions 17 and 18 to
  // icons 22 and 23.
  for (u32 i = 11; i <= 15; ++i)
    make_single_icon<0>(cpu, model_set::single_24_28, rt::read32(cpu, pos + 4 * i), i + 13, 22);
  {
    const Model m = make_scene_model<5, 7>(cpu, model_set::random, 131, 3);
    call_from<kBody, at::lb_8000C1C0, 2>(cpu, {m.joint, rt::read32(cpu, pos + 4 * 16)});
    req_anim<5>(cpu, m.joint, 0.0);
    req_anim_by_flags<5>(cpu, m.joint, kHiddenFlag, 2.0);
    anim<6>(cpu, m.joint);
    stop_anims<2>(cpu, m.joint, 0x400);
    rt::write32(cpu, icon_at(kRandomIcon) + icon::jobj, m.joint);
  }
  for (u32 i = 17; i <= 18; ++i)
    make_single_icon<1>(cpu, model_set::single_22_23, rt::read32(cpu, pos + 4 * i), i + 5, 20);
  {
    const Model m = make_scene_model<7, 9>(cpu, model_set::cursor, 134, 2);
    // The starting position is copied to the stack first, since set_translation reads its vector
    // through a guest address.
    for (u32 w = 0; w < 12; w += 4) rt::write32(cpu, sp + 204 + w, rt::read32(cpu, at::mnStageSel_803B8550 + w));
    call_from<kBody, at::TUL_GObj_SetupProc, 10>(cpu, {m.gobj, at::fn_8025A310, 2});
    const i32 port = i8(rt::read8(cpu, at::mnStageSel_804D50A0));
    req_anim<7>(cpu, m.joint, 0.0);
    // The picture follows the controlling port: frame 0 when any pad may steer (port -1), 1 for
    // port 0, and so on.
    req_anim_by_flags<7>(cpu, m.joint, kHiddenFlag, as_float<at::mnStageSel_Scene_OnEnter>(cpu, 4, port + 1));
    anim<8>(cpu, m.joint);
    stop_anims<4>(cpu, m.joint, 0x400);
    set_translation<1, 0>(cpu, m.joint, sp + 204);
  }
  {
    const Model m = make_scene_model<8, 11>(cpu, model_set::highlight, 132, 1);
    const u32 rec = attach_record<0>(cpu, m.gobj, 8);
    call_from<kBody, at::TUL_GObj_SetupProc, 12>(cpu, {m.gobj, at::fn_80259D84, 1});
    // The first highlight belongs to no icon. Its phase starts the chain of highlights, and with
    // it the polling for a confirmation.
    rt::write16(cpu, rec + highlight::icon, kNoIcon);
    rt::write32(cpu, rec + highlight::frames, 0);
    rt::write16(cpu, rec + highlight::phase, 0);
  }
  {
    const Model m = make_scene_model<9, 13>(cpu, model_set::preview, 129, 1);
    const u32 rec = attach_record<1>(cpu, m.gobj, 8);
    call_from<kBody, at::TUL_GObj_SetupProc, 14>(cpu, {m.gobj, at::fn_8025A090, 1});
    req_anim<8>(cpu, m.joint, 0.0);
    anim<9>(cpu, m.joint);
    stop_anims<5>(cpu, m.joint, 0xFFFF);
    stage_sel_set_translate_x<3, 1>(cpu, m.joint, kOutOfView);
    // Starting with no icon lets fn_8025A090 see the first real icon as a change.
    rt::write32(cpu, rec + preview::shown, kNoIcon);
    rt::write32(cpu, rec + preview::frames, 0);
  }
  {
    const Model m = make_scene_model<10, 15>(cpu, model_set::marker, 133, 1);
    const u32 rec = attach_record<2>(cpu, m.gobj, 4);
    rt::write32(cpu, rec, 0);
    call_from<kBody, at::TUL_GObj_SetupProc, 16>(cpu, {m.gobj, at::fn_8025A560, 1});
    stage_sel_set_translate_x<4, 2>(cpu, m.joint, kOutOfView);
  }
  call_from<kBody, at::lbAudioAx_80023F28>(cpu, {call_from<kBody, at::gmMainLib_8015ECB0>(cpu)});
}

// Frame and exit

i8 dead_zone(i8 v) {
  // The zone is subtracted and not just cut off, so movement begins gently: 31 becomes 1, -80
  // becomes -50, and 30 itself becomes 0.
  if (v < -kDeadZone) return i8(v + kDeadZone);
  if (v > kDeadZone) return i8(v - kDeadZone);
  return 0;
}

bool outside_band(Cpu& cpu, u32 pad) {
  const i8 x = i8(rt::read8(cpu, pad + kPadStickX)), y = i8(rt::read8(cpu, pad + kPadStickY));
  return x < -kDeadZone || x > kDeadZone || y < -kDeadZone || y > kDeadZone;
}

void mnStageSel_Scene_OnFrame(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 data = rt::read32(cpu, at::sss_data);
  if (i8(rt::read8(cpu, data + select_record::preselected)) >= 0) {
    rt::write8(cpu, at::mnStageSel_804D6CAF, kStateFinished);
    // The signed byte is at least 0 here, so it widens to the same number. Setting the state to
    // finished makes mnStageSel_Scene_OnExit report a stage as chosen.
    rt::write16(cpu, data + select_record::stage, u16(i8(rt::read8(cpu, data + select_record::preselected))));
    call_from<kBody, at::gm_801A4B60, 0>(cpu);
    return;
  }
  // This way back is tested before the delay, so it also works while the scene is starting up or a
  // confirmation is being shown.
  if (rt::read8(cpu, data + select_record::no_menu_back) == 0 && call_from<kBody, at::mn_8022F218>(cpu) != 0) {
    play<0>(cpu, interface_sound::kBack);
    call_from<kBody, at::lb_800145F4>(cpu);
    call_from<kBody, at::TUL_GObjFree>(cpu, {rt::read32(cpu, at::mnStageSel_804D6C9C)});
    call_from<kBody, at::mn_8022F268>(cpu);
    call_from<kBody, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {1});
    call_from<kBody, at::gm_801A4B60, 1>(cpu);
    return;
  }
  const i8 port = i8(rt::read8(cpu, at::mnStageSel_804D50A0));
  if (port < 0) {
    rt::write32(cpu, at::mnStageSel_804D6CA0, 0);
    // With any pad allowed, the buttons of the four ports are merged, so each player can confirm
    // or go back.
    for (u32 p = 0; p < 4; ++p)
      rt::write32(cpu, at::mnStageSel_804D6CA0,
                  rt::read32(cpu, at::mnStageSel_804D6CA0) |
                      rt::read32(cpu, at::TUL_PadCopyStatus + kPadSize * p + kPadPressed));
    // The stick comes from the first port that is pushed beyond the dead zone. If none is, the
    // last port's values remain, and as they lie inside the zone they become 0 below.
    for (u32 p = 0; p < 4; ++p) {
      const u32 pad = at::TUL_PadCopyStatus + kPadSize * p;
      rt::write8(cpu, at::mnStageSel_804D6CAC, rt::read8(cpu, pad + kPadStickX));
      rt::write8(cpu, at::mnStageSel_804D6CAD, rt::read8(cpu, pad + kPadStickY));
      if (outside_band(cpu, pad)) break;
    }
  } else {
    const u32 pad = at::TUL_PadCopyStatus + kPadSize * u32(i32(port));
    rt::write32(cpu, at::mnStageSel_804D6CA0, rt::read32(cpu, pad + kPadPressed));
    rt::write8(cpu, at::mnStageSel_804D6CAC, rt::read8(cpu, pad + kPadStickX));
    rt::write8(cpu, at::mnStageSel_804D6CAD, rt::read8(cpu, pad + kPadStickY));
  }
  rt::write8(cpu, at::mnStageSel_804D6CAC, u8(dead_zone(i8(rt::read8(cpu, at::mnStageSel_804D6CAC)))));
  rt::write8(cpu, at::mnStageSel_804D6CAD, u8(dead_zone(i8(rt::read8(cpu, at::mnStageSel_804D6CAD)))));
  // The stick values are already stored at this point, so the cursor can move during the delay.
  // Only going back and finishing are held up here.
  const u32 delay = rt::read32(cpu, at::mnStageSel_804D6CA4);
  if (delay != 0) {
    rt::write32(cpu, at::mnStageSel_804D6CA4, delay - 1);
    return;
  }
  // Going back is possible only while still choosing. The state stays as it is, so
  // mnStageSel_Scene_OnExit writes 0 to `chosen`.
  if (rt::read8(cpu, data + select_record::no_back_button) == 0 &&
      (rt::read32(cpu, at::mnStageSel_804D6CA0) & kBackButton) != 0 && scene_state(cpu) == kStateChoosing) {
    play<1>(cpu, interface_sound::kBack);
    call_from<kBody, at::gm_801A4B60, 2>(cpu);
  }
  if (scene_state(cpu) == kStateFinished) {
    // The current icon is read only now, so a randomly drawn one is already in place.
    rt::write16(cpu, rt::read32(cpu, at::sss_data) + select_record::stage,
                rt::read8(cpu, icon_at(current_icon(cpu)) + icon::stage_id));
    call_from<kBody, at::gm_801A4B60, 3>(cpu);
  }
}

void mnStageSel_Scene_OnExit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 archive = rt::read32(cpu, at::mnStageSel_804D6C94);
  // The word is 0 when the stage was given in advance and no archive was loaded. Clearing it keeps
  // a later exit from releasing the same archive again.
  if (archive != 0) {
    call_from<kBody, at::lbArchive_80016EFC>(cpu, {archive});
    rt::write32(cpu, at::mnStageSel_804D6C94, 0);
  }
  const u32 e = rt::read32(cpu, at::sss_data);
  rt::write8(cpu, e + select_record::chosen, scene_state(cpu) == kStateFinished ? 1 : 0);
  if (rt::read8(cpu, e + select_record::chosen) == 0) return;
  const u32 cache = call_from<kBody, at::lbDvd_GetPreloadCacheScene>(cpu);
  // The chosen stage goes into the preload record before the call that follows. When the player
  // backed out, the function has returned by now and the record is left untouched.
  rt::write32(cpu, cache + 12, rt::read16(cpu, e + select_record::stage));
  call_from<kBody, at::lbDvd_80018254>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kWord = rt::return_kind::r3;

// The addresses must ascend, as the static_assert below checks. The random draw and the two stage
// id functions return a word in r3; the others return nothing.
constexpr Port kPorts[] = {
    {at::mnStageSel_802599EC, mnStageSel_802599EC, kWord},
    {at::mnStageSel_80259C28, mnStageSel_80259C28, kNone},
    {at::fn_80259D84, fn_80259D84, kNone},
    {at::mnStageSel_80259ED8, mnStageSel_80259ED8, kNone},
    {at::fn_8025A090, fn_8025A090, kNone},
    {at::fn_8025A310, fn_8025A310, kNone},
    {at::fn_8025A560, fn_8025A560, kNone},
    {at::fn_8025A91C, fn_8025A91C, kNone},
    {at::fn_8025A974, fn_8025A974, kNone},
    {at::mnStageSel_Scene_OnEnter, mnStageSel_Scene_OnEnter, kNone},
    {at::mnStageSel_Scene_OnFrame, mnStageSel_Scene_OnFrame, kNone},
    {at::mnStageSel_Scene_OnExit, mnStageSel_Scene_OnExit, kNone},
    {at::mnSelStageRandom, mnSelStageRandom, kWord},
    {at::mnStageSel_8025BC08, mnStageSel_8025BC08, kWord},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnstagesel
