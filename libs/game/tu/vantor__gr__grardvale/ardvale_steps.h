/*
 * Lets the stage's files work on guest memory by name. A step usually starts from the guest
 * address of an object, follows it with user_data or root_joint to another guest address, adds an
 * offset from one of the namespaces below and reads with the width that field has. Tuning values
 * take one more hop, through the pointer stored at yakumono_param. The namespaces reuse the same
 * numbers for different records, so an offset is right only with the record it belongs to. The
 * header holds no state; ports receive just the Cpu and pass values through its registers and
 * guest memory.
 */
#pragma once
// What the arena stage's files share: the guest addresses, the screen's and
// the form manager's record fields, the small helpers, and the ports that one
// file calls or registers from another.
#include "game/call_site.h"
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/code_address.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/stage_map_object_steps.h"

namespace korv::game::tu::u_vantor_gr_grardvale {

namespace at {
// Code addresses come first, in ascending order, and data addresses follow after the note on guest
// data. They are plain numbers in the guest's address space, so they can't be used as C++
// pointers; they serve for guest calls, for reads through the Cpu and as keys of the port table.
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbVector_WorldToScreen = 0x8000E210;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lb_800122C8 = 0x800122C8;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbFile_80016580 = 0x80016580;
constexpr u32 lbDvd_80017740 = 0x80017740;
constexpr u32 lbDvd_GetPreloadedArchive = 0x80017EBC;
constexpr u32 Camera_80029020 = 0x80029020;
constexpr u32 Camera_80030A50 = 0x80030A50;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 Player_8003219C = 0x8003219C;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 mpLib_8005667C = 0x8005667C;
constexpr u32 mpLib_80057528 = 0x80057528;
constexpr u32 mpLib_800575B0 = 0x800575B0;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpLib_800581DC = 0x800581DC;
constexpr u32 mpLib_80058560 = 0x80058560;
constexpr u32 ftLib_GetCameraSubjectBonePos = 0x80086B90;
constexpr u32 gm_80160854 = 0x80160854;
constexpr u32 gm_80160968 = 0x80160968;
constexpr u32 gm_80160A60 = 0x80160A60;
constexpr u32 gm_801694A0 = 0x801694A0;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_8016AEEC = 0x8016AEEC;
constexpr u32 gm_8016AF0C = 0x8016AF0C;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 gm_8016B184 = 0x8016B184;
constexpr u32 gm_8016C6C0 = 0x8016C6C0;
constexpr u32 gm_8018841C = 0x8018841C;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C3214 = 0x801C3214;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
constexpr u32 grDatFiles_GetArchive = 0x801C6324;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grDatFiles_801C6478 = 0x801C6478;
constexpr u32 grAnime_801C65B0 = 0x801C65B0;
constexpr u32 grAnime_801C77FC = 0x801C77FC;
constexpr u32 grAnime_801C7A04 = 0x801C7A04;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grLib_801C9808 = 0x801C9808;
constexpr u32 grLib_801C9834 = 0x801C9834;
constexpr u32 grLib_801C9874 = 0x801C9874;
constexpr u32 grLib_801C9908 = 0x801C9908;
// From here to grArdvale_801D511C the addresses are the unit's own entry points, the ones that
// kPorts lists. The distance to the next entry bounds the guest code's size at four bytes an
// instruction: this one has 0x801D101C - 0x801D1018 = 4 bytes, room for just a return, which fits
// its empty port.
constexpr u32 grArdvale_OnDemoInit = 0x801D1018;
constexpr u32 grArdvale_OnInit = 0x801D101C;
constexpr u32 grArdvale_OnLoad = 0x801D10C8;
constexpr u32 grArdvale_OnStart = 0x801D10CC;
// The next entry is 8 bytes on, room for two instructions: set the result and return. The other
// addresses mapped to return_zero_port have the same 8-byte gap.
constexpr u32 grArdvale_801D10F0 = 0x801D10F0;
constexpr u32 grArdvale_801D10F8 = 0x801D10F8;
constexpr u32 fn_801D11E4 = 0x801D11E4;
constexpr u32 grArdvale_801D1290 = 0x801D1290;
constexpr u32 grArdvale_801D1388 = 0x801D1388;
constexpr u32 grArdvale_801D1390 = 0x801D1390;
constexpr u32 grArdvale_801D13C4 = 0x801D13C4;
// No function of this name is declared below. Its row in kPorts uses the shared
// release_held_process, so the address is needed but a port of its own is not.
constexpr u32 fn_801D13C8 = 0x801D13C8;
constexpr u32 grArdvale_801D13E0 = 0x801D13E0;
constexpr u32 grArdvale_801D1518 = 0x801D1518;
constexpr u32 grArdvale_801D1520 = 0x801D1520;
constexpr u32 grArdvale_801D156C = 0x801D156C;
constexpr u32 grArdvale_801D1570 = 0x801D1570;
constexpr u32 grArdvale_801D15FC = 0x801D15FC;
// This and the other three stageGObj..._GObjProc entries each span 0x20 bytes, here 0x801D1604 up
// to 0x801D1624, and share one C++ function. They keep separate addresses because guest code
// refers to each process step by its own address.
constexpr u32 stageGObj5_GObjProc = 0x801D1604;
constexpr u32 grArdvale_801D1624 = 0x801D1624;
constexpr u32 grArdvale_801D1648 = 0x801D1648;
constexpr u32 grArdvale_801D16D4 = 0x801D16D4;
constexpr u32 stageGObj4_GObjProc = 0x801D16DC;
constexpr u32 grArdvale_801D16FC = 0x801D16FC;
constexpr u32 grArdvale_801D1720 = 0x801D1720;
constexpr u32 grArdvale_801D17E0 = 0x801D17E0;
constexpr u32 stageGObj6_GObjProc = 0x801D17E8;
constexpr u32 grArdvale_801D1808 = 0x801D1808;
constexpr u32 grArdvale_801D1840 = 0x801D1840;
constexpr u32 grArdvale_801D19D0 = 0x801D19D0;
constexpr u32 stageGObj3_GObjProc = 0x801D19D8;
constexpr u32 grArdvale_801D19F8 = 0x801D19F8;
constexpr u32 grArdvale_801D1A38 = 0x801D1A38;
constexpr u32 grArdvale_801D1B40 = 0x801D1B40;
constexpr u32 grArdvale_801D1B48 = 0x801D1B48;
constexpr u32 grArdvale_801D1D84 = 0x801D1D84;
constexpr u32 stageGObj7_8_OnInit = 0x801D1DE4;
constexpr u32 grArdvale_801D1E10 = 0x801D1E10;
constexpr u32 grArdvale_801D1E18 = 0x801D1E18;
constexpr u32 grArdvale_801D1E1C = 0x801D1E1C;
constexpr u32 grArdvale_801D1E20 = 0x801D1E20;
constexpr u32 grArdvale_801D1EF8 = 0x801D1EF8;
constexpr u32 grArdvale_801D21E4 = 0x801D21E4;
constexpr u32 grArdvale_801D2278 = 0x801D2278;
constexpr u32 grArdvale_801D2344 = 0x801D2344;
constexpr u32 grArdvale_801D2528 = 0x801D2528;
constexpr u32 grArdvale_801D2A60 = 0x801D2A60;
constexpr u32 grArdvale_801D2BEC = 0x801D2BEC;
constexpr u32 grArdvale_801D2D78 = 0x801D2D78;
constexpr u32 grArdvale_801D2E24 = 0x801D2E24;
constexpr u32 fn_801D2ED0 = 0x801D2ED0;
constexpr u32 grArdvale_801D2FD0 = 0x801D2FD0;
constexpr u32 grArdvale_801D3084 = 0x801D3084;
constexpr u32 grArdvale_801D3138 = 0x801D3138;
constexpr u32 grArdvale_801D32D0 = 0x801D32D0;
constexpr u32 grArdvale_801D3460 = 0x801D3460;
constexpr u32 grArdvale_801D384C = 0x801D384C;
constexpr u32 grArdvale_801D39A0 = 0x801D39A0;
constexpr u32 grArdvale_801D3A0C = 0x801D3A0C;
constexpr u32 grArdvale_801D3B4C = 0x801D3B4C;
constexpr u32 grArdvale_801D3BBC = 0x801D3BBC;
constexpr u32 grArdvale_801D3F40 = 0x801D3F40;
constexpr u32 grArdvale_801D4040 = 0x801D4040;
constexpr u32 grArdvale_801D4084 = 0x801D4084;
constexpr u32 grArdvale_801D40C8 = 0x801D40C8;
constexpr u32 grArdvale_801D410C = 0x801D410C;
constexpr u32 grArdvale_801D4150 = 0x801D4150;
constexpr u32 grArdvale_801D4194 = 0x801D4194;
constexpr u32 fn_801D4220 = 0x801D4220;
constexpr u32 grArdvale_801D42B8 = 0x801D42B8;
constexpr u32 grArdvale_801D4354 = 0x801D4354;
constexpr u32 grArdvale_801D435C = 0x801D435C;
constexpr u32 grArdvale_801D4548 = 0x801D4548;
constexpr u32 grArdvale_801D4FF8 = 0x801D4FF8;
constexpr u32 fn_801D5074 = 0x801D5074;
constexpr u32 grArdvale_OnTouchLine = 0x801D50B8;
constexpr u32 grArdvale_OnCheckShadowRender = 0x801D50C0;
constexpr u32 grArdvale_801D511C = 0x801D511C;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_MObjSetFlags = 0x80362D38;
constexpr u32 TUL_MObjClearFlags = 0x80362D50;
constexpr u32 TUL_MObjCompileTev = 0x8036388C;
constexpr u32 TUL_MObjSetDiffuseColor = 0x80363C10;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6530 = 0x803A6530;
constexpr u32 TUL_SisLib_803A660C = 0x803A660C;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A7664 = 0x803A7664;
// Guest data.
constexpr u32 grAd_803B7F68 = 0x803B7F68;  // position of form 6's effect
// Lies 12 bytes after form 6's position, which is the room for three 32-bit coordinates.
constexpr u32 grAd_803B7F74 = 0x803B7F74;  // position of form 9's effect
constexpr u32 grAd_803B7F8C = 0x803B7F8C;  // first standings row by player count
constexpr u32 grAd_StageCallbacks = 0x803E126C;
constexpr u32 lbl_803E1368 = 0x803E1368;   // failed map-object creation
constexpr u32 lbl_803E138C = 0x803E138C;   // the unit's file name
constexpr u32 lbl_803E139C = 0x803E139C;   // the screen image symbol
constexpr u32 lbl_803E13D8 = 0x803E13D8;   // no screen image
constexpr u32 lbl_803E13F0 = 0x803E13F0;   // no screen texture
constexpr u32 grAd_803E14FC = 0x803E14FC;  // the text canvas's camera
constexpr u32 lbl_803E1534 = 0x803E1534;   // the text-data symbol
constexpr u32 lbl_803E1548 = 0x803E1548;   // missing screen object
constexpr u32 lbl_803E1554 = 0x803E1554;   // missing header text
constexpr u32 lbl_803E1568 = 0x803E1568;   // missing body text
constexpr u32 lbl_803E157C = 0x803E157C;   // the participants page's fixed clock text
constexpr u32 lbl_803E1588 = 0x803E1588;   // the match clock
constexpr u32 lbl_803E1598 = 0x803E1598;   // the player label
constexpr u32 lbl_803E15BC = 0x803E15BC;   // the player label's variant
constexpr u32 lbl_803E15D8 = 0x803E15D8;   // failed form-file load
constexpr u32 lbl_803E15E4 = 0x803E15E4;   // missing form manager
constexpr u32 datfiles = 0x803E1620;
constexpr u32 lbl_803E1630 = 0x803E1630;  // the debris segments
constexpr u32 stage_info_stage_id = 0x8049E750;
constexpr u32 grAd_8049F040 = 0x8049F040;  // message 5 of the stage's set
constexpr u32 lbl_804D45F0 = 0x804D45F0;   // the joint header's file name
constexpr u32 lbl_804D45F8 = 0x804D45F8;   // null joint
constexpr u32 lbl_804D4600 = 0x804D4600;   // announcement mode in the single-player game
constexpr u32 lbl_804D4604 = 0x804D4604;   // missing screen record
constexpr u32 lbl_804D4608 = 0x804D4608;   // the count, Japanese layout
constexpr u32 lbl_804D460C = 0x804D460C;   // the count
constexpr u32 lbl_804D4610 = 0x804D4610;   // a standings name
constexpr u32 lbl_804D4614 = 0x804D4614;   // missing form manager record
constexpr u32 TUL_SisLib_804D1124 = 0x804D1124;
// Address of a word that holds a pointer, not of the parameters themselves. Go through
// param_block, since adding a param offset straight to this constant would read unrelated data
// next to the pointer.
constexpr u32 yakumono_param = 0x804D6978;
// The address is odd, so use an 8-bit access; a wider one would take in the neighbouring bytes as
// well.
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 grAd_804DAF3C = 0x804DAF3C;  // participants page colour
constexpr u32 grAd_804DAF60 = 0x804DAF60;  // count page colour
constexpr u32 grAd_804DAF70 = 0x804DAF70;  // player label colour
}  // namespace at

// The stage's parameter block.
namespace param {
// Offsets from the address that param_block returns. Those up to 0x3C are spaced for 32-bit
// values, apart from the tint bytes, and suit param_word.
constexpr u32 normal_wait_a = 0x00, normal_wait_b = 0x04, form_wait_a = 0x08, form_wait_b = 0x0C;
constexpr u32 load_delay = 0x10, change_frames = 0x14, smallest_hold = 0x18;
// Three single bytes at 0x1C, 0x1D and 0x1E. Read them one at a time, or mask off the fourth byte
// of the word, which is not part of the colour.
constexpr u32 tint = 0x1C;  // red, green, blue bytes
constexpr u32 page_frames = 0x20, label_frames = 0x24, announce_frames = 0x28, standings_frames = 0x2C;
constexpr u32 closeup_a = 0x30, closeup_b = 0x34, arena_a = 0x38, arena_b = 0x3C;
// Two bytes apart, so these need param_s16. A 32-bit read at 0x48 would merge two weights: with 3
// for the close-up and 5 for the page, the big-endian word is 0x00030005, or 196613.
constexpr u32 weight_closeup = 0x48, weight_page = 0x4A, weight_arena = 0x4C, weight_picture = 0x4E;
constexpr u32 choices_before_standings = 0x50;
}  // namespace param

// The screen's record (map object 1).
namespace screen {
constexpr u32 texture = 0xC8, material = 0xCC, image = 0xD0;
// The three picture sources the screen can draw on. Their own records are laid out in namespace
// source, with the canvas differing from the two captures.
constexpr u32 canvas = 0xD4, arena_capture = 0xD8, closeup_capture = 0xDC;
// From mode on, the fields are two bytes apart and suit s16_at. A 32-bit write to mode would also
// overwrite parts, and one to parts_shown would overwrite previous_mode.
constexpr u32 timer = 0xE0, mode = 0xE4, parts = 0xE6, parts_shown = 0xE8, previous_mode = 0xEA;
constexpr u32 slot = 0xEE, label_variant = 0xF0, choices = 0xF2, camera_box = 0xF4, flags = 0xF8;
// Separate bits of the byte at flags, to be tested with byte_mask. A value of 0xA0 means kDrawn
// and kCountPage are set and kFlag40 is clear. Change one by reading the byte, altering that bit
// and writing it back, or the other bits are lost.
constexpr u8 kDrawn = 0x80, kFlag40 = 0x40, kCountPage = 0x20;
constexpr u32 kModes = 18;
}  // namespace screen

// The picture sources' records.
namespace source {
// Offsets 0x18 and 0x1C have a second meaning in the captures, where they are the captured flag
// and corner_y. Know which kind of source a record belongs to before using them: setting the
// captured bit on a text canvas would damage its header field.
constexpr u32 header = 0x18, body = 0x1C;        // text canvas
constexpr u32 captured = 0x18;                   // captures: mask 0x80
// Two 16-bit fields side by side, so each is read and written on its own.
constexpr u32 corner_x = 0x1A, corner_y = 0x1C;  // close-up capture
}  // namespace source

// The form manager's record (map object 2) and the forms' requests.
namespace manager {
// The forms' request byte has the same offset and the same two mask values. Setting kHeld in a
// form's record would therefore ask for its collision to be added, so pair each mask with the
// namespace of the record at hand.
constexpr u32 flags = 0xC4;  // 0x80 held, 0x40 loading
constexpr u32 file_size = 0xC8, buffer = 0xCC, file = 0xD0, debris_length = 0xD4, timer = 0xD8;
// Four 16-bit fields in a row. The last three form a short history, so when the form changes the
// values have to move from the oldest end: previous into before_previous first, then form into
// previous, then the new form. In the other order the older value is overwritten before it is
// saved.
constexpr u32 state = 0xDC, form = 0xDE, previous = 0xE0, before_previous = 0xE2;
constexpr u32 current = 0xE4, incoming = 0xE8;
constexpr u8 kHeld = 0x80, kLoading = 0x40;
}  // namespace manager

namespace form {
// The two requests are independent bits, so one byte can carry both at once: 0xC0 has kAdd and
// kRemove set.
constexpr u32 requests = 0xC4;  // 0x80 add the collision, 0x40 remove it
constexpr u32 effect = 0xC8, part7 = 0xCC, part8 = 0xD0, turning_joint = 0xD4;
constexpr u8 kAdd = 0x80, kRemove = 0x40;
}  // namespace form

constexpr u32 kStageId = 16;
constexpr u32 kEffectBank = 30;
// Holds the guest addresses of the file name and the null-joint text used by the inlined joint
// steps. Line numbers are not part of it because they differ from step to step; they are the
// constants that follow.
constexpr JointHeaderTexts kJointTexts{at::lbl_804D45F0, at::lbl_804D45F8, 0};
// Joint header lines of the steps the unit expands inline.
constexpr u32 kGetScaleLine = 888, kSetScaleYLine = 791, kSetTranslateYLine = 947, kAddRotationZLine = 1053;

// Returns a guest address, to which the record offsets above are added. The object is not checked:
// with a gobj of 0 the read would go to the low guest address equal to the field's offset, so
// callers must have a live object.
inline u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
// Reads the general object field and leaves it to the caller to know that this gobj carries a
// joint.
inline u32 root_joint(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
// Fetches the pointer afresh on each call, so a block that is loaded later or moved is picked up.
// The pointer must have been set before a parameter is read.
inline u32 param_block(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
// Makes two guest reads, the pointer and then the value. With the block at 0x80C00000, load_delay
// is read from 0x80C00010. The result is the raw 32 bits, so a signed value needs a cast.
inline u32 param_word(Cpu& cpu, u32 offset) { return rt::read32(cpu, param_block(cpu) + offset); }
// The cast to i16 before widening keeps the sign: a stored 0xFFFF gives -1, where widening the
// unsigned value would give 65535.
inline i32 param_s16(Cpu& cpu, u32 offset) { return i16(rt::read16(cpu, param_block(cpu) + offset)); }
// Takes a full guest address, unlike param_s16, which adds its offset to the parameter block.
inline i32 s16_at(Cpu& cpu, u32 addr) { return i16(rt::read16(cpu, addr)); }
// True when at least one bit of the mask is set, not only when all are: byte 0x40 with mask 0xC0
// gives true. To require several bits, test them one by one.
inline bool byte_mask(Cpu& cpu, u32 addr, u8 mask) { return (rt::read8(cpu, addr) & mask) != 0; }
// The frame of a port whose size its guest prologue gives.
inline rt::Frame own_frame(Cpu& cpu, u32 function) { return rt::frame_enter(cpu, guest_frame_size(cpu, function)); }

// The K-th assert of F with the unit's file name, whose expression text only
// the guest code names: r5 as the code sets it for that call.
template <u32 F, u32 K>
void assert_with_code_text(Cpu& cpu, u32 line) {
  // same guest site: the text is read from the code of the assert it belongs to
  const u32 text = gpr_before_call(cpu, F, return_after_bl_or_last<F, at::__assert, K>(cpu), 5);
  // The arguments go in guest order: file name, line, text. The text is the third one, which is
  // why it was taken from r5. F and K must be the same here as in the lookup, and the line must be
  // that of the same assert, or the report would mix two checks.
  call_args<F, at::__assert, K>(cpu, at::lbl_803E138C, line, text);
}

// ---- Ports that another file calls or registers ----
void grArdvale_OnInit(Cpu& cpu);
// Ports return void in C++ even when the guest function has a result. This one is registered as
// r3, so a caller finds its value in that register of the Cpu.
void grArdvale_801D10F8(Cpu& cpu);
void fn_801D11E4(Cpu& cpu);
void grArdvale_801D13E0(Cpu& cpu);
void grArdvale_801D1520(Cpu& cpu);
void grArdvale_801D1570(Cpu& cpu);
void grArdvale_801D1624(Cpu& cpu);
void grArdvale_801D1648(Cpu& cpu);
void grArdvale_801D16FC(Cpu& cpu);
void grArdvale_801D1720(Cpu& cpu);
void grArdvale_801D1808(Cpu& cpu);
void grArdvale_801D1840(Cpu& cpu);
void grArdvale_801D19F8(Cpu& cpu);
void grArdvale_801D1A38(Cpu& cpu);
void grArdvale_801D1B48(Cpu& cpu);
void grArdvale_801D1D84(Cpu& cpu);
// Declarations follow the file groups rather than the addresses, so this one may stand before
// 0x801D1290. Only the rows of kPorts have to be in address order.
void fn_801D4220(Cpu& cpu);
void grArdvale_801D511C(Cpu& cpu);

void grArdvale_801D1290(Cpu& cpu);
void grArdvale_801D1390(Cpu& cpu);
void grArdvale_801D1E20(Cpu& cpu);
void grArdvale_801D1EF8(Cpu& cpu);
void grArdvale_801D21E4(Cpu& cpu);
void grArdvale_801D2278(Cpu& cpu);
void grArdvale_801D2344(Cpu& cpu);
void grArdvale_801D2528(Cpu& cpu);
void grArdvale_801D2A60(Cpu& cpu);
// This and the next two leave a result in r3. The guest's calling convention lets a further call
// overwrite that register, so read it straight after the call.
void grArdvale_801D2BEC(Cpu& cpu);
void grArdvale_801D2D78(Cpu& cpu);
void grArdvale_801D2E24(Cpu& cpu);
void fn_801D2ED0(Cpu& cpu);
void grArdvale_801D2FD0(Cpu& cpu);
void grArdvale_801D3084(Cpu& cpu);
void grArdvale_801D3138(Cpu& cpu);
void fn_801D5074(Cpu& cpu);

// Also yields its result in r3, as does grArdvale_801D4FF8 at the end of this group; the ports
// between them are registered without one.
void grArdvale_801D32D0(Cpu& cpu);
void grArdvale_801D3460(Cpu& cpu);
void grArdvale_801D384C(Cpu& cpu);
void grArdvale_801D39A0(Cpu& cpu);
void grArdvale_801D3A0C(Cpu& cpu);
void grArdvale_801D3B4C(Cpu& cpu);
void grArdvale_801D3BBC(Cpu& cpu);
void grArdvale_801D3F40(Cpu& cpu);
// This port and the four after it sit 0x44 bytes apart, from 0x801D4040 up to 0x801D4194. Equal
// size doesn't make them interchangeable: each has its own function and its own row.
void grArdvale_801D4040(Cpu& cpu);
void grArdvale_801D4084(Cpu& cpu);
void grArdvale_801D40C8(Cpu& cpu);
void grArdvale_801D410C(Cpu& cpu);
void grArdvale_801D4150(Cpu& cpu);
void grArdvale_801D4194(Cpu& cpu);
void grArdvale_801D4FF8(Cpu& cpu);

void grArdvale_801D42B8(Cpu& cpu);
// Its guest code spans only 8 bytes, up to 0x801D435C, yet it has a function of its own instead of
// the shared zero port. Like grArdvale_801D42B8 it answers in r3.
void grArdvale_801D4354(Cpu& cpu);
void grArdvale_801D435C(Cpu& cpu);
void grArdvale_801D4548(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grardvale
