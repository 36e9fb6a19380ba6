// A slot's character twice: the icon holder, whose thirteen child icons are
// pushed back but for the one of the player's character, and the portrait,
// whose animation frame is the character and costume.
#include "game/tu/vantor__gm__gmtou_2/ports.h"
#include "game/tu/vantor__gm__gmtou_2/scene_data.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace {

constexpr u32 kLastIcon = 12;
constexpr f64 kBack = 10000.0;
constexpr f64 kForward = 0.0;
constexpr f64 kHolderShift = 4.5;
constexpr f64 kHolderY = 3.0;

// Maps the player's character byte through a byte table to an icon number, which is the position
// of that icon among the holder's children.
u32 icon_of(Cpu& cpu, u32 t, u32 s) {
  return rt::read8(cpu, at::lbl_803DA2E0 + rt::read8(cpu, player_at(t, s) + player::character));
}

}  // namespace

// Takes the slot in r3, of which the low byte counts, and the icon holder in r4. The icons are
// reached by walking from the first child through its siblings, so their order in the model must
// match the table's numbers. A number above 12 matches nothing and leaves every icon back.
void fn_8019BA08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 s = cpu.regs.gpr[3] & 0xFF;
  const u32 holder = cpu.regs.gpr[4];
  const u32 t = tournament(cpu);
  u32 c = jobj_child_or_null(cpu, holder);
  // With the random flag set, all thirteen icons go back and the character byte is not looked at.
  if (rt::read8(cpu, player_at(t, s) + player::random_character) != 0) {
    jobj_set_translate_z<0>(cpu, c, kBack);
    for (u32 m = 1; m <= kLastIcon; ++m) {
      c = next_or_null(cpu, c);
      jobj_set_translate_z<1>(cpu, c, kBack);
    }
    return;
  }
  jobj_set_translate_z<2>(cpu, c, kBack);
  if (icon_of(cpu, t, s) == 0) {
    jobj_set_translate_z<3>(cpu, c, kForward);
    for (u32 m = 1; m <= kLastIcon; ++m) {
      c = next_or_null(cpu, c);
      jobj_set_translate_z<4>(cpu, c, kBack);
    }
    return;
  }
  for (u32 m = 1; m <= kLastIcon; ++m) {
    c = next_or_null(cpu, c);
    jobj_set_translate_z<5>(cpu, c, kBack);
    if (icon_of(cpu, t, s) != m) continue;
    jobj_set_translate_z<6>(cpu, c, kForward);
    // Carries on with the same m, so the siblings after the match are pushed back exactly once:
    // for icon 5 this runs for m from 5 to 11 and covers icons 6 to 12.
    for (; m < kLastIcon; ++m) {
      c = next_or_null(cpu, c);
      jobj_set_translate_z<7>(cpu, c, kBack);
    }
    return;
  }
}

void fn_8019C3EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const auto [t, i, j] = slot_element(cpu);
  if (!present(cpu, i)) {
    steps::hide(cpu, j, 0);
    return;
  }
  steps::show(cpu, j);
  place(cpu, j, ppc::fadds(kHolderShift, tou_slot_x(players_now(cpu, t), i)), kHolderY, kKeep);
  // The hide must follow the show above, or a leaving slot's holder would stay visible. Placement
  // and icon choice still run for it.
  if (slot_phase(cpu, i) == phase::leaving) steps::hide(cpu, j, 1);
  call_from<kBody, at::fn_8019BA08>(cpu, {i & 0xFF, j});
}

void fn_8019C570(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const auto [t, i, j] = slot_element(cpu);
  if (!present(cpu, i)) {
    steps::hide(cpu, j, 0);
    return;
  }
  steps::show(cpu, j);
  if (slot_phase(cpu, i) == phase::leaving) steps::hide(cpu, j, 1);
  // The portrait is the second child of the element's joint: the first child's next sibling.
  const u32 p = next_or_null(cpu, jobj_child_or_null(cpu, j));
  const u32 pl = player_at(t, i);
  // The frame is handed to play_f1 through the f1 register and not as a return value, so nothing
  // that changes f1 may come between the two calls.
  icon_frame_to_f1(cpu, rt::read8(cpu, pl + player::random_character) != 0, rt::read8(cpu, pl + player::character),
                   rt::read8(cpu, pl + player::costume));
  play_f1(cpu, p);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
