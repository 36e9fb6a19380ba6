#pragma once
// The missing-trophy count as the guest compiler inlined it into its callers:
// the trophies of the enabled classes 2 to 7 less those owned.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

inline constexpr u32 kFirstCountedClass = 2;
inline constexpr u32 kLastCountedClass = 7;

// The trophies of the counted classes less those owned (32-bit, wrapping).
// Caller names the function the code is inlined in, OwnedK its site of the
// owned count and ClassK its sites of the two class calls (one loop).
template <u32 Caller, u32 OwnedK, u32 ClassK>
u32 missing_trophies(rt::Cpu& cpu) {
  const u32 owned = call_from<Caller, at::_tyFigupon_80314B54, OwnedK>(cpu);
  u32 total = 0;
  for (u32 c = kFirstCountedClass; c <= kLastCountedClass; ++c)
    if (call_from<Caller, at::Toy_80304B0C, ClassK>(cpu, {c}) != 0)
      total += call_from<Caller, at::Toy_80304B94, ClassK>(cpu, {c});
  return total - owned;
}

// The count written as a word to the caller's frame slot.
template <u32 Caller, u32 OwnedK, u32 ClassK>
void compute_missing_count(rt::Cpu& cpu, u32 slot) {
  rt::write32(cpu, slot, missing_trophies<Caller, OwnedK, ClassK>(cpu));
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
