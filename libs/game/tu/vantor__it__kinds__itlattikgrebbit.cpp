// Lattik's up-special prop: not attached through the item core but kept by
// its own owner word, asked each frame whether it may stay.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/held_item_spawn_desc.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_shared_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_it_kinds_itlattikgrebbit {
namespace {

namespace at {
constexpr u32 ftLt_SpecialHi_ItemCheckRescueRemove = 0x8014DFB8;
constexpr u32 ftLt_SpecialHi_ItemRescueSetNULL = 0x8014DFE4;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_8027CE64 = 0x8027CE64;
constexpr u32 it_802C8038 = 0x802C8038;
constexpr u32 it_802C8158 = 0x802C8158;
constexpr u32 it_802C81C8 = 0x802C81C8;
constexpr u32 it_802C81E8 = 0x802C81E8;
constexpr u32 it_802C8208 = 0x802C8208;
constexpr u32 itLattikgrebbit_UnkMotion1_Anim = 0x802C8240;
constexpr u32 itLattikgrebbit_UnkMotion1_Phys = 0x802C8350;
constexpr u32 itLattikgrebbit_UnkMotion1_Coll = 0x802C8354;
constexpr u32 itLattikGrebbit_Logic81_EvtUnk = 0x802C835C;
}  // namespace at

namespace hp = held_prop_item;
namespace it = item;

namespace var {
constexpr u32 prop_owner = 0xDD8;  // fighter GObj, 0 once let go
}  // namespace var

constexpr u32 kKind = 124;

void forget_owner(Cpu& cpu, u32 ip) {
  set_word(cpu, ip + var::prop_owner, 0);
  set_word(cpu, ip + it::owner, 0);
}

// The owner told to forget the prop while the item core names it too; both
// owner words cleared; the item removed. `site` numbers the calls.
void detach_prop(Cpu& cpu, u32 gobj, u32 ip, u32 site) {
  const u32 owner = word(cpu, ip + var::prop_owner);
  if (owner != 0 && owner == word(cpu, ip + it::owner))
    call_at_site(cpu, at::ftLt_SpecialHi_ItemRescueSetNULL, site, {owner});
  forget_owner(cpu, ip);
  call_at_site(cpu, at::Item_8026A8EC, site, {gobj});
}

void it_802C8038(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, hp::kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], first_state = cpu.regs.gpr[6];
  if (owner == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 desc = cpu.regs.gpr[1] + hp::kSpawnDesc;
  fill_held_item_spawn_desc(cpu, desc, kKind, cpu.regs.gpr[4], cpu.regs.fpr[1].ps0, 0.0, owner, false,
                            projectile_spawn::StartZ::zeroed);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = hp::item_of(cpu, gobj);
  const u32 table = item::kind_attrs(cpu, ip);
  hp::clear_words_keeping_owner(cpu, ip, var::prop_owner, owner);
  call_from<kBody, at::it_8027CE64>(cpu, {gobj, owner, word(cpu, table)});
  call_from<kBody, at::it_802C8208>(cpu, {gobj, first_state});
  cpu.regs.gpr[3] = gobj;
}

void it_802C8158(Cpu& cpu) {
  const rt::Frame frame = hp::prop_guest_frame<at::it_802C8158>(cpu);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = hp::item_of(cpu, gobj);
  if (gobj == 0 || ip == 0) return;
  detach_prop(cpu, gobj, ip, rt::kSoleSite);
}

void it_802C8208(Cpu& cpu) {
  const rt::Frame frame = hp::prop_guest_frame<at::it_802C8208>(cpu);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, cpu.regs.gpr[4], hp::kStateOptions});
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
}

// Stays while the owner's check gives anything but 1; otherwise, or without
// an owner, the prop lets go and asks to be removed, and clears both owner
// words once more (the record lives until its proc returns).
void itLattikgrebbit_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = hp::prop_guest_frame<at::itLattikgrebbit_UnkMotion1_Anim>(cpu);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 owner = word(cpu, hp::item_of(cpu, gobj) + var::prop_owner);
  if (owner != 0) {
    if (call_from<kBody, at::ftLt_SpecialHi_ItemCheckRescueRemove>(cpu, {owner}) != 1) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    const u32 ip = hp::item_of(cpu, gobj);
    if (gobj != 0 && ip != 0) detach_prop(cpu, gobj, ip, 0);
  } else if (gobj != 0 && hp::item_of(cpu, gobj) != 0) {
    forget_owner(cpu, hp::item_of(cpu, gobj));
    call_at_site(cpu, at::Item_8026A8EC, 1, {gobj});
  }
  if (gobj != 0) forget_owner(cpu, hp::item_of(cpu, gobj));
  cpu.regs.gpr[3] = 1;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802C8038, it_802C8038, rk::r3},
    {at::it_802C8158, it_802C8158, rk::none},
    {at::it_802C81C8, item_hitlag::forward_enter, rk::none},
    {at::it_802C81E8, item_hitlag::forward_exit, rk::none},
    {at::it_802C8208, it_802C8208, rk::none},
    {at::itLattikgrebbit_UnkMotion1_Anim, itLattikgrebbit_UnkMotion1_Anim, rk::r3},
    {at::itLattikgrebbit_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itLattikgrebbit_UnkMotion1_Coll, rt::return_zero_port, rk::r3},
    {at::itLattikGrebbit_Logic81_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlattikgrebbit
