// Stage objects registered as fighter devices acting on a fighter: wind,
// objects that catch it and objects that damage it; and the sum of the
// element-15 hits of the first damage log.
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// A fighter-device entry.
constexpr u32 device_object = 0x0;
constexpr u32 device_type = 0x4;
constexpr u32 device_test = 0x8;
// Three 4-byte words, so entry 2 starts 24 bytes into its table.
constexpr u32 kDeviceSize = 12;

constexpr FlagBit no_wind{0x2224, 0x08};
constexpr FlagBit not_caught_by_devices{0x2219, 0x40};
constexpr u32 kSummedElement = 15;
constexpr u32 kFighterSource = 1;
constexpr u32 kItemSource = 2;

// Called in each loop condition, so the count is read from guest memory again on every pass, and a
// callback that changes it affects the running loop.
i32 device_count(Cpu& cpu, u32 count_word) { return i32(rt::read32(cpu, sda_address(cpu, count_word))); }

}  // namespace

void ftColl_GetWindOffsetVec(Cpu& cpu) {
  constexpr u32 self = at::ftColl_GetWindOffsetVec;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 wind = r.gpr[1] + 0x14;
  const u32 gobj = r.gpr[3];
  const u32 out = r.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Zeroed before the flag test, so the caller gets a zero vector on the early return as well.
  store_f32(cpu, out + 8, 0.0);
  store_f32(cpu, out + 4, 0.0);
  store_f32(cpu, out + 0, 0.0);
  if (flag(cpu, fp, no_wind)) return;
  for (i32 i = 0; i < device_count(cpu, at::ft_804D6578); ++i) {
    const u32 e = at::ft_80459A68 + u32(i) * kDeviceSize;
    const u32 object = rt::read32(cpu, e + device_object);
    // An empty slot is skipped rather than ending the scan, so a table may have gaps.
    if (object == 0) continue;
    if (call_from<self, at::ftCo_800C0A28>(cpu, {gobj, object, rt::read32(cpu, e + device_type)}) == 0) continue;
    set_args(cpu, {object, gobj, wind});
    call_pointer_from<self>(cpu, rt::read32(cpu, e + device_test));
    // Zero means this device adds nothing. The scratch vector is not cleared between devices, so
    // adding it regardless could count an earlier device's wind twice.
    if (r.gpr[3] == 0) continue;
    // Winds accumulate per component: (1, 0, 0) and (0.5, 2, 0) give (1.5, 2, 0).
    for (u32 k = 0; k < 3; ++k)
      store_f32(cpu, out + 4 * k, ppc::fadds(f32_at(cpu, out + 4 * k), f32_at(cpu, wind + 4 * k)));
  }
}

void ftColl_8007BA0C(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007BA0C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = r.gpr[3];
  if (flag(cpu, gobj_user_data(cpu, gobj), not_caught_by_devices)) return;
  for (i32 i = 0; i < device_count(cpu, at::ftDevice_BuryThingCount); ++i) {
    const u32 e = at::ftDevice_BuryThings + u32(i) * kDeviceSize;
    const u32 object = rt::read32(cpu, e + device_object);
    if (object == 0) continue;
    const u32 type = rt::read32(cpu, e + device_type);
    if (call_from<self, at::ftCo_800C0A28>(cpu, {gobj, object, type}) == 0) continue;
    set_args(cpu, {object, gobj});
    call_pointer_from<self>(cpu, rt::read32(cpu, e + device_test));
    // A nonzero result from the device's callback means it caught the fighter. The scan goes on
    // afterwards, so several devices can act in one pass.
    if (r.gpr[3] != 0) call_from<self, at::ftCo_800C0874>(cpu, {gobj, object, type});
  }
}

void ftColl_8007BAC0(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007BAC0;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 record = r.gpr[1] + 0x18;
  const u32 gobj = r.gpr[3];
  if (call_from<self, at::gm_8016B1C4>(cpu) != 0) return;
  // Read once before the loop, so a change made by a callback does not alter how later devices are
  // handled.
  const i32 protection = fighter_hurt_state(cpu, gobj_user_data(cpu, gobj));
  for (i32 i = 0; i < device_count(cpu, at::ft_804D6570); ++i) {
    const u32 e = at::ft_80459A8C + u32(i) * kDeviceSize;
    const u32 object = rt::read32(cpu, e + device_object);
    if (object == 0) continue;
    const u32 type = rt::read32(cpu, e + device_type);
    if (call_from<self, at::ftCo_800C0A28>(cpu, {gobj, object, type}) == 0) continue;
    set_args(cpu, {object, gobj, record});
    // Called even for a protected fighter, whose result is then ignored, so side effects of the
    // callback still happen.
    call_pointer_from<self>(cpu, rt::read32(cpu, e + device_test));
    if (protection == 0 && r.gpr[3] != 0)
      call_from<self, at::ftCo_800C08A0>(cpu, {gobj, object, rt::read32(cpu, record), type});
  }
  // Runs once after the scan for an unprotected fighter, even when no device hit.
  if (protection == 0) call_from<self, at::ftCo_800C0B20>(cpu, {gobj});
}

// Leaves the sum in f1, 0.0 for an empty log. Fighter hits of 3.5 and 4 with element 15 and one of
// 6 with element 1 give 7.5.
void ftColl_8007BBCC(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007BBCC;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  f64 sum = 0.0;
  const u32 count = sda_address(cpu, at::dmg_log0_idx);
  for (u32 i = 0; i < rt::read32(cpu, count); ++i) {
    const u32 entry = at::dmg_log0 + i * kLogEntrySize;
    const u32 kind = rt::read32(cpu, entry + log_entry::kind);
    const u32 h = rt::read32(cpu, entry + log_entry::hit);
    if (kind == kItemSource) {
      if (rt::read32(cpu, h + hc::hit_param_b) != kSummedElement) continue;
      // An item's damage is whatever this call leaves in f1, whereas a fighter's is read straight
      // from the hit.
      call_from<self, at::it_8026B1D4>(cpu, {rt::read32(cpu, entry + log_entry::source), h});
      sum = ppc::fadds(sum, r.fpr[1].ps0);
    } else if (kind == kFighterSource) {
      if (rt::read32(cpu, h + hc::hit_param_b) == kSummedElement) sum = ppc::fadds(sum, f32_at(cpu, h + hc::damage));
    }
  }
  set_fpr(r, 1, sum);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
