// Character name texts: the name of a kind in the saved language's text
// set and the width factor that makes it fit.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/register_values.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

namespace names {
// Looks up name words and width factors in guest tables indexed by four times the kind, with
// separate US and non-US tables. The text writers go through name_for_text, which marks the text,
// fetches the name and picks the factor; they then pass the name to the text library and apply the
// factor to the horizontal scale. A zero in an alternative name table means the kind has none, and
// name and factor then both fall back to the ordinary tables.
constexpr u32 kUsNames = 0x803D4FDC;
constexpr u32 kNames = 0x803D4D74;
constexpr u32 kUsAltNames = 0x803D50E4;
constexpr u32 kAltNames = 0x803D5060;
constexpr u32 kUsFactors = 0x803B767C;
constexpr u32 kFactors = 0x803B75F8;
constexpr u32 kUsAltFactors = 0x803B7784;
constexpr u32 kAltFactors = 0x803B7700;
constexpr u32 kTextScaleX = 0x24;  // f32 in a TUL_Text
constexpr u32 kTextUsSet = 0x49;   // u8 in a TUL_Text
}  // namespace names
inline u32 name_of(Cpu& cpu, bool us, u32 k) { return rt::read32(cpu, (us ? names::kUsNames : names::kNames) + 4 * k); }
struct WidthFactor {
  f64 value;
  bool alternative;
};
// The alternative name's factor only when one is wanted and the kind has one.
inline WidthFactor width_factor(Cpu& cpu, bool us, u32 k, bool alternative_wanted) {
  // The test reads the name table, not the factor table, so the factor follows the same fallback
  // as fn_801609E0. For kind 2 in US, a nonzero word at 0x803D50EC selects the factor at
  // 0x803B778C.
  const bool alternative =
      alternative_wanted && rt::read32(cpu, (us ? names::kUsAltNames : names::kAltNames) + 4 * k) != 0;
  const u32 table = alternative ? (us ? names::kUsAltFactors : names::kAltFactors)
                                : (us ? names::kUsFactors : names::kFactors);
  return {f32_at(cpu, table + 4 * k), alternative};
}
// K tells apart the call sites when one function asks for the language more than once.
template <u32 Self, u32 K = rt::kSoleSite>
inline bool us_set(Cpu& cpu) {
  return call_from<Self, at::lbLang_IsSavedLanguageUS, K>(cpu) != 0;
}
struct NameText {
  u32 name;
  WidthFactor factor;
};
// The steps the three text writers share: the text's US byte, the name and its factor.
template <u32 Self>
NameText name_for_text(Cpu& cpu, u32 text, u32 k, bool alternative_wanted) {
  // The byte is only ever set here; for another language it keeps its earlier value.
  if (us_set<Self, 0>(cpu)) rt::write8(cpu, text + names::kTextUsSet, 1);
  const u32 name = alternative_wanted ? call_from<Self, at::fn_801609E0>(cpu, {k}) : call_from<Self, at::gm_80160980>(cpu, {k});
  return {name, width_factor(cpu, us_set<Self, 1>(cpu), k, alternative_wanted)};
}

void gm_80160980(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Taken before the language query, because r3 also carries call results.
  const u32 k = cpu.regs.gpr[3] & 0xFF;
  cpu.regs.gpr[3] = name_of(cpu, us_set<at::gm_80160980>(cpu), k);
}
void fn_801609E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 k = cpu.regs.gpr[3] & 0xFF;
  const bool us = us_set<at::fn_801609E0>(cpu);
  const u32 alternative = rt::read32(cpu, (us ? names::kUsAltNames : names::kAltNames) + 4 * k);
  // A kind without an alternative still gets a usable name.
  cpu.regs.gpr[3] = alternative != 0 ? alternative : name_of(cpu, us, k);
}
void gm_80160A60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 self = at::gm_80160A60;
  constexpr u32 kEmptySlot = 3;
  constexpr u32 kPairedFighter = 7;
  const u32 slot = cpu.regs.gpr[3];
  if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {slot}) == kEmptySlot) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  u32 c = call_from<self, at::Player_GetPlayerCharacter>(cpu, {slot}) & 0xFF;
  if ((c & 0xFE) == 0x12) {
    // Kinds 18 and 19 are told apart by this second value, not by the character returned: 7 gives
    // 19, anything else 18.
    c = call_from<self, at::Player_80036394>(cpu, {slot}) == kPairedFighter ? 19 : 18;
    cpu.regs.gpr[3] = name_of(cpu, us_set<self, 0>(cpu), c);
    return;
  }
  cpu.regs.gpr[3] = name_of(cpu, us_set<self, 1>(cpu), c);
}
void gm_80160B40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 self = at::gm_80160B40;
  // The text pointer lives in the guest frame and is reloaded from there after each call.
  const u32 kept = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, kept, cpu.regs.gpr[3]);
  const u32 k = cpu.regs.gpr[4] & 0xFF;
  const bool alternative = (cpu.regs.gpr[5] & 0xFF) != 0;
  const NameText n = name_for_text<self>(cpu, rt::read32(cpu, kept), k, alternative);
  rt::call_varargs_iiff(cpu, at::TUL_SisLib_803A6B98, rt::read32(cpu, kept), n.name, 0.0, 0.0, {});
  const u32 text = rt::read32(cpu, kept);
  // The factor multiplies the scale already in the text, so 2.0 with a factor of 0.75 becomes 1.5
  // for the whole text.
  store_f32(cpu, text + names::kTextScaleX, ppc::fmuls(f32_at(cpu, text + names::kTextScaleX), n.factor.value));
}
void gm_80160C90(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  constexpr u32 self = at::gm_80160C90;
  const u32 text = cpu.regs.gpr[3];
  const u32 k = cpu.regs.gpr[4] & 0xFF;
  const NameText n = name_for_text<self>(cpu, text, k, (cpu.regs.gpr[5] & 0xFF) != 0);
  // Reports whether the alternative was really used, not just requested.
  const rt::VarArg uses_alternative[] = {{0, n.factor.alternative ? 1u : 0u, 0}};
  const u32 sub = rt::call_varargs_iiff(cpu, at::TUL_SisLib_803A6B98, text, n.name, 0.0, 0.0, uses_alternative);
  // Only the new sub-text is scaled, by the factor across and 1.0 down; the text's own scale stays
  // as it is.
  set_f1(cpu, n.factor.value);
  set_f2(cpu, 1.0);
  call_from<self, at::TUL_SisLib_803A7548>(cpu, {text, sub});
}
void fn_80160DE8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  constexpr u32 self = at::fn_80160DE8;
  const u32 text = cpu.regs.gpr[3];
  const u32 k = cpu.regs.gpr[4] & 0xFF;
  const u32 sub = cpu.regs.gpr[5];
  const bool alternative = (cpu.regs.gpr[6] & 0xFF) != 0;
  // Both scales are saved first, since the calls below may overwrite f1 and f2.
  const f64 sx = cpu.regs.fpr[1].ps0;
  const f64 sy = cpu.regs.fpr[2].ps0;
  const NameText n = name_for_text<self>(cpu, text, k, alternative);
  rt::call_varargs_iii(cpu, at::TUL_SisLib_803A70A0, text, sub, n.name, {});
  // The factor narrows the caller's horizontal scale only: 0.5 with a factor of 0.8 gives 0.4,
  // while sy passes through.
  set_f1(cpu, ppc::to_single(ppc::fmuls(n.factor.value, sx)));
  set_f2(cpu, ppc::to_single(sy));
  call_from<self, at::TUL_SisLib_803A7548>(cpu, {text, sub});
}
void fn_80160F58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 k = cpu.regs.gpr[3] & 0xFF;
  set_f1(cpu, width_factor(cpu, us_set<at::fn_80160F58>(cpu), k, true).value);
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
