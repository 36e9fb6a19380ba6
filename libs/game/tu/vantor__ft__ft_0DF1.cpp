// The C-stick tests: flicks past a threshold (the stick on the near side one
// frame ago and on the far side now) and positions held past one, some of
// them after asking whether the match rule and the held item let the C-stick
// be used. Each takes r3 = the Fighter and returns 1 or 0.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_ft_0DF1 {
namespace {

namespace at {
constexpr u32 ftCo_800DF1C8 = 0x800DF1C8;
constexpr u32 ftCo_800DF21C = 0x800DF21C;
constexpr u32 ftCo_800DF2D8 = 0x800DF2D8;
constexpr u32 ftCo_800DF30C = 0x800DF30C;
constexpr u32 ftCo_800DF3A8 = 0x800DF3A8;
constexpr u32 ftCo_800DF3DC = 0x800DF3DC;
constexpr u32 ftCo_800DF478 = 0x800DF478;
constexpr u32 ftCo_800DF50C = 0x800DF50C;
constexpr u32 ftCo_800DF608 = 0x800DF608;
constexpr u32 ftCo_800DF644 = 0x800DF644;
constexpr u32 ftCo_800DF678 = 0x800DF678;
constexpr u32 ftCo_800DF6F8 = 0x800DF6F8;
constexpr u32 ftCo_800DF72C = 0x800DF72C;
constexpr u32 ftCo_800DF79C = 0x800DF79C;
constexpr u32 ftCo_800DF7F4 = 0x800DF7F4;
constexpr u32 ftCo_800DF844 = 0x800DF844;
constexpr u32 ftCo_800DF878 = 0x800DF878;
constexpr u32 ftCo_800DF8B0 = 0x800DF8B0;
constexpr u32 ftCo_800DF8E8 = 0x800DF8E8;
constexpr u32 ftCo_800DF910 = 0x800DF910;

constexpr u32 ftCo_GetCStickAngle = 0x8007D99C;
constexpr u32 gm_8016B0FC = 0x8016B0FC;
constexpr u32 it_8026B30C = 0x8026B30C;
}  // namespace at

namespace f = fighter;

// ftCommonData
constexpr u32 angle_limit = 0x20;
// These are byte offsets into ftCommonData, not the thresholds themselves. Each test reads its
// value through ft_common_f32 when it runs.
constexpr u32 strong_s_flick = 0x3C;
constexpr u32 held_up = 0x70;
constexpr u32 signed_x_flick = 0x98;
constexpr u32 up_flick_tilt = 0xAC;
constexpr u32 held_down_tilt = 0xB0;
constexpr u32 strong_hi_flick = 0xCC;
constexpr u32 strong_lw_flick = 0xD4;
constexpr u32 throw_x_flick = 0xDC;
constexpr u32 throw_y_flick = 0xE0;
constexpr u32 angled_x_flick = 0x248;
constexpr u32 dodge_down = 0x314;
constexpr u32 roll_x = 0x31C;
constexpr u32 climb_any = 0x494;
constexpr u32 radius = 0x4B0;
constexpr u32 get_up_flick = 0x7F4;
constexpr u32 ledge_attack_flick = 0x7F8;
constexpr u32 ledge_roll_flick = 0x7FC;

enum class Axis { x, y };

// abs as the guest forms it: -v below zero, v otherwise (NaN unchanged).
f64 guest_abs(rt::Regs& r, f64 v) { return fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v; }

f64 now(Cpu& cpu, u32 fp, Axis a) { return f32_at(cpu, fp + (a == Axis::x ? f::cstick_x : f::cstick_y)); }
f64 before(Cpu& cpu, u32 fp, Axis a) {
  return f32_at(cpu, fp + (a == Axis::x ? f::cstick_prev_x : f::cstick_prev_y));
}

// A magnitude flick: |old| below t, |new| at t or past it.
bool magnitude_flick(Cpu& cpu, u32 fp, Axis a, u32 threshold) {
  // The sign is ignored on both frames. With a threshold of 0.8, going from 0.3 to -0.85 counts,
  // but -0.9 to 0.9 does not, since the old magnitude was already past it. A stick that stays past
  // the threshold does not fire again.
  rt::Regs& r = cpu.regs;
  if (!fcmp_greater(r, ft_common_f32(cpu, threshold), guest_abs(r, before(cpu, fp, a)))) return false;
  return fcmp_less_or_equal(r, ft_common_f32(cpu, threshold), guest_abs(r, now(cpu, fp, a)));
}

// A signed upward flick on Y: old below t, new at t or above.
bool up_flick(Cpu& cpu, u32 fp, u32 threshold) {
  // No magnitude is taken, so with a threshold of 0.6 a jump from -0.9 to 0.7 counts as a flick
  // up.
  rt::Regs& r = cpu.regs;
  if (!fcmp_less(r, before(cpu, fp, Axis::y), ft_common_f32(cpu, threshold))) return false;
  return fcmp_greater_or_equal(r, now(cpu, fp, Axis::y), ft_common_f32(cpu, threshold));
}

// The mirror of up_flick. With a threshold of -0.6, going from -0.2 to -0.7 passes. Equality
// passes for the new value and fails for the old one, so resting exactly on the threshold fires
// once.
bool down_flick(Cpu& cpu, u32 fp, u32 threshold) {
  rt::Regs& r = cpu.regs;
  if (!fcmp_greater(r, before(cpu, fp, Axis::y), ft_common_f32(cpu, threshold))) return false;
  return fcmp_less_or_equal(r, now(cpu, fp, Axis::y), ft_common_f32(cpu, threshold));
}

// The match rule, then (when it is set) the held item's class: true when the
// C-stick may start a move.
template <u32 Self>
bool cstick_allowed(Cpu& cpu, u32 fp) {
  // A zero answer allows the C-stick at once, and the held item is then not asked about. Otherwise
  // the item call must return 0.
  if (call_from<Self, at::gm_8016B0FC>(cpu) == 0) return true;
  return call_from<Self, at::it_8026B30C>(cpu, {rt::read32(cpu, fp + f::held_item)}) == 0;
}

// The axes have separate thresholds, and Y is tested when X has failed.
bool either_axis_flick(Cpu& cpu, u32 fp) {
  return magnitude_flick(cpu, fp, Axis::x, throw_x_flick) || magnitude_flick(cpu, fp, Axis::y, throw_y_flick);
}

// A leaf test: no frame, no call.
template <bool (*Test)(Cpu&, u32)>
void leaf(Cpu& cpu) {
  // r3 carries the fighter in and the result out; the test receives its copy before r3 is
  // overwritten.
  cpu.regs.gpr[3] = Test(cpu, cpu.regs.gpr[3]) ? 1 : 0;
}

// A test after cstick_allowed, in a 24-byte frame.
template <u32 Self, bool (*Test)(Cpu&, u32)>
void after_cstick_allowed(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Kept in a local because the calls in cstick_allowed put their own results in r3. A refusal
  // gives 0 without running the test.
  const u32 fp = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = cstick_allowed<Self>(cpu, fp) && Test(cpu, fp) ? 1 : 0;
}

// These wrappers fix the threshold so that each test has the plain (Cpu&, u32) shape the two
// templates take.
bool strong_s(Cpu& cpu, u32 fp) { return magnitude_flick(cpu, fp, Axis::x, strong_s_flick); }
bool strong_hi(Cpu& cpu, u32 fp) { return up_flick(cpu, fp, strong_hi_flick); }
bool strong_lw(Cpu& cpu, u32 fp) { return down_flick(cpu, fp, strong_lw_flick); }
bool get_up(Cpu& cpu, u32 fp) { return up_flick(cpu, fp, get_up_flick); }
bool ledge_attack(Cpu& cpu, u32 fp) { return up_flick(cpu, fp, ledge_attack_flick); }
bool up_tilt_flick(Cpu& cpu, u32 fp) { return up_flick(cpu, fp, up_flick_tilt); }

bool radius_reached(Cpu& cpu, u32 fp) {
  const f64 x = now(cpu, fp, Axis::x);
  const f64 y = now(cpu, fp, Axis::y);
  // Both products are rounded to single precision before the sum; a fused multiply-add would round
  // differently near the edge.
  const f64 s = ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y));
  const f64 t = ft_common_f32(cpu, radius);
  return fcmp_greater_or_equal(cpu.regs, s, ppc::fmuls(t, t));
}

// Passes when either axis alone reaches the value, in either direction, so the dead area is a
// square where radius_reached has a circle.
bool held_far(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  if (fcmp_less_or_equal(r, ft_common_f32(cpu, climb_any), guest_abs(r, now(cpu, fp, Axis::x)))) return true;
  return fcmp_less_or_equal(r, ft_common_f32(cpu, climb_any), guest_abs(r, now(cpu, fp, Axis::y)));
}

// Tries a flick to +t, then one to -t. With t = 0.8, a jump from 0.9 to -0.9 passes through the
// second test, whereas magnitude_flick would reject it.
bool signed_x(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  const f64 t = ft_common_f32(cpu, signed_x_flick);
  const f64 old_x = before(cpu, fp, Axis::x);
  if (fcmp_greater(r, t, old_x) && fcmp_less_or_equal(r, t, now(cpu, fp, Axis::x))) return true;
  if (!fcmp_greater(r, old_x, ppc::fneg(t))) return false;
  return fcmp_greater_or_equal(r, ppc::fneg(t), now(cpu, fp, Axis::x));
}

bool held_down_both(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  const f64 t = ft_common_f32(cpu, held_down_tilt);
  return fcmp_greater_or_equal(r, t, before(cpu, fp, Axis::y)) && fcmp_greater_or_equal(r, t, now(cpu, fp, Axis::y));
}

// Accepts either side, since the magnitude is taken; dodge_held and up_held below compare Y with
// its sign.
bool roll_held(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  return fcmp_greater_or_equal(r, guest_abs(r, now(cpu, fp, Axis::x)), ft_common_f32(cpu, roll_x));
}
bool dodge_held(Cpu& cpu, u32 fp) {
  return fcmp_less_or_equal(cpu.regs, now(cpu, fp, Axis::y), ft_common_f32(cpu, dodge_down));
}
bool up_held(Cpu& cpu, u32 fp) {
  return fcmp_greater_or_equal(cpu.regs, now(cpu, fp, Axis::y), ft_common_f32(cpu, held_up));
}

// An X flick in either direction that must also have a small enough angle. The angle is asked for
// after the flick has passed, which is why this needs a frame and a call, unlike the leaf tests.
void ftCo_800DF678(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DF678;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = r.gpr[3];
  const f64 t = ft_common_f32(cpu, angled_x_flick);
  // Written as negated tests so that a NaN stick value also ends in 0.
  if (!fcmp_less(r, guest_abs(r, before(cpu, fp, Axis::x)), t) ||
      !fcmp_greater_or_equal(r, guest_abs(r, now(cpu, fp, Axis::x)), t)) {
    r.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_GetCStickAngle>(cpu, {fp});
  // The angle comes back in f1 and must be strictly below the limit.
  r.gpr[3] = fcmp_less(r, r.fpr[1].ps0, ft_common_f32(cpu, angle_limit)) ? 1 : 0;
}

// A flick towards the side the fighter faces. Any non-zero answer from gm_8016B0FC refuses at
// once, without the held-item question that cstick_allowed would ask.
void ftCo_800DF72C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DF72C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = r.gpr[3];
  if (call_from<self, at::gm_8016B0FC>(cpu) != 0) {
    r.gpr[3] = 0;
    return;
  }
  const f64 t = ft_common_f32(cpu, ledge_roll_flick);
  // Multiplying by the facing turns "forward" into a positive value: with facing -1, a stick going
  // from -0.2 to -0.9 reads as 0.2 to 0.9, which passes a threshold of 0.7.
  const f64 p = ppc::fmuls(f32_at(cpu, fp + f::facing_dir), before(cpu, fp, Axis::x));
  if (!fcmp_less(r, p, t)) {
    r.gpr[3] = 0;
    return;
  }
  const f64 q = ppc::fmuls(f32_at(cpu, fp + f::facing_dir), now(cpu, fp, Axis::x));
  r.gpr[3] = fcmp_greater_or_equal(r, q, t) ? 1 : 0;
}

// Several tests appear twice, bare and behind cstick_allowed. The guarded form repeats its own
// address as a template argument because its calls are made in that function's name; the two
// addresses in a row must match.
constexpr game::Port kPorts[] = {
    {at::ftCo_800DF1C8, leaf<strong_s>, rt::return_kind::r3},
    {at::ftCo_800DF21C, after_cstick_allowed<at::ftCo_800DF21C, strong_s>, rt::return_kind::r3},
    {at::ftCo_800DF2D8, leaf<strong_hi>, rt::return_kind::r3},
    {at::ftCo_800DF30C, after_cstick_allowed<at::ftCo_800DF30C, strong_hi>, rt::return_kind::r3},
    {at::ftCo_800DF3A8, leaf<strong_lw>, rt::return_kind::r3},
    {at::ftCo_800DF3DC, after_cstick_allowed<at::ftCo_800DF3DC, strong_lw>, rt::return_kind::r3},
    {at::ftCo_800DF478, leaf<either_axis_flick>, rt::return_kind::r3},
    {at::ftCo_800DF50C, after_cstick_allowed<at::ftCo_800DF50C, either_axis_flick>, rt::return_kind::r3},
    {at::ftCo_800DF608, leaf<radius_reached>, rt::return_kind::r3},
    {at::ftCo_800DF644, leaf<get_up>, rt::return_kind::r3},
    {at::ftCo_800DF678, ftCo_800DF678, rt::return_kind::r3},
    {at::ftCo_800DF6F8, leaf<ledge_attack>, rt::return_kind::r3},
    {at::ftCo_800DF72C, ftCo_800DF72C, rt::return_kind::r3},
    {at::ftCo_800DF79C, leaf<held_far>, rt::return_kind::r3},
    {at::ftCo_800DF7F4, leaf<signed_x>, rt::return_kind::r3},
    {at::ftCo_800DF844, leaf<up_tilt_flick>, rt::return_kind::r3},
    {at::ftCo_800DF878, leaf<held_down_both>, rt::return_kind::r3},
    {at::ftCo_800DF8B0, leaf<roll_held>, rt::return_kind::r3},
    {at::ftCo_800DF8E8, leaf<dodge_held>, rt::return_kind::r3},
    {at::ftCo_800DF910, leaf<up_held>, rt::return_kind::r3},
};
// Entries out of address order fail here at build time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0DF1
