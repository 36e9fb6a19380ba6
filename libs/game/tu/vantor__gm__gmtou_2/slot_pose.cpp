// A slot's pose figure: the pose of the slot's phase played from its frame
// counter, the phase moved on when a pose has played to its end, the figure
// at the slot's x and the slot's label shown or sized to nothing.
#include "game/tu/vantor__gm__gmtou_2/ports.h"
#include "game/tu/vantor__gm__gmtou_2/scene_data.h"
#include "game/records/tul_text.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace {

constexpr u32 kPhaseTableBytes = 36;
constexpr u32 kTableSlot = 20;  // the copy's place in the frame
constexpr u32 kPhaseEntryBytes = 6;
constexpr u8 kReadyToConfirm = 6;

void label_scale(Cpu& cpu, u32 t, u32 i, f64 scale, u32 site) {
  steps::call_with(cpu, at::TUL_SisLib_803A7548, site, {rt::read32(cpu, t + tour::slot_label_text), i},
                   {scale, scale});
}

}  // namespace

void fn_8019C048(Cpu& cpu) {
  namespace sa = slot_anim;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const auto [t, i, j] = slot_element(cpu);
  const u32 table = cpu.regs.gpr[1] + kTableSlot;
  rt::guest_memmove(cpu, table, at::lbl_803B7D18, kPhaseTableBytes);
  if (!present(cpu, i)) {
    steps::hide(cpu, j);
    label_scale(cpu, t, i, 0.0, 0);
    return;
  }
  steps::show(cpu, j);
  label_scale(cpu, t, i, slot_phase(cpu, i) == phase::leaving ? 0.0 : 1.0, 1);
  jobj_set_translate_x(cpu, j, tou_slot_x(players_now(cpu, t), i));
  rt::write8(cpu, rt::read32(cpu, t + tour::slot_label_text) + tul_text::hidden, 0);

  const u32 a = statics::slot_anim(i);
  auto field = [&](u32 f) { return rt::read8(cpu, a + f); };
  auto set = [&](u32 f, u32 v) { rt::write8(cpu, a + f, u8(v)); };
  auto entry = [&](u32 k) { return u8(rt::read16(cpu, table + kPhaseEntryBytes * field(sa::phase) + 2 * k)); };
  set(sa::loop_start, entry(0));
  set(sa::end, entry(1));
  set(sa::loops, entry(2));
  if (field(sa::frame) < field(sa::loop_start)) set(sa::frame, field(sa::loop_start));
  if (field(sa::frame) < field(sa::end)) {
    set(sa::frame, field(sa::frame) + 1);
  } else {
    set(sa::ended, 1);
    set(sa::frame, field(sa::loops) != 0 ? field(sa::loop_start) : field(sa::end));
  }
  if (field(sa::phase) == 0 && rt::read8(cpu, statics::ready_byte(i)) == kReadyToConfirm && field(sa::ended) != 0 &&
      rt::read8(cpu, player_at(t, i) + player::slot_type) != 0) {
    set(sa::phase, phase::confirming);
    set(sa::ended, 0);
  }
  if (field(sa::phase) == phase::confirming && field(sa::ended) != 0) {
    set(sa::phase, phase::confirmed);
    set(sa::ended, 0);
  }
  steps::play(cpu, j, f64(field(sa::frame)));
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
