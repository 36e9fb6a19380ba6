// One step of the element table: the elements' own updates, a fall, the
// chain's springs, the pairs' repulsion and attraction, then the move with
// the two blocks kept solid and the anchors pinned.
#include "game/shared/square_root.h"
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

namespace el = element;

constexpr u32 kCursor = 8;  // frame word: the element the move is at
// A member that comes loose gets a timer of the random draw plus 10, so even a draw of 0 leaves it
// a wait.
constexpr u32 kLooseRange = 60, kLooseBase = 10;
constexpr f64 kCoincident = 0.001;
constexpr u32 kCoincidentSingle = 0x3A83126F;
constexpr f64 kRepulsionScale = 0.9;

f64 field(Cpu& cpu, u32 e, u32 offset) { return f32_at(cpu, e + offset); }
void set_field(Cpu& cpu, u32 e, u32 offset, f64 v) { store_f32(cpu, e + offset, v); }
void add_to(Cpu& cpu, u32 e, u32 offset, f64 v) { set_field(cpu, e, offset, ppc::fadds(field(cpu, e, offset), v)); }
bool live(Cpu& cpu, u32 e) { return rt::read8(cpu, e + el::state) != el::free_slot; }
// Cuts a negative value to zero; pair() uses it so that repulsion can lift an element but not push
// it down.
f64 up(f64 v) { return 0.0 > v ? 0.0 : v; }
f64 length(f64 dx, f64 dy) { return guest_sqrtf(ppc::fmadds(dx, dx, ppc::fmuls(dy, dy))); }

// A hanging member's pull toward a neighbour beyond the rest length.
void spring(Cpu& cpu, u32 e, u32 neighbour, f64& ax, f64& ay) {
  const f64 dx = ppc::fsubs(field(cpu, neighbour, el::x), field(cpu, e, el::x));
  const f64 dy = ppc::fsubs(field(cpu, neighbour, el::y), field(cpu, e, el::y));
  const f64 d = length(dx, dy);
  // At or inside the slot width there is no pull. Past this test d is positive for any
  // non-negative width, which the divisions below rely on.
  if (!(param_f32(cpu, param::slot_width) < d)) return;
  f64 m = ppc::fsubs(d, param_f32(cpu, param::slot_width));
  const f64 most = param_f32(cpu, param::spring_max);
  // With a width of 10, a distance of 14 and a maximum of 3, the excess of 4 is cut to 3, and the
  // pull is 3 along the unit vector to the neighbour.
  if (most < m) m = most;
  ax = ppc::fmadds(ppc::fdivs(dx, d), m, ax);
  ay = ppc::fmadds(ppc::fdivs(dy, d), m, ay);
}

void chain_springs(Cpu& cpu) {
  // Members 1 to 5 are visited; the anchors 0 and 6 serve as neighbours only. A pull goes straight
  // into the position, so the next member measures against one that has already moved.
  for (u32 k = el::kLeftAnchor + 1; k < el::kRightAnchor; ++k) {
    const u32 e = element_at(k), prev = element_at(k - 1), next = element_at(k + 1);
    const u8 state = rt::read8(cpu, e + el::state);
    if (state != el::active && state != el::spinning_out) continue;
    bool both = live(cpu, prev);
    f64 ax = 0.0, ay = 0.0;
    if (live(cpu, prev)) spring(cpu, e, prev, ax, ay);
    if (live(cpu, next))
      spring(cpu, e, next, ax, ay);
    else
      both = false;
    add_to(cpu, e, el::x, ax);
    add_to(cpu, e, el::y, ay);
    // A member needs a live neighbour on both sides to stay hanging. An expiring element still
    // counts as live, so a break passes along the chain only once a slot is free.
    if (rt::read8(cpu, e + el::state) != el::spinning_out && !both) {
      rt::write8(cpu, e + el::state, el::expiring);
      const u32 r = call_args<kBody, at::TUL_Randi>(cpu, kLooseRange);
      rt::write16(cpu, e + el::timer, u16(r + kLooseBase));
    }
  }
}

void pair(Cpu& cpu, u32 j, u32 i) {
  const u32 je = element_at(j), ie = element_at(i);
  f64 dx = ppc::fsubs(field(cpu, ie, el::x), field(cpu, je, el::x));
  f64 dy = ppc::fsubs(field(cpu, ie, el::y), field(cpu, je, el::y));
  f64 d = length(dx, dy);
  const f64 s = ppc::fadds(field(cpu, je, el::size), field(cpu, ie, el::size));
  // Two elements of size 1 add up to 2, which makes their contact distance exactly the slot width.
  const f64 near = ppc::fmuls(ppc::fdivs(param_f32(cpu, param::slot_width), 2.0), s);
  const f64 inner = ppc::fmuls(ppc::fdivs(param_f32(cpu, param::attract_inner), 2.0), s);
  const f64 outer = ppc::fmuls(ppc::fdivs(param_f32(cpu, param::attract_outer), 2.0), s);
  // Elements on one spot have no direction to part in, so they are treated as 0.001 apart with i
  // above j, which also keeps near / d finite.
  if (d < kCoincident) {
    dx = 0.0;
    dy = ppc::single_to_double(kCoincidentSingle);
    d = dy;
  }
  if (near > d) {
    // For side-by-side elements with near 10 and d 5, p is (2 - 1) / 2 * 0.9 = 0.45, so each free
    // one gets a step of 2.25 and together they undo 4.5 of the overlap of 5.
    f64 p = ppc::frsp(ppc::fdiv(ppc::fsub(ppc::fdivs(near, d), 1.0), 2.0));
    p = ppc::frsp(ppc::fmul(p, kRepulsionScale));
    // Indices below 7 belong to the chain and take no step from pairs, so a free element touching
    // a member gives way alone.
    if (j >= el::kFirstFree) {
      add_to(cpu, je, el::step_x, ppc::fmuls(-dx, p));
      add_to(cpu, je, el::step_y, up(ppc::fmuls(-dy, p)));
    }
    if (i >= el::kFirstFree) {
      add_to(cpu, ie, el::step_x, ppc::fmuls(dx, p));
      add_to(cpu, ie, el::step_y, up(ppc::fmuls(dy, p)));
    }
    return;
  }
  if (inner > d || !(outer > d)) return;
  // Dividing by d turns (dx, dy) into a unit vector, so the pull has the same strength at every
  // distance from inner up to, but not including, outer.
  const f64 q = ppc::fdivs(param_f32(cpu, param::attract_strength), d);
  if (j >= el::kFirstFree) {
    add_to(cpu, je, el::step_x, ppc::fmuls(dx, q));
    add_to(cpu, je, el::step_y, ppc::fmuls(dy, q));
  }
  if (i >= el::kFirstFree) {
    add_to(cpu, ie, el::step_x, ppc::fmuls(-dx, q));
    add_to(cpu, ie, el::step_y, ppc::fmuls(-dy, q));
  }
}

// Bounds the stored step to the maximum in either direction; the position is left as it is.
void limit_step(Cpu& cpu, u32 e, u32 offset) {
  const f64 most = param_f32(cpu, param::displacement_max);
  const f64 v = field(cpu, e, offset);
  if (v > most)
    set_field(cpu, e, offset, most);
  else if (v < -most)
    set_field(cpu, e, offset, -most);
}

void move(Cpu& cpu, u32 cursor) {
  const f64 left_x = f32_at(cpu, at::grQt_8049F158), left_y = f32_at(cpu, at::grQt_8049F158 + 4);
  const f64 right_x = f32_at(cpu, at::grQt_8049F158 + 12), right_y = f32_at(cpu, at::grQt_8049F158 + 16);
  const f64 lx = f32_at(cpu, at::grQt_8049F140), ly = f32_at(cpu, at::grQt_8049F140 + 4);
  const f64 rx = f32_at(cpu, at::grQt_8049F140 + 12), ry = f32_at(cpu, at::grQt_8049F140 + 16);
  for (u32 i = 0; i < el::kCount; ++i) {
    const u32 e = word(cpu, cursor);
    if (live(cpu, e)) {
      if (is_anchor(i)) {
        set_field(cpu, e, el::step_x, 0.0);
        set_field(cpu, e, el::step_y, 0.0);
        set_field(cpu, e, el::x, i == el::kLeftAnchor ? left_x : right_x);
        set_field(cpu, e, el::y, i == el::kLeftAnchor ? left_y : right_y);
      } else {
        const f64 old_x = field(cpu, e, el::x), old_y = field(cpu, e, el::y);
        f64 nx = ppc::fadds(old_x, field(cpu, e, el::step_x));
        f64 ny = ppc::fadds(old_y, field(cpu, e, el::step_y));
        // The left block fills everything left of lx and below ly. An element that was at or above
        // the top is set on the top; otherwise one that was at or right of the side stops there.
        // One already inside moves on freely.
        if (nx < lx && ny < ly) {
          if (old_y >= ly)
            ny = ly;
          else if (old_x >= lx)
            nx = lx;
        }
        if (rx < nx && ny < ry) {
          if (old_y >= ry)
            ny = ry;
          else if (rx >= old_x)
            nx = rx;
        }
        set_field(cpu, e, el::x, nx);
        set_field(cpu, e, el::y, ny);
        limit_step(cpu, e, el::step_x);
        limit_step(cpu, e, el::step_y);
      }
    }
    // The cursor advances for free slots too, so that it stays in step with i.
    set_word(cpu, cursor, word(cpu, cursor) + el::kSize);
  }
}

}  // namespace

void grQuarnth_801DB3CC(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 cursor = cpu.regs.gpr[1] + kCursor;
  set_word(cpu, cursor, at::grQt_8049F170);
  u32 result = 0;
  for (u32 k = 0; k < el::kCount; ++k)
    if (live(cpu, element_at(k)) && call_args<kBody, at::grQuarnth_801DB088>(cpu, gobj, k) != 0) result = 1;
  for (u32 k = 0; k < el::kCount; ++k) {
    const u32 e = element_at(k);
    if (!live(cpu, e)) continue;
    // Steps start afresh after the elements' own updates and before pair() adds to them, so
    // nothing carries over from the last pass.
    set_word(cpu, e + el::step_x, 0);
    set_field(cpu, e, el::step_y, -param_f32(cpu, param::fall));
  }
  chain_springs(cpu);
  // Each pair is met once, with j below i. Pairs change steps only, so all distances are measured
  // on the same positions.
  for (u32 j = 0; j + 1 < el::kCount; ++j) {
    if (!live(cpu, element_at(j))) continue;
    for (u32 i = j + 1; i < el::kCount; ++i)
      if (live(cpu, element_at(i))) pair(cpu, j, i);
  }
  move(cpu, cursor);
  // Set last because r3 also carries the arguments and results of the guest calls above.
  cpu.regs.gpr[3] = result;
}

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
