// The title screen: its archive, the two animated title models, the cameras,
// lights and fog (shared with the opening scene), the build time-stamp
// caption, and the scene's OnEnter and OnFrame.
#include <utility>

#include "game/port.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gmtitle {
namespace {

namespace at {
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 lbTime_GetTimeInSeconds = 0x8000AFBC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbMzmv_8001F614 = 0x8001F614;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 gmMainLib_8015ECBC = 0x8015ECBC;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_801692E8 = 0x801692E8;
constexpr u32 gmTitle_801A12C4 = 0x801A12C4;
constexpr u32 gmTitle_801A146C = 0x801A146C;
constexpr u32 fn_801A1498 = 0x801A1498;
constexpr u32 gmTitle_801A1630 = 0x801A1630;
constexpr u32 gmTitle_801A165C = 0x801A165C;
constexpr u32 gmTitle_801A1814 = 0x801A1814;
constexpr u32 gmTitle_801A185C = 0x801A185C;
constexpr u32 gmTitle_801A18D4 = 0x801A18D4;
constexpr u32 gmTitle_801A1944 = 0x801A1944;
constexpr u32 gmTitle_801A19AC = 0x801A19AC;
constexpr u32 gmTitle_801A1A18 = 0x801A1A18;
constexpr u32 gmTitle_801A1A3C = 0x801A1A3C;
constexpr u32 gmTitle_801A1AC0 = 0x801A1AC0;
constexpr u32 gm_Scene_Title_OnFrame = 0x801A1C18;
constexpr u32 gmTitle_801A1D38 = 0x801A1D38;
constexpr u32 gm_Scene_Title_OnEnter = 0x801A1E20;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetCurrentSceneIndex = 0x801A42C4;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_GetCurrentSceneExitData = 0x801A4B9C;
constexpr u32 gm_SetupTitleDemo = 0x801BF128;
constexpr u32 gm_PreloadTitleDemo = 0x801BF3F8;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_FogInterpretAnim = 0x8037DF2C;
constexpr u32 TUL_Rand = 0x803804F8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
// Two blocks of three words, 12 bytes apart. The first word of a block is the start frame used
// during the opening; the third word of block 0 is the frame that gmTitle_801A12C4 shows.
constexpr u32 loop_settings_0 = 0x803DA4F0;
constexpr u32 loop_settings_1 = 0x803DA4FC;
constexpr u32 jobj_translate = 0x803DA508;
constexpr u32 db_build_timestamp = 0x803EA6C8;
// Four words filled by the archive load: the joint tree at +0 and its three animation parts at +4,
// +8 and +12. The second model's block follows 16 bytes later with the same layout.
constexpr u32 model_desc_0 = 0x80479B28;
constexpr u32 model_desc_1 = 0x80479B38;
constexpr u32 debug_text_buffer = 0x80479B48;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 cobj_desc = 0x804D6708;
constexpr u32 list_list = 0x804D670C;
constexpr u32 fog_desc = 0x804D6710;
constexpr u32 countdown_timer = 0x804D6714;
constexpr u32 frame_count = 0x804D6718;
// One byte: 1 once the opening has brought in the second model. gmTitle_801A165C clears it and
// fn_801A1498 sets it.
constexpr u32 bg_initialized = 0x804D671C;
constexpr u32 gm_804D67EC = 0x804D67EC;
constexpr u32 gm_804D67F0 = 0x804D67F0;
// These four addresses hold one byte each, the kind number of an object class. The number is read
// when an object is attached, so it must have been set by then.
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

constexpr u32 kObject = 0x28;     // TUL_GObj: the attached engine object
constexpr u32 kGxLinks = 0x20;    // TUL_GObj: u64 mask of the links a camera draws
constexpr u32 kJointFlags = 0x14;
constexpr u32 kTranslate = 0x38;
constexpr u32 kTextShown = 0x49;  // TUL_Text
constexpr u32 kFogColour = 16;

// Frames after entry in which presses are dropped.
constexpr u32 kWaitFrames = 20;
// Counted after the wait is over. With 20 waiting frames the counter reaches 601 on the 621st call
// of gm_Scene_Title_OnFrame, and that call ends the scene.
constexpr u32 kLastFrame = 600;
constexpr u32 kStart = 0x1000;
constexpr u32 kShortcuts = 0x800 | 0x100 | 0x400;
constexpr i32 kShortcutLevel = 3;
constexpr u32 kTitleMode = 24;
constexpr u32 kTitleSceneOfMode = 2;
// Bits 0, 3 and 9, matching the links given below: fog and lights on 0, the second model on 3, the
// first model on 9. A model moved to another link needs its bit here or it is not drawn.
constexpr u32 kDrawnLinks = 0x209;

// The archive's file names, with their NULs, as words.
constexpr u32 kNameDat[3] = {0x476D5474, 0x416C6C2E, 0x64617400};  // "GmTtAll.dat"
// Eleven characters and the NUL fill the three words exactly, so store_words needs no separate
// terminator.
constexpr u32 kNameUsd[3] = {0x476D5474, 0x416C6C2E, 0x75736400};  // "GmTtAll.usd"

// The twelve symbols of the archive: (destination, name) in the order the
// loader receives them.
constexpr u32 kSymbols[24] = {
    0x80479B28, 0x803DA520, 0x80479B2C, 0x803DA534, 0x80479B30, 0x803DA54C, 0x80479B34, 0x803DA568,
    0x804D6708, 0x803DA584, 0x804D670C, 0x803DA59C, 0x804D6710, 0x803DA5B4, 0x80479B38, 0x803DA5C0,
    0x80479B3C, 0x803DA5D0, 0x80479B40, 0x803DA5E4, 0x80479B44, 0x803DA5FC, 0x804D67F0, 0x803DA618};

// Guest memory holds singles while the floating-point registers hold doubles, so a value is
// widened before it goes into a register.
f64 widened(Cpu& cpu, u32 addr) { return ppc::single_to_double(rt::read32(cpu, addr)); }

u32 object_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kObject); }

void store_words(Cpu& cpu, u32 addr, const u32 (&words)[3]) {
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, addr + 4 * i, words[i]);
}

// The archive load: both names on the stack, the US one when the language
// setting says so; the loader's r3 is left as the result.
template <u32 Self>
void load_archive(Cpu& cpu, u32 dat, u32 usd) {
  // dat and usd are offsets from the guest stack pointer, so the caller must have entered its
  // frame first. The outgoing arguments take sp+8 to sp+79, so the names may start at 80 at the
  // lowest; the callers use 80 and 92, which end at 103.
  const u32 sp = cpu.regs.gpr[1];
  store_words(cpu, sp + dat, kNameDat);
  store_words(cpu, sp + usd, kNameUsd);
  const u32 file = call_from<Self, at::lbLang_IsSettingUS>(cpu) != 0 ? sp + usd : sp + dat;
  // Seven pairs and the name of the fourth destination go in registers, the
  // rest and the closing 0 at sp+8 on.
  cpu.regs.gpr[3] = file;
  // r4 to r10 take three whole pairs and the destination of the fourth. The fourth name,
  // kSymbols[7], is then the first word on the stack, at sp+8.
  for (u32 i = 0; i < 7; ++i) cpu.regs.gpr[4 + i] = kSymbols[i];
  for (u32 i = 7; i < 24; ++i) rt::write32(cpu, sp + 8 + 4 * (i - 7), kSymbols[i]);
  // The list has no count, so this 0 in the place of a next destination marks its end. The last
  // name is at sp+72 and the 0 at sp+76.
  rt::write32(cpu, sp + 8 + 4 * 17, 0);
  // Under the PowerPC calling convention a variadic call tells the callee through a condition bit
  // whether float registers carry arguments; here none do.
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<Self, at::lbArchive_LoadSymbols>(cpu);
}

