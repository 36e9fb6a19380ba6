// Horizontal spans in the game's plane: whether a moving span passed down
// through another, and the debug drawings of a fighter's and an item's spans.
#include "game/port.h"
#include "game/shared/flat_colour_strip.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/gx_vertex.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_lb_lb_0146 {
namespace {

namespace at {
constexpr u32 lb_80014638 = 0x80014638;
constexpr u32 lb_80014770 = 0x80014770;
constexpr u32 lb_800149E0 = 0x800149E0;
constexpr u32 GXSetLineWidth = 0x8033D240;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_StateInitDirect = 0x803738D0;
constexpr u32 red = 0x804D3768;
constexpr u32 translucent_red = 0x804D376C;
constexpr u32 yellow = 0x804D3770;
}  // namespace at

// XSpan
constexpr u32 span_left = 0x0;
constexpr u32 span_right = 0x4;
constexpr u32 span_y = 0x8;
constexpr u32 kSpanSize = 12;
// SpanTarget
constexpr u32 target_x_shift = 0x0;
constexpr u32 target_y_shift = 0x4;
// The span follows the two shifts inside the target record, so target + 8 can be used as the
// address of an ordinary span.
constexpr u32 target_span = 0x8;

// Held as the bits of a single and widened before use, so the comparison sees 0.01 rounded to
// single precision.
constexpr u32 kNearlyLevel = 0x3C23D70A;  // 0.01f
constexpr u32 kCobjViewMtx = 0x54;

// Returns 1 when the pair's first span, moving to the second, comes down onto or through the
// target's span and overlaps it there, else 0. It solves for the fraction of the move at which the
// heights match and interpolates both ends at that fraction. Ends that only touch count as
// meeting, because the rejections are strict comparisons.
u32 swept_span_meets(Cpu& cpu, u32 pair, u32 target) {
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 p = cpu.regs.gpr[1] + 48;
  const u32 q = cpu.regs.gpr[1] + 36;
  const u32 c = cpu.regs.gpr[1] + 24;
  // Working copies on the guest stack keep the shift below out of the caller's records. They fill
  // offsets 24 to 59 of the 64-byte frame.
  rt::guest_memmove(cpu, p, pair, kSpanSize);
  rt::guest_memmove(cpu, q, pair + kSpanSize, kSpanSize);
  rt::guest_memmove(cpu, c, target + target_span, kSpanSize);
  const f64 x_shift = f32_at(cpu, target + target_x_shift);
  // Only the starting span takes the target's shift; the end span and the target's own span are
  // used as stored.
  store_f32(cpu, p + span_left, ppc::fadds(f32_at(cpu, p + span_left), x_shift));
  store_f32(cpu, p + span_right, ppc::fadds(f32_at(cpu, p + span_right), x_shift));
  store_f32(cpu, p + span_y, ppc::fadds(f32_at(cpu, p + span_y), f32_at(cpu, target + target_y_shift)));
  rt::Regs& r = cpu.regs;
  const f64 py = f32_at(cpu, p + span_y);
  const f64 qy = f32_at(cpu, q + span_y);
  const f64 cy = f32_at(cpu, c + span_y);
  // For ordinary numbers, passing this test means qy <= cy <= py. Upward moves end here, and the
  // fraction below stays between 0 and 1.
  if (fcmp_less(r, py, qy) || fcmp_less(r, py, cy) || fcmp_greater(r, qy, cy)) return 0;
  const f64 dy = ppc::fsubs(qy, py);
  const f64 level_gap = fcmp_less(r, dy, 0.0) ? ppc::fneg(ppc::fsubs(qy, py)) : dy;
  // Heights of 10 at the start, 4 at the end and 7 for the target give (7 - 10) / (4 - 10) = 0.5.
  // When start and end are less than 0.01 apart the end position is used, which also avoids
  // dividing by zero.
  const f64 t = fcmp_less(r, level_gap, ppc::single_to_double(kNearlyLevel))
                    ? 1.0
                    : ppc::fdivs(ppc::fsubs(cy, py), ppc::fsubs(qy, py));
  const f64 pl = f32_at(cpu, p + span_left);
  const f64 left = ppc::fmadds(t, ppc::fsubs(f32_at(cpu, q + span_left), pl), pl);
  if (fcmp_greater(r, left, f32_at(cpu, c + span_right))) return 0;
  const f64 pr = f32_at(cpu, p + span_right);
  const f64 right = ppc::fmadds(t, ppc::fsubs(f32_at(cpu, q + span_right), pr), pr);
  return fcmp_less(r, right, f32_at(cpu, c + span_left)) ? 0 : 1;
}

void lb_80014638(Cpu& cpu) { cpu.regs.gpr[3] = swept_span_meets(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// The colour argument is the guest address of a packed word, sent from its top byte down, after
// the position.
void span_vertex(Cpu& cpu, f64 x, f64 y, u32 colour) {
  gx_write_3f32(cpu, x, y, 0.0);
  const u32 rgba = rt::read32(cpu, colour);
  gx_write_4u8(cpu, rgba >> 24, rgba >> 16, rgba >> 8, rgba);
}

u32 draw_span_pair(Cpu& cpu, u32 pair, u32 mode) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  if (mode != 2) return 0;
  begin_flat_colour_strip(cpu);
  const u32 first = pair;
  const u32 second = pair + kSpanSize;
  const bool higher = fcmp_greater(cpu.regs, f32_at(cpu, second + span_y), f32_at(cpu, first + span_y));
  const u32 a = higher ? second : first;
  const u32 b = higher ? first : second;
  // The colour belongs to the span, not to its height: first is translucent red and second is red
  // in both cases. With first at 3 and second at 8, a is second; at equal heights a is first.
  const u32 a_colour = higher ? at::red : at::translucent_red;
  const u32 b_colour = higher ? at::translucent_red : at::red;
  const auto at_end = [&](u32 span, u32 end) { return f32_at(cpu, span + end); };
  span_vertex(cpu, at_end(a, span_right), at_end(a, span_y), a_colour);
  span_vertex(cpu, at_end(a, span_left), at_end(a, span_y), a_colour);
  span_vertex(cpu, at_end(b, span_right), at_end(b, span_y), b_colour);
  span_vertex(cpu, at_end(a, span_left), at_end(a, span_y), a_colour);
  span_vertex(cpu, at_end(b, span_left), at_end(b, span_y), b_colour);
  return 1;
}

void lb_80014770(Cpu& cpu) { cpu.regs.gpr[3] = draw_span_pair(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

u32 draw_target_span(Cpu& cpu, u32 target, u32 mode) {
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  if (mode != 0) return 0;
  call_args<kBody, at::TUL_StateInitDirect>(cpu, 0, 2);
  const u32 camera = call_from<kBody, at::TUL_CObjGetCurrent>(cpu);
  // The spans are in world coordinates, so the current camera's view matrix must be loaded before
  // the vertices are sent.
  call_args<kBody, at::GXLoadPosMtxImm>(cpu, camera + kCobjViewMtx, 0);
  call_args<kBody, at::GXSetLineWidth>(cpu, 12, 5);
  // The last argument announces two vertices, so exactly two must follow.
  call_args<kBody, at::GXBegin>(cpu, 0xB0, 0, 2);
  const u32 span = target + target_span;
  span_vertex(cpu, f32_at(cpu, span + span_left), f32_at(cpu, span + span_y), at::yellow);
  span_vertex(cpu, f32_at(cpu, span + span_right), f32_at(cpu, span + span_y), at::yellow);
  return 1;
}

void lb_800149E0(Cpu& cpu) { cpu.regs.gpr[3] = draw_target_span(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

constexpr Port kPorts[] = {
    {at::lb_80014638, lb_80014638, rt::return_kind::r3},
    {at::lb_80014770, lb_80014770, rt::return_kind::r3},
    {at::lb_800149E0, lb_800149E0, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_0146
