// The item's toolbox for its four attack capsules and for the flags and
// fields that decide how the item takes part in hit detection: hurt mode,
// hit-interaction bits, the received-hit reset, capsule size and damage
// scaling, hand-placed capsules, and the queries over active capsules.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/hit_capsule.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_ithitbox {
namespace {

namespace at {
// As in the tables of registered routines elsewhere, these addresses key the rows of kPorts;
// it_802714C0, it_80272460, it_80274D04, it_80274D6C and __cvt_fp2unsigned are only called from
// here.
constexpr u32 it_802714C0 = 0x802714C0;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_80274D04 = 0x80274D04;
constexpr u32 it_80274D6C = 0x80274D6C;
constexpr u32 it_802753DC = 0x802753DC;
constexpr u32 it_80275414 = 0x80275414;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802754A4 = 0x802754A4;
constexpr u32 it_802754BC = 0x802754BC;
constexpr u32 it_802754D4 = 0x802754D4;
constexpr u32 it_80275504 = 0x80275504;
constexpr u32 it_80275534 = 0x80275534;
constexpr u32 it_80275594 = 0x80275594;
constexpr u32 it_802755C0 = 0x802755C0;
constexpr u32 it_80275640 = 0x80275640;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_8027570C = 0x8027570C;
constexpr u32 it_8027572C = 0x8027572C;
constexpr u32 it_8027574C = 0x8027574C;
constexpr u32 it_80275788 = 0x80275788;
constexpr u32 it_80275820 = 0x80275820;
constexpr u32 it_80275870 = 0x80275870;
constexpr u32 it_802758D4 = 0x802758D4;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace it = item;
namespace hc = hit_capsule;

// The floor of the strongest-damage query, a single of the game's data.
constexpr u32 kDamageFloor = 0x804DC734;
// The bit pattern of the single 1.0, so the fields can be written as plain words.
constexpr u32 kOne = 0x3F800000;
constexpr u32 kHurtModeUnhittable = 2;
constexpr u32 kStateSelfPlaced = 4;
// The offset counts from the start of a capsule, not of the item.
constexpr FlagBit kCapsuleFlag{0x40, 0x80};

// Reads the object from r3, so it must be called before anything overwrites that register.
u32 item_of(Cpu& cpu) { return gobj_user_data(cpu, cpu.regs.gpr[3]); }
// The index is not range-checked. Routines that take it from a register rely on the caller to keep
// it below kHitboxCount.
u32 capsule(u32 ip, u32 i) { return ip + it::hitboxes + i * it::kHitboxSize; }
// A state of zero means the capsule is unused; the loops below skip such capsules.
bool active(Cpu& cpu, u32 h) { return rt::read32(cpu, h + hc::state) != 0; }

// Each bit its own read-modify-write, in the order given.
template <u32 Byte, u8... Masks>
void flag_bits(Cpu& cpu, bool value) {
  const u32 ip = item_of(cpu);
  (set_flag(cpu, ip, FlagBit{Byte, Masks}, value), ...);
}
// Bits outside the listed masks keep their values. With masks 0x04, 0x01, 0x02, a byte of 0x00
// passes through 0x04 and 0x05 to 0x07.
template <u32 Byte, u8... Masks>
void set_bits(Cpu& cpu) {
  flag_bits<Byte, Masks...>(cpu, true);
}
template <u32 Byte, u8... Masks>
void clear_bits(Cpu& cpu) {
  flag_bits<Byte, Masks...>(cpu, false);
}

// Returns the hit results to their starting values: the damage and hit fields to zero, the three
// xC fields to 1.0, and the no-callback flag to clear. The capsules themselves are not touched.
void it_802753DC(Cpu& cpu) {
  const u32 ip = item_of(cpu);
  rt::write32(cpu, ip + it::dealt_damage, 0);
  rt::write32(cpu, ip + it::xC40, kOne);
  rt::write32(cpu, ip + it::xC44, kOne);
  rt::write32(cpu, ip + it::xC3C, kOne);
  rt::write32(cpu, ip + it::clank_damage, 0);
  rt::write32(cpu, ip + it::dealt_flag, 0);
  rt::write32(cpu, ip + it::shield_hit, 0);
  set_flag(cpu, ip, it::has_no_hit_callback, false);
}

// Replaces the radius of each active capsule with the value in f1, whatever it was before.
void it_80275534(Cpu& cpu) {
  const u32 ip = item_of(cpu);
  const f64 size = cpu.regs.fpr[1].ps0;
  for (u32 i = 0; i < it::kHitboxCount; ++i)
    if (active(cpu, capsule(ip, i))) store_f32(cpu, capsule(ip, i) + hc::radius, size);
}

// Multiplies the current radius, so repeated calls add up: 4.0 scaled twice by 1.5 gives 6.0 and
// then 9.0. The product is rounded to a single, and an inactive capsule is left alone.
void scale_radius(Cpu& cpu, u32 h, f64 factor) {
  if (active(cpu, h)) store_f32(cpu, h + hc::radius, ppc::fmuls(f32_at(cpu, h + hc::radius), factor));
}

void it_80275594(Cpu& cpu) { scale_radius(cpu, capsule(item_of(cpu), cpu.regs.gpr[4]), cpu.regs.fpr[1].ps0); }

void it_802755C0(Cpu& cpu) {
  const u32 ip = item_of(cpu);
  const f64 factor = cpu.regs.fpr[1].ps0;
  for (u32 i = 0; i < it::kHitboxCount; ++i) scale_radius(cpu, capsule(ip, i), factor);
}

void it_80275640(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  // The factor is saved first because f1 is reused below to pass each product to the conversion.
  const f64 factor = cpu.regs.fpr[1].ps0;
  for (u32 i = 0; i < it::kHitboxCount; ++i) {
    const u32 h = capsule(ip, i);
    if (!active(cpu, h)) continue;
    // The scaled damage becomes an unsigned whole number without its fraction, so 7.0 times 1.5
    // gives 10. it_80272460 receives that number along with the capsule and the object; nothing is
    // stored into the capsule here.
    set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, h + hc::damage), factor));
    const u32 damage = call_from<kBody, at::__cvt_fp2unsigned>(cpu);
    call_from<kBody, at::it_80272460>(cpu, {h, damage, gobj});
  }
}

void it_802756D0(Cpu& cpu) { rt::write32(cpu, item_of(cpu) + it::hurt_mode, kHurtModeUnhittable); }

// Clears the hurt mode that it_802756D0 sets. The field is written before it_802714C0 runs, so
// that call works with the cleared mode.
void it_802756E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  rt::write32(cpu, gobj_user_data(cpu, gobj) + it::hurt_mode, 0);
  call_from<kBody, at::it_802714C0>(cpu, {gobj});
}

void it_8027570C(Cpu& cpu) { set_flag(cpu, capsule(item_of(cpu), cpu.regs.gpr[4]), kCapsuleFlag, false); }
void it_8027572C(Cpu& cpu) { set_flag(cpu, capsule(item_of(cpu), cpu.regs.gpr[4]), kCapsuleFlag, true); }

void it_8027574C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Passes the address of the xB54 field inside the item, not its value.
  call_from<kBody, at::it_80274D04>(cpu, {gobj, gobj_user_data(cpu, gobj) + it::xB54});
  call_from<kBody, at::it_80274D6C>(cpu, {gobj});
}

// Switches active capsules to the hand-placed state and never wakes an inactive one. The started
// flag is set only if at least one capsule was active.
void it_80275788(Cpu& cpu) {
  const u32 ip = item_of(cpu);
  for (u32 i = 0; i < it::kHitboxCount; ++i) {
    const u32 h = capsule(ip, i);
    if (!active(cpu, h)) continue;
    rt::write32(cpu, h + hc::state, kStateSelfPlaced);
    set_flag(cpu, ip, it::hitbox_started, true);
  }
}

// Each position read whole before it is written, as the guest's three loads
// then three stores do.
void copy_position(Cpu& cpu, u32 to, u32 from) {
  const u32 x = rt::read32(cpu, from), y = rt::read32(cpu, from + 4), z = rt::read32(cpu, from + 8);
  rt::write32(cpu, to, x);
  rt::write32(cpu, to + 4, y);
  rt::write32(cpu, to + 8, z);
}

// Arguments are the object in r3, the new position in r4, the previous position in r5 and the
// capsule index in r6. An inactive capsule ignores the call.
void it_80275820(Cpu& cpu) {
  const u32 h = capsule(item_of(cpu), cpu.regs.gpr[6]);
  if (!active(cpu, h)) return;
  copy_position(cpu, h + hc::prev_pos, cpu.regs.gpr[5]);
  copy_position(cpu, h + hc::pos, cpu.regs.gpr[4]);
}

void it_80275870(Cpu& cpu) {
  const u32 ip = item_of(cpu);
  u32 any = 0;
  // Stops at the first active capsule and gives 1; with none active the answer is 0.
  for (u32 i = 0; i < it::kHitboxCount && any == 0; ++i) any = active(cpu, capsule(ip, i)) ? 1 : 0;
  cpu.regs.gpr[3] = any;
}

// Register-level: r0, r3, r4, r5, f0 and CR0 are left as the guest's
// unrolled loads and compares leave them.
void it_802758D4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[4] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
  // The floor is loaded before any capsule is looked at, so it is the result when none is active
  // or when no damage reaches it.
  set_fpr(r, 1, f32_at(cpu, sda2_address(cpu, kDamageFloor)));
  const auto test = [&](u32 value) {
    r.gpr[0] = value;
    ppc::cmpw(r, 0, r.gpr[0], 0);
    return r.gpr[0] != 0;
  };
  const u32 ip = r.gpr[4];
  bool any = test(rt::read32(cpu, ip + it::hitboxes));
  if (!any) {
    // With r3 moved on by one capsule size, the same offset 0x710 reaches the next capsule: from
    // the item it gives the second, then the third, then the fourth. The moves of r3 must stay in
    // step with the reads.
    r.gpr[3] = ip + it::kHitboxSize;
    any = test(rt::read32(cpu, ip + 0x710));
    if (!any) {
      const u32 s2 = rt::read32(cpu, r.gpr[3] + 0x710);
      r.gpr[3] += it::kHitboxSize;
      any = test(s2);
      if (!any) any = test(rt::read32(cpu, r.gpr[3] + 0x710));
    }
  }
  r.gpr[0] = any ? 1 : 0;
  ppc::cmpw(r, 0, r.gpr[0], 0);
  if (!any) return;
  // Expects the capsule's state in r0 and skips the capsule when it is zero. Damages of 5, 9 and 3
  // above the floor leave 9 in f1; a NaN damage fails the comparison and changes nothing.
  const auto take = [&](u32 h) {
    ppc::cmpw(r, 0, r.gpr[0], 0);
    if (r.gpr[0] == 0) return;
    const f64 damage = f32_at(cpu, h + hc::damage);
    r.fpr[0] = {damage, damage};
    if (fcmp_less_or_equal(r, r.fpr[1].ps0, damage)) r.fpr[1] = r.fpr[0];
  };
  // The second pass loads every state again, because r0 was overwritten by the any-active answer.
  r.gpr[0] = rt::read32(cpu, ip + it::hitboxes);
  r.gpr[5] = ip + it::hitboxes;
  take(r.gpr[5]);
  r.gpr[3] = ip + it::kHitboxSize;
  r.gpr[0] = rt::read32(cpu, ip + 0x710);
  r.gpr[5] = r.gpr[3] + it::hitboxes;
  take(r.gpr[5]);
  r.gpr[0] = rt::read32(cpu, r.gpr[3] + 0x710);
  r.gpr[5] = r.gpr[3] + 0x710;
  r.gpr[3] += it::kHitboxSize;
  take(r.gpr[5]);
  r.gpr[0] = rt::read32(cpu, r.gpr[3] + 0x710);
  r.gpr[5] = r.gpr[3] + 0x710;
  take(r.gpr[5]);
}

namespace rk = rt::return_kind;

// The flag routines exist only as template instances in this table, in pairs that set and clear
// the same bits. Rows must stay in ascending address order.
constexpr Port kPorts[] = {
    {at::it_802753DC, it_802753DC, rk::none},
    {at::it_80275414, set_bits<0xDCD, 0x01>, rk::none},
    {at::it_8027542C, clear_bits<0xDCD, 0x01>, rk::none},
    {at::it_80275444, set_bits<0xDCD, 0x04, 0x01, 0x02>, rk::none},
    {at::it_80275474, clear_bits<0xDCD, 0x04, 0x01, 0x02>, rk::none},
    {at::it_802754A4, set_bits<0xDCE, 0x20>, rk::none},
    {at::it_802754BC, clear_bits<0xDCE, 0x20>, rk::none},
    {at::it_802754D4, set_bits<0xDCE, 0x80, 0x20, 0x40>, rk::none},
    {at::it_80275504, clear_bits<0xDCE, 0x80, 0x20, 0x40>, rk::none},
    {at::it_80275534, it_80275534, rk::none},
    {at::it_80275594, it_80275594, rk::none},
    {at::it_802755C0, it_802755C0, rk::none},
    {at::it_80275640, it_80275640, rk::none},
    {at::it_802756D0, it_802756D0, rk::none},
    {at::it_802756E0, it_802756E0, rk::none},
    {at::it_8027570C, it_8027570C, rk::none},
    {at::it_8027572C, it_8027572C, rk::none},
    {at::it_8027574C, it_8027574C, rk::none},
    {at::it_80275788, it_80275788, rk::none},
    {at::it_80275820, it_80275820, rk::none},
    {at::it_80275870, it_80275870, rk::r3},
    {at::it_802758D4, it_802758D4, rk::f1},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_ithitbox
