#pragma once
// The block-map reconciliation: the newest complete copy of each logical block
// chosen and the moves, writes and frees that make the file whole queued.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_tulcore_baselib_card {

void fn_803AD16C(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_tulcore_baselib_card
