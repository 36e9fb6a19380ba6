// The drawing of the engine's particles: every live particle of the selected
// lists as a point, line, quad or shape list, with its render state sent only
// when it changes, and the helpers: the per-frame sort of the lists, the
// vertex descriptors, the colour fades and the tornado position.
#include <initializer_list>
#include <utility>

#include "game/port.h"
#include "game/records/particle.h"
#include "game/records/particle_generator.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/tulcore__baselib__psdisp/drawing.h"
#include "rt/bytes.h"
#include "rt/call_indirect.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {
namespace {

namespace particle = game::particle;
namespace gen = game::particle_generator;

// `site` numbers the call among the caller's calls of the target.
void call(Cpu& cpu, u32 target, std::initializer_list<u32> args, u32 site = rt::kSoleSite) {
  u32 n = 3;
  for (const u32 a : args) cpu.regs.gpr[n++] = a;
  rt::call_indirect(cpu, target, {}, site);
}

// ---- Vertex descriptors.

constexpr u32 kPosition = 9, kColour = 11, kTexCoord = 13;
constexpr u32 kDirect = 1, kIndexed = 2;

// The format picks what a vertex carries: 0 position and indexed texture coordinate, 1 position
// alone, 2 position, colour and indexed coordinate, 3 position and colour, 4 position and direct
// coordinate, 5 all three with the coordinate direct.
void setVtxDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 format = cpu.regs.gpr[3];
  call(cpu, at::GXClearVtxDesc, {});
  // A format above 5 leaves the descriptors cleared, without even a position.
  if (format > 5) return;
  call(cpu, at::GXSetVtxDesc, {kPosition, kDirect}, 0);
  if (format >= 2 && format != 4) call(cpu, at::GXSetVtxDesc, {kColour, kDirect}, 1);
  if (format == 0 || format == 2) call(cpu, at::GXSetVtxDesc, {kTexCoord, kIndexed}, 2);
  if (format == 4 || format == 5) call(cpu, at::GXSetVtxDesc, {kTexCoord, kDirect}, 3);
}

// ---- The tornado position.

// `site` numbers the call among the caller's calls to the target.
f64 single_call(Cpu& cpu, u32 target, f64 x, u32 site = rt::kSoleSite) {
  // The argument fills both halves of f1, and the result comes back in the same register.
  cpu.regs.fpr[1] = {x, x};
  rt::call_indirect(cpu, target, {}, site);
  return cpu.regs.fpr[1].ps0;
}

// |x| for a negative x; 0, positive values and NaN stay.
f64 non_negative(Cpu& cpu, f64 x) { return fcmp_less(cpu.regs, x, 0.0) ? ppc::fneg(x) : x; }

// Places the particle on a cone around the generator: a height h, a radius of (base + h *
// tan(cone)) times the single at velocity + 4, and an angle, all tilted by the two angles kept in
// gravity and friction. With both tilts 0 the result is the generator's position plus (u, v, h).
void calcTornadoLastPos(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const rt::Regs& r = cpu.regs;
  const u32 p = r.gpr[3], out_x = r.gpr[4], out_y = r.gpr[5], out_z = r.gpr[6];
  const u32 g = rt::read32(cpu, p + particle::generator);
  const f64 sa = single_call(cpu, at::sinf, f32_at(cpu, p + particle::gravity), 0);
  const f64 sb = single_call(cpu, at::sinf, f32_at(cpu, p + particle::friction), 1);
  const f64 ca = single_call(cpu, at::cosf, f32_at(cpu, p + particle::gravity), 0);
  const f64 cb = single_call(cpu, at::cosf, f32_at(cpu, p + particle::friction), 1);
  const f64 h = ppc::fsubs(f32_at(cpu, p + particle::velocity + 8), f32_at(cpu, g + gen::shape));
  const f64 ang = ppc::fsubs(f32_at(cpu, p + particle::velocity), f32_at(cpu, g + gen::particle_param1));
  const f64 base = non_negative(cpu, f32_at(cpu, g + gen::radius));
  const f64 cone = non_negative(cpu, f32_at(cpu, g + gen::angle));
  const f64 tc = single_call(cpu, at::tanf, cone);
  const f64 rad = ppc::fmuls(ppc::fmadds(h, tc, base), f32_at(cpu, p + particle::velocity + 4));
  const f64 u = ppc::fmuls(rad, single_call(cpu, at::cosf, ang, 2));
  const f64 v = ppc::fmuls(rad, single_call(cpu, at::sinf, ang, 2));
  // Each fused step rounds once and each plain product rounds by itself, so regrouping the terms
  // below can change the last bit of a coordinate.
  const f64 nu = ppc::fneg(u);
  const f64 x = ppc::fadds(f32_at(cpu, g + gen::position), ppc::fmadds(u, cb, ppc::fmuls(h, sb)));
  store_f32(cpu, out_x, x);
  const f64 y = ppc::fadds(f32_at(cpu, g + gen::position + 4),
                           ppc::fmadds(cb, ppc::fmuls(h, sa), ppc::fmadds(sb, ppc::fmuls(nu, sa), ppc::fmuls(v, ca))));
  store_f32(cpu, out_y, y);
  const f64 z = ppc::fadds(f32_at(cpu, g + gen::position + 8),
                           ppc::fmadds(cb, ppc::fmuls(h, ca), ppc::fmsubs(sb, ppc::fmuls(nu, ca), ppc::fmuls(v, sa))));
  store_f32(cpu, out_z, z);
}

// ---- Colour fades.

// The fade position: frames left over the length, in 16.16.
i32 fade_position(Cpu& cpu, u32 frames_left, u32 length) {
  // Five frames left of 20 give 327680 / 20 = 16384, a quarter. The length is the divisor, so both
  // callers test it for 0 first.
  return i32(u32(rt::read16(cpu, frames_left)) << 16) / i32(rt::read16(cpu, length));
}

// The target byte plus the position's share of (start - target); low 8 bits.
u8 faded(Cpu& cpu, i32 t, u32 start, u32 target) {
  const i32 e = rt::read8(cpu, target);
  const i32 d = i32(rt::read8(cpu, start)) - e;
  // Start 200, target 100 and t = 16384 give 100 + (1638400 >> 16) = 125. The product is taken
  // unsigned and shifted as signed, so a rising fade works too: start 100 and target 200 give 200
  // - 25 = 175.
  return u8(e + (i32(u32(t) * u32(d)) >> 16));
}

// The colour equals the start while all frames are left and the target when none are. A length of
// 0 means no fade is running, and the start colour is copied as it is.
void fade_rgba(Cpu& cpu, u32 p, u32 out, u32 length, u32 frames_left, u32 start, u32 target) {
  if (rt::read16(cpu, p + length) == 0) {
    rt::guest_memmove(cpu, out, p + start, 4);
    return;
  }
  const i32 t = fade_position(cpu, p + frames_left, p + length);
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, out + k, faded(cpu, t, p + start + k, p + target + k));
}

void getColorPrimEnv(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3], prim = cpu.regs.gpr[4], env = cpu.regs.gpr[5];
  fade_rgba(cpu, p, prim, particle::prim_color_fade_len, particle::prim_color_timer, particle::prim_color,
            particle::prim_color_target);
  fade_rgba(cpu, p, env, particle::env_color_fade_len, particle::env_color_timer, particle::env_color,
            particle::env_color_target);
}

// A grey colour: one intensity for red, green and blue (stored blue first), and alpha.
void fade_grey(Cpu& cpu, u32 p, u32 out, u32 length, u32 frames_left, u32 start, u32 target) {
  const bool fading = rt::read16(cpu, p + length) != 0;
  // Without a fade the position is not computed, because the length of 0 would be the divisor.
  const i32 t = fading ? fade_position(cpu, p + frames_left, p + length) : 0;
  const u8 intensity = fading ? faded(cpu, t, p + start, p + target) : rt::read8(cpu, p + start);
  for (const u32 k : {2u, 1u, 0u}) rt::write8(cpu, out + k, intensity);
  rt::write8(cpu, out + 3, fading ? faded(cpu, t, p + start + 1, p + target + 1) : rt::read8(cpu, p + start + 1));
}

// The material and ambient pairs: lengths at +90, +92, frames left at +116,
// +118, starts at +124, +126, targets at +128, +130.
void getColorMatAmb(Cpu& cpu) {
  // Each start and target is a byte pair, intensity then alpha: +124 and +125 belong to the
  // material, +126 and +127 to the ambient colour.
  const u32 p = cpu.regs.gpr[3], mat = cpu.regs.gpr[4], amb = cpu.regs.gpr[5];
  fade_grey(cpu, p, mat, 90, 116, 124, 128);
  fade_grey(cpu, p, amb, 92, 118, 126, 130);
}

// ---- The sort.

u32 next_of(Cpu& cpu, u32 p) { return rt::read32(cpu, p + particle::next); }
u32 flags_of(Cpu& cpu, u32 p) { return rt::read32(cpu, p + particle::flags); }
// Particles with flag 0x8 first (keys 0-7), each group by flag bits 25-27.
u32 sort_key(u32 f) { return (((f >> 25) & 7) | (f & 8)) ^ 8; }
// Two neighbours that agree in these bits count as one run, so the mask has to cover every bit
// sort_key reads; otherwise a particle could stay in the wrong bucket.
constexpr u32 kKeyBits = particle::kSortKey | particle::kDepthUpdate;

// A stable bucket sort that relinks the list in place. Runs of equal key move as a whole, so only
// links at run boundaries are written. The heads of the full list and of its part without flag 0x8
// are kept per list, and a repeated call with the same stamp returns them without sorting.
void particleSort(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 176);
  rt::Regs& r = cpu.regs;
  const u32 i = r.gpr[3], stamp = u8(r.gpr[4]), out_all = r.gpr[5], out_second = r.gpr[6];
  const u32 list = at::tul_804D0908 + 4 * i;
  const u32 second = at::particle_list + 4 * i;
  const u32 head = rt::read32(cpu, list);
  if (rt::read8(cpu, at::TUL_PSDisp_8040C360 + i) == stamp) {
    rt::write32(cpu, out_all, head);
    rt::write32(cpu, out_second, rt::read32(cpu, second));
    r.gpr[3] = head;
    return;
  }
  // Stamped before the empty test, so an empty list also counts as sorted for this stamp.
  rt::write8(cpu, at::TUL_PSDisp_8040C360 + i, u8(stamp));
  if (head == 0) {
    rt::write32(cpu, second, 0);
    rt::write32(cpu, out_all, 0);
    rt::write32(cpu, out_second, 0);
    r.gpr[3] = 0;
    return;
  }
  const u32 buckets = r.gpr[1] + 16;
  // Sixteen pairs of head and tail, 8 bytes each. A head of 0 marks an empty bucket, and a tail is
  // read only where the head is set.
  call(cpu, at::memset, {buckets, 0, 128});
  const auto bucket_head = [&](u32 k) { return buckets + 8 * k; };
  const auto bucket_tail = [&](u32 k) { return buckets + 8 * k + 4; };
  // Flags 0x06000008 give (3 | 8) ^ 8 = 3, and 0x06000000 gives 3 ^ 8 = 11.
  u32 k = sort_key(flags_of(cpu, head));
  rt::write32(cpu, bucket_head(k), head);
  u32 p = head;
  // p trails q by one. Relinking touches only particles already passed, so q's own link is still
  // the original one when the loop steps on.
  for (u32 q = next_of(cpu, head); q != 0; p = q, q = next_of(cpu, q)) {
    if (((flags_of(cpu, p) ^ flags_of(cpu, q)) & kKeyBits) == 0) continue;
    // The run ending at p is closed before q's bucket is looked up, so that bucket's tail is
    // current. For keys 3, 3, 11, 3 the second particle's link ends up at the fourth.
    rt::write32(cpu, bucket_tail(k), p);
    k = sort_key(flags_of(cpu, q));
    if (rt::read32(cpu, bucket_head(k)) != 0)
      rt::write32(cpu, rt::read32(cpu, bucket_tail(k)) + particle::next, q);
    else
      rt::write32(cpu, bucket_head(k), q);
  }
  // The last run has no successor to close it.
  rt::write32(cpu, bucket_tail(k), p);
  // The buckets of one half chained in key order: {head, tail}.
  const auto join = [&](u32 first) {
    u32 h = 0, t = 0;
    for (u32 b = first; b < first + 8; ++b) {
      const u32 bh = rt::read32(cpu, bucket_head(b));
      if (bh == 0) continue;
      if (h != 0)
        rt::write32(cpu, t + particle::next, bh);
      else
        h = bh;
      t = rt::read32(cpu, bucket_tail(b));
    }
    return std::pair<u32, u32>{h, t};
  };
  auto [head1, tail1] = join(0);
  const auto [head2, tail2] = join(8);
  // A head2 of 0 ends the list here when the second half is empty.
  if (tail1 != 0) rt::write32(cpu, tail1 + particle::next, head2);
  if (tail2 != 0) {
    if (head1 == 0) head1 = head2;
    // The last particle may still hold its link from before the sort, which would lead back into
    // the list.
    rt::write32(cpu, tail2 + particle::next, 0);
  }
  rt::write32(cpu, list, head1);
  // Kept for later calls with the same stamp, which read it instead of walking the list.
  rt::write32(cpu, second, head2);
  rt::write32(cpu, out_all, head1);
  rt::write32(cpu, out_second, head2);
  r.gpr[3] = head1;
}

void psDispParticles(Cpu& cpu) { draw_particles(cpu); }

constexpr game::Port kPorts[] = {
    {at::setVtxDesc, setVtxDesc, rt::return_kind::none},
    {at::calcTornadoLastPos, calcTornadoLastPos, rt::return_kind::none},
    {at::getColorPrimEnv, getColorPrimEnv, rt::return_kind::none},
    {at::getColorMatAmb, getColorMatAmb, rt::return_kind::none},
    {at::particleSort, particleSort, rt::return_kind::r3},
    {at::psDispParticles, psDispParticles, rt::return_kind::none},
};
// The entries have to stay in ascending order of guest address; a misplaced one stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
