#pragma once
// The header, whole-file and descriptor operations: the header blocks
// written, every block rewritten, a file created and its status updated.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_tulcore_baselib_card {

void fn_803B0E9C(rt::Cpu& cpu);
void fn_803B1338(rt::Cpu& cpu);
void fn_803B1F78(rt::Cpu& cpu);
void fn_803B21E8(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_tulcore_baselib_card
