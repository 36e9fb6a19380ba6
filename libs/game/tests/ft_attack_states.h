#pragma once
// Fighter states for the attack units' lockstep tests: a spread of the
// inputs, held item, flags, kind and callee answers the ground attacks
// read, drawn so that every value of each dimension meets the others in
// varying company, and written into the bench's Fighter.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ft_attack_bench.h"

namespace korv::game::ft_attack_test {

struct AttackState {
  u32 pressed;   // Fighter+0x668
  u32 held;      // +0x65C
  u32 item;      // +0x1974
  u32 item_class, second_class;
  f32 window;    // +0x196C
  u8 flags;      // +0x2218
  u32 recorded;  // +0x1970
  u32 kind;
  u32 pickup;    // ftpickupitem_80094790's answer
  u32 pressed_var, script_var;  // +0x2340, +0x2200
  f32 stick_x, stick_y, angle;
  u8 flick_x, flick_y;  // +0x670, +0x671
  f32 facing;
  u32 answers;  // bit k: the k-th input test of a chain answers 1
};

// count states, each dimension drawn independently of the others.
std::vector<AttackState> attack_states(u32 count);

// Writes the state into the Fighter and the stand-ins' answers; the chain
// tests named in `chain` answer by the state's bits, in order.
void apply(FtBench& b, const AttackState& s, const std::vector<u32>& chain);

std::string describe(const AttackState& s);

// Checks fn (called with r3) in lockstep over `count` states of the spread,
// each written by apply with the chain and then by `more` (the unit's own
// fields; n is the state's number), up to the first state that fails.
void check_over_states(FtBench& b, u32 fn, u32 r3, u32 count, const std::vector<u32>& chain,
                       const std::function<void(FtBench&, const AttackState&, u32 n)>& more = nullptr);

}  // namespace korv::game::ft_attack_test
