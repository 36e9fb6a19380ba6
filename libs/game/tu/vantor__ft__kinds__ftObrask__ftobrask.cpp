// Obrask's kind hooks: the special attributes loaded through Drazen's
// loaders with the flame item filed at load, the breath fuel and knockback
// value reloaded at each spawn, the held-item and knockback hooks, Drazen's
// motion-state hook, and the demo and motion-file answers of kind 15.
#include "game/flag_bit.h"
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_base_unit_hooks.h"
#include "game/shared/state_callbacks.h"
#include "ppc/int_ops.h"
#include "rt/call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftObrask_ftobrask {
namespace {

namespace at {
constexpr u32 ftOb_Init_OnDeath = 0x8014F640;
constexpr u32 ftOb_Init_UnkMotionStates3 = 0x8014F698;
constexpr u32 ftOb_Init_OnLoad = 0x8014F6B8;
constexpr u32 ftOb_Init_OnItemPickup = 0x8014F720;
constexpr u32 ftOb_Init_OnItemInvisible = 0x8014F800;
constexpr u32 ftOb_Init_OnItemVisible = 0x8014F848;
constexpr u32 ftOb_Init_OnItemDrop = 0x8014F890;
constexpr u32 ftOb_Init_LoadSpecialAttrs = 0x8014F8E4;
constexpr u32 ftOb_Init_OnKnockbackEnter = 0x8014F904;
constexpr u32 ftOb_Init_OnKnockbackExit = 0x8014F948;
constexpr u32 ftOb_Init_UnkDemoCallbacks0 = 0x8014F98C;
constexpr u32 ftOb_Init_GetMotionFileString = 0x8014F9A4;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftDz_Init_UnkMotionStates3 = 0x80132A64;
constexpr u32 ftDz_Init_OnLoadForObrask = 0x80132A84;
constexpr u32 ftDz_Init_LoadSpecialAttrs = 0x80132D00;
constexpr u32 ftOb_Init_803D3984 = 0x803D3984;
}  // namespace at

namespace f = fighter;
namespace kbh = kind_base_unit_hooks;

// Kind words reloaded from the special attributes at each spawn (singles).
constexpr u32 fuel_a = 0x222C;
constexpr u32 fuel_b = 0x2230;
constexpr u32 knockback_value_attr = 0x00;
constexpr u32 fuel_a_attr = 0x10;
constexpr u32 fuel_b_attr = 0x18;
constexpr u32 kFlameItemKind = 100;
constexpr u32 kDemoKind = 15;
constexpr u32 kDemoAnswer = 14;

void ftOb_Init_OnDeath(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftOb_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  call_from<self, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
  store_f32(cpu, fp + f::x18B0, f32_at(cpu, attrs + knockback_value_attr));
  store_f32(cpu, fp + fuel_a, f32_at(cpu, attrs + fuel_a_attr));
  store_f32(cpu, fp + fuel_b, f32_at(cpu, attrs + fuel_b_attr));
}

void ftOb_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftOb_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 items = kbh::item_data_list(cpu, fp);
  call_from<self, at::ftDz_Init_OnLoadForObrask>(cpu, {fp});
  kbh::file_item_data<0>(cpu, items, 0, kFlameItemKind);
  set_flag(cpu, fp, f::load_flag_n, true);
  set_flag(cpu, fp, f::load_flag_e, true);
}

// r3 = kind, r4 and r5 the words to answer in: q (r5) first, then p (r4).
void ftOb_Init_UnkDemoCallbacks0(Cpu& cpu) {
  auto& r = cpu.regs;
  if (r.gpr[3] != kDemoKind) return;
  rt::write32(cpu, r.gpr[5], kDemoAnswer);
  rt::write32(cpu, r.gpr[4], kDemoAnswer);
}

// A leaf with no calls, so its blocks run straight: the index is set only
// for kind 15, and any other kind reads the r0 it came with.
void ftOb_Init_GetMotionFileString(Cpu& cpu) {
  auto& r = cpu.regs;
  ppc::cmpw(r, 0, r.gpr[3], kDemoKind);
  if (r.gpr[3] == kDemoKind)
    r.gpr[0] = kDemoAnswer;
  else
    rt::check_unset_register(cpu);
  r.gpr[0] <<= 2;
  r.gpr[3] = rt::read32(cpu, at::ftOb_Init_803D3984 + r.gpr[0] - 0x38);
}

namespace be = body_entry;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr Port kPorts[] = {
    {at::ftOb_Init_OnDeath, be::r3<ftOb_Init_OnDeath>, rk::none},
    {at::ftOb_Init_UnkMotionStates3, sc::forward<at::ftOb_Init_UnkMotionStates3, at::ftDz_Init_UnkMotionStates3>,
     rk::none},
    {at::ftOb_Init_OnLoad, be::r3<ftOb_Init_OnLoad>, rk::none},
    {at::ftOb_Init_OnItemPickup, kbh::on_item_pickup<1, 1>, rk::none},
    {at::ftOb_Init_OnItemInvisible, kbh::on_item_invisible<at::ftOb_Init_OnItemInvisible, 1>, rk::none},
    {at::ftOb_Init_OnItemVisible, kbh::on_item_visible<1>, rk::none},
    {at::ftOb_Init_OnItemDrop, kbh::on_item_drop<at::ftOb_Init_OnItemDrop, 1>, rk::none},
    {at::ftOb_Init_LoadSpecialAttrs, kbh::load_special_attrs_of<at::ftDz_Init_LoadSpecialAttrs>, rk::none},
    {at::ftOb_Init_OnKnockbackEnter, kbh::on_knockback_enter, rk::none},
    {at::ftOb_Init_OnKnockbackExit, kbh::on_knockback_exit, rk::none},
    {at::ftOb_Init_UnkDemoCallbacks0, ftOb_Init_UnkDemoCallbacks0, rk::none},
    {at::ftOb_Init_GetMotionFileString, ftOb_Init_GetMotionFileString, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftObrask_ftobrask
