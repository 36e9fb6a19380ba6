#pragma once
// A call whose place among a function's calls to one target is known only at
// run time (a loop counter, a mode): the k-th of the first N bl-or-last call
// sites (the K-th bl to Target in Function, or the last one when its guest
// code holds fewer), k past N - 1 taken as N - 1.
#include <array>
#include <cstddef>
#include <utility>

#include "game/call_site.h"

namespace korv::game {

template <u32 Function, u32 Target, u32 N>
inline void call_guest_at_bl_or_last_at(rt::Cpu& cpu, u32 k) {
  static constexpr auto kSites = []<std::size_t... K>(std::index_sequence<K...>) {
    return std::array<u32 (*)(rt::Cpu&), N>{&return_after_bl_or_last<Function, Target, u32(K)>...};
  }(std::make_index_sequence<N>());
  rt::call_guest(cpu, Target, kSites[k < N ? k : N - 1](cpu));
}

}  // namespace korv::game
