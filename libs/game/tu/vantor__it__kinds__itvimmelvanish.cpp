// The flash a fighter leaves where it vanishes: an invisible item at one of
// the fighter's joints that lives out the common item life and survives the
// hits it deals.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itvimmelvanish {
namespace {

namespace at {
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_802B1C60 = 0x802B1C60;
constexpr u32 itVimmelVanish_Logic42_DmgDealt = 0x802B1D38;
constexpr u32 it_802B1D40 = 0x802B1D40;
constexpr u32 itVimmelvanish_UnkMotion0_Anim = 0x802B1DAC;
constexpr u32 it_802B1DCC = 0x802B1DCC;
}  // namespace at

namespace it = item;

constexpr u32 kKind = 85;
// The life the set-up writes first; the common item life replaces it before
// the first frame.
constexpr f64 kFirstLife = 60.0;

// Both frame sizes are in guest stack bytes. The descriptor starts 0x14 bytes into the 104-byte
// frame, so growing it means growing the frame too.
constexpr u32 kSpawnFrame = 104, kDesc = 0x14, kSetUpFrame = 32;

// Takes the owner in r3, the address of a position in r4 and a float in f1. All three are read
// before the first guest call, which is free to overwrite those registers. The result in r3 is the
// new item, or 0.
void it_802B1C60(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3];
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  set_word(cpu, desc + d::kind, kKind);
  copy_words(cpu, desc + d::pos, cpu.regs.gpr[4], 12);
  // Copies from the descriptor rather than from r4, so x14 and pos start out as the same 12 bytes.
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, cpu.regs.fpr[1].ps0, 0.0, owner);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  // A failed spawn gives 0. There is then no item to set up, so both calls are skipped and the 0
  // goes back to the caller.
  if (gobj != 0) {
    call_from<kBody, at::it_802B1D40>(cpu, {gobj, owner});
    call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  }
  cpu.regs.gpr[3] = gobj;
}

// Expects the item in r3 and its owner in r4. The owner is stored before the guest calls below,
// which may reuse r4.
void it_802B1D40(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetUpFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + it::owner, cpu.regs.gpr[4]);
  store_f32(cpu, ip + it::life_timer, kFirstLife);
  set_word(cpu, ip + it::xDAC, 0);
  for (const u32 step : {at::it_8026BB44, at::it_8026B3A8, at::it_8026BD24, at::it_8027518C})
    call_at_site(cpu, step, rt::kSoleSite, {gobj});
  // State 0 is entered last, once the owner, the timer and xDAC are in place.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802B1C60, it_802B1C60, rk::r3},
    {at::itVimmelVanish_Logic42_DmgDealt, rt::return_zero_port, rk::r3},
    {at::it_802B1D40, it_802B1D40, rk::none},
    {at::itVimmelvanish_UnkMotion0_Anim, item_kind::lifetime_countdown, rk::r3},
    {at::it_802B1DCC, item_shared::evt_unk, rk::none},
};
// A row added out of address order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvimmelvanish
