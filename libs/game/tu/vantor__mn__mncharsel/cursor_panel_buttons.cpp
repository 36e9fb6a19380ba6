// A press of A offered to each port panel's buttons in turn: the slot type
// button, the team button and the two slider handles.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {
namespace {

// Walks the ports after a fresh press of A and tests the cursor against the controls of each
// panel. The slot type button comes first and decides whether the walk ends, skips to the next
// port, or goes on to that port's team button and slider handles. load_walk_registers sets up the
// walk pointers and the shared limits in f24 to f31 once, and the helpers read them from the
// registers. With no press the step hands over to own_token_recall; with one slot, or when the
// walk is done, it goes to name_label.
constexpr u32 kHandleOffsetX = 0x804DC4C0;  // singles
constexpr u32 kHandleOffsetY = 0x804DC4C4;
constexpr u32 kGrabRadius = 0x804DC504;
constexpr u32 kTeamPressY = 0x804DC500;
constexpr u32 kTypePressY = 0x804DC4E8;
constexpr u32 kTypeYUpper = 0x804DC4D8;  // doubles
constexpr u32 kTypeYLower = 0x804DC4E0;
constexpr u32 kTeamYUpper = 0x804DC4F0;
constexpr u32 kTeamYLower = 0x804DC4F8;

constexpr u32 kJointSlot = 152;
constexpr u32 kPositionSlot = 136;

// The walk's registers: r19 port i, r21 36 * i, r22 its CssPortPanel, r23
// and r24 its cursor and token pointers, r25 its CssPortState.
u32 walk_port_state(const Cursor& c, u32 offset) { return c.r.gpr[25] + offset; }

// team_button continues with the same port, next_port skips the rest of its controls, and leave
// ends the walk because the press has been used.
enum class Next { team_button, next_port, leave };

// Writes the first half of the paired register and leaves the second as it was.
void set_double(rt::Regs& r, u32 n, f64 value) { r.fpr[n].ps0 = value; }

Next slot_type_button(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  const u32 i = r.gpr[19];
  // In mode 1 the fourth port is skipped entirely, including its team button and handles.
  if (i == 3 && c.screen_mode() == 1) return Next::next_port;
  // A held handle, a held token or a busy cursor of this port blocks just the type button; the
  // port's other controls are still tested.
  if ((rt::read8(cpu, walk_port_state(c, cs::port_state::handle_1_held)) |
       rt::read8(cpu, walk_port_state(c, cs::port_state::handle_2_held))) != 0)
    return Next::team_button;
  if (rt::read8(cpu, word(cpu, r.gpr[24]) + cs::token::holder) != 0) return Next::team_button;
  if (rt::read8(cpu, word(cpu, r.gpr[23]) + cs::cursor::hand_state) == cs::cursor::kHolding) return Next::team_button;
  // An open name list takes the whole panel out of the walk, unlike the tests above.
  if (rt::read8(cpu, word(cpu, r.gpr[22]) + cs::name_panel::state) != 0) return Next::next_port;
  const f64 y = c.cursor_y();
  if (!between(r, f32_at(cpu, walk_port_state(c, cs::port_state::type_x_min)), c.cursor_x(),
               f32_at(cpu, walk_port_state(c, cs::port_state::type_x_max))) ||
      !fcmp_less(r, y, r.fpr[24].ps0) || !fcmp_greater(r, y, r.fpr[25].ps0))
    return Next::team_button;
  // A press snaps the cursor to a fixed height on the button.
  store_f32(cpu, c.rec(cs::cursor::y), c.single(kTypePressY));
  // 0 -> 1 -> 3 -> 0 (1 while the port's controller is in error), 2 -> 3.
  const u32 type_at = walk_port_state(c, cs::port_state::slot_type);
  const u8 t = u8(rt::read8(cpu, type_at) + 1);
  rt::write8(cpu, type_at, t);
  if (t == 2) {
    rt::write8(cpu, type_at, 3);
  } else if (t == 4) {
    // Stepping on from 3 gives 4, which wraps to 0 with a working controller and to 1 otherwise,
    // so a port without one cannot become a human slot.
    const i8 error = i8(rt::read8(cpu, at::TUL_PadCopyStatus + tul_pad_status::kSize * i + tul_pad_status::error));
    rt::write8(cpu, type_at, error == 0 ? 0 : 1);
  }
  // Read back after the corrections, so the player entry never receives the passing values 2 or 4.
  const u8 type = rt::read8(cpu, type_at);
  rt::write8(cpu, c.entry(i, match_start::player::slot_type), type);
  // A computer slot carries no name, so the entry's index and the panel's shown name are both
  // cleared.
  if (type == 1) {
    rt::write8(cpu, c.entry(i, match_start::player::name_index), cs::kNoName);
    rt::write8(cpu, c.name_panel(i) + cs::name_panel::name_shown, 0);
    // Applies when nothing is chosen yet, and leaves out the port of the cursor that pressed.
    if (rt::read8(cpu, walk_port_state(c, cs::port_state::chosen)) == 0 && c.port() != i)
      c.call<at::mnCharSel_8025FB50, 3>({i & 0xFF, 1});
  }
  c.call<at::mnCharSel_8025DB34, 6>({i & 0xFF});
  interface_sound<5>(c, 2);
  // Ending here keeps one press from changing a second port.
  return Next::leave;
}

// Advances the port's team in team battle if the port is in play. It returns nothing, so the walk
// goes on to the handles and later ports, now with the height set here.
void team_button(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  if (rt::read8(cpu, c.select_record() + cs::kRulesTeamBattle) != 1) return;
  if (rt::read8(cpu, walk_port_state(c, cs::port_state::slot_type)) == cs::port_state::kNotInPlay) return;
  const f64 y = c.cursor_y();
  if (!between(r, f32_at(cpu, walk_port_state(c, cs::port_state::team_x_min)), c.cursor_x(),
               f32_at(cpu, walk_port_state(c, cs::port_state::team_x_max))) ||
      !fcmp_less(r, y, r.fpr[26].ps0) || !fcmp_greater(r, y, r.fpr[27].ps0))
    return;
  store_f32(cpu, c.rec(cs::cursor::y), r.fpr[28].ps0);
  // The next team, modulo 3 by the guest's multiply by 0x55555556.
  const u32 team_at = walk_port_state(c, cs::port_state::team);
  const u32 v = rt::read8(cpu, team_at) + 1u;
  // r28 holds the multiplier 0x55555556, and the high word of the product is v / 3. For v = 3 it
  // is 1, giving team 0; for v = 2 it is 0, giving team 2.
  const u32 high = u32(u64(i64(i32(v)) * i64(i32(r.gpr[28]))) >> 32);
  const u32 q = high + (high >> 31);
  rt::write8(cpu, team_at, u8(v - 3 * q));
  // r21 is already 36 times the port, so this is the offset of the team byte from the start of the
  // select record.
  r.gpr[0] = r.gpr[21] + cs::kPlayerEntries + match_start::player::team;
  r.gpr[4] = c.select_record();
  r.gpr[5] = rt::read8(cpu, team_at);
  r.gpr[6] = v;
  rt::write8(cpu, r.gpr[4] + r.gpr[0], u8(r.gpr[5]));
  c.call<at::mnCharSel_8025DB34, 7>({r.gpr[19] & 0xFF});
  interface_sound<6>(c, 2);
}

// The handle joint's world position into the stack, then whether the cursor
// is within the grab radius of its grab point.
template <u32 K>
bool within_grab(Cursor& c, u32 joint_index) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  find_menu_joint<8 + K>(c, c.sp(kJointSlot), joint_index);
  c.call<at::lb_8000B1CC, 3 + K>({word(cpu, c.sp(kJointSlot)), 0, c.sp(kPositionSlot)});
  const f64 ty = ppc::fadds(r.fpr[30].ps0, f32_at(cpu, c.sp(kPositionSlot + 4)));
  const f64 tx = ppc::fadds(r.fpr[29].ps0, f32_at(cpu, c.sp(kPositionSlot)));
  const f64 dy = ppc::fsubs(c.cursor_y(), ty);
  const f64 dx = ppc::fsubs(c.cursor_x(), tx);
  // The squared distance is compared without a root, so f31 is in squared units: a value of 4
  // would reach 2 units.
  return fcmp_less(r, ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)), r.fpr[31].ps0);
}

// The cursor takes the handle (item = i + 4 or i + 8) at its grab point.
template <u32 K>
void grab(Cursor& c, u32 item, u32 held_flag) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  rt::write8(cpu, c.rec(cs::cursor::hand_state), cs::cursor::kHolding);
  // Items 4 to 7 are first handles and 8 to 11 second handles, so the number tells both the handle
  // and the port; controller_lost subtracts 4 to find the port.
  rt::write8(cpu, c.rec(cs::cursor::held_item), u8(item));
  // Uses the joint position that within_grab left on the stack, so grab must follow it with no
  // other position lookup between.
  store_f32(cpu, c.rec(cs::cursor::x), ppc::fadds(r.fpr[29].ps0, f32_at(cpu, c.sp(kPositionSlot))));
  store_f32(cpu, c.rec(cs::cursor::y), ppc::fadds(r.fpr[30].ps0, f32_at(cpu, c.sp(kPositionSlot + 4))));
  rt::write8(cpu, walk_port_state(c, held_flag), 1);
  effect_sound<5 + K>(c, 183);
}

void slider_handles(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  const u32 i = c.r.gpr[19];
  // The first handle can be taken on a computer slot alone, by any cursor that reaches it.
  if (rt::read8(cpu, walk_port_state(c, cs::port_state::handle_1_held)) == 0 &&
      rt::read8(cpu, walk_port_state(c, cs::port_state::slot_type)) == 1) {
    const u32 rules = c.call<at::gmMainLib_GetGameRules, 1>();
    // When the rule byte is nonzero the first handle sits on the second joint. This leaves the
    // first joint to the second handle, which exists only when the byte is 2.
    const u32 joint = rt::read8(cpu, walk_port_state(c, rt::read8(cpu, rules + 5) != 0 ? cs::port_state::joint_setting_2
                                                                                      : cs::port_state::joint_setting_1));
    if (within_grab<0>(c, joint)) grab<0>(c, i + 4, cs::port_state::handle_1_held);
  }
  if (rt::read8(cpu, walk_port_state(c, cs::port_state::handle_2_held)) != 0) return;
  const u32 rules = c.call<at::gmMainLib_GetGameRules, 2>();
  if (rt::read8(cpu, rules + 5) != 2) return;
  const u8 t = rt::read8(cpu, walk_port_state(c, cs::port_state::slot_type));
  // A computer slot's second handle is open to any cursor, while a human slot's answers only to
  // its own port.
  if (t == cs::port_state::kNotInPlay || (t != 1 && c.port() != i)) return;
  if (within_grab<1>(c, rt::read8(cpu, walk_port_state(c, cs::port_state::joint_setting_1))))
    grab<1>(c, i + 8, cs::port_state::handle_2_held);
}

// Needs r26 at the start of the cursor table and r30 at the panel data. It overwrites r28, so the
// pressed buttons must be tested before this call.
void load_walk_registers(Cursor& c) {
  rt::Regs& r = c.r;
  r.gpr[19] = 0;
  set_fpr(r, 29, c.single(kHandleOffsetX));
  r.gpr[3] = 0x55550000;
  set_fpr(r, 30, c.single(kHandleOffsetY));
  set_fpr(r, 31, c.single(kGrabRadius));
  r.gpr[23] = r.gpr[26];
  set_fpr(r, 28, c.single(kTeamPressY));
  r.gpr[21] = r.gpr[19];
  set_double(r, 24, sda2_f64(c.cpu, kTypeYUpper));
  set_double(r, 25, sda2_f64(c.cpu, kTypeYLower));
  r.gpr[25] = r.gpr[30] + kPortStates;
  set_double(r, 26, sda2_f64(c.cpu, kTeamYUpper));
  r.gpr[24] = r.gpr[26] + kTokenTable;
  set_double(r, 27, sda2_f64(c.cpu, kTeamYLower));
  r.gpr[22] = r.gpr[30] + kPortPanels;
  // Completes the constant begun in r3: 0x55550000 + 0x5556 = 0x55555556, the multiplier for
  // team_button.
  r.gpr[28] = r.gpr[3] + 21846;
}

}  // namespace

u32 panel_buttons(Cursor& c) {
  rt::Regs& r = c.r;
  r.gpr[20] = ppc::record(r, r.gpr[28] & kButtonA);
  if (r.gpr[20] == 0) return block::own_token_recall;
  if (c.slot_count() == 1) return block::name_label;
  load_walk_registers(c);
  // The pointers step by their record sizes in the loop header, so a port skipped with continue
  // still moves them all in line with r19.
  for (; i32(r.gpr[19]) < i32(c.slot_count()); r.gpr[25] += 36, r.gpr[21] += 36, r.gpr[22] += 12, r.gpr[23] += 4,
                                                r.gpr[24] += 4, r.gpr[19] += 1) {
    const Next next = slot_type_button(c);
    if (next == Next::leave) return block::name_label;
    if (next == Next::next_port) continue;
    team_button(c);
    slider_handles(c);
  }
  return block::name_label;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
