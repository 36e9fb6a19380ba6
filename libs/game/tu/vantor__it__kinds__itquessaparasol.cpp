// The parasol a fighter opens in its up special: made in the hand, open from
// frame 16, ended once the move is over or its owner gone, after the fighter
// has its earlier item back.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/empty_ports.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/owner_item_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itquessaparasol {
namespace {

namespace at {
constexpr u32 it_802BDA40 = 0x802BDA40;
constexpr u32 it_802BDA64 = 0x802BDA64;
constexpr u32 itQuessaParasol_Logic60_Destroyed = 0x802BDB4C;
constexpr u32 it_802BDB94 = 0x802BDB94;
constexpr u32 it_802BDBF8 = 0x802BDBF8;
constexpr u32 it_802BDC18 = 0x802BDC18;
constexpr u32 it_802BDC38 = 0x802BDC38;
constexpr u32 itQuessaParasol_Logic60_PickedUp = 0x802BDC74;
constexpr u32 itQuessaparasol_UnkMotion2_Anim = 0x802BDCC0;
constexpr u32 it_802BDD3C = 0x802BDD3C;
constexpr u32 it_802BDD40 = 0x802BDD40;
constexpr u32 it_802BDDB4 = 0x802BDDB4;
constexpr u32 itQuessaParasol_Logic60_EvtUnk = 0x802BDDF8;

constexpr u32 ftQs_8011D518 = 0x8011D518;
constexpr u32 ftQs_SpecialHi_NotActive = 0x8011D680;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B724 = 0x8026B724;
constexpr u32 it_8026B73C = 0x8026B73C;
constexpr u32 it_803F74F8 = 0x803F74F8;  // 16-byte entries whose first word indexes it_804D5518
constexpr u32 it_804D5518 = 0x804D5518;
}  // namespace at

constexpr u32 kParasolKind = 103;
constexpr u32 kOpeningState = 1, kOpenState = 2;
constexpr f64 kOpenFrame = 16.0, kPlayRate = 1.0;
constexpr u32 kOpenSound = 247, kVolume = 127, kPan = 64;

// The word of it_804D5518 that entry r4 of it_803F74F8 selects.
void it_802BDA40(Cpu& cpu) {
  const u32 k = rt::read32(cpu, at::it_803F74F8 + 16 * cpu.regs.gpr[4]);
  cpu.regs.gpr[3] = rt::read32(cpu, at::it_804D5518 + 4 * k);
}

// The owner gives back its earlier item; forgotten when it says so.
void release_owner(Cpu& cpu, u32 ip) {
  if (call_from<kBody, at::ftQs_8011D518>(cpu, {rt::read32(cpu, ip + item::owner)}) != 0)
    rt::write32(cpu, ip + item::owner, 0);
}

void itQuessaParasol_Logic60_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, ip + item::owner) != 0) release_owner(cpu, ip);
}

// The fighter's removal: the owner released, then the item gone.
void it_802BDB94(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  if (rt::read32(cpu, ip + item::owner) != 0) release_owner(cpu, ip);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

// r3 = 1 once the parasol is open: state 2 at frame 16 or later.
void it_802BDC38(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const bool open = i32(rt::read32(cpu, ip + item::state)) == i32(kOpenState) &&
                    fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + item::anim_frame), kOpenFrame);
  cpu.regs.gpr[3] = open ? 1 : 0;
}

// Taken in hand: open at frame 16, then played on at rate 1.
void itQuessaParasol_Logic60_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  cpu.regs.fpr[1] = {kOpenFrame, kOpenFrame};
  call_from<kBody, at::it_802BDDB4>(cpu, {gobj});
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
  store_f32(cpu, gobj_user_data(cpu, gobj) + item::anim_rate, kPlayRate);
}

// The open parasol ends (r3 = 1) once its owner is gone or done with the move.
void itQuessaparasol_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, ip + item::owner) == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (call_from<kBody, at::ftQs_SpecialHi_NotActive>(cpu, {rt::read32(cpu, ip + item::owner)}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  release_owner(cpu, ip);
  cpu.regs.gpr[3] = 1;
}

// A state entered at the animation rate f1, with the empty per-frame hook.
template <u32 State>
void enter_at_rate(Cpu& cpu, u32 gobj, u32 ip, f64 rate) {
  store_f32(cpu, ip + item::anim_rate, rate);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, 2});
  rt::write32(cpu, ip + item::state_hooks, at::it_802BDD3C);
}

void it_802BDD40(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 rate = cpu.regs.fpr[1].ps0;
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kOpenSound, kVolume, kPan});
  enter_at_rate<kOpeningState>(cpu, gobj, ip, rate);
}

void it_802BDDB4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  enter_at_rate<kOpenState>(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.fpr[1].ps0);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802BDA40, it_802BDA40, rk::r3},
    {at::it_802BDA64, owner_item_spawn::spawn<kParasolKind, at::Item_8026AB54>, rk::r3},
    {at::itQuessaParasol_Logic60_Destroyed, itQuessaParasol_Logic60_Destroyed, rk::none},
    {at::it_802BDB94, it_802BDB94, rk::none},
    {at::it_802BDBF8, item_kind::pass_on<at::it_8026B724>, rk::none},
    {at::it_802BDC18, item_kind::pass_on<at::it_8026B73C>, rk::none},
    {at::it_802BDC38, it_802BDC38, rk::r3},
    {at::itQuessaParasol_Logic60_PickedUp, itQuessaParasol_Logic60_PickedUp, rk::none},
    {at::itQuessaparasol_UnkMotion2_Anim, itQuessaparasol_UnkMotion2_Anim, rk::r3},
    {at::it_802BDD3C, rt::empty_port, rk::none},
    {at::it_802BDD40, it_802BDD40, rk::none},
    {at::it_802BDDB4, it_802BDDB4, rk::none},
    {at::itQuessaParasol_Logic60_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquessaparasol
