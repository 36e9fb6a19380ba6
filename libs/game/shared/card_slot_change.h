#pragma once
// Whether a memory card was inserted, removed or exchanged in either slot
// since its last survey: slot A asked first, slot B only when A says no.
// Caller and the site numbers name the calls as for call_from.
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace card_change_calls {
inline constexpr u32 lbSnap_8001D338 = 0x8001D338;
}  // namespace card_change_calls

template <u32 Caller, u32 AK = 0, u32 BK = 1>
bool card_changed(rt::Cpu& cpu) {
  if (call_from<Caller, card_change_calls::lbSnap_8001D338, AK>(cpu, {0}) != 0) return true;
  return call_from<Caller, card_change_calls::lbSnap_8001D338, BK>(cpu, {1}) != 0;
}

}  // namespace korv::game