// kind_byte is the address of the kind number, not the number itself. The K parameters here and
// below tell apart several calls of one routine inside Self, counted from 0 for each routine: in
// gm_Scene_Title_OnEnter GObj_Create has 0 for the fog, 1 for the lights, 2 and 3 for the cameras
// and 4 for the second model.
template <u32 Self, u32 KCreate>
u32 attach(Cpu& cpu, u32 gobj, u32 kind_byte, u32 object) {
  call_from<Self, at::TUL_GObjObject_80390A70, KCreate>(cpu, {gobj, rt::read8(cpu, kind_byte), object});
  return gobj;
}

// Needs the archive loaded, since fog_desc is one of its destinations. The attached procedure,
// gmTitle_801A1A18, moves the fog's animation on.
template <u32 Self>
u32 create_fog(Cpu& cpu) {
  const u32 gobj = call_from<Self, at::GObj_Create, 0>(cpu, {10, 3, 0});
  const u32 fog = call_from<Self, at::TUL_FogLoadDesc>(cpu, {rt::read32(cpu, at::fog_desc)});
  attach<Self, 0>(cpu, gobj, at::TUL_GObj_FogKind, fog);
  call_from<Self, at::GObj_SetupGXLink, 0>(cpu, {gobj, at::TUL_GObj_FogCallback, 0, 0});
  call_from<Self, at::TUL_GObj_SetupProc, 0>(cpu, {gobj, at::gmTitle_801A1A18, 0});
  return gobj;
}

// list_list also comes from the archive. The lights get no procedure, so nothing here animates
// them.
template <u32 Self, u32 K>
void create_lights(Cpu& cpu) {
  const u32 gobj = call_from<Self, at::GObj_Create, K>(cpu, {11, 3, 128});
  const u32 lights = call_from<Self, at::lb_80011AC4>(cpu, {rt::read32(cpu, at::list_list)});
  attach<Self, K>(cpu, gobj, at::TUL_GObj_LightKind, lights);
  call_from<Self, at::GObj_SetupGXLink, K>(cpu, {gobj, at::TUL_GObj_LObjCallback, 0, 0});
}

// Both cameras are built from the same description and differ in their render callback and
// priority. Clearing has to come before drawing or it would wipe the models; the clearing camera
// gets priority 0 and the drawing one 12.
template <u32 Self, u32 KCreate, u32 KCamera>
u32 create_camera(Cpu& cpu, u32 render, u32 priority) {
  const u32 gobj = call_from<Self, at::GObj_Create, KCreate>(cpu, {19, 20, 0});
  const u32 camera = call_from<Self, at::lb_80013B14, KCamera>(cpu, {rt::read32(cpu, at::cobj_desc)});
  attach<Self, KCreate>(cpu, gobj, at::TUL_GObj_CameraKind, camera);
  call_from<Self, at::GObj_SetupGXLinkMax, KCamera>(cpu, {gobj, render, priority});
  return gobj;
}

template <u32 Self, u32 KCreate, u32 KCamera>
void create_drawing_camera(Cpu& cpu) {
  const u32 gobj = create_camera<Self, KCreate, KCamera>(cpu, at::gmTitle_801A1814, 12);
  // The clearing camera gets no such mask, because its callback draws no links.
  rt::write64(cpu, gobj + kGxLinks, kDrawnLinks);
}

// True unless the title runs as itself: mode 0, or mode 24 at its title scene.
template <u32 Self>
bool from_other_mode(Cpu& cpu) {
  // Mode 0 gives false at once. Mode 24 gives false at scene 2 and true at scene 1; mode 5 gives
  // true without asking for the scene. Both models use the answer to pick their start frame.
  if (u8(call_from<Self, at::gm_GetCurrentGameMode, 0>(cpu)) == 0) return false;
  if (u8(call_from<Self, at::gm_GetCurrentGameMode, 1>(cpu)) != kTitleMode) return true;
  return u8(call_from<Self, at::gm_GetCurrentSceneIndex>(cpu)) != kTitleSceneOfMode;
}

// The first model's object, joint tree and animations (no procedure yet).
template <u32 Self>
std::pair<u32, u32> create_first_model(Cpu& cpu) {
  // The procedure is left to the caller because it differs: gmTitle_801A12C4 attaches none and
  // gmTitle_801A165C picks one of two.
  const u32 gobj = call_from<Self, at::GObj_Create, 0>(cpu, {14, 15, 0});
  const u32 jobj = call_from<Self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::model_desc_0)});
  attach<Self, 0>(cpu, gobj, at::TUL_GObj_JObjKind, jobj);
  call_from<Self, at::GObj_SetupGXLink, 0>(cpu, {gobj, at::TUL_GObj_JObjCallback, 9, 0});
  call_from<Self, at::TUL_JObjAddAnimAll>(cpu, {jobj, rt::read32(cpu, at::model_desc_0 + 4),
                                                rt::read32(cpu, at::model_desc_0 + 8),
                                                rt::read32(cpu, at::model_desc_0 + 12)});
  return {gobj, jobj};
}

// The frame number travels in f1, apart from the integer arguments. Callers follow with
// TUL_JObjAnimAll so that the joints take up the requested frame before the model is first shown.
template <u32 Self, u32 K>
void request_frame(Cpu& cpu, u32 jobj, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<Self, at::TUL_JObjReqAnimAll, K>(cpu, {jobj});
}

// The second model, its procedure attached before its start frame.
template <u32 Self, u32 KCreate, u32 KLink, u32 KProc, u32 KAnim>
void create_second_model(Cpu& cpu) {
  const u32 gobj = call_from<Self, at::GObj_Create, KCreate>(cpu, {14, 15, 0});
  const u32 jobj = call_from<Self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::model_desc_1)});
  attach<Self, KCreate>(cpu, gobj, at::TUL_GObj_JObjKind, jobj);
  call_from<Self, at::GObj_SetupGXLink, KLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 3, 0});
  call_from<Self, at::TUL_JObjAddAnimAll>(cpu, {jobj, rt::read32(cpu, at::model_desc_1 + 4),
                                                rt::read32(cpu, at::model_desc_1 + 8),
                                                rt::read32(cpu, at::model_desc_1 + 12)});
  call_from<Self, at::TUL_GObj_SetupProc, KProc>(cpu, {gobj, at::gmTitle_801A146C, 0});
  // During the opening the animation starts at the loop block's first word; when the title runs as
  // itself it starts at 130, further on.
  const f64 start = from_other_mode<Self>(cpu) ? widened(cpu, at::loop_settings_1) : 130.0;
  request_frame<Self, KAnim>(cpu, jobj, start);
  call_from<Self, at::TUL_JObjAnimAll, KAnim>(cpu, {jobj});
}

// Flags joint `index` of the tree (found through the variadic joint lookup).
template <u32 Self, u32 K>
void flag_joint(Cpu& cpu, u32 jobj, u32 slot, u32 index) {
  // The lookup writes the joint it finds to the guest address in slot, which must lie in the
  // caller's frame. The final 0xFFFFFFFF is -1 and closes the list of indices.
  set_args(cpu, {jobj, slot, index, 0xFFFFFFFF});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<Self, at::lb_80011E24, K>(cpu);
  call_from<Self, at::TUL_JObjSetFlagsAll, K>(cpu, {rt::read32(cpu, slot), 0x10});
}

// Shows the first model at one fixed frame. With no procedure attached, nothing here advances it
// afterwards; the caller gets the object in r3.
void gmTitle_801A12C4(Cpu& cpu) {
  constexpr u32 self = at::gmTitle_801A12C4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  const auto [gobj, jobj] = create_first_model<self>(cpu);
  request_frame<self, 0>(cpu, jobj, widened(cpu, at::loop_settings_0 + 8));
  call_from<self, at::TUL_JObjAnimAll>(cpu, {jobj});
  if (jobj == 0) call_from<self, at::__assert>(cpu, {0x804D4230, 916, 0x804D4238});
  // The words are copied as raw bits, so the three floats arrive unchanged.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, jobj + kTranslate + i, rt::read32(cpu, at::jobj_translate + i));
  if ((rt::read32(cpu, jobj + kJointFlags) & 0x2000000) == 0 && jobj != 0) {
    // The translation was written straight into the joint, so its matrix has to be marked stale or
    // the old position could still be used. The call is left out when the joint is marked already:
    // flags 0x40 skip it, while 0 and 0x800040 make it.
    if ((rt::read32(cpu, jobj + kJointFlags) & 0x800000) != 0 || (rt::read32(cpu, jobj + kJointFlags) & 0x40) == 0)
      call_from<self, at::TUL_JObjSetMtxDirtySub>(cpu, {jobj});
  }
  // Both lookups share the slot at sp+8. That works because joint 3 is flagged before the second
  // lookup overwrites the slot.
  flag_joint<self, 0>(cpu, jobj, sp + 8, 3);
  flag_joint<self, 1>(cpu, jobj, sp + 8, 1);
  cpu.regs.gpr[3] = gobj;
}

// Body of a per-frame procedure: r3 holds the object on entry, and the model's joint tree is taken
// from it. The two ports built from this differ in their settings block alone.
template <u32 Self, u32 Settings>
void loop_model(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<Self, at::mn_8022ED6C>(cpu, {object_of(cpu, cpu.regs.gpr[3]), Settings});
}

// The first model during the opening: it follows the opening's frame
// counter, then loops, and brings in the second model at frame 270.
void fn_801A1498(Cpu& cpu) {
  constexpr u32 self = at::fn_801A1498;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 jobj = object_of(cpu, cpu.regs.gpr[3]);
  const u32 count = rt::read32(cpu, at::gm_804D67EC);
  if (count <= 5400) {
    // The opening's counter is turned into an animation frame: 5130 gives 0, 5265 gives 135 and
    // 5400 gives 270. From 5401 on the loop helper takes over. Setting the frame from the counter
    // keeps the model in step with the opening.
    request_frame<self, 0>(cpu, jobj, ppc::frsp(int_to_float<self>(cpu, 0, count - 5130, false)));
    call_from<self, at::TUL_JObjAnimAll, 0>(cpu, {jobj});
  } else {
    call_from<self, at::mn_8022ED6C>(cpu, {jobj, at::loop_settings_0});
  }
  // Past this point the work is done once; later frames stop here.
  if (rt::read8(cpu, at::bg_initialized) != 0) return;
  call_from<self, at::mn_8022F298>(cpu, {jobj});
  // The current frame comes back in f1. Written as a negated >= so that a NaN also returns, which
  // a plain < would let through.
  if (!(cpu.regs.fpr[1].ps0 >= 270.0)) return;
  // KAnim is 1 because this routine has already used number 0 for its own frame request and
  // animation call.
  create_second_model<self, 0, 0, 0, 1>(cpu);
  call_from<self, at::lbMzmv_8001F614>(cpu, {0});
  rt::write8(cpu, at::bg_initialized, 1);
}

// Builds the first model for the running title and prepares the demo; the archive must be loaded
// first. As itself the title starts at frame 400 and loops by block 0. During the opening it
// starts at that block's first word and is driven by fn_801A1498.
void gmTitle_801A165C(Cpu& cpu) {
  constexpr u32 self = at::gmTitle_801A165C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  const auto [gobj, jobj] = create_first_model<self>(cpu);
  f64 start = 400.0;
  u32 proc = at::gmTitle_801A1630;
  if (from_other_mode<self>(cpu)) {
    // Cleared before the procedure is attached, so that its first run finds the second model still
    // to be made.
    rt::write8(cpu, at::bg_initialized, 0);
    start = widened(cpu, at::loop_settings_0);
    proc = at::fn_801A1498;
  }
  request_frame<self, 0>(cpu, jobj, start);
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, proc, 0});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {jobj});
  // The joint is flagged when both kinds are still locked. If the first is unlocked the second is
  // not asked about.
  if (call_from<self, at::gm_IsCKindUnlocked, 0>(cpu, {9}) == 0 &&
      call_from<self, at::gm_IsCKindUnlocked, 1>(cpu, {23}) == 0)
    flag_joint<self, 0>(cpu, jobj, sp + 16, 7);
  // The inner call runs first and its result becomes the first argument. The outer one fills a
  // record at sp+8, whose byte 6 is the count read below.
  call_from<self, at::gm_801692E8>(cpu, {call_from<self, at::lbTime_GetTimeInSeconds>(cpu), sp + 8});
  // As many draws of the generator as the clock's seconds, so demos differ.
  for (u32 n = rt::read8(cpu, sp + 14); n != 0; --n) call_from<self, at::TUL_Rand>(cpu);
  // Comes after the draws, since they are what moves the generator to a different point for the
  // demo.
  call_from<self, at::gm_SetupTitleDemo>(cpu);
  cpu.regs.gpr[3] = gobj;
}

