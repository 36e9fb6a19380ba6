#pragma once
// The cursor process of the character select screen, mnCharSel_CursorThink:
// one cursor per port, run once a frame. It is block-dispatched: its phases
// keep every guest register as the guest code does (r19 and r28 the pad's
// held and pressed buttons, f26 and f24 the stick speed, r26 the cursor
// table, r27 the cursor port count, r29 the cursor's root joint, r30 the
// screen's data block, r31 the CssCursor). Each phase runs from its first
// guest block and answers the guest address it continues at.
#include "game/port.h"
#include "game/records/pad_status.h"
#include "game/records/tul_text.h"
#include "game/shared/call_site_from_end.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {

namespace at {
// The unit's callees and the screen's tables and globals, as one list.
using namespace u_vantor_mn_mncharsel::at;
using namespace cs::at;
}  // namespace at

// Offsets in the screen's data block (r30) and in the pointer tables (r26).
constexpr u32 kIcons = cs::at::icons - cs::at::mnCharSel_803F0A48;
constexpr u32 kPortStates = cs::at::mnCharSel_803F0DFC - cs::at::mnCharSel_803F0A48;
constexpr u32 kPortPanels = cs::at::mnCharSel_803F0E8C - cs::at::mnCharSel_803F0A48;
constexpr u32 kSoloPanel = cs::at::mnCharSel_803F0EBC - cs::at::mnCharSel_803F0A48;
constexpr u32 kCountPanel = cs::at::data2 - cs::at::mnCharSel_803F0A48;
constexpr u32 kTokenTable = 16;    // from the cursor table to the token table

// Guest blocks where phases begin.
namespace block {
constexpr u32 entry = 0x802602A0;
constexpr u32 input = 0x80260310;
constexpr u32 motion = 0x80260734;
constexpr u32 dispatch = 0x802608D8;
constexpr u32 held_token = 0x8026092C;
constexpr u32 first_handle = 0x80260E38;
constexpr u32 second_handle = 0x80261074;
constexpr u32 token_refused_or_kept = 0x80260DFC;
constexpr u32 free_hand = 0x80261278;
constexpr u32 count_arrows = 0x802612F8;
constexpr u32 arrow_boxes = 0x802615B8;
constexpr u32 rule_menu_box = 0x802616C0;
constexpr u32 team_battle_box = 0x80261768;
constexpr u32 own_costume = 0x80261944;
constexpr u32 panel_buttons = 0x8026198C;
constexpr u32 name_label = 0x80261DD0;
constexpr u32 token_pickup = 0x80261F38;
constexpr u32 own_token_recall = 0x802620A4;
constexpr u32 icon_area_entry = 0x80262154;
constexpr u32 tail = 0x802622A8;
constexpr u32 epilogue = 0x80262614;
}  // namespace block

constexpr u32 kFrameSize = 0x128;

// Pad buttons, and the icon a port shows while its token is in a hand.
constexpr u32 kButtonA = 0x100;
constexpr u32 kButtonB = 0x200;
constexpr u8 kIconInHand = 13;

// The guest state the phases share, with the few operations they all use.
struct Cursor {
  rt::Cpu& cpu;
  rt::Regs& r;
  u32 entry_lr;

  u32 sp(u32 offset) const { return r.gpr[1] + offset; }
  u32 rec(u32 offset) const { return r.gpr[31] + offset; }
  u32 port() const { return rt::read8(cpu, rec(cs::cursor::port)); }
  u32 port_state(u32 p, u32 offset) const { return r.gpr[30] + kPortStates + cs::port_state::kSize * p + offset; }
  u32 name_panel(u32 p) const {
    return rt::read32(cpu, r.gpr[30] + kPortPanels + cs::port_panel::kSize * p);
  }
  u32 select_record() const { return rt::read32(cpu, sda_address(cpu, at::mnCharSel_804D6CB0)); }
  u8 global8(u32 global) const { return rt::read8(cpu, sda_address(cpu, global)); }
  f64 single(u32 constant) const { return sda2_f32(cpu, constant); }
  f64 cursor_x() const { return f32_at(cpu, rec(cs::cursor::x)); }
  f64 cursor_y() const { return f32_at(cpu, rec(cs::cursor::y)); }
  u32 icon(u32 k, u32 offset) const { return r.gpr[30] + kIcons + cs::icon::kSize * k + offset; }
  u32 token_slot(u32 i) const { return r.gpr[26] + kTokenTable + 4 * i; }
  u32 token(u32 i) const { return rt::read32(cpu, token_slot(i)); }
  u32 cursor_of(u32 port) const { return rt::read32(cpu, r.gpr[26] + 4 * port); }
  u32 slot_count() const { return global8(at::mnCharSel_804D6CF5); }
  u32 screen_mode() const { return rt::read8(cpu, select_record() + css_data::variant); }
  u32 entry(u32 i, u32 offset) const { return select_record() + cs::kPlayerEntries + cs::kPlayerEntrySize * i + offset; }
  // The player entry of panel p: p itself, or on a one-slot screen the human
  // port for panel 0 and the partner slot for the others (bytes read signed
  // or unsigned as the code at hand does).
  u32 panel_entry(u32 p, bool signed_bytes) const {
    if (slot_count() != 1) return p;
    const u8 b = global8(p == 0 ? at::mnCharSel_804D6CF0 : at::mnCharSel_804D6CF1);
    return signed_bytes ? u32(i32(i8(b))) : b;
  }
  // The K-th bl to Target in the function's code, counted from its start.
  template <u32 Target, u32 K>
  u32 call(std::initializer_list<u32> args = {}) const {
    return call_from<at::mnCharSel_CursorThink, Target, K>(cpu, args);
  }
  // The K-th last bl to Target, for the common tail.
  template <u32 Target, u32 K>
  u32 call_in_tail(std::initializer_list<u32> args = {}) const {
    set_args(cpu, args);
    return call_from_end<at::mnCharSel_CursorThink, Target, K>(cpu);
  }
};

// Sound effect `id` at full volume and centre pan; interface sound `id`.
template <u32 K>
void effect_sound(Cursor& c, u32 id) {
  c.call<at::lbAudioAx_800237A8, K>({id, 127, 64});
}
template <u32 K>
void interface_sound(Cursor& c, u32 id) {
  c.call<at::lbAudioAx_80024030, K>({id});
}

// A joint of the menu model by index into the stack word at `slot`.
template <u32 K>
void find_menu_joint(Cursor& c, u32 slot, u32 index) {
  clear_float_args_flag(c.cpu);
  c.call<at::lb_80011E24, K>({word(c.cpu, sda_address(c.cpu, at::mnCharSel_804D6CC0)), slot, index, 0xFFFFFFFFu});
}

// A strict ordered test lower < v < upper (a NaN is outside).
bool between(rt::Regs& r, f64 lower, f64 v, f64 upper);

u32 prologue(Cursor& c);
u32 controller_read(Cursor& c);
u32 motion(Cursor& c);
u32 held_item_dispatch(Cursor& c);
u32 held_token(Cursor& c);
u32 token_refused_or_kept(Cursor& c);
u32 first_handle_drag(Cursor& c);
u32 second_handle_drag(Cursor& c);
u32 free_hand(Cursor& c);
u32 count_arrows(Cursor& c);
u32 arrow_boxes(Cursor& c);
u32 rule_menu_box(Cursor& c);
u32 team_battle_box(Cursor& c);
u32 own_costume(Cursor& c);
u32 panel_buttons(Cursor& c);
u32 name_label(Cursor& c);
u32 token_pickup(Cursor& c);
u32 own_token_recall(Cursor& c);
u32 icon_area_entry(Cursor& c);
u32 common_tail(Cursor& c);
void epilogue(Cursor& c);

void mnCharSel_CursorThink(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
