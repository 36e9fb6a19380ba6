// Lattik's kind hooks: the special-attribute block and the costume's model
// colour at load (with the item kinds of its props), the kind variables
// reset at death (the bucket's fill kept), the held-item hooks on model-part
// group 1, the full bucket's flash, the two colours its props ask for, the
// absorb hook, and the routines that let go of every prop.
#include <iterator>
#include <utility>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_base_unit_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattik {
namespace {

namespace at {
// Each of these has one row in kPorts below. The group after the blank line holds functions of
// other units that are called from here.
constexpr u32 ftLt_Init_OnDeath = 0x8014A250;
constexpr u32 ftLt_Init_OnLoad = 0x8014A37C;
constexpr u32 ftLt_Init_OnDamage = 0x8014A4CC;
constexpr u32 ftLt_Init_8014A538 = 0x8014A538;
constexpr u32 ftLt_Init_OnItemPickup = 0x8014A5B8;
constexpr u32 ftLt_Init_OnItemInvisible = 0x8014A698;
constexpr u32 ftLt_Init_OnItemVisible = 0x8014A6E0;
constexpr u32 ftLt_Init_OnItemDrop = 0x8014A728;
constexpr u32 ftLt_Init_UnkMotionStates4 = 0x8014A77C;
constexpr u32 ftLt_Init_LoadSpecialAttrs = 0x8014A7B4;
constexpr u32 ftLt_Init_8014A7F4 = 0x8014A7F4;
constexpr u32 ftLt_Init_8014A814 = 0x8014A814;
constexpr u32 ftLt_Init_OnAbsorb = 0x8014A828;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftMaterial_800BFB4C = 0x800BFB4C;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftLt_AttackS4_ItemTorchOnDamage = 0x8014A938;
constexpr u32 ftLt_AttackLw3_ItemDrunnelOnDamage = 0x8014ACB0;
constexpr u32 ftLt_AttackAirN_ItemFollaneRemove = 0x8014B12C;
constexpr u32 ftLt_AttackAirN_ItemWhorrelRemove = 0x8014B320;
constexpr u32 ftLt_AttackAirN_ItemZimbetRemove = 0x8014B514;
constexpr u32 ftLt_Attack11_ItemPlumwickRemove = 0x8014BF7C;
constexpr u32 ftLt_SpecialS_ItemBarrimRemove = 0x8014C5CC;
constexpr u32 ftLt_SpecialLw_ItemSkeffoRemove = 0x8014CCD8;
constexpr u32 ftLt_SpecialLw_AbsorbThink_DecideAction = 0x8014D9B4;
constexpr u32 ftLt_SpecialHi_ItemRescueRemove = 0x8014DFFC;
}  // namespace at

namespace f = fighter;
namespace lt = ft_lattik;
namespace sc = state_callbacks;
namespace kbh = kind_base_unit_hooks;

// Groups are numbered 0 to 10; the sequence built from this count makes one call for each.
constexpr u32 kPartGroups = 11;
// Passed as the variant to hide a group, in contrast to variant 0, which shows its first form.
constexpr u32 kNoVariant = 0xFFFFFFFF;
constexpr u32 x003C = 0x3C;  // f32, from the attribute block's first word
constexpr u32 kFullFlash = 5;
// A word index, so the entry lies 40 bytes into the list, directly after the ten words that hold
// item data.
constexpr u32 kModelDataWord = 10;  // of the item-data list, not an item

// Item kinds of the item-data list's words 0 to 9 (123 is another kind's).
constexpr u32 kItemKinds[] = {114, 115, 116, 117, 118, 119, 120, 121, 122, 124};

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// Returns the address of the colour, not its value: the block's start, plus the table's offset,
// plus 4 bytes per costume. Costume 2 gives the word 8 bytes into the table. The costume id must
// be one that the table has a word for.
u32 costume_colour(Cpu& cpu, u32 fp) {
  return attrs_of(cpu, fp) + lt::sa::costume_colours + 4 * rt::read8(cpu, fp + f::costume_id);
}

// Groups 0, 2 and 3 at variant 0, the others hidden; the kind variables
// reset but for the bucket's fill.
template <u32... Groups>
void show_default_groups(Cpu& cpu, u32 gobj, std::integer_sequence<u32, Groups...>) {
  (call_from<at::ftLt_Init_OnDeath, at::ftParts_80074A4C, Groups>(
       cpu, {gobj, Groups, Groups == 0 || Groups == 2 || Groups == 3 ? 0 : kNoVariant}),
   ...);
}

void ftLt_Init_OnDeath(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The sequence expands at compile time into eleven calls in rising order, one for each group
  // from 0 to 10.
  show_default_groups(cpu, gobj, std::make_integer_sequence<u32, kPartGroups>{});
  // The two remembered pairs restart from fixed, unequal values, 1 with 0 here and 1 with 3 for
  // the food below, rather than from zeroes.
  rt::write32(cpu, fp + lt::hammer_last, 1);
  rt::write32(cpu, fp + lt::hammer_before, 0);
  rt::write32(cpu, fp + lt::air_boost_used, 0);
  rt::write32(cpu, fp + lt::bucket_damage, 0);
  rt::write32(cpu, fp + lt::food_last, 1);
  rt::write32(cpu, fp + lt::food_before, 3);
  // Clears the run of kPropWords words that begins at set_aside_item. This only forgets what they
  // held; no item is removed here, so a removal that reads one of these words afterwards finds it
  // empty.
  for (u32 i = 0; i < lt::kPropWords; ++i) rt::write32(cpu, fp + lt::set_aside_item + 4 * i, 0);
}

template <u32... I>
void file_item_kinds(Cpu& cpu, u32 list, std::integer_sequence<u32, I...>) {
  (kbh::file_item_data<I>(cpu, list, I, kItemKinds[I]), ...);
}

void ftLt_Init_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::ftLt_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 list = kbh::item_data_list(cpu, fp);
  // These three lines change one bit each and keep the rest of the byte: 0xFF at 0x2222 becomes
  // 0xFD, and 0x00 at 0x2223 becomes 0x40.
  rt::write8(cpu, fp + 0x2222, u8(rt::read8(cpu, fp + 0x2222) & ~0x02));
  rt::write8(cpu, fp + 0x2223, u8(rt::read8(cpu, fp + 0x2223) | 0x40));
  rt::write8(cpu, fp + 0x2224, u8(rt::read8(cpu, fp + 0x2224) | 0x80));
  // The attribute block has to be loaded before attrs_of is used below, since the colours and the
  // first word are read out of it.
  kind_loaders::load_into_buffer<lt::sa::kSize>(cpu, fp);
  // The fill is emptied here and not in the death hook, so it lasts from one life to the next.
  rt::write32(cpu, fp + lt::bucket_fill, 0);
  const u32 sa = attrs_of(cpu, fp);
  rt::write32(cpu, fp + x003C, rt::read32(cpu, sa + lt::sa::x00));
  rt::write32(cpu, fp + f::direct_colour_rgba, rt::read32(cpu, sa + lt::sa::outline_colour));
  // The material call is given the address of the costume's colour, whereas the outline colour
  // above is copied by value.
  call_from<self, at::ftMaterial_800BFB4C>(cpu, {gobj, costume_colour(cpu, fp)});
  rt::write32(cpu, fp + f::x05C8, rt::read32(cpu, list + 4 * kModelDataWord));
  // The count comes from the table's size, so the ten kinds cover words 0 to 9 and leave word 10,
  // the model data, alone.
  file_item_kinds(cpu, list, std::make_integer_sequence<u32, std::size(kItemKinds)>{});
}

// Every prop removed, each member doing nothing for an empty word.
template <u32 Self>
void remove_all_props(Cpu& cpu, u32 gobj) {
  // The jab's prop comes first and the up special's last. The members named OnDamage serve as the
  // removals of their props, just as those named Remove do.
  sc::call_each<Self, at::ftLt_Attack11_ItemPlumwickRemove, at::ftLt_AttackLw3_ItemDrunnelOnDamage,
                at::ftLt_AttackS4_ItemTorchOnDamage, at::ftLt_AttackAirN_ItemFollaneRemove,
                at::ftLt_AttackAirN_ItemWhorrelRemove, at::ftLt_AttackAirN_ItemZimbetRemove,
                at::ftLt_SpecialS_ItemBarrimRemove, at::ftLt_SpecialLw_ItemSkeffoRemove,
                at::ftLt_SpecialHi_ItemRescueRemove>(cpu, gobj);
}

void ftLt_Init_OnDamage(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  remove_all_props<at::ftLt_Init_OnDamage>(cpu, cpu.regs.gpr[3]);
}

// Ground attacks run this after their collision step. While that step leaves the fighter standing,
// nothing happens and the prop stays; once it has put the fighter in the air, all the props go.
void ftLt_Init_8014A538(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (special_move::airborne(cpu, gobj_user_data(cpu, gobj))) remove_all_props<at::ftLt_Init_8014A538>(cpu, gobj);
}

void ftLt_Init_UnkMotionStates4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The word is compared as signed, so a fill of 3 starts the flash, 2 does not, and a negative
  // value would not either.
  if (i32(rt::read32(cpu, fp + lt::bucket_fill)) > 2)
    call_from<at::ftLt_Init_UnkMotionStates4, at::ftCo_800BFFD0>(cpu, {fp, kFullFlash, 0});
}

// Leaves: the costume's model colour and the outline colour into r4.
void ftLt_Init_8014A7F4(Cpu& cpu) {
  // r4 holds the guest address that receives the colour as one 32-bit word. No guest function is
  // called, so no stack frame is entered.
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, cpu.regs.gpr[4], rt::read32(cpu, costume_colour(cpu, fp)));
}
// Unlike the routine above, this one does not look at the costume: the outline colour is a single
// word shared by them all.
void ftLt_Init_8014A814(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, cpu.regs.gpr[4], rt::read32(cpu, attrs_of(cpu, fp) + lt::sa::outline_colour));
}

namespace rk = rt::return_kind;

// The item hooks come from shared templates; their argument 1 is the model-part group they act on.
// The absorb hook passes straight on to the down special's own decision.
constexpr Port kPorts[] = {
    {at::ftLt_Init_OnDeath, ftLt_Init_OnDeath, rk::none},
    {at::ftLt_Init_OnLoad, ftLt_Init_OnLoad, rk::none},
    {at::ftLt_Init_OnDamage, ftLt_Init_OnDamage, rk::none},
    {at::ftLt_Init_8014A538, ftLt_Init_8014A538, rk::none},
    {at::ftLt_Init_OnItemPickup, kbh::on_item_pickup<1, 1>, rk::none},
    {at::ftLt_Init_OnItemInvisible, kbh::on_item_invisible<at::ftLt_Init_OnItemInvisible, 1>, rk::none},
    {at::ftLt_Init_OnItemVisible, kbh::on_item_visible<1>, rk::none},
    {at::ftLt_Init_OnItemDrop, kbh::on_item_drop<at::ftLt_Init_OnItemDrop, 1>, rk::none},
    {at::ftLt_Init_UnkMotionStates4, ftLt_Init_UnkMotionStates4, rk::none},
    {at::ftLt_Init_LoadSpecialAttrs, kbh::load_special_attrs<lt::sa::kSize>, rk::none},
    {at::ftLt_Init_8014A7F4, ftLt_Init_8014A7F4, rk::none},
    {at::ftLt_Init_8014A814, ftLt_Init_8014A814, rk::none},
    {at::ftLt_Init_OnAbsorb, sc::forward<at::ftLt_Init_OnAbsorb, at::ftLt_SpecialLw_AbsorbThink_DecideAction>,
     rk::none},
};
// The build fails if a row is out of address order, so a new hook goes where its address falls,
// not at the end.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattik
