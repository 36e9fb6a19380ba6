#pragma once
// The description line under a rule menu's panel: a text of the engine's
// text library on canvas 1, kept in one word of the menu's record, freed
// before the next one is made so that one at most exists.
#include "game/guest_data.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace description_calls {
inline constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
inline constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
inline constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
}  // namespace description_calls

// TUL_Text
inline constexpr u32 kTextScaleX = 0x24;
inline constexpr u32 kTextScaleY = 0x28;

// The line's position and box, and its scale, as the menus that build them in
// give them.
inline constexpr f32 kDescriptionBox[5] = {-9.5f, 8.0f, 17.0f, 364.68332f, 76.775436f};
inline constexpr f32 kDescriptionScale = 0.0521f;

template <u32 Caller, u32 K = rt::kSoleSite>
void release_description(rt::Cpu& cpu, u32 slot) {
  if (const u32 text = rt::read32(cpu, slot); text != 0) {
    call_from<Caller, description_calls::TUL_SisLib_803A5CC4, K>(cpu, {text});
    rt::write32(cpu, slot, 0);
  }
}

// K numbers the caller's copy of the two calls, as for call_from.
template <u32 Caller, u32 K = rt::kSoleSite>
void create_description(rt::Cpu& cpu, u32 slot, u32 message, const f64 (&box)[5], f64 scale) {
  for (u32 i = 0; i < 5; ++i) set_fpr(cpu.regs, 1 + i, box[i]);
  const u32 text = call_from<Caller, description_calls::TUL_SisLib_803A5ACC, K>(cpu, {0, 1});
  rt::write32(cpu, slot, text);
  store_f32(cpu, text + kTextScaleX, scale);
  store_f32(cpu, text + kTextScaleY, scale);
  call_from<Caller, description_calls::TUL_SisLib_803A6368, K>(cpu, {text, message});
}

template <u32 Caller>
void create_built_in_description(rt::Cpu& cpu, u32 slot, u32 message) {
  f64 box[5];
  for (u32 i = 0; i < 5; ++i) box[i] = f64(kDescriptionBox[i]);
  create_description<Caller>(cpu, slot, message, box, f64(kDescriptionScale));
}

}  // namespace korv::game
