#pragma once
// What the tests of the hit-capsule unit's debug drawing share: the guest
// addresses of its callees, port-fixture stand-ins that note every call with
// its arguments in the fixture's hardware log (so calls and GX FIFO writes
// show in one order), the stores of a call as spans relative to a frame, and
// a lockstep bench whose stand-ins log their calls into guest memory.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "mem/journal.h"
#include "rt/cpu.h"

namespace korv::game::sub15_tests {

namespace at {
inline constexpr u32 GXSetVtxDesc = 0x8033BF00;
inline constexpr u32 GXClearVtxDesc = 0x8033C3C8;
inline constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
inline constexpr u32 GXSetArray = 0x8033C80C;
inline constexpr u32 GXSetNumTexGens = 0x8033CB78;
inline constexpr u32 GXBegin = 0x8033D0DC;
inline constexpr u32 GXSetCullMode = 0x8033D350;
inline constexpr u32 GXSetChanAmbColor = 0x8033E28C;
inline constexpr u32 GXSetChanMatColor = 0x8033E3F4;
inline constexpr u32 GXSetNumChans = 0x8033E55C;
inline constexpr u32 GXSetChanCtrl = 0x8033E5A8;
inline constexpr u32 GXSetTevColorIn = 0x8033FF68;
inline constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
inline constexpr u32 GXSetTevColorOp = 0x8034006C;
inline constexpr u32 GXSetTevAlphaOp = 0x8034012C;
inline constexpr u32 GXSetTevColor = 0x803401EC;
inline constexpr u32 GXSetTevClampMode = 0x80340518;
inline constexpr u32 GXSetAlphaCompare = 0x8034051C;
inline constexpr u32 GXSetTevOrder = 0x803405F0;
inline constexpr u32 GXSetNumTevStages = 0x80340790;
inline constexpr u32 GXSetFog = 0x803407C4;
inline constexpr u32 GXSetBlendMode = 0x80340C3C;
inline constexpr u32 GXSetColorUpdate = 0x80340D40;
inline constexpr u32 GXSetAlphaUpdate = 0x80340D80;
inline constexpr u32 GXSetZMode = 0x80340DC0;
inline constexpr u32 GXSetZCompLoc = 0x80340E38;
inline constexpr u32 GXCallDisplayList = 0x803410D8;
inline constexpr u32 GXLoadPosMtxImm = 0x80341494;
inline constexpr u32 GXLoadNrmMtxImm = 0x803414D0;
inline constexpr u32 GXSetCurrentMtx = 0x80341510;
inline constexpr u32 PSMTXTranspose = 0x803422D0;
inline constexpr u32 PSMTXTrans = 0x80342634;
inline constexpr u32 PSMTXScale = 0x80342668;
inline constexpr u32 TUL_StateInvalidate = 0x80361FC4;
inline constexpr u32 TUL_StateInitTev = 0x803624D8;
inline constexpr u32 TUL_CObjGetViewingMtx = 0x803695F0;
inline constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
inline constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
}  // namespace at

// The camera the stand-in of TUL_CObjGetCurrent answers; its viewing matrix
// at +0x54.
inline constexpr u32 kCamera = 0x80490000;
inline constexpr u32 kFifo = 0xCC008000;

// Stand-ins for every callee of the drawing functions; each notes
// "Name(arg, ...)" in f.mmio_log as its call begins. Arguments: integers in
// decimal, addresses in hexadecimal or, within the stack, as "sp+0x.." of
// the frame at `sp`; colours and vectors passed by address also with what
// they hold ("sp-0x8=#RRGGBBAA", "sp+0x8=(1, 2, 3)"); floats as numbers.
// `effects` run after the note, by callee address. The function under test
// keeps its port.
void stub_draw_callees(testing::PortFixture& f, u32 under_test, u32 sp,
                       const std::map<u32, std::function<void(rt::Cpu&)>>& effects = {});
std::string stack_text(u32 addr, u32 sp);

// What frame_alloca(n) leaves below r1: the new r1 and the temporary.
struct Alloca {
  u32 r1, slot;
};
Alloca alloca_below(u32 r1, u32 n);

// The stores of a log as "ADDR: BYTES", ADDR as stack_text gives it, runs of
// stores to consecutive bytes joined (whatever their widths); the runtime's
// own store of LR at the caller's r1 + 4 is left out, and so are the
// callees' stores of their return addresses into the unit's code (the
// lockstep tests compare those).
std::vector<std::string> store_spans(const mem::WriteLog& log, u32 sp);
// The same for the stores into [lo, hi) only.
std::vector<std::string> store_spans_in(const mem::WriteLog& log, u32 sp, u32 lo, u32 hi);

// The sub15 bench with the collision unit, the matrix ports, stand-ins of
// the GX, state and camera callees that log each call (its integer
// arguments, float bits and the bytes of the colours, vectors and matrices
// it is given) into guest memory, the matrix library's constants, and a
// hardware handler that takes the GX FIFO writes.
std::unique_ptr<testing::LockstepBench> draw_bench();

// The unit's debug colours, each with its own red byte and alpha 255; the
// three entries of the body capsules' colour table (colours at
// kBodyColours + 8i, ambient colours at + 4); the fog colour; the camera's
// viewing matrix.
inline constexpr u32 kColourTable = 0x803B9928;
inline constexpr u32 kBodyColours = 0x80481000;
inline constexpr u32 kFogColour = 0x804D7A50;
void put_draw_data(rt::Cpu& cpu);
u32 colour_of(u32 addr);  // the word put_draw_data writes at a colour's address

}  // namespace korv::game::sub15_tests
