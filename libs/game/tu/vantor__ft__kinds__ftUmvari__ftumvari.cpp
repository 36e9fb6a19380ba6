// Umvari's kind hooks: the special-attribute block at load (with the shield
// material animations' common end frame found first) and again after a
// rebuild, the shield's material frame from its strength, the held egg
// forgotten at every spawn, the release of the up special's egg and the
// tongue's item, and the held-item and knockback hooks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/ft_common_data.h"
#include "game/records/ft_umvari.h"
#include "game/shared/block_item_hooks.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvari {
namespace {

namespace at {
// Entry points of this unit, in ascending address order. kPorts repeats them in the same order,
// and the static_assert after it fails the build if one is out of place.
constexpr u32 ftUv_Init_8012B6E8 = 0x8012B6E8;
constexpr u32 ftUv_Init_8012B804 = 0x8012B804;
constexpr u32 ftUv_Init_8012B8A4 = 0x8012B8A4;
constexpr u32 ftUv_Init_8012B918 = 0x8012B918;
constexpr u32 ftUv_Init_OnDeath = 0x8012B960;
constexpr u32 ftUv_Init_OnLoad = 0x8012B99C;
constexpr u32 ftUv_Init_8012BA8C = 0x8012BA8C;
constexpr u32 ftUv_Init_8012BAC0 = 0x8012BAC0;
constexpr u32 ftUv_Init_OnItemPickup = 0x8012BACC;
constexpr u32 ftUv_Init_OnItemInvisible = 0x8012BBAC;
constexpr u32 ftUv_Init_OnItemVisible = 0x8012BBF4;
constexpr u32 ftUv_Init_OnItemDrop = 0x8012BC3C;
constexpr u32 ftUv_Init_LoadSpecialAttrs = 0x8012BC90;
constexpr u32 ftUv_Init_OnKnockbackEnter = 0x8012BCC8;
constexpr u32 ftUv_Init_OnKnockbackExit = 0x8012BD34;

// Routines outside this unit, reached by address. The two SpecialS ones are template arguments of
// ftUv_Init_8012BA8C.
constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftUv_SpecialS_8012DF18 = 0x8012DF18;
constexpr u32 ftUv_SpecialS_8012E270 = 0x8012E270;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_MObjReqAnim = 0x80362E98;
constexpr u32 TUL_MObjAnim = 0x803630FC;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 __assert = 0x80388220;
}  // namespace at

// Texts in the game's data.
namespace text {
constexpr u32 kSourceFile = 0x803CEA70;
constexpr u32 kUnequalLengths = 0x803CEA50;
constexpr u32 kNoPartList = 0x803CEA7C;
constexpr u32 kExpression = 0x804D3E50;
constexpr u32 kAnimSourceFile = 0x804D3E40;
constexpr u32 kAnimExpression = 0x804D3E48;
}  // namespace text

namespace f = fighter;
namespace sc = state_callbacks;
namespace uv = ft_umvari;
namespace sa = ft_umvari::sa;

// The two part lists whose materials show the shield.
constexpr u32 kShieldParts = 0x5B8;
constexpr u32 kShieldPartsB = 0x5BC;
// A part list: +0x4 its descriptor, which holds the count (+0x8) and the
// address of the display-object indices (+0xC, one byte each).
constexpr u32 kListDesc = 0x4, kDescCount = 0x8, kDescIndices = 0xC;
// Steps from a display object to its animation length: +0x8 gives the material, the material's
// +0x14 its animation, and the animation's +0xC the end frame as an f32.
constexpr u32 kDObjMObj = 0x8, kMObjAObj = 0x14, kAObjEndFrame = 0xC;

// OnLoad pairs these with the item data list as word 0 with 86, word 1 with 88 and word 2 with 87,
// so the order in the list is not the order of the kinds.
constexpr u32 kEggThrowKind = 86, kStarKind = 88, kItemKind87 = 87;
constexpr u32 kHand = 1;

// Looks up entry i of a part list. The index is one byte and the fighter's display-object list
// holds 4-byte addresses, so index 5 reads the word at +20. A null display object gives 0 instead
// of a read at address 8.
u32 list_material(Cpu& cpu, u32 fp, u32 indices, u32 i) {
  const u32 k = rt::read8(cpu, indices + i);
  const u32 dobj = rt::read32(cpu, rt::read32(cpu, fp + f::dobj_list) + 4 * k);
  return dobj != 0 ? rt::read32(cpu, dobj + kDObjMObj) : 0;
}

// The count is compared as signed, so zero or a negative count runs no pass of the loops.
i32 list_count(Cpu& cpu, u32 desc) { return i32(rt::read32(cpu, desc + kDescCount)); }

// The animation accessor's end frame, which asserts on a null animation.
template <u32 K>
f64 end_frame(Cpu& cpu, u32 aobj) {
  // K numbers the call site: ftUv_Init_8012B6E8 has three calls to __assert, numbered 0 and 1
  // through this accessor and 2 for unequal lengths.
  if (aobj == 0)
    call_from<at::ftUv_Init_8012B6E8, at::__assert, K>(cpu, {text::kAnimSourceFile, 170, text::kAnimExpression});
  return f32_at(cpu, aobj + kAObjEndFrame);
}

// Stops every material animation of the list and records their common end
// frame in the kind's template; the first non-zero one is recorded and each
// later one must equal it.
void ftUv_Init_8012B6E8(Cpu& cpu, u32 fp, u32 list) {
  constexpr u32 self = at::ftUv_Init_8012B6E8;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // This is the template in the kind data, not the fighter's own copy, so the scan has to finish
  // before OnLoad calls load_into_buffer.
  const u32 src = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + fighter_kind_data::special_attributes);
  const u32 desc = rt::read32(cpu, list + kListDesc);
  const u32 indices = rt::read32(cpu, desc + kDescIndices);
  for (u32 i = 0; i32(i) < list_count(cpu, desc); ++i) {
    const u32 aobj = rt::read32(cpu, list_material(cpu, fp, indices, i) + kMObjAObj);
    // Float arguments are not part of the argument list in braces. They go into f1 by hand, right
    // before the call.
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::TUL_AObjSetRate>(cpu, {aobj});
    // Zero means nothing recorded yet. End frames 0, 40, 40 record 40 at the second animation and
    // pass, while 40, 30 reports and asserts at the second. The value is not reset between the two
    // lists, so they must agree with each other as well.
    const f64 recorded = f32_at(cpu, src + sa::shield_end_frame);
    if (recorded == 0.0) {
      store_f32(cpu, src + sa::shield_end_frame, end_frame<0>(cpu, aobj));
    } else if (end_frame<1>(cpu, aobj) != recorded) {
      print_from<self, at::OSReport>(cpu, {text::kUnequalLengths});
      call_from<self, at::__assert, 2>(cpu, {text::kSourceFile, 97, text::kExpression});
    }
  }
}

// Sets the materials of one part list to the given animation frame. A null list is accepted and
// does nothing.
void ftUv_Init_8012B804(Cpu& cpu, u32 fp, u32 list, f64 frame_no) {
  constexpr u32 self = at::ftUv_Init_8012B804;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  if (list == 0) return;
  const u32 desc = rt::read32(cpu, list + kListDesc);
  const u32 indices = rt::read32(cpu, desc + kDescIndices);
  for (u32 i = 0; i32(i) < list_count(cpu, rt::read32(cpu, list + kListDesc)); ++i) {
    const u32 mobj = list_material(cpu, fp, indices, i);
    // f1 is a volatile register in the PowerPC convention, so the frame is loaded again on each
    // pass. The request takes it, and the animation call after it gets only the material.
    set_fpr(cpu.regs, 1, frame_no);
    call_from<self, at::TUL_MObjReqAnim>(cpu, {mobj});
    call_from<self, at::TUL_MObjAnim>(cpu, {mobj});
  }
}

// Written out by hand because the third argument arrives in f1, next to the list in r4 and the
// fighter in r3.
void ftUv_Init_8012B804_entry(Cpu& cpu) {
  ftUv_Init_8012B804(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0);
}

// Sends one frame to both part lists. Self is the address of the calling function, and f1 is
// loaded again because the first call may have changed it.
template <u32 Self>
void set_shield_frame(Cpu& cpu, u32 fp, f64 frame_no) {
  set_fpr(cpu.regs, 1, frame_no);
  call_from<Self, at::ftUv_Init_8012B804, 0>(cpu, {fp, rt::read32(cpu, fp + kShieldParts)});
  set_fpr(cpu.regs, 1, frame_no);
  call_from<Self, at::ftUv_Init_8012B804, 1>(cpu, {fp, rt::read32(cpu, fp + kShieldPartsB)});
}

// A full shield shows frame 0, an empty one the end frame.
void ftUv_Init_8012B8A4(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  // With 60 as full strength, 45 left and an end frame of 40, spent is 1 - 0.75 = 0.25 and the
  // frame is 10. Each step rounds to single precision, so merging them into one double expression
  // could change the result.
  const f64 full = f32_at(cpu, ft_common_data_address(cpu) + ft_common_data::shield_health_init);
  const f64 spent = ppc::fsubs(1.0, ppc::fdivs(f32_at(cpu, fp + f::shield_health), full));
  set_shield_frame<at::ftUv_Init_8012B8A4>(cpu, fp, ppc::fmuls(f32_at(cpu, attrs + sa::shield_end_frame), spent));
}

// Puts the shield materials on frame 0, the picture of a full shield, without reading the shield's
// strength.
void ftUv_Init_8012B918(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  set_shield_frame<at::ftUv_Init_8012B918>(cpu, gobj_user_data(cpu, gobj), 0.0);
}

// Only the fighter's reference to the egg is cleared here. Nothing in this hook acts on the egg
// itself.
void ftUv_Init_OnDeath(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftUv_Init_OnDeath, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
  rt::write32(cpu, fp + uv::held_egg, 0);
}

void ftUv_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftUv_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kd = kind_loaders::kind_data(cpu, fp);
  const u32 src = rt::read32(cpu, kd + fighter_kind_data::special_attributes);
  const u32 items = rt::read32(cpu, kd + kind_loaders::kItemDataList);
  const u32 list = rt::read32(cpu, fp + kShieldParts);
  const u32 list_b = rt::read32(cpu, fp + kShieldPartsB);
  if (list == 0) {
    print_from<self, at::OSReport>(cpu, {text::kNoPartList});
    call_from<self, at::__assert>(cpu, {text::kSourceFile, 113, text::kExpression});
  }
  // The scans take a non-zero value as already recorded, so a frame left in the template by an
  // earlier load would be compared against the new animations. The clear must come before both
  // scans.
  store_f32(cpu, src + sa::shield_end_frame, 0.0);
  call_from<self, at::ftUv_Init_8012B6E8, 0>(cpu, {fp, list});
  call_from<self, at::ftUv_Init_8012B6E8, 1>(cpu, {fp, list_b});
  // Runs after the scans so that the fighter's block includes the end frame, which
  // ftUv_Init_8012B8A4 reads from there.
  kind_loaders::load_into_buffer<sa::kSize>(cpu, fp);
  // Gives each pass of the loop its own call-site number, 0 to 2.
  u32 site = 0;
  for (const auto& [word, kind] : {std::pair{0u, kEggThrowKind}, {1u, kStarKind}, {2u, kItemKind87}})
    call_at_site(cpu, at::it_8026B3F8, site++, {rt::read32(cpu, items + 4 * word), kind});
  set_flag(cpu, fp, f::load_flag_n, true);
}

void ftUv_Init_8012BA8C(Cpu& cpu) {
  sc::forward_each<at::ftUv_Init_8012BA8C, at::ftUv_SpecialS_8012E270, at::ftUv_SpecialS_8012DF18>(cpu);
}

// Reads the value from the fighter's own attribute block, so it is valid only after OnLoad has set
// that block up. The result goes back in f1, as its port entry states.
f64 ftUv_Init_8012BAC0(Cpu& cpu, u32 fp) {
  return f32_at(cpu, rt::read32(cpu, fp + f::special_attrs) + sa::capture_value);
}

// This hook and the drop hook need wrappers to bind their own address and kHand. Pickup and
// visible use the shared hooks directly in kPorts.
void ftUv_Init_OnItemInvisible(Cpu& cpu) {
  block_item_hooks::on_item_invisible<at::ftUv_Init_OnItemInvisible, kHand>(cpu, "ftUv_Init_OnItemInvisible");
}
void ftUv_Init_OnItemDrop(Cpu& cpu) {
  block_item_hooks::on_item_drop<at::ftUv_Init_OnItemDrop, kHand>(cpu, "ftUv_Init_OnItemDrop");
}

// No new scan of the animations is needed, because the end frame found by OnLoad stays in the
// template.
void ftUv_Init_LoadSpecialAttrs(Cpu& cpu, u32 gobj) { kind_loaders::reload<sa::kSize>(cpu, gobj_user_data(cpu, gobj)); }

namespace be = body_entry;
namespace ih = kind_item_hooks;
namespace rk = rt::return_kind;

// Each entry joins an address, a body and the register that carries the result. The be:: adapters
// unpack the registers in their names, so a changed parameter list needs a matching adapter.
constexpr Port kPorts[] = {
    {at::ftUv_Init_8012B6E8, be::r3_r4<ftUv_Init_8012B6E8>, rk::none},
    {at::ftUv_Init_8012B804, ftUv_Init_8012B804_entry, rk::none},
    {at::ftUv_Init_8012B8A4, be::r3<ftUv_Init_8012B8A4>, rk::none},
    {at::ftUv_Init_8012B918, be::r3<ftUv_Init_8012B918>, rk::none},
    {at::ftUv_Init_OnDeath, be::r3<ftUv_Init_OnDeath>, rk::none},
    {at::ftUv_Init_OnLoad, be::r3<ftUv_Init_OnLoad>, rk::none},
    {at::ftUv_Init_8012BA8C, ftUv_Init_8012BA8C, rk::none},
    {at::ftUv_Init_8012BAC0, be::r3_to_f1<ftUv_Init_8012BAC0>, rk::f1},
    {at::ftUv_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftUv_Init_OnItemInvisible, ftUv_Init_OnItemInvisible, rk::none},
    {at::ftUv_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftUv_Init_OnItemDrop, ftUv_Init_OnItemDrop, rk::none},
    {at::ftUv_Init_LoadSpecialAttrs, be::r3<ftUv_Init_LoadSpecialAttrs>, rk::none},
    {at::ftUv_Init_OnKnockbackEnter, ih::on_knockback_enter_with_parts, rk::none},
    {at::ftUv_Init_OnKnockbackExit, ih::on_knockback_exit_with_parts, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

// The bodies sit in an unnamed namespace, so this call is how the rest of the program gets at
// them.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftUmvari_ftumvari
