/*
 * Gives fixed guest addresses names as compile-time constants, so that they can serve as template
 * arguments, as in call<at::TUL_ObjFree>, as well as plain u32 operands of rt::read32. The list
 * runs in rising address order. A constant for a global is the place of the variable and not its
 * value, so a user must read guest memory there, and read again when the variable is itself a
 * pointer.
 */
#pragma once
// The guest addresses the particle unit and its interpreter use: its own
// functions, the particle system's globals and the engine functions called.
#include "base/ints.h"

namespace korv::game::tu::u_tulcore_baselib_particle {
namespace at {

constexpr u32 memset = 0x80003100;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 tanf = 0x803261BC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 TUL_JObjUnref = 0x8037115C;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_MtxGetScale = 0x80379F88;
constexpr u32 TUL_MtxSRT = 0x8037A250;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 __assert = 0x80388220;
constexpr u32 tul_803983A4 = 0x803983A4;
constexpr u32 psInitDataBankLoad = 0x803984F4;
constexpr u32 psInitDataBankLocate = 0x80398614;
constexpr u32 psInitDataBank = 0x803989A0;
constexpr u32 tul_80398A08 = 0x80398A08;
constexpr u32 psGenerateParticle0 = 0x80398C04;
constexpr u32 tul_80398F0C = 0x80398F0C;
constexpr u32 tul_80398F8C = 0x80398F8C;
constexpr u32 tul_803991D8 = 0x803991D8;
constexpr u32 tul_8039930C = 0x8039930C;
constexpr u32 tul_8039CEAC = 0x8039CEAC;
constexpr u32 tul_8039CF4C = 0x8039CF4C;
constexpr u32 tul_8039D048 = 0x8039D048;
constexpr u32 tul_8039D0A0 = 0x8039D0A0;
constexpr u32 tul_8039D1EC = 0x8039D1EC;
constexpr u32 tul_8039F05C = 0x8039F05C;
constexpr u32 psAttachParticleAppSRT = 0x803A42CC;
constexpr u32 psAttachGeneratorAppSRT = 0x803A4308;
constexpr u32 psRemoveParticleAppSRT = 0x803A4344;
constexpr u32 tul_804D08E8 = 0x804D08E8;
constexpr u32 tul_804D0908 = 0x804D0908;
constexpr u32 tul_804D0948 = 0x804D0948;
constexpr u32 psFormGroupArray = 0x804D0A4C;
constexpr u32 psTexGroupArray = 0x804D0B50;
constexpr u32 psNumCmdList = 0x804D0C54;
constexpr u32 psCmdListArray = 0x804D0D58;
constexpr u32 ptclref_804D0E5C = 0x804D0E5C;
constexpr u32 tul_804D0F60 = 0x804D0F60;
// set_draw_param and set_param copy the word here right after read_float_via, as raw bits with no
// float conversion.
constexpr u32 tul_804D78D0 = 0x804D78D0;
// The word here points to a table of function addresses. Entry numbers start at 1, so entry 3 lies
// 8 bytes into the table.
constexpr u32 psCallback = 0x804D78D4;
constexpr u32 numPeakParticles = 0x804D78DC;
constexpr u32 tul_804D78E2 = 0x804D78E2;

}  // namespace at
}  // namespace korv::game::tu::u_tulcore_baselib_particle
