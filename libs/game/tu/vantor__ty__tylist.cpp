// The trophy list opened over the trophy scene: a ring of twelve rows reused
// for any number of owned trophies, its cameras and models, the cursor, the
// one-row steps and page glides, the sort columns, and its close.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/toy.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_text.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/saved_registers.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_ty_tylist {
namespace {

namespace at {
// The unit's functions.
constexpr u32 _tyList_80312834 = 0x80312834;
constexpr u32 _tyList_80312904 = 0x80312904;
constexpr u32 _tyList_80312BAC = 0x80312BAC;
constexpr u32 _tyList_80312E88 = 0x80312E88;
constexpr u32 _tyList_8031305C = 0x8031305C;
constexpr u32 _tyList_80313358 = 0x80313358;
constexpr u32 _tyList_80313464 = 0x80313464;
constexpr u32 _tyList_80313508 = 0x80313508;
constexpr u32 _tyList_80313774 = 0x80313774;
constexpr u32 _tyList_80313BD8 = 0x80313BD8;
constexpr u32 _tyList_8031438C = 0x8031438C;
constexpr u32 _tyList_80314504 = 0x80314504;
constexpr u32 _tyList_8031457C = 0x8031457C;
constexpr u32 tyList_803147C4 = 0x803147C4;
constexpr u32 _tyList_803148E4 = 0x803148E4;

// Functions called, ascending.
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 Toy_GetTrophyTotal = 0x80304870;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_80304924 = 0x80304924;
constexpr u32 Toy_80304988 = 0x80304988;
constexpr u32 Toy_80305B88 = 0x80305B88;
constexpr u32 Toy_80305C44 = 0x80305C44;
constexpr u32 Toy_80305D00 = 0x80305D00;
constexpr u32 Toy_80305DB0 = 0x80305DB0;
constexpr u32 Toy_803062BC = 0x803062BC;
constexpr u32 Toy_803067BC = 0x803067BC;
constexpr u32 Toy_80306954 = 0x80306954;
constexpr u32 Toy_80306A48 = 0x80306A48;
constexpr u32 Toy_LoadLObjList = 0x80306EEC;
constexpr u32 Toy_80307470 = 0x80307470;
constexpr u32 Toy_803082F8 = 0x803082F8;
constexpr u32 Toy_80308354 = 0x80308354;
constexpr u32 Toy_803083D8 = 0x803083D8;
constexpr u32 Toy_80310324 = 0x80310324;
constexpr u32 Toy_80310660 = 0x80310660;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjSetScissor = 0x80369FF4;
constexpr u32 TUL_CObjSetViewport = 0x8036A058;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjUnref = 0x8037115C;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_PadRenewStatus = 0x80377CE8;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 TUL_GObjProc_RemoveAllProcs = 0x8038FED4;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;

// Texts and symbol names of the unit.
constexpr u32 Toy_str_ScMenFigure_cam_int1_camera = 0x803FE5E8;
constexpr u32 tyList_NewMarkSymbol = 0x803FE8D0;
constexpr u32 tyList_Strings = 0x803FE880;
constexpr u32 tyList_SourceFile = 0x803FE8F0;
constexpr u32 tyList_NoModelMessage = 0x803FE8FC;
constexpr u32 tyList_RootSymbol = 0x803FE92C;
constexpr u32 tyList_RowSymbol = 0x803FE94C;
constexpr u32 tyList_RowMatAnimSymbol = 0x803FE968;
constexpr u32 tyList_EndMarkerSymbol = 0x803FE98C;
constexpr u32 tyList_CursorSymbol = 0x803FE9AC;
constexpr u32 tyList_NoArchiveReport = 0x803FE9CC;
constexpr u32 tyList_LightSetSymbol = 0x803FE9F0;

// Data.
constexpr u32 _tyList_804A2AC0 = 0x804A2AC0;
constexpr u32 _tyList_804A2D6C = 0x804A2D6C;
constexpr u32 _tyList_804A2D84 = 0x804A2D84;
constexpr u32 TUL_SisLib_804D1124 = 0x804D1124;
constexpr u32 lb_ColorWhite = 0x804D3760;
constexpr u32 lb_ColorBlack = 0x804D3764;
constexpr u32 tyList_JointHeaderFile = 0x804D5A78;
constexpr u32 tyList_NullJointText = 0x804D5A80;
constexpr u32 tyList_TotalFormat = 0x804D5A88;
constexpr u32 tyList_EmptyMessage = 0x804D5A8C;
constexpr u32 _tyList_804D6EE8 = 0x804D6EE8;
constexpr u32 _tyList_804D6EEC = 0x804D6EEC;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
}  // namespace at

// TyListState at _tyList_804A2AC0.
namespace list {
// Twelve rows of 52 bytes fill the first 624 bytes (0x270), which is where `head` begins, and the
// last field ends at 0x2AC, or 684. A change to the row size or the number of rows moves the
// offsets below.
constexpr u32 size = 684;
constexpr u32 row_size = 52;
// The rows form a ring, and a scroll step renames head and tail instead of copying row data. Slot
// -1 and the last slot are spare places just outside the visible ones, where a row waits before it
// scrolls in.
constexpr u32 head = 0x270;           // u32 row in slot -1
constexpr u32 tail = 0x274;           // u32 row in the last slot
constexpr u32 selected = 0x278;       // u32 row in the cursor's slot
constexpr u32 root = 0x27C;           // u32 root TUL_GObj
constexpr u32 cursor_joint = 0x288;   // u32
constexpr u32 end_marker = 0x28C;     // u32 joint at the row of the last position
constexpr u32 header = 0x290;         // u32 TUL_Text of the total
constexpr u32 position = 0x298;       // s16 position in the cursor's slot
constexpr u32 row_count = 0x29A;      // s8
constexpr u32 column = 0x29B;         // s8 sort column 0..2
constexpr u32 reverse = 0x29C;        // s8
constexpr u32 glide_length = 0x29D;   // s8
// Rows still to go in a glide, lowered once for each finished step. glide_length keeps the number
// it began with, which the speed curve needs.
constexpr u32 glide_left = 0x29E;     // s8
constexpr u32 step_frames = 0x29F;    // s8 frames left of the step
constexpr u32 pause = 0x2A0;          // u8
constexpr u32 direction = 0x2A1;      // u8, 1 = towards lower positions
constexpr u32 step = 0x2A4;           // f32 per frame
constexpr u32 pitch = 0x2A8;          // f32 between slots
}  // namespace list

// TyListRow.
namespace row {
constexpr u32 prev = 0x00;
constexpr u32 next = 0x04;
constexpr u32 joint = 0x0C;
constexpr u32 marker = 0x10;  // new-mark joint or 0
constexpr u32 icon = 0x14;
constexpr u32 name = 0x18;    // TUL_Text
constexpr u32 label = 0x1C;   // TUL_Text
constexpr u32 count = 0x20;   // TUL_Text
constexpr u32 slot = 0x24;    // s8, -1 .. row count - 2
constexpr u32 position = 0x26;  // s16, -1 = none
// The row's number in memory order, set once at set-up. It picks the row's own count text, so it
// must not follow the slot when the ring turns.
constexpr u32 index = 0x28;   // u32
// The y of the neighbouring slot, to which the running step brings this row.
constexpr u32 target = 0x2C;  // f32
constexpr u32 y = 0x30;       // f32
}  // namespace row

// TyListInput at _tyList_804A2D6C.
namespace input {
constexpr u32 size = 24;
constexpr u32 list_gobj = 0x00;
constexpr u32 rows_camera = 0x04;
constexpr u32 cursor = 0x0C;       // s8
// The slot drawn last as the cursor's. If `cursor` still equals it after a push and its clamp, the
// cursor was stopped at the top or bottom slot.
constexpr u32 highlighted = 0x0D;  // s8
// Set when a vertical push has been taken, so that it moves the cursor once; letting go or the
// repeat timing clears it.
constexpr u32 latch = 0x0F;        // u8
constexpr u32 last_h = 0x10;       // s8
constexpr u32 last_v = 0x11;       // s8
// Counts the frames a direction is held. Once it passes `threshold`, the latch opens and the push
// acts again.
constexpr u32 hold = 0x12;         // u8
constexpr u32 edge = 0x13;         // u8
constexpr u32 threshold = 0x14;    // u8
constexpr u32 intro = 0x16;        // s8
}  // namespace input

namespace text = tul_text;
constexpr u32 kGObjMask = tul_gobj::gx_link_mask, kGObjMaskLow = tul_gobj::gx_link_mask_low;
constexpr u32 kGObjObject = tul_gobj::object;
constexpr u32 kJointDobj = tul_jobj::payload;
constexpr u32 kTransX = tul_jobj::translate, kTransY = tul_jobj::translate + 4, kTransZ = tul_jobj::translate + 8;
// Byte offsets into the text table at four bytes an entry: 0x4B8 is entry 302 and 0x4E8 is entry
// 314. Entries 302 to 313 therefore give each of twelve rows its own count text, and digits
// written through this offset are what kCountEntry plus the row's index shows.
constexpr u32 kDigitsEntry = 0x4E8, kCountEntries = 0x4B8;
constexpr u32 kLabelEntry = 315, kCountEntry = 302;
constexpr u32 kLightBlockSize = 20;
constexpr u32 kModelsArchive = toy::scene::scene_archive;
constexpr u32 kIndicators = 0x18;

constexpr u32 kHidden = 0x10;
// As the highlight argument of _tyList_80312904 this keeps the text colours as they are. Slots end
// at 10, so it cannot be mistaken for one.
constexpr u32 kLeaveColours = 99;
constexpr u32 kIntroFrames = 26;
// Up to ten trophies are shown without scrolling. With more, the ring has twelve rows: ten in view
// and a spare one at each end.
constexpr u32 kVisibleMax = 10;
constexpr u32 kNoArchiveLine = 1590, kNoModelLine = 823;
constexpr u32 kLineX = 993, kLineY = 1006, kLineZ = 1019;
constexpr u32 kSetLineX = 932, kSetLineY = 947, kSetLineZ = 962;

// Singles the code builds in.
constexpr f64 kPitchTop = f64(5.11f);
constexpr f64 kTextLeft = f64(6.5f), kTextDrop = f64(0.41f);
constexpr f64 kLabelOffset = f64(14.7f), kCountOffset = f64(10.5f);
constexpr f64 kTextScaleX = f64(0.028f), kTextScaleY = f64(0.029f), kCountScaleX = f64(0.038f);
constexpr f64 kTextZ = f64(17.2f);
constexpr f64 kMarkerX = f64(-8.4f);
// Passed as the step to _tyList_80312E88, this puts a row on its target at once, so a real step
// must not have this value.
constexpr f64 kSnap = 999.0;
constexpr f64 kStickX = f64(0.8f), kStickY = f64(0.6f);
constexpr f64 kCameraX = f64(1.1f), kCameraY = f64(-0.24f), kEyeZ = f64(40.05963134765625f);
constexpr f64 kHeaderX = 290.0, kHeaderY = 320.0;

constexpr JointHeaderTexts kJointTexts{at::tyList_JointHeaderFile, at::tyList_NullJointText, 0};

constexpr u32 kL = at::_tyList_804A2AC0;
constexpr u32 kI = at::_tyList_804A2D6C;

// Slots, the cursor and the counters are signed bytes, so a stored 0xFF has to read back as -1,
// the spare slot above the list.
i32 s8_at(Cpu& cpu, u32 a) { return i32(i8(rt::read8(cpu, a))); }
i32 s16_at(Cpu& cpu, u32 a) { return i32(i16(rt::read16(cpu, a))); }
u32 models(Cpu& cpu) { return rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED8); }
u32 archive(Cpu& cpu) { return rt::read32(cpu, models(cpu) + kModelsArchive); }
u32 row_at(u32 i) { return kL + list::row_size * i; }
i32 row_count(Cpu& cpu) { return s8_at(cpu, kL + list::row_count); }
// The order table holds one 16-bit trophy id per list position, and sorting changes which id a
// position gives. Nothing is checked here, so the position must lie between 0 and the total less
// one.
u32 order_id(Cpu& cpu, i32 position) {
  return rt::read16(cpu, rt::read32(cpu, toy::sbss::Toy_sbss_804D6EDC) + 2 * u32(position));
}
u32 object_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjObject); }
u32 text_table(Cpu& cpu) { return rt::read32(cpu, at::TUL_SisLib_804D1124); }
f64 single(f64 v) { return ppc::frsp(v); }
i32 truncated(f64 v) { return ppc::truncate_to_i32(v); }

template <u32 K = rt::kSoleSite>
i32 total(Cpu& cpu) {
  return i32(call_from<kBody, at::Toy_GetTrophyTotal, K>(cpu));
}
template <u32 K = rt::kSoleSite>
void sound(Cpu& cpu, u32 kind) {
  call_from<kBody, at::lbAudioAx_80024030, K>(cpu, {kind});
}
template <u32 K = rt::kSoleSite>
u32 load_model(Cpu& cpu, u32 parent, u32 symbol, f64 x, f64 y, f64 z) {
  // The coordinates travel in f1 to f3 with both halves of each register set. With a parent the
  // result is the new joint; with parent 0 it is a new object, whose joint object_of must fetch.
  cpu.regs.fpr[1] = {x, x};
  cpu.regs.fpr[2] = {y, y};
  cpu.regs.fpr[3] = {z, z};
  return call_from<kBody, at::_tyList_80313508, K>(cpu, {parent, symbol});
}
template <u32 K = 0, u32 AssertK = kAssertFromBody>
void set_y(Cpu& cpu, u32 joint, f64 y) {
  set_joint_single<kBody, K, AssertK>(cpu, kJointTexts, joint, kTransY, y, kSetLineY);
}
// The texture animation of a sort indicator: its display object, material,
// texture and that texture's animation.
u32 indicator_animation(Cpu& cpu, u32 joint) {
  const u32 dobj = rt::read32(cpu, joint + kJointDobj);
  const u32 mobj = rt::read32(cpu, dobj + 0x08);
  const u32 tobj = rt::read32(cpu, mobj + 0x08);
  return rt::read32(cpu, tobj + 0x64);
}
u32 indicator(Cpu& cpu, u32 i) { return rt::read32(cpu, models(cpu) + kIndicators + 4 * i); }
// Frame 1 is asked for on the indicator of the current sort column and frame 0 on the other two.
f64 indicator_frame(Cpu& cpu, u32 i) { return i32(i) == s8_at(cpu, kL + list::column) ? 1.0 : 0.0; }
void set_rate_zero(Cpu& cpu, u32 aobj) {
  // A rate of zero holds the texture on the frame just requested instead of letting it play on.
  cpu.regs.fpr[1] = {0.0, 0.0};
  call_from<kBody, at::TUL_AObjSetRate>(cpu, {aobj});
}

// ---- Display ----

void _tyList_80312834(Cpu& cpu) {
  // Writes n as 16-bit digit characters copied from the text table, ends them with a zero byte and
  // returns the address of that zero. 207 writes the characters for 2, 0 and 7, six bytes and the
  // end. n must be at most 999, because the first character is looked up with n / 100.
  const u32 digits = rt::read32(cpu, text_table(cpu) + kDigitsEntry);
  const u32 n = cpu.regs.gpr[4];
  u32 out = cpu.regs.gpr[3];
  const auto put = [&](u32 digit) {
    rt::write16(cpu, out, rt::read16(cpu, digits + 2 * digit));
    out += 2;
  };
  if (n >= 100) put(n / 100);
  if (n >= 10) put(n / 10 % 10);
  // The last digit is written without a test, so a count of 0 shows one 0 and not an empty text.
  put(n % 10);
  rt::write8(cpu, out, 0);
  cpu.regs.gpr[3] = out;
}

template <u32 K>
void set_string(Cpu& cpu, u32 txt, u32 entry) {
  call_from<kBody, at::TUL_SisLib_803A6368, K>(cpu, {txt, entry});
}
void place_text(Cpu& cpu, u32 txt, f64 x, f64 y, f64 z, f64 sx) {
  store_f32(cpu, txt + text::pos_x, x);
  store_f32(cpu, txt + text::pos_y, y);
  store_f32(cpu, txt + text::pos_z, z);
  store_f32(cpu, txt + text::scale_x, sx);
  store_f32(cpu, txt + text::scale_y, kTextScaleY);
}

void _tyList_80312904(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 r = cpu.regs.gpr[3];
  const u32 h = cpu.regs.gpr[4] & 0xFF;
  // Position -1 marks a row without a trophy, for which there is nothing to look up or place.
  if (s16_at(cpu, r + row::position) == -1) return;
  if (total<>(cpu) <= i32(kVisibleMax)) {
    // In a short list the two spare rows repeat trophies that are already in view, so their texts
    // are left out. Four trophies make six rows in slots -1 to 4, and slots 0 to 3 get texts.
    const i32 slot = s8_at(cpu, r + row::slot);
    if (slot == -1 || slot == row_count(cpu) - 2) return;
  }
  const u32 root_joint = object_of(cpu, rt::read32(cpu, kL + list::root));
  const f64 x0 = ppc::fsubs(
      get_joint_single<kBody, 0>(cpu, kJointTexts, rt::read32(cpu, r + row::joint), kTransX, kLineX), kTextLeft);
  const f64 root_y = get_joint_single<kBody, 1>(cpu, kJointTexts, root_joint, kTransY, kLineY);
  // Text y runs the opposite way to joint y, so the row's height and the root's height are both
  // taken negatively, with a small drop to line the text up with the row.
  const f64 y0 = ppc::fsubs(ppc::fsubs(ppc::fneg(f32_at(cpu, r + row::y)), root_y), kTextDrop);
  const f64 z0 = get_joint_single<kBody, 2>(cpu, kJointTexts, root_joint, kTransZ, kLineZ);

  const u32 name = rt::read32(cpu, r + row::name);
  const u32 label = rt::read32(cpu, r + row::label);
  const u32 count = rt::read32(cpu, r + row::count);
  if (h != kLeaveColours) {
    // h is the slot to highlight: the row in that slot gets black text and the others white. A
    // number that matches no slot turns every row it is passed for white.
    const u32 colour = i32(i8(h)) == s8_at(cpu, r + row::slot) ? at::lb_ColorBlack : at::lb_ColorWhite;
    for (const u32 t : {name, label, count}) rt::write32(cpu, t + text::base_color, rt::read32(cpu, colour));
  }

  place_text(cpu, name, x0, y0, z0, kTextScaleX);
  rt::write8(cpu, name + text::base_proportional, 1);
  const u32 name_entry = call_from<kBody, at::Toy_803082F8>(cpu, {u32(s16_at(cpu, r + row::position))});
  set_string<0>(cpu, name, name_entry);

  place_text(cpu, label, ppc::fadds(x0, kLabelOffset), y0, z0, kTextScaleX);
  set_string<1>(cpu, label, kLabelEntry);

  const u32 index = rt::read32(cpu, r + row::index);
  // The buffer is picked by the row's fixed index, not by its slot, so each row overwrites its own
  // number and leaves the others alone. The entry set at the end of the function is this same
  // buffer.
  const u32 buffer = rt::read32(cpu, text_table(cpu) + kCountEntries + 4 * index);
  const u32 id = call_from<kBody, at::Toy_80308354>(cpu, {u32(s16_at(cpu, r + row::position))});
  const u32 copies = call_from<kBody, at::Toy_803048C0>(cpu, {id});
  call_from<kBody, at::_tyList_80312834>(cpu, {buffer, copies});

  rt::write8(cpu, count + text::base_align, 2);
  rt::write8(cpu, count + text::base_proportional, 1);
  place_text(cpu, count, ppc::fadds(x0, kCountOffset), y0, z0, kCountScaleX);
  set_string<2>(cpu, count, kCountEntry + rt::read32(cpu, r + row::index));
}

void _tyList_80312BAC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 L = cpu.regs.gpr[3];
  const u32 h = cpu.regs.gpr[4] & 0xFF;
  // The trophy id is taken before the sort, since afterwards the old position may belong to
  // another trophy. Looking the id up again keeps the same trophy selected in the new order.
  const u32 id = order_id(cpu, s16_at(cpu, L + list::position));
  call_from<kBody, at::Toy_803067BC>(
      cpu, {u32(s8_at(cpu, L + list::column)), u32(s8_at(cpu, L + list::reverse))});
  rt::write16(cpu, L + list::position, u16(call_from<kBody, at::Toy_803062BC>(cpu, {id})));
  total<0>(cpu);

  i32 p = s16_at(cpu, L + list::position);
  // Walks back from the selected position to that of the head row in slot -1, one more step than
  // the slot number. Position 2 in slot 4 of 20 trophies goes 1, 0, 19, 18, 17, so the head gets
  // 17 and the rows after it count up again to 2.
  for (i32 i = 0; i <= s8_at(cpu, rt::read32(cpu, L + list::selected) + row::slot); ++i)
    if (--p < 0) p = total<1>(cpu) - 1;

  const u32 head = rt::read32(cpu, L + list::head);
  // The end marker is parked at the spare head row first; it comes into view if the loop below
  // finds the last position in a visible slot.
  if (const u32 em = rt::read32(cpu, L + list::end_marker); em != 0) set_y<0, 0>(cpu, em, f32_at(cpu, head + row::y));

  u32 r = head;
  for (i32 k = 0; k < s8_at(cpu, L + list::row_count); ++k) {
    // The position is stored before the two calls, because both the texts and the icon are chosen
    // from it.
    rt::write16(cpu, r + row::position, u16(p));
    call_from<kBody, at::_tyList_80312904>(cpu, {r, h});
    call_from<kBody, at::_tyList_80313464>(cpu, {r});
    const i32 slot = s8_at(cpu, r + row::slot);
    // Visible slots run from 0 to the row count less three. A spare row may also hold the last
    // position, but it must not pull the marker to itself.
    if (slot >= 0 && slot < s8_at(cpu, L + list::row_count) - 2 && total<2>(cpu) == p + 1) {
      if (const u32 em = rt::read32(cpu, L + list::end_marker); em != 0) set_y<1, 1>(cpu, em, f32_at(cpu, r + row::y));
    }
    if (++p >= total<3>(cpu)) p = 0;
    r = rt::read32(cpu, r + row::next);
  }

  for (u32 i = 0; i < 3; ++i) {
    const u32 j = indicator(cpu, i);
    const f64 f = indicator_frame(cpu, i);
    cpu.regs.fpr[1] = {f, f};
    call_from<kBody, at::TUL_JObjReqAnim>(cpu, {j});
    // The frame is requested first, then the rate is stopped, and the animation is evaluated last,
    // so that the requested frame is applied and stays.
    set_rate_zero(cpu, indicator_animation(cpu, j));
    call_from<kBody, at::TUL_JObjAnim>(cpu, {j});
  }
}

void _tyList_80313464(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 r = cpu.regs.gpr[3];
  // There is no test for position -1 here, so the row must have a real position before this is
  // called.
  const u32 id = order_id(cpu, s16_at(cpu, r + row::position));
  call_from<kBody, at::Toy_803083D8>(cpu, {rt::read32(cpu, r + row::icon), id});
  // The old mark is released and its field cleared before a new one may be loaded, so that a
  // redraw does not pile up marks on the row.
  if (const u32 marker = rt::read32(cpu, r + row::marker); marker != 0) {
    call_from<kBody, at::TUL_JObjUnref>(cpu, {marker});
    rt::write32(cpu, r + row::marker, 0);
  }
  if (call_from<kBody, at::Toy_80304924>(cpu, {id}) != 0) {
    // The mark hangs on the list root and not on the row's joint, so it needs the row's y now and
    // has to be moved on its own when the row scrolls.
    const u32 m = load_model(cpu, rt::read32(cpu, kL + list::root), at::tyList_NewMarkSymbol, kMarkerX,
                             f32_at(cpu, r + row::y), 0.0);
    rt::write32(cpu, r + row::marker, m);
  }
}

void _tyList_8031438C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 self = cpu.regs.gpr[3];
  // The intro counter sets the phase: from 26 down to 2 the panel animates, at 1 the rows' texts
  // and the total appear, and at 0 the input proc takes over. Input is thus not read during the
  // first 27 runs.
  const i32 c = s8_at(cpu, kI + input::intro);
  if (c >= 2) {
    for (u32 i = 0; i < 3; ++i) {
      const f64 f = indicator_frame(cpu, i);
      cpu.regs.fpr[1] = {f, f};
      call_from<kBody, at::TUL_JObjReqAnim>(cpu, {indicator(cpu, i)});
      set_rate_zero(cpu, indicator_animation(cpu, indicator(cpu, 0)));
    }
    call_from<kBody, at::TUL_JObjAnimAll>(cpu, {object_of(cpu, rt::read32(cpu, models(cpu)))});
    rt::write8(cpu, kI + input::intro, u8(c - 1));
    return;
  }
  if (c != 0) {
    if (const u32 cam = rt::read32(cpu, kI + input::rows_camera); cam != 0) {
      // The camera's link mask gains bit 62 beside bits 57 and 52. Those are the numbers given to
      // the rows' text canvas, the models and the lights, so the texts start to be drawn here
      // while the models were drawn before.
      rt::write32(cpu, cam + kGObjMaskLow, 0);
      rt::write32(cpu, cam + kGObjMask, 0x42100000);
    }
    const u32 header =
        call_from<kBody, at::TUL_SisLib_803A6754>(cpu, {3, rt::read32(cpu, at::_tyList_804D6EEC)});
    rt::write32(cpu, kL + list::header, header);
    store_f32(cpu, header + text::pos_z, kTextZ);
    store_f32(cpu, header + text::scale_x, kCountScaleX);
    store_f32(cpu, header + text::scale_y, kTextScaleY);
    rt::write8(cpu, header + text::base_proportional, 1);
    rt::write8(cpu, header + text::base_align, 2);
    // Variadic: the two singles go in f1 and f2, so CR bit 6 is set.
    const u32 owned = u32(total<>(cpu));
    cpu.regs.fpr[1] = {kHeaderX, kHeaderX};
    cpu.regs.fpr[2] = {kHeaderY, kHeaderY};
    cpu.regs.cr |= rt::cr_bit(6);
    call_from<kBody, at::TUL_SisLib_803A6B98>(cpu, {rt::read32(cpu, kL + list::header), at::tyList_TotalFormat, owned});
    rt::write8(cpu, kI + input::intro, u8(c - 1));
    return;
  }
  // All procs of this object go, this running one included, and the input proc is attached to the
  // list object in their place.
  call_from<kBody, at::TUL_GObjProc_RemoveAllProcs>(cpu, {self});
  call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {rt::read32(cpu, kI + input::list_gobj), at::_tyList_80313BD8, 0});
  call_from<kBody, at::TUL_GObj_80390CD4>(cpu, {rt::read32(cpu, kI + input::list_gobj)});
}

void _tyList_80314504(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cobj = object_of(cpu, gobj);
  // If the camera cannot be made current, the erase, the drawing and the matching
  // TUL_CObjEndCurrent are all left out.
  if (call_from<kBody, at::TUL_CObjSetCurrent>(cpu, {cobj}) == 0) return;
  call_from<kBody, at::TUL_SetEraseColor>(cpu, {0, 0, 0, 255});
  call_from<kBody, at::TUL_CObjEraseScreen>(cpu, {cobj, 1, 0, 0});
  call_from<kBody, at::TUL_GObj_80390ED0>(cpu, {gobj, 7});
  call_from<kBody, at::TUL_FogSet>(cpu, {0});
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

// ---- Scrolling ----

void _tyList_80312E88(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 r = cpu.regs.gpr[3];
  // The signed step comes in f1, and the row keeps its own y, which its joint, mark and texts are
  // then made to follow.
  const f64 step = cpu.regs.fpr[1].ps0;
  f64 y = ppc::fadds(f32_at(cpu, r + row::y), step);
  store_f32(cpu, r + row::y, y);
  const f64 target = f32_at(cpu, r + row::target);
  // The sign of the step tells on which side the target has been passed. From -1.8 with a step of
  // -0.5 and a target of -2 the sum is -2.3, which is below the target, so y becomes -2.
  const bool snap = step == kSnap || (step < 0.0 ? y < target : y > target);
  if (snap) {
    y = target;
    store_f32(cpu, r + row::y, y);
  }
  rt::read32(cpu, r + row::icon);
  // The mark is not a child of the row's joint, so both are moved here. A row without a new mark
  // has 0 in that field and is skipped.
  for (const u32 field : {row::joint, row::marker}) {
    if (const u32 j = rt::read32(cpu, r + field); j != 0) {
      store_f32(cpu, j + kTransY, y);
      // The translation is written straight into the joint, so its matrix has to be marked as out
      // of date or the old place would still be drawn.
      jobj_mark_mtx_dirty_if_clean<kBody, 0>(cpu, j);
    }
    const i32 last = total<>(cpu) - 1;
    // The end marker has no motion of its own; it takes the y of the row that shows the last
    // position.
    if (s16_at(cpu, r + row::position) == last)
      set_y<1, 0>(cpu, rt::read32(cpu, kL + list::end_marker), y);
  }
  // The start of the step has already turned all rows white, so the texts follow here with their
  // colours unchanged.
  call_from<kBody, at::_tyList_80312904>(cpu, {r, kLeaveColours});
  call_from<kBody, at::_tyList_80313464>(cpu, {r});
}

void _tyList_8031305C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 L = cpu.regs.gpr[4];
  const bool with_sound = (cpu.regs.gpr[5] & 0xFF) != 0;
  // Runs one frame of the current step and returns the frames still left. With no step running it
  // changes nothing and returns 0, which lets the input proc go on.
  if (s8_at(cpu, L + list::step_frames) > 0) {
    const u32 dir = rt::read8(cpu, L + list::direction);
    f64 step = f32_at(cpu, L + list::step);
    // The stored step points towards lower positions, that is, each row moving to the next slot;
    // the other direction uses its negative.
    if (dir == 0) step = ppc::fmuls(step, -1.0);
    for (i32 i = 0; i < s8_at(cpu, L + list::row_count); ++i) {
      const u32 r = L + list::row_size * u32(i);
      const i32 slot = s8_at(cpu, r + row::slot);
      const i32 rc = s8_at(cpu, L + list::row_count);
      if ((dir == 1 && slot + 1 == rc) || (dir == 0 && slot == -1)) continue;
      cpu.regs.fpr[1] = {step, step};
      call_from<kBody, at::_tyList_80312E88, 0>(cpu, {r});
    }
    rt::write8(cpu, L + list::step_frames, u8(s8_at(cpu, L + list::step_frames) - 1));
    if (s8_at(cpu, L + list::step_frames) == 0) {
      u32 r = L;
      for (i32 k = 0; k < s8_at(cpu, L + list::row_count); ++k) {
        // On the last frame the rows are put exactly on their targets, which removes the rounding
        // of the separate additions. Then each row takes the number of the slot it has reached:
        // with twelve rows slot 10 wraps to -1 in one direction, and -1 wraps to 10 in the other.
        cpu.regs.fpr[1] = {kSnap, kSnap};
        call_from<kBody, at::_tyList_80312E88, 1>(cpu, {r});
        const i32 rc = s8_at(cpu, L + list::row_count);
        i32 slot = s8_at(cpu, r + row::slot);
        if (dir != 0) {
          if (++slot >= rc - 1) slot = -1;
        } else if (--slot < -1) {
          slot = rc - 2;
        }
        rt::write8(cpu, r + row::slot, u8(slot));
        r = rt::read32(cpu, r + row::next);
      }
      const u32 cursor = u32(s8_at(cpu, kI + input::cursor));
      const u32 head = rt::read32(cpu, L + list::head);
      const u32 tail = rt::read32(cpu, L + list::tail);
      if (dir != 0) {
        // The row that left at the bottom is used again at the top and takes the position before
        // the head's: 5 gives 4, and 0 wraps to the last one. Selected, head and tail then each
        // move back one link, as the cursor's slot now holds the previous row.
        i32 p = s16_at(cpu, head + row::position) - 1;
        if (p < 0) p = total<0>(cpu) - 1;
        rt::write16(cpu, tail + row::position, u16(p));
        call_from<kBody, at::_tyList_80312904, 0>(cpu, {r, cursor});
        const u32 sel = rt::read32(cpu, rt::read32(cpu, L + list::selected) + row::prev);
        rt::write32(cpu, L + list::selected, sel);
        rt::write16(cpu, L + list::position, rt::read16(cpu, sel + row::position));
        rt::write32(cpu, L + list::head, rt::read32(cpu, head + row::prev));
        rt::write32(cpu, L + list::tail, rt::read32(cpu, tail + row::prev));
      } else {
        // The other way round, the row that left at the top takes the position after the tail's,
        // with the last one wrapping to 0, and the three pointers move forward one link.
        i32 p = s16_at(cpu, tail + row::position) + 1;
        if (p >= total<1>(cpu)) p = 0;
        rt::write16(cpu, head + row::position, u16(p));
        call_from<kBody, at::_tyList_80312904, 1>(cpu, {head, cursor});
        const u32 sel = rt::read32(cpu, rt::read32(cpu, L + list::selected) + row::next);
        rt::write32(cpu, L + list::selected, sel);
        rt::write16(cpu, L + list::position, rt::read16(cpu, sel + row::position));
        rt::write32(cpu, L + list::head, rt::read32(cpu, head + row::next));
        rt::write32(cpu, L + list::tail, rt::read32(cpu, tail + row::next));
      }
      if (s8_at(cpu, L + list::glide_left) > 0)
        rt::write8(cpu, L + list::glide_left, u8(s8_at(cpu, L + list::glide_left) - 1));
      // When no more rows are to go, the cursor is shown again and the selected row is redrawn
      // with its own slot as the highlight, which makes its text black.
      if (s8_at(cpu, L + list::glide_left) == 0) {
        call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {rt::read32(cpu, L + list::cursor_joint), kHidden});
        const u32 sel = rt::read32(cpu, L + list::selected);
        call_from<kBody, at::_tyList_80312904, 2>(cpu, {sel, u32(s8_at(cpu, sel + row::slot))});
        // Byte 2 of the button word holds bits 8 to 15, so 0x0C tests 0x0400 and 0x0800, the two
        // paging buttons of the input proc. While one is held, five frames pass before the next
        // page can start.
        const bool paging = (rt::read8(cpu, at::TUL_PadCopyStatus + 2) & 0x0C) != 0;
        rt::write8(cpu, L + list::pause, paging ? 5 : 0);
      }
      if (with_sound) sound(cpu, 2);
    }
  }
  cpu.regs.gpr[3] = u32(s8_at(cpu, L + list::step_frames));
}

void _tyList_80313358(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 L = cpu.regs.gpr[3];
  const u32 steps = cpu.regs.gpr[4] & 0xFF;
  const u32 frames = cpu.regs.gpr[5] & 0xFF;
  // A steps value of 0xFF carries on a glide: the number of rows left and the direction stay as
  // they are, and a new speed is set for the next row.
  if (steps != 0xFF) {
    rt::write8(cpu, L + list::glide_left, u8(steps));
    rt::write8(cpu, L + list::direction, u8(cpu.regs.gpr[6]));
  }
  rt::write8(cpu, L + list::step_frames, u8(frames));
  // One slot's height spread over the step's frames, so frames must not be 0. Six frames move a
  // row by a sixth of the pitch each.
  store_f32(cpu, L + list::step, ppc::fdivs(f32_at(cpu, L + list::pitch), single(f64(i8(frames)))));
  const bool dir = rt::read8(cpu, L + list::direction) != 0;
  for (i32 i = 0; i < s8_at(cpu, L + list::row_count); ++i) {
    const u32 r = L + list::row_size * u32(i);
    // Each target is the present y of the neighbour in the ring. No y changes in this loop, so the
    // order in which rows are visited does not matter.
    const u32 from = rt::read32(cpu, r + (dir ? row::next : row::prev));
    store_f32(cpu, r + row::target, f32_at(cpu, from + row::y));
    // Slots end at the row count less two, so this number matches none of them and every row turns
    // white while it moves.
    const u32 none = u32(s8_at(cpu, L + list::row_count) + 1);
    if (dir)
      call_from<kBody, at::_tyList_80312904, 0>(cpu, {r, none});
    else
      call_from<kBody, at::_tyList_80312904, 1>(cpu, {r, none});
  }
}

// ---- Set-up and close ----

void _tyList_80313508(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 parent = cpu.regs.gpr[3];
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0, z = cpu.regs.fpr[3].ps0;
  // Loads a model by its symbol in the scene archive. With a parent it returns the new joint,
  // without one a new object, and 0 after a report when the symbol is not found.
  const u32 desc = call_from<kBody, at::TUL_ArchiveGetPublicAddress>(cpu, {archive(cpu), cpu.regs.gpr[4]});
  if (desc == 0) {
    rt::call_varargs_iii(cpu, at::OSVozaz, at::tyList_SourceFile, kNoModelLine, at::tyList_NoModelMessage, {});
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 j = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {desc});
  // With all three coordinates at zero the translation stored in the model itself is kept.
  if (x != 0.0 || y != 0.0 || z != 0.0) {
    set_joint_single<kBody, 0, 0>(cpu, kJointTexts, j, kTransX, x, kSetLineX);
    set_joint_single<kBody, 1, 1>(cpu, kJointTexts, j, kTransY, y, kSetLineY);
    set_joint_single<kBody, 2, 2>(cpu, kJointTexts, j, kTransZ, z, kSetLineZ);
  }
  if (parent != 0) {
    const u32 pj = object_of(cpu, parent);
    call_from<kBody, at::TUL_JObjAddChild>(cpu, {pj, j});
    // The new joint goes to the end of the parent's child list, so the last sibling is the one to
    // return.
    u32 last = jobj_child_or_null(cpu, pj);
    while (next_or_null(cpu, last) != 0) last = next_or_null(cpu, last);
    cpu.regs.gpr[3] = last;
    return;
  }
  const u32 g = call_from<kBody, at::GObj_Create>(cpu, {6, 7, 0});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), j});
  // Render link 57 is one of the bits in the rows camera's mask, which is how the list model comes
  // to be drawn by that camera.
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, 57, 0});
  cpu.regs.gpr[3] = g;
}

template <u32 K>
u32 new_text(Cpu& cpu, f64 width) {
  // Position, size and depth go in f1 to f5. The canvas is read from _tyList_804D6EE8, so
  // _tyList_8031457C has to run before any row text is made.
  cpu.regs.fpr[1] = {0.0, 0.0};
  cpu.regs.fpr[2] = {0.0, 0.0};
  cpu.regs.fpr[3] = {kTextZ, kTextZ};
  const f64 w = width, h = 64.0;
  cpu.regs.fpr[4] = {w, w};
  cpu.regs.fpr[5] = {h, h};
  return call_from<kBody, at::TUL_SisLib_803A5ACC, K>(cpu, {0, rt::read32(cpu, at::_tyList_804D6EE8)});
}

void _tyList_80313774(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 ring = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EE0);
  const u32 st = toy::Toy_804A284C;
  // Position, sort column, order and cursor slot come from the state that _tyList_803148E4 stored
  // when the list was last closed.
  rt::write16(cpu, kL + list::position, rt::read16(cpu, st + toy::state::list_position));
  rt::write8(cpu, kL + list::column, rt::read8(cpu, st + toy::state::sort_column));
  rt::write8(cpu, kL + list::reverse, rt::read8(cpu, st + toy::state::reverse_order));
  total<0>(cpu);
  rt::write8(cpu, kI + input::highlighted, rt::read8(cpu, st + toy::state::byte_3));
  rt::write8(cpu, kI + input::cursor, rt::read8(cpu, st + toy::state::byte_3));

  const i32 owned = total<1>(cpu);
  // Seven trophies give nine rows, seven in view and two spare. Above ten the ring stays at twelve
  // rows and the rows are reused.
  rt::write8(cpu, kL + list::row_count, u8(owned > i32(kVisibleMax) ? 12 : owned + 2));

  const u32 shown = rt::read32(cpu, ring + toy::ring::current);
  const i32 first =
      i32(call_from<kBody, at::Toy_803062BC>(cpu, {u32(s16_at(cpu, shown + toy::ring_node::trophy_id))}));

  const i32 rc = row_count(cpu);
  for (i32 i = 0; i < rc; ++i) {
    // The links close into a ring: the row before the first is the last, and the row after the
    // last is the first.
    rt::write32(cpu, row_at(u32(i)) + row::prev, row_at(u32(i == 0 ? rc - 1 : i - 1)));
    rt::write32(cpu, row_at(u32(i)) + row::next, row_at(u32(i == rc - 1 ? 0 : i + 1)));
  }
  total<2>(cpu);
  // Row 0 begins in the spare slot -1, so row 1 is the one in slot 0.
  rt::write32(cpu, kL + list::selected, row_at(1));
  rt::write32(cpu, kL + list::head, row_at(0));
  rt::write32(cpu, kL + list::tail, row_at(u32(row_count(cpu) - 1)));

  const u32 root = load_model<0>(cpu, 0, at::tyList_RootSymbol, 0.0, 0.0, 0.0);
  rt::write32(cpu, kL + list::root, root);
  const f64 root_y = get_joint_single<kBody, 0>(cpu, kJointTexts, object_of(cpu, root), kTransY, kLineY);
  // Rows start at minus one pitch and gain one pitch each, which puts slot 0 at y 0 and slot 3 at
  // three pitches below the root's origin in list order.
  const f64 pitch = ppc::fsubs(kPitchTop, root_y);
  store_f32(cpu, kL + list::pitch, pitch);
  f64 y = ppc::fneg(pitch);

  // Row 0 takes the position found for the trophy now shown, and the rows after it count up and
  // wrap to 0 at the total.
  i32 p = first;
  u32 r = row_at(0);
  for (i32 j = 0; j < row_count(cpu); ++j) {
    rt::write32(cpu, r + row::index, u32(j));
    const u32 joint = load_model<1>(cpu, rt::read32(cpu, kL + list::root), at::tyList_RowSymbol, 0.0, y, 0.0);
    rt::write32(cpu, r + row::joint, joint);
    // The first child of the row model is kept as the icon, the joint that _tyList_80313464 later
    // sets for the row's trophy.
    rt::write32(cpu, r + row::icon, jobj_child_or_null(cpu, joint));
    call_from<kBody, at::Toy_80306A48>(
        cpu, {rt::read32(cpu, r + row::joint), 0, at::tyList_RowMatAnimSymbol, 0, archive(cpu), 0});
    rt::write32(cpu, r + row::name, new_text<0>(cpu, 640.0));
    rt::write32(cpu, r + row::label, new_text<1>(cpu, 64.0));
    rt::write32(cpu, r + row::count, new_text<2>(cpu, 192.0));
    store_f32(cpu, r + row::y, y);
    rt::write8(cpu, r + row::slot, u8(j - 1));
    rt::write16(cpu, r + row::position, u16(p));
    if (++p >= total<3>(cpu)) p = 0;
    y = ppc::fadds(y, pitch);
    r = rt::read32(cpu, r + row::next);
  }
  rt::write16(cpu, kL + list::position, rt::read16(cpu, row_at(1) + row::position));
  rt::write32(cpu, kL + list::end_marker,
              load_model<2>(cpu, rt::read32(cpu, kL + list::root), at::tyList_EndMarkerSymbol, 0.0,
                            f32_at(cpu, row_at(0) + row::y), 0.0));
  total<4>(cpu);
  // Row numbers are one ahead of slots at this point, so the cursor in slot 3 takes its height
  // from row 4.
  const u32 cursor_row = row_at(u32(s8_at(cpu, kI + input::cursor) + 1));
  rt::write32(cpu, kL + list::cursor_joint,
              load_model<3>(cpu, rt::read32(cpu, kL + list::root), at::tyList_CursorSymbol, 0.0,
                            f32_at(cpu, cursor_row + row::y), 0.0));

  for (i32 i = 0; i < s8_at(cpu, kI + input::cursor); ++i) {
    // Each pass is a whole one-row step with a length of one frame and no sound, towards lower
    // positions. After as many passes as the cursor's slot number, the trophy that began in slot 0
    // has reached the cursor.
    call_from<kBody, at::_tyList_80313358>(cpu, {kL, 0, 1, 1});
    call_from<kBody, at::_tyList_8031305C>(cpu, {kI, kL, 0});
  }
  const i32 cursor = s8_at(cpu, kI + input::cursor);
  // The steps have turned the ring, so slots no longer follow the row numbers and the cursor's row
  // has to be searched for.
  for (i32 i = 0; i < row_count(cpu); ++i) {
    const u32 ri = row_at(u32(i));
    if (s8_at(cpu, ri + row::slot) != cursor) continue;
    rt::write16(cpu, kL + list::position, rt::read16(cpu, ri + row::position));
    rt::write32(cpu, kL + list::selected, ri);
    break;
  }
  // The sort and full redraw come last, since they work out every position from the selected row
  // and its slot.
  call_from<kBody, at::_tyList_80312BAC>(cpu, {kL, u32(cursor)});
}

template <u32 K>
u32 list_camera(Cpu& cpu, u32 desc, u32 field, u32 render, u64 mask) {
  const u32 g = call_from<kBody, at::GObj_Create, K>(cpu, {1, 2, 0});
  rt::write32(cpu, kI + field, g);
  const u32 c = call_from<kBody, at::lb_80013B14, K>(cpu, {desc});
  call_from<kBody, at::TUL_GObjObject_80390A70, K>(cpu, {g, rt::read8(cpu, at::TUL_GObj_CameraKind), c});
  call_from<kBody, at::GObj_SetupGXLinkMax, K>(cpu, {g, render, 0});
  // Each set bit names a render link this camera draws. The first camera has bits 63, 60 and 52,
  // the second 57 and 52; 63 is the number of the header canvas and 52 that of the lights.
  rt::write64(cpu, g + kGObjMask, mask);
  return c;
}

template <u32 K>
void new_canvas(Cpu& cpu, u32 kind, u32 gobj, u32 size, u32 priority, u32 word) {
  const u32 canvas = call_from<kBody, at::TUL_SisLib_803A611C, K>(cpu, {kind, gobj, size, size, 0, priority, 0, 0});
  rt::write32(cpu, word, canvas);
}

void _tyList_8031457C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  // The vectors and rectangles are built in this function's own guest stack frame: 12 bytes each
  // for eye and interest, 8 each for scissor and viewport, ending at offset 56 of 72.
  const u32 eye = sp + 16, interest = sp + 28, scissor = sp + 40, viewport = sp + 48;
  const u32 desc =
      call_from<kBody, at::TUL_ArchiveGetPublicAddress>(cpu, {archive(cpu), at::Toy_str_ScMenFigure_cam_int1_camera});
  if (desc != 0) {
    list_camera<0>(cpu, desc, input::list_gobj, at::Toy_80306954, 0x9010000000000000ull);
    const u32 list_gobj = rt::read32(cpu, kI + input::list_gobj);
    call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {list_gobj, at::_tyList_8031438C, 0});
    call_from<kBody, at::TUL_GObj_80390CD4>(cpu, {rt::read32(cpu, kI + input::list_gobj)});
    // The intro proc reads this counter, so it has to be in place before the proc first runs.
    rt::write8(cpu, kI + input::intro, kIntroFrames);
  }
  new_canvas<0>(cpu, 3, rt::read32(cpu, kI + input::list_gobj), 12, 63, at::_tyList_804D6EEC);
  if (desc == 0) return;

  const u32 c2 = list_camera<1>(cpu, desc, input::rows_camera, at::_tyList_80314504, 0x0210000000000000ull);
  store_f32(cpu, interest, kCameraX);
  store_f32(cpu, interest + 4, kCameraY);
  store_f32(cpu, interest + 8, 0.0);
  call_from<kBody, at::TUL_CObjSetInterest>(cpu, {c2, interest});
  store_f32(cpu, eye, kCameraX);
  store_f32(cpu, eye + 4, kCameraY);
  store_f32(cpu, eye + 8, kEyeZ);
  call_from<kBody, at::TUL_CObjSetEyePosition>(cpu, {c2, eye});
  // Four halfwords in the order left, right, top, bottom.
  rt::write16(cpu, viewport, 118);
  rt::write16(cpu, viewport + 2, 560);
  rt::write16(cpu, viewport + 4, 78);
  rt::write16(cpu, viewport + 6, 412);
  call_from<kBody, at::TUL_CObjSetViewport>(cpu, {c2, viewport});
  rt::write16(cpu, viewport + 4, 96);
  const i32 owned = total<>(cpu);
  // The scissor keeps the viewport's sides but starts at 96 and grows by 30 for each trophy: five
  // give 5 * 30 + 96 = 246, nine give 366, and ten or more stop at 394. The viewport buffer is
  // reused for this, having already been handed over.
  rt::write16(cpu, viewport + 6, u16(owned > 9 ? 394 : owned * 30 + 96));
  for (u32 k = 0; k < 8; k += 2) rt::write16(cpu, scissor + k, rt::read16(cpu, viewport + k));
  call_from<kBody, at::TUL_CObjSetScissor>(cpu, {c2, scissor});
  new_canvas<1>(cpu, 0, rt::read32(cpu, kI + input::rows_camera), 11, 62, at::_tyList_804D6EE8);
}

// Opened from the viewer procs; written block by block: the frame with its
// four kept registers is part of what the guest leaves on the stack.
void tyList_803147C4(Cpu& cpu) {
  constexpr u32 F = at::tyList_803147C4;
  const SavedFrame frame = enter_frame_saving_each(cpu, 32, 28);
  cpu.regs.gpr[30] = kL;
  cpu.regs.gpr[31] = at::tyList_Strings;
  // The input record is cleared before the cameras are made, because _tyList_8031457C stores both
  // camera objects and the intro counter in it.
  call_from<F, at::memzero, 0>(cpu, {kI, input::size});
  call_from<F, at::_tyList_8031457C>(cpu);
  cpu.regs.gpr[29] = at::_tyList_804A2D84;
  // Clearing leaves 0 as the light object when the archive has no light set, and the close tests
  // for that.
  call_from<F, at::memzero, 1>(cpu, {at::_tyList_804A2D84, kLightBlockSize});
  const u32 m = models(cpu);
  cpu.regs.gpr[28] = m;
  if (rt::read32(cpu, m + kModelsArchive) == 0) {
    // These variadic calls pass no floating-point values, which the callee learns from the cleared
    // flag.
    clear_float_args_flag(cpu);
    call_from<F, at::OSReport>(cpu, {at::tyList_NoArchiveReport});
    clear_float_args_flag(cpu);
    call_from<F, at::OSVozaz>(cpu, {at::tyList_SourceFile, kNoArchiveLine, at::tyList_EmptyMessage});
  }
  const u32 lights =
      call_from<F, at::TUL_ArchiveGetPublicAddress>(cpu, {rt::read32(cpu, m + kModelsArchive), at::tyList_LightSetSymbol});
  cpu.regs.gpr[31] = lights;
  if (lights != 0) {
    rt::write32(cpu, at::_tyList_804A2D84, call_from<F, at::GObj_Create>(cpu, {2, 3, 0}));
    const u32 lobj = call_from<F, at::Toy_LoadLObjList>(cpu, {lights, 0});
    call_from<F, at::TUL_GObjObject_80390A70>(
        cpu, {rt::read32(cpu, at::_tyList_804A2D84), rt::read8(cpu, at::TUL_GObj_LightKind), lobj});
    // Link 52 is in the masks of both list cameras, so one light object serves them both.
    call_from<F, at::GObj_SetupGXLink>(cpu, {rt::read32(cpu, at::_tyList_804A2D84), at::TUL_GObj_LObjCallback, 52, 0});
  }
  call_from<F, at::Toy_80307470>(cpu, {0});
  // With no trophies there are no rows to build. The input proc then answers to leaving the list
  // and to nothing else.
  if (call_from<F, at::Toy_GetTrophyTotal>(cpu) != 0) {
    call_from<F, at::memzero, 2>(cpu, {kL, list::size});
    call_from<F, at::_tyList_80313774>(cpu);
  }
  call_from<F, at::TUL_PadRenewStatus>(cpu);
  leave_saved_frame(cpu, frame);
}

void _tyList_803148E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  // With a choice this function frees the list's objects itself. Without one it clears the root
  // and panel pointers and removes the list object's procs, but frees nothing.
  const bool choice = cpu.regs.gpr[3] != 0;
  const u32 st = toy::Toy_804A284C;
  if (total<0>(cpu) != 0) {
    if (choice) {
      // The whole view is kept, cursor slot included, so that _tyList_80313774 can open the list
      // again in the same order and place.
      rt::write16(cpu, st + toy::state::list_position, rt::read16(cpu, kL + list::position));
      rt::write16(cpu, st + toy::state::trophy_id, u16(order_id(cpu, s16_at(cpu, kL + list::position))));
      rt::write8(cpu, st + toy::state::sort_column, rt::read8(cpu, kL + list::column));
      rt::write8(cpu, st + toy::state::reverse_order, rt::read8(cpu, kL + list::reverse));
      rt::write8(cpu, st + toy::state::byte_3, rt::read8(cpu, kI + input::cursor));
    } else {
      if (total<1>(cpu) != 0) {
        // Leaving without a choice goes back to sort column 0 in normal order. The id is read
        // before that sort and looked up after it, so the stored position still belongs to the
        // same trophy.
        const u32 id = order_id(cpu, s16_at(cpu, kL + list::position));
        call_from<kBody, at::Toy_803067BC>(cpu, {0, 0});
        rt::write16(cpu, kL + list::position, u16(call_from<kBody, at::Toy_803062BC>(cpu, {id})));
      }
      rt::write16(cpu, st + toy::state::list_position, rt::read16(cpu, kL + list::position));
      rt::write16(cpu, st + toy::state::trophy_id, u16(order_id(cpu, s16_at(cpu, kL + list::position))));
      rt::write8(cpu, st + toy::state::sort_column, 0);
      rt::write8(cpu, st + toy::state::reverse_order, 0);
      rt::write8(cpu, st + toy::state::byte_3, 0);
    }
    // Both branches have left a position that fits the current order, so this gives the trophy the
    // list closes on. Its new state is handled here whether or not it was chosen.
    const u32 id = order_id(cpu, s16_at(cpu, kL + list::position));
    if (call_from<kBody, at::Toy_80304924>(cpu, {id}) != 0) call_from<kBody, at::Toy_80304988>(cpu, {id});
  }
  if (const u32 root = rt::read32(cpu, kL + list::root); root != 0) {
    if (choice) call_from<kBody, at::TUL_GObjFree, 0>(cpu, {root});
    rt::write32(cpu, kL + list::root, 0);
  }
  if (choice) call_from<kBody, at::TUL_SisLib_803A5E70>(cpu);
  const u32 m = models(cpu);
  if (const u32 panel = rt::read32(cpu, m + toy::scene::word_0); panel != 0) {
    if (choice) call_from<kBody, at::TUL_GObjFree, 1>(cpu, {panel});
    rt::write32(cpu, m + toy::scene::word_0, 0);
  }
  if (choice) {
    if (const u32 light = rt::read32(cpu, at::_tyList_804A2D84); light != 0)
      call_from<kBody, at::TUL_GObjFree, 2>(cpu, {light});
  }
  if (const u32 g = rt::read32(cpu, kI + input::list_gobj); g != 0) {
    // The intro and input procs both hang on this object, so removing its procs stops the list in
    // either case.
    call_from<kBody, at::TUL_GObjProc_RemoveAllProcs>(cpu, {g});
    if (!choice) return;
    call_from<kBody, at::TUL_GObjFree, 3>(cpu, {g});
  } else if (!choice) {
    return;
  }
  if (const u32 cam = rt::read32(cpu, kI + input::rows_camera); cam != 0) call_from<kBody, at::TUL_GObjFree, 4>(cpu, {cam});
}

// ---- Input ----

// Leaving the list: the running proc removed, the viewer handed back, the
// list closed with or without a choice.
template <u32 K>
void leave_list(Cpu& cpu, u32 sound_kind, u32 chosen) {
  sound<K>(cpu, sound_kind);
  call_from<kBody, at::TUL_GObjProc_RemoveProc, K>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
  call_from<kBody, at::Toy_80310660, K>(cpu, {0});
  call_from<kBody, at::_tyList_803148E4, K>(cpu, {chosen});
}

// Frames of the next one-row step of a glide: slow at both ends.
i32 glide_frames(i32 length, i32 left) {
  // For a page of nine rows the steps take 4, 3, 2, 2, 2, 2, 2, 3 and 4 frames, 24 in all. The 4
  // of the first row is set by the caller that starts the glide, and this function gives the rest
  // as `left` falls from 8 to 1.
  const i32 half = length / 2;
  i32 a;
  if (length % 2 == 0)
    a = half == left ? left - length + 5 : half > left ? 4 - left : left - length + 4;
  else
    a = half >= left ? 5 - left : left - length + 4;
  // The formulas fall to 1 or 0 in the middle of a long glide; two frames is the shortest step.
  return a >= 3 ? a : 2;
}

template <u32 K>
void start_step(Cpu& cpu, u32 steps, u32 frames, u32 dir) {
  call_from<kBody, at::_tyList_80313358, K>(cpu, {kL, steps, frames, dir});
}

template <u32 K>
void hide_cursor(Cpu& cpu) {
  call_from<kBody, at::TUL_JObjSetFlagsAll, K>(cpu, {rt::read32(cpu, kL + list::cursor_joint), kHidden});
}

template <u32 K>
u32 pressed(Cpu& cpu) {
  return call_from<kBody, at::Toy_80305B88, K>(cpu);
}
template <u32 K>
u32 held(Cpu& cpu) {
  return call_from<kBody, at::Toy_80305C44, K>(cpu);
}

template <u32 K>
void change_column(Cpu& cpu, f64 d, i32 delta) {
  // Keeping the direction makes a held stick change the column once, as the input proc compares
  // the next push with it. A change by button stores 0.
  rt::write8(cpu, kI + input::last_h, u8(truncated(d)));
  i32 column = s8_at(cpu, kL + list::column) + delta;
  // The three columns wrap both ways: 0 less one gives 2, and 2 plus one gives 0. This suffices
  // because delta is one step.
  if (column < 0) column = 2;
  if (column >= 3) column = 0;
  rt::write8(cpu, kL + list::column, u8(column));
  call_from<kBody, at::_tyList_80312BAC, K>(cpu, {kL, u32(s8_at(cpu, kI + input::cursor))});
  sound<3 + K>(cpu, 1);
}

void count_hold(Cpu& cpu) { rt::write8(cpu, kI + input::hold, u8(rt::read8(cpu, kI + input::hold) + 1)); }

// The cursor moved to a new slot: its row selected and every row redrawn.
void highlight(Cpu& cpu, i32 cursor) {
  // One pass both finds the new selected row and recolours the old one, since each row is redrawn
  // against the new cursor slot.
  for (i32 i = 0; i < row_count(cpu); ++i) {
    const u32 r = row_at(u32(i));
    if (s8_at(cpu, r + row::slot) == cursor) {
      rt::write16(cpu, kL + list::position, rt::read16(cpu, r + row::position));
      rt::write32(cpu, kL + list::selected, r);
      sound<5>(cpu, 2);
      set_y<0>(cpu, rt::read32(cpu, kL + list::cursor_joint), f32_at(cpu, r + row::y));
    }
    call_from<kBody, at::_tyList_80312904, 0>(cpu, {r, u32(cursor)});
  }
  rt::write8(cpu, kI + input::highlighted, u8(cursor));
}

// The cursor pushed against the top or bottom slot: after the edge counter
// has run, the list scrolls one row under it.
void push_at_edge(Cpu& cpu, f64 e) {
  // Short lists are wholly in view, so pushing against the edge has nothing to scroll.
  if (total<7>(cpu) <= i32(kVisibleMax)) return;
  // last_v is 0 after the stick has been let go, so a fresh push at the edge sets the counter to 5
  // and scrolls in this same call.
  if (s8_at(cpu, kI + input::last_v) == 0) {
    rt::write8(cpu, kI + input::edge, 5);
    rt::write8(cpu, kI + input::hold, u8(rt::read8(cpu, kI + input::threshold) + 1));
    rt::write8(cpu, kI + input::threshold, 3);
    rt::write8(cpu, kI + input::latch, 0);
  }
  rt::write8(cpu, kI + input::last_v, u8(truncated(e)));
  const u32 edge = rt::read8(cpu, kI + input::edge);
  // A cursor that ran into the edge while held arrives with the counter at 0. Five calls raise it
  // to 5 and the sixth scrolls, a short stop before the list moves. It then stays at 5, so later
  // rows follow without that stop.
  if (edge == 0) {
    rt::write8(cpu, kI + input::edge, 1);
    return;
  }
  if (edge < 5) {
    rt::write8(cpu, kI + input::edge, u8(edge + 1));
    return;
  }
  // The row count matches no slot, so the highlight is removed from all rows before the cursor is
  // hidden and the step begins.
  for (i32 i = 0; i < row_count(cpu); ++i)
    call_from<kBody, at::_tyList_80312904, 1>(cpu, {row_at(u32(i)), u32(row_count(cpu))});
  hide_cursor<2>(cpu);
  if (e > 0.0)
    start_step<5>(cpu, 1, 6, 0);
  else
    start_step<6>(cpu, 1, 6, 1);
}

void _tyList_80313BD8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  if (total<0>(cpu) > i32(kVisibleMax)) {
    // A running step takes the whole frame: no input is read until it ends. The pause after a page
    // and the remaining rows of a glide hold input back in the same way.
    if (call_from<kBody, at::_tyList_8031305C>(cpu, {kI, kL, 1}) != 0) return;
    if (const u32 pause = rt::read8(cpu, kL + list::pause); pause != 0) {
      rt::write8(cpu, kL + list::pause, u8(pause - 1));
      return;
    }
    if (rt::read8(cpu, kL + list::glide_left) != 0) {
      const i32 frames = glide_frames(s8_at(cpu, kL + list::glide_length), s8_at(cpu, kL + list::glide_left));
      // The two -1 values become 0xFF in _tyList_80313358, which keeps the glide's count and
      // direction and takes just the new frame number.
      start_step<0>(cpu, u32(-1), u32(frames), u32(-1));
      return;
    }
  }

  call_from<kBody, at::Toy_80305D00>(cpu);
  const f64 sx = cpu.regs.fpr[1].ps0;
  call_from<kBody, at::Toy_80305DB0>(cpu);
  const f64 sy = cpu.regs.fpr[1].ps0;
  f64 d = 0.0, e = 0.0;
  // Horizontal is tested first and the chain picks one branch, so at most one of d and e is
  // nonzero and a diagonal push counts as horizontal.
  if (sx < -kStickX) {
    count_hold(cpu);
    d = -1.0;
  } else if (sx > kStickX) {
    count_hold(cpu);
    d = 1.0;
  } else if (sy < -kStickY || (held<0>(cpu) & 0x0004) != 0) {
    count_hold(cpu);
    e = 1.0;
  } else if (sy > kStickY || (held<1>(cpu) & 0x0008) != 0) {
    count_hold(cpu);
    e = -1.0;
  } else {
    // With no direction given, the repeat state starts afresh: the first repeat needs more than
    // six held frames, and the next push counts as a new one.
    rt::write8(cpu, kI + input::latch, 0);
    rt::write8(cpu, kI + input::hold, 0);
    rt::write8(cpu, kI + input::threshold, 6);
    rt::write8(cpu, kI + input::edge, 0);
    rt::write8(cpu, kI + input::last_v, 0);
    rt::write8(cpu, kI + input::last_h, 0);
  }

  const u32 st = toy::Toy_804A284C;
  if (call_from<kBody, at::mn_8022F218>(cpu) != 0) {
    leave_list<0>(cpu, 0, 0);
    call_from<kBody, at::mn_8022F268>(cpu);
    rt::write8(cpu, st + toy::state::exit_request, 1);
    return;
  }
  if (pressed<0>(cpu) & 0x0200) {
    leave_list<1>(cpu, 0, 0);
    rt::write8(cpu, st + toy::state::exit_request, 1);
    return;
  }
  // Everything below needs a trophy to act on, so an empty list stops here, after the ways out
  // have been tested.
  if (total<1>(cpu) == 0) return;
  if (pressed<1>(cpu) & 0x1100) {
    leave_list<2>(cpu, 1, 1);
    call_from<kBody, at::Toy_80310324>(cpu);
    return;
  }
  // A cursor move sets hold back to 0, so the first repeat comes on the seventh frame after the
  // first move (7 > 6). The threshold then drops to 3, and further moves follow every fourth
  // frame.
  if (s8_at(cpu, kI + input::hold) > s8_at(cpu, kI + input::threshold)) {
    rt::write8(cpu, kI + input::hold, u8(rt::read8(cpu, kI + input::threshold) + 1));
    rt::write8(cpu, kI + input::threshold, 3);
    rt::write8(cpu, kI + input::latch, 0);
  }
  const f64 last_h = f64(s8_at(cpu, kI + input::last_h));
  // A held stick acts once, until it is let go or turned the other way, while the buttons act on
  // each press.
  if ((d < 0.0 && d != last_h) || (pressed<2>(cpu) & 0x0041)) {
    change_column<0>(cpu, d, -1);
    return;
  }
  if ((d > 0.0 && d != f64(s8_at(cpu, kI + input::last_h))) || (pressed<3>(cpu) & 0x0022)) {
    change_column<1>(cpu, d, 1);
    return;
  }
  // A single trophy leaves the cursor nowhere to go.
  if (total<2>(cpu) < 2) return;

  if (total<3>(cpu) > i32(kVisibleMax)) {
    if (held<2>(cpu) & 0x0400) {
      hide_cursor<0>(cpu);
      const u32 tail = rt::read32(cpu, kL + list::tail);
      // Pages nine rows forward, or fewer to stop at the end. With 50 trophies, 44 last in view
      // and 45 in the tail, 44 + 9 reaches 50, so 50 - 45 = 5 rows bring 49 into view. A tail at 0
      // means the end is already in view, and the full nine rows wrap round to the start.
      const i32 tp = s16_at(cpu, tail + row::position);
      const i32 last_shown = s16_at(cpu, rt::read32(cpu, tail + row::prev) + row::position);
      if (tp != 0 && last_shown + 9 >= total<4>(cpu))
        start_step<1>(cpu, u32(total<5>(cpu) - tp), 4, 0);
      else
        start_step<2>(cpu, 9, 4, 0);
      // start_step has just stored the number of rows in glide_left, so the copy must come after
      // it; glide_frames needs the full length as the count falls.
      rt::write8(cpu, kL + list::glide_length, rt::read8(cpu, kL + list::glide_left));
      return;
    }
    if (held<3>(cpu) & 0x0800) {
      hide_cursor<1>(cpu);
      const u32 head = rt::read32(cpu, kL + list::head);
      // Pages back in the same way: with 6 first in view it goes six rows, to 0, and above 9 it
      // goes nine. If the head already holds the last position, 0 is in view and nine rows wrap
      // round to the end.
      const i32 first_shown = s16_at(cpu, rt::read32(cpu, head + row::next) + row::position);
      const i32 last = total<6>(cpu) - 1;
      if (s16_at(cpu, head + row::position) == last || first_shown > 9)
        start_step<3>(cpu, 9, 4, 1);
      else
        start_step<4>(cpu, u32(first_shown), 4, 1);
      rt::write8(cpu, kL + list::glide_length, rt::read8(cpu, kL + list::glide_left));
      return;
    }
  }

  // The latch lets a push through once; the repeat timing above opens it again while the direction
  // is held.
  if (e == 0.0 || rt::read8(cpu, kI + input::latch) != 0) return;
  rt::write8(cpu, kI + input::latch, 1);
  rt::write8(cpu, kI + input::cursor,
             u8(truncated(ppc::fadds(single(f64(s8_at(cpu, kI + input::cursor))), e))));
  // The cursor stays within the visible slots, 0 to the row count less three: 9 for twelve rows, 4
  // for the seven rows of five trophies.
  if (s8_at(cpu, kI + input::cursor) < 0)
    rt::write8(cpu, kI + input::cursor, 0);
  else if (s8_at(cpu, kI + input::cursor) > row_count(cpu) - 3)
    rt::write8(cpu, kI + input::cursor, u8(row_count(cpu) - 3));
  const i32 cursor = s8_at(cpu, kI + input::cursor);
  // A real move starts the repeat timing and the edge counter again. If the clamp left the cursor
  // where it was, the push goes to the edge handling instead.
  if (cursor != s8_at(cpu, kI + input::highlighted)) {
    rt::write8(cpu, kI + input::hold, 0);
    rt::write8(cpu, kI + input::edge, 0);
    rt::write8(cpu, kI + input::last_v, u8(truncated(e)));
    highlight(cpu, cursor);
    return;
  }
  push_at_edge(cpu, e);
}

namespace rk = rt::return_kind;
// Ties each guest address to its function here and says whether a result is left in r3, as with
// the digit writer's end address, the frames left of a step and the loaded model.
constexpr Port kPorts[] = {
    {at::_tyList_80312834, _tyList_80312834, rk::r3},
    {at::_tyList_80312904, _tyList_80312904, rk::none},
    {at::_tyList_80312BAC, _tyList_80312BAC, rk::none},
    {at::_tyList_80312E88, _tyList_80312E88, rk::none},
    {at::_tyList_8031305C, _tyList_8031305C, rk::r3},
    {at::_tyList_80313358, _tyList_80313358, rk::none},
    {at::_tyList_80313464, _tyList_80313464, rk::none},
    {at::_tyList_80313508, _tyList_80313508, rk::r3},
    {at::_tyList_80313774, _tyList_80313774, rk::none},
    {at::_tyList_80313BD8, _tyList_80313BD8, rk::none},
    {at::_tyList_8031438C, _tyList_8031438C, rk::none},
    {at::_tyList_80314504, _tyList_80314504, rk::none},
    {at::_tyList_8031457C, _tyList_8031457C, rk::none},
    {at::tyList_803147C4, tyList_803147C4, rk::none},
    {at::_tyList_803148E4, _tyList_803148E4, rk::none},
};
// The table has to stay in rising address order; an entry put in the wrong place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ty_tylist
