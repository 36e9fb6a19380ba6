// A port's token put on a character icon without a drag: a random choosable
// character, or the character the player entry already holds.
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

// Icon numbers start at 0, so this is one more than the last character icon's number.
constexpr u32 kPickable = cs::icon::kLastCharacter + 1;
constexpr u8 kPlacedFlash = 12;
constexpr u32 kFlashMask = 0x400;
constexpr u32 kVolume = 0x7F;
constexpr u32 kPan = 64;
constexpr u32 kIconSoundBase = 138;

// The player entry a panel edits: on a one-slot screen panel 0 is the human
// port's entry and any other panel the partner's.
u32 panel_entry(Cpu& cpu, u32 p) {
  if (slot_count(cpu) != 1) return p;
  return p != 0 ? partner_slot(cpu) : human_port(cpu);
}

f64 single_at(Cpu& cpu, u32 addr) { return ppc::single_to_double(rt::read32(cpu, addr)); }

// The spot is measured from the icon's left and top edges: x_min -10 and y_max 5 put the token at
// (-6.6, 2.0). Just x and y change here; the shown position in x_copy and y_copy is copied by the
// caller or eased over by the token's process.
void place(Cpu& cpu, u32 p, u32 k) {
  const u32 icon = cs::icon_of(k);
  const f64 x = ppc::fadds(ppc::frsp(3.4), single_at(cpu, icon + cs::icon::x_min));
  const f64 y = ppc::fadds(ppc::frsp(-3.0), single_at(cpu, icon + cs::icon::y_max));
  rt::write32(cpu, token_of(cpu, p) + cs::token::x, ppc::stfs_bits(x));
  rt::write32(cpu, token_of(cpu, p) + cs::token::y, ppc::stfs_bits(y));
}

// The token is drawn just before the last slot's cursor.
void raise(Cpu& cpu, u32 p) {
  // The table holds 4-byte pointers, so with four slots this reads offset 12, the last cursor.
  const u32 cursor = rt::read32(cpu, cs::at::mnCharSel_804A0BC0 + 4 * (slot_count(cpu) - 1u));
  call_from<kBody, at::TUL_GObjGXLink_803909D8>(
      cpu, {rt::read32(cpu, token_of(cpu, p) + cs::token::gobj), rt::read32(cpu, cursor + cs::cursor::gobj)});
}

void flash(Cpu& cpu, u32 k, u32 slot) {
  const u32 icon = cs::icon_of(k);
  const u32 index = rt::read8(cpu, icon + (slot_count(cpu) == 1 ? cs::icon::joint_solo : cs::icon::joint_multi));
  css_find_joint(cpu, rt::read32(cpu, cs::at::mnCharSel_804D6CC0), index, slot, rt::kSoleSite);
  css_request_anim(cpu, rt::read32(cpu, slot), kFlashMask, 10.0, rt::kSoleSite);
  rt::write8(cpu, icon + cs::icon::refresh, kPlacedFlash);
}

// The icon is read back from the port state, so the caller must have stored it there first.
void announce(Cpu& cpu, u32 state) {
  const u32 c = rt::read8(cpu, state + cs::port_state::icon);
  const u32 icon = cs::icon_of(c);
  call_from<kBody, at::lbAudioAx_80023870>(cpu, {rt::read32(cpu, icon + cs::icon::sound), kVolume, kPan, c + kIconSoundBase});
  call_from<kBody, at::gm_80168C5C>(cpu, {rt::read8(cpu, icon + cs::icon::kind)});
}

}  // namespace

void mnCharSel_8025FB50(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3] & 0xFF;
  const u32 copy = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 state = cs::port_state_of(p);
  // The draw below ends only on an unlocked icon and would loop forever if there were none.
  require_choosable_icon(cpu, "mnCharSel_8025FB50: no character icon can be chosen");
  u32 k = 0;
  do {
    k = call_from<kBody, at::TUL_Randi>(cpu, {kPickable});
  } while (rt::read8(cpu, cs::icon_of(k) + cs::icon::unlocked) == 0);
  rt::write8(cpu, entry_of(cpu, panel_entry(cpu, p)) + match_start::player::character_kind,
             rt::read8(cpu, cs::icon_of(k) + cs::icon::kind));
  rt::write8(cpu, state + cs::port_state::icon, u8(k));
  // The costume is chosen afresh when the icon differs from icon_seen; drawing the same icon again
  // keeps the present one.
  if (rt::read8(cpu, state + cs::port_state::icon) != rt::read8(cpu, state + cs::port_state::icon_seen)) {
    u8 costume = 0;
    do {
      // The candidate is stored before the test because the test is given just the port. With
      // costumes 0 and 1 in use the loop stops at 2.
      rt::write8(cpu, state + cs::port_state::costume, costume++);
    } while (css_costume_in_use(cpu, p));
  }
  rt::write8(cpu, token_of(cpu, p) + cs::token::holder, 0);
  place(cpu, p, k);
  // Copying makes the token appear on the icon at once; otherwise it glides there from its old
  // shown position.
  if (copy != 0) {
    const u32 token = token_of(cpu, p);
    rt::write32(cpu, token + cs::token::x_copy, rt::read32(cpu, token + cs::token::x));
    rt::write32(cpu, token_of(cpu, p) + cs::token::y_copy, rt::read32(cpu, token_of(cpu, p) + cs::token::y));
  }
  raise(cpu, p);
  flash(cpu, k, sp + 24);
  announce(cpu, state);
}

// Returns 1 in r3 and changes nothing when the entry's kind lies above kNone, and 0 once the token
// is placed.
void mnCharSel_8025FDEC(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = cpu.regs.gpr[1];
  const u32 state = cs::port_state_of(p);
  const u32 entry = entry_of(cpu, panel_entry(cpu, p)) + match_start::player::character_kind;
  const i32 kind = i8(rt::read8(cpu, entry));
  if (kind > i32(cs::icon::kNone)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // This has to run before the icon is overwritten below, since it compares the old icon's kind
  // with the entry's.
  if (kind != rt::read8(cpu, cs::icon_of(rt::read8(cpu, state + cs::port_state::icon)) + cs::icon::kind))
    rt::write8(cpu, state + cs::port_state::costume, 0);
  u32 k = 0;
  // When no icon has this kind, k ends one past kLastCharacter, a number the token's process
  // treats as no character.
  while (k <= cs::icon::kLastCharacter && i32(i8(rt::read8(cpu, entry))) != rt::read8(cpu, cs::icon_of(k) + cs::icon::kind))
    ++k;
  place(cpu, p, k);
  // Setting icon_seen as well lets a later random draw of this same icon keep its costume.
  rt::write8(cpu, state + cs::port_state::icon_seen, u8(k));
  rt::write8(cpu, state + cs::port_state::icon, u8(k));
  raise(cpu, p);
  rt::write8(cpu, token_of(cpu, p) + cs::token::holder, 0);
  flash(cpu, k, sp + 16);
  if (call_from<kBody, at::mnCharSel_8025DAA0, 0>(cpu, {p}) != 0) {
    u8 costume = 0;
    do {
      rt::write8(cpu, state + cs::port_state::costume, costume++);
    } while (call_from<kBody, at::mnCharSel_8025DAA0, 1>(cpu, {p}) != 0);
  }
  const u8 request = rt::read8(cpu, cs::at::mnCharSel_804D6CF6);
  if (request != cs::leave::kRuleMenu && request != cs::leave::kNameEntry) announce(cpu, state);
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
