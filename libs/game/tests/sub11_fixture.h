#pragma once
// What the scene-graph tests share: the guest addresses of the joint,
// display-object, polygon and display-function units and of their callees,
// a port fixture with an arena for guest records, stand-ins that record and
// stop the way the engine's asserts do, planted call sites, and the targets
// and stores of a call in order. Floating-point modes, lockstep counts and
// planted call sites come from the GX and engine test helpers.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "mem/journal.h"
#include "rt/cpu.h"
#include "testing/guest_code.h"
#include "engine_smoke.h"
#include "sub6_fixture.h"

namespace korv::game::sub11_tests {

// Guest functions and data, by guest name.
namespace a {
// C library, OS, engine core.
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 acosf = 0x80022D1C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 tulNew = 0x80382344;
constexpr u32 tulIsDescendantOf = 0x80382538;
constexpr u32 tulSearchClassInfo = 0x80382814;
constexpr u32 tulAllocMemPiece = 0x80381FA8;
constexpr u32 tulFreeMemPiece = 0x8038216C;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_SListAlloc = 0x8037E458;
constexpr u32 TUL_SListRemove = 0x8037E67C;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_VecAlloc = 0x8037A610;
constexpr u32 TUL_VecFree = 0x8037A65C;
constexpr u32 TUL_MtxAlloc = 0x8037A68C;
constexpr u32 TUL_MtxFree = 0x8037A6D8;
constexpr u32 TUL_MtxInverseConcat = 0x80379598;
constexpr u32 TUL_MtxInverseTranspose = 0x80379A20;
constexpr u32 TUL_MtxGetRotation = 0x80379C24;
constexpr u32 TUL_MtxGetTranslate = 0x80379F6C;
constexpr u32 TUL_MtxGetScale = 0x80379F88;
constexpr u32 TUL_MtxSRT = 0x8037A250;
constexpr u32 TUL_MtxSRTQuat = 0x8037A43C;
constexpr u32 TUL_MtxScaledAdd = 0x8037A54C;
constexpr u32 TUL_Index2PosNrmMtx = 0x8037A8AC;
constexpr u32 TUL_IDInsertToTable = 0x8037CDEC;
constexpr u32 TUL_IDRemoveByIDFromTable = 0x8037CEE8;
constexpr u32 TUL_IDGetDataFromTable = 0x8037CF98;
constexpr u32 TUL_PerfCountEnvelopeBlending = 0x8037E3A0;
constexpr u32 TUL_PerfMatrixLoads = 0x80407224;  // word +0x0C of TUL_PerfCurrentStat
// Animation.
constexpr u32 TUL_AObjInitEndCallBack = 0x803640A0;
constexpr u32 TUL_AObjInvokeCallBacks = 0x803640B0;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 splArcLengthPoint = 0x803792C8;
constexpr u32 TUL_RObjGetByType = 0x8037AEA8;
constexpr u32 TUL_RObjAnimAll = 0x8037AF58;
constexpr u32 TUL_RObjRemoveAnimAllByFlags = 0x8037AFC0;
constexpr u32 TUL_RObjReqAnimAllByFlags = 0x8037B0B0;
constexpr u32 TUL_RObjAddAnimAll = 0x8037B1A0;
constexpr u32 TUL_RObjGetGlobalPosition = 0x8037B230;
constexpr u32 TUL_RObjUpdateAll = 0x8037BFB0;
constexpr u32 TUL_RObjResolveRefsAll = 0x8037C0CC;
constexpr u32 TUL_RObjLoadDesc = 0x8037C1EC;
constexpr u32 TUL_RObjRemoveAll = 0x8037C3A8;
// Materials, textures, lights, state, cameras.
constexpr u32 _TUL_TObjGetCurrentByType = 0x8035EE68;
constexpr u32 TUL_Index2TexMtx = 0x80360F24;
constexpr u32 TUL_SetupRenderMode = 0x8036199C;
constexpr u32 TUL_StateSetCullMode = 0x80361AD8;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_MObjSetCurrent = 0x80362D30;
constexpr u32 TUL_MObjRemoveAnimByFlags = 0x80362D68;
constexpr u32 TUL_MObjAddAnim = 0x80362DC8;
constexpr u32 TUL_MObjReqAnimByFlags = 0x80362E30;
constexpr u32 TUL_MObjAnim = 0x803630FC;
constexpr u32 TUL_MObjLoadDesc = 0x803631E4;
constexpr u32 TUL_MObjRemove = 0x80363C50;
constexpr u32 TUL_LObjSetupSpecularInit = 0x8036597C;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
// GX and the matrix library.
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetArray = 0x8033C80C;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXInitTexObj = 0x8033E9B0;
constexpr u32 GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetZTexture = 0x8034056C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXCallDisplayList = 0x803410D8;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXLoadNrmMtxImm = 0x803414D0;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXLoadTexMtxImm = 0x8034154C;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXInverse = 0x80342320;
constexpr u32 MTXRotRad = 0x80342418;
constexpr u32 PSMTXRotAxisRad = 0x80342530;
constexpr u32 PSMTXScale = 0x80342668;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECScale = 0x80342D9C;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECMag = 0x80342DFC;
constexpr u32 PSVECDotProduct = 0x80342E38;
constexpr u32 PSVECCrossProduct = 0x80342E58;
// The class records the scene-graph classes derive from.
constexpr u32 tulObj = 0x804072A8;
constexpr u32 tulClass = 0x80407590;
}  // namespace a

inline constexpr u32 kArena = 0x80600000;
inline constexpr u32 kFifo = 0xCC008000;

// The text the assert and vozaz stand-ins stop with.
std::string assert_text(u32 file, u32 line, u32 message);
std::string vozaz_text(u32 file, u32 line, u32 message);

class Sub11Fixture : public testing::PortFixture {
 public:
  explicit Sub11Fixture(std::initializer_list<const char*> units = {});

  // Guest code in which the ports find the return addresses of their calls.
  void load(const korv::testing::GuestCode& code);

  // blr words over [lo, hi), so that no prologue scan reads into a neighbour.
  void fill_blr(u32 lo, u32 hi);
  // A prologue (mflr r0; stw r0, 4(r1)), then `bl target` for each target and
  // `indirect` blrl words, from the start of the function: the call sites in
  // which its port finds the return addresses of its calls. Fatal when they
  // do not fit in the function's guest range.
  void plant_sites(u32 function, std::initializer_list<u32> targets, u32 indirect = 0);

  // Zero-filled guest memory from the arena, 32-byte aligned.
  u32 alloc(u32 size);
  // A class record of `size` bytes from the arena whose slots (offset,
  // function) name recording stand-ins.
  u32 make_class(std::initializer_list<std::pair<u32, u32>> slots, u32 size = 0x50);

  // `__assert` and `TUL_Vozaz` as the engine has them: they report and do not
  // return (a fatal stop with assert_text / vozaz_text).
  void stub_stops();
  // Stand-ins that record and do nothing, for each address.
  void stub_all(std::initializer_list<u32> addrs);
  // A stand-in that answers r3.
  void stub_r3(u32 addr, u32 value);
  // A stand-in that answers r3 from the list in turn (then the last one).
  void stub_r3_seq(u32 addr, std::vector<u32> values);

  // Calls addr with the integer arguments in r3 onward.
  mem::WriteLog call_with(u32 addr, std::initializer_list<u32> args);

  u32 word(u32 addr);
  u16 half(u32 addr);
  f32 single(u32 addr);
  // The targets of the recorded calls in order, without those in `ignore`.
  std::vector<u32> targets(std::initializer_list<u32> ignore = {}) const;

 private:
  u32 arena_next_ = 0;
};

// A lockstep bench for the scene-graph units: callees are ports that log
// their calls into guest memory (address, the integer arguments they take of
// r3-r6, f1 when they take it) and answer r3 from a
// table in guest memory, so that both runs of a check see the same callees;
// `tulNew` hands out zero-filled objects of the class asked for from a guest
// heap; the engine's assert and vozaz stop the run.
class Sub11Bench : public testing::LockstepBench {
 public:
  Sub11Bench();
  // Logging callees at these addresses, taking that many integer arguments
  // (up to 4 are logged) and f1 or not.
  void logged(u32 int_args, bool float_arg, std::initializer_list<u32> addrs);
  // What the logging callee at addr leaves in r3 (0 unless set).
  void answer(u32 addr, u32 r3);
  // Zero-filled guest memory, 32-byte aligned.
  u32 alloc(u32 size);
  void set_u32(u32 addr, u32 value);
  void set_f32(u32 addr, f32 value);
  u32 word(u32 addr);
  // The calls the logging callees saw since the last clear, as
  // "TARGET(r3, r4, r5, r6; f1)" in hexadecimal.
  std::vector<std::string> log();
  void clear_log();
  // One lockstep check with the integer arguments in r3 onward.
  testing::CheckResult check_with(u32 addr, std::initializer_list<u32> args);

 private:
  u32 arena_next_ = 0;
};

// Joint records in the arena of a fixture or bench: a joint of class `cls`
// with these flags and zero elsewhere, and a child list made of `children`.
template <class Arena>
u32 new_joint(Arena& m, u32 cls, u32 flags) {
  const u32 j = m.alloc(0x88);
  m.set_u32(j + 0x00, cls);
  m.set_u32(j + 0x14, flags);
  return j;
}
template <class Arena>
void adopt_children(Arena& m, u32 parent, std::initializer_list<u32> children) {
  u32 prev = 0;
  for (const u32 c : children) {
    m.set_u32(c + 0x0C, parent);
    m.set_u32(prev ? prev + 0x08 : parent + 0x10, c);
    prev = c;
  }
}

// Host stand-ins of sinf, cosf, acosf, sqrtf__Ff and of MTXRotRad about z
// (the one axis the scene graph asks for): host results rounded to single,
// the same in both runs of a check, for callees whose guest code a bench
// does not have.
void register_host_maths(Sub11Bench& bench);

// One lockstep check with the integer arguments in r3 onward that must be
// complete, clean and free of reads of stack no one wrote.
void expect_clean_check_with(Sub11Bench& bench, u32 addr, std::initializer_list<u32> args);

// The caller's saved registers r14-r31 and f14-f31 set to marks, and the
// names of those a call left changed.
void mark_saved_registers(rt::Cpu& cpu);
std::vector<std::string> changed_saved_registers(const rt::Cpu& cpu);

// Stores of a write log outside the fixture's stack, "ADDR: BYTES".
std::vector<std::string> stores_off_stack(const mem::WriteLog& log);
std::string store(u32 addr, u32 word);
std::string store16(u32 addr, u16 half);

}  // namespace korv::game::sub11_tests
