// A port's count on its panel: up to five marks, or from six on one mark
// with the number beside it.
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kHidden = 0x10;
constexpr u32 kMarks = 5;
constexpr u32 kLargeNumber = 99;
constexpr u32 kCountPrefix = 86;
constexpr u32 kTextX = 0x00;       // TUL_Text
constexpr u32 kTextAlpha = 0x33;
constexpr u32 kTextHidden = 0x4D;
constexpr u32 kTextCharacters = 0x5C;
constexpr u8 kDimAlpha = 80;
constexpr u8 kAlpha = 160;

// True for mode 0 and for 3 to 10; modes 1, 2 and 11 show no counts.
bool shows_counts(u8 mode) { return mode == 0 || (mode >= 3 && mode <= 10); }

template <u32 K>
void hide_child(Cpu& cpu, u32 slot, u32 child) {
  // The slot is a guest stack word that follows the child being handled, so it is written even
  // though the call takes the child directly.
  rt::write32(cpu, slot, child);
  call_from<kBody, at::TUL_JObjSetFlags, K>(cpu, {child, kHidden});
}

void number_beside_mark(Cpu& cpu, u32 label, u32 joint, u32 count, u32 level, u32 slot) {
  const u32 text = rt::read32(cpu, label + cs::port_label::text);
  f64 x = f32_at(cpu, label + cs::port_label::base_x);
  rt::write8(cpu, text + kTextHidden, 0);
  // A count of 100 or more moves the mark, and with it the number, 1.5 to the left.
  if (count > kLargeNumber) x = ppc::fsubs(x, ppc::frsp(1.5));
  jobj_set_translate_x<0, 0>(cpu, joint, x);
  store_f32(cpu, text + kTextX, ppc::fadds(ppc::frsp(0.6), x));
  rt::write8(cpu, text + kTextAlpha, level == 1 ? kDimAlpha : kAlpha);
  const u32 messages = rt::read32(cpu, at::TUL_SisLib_804D1124);
  // Returns the position where the number goes, so this call must come before the one that writes
  // the count there.
  const u32 end = call_from<kBody, at::TUL_SisLib_803A6478>(
      cpu, {label + cs::port_label::buffer, rt::read32(cpu, messages + 4 * kCountPrefix)});
  call_from<kBody, at::mnCharSel_8025BC20>(cpu, {end, count});
  call_from<kBody, at::TUL_SisLib_803A6368>(cpu, {text, kCountPrefix});
  rt::write32(cpu, text + kTextCharacters, label + cs::port_label::buffer);
  // Marks 1, 2, 4 and 5 hidden: the third stays beside the number.
  const u32 first = jobj_child_or_null(cpu, joint);
  hide_child<0>(cpu, slot, first);
  const u32 second = next_or_null(cpu, first);
  hide_child<1>(cpu, slot, second);
  // Two links on from the second mark, which passes over the third.
  const u32 fourth = next_or_null(cpu, next_or_null(cpu, second));
  hide_child<2>(cpu, slot, fourth);
  hide_child<3>(cpu, slot, next_or_null(cpu, fourth));
}

// Shows one to five marks by hiding children from the front of the list; the fifth is never
// hidden, so a count of 2 leaves the fourth and fifth.
void marks_only(Cpu& cpu, u32 label, u32 joint, u32 count, u32 slot) {
  rt::write8(cpu, rt::read32(cpu, label + cs::port_label::text) + kTextHidden, 1);
  const f64 x = f32_at(cpu, label + cs::port_label::base_x);
  const f64 v = ppc::frsp(f64(count));
  // The row shifts by 0.9 per mark: five marks sit at base_x, three at base_x - 1.8. The product
  // and first sum are rounded once, as a fused operation.
  jobj_set_translate_x<1, 1>(cpu, joint, ppc::fsubs(ppc::fmadds(ppc::frsp(0.9), v, x), ppc::frsp(4.5)));
  u32 child = jobj_child_or_null(cpu, joint);
  rt::write32(cpu, slot, child);
  if (count != kMarks) call_from<kBody, at::TUL_JObjSetFlags, 4>(cpu, {child, kHidden});
  child = next_or_null(cpu, child);
  rt::write32(cpu, slot, child);
  if (count <= 3) call_from<kBody, at::TUL_JObjSetFlags, 5>(cpu, {child, kHidden});
  child = next_or_null(cpu, child);
  rt::write32(cpu, slot, child);
  if (count <= 2) call_from<kBody, at::TUL_JObjSetFlags, 6>(cpu, {child, kHidden});
  child = next_or_null(cpu, child);
  rt::write32(cpu, slot, child);
  if (count <= 1) call_from<kBody, at::TUL_JObjSetFlags, 7>(cpu, {child, kHidden});
}

}  // namespace

void mnCharSel_8025D1C4(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3];
  const u32 level = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // A word inside the 64 byte guest frame, through which the joint lookup returns its result.
  const u32 slot = cpu.regs.gpr[1] + 16;
  if (!shows_counts(screen_mode(cpu))) return;
  const u32 count = rt::read8(cpu, rt::read32(cpu, select_record(cpu) + css_data::ko_counts) + p);
  const u32 label = cs::at::data2 + cs::count_panel::labels + cs::port_label::kSize * p;
  // The list of joint indexes ends with ~0, so one joint is asked for and its address is written
  // to slot.
  set_args(cpu, {rt::read32(cpu, cs::at::mnCharSel_804D6CC0), slot, rt::read8(cpu, label + cs::port_label::joint), ~0u});
  clear_float_args_flag(cpu);
  call_from<kBody, at::lb_80011E24>(cpu);
  const u32 joint = rt::read32(cpu, slot);
  // A level of 0 hides the panel whatever the count is, so the two functions below see a count of
  // at least 1.
  if (level == 0 || count == 0) {
    rt::write8(cpu, rt::read32(cpu, label + cs::port_label::text) + kTextHidden, 1);
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {joint, kHidden});
    return;
  }
  // Cleared on the whole tree first, because marks hidden for an earlier count would otherwise
  // stay hidden when the count rises.
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {joint, kHidden});
  if (count > kMarks)
    number_beside_mark(cpu, label, joint, count, level, slot);
  else
    marks_only(cpu, label, joint, count, slot);
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
