#pragma once
// The screen construction, mnCharSel_802640A0: the whole character select
// screen built in one call. It is block-dispatched: its phases keep the guest
// registers that live through them as the guest code does (r28 the screen's
// data block, r19 the number of player entries, r24 the text canvas, r31 the
// first CssPortState) and the loop registers each phase names, because the
// callees save them into their own frames. Each phase runs from its first
// guest block and answers the guest address it continues at.
#include "game/port.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {

namespace at {
// The unit's own addresses; those only the construction uses follow.
using namespace u_vantor_mn_mncharsel::at;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 mn_8022BA1C = 0x8022BA1C;
constexpr u32 TUL_LObjLoadDesc = 0x803672DC;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A74F0 = 0x803A74F0;
constexpr u32 MenMain_cam = 0x804D6BC4;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// Offsets in the screen's data block (r28).
constexpr u32 kOpeningSounds = 32;   // 8-byte entries, the sound id first
constexpr u32 kIcons = 220;          // CssIcon[26]
constexpr u32 kPortStates = 948;     // CssPortState[4]
constexpr u32 kPortPanels = 1092;    // CssPortPanel[4]
constexpr u32 kSoloPanel = 1140;     // CssSoloPanel
constexpr u32 kCountPanel = 1188;    // data2

// The joint header's assert texts of this unit and its two lines.
constexpr u32 kAssertFile = 0x804D511C;
constexpr u32 kAssertExpression = 0x804D5124;
constexpr u32 kTranslateYLine = 947;

constexpr u32 kStartFrame = 0x804DC3E4;  // single: the frame of every whole-tree request
constexpr u32 kSignedBias = 0x804DC3E8;  // double of the integer-to-float idiom

// Stack slots of the frame.
constexpr u32 kJointSlot = 264;
constexpr u32 kPosition = 236;  // x, y, z from the joint's world position
constexpr u32 kConversion = 272;

// Guest blocks where phases begin.
namespace block {
constexpr u32 entry = 0x802640A0;
constexpr u32 scene_objects = 0x80264324;
constexpr u32 icons = 0x802645F4;
constexpr u32 mode_models = 0x80264924;
constexpr u32 cursors = 0x80264BD4;
constexpr u32 name_panels = 0x80264F54;
constexpr u32 dispatch = 0x8026557C;
constexpr u32 five_line_text = 0x802655B4;
constexpr u32 five_line_end = 0x8026576C;
constexpr u32 record_texts = 0x80265AF4;
constexpr u32 name_texts = 0x80265CE0;
constexpr u32 record_texts_late_flag = 0x80265EB0;
constexpr u32 two_texts = 0x8026609C;
constexpr u32 partner_text = 0x802661AC;
constexpr u32 one_slot_ending = 0x80266234;
constexpr u32 labels = 0x802662C8;
constexpr u32 closing = 0x80266438;
constexpr u32 epilogue = 0x80266830;
constexpr u32 end = 0x802640A0 + 10220;
}  // namespace block

constexpr u32 kFrameSize = 488;

// The guest state the phases share, with the few operations they all use.
struct Build {
  rt::Cpu& cpu;
  rt::Regs& r;
  u32 entry_lr;

  u32 sp(u32 offset) const { return r.gpr[1] + offset; }
  u32 data(u32 offset) const { return r.gpr[28] + offset; }
  u32 global32(u32 global) const { return rt::read32(cpu, sda_address(cpu, global)); }
  u8 global8(u32 global) const { return rt::read8(cpu, sda_address(cpu, global)); }
  void set_global32(u32 global, u32 v) const { rt::write32(cpu, sda_address(cpu, global), v); }
  void set_global8(u32 global, u32 v) const { rt::write8(cpu, sda_address(cpu, global), u8(v)); }
  u32 signed_global8(u32 global) const { return u32(i32(i8(global8(global)))); }
  f64 single(u32 constant) const { return sda2_f32(cpu, constant); }
  u32 record() const { return global32(cs::at::mnCharSel_804D6CB0); }
  u32 entry(u32 i, u32 offset) const { return cs::player_entry(record(), i) + offset; }
  u8 mode() const { return rt::read8(cpu, record() + css_data::variant); }
  u8 slots() const { return global8(cs::at::mnCharSel_804D6CF5); }
  u32 menu_root() const { return global32(cs::at::mnCharSel_804D6CC0); }
  u32 model(u32 offset) const { return rt::read32(cpu, global32(cs::at::css_models) + offset); }
  u32 kind_byte(u32 global) const { return rt::read8(cpu, global); }
  u32 slot_word() const { return rt::read32(cpu, sp(kJointSlot)); }

  // The K-th bl to Target in the function's code, counted from its start.
  template <u32 Target, u32 K>
  u32 call(std::initializer_list<u32> args = {}) const {
    return call_from<at::mnCharSel_802640A0, Target, K>(cpu, args);
  }
  // The joint of depth-first number `index` under `root` into the stack word
  // at `slot` (variadic, no floating-point arguments).
  template <u32 K>
  void find_joint(u32 root, u32 slot, u32 index) const {
    clear_float_args_flag(cpu);
    call<at::lb_80011E24, K>({root, sp(slot), index, 0xFFFFFFFFu});
  }
  // A joint's world position into the three singles at kPosition.
  template <u32 K>
  void world_position(u32 joint) const {
    call<at::lb_8000B1CC, K>({joint, 0, sp(kPosition)});
  }
  f64 position(u32 n) const { return f32_at(cpu, sp(kPosition + 4 * n)); }
  // A translate component stored and the matrix marked, as the engine
  // header's inline setter does; AssertK and DirtyK number its two calls.
  template <u32 AssertK, u32 DirtyK>
  void set_translate(u32 joint, u32 field, f64 value, u32 line) const {
    set_joint_single<at::mnCharSel_802640A0, DirtyK, AssertK>(cpu, kJointTexts, joint, field, value, line);
  }
  // The animations of the joint's tree selected by `mask` requested at
  // `frame` (a variadic single), and stopped where they are.
  template <u32 K>
  void request_anim(u32 joint, u32 mask, f64 frame) const {
    set_fpr(r, 1, frame);
    r.cr |= rt::cr_bit(6);
    call<at::TUL_ForeachAnim, K>({joint, 6, mask, at::TUL_AObjReqAnim, 1});
  }
  template <u32 K>
  void stop_anim(u32 joint, u32 mask) const {
    clear_float_args_flag(cpu);
    call<at::TUL_ForeachAnim, K>({joint, 6, mask, at::TUL_AObjStopAnim, 6, 0, 0});
  }
  // TUL_JObjReqAnimAll at the start frame.
  template <u32 K>
  void request_all_at_start(u32 joint) const {
    set_fpr(r, 1, single(kStartFrame));
    call<at::TUL_JObjReqAnimAll, K>({joint});
  }
  // A text object on the screen's canvas (r24).
  template <u32 K>
  u32 new_text() const {
    return call<at::TUL_SisLib_803A6754, K>({0, r.gpr[24]});
  }
  // A line added to a text at (x, y) through a format string (variadic,
  // both singles in f1 and f2).
  template <u32 K>
  void add_line(u32 text, u32 format, f64 x, f64 y) const {
    set_fpr(r, 1, x);
    set_fpr(r, 2, y);
    r.cr |= rt::cr_bit(6);
    call<at::TUL_SisLib_803A6B98, K>({text, format});
  }
};

// A mode text placed at an anchor joint of a model, from the row's
// constants (guest addresses of singles).
// How a row forms its registers (the variadic line call stores f1 to f8):
// A y = -P.y; B y = b - P.y with z through f3; C y = -P.y with z through f3.
enum class TextPattern : u8 { a, b, c };
struct ModeTextRow {
  u32 anchor;        // joint index
  u32 global;        // the mode-text global that keeps the text, or 0
  u32 x;             // added to P.x
  u32 y;             // b of pattern B
  u32 scale_x;
  u32 scale_y;
  u32 flag_offset;   // 0 when the row writes no flag byte
  u8 flag;
  TextPattern pattern;
  bool flag_before_scale = false;  // one branch writes the flag right after z
};
inline constexpr u32 kTextX = 0x00, kTextY = 0x04, kTextZ = 0x08, kTextScaleX = 0x24, kTextScaleY = 0x28;

// The row's text made on the canvas and placed at the anchor position
// already on the stack (a row that reuses the row before's anchor);
// `after_text` runs right after the text (and its global) is stored, for the
// registers some branches set there. Rows without EmptyLine add their own.
template <u32 TextK, u32 LineK, bool EmptyLine = true, class AfterText>
u32 place_mode_text_here(Build& b, const ModeTextRow& row, AfterText after_text) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  const u32 t = b.new_text<TextK>();
  if (row.global != 0) b.set_global32(row.global, t);
  after_text(t);
  const f64 px = b.position(0), py = b.position(1), pz = b.position(2);
  set_fpr(r, 1, b.single(row.x));
  set_fpr(r, 0, ppc::fadds(r.fpr[1].ps0, px));
  f64 y = 0;
  if (row.pattern == TextPattern::b) {
    set_fpr(r, 2, b.single(row.y));
    y = ppc::fsubs(r.fpr[2].ps0, py);
  } else {
    if (row.pattern == TextPattern::c) set_fpr(r, 2, py);
    y = ppc::fneg(py);
  }
  set_fpr(r, 1, y);
  set_fpr(r, row.pattern == TextPattern::a ? 2 : 3, pz);
  store_f32(cpu, t + kTextX, r.fpr[0].ps0);
  store_f32(cpu, t + kTextY, y);
  store_f32(cpu, t + kTextZ, pz);
  if (row.flag_before_scale && row.flag_offset != 0) rt::write8(cpu, t + row.flag_offset, row.flag);
  set_fpr(r, 0, b.single(row.scale_x));
  store_f32(cpu, t + kTextScaleX, r.fpr[0].ps0);
  set_fpr(r, 0, b.single(row.scale_y));
  store_f32(cpu, t + kTextScaleY, r.fpr[0].ps0);
  if (!row.flag_before_scale && row.flag_offset != 0) rt::write8(cpu, t + row.flag_offset, row.flag);
  if constexpr (EmptyLine) b.add_line<LineK>(t, 0, b.single(kStartFrame), b.single(kStartFrame));
  return t;
}
template <u32 TextK, u32 LineK>
u32 place_mode_text_here(Build& b, const ModeTextRow& row) {
  return place_mode_text_here<TextK, LineK>(b, row, [](u32) {});
}
// The same with the row's anchor joint looked up under `root` first.
template <u32 FindK, u32 PositionK, u32 TextK, u32 LineK, class AfterText>
u32 place_mode_text(Build& b, u32 root, const ModeTextRow& row, AfterText after_text) {
  b.find_joint<FindK>(root, kJointSlot, row.anchor);
  b.world_position<PositionK>(b.slot_word());
  return place_mode_text_here<TextK, LineK>(b, row, after_text);
}
template <u32 FindK, u32 PositionK, u32 TextK, u32 LineK>
u32 place_mode_text(Build& b, u32 root, const ModeTextRow& row) {
  return place_mode_text<FindK, PositionK, TextK, LineK>(b, root, row, [](u32) {});
}

// Joints of a tree hidden with their subtrees, the K-th copy first.
template <u32 FindK, u32 HideK>
void hide_subtree(Build& b, u32 root, u32 index) {
  b.find_joint<FindK>(root, kJointSlot, index);
  b.call<at::TUL_JObjSetFlagsAll, HideK>({b.slot_word(), tul_jobj::JObjFlagHidden});
}

// The phases, each from its first block; the answer is the next block.
u32 prologue_and_globals(Build& b);
u32 scene_objects(Build& b);
u32 icon_table(Build& b);
u32 mode_models(Build& b);
u32 cursors_and_tokens(Build& b);
u32 name_panels(Build& b);
u32 mode_dispatch(Build& b);
u32 five_line_text(Build& b);
u32 five_line_end(Build& b);
u32 record_texts(Build& b);
u32 record_texts_late_flag(Build& b);
u32 name_texts(Build& b);
u32 two_texts(Build& b);
u32 partner_text(Build& b);
u32 one_slot_ending(Build& b);
u32 header_and_labels(Build& b);
u32 closing_object_and_entries(Build& b);
// The saved registers and LR reloaded and the frame popped, without the
// return: also what a tail call out of the function does first.
void close_frame(Build& b);
void epilogue(Build& b);

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build
