#pragma once
// The camera unit as its tests see it: the guest addresses of its functions
// and globals, the camera record's fields, and a camera with its two world
// positions laid out in guest memory.
#include "sub12_engine.h"

namespace korv::game::sub12::cobj {

// Functions.
inline constexpr u32 EraseScreen = 0x803676F8, RemoveAnim = 0x80367874, AddAnim = 0x803678CC;
inline constexpr u32 UpdateFunc = 0x80367948, Anim = 0x80367AB8, ReqAnim = 0x80367B08;
inline constexpr u32 makeProjectionMtx = 0x80367B68, setupNormalCamera = 0x80367C28;
inline constexpr u32 setupTopHalfCamera = 0x80367EB0, setupBottomHalfCamera = 0x803680F8;
inline constexpr u32 SetupViewingMtx = 0x803683A4, SetCurrent = 0x80368458, EndCurrent = 0x80368608;
inline constexpr u32 GetInterestWObj = 0x8036862C, GetEyePositionWObj = 0x8036866C;
inline constexpr u32 GetInterest = 0x803686AC, SetInterest = 0x80368718;
inline constexpr u32 GetEyePosition = 0x80368784, SetEyePosition = 0x803687F0;
inline constexpr u32 GetEyeVector = 0x8036885C, GetEyeDistance = 0x80368A08, vec_normalize_check = 0x80368B0C;
inline constexpr u32 roll2upvec = 0x80368BC0, GetUpVector = 0x80368E70, SetUpVector = 0x803690B4;
inline constexpr u32 GetLeftVector = 0x803692E8, SetMtxDirty = 0x80369564, MtxIsDirty = 0x80369574;
inline constexpr u32 GetViewingMtx = 0x803695F0, GetInvViewingMtxPtrDirect = 0x80369624;
inline constexpr u32 GetViewingMtxPtr = 0x80369688, GetInvViewingMtxPtr = 0x80369808, SetRoll = 0x803699C0;
inline constexpr u32 GetFov = 0x80369BC8, SetFov = 0x80369BEC, GetAspect = 0x80369C0C, SetAspect = 0x80369C30;
inline constexpr u32 GetTop = 0x80369C50, SetTop = 0x80369CE4, GetBottom = 0x80369D18, SetBottom = 0x80369DB0;
inline constexpr u32 GetLeft = 0x80369DE4, SetLeft = 0x80369E84, GetRight = 0x80369EB8, SetRight = 0x80369F54;
inline constexpr u32 GetNear = 0x80369F88, SetNear = 0x80369FA0, GetFar = 0x80369FB0, SetFar = 0x80369FC8;
inline constexpr u32 GetScissor = 0x80369FD8, SetScissor = 0x80369FF4, SetScissorx4 = 0x8036A010;
inline constexpr u32 GetViewportf = 0x8036A02C, SetViewport = 0x8036A058, SetViewportf = 0x8036A0E4;
inline constexpr u32 SetViewportfx4 = 0x8036A110, GetProjectionType = 0x8036A12C;
inline constexpr u32 SetProjectionType = 0x8036A144, SetPerspective = 0x8036A154, SetFrustum = 0x8036A170;
inline constexpr u32 SetOrtho = 0x8036A194, GetPerspective = 0x8036A1B8, GetOrtho = 0x8036A1F4;
inline constexpr u32 GetFlags = 0x8036A250, SetFlags = 0x8036A258, ClearFlags = 0x8036A270;
inline constexpr u32 GetCurrent = 0x8036A288, Alloc = 0x8036A290, CObjLoad = 0x8036A2EC, Init = 0x8036A55C;
inline constexpr u32 LoadDesc = 0x8036A590, CObjInit = 0x8036A654, CObjRelease = 0x8036A6C8;
inline constexpr u32 CObjAmnesia = 0x8036A85C, CObjInfoInit = 0x8036A8BC;

// World positions.
inline constexpr u32 WObjGetPosition = 0x8037D720, WObjSetPosition = 0x8037D45C, WObjAddAnim = 0x8037D0E4;
inline constexpr u32 WObjRemoveAnim = 0x8037D050, WObjReqAnim = 0x8037D094, WObjInterpretAnim = 0x8037D29C;
inline constexpr u32 WObjAlloc = 0x8037D808, WObjInit = 0x8037D34C;

// Globals and guest data.
inline constexpr u32 tulCObj = 0x80406220, default_class = 0x804D7658, current = 0x804D765C;
inline constexpr u32 kFile = 0x804D5D40, kExpr = 0x80406344, kLibName = 0x80406328, kClassName = 0x80406340;
inline constexpr u32 kUp = 0x8040631C, kBadProjection = 0x804D5D50;
inline constexpr u32 kNoEye = 0x804062B4, kNoInterest = 0x804062C4;
inline constexpr u32 orig = 0x804062D4, uy = 0x804062E0, uy2 = 0x804062EC;
inline constexpr u32 VIData = 0x804C1D80;

// TUL_CObj.
inline constexpr u32 flags = 0x08, viewport = 0x0C, scissor = 0x1C, eye = 0x24, interest = 0x28, roll = 0x2C;
// How many of p0 to p3 are in use depends on type, which is a single byte: loading writes two of
// them for type 1 and four for types 2 and 3.
inline constexpr u32 near_z = 0x38, far_z = 0x3C, p0 = 0x40, p1 = 0x44, p2 = 0x48, p3 = 0x4C, type = 0x50;
// The viewing matrix takes 0x30 bytes, up to aobj at 0x84. The inverse is only a pointer, and it
// ends the record at 0x8C.
inline constexpr u32 view_mtx = 0x54, aobj = 0x84, inv_view_mtx = 0x88;

// A camera at C whose eye and interest positions are E and I, both of the
// world-position class W; positions (0, 0, 0) and (0, 0, -1) at offset 0x0C.
inline constexpr u32 C = 0x80520000, E = 0x80521000, I = 0x80521100, W = 0x80522000;
// The fills come first, as they would wipe the pointers written after them. They also leave the
// flags, roll, animation, inverse pointer and both reference counts at zero.
inline void lay_out_camera(Machine& m) {
  m.fill(C, 0x8C, 0);
  m.fill(E, 0x20, 0);
  m.fill(I, 0x20, 0);
  m.w32(C, tulCObj);
  m.w32(C + eye, E);
  m.w32(C + interest, I);
  // The first word of an object is its class, through which its release and destroy methods are
  // found.
  m.w32(E, W);
  m.w32(I, W);
  // The eye stays at the origin from the fill, so the camera looks down -z from a distance of 1.
  m.vec(I + 0x0C, 0, 0, -1);
}

}  // namespace korv::game::sub12::cobj
