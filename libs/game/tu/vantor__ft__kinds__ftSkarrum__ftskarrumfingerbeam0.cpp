// The second boss kind's finger bombs (state 361): its entry and the
// per-frame callback that turns each finger flag the animation raises into a
// bomb at that finger, with a sound.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/float_call.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumfingerbeam0 {
namespace {

namespace at {
// Drops bombs from four fingers during motion state 361, driven by four flag words that start at
// script_var0. The entry clears the flags and installs fn_801588B8 as the callback that polls
// them. On each call that function visits all four fingers, and for a raised flag it finds the
// joint, creates the bomb, clears the flag and plays the sound.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 fn_801587B0 = 0x801587B0;
constexpr u32 ftSr_FingerBeamStart_Anim = 0x80158814;
constexpr u32 ftSr_FingerBeamStart_IASA = 0x80158850;
constexpr u32 ftSr_FingerBeamStart_Phys = 0x80158894;
constexpr u32 ftSr_FingerBeamStart_Coll = 0x801588B4;
constexpr u32 fn_801588B8 = 0x801588B8;
constexpr u32 it_802F0F6C = 0x802F0F6C;
}  // namespace at

constexpr u32 kBombState = 361;
constexpr u32 kFingers = 4;
constexpr u32 kBombKind = 129;
constexpr u32 kBombSound = 320003;
constexpr u32 kSoundVolume = 127;
constexpr u32 kSoundPan = 64;
// The finger joints' words in the parts table.
constexpr u32 kFingerJoints[kFingers] = {0xB0, 0x100, 0x150, 0x1A0};
// In the bomb callback's frame: the bomb point and the finger's position.
constexpr u32 kBombPointSlot = 0x1C;
// The finger's position takes 12 bytes, from 0x10 up to 0x1C, and so ends exactly where the bomb
// point begins.
constexpr u32 kFingerPosSlot = 0x10;

void fn_801587B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kBombState, 0);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Other states use script_var0 too, finger gun 1 among them, and a nonzero word left behind
  // would drop a bomb on the first callback.
  for (u32 i = 0; i < kFingers; ++i) set_word(cpu, fp + fighter::script_var0 + 4 * i, 0);
  set_word(cpu, fp + fighter::cb_coll_pos, at::fn_801588B8);
}

void fn_801588B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 bomb_point = sp + kBombPointSlot;
  const u32 finger_pos = sp + kFingerPosSlot;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = boss_states::boss_attributes(cpu, fp);
  // The flags are independent, so one call can drop up to four bombs, always in finger order.
  for (u32 i = 0; i < kFingers; ++i) {
    const u32 flag = fp + fighter::script_var0 + 4 * i;
    if (word(cpu, flag) == 0) continue;
    // Two loads: the first gets the parts table's address from the fighter, the second the joint
    // at that finger's byte offset, 0x100 for finger 1.
    const u32 joint = word(cpu, word(cpu, fp + fighter::parts) + kFingerJoints[i]);
    call_at_site(cpu, at::lb_8000B1CC, i, {joint, 0, bomb_point});
    // The copy has to come before the offsets are added, so that the item call gets both the
    // untouched joint position and the shifted bomb point.
    rt::guest_memmove(cpu, finger_pos, bomb_point, 12);
    // Offsets are x and y pairs of 8 bytes, so finger 2 reads at bomb_offsets + 16. The z stays
    // the joint's, and the x offset is added unchanged whichever way the boss faces.
    const u32 offset = attrs + skarrum_attributes::bomb_offsets + 8 * i;
    store_f32(cpu, bomb_point, ppc::fadds(f32_at(cpu, bomb_point), f32_at(cpu, offset)));
    store_f32(cpu, bomb_point + 4, ppc::fadds(f32_at(cpu, bomb_point + 4), f32_at(cpu, offset + 4)));
    call_with_floats(cpu, at::it_802F0F6C, {gobj, bomb_point, finger_pos, kBombKind},
                     {f32_at(cpu, fp + fighter::facing_dir)}, i);
    // Uses up the flag; left set, it would drop another bomb on every later call.
    set_word(cpu, flag, 0);
    call_at_site(cpu, at::ft_PlaySFX, i, {fp, kBombSound, kSoundVolume, kSoundPan});
  }
}

constexpr game::Port kPorts[] = {
    {at::fn_801587B0, fn_801587B0, rt::return_kind::none},
    {at::ftSr_FingerBeamStart_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_FingerBeamStart_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_FingerBeamStart_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_FingerBeamStart_Coll, rt::empty_port, rt::return_kind::none},
    {at::fn_801588B8, fn_801588B8, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumfingerbeam0
