// A fighter swallowed by the swallowing enemy: taken from what it was doing,
// hidden and carried at the enemy's position, immune to grabs, struggling
// against an escape timer that it reports once to the enemy; hurt by the
// enemy while inside and spat out with a hit.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/forced_state_clean_up.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/hold_duration.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ftCo_800C78B0 {
namespace {

namespace at {
// Carries a swallowed fighter inside its enemy and later puts it back into the world with a hit.
// ftCo_800C78B0 enters state 334, stores the enemy at 0x2340 and installs the callbacks; the Anim
// port runs the escape timer and fn_800C7AE0 has the position refreshed from the enemy.
// ftCo_800C7B0C places the fighter again and feeds a hit through the damage routines, while
// ftCo_800C7C60 deals damage alone. The state stays in force after the timer runs out: the enemy
// is only told of it.
constexpr u32 ftCo_800C78B0 = 0x800C78B0;
constexpr u32 ftCo_800C7A30 = 0x800C7A30;
constexpr u32 ftCo_CaptureWembel_Anim = 0x800C7A58;
constexpr u32 ftCo_CaptureWembel_IASA = 0x800C7AD4;
constexpr u32 ftCo_CaptureWembel_Phys = 0x800C7AD8;
constexpr u32 ftCo_CaptureWembel_Coll = 0x800C7ADC;
constexpr u32 fn_800C7AE0 = 0x800C7AE0;
constexpr u32 ftCo_800C7B0C = 0x800C7B0C;
constexpr u32 ftCo_800C7C60 = 0x800C7C60;

constexpr u32 lbColl_80008D30 = 0x80008D30;
constexpr u32 mpColl_80043670 = 0x80043670;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 Fighter_UnkTakeDamage_8006CC30 = 0x8006CC30;
constexpr u32 Fighter_TakeDamage_8006CC7C = 0x8006CC7C;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftColl_800788D4 = 0x800788D4;
constexpr u32 ftColl_80079EA8 = 0x80079EA8;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCo_Damage_CalcKnockback = 0x8008D930;
constexpr u32 ftCo_8008E908 = 0x8008E908;
constexpr u32 fn_800C7890 = 0x800C7890;
constexpr u32 it_8026B294 = 0x8026B294;
constexpr u32 it_802DB9F4 = 0x802DB9F4;
constexpr u32 it_802DBA68 = 0x802DBA68;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

// State variables of the swallowed state.
constexpr u32 capture_enemy = 0x2340;    // u32 GObj
constexpr u32 capture_escaped = 0x2344;  // u32: 1 once the escape is reported

// ftCommonData
constexpr u32 escape_weights = 0x740;  // six singles, see hold_duration
constexpr u32 escape_decrease = 0x758;
constexpr u32 escape_per_mash = 0x75C;

// CollData, inside the Fighter at coll_data.
constexpr u32 coll_position = 0x4;
// The collision data keeps two positions, and ftCo_800C7B0C fills both, each from its own
// argument.
constexpr u32 coll_saved_position = 0x1C;

// The release capsule, a HitCapsule built in the frame.
constexpr u32 kCapsuleSlot = 0x20;
constexpr u32 capsule_word_8 = 0x8;
constexpr u32 capsule_damage = 0xC;
constexpr u32 capsule_attribute = 0x30;

constexpr u32 kSwallowed = 334;
constexpr u32 kSwallowedFlags = 0x1080;
constexpr u32 kHurtIntangible = 2;
constexpr u32 hurt_state = f::x1988;
constexpr FlagBit no_surface_step = f::state_flag_l;  // +0x221D 0x04

void ftCo_800C78B0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C78B0;
  rt::Regs& r = cpu.regs;
  // The enemy arrives in r4 and is saved here, because the clean-up and the state change below
  // reuse the argument registers.
  const u32 gobj = r.gpr[3], enemy = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  clean_up_for_forced_state<self>(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kSwallowed, kSwallowedFlags);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // The accessory callback stands in for movement, since the physics and collision ports of this
  // state are empty.
  rt::write32(cpu, fp + f::cb_accessory, at::fn_800C7AE0);
  // fn_800C7890 does no more than forward to ftCo_800C7A30, so both slots end in the same notice
  // to the enemy.
  rt::write32(cpu, fp + f::x21E4, at::fn_800C7890);
  rt::write32(cpu, fp + f::x21DC, at::ftCo_800C7A30);
  set_flag(cpu, fp, no_surface_step, true);
  rt::write32(cpu, fp + capture_enemy, enemy);
  // State variables share their storage between states; the lying states keep a byte at this
  // offset. A leftover nonzero value would read as an escape already reported.
  rt::write32(cpu, fp + capture_escaped, 0);
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  // The escape time goes to ftCommon_InitGrab in f1. The integer beside it is 0 here, where the
  // seized state passes 1.
  set_fpr(r, 1, hold_duration<self>(cpu, fp, escape_weights));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  rt::write32(cpu, fp + hurt_state, kHurtIntangible);
  set_flag(cpu, fp, f::is_hidden, true);
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, capture_entry::kAllGrabKinds});
}

void ftCo_800C7A30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<at::ftCo_800C7A30, at::it_802DBA68>(cpu, {rt::read32(cpu, fp + capture_enemy)});
}

void ftCo_CaptureWembel_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CaptureWembel_Anim;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const u32 timer = fp + f::grab_mash_timer;
  // The fixed decrease comes first and the mashing second, both on the same timer word. The timer
  // is then read again from memory, so mashing can end the hold in the same frame.
  store_f32(cpu, timer, ppc::fsubs(f32_at(cpu, timer), ft_common_f32(cpu, escape_decrease)));
  set_fpr(r, 1, ft_common_f32(cpu, escape_per_mash));
  call_from<self, at::ftCommon_GrabMash>(cpu, {fp});
  // The timer goes on falling after it has passed zero, so the word at 0x2344 is what keeps the
  // report to one. With 1.0 left and a decrease of 1.0, the timer reaches 0.0 and the report goes
  // out without any mashing.
  if (rt::read32(cpu, fp + capture_escaped) != 0 || !fcmp_less_or_equal(r, f32_at(cpu, timer), 0.0)) return;
  call_from<self, at::it_802DB9F4>(cpu, {rt::read32(cpu, fp + capture_enemy)});
  rt::write32(cpu, fp + capture_escaped, 1);
}

// The enemy's object and the address of the fighter's cur_pos are passed on, so the callee can
// write the position in place.
void fn_800C7AE0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<at::fn_800C7AE0, at::it_8026B294>(cpu, {rt::read32(cpu, fp + capture_enemy), fp + f::cur_pos});
}

void ftCo_800C7B0C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C7B0C;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], position = r.gpr[4], saved_position = r.gpr[5], hit = r.gpr[6];
  // The launch angle comes in f1, which the calls below may overwrite, so it is saved before the
  // first of them.
  f64 angle = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 384);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 coll = fp + f::coll_data, capsule = r.gpr[1] + kCapsuleSlot;
  // The saved position goes in before the first collision call and the new one before the second,
  // because each call works on the block as it stands.
  copy_words(cpu, coll + coll_saved_position, saved_position, 12);
  call_from<self, at::mpColl_80043670>(cpu, {coll});
  copy_words(cpu, coll + coll_position, position, 12);
  call_from<self, at::mpColl_800471F8>(cpu, {coll});
  // The position is taken back from the collision data and not from the argument, so a correction
  // made by the collision call is kept.
  copy_words(cpu, fp + f::cur_pos, coll + coll_position, 12);
  // The capsule is built in this frame, and its words at 0x8, 0xC and 0x30 are read below. They
  // hold nothing usable until this call has filled them.
  call_from<self, at::lbColl_80008D30>(cpu, {capsule, hit});
  call_from<self, at::ftColl_800788D4>(cpu, {gobj});
  if (fcmp_less(r, angle, 0.0)) angle = ppc::fadds(angle, 360.0);
  // A negative angle has just been raised by a full turn, so -30 becomes 330. Facing zero or above
  // then mirrors it: 45 becomes 135 and 330 becomes -150, so the stored angle can be negative.
  if (!fcmp_less(r, f32_at(cpu, fp + f::facing_dir), 0.0)) angle = ppc::fsubs(180.0, angle);
  call_from<self, at::ftColl_80079EA8>(cpu, {fp, capsule, rt::read32(cpu, capsule + capsule_word_8)});
  // The knockback is returned in f1 and must be stored before anything else uses that register.
  store_f32(cpu, fp + f::hit_knockback, r.fpr[1].ps0);
  rt::write32(cpu, fp + f::hit_angle, u32(float_to_int<self>(cpu, 0, angle)));
  store_f32(cpu, fp + f::damage_direction, f32_at(cpu, fp + f::facing_dir));
  rt::write32(cpu, fp + f::hit_state_column, 0);
  copy_words(cpu, fp + f::damage_pos, fp + f::cur_pos, 12);
  rt::write32(cpu, fp + f::hit_attribute, rt::read32(cpu, capsule + capsule_attribute));
  // The damage comes from the capsule's own field. It is applied before ftCo_Damage_CalcKnockback
  // runs, so that routine sees the fighter with the damage taken.
  set_fpr(r, 1, f32_at(cpu, capsule + capsule_damage));
  call_from<self, at::Fighter_UnkTakeDamage_8006CC30>(cpu, {fp});
  call_from<self, at::ftCo_Damage_CalcKnockback>(cpu, {fp});
  set_fpr(r, 1, 0.0);
  call_from<self, at::ftCo_8008E908>(cpu, {gobj});
}

void ftCo_800C7C60(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C7C60;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], damage = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The integer damage is converted and rounded to single precision, so 3 becomes 3.0. Above
  // 16777216 not every integer survives the rounding.
  set_fpr(r, 1, ppc::frsp(int_to_float<self>(cpu, 0, damage, true)));
  call_from<self, at::Fighter_TakeDamage_8006CC7C>(cpu, {gobj_user_data(cpu, gobj)});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800C78B0, ftCo_800C78B0, rt::return_kind::none},
    {at::ftCo_800C7A30, ftCo_800C7A30, rt::return_kind::none},
    {at::ftCo_CaptureWembel_Anim, ftCo_CaptureWembel_Anim, rt::return_kind::none},
    {at::ftCo_CaptureWembel_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWembel_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureWembel_Coll, rt::empty_port, rt::return_kind::none},
    {at::fn_800C7AE0, fn_800C7AE0, rt::return_kind::none},
    {at::ftCo_800C7B0C, ftCo_800C7B0C, rt::return_kind::none},
    {at::ftCo_800C7C60, ftCo_800C7C60, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftCo_800C78B0
