// The easy intro of the single-player modes: up to two teams of posed
// fighters, a two-digit number, name labels and timed sounds over 140
// frames; one variant shows a message instead, another shows the second team
// as costume copies captured into sprites.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/intro_easy.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_translation_steps.h"
#include "game/shared/straight_port_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gm_1832 {
namespace {

namespace at {
// Plays a short intro scene: it poses fighters, shows a number with labels or a message, times
// sounds, and then ends the scene. gm_Scene_IntroEasy_OnEnter copies the enter data and calls
// fn_80186634, which loads the files and builds one of three layouts by variant. From then on
// procs and draw callbacks do the work, sharing a frame counter that fn_80184AB8 advances. After
// the last frame that proc sets the done word, and gm_Scene_IntroEasy_OnFrame leaves the scene on
// seeing it. In the copies layout, fighters are first drawn into images, which then become
// sprites.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_80032828 = 0x80032828;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_SetModelScale = 0x80033B3C;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_SetFlagsBit5 = 0x800359A8;
constexpr u32 Player_800366DC = 0x800366DC;
constexpr u32 Player_80036CF0 = 0x80036CF0;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 Player_80037054 = 0x80037054;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 gm_80160980 = 0x80160980;
constexpr u32 fn_80160DE8 = 0x80160DE8;
constexpr u32 fn_80160F58 = 0x80160F58;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_80168C5C = 0x80168C5C;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 fn_8018325C = 0x8018325C;
constexpr u32 fn_80184138 = 0x80184138;
constexpr u32 fn_801849E0 = 0x801849E0;
constexpr u32 fn_80184A04 = 0x80184A04;
constexpr u32 fn_80184A28 = 0x80184A28;
constexpr u32 fn_80184A4C = 0x80184A4C;
constexpr u32 fn_80184A70 = 0x80184A70;
constexpr u32 fn_80184A94 = 0x80184A94;
constexpr u32 fn_80184AB8 = 0x80184AB8;
constexpr u32 fn_8018504C = 0x8018504C;
constexpr u32 fn_801851C0 = 0x801851C0;
constexpr u32 fn_801852FC = 0x801852FC;
constexpr u32 fn_80185408 = 0x80185408;
constexpr u32 fn_801855BC = 0x801855BC;
constexpr u32 fn_8018564C = 0x8018564C;
constexpr u32 fn_8018569C = 0x8018569C;
constexpr u32 fn_8018575C = 0x8018575C;
constexpr u32 fn_801857C4 = 0x801857C4;
constexpr u32 fn_801859C8 = 0x801859C8;
constexpr u32 fn_80185A0C = 0x80185A0C;
constexpr u32 fn_80185D64 = 0x80185D64;
constexpr u32 fn_80185E34 = 0x80185E34;
constexpr u32 fn_80185F5C = 0x80185F5C;
constexpr u32 fn_80186080 = 0x80186080;
constexpr u32 fn_801861B8 = 0x801861B8;
constexpr u32 fn_80186400 = 0x80186400;
constexpr u32 fn_80186634 = 0x80186634;
constexpr u32 gm_Scene_IntroEasy_OnFrame = 0x80186DFC;
constexpr u32 gm_Scene_IntroEasy_OnEnter = 0x80186E30;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetProjection = 0x803412BC;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 MTXOrtho = 0x80342CBC;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_ImageDescCopyFromEFB = 0x80361374;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_Randf = 0x80380528;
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
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
constexpr u32 TUL_SObjLib_803A49E0 = 0x803A49E0;
constexpr u32 TUL_SObjLib_803A54EC = 0x803A54EC;
constexpr u32 TUL_SObjLib_803A55DC = 0x803A55DC;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
constexpr u32 lbl_803B7C28 = 0x803B7C28;  // team A's pose procs
constexpr u32 lbl_803B7C40 = 0x803B7C40;  // team B's pose procs
constexpr u32 lbl_803B7C58 = 0x803B7C58;  // names of the first data file
constexpr u32 gm_1832_CharScale = 0x803D9248;
constexpr u32 gm_1832_CharOffset = 0x803D92B8;
constexpr u32 gm_1832_KerrathOffset = 0x803D9408;
constexpr u32 lbl_803D9414 = 0x803D9414;  // title prefix (US)
constexpr u32 lbl_803D9444 = 0x803D9444;  // data files' symbol name
constexpr u32 lbl_803D945C = 0x803D945C;  // text data file
constexpr u32 lbl_803D9468 = 0x803D9468;  // its symbol
constexpr u32 lbl_803D9478 = 0x803D9478;  // parameter file
constexpr u32 lbl_803D9484 = 0x803D9484;  // its symbol
constexpr u32 MSL_TrigF_80400770 = 0x80400770;
constexpr u32 TUL_identityMtx = 0x80406DF0;
constexpr u32 IntroEasyWork = 0x804735A8;
constexpr u32 IntroEasyCostumeWork = 0x804735E8;
constexpr u32 IntroEasyEnterData = 0x8047368C;
constexpr u32 lbl_804D4090 = 0x804D4090;  // the joint header's file name
constexpr u32 lbl_804D4098 = 0x804D4098;  // its null-joint text
constexpr u32 lbl_804D40A0 = 0x804D40A0;  // title suffix
constexpr u32 lbl_804D40B0 = 0x804D40B0;  // second data file
constexpr u32 lbl_804D40B8 = 0x804D40B8;  // the labels' line format
constexpr u32 lbl_804D65F0 = 0x804D65F0;  // capture camera
constexpr u32 lbl_804D65F4 = 0x804D65F4;  // first archive
constexpr u32 lbl_804D65F8 = 0x804D65F8;  // second archive
constexpr u32 lbl_804D65FC = 0x804D65FC;  // first data root
constexpr u32 lbl_804D6600 = 0x804D6600;  // second data root
constexpr u32 lbl_804D6604 = 0x804D6604;  // pose parameter block
constexpr u32 lbl_804D6608 = 0x804D6608;  // frame-70 sound handle
constexpr u32 TUL_GObj_804D783C = 0x804D783C;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 TUL_SObjLib_804D7960 = 0x804D7960;
constexpr u32 lbl_804DA540 = 0x804DA540;  // the copies' facing
constexpr u32 lbl_804DA560 = 0x804DA560;  // signed conversion bias
constexpr u32 lbl_804DA580 = 0x804DA580;  // sprite grid: left
constexpr u32 lbl_804DA584 = 0x804DA584;  //   width
constexpr u32 lbl_804DA588 = 0x804DA588;  //   jitter
constexpr u32 lbl_804DA58C = 0x804DA58C;  //   top
constexpr u32 lbl_804DA590 = 0x804DA590;  //   height
constexpr u32 lbl_804DA598 = 0x804DA598;  // unsigned conversion bias
}  // namespace at

namespace enter = intro_easy_enter;
namespace work = intro_easy_work;
namespace costume = intro_easy_costume;

// Fixed guest addresses, not values. The widths differ: variant, file index and done are words,
// the frame is a half word, and the counts, kinds, flags and the two copy fields are bytes, so
// each must be read with the matching width.
constexpr u32 kEnter = at::IntroEasyEnterData;
constexpr u32 kWork = at::IntroEasyWork;
constexpr u32 kCostume = at::IntroEasyCostumeWork;
constexpr u32 kVariant = kEnter + enter::variant;
constexpr u32 kFileIndex = kEnter + enter::file_index;
constexpr u32 kCountA = kEnter + enter::count_a;
constexpr u32 kCountB = kEnter + enter::count_b;
constexpr u32 kKindsA = kEnter + enter::kinds_a;
constexpr u32 kKindsB = kEnter + enter::kinds_b;
constexpr u32 kFlagsB = kEnter + enter::flags_b;
constexpr u32 kDone = kWork + work::done;
constexpr u32 kFrame = kWork + work::frame;
constexpr u32 kCopies = kCostume + costume::count;
constexpr u32 kCaptured = kCostume + costume::captured;
constexpr u32 kSoundNone = 0xFFFFFFFF;

constexpr u32 colour_image(u32 j) { return kCostume + costume::colour_images + costume::kImageSize * j; }
constexpr u32 depth_image(u32 j) { return kCostume + costume::depth_images + costume::kImageSize * j; }

// Gives the live register, so its value is lost at the next guest call. Methods therefore read
// their arguments through it first, and fn_80186080 uses it just after a call to pick up the
// result.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 byte_at(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
u32 variant(Cpu& cpu) { return word(cpu, kVariant); }
u32 params(Cpu& cpu) { return word(cpu, at::lbl_804D6604); }
u32 attached(Cpu& cpu, u32 gobj) { return word(cpu, gobj + tul_gobj::object); }

// ---- The joint header's inline setters as this unit carries them ----
// K numbers the dirty marking's call site in the caller, A its first assert's.

constexpr JointHeaderTexts kJointTexts{at::lbl_804D4090, at::lbl_804D4098, 0};
constexpr u32 kVectorText = at::gm_1832_CharOffset;  // the vector-pointer test's text

namespace line {
// Line numbers passed on for __assert when a test fails. They belong to the joint header named in
// the assert text and not to lines of this code, so they must not follow edits made here.
constexpr u32 set_scale = 760, set_scale_x = 776, set_scale_y = 791, set_scale_z = 806;
constexpr u32 set_translate_x = 932, set_translate_y = 947, set_translate_z = 962;
constexpr u32 get_translate = 979, get_scale = 823;
constexpr u32 add_translate_x = 1102, add_translate_y = 1114, add_translate_z = 1126;
}  // namespace line

// The scale and translation setters test both the joint and the vector, so each takes two assert
// sites, A and A + 1, and a caller's next assert starts at A + 2. The single-value setters below
// take one. That is why the site numbers in the pose procs rise unevenly.
template <u32 K, u32 A>
void jobj_set_scale(Cpu& cpu, u32 joint, u32 vector) {
  check_joint_step<kBody, A>(cpu, kJointTexts, joint, line::set_scale, vector, line::set_scale + 1, kVectorText);
  // Twelve bytes are the three single-precision components. The joint is marked dirty after the
  // store, so that its matrix is worked out again from the new values.
  rt::guest_memmove(cpu, joint + tul_jobj::scale, vector, 12);
  jobj_mark_mtx_dirty_if_clean<kBody, K>(cpu, joint);
}
template <u32 K, u32 A>
void jobj_set_translate(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_translation<kBody, K, A>(cpu, kJointTexts, kVectorText, joint, vector);
}
template <u32 K, u32 A>
void jobj_set_single(Cpu& cpu, u32 joint, u32 field, f64 value, u32 at_line) {
  set_joint_single<kBody, K, A>(cpu, kJointTexts, joint, field, joint_component(value), at_line);
}
template <u32 K, u32 A>
void jobj_set_scale_x(Cpu& cpu, u32 joint, f64 value) {
  jobj_set_single<K, A>(cpu, joint, tul_jobj::scale, value, line::set_scale_x);
}
template <u32 K, u32 A>
void jobj_set_scale_y(Cpu& cpu, u32 joint, f64 value) {
  jobj_set_single<K, A>(cpu, joint, tul_jobj::scale + 4, value, line::set_scale_y);
}
template <u32 K, u32 A>
void jobj_set_scale_x_product(Cpu& cpu, u32 joint, f64 a, f64 b) {
  jobj_set_single<K, A>(cpu, joint, tul_jobj::scale, ppc::fmuls(a, b), line::set_scale_x);
}
template <u32 K, u32 A>
void jobj_set_scale_y_product(Cpu& cpu, u32 joint, f64 a, f64 b) {
  jobj_set_single<K, A>(cpu, joint, tul_jobj::scale + 4, ppc::fmuls(a, b), line::set_scale_y);
}
template <u32 K, u32 A>
void jobj_set_scale_z_product(Cpu& cpu, u32 joint, f64 a, f64 b) {
  jobj_set_single<K, A>(cpu, joint, tul_jobj::scale + 8, ppc::fmuls(a, b), line::set_scale_z);
}
template <u32 K, u32 A>
void jobj_set_translate_x(Cpu& cpu, u32 joint, f64 value) {
  jobj_set_single<K, A>(cpu, joint, tul_jobj::translate, value, line::set_translate_x);
}
template <u32 K, u32 A>
void jobj_set_translate_y(Cpu& cpu, u32 joint, f64 value) {
  jobj_set_single<K, A>(cpu, joint, tul_jobj::translate + 4, value, line::set_translate_y);
}
template <u32 K, u32 A>
void jobj_set_translate_z(Cpu& cpu, u32 joint, f64 value) {
  jobj_set_single<K, A>(cpu, joint, tul_jobj::translate + 8, value, line::set_translate_z);
}
template <u32 K, u32 A>
void jobj_add_translate_x(Cpu& cpu, u32 joint, f64 value) {
  // Adds to what the joint already holds, so a caller that runs every frame must first set the
  // translation anew, or the offset would grow each time.
  jobj_add_single_marked<kBody, K, A>(cpu, kJointTexts, joint, tul_jobj::translate, value, line::add_translate_x);
}
template <u32 K, u32 A>
void jobj_add_translate_y(Cpu& cpu, u32 joint, f64 value) {
  jobj_add_single_marked<kBody, K, A>(cpu, kJointTexts, joint, tul_jobj::translate + 4, value,
                                      line::add_translate_y);
}
template <u32 K, u32 A>
void jobj_add_translate_z(Cpu& cpu, u32 joint, f64 value) {
  jobj_add_single_marked<kBody, K, A>(cpu, kJointTexts, joint, tul_jobj::translate + 8, value,
                                      line::add_translate_z);
}

// The get of a joint's vector into a frame local (asserted at `at_line`; the
// local needs no test).
template <u32 A>
void copy_joint_vector(Cpu& cpu, u32 joint, u32 field, u32 local, u32 at_line) {
  if (joint == 0) call_from<kBody, at::__assert, A>(cpu, {at::lbl_804D4090, at_line, at::lbl_804D4098});
  rt::guest_memmove(cpu, local, joint + field, 12);
}

// The sound request with its three words passed through call_indirect.
u32 call_lbAudioAx_800237A8(Cpu& cpu, const u32 (&words)[3], u32 site) {
  return call_at_site(cpu, at::lbAudioAx_800237A8, site, {words[0], words[1], words[2]});
}

// ---- Fighter pose procs ----

// The pose parameter block's tables for a team of `row` fighters, slot i.
constexpr u32 kSecondSet = 0x63C;
// A set starts with three tables of three rows by three singles, 36 bytes each: x at 0, y at 0x24,
// scale at 0x48. Rows are for teams of 1, 2 and 3, so slot 1 in a team of 2 has its x at 12 + 4 =
// 16. The kind records follow at 0x6C. A count of 0 or above 3 would read outside its table.
constexpr u32 slot_x(u32 set, u32 row, u32 i) { return set + (row - 1) * 12 + 4 * i; }
constexpr u32 slot_y(u32 set, u32 row, u32 i) { return set + 0x24 + (row - 1) * 12 + 4 * i; }
constexpr u32 slot_scale(u32 set, u32 row, u32 i) { return set + 0x48 + (row - 1) * 12 + 4 * i; }
constexpr u32 kind_record(u32 set, u32 kind) { return set + 0x6C + 28 * kind; }
// 28 bytes a kind from 0x6C up to 0x37C leave room for 28 kind records, and the 20-byte extras
// after them also for 28, ending at 0x5AC where the label rows begin. A larger kind would read
// into the next table.
constexpr u32 kind_extra(u32 d, u32 kind) { return d + 0x37C + 20 * kind; }
constexpr u32 kPoseVariant = 2;
constexpr u32 kPlayerSlots = 6;

// The fighter's partner (the second entity of its slot) takes its pose.
// K and A are the first dirty-marking and assert sites of the copy.
template <u32 K, u32 A>
void pose_partner(Cpu& cpu, u32 gobj, u32 joint, u32 translation_local, u32 scale_local) {
  // All six slots are searched for the one whose entity is this fighter. A slot without a partner
  // gives 0 and is passed over. The partner copies the finished joint, so this has to be the last
  // step of a pose proc.
  for (u32 s = 0; s < kPlayerSlots; ++s) {
    if (call_from<kBody, at::Player_GetEntity>(cpu, {s}) != gobj) continue;
    const u32 partner = call_from<kBody, at::Player_GetEntityAtIndex>(cpu, {s, 1});
    if (partner == 0) continue;
    const u32 partner_joint = attached(cpu, partner);
    copy_joint_vector<A>(cpu, joint, tul_jobj::translate, translation_local, line::get_translate);
    jobj_set_translate<K, A + 1>(cpu, partner_joint, translation_local);
    copy_joint_vector<A + 3>(cpu, joint, tul_jobj::scale, scale_local, line::get_scale);
    jobj_set_scale<K + 1, A + 4>(cpu, partner_joint, scale_local);
  }
}

// Places fighter i of team A. r3 is its object and r4 the index that pose_fighter puts in. The
// translation is reset to the anchor on every run and the offsets are added to that, so the pose
// does not drift from frame to frame.
void fn_8018325C(Cpu& cpu) {
  const u32 gobj = r3(cpu), i = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 scale_local = sp + 0x1C, translation_local = sp + 0x2C;
  const u32 joint = attached(cpu, gobj);
  copy_joint_vector<0>(cpu, word(cpu, kWork + work::anchor_a), tul_jobj::translate, translation_local,
                       line::get_translate);
  jobj_set_translate<0, 1>(cpu, joint, translation_local);
  // The second and third fighters are moved by -10 and -30 along z from the anchor. From frame 81
  // the first extra joint, and from frame 91 the second, is brought in from its waiting place at z
  // 10000; the same values are then written on each run.
  if (i == 1) {
    jobj_add_translate_z<1, 3>(cpu, joint, -10.0);
    if (rt::read16(cpu, kFrame) > 80) {
      const u32 extra = kWork + work::extra_1;
      jobj_set_translate_x<2, 4>(cpu, word(cpu, extra), -1.0);
      jobj_set_translate_y<3, 5>(cpu, word(cpu, extra), 0.0);
      jobj_set_translate_z<4, 6>(cpu, word(cpu, extra), 5.0);
      jobj_set_scale_x<5, 7>(cpu, word(cpu, extra), ppc::single_to_double(0x40333333));
      jobj_set_scale_y<6, 8>(cpu, word(cpu, extra), ppc::single_to_double(0x40333333));
    }
  }
  if (i == 2) {
    jobj_add_translate_z<7, 9>(cpu, joint, -30.0);
    if (rt::read16(cpu, kFrame) > 90) {
      const u32 extra = kWork + work::extra_2;
      jobj_set_translate_x<8, 10>(cpu, word(cpu, extra), -0.5);
      jobj_set_translate_y<9, 11>(cpu, word(cpu, extra), 3.0);
      jobj_set_translate_z<10, 12>(cpu, word(cpu, extra), 5.0);
      jobj_set_scale_x<11, 13>(cpu, word(cpu, extra), ppc::single_to_double(0x400CCCCD));
      jobj_set_scale_y<12, 14>(cpu, word(cpu, extra), ppc::single_to_double(0x400CCCCD));
    }
  }
  const u32 d = params(cpu);
  // Variant 2 reads a second set of the same layout, 0x63C bytes on, for the slots and the kind
  // records alike.
  const u32 set = variant(cpu) == kPoseVariant ? d + kSecondSet : d;
  const u32 kind = byte_at(cpu, kKindsA + i), row = byte_at(cpu, kCountA);
  const u32 record = kind_record(set, kind);
  // The final x is anchor + kind x - slot x. Team B uses the opposite signs, so one table serves
  // both sides as mirror images: with kind x 2 and slot x 5, team A moves by -3 and team B by 3.
  // The y values are added on both sides.
  jobj_add_translate_x<13, 15>(cpu, joint, ppc::fsubs(f32_at(cpu, record), f32_at(cpu, slot_x(set, row, i))));
  jobj_add_translate_y<14, 16>(cpu, joint, ppc::fadds(f32_at(cpu, record + 4), f32_at(cpu, slot_y(set, row, i))));
  // The scale is set and not multiplied in, so it too is the same on each run: a kind scale of 1.5
  // and a slot factor of 0.8 give 1.2 every time.
  const f64 factor = f32_at(cpu, slot_scale(set, row, i));
  jobj_set_scale_x_product<15, 17>(cpu, joint, f32_at(cpu, record + 8), factor);
  jobj_set_scale_y_product<16, 18>(cpu, joint, f32_at(cpu, record + 0xC), factor);
  jobj_set_scale_z_product<17, 19>(cpu, joint, f32_at(cpu, record + 0x10), factor);
  pose_partner<18, 20>(cpu, gobj, joint, translation_local, scale_local);
}

// Places fighter i of team B in the same way from its own anchor, but always from the first table
// set. In variant 2 the kind's extra record supplies an added x and y and a scale that replaces
// the slot's factor; otherwise nothing is added and the slot's factor is used.
void fn_80184138(Cpu& cpu) {
  const u32 gobj = r3(cpu), i = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 scale_local = sp + 0x1C, translation_local = sp + 0x38;
  const u32 joint = attached(cpu, gobj);
  copy_joint_vector<0>(cpu, word(cpu, kWork + work::anchor_b), tul_jobj::translate, translation_local,
                       line::get_translate);
  jobj_set_translate<0, 1>(cpu, joint, translation_local);
  const u32 d = params(cpu);
  const u32 kind = byte_at(cpu, kKindsB + i);
  const u32 extra = kind_extra(d, kind);
  const f64 s = variant(cpu) == kPoseVariant ? f32_at(cpu, extra + 8) : 1.0;
  const f64 xo = variant(cpu) == kPoseVariant ? f32_at(cpu, extra) : 0.0;
  const f64 yo = variant(cpu) == kPoseVariant ? f32_at(cpu, extra + 4) : 0.0;
  // 10 - 20i gives -10 for the second fighter and -30 for the third, the same depths as in team A.
  // The first is skipped, because the formula would move it by +10.
  if (i != 0) jobj_add_translate_z<1, 3>(cpu, joint, f64(10 - 20 * i32(i)));
  const u32 row = byte_at(cpu, kCountB);
  const u32 record = kind_record(d, kind);
  const f64 inner_x = ppc::fadds(ppc::fneg(f32_at(cpu, record)), f32_at(cpu, slot_x(d, row, i)));
  jobj_add_translate_x<2, 4>(cpu, joint, ppc::fadds(xo, inner_x));
  const f64 inner_y = ppc::fadds(f32_at(cpu, record + 4), f32_at(cpu, slot_y(d, row, i)));
  jobj_add_translate_y<3, 5>(cpu, joint, ppc::fadds(yo, inner_y));
  if (variant(cpu) == kPoseVariant) {
    jobj_set_scale_x_product<4, 6>(cpu, joint, f32_at(cpu, record + 8), s);
    jobj_set_scale_y_product<5, 7>(cpu, joint, f32_at(cpu, record + 0xC), s);
    jobj_set_scale_z_product<6, 8>(cpu, joint, f32_at(cpu, record + 0x10), s);
  } else {
    const f64 factor = f32_at(cpu, slot_scale(d, row, i));
    jobj_set_scale_x_product<7, 9>(cpu, joint, f32_at(cpu, record + 8), factor);
    jobj_set_scale_y_product<8, 10>(cpu, joint, f32_at(cpu, record + 0xC), factor);
    jobj_set_scale_z_product<9, 11>(cpu, joint, f32_at(cpu, record + 0x10), factor);
  }
  pose_partner<10, 12>(cpu, gobj, joint, translation_local, scale_local);
}

// The per-frame procs that bind a fighter's index in its team.
template <u32 Pose, u32 Index>
void pose_fighter(Cpu& cpu) {
  // The proc's caller leaves the object in r3; this adds the team index in r4 and passes both on.
  // One instance exists for each index of each team, because a proc is installed as a bare address
  // and can carry no index.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[4] = Index;
  call_through(cpu, Pose, 2);
}

// ---- Overlay proc: frame counter, digits, sounds and labels ----

constexpr u32 kLastFrame = 139;
constexpr u32 kBlankDigit = 10;

// joint -> display object -> material object -> texture object
u32 digit_texture(Cpu& cpu, u32 joint) {
  return word(cpu, word(cpu, word(cpu, joint + 0x18) + 0x08) + 0x08);
}

// The digit joint `index` of the overlay found into the frame slot.
template <u32 K>
u32 find_joint(Cpu& cpu, u32 root, u32 slot, u32 index) {
  // lb_80011E24 takes a variable list closed by 0xFFFFFFFF, so the flag that announces floating
  // arguments is cleared first. The joint comes back through `slot`, which must be a guest address
  // that can be written.
  clear_float_args_flag(cpu);
  call_from<kBody, at::lb_80011E24, K>(cpu, {root, slot, index, 0xFFFFFFFF});
  return word(cpu, slot);
}

// Shows texture frame `value` on the digit, its animation held (rate 0).
template <u32 K>
void show_digit(Cpu& cpu, u32 texture, u32 value) {
  // The request picks the frame and rate 0 then holds it; with another rate the digit would run on
  // through the other numbers.
  call_with_singles<kBody, at::TUL_TObjReqAnimAll, K>(cpu, {texture}, {f64(value)});
  call_with_singles<kBody, at::TUL_AObjSetRate, K>(cpu, {word(cpu, texture + 0x64)}, {0.0});
}

// Label rows are 48 bytes and begin at 0x5AC for a count of 1: four groups of three singles, line
// x, line y, label x and label y. label_x for a count of 1 and fighter 0 is 0x594 + 48 = 0x5C4,
// the offset costume_title uses directly.
constexpr u32 label_x(u32 d, u32 row, u32 i) { return d + 0x594 + row * 48 + 4 * i; }
constexpr u32 label_y(u32 d, u32 row, u32 i) { return d + 0x5A0 + row * 48 + 4 * i; }

void team_a_labels(Cpu& cpu) {
  // Only the first fighter can carry the saved name, shown with the values 1.0 and 1.0. The
  // others, and the first one when no name is saved, go through fn_80160DE8 with their kind and
  // the two label values of their row.
  for (u32 i = 0; i < byte_at(cpu, kCountA); ++i) {
    const u32 name = byte_at(cpu, kEnter + enter::saved_name);
    if (i == 0 && name != enter::kNoName) {
      const u32 text = call_from<kBody, at::GetNameText>(cpu, {name});
      clear_float_args_flag(cpu);
      call_from<kBody, at::TUL_SisLib_803A70A0, 0>(cpu, {word(cpu, kWork + work::labels_a), 0, text});
      call_with_singles<kBody, at::TUL_SisLib_803A7548, 0>(cpu, {word(cpu, kWork + work::labels_a), 0}, {1.0, 1.0});
      continue;
    }
    const u32 d = params(cpu), row = byte_at(cpu, kCountA);
    call_with_singles<kBody, at::fn_80160DE8, 0>(
        cpu, {word(cpu, kWork + work::labels_a + 4 * i), byte_at(cpu, kKindsA + i), 0, 0},
        {f32_at(cpu, label_x(d, row, i)), f32_at(cpu, label_y(d, row, i))});
  }
}

void team_b_labels(Cpu& cpu) {
  for (u32 k = 0; k < byte_at(cpu, kCountB); ++k) {
    const u32 d = params(cpu), row = byte_at(cpu, kCountB);
    call_with_singles<kBody, at::fn_80160DE8, 1>(
        cpu, {word(cpu, kWork + work::labels_b + 4 * k), byte_at(cpu, kKindsB + k), 0, 1},
        {f32_at(cpu, label_x(d, row, k)), f32_at(cpu, label_y(d, row, k))});
  }
}

// Copies the NUL-terminated string at `from` to `to` without its NUL, byte by
// byte; gives the address after the last byte written.
u32 copy_text(Cpu& cpu, u32 to, u32 from) {
  for (u32 c = byte_at(cpu, from); c != 0; c = byte_at(cpu, ++from)) rt::write8(cpu, to++, u8(c));
  return to;
}

// The variant-4 title: the opponent's name with the language's fixed word.
void costume_title(Cpu& cpu, u32 buffer) {
  // The buffer in the caller's frame runs from 0x10 to 0x110, so the fixed word, the space, the
  // name and the closing 0 must fit in 256 bytes.
  const u32 name = call_from<kBody, at::gm_80160980>(cpu, {byte_at(cpu, kKindsB)});
  const u32 us = call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu);
  u32 end = buffer;
  // The word order depends on the language: fixed text, space, name for US, and name, space, fixed
  // text otherwise. `end` moves past each piece, and the 0 is written once after the last.
  if (us != 0) {
    end = copy_text(cpu, end, at::lbl_803D9414);
    rt::write8(cpu, end++, ' ');
    end = copy_text(cpu, end, name);
  } else {
    end = copy_text(cpu, end, name);
    rt::write8(cpu, end++, ' ');
    end = copy_text(cpu, end, at::lbl_804D40A0);
  }
  rt::write8(cpu, end, 0);
  clear_float_args_flag(cpu);
  call_from<kBody, at::TUL_SisLib_803A70A0, 1>(cpu, {word(cpu, kWork + work::labels_b), 0, buffer});
  const f64 width = call_for_float<kBody, at::fn_80160F58>(cpu, {byte_at(cpu, kKindsB)});
  const u32 d = params(cpu);
  // 0x3F4CCCCD is 0.8. With a stored factor of 1.0 and a width of 0.5 the first value is 0.8 x 0.5
  // = 0.4; the second comes from the block as it is.
  const f64 scaled = ppc::fmuls(ppc::single_to_double(0x3F4CCCCD), ppc::fmuls(f32_at(cpu, d + 0x5C4), width));
  call_with_singles<kBody, at::TUL_SisLib_803A7548, 1>(cpu, {word(cpu, kWork + work::labels_b), 0},
                                                       {scaled, f32_at(cpu, d + 0x5D0)});
}

