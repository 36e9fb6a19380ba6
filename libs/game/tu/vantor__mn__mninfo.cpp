// The information menu: the unlocked information entries, oldest first,
// four rows at a time with their titles and the date and time they were
// recorded, two scroll arrows and a page title.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_free_proc.h"
#include "game/shared/guest_printer.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/menu_page_steps.h"

namespace korv::game::tu::u_vantor_mn_mninfo {
namespace {

namespace at {
constexpr u32 lbLang_IsSettingJP = 0x8000ADB4;
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_8015D804 = 0x8015D804;
constexpr u32 gmMainLib_8015D94C = 0x8015D94C;
constexpr u32 gm_801692E8 = 0x801692E8;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EA78 = 0x8022EA78;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mnInfo_80251A08 = 0x80251A08;
constexpr u32 mnInfo_80251AA4 = 0x80251AA4;
constexpr u32 mnInfo_80251AFC = 0x80251AFC;
constexpr u32 mnInfo_80251D58 = 0x80251D58;
constexpr u32 mnInfo_80251F04 = 0x80251F04;
constexpr u32 fn_80251FE4 = 0x80251FE4;
constexpr u32 mnInfo_802522B8 = 0x802522B8;
constexpr u32 fn_802523B8 = 0x802523B8;
constexpr u32 fn_802523D8 = 0x802523D8;
constexpr u32 fn_80252548 = 0x80252548;
constexpr u32 mnInfo_80252720 = 0x80252720;
constexpr u32 mnInfo_80252758 = 0x80252758;
constexpr u32 un_802FE3F8 = 0x802FE3F8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 mnInfo_803EFC08 = 0x803EFC08;  // the arrows' animation range
constexpr u32 date_format = 0x803EFC24;
constexpr u32 time_format = 0x803EFC30;
constexpr u32 no_record_report = 0x803EFC3C;
constexpr u32 source_file = 0x803EFC54;
constexpr u32 record_expression = 0x803EFC60;
constexpr u32 joint_symbol = 0x803EFC6C;
constexpr u32 joint_anim_symbol = 0x803EFC84;
constexpr u32 material_anim_symbol = 0x803EFCA0;
constexpr u32 shape_anim_symbol = 0x803EFCC0;
constexpr u32 mnInfo_804A0958 = 0x804A0958;  // the model's archive sections
constexpr u32 mnInfo_804A0968 = 0x804A0968;  // the display order
constexpr u32 mn_804D4B64 = 0x804D4B64;      // the date lines' colour
constexpr u32 mnInfo_804D6C78 = 0x804D6C78;  // the information GObj
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace rk = rt::return_kind;
namespace ms = main_menu_state;
namespace mi = menu_input;
namespace snd = interface_sound;

// InfoMenuData
constexpr u32 kTop = 0;          // u8, the display position shown in row 0
// Frames left before the rows and the model are built; it counts down to zero once and is not
// reloaded by the steps here.
constexpr u32 kBuildDelay = 4;   // u32
constexpr u32 kDateTexts = 8;    // four TUL_Text
constexpr u32 kTitleTexts = 24;  // four TUL_Text
constexpr u32 kPageTitle = 40;
constexpr u32 kDataSize = 44;
// TUL_GObj
constexpr u32 kObject = 0x28;
constexpr u32 kUserData = 0x2C;
// TUL_Text
constexpr u32 kTextX = 0, kTextY = 4, kTextZ = 8;
constexpr u32 kTextScaleX = 36, kTextScaleY = 40;
constexpr u32 kTextColour = 48;
constexpr u32 kTextCanvasFlag = 72, kTextLayout = 74;
// The calendar record gm_801692E8 writes.
constexpr u32 kYear = 0, kMonth = 2, kDay = 3, kHour = 4, kMinute = 5, kSecond = 6;

constexpr u8 kMenuId = 29;
// Entry numbers run from 0 to 65 and fit the one-byte slots of the display order.
constexpr u32 kEntries = 66;
constexpr u32 kRows = 4;
constexpr u32 kBuildFrames = 10;
constexpr u32 kAllocLine = 615;
constexpr u32 kTitleMessage = 163;
constexpr u32 kTitleMessageBase = 1213;
constexpr u32 kUpArrow = 2, kDownArrow = 1;
constexpr u32 kBackMenu = 5, kBackCursor = 4;
constexpr u32 kNeverListed = 62, kUsOnly = 53, kJpOnly = 52;

// The rows' layout, singles of the screen built in.
constexpr f32 kRowPitch = 3.45f;
constexpr f32 kDateX = -7.5f, kDateBase = -5.8f, kRowZ = 17.0f, kDateScale = 0.03f;
// Width and height are in the text's own units: times the title scale of 0.035 they come to 18 and
// 5.
constexpr f32 kTitleX = -5.0f, kTitleBase = -5.9f, kTitleWidth = 514.2857f, kTitleHeight = 142.85715f;
constexpr f32 kTitleScale = 0.035f;
constexpr f32 kTimeLineY = 40.0f;

// The order matters: fn_80252548 loads the joint from the first section word and passes the next
// three as joint, material and shape animation.
constexpr u32 kSectionNames[4] = {at::joint_symbol, at::joint_anim_symbol, at::material_anim_symbol,
                                  at::shape_anim_symbol};

u32 info_gobj(Cpu& cpu) { return rt::read32(cpu, at::mnInfo_804D6C78); }
u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kUserData); }
// Maps a display position to an entry number; the table holds one byte for each position.
u32 order_at(Cpu& cpu, u32 position) { return rt::read8(cpu, at::mnInfo_804A0968 + position); }

// Nonzero means the entry is listed. Entry 62 is refused outright, 53 under the JP setting and 52
// under the US setting; whatever remains is decided by gmMainLib_8015D94C.
u32 mnInfo_80251A08(Cpu& cpu, u32 entry) {
  constexpr u32 self = at::mnInfo_80251A08;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (entry == kNeverListed) return 0;
  if (entry == kUsOnly) {
    if (call_from<self, at::lbLang_IsSettingJP>(cpu) != 0) return 0;
    return call_from<self, at::gmMainLib_8015D94C, 0>(cpu, {kUsOnly});
  }
  if (entry == kJpOnly) {
    if (call_from<self, at::lbLang_IsSettingUS>(cpu) != 0) return 0;
    return call_from<self, at::gmMainLib_8015D94C, 1>(cpu, {kJpOnly});
  }
  return call_from<self, at::gmMainLib_8015D94C, 2>(cpu, {entry});
}

// The number of listed entries, each entry asked in ascending order.
template <u32 Self, u32 K = rt::kSoleSite>
i32 listed_entries(Cpu& cpu) {
  // The count is taken afresh on each use, with 66 calls, and is not cached in the record.
  i32 count = 0;
  for (u32 e = 0; e < kEntries; ++e)
    if (call_from<Self, at::mnInfo_80251A08, K>(cpu, {e}) != 0) ++count;
  return count;
}

// The same count as a callable function. fn_802523D8 calls it, while the other users carry the
// loop themselves.
u32 mnInfo_80251AA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  return u32(listed_entries<at::mnInfo_80251AA4>(cpu));
}

// Exchanges two positions of the display order. The first byte is kept aside because its slot is
// overwritten before the second is written.
void swap_order(Cpu& cpu, u32 i, u32 j) {
  const u8 t = rt::read8(cpu, at::mnInfo_804A0968 + i);
  rt::write8(cpu, at::mnInfo_804A0968 + i, rt::read8(cpu, at::mnInfo_804A0968 + j));
  rt::write8(cpu, at::mnInfo_804A0968 + j, t);
}

template <u32 K>
bool listed_at(Cpu& cpu, u32 position) {
  return call_from<at::mnInfo_80251AFC, at::mnInfo_80251A08, K>(cpu, {order_at(cpu, position)}) != 0;
}
template <u32 K>
u32 stamp_at(Cpu& cpu, u32 position) {
  // gmMainLib_8015D804 returns the address of the stamp, so one more read is needed to get the
  // value.
  return rt::read32(cpu, call_from<at::mnInfo_80251AFC, at::gmMainLib_8015D804, K>(cpu, {order_at(cpu, position)}));
}

// The listed entries first, in ascending order of their time stamps (not a
// stable order among equal stamps).
void mnInfo_80251AFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Starts from the identity order, so both passes only swap and the table remains a permutation
  // of the 66 entries.
  for (u32 i = 0; i < kEntries; ++i) rt::write8(cpu, at::mnInfo_804A0968 + i, u8(i));
  // First pass: as long as position i holds an unlisted entry, it is exchanged with each later
  // position in turn. If only entry 2 of 0, 1, 2 is listed, the order goes 0 1 2, then 1 0 2, then
  // 2 0 1.
  for (u32 i = 0; i < kEntries; ++i)
    for (u32 j = i + 1; j < kEntries; ++j)
      if (!listed_at<0>(cpu, i)) swap_order(cpu, i, j);
  // Second pass: an exchange sort on the stamps. Stamps 30, 10, 20 become 10, 30, 20 at i = 0 and
  // 10, 20, 30 at i = 1. Unlisted entries at j are skipped, so they stay behind the listed ones.
  for (u32 i = 0; i < kEntries; ++i) {
    for (u32 j = i + 1; j < kEntries; ++j) {
      if (!listed_at<1>(cpu, j)) continue;
      if (listed_at<2>(cpu, i)) {
        // The stamp at j is fetched before the one at i. The comparison is unsigned, and equal
        // stamps are left unswapped.
        const u32 later = stamp_at<0>(cpu, j);
        if (later >= stamp_at<1>(cpu, i)) continue;
      }
      swap_order(cpu, i, j);
    }
  }
}

// TUL_SisLib_803A6B98 (text, format, f1 x, f2 y, strings...): x and y are
// named arguments and no double is among the variable ones: CR bit 6 clear.
template <u32 Self, u32 K>
u32 print_line(Cpu& cpu, u32 text, u32 format, f64 y, std::initializer_list<u32> strings) {
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, y);
  clear_float_args_flag(cpu);
  // The text and format take r3 and r4, so the strings start at r5; the three strings of each call
  // here fill r5 to r7.
  u32 n = 5;
  for (const u32 s : strings) cpu.regs.gpr[n++] = s;
  // Set after the strings are placed and just before the call; the result is read back from the
  // same register.
  cpu.regs.gpr[3] = text;
  cpu.regs.gpr[4] = format;
  call_from<Self, at::TUL_SisLib_803A6B98, K>(cpu);
  return cpu.regs.gpr[3];
}

u32 mnInfo_80251D58(Cpu& cpu, u32 gobj, u32 row, u32 entry, u32 stamp) {
  constexpr u32 self = at::mnInfo_80251D58;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  // The frame doubles as scratch space: the calendar record lies at sp + 16 and the digit strings
  // from sp + 24 on, with four bytes for each two-digit field and the year last at sp + 44.
  const u32 sp = cpu.regs.gpr[1];
  const u32 slot = user_data(cpu, gobj) + kDateTexts + 4 * row;
  // A text left over from an earlier build of this row is destroyed before its word is
  // overwritten, since the word is the handle used to free it.
  destroy_text_if_any<self>(cpu, rt::read32(cpu, slot));
  const u32 text = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, 1});
  rt::write32(cpu, slot, text);
  store_f32(cpu, text + kTextX, f64(kDateX));
  // Multiply and add are fused with a single rounding; row 2 gives 3.45 * 2 - 5.8 = 1.1.
  store_f32(cpu, text + kTextY, ppc::fmadds(f64(kRowPitch), f64(i32(row)), f64(kDateBase)));
  store_f32(cpu, text + kTextZ, f64(kRowZ));
  rt::write32(cpu, text + kTextColour, rt::read32(cpu, at::mn_804D4B64));
  rt::write8(cpu, text + kTextLayout, 2);
  store_f32(cpu, text + kTextScaleX, f64(kDateScale));
  store_f32(cpu, text + kTextScaleY, f64(kDateScale));
  const u32 date = sp + 16;
  // Breaks the stamp into the calendar record. The year is read as a halfword and the other fields
  // as bytes, which is why the calls below mix read16 and read8.
  call_from<self, at::gm_801692E8>(cpu, {stamp, date});
  call_from<self, at::mn_8022EA78, 0>(cpu, {sp + 40, 2, rt::read8(cpu, date + kHour)});
  call_from<self, at::mn_8022EA78, 1>(cpu, {sp + 36, 2, rt::read8(cpu, date + kMinute)});
  call_from<self, at::mn_8022EA78, 2>(cpu, {sp + 32, 2, rt::read8(cpu, date + kSecond)});
  call_from<self, at::mn_8022EA78, 3>(cpu, {sp + 44, 4, rt::read16(cpu, date + kYear)});
  call_from<self, at::mn_8022EA78, 4>(cpu, {sp + 28, 2, rt::read8(cpu, date + kMonth)});
  call_from<self, at::mn_8022EA78, 5>(cpu, {sp + 24, 2, rt::read8(cpu, date + kDay)});
  const u32 line = rt::read32(cpu, slot);
  // The same format is used with the strings in a different order: month, day, year for a saved US
  // language, otherwise year, month, day.
  if (call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) != 0)
    print_line<self, 0>(cpu, line, at::date_format, 0.0, {sp + 28, sp + 24, sp + 44});
  else
    print_line<self, 1>(cpu, line, at::date_format, 0.0, {sp + 44, sp + 28, sp + 24});
  // The time goes into the same text as the date, as a second line at y 40, in the order hour,
  // minute, second.
  return print_line<self, 2>(cpu, rt::read32(cpu, slot), at::time_format, f64(kTimeLineY), {sp + 40, sp + 36, sp + 32});
}

void mnInfo_80251F04(Cpu& cpu, u32 gobj, u32 row, u32 entry) {
  constexpr u32 self = at::mnInfo_80251F04;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = cpu.regs.gpr[1];
  // Title words follow the four date words in the record, so row 1 has its title at offset 28.
  const u32 slot = user_data(cpu, gobj) + kTitleTexts + 4 * row;
  destroy_text_if_any<self>(cpu, rt::read32(cpu, slot));
  // Position and size go in f1 to f5 as x, y, z, width and height, set before the call that reads
  // them; row 3 gets y = 3.45 * 3 - 5.9 = 4.45.
  set_fpr(cpu.regs, 1, f64(kTitleX));
  set_fpr(cpu.regs, 2, ppc::fmadds(f64(kRowPitch), f64(i32(row)), f64(kTitleBase)));
  set_fpr(cpu.regs, 3, f64(kRowZ));
  set_fpr(cpu.regs, 4, f64(kTitleWidth));
  set_fpr(cpu.regs, 5, f64(kTitleHeight));
  const u32 text = call_from<self, at::TUL_SisLib_803A5ACC>(cpu, {0, 0});
  rt::write32(cpu, slot, text);
  store_f32(cpu, text + kTextScaleX, f64(kTitleScale));
  store_f32(cpu, text + kTextScaleY, f64(kTitleScale));
  rt::write8(cpu, text + kTextCanvasFlag, 1);
  // The halfword at sp + 14 is passed as an output for the message number, then read back to
  // choose the text shown in the title.
  call_from<self, at::un_802FE3F8>(cpu, {entry, kTitleMessageBase, sp + 14, 0});
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {rt::read32(cpu, slot), rt::read16(cpu, sp + 14)});
}

// A row's text destroyed and its word cleared, when there is one.
template <u32 Self, u32 K>
void clear_text(Cpu& cpu, u32 slot) {
  const u32 text = rt::read32(cpu, slot);
  if (text == 0) return;
  call_from<Self, at::TUL_SisLib_803A5CC4, K>(cpu, {text});
  // Clearing the word keeps a second clear, or destroy_text_if_any in the row builders, from
  // freeing the same text again.
  rt::write32(cpu, slot, 0);
}

// Every row's texts gone, the date line before the title; K numbers the
// caller's copy.
template <u32 Self, u32 K>
void clear_rows(Cpu& cpu, u32 data) {
  // Each copy owns two call site numbers, 2K for dates and 2K + 1 for titles: copy 0 uses 0 and 1,
  // copy 1 uses 2 and 3.
  for (u32 i = 0; i < kRows; ++i) {
    clear_text<Self, 2 * K>(cpu, data + kDateTexts + 4 * i);
    clear_text<Self, 2 * K + 1>(cpu, data + kTitleTexts + 4 * i);
  }
}

// The four rows from display position `top`, the listed entries only.
template <u32 Self, u32 ListedK, u32 K>
void build_rows(Cpu& cpu, u32 gobj, u32 top) {
  for (u32 i = 0; i < kRows; ++i) {
    // Scrolling keeps top + 4 within the listed count, so top + i stays inside the 66-byte table.
    const u32 e = order_at(cpu, top + i);
    // Listed entries come first in the order, so a short list leaves its last rows empty: with two
    // entries, rows 0 and 1 are built and rows 2 and 3 are skipped.
    if (call_from<Self, at::mnInfo_80251A08, ListedK>(cpu, {e}) == 0) continue;
    const u32 stamp = rt::read32(cpu, call_from<Self, at::gmMainLib_8015D804, K>(cpu, {e}));
    call_from<Self, at::mnInfo_80251D58, K>(cpu, {gobj, i, e, stamp});
    call_from<Self, at::mnInfo_80251F04, K>(cpu, {gobj, i, e});
  }
}

void fn_80251FE4(Cpu& cpu) {
  constexpr u32 self = at::fn_80251FE4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // An active menu lock ends the step before any input is read.
  if (count_down_menu_lock(cpu)) return;
  const u32 m = read_menu_input<self>(cpu);
  const u32 gobj = info_gobj(cpu);
  const u32 data = user_data(cpu, gobj);
  // One action for each call, with back tested before up and up before down.
  if (m & mi::kBack) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {snd::kBack});
    rt::write8(cpu, ms::kConfirmed, 0);
    call_from<self, at::mn_80229894>(cpu, {kBackMenu, kBackCursor, 3});
  } else if (m & mi::kUp) {
    const u32 top = rt::read8(cpu, data + kTop);
    // At the first position the press is ignored before the sound, so no step is heard when
    // nothing moves.
    if (top == 0) return;
    rt::write8(cpu, data + kTop, u8(top - 1));
    call_from<self, at::lbAudioAx_80024030, 1>(cpu, {snd::kStep});
    // The old rows are cleared first because build_rows skips unlisted positions and would leave
    // their former texts in place.
    clear_rows<self, 0>(cpu, data);
    build_rows<self, 0, 0>(cpu, gobj, rt::read8(cpu, data + kTop));
  } else if (m & mi::kDown) {
    const i32 count = listed_entries<self, 1>(cpu);
    const u32 top = rt::read8(cpu, data + kTop);
    // Scrolling stops once the last listed entry is visible. With six entries, top 1 may move to 2
    // because 5 < 6, but top 2 may not because 2 + 4 reaches 6. With four or fewer the list does
    // not move.
    if (i32(top + kRows) >= count) return;
    call_from<self, at::lbAudioAx_80024030, 2>(cpu, {snd::kStep});
    rt::write8(cpu, data + kTop, u8(top + 1));
    clear_rows<self, 1>(cpu, data);
    build_rows<self, 2, 1>(cpu, gobj, rt::read8(cpu, data + kTop));
  }
}

// The up arrow shown while rows lie above, the down arrow while listed
// entries lie below, then a step of the arrows' animation.
template <u32 Self, class Count>
void set_arrows(Cpu& cpu, u32 gobj, u32 slot, Count count) {
  // The joint comes from the GObj's object word, so this may run only after the model has been
  // attached in fn_80252548.
  const u32 joint = rt::read32(cpu, gobj + kObject);
  const u32 data = user_data(cpu, gobj);
  const u32 up = find_page_joint<Self, 0>(cpu, joint, slot, kUpArrow);
  if (rt::read8(cpu, data + kTop) != 0)
    call_from<Self, at::TUL_JObjClearFlagsAll, 0>(cpu, {up, kJointHidden});
  else
    call_from<Self, at::TUL_JObjSetFlagsAll, 0>(cpu, {up, kJointHidden});
  const u32 down = find_page_joint<Self, 1>(cpu, joint, slot, kDownArrow);
  // This is the scrolling test of fn_80251FE4 turned round, so the down arrow shows just when a
  // down press would move the list. The count is a callable so that its calls happen here, after
  // the up arrow is set.
  if (i32(rt::read8(cpu, data + kTop) + kRows) < count())
    call_from<Self, at::TUL_JObjClearFlagsAll, 1>(cpu, {down, kJointHidden});
  else
    call_from<Self, at::TUL_JObjSetFlagsAll, 1>(cpu, {down, kJointHidden});
  // Steps the whole model over its range once in each call, whether or not an arrow is hidden.
  call_from<Self, at::mn_8022ED6C>(cpu, {joint, at::mnInfo_803EFC08});
}

void mnInfo_802522B8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::mnInfo_802522B8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Runs the counting loop in place; sp + 12 is a scratch word for the joint lookup.
  set_arrows<self>(cpu, gobj, cpu.regs.gpr[1] + 12, [&cpu] { return listed_entries<self>(cpu); });
}

// Another menu took over: the free step installed for the next frame, the
// rows' texts and the page title destroyed.
template <u32 Self, u32 K>
void leave_page(Cpu& cpu, u32 gobj) {
  // The port table binds fn_802523B8 to the shared free_proc_gobj. The texts are separate objects,
  // so they are destroyed here while the record that holds their words can still be read.
  hand_over_proc<Self, K, K>(cpu, gobj, at::fn_802523B8);
  clear_rows<Self, 0>(cpu, user_data(cpu, gobj));
  // No null test is needed for the title, since mnInfo_80252758 sets it up when the page is
  // created. Its call site number 2 follows the 0 and 1 used by clear_rows.
  call_from<Self, at::TUL_SisLib_803A5CC4, 2>(cpu, {rt::read32(cpu, user_data(cpu, gobj) + kPageTitle)});
}

void fn_802523D8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_802523D8;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The steady state of the page: leave when the current menu differs, otherwise refresh the
  // arrows so that they follow the scrolling done by the input step.
  if (rt::read8(cpu, ms::kPage) != kMenuId) {
    leave_page<self, rt::kSoleSite>(cpu, gobj);
    return;
  }
  set_arrows<self>(cpu, gobj, cpu.regs.gpr[1] + 20,
                   [&cpu] { return i32(call_from<self, at::mnInfo_80251AA4>(cpu)); });
}

void fn_80252548(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_80252548;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // Leaving is checked before the delay, so the page can go before its rows exist; text words that
  // are still zero are passed over by clear_rows.
  if (rt::read8(cpu, ms::kPage) != kMenuId) {
    leave_page<self, 1>(cpu, gobj);
    return;
  }
  const u32 data = user_data(cpu, gobj);
  // Counts down one for each call: starting from 10, ten calls only decrement and the eleventh
  // goes on to build.
  if (const u32 delay = rt::read32(cpu, data + kBuildDelay); delay != 0) {
    rt::write32(cpu, data + kBuildDelay, delay - 1);
    return;
  }
  build_rows<self, rt::kSoleSite, rt::kSoleSite>(cpu, gobj, 0);
  // The model is made only after the delay. Loading, attaching to the GObj and linking for drawing
  // come before its animations are added and its frame is requested.
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::mnInfo_804A0958)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 4, 128});
  call_from<self, at::TUL_JObjAddAnimAll>(cpu, {joint, rt::read32(cpu, at::mnInfo_804A0958 + 4),
                                                rt::read32(cpu, at::mnInfo_804A0958 + 8),
                                                rt::read32(cpu, at::mnInfo_804A0958 + 12)});
  request_tree_frame<self>(cpu, joint, 0.0);
  // The arrows are set at once, so their hidden flags are right before fn_802523D8 runs for the
  // first time.
  call_from<self, at::mnInfo_802522B8>(cpu, {gobj});
  // Replacing this step makes the build happen once; running it again would load and attach a
  // second model.
  hand_over_proc<self, 0, 0>(cpu, gobj, at::fn_802523D8);
}

// Puts fresh memory into a known state. The zeros matter because later code treats a nonzero text
// word as a text to destroy.
void mnInfo_80252720(Cpu& cpu, u32 data) {
  rt::write8(cpu, data + kTop, 0);
  rt::write32(cpu, data + kBuildDelay, kBuildFrames);
  rt::write32(cpu, data + kPageTitle, 0);
  // Rows 0 to 2 are cleared in the loop and row 3 after it, so all eight text words are zero on
  // return.
  for (u32 i = 0; i < kRows - 1; ++i) {
    rt::write32(cpu, data + kDateTexts + 4 * i, 0);
    rt::write32(cpu, data + kTitleTexts + 4 * i, 0);
  }
  rt::write32(cpu, data + kDateTexts + 4 * (kRows - 1), 0);
  rt::write32(cpu, data + kTitleTexts + 4 * (kRows - 1), 0);
}

u32 mnInfo_80252758(Cpu& cpu) {
  constexpr u32 self = at::mnInfo_80252758;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  enter_menu_page(cpu, kMenuId);
  load_page_sections<self>(cpu, at::mnInfo_804A0958, kSectionNames);
  // The display order is ready before a step can read it; scrolling then only moves a window over
  // it.
  call_from<self, at::mnInfo_80251AFC>(cpu);
  const u32 gobj = call_from<self, at::GObj_Create, 0>(cpu, {6, 7, 128});
  // The global word is stored before the input GObj is made, because fn_80251FE4 finds the page
  // through it.
  rt::write32(cpu, at::mnInfo_804D6C78, gobj);
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {kDataSize});
  if (data == 0) {
    print_from<self, at::OSReport>(cpu, {at::no_record_report});
    call_from<self, at::__assert>(cpu, {at::source_file, kAllocLine, at::record_expression});
  }
  // The record is initialised before the GObj receives it and before the title is created below,
  // which depends on a cleared title word.
  call_from<self, at::mnInfo_80252720>(cpu, {data});
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  setup_stamped_proc<self, 0>(cpu, gobj, at::fn_80252548);
  destroy_text_if_any<self>(cpu, rt::read32(cpu, data + kPageTitle));
  create_page_text<self>(cpu, data + kPageTitle, kTitleMessage);
  // Input has its own GObj, so the handovers on the page GObj leave the input step as it is.
  const u32 input = call_from<self, at::GObj_Create, 1>(cpu, {0, 1, 128});
  return setup_stamped_proc<self, 1>(cpu, input, at::fn_80251FE4);
}

namespace be = body_entry;
// Entries must stay in ascending address order, as asserted below. Adapters match each signature
// to its registers, and the return kind is r3 just for the functions that return a value.
constexpr Port kPorts[] = {
    {at::mnInfo_80251A08, be::r3_to_r3<mnInfo_80251A08>, rk::r3},
    {at::mnInfo_80251AA4, be::to_r3<mnInfo_80251AA4>, rk::r3},
    {at::mnInfo_80251AFC, mnInfo_80251AFC, rk::none},
    {at::mnInfo_80251D58, be::r3_to_r6_to_r3<mnInfo_80251D58>, rk::r3},
    {at::mnInfo_80251F04, be::r3_r4_r5<mnInfo_80251F04>, rk::none},
    {at::fn_80251FE4, fn_80251FE4, rk::none},
    {at::mnInfo_802522B8, be::r3<mnInfo_802522B8>, rk::none},
    {at::fn_802523B8, free_proc_gobj, rk::none},
    {at::fn_802523D8, be::r3<fn_802523D8>, rk::none},
    {at::fn_80252548, be::r3<fn_80252548>, rk::none},
    {at::mnInfo_80252720, be::r3<mnInfo_80252720>, rk::none},
    {at::mnInfo_80252758, be::to_r3<mnInfo_80252758>, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mninfo
