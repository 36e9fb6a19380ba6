// The results screen after a match: its scene entry, the pages of statistic
// rows each player's panel shows, the panels' text colour and the model
// drawing helpers.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/match_result.h"
#include "game/records/results_state.h"
#include "game/records/tul_jobj.h"
#include "game/shared/attached_joint_animation.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/match_placing.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmresult {
namespace {

namespace at {
// The names with a body in this unit double as keys in kPorts; the others are called through
// call_from or, for the lbl_ names, read and written as guest data. Callbacks such as fn_801749B8
// are written into guest memory as these addresses, so a host function pointer can't stand in for
// them.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000C07C = 0x8000C07C;
constexpr u32 lb_8000C0E8 = 0x8000C0E8;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbVector_WorldToScreen = 0x8000E210;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 fn_80160400 = 0x80160400;
constexpr u32 gm_80160854 = 0x80160854;
constexpr u32 gm_80160968 = 0x80160968;
constexpr u32 fn_80165418 = 0x80165418;
constexpr u32 fn_801654A0 = 0x801654A0;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_8016F140 = 0x8016F140;
constexpr u32 fn_8016F1F0 = 0x8016F1F0;
constexpr u32 fn_8016F280 = 0x8016F280;
constexpr u32 fn_801701AC = 0x801701AC;
constexpr u32 fn_801701B8 = 0x801701B8;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 fn_80174284 = 0x80174284;
constexpr u32 fn_80174338 = 0x80174338;
constexpr u32 fn_8017435C = 0x8017435C;
constexpr u32 fn_80174380 = 0x80174380;
constexpr u32 gm_WasMatchCanceled = 0x801743A4;
constexpr u32 fn_801743C4 = 0x801743C4;
constexpr u32 fn_80174468 = 0x80174468;
constexpr u32 fn_801748EC = 0x801748EC;
constexpr u32 fn_80174920 = 0x80174920;
constexpr u32 fn_801749B8 = 0x801749B8;
constexpr u32 fn_80174A60 = 0x80174A60;
constexpr u32 fn_80174B4C = 0x80174B4C;
constexpr u32 fn_80174FD0 = 0x80174FD0;
constexpr u32 fn_80175038 = 0x80175038;
constexpr u32 fn_8017507C = 0x8017507C;
constexpr u32 fn_80175240 = 0x80175240;
constexpr u32 fn_8017556C = 0x8017556C;
constexpr u32 fn_801756E0 = 0x801756E0;
constexpr u32 fn_80175880 = 0x80175880;
constexpr u32 fn_80175A94 = 0x80175A94;
constexpr u32 fn_80175C5C = 0x80175C5C;
constexpr u32 fn_80175D34 = 0x80175D34;
constexpr u32 fn_80175DC8 = 0x80175DC8;
constexpr u32 fn_80176A6C = 0x80176A6C;
constexpr u32 fn_80176BCC = 0x80176BCC;
constexpr u32 fn_80176BF0 = 0x80176BF0;
constexpr u32 fn_80176D18 = 0x80176D18;
constexpr u32 fn_80176D3C = 0x80176D3C;
constexpr u32 fn_80176F60 = 0x80176F60;
constexpr u32 fn_801771C0 = 0x801771C0;
constexpr u32 gm_Scene_Results_OnEnter = 0x80177368;
constexpr u32 gm_Scene_Results_OnExit = 0x80177704;
constexpr u32 fn_80179350 = 0x80179350;
constexpr u32 fn_801785B0 = 0x801785B0;
constexpr u32 fn_80179F6C = 0x80179F6C;
constexpr u32 fn_80179F84 = 0x80179F84;
constexpr u32 fn_8017A004 = 0x8017A004;
constexpr u32 fn_8017A318 = 0x8017A318;
constexpr u32 fn_8017A67C = 0x8017A67C;
constexpr u32 fn_8017A9B4 = 0x8017A9B4;
constexpr u32 fn_8017AD28 = 0x8017AD28;
constexpr u32 fn_8017AD48 = 0x8017AD48;
constexpr u32 fn_8017AD78 = 0x8017AD78;
constexpr u32 fn_8017ADA8 = 0x8017ADA8;
constexpr u32 fn_8017AE0C = 0x8017AE0C;
constexpr u32 fn_8017B010 = 0x8017B010;
constexpr u32 fn_8017B21C = 0x8017B21C;
constexpr u32 fn_8017AA78 = 0x8017AA78;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 un_802FF1B4 = 0x802FF1B4;
constexpr u32 GXSetScissor = 0x8034175C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjAnim = 0x8035EB6C;
constexpr u32 TUL_MObjAnim = 0x803630FC;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_AObjSetCurrentFrame = 0x8036533C;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A74F0 = 0x803A74F0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
constexpr u32 lbl_803B7B18 = 0x803B7B18;
constexpr u32 lbl_803B7B5C = 0x803B7B5C;
constexpr u32 lbl_803D6878 = 0x803D6878;
constexpr u32 lbl_8046DBE8 = 0x8046DBE8;
constexpr u32 lbl_8046E190 = 0x8046E190;
constexpr u32 lbl_804D65B8 = 0x804D65B8;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

namespace player = match_result::player_result;

namespace state = results_state;
namespace panel = results_state::panel;
// Base of the screen's state block. gm_Scene_Results_OnEnter zeroes kStateSize bytes from here
// before it fills in fields, so a zero pointer in the block reads as not yet created.
constexpr u32 kState = at::lbl_8046DBE8;
constexpr u32 kStateSize = results_state::kSize;
// Address of the word that holds the match result's address, not the result itself; shown_result
// does the extra read.
constexpr u32 kMatchEndPtr = kState + state::match_end_ptr;
using results_state::panel_at;

// ResultsPageList and ResultsStatRow
constexpr u32 kBonusPage = 2;
namespace page_list {
// Layout of one 8-byte list entry: the id and row count are single bytes, and the rows pointer is
// a word at offset 4. A bonus list uses the first two fields and leaves the rows unread as
// statistics.
constexpr u32 page_id = 0, row_count = 1, rows = 4, kSize = 8;
}
namespace stat_row {
// One 16-byte row: a 16-bit message number, then two guest function addresses, where zero means
// the row has no such function. Both functions take the player in r3 and answer in r3.
constexpr u32 label_msg = 0, value_fn = 4, caption_fn = 8, kSize = 16;
// Top bit of the message halfword. With it set, the row has no fixed label and its own functions
// decide whether it shows, as row_shown does.
constexpr u32 kConditional = 0x8000;
}  // namespace stat_row

// ResultsEnterData
constexpr u32 kEnterMatchEnd = 8, kEnterModelSceneArgs = 1;

// MatchEndData
constexpr u32 kEndReason = 0x04, kResultKind = 0x05;
constexpr u32 kCostumeByte = 0x03;  // top six bits the costume, bit 6 rumble
constexpr u32 kRumbleBit = 6;
// Bonus data of player s, 1288 bytes apart. For s = 2 this is result + 0x44C + 2576, which is
// result + 0xE5C. The block opens with one byte per bonus, nonzero when earned.
constexpr u32 bonus_block(u32 result, u32 s) { return result + 0x44C + 1288 * s; }
// Offset in the block of the signed 32-bit values, one per bonus: the value of bonus 3 lies at
// block + 0x104 + 12 = block + 0x110.
constexpr u32 kBonusValues = 0x104;
// Number of bonus bytes per player, and also the answer of earned_bonus when there are too few,
// since 256 can't be a valid index.
constexpr u32 kBonuses = 256;
// Result kind with its own layout: the panels start on the bonus page, fn_80175240 adds no
// statistic column, and the score is placed from the panel's own joint.
constexpr u32 kAllPagesKind = 3;

// TUL_Text fields the rows set
namespace text {
// pos is three floats, x, y and z. The render field takes the guest address of a function; the row
// texts put fn_801749B8 there to be clipped to the panel window.
constexpr u32 pos = 0x00, scale_x = 0x34, scale_y = 0x38, label_flag = 0x48, flag_49 = 0x49, value_flag = 0x4A,
              render = 0x58;
}

// Guest texts by address
constexpr u32 kFormatWord = 0x804D3F88, kFormatNumber = 0x804D3F94, kFormatNegative = 0x804D3F98;
constexpr u32 kNoValue = 0x804D3F8C, kBonusHeader = 0x804D3FA0;
// kPlaceholder shares its address with kBonusHeader, so one guest string serves as the bonus
// page's first row, as the text of an empty slot and as the word put before a negative number's
// magnitude.
constexpr u32 kPlaceholder = 0x804D3FA0, kPlusPrefix = 0x804D3FA4, kNoTime = 0x804D3FA8, kFormatTime = 0x803D68CC;
constexpr u32 kDataFile = 0x804D3F70, kDataSymbol = 0x804D3F78, kModelsSymbol = 0x804D3F80;
constexpr u32 kMissingSymbol = 0x803D6898, kNoLightObject = 0x803D6974, kNoLight = 0x803D69A0,
              kNoProcObject = 0x803D69CC;
constexpr u32 kSourceFile = 0x803D6934, kAssertCondition = 0x804D3FB0;

// Rows a panel can hold at once, and so the length of its label, caption and value pointer arrays.
// fn_80174B4C also has this number as a literal in its test for more rows below.
constexpr u32 kRows = 10;
constexpr u32 kModelLink = 11;  // the render link of the results models
// Vertical distance between neighbouring rows. fn_80174B4C uses it both to step down after a
// placed row and to turn the scroll position into an offset, so the two uses must agree.
constexpr f64 kRowHeight = 1.75;
// 0.05 has no exact binary form, so its users narrow it with to_single to get the guest's float.
// 0.0546875 is 7/128, which is exact, and can be passed as it is.
constexpr f64 kTextScaleX = 0.05, kTextScaleY = 0.0546875;

// Register r3 is both the first argument and the result of a guest call, so a function must copy
// its argument out before it calls anything else.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 shown_result(Cpu& cpu) { return rt::read32(cpu, kMatchEndPtr); }
// True for end reasons 7 and 8. The subtraction wraps in a byte: 7 gives 0 and 8 gives 1, while 6
// gives 255 and fails, so one comparison covers both ends of the range.
bool canceled(u32 reason) { return u8(reason - 7) < 2; }
// A Vec3 read whole, then written.
void copy_vector(Cpu& cpu, u32 to, u32 from) {
  // The copy moves words, not floats, so the bit patterns arrive unchanged, and reading all three
  // first keeps it right even where the two ranges overlap.
  const u32 x = rt::read32(cpu, from), y = rt::read32(cpu, from + 4), z = rt::read32(cpu, from + 8);
  rt::write32(cpu, to, x);
  rt::write32(cpu, to + 4, y);
  rt::write32(cpu, to + 8, z);
}

void fn_80174274(Cpu& cpu) { r3(cpu) = shown_result(cpu); }

// Counts the earned bonuses of the player in r3. For slot type 0 it also calls fn_8016F140 with
// the number of each earned bonus, so this is no pure query: a second call repeats those calls.
// The scene entry uses the count to size the player's bonus list.
void fn_80174284(Cpu& cpu) {
  const u32 s = u8(r3(cpu));
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::fn_80174284));
  const u32 type = rt::read8(cpu, match_result::player(shown_result(cpu), s) + player::slot_type);
  u32 count = 0;
  for (u32 j = 0; j < kBonuses; ++j) {
    if (rt::read8(cpu, bonus_block(shown_result(cpu), s) + j) == 0) continue;
    if (type == 0) call_from<kBody, at::fn_8016F140>(cpu, {j});
    ++count;
  }
  r3(cpu) = count;
}

// One body for three guest functions that differ just in the sound number; kPorts binds the
// numbers 1, 0 and 2, in that order, to three rising addresses.
template <u32 Sound>
void interface_sound(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::lbAudioAx_80024030>(cpu, {Sound});
}

// Takes the end reason itself in r3, not the match result, and answers 1 or 0.
void gm_WasMatchCanceled(Cpu& cpu) { r3(cpu) = canceled(r3(cpu)) ? 1 : 0; }

// Whether a statistic row shows for `v`; Self and K number the two calls
// through the row's functions.
template <u32 K>
bool row_shown(Cpu& cpu, u32 v, u32 row) {
  // An unconditional row shows without its functions being called, so a value of -1 does not hide
  // it; fn_80174468 then prints the fixed kNoValue text.
  if ((rt::read16(cpu, row + stat_row::label_msg) & stat_row::kConditional) == 0) return true;
  const u32 value_fn = rt::read32(cpu, row + stat_row::value_fn);
  // A conditional row may lack a value function; the caption then decides alone. With one, a
  // result of -1 hides the row at once and the caption function is not called.
  if (value_fn != 0) {
    r3(cpu) = v;
    call_pointer_from<kBody, K>(cpu, value_fn);
    if (r3(cpu) == 0xFFFFFFFF) return false;
  }
  const u32 caption_fn = rt::read32(cpu, row + stat_row::caption_fn);
  // A conditional row needs a caption to show: a value of 5 with no caption function still gives
  // false, as does a caption function that returns 0.
  if (caption_fn == 0) return false;
  // The player has to be loaded again, because the value function left its result in r3.
  r3(cpu) = v;
  call_pointer_from<kBody, K + 1>(cpu, caption_fn);
  return r3(cpu) != 0;
}

void fn_801743C4(Cpu& cpu) {
  const u32 v = r3(cpu), row = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::fn_801743C4));
  r3(cpu) = row_shown<0>(cpu, v, row) ? 1 : 0;
}

// The k-th (from 1) earned bonus of a bonus block, 256 past the last.
u32 earned_bonus(Cpu& cpu, u32 block, u32 k) {
  // With bonus bytes set at 3, 9 and 40, k = 2 gives 9 and k = 4 gives 256. The count is raised
  // before it is compared, so k = 0 matches nothing and gives 256 as well.
  u32 seen = 0;
  for (u32 j = 0; j < kBonuses; ++j)
    if (rt::read8(cpu, block + j) != 0 && ++seen == k) return j;
  return kBonuses;
}

// Prints into a text; the printed line's index, negative for none.
template <u32 K>
i32 print(Cpu& cpu, u32 text, u32 format, std::initializer_list<u32> words, f64 y = -30.0) {
  // The first two float registers carry the line's x and y within the text; x is 0 for the lines
  // printed here.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, y);
  // The callee takes a variable argument list, and under the PowerPC convention the caller must
  // flag whether float registers hold part of it. The words are integers or addresses, hence the
  // clear flag.
  clear_float_args_flag(cpu);
  cpu.regs.gpr[3] = text;
  cpu.regs.gpr[4] = format;
  // Format words go from r5 upward. The PowerPC convention passes integer arguments in r3 to r10,
  // so no more than six words fit; the callers here pass at most two.
  u32 n = 5;
  for (const u32 w : words) cpu.regs.gpr[n++] = w;
  return i32(call_from<kBody, at::TUL_SisLib_803A6B98, K>(cpu));
}

// Scales one line by the index that print returned. The default y scale belongs to the row texts;
// write_line passes its own.
template <u32 K>
void scale_line(Cpu& cpu, u32 text, i32 line, f64 x, f64 y = kTextScaleY) {
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  call_from<kBody, at::TUL_SisLib_803A7548, K>(cpu, {text, u32(line)});
}

bool bonus_page(Cpu& cpu, u32 list) { return rt::read8(cpu, list + page_list::page_id) == kBonusPage; }

// Fills the three texts of one row. On a statistic page the row's table entry supplies a label
// message and the value and caption functions. On the bonus page row 0 holds the fixed text, odd
// rows a bonus name and the even rows after them that bonus's value. Which texts get a line
// depends on the page, so label, caption or value may stay blank.
void fn_80174468(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  // The six arguments are copied out first, since the calls below reuse r3 to r8. n is the row's
  // index in the list, not its place on the screen.
  const u32 p = r.gpr[3], label = r.gpr[4], caption = r.gpr[5], value = r.gpr[6], list = r.gpr[7], n = r.gpr[8];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::fn_80174468));
  // On the bonus page this address is computed but not read through; the uses below sit behind the
  // bonus_page test.
  const u32 row = rt::read32(cpu, list + page_list::rows) + stat_row::kSize * n;
  const u32 block = bonus_block(rt::read32(cpu, kMatchEndPtr), u8(p));
  if (!bonus_page(cpu, list)) {
    const u16 msg = rt::read16(cpu, row + stat_row::label_msg);
    // The conditional bit is clear here, so the sign extension leaves the message number as it is,
    // in the range 0 to 0x7FFF.
    if ((msg & stat_row::kConditional) == 0) call_from<kBody, at::TUL_SisLib_803A6368, 0>(cpu, {label, u32(i16(msg))});
  } else if ((n & 1) != 0 && i32(n) < i32(rt::read8(cpu, list + page_list::row_count))) {
    // Odd rows name a bonus: n = 1 gives the first earned one (1 / 2 + 1 = 1) and n = 3 the
    // second. The row below, n + 1, finds the same bonus through n >> 1.
    const u32 j = earned_bonus(cpu, block, i32(n) / 2 + 1);
    // The bonus number passes through two lookups; the low 16 bits of the second result, plus 60,
    // are the message number of the name.
    const u32 name = call_from<kBody, at::fn_8016F280>(cpu, {call_from<kBody, at::fn_8016F1F0>(cpu, {j})});
    call_from<kBody, at::TUL_SisLib_803A6368, 1>(cpu, {label, (name & 0xFFFF) + 60});
  }
  // Stays -1 when no value line is printed, as on a bonus name row, and so skips the scaling at
  // the end.
  i32 line = -1;
  if (!bonus_page(cpu, list)) {
    const u32 value_fn = rt::read32(cpu, row + stat_row::value_fn);
    if (value_fn != 0) {
      r3(cpu) = p;
      call_pointer_from<kBody, 0>(cpu, value_fn);
      const i32 v = i32(r3(cpu));
      // The signed test sends a negative result to the fixed text, so a negative statistic is not
      // printed as a number.
      line = v >= 0 ? print<0>(cpu, value, kFormatNumber, {u32(v)}) : print<1>(cpu, value, kFormatWord, {kNoValue});
    }
  } else if ((n & 1) == 0) {
    // n is even here, so this branch is row 0 alone.
    if (n < 2) {
      line = print<2>(cpu, value, kFormatWord, {kBonusHeader});
    } else {
      // Row 2 gives k = 1 and row 4 gives k = 2, matching the names on rows 1 and 3.
      const u32 j = earned_bonus(cpu, block, n >> 1);
      const i32 v = i32(rt::read32(cpu, block + kBonusValues + 4 * j));
      // A negative value prints as a string word and its magnitude: -500 passes 500 as the number.
      line = v < 0 ? print<3>(cpu, value, kFormatNegative, {kBonusHeader, u32(-v)})
                   : print<4>(cpu, value, kFormatNumber, {u32(v)});
    }
  }
  if (!bonus_page(cpu, list)) {
    const u32 caption_fn = rt::read32(cpu, row + stat_row::caption_fn);
    if (caption_fn != 0) {
      r3(cpu) = p;
      call_pointer_from<kBody, 1>(cpu, caption_fn);
      // The caption function's result is the address of a string, which goes in as the format's
      // one word.
      const i32 caption_line = print<5>(cpu, caption, kFormatWord, {r3(cpu)});
      if (caption_line >= 0) scale_line<0>(cpu, caption, caption_line, ppc::to_single(kTextScaleX));
    }
  }
  // Value lines are slightly wider than captions, 0.059 against 0.05, at the same height.
  if (line >= 0) scale_line<1>(cpu, value, line, ppc::to_single(0.059));
}

// Finds the list entry for a page id. Page 2 differs per player, so it comes from the four lists
// the scene entry fills, indexed by slot; other ids are searched for in the given table. The
// search stops at a match and has no end test, so the id must be in the table.
void fn_801748EC(Cpu& cpu) {
  const u32 table = r3(cpu), key = cpu.regs.gpr[4], slot = cpu.regs.gpr[5];
  if (key == kBonusPage) {
    r3(cpu) = at::lbl_8046E190 + page_list::kSize * slot;
    return;
  }
  u32 entry = table;
  while (rt::read8(cpu, entry + page_list::page_id) != key) entry += page_list::kSize;
  r3(cpu) = entry;
}

// The panel's thirty row texts destroyed, each slot cleared.
void destroy_rows(Cpu& cpu, u32 e) {
  // A zero slot means no text, and each destroyed text's slot is zeroed, so running this twice in
  // a row, or on a panel without rows, does nothing further.
  for (u32 i = 0; i < kRows; ++i)
    for (const u32 offset : {panel::label_texts, panel::caption_texts, panel::value_texts}) {
      const u32 slot = e + offset + 4 * i;
      if (rt::read32(cpu, slot) == 0) continue;
      call_from<kBody, at::TUL_SisLib_803A5CC4>(cpu, {rt::read32(cpu, slot)});
      rt::write32(cpu, slot, 0);
    }
}

// Destroys the rows of the panel in r3. It also writes the saved registers into guest stack
// memory: the link register in the word at the caller's r1 + 4, and r31, r30 and r29 at offsets
// 28, 24 and 20 of its own frame. The old r1 must be taken before frame_enter moves it.
void fn_80174920(Cpu& cpu) {
  const u32 e = r3(cpu);
  const u32 old = cpu.regs.gpr[1];
  rt::write32(cpu, old + 4, cpu.regs.lr);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 28, cpu.regs.gpr[31]);
  rt::write32(cpu, sp + 24, cpu.regs.gpr[30]);
  rt::write32(cpu, sp + 20, cpu.regs.gpr[29]);
  destroy_rows(cpu, e);
}

// K tells this function's two conversions apart, so the top and the bottom edge each use their own
// number.
template <u32 K>
i32 truncated(Cpu& cpu, f64 x) {
  return float_to_int<at::fn_801749B8>(cpu, K, x);
}

// Render callback of the row texts. It sets a full-width scissor between two heights, so that rows
// sliding past the ends of the panel window are cut off. Both heights come from panel 0, whichever
// panel the text belongs to, so the panels share one window.
void fn_801749B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = rt::read32(cpu, kState + state::camera_cobj);
  // Without a camera there is nothing to project through, and the scissor stays as it was.
  // fn_80176A6C stores the camera as its last step.
  if (c == 0) return;
  call_from<kBody, at::lbVector_WorldToScreen, 0>(cpu, {c, panel_at(0) + panel::row_origin, sp + 36, 0});
  // The lower edge follows a joint, so its position is fetched for each draw into sp + 24 and then
  // projected to sp + 12; the upper edge uses the stored row origin, projected to sp + 36.
  call_from<kBody, at::lb_8000B1CC>(cpu, {rt::read32(cpu, panel_at(0) + panel::row_anchor_jobj), 0, sp + 24});
  call_from<kBody, at::lbVector_WorldToScreen, 1>(cpu, {c, sp + 24, sp + 12, 0});
  // The y of the projected point, with the two lowest bits cleared to give a multiple of four: 123
  // becomes 120.
  const u32 top = u32(truncated<0>(cpu, f32_at(cpu, sp + 40))) & 0xFFFC;
  // This mask differs from the one above: besides the two lowest bits it clears bit 5, worth 32.
  // So 350 becomes 348, and 380 becomes 348 too.
  const u32 bottom = u32(truncated<1>(cpu, f32_at(cpu, sp + 16))) & 0xFFDC;
  // The last argument is a height, not an edge, hence the difference.
  call_from<kBody, at::GXSetScissor>(cpu, {0, top, 639, bottom - top});
}

// Number of rows the list in r3 shows for the player in r4. Statistic rows are tested one by one,
// which calls their guest functions; a bonus list answers with its stored count, as its entries
// have no row records to test.
void fn_80174A60(Cpu& cpu) {
  const u32 list = r3(cpu), v = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::fn_80174A60));
  if (bonus_page(cpu, list)) {
    r3(cpu) = rt::read8(cpu, list + page_list::row_count);
    return;
  }
  u32 count = 0;
  for (u32 j = 0; j < rt::read8(cpu, list + page_list::row_count); ++j)
    if (row_shown<0>(cpu, v, rt::read32(cpu, list + page_list::rows) + stat_row::kSize * j)) ++count;
  r3(cpu) = count;
}

// Bits count from the top of the byte. In a panel, bit 1 says there are rows above, bit 2 rows
// below, bit 3 an earlier page and bit 4 a later page.
void set_flag(Cpu& cpu, u32 e, u32 bit, bool on) { rt::write_bits(cpu, e, panel::flags, bit, 1, on ? 1 : 0); }

template <u32 K>
f64 single_of(Cpu& cpu, i32 v) {
  return ppc::to_single(int_to_float<at::fn_80174B4C>(cpu, K, u32(v), true));
}

// Rebuilds the visible rows of player p's panel from its page and scroll position: it drops the
// old texts, finds the page's list, updates the four paging flags, then creates up to ten rows of
// three texts and has fn_80174468 fill them. r3 is the state block and r4 the player.
void fn_80174B4C(Cpu& cpu) {
  const u32 s = r3(cpu), p = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 192);
  const u32 sp = cpu.regs.gpr[1];
  const u32 e = s + panel::kSize * p + state::panels;
  rt::write32(cpu, sp + 8, e);
  rt::write32(cpu, sp + 12, at::lbl_803D6878);
  // Must come before the new texts are made: their pointers go into the same slots, and
  // overwriting a live one would lose the last reference the panel has to it.
  destroy_rows(cpu, e);
  const u32 page = rt::read8(cpu, e + panel::page);
  // The bonus list is chosen by player; the other pages are searched for in the shared table,
  // which must contain the panel's page id, because the loop has no end test.
  u32 list = at::lbl_8046E190 + page_list::kSize * p;
  if (page != kBonusPage)
    for (list = at::lbl_803D6878; rt::read8(cpu, list + page_list::page_id) != page;) list += page_list::kSize;
  // A working copy of the row origin. Its y moves as rows are placed, while the panel keeps the
  // unscrolled origin that the clipping function projects.
  const u32 local = sp + 64;
  rt::guest_memmove(cpu, local, e + panel::row_origin, 12);
  const f64 scroll = f32_at(cpu, e + panel::scroll);
  // First list row to place, worked out in tenths of a row: a scroll of 2.5 becomes 25, and 25 /
  // 10 gives row 2.
  const i32 first = float_to_int<at::fn_80174B4C>(cpu, 0, ppc::fmuls(10.0, scroll)) / 10;
  // How far the first row starts above the origin, in rows. For scroll 2.5 and first row 2 this is
  // 2.5 - 1 = 1.5, or 2.625 units. At scroll 0 it is 1, so row 0 starts one full row above the
  // origin.
  const f64 d = ppc::fsubs(scroll, single_of<0>(cpu, first - 1));
  store_f32(cpu, local + 4, ppc::fmadds(kRowHeight, d, f32_at(cpu, local + 4)));
  // Both page flags start on and are cleared at the ends: bit 3 on page 0, bit 4 on the last page.
  // With a page count of 3, page 2 clears bit 4.
  set_flag(cpu, e, 3, true);
  set_flag(cpu, e, 4, true);
  if (rt::read8(cpu, e + panel::page) == 0) set_flag(cpu, e, 3, false);
  if (i32(rt::read8(cpu, e + panel::page)) >= i32(rt::read8(cpu, s + state::page_count)) - 1)
    set_flag(cpu, e, 4, false);
  u32 count = 0;
  if (bonus_page(cpu, list)) {
    count = rt::read8(cpu, list + page_list::row_count);
  } else {
    for (u32 j = 0; j < rt::read8(cpu, list + page_list::row_count); ++j)
      if (call_from<kBody, at::fn_801743C4>(cpu, {0, rt::read32(cpu, list + page_list::rows) + stat_row::kSize * j}) !=
          0)
        ++count;
  }
  // The count must be signed: 13 rows keep the flag on while scroll is below 3, and 6 rows give
  // -4, so the flag is off at scroll 0.
  set_flag(cpu, e, 2, scroll < single_of<1>(cpu, i32(count) - 10));
  set_flag(cpu, e, 1, scroll > 0.0);
  // i counts rows placed and j list entries looked at. A hidden row advances j alone, so the three
  // pointer arrays fill without gaps.
  u32 i = 0;
  i32 j = first;
  while (i < kRows) {
    // Stops one short of the list's count, so its last entry is not drawn. With a count of 6,
    // entries 0 to 4 are the candidates. The scene entry's bonus counts include that extra entry.
    if (j + 1 >= i32(rt::read8(cpu, list + page_list::row_count))) break;
    const u32 taken = u32(j++);
    if (!bonus_page(cpu, list) &&
        !row_shown<0>(cpu, p, rt::read32(cpu, list + page_list::rows) + stat_row::kSize * taken))
      continue;
    const f64 x = f32_at(cpu, local), y = f32_at(cpu, local + 4), z = f32_at(cpu, local + 8);
    set_fpr(cpu.regs, 1, x);
    // Text y runs opposite to world y, so the height is negated here, as it is for the other texts
    // this unit places.
    set_fpr(cpu.regs, 2, ppc::fneg(y));
    set_fpr(cpu.regs, 3, z);
    set_fpr(cpu.regs, 4, 11.0);
    set_fpr(cpu.regs, 5, 10.0);
    // The label's creator takes the position and two further numbers in the float registers; the
    // caption and value texts below come from another creator and have their position written into
    // them afterwards.
    rt::write32(cpu, e + panel::label_texts + 4 * i, call_from<kBody, at::TUL_SisLib_803A5ACC>(cpu, {0, 0}));
    u32 t = rt::read32(cpu, e + panel::label_texts + 4 * i);
    rt::write8(cpu, t + text::label_flag, 1);
    store_f32(cpu, t + text::scale_x, ppc::to_single(kTextScaleX));
    store_f32(cpu, t + text::scale_y, kTextScaleY);
    // Each of the row's three texts gets this callback; one without it would not be clipped and
    // could show outside the panel while scrolling.
    rt::write32(cpu, t + text::render, at::fn_801749B8);
    rt::write32(cpu, e + panel::caption_texts + 4 * i, call_from<kBody, at::TUL_SisLib_803A6754, 0>(cpu, {0, 0}));
    t = rt::read32(cpu, e + panel::caption_texts + 4 * i);
    store_f32(cpu, t + text::pos, f32_at(cpu, local));
    store_f32(cpu, t + text::pos + 4, ppc::fneg(f32_at(cpu, local + 4)));
    store_f32(cpu, t + text::pos + 8, f32_at(cpu, local + 8));
    rt::write32(cpu, t + text::render, at::fn_801749B8);
    rt::write32(cpu, e + panel::value_texts + 4 * i, call_from<kBody, at::TUL_SisLib_803A6754, 1>(cpu, {0, 0}));
    t = rt::read32(cpu, e + panel::value_texts + 4 * i);
    // The value text sits 11 units to the right of the label, the same 11 that was passed when the
    // label was created.
    store_f32(cpu, t + text::pos, ppc::fadds(11.0, f32_at(cpu, local)));
    store_f32(cpu, t + text::pos + 4, ppc::fneg(f32_at(cpu, local + 4)));
    store_f32(cpu, t + text::pos + 8, f32_at(cpu, local + 8));
    rt::write32(cpu, t + text::render, at::fn_801749B8);
    rt::write8(cpu, t + text::value_flag, 2);
    // World y falls going down the screen, so the next row is one height less. Rows skipped as
    // hidden don't reach this line and leave no gap.
    store_f32(cpu, local + 4, ppc::fsubs(f32_at(cpu, local + 4), kRowHeight));
    // Passes taken, the index in the list, since the row's record and the bonus order depend on
    // it; i would be wrong once a row has been hidden or scrolled past.
    call_from<kBody, at::fn_80174468>(
        cpu, {p, rt::read32(cpu, e + panel::label_texts + 4 * i), rt::read32(cpu, e + panel::caption_texts + 4 * i),
              rt::read32(cpu, e + panel::value_texts + 4 * i), list, taken});
    ++i;
  }
}

// Freezes the first texture of joint j on frame n. The texture is reached through the joint's
// display object and that object's material, so these links must exist.
void fn_80174FD0(Cpu& cpu) {
  const u32 j = r3(cpu), n = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::fn_80174FD0));
  const u32 texture = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, j + 0x18) + 8) + 8);
  // The order matters: the frame is set first, then the rate is set to 0, and one animation step
  // applies the frame to the texture without moving on from it.
  set_fpr(cpu.regs, 1, ppc::to_single(int_to_float<at::fn_80174FD0>(cpu, 0, n, true)));
  call_from<kBody, at::TUL_AObjSetCurrentFrame>(cpu, {rt::read32(cpu, texture + 0x64)});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_AObjSetRate>(cpu, {rt::read32(cpu, texture + 0x64)});
  call_from<kBody, at::TUL_TObjAnim>(cpu, {texture});
}

// Draw callback for the joint trees that fn_80175DC8 and fn_80176F60 load. The pass number is
// first turned into the value the display call expects.
void fn_80175038(Cpu& cpu) {
  const u32 g = r3(cpu), pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::fn_80175038));
  const u32 q = call_from<kBody, at::TUL_GObj_80390EB8>(cpu, {pass});
  call_from<kBody, at::TUL_JObjDispAll>(cpu, {rt::read32(cpu, g + tul_gobj::object), 0, q, 0});
}

// The panel text colour of slot p into the 4 bytes at `out`.
void panel_colour(Cpu& cpu, u32 p, u32 out) {
  // Outside a team match the colour is plain white. In one it is the team's colour, lightened so
  // that text in it stands out.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = sp + 12;
  if (rt::read8(cpu, rt::read32(cpu, kMatchEndPtr) + match_result::team_match) != 1) {
    for (u32 b = 4; b-- > 0;) rt::write8(cpu, c + b, 0xFF);
  } else {
    const u32 entry = match_result::player(rt::read32(cpu, kMatchEndPtr), p);
    // Colour index 4 covers both an absent player and a team number above 3. x is the frame word
    // where the colour is staged before it is copied to c.
    u32 k = 4, x = sp + 8;
    if (rt::read8(cpu, entry + player::slot_type) != player::kAbsent) {
      // Maps team to colour index. Teams 0 and 1 keep their number, while 2 and 3 swap: team 2
      // takes colour 3.
      static constexpr u32 kIndex[] = {0, 1, 3, 2};
      const u32 t = rt::read8(cpu, entry + player::team);
      k = t < 4 ? kIndex[t] : 4;
      x = sp + 16 + 4 * (t < 4 ? t : 4);
    }
    rt::write32(cpu, x, call_from<kBody, at::gm_80160968, 0>(cpu, {k}));
    rt::guest_memmove(cpu, c, x, 4);
    // Three channels are lightened; the fourth byte keeps the value that came with the colour.
    for (u32 b = 0; b < 3; ++b) {
      const f64 v = ppc::to_single(int_to_float<at::fn_8017507C>(cpu, b, rt::read8(cpu, c + b), false));
      // A channel becomes 0.9 times itself plus 100: 0 gives 100, 100 gives 190 and 200 would give
      // 280.
      f64 lit = ppc::fmadds(ppc::to_single(0.9), v, 100.0);
      // The cap has to come before the narrowing to a byte, where 280 would wrap round to 24.
      if (lit > 255.0) lit = 255.0;
      rt::write8(cpu, c + b, u8(float_to_int<at::fn_8017507C>(cpu, b, lit)));
    }
  }
  rt::guest_memmove(cpu, out, c, 4);
}

// Returns the 4-byte colour by value: panel_colour writes it into a temporary guest block, which
// is then loaded into the return registers. working_colour stores that word back to memory to get
// at its bytes.
void fn_8017507C(Cpu& cpu) {
  const rt::Frame block = rt::frame_alloca(cpu, 8);
  panel_colour(cpu, r3(cpu), block.locals());
  rt::struct_to_regs(cpu, block.locals(), 4);
}

// The panel colour of slot s at `working` (kept first at r1 + 8), greyed
// for an empty slot.
void working_colour(Cpu& cpu, u32 s, u32 working, bool grey) {
  // This helper opens no frame of its own and uses the caller's word at r1 + 8, so a caller must
  // keep that word free and put its working colour elsewhere, as those here do at offsets 16, 20
  // and 48.
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 8, call_from<kBody, at::fn_8017507C>(cpu, {s}));
  rt::guest_memmove(cpu, working, sp + 8, 4);
  // 160 goes into the three colour bytes; the fourth keeps its value.
  if (grey)
    for (u32 b = 0; b < 3; ++b) rt::write8(cpu, working + b, 160);
}

bool empty_slot(Cpu& cpu, u32 s) {
  return rt::read8(cpu, match_result::player(shown_result(cpu), s) + player::slot_type) == player::kAbsent;
}

// The words are not owned: an initializer_list just points at its values. A Line is built in the
// call that uses it, and a copy kept longer would point at dead storage.
struct Line {
  u32 format;
  std::initializer_list<u32> words;
};

// One line printed into `t`, scaled, and coloured from `working` through
// `slot`; K numbers the line among the function's lines.
template <u32 K = rt::kSoleSite>
void write_line(Cpu& cpu, u32 t, Line line, f64 y, f64 sx, u32 working, u32 slot) {
  // The index print returns ties the steps together, as both the scaling and the colouring address
  // the line by it.
  const i32 idx = print<K>(cpu, t, line.format, line.words, y);
  scale_line<K>(cpu, t, idx, ppc::to_single(sx), ppc::to_single(0.08));
  // The colour call takes an address, so the line gets its own 4-byte copy in the caller's frame,
  // apart from the working colour.
  rt::guest_memmove(cpu, slot, working, 4);
  call_from<kBody, at::TUL_SisLib_803A74F0, K>(cpu, {t, u32(idx), slot});
}

// World position of anchor s, 12 bytes each. Anchors 0 to 3 belong to the players; 4 and 5 serve
// fn_80175240 for line spacing. fn_80175C5C fills the six before it builds the texts that read
// them.
u32 slot_anchor(u32 s) { return kState + state::slot_anchor_pos + 12 * s; }

// A new text at (x, -anchor y + dy, anchor z) with its two flag bytes set,
// kept at `field` of panel s.
u32 place_text(Cpu& cpu, u32 s, u32 field, f64 x, f64 y, f64 z) {
  // The pointer is stored over whatever the field held, without destroying it, so the field should
  // hold no live text at this point.
  const u32 t = call_from<kBody, at::TUL_SisLib_803A6754>(cpu, {0, 0});
  rt::write32(cpu, panel_at(s) + field, t);
  store_f32(cpu, t + text::pos, x);
  store_f32(cpu, t + text::pos + 4, y);
  store_f32(cpu, t + text::pos + 8, z);
  rt::write8(cpu, t + text::value_flag, 1);
  rt::write8(cpu, t + text::flag_49, 1);
  return t;
}

// Prints one statistic, fetched by the guest function Value, capped at 999: 1000 prints as 999.
// The comparison is signed and there is no lower limit.
template <u32 Value, u32 K>
void stat_line(Cpu& cpu, u32 s, u32 t, f64 y, u32 working, u32 slot) {
  const i32 v = i32(call_from<kBody, Value>(cpu, {s}));
  write_line<K>(cpu, t, {kFormatNumber, {u32(v < 999 ? v : 999)}}, y, 0.11, working, slot);
}

// Builds the three-line statistic column of player s as a single text. An empty slot gets three
// grey placeholders in place of the numbers.
void fn_80175240(Cpu& cpu) {
  const u32 s = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  if (rt::read8(cpu, shown_result(cpu) + kResultKind) == kAllPagesKind) return;
  // The line spacing comes from the model: the gap between anchors 0 and 4, then 4 and 5, slightly
  // widened. With heights 10, 7 and 4, a is -3.42 and b is -3.36.
  const f64 a =
      ppc::fmuls(ppc::to_single(1.14), ppc::fsubs(f32_at(cpu, slot_anchor(4) + 4), f32_at(cpu, slot_anchor(0) + 4)));
  const f64 b =
      ppc::fmuls(ppc::to_single(1.12), ppc::fsubs(f32_at(cpu, slot_anchor(5) + 4), f32_at(cpu, slot_anchor(4) + 4)));
  const u32 working = sp + 48;
  const bool empty = empty_slot(cpu, s);
  // The colour is fetched without greying here, whatever the slot; the empty branch below greys
  // the three channels itself.
  working_colour(cpu, s, working, false);
  // The 30 comes off the text's position, so the lines start at 0. The score texts do it the other
  // way round, placed at the anchor with their line at -30.
  const u32 t =
      place_text(cpu, s, panel::stat_text, f32_at(cpu, slot_anchor(s)),
                 ppc::fsubs(ppc::fneg(f32_at(cpu, slot_anchor(s) + 4)), 30.0), f32_at(cpu, slot_anchor(s) + 8));
  // Negating turns downward world steps into growing text offsets: for the heights above, the
  // second line is at 3.42 and the third at 6.78.
  const f64 y1 = ppc::fneg(a), y2 = ppc::fsubs(ppc::fneg(a), b);
  if (empty) {
    for (u32 c = 0; c < 3; ++c) rt::write8(cpu, working + c, 160);
    write_line<0>(cpu, t, {kFormatWord, {kPlaceholder}}, 0.0, 0.11, working, sp + 32);
    write_line<1>(cpu, t, {kFormatWord, {kPlaceholder}}, y1, 0.11, working, sp + 28);
    write_line<2>(cpu, t, {kFormatWord, {kPlaceholder}}, y2, 0.11, working, sp + 24);
    return;
  }
  stat_line<at::fn_8017AE0C, 3>(cpu, s, t, 0.0, working, sp + 44);
  stat_line<at::fn_8017B010, 4>(cpu, s, t, y1, working, sp + 40);
  stat_line<at::fn_8017B21C, 5>(cpu, s, t, y2, working, sp + 36);
}

// Fills the score text that fn_80175A94 has already created and stored in the panel. Self selects
// the x scale and Clamp is the guest function the raw score passes through before it is printed.
template <u32 Self, u32 Clamp>
void score_filling(Cpu& cpu, bool grey_when_canceled) {
  const u32 s = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  const u32 working = sp + 16;
  // An empty slot is grey in both forms; the second form also greys everyone when the end reason
  // is 7 or 8, and a grey score prints the placeholder in place of a number.
  const bool grey =
      empty_slot(cpu, s) || (grey_when_canceled && canceled(rt::read8(cpu, shown_result(cpu) + kEndReason)));
  working_colour(cpu, s, working, grey);
  const u32 t = rt::read32(cpu, panel_at(s) + panel::score_text);
  const f64 sx = Self == at::fn_801756E0 ? 0.08 : 0.11;
  if (grey) {
    write_line(cpu, t, {kFormatWord, {kPlaceholder}}, -30.0, sx, working, sp + 12);
    return;
  }
  const i32 v =
      i32(call_from<kBody, Clamp>(cpu, {rt::read32(cpu, match_result::player(shown_result(cpu), s) + player::score)}));
  // The sign is printed as a separate string ahead of the magnitude, so both branches use the same
  // format: -3 passes the minus string and 3, and +3 the plus string and 3. Zero has no sign and
  // uses the plain number format.
  if (v < 0) {
    // same guest site: every score form goes through the one tail that writes the line
    write_line(cpu, t, {kFormatNegative, {kPlaceholder, u32(-v)}}, -30.0, sx, working, sp + 12);
  } else if (v > 0) {
    // same guest site: every score form goes through the one tail that writes the line
    write_line(cpu, t, {kFormatNegative, {kPlusPrefix, u32(v)}}, -30.0, sx, working, sp + 12);
  } else {
    // same guest site: every score form goes through the one tail that writes the line
    write_line(cpu, t, {kFormatNumber, {0}}, -30.0, sx, working, sp + 12);
  }
}

// The two forms differ in the clamping function, the text width and the greying. fn_80175A94 picks
// the second for kind 3 and this one for kinds with no case of their own.
void fn_8017556C(Cpu& cpu) { score_filling<at::fn_8017556C, at::fn_8017AD28>(cpu, false); }
void fn_801756E0(Cpu& cpu) { score_filling<at::fn_801756E0, at::fn_8017AD48>(cpu, true); }

// Score text for result kind 1: how long player s lasted, in minutes and seconds, or a fixed text
// where a time would mean nothing, as for the shown winner. fn_80175A94 must have created the text
// first.
void fn_80175880(Cpu& cpu) {
  const u32 s = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  const u32 working = sp + 16, slot = sp + 12;
  const bool empty = empty_slot(cpu, s);
  working_colour(cpu, s, working, empty);
  const u32 t = rt::read32(cpu, panel_at(s) + panel::score_text);
  if (empty) {
    write_line(cpu, t, {kFormatWord, {kPlaceholder}}, -30.0, 0.11, working, slot);
    return;
  }
  const u32 result = shown_result(cpu);
  const u32 w = rt::read8(cpu, kState + state::shown_winner);
  const u32 me = match_result::player(result, s), winner = match_result::player(result, w);
  // True when the stock byte, read as signed, is above zero: a player with stocks left was not
  // knocked out, so has no time to show.
  const auto hidden = [&](u32 entry) { return i8(rt::read8(cpu, entry + player::stocks)) > 0; };
  // The shown winner gets no time. The two tests below can extend that to others and are skipped
  // once the answer is known.
  bool no_time = s == w;
  // Members of the team ranked 0 also go without a time if they have stocks left, or if they
  // lasted for the whole match's frames and the shown winner has none left.
  if (!no_time && rt::read8(cpu, result + match_result::team_match) == 1 &&
      rt::read8(cpu, match_result::team(result, rt::read8(cpu, me + player::team)) + match_result::team_result::rank) ==
          0)
    no_time =
        hidden(me) || (rt::read32(cpu, me + player::frames) == rt::read32(cpu, result + match_result::match_frames) &&
                       rt::read8(cpu, winner + player::stocks) == 0);
  // When the end reason is 7 or 8, a player with stocks left or with the same score as the shown
  // winner goes without a time too.
  if (!no_time && canceled(rt::read8(cpu, result + kEndReason)))
    no_time = hidden(me) || rt::read32(cpu, me + player::score) == rt::read32(cpu, winner + player::score);
  if (no_time) {
    // same guest site: the fixed string goes through the one tail that writes the line
    write_line(cpu, t, {kNoTime, {}}, -30.0, 0.11, working, slot);
    return;
  }
  // Sixty frames make a second: 7384 frames give 123 seconds, printed as 2 and 3.
  u32 n = rt::read32(cpu, me + player::frames) / 60;
  // 5999 seconds is 99 minutes 59, the longest time that keeps the minutes to two digits.
  if (n > 5999) n = 5999;
  // same guest site: the time goes through the one tail that writes the line
  write_line(cpu, t, {kFormatTime, {n / 60, n % 60}}, -30.0, 0.11, working, slot);
}

// Creates player s's score text and fills it according to the result kind. r4 is the address of a
// vector whose y and z the four scores share, so they line up in a row and differ in x.
void fn_80175A94(Cpu& cpu) {
  const u32 s = r3(cpu), anchor = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 kind = rt::read8(cpu, shown_result(cpu) + kResultKind);
  f64 x;
  if (kind == kAllPagesKind) {
    // For kind 3 the x is taken from the panel's own joint, 5.5 units to the right of it; the
    // other kinds use the player's slot anchor.
    call_from<kBody, at::lb_8000B1CC>(cpu, {rt::read32(cpu, panel_at(s) + panel::score_anchor_jobj), 0, sp + 36});
    x = ppc::fadds(5.5, f32_at(cpu, sp + 36));
  } else {
    x = f32_at(cpu, slot_anchor(s));
  }
  // The text has to be stored in the panel before the dispatch at the end, because the filling
  // functions read it from there.
  const u32 t = place_text(cpu, s, panel::score_text, x, ppc::fneg(f32_at(cpu, anchor + 4)), f32_at(cpu, anchor + 8));
  if (kind == 2) {
    const bool empty = empty_slot(cpu, s);
    working_colour(cpu, s, sp + 20, empty);
    if (empty) {
      write_line(cpu, t, {kFormatWord, {kPlaceholder}}, -30.0, 0.09, sp + 20, sp + 24);
      return;
    }
    // Kind 2 is filled right here, from a per-player count passed through a second guest function,
    // at a width of 0.09.
    const u32 v = call_from<kBody, at::fn_8017AD78>(cpu, {call_from<kBody, at::fn_8017ADA8>(cpu, {s})});
    // same guest site: the count goes through the one tail that writes the line
    write_line(cpu, t, {kFormatNumber, {v}}, -30.0, 0.09, sp + 20, sp + 24);
    return;
  }
  if (kind == 1)
    call_from<kBody, at::fn_80175880>(cpu, {s});
  else if (kind == kAllPagesKind)
    call_from<kBody, at::fn_801756E0>(cpu, {s});
  else
    call_from<kBody, at::fn_8017556C>(cpu, {s});
}

// Creates the score and statistic texts of the four panels. It reads joint positions, so
// fn_80175DC8 must have stored the joints first.
void fn_80175C5C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 anchor = cpu.regs.gpr[1] + 12;
  call_from<kBody, at::lb_8000B1CC, 0>(cpu, {rt::read32(cpu, kState + state::text_anchor_jobj), 0, anchor});
  // The six anchors are refreshed before the loop below, since placing the texts and spacing their
  // lines both read them.
  for (u32 i = 0; i < 6; ++i)
    call_from<kBody, at::lb_8000B1CC, 1>(
        cpu, {rt::read32(cpu, kState + state::slot_anchor_jobjs + 4 * i), 0, slot_anchor(i)});
  store_f32(cpu, kState + state::stat_top_offset, ppc::fsubs(f32_at(cpu, slot_anchor(0) + 4), f32_at(cpu, anchor + 4)));
  call_from<kBody, at::TUL_SisLib_803A6754, 0>(cpu, {0, 0});
  call_from<kBody, at::TUL_SisLib_803A6754, 1>(cpu, {0, 0});
  for (u32 s = 0; s < 4; ++s) {
    call_from<kBody, at::fn_80175A94>(cpu, {s, anchor});
    call_from<kBody, at::fn_80175240>(cpu, {s});
  }
}

// Takes away the statistic columns and keeps the scores, moving them to where the text anchor
// joint now is.
void fn_80175D34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 anchor = cpu.regs.gpr[1] + 20;
  call_from<kBody, at::lb_8000B1CC>(cpu, {rt::read32(cpu, kState + state::text_anchor_jobj), 0, anchor});
  for (u32 s = 0; s < 4; ++s) {
    const u32 column = rt::read32(cpu, panel_at(s) + panel::stat_text);
    if (column != 0) {
      call_from<kBody, at::TUL_SisLib_803A5CC4>(cpu, {column});
      // Clearing the pointer marks the column as gone, so a later call won't destroy it twice.
      rt::write32(cpu, panel_at(s) + panel::stat_text, 0);
    }
    const u32 score = rt::read32(cpu, panel_at(s) + panel::score_text);
    // Just the y is rewritten; the text keeps its x, z and printed line.
    if (score != 0) store_f32(cpu, score + text::pos + 4, ppc::fneg(f32_at(cpu, anchor + 4)));
  }
}

// Joint `index` (depth first from `root`) into the word at `out`: the
// function's site-th lookup.
void find_joint(Cpu& cpu, u32 root, u32 out, u32 index, u32 site) {
  // The lookup takes a variable argument list closed by 0xFFFFFFFF, so the end mark is needed even
  // for a single joint.
  clear_float_args_flag(cpu);
  call_at_site(cpu, at::lb_80011E24, site, {root, out, index, 0xFFFFFFFF});
}

// The panel joints by row: lookup slot, destination in the panel, and the
// joint number of player 0 with its step per player.
struct PanelJoint {
  u32 slot, dest, first, step;
};
// For player 2, the second row finds joint 29 + 8 * 2 = 45 and files it at panel offset 0x94. The
// order of rows is the order of lookups, and it sets their site numbers from 5 to 19, so rows
// can't be moved or inserted freely.
constexpr PanelJoint kPanelJoints[] = {
    {0xF4, 0x90, 66, 1}, {0xEC, 0x94, 29, 8}, {0xE4, 0x98, 30, 8}, {0xDC, 0x9C, 61, 1},  {0xD4, 0xA4, 33, 8},
    {0xCC, 0xA0, 70, 3}, {0xC4, 0xA8, 82, 1}, {0xBC, 0xAC, 25, 1}, {0xB4, 0xB0, 108, 2}, {0xAC, 0xB4, 107, 2},
    {0xA4, 0xB8, 35, 8}, {0x9C, 0xBC, 36, 8}, {0x94, 0xC0, 86, 1}, {0x8C, 0xC4, 90, 1},  {0x84, 0xC8, 94, 1},
};

// The kind caption of each result kind: offset and world vectors in the
// frame, and its message.
struct Caption {
  u32 offset, world, message;
};
// Indexed by result kind, 0 to 3.
constexpr Caption kCaptions[] = {{0x78, 0x6C, 2}, {0x60, 0x54, 3}, {0x48, 0x3C, 4}, {0x30, 0x24, 5}};

// Loads the panel model into the object in r3, sets it to its first frame, then looks up by number
// the joints that the texts and panels hang on and stores them in the state. It ends with the
// caption that names the result kind. The text-building functions depend on these stored joints.
void fn_80175DC8(Cpu& cpu) {
  const u32 g = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 320);
  const u32 sp = cpu.regs.gpr[1];
  const u32 result = shown_result(cpu);
  const u32 model = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, kState + state::screen_data)));
  const u32 root = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, model)});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {g, at::fn_80175038, kModelLink, 0});
  // The model record holds the joint tree first and three animation pointers after it; they are
  // attached before the animation is requested.
  call_from<kBody, at::lb_8000C07C>(
      cpu, {root, 0, rt::read32(cpu, model + 4), rt::read32(cpu, model + 8), rt::read32(cpu, model + 12)});
  // Frame 0 is requested and applied before joint positions are read below, so the row origins
  // reflect the animated pose.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll>(cpu, {root});
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {root});
  find_joint(cpu, root, sp + 0x108, 65, 0);
  call_from<kBody, at::fn_80179F84>(cpu, {rt::read32(cpu, sp + 0x108)});
  const auto file = [&](u32 slot, u32 index, u32 site, u32 to) {
    rt::write32(cpu, sp + slot, root);
    find_joint(cpu, root, sp + slot, index, site);
    rt::write32(cpu, to, rt::read32(cpu, sp + slot));
  };
  file(0x104, 104, 1, kState + state::text_anchor_jobj);
  file(0x100, 105, 2, kState + state::kind_anchor_jobj);
  // Joints 98 to 103. The loop shares one site number because it is one call in the guest code,
  // run six times.
  for (u32 i = 0; i < 6; ++i) find_joint(cpu, root, kState + state::slot_anchor_jobjs + 4 * i, 98 + i, 3);
  file(0xFC, 10, 4, kState + state::team_caption_jobj);
  for (u32 s = 0; s < 4; ++s) {
    const u32 e = panel_at(s);
    rt::write_bits(cpu, e, 0, 0, 1, 0);
    // Numbering restarts for each player, so a given row of the table has the same site number for
    // the four panels.
    u32 site = 5;
    for (const PanelJoint& j : kPanelJoints) {
      find_joint(cpu, root, sp + j.slot, j.first + j.step * s, site++);
      rt::write32(cpu, e + j.dest, rt::read32(cpu, sp + j.slot));
    }
    // The row origin is the world position of the panel's score anchor, so this has to follow the
    // lookups above that filed that joint.
    call_from<kBody, at::lb_8000B1CC, 0>(cpu,
                                         {rt::read32(cpu, e + panel::score_anchor_jobj), 0, e + panel::row_origin});
  }
  call_from<kBody, at::fn_801785B0>(cpu, {g});
  const u32 kind = rt::read8(cpu, result + kResultKind);
  // kCaptions has four entries, so a higher kind must leave before it is used as an index.
  if (kind > 3) return;
  const Caption& c = kCaptions[kind];
  const u32 old = rt::read32(cpu, kState + state::kind_text);
  const u32 anchor = rt::read32(cpu, kState + state::kind_anchor_jobj);
  rt::guest_memmove(cpu, sp + c.offset, at::lbl_803B7B5C, 12);
  if (old != 0) call_from<kBody, at::TUL_SisLib_803A5CC4>(cpu, {old});
  // The offset is given in the anchor joint's space; this call turns it into the world position
  // where the caption goes.
  call_from<kBody, at::lb_8000B1CC, 1>(cpu, {anchor, sp + c.offset, sp + c.world});
  set_fpr(cpu.regs, 1, f32_at(cpu, sp + c.world));
  set_fpr(cpu.regs, 2, ppc::fneg(f32_at(cpu, sp + c.world + 4)));
  set_fpr(cpu.regs, 3, f32_at(cpu, sp + c.world + 8));
  set_fpr(cpu.regs, 4, 12.0);
  set_fpr(cpu.regs, 5, 300.0);
  const u32 text = call_from<kBody, at::TUL_SisLib_803A5ACC>(cpu, {0, 0});
  call_from<kBody, at::TUL_SisLib_803A6368>(cpu, {text, c.message});
}

// Creates the camera object, decides which render links it draws, sets up the text system and
// loads the text file for the saved language. It needs the screen data to be loaded, since the
// camera's description is the second pointer there.
void fn_80176A6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 g = call_from<kBody, at::GObj_Create>(cpu, {19, 20, 0});
  if (g == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport, 0>(cpu, {0x803D6900});
    call_from<kBody, at::__assert, 0>(cpu, {kSourceFile, 1634, kAssertCondition});
  }
  const u32 desc = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, kState + state::screen_data) + 4));
  const u32 c = call_from<kBody, at::TUL_CObjLoadDesc>(cpu, {desc});
  if (c == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport, 1>(cpu, {0x803D6940});
    call_from<kBody, at::__assert, 1>(cpu, {kSourceFile, 1640, kAssertCondition});
  }
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_CameraKind), c});
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {g, at::TUL_GObj_803910D8, 8});
  const bool only_models = rt::read_bits(cpu, kState, state::flags, 5, 1, false) != 0;
  // 0x4D81 sets bits 0, 7, 8, 10, 11 and 14, which include the light's link 10 and kModelLink, 11.
  // The other mask leaves bit 0 alone, so neither of those links is drawn.
  rt::write64(cpu, g + tul_gobj::gx_link_mask, only_models ? 1 : 0x4D81);
  call_from<kBody, at::TUL_SisLib_803A611C>(cpu, {0, g, 9, 13, 0, 14, 0, 19});
  const u32 file = call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu) != 0 ? 0x803D68D8 : 0x803D68F4;
  call_from<kBody, at::TUL_SisLib_803A62A0>(cpu, {0, file, 0x803D68E4});
  // From here on the row texts' render callback finds a camera and starts to clip.
  rt::write32(cpu, kState + state::camera_cobj, c);
}

// kMarkParts is the number of two-byte pairs in the lookup table, kFixedPart a child's index
// counted from 0, and kMarkJoint the joint whose children are the parts.
constexpr u32 kMarkParts = 33, kFixedPart = 11, kMarkJoint = 5;

// Keeps one child of the mark joint and sets flag 0x10 on the trees of its siblings. r4 is a key
// looked up in the table of key and child index pairs; a nonzero r5 skips the table and takes the
// fixed child. Returns the kept child.
void fn_80176BF0(Cpu& cpu) {
  const u32 root = r3(cpu), key = u8(cpu.regs.gpr[4]), fixed = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 w = cpu.regs.gpr[1] + 20;
  call_from<kBody, at::lb_80011E24>(cpu, {root, w, kMarkJoint, 0xFFFFFFFF});
  // If the key isn't in the table, n stays -1 and matches no child: the flag goes on them all and
  // the result is 0.
  i32 n = -1;
  if (fixed != 0) {
    n = kFixedPart;
  } else {
    for (u32 e = 0; e < kMarkParts; ++e)
      if (rt::read8(cpu, at::lbl_803B7B18 + 2 * e) == key) {
        n = rt::read8(cpu, at::lbl_803B7B18 + 2 * e + 1);
        break;
      }
  }
  const u32 first = rt::read32(cpu, w);
  // The guest word that received the joint now serves as the cursor through its children; a
  // missing joint makes it 0 and the walk ends at once.
  rt::write32(cpu, w, first != 0 ? rt::read32(cpu, first + tul_jobj::child) : 0);
  u32 kept = 0;
  for (i32 k = 0; rt::read32(cpu, w) != 0; ++k) {
    const u32 child = rt::read32(cpu, w);
    if (k == n)
      kept = child;
    else
      call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {child, 0x10});
    rt::write32(cpu, w, rt::read32(cpu, child + tul_jobj::next));
  }
  r3(cpu) = kept;
}

constexpr u32 kJointFile = 0x804D3FB4, kJointExpression = 0x804D3FBC, kVectorExpression = 0x803D69F8;

// Creates a badge model for each player who is present and not placed first. r3 is the address of
// four vectors, one position per slot.
void fn_80176D3C(Cpu& cpu) {
  const u32 positions = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 result = shown_result(cpu);
  const u32 d = rt::read32(cpu, rt::read32(cpu, kState + state::screen_models));
  // The three models are stored in reverse so that a placing can index them: sp + 16 + 4 * p gives
  // d + 12 for p = 1, d + 8 for p = 2 and d + 4 for p = 3. Offset 16 is not filled, so p must not
  // be 0 there.
  rt::write32(cpu, sp + 20, rt::read32(cpu, d + 12));
  rt::write32(cpu, sp + 24, rt::read32(cpu, d + 8));
  rt::write32(cpu, sp + 28, rt::read32(cpu, d + 4));
  for (u32 i = 0; i < 4; ++i) {
    const u32 entry = match_result::player(result, i);
    if (rt::read8(cpu, entry + player::slot_type) == player::kAbsent) continue;
    u32 p = match_placing(cpu, result, i);
    // With end reason 7 the placing is ignored: everyone present gets the badge for 1, including a
    // player who would otherwise be skipped as 0.
    if (rt::read8(cpu, result + kEndReason) == 7) {
      p = 1;
    } else {
      if (p == 0) continue;
      // There are three models, so the limit keeps the index inside the table.
      if (p > 3) p = 3;
    }
    const u32 g = call_from<kBody, at::GObj_Create>(cpu, {14, 15, 0});
    const u32 set = rt::read32(cpu, sp + 16 + 4 * p);
    const u32 j = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, set)});
    call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), j});
    call_from<kBody, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, kModelLink, 0});
    const u32 v = positions + 12 * i;
    if (j == 0) call_from<kBody, at::__assert, 0>(cpu, {kJointFile, 916, kJointExpression});
    if (v == 0) call_from<kBody, at::__assert, 1>(cpu, {kJointFile, 917, kVectorExpression});
    copy_vector(cpu, j + tul_jobj::translate, v);
    // Unlike the engine's other copies of this inline setter, the badges
    // test bit 0x40000000 of the flags, not bit 0x40.
    if (j != 0 && !(rt::read32(cpu, j + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty)) {
      // The translation was written straight into the joint, so its matrix has to be marked for
      // rebuilding or the badge would stay at its loaded position.
      const u32 flags = rt::read32(cpu, j + tul_jobj::flags);
      if ((flags & 0x00800000) || !(flags & 0x40000000))
        call_from<kBody, jobj_calls::TUL_JObjSetMtxDirtySub>(cpu, {j});
    }
    call_from<kBody, at::gm_8016895C>(cpu, {j, set, 0});
    set_fpr(cpu.regs, 1, 0.0);
    call_from<kBody, at::TUL_JObjReqAnimAll>(cpu, {j});
    call_from<kBody, at::TUL_JObjAnimAll>(cpu, {j});
    // fn_80176D18 is bound in kPorts to the shared routine that animates an object's joint.
    call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_80176D18, 1});
    // Hands the object over together with its player number, as this function keeps no reference
    // to it.
    call_from<kBody, at::fn_80179F6C>(cpu, {i, g});
  }
}

// The material animation object of a joint's first display object.
u32 material_anim(Cpu& cpu, u32 joint) {
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, joint + 0x18) + 0x08) + 0x14);
}

// Sets the frame before the rate; a rate of 0 holds that frame and 1 lets it run. K numbers both
// calls, so each use needs its own value.
template <u32 K>
void set_anim_frame(Cpu& cpu, u32 aobj, f64 frame, f64 rate) {
  set_fpr(cpu.regs, 1, frame);
  call_from<kBody, at::TUL_AObjSetCurrentFrame, K>(cpu, {aobj});
  set_fpr(cpu.regs, 1, rate);
  call_from<kBody, at::TUL_AObjSetRate, K>(cpu, {aobj});
}

// Builds the winner's mark: loads the model, keeps the one part that fits the winner, colours it,
// and then reads the badge positions from the same model for fn_80176D3C. It depends on
// fn_801771C0 having chosen the winner and on the models being loaded.
void fn_80176F60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 result = shown_result(cpu);
  // First entry of the model table. The badges use entries 1 to 3 of the same table.
  const u32 m = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, kState + state::screen_models)));
  const u32 g = call_from<kBody, at::GObj_Create>(cpu, {14, 15, 0});
  const u32 j = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, m)});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), j});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {g, at::fn_80175038, kModelLink, 0});
  call_from<kBody, at::lb_8000C0E8>(cpu, {j, 0, m});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll>(cpu, {j});
  const u32 shown = rt::read8(cpu, kState + state::shown_winner);
  const u32 kind = rt::read8(cpu, match_result::player(result, shown) + player::kind);
  // The part follows the shown winner's kind, except that end reasons 7 and 8 ask for the fixed
  // one.
  const u32 e =
      call_from<kBody, at::fn_80176BF0>(cpu, {j, kind, canceled(rt::read8(cpu, result + kEndReason)) ? 1u : 0u});
  rt::write32(cpu, kState + state::mark_jobj, e);
  const u32 a = material_anim(cpu, e);
  const u32 team = u8(call_from<kBody, at::Player_GetTeam>(cpu, {rt::read8(cpu, kState + state::shown_winner)}));
  // The type comes from winner_slot, while the kind and team come from shown_winner; in a team
  // match the two can be different players.
  const u32 winner_type =
      rt::read8(cpu, match_result::player(result, rt::read8(cpu, kState + state::winner_slot)) + player::slot_type);
  const u32 v = u8(call_from<kBody, at::gm_80160854>(
      cpu, {rt::read8(cpu, kState + state::shown_winner), team,
            rt::read8(cpu, result + match_result::team_match) == 1 ? 1u : 0u, winner_type}));
  // Colour v is on frame v + 1, so colour 2 uses frame 3.
  const f64 colour_frame = ppc::fadds(1.0, ppc::to_single(int_to_float<at::fn_80176F60>(cpu, 0, v, false)));
  // The colour is applied in three steps: hold its frame at rate 0, run the material animation
  // once so that the material takes the colour, then go back to frame 0 at rate 1. Rewinding
  // before the middle step would lose the colour.
  set_anim_frame<0>(cpu, a, colour_frame, 0.0);
  const u32 mark = rt::read32(cpu, kState + state::mark_jobj);
  call_from<kBody, at::TUL_MObjAnim>(cpu, {rt::read32(cpu, rt::read32(cpu, mark + 0x18) + 0x08)});
  set_anim_frame<1>(cpu, a, 0.0, 1.0);
  call_from<kBody, at::mn_8022F3D8, 0>(cpu, {rt::read32(cpu, kState + state::mark_jobj), 4, 128});
  call_from<kBody, at::mn_8022F3D8, 1>(cpu, {rt::read32(cpu, kState + state::mark_jobj), 5, 128});
  call_from<kBody, at::mn_8022F3D8, 2>(cpu, {rt::read32(cpu, kState + state::mark_jobj), 6, 128});
  call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_80176BCC, 0});
  // The root's first four children mark where the badges go, one per player slot, and their
  // translations are copied out in sibling order.
  u32 c = j != 0 ? rt::read32(cpu, j + tul_jobj::child) : 0;
  for (u32 i = 0; i < 4; ++i) {
    const u32 v3 = sp + 8 + 12 * i;
    if (c == 0) call_from<kBody, at::__assert, 0>(cpu, {kJointFile, 979, kJointExpression});
    if (v3 == 0) call_from<kBody, at::__assert, 1>(cpu, {kJointFile, 980, kVectorExpression});
    copy_vector(cpu, v3, c + tul_jobj::translate);
    c = c != 0 ? rt::read32(cpu, c + tul_jobj::next) : 0;
  }
  call_from<kBody, at::fn_80176D3C>(cpu, {sp + 8});
}

// Works out the winner for the state in r3. Without teams the shown winner is the winning slot.
// With teams it is the present member of the winning team with the lowest placement byte.
void fn_801771C0(Cpu& cpu) {
  const u32 s = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 result = rt::read32(cpu, s + state::match_end_ptr);
  rt::write8(cpu, s + state::winner_slot, u8(call_from<kBody, at::fn_80165418>(cpu, {result})));
  rt::write8(cpu, s + state::winner_team, u8(call_from<kBody, at::fn_801654A0>(cpu, {result})));
  if (rt::read8(cpu, result + match_result::team_match) != 1) {
    rt::write8(cpu, s + state::shown_winner, rt::read8(cpu, s + state::winner_slot));
    return;
  }
  const auto on_team = [&](u32 i) {
    const u32 entry = match_result::player(result, i);
    return rt::read8(cpu, entry + player::slot_type) != player::kAbsent &&
           rt::read8(cpu, entry + player::team) == rt::read8(cpu, s + state::winner_team);
  };
  const auto key = [&](u32 i) { return rt::read8(cpu, match_result::player(result, i) + player::placement); };
  for (u32 i = 0; i < 4; ++i) {
    if (!on_team(i)) continue;
    bool lowest = true;
    // Slots 1 and 3 with placements 2 and 0 show slot 3. The comparison is strict, so on equal
    // placements neither rules out the other and the lower slot is taken. If nobody is on the
    // team, shown_winner is left unchanged.
    for (u32 j = 0; j < 4 && lowest; ++j)
      if (j != i && on_team(j) && key(j) < key(i)) lowest = false;
    if (lowest) {
      rt::write8(cpu, s + state::shown_winner, u8(i));
      return;
    }
  }
}

// Sets up the screen from the enter data in r3. The order carries dependencies: the match pointer
// before anything that reads the result, the winner before the rumble, mark and voice calls, the
// archive before the camera, light and models, and the camera before the objects it draws.
void gm_Scene_Results_OnEnter(Cpu& cpu) {
  const u32 d = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::gm_Scene_Results_OnEnter));
  call_from<kBody, at::memzero>(cpu, {kState, kStateSize});
  rt::write8(cpu, kState + state::screen_step, 0);
  rt::write_bits(cpu, kState, state::flags, 0, 1, 0);
  // This points into the enter data and copies nothing, so that data must stay in place for as
  // long as the screen reads the result.
  rt::write32(cpu, kMatchEndPtr, d + kEnterMatchEnd);
  // The top two bits of the enter data's first byte become state flags 4 and 5; fn_80176A6C reads
  // flag 5 to choose the camera's link mask.
  rt::write_bits(cpu, kState, state::flags, 4, 1, rt::read_bits(cpu, d, 0, 0, 1, false));
  rt::write_bits(cpu, kState, state::flags, 5, 1, rt::read_bits(cpu, d, 0, 1, 1, false));
  if (canceled(rt::read8(cpu, shown_result(cpu) + kEndReason))) {
    // With two pages, ids 0 and 1, the bonus page 2 lies past the last one. Otherwise there are
    // three.
    rt::write8(cpu, kState + state::page_count, 2);
  } else {
    rt::write8(cpu, kState + state::page_count, 3);
    if (rt::read8(cpu, shown_result(cpu) + kResultKind) == kAllPagesKind)
      for (u32 s = 0; s < 4; ++s) rt::write8(cpu, panel_at(s) + panel::page, kBonusPage);
  }
  // A nonzero answer leaves the four bonus lists empty, and fn_80174284 is not called for the
  // players.
  if (call_from<kBody, at::fn_801701B8>(cpu) != 0) {
    for (u32 s = 0; s < 4; ++s) {
      rt::write8(cpu, at::lbl_8046E190 + page_list::kSize * s, kBonusPage);
      rt::write8(cpu, at::lbl_8046E190 + page_list::kSize * s + page_list::row_count, 0);
    }
  } else {
    for (u32 s = 0; s < 4; ++s) {
      rt::write8(cpu, at::lbl_8046E190 + page_list::kSize * s, kBonusPage);
      const u32 n = call_from<kBody, at::fn_80174284>(cpu, {s});
      // Two entries per bonus, name and value, plus the first row and the final entry that is not
      // drawn: 3 bonuses give 8. The count is kept in a byte, which has room for 126 bonuses.
      rt::write8(cpu, at::lbl_8046E190 + page_list::kSize * s + page_list::row_count, u8(n * 2 + 2));
    }
  }
  call_from<kBody, at::fn_801771C0>(cpu, {kState});
  const u32 w = rt::read8(cpu, kState + state::shown_winner);
  const u32 winner = match_result::player(shown_result(cpu), w);
  if (rt::read8(cpu, winner + player::slot_type) == 0 && !canceled(rt::read8(cpu, shown_result(cpu) + kEndReason)) &&
      rt::read_bits(cpu, winner, kCostumeByte, kRumbleBit, 1, false) != 0)
    call_from<kBody, at::lb_80014574>(cpu, {rt::read8(cpu, kState + state::shown_winner), 3, 32, 0});
  call_from<kBody, at::un_802FF1B4>(cpu);
  clear_float_args_flag(cpu);
  // The load takes pairs of destination and symbol name, closed by a 0, and writes the two found
  // addresses into the state, where they are checked next.
  rt::write32(cpu, at::lbl_804D65B8,
              call_from<kBody, at::lbArchive_80016DBC>(cpu, {kDataFile, kState + state::screen_data, kDataSymbol,
                                                             kState + state::screen_models, kModelsSymbol, 0}));
  if (rt::read32(cpu, kState + state::screen_data) == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport, 0>(cpu, {kMissingSymbol, kDataFile});
  }
  if (rt::read32(cpu, kState + state::screen_models) == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport, 1>(cpu, {kMissingSymbol, kDataFile});
  }
  call_from<kBody, at::fn_80176A6C>(cpu);
  const u32 light = call_from<kBody, at::GObj_Create, 0>(cpu, {11, 3, 0});
  if (light == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport, 2>(cpu, {kNoLightObject});
    call_from<kBody, at::__assert, 0>(cpu, {kSourceFile, 1676, kAssertCondition});
  }
  // The light's description is the third pointer of the screen data, after the model and the
  // camera.
  const u32 lobj =
      call_from<kBody, at::lb_80011AC4>(cpu, {rt::read32(cpu, rt::read32(cpu, kState + state::screen_data) + 8)});
  if (lobj == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport, 3>(cpu, {kNoLight});
    call_from<kBody, at::__assert, 1>(cpu, {kSourceFile, 1679, kAssertCondition});
  }
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {light, rt::read8(cpu, at::TUL_GObj_LightKind), lobj});
  // Link 10 is among the bits of the camera's full mask, so the light reaches the models drawn on
  // link 11.
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {light, at::TUL_GObj_LObjCallback, 10, 0});
  const u32 proc = call_from<kBody, at::GObj_Create, 1>(cpu, {14, 15, 0});
  rt::write32(cpu, kState + state::panel_proc_gobj, proc);
  if (proc == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport, 4>(cpu, {kNoProcObject});
    call_from<kBody, at::__assert, 2>(cpu, {kSourceFile, 1698, kAssertCondition});
  }
  call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {proc, at::fn_80179350, 0});
  call_from<kBody, at::fn_80176F60>(cpu);
  call_from<kBody, at::fn_8017AA78>(cpu, {d + kEnterModelSceneArgs});
  call_from<kBody, at::fn_8017A004>(cpu);
  if (!canceled(rt::read8(cpu, shown_result(cpu) + kEndReason))) {
    // The kind is sign-extended, so a byte of 0xFF is passed on as -1, not 255.
    const u32 kind = u32(i8(rt::read8(cpu, match_result::player(shown_result(cpu), w) + player::kind)));
    call_from<kBody, at::lbAudioAx_80023F28>(cpu, {call_from<kBody, at::fn_80160400>(cpu, {kind})});
  }
  for (u32 s = 0; s < 4; ++s) {
    const u32 entry = match_result::player(shown_result(cpu), s);
    if (rt::read8(cpu, entry + player::slot_type) == player::kAbsent) continue;
    call_from<kBody, at::fn_8017A9B4>(cpu, {s});
    const u32 kind = u32(i8(rt::read8(cpu, entry + player::kind)));
    // Bits count from the top: a byte of 0x0E has 000011 as its top six bits, costume 3, and its
    // rumble bit is set.
    const u32 costume = u32(rt::read_bits(cpu, entry, kCostumeByte, 0, 6, false));
    // Both results are kept in the player's panel; panels of absent players keep the zeros from
    // the start of the scene.
    rt::write32(cpu, panel_at(s) + panel::model_arg, call_from<kBody, at::fn_8017A67C>(cpu, {kind, costume, s}));
    rt::write32(cpu, panel_at(s) + panel::model_arg2, call_from<kBody, at::fn_8017A318>(cpu, {s}));
  }
}

void gm_Scene_Results_OnExit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::fn_801701AC>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kWord = rt::return_kind::r3;

// Binds guest addresses to the bodies above and must stay sorted by address; the assertion after
// the table rejects an entry out of order at compile time. fn_80176BCC and fn_80176D18 share one
// body.
constexpr Port kPorts[] = {
    {at::fn_80174274, fn_80174274, kWord},
    {at::fn_80174284, fn_80174284, kWord},
    {at::fn_80174338, interface_sound<1>, kNone},
    {at::fn_8017435C, interface_sound<0>, kNone},
    {at::fn_80174380, interface_sound<2>, kNone},
    {at::gm_WasMatchCanceled, gm_WasMatchCanceled, kWord},
    {at::fn_801743C4, fn_801743C4, kWord},
    {at::fn_80174468, fn_80174468, kNone},
    {at::fn_801748EC, fn_801748EC, kWord},
    {at::fn_80174920, fn_80174920, rt::return_kind::r3_byte},
    {at::fn_801749B8, fn_801749B8, kNone},
    {at::fn_80174A60, fn_80174A60, kWord},
    {at::fn_80174B4C, fn_80174B4C, kNone},
    {at::fn_80174FD0, fn_80174FD0, kNone},
    {at::fn_80175038, fn_80175038, kNone},
    {at::fn_8017507C, fn_8017507C, kNone},
    {at::fn_80175240, fn_80175240, kNone},
    {at::fn_8017556C, fn_8017556C, kNone},
    {at::fn_801756E0, fn_801756E0, kNone},
    {at::fn_80175880, fn_80175880, kNone},
    {at::fn_80175A94, fn_80175A94, kNone},
    {at::fn_80175C5C, fn_80175C5C, kNone},
    {at::fn_80175D34, fn_80175D34, kNone},
    {at::fn_80175DC8, fn_80175DC8, kNone},
    {at::fn_80176A6C, fn_80176A6C, kNone},
    {at::fn_80176BCC, animate_attached_joint, kNone},
    {at::fn_80176BF0, fn_80176BF0, kWord},
    {at::fn_80176D18, animate_attached_joint, kNone},
    {at::fn_80176D3C, fn_80176D3C, kNone},
    {at::fn_80176F60, fn_80176F60, kNone},
    {at::fn_801771C0, fn_801771C0, kNone},
    {at::gm_Scene_Results_OnEnter, gm_Scene_Results_OnEnter, kNone},
    {at::gm_Scene_Results_OnExit, gm_Scene_Results_OnExit, kNone},
};
static_assert(game::ascending(kPorts));

}  // namespace

// The bodies have internal linkage, so this is how the rest of the program reaches them: once
// registered, they are found by guest address.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmresult
