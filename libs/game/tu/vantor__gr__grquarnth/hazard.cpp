// The hazard item's capsule fitted around the active elements: the farthest
// pair gives its segment, which then grows until every element's circle is
// inside. Block by block after its calls, on the guest's registers.
#include "game/shared/call_blocks.h"
#include "game/shared/square_root.h"
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

namespace el = element;
namespace cb = call_blocks;

// The function's own address doubles as the first value of pc, meaning that no call has been made
// yet.
constexpr u32 self = at::grQuarnth_801DBB60;

namespace k {
// These are addresses, not values. The singles must be read with f32_at and the doubles with
// f64_at, since the wrong width would give a different number.
constexpr u32 m0 = 0x804DB128;  // singles
constexpr u32 z = 0x804DB088;
constexpr u32 l = 0x804DB138;
constexpr u32 u = 0x804DB098;
constexpr u32 s = 0x804DB118;
constexpr u32 e = 0x804DB110;
constexpr u32 radius = 0x804DB130;  // doubles
constexpr u32 h = 0x804DB0A8;
constexpr u32 t = 0x804DB0E8;
}  // namespace k

constexpr u32 kFrame = 112;
constexpr u32 kNoItemLine = 2200, kNoSpreadLine = 2258, kNoSpreadLine2 = 2371;
constexpr u32 kNoItemText = 0x804D4640, kNoSpreadText = 0x804D4648;

// Struck and expiring elements drop out of the hazard at once, even while their map objects are
// still there.
bool counted(Cpu& cpu, u32 i) { return rt::read8(cpu, element_at(i) + el::state) == el::active && !is_anchor(i); }
f64 ex(Cpu& cpu, u32 i) { return f32_at(cpu, element_at(i) + el::x); }
f64 ey(Cpu& cpu, u32 i) { return f32_at(cpu, element_at(i) + el::y); }
f64 ew(Cpu& cpu, u32 i) { return f32_at(cpu, element_at(i) + el::size); }
f64 sq(f64 a, f64 b) { return ppc::fadds(ppc::fmuls(a, a), ppc::fmuls(b, b)); }

// The unit's square root through a frame slot, its constants from the pool.
f64 root_in_slot(Cpu& cpu, f64 x, u32 slot) {
  // Written as a negated test so that a NaN also comes back unchanged. The store and reload below
  // round the refined root to single precision.
  if (!(x > f32_at(cpu, k::z))) return x;
  store_f32(cpu, slot, refine_sqrtf(x, 3, f64_at(cpu, k::h), f64_at(cpu, k::t)));
  return f32_at(cpu, slot);
}

void set_float_args(Cpu& cpu, std::initializer_list<f64> values) {
  u32 n = 1;
  for (const f64 v : values) cpu.regs.fpr[n++] = {v, v};
}

// The capsule of one element: both points at its centre.
template <u32 K>
u32 single_capsule(Cpu& cpu, u32 item, u32 i) {
  const f64 z = f32_at(cpu, k::z);
  const f64 x = ex(cpu, i), y = ey(cpu, i);
  set_float_args(cpu, {x, y, z, x, y, z, ppc::frsp(ppc::fmul(f64_at(cpu, k::radius), ew(cpu, i)))});
  return cb::call_then<self, at::grMaterial_801C8DE0, K>(cpu, {item});
}

struct Capsule {
  f64 ax, ay, bx, by, r;
};

// The segment's near end moves toward the element by the radius' growth,
// the far end follows.
void grow_toward(Cpu& cpu, f64& nx, f64& ny, f64& fx, f64& fy, f64& r, f64 x, f64 y, f64 w, u32 near_slot,
                 u32 far_slot) {
  // As a worked case, let h be 0.5, the scaled size 1, r 2 and the distance 5. Then n is 8, the
  // new radius 4 and the step 0.4, so the near end moves 2 units and is left 3 away. The circle of
  // 1 then just touches the new radius.
  const f64 dn = root_in_slot(cpu, sq(ppc::fsubs(x, nx), ppc::fsubs(y, ny)), near_slot);
  const f64 n = ppc::fmadd(f64_at(cpu, k::radius), w, ppc::fadds(dn, r));
  const f64 grown = ppc::frsp(ppc::fmul(f64_at(cpu, k::h), n));
  // Guards the division when the element sits almost on the near end. The end then stays put, but
  // the radius still grows.
  if (dn > f32_at(cpu, k::e)) {
    const f64 step = ppc::fdivs(ppc::fsubs(grown, r), dn);
    const f64 tx = ppc::fsubs(x, nx), ty = ppc::fsubs(y, ny);
    nx = ppc::fmadds(step, tx, nx);
    ny = ppc::fmadds(step, ty, ny);
  }
  // Measured from the near end's new position, so this has to follow its move.
  const f64 vx = ppc::fsubs(nx, fx), vy = ppc::fsubs(ny, fy);
  const f64 len = root_in_slot(cpu, ppc::fmadds(vx, vx, ppc::fmuls(vy, vy)), far_slot);
  const f64 g = ppc::fdivs(ppc::fsubs(grown, r), len);
  // The old radius is needed for both steps above, so it is replaced only now. The far end moves
  // inward by the same amount the radius gains, which keeps the capsule's outer tip on that side
  // where it was.
  r = grown;
  fx = ppc::fmadds(vx, g, fx);
  fy = ppc::fmadds(vy, g, fy);
}

void grow(Cpu& cpu, Capsule& c) {
  const u32 sp = cpu.regs.gpr[1];
  const f64 u = f32_at(cpu, k::u);
  f64 dy = ppc::fsubs(c.by, c.ay), dx = ppc::fsubs(c.bx, c.ax);
  // Dividing by the squared length up front lets the loop get each element's place along the
  // segment, t, from one dot product. With u at 1, ends (0, 0) and (10, 0) and an element at (3,
  // 4), t is 0.3 and the distance to the segment is 4.
  f64 q = ppc::fdivs(u, ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
  c.r = u;
  for (u32 i = 0; i < el::kCount; ++i) {
    if (!counted(cpu, i)) continue;
    const f64 x = ex(cpu, i), y = ey(cpu, i), w = ew(cpu, i);
    const f64 ox = ppc::fsubs(x, c.ax), oy = ppc::fsubs(y, c.ay);
    const f64 t = ppc::fmuls(q, ppc::fmadds(dx, ox, ppc::fmuls(dy, oy)));
    f64 d;
    if (t < f32_at(cpu, k::z)) {
      d = ppc::fmadds(ox, ox, ppc::fmuls(oy, oy));
    } else if (t > f32_at(cpu, k::u)) {
      d = sq(ppc::fsubs(x, c.bx), ppc::fsubs(y, c.by));
    } else {
      const f64 px = ppc::fmadds(dx, t, c.ax), py = ppc::fmadds(dy, t, c.ay);
      d = sq(ppc::fsubs(px, x), ppc::fsubs(py, y));
    }
    d = root_in_slot(cpu, d, sp + 28);
    const f64 s = ppc::frsp(ppc::fmadd(f64_at(cpu, k::radius), w, d));
    // The element's circle already fits, so the capsule is left as it is.
    if (!(s > c.r)) continue;
    // t decides which end counts as near; the two calls pass the same capsule with its ends
    // swapped.
    if (t < f32_at(cpu, k::s))
      grow_toward(cpu, c.ax, c.ay, c.bx, c.by, c.r, x, y, w, sp + 24, sp + 20);
    else
      grow_toward(cpu, c.bx, c.by, c.ax, c.ay, c.r, x, y, w, sp + 16, sp + 12);
    // Both ends may have moved, so direction and scale are worked out again before the next
    // element is measured.
    dy = ppc::fsubs(c.by, c.ay);
    dx = ppc::fsubs(c.bx, c.ax);
    q = ppc::fdivs(u, ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
  }
  cpu.regs.fpr[7] = {c.r, c.r};
}

}  // namespace

// r26 the count, r28/r29 the unit's data bases, r30 the item, r31 the chosen
// element; f25 the largest squared distance, f31/f30 and f29/f28 the points.
void grQuarnth_801DBB60(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame{r.lr, kFrame, 26, 32};
  enter_frame(cpu, kFrame);
  for (u32 n = 31, offset = 104; n >= 25; --n, offset -= 8) save_fpr(cpu, n, offset);
  save_gprs(cpu, 26, 32);
  r.gpr[30] = r.gpr[3];
  r.gpr[28] = at::grQt_8049F140;
  r.gpr[29] = at::grQt_803E1A10;
  r.gpr[26] = 0;
  // The starting maximum also marks the case of no pair found: if no distance exceeds it, the
  // later test against z can catch that.
  set_fpr(r, 25, f32_at(cpu, k::m0));
  Capsule c{};
  u32 pc = self;
  if (r.gpr[30] == 0) pc = cb::call_then<self, at::__assert, 0>(cpu, {text::file, kNoItemLine, kNoItemText});
  while (pc != 0) {
    if (pc == self || pc == cb::after<self, at::__assert, 0>(cpu)) {
      for (u32 i = 0; i < el::kCount; ++i) {
        if (!counted(cpu, i)) continue;
        r.gpr[31] = i;
        // Only none, one or several matters, so the scan stops at the third element. With exactly
        // one, r31 is left holding its index.
        if (++r.gpr[26] > 2) break;
      }
      if (r.gpr[26] == 0) {
        pc = cb::call_then<self, at::grMaterial_801C8E28>(cpu, {r.gpr[30]});
      } else if (r.gpr[26] == 1) {
        pc = cb::call_then<self, at::grMaterial_801C8E08, 0>(cpu, {r.gpr[30]});
      } else {
        pc = cb::call_then<self, at::grMaterial_801C8E08, 1>(cpu, {r.gpr[30]});
      }
    } else if (pc == cb::after<self, at::grMaterial_801C8E28>(cpu)) {
      r.gpr[3] = 0;
      pc = 0;
    } else if (pc == cb::after<self, at::grMaterial_801C8E08, 0>(cpu)) {
      pc = single_capsule<1>(cpu, r.gpr[30], r.gpr[31]);
    } else if (pc == cb::after<self, at::grMaterial_801C8E08, 1>(cpu)) {
      f64 most = r.fpr[25].ps0;
      for (u32 i = 0; i < el::kCount; ++i) {
        if (!counted(cpu, i)) continue;
        const f64 ax = ex(cpu, i), ay = ey(cpu, i), wi = ew(cpu, i);
        // The inner loop's count comes from subfic, which sets CA: 20 - (i + 1) never borrows.
        if (i + 1 < el::kCount) ppc::set_carry(r, true);
        for (u32 j = i + 1; j < el::kCount; ++j) {
          if (!counted(cpu, j)) continue;
          const f64 xj = ex(cpu, j), yj = ey(cpu, j);
          const f64 d2 = sq(ppc::fsubs(ax, xj), ppc::fsubs(ay, yj));
          // The strict test keeps the first of equally distant pairs. r31 remembers the larger
          // element of the pair, in case the two lie too close together to give a segment.
          if (most < d2) {
            most = d2;
            c = {ax, ay, xj, yj, 0.0};
            r.gpr[31] = wi > ew(cpu, j) ? i : j;
          }
        }
      }
      set_fpr(r, 25, most);
      if (most < f32_at(cpu, k::z)) {
        pc = cb::call_then<self, at::__assert, 1>(cpu, {text::file, kNoSpreadLine, kNoSpreadText});
      } else if (most < f32_at(cpu, k::l)) {
        // same guest site: both single-element cases end in one call
        pc = single_capsule<1>(cpu, r.gpr[30], r.gpr[31]);
      } else {
        grow(cpu, c);
        const f64 z = f32_at(cpu, k::z);
        set_float_args(cpu, {c.ax, c.ay, z, c.bx, c.by, z, c.r});
        pc = cb::call_then<self, at::grMaterial_801C8DE0, 0>(cpu, {r.gpr[30]});
      }
    } else if (pc == cb::after<self, at::__assert, 1>(cpu)) {
      pc = cb::call_then<self, at::__assert, 2>(cpu, {text::file, kNoSpreadLine2, kNoSpreadText});
    } else if (pc == cb::after<self, at::__assert, 2>(cpu)) {
      pc = 0;
    } else if (pc == cb::after<self, at::grMaterial_801C8DE0, 0>(cpu) ||
               pc == cb::after<self, at::grMaterial_801C8DE0, 1>(cpu)) {
      r.gpr[3] = 1;
      pc = 0;
    } else {
      no_block("grQuarnth_801DBB60", pc);
    }
  }
  // Mirrors the save loop: f31 at byte 104 down to f25 at byte 56. The two must change together.
  for (u32 n = 31, offset = 104; n >= 25; --n, offset -= 8) restore_fpr(cpu, n, offset);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
