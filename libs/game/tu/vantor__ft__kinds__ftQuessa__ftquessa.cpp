// Quessa's kind hooks: the two float-fall animation lengths written into the
// kind's template and the template copied at load (and again after a
// rebuild), the item data of her five item kinds, the kind variables and
// model-part groups reset at spawn, the clean-up of her specials' items,
// the held-item and knockback hooks, and the toggle of model-part group 2.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/ft_quessa.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessa {
namespace {

namespace at {
constexpr u32 ftQs_Init_OnDeath = 0x8011B51C;
constexpr u32 ftQs_Init_OnLoad = 0x8011B628;
constexpr u32 ftQs_Init_OnDeath2 = 0x8011B704;
constexpr u32 ftQs_Init_OnItemPickup = 0x8011B740;
constexpr u32 ftQs_Init_OnItemInvisible = 0x8011B820;
constexpr u32 ftQs_Init_OnItemVisible = 0x8011B868;
constexpr u32 ftQs_Init_OnItemDrop = 0x8011B8B0;
constexpr u32 ftQs_Init_LoadSpecialAttrs = 0x8011B904;
constexpr u32 ftQs_Init_8011B93C = 0x8011B93C;
constexpr u32 ftQs_Init_OnKnockbackEnter = 0x8011B998;
constexpr u32 ftQs_Init_OnKnockbackExit = 0x8011B9DC;

constexpr u32 lbAnim_8001E8F8 = 0x8001E8F8;
constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftParts_80074A74 = 0x80074A74;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 ftQs_SpecialLw_8011CFA0 = 0x8011CFA0;
constexpr u32 ftQs_8011D598 = 0x8011D598;
constexpr u32 ftQs_SpecialN_OnDeath2 = 0x8011E2E8;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

namespace f = fighter;
namespace qs = ft_quessa;

constexpr u32 kForwardFallMotion = 18;
constexpr u32 kBackwardFallMotion = 19;
// Ordered to match the kind's item data list: entry K of that list is registered under
// kItemKinds[K], so reordering one without the other would give an item another item's data.
constexpr u32 kItemKinds[] = {98, 99, 103, 104, 111};
// As a variant it means that no part of the group is shown. The spawn reset also stores it as the
// last forward strong attack, where it can match none of the states drawn there.
constexpr u32 kHidden = 0xFFFFFFFF;
constexpr u32 kOtherCostume = 1;
constexpr u32 kToggledGroup = 2;

void ftQs_Init_OnDeath(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Entering the float writes 0 here and both float start tests refuse while it is 0, so without
  // this reset a fighter who died after floating would spawn unable to float.
  rt::write32(cpu, fp + qs::float_ready, 1);
  rt::write32(cpu, fp + qs::last_attack_s4_state, kHidden);
  // Drops any item words left from the previous life, so no special starts out holding a stale
  // item.
  for (const u32 word : {qs::air_lift_used, qs::stashed_item, qs::parasol_item, qs::fungle_item, qs::veg_item})
    rt::write32(cpu, fp + word, 0);
  // The arguments after gobj are the group and its variant: groups 2 and 4 start on variant 0,
  // group 3 starts hidden.
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 2, 0});
  call_from<self, at::ftParts_80074A4C, 2>(cpu, {gobj, 3, kHidden});
  call_from<self, at::ftParts_80074A4C, 3>(cpu, {gobj, 4, 0});
  // Groups 1 and 6 are the opposite of group 5. Costume 1 shows 5 and hides 1 and 6, while every
  // other costume shows 1 and 6 and hides 5. Both branches set all three groups, so nothing
  // carries over from an earlier state.
  if (rt::read8(cpu, fp + f::costume_id) == kOtherCostume) {
    call_from<self, at::ftParts_80074A4C, 4>(cpu, {gobj, 1, kHidden});
    call_from<self, at::ftParts_80074A4C, 5>(cpu, {gobj, 5, 0});
    call_from<self, at::ftParts_80074A4C, 6>(cpu, {gobj, 6, kHidden});
  } else {
    call_from<self, at::ftParts_80074A4C, 7>(cpu, {gobj, 1, 0});
    call_from<self, at::ftParts_80074A4C, 8>(cpu, {gobj, 5, kHidden});
    call_from<self, at::ftParts_80074A4C, 9>(cpu, {gobj, 6, 0});
  }
}

// The two lengths go into the kind's template, which every Quessa shares,
// before the copy, so the fighter's block holds them too.
void ftQs_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kd = kind_loaders::kind_data(cpu, fp);
  const u32 master = rt::read32(cpu, kd + fighter_kind_data::special_attributes);
  const u32 items = rt::read32(cpu, kd + kind_loaders::kItemDataList);
  // K only tells the two call sites apart; the motion and the offset choose what is measured and
  // where it is stored. The float fall later subtracts its start offset from this length, so a
  // length of 40 with an offset of 10 would start the fall at 30.
  const auto length_of = [&]<u32 K>(u32 motion, u32 offset) {
    const u32 animation = call_from<self, at::ftData_80085E50, K>(cpu, {fp, motion});
    // The length comes back in floating-point register 1, so it has to be stored before another
    // call can overwrite that register.
    call_from<self, at::lbAnim_8001E8F8, K>(cpu, {animation});
    store_f32(cpu, master + offset, cpu.regs.fpr[1].ps0);
  };
  length_of.operator()<0>(kForwardFallMotion, qs::sa::float_fall_start_f);
  length_of.operator()<1>(kBackwardFallMotion, qs::sa::float_fall_start_b);
  kind_loaders::load_into_buffer<qs::sa::kSize>(cpu, fp);
  // K selects the data pointer, the item kind and the call site together: K = 2 reads the word at
  // items + 8 and registers it as kind 103.
  const auto register_item = [&]<u32 K>() {
    call_from<self, at::it_8026B3F8, K>(cpu, {rt::read32(cpu, items + 4 * K), kItemKinds[K]});
  };
  // Written out rather than looped because K is a template argument and must be known at compile
  // time.
  register_item.operator()<0>();
  register_item.operator()<1>();
  register_item.operator()<2>();
  register_item.operator()<3>();
  register_item.operator()<4>();
}

// Needs no new measuring: the load hook left both animation lengths in the template itself, so a
// fresh copy brings them along.
void ftQs_Init_LoadSpecialAttrs(Cpu& cpu, u32 gobj) {
  kind_loaders::reload<qs::sa::kSize>(cpu, gobj_user_data(cpu, gobj));
}

// Group 2 hidden when shown in any variant, shown (variant 0) when hidden.
void ftQs_Init_8011B93C(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_Init_8011B93C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Only the hidden value counts as off, and the earlier variant is not remembered: a group hidden
  // while on variant 1 comes back on variant 0.
  if (call_from<self, at::ftParts_80074A74>(cpu, {gobj, kToggledGroup}) != kHidden)
    call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, kToggledGroup, kHidden});
  else
    call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, kToggledGroup, 0});
}

namespace be = body_entry;
namespace ih = kind_item_hooks;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr Port kPorts[] = {
    {at::ftQs_Init_OnDeath, be::r3<ftQs_Init_OnDeath>, rk::none},
    {at::ftQs_Init_OnLoad, be::r3<ftQs_Init_OnLoad>, rk::none},
    {at::ftQs_Init_OnDeath2,
     sc::forward_each<at::ftQs_Init_OnDeath2, at::ftQs_8011D598, at::ftQs_SpecialN_OnDeath2,
                      at::ftQs_SpecialLw_8011CFA0>,
     rk::none},
    {at::ftQs_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftQs_Init_OnItemInvisible, ih::on_item_invisible, rk::none},
    {at::ftQs_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftQs_Init_OnItemDrop, ih::on_item_drop, rk::none},
    {at::ftQs_Init_LoadSpecialAttrs, be::r3<ftQs_Init_LoadSpecialAttrs>, rk::none},
    {at::ftQs_Init_8011B93C, be::r3<ftQs_Init_8011B93C>, rk::none},
    {at::ftQs_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftQs_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
};
// Stops the build when an entry is added out of address order, so a new hook belongs at its
// address's place in the table, not at the end.
static_assert(ascending(kPorts));

}  // namespace

// Everything above has internal linkage, so the hooks can be reached from outside only through
// this registration.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessa
