#pragma once
// The cursor process of the character select screen, mnCharSel_CursorThink:
// one cursor per port, run once a frame. It is block-dispatched: its phases
// keep every guest register as the guest code does (r19 and r28 the pad's
// held and pressed buttons, f26 and f24 the stick speed, r26 the cursor
// table, r27 the cursor port count, r29 the cursor's root joint, r30 the
// screen's data block, r31 the CssCursor). Each phase runs from its first
// guest block and answers the guest address it continues at.
#include "game/port.h"
#include "game/shared/call_site_from_end.h"
#include "game/shared/guest_calls.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mncharsel/cursor_fields.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 mnCharSel_8025DB34 = 0x8025DB34;
constexpr u32 mnCharSel_8025FB50 = 0x8025FB50;
constexpr u32 mnCharSel_8025FDEC = 0x8025FDEC;
constexpr u32 mnCharSel_CursorThink = 0x802602A0;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjStopAnim = 0x8036414C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 mnCharSel_803F0A48 = 0x803F0A48;
constexpr u32 mnCharSel_804A0BC0 = 0x804A0BC0;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 mnCharSel_804D50C8 = 0x804D50C8;
constexpr u32 mnCharSel_804D50E0 = 0x804D50E0;
constexpr u32 mnCharSel_804D6CB0 = 0x804D6CB0;
constexpr u32 mnCharSel_804D6CC0 = 0x804D6CC0;
constexpr u32 mnCharSel_804D6CEC = 0x804D6CEC;
constexpr u32 mnCharSel_804D6CF0 = 0x804D6CF0;
constexpr u32 mnCharSel_804D6CF1 = 0x804D6CF1;
constexpr u32 mnCharSel_804D6CF3 = 0x804D6CF3;
constexpr u32 mnCharSel_804D6CF5 = 0x804D6CF5;
constexpr u32 mnCharSel_804D6CF6 = 0x804D6CF6;
}  // namespace at

// Offsets in the screen's data block (r30) and in the pointer tables (r26).
constexpr u32 kPortStates = 948;  // CssPortState[4]
constexpr u32 kPortPanels = 1092;  // CssPortPanel[4]
constexpr u32 kSoloPanel = 1140;  // CssSoloPanel
constexpr u32 kTokenTable = 16;    // from the cursor table to the token table

// The joint header's assert texts of this unit.
constexpr u32 kAssertFile = 0x804D511C;
constexpr u32 kAssertExpression = 0x804D5124;

// Guest blocks where phases begin.
namespace block {
constexpr u32 entry = 0x802602A0;
constexpr u32 input = 0x80260310;
constexpr u32 motion = 0x80260734;
constexpr u32 dispatch = 0x802608D8;
constexpr u32 held_token = 0x8026092C;
constexpr u32 first_handle = 0x80260E38;
constexpr u32 second_handle = 0x80261074;
constexpr u32 free_hand = 0x80261278;
constexpr u32 tail = 0x802622A8;
constexpr u32 epilogue = 0x80262614;
}  // namespace block

constexpr u32 kFrameSize = 0x128;

// The guest state the phases share, with the few operations they all use.
struct Cursor {
  rt::Cpu& cpu;
  rt::Regs& r;
  u32 entry_lr;

  u32 sp(u32 offset) const { return r.gpr[1] + offset; }
  u32 rec(u32 offset) const { return r.gpr[31] + offset; }
  u32 port() const { return rt::read8(cpu, rec(css_cursor::port)); }
  u32 port_state(u32 p, u32 offset) const { return r.gpr[30] + kPortStates + css_port_state::size * p + offset; }
  u32 name_panel(u32 p) const {
    return rt::read32(cpu, r.gpr[30] + kPortPanels + css_port_panel::size * p);
  }
  u32 select_record() const { return rt::read32(cpu, sda_address(cpu, at::mnCharSel_804D6CB0)); }
  u8 global8(u32 global) const { return rt::read8(cpu, sda_address(cpu, global)); }
  f64 single(u32 constant) const { return sda2_f32(cpu, constant); }
  f64 cursor_x() const { return f32_at(cpu, rec(css_cursor::x)); }
  f64 cursor_y() const { return f32_at(cpu, rec(css_cursor::y)); }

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

u32 prologue(Cursor& c);
u32 controller_read(Cursor& c);
u32 motion(Cursor& c);
u32 held_item_dispatch(Cursor& c);
u32 common_tail(Cursor& c);
void epilogue(Cursor& c);

void mnCharSel_CursorThink(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
