// Quenti's kind base: the kind hooks (load, death, held items, knockback,
// the special-attribute reload), the blaster query and clean-up of the
// neutral special, and the attribute loader of the clone kind Pirrow.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquenti {
namespace {

namespace at {
constexpr u32 ftQn_Init_800E5534 = 0x800E5534;
constexpr u32 ftQn_Init_OnDeath = 0x800E5554;
constexpr u32 ftQn_Init_800E5588 = 0x800E5588;
constexpr u32 ftQn_Init_OnItemPickup = 0x800E55A8;
constexpr u32 ftQn_Init_OnItemInvisible = 0x800E5688;
constexpr u32 ftQn_Init_OnItemVisible = 0x800E56D0;
constexpr u32 ftQn_Init_OnItemDrop = 0x800E5718;
constexpr u32 ftQn_Init_OnLoadForPirrow = 0x800E576C;
constexpr u32 ftQn_Init_OnLoad = 0x800E57AC;
constexpr u32 ftQn_Init_LoadSpecialAttrs = 0x800E5858;
constexpr u32 ftQn_Init_OnKnockbackEnter = 0x800E5898;
constexpr u32 ftQn_Init_OnKnockbackExit = 0x800E5904;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftQn_SpecialN_RemoveBlaster = 0x800E5EBC;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

namespace f = fighter;
namespace kl = kind_loaders;
namespace ih = kind_item_hooks;
namespace rk = rt::return_kind;

constexpr u32 blaster = 0x222C;  // GObj of the held blaster, 0 for none
// Both kinds use this size of 212 bytes: it serves the two load hooks and the reload alike.
constexpr u32 kSpecialAttrsSize = 0xD4;
constexpr u32 laser_item_kind = 0x1C;    // s32, special attributes
constexpr u32 blaster_item_kind = 0x20;  // s32, special attributes
// The third item's kind is fixed here, whereas the laser and blaster kinds are read from the
// special attributes.
constexpr u32 kIllusionItemKind = 56;
constexpr FlagBit wall_jump_allowed = f::load_flag_l;

// Turns the GObj in r3 into 1 or 0 in the same register. The pointer is only compared with zero,
// so a caller learns that a blaster is held but not which one.
void ftQn_Init_800E5534(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = rt::read32(cpu, fp + blaster) != 0 ? 1 : 0;
}

void ftQn_Init_OnDeath(Cpu& cpu) {
  constexpr u32 self = at::ftQn_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Only the reference is dropped here, so the query above answers 0 afterwards. RemoveBlaster is
  // not called on this path.
  rt::write32(cpu, gobj_user_data(cpu, gobj) + blaster, 0);
  call_from<self, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
}

// Passes its GObj on unchanged; the removal itself is the work of the neutral special's function.
void ftQn_Init_800E5588(Cpu& cpu) {
  constexpr u32 self = at::ftQn_Init_800E5588;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::ftQn_SpecialN_RemoveBlaster>(cpu, {cpu.regs.gpr[3]});
}

// Here r3 goes to the loader directly, while OnLoad first fetches the fighter record from a GObj.
// This hook must therefore be called with the record itself.
void ftQn_Init_OnLoadForPirrow(Cpu& cpu) { kl::load_into_buffer<kSpecialAttrsSize>(cpu, cpu.regs.gpr[3]); }

// Sets the wall jump flag, loads the attributes, and then pairs the first three entries of the
// kind's item list with their item kinds.
void ftQn_Init_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::ftQn_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 items = rt::read32(cpu, kl::kind_data(cpu, fp) + kl::kItemDataList);
  set_flag(cpu, fp, wall_jump_allowed, true);
  kl::load_into_buffer<kSpecialAttrsSize>(cpu, fp);
  // The attribute pointer is read only after the load, because the laser and blaster kinds below
  // are taken from the loaded set.
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  // The list holds 4-byte entries: offset 0 goes with the laser, 4 with the blaster and 8 with the
  // fixed kind 56. Changing the order would register an entry under the wrong kind.
  call_from<self, at::it_8026B3F8, 0>(cpu, {rt::read32(cpu, items), rt::read32(cpu, attrs + laser_item_kind)});
  call_from<self, at::it_8026B3F8, 1>(cpu, {rt::read32(cpu, items + 4), rt::read32(cpu, attrs + blaster_item_kind)});
  call_from<self, at::it_8026B3F8, 2>(cpu, {rt::read32(cpu, items + 8), kIllusionItemKind});
}

// Unlike the Pirrow loader, this hook receives a GObj and looks up the record first.
void ftQn_Init_LoadSpecialAttrs(Cpu& cpu) { kl::reload<kSpecialAttrsSize>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

// Only the blaster query returns a value, so it alone is marked r3. The item and knockback hooks
// go straight to the shared versions.
constexpr Port kPorts[] = {
    {at::ftQn_Init_800E5534, ftQn_Init_800E5534, rk::r3},
    {at::ftQn_Init_OnDeath, ftQn_Init_OnDeath, rk::none},
    {at::ftQn_Init_800E5588, ftQn_Init_800E5588, rk::none},
    {at::ftQn_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftQn_Init_OnItemInvisible, ih::on_item_invisible, rk::none},
    {at::ftQn_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftQn_Init_OnItemDrop, ih::on_item_drop, rk::none},
    {at::ftQn_Init_OnLoadForPirrow, ftQn_Init_OnLoadForPirrow, rk::none},
    {at::ftQn_Init_OnLoad, ftQn_Init_OnLoad, rk::none},
    {at::ftQn_Init_LoadSpecialAttrs, ftQn_Init_LoadSpecialAttrs, rk::none},
    {at::ftQn_Init_OnKnockbackEnter, ih::on_knockback_enter_with_parts, rk::none},
    {at::ftQn_Init_OnKnockbackExit, ih::on_knockback_exit_with_parts, rk::none},
};
// Rows must stay in ascending address order, or the build fails.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquenti
