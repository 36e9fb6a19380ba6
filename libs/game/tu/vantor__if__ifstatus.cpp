// The damage panels of a match: one per player with three digits, a unit
// sign and a character icon; their building, value tracking, shake, the
// flying digits of a knock-out, the knock-out notices and their removal.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/hud_status.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_if_ifstatus {
namespace {

namespace at {
// Runs the match's damage display on guest memory. The functions take their arguments from the
// guest registers and share one block at ifStatus_HudInfo, which holds a record per slot and the
// model data common to them. ifStatus_802F66A4 fills in the model data, so it has to run before
// ifStatus_802F665C builds the panels. From then on two procs serve each panel: ifStatus_802F5B48
// reads the player's value and sets cue bits, and ifStatus_802F4EDC turns these into digits,
// colour, spacing and shake. A knock-out mark switches the second proc to the flying digits.
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lb_8000C07C = 0x8000C07C;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetDamage = 0x800342B4;
constexpr u32 Player_GetRemainingHP = 0x800345A4;
constexpr u32 Player_GetMoreFlagsBit2 = 0x80034634;
constexpr u32 gm_80160854 = 0x80160854;
constexpr u32 gm_80160968 = 0x80160968;
constexpr u32 gm_80168B34 = 0x80168B34;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 gmVs_GetSceneState = 0x8016AE44;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 gm_8016B8D4 = 0x8016B8D4;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 ifAll_802F343C = 0x802F343C;
constexpr u32 ifAll_GetPlayerHUDPosition = 0x802F3424;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifStatus_GetHUDInfo = 0x802F4910;
constexpr u32 ifStatus_PercentOnDeathAnimationThink = 0x802F491C;
constexpr u32 ifStatus_802F4B84 = 0x802F4B84;
constexpr u32 ifStatus_802F4EDC = 0x802F4EDC;
constexpr u32 ifStatus_802F5B48 = 0x802F5B48;
constexpr u32 ifStatus_802F5DE0 = 0x802F5DE0;
constexpr u32 ifStatus_802F5E50 = 0x802F5E50;
constexpr u32 ifStatus_802F5EC0 = 0x802F5EC0;
constexpr u32 ifStatus_802F6194 = 0x802F6194;
constexpr u32 ifStatus_802F61FC = 0x802F61FC;
constexpr u32 ifStatus_802F6508 = 0x802F6508;
constexpr u32 ifStatus_802F665C = 0x802F665C;
constexpr u32 ifStatus_802F66A4 = 0x802F66A4;
constexpr u32 ifStatus_802F6788 = 0x802F6788;
constexpr u32 ifStatus_802F6804 = 0x802F6804;
constexpr u32 ifStatus_802F6898 = 0x802F6898;
constexpr u32 ifStatus_802F68F0 = 0x802F68F0;
constexpr u32 ifStatus_802F6948 = 0x802F6948;
constexpr u32 ifStatus_802F69C0 = 0x802F69C0;
constexpr u32 ifStatus_802F6AF8 = 0x802F6AF8;
constexpr u32 ifStatus_802F6C04 = 0x802F6C04;
constexpr u32 ifStatus_802F6D10 = 0x802F6D10;
constexpr u32 ifStatus_802F6E1C = 0x802F6E1C;
constexpr u32 ifStatus_802F6E3C = 0x802F6E3C;
constexpr u32 if_802F7AF8 = 0x802F7AF8;
constexpr u32 if_802F7BB4 = 0x802F7BB4;
constexpr u32 if_802F7C30 = 0x802F7C30;
constexpr u32 if_802F7D08 = 0x802F7D08;
constexpr u32 ifStock_802F98E8 = 0x802F98E8;
constexpr u32 ifStock_802FB650 = 0x802FB650;
constexpr u32 ifStock_802FB6AC = 0x802FB6AC;
constexpr u32 un_802FF364 = 0x802FF364;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjAddAnimAll = 0x8035E708;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_TObjAnim = 0x8035EB6C;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjRemoveAnim = 0x8036F644;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390CAC = 0x80390CAC;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 num_models_name = 0x803F9598;
constexpr u32 mrk_models_name = 0x803F95AC;
constexpr u32 null_position_text = 0x803F95C0;
constexpr u32 no_icon_gobj_report = 0x803F95CC;
constexpr u32 icon_file = 0x803F95F4;
constexpr u32 no_icon_joint_report = 0x803F9600;
constexpr u32 ifStatus_HudInfo = 0x804A10C8;
constexpr u32 joint_file_283 = 0x804D57B0;  // @283
constexpr u32 joint_text_284 = 0x804D57B8;  // @284
constexpr u32 icon_text = 0x804D57C0;
constexpr u32 ifStatus_804D57A8 = 0x804D57A8;
constexpr u32 ifStatus_804D57AC = 0x804D57AC;
constexpr u32 ifStatus_804D6D60 = 0x804D6D60;
constexpr u32 ifStatus_804D6D61 = 0x804D6D61;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace hs = hud_status;

// The few engine fields the panels follow.
constexpr u32 kGObjObject = 0x28, kJObjScaleX = 0x2C;
// A glyph's look is reached through a chain: joint, display object at 0x18, material object at
// 0x08, and from there the texture object at 0x08 or the material at 0x0C. The texture object's
// word at 0x64 is the animation object whose rate the digit code sets to zero.
constexpr u32 kJObjChild = 0x10, kJObjNext = 0x08, kJObjDObj = 0x18;
constexpr u32 kDObjMObj = 0x08, kMObjTObj = 0x08, kMObjMaterial = 0x0C, kTObjAObj = 0x64;
constexpr u32 kMaterialDiffuse = 0x04;
// Material animations form a child and sibling tree. Under the panel's root the first child holds
// the digits' texture animation and the fourth, three next steps on, the unit sign's.
constexpr u32 kMatAnimChild = 0x0, kMatAnimNext = 0x4, kMatAnimAnim = 0x8, kMaterialAnimTex = 0x8;
constexpr u32 kMcCurrentSlot = 13;
constexpr u32 kMcRules = 0x24C8;
// A player's cue byte in the scene state lies at 60 + 14 * slot, so slot 2 has it at 88.
constexpr u32 kSceneCuePlayers = 60, kSceneCueSize = 14;
constexpr u8 kSceneCueOut = 0x04;

constexpr u32 kLineTranslateVector = 916, kLineTranslateVectorPointer = 917;
constexpr u32 kLineTranslateX = 932, kLineTranslateY = 947;
constexpr u32 kLineGetX = 993, kLineGetY = 1006;
constexpr u32 kLineAddX = 1102, kLineAddY = 1114;
constexpr u32 kLineNoIconGObj = 778, kLineNoIconJoint = 782;
constexpr JointHeaderTexts kJointTexts{at::joint_file_283, at::joint_text_284, 0};

// Shake and flight constants, single precision.
constexpr f32 kShakeUnit = 0.1014f, kShakeMax = 1.5207f, kShakeOffset = 0.2028f;
// For a random draw r the launch speed is 0.6083 r + 0.3041 sideways and 0.811 r + 1.2165 upwards.
// A draw of 0.5 gives about 0.608 and 1.622.
constexpr f32 kFlySpread = 0.6083f, kFlySide = 0.3041f, kFlyUpSpread = 0.811f, kFlyUpBase = 1.2165f;
constexpr f32 kFlyGravity = 0.2028f, kFlyBox = 100.0f, kFlyFloor = -100.0f;
constexpr f32 kDigitSpacing = 0.5069f, kNarrowScale = 0.65f;
// This kHidden is the joint flag that hides a single glyph. hs::kHidden is a different bit, kept
// in the record, which stops the drawing of the whole panel and its icon.
constexpr u32 kNarrowFrom = 5, kShakeHoldFrames = 10, kHidden = 0x10;
constexpr i32 kHpRampTop = 100, kDamageRampTop = 300;

constexpr u32 kGObjClass = 14, kGObjLink = 15, kGxLink = 11, kProcPriority = 17;
constexpr u32 kNoPanelSlotType = 3;
// The timer starts at 1 and gains one per run, so the 200th run reaches 201 and frees the panel.
// It is stored in a byte, so a limit above 255 would never be reached.
constexpr u32 kRemoveAfter = 201;
constexpr i32 kMaxShown = 999;

// The address is plain base plus stride with no range check, so the slot has to be below
// hs::kSlots.
u32 record(u32 slot) { return at::ifStatus_HudInfo + hs::kSize * slot; }
// Reads a field that the panels have in common, such as the joint and animation lists that
// ifStatus_802F66A4 copies in.
u32 tail(Cpu& cpu, u32 field) { return rt::read32(cpu, at::ifStatus_HudInfo + field); }
u32 glyph(Cpu& cpu, u32 rec, u32 i) { return rt::read32(cpu, rec + hs::glyph_jobj + 4 * i); }
bool has(Cpu& cpu, u32 rec, u8 mask) { return (rt::read8(cpu, rec + hs::flags) & mask) != 0; }
void set_bit(Cpu& cpu, u32 rec, u8 mask, bool on) { set_flag(cpu, rec, FlagBit{hs::flags, mask}, on); }
i32 slot_of(Cpu& cpu, u32 rec) { return i32(i8(rt::read8(cpu, rec + hs::slot))); }

// Bit n of a guest bit field, counted from the most significant bit of its first byte.
bool rules_bit(Cpu& cpu, u32 rules, u32 n) { return (rt::read8(cpu, rules + n / 8) & (0x80u >> (n % 8))) != 0; }
// The mode is the top three bits of the first byte: 0x20 reads as mode 1 and 0x40 as mode 2.
u32 rules_mode(Cpu& cpu, u32 rules) { return rt::read8(cpu, rules) >> 5; }

// PowerPC passes the first floating-point argument in f1 and returns a floating-point result there
// too. Set it right before the call that takes it, and read a result before the next call replaces
// it.
void set_f1(Cpu& cpu, f64 value) { cpu.regs.fpr[1] = {value, value}; }
f64 f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

// The slot of the first record, in slot order, whose word at `field` is the
// object; kSlots when none is.
u32 slot_holding(Cpu& cpu, u32 gobj, u32 field) {
  // free_panel zeroes the object words of a freed panel, so a live object cannot match a removed
  // one.
  u32 i = 0;
  while (i < hs::kSlots && rt::read32(cpu, record(i) + field) != gobj) ++i;
  return i;
}
// Its record, 0 when none holds the object.
u32 record_of(Cpu& cpu, u32 gobj, u32 field) {
  // The procs and draw callbacks use the result as an address straight away, so an object has to
  // be stored in its record before any of them runs for it.
  const u32 i = slot_holding(cpu, gobj, field);
  return i < hs::kSlots ? record(i) : 0;
}

// The engine header's inline "add to translate" step: the single read, the
// single add, the store, then the dirty marking.
template <u32 Caller, u32 K, u32 AssertK>
void add_to_translate(Cpu& cpu, u32 joint, u32 field, f64 v, u32 line) {
  // The null check comes before the load because the next step already reads through the joint.
  if (joint == 0) joint_step_assert<Caller, AssertK>(cpu, kJointTexts.file, line, kJointTexts.null_joint);
  store_f32(cpu, joint + field, ppc::fadds(f32_at(cpu, joint + field), v));
  jobj_mark_mtx_dirty_if_clean<Caller, K>(cpu, joint);
}

// The player's HUD position into the joint's translation.
template <u32 Caller, u32 K, u32 AssertK>
void jobj_set_hud_position(Cpu& cpu, u32 joint, u32 slot) {
  const u32 v = call_from<Caller, at::ifAll_GetPlayerHUDPosition>(cpu, {slot & 0xFF});
  set_joint_vector3<Caller, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, v, kLineTranslateVector,
                                        kLineTranslateVectorPointer, at::null_position_text);
}

// The texture object of a joint's first display object's material.
u32 texture_of(Cpu& cpu, u32 joint) {
  const u32 dobj = rt::read32(cpu, joint + kJObjDObj);
  return rt::read32(cpu, rt::read32(cpu, dobj + kDObjMObj) + kMObjTObj);
}

void ifStatus_GetHUDInfo(Cpu& cpu) { cpu.regs.gpr[3] = at::ifStatus_HudInfo; }

// One step of the knock-out flight, called by ifStatus_802F4EDC in place of its normal work once
// kDying is set. The first run only draws launch speeds; each later run moves the glyphs by them.
void ifStatus_PercentOnDeathAnimationThink(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_PercentOnDeathAnimationThink;
  const u32 rec = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 112);
  // Taken after the frame is entered, since gpr[1] is the guest stack pointer and the scratch word
  // belongs to this function's frame.
  const u32 scratch = cpu.regs.gpr[1] + 8;
  if (has(cpu, rec, hs::kDyingStart)) {
    for (u32 i = 0; i < hs::kGlyphs; ++i) {
      // Each glyph takes two draws, sideways first and then upwards. Changing this order would
      // change which random value each glyph gets.
      call_from<self, at::TUL_Randf, 0>(cpu);
      const f64 m = ppc::fmuls(kFlySpread, f1(cpu));
      f64 v;
      // This byte flips with each glyph, so neighbours fly to opposite sides. It is shared by all
      // panels and keeps its value between knock-outs; four glyphs flip it an even number of
      // times, so it ends as it began.
      if (rt::read8(cpu, at::ifStatus_804D6D61) != 0) {
        v = ppc::fsubs(ppc::fneg(m), kFlySide);
        rt::write8(cpu, at::ifStatus_804D6D61, 0);
      } else {
        v = ppc::fadds(m, kFlySide);
        rt::write8(cpu, at::ifStatus_804D6D61, 1);
      }
      store_f32(cpu, rec + hs::vel_x + 4 * i, v);
      call_from<self, at::TUL_Randf, 1>(cpu);
      store_f32(cpu, rec + hs::vel_y + 4 * i, ppc::fmadds(kFlyUpSpread, f1(cpu), kFlyUpBase));
    }
    // Clearing the start bit makes the next run take the moving path. Left set, the speeds would
    // be drawn again on each run and the glyphs would never move.
    set_bit(cpu, rec, hs::kDyingStart, false);
    return;
  }
  for (u32 i = 0; i < hs::kGlyphs; ++i) {
    const f64 x = get_joint_single<self, 0>(cpu, kJointTexts, glyph(cpu, rec, i), tul_jobj::translate, kLineGetX);
    // |x| through the frame word, as the guest does it
    store_f32(cpu, scratch, x);
    rt::write32(cpu, scratch, rt::read32(cpu, scratch) & 0x7FFFFFFFu);
    // The sideways and vertical limits are tested separately, so a glyph that has stopped at |x|
    // >= 100 still goes on falling until its y is at or below -100.
    if (f32_at(cpu, scratch) < kFlyBox) {
      const f64 vx = f32_at(cpu, rec + hs::vel_x + 4 * i);
      add_to_translate<self, 0, 1>(cpu, glyph(cpu, rec, i), tul_jobj::translate, vx, kLineAddX);
    }
    const f64 y = get_joint_single<self, 2>(cpu, kJointTexts, glyph(cpu, rec, i), tul_jobj::translate + 4, kLineGetY);
    if (y > kFlyFloor) {
      const f64 vy = f32_at(cpu, rec + hs::vel_y + 4 * i);
      add_to_translate<self, 1, 3>(cpu, glyph(cpu, rec, i), tul_jobj::translate + 4, vy, kLineAddY);
      // Gravity is taken off after the move, so the first move uses the full launch speed. A
      // launch at 1.622 climbs for about eight runs (1.622 / 0.2028) before the glyph turns down.
      store_f32(cpu, rec + hs::vel_y + 4 * i, ppc::fsubs(f32_at(cpu, rec + hs::vel_y + 4 * i), kFlyGravity));
    }
  }
}

