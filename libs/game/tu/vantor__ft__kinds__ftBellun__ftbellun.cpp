// Bellun's kind hooks: the special-attribute block and the two item kinds
// at load, the kind variables reset at every spawn, the held-item and
// knockback hooks, the cape's clean-up on a hit, and the two hooks of the
// menu fighter's extra motion file.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/code_built_address.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellun {
namespace {

namespace at {
constexpr u32 ftBl_Init_OnDeath = 0x800E08CC;
constexpr u32 ftBl_Init_OnLoadForFerrund = 0x800E0920;
constexpr u32 ftBl_Init_OnLoad = 0x800E0960;
constexpr u32 ftBl_Init_OnTakeDamage = 0x800E0A00;
constexpr u32 ftBl_Init_OnItemPickup = 0x800E0A20;
constexpr u32 ftBl_Init_OnItemInvisible = 0x800E0B00;
constexpr u32 ftBl_Init_OnItemVisible = 0x800E0B48;
constexpr u32 ftBl_Init_OnItemDrop = 0x800E0B90;
constexpr u32 ftBl_Init_LoadSpecialAttrs = 0x800E0BE4;
constexpr u32 ftBl_Init_OnKnockbackEnter = 0x800E0C24;
constexpr u32 ftBl_Init_OnKnockbackExit = 0x800E0C68;
constexpr u32 ftBl_Init_UnkDemoCallbacks0 = 0x800E0CAC;
constexpr u32 ftBl_Init_GetMotionFileString = 0x800E0CE0;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftBl_SpecialS_RemoveCape = 0x800E1368;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

namespace f = fighter;
namespace ih = kind_item_hooks;
namespace ka = kind_attributes;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr u32 kAttributesSize = 0x84;
constexpr u32 kItemDataList = 0x48;  // of the kind data: item data records
constexpr u32 kProjectileItem = 48;
constexpr u32 kCapeItemKind = 0x14;  // s32 of the special attributes

// Kind variables.
constexpr u32 last_variant = 0x222C;
constexpr u32 variant_before = 0x2230;
constexpr u32 air_down_special_word = 0x2234;
constexpr u32 air_push_used = 0x2238;
constexpr u32 cape = 0x223C;
constexpr u32 clone_word = 0x2240;
constexpr u32 kNoVariant = 9;

// Demo motion ids and the extra files' numbers.
constexpr u32 kFirstDemoMotion = 9;
constexpr u32 kSecondDemoMotion = 10;
constexpr u32 kFirstFileNumber = 14;
constexpr u32 kSecondFileNumber = 15;
// The guest reads the table's word at 4 × number minus this.
constexpr u32 kFileNumberBias = 0x38;

void ftBl_Init_OnDeath(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftBl_Init_OnDeath, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
  rt::write32(cpu, fp + last_variant, kNoVariant);
  rt::write32(cpu, fp + variant_before, kNoVariant);
  rt::write32(cpu, fp + air_down_special_word, 0);
  rt::write32(cpu, fp + air_push_used, 0);
  rt::write32(cpu, fp + cape, 0);
  rt::write32(cpu, fp + clone_word, 0);
}

void ftBl_Init_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::ftBl_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 items = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kItemDataList);
  set_flag(cpu, fp, f::load_flag_l, true);
  ka::load_into_buffer(cpu, fp, kAttributesSize);
  call_from<self, at::it_8026B3F8, 0>(cpu, {rt::read32(cpu, items), kProjectileItem});
  const u32 cape_kind = rt::read32(cpu, rt::read32(cpu, fp + f::special_attrs) + kCapeItemKind);
  call_from<self, at::it_8026B3F8, 1>(cpu, {rt::read32(cpu, items + 8), cape_kind});
}

// r3 = demo motion id; r4 and r5 = the two words the caller passes on.
void ftBl_Init_UnkDemoCallbacks0(Cpu& cpu) {
  const u32 id = cpu.regs.gpr[3];
  const u32 first = cpu.regs.gpr[4];
  const u32 second = cpu.regs.gpr[5];
  u32 number = 0;
  if (id == kFirstDemoMotion)
    number = kFirstFileNumber;
  else if (id == kSecondDemoMotion)
    number = kSecondFileNumber;
  else
    return;
  rt::write32(cpu, second, number);
  rt::write32(cpu, first, number);
}

// The guest sets the file number for the two ids it knows only; any other
// id reads the table with a register no path set (r0 here).
void ftBl_Init_GetMotionFileString(Cpu& cpu) {
  const u32 id = cpu.regs.gpr[3];
  u32 number = 0;
  if (id == kFirstDemoMotion) {
    number = kFirstFileNumber;
  } else if (id == kSecondDemoMotion) {
    number = kSecondFileNumber;
  } else {
    rt::check_unset_register(cpu);
    number = cpu.regs.gpr[0];
  }
  const u32 table = built_address<at::ftBl_Init_GetMotionFileString>(cpu);
  cpu.regs.gpr[3] = rt::read32(cpu, table + 4 * number - kFileNumberBias);
}

constexpr game::Port kPorts[] = {
    {at::ftBl_Init_OnDeath, ftBl_Init_OnDeath, rk::none},
    {at::ftBl_Init_OnLoadForFerrund, ka::load_for_clone<kAttributesSize>, rk::none},
    {at::ftBl_Init_OnLoad, ftBl_Init_OnLoad, rk::none},
    {at::ftBl_Init_OnTakeDamage, sc::forward<at::ftBl_Init_OnTakeDamage, at::ftBl_SpecialS_RemoveCape>, rk::none},
    {at::ftBl_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftBl_Init_OnItemInvisible, ih::on_item_invisible, rk::none},
    {at::ftBl_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftBl_Init_OnItemDrop, ih::on_item_drop, rk::none},
    {at::ftBl_Init_LoadSpecialAttrs, ka::reload<kAttributesSize>, rk::none},
    {at::ftBl_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftBl_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
    {at::ftBl_Init_UnkDemoCallbacks0, ftBl_Init_UnkDemoCallbacks0, rk::none},
    {at::ftBl_Init_GetMotionFileString, ftBl_Init_GetMotionFileString, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBellun_ftbellun
