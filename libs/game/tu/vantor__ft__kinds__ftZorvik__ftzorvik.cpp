// Zorvik's kind hooks: the special-attribute block and the three item kinds
// at load (and the block alone for the clone kind that shares it), the
// block's reload with the up special's collision sizes scaled to the model,
// the part resets, the held-item hooks on model-part group 0 and the
// knockback hooks the kinds share.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/block_item_hooks.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftZorvik_ftzorvik {
namespace {

namespace at {
constexpr u32 ftZv_Init_OnLoadForZoffi = 0x801243AC;
constexpr u32 ftZv_Init_OnLoad = 0x801243E4;
constexpr u32 ftZv_Init_OnDeath = 0x80124474;
constexpr u32 ftZv_Init_OnItemPickup = 0x801244B8;
constexpr u32 ftZv_Init_OnItemInvisible = 0x80124598;
constexpr u32 ftZv_Init_OnItemVisible = 0x801245E0;
constexpr u32 ftZv_Init_OnItemDrop = 0x80124628;
constexpr u32 ftZv_Init_UnkMotionStates1 = 0x8012467C;
constexpr u32 ftZv_Init_UnkMotionStates2 = 0x801246C0;
constexpr u32 ftZv_Init_LoadSpecialAttrs = 0x80124704;
constexpr u32 ftZv_Init_OnKnockbackEnter = 0x801247A8;
constexpr u32 ftZv_Init_OnKnockbackExit = 0x801247EC;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

namespace bih = block_item_hooks;
namespace f = fighter;
namespace ih = kind_item_hooks;
namespace kl = kind_loaders;
namespace rk = rt::return_kind;

constexpr u32 kAttrSize = 0xF8;
// The item kinds of the item-data list's three entries, by their words in
// the block.
constexpr u32 kItemKindAt[] = {0xDC, 0x14, 0x18};
// The up special's six collision sizes, scaled to the model on reload.
constexpr u32 kScaledSizes = 0xE0;
constexpr u32 kScaledCount = 6;
constexpr u32 kBodyParts = 0;  // the model-part group the items switch

constexpr u32 kDeathFrame = 32, kPartsFrame = 32;

// r3 is the clone's fighter record, not its GObj.
void ftZv_Init_OnLoadForZoffi(Cpu& cpu) { kl::load_into_buffer<kAttrSize>(cpu, cpu.regs.gpr[3]); }

void ftZv_Init_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 items = rt::read32(cpu, kl::kind_data(cpu, fp) + kl::kItemDataList);
  kl::load_into_buffer<kAttrSize>(cpu, fp);
  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  for (u32 i = 0; i < 3; ++i)
    call_at_site(cpu, at::it_8026B3F8, i, {rt::read32(cpu, items + 4 * i), rt::read32(cpu, sa + kItemKindAt[i])});
}

void ftZv_Init_OnDeath(Cpu& cpu) {
  constexpr u32 self = at::ftZv_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, kDeathFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 1, 0});
}

void ftZv_Init_OnItemInvisible(Cpu& cpu) {
  bih::on_item_invisible<at::ftZv_Init_OnItemInvisible, kBodyParts>(cpu, "ftZv_Init_OnItemInvisible");
}
void ftZv_Init_OnItemDrop(Cpu& cpu) {
  bih::on_item_drop<at::ftZv_Init_OnItemDrop, kBodyParts>(cpu, "ftZv_Init_OnItemDrop");
}

// Part entry 1 reset with the given first byte, then its second byte.
template <u32 Self, u32 First>
void reset_part_one(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kPartsFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<Self, at::ftParts_80074A4C>(cpu, {gobj, 1, First});
  call_from<Self, at::ftParts_80074B0C>(cpu, {gobj, 1, 0});
}

// A leaf: the template again over the block, then the six sizes scaled by
// the model scale (unless it is exactly 1.0), each product from the scale
// read afresh.
void ftZv_Init_LoadSpecialAttrs(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  kl::reload<kAttrSize>(cpu, fp);
  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + f::scale), 1.0)) return;
  for (u32 i = 0; i < kScaledCount; ++i) {
    const u32 at = sa + kScaledSizes + 4 * i;
    store_f32(cpu, at, ppc::fmuls(f32_at(cpu, at), f32_at(cpu, fp + f::scale)));
  }
}

constexpr game::Port kPorts[] = {
    {at::ftZv_Init_OnLoadForZoffi, ftZv_Init_OnLoadForZoffi, rk::none},
    {at::ftZv_Init_OnLoad, ftZv_Init_OnLoad, rk::none},
    {at::ftZv_Init_OnDeath, ftZv_Init_OnDeath, rk::none},
    {at::ftZv_Init_OnItemPickup, ih::on_item_pickup_slot0, rk::none},
    {at::ftZv_Init_OnItemInvisible, ftZv_Init_OnItemInvisible, rk::none},
    {at::ftZv_Init_OnItemVisible, ih::on_item_visible_slot0, rk::none},
    {at::ftZv_Init_OnItemDrop, ftZv_Init_OnItemDrop, rk::none},
    {at::ftZv_Init_UnkMotionStates1, reset_part_one<at::ftZv_Init_UnkMotionStates1, ~0u>, rk::none},
    {at::ftZv_Init_UnkMotionStates2, reset_part_one<at::ftZv_Init_UnkMotionStates2, 0>, rk::none},
    {at::ftZv_Init_LoadSpecialAttrs, ftZv_Init_LoadSpecialAttrs, rk::none},
    {at::ftZv_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftZv_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftZorvik_ftzorvik
