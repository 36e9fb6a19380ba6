#pragma once
// The completion callback of the asynchronous card calls: what each command
// kind's call did, checked and recorded, and the command finished.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_tulcore_baselib_card {

void tul_803A949C(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_tulcore_baselib_card
