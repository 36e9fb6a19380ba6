// A port's name-list box: opened over the panel by the cursor, scrolled by
// it, and closed when a row is picked or B is pressed. Row 0 plays under the
// character's own name, the rows after it under the saved names, the last
// row goes to the name entry screen.
#include "game/records/gobj.h"
#include "game/records/pad_status.h"
#include "game/records/tul_text.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

namespace np = cs::name_panel;

constexpr u32 kFrameSize = 216;
// Frame slots.
constexpr u32 kHandicapJoint = 48;
constexpr u32 kCloseColour = 84;
constexpr u32 kTakenColour = 88;
constexpr u32 kRowColour = 92;
constexpr u32 kOpenColour = 96;
constexpr u32 kAnchorPosition = 100;  // x, y, z
constexpr u32 kAnchorJoint = 112;
constexpr u32 kColourB = 116;
constexpr u32 kColourA = 120;
constexpr u32 kMarkJoint = 128;
constexpr u32 kBoxJoint = 132;

// Colour words in the guest's small constant area; their addresses go through sda2_address before
// being read.
constexpr u32 kColourAConstant = 0x804DC560;
constexpr u32 kColourBConstant = 0x804DC564;
constexpr u32 kNoCharacterText = 0x803F1000;
// The text sits at the very start of the block whose later part holds the mode table, hence the
// shared address.
constexpr u32 kUsOwnNameText = cs::at::mnCharSel_803F0A48;
constexpr u8 kUsOwnNameIcon = 22;

// The box steps through these states in order, 1 to 5, and then returns to 0. The two request
// states last for one call, and the two animation states last until the frame counter runs out.
constexpr u8 kIdle = 0;
constexpr u8 kOpenRequested = 1;
constexpr u8 kOpening = 2;
constexpr u8 kOpen = 3;
constexpr u8 kCloseRequested = 4;
constexpr u8 kClosing = 5;
// The counter starts at 0 and is raised before the comparison, so the eleventh animating call is
// the one that finishes.
constexpr u32 kAnimationFrames = 11;

constexpr u32 kBoxMask = 0xFFFF;
constexpr u32 kHandicapMask = 0x400;
constexpr u32 kHidden = 0x10;
constexpr u32 kButtonA = 0x100;
constexpr u32 kButtonB = 0x200;
constexpr u32 kOpenSound = 2;
constexpr u32 kCancelSound = 0;
constexpr u32 kRowHeight = 32;
constexpr u32 kVisibleRows = 9;
constexpr u32 kScrollingRows = 8;   // a list of fewer rows never scrolls
constexpr u32 kFullList = 121;      // saved names at the limit
constexpr u32 kNameListFirstLine = 2;

// Holds guest addresses and port numbers for one call of the box routine, while the accessors read
// the live values. `panel` picks the box, its cursor and its layout; `p` picks the player entry
// being edited. They can differ when one panel stands for the human's port.
struct Box {
  Cpu& cpu;
  u32 b;      // CssNamePanel
  u32 panel;  // the panel port
  u32 p;      // the edited port
  u32 slot;   // CssPortPanel of the panel
  u32 sp;

  u32 label() const { return rt::read32(cpu, b + np::label); }
  u32 list() const { return rt::read32(cpu, b + np::list); }
  u8 state() const { return rt::read8(cpu, b + np::state); }
  void set_state(u8 s) const { rt::write8(cpu, b + np::state, s); }
  u32 name_index_at() const { return entry_of(cpu, p) + match_start::player::name_index; }
  u8 panel_icon() const { return rt::read8(cpu, cs::port_state_of(panel) + cs::port_state::icon); }
  // The colour word at frame slot `from` copied to frame slot `to`, whose
  // address the colour call takes.
  u32 colour(u32 from, u32 to) const {
    // The colour call wants an address, so the word is copied into a slot of its own in the guest
    // frame, and the two source colours stay intact for later rows.
    rt::write32(cpu, sp + to, rt::read32(cpu, sp + from));
    return sp + to;
  }
  template <u32 K>
  void find_joint(u32 at_slot, u32 index) const {
    css_find_joint(cpu, rt::read32(cpu, cs::at::mnCharSel_804D6CC0), index, sp + at_slot, K);
  }
};

bool one_panel(Cpu& cpu) { return slot_count(cpu) == 1; }
// Modes 0 and 3 to 10 qualify; 1, 2 and those from 11 up do not.
bool shows_counts(u8 mode) { return mode == 0 || (mode >= 3 && mode <= 10); }

template <u32 K>
void set_line(Cpu& cpu, u32 text, u32 line, u32 format) {
  clear_float_args_flag(cpu);
  call_from<kBody, at::TUL_SisLib_803A70A0, K>(cpu, {text, line, format});
}

template <u32 K>
void set_colour(Cpu& cpu, u32 text, u32 line, u32 colour) {
  call_from<kBody, at::TUL_SisLib_803A74F0, K>(cpu, {text, line, colour});
}

template <u32 K>
void place_line(Cpu& cpu, u32 text, u32 line, f64 x, f64 y) {
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  call_from<kBody, at::TUL_SisLib_803A746C, K>(cpu, {text, line});
}

template <u32 K>
void interface_sound(Cpu& cpu, u32 id) {
  call_from<kBody, at::lbAudioAx_80024030, K>(cpu, {id});
}

// The character's own name: the US text for icon 22, else the kind's name.
template <u32 K>
u32 own_name(const Box& x, u8 icon) {
  // The language test comes first in the condition, so the guest call is made whatever the icon
  // is. Swapping the operands would drop it for the other icons.
  if (call_from<kBody, at::lbLang_IsSavedLanguageUS, K>(x.cpu) != 0 && icon == kUsOwnNameIcon) return kUsOwnNameText;
  return call_from<kBody, at::gm_80160980, K>(x.cpu, {rt::read8(x.cpu, cs::icon_of(icon) + cs::icon::kind)});
}

void open_requested(const Box& x) {
  Cpu& cpu = x.cpu;
  call_from<kBody, at::mnCharSel_8025D1C4, 0>(cpu, {x.panel, 1});
  const u8 icon = x.panel_icon();
  // Icons from kNone upward have no character, so the fixed text is used and the icon table is not
  // indexed with them.
  const u32 text = icon >= cs::icon::kNone ? kNoCharacterText : own_name<0>(x, icon);
  set_line<0>(cpu, x.list(), 0, text);
  set_colour<0>(cpu, x.label(), 0, x.colour(kColourB, kOpenColour));
  css_request_anim(cpu, rt::read32(cpu, x.sp + kBoxJoint), kBoxMask, 0.0, 0);
  x.set_state(kOpening);
  rt::write32(cpu, x.b + np::anim_frames, 0);
  interface_sound<0>(cpu, kOpenSound);
}

void close_requested(const Box& x) {
  Cpu& cpu = x.cpu;
  css_request_anim(cpu, rt::read32(cpu, x.sp + kBoxJoint), kBoxMask, 20.0, 1);
  // The list disappears as soon as closing begins, whereas on opening it stays hidden until the
  // animation has ended.
  rt::write8(cpu, x.list() + tul_text::hidden, 1);
  const u32 rules = call_from<kBody, at::gmMainLib_GetGameRules, 0>(cpu);
  // The setting joint is posed again for the four-slot screen alone. There `p` equals `panel`, so
  // the joint taken from one and the value taken from the other belong to the same port.
  if (rt::read8(cpu, rules + 5) != 0 && slot_count(cpu) == 4) {
    const u8 h = css_player_setting_value(cpu, x.panel, 1, 0);
    const u32 joint = css_joint_anim_frame(cpu, AnimSites{1, 2, 0, 3}, rt::read32(cpu, cs::at::mnCharSel_804D6CC0),
                                           rt::read8(cpu, cs::port_state_of(x.p) + cs::port_state::joint_setting_1),
                                           kHandicapMask, f64(h), x.sp + kHandicapJoint);
    // Reuses the box joint's slot for the setting joint. Nothing later in this call needs the box
    // joint, and the next call looks it up again.
    rt::write32(cpu, x.sp + kBoxJoint, joint);
    const u8 h2 = css_player_setting_value(cpu, x.panel, 2, 1);
    // Each step above 1 moves the joint by 1.25: a setting of 1 gives 0, and 9 gives 10.
    jobj_set_translate_x<0, 0>(cpu, rt::read32(cpu, x.sp + kBoxJoint),
                               ppc::fmuls(ppc::frsp(1.25), ppc::frsp(f64(i32(h2) - 1))));
  }
  x.set_state(kClosing);
  rt::write32(cpu, x.b + np::anim_frames, 0);
}

void animating(const Box& x, bool opening) {
  Cpu& cpu = x.cpu;
  const u32 frames = rt::read32(cpu, x.b + np::anim_frames) + 1;
  rt::write32(cpu, x.b + np::anim_frames, frames);
  if (frames < kAnimationFrames) return;
  if (opening) {
    css_stop_anim(cpu, rt::read32(cpu, x.sp + kBoxJoint), kBoxMask, 4);
    rt::write8(cpu, x.list() + tul_text::hidden, 0);
    x.set_state(kOpen);
  } else {
    // The closing branch undoes what the open request did: the panel call gets 2 in place of 1,
    // and the label goes back from colour B to colour A.
    call_from<kBody, at::mnCharSel_8025D1C4, 1>(cpu, {x.panel, 2});
    set_colour<1>(cpu, x.label(), 0, x.colour(kColourA, kCloseColour));
    x.set_state(kIdle);
  }
}

// The lowest scroll of a list of n rows (a full list keeps one row less).
i32 lowest_scroll(u32 n) { return -i32(kRowHeight) * i32(n < kFullList ? n - 7 : n - 8); }

void scroll(const Box& x) {
  Cpu& cpu = x.cpu;
  const f64 input = f32_at(cpu, x.b + np::scroll_request);
  // The step is ten times the input plus 1 in the same direction, so 0.5 gives 6 and -0.5 gives
  // -6. With no input the stored step is left as it was, and the list can go on to a row boundary.
  if (input != 0.0)
    store_f32(cpu, x.b + np::scroll_step, ppc::fmadds(ppc::frsp(10.0), input, input < 0.0 ? -1.0 : 1.0));
  const f64 step = f32_at(cpu, x.b + np::scroll_step);
  if (step == 0.0) return;
  const f64 old = f32_at(cpu, x.b + np::scroll);
  const f64 now = ppc::fadds(old, step);
  store_f32(cpu, x.b + np::scroll, now);
  const f64 height = ppc::frsp(f64(kRowHeight));
  const i32 row_old = ppc::truncate_to_i32(ppc::fdivs(old, height));
  const i32 row_new = ppc::truncate_to_i32(ppc::fdivs(now, height));
  // Scroll is 0 at the top and grows negative further down the list, so positive values are cut
  // back to 0.
  if (now > 0.0) store_f32(cpu, x.b + np::scroll, 0.0);
  const u32 n = rt::read8(cpu, x.b + np::list_length);
  if (n < kScrollingRows) {
    store_f32(cpu, x.b + np::scroll, 0.0);
  } else {
    // With 20 rows the limit is -(20 - 7) * 32 = -416; with 121 rows it is -(121 - 8) * 32 =
    // -3616.
    const f64 lowest = f64(lowest_scroll(n));
    if (f32_at(cpu, x.b + np::scroll) < lowest) store_f32(cpu, x.b + np::scroll, lowest);
  }
  // While input is held the list moves freely; aligning to rows begins once it is released.
  if (input != 0.0) return;
  // Both branches stop on the boundary just crossed. Going down from -60 to -66 changes the row
  // from -1 to -2 and gives -64; going up from -66 to -60 gives -64 as well, from the old row.
  if (row_old < row_new)
    store_f32(cpu, x.b + np::scroll, f64(i32(kRowHeight) * row_old));
  else if (row_new < row_old)
    store_f32(cpu, x.b + np::scroll, f64(i32(kRowHeight) * row_new));
}

void scroll_marks(const Box& x) {
  Cpu& cpu = x.cpu;
  const f64 s = f32_at(cpu, x.b + np::scroll);
  const u32 n = rt::read8(cpu, x.b + np::list_length);
  // This mark is hidden at the top of the list and the next one at the bottom. Both finds write
  // the same frame slot, so the flags of the first mark must be set before the second is looked
  // up.
  x.find_joint<2>(kMarkJoint, rt::read8(cpu, x.slot + cs::port_panel::joint_hidden));
  if (s == 0.0)
    call_from<kBody, at::TUL_JObjSetFlags, 0>(cpu, {rt::read32(cpu, x.sp + kMarkJoint), kHidden});
  else
    call_from<kBody, at::TUL_JObjClearFlags, 0>(cpu, {rt::read32(cpu, x.sp + kMarkJoint), kHidden});
  x.find_joint<3>(kMarkJoint, rt::read8(cpu, x.slot + cs::port_panel::joint_more));
  if (n < kScrollingRows || f32_at(cpu, x.b + np::scroll) == f64(lowest_scroll(n)))
    call_from<kBody, at::TUL_JObjSetFlags, 1>(cpu, {rt::read32(cpu, x.sp + kMarkJoint), kHidden});
  else
    call_from<kBody, at::TUL_JObjClearFlags, 1>(cpu, {rt::read32(cpu, x.sp + kMarkJoint), kHidden});
}

// The port among the first slot-count ones, other than `except`, whose
// player plays under saved name `index`.
bool name_used_by_other(Cpu& cpu, u32 except, i32 index) {
  for (u32 j = 0; j < slot_count(cpu); ++j)
    if (j != except && i32(rt::read8(cpu, entry_of(cpu, j) + match_start::player::name_index)) == index) return true;
  return false;
}

void lay_out(const Box& x) {
  Cpu& cpu = x.cpu;
  const u32 list = x.list();
  const f64 s = f32_at(cpu, x.b + np::scroll);
  const u32 n = rt::read8(cpu, x.b + np::list_length);
  place_line<0>(cpu, list, 0, 0.0, s);
  place_line<1>(cpu, list, 1, 0.0, ppc::fadds(f64(kRowHeight * n), s));
  const i32 whole = ppc::truncate_to_i32(s);
  const i32 first = whole / i32(kRowHeight) + 1;
  const f64 offset = f64(whole % i32(kRowHeight) - i32(kRowHeight));
  for (u32 i = 0; i < kVisibleRows; ++i) {
    const u32 line = kNameListFirstLine + i;
    const i32 index = i32(i) - first;
    // Happens for the first window line while the scroll is above -32: that place belongs to the
    // own-name row, so the line is emptied.
    if (index < 0) {
      set_line<1>(cpu, list, line, 0);
    } else {
      set_line<2>(cpu, list, line, call_from<kBody, at::GetNameText, 0>(cpu, {u32(index) & 0xFF}));
      // The plain colour has to be put back first, because the line may have shown a taken name
      // before the list scrolled; a name held by another port then gets colour B over it.
      set_colour<2>(cpu, list, line, x.colour(kColourA, kRowColour));
      for (u32 j = 0; j < slot_count(cpu); ++j)
        if (j != x.panel && i32(rt::read8(cpu, entry_of(cpu, j) + match_start::player::name_index)) == index)
          set_colour<3>(cpu, list, line, x.colour(kColourB, kTakenColour));
    }
    place_line<2>(cpu, list, line, ppc::frsp(10.0),
                  ppc::fmadds(ppc::frsp(f64(kRowHeight)), f64(i + 1), offset));
  }
}

void clear_count_on_change(const Box& x, bool changed) {
  const u32 record = select_record(x.cpu);
  // The count belongs to the name played under, so it restarts when the name changes. Callers work
  // out `changed` before they write the new index; afterwards the comparison would find no
  // difference.
  if (changed && shows_counts(screen_mode(x.cpu)))
    rt::write8(x.cpu, rt::read32(x.cpu, record + css_data::ko_counts) + x.panel, 0);
}

void pick_own_name(const Box& x) {
  Cpu& cpu = x.cpu;
  const u8 icon = x.panel_icon();
  set_line<3>(cpu, x.label(), 0, own_name<1>(x, icon));
  rt::write8(cpu, x.label() + tul_text::base_proportional, 1);
  // With no character on the panel there is no name to show, so the label is hidden.
  rt::write8(cpu, x.label() + tul_text::hidden, icon < cs::icon::kNone ? 0 : 1);
  clear_count_on_change(x, rt::read8(cpu, x.name_index_at()) != cs::kNoName);
  rt::write8(cpu, x.name_index_at(), cs::kNoName);
  rt::write8(cpu, x.b + np::name_shown, 0);
  x.set_state(kCloseRequested);
  interface_sound<1>(cpu, kOpenSound);
}

// The new-name row hands the edited port to the name entry screen, dropping
// the tokens the cursors hold.
void pick_new_name(const Box& x) {
  Cpu& cpu = x.cpu;
  // With one panel the edited port is the human's port byte and not the panel number.
  rt::write8(cpu, cs::at::mnCharSel_804D6CF9,
             one_panel(cpu) ? rt::read8(cpu, cs::at::mnCharSel_804D6CF0) : u8(x.panel));
  rt::write8(cpu, cs::at::mnCharSel_804D6CF6, cs::leave::kNameEntry);
  for (u32 i = 0; i < slot_count(cpu); ++i) {
    const u32 cursor = rt::read32(cpu, cs::at::mnCharSel_804A0BC0 + 4 * i);
    // Cursors that hold no token are left as they are. For the others the guest call runs first,
    // and the port is refreshed and the hand freed when it returns 0.
    if (rt::read8(cpu, cursor + cs::cursor::hand_state) != cs::cursor::kHolding) continue;
    if (call_from<kBody, at::mnCharSel_8025FDEC, 0>(cpu, {i}) != 0) continue;
    call_from<kBody, at::mnCharSel_8025DB34, 0>(cpu, {i});
    rt::write8(cpu, cursor + cs::cursor::hand_state, cs::cursor::kFreeInside);
  }
}

void pick_saved_name(const Box& x, i32 row) {
  Cpu& cpu = x.cpu;
  // A name in use by another port is refused without a sound and the box stays open. The edited
  // port itself is left out of the test, so picking its current name again works. Row 3 stands for
  // name index 2.
  if (name_used_by_other(cpu, x.p, row - 1)) return;
  set_line<4>(cpu, x.label(), 0, call_from<kBody, at::GetNameText, 1>(cpu, {u32(row - 1) & 0xFF}));
  rt::write8(cpu, x.label() + tul_text::base_proportional, 0);
  rt::write8(cpu, x.label() + tul_text::hidden, 0);
  clear_count_on_change(x, i32(rt::read8(cpu, x.name_index_at())) + 1 != row);
  rt::write8(cpu, x.name_index_at(), u8(row - 1));
  rt::write8(cpu, x.b + np::name_shown, 1);
  x.set_state(kCloseRequested);
  interface_sound<2>(cpu, kOpenSound);
}

// The row under the panel's cursor, from the list anchor's world position.
i32 row_under_cursor(const Box& x) {
  Cpu& cpu = x.cpu;
  x.find_joint<4>(kAnchorJoint, rt::read8(cpu, x.slot + cs::port_panel::joint_list));
  call_from<kBody, at::lb_8000B1CC, 0>(cpu, {rt::read32(cpu, x.sp + kAnchorJoint), 0, x.sp + kAnchorPosition});
  const u32 cursor = rt::read32(cpu, cs::at::mnCharSel_804A0BC0 + 4 * x.panel);
  // World y grows upward, so the anchor minus the cursor gives the distance below the anchor; 0.8
  // shifts where the rows begin.
  const f64 d = ppc::fadds(ppc::fsubs(f32_at(cpu, x.sp + kAnchorPosition + 4), f32_at(cpu, cursor + cs::cursor::y)),
                           ppc::frsp(0.8));
  const f64 rows = ppc::fdivs(f32_at(cpu, x.b + np::scroll), ppc::frsp(f64(kRowHeight)));
  // A row is 2 world units high, and the scroll adds the rows that have gone off the top: d = 3
  // with scroll -64 gives 1.5 + 2 = 3.5, row 3. Truncation goes toward zero, so results between -1
  // and 0 also count as row 0.
  return ppc::truncate_to_i32(ppc::fmsubs(0.5, d, rows));
}

void open(const Box& x, u32 pressed) {
  Cpu& cpu = x.cpu;
  // Scrolling has to come first: the marks, the layout and the row under the cursor all read the
  // scroll it stores, so the row picked matches the rows just drawn.
  scroll(x);
  scroll_marks(x);
  lay_out(x);
  if (pressed & kButtonA) {
    const i32 row = row_under_cursor(x);
    const i32 n = rt::read8(cpu, x.b + np::list_length);
    if (row == 0) {
      pick_own_name(x);
    } else if (row == n) {
      // With a full name list the last row does nothing, and control goes on to the B test.
      if (call_from<kBody, at::IsNameListFull, 0>(cpu) == 0) {
        pick_new_name(x);
        // Returns early because the screen is being left for name entry, so B pressed in the same
        // frame has no effect.
        return;
      }
    } else if (row > 0 && row < n) {
      // A cursor above the list gives a negative row: like one below the
      // list it picks nothing, rather than a name index past every name.
      pick_saved_name(x, row);
    }
  }
  // Tested after A, so with both pressed a picked name stays picked and the cancel sound is
  // requested too.
  if (pressed & kButtonB) {
    x.set_state(kCloseRequested);
    interface_sound<3>(cpu, kCancelSound);
  }
}

}  // namespace

void fn_802633B0(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrameSize);
  const u32 sp = cpu.regs.gpr[1];
  const u32 b = rt::read32(cpu, gobj + tul_gobj::user_data);
  const u32 panel = rt::read8(cpu, b + np::entry);
  const bool one = one_panel(cpu);
  // On the single-panel screen box 0 edits the human's entry and any other box the partner's.
  const u32 p = !one ? panel : panel == 0 ? human_port(cpu) : partner_slot(cpu);
  rt::write32(cpu, sp + kColourA, rt::read32(cpu, sda2_address(cpu, kColourAConstant)));
  rt::write32(cpu, sp + kColourB, rt::read32(cpu, sda2_address(cpu, kColourBConstant)));
  // The single-panel layout has one port panel record of its own, outside the array indexed by
  // panel.
  const u32 slot = one ? cs::at::mnCharSel_803F0EBC : cs::at::mnCharSel_803F0E8C + cs::port_panel::kSize * panel;
  const Box x{cpu, b, panel, p, slot, sp};
  // Must run before the switch, since the state handlers read the box joint from this frame slot.
  x.find_joint<0>(kBoxJoint, rt::read8(cpu, slot + cs::port_panel::joint_box));
  // With one panel the human's pad drives the partner's box as well, which is why the pad number
  // is not simply `p`.
  const u32 pad = one ? human_port(cpu) : panel;
  const u32 pressed = rt::read32(cpu, at::TUL_PadCopyStatus + tul_pad_status::kSize * pad + tul_pad_status::pressed);
  // The state is read once, so a request made by a handler is acted on in the next call, not in
  // this one.
  switch (x.state()) {
    case kOpenRequested: open_requested(x); break;
    case kOpening: animating(x, true); break;
    case kOpen: open(x, pressed); break;
    case kCloseRequested: close_requested(x); break;
    case kClosing: animating(x, false); break;
    default: break;
  }
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