// Moves a jittering glyph away from its rest position by at least the offset.
f64 away_from_rest(f64 d) { return d < 0.0 ? ppc::fsubs(d, kShakeOffset) : ppc::fadds(d, kShakeOffset); }

// Jitters the glyphs around their rest positions while the shake timer runs. It writes absolute
// positions, base plus offset, so the random offsets do not add up from run to run.
void ifStatus_802F4B84(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F4B84;
  const u32 rec = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 timer = rt::read8(cpu, rec + hs::shake_timer);
  if (timer == 0) return;
  // The last run of a shake puts the glyphs back exactly on their bases and ends the timer;
  // without it they would stay at their last random offset.
  if (timer == 1) {
    for (u32 i = 0; i < hs::kGlyphs; ++i) {
      set_joint_single<self, 0, 0>(cpu, kJointTexts, glyph(cpu, rec, i), tul_jobj::translate,
                                   f32_at(cpu, rec + hs::base_x + 4 * i), kLineTranslateX);
      set_joint_single<self, 1, 1>(cpu, kJointTexts, glyph(cpu, rec, i), tul_jobj::translate + 4,
                                   f32_at(cpu, rec + hs::base_y + 4 * i), kLineTranslateY);
    }
    rt::write8(cpu, rec + hs::shake_timer, 0);
    return;
  }
  // The width grows with the size of the change and is held between 0.1014 and 1.5207. A change of
  // 5 gives 0.507; from 15 upwards the width is at its maximum.
  f64 a = ppc::fmuls(kShakeUnit, f64(rt::read8(cpu, rec + hs::shake_strength)));
  if (a < kShakeUnit)
    a = kShakeUnit;
  else if (a > kShakeMax)
    a = kShakeMax;
  for (u32 i = 0; i < hs::kGlyphs; ++i) {
    call_from<self, at::TUL_Randf, 0>(cpu);
    // Maps a draw from 0..1 to -a..a. With a = 0.507 a draw of 0.75 gives 0.2535, which
    // away_from_rest then widens to 0.4563; a draw of exactly 0.5 gives 0 and ends at +0.2028.
    f64 dx = ppc::fmuls(a, ppc::fmuls(2.0, ppc::fsubs(f1(cpu), 0.5)));
    call_from<self, at::TUL_Randf, 1>(cpu);
    f64 dy = ppc::fmuls(a, ppc::fmuls(2.0, ppc::fsubs(f1(cpu), 0.5)));
    dx = away_from_rest(dx);
    dy = away_from_rest(dy);
    set_joint_single<self, 2, 2>(cpu, kJointTexts, glyph(cpu, rec, i), tul_jobj::translate,
                                 ppc::fadds(f32_at(cpu, rec + hs::base_x + 4 * i), dx), kLineTranslateX);
    set_joint_single<self, 3, 3>(cpu, kJointTexts, glyph(cpu, rec, i), tul_jobj::translate + 4,
                                 ppc::fadds(f32_at(cpu, rec + hs::base_y + 4 * i), dy), kLineTranslateY);
  }
  rt::write8(cpu, rec + hs::shake_timer, u8(rt::read8(cpu, rec + hs::shake_timer) - 1));
}

// The glyph texture animation the digits share: the first child of the
// first material-animation list's first element.
u32 digit_texture_animation(Cpu& cpu) {
  const u32 m = rt::read32(cpu, tail(cpu, hud_info::matanim_joints));
  const u32 child = rt::read32(cpu, m + kMatAnimChild);
  return rt::read32(cpu, rt::read32(cpu, child + kMatAnimAnim) + kMaterialAnimTex);
}

// The value is a signed halfword, and 0xFFFF reads as -1, the mark for "no value read yet".
i32 shown(Cpu& cpu, u32 rec) { return i16(rt::read16(cpu, rec + hs::damage)); }
i32 ones(Cpu& cpu, u32 rec) { return shown(cpu, rec) % 10; }
i32 tens(Cpu& cpu, u32 rec) { return (shown(cpu, rec) % 100) / 10; }
// With 137 shown, the three helpers give ones 7, tens 3 and hundreds 1.
i32 hundreds(Cpu& cpu, u32 rec) { return (shown(cpu, rec) % 1000) / 100; }

// Glyph g shows frame 2 v of the digit animation, held there.
template <u32 K>
void digit_frame(Cpu& cpu, u32 rec, u32 g, i32 v) {
  constexpr u32 self = at::ifStatus_802F4EDC;
  // The texture animation is attached again on each call, then moved to the wanted frame. Rate 0
  // afterwards keeps it there, so the digit 7 rests on frame 14.
  const u32 tobj = texture_of(cpu, glyph(cpu, rec, g));
  call_from<self, at::TUL_TObjAddAnimAll, K>(cpu, {tobj, digit_texture_animation(cpu)});
  set_f1(cpu, ppc::fmuls(2.0, f64(u32(v) & 0xFF)));
  call_from<self, at::TUL_TObjReqAnimAll, K>(cpu, {tobj});
  set_f1(cpu, 0.0);
  call_from<self, at::TUL_AObjSetRate, K>(cpu, {rt::read32(cpu, tobj + kTObjAObj)});
}

// The digit frames from ones to hundreds; K numbers the first of the three.
template <u32 K>
void digit_frames(Cpu& cpu, u32 rec) {
  // Glyph 0 is the hundreds digit, 1 the tens, 2 the ones and 3 the unit sign. The K values tell
  // apart the calls to the same engine function: 0 is the sign's, 1 to 3 belong to the restart, 4
  // to 6 to the per-frame update.
  digit_frame<K>(cpu, rec, 2, ones(cpu, rec));
  digit_frame<K + 1>(cpu, rec, 1, tens(cpu, rec));
  digit_frame<K + 2>(cpu, rec, 0, hundreds(cpu, rec));
}

template <u32 K>
void glyph_visible(Cpu& cpu, u32 rec, u32 g, bool visible) {
  constexpr u32 self = at::ifStatus_802F4EDC;
  if (visible)
    call_from<self, at::TUL_JObjClearFlagsAll, K>(cpu, {glyph(cpu, rec, g), kHidden});
  else
    call_from<self, at::TUL_JObjSetFlagsAll, K>(cpu, {glyph(cpu, rec, g), kHidden});
}

// The colour ramp from the start colour to the end colour, on all four glyphs.
void colour_glyphs(Cpu& cpu, u32 rec) {
  constexpr u32 self = at::ifStatus_802F4EDC;
  // This helper enters no frame of its own: the offsets 56, 64 and 96 lie in the 248-byte frame of
  // ifStatus_802F4EDC, so it may only be called from there.
  const u32 sp = cpu.regs.gpr[1];
  const bool hp = call_from<self, at::Player_GetMoreFlagsBit2, 1>(cpu, {u32(slot_of(cpu, rec))}) != 0;
  const i32 d = shown(cpu, rec);
  const i32 top = hp ? kHpRampTop : kDamageRampTop;
  // The value is held to 0..top before the division, which keeps t in 0..1. Damage 150 gives t =
  // 0.5 and damage 450 counts as 300. Hit points run the other way: 100 gives 0, 25 gives 0.75 and
  // 0 gives 1.
  const f64 x = f64(d > top ? top : d > 0 ? d : 0);
  const f64 t = hp ? ppc::fsubs(1.0, ppc::fdivs(x, f64(kHpRampTop))) : ppc::fdivs(x, f64(kDamageRampTop));
  const u32 local = sp + (hp ? 64 : 56);
  for (u32 c = 0; c < 3; ++c) {
    const i32 a = rt::read8(cpu, at::ifStatus_804D57A8 + c), b = rt::read8(cpu, at::ifStatus_804D57AC + c);
    const f64 value = ppc::fmadds(t, f64(b - a), f64(a));
    // fctiwz cuts the fraction off towards zero, so a channel is not rounded to the nearest value.
    rt::write8(cpu, local + c, u8(ppc::bits_of(ppc::fctiwz(value)) & 0xFF));
  }
  rt::write8(cpu, local + 3, 255);
  rt::guest_memmove(cpu, sp + 96, local, 4);
  for (u32 g = 0; g < hs::kGlyphs; ++g) {
    const u32 dobj = rt::read32(cpu, glyph(cpu, rec, g) + kJObjDObj);
    const u32 material = rt::read32(cpu, rt::read32(cpu, dobj + kDObjMObj) + kMObjMaterial);
    // Red, green and blue are written; the material's fourth byte keeps its value, although the
    // local colour carries 255 there.
    for (u32 c = 0; c < 3; ++c) rt::write8(cpu, material + kMaterialDiffuse + c, rt::read8(cpu, sp + 96 + c));
  }
}

// While the panel animates, the glyphs' rest positions follow it.
void refresh_bases(Cpu& cpu, u32 rec, u32 jobj) {
  constexpr u32 self = at::ifStatus_802F4EDC;
  // Once the animation has ended, the joints hold positions already changed by spacing or shake.
  // Reading them then would make those shifts part of the rest position, so the bases are left
  // alone.
  if (call_from<self, at::lb_8000B09C, 1>(cpu, {jobj}) == 0) return;
  for (u32 i = 0; i < hs::kGlyphs; ++i) {
    store_f32(cpu, rec + hs::base_x + 4 * i,
              get_joint_single<self, 0>(cpu, kJointTexts, glyph(cpu, rec, i), tul_jobj::translate, kLineGetX));
    store_f32(cpu, rec + hs::base_y + 4 * i,
              get_joint_single<self, 1>(cpu, kJointTexts, glyph(cpu, rec, i), tul_jobj::translate + 4, kLineGetY));
  }
}

// Each 1 digit narrows the glyphs around it.
void space_glyphs(Cpu& cpu, u32 rec) {
  constexpr u32 self = at::ifStatus_802F4EDC;
  // A word in the caller's frame that gathers the shift as a single, so each addition is rounded
  // to single precision.
  const u32 sum = cpu.regs.gpr[1] + 8;
  // The ones digit stays in place and the others close in on it. For 111 the sign moves left by
  // 0.5069, the tens right by 1.0138 and the hundreds right by 2.0276. For 21 only the ones digit
  // is narrow, so sign and tens each move in by 0.5069.
  const f64 o = ones(cpu, rec) == 1 ? kDigitSpacing : 0.0;
  const f64 u = tens(cpu, rec) == 1 ? kDigitSpacing : 0.0;
  set_joint_single<self, 0, 2>(cpu, kJointTexts, glyph(cpu, rec, 3), tul_jobj::translate,
                               ppc::fsubs(f32_at(cpu, rec + hs::base_x + 12), o), kLineTranslateX);
  store_f32(cpu, sum, o);
  store_f32(cpu, sum, ppc::fadds(f32_at(cpu, sum), u));
  set_joint_single<self, 1, 3>(cpu, kJointTexts, glyph(cpu, rec, 1), tul_jobj::translate,
                               ppc::fadds(f32_at(cpu, rec + hs::base_x + 4), f32_at(cpu, sum)), kLineTranslateX);
  const f64 h = hundreds(cpu, rec) == 1 ? kDigitSpacing : 0.0;
  // The hundreds digit takes over the tens digit's shift and adds one step for a narrow tens digit
  // and one for its own narrowness.
  store_f32(cpu, sum, ppc::fadds(f32_at(cpu, sum), ppc::fadds(u, h)));
  set_joint_single<self, 2, 4>(cpu, kJointTexts, glyph(cpu, rec, 0), tul_jobj::translate,
                               ppc::fadds(f32_at(cpu, rec + hs::base_x), f32_at(cpu, sum)), kLineTranslateX);
}

// Animation 1 restarted, with the unit sign's frame and the digit frames.
void restart_loop_animation(Cpu& cpu, u32 rec, u32 jobj) {
  constexpr u32 self = at::ifStatus_802F4EDC;
  // Bits 1 and 2 of the flags hold the number of the attached animation. Storing 1 here lets
  // ifStatus_802F4EDC see that animation 1 is already in place and leave it running.
  rt::write8(cpu, rec + hs::flags, u8((rt::read8(cpu, rec + hs::flags) & ~hs::kAnimIndex) | (1 << 1)));
  call_from<self, at::TUL_JObjRemoveAnim>(cpu, {jobj});
  call_from<self, at::lb_8000C07C>(cpu, {jobj, 1, tail(cpu, hud_info::anim_joints), tail(cpu, hud_info::matanim_joints),
                                         tail(cpu, hud_info::shapeanim_joints)});
  set_f1(cpu, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {jobj});
  if (const u32 sign = glyph(cpu, rec, 3); sign != 0) {
    const u32 tobj = texture_of(cpu, sign);
    // Walks to the fourth child of the material animation root, whose texture animation belongs to
    // the unit sign.
    u32 desc = rt::read32(cpu, rt::read32(cpu, tail(cpu, hud_info::matanim_joints)) + kMatAnimChild);
    for (u32 n = 0; n < 3; ++n) desc = rt::read32(cpu, desc + kMatAnimNext);
    const u32 texanim = rt::read32(cpu, rt::read32(cpu, desc + kMatAnimAnim) + kMaterialAnimTex);
    call_from<self, at::TUL_TObjAddAnimAll, 0>(cpu, {tobj, texanim});
    const bool hp = call_from<self, at::Player_GetMoreFlagsBit2, 0>(cpu, {u32(slot_of(cpu, rec))}) != 0;
    // Frame 1 of the sign's animation is used for a player on hit points, frame 0 for one on
    // damage.
    set_f1(cpu, hp ? 1.0 : 0.0);
    call_from<self, at::TUL_TObjReqAnimAll, 0>(cpu, {tobj});
    set_f1(cpu, 0.0);
    call_from<self, at::TUL_AObjSetRate, 0>(cpu, {rt::read32(cpu, tobj + kTObjAObj)});
    call_from<self, at::TUL_TObjAnim>(cpu, {tobj});
  }
  call_from<self, at::mn_8022F3D8>(cpu, {jobj, 1, 0x400});
  // The joint animations were just removed and attached afresh, so the digit textures are set to
  // their frames again.
  digit_frames<1>(cpu, rec);
}

// Per-frame display proc of a panel. It expects ifStatus_802F5B48 to have updated the value, the
// previous value and the cue bits, and then works in a fixed order: animation, digits, colour,
// bases, spacing, shake.
void ifStatus_802F4EDC(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F4EDC;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 248);
  const u32 jobj = rt::read32(cpu, gobj + kGObjObject);
  const u32 index = slot_holding(cpu, gobj, hs::gobj);
  const u32 rec = index < hs::kSlots ? record(index) : 0;
  // A dying panel gets no digit, colour or spacing update, so nothing pulls the flying glyphs
  // back.
  if (has(cpu, rec, hs::kDying)) {
    call_from<self, at::ifStatus_PercentOnDeathAnimationThink>(cpu, {rec, index, rec});
    return;
  }
  const u32 running = call_from<self, at::lb_8000B09C, 0>(cpu, {jobj});
  const u32 anim_index = (rt::read8(cpu, rec + hs::flags) >> 1) & 3;
  // The cue is set when the value moves in the player's favour. Testing the index as well lets a
  // running animation 1 finish when the value improves on several frames in a row, while another
  // animation is replaced at once.
  if (has(cpu, rec, hs::kAnim1Loop) && (running == 0 || anim_index != 1)) restart_loop_animation(cpu, rec, jobj);
  call_from<self, at::TUL_JObjAnimAll>(cpu, {jobj});
  digit_frame<4>(cpu, rec, 2, ones(cpu, rec));
  digit_frame<5>(cpu, rec, 1, tens(cpu, rec));
  // The tens digit is hidden only when the hundreds digit is zero too: 105 keeps its middle zero,
  // and 5 shows one digit. The ones digit is never hidden here, so 0 still shows.
  glyph_visible<0>(cpu, rec, 1, !(hundreds(cpu, rec) == 0 && tens(cpu, rec) == 0));
  digit_frame<6>(cpu, rec, 0, hundreds(cpu, rec));
  glyph_visible<1>(cpu, rec, 0, hundreds(cpu, rec) != 0);
  // The colour is worked out only when the value differs from the last run. ifStatus_802F5EC0
  // makes the two differ on purpose to get the first colouring.
  if (rt::read16(cpu, rec + hs::prev_damage) != rt::read16(cpu, rec + hs::damage)) colour_glyphs(cpu, rec);
  // The bases have to be read before spacing and shake write to the same translations; afterwards
  // they would take in those shifts.
  refresh_bases(cpu, rec, jobj);
  space_glyphs(cpu, rec);
  // The cue bit refills the timer. After a single hit it starts at 10, the glyphs jitter for nine
  // runs, and the tenth, which finds 1, puts them back.
  if (has(cpu, rec, hs::kShakeHold)) rt::write8(cpu, rec + hs::shake_timer, kShakeHoldFrames);
  call_from<self, at::ifStatus_802F4B84>(cpu, {rec, running});
  // With five or more slots in use the panels are narrowed to 0.65 of their width. The scale is
  // written again on each run, after the animation step, so a scale set by the animation does not
  // stand.
  if (rt::read8(cpu, at::ifStatus_804D6D60) >= kNarrowFrom) store_f32(cpu, jobj + kJObjScaleX, kNarrowScale);
}

// The shown value's clamp to 0..999.
void clamp_shown(Cpu& cpu, u32 rec) {
  const i32 d = i16(rt::read16(cpu, rec + hs::damage));
  if (d > kMaxShown)
    rt::write16(cpu, rec + hs::damage, u16(kMaxShown));
  else if (d < 0)
    rt::write16(cpu, rec + hs::damage, 0);
}

void set_shake_cue(Cpu& cpu, u32 rec, i32 prev, i32 now, bool changed) {
  // A previous value of -1 means this is the first reading, which is not a change to shake for.
  if (prev == -1 || !changed) {
    set_bit(cpu, rec, hs::kShakeHold, false);
    return;
  }
  set_bit(cpu, rec, hs::kShakeHold, true);
  // The size of the change goes into one byte, which keeps the low eight bits: a jump of 300 is
  // stored as 44, still beyond the point where the shake width stops growing.
  rt::write8(cpu, rec + hs::shake_strength, u8(now > prev ? now - prev : prev - now));
}

// Per-frame value proc of a panel. It counts down to the removal of a knocked-out panel, then
// reads the player's damage or hit points and sets the cue bits for ifStatus_802F4EDC.
void ifStatus_802F5B48(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F5B48;
  const u32 rec = record_of(cpu, cpu.regs.gpr[3], hs::gobj);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 t = rt::read8(cpu, rec + hs::remove_timer);
  // Zero means no removal is pending. mark_knocked_out starts the count by writing 1.
  if (t != 0) {
    t = (t + 1) & 0xFF;
    rt::write8(cpu, rec + hs::remove_timer, u8(t));
    if (t >= kRemoveAfter) {
      call_from<self, at::ifStatus_802F6788>(cpu, {rt::read8(cpu, rec + hs::slot)});
      // The panel's objects have just been freed and their words in the record cleared, so nothing
      // more may be done for this panel.
      return;
    }
  }
  // Without a player entity the last value and the cue bits stay as they are.
  if (call_from<self, at::Player_GetEntity>(cpu, {u32(slot_of(cpu, rec))}) == 0) return;
  // The old value has to be saved before the new one is read; both the cues below and the colour
  // test depend on the pair.
  rt::write16(cpu, rec + hs::prev_damage, rt::read16(cpu, rec + hs::damage));
  if (call_from<self, at::Player_GetMoreFlagsBit2>(cpu, {u32(slot_of(cpu, rec))}) != 0) {
    rt::write16(cpu, rec + hs::damage, u16(call_from<self, at::Player_GetRemainingHP>(cpu, {u32(slot_of(cpu, rec))})));
    clamp_shown(cpu, rec);
    const i32 prev = i16(rt::read16(cpu, rec + hs::prev_damage)), now = i16(rt::read16(cpu, rec + hs::damage));
    // For hit points a fall shakes the panel and a rise starts animation 1. For damage, further
    // down, the two directions are swapped.
    set_shake_cue(cpu, rec, prev, now, now < prev);
    set_bit(cpu, rec, hs::kAnim1Loop, prev != -1 && prev < now);
    // Tests the value of the run before, so the zero has already been handed to the display once.
    // The knock-out may be reported on several runs, but the mark takes effect only once.
    if (prev == 0) {
      const u32 c = call_from<self, at::gmVs_GetSceneState>(cpu);
      const u32 cue = c + kSceneCuePlayers + kSceneCueSize * u32(slot_of(cpu, rec));
      if (rt::read8(cpu, cue) & kSceneCueOut) call_from<self, at::ifStatus_802F6948>(cpu, {u32(slot_of(cpu, rec))});
    }
    return;
  }
  rt::write16(cpu, rec + hs::damage, u16(call_from<self, at::Player_GetDamage>(cpu, {u32(slot_of(cpu, rec))})));
  clamp_shown(cpu, rec);
  const i32 prev = i16(rt::read16(cpu, rec + hs::prev_damage)), now = i16(rt::read16(cpu, rec + hs::damage));
  set_bit(cpu, rec, hs::kAnim1Loop, prev != -1 && now < prev);
  set_shake_cue(cpu, rec, prev, now, prev < now);
}

// Render callbacks of the panel and the icon: drawn unless the panel is hidden.
template <u32 Self, u32 Field>
void draw_unless_hidden(Cpu& cpu) {
  // Looks the record up through the word given by Field, so one body serves both the panel object
  // and the icon object.
  const u32 rec = record_of(cpu, cpu.regs.gpr[3], Field);
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (!has(cpu, rec, hs::kHidden)) call_from<Self, at::TUL_GObj_JObjCallback>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}
void ifStatus_802F5DE0(Cpu& cpu) { draw_unless_hidden<at::ifStatus_802F5DE0, hs::gobj>(cpu); }
void ifStatus_802F5E50(Cpu& cpu) { draw_unless_hidden<at::ifStatus_802F5E50, hs::icon_gobj>(cpu); }

// Builds a slot's panel, or resets it when its object already exists, and returns the object in
// r3. The record's value, flags and slot number must already be set, as ifStatus_802F6508 does.
void ifStatus_802F5EC0(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F5EC0;
  const u32 rec = cpu.regs.gpr[3], slot = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  u32 jobj;
  if (rt::read32(cpu, rec + hs::gobj) == 0) {
    const u32 gobj = call_from<self, at::GObj_Create>(cpu, {kGObjClass, kGObjLink, 0});
    jobj = call_from<self, at::TUL_JObjLoadJoint>(cpu, {tail(cpu, hud_info::joint)});
    call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), jobj});
    call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::ifStatus_802F5DE0, kGxLink, 0});
    call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {gobj, at::ifStatus_802F5B48, kProcPriority});
    call_from<self, at::TUL_GObj_SetupProc, 1>(cpu, {gobj, at::ifStatus_802F4EDC, kProcPriority});
    // Must be stored before the two direct calls at the end, since ifStatus_802F5B48 and
    // ifStatus_802F4EDC find their record by this word.
    rt::write32(cpu, rec + hs::gobj, gobj);
  } else {
    jobj = rt::read32(cpu, rt::read32(cpu, rec + hs::gobj) + kGObjObject);
  }
  rt::write8(cpu, rec + hs::flags, u8(rt::read8(cpu, rec + hs::flags) & ~hs::kAnimIndex));
  call_from<self, at::TUL_JObjRemoveAnim>(cpu, {jobj});
  call_from<self, at::lb_8000C07C>(cpu, {jobj, 0, tail(cpu, hud_info::anim_joints), tail(cpu, hud_info::matanim_joints),
                                         tail(cpu, hud_info::shapeanim_joints)});
  set_f1(cpu, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {jobj});
  // Applies frame 0 of animation 0 at once, so that the glyph positions read below as bases are
  // those of the animated panel.
  call_from<self, at::TUL_JObjAnimAll>(cpu, {jobj});
  jobj_set_hud_position<self, 0, 0>(cpu, jobj, slot);
  for (u32 i = 0; i < hs::kGlyphs; ++i) {
    // The panel joint's first four children are the glyphs, in the order hundreds, tens, ones,
    // sign.
    rt::write32(cpu, rec + hs::glyph_jobj + 4 * i, call_from<self, at::ifStatus_802F6194>(cpu, {jobj, i}));
    store_f32(cpu, rec + hs::base_x + 4 * i,
              get_joint_single<self, 2>(cpu, kJointTexts, glyph(cpu, rec, i), tul_jobj::translate, kLineGetX));
    store_f32(cpu, rec + hs::base_y + 4 * i,
              get_joint_single<self, 3>(cpu, kJointTexts, glyph(cpu, rec, i), tul_jobj::translate + 4, kLineGetY));
  }
  const u32 sign = glyph(cpu, rec, 3);
  if (sign != 0) {
    const u32 tobj = texture_of(cpu, sign);
    u32 desc = rt::read32(cpu, rt::read32(cpu, tail(cpu, hud_info::matanim_joints)) + kMatAnimChild);
    for (u32 n = 0; n < 3; ++n) desc = rt::read32(cpu, desc + kMatAnimNext);
    const u32 texanim = rt::read32(cpu, rt::read32(cpu, desc + kMatAnimAnim) + kMaterialAnimTex);
    call_from<self, at::TUL_TObjAddAnimAll>(cpu, {tobj, texanim});
    const bool hit_points = call_from<self, at::Player_GetMoreFlagsBit2>(cpu, {u32(slot_of(cpu, rec))}) != 0;
    set_f1(cpu, hit_points ? 1.0 : 0.0);
    call_from<self, at::TUL_TObjReqAnimAll>(cpu, {tobj});
    set_f1(cpu, 0.0);
    call_from<self, at::TUL_AObjSetRate>(cpu, {rt::read32(cpu, tobj + kTObjAObj)});
    call_from<self, at::TUL_TObjAnim>(cpu, {tobj});
  }
  // Value first, then display, the same division of work as in the procs, so the panel has its
  // value and digits before its first regular update.
  call_from<self, at::ifStatus_802F5B48>(cpu, {rt::read32(cpu, rec + hs::gobj)});
  // Picks a previous value that is sure to differ from the current one, 1 for 0 and 0 for anything
  // else, so the call below colours the glyphs. The next value update that finds the player's
  // entity overwrites it.
  rt::write16(cpu, rec + hs::prev_damage, rt::read16(cpu, rec + hs::damage) == 0 ? 1 : 0);
  call_from<self, at::ifStatus_802F4EDC>(cpu, {rt::read32(cpu, rec + hs::gobj)});
  cpu.regs.gpr[3] = rt::read32(cpu, rec + hs::gobj);
}

// Returns the child with the given number, counted from 0, in r3. A null joint, a negative number
// or a list that is too short gives 0.
void ifStatus_802F6194(Cpu& cpu) {
  const u32 jobj = cpu.regs.gpr[3];
  const i32 index = i32(cpu.regs.gpr[4]);
  if (jobj == 0 || index < 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  u32 c = rt::read32(cpu, jobj + kJObjChild);
  for (i32 n = 0; n < index && c != 0; ++n) c = rt::read32(cpu, c + kJObjNext);
  cpu.regs.gpr[3] = c;
}

// The icon look of kinds that share another kind's icon.
u32 icon_kind(u32 kind) { return kind == 26 || kind - 29 < 2 ? 27 : kind; }

// Builds or refreshes a slot's character icon and returns its object in r3. An existing object is
// kept and only its look, place and colour are set again.
void ifStatus_802F61FC(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F61FC;
  const u32 rec = cpu.regs.gpr[3], slot = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 local = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, local, call_from<self, at::Player_GetPlayerCharacter>(cpu, {slot & 0xFF}));
  u32 jobj;
  if (rt::read32(cpu, rec + hs::icon_gobj) == 0) {
    call_from<self, at::ifAll_GetArchive>(cpu);
    const u32 gobj = call_from<self, at::GObj_Create>(cpu, {kGObjClass, kGObjLink, 0});
    if (gobj == 0) {
      // The PowerPC calling convention has a condition bit that tells a variadic function whether
      // floating-point arguments were passed. It is cleared because this report has none.
      clear_float_args_flag(cpu);
      call_from<self, at::OSReport, 0>(cpu, {at::no_icon_gobj_report});
      call_from<self, at::__assert, 0>(cpu, {at::icon_file, kLineNoIconGObj, at::icon_text});
    }
    jobj = call_from<self, at::TUL_JObjLoadJoint>(cpu, {tail(cpu, hud_info::icon_joint)});
    if (jobj == 0) {
      clear_float_args_flag(cpu);
      call_from<self, at::OSReport, 1>(cpu, {at::no_icon_joint_report});
      call_from<self, at::__assert, 1>(cpu, {at::icon_file, kLineNoIconJoint, at::icon_text});
    }
    call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), jobj});
    // Unlike the panel, the icon gets only a draw callback here and no proc, so its look is
    // settled within this call.
    call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::ifStatus_802F5E50, kGxLink, 0});
    rt::write32(cpu, rec + hs::icon_gobj, gobj);
  } else {
    jobj = rt::read32(cpu, rt::read32(cpu, rec + hs::icon_gobj) + kGObjObject);
  }
  const u32 tobj = texture_of(cpu, rt::read32(cpu, jobj + kJObjChild));
  call_from<self, at::lb_8000C07C>(
      cpu, {jobj, 0, tail(cpu, hud_info::icon_anim_joints), tail(cpu, hud_info::icon_matanim_joints),
            tail(cpu, hud_info::icon_shapeanim_joints)});
  const u32 kind = rt::read32(cpu, local);
  // Kinds 26, 29 and 30 become 27. The test for 29 and 30 relies on unsigned wrap: a smaller kind
  // such as 5 wraps to a huge number and is not below 2.
  if (icon_kind(kind) != kind) rt::write32(cpu, local, icon_kind(kind));
  call_from<self, at::gm_80168B34>(cpu, {rt::read32(cpu, local), 0, 0});
  // gm_80168B34 leaves the icon's frame number in f1; the added half puts the request between two
  // whole frames.
  set_f1(cpu, ppc::fadds(0.5, f1(cpu)));
  call_from<self, at::TUL_TObjReqAnimAll>(cpu, {tobj});
  set_f1(cpu, ppc::to_single(0.1));
  call_from<self, at::TUL_AObjSetRate>(cpu, {rt::read32(cpu, tobj + kTObjAObj)});
  call_from<self, at::TUL_TObjAnim>(cpu, {tobj});
  jobj_set_hud_position<self, 0, 2>(cpu, jobj, slot);
  // The icon sits 0.25 to the side of the HUD position. The position was written afresh just
  // above, so repeated calls do not push the icon further.
  add_to_translate<self, 1, 4>(cpu, jobj, tul_jobj::translate, ppc::to_single(0.25), kLineAddX);
  const u32 type = call_from<self, at::Player_GetPlayerSlotType>(cpu, {slot}) & 0xFF;
  const u32 teams = call_from<self, at::gm_8016B168>(cpu) & 0xFF;
  const u32 team = call_from<self, at::Player_GetTeam>(cpu, {slot}) & 0xFF;
  const u32 port = call_from<self, at::Player_GetPadPort>(cpu, {slot}) & 0xFF;
  // The icon's colour number depends on pad port, team, whether gm_8016B168 reports team play, and
  // slot type together.
  const u32 choice = call_from<self, at::gm_80160854>(cpu, {port, team, teams, type});
  rt::write32(cpu, local + 4, call_from<self, at::gm_80160968>(cpu, {choice}));
  copy_words(cpu, local + 24, local + 4, 4);
  const u32 dobj = rt::read32(cpu, rt::read32(cpu, jobj + kJObjChild) + kJObjDObj);
  const u32 material = rt::read32(cpu, rt::read32(cpu, dobj + kDObjMObj) + kMObjMaterial);
  // Guest words are big-endian, so the first three bytes are the top three of the colour word; the
  // lowest byte is not used.
  for (u32 c = 0; c < 3; ++c) rt::write8(cpu, material + kMaterialDiffuse + c, rt::read8(cpu, local + 24 + c));
  cpu.regs.gpr[3] = rt::read32(cpu, rec + hs::icon_gobj);
}

// Sets up one slot from scratch: the record first, then icon, panel and stock display. Nothing
// happens for slot type 3, for a slot at or above the stored panel count, or when rule bit 22
// (byte 2, mask 0x02) is off.
void ifStatus_802F6508(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F6508;
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {slot}) == kNoPanelSlotType) return;
  if (i32(slot) >= i32(rt::read8(cpu, at::ifStatus_804D6D60))) return;
  const u32 rules = call_from<self, at::gm_GetStartVantorRules>(cpu);
  if (!rules_bit(cpu, rules, 22)) return;
  const u32 s = slot & 0xFF, rec = record(s);
  // Both values start at -1, so the first real reading causes neither a shake nor animation 1.
  rt::write16(cpu, rec + hs::damage, 0xFFFF);
  rt::write16(cpu, rec + hs::prev_damage, 0xFFFF);
  rt::write8(cpu, rec + hs::shake_timer, 0);
  // hs::kHidden is not in this list, so panels that were hidden stay hidden when a slot is set up
  // again.
  for (const u8 mask : {hs::kDying, hs::kDyingStart, hs::kShakeHold, hs::kAnim1Loop}) set_bit(cpu, rec, mask, false);
  rt::write8(cpu, rec + hs::slot, u8(s));
  rt::write8(cpu, rec + hs::remove_timer, 0);
  call_from<self, at::ifStatus_802F61FC>(cpu, {rec, s});
  call_from<self, at::ifStatus_802F5EC0>(cpu, {rec, s});
  if (rules_bit(cpu, rules, 24) && call_from<self, at::gm_8016B238>(cpu) == 0)
    call_from<self, at::un_802FF364>(cpu, {slot});
  const u32 mode = rules_mode(cpu, rules);
  u32 kind;
  // Mode 1 or rule bit 34 gives kind 0, whatever else is set. Otherwise mode 2 gives 2 and the
  // remaining modes give 1.
  if (mode == 1 || rules_bit(cpu, rules, 34))
    kind = 0;
  else
    kind = mode == 2 ? 2 : 1;
  call_from<self, at::ifStock_802F98E8>(cpu, {s, kind});
}

void ifStatus_802F665C(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F665C;
  const u32 count = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<self, at::ifAll_802F343C>(cpu, {count});
  // The count has to be stored before the loop, because ifStatus_802F6508 compares each slot with
  // it; the display proc also reads it to choose the narrow panels.
  rt::write8(cpu, at::ifStatus_804D6D60, u8(count));
  for (u32 i = 0; i < hs::kSlots; ++i) call_from<self, at::ifStatus_802F6508>(cpu, {i});
}

// Loads the panel and icon models from the archive and keeps their descriptors in the shared
// block. The panel and icon builders read them from there.
void ifStatus_802F66A4(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F66A4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  // r30 and r31 belong to the caller under the PowerPC convention, so they are kept in the frame
  // and put back at the end.
  rt::write32(cpu, sp + 24, cpu.regs.gpr[30]);
  rt::write32(cpu, sp + 28, cpu.regs.gpr[31]);
  cpu.regs.gpr[31] = at::ifStatus_HudInfo;
  const u32 archive = rt::read32(cpu, call_from<self, at::ifAll_GetArchive>(cpu));
  clear_float_args_flag(cpu);
  // The sections are asked for as pairs of result address and name, ended by a zero.
  call_from<self, at::lbArchive_LoadSections>(cpu,
                                              {archive, sp + 8, at::num_models_name, sp + 12, at::mrk_models_name, 0});
  // The section leads through one more pointer to the descriptor: a joint with its joint, material
  // and shape animation lists.
  const u32 panel = rt::read32(cpu, rt::read32(cpu, sp + 8));
  copy_words(cpu, at::ifStatus_HudInfo + hud_info::joint, panel, 16);
  const u32 icon = rt::read32(cpu, rt::read32(cpu, sp + 12));
  copy_words(cpu, at::ifStatus_HudInfo + hud_info::icon_joint, icon, 16);
  rt::check_unset_register(cpu);
  if (cpu.regs.gpr[30] != 0) {
    rt::write8(cpu, at::ifStatus_804D6D60, 0);
    // The size is the offset of the joint field, so the clear stops right before the descriptors
    // copied above.
    call_from<self, at::memzero>(cpu, {at::ifStatus_HudInfo, hud_info::joint});
  }
  cpu.regs.gpr[30] = rt::read32(cpu, sp + 24);
  cpu.regs.gpr[31] = rt::read32(cpu, sp + 28);
}

// Frees a record's two objects, then the slot's stock display.
template <u32 Self, u32 K>
void free_panel(Cpu& cpu, u32 rec, u32 slot) {
  // The word is zeroed along with the free, so a second call skips the object and a later setup
  // creates a new one. The stock display call is made even for a slot without objects.
  if (const u32 g = rt::read32(cpu, rec + hs::gobj); g != 0) {
    call_from<Self, at::TUL_GObjFree, 2 * K>(cpu, {g});
    rt::write32(cpu, rec + hs::gobj, 0);
  }
  if (const u32 g = rt::read32(cpu, rec + hs::icon_gobj); g != 0) {
    call_from<Self, at::TUL_GObjFree, 2 * K + 1>(cpu, {g});
    rt::write32(cpu, rec + hs::icon_gobj, 0);
  }
  call_from<Self, at::ifStock_802FB650, K>(cpu, {slot});
}

void ifStatus_802F6788(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  free_panel<at::ifStatus_802F6788, 0>(cpu, record(slot), slot);
}

void ifStatus_802F6804(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 i = 0; i < hs::kSlots; ++i) free_panel<at::ifStatus_802F6804, 0>(cpu, record(i), i);
}

// Only the two draw callbacks look at this bit. The procs keep running, so a panel shown again has
// its current value.
void set_all_hidden(Cpu& cpu, bool hidden) {
  for (u32 i = 0; i < hs::kSlots; ++i) set_bit(cpu, record(i), hs::kHidden, hidden);
}
void ifStatus_802F6898(Cpu& cpu) { set_all_hidden(cpu, true); }
void ifStatus_802F68F0(Cpu& cpu) { set_all_hidden(cpu, false); }

template <u32 Self>
void mark_knocked_out(Cpu& cpu, u32 slot) {
  const u32 rec = record(slot);
  const u32 rules = call_from<Self, at::gm_GetStartVantorRules>(cpu);
  // A panel that is already dying is left alone; otherwise a second notice would draw new speeds
  // in mid-flight and restart the removal count.
  if (has(cpu, rec, hs::kDying)) return;
  set_bit(cpu, rec, hs::kDying, true);
  set_bit(cpu, rec, hs::kDyingStart, true);
  // Without rule bit 23 the timer stays 0, so the glyphs fly off but the panel's objects are not
  // freed by the count.
  if (rules_bit(cpu, rules, 23)) rt::write8(cpu, rec + hs::remove_timer, 1);
}

// Marks the panel alone, without the controller update or pop-up of the full notices.
// ifStatus_802F5B48 uses it when hit points have run out.
void ifStatus_802F6948(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  mark_knocked_out<at::ifStatus_802F6948>(cpu, slot);
}

bool score_pop_ups(Cpu& cpu, u32 rules) { return rules_mode(cpu, rules) != 1 && rules_bit(cpu, rules, 21); }

// A knock-out notice: the controller's latest slot, the panel's mark, the
// controller's handling of a player out of stocks, then the score pop-up.
template <u32 Self, u32 PopUp, u32 ControllerK>
void knock_out_notice(Cpu& cpu, u32 slot) {
  const u32 c = call_from<Self, at::gmVs_GetSceneController, ControllerK>(cpu);
  rt::write8(cpu, c + kMcCurrentSlot, u8(slot));
  mark_knocked_out<Self>(cpu, slot);
  const u32 rules = c + kMcRules;
  if (rules_bit(cpu, rules, 16)) {
    // Slot types 0 and 1 count here. The second lookup is made only when the first did not give 0.
    bool counts = call_from<Self, at::Player_GetPlayerSlotType, 0>(cpu, {slot}) == 0;
    if (!counts) counts = call_from<Self, at::Player_GetPlayerSlotType, 1>(cpu, {slot}) == 1;
    if (counts && call_from<Self, at::Player_GetStocks>(cpu, {slot}) == 0) {
      const u32 type = call_from<Self, at::Player_GetPlayerSlotType, 2>(cpu, {slot}) & 0xFF;
      call_from<Self, at::gm_8016B8D4>(cpu, {slot, type});
    }
  }
  // The callers differ in the PopUp function they pass in, which is the one thing that sets their
  // notices apart.
  if (score_pop_ups(cpu, rules)) call_from<Self, PopUp>(cpu, {slot});
}

template <u32 Self, u32 PopUp>
void knock_out_port(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  knock_out_notice<Self, PopUp, 0>(cpu, slot);
}

void ifStatus_802F69C0(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F69C0;
  const u32 slot = cpu.regs.gpr[3], other = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = call_from<self, at::gmVs_GetSceneController, 0>(cpu);
  // The other slot gets its pop-up first, under the same rule test; the full notice for the
  // knocked-out slot follows.
  if (score_pop_ups(cpu, c + kMcRules)) call_from<self, at::if_802F7C30>(cpu, {other});
  knock_out_notice<self, at::if_802F7BB4, 1>(cpu, slot);
}

void ifStatus_802F6AF8(Cpu& cpu) { knock_out_port<at::ifStatus_802F6AF8, at::if_802F7AF8>(cpu); }
void ifStatus_802F6C04(Cpu& cpu) { knock_out_port<at::ifStatus_802F6C04, at::if_802F7C30>(cpu); }
void ifStatus_802F6D10(Cpu& cpu) { knock_out_port<at::ifStatus_802F6D10, at::if_802F7D08>(cpu); }

// A second entry to the setup of a single slot, which passes its argument straight on.
void ifStatus_802F6E1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ifStatus_802F6E1C, at::ifStatus_802F6508>(cpu, {cpu.regs.gpr[3]});
}

// Calls the same engine function on each of a slot's existing objects, then the stock display's
// counterpart. Unlike free_panel it keeps the object words in the record.
void ifStatus_802F6E3C(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F6E3C;
  const u32 slot = cpu.regs.gpr[3], rec = record(slot);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (const u32 g = rt::read32(cpu, rec + hs::gobj); g != 0) call_from<self, at::TUL_GObj_80390CAC, 0>(cpu, {g});
  if (const u32 g = rt::read32(cpu, rec + hs::icon_gobj); g != 0) call_from<self, at::TUL_GObj_80390CAC, 1>(cpu, {g});
  call_from<self, at::ifStock_802FB6AC>(cpu, {slot});
}

namespace rk = rt::return_kind;
// Ties each guest address to its function and to where its result is left: r3 for the four that
// return something, none for the rest. The check below requires rising addresses, so a new entry
// has to go in at its place.
constexpr Port kPorts[] = {
    {at::ifStatus_GetHUDInfo, ifStatus_GetHUDInfo, rk::r3},
    {at::ifStatus_PercentOnDeathAnimationThink, ifStatus_PercentOnDeathAnimationThink, rk::none},
    {at::ifStatus_802F4B84, ifStatus_802F4B84, rk::none},
    {at::ifStatus_802F4EDC, ifStatus_802F4EDC, rk::none},
    {at::ifStatus_802F5B48, ifStatus_802F5B48, rk::none},
    {at::ifStatus_802F5DE0, ifStatus_802F5DE0, rk::none},
    {at::ifStatus_802F5E50, ifStatus_802F5E50, rk::none},
    {at::ifStatus_802F5EC0, ifStatus_802F5EC0, rk::r3},
    {at::ifStatus_802F6194, ifStatus_802F6194, rk::r3},
    {at::ifStatus_802F61FC, ifStatus_802F61FC, rk::r3},
    {at::ifStatus_802F6508, ifStatus_802F6508, rk::none},
    {at::ifStatus_802F665C, ifStatus_802F665C, rk::none},
    {at::ifStatus_802F66A4, ifStatus_802F66A4, rk::none},
    {at::ifStatus_802F6788, ifStatus_802F6788, rk::none},
    {at::ifStatus_802F6804, ifStatus_802F6804, rk::none},
    {at::ifStatus_802F6898, ifStatus_802F6898, rk::none},
    {at::ifStatus_802F68F0, ifStatus_802F68F0, rk::none},
    {at::ifStatus_802F6948, ifStatus_802F6948, rk::none},
    {at::ifStatus_802F69C0, ifStatus_802F69C0, rk::none},
    {at::ifStatus_802F6AF8, ifStatus_802F6AF8, rk::none},
    {at::ifStatus_802F6C04, ifStatus_802F6C04, rk::none},
    {at::ifStatus_802F6D10, ifStatus_802F6D10, rk::none},
    {at::ifStatus_802F6E1C, ifStatus_802F6E1C, rk::none},
    {at::ifStatus_802F6E3C, ifStatus_802F6E3C, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_ifstatus
