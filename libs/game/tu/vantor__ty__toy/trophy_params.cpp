// The trophy parameters of the data file's tables: one value of a trophy as
// a float, and the developer tuner that rewrites a placement value in the
// loaded table and shows the six of them.
#include "game/block.h"
#include "game/guest_data.h"
#include "game/records/toy.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"
#include "game/tu/vantor__ty__toy/trophy_lists.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

constexpr u32 kEndOfTable = 0xFFFFFFFFu;
constexpr u32 kParamKinds = 9;
constexpr u32 kPlacementKinds = 6;  // kinds 0 to 5, the floats at +0x08 on
constexpr u32 kParamFrame = 48;
constexpr u32 kParamSavedGprs = 28;  // r27 to r31
constexpr u32 kParamConversion = 16;  // the int-to-float slot
constexpr u32 kTunerFrame = 104;
constexpr u32 kTunerText = 20;

// The entry of id in a table of 36-byte entries, or its ending entry.
u32 params_entry(Cpu& cpu, u32 table, u32 id) {
  while (rt::read32(cpu, table) != kEndOfTable && rt::read32(cpu, table) != id) table += toy::trophy_record::size;
  return table;
}

}  // namespace

// Kinds 0 to 5 take table A's entry when the languages differ and A holds
// the trophy; every other kind, and every other case, table B's.
void Toy_803060BC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, kParamFrame, 27, kParamSavedGprs);
  r.gpr[27] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  r.gpr[29] = 0;
  r.gpr[30] = 0;
  r.gpr[31] = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EC0);
  for (; rt::read32(cpu, r.gpr[31]) != kEndOfTable; r.gpr[31] += toy::trophy_record::size) {
    if (rt::read32(cpu, r.gpr[31]) == r.gpr[27]) {
      r.gpr[29] = 1;
      break;
    }
  }
  if (call_from<kBody, at::lbLang_IsSettingJP>(cpu) != 0 && call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu) != 0) {
    r.gpr[30] = 1;
  } else if (call_from<kBody, at::lbLang_IsSettingUS>(cpu) != 0 &&
             call_from<kBody, at::lbLang_IsSavedLanguageJP>(cpu) != 0) {
    r.gpr[30] = 1;
  }
  r.gpr[4] = params_entry(cpu, rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EC4), r.gpr[27]);
  if (r.gpr[28] >= kParamKinds) {
    // The guest returns without a value in f1.
    rt::check_unset_register(cpu);
  } else {
    r.gpr[3] = at::param_kind_cases;
    r.gpr[0] = 4 * r.gpr[28];
    r.ctr = rt::read32(cpu, r.gpr[3] + r.gpr[0]);
    const u32 kind = case_block(cpu, at::param_kind_cases, kParamKinds, r.gpr[28]);
    if (kind < kPlacementKinds) {
      const u32 entry = r.gpr[30] != 0 && r.gpr[29] != 0 ? r.gpr[31] : r.gpr[4];
      set_fpr(r, 1, f32_at(cpu, entry + toy::trophy_record::params + 4 * kind));
    } else {
      if (kind == 6)
        r.gpr[3] = rt::read8(cpu, r.gpr[4] + toy::trophy_record::byte_32);
      else if (kind == 7)
        r.gpr[3] = rt::read8(cpu, r.gpr[4] + toy::trophy_record::byte_33);
      else
        r.gpr[3] = rt::read32(cpu, r.gpr[4] + toy::trophy_record::word_4);
      r.gpr[0] = 0x43300000;
      r.fpr[1].ps0 = f64_at(cpu, at::int_to_float_bias);
      r.gpr[3] ^= 0x80000000u;
      const f64 converted = magic_double(cpu, r.gpr[1] + kParamConversion, r.gpr[3], WordOrder::low_first);
      r.fpr[0].ps0 = converted;
      set_fpr(r, 1, ppc::fsubs(converted, r.fpr[1].ps0));
    }
  }
  leave_saved_frame(cpu, frame);
}

// Sets placement value n (0 to 5) of the trophy in table B as a single, then
// rewrites the tuner's window, when there is one, with all six.
void _Toy_803062EC(Cpu& cpu, u32 id, u32 n, f64 value) {
  const rt::Frame frame = rt::frame_enter(cpu, kTunerFrame);
  const u32 entry = params_entry(cpu, rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EC4), id);
  if (n < kPlacementKinds) store_f32(cpu, entry + toy::trophy_record::params + 4 * n, value);
  if (rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E9C) == 0) return;
  rt::Regs& r = cpu.regs;
  call_from<kBody, at::DevText_Erase>(cpu, {rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E9C)});
  call_from<kBody, at::DevText_SetCursorXY>(cpu, {rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E9C), 0, 0});
  const u32 text = r.gpr[1] + kTunerText;
  for (u32 k = 0; k < kPlacementKinds; ++k)
    set_fpr(r, 1 + k, f32_at(cpu, entry + toy::trophy_record::params + 4 * k));
  r.cr |= rt::cr_bit(6);
  call_from<kBody, at::sprintf>(cpu, {text, at::info_window_format});
  call_from<kBody, at::DevText_Print>(cpu, {rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E9C), text});
}

}  // namespace korv::game::tu::u_vantor_ty_toy