// Render callback of the drawing camera. A camera that cannot be made current returns early,
// without the closing call, which belongs to a successful TUL_CObjSetCurrent.
void gmTitle_801A1814(Cpu& cpu) {
  constexpr u32 self = at::gmTitle_801A1814;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The guest reads the camera twice and uses the second.
  static_cast<void>(object_of(cpu, gobj));
  if (call_from<self, at::TUL_CObjSetCurrent>(cpu, {object_of(cpu, gobj)}) == 0) return;
  call_from<self, at::TUL_GObj_80390ED0>(cpu, {gobj, 7});
  call_from<self, at::TUL_CObjEndCurrent>(cpu);
}

// Builds the same camera as gm_Scene_Title_OnEnter, through the same helper. The numbers are 0
// here because this routine makes each call once.
void gmTitle_801A185C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  create_drawing_camera<at::gmTitle_801A185C, 0, 0>(cpu);
}

// The clearing camera erases the screen in the fog's colour.
void gmTitle_801A18D4(Cpu& cpu) {
  constexpr u32 self = at::gmTitle_801A18D4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  // The colour goes to the stack as one word and is read back as four bytes. Guest memory is
  // big-endian, so 0x11223344 gives 0x11 first and 0x44 last.
  rt::write32(cpu, sp + 16, rt::read32(cpu, rt::read32(cpu, at::fog_desc) + kFogColour));
  if (call_from<self, at::TUL_CObjSetCurrent>(cpu, {object_of(cpu, gobj)}) == 0) return;
  call_from<self, at::TUL_SetEraseColor>(
      cpu, {rt::read8(cpu, sp + 16), rt::read8(cpu, sp + 17), rt::read8(cpu, sp + 18), rt::read8(cpu, sp + 19)});
  call_from<self, at::TUL_CObjEraseScreen>(cpu, {object_of(cpu, gobj), 1, 0, 1});
  call_from<self, at::TUL_CObjEndCurrent>(cpu);
}

void gmTitle_801A1944(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  create_camera<at::gmTitle_801A1944, 0, 0>(cpu, at::gmTitle_801A18D4, 0);
}

void gmTitle_801A19AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  create_lights<at::gmTitle_801A19AC, 0>(cpu);
}

void gmTitle_801A1A18(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::gmTitle_801A1A18, at::TUL_FogInterpretAnim>(cpu, {object_of(cpu, cpu.regs.gpr[3])});
}

void gmTitle_801A1A3C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // r3 is set after the helper returns, because the calls inside it leave their own values there.
  cpu.regs.gpr[3] = create_fog<at::gmTitle_801A1A3C>(cpu);
}

void gmTitle_801A1AC0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  // The two names lie the other way round than in gm_Scene_Title_OnEnter: the usd name is at sp+80
  // and the dat name at sp+92. Both fit in the frame of 120.
  load_archive<at::gmTitle_801A1AC0>(cpu, 92, 80);
}

// Ends the scene with `outcome` as its exit word.
template <u32 K>
void end_title(Cpu& cpu, u32 outcome) {
  constexpr u32 self = at::gm_Scene_Title_OnFrame;
  // The exit word is stored before gm_801A4B60 is called to end the scene. It is 0 on a time-out
  // and the pressed buttons otherwise, which are never 0 because a tested bit was set.
  rt::write32(cpu, call_from<self, at::gm_GetCurrentSceneExitData, K>(cpu), outcome);
  call_from<self, at::gm_801A4B60, K>(cpu);
}

void gm_Scene_Title_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Title_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<self, at::gm_GetButtonsTriggered>(cpu, {4});
  // The button bits come back in r4 and must be taken before another call overwrites it.
  const u32 buttons = cpu.regs.gpr[4];
  // The wait runs from 20 down to 0. Buttons pressed meanwhile are read but not acted on, and the
  // frame counter stands still.
  if (const u32 wait = rt::read32(cpu, at::countdown_timer); wait != 0) {
    rt::write32(cpu, at::countdown_timer, wait - 1);
    return;
  }
  rt::write32(cpu, at::frame_count, rt::read32(cpu, at::frame_count) + 1);
  if (rt::read32(cpu, at::frame_count) > kLastFrame) {
    end_title<0>(cpu, 0);
    return;
  }
  // Tested before the shortcuts, so Start together with a shortcut button takes this path, with
  // its sound bank calls.
  if ((buttons & kStart) != 0) {
    call_from<self, at::lbAudioAx_80026F2C>(cpu, {28});
    // r4 is not set: the 64-bit argument goes in r5:r6.
    cpu.regs.gpr[3] = 12;
    cpu.regs.gpr[5] = 0;
    cpu.regs.gpr[6] = 0;
    call_guest_at_bl_or_last<self, at::lbAudioAx_8002702C>(cpu);
    call_from<self, at::lbAudioAx_80027168>(cpu);
    call_from<self, at::lbAudioAx_80027648>(cpu);
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {1});
    call_from<self, at::gmMainLib_8015ECBC>(cpu);
    end_title<1>(cpu, buttons);
    return;
  }
  // The level is compared as signed, so a negative one counts as low. At level 3 or above any one
  // of the three buttons is enough.
  if (i32(rt::read32(cpu, at::DbLevel)) < kShortcutLevel || (buttons & kShortcuts) == 0) return;
  call_from<self, at::lbAudioAx_80024030, 1>(cpu, {1});
  end_title<2>(cpu, buttons);
}

// ASCII to the two-byte text of the caption; r3 = the address of the NUL.
void gmTitle_801A1D38(Cpu& cpu) {
  // The output is full-width Shift JIS, two bytes a character, so n characters need 2n + 1 bytes
  // at the destination. An empty string writes just the NUL and returns the destination unchanged.
  u32 src = cpu.regs.gpr[3];
  u32 dst = cpu.regs.gpr[4];
  for (u8 c = rt::read8(cpu, src); c != 0; c = rt::read8(cpu, ++src), dst += 2) {
    u8 first = 0x82;
    u8 second = 0;
    if (c == ' ') {
      first = 0x81;
      second = 0x40;
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
      // '0' is 0x30 and gives 0x82 0x4F; 'A' is 0x41 and gives 0x82 0x60.
      second = u8(c + 31);
    } else if (c >= 'a' && c <= 'z') {
      // Small letters sit one place further on in the table: 'a' is 0x61 and gives 0x82 0x81.
      second = u8(c + 32);
    } else {
      // Anything else, such as the colons of a time, becomes a full-width full stop.
      first = 0x81;
      second = 0x44;
    }
    rt::write8(cpu, dst, first);
    rt::write8(cpu, dst + 1, second);
  }
  rt::write8(cpu, dst, 0);
  cpu.regs.gpr[3] = dst;
}

// Sets up the scene in the order its data needs: the archive first, as the fog, lights, cameras
// and models read their descriptions from the addresses it fills, and the debug caption last.
void gm_Scene_Title_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Title_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 152);
  call_from<self, at::lbAudioAx_800236DC>(cpu);
  // Both counters are reset on each entry because gm_Scene_Title_OnFrame keeps them in global
  // memory between scenes.
  rt::write32(cpu, at::countdown_timer, kWaitFrames);
  rt::write32(cpu, at::frame_count, 0);
  load_archive<self>(cpu, 80, 92);
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {18});
  // The 64-bit argument, 4, lies in r5:r6 with the high word first. Such a pair starts at an odd
  // register, so r4 is passed over.
  cpu.regs.gpr[3] = 2;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 4;
  call_guest_at_bl_or_last<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);
  create_fog<self>(cpu);
  create_lights<self, 1>(cpu);
  create_camera<self, 2, 0>(cpu, at::gmTitle_801A18D4, 0);
  create_drawing_camera<self, 3, 1>(cpu);
  call_from<self, at::gmTitle_801A165C>(cpu);
  call_from<self, at::lbAudioAx_80027648>(cpu);
  call_from<self, at::gm_PreloadTitleDemo>(cpu);
  create_second_model<self, 4, 2, 1, 0>(cpu);
  // The rest is the time-stamp caption, shown from debug level 1 up.
  if (i32(rt::read32(cpu, at::DbLevel)) < 1) return;
  call_from<self, at::TUL_SisLib_803A611C>(cpu, {0, 0, 9, 13, 0, 14, 0, 19});
  const u32 text = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, 0});
  // The buffer starts right behind the second model's four words and the text grows upward, away
  // from them.
  call_from<self, at::gmTitle_801A1D38>(cpu, {at::db_build_timestamp, at::debug_text_buffer});
  set_fpr(cpu.regs, 1, 30.0);
  set_fpr(cpu.regs, 2, 30.0);
  set_args(cpu, {text, 0x804D4240, at::debug_text_buffer});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::TUL_SisLib_803A6B98>(cpu);
  const u32 caption = cpu.regs.gpr[3];
  rt::write8(cpu, text + kTextShown, 1);
  // 0.7 and 0.55 have no exact binary form, so they are rounded to single as the guest's own
  // floats are. Without frsp the registers would hold slightly different values; 30.0 is exact and
  // needs no rounding.
  set_fpr(cpu.regs, 1, ppc::frsp(0.7));
  set_fpr(cpu.regs, 2, ppc::frsp(0.55));
  call_from<self, at::TUL_SisLib_803A7548>(cpu, {text, caption});
}

// The small builders have rows of their own although gm_Scene_Title_OnEnter runs the same helpers
// directly, so other guest code can still reach them by address.
constexpr Port kPorts[] = {
    {at::gmTitle_801A12C4, gmTitle_801A12C4, rt::return_kind::r3},
    {at::gmTitle_801A146C, loop_model<at::gmTitle_801A146C, at::loop_settings_1>, rt::return_kind::none},
    {at::fn_801A1498, fn_801A1498, rt::return_kind::none},
    {at::gmTitle_801A1630, loop_model<at::gmTitle_801A1630, at::loop_settings_0>, rt::return_kind::none},
    {at::gmTitle_801A165C, gmTitle_801A165C, rt::return_kind::r3},
    {at::gmTitle_801A1814, gmTitle_801A1814, rt::return_kind::none},
    {at::gmTitle_801A185C, gmTitle_801A185C, rt::return_kind::none},
    {at::gmTitle_801A18D4, gmTitle_801A18D4, rt::return_kind::none},
    {at::gmTitle_801A1944, gmTitle_801A1944, rt::return_kind::none},
    {at::gmTitle_801A19AC, gmTitle_801A19AC, rt::return_kind::none},
    {at::gmTitle_801A1A18, gmTitle_801A1A18, rt::return_kind::none},
    {at::gmTitle_801A1A3C, gmTitle_801A1A3C, rt::return_kind::r3},
    {at::gmTitle_801A1AC0, gmTitle_801A1AC0, rt::return_kind::r3},
    {at::gm_Scene_Title_OnFrame, gm_Scene_Title_OnFrame, rt::return_kind::none},
    {at::gmTitle_801A1D38, gmTitle_801A1D38, rt::return_kind::r3},
    {at::gm_Scene_Title_OnEnter, gm_Scene_Title_OnEnter, rt::return_kind::none},
};
// Holds the rows to address order, which is why OnFrame comes before OnEnter.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtitle
