#pragma once
// The request operations on segments: opening a file, reading a segment, and
// saving one mirrored, through spare blocks or in place.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_tulcore_baselib_card {

void fn_803ADE4C(rt::Cpu& cpu);
void fn_803ADF90(rt::Cpu& cpu);
void fn_803AE7F8(rt::Cpu& cpu);
void fn_803AF3F0(rt::Cpu& cpu);
void fn_803B0120(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_tulcore_baselib_card
