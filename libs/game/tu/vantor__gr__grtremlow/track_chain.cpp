// One step of the track's segment chain: the segment behind is hidden, the
// next becomes the current one and is anchored, the drift direction follows
// the track object's height, a new next segment is drawn under the chain's
// rules and placed at the end of the current one, and the collision joints
// of its kind lose their movement.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/joint_helpers.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/records.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

namespace ch = track;

// Moves the endless track on by one segment, using a table of twelve kinds with one model each.
// Three seven-bit indices packed in the track's record hold the previous, current and next kind; a
// step shifts them along, then draws kinds at random until one passes the rules. The rules depend
// on the drift state, which is brought up to date just before the draw, and on the spans that the
// track set-up measured, so that set-up must have run first. The drawn model is then attached to
// the end of the current one.
constexpr u32 kHidden = 0x10;
constexpr u32 kKinds = 12;
constexpr u32 kTryLimit = 1000;
constexpr u32 kSpecialKind = 11;
constexpr f64 kSpecialFloor = -700.0;
constexpr f64 kHysteresis = 0.25;

u32 entry(u32 k) { return at::grTw_TrackEntries + track_entry::kSize * k; }
// The index is stored as a signed halfword and is sign-extended before it is passed on as a word.
u32 entry_joint(Cpu& cpu, u32 k) { return u32(i32(i16(rt::read16(cpu, entry(k) + track_entry::model_joint)))); }
f64 entry_rise(Cpu& cpu, u32 k) { return f32_at(cpu, entry(k) + track_entry::span + 4); }

u32 index_at(Cpu& cpu, u32 g, u32 bit) { return u32(rt::read_bits(cpu, g, ch::segment_bits, bit, ch::kSegmentBits, false)); }
void set_index_at(Cpu& cpu, u32 g, u32 bit, u32 k) { rt::write_bits(cpu, g, ch::segment_bits, bit, ch::kSegmentBits, k); }

i16 drift(Cpu& cpu, u32 g) { return i16(rt::read16(cpu, g + ch::height_band)); }
void set_drift(Cpu& cpu, u32 g, i16 d) { rt::write16(cpu, g + ch::height_band, u16(d)); }

// The lower drift bound, -(p+0x04 x s), and the upper one, p+0x08 x s.
template <u32 K>
f64 lower_bound(Cpu& cpu) {
  const f64 s = stage_scale<K>(cpu);
  return ppc::fneg(ppc::fmuls(param_single(cpu, param::drift_low), s));
}
template <u32 K>
f64 upper_bound(Cpu& cpu) {
  const f64 s = stage_scale<K>(cpu);
  return ppc::fmuls(param_single(cpu, param::drift_high), s);
}

// Drift is a three-state latch with hysteresis: it engages past a full bound and lets go only
// within a quarter of it. With a lower bound of -100, a height of -101 sets -1, and the state
// stays there until the height rises above -25. Without the gap, a height hovering at the bound
// would flip the state on every step.
void update_drift(Cpu& cpu, u32 g) {
  const f64 y = f32_at(cpu, g + ch::pos + 4);
  switch (drift(cpu, g)) {
    case -1:
      if (fcmp_greater(cpu.regs, y, ppc::fmuls(kHysteresis, lower_bound<0>(cpu)))) set_drift(cpu, g, 0);
      return;
    case 1:
      if (fcmp_greater(cpu.regs, ppc::fmuls(kHysteresis, upper_bound<1>(cpu)), y)) set_drift(cpu, g, 0);
      return;
    default:
      if (fcmp_greater(cpu.regs, lower_bound<2>(cpu), y))
        set_drift(cpu, g, -1);
      else if (fcmp_greater(cpu.regs, y, upper_bound<3>(cpu)))
        set_drift(cpu, g, 1);
  }
}

// Whether kind r may follow the current segment.
bool may_follow(Cpu& cpu, u32 g, u32 r, u32 v) {
  // Kind 11 is refused while the track's height is below -700.
  if (r == kSpecialKind && fcmp_greater(cpu.regs, kSpecialFloor, f32_at(cpu, g + ch::pos + 4))) return false;
  // Each kind has a single model, so the current kind cannot also be the next one.
  if (r == index_at(cpu, g, ch::segment_index_bit)) return false;
  // While the set-up bit is on, this answer is final and the drift and height rules below are not
  // consulted.
  if (rt::read_bits(cpu, g, ch::segment_bits, ch::setup_done_bit, 1, false) != 0) return r == 0 || r == 1 || r == 4;
  const i16 d = drift(cpu, g);
  // A level segment, with a rise of exactly 0, passes both drift tests.
  if (d == -1 && fcmp_greater(cpu.regs, entry_rise(cpu, r), 0.0)) return false;
  if (d == 1 && fcmp_greater(cpu.regs, 0.0, entry_rise(cpu, r))) return false;
  const f64 s = stage_scale<4>(cpu);
  const f64 high = param_single(cpu, param::drift_high);
  const f64 e = ppc::fmadds(high, s, f32_at(cpu, g + ch::pos + 4));
  // This is the height at which the drawn segment would end: the current segment's start plus both
  // rises. It must reach the track's height plus the scaled upper bound. With a limit of 60, a
  // start of 40 and a current rise of 15, a rise of 10 gives 65 and passes, while a rise of 0
  // gives 55 and fails.
  const f64 t = ppc::fadds(entry_rise(cpu, r),
                           ppc::fadds(f32_at(cpu, v + 4), entry_rise(cpu, index_at(cpu, g, ch::segment_index_bit))));
  return !fcmp_greater(cpu.regs, e, t);
}

// The collision joints of each kind whose movement is cleared when it is
// drawn; kind 11 also switches its joints over.
constexpr u32 kStill[][3] = {{35, 0, 0},  {50, 0, 0},  {38, 39, 40}, {36, 37, 0},  {64, 65, 0}, {33, 0, 0},
                             {52, 53, 54}, {55, 56, 57}, {58, 59, 60}, {61, 62, 63}, {51, 0, 0}};

void clear_movement(Cpu& cpu, u32 g, u32 r) {
  // Kind 11 has no row in kStill, so it must not reach the lookup below.
  if (r != kSpecialKind) {
    // Call sites are numbered across the whole table, so the ids of the earlier kinds are counted
    // first. For kind 3 the rows before it hold 1 + 1 + 3 ids, and its own two calls use sites 5
    // and 6. A 0 is padding and takes no site.
    u32 site = 0;
    for (u32 k = 0; k < r; ++k)
      for (const u32 id : kStill[k]) site += id != 0 ? 1 : 0;
    for (const u32 id : kStill[r])
      if (id != 0) call_at_site(cpu, at::mpLib_80057424, site++, {id});
    return;
  }
  u32 site = 0;
  for (const u32 id : {41u, 42u, 43u}) call_at_site(cpu, at::mpJointListAdd, site++, {id});
  site = 0;
  for (const u32 id : {44u, 45u, 46u, 47u, 48u, 49u}) call_at_site(cpu, at::mpLib_80057BC0, site++, {id});
  rt::write_bits(cpu, g, ch::segment_bits, ch::gate_phase_bit, ch::kGatePhaseBits, 0);
  site = 23;  // after the 23 calls of kinds 0 to 10
  for (u32 id = 41; id <= 49; ++id) call_at_site(cpu, at::mpLib_80057424, site++, {id});
}

}  // namespace

void grTremlow_801EB4AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[1] + 0x14;
  const u32 g = gobj_user_data(cpu, gobj);

  const u32 behind = index_at(cpu, g, ch::segment_index_bit);
  const u32 hidden = call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, entry_joint(cpu, behind)});
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {hidden, kHidden});
  // The previous index has to be saved before the current one is overwritten on the following
  // line.
  set_index_at(cpu, g, ch::prev_segment_bit, index_at(cpu, g, ch::segment_index_bit));
  set_index_at(cpu, g, ch::segment_index_bit, index_at(cpu, g, ch::next_segment_bit));

  // The next index still holds the kind that has just become current; it is replaced only after
  // the draw.
  const u32 jc = call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, entry_joint(cpu, index_at(cpu, g, ch::next_segment_bit))});
  call_from<kBody, at::lb_8000B1CC>(cpu, {jc, 0, v});
  // The segment's x and z move into the track's position before the joint's own are zeroed; in the
  // reverse order the offset would be lost. The joint keeps its y.
  rt::write32(cpu, g + ch::pos, rt::read32(cpu, v));
  jobj_set_translate_x<0, 0>(cpu, jc, 0.0);
  rt::write32(cpu, g + ch::pos + 8, rt::read32(cpu, v + 8));
  jobj_set_translate_z<1, 1>(cpu, jc, 0.0);

  update_drift(cpu, g);

  u32 r = 0;
  for (u32 tries = 0;; ) {
    // The check precedes the draw, so it fires once 1001 draws have been refused.
    if (tries > kTryLimit) call_from<kBody, at::__assert, 2>(cpu, {at::grTw_803E2D78, 2414, at::grTw_804D46B8});
    r = call_from<kBody, at::TUL_Randi>(cpu, {kKinds});
    ++tries;
    if (may_follow(cpu, g, r, v)) break;
  }
  set_index_at(cpu, g, ch::next_segment_bit, r);

  // This overwrites the position in v, which the draw above still needed for its height rule.
  copy_joint_translation<3>(cpu, jc, v, at::grTw_803E2FD8);
  const u32 next = call_from<kBody, at::Ground_801C3FA4, 2>(cpu, {gobj, entry_joint(cpu, r)});
  // The drawn kind may be the one hidden at the start of this step, since only the current kind is
  // excluded, so showing must come after hiding.
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {next, kHidden});
  for (const u32 c : {0u, 4u, 8u})
    store_f32(cpu, v + c,
              ppc::fadds(f32_at(cpu, v + c),
                         f32_at(cpu, entry(index_at(cpu, g, ch::segment_index_bit)) + track_entry::span + c)));
  jobj_set_translate<4, 2>(cpu, next, v);
  clear_movement(cpu, g, r);
  call_from<kBody, at::mpLib_80058560>(cpu);
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
