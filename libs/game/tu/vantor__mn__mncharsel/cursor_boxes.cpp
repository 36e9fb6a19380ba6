// The boxes a free hand presses before the port panels: back, the one-slot
// costume, count and arrow boxes, the rule menu, team battle, and the own
// port's costume change.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {
namespace {

// Each step here compares the cursor position with one or more boxes, marks the hover, acts on a
// fresh press of A, and returns the block that should run next. With one slot the path is
// free_hand, count_arrows, arrow_boxes; otherwise it is free_hand, rule_menu_box, team_battle_box,
// own_costume, and both end in panel_buttons. A hover without a press falls through to the next
// box, while a press that took effect on a box returns tail or epilogue, so no later box sees it.
// The steps share r28 (pressed buttons), r30 (base of the panel data) and r26 (cursor pointer
// table), which must be intact on entry.
constexpr u32 kBackBoxLeft = 0x804DC4C8;
// The display step reads this address as the upper edge of the icon area, so a cursor above it is
// over the boxes and outside the icons.
constexpr u32 kBoxesBottom = 0x804DC4CC;  // lower edge of the back, rule menu and team battle boxes
constexpr u32 kRuleBoxLeft = 0x804DC4D0;
// The input step reads the same address as the spacing of the cursors' home positions, so the
// value cannot be changed for this box alone.
constexpr u32 kRuleBoxRight = 0x804DC478;
constexpr u32 kTeamBoxRight = 0x804DC4D4;
constexpr u32 kCountAnchorX = 0x804DC450;

// data2, the count panel.
constexpr u32 kAnchorJoint = 0x00;
constexpr u32 kCountValue = 0x05;
constexpr u32 kDecreaseLower = 0x08;
constexpr u32 kDecreaseUpper = 0x0C;
constexpr u32 kIncreaseLower = 0x10;
constexpr u32 kIncreaseUpper = 0x14;
constexpr u32 kCountYUpper = 0x18;
constexpr u32 kCountYLower = 0x1C;

// controller_read clears this halfword at the start of a pass; a 1 here makes the tail cycle the
// cursor's colour frames.
void hover(Cursor& c) { rt::write16(c.cpu, c.rec(cs::cursor::hover), 1); }
// Valid only until panel_buttons starts its walk, which reuses r28 for a multiplier.
bool pressed_a(const Cursor& c) { return (c.r.gpr[28] & kButtonA) != 0; }
u32 human_entry(Cursor& c, u32 offset) {
  return c.entry(u32(i32(i8(c.global8(at::mnCharSel_804D6CF0)))), offset);
}

// A step of the count value: the anchor reset and the four marks shown up to
// the new value, then the human port's entry and the sound.
template <bool Decrease>
u32 change_count(Cursor& c) {
  // Picks the call site numbers, so the two directions use separate ones: joint lookups 4 and 5
  // when decreasing, 6 and 7 when increasing.
  constexpr u32 s = Decrease ? 0 : 1;
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  const u32 data2 = r.gpr[30] + kCountPanel;
  const u32 slot = c.sp(Decrease ? 84 : 80);
  r.gpr[21] = data2 + kCountValue;
  const u8 v = rt::read8(cpu, r.gpr[21]);
  // The count stays within 1 to 5. At a limit nothing is written, and the same press goes on to
  // the arrow boxes.
  if (Decrease ? v <= 1 : v >= 5) return block::arrow_boxes;
  rt::write8(cpu, r.gpr[21], u8(Decrease ? v - 1 : v + 1));
  find_menu_joint<4 + 2 * s>(c, slot, rt::read8(cpu, data2 + kAnchorJoint));
  r.gpr[19] = word(cpu, slot);
  jobj_set_translate_x<2 + s, 4 + s, at::mnCharSel_CursorThink>(cpu, r.gpr[19], c.single(kCountAnchorX));
  // r19 is the mark number, 1 to 4, and r20 walks the four joint index bytes that lie between the
  // anchor's index and the count itself.
  r.gpr[19] = 1;
  r.gpr[20] = data2 + 1;
  do {
    find_menu_joint<5 + 2 * s>(c, slot, rt::read8(cpu, r.gpr[20]));
    // Flag 0x10 hides a joint, and mark n shows when the count is above n. A count of 3 shows
    // marks 1 and 2 and hides 3 and 4; 5 shows all four and 1 shows none.
    if (i32(rt::read8(cpu, r.gpr[21])) > i32(r.gpr[19]))
      c.call<at::TUL_JObjClearFlags, s>({word(cpu, slot), 0x10});
    else
      c.call<at::TUL_JObjSetFlags, s>({word(cpu, slot), 0x10});
    r.gpr[19] += 1;
    r.gpr[20] += 1;
  } while (i32(r.gpr[19]) < 5);
  rt::write8(cpu, human_entry(c, match_start::player::stocks), rt::read8(cpu, r.gpr[21]));
  interface_sound<1 + s>(c, 2);
  return block::tail;
}

// Turning team battle off gives every port that shows another's icon and
// costume the lowest costume no other port shows with that icon.
void separate_costumes(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  for (u32 i = 0; i < c.slot_count(); ++i) {
    const u32 costume = c.port_state(i, cs::port_state::costume);
    // Each change is visible to the ports after it. If ports 0 and 1 share costume 0, port 0 moves
    // to 1 and port 1, no longer in conflict, keeps 0.
    if (!css_costume_in_use(cpu, i)) continue;
    rt::write8(cpu, costume, 0);
    while (css_costume_in_use(cpu, i)) rt::write8(cpu, costume, u8(rt::read8(cpu, costume) + 1));
  }
}

}  // namespace

u32 free_hand(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  // Left and lower edges are enough, because motion has already kept the cursor inside the screen.
  if (fcmp_greater(r, c.cursor_x(), c.single(kBackBoxLeft)) && fcmp_greater(r, c.cursor_y(), c.single(kBoxesBottom))) {
    hover(c);
    if (pressed_a(c)) {
      // The same value that back_hold writes after a long hold of B, so both ways out end in one
      // request.
      rt::write8(cpu, sda_address(cpu, at::mnCharSel_804D6CF6), 2);
      return block::tail;
    }
  }
  if (c.slot_count() != 1) return block::rule_menu_box;
  // The costume may change only while this port's token is not held. The call gets the whole
  // pressed mask and its result is ignored.
  if (rt::read8(cpu, c.token(c.port()) + cs::token::holder) == 0)
    c.call<at::mnCharSel_CostumeChange, 1>({0, r.gpr[28]});
  // Modes below 13 test the count arrows first. Mode 13 has just the arrow boxes, and arrow_boxes
  // passes higher modes straight on.
  return c.screen_mode() < 13 ? block::count_arrows : block::arrow_boxes;
}

u32 count_arrows(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  const u32 data2 = r.gpr[30] + kCountPanel;
  const f64 y = c.cursor_y();
  // Both count boxes share one height band, so y is settled once before x chooses between them.
  if (!fcmp_less(r, y, f32_at(cpu, data2 + kCountYUpper)) || !fcmp_greater(r, y, f32_at(cpu, data2 + kCountYLower)))
    return block::arrow_boxes;
  const f64 x = c.cursor_x();
  const bool decrease = between(r, f32_at(cpu, data2 + kDecreaseLower), x, f32_at(cpu, data2 + kDecreaseUpper));
  if (!decrease && !between(r, f32_at(cpu, data2 + kIncreaseLower), x, f32_at(cpu, data2 + kIncreaseUpper)))
    return block::arrow_boxes;
  hover(c);
  if (!pressed_a(c)) return block::arrow_boxes;
  return decrease ? change_count<true>(c) : change_count<false>(c);
}

u32 arrow_boxes(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  if (c.screen_mode() > 13) return block::panel_buttons;
  const u32 panel = r.gpr[30] + kSoloPanel;
  const f64 y = c.cursor_y();
  if (!fcmp_less(r, y, f32_at(cpu, panel + cs::solo_panel::arrows_y_max)) ||
      !fcmp_greater(r, y, f32_at(cpu, panel + cs::solo_panel::arrows_y_min)))
    return block::panel_buttons;
  const f64 x = c.cursor_x();
  const bool left =
      between(r, f32_at(cpu, panel + cs::solo_panel::left_x_min), x, f32_at(cpu, panel + cs::solo_panel::left_x_max));
  if (!left && !between(r, f32_at(cpu, panel + cs::solo_panel::right_x_min), x,
                        f32_at(cpu, panel + cs::solo_panel::right_x_max)))
    return block::panel_buttons;
  hover(c);
  if (!pressed_a(c)) return block::panel_buttons;
  const u32 value = panel + cs::solo_panel::arrow_value;
  const u8 v = rt::read8(cpu, value);
  // The value stays within 0 to 4: left at 0 or right at 4 changes nothing and passes the press
  // on, while left at 4 stores 3.
  if (left ? v == 0 : v >= 4) return block::panel_buttons;
  rt::write8(cpu, value, u8(left ? v - 1 : v + 1));
  rt::write8(cpu, panel + cs::solo_panel::changed, 1);
  // The human port's entry must follow the panel's value, so both are written in the same step.
  rt::write8(cpu, human_entry(c, match_start::player::cpu_level), rt::read8(cpu, value));
  interface_sound<3>(c, 2);
  return block::tail;
}

// A press opens the rule menu; every cursor holding a token puts it back
// first (one that cannot keeps holding it).
u32 rule_menu_box(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  if (c.screen_mode() == 2) return block::team_battle_box;
  if (!between(r, c.single(kRuleBoxLeft), c.cursor_x(), c.single(kRuleBoxRight))) return block::team_battle_box;
  if (!fcmp_greater(r, c.cursor_y(), c.single(kBoxesBottom))) return block::team_battle_box;
  hover(c);
  if (!pressed_a(c)) return block::team_battle_box;
  rt::write8(cpu, sda_address(cpu, at::mnCharSel_804D6CF6), 3);
  // 2 is the free hand state inside the icon area. It is stored here because this path returns
  // epilogue, not tail, where settle_hand would choose the state.
  r.gpr[19] = 2;
  // r26 advances with the index and is not restored, so after this loop it no longer points at the
  // start of the cursor table that panel_buttons relies on.
  for (r.gpr[20] = 0; r.gpr[20] < c.slot_count(); r.gpr[26] += 4, r.gpr[20] += 1) {
    if (rt::read8(cpu, word(cpu, r.gpr[26]) + cs::cursor::hand_state) != cs::cursor::kHolding) continue;
    if (c.call<at::mnCharSel_8025FDEC, 4>({r.gpr[20] & 0xFF}) != 0) continue;
    c.call<at::mnCharSel_8025DB34, 5>({r.gpr[20] & 0xFF});
    rt::write8(cpu, word(cpu, r.gpr[26]) + cs::cursor::hand_state, u8(r.gpr[19]));
  }
  return block::epilogue;
}

u32 team_battle_box(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  if (!fcmp_less(r, c.cursor_x(), c.single(kTeamBoxRight))) return block::own_costume;
  if (!fcmp_greater(r, c.cursor_y(), c.single(kBoxesBottom))) return block::own_costume;
  if (c.screen_mode() >= 11) return block::own_costume;
  hover(c);
  if (!pressed_a(c)) return block::own_costume;
  interface_sound<4>(c, 2);
  const u32 team_battle = c.select_record() + cs::kRulesTeamBattle;
  // Inverts and keeps the lowest bit, so 0 becomes 1 and 1 becomes 0.
  rt::write8(cpu, team_battle, u8(~rt::read8(cpu, team_battle) & 1));
  // Runs after the flag is stored and before the call below, which is made for either new setting.
  if (rt::read8(cpu, team_battle) == 0) separate_costumes(c);
  c.call<at::mnCharSel_8025EE8C, 0>({c.screen_mode()});
  return block::tail;
}

// Offers the pressed buttons to the costume change when the own token is free, team battle is off
// and the port is in play. It goes on to panel_buttons whatever happens, so the same press is
// still tested there.
u32 own_costume(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  const u32 p = c.port();
  if (rt::read8(cpu, c.token(p) + cs::token::holder) != 0) return block::panel_buttons;
  if (rt::read8(cpu, c.select_record() + cs::kRulesTeamBattle) != 0) return block::panel_buttons;
  if (rt::read8(cpu, c.port_state(p, cs::port_state::slot_type)) == cs::port_state::kNotInPlay) return block::panel_buttons;
  c.call<at::mnCharSel_CostumeChange, 2>({p, c.r.gpr[28]});
  return block::panel_buttons;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
