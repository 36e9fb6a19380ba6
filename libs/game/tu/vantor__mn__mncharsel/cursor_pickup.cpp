// What a free hand does last: open its name list from the name label, take a
// token with A or its own with B, and on entering the icon area open an
// empty own slot and take back a token left off the icons.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {
namespace {

// Lets a free hand take tokens by rewriting guest memory, with control passed on as guest block
// addresses. name_label continues at token_pickup, token_pickup and own_token_recall both continue
// at icon_area_entry, and that one ends at the tail block, so a single frame can pass through
// several steps. A step whose conditions fail changes nothing and hands on to its successor. The
// three ways of taking a token share hand_over, which keeps the token's holder, the cursor's hand
// state and held item, and the port's icon in agreement.
constexpr u32 kLabelLeft = 0x804DC508;
constexpr u32 kLabelRight = 0x804DC50C;
constexpr u32 kLabelUp = 0x804DC510;
constexpr u32 kLabelDown = 0x804DC3F0;
constexpr u32 kListDrop = 0x804DC504;
constexpr u32 kPickupRadius = 0x804DC514;
constexpr u32 kIconAreaLower = 0x804DC4A4;
constexpr u32 kIconAreaUpper = 0x804DC4CC;
constexpr u32 kPickupOffsetX = 0x804DC518;
constexpr u32 kPickupOffsetY = 0x804DC51C;
constexpr u32 kHeldOffsetX = 0x804DC520;
constexpr u32 kHeldOffsetY = 0x804DC524;

constexpr u32 kLabelJointSlot = 152;
constexpr u32 kListJointSlot = 116;
// Both joint lookups in name_label write their position here, so the label's x and y must be in
// locals before the list joint is looked up.
constexpr u32 kPositionSlot = 136;

bool in_icon_area(Cursor& c) {
  return between(c.r, c.single(kIconAreaLower), c.cursor_y(), c.single(kIconAreaUpper));
}

// Token k into the hand of port p's cursor, drawn just before that cursor.
template <u32 LinkK, u32 SoundK>
void hand_over(Cursor& c, u32 k, u32 p) {
  rt::Cpu& cpu = c.cpu;
  // Stored as port + 1 so that 0 can mean that nobody holds the token: port 0 writes 1, port 3
  // writes 4.
  rt::write8(cpu, c.token(k) + cs::token::holder, u8(p + 1));
  rt::write8(cpu, c.cursor_of(p) + cs::cursor::hand_state, cs::cursor::kHolding);
  rt::write8(cpu, c.cursor_of(p) + cs::cursor::held_item, u8(k));
  rt::write8(cpu, c.port_state(k, cs::port_state::icon), kIconInHand);
  c.call<at::TUL_GObjGXLink_803909D8, LinkK>(
      {word(cpu, c.token(k) + cs::token::gobj), word(cpu, c.cursor_of(p) + cs::cursor::gobj)});
  effect_sound<SoundK>(c, 183);
}

// The anchor joint's world position at sp + 136, through the stack word `slot`.
template <u32 K>
void anchor_position(Cursor& c, u32 slot, u32 solo_offset, u32 panel_offset) {
  rt::Cpu& cpu = c.cpu;
  const u32 index = c.slot_count() == 1
                        ? rt::read8(cpu, c.r.gpr[30] + kSoloPanel + solo_offset)
                        : rt::read8(cpu, c.r.gpr[30] + kPortPanels + cs::port_panel::kSize * c.port() + panel_offset);
  // K selects the guest call site: the label lookup uses calls 10 and 5, the list lookup 11 and 6.
  find_menu_joint<10 + K>(c, slot, index);
  c.call<at::lb_8000B1CC, 5 + K>({word(cpu, slot), 0, c.sp(kPositionSlot)});
}

}  // namespace

// No button is tested here or in token_pickup, so a jump to either acts at once if the position
// fits.
u32 name_label(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  const u32 p = c.port();
  if (p == 3 && c.screen_mode() == 1) return block::token_pickup;
  if (rt::read8(cpu, c.port_state(p, cs::port_state::slot_type)) != 0) return block::token_pickup;
  anchor_position<0>(c, c.sp(kLabelJointSlot), cs::solo_panel::joint_label, cs::port_panel::joint_label);
  const f64 lx = f32_at(cpu, c.sp(kPositionSlot));
  const f64 ly = f32_at(cpu, c.sp(kPositionSlot + 4));
  // The box is measured from the label joint and its edges are outside. A NaN coordinate fails the
  // first test that reads it and opens nothing.
  if (!fcmp_greater(r, c.cursor_x(), ppc::fsubs(lx, c.single(kLabelLeft))) ||
      !fcmp_less(r, c.cursor_x(), ppc::fadds(c.single(kLabelRight), lx)) ||
      !fcmp_less(r, c.cursor_y(), ppc::fadds(c.single(kLabelUp), ly)) ||
      !fcmp_greater(r, c.cursor_y(), ppc::fsubs(ly, c.single(kLabelDown))))
    return block::token_pickup;
  anchor_position<1>(c, c.sp(kListJointSlot), cs::solo_panel::joint_list, cs::port_panel::joint_list);
  // Puts the cursor at the list joint's x and kListDrop below its y.
  store_f32(cpu, c.rec(cs::cursor::x), f32_at(cpu, c.sp(kPositionSlot)));
  store_f32(cpu, c.rec(cs::cursor::y), ppc::fsubs(f32_at(cpu, c.sp(kPositionSlot + 4)), c.single(kListDrop)));
  // From the next frame held_item_dispatch sees this non-zero state and goes straight to the tail,
  // so the hand does nothing else while the list is open.
  rt::write8(cpu, c.name_panel(c.port()) + cs::name_panel::state, 1);
  return block::token_pickup;
}

// A takes the nearest token the cursor may take: in the icon area, a token
// on an icon that nobody holds, of a computer slot or the cursor's own.
u32 token_pickup(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  const u32 n = r.gpr[27];
  const u32 p = c.port();
  // This limit is compared with a squared distance and is not squared itself: a value of 4 would
  // reach 2 units.
  f64 best = c.single(kPickupRadius);
  // Minus one when read as signed, which is how the check after the loop sees that no token
  // qualified.
  r.gpr[19] = 0xFFFFFFFFu;
  for (u32 i = 0; i32(i) < i32(n); ++i) {
    const f64 cy = c.cursor_y();
    // Unlike in_icon_area, a y exactly on either limit still counts as inside here.
    if (fcmp_less(r, cy, c.single(kIconAreaLower)) || fcmp_greater(r, cy, c.single(kIconAreaUpper))) continue;
    const u8 type = rt::read8(cpu, c.port_state(i, cs::port_state::slot_type));
    if (type == cs::port_state::kNotInPlay || rt::read8(cpu, c.port_state(i, cs::port_state::icon)) >= cs::icon::kNone) continue;
    // A slot of type 0 gives its token only to its own port; the other types in play give theirs
    // to any cursor.
    if (type == 0 && i != p) continue;
    const u32 t = c.token(i);
    if (rt::read8(cpu, t + cs::token::holder) != 0) continue;
    const f64 dy = ppc::fadds(c.single(kPickupOffsetY), ppc::fsubs(cy, f32_at(cpu, t + cs::token::y)));
    const f64 dx = ppc::fadds(c.single(kPickupOffsetX), ppc::fsubs(c.cursor_x(), f32_at(cpu, t + cs::token::x)));
    // fmadds rounds once and fmuls rounds dy's square first, so swapping the two terms could
    // change the last bit and with it a close comparison.
    const f64 d = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
    // Strictly less, so of two equally near tokens the lower index wins.
    if (fcmp_less(r, d, best)) {
      best = d;
      r.gpr[19] = i;
    }
  }
  if (i32(r.gpr[19]) < 0) return block::icon_area_entry;
  hand_over<1, 7>(c, r.gpr[19], c.port());
  const u32 t = c.token(r.gpr[19]);
  // The cursor jumps to the token minus the held offset, the inverse of icon_area_entry, which
  // moves the token to the cursor.
  store_f32(cpu, c.rec(cs::cursor::x), ppc::fsubs(f32_at(cpu, t + cs::token::x), c.single(kHeldOffsetX)));
  store_f32(cpu, c.rec(cs::cursor::y), ppc::fsubs(f32_at(cpu, t + cs::token::y), c.single(kHeldOffsetY)));
  return block::icon_area_entry;
}

// B in the icon area takes the own token back from its icon.
u32 own_token_recall(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  if ((c.r.gpr[28] & kButtonB) == 0) return block::icon_area_entry;
  const u32 p = c.port();
  if (rt::read8(cpu, c.port_state(p, cs::port_state::slot_type)) == cs::port_state::kNotInPlay) return block::icon_area_entry;
  if (rt::read8(cpu, c.port_state(p, cs::port_state::icon)) >= cs::icon::kNone) return block::icon_area_entry;
  if (!in_icon_area(c)) return block::icon_area_entry;
  if (rt::read8(cpu, c.token(p) + cs::token::holder) != 0) return block::icon_area_entry;
  // Neither position is changed here, unlike in the other two ways of taking a token.
  hand_over<2, 8>(c, p, p);
  return block::icon_area_entry;
}

u32 icon_area_entry(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  if (!in_icon_area(c)) return block::tail;
  u32 p = c.port();
  if (p == 3 && c.screen_mode() == 1) return block::tail;
  if (rt::read8(cpu, c.port_state(p, cs::port_state::slot_type)) == cs::port_state::kNotInPlay) {
    // The slot type is kept in the port state and in the player entry, and both are set before the
    // call that follows.
    rt::write8(cpu, c.port_state(p, cs::port_state::slot_type), 0);
    rt::write8(cpu, c.entry(p, match_start::player::slot_type), 0);
    c.call<at::mnCharSel_8025DB34, 8>({p});
    interface_sound<7>(c, 2);
  }
  p = c.port();
  // An own token that already has an icon stays where it is; only one without an icon comes to the
  // hand.
  if (rt::read8(cpu, c.port_state(p, cs::port_state::icon)) < cs::icon::kNone) return block::tail;
  hand_over<3, 9>(c, p, p);
  const f64 x = ppc::fadds(c.single(kHeldOffsetX), c.cursor_x());
  store_f32(cpu, c.token(c.port()) + cs::token::x_copy, x);
  store_f32(cpu, c.token(c.port()) + cs::token::x, x);
  const f64 y = ppc::fadds(c.single(kHeldOffsetY), c.cursor_y());
  store_f32(cpu, c.token(c.port()) + cs::token::y_copy, y);
  store_f32(cpu, c.token(c.port()) + cs::token::y, y);
  return block::tail;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
