// The repeat-hit tracker: the one victim a fighter keeps hitting with the
// same attack, the count of those hits, and the push along the ground that
// enough of them start.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_ft_0763 {
namespace {

namespace at {
// Counts how often a fighter lands the same attack on one victim and slides the attacker back
// along the floor once the count is high enough. Direct hits enter through ftColl_80076444 and
// item hits through ftColl_8007646C; both end in ftColl_800763C0, which keeps the count and arms
// the push countdown. ftColl_80076528 spends that countdown, ftColl_800764DC drops a victim whose
// time is up, and ftColl_800765AC removes a departing object from all trackers.
constexpr u32 ftColl_800763C0 = 0x800763C0;
constexpr u32 ftColl_80076444 = 0x80076444;
constexpr u32 ftColl_8007646C = 0x8007646C;
constexpr u32 ftColl_800764DC = 0x800764DC;
constexpr u32 ftColl_80076528 = 0x80076528;
constexpr u32 ftColl_800765AC = 0x800765AC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 itGetOwner = 0x8026BC78;
constexpr u32 itGetAttackId = 0x8026BC84;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace f = fighter;

// The tracker's fields on the attacking fighter.
constexpr u32 last_attack_id = f::x208C;    // u32
constexpr u32 repeat_count = f::x2090;      // u16
constexpr u32 push_countdown = f::x2092;    // u16
constexpr u32 tracked_victim = f::x2094;    // GObj
constexpr u32 victim_countdown = f::x2098;  // u16
// This bit is tested on the victim, not on the attacker who holds the tracker.
constexpr FlagBit keeps_tracking{0x221C, 0x02};

// ftCommonData
constexpr u32 push_start_count = 0x4C4;   // s32
constexpr u32 strong_push_count = 0x4C8;  // s32
constexpr u32 push_step = 0x4D0;          // f32
constexpr u32 strong_push_step = 0x4D4;   // f32
constexpr u32 push_frames = 0x4D8;        // u32

constexpr u32 kNoAttack = 1;
constexpr u32 kFighterList = 0x20;  // word 8 of the p-link heads

void ftColl_800763C0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 attacker = r.gpr[3];
  const u32 victim = r.gpr[4];
  const u32 attack = r.gpr[5];
  if (attacker == victim) return;
  const u32 fp = gobj_user_data(cpu, attacker);
  const u32 tracked = rt::read32(cpu, fp + tracked_victim);
  // The first hit on a new victim counts as 1. While a victim is tracked, hits on others change
  // nothing.
  if (tracked == 0) {
    rt::write32(cpu, fp + last_attack_id, attack);
    rt::write16(cpu, fp + repeat_count, 1);
    rt::write32(cpu, fp + tracked_victim, victim);
    return;
  }
  if (tracked != victim) return;
  // A change of attack sets the count to 0, not 1, so with a start count of 3 a fresh victim needs
  // three equal hits and a switched attack four. Id 1 lands here each time and never builds up a
  // count.
  if (attack == kNoAttack || attack != rt::read32(cpu, fp + last_attack_id)) {
    rt::write16(cpu, fp + repeat_count, 0);
    rt::write32(cpu, fp + last_attack_id, attack);
    return;
  }
  rt::write16(cpu, fp + repeat_count, u16(rt::read16(cpu, fp + repeat_count) + 1));
  const u32 count = rt::read16(cpu, fp + repeat_count);
  // Each further hit at or above the start count sets the countdown anew, so the push lasts while
  // the hits go on.
  if (i32(ft_common_word(cpu, push_start_count)) <= i32(count))
    rt::write16(cpu, fp + push_countdown, u16(ft_common_word(cpu, push_frames)));
}

void ftColl_80076444(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The attacker in r3 and the victim in r4 pass through unchanged; only the attack id has to be
  // added.
  cpu.regs.gpr[5] = rt::read32(cpu, fp + f::stale_attack_id);
  call_from<at::ftColl_80076444, at::ftColl_800763C0>(cpu);
}

void ftColl_8007646C(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007646C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 item = cpu.regs.gpr[3];
  const u32 victim = cpu.regs.gpr[4];
  const u32 owner = call_from<self, at::itGetOwner>(cpu, {item});
  const u32 attack = call_from<self, at::itGetAttackId>(cpu, {item});
  // The hit is credited to the item's owner, and only a fighter has the fields the tracker writes.
  if (call_from<self, at::ftLib_IsFighter>(cpu, {owner}) != 0)
    call_from<self, at::ftColl_800763C0>(cpu, {owner, victim, attack});
}

void ftColl_800764DC(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u16 countdown = rt::read16(cpu, fp + victim_countdown);
  if (countdown != 0) rt::write16(cpu, fp + victim_countdown, u16(countdown - 1));
  const u32 tracked = rt::read32(cpu, fp + tracked_victim);
  if (tracked == 0) return;
  const u32 vp = gobj_user_data(cpu, tracked);
  if (flag(cpu, vp, keeps_tracking)) return;
  // The countdown that matters is the victim's own, lowered when this routine runs for the victim.
  // The attacker's, lowered above, concerns only those tracking the attacker.
  if (rt::read16(cpu, vp + victim_countdown) == 0) rt::write32(cpu, fp + tracked_victim, 0);
}

void ftColl_80076528(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const i16 countdown = i16(rt::read16(cpu, fp + push_countdown));
  if (countdown == 0) return;
  // The countdown is lowered before the checks, so frames spent held or airborne use up the push
  // without moving the fighter.
  rt::write16(cpu, fp + push_countdown, u16(countdown - 1));
  if (rt::read32(cpu, fp + f::grab_holder) != 0) return;
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) return;
  const u32 count = rt::read16(cpu, fp + repeat_count);
  const u32 step = i32(count) < i32(ft_common_word(cpu, strong_push_count)) ? push_step : strong_push_step;
  const f64 s = ppc::fmuls(f32_at(cpu, fp + f::facing_dir), ft_common_f32(cpu, step));
  const u32 normal = fp + f::coll_floor_normal;
  // The step runs along the floor, against the facing. On a flat floor with normal (0, 1), facing
  // 1.0 and step 0.5, x falls from 10.0 to 9.5 and y stays. With normal (-0.6, 0.8), x falls by
  // 0.4 and y by 0.3.
  store_f32(cpu, fp + f::cur_pos, ppc::fnmsubs(f32_at(cpu, normal + 4), s, f32_at(cpu, fp + f::cur_pos)));
  store_f32(cpu, fp + f::cur_pos + 4,
            ppc::fnmsubs(ppc::fneg(f32_at(cpu, normal)), s, f32_at(cpu, fp + f::cur_pos + 4)));
}

// Must run before the object's memory is reused, or a tracker would follow a stale pointer.
// Clearing the victim is enough, since the next first hit overwrites the id and the count.
void ftColl_800765AC(Cpu& cpu) {
  const u32 gone = cpu.regs.gpr[3];
  for (u32 g = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kFighterList); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    const u32 fp = gobj_user_data(cpu, g);
    if (rt::read32(cpu, fp + tracked_victim) == gone) rt::write32(cpu, fp + tracked_victim, 0);
  }
}

constexpr game::Port kPorts[] = {
    {at::ftColl_800763C0, ftColl_800763C0, rt::return_kind::none},
    {at::ftColl_80076444, ftColl_80076444, rt::return_kind::none},
    {at::ftColl_8007646C, ftColl_8007646C, rt::return_kind::none},
    {at::ftColl_800764DC, ftColl_800764DC, rt::return_kind::none},
    {at::ftColl_80076528, ftColl_80076528, rt::return_kind::none},
    {at::ftColl_800765AC, ftColl_800765AC, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0763
