// The engine's camera: class, creation from descriptions, animation, the
// projection parameters and view vectors, roll and up vector, the lazily
// rebuilt viewing matrices, activation per render pass and the screen erase.
#include <array>

#include "game/port.h"
#include "game/records/class_info.h"
#include "game/records/tul_cobj.h"
#include "game/records/tul_wobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/class_record.h"
#include "game/shared/float_argument.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/obj_reference.h"
#include "game/shared/part_requests.h"
#include "game/shared/square_root.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_cobj {
namespace {

namespace at {
// Guest addresses of this unit's own routines, in ascending order. They do two jobs: kPorts binds
// each implementation to its address, and call_from takes them as its Caller argument, so a helper
// shared by several routines has to be told which routine it is working for.
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjRemoveAnim = 0x80367874;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 CObjUpdateFunc = 0x80367948;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 makeProjectionMtx = 0x80367B68;
constexpr u32 setupNormalCamera = 0x80367C28;
constexpr u32 setupTopHalfCamera = 0x80367EB0;
constexpr u32 setupBottomHalfCamera = 0x803680F8;
constexpr u32 TUL_CObjSetupViewingMtx = 0x803683A4;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjGetInterestWObj = 0x8036862C;
constexpr u32 TUL_CObjGetEyePositionWObj = 0x8036866C;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjGetEyeVector = 0x8036885C;
constexpr u32 TUL_CObjGetEyeDistance = 0x80368A08;
constexpr u32 vec_normalize_check = 0x80368B0C;
constexpr u32 roll2upvec = 0x80368BC0;
constexpr u32 TUL_CObjGetUpVector = 0x80368E70;
constexpr u32 TUL_CObjSetUpVector = 0x803690B4;
constexpr u32 TUL_CObjGetLeftVector = 0x803692E8;
constexpr u32 TUL_CObjSetMtxDirty = 0x80369564;
constexpr u32 TUL_CObjMtxIsDirty = 0x80369574;
constexpr u32 TUL_CObjGetViewingMtx = 0x803695F0;
constexpr u32 TUL_CObjGetInvViewingMtxPtrDirect = 0x80369624;
constexpr u32 TUL_CObjGetViewingMtxPtr = 0x80369688;
constexpr u32 TUL_CObjGetInvViewingMtxPtr = 0x80369808;
constexpr u32 TUL_CObjSetRoll = 0x803699C0;
constexpr u32 TUL_CObjGetFov = 0x80369BC8;
constexpr u32 TUL_CObjSetFov = 0x80369BEC;
constexpr u32 TUL_CObjGetAspect = 0x80369C0C;
constexpr u32 TUL_CObjSetAspect = 0x80369C30;
constexpr u32 TUL_CObjGetTop = 0x80369C50;
constexpr u32 TUL_CObjSetTop = 0x80369CE4;
constexpr u32 TUL_CObjGetBottom = 0x80369D18;
constexpr u32 TUL_CObjSetBottom = 0x80369DB0;
constexpr u32 TUL_CObjGetLeft = 0x80369DE4;
constexpr u32 TUL_CObjSetLeft = 0x80369E84;
constexpr u32 TUL_CObjGetRight = 0x80369EB8;
constexpr u32 TUL_CObjSetRight = 0x80369F54;
constexpr u32 TUL_CObjGetNear = 0x80369F88;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjGetFar = 0x80369FB0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_CObjGetScissor = 0x80369FD8;
constexpr u32 TUL_CObjSetScissor = 0x80369FF4;
constexpr u32 TUL_CObjSetScissorx4 = 0x8036A010;
constexpr u32 TUL_CObjGetViewportf = 0x8036A02C;
constexpr u32 TUL_CObjSetViewport = 0x8036A058;
constexpr u32 TUL_CObjSetViewportf = 0x8036A0E4;
constexpr u32 TUL_CObjSetViewportfx4 = 0x8036A110;
constexpr u32 TUL_CObjGetProjectionType = 0x8036A12C;
constexpr u32 TUL_CObjSetProjectionType = 0x8036A144;
constexpr u32 TUL_CObjSetPerspective = 0x8036A154;
constexpr u32 TUL_CObjSetFrustum = 0x8036A170;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_CObjGetPerspective = 0x8036A1B8;
constexpr u32 TUL_CObjGetOrtho = 0x8036A1F4;
constexpr u32 TUL_CObjGetFlags = 0x8036A250;
constexpr u32 TUL_CObjSetFlags = 0x8036A258;
constexpr u32 TUL_CObjClearFlags = 0x8036A270;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_CObjAlloc = 0x8036A290;
constexpr u32 CObjLoad = 0x8036A2EC;
constexpr u32 TUL_CObjInit = 0x8036A55C;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 CObjInit = 0x8036A654;
constexpr u32 CObjRelease = 0x8036A6C8;
constexpr u32 CObjAmnesia = 0x8036A85C;
constexpr u32 CObjInfoInit = 0x8036A8BC;

// Routines that this unit calls but does not implement. They appear as the target argument of
// call_from. Where one caller reaches the same target more than once, a further number tells the
// calls apart, counted from 0.
constexpr u32 atan2f = 0x80022C30;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 tanf = 0x803261BC;
constexpr u32 VIGetNextField = 0x803501EC;
constexpr u32 GXSetProjection = 0x803412BC;
constexpr u32 GXSetViewportJitter = 0x803415D0;
constexpr u32 GXSetViewport = 0x803416EC;
constexpr u32 GXSetScissor = 0x8034175C;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXInverse = 0x80342320;
constexpr u32 PSMTXRotAxisRad = 0x80342530;
constexpr u32 C_MTXLookAt = 0x80342734;
constexpr u32 PSMTXMultVecSR = 0x80342AFC;
constexpr u32 MTXFrustum = 0x80342B50;
constexpr u32 MTXPerspective = 0x80342BEC;
constexpr u32 MTXOrtho = 0x80342CBC;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECMag = 0x80342DFC;
constexpr u32 PSVECDotProduct = 0x80342E38;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 _TUL_ZListSort = 0x803747F8;
constexpr u32 _TUL_ZListDisp = 0x80374848;
constexpr u32 _TUL_ZListClear = 0x80374910;
constexpr u32 TUL_EraseRect = 0x80374AA0;
constexpr u32 TUL_GetCurrentRenderPass = 0x80375530;
constexpr u32 TUL_MtxAlloc = 0x8037A68C;
constexpr u32 TUL_MtxFree = 0x8037A6D8;
constexpr u32 TUL_WObjRemoveAnim = 0x8037D050;
constexpr u32 TUL_WObjReqAnim = 0x8037D094;
constexpr u32 TUL_WObjAddAnim = 0x8037D0E4;
constexpr u32 TUL_WObjInterpretAnim = 0x8037D29C;
constexpr u32 TUL_WObjInit = 0x8037D34C;
constexpr u32 TUL_WObjSetPosition = 0x8037D45C;
constexpr u32 TUL_WObjGetPosition = 0x8037D720;
constexpr u32 TUL_WObjAlloc = 0x8037D808;
constexpr u32 tulNew = 0x80382344;
constexpr u32 tulSearchClassInfo = 0x80382814;
constexpr u32 TUL_Vozaz = 0x80388278;

// Data addresses. The class record, vectors, strings and constants are passed on or read. The word
// at current is written by TUL_CObjSetCurrent and read by TUL_CObjGetCurrent, and default_class is
// read by chosen_class. Both are also handed to forget_class.
constexpr u32 tulCObj = 0x80406220;
constexpr u32 orig = 0x804062D4;
constexpr u32 uy = 0x804062E0;
constexpr u32 uy2 = 0x804062EC;
constexpr u32 cobj_bad_pass_message = 0x80406294;
constexpr u32 cobj_no_eye_expression = 0x804062B4;
constexpr u32 cobj_no_interest_expression = 0x804062C4;
constexpr u32 default_up = 0x8040631C;  // up$1097
constexpr u32 cobj_library_name = 0x80406328;
constexpr u32 cobj_class_name = 0x80406340;
constexpr u32 cobj_expression = 0x80406344;
constexpr u32 tulObj = 0x804072A8;
constexpr u32 TUL_VIData = 0x804C1D80;
constexpr u32 cobj_file = 0x804D5D40;
constexpr u32 cobj_bad_projection_expression = 0x804D5D50;
constexpr u32 default_class = 0x804D7658;
constexpr u32 current = 0x804D765C;
constexpr u32 cobj_depth_near = 0x804DE478;
constexpr u32 cobj_depth_far = 0x804DE47C;
constexpr u32 cobj_fov_factor = 0x804DE468;
constexpr u32 cobj_erase_fov_unit = 0x804DE470;
constexpr u32 cobj_erase_fov_half = 0x804DE474;
constexpr u32 cobj_uint_bias = 0x804DE480;
constexpr u32 cobj_fov_radians = 0x804DE488;
constexpr u32 cobj_edge_factor = 0x804DE490;
constexpr u32 cobj_edge_offset = 0x804DE494;
constexpr u32 cobj_normalize_epsilon = 0x804DE498;
}  // namespace at

namespace cobj = tul_cobj;
namespace wobj = tul_wobj;
namespace info = tul_class_info;

// TUL_CObjDesc, the camera description of the data files.
namespace cobj_desc {
constexpr u32 class_name = 0x00;
constexpr u32 flags = 0x04;            // u16
constexpr u32 projection_type = 0x06;  // u16
// The order left, right, top, bottom matches the camera's own viewport, so CObjLoad can convert
// component i of one into component i of the other. The same order holds for the scissor, which is
// copied as one block of 8 bytes.
constexpr u32 viewport = 0x08;         // s16 left, right, top, bottom
constexpr u32 scissor = 0x10;          // u16 x 4
constexpr u32 eye_position = 0x18;     // TUL_WObjDesc
constexpr u32 interest = 0x1C;         // TUL_WObjDesc
constexpr u32 roll = 0x20;
constexpr u32 up_vector = 0x24;  // three f32, 0 = the unit's default
constexpr u32 near = 0x28;
constexpr u32 far = 0x2C;
// The meaning depends on projection_type. A perspective camera uses the first two words as field
// of view and aspect; a frustum or orthographic camera uses the four as top, bottom, left and
// right.
constexpr u32 projection = 0x30;  // four f32
}  // namespace cobj_desc

// TUL_CObjAnimDesc: the camera's AObj, then the two WObjs' animations.
namespace cobj_anim_desc {
// The two WObj entries are passed to TUL_WObjAddAnim as they stand, without a test for 0 in this
// unit.
constexpr u32 aobj = 0x0;
constexpr u32 eye_position = 0x4;
constexpr u32 interest = 0x8;
}  // namespace cobj_anim_desc

// The rectangles' components: four f32 for the viewport, four u16 for the scissor.
constexpr u32 kViewportRight = 4, kViewportTop = 8, kViewportBottom = 12;
// The left edge has no constant because it sits at offset 0 in both rectangles. The steps differ,
// 4 bytes for the viewport and 2 for the scissor, so the two sets must not be mixed.
constexpr u32 kScissorRight = 2, kScissorTop = 4, kScissorBottom = 6;

// The parts of TUL_VIData's render mode that the set-ups read.
namespace vi_data {
constexpr u32 fb_width = 4;          // u16
constexpr u32 efb_height = 6;        // u16
constexpr u32 display_width = 14;    // u16
constexpr u32 display_height = 16;   // u16
constexpr u32 field_rendering = 24;  // u8
}  // namespace vi_data

// The size covers the load slot that CObjInfoInit installs at 0x3C: that word ends at 0x3C + 4 =
// 64.
constexpr u32 kClassRecordSize = 64;
// This is pi / 180 rounded to single precision and widened again, not the nearest double. A more
// exact constant would change the last bits of the edges that bound_get computes.
constexpr f64 kDegreesToRadians = 0.01745329238474369;
constexpr f64 kHalf = 0.5;
constexpr f64 kSmallestNormal = 1.1754943508222875e-38;  // a component at most this counts as zero
// The limit corresponds to an eye direction within about 0.8 degrees of the y axis. With v.y =
// -0.99995 the difference is 0.00005, so roll0_up_vector starts from the x axis instead.
constexpr f64 kNearVertical = 0.0001;                    // 1 - |v.y| below this: the eye looks along y
// Bit patterns of plus and minus pi / 2 as singles. TUL_CObjSetUpVector widens them through
// single_to_double, so the exact bits count and not a decimal spelling.
constexpr u32 kPlusQuarterTurn = 0x3FC90FDB;
constexpr u32 kMinusQuarterTurn = 0xBFC90FDB;
constexpr u32 kOne = 0x3F800000;
constexpr u32 kMinusOne = 0xBF800000;

// Values that arrive in floating-point registers are stored through here. Fields copied from one
// memory place to another move as raw words instead and keep their bits.
void store_single(Cpu& cpu, u32 addr, f64 value) { store_f32(cpu, addr, float_argument(value)); }
void set_f(Cpu& cpu, u32 n, f64 value) { set_fpr(cpu.regs, n, value); }
void set_f1(Cpu& cpu, f64 value) { set_fpr(cpu.regs, 1, value); }
void store_vec3_words(Cpu& cpu, u32 addr, u32 x, u32 y, u32 z) {
  rt::write32(cpu, addr, x);
  rt::write32(cpu, addr + 4, y);
  rt::write32(cpu, addr + 8, z);
}

// `site` numbers the assert among the caller's.
void assert_cobj(Cpu& cpu, u32 line, u32 expression = at::cobj_expression, u32 site = rt::kSoleSite) {
  // The line number is data handed to the assert together with the file name. It does not follow
  // the lines of this code and must stay as it is when code is moved.
  call___assert(cpu, at::cobj_file, line, expression, site);
}

// The unit's inlined accessors: the asserting WObj getters and the position
// reads through them, whose asserts are the caller's `assert_site`-th and
// the next.
u32 cobj_get_eye_position_wobj(Cpu& cpu, u32 camera, u32 assert_site = rt::kSoleSite) {
  // The number 685 belongs to this getter, so it is reported even when the getter is used inside
  // another routine. Only the site changes with the caller.
  if (camera == 0) assert_cobj(cpu, 685, at::cobj_expression, assert_site);
  return word(cpu, camera + cobj::eye_position);
}
u32 cobj_get_interest_wobj(Cpu& cpu, u32 camera, u32 assert_site = rt::kSoleSite) {
  if (camera == 0) assert_cobj(cpu, 661, at::cobj_expression, assert_site);
  return word(cpu, camera + cobj::interest);
}
template <u32 Caller, u32 K>
void cobj_get_eye_position(Cpu& cpu, u32 camera, u32 out, u32 assert_site) {
  // Two asserts can fire on this path, the position reader's own at assert_site and the WObj
  // getter's at assert_site + 1. TUL_CObjGetEyeDistance shows the counting: its own asserts are 0
  // and 1, the eye uses 2 and 3, the interest 4 and 5.
  if (camera == 0) assert_cobj(cpu, 733, at::cobj_expression, assert_site);
  call_from<Caller, at::TUL_WObjGetPosition, K>(cpu, {cobj_get_eye_position_wobj(cpu, camera, assert_site + 1), out});
}
template <u32 Caller, u32 K>
void cobj_get_interest(Cpu& cpu, u32 camera, u32 out, u32 assert_site) {
  if (camera == 0) assert_cobj(cpu, 709, at::cobj_expression, assert_site);
  call_from<Caller, at::TUL_WObjGetPosition, K>(cpu, {cobj_get_interest_wobj(cpu, camera, assert_site + 1), out});
}

// A missing WObj counts as not moved, so the dirty test can be made on a camera that lacks one of
// them.
bool wobj_moved(Cpu& cpu, u32 w) { return w != 0 && (word(cpu, w + wobj::flags) & wobj::WObjFlagMoved); }
// The view is out of date for any of three reasons: the camera's own flag, a moved eye or a moved
// interest. Testing the WObjs here means that moving one needs no note in the camera. look_at has
// to clear all three marks, or the matrix would be rebuilt on each request.
bool cobj_mtx_is_dirty(Cpu& cpu, u32 camera) {
  if (word(cpu, camera + cobj::flags) & cobj::CObjFlagViewMtxDirty) return true;
  return wobj_moved(cpu, word(cpu, camera + cobj::eye_position)) || wobj_moved(cpu, word(cpu, camera + cobj::interest));
}
// There is no test for 0 here, unlike in wobj_moved. look_at applies this to both WObjs, so a
// camera whose view is rebuilt must hold both; CObjInit creates them.
void cobj_clear_wobj_dirty(Cpu& cpu, u32 w) {
  rt::write32(cpu, w + wobj::flags, word(cpu, w + wobj::flags) & ~wobj::WObjFlagMoved);
}

// Whether every component of the vector at v is at most the smallest normal
// single in magnitude, each taken through its scratch slot (8 bytes apart).
bool cobj_vec_too_small(Cpu& cpu, u32 v, u32 scratch) {
  // One component above the limit is enough: (0, 0, 1e-30) still counts as a usable vector. The
  // comparison is negated so that a NaN component also ends the loop with false. The scratch slots
  // lie at scratch, scratch + 8 and scratch + 16.
  for (u32 i = 0; i < 3; ++i)
    if (!(fabsf_in_slot(cpu, f32_at(cpu, v + 4 * i), scratch + 8 * i) <= kSmallestNormal)) return false;
  return true;
}
template <u32 Caller>
u32 cobj_vec_normalize_check(Cpu& cpu, u32 source, u32 destination, u32 scratch) {
  // On failure the destination is left as it was, so the caller supplies its own fallback. Source
  // and destination may be the same vector, as in TUL_CObjGetEyeVector.
  if (destination == 0 || cobj_vec_too_small(cpu, source, scratch)) return u32(-1);
  call_from<Caller, at::PSVECNormalize>(cpu, {source, destination});
  return 0;
}

// The three conversions between roll and up vector share the up vector u of
// roll 0 for the unit eye vector v, and the turn of u about v by the roll.
void roll0_up_vector(Cpu& cpu, u32 v, u32 u) {
  // The result is the y axis with its part along v removed, scaled to length 1. With h = sqrt(x² +
  // z²) that is (-x·y/h, h, -z·y/h). For v = (0, 0.6, -0.8), h is 0.8 and u becomes (0, 0.8, 0.6),
  // whose dot product with v is 0.
  const f64 vy = f32_at(cpu, v + 4);
  const f64 d = ppc::fsub(1.0, ppc::fabs(vy));
  // Close to the y axis h would be almost 0 and the divisions below useless. This branch does the
  // same with the x axis: h is then sqrt(y² + z²) and u is (h, -x·y/h, -x·z/h). For v = (0, 1, 0)
  // it gives (1, 0, 0).
  if (d < kNearVertical) {
    store_f32(cpu, u, guest_sqrtf(ppc::fadds(ppc::fmuls(vy, vy), ppc::fmuls(f32_at(cpu, v + 8), f32_at(cpu, v + 8)))));
    const f64 ux = f32_at(cpu, u);
    store_f32(cpu, u + 4, ppc::fmuls(f32_at(cpu, v + 4), ppc::fdivs(ppc::fneg(f32_at(cpu, v)), ux)));
    store_f32(cpu, u + 8, ppc::fmuls(f32_at(cpu, v + 8), ppc::fdivs(ppc::fneg(f32_at(cpu, v)), f32_at(cpu, u))));
    return;
  }
  const f64 vx = f32_at(cpu, v);
  store_f32(cpu, u + 4,
            guest_sqrtf(ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(f32_at(cpu, v + 8), f32_at(cpu, v + 8)))));
  // The divisor is read back from the single just stored in u. Since u is written while components
  // of v are still to be read, u and v must be separate vectors.
  const f64 uy_value = f32_at(cpu, u + 4);
  store_f32(cpu, u, ppc::fmuls(f32_at(cpu, v), ppc::fdivs(ppc::fneg(f32_at(cpu, v + 4)), uy_value)));
  store_f32(cpu, u + 8, ppc::fmuls(f32_at(cpu, v + 8), ppc::fdivs(ppc::fneg(f32_at(cpu, v + 4)), f32_at(cpu, u + 4))));
}
template <u32 Caller>
void apply_roll(Cpu& cpu, f64 roll, u32 v, u32 u, u32 m, u32 rotated, u32 destination) {
  // The turn is by minus the roll about the eye direction. Looking along (0, 0, -1) with u = (0,
  // 1, 0), a roll of pi / 2 gives the up vector (-1, 0, 0). TUL_CObjSetUpVector undoes exactly
  // this turn, so the sign has to change in both places or in neither.
  set_f1(cpu, float_argument(ppc::fneg(roll)));
  call_from<Caller, at::PSMTXRotAxisRad>(cpu, {m, v});
  call_from<Caller, at::PSMTXMultVecSR>(cpu, {m, u, rotated});
  // A rotation keeps the length, but single-precision rounding does not quite, so the result is
  // brought back to length 1 before it reaches the caller.
  call_from<Caller, at::PSVECNormalize>(cpu, {rotated, destination});
}

// The viewing matrix from the eye, up vector and interest read into the
// three locals, then the dirty marks moved on to the inverse.
template <u32 Caller>
void look_at(Cpu& cpu, u32 camera, u32 eye, u32 up, u32 interest) {
  // C_MTXLookAt takes position, up and target in that order. The three arguments are addresses of
  // vectors in the caller's frame, already filled.
  call_from<Caller, at::C_MTXLookAt>(cpu, {camera + cobj::view_mtx, eye, up, interest});
  cobj_clear_wobj_dirty(cpu, word(cpu, camera + cobj::eye_position));
  cobj_clear_wobj_dirty(cpu, word(cpu, camera + cobj::interest));
  // The view is now current, but any inverse held by the camera belongs to the old view. Setting
  // the inverse mark defers that work until inverse_view is asked. The 0 numbers this as the
  // caller's first TUL_CObjClearFlags; inside TUL_CObjGetInvViewingMtxPtr the second is made by
  // inverse_view.
  call_from<Caller, at::TUL_CObjClearFlags, 0>(cpu, {camera, cobj::CObjFlagViewMtxDirty});
  call_from<Caller, at::TUL_CObjSetFlags>(cpu, {camera, cobj::CObjFlagInvViewMtxDirty});
}
// A frozen camera keeps its viewing matrix whatever its WObjs do. Both rebuilds test this first
// and leave the dirty marks alone, so a change made meanwhile is picked up once the flag is gone.
bool view_frozen(Cpu& cpu, u32 camera) { return word(cpu, camera + cobj::flags) & cobj::CObjFlagFrozenView; }

// The rebuild through the accessors' guest calls.
template <u32 Caller>
void rebuild_view_calling(Cpu& cpu, u32 camera, u32 eye, u32 up, u32 interest) {
  if (view_frozen(cpu, camera)) return;
  // The dirty test comes before the three reads, so an unchanged camera costs one call. The up
  // vector may itself depend on both positions, through TUL_CObjGetEyeVector, which is why a moved
  // WObj has to trigger a full rebuild.
  if (call_from<Caller, at::TUL_CObjMtxIsDirty>(cpu, {camera}) == 0) return;
  call_from<Caller, at::TUL_CObjGetEyePosition>(cpu, {camera, eye});
  call_from<Caller, at::TUL_CObjGetUpVector>(cpu, {camera, up});
  call_from<Caller, at::TUL_CObjGetInterest>(cpu, {camera, interest});
  look_at<Caller>(cpu, camera, eye, up, interest);
}
// The rebuild with the accessors inlined (the up vector still called).
template <u32 Caller>
void rebuild_view_inline(Cpu& cpu, u32 camera, u32 sp) {
  // The three vectors take 12 bytes each and lie next to each other: interest at 8, up at 20, eye
  // at 32, ending at 44. A caller must have entered a frame that leaves this area free; both
  // present callers use one of 96 bytes.
  const u32 eye = sp + 32, up = sp + 20, interest = sp + 8;
  if (view_frozen(cpu, camera) || !cobj_mtx_is_dirty(cpu, camera)) return;
  // The eye's asserts take sites 0 and 1, so the interest's start at 2. The two
  // TUL_WObjGetPosition calls are told apart by 0 and 1 in the same way.
  cobj_get_eye_position<Caller, 0>(cpu, camera, eye, 0);
  call_from<Caller, at::TUL_CObjGetUpVector>(cpu, {camera, up});
  cobj_get_interest<Caller, 1>(cpu, camera, interest, 2);
  look_at<Caller>(cpu, camera, eye, up, interest);
}
template <u32 Caller, u32 K>
u32 inverse_view(Cpu& cpu, u32 camera) {
  // The inverse is taken from view_mtx as it stands, so a caller that needs the present view must
  // rebuild it beforehand. Without the dirty mark the stored pointer is returned at once.
  if (word(cpu, camera + cobj::flags) & cobj::CObjFlagInvViewMtxDirty) {
    // The matrix is allocated on first need and then reused for later inversions. CObjRelease
    // gives it back, so the camera owns it and callers receive a borrowed pointer.
    if (word(cpu, camera + cobj::inv_view_mtx) == 0)
      rt::write32(cpu, camera + cobj::inv_view_mtx, call_from<Caller, at::TUL_MtxAlloc>(cpu));
    call_from<Caller, at::PSMTXInverse>(cpu, {camera + cobj::view_mtx, word(cpu, camera + cobj::inv_view_mtx)});
    call_from<Caller, at::TUL_CObjClearFlags, K>(cpu, {camera, cobj::CObjFlagInvViewMtxDirty});
  }
  return word(cpu, camera + cobj::inv_view_mtx);
}

// The projection kind as the guest selects it: unsigned compares with 2, then
// with 1 or 4, the last one left in CR0; 0 for no projection.
u32 projection_kind(Cpu& cpu, u32 camera) {
  rt::Regs& r = cpu.regs;
  const u32 t = rt::read8(cpu, camera + cobj::projection_type);
  r.gpr[0] = t;
  ppc::cmplw(r, 0, t, 2);
  // Kind 3 fails the test for 2, is not below 2 and is below 4, so it is orthographic. Kind 1
  // passes the lower branch. Kind 0 and anything from 4 upward give 0, which makes
  // build_projection refuse.
  if (t == 2) return cobj::kFrustum;
  if (t < 2) {
    ppc::cmplw(r, 0, t, 1);
    return t >= 1 ? cobj::kPerspective : 0;
  }
  ppc::cmplw(r, 0, t, 4);
  return t < 4 ? cobj::kOrthographic : 0;
}

// The matrix builder of the camera's kind into `matrix`, r31 = the GX kind;
// false when the kind is none (no call, r31 as it was).
template <u32 Caller>
bool build_projection(Cpu& cpu, u32 camera, u32 matrix) {
  rt::Regs& r = cpu.regs;
  // The kind is determined before r3 is overwritten, and r3 and r31 are not touched for a camera
  // without a kind. Near and far go to f3 and f4 for a perspective but to f5 and f6 for the
  // others, after the left and right bounds.
  const u32 kind = projection_kind(cpu, camera);
  if (kind == 0) return false;
  r.gpr[3] = matrix;
  // These two registers are loaded before the kinds part ways. MTXPerspective expects field of
  // view and aspect in them, so this relies on fov and aspect occupying the same slots as top and
  // bottom.
  set_f(cpu, 1, f32_at(cpu, camera + cobj::top));
  set_f(cpu, 2, f32_at(cpu, camera + cobj::bottom));
  // GX distinguishes two kinds, 0 for perspective and 1 for orthographic, and a frustum counts as
  // perspective. r31 is a register that called routines preserve, so the value outlives the
  // builder call and is there for GXSetProjection.
  r.gpr[31] = kind == cobj::kOrthographic ? 1 : 0;
  if (kind == cobj::kPerspective) {
    set_f(cpu, 3, f32_at(cpu, camera + cobj::near));
    set_f(cpu, 4, f32_at(cpu, camera + cobj::far));
    call_from<Caller, at::MTXPerspective>(cpu);
    return true;
  }
  set_f(cpu, 3, f32_at(cpu, camera + cobj::left));
  set_f(cpu, 4, f32_at(cpu, camera + cobj::right));
  set_f(cpu, 5, f32_at(cpu, camera + cobj::near));
  set_f(cpu, 6, f32_at(cpu, camera + cobj::far));
  if (kind == cobj::kFrustum)
    call_from<Caller, at::MTXFrustum>(cpu);
  else
    call_from<Caller, at::MTXOrtho>(cpu);
  return true;
}

// float(n) of the guest: the words 0x43300000 and n at slot, the double
// loaded back, the bias of the unit's data subtracted in single precision.
f64 unsigned_to_single(Cpu& cpu, u32 slot, u32 n) {
  // The words 0x43300000 and n, read as one double, are 2^52 + n, so taking away a bias of 2^52
  // leaves n. For n = 480 that is 4503599627370976 - 4503599627370496. Signed values need another
  // pattern and must not go through here.
  return ppc::fsubs(magic_double(cpu, slot, n, WordOrder::high_first), sda2_f64(cpu, at::cobj_uint_bias));
}
f64 efb_height(Cpu& cpu, u32 slot) {
  return unsigned_to_single(cpu, slot, rt::read16(cpu, at::TUL_VIData + vi_data::efb_height));
}

// u(x): __cvt_fp2unsigned, the k-th of the caller's four.
template <u32 Caller, u32 K>
u32 to_unsigned(Cpu& cpu, f64 x) {
  // The conversion drops the fraction, so a scissor edge at 239.7 becomes 239. Argument and result
  // both pass through registers, so a result in r3 is lost at the next call unless it is kept
  // elsewhere.
  set_f1(cpu, x);
  return call_from<Caller, at::__cvt_fp2unsigned, K>(cpu);
}

// The scissor of the set-ups from its four floats, converted in the order
// height, width, top, left (the first three kept in the guest registers the
// caller names).
template <u32 Caller>
void set_scissor(Cpu& cpu, std::array<u32, 3> kept, f64 h, f64 w, f64 top, f64 left) {
  // Four conversions each return in r3, so the first three results wait in registers that calls
  // preserve. The caller's frame must have saved the ones it names. They are then placed in the
  // argument order of GXSetScissor: left, top, width, height.
  rt::Regs& r = cpu.regs;
  r.gpr[kept[0]] = to_unsigned<Caller, 0>(cpu, h);
  r.gpr[kept[1]] = to_unsigned<Caller, 1>(cpu, w);
  r.gpr[kept[2]] = to_unsigned<Caller, 2>(cpu, top);
  r.gpr[3] = to_unsigned<Caller, 3>(cpu, left);
  r.gpr[4] = r.gpr[kept[2]];
  r.gpr[5] = r.gpr[kept[1]];
  r.gpr[6] = r.gpr[kept[0]];
  call_from<Caller, at::GXSetScissor>(cpu);
}

// The viewport call of every set-up, with the unit's two depths.
template <u32 Caller>
void set_viewport(Cpu& cpu, f64 x, f64 y, f64 w, f64 h) {
  set_f(cpu, 1, x);
  set_f(cpu, 2, y);
  set_f(cpu, 3, w);
  set_f(cpu, 4, h);
  // The same two constants bound the depth range of the viewport in each pass. The depth range set
  // here is unrelated to the camera's near and far planes.
  set_f(cpu, 5, sda2_f32(cpu, at::cobj_depth_near));
  set_f(cpu, 6, sda2_f32(cpu, at::cobj_depth_far));
  call_from<Caller, at::GXSetViewport>(cpu);
}

// The half-screen perspective: t = near x tanf of the field of view turned
// into radians in double precision.
template <u32 Caller>
f64 half_screen_tangent(Cpu& cpu, u32 camera) {
  // Both factors are applied in double precision and the product is rounded to single once, just
  // before tanf. Rounding after the first factor could change the last bit. Near times the tangent
  // is the height of the top edge above the axis on the near plane.
  const f64 a = ppc::fmul(sda2_f64(cpu, at::cobj_fov_factor), f32_at(cpu, camera + cobj::fov));
  set_f1(cpu, ppc::frsp(ppc::fmul(sda2_f64(cpu, at::cobj_fov_radians), a)));
  call_from<Caller, at::tanf>(cpu);
  return ppc::fmuls(f32_at(cpu, camera + cobj::near), cpu.regs.fpr[1].ps0);
}
// GXSetProjection of the set-up's matrix with the kind in r31 (one that no
// path set when the camera has no kind).
template <u32 Caller>
void load_projection(Cpu& cpu, u32 matrix, bool built) {
  if (!built) rt::check_unset_register(cpu);
  cpu.regs.gpr[3] = matrix;
  cpu.regs.gpr[4] = cpu.regs.gpr[31];
  call_from<Caller, at::GXSetProjection>(cpu);
}

// MTXFrustum or MTXOrtho into matrix with the four edges, the camera's near
// and far; r31 = the GX kind. K numbers the frustum call among the caller's:
// 0 for the perspective, 1 for the frustum or orthographic parameters, the
// only case that can be orthographic.
template <u32 Caller, u32 K>
void half_screen_projection(Cpu& cpu, u32 camera, u32 matrix, bool ortho, f64 top, f64 bottom, f64 left, f64 right) {
  // A camera drawn in halves needs a view that is not centred on its axis, and MTXPerspective can
  // build only centred ones. The perspective case is therefore passed as a frustum with four
  // explicit edges, and the GX kind stays 0.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = matrix;
  set_f(cpu, 1, top);
  set_f(cpu, 2, bottom);
  set_f(cpu, 3, left);
  set_f(cpu, 4, right);
  set_f(cpu, 5, f32_at(cpu, camera + cobj::near));
  set_f(cpu, 6, f32_at(cpu, camera + cobj::far));
  r.gpr[31] = ortho ? 1 : 0;
  // Only the callers with K = 1 can pass an orthographic camera, so the MTXOrtho call is left out
  // of the K = 0 instance altogether.
  if constexpr (K == 1) {
    if (ortho) {
      call_from<Caller, at::MTXOrtho>(cpu);
      return;
    }
  }
  call_from<Caller, at::MTXFrustum, K>(cpu);
}

// Draws a rectangle filling the camera's view at a depth between its near
// and far planes, with the colour, alpha and depth writes the caller asks for.
// The four edges live in f30 (top), f29 (bottom), f28 (left) and f27 (right).
void TUL_CObjEraseScreen(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjEraseScreen;
  rt::Regs& r = cpu.regs;
  // This frame is closed by an explicit call at the end, so the body must not return early. f27 to
  // f31 and r28 to r31 are saved here because the edges, the depth and the four arguments have to
  // survive several calls.
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 80, 27, 72, 28, 24);
  r.gpr[28] = r.gpr[3];
  r.gpr[29] = r.gpr[4];
  r.gpr[30] = r.gpr[5];
  r.gpr[31] = r.gpr[6];
  const u32 camera = r.gpr[28];
  // With none of the three requests set there is nothing to write, so the whole drawing is
  // skipped.
  if (camera != 0 && (r.gpr[29] != 0 || r.gpr[30] != 0 || r.gpr[31] != 0)) {
    call_from<F, at::TUL_CObjGetFar>(cpu, {camera});
    r.fpr[31].ps0 = r.fpr[1].ps0;
    call_from<F, at::TUL_CObjGetNear, 0>(cpu, {camera});
    // Near plus far is scaled by one constant to give the depth of the rectangle. Far waits in f31
    // while near is fetched, because both getters return in f1.
    const f64 z = ppc::frsp(ppc::fmul(sda2_f64(cpu, at::cobj_fov_factor), ppc::fadds(r.fpr[1].ps0, r.fpr[31].ps0)));
    set_f(cpu, 31, z);
    const u32 type = call_from<F, at::TUL_CObjGetProjectionType>(cpu, {camera});
    bool edges = true;
    if (type == cobj::kPerspective) {
      const f64 a = ppc::fmuls(sda2_f32(cpu, at::cobj_erase_fov_half), f32_at(cpu, camera + cobj::fov));
      set_f1(cpu, ppc::fmuls(sda2_f32(cpu, at::cobj_erase_fov_unit), a));
      call_from<F, at::tanf>(cpu);
      // The edge grows with the depth: with z = 100 and a tangent of 0.5 the top is 50, and an
      // aspect of 1.5 makes the right edge 75. Bottom and left are their negatives, since a
      // perspective view is centred.
      const f64 top = ppc::fmuls(z, r.fpr[1].ps0);
      const f64 right = ppc::fmuls(top, f32_at(cpu, camera + cobj::aspect));
      set_f(cpu, 30, top);
      set_f(cpu, 29, ppc::fneg(top));
      set_f(cpu, 27, right);
      set_f(cpu, 28, ppc::fneg(right));
    } else if (type == cobj::kFrustum) {
      call_from<F, at::TUL_CObjGetNear, 1>(cpu, {camera});
      // The frustum's bounds are given on the near plane, so they are scaled by depth over near.
      // With near = 1 and z = 50, a right bound of 0.4 becomes 20.
      const f64 s = ppc::fdivs(z, r.fpr[1].ps0);
      set_f(cpu, 27, ppc::fmuls(s, f32_at(cpu, camera + cobj::right)));
      set_f(cpu, 28, ppc::fmuls(s, f32_at(cpu, camera + cobj::left)));
      set_f(cpu, 30, ppc::fmuls(s, f32_at(cpu, camera + cobj::top)));
      set_f(cpu, 29, ppc::fmuls(s, f32_at(cpu, camera + cobj::bottom)));
    } else if (type == cobj::kOrthographic) {
      // An orthographic box does not widen with depth, so its bounds serve unchanged.
      set_f(cpu, 27, f32_at(cpu, camera + cobj::right));
      set_f(cpu, 28, f32_at(cpu, camera + cobj::left));
      set_f(cpu, 30, f32_at(cpu, camera + cobj::top));
      set_f(cpu, 29, f32_at(cpu, camera + cobj::bottom));
    } else {
      edges = false;
    }
    if (!edges) rt::check_unset_register(cpu);
    r.fpr[1].ps0 = r.fpr[30].ps0;
    r.fpr[2].ps0 = r.fpr[29].ps0;
    r.fpr[3].ps0 = r.fpr[28].ps0;
    r.fpr[4].ps0 = r.fpr[27].ps0;
    // The camera looks along negative z in view space, so the positive depth is negated before it
    // is passed on.
    r.fpr[5].ps0 = ppc::fneg(r.fpr[31].ps0);
    set_args(cpu, {r.gpr[29], r.gpr[30], r.gpr[31]});
    call_from<F, at::TUL_EraseRect>(cpu);
  }
  leave_float_saved_frame(cpu, frame);
}

void TUL_CObjRemoveAnim(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjRemoveAnim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = cpu.regs.gpr[3];
  if (camera == 0) return;
  call_from<F, at::TUL_AObjRemove>(cpu, {word(cpu, camera + cobj::aobj)});
  // The pointer is cleared after the removal so that a later TUL_CObjAddAnim or TUL_CObjRemoveAnim
  // does not hand the same animation to TUL_AObjRemove again.
  rt::write32(cpu, camera + cobj::aobj, 0);
  call_from<F, at::TUL_WObjRemoveAnim, 0>(cpu, {call_from<F, at::TUL_CObjGetEyePositionWObj>(cpu, {camera})});
  call_from<F, at::TUL_WObjRemoveAnim, 1>(cpu, {call_from<F, at::TUL_CObjGetInterestWObj>(cpu, {camera})});
}

void TUL_CObjAddAnim(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjAddAnim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = cpu.regs.gpr[3];
  const u32 anim = cpu.regs.gpr[4];
  if (camera == 0 || anim == 0) return;
  // An earlier animation is removed before its pointer is overwritten below; otherwise nothing in
  // the camera would refer to it any more. A description of 0 leaves the present animation in
  // place.
  if (word(cpu, camera + cobj::aobj) != 0) call_from<F, at::TUL_AObjRemove>(cpu, {word(cpu, camera + cobj::aobj)});
  rt::write32(cpu, camera + cobj::aobj,
              call_from<F, at::TUL_AObjLoadDesc>(cpu, {word(cpu, anim + cobj_anim_desc::aobj)}));
  const u32 eye = call_from<F, at::TUL_CObjGetEyePositionWObj>(cpu, {camera});
  call_from<F, at::TUL_WObjAddAnim, 0>(cpu, {eye, word(cpu, anim + cobj_anim_desc::eye_position)});
  const u32 interest = call_from<F, at::TUL_CObjGetInterestWObj>(cpu, {camera});
  call_from<F, at::TUL_WObjAddAnim, 1>(cpu, {interest, word(cpu, anim + cobj_anim_desc::interest)});
}

// One animated value: eye x/y/z (1-3), interest x for all of 5-7, roll, field
// of view, near, far (9-12). The vector passes through the frame at r1+0x14.
void CObjUpdateFunc(Cpu& cpu) {
  // TUL_CObjAnim passes this routine's address to TUL_AObjInterpretAnim, which is how it gets
  // called. r4 selects the value and r5 holds the address of the new single, not the single
  // itself. Numbers outside the listed cases are ignored.
  constexpr u32 F = at::CObjUpdateFunc;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 vec = cpu.regs.gpr[1] + 0x14;
  const u32 camera = cpu.regs.gpr[3];
  const u32 type = cpu.regs.gpr[4];
  const u32 value = cpu.regs.gpr[5];
  if (camera == 0) return;
  switch (type) {
    case 1:
    case 2:
    case 3:
      // A position can be set only as a whole, so it is read, one component is replaced and it is
      // written back. Type 2 stores at vec + 4, the y component. Going through the setter keeps
      // the WObj as the one holder of the position.
      call_from<F, at::TUL_CObjGetEyePosition>(cpu, {camera, vec});
      rt::write32(cpu, vec + 4 * (type - 1), word(cpu, value));
      call_from<F, at::TUL_CObjSetEyePosition>(cpu, {camera, vec});
      return;
    case 5:
    case 6:
    case 7:
      call_from<F, at::TUL_CObjGetInterest>(cpu, {camera, vec});
      rt::write32(cpu, vec, word(cpu, value));
      call_from<F, at::TUL_CObjSetInterest>(cpu, {camera, vec});
      return;
    case 9:
    case 10:
    case 11:
    case 12: {
      // The setters keep their own rules here: a field of view is ignored unless the camera is
      // perspective, and a roll given to a camera in up-vector form is turned into an up vector.
      set_f1(cpu, float_argument(f32_at(cpu, value)));
      cpu.regs.gpr[3] = camera;
      if (type == 9)
        call_from<F, at::TUL_CObjSetRoll>(cpu);
      else if (type == 10)
        call_from<F, at::TUL_CObjSetFov>(cpu);
      else if (type == 11)
        call_from<F, at::TUL_CObjSetNear>(cpu);
      else
        call_from<F, at::TUL_CObjSetFar>(cpu);
      return;
    }
    default: return;
  }
}

void TUL_CObjAnim(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjAnim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera = cpu.regs.gpr[3];
  if (camera == 0) return;
  // The camera is passed along as the object that CObjUpdateFunc receives in r3. The two WObjs
  // advance their own animations after it.
  call_from<F, at::TUL_AObjInterpretAnim>(cpu, {word(cpu, camera + cobj::aobj), camera, at::CObjUpdateFunc});
  call_from<F, at::TUL_WObjInterpretAnim, 0>(cpu, {word(cpu, camera + cobj::eye_position)});
  call_from<F, at::TUL_WObjInterpretAnim, 1>(cpu, {word(cpu, camera + cobj::interest)});
}

// The frame requested of the camera's animation and its two world positions.
constexpr PartRequest kReqAnimParts[] = {
    {cobj::aobj, at::TUL_AObjReqAnim, &return_after_bl_or_last<at::TUL_CObjReqAnim, at::TUL_AObjReqAnim>},
    {cobj::eye_position, at::TUL_WObjReqAnim, &return_after_bl_or_last<at::TUL_CObjReqAnim, at::TUL_WObjReqAnim, 0>},
    {cobj::interest, at::TUL_WObjReqAnim, &return_after_bl_or_last<at::TUL_CObjReqAnim, at::TUL_WObjReqAnim, 1>},
};
// The two WObj rows of the table share one target, so they carry 0 and 1 to tell their calls
// apart. A new row for the same target needs the next number.
void TUL_CObjReqAnim(Cpu& cpu) { request_parts(cpu, kReqAnimParts); }

// r3 = the GX kind (0 perspective and frustum, 1 orthographic), r31 as it
// came for a camera of no kind.
void makeProjectionMtx(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 24, 31, 20);
  // The camera moves to r5 because build_projection puts the matrix address into r3. The kind is
  // copied from r31 to r3 before the frame is left, since leaving restores the caller's r31.
  r.gpr[5] = r.gpr[3];
  if (!build_projection<at::makeProjectionMtx>(cpu, r.gpr[5], r.gpr[4])) rt::check_unset_register(cpu);
  r.gpr[3] = r.gpr[31];
  leave_saved_frame(cpu, frame);
}

// Viewport and scissor of a full frame, from display pixels to framebuffer
// pixels by the render mode's ratios (sx in f31, sy in f30), then the
// projection built in the frame and loaded.
void setupNormalCamera(Cpu& cpu) {
  constexpr u32 F = at::setupNormalCamera;
  rt::Regs& r = cpu.regs;
  r.gpr[4] = at::TUL_VIData & 0xFFFF0000;
  r.gpr[7] = at::TUL_VIData;
  r.gpr[6] = 0x43300000;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 200, 26, 0xC0, 27, 0x84);
  r.gpr[30] = r.gpr[3];
  const u32 sp = r.gpr[1];
  const u32 c = r.gpr[30];
  const u32 vi = at::TUL_VIData;

  // Four unsigned sizes are staged as doubles in the frame, in the manner of unsigned_to_single,
  // and then divided in pairs. With an EFB height of 240 and a display height of 480, sy is 0.5.
  const u32 fb_width = rt::read16(cpu, vi + vi_data::fb_width);
  const u32 display_width = rt::read16(cpu, vi + vi_data::display_width);
  const u32 fb_height = rt::read16(cpu, vi + vi_data::efb_height);
  const u32 display_height = rt::read16(cpu, vi + vi_data::display_height);
  const u32 fields = rt::read8(cpu, vi + vi_data::field_rendering);
  const auto stage = [&](u32 slot, u32 n) {
    rt::write32(cpu, sp + slot, 0x43300000);
    rt::write32(cpu, sp + slot + 4, n);
  };
  stage(0x78, fb_width);
  stage(0x70, display_width);
  stage(0x68, fb_height);
  stage(0x60, display_height);
  const f64 bias = sda2_f64(cpu, at::cobj_uint_bias);
  const auto staged = [&](u32 slot, f64 b) { return ppc::fsubs(f64_at(cpu, sp + slot), b); };
  const f64 sx = ppc::fdivs(staged(0x78, bias), staged(0x70, bias));
  const f64 sy = ppc::fdivs(staged(0x68, bias), staged(0x60, bias));
  set_f(cpu, 31, sx);
  set_f(cpu, 30, sy);

  const f64 left = f32_at(cpu, c + cobj::viewport);
  const f64 top = f32_at(cpu, c + cobj::viewport + kViewportTop);
  const f64 right = f32_at(cpu, c + cobj::viewport + kViewportRight);
  const f64 bottom = f32_at(cpu, c + cobj::viewport + kViewportBottom);
  // Width and height are differences of scaled edges, not scaled differences, so each edge is
  // rounded to single first. With sy = 0.5 a viewport from 40 to 440 gives y0 = 20 and h = 220 -
  // 20 = 200.
  const f64 x0 = ppc::fmuls(left, sx);
  const f64 w = ppc::fsubs(ppc::fmuls(right, sx), x0);
  const f64 y0 = ppc::fmuls(top, sy);
  const f64 h = ppc::fsubs(ppc::fmuls(bottom, sy), y0);
  set_f(cpu, 28, x0);
  set_f(cpu, 27, w);
  set_f(cpu, 29, y0);
  set_f(cpu, 26, h);
  if (fields != 0) {
    // The field is asked for before the argument registers are loaded, because the call may
    // overwrite f1 to f6. With field rendering the viewport is shifted by a part of a line
    // depending on the field, so the two fields interleave.
    const u32 field = call_from<F, at::VIGetNextField>(cpu);
    r.fpr[1].ps0 = x0;
    set_f(cpu, 5, sda2_f32(cpu, at::cobj_depth_near));
    r.fpr[2].ps0 = y0;
    set_f(cpu, 6, sda2_f32(cpu, at::cobj_depth_far));
    r.fpr[3].ps0 = w;
    r.fpr[4].ps0 = h;
    r.gpr[3] = field;
    call_from<F, at::GXSetViewportJitter>(cpu);
  } else {
    r.fpr[1].ps0 = x0;
    set_f(cpu, 5, sda2_f32(cpu, at::cobj_depth_near));
    r.fpr[2].ps0 = y0;
    set_f(cpu, 6, sda2_f32(cpu, at::cobj_depth_far));
    r.fpr[3].ps0 = w;
    r.fpr[4].ps0 = h;
    call_from<F, at::GXSetViewport>(cpu);
  }

  const u32 s_top = rt::read16(cpu, c + cobj::scissor + kScissorTop);
  const u32 s_bottom = rt::read16(cpu, c + cobj::scissor + kScissorBottom);
  const u32 s_left = rt::read16(cpu, c + cobj::scissor);
  const u32 s_right = rt::read16(cpu, c + cobj::scissor + kScissorRight);
  // The staging slots are used a second time. That is possible because sx and sy have already been
  // computed from the first contents; a read of the old values must not be moved below this point.
  stage(0x68, s_top);
  stage(0x78, s_bottom);
  stage(0x60, s_left);
  stage(0x70, s_right);
  const f64 bias2 = sda2_f64(cpu, at::cobj_uint_bias);
  const f64 sy0 = ppc::fmuls(staged(0x68, bias2), sy);
  const f64 sh = ppc::fsubs(ppc::fmuls(staged(0x78, bias2), sy), sy0);
  const f64 sx0 = ppc::fmuls(staged(0x60, bias2), sx);
  const f64 sw = ppc::fsubs(ppc::fmuls(staged(0x70, bias2), sx), sx0);
  // These registers held sx and sy, which the code above takes from the locals sx and sy. From
  // here on they hold scissor values instead.
  set_f(cpu, 29, sy0);
  set_f(cpu, 30, sx0);
  set_f(cpu, 31, sw);
  set_scissor<F>(cpu, {27, 28, 29}, sh, sw, sy0, sx0);

  // The argument is evaluated first, so the matrix is filled and r31 set before GXSetProjection is
  // prepared. The matrix is 4 x 4 singles, 64 bytes from 0x1C to 0x5C, and so ends below the
  // lowest staging slot at 0x60.
  load_projection<F>(cpu, sp + 0x1C, build_projection<F>(cpu, c, sp + 0x1C));

  r.gpr[3] = 1;
  leave_float_saved_frame(cpu, frame);
}

// The rows of the frame above the EFB height; the projection's bottom edge
// moves with the part of the viewport that lies in them.
void setupTopHalfCamera(Cpu& cpu) {
  constexpr u32 F = at::setupTopHalfCamera;
  rt::Regs& r = cpu.regs;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 136, 29, 128, 26, 88);
  r.gpr[31] = r.gpr[3];
  const u32 c = r.gpr[31];
  const u32 sp = r.gpr[1];
  const u32 slot = sp + 80;
  const u32 vp = c + cobj::viewport;

  const f64 top0 = f32_at(cpu, vp + kViewportTop);
  const f64 e0 = efb_height(cpu, slot);
  ppc::fcmp(r, 0, top0, e0);
  // A viewport that starts at or below the EFB height has no rows in this half. The result 0 makes
  // TUL_CObjSetCurrent skip the viewing matrix and return 0, and no GX state is touched here.
  if (top0 >= e0) {
    r.gpr[3] = 0;
  } else {
    // The part of the viewport above the EFB height, the bottom cut there.
    const auto cut_bottom = [&](f64& top, f64& bottom) {
      // This runs twice, for the scissor and again for the viewport. It returns the cut edge,
      // while the reference parameter keeps the uncut bottom, which is needed below to find what
      // share of the viewport is visible.
      top = f32_at(cpu, vp + kViewportTop);
      bottom = f32_at(cpu, vp + kViewportBottom);
      const f64 e = efb_height(cpu, slot);
      ppc::fcmp(r, 0, bottom, e);
      return bottom < e ? bottom : e;
    };
    f64 top = 0.0, bottom = 0.0;
    f64 b = cut_bottom(top, bottom);
    const f64 sh = ppc::fsubs(b, top);
    // In this pass the scissor is derived from the viewport's edges, with the same cut at the EFB
    // height, and not from the camera's scissor rectangle.
    const f64 sw = ppc::fsubs(f32_at(cpu, vp + kViewportRight), f32_at(cpu, vp));
    set_scissor<F>(cpu, {30, 29, 28}, sh, sw, top, f32_at(cpu, vp));

    const f64 left = f32_at(cpu, vp);
    const f64 right = f32_at(cpu, vp + kViewportRight);
    b = cut_bottom(top, bottom);
    const f64 h = ppc::fsubs(b, top);
    // The share of the viewport that falls in this half. For a viewport from 0 to 960 and an EFB
    // height of 480, h is 480, full is 960 and the ratio 0.5. The projection must shrink by the
    // same share, or the picture would be squeezed into the half.
    const f64 full = ppc::fsubs(bottom, top);
    const f64 w = ppc::fsubs(right, left);
    const f64 ratio = ppc::fdivs(h, full);
    set_f(cpu, 31, ratio);
    set_viewport<F>(cpu, left, top, w, h);

    const u32 matrix = sp + 16;
    const u32 type = rt::read8(cpu, c + cobj::projection_type);
    if (type == cobj::kPerspective) {
      const f64 t = half_screen_tangent<F>(cpu, c);
      // fnmsubs yields the last operand minus the product of the first two, so k is cobj_depth_far
      // - cobj_edge_factor x ratio. It scales the top edge t to the height at which the picture is
      // cut; top, left and right stay those of the full view.
      const f64 k = ppc::fnmsubs(sda2_f32(cpu, at::cobj_edge_factor), ratio, sda2_f32(cpu, at::cobj_depth_far));
      const f64 rr = ppc::fmuls(t, f32_at(cpu, c + cobj::aspect));
      half_screen_projection<F, 0>(cpu, c, matrix, false, t, ppc::fmuls(t, k), ppc::fneg(rr), rr);
    } else if (type == cobj::kFrustum || type == cobj::kOrthographic) {
      const f64 pt = f32_at(cpu, c + cobj::top);
      // The bottom edge moves up from the full bound in proportion to the ratio. With top = 10,
      // bottom = -10 and ratio 0.5 it becomes 10 - 0.5 x 20 = 0, so this half shows the part from
      // 0 to 10.
      const f64 pb = ppc::fnmsubs(ratio, ppc::fsubs(pt, f32_at(cpu, c + cobj::bottom)), pt);
      half_screen_projection<F, 1>(cpu, c, matrix, type == cobj::kOrthographic, pt, pb, f32_at(cpu, c + cobj::left),
                                f32_at(cpu, c + cobj::right));
    }
    load_projection<F>(cpu, matrix, type >= cobj::kPerspective && type <= cobj::kOrthographic);
    r.gpr[3] = 1;
  }
  leave_float_saved_frame(cpu, frame);
}

// The rows from 8 before the EFB height on, shifted up to start at row 0; the
// projection's top edge moves with the part of the viewport that lies in them.
void setupBottomHalfCamera(Cpu& cpu) {
  constexpr u32 F = at::setupBottomHalfCamera;
  rt::Regs& r = cpu.regs;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 168, 29, 160, 25, 116);
  r.gpr[31] = r.gpr[3];
  const u32 c = r.gpr[31];
  const u32 sp = r.gpr[1];
  const u32 vp = c + cobj::viewport;
  const u32 sc = c + cobj::scissor;
  // The top half reaches down to the EFB height and this one starts 8 rows earlier, so the two
  // halves overlap by those rows. For an EFB height of 480, s is 472 and frame row 472 becomes row
  // 0.
  const u32 s = u32(rt::read16(cpu, at::TUL_VIData + vi_data::efb_height)) - 8;
  r.gpr[30] = s;

  const f64 bottom0 = f32_at(cpu, vp + kViewportBottom);
  const f64 sf0 = unsigned_to_single(cpu, sp + 88, s);
  ppc::fcmp(r, 0, bottom0, sf0);
  // A viewport that ends before row s has no part in this half, and the refusal works as in the
  // top half: result 0, with no GX call made.
  if (bottom0 < sf0) {
    r.gpr[3] = 0;
  } else {
    const u32 scissor_top = rt::read16(cpu, sc + kScissorTop);
    // Taking the larger of the two keeps t - s from wrapping below 0 in the unsigned subtraction.
    // With s = 472 and a scissor from 0 to 960, t is 472, fy is 0 and the height is 960 - 472 - 0
    // = 488.
    const u32 t = scissor_top > s ? scissor_top : s;
    const f64 fl = unsigned_to_single(cpu, sp + 96, rt::read16(cpu, sc));
    const f64 sw = ppc::fsubs(unsigned_to_single(cpu, sp + 104, rt::read16(cpu, sc + kScissorRight)), fl);
    const f64 fy = unsigned_to_single(cpu, sp + 88, t - s);
    const f64 sh = ppc::fsubs(unsigned_to_single(cpu, sp + 96, u32(rt::read16(cpu, sc + kScissorBottom)) - s), fy);
    set_scissor<F>(cpu, {29, 28, 27}, sh, sw, fy, fl);

    const f64 sf = unsigned_to_single(cpu, sp + 104, s);
    const f64 top = f32_at(cpu, vp + kViewportTop);
    ppc::fcmp(r, 0, top, sf);
    // The top is limited to s for placing the viewport, but the full height below still uses the
    // unlimited top. With a viewport from 0 to 960 and s = 472, y is 0, h is 488 and the ratio 488
    // / 960, about 0.508.
    const f64 shifted_top = top > sf ? top : sf;
    const f64 left = f32_at(cpu, vp);
    const f64 right = f32_at(cpu, vp + kViewportRight);
    const f64 bottom = f32_at(cpu, vp + kViewportBottom);
    const f64 y = ppc::fsubs(shifted_top, sf);
    const f64 w = ppc::fsubs(right, left);
    const f64 full = ppc::fsubs(bottom, top);
    const f64 h = ppc::fsubs(ppc::fsubs(bottom, sf), y);
    const f64 ratio = ppc::fdivs(h, full);
    set_f(cpu, 31, ratio);
    set_viewport<F>(cpu, left, y, w, h);

    const u32 matrix = sp + 20;
    const u32 type = rt::read8(cpu, c + cobj::projection_type);
    if (type == cobj::kPerspective) {
      const f64 tangent = half_screen_tangent<F>(cpu, c);
      // This mirrors the top half: the bottom edge stays at -tangent and the top is tangent x
      // (cobj_edge_factor x ratio + cobj_edge_offset).
      const f64 k = ppc::fmadds(sda2_f32(cpu, at::cobj_edge_factor), ratio, sda2_f32(cpu, at::cobj_edge_offset));
      const f64 rr = ppc::fmuls(tangent, f32_at(cpu, c + cobj::aspect));
      half_screen_projection<F, 0>(cpu, c, matrix, false, ppc::fmuls(tangent, k), ppc::fneg(tangent), ppc::fneg(rr), rr);
    } else if (type == cobj::kFrustum || type == cobj::kOrthographic) {
      const f64 pb = f32_at(cpu, c + cobj::bottom);
      // The top edge is measured upward from the bottom bound. With bounds 10 and -10 and a ratio
      // of 0.5 it is -10 + 0.5 x 20 = 0.
      const f64 pt = ppc::fmadds(ratio, ppc::fsubs(f32_at(cpu, c + cobj::top), pb), pb);
      half_screen_projection<F, 1>(cpu, c, matrix, type == cobj::kOrthographic, pt, pb, f32_at(cpu, c + cobj::left),
                                f32_at(cpu, c + cobj::right));
    }
    load_projection<F>(cpu, matrix, type >= cobj::kPerspective && type <= cobj::kOrthographic);
    r.gpr[3] = 1;
  }
  leave_float_saved_frame(cpu, frame);
}

void TUL_CObjSetupViewingMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  // The eye, up and interest vectors get 12 bytes each, at 44, 32 and 20, within the frame of 64.
  // Nothing is returned; the matrix is left in the camera.
  rebuild_view_calling<at::TUL_CObjSetupViewingMtx>(cpu, cpu.regs.gpr[3], sp + 44, sp + 32, sp + 20);
}

// Makes the camera current for the render pass in progress: the depth-sorted
// lists emptied, viewport, scissor and projection set, the viewing matrix
// brought up to date; r3 = 1, or 0 when the set-up refused. The camera stays
// in r31, the pass and then the set-up's result in r30.
void TUL_CObjSetCurrent(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjSetCurrent;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 136, 30, 128);
  r.gpr[31] = r.gpr[3];
  const u32 c = r.gpr[31];
  const u32 sp = r.gpr[1];
  // This is the answer for a camera of 0, which leaves the current camera and the lists untouched.
  r.gpr[3] = 0;
  if (c != 0) {
    r.gpr[30] = call_from<F, at::TUL_GetCurrentRenderPass>(cpu);
    call_from<F, at::_TUL_ZListClear>(cpu);
    // The camera becomes current before its set-up runs and stays so when the set-up refuses. A
    // caller therefore has to go by r3 and not by TUL_CObjGetCurrent to learn whether it may draw.
    rt::write32(cpu, at::current, c);
    const i32 pass = i32(r.gpr[30]);
    if (pass == 0) {
      r.gpr[30] = call_from<F, at::setupNormalCamera>(cpu, {c});
    } else if (pass == 1) {
      r.gpr[30] = call_from<F, at::setupTopHalfCamera>(cpu, {c});
    } else if (pass == 2) {
      r.gpr[30] = call_from<F, at::setupBottomHalfCamera>(cpu, {c});
    } else if (pass == 3) {
      // This pass uses viewport and scissor in their own coordinates, without the display ratios
      // of setupNormalCamera. It has no condition under which it refuses, so the result is fixed
      // at 1.
      const u32 vp = c + cobj::viewport;
      const f64 left = f32_at(cpu, vp);
      const f64 top = f32_at(cpu, vp + kViewportTop);
      set_viewport<F>(cpu, left, top, ppc::fsubs(f32_at(cpu, vp + kViewportRight), left),
                      ppc::fsubs(f32_at(cpu, vp + kViewportBottom), top));
      const u32 sc = c + cobj::scissor;
      const u32 s_left = rt::read16(cpu, sc);
      const u32 s_top = rt::read16(cpu, sc + kScissorTop);
      call_from<F, at::GXSetScissor>(cpu, {s_left, s_top, rt::read16(cpu, sc + kScissorRight) - s_left,
                                           rt::read16(cpu, sc + kScissorBottom) - s_top});
      // The matrix takes the 64 bytes from 60 to 124, above the three vectors at 24, 36 and 48
      // that the rebuild uses and below the saved registers at 128. Any new local has to fit
      // around these.
      const u32 kind = call_from<F, at::makeProjectionMtx>(cpu, {c, sp + 60});
      call_from<F, at::GXSetProjection>(cpu, {sp + 60, kind});
      r.gpr[30] = 1;
    } else {
      call_from<F, at::TUL_Vozaz>(cpu, {at::cobj_file, 624, at::cobj_bad_pass_message});
      r.gpr[30] = 0;
    }
    if (r.gpr[30] != 0) {
      // The rebuild comes after the set-up so that a refused pass costs nothing. Its calls
      // overwrite r3, so the result is written afterwards.
      rebuild_view_calling<F>(cpu, c, sp + 24, sp + 36, sp + 48);
      r.gpr[3] = 1;
    } else {
      r.gpr[3] = 0;
    }
  }
  leave_saved_frame(cpu, frame);
}

void TUL_CObjEndCurrent(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The lists must be sorted before they are displayed. TUL_CObjSetCurrent empties them at the
  // start, so what is drawn here was collected between the two calls. The word at current is not
  // cleared.
  call_from<at::TUL_CObjEndCurrent, at::_TUL_ZListSort>(cpu);
  call_from<at::TUL_CObjEndCurrent, at::_TUL_ZListDisp>(cpu);
}

void TUL_CObjGetInterestWObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = cobj_get_interest_wobj(cpu, cpu.regs.gpr[3]);
}

void TUL_CObjGetEyePositionWObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = cobj_get_eye_position_wobj(cpu, cpu.regs.gpr[3]);
}

void TUL_CObjGetInterest(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 camera = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  if (camera == 0) assert_cobj(cpu, 709, at::cobj_expression, 0);
  call_from<at::TUL_CObjGetInterest, at::TUL_WObjGetPosition>(cpu, {cobj_get_interest_wobj(cpu, camera, 1), out});
}

void TUL_CObjSetInterest(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 camera = cpu.regs.gpr[3];
  const u32 in = cpu.regs.gpr[4];
  if (camera == 0) assert_cobj(cpu, 721, at::cobj_expression, 0);
  // The camera's own flags are not touched when a position is set. A change reaches the view
  // through the moved flag of the WObj, which cobj_mtx_is_dirty looks at.
  call_from<at::TUL_CObjSetInterest, at::TUL_WObjSetPosition>(cpu, {cobj_get_interest_wobj(cpu, camera, 1), in});
}

void TUL_CObjGetEyePosition(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The out vector receives the position from the WObj; the camera itself holds only the pointer
  // to it.
  cobj_get_eye_position<at::TUL_CObjGetEyePosition, 0>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], 0);
}

void TUL_CObjSetEyePosition(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 camera = cpu.regs.gpr[3];
  const u32 in = cpu.regs.gpr[4];
  if (camera == 0) assert_cobj(cpu, 745, at::cobj_expression, 0);
  call_from<at::TUL_CObjSetEyePosition, at::TUL_WObjSetPosition>(cpu, {cobj_get_eye_position_wobj(cpu, camera, 1), in});
}

// The unit direction from the eye to the interest; (0, 0, -1) and r3 = -1
// when there is none.
void TUL_CObjGetEyeVector(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjGetEyeVector;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  if (c != 0 && word(cpu, c + cobj::eye_position) != 0 && word(cpu, c + cobj::interest) != 0) {
    // Without a place for the result nothing can be written, so this is the one failure that
    // stores no fallback.
    if (out == 0) {
      cpu.regs.gpr[3] = u32(-1);
      return;
    }
    call_from<F, at::TUL_WObjGetPosition, 0>(cpu, {word(cpu, c + cobj::eye_position), sp + 0x48});
    call_from<F, at::TUL_WObjGetPosition, 1>(cpu, {word(cpu, c + cobj::interest), sp + 0x3C});
    // The difference goes straight into out and is normalised in place. An eye at (0, 0, 10) and
    // an interest at the origin give (0, 0, -10) and then (0, 0, -1). When both positions coincide
    // the check fails and the fallback below overwrites out; r3 tells the two cases apart.
    call_from<F, at::PSVECSubtract>(cpu, {sp + 0x3C, sp + 0x48, out});
    if (cobj_vec_normalize_check<F>(cpu, out, out, sp + 0x08) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  if (out != 0) store_vec3_words(cpu, out, 0, 0, kMinusOne);
  cpu.regs.gpr[3] = u32(-1);
}

// |interest - eye|; 0.0 for no camera.
void TUL_CObjGetEyeDistance(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjGetEyeDistance;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = cpu.regs.gpr[3];
  if (c == 0) {
    set_f1(cpu, 0.0);
    return;
  }
  // Unlike TUL_CObjGetEyeVector, which reports a missing WObj through r3, this routine asserts.
  // Its result leaves in f1, where PSVECMag puts it.
  if (word(cpu, c + cobj::eye_position) == 0) assert_cobj(cpu, 807, at::cobj_no_eye_expression, 0);
  if (word(cpu, c + cobj::interest) == 0) assert_cobj(cpu, 808, at::cobj_no_interest_expression, 1);
  cobj_get_eye_position<F, 0>(cpu, c, sp + 0x2C, 2);
  cobj_get_interest<F, 1>(cpu, c, sp + 0x20, 4);
  call_from<F, at::PSVECSubtract>(cpu, {sp + 0x20, sp + 0x2C, sp + 0x14});
  call_from<F, at::PSVECMag>(cpu, {sp + 0x14});
}

// r3 = 0 with the source normalised into the destination; -1 when either is
// 0 or no component is above the unit's threshold.
void vec_normalize_check(Cpu& cpu) {
  constexpr u32 F = at::vec_normalize_check;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 56);
  const u32 sp = r.gpr[1];
  const u32 source = r.gpr[3];
  const u32 destination = r.gpr[4];
  r.gpr[3] = u32(-1);
  if (source != 0 && destination != 0) {
    // The limit is read from the unit's data, whereas cobj_vec_too_small compares with
    // kSmallestNormal. This form also accepts a source address of 0 and reports it as a failure.
    const f64 epsilon = sda2_f32(cpu, at::cobj_normalize_epsilon);
    constexpr u32 kSlots[] = {48, 44, 40};
    for (u32 i = 0; i < 3; ++i) {
      const f64 magnitude = fabsf_in_slot(cpu, f32_at(cpu, source + 4 * i), sp + kSlots[i]);
      ppc::fcmp(r, 0, magnitude, epsilon);
      // The first component above the limit settles the matter and ends the loop, so the later
      // scratch slots may stay unwritten. The negated comparison lets a NaN through as well. r3
      // was preset to -1 and changes only on this path.
      if (!(magnitude <= epsilon)) {
        call_from<F, at::PSVECNormalize>(cpu, {source, destination});
        r.gpr[3] = 0;
        break;
      }
    }
  }
  leave_frame(cpu, 56);
  leave_block_port(cpu, entry_lr);
}

// The up vector that the roll gives for the camera's eye direction.
void roll2upvec(Cpu& cpu) {
  constexpr u32 F = at::roll2upvec;
  rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  // The roll arrives in f1 and is taken out at once, because the calls below use f1 for their own
  // purposes before apply_roll needs it.
  const f64 roll = cpu.regs.fpr[1].ps0;
  const u32 v = sp + 0x88;
  if (c != 0 && word(cpu, c + cobj::eye_position) != 0 && word(cpu, c + cobj::interest) != 0) {
    call_from<F, at::TUL_WObjGetPosition, 0>(cpu, {word(cpu, c + cobj::eye_position), sp + 0x08});
    call_from<F, at::TUL_WObjGetPosition, 1>(cpu, {word(cpu, c + cobj::interest), sp + 0x14});
    call_from<F, at::PSVECSubtract>(cpu, {sp + 0x14, sp + 0x08, v});
    if (call_from<F, at::vec_normalize_check>(cpu, {v, v}) == 0) {
      // The roll-free up vector, the matrix and the rotated vector are scratch space in this
      // frame. out is written by the last step of apply_roll.
      roll0_up_vector(cpu, v, sp + 0x7C);
      apply_roll<F>(cpu, roll, v, sp + 0x7C, sp + 0x40, sp + 0x70, out);
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  store_vec3_words(cpu, v, 0, 0, kMinusOne);
  cpu.regs.gpr[3] = u32(-1);
}

void TUL_CObjGetUpVector(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjGetUpVector;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  if (out == 0) {
    cpu.regs.gpr[3] = u32(-1);
    return;
  }
  if (c != 0) {
    // The orientation is kept in one of two forms, and this flag says which one counts. In
    // up-vector form the stored vector is returned as it is and need not be at right angles to the
    // eye direction.
    if (word(cpu, c + cobj::flags) & cobj::CObjFlagUpVector) {
      rt::guest_memmove(cpu, out, c + cobj::up_vector, 12);
      cpu.regs.gpr[3] = 0;
      return;
    }
    const f64 roll = f32_at(cpu, c + cobj::roll);
    // In roll form the up vector depends on the eye direction as well as the roll, so it is
    // computed afresh on each call. When no direction exists, out becomes (0, 1, 0) and r3 is -1.
    if (call_from<F, at::TUL_CObjGetEyeVector>(cpu, {c, sp + 0x08}) == 0) {
      roll0_up_vector(cpu, sp + 0x08, sp + 0x14);
      apply_roll<F>(cpu, roll, sp + 0x08, sp + 0x14, sp + 0x2C, sp + 0x20, out);
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  store_vec3_words(cpu, out, 0, kOne, 0);
  cpu.regs.gpr[3] = u32(-1);
}

// Stores an up vector (normalised; uy2 for one of no length), or in roll form
// the roll it implies about the eye direction.
void TUL_CObjSetUpVector(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjSetUpVector;
  rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = cpu.regs.gpr[3];
  const u32 up = cpu.regs.gpr[4];
  if (c == 0 || up == 0) return;
  if (word(cpu, c + cobj::flags) & cobj::CObjFlagUpVector) {
    u32 n = at::uy2;
    if (!cobj_vec_too_small(cpu, up, sp + 0x08)) {
      call_from<F, at::PSVECNormalize>(cpu, {up, sp + 0x8C});
      n = sp + 0x8C;
    }
    // An exact comparison of the three components avoids rebuilding the matrices when the same
    // vector is set again. The new vector is compared after normalising, so (0, 2, 0) equals a
    // stored (0, 1, 0).
    const bool same = f32_at(cpu, n) == f32_at(cpu, c + cobj::up_vector) &&
                      f32_at(cpu, c + cobj::up_vector + 4) == f32_at(cpu, n + 4) &&
                      f32_at(cpu, c + cobj::up_vector + 8) == f32_at(cpu, n + 8);
    if (!same) call_from<F, at::TUL_CObjSetMtxDirty>(cpu, {c});
    rt::guest_memmove(cpu, c + cobj::up_vector, n, 12);
    return;
  }
  f64 roll = 0.0;
  if (call_from<F, at::TUL_CObjGetEyeVector>(cpu, {c, sp + 0x2C}) == 0) {
    call_from<F, at::PSVECDotProduct>(cpu, {up, sp + 0x2C});
    // Once |up · v| reaches 1 the roll stays 0. For an up vector of length 1 that means it lies
    // along the eye direction and has no sideways part from which a roll could be read.
    if (!(ppc::fsubs(1.0, ppc::fabs(cpu.regs.fpr[1].ps0)) < kSmallestNormal)) {
      // This matrix views along the eye direction with no roll. Applying its rotation to the given
      // vector expresses it in the camera's own axes, where x is the sideways part and y the
      // upward part.
      call_from<F, at::C_MTXLookAt>(cpu, {sp + 0x38, at::orig, at::uy, sp + 0x2C});
      call_from<F, at::PSMTXMultVecSR>(cpu, {sp + 0x38, up, sp + 0x20});
      const f64 wy = fabsf_in_slot(cpu, f32_at(cpu, sp + 0x24), sp + 0x68);
      if (wy != 0.0) {
        // The sideways part is negated to match the minus sign in apply_roll. A given vector that
        // lands on (-0.7, 0.7) yields atan2f(0.7, 0.7), a roll of pi / 4.
        set_f(cpu, 1, float_argument(ppc::fneg(f32_at(cpu, sp + 0x20))));
        set_f(cpu, 2, float_argument(f32_at(cpu, sp + 0x24)));
        call_from<F, at::atan2f>(cpu);
        roll = cpu.regs.fpr[1].ps0;
      } else {
        // With no upward part the vector points straight to one side, and the sign of x decides
        // the quarter turn. (-1, 0) gives +pi / 2, the roll from which apply_roll produces (-1, 0,
        // 0) when looking along negative z.
        roll = ppc::single_to_double(f32_at(cpu, sp + 0x20) <= 0.0 ? kPlusQuarterTurn : kMinusQuarterTurn);
      }
    }
  }
  set_f1(cpu, float_argument(roll));
  // This line is reached only in roll form, and there TUL_CObjSetRoll stores the value without
  // calling back. In up-vector form the call goes the other way, so the two routines do not loop.
  call_from<F, at::TUL_CObjSetRoll>(cpu, {c});
}

// The unit left vector up x eye; (1, 0, 0) and r3 = -1 when it cannot be formed.
void TUL_CObjGetLeftVector(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjGetLeftVector;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 up = sp + 0x54, v = sp + 0x60;
  if (out == 0) {
    cpu.regs.gpr[3] = u32(-1);
    return;
  }
  // The lambda returns true once out holds a unit vector. Its several failures then share one
  // fallback below, which also replaces whatever the cross product may have written.
  const auto left_vector = [&] {
    if (c == 0) return false;
    if (word(cpu, c + cobj::eye_position) == 0 || word(cpu, c + cobj::interest) == 0) {
      store_vec3_words(cpu, v, 0, 0, kMinusOne);
      return false;
    }
    call_from<F, at::TUL_WObjGetPosition, 0>(cpu, {word(cpu, c + cobj::eye_position), sp + 0x08});
    call_from<F, at::TUL_WObjGetPosition, 1>(cpu, {word(cpu, c + cobj::interest), sp + 0x14});
    call_from<F, at::PSVECSubtract>(cpu, {sp + 0x14, sp + 0x08, v});
    if (call_from<F, at::vec_normalize_check, 0>(cpu, {v, v}) != 0) {
      store_vec3_words(cpu, v, 0, 0, kMinusOne);
      return false;
    }
    if (word(cpu, c + cobj::flags) & cobj::CObjFlagUpVector) {
      // The stored up vector may be at any angle to the eye. If it is parallel, the cross product
      // has no length and the second normalise check turns that into the fallback.
      rt::guest_memmove(cpu, up, c + cobj::up_vector, 12);
    } else {
      set_f1(cpu, ppc::frsp(f32_at(cpu, c + cobj::roll)));
      if (call_from<F, at::roll2upvec>(cpu, {c, up}) != 0) {
        store_vec3_words(cpu, up, 0, kOne, 0);
        return false;
      }
    }
    // The order of the operands decides the side. With up = (0, 1, 0) and eye = (0, 0, -1) the
    // product is (-1, 0, 0), which is left for a camera looking along negative z.
    call_from<F, at::PSVECCrossProduct>(cpu, {up, v, out});
    return call_from<F, at::vec_normalize_check, 1>(cpu, {out, out}) == 0;
  };
  if (left_vector()) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  store_vec3_words(cpu, out, kOne, 0, 0);
  cpu.regs.gpr[3] = u32(-1);
}

void TUL_CObjSetMtxDirty(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  // cobj_mtx_is_dirty tests CObjFlagViewMtxDirty, so this mask has to contain that bit for the
  // mark to take effect. The camera must not be 0 here; TUL_CObjSetUpVector tests for it before
  // calling.
  rt::write32(cpu, c + cobj::flags, word(cpu, c + cobj::flags) | cobj::CObjFlagMtxDirty);
}

void TUL_CObjMtxIsDirty(Cpu& cpu) { cpu.regs.gpr[3] = cobj_mtx_is_dirty(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

void TUL_CObjGetViewingMtx(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjGetViewingMtx;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The destination is read from r4 before the next call, which reuses the argument registers.
  const u32 out = cpu.regs.gpr[4];
  const u32 m = call_from<F, at::TUL_CObjGetViewingMtxPtr>(cpu, {cpu.regs.gpr[3]});
  call_from<F, at::PSMTXCopy>(cpu, {m, out});
}

void TUL_CObjGetInvViewingMtxPtrDirect(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The view is not brought up to date first, so this returns the inverse of the viewing matrix
  // last built. TUL_CObjGetInvViewingMtxPtr is the form that follows moved WObjs.
  cpu.regs.gpr[3] = inverse_view<at::TUL_CObjGetInvViewingMtxPtrDirect, 0>(cpu, cpu.regs.gpr[3]);
}

void TUL_CObjGetViewingMtxPtr(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 c = cpu.regs.gpr[3];
  rebuild_view_inline<at::TUL_CObjGetViewingMtxPtr>(cpu, c, cpu.regs.gpr[1]);
  // The pointer leads into the camera itself. It lives as long as the camera, and its contents
  // change at the next rebuild.
  cpu.regs.gpr[3] = c + cobj::view_mtx;
}

void TUL_CObjGetInvViewingMtxPtr(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 c = cpu.regs.gpr[3];
  // The view must come first: a rebuild sets the inverse's dirty mark, which inverse_view then
  // acts on in the same call.
  rebuild_view_inline<at::TUL_CObjGetInvViewingMtxPtr>(cpu, c, cpu.regs.gpr[1]);
  cpu.regs.gpr[3] = inverse_view<at::TUL_CObjGetInvViewingMtxPtr, 1>(cpu, c);
}

// Stores a roll (marking the matrices dirty when it changed), or in up-vector
// form the up vector it gives.
void TUL_CObjSetRoll(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjSetRoll;
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 sp = cpu.regs.gpr[1];
  const u32 c = cpu.regs.gpr[3];
  const f64 roll = cpu.regs.fpr[1].ps0;
  if (c == 0) return;
  if (!(word(cpu, c + cobj::flags) & cobj::CObjFlagUpVector)) {
    // Written as a negated equality so that a NaN counts as a change. The value is stored either
    // way; only the dirty mark depends on the comparison.
    if (!(roll == f32_at(cpu, c + cobj::roll)))
      rt::write32(cpu, c + cobj::flags, word(cpu, c + cobj::flags) | cobj::CObjFlagMtxDirty);
    store_single(cpu, c + cobj::roll, roll);
    return;
  }
  if (call_from<F, at::TUL_CObjGetEyeVector>(cpu, {c, sp + 0x08}) == 0) {
    // In up-vector form the roll is not stored. It is turned into a vector, and
    // TUL_CObjSetUpVector compares it with the old one and marks the matrices.
    roll0_up_vector(cpu, sp + 0x08, sp + 0x14);
    apply_roll<F>(cpu, roll, sp + 0x08, sp + 0x14, sp + 0x2C, sp + 0x20, sp + 0x70);
  }
  call_from<F, at::TUL_CObjSetUpVector>(cpu, {c, sp + 0x70});
}

u8 projection_type(Cpu& cpu, u32 c) { return rt::read8(cpu, c + cobj::projection_type); }
// Clearing the lowest bit maps kinds 2 and 3, frustum and orthographic, to the same value. Kind 1
// becomes 0 and fails.
bool bounded(Cpu& cpu, u32 c) { return (projection_type(cpu, c) & 0xFE) == cobj::kFrustum; }

// A parameter of the perspective kind; 0.0 for another kind or no camera.
void perspective_get(Cpu& cpu, u32 field) {
  const u32 c = cpu.regs.gpr[3];
  // A perspective value is not reported for another kind, because build_projection takes the first
  // two projection slots as top and bottom there.
  set_f1(cpu, c != 0 && projection_type(cpu, c) == cobj::kPerspective ? f32_at(cpu, c + field) : 0.0);
}
void perspective_set(Cpu& cpu, u32 field) {
  const u32 c = cpu.regs.gpr[3];
  // A call for another kind is ignored, which protects that kind's bounds. No dirty mark is needed
  // for projection values: the pass set-ups build the projection matrix anew at each activation.
  if (c != 0 && projection_type(cpu, c) == cobj::kPerspective) store_single(cpu, c + field, cpu.regs.fpr[1].ps0);
}
void bound_set(Cpu& cpu, u32 field) {
  const u32 c = cpu.regs.gpr[3];
  if (c != 0 && bounded(cpu, c)) store_single(cpu, c + field, cpu.regs.fpr[1].ps0);
}

void TUL_CObjGetFov(Cpu& cpu) { perspective_get(cpu, cobj::fov); }
void TUL_CObjSetFov(Cpu& cpu) { perspective_set(cpu, cobj::fov); }
void TUL_CObjGetAspect(Cpu& cpu) { perspective_get(cpu, cobj::aspect); }
void TUL_CObjSetAspect(Cpu& cpu) { perspective_set(cpu, cobj::aspect); }

// The numeric order is used as an index into kField in bound_get, so the two lists have to be
// changed together.
enum class Edge : u8 { top, bottom, left, right };

// A bound of the frustum or box; of a perspective camera the edge at the
// near plane from tanf of half the field of view.
template <u32 Caller, Edge E>
void bound_get(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = cpu.regs.gpr[3];
  constexpr u32 kField[] = {cobj::top, cobj::bottom, cobj::left, cobj::right};
  f64 value = 0.0;
  if (c != 0) {
    const u8 type = projection_type(cpu, c);
    if (type == cobj::kFrustum || type == cobj::kOrthographic) {
      value = f32_at(cpu, c + kField[u32(E)]);
    } else if (type == cobj::kPerspective) {
      // The angle is halved because the field of view spans both sides of the axis. A field of
      // view of 90 degrees with near = 1 gives tan 45° = 1, so top is 1 and bottom -1; an aspect
      // of 1.5 makes right 1.5 and left -1.5.
      set_f1(cpu, ppc::frsp(ppc::fmuls(kHalf, ppc::fmuls(kDegreesToRadians, f32_at(cpu, c + cobj::fov)))));
      call_from<Caller, at::tanf>(cpu);
      const f64 t = cpu.regs.fpr[1].ps0;
      const f64 n = f32_at(cpu, c + cobj::near);
      const f64 side = E == Edge::top || E == Edge::right ? n : ppc::fneg(n);
      value = ppc::fmuls(side, t);
      if (E == Edge::left || E == Edge::right) value = ppc::fmuls(f32_at(cpu, c + cobj::aspect), value);
    }
  }
  set_f1(cpu, value);
}

void TUL_CObjGetTop(Cpu& cpu) { bound_get<at::TUL_CObjGetTop, Edge::top>(cpu); }
void TUL_CObjSetTop(Cpu& cpu) { bound_set(cpu, cobj::top); }
void TUL_CObjGetBottom(Cpu& cpu) { bound_get<at::TUL_CObjGetBottom, Edge::bottom>(cpu); }
void TUL_CObjSetBottom(Cpu& cpu) { bound_set(cpu, cobj::bottom); }
void TUL_CObjGetLeft(Cpu& cpu) { bound_get<at::TUL_CObjGetLeft, Edge::left>(cpu); }
void TUL_CObjSetLeft(Cpu& cpu) { bound_set(cpu, cobj::left); }
void TUL_CObjGetRight(Cpu& cpu) { bound_get<at::TUL_CObjGetRight, Edge::right>(cpu); }
void TUL_CObjSetRight(Cpu& cpu) { bound_set(cpu, cobj::right); }

void plane_get(Cpu& cpu, u32 field) {
  const u32 c = cpu.regs.gpr[3];
  // Near and far apply to every projection kind, so unlike the bounds they are read and written
  // without a look at the type.
  set_f1(cpu, c != 0 ? f32_at(cpu, c + field) : 0.0);
}
void plane_set(Cpu& cpu, u32 field) {
  const u32 c = cpu.regs.gpr[3];
  if (c != 0) store_single(cpu, c + field, cpu.regs.fpr[1].ps0);
}

void TUL_CObjGetNear(Cpu& cpu) { plane_get(cpu, cobj::near); }
void TUL_CObjSetNear(Cpu& cpu) { plane_set(cpu, cobj::near); }
void TUL_CObjGetFar(Cpu& cpu) { plane_get(cpu, cobj::far); }
void TUL_CObjSetFar(Cpu& cpu) { plane_set(cpu, cobj::far); }

// The rectangles copied whole between the camera and the caller.
void copy_out(Cpu& cpu, u32 field, u32 size) {
  const u32 c = cpu.regs.gpr[3];
  // The size has to match the rectangle: 16 bytes for the four singles of the viewport, 8 for the
  // four u16 of the scissor. For a camera of 0 the caller's memory is left unchanged.
  if (c != 0) rt::guest_memmove(cpu, cpu.regs.gpr[4], c + field, size);
}
void copy_in(Cpu& cpu, u32 field, u32 size) {
  const u32 c = cpu.regs.gpr[3];
  if (c != 0) rt::guest_memmove(cpu, c + field, cpu.regs.gpr[4], size);
}

void TUL_CObjGetScissor(Cpu& cpu) { copy_out(cpu, cobj::scissor, 8); }
void TUL_CObjSetScissor(Cpu& cpu) { copy_in(cpu, cobj::scissor, 8); }

void TUL_CObjSetScissorx4(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  if (c == 0) return;
  // The four edges arrive in r4 to r7 in stored order, left, right, top, bottom, and their low 16
  // bits are kept.
  for (u32 i = 0; i < 4; ++i) rt::write16(cpu, c + cobj::scissor + 2 * i, u16(r.gpr[4 + i]));
}

void TUL_CObjGetViewportf(Cpu& cpu) { copy_out(cpu, cobj::viewport, 16); }

// From four s16, each converted exactly.
void TUL_CObjSetViewport(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 c = cpu.regs.gpr[3];
  const u32 in = cpu.regs.gpr[4];
  if (c == 0) return;
  // The cast to i16 keeps the sign, so the stored word 0xFFF8 becomes -8.0 and a viewport may
  // begin outside the screen.
  for (u32 i = 0; i < 4; ++i) store_f32(cpu, c + cobj::viewport + 4 * i, f64(i16(rt::read16(cpu, in + 2 * i))));
}

void TUL_CObjSetViewportf(Cpu& cpu) { copy_in(cpu, cobj::viewport, 16); }

void TUL_CObjSetViewportfx4(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  if (c == 0) return;
  for (u32 i = 0; i < 4; ++i) store_single(cpu, c + cobj::viewport + 4 * i, cpu.regs.fpr[1 + i].ps0);
}

void TUL_CObjGetProjectionType(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  // Without a camera the answer is the perspective kind, so a caller cannot tell this case from a
  // real perspective camera by the result.
  cpu.regs.gpr[3] = c != 0 ? projection_type(cpu, c) : cobj::kPerspective;
}

void TUL_CObjSetProjectionType(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  // Only the kind byte changes. The parameter slots keep what the former kind stored there, so a
  // caller that switches kinds has to set the parameters as well.
  if (c != 0) rt::write8(cpu, c + cobj::projection_type, u8(cpu.regs.gpr[4]));
}

void TUL_CObjSetPerspective(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  if (c == 0) return;
  // Kind and parameters are written together here, so this works whatever kind the camera had,
  // whereas TUL_CObjSetFov depends on the kind already being perspective.
  rt::write8(cpu, c + cobj::projection_type, cobj::kPerspective);
  store_single(cpu, c + cobj::fov, cpu.regs.fpr[1].ps0);
  store_single(cpu, c + cobj::aspect, cpu.regs.fpr[2].ps0);
}

// The kind byte first, then top, bottom, left, right.
void set_bounds(Cpu& cpu, u8 kind) {
  const u32 c = cpu.regs.gpr[3];
  if (c == 0) return;
  rt::write8(cpu, c + cobj::projection_type, kind);
  // The loop relies on top, bottom, left and right lying in this order in the camera, one single
  // after the other, and on f1 to f4 carrying them in the same order.
  for (u32 i = 0; i < 4; ++i) store_single(cpu, c + cobj::top + 4 * i, cpu.regs.fpr[1 + i].ps0);
}

void TUL_CObjSetFrustum(Cpu& cpu) { set_bounds(cpu, cobj::kFrustum); }
void TUL_CObjSetOrtho(Cpu& cpu) { set_bounds(cpu, cobj::kOrthographic); }

void TUL_CObjGetPerspective(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  if (c == 0 || projection_type(cpu, c) != cobj::kPerspective) return;
  // Either output address may be 0 when the caller does not want that value. For another kind of
  // camera neither is written, so callers have to preset them if they may ask about one.
  if (r.gpr[4] != 0) rt::write32(cpu, r.gpr[4], word(cpu, c + cobj::fov));
  if (r.gpr[5] != 0) rt::write32(cpu, r.gpr[5], word(cpu, c + cobj::aspect));
}

void TUL_CObjGetOrtho(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  // Frustum cameras are not served here although they store the same four bounds; the outputs then
  // stay as they were.
  if (c == 0 || projection_type(cpu, c) != cobj::kOrthographic) return;
  for (u32 i = 0; i < 4; ++i)
    if (r.gpr[4 + i] != 0) rt::write32(cpu, r.gpr[4 + i], word(cpu, c + cobj::top + 4 * i));
}

void TUL_CObjGetFlags(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, cpu.regs.gpr[3] + cobj::flags); }

void TUL_CObjSetFlags(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  // Bits are added and the rest stays, so clearing one needs TUL_CObjClearFlags. look_at uses the
  // pair to pass the dirty state from the view to its inverse.
  if (c != 0) rt::write32(cpu, c + cobj::flags, word(cpu, c + cobj::flags) | cpu.regs.gpr[4]);
}

void TUL_CObjClearFlags(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  if (c != 0) rt::write32(cpu, c + cobj::flags, word(cpu, c + cobj::flags) & ~cpu.regs.gpr[4]);
}

void TUL_CObjGetCurrent(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::current); }

u32 chosen_class(Cpu& cpu) {
  // A preset class takes the place of tulCObj for TUL_CObjAlloc and for descriptions whose class
  // name is missing or not found.
  const u32 preset = word(cpu, at::default_class);
  return preset != 0 ? preset : at::tulCObj;
}

void TUL_CObjAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 c = call_from<at::TUL_CObjAlloc, at::tulNew>(cpu, {chosen_class(cpu)});
  if (c == 0) assert_cobj(cpu, 1954);
  cpu.regs.gpr[3] = c;
}

// The load slot: flags, viewport, scissor, the two WObjs, the planes, the
// orientation (marking the matrices dirty when it changes) and the projection.
void CObjLoad(Cpu& cpu) {
  constexpr u32 F = at::CObjLoad;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 c = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  const u32 flags = rt::read16(cpu, d + cobj_desc::flags);
  rt::write32(cpu, c + cobj::flags, flags);
  rt::write32(cpu, c + cobj::flags, (word(cpu, c + cobj::flags) & cobj::CObjFlagMtxDirty) | flags);
  for (u32 i = 0; i < 4; ++i)
    store_f32(cpu, c + cobj::viewport + 4 * i, f64(i16(rt::read16(cpu, d + cobj_desc::viewport + 2 * i))));
  rt::guest_memmove(cpu, c + cobj::scissor, d + cobj_desc::scissor, 8);
  // The description's positions are loaded into the WObjs that CObjInit made, so the camera keeps
  // the same two objects when it is loaded again.
  call_from<F, at::TUL_WObjInit, 0>(cpu, {word(cpu, c + cobj::eye_position), word(cpu, d + cobj_desc::eye_position)});
  call_from<F, at::TUL_WObjInit, 1>(cpu, {word(cpu, c + cobj::interest), word(cpu, d + cobj_desc::interest)});
  rt::write32(cpu, c + cobj::near, word(cpu, d + cobj_desc::near));
  rt::write32(cpu, c + cobj::far, word(cpu, d + cobj_desc::far));
  // The flags were stored above, before this point, because TUL_CObjSetUpVector chooses its form
  // from the camera's flag and not from the description.
  if (flags & cobj::CObjFlagUpVector) {
    const u32 up = word(cpu, d + cobj_desc::up_vector);
    call_from<F, at::TUL_CObjSetUpVector>(cpu, {c, up != 0 ? up : at::default_up});
  } else {
    const u32 roll = word(cpu, d + cobj_desc::roll);
    // The roll is compared as a number but stored as its raw word. The comparison keeps a reload
    // with the same roll from adding a dirty mark.
    if (!(ppc::single_to_double(roll) == f32_at(cpu, c + cobj::roll)))
      rt::write32(cpu, c + cobj::flags, word(cpu, c + cobj::flags) | cobj::CObjFlagMtxDirty);
    rt::write32(cpu, c + cobj::roll, roll);
  }
  // The kind is a u16 in the description and a byte in the camera. It is checked at full width
  // before being narrowed, so only the three known kinds are stored and another value ends in the
  // assert.
  const u32 type = rt::read16(cpu, d + cobj_desc::projection_type);
  if (type == cobj::kFrustum || type == cobj::kOrthographic) {
    u32 params[4];
    for (u32 i = 0; i < 4; ++i) params[i] = word(cpu, d + cobj_desc::projection + 4 * i);
    rt::write8(cpu, c + cobj::projection_type, u8(type));
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu, c + cobj::top + 4 * i, params[i]);
  } else if (type == cobj::kPerspective) {
    const u32 fov = word(cpu, d + cobj_desc::projection);
    const u32 aspect = word(cpu, d + cobj_desc::projection + 4);
    rt::write8(cpu, c + cobj::projection_type, cobj::kPerspective);
    rt::write32(cpu, c + cobj::fov, fov);
    rt::write32(cpu, c + cobj::aspect, aspect);
  } else {
    assert_cobj(cpu, 2000, at::cobj_bad_projection_expression);
  }
  cpu.regs.gpr[3] = 0;
}

void TUL_CObjInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // r3 and r4 are passed on unchanged. CObjLoad is called directly here, so a load slot replaced
  // by a derived class is not consulted, unlike in TUL_CObjLoadDesc.
  if (cpu.regs.gpr[3] != 0 && cpu.regs.gpr[4] != 0) call_from<at::TUL_CObjInit, at::CObjLoad>(cpu);
}

void TUL_CObjLoadDesc(Cpu& cpu) {
  constexpr u32 F = at::TUL_CObjLoadDesc;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 d = cpu.regs.gpr[3];
  if (d == 0) return;
  const u32 name = word(cpu, d + cobj_desc::class_name);
  // A missing name skips the search, and a name that is not found falls back to chosen_class. A
  // description can thus name a derived class without failing where that class is unknown.
  u32 cls = name != 0 ? call_from<F, at::tulSearchClassInfo>(cpu, {name}) : 0;
  // The assert's line depends on the path: 2039 when the named class was found, and 1954, the
  // number used by TUL_CObjAlloc, when the fallback class is used.
  const u32 line = cls != 0 ? 2039 : 1954;
  if (cls == 0) cls = chosen_class(cpu);
  const u32 c = call_from<F, at::tulNew>(cpu, {cls});
  if (c == 0) assert_cobj(cpu, line);
  // The load slot is looked up through the new object, so a derived class runs its own loader. The
  // offset must agree with the one that CObjInfoInit fills with CObjLoad.
  call_object_slot(cpu, c, 0x3C, {c, d});
  cpu.regs.gpr[3] = c;
}

// The initialiser slot: the parent's first, then the dirty marks and two new
// WObjs.
void CObjInit(Cpu& cpu) {
  constexpr u32 F = at::CObjInit;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = cpu.regs.gpr[3];
  call_parent_slot(cpu, at::tulCObj, info::init, {c});
  // When the parent reports a failure its negative result stays in r3 and no WObj is allocated.
  if (i32(cpu.regs.gpr[3]) < 0) return;
  if (c != 0) rt::write32(cpu, c + cobj::flags, word(cpu, c + cobj::flags) | cobj::CObjFlagMtxDirty);
  // The camera holds these two WObjs for its lifetime, and CObjRelease drops them. Most routines
  // here count on both being present after this point.
  rt::write32(cpu, c + cobj::eye_position, call_from<F, at::TUL_WObjAlloc, 0>(cpu));
  rt::write32(cpu, c + cobj::interest, call_from<F, at::TUL_WObjAlloc, 1>(cpu));
  cpu.regs.gpr[3] = 0;
}

void CObjRelease(Cpu& cpu) {
  constexpr u32 F = at::CObjRelease;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 c = cpu.regs.gpr[3];
  call_from<F, at::TUL_AObjRemove>(cpu, {word(cpu, c + cobj::aobj)});
  obj_unref(cpu, cobj_get_eye_position_wobj(cpu, c, 0), 0);
  obj_unref(cpu, cobj_get_interest_wobj(cpu, c, 1), 2);
  // The inverse exists only if it was asked for at some time, so it is freed only when the pointer
  // is set. The parent's release comes last, after the camera's own fields have been read.
  if (word(cpu, c + cobj::inv_view_mtx) != 0) call_from<F, at::TUL_MtxFree>(cpu, {word(cpu, c + cobj::inv_view_mtx)});
  call_parent_slot(cpu, at::tulCObj, info::release, {c}, 4);
}

// Forgetting tulCObj forgets the current camera too.
void CObjAmnesia(Cpu& cpu) { forget_class(cpu, at::tulCObj, at::default_class, {at::current}); }

void CObjInfoInit(Cpu& cpu) {
  // The record names tulObj as parent and gives both the record's and the camera's size. The init,
  // release and amnesia slots have named offsets; the load slot is the plain 0x3C that
  // TUL_CObjLoadDesc uses.
  init_class_record<at::CObjInfoInit>(
      cpu, {at::tulCObj, at::tulObj, at::cobj_library_name, at::cobj_class_name, kClassRecordSize, cobj::kSize},
      {{info::init, at::CObjInit},
       {info::release, at::CObjRelease},
       {info::amnesia, at::CObjAmnesia},
       {0x3C, at::CObjLoad}});
}

// vec_normalize_check comes last in the guest's registration order.
constexpr Port kPorts[] = {
    {at::TUL_CObjEraseScreen, TUL_CObjEraseScreen, rt::return_kind::none},
    {at::TUL_CObjRemoveAnim, TUL_CObjRemoveAnim, rt::return_kind::none},
    {at::TUL_CObjAddAnim, TUL_CObjAddAnim, rt::return_kind::none},
    {at::CObjUpdateFunc, CObjUpdateFunc, rt::return_kind::none},
    {at::TUL_CObjAnim, TUL_CObjAnim, rt::return_kind::none},
    {at::TUL_CObjReqAnim, TUL_CObjReqAnim, rt::return_kind::none},
    {at::makeProjectionMtx, makeProjectionMtx, rt::return_kind::r3},
    {at::setupNormalCamera, setupNormalCamera, rt::return_kind::r3},
    {at::setupTopHalfCamera, setupTopHalfCamera, rt::return_kind::r3},
    {at::setupBottomHalfCamera, setupBottomHalfCamera, rt::return_kind::r3},
    {at::TUL_CObjSetupViewingMtx, TUL_CObjSetupViewingMtx, rt::return_kind::none},
    {at::TUL_CObjSetCurrent, TUL_CObjSetCurrent, rt::return_kind::r3},
    {at::TUL_CObjEndCurrent, TUL_CObjEndCurrent, rt::return_kind::none},
    {at::TUL_CObjGetInterestWObj, TUL_CObjGetInterestWObj, rt::return_kind::r3},
    {at::TUL_CObjGetEyePositionWObj, TUL_CObjGetEyePositionWObj, rt::return_kind::r3},
    {at::TUL_CObjGetInterest, TUL_CObjGetInterest, rt::return_kind::none},
    {at::TUL_CObjSetInterest, TUL_CObjSetInterest, rt::return_kind::none},
    {at::TUL_CObjGetEyePosition, TUL_CObjGetEyePosition, rt::return_kind::none},
    {at::TUL_CObjSetEyePosition, TUL_CObjSetEyePosition, rt::return_kind::none},
    {at::TUL_CObjGetEyeVector, TUL_CObjGetEyeVector, rt::return_kind::r3},
    {at::TUL_CObjGetEyeDistance, TUL_CObjGetEyeDistance, rt::return_kind::f1},
    {at::roll2upvec, roll2upvec, rt::return_kind::r3},
    {at::TUL_CObjGetUpVector, TUL_CObjGetUpVector, rt::return_kind::r3},
    {at::TUL_CObjSetUpVector, TUL_CObjSetUpVector, rt::return_kind::none},
    {at::TUL_CObjGetLeftVector, TUL_CObjGetLeftVector, rt::return_kind::r3},
    {at::TUL_CObjSetMtxDirty, TUL_CObjSetMtxDirty, rt::return_kind::none},
    {at::TUL_CObjMtxIsDirty, TUL_CObjMtxIsDirty, rt::return_kind::r3},
    {at::TUL_CObjGetViewingMtx, TUL_CObjGetViewingMtx, rt::return_kind::none},
    {at::TUL_CObjGetInvViewingMtxPtrDirect, TUL_CObjGetInvViewingMtxPtrDirect, rt::return_kind::r3},
    {at::TUL_CObjGetViewingMtxPtr, TUL_CObjGetViewingMtxPtr, rt::return_kind::r3},
    {at::TUL_CObjGetInvViewingMtxPtr, TUL_CObjGetInvViewingMtxPtr, rt::return_kind::r3},
    {at::TUL_CObjSetRoll, TUL_CObjSetRoll, rt::return_kind::none},
    {at::TUL_CObjGetFov, TUL_CObjGetFov, rt::return_kind::f1},
    {at::TUL_CObjSetFov, TUL_CObjSetFov, rt::return_kind::none},
    {at::TUL_CObjGetAspect, TUL_CObjGetAspect, rt::return_kind::f1},
    {at::TUL_CObjSetAspect, TUL_CObjSetAspect, rt::return_kind::none},
    {at::TUL_CObjGetTop, TUL_CObjGetTop, rt::return_kind::f1},
    {at::TUL_CObjSetTop, TUL_CObjSetTop, rt::return_kind::none},
    {at::TUL_CObjGetBottom, TUL_CObjGetBottom, rt::return_kind::f1},
    {at::TUL_CObjSetBottom, TUL_CObjSetBottom, rt::return_kind::none},
    {at::TUL_CObjGetLeft, TUL_CObjGetLeft, rt::return_kind::f1},
    {at::TUL_CObjSetLeft, TUL_CObjSetLeft, rt::return_kind::none},
    {at::TUL_CObjGetRight, TUL_CObjGetRight, rt::return_kind::f1},
    {at::TUL_CObjSetRight, TUL_CObjSetRight, rt::return_kind::none},
    {at::TUL_CObjGetNear, TUL_CObjGetNear, rt::return_kind::f1},
    {at::TUL_CObjSetNear, TUL_CObjSetNear, rt::return_kind::none},
    {at::TUL_CObjGetFar, TUL_CObjGetFar, rt::return_kind::f1},
    {at::TUL_CObjSetFar, TUL_CObjSetFar, rt::return_kind::none},
    {at::TUL_CObjGetScissor, TUL_CObjGetScissor, rt::return_kind::none},
    {at::TUL_CObjSetScissor, TUL_CObjSetScissor, rt::return_kind::none},
    {at::TUL_CObjSetScissorx4, TUL_CObjSetScissorx4, rt::return_kind::none},
    {at::TUL_CObjGetViewportf, TUL_CObjGetViewportf, rt::return_kind::none},
    {at::TUL_CObjSetViewport, TUL_CObjSetViewport, rt::return_kind::none},
    {at::TUL_CObjSetViewportf, TUL_CObjSetViewportf, rt::return_kind::none},
    {at::TUL_CObjSetViewportfx4, TUL_CObjSetViewportfx4, rt::return_kind::none},
    {at::TUL_CObjGetProjectionType, TUL_CObjGetProjectionType, rt::return_kind::r3},
    {at::TUL_CObjSetProjectionType, TUL_CObjSetProjectionType, rt::return_kind::none},
    {at::TUL_CObjSetPerspective, TUL_CObjSetPerspective, rt::return_kind::none},
    {at::TUL_CObjSetFrustum, TUL_CObjSetFrustum, rt::return_kind::none},
    {at::TUL_CObjSetOrtho, TUL_CObjSetOrtho, rt::return_kind::none},
    {at::TUL_CObjGetPerspective, TUL_CObjGetPerspective, rt::return_kind::none},
    {at::TUL_CObjGetOrtho, TUL_CObjGetOrtho, rt::return_kind::none},
    {at::TUL_CObjGetFlags, TUL_CObjGetFlags, rt::return_kind::r3},
    {at::TUL_CObjSetFlags, TUL_CObjSetFlags, rt::return_kind::none},
    {at::TUL_CObjClearFlags, TUL_CObjClearFlags, rt::return_kind::none},
    {at::TUL_CObjGetCurrent, TUL_CObjGetCurrent, rt::return_kind::r3},
    {at::TUL_CObjAlloc, TUL_CObjAlloc, rt::return_kind::r3},
    {at::CObjLoad, CObjLoad, rt::return_kind::r3},
    {at::TUL_CObjInit, TUL_CObjInit, rt::return_kind::none},
    {at::TUL_CObjLoadDesc, TUL_CObjLoadDesc, rt::return_kind::r3},
    {at::CObjInit, CObjInit, rt::return_kind::r3},
    {at::CObjRelease, CObjRelease, rt::return_kind::none},
    {at::CObjAmnesia, CObjAmnesia, rt::return_kind::none},
    {at::CObjInfoInit, CObjInfoInit, rt::return_kind::none},
};
// A new entry in kPorts has to be put at its place by address, or the build stops here.
static_assert(ascending(kPorts));
// By its address this routine would fit into kPorts before roll2upvec. It has a table of its own
// so that it can be registered after the rest.
constexpr Port kLastPort[] = {{at::vec_normalize_check, vec_normalize_check, rt::return_kind::r3}};

}  // namespace

// The one function with external linkage here; the rest is reached through the addresses it
// registers. The order of the two calls keeps vec_normalize_check last.
void register_tu(Cpu& cpu) {
  register_ports(cpu, kPorts);
  register_ports(cpu, kLastPort);
}

}  // namespace korv::game::tu::u_tulcore_baselib_cobj
