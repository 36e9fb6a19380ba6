#pragma once
// The developer viewer proc's blocks are split by phase over three files;
// this is what they share: the guest registers the whole proc keeps, the
// load, store and compare forms its blocks use, and the block patterns it
// repeats many times (the four-port button poll, the joint field step with
// its matrix marking, the parameter report, the trophy count query).
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/toy.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/four_port_poll.h"
#include "game/tu/vantor__ty__toy/joint_dirty_mark.h"
#include "game/tu/vantor__ty__toy/owned_count_blocks.h"
#include "game/tu/vantor__ty__toy/state_blocks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ty_toy::second_viewer {

inline constexpr u32 kFrame = 696;
inline constexpr u32 kEpilogue = 0x8030E0E8;
// Where the phases of the frame meet: the X-held phase, the common tail,
// the orbit angles, the trophy browsing and the view volume nudge.
inline constexpr u32 kHeldPolls = 0x8030BDD8;
inline constexpr u32 kOrbit = 0x8030D4C8;
inline constexpr u32 kTail = 0x8030D808;
inline constexpr u32 kNudge = 0x8030DE9C;
// An address none of a phase's blocks starts at.
inline constexpr u32 kNotMine = 0;

// The frame's int-to-float slot: 0x43300000 at r1 + 600, the integer at + 604.
inline constexpr u32 kConversionHigh = 600;

// The viewer record's fields the proc uses.
inline constexpr u32 kDistance = toy::viewer::distance;
inline constexpr u32 kPitch = toy::viewer::pitch;
inline constexpr u32 kYaw = toy::viewer::yaw;
inline constexpr u32 kIdle = toy::viewer::browse_idle;
inline constexpr u32 kCounter = toy::viewer::free_idle;
inline constexpr u32 kHoldOff = toy::viewer::input_hold_off;
inline constexpr u32 kState = toy::viewer::state;
// The frames a D-pad step holds input off for.
inline constexpr u32 kStepHoldOff = 8;

// Joint fields the edits step (TUL_JObj).
inline constexpr u32 kJointNext = tul_jobj::next;
inline constexpr u32 kJointChild = tul_jobj::child;
inline constexpr u32 kJointFlags = tul_jobj::flags;
inline constexpr u32 kRotateY = tul_jobj::rotate + 4;
inline constexpr u32 kScaleX = tul_jobj::scale, kScaleY = kScaleX + 4, kScaleZ = kScaleX + 8;
inline constexpr u32 kTranslateX = tul_jobj::translate, kTranslateY = kTranslateX + 4, kTranslateZ = kTranslateX + 8;

// The trophy shown, in the display record (through r24).
inline constexpr u32 kShownTrophy = toy::display::trophy_id;

struct Blocks {
  Cpu& cpu;
  rt::Regs& r;

  explicit Blocks(Cpu& c) : cpu(c), r(c.regs) {}

  u32& g(u32 n) { return r.gpr[n]; }
  f64 F(u32 n) const { return r.fpr[n].ps0; }
  // lfs and single results: both halves; fmr and fneg: the first only.
  void set(u32 n, f64 v) { set_fpr(r, n, v); }
  void lfs(u32 n, u32 addr) { set(n, f32_at(cpu, addr)); }
  void lfs_k(u32 n, u32 constant) { set(n, sda2_f32(cpu, constant)); }
  void stfs(u32 n, u32 addr) { store_f32(cpu, addr, F(n)); }
  void fmr(u32 d, u32 s) { r.fpr[d].ps0 = r.fpr[s].ps0; }
  void fneg(u32 d, u32 s) { r.fpr[d].ps0 = ppc::fneg(r.fpr[s].ps0); }

  // fcmpo into cr0; an unordered result is neither less nor greater.
  bool less(f64 a, f64 b) {
    ppc::fcmp(r, 0, a, b);
    return (r.cr & rt::cr_bit(0)) != 0;
  }
  bool greater(f64 a, f64 b) {
    ppc::fcmp(r, 0, a, b);
    return (r.cr & rt::cr_bit(1)) != 0;
  }
  // cmplwi into cr0.
  bool zero_word(u32 v) {
    ppc::cmplw(r, 0, v, 0);
    return v == 0;
  }
  // andi. r0, r21, mask: the polled word has one of the buttons.
  bool polled(u32 mask) { return ppc::record(r, g(0) = g(21) & mask) != 0; }
  // lbz of a viewer record byte into gpr reg, then extsb. r0.
  bool byte_nonzero(u32 offset, u32 reg) {
    g(reg) = rt::read8(cpu, g(27) + offset);
    return ppc::record(r, g(0) = u32(i32(i8(u8(g(reg)))))) != 0;
  }
  i32 view_state() { return i8(rt::read8(cpu, g(27) + kState)); }

  u32 call(u32 target, u32 next) {
    rt::call_guest(cpu, target, next);
    return next;
  }
  // The byte hold-off of a D-pad step.
  void hold_off_input() {
    g(0) = kStepHoldOff;
    rt::write8(cpu, g(27) + kHoldOff, u8(g(0)));
  }

  // The four-port poll of a button word (held or newly pressed) into r21;
  // gives the address of its test block.
  u32 poll(u32 word, u32 second_port_block) {
    return button_poll(cpu, four_port_blocks(second_port_block), word, 21);
  }

  // A failed joint check: __assert(file, line, text), then `next`.
  u32 assert_line(u32 line, u32 next) {
    g(3) = sda_address(cpu, at::joint_assert_file);
    g(4) = line;
    g(5) = sda_address(cpu, at::joint_assert_text);
    return call(at::__assert, next);
  }
  // The check of a joint register before it is used: a null joint goes
  // through the assertion block first; either way on at `next`.
  u32 check_joint(u32 joint, u32 line, u32 next) {
    if (zero_word(g(joint))) return assert_line(line, next);
    return next;
  }

  // The end of a joint field store from block u: the matrix marking unless
  // the joint is exempt or already counts as dirty; the assertion of the
  // repeated null test (u + a + 0x0C) cannot run. Gives the continuation.
  u32 mark_joint(u32 joint, u32 u, u32 a) {
    const u32 next = u + a + 0x48;
    const u32 j = g(joint);
    g(0) = ppc::record(r, rt::read32(cpu, j + kJointFlags) & kNoMarking);
    if (g(0) != 0) return next;
    if (zero_word(j)) return next;
    g(4) = rt::read32(cpu, j + kJointFlags);
    g(3) = 0;
    if (ppc::record(r, g(0) = g(4) & kDirtyCleared) == 0 && ppc::record(r, g(0) = g(4) & kDirtyMarked) != 0) g(3) = 1;
    ppc::cmpw(r, 0, g(3), 0);
    if (g(3) != 0) return next;
    g(3) = j;
    return call(at::TUL_JObjSetMtxDirtySub, next);
  }
  // A joint field step by a constant single (update block u): field +=
  // the constant, stored as a single.
  u32 step_by_constant(u32 joint, u32 field, u32 constant, u32 u) {
    const u32 j = g(joint);
    lfs(1, j + field);
    lfs_k(0, constant);
    set(0, ppc::fadds(F(1), F(0)));
    stfs(0, j + field);
    return mark_joint(joint, u, 0x1C);
  }
  // The same step by a float register.
  u32 step_by_register(u32 joint, u32 field, u32 step, u32 u) {
    const u32 j = g(joint);
    lfs(0, j + field);
    set(0, ppc::fadds(F(0), F(step)));
    stfs(0, j + field);
    return mark_joint(joint, u, 0x18);
  }
  // The report of a joint field as developer parameter k from check block
  // `check`: _Toy_803062EC(shown trophy, k, field), back at check + 0x28.
  u32 report(u32 joint, u32 field, u32 k, u32 check, u32 line) {
    const u32 block = check + 0x18;
    if (zero_word(g(joint))) assert_line(line, block);
    lfs(1, g(joint) + field);
    g(4) = k;
    g(3) = u32(i32(i16(rt::read16(cpu, g(24) + kShownTrophy))));
    return call(at::_Toy_803062EC, block + 0x10);
  }

  // The number of trophies in the browsed list, by the store choice, into
  // register rx; the query's first block (the call) at x. Gives x + 0x2C.
  u32 count_query(u32 x, u32 rx) { return owned_count(cpu, {x, rx, false, 30}); }
};

// The phases; each gives the block after pc, or kNotMine.
u32 input_blocks(Blocks& b, u32 pc);  // second_viewer.cpp
u32 edit_blocks(Blocks& b, u32 pc);   // second_viewer_edits.cpp
u32 tail_blocks(Blocks& b, u32 pc);   // second_viewer_tail.cpp, from the orbit angles on

}  // namespace korv::game::tu::u_vantor_ty_toy::second_viewer
