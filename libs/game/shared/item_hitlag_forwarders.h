#pragma once
// The hitlag forwarders of the item kinds that a fighter holds through a
// move: the owner's enter-hitlag and exit-hitlag hooks hand the held item to
// the item core's pause request and its release. One body each, registered
// under the guest address of every kind's forwarder.
#include "game/shared/item_callback_forms.h"

namespace korv::game::item_hitlag {

namespace calls {
constexpr u32 it_8026B724 = 0x8026B724;
constexpr u32 it_8026B73C = 0x8026B73C;
}  // namespace calls

// it_8026B724 (gobj): the item enters hitlag.
inline void forward_enter(rt::Cpu& cpu) { item_kind::pass_on<calls::it_8026B724>(cpu); }

// it_8026B73C (gobj): the item leaves hitlag.
inline void forward_exit(rt::Cpu& cpu) { item_kind::pass_on<calls::it_8026B73C>(cpu); }

}  // namespace korv::game::item_hitlag
