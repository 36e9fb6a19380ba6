// Ferrund's kind hooks: the special attributes loaded through Bellun's
// loaders with the taunt pill's and a second item's data filed at load, the
// kind words reset at each spawn, the held-item and knockback hooks, and the
// side taunt's entry with the pill it holds: its release, the callback that
// releases it on an interruption or a KO, and the pill's questions about its
// holder.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_base_unit_hooks.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/taunt_prop.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftFerrund_ftferrund {
namespace {

namespace at {
constexpr u32 ftFd_Init_OnDeath = 0x8014949C;
constexpr u32 ftFd_Init_OnLoad = 0x801494E4;
constexpr u32 ftFd_Init_80149540 = 0x80149540;
constexpr u32 ftFd_Init_OnItemPickup = 0x80149560;
constexpr u32 ftFd_Init_OnItemInvisible = 0x80149640;
constexpr u32 ftFd_Init_OnItemVisible = 0x80149688;
constexpr u32 ftFd_Init_OnItemDrop = 0x801496D0;
constexpr u32 ftFd_Init_LoadSpecialAttrs = 0x80149724;
constexpr u32 ftFd_Init_OnKnockbackEnter = 0x80149744;
constexpr u32 ftFd_Init_OnKnockbackExit = 0x80149788;
constexpr u32 ftFd_Init_801497CC = 0x801497CC;
constexpr u32 ftFd_Init_80149844 = 0x80149844;
constexpr u32 ftFd_Init_801498A0 = 0x801498A0;
constexpr u32 ftFd_Init_801498EC = 0x801498EC;
constexpr u32 ftFd_Init_80149910 = 0x80149910;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftCo_800DEAE8 = 0x800DEAE8;
constexpr u32 ftBl_Init_OnLoadForFerrund = 0x800E0920;
constexpr u32 ftBl_Init_LoadSpecialAttrs = 0x800E0BE4;
constexpr u32 itFerrundPill_802C0DBC = 0x802C0DBC;
}  // namespace at

namespace f = fighter;
namespace kbh = kind_base_unit_hooks;

// Kind words: the pill variants drawn (kept across spawns), three words
// cleared at each spawn, and the GObj of the pill held in the side taunt.
constexpr u32 kind_word_c = 0x2234;
constexpr u32 kind_word_d = 0x2238;
constexpr u32 kind_word_e = 0x223C;
constexpr u32 pill = 0x2240;
constexpr u32 second_item_kind = 0x14;  // s32, special attributes
constexpr u32 kPillItemKind = 49;
constexpr u32 kTauntState = 341;  // and 342, facing the other way

void ftFd_Init_OnDeath(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftFd_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
  for (const u32 word : {kind_word_c, kind_word_d, kind_word_e, pill}) rt::write32(cpu, fp + word, 0);
}

void ftFd_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftFd_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 items = kbh::item_data_list(cpu, fp);
  call_from<self, at::ftBl_Init_OnLoadForFerrund>(cpu, {fp});
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  kbh::file_item_data<0>(cpu, items, 1, kPillItemKind);
  kbh::file_item_data<1>(cpu, items, 3, rt::read32(cpu, attrs + second_item_kind));
}

void ftFd_Init_801497CC(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftFd_Init_801497CC;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (gobj == 0) return;
  taunt_prop::remove<self, at::itFerrundPill_802C0DBC>(cpu, gobj, pill);
  taunt_prop::clear_release_callbacks(cpu, gobj);
}

void ftFd_Init_801498A0(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return;
  taunt_prop::forget(cpu, gobj, pill);
  taunt_prop::clear_release_callbacks(cpu, gobj);
}

// The pill is asked for at once.
void ftFd_Init_80149910(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftFd_Init_80149910;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCo_800DEAE8>(cpu, {gobj, kTauntState, kTauntState + 1});
  rt::write32(cpu, fp + f::script_var0, 1);
  rt::write32(cpu, fp + f::script_var1, 0);
}

namespace be = body_entry;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr Port kPorts[] = {
    {at::ftFd_Init_OnDeath, be::r3<ftFd_Init_OnDeath>, rk::none},
    {at::ftFd_Init_OnLoad, be::r3<ftFd_Init_OnLoad>, rk::none},
    {at::ftFd_Init_80149540, sc::forward<at::ftFd_Init_80149540, at::ftFd_Init_801497CC>, rk::none},
    {at::ftFd_Init_OnItemPickup, kbh::on_item_pickup<1, 1>, rk::none},
    {at::ftFd_Init_OnItemInvisible, kbh::on_item_invisible<at::ftFd_Init_OnItemInvisible, 1>, rk::none},
    {at::ftFd_Init_OnItemVisible, kbh::on_item_visible<1>, rk::none},
    {at::ftFd_Init_OnItemDrop, kbh::on_item_drop<at::ftFd_Init_OnItemDrop, 1>, rk::none},
    {at::ftFd_Init_LoadSpecialAttrs, kbh::load_special_attrs_of<at::ftBl_Init_LoadSpecialAttrs>, rk::none},
    {at::ftFd_Init_OnKnockbackEnter, kbh::on_knockback_enter, rk::none},
    {at::ftFd_Init_OnKnockbackExit, kbh::on_knockback_exit, rk::none},
    {at::ftFd_Init_801497CC, be::r3<ftFd_Init_801497CC>, rk::none},
    {at::ftFd_Init_80149844, taunt_prop::lost_holder<kTauntState, pill>, rk::r3},
    {at::ftFd_Init_801498A0, be::r3<ftFd_Init_801498A0>, rk::none},
    {at::ftFd_Init_801498EC, taunt_prop::cue, rk::r3},
    {at::ftFd_Init_80149910, be::r3<ftFd_Init_80149910>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftFerrund_ftferrund
