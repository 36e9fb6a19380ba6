#pragma once
// The guest's inlined float helpers that many translated functions carry as
// copies of the same code: the single-precision square root (its own Newton
// steps from the processor's estimate, not the correctly rounded root) in its
// three-step and four-step forms, the same root passed through a float kept
// in a stack slot, and the absolute value of a float that passes through a
// stack slot.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

// The refinement behind every form, for x already found above zero: `steps`
// Newton steps g = half*g * (three - x*g*g) in double precision from the
// reciprocal-root estimate, then x*g rounded to single. Code that keeps the
// two constants in the game's data passes them as read from there.
f64 refine_sqrtf(f64 x, u32 steps, f64 half, f64 three);

// x is a single widened to double; so is the result. Zero, negative values
// and NaNs come back unchanged.
f64 guest_sqrtf(f64 x);

// The same with four Newton steps.
f64 guest_sqrtf_accurate(f64 x);

// guest_sqrtf with the result stored to the float at `slot` and loaded back;
// the slot is left alone when x is not above zero.
f64 guest_sqrtf_to_slot(rt::Cpu& cpu, f64 x, u32 slot);

// The same with four Newton steps.
f64 guest_sqrtf_accurate_to_slot(rt::Cpu& cpu, f64 x, u32 slot);

// |x| of x rounded to single, through the float at `slot`: stored, its sign
// bit cleared in memory, loaded back.
f64 fabsf_in_slot(rt::Cpu& cpu, f64 x, u32 slot);

}  // namespace korv::game
