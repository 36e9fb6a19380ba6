// Drazen's kind hooks: the special-attribute block at load (with the
// breath's flame item) and after a rebuild, and the copy the larger kind on
// Drazen's layout loads; the breath fuel filled at death and regained every
// frame; the held-item and knockback hooks; the attribute getters of the
// grab's capture states; and the backward throw's turn and release.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_drazen.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/throw_turn_and_release.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftDrazen_ftdrazen {
namespace {

namespace at {
// Guest addresses of this kind's ports, in the order kPorts needs. Some are also passed as the
// caller's address in call_from and the shared templates.
constexpr u32 ftDz_Init_OnDeath = 0x80132A0C;
constexpr u32 ftDz_Init_UnkMotionStates3 = 0x80132A64;
constexpr u32 ftDz_Init_OnLoadForObrask = 0x80132A84;
constexpr u32 ftDz_Init_OnLoad = 0x80132ABC;
constexpr u32 ftDz_Init_80132B38 = 0x80132B38;
constexpr u32 ftDz_Init_OnItemPickup = 0x80132B3C;
constexpr u32 ftDz_Init_OnItemInvisible = 0x80132C1C;
constexpr u32 ftDz_Init_OnItemVisible = 0x80132C64;
constexpr u32 ftDz_Init_OnItemDrop = 0x80132CAC;
constexpr u32 ftDz_Init_LoadSpecialAttrs = 0x80132D00;
constexpr u32 ftDz_Init_OnKnockbackEnter = 0x80132D38;
constexpr u32 ftDz_Init_OnKnockbackExit = 0x80132D7C;
constexpr u32 ftDz_SpecialS_80132DC0 = 0x80132DC0;
constexpr u32 ftDz_SpecialS_80132DD0 = 0x80132DD0;
constexpr u32 ftDz_SpecialS_80132DE0 = 0x80132DE0;
constexpr u32 ftDz_SpecialS_80132DF0 = 0x80132DF0;
constexpr u32 ftDz_SpecialS_80132E00 = 0x80132E00;
constexpr u32 ftDz_SpecialS_80132E10 = 0x80132E10;
constexpr u32 ftDz_SpecialS_80132E20 = 0x80132E20;
constexpr u32 ftDz_SpecialS_80132E30 = 0x80132E30;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
// Not called from a body here: it is the target to which the ftDz_Init_UnkMotionStates3 port
// forwards.
constexpr u32 ftDz_SpecialLw_80134D78 = 0x80134D78;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

namespace f = fighter;
namespace dz = ft_drazen;
namespace sa = ft_drazen::sa;

constexpr u32 kFlameItemKind = 100;

// Resets the per-life values from the special attributes, so those must already be loaded when
// this runs.
void ftDz_Init_OnDeath(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  call_from<at::ftDz_Init_OnDeath, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
  // This and the two fuel copies move raw 32-bit words, so the bits arrive unchanged with no float
  // conversion on the way.
  rt::write32(cpu, fp + f::x18B0, rt::read32(cpu, attrs + sa::knockback_value));
  // Both fuel counters start at their maximum from the attributes; nothing of the earlier amount
  // is kept.
  rt::write32(cpu, fp + dz::fuel_a, rt::read32(cpu, attrs + sa::fuel_a_max));
  rt::write32(cpu, fp + dz::fuel_b, rt::read32(cpu, attrs + sa::fuel_b_max));
}

void ftDz_Init_OnLoad(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The item list belongs to the kind data, not to the fighter, so it can be fetched before the
  // attributes are loaded.
  const u32 items = rt::read32(cpu, kind_loaders::kind_data(cpu, fp) + kind_loaders::kItemDataList);
  // The same sa::kSize is used by the reload and clone ports below. A field added to the block has
  // to be covered by that size in all three.
  kind_attributes::load_into_buffer(cpu, fp, sa::kSize);
  // Reads the list's first word, entry 0, and files it under the fixed kind 100.
  call_from<at::ftDz_Init_OnLoad, at::it_8026B3F8>(cpu, {rt::read32(cpu, items), kFlameItemKind});
  set_flag(cpu, fp, f::load_flag_n, true);
}

// The attribute at Offset, widened as a single load is (leaves).
template <u32 Offset>
void attribute_getter(Cpu& cpu) {
  // Takes the GObj straight from r3 and follows it to the fighter record and then to the attribute
  // block. It calls no guest function, so it opens no frame and is registered without the be::r3
  // wrapper.
  const u32 attrs = rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::special_attrs);
  // The value is left in f1, which is why these ports are listed with rk::f1. With Offset 0x4C the
  // float at attrs + 0x4C is returned.
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs + Offset));
}

void ftDz_SpecialS_80132E30(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The helper takes both the GObj and its fighter record, so the record is looked up here, and
  // the port's own address is given as the caller.
  throw_release::turn_and_release<at::ftDz_SpecialS_80132E30>(cpu, gobj, gobj_user_data(cpu, gobj));
}

namespace be = body_entry;
namespace ih = kind_item_hooks;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// The getters differ only in their offset. From 80132DC0 to 80132E00 it falls by 4 each time, 0x4C
// down to 0x3C, but the last two break the pattern, so offsets cannot be worked out from the
// addresses. The clone loader is registered without be::r3, as its argument is a fighter record
// and not a GObj.
constexpr Port kPorts[] = {
    {at::ftDz_Init_OnDeath, be::r3<ftDz_Init_OnDeath>, rk::none},
    {at::ftDz_Init_UnkMotionStates3, sc::forward<at::ftDz_Init_UnkMotionStates3, at::ftDz_SpecialLw_80134D78>,
     rk::none},
    // Called with the fighter record itself.
    {at::ftDz_Init_OnLoadForObrask, kind_attributes::load_for_clone<sa::kSize>, rk::none},
    {at::ftDz_Init_OnLoad, be::r3<ftDz_Init_OnLoad>, rk::none},
    {at::ftDz_Init_80132B38, rt::empty_port, rk::none},
    {at::ftDz_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftDz_Init_OnItemInvisible, ih::on_item_invisible, rk::none},
    {at::ftDz_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftDz_Init_OnItemDrop, ih::on_item_drop, rk::none},
    {at::ftDz_Init_LoadSpecialAttrs, kind_attributes::reload<sa::kSize>, rk::none},
    {at::ftDz_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftDz_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
    {at::ftDz_SpecialS_80132DC0, attribute_getter<0x4C>, rk::f1},
    {at::ftDz_SpecialS_80132DD0, attribute_getter<0x48>, rk::f1},
    {at::ftDz_SpecialS_80132DE0, attribute_getter<0x44>, rk::f1},
    {at::ftDz_SpecialS_80132DF0, attribute_getter<0x40>, rk::f1},
    {at::ftDz_SpecialS_80132E00, attribute_getter<0x3C>, rk::f1},
    // Not in address order of the fields: +0x34, then +0x38.
    {at::ftDz_SpecialS_80132E10, attribute_getter<0x34>, rk::f1},
    {at::ftDz_SpecialS_80132E20, attribute_getter<0x38>, rk::f1},
    {at::ftDz_SpecialS_80132E30, be::r3<ftDz_SpecialS_80132E30>, rk::none},
};
// Checked while compiling: entries must stay sorted by guest address, whatever order their
// functions have above.
static_assert(ascending(kPorts));

}  // namespace

// The one name outside the unnamed namespace; the handlers above are reached through the table it
// registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftDrazen_ftdrazen
