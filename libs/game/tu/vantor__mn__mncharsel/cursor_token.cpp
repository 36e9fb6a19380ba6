// The held token: put back below the panel line, a random character from the
// random spots, and the icon under it, which a press of A chooses.
#include <fmt/format.h>

#include "base/payloads.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {
namespace {

// Decides each frame what becomes of the token in a hand. held_token first checks the panel line,
// then a press of A on a random spot, and otherwise icon_box_test searches the icons and leads to
// over_icon or over_no_icon. Without A both of these continue at token_refused_or_kept, which
// handles the other buttons. The steps pass state through guest registers: r19 the token number,
// r21 the press of A, r22 the token's table slot and r24 the port's icon byte.
constexpr u32 kPanelLine = 0x804DC4A4;
constexpr u32 kSpotsYUpper = 0x804DC4A8;
constexpr u32 kSpotsYLower = 0x804DC4AC;
constexpr u32 kFirstSpotLower = 0x804DC4B0;
constexpr u32 kFirstSpotUpper = 0x804DC4B4;
constexpr u32 kSecondSpotLower = 0x804DC4B8;
constexpr u32 kSecondSpotUpper = 0x804DC4BC;
constexpr u32 kChosenIconFrame = 0x804DC470;  // double
constexpr u32 kIconJointSlot = 0x98;

constexpr u32 kIconCount = 25;

u32 put_back(Cursor& c, u32 n, u32 p) {
  rt::Cpu& cpu = c.cpu;
  // Only the port's own token in an open slot is cleared here; any other goes through
  // mnCharSel_8025FDEC. The hand is freed in both cases.
  if (p == n && rt::read8(cpu, c.port_state(n, cs::port_state::slot_type)) != cs::port_state::kNotInPlay) {
    rt::write8(cpu, c.token(n) + cs::token::holder, 0);
    rt::write8(cpu, c.port_state(n, cs::port_state::icon), cs::icon::kNone);
    // The entry byte is read unsigned here but signed in choose_icon: 0xFF gives index 255 here
    // and minus one there.
    rt::write8(cpu, c.entry(c.panel_entry(n, false), match_start::player::character_kind), cs::kNoKind);
  } else {
    c.call<at::mnCharSel_8025FDEC, 2>({n});
    effect_sound<0>(c, 184);
  }
  c.call<at::mnCharSel_8025DB34, 1>({n});
  rt::write8(cpu, c.rec(cs::cursor::hand_state), cs::cursor::kFreeInside);
  return block::tail;
}

bool on_random_spot(Cursor& c, u32 token) {
  rt::Regs& r = c.r;
  const f64 x = f32_at(c.cpu, token + cs::token::x);
  const f64 y = f32_at(c.cpu, token + cs::token::y);
  // Both spots share one y band and differ only in x, and all edges count as outside.
  if (!fcmp_less(r, y, c.single(kSpotsYUpper)) || !fcmp_greater(r, y, c.single(kSpotsYLower))) return false;
  return between(r, c.single(kFirstSpotLower), x, c.single(kFirstSpotUpper)) ||
         between(r, c.single(kSecondSpotLower), x, c.single(kSecondSpotUpper));
}

bool all_unlocked(Cursor& c) {
  for (u32 k = 0; k < kIconCount; ++k)
    if (rt::read8(c.cpu, c.icon(k, cs::icon::unlocked)) < 2) return false;
  return true;
}

// The redraw below only ends on a free costume: one that none of the
// compared ports shows is checked for first, so bad costume data stops with
// a message instead of hanging the game.
void check_free_costume(Cursor& c, u32 n, u32 kind, u32 count) {
  // A count of 0 skips the loop and goes straight to the message.
  for (u32 costume = 0; costume < count; ++costume)
    if (!css_costume_in_use(c.cpu, n, u8(costume))) return;
  vozaz(fmt::format("mnCharSel_CursorThink: no free costume among the {} of fighter kind {}", count, kind));
}

u32 random_character(Cursor& c, u32 n) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  c.call<at::mnCharSel_8025FB50, 2>({n, 0});
  // From here on r27 holds the port state's address and no longer the cursor port count.
  r.gpr[27] = c.port_state(n, 0);
  const u32 costume = c.port_state(n, cs::port_state::costume);
  // Draws until the costume is unused. With four costumes and 1 and 3 taken, a draw of 1 or 3 is
  // repeated and 0 or 2 ends the loop. The drawn costume must be written before the test, which is
  // not given it as an argument.
  for (;;) {
    const u32 kind = rt::read8(cpu, c.icon(rt::read8(cpu, c.port_state(n, cs::port_state::icon)), cs::icon::kind));
    const u32 count = c.call<at::gm_GetNumCostumesForCKind, 0>({kind}) & 0xFF;
    check_free_costume(c, n, kind, count);
    rt::write8(cpu, costume, u8(c.call<at::TUL_Randi, 0>({count})));
    if (!css_costume_in_use(cpu, n)) break;
  }
  c.call<at::mnCharSel_8025DB34, 2>({n});
  rt::write8(cpu, c.rec(cs::cursor::hand_state), cs::cursor::kFreeInside);
  effect_sound<1>(c, 184);
  return block::tail;
}

// A press of A over icon k chooses its character for entry e.
u32 choose_icon(Cursor& c, u32 e, u32 k) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  // Read back through r24, which over_icon set, because the panel refresh ran in between.
  const u32 k1 = rt::read8(cpu, r.gpr[24]);
  rt::write8(cpu, c.entry(c.panel_entry(e, true), match_start::player::character_kind), rt::read8(cpu, c.icon(k1, cs::icon::kind)));
  const u32 joint = rt::read8(cpu, c.icon(k, c.slot_count() == 1 ? cs::icon::joint_solo : cs::icon::joint_multi));
  find_menu_joint<1>(c, c.sp(kIconJointSlot), joint);
  r.fpr[1].ps0 = sda2_f64(cpu, kChosenIconFrame);
  cpu.regs.cr |= rt::cr_bit(6);
  c.call<at::TUL_ForeachAnim, 0>({word(cpu, c.sp(kIconJointSlot)), 6, 0x400, at::TUL_AObjReqAnim, 1});
  rt::write8(cpu, c.icon(k, cs::icon::refresh), 12);
  // r22 was set by icon_box_test and points to the table slot, not the token, hence the extra
  // read.
  rt::write8(cpu, rt::read32(cpu, r.gpr[22]) + cs::token::holder, 0);
  // The last cursor's table entry: with 4 slots the offset is -4 + 16 = 12, which is index 3, and
  // with 1 slot it is index 0.
  const u32 last_cursor = rt::read32(cpu, at::mnCharSel_804A0BC0 - 4 + 4 * c.slot_count());
  c.call<at::TUL_GObjGXLink_803909D8, 0>(
      {rt::read32(cpu, rt::read32(cpu, r.gpr[22]) + cs::token::gobj), rt::read32(cpu, last_cursor + cs::cursor::gobj)});
  rt::write8(cpu, c.port_state(e, cs::port_state::chosen), 1);
  rt::write8(cpu, c.rec(cs::cursor::hand_state), cs::cursor::kFreeInside);
  const u32 k2 = rt::read8(cpu, c.port_state(e, cs::port_state::icon));
  r.gpr[19] = r.gpr[30] + cs::icon::kSize * k2;
  c.call<at::lbAudioAx_80023870, 0>({rt::read32(cpu, c.icon(k2, cs::icon::sound)), 127, 64, k2 + 138});
  c.call<at::gm_80168C5C, 0>({rt::read8(cpu, c.icon(k2, cs::icon::kind))});
  effect_sound<2>(c, 184);
  return block::tail;
}

// The token over icon k: recorded and the panel refreshed every frame.
u32 over_icon(Cursor& c, u32 e, u32 k) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  r.gpr[23] = e * 36;
  r.gpr[24] = r.gpr[30] + r.gpr[23] + kPortStates + cs::port_state::icon;
  rt::write8(cpu, r.gpr[24], u8(k));
  c.call<at::mnCharSel_8025DB34, 3>({e & 0xFF});
  // r19 still holds the token number at this point, and token_refused_or_kept relies on that.
  if (r.gpr[21] == 0) return block::token_refused_or_kept;
  return choose_icon(c, e, k);
}

// Over no icon the character display is hidden and A is refused.
u32 over_no_icon(Cursor& c, u32 e) {
  rt::Cpu& cpu = c.cpu;
  c.call<at::mnCharSel_8025D5AC, 0>({e, 0, 1});
  const u32 panel = c.name_panel(e);
  // The label is hidden only when the panel is not showing a name.
  if (rt::read8(cpu, panel + cs::name_panel::name_shown) == 0)
    rt::write8(cpu, rt::read32(cpu, panel + cs::name_panel::label) + tul_text::hidden, 1);
  rt::write8(cpu, c.port_state(e, cs::port_state::icon_seen), cs::icon::kNone);
  // A press of A ends the phase, so B or a costume button pressed in the same frame has no effect
  // here.
  if (c.r.gpr[21] != 0) {
    interface_sound<0>(c, 3);
    return block::tail;
  }
  return block::token_refused_or_kept;
}

u32 icon_box_test(Cursor& c, u32 n) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  r.gpr[22] = c.token_slot(n);
  r.gpr[4] = rt::read32(cpu, r.gpr[22]);
  r.ctr = kIconCount;
  r.gpr[3] = c.icon(0, 0);
  r.gpr[20] = 0;
  for (;;) {
    const u32 icon = r.gpr[3];
    const f64 x = f32_at(cpu, r.gpr[4] + cs::token::x);
    const f64 y = f32_at(cpu, r.gpr[4] + cs::token::y);
    // Edges are outside, so a token exactly on a border is not over that icon. A locked icon
    // counts as a miss and the search goes on to the next one.
    const bool hit = between(r, f32_at(cpu, icon + cs::icon::x_min), x, f32_at(cpu, icon + cs::icon::x_max)) &&
                     between(r, f32_at(cpu, icon + cs::icon::y_min), y, f32_at(cpu, icon + cs::icon::y_max)) &&
                     rt::read8(cpu, icon + cs::icon::unlocked) != 0;
    if (hit) return over_icon(c, n, r.gpr[20]);
    r.gpr[3] += cs::icon::kSize;
    r.gpr[20] += 1;
    // The counter starts at 25 and falls after each miss, so r20 runs from 0 to 24 and the first
    // hit wins.
    if (--r.ctr == 0) return over_no_icon(c, n);
  }
}

}  // namespace

bool between(rt::Regs& r, f64 lower, f64 v, f64 upper) { return fcmp_greater(r, v, lower) && fcmp_less(r, v, upper); }

u32 held_token(Cursor& c) {
  rt::Regs& r = c.r;
  const u32 n = r.gpr[19];
  // r4 is the port left there by held_item_dispatch, so no guest call may come before this line.
  if (fcmp_less(r, c.cursor_y(), c.single(kPanelLine))) return put_back(c, n, r.gpr[4]);
  r.gpr[21] = r.gpr[28] & kButtonA;
  // If any icon is still locked, the press falls through to the ordinary icon search.
  if (r.gpr[21] != 0 && on_random_spot(c, c.token(n)) && all_unlocked(c)) return random_character(c, n);
  return icon_box_test(c, n);
}

// Without A: B puts the token back on the entry's character, any other
// buttons may change the costume.
u32 token_refused_or_kept(Cursor& c) {
  rt::Regs& r = c.r;
  const u32 e = r.gpr[19];
  if ((r.gpr[28] & kButtonB) != 0) {
    // A non-zero answer leaves the hand state alone, so the token stays held.
    if (c.call<at::mnCharSel_8025FDEC, 3>({e & 0xFF}) != 0) return block::tail;
    c.call<at::mnCharSel_8025DB34, 4>({e & 0xFF});
    rt::write8(c.cpu, c.rec(cs::cursor::hand_state), cs::cursor::kFreeInside);
    return block::tail;
  }
  // Runs on each frame without A or B, even when no button is pressed and r28 is 0.
  c.call<at::mnCharSel_CostumeChange, 0>({e, r.gpr[28]});
  return block::tail;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
