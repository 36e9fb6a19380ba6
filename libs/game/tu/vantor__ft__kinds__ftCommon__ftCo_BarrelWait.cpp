// The stage's barrel cannon: the fighter waits inside, kept at the barrel's
// position by the stage, asks the stage to fire with a button, and is
// launched from the exit into its knockback with the hit's damage added.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/barrel_launch.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_BarrelWait {
namespace {

namespace at {
constexpr u32 ftCo_8009EB18 = 0x8009EB18;
constexpr u32 ftCo_BarrelWait_Anim = 0x8009EC08;
constexpr u32 ftCo_BarrelWait_IASA = 0x8009EC0C;
constexpr u32 ftCo_BarrelWait_Phys = 0x8009EC3C;
constexpr u32 ftCo_BarrelWait_Coll = 0x8009EC40;
constexpr u32 ftCo_8009EC44 = 0x8009EC44;
constexpr u32 ftCo_8009EC70 = 0x8009EC70;

constexpr u32 lbColl_80008D30 = 0x80008D30;
constexpr u32 mpColl_80043680 = 0x80043680;
constexpr u32 Fighter_UnkTakeDamage_8006CC30 = 0x8006CC30;
constexpr u32 ftCamera_80076064 = 0x80076064;
constexpr u32 ftColl_800788D4 = 0x800788D4;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftCo_8008DCE0 = 0x8008DCE0;
constexpr u32 ftCo_8009EAF8 = 0x8009EAF8;
constexpr u32 Ground_801C4DA0 = 0x801C4DA0;
constexpr u32 Ground_801C4DD0 = 0x801C4DD0;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

// The device test in the burial unit compares against the same number as kBarrelState to refuse a
// fighter who is already inside; the two must stay equal.
constexpr u32 kInStageBarrel = 293;
constexpr u32 kFireButtons = 0x0300;
constexpr u32 kAllStateMask = 511;
constexpr u32 kBarrelEntered = 2;
constexpr u32 kKnockbackReaction = 91;

// ftCommonData: the camera box while inside, and the cooldown after launch.
constexpr u32 cd_barrel_camera_a = 0x4DC;  // 8 bytes
// Follows directly on the first block: 0x4DC + 8 = 0x4E4. The destinations in the camera box
// adjoin in the same way, 0x40 + 8 = 0x48.
constexpr u32 cd_barrel_camera_b = 0x4E4;  // 12 bytes
constexpr u32 cd_barrel_cooldown = 0x5E0;
constexpr u32 camera_box_a = 0x40;
constexpr u32 camera_box_b = 0x48;

constexpr FlagBit hidden = f::is_hidden;  // +0x221E 0x80

// Reached for device type 2 through ftCo_800C0874. Unlike the item barrel, no barrel pointer or
// countdown is kept in the Fighter, because the stage owns the cannon and is asked directly.
void ftCo_8009EB18(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009EB18;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  barrel::enter_barrel_state<self>(cpu, gobj, kInStageBarrel);
  rt::write32(cpu, fp + f::x21E4, at::ftCo_8009EAF8);
  rt::write32(cpu, fp + f::cb_accessory, at::ftCo_8009EC44);
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  rt::write32(cpu, fp + f::x1988, kBarrelEntered);
  set_flag(cpu, fp, hidden, true);
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kAllStateMask});
  const u32 cd = ft_common_data_address(cpu);
  const u32 box = rt::read32(cpu, fp + f::camera_box);
  // Replaces 20 bytes of the fighter's camera box with the common data's values, copied as words
  // so the bits arrive unchanged.
  copy_words(cpu, box + camera_box_a, cd + cd_barrel_camera_a, 8);
  copy_words(cpu, box + camera_box_b, cd + cd_barrel_camera_b, 12);
  call_from<self, at::ftCommon_8007EFC0>(cpu, {fp, 1});
}

// There is no lock-out here: a press counts from the first call. The request goes to the stage
// without naming a fighter, and the launch itself is done by ftCo_8009EC70.
void ftCo_BarrelWait_IASA(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  if (rt::read32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::buttons_pressed) & kFireButtons)
    call_from<at::ftCo_BarrelWait_IASA, at::Ground_801C4DD0>(cpu);
}

void ftCo_8009EC44(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The stage gets the address of cur_pos to fill in, and a second address inside this frame whose
  // contents are not read back here.
  call_from<at::ftCo_8009EC44, at::Ground_801C4DA0>(cpu, {fp + f::cur_pos, cpu.regs.gpr[1] + 0x10});
}

// r3 is the fighter, r4 the exit point, r5 the hit description and f1 the launch angle in degrees.
void ftCo_8009EC70(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009EC70;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], exit = r.gpr[4], description = r.gpr[5];
  const f64 degrees = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 368);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 hit = r.gpr[1] + 0x1C;
  // Once the launch leaves state 293, this cooldown is what makes ftCo_800C0A28 refuse the barrel
  // to the same fighter; ftCo_800C0A98 counts it down.
  rt::write32(cpu, fp + f::device_hit_cooldown, ft_common_word(cpu, cd_barrel_cooldown));
  // All three coordinates are taken as they are, without the camera bone correction and zero depth
  // of the item barrel. The collision data then gets the same point, so both agree before the
  // camera call.
  copy_words(cpu, fp + f::cur_pos, exit, 12);
  call_from<self, at::mpColl_80043680>(cpu, {fp + f::coll_data, exit});
  call_from<self, at::ftCamera_80076064>(cpu, {fp});
  call_from<self, at::lbColl_80008D30>(cpu, {hit, description});
  call_from<self, at::ftColl_800788D4>(cpu, {gobj});
  barrel::store_launch_hit<self>(cpu, fp, hit, degrees);
  // The damage is read from the hit that lbColl_80008D30 built on the stack, so it has to follow
  // that call. It goes in f1, the register for the float argument.
  set_fpr(r, 1, f32_at(cpu, hit + barrel::kHitCapsuleDamage));
  call_from<self, at::Fighter_UnkTakeDamage_8006CC30>(cpu, {fp});
  // f1 still belongs to the damage call, so it is loaded again for the knockback call.
  set_fpr(r, 1, 0.0);
  call_from<self, at::ftCo_8008DCE0>(cpu, {gobj, kKnockbackReaction});
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
// Animation, physics and collision are empty ports: while waiting, the fighter is driven by the
// input and accessory callbacks alone.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009EB18, ftCo_8009EB18, kNone},
    {at::ftCo_BarrelWait_Anim, rt::empty_port, kNone},
    {at::ftCo_BarrelWait_IASA, ftCo_BarrelWait_IASA, kNone},
    {at::ftCo_BarrelWait_Phys, rt::empty_port, kNone},
    {at::ftCo_BarrelWait_Coll, rt::empty_port, kNone},
    {at::ftCo_8009EC44, ftCo_8009EC44, kNone},
    {at::ftCo_8009EC70, ftCo_8009EC70, kNone},
};
// The build fails if a row breaks the ascending address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_BarrelWait
