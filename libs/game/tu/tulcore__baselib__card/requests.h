#pragma once
// Client requests: the reset, descriptor set-up and the posting of requests
// into their ring, and the dispatch of the request at the read index.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_tulcore_baselib_card {

void fn_803AA790(rt::Cpu& cpu);
void tul_803B2374(rt::Cpu& cpu);
void tul_803B24E4(rt::Cpu& cpu);
void tul_803B2550(rt::Cpu& cpu);
void tul_803B2674(rt::Cpu& cpu);
void fn_803B26CC(rt::Cpu& cpu);
void tul_803B27F4(rt::Cpu& cpu);
void tul_803B286C(rt::Cpu& cpu);
void tul_803B2928(rt::Cpu& cpu);
void tul_803B29D8(rt::Cpu& cpu);
void tul_803B2A4C(rt::Cpu& cpu);
void tul_SetCardIconInfo(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_tulcore_baselib_card
