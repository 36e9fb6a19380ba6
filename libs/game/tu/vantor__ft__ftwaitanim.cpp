// The wait state's animation choice: once the current wait motion has run
// out, the next one by weighted draw (or the same one again), switched in
// with its archive, action script and animation.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_ftwaitanim {
namespace {

namespace at {
// Keeps a waiting fighter animated by replacing its motion when the current one has no frames
// left. The per-frame choice either draws an id from a weighted table or keeps the current id, and
// both paths end in the same switching steps, which a separate port also offers for an id given by
// the caller. The fighter record carries the state between calls: its current motion id is read to
// judge repeats and overwritten by the switch. A further port tests how the held item is held.
constexpr u32 ftCo_8008A698 = 0x8008A698;
constexpr u32 ftCo_8008A6D8 = 0x8008A6D8;
constexpr u32 ftCo_8008A7A8 = 0x8008A7A8;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_8006EBE8 = 0x8006EBE8;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftData_80085CD8 = 0x80085CD8;
constexpr u32 ftCo_8009E7B4 = 0x8009E7B4;
constexpr u32 itGetHoldKind = 0x8026B320;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace texts {
constexpr u32 kTableEnd = 0x803C54A8;
constexpr u32 kFile = 0x803C54C4;
constexpr u32 kCondition = 0x804D3AE0;
}  // namespace texts

namespace f = fighter;
namespace me = motion_anim_entry;

// Serves both as the end mark of a draw table and as an id that leaves the current motion
// untouched.
constexpr u32 kNoMotion = 0xFFFFFFFF;
constexpr u32 kTwoHandedHold = 2;
constexpr u32 kDrawRange = 100;
constexpr u32 kRepeatableA = 2;
constexpr u32 kRepeatableB = 31;
constexpr u32 kItemWaitKindA = 16;
constexpr u32 kItemWaitKindB = 1;

// Motion b switched in; K is the copy of these steps in Self's code.
template <u32 Self, u32 K>
void switch_motion(Cpu& cpu, u32 gobj, u32 fp, u32 b) {
  const u32 table = rt::read32(cpu, fp + f::kind_data_0c);
  const u32 extras = rt::read32(cpu, fp + f::kind_data_10);
  call_from<Self, at::ftData_80085CD8, K>(cpu, {fp, fp, b});
  rt::write32(cpu, fp + f::anim_id, b);
  // The extras table has two bytes per motion, so motion 3 starts at offset 6.
  call_from<Self, at::ftCo_8009E7B4, K>(cpu, {fp, extras + 2 * b});
  const u32 entry = table + me::kSize * b;
  rt::write32(cpu, fp + f::script_ptr, rt::read32(cpu, entry + me::script));
  rt::write32(cpu, fp + f::script_aux, 0);
  // The script is replaced either way; the flags and the blended start of the animation need this
  // word to be nonzero.
  if (rt::read32(cpu, fp + f::anim_ready) != 0) {
    rt::write32(cpu, fp + f::anim_flags, rt::read32(cpu, entry + me::part_anim_word));
    // The first byte of the motion's pair is passed on as the third float argument.
    const u8 blend = rt::read8(cpu, extras + 2 * b);
    set_fpr(cpu.regs, 1, 0.0);
    set_fpr(cpu.regs, 2, 1.0);
    set_fpr(cpu.regs, 3, f64(blend));
    call_from<Self, at::ftAnim_8006EBE8, K>(cpu, {gobj});
  }
  store_f32(cpu, fp + f::script_timer, 0.0);
  call_from<Self, at::ftAnim_8006EBA4, K>(cpu, {gobj});
}

// Returns 1 for a held item whose hold kind is anything but 2, and 0 for hold kind 2 or empty
// hands. The empty case returns early so that no null item reaches the query.
void ftCo_8008A698(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8008A698;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = cpu.regs.gpr[3];
  if (rt::read32(cpu, fp + f::held_item) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = call_from<self, at::itGetHoldKind>(cpu, {rt::read32(cpu, fp + f::held_item)}) != kTwoHandedHold;
}

void ftCo_8008A6D8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8008A6D8;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (b == kNoMotion) return;
  switch_motion<self, 0>(cpu, gobj, fp, b);
}

// One weighted draw over the table.
template <u32 Self>
u32 draw(Cpu& cpu, u32 table) {
  // The random call gives 0 to 99, so n runs from 1 to 100 and a leading entry of weight 0 cannot
  // win.
  const i32 n = i32(call_from<Self, at::TUL_Randi>(cpu, {kDrawRange})) + 1;
  i32 sum = 0;
  // Entries are 8 bytes, an id and then a weight, and the first whose running sum reaches n wins.
  // With weights 60 and 40, n = 60 picks the first and n = 61 the second. Weights should total at
  // least 100, since a smaller sum lets a high n run into the end mark and the assertion.
  for (u32 e = table;; e += 8) {
    if (rt::read32(cpu, e) == kNoMotion) {
      clear_float_args_flag(cpu);
      call_from<Self, at::OSReport>(cpu, {texts::kTableEnd, u32(n)});
      call_from<Self, at::__assert>(cpu, {texts::kFile, 86, texts::kCondition});
    }
    sum += i32(rt::read32(cpu, e + 4));
    if (sum >= n) return rt::read32(cpu, e);
  }
}

void ftCo_8008A7A8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8008A7A8;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 table = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) != 0) return;
  const u32 kind = rt::read32(cpu, fp + f::kind);
  // A null table or a held item keeps the current motion, except that fighter kinds 16 and 1 still
  // draw while holding something.
  const bool replay =
      table == 0 || (rt::read32(cpu, fp + f::held_item) != 0 && kind != kItemWaitKindA && kind != kItemWaitKindB);
  if (!replay) {
    u32 t = draw<self>(cpu, table);
    // Motions 2 and 31 may follow themselves; from any other, a draw equal to the current id is
    // thrown away. The table therefore has to offer a different id with a positive weight.
    const auto current = [&] { return rt::read32(cpu, fp + f::anim_id); };
    // same guest site: a repeated motion loops back to the one draw
    while (current() != kRepeatableA && current() != kRepeatableB && t == current()) t = draw<self>(cpu, table);
    const u32 fp2 = gobj_user_data(cpu, gobj);
    if (t != kNoMotion) switch_motion<self, 0>(cpu, gobj, fp2, t);
    return;
  }
  // Switching to the id already set is not a no-op: it restarts the script and resets its timer.
  const u32 b = rt::read32(cpu, fp + f::anim_id);
  const u32 fp2 = gobj_user_data(cpu, gobj);
  if (b != kNoMotion) switch_motion<self, 1>(cpu, gobj, fp2, b);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_8008A698, ftCo_8008A698, rt::return_kind::r3},
    {at::ftCo_8008A6D8, ftCo_8008A6D8, rt::return_kind::none},
    {at::ftCo_8008A7A8, ftCo_8008A7A8, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftwaitanim
