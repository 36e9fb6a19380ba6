// The bracket's per-frame presentation of the match to be played: before it
// the plates drift apart, the camera zooms in on the node's box while they
// settle, and they shake; after it the camera jumps onto the box, the losers
// slide back, the winner to the middle (and in the final on to its place),
// the camera zooms out, and the winner moves on into its slot of the next
// node. A state machine on the tournament's state word.
#include "game/records/gobj.h"
#include "game/records/tournament.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/joint_steps.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace td = tournament::data;
namespace tn = tournament::node;
namespace tsl = tournament::slot;

namespace {

// Each call runs one step: present() finds the pending node, copies its box into a Node and picks
// a handler by the state word. The handlers share the timer, the camera move block and the slots'
// position, target and home coordinates, all in guest memory so that they last from frame to
// frame. The handlers for states 20 to 25 never store a new state, so other code has to move those
// on; those for 32 to 38 store their successor when done, ending at 39. A node without a box
// passes through the same states with the animation left out.
constexpr u32 self = at::fn_8018B090;
constexpr u32 kFrame = 208;
// The copy of the shake table lies at r1+84 to r1+123, inside the 208 bytes of kFrame; ten entries
// of four bytes make up the 40.
constexpr u32 kShakeCopy = 84, kShakeBytes = 40, kShakeEntries = 10;
constexpr u32 kFinalRound = 5, kFinalPlaced = 6;
constexpr i32 kZoomOutFrames = 120;

// These are single-precision values written out as doubles. A plain 0.3 or 0.1 is a slightly
// different number and could change the last bit of a result.
constexpr f64 kDrift = 0.30000001192092896;
constexpr f64 kShake = 0.10000000149011612;
constexpr f64 kZoomInRate = 0.03333299979567528;
constexpr f64 kZoomOutRate = 0.03999999910593033;
constexpr f64 kScreenX = 320.0, kScreenY = -240.0, kBoxZ = -150.0;

// BracketCameraMove at lbl_803D9DAC: where the camera looks, where it goes,
// the step per axis (axis a of each at +4·a).
namespace move {
constexpr u32 pos = at::lbl_803D9DAC + 0x00;
constexpr u32 target = at::lbl_803D9DAC + 0x0C;
constexpr u32 step = at::lbl_803D9DAC + 0x18;
}  // namespace move

// Both words must outlive a call: the handlers count frames in the first, and slide_apart leaves
// the winner's slot index in the second for winner_across and winner_up_or_down.
constexpr u32 kTimer = at::lbl_804D6630;
constexpr u32 kWinnerSlot = at::lbl_804D6634;

i32 timer(Cpu& cpu) { return i32(rt::read32(cpu, kTimer)); }
void set_timer(Cpu& cpu, i32 t) { rt::write32(cpu, kTimer, u32(t)); }
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
// Rounds to single precision, so whole numbers are exact up to 16777216 only.
f64 f(i32 n) { return ppc::to_single(f64(n)); }

// Goes from the slot to its plate object and on to that object's joint, so the slot must have a
// plate. The loops test used() first, and kWinnerSlot is stored for used slots only.
u32 plate_joint(Cpu& cpu, u32 slot) { return rt::read32(cpu, rt::read32(cpu, slot + tsl::plate) + tul_gobj::object); }

// The pending node, and the tournament record the proc was handed.
struct Node {
  u32 data;
  u32 at;
  i32 x, y, w, h;
  // The height alone decides; the width is not looked at.
  bool has_box() const { return h != 0; }
  // The halving is signed and drops the remainder, the sum wraps like the guest's: x 100 and w 41
  // give 120.
  i32 mid_x() const { return i32(u32(x) + u32(w / 2)); }
  i32 mid_y() const { return i32(u32(y) + u32(h / 2)); }
};

void set_state(Cpu& cpu, const Node& p, u32 state) { rt::write32(cpu, p.data + td::state, state); }

// The box is read once per call, while slot fields, flip and variant are read from guest memory
// when needed, since the handlers change slots as they go.
Node node_at(Cpu& cpu, u32 data, u32 n) {
  const u32 a = tn::at(n);
  return {data, a, s32_at(cpu, a + tn::x), s32_at(cpu, a + tn::y), s32_at(cpu, a + tn::width), s32_at(cpu, a + tn::height)};
}

bool used(Cpu& cpu, u32 slot) { return rt::read8(cpu, slot + tsl::used) != 0; }

// Whether slot j's plate moves up (else down) while the plates drift and
// shake.
bool moves_up(Cpu& cpu, const Node& p, u32 j) {
  // A set flip byte sends all plates up, whatever the variant.
  if (rt::read8(cpu, p.at + tn::flip) != 0) return true;
  switch (rt::read8(cpu, p.at + tn::variant)) {
    // Variant 1 splits the plates as slot 0 against the rest, variants 2 and 3 as slots 0 and 1
    // against the rest; with other variants all go down.
    case 1:
      return j >= 1;
    case 2:
    case 3:
      return j >= 2;
    default:
      return false;
  }
}

void write_move(Cpu& cpu, const f64 (&pos)[3], const f64 (&target)[3]) {
  for (u32 a = 0; a < 3; ++a) store_f32(cpu, move::pos + 4 * a, pos[a]);
  for (u32 a = 0; a < 3; ++a) store_f32(cpu, move::target + 4 * a, target[a]);
}

f64 axis_distance(Cpu& cpu, u32 a, f64 rate) {
  const f64 m = ppc::fmuls(rate, ppc::fsubs(f32_at(cpu, move::target + 4 * a), f32_at(cpu, move::pos + 4 * a)));
  return m < 0 ? ppc::fneg(m) : m;
}

// K numbers the guest call sites of one callee within this function, so each use needs its own:
// zoom_in takes 0 to 5 and zoom_out 6 to 8.
template <u32 K>
void step_axis(Cpu& cpu, u32 a) {
  set_fpr(cpu.regs, 1, f32_at(cpu, move::step + 4 * a));
  call_from<self, at::mn_8022F410, K>(cpu, {move::pos + 4 * a, move::target + 4 * a});
}

template <u32 K>
void look_at_move(Cpu& cpu) {
  set_fpr(cpu.regs, 1, f32_at(cpu, move::pos));
  set_fpr(cpu.regs, 2, f32_at(cpu, move::pos + 4));
  set_fpr(cpu.regs, 3, f32_at(cpu, move::pos + 8));
  call_from<self, at::fn_80190520, K>(cpu);
}

// Value and target are guest addresses, not numbers; callers read the moved value back from the
// slot afterwards.
template <u32 K>
u32 step_toward(Cpu& cpu, u32 value, u32 target, u32 step) {
  return call_from<self, at::mn_8022F470, K>(cpu, {value, target, step});
}

// The plates drift apart at 0.3 per frame.
void drift(Cpu& cpu, const Node& p) {
  if (p.has_box()) {
    // Slot y is negated for the joint. With y 200 and timer 10, a plate going up is set to 3 - 200
    // = -197, one going down to -(3 + 200) = -203.
    const f64 t = f(timer(cpu));
    for (u32 j = 0; j < tn::kSlots; ++j) {
      const u32 s = tsl::at(p.at, j);
      if (!used(cpu, s)) continue;
      const f64 y = f(s32_at(cpu, s + tsl::pos_y));
      if (moves_up(cpu, p, j))
        set_joint_y<self, 0, 0>(cpu, plate_joint(cpu, s), ppc::fmsubs(kDrift, t, y));
      else
        set_joint_y<self, 1, 1>(cpu, plate_joint(cpu, s), ppc::fnmadds(kDrift, t, y));
    }
  }
  set_timer(cpu, timer(cpu) + 1);
}

void zoom_in_set_up(Cpu& cpu, const Node& p) {
  if (p.has_box()) {
    write_move(cpu, {kScreenX, kScreenY, 0.0}, {f(p.mid_x()), ppc::fneg(f(p.mid_y())), kBoxZ});
    // The added 1 keeps the step above zero on an axis with no distance to cover. For z, 0 to
    // -150, the step is 1 + 5 = 6.
    for (u32 a = 0; a < 3; ++a) store_f32(cpu, move::step + 4 * a, ppc::fadds(1.0, axis_distance(cpu, a, kZoomInRate)));
  }
  // The state stays at 22, so another frame in this state would start the move afresh. The zero
  // also makes the plates start slowly in zoom_in.
  set_timer(cpu, 0);
}

// Two camera steps per axis a frame; the plates approach their targets ever
// faster.
void zoom_in(Cpu& cpu, const Node& p) {
  if (!p.has_box()) return;
  const i32 t0 = timer(cpu);
  set_timer(cpu, t0 + 1);
  step_axis<0>(cpu, 0);
  step_axis<1>(cpu, 0);
  step_axis<2>(cpu, 1);
  step_axis<3>(cpu, 1);
  step_axis<4>(cpu, 2);
  step_axis<5>(cpu, 2);
  look_at_move<0>(cpu);
  const bool stays = rt::read8(cpu, p.at + tn::variant) == 1;
  for (u32 j = 0; j < tn::kSlots; ++j) {
    const u32 s = tsl::at(p.at, j);
    if (!used(cpu, s)) continue;
    if (stays) {
      // With variant 1 the plates stay put: the target is drawn to the position, so the later
      // shake swings around where the plate already is.
      rt::write32(cpu, s + tsl::target_y, rt::read32(cpu, s + tsl::pos_y));
      continue;
    }
    // The step grows by one every six frames: 0 for counts 0 to 5, 1 for 6 to 11, 2 for 12 to 17.
    step_toward<0>(cpu, s + tsl::pos_y, s + tsl::target_y, u32(t0 / 6));
    set_joint_y<self, 2, 2>(cpu, plate_joint(cpu, s), ppc::fneg(f(s32_at(cpu, s + tsl::pos_y))));
  }
}

void shake(Cpu& cpu, const Node& p) {
  if (!p.has_box()) return;
  const u32 table = cpu.regs.gpr[1] + kShakeCopy;
  rt::guest_memmove(cpu, table, at::lbl_803B7C80, kShakeBytes);
  // The count carries on from the earlier state rather than starting at 0, so the first table
  // entry used depends on it; count 23 picks entry 3.
  const i32 t = timer(cpu) + 1;
  set_timer(cpu, t);
  for (u32 j = 0; j < tn::kSlots; ++j) {
    const u32 s = tsl::at(p.at, j);
    if (!used(cpu, s)) continue;
    const f64 o = f(s32_at(cpu, table + u32(4 * (t % i32(kShakeEntries)))));
    const f64 y = f(s32_at(cpu, s + tsl::target_y));
    if (moves_up(cpu, p, j))
      set_joint_y<self, 3, 3>(cpu, plate_joint(cpu, s), ppc::fmsubs(kShake, o, y));
    else
      set_joint_y<self, 4, 4>(cpu, plate_joint(cpu, s), ppc::fnmadds(kShake, o, y));
  }
}

void come_to_rest(Cpu& cpu, const Node& p) {
  for (u32 j = 0; j < tn::kSlots; ++j) {
    const u32 s = tsl::at(p.at, j);
    // Only the stored position is settled here, the joint is not written. slide_apart later starts
    // from this value.
    if (used(cpu, s)) rt::write32(cpu, s + tsl::pos_y, rt::read32(cpu, s + tsl::target_y));
  }
}

void show_result(Cpu& cpu, const Node& p) {
  if (!p.has_box()) {
    // With no box to aim at, the camera gets its default view.
    call_from<self, at::fn_801904D0, 0>(cpu);
    set_state(cpu, p, 33);
    return;
  }
  set_fpr(cpu.regs, 1, f(p.mid_x()));
  set_fpr(cpu.regs, 2, ppc::fneg(f(p.mid_y())));
  set_fpr(cpu.regs, 3, kBoxZ);
  call_from<self, at::fn_80190520, 1>(cpu);
  for (u32 j = 0; j < tn::kSlots; ++j) {
    const u32 s = tsl::at(p.at, j);
    if (rt::read8(cpu, s + tsl::lost) != 0) {
      // Swapping the two makes the home position the loser's target for slide_apart, while home_y
      // keeps the place in the box.
      const u32 home = rt::read32(cpu, s + tsl::home_y);
      rt::write32(cpu, s + tsl::home_y, rt::read32(cpu, s + tsl::target_y));
      rt::write32(cpu, s + tsl::target_y, home);
    } else {
      rt::write32(cpu, s + tsl::target_x, u32(p.mid_x()));
    }
  }
  set_state(cpu, p, 33);
}

// The losers slide back (faster the lower they placed), the winner to the
// middle of the box.
void slide_apart(Cpu& cpu, const Node& p) {
  if (!p.has_box()) {
    set_state(cpu, p, 34);
    return;
  }
  // Counts the slots with nothing left to do in this frame, starting again each time; the state
  // moves on only when all of them are counted, unused ones included.
  u32 done = 0;
  for (u32 j = 0; j < tn::kSlots; ++j) {
    const u32 s = tsl::at(p.at, j);
    if (!used(cpu, s)) {
      ++done;
      continue;
    }
    const u32 lost = rt::read8(cpu, s + tsl::lost);
    if (lost != 0) {
      // The step is lost plus half of it rounded up: 1 gives 2, 2 gives 3, 3 gives 5.
      step_toward<1>(cpu, s + tsl::pos_y, s + tsl::target_y, lost + ((lost + 1) >> 1));
      set_joint_y<self, 5, 5>(cpu, plate_joint(cpu, s), ppc::fneg(f(s32_at(cpu, s + tsl::pos_y))));
      if (rt::read32(cpu, s + tsl::pos_y) == rt::read32(cpu, s + tsl::target_y)) ++done;
      continue;
    }
    rt::write32(cpu, kWinnerSlot, j);
    // With variant 1 the winner does not slide to the middle, so its slot counts as finished at
    // once.
    if (rt::read8(cpu, p.at + tn::variant) == 1) {
      ++done;
      continue;
    }
    step_toward<2>(cpu, s + tsl::pos_x, s + tsl::target_x, 2);
    set_joint_x<self, 6, 6>(cpu, plate_joint(cpu, s), f(s32_at(cpu, s + tsl::pos_x)));
    if (rt::read32(cpu, s + tsl::pos_x) == rt::read32(cpu, s + tsl::target_x)) ++done;
  }
  if (done != tn::kSlots) return;
  const u32 s = tsl::at(p.at, rt::read32(cpu, kWinnerSlot));
  // The table has one pair of signed 16-bit x and y per size index, four bytes each. The targets
  // are stored after every match but used only when final_place_ahead holds.
  const u32 place = at::lbl_803D9E1C + 4 * rt::read32(cpu, p.data + td::size_index);
  rt::write32(cpu, s + tsl::target_x, u32(i32(i16(rt::read16(cpu, place)))));
  rt::write32(cpu, s + tsl::target_y, u32(i32(i16(rt::read16(cpu, place + 2)))));
  set_state(cpu, p, 34);
}

bool final_place_ahead(Cpu& cpu, const Node& p) {
  return p.has_box() && rt::read8(cpu, p.data + td::b33) == kFinalRound;
}

void to_zoom_out(Cpu& cpu, const Node& p) {
  // zoom_out counts from this zero; a leftover count would cut it short.
  set_timer(cpu, 0);
  set_state(cpu, p, 36);
}

void winner_across(Cpu& cpu, const Node& p) {
  if (!final_place_ahead(cpu, p)) return to_zoom_out(cpu, p);
  const u32 s = tsl::at(p.at, rt::read32(cpu, kWinnerSlot));
  step_toward<3>(cpu, s + tsl::pos_x, s + tsl::target_x, 2);
  set_joint_x<self, 7, 7>(cpu, plate_joint(cpu, s), f(s32_at(cpu, s + tsl::pos_x)));
  // The move is made one axis at a time: y starts in state 35, once x has arrived.
  if (rt::read32(cpu, s + tsl::pos_x) == rt::read32(cpu, s + tsl::target_x)) set_state(cpu, p, 35);
}

void winner_up_or_down(Cpu& cpu, const Node& p) {
  if (!final_place_ahead(cpu, p)) return to_zoom_out(cpu, p);
  const u32 s = tsl::at(p.at, rt::read32(cpu, kWinnerSlot));
  step_toward<4>(cpu, s + tsl::pos_y, s + tsl::target_y, 2);
  set_joint_y<self, 8, 8>(cpu, plate_joint(cpu, s), ppc::fneg(f(s32_at(cpu, s + tsl::pos_y))));
  // The state stays at 35. The changed b33 makes final_place_ahead false on the next call, which
  // then goes on to the zoom-out.
  if (rt::read32(cpu, s + tsl::pos_y) == rt::read32(cpu, s + tsl::target_y))
    rt::write8(cpu, p.data + td::b33, kFinalPlaced);
}

void zoom_out_set_up(Cpu& cpu, const Node& p) {
  if (p.has_box()) {
    write_move(cpu, {f(p.mid_x()), ppc::fneg(f(p.mid_y())), kBoxZ}, {kScreenX, kScreenY, 0.0});
    // No 1 is added here, and zoom_out takes one step a frame: a distance of 150 gives 6, or 25
    // steps of the 120 frames.
    for (u32 a = 0; a < 3; ++a) store_f32(cpu, move::step + 4 * a, axis_distance(cpu, a, kZoomOutRate));
  }
  set_state(cpu, p, 37);
}

void zoom_out(Cpu& cpu, const Node& p) {
  // Without a box the count is put at its end, so the state is left in this same call.
  if (!p.has_box()) set_timer(cpu, kZoomOutFrames);
  if (timer(cpu) > kZoomOutFrames - 1) {
    // hand_on waits on the same timer, so it has to start from zero again.
    set_timer(cpu, 0);
    call_from<self, at::fn_801904D0, 1>(cpu);
    set_state(cpu, p, 38);
    return;
  }
  set_timer(cpu, timer(cpu) + 1);
  step_axis<6>(cpu, 0);
  step_axis<7>(cpu, 1);
  step_axis<8>(cpu, 2);
  look_at_move<2>(cpu);
}

// The winner's entrant into its slot of the next node; the node is decided.
void hand_on(Cpu& cpu, const Node& p) {
  if (!p.has_box()) set_timer(cpu, kZoomOutFrames);
  if (timer(cpu) <= kZoomOutFrames - 1) {
    set_timer(cpu, timer(cpu) + 1);
    return;
  }
  // Finds the first slot not marked as lost; w ends at kSlots when every slot is marked.
  u32 w = 0;
  while (w < tn::kSlots && rt::read8(cpu, tsl::at(p.at, w) + tsl::lost) != 0) ++w;
  const u32 current = call_from<self, at::fn_8018F74C, 1>(cpu);
  // Clearing pending lets the next search find a later node. The bound matters because the search
  // returns kCount when nothing is pending.
  if (current < tn::kCount) rt::write8(cpu, tn::at(current) + tn::pending, 0);
  // A node without a winner hands nobody on.
  if (w < tn::kSlots) {
    const u32 from = tsl::at(p.at, w);
    // The node itself names its successor and the slot there, one byte each.
    const u32 to = tsl::at(tn::at(rt::read8(cpu, p.at + tn::next_node)), rt::read8(cpu, p.at + tn::next_slot));
    rt::write8(cpu, to + tsl::used, 1);
    for (const u32 field : {tsl::entrant, tsl::cpu_level, tsl::handicap, tsl::character, tsl::slot_type, tsl::costume})
      rt::write8(cpu, to + field, rt::read8(cpu, from + field));
    // The entrant now lives in the next node, so the old slot is emptied after the copy, not
    // before.
    rt::write8(cpu, from + tsl::used, 0);
    rt::write8(cpu, from + tsl::slot_type, tournament::kNoSlot);
  }
  set_state(cpu, p, 39);
}

void present(Cpu& cpu) {
  const u32 data = call_from<self, at::gm_GetTournamentData>(cpu);
  const u32 n = call_from<self, at::fn_8018F74C, 0>(cpu);
  const u32 state = rt::read32(cpu, data + td::state);
  // Without a pending match there is no node to present.
  if (n >= tn::kCount) return;
  const Node p = node_at(cpu, data, n);
  switch (state) {
    case 20:
      // Keeps the timer at zero so that the drift in state 21 starts from no offset.
      set_timer(cpu, 0);
      return;
    case 21:
      return drift(cpu, p);
    case 22:
      zoom_in_set_up(cpu, p);
      // same guest site: the zoom-in set-up runs on into the zoom-in step
      return zoom_in(cpu, p);
    case 23:
      return zoom_in(cpu, p);
    case 24:
      return shake(cpu, p);
    case 25:
      return come_to_rest(cpu, p);
    case 32:
      return show_result(cpu, p);
    case 33:
      return slide_apart(cpu, p);
    case 34:
      return winner_across(cpu, p);
    case 35:
      return winner_up_or_down(cpu, p);
    case 36:
      return zoom_out_set_up(cpu, p);
    case 37:
      return zoom_out(cpu, p);
    case 38:
      return hand_on(cpu, p);
    default:
      return;
  }
}

}  // namespace

void fn_8018B090(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  present(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
