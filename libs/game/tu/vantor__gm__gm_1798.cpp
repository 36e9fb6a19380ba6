// The results screen's fighter view: each player's fighter posed under a
// camera of its own, and the rendered fighters copied out of the frame
// buffer onto the panel models' textures.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/match_placing.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gm_1798 {
namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lbArchive_LoadArchive = 0x80016BE0;
constexpr u32 lbBgFlash_800206D4 = 0x800206D4;
constexpr u32 lbBgFlash_800208EC = 0x800208EC;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032A04 = 0x80032A04;
constexpr u32 Player_SetScale = 0x80032C38;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_800360D8 = 0x800360D8;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftLib_IsFramesRemaining = 0x800876B4;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 gm_80160438 = 0x80160438;
constexpr u32 gm_80160854 = 0x80160854;
constexpr u32 gm_80160968 = 0x80160968;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 fn_801795D4 = 0x801795D4;
constexpr u32 fn_801796F0 = 0x801796F0;
constexpr u32 fn_80179854 = 0x80179854;
constexpr u32 fn_80179990 = 0x80179990;
constexpr u32 fn_80179D3C = 0x80179D3C;
constexpr u32 fn_80179D60 = 0x80179D60;
constexpr u32 fn_80179D84 = 0x80179D84;
constexpr u32 fn_80179DA8 = 0x80179DA8;
constexpr u32 fn_80179DCC = 0x80179DCC;
constexpr u32 fn_80179E34 = 0x80179E34;
constexpr u32 fn_80179E9C = 0x80179E9C;
constexpr u32 fn_80179F04 = 0x80179F04;
constexpr u32 fn_80179F6C = 0x80179F6C;
constexpr u32 fn_80179F84 = 0x80179F84;
constexpr u32 fn_8017A004 = 0x8017A004;
constexpr u32 fn_8017A078 = 0x8017A078;
constexpr u32 fn_8017A318 = 0x8017A318;
constexpr u32 fn_8017A67C = 0x8017A67C;
constexpr u32 fn_8017A9B4 = 0x8017A9B4;
constexpr u32 fn_8017AA78 = 0x8017AA78;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 TUL_ImageDescCopyFromEFB = 0x80361374;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjSetScissor = 0x80369FF4;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 lbl_803B7B68 = 0x803B7B68;
constexpr u32 gmResultCharacterScaleData = 0x803D6A18;
constexpr u32 gmResultX22F4Init = 0x803D7018;
constexpr u32 gmResultScoreTableInit = 0x803D7038;
constexpr u32 gmResultCharacterData = 0x803D7058;
constexpr u32 gmResultCameraDesc = 0x803D7910;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 lbl_8046DBE8 = 0x8046DBE8;
constexpr u32 lbl_8046E1B0 = 0x8046E1B0;
constexpr u32 lbl_8046E38C = 0x8046E38C;
constexpr u32 lbl_8046E39C = 0x8046E39C;
constexpr u32 lbl_8046E3AC = 0x8046E3AC;
constexpr u32 lbl_804D3FD0 = 0x804D3FD0;
constexpr u32 lbl_804D3FD8 = 0x804D3FD8;
constexpr u32 lbl_804D3FE0 = 0x804D3FE0;
constexpr u32 lbl_804D3FE8 = 0x804D3FE8;
constexpr u32 lbl_804D3FF0 = 0x804D3FF0;
constexpr u32 lbl_804D3FF8 = 0x804D3FF8;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 scissor_init_352 = 0x804DA3F0;
}  // namespace at

// ResultsPanelImages, three sets of TUL_ImageDesc
constexpr u32 kImageHead = 260;
// Descriptors are 24 bytes each, so player 3's full image ends at 0x104 + 96 = 0x164, where the
// insets begin. The index is not checked: 4 would name player 0's inset.
constexpr u32 full_image(u32 i) { return at::lbl_8046E1B0 + 0x104 + 24 * i; }
constexpr u32 inset_image(u32 i) { return at::lbl_8046E1B0 + 0x164 + 24 * i; }
// The four insets end at 0x164 + 96 = 0x1C4. This last descriptor ends at 0x1DC, which is
// lbl_8046E38C, so nothing can be added to the block without moving the tables behind it.
constexpr u32 kScratchImage = at::lbl_8046E1B0 + 0x1C4;

// ResultsFighterView
namespace view {
constexpr u32 flags = 0x00;           // bit fields phase (4), insets_ready (2), losers_moved (2)
constexpr u32 snapshot_taken = 0x01;  // u8 x 4
constexpr u32 halves = 0x06;          // u16 x 4
constexpr u32 pose = 0x0E;            // u8 x 4
constexpr u32 kind = 0x14;            // u32 x 4
constexpr u32 pose_override = 0x24;   // u8 x 4
constexpr u32 results = 0x28;         // the shown match result
constexpr u32 inset_x = 0x22A4;       // u16 x 4 by placing, as the five below
constexpr u32 inset_y = 0x22AC;
constexpr u32 snap_width = 0x22B4;
constexpr u32 inset_width = 0x22BC;
constexpr u32 snap_height = 0x22C4;
constexpr u32 inset_height = 0x22CC;
constexpr u32 winner_shift = 0x22D4;  // s16 [4][4]
constexpr u32 block_22F4 = 0x22F4;
}  // namespace view
// The view sits directly behind two tables of four words, the panel objects at lbl_8046E38C and
// their joints at lbl_8046E39C.
constexpr u32 kView = at::lbl_8046E3AC;
constexpr u32 kResults = kView + view::results;
// In bytes. The copy fills the view from 0x28 up to 0x28 + 8828 = 0x22A4, exactly where inset_x
// begins, so a larger size would overwrite the placement tables.
constexpr u32 kResultsSize = 8828;

// The shown match result's fields
constexpr u32 kEndKind = 0x04, kTeamMode = 0x06;
constexpr u32 kNobodyFirst = 7;
// Records are 168 bytes apart inside the view's own copy of the result, so a write through this
// address leaves the source result unchanged.
constexpr u32 player_record(u32 i) { return kResults + 0x58 + 168 * i; }
constexpr u32 team_placing(u32 t) { return kResults + 0x24 + 12 * t; }
constexpr u32 kSlotType = 0, kSelector = 2, kPlacing = 5, kTeam = 7;
constexpr u32 kNoPlayer = 3;

// The flag bit fields, from the byte's top bit
constexpr u32 kPhaseBit = 0, kInsetsBit = 4, kLosersBit = 6;

// Engine records
constexpr u32 kGObjRenderPasses = 0x20, kGObjObject = 0x28;
constexpr u32 kDObjNext = 0x04, kDObjMaterial = 0x08, kMObjTexture = 0x08, kTObjImage = 0x58;
constexpr u32 kPadSize = 68;

// Offsets in lbl_803B7B68
constexpr u32 kWinnerEye = 0x24, kWinnerInterest = 0x30, kWinnerCallbacks = 0x3C;
constexpr u32 kPanelEye = 0x4C, kPanelInterest = 0x58, kPanelCallbacks = 0x64;
constexpr u32 kLoserPosition = 0x74, kWinnerPosition = 0x80, kLoserFactors = 0x8C;

// The unit's small-data singles of the camera placement
namespace k {
// These are guest addresses, not values. The single is loaded from guest memory at each use.
constexpr u32 K1 = 0x804DA3B8, K2 = 0x804DA3BC, K3 = 0x804DA3C0, K4 = 0x804DA3C4, K5 = 0x804DA3DC, K6 = 0x804DA3E0,
              K7 = 0x804DA3E4, K8 = 0x804DA3E8, K9 = 0x804DA3EC, K10 = 0x804DA3F8, K11 = 0x804DA3FC;
}

constexpr u32 kAssertFile = 0x804D4000, kAssertExpression = 0x804D4008;
constexpr u32 kLineTranslateX = 932;
constexpr u32 kImageFormat = 5;
constexpr u32 kCentreX = 320, kBaseLine = 244;
// The scratch rectangle is centred on the same column as the panel copies: 270 + 100 / 2 = 320.
constexpr u32 kScratchX = 270, kScratchY = 124, kScratchWidth = 100, kScratchHeight = 152;
constexpr u32 kPose4 = 4;
// Two fighter kinds that fn_8017A67C treats as one choice, decided by the player record's selector
// rather than by the kind passed in.
constexpr u32 kPairedKinds = 18, kPairedOther = 19;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
// Guest functions hand back a float in this register, so it has to be read before another guest
// call can replace it.
f64 f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

// Bit 0 is the byte's top bit, so the byte is phase * 16 + insets * 4 + losers. After setup it
// holds 0x10, and with both other fields at 1 it holds 0x15.
u32 flag(Cpu& cpu, u32 bit) {
  return u32(rt::read_bits(cpu, kView, view::flags, bit, bit == kPhaseBit ? 4 : 2, false));
}
void set_flag(Cpu& cpu, u32 bit, u32 value) {
  rt::write_bits(cpu, kView, view::flags, bit, bit == kPhaseBit ? 4 : 2, value);
}

// Placing 0 takes the winner's path throughout this unit, and any other value takes the loser's
// path and selects a table column of 1 or more.
u32 placing(Cpu& cpu, u32 i) { return match_placing(cpu, kResults, i); }

// Reads one of the u16 tables indexed by placing, not by player, so two players who share a
// placing share sizes and offsets. Column p is 2 * p bytes in, which makes placings above 3 run
// into the next table.
u32 table(Cpu& cpu, u32 field, u32 p) { return rt::read16(cpu, kView + field + 2 * p); }

void fn_80179854(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  // The two colours differ only in their fourth byte, 0 against 60. They are written to the guest
  // stack because the callee takes their addresses.
  const u8 from[] = {0, 0, 0, 0}, to[] = {0, 0, 0, 60};
  rt::write_bytes(cpu, sp + 28, from);
  rt::write_bytes(cpu, sp + 24, to);
  call_from<kBody, at::lbBgFlash_800206D4>(cpu, {sp + 28, sp + 24, 30});
  for (u32 i = 0; i < 4; ++i) {
    // Winners keep their place and empty slots are passed over, so only the panels of present
    // players with a placing other than 0 are moved.
    if (placing(cpu, i) == 0 || rt::read8(cpu, player_record(i) + kSlotType) == kNoPlayer) continue;
    const u32 j = rt::read32(cpu, rt::read32(cpu, at::lbl_8046E38C + 4 * i) + kGObjObject);
    if (j == 0) call_from<kBody, at::__assert>(cpu, {kAssertFile, kLineTranslateX, kAssertExpression});
    store_f32(cpu, j + tul_jobj::translate, -300.0);
    // The translation was stored directly into the joint, so its matrix has to be marked for
    // rebuilding or the panel would be drawn at its old place.
    jobj_mark_mtx_dirty_if_clean<kBody>(cpu, j);
    // Set inside the loop, so the field stays 0 when no panel was moved. The winner's snapshot in
    // fn_80179990 waits for this field.
    set_flag(cpu, kLosersBit, 1);
  }
}

// The texture image of a display object's first material texture.
void show_image(Cpu& cpu, u32 dobj, u32 image) {
  // Follows display object, material and texture, and replaces only the image pointer. The
  // descriptor must therefore outlive the model, which holds for the static ones used here. No
  // link on the way is tested for null.
  rt::write32(cpu, rt::read32(cpu, rt::read32(cpu, dobj + kDObjMaterial) + kMObjTexture) + kTObjImage, image);
}
void show_inset(Cpu& cpu, u32 i) {
  const u32 joint = rt::read32(cpu, at::lbl_8046E39C + 4 * i);
  // The inset belongs to the second display object of the joint: the first is read at 0x18 and its
  // next link is followed once.
  show_image(cpu, rt::read32(cpu, rt::read32(cpu, joint + 0x18) + kDObjNext), inset_image(i));
}

// The erase colour of the player's panel, then the scene drawn through the
// camera cleared to it. K numbers the path's calls (0 a non-winner's).
template <u32 K>
void draw_on_colour(Cpu& cpu, u32 gobj, u32 cobj, u32 i, u32 slot) {
  const u32 record = player_record(i);
  const u32 team_match = rt::read8(cpu, kResults + kTeamMode) == 1 ? 1 : 0;
  // The colour id depends on the player, the team, whether this is a team match and the slot type.
  // The team flag is reduced to 0 or 1, so a mode byte of 2 counts as no team match.
  const u32 id = call_from<kBody, at::gm_80160854, K>(
      cpu, {u8(i), rt::read8(cpu, record + kTeam), team_match, rt::read8(cpu, record + kSlotType)});
  // The colour word goes through a guest stack slot so that it can be taken apart by bytes,
  // highest first: 0x11223344 gives 0x11, 0x22, 0x33 and 0x44.
  rt::write32(cpu, slot, call_from<kBody, at::gm_80160968, K>(cpu, {id}));
  call_from<kBody, at::TUL_SetEraseColor, K>(
      cpu, {rt::read8(cpu, slot), rt::read8(cpu, slot + 1), rt::read8(cpu, slot + 2), rt::read8(cpu, slot + 3)});
  // This erase passes 1, 0, 0 where the callers' second erase passes 1, 1, 1. The doubled K leaves
  // call numbers 1 and 3 to those second erases, so the four sites in fn_80179990 stay distinct.
  call_from<kBody, at::TUL_CObjEraseScreen, 2 * K>(cpu, {cobj, 1, 0, 0});
  // The registers are set one by one because r4 is deliberately not given a value. An argument
  // list would have to supply one.
  cpu.regs.gpr[3] = gobj;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 0;
  call_from<kBody, at::Camera_800313E0, K>(cpu);
}

void fn_80179990(Cpu& cpu) {
  // The player index arrives in r5, put there by snapshot_of. Both registers are read first, since
  // the guest calls below may overwrite them.
  const u32 gobj = r3(cpu), i = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  call_from<kBody, at::fn_801795D4>(cpu);
  call_from<kBody, at::fn_801796F0>(cpu, {i});
  const u32 cobj = rt::read32(cpu, gobj + kGObjObject);
  const u32 p = placing(cpu, i);
  u32 child = 0;
  if (p != 0) {
    const u32 j = rt::read32(cpu, rt::read32(cpu, at::lbl_8046E38C + 4 * i) + kGObjObject);
    // The child is needed only for a loser's full image further down. A null panel object leaves
    // it 0.
    child = j != 0 ? rt::read32(cpu, j + tul_jobj::child) : 0;
  }
  // When the camera cannot be made current, nothing is drawn or copied and no flag changes.
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {cobj}) == 0) return;
  // These are the dimensions fn_8017A9B4 gave the full image. The origin has to come from the same
  // columns, or the copied rectangle would not match its texture.
  const u32 a = table(cpu, view::snap_width, p), b = table(cpu, view::snap_height, p);
  const u32 full_x = kCentreX - 2 * (a / 4), full_y = kBaseLine - 2 * (b / 2);
  // The inset is a window within the full rectangle, so its table holds offsets from that corner
  // and not screen positions.
  const u32 inset_x = full_x + table(cpu, view::inset_x, p), inset_y = full_y + table(cpu, view::inset_y, p);
  // Losers are drawn and copied again on each run of the callback, so their panels stay animated.
  // The winner's path below copies once.
  if (p != 0) {
    draw_on_colour<0>(cpu, gobj, cobj, i, sp + 36);
    call_from<kBody, at::TUL_ImageDescCopyFromEFB, 0>(cpu, {inset_image(i), inset_x, inset_y, 0, 0});
    // The full image is refreshed only until fn_80179F84 has supplied the inset joints. From then
    // on the panels show the inset.
    if (flag(cpu, kInsetsBit) == 0)
      call_from<kBody, at::TUL_ImageDescCopyFromEFB, 1>(cpu, {full_image(i), full_x, full_y, 0, 0});
    // The second erase and the scratch copy come after the wanted pixels are saved. Done earlier,
    // they would wipe the fighter before its image was taken.
    call_from<kBody, at::TUL_CObjEraseScreen, 1>(cpu, {cobj, 1, 1, 1});
    call_from<kBody, at::TUL_ImageDescCopyFromEFB, 2>(cpu, {kScratchImage, kScratchX, kScratchY, 1, 0});
    call_from<kBody, at::TUL_CObjEndCurrent, 0>(cpu);
    // Before the insets are ready, the texture belongs to the first display object of the panel's
    // child joint. Afterwards it belongs to a joint in the lbl_8046E39C table.
    if (flag(cpu, kInsetsBit) == 0) show_image(cpu, rt::read32(cpu, child + 0x18), full_image(i));
    if (flag(cpu, kInsetsBit) != 0) show_inset(cpu, i);
    return;
  }
  const u32 fighter = call_from<kBody, at::Player_GetEntity>(cpu, {i});
  // The winner's single picture waits until the fighter's animation reports no frames remaining,
  // so that the final pose is the one kept.
  if (call_from<kBody, at::ftLib_IsFramesRemaining>(cpu, {fighter}) != 0) return;
  if (rt::read8(cpu, kView + view::snapshot_taken + i) != 0) return;
  // The picture also waits until fn_80179854 has moved the losing panels. A result without a
  // present loser never sets this field.
  if (flag(cpu, kLosersBit) == 0) return;
  draw_on_colour<1>(cpu, gobj, cobj, i, sp + 32);
  call_from<kBody, at::TUL_ImageDescCopyFromEFB, 3>(cpu, {inset_image(i), inset_x, inset_y, 0, 0});
  call_from<kBody, at::TUL_CObjEraseScreen, 3>(cpu, {cobj, 1, 1, 1});
  call_from<kBody, at::TUL_ImageDescCopyFromEFB, 4>(cpu, {kScratchImage, kScratchX, kScratchY, 1, 0});
  call_from<kBody, at::TUL_CObjEndCurrent, 1>(cpu);
  // Marks this player's snapshot as done, so later runs leave the texture as it is. Only
  // fn_8017AA78 clears the mark.
  rt::write8(cpu, kView + view::snapshot_taken + i, 1);
  // The joint table is read here without a test of the insets field, so fn_80179F84 has to have
  // filled it before the losers field is set.
  show_inset(cpu, i);
}

// The snapshot callback of player I's camera.
template <u32 I>
void snapshot_of(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Only r5 is set. The camera object stays in r3 as the callback received it, and fn_80179990
  // picks it up there.
  cpu.regs.gpr[5] = I;
  call_from<kBody, at::fn_80179990>(cpu);
}

// Draws the scene through one camera straight to the frame buffer, with no copy. Four guest
// addresses in the port table share this body, because the player index plays no part in it.
void fn_80179DCC(Cpu& cpu) {
  const u32 gobj = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {rt::read32(cpu, gobj + kGObjObject)}) == 0) return;
  cpu.regs.gpr[3] = gobj;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 0;
  call_from<kBody, at::Camera_800313E0>(cpu);
  // The 64-bit mask selects a single pass, bit 7. It is written before the call that renders the
  // object's passes, and again on each run.
  rt::write64(cpu, gobj + kGObjRenderPasses, 0x80);
  call_from<kBody, at::TUL_GObj_80390ED0>(cpu, {gobj, 7});
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

// Takes the player index in r3 and the panel object in r4. The index must be below 4, because
// entry 4 is already the first word of the joint table. fn_80179854 and fn_80179990 read these
// entries without testing them.
void fn_80179F6C(Cpu& cpu) { rt::write32(cpu, at::lbl_8046E38C + 4 * r3(cpu), cpu.regs.gpr[4]); }

void fn_80179F84(Cpu& cpu) {
  // Takes the parent joint and records its first child and the next three siblings as the inset
  // joints of players 0 to 3.
  const u32 j = r3(cpu);
  u32 e = j != 0 ? rt::read32(cpu, j + tul_jobj::child) : 0;
  rt::write32(cpu, at::lbl_8046E39C, e);
  for (u32 n = 1; n < 4; ++n) {
    // Once the chain ends the remaining entries become 0. With two children the table holds child,
    // sibling, 0, 0.
    e = e != 0 ? rt::read32(cpu, e + tul_jobj::next) : 0;
    rt::write32(cpu, at::lbl_8046E39C + 4 * n, e);
  }
  if (e != 0) rt::read32(cpu, e + tul_jobj::next);  // the guest reads one link more
  // Set after the table is full, since fn_80179990 reads the joints as soon as this field is not
  // 0.
  set_flag(cpu, kInsetsBit, 1);
}

// Builds the light object of the scene from the description at offset 8 of the loaded scene data,
// which therefore has to be in place first. The object is linked at link 0 with priority 0.
void fn_8017A004(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 gobj = call_from<kBody, at::GObj_Create>(cpu, {11, 3, 0});
  const u32 scene = rt::read32(cpu, at::lbl_8046DBE8 + 0x10);
  const u32 lobj = call_from<kBody, at::lb_80011AC4>(cpu, {rt::read32(cpu, scene + 8)});
  // The kind byte is read at run time rather than written as a constant, because the object
  // library assigns it.
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_LightKind), lobj});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_LObjCallback, 0, 0});
}

// A camera object of the results camera description.
struct Camera {
  u32 gobj;
  u32 cobj;
};
// Creates the object and attaches a camera to it, but adds no render callback. The caller places
// eye and interest and then links the object with its own callback and priority.
Camera make_camera(Cpu& cpu) {
  const u32 gobj = call_from<kBody, at::GObj_Create>(cpu, {19, 20, 0});
  const u32 cobj = call_from<kBody, at::TUL_CObjLoadDesc>(cpu, {at::gmResultCameraDesc});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_CameraKind), cobj});
  return {gobj, cobj};
}

// Converts an integer as signed and rounds it to single precision. k tells apart the conversions
// within the function Self, so each one there needs its own number.
template <u32 Self>
f64 single_of(Cpu& cpu, u32 k, i32 v) {
  return ppc::to_single(int_to_float<Self>(cpu, k, u32(v), true));
}

// f(field) as a single stored back in place.
template <class F>
void update(Cpu& cpu, u32 addr, F f) {
  // The sum is rounded to single on every store, so several updates in a row round step by step.
  // Merging them could change the last bit.
  store_f32(cpu, addr, f(f32_at(cpu, addr)));
}

// Gives a winner the second camera, the one that shows the fighter on screen. It relies on the
// kind and pose that fn_8017A67C stored.
void fn_8017A078(Cpu& cpu) {
  const u32 i = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 sp = cpu.regs.gpr[1];
  const u32 eye = sp + 40, interest = sp + 28, callbacks = sp + 12;
  copy_words(cpu, eye, at::lbl_803B7B68 + kWinnerEye, 12);
  copy_words(cpu, interest, at::lbl_803B7B68 + kWinnerInterest, 12);
  copy_words(cpu, callbacks, at::lbl_803B7B68 + kWinnerCallbacks, 16);
  const Camera camera = make_camera(cpu);
  // The row factor matches the heights fn_8017A67C uses: player 0 stands at 100 and player 2 at
  // 300, so the camera's base height is multiplied by 1 and 3.
  const f64 n = single_of<at::fn_8017A078>(cpu, 0, i32(i + 1));
  call_from<kBody, at::Player_800360D8, 0>(cpu, {i});
  // Computes y * n + K5 * f1, where f1 is what the call just above returned. No other guest call
  // may come between the two.
  update(cpu, eye + 4, [&](f64 y) { return ppc::fmadds(y, n, ppc::fmuls(f32_at(cpu, k::K5), f1(cpu))); });
  call_from<kBody, at::Player_800360D8, 1>(cpu, {i});
  update(cpu, interest + 4, [&](f64 y) { return ppc::fmadds(y, n, ppc::fmuls(f32_at(cpu, k::K5), f1(cpu))); });
  const u32 c = call_from<kBody, at::fn_801795D4>(cpu);
  const u32 o = call_from<kBody, at::fn_801796F0>(cpu, {i});
  // The shift table has four rows of four s16, with row c and column o. For c = 1 and o = 2 the
  // entry is at 0x22D4 + 8 + 4 = 0x22E0.
  const f64 s = single_of<at::fn_8017A078>(cpu, 1, i16(rt::read16(cpu, kView + view::winner_shift + 8 * c + 2 * o)));
  // Eye and interest are moved by the same amount, here and in the K4 step below, which slides the
  // view sideways or down without turning it.
  update(cpu, interest, [&](f64 x) { return ppc::fsubs(x, s); });
  update(cpu, eye, [&](f64 x) { return ppc::fsubs(x, s); });
  update(cpu, interest + 4, [&](f64 y) { return ppc::fsubs(y, f32_at(cpu, k::K4)); });
  update(cpu, eye + 4, [&](f64 y) { return ppc::fsubs(y, f32_at(cpu, k::K4)); });
  // Only the eye moves along z, so this step changes the distance. The factor is c - 2, for
  // example -2 when c is 0 and 1 when c is 3.
  const f64 m = single_of<at::fn_8017A078>(cpu, 2, i32(c) - 2);
  update(cpu, eye + 8, [&](f64 z) { return ppc::fadds(z, ppc::fmadds(f32_at(cpu, k::K7), m, f32_at(cpu, k::K6))); });
  // Three pairs of kind and pose get an extra distance, and only when c is 0. The remaining pairs
  // keep the distance computed above.
  if (c == 0) {
    const u32 kind = rt::read32(cpu, kView + view::kind + 4 * i);
    const u32 pose = rt::read8(cpu, kView + view::pose + i);
    u32 correction = 0;
    if (kind == 5 && pose == 1)
      correction = k::K8;
    else if (kind == 9 && pose == 1)
      correction = k::K9;
    else if (kind == 0 && pose == 2)
      correction = k::K8;
    if (correction != 0) update(cpu, eye + 8, [&](f64 z) { return ppc::fadds(z, f32_at(cpu, correction)); });
  }
  call_from<kBody, at::TUL_CObjSetEyePosition>(cpu, {camera.cobj, eye});
  call_from<kBody, at::TUL_CObjSetInterest>(cpu, {camera.cobj, interest});
  // The callback comes from a table of four words, one for each player. Priority 5 sets this
  // camera apart from the panel camera, which is linked with 0.
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {camera.gobj, rt::read32(cpu, callbacks + 4 * i), 5});
}

// Places the panel camera of a player, whose callback takes the picture for the panel. fn_8017A67C
// has to run first, because kind and pose select the table entries.
void fn_8017A318(Cpu& cpu) {
  const u32 i = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 sp = cpu.regs.gpr[1];
  const u32 scissor = sp + 76, eye = sp + 64, interest = sp + 52, callbacks = sp + 36;
  call_from<kBody, at::fn_801795D4>(cpu);
  call_from<kBody, at::fn_801796F0>(cpu, {i});
  copy_words(cpu, scissor, at::scissor_init_352, 8);
  copy_words(cpu, eye, at::lbl_803B7B68 + kPanelEye, 12);
  copy_words(cpu, interest, at::lbl_803B7B68 + kPanelInterest, 12);
  copy_words(cpu, callbacks, at::lbl_803B7B68 + kPanelCallbacks, 16);
  const u32 p = placing(cpu, i);
  const Camera camera = make_camera(cpu);
  const f64 n = single_of<at::fn_8017A318>(cpu, 0, i32(i + 1));
  update(cpu, eye + 4, [&](f64 y) { return ppc::fmuls(y, n); });
  update(cpu, interest + 4, [&](f64 y) { return ppc::fmuls(y, n); });
  const u32 pose = rt::read8(cpu, kView + view::pose + i);
  // The tables have four columns. Winner poses 0 to 2 use their own, and the losers' pose 4 is
  // brought down to column 3.
  const u32 k = pose > 3 ? 3 : pose;
  const u32 kind = rt::read32(cpu, kView + view::kind + 4 * i);
  // A row is 48 bytes, three groups of four singles by pose: x at 0, y at 0x10 and a size value at
  // 0x20.
  const u32 r = at::gmResultCharacterScaleData + 48 * kind;
  // The first 0x80 bytes of this block are the 32 winner scales, one for each kind. The rows
  // behind them hold x and y corrections by placing.
  const u32 q = at::gmResultCharacterData + 0x80 + 48 * kind;
  const auto add = [&](u32 field, u32 offset) {
    update(cpu, field, [&](f64 v) { return ppc::fadds(v, f32_at(cpu, offset)); });
  };
  // Each correction goes to eye and interest alike, so the camera pans and its direction stays the
  // same.
  add(eye + 4, r + 0x10 + 4 * k);
  add(interest + 4, r + 0x10 + 4 * k);
  add(eye, r + 4 * k);
  add(interest, r + 4 * k);
  add(eye, q + 4 * p);
  add(interest, q + 4 * p);
  add(eye + 4, q + 0x10 + 4 * p);
  add(interest + 4, q + 0x10 + 4 * p);
  if (p == 0) add(eye + 8, k::K10);
  // Turns the size value into a distance correction. The sign of d - K1 picks one of two slopes,
  // and the eye moves by slope * d, so d = 0 leaves the distance alone.
  const f64 d = ppc::fsubs(f32_at(cpu, k::K2), f32_at(cpu, r + 0x20 + 4 * k));
  const u32 factor = d < f32_at(cpu, k::K1) ? k::K3 : k::K11;
  update(cpu, eye + 8, [&](f64 z) { return ppc::fmadds(f32_at(cpu, factor), d, z); });
  call_from<kBody, at::TUL_CObjSetEyePosition>(cpu, {camera.cobj, eye});
  call_from<kBody, at::TUL_CObjSetInterest>(cpu, {camera.cobj, interest});
  call_from<kBody, at::TUL_CObjSetScissor>(cpu, {camera.cobj, scissor});
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {camera.gobj, rt::read32(cpu, callbacks + 4 * i), 0});
  // A winner ends up with two cameras, this one for the snapshot and the one made here for the
  // screen.
  if (p == 0) call_from<kBody, at::fn_8017A078>(cpu, {i});
}

void fn_8017A67C(Cpu& cpu) {
  // Takes the kind in r3, the costume in r4 and the player in r5, and returns the fighter's
  // entity, or 0 when the kind has no archive name.
  u32 kind = r3(cpu);
  const u32 costume = cpu.regs.gpr[4], i = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 sp = cpu.regs.gpr[1];
  const u32 p = placing(cpu, i);
  // This return comes before any state is touched, so the stored pose and kind keep their former
  // values.
  if (call_from<kBody, at::gm_80160438, 0>(cpu, {kind}) == 0) {
    r3(cpu) = 0;
    return;
  }
  const u32 loser_position = sp + 60, winner_position = sp + 48, factors = sp + 32;
  copy_words(cpu, loser_position, at::lbl_803B7B68 + kLoserPosition, 12);
  // Kinds 18 and 19 both match once the lowest bit is masked off, and the selector then decides: 7
  // gives 19, anything else 18. Kind 19 with selector 0 therefore loads as 18.
  if ((kind & ~1u) == kPairedKinds)
    kind = rt::read8(cpu, player_record(i) + kSelector) == 7 ? kPairedOther : kPairedKinds;
  // The name is looked up again because the kind may just have changed, and the archive must
  // belong to the final one.
  const u32 archive =
      call_from<kBody, at::lbArchive_LoadArchive>(cpu, {call_from<kBody, at::gm_80160438, 1>(cpu, {kind})});
  call_from<kBody, at::Player_80036E20>(cpu, {kind, archive, 0});
  call_from<kBody, at::Player_SetPlayerCharacter>(cpu, {i, kind});
  call_from<kBody, at::Player_SetCostumeId>(cpu, {i, costume});
  call_from<kBody, at::Player_SetPadPort>(cpu, {i, i});
  call_from<kBody, at::Player_SetSlottype>(cpu, {i, 2});
  set_fpr(cpu.regs, 1, kind == 3 ? -1.0 : 0.0);
  call_from<kBody, at::Player_SetFacingDirection>(cpu, {i});
  u32 pose;
  if (p != 0) {
    copy_words(cpu, factors, at::lbl_803B7B68 + kLoserFactors, 16);
    // The pose is applied before the height is read, since the scale below depends on that
    // reading.
    call_from<kBody, at::Player_80036F34, 0>(cpu, {i, kPose4});
    call_from<kBody, at::Player_800360D8>(cpu, {i});
    const f64 h = f1(cpu);
    const f64 s = f32_at(cpu, at::gmResultCharacterScaleData + 48 * kind + 0x2C);
    // Dividing 20 by the measured height evens out large and small fighters: a height of 10 gives
    // 2.0 and one of 40 gives 0.5. The placing factor and the fighter's own factor are then
    // applied. Entry 0 of the factors is not used, because p is not 0 here.
    set_fpr(cpu.regs, 1, ppc::fmuls(s, ppc::fmuls(f32_at(cpu, factors + 4 * p), ppc::fdivs(20.0, h))));
    call_from<kBody, at::Player_SetScale, 0>(cpu, {i});
    // Fighters are stacked 100 units apart by player number, so that each camera can frame one
    // alone. Player 3 stands at 400.
    store_f32(cpu, loser_position + 4, ppc::fmuls(100.0, single_of<at::fn_8017A67C>(cpu, 0, i32(i + 1))));
    call_from<kBody, at::Player_80032A04, 0>(cpu, {i, loser_position});
    pose = kPose4;
  } else {
    // The winner's pose follows the player's pad word. The masks are tested in order, so a word
    // with both 0x800 and 0x400 set gives pose 1.
    const u32 held = rt::read32(cpu, at::TUL_PadCopyStatus + kPadSize * i);
    if (held & 0x200)
      pose = 0;
    else if (held & 0x800)
      pose = 1;
    else if (held & 0x400)
      pose = 2;
    else
      pose = call_from<kBody, at::TUL_Randi>(cpu, {3});
    // The override is stored one higher than the pose, so that 0 can mean none: 1 forces pose 0
    // and 3 forces pose 2. It is looked at after the random draw, which therefore happens whether
    // or not an override is set.
    const u32 preset = rt::read8(cpu, kView + view::pose_override + i);
    if (preset != 0) pose = preset - 1;
    copy_words(cpu, winner_position, at::lbl_803B7B68 + kWinnerPosition, 12);
    store_f32(cpu, winner_position + 4, ppc::fmuls(100.0, single_of<at::fn_8017A67C>(cpu, 1, i32(i + 1))));
    call_from<kBody, at::Player_80032A04, 1>(cpu, {i, winner_position});
    // 1.8 is rounded to single before the multiplication, so that the product has the bits of a
    // single-precision calculation.
    set_fpr(cpu.regs, 1, ppc::fmuls(ppc::to_single(1.8), f32_at(cpu, at::gmResultCharacterData + 4 * kind)));
    call_from<kBody, at::Player_SetScale, 1>(cpu, {i});
    call_from<kBody, at::Player_80036F34, 1>(cpu, {i, pose});
  }
  // Both camera functions read these two values. The kind kept is the final one, after the choice
  // between 18 and 19.
  rt::write8(cpu, kView + view::pose + i, u8(pose));
  rt::write32(cpu, kView + view::kind + 4 * i, kind);
  r3(cpu) = call_from<kBody, at::Player_GetEntity>(cpu, {i});
}

template <u32 K>
void make_image(Cpu& cpu, u32 desc, u32 width, u32 height) {
  // The descriptor's first word is cleared before the call that sets the image up, so no pointer
  // from an earlier use remains in it.
  rt::write32(cpu, desc, 0);
  call_from<kBody, at::lb_800121FC, K>(cpu, {desc, width, height, kImageFormat, 0});
}

// Sizes both images of a player by placing. The result copy and the size tables must already be in
// the view, so fn_8017AA78 has to come first.
void fn_8017A9B4(Cpu& cpu) {
  const u32 i = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 p = placing(cpu, i);
  make_image<0>(cpu, full_image(i), table(cpu, view::snap_width, p), table(cpu, view::snap_height, p));
  make_image<1>(cpu, inset_image(i), table(cpu, view::inset_width, p), table(cpu, view::inset_height, p));
}

void fn_8017AA78(Cpu& cpu) {
  // Points to four bytes, one pose override for each player. It is saved before the first guest
  // call, as r3 is reused for arguments.
  const u32 overrides = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Clears only the 260 bytes ahead of the descriptors. The descriptors are prepared one at a time
  // by make_image.
  call_from<kBody, at::memzero>(cpu, {at::lbl_8046E1B0, kImageHead});
  call_from<kBody, at::lbBgFlash_800208EC>(cpu, {6});
  call_from<kBody, at::Camera_Init>(cpu, {8});
  call_from<kBody, at::lb_8000FCDC>(cpu);
  call_from<kBody, at::mpColl_80041C78>(cpu);
  call_from<kBody, at::Ground_801C0378>(cpu, {64});
  call_from<kBody, at::Stage_802251E8>(cpu, {0, 0});
  call_from<kBody, at::Stage_8022524C>(cpu);
  call_from<kBody, at::Item_80266FA8>(cpu);
  call_from<kBody, at::Item_80266FCC>(cpu);
  call_from<kBody, at::efLib_Init>(cpu);
  call_from<kBody, at::efAsync_LoadSync>(cpu, {0});
  call_from<kBody, at::ftDemo_ObjAllocInit>(cpu);
  call_from<kBody, at::Player_InitAllPlayers>(cpu);
  make_image<rt::kSoleSite>(cpu, kScratchImage, kScratchWidth, kScratchHeight);
  // The copy is taken before the loop below, which reads the end kind from it and may rewrite
  // placings in it.
  copy_words(cpu, kResults, call_from<kBody, at::fn_80174274>(cpu), kResultsSize);
  // Fresh state for the callbacks: the panels start with the full images, and the winner's
  // snapshot waits for both later steps.
  set_flag(cpu, kPhaseBit, 1);
  set_flag(cpu, kInsetsBit, 0);
  set_flag(cpu, kLosersBit, 0);
  // Each of these six tables is 8 bytes, one u16 for each of the four placings.
  copy_words(cpu, kView + view::snap_width, at::lbl_804D3FD0, 8);
  copy_words(cpu, kView + view::snap_height, at::lbl_804D3FD8, 8);
  copy_words(cpu, kView + view::inset_width, at::lbl_804D3FE0, 8);
  copy_words(cpu, kView + view::inset_height, at::lbl_804D3FE8, 8);
  copy_words(cpu, kView + view::inset_y, at::lbl_804D3FF0, 8);
  copy_words(cpu, kView + view::inset_x, at::lbl_804D3FF8, 8);
  for (u32 i = 0; i < 4; ++i) {
    rt::write8(cpu, kView + view::snapshot_taken + i, 0);
    rt::write8(cpu, kView + view::pose_override + i, rt::read8(cpu, overrides + i));
    // When the match ended with nobody first, the player's and the team's placing are both set to
    // 1, so neither field still holds a winner's 0. Teammates write the same team entry again with
    // the same value.
    if (rt::read8(cpu, kResults + kEndKind) == kNobodyFirst) {
      rt::write8(cpu, player_record(i) + kPlacing, 1);
      rt::write8(cpu, team_placing(rt::read8(cpu, player_record(i) + kTeam)), 1);
    }
    rt::write16(cpu, kView + view::halves + 2 * i, 0);
    // Copies one row of four s16 on each pass, so the whole 32-byte table is in place after the
    // fourth.
    copy_words(cpu, kView + view::winner_shift + 8 * i, at::gmResultScoreTableInit + 8 * i, 8);
    copy_words(cpu, kView + view::block_22F4 + 8 * i, at::gmResultX22F4Init + 8 * i, 8);
  }
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// Maps guest addresses to the functions here. Entries must be in ascending address order, and a
// function may appear more than once, as fn_80179DCC does.
constexpr Port kPorts[] = {
    {at::fn_80179854, fn_80179854, kNone},
    {at::fn_80179990, fn_80179990, kNone},
    {at::fn_80179D3C, snapshot_of<0>, kNone},
    {at::fn_80179D60, snapshot_of<1>, kNone},
    {at::fn_80179D84, snapshot_of<2>, kNone},
    {at::fn_80179DA8, snapshot_of<3>, kNone},
    {at::fn_80179DCC, fn_80179DCC, kNone},
    {at::fn_80179E34, fn_80179DCC, kNone},
    {at::fn_80179E9C, fn_80179DCC, kNone},
    {at::fn_80179F04, fn_80179DCC, kNone},
    {at::fn_80179F6C, fn_80179F6C, kNone},
    {at::fn_80179F84, fn_80179F84, kNone},
    {at::fn_8017A004, fn_8017A004, kNone},
    {at::fn_8017A078, fn_8017A078, kNone},
    {at::fn_8017A318, fn_8017A318, rt::return_kind::r3},
    {at::fn_8017A67C, fn_8017A67C, rt::return_kind::r3},
    {at::fn_8017A9B4, fn_8017A9B4, kNone},
    {at::fn_8017AA78, fn_8017AA78, kNone},
};
// Stops the build when an entry is out of order, so a misplaced row never gets as far as
// registration.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1798
