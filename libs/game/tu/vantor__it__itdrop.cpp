// Item drops: a random kind from the drop table, the creation of a dropped
// item with its random launch, the drops of a breaking container, the
// chance drops of the kinds 43..46 and of a counted item.
#include "base/fatal.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_itdrop {
namespace {

namespace at {
constexpr u32 it_8026F3AC = 0x8026F3AC;
constexpr u32 it_8026F3D4 = 0x8026F3D4;
constexpr u32 it_8026F53C = 0x8026F53C;
constexpr u32 it_8026F5C8 = 0x8026F5C8;
constexpr u32 it_8026F6BC = 0x8026F6BC;
constexpr u32 it_8026F7C8 = 0x8026F7C8;
constexpr u32 it_8026F8B4 = 0x8026F8B4;

constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_800874CC = 0x800874CC;
constexpr u32 gm_8016B0B4 = 0x8016B0B4;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026C65C = 0x8026C65C;
constexpr u32 it_8026C704 = 0x8026C704;
constexpr u32 it_8026C75C = 0x8026C75C;
constexpr u32 it_80274658 = 0x80274658;
constexpr u32 it_80274ED8 = 0x80274ED8;
constexpr u32 it_802E5F00 = 0x802E5F00;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;

constexpr u32 Item_804A0C64 = 0x804A0C64;
constexpr u32 it_804A0E50 = 0x804A0E50;
constexpr u32 it_804A0E60 = 0x804A0E60;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;
namespace desc = item_spawn_desc;
namespace rk = rt::return_kind;

namespace data {
constexpr u32 kZero = 0x804DC6B8;
constexpr u32 kTwo = 0x804DC6BC;
constexpr u32 kHalf = 0x804DC6C0;
}  // namespace data

constexpr u32 kClass6Count = at::Item_804A0C64 + 0x2C;
constexpr u32 kClass6Limit = at::Item_804A0C64 + 0x30;
constexpr u32 kListSlots = 20;

u32 common_data(Cpu& cpu) { return word(cpu, sda_address(cpu, at::it_804D6D28)); }
f64 zero_init(Cpu& cpu) { return sda2_f32(cpu, data::kZero); }

// The random horizontal part of a launch: common +0x54 * 2 * (r - 0.5).
template <u32 Self, u32 K = rt::kSoleSite>
f64 launch_x(Cpu& cpu) {
  call_from<Self, at::TUL_Randf, K>(cpu);
  const f64 r = cpu.regs.fpr[1].ps0;
  return ppc::fmuls(f32_at(cpu, common_data(cpu) + 0x54),
                    ppc::fmuls(sda2_f32(cpu, data::kTwo), ppc::fsubs(r, sda2_f32(cpu, data::kHalf))));
}

// The launch velocity of the dropped item g into v.
template <u32 Self>
void launch_into(Cpu& cpu, u32 g, u32 v) {
  store_f32(cpu, v, launch_x<Self>(cpu));
  set_word(cpu, v + 4, word(cpu, word(cpu, gobj_user_data(cpu, g) + it::attrs) + 0x18));
  store_f32(cpu, v + 8, zero_init(cpu));
}

void it_8026F3AC(Cpu& cpu) {
  constexpr u32 self = at::it_8026F3AC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::it_8026C75C>(cpu, {at::it_804A0E50});
}

void it_8026F53C(Cpu& cpu) {
  constexpr u32 self = at::it_8026F53C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4];
  const u32 item = gobj_user_data(cpu, g);
  if (cpu.regs.gpr[5] == 0) launch_into<self>(cpu, g, v);
  copy_words(cpu, item + it::vel, v, 12);
}

void it_8026F5C8(Cpu& cpu) {
  constexpr u32 self = at::it_8026F5C8;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 dropper = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4];
  const u32 point = cpu.regs.gpr[5];
  const u32 d = cpu.regs.gpr[1] + 32;
  set_word(cpu, d + desc::kind, kind);
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, d + desc::vel + off, zero_init(cpu));
  rt::write16(cpu, d + desc::spawn_arg, 0);
  rt::write8(cpu, d + desc::x44, u8(rt::read8(cpu, d + desc::x44) | 0x80));
  copy_words(cpu, d + desc::pos, point, 12);
  store_f32(cpu, d + desc::pos + 8, zero_init(cpu));
  set_word(cpu, d + desc::hit_group, 0);
  call_from<self, at::it_8026B684>(cpu, {d + desc::pos});
  store_f32(cpu, d + desc::facing, cpu.regs.fpr[1].ps0);
  if (dropper != 0) {
    call_from<self, at::it_8026BB88>(cpu, {dropper, d + desc::x14});
    set_word(cpu, d + desc::owner, 0);
    set_word(cpu, d + desc::x04, dropper);
  } else {
    copy_words(cpu, d + desc::x14, d + desc::pos, 12);
    set_word(cpu, d + desc::owner, 0);
    set_word(cpu, d + desc::x04, word(cpu, d + desc::owner));
  }
  const u32 g = call_from<self, at::Item_80268B18>(cpu, {d});
  if (g != 0) {
    cpu.regs.gpr[3] = g;
    set_fpr(cpu.regs, 1, f32_at(cpu, common_data(cpu) + 0x70));
    call_from<self, at::it_80274658>(cpu);
  }
  cpu.regs.gpr[3] = g;
}

void it_8026F3D4(Cpu& cpu) {
  constexpr u32 self = at::it_8026F3D4;
  rt::Frame frame = rt::frame_enter(cpu, 264);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 result = cpu.regs.gpr[4];
  const i32 n = i32(cpu.regs.gpr[5]);
  const bool same = (cpu.regs.gpr[6] & 1) != 0;
  const u32 item = gobj_user_data(cpu, gobj);
  const u32 list = sp + 48;
  const u32 count_at = sp + 128;
  u32 stop = 0;
  u32 last_kind = 0xFFFFFFFF;
  u32 last_item = 0;
  set_word(cpu, count_at, 0);
  for (i32 i = 0; i < n; ++i) {
    if (!same || last_kind == 0xFFFFFFFF) last_kind = call_from<self, at::it_8026C75C>(cpu, {at::it_804A0E50});
    const i32 k = i32(last_kind);
    if (k == -1 || k >= 35 || (k == 34 && call_from<self, at::it_8026C704>(cpu) != 0)) {
      stop |= k >= 35 ? 1 : 0;
      break;
    }
    const u32 g = call_from<self, at::it_8026F5C8>(cpu, {gobj, last_kind, item + it::pos});
    last_item = g;
    if (g == 0) continue;
    for (const u32 off : {44u, 40u, 36u}) store_f32(cpu, sp + off, zero_init(cpu));
    call_from<self, at::it_8026F53C>(cpu, {g, sp + 36, 0});
    stop = 0;
    call_from<self, at::it_80274ED8>(cpu);
    // The list holds 20 kinds; more drops than that stop rather than
    // overwrite the frame.
    const u32 count = word(cpu, count_at);
    if (count == kListSlots) vozaz("it_8026F3D4: more than 20 drops for one list");
    set_word(cpu, list + 4 * count, last_kind);
    set_word(cpu, count_at, word(cpu, count_at) + 1);
  }
  if (call_from<self, at::ftLib_IsFighter>(cpu, {word(cpu, item + it::owner)}) != 0 && word(cpu, count_at) != 0)
    call_from<self, at::ftLib_800874CC>(cpu, {word(cpu, item + it::owner), list, word(cpu, count_at)});
  if (result != 0) {
    set_word(cpu, result, stop);
    set_word(cpu, result + 4, last_kind);
    set_word(cpu, result + 8, last_item);
  }
  cpu.regs.gpr[3] = stop;
}

void it_8026F6BC(Cpu& cpu) {
  constexpr u32 self = at::it_8026F6BC;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 dropper = cpu.regs.gpr[3];
  const u32 point = cpu.regs.gpr[4];
  const u32 v = cpu.regs.gpr[5];
  const u32 keep = cpu.regs.gpr[6];
  cpu.regs.gpr[3] = 0;
  if (i32(word(cpu, kClass6Count)) >= i32(word(cpu, kClass6Limit))) return;
  if (call_from<self, at::TUL_Randi>(cpu, {word(cpu, common_data(cpu) + 0x124)}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 k = call_from<self, at::it_8026C65C>(cpu, {at::it_804A0E60});
  const u32 g = call_from<self, at::it_8026F5C8>(cpu, {dropper, k, point});
  if (g == 0) return;
  if (keep == 0) launch_into<self>(cpu, g, v);
  copy_words(cpu, gobj_user_data(cpu, g) + it::vel, v, 12);
  cpu.regs.gpr[3] = g;
}

void it_8026F7C8(Cpu& cpu) {
  constexpr u32 self = at::it_8026F7C8;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 point = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4];
  const u32 keep = cpu.regs.gpr[5];
  if (call_from<self, at::gm_8016B238>(cpu) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 k = call_from<self, at::it_8026C75C>(cpu, {at::it_804A0E50});
  if (k == 0xFFFFFFFF) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 g = call_from<self, at::it_8026F5C8>(cpu, {0, k, point});
  if (g == 0) return;
  const u32 item = gobj_user_data(cpu, g);
  if (keep == 0) launch_into<self>(cpu, g, v);
  copy_words(cpu, item + it::vel, v, 12);
  call_from<self, at::it_80274ED8>(cpu);
  cpu.regs.gpr[3] = g;
}

void it_8026F8B4(Cpu& cpu) {
  constexpr u32 self = at::it_8026F8B4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 dropper = cpu.regs.gpr[3];
  const u32 point = cpu.regs.gpr[4];
  const u32 v = cpu.regs.gpr[5];
  const u32 keep = cpu.regs.gpr[6];
  if (call_from<self, at::gm_8016B0B4>(cpu) == 0 ||
      call_from<self, at::TUL_Randi, 0>(cpu, {word(cpu, common_data(cpu) + 0x138)}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 drawn = call_from<self, at::TUL_Randi, 1>(cpu, {word(cpu, common_data(cpu) + 0x13C)});
  const u32 count = drawn + word(cpu, common_data(cpu) + 0x140);
  if (keep == 0) {
    store_f32(cpu, v, launch_x<self>(cpu));
    set_word(cpu, v + 4, word(cpu, common_data(cpu) + 0x144));
    store_f32(cpu, v + 8, zero_init(cpu));
  }
  call_from<self, at::it_802E5F00>(cpu, {dropper, point, v, count});
  cpu.regs.gpr[3] = 1;
}

constexpr game::Port kPorts[] = {
    {at::it_8026F3AC, it_8026F3AC, rk::r3}, {at::it_8026F3D4, it_8026F3D4, rk::r3},
    {at::it_8026F53C, it_8026F53C, rk::none}, {at::it_8026F5C8, it_8026F5C8, rk::r3},
    {at::it_8026F6BC, it_8026F6BC, rk::r3}, {at::it_8026F7C8, it_8026F7C8, rk::r3},
    {at::it_8026F8B4, it_8026F8B4, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_itdrop
