// Brisko's kind hooks: the special-attribute block at load (with the item
// data of the eleven item kinds its moves make) and again after a rebuild,
// the kind variables forgotten at every spawn, the clean-up of every item a
// move keeps, the absorb hooks of the down special, and the held-item and
// knockback hooks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/ft_brisko.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbrisko {
namespace {

namespace at {
constexpr u32 ftBk_Init_OnDeath = 0x801147C0;
constexpr u32 ftBk_Init_OnLoad = 0x8011480C;
constexpr u32 ftBk_Init_OnDamage = 0x801148F8;
constexpr u32 ftBk_Init_OnAbsorb = 0x8011493C;
constexpr u32 ftBk_Init_GetAbsorbHeal = 0x8011495C;
constexpr u32 ftBk_Init_OnItemPickup = 0x80114968;
constexpr u32 ftBk_Init_OnItemInvisible = 0x80114A48;
constexpr u32 ftBk_Init_OnItemVisible = 0x80114A90;
constexpr u32 ftBk_Init_OnItemDrop = 0x80114AD8;
constexpr u32 ftBk_Init_LoadSpecialAttrs = 0x80114B2C;
constexpr u32 ftBk_Init_OnKnockbackEnter = 0x80114B6C;
constexpr u32 ftBk_Init_OnKnockbackExit = 0x80114BB0;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftBk_AttackS4_ItemBriskoBatRemove = 0x80114CF4;
constexpr u32 ftBk_AttackHi4_YoyoItemDespawn = 0x80115AF8;
constexpr u32 ftBk_SpecialN_ItemZuFlushSetNULL = 0x80116F38;
constexpr u32 ftBk_SpecialHi_TakeDamage = 0x80117E60;
constexpr u32 ftBk_AbsorbThink_DecideAction = 0x8011B0F8;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

namespace bk = ft_brisko;
namespace f = fighter;
namespace ih = kind_item_hooks;
namespace kl = kind_loaders;

// Forgets the flash, thunder, bat and yo-yo objects and the up special's effect flag by zeroing
// their words. The items themselves are not told anything here, unlike in the damage hook, which
// runs the moves' own clean-ups.
void ftBk_Init_OnDeath(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<at::ftBk_Init_OnDeath, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
  const u32 fp = gobj_user_data(cpu, gobj);
  for (const u32 word :
       {bk::zu_flash_gobj, bk::zu_thunder_gobj, bk::bat_gobj, bk::yoyo_gobj, bk::special_hi_effect_active})
    rt::write32(cpu, fp + word, 0);
}

// The item data of the kinds the moves make, from their slots of the kind's
// list: (slot, item kind) in the order the kind registers them.
struct ItemSlot {
  // Index into the kind's list of 4-byte guest pointers, so slot 8 is read at byte offset 32.
  u32 slot;
  u32 kind;
};
// The order is that of the registration calls and not of the slots: the fourth entry takes slot 8
// for kind 78, ahead of slots 3 to 7.
constexpr ItemSlot kItemSlots[] = {{0, 66}, {1, 67}, {2, 68}, {8, 78},  {3, 69},  {4, 70},
                                   {5, 71}, {6, 72}, {7, 73}, {9, 101}, {10, 102}};

// The comma fold runs its calls from left to right, which keeps the table's order. The index has
// to be a compile-time pack because each call passes its own number K as a template argument to
// mark its call site; a plain loop could not do that.
template <std::size_t... K>
void register_item_data(Cpu& cpu, u32 items, std::index_sequence<K...>) {
  (call_from<at::ftBk_Init_OnLoad, at::it_8026B3F8, u32(K)>(
       cpu, {rt::read32(cpu, items + 4 * kItemSlots[K].slot), kItemSlots[K].kind}),
   ...);
}

void ftBk_Init_OnLoad(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  kl::load_into_buffer<bk::sa::kSize>(cpu, fp);
  // The list is reached through the kind's data, not through the attribute buffer filled above.
  const u32 items = rt::read32(cpu, kl::kind_data(cpu, fp) + kl::kItemDataList);
  register_item_data(cpu, items, std::make_index_sequence<std::size(kItemSlots)>{});
}

// Reads the multiplier from the fighter's current attribute block. The result is a float, so the
// table wraps this port to return it in f1.
f64 ftBk_Init_GetAbsorbHeal(Cpu& cpu, u32 gobj) {
  return f32_at(cpu, rt::read32(cpu, gobj_user_data(cpu, gobj) + f::special_attrs) + bk::sa::absorb_heal_multiplier);
}

// Brings back the attribute block alone; the item data registered by OnLoad is not registered
// again.
void ftBk_Init_LoadSpecialAttrs(Cpu& cpu, u32 gobj) { kl::reload<bk::sa::kSize>(cpu, gobj_user_data(cpu, gobj)); }

namespace be = body_entry;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// The damage hook forwards to four clean-ups in the order written: yo-yo, flash, up special, bat.
// Since it covers all of them, a move can install this one hook whichever item it has made. The
// item and knockback entries go to handlers shared through kind_item_hooks.
constexpr Port kPorts[] = {
    {at::ftBk_Init_OnDeath, be::r3<ftBk_Init_OnDeath>, rk::none},
    {at::ftBk_Init_OnLoad, be::r3<ftBk_Init_OnLoad>, rk::none},
    {at::ftBk_Init_OnDamage,
     sc::forward_each<at::ftBk_Init_OnDamage, at::ftBk_AttackHi4_YoyoItemDespawn, at::ftBk_SpecialN_ItemZuFlushSetNULL,
                      at::ftBk_SpecialHi_TakeDamage, at::ftBk_AttackS4_ItemBriskoBatRemove>,
     rk::none},
    {at::ftBk_Init_OnAbsorb, sc::forward<at::ftBk_Init_OnAbsorb, at::ftBk_AbsorbThink_DecideAction>, rk::none},
    {at::ftBk_Init_GetAbsorbHeal, be::r3_to_f1<ftBk_Init_GetAbsorbHeal>, rk::f1},
    {at::ftBk_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftBk_Init_OnItemInvisible, ih::on_item_invisible, rk::none},
    {at::ftBk_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftBk_Init_OnItemDrop, ih::on_item_drop, rk::none},
    {at::ftBk_Init_LoadSpecialAttrs, be::r3<ftBk_Init_LoadSpecialAttrs>, rk::none},
    {at::ftBk_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftBk_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
};
// Holds the table to ascending guest addresses at compile time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbrisko
