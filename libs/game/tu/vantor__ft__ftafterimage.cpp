// Swing trails: a ring of three samples (position and axis of the swung bone
// or held item) recorded every frame, and the translucent ribbon drawn from
// them in the translucent pass, with in-between pairs where the axis turns.
#include <type_traits>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/saved_registers.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ftafterimage {
namespace {

namespace at {
// The first two addresses belong to the functions implemented here: kPorts registers them, and
// they also serve as the caller argument of call_from. The rest are guest routines that these two
// call.
constexpr u32 ftCo_800C2600 = 0x800C2600;
constexpr u32 ftCo_800C2FD8 = 0x800C2FD8;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_CrossprodNormalized = 0x8000D530;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 lbVector_RotateAboutUnitAxis = 0x8000D8F4;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_802852B8 = 0x802852B8;
constexpr u32 it_80285300 = 0x80285300;
constexpr u32 it_80285314 = 0x80285314;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetTevClampMode = 0x80340518;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace f = fighter;

// Guest data: the console text and source file of a wrong held item, the
// assertion text, the case tables of the two functions and the draw's
// constants.
namespace data {
constexpr u32 kWrongItem = 0x803C6BD8;
constexpr u32 kSourceFile = 0x803C6BF0;
constexpr u32 kDrawCases = 0x803C6C00;
constexpr u32 kRecordCases = 0x803C6C54;
constexpr u32 kCondition = 0x804D3C30;
// Roles in the draw: K0 starts the running sums, K1 and K2 are the factors of the square root
// refinement, K3 is the threshold below which the trail length is replaced, K4 is the starting
// trail parameter, K5 is the turn that earns one in-between pair, and K6 and K7 are subtracted in
// the integer to double conversions.
constexpr u32 K0 = 0x804D8C88;  // f32
constexpr u32 K1 = 0x804D8C90;  // f64
constexpr u32 K2 = 0x804D8C98;  // f64
constexpr u32 K3 = 0x804D8CA0;  // f32
constexpr u32 K4 = 0x804D8CA4;  // f32
constexpr u32 K5 = 0x804D8CA8;  // f32
constexpr u32 K6 = 0x804D8CB0;  // f64
constexpr u32 K7 = 0x804D8CB8;  // f64
}  // namespace data

// The trail in the fighter record.
constexpr u32 kRing = f::swing_trail_ring;
// Three position floats followed by three axis floats, 12 bytes each.
constexpr u32 kSampleSize = 24;
constexpr u32 kSampleAxis = 0xC;
constexpr u32 kBase = f::swing_trail_base;
constexpr u32 kTip = f::swing_trail_tip;
constexpr u32 kCount = f::x2100;  // s8, -1 = off
// Bit 0 selects the held item as the source instead of a bone; the bits above it hold the ring
// slot to be written next.
constexpr u32 kFlags = f::swing_trail_flags;
constexpr u32 kHeldItem = f::held_item;
constexpr u32 kTrailItemKind = 12;
constexpr u32 kFirstKind = 6;
constexpr u32 kLastCase = 20;

// AfterImageDesc.
namespace desc {
// inner and outer are fractions of the way from base to tip, where the two edges of the ribbon lie
// at t = 0. The alphas and RGB components are single bytes.
constexpr u32 inner = 0x0, outer = 0x4, alpha_end = 0x8, alpha_start = 0x9, inner_rgb = 0xA, outer_rgb = 0xE,
              bone = 0x14, base = 0x18, tip = 0x1C;
}

// The GX write pipe: successive stores to this one address append to the command stream, so the
// order and width of the stores matter.
constexpr u32 kFifo = 0xCC008000;
// 76 pairs of 16-byte vertices. Starting at sp+116 they end at 116 + 152 * 16 = 2548, exactly
// where the length array begins, so raising this number would overwrite the lengths.
constexpr u32 kMaxVertices = 152;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 sample(u32 fp, u32 i) { return fp + kRing + kSampleSize * i; }
// One slot back in the ring of three: 2 gives 1, 1 gives 0, and 0 wraps to 2.
u32 prev(u32 i) { return i == 0 ? 2 : i - 1; }
// The sign matters: a stored 0xFF must read as -1, or a trail that is off would look like one with
// 255 samples.
i32 trail_count(Cpu& cpu, u32 fp) { return i8(rt::read8(cpu, fp + kCount)); }

// Which descriptor of the kind's attribute block a case of a kind table leads
// to (+100, +120, or none), read from the guest code at its target: the
// `addi` that forms the descriptor before the case's first branch.
u32 case_descriptor_offset(Cpu& cpu, u32 table, u32 k) {
  const u32 target = rt::read32(cpu, table + 4 * k);
  for (u32 n = 0; n < 4; ++n) {
    const u32 insn = rt::read32(cpu, target + 4 * n);
    const u32 opcode = insn >> 26;
    // A branch ends the search, because the words after it need not belong to this case. Opcode 14
    // below is addi, whose low 16 bits are the immediate: 0x38A50064 has opcode 14 and immediate
    // 0x64, so the result is 100.
    if (opcode == 18 || opcode == 16) break;  // b, bc
    const u32 simm = insn & 0xFFFF;
    if (opcode == 14 && (simm == 100 || simm == 120)) return simm;
  }
  return 0;
}

// The kind's descriptor, or the register the guest reads through when its
// kind has none.
u32 kind_descriptor(Cpu& cpu, u32 fp, u32 table, u32 unset_register) {
  // Unsigned subtraction lets one comparison check both ends: kind 6 gives case 0 and kind 26
  // gives case 20, while kind 5 wraps to 0xFFFFFFFF and fails the test.
  const u32 k = rt::read32(cpu, fp + f::kind) - kFirstKind;
  if (k <= kLastCase) {
    const u32 offset = case_descriptor_offset(cpu, table, k);
    if (offset != 0) return rt::read32(cpu, fp + f::special_attrs) + offset;
  }
  rt::check_unset_register(cpu);
  return cpu.regs.gpr[unset_register];
}

// Line is the source line number handed to the guest's assertion. Callers go on if this returns:
// record_sample then keeps the earlier base and tip and uses column 0, and draw_trail takes its
// descriptor address from r30.
template <u32 Self, u32 Line>
void wrong_item(Cpu& cpu) {
  print_from<Self, at::OSReport>(cpu, {data::kWrongItem});
  call_from<Self, at::__assert>(cpu, {data::kSourceFile, Line, data::kCondition});
  rt::check_unset_register(cpu);
}

void record_sample(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftCo_800C2FD8;
  const u32 fp = fp_of(cpu, gobj);
  if (trail_count(cpu, fp) == -1) return;
  // The slot is read before anything is written and advanced only at the end, so the early return
  // for a missing item leaves the ring position as it was.
  const u32 next = rt::read8(cpu, fp + kFlags) >> 1;
  const u32 entry = sample(fp, next);
  u32 joint = 0;
  u32 column = 0;
  if (rt::read8(cpu, fp + kFlags) & 1) {
    if (rt::read32(cpu, fp + kHeldItem) == 0) {
      // Without an item there is nothing to follow, so the count becomes -1. Later calls then
      // return at the first test, and draw_trail skips the trail because -1 is not above 1.
      rt::write8(cpu, fp + kCount, 0xFF);
      return;
    }
    if (call_from<self, at::itGetKind>(cpu, {rt::read32(cpu, fp + kHeldItem)}) == kTrailItemKind) {
      call_from<self, at::it_802852B8>(cpu, {rt::read32(cpu, fp + kHeldItem), fp + kBase, fp + kTip});
      column = 1;
    } else {
      wrong_item<self, 365>(cpu);
    }
    joint = call_from<self, at::it_80285314>(cpu, {rt::read32(cpu, fp + kHeldItem)});
  } else {
    const u32 d = kind_descriptor(cpu, fp, data::kRecordCases, 5);
    // Base and tip are copied into the fighter record so that draw_trail finds them in the same
    // place for both sources, bone or item.
    store_f32(cpu, fp + kBase, f32_at(cpu, d + desc::base));
    store_f32(cpu, fp + kTip, f32_at(cpu, d + desc::tip));
    const u32 bone = rt::read32(cpu, d + desc::bone);
    // The parts table has 16-byte entries, and the first word of an entry is the joint's address.
    joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * bone);
  }
  // The position half of the entry is left to this call, which receives the entry's address; the
  // loop below fills just the axis half.
  call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, entry});
  // The joint's matrix at +0x44 is stored as rows of four floats, so stepping 0x10 walks down a
  // column. Column 0 is the swing axis for a bone and column 1 for the item; column 1 therefore
  // reads +0x48, +0x58 and +0x68.
  for (u32 row = 0; row < 3; ++row)
    store_f32(cpu, entry + kSampleAxis + 4 * row, f32_at(cpu, joint + 0x44 + 0x10 * row + 4 * column));
  // Bit 0 has to survive the update, since it still names the source. With flags 0x05 the slot is
  // 2, the next slot wraps to 0 and the flags become 0x01.
  const u32 advanced = next == 2 ? 0 : next + 1;
  rt::write8(cpu, fp + kFlags, u8((rt::read8(cpu, fp + kFlags) & 1) | ((advanced & 0x7F) << 1)));
  // The count stops at 3, the size of the ring; from then on each new sample replaces the oldest.
  if (trail_count(cpu, fp) < 3) rt::write8(cpu, fp + kCount, u8(rt::read8(cpu, fp + kCount) + 1));
}

void ftCo_800C2FD8(Cpu& cpu) {
  // record_sample has several early returns, so the guest frame is entered and left here, around
  // it, and is restored on each of those paths.
  const SavedFrame frame = enter_frame_saving_down(cpu, 48, 28, 32);
  record_sample(cpu, cpu.regs.gpr[3]);
  leave_saved_frame(cpu, frame);
}

// ---- Drawing ----

// The GX state of the ribbon: blended, depth-tested without depth writes,
// one TEV stage passing the vertex colour, no culling.
void set_ribbon_state(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C2600;
  call_from<self, at::GXSetColorUpdate>(cpu, {1});
  call_from<self, at::GXSetAlphaUpdate>(cpu, {0});
  call_from<self, at::GXSetBlendMode>(cpu, {1, 4, 5, 5});
  // Both comparisons are "greater than 0" joined by AND, so pixels with zero alpha are discarded.
  call_from<self, at::GXSetAlphaCompare>(cpu, {4, 0, 0, 4, 0});
  call_from<self, at::GXSetZMode>(cpu, {1, 3, 0});
  call_from<self, at::GXSetZCompLoc>(cpu, {0});
  call_from<self, at::GXSetNumTexGens>(cpu, {0});
  call_from<self, at::GXSetTevClampMode>(cpu, {0, 0});
  call_from<self, at::GXSetNumTevStages>(cpu, {1});
  call_from<self, at::GXSetTevOrder>(cpu, {0, 255, 255, 4});
  call_from<self, at::GXSetTevOp>(cpu, {0, 4});
  call_from<self, at::GXSetNumChans>(cpu, {1});
  // Lighting is off and the material colour comes from the vertex, which lets the per-vertex alpha
  // written by the emit functions reach the blender.
  call_from<self, at::GXSetChanCtrl>(cpu, {4, 0, 0, 1, 0, 0, 2});
  call_from<self, at::GXSetCullMode>(cpu, {0});
}

// The ribbon under construction in the frame.
struct Ribbon {
  u32 sp;
  u32 desc;
  u32 vertex;  // next vertex
  u32 n = 0;   // vertices written
  // Tests for a whole pair of 32 bytes. After 75 pairs the next vertex is at sp+2516 and the 76th
  // still fits, ending at sp+2548; after that the answer is false.
  bool room() const { return vertex + 32 <= sp + 116 + 16 * kMaxVertices; }
};

// One pair's colours: the descriptor's inner and outer RGB with the alpha.
void pair_colours(Cpu& cpu, const Ribbon& rb, u32 v, u32 alpha) {
  for (u32 c = 0; c < 3; ++c) rt::write8(cpu, v + 0xC + c, rt::read8(cpu, rb.desc + desc::inner_rgb + c));
  rt::write8(cpu, v + 0xF, u8(alpha));
}
void outer_colours(Cpu& cpu, const Ribbon& rb, u32 v, u32 alpha) {
  for (u32 c = 0; c < 3; ++c) rt::write8(cpu, v + 0x1C + c, rt::read8(cpu, rb.desc + desc::outer_rgb + c));
  rt::write8(cpu, v + 0x1F, u8(alpha));
}


// The running length of the samples' tip points, newest first, into the
// length array at sp+2548; its total.
f64 measure(Cpu& cpu, u32 fp, u32 sp, u32 latest, f64 tip) {
  const f64 k0 = sda2_f32(cpu, data::K0);
  store_f32(cpu, sp + 2548, k0);
  for (u32 a : {sp + 112, sp + 108, sp + 104}) store_f32(cpu, a, k0);
  f64 total = k0;
  const f64 h = sda2_f64(cpu, data::K1);
  const f64 t3 = sda2_f64(cpu, data::K2);
  const i32 c = trail_count(cpu, fp);
  i32 r = c - 1;
  u32 totals = sp + 2552;
  u32 i = latest;
  for (i32 iter = 0; iter < c; ++iter) {
    f64 d[3];
    for (u32 k = 0; k < 3; ++k) {
      const f64 p = ppc::fmadds(f32_at(cpu, sample(fp, i) + kSampleAxis + 4 * k), tip, f32_at(cpu, sample(fp, i) + 4 * k));
      d[k] = ppc::fsubs(p, f32_at(cpu, sp + 104 + 4 * k));
      store_f32(cpu, sp + 92 + 4 * k, d[k]);
    }
    // r starts at the count minus one, so this is false on the first pass. The newest sample adds
    // no length, as its difference was taken against K0 and not against another sample.
    if (r != trail_count(cpu, fp) - 1) {
      const f64 q = ppc::fadds(ppc::fmuls(d[2], d[2]), ppc::fadds(ppc::fmuls(d[0], d[0]), ppc::fmuls(d[1], d[1])));
      f64 len = q;
      // The square root is built as q times a reciprocal root, refined from the hardware estimate
      // in three rounds of g = (K1 * g) * (K2 - q * g * g). A q not above K0 skips this and serves
      // as the length itself, which keeps a zero distance away from the reciprocal.
      if (q > k0) {
        f64 g = ppc::frsqrte_estimate(q);
        for (u32 n = 0; n < 3; ++n) {
          f64 s = ppc::fmul(g, g);
          const f64 u = ppc::fmul(h, g);
          s = ppc::fnmsub(q, s, t3);
          g = ppc::fmul(u, s);
        }
        // The store rounds to single precision and the sum uses the value loaded back, so the
        // guest's rounding is kept.
        store_f32(cpu, sp + 36, ppc::frsp(ppc::fmul(q, g)));
        len = f32_at(cpu, sp + 36);
      }
      total = ppc::fadds(total, len);
      store_f32(cpu, totals, total);
      totals += 4;
    }
    copy_words(cpu, sp + 104, sp + 92, 12);
    if (r != 0) i = prev(i);
    --r;
  }
  return total;
}

// An edge is tail + t * span, measured along the sample's axis: t = 1 gives base and tip, t = 0
// the descriptor's fractions. With base 2, tip 10 and an inner fraction of 0.5, inner_tail is 6
// and inner_span is -4, so the inner edge lies at 2 for t = 1, 4 for t = 0.5 and 6 for t = 0.
struct Edges {
  f64 inner_tail, outer_tail, inner_span, outer_span;
};

// The pair of sample i at the trail parameter t; its alpha.
u32 emit_sample_pair(Cpu& cpu, Ribbon& rb, u32 s, const Edges& e, f64 t, f64& inner, f64& outer) {
  const u32 sp = rb.sp;
  const u32 b8 = rt::read8(cpu, rb.desc + desc::alpha_end);
  const u32 b9 = rt::read8(cpu, rb.desc + desc::alpha_start);
  outer = ppc::fmadds(t, e.outer_span, e.outer_tail);
  inner = ppc::fmadds(t, f32_at(cpu, sp + 2564), e.inner_tail);
  const f64 k6 = sda2_f64(cpu, data::K6), k7 = sda2_f64(cpu, data::K7);
  const u32 v = rb.vertex;
  const bool room = rb.room();
  const auto vertex = [&](u32 at, u32 k, f64 along) {
    if (room) store_f32(cpu, at, ppc::fmadds(f32_at(cpu, s + kSampleAxis + 4 * k), along, f32_at(cpu, s + 4 * k)));
  };
  rt::write32(cpu, sp + 2620, b9);
  // A high word of 0x43300000 over an integer low word forms the double 2^52 plus that integer,
  // and subtracting the bias leaves the number. K7 goes with the plain unsigned form and K6 with
  // the signed form, whose top bit is flipped: -200 is stored as 0x7FFFFF38.
  rt::write32(cpu, sp + 2616, 0x43300000);
  rt::write32(cpu, sp + 2628, (b8 - b9) ^ 0x80000000);
  vertex(v + 0x0, 0, inner);
  rt::write32(cpu, sp + 2624, 0x43300000);
  vertex(v + 0x4, 1, inner);
  const f64 fb9 = ppc::fsubs(f64_at(cpu, sp + 2616), k7);
  const f64 fdiff = ppc::fsubs(f64_at(cpu, sp + 2624), k6);
  // Alpha runs from alpha_start at t = 0 to alpha_end at t = 1. With start 200 and end 0, t = 0.5
  // gives 100.
  const f64 a = ppc::fmadds(t, fdiff, fb9);
  rt::write64(cpu, sp + 2608, ppc::fctiw_bits(a, ppc::truncate_to_i32(a)));
  vertex(v + 0x8, 2, inner);
  // The converted integer is the low word of the 64-bit value written at sp+2608, hence the read
  // four bytes further on.
  const u32 alpha = rt::read32(cpu, sp + 2612);
  if (room) {
    pair_colours(cpu, rb, v, alpha);
    for (u32 k = 0; k < 3; ++k) vertex(v + 0x10 + 4 * k, k, outer);
    outer_colours(cpu, rb, v, alpha);
    rb.n += 2;
    rb.vertex += 32;
  }
  return alpha;
}

// The in-between pairs from sample s to sample s2, the axis turned about
// the rotation axis at sp+80 in equal steps.
void emit_between(Cpu& cpu, Ribbon& rb, u32 s, u32 s2, const Edges& e, f64 t, i32 steps, f64 angle, u32 alpha,
                  f64 inner, f64 outer) {
  constexpr u32 self = at::ftCo_800C2600;
  const u32 sp = rb.sp;
  const u32 b9 = rt::read8(cpu, rb.desc + desc::alpha_start);
  // The interval is divided into steps + 1 parts because the pair at s2 closes it: three
  // in-between pairs leave four gaps.
  rt::write32(cpu, sp + 2612, u32(steps + 1) ^ 0x80000000);
  rt::write32(cpu, sp + 2608, 0x43300000);
  rt::write32(cpu, sp + 68, rt::read32(cpu, s + kSampleAxis));
  rt::write32(cpu, sp + 72, rt::read32(cpu, s + kSampleAxis + 4));
  rt::write32(cpu, sp + 2604, alpha ^ 0x80000000);
  rt::write32(cpu, sp + 76, rt::read32(cpu, s + kSampleAxis + 8));
  rt::write32(cpu, sp + 2628, b9);
  rt::write32(cpu, sp + 2624, 0x43300000);
  rt::write32(cpu, sp + 2620, (rt::read8(cpu, rb.desc + desc::alpha_end) - b9) ^ 0x80000000);
  rt::write32(cpu, sp + 2600, 0x43300000);
  rt::write32(cpu, sp + 2616, 0x43300000);
  const f64 k6 = sda2_f64(cpu, data::K6), k7 = sda2_f64(cpu, data::K7);
  const f64 inner_end = ppc::fmadds(t, f32_at(cpu, sp + 2564), e.inner_tail);
  const f64 outer_end = ppc::fmadds(t, e.outer_span, e.outer_tail);
  const f64 d_outer = ppc::fsubs(outer_end, outer);
  const f64 d_inner = ppc::fsubs(inner_end, inner);
  const f64 fn = ppc::fsubs(f64_at(cpu, sp + 2608), k6);
  const f64 frac = ppc::fdivs(f64_at(cpu, sp + 2576), fn);
  f64 angle_acc = sda2_f32(cpu, data::K0);
  const f64 angle_step = ppc::fmuls(angle, frac);
  const f64 inner_step = ppc::fmuls(frac, d_inner);
  const f64 outer_step = ppc::fmuls(frac, d_outer);
  const f64 fb9 = ppc::fsubs(f64_at(cpu, sp + 2624), k7);
  const f64 alpha_f = ppc::fsubs(f64_at(cpu, sp + 2600), k6);
  const f64 fdiff = ppc::fsubs(f64_at(cpu, sp + 2616), k6);
  const f64 alpha_end = ppc::fmadds(t, fdiff, fb9);
  const f64 step_f = ppc::fmuls(frac, ppc::fsubs(alpha_end, alpha_f));
  // The alpha step is truncated to an integer. Going from 100 to 90 with a fraction of a quarter
  // gives -2.5, cut to -2, so the pairs get 98, 96 and 94. The next sample pair computes its own
  // alpha, so the lost part is not carried further.
  rt::write64(cpu, sp + 2592, ppc::fctiw_bits(step_f, ppc::truncate_to_i32(step_f)));
  const u32 alpha_step = rt::read32(cpu, sp + 2596);
  f64 pos[3], pos_step[3];
  for (u32 k = 0; k < 3; ++k) {
    pos[k] = f32_at(cpu, s + 4 * k);
    pos_step[k] = ppc::fmuls(frac, ppc::fsubs(f32_at(cpu, s2 + 4 * k), f32_at(cpu, s + 4 * k)));
  }
  for (i32 counter = 0; counter < steps; ++counter) {
    // The axis is taken afresh from the sample and turned by the whole accumulated angle, so
    // rounding in one rotation does not feed into the next.
    copy_words(cpu, sp + 68, s + kSampleAxis, 12);
    angle_acc = ppc::fadds(angle_acc, angle_step);
    pos[0] = ppc::fadds(pos[0], pos_step[0]);
    pos[1] = ppc::fadds(pos[1], pos_step[1]);
    // A negative step is held as a large unsigned number; the addition wraps and so subtracts.
    alpha += alpha_step;
    pos[2] = ppc::fadds(pos[2], pos_step[2]);
    inner = ppc::fadds(inner, inner_step);
    outer = ppc::fadds(outer, outer_step);
    // The angle travels in f1, the first floating-point argument register, and must be set right
    // before the call. The rotated vector is read back from sp+68.
    set_fpr(cpu.regs, 1, angle_acc);
    call_from<self, at::lbVector_RotateAboutUnitAxis>(cpu, {sp + 68, sp + 80});
    // The vertex array holds a fixed number of pairs; the rest are dropped.
    if (!rb.room()) continue;
    const u32 v = rb.vertex;
    for (u32 k = 0; k < 3; ++k) store_f32(cpu, v + 4 * k, ppc::fmadds(f32_at(cpu, sp + 68 + 4 * k), inner, pos[k]));
    pair_colours(cpu, rb, v, alpha);
    for (u32 k = 0; k < 3; ++k)
      store_f32(cpu, v + 0x10 + 4 * k, ppc::fmadds(f32_at(cpu, sp + 68 + 4 * k), outer, pos[k]));
    outer_colours(cpu, rb, v, alpha);
    rb.n += 2;
    rb.vertex += 32;
  }
}

// Three floats and then four colour bytes, matching the position and colour formats that submit
// declares. A change to one needs the same change in the other.
void send_vertex(Cpu& cpu, u32 v) {
  for (u32 k = 0; k < 3; ++k) store_f32(cpu, kFifo, f32_at(cpu, v + 4 * k));
  for (u32 c = 0; c < 4; ++c) rt::write8(cpu, kFifo, rt::read8(cpu, v + 0xC + c));
}

void submit(Cpu& cpu, const Ribbon& rb) {
  constexpr u32 self = at::ftCo_800C2600;
  call_from<self, at::GXClearVtxDesc>(cpu);
  call_from<self, at::GXSetVtxAttrFmt, 0>(cpu, {0, 9, 1, 4, 0});
  call_from<self, at::GXSetVtxAttrFmt, 1>(cpu, {0, 11, 1, 5, 0});
  call_from<self, at::GXSetVtxDesc, 0>(cpu, {9, 1});
  call_from<self, at::GXSetVtxDesc, 1>(cpu, {11, 1});
  const u32 camera = call_from<self, at::TUL_CObjGetCurrent>(cpu);
  // The current camera's matrix at +0x54 becomes position matrix 0, so the vertices are sent in
  // the space the samples were recorded in.
  call_from<self, at::GXLoadPosMtxImm>(cpu, {camera + 0x54, 0});
  call_from<self, at::GXSetCurrentMtx>(cpu, {0});
  // The announced count must equal the vertices actually sent, or the following commands would be
  // read as vertex data. For n = 4 the order is 0, 2, 1, 2, 3, which is n + 1 = 5.
  call_from<self, at::GXBegin>(cpu, {0x98, 0, rb.n + 1});
  // Vertex 2 goes out twice: 0, 2, then 1 up to the last.
  const u32 first = rb.sp + 116;
  send_vertex(cpu, first);
  send_vertex(cpu, first + 32);
  if (rb.n > 1)
    for (u32 v = 1; v < rb.n; ++v) send_vertex(cpu, first + 16 * v);
}

void draw_trail(Cpu& cpu, u32 gobj, u32 pass) {
  constexpr u32 self = at::ftCo_800C2600;
  rt::Regs& r = cpu.regs;
  // The stack pointer is the base of the scratch offsets used below, so the frame must already
  // have been entered when this runs.
  const u32 sp = r.gpr[1];
  if (pass != 2) return;
  const u32 fp = fp_of(cpu, gobj);
  // A strip needs two samples to span anything. The same test covers a trail that is off, whose
  // count is -1.
  if (trail_count(cpu, fp) <= 1) return;
  set_ribbon_state(cpu);
  u32 d = 0;
  if (rt::read8(cpu, fp + kFlags) & 1) {
    if (call_from<self, at::itGetKind>(cpu, {rt::read32(cpu, fp + kHeldItem)}) == kTrailItemKind) {
      d = call_from<self, at::it_80285300>(cpu, {rt::read32(cpu, fp + kHeldItem)});
    } else {
      wrong_item<self, 124>(cpu);
      d = r.gpr[30];
    }
  } else {
    d = kind_descriptor(cpu, fp, data::kDrawCases, 30);
  }
  const f64 base = f32_at(cpu, fp + kBase);
  const f64 tip = f32_at(cpu, fp + kTip);
  // The flags hold the slot to be written next, so the newest sample is one behind it: next slot 0
  // means the newest is in slot 2.
  const u32 latest = prev(rt::read8(cpu, fp + kFlags) >> 1);
  f64 total = measure(cpu, fp, sp, latest, tip);
  // total is the divisor when t is computed below, so a trail shorter than K3 gets K4 in its
  // place.
  if (total < sda2_f32(cpu, data::K3)) total = sda2_f32(cpu, data::K4);
  const f64 w = ppc::fsubs(tip, base);
  Edges e{};
  e.inner_tail = ppc::fmadds(f32_at(cpu, d + desc::inner), w, base);
  e.outer_tail = ppc::fmadds(f32_at(cpu, d + desc::outer), w, base);
  Ribbon rb{sp, d, sp + 116};
  u32 i = prev(rt::read8(cpu, fp + kFlags) >> 1);
  e.inner_span = ppc::fsubs(base, e.inner_tail);
  f64 t = sda2_f32(cpu, data::K4);
  e.outer_span = ppc::fsubs(tip, e.outer_tail);
  // These slots are inputs of the emit functions and of the loop: sp+2576 is the numerator of the
  // step fraction and the start value for t, and sp+2564 is the inner span. They must be filled
  // before the loop.
  store_f64(cpu, sp + 2576, sda2_f32(cpu, data::K4));
  store_f32(cpu, sp + 2564, e.inner_span);
  store_f64(cpu, sp + 2584, sda2_f64(cpu, data::K7));
  i32 m = trail_count(cpu, fp) - 1;
  u32 lengths = sp + 2548;
  store_f64(cpu, sp + 2568, sda2_f32(cpu, data::K5));
  u32 j = i;
  // Walks from the newest sample to the oldest. Each pass emits the pair of sample i and then,
  // unless it is the last, the pairs leading to the older sample j, so the strip stays in order
  // along the trail.
  for (; m >= 0; --m, i = j) {
    f64 inner = 0.0, outer = 0.0;
    const u32 alpha = emit_sample_pair(cpu, rb, sample(fp, i), e, t, inner, outer);
    lengths += 4;
    if (m == 0) continue;
    j = prev(i);
    const u32 axis_i = sample(fp, i) + kSampleAxis, axis_j = sample(fp, j) + kSampleAxis;
    // A zero result means there is no rotation axis to turn about, so no in-between pairs are
    // made.
    if (call_from<self, at::lbVector_CrossprodNormalized>(cpu, {axis_i, axis_j, sp + 80}) == 0) continue;
    call_from<self, at::lbVector_Angle>(cpu, {axis_i, axis_j});
    const f64 angle = r.fpr[1].ps0;
    // One in-between pair for each whole K5 in the angle: a turn of 3.7 times K5 gives 3, and
    // anything under one K5 gives 0.
    const f64 q = ppc::fdivs(angle, f64_at(cpu, sp + 2568));
    const u64 image = ppc::fctiw_bits(q, ppc::truncate_to_i32(q));
    rt::write64(cpu, sp + 2616, image);
    rt::write64(cpu, sp + 2608, image);
    rt::read32(cpu, sp + 2620);
    const i32 steps = i32(rt::read32(cpu, sp + 2612));
    // lengths was already advanced, so this is the running length at sample j. With running
    // lengths of 3 and 4 and a total of 4, t becomes K4 - 0.75 and then K4 - 1. It is set before
    // the test on steps, so a small turn still moves t along.
    t = ppc::fsubs(f64_at(cpu, sp + 2576), ppc::fdivs(f32_at(cpu, lengths), total));
    if (steps == 0) continue;
    emit_between(cpu, rb, sample(fp, i), sample(fp, j), e, t, steps, angle, alpha, inner, outer);
  }
  submit(cpu, rb);
  call_from<self, at::TUL_StateInvalidate>(cpu, {0xFFFFFFFF});
}

void ftCo_800C2600(Cpu& cpu) {
  // r3 and r4 carry the first two arguments; they are copied before the frame is entered and then
  // passed on as plain values.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 pass = cpu.regs.gpr[4];
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 2832, 14, 2824, 19, 2636);
  draw_trail(cpu, gobj, pass);
  leave_float_saved_frame(cpu, frame);
}

// Entries must stay sorted by guest address, which the assertion below checks at compile time.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C2600, ftCo_800C2600, rt::return_kind::none},
    {at::ftCo_800C2FD8, ftCo_800C2FD8, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftafterimage
