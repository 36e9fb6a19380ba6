// The fighter's two coin spheres: set up at spawn, placed each frame in coin
// mode and tested against every coin on the frames of the fighter's parity;
// a touched coin adds its value to the player's coins and is removed.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/swept_sphere.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ft_07C6 {
namespace {

namespace at {
// Keeps two spheres in the fighter record and sweeps them against the coins in the item list.
// Set-up reads each sphere's bone, offset and radius from the kind data, and the frame step later
// moves the spheres by the same descriptors. The frame step must run before the test for the sweep
// to cover the current frame's motion. Both do nothing while gm_8016B0B4 answers 0, though set-up
// does not ask it. Sphere positions are flattened to z 0 after each placement.
constexpr u32 ft_8007C630 = 0x8007C630;
constexpr u32 ft_8007C6DC = 0x8007C6DC;
constexpr u32 ft_8007C77C = 0x8007C77C;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 gm_8016B0B4 = 0x8016B0B4;
constexpr u32 gm_801A4BB8 = 0x801A4BB8;
constexpr u32 ftColl_8007B868 = 0x8007B868;
constexpr u32 ftLib_IsSamePlayer = 0x80086FD4;
constexpr u32 lbColl_80007B78 = 0x80007B78;
constexpr u32 it_802E5EF4 = 0x802E5EF4;
constexpr u32 Player_GetCoins = 0x80033D60;
constexpr u32 Player_SetCoins = 0x80033DD0;
constexpr u32 Player_GetTotalCoins = 0x80033E4C;
constexpr u32 Player_SetTotalCoins = 0x80033EBC;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace f = fighter;
namespace sphere = swept_sphere;

// The coin item's fields.
namespace coin {
constexpr u32 gobj = 0x04;
constexpr u32 kind = 0x10;
constexpr u32 scale = 0x38;
constexpr u32 owner = 0x518;
constexpr u32 collect_flags = 0xDEC;  // 0x80 by other players, 0x40 by the owner's
constexpr u32 sphere = 0xDF0;
constexpr u32 effect_pos = 0xE10;
constexpr u32 kKind = 158;
}  // namespace coin

constexpr u32 kDescSize = 20;  // bone index, Vec3 offset, radius
// A byte offset into the table of list heads: with 4-byte pointers, 0x24 is index 9.
constexpr u32 kItemLink = 0x24;
constexpr u32 kNoTest = 2;
constexpr u32 kCoinSound = 147;
constexpr u32 kCoinEffect = 1074;
// The bit pattern of the single 1.0, for storing through an integer write.
constexpr u32 kOne = 0x3F800000;

u32 sphere_at(u32 fp, u32 i) { return fp + f::coin_spheres + sphere::kSize * i; }
// Descriptors lie back to back, so sphere 1's starts 20 bytes after sphere 0's.
u32 desc_at(Cpu& cpu, u32 fp, u32 i) { return rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 0x38) + kDescSize * i; }

template <u32 Caller, u32 K>
void place_sphere(Cpu& cpu, u32 s, u32 d) {
  // d + 4 steps over the bone index to the offset vector.
  call_from<Caller, at::lb_8000B1CC, K>(cpu, {rt::read32(cpu, s + sphere::jobj), d + 4, s + sphere::pos});
}

void ft_8007C630(Cpu& cpu) {
  constexpr u32 self = at::ft_8007C630;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const auto setup = [&]<u32 I>() {
    const u32 d = desc_at(cpu, fp, I);
    const u32 s = sphere_at(fp, I);
    rt::write32(cpu, s + sphere::jobj, rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * rt::read32(cpu, d)));
    store_f32(cpu, s + sphere::radius, f32_at(cpu, d + 0x10));
    place_sphere<self, I>(cpu, s, d);
    // z is cleared before the copy, so the previous position is flat too and the first sweep has
    // no length.
    rt::write32(cpu, s + sphere::pos + 8, 0);
    copy_words(cpu, s + sphere::prev_pos, s + sphere::pos, 12);
  };
  setup.template operator()<0>();
  setup.template operator()<1>();
}

void ft_8007C6DC(Cpu& cpu) {
  constexpr u32 self = at::ft_8007C6DC;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (call_from<self, at::gm_8016B0B4>(cpu) == 0) return;
  const auto move = [&]<u32 I>() {
    const u32 s = sphere_at(fp, I);
    // The old position must be saved before placing overwrites it.
    copy_words(cpu, s + sphere::prev_pos, s + sphere::pos, 12);
    place_sphere<self, I>(cpu, s, desc_at(cpu, fp, I));
    rt::write32(cpu, s + sphere::pos + 8, 0);
  };
  move.template operator()<0>();
  move.template operator()<1>();
}

void ft_8007C77C(Cpu& cpu) {
  constexpr u32 self = at::ft_8007C77C;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::gm_8016B0B4>(cpu) == 0) return;
  const u32 parity = call_from<self, at::gm_801A4BB8>(cpu) & 1;
  // Slot and frame value must agree in their lowest bit: slot 1 is skipped when the value is even
  // and tested when it is odd, so slots 0 and 1 take turns. The outcome stays in the fighter's
  // flag.
  set_flag(cpu, fp, f::coin_skip_frame, (parity ^ (rt::read8(cpu, fp + f::player_slot) & 1)) != 0);
  if (flag(cpu, fp, f::coin_skip_frame)) return;
  if (call_from<self, at::ftColl_8007B868>(cpu, {gobj}) == kNoTest) return;
  const auto touches = [&]<u32 I>(u32 it) {
    // The scales follow the order of the spheres in the call, the coin's first.
    cpu.regs.fpr[1].ps0 = f32_at(cpu, it + coin::scale);
    cpu.regs.fpr[2].ps0 = f32_at(cpu, fp + f::scale);
    return call_from<self, at::lbColl_80007B78, I>(cpu, {it + coin::sphere, sphere_at(fp, I)}) != 0;
  };
  const auto slot = [&] { return u32(rt::read8(cpu, fp + f::player_slot)); };
  u32 next = 0;
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kItemLink); g != 0; g = next) {
    // Read ahead, because the coin may be removed at the end of the pass and its link with it.
    next = rt::read32(cpu, g + tul_gobj::p_next);
    const u32 it = gobj_user_data(cpu, g);
    if (rt::read32(cpu, it + coin::kind) != coin::kKind) continue;
    const bool own = call_from<self, at::ftLib_IsSamePlayer>(cpu, {gobj, rt::read32(cpu, it + coin::owner)}) != 0;
    // The two bits are independent: a coin with only 0x80 set can be taken by other players but
    // not by its owner.
    if ((rt::read8(cpu, it + coin::collect_flags) & (own ? 0x40 : 0x80)) == 0) continue;
    // The second sphere is tried only when the first misses, so a coin touching both still counts
    // once.
    if (!touches.template operator()<0>(it) && !touches.template operator()<1>(it)) continue;
    const u32 value = call_from<self, at::it_802E5EF4>(cpu, {rt::read32(cpu, it + coin::gobj)});
    const u32 coins = call_from<self, at::Player_GetCoins>(cpu, {slot()});
    call_from<self, at::Player_SetCoins>(cpu, {slot(), coins + value});
    const u32 total = call_from<self, at::Player_GetTotalCoins>(cpu, {slot()});
    // The same value goes to both counters: a coin worth 5 turns 10 and 40 into 15 and 45.
    call_from<self, at::Player_SetTotalCoins>(cpu, {slot(), total + value});
    call_from<self, at::lbAudioAx_80023870>(cpu, {kCoinSound, 127, 64, 26});
    // The effect call takes the scale by address, so it needs a place in guest memory; this one
    // lies inside the 80-byte frame entered above.
    const u32 scale_slot = cpu.regs.gpr[1] + 0x18;
    rt::write32(cpu, scale_slot, kOne);
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn>(cpu, {kCoinEffect, 0, it + coin::effect_pos, scale_slot});
    // Removal comes last, as the value and the effect position are read from the coin's record
    // before it.
    call_from<self, at::Item_8026A8EC>(cpu, {rt::read32(cpu, it + coin::gobj)});
  }
}

constexpr game::Port kPorts[] = {
    {at::ft_8007C630, ft_8007C630, rt::return_kind::none},
    {at::ft_8007C6DC, ft_8007C6DC, rt::return_kind::none},
    {at::ft_8007C77C, ft_8007C77C, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_07C6
