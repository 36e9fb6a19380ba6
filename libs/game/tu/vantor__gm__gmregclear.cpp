// The stage-clear tally after a single-player stage: the score carried in,
// the bonus components and the list of earned bonuses counted up on a model,
// and the final score the versus flow takes back once the player confirms.
#include "game/port.h"
#include "game/records/clear_tally.h"
#include "game/records/gobj.h"
#include "game/records/match_controller.h"
#include "game/records/tul_dobj.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_mobj.h"
#include "game/records/tul_text.h"
#include "game/records/tul_tobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_gm_gmregclear {
namespace {

namespace at {
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_8001204C = 0x8001204C;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lb_800122C8 = 0x800122C8;
constexpr u32 lb_800138CC = 0x800138CC;
constexpr u32 lb_800138D8 = 0x800138D8;
constexpr u32 lb_800138EC = 0x800138EC;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 Camera_8002F7AC = 0x8002F7AC;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 fn_801689E4 = 0x801689E4;
constexpr u32 fn_80168A6C = 0x80168A6C;
constexpr u32 fn_80168F2C = 0x80168F2C;
constexpr u32 fn_80168F7C = 0x80168F7C;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_8016B774 = 0x8016B774;
constexpr u32 fn_8016F140 = 0x8016F140;
constexpr u32 fn_8016F160 = 0x8016F160;
constexpr u32 fn_8016F180 = 0x8016F180;
constexpr u32 fn_8016F1F0 = 0x8016F1F0;
constexpr u32 fn_8016F344 = 0x8016F344;
constexpr u32 fn_8016F39C = 0x8016F39C;
constexpr u32 fn_8016F548 = 0x8016F548;
constexpr u32 fn_8016F740 = 0x8016F740;
constexpr u32 fn_8016F870 = 0x8016F870;
constexpr u32 fn_8016F9A8 = 0x8016F9A8;
constexpr u32 fn_8016FAD4 = 0x8016FAD4;
constexpr u32 fn_8016FFD4 = 0x8016FFD4;
constexpr u32 fn_801701C0 = 0x801701C0;
constexpr u32 fn_80171A88 = 0x80171A88;
constexpr u32 fn_8017F008 = 0x8017F008;
constexpr u32 fn_8017F09C = 0x8017F09C;
constexpr u32 fn_8017F14C = 0x8017F14C;
constexpr u32 fn_8017F1B8 = 0x8017F1B8;
constexpr u32 fn_8017F294 = 0x8017F294;
constexpr u32 fn_8017F2A4 = 0x8017F2A4;
constexpr u32 fn_8017F47C = 0x8017F47C;
constexpr u32 fn_8017F608 = 0x8017F608;
constexpr u32 fn_8017FA1C = 0x8017FA1C;
constexpr u32 fn_8017FBA4 = 0x8017FBA4;
constexpr u32 fn_8017FE54 = 0x8017FE54;
constexpr u32 fn_8017FF1C = 0x8017FF1C;
constexpr u32 fn_801803FC = 0x801803FC;
constexpr u32 fn_80180630 = 0x80180630;
constexpr u32 fn_80180AC0 = 0x80180AC0;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A36C0 = 0x801A36C0;
constexpr u32 Ground_801C1DD4 = 0x801C1DD4;
constexpr u32 Ground_801C1DE4 = 0x801C1DE4;
constexpr u32 grPushOn_80219204 = 0x80219204;
constexpr u32 un_802FF128 = 0x802FF128;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_AObjSetCurrentFrame = 0x8036533C;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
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
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
constexpr u32 lbl_803B7C18 = 0x803B7C18;
constexpr u32 TUL_PadMasterStatus = 0x804C1FAC;
constexpr u32 lbl_80472D28 = 0x80472D28;
constexpr u32 lbl_804D65C0 = 0x804D65C0;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

namespace tally = clear_tally;
namespace mc = match_controller;
namespace text = tul_text;
constexpr u32 kD = at::lbl_80472D28;
// The record header states the tally's address too; this stops the build if the two ever differ.
static_assert(kD == tally::kAddress);

// Rules bits of the controller's rules copy (byte, mask: big-endian bit order).
constexpr u32 kRulesBit7 = 0, kRulesBit7Mask = 0x01;
// Bits are numbered from the top of byte 0. Bit 38 is 4 * 8 + 6, so it sits in byte 4 under mask
// 0x80 >> 6 = 0x02, and bit 39 is the next one down, 0x01.
constexpr u32 kRulesBit38 = 4, kRulesBit38Mask = 0x02;
constexpr u32 kRulesBit39 = 4, kRulesBit39Mask = 0x01;
constexpr u32 kStartRulesBit9 = 1, kStartRulesBit9Mask = 0x40;

// Match result block fields
constexpr u32 kResultStageValue = 0x66;  // u16, handed back at the end
constexpr u32 kResultBlockCount = 0x98;  // s32, component B

// Guest texts and data by address
constexpr u32 kFormatBare = 0x804D4060, kFormatWord = 0x804D4064, kFormatSplit = 0x804D4068;
constexpr u32 kFormatNegative = 0x804D4058, kFormatPrefixed = 0x804D4080, kPrefix = 0x804D4088;
constexpr u32 kAssertFile = 0x804D4070, kAssertText = 0x804D4078;
constexpr u32 kRowFormat = 0x803D8C24, kTotalFormat = 0x803D8C30;
constexpr u32 kListTextsUS = 0x803D8BF8, kListTextsOther = 0x803D8C18, kListTextsData = 0x803D8C04;
constexpr u32 kTallyTextsUS = 0x803D8CB0, kTallyTextsOther = 0x803D8CCC, kTallyTextsData = 0x803D8CBC;
constexpr u32 kJointIndices = 0x803D8B88;
constexpr u32 kNoGObjReport = 0x803D8C40, kNoJointReport = 0x803D8C80;
constexpr u32 kSourceFile = 0x803D8C70, kVozazMessage = 0x803B7C20;
constexpr u32 kDataFile = 0x803D8B9C, kDataSymbol = 0x803D8BA8, kMissingSymbol = 0x803D8BC4;

constexpr u32 kShownCount = 59;  // change frames before a component shows in full
constexpr u32 kListRows = 7;
constexpr u32 kJointHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kPadEntry = 68, kPadTriggered = 0x08;
constexpr u32 kSkipButton = 0x100, kConfirmButton = 0x1000;
// Each mask joins two button bits, and the callers test for a non-zero result, so either button is
// enough.
constexpr u32 kListForward = 0x20004, kListBack = 0x10008;
constexpr i32 kScoreCap = 999999999;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 word(Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
u32 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
// The halfword is sign-extended and then carried as u32, so 0xFFFF becomes 0xFFFFFFFF and
// multiplies as -1.
u32 s16_at(Cpu& cpu, u32 addr) { return u32(i32(i16(rt::read16(cpu, addr)))); }
f64 single(f64 x) { return ppc::to_single(x); }
// The guest's single constants by their bits (0.09 is not the nearest single).
f64 one_tenth() { return ppc::single_to_double(0x3DCCCCCD); }
f64 scale_0065() { return ppc::single_to_double(0x3D851EB8); }
f64 scale_009() { return ppc::single_to_double(0x3DB851EB); }
f64 scale_008() { return ppc::single_to_double(0x3DA3D70A); }
f64 score_drop() { return ppc::single_to_double(0x41F4CCCD); }  // 30.6
f64 effect_rate() { return ppc::single_to_double(0x3CB851EC); }
f64 effect_start() { return ppc::single_to_double(0x3E333333); }
f64 fade_step() { return ppc::single_to_double(0x3D4CCCCD); }
// Negating in unsigned arithmetic avoids signed overflow; 0x80000000 comes back unchanged.
u32 abs32(u32 x) { return i32(x) < 0 ? 0u - x : x; }

// The text operations of the counters, each site numbered within its caller.
template <u32 K>
u32 make_text(Cpu& cpu) {
  return call_from<kBody, at::TUL_SisLib_803A6754, K>(cpu, {0, 0});
}
template <u32 K>
void drop_text(Cpu& cpu, u32 t) {
  call_from<kBody, at::TUL_SisLib_803A5CC4, K>(cpu, {t});
}
// A line printed at the origin into a text; the line's index.
template <u32 K>
u32 format_text(Cpu& cpu, u32 t, u32 format, std::initializer_list<u32> words) {
  // The two float arguments place the line at the origin of the text. The words for the format
  // follow the text and format in r3 and r4, starting at r5.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  cpu.regs.gpr[3] = t;
  cpu.regs.gpr[4] = format;
  u32 n = 5;
  for (const u32 w : words) cpu.regs.gpr[n++] = w;
  clear_float_args_flag(cpu);
  return call_from<kBody, at::TUL_SisLib_803A6B98, K>(cpu);
}
template <u32 K>
void scale_text(Cpu& cpu, u32 t, u32 line, f64 x, f64 y) {
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  call_from<kBody, at::TUL_SisLib_803A7548, K>(cpu, {t, line});
}
template <u32 K>
bool joint_hidden(Cpu& cpu, u32 joint) {
  return (call_from<kBody, at::TUL_JObjGetFlags, K>(cpu, {joint}) & kJointHidden) != 0;
}
template <u32 K>
void set_joint_flags(Cpu& cpu, u32 joint) {
  call_from<kBody, at::TUL_JObjSetFlagsAll, K>(cpu, {joint, kJointHidden});
}
template <u32 K>
void clear_joint_flags(Cpu& cpu, u32 joint) {
  call_from<kBody, at::TUL_JObjClearFlagsAll, K>(cpu, {joint, kJointHidden});
}
// A text placed at (x, -y - dy, z) shifted right by dx.
void place_text(Cpu& cpu, u32 t, f64 dx, f64 dy, f64 x, f64 y, f64 z) {
  // Joint heights grow upward and text heights grow downward, so y changes sign before dy moves
  // the text further down. A joint at (-10, 5) with dx 6.5 and dy 33.5 puts the text at (-3.5,
  // -38.5).
  store_f32(cpu, t + text::pos_x, ppc::fadds(dx, x));
  store_f32(cpu, t + text::pos_y, ppc::fsubs(ppc::fneg(y), dy));
  store_f32(cpu, t + text::pos_z, z);
}
// The mode mask and the match result block, asked afresh before each bonus query.
struct BonusQuery {
  u32 block, mask;
};
template <u32 K>
BonusQuery fresh_query(Cpu& cpu) {
  // The mask is fetched before the block, so the guest calls happen in that order, and only its
  // low byte is used.
  const u32 mask = call_from<kBody, at::fn_8017F008, K>(cpu) & 0xFF;
  return {call_from<kBody, at::gm_8016B774, K>(cpu), mask};
}
u32 controller(Cpu& cpu) { return call_from<kBody, at::gmVs_GetSceneController>(cpu); }
bool controller_rules_bit(Cpu& cpu, u32 c, u32 at_byte, u32 mask) {
  return (byte(cpu, c + mc::rules + at_byte) & mask) != 0;
}

// Maps the value from fn_80171A88 to the mask that selects which bonuses may count: 1 gives 0x01,
// 2 gives 0x08 and 8 gives 0x40. A value of 0 wraps to a huge index after the subtraction and,
// like values above 8, gets 0xFD.
void fn_8017F008(Cpu& cpu) {
  static constexpr u32 kMasks[] = {0x01, 0x08, 0x04, 0x10, 0xFD, 0x80, 0x20, 0x40};
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 k = call_from<kBody, at::fn_80171A88>(cpu) - 1;
  r3(cpu) = k < 8 ? kMasks[k] : 0xFD;
}

// Computes component A, the remaining clock seconds times multiplier A; 90 seconds at 100 give
// 9000. It is 0 unless rules bit 38 is on, and also 0 for kind 3, for kind 1 that did not start
// from zero, or with rules bit 7 on. Multiplier A and the kind flags must be set before this runs.
void fn_8017F09C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  u32 c = call_from<kBody, at::gmVs_GetSceneController, 0>(cpu);
  r3(cpu) = 0;
  if (!controller_rules_bit(cpu, c, kRulesBit38, kRulesBit38Mask)) return;
  c = call_from<kBody, at::gmVs_GetSceneController, 1>(cpu);
  // The second controller call left its pointer in r3, so the zero result has to be stored again
  // before the early returns below.
  r3(cpu) = 0;
  if (byte(cpu, kD + tally::kind3) != 0) return;
  if (byte(cpu, kD + tally::kind1) != 0 && byte(cpu, kD + tally::kind1_from_zero) == 0) return;
  if (controller_rules_bit(cpu, c, kRulesBit7, kRulesBit7Mask)) return;
  const u32 p = word(cpu, c + mc::clock_seconds) * s16_at(cpu, kD + tally::multiplier_a);
  // A product that is negative as a signed number counts as 0.
  r3(cpu) = i32(p) > 0 ? p : 0;
}

// Computes component B from the count in the match result block that r3 points to, if rules bit 39
// is on. The count is capped at 9999 before the multiplication: 12 gives 1200 at multiplier 100,
// and 20000 gives 999900.
void fn_8017F14C(Cpu& cpu) {
  const u32 block = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = controller(cpu);
  r3(cpu) = 0;
  if (!controller_rules_bit(cpu, c, kRulesBit39, kRulesBit39Mask)) return;
  i32 v = s32_at(cpu, block + kResultBlockCount);
  if (v > 9999) v = 9999;
  r3(cpu) = u32(v) * s16_at(cpu, kD + tally::multiplier_b);
}

// Goes through 256 bonus numbers, passes those that qualify to fn_8016F140, and then returns the
// sum for the whole set. fn_80180630 stores that result as component C.
void fn_8017F1B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 i = 0; i < 256; ++i) {
    const i32 k = i32(call_from<kBody, at::fn_8016F1F0>(cpu, {i}));
    // Values above 214 are tested against the match result block through fn_801701C0, the others
    // through fn_8016F160. In both cases the bonus is skipped first if its own mask shares no bit
    // with the current one.
    if (k > 214) {
      const u32 m = call_from<kBody, at::fn_8017F008, 0>(cpu) & 0xFF;
      if ((call_from<kBody, at::fn_8016F180, 0>(cpu, {i}) & m) == 0) continue;
      const u32 b = call_from<kBody, at::gm_8016B774, 0>(cpu);
      if (call_from<kBody, at::fn_801701C0>(cpu, {b, 0, i}) != 0) call_from<kBody, at::fn_8016F140, 0>(cpu, {i});
    } else {
      const u32 m = call_from<kBody, at::fn_8017F008, 1>(cpu) & 0xFF;
      if ((call_from<kBody, at::fn_8016F180, 1>(cpu, {i}) & m) == 0) continue;
      if (call_from<kBody, at::fn_8016F160>(cpu, {0, i}) != 0) call_from<kBody, at::fn_8016F140, 1>(cpu, {i});
    }
  }
  const u32 m = call_from<kBody, at::fn_8017F008, 2>(cpu) & 0xFF;
  const u32 b = call_from<kBody, at::gm_8016B774, 1>(cpu);
  // Nothing follows this call, so its result stays in r3 and becomes the return value. It has to
  // come after the loop so that the sum reflects the bonuses marked there.
  call_from<kBody, at::fn_8016FFD4>(cpu, {b, m, 0});
}

void fn_8017F294(Cpu& cpu) { r3(cpu) = word(cpu, kD + tally::final_score); }

// Creates the list's texts into the block at p: word 0 is the text that holds the values, words 1
// to 7 are the row texts. The remembered values that fn_8017F47C compares against begin right
// after them, at 0x20.
void fn_8017F2A4(Cpu& cpu) {
  const u32 p = r3(cpu);
  const f64 x = cpu.regs.fpr[1].ps0, y = cpu.regs.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  // Text set 3 is used here for the canvas, the language data and the texts, apart from set 0 that
  // the rest of the tally uses.
  const u32 c = call_from<kBody, at::TUL_SisLib_803A611C>(cpu, {3, 0, 9, 13, 0, 20, 0, 19});
  if (call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu) != 0)
    call_from<kBody, at::TUL_SisLib_803A62A0, 0>(cpu, {3, kListTextsUS, kListTextsData});
  else
    call_from<kBody, at::TUL_SisLib_803A62A0, 1>(cpu, {3, kListTextsOther, kListTextsData});
  rt::write32(cpu, p, call_from<kBody, at::TUL_SisLib_803A6754>(cpu, {3, c}));
  rt::write8(cpu, word(cpu, p) + text::base_proportional, 1);
  store_f32(cpu, word(cpu, p) + text::base_char_scale_x, single(0.56));
  store_f32(cpu, word(cpu, p) + text::base_char_scale_y, single(0.6));
  rt::write8(cpu, word(cpu, p) + text::base_align, 2);
  // The value column lies 281 to the right of the row texts; fn_80180630 passes 264, which puts it
  // at 545.
  const f64 lx = ppc::fadds(x, 281.0);
  for (u32 k = 0; k < kListRows; ++k) {
    const f64 row = ppc::fmuls(32.0, int_to_float<at::fn_8017F2A4>(cpu, 0, k, true));
    // Rows are 32 * 0.6 = 19.2 apart, so from a y of 211 the second row is at about 230.2. The sum
    // is one fused multiply-add, which rounds once.
    const f64 yk = ppc::fmadds(single(0.6), row, y);
    set_fpr(cpu.regs, 1, x);
    set_fpr(cpu.regs, 2, yk);
    set_fpr(cpu.regs, 3, 0.0);
    set_fpr(cpu.regs, 4, 2.0);
    set_fpr(cpu.regs, 5, 2.0);
    const u32 r = call_from<kBody, at::TUL_SisLib_803A5ACC>(cpu, {3, 0});
    rt::write32(cpu, p + 4 + 4 * k, r);
    store_f32(cpu, r + text::base_char_scale_x, single(0.56));
    store_f32(cpu, r + text::base_char_scale_y, single(0.6));
    rt::write8(cpu, r + text::base_proportional, 1);
    set_fpr(cpu.regs, 1, lx);
    set_fpr(cpu.regs, 2, ppc::fadds(yk, -12.0));
    clear_float_args_flag(cpu);
    call_from<kBody, at::TUL_SisLib_803A6B98, 0>(cpu, {word(cpu, p), kRowFormat});
  }
  set_fpr(cpu.regs, 1, lx);
  // Seven rows of 19.2 make 134.4; the extra 9 sets the total a little apart from the last row.
  set_fpr(cpu.regs, 2, ppc::fadds(ppc::fadds(y, single(134.4)), 9.0));
  clear_float_args_flag(cpu);
  call_from<kBody, at::TUL_SisLib_803A6B98, 1>(cpu, {word(cpu, p), kTotalFormat});
}

// One value line of the list's value text; a negative value shows its magnitude
// after the negative sign.
template <u32 K>
void write_value_line(Cpu& cpu, u32 t, u32 line, u32 w) {
  // The flag is cleared once ahead of both branches, since either one makes a variadic call. The
  // odd and even site numbers keep the two calls apart for each K.
  clear_float_args_flag(cpu);
  if (i32(w) >= 0)
    call_from<kBody, at::TUL_SisLib_803A70A0, 2 * K>(cpu, {t, line, kFormatWord, w});
  else
    call_from<kBody, at::TUL_SisLib_803A70A0, 2 * K + 1>(cpu, {t, line, kFormatNegative, kFormatBare, 0u - w});
}

// Fills the list rows from the bonus number in r4 onward, refreshes the changed value lines and
// the total, and returns the first earned bonus found from the start number. scroll_list writes
// that result back into the window, which turns a plain window + 1 into the number of an earned
// bonus.
void fn_8017F47C(Cpu& cpu) {
  const u32 t = r3(cpu), start = cpu.regs.gpr[4] & 0xFFFF;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  BonusQuery q = fresh_query<0>(cpu);
  call_from<kBody, at::fn_8016F39C>(cpu, {t + 4, q.block, kListRows, start, q.mask, 0});
  // The starting value of -999 cannot equal a real bonus number, so the first pass does not stop
  // on the repeat test.
  u32 prev = u32(-999), s = start;
  for (u32 i = 0; i < kListRows; ++i) {
    q = fresh_query<1>(cpu);
    const u32 f = call_from<kBody, at::fn_8016F548, 0>(cpu, {q.block, s & 0xFFFF, q.mask, 0});
    q = fresh_query<2>(cpu);
    const u32 g = call_from<kBody, at::fn_8016FAD4>(cpu, {q.block, f, q.mask, 0});
    // The row loop ends early when the lookup gives a negative number or the same bonus twice,
    // which happens when fewer than seven are left. The value g was already fetched by then but is
    // not used.
    if (f == prev || i32(f) < 0) break;
    const u32 remembered = t + 0x20 + 4 * i;
    // Rewriting a text line is skipped while its value is unchanged. The remembered values start
    // at 0 from the clearing in fn_80180630.
    if (word(cpu, remembered) != g) {
      write_value_line<0>(cpu, word(cpu, t), i, g);
      rt::write32(cpu, remembered, g);
    }
    // The next search starts one past the bonus just listed, so gaps between earned numbers are
    // jumped over.
    s = f + 1;
    prev = f;
  }
  q = fresh_query<3>(cpu);
  const u32 total = call_from<kBody, at::fn_8016FFD4>(cpu, {q.block, q.mask, 0});
  write_value_line<1>(cpu, word(cpu, t), kListRows, total);
  q = fresh_query<4>(cpu);
  // This repeats the first search of the loop purely for its result, which is left in r3 as the
  // return value.
  call_from<kBody, at::fn_8016F548, 1>(cpu, {q.block, start, q.mask, 0});
}

// The box of a component's label text.
void label_text_args(Cpu& cpu) {
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  set_fpr(cpu.regs, 3, 0.0);
  set_fpr(cpu.regs, 4, 6.0);
  set_fpr(cpu.regs, 5, 300.0);
}

// A component's value text remade on a change frame; the short form shows at
// once, the long one splits the value into quotient and multiplier first.
void fn_8017F608(Cpu& cpu) {
  // Three stages follow: missing labels are created, changed values are rewritten, and the texts
  // are then placed from the component joint. Placement runs on each call, even without a change,
  // so the texts follow the joint as it animates.
  const u32 d = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 offset = sp + 56, placed = sp + 68;
  copy_words(cpu, offset, at::lbl_803B7C18, 12);
  // A zero text pointer means the label was not made yet. The tally is cleared at set-up, so each
  // label is created on the first call and kept afterwards.
  if (word(cpu, d + tally::label_a_text) == 0) {
    label_text_args(cpu);
    rt::write32(cpu, d + tally::label_a_text, call_from<kBody, at::TUL_SisLib_803A5ACC, 0>(cpu, {0, 0}));
    call_from<kBody, at::TUL_SisLib_803A6368, 0>(cpu, {word(cpu, d + tally::label_a_text), 2});
  }
  if (word(cpu, d + tally::label_b_text) == 0) {
    label_text_args(cpu);
    rt::write32(cpu, d + tally::label_b_text, call_from<kBody, at::TUL_SisLib_803A5ACC, 1>(cpu, {0, 0}));
    // Label B picks string 4 for kind 1, where component B's value text is never made, and string
    // 3 otherwise.
    const u32 k = byte(cpu, d + tally::kind1) != 0 ? 4 : 3;
    call_from<kBody, at::TUL_SisLib_803A6368, 1>(cpu, {word(cpu, d + tally::label_b_text), k});
  }
  // The shown value starts at 0xFFFFFFFF, so even a component of 0 counts as changed and gets
  // drawn. The block repeats on each call until the shown value is set equal to the component.
  if (word(cpu, d + tally::component_a) != word(cpu, d + tally::shown_a)) {
    rt::write32(cpu, d + tally::frames_a, word(cpu, d + tally::frames_a) + 1);
    // The old text is dropped before its pointer is overwritten; otherwise nothing would refer to
    // it any more.
    if (const u32 old = word(cpu, d + tally::value_a_text); old != 0) drop_text<0>(cpu, old);
    rt::write32(cpu, d + tally::value_a_text, make_text<0>(cpu));
    const u32 t = word(cpu, d + tally::value_a_text);
    store_f32(cpu, t + text::pos_z, -10.0);
    rt::write8(cpu, t + text::base_align, 2);
    const u32 c = controller(cpu);
    // Apart from rules bit 38, these are the cases in which fn_8017F09C gives 0, so there is no
    // product to split. The fixed text is drawn once and the value is marked as shown at once.
    const bool short_form = byte(cpu, d + tally::kind3) != 0 ||
                            (byte(cpu, d + tally::kind1) != 0 && byte(cpu, d + tally::kind1_from_zero) == 0) ||
                            controller_rules_bit(cpu, c, kRulesBit7, kRulesBit7Mask);
    if (short_form) {
      const u32 n = format_text<0>(cpu, t, kFormatBare, {});
      scale_text<0>(cpu, t, n, one_tenth(), scale_0065());
      rt::write32(cpu, d + tally::shown_a, word(cpu, d + tally::component_a));
    } else if (s32_at(cpu, d + tally::frames_a) > i32(kShownCount)) {
      const u32 n = format_text<1>(cpu, t, kFormatWord, {word(cpu, d + tally::component_a)});
      scale_text<1>(cpu, t, n, one_tenth(), scale_0065());
      rt::write32(cpu, d + tally::shown_a, word(cpu, d + tally::component_a));
    } else {
      rt::write8(cpu, t + text::base_proportional, 1);
      const u32 m = s16_at(cpu, d + tally::multiplier_a);
      // The count shown is recovered by dividing the component by its multiplier, so it is not
      // stored separately. Set-up gives multiplier A a value of 100, 200 or 500, so the divisor is
      // not zero.
      const u32 n = format_text<2>(cpu, t, kFormatSplit, {ppc::divw(word(cpu, d + tally::component_a), m), m});
      scale_text<2>(cpu, t, n, scale_009(), scale_0065());
    }
  }
  // Component B follows the same pattern with its own counter and multiplier, but has no short
  // form.
  if (byte(cpu, d + tally::kind1) == 0 && word(cpu, d + tally::component_b) != word(cpu, d + tally::shown_b)) {
    rt::write32(cpu, d + tally::frames_b, word(cpu, d + tally::frames_b) + 1);
    if (const u32 old = word(cpu, d + tally::value_b_text); old != 0) drop_text<1>(cpu, old);
    rt::write32(cpu, d + tally::value_b_text, make_text<1>(cpu));
    const u32 t = word(cpu, d + tally::value_b_text);
    rt::write8(cpu, t + text::base_align, 2);
    if (s32_at(cpu, d + tally::frames_b) > i32(kShownCount)) {
      const u32 n = format_text<3>(cpu, t, kFormatWord, {word(cpu, d + tally::component_b)});
      scale_text<3>(cpu, t, n, one_tenth(), scale_0065());
      rt::write32(cpu, d + tally::shown_b, word(cpu, d + tally::component_b));
    } else {
      rt::write8(cpu, t + text::base_proportional, 1);
      const u32 m = s16_at(cpu, d + tally::multiplier_b);
      const u32 n = format_text<4>(cpu, t, kFormatSplit, {ppc::divw(word(cpu, d + tally::component_b), m), m});
      scale_text<4>(cpu, t, n, one_tenth(), scale_0065());
    }
  }
  // The offset copied at the top goes in, and the resulting point comes back in the stack slot for
  // the texts below.
  call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, d + tally::component_joint), offset, placed});
  const f64 x = f32_at(cpu, placed), y = f32_at(cpu, placed + 4), z = f32_at(cpu, placed + 8);
  if (const u32 t = word(cpu, d + tally::label_b_text); t != 0) {
    store_f32(cpu, t + text::pos_x, x);
    store_f32(cpu, t + text::pos_y, ppc::fneg(y));
    store_f32(cpu, t + text::pos_z, z);
  }
  // The component texts share that one point and differ in their shift: label A sits 6 below it,
  // value A 33.5 and value B 27.5.
  if (const u32 t = word(cpu, d + tally::label_a_text); t != 0) place_text(cpu, t, one_tenth(), 6.0, x, y, z);
  if (const u32 t = word(cpu, d + tally::value_a_text); t != 0) place_text(cpu, t, 6.5, 33.5, x, y, z);
  if (const u32 t = word(cpu, d + tally::value_b_text); t != 0) place_text(cpu, t, 6.5, 27.5, x, y, z);
}

// The final score counted toward its value one step a frame; whether its joint shows.
void fn_8017FA1C(Cpu& cpu) {
  // Returns 1 while the score joint is visible and 0 while it is hidden, which fn_8017FF1C uses to
  // decide on the counting effect.
  const u32 d = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 placed = cpu.regs.gpr[1] + 12;
  if (joint_hidden<0>(cpu, word(cpu, d + tally::score_joint))) {
    if (const u32 t = word(cpu, d + tally::score_text); t != 0) drop_text<0>(cpu, t);
    rt::write32(cpu, d + tally::score_text, 0);
    // Setting the shown score one below the running score guarantees a mismatch, so the text is
    // built again as soon as the joint becomes visible.
    rt::write32(cpu, d + tally::shown_score, word(cpu, d + tally::running_score) - 1);
    r3(cpu) = 0;
    return;
  }
  const u32 u = word(cpu, d + tally::final_score), v = word(cpu, at::lbl_804D65C0);
  const u32 r = word(cpu, d + tally::running_score);
  // Magnitudes are compared so that the count works downward too, when the bonuses lower the
  // score. From 1000 to 3000 with a step of 200, nine steps reach 2800; the remaining 200 is not
  // more than the step, so the tenth call lands on 3000 and marks the count as over.
  if (i32(abs32(u - r)) <= i32(abs32(v))) {
    rt::write32(cpu, d + tally::running_score, u);
    rt::write8(cpu, d + tally::count_over, 1);
  } else {
    rt::write32(cpu, d + tally::running_score, r + v);
    rt::write8(cpu, d + tally::count_over, 0);
  }
  // This also catches a running score that fn_8017FF1C moved straight to the final one when the
  // player skipped the count.
  if (word(cpu, d + tally::running_score) != word(cpu, d + tally::shown_score)) {
    if (const u32 t = word(cpu, d + tally::score_text); t != 0) drop_text<1>(cpu, t);
    rt::write32(cpu, d + tally::score_text, make_text<rt::kSoleSite>(cpu));
    const u32 t = word(cpu, d + tally::score_text);
    rt::write8(cpu, t + text::base_align, 2);
    const u32 n = format_text<rt::kSoleSite>(cpu, t, kFormatWord, {word(cpu, d + tally::running_score)});
    scale_text<rt::kSoleSite>(cpu, t, n, one_tenth(), scale_008());
    rt::write32(cpu, d + tally::shown_score, word(cpu, d + tally::running_score));
  }
  if (const u32 t = word(cpu, d + tally::score_text); t != 0) {
    // The text is placed again on each visible call, since the joint may have moved even when the
    // number did not change.
    call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, d + tally::score_joint), 0, placed});
    place_text(cpu, t, 16.0, score_drop(), f32_at(cpu, placed), f32_at(cpu, placed + 4), f32_at(cpu, placed + 8));
  }
  r3(cpu) = 1;
}

// The bonus total: the carried score, then the sum of the two components,
// then the total, scaled with the joint's parent.
void fn_8017FBA4(Cpu& cpu) {
  // Unlike the score, this text is rebuilt on each call while its joint is visible, because its
  // size follows the animated scale of the joint's parent.
  const u32 d = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 placed = cpu.regs.gpr[1] + 28;
  if (joint_hidden<rt::kSoleSite>(cpu, word(cpu, d + tally::total_joint))) {
    if (const u32 t = word(cpu, d + tally::total_text); t != 0) drop_text<0>(cpu, t);
    rt::write32(cpu, d + tally::total_text, 0);
    rt::write32(cpu, d + tally::shown_total, word(cpu, d + tally::bonus_total) - 1);
    return;
  }
  if (word(cpu, d + tally::bonus_total) != word(cpu, d + tally::shown_total)) {
    if (const u32 t = word(cpu, d + tally::total_text); t != 0) drop_text<1>(cpu, t);
    rt::write32(cpu, d + tally::total_text, make_text<0>(cpu));
    const u32 t = word(cpu, d + tally::total_text);
    const u32 n = format_text<0>(cpu, t, kFormatWord, {word(cpu, d + tally::bonus_total)});
    scale_text<0>(cpu, t, n, one_tenth(), scale_0065());
    rt::write32(cpu, d + tally::shown_total, word(cpu, d + tally::bonus_total));
  }
  // The parent is read and checked once for the x scale and again for the y scale. Both asserts
  // guard a read through a null parent.
  u32 parent = word(cpu, word(cpu, d + tally::total_joint) + tul_jobj::parent);
  if (parent == 0) call_from<kBody, at::__assert, 0>(cpu, {kAssertFile, 875, kAssertText});
  const f64 sx = f32_at(cpu, parent + tul_jobj::scale);
  parent = word(cpu, word(cpu, d + tally::total_joint) + tul_jobj::parent);
  if (parent == 0) call_from<kBody, at::__assert, 1>(cpu, {kAssertFile, 888, kAssertText});
  const f64 sy = f32_at(cpu, parent + tul_jobj::scale + 4);
  if (const u32 t = word(cpu, d + tally::total_text); t != 0) drop_text<2>(cpu, t);
  rt::write32(cpu, d + tally::total_text, make_text<1>(cpu));
  const u32 t = word(cpu, d + tally::total_text);
  rt::write8(cpu, t + text::base_align, 2);
  // The counter advances only on calls with the joint visible, so the sequence starts when the
  // total appears and not when the scene does.
  const i32 c = s32_at(cpu, d + tally::total_frames) + 1;
  rt::write32(cpu, d + tally::total_frames, u32(c));
  const u32 total = word(cpu, d + tally::bonus_total);
  u32 n = 0;
  // Calls 1 to 11 show the carried score, 12 to 31 the two components, and from 32 on the full
  // total. The middle sum leaves out component C and the stage bonus, which are part of the total
  // alone.
  if (c < 12)
    n = format_text<1>(cpu, t, kFormatPrefixed, {kPrefix, word(cpu, d + tally::carried_score)});
  else if (c < 32)
    n = format_text<2>(cpu, t, kFormatPrefixed,
                       {kPrefix, word(cpu, d + tally::component_a) + word(cpu, d + tally::component_b)});
  else if (i32(total) >= 0)
    n = format_text<3>(cpu, t, kFormatPrefixed, {kPrefix, total});
  else
    n = format_text<4>(cpu, t, kFormatWord, {total, total});
  // The base size is multiplied by the parent's scale on each axis, so a parent scaled to 0.5
  // halves the text.
  scale_text<1>(cpu, t, n, ppc::fmuls(one_tenth(), sx), ppc::fmuls(scale_0065(), sy));
  if (const u32 shown = word(cpu, d + tally::total_text); shown != 0) {
    call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, d + tally::total_joint), 0, placed});
    place_text(cpu, shown, 8.5, 31.0, f32_at(cpu, placed), f32_at(cpu, placed + 4), f32_at(cpu, placed + 8));
  }
}

// The screen object's draw hook: the frame captured, its fade and effect
// values from the tally's fade level and frame count.
void fn_8017FE54(Cpu& cpu) {
  const u32 x = word(cpu, r3(cpu) + tul_gobj::user_data);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  call_from<kBody, at::lb_800122C8>(cpu, {word(cpu, x + 0x1C), 0, 0, 1});
  // The fade level from 0 to 1 becomes a value from 1 to 121, which still fits the signed byte it
  // is narrowed to.
  const i32 n = float_to_int<at::fn_8017FE54>(cpu, 0, ppc::fmuls(120.0, f32_at(cpu, kD + tally::fade)));
  call_from<kBody, at::lb_800138D8>(cpu, {word(cpu, kD + tally::screen_gobj), u32(i32(i8(u8(n + 1))))});
  const f64 c = single(int_to_float<at::fn_8017FE54>(cpu, 0, word(cpu, kD + tally::frame_count), false));
  const u32 effect = x + 0x20;
  // The effect is 0.0225 * frames - 0.175, cut to 0 below 0.05 and to 1 above 1. Frame 9 gives
  // 0.0275 and so 0, frame 20 gives 0.275, and frame 53 gives 1.0175 and so 1.
  store_f32(cpu, effect, ppc::fmsubs(effect_rate(), c, effect_start()));
  if (f32_at(cpu, effect) < fade_step()) store_f32(cpu, effect, 0.0);
  if (f32_at(cpu, effect) > 1.0) store_f32(cpu, effect, 1.0);
}

// The buttons slot 0's port pressed this frame, from both button maps (low words).
template <u32 K>
u32 list_buttons(Cpu& cpu) {
  u32 p = call_from<kBody, at::Player_GetPadPort, 2 * K>(cpu, {0}) & 0xFF;
  call_from<kBody, at::gm_GetButtonsTriggered, K>(cpu, {p});
  // A 64-bit result has its low half in r4. It is saved here because the next two calls overwrite
  // the register.
  const u32 t = cpu.regs.gpr[4];
  p = call_from<kBody, at::Player_GetPadPort, 2 * K + 1>(cpu, {0}) & 0xFF;
  call_from<kBody, at::gm_801A36C0, K>(cpu, {p});
  return t | cpu.regs.gpr[4];
}

// The list window: its rows, the automatic scroll every 30 frames until it
// settles, and slot 0's buttons moving it by one earned bonus.
void scroll_list(Cpu& cpu, u32 d) {
  // The frame count is read once for the scroll timing. The window is read again for each query,
  // as it can change along the way.
  const u32 f = word(cpu, d + tally::frame_count);
  const auto window = [&] { return u32(rt::read16(cpu, d + tally::window)); };
  const auto settle = [&] {
    rt::write8(cpu, d + tally::window_settled, 1);
    rt::write32(cpu, d + tally::settled_frame, word(cpu, d + tally::frame_count));
  };
  // This comes first because it settles the window on the number of an earned bonus, which the
  // queries below then start from.
  rt::write16(cpu, d + tally::window,
              u16(call_from<kBody, at::fn_8017F47C>(cpu, {d + tally::list_texts, window()})));
  BonusQuery q = fresh_query<0>(cpu);
  // Seven rows fit, so a result below 8 means nothing lies beyond the last row and the marker for
  // more is hidden. The marker for earlier rows is hidden when the search backward gives a
  // negative number.
  rt::write8(cpu, d + tally::hide_more,
             i32(call_from<kBody, at::fn_8016F9A8, 0>(cpu, {q.block, window(), q.mask, 0})) < 8 ? 1 : 0);
  q = fresh_query<1>(cpu);
  rt::write8(cpu, d + tally::hide_earlier,
             i32(call_from<kBody, at::fn_8016F870, 0>(cpu, {q.block, window(), q.mask, 0})) < 0 ? 1 : 0);
  // The division rounds down, so the test holds for multiples of 30. The caller starts at frame
  // 42, which makes frame 60 the first automatic step. Once fewer than 8 bonuses remain from the
  // window on, the scroll settles instead of moving.
  if (ppc::divwu(f, 30) * 30 == f && byte(cpu, d + tally::window_settled) == 0) {
    q = fresh_query<2>(cpu);
    const u32 w = window();
    if (i32(call_from<kBody, at::fn_8016F9A8, 1>(cpu, {q.block, w, q.mask, 0})) < 8)
      settle();
    else
      rt::write16(cpu, d + tally::window, u16(w + 1));
  }
  if ((list_buttons<0>(cpu) & kListForward) != 0) {
    q = fresh_query<3>(cpu);
    // Moving forward needs a further bonus and more than seven from the window on, so the last
    // page stays full. Either failed test leaves the window and the automatic scroll as they were.
    if (i32(call_from<kBody, at::fn_8016F740, 0>(cpu, {q.block, window(), q.mask, 0})) <= 0) return;
    q = fresh_query<4>(cpu);
    if (i32(call_from<kBody, at::fn_8016F9A8, 2>(cpu, {q.block, window(), q.mask, 0})) <= 7) return;
    q = fresh_query<5>(cpu);
    rt::write16(cpu, d + tally::window, u16(call_from<kBody, at::fn_8016F740, 1>(cpu, {q.block, window(), q.mask, 0})));
    // A move by the player also settles the window, so the automatic scroll does not take it over
    // again.
    settle();
  } else if ((list_buttons<1>(cpu) & kListBack) != 0) {
    q = fresh_query<6>(cpu);
    if (i32(call_from<kBody, at::fn_8016F870, 1>(cpu, {q.block, window(), q.mask, 0})) < 0) return;
    q = fresh_query<7>(cpu);
    rt::write16(cpu, d + tally::window, u16(call_from<kBody, at::fn_8016F870, 2>(cpu, {q.block, window(), q.mask, 0})));
    settle();
  }
}

// The first human player (slot order) holding `button` on its pad, if any.
template <u32 K>
bool human_pressed(Cpu& cpu, u32 button) {
  // Slot type 0 is the human one; the other types are skipped before their port is asked for.
  for (u32 k = 0; k < 6; ++k) {
    if (call_from<kBody, at::Player_GetPlayerSlotType, K>(cpu, {k}) != 0) continue;
    // Sites 0 to 3 of this call belong to the two uses of list_buttons in the same caller, hence
    // the offset of 4.
    const u32 p = call_from<kBody, at::Player_GetPadPort, 4 + K>(cpu, {k}) & 0xFF;
    if ((word(cpu, at::TUL_PadMasterStatus + kPadEntry * p + kPadTriggered) & button) != 0) return true;
  }
  return false;
}

// The model's per-frame proc, which drives the whole tally: animation, texts, list, extra joints,
// buttons, markers, fade and frame count. The animation step runs first because the texts are
// placed from joint positions, and the frame count goes up last, so one call sees the same frame
// number throughout.
void fn_8017FF1C(Cpu& cpu) {
  const u32 g = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 8, kD);
  rt::write32(cpu, sp + 8, kD);
  const u32 d = word(cpu, sp + 8);
  const u32 j = word(cpu, g + tul_gobj::object);
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {j});
  if (byte(cpu, d + tally::kind3) == 0) call_from<kBody, at::fn_8017F608>(cpu, {d});
  const u32 s = call_from<kBody, at::fn_8017FA1C>(cpu, {d});
  call_from<kBody, at::fn_8017FBA4>(cpu, {d});
  // The list stays still for the first 42 frames and is left alone altogether when no bonus was
  // listed at set-up.
  if (byte(cpu, d + tally::has_list) != 0 && word(cpu, d + tally::frame_count) >= 42) scroll_list(cpu, d);
  const u32 f = word(cpu, d + tally::frame_count);
  if (byte(cpu, d + tally::kind1) != 0 && f >= 21 &&
      byte(cpu, d + tally::extra_shown) < byte(cpu, d + tally::extra_joints)) {
    const f64 since = single(int_to_float<at::fn_8017FF1C>(cpu, 0, f - 20, false));
    // From frame 21 on, one more joint is due every two frames: frame 21 gives 0, frame 22 gives 1
    // and frame 24 gives 2. At most one is uncovered per call, up to the number set by tally_kind.
    const i32 c = float_to_int<at::fn_8017FF1C>(cpu, 0, ppc::fmuls(0.5, since));
    const u32 shown = byte(cpu, d + tally::extra_shown);
    if (i32(shown) < c) {
      clear_float_args_flag(cpu);
      // The extra joints start at index 7 of the tree, the same ones fn_801803FC hid when it built
      // the model.
      call_from<kBody, at::lb_80011E24>(cpu, {j, sp + 40, shown + 7, 0xFFFFFFFF});
      clear_joint_flags<0>(cpu, word(cpu, sp + 40));
      rt::write8(cpu, d + tally::extra_shown, u8(byte(cpu, d + tally::extra_shown) + 1));
    }
  }
  if (s != 0 && byte(cpu, d + tally::count_over) == 0) call_from<kBody, at::fn_80168F2C>(cpu, {0});
  if (human_pressed<0>(cpu, kSkipButton)) {
    // The score text was already handled above, so the skipped-to value appears on the next call.
    // The skip button ends the count only; it does not confirm the tally.
    rt::write32(cpu, d + tally::running_score, word(cpu, d + tally::final_score));
    rt::write8(cpu, d + tally::count_over, 1);
  }
  // Confirming is accepted from frame 63 on. It finishes the score as well and sets the flag that
  // fn_80180AC0 reports.
  if (word(cpu, d + tally::frame_count) >= 63 && human_pressed<1>(cpu, kConfirmButton)) {
    rt::write32(cpu, d + tally::running_score, word(cpu, d + tally::final_score));
    rt::write8(cpu, d + tally::confirmed, 1);
    call_from<kBody, at::lbAudioAx_80024030>(cpu, {1});
  }
  // Both hide flags start at 1, and only scroll_list changes them, so a tally without a list keeps
  // its two markers hidden.
  if (byte(cpu, d + tally::hide_earlier) != 0)
    set_joint_flags<0>(cpu, word(cpu, d + tally::earlier_joint));
  else
    clear_joint_flags<1>(cpu, word(cpu, d + tally::earlier_joint));
  if (byte(cpu, d + tally::hide_more) != 0)
    set_joint_flags<1>(cpu, word(cpu, d + tally::more_joint));
  else
    clear_joint_flags<2>(cpu, word(cpu, d + tally::more_joint));
  const f64 fade = f32_at(cpu, d + tally::fade);
  // Steps of 0.05 bring the fade to full in about 20 frames. A sum that rounds to slightly more
  // than 1 is set back to exactly 1 on the next call.
  store_f32(cpu, d + tally::fade, fade < 1.0 ? ppc::fadds(fade, fade_step()) : 1.0);
  // The counter stops at its highest value instead of wrapping to 0, which would start the timed
  // steps again.
  if (const u32 count = word(cpu, d + tally::frame_count); count != 0xFFFFFFFF)
    rt::write32(cpu, d + tally::frame_count, count + 1);
}

// A stop of the model builder: the report, then the guest's fatal stop.
template <u32 K>
void report_and_stop(Cpu& cpu, u32 report, u32 line) {
  clear_float_args_flag(cpu);
  call_from<kBody, at::OSReport, K>(cpu, {report});
  clear_float_args_flag(cpu);
  call_from<kBody, at::OSVozaz, K>(cpu, {kSourceFile, line, kVozazMessage});
}

// The texture animation state of the joint's first display object.
u32 texture_animation(Cpu& cpu, u32 joint) {
  // The joint must carry a display object with a material and an animated texture, since the chain
  // is followed without a null test.
  const u32 dobj = word(cpu, joint + tul_jobj::payload);
  const u32 mobj = word(cpu, dobj + tul_dobj::mobj);
  return word(cpu, word(cpu, mobj + tul_mobj::tobj) + tul_tobj::aobj);
}

// Builds the tally model from the description in d, installs its draw callback and per-frame proc,
// hides the joints the kind does not use, and draws the first texts. The kind flags, the list flag
// and the components must be stored in d beforehand.
void fn_801803FC(Cpu& cpu) {
  const u32 d = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 looked_up = cpu.regs.gpr[1] + 16;
  const u32 g = call_from<kBody, at::GObj_Create>(cpu, {14, 14, 0});
  rt::write32(cpu, d + tally::model_gobj, g);
  if (g == 0) {
    // Reads through the null object, as the guest does: the run stops there.
    call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {word(cpu, g + tul_gobj::object)});
    report_and_stop<0>(cpu, kNoGObjReport, 1068);
  }
  const u32 j = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {word(cpu, d + tally::scene_desc)});
  // A failed load stops the run here, before the null joint is attached to the object.
  if (j == 0) report_and_stop<1>(cpu, kNoJointReport, 1074);
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, byte(cpu, at::TUL_GObj_JObjKind), j});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, 11, 0});
  call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_8017FF1C, 17});
  call_from<kBody, at::fn_801689E4>(cpu, {j, d + tally::scene_desc, 0});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll>(cpu, {j});
  call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {j});
  // This fills ten words from the joints field on, using a table of tree indices. The joint fields
  // used from here to the end depend on it.
  call_from<kBody, at::lb_8001204C>(cpu, {j, d + tally::joints, kJointIndices, 10});
  if (byte(cpu, d + tally::has_list) == 0) {
    set_joint_flags<0>(cpu, word(cpu, d + tally::list_joint));
    set_joint_flags<1>(cpu, word(cpu, d + tally::earlier_joint));
    set_joint_flags<2>(cpu, word(cpu, d + tally::more_joint));
  }
  if (byte(cpu, d + tally::kind1) != 0) {
    // Joints 7 to 16 start hidden for kind 1, and fn_8017FF1C uncovers them one by one. The other
    // kinds leave them alone.
    for (u32 i = 0; i < 10; ++i) {
      clear_float_args_flag(cpu);
      call_from<kBody, at::lb_80011E24>(cpu, {j, looked_up, i + 7, 0xFFFFFFFF});
      set_joint_flags<3>(cpu, word(cpu, looked_up));
    }
    set_joint_flags<4>(cpu, word(cpu, d + tally::component_joint));
  } else {
    set_joint_flags<5>(cpu, word(cpu, d + tally::other_kinds_joint));
    if (byte(cpu, d + tally::kind3) != 0) set_joint_flags<6>(cpu, word(cpu, d + tally::kind3_joint));
  }
  // The rules bit picks texture frame 0 or 1. The rate is then set to 0, so later animation steps
  // do not move the texture off that frame.
  set_fpr(cpu.regs, 1, byte(cpu, d + tally::texture_frame) != 0 ? 1.0 : 0.0);
  call_from<kBody, at::TUL_AObjSetCurrentFrame>(cpu, {texture_animation(cpu, word(cpu, d + tally::texture_joint))});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::TUL_AObjSetRate>(cpu, {texture_animation(cpu, word(cpu, d + tally::texture_joint))});
  // The texts are created now so that the model does not appear without them. For the component
  // values this call already counts as the first of the 60 change frames.
  if (byte(cpu, d + tally::kind3) == 0) call_from<kBody, at::fn_8017F608>(cpu, {d});
  call_from<kBody, at::fn_8017FBA4>(cpu, {d});
  call_from<kBody, at::fn_8017FA1C>(cpu, {d});
}

// The stage bonus and list-window start of the kind, and the kind flags.
u32 tally_kind(Cpu& cpu, u32 kind, u32 sp, u32& h) {
  switch (kind) {
    case 3: {
      const u32 c = controller(cpu);
      rt::write8(cpu, kD + tally::kind3, 1);
      // The kind 3 flag is set either way, but the bonus, the new h and the multiplier of 500
      // apply only when the match ended because the stage did.
      if (byte(cpu, c + mc::end_reason) != mc::end_reason_code::kStageEnded) return 0;
      const u32 s = call_from<kBody, at::Ground_801C1DD4>(cpu);
      call_from<kBody, at::grPushOn_80219204>(cpu, {s, sp + 92, sp + 88});
      const u32 e = word(cpu, sp + 92);
      h = word(cpu, sp + 88) & 0xFFFF;
      rt::write16(cpu, kD + tally::multiplier_a, 500);
      return e;
    }
    case 2: rt::write8(cpu, kD + tally::kind2, 1); return 0;
    case 1: {
      call_from<kBody, at::Ground_801C1DE4>(cpu, {sp + 96, sp + 100});
      rt::write8(cpu, kD + tally::kind1, 1);
      // The two stack slots hold a start and an end, and their difference is the number of extra
      // joints: 3 and 10 give 7. A start of 0 sets the flag that lets component A count for this
      // kind.
      rt::write8(cpu, kD + tally::extra_joints, u8(word(cpu, sp + 100) - word(cpu, sp + 96)));
      rt::write16(cpu, kD + tally::multiplier_a, 200);
      if (word(cpu, sp + 96) == 0) rt::write8(cpu, kD + tally::kind1_from_zero, 1);
      return 0;
    }
    default: return 0;
  }
}

// The lights, camera and screen objects of the tally, and its music.
void create_display_objects(Cpu& cpu, u32 sp) {
  // sp is the caller's stack pointer: sp + 8 holds the camera object, and sp + 12 must already
  // hold the tally address, which is read back when the model is built.
  const u32 light = call_from<kBody, at::GObj_Create, 0>(cpu, {11, 3, 0});
  const u32 lobj = call_from<kBody, at::lb_80011AC4>(cpu, {word(cpu, kD + tally::light_desc)});
  call_from<kBody, at::TUL_GObjObject_80390A70, 0>(cpu, {light, byte(cpu, at::TUL_GObj_LightKind), lobj});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {light, at::TUL_GObj_LObjCallback, 10, 0});
  const u32 camera = sp + 8;
  rt::write32(cpu, camera, call_from<kBody, at::GObj_Create, 1>(cpu, {14, 14, 0}));
  const u32 cobj = call_from<kBody, at::TUL_CObjLoadDesc>(cpu, {word(cpu, kD + tally::camera_desc)});
  call_from<kBody, at::TUL_GObjObject_80390A70, 1>(cpu, {word(cpu, camera), byte(cpu, at::TUL_GObj_CameraKind), cobj});
  call_from<kBody, at::GObj_SetupGXLinkMax>(cpu, {word(cpu, camera), at::TUL_GObj_803910D8, 8});
  // 0x4C00 has bits 10, 11 and 14 set. Links 10 and 11 are those of the light above and the model,
  // and the canvas call below passes 14. A new object needs its link bit here to be drawn by this
  // camera.
  rt::write64(cpu, word(cpu, camera) + tul_gobj::gx_link_mask, 0x4C00);
  call_from<kBody, at::TUL_SisLib_803A611C>(cpu, {0, word(cpu, camera), 9, 13, 0, 14, 0, 19});
  if (call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu) != 0)
    call_from<kBody, at::TUL_SisLib_803A62A0, 0>(cpu, {0, kTallyTextsUS, kTallyTextsData});
  else
    call_from<kBody, at::TUL_SisLib_803A62A0, 1>(cpu, {0, kTallyTextsOther, kTallyTextsData});
  call_from<kBody, at::fn_801803FC>(cpu, {word(cpu, sp + 12)});
  call_from<kBody, at::fn_80168F7C>(cpu);
  const u32 r = call_from<kBody, at::TUL_Randi>(cpu, {2});
  // One of two music numbers is picked at random: 0 gives 11 and 1 gives 10.
  call_from<kBody, at::lbAudioAx_80023F28>(cpu, {r == 0 ? 11u : 10u});
  call_from<kBody, at::Camera_8002F7AC>(cpu, {0});
  const u32 image = kD + tally::image_block;
  call_from<kBody, at::lb_800121FC>(cpu, {image, 640, 480, 5, 0});
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  set_fpr(cpu.regs, 3, 1.0);
  set_fpr(cpu.regs, 4, 1.0);
  rt::write32(cpu, kD + tally::screen_gobj, call_from<kBody, at::lb_800138EC>(cpu, {image, 0, 2, 50}));
  // The starting value of 1 matches what fn_8017FE54 computes for a fade level of 0, so its first
  // call makes no jump.
  call_from<kBody, at::lb_800138D8>(cpu, {word(cpu, kD + tally::screen_gobj), 1});
  call_from<kBody, at::lb_800138CC>(cpu, {word(cpu, kD + tally::screen_gobj), at::fn_8017FE54});
}

// Sets up the whole tally: clears the state, works out the components, total and final score,
// loads the data, and creates the objects and texts. The order matters, because each stage reads
// fields that an earlier one stored.
void fn_80180630(Cpu& cpu) {
  const rt::Regs& regs = cpu.regs;
  // The five arguments are taken from the registers before the first guest call can overwrite
  // them.
  const u32 score = regs.gpr[3], carried = regs.gpr[4], kind = regs.gpr[5], rules_bit = regs.gpr[6];
  const u32 result = regs.gpr[7];
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 sp = cpu.regs.gpr[1];
  u32 h = rt::read16(cpu, result + kResultStageValue);
  rt::write32(cpu, sp + 12, kD);
  // Everything starts from zero here, including text pointers and flags, so the non-zero starting
  // values must be written after this call.
  call_from<kBody, at::memzero>(cpu, {kD, tally::kSize});
  // No component or total is expected to equal this marker, so the first comparison in each text
  // routine finds a change and draws.
  rt::write32(cpu, kD + tally::shown_a, 0xFFFFFFFF);
  rt::write32(cpu, kD + tally::frames_a, 0);
  rt::write32(cpu, kD + tally::shown_b, 0xFFFFFFFF);
  rt::write32(cpu, kD + tally::frames_b, 0);
  rt::write32(cpu, kD + tally::unread_ec, 0xFFFFFFFF);
  rt::write32(cpu, kD + tally::shown_total, 0xFFFFFFFF);
  rt::write32(cpu, kD + tally::shown_score, 0xFFFFFFFF);
  rt::write8(cpu, kD + tally::hide_earlier, 1);
  rt::write8(cpu, kD + tally::hide_more, 1);
  rt::write16(cpu, kD + tally::multiplier_a, 100);
  rt::write16(cpu, kD + tally::multiplier_b, 100);
  rt::write8(cpu, kD + tally::texture_frame, u8(rules_bit));
  const u32 e = tally_kind(cpu, kind, sp, h);
  call_from<kBody, at::fn_8016F344>(cpu, {call_from<kBody, at::gm_8016B774, 0>(cpu)});
  u8 listed = 0;
  // Kinds 1, 2 and 3 have no bonus list. For the rest the list exists if the count of earned
  // bonuses from number 0 is not zero.
  if (byte(cpu, kD + tally::kind1) == 0 && byte(cpu, kD + tally::kind3) == 0 && byte(cpu, kD + tally::kind2) == 0) {
    const u32 m = call_from<kBody, at::fn_8017F008>(cpu) & 0xFF;
    const u32 b = call_from<kBody, at::gm_8016B774, 1>(cpu);
    listed = call_from<kBody, at::fn_8016F9A8>(cpu, {b, 0, m, 0}) != 0 ? 1 : 0;
  }
  rt::write8(cpu, kD + tally::has_list, listed);
  // Without a list the window counts as settled from the start.
  rt::write8(cpu, kD + tally::window_settled, byte(cpu, kD + tally::has_list) != 0 ? 0 : 1);
  // Kind 3 keeps both components at the 0 left by the clearing; its bonus comes from tally_kind
  // through e.
  if (byte(cpu, kD + tally::kind3) == 0) {
    rt::write32(cpu, kD + tally::component_a, call_from<kBody, at::fn_8017F09C>(cpu));
    rt::write32(cpu, kD + tally::component_b, call_from<kBody, at::fn_8017F14C>(cpu, {result}));
  }
  if (byte(cpu, kD + tally::has_list) != 0)
    rt::write32(cpu, kD + tally::component_c, call_from<kBody, at::fn_8017F1B8>(cpu));
  rt::write32(cpu, kD + tally::bonus_total,
              word(cpu, kD + tally::component_a) + word(cpu, kD + tally::component_b) +
                  word(cpu, kD + tally::component_c) + e);
  // The count starts from the score plus the carried score, and the final score adds the bonuses
  // to the same sum.
  rt::write32(cpu, kD + tally::running_score, score + carried);
  rt::write32(cpu, kD + tally::carried_score, carried);
  i32 t = i32(word(cpu, kD + tally::carried_score) + score + word(cpu, kD + tally::bonus_total));
  // The final score is kept between 0 and 999999999, so a negative bonus total cannot take it
  // below zero.
  if (t < 1) t = 0;
  if (t > kScoreCap) t = kScoreCap;
  rt::write32(cpu, kD + tally::final_score, u32(t));
  // The step is a tenth of the distance, with its sign: from 1000 to 3000 it is 200, and from 3000
  // to 1000 it is -200. It is taken after the limits above, so it leads to the value actually
  // shown.
  rt::write32(cpu, at::lbl_804D65C0, ppc::divw(u32(t) - (score + carried), 10));
  const u32 symbol = sp + 56;
  clear_float_args_flag(cpu);
  rt::write32(cpu, kD + tally::archive,
              call_from<kBody, at::lbArchive_80016DBC>(cpu, {kDataFile, symbol, kDataSymbol, 0}));
  // A missing symbol is only reported here; the code then carries on with the null value.
  if (word(cpu, symbol) == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport>(cpu, {kMissingSymbol, kDataFile});
  }
  call_from<kBody, at::fn_80168A6C>(cpu, {word(cpu, symbol), kD + tally::scene_desc, 0});
  create_display_objects(cpu, sp);
  const u32 q = call_from<kBody, at::gm_GetStartVantorRules>(cpu);
  // The extra display is created only for a non-zero stage value and with start rules bit 9 on.
  // Kind 3 gets its own position.
  if (h != 0 && (byte(cpu, q + kStartRulesBit9) & kStartRulesBit9Mask) != 0) {
    const bool kind3 = byte(cpu, kD + tally::kind3) != 0;
    call_from<kBody, at::un_802FF128>(cpu, {kind3 ? 134u : 90u, kind3 ? 200u : 430u, h, 5});
  }
  // For kind 3 the stage value may have been replaced by tally_kind, so the result block gets the
  // current one back.
  rt::write16(cpu, result + kResultStageValue, u16(h));
  set_fpr(cpu.regs, 1, 264.0);
  set_fpr(cpu.regs, 2, 211.0);
  call_from<kBody, at::fn_8017F2A4>(cpu, {kD + tally::list_texts});
}

// Gives 1 once fn_8017FF1C has accepted the confirm button and 0 before that. The flag is cleared
// by the next set-up.
void fn_80180AC0(Cpu& cpu) { r3(cpu) = byte(cpu, kD + tally::confirmed) == 1 ? 1 : 0; }

constexpr rt::ReturnKind kNone = rt::return_kind::none;
// Functions listed with this kind leave their result in r3, in several cases simply as the value
// of their last guest call.
constexpr rt::ReturnKind kWord = rt::return_kind::r3;

constexpr Port kPorts[] = {
    {at::fn_8017F008, fn_8017F008, kWord},
    {at::fn_8017F09C, fn_8017F09C, kWord},
    {at::fn_8017F14C, fn_8017F14C, kWord},
    {at::fn_8017F1B8, fn_8017F1B8, kWord},
    {at::fn_8017F294, fn_8017F294, kWord},
    {at::fn_8017F2A4, fn_8017F2A4, kWord},
    {at::fn_8017F47C, fn_8017F47C, kWord},
    {at::fn_8017F608, fn_8017F608, kNone},
    {at::fn_8017FA1C, fn_8017FA1C, kWord},
    {at::fn_8017FBA4, fn_8017FBA4, kNone},
    {at::fn_8017FE54, fn_8017FE54, kNone},
    {at::fn_8017FF1C, fn_8017FF1C, kNone},
    {at::fn_801803FC, fn_801803FC, kWord},
    {at::fn_80180630, fn_80180630, kNone},
    {at::fn_80180AC0, fn_80180AC0, kWord},
};
// The entries must stay in ascending address order, which is checked at compile time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmregclear
