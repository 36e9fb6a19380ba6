/*
 * Gives animation tests a ready machine together with the addresses they need, one namespace for
 * each unit's functions and data and one for its outside callees. A test constructs an Anim with
 * the units it wants, may limit the pool, lays out records with wf and the inherited writers, and
 * runs a function with call or callf. Afterwards it reads results with rf and checks what was
 * called, allocated or freed. The pool settings must be in place before the call that allocates.
 */
#pragma once
// What the behaviour tests of the animation units share: the guest
// addresses of their functions and of the functions they call, and a
// machine with the units registered over stand-ins (those of the engine-core
// tests, pools that hand out uncleared records from an area of their own,
// the C runtime's variable-argument reader and 64-bit conversions), with
// readers of guest singles and of the calls made.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "sub8_engine.h"

namespace korv::game::sub9 {

namespace aobj {
// Names without a k prefix are code addresses, to be called or stubbed; those with one are data
// addresses, to be read or written.
inline constexpr u32 InitAllocData = 0x80363FC8, GetAllocData = 0x80363FF8, GetFlags = 0x80364004;
inline constexpr u32 SetFlags = 0x8036401C, ClearFlags = 0x80364038, SetFObj = 0x80364054;
inline constexpr u32 InitEndCallBack = 0x803640A0, InvokeCallBacks = 0x803640B0, ReqAnim = 0x8036410C;
inline constexpr u32 StopAnim = 0x8036414C, InterpretAnim = 0x80364190, fmodf = 0x80364340;
inline constexpr u32 LoadDesc = 0x8036439C, Remove = 0x803644CC, Alloc = 0x8036453C, Free = 0x803645A8;
inline constexpr u32 callbackForeachFunc = 0x803645D8, TObjForeachAnim = 0x803646F4;
inline constexpr u32 RObjForeachAnim = 0x80364768, DObjForeachAnim = 0x803647DC, JObjForeachAnim = 0x80364924;
inline constexpr u32 ForeachAnim = 0x80364C08, SetRate = 0x8036530C, SetRewindFrame = 0x8036531C;
inline constexpr u32 SetEndFrame = 0x8036532C, SetCurrentFrame = 0x8036533C, ForgetMemory = 0x80365390;
// record_size() in the source file repeats this pool address as a literal. If the two drift apart,
// state records silently get the default 64 bytes instead of 28.
inline constexpr u32 kPool = 0x804C0880, kEndCallbacks = 0x804D7628, kStoppedCount = 0x804D762C;
inline constexpr u32 kRunningCount = 0x804D7630, kRewindRate = 0x804DE438, kInitialRate = 0x804DE43C;
inline constexpr u32 kFile = 0x804D5D08, kAllocText = 0x804D5D10, kJointText = 0x804D5D14;
inline constexpr u32 kObjFile = 0x80405FB8, kRefText = 0x80405FC4, kArgTypeText = 0x8040601C;
inline constexpr u32 kObjTypeText = 0x8040603C, kJumpTable = 0x80405FEC;
}  // namespace aobj

namespace fobj {
inline constexpr u32 GetAllocData = 0x8036A938, InitAllocData = 0x8036A944, Remove = 0x8036A974;
inline constexpr u32 RemoveAll = 0x8036A99C, SetState = 0x8036AA44, GetState = 0x8036AA64;
inline constexpr u32 ReqAnimAll = 0x8036AA80, StopAnim = 0x8036AB24, StopAnimAll = 0x8036AB78;
inline constexpr u32 parseFloat = 0x8036AC10, parsePackInfo = 0x8036ADDC, LaunchKeyData = 0x8036AE38;
inline constexpr u32 UpdateAnim = 0x8036AE70, InterpretAnim = 0x8036B030, InterpretAnimAll = 0x8036B6CC;
inline constexpr u32 LoadDesc = 0x8036B73C, Alloc = 0x8036B848, Free = 0x8036B8A4;
// The same tie to record_size() holds here, for 48-byte tracks.
inline constexpr u32 kPool = 0x804C08D8, kReset = 0x804DE4D0, kSignedBias = 0x804DE4D8;
inline constexpr u32 kUnsignedBias = 0x804DE4E0, kTimeFloor = 0x804DE4F0;
inline constexpr u32 kFile = 0x804D5D58, kAllocText = 0x804D5D60, kStateText = 0x80406350, kKindText = 0x80406368;
}  // namespace fobj

namespace robj {
inline constexpr u32 InitAllocData = 0x8037AE34, GetAllocData = 0x8037AE78, RvalueGetAllocData = 0x8037AE84;
inline constexpr u32 SetFlags = 0x8037AE90, GetByType = 0x8037AEA8, RObjUpdateFunc = 0x8037AF14;
inline constexpr u32 AnimAll = 0x8037AF58, RemoveAnimAllByFlags = 0x8037AFC0, RemoveAnimAll = 0x8037B044;
inline constexpr u32 ReqAnimAllByFlags = 0x8037B0B0, ReqAnimAll = 0x8037B134, AddAnimAll = 0x8037B1A0;
inline constexpr u32 GetGlobalPosition = 0x8037B230, set_dirup_matrix = 0x8037B400, resolveCnsDirUp = 0x8037B648;
inline constexpr u32 resolveCnsOrientation = 0x8037B7B0, resolveLimits = 0x8037BD84, UpdateAll = 0x8037BFB0;
inline constexpr u32 ResolveRefsAll = 0x8037C0CC, LoadDesc = 0x8037C1EC, Remove = 0x8037C334, RemoveAll = 0x8037C3A8;
inline constexpr u32 Alloc = 0x8037C444, Free = 0x8037C4A0, expEvaluate = 0x8037C4CC, dummy_func = 0x8037C950;
inline constexpr u32 RvalueRemoveAll = 0x8037C958, expLoadDesc = 0x8037C9C8, bcexpLoadDesc = 0x8037CAB4;
inline constexpr u32 RvalueResolveRefsAll = 0x8037CBA4, SetConstraintObj = 0x8037CC90, ForgetMemory = 0x8037CD5C;
// Two pools live in this unit, and both are known to record_size(): reference objects of 28 bytes
// and value references of 12.
inline constexpr u32 kPool = 0x804C2368, kRvaluePool = 0x804C2394, kArgBuf = 0x804D76E8, kArgBufSize = 0x804D76EC;
inline constexpr u32 kFile = 0x804D5EB8, kAllocText = 0x804D5ED4, kStrings = 0x80406E68;
inline constexpr u32 kObjFile = 0x80406EC4, kRefText = 0x80406ED0;
inline constexpr u32 kOne = 0x804DE6A8, kIntBias = 0x804DE6B0, kEps = 0x804DE6B8, kZero = 0x804DE6BC;
inline constexpr u32 kHalf = 0x804DE6A0, kThree = 0x804DE6C0, kRot = 0x804DE6CC, kRes = 0x804DE6C8;
inline constexpr u32 kStartVector = 0x803B9580, kLimitTable = 0x80406E80, kOrientationCodes = 0x80406E74;
// The top bit is a switch of its own, while the others are codes in the three bits below it.
// BYTECODE equals JOINT and LIMIT combined, so a type has to be compared under a mask of
// 0x70000000; testing a single bit would take a BYTECODE object for a JOINT.
inline constexpr u32 ENABLED = 0x80000000, JOINT = 0x10000000, LIMIT = 0x20000000, BYTECODE = 0x30000000;
inline constexpr u32 IK = 0x40000000;
}  // namespace robj

// Guest functions of other subsystems that the animation units call.
namespace ext {
// Taken from the engine-core tests' constants, not written out again, so that both sets of tests
// stub the same addresses.
inline constexpr u32 TUL_ObjAllocInit = sub8::fn::TUL_ObjAllocInit, TUL_ObjAlloc = sub8::fn::TUL_ObjAlloc;
inline constexpr u32 TUL_ObjFree = sub8::fn::TUL_ObjFree, assert_ = sub8::fn::assert_;
inline constexpr u32 TUL_Vozaz = sub8::fn::TUL_Vozaz, TUL_MemAlloc = sub8::fn::TUL_MemAlloc;
inline constexpr u32 memset = sub8::os::memset, OSReport = sub8::os::OSReport;
// These three are C runtime helpers that the Anim constructor replaces with host code. The address
// ext::va_arg shares its name with the host function in the source file, so it needs its qualifier
// there.
inline constexpr u32 va_arg = 0x80322620, cvt_dbl_usll = 0x80322E54, cvt_sll_flt = 0x80322DA0;
inline constexpr u32 TUL_IDGetDataFromTable = 0x8037CF98, TUL_JObjLoadJoint = 0x80370E44;
inline constexpr u32 TUL_JObjUnref = 0x8037115C, TUL_JObjUnrefThis = 0x803712C0, TUL_JObjGetFlags = 0x80371CE8;
inline constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078, TUL_JObjMakeMatrix = 0x8036F1F8;
inline constexpr u32 JObjUpdateFunc = 0x8036FDC0, tulObjIsDescendantOf = 0x803825D8, tulJObj = 0x80406708;
inline constexpr u32 TUL_GetNbBits = 0x8037A7EC, TUL_MtxGetRotation = 0x80379C24, TUL_MtxGetScale = 0x80379F88;
inline constexpr u32 TUL_MtxInverseConcat = 0x80379598, TUL_ByteCodeEval = 0x803805DC;
inline constexpr u32 PSMTXCopy = 0x803421D0, PSMTXConcat = 0x80342204, PSVECSubtract = 0x80342D78;
inline constexpr u32 PSVECScale = 0x80342D9C, PSVECMag = 0x80342DFC, PSVECDotProduct = 0x80342E38;
inline constexpr u32 PSVECCrossProduct = 0x80342E58, TUL_JObjSetupMatrix = 0x80007D68, sqrtf__Ff = 0x8000D5BC;
// The four AObj names here and on the next line repeat addresses from namespace aobj: AObjReqAnim
// is aobj::ReqAnim, for example. A stub set under one name therefore also replaces the function
// under the other.
inline constexpr u32 splGetHelmite = 0x80378A34, AObjInterpretAnim = 0x80364190, AObjReqAnim = 0x8036410C;
inline constexpr u32 AObjLoadDesc = 0x8036439C, AObjRemove = 0x803644CC;
}  // namespace ext

// Where the stand-in pools hand out records, and where tests build theirs.
inline constexpr u32 kPoolArea = 0x80600000;
// Starts 0x80000 bytes above the pool area, which leaves room for 8192 records of 64 bytes before
// handed-out records would run into a test's own data.
inline constexpr u32 kData = 0x80680000;

// Both helpers work on bit patterns: single(0x3F800000) is 1.0 and bits(1.0f) is 0x3F800000.
// Comparing bits also tells 0.0 from -0.0, which a floating-point comparison does not.
f32 single(u32 bits);
u32 bits(f32 x);

// Adds the pool bookkeeping and the floating-point access to Engine. The allocator stub holds a
// pointer to this object, so an Anim must not be copied or moved to another place after
// construction.
class Anim : public sub8::Engine {
 public:
  explicit Anim(std::initializer_list<std::string_view> units);

  // The pool stand-in hands out this many more records, then 0.
  void pool_room(u32 records) { pool_room_ = records; }
  // Records handed out, in order, and records freed (pool, record).
  const std::vector<u32>& allocated() const { return allocated_; }
  // Reads the first two arguments of each recorded call to the free function. Freeing gives no
  // room back: pool_room_ stays as it was.
  std::vector<std::vector<u32>> freed() const { return calls_to(ext::TUL_ObjFree, 2); }

  // Reads the guest word and reinterprets it, so a stored single comes back bit for bit, with no
  // rounding.
  f32 rf(u32 addr) { return single(r32(addr)); }
  void wf(u32 addr, f32 v) { w32(addr, bits(v)); }
  // Sets both halves of the register pair, so paired-single instructions see the same value in
  // each. Call it before the guest function that is to read the register.
  void set_f(u32 n, f64 v) { cpu().regs.fpr[n] = {v, v}; }
  // Calls addr with r3.. = args and f1 = x.
  u32 callf(u32 addr, std::initializer_list<u32> args, f64 x);
  // The calls made to addr so far.
  std::vector<testing::StubCall> calls_of(u32 addr) { return fixture().calls_to(addr); }
  // Unlike calls_of, this keeps calls to different functions in one list, for checks on their
  // order relative to each other.
  const std::vector<testing::StubCall>& all_calls() { return fixture().calls(); }

 private:
  // Starts at the largest u32, in practice no limit. pool_room(0) makes the very next allocation
  // fail, pool_room(2) the third.
  u32 pool_room_ = ~0u;
  // Next free address; it only grows, in steps of 16 bytes or more.
  u32 pool_next_ = kPoolArea;
  // Gains an entry only when an allocation succeeds, so a refused request leaves no trace here.
  std::vector<u32> allocated_;
};

}  // namespace korv::game::sub9