// Runs the scene's clock. It advances the overlay animation, raises the frame counter and then
// does what belongs to that frame. The pose and number procs read the counter but do not change
// it.
void fn_80184AB8(Cpu& cpu) {
  const u32 gobj = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 320);
  const u32 sp = cpu.regs.gpr[1];
  const u32 buffer = sp + 0x10, joint_slot = sp + 0x110;
  const u32 root = attached(cpu, gobj);
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {root});
  const u32 c = rt::read16(cpu, kFrame);
  // The counter is tested before it is raised: runs that find 0 to 139 play, and the run that
  // finds 140 ends the scene, which makes 140 played frames. The counter then stays put.
  if (c > kLastFrame) {
    set_word(cpu, kDone, 1);
    return;
  }
  rt::write16(cpu, kFrame, u16(c + 1));
  if (variant(cpu) == enter::kMessage) return;
  const u32 n = byte_at(cpu, kEnter + enter::number);
  const u32 tens = digit_texture(cpu, find_joint<0>(cpu, root, joint_slot, 18));
  // 37 shows 3 on joint 18 and 7 on joint 19. A single digit goes on joint 18 and joint 19 is
  // blanked, so 7 shows as 7 and a blank, not as 07. The number must stay below 100, as n / 10 has
  // to be a digit.
  if (n >= 10) {
    show_digit<0>(cpu, tens, n / 10);
    show_digit<1>(cpu, digit_texture(cpu, find_joint<1>(cpu, root, joint_slot, 19)), n % 10);
  } else {
    show_digit<2>(cpu, tens, n % 10);
    show_digit<3>(cpu, digit_texture(cpu, find_joint<2>(cpu, root, joint_slot, 19)), kBlankDigit);
  }
  // The counter read here is already raised, so the first run sees 1. Each value occurs in one run
  // only, which makes a case happen once per scene. The labels come at 5 and 6, on text objects
  // made earlier by fn_801861B8.
  switch (rt::read16(cpu, kFrame)) {
    case 10:
      call_from<kBody, at::lbAudioAx_800237A8, 0>(cpu, {40010, 127, 64});
      break;
    case 70: {
      // The sound depends on the variant; in the remaining ones it is requested only if the first
      // flag of team B is set. The handle is kept for frame 100, and stays kSoundNone when nothing
      // was requested.
      const u32 v = variant(cpu);
      if (v == 1 || v == 4) {
        set_word(cpu, at::lbl_804D6608, call_from<kBody, at::lbAudioAx_800237A8, 1>(cpu, {510051, 127, 64}));
      } else if (v == 2) {
        set_word(cpu, at::lbl_804D6608, call_lbAudioAx_800237A8(cpu, {510007, 127, 64}, 2));
      } else if (byte_at(cpu, kFlagsB) != 0) {
        set_word(cpu, at::lbl_804D6608, call_lbAudioAx_800237A8(cpu, {510023, 127, 64}, 3));
      }
      break;
    }
    case 100:
      if (word(cpu, at::lbl_804D6608) != kSoundNone)
        call_from<kBody, at::lbAudioAx_800236B8>(cpu, {word(cpu, at::lbl_804D6608)});
      call_from<kBody, at::gm_80168C5C>(cpu, {byte_at(cpu, kKindsB)});
      break;
    case 5:
      team_a_labels(cpu);
      break;
    case 6:
      if (variant(cpu) == enter::kCostumeCopies)
        costume_title(cpu, buffer);
      else
        team_b_labels(cpu);
      break;
    default:
      break;
  }
}

// ---- Number overlay ----

constexpr u32 kClipFrames = 50;
// Testing against 48 lets a counter reach 49, the last frame of a 50-frame clip. The looping one
// then goes from 49 to 0, while the other stays at 49.
constexpr u32 kCounterTop = kClipFrames - 2;  // the last value a counter steps up from

void fn_8018504C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 loop = kWork + work::loop_count, once = kWork + work::once_count;
  const u32 a = rt::read16(cpu, loop);
  rt::write16(cpu, loop, a > kCounterTop ? 0 : u16(a + 1));
  const u32 b = rt::read16(cpu, once);
  if (b <= kCounterTop) rt::write16(cpu, once, u16(b + 1));
  // Each number has its own 50 frames in one long animation, so the frame wanted is 50 x (n - 1) +
  // counter: number 3 at count 10 gives 110. The number must be at least 1, as 0 would give a
  // frame before the start.
  const i32 n = i32(byte_at(cpu, kEnter + enter::number));
  const u32 once_joint = word(cpu, kWork + work::number_once);
  call_with_singles<kBody, at::TUL_JObjReqAnimAll, 0>(
      cpu, {once_joint}, {f64(n * i32(kClipFrames) + i32(rt::read16(cpu, once)) - i32(kClipFrames))});
  call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {word(cpu, kWork + work::number_once)});
  const u32 loop_joint = word(cpu, kWork + work::number_loop);
  call_with_singles<kBody, at::TUL_JObjReqAnimAll, 1>(
      cpu, {loop_joint}, {f64(n * i32(kClipFrames) + i32(rt::read16(cpu, loop)) - i32(kClipFrames))});
  call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {word(cpu, kWork + work::number_loop)});
  // Only the message layout sounds here, at frame 45. The choice rests on the file index, which
  // fn_80186634 sets to 0 for the other layouts.
  if (rt::read16(cpu, kFrame) != 45 || variant(cpu) != enter::kMessage) return;
  switch (word(cpu, kFileIndex)) {
    case 3:
      call_from<kBody, at::lbAudioAx_800237A8, 0>(cpu, {40007, 127, 64});
      break;
    case 2:
      call_from<kBody, at::lbAudioAx_800237A8, 1>(cpu, {40009, 127, 64});
      break;
    case 1:
      call_from<kBody, at::lbAudioAx_800237A8, 2>(cpu, {510052, 127, 64});
      break;
    default:
      break;
  }
}

// ---- Costume copies (variant 4): their slots, capture and cameras ----

constexpr u32 kMaxCopies = 3;
constexpr u32 kImageWidth = 380, kImageHeight = 400;
constexpr u32 kColourFormat = 5, kDepthFormat = 22;
constexpr u32 kKerrath = 14;

// The high half of an address as lis forms it for a negative low half.
constexpr u32 high_adjusted(u32 addr) { return (addr + 0x8000) & 0xFFFF0000; }

// Sets up one fighter per copy, all of the first opponent's kind, with costume j in slot j + 1.
// The body is a loop over guest blocks: each call returns the address at which to go on, and the
// branch for that address makes the next call. State that must outlast a call is in r27 to r31,
// which the guest's calling convention preserves.
void fn_801851C0(Cpu& cpu) {
  constexpr u32 self = at::fn_801851C0;
  rt::Regs& r = cpu.regs;
  SavedFrame saved{};
  u32 pc = self;
  // r31 = copy j, r30 = its slot, r29 = the kind byte's address, r28 = the
  // offset table, r27 = the scale table.
  const auto kind = [&]() { return byte_at(cpu, r.gpr[29]); };
  for (;;) {
    if (pc == self) {
      saved = enter_saved_frame(cpu, 56, 27, 36);
      // The low half of an address is added as a signed number, so the high half is one larger
      // when the low half is 0x8000 or more: 0x803D92B8 is formed as 0x803E0000 - 0x6D48. With no
      // copies the method returns at once with this value still in r3.
      r.gpr[3] = high_adjusted(at::gm_1832_CharOffset);
      r.gpr[28] = at::gm_1832_CharOffset;
      r.gpr[27] = at::gm_1832_CharScale;
      r.gpr[29] = kKindsB;
      r.gpr[31] = 0;
    } else if (pc == call_blocks::after<self, at::Player_SetPlayerCharacter>(cpu)) {
      pc = call_blocks::call_then<self, at::Player_SetPadPort>(cpu, {r.gpr[30], 0});
      continue;
    } else if (pc == call_blocks::after<self, at::Player_SetPadPort>(cpu)) {
      pc = call_blocks::call_then<self, at::Player_SetSlottype>(cpu, {r.gpr[30], 2});
      continue;
    } else if (pc == call_blocks::after<self, at::Player_SetSlottype>(cpu)) {
      set_fpr(r, 1, sda2_f32(cpu, at::lbl_804DA540));
      pc = call_blocks::call_then<self, at::Player_SetFacingDirection>(cpu, {r.gpr[30]});
      continue;
    } else if (pc == call_blocks::after<self, at::Player_SetFacingDirection>(cpu)) {
      pc = call_blocks::call_then<self, at::Player_SetCostumeId>(cpu, {r.gpr[30], r.gpr[31]});
      continue;
    } else if (pc == call_blocks::after<self, at::Player_SetCostumeId>(cpu)) {
      const u32 local = r.gpr[1] + 8, offset = r.gpr[28] + 12 * kind();
      // The kind's offset, 12 bytes a kind, is copied to the frame, so the adjustment for kind 14
      // below does not change the shared table.
      for (u32 w = 0; w < 3; ++w) set_word(cpu, local + 4 * w, word(cpu, offset + 4 * w));
      pc = call_blocks::call_then<self, at::Player_80032768>(cpu, {r.gpr[30], local});
      continue;
    } else if (pc == call_blocks::after<self, at::Player_80032768>(cpu)) {
      const u32 local = r.gpr[1] + 8;
      // Other kinds have no second vector to set, so they go straight to the block after the call
      // that is left out. Its address has to be the one that call would have returned to, or no
      // branch would match.
      if (kind() != kKerrath) {
        pc = call_blocks::after<self, at::Player_80032828>(cpu);
        continue;
      }
      for (u32 w = 0; w < 3; ++w)
        store_f32(cpu, local + 4 * w,
                  ppc::fadds(f32_at(cpu, local + 4 * w), f32_at(cpu, at::gm_1832_KerrathOffset + 4 * w)));
      pc = call_blocks::call_then<self, at::Player_80032828>(cpu, {r.gpr[30], 1, local});
      continue;
    } else if (pc == call_blocks::after<self, at::Player_80032828>(cpu)) {
      set_fpr(r, 1, f32_at(cpu, r.gpr[27] + 4 * kind()));
      pc = call_blocks::call_then<self, at::Player_SetModelScale>(cpu, {r.gpr[30]});
      continue;
    } else if (pc == call_blocks::after<self, at::Player_SetModelScale>(cpu)) {
      pc = call_blocks::call_then<self, at::Player_SetFlagsBit5>(cpu, {r.gpr[30], byte_at(cpu, kFlagsB)});
      continue;
    } else if (pc == call_blocks::after<self, at::Player_SetFlagsBit5>(cpu)) {
      pc = call_blocks::call_then<self, at::Player_80037054>(cpu, {r.gpr[30], 6});
      continue;
    } else if (pc == call_blocks::after<self, at::Player_80037054>(cpu)) {
      ++r.gpr[31];
    } else {
      no_block("fn_801851C0", pc);
    }
    // The loop test: the next copy, or the return.
    if (r.gpr[31] >= byte_at(cpu, kCopies)) {
      leave_saved_frame(cpu, saved);
      return;
    }
    r.gpr[30] = r.gpr[31] + 1;
    pc = call_blocks::call_then<self, at::Player_SetPlayerCharacter>(cpu, {r.gpr[30], kind()});
  }
}

// The copy that sprite k shows: forward through the copies, then back.
u32 sequence_entry(u32 k, u32 c) {
  // With 3 copies the sprites show 0, 1, 2, 2, 1, 0, 0, 1, 2: q counts whole passes, and an odd
  // pass runs backwards. For k = 4, q is 1 and rest is 1, giving 3 - 1 - 1 = 1. A count of 0 is
  // kept out of the division.
  const i32 q = c == 0 ? 0 : i32(k) / i32(c);
  const u32 rest = k - c * u32(q);
  return (q & 1) == 0 ? rest : c - 1 - rest;
}

// Builds what the copies need: the sprite camera, an empty sprite object, a pair of images for
// each copy, the object that later makes the sprites, the capture camera and last the fighters. It
// uses the same block scheme as fn_801851C0. The count has to be stored before the images, the
// sequence and the fighters, since all three depend on it.
void fn_80185A0C(Cpu& cpu) {
  constexpr u32 self = at::fn_80185A0C;
  rt::Regs& r = cpu.regs;
  SavedFrame saved{};
  u32 pc = self;
  // r31 = the costume record, r30 = the loop index, r29 = the sprite camera,
  // r28 = the sprite GObj, r27 = the capture camera, r26 = the proc.
  const auto next_image = [&]() -> u32 {
    const u32 j = r.gpr[30];
    if (j < byte_at(cpu, kCopies)) {
      set_word(cpu, colour_image(j), 0);
      return call_blocks::call_then<self, at::lb_800121FC, 0>(
          cpu, {colour_image(j), kImageWidth, kImageHeight, kColourFormat, 0});
    }
    for (u32 k = 0; k < costume::kSprites; ++k)
      rt::write8(cpu, kCostume + costume::sequence + k, u8(sequence_entry(k, byte_at(cpu, kCopies))));
    return call_blocks::call_then<self, at::GObj_Create, 2>(cpu, {19, 1, 0});
  };
  for (;;) {
    if (pc == self) {
      saved = enter_saved_frame(cpu, 56, 26, 32);
      r.gpr[31] = kCostume;
      pc = call_blocks::call_then<self, at::GObj_Create, 0>(cpu, {19, 20, 0});
    } else if (pc == call_blocks::after<self, at::GObj_Create, 0>(cpu)) {
      r.gpr[29] = r.gpr[3];
      pc = call_blocks::call_then<self, at::TUL_SObjLib_803A55DC>(cpu, {r.gpr[29], 640, 480, 11});
    } else if (pc == call_blocks::after<self, at::TUL_SObjLib_803A55DC>(cpu)) {
      // Render link 17 only.
      set_word(cpu, r.gpr[29] + tul_gobj::gx_link_mask_low, 0x20000);
      set_word(cpu, r.gpr[29] + tul_gobj::gx_link_mask, 0);
      pc = call_blocks::call_then<self, at::TUL_GObjGXLink_8039084C>(cpu, {r.gpr[29]});
    } else if (pc == call_blocks::after<self, at::TUL_GObjGXLink_8039084C>(cpu)) {
      pc = call_blocks::call_then<self, at::GObj_SetupGXLinkMax, 0>(cpu, {r.gpr[29], at::fn_8018564C, 11});
    } else if (pc == call_blocks::after<self, at::GObj_SetupGXLinkMax, 0>(cpu)) {
      pc = call_blocks::call_then<self, at::GObj_Create, 1>(cpu, {14, 15, 0});
    } else if (pc == call_blocks::after<self, at::GObj_Create, 1>(cpu)) {
      r.gpr[28] = r.gpr[3];
      pc = call_blocks::call_then<self, at::TUL_GObjObject_80390A70, 0>(
          cpu, {r.gpr[28], byte_at(cpu, sda_address(cpu, at::TUL_SObjLib_804D7960)), 0});
    } else if (pc == call_blocks::after<self, at::TUL_GObjObject_80390A70, 0>(cpu)) {
      // Link 17 is bit 17 of the mask set on the sprite camera above (0x20000), so that camera
      // draws these sprites while the masks of the scene and capture cameras leave them out.
      pc = call_blocks::call_then<self, at::GObj_SetupGXLink>(cpu, {r.gpr[28], at::TUL_SObjLib_803A49E0, 17, 0});
    } else if (pc == call_blocks::after<self, at::GObj_SetupGXLink>(cpu)) {
      pc = call_blocks::call_then<self, at::TUL_GObj_SetupProc, 0>(cpu, {r.gpr[28], at::fn_801859C8, 0});
    } else if (pc == call_blocks::after<self, at::TUL_GObj_SetupProc, 0>(cpu)) {
      r.gpr[26] = r.gpr[3];
      const u32 bits = word(cpu, sda_address(cpu, at::TUL_GObj_804D783C));
      const u32 old = byte_at(cpu, r.gpr[26] + 0x0D);
      // Only bits 4 and 5 of the proc's byte change: they take the low two bits of the library
      // word. An old 0x7F with a word of 2 gives 0x4F + 0x20 = 0x6F.
      rt::write8(cpu, r.gpr[26] + 0x0D, u8((old & 0xCF) | ((bits << 4) & 0x30)));
      pc = call_blocks::call_then<self, at::gm_GetNumCostumesForCKind>(cpu, {byte_at(cpu, kKindsB)});
    } else if (pc == call_blocks::after<self, at::gm_GetNumCostumesForCKind>(cpu)) {
      u32 c = r.gpr[3] & 0xFF;
      // The limit bounds both the images and the fighter slots. A kind with five costumes gives
      // three copies, which use slots 1 to 3 and leave slot 0 for team A.
      if (c > kMaxCopies) c = kMaxCopies;
      rt::write8(cpu, r.gpr[31] + costume::count, u8(c));
      set_word(cpu, r.gpr[31] + costume::sprites, r.gpr[28]);
      rt::write8(cpu, r.gpr[31] + costume::captured, 0);
      r.gpr[30] = 0;
      pc = next_image();
    } else if (pc == call_blocks::after<self, at::lb_800121FC, 0>(cpu)) {
      const u32 j = r.gpr[30];
      set_word(cpu, depth_image(j), 0);
      pc = call_blocks::call_then<self, at::lb_800121FC, 1>(
          cpu, {depth_image(j), kImageWidth, kImageHeight, kDepthFormat, 0});
    } else if (pc == call_blocks::after<self, at::lb_800121FC, 1>(cpu)) {
      ++r.gpr[30];
      pc = next_image();
    } else if (pc == call_blocks::after<self, at::GObj_Create, 2>(cpu)) {
      pc = call_blocks::call_then<self, at::TUL_GObj_SetupProc, 1>(cpu, {r.gpr[3], at::fn_801857C4, 0});
    } else if (pc == call_blocks::after<self, at::TUL_GObj_SetupProc, 1>(cpu)) {
      pc = call_blocks::call_then<self, at::GObj_Create, 3>(cpu, {19, 20, 0});
    } else if (pc == call_blocks::after<self, at::GObj_Create, 3>(cpu)) {
      r.gpr[27] = r.gpr[3];
      const u32 p2 = word(cpu, sda_address(cpu, at::lbl_804D6600));
      pc = call_blocks::call_then<self, at::TUL_CObjLoadDesc>(cpu, {word(cpu, word(cpu, p2 + 4))});
    } else if (pc == call_blocks::after<self, at::TUL_CObjLoadDesc>(cpu)) {
      pc = call_blocks::call_then<self, at::TUL_GObjObject_80390A70, 1>(
          cpu, {r.gpr[27], byte_at(cpu, sda_address(cpu, at::TUL_GObj_CameraKind)), r.gpr[3]});
    } else if (pc == call_blocks::after<self, at::TUL_GObjObject_80390A70, 1>(cpu)) {
      pc = call_blocks::call_then<self, at::GObj_SetupGXLinkMax, 1>(cpu, {r.gpr[27], at::fn_801852FC, 0});
    } else if (pc == call_blocks::after<self, at::GObj_SetupGXLinkMax, 1>(cpu)) {
      // Render links 0, 5 and 6.
      set_word(cpu, r.gpr[27] + tul_gobj::gx_link_mask_low, 0x61);
      set_word(cpu, r.gpr[27] + tul_gobj::gx_link_mask, 0);
      // Kept so that fn_801857C4 can free this camera once the images exist; until then it goes on
      // capturing.
      set_word(cpu, sda_address(cpu, at::lbl_804D65F0), r.gpr[27]);
      pc = call_blocks::call_then<self, at::fn_801851C0>(cpu, {});
    } else if (pc == call_blocks::after<self, at::fn_801851C0>(cpu)) {
      leave_saved_frame(cpu, saved);
      return;
    } else {
      no_block("fn_80185A0C", pc);
    }
  }
}

// The camera's draw when it can be made current, then its end.
template <class Body>
void with_current_camera(Cpu& cpu, u32 camera, Body body) {
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {attached(cpu, camera)}) == 0) return;
  body();
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

// Camera_800313E0 with the 64-bit pass mask 1 in r5:r6.
void draw_camera(Cpu& cpu, u32 camera) {
  // A 64-bit argument takes an odd-even register pair in the PowerPC calling convention, so it
  // goes in r5:r6 and r4 is skipped.
  cpu.regs.gpr[3] = camera;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 1;
  call_from<kBody, at::Camera_800313E0>(cpu);
}

// Draws each copy alone with the capture camera and copies the frame buffer into its colour and
// depth images. Showing one slot at a time keeps the copies, which are all placed at the same
// offset, out of each other's picture.
void fn_801852FC(Cpu& cpu) {
  const u32 camera = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 72);
  with_current_camera(cpu, camera, [&] {
    for (u32 j = 0; j < byte_at(cpu, kCopies); ++j) {
      // Only copy j's slot is drawn.
      for (u32 i = 0; i <= byte_at(cpu, kCopies); ++i) {
        // Slots run from 0 to the count, one more than there are copies, because copy j sits in
        // slot j + 1. With three copies and j = 1, slot 2 is shown and slots 0, 1 and 3 are
        // hidden.
        if (i != 0 && i == j + 1)
          call_from<kBody, at::Player_800366DC, 0>(cpu, {i, 1});
        else
          call_from<kBody, at::Player_800366DC, 1>(cpu, {i, 0});
      }
      draw_camera(cpu, camera);
      call_from<kBody, at::TUL_StateInvalidate>(cpu, {0xFFFFFFFF});
      call_from<kBody, at::TUL_ImageDescCopyFromEFB, 0>(cpu, {colour_image(j), 130, 0, 0, 0});
      call_from<kBody, at::TUL_ImageDescCopyFromEFB, 1>(cpu, {depth_image(j), 130, 0, 1, 1});
    }
  });
  rt::write8(cpu, kCaptured, 1);
}

// The scene camera's draw of render links 0 and 12.
void draw_scene_links(Cpu& cpu, u32 camera) {
  draw_camera(cpu, camera);
  rt::write64(cpu, camera + tul_gobj::gx_link_mask, 0x1001);
  call_from<kBody, at::TUL_GObj_80390ED0>(cpu, {camera, 7});
}

// The second scene camera's draw in the copies layout. The capture camera leaves slot 0 hidden and
// the last copy's slot shown, so the visibility is set again before each draw.
void fn_8018569C(Cpu& cpu) {
  const u32 camera = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  with_current_camera(cpu, camera, [&] {
    // Slot 0 alone: the copies stay hidden from this camera.
    for (u32 i = 0; i <= byte_at(cpu, kCopies); ++i) {
      if (i == 0)
        call_from<kBody, at::Player_800366DC, 0>(cpu, {0, 1});
      else
        call_from<kBody, at::Player_800366DC, 1>(cpu, {i, 0});
    }
    draw_scene_links(cpu, camera);
  });
}

void fn_8018575C(Cpu& cpu) {
  const u32 camera = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  with_current_camera(cpu, camera, [&] { draw_scene_links(cpu, camera); });
}

// ---- Costume sprites and the screen mask ----

constexpr f64 kMaskDepth = -4932.0;

// Writes a rectangle into the depth buffer without touching colour. f1 and f2 give its top and
// bottom, f3 and f4 its left and right, all read before the first call can overwrite them. Depth
// testing and writing are on, no texture is used and the quad goes through the identity matrix, so
// its corners are plain screen coordinates.
void fn_80185408(Cpu& cpu) {
  const f64 y0 = cpu.regs.fpr[1].ps0, y1 = cpu.regs.fpr[2].ps0;
  const f64 x0 = cpu.regs.fpr[3].ps0, x1 = cpu.regs.fpr[4].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 projection = cpu.regs.gpr[1] + 0x1C;
  call_from<kBody, at::GXSetNumChans>(cpu, {1});
  call_from<kBody, at::GXSetChanCtrl>(cpu, {4, 0, 0, 1, 0, 0, 2});
  call_from<kBody, at::GXSetNumTexGens>(cpu, {0});
  call_from<kBody, at::GXSetZMode>(cpu, {1, 3, 1});
  call_from<kBody, at::GXSetNumTevStages>(cpu, {1});
  call_from<kBody, at::GXSetTevOrder>(cpu, {0, 0xFF, 0xFF, 0xFF});
  call_from<kBody, at::GXSetTevOp>(cpu, {0, 4});
  call_from<kBody, at::GXSetCullMode>(cpu, {0});
  call_from<kBody, at::GXSetAlphaCompare>(cpu, {7, 0, 1, 7, 0});
  call_from<kBody, at::GXSetBlendMode>(cpu, {0, 4, 5, 0});
  // Colour writes go off here and must come back on after the quad, or whatever is drawn next
  // would leave no colour.
  call_from<kBody, at::GXSetColorUpdate, 0>(cpu, {0});
  call_from<kBody, at::GXClearVtxDesc>(cpu);
  call_from<kBody, at::GXSetVtxAttrFmt>(cpu, {0, 9, 1, 4, 0});
  call_from<kBody, at::GXSetVtxDesc>(cpu, {9, 1});
  call_from<kBody, at::GXLoadPosMtxImm>(cpu, {at::TUL_identityMtx, 0});
  call_from<kBody, at::GXSetCurrentMtx>(cpu, {0});
  // The projection maps 0 to 640 across and 0 to 480 down, with depth from 0 to 5000. The quad's
  // depth of -4932 lies within that range, close to the far end.
  call_with_singles<kBody, at::MTXOrtho>(cpu, {projection}, {0.0, 480.0, 0.0, 640.0, 0.0, 5000.0});
  call_from<kBody, at::GXSetProjection>(cpu, {projection, 1});
  call_from<kBody, at::GXBegin>(cpu, {0x80, 0, 4});
  const f64 corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  // GXBegin announced four vertices with a direct position of three singles, so exactly twelve
  // values must follow. The corners go round the rectangle, not across it.
  for (const auto& corner : corners) {
    store_f32(cpu, kGxFifo, corner[0]);
    store_f32(cpu, kGxFifo, corner[1]);
    store_f32(cpu, kGxFifo, kMaskDepth);
  }
  call_from<kBody, at::GXSetColorUpdate, 1>(cpu, {1});
  // The GX calls above went past the library's own record of the state, so that record is dropped
  // and the next draw sets up what it needs anew.
  call_from<kBody, at::TUL_StateInvalidate>(cpu, {0xFFFFFFFF});
}

// Square root of f1, returned in f1. An estimate of 1 / sqrt(x) is refined by four steps of y =
// 0.5 * y * (3 - x * y * y), and x times y is the root: for 9, y nears 1/3 and the result 3. Zero
// is handled apart because the estimate for it is infinite; a negative or NaN input gets the
// stored constant.
void fn_801855BC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const f64 x = r.fpr[1].ps0;
  if (fcmp_greater(r, x, 0.0)) {
    f64 y = ppc::frsqrte_estimate(x);
    for (int step = 0; step < 4; ++step)
      y = ppc::fmul(ppc::fmul(0.5, y), ppc::fnmsub(x, ppc::fmul(y, y), 3.0));
    r.fpr[1].ps0 = ppc::fmul(x, y);
  } else if (fcmp_equal(r, x, 0.0)) {
    set_fpr(r, 1, 0.0);
  } else {
    set_fpr(r, 1, f32_at(cpu, at::MSL_TrigF_80400770));
  }
}

// The sprite camera's draw. The mask goes into the depth buffer before the sprites are drawn, so
// the two calls must keep this order. It covers x from 200 to 640 over the full height.
void fn_8018564C(Cpu& cpu) {
  const u32 camera = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The depth mask over the right part of the screen.
  call_with_singles<kBody, at::fn_80185408>(cpu, {0x00FC8000}, {0.0, 480.0, 200.0, 640.0});
  call_from<kBody, at::TUL_SObjLib_803A54EC>(cpu, {camera, 7});
}

namespace sprite {
constexpr u32 next = 0x04, x = 0x10, y = 0x14, flags = 0x40, countdown = 0x48;
// 0x9 includes the hidden bit, so a new sprite stays out of sight until fn_801859C8 clears it.
constexpr u32 kHidden = 0x1, kBuilt = 0x9;
}  // namespace sprite

// Turns the captured images into sprites, once. Until the captured byte is set it returns without
// doing anything; on the first run after that it frees the capture camera, lays out the sprites in
// a loose grid and frees its own object, so it does not run again. The blocks work as in
// fn_801851C0.
void fn_801857C4(Cpu& cpu) {
  constexpr u32 self = at::fn_801857C4;
  rt::Regs& r = cpu.regs;
  FloatSavedFrame saved{};
  u32 pc = self;
  // r31 = its own GObj, r30 = sprite k, r29 = its countdown, r28 = the
  // sprite, r27 = the grid's column count; f25 .. f30 the layout, f31 and
  // f27 the unsigned and signed conversion biases.
  const auto sp = [&]() { return r.gpr[1]; };
  // The PowerPC way to turn an integer into floating point: the word is placed in the low half of
  // a double whose high half is fixed, and the matching bias is subtracted. The signed form flips
  // the top bit first and uses its own bias.
  const auto unsigned_single = [&](u32 slot, u32 v) {
    return ppc::fsubs(magic_double(cpu, sp() + slot, v, WordOrder::low_first), r.fpr[31].ps0);
  };
  const auto signed_single = [&](u32 slot, u32 v) {
    return ppc::fsubs(magic_double(cpu, sp() + slot, v ^ 0x80000000u, WordOrder::low_first), r.fpr[27].ps0);
  };
  const auto next_sprite = [&]() -> u32 {
    if (r.gpr[30] >= costume::kSprites)
      return call_blocks::call_then<self, at::TUL_GObjFree, 1>(cpu, {r.gpr[31]});
    const u32 desc = sp() + 0x38;
    // Three words describe a sprite's picture: the colour image, 0 and the depth image of the copy
    // named by sequence entry k. Sprites that show the same copy are given the same image records.
    set_word(cpu, desc, colour_image(byte_at(cpu, kCostume + costume::sequence + r.gpr[30])));
    set_word(cpu, desc + 4, 0);
    set_word(cpu, desc + 8, depth_image(byte_at(cpu, kCostume + costume::sequence + r.gpr[30])));
    return call_blocks::call_then<self, at::TUL_SObjLib_803A477C>(
        cpu, {word(cpu, kCostume + costume::sprites), desc, 0, 0, 0x80, 1});
  };
  for (;;) {
    if (pc == self) {
      saved = enter_float_saved_frame(cpu, 216, 25, 0xD0, 23, 0x7C);
      r.gpr[31] = r.gpr[3];
      if (byte_at(cpu, kCaptured) == 0) {
        leave_float_saved_frame(cpu, saved);
        return;
      }
      pc = call_blocks::call_then<self, at::TUL_GObjFree, 0>(cpu, {word(cpu, sda_address(cpu, at::lbl_804D65F0))});
    } else if (pc == call_blocks::after<self, at::TUL_GObjFree, 0>(cpu)) {
      set_fpr(r, 25, sda2_f32(cpu, at::lbl_804DA590));
      set_fpr(r, 26, sda2_f32(cpu, at::lbl_804DA58C));
      set_fpr(r, 28, sda2_f32(cpu, at::lbl_804DA588));
      set_fpr(r, 29, sda2_f32(cpu, at::lbl_804DA580));
      set_fpr(r, 30, sda2_f32(cpu, at::lbl_804DA584));
      r.fpr[31].ps0 = sda2_f64(cpu, at::lbl_804DA598);
      r.fpr[27].ps0 = sda2_f64(cpu, at::lbl_804DA560);
      // Sprite k gets a countdown of 1 + 8k, so they appear one after another, eight runs apart.
      r.gpr[29] = 1;
      r.gpr[30] = 0;
      pc = next_sprite();
    } else if (pc == call_blocks::after<self, at::TUL_SObjLib_803A477C>(cpu)) {
      r.gpr[28] = r.gpr[3];
      r.fpr[1].ps0 = ppc::fsub(magic_double(cpu, sp() + 0x70, costume::kSprites, WordOrder::low_first),
                               r.fpr[31].ps0);
      pc = call_blocks::call_then<self, at::fn_801855BC>(cpu, {});
    } else if (pc == call_blocks::after<self, at::fn_801855BC>(cpu)) {
      const u32 slot = sp() + 0x68;
      // The root is cut to a whole number: 9 sprites give 3 columns, and 10 would give 3 as well.
      rt::write64(cpu, slot, ppc::bits_of(ppc::fctiwz(r.fpr[1].ps0)));
      r.gpr[27] = word(cpu, slot + 4);
      pc = call_blocks::call_then<self, at::TUL_Randf, 0>(cpu, {});
    } else if (pc == call_blocks::after<self, at::TUL_Randf, 0>(cpu)) {
      const f64 u1 = r.fpr[1].ps0;
      const u32 k = r.gpr[30], m8 = r.gpr[27] & 0xFF;
      // With 3 columns q is (3 + 9) / 3 = 4, so the columns are a quarter of the width apart.
      // Sprite 5 is in row 1, column 2, and its x is left + width / 4 x 2 plus a random share of
      // the jitter. The tests against 0 keep the integer divisions defined.
      const u32 q = m8 != 0 ? (m8 + 9) / m8 : 0;
      const u32 row = m8 != 0 ? k / m8 : 0;
      const u32 col = k - m8 * row;
      const f64 qf = unsigned_single(0x60, q);
      const f64 colf = signed_single(0x58, col);
      const f64 column = ppc::fadds(r.fpr[29].ps0, ppc::fmuls(ppc::fdivs(r.fpr[30].ps0, qf), colf));
      store_f32(cpu, sp() + 0x10, ppc::fmadds(r.fpr[28].ps0, u1, column));
      pc = call_blocks::call_then<self, at::TUL_Randf, 1>(cpu, {});
    } else if (pc == call_blocks::after<self, at::TUL_Randf, 1>(cpu)) {
      const f64 u2 = r.fpr[1].ps0;
      const u32 k = r.gpr[30], m8 = r.gpr[27] & 0xFF;
      const u32 row = m8 != 0 ? k / m8 : 0;
      const f64 m8f = unsigned_single(0x50, m8);
      const f64 rowf = signed_single(0x48, row);
      // Rows are spaced by the height divided by the column count. Sprite 5 of a 3-column grid
      // lies at top + height / 3, again with jitter added.
      const f64 line_y = ppc::fmadds(ppc::fdivs(r.fpr[25].ps0, m8f), rowf, r.fpr[26].ps0);
      store_f32(cpu, sp() + 0x14, ppc::fmadds(r.fpr[28].ps0, u2, line_y));
      for (u32 w = 0; w < 3; ++w) set_word(cpu, sp() + 0x24 + 4 * w, word(cpu, sp() + 0x10 + 4 * w));
      const u32 s = r.gpr[28];
      store_f32(cpu, s + sprite::x, f32_at(cpu, sp() + 0x24));
      store_f32(cpu, s + sprite::y, f32_at(cpu, sp() + 0x28));
      set_word(cpu, s + sprite::countdown, r.gpr[29]);
      r.gpr[29] += 8;
      set_word(cpu, s + sprite::flags, word(cpu, s + sprite::flags) | sprite::kBuilt);
      ++r.gpr[30];
      pc = next_sprite();
    } else if (pc == call_blocks::after<self, at::TUL_GObjFree, 1>(cpu)) {
      leave_float_saved_frame(cpu, saved);
      return;
    } else {
      no_block("fn_801857C4", pc);
    }
  }
}

void fn_801859C8(Cpu& cpu) {
  // Steps each sprite's countdown once per run. A 0 means the sprite is already showing and is
  // left alone, so the subtraction cannot wrap. The first sprite starts at 1 and appears on the
  // first run after it is built, the second on the ninth.
  for (u32 s = attached(cpu, r3(cpu)); s != 0; s = word(cpu, s + sprite::next)) {
    const u32 t = word(cpu, s + sprite::countdown);
    if (t == 0) continue;
    set_word(cpu, s + sprite::countdown, t - 1);
    if (word(cpu, s + sprite::countdown) == 0)
      set_word(cpu, s + sprite::flags, word(cpu, s + sprite::flags) & ~sprite::kHidden);
  }
}

// ---- Fighters, labels and message ----

void fn_80185D64(Cpu& cpu) {
  // Loads the fighter kinds from the first archive before a fighter is made. The kind change for
  // team B is written into the enter copy, which is why this has to run before fn_80185F5C, or
  // fn_80185A0C in the copies layout, reads the kinds.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<kBody, at::ftDemo_ObjAllocInit>(cpu);
  call_from<kBody, at::Player_InitAllPlayers>(cpu);
  for (u32 i = 0; i < byte_at(cpu, kCountA); ++i) {
    const u32 k = byte_at(cpu, kKindsA + i);
    if (k != enter::kNoFighter) call_from<kBody, at::Player_80036E20, 0>(cpu, {k, word(cpu, at::lbl_804D65F4), 1});
  }
  for (u32 i = 0; i < byte_at(cpu, kCountB); ++i) {
    // Kind 29 stands as kind 5 for every later reader.
    if (byte_at(cpu, kKindsB + i) == 29) rt::write8(cpu, kKindsB + i, 5);
    const u32 k = byte_at(cpu, kKindsB + i);
    if (k != enter::kNoFighter) call_from<kBody, at::Player_80036E20, 1>(cpu, {k, word(cpu, at::lbl_804D65F4), 1});
  }
}

// One posed fighter in slot s: kind, costume and flag value from the enter
// copy, its pose proc from the copied table.
template <u32 K>
void set_up_fighter(Cpu& cpu, u32 s, u32 kind, u32 costume_id, u32 flag, u32 entry, u32 proc) {
  call_from<kBody, at::Player_80036CF0, K>(cpu, {s});
  call_from<kBody, at::Player_SetPlayerCharacter, K>(cpu, {s, kind});
  call_from<kBody, at::Player_SetCostumeId, K>(cpu, {s, costume_id});
  call_from<kBody, at::Player_SetPadPort, K>(cpu, {s, 0});
  call_from<kBody, at::Player_SetSlottype, K>(cpu, {s, 2});
  call_with_singles<kBody, at::Player_SetFacingDirection, K>(cpu, {s}, {0.0});
  call_with_singles<kBody, at::Player_SetModelScale, K>(cpu, {s}, {1.0});
  call_from<kBody, at::Player_SetFlagsBit5, K>(cpu, {s, flag});
  call_from<kBody, at::Player_80036F34, K>(cpu, {s, entry});
  const u32 fighter = call_from<kBody, at::Player_GetEntity, K>(cpu, {s});
  call_from<kBody, at::TUL_GObj_SetupProc, K>(cpu, {fighter, proc, 22});
}

void fn_80185E34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 table = cpu.regs.gpr[1] + 8;
  // The copy is six words; team A's pose procs are the first three, for entries 0 to 2.
  rt::guest_memmove(cpu, table, at::lbl_803B7C28, 24);
  u32 s = 0;
  for (u32 i = 0; i < byte_at(cpu, kCountA); ++i) {
    // An empty entry takes no slot but keeps its index. If entry 1 of three is empty, entry 2 goes
    // into slot 1 yet gets pose proc 2, and so stands in place 2. The next free slot is returned
    // for team B.
    if (byte_at(cpu, kKindsA + i) == enter::kNoFighter) continue;
    set_up_fighter<rt::kSoleSite>(cpu, s, byte_at(cpu, kKindsA + i), byte_at(cpu, kEnter + enter::costumes_a + i),
                                  byte_at(cpu, kEnter + enter::flags_a + i), 5, word(cpu, table + 4 * i));
    ++s;
  }
  r3(cpu) = s;
}

void fn_80185F5C(Cpu& cpu) {
  // Carries on from the slot number in r3, which must be read before the calls below overwrite it.
  // Its procs are words 3 to 5 of the copied table, hence the 12 added to the offset.
  u32 s = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 table = cpu.regs.gpr[1] + 12;
  rt::guest_memmove(cpu, table, at::lbl_803B7C40, 24);
  for (u32 i = 0; i < byte_at(cpu, kCountB); ++i) {
    // An empty team B entry takes no slot (its own kind byte decides).
    if (byte_at(cpu, kKindsB + i) == enter::kNoFighter) continue;
    set_up_fighter<rt::kSoleSite>(cpu, s, byte_at(cpu, kKindsB + i), byte_at(cpu, kEnter + enter::costumes_b + i),
                                  byte_at(cpu, kFlagsB + i), 6, word(cpu, table + 12 + 4 * i));
    ++s;
  }
}

// Team B uses the same label rows as team A, shifted 340 along x.
constexpr f64 kTeamBOffset = 340.0;
constexpr u32 line_x(u32 d, u32 n, u32 i) { return d + 0x57C + 48 * n + 4 * i; }
constexpr u32 line_y(u32 d, u32 n, u32 i) { return d + 0x588 + 48 * n + 4 * i; }

// The text objects' font data.
template <u32 K>
u32 open_text_set(Cpu& cpu) {
  const u32 set = call_from<kBody, at::TUL_SisLib_803A611C, K>(cpu, {0, 0, 9, 20, 0, 14, 0, 18});
  call_from<kBody, at::TUL_SisLib_803A62A0, K>(cpu, {0, at::lbl_803D945C, at::lbl_803D9468});
  return set;
}

// A label text object kept at `slot`, its flags and scales set.
template <u32 K>
u32 new_label(Cpu& cpu, u32 slot) {
  set_word(cpu, slot, call_from<kBody, at::TUL_SisLib_803A6754, K>(cpu, {0, 0}));
  const u32 text = word(cpu, slot);
  rt::write8(cpu, text + 0x49, 1);
  store_f32(cpu, text + 0x24, 1.0);
  store_f32(cpu, text + 0x28, 1.0);
  rt::write8(cpu, text + 0x4A, 1);
  return text;
}

// The label's line at (x, y) and its two values.
template <u32 K>
void place_label(Cpu& cpu, u32 text, f64 x, f64 y, f64 first, f64 second) {
  clear_float_args_flag(cpu);
  call_with_singles<kBody, at::TUL_SisLib_803A6B98, K>(cpu, {text, at::lbl_804D40B8}, {x, y});
  call_with_singles<kBody, at::TUL_SisLib_803A7548, K>(cpu, {text, 0}, {first, second});
}

void fn_801861B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  open_text_set<rt::kSoleSite>(cpu);
  for (u32 i = 0; i < byte_at(cpu, kCountA); ++i) {
    const u32 text = new_label<0>(cpu, kWork + work::labels_a + 4 * i);
    const u32 d = params(cpu), n = byte_at(cpu, kCountA);
    place_label<0>(cpu, text, f32_at(cpu, line_x(d, n, i)), f32_at(cpu, line_y(d, n, i)),
                   f32_at(cpu, label_x(d, n, i)), f32_at(cpu, label_y(d, n, i)));
  }
  for (u32 k = 0; k < byte_at(cpu, kCountB); ++k) {
    const u32 text = new_label<1>(cpu, kWork + work::labels_b + 4 * k);
    const u32 d = params(cpu);
    if (variant(cpu) != enter::kCostumeCopies) {
      const u32 m = byte_at(cpu, kCountB);
      place_label<1>(cpu, text, ppc::fadds(kTeamBOffset, f32_at(cpu, line_x(d, m, k))),
                     f32_at(cpu, line_y(d, m, k)), ppc::fadds(kTeamBOffset, f32_at(cpu, label_x(d, m, k))),
                     f32_at(cpu, label_y(d, m, k)));
      continue;
    }
    // The copies share one label, placed as a one-fighter team's.
    place_label<2>(cpu, text, ppc::fadds(kTeamBOffset, f32_at(cpu, d + 0x5AC)), f32_at(cpu, d + 0x5B8),
                   ppc::fadds(kTeamBOffset, f32_at(cpu, d + 0x5C4)), f32_at(cpu, d + 0x5D0));
    // One label is enough for all copies, so the loop ends after k = 0. The offsets used above are
    // those of line_x, line_y, label_x and label_y for a count of 1; the first is 0x57C + 48 =
    // 0x5AC.
    return;
  }
}

// Builds the message layout's text over the full 640 by 480 area and picks its string by file
// index and language: index 1 uses 5 for US and 2 otherwise, index 3 uses 6 or 3, and index 2 uses
// 7 or 4. With another index the text object exists but gets no string.
void fn_80186080(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 set = open_text_set<rt::kSoleSite>(cpu);
  call_with_singles<kBody, at::TUL_SisLib_803A5ACC>(cpu, {0, set}, {0.0, 0.0, 0.0, 640.0, 480.0});
  set_word(cpu, kWork + work::message, r3(cpu));
  u32 id = 0;
  switch (word(cpu, kFileIndex)) {
    case 1:
      id = call_from<kBody, at::lbLang_IsSavedLanguageUS, 0>(cpu) != 0 ? 5 : 2;
      break;
    case 3:
      id = call_from<kBody, at::lbLang_IsSavedLanguageUS, 1>(cpu) != 0 ? 6 : 3;
      break;
    case 2:
      id = call_from<kBody, at::lbLang_IsSavedLanguageUS, 2>(cpu) != 0 ? 7 : 4;
      break;
    default:
      return;
  }
  call_from<kBody, at::TUL_SisLib_803A6368>(cpu, {word(cpu, kWork + work::message), id});
}

// ---- Scene objects, setup and entries ----

u32 first_root(Cpu& cpu) { return word(cpu, at::lbl_804D65FC); }
// The data roots are tables of pointers: the first word leads to the model set, +4 to the camera,
// and in the first root +8 to the lights and +12 to the fog.
u32 second_root(Cpu& cpu) { return word(cpu, at::lbl_804D6600); }
// The data root's model set, and the joint description it starts with.
u32 model_set(Cpu& cpu, u32 root) { return word(cpu, word(cpu, root)); }

// The setup builds the cameras, number overlay and fog in each of its three
// scene branches; Set (0 two teams, 1 costume copies, 2 message) numbers the
// branch's calls after the setup's own.
template <u32 Set>
void intro_easy_create_cameras(Cpu& cpu) {
  // Each layout needs its own call site numbers because all three are built from one template.
  // fn_80186634 itself uses creation site 0 for the light, so with Set = 1 the two cameras, the
  // number and the fog take sites 5 to 8.
  const u32 first = call_from<kBody, at::GObj_Create, 1 + 4 * Set>(cpu, {19, 20, 0});
  const u32 c1 = call_from<kBody, at::TUL_CObjLoadDesc, 2 * Set>(cpu, {word(cpu, word(cpu, first_root(cpu) + 4))});
  const u32 c2 =
      call_from<kBody, at::TUL_CObjLoadDesc, 2 * Set + 1>(cpu, {word(cpu, word(cpu, second_root(cpu) + 4))});
  call_from<kBody, at::TUL_GObjObject_80390A70, 1 + 4 * Set>(
      cpu, {first, byte_at(cpu, at::TUL_GObj_CameraKind), c1});
  call_from<kBody, at::GObj_SetupGXLinkMax, 2 * Set>(cpu, {first, at::TUL_GObj_803910D8, 8});
  // Render links 0 and 11 (the fog's).
  rt::write64(cpu, first + tul_gobj::gx_link_mask, 0x801);
  const u32 second = call_from<kBody, at::GObj_Create, 2 + 4 * Set>(cpu, {19, 21, 0});
  call_from<kBody, at::TUL_GObjObject_80390A70, 2 + 4 * Set>(
      cpu, {second, byte_at(cpu, at::TUL_GObj_CameraKind), c2});
  // Copies also stand in player slots, so their layout needs the draw that hides them; the other
  // layouts use the draw that leaves visibility alone.
  const u32 draw = variant(cpu) == enter::kCostumeCopies ? at::fn_8018569C : at::fn_8018575C;
  call_from<kBody, at::GObj_SetupGXLinkMax, 2 * Set + 1>(cpu, {second, draw, 8});
}

template <u32 Set>
void intro_easy_create_number_overlay(Cpu& cpu) {
  const u32 g = call_from<kBody, at::GObj_Create, 3 + 4 * Set>(cpu, {14, 15, 0});
  const u32 joint =
      call_from<kBody, at::TUL_JObjLoadJoint, Set>(cpu, {word(cpu, model_set(cpu, second_root(cpu)))});
  call_from<kBody, at::TUL_GObjObject_80390A70, 3 + 4 * Set>(cpu, {g, byte_at(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<kBody, at::GObj_SetupGXLink, 1 + 2 * Set>(cpu, {g, at::TUL_GObj_JObjCallback, 12, 0});
  call_from<kBody, at::TUL_GObj_SetupProc, Set>(cpu, {g, at::fn_8018504C, 17});
  call_from<kBody, at::gm_8016895C, Set>(cpu, {joint, model_set(cpu, second_root(cpu)), 0});
  const i32 n = i32(byte_at(cpu, kEnter + enter::number));
  call_with_singles<kBody, at::TUL_JObjReqAnimAll, Set>(cpu, {joint}, {f64((n - 1) * i32(kClipFrames))});
  call_from<kBody, at::TUL_JObjAnimAll, Set>(cpu, {joint});
  clear_float_args_flag(cpu);
  // Joint 14 becomes the looping part and joint 1 the part that plays once. fn_8018504C reads both
  // addresses, so they have to be filled before it first runs.
  call_from<kBody, at::lb_80011E24, 2 * Set>(cpu, {joint, kWork + work::number_loop, 14, 0xFFFFFFFF});
  clear_float_args_flag(cpu);
  call_from<kBody, at::lb_80011E24, 2 * Set + 1>(cpu, {joint, kWork + work::number_once, 1, 0xFFFFFFFF});
}

template <u32 Set>
void intro_easy_create_fog(Cpu& cpu) {
  const u32 g = call_from<kBody, at::GObj_Create, 4 + 4 * Set>(cpu, {14, 15, 0});
  const u32 fog = call_from<kBody, at::TUL_FogLoadDesc, Set>(cpu, {word(cpu, word(cpu, first_root(cpu) + 12))});
  call_from<kBody, at::TUL_GObjObject_80390A70, 4 + 4 * Set>(cpu, {g, byte_at(cpu, at::TUL_GObj_FogKind), fog});
  call_from<kBody, at::GObj_SetupGXLink, 2 + 2 * Set>(cpu, {g, at::TUL_GObj_FogCallback, 11, 0});
}

// The overlay and its anchors (Set as above).
template <u32 Set>
void build_overlay(Cpu& cpu) {
  intro_easy_create_cameras<Set>(cpu);
  call_from<kBody, at::fn_80186400, Set>(cpu);
  intro_easy_create_number_overlay<Set>(cpu);
  intro_easy_create_fog<Set>(cpu);
}

// Loads the main overlay model, puts fn_80184AB8 on it and looks up the joints the pose procs
// depend on: the two team anchors and the two extra joints. The message layout sets up no fighters
// and returns before that.
void fn_80186400(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 g = call_from<kBody, at::GObj_Create>(cpu, {14, 15, 0});
  const u32 joint = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {word(cpu, model_set(cpu, first_root(cpu)))});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, byte_at(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, 11, 0});
  call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_80184AB8, 0});
  call_from<kBody, at::gm_8016895C>(cpu, {joint, model_set(cpu, first_root(cpu)), 0});
  call_with_singles<kBody, at::TUL_JObjReqAnimAll>(cpu, {joint}, {0.0});
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {joint});
  if (variant(cpu) == enter::kMessage) return;
  const u32 joints[4][2] = {{kWork + work::anchor_a, 4},
                            {kWork + work::anchor_b, 5},
                            {kWork + work::extra_1, 58},
                            {kWork + work::extra_2, 59}};
  for (u32 k = 0; k < 4; ++k) {
    clear_float_args_flag(cpu);
    call_at_site(cpu, at::lb_80011E24, k, {joint, joints[k][0], joints[k][1], 0xFFFFFFFF});
  }
  // The extra joints wait far away until the pose procs place them.
  jobj_set_translate_z<0, 0>(cpu, word(cpu, kWork + work::extra_1), 10000.0);
  jobj_set_translate_z<1, 1>(cpu, word(cpu, kWork + work::extra_2), 10000.0);
}

// Builds the scene in a fixed order: parameter block, engine systems, the two data files, the
// light, and then one of three layouts. The parameters must be loaded before labels and poses read
// them, and the data roots must be there before cameras, models and fog are taken from them.
void fn_80186634(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 names = cpu.regs.gpr[1] + 0x18;
  clear_float_args_flag(cpu);
  call_from<kBody, at::lbArchive_80016DBC, 0>(cpu, {at::lbl_803D9478, at::lbl_804D6604, at::lbl_803D9484, 0});
  call_from<kBody, at::Camera_Init>(cpu, {12});
  call_from<kBody, at::lb_8000FCDC>(cpu);
  call_from<kBody, at::mpColl_80041C78>(cpu);
  call_from<kBody, at::Ground_801C0378>(cpu, {64});
  call_from<kBody, at::Stage_802251E8>(cpu, {0, 0});
  call_from<kBody, at::Item_80266FA8>(cpu);
  call_from<kBody, at::Item_80266FCC>(cpu);
  call_from<kBody, at::Stage_8022524C>(cpu);
  call_from<kBody, at::efLib_Init>(cpu);
  call_from<kBody, at::efAsync_LoadSync>(cpu, {0});
  rt::guest_memmove(cpu, names, at::lbl_803B7C58, 16);
  // The 16 bytes are four name addresses, so the file index must be 0 to 3. It is used here before
  // the other layouts reset it below.
  const u32 name = word(cpu, names + 4 * word(cpu, kFileIndex));
  clear_float_args_flag(cpu);
  set_word(cpu, at::lbl_804D65F4,
           call_from<kBody, at::lbArchive_80016DBC, 1>(cpu, {name, at::lbl_804D65FC, at::lbl_803D9444, 0}));
  clear_float_args_flag(cpu);
  set_word(cpu, at::lbl_804D65F8,
           call_from<kBody, at::lbArchive_80016DBC, 2>(
               cpu, {at::lbl_804D40B0, at::lbl_804D6600, at::lbl_803D9444, 0}));
  const u32 light = call_from<kBody, at::GObj_Create, 0>(cpu, {11, 3, 0});
  const u32 desc = call_from<kBody, at::lb_80011AC4>(cpu, {word(cpu, first_root(cpu) + 8)});
  call_from<kBody, at::TUL_GObjObject_80390A70, 0>(cpu, {light, byte_at(cpu, at::TUL_GObj_LightKind), desc});
  call_from<kBody, at::GObj_SetupGXLink, 0>(cpu, {light, at::TUL_GObj_LObjCallback, 0, 0});
  // Only the message variant keeps the index (as its message's).
  if (variant(cpu) != enter::kMessage) set_word(cpu, kFileIndex, 0);
  const u32 v = variant(cpu);
  if (v < enter::kTwoTeamsEnd) {
    build_overlay<0>(cpu);
    call_from<kBody, at::fn_801861B8, 0>(cpu);
    call_from<kBody, at::fn_80185D64, 0>(cpu);
    const u32 first_free = call_from<kBody, at::fn_80185E34, 0>(cpu);
    call_from<kBody, at::fn_80185F5C>(cpu, {first_free});
  } else if (v == enter::kCostumeCopies) {
    build_overlay<1>(cpu);
    call_from<kBody, at::fn_801861B8, 1>(cpu);
    call_from<kBody, at::fn_80185D64, 1>(cpu);
    // The copies take slots 1 and up before team A is placed from slot 0, so team A may hold only
    // one fighter in this layout.
    call_from<kBody, at::fn_80185A0C>(cpu);
    call_from<kBody, at::fn_80185E34, 1>(cpu);
  } else if (v == enter::kMessage) {
    build_overlay<2>(cpu);
    call_from<kBody, at::fn_80186080>(cpu);
  }
  call_from<kBody, at::lbAudioAx_80023F28>(cpu, {45});
}

void gm_Scene_IntroEasy_OnFrame(Cpu& cpu) {
  // Does nothing until the done word is set, by the end of the count in fn_80184AB8 or by OnEnter
  // itself.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (word(cpu, kDone) == 0) return;
  call_from<kBody, at::lbAudioAx_800236DC>(cpu);
  call_from<kBody, at::gm_801A4B60>(cpu);
}

void gm_Scene_IntroEasy_OnEnter(Cpu& cpu) {
  const u32 e = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Looked up in the caller's data, since the copy is not made yet. If either of the first two
  // team B kinds holds the mark, nothing is built and the next OnFrame ends the scene.
  if (byte_at(cpu, e + enter::kinds_b) == enter::kEndsAtOnce ||
      byte_at(cpu, e + enter::kinds_b + 1) == enter::kEndsAtOnce) {
    set_word(cpu, kDone, 1);
    return;
  }
  // Reset before the procs exist; values from the last showing would otherwise end the scene at
  // once or skip its early frames.
  set_word(cpu, kDone, 0);
  rt::write16(cpu, kFrame, 0);
  rt::write16(cpu, kWork + work::loop_count, 0);
  rt::write16(cpu, kWork + work::once_count, 0);
  // The scene reads this copy from here on, so changes such as kind 29 becoming 5 do not reach the
  // caller's data.
  rt::guest_memmove(cpu, kEnter, e, enter::kSize);
  call_from<kBody, at::fn_80186634>(cpu, {e});
  set_word(cpu, at::lbl_804D6608, kSoundNone);
  call_from<kBody, at::gm_80167858>(cpu, {u32(i32(i8(byte_at(cpu, kEnter + enter::rumble_port)))),
                                          byte_at(cpu, kEnter + enter::saved_name), 11, 45});
  call_from<kBody, at::gm_80168F88>(cpu);
}

// The six pose procs are one template bound to a team and an index. Addresses must rise from row
// to row, which the assertion checks at build time, and the last column tells whether the result
// is in r3, in f1 or absent.
constexpr Port kPorts[] = {
    {at::fn_8018325C, fn_8018325C, rt::return_kind::none},
    {at::fn_80184138, fn_80184138, rt::return_kind::none},
    {at::fn_801849E0, pose_fighter<at::fn_8018325C, 0>, rt::return_kind::none},
    {at::fn_80184A04, pose_fighter<at::fn_8018325C, 1>, rt::return_kind::none},
    {at::fn_80184A28, pose_fighter<at::fn_8018325C, 2>, rt::return_kind::none},
    {at::fn_80184A4C, pose_fighter<at::fn_80184138, 0>, rt::return_kind::none},
    {at::fn_80184A70, pose_fighter<at::fn_80184138, 1>, rt::return_kind::none},
    {at::fn_80184A94, pose_fighter<at::fn_80184138, 2>, rt::return_kind::none},
    {at::fn_80184AB8, fn_80184AB8, rt::return_kind::none},
    {at::fn_8018504C, fn_8018504C, rt::return_kind::none},
    {at::fn_801851C0, fn_801851C0, rt::return_kind::r3},
    {at::fn_801852FC, fn_801852FC, rt::return_kind::none},
    {at::fn_80185408, fn_80185408, rt::return_kind::none},
    {at::fn_801855BC, fn_801855BC, rt::return_kind::f1},
    {at::fn_8018564C, fn_8018564C, rt::return_kind::none},
    {at::fn_8018569C, fn_8018569C, rt::return_kind::none},
    {at::fn_8018575C, fn_8018575C, rt::return_kind::none},
    {at::fn_801857C4, fn_801857C4, rt::return_kind::none},
    {at::fn_801859C8, fn_801859C8, rt::return_kind::none},
    {at::fn_80185A0C, fn_80185A0C, rt::return_kind::r3},
    {at::fn_80185D64, fn_80185D64, rt::return_kind::none},
    {at::fn_80185E34, fn_80185E34, rt::return_kind::r3},
    {at::fn_80185F5C, fn_80185F5C, rt::return_kind::none},
    {at::fn_80186080, fn_80186080, rt::return_kind::none},
    {at::fn_801861B8, fn_801861B8, rt::return_kind::none},
    {at::fn_80186400, fn_80186400, rt::return_kind::none},
    {at::fn_80186634, fn_80186634, rt::return_kind::none},
    {at::gm_Scene_IntroEasy_OnFrame, gm_Scene_IntroEasy_OnFrame, rt::return_kind::none},
    {at::gm_Scene_IntroEasy_OnEnter, gm_Scene_IntroEasy_OnEnter, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1832
