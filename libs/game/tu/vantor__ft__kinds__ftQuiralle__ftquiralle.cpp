// Quiralle's kind hooks: the special-attribute block and the fire spell's
// two item kinds at load, the model-part switches and the fire forgotten at
// every spawn, the fire's release, the side taunt's switch, and the
// held-item and knockback hooks the kinds share.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quiralle.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquiralle {
namespace {

namespace at {
// Addresses of the hooks registered in kPorts. Only three have bodies in this unit; the others are
// bound to routines shared between kinds or to a forwarding template.
constexpr u32 ftQr_Init_OnDeath = 0x801392DC;
constexpr u32 ftQr_Init_OnLoad = 0x80139334;
constexpr u32 ftQr_Init_801393AC = 0x801393AC;
constexpr u32 ftQr_Init_OnItemPickup = 0x801393CC;
constexpr u32 ftQr_Init_OnItemInvisible = 0x801394AC;
constexpr u32 ftQr_Init_OnItemVisible = 0x801394F4;
constexpr u32 ftQr_Init_OnItemDrop = 0x8013953C;
constexpr u32 ftQr_Init_LoadSpecialAttrs = 0x80139590;
constexpr u32 ftQr_Init_801395C8 = 0x801395C8;
constexpr u32 ftQr_Init_OnKnockbackEnter = 0x80139624;
constexpr u32 ftQr_Init_OnKnockbackExit = 0x80139668;

// Functions defined elsewhere: the part switch's setter and getter, the target of the forwarded
// hook, and the item registration used at load.
constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftParts_80074A74 = 0x80074A74;
constexpr u32 ftQr_SpecialLw_8013B5EC = 0x8013B5EC;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

namespace f = fighter;
namespace qr = ft_quiralle;

// The fire spell and its explosion.
constexpr u32 kFireItemKind = 108, kExplosionItemKind = 109;
// The hidden value is -1 when read as a signed word, which is the form the taunt hook compares
// against.
constexpr u32 kShown = 0, kHidden = 0xFFFFFFFF;
constexpr u32 kTauntSwitch = 1;

// Both switches shown; the fire is forgotten, not released.
void ftQr_Init_OnDeath(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQr_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The switch number is the second argument; the trailing 0 and 1 in the template only tell the
  // two call sites apart.
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, kShown});
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 1, kShown});
  // Clears the record's reference and makes no call on the item itself.
  rt::write32(cpu, fp + qr::fire_item, 0);
}

void ftQr_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQr_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Address of a list of pointers, one word for each item's data.
  const u32 items = rt::read32(cpu, kind_loaders::kind_data(cpu, fp) + kind_loaders::kItemDataList);
  // The size must be the one given to the reload row in kPorts, as both fill the same attribute
  // block.
  kind_attributes::load_into_buffer(cpu, fp, qr::attr_size);
  // List order matters: word 0 belongs to kind 108 and word 1, four bytes on, to kind 109.
  call_from<self, at::it_8026B3F8, 0>(cpu, {rt::read32(cpu, items), kFireItemKind});
  call_from<self, at::it_8026B3F8, 1>(cpu, {rt::read32(cpu, items + 4), kExplosionItemKind});
}

// The side taunt flips switch 1: hidden becomes shown, anything else hidden.
void ftQr_Init_801395C8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQr_Init_801395C8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The cast to signed lets 0xFFFFFFFF compare equal to -1.
  const i32 v = i32(call_from<self, at::ftParts_80074A74>(cpu, {gobj, kTauntSwitch}));
  // From 0 the switch goes to -1, and from -1 back to 0. Any other value, say 2, is hidden first
  // and then returns as 0, so it is not restored.
  call_from<self, at::ftParts_80074A4C>(cpu, {gobj, kTauntSwitch, v == -1 ? kShown : kHidden});
}

namespace be = body_entry;
namespace ih = kind_item_hooks;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// Rows pair a hook's address with its body. The hook at 801393AC passes straight on to
// ftQr_SpecialLw_8013B5EC, and the item and knockback rows use the shared bodies unchanged.
constexpr Port kPorts[] = {
    {at::ftQr_Init_OnDeath, be::r3<ftQr_Init_OnDeath>, rk::none},
    {at::ftQr_Init_OnLoad, be::r3<ftQr_Init_OnLoad>, rk::none},
    {at::ftQr_Init_801393AC, sc::forward<at::ftQr_Init_801393AC, at::ftQr_SpecialLw_8013B5EC>, rk::none},
    {at::ftQr_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftQr_Init_OnItemInvisible, ih::on_item_invisible, rk::none},
    {at::ftQr_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftQr_Init_OnItemDrop, ih::on_item_drop, rk::none},
    {at::ftQr_Init_LoadSpecialAttrs, kind_attributes::reload<qr::attr_size>, rk::none},
    {at::ftQr_Init_801395C8, be::r3<ftQr_Init_801395C8>, rk::none},
    {at::ftQr_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftQr_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
};
// Fails the build if a row breaks the address order.
static_assert(ascending(kPorts));

}  // namespace

// Entry point of the unit; the hooks themselves have internal linkage.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquiralle
