#pragma once
// What the steps of the particle drawing share: the guest addresses they
// call and read, the drawing frame's slots and caches, and a view of the
// guest registers by the names the steps use. Each step runs from one guest
// block to the block it hands over to and returns that block's address.
#include "game/port.h"
#include "game/shared/register_view.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 tanf = 0x803261BC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXInverse = 0x80342320;
constexpr u32 PSMTXRotAxisRad = 0x80342530;
constexpr u32 PSMTXScale = 0x80342668;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetArray = 0x8033C80C;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetLineWidth = 0x8033D240;
constexpr u32 GXSetPointSize = 0x8033D298;
constexpr u32 GXEnableTexOffsets = 0x8033D2EC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetChanAmbColor = 0x8033E28C;
constexpr u32 GXSetChanMatColor = 0x8033E3F4;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXInitTexObj = 0x8033E9B0;
constexpr u32 GXInitTexObjCI = 0x8033EC24;
constexpr u32 GXInitTexObjLOD = 0x8033EC6C;
constexpr u32 GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXInitTlutObj = 0x8033F024;
constexpr u32 GXLoadTlut = 0x8033F06C;
constexpr u32 GXSetTevColor = 0x803401EC;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXGetProjectionv = 0x80341390;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXLoadTexMtxImm = 0x8034154C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_LObjGetLightMaskDiffuse = 0x803653E4;
constexpr u32 TUL_LObjGetLightMaskAttnFunc = 0x803653EC;
constexpr u32 TUL_LObjGetActiveByID = 0x8036540C;
constexpr u32 TUL_CObjGetViewingMtx = 0x803695F0;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_MtxGetScale = 0x80379F88;
constexpr u32 TUL_MtxSRT = 0x8037A250;
constexpr u32 TUL_MulColor = 0x8037A780;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 __assert = 0x80388220;
constexpr u32 setVtxDesc = 0x8039F78C;
constexpr u32 calcTornadoLastPos = 0x8039F89C;
constexpr u32 getColorPrimEnv = 0x8039FA28;
constexpr u32 getColorMatAmb = 0x8039FB74;
constexpr u32 particleSort = 0x8039FC70;
constexpr u32 psDispParticles = 0x803A0088;
constexpr u32 psSetupTevCommon = 0x803A3920;
constexpr u32 psSetupTevInvalidState = 0x803A3A50;
constexpr u32 psSetupTev = 0x803A3A5C;
constexpr u32 TUL_PSDisp_803B9628 = 0x803B9628;
constexpr u32 TUL_PSDisp_8040C360 = 0x8040C360;
constexpr u32 tul_804D0908 = 0x804D0908;
constexpr u32 vmtx = 0x804D0FC0;
constexpr u32 rvmtx = 0x804D0FF0;
constexpr u32 prj = 0x804D1020;
constexpr u32 pvmtx = 0x804D103C;
constexpr u32 particle_list = 0x804D106C;
constexpr u32 psFrameNum = 0x804D6380;
constexpr u32 TUL_PSDisp_804D7908 = 0x804D7908;
constexpr u32 prevPointSize = 0x804D790C;
constexpr u32 prevLineWidth = 0x804D7910;
constexpr u32 TUL_PSDisp_804D7914 = 0x804D7914;
constexpr u32 TUL_PSDisp_804D792C = 0x804D792C;
constexpr u32 prevChanCtrl = 0x804D7930;
constexpr u32 prevChanMat = 0x804D7934;
constexpr u32 prevChanAmb = 0x804D7938;
constexpr u32 prevColorPrim = 0x804D793C;
constexpr u32 prevColorEnv = 0x804D7940;
constexpr u32 prevColorMat = 0x804D7944;
constexpr u32 TUL_PSDisp_804D7948 = 0x804D7948;
}  // namespace at

// Blocks where one step hands over to the next.
constexpr u32 kRenderState = 0x803A0784;
constexpr u32 kTextureState = 0x803A0E40;
constexpr u32 kPrimitive = 0x803A11C8;
constexpr u32 kLineOrPoint = 0x803A1768;
constexpr u32 kPointWorld = 0x803A1CA8;
constexpr u32 kQuadGroup = 0x803A1F84;
constexpr u32 kQuadWorld = 0x803A2DFC;
constexpr u32 kLoopTail = 0x803A3888;

// Slots of the drawing frame (offsets from its r1).
constexpr u32 kPrimBuffer = 1688;
constexpr u32 kEnvBuffer = 1692;
constexpr u32 kMatBuffer = 1696;
constexpr u32 kChanMatBuffer = 1724;
constexpr u32 kChanAmbBuffer = 1728;
constexpr u32 kListMask = 1940;
constexpr u32 kPass = 1944;
constexpr u32 kPaletteCache = 1948;
constexpr u32 kSetupPending = 1952;
constexpr u32 kLastRef1 = 1956;
constexpr u32 kLastRef0 = 1957;
constexpr u32 kWrapCache = 1960;
constexpr u32 kDepthCache = 1964;
constexpr u32 kTextureCache = 1968;
constexpr u32 kListIndex = 1972;
constexpr u32 kChanCtrlLitBoth = 2024;  // 0x80100000
constexpr u32 kChanCtrlVertex = 2028;   // 0x00100000
constexpr u32 kShapeTables = 2032;      // psNumCmdList
constexpr u32 kTexGroupTables = 2036;   // psTexGroupArray
constexpr u32 kSizeThreshold = 2072;    // f64
constexpr u32 kPointSizeLimit = 2080;   // f64
constexpr u32 kPointSizeScale = 2088;   // f64
constexpr u32 kConversionBias = 2216;   // f64
constexpr u32 kPerspective = 2224;      // f64: the perspective projection type, also the square root's zero

// Constants of the game's data, by r2 offset.
constexpr u32 kS_EA10 = 0x804DEA10;  // projection type of a perspective; zero of the square roots
constexpr u32 kS_EA18 = 0x804DEA18;
constexpr u32 kS_EA1C = 0x804DEA1C;
constexpr u32 kD_EA20 = 0x804DEA20;
constexpr u32 kD_EA28 = 0x804DEA28;
constexpr u32 kD_EA30 = 0x804DEA30;
constexpr u32 kS_EA38 = 0x804DEA38;  // the largest point size
constexpr u32 kS_EA3C = 0x804DEA3C;
constexpr u32 kS_EA40 = 0x804DEA40;
constexpr u32 kS_EA44 = 0x804DEA44;
constexpr u32 kD_EA50 = 0x804DEA50;
constexpr u32 kS_EA58 = 0x804DEA58;
constexpr u32 kD_EA60 = 0x804DEA60;
constexpr u32 kS_EA14 = 0x804DEA14;

// The unit's data: the texture-coordinate byte pairs, the report texts.
constexpr u32 kUnitData = 0x8040C300;
constexpr u32 kBlendReport = 0x8040C370;
constexpr u32 kSourceFile = 0x8040C394;
constexpr u32 kFormatAssertText = 0x804D6384;

struct Drawing : RegisterView {
  u32 k(u32 constant) const { return sda2_address(cpu, constant); }
  u32 g(u32 global) const { return sda_address(cpu, global); }
  u32 word(u32 addr) const { return rt::read32(cpu, addr); }
  u32 byte(u32 addr) const { return rt::read8(cpu, addr); }
  u32 particle() const { return r.gpr[30]; }
  u32 flags() const { return word(particle() + 4); }
  // Guest call with arguments from r3 on.
  template <typename... Args>
  void call(u32 target, u32 return_pc, Args... args) {
    u32 n = 3;
    ((r.gpr[n++] = u32(args)), ...);
    rt::call_guest(cpu, target, return_pc);
  }
};

// A point taken through a 3x4 matrix at m: per row, the y term, then x and z
// by fused multiply-adds, then the translation, all single.
struct Point3 {
  f64 x, y, z;
};
Point3 view_transform(Drawing& d, u32 m, Point3 p);

// The length of a matrix column (a, b, c): the sum of squares, its root
// through the rounding slot when it is above the frame's zero.
f64 column_length(Drawing& d, f64 a, f64 b, f64 c, u32 slot);

// Where one caller of the transform record's update keeps its work: the
// rounding slots of the two scales, the camera-facing work matrix and scale
// vector, and the return addresses of its calls.
struct ViewUpdateSite {
  u32 x_slot, y_slot, work, scale_out;
  u32 srt_return, concat_return, identity_return, work_concat_return, get_scale_return, scale_return;
};
// The record's view matrix (and its x, y scales) brought up to the current
// viewing matrix once per frame number; gives whether it ran.
bool update_view_matrix(Drawing& d, u32 srt, const ViewUpdateSite& site);

// The root of x through the slot when x is above the frame's zero (the
// guest's estimate and three Newton steps with f15 and f14), else x.
f64 root_through_slot(Drawing& d, f64 x, u32 slot);

// Vertex output to the graphics FIFO.
void fifo_f32(Drawing& d, f64 v);
void fifo_point(Drawing& d, Point3 p);
// The texture-coordinate index of a vertex of a textured particle.
void fifo_tex_index(Drawing& d, u32 index);
// Red, green and blue of the colour at r1+colour, then its alpha turned into
// a single through the words at r1+words, times the particle's tail factor
// and truncated (the image stored at r1+image), of which the low byte goes out.
void fifo_colour_scaled_alpha(Drawing& d, u32 colour, u32 words, u32 image);

// The particle's position, its last position from the displacement, and the
// tornado position calcTornadoLastPos stores at r1+slots.
Point3 particle_position(Drawing& d);
Point3 displaced_position(Drawing& d);
Point3 tornado_position(Drawing& d, u32 slots, u32 return_pc);

// The vertex colour of lines and trails at r1+colour: opaque white with the
// environment colour in use, else the primitive colour (getColorPrimEnv,
// its environment output to r1+env_out).
void vertex_colour(Drawing& d, u32 colour, u32 env_out, u32 return_pc);

// setVtxDesc and GXBegin of one primitive: the textured or the plain format,
// with the return addresses of the textured pair, then of the plain pair.
void begin_primitive(Drawing& d, u32 primitive, u32 textured, u32 plain, u32 count, const u32 (&returns)[4]);

// Position matrix `id` made current unless it is.
void make_current(Drawing& d, u32 id, u32 return_pc);

// The size as a line width or point size: the largest size above the limit,
// else the size scaled; truncated, its image stored at r1+2240 (and
// r1+2232 when `twice`). Gives the integer.
u32 size_value(Drawing& d, f64 size, bool twice);

// The steps of psDispParticles, each from its first block to the block it
// hands over to (the return value).
u32 particle_render_state(Drawing& d);      // kRenderState .. kTextureState
u32 particle_texture_state(Drawing& d);     // kTextureState .. kPrimitive
u32 point_line_with_transform(Drawing& d);  // 0x803A11E0 .. kLoopTail
u32 line_world(Drawing& d);                 // 0x803A1770 .. kLoopTail
u32 point_world(Drawing& d);                // kPointWorld .. kLoopTail
u32 quad_view(Drawing& d);                  // 0x803A1F90 .. kLoopTail
u32 quad_world(Drawing& d);                 // kQuadWorld .. kLoopTail

// A shape list's primitives around P on the half-diagonals A and B: s and t
// of each vertex scaled by f30 around f29 and mirrored from f31 by the
// flags; with a trail colour (red, green, blue at r1+colour) the alpha
// falls off along t by the slope in `slope`. View space keeps P's z.
struct ShapeEmission {
  bool trail;
  bool three_d;
  u32 colour;
  u32 slope;  // FPR of the alpha slope
  u32 returns[4];
};
void emit_shape_list(Drawing& d, u32 list, const ShapeEmission& e, Point3 p, Point3 a, Point3 b);

// The whole function, one guest call.
void draw_particles(Cpu& cpu);

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
