// Jaskel's kind hooks: the special-attribute block and the fireball's item
// data at load, the kind variable reset at every spawn, the held-item and
// knockback hooks, and the two hooks of the menu fighter's extra motion file.
#include "game/port.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/kind_base_unit_hooks.h"
#include "ppc/int_ops.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftJaskel_ftjaskel {
namespace {

namespace at {
constexpr u32 ftJk_Init_OnDeath = 0x801422E8;
constexpr u32 ftJk_Init_OnLoad = 0x80142324;
constexpr u32 ftJk_Init_OnItemPickup = 0x80142388;
constexpr u32 ftJk_Init_OnItemInvisible = 0x80142468;
constexpr u32 ftJk_Init_OnItemVisible = 0x801424B0;
constexpr u32 ftJk_Init_OnItemDrop = 0x801424F8;
constexpr u32 ftJk_Init_LoadSpecialAttrs = 0x8014254C;
constexpr u32 ftJk_Init_OnKnockbackEnter = 0x80142584;
constexpr u32 ftJk_Init_OnKnockbackExit = 0x801425C8;
constexpr u32 ftJk_Init_UnkDemoCallbacks0 = 0x8014260C;
constexpr u32 ftJk_Init_GetMotionFileString = 0x80142640;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
// The extra motion files' names, two words from here.
constexpr u32 motion_file_names = 0x803D0AAC;
}  // namespace at

namespace ka = kind_attributes;
namespace kbh = kind_base_unit_hooks;
namespace rk = rt::return_kind;

constexpr u32 kAttributesSize = 152;
constexpr u32 kFireball = 105;
// Kind variable cleared at every spawn.
constexpr u32 spawn_word = 0x2234;

// Demo motion ids and the extra files' numbers.
constexpr u32 kFirstDemoMotion = 9;
constexpr u32 kSecondDemoMotion = 10;
constexpr u32 kFirstFileNumber = 14;
constexpr u32 kSecondFileNumber = 15;
// The guest reads the names' word at 4 × number minus this.
constexpr u32 kFileNumberBias = 0x38;

void ftJk_Init_OnDeath(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftJk_Init_OnDeath, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
  rt::write32(cpu, fp + spawn_word, 0);
}

void ftJk_Init_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 items = kbh::item_data_list(cpu, fp);
  ka::load_into_buffer(cpu, fp, kAttributesSize);
  kbh::file_item_data<rt::kSoleSite>(cpu, items, 0, kFireball);
}

// r3 = demo motion id; r4 and r5 = the two words the caller passes on.
void ftJk_Init_UnkDemoCallbacks0(Cpu& cpu) {
  const u32 id = cpu.regs.gpr[3];
  u32 number = 0;
  if (id == kFirstDemoMotion)
    number = kFirstFileNumber;
  else if (id == kSecondDemoMotion)
    number = kSecondFileNumber;
  else
    return;
  rt::write32(cpu, cpu.regs.gpr[5], number);
  rt::write32(cpu, cpu.regs.gpr[4], number);
}

// The guest's two compares, each into CR0, set the file number for the two
// ids it knows only; any other id reads the names with r0 as no path set it.
void ftJk_Init_GetMotionFileString(Cpu& cpu) {
  auto& r = cpu.regs;
  bool number_set = false;
  ppc::cmpw(r, 0, r.gpr[3], kSecondDemoMotion);
  if (i32(r.gpr[3]) == i32(kSecondDemoMotion)) {
    r.gpr[0] = kSecondFileNumber;
    number_set = true;
  } else if (i32(r.gpr[3]) < i32(kSecondDemoMotion)) {
    ppc::cmpw(r, 0, r.gpr[3], kFirstDemoMotion);
    if (i32(r.gpr[3]) >= i32(kFirstDemoMotion)) {
      r.gpr[0] = kFirstFileNumber;
      number_set = true;
    }
  }
  if (!number_set) rt::check_unset_register(cpu);
  r.gpr[0] <<= 2;
  r.gpr[3] = at::motion_file_names + r.gpr[0];
  r.gpr[3] = rt::read32(cpu, r.gpr[3] - kFileNumberBias);
}

constexpr game::Port kPorts[] = {
    {at::ftJk_Init_OnDeath, ftJk_Init_OnDeath, rk::none},
    {at::ftJk_Init_OnLoad, ftJk_Init_OnLoad, rk::none},
    {at::ftJk_Init_OnItemPickup, kbh::on_item_pickup<1, 1>, rk::none},
    {at::ftJk_Init_OnItemInvisible, kbh::on_item_invisible<at::ftJk_Init_OnItemInvisible, 1>, rk::none},
    {at::ftJk_Init_OnItemVisible, kbh::on_item_visible<1>, rk::none},
    {at::ftJk_Init_OnItemDrop, kbh::on_item_drop<at::ftJk_Init_OnItemDrop, 1>, rk::none},
    {at::ftJk_Init_LoadSpecialAttrs, kbh::load_special_attrs<kAttributesSize>, rk::none},
    {at::ftJk_Init_OnKnockbackEnter, kbh::on_knockback_enter, rk::none},
    {at::ftJk_Init_OnKnockbackExit, kbh::on_knockback_exit, rk::none},
    {at::ftJk_Init_UnkDemoCallbacks0, ftJk_Init_UnkDemoCallbacks0, rk::none},
    {at::ftJk_Init_GetMotionFileString, ftJk_Init_GetMotionFileString, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftJaskel_ftjaskel
