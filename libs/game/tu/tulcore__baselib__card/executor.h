#pragma once
// The command executor: one asynchronous card call at a time from the command
// ring, by the body of each command kind.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_tulcore_baselib_card {

void tul_803AAA48(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_tulcore_baselib_card
