/*
 * Declares the hit-detection functions that replace code of the emulated game. Each takes just the
 * processor state, so arguments and results travel in its registers: the definitions in this
 * folder read words from r3 upwards and floats from f1 upwards, and hand results back in r3 or f1.
 * A caller must therefore load those registers before the call and save what it still needs from
 * them.
 */
#pragma once
// The ports of the hit-detection unit, defined in the files of this folder
// by topic and registered by the unit file.
namespace korv::rt {
// A forward declaration is enough, since the ports take the state by reference; it keeps the
// runtime's headers out of this one.
struct Cpu;
}

namespace korv::game::tu::u_vantor_ft_ftcoll {

// The hexadecimal part of a name is the function's guest address, as in ftColl_8007B760 at
// 0x8007B760. Names of this form stand in rising order of address, which makes the place for
// another one easy to find.
void ftColl_800765E0(rt::Cpu& cpu);
void ftColl_800765F0(rt::Cpu& cpu);
void ftColl_80076640(rt::Cpu& cpu);
void ftColl_80076764(rt::Cpu& cpu);
void ftColl_80076808(rt::Cpu& cpu);
void ftColl_800768A0(rt::Cpu& cpu);
void ftColl_8007699C(rt::Cpu& cpu);
void ftColl_80076CBC(rt::Cpu& cpu);
void ftColl_80076ED8(rt::Cpu& cpu);
void ftColl_80077464(rt::Cpu& cpu);
void ftColl_80077688(rt::Cpu& cpu);
void ftColl_80077970(rt::Cpu& cpu);
void ftColl_80077C60(rt::Cpu& cpu);
void ftColl_80078384(rt::Cpu& cpu);
void ftColl_80078488(rt::Cpu& cpu);
void ftColl_800784B4(rt::Cpu& cpu);
void ftColl_80078538(rt::Cpu& cpu);
void ftColl_8007861C(rt::Cpu& cpu);
void ftColl_80078710(rt::Cpu& cpu);
void ftColl_80078754(rt::Cpu& cpu);
void ftColl_800787B4(rt::Cpu& cpu);
void ftColl_800788D4(rt::Cpu& cpu);
void ftColl_8007891C(rt::Cpu& cpu);
void ftColl_80078998(rt::Cpu& cpu);
void ftColl_80078A2C(rt::Cpu& cpu);
void ftColl_80078C70(rt::Cpu& cpu);
void ftColl_8007925C(rt::Cpu& cpu);
void ftColl_80079AB0(rt::Cpu& cpu);
void ftColl_80079C70(rt::Cpu& cpu);
void ftColl_80079EA8(rt::Cpu& cpu);
void ftColl_8007A06C(rt::Cpu& cpu);
void ftColl_8007AB48(rt::Cpu& cpu);
void ftColl_8007AB80(rt::Cpu& cpu);
void ftColl_8007ABD0(rt::Cpu& cpu);
void ftColl_8007AC68(rt::Cpu& cpu);
void ftColl_8007AC9C(rt::Cpu& cpu);
void ftColl_8007AD18(rt::Cpu& cpu);
void ftColl_8007AE80(rt::Cpu& cpu);
void ftColl_8007AEE0(rt::Cpu& cpu);
void ftColl_8007AEF8(rt::Cpu& cpu);
void ftColl_8007AF10(rt::Cpu& cpu);
void ftColl_8007AF28(rt::Cpu& cpu);
void ftColl_8007AF60(rt::Cpu& cpu);
void ftColl_8007AFC8(rt::Cpu& cpu);
void ftColl_8007AFF8(rt::Cpu& cpu);
void ftColl_8007B064(rt::Cpu& cpu);
void ftColl_8007B0C0(rt::Cpu& cpu);
void ftColl_8007B128(rt::Cpu& cpu);
void ftColl_8007B1B8(rt::Cpu& cpu);
void ftColl_CreateReflectHit(rt::Cpu& cpu);
void ftColl_CreateAbsorbHit(rt::Cpu& cpu);
void ftColl_8007B320(rt::Cpu& cpu);
void ftColl_8007B4E0(rt::Cpu& cpu);
void ftColl_HurtboxInit(rt::Cpu& cpu);
void ftColl_8007B62C(rt::Cpu& cpu);
void ftColl_8007B6A0(rt::Cpu& cpu);
void ftColl_8007B6EC(rt::Cpu& cpu);
void ftColl_8007B760(rt::Cpu& cpu);
void ftColl_8007B7A4(rt::Cpu& cpu);
void ftColl_8007B7FC(rt::Cpu& cpu);
void ftColl_8007B868(rt::Cpu& cpu);
void ftColl_8007B8A8(rt::Cpu& cpu);
void ftColl_8007B8CC(rt::Cpu& cpu);
void ftColl_8007B8E8(rt::Cpu& cpu);
void ftColl_GetWindOffsetVec(rt::Cpu& cpu);
void ftColl_8007BA0C(rt::Cpu& cpu);
void ftColl_8007BAC0(rt::Cpu& cpu);
void ftColl_8007BBCC(rt::Cpu& cpu);
void ftColl_8007BC90(rt::Cpu& cpu);
void ftColl_8007BE3C(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
