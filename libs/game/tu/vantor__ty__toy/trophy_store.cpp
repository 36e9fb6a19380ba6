// Where the trophy state is read and written: the store choice of the
// bodies that call through the dispatcher, and the distinct-trophy count.
#include "game/tu/vantor__ty__toy/trophy_store.h"

#include "game/records/toy.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

// Picks between two homes of the trophy state, a working copy at a fixed address and a saved store
// reached through getter calls, and returns an address or count from the one chosen. The public
// functions share the same two mode questions, and no answer is kept between calls.
constexpr u32 kGameMode12 = 12;

}  // namespace

bool working_copy_chosen(Cpu& cpu, u32 site) {
  if (call_at_site(cpu, at::gm_IsCurrently1PMode, site) != 0) return true;
  // Asked only when the first question answers zero. The low byte alone counts, so 0x10C would
  // match 12 as well.
  return (call_at_site(cpu, at::gm_GetCurrentGameMode, site) & 0xFF) == kGameMode12;
}

u32 chosen_store_field(Cpu& cpu, u32 site, u32 working_field, u32 getter, u32 getter_site) {
  if (working_copy_chosen(cpu, site)) return toy::Toy_804A284C + working_field;
  return call_at_site(cpu, getter, getter_site);
}

u32 trophy_flags_address(Cpu& cpu, u32 site) {
  return chosen_store_field(cpu, site, toy::state::trophy_states, at::gmMainLib_GetTrophyFlags, site);
}

u32 category_flags_address(Cpu& cpu, u32 choice_site, u32 accessor_site) {
  return chosen_store_field(cpu, choice_site, toy::state::category_flags, at::gmMainLib_GetTrophyCategoryFlags,
                            accessor_site);
}

u32 Toy_GetTrophyTotal(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (working_copy_chosen(cpu, rt::kSoleSite))
    return u32(i32(i16(rt::read16(cpu, toy::Toy_804A284C + toy::state::owned_count))));
  const u32 count = call_from<kBody, at::gmMainLib_GetTrophyCount>(cpu);
  // The getter gives an address, and the halfword there is signed, so 0xFFFF comes back as -1.
  return u32(i32(i16(rt::read16(cpu, count))));
}

}  // namespace korv::game::tu::u_vantor_ty_toy
