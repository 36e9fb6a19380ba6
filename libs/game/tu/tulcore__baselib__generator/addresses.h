#pragma once
// The guest addresses the particle generator unit and its large functions
// use: its functions and globals, its callees, and the constants of the
// game's data it reads.
#include "base/ints.h"

namespace korv::game::tu::u_tulcore_baselib_generator {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_CObjGetUpVector = 0x80368E70;
constexpr u32 TUL_JObjUnref = 0x8037115C;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_MtxGetScale = 0x80379F88;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_SListAllocAndAppend = 0x8037E4B4;
constexpr u32 TUL_SListRemove = 0x8037E67C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 __assert = 0x80388220;
constexpr u32 tul_80398F0C = 0x80398F0C;
constexpr u32 tul_8039D0A0 = 0x8039D0A0;
constexpr u32 tul_8039D1E4 = 0x8039D1E4;
constexpr u32 tul_8039D1EC = 0x8039D1EC;
constexpr u32 tul_8039D214 = 0x8039D214;
constexpr u32 tul_8039D354 = 0x8039D354;
constexpr u32 tul_8039D3AC = 0x8039D3AC;
constexpr u32 tul_8039D4DC = 0x8039D4DC;
constexpr u32 tul_8039D580 = 0x8039D580;
constexpr u32 tul_8039D5DC = 0x8039D5DC;
constexpr u32 tul_8039D688 = 0x8039D688;
constexpr u32 tul_8039D71C = 0x8039D71C;
constexpr u32 tul_8039D9C8 = 0x8039D9C8;
constexpr u32 tul_8039DAD4 = 0x8039DAD4;
constexpr u32 tul_8039EE24 = 0x8039EE24;
constexpr u32 tul_8039EFAC = 0x8039EFAC;
constexpr u32 tul_8039F05C = 0x8039F05C;
constexpr u32 tul_8039F6CC = 0x8039F6CC;
constexpr u32 psAddGeneratorAppSRT_begin = 0x803A4294;
constexpr u32 psRemoveGeneratorSRT = 0x803A43E8;
constexpr u32 psTexGroupArray = 0x804D0B50;
constexpr u32 psCmdListArray = 0x804D0D58;
constexpr u32 ptclref_804D0E5C = 0x804D0E5C;
constexpr u32 tul_804D0F90 = 0x804D0F90;
constexpr u32 lbl_804D6368 = 0x804D6368;
constexpr u32 tul_804D78DA = 0x804D78DA;
constexpr u32 tul_804D78E0 = 0x804D78E0;
constexpr u32 tul_804D78E8 = 0x804D78E8;
constexpr u32 tul_804D78EC = 0x804D78EC;
constexpr u32 psCamera = 0x804D78F0;
constexpr u32 tul_804D78F4 = 0x804D78F4;
constexpr u32 tul_804D78F8 = 0x804D78F8;
constexpr u32 tul_804D78FC = 0x804D78FC;
constexpr u32 tul_804D7900 = 0x804D7900;
}  // namespace at

// Strings of the guest's assertion reports.
constexpr u32 kJointAssertFile = 0x8040C2A4;
constexpr u32 kJointAssertCondition = 0x8040C2B0;
constexpr u32 kEmissionAssertFile = 0x8040C248;
constexpr u32 kEmissionAssertCondition = 0x8040C254;

// Jump tables of the game's data: creation's shape set-up blocks, the
// emission's shape bodies and its box faces.
constexpr u32 kSetupTable = 0x8040C2D8;
constexpr u32 kShapeTable = 0x8040C280;
constexpr u32 kFaceTable = 0x8040C260;

// Constants of the game's data, by address.
constexpr u32 kS_E9A8 = 0x804DE9A8;  // zero of every sign test
constexpr u32 kS_E9AC = 0x804DE9AC;  // the accumulator's unit
constexpr u32 kD_E9B0 = 0x804DE9B0;  // square root: first Newton factor
constexpr u32 kD_E9B8 = 0x804DE9B8;  // square root: second Newton factor
constexpr u32 kS_E9C0 = 0x804DE9C0;
constexpr u32 kS_E9C4 = 0x804DE9C4;  // below it an angle is a pole angle
constexpr u32 kS_E9C8 = 0x804DE9C8;  // pole angle, non-negative
constexpr u32 kS_E9CC = 0x804DE9CC;  // pole angle, negative
constexpr u32 kD_E9D0 = 0x804DE9D0;
constexpr u32 kD_E9D8 = 0x804DE9D8;
constexpr u32 kD_E9E0 = 0x804DE9E0;
constexpr u32 kD_E9E8 = 0x804DE9E8;
constexpr u32 kS_E9F0 = 0x804DE9F0;
constexpr u32 kD_E9F8 = 0x804DE9F8;
constexpr u32 kD_EA00 = 0x804DEA00;  // bias of the integer-to-float idiom
constexpr u32 kS_EA08 = 0x804DEA08;
constexpr u32 kS_EA0C = 0x804DEA0C;

}  // namespace korv::game::tu::u_tulcore_baselib_generator
