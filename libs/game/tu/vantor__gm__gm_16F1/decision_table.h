#pragma once
// The bonus decision table: 8-byte entries looked up by id, the point table
// indexed by an entry's name text, and the achieved test the scans share.
#include "game/tu/vantor__gm__gm_16F1/guest_addresses.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {

namespace decision {
constexpr u32 id = 0x0;          // s16
constexpr u32 text = 0x2;        // u16
constexpr u32 categories = 0x4;  // u8
constexpr u32 type = 0x5;        // u8
constexpr u32 scoring = 0x6;     // u8
constexpr u32 kSize = 8;
constexpr i32 kTerminator = 666;
constexpr i32 kLastCounted = 214;  // higher ids are evaluated from the match
constexpr u32 kLastIndex = 256;
constexpr u32 kUsText = 222;       // shown with kUsTextShown in the US setting
constexpr u32 kUsTextShown = 258;
constexpr u32 kMultipliedType = 1;
constexpr u32 kRankScoring = 0x02;
constexpr u32 kTenthScoring = 0x01;
}  // namespace decision

inline i32 decision_id_at(Cpu& cpu, u32 index) {
  return i32(i16(rt::read16(cpu, at::lbl_803D5A4C + decision::kSize * index)));
}

// The entry with the given id, or 0; the terminator itself matches 666.
inline u32 find_decision(Cpu& cpu, u32 id) {
  for (u32 entry = at::lbl_803D5A4C;; entry += decision::kSize) {
    const i32 v = i32(i16(rt::read16(cpu, entry + decision::id)));
    if (v == i32(id)) return entry;
    if (v == decision::kTerminator) return 0;
  }
}

// The entry's point value: the point table is indexed by its text less 2.
inline u32 decision_points(Cpu& cpu, u32 entry) {
  return rt::read32(cpu, at::lbl_803D5648 - 8 + 4 * rt::read16(cpu, entry + decision::text));
}

// The entry's name text, with the exception of the US setting.
inline u32 decision_text(Cpu& cpu, u32 entry) {
  const u32 text = rt::read16(cpu, entry + decision::text);
  if (text == decision::kUsText && call_args<kBody, at::lbLang_IsSettingUS>(cpu) != 0) return decision::kUsTextShown;
  return text;
}

// Whether player q has achieved decision n of a scan with mask m over the
// match record x; K numbers the caller's loop when it has several.
template <u32 K = rt::kSoleSite>
bool decision_achieved(Cpu& cpu, u32 x, u32 n, u32 m, u32 q) {
  const i32 id = decision_id_at(cpu, n);
  if ((call_args<kBody, at::fn_8016F180, K>(cpu, n) & m) == 0) return false;
  if (id > decision::kLastCounted) return call_args<kBody, at::fn_801701C0, K>(cpu, x, q, n) != 0;
  return call_args<kBody, at::pl_80039418, K>(cpu, q, n) != 0;
}

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
