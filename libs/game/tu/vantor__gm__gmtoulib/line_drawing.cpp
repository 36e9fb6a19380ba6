// The bracket's connector lines: the render callback of a bracket object
// sets the 2D drawing state and hands the node's rectangle (y upwards) to
// the drawer of its connector kind, which draws the whole shape in its base
// colour and then, while the node's highlight is on, the winner's branch in
// the node's colour. Every line is a filled rectangle.
#include "game/records/gobj.h"
#include "game/records/tournament.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"
#include "rt/bytes.h"
#include "ppc/fp_convert.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace td = tournament::data;
namespace tn = tournament::node;
namespace tsl = tournament::slot;

namespace {

// Distance from the box's x to the left branch in variant 2 of draw_kind0. The 43.0 in that
// variant's bar width is the same distance and must change with it.
constexpr i32 kLeftBranch = 43;
constexpr u32 kColourBytes = 4;

// Guest 32-bit arithmetic wraps.
i32 wrap(i64 v) { return i32(u32(u64(v))); }
// An s32 as a single.
f64 f(i64 n) { return ppc::to_single(f64(wrap(n))); }

// The connector rectangle as the drawers take it: y upwards, h usually
// negative, y2 the y of the joining bar.
struct Box {
  // The fields are 64 bits wide so that sums such as x + w cannot overflow here; f() then wraps
  // the result to 32 bits as the guest would.
  i64 x, y, w, h, y2;
};

// Reads r4 to r8 in the order in which render_node passes them; r3 holds the node.
Box box_of(const rt::Regs& r) {
  return {i32(r.gpr[4]), i32(r.gpr[5]), i32(r.gpr[6]), i32(r.gpr[7]), i32(r.gpr[8])};
}

// One drawer's rectangles: each takes its colour word in the drawer's frame
// (the base word's copy, or the node's colour) and its DrawRectangle site,
// the k-th of the Sites in the function.
template <u32 Self, u32 Sites>
class Pen {
 public:
  // Build a pen only after the drawer's frame is open, since the colour words are offsets from the
  // current r1. The base colour is copied into the frame once, and each rectangle then copies it
  // to a word of its own.
  Pen(Cpu& cpu, u32 node, u32 base_constant, u32 base_word)
      : cpu_(cpu), node_(node), base_word_(cpu.regs.gpr[1] + base_word) {
    rt::guest_memmove(cpu, base_word_, base_constant, kColourBytes);
    t = f32_at(cpu, node + tn::thickness);
    // Height of the horizontal bars: with y upwards, a negative height makes a bar hang down from
    // its y by the line's thickness.
    neg_t = ppc::fneg(t);
  }

  void base(u32 site, u32 word, f64 x, f64 y, f64 w, f64 h) { draw(site, word, base_word_, x, y, w, h); }
  void highlight(u32 site, u32 word, f64 x, f64 y, f64 w, f64 h) { draw(site, word, node_ + tn::colour, x, y, w, h); }

  // The stored byte is a switch for off, so zero means the highlight is drawn.
  bool highlight_on() const { return rt::read8(cpu_, node_ + tn::highlight_off) == 0; }

  // The winner's branch of n: the slots from 0 on that lost, at most n - 1.
  u32 winner(u32 n) const {
    // The last slot's flag is not read: if all the others lost, it is taken as the winner. With n
    // = 4 and slots 0 and 1 lost, the result is 2. When nobody has lost yet the result is 0, so
    // callers test highlight_on() as well.
    u32 k = 0;
    while (k + 1 < n && rt::read8(cpu_, tsl::at(node_, k) + tsl::lost) != 0) ++k;
    return k;
  }

  f64 t = 0, neg_t = 0;

 private:
  void draw(u32 site, u32 word, u32 colour, f64 x, f64 y, f64 w, f64 h) {
    rt::Regs& r = cpu_.regs;
    const u32 at_word = r.gpr[1] + word;
    // DrawRectangle gets its colour by address in r3 and the rectangle in f1 to f4. The site
    // number picks the return address of the matching call in the guest function, so numbers must
    // stay below Sites and keep their order.
    rt::guest_memmove(cpu_, at_word, colour, kColourBytes);
    set_fpr(r, 1, x);
    set_fpr(r, 2, y);
    set_fpr(r, 3, w);
    set_fpr(r, 4, h);
    r.gpr[3] = at_word;
    rt::call_guest(cpu_, at::DrawRectangle, return_after_bl_number<Self, at::DrawRectangle, Sites>(cpu_, site));
  }

  Cpu& cpu_;
  u32 node_;
  u32 base_word_;
};

void draw_kind0(Cpu& cpu, u32 node, const Box& b) {
  Pen<at::fn_8018C8D4, 33> pen(cpu, node, at::lbl_804DA67C, 164);
  const f64 t = pen.t, nt = pen.neg_t;
  const i64 x = b.x, y = b.y, w = b.w, h = b.h;
  switch (rt::read8(cpu, node + tn::variant)) {
    case 0:
      pen.base(0, 160, f(x), f(y), t, f(h));
      if (pen.highlight_on()) pen.highlight(1, 156, f(x), f(y), t, f(h));
      return;
    case 1:
      pen.base(2, 152, f(x), f(y), t, f(h));
      if (!pen.highlight_on()) return;
      // Slot 0 owns the far half of the line and slot 1 the near half. With y = -100 and h = -60,
      // slot 0 lights -130 to -160 and slot 1 lights -100 to -130.
      if (pen.winner(2) == 0)
        pen.highlight(3, 148, f(x), f(y + h / 2), t, f(h / 2));
      else
        pen.highlight(4, 144, f(x), f(y), t, f(h / 2));
      return;
    case 2: {
      const f64 mid = f(y + h / 2);
      pen.base(5, 140, f(x + w / 2), f(y), t, f(h / 2));
      // The bar runs from the left branch to the outer edge of the right one. With w = 100 and t =
      // 2 it starts at x + 43 and is 59 wide, ending at x + 102, where the right branch ends too.
      pen.base(6, 136, f(x + kLeftBranch), mid, ppc::fsubs(ppc::fadds(f(w), t), 43.0), nt);
      pen.base(7, 132, f(x + kLeftBranch), mid, t, f(h / 2));
      pen.base(8, 128, f(x + w), mid, t, f(h / 2));
      if (!pen.highlight_on()) return;
      // Slot 0 is the left branch, slot 1 the right one and slot 2 the upright above the bar. The
      // side branches also light their part of the bar up to the middle upright.
      switch (pen.winner(3)) {
        case 0:
          pen.highlight(9, 124, f(x + kLeftBranch), mid, t, f(h / 2));
          pen.highlight(10, 120, f(x + kLeftBranch), mid, f(w / 2 - kLeftBranch), nt);
          return;
        case 1:
          pen.highlight(11, 116, f(x + w), mid, t, f(h / 2));
          pen.highlight(12, 112, f(x + w / 2), mid, ppc::fadds(f(w / 2), t), nt);
          return;
        default:
          pen.highlight(13, 108, f(x + w / 2), f(y), t, f(h / 2));
          return;
      }
    }
    case 3: {
      // Splits the height in three: arms in the outer thirds, a stem in the middle. With y = -100
      // and h = -90, third is -30 and both low and two_thirds are -160. Division truncates, so
      // they can differ by one: h = -100 gives -167 and -166.
      const i64 third = h / 3, low = wrap(y + h - third), two_thirds = y + wrap(2 * h) / 3;
      // About half of the middle stem, one unit longer for a negative h. For h = -90 it is -16, so
      // the lower winners light -145 to -161 and the upper ones -130 to -146.
      const f64 stem = f(h / 6 - 1);
      pen.base(14, 104, f(x + w / 2), f(y + third), t, f(third - 2));
      pen.base(15, 100, f(x), f(y), t, f(third));
      pen.base(16, 96, f(x + w), f(y), t, f(third));
      pen.base(17, 92, f(x), f(low), t, f(third));
      pen.base(18, 88, f(x + w), f(low), t, f(third));
      pen.base(19, 84, f(x), f(y + third), ppc::fadds(f(w), t), nt);
      pen.base(20, 80, f(x), f(low), ppc::fadds(f(w), t), nt);
      if (!pen.highlight_on()) return;
      // Slots 0 and 1 are the lower left and right arms, slots 2 and 3 the upper ones. Each lights
      // its arm, its half of the crossbar and the stem half on its side.
      switch (pen.winner(4)) {
        case 0:
          pen.highlight(21, 76, f(x), f(two_thirds), t, f(third));
          pen.highlight(22, 72, f(x), f(two_thirds), f(w / 2), nt);
          pen.highlight(23, 68, f(x + w / 2), f(y + h / 2), t, stem);
          return;
        case 1:
          pen.highlight(24, 64, f(x + w), f(two_thirds), t, f(third));
          pen.highlight(25, 60, f(x + w / 2), f(two_thirds), f(w / 2), nt);
          pen.highlight(26, 56, f(x + w / 2), f(y + h / 2), t, stem);
          return;
        case 2:
          pen.highlight(27, 52, f(x), f(y), t, f(third));
          pen.highlight(28, 48, f(x), f(y + third), f(w / 2), nt);
          pen.highlight(29, 44, f(x + w / 2), f(y + third), t, stem);
          return;
        default:
          pen.highlight(30, 40, f(x + w), f(y), t, f(third));
          pen.highlight(31, 36, f(x + w / 2), f(y + third), f(w / 2), nt);
          pen.highlight(32, 32, f(x + w / 2), f(y + third), t, stem);
          return;
      }
    }
    default:
      return;
  }
}

// The extension of a lowered slot in kind 1: its base rectangle, then the
// same in the highlight colour when that slot won.
struct Extension {
  // The base rectangle uses this call site and the highlight the next one, so each extension takes
  // up two numbers.
  u32 site, base_word, highlight_word, branch;
  bool right;
  i32 y_offset;  // 0: from the rectangle's far edge
  f64 length;
};

template <class P>
void draw_extension(P& pen, const Box& b, const Extension& e, u32 winner) {
  const f64 x = f(e.right ? b.x + b.w : b.x);
  const f64 y = f(e.y_offset != 0 ? b.y + e.y_offset : b.y + b.h);
  pen.base(e.site, e.base_word, x, y, pen.t, e.length);
  if (pen.highlight_on() && winner == e.branch) pen.highlight(e.site + 1, e.highlight_word, x, y, pen.t, e.length);
}

void draw_kind1(Cpu& cpu, u32 node, const Box& b) {
  constexpr u32 self = at::fn_8018D50C;
  const u32 data = call_from<self, at::gm_GetTournamentData>(cpu);
  Pen<self, 19> pen(cpu, node, at::lbl_804DA684, 112);
  const f64 t = pen.t, nt = pen.neg_t;
  const i64 x = b.x, y = b.y, w = b.w, h = b.h;
  pen.base(0, 108, f(x), f(y), t, f(h));
  pen.base(1, 104, f(x + w), f(y), t, f(h));
  // The joining bar lies at y2, which render_node sets to the near edge, or to the far edge when
  // the node is flipped.
  pen.base(2, 100, f(x), f(b.y2), ppc::fadds(f(w), t), nt);
  const u32 k = pen.winner(2);
  if (pen.highlight_on()) {
    if (k == 0) {
      pen.highlight(3, 96, f(x), f(y), t, f(h));
      // Both halves reach t past their start plus w / 2. With w = 80 and t = 2, the left one
      // covers x to x + 42 and the right one x + 40 to x + 82, flush with the right line's outer
      // edge.
      pen.highlight(4, 92, f(x), f(b.y2), ppc::fadds(f(w / 2), t), nt);
    } else {
      pen.highlight(5, 88, f(x + w), f(y), t, f(h));
      pen.highlight(6, 84, f(x + w / 2), f(b.y2), ppc::fadds(f(w / 2), t), nt);
    }
  }
  const auto shifted = [&](u32 j) { return rt::read8(cpu, tsl::at(node, j) + tsl::shifted) != 0; };
  const auto size_index = [&] { return rt::read32(cpu, data + td::size_index); };
  // The extension's length depends on the tournament's size index, and indexes other than 1, 3, 5
  // and 7 draw none. Only index 3 looks at slot 0, and slot 1 is then tried only if slot 0 is not
  // shifted.
  if (size_index() == 1) {
    if (shifted(1)) draw_extension(pen, b, {7, 80, 76, 1, true, 0, -70.0}, k);
  } else if (size_index() == 3) {
    if (shifted(0))
      draw_extension(pen, b, {9, 72, 68, 0, false, 0, -60.0}, k);
    else if (shifted(1))
      draw_extension(pen, b, {11, 64, 60, 1, true, 0, -60.0}, k);
  } else if (size_index() == 5) {
    if (shifted(1)) draw_extension(pen, b, {13, 56, 52, 1, true, 0, -40.0}, k);
  } else if (size_index() == 7 && shifted(1)) {
    // A flipped node has its bar at the far edge, so its lines are open at y. The extension then
    // starts 30 above y and comes down to it, instead of going on from the far edge.
    if (rt::read8(cpu, node + tn::flip) == 0)
      draw_extension(pen, b, {15, 48, 44, 1, true, 0, -30.0}, k);
    else
      draw_extension(pen, b, {17, 40, 36, 1, true, 30, -30.0}, k);
  }
}

void draw_kind2(Cpu& cpu, u32 node, const Box& b) {
  Pen<at::fn_8018DC18, 9> pen(cpu, node, at::col, 72);
  const f64 t = pen.t, nt = pen.neg_t;
  const i64 x = b.x, y = b.y, w = b.w, h = b.h;
  pen.base(0, 68, f(x), f(y), t, f(h));
  pen.base(1, 64, f(x + w), f(y), t, f(h));
  pen.base(2, 60, f(x + w / 2), f(y), t, f(h));
  pen.base(3, 56, f(x), f(b.y2), ppc::fadds(f(w), t), nt);
  if (!pen.highlight_on()) return;
  // Slots count from left to right, unlike the base calls above, which draw the right line before
  // the middle one. The middle slot meets the bar directly and lights no part of it.
  switch (pen.winner(3)) {
    case 0:
      pen.highlight(4, 52, f(x), f(y), t, f(h));
      pen.highlight(5, 48, f(x), f(b.y2), ppc::fadds(f(w / 2), t), nt);
      return;
    case 1:
      pen.highlight(6, 44, f(x + w / 2), f(y), t, f(h));
      return;
    default:
      pen.highlight(7, 40, f(x + w), f(y), t, f(h));
      pen.highlight(8, 36, f(x + w / 2), f(b.y2), ppc::fadds(f(w / 2), t), nt);
      return;
  }
}

void draw_kind3(Cpu& cpu, u32 node, const Box& b) {
  Pen<at::fn_8018DF68, 13> pen(cpu, node, at::lbl_804DA69C, 88);
  const f64 t = pen.t, nt = pen.neg_t;
  const i64 x = b.x, y = b.y, w = b.w, h = b.h;
  // The third line is measured back from the right edge, which keeps the spacing even on both
  // sides when w does not divide by 3: w = 100 puts the lines at 0, 33, 67 and 100.
  const i64 third = w / 3, far = wrap(x + w - third);
  pen.base(0, 84, f(x), f(y), t, f(h));
  pen.base(1, 80, f(x + w), f(y), t, f(h));
  pen.base(2, 76, f(x + third), f(y), t, f(h));
  pen.base(3, 72, f(far), f(y), t, f(h));
  pen.base(4, 68, f(x), f(b.y2), ppc::fadds(f(w), t), nt);
  if (!pen.highlight_on()) return;
  // Bar length between an inner line and the centre, thickness included. With w = 100 and t = 2 it
  // is 19: slot 1 lights x + 33 to x + 52, slot 2 x + 50 to x + 69.
  const f64 inner = ppc::fsubs(ppc::fadds(f(w / 2), t), f(third));
  switch (pen.winner(4)) {
    case 0:
      pen.highlight(5, 64, f(x), f(y), t, f(h));
      pen.highlight(6, 60, f(x), f(b.y2), ppc::fadds(f(w / 2), t), nt);
      return;
    case 1:
      pen.highlight(7, 56, f(x + third), f(y), t, f(h));
      pen.highlight(8, 52, f(x + third), f(b.y2), inner, nt);
      return;
    case 2:
      pen.highlight(9, 48, f(far), f(y), t, f(h));
      pen.highlight(10, 44, f(x + w / 2), f(b.y2), inner, nt);
      return;
    default:
      pen.highlight(11, 40, f(x + w), f(y), t, f(h));
      pen.highlight(12, 36, f(x + w / 2), f(b.y2), ppc::fadds(f(w / 2), t), nt);
      return;
  }
}

void render_node(Cpu& cpu) {
  constexpr u32 self = at::fn_8018E46C;
  rt::Regs& r = cpu.regs;
  const u32 node = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
  const u8 kind = rt::read8(cpu, node + tn::kind);
  rt::write8(cpu, node + tn::kind, kind);
  const i32 y = i32(rt::read32(cpu, node + tn::y)), height = i32(rt::read32(cpu, node + tn::height));
  // Worked out with y still downwards, as the node stores it, and negated with the rest below. For
  // y = 100, height = 60 and flip set, the drawer gets y = -100, h = -60 and y2 = -160.
  const i32 y2 = wrap(i64(y) + (rt::read8(cpu, node + tn::flip) != 0 ? height : 0));
  call_from<self, at::TUL_FogSet>(cpu, {0});
  set_fpr(r, 1, 1.0);
  set_fpr(r, 2, 1.0);
  call_from<self, at::tul_80391A04>(cpu, {1});
  // Tested after the fog and drawing state calls, so a node of another kind still makes those but
  // draws nothing.
  if (kind > 3) return;
  // Moves the box left by half the thickness, so that the vertical lines are centred on the node's
  // x. The half is truncated: a thickness of 3 shifts by 1.
  const i32 half = ppc::truncate_to_i32(ppc::fmuls(0.5, f32_at(cpu, node + tn::thickness)));
  const u32 args[] = {node, u32(i32(rt::read32(cpu, node + tn::x))) - u32(half), u32(-i64(y)),
                      rt::read32(cpu, node + tn::width), u32(-i64(height)), u32(-i64(y2))};
  switch (kind) {
    case 0:
      call_from<self, at::fn_8018C8D4>(cpu, {args[0], args[1], args[2], args[3], args[4], args[5]});
      return;
    case 1:
      call_from<self, at::fn_8018D50C>(cpu, {args[0], args[1], args[2], args[3], args[4], args[5]});
      return;
    case 2:
      call_from<self, at::fn_8018DC18>(cpu, {args[0], args[1], args[2], args[3], args[4], args[5]});
      return;
    default:
      call_from<self, at::fn_8018DF68>(cpu, {args[0], args[1], args[2], args[3], args[4], args[5]});
      return;
  }
}

// A line drawer's entry: the box and node read from the registers before its
// frame is opened.
template <u32 FrameSize, void (*Draw)(Cpu&, u32, const Box&)>
void draw_in_frame(Cpu& cpu) {
  const Box b = box_of(cpu.regs);
  const u32 node = cpu.regs.gpr[3];
  // Moves r1, from which the pen's word offsets count. FrameSize must therefore exceed the
  // drawer's highest word plus 4 bytes; draw_kind0 uses up to 168 of its 408.
  const rt::Frame frame = rt::frame_enter(cpu, FrameSize);
  Draw(cpu, node, b);
}

}  // namespace

void fn_8018C8D4(Cpu& cpu) { draw_in_frame<408, draw_kind0>(cpu); }

void fn_8018D50C(Cpu& cpu) { draw_in_frame<264, draw_kind1>(cpu); }

void fn_8018DC18(Cpu& cpu) { draw_in_frame<232, draw_kind2>(cpu); }

void fn_8018DF68(Cpu& cpu) { draw_in_frame<280, draw_kind3>(cpu); }

void fn_8018E46C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  render_node(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
