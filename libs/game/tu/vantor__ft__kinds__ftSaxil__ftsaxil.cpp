// Saxil's kind hooks: the special-attribute block at load (with the data of
// its two items) and after a rebuild (the projectile offsets scaled), the
// kind variables cleared at death, the clean-ups its specials install for a
// hit and a KO, the full-charge flash for the colour code, and the knockback
// hooks.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/ft_saxil.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_base_unit_hooks.h"
#include "game/shared/kind_loaders.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSaxil_ftsaxil {
namespace {

namespace at {
constexpr u32 ftSx_Init_OnDeath = 0x80144DFC;
constexpr u32 ftSx_Init_OnLoad = 0x80144E48;
constexpr u32 ftSx_Init_OnItemPickup = 0x80144EE0;
constexpr u32 ftSx_Init_OnDeath2 = 0x80144EE4;
constexpr u32 ftSx_Init_OnTakeDamage = 0x80144F18;
constexpr u32 ftSx_Init_OnItemDrop = 0x80144F4C;
constexpr u32 ftSx_Init_OnItemInvisible = 0x80144F50;
constexpr u32 ftSx_Init_OnItemVisible = 0x80144F54;
constexpr u32 ftSx_Init_UnkMotionStates4 = 0x80144F58;
constexpr u32 ftSx_Init_LoadSpecialAttrs = 0x80144FB4;
constexpr u32 ftSx_Init_OnKnockbackEnter = 0x80145018;
constexpr u32 ftSx_Init_OnKnockbackExit = 0x8014505C;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftSx_SpecialLw_RemoveDisable = 0x801461A8;
constexpr u32 ftSx_SpecialN_OnTakeDamage = 0x80146E30;
constexpr u32 ftSx_SpecialN_OnDeath = 0x80146ED0;
}  // namespace at

namespace f = fighter;
namespace sx = ft_saxil;

// Each id goes with a position in the kind's item data list: this one with index 0, the ball with
// index 1.
constexpr u32 kDisableItemKind = 110;
constexpr u32 kBallItemKind = 112;
constexpr u32 kFullChargeColour = 92;
constexpr FlagBit kLoadFlag{0x2221, 0x20};

// The variables are cleared after the parts call. Zeroing the charge means that a new life does
// not begin with a stored one.
void ftSx_Init_OnDeath(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftSx_Init_OnDeath, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
  for (const u32 var : {sx::disable_item, sx::held_ball, sx::charge, sx::charge_effect, sx::air_side_boost})
    rt::write32(cpu, fp + var, 0);
}

void ftSx_Init_OnLoad(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind_data = rt::read32(cpu, fp + f::kind_data);
  // The list and the buffer are both looked up before the copy, and the list is used only at the
  // end, when the two items are filed.
  const u32 items = kind_base_unit_hooks::item_data_list(cpu, fp);
  const u32 buffer = rt::read32(cpu, fp + f::dat_attrs);
  // The fighter gets its own copy of the attributes because ftSx_Init_LoadSpecialAttrs scales two
  // of them in place, which must not alter the kind's template.
  rt::guest_memmove(cpu, buffer, rt::read32(cpu, kind_data + fighter_kind_data::special_attributes), sx::sa::kSize);
  // From here on the specials read the copy. ftSx_Init_LoadSpecialAttrs writes through this
  // pointer, so loading has to come first.
  rt::write32(cpu, fp + f::special_attrs, rt::read32(cpu, fp + f::dat_attrs));
  // Byte 8 of parts entry 1.
  const u32 parts = rt::read32(cpu, fp + f::parts);
  // Sets one bit and keeps the others. Entries are 16 bytes long, so 0x18 is byte 8 of the second
  // one.
  rt::write8(cpu, parts + 0x18, u8(rt::read8(cpu, parts + 0x18) | 0x08));
  set_flag(cpu, fp, kLoadFlag, true);
  kind_base_unit_hooks::file_item_data<0>(cpu, items, 0, kDisableItemKind);
  kind_base_unit_hooks::file_item_data<1>(cpu, items, 1, kBallItemKind);
}

// The down special's projectile first, then one of the neutral special's
// two clean-ups.
template <u32 Self, u32 NeutralCleanUp>
void clean_up(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<Self, at::ftSx_SpecialLw_RemoveDisable>(cpu, {gobj});
  call_from<Self, NeutralCleanUp>(cpu, {gobj});
}

void ftSx_Init_UnkMotionStates4(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftSx_Init_UnkMotionStates4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  // The charge is stored as an integer and the attribute as a float, so the count is converted and
  // rounded to single precision before the two are compared.
  const f64 counter = ppc::to_single(int_to_float<self>(cpu, 0, rt::read32(cpu, fp + sx::charge), true));
  // The test is for equality, not for reaching the value: with a full charge of 7.0, a count of 7
  // requests the colour, while 6 or 8 does not.
  if (!fcmp_equal(cpu.regs, counter, f32_at(cpu, sa + sx::sa::full_charge))) return;
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kFullChargeColour, 0});
}

// A leaf: the template again over the block in use, then the projectile's
// two offsets scaled unless the scale is exactly 1.0.
void ftSx_Init_LoadSpecialAttrs(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 from = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + fighter_kind_data::special_attributes);
  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  // The fresh copy must come before the scaling, or repeated rebuilds would compound it. An offset
  // of 4.0 at scale 1.5 gives 6.0 each time; without the copy the second rebuild would give 9.0.
  rt::guest_memmove(cpu, sa, from, sx::sa::kSize);
  const f64 scale = f32_at(cpu, fp + f::scale);
  // At normal size the copied values are already right, so the two multiplications are skipped.
  if (fcmp_equal(cpu.regs, scale, 1.0)) return;
  store_f32(cpu, sa + sx::sa::lw_shot_ahead, ppc::fmuls(f32_at(cpu, sa + sx::sa::lw_shot_ahead), scale));
  store_f32(cpu, sa + sx::sa::lw_shot_up, ppc::fmuls(f32_at(cpu, sa + sx::sa::lw_shot_up), scale));
}

namespace be = body_entry;
namespace hooks = kind_base_unit_hooks;
namespace rk = rt::return_kind;

// Functions that take the object as a parameter are wrapped in be::r3, while clean_up and
// ftSx_Init_LoadSpecialAttrs read register 3 themselves and are listed directly. The four item
// hooks do nothing.
constexpr Port kPorts[] = {
    {at::ftSx_Init_OnDeath, be::r3<ftSx_Init_OnDeath>, rk::none},
    {at::ftSx_Init_OnLoad, be::r3<ftSx_Init_OnLoad>, rk::none},
    {at::ftSx_Init_OnItemPickup, hooks::nothing, rk::none},
    {at::ftSx_Init_OnDeath2, clean_up<at::ftSx_Init_OnDeath2, at::ftSx_SpecialN_OnTakeDamage>, rk::none},
    {at::ftSx_Init_OnTakeDamage, clean_up<at::ftSx_Init_OnTakeDamage, at::ftSx_SpecialN_OnDeath>, rk::none},
    {at::ftSx_Init_OnItemDrop, hooks::nothing, rk::none},
    {at::ftSx_Init_OnItemInvisible, hooks::nothing, rk::none},
    {at::ftSx_Init_OnItemVisible, hooks::nothing, rk::none},
    {at::ftSx_Init_UnkMotionStates4, be::r3<ftSx_Init_UnkMotionStates4>, rk::none},
    {at::ftSx_Init_LoadSpecialAttrs, ftSx_Init_LoadSpecialAttrs, rk::none},
    {at::ftSx_Init_OnKnockbackEnter, hooks::on_knockback_enter_entry2, rk::none},
    {at::ftSx_Init_OnKnockbackExit, hooks::on_knockback_exit_entry2, rk::none},
};
// An entry placed out of address order fails here at compile time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSaxil_ftsaxil
