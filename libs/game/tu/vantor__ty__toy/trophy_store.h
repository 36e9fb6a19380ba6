#pragma once
// The state halfwords of the store the trophy state's readers and writers
// use: the working copy during a one-player mode or game mode 12, else the
// saved store, chosen afresh at each call. Opens no guest frame; its guest
// calls return where the calling body's own guest code has them (`site`:
// which of that code's copies of the choice, from the start, for a caller
// that makes the choice twice).
#include "base/ints.h"
#include "rt/call.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_ty_toy {

u32 trophy_flags_address(rt::Cpu& cpu, u32 site = rt::kSoleSite);

// The first two questions of the choice: true for the working copy.
bool working_copy_chosen(rt::Cpu& cpu, u32 site = rt::kSoleSite);

// A field of the chosen store: the working copy's at `working_field`, else
// what the saved store's `getter` returns (its `getter_site`-th call in the
// caller's code).
u32 chosen_store_field(rt::Cpu& cpu, u32 site, u32 working_field, u32 getter, u32 getter_site);

// The category flags halfword of the same choice; the choice's two calls and
// the saved store's accessor each at their own site.
u32 category_flags_address(rt::Cpu& cpu, u32 choice_site, u32 accessor_site);

}  // namespace korv::game::tu::u_vantor_ty_toy
