// Dovrel's kind hooks: the special attributes loaded through Hestor's
// loaders with Dovrel's items and extra joints at load, Hestor's reset at
// each spawn, the held-item hooks with the model dressed for the item, the
// knockback hooks, the idle guard with its push back, and the side taunt's
// entry with the prop it holds: its removal and the prop's questions about
// its holder.
#include "game/block.h"
#include "game/flag_bit.h"
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_hestor.h"
#include "game/shared/body_entries.h"
#include "game/shared/call_blocks.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guard_pushback.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_item_model_groups.h"
#include "game/shared/hestor_kind_reset.h"
#include "game/shared/kind_base_unit_hooks.h"
#include "game/shared/taunt_prop.h"
#include "ppc/int_ops.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftDovrel_ftdovrel {
namespace {

namespace at {
// Guest addresses of the functions registered in kPorts below. Several of them also serve as the
// self template argument, which tells call_from which function is making the call, so a wrong
// constant here would misstate both the entry and its caller.
constexpr u32 ftDv_Init_OnDeath = 0x80148C64;
constexpr u32 ftDv_Init_OnLoad = 0x80148CE4;
constexpr u32 ftDv_Init_OnItemPickupExt = 0x80148DC0;
constexpr u32 ftDv_Init_OnItemInvisible = 0x80148E34;
constexpr u32 ftDv_Init_OnItemVisible = 0x80148E7C;
constexpr u32 ftDv_Init_OnItemDropExt = 0x80148EC4;
constexpr u32 ftDv_Init_OnItemPickup = 0x80148F38;
constexpr u32 ftDv_Init_OnItemDrop = 0x80149018;
constexpr u32 ftDv_Init_LoadSpecialAttrs = 0x8014906C;
constexpr u32 ftDv_Init_OnKnockbackEnter = 0x8014908C;
constexpr u32 ftDv_Init_OnKnockbackExit = 0x801490D0;
constexpr u32 ftDv_Init_80149114 = 0x80149114;
constexpr u32 ftDv_Init_8014919C = 0x8014919C;
constexpr u32 ftDv_Init_8014920C = 0x8014920C;
constexpr u32 ftDv_Init_80149268 = 0x80149268;
constexpr u32 ftDv_Init_801492C4 = 0x801492C4;
constexpr u32 ftDv_Init_801492F4 = 0x801492F4;
constexpr u32 ftDv_Init_80149318 = 0x80149318;

// Functions reached by guest address through call_from or a shared template, so they are named
// here without a C++ declaration.
constexpr u32 lbAnim_8001E8F8 = 0x8001E8F8;
constexpr u32 ftParts_800753D4 = 0x800753D4;
constexpr u32 ftColl_8007B1B8 = 0x8007B1B8;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 ftCo_800DEAE8 = 0x800DEAE8;
constexpr u32 ftHt_Init_OnLoadForDovrel = 0x800EAE04;
constexpr u32 ftHt_Init_LoadSpecialAttrs = 0x800EB250;
constexpr u32 it_802C8C34 = 0x802C8C34;
// A data address, unlike the callees above it: ftDv_Init_OnLoad reads the word stored here as the
// base of a table of pointers indexed by fighter kind.
constexpr u32 Fighter_804D6540 = 0x804D6540;
}  // namespace at

namespace f = fighter;
namespace kbh = kind_base_unit_hooks;

// Dovrel keeps its prop in Hestor's field. The side taunt's animation callback stores the new
// prop's GObj here, and the hooks below must use the same offset to remove or forget it.
constexpr u32 prop = ft_hestor::drink;  // GObj of the side taunt's prop, 0 for none
// Special attributes: the item kinds filed at load, the value written into
// the kind data's own block, the idle guard's area.
constexpr u32 first_item_kind = 0x48;
constexpr u32 second_item_kind = 0x2C;
constexpr u32 third_item_kind = 0xBC;
constexpr u32 fourth_item_kind = 0x0C;
constexpr u32 fifth_item_kind = 0x10;
constexpr u32 down_aerial_end_frame = 0x54;
// Used as an address, attrs + 0xC4, so the guard call receives a pointer into the special
// attributes and not a value read from them.
constexpr u32 guard_area = 0xC4;
// Fixed in code, while the five kinds above are read from the special attributes. It is filed from
// entry 5 of the item list.
constexpr u32 kPropItemKind = 123;
constexpr u32 kDownAerialAnim = 72;
// Index into the same list that holds the item data: entries 0 to 5 are items, and entry 6, at
// byte 24, is the extra joints.
constexpr u32 kJointsEntry = 6;
constexpr u32 kTauntState = 342;  // and 343, facing the other way
constexpr u32 kGuardHitSound = 0x111DA;
// The step is two bytes for a group, so group 2 lies 4 bytes past variant_default.
constexpr u32 kHeldItemGroupVariant = f::variant_default + 2 * 2;  // u8, model-part group 2
// Three separate bits of the one byte at 0x221B, together 0x38. The idle guard sets them as a set.
constexpr FlagBit kGuardFlagA{0x221B, 0x10}, kGuardFlagB{0x221B, 0x08}, kGuardFlagC{0x221B, 0x20};

// Order matters here: the end frame goes into the template before Hestor's loader runs, and the
// item kinds are read from the fighter's special attributes only after it.
void ftDv_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftDv_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind_data = kind_loaders::kind_data(cpu, fp);
  const u32 master = rt::read32(cpu, kind_data + fighter_kind_data::special_attributes);
  const u32 items = rt::read32(cpu, kind_data + kind_loaders::kItemDataList);
  set_flag(cpu, fp, f::load_flag_l, true);
  // Written into the template itself, so every fighter of the kind reads the
  // value of the last load.
  const u32 anim = call_from<self, at::ftData_80085E50>(cpu, {fp, kDownAerialAnim});
  // The result comes back in f1, which the next line stores at once. Another call placed between
  // the two could overwrite it.
  call_from<self, at::lbAnim_8001E8F8>(cpu, {anim});
  store_f32(cpu, master + down_aerial_end_frame, cpu.regs.fpr[1].ps0);
  call_from<self, at::ftHt_Init_OnLoadForDovrel>(cpu, {fp});
  // Fetched after the loader call, because the lambda below reads all five item kinds through this
  // pointer.
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  const auto kind = [&](u32 field) { return rt::read32(cpu, attrs + field); };
  // The template index and the list index have to agree: item n of the list is filed under slot n,
  // with the kind given last.
  kbh::file_item_data<0>(cpu, items, 0, kind(first_item_kind));
  kbh::file_item_data<1>(cpu, items, 1, kind(second_item_kind));
  kbh::file_item_data<2>(cpu, items, 2, kind(third_item_kind));
  kbh::file_item_data<3>(cpu, items, 3, kind(fourth_item_kind));
  kbh::file_item_data<4>(cpu, items, 4, kind(fifth_item_kind));
  kbh::file_item_data<5>(cpu, items, 5, kPropItemKind);
  // Two lookups: the global holds the table, and the table holds one 4-byte pointer for each kind,
  // so kind 3 would be read at records + 12. The record's first word is then passed on with the
  // joints.
  const u32 records = rt::read32(cpu, at::Fighter_804D6540);
  const u32 record = rt::read32(cpu, records + 4 * rt::read32(cpu, fp + f::kind));
  call_from<self, at::ftParts_800753D4>(cpu, {fp, rt::read32(cpu, record), rt::read32(cpu, items + 4 * kJointsEntry)});
}

// The idle guard, block by block on its own frame (r31 the fighter record,
// saved at +28): only while model-part group 2 shows no held item.
void ftDv_Init_8014919C(Cpu& cpu) {
  namespace cb = call_blocks;
  constexpr u32 self = at::ftDv_Init_8014919C;
  auto& r = cpu.regs;
  // r31 has to be saved because it carries the fighter record across the guard call, and the flag
  // writes afterwards still read it.
  const SavedFrame frame = enter_frame_saving_each(cpu, 32, 31);
  const u32 gobj = r.gpr[3];
  r.gpr[31] = gobj_user_data(cpu, gobj);
  r.gpr[0] = rt::read8(cpu, r.gpr[31] + kHeldItemGroupVariant);
  // Keeps the condition register as the guest code leaves it; the C++ branch below tests r0
  // itself.
  ppc::cmpw(r, 0, r.gpr[0], 0);
  // Zero means there is no block left to run. With an item shown in group 2 it stays zero, so the
  // loop is skipped and neither the guard call nor the flags happen.
  u32 pc = 0;
  if (r.gpr[0] == 0) {
    const u32 attrs = rt::read32(cpu, r.gpr[31] + f::special_attrs);
    // The third argument is the guest address of the guard-hit port registered below, handed over
    // as a value and not called here. The result is the address at which to go on.
    pc = cb::call_then<self, at::ftColl_8007B1B8>(cpu, {gobj, attrs + guard_area, at::ftDv_Init_80149114, attrs});
  }
  while (pc != 0) {
    // The expected case is a return to the point just after the guard call. Any other address has
    // no block in this function and goes to no_block.
    if (pc == cb::after<self, at::ftColl_8007B1B8>(cpu)) {
      // Set only once the guard call has returned, so the flags are not raised on the path where a
      // held item is shown.
      set_flag(cpu, r.gpr[31], kGuardFlagA, true);
      set_flag(cpu, r.gpr[31], kGuardFlagB, true);
      set_flag(cpu, r.gpr[31], kGuardFlagC, true);
      pc = 0;
    } else {
      no_block("ftDv_Init_8014919C", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

// The side taunt's animation callback calls this by address when script_var1 is 2. The removal
// helper gets the item callee and the field offset, so it works on the same prop field as the
// taunt.
void ftDv_Init_80149268(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftDv_Init_80149268;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  taunt_prop::remove<self, at::it_802C8C34>(cpu, gobj, prop);
}

// Unlike the removal above, this names no item callee and opens no frame; it works on the prop
// field alone.
void ftDv_Init_801492C4(Cpu& cpu, u32 gobj) { taunt_prop::forget(cpu, gobj, prop); }

void ftDv_Init_80149318(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftDv_Init_80149318;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Both states of the pair are passed, 342 and 343, and the callee is left to take the one for
  // the facing.
  call_from<self, at::ftCo_800DEAE8>(cpu, {gobj, kTauntState, kTauntState + 1});
  // Clears the cue after the state entry. A leftover 1 with no prop out would make the animation
  // callback create the prop before the script asks for it.
  rt::write32(cpu, fp + f::script_var1, 0);
}

namespace be = body_entry;
namespace hm = held_item_model_groups;
namespace rk = rt::return_kind;

// Handlers written as (cpu, gobj) are wrapped in be::r3, which supplies the argument from r3.
// ftDv_Init_8014919C reads r3 itself and is registered bare. The last column names the register
// that carries a result, if there is one.
constexpr Port kPorts[] = {
    {at::ftDv_Init_OnDeath, hestor_on_death<at::ftDv_Init_OnDeath>, rk::none},
    {at::ftDv_Init_OnLoad, be::r3<ftDv_Init_OnLoad>, rk::none},
    {at::ftDv_Init_OnItemPickupExt, hm::item_hook_ext<at::ftDv_Init_OnItemPickupExt, 1, at::ftDv_Init_OnItemPickup>,
     rk::none},
    {at::ftDv_Init_OnItemInvisible, kbh::on_item_invisible<at::ftDv_Init_OnItemInvisible, 1>, rk::none},
    {at::ftDv_Init_OnItemVisible, kbh::on_item_visible<1>, rk::none},
    {at::ftDv_Init_OnItemDropExt, hm::item_hook_ext<at::ftDv_Init_OnItemDropExt, 0, at::ftDv_Init_OnItemDrop>,
     rk::none},
    {at::ftDv_Init_OnItemPickup, kbh::on_item_pickup<1, 1>, rk::none},
    {at::ftDv_Init_OnItemDrop, kbh::on_item_drop<at::ftDv_Init_OnItemDrop, 1, 1, 32>, rk::none},
    {at::ftDv_Init_LoadSpecialAttrs, kbh::load_special_attrs_of<at::ftHt_Init_LoadSpecialAttrs>, rk::none},
    {at::ftDv_Init_OnKnockbackEnter, kbh::on_knockback_enter, rk::none},
    {at::ftDv_Init_OnKnockbackExit, kbh::on_knockback_exit, rk::none},
    {at::ftDv_Init_80149114, guard_pushback::on_guard_hit<at::ftDv_Init_80149114, kGuardHitSound>, rk::none},
    {at::ftDv_Init_8014919C, ftDv_Init_8014919C, rk::none},
    {at::ftDv_Init_8014920C, taunt_prop::lost_holder<kTauntState, prop>, rk::r3},
    {at::ftDv_Init_80149268, be::r3<ftDv_Init_80149268>, rk::none},
    {at::ftDv_Init_801492C4, be::r3<ftDv_Init_801492C4>, rk::none},
    {at::ftDv_Init_801492F4, taunt_prop::cue, rk::r3},
    {at::ftDv_Init_80149318, be::r3<ftDv_Init_80149318>, rk::none},
};
// Stops the build when an entry is out of address order, so a new port must be inserted at its
// place and not appended.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftDovrel_ftdovrel
