// The stage-collision library: loading a stage's collision lines, vertices and
// joints, answering questions about single lines and walking their chains.
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/fatal.h"
#include "game/port.h"
#include "game/records/coll_joint.h"
#include "game/records/coll_joint_desc.h"
#include "game/records/coll_line.h"
#include "game/records/coll_line_desc.h"
#include "game/records/coll_vtx.h"
#include "game/records/stage_coll_header.h"
#include "game/records/stage_collision_globals.h"
#include "game/records/tul_jobj.h"
#include "game/shared/colour_argument.h"
#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"
#include "game/shared/gx_vertex.h"

namespace korv::game::tu::u_vantor_mp_mplib {
namespace {

namespace at {
// Holds a stage's collision as arrays of vertices, lines and joints in guest memory and answers
// geometric questions about them. mpLibLoad fills the arrays, links the joints into a list and has
// the islands built. As joints move, mpLib_80055E9C places their vertices, re-derives line kinds
// and updates boxes and islands, keeping previous positions so that queries can carry a point
// along. A query marks joints outside its box, walks the remaining joints' lines, intersects its
// path with them and lifts the marks again. Most functions take guest registers as arguments and
// rebuild the guest's frames, since callees read values there. The rest draws all this for
// debugging.
constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
constexpr u32 mpLib_8004D164 = 0x8004D164;
constexpr u32 mpGetGroundCollVtx = 0x8004D16C;
constexpr u32 mpGetGroundCollLine = 0x8004D174;
constexpr u32 mpGetGroundCollJoint = 0x8004D17C;
constexpr u32 mpPruneEmptyLines = 0x8004D184;
constexpr u32 mpLibLoad = 0x8004D288;
constexpr u32 mpLineGetNext = 0x8004DB78;
constexpr u32 mpLineGetPrev = 0x8004DC04;
constexpr u32 mpRemap2d = 0x8004DC90;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpLib_8004E090_Ceiling = 0x8004E090;
constexpr u32 mpLib_8004E398_LeftWall = 0x8004E398;
constexpr u32 mpLib_8004E684_RightWall = 0x8004E684;
constexpr u32 mpLineIntersection = 0x8004E97C;
constexpr u32 mpLineIntersectionH = 0x8004EBF8;
constexpr u32 mpLib_8004ED5C = 0x8004ED5C;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 mpCheckFloorRemap = 0x8004F400;
constexpr u32 mpCheckCeiling = 0x8004F8A4;
constexpr u32 mpCheckCeilingRemap = 0x8004FC2C;
constexpr u32 mpLineIntersectionV = 0x80050068;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckLeftWallRemap = 0x8005057C;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpCheckRightWallRemap = 0x80050D68;
constexpr u32 mpLib_800511A4_RightWall = 0x800511A4;
constexpr u32 mpLib_800515A0_LeftWall = 0x800515A0;
constexpr u32 mpLib_8005199C_Floor = 0x8005199C;
constexpr u32 mpLib_80051BA8_Floor = 0x80051BA8;
constexpr u32 mpCheckMultiple = 0x80051EC8;
constexpr u32 mpCheckAllRemap = 0x800524DC;
constexpr u32 mpCheckAll = 0x80052508;
constexpr u32 mpLineNextNonFloor = 0x80052534;
constexpr u32 mpLinePrevNonFloor = 0x80052700;
constexpr u32 mpLinePrevNonCeiling = 0x800528CC;
constexpr u32 mpLineNextNonCeiling = 0x80052A98;
constexpr u32 mpLineNextNonLeftWall = 0x80052C64;
constexpr u32 mpLinePrevNonLeftWall = 0x80052E30;
constexpr u32 mpLinePrevNonRightWall = 0x80052FFC;
constexpr u32 mpLineNextNonRightWall = 0x800531C8;
constexpr u32 mpLib_80053394_Floor = 0x80053394;
constexpr u32 mpLib_80053448_Floor = 0x80053448;
constexpr u32 mpLib_800534FC_Floor = 0x800534FC;
constexpr u32 mpLib_800536CC_Floor = 0x800536CC;
constexpr u32 mpLib_8005389C_Ceiling = 0x8005389C;
constexpr u32 mpLib_80053950_Ceiling = 0x80053950;
constexpr u32 mpLib_80053A04_Ceiling = 0x80053A04;
constexpr u32 mpLib_80053BD4_Ceiling = 0x80053BD4;
constexpr u32 mpLib_80053DA4_Floor = 0x80053DA4;
constexpr u32 mpLib_80053ECC_Floor = 0x80053ECC;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 mpCeilingGetRight = 0x800542BC;
constexpr u32 mpCeilingGetLeft = 0x80054420;
constexpr u32 mpLeftWallGetTop = 0x80054584;
constexpr u32 mpLeftWallGetBottom = 0x800546E8;
constexpr u32 mpRightWallGetTop = 0x8005484C;
constexpr u32 mpRightWallGetBottom = 0x800549B0;
constexpr u32 mpLineGetV1Pos = 0x80054B14;
constexpr u32 mpLineGetV0Pos = 0x80054BC0;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 mpLib_80054D68 = 0x80054D68;
constexpr u32 mpLineGetNormal = 0x80054DFC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpLinesConnected = 0x80054F68;
constexpr u32 mpLib_800552B0 = 0x800552B0;
constexpr u32 mpJointHide = 0x8005541C;
constexpr u32 mpJointUnhide = 0x800557D0;
constexpr u32 mpJointUpdateDynamics = 0x80055C5C;
constexpr u32 mpJointUpdateBounding = 0x800565DC;
constexpr u32 mpLib_80055E24 = 0x80055E24;
constexpr u32 mpLib_80055E9C = 0x80055E9C;
constexpr u32 mpLib_8005667C = 0x8005667C;
constexpr u32 mpVtxGetPos = 0x800566D8;
constexpr u32 mpVtxSetPos = 0x800566F8;
constexpr u32 mpLineSetPos = 0x80056710;
constexpr u32 mpLib_80056758 = 0x80056758;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 mpLib_800569EC = 0x800569EC;
constexpr u32 mpLib_80056A1C = 0x80056A1C;
constexpr u32 mpLib_80056A54 = 0x80056A54;
constexpr u32 mpLib_80056A8C = 0x80056A8C;
constexpr u32 mpLib_80056AC4 = 0x80056AC4;
constexpr u32 mpLib_80056AFC = 0x80056AFC;
constexpr u32 mpLib_80056B34 = 0x80056B34;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpLib_80056C54 = 0x80056C54;
constexpr u32 mpLib_80057424 = 0x80057424;
constexpr u32 mpLib_80057528 = 0x80057528;
constexpr u32 mpLib_800575B0 = 0x800575B0;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpJointListUnlink = 0x80057B4C;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpLib_80057FDC = 0x80057FDC;
constexpr u32 mpLib_80058044 = 0x80058044;
constexpr u32 mpJointSetB10 = 0x800580AC;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 mpJointClearCb1 = 0x800580E0;
constexpr u32 mpJointGetCb1 = 0x800580FC;
constexpr u32 mpLib_8005811C = 0x8005811C;
constexpr u32 mpJointSetCb2 = 0x800581A4;
constexpr u32 mpJointGetCb2 = 0x800581BC;
constexpr u32 mpLib_800581DC = 0x800581DC;
constexpr u32 mpLib_80058560 = 0x80058560;
constexpr u32 mpLib_80058614_Floor = 0x80058614;
constexpr u32 mpLib_800587FC = 0x800587FC;
constexpr u32 mpLib_80058820 = 0x80058820;
constexpr u32 mpCheckedBounding = 0x800588C8;
constexpr u32 mpBoundingCheck = 0x800588D0;
constexpr u32 mpBoundingCheck2 = 0x80058970;
constexpr u32 mpBoundingCheck3 = 0x800589D0;
constexpr u32 mpUncheckBounding = 0x80058AA0;
constexpr u32 mpLib_SetupDraw = 0x80058ACC;
constexpr u32 mpLib_DrawEcbs = 0x80058B5C;
constexpr u32 mpLib_DrawSnapping = 0x800590F4;
constexpr u32 mpLib_DrawMatchingLines = 0x80059404;
constexpr u32 mpLib_80059554 = 0x80059554;
constexpr u32 mpLib_80059E60 = 0x80059E60;
constexpr u32 mpLib_DrawCrosses = 0x80059FE0;
constexpr u32 mpLib_DrawSpecialPoints = 0x8005A220;
constexpr u32 mpLib_8005A2DC = 0x8005A2DC;
constexpr u32 mpLib_DrawZones = 0x8005A340;
constexpr u32 mpIsland_8005A6F8 = 0x8005A6F8;
constexpr u32 mpIsland_8005A728 = 0x8005A728;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 grDynamicAttr_801CA0B4 = 0x801CA0B4;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 grDynamicAttr_801CA224 = 0x801CA224;
constexpr u32 mpIsland_8005B334 = 0x8005B334;
constexpr u32 Camera_8002928C = 0x8002928C;
constexpr u32 ftLib_GetCollData = 0x80086984;
constexpr u32 Camera_80030B50 = 0x80030B50;
constexpr u32 Camera_80030B7C = 0x80030B7C;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetLineWidth = 0x8033D240;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 TUL_SetupPEMode = 0x80361778;
constexpr u32 TUL_StateSetCullMode = 0x80361AD8;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_SetupChannel = 0x803620A4;
constexpr u32 TUL_StateSetNumChans = 0x803623D0;
constexpr u32 TUL_StateSetNumTexGens = 0x803624A8;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_StateAssignTev = 0x803624EC;
constexpr u32 TUL_StateSetNumTevStages = 0x80362518;
constexpr u32 TUL_SetupTevStage = 0x80362548;
constexpr u32 TUL_SetTevRegAll = 0x803629D8;
constexpr u32 TUL_LObjSetupInit = 0x80365F28;
constexpr u32 TUL_CObjGetViewingMtx = 0x803695F0;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 mpLib_bad_line_format = 0x803BF4B0;  // the report of a bad line id
constexpr u32 mpLib_file_name = 0x804D3958;
constexpr u32 mpLib_bad_line_expression = 0x804D3960;
constexpr u32 stage_id = 0x8049E750;        // stage_info +0x88
constexpr u32 mpLib_803BF760 = 0x803BF760;  // the built-in collision block
constexpr u32 mpLib_803BD3D8 = 0x803BD3D8;  // the start of the unit's data
constexpr u32 mpLib_speed_format = 0x803BF4CC;
constexpr u32 mpLib_speed_expression = 0x803BF4F4;
constexpr u32 mpLib_speed_limit = 0x804D80AC;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 mpLib_gobj_expression = 0x804D3974;
constexpr u32 mpIsland_TerrainPalette = 0x803B73E8;  // 8-byte entries: match value, colour; -1 ends
constexpr u32 mpLib_803BF540 = 0x803BF540;           // the debug drawing's lighting channel
constexpr u32 mpLib_debug_report_format = 0x803BF6E0;
constexpr u32 mpLib_804D64D0 = 0x804D64D0;    // the one-time report is printed
constexpr u32 mpLib_804D64D4 = 0x804D64D4;    // five words of the report
constexpr u32 mpLib_804D80F0 = 0x804D80F0;    // flag colouring: the four colours
constexpr u32 mpLib_804D8100 = 0x804D8100;    // palette colouring: material 0
constexpr u32 mpLib_FloorColor = 0x804D8104;  // then ceiling, right wall, left wall
constexpr u32 mpLib_804D8128 = 0x804D8128;    // colours of the six point lists
constexpr u32 mpLib_80458888 = 0x80458888;    // the point buffer of the cross drawing
constexpr u32 mpLib_804D8140 = 0x804D8140;    // blast zone front and back, camera bounds front and back colours
constexpr u32 mpLib_804D8150 = 0x804D8150;    // the camera subjects' box colour
constexpr u32 cm_804D6468 = 0x804D6468;       // the camera subject added last
constexpr u32 mpColl_804D64AC = 0x804D64AC;   // the collision refresh counter
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 mpLib_804D80E0 = 0x804D80E0;  // ledge-snap rectangle colours: left, then right
constexpr u32 mpLib_804D64CC = 0x804D64CC;  // stop placing a joint once two vertices kept still
// Moved outwards from the transformed box of a joint on all four sides by mpLib_80055E9C.
constexpr u32 mpLib_box_margin = 0x804D80A8;
constexpr u32 mpLib_SpawnVtxIds = 0x804D397C;
constexpr u32 mpLib_RespawnVtxIds = 0x804D3984;
constexpr u32 mpLib_ItemSpawnVtxIds = 0x803BF584;
constexpr u32 mpLib_line_depth_front = 0x804D80E8;
constexpr u32 mpLib_line_depth_back = 0x804D80EC;
constexpr u32 mpLib_DynamicFloorColor = 0x804D8114;  // then ceiling, right wall, left wall
constexpr u32 mpLib_803BF248 = 0x803BF248;           // per stage id: a word, then its material pointer table
constexpr u32 mpLib_vtx_alloc_expression = 0x803BF480;
constexpr u32 mpLib_line_alloc_expression = 0x803BF490;
constexpr u32 mpLib_joint_alloc_expression = 0x803BF4A0;
constexpr u32 mpLib_box_start_high = 0x804D8018;  // also the queries' starting best distance
constexpr u32 mpLib_box_start_low = 0x804D801C;
// Constants of the read-only small data shared by the line arithmetic.
constexpr u32 mpLib_K0 = 0x804D8028;            // sign and equality reference, lower clamp
constexpr u32 mpLib_K1 = 0x804D8030;            // degenerate length, end tolerance of flat paths
constexpr u32 mpLib_K2 = 0x804D8038;            // upper clamp
constexpr u32 mpLib_K3 = 0x804D8040;            // start tolerance
constexpr u32 mpLib_K4 = 0x804D8048;            // end tolerance
constexpr u32 mpLib_K5 = 0x804D8058;            // smallest usable denominator
constexpr u32 mpLib_K6 = 0x804D8060;            // start tolerance of flat paths
constexpr u32 mpLib_K7 = 0x804D8020;            // join distance of the extended end points (double)
constexpr u32 mpLib_K8 = 0x804D8050;            // single: square length needing a root; also every z written
constexpr u32 mpLib_K9 = 0x804D8068;            // square-root iteration factor
constexpr u32 mpLib_K10 = 0x804D8070;           // square-root iteration term
constexpr u32 mpLib_K11 = 0x804D8078;           // single: length from which an end point moves
constexpr u32 mpLib_normal_plus = 0x804D807C;   // single: fixed normals of flat floors, vertical right walls
constexpr u32 mpLib_normal_minus = 0x804D8080;  // single: fixed normals of flat ceilings, vertical left walls
}  // namespace at

namespace sc = stage_collision;
namespace line = coll_line;
namespace ld = coll_line_desc;
namespace vtx = coll_vtx;

// A missing neighbour is stored as the halfword 0xFFFF; after sign extension it equals this value,
// so ids can be compared without special cases.
constexpr u32 kNoLine = 0xFFFFFFFF;
// The stage whose lines are kept as the file gives them, empty ones included.
constexpr u32 kUnprunedStage = 17;
// Squared distance under which an alternative neighbour joins the chain.
constexpr f64 kJoinDistance2 = 4.0;
// Every walk is deterministic in the line it stands on, so one that has not
// ended after visiting every possible s16 id runs on a ring and never would.
constexpr u32 kWalkBound = 0x10000;

// 0x0007 stays 7 and 0xFFFF becomes 0xFFFFFFFF, which is kNoLine.
u32 s16_word(u16 value) { return u32(i32(i16(value))); }
// Valid ids run from 0 to this count less one. The count is read from the header of the loaded
// block at each call.
u32 line_count(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, sc::header) + stage_coll_header::lineCount); }
// A line record holds a flags word that changes at run time and a pointer to its descriptor in the
// stage file, which has the vertices, neighbours and attributes.
u32 line_record(Cpu& cpu, u32 id) { return rt::read32(cpu, sc::groundCollLine) + line::kSize * id; }
u32 line_desc(Cpu& cpu, u32 id) { return rt::read32(cpu, line_record(cpu, id) + line::desc); }
u32 line_flags(Cpu& cpu, u32 id) { return rt::read32(cpu, line_record(cpu, id) + line::flags); }
u32 desc_line(Cpu& cpu, u32 desc, u32 field) { return s16_word(rt::read16(cpu, desc + field)); }
// Vertex numbers are read as unsigned halfwords from the descriptors and index the whole stage's
// array, not the joint's part of it.
u32 vertex(Cpu& cpu, u32 index) { return rt::read32(cpu, sc::groundCollVtx) + vtx::kSize * index; }
u32 joint_record(Cpu& cpu, u32 index) { return rt::read32(cpu, sc::groundCollJoint) + coll_joint::kSize * index; }
// Reads a halfword of a joint's descriptor with its sign, as used for first indices and counts.
u32 joint_desc_s16(Cpu& cpu, u32 joint, u32 field) {
  return s16_word(rt::read16(cpu, rt::read32(cpu, joint + coll_joint::desc) + field));
}

// The id check of the library: -1 and ids from lineCount up (signed) are
// reported, then asserted.
template <u32 Function, u32 K = 0>
void check_line_id(Cpu& cpu, u32 id, u32 source_line) {
  // With 100 lines, ids 0 to 99 return here, while 100 goes on to the report.
  if (id != kNoLine && i32(id) < i32(line_count(cpu))) return;
  // The report function takes a variable argument list. Under the PowerPC calling convention a
  // condition register bit tells such a callee whether floating-point arguments were passed, and
  // here there are none.
  clear_float_args_flag(cpu);
  call_args<Function, at::OSReport, K>(cpu, at::mpLib_bad_line_format, at::mpLib_file_name, source_line, id);
  call_args<Function, at::__assert, K>(cpu, at::mpLib_file_name, source_line, at::mpLib_bad_line_expression);
}

// A chain direction: the alternative and plain neighbour fields, the end
// point of this line that faces the neighbour and the neighbour's facing one.
struct Direction {
  // Tried first by step, and taken only if the line is usable and close enough.
  u32 alternative;
  u32 plain;
  // The end of the current line through which a walk in this direction leaves it. It is also the
  // outer end point of the last line of such a walk.
  u32 near_end;
  u32 far_end;
};
// Leaving by next means leaving at vtx1 and entering the neighbour at its vtx0. kPrev mirrors
// this.
constexpr Direction kNext{ld::altNext, ld::next, ld::vtx1, ld::vtx0};
constexpr Direction kPrev{ld::altPrev, ld::prev, ld::vtx0, ld::vtx1};

// The next or previous step: the alternative neighbour when it is usable and
// its facing end point lies close, else the plain neighbour.
u32 step(Cpu& cpu, u32 id, const Direction& dir, f64 bound = kJoinDistance2) {
  const u32 k = line_desc(cpu, id);
  const u32 a = desc_line(cpu, k, dir.alternative);
  // The flag bits under usableMask must be exactly lineEnabled, so a line that is switched off or
  // hidden is not stepped onto by way of an alternative link.
  if (a != kNoLine && (line_flags(cpu, a) & line::usableMask) == line::lineEnabled) {
    const u32 p = vertex(cpu, rt::read16(cpu, k + dir.near_end));
    const u32 q = vertex(cpu, rt::read16(cpu, line_desc(cpu, a) + dir.far_end));
    // The differences are rounded to single precision at each operation, as the guest's
    // instructions do. Plain double arithmetic could decide differently close to the bound.
    const f64 dx = ppc::fsubs(f32_at(cpu, p + vtx::x), f32_at(cpu, q + vtx::x));
    const f64 dy = ppc::fsubs(f32_at(cpu, p + vtx::y), f32_at(cpu, q + vtx::y));
    const f64 d = ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy));
    // With the default bound of 4.0 a gap of (1.0, 1.5) gives 3.25 and joins, while a gap of (2.0,
    // 0) gives exactly 4.0 and falls through to the plain neighbour.
    if (d < bound) return a;
  }
  // The plain neighbour is returned without a test of its flags or distance. It may be kNoLine,
  // which callers check for.
  return desc_line(cpu, k, dir.plain);
}

// The current position of a line's end point to out (x, y, +0), bits as stored.
void write_end_point(Cpu& cpu, u32 id, u32 end, u32 out) {
  // Resolves the end through descriptor and vertex array at the time of the call, so it gives the
  // position after the joint's latest update.
  const u32 v = vertex(cpu, rt::read16(cpu, line_desc(cpu, id) + end));
  rt::write32(cpu, out + 0, rt::read32(cpu, v + vtx::x));
  rt::write32(cpu, out + 4, rt::read32(cpu, v + vtx::y));
  rt::write32(cpu, out + 8, 0);
}

// This and the three accessors after it return the stored pointer in r3. The island code fetches
// the header and the arrays through them before using them.
void mpLib_8004D164(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, sc::header); }
void mpGetGroundCollVtx(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, sc::groundCollVtx); }
void mpGetGroundCollLine(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, sc::groundCollLine); }
void mpGetGroundCollJoint(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, sc::groundCollJoint); }

// Compares by value, so +0 and -0 count as the same coordinate and a NaN differs from itself.
bool same_single(Cpu& cpu, u32 a, u32 b) { return f32_at(cpu, a) == f32_at(cpu, b); }

// Lines whose two end points coincide are cut out of their chains: every
// neighbour field naming one is pointed past it, and it is marked empty.
void mpPruneEmptyLines(Cpu& cpu) {
  namespace h = stage_coll_header;
  // Works on the descriptors of the stage file and not on the line records, which mpLibLoad
  // derives from them afterwards.
  const u32 header = cpu.regs.gpr[3];
  const u32 p = rt::read32(cpu, header + h::vtxDescs);
  if (rt::read32(cpu, at::stage_id) == kUnprunedStage) return;
  u32 k = rt::read32(cpu, header + h::lineDescs);
  // The count is read again at each pass, and k advances with i so that it stays the descriptor of
  // line i.
  for (i32 i = 0; i < i32(rt::read32(cpu, header + h::lineCount)); ++i, k += ld::kSize) {
    const u32 a = p + h::kVtxDescSize * rt::read16(cpu, k + ld::vtx0);
    const u32 b = p + h::kVtxDescSize * rt::read16(cpu, k + ld::vtx1);
    if (!same_single(cpu, a + h::vtx_desc_x, b + h::vtx_desc_x)) continue;
    if (!same_single(cpu, a + h::vtx_desc_y, b + h::vtx_desc_y)) continue;
    u32 m = rt::read32(cpu, header + h::lineDescs);
    for (i32 j = 0; j < i32(rt::read32(cpu, header + h::lineCount)); ++j, m += ld::kSize) {
      // The first column is the field that may name the removed line, the second the field of the
      // removed line that replaces it. The alternative links are patched from the plain ones.
      constexpr u32 kFields[4][2] = {
          {ld::prev, ld::prev}, {ld::next, ld::next}, {ld::altPrev, ld::prev}, {ld::altNext, ld::next}};
      for (const auto& [field, source] : kFields)
        if (i32(i16(rt::read16(cpu, m + field))) == i) rt::write16(cpu, m + field, rt::read16(cpu, k + source));
    }
    // mpLibLoad copies these flags into the line record, and the queries pass over records
    // carrying lineEmpty.
    rt::write16(cpu, k + ld::flags, u16(rt::read16(cpu, k + ld::flags) | line::lineEmpty));
    // The line's own links are cleared last, because the loop above still copies from them.
    for (const u32 field : {ld::prev, ld::next, ld::altPrev, ld::altNext}) rt::write16(cpu, k + field, 0xFFFF);
  }
}

// Allocates one of the three arrays into its global; a failed allocation asserts.
void allocate_array(Cpu& cpu, u32 size, u32 global, u32 after_alloc, u32 after_assert, u32 line, u32 expression) {
  // The return addresses of both calls are handed in, so that the callee sees the link register
  // value of the guest's own call sites.
  cpu.regs.gpr[3] = size;
  rt::call_guest(cpu, at::TUL_MemAlloc, after_alloc);
  // The result goes into the global before it is tested, so a failed allocation leaves 0 there
  // when the assertion is raised.
  rt::write32(cpu, global, cpu.regs.gpr[3]);
  if (rt::read32(cpu, global) != 0) return;
  set_args(cpu, {at::mpLib_file_name, line, expression});
  rt::call_guest(cpu, at::__assert, after_assert);
}

// Builds the collision arrays of a stage from its collision block (0: the
// built-in one), the joint list, the stage box and the islands.
void mpLibLoad(Cpu& cpu) {
  namespace h = stage_coll_header;
  namespace cj = coll_joint;
  auto& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = r.gpr[1];
  // f31 goes to +48 and r25 to r31 to +20 up to +47, which fills the 56-byte frame to its top.
  store_f64(cpu, sp + 48, r.fpr[31].ps0);
  for (u32 n = 25; n <= 31; ++n) rt::write32(cpu, sp + 20 + 4 * (n - 25), r.gpr[n]);
  u32 header = r.gpr[3];
  // Values the guest keeps in saved registers are mirrored there, because callees that save those
  // registers write them into their own frames.
  r.gpr[25] = header;
  r.gpr[31] = sc::stageBox;
  r.gpr[27] = 0;
  constexpr u32 a = at::mpLibLoad;
  allocate_array(cpu, 0xC000, sc::groundCollVtx, a + 0x38, a + 0x58, 412, at::mpLib_vtx_alloc_expression);
  // At 8 bytes a record this is room for 1536 lines, the number of bytes in the island code's map
  // of visited lines.
  allocate_array(cpu, 0x3000, sc::groundCollLine, a + 0x60, a + 0x80, 413, at::mpLib_line_alloc_expression);
  // 256 joint records of 52 bytes.
  allocate_array(cpu, 0x3400, sc::groundCollJoint, a + 0x88, a + 0xA8, 414, at::mpLib_joint_alloc_expression);
  rt::call_guest(cpu, at::grDynamicAttr_801CA0B4, a + 0xAC);
  // From here on a block is in use in either case, and r25 is set again to the one chosen.
  if (header == 0) header = at::mpLib_803BF760;
  r.gpr[25] = header;
  rt::call_guest(cpu, at::Ground_801C0498, a + 0xC4);
  // The stage's scale comes back in f1 and is applied to joint boxes and vertex positions alike.
  const f64 scale = r.fpr[1].ps0;
  r.fpr[31].ps0 = scale;
  rt::write32(cpu, sc::stageBoxRight, rt::read32(cpu, sda2_address(cpu, at::mpLib_box_start_high)));
  rt::write32(cpu, sc::stageBoxTop, rt::read32(cpu, sda2_address(cpu, at::mpLib_box_start_high)));
  rt::write32(cpu, sc::stageBoxLeft, rt::read32(cpu, sda2_address(cpu, at::mpLib_box_start_low)));
  rt::write32(cpu, sc::stageBoxBottom, rt::read32(cpu, sda2_address(cpu, at::mpLib_box_start_low)));
  // A block without joints closes the list at whatever r26 held, as the guest does.
  u32 previous = 0, joint = r.gpr[26];
  for (i32 j = 0; j < i32(rt::read32(cpu, header + h::jointCount)); ++j) {
    joint = rt::read32(cpu, sc::groundCollJoint) + cj::kSize * u32(j);
    // The descriptor address is worked out again at each use, since the writes in between go to
    // guest memory.
    const auto desc = [&] { return rt::read32(cpu, header + h::jointDescs) + coll_joint_desc::kSize * u32(j); };
    rt::write32(cpu, joint + cj::desc, desc());
    // The flags word is overwritten as a whole, so marks such as hidden or out of bounds do not
    // survive a reload.
    rt::write32(cpu, joint + cj::flags, cj::jointEnabled);
    constexpr u32 kBox[4][2] = {{coll_joint_desc::minX, cj::minX},
                                {coll_joint_desc::minY, cj::minY},
                                {coll_joint_desc::maxX, cj::maxX},
                                {coll_joint_desc::maxY, cj::maxY}};
    // The box corners are scaled in single precision; the descriptor keeps the unscaled values,
    // from which mpLib_80055E9C later places the box again.
    for (const auto& [from, to] : kBox) store_f32(cpu, joint + to, ppc::fmuls(scale, f32_at(cpu, desc() + from)));
    // No scene joint is attached and neither callback is set until the setters below are called.
    for (const u32 field : {cj::jobj, cj::cb1Arg, cj::cb1, cj::cb2Arg, cj::cb2}) rt::write32(cpu, joint + field, 0);
    // Makes the first pass of mpLib_80058614_Floor see a change and work out its box.
    rt::write8(cpu, joint + cj::stateBits, u8(rt::read8(cpu, joint + cj::stateBits) | cj::stateChanged));
    // Links the joints in index order: the first goes into the list head, each later one into the
    // next field of its predecessor.
    rt::write32(cpu, previous == 0 ? sc::jointListStart : previous + cj::next, joint);
    previous = joint;
    r.gpr[27] = previous;
    r.gpr[26] = joint;
  }
  rt::write32(cpu, joint + cj::next, 0);
  rt::write32(cpu, sc::jointListEnd, joint);
  r.gpr[3] = header;
  // Has to run before the line records are filled, because they copy the descriptor flags in which
  // the empty lines are marked.
  rt::call_guest(cpu, at::mpPruneEmptyLines, a + 0x1D4);
  // Only lines covered by one of these five ranges get a record; first and count are read with
  // their sign.
  for (const u32 range : {h::floorRange, h::ceilingRange, h::rightWallRange, h::leftWallRange, h::mixedRange}) {
    const i32 count = i16(rt::read16(cpu, header + range + h::range_count));
    const i32 first = i16(rt::read16(cpu, header + range + h::range_first));
    for (i32 n = first; n < first + count; ++n) {
      const u32 k = rt::read32(cpu, header + h::lineDescs) + ld::kSize * u32(n);
      const u32 l = rt::read32(cpu, sc::groundCollLine) + line::kSize * u32(n);
      // A line starts with the flags of its descriptor and is switched on.
      rt::write32(cpu, l + line::flags, u32(rt::read16(cpu, k + ld::flags)) + line::lineEnabled);
      rt::write32(cpu, l + line::desc, k);
    }
  }
  const u32 vertices = rt::read32(cpu, sc::groundCollVtx);
  for (i32 i = 0; i < i32(rt::read32(cpu, header + h::vtxCount)); ++i) {
    const auto source = [&] { return rt::read32(cpu, header + h::vtxDescs) + h::kVtxDescSize * u32(i); };
    const u32 v = vertices + vtx::kSize * u32(i);
    // The base position keeps the file's value without the scale. mpLib_80055E9C multiplies it by
    // the scene joint's matrix.
    const u32 x_bits = rt::read32(cpu, source() + h::vtx_desc_x);
    rt::write32(cpu, v + vtx::baseX, x_bits);
    const f64 sx = ppc::fmuls(scale, ppc::single_to_double(x_bits));
    // The current and previous positions start out equal, so the line has no displacement before
    // its first update.
    store_f32(cpu, v + vtx::x, sx);
    store_f32(cpu, v + vtx::prevX, sx);
    const u32 y_bits = rt::read32(cpu, source() + h::vtx_desc_y);
    rt::write32(cpu, v + vtx::baseY, y_bits);
    const f64 sy = ppc::fmuls(scale, ppc::single_to_double(y_bits));
    store_f32(cpu, v + vtx::y, sy);
    store_f32(cpu, v + vtx::prevY, sy);
    if (f32_at(cpu, sc::stageBoxTop) < sy) store_f32(cpu, sc::stageBoxTop, sy);
    if (f32_at(cpu, sc::stageBoxBottom) > sy) store_f32(cpu, sc::stageBoxBottom, sy);
    if (f32_at(cpu, sc::stageBoxRight) < sx) store_f32(cpu, sc::stageBoxRight, sx);
    if (f32_at(cpu, sc::stageBoxLeft) > sx) store_f32(cpu, sc::stageBoxLeft, sx);
  }
  // The header must be in its global before the islands are built, since that code fetches it
  // through mpLib_8004D164 and looks up joints with the counts it holds.
  rt::write32(cpu, sc::header, header);
  if (header == 0)
    rt::call_guest(cpu, at::mpIsland_8005A6F8, a + 0x8D4);
  else
    rt::call_guest(cpu, at::mpIsland_8005A728, a + 0x8CC);
  // Clears the out-of-bounds marks and the word that says a bounding check is in force, so the
  // first query makes its own check.
  rt::call_guest(cpu, at::mpUncheckBounding, a + 0x8D8);
  for (u32 n = 25; n <= 31; ++n) r.gpr[n] = rt::read32(cpu, sp + 20 + 4 * (n - 25));
  r.fpr[31].ps0 = f64_at(cpu, sp + 48);
}

// Applies step with the two-unit join distance. Neither this nor mpLineGetPrev checks the id
// first.
void mpLineGetNext(Cpu& cpu) { cpu.regs.gpr[3] = step(cpu, cpu.regs.gpr[3], kNext); }
void mpLineGetPrev(Cpu& cpu) { cpu.regs.gpr[3] = step(cpu, cpu.regs.gpr[3], kPrev); }

// Reads a double constant from the guest's read-only small data, so comparisons use the guest's
// own values.
f64 k(Cpu& cpu, u32 constant) { return sda2_f64(cpu, constant); }
f64 fpr(Cpu& cpu, u32 n) { return cpu.regs.fpr[n].ps0; }

// The caller's f29-f31 in the frame words at +48, +56, +64, as the guest saves them.
void save_f29_f31(Cpu& cpu, u32 sp) {
  // The values are only written to the frame. The host code keeps its numbers in locals and does
  // not change these registers, so no restore is needed.
  store_f64(cpu, sp + 64, fpr(cpu, 31));
  store_f64(cpu, sp + 56, fpr(cpu, 30));
  store_f64(cpu, sp + 48, fpr(cpu, 29));
}

// Carries a point along with a moved segment: projected onto the old segment,
// the clamped parameter blends the displacements of its two end points.
void mpRemap2d(Cpu& cpu) {
  const u32 out_x = cpu.regs.gpr[3];
  const u32 out_y = cpu.regs.gpr[4];
  // a0 and a1 are the ends of the old segment in f1 to f4, b0 and b1 those of the new one in f5 to
  // f8.
  const f64 a0x = fpr(cpu, 1), a0y = fpr(cpu, 2), a1x = fpr(cpu, 3), a1y = fpr(cpu, 4);
  const f64 b0x = fpr(cpu, 5), b0y = fpr(cpu, 6), b1x = fpr(cpu, 7), b1y = fpr(cpu, 8);
  const f64 ux = ppc::fsubs(a1x, a0x);
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const f64 uy = ppc::fsubs(a1y, a0y);
  save_f29_f31(cpu, sp);
  // The point does not fit into registers. The caller leaves it at its own frame's +8 and +12,
  // which are +80 and +84 here because this frame is 72 bytes long.
  const f64 px = f32_at(cpu, sp + 80);
  // The squared length of the old segment. It is the divisor of the projection, hence the test
  // against K1 before dividing.
  f64 len = ppc::fmadd(uy, uy, ppc::fmul(ux, ux));
  const f64 py = f32_at(cpu, sp + 84);
  const f64 dpx = ppc::fsubs(px, a0x);
  // The comparison is also recorded in condition register field 0, so that register ends up as
  // after the guest's instructions.
  ppc::fcmp(cpu.regs, 0, len, k(cpu, at::mpLib_K0));
  const f64 dpy = ppc::fsubs(py, a0y);
  const f64 abs_len = len < k(cpu, at::mpLib_K0) ? ppc::fneg(len) : len;
  ppc::fcmp(cpu.regs, 0, abs_len, k(cpu, at::mpLib_K1));
  if (abs_len > k(cpu, at::mpLib_K1)) {
    // The position of the point along the old segment, from 0 at the first end to 1 at the second.
    // The two clamps hold points beyond an end to that end's displacement.
    f64 t = ppc::fdiv(ppc::fmadd(uy, dpy, ppc::fmul(ux, dpx)), len);
    ppc::fcmp(cpu.regs, 0, t, k(cpu, at::mpLib_K2));
    if (t > k(cpu, at::mpLib_K2)) t = k(cpu, at::mpLib_K2);
    ppc::fcmp(cpu.regs, 0, t, k(cpu, at::mpLib_K0));
    if (t < k(cpu, at::mpLib_K0)) t = k(cpu, at::mpLib_K0);
    const f64 d0x = ppc::fsubs(b0x, a0x);
    const f64 d0y = ppc::fsubs(b0y, a0y);
    const f64 w = ppc::fsub(k(cpu, at::mpLib_K2), t);
    const f64 d1x = ppc::fsubs(b1x, a1x);
    const f64 d1y = ppc::fsubs(b1y, a1y);
    // Adds the ends' displacements in the proportion t to 1 - t. For an old segment (0,0)-(10,0),
    // a new one (0,2)-(10,4) and the point (5,0), t is 0.5 and y becomes 0 + 0.5*2 + 0.5*4 = 3.
    const f64 x = ppc::fmadd(t, d1x, ppc::fmadd(w, d0x, px));
    const f64 y = ppc::fmadd(t, d1y, ppc::fmadd(w, d0y, py));
    // The blend is computed in double precision and rounded once on its way out.
    store_f32(cpu, out_x, ppc::to_single(x));
    store_f32(cpu, out_y, ppc::to_single(y));
  } else {
    // Both displacements measured from the first old end point, and summed.
    const f64 e0x = ppc::fsubs(b0x, a0x);
    const f64 e0y = ppc::fsubs(b0y, a0y);
    const f64 e1x = ppc::fsubs(b1x, a0x);
    f64 x = ppc::fadds(px, e0x);
    f64 y = ppc::fadds(py, e0y);
    const f64 e1y = ppc::fsubs(b1y, a0y);
    x = ppc::fadds(x, e1x);
    y = ppc::fadds(y, e1y);
    store_f32(cpu, out_x, x);
    store_f32(cpu, out_y, y);
  }
}

// Locating a point along a chain: the last step taken, the members' tests
// at the line's ends, and what each member does where a test decides.
enum class Last { none, prev, next };
// What to do when a step is refused: leave the decision to the remaining rules, settle on the
// line's end, or settle on the point's own coordinate.
enum class Refused { otherwise, take_end, take_point };
// The rule applied when neither end test steps or decides. It picks the coordinate at which the
// line is evaluated, either an end or the point.
enum class Otherwise { end_if_end_below_point, end_if_point_below_end, point };
struct EndTest {
  bool at_b;           // which end: vtx1 (B) or vtx0 (A)
  bool end_above;      // the test is end > point; else point > end
  Last dir;            // the step tried
  Last refused_after;  // the step is refused after this step (none: never)
  Refused refused;
  bool below_bound;  // past the chain: difference < -0.1 fails; else > 0.1 fails
};
// Describes one line kind for chain_locate, so that the four locating functions share one body and
// differ in data alone.
struct ChainMember {
  bool walk_y;  // walls walk in y, floors and ceilings in x
  u32 kind;
  EndTest first, second;
  Otherwise otherwise;
  bool otherwise_at_b;
  enum { floor, ceiling, wall } distance;
};
// Floors run left to right. A point left of vtx0 sends the walk to prev, one right of vtx1 to
// next, unless the walk has just come by prev; then the point lies in a gap and is held to vtx1.
constexpr ChainMember kFloorChain{false,
                                  line::kindFloor,
                                  {false, true, Last::prev, Last::none, Refused::otherwise, true},
                                  {true, false, Last::next, Last::prev, Refused::otherwise, false},
                                  Otherwise::end_if_end_below_point,
                                  true,
                                  ChainMember::floor};
// Ceilings run right to left, so the roles swap: a point left of vtx1 moves on to next, one right
// of vtx0 back to prev.
constexpr ChainMember kCeilingChain{false,
                                    line::kindCeiling,
                                    {true, true, Last::next, Last::prev, Refused::take_end, true},
                                    {false, false, Last::prev, Last::next, Refused::otherwise, false},
                                    Otherwise::end_if_end_below_point,
                                    false,
                                    ChainMember::ceiling};
// Left walls run upwards, so the walk compares y: a point below vtx0 goes to prev, one above vtx1
// to next.
constexpr ChainMember kLeftWallChain{true,
                                     line::kindLeftWall,
                                     {false, true, Last::prev, Last::next, Refused::take_point, true},
                                     {true, false, Last::next, Last::prev, Refused::otherwise, false},
                                     Otherwise::point,
                                     true,
                                     ChainMember::wall};
// Right walls run downwards, which turns both comparisons round: a point above vtx0 goes to prev,
// one below vtx1 to next.
constexpr ChainMember kRightWallChain{true,
                                      line::kindRightWall,
                                      {false, false, Last::prev, Last::next, Refused::take_end, false},
                                      {true, true, Last::next, Last::prev, Refused::otherwise, true},
                                      Otherwise::end_if_point_below_end,
                                      true,
                                      ChainMember::wall};

constexpr u64 kChainBoundBits = 0x3FB999999999999Aull;     // 0.1
constexpr u64 kChainNegBoundBits = 0xBFB999999999999Aull;  // -0.1
// Added to a floor's distance and subtracted from a ceiling's, so a point moved by the distance
// ends just clear of the surface on its open side.
constexpr u64 kSurfaceMarginBits = 0x3F1A36E2EB1C432Dull;  // 0.0001

// Starts at line r3 and moves along lines of the wanted kind until the one next to the point in r4
// is found. That line is returned, or -1 when the point lies past the chain. Distance, attributes
// and normal go to r5, r6 and r7, where an address of 0 means not wanted.
template <u32 Function, u32 SourceLine, const ChainMember& M>
void chain_locate(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 id = cpu.regs.gpr[3];
  const u32 pos = cpu.regs.gpr[4], out_dist = cpu.regs.gpr[5], out_flags = cpu.regs.gpr[6];
  const u32 out_normal = cpu.regs.gpr[7];
  check_line_id<Function>(cpu, id, SourceLine);
  // The walk looks at a single coordinate: y for walls and x for floors and ceilings.
  const u32 along = M.walk_y ? vtx::y : vtx::x;
  const u32 pos_along = M.walk_y ? 4 : 0;
  const f64 pos_entry = f32_at(cpu, pos + pos_along);
  u32 c = id;
  Last last = Last::none;
  // The coordinate at which the final line is evaluated, chosen by the end tests or by the rule
  // after them.
  f64 w = 0;
  const auto ends = [&](u32 line_id) {
    const u32 k = line_desc(cpu, line_id);
    return std::pair{vertex(cpu, rt::read16(cpu, k + ld::vtx0)), vertex(cpu, rt::read16(cpu, k + ld::vtx1))};
  };
  // One end test: 1 stepped, 0 decided (w set), -1 past the chain; 2 not applicable.
  const auto try_end = [&](const EndTest& t, f64 end, f64 pw) -> int {
    // The point is on the inner side of this end, so the test has nothing to say and the next rule
    // is asked.
    if (!(t.end_above ? end > pw : pw > end)) return 2;
    // The walk arrived from the line this step would lead back to. Taking it would bounce between
    // the two until the bound is reached.
    if (t.refused_after != Last::none && last == t.refused_after) {
      if (t.refused == Refused::otherwise) return 2;
      w = t.refused == Refused::take_end ? end : pw;
      return 0;
    }
    const u32 q = step(cpu, c, t.dir == Last::prev ? kPrev : kNext);
    // A neighbour of another kind ends the chain just as a missing one does. The kind is read from
    // the live flags.
    if (q != kNoLine && (line_flags(cpu, q) & M.kind) != 0) {
      c = q;
      last = t.dir;
      return 1;
    }
    // The chain ends here and the point is beyond it. A tenth of a unit is tolerated and held to
    // the end. For a floor starting at x 10, a point at 9.95 gives -0.05 and is placed at 10; one
    // at 9.8 gives -0.2 and fails.
    const f64 d = ppc::fsubs(f32_at(cpu, pos + pos_along), end);
    if (t.below_bound ? d < ppc::double_of(kChainNegBoundBits) : d > ppc::double_of(kChainBoundBits)) return -1;
    w = end;
    return 0;
  };
  for (u32 n = 0;; ++n) {
    // A walk that has not settled by now is circling and is answered like a point off the chain.
    if (n == kWalkBound) {
      cpu.regs.gpr[3] = kNoLine;
      return;
    }
    const auto [a, b] = ends(c);
    const f64 aw = f32_at(cpu, a + along), bw = f32_at(cpu, b + along);
    const f64 pw = f32_at(cpu, pos + pos_along);
    int r = try_end(M.first, M.first.at_b ? bw : aw, pw);
    // The second end is examined only when the first test did not apply; a step or a decision by
    // the first is final for this pass.
    if (r == 2) r = try_end(M.second, M.second.at_b ? bw : aw, f32_at(cpu, pos + pos_along));
    if (r == 1) continue;
    if (r == -1) {
      cpu.regs.gpr[3] = kNoLine;
      return;
    }
    if (r == 2) {
      const f64 end = M.otherwise_at_b ? bw : aw;
      // Floors take the smaller of vtx1's x and the point's x, ceilings the same with vtx0. Inside
      // the line this is the point itself, in a refused gap it is the line's right end.
      if (M.otherwise == Otherwise::point)
        w = pw;
      else if (M.otherwise == Otherwise::end_if_end_below_point)
        w = end < pw ? end : pw;
      else
        w = pw < end ? end : pos_entry;
    }
    break;
  }
  const f64 floor_pos_y = f32_at(cpu, pos + 4);
  // The attributes and everything below come from line c, where the walk ended, which need not be
  // the line passed in.
  if (out_flags != 0) rt::write32(cpu, out_flags, rt::read16(cpu, line_desc(cpu, c) + ld::attributes));
  const auto [a, b] = ends(c);
  const f64 ax = f32_at(cpu, a + vtx::x), ay = f32_at(cpu, a + vtx::y);
  const f64 bx = f32_at(cpu, b + vtx::x), by = f32_at(cpu, b + vtx::y);
  if (out_dist != 0) {
    f64 dist;
    if (M.distance == ChainMember::wall) {
      // Solves the wall for x at height w and reports how far right of the point it lies; a
      // negative value means it is to the left.
      const f64 xl = ppc::fadds(ax, ppc::fdivs(ppc::fmuls(ppc::fsubs(bx, ax), ppc::fsubs(w, ay)), ppc::fsubs(by, ay)));
      dist = ppc::fsubs(xl, f32_at(cpu, pos + 0));
    } else {
      // Height of the line at x = w. For a floor (0,0)-(10,5) and a point at (4,1) the line is at
      // 2, so the reported distance is 1.0001.
      const f64 yl = ppc::fadds(ay, ppc::fdivs(ppc::fmuls(ppc::fsubs(by, ay), ppc::fsubs(w, ax)), ppc::fsubs(bx, ax)));
      const f64 margin = ppc::double_of(kSurfaceMarginBits);
      dist = M.distance == ChainMember::floor ? ppc::to_single(ppc::fadd(margin, ppc::fsubs(yl, floor_pos_y)))
                                              : ppc::to_single(ppc::fsub(ppc::fsubs(yl, f32_at(cpu, pos + 4)), margin));
    }
    store_f32(cpu, out_dist, dist);
  }
  if (out_normal != 0) {
    // The direction from vtx0 to vtx1 turned a quarter turn to the left: up for floors, down for
    // ceilings, left for left walls and right for right walls.
    store_f32(cpu, out_normal + 0, ppc::fneg(ppc::fsubs(by, ay)));
    store_f32(cpu, out_normal + 4, ppc::fsubs(bx, ax));
    rt::write32(cpu, out_normal + 8, 0);
    // Normalised in place, with the output record as both source and destination.
    call_args<Function, at::PSVECNormalize>(cpu, out_normal, out_normal);
  }
  cpu.regs.gpr[3] = c;
}

// The number in the template arguments is the source line reported when the line id is out of
// range.
void mpLib_8004DD90_Floor(Cpu& cpu) { chain_locate<at::mpLib_8004DD90_Floor, 774, kFloorChain>(cpu); }
void mpLib_8004E090_Ceiling(Cpu& cpu) { chain_locate<at::mpLib_8004E090_Ceiling, 893, kCeilingChain>(cpu); }
void mpLib_8004E398_LeftWall(Cpu& cpu) { chain_locate<at::mpLib_8004E398_LeftWall, 1014, kLeftWallChain>(cpu); }
void mpLib_8004E684_RightWall(Cpu& cpu) { chain_locate<at::mpLib_8004E684_RightWall, 1134, kRightWallChain>(cpu); }

// Whether both path ends lie beyond the same end of the line's span.
bool outside_span(f64 l0, f64 l1, f64 p0, f64 p1) {
  // Accepts the line's ends in either order. The comparisons are strict, so a path that just
  // touches the end of the span is still examined.
  if (l0 <= l1) return (p0 < l0 && p1 < l0) || (l1 < p0 && l1 < p1);
  return (p0 < l1 && p1 < l1) || (l0 < p0 && l0 < p1);
}

// The crossing of a path P0-P1 through the line L0-L1 from the side its
// normal points to, clamped to the line; 0 and nothing written otherwise.
u32 line_intersection(Cpu& cpu, u32 out_x, u32 out_y, f64 lx0, f64 ly0, f64 lx1, f64 ly1, f64 px0, f64 py0, f64 px1,
                      f64 py1) {
  // Cheap rejection on the x and y spans before anything is multiplied.
  if (outside_span(lx0, lx1, px0, px1) || outside_span(ly0, ly1, py0, py1)) return 0;
  const f64 k0 = k(cpu, at::mpLib_K0);
  bool start_tol = false, end_tol = false;
  const f64 dly = ppc::fsubs(ly1, ly0);
  const f64 ux = ppc::fsubs(px0, lx0);
  const f64 dlx = ppc::fsubs(lx1, lx0);
  const f64 uy = ppc::fsubs(py0, ly0);
  // Twice the signed area spanned by the line and the path's start, positive on the side of the
  // normal. For the line (0,0)-(10,0) and the start (4,3) it is 10*3 = 30.
  const f64 s0 = ppc::fmsub(dlx, uy, ppc::fmul(dly, ux));
  if (s0 < k(cpu, at::mpLib_K0)) {
    // A start slightly behind the line is still let through down to K3, so a point that sits on
    // the surface with a rounding error can hit it.
    if (s0 < k(cpu, at::mpLib_K3)) return 0;
    start_tol = true;
  }
  const f64 vx = ppc::fsubs(px1, lx1);
  const f64 vy = ppc::fsubs(py1, ly1);
  // The same measure for the path's end, taken from L1. For the end (4,-1) it is 10*(-1) = -10,
  // meaning the path has reached the far side.
  const f64 s1 = ppc::fmsub(dlx, vy, ppc::fmul(dly, vx));
  if (s1 > k(cpu, at::mpLib_K0)) {
    if (s1 > k(cpu, at::mpLib_K4)) return 0;
    end_tol = true;
  }
  // Both ends exactly on the line: the path slides along it and does not cross.
  if (s0 == k(cpu, at::mpLib_K0) && s1 == k(cpu, at::mpLib_K0)) return 0;
  const f64 c = ppc::fmsub(ux, vy, ppc::fmul(uy, vx));
  // The cross product of the two offsets has to lie between s0 and s1, bounds included. In the
  // example it is 4*(-1) - 3*(-6) = 14, between -10 and 30.
  if (c < s0) {
    if (c < s1) return 0;
  } else if (c > s0 && c > s1) {
    return 0;
  }
  const f64 dpx = ppc::fsubs(px1, px0);
  const f64 dpy = ppc::fsubs(py1, py0);
  // A path without length has no direction in which to cross.
  if (dpx == k(cpu, at::mpLib_K0) && dpy == k(cpu, at::mpLib_K0)) return 0;
  if (start_tol && end_tol) return 0;
  if ((s0 > k(cpu, at::mpLib_K0) || s0 == k(cpu, at::mpLib_K0)) && end_tol) return 0;
  const f64 den = ppc::fmsub(dpx, dly, ppc::fmul(dpy, dlx));
  const f64 m = den < k(cpu, at::mpLib_K0) ? ppc::fneg(den) : den;
  // Line and path are nearly parallel; dividing by so small a denominator would give a meaningless
  // point.
  if (!(m > k(cpu, at::mpLib_K5))) return 0;
  // The crossing's position along the line, not along the path. In the example this is (4*4)/40 =
  // 0.4, which puts x at 4.
  const f64 t = ppc::fdiv(ppc::fmsub(dpx, uy, ppc::fmul(dpy, ux)), den);
  f64 x = lx0, y = ly0;
  // At or beyond an end the stored end point itself is returned, not a computed one, so the hit
  // does not leave the line by a rounding error.
  if (t > k0) {
    if (t < k(cpu, at::mpLib_K2)) {
      x = ppc::to_single(ppc::fmadd(dlx, t, lx0));
      y = ppc::to_single(ppc::fmadd(dly, t, ly0));
    } else {
      x = lx1;
      y = ly1;
    }
  }
  // Both outputs are written only on a hit, so after a 0 the caller's values are unchanged.
  store_f32(cpu, out_x, x);
  store_f32(cpu, out_y, y);
  return 1;
}

// The line arrives in f1 to f4 and the path in f5 to f8, each as x, y, x, y.
void mpLineIntersection(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  save_f29_f31(cpu, cpu.regs.gpr[1]);
  cpu.regs.gpr[3] = line_intersection(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], fpr(cpu, 1), fpr(cpu, 2), fpr(cpu, 3),
                                      fpr(cpu, 4), fpr(cpu, 5), fpr(cpu, 6), fpr(cpu, 7), fpr(cpu, 8));
}

// The crossing of a path through an axis-parallel line at `level` from `a`
// to `b` in the other coordinate (u along the line, v across it); returns
// whether it crosses and the clamped crossing coordinate along the line.
struct FlatCrossing {
  bool hit;
  // Meaningful only together with hit; rejections return 0 here.
  f64 along;
};
// Serves horizontal and vertical lines alike, with u along the line and v across it.
// mpLineIntersectionV passes x and y exchanged and sets wall, which turns the side test round.
FlatCrossing flat_crossing(Cpu& cpu, f64 a, f64 level, f64 b, f64 pu0, f64 pv0, f64 pu1, f64 pv1, bool wall) {
  f64 lo, hi;
  // The path's start must lie on the normal's side: above a flat line drawn
  // to the right, left of a vertical one drawn upward.
  const bool forward = a < b;
  if (forward) {
    // Both path ends lie beyond the same end of the line, so the path cannot meet it.
    if ((pu0 < a && pu1 < a) || (b < pu0 && b < pu1)) return {false, 0};
    lo = a;
    hi = b;
  } else {
    if ((pu0 < b && pu1 < b) || (a < pu0 && a < pu1)) return {false, 0};
    lo = b;
    hi = a;
  }
  // For a floor drawn rightwards the start has to be above and the end below. A line drawn the
  // other way, or a wall, exchanges the two; a wall drawn the other way exchanges them twice and
  // gets the first order back.
  const f64 first = forward != wall ? pv0 : pv1;
  const f64 second = forward != wall ? pv1 : pv0;
  // Both sides have a tolerance: K6 for the end that should be on the positive side and K1 for the
  // other, so resting on the line counts as reaching it.
  if (ppc::fsubs(first, level) < k(cpu, at::mpLib_K6)) return {false, 0};
  if (ppc::fsubs(second, level) > k(cpu, at::mpLib_K1)) return {false, 0};
  const f64 dv = ppc::fsubs(pv1, pv0);
  const f64 du = ppc::fsubs(pu1, pu0);
  const f64 m = dv < k(cpu, at::mpLib_K0) ? ppc::fneg(dv) : dv;
  // The path hardly moves across the line, so the division below has no usable divisor.
  if (m < k(cpu, at::mpLib_K1)) return {false, 0};
  // Follows the path to the level. A line from 0 to 10 at level 0 and a path (4,3) to (6,-1) give
  // 2/(-4)*(0-3) + 4 = 5.5.
  f64 u = ppc::fmadd(ppc::fdiv(du, dv), ppc::fsubs(level, pv0), pu0);
  f64 e = ppc::fsub(u, lo);
  if (e < k(cpu, at::mpLib_K0)) {
    // A crossing slightly past an end is moved onto the end; farther out it is a miss. The upper
    // end below is treated alike, with K4 as its limit.
    if (e < k(cpu, at::mpLib_K3)) return {false, 0};
    u = lo;
  }
  e = ppc::fsub(u, hi);
  if (e > k(cpu, at::mpLib_K0)) {
    if (e > k(cpu, at::mpLib_K4)) return {false, 0};
    u = hi;
  }
  return {true, u};
}

// f1 and f3 are the ends in x, f2 the common height, f4 to f7 the path. The height is returned as
// given, so y of the hit is exactly the line's.
void mpLineIntersectionH(Cpu& cpu) {
  const FlatCrossing c = flat_crossing(cpu, fpr(cpu, 1), fpr(cpu, 2), fpr(cpu, 3), fpr(cpu, 4), fpr(cpu, 5),
                                       fpr(cpu, 6), fpr(cpu, 7), false);
  if (!c.hit) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  store_f32(cpu, cpu.regs.gpr[3], ppc::to_single(c.along));
  store_f32(cpu, cpu.regs.gpr[4], fpr(cpu, 2));
  cpu.regs.gpr[3] = 1;
}

// The guest's inline single square root: three Newton steps on the
// reciprocal square-root estimate, the result rounded through a frame slot.
f64 frame_square_root(Cpu& cpu, f64 q, u32 slot) {
  const f64 k9 = k(cpu, at::mpLib_K9);
  const f64 k10 = k(cpu, at::mpLib_K10);
  // The processor instruction gives a rough reciprocal root. Each pass multiplies it by K9*(K10 -
  // q*g*g), which closes in on 1/sqrt(q).
  f64 g = ppc::frsqrte_estimate(q);
  for (int i = 0; i < 3; ++i) {
    const f64 a = ppc::fmul(g, g);
    const f64 h = ppc::fmul(k9, g);
    g = ppc::fmul(h, ppc::fnmsub(q, a, k10));
  }
  // q times its reciprocal root is the root. Callers pass a q above zero, since the estimate is of
  // no use otherwise. The rounding through memory also leaves the value in the frame slot as the
  // guest does.
  store_f32(cpu, slot, ppc::to_single(ppc::fmul(q, g)));
  return f32_at(cpu, slot);
}

// Each operation rounds to single precision, in the same order as the guest.
f64 squared_length(f64 dx, f64 dy) { return ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)); }

// A line's end points, each pushed one unit outward where the chain goes on.
void mpLib_8004ED5C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  // These registers are not changed below, so the frame copies are written for callers of the
  // frame's contents and there is nothing to restore.
  rt::write32(cpu, sp + 52, cpu.regs.gpr[29]);
  rt::write32(cpu, sp + 56, cpu.regs.gpr[30]);
  rt::write32(cpu, sp + 60, cpu.regs.gpr[31]);
  const u32 id = cpu.regs.gpr[3];
  bool has_prev = false;
  const u32 kd = line_desc(cpu, id);
  const u32 va = vertex(cpu, rt::read16(cpu, kd + ld::vtx0));
  const u32 vb = vertex(cpu, rt::read16(cpu, kd + ld::vtx1));
  f64 v0x = f32_at(cpu, va + vtx::x), v0y = f32_at(cpu, va + vtx::y);
  f64 v1x = f32_at(cpu, vb + vtx::x), v1y = f32_at(cpu, vb + vtx::y);
  // Uses K7 and not the default join distance to decide whether an alternative neighbour continues
  // the chain.
  const auto neighbour = [&](const Direction& dir) { return step(cpu, id, dir, k(cpu, at::mpLib_K7)); };
  const auto length = [&](u32 slot) {
    const f64 q = squared_length(ppc::fsubs(v0x, v1x), ppc::fsubs(v0y, v1y));
    // A squared length not above K8 is returned as it is and no root is taken, so a degenerate
    // line yields a length that the K11 test below turns away.
    return q > f32_at(cpu, sda2_address(cpu, at::mpLib_K8)) ? frame_square_root(cpu, q, slot) : q;
  };
  f64 len = 0;
  if (neighbour(kPrev) != kNoLine) {
    const f64 dx = ppc::fsubs(v0x, v1x);
    const f64 dy = ppc::fsubs(v0y, v1y);
    len = length(sp + 32);
    // A line too short to have a dependable direction keeps its end point.
    if (len > f32_at(cpu, sda2_address(cpu, at::mpLib_K11))) {
      // The offset over the length is a unit vector pointing away from the other end. A line
      // (0,0)-(10,0) with a previous neighbour gets its first end at (-1,0).
      v0x = ppc::fadds(v0x, ppc::fdivs(dx, len));
      v0y = ppc::fadds(v0y, ppc::fdivs(dy, len));
    }
    has_prev = true;
  }
  if (neighbour(kNext) != kNoLine) {
    // With a previous neighbour the length worked out before the first end moved is used again.
    if (!has_prev) len = length(sp + 28);
    if (len > f32_at(cpu, sda2_address(cpu, at::mpLib_K11))) {
      // The offset is taken from the first end's present place. In the example that is 11 over the
      // old length 10, so the second end goes from 10 to 11.1; without a previous neighbour it
      // would go to 11.
      const f64 ex = ppc::fsubs(v1x, v0x);
      const f64 ey = ppc::fsubs(v1y, v0y);
      v1x = ppc::fadds(v1x, ppc::fdivs(ex, len));
      v1y = ppc::fadds(v1y, ppc::fdivs(ey, len));
    }
  }
  store_f32(cpu, cpu.regs.gpr[4], v0x);
  store_f32(cpu, cpu.regs.gpr[5], v0y);
  store_f32(cpu, cpu.regs.gpr[6], v1x);
  store_f32(cpu, cpu.regs.gpr[7], v1y);
}

// The walk of the queries over the joint list: joints out of the bounding
// check or filtered away are passed over; of the others the range of the
// query's kind, then the mixed range, whose first line comes before any count
// test. The walk state stays visible to the caller, which keeps it in the
// guest's registers across its calls; a visit that returns true ends the walk.
struct QueryWalk {
  // joint and line_addr are guest addresses, count and done refer to the current range, and mixed
  // is the number of mixed lines still to come, 0 once that range has been started.
  u32 joint = 0, line_addr = 0, count = 0, mixed = 0, done = 0;
};
template <class Visit>
void walk_query_lines(Cpu& cpu, QueryWalk& w, u32 own_range, u32 skip_joint, u32 only_joint, Visit visit) {
  namespace cd = coll_joint_desc;
  namespace h = stage_coll_header;
  for (w.joint = rt::read32(cpu, sc::jointListStart); w.joint != 0;
       w.joint = rt::read32(cpu, w.joint + coll_joint::next)) {
    // Set by mpBoundingCheck for joints whose box misses the query's, so the caller must have had
    // a check made before walking.
    if ((rt::read32(cpu, w.joint + coll_joint::flags) & coll_joint::jointOutOfBounds) != 0) continue;
    // Recovers the joint's index from its address, since the filters name joints by index.
    const u32 j = u32(i32(w.joint - rt::read32(cpu, sc::groundCollJoint)) / i32(coll_joint::kSize));
    // -1 as skip_joint matches no joint, and -1 as only_joint admits all of them.
    if (j == skip_joint || (only_joint != kNoLine && only_joint != j)) continue;
    w.line_addr =
        rt::read32(cpu, sc::groundCollLine) + line::kSize * joint_desc_s16(cpu, w.joint, own_range + h::range_first);
    w.count = joint_desc_s16(cpu, w.joint, own_range + h::range_count);
    w.mixed = joint_desc_s16(cpu, w.joint, cd::mixedRange + h::range_count);
    for (w.done = 0;; ++w.done, w.line_addr += line::kSize) {
      if (i32(w.done) >= i32(w.count)) {
        // The mixed range is taken up once: its count moves to count and mixed becomes 0, so the
        // next time the range is used up the walk goes on to the following joint.
        if (w.mixed == 0) break;
        w.count = w.mixed;
        w.mixed = 0;
        w.done = 0;
        w.line_addr = rt::read32(cpu, sc::groundCollLine) +
                      line::kSize * joint_desc_s16(cpu, w.joint, cd::mixedRange + h::range_first);
      }
      if (visit(w.line_addr)) return;
    }
  }
}

// A line the queries of a kind take: the kind bit and lineEnabled set, lineEmpty clear.
bool query_candidate(Cpu& cpu, u32 line_addr, u32 kind) {
  // Hidden lines are not tested for here; the flags looked at are the kind, enabled and empty
  // ones.
  const u32 flags = rt::read32(cpu, line_addr + line::flags);
  return (flags & kind) != 0 && (flags & line::lineEnabled) != 0 && (flags & line::lineEmpty) == 0;
}

// The out-parameters of a hit the queries take, in their order: the point,
// the line, its attributes, its normal (a general line's normalised by the
// guest call `normalize`, a flat or vertical line's fixed).
struct QueryOutputs {
  // Guest addresses, each of which may be 0 when the caller does not want that value.
  u32 pos, line, flags, normal;
};
template <class Normalize>
void write_query_hit(Cpu& cpu, const QueryOutputs& out, f64 hx, u32 hy_slot, f64 c50, u32 line_addr, bool general,
                     bool vertical, f64 c_normal, f64 ax, f64 ay, f64 bx, f64 by, Normalize normalize) {
  if (out.pos != 0) {
    store_f32(cpu, out.pos + 0, hx);
    store_f32(cpu, out.pos + 4, f32_at(cpu, hy_slot));
    store_f32(cpu, out.pos + 8, c50);
  }
  if (out.line != 0)
    rt::write32(cpu, out.line, u32(i32(line_addr - rt::read32(cpu, sc::groundCollLine)) / i32(line::kSize)));
  // The first word of a line record is the address of its descriptor, from which the attribute
  // halfword is taken.
  if (out.flags != 0) rt::write32(cpu, out.flags, rt::read16(cpu, rt::read32(cpu, line_addr) + ld::attributes));
  if (out.normal == 0) return;
  if (general) {
    // The same quarter turn to the left as in chain_locate, from the end points the intersection
    // used, which may be the extended or shifted ones.
    store_f32(cpu, out.normal + 0, ppc::fneg(ppc::fsubs(by, ay)));
    store_f32(cpu, out.normal + 4, ppc::fsubs(bx, ax));
    store_f32(cpu, out.normal + 8, c50);
    normalize();
  } else {
    // For a flat or vertical line the normal is known beforehand. c_normal goes to x for walls and
    // to y for floors and ceilings, and the other components take c50.
    store_f32(cpu, out.normal + 0, vertical ? c_normal : c50);
    store_f32(cpu, out.normal + 4, vertical ? c50 : c_normal);
    store_f32(cpu, out.normal + 8, c50);
  }
}

// The arguments of the single-kind queries as the guest passes them; the
// floor queries add a skipped line, a line filter (with its argument word in
// the caller's frame) and a y offset.
struct QueryArgs {
  u32 out_pos, out_line, out_flags, out_normal;
  u32 skip_line, skip_joint, only_joint, filter, filter_arg;
  f64 y_offset;
};
QueryArgs read_query_args(Cpu& cpu, bool floor) {
  const auto& g = cpu.regs.gpr;
  // r3 to r10 are used up by eight arguments, so the ninth lies in the caller's frame at +8. This
  // has to be read before the query opens a frame of its own and moves r1.
  if (floor) return {g[3], g[4], g[5], g[6], g[7], g[8], g[9], g[10], rt::read32(cpu, g[1] + 8), fpr(cpu, 5)};
  // Queries other than the floor ones have no skipped line and no filter, so their joint arguments
  // come one register earlier.
  return {g[3], g[4], g[5], g[6], kNoLine, g[7], g[8], 0, 0, 0.0};
}

// The tests of a line before its end points are fetched: the line filter,
// asked first about every line, the skipped line, then the line's flags.
template <class Sync>
bool query_line_admitted(Cpu& cpu, const QueryArgs& q, u32 line_addr, u32 kind, u32 filter_return, Sync sync) {
  const u32 index = u32(i32(line_addr - rt::read32(cpu, sc::groundCollLine)) / i32(line::kSize));
  if (q.filter != 0) {
    // Puts the guest's register contents in place first, because the filter is a guest function
    // that may save and thus expose them.
    sync();
    set_args(cpu, {q.filter_arg, index});
    // An indirect call in the guest goes through r12, so it holds the target here as well.
    cpu.regs.gpr[12] = q.filter;
    rt::call_guest(cpu, q.filter, filter_return);
    // The filter rejects a line by returning 0. It is asked even about lines that the flag test
    // below would turn away.
    if (cpu.regs.gpr[3] == 0) return false;
  }
  if (index == q.skip_line) return false;
  return query_candidate(cpu, line_addr, kind);
}

// The single-kind line queries: the frame layout, the registers the guest
// keeps its values in (callees see them in their save slots) and what sets
// the members apart.
struct KindQuery {
  u32 frame;
  // gpr_slots and fpr_slots are offsets from the frame's stack pointer.
  u32 first_gpr, gpr_slots;  // saved r(first_gpr)..r31 from gpr_slots
  u32 first_fpr, fpr_slots;  // saved f(first_fpr)..f31 from fpr_slots
  u32 kind;
  u32 own_range;           // the joint's range of this kind in its CollJointDesc
  bool floor;              // skipLine, line filter and y offset; end points extended
  bool vertical;           // walls: x extent, vertical lines by mpLineIntersectionV
  bool flat_when_falling;  // the flat routine serves a segment with start >= end (else <=)
  u32 flat_normal;         // the constant of the fixed normal's own axis
  // Frame offsets of the extended end points and of the hit. The end-point slots are 0 for walls,
  // which read their vertices directly.
  u32 slot_ax, slot_ay, slot_bx, slot_by, slot_hx, slot_hy;
  // Return addresses of the calls: checked, check2, filter, end points,
  // intersection, normalize, flat intersection, uncheck.
  u32 ret_checked, ret_check2, ret_filter, ret_ends, ret_cross, ret_normalize, ret_flat, ret_uncheck;
};
// The layout adds up: r15 to r31 take 68 bytes from +100 to +167, f23 to f31 take 72 from +168 to
// +239, and the frame is 240 bytes long. A changed slot or first register has to keep such a sum.
constexpr KindQuery kFloorQuery{240,
                                15,
                                100,
                                23,
                                168,
                                line::kindFloor,
                                coll_joint_desc::floorRange,
                                true,
                                false,
                                true,
                                at::mpLib_normal_plus,
                                72,
                                68,
                                64,
                                60,
                                84,
                                80,
                                0x8004F080,
                                0x8004F09C,
                                0x8004F140,
                                0x8004F198,
                                0x8004F1F4,
                                0x8004F2A8,
                                0x8004F2E0,
                                0x8004F3C4};
// A return address of 0 marks a call this query does not make; a ceiling query has no line filter.
constexpr KindQuery kCeilingQuery{208,
                                  18,
                                  88,
                                  24,
                                  144,
                                  line::kindCeiling,
                                  coll_joint_desc::ceilingRange,
                                  false,
                                  false,
                                  false,
                                  at::mpLib_normal_minus,
                                  60,
                                  56,
                                  52,
                                  48,
                                  72,
                                  68,
                                  0x8004F908,
                                  0x8004F924,
                                  0,
                                  0x8004F9E0,
                                  0x8004FA24,
                                  0x8004FAD8,
                                  0x8004FB10,
                                  0x8004FBF4};
// Walls keep the end points in four further registers, so the saved floating-point registers begin
// at f20.
constexpr KindQuery kLeftWallQuery{224,
                                   18,
                                   72,
                                   20,
                                   128,
                                   line::kindLeftWall,
                                   coll_joint_desc::leftWallRange,
                                   false,
                                   true,
                                   false,
                                   at::mpLib_normal_minus,
                                   0,
                                   0,
                                   0,
                                   0,
                                   52,
                                   48,
                                   0x80050240,
                                   0x8005025C,
                                   0,
                                   0,
                                   0x80050370,
                                   0x80050414,
                                   0x80050450,
                                   0x80050534};
// The right wall query has the left wall query's layout at a fixed distance: 0x800501CC + 0x7EC =
// 0x800509B8. The return addresses below are derived from it.
constexpr u32 kTwinOffset = 0x7EC;
constexpr KindQuery kRightWallQuery{224,
                                    18,
                                    72,
                                    20,
                                    128,
                                    line::kindRightWall,
                                    coll_joint_desc::rightWallRange,
                                    false,
                                    true,
                                    true,
                                    at::mpLib_normal_plus,
                                    0,
                                    0,
                                    0,
                                    0,
                                    52,
                                    48,
                                    0x80050240 + kTwinOffset,
                                    0x8005025C + kTwinOffset,
                                    0,
                                    0,
                                    0x80050370 + kTwinOffset,
                                    0x80050414 + kTwinOffset,
                                    0x80050450 + kTwinOffset,
                                    0x80050534 + kTwinOffset};

constexpr u32 kDivideBy52 = 0x4EC4EC4F;  // the guest's multiplier for joint indices

// The caller's non-volatile registers in the frame, f31 downward first.
void save_nonvolatile(Cpu& cpu, u32 sp, u32 first_gpr, u32 gpr_slots, u32 first_fpr, u32 fpr_slots) {
  // One slot for each register in ascending order, so that restore_nonvolatile finds them with the
  // same four layout numbers.
  for (u32 n = 31; n >= first_fpr; --n) store_f64(cpu, sp + fpr_slots + 8 * (n - first_fpr), fpr(cpu, n));
  for (u32 n = first_gpr; n <= 31; ++n) rt::write32(cpu, sp + gpr_slots + 4 * (n - first_gpr), cpu.regs.gpr[n]);
}
void restore_nonvolatile(Cpu& cpu, u32 sp, u32 first_gpr, u32 gpr_slots, u32 first_fpr, u32 fpr_slots) {
  for (u32 n = first_gpr; n <= 31; ++n) cpu.regs.gpr[n] = rt::read32(cpu, sp + gpr_slots + 4 * (n - first_gpr));
  for (u32 n = 31; n >= first_fpr; --n) cpu.regs.fpr[n].ps0 = f64_at(cpu, sp + fpr_slots + 8 * (n - first_fpr));
}

// Finds the hit nearest to the path's start among the lines of one kind and returns 1 or 0 in r3.
// The differences between floor, ceiling and walls come from Q, and the branches on it are settled
// by the template argument.
template <const KindQuery& Q>
void kind_query(Cpu& cpu) {
  auto& r = cpu.regs;
  const f64 x0 = fpr(cpu, 1), y0 = fpr(cpu, 2), x1 = fpr(cpu, 3), y1 = fpr(cpu, 4);
  // Has to come before the frame is opened, because the floor's last argument is read relative to
  // the caller's stack pointer.
  const QueryArgs q = read_query_args(cpu, Q.floor);
  const f64 y_offset = q.y_offset;
  const u32 out_pos = q.out_pos, out_line = q.out_line, out_flags = q.out_flags, out_normal = q.out_normal;
  const u32 skip_line = q.skip_line, skip_joint = q.skip_joint, only_joint = q.only_joint;
  const u32 filter = q.filter, filter_arg = q.filter_arg;
  rt::Frame frame = rt::frame_enter(cpu, Q.frame);
  const u32 sp = r.gpr[1];
  save_nonvolatile(cpu, sp, Q.first_gpr, Q.gpr_slots, Q.first_fpr, Q.fpr_slots);
  u32 found = 0, was_checked = 0;
  QueryWalk walk;
  // References into the walk's state, so sync can show callees how far the walk has come at the
  // moment of the call.
  u32 &joint = walk.joint, &line_addr = walk.line_addr, &mixed = walk.mixed, &count = walk.count, &done = walk.done;
  // Starts at a high constant, so the first hit found is taken if it lies below it.
  f64 best = f32_at(cpu, sda2_address(cpu, at::mpLib_box_start_high));
  f64 c50 = 0, c_normal = 0, k1 = 0;
  f64 ax = 0, ay = 0, bx = 0, by = 0;  // the walls keep the vertices in registers
  // Puts the guest's register assignment in place before a call.
  const auto sync = [&] {
    // Register numbers run on from first_gpr: a floor query fills r15 to r23 with nine arguments,
    // the others r18 to r23 with six. Both meet the fixed assignment that starts at r24.
    u32 g = Q.first_gpr;
    for (const u32 v : {out_pos, out_line, out_flags, out_normal}) r.gpr[g++] = v;
    if (Q.floor) {
      for (const u32 v : {skip_line, skip_joint, only_joint, filter, filter_arg}) r.gpr[g++] = v;
    } else {
      r.gpr[g++] = skip_joint;
      r.gpr[g++] = only_joint;
    }
    r.gpr[24] = mixed;
    r.gpr[25] = count;
    r.gpr[26] = line_addr;
    r.gpr[27] = found;
    r.gpr[28] = done;
    r.gpr[29] = joint;
    r.gpr[30] = was_checked;
    r.gpr[31] = kDivideBy52;
    u32 f = Q.first_fpr;
    r.fpr[f++].ps0 = c50;
    r.fpr[f++].ps0 = c_normal;
    for (const f64 v : {x0, y0, x1, y1}) r.fpr[f++].ps0 = v;
    if (Q.floor) r.fpr[f++].ps0 = y_offset;
    if (Q.vertical)
      for (const f64 v : {by, bx, ay, ax}) r.fpr[f++].ps0 = v;
    // f30 and f31 are fixed, while the registers before them are filled in the order of the list
    // above.
    r.fpr[30].ps0 = best;
    r.fpr[31].ps0 = k1;
  };
  sync();
  rt::call_guest(cpu, at::mpCheckedBounding, Q.ret_checked);
  // Nonzero when a caller such as mpCheckMultiple has already marked the joints. That check is
  // then used and left in force.
  was_checked = r.gpr[3];
  if (was_checked == 0) {
    sync();
    r.fpr[1].ps0 = x0;
    r.fpr[2].ps0 = y0;
    r.fpr[3].ps0 = x1;
    r.fpr[4].ps0 = y1;
    // Orders the path's two ends into a box and marks the joints that do not meet it.
    rt::call_guest(cpu, at::mpBoundingCheck2, Q.ret_check2);
  }
  c50 = f32_at(cpu, sda2_address(cpu, at::mpLib_K8));
  c_normal = f32_at(cpu, sda2_address(cpu, Q.flat_normal));
  k1 = k(cpu, at::mpLib_K1);
  // The index is worked out again from the address with the 8-byte record size, since the guest
  // passes ids and not addresses.
  const auto line_index = [&] { return u32(i32(line_addr - rt::read32(cpu, sc::groundCollLine)) / 8); };
  const auto process_line = [&] {
    if (!query_line_admitted(cpu, q, line_addr, Q.kind, Q.ret_filter, sync)) return;
    f64 extent;
    // Walls are tested with their true end points; floors and ceilings are widened where the chain
    // goes on, which closes the seams between neighbouring lines.
    if (Q.vertical) {
      const u32 kd = rt::read32(cpu, line_addr + line::desc);
      const u32 a = vertex(cpu, rt::read16(cpu, kd + ld::vtx0));
      const u32 b = vertex(cpu, rt::read16(cpu, kd + ld::vtx1));
      ax = f32_at(cpu, a + vtx::x);
      ay = f32_at(cpu, a + vtx::y);
      bx = f32_at(cpu, b + vtx::x);
      by = f32_at(cpu, b + vtx::y);
      // How far the line departs from vertical; for floors and ceilings below it is the departure
      // from horizontal.
      extent = ppc::fsubs(ax, bx);
    } else {
      sync();
      set_args(cpu, {line_index(), sp + Q.slot_ax, sp + Q.slot_ay, sp + Q.slot_bx, sp + Q.slot_by});
      rt::call_guest(cpu, at::mpLib_8004ED5C, Q.ret_ends);
      if (Q.floor) {
        // Shifts the floor, not the path. The reported hit therefore lies on the shifted line.
        store_f32(cpu, sp + Q.slot_ay, ppc::fadds(f32_at(cpu, sp + Q.slot_ay), y_offset));
        store_f32(cpu, sp + Q.slot_by, ppc::fadds(f32_at(cpu, sp + Q.slot_by), y_offset));
      }
      ax = f32_at(cpu, sp + Q.slot_ax);
      ay = f32_at(cpu, sp + Q.slot_ay);
      bx = f32_at(cpu, sp + Q.slot_bx);
      by = f32_at(cpu, sp + Q.slot_by);
      extent = ppc::fsubs(ay, by);
    }
    if (extent < c50) extent = ppc::fneg(extent);
    // Lines with more departure than K1 go through the general intersection, the rest are treated
    // as exactly flat or vertical.
    const bool general = extent > k1;
    sync();
    r.gpr[3] = sp + Q.slot_hx;
    r.gpr[4] = sp + Q.slot_hy;
    if (general) {
      // The line comes first and the path second, in f1 to f8, with the slots for the result
      // already in r3 and r4.
      for (u32 n = 0; const f64 v : {ax, ay, bx, by, x0, y0, x1, y1}) r.fpr[1 + n++].ps0 = v;
      rt::call_guest(cpu, at::mpLineIntersection, Q.ret_cross);
    } else {
      const bool falling = Q.vertical ? x0 >= x1 : y0 >= y1;
      const bool rising = Q.vertical ? x0 <= x1 : y0 <= y1;
      // A path moving away from the line's open side cannot hit it, so the call is spared. Floors
      // want a path going down or level, ceilings one going up or level.
      if (!(Q.flat_when_falling ? falling : rising)) return;
      // The third argument is the other end's coordinate along the line, y for walls and x
      // otherwise. The level across it is taken from the first end.
      const f64 along = Q.vertical ? by : bx;
      for (u32 n = 0; const f64 v : {ax, ay, along, x0, y0, x1, y1}) r.fpr[1 + n++].ps0 = v;
      rt::call_guest(cpu, Q.vertical ? at::mpLineIntersectionV : at::mpLineIntersectionH, Q.ret_flat);
    }
    if (r.gpr[3] == 0) return;
    const f64 hx = f32_at(cpu, sp + Q.slot_hx), hy = f32_at(cpu, sp + Q.slot_hy);
    const f64 dx = ppc::fsubs(hx, x0), dy = ppc::fsubs(hy, y0);
    // Squared distance from the path's start; the root is not needed for ranking.
    const f64 d = ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy));
    // Strictly smaller, so of two equally near lines the one met first in joint and line order
    // stays.
    if (!(best > d)) return;
    best = d;
    write_query_hit(cpu, {out_pos, out_line, out_flags, out_normal}, hx, sp + Q.slot_hy, c50, line_addr, general,
                    Q.vertical, c_normal, ax, ay, bx, by, [&] {
                      sync();
                      set_args(cpu, {out_normal, out_normal});
                      rt::call_guest(cpu, at::PSVECNormalize, Q.ret_normalize);
                    });
    found = 1;
  };
  // The visitor returns false throughout, so all admitted lines are tested before the nearest is
  // known.
  walk_query_lines(cpu, walk, Q.own_range, skip_joint, only_joint, [&](u32) {
    process_line();
    return false;
  });
  // Marks are lifted only by the query that set them. A check made by the caller has to last for
  // the caller's further queries.
  if (was_checked == 0) {
    sync();
    rt::call_guest(cpu, at::mpUncheckBounding, Q.ret_uncheck);
  }
  // After this the registers hold the caller's values again, and only then is the result put into
  // r3.
  restore_nonvolatile(cpu, sp, Q.first_gpr, Q.gpr_slots, Q.first_fpr, Q.fpr_slots);
  r.gpr[3] = found;
}

// The single-kind queries with joint remapping: on a joint that moved, the
// start is carried along with each line before the crossing is sought, and
// hits rank by a squared distance made negative behind the start.
struct RemapQuery {
  u32 function;
  u32 frame;
  u32 first_gpr, gpr_slots, first_fpr, fpr_slots;
  u32 kind, own_range;
  // Which parts of the shared body apply. The floor form adds the y offset to the plain vertices
  // and does without extended ends, unlike the plain floor query.
  bool floor;     // skipLine, filter, y offset (added first) on the vertices
  bool extended;  // end points from mpLib_8004ED5C (else the vertices)
  bool vertical;  // walls
  bool flat_when_falling;
  bool mirror;  // the guest's register assignment is known
  u32 flat_normal;
  u32 slot_ax, slot_ay, slot_bx, slot_by, slot_hx, slot_hy;
  // Known return addresses; 0 stands for a call that is not made or whose address is found from
  // the call's place in the function.
  u32 ret_checked, ret_check2, ret_filter, ret_ends, ret_remap, ret_cross, ret_normalize, ret_flat, ret_uncheck;
};
// r15 to r31 fill +100 to +167 and f17 to f31 fill +168 to +287, the top of the 288-byte frame.
constexpr RemapQuery kFloorRemapQuery{at::mpCheckFloorRemap,
                                      288,
                                      15,
                                      100,
                                      17,
                                      168,
                                      line::kindFloor,
                                      coll_joint_desc::floorRange,
                                      true,
                                      false,
                                      false,
                                      true,
                                      true,
                                      at::mpLib_normal_plus,
                                      0,
                                      0,
                                      0,
                                      0,
                                      76,
                                      72,
                                      0x8004F498,
                                      0x8004F4B4,
                                      0x8004F558,
                                      0,
                                      0x8004F60C,
                                      0x8004F664,
                                      0x8004F71C,
                                      0x8004F758,
                                      0x8004F850};
// The one member with extended end points, hence the four slots for them.
constexpr RemapQuery kCeilingRemapQuery{at::mpCheckCeilingRemap,
                                        240,
                                        18,
                                        104,
                                        22,
                                        160,
                                        line::kindCeiling,
                                        coll_joint_desc::ceilingRange,
                                        false,
                                        true,
                                        false,
                                        false,
                                        true,
                                        at::mpLib_normal_minus,
                                        68,
                                        64,
                                        60,
                                        56,
                                        88,
                                        84,
                                        0x8004FCA0,
                                        0x8004FCBC,
                                        0,
                                        0x8004FD78,
                                        0x8004FDD8,
                                        0x8004FE30,
                                        0x8004FEF8,
                                        0x8004FF30,
                                        0x80050028};
// The wall forms give no return addresses and set mirror to false, so sync does nothing and calls
// are located by target instead.
constexpr RemapQuery kLeftWallRemapQuery{at::mpCheckLeftWallRemap,
                                         248,
                                         18,
                                         80,
                                         18,
                                         136,
                                         line::kindLeftWall,
                                         coll_joint_desc::leftWallRange,
                                         false,
                                         false,
                                         true,
                                         false,
                                         false,
                                         at::mpLib_normal_minus,
                                         0,
                                         0,
                                         0,
                                         0,
                                         60,
                                         56,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0,
                                         0};
constexpr RemapQuery kRightWallRemapQuery{at::mpCheckRightWallRemap,
                                          248,
                                          18,
                                          80,
                                          18,
                                          136,
                                          line::kindRightWall,
                                          coll_joint_desc::rightWallRange,
                                          false,
                                          false,
                                          true,
                                          true,
                                          false,
                                          at::mpLib_normal_plus,
                                          0,
                                          0,
                                          0,
                                          0,
                                          60,
                                          56,
                                          0,
                                          0,
                                          0,
                                          0,
                                          0,
                                          0,
                                          0,
                                          0,
                                          0};

// A call of a remapping query: at its known return address, else after the
// K-th bl to the target in its guest code.
template <const RemapQuery& Q, u32 Target, u32 Return, u32 K = 0>
void remap_query_call(Cpu& cpu) {
  if constexpr (Return != 0)
    rt::call_guest(cpu, Target, Return);
  else
    call_guest_at_bl<Q.function, Target, K>(cpu);
}

template <const RemapQuery& Q>
void remap_query(Cpu& cpu) {
  auto& r = cpu.regs;
  const f64 x1 = fpr(cpu, 3), y1 = fpr(cpu, 4);
  const f64 arg_x0 = fpr(cpu, 1), arg_y0 = fpr(cpu, 2);
  const QueryArgs q = read_query_args(cpu, Q.floor);
  const f64 y_offset = q.y_offset;
  const u32 out_pos = q.out_pos, out_line = q.out_line, out_flags = q.out_flags, out_normal = q.out_normal;
  const u32 skip_line = q.skip_line, skip_joint = q.skip_joint, only_joint = q.only_joint;
  const u32 filter = q.filter, filter_arg = q.filter_arg;
  rt::Frame frame = rt::frame_enter(cpu, Q.frame);
  const u32 sp = r.gpr[1];
  save_nonvolatile(cpu, sp, Q.first_gpr, Q.gpr_slots, Q.first_fpr, Q.fpr_slots);
  u32 found = 0, was_checked = 0;
  QueryWalk walk;
  u32 &joint = walk.joint, &line_addr = walk.line_addr, &mixed = walk.mixed, &count = walk.count, &done = walk.done;
  // The start is kept in the frame because mpRemap2d writes the carried start back to these two
  // slots for one line at a time.
  store_f32(cpu, sp + 16, arg_x0);
  f64 best = f32_at(cpu, sda2_address(cpu, at::mpLib_box_start_high));
  store_f32(cpu, sp + 20, arg_y0);
  // The start as passed in, rounded to single. It restores the slots for joints that do not remap,
  // and distances are measured from it.
  const f64 sx = f32_at(cpu, sp + 16), sy = f32_at(cpu, sp + 20);
  f64 c50 = 0, c_normal = 0, k1 = 0, ex = 0, ey = 0, ax = 0, ay = 0, bx = 0, by = 0;
  const auto sync = [&] {
    if (!Q.mirror) return;
    u32 g = Q.first_gpr;
    for (const u32 v : {out_pos, out_line, out_flags, out_normal}) r.gpr[g++] = v;
    if (Q.floor) {
      for (const u32 v : {skip_line, skip_joint, only_joint, filter, filter_arg}) r.gpr[g++] = v;
    } else {
      r.gpr[g++] = skip_joint;
      r.gpr[g++] = only_joint;
    }
    // Runs on directly after the arguments, ending at r31 in both forms.
    for (const u32 v : {mixed, count, line_addr, found, done, joint, was_checked, kDivideBy52}) r.gpr[g++] = v;
    u32 f = Q.first_fpr;
    for (const f64 v : {c50, c_normal, x1, y1}) r.fpr[f++].ps0 = v;
    if (Q.floor) r.fpr[f++].ps0 = y_offset;
    r.fpr[f++].ps0 = ey;
    r.fpr[f++].ps0 = ex;
    if (!Q.extended)
      for (const f64 v : {by, bx, ay, ax}) r.fpr[f++].ps0 = v;
    for (const f64 v : {sy, sx, best, k1}) r.fpr[f++].ps0 = v;
  };
  sync();
  remap_query_call<Q, at::mpCheckedBounding, Q.ret_checked>(cpu);
  was_checked = r.gpr[3];
  if (was_checked == 0) {
    sync();
    r.fpr[1].ps0 = f32_at(cpu, sp + 16);
    r.fpr[2].ps0 = f32_at(cpu, sp + 20);
    r.fpr[3].ps0 = x1;
    r.fpr[4].ps0 = y1;
    remap_query_call<Q, at::mpBoundingCheck2, Q.ret_check2>(cpu);
  }
  c50 = f32_at(cpu, sda2_address(cpu, at::mpLib_K8));
  c_normal = f32_at(cpu, sda2_address(cpu, Q.flat_normal));
  k1 = k(cpu, at::mpLib_K1);
  const auto line_index = [&] { return u32(i32(line_addr - rt::read32(cpu, sc::groundCollLine)) / 8); };
  const auto process_line = [&] {
    if (!query_line_admitted(cpu, q, line_addr, Q.kind, Q.ret_filter, sync)) return;
    if (Q.extended) {
      sync();
      set_args(cpu, {line_index(), sp + Q.slot_ax, sp + Q.slot_ay, sp + Q.slot_bx, sp + Q.slot_by});
      remap_query_call<Q, at::mpLib_8004ED5C, Q.ret_ends>(cpu);
    }
    // The flags are read per line although they belong to the joint, after the calls above have
    // been made.
    const u32 joint_flags = rt::read32(cpu, joint + coll_joint::flags);
    const u32 kd = rt::read32(cpu, line_addr + line::desc);
    const u32 va = vertex(cpu, rt::read16(cpu, kd + ld::vtx0));
    const u32 vb = vertex(cpu, rt::read16(cpu, kd + ld::vtx1));
    if (Q.extended) {
      ax = f32_at(cpu, sp + Q.slot_ax);
      ay = f32_at(cpu, sp + Q.slot_ay);
      bx = f32_at(cpu, sp + Q.slot_bx);
      by = f32_at(cpu, sp + Q.slot_by);
    } else {
      ax = f32_at(cpu, va + vtx::x);
      // The vertices are read after any end-point call, and the offset is applied to the heights,
      // not to the path.
      ay = Q.floor ? ppc::fadds(y_offset, f32_at(cpu, va + vtx::y)) : f32_at(cpu, va + vtx::y);
      bx = f32_at(cpu, vb + vtx::x);
      by = Q.floor ? ppc::fadds(y_offset, f32_at(cpu, vb + vtx::y)) : f32_at(cpu, vb + vtx::y);
    }
    // The flags under jointRemapMask say that the joint has been placed by its scene joint, so its
    // vertices may have moved since the start point was valid.
    if ((joint_flags & coll_joint::jointRemapMask) != 0) {
      // mpRemap2d reads its point at +8 and +12 of the caller's frame.
      store_f32(cpu, sp + 8, sx);
      store_f32(cpu, sp + 12, sy);
      sync();
      // The function reads r3 and r4 only; the further registers are filled to match the guest at
      // the time of the call.
      set_args(cpu, {sp + 16, sp + 20, va, rt::read32(cpu, sc::groundCollVtx), kd});
      // Old segment from the vertices' previous positions, new segment from the end points in use.
      // The start is thereby moved as if it had been standing on the line.
      for (u32 n = 0; const f64 v : {f32_at(cpu, va + vtx::prevX), f32_at(cpu, va + vtx::prevY),
                                     f32_at(cpu, vb + vtx::prevX), f32_at(cpu, vb + vtx::prevY), ax, ay, bx, by})
        r.fpr[1 + n++].ps0 = v;
      remap_query_call<Q, at::mpRemap2d, Q.ret_remap>(cpu);
    } else {
      // The slots may still hold the start carried for an earlier line, so they are set back.
      store_f32(cpu, sp + 16, sx);
      store_f32(cpu, sp + 20, sy);
    }
    f64 extent = Q.vertical ? ppc::fsubs(ax, bx) : ppc::fsubs(ay, by);
    const f64 rx = f32_at(cpu, sp + 16), ry = f32_at(cpu, sp + 20);
    // The path as it is tested against this line, from the carried start to the unchanged end.
    ex = ppc::fsubs(x1, rx);
    ey = ppc::fsubs(y1, ry);
    if (extent < c50) extent = ppc::fneg(extent);
    const bool general = extent > k1;
    sync();
    r.gpr[3] = sp + Q.slot_hx;
    r.gpr[4] = sp + Q.slot_hy;
    if (general) {
      for (u32 n = 0; const f64 v : {ax, ay, bx, by, rx, ry, x1, y1}) r.fpr[1 + n++].ps0 = v;
      remap_query_call<Q, at::mpLineIntersection, Q.ret_cross>(cpu);
    } else {
      const f64 start = Q.vertical ? rx : ry, end = Q.vertical ? x1 : y1;
      // The direction is judged from the carried start. A floor that has risen past the point can
      // thus still be crossed from above.
      if (!(Q.flat_when_falling ? start >= end : start <= end)) return;
      for (u32 n = 0; const f64 v : {ax, ay, Q.vertical ? by : bx, rx, ry, x1, y1}) r.fpr[1 + n++].ps0 = v;
      remap_query_call<Q, Q.vertical ? at::mpLineIntersectionV : at::mpLineIntersectionH, Q.ret_flat>(cpu);
    }
    if (r.gpr[3] == 0) return;
    const f64 hy = f32_at(cpu, sp + Q.slot_hy), hx = f32_at(cpu, sp + Q.slot_hx);
    // Measured from the start as passed in, not from the carried one, so that hits on lines with
    // different motions can be compared.
    const f64 p = ppc::fsubs(hy, sy), q = ppc::fsubs(hx, sx);
    const f64 c = ppc::fmuls(ey, p);
    const f64 q2 = ppc::fmuls(q, q), p2 = ppc::fmuls(p, p);
    const f64 dot = ppc::fmadds(ex, q, c);
    f64 d = ppc::fadds(q2, p2);
    // A hit against the path's direction gets a negative rank. One 3 ahead counts 9, one 2 behind
    // -4 and one 3 behind -9, and the last wins: the line that pushed farthest through the start
    // comes first.
    if (dot < c50) d = ppc::fneg(d);
    if (!(best > d)) return;
    best = d;
    write_query_hit(cpu, {out_pos, out_line, out_flags, out_normal}, hx, sp + Q.slot_hy, c50, line_addr, general,
                    Q.vertical, c_normal, ax, ay, bx, by, [&] {
                      sync();
                      set_args(cpu, {out_normal, out_normal});
                      remap_query_call<Q, at::PSVECNormalize, Q.ret_normalize>(cpu);
                    });
    found = 1;
  };
  walk_query_lines(cpu, walk, Q.own_range, skip_joint, only_joint, [&](u32) {
    process_line();
    return false;
  });
  if (was_checked == 0) {
    sync();
    remap_query_call<Q, at::mpUncheckBounding, Q.ret_uncheck>(cpu);
  }
  restore_nonvolatile(cpu, sp, Q.first_gpr, Q.gpr_slots, Q.first_fpr, Q.fpr_slots);
  r.gpr[3] = found;
}

// The plain and remapping forms of a kind take the same arguments and give the same outputs, so
// mpCheckMultiple can choose between them by one bit.
void mpCheckFloor(Cpu& cpu) { kind_query<kFloorQuery>(cpu); }
void mpCheckFloorRemap(Cpu& cpu) { remap_query<kFloorRemapQuery>(cpu); }
void mpCheckCeiling(Cpu& cpu) { kind_query<kCeilingQuery>(cpu); }
void mpCheckCeilingRemap(Cpu& cpu) { remap_query<kCeilingRemapQuery>(cpu); }

// Calls flat_crossing with x and y exchanged: f1 is the wall's x, f2 and f3 its ends in y, f4 to
// f7 the path. For x 5 from y 0 to 10 and a path (3,4) to (7,4) the hit is (5,4).
void mpLineIntersectionV(Cpu& cpu) {
  const FlatCrossing c = flat_crossing(cpu, fpr(cpu, 2), fpr(cpu, 1), fpr(cpu, 3), fpr(cpu, 5), fpr(cpu, 4),
                                       fpr(cpu, 7), fpr(cpu, 6), true);
  if (!c.hit) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // x is the wall's own value, unrounded by the intersection; y is the computed one.
  store_f32(cpu, cpu.regs.gpr[3], fpr(cpu, 1));
  store_f32(cpu, cpu.regs.gpr[4], ppc::to_single(c.along));
  cpu.regs.gpr[3] = 1;
}

// Left and right walls share their bodies with floors and ceilings; the constants in Q supply the
// exchange of x and y.
void mpCheckLeftWall(Cpu& cpu) { kind_query<kLeftWallQuery>(cpu); }
void mpCheckLeftWallRemap(Cpu& cpu) { remap_query<kLeftWallRemapQuery>(cpu); }
void mpCheckRightWall(Cpu& cpu) { kind_query<kRightWallQuery>(cpu); }
void mpCheckRightWallRemap(Cpu& cpu) { remap_query<kRightWallRemapQuery>(cpu); }

// The wall line whose end points, carried with a moving segment from its old
// to its new place, cross the segment's new place; ranked like the remapping
// queries from the vertices' previous positions.
template <u32 Function, u32 Kind, u32 OwnRange>
void vertex_crossing(Cpu& cpu) {
  constexpr f64 kMoved = 0.0010000000474974513;
  auto& r = cpu.regs;
  // r3 receives the line, r4 and r5 filter the joints as in the other queries.
  const u32 out_line = r.gpr[3], skip_joint = r.gpr[4], only_joint = r.gpr[5];
  f64 seg[8];
  // seg[0] to seg[3] are the ends of the segment's old place, seg[4] to seg[7] those of its new
  // place.
  for (u32 n = 0; n < 8; ++n) seg[n] = ppc::to_single(fpr(cpu, 1 + n));
  rt::Frame frame = rt::frame_enter(cpu, 272);
  const u32 sp = r.gpr[1];
  u32 found = 0;
  f64 best = ppc::single_to_double(0x7F7FFFFF);
  const auto set_segment = [&] {
    for (u32 n = 0; n < 8; ++n) r.fpr[1 + n].ps0 = seg[n];
  };
  const u32 was_checked = call_from<Function, at::mpCheckedBounding>(cpu);
  if (was_checked == 0) {
    set_segment();
    // The box spans both places of the segment, so joints it swept across are kept.
    call_guest_at_bl<Function, at::mpBoundingCheck3>(cpu);
  }
  const auto test_vertex = [&](u32 line_addr, u32 v) {
    const f64 cx = f32_at(cpu, v + vtx::x), cy = f32_at(cpu, v + vtx::y);
    const f64 px = f32_at(cpu, v + vtx::prevX), py = f32_at(cpu, v + vtx::prevY);
    // The vertex's previous position is the point to be carried along, passed in the frame where
    // mpRemap2d expects it.
    store_f32(cpu, sp + 8, px);
    store_f32(cpu, sp + 12, py);
    set_args(cpu, {sp + 56, sp + 52});
    set_segment();
    call_guest_at_bl<Function, at::mpRemap2d>(cpu);
    const f64 rx = f32_at(cpu, sp + 56), ry = f32_at(cpu, sp + 52);
    const f64 mx = ppc::fsubs(cx, rx), my = ppc::fsubs(cy, ry);
    // The way of the vertex relative to the moving segment. If its square is not above 0.001 the
    // two have moved together and no crossing is looked for.
    if (!(ppc::fmadds(mx, mx, ppc::fmuls(my, my)) > kMoved)) return;
    set_args(cpu, {sp + 64, sp + 60});
    // The roles are turned round here: the segment's new place is the line and the vertex's
    // relative way is the path through it.
    for (u32 n = 0; const f64 value : {seg[4], seg[5], seg[6], seg[7], rx, ry, cx, cy}) r.fpr[1 + n++].ps0 = value;
    call_guest_at_bl<Function, at::mpLineIntersection>(cpu);
    if (r.gpr[3] == 0) return;
    // Ranked by the distance of the crossing from the vertex's previous position, negative when it
    // lies against the vertex's relative motion.
    const f64 ex = ppc::fsubs(f32_at(cpu, sp + 64), px), ey = ppc::fsubs(f32_at(cpu, sp + 60), py);
    f64 d = ppc::fadds(ppc::fmuls(ex, ex), ppc::fmuls(ey, ey));
    const f64 dot = ppc::fmadds(mx, ex, ppc::fmuls(my, ey));
    if (dot < 0.0) d = ppc::fneg(d);
    if (!(best > d)) return;
    best = d;
    if (out_line != 0)
      rt::write32(cpu, out_line, u32(i32(line_addr - rt::read32(cpu, sc::groundCollLine)) / i32(line::kSize)));
    found = 1;
  };
  QueryWalk walk;
  // Both ends of a line are tried, so a vertex shared by two lines is tested once for each; the
  // strict comparison leaves the line found first.
  walk_query_lines(cpu, walk, OwnRange, skip_joint, only_joint, [&](u32 l) {
    if (!query_candidate(cpu, l, Kind)) return false;
    test_vertex(l, vertex(cpu, rt::read16(cpu, rt::read32(cpu, l + line::desc) + ld::vtx0)));
    test_vertex(l, vertex(cpu, rt::read16(cpu, rt::read32(cpu, l + line::desc) + ld::vtx1)));
    return false;
  });
  if (was_checked == 0) call_guest_at_bl<Function, at::mpUncheckBounding>(cpu);
  r.gpr[3] = found;
}

void mpLib_800511A4_RightWall(Cpu& cpu) {
  vertex_crossing<at::mpLib_800511A4_RightWall, line::kindRightWall, coll_joint_desc::rightWallRange>(cpu);
}
void mpLib_800515A0_LeftWall(Cpu& cpu) {
  vertex_crossing<at::mpLib_800515A0_LeftWall, line::kindLeftWall, coll_joint_desc::leftWallRange>(cpu);
}

// The first floor line under a point, in joint and line order, or -1.
void mpLib_8005199C_Floor(Cpu& cpu) {
  // The column searched reaches 30000 units below the point. It limits the joints considered, not
  // the lines.
  constexpr f64 kColumnDepth = 30000.0;
  constexpr f64 kSteepExtent = 0.0001;
  auto& r = cpu.regs;
  // r3 holds the address of the point; r4 and r5 are the joint to skip and the one joint to
  // search.
  const u32 point = r.gpr[3], skip_joint = r.gpr[4], only_joint = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const f64 px = f32_at(cpu, point + 0), py = f32_at(cpu, point + 4);
  const u32 was_checked = call_from<kBody, at::mpCheckedBounding>(cpu);
  u32 result = kNoLine;
  if (was_checked == 0) {
    r.fpr[1].ps0 = px;
    r.fpr[2].ps0 = py;
    r.fpr[3].ps0 = px;
    r.fpr[4].ps0 = ppc::fsubs(py, kColumnDepth);
    call_through(cpu, at::mpBoundingCheck2, 0);
  }
  const auto test_line = [&](u32 l) {
    if (!query_candidate(cpu, l, line::kindFloor)) return false;
    const u32 kd = rt::read32(cpu, l + line::desc);
    const u32 a = vertex(cpu, rt::read16(cpu, kd + ld::vtx0)), b = vertex(cpu, rt::read16(cpu, kd + ld::vtx1));
    const f64 xa = f32_at(cpu, a + vtx::x), ya = f32_at(cpu, a + vtx::y);
    const f64 xb = f32_at(cpu, b + vtx::x), yb = f32_at(cpu, b + vtx::y);
    // Floors run left to right, so the point has to lie from vtx0's x to vtx1's, both included.
    if (!(px <= xb && xa <= px)) return false;
    // Both ends at or below the point put the whole line below it, with no need for the slope.
    if (yb <= py && ya <= py) return true;
    f64 w = ppc::fsubs(xb, xa);
    if (0.0 > w) w = ppc::fneg(w);
    // Too narrow to divide by; with one end above the point such a line is not counted as lying
    // under it.
    if (!(w > kSteepExtent)) return false;
    const f64 slope = ppc::fdivs(ppc::fsubs(yb, ya), ppc::fsubs(xb, xa));
    // Height of the line at the point's x. For (0,0)-(10,5) and the point (4,3) it is 0.5*4 + 0 =
    // 2, so the line counts.
    return py >= ppc::fmadds(slope, ppc::fsubs(px, xa), ya);
  };
  QueryWalk walk;
  walk_query_lines(cpu, walk, coll_joint_desc::floorRange, skip_joint, only_joint, [&](u32 l) {
    if (!test_line(l)) return false;
    result = u32(i32(l - rt::read32(cpu, sc::groundCollLine)) / i32(line::kSize));
    // Ends the walk at the first match, so this is not necessarily the floor nearest to the point.
    return true;
  });
  if (was_checked == 0) call_through(cpu, at::mpUncheckBounding, 0);
  r.gpr[3] = result;
}

// The floor line overlapping a box that reaches furthest: left by its first
// vertex for a positive direction, right by its second for a negative one.
void mpLib_80051BA8_Floor(Cpu& cpu) {
  constexpr u32 a = at::mpLib_80051BA8_Floor;
  constexpr u32 kSearchable = 0x200;  // in the attributes
  auto& r = cpu.regs;
  const f64 x0 = fpr(cpu, 1), y0 = fpr(cpu, 2), x1 = fpr(cpu, 3), y1 = fpr(cpu, 4);
  // A positive direction in r7 asks for the leftmost line, a negative one for the rightmost. r3
  // may be 0 when the point is not wanted.
  const u32 out = r.gpr[3], skip_line = r.gpr[4], skip_joint = r.gpr[5], only_joint = r.gpr[6];
  const i32 direction = i32(r.gpr[7]);
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 sp = r.gpr[1];
  save_nonvolatile(cpu, sp, 23, 60, 25, 96);
  u32 best_line = kNoLine;
  f64 best = 0, best_x = 0, best_y = 0;
  // best starts at the extreme opposite to the search, so that the first matching line can replace
  // it. Direction 0 is a caller's error and asserts.
  if (direction > 0)
    best = f32_at(cpu, sda2_address(cpu, at::mpLib_box_start_high));
  else if (direction < 0)
    best = f32_at(cpu, sda2_address(cpu, at::mpLib_box_start_low));
  else
    call_args<a, at::__assert>(cpu, at::mpLib_file_name, 3821, at::mpLib_bad_line_expression);
  const u32 was_checked = call_from<a, at::mpCheckedBounding>(cpu);
  if (was_checked == 0) {
    for (u32 n = 0; const f64 v : {x0, y0, x1, y1}) r.fpr[1 + n++].ps0 = v;
    // The corners go on without being sorted, so the caller has to pass x0 <= x1 and y0 <= y1.
    call_guest_at_bl<a, at::mpBoundingCheck>(cpu);
  }
  const f64 sum_x = ppc::fadds(x1, x0), width_x = ppc::fsubs(x1, x0);
  u32 joint = rt::read32(cpu, sc::jointListStart);
  const f64 sum_y = ppc::fadds(y1, y0), width_y = ppc::fsubs(y1, y0);
  const u32 joints = rt::read32(cpu, sc::groundCollJoint);
  const u32 lines = rt::read32(cpu, sc::groundCollLine);
  const u32 vertices = rt::read32(cpu, sc::groundCollVtx);
  const f64 zero = f32_at(cpu, sda2_address(cpu, at::mpLib_K8));
  const auto overlaps = [&](f64 p0, f64 p1, f64 sum, f64 width) {
    const f64 lo = p0 > p1 ? p1 : p0, hi = p0 > p1 ? p0 : p1;
    f64 d = ppc::fsubs(ppc::fadds(hi, lo), sum);
    if (d < zero) d = ppc::fneg(d);
    return d < ppc::fadds(ppc::fsubs(hi, lo), width);
  };
  const auto test_line = [&](u32 l) {
    const u32 i = u32(i32(l - lines) / i32(line::kSize));
    if (i == skip_line) return;
    const u32 flags = rt::read32(cpu, l + line::flags);
    if ((flags & line::kindFloor) == 0 || (flags & line::lineEnabled) == 0 || (flags & line::lineEmpty) != 0) return;
    const u32 kd = rt::read32(cpu, l + line::desc);
    // Only lines with bit 0x200 in their attributes take part in this search.
    if ((rt::read16(cpu, kd + ld::attributes) & kSearchable) == 0) return;
    const u32 p0 = vertices + vtx::kSize * rt::read16(cpu, kd + ld::vtx0);
    const u32 p1 = vertices + vtx::kSize * rt::read16(cpu, kd + ld::vtx1);
    const f64 ax = f32_at(cpu, p0 + vtx::x), ay = f32_at(cpu, p0 + vtx::y);
    const f64 bx = f32_at(cpu, p1 + vtx::x), by = f32_at(cpu, p1 + vtx::y);
    // Compares the bounding rectangle of the line with the box, not the line itself, so a slanted
    // line may pass a corner of the box and still count.
    if (!overlaps(ax, bx, sum_x, width_x) || !overlaps(ay, by, sum_y, width_y)) return;
    // The strict comparison keeps the earlier line when two reach equally far.
    if (direction > 0 ? ax < best : direction < 0 && bx > best) {
      best = direction > 0 ? ax : bx;
      best_line = i;
      if (out != 0) {
        best_x = direction > 0 ? ax : bx;
        best_y = direction > 0 ? ay : by;
      }
    }
  };
  namespace cd = coll_joint_desc;
  namespace h = stage_coll_header;
  // The same order as walk_query_lines, joint list first and each joint's floor range before its
  // mixed range, but with the array addresses read once above.
  for (; joint != 0; joint = rt::read32(cpu, joint + coll_joint::next)) {
    if ((rt::read32(cpu, joint + coll_joint::flags) & coll_joint::jointOutOfBounds) != 0) continue;
    const u32 j = u32(i32(joint - joints) / i32(coll_joint::kSize));
    if (j == skip_joint || (only_joint != kNoLine && only_joint != j)) continue;
    const u32 desc = rt::read32(cpu, joint + coll_joint::desc);
    u32 l = lines + line::kSize * s16_word(rt::read16(cpu, desc + cd::floorRange + h::range_first));
    u32 count = s16_word(rt::read16(cpu, desc + cd::floorRange + h::range_count));
    u32 mixed = s16_word(rt::read16(cpu, desc + cd::mixedRange + h::range_count));
    for (u32 done = 0;; ++done, l += line::kSize) {
      // As in walk_query_lines, setting mixed to 0 makes sure the mixed range is entered once.
      if (i32(done) >= i32(count)) {
        if (mixed == 0) break;
        l = lines + line::kSize * s16_word(rt::read16(cpu, desc + cd::mixedRange + h::range_first));
        count = mixed;
        mixed = 0;
        done = 0;
      }
      test_line(l);
    }
  }
  if (was_checked == 0) call_guest_at_bl<a, at::mpUncheckBounding>(cpu);
  if (best_line != kNoLine && out != 0) {
    // The x of the reported point is held to the box, while y stays that of the vertex and is not
    // moved along the line.
    if (best_x > x1)
      best_x = x1;
    else if (best_x < x0)
      best_x = x0;
    store_f32(cpu, out + 0, best_x);
    store_f32(cpu, out + 4, best_y);
    store_f32(cpu, out + 8, f32_at(cpu, sda2_address(cpu, at::mpLib_K8)));
  }
  restore_nonvolatile(cpu, sp, 23, 60, 25, 96);
  r.gpr[3] = best_line;
}

// The nearest hit of the single-kind queries a mask selects (0x10: their
// remapping forms), the wall bits in the mask's own order.
void mpCheckMultiple(Cpu& cpu) {
  auto& r = cpu.regs;
  const f64 x0 = fpr(cpu, 1), y0 = fpr(cpu, 2), x1 = fpr(cpu, 3), y1 = fpr(cpu, 4);
  const u32 out_pos = r.gpr[3], out_line = r.gpr[4], out_flags = r.gpr[5], out_normal = r.gpr[6];
  // The low four bits of the mask choose the kinds and 0x10 the remapping forms.
  const u32 mask = r.gpr[7], skip_joint = r.gpr[8], only_joint = r.gpr[9];
  rt::Frame frame = rt::frame_enter(cpu, 200);
  const u32 sp = r.gpr[1];
  save_nonvolatile(cpu, sp, 22, 120, 27, 160);
  f64 best = f32_at(cpu, sda2_address(cpu, at::mpLib_box_start_high));
  u32 was_checked = 0;
  // Start as whatever r30 and r29 held. The values are written out only after a hit has replaced
  // them, but callees can see them earlier through sync.
  u32 best_line = r.gpr[30], best_flags = r.gpr[29];
  const auto sync = [&] {
    u32 g = 22;
    for (const u32 v : {out_pos, out_line, out_flags, out_normal, mask, skip_joint, only_joint}) r.gpr[g++] = v;
    r.gpr[29] = best_flags;
    r.gpr[30] = best_line;
    r.gpr[31] = was_checked;
    u32 f = 27;
    for (const f64 v : {x0, y0, x1, y1, best}) r.fpr[f++].ps0 = v;
  };
  sync();
  rt::call_guest(cpu, at::mpCheckedBounding, 0x80051F20);
  was_checked = r.gpr[3];
  // One check covers the queries below: each of them finds mpCheckedBounding nonzero and leaves
  // the marks alone.
  if (was_checked == 0) {
    sync();
    rt::call_guest(cpu, at::mpBoundingCheck2, 0x80051F3C);
  }
  const bool remap = (mask & 0x10) != 0;
  struct Kind {
    u32 bit, plain, remapped, plain_return, remapped_return;
  };
  // The last two columns are the return addresses of the eight call sites, one for each kind in
  // each form.
  constexpr Kind kKinds[] = {
      {0x1, at::mpCheckFloor, at::mpCheckFloorRemap, 0x80052208, 0x80051F8C},
      {0x2, at::mpCheckCeiling, at::mpCheckCeilingRemap, 0x80052298, 0x8005201C},
      {0x4, at::mpCheckLeftWall, at::mpCheckLeftWallRemap, 0x80052334, 0x800520B8},
      {0x8, at::mpCheckRightWall, at::mpCheckRightWallRemap, 0x800523D0, 0x80052154},
  };
  for (const Kind& kind : kKinds) {
    if ((mask & kind.bit) == 0) continue;
    const bool floor = kind.bit == 0x1;
    // The ninth argument of the floor query, its filter argument, passed in the frame.
    if (floor) rt::write32(cpu, sp + 8, 0);
    sync();
    set_args(cpu, {sp + 104, sp + 64, sp + 60, sp + 92});
    if (floor) {
      // The floor form needs a skipped line and a filter as well; -1 and 0 switch both off, and f5
      // supplies the y offset.
      set_args(cpu, {sp + 104, sp + 64, sp + 60, sp + 92, kNoLine, skip_joint, only_joint, 0});
      r.fpr[5].ps0 = f32_at(cpu, sda2_address(cpu, at::mpLib_K8));
    } else {
      set_args(cpu, {sp + 104, sp + 64, sp + 60, sp + 92, skip_joint, only_joint});
    }
    for (u32 n = 0; const f64 v : {x0, y0, x1, y1}) r.fpr[1 + n++].ps0 = v;
    rt::call_guest(cpu, remap ? kind.remapped : kind.plain, remap ? kind.remapped_return : kind.plain_return);
    if (r.gpr[3] == 0) continue;
    const f64 dx = ppc::fsubs(f32_at(cpu, sp + 104), x0), dy = ppc::fsubs(f32_at(cpu, sp + 108), y0);
    // The distance is worked out afresh as a plain square, so the negative ranks used within the
    // remapping queries do not carry over to the choice between kinds.
    const f64 d = ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy));
    // Floors are asked first, so a floor hit has nothing to be compared with and is taken as it
    // is.
    if (!floor && !(best > d)) continue;
    best = d;
    // Moves the point from +104 to +80 and the normal from +92 to +68, word by word in the guest's
    // order, before the next query can overwrite them.
    constexpr u32 kCopies[6][2] = {{104, 80}, {92, 68}, {108, 84}, {96, 72}, {112, 88}, {100, 76}};
    for (const auto& [from, to] : kCopies) rt::write32(cpu, sp + to, rt::read32(cpu, sp + from));
    best_line = rt::read32(cpu, sp + 64);
    best_flags = rt::read32(cpu, sp + 60);
  }
  if (was_checked == 0) {
    sync();
    rt::call_guest(cpu, at::mpUncheckBounding, 0x80052444);
  }
  u32 result = 0;
  // best still has its starting value when no query hit, and then the output addresses are left
  // untouched.
  if (best < f32_at(cpu, sda2_address(cpu, at::mpLib_box_start_high))) {
    if (out_pos != 0)
      for (u32 n = 0; n < 3; ++n) rt::write32(cpu, out_pos + 4 * n, rt::read32(cpu, sp + 80 + 4 * n));
    if (out_line != 0) rt::write32(cpu, out_line, best_line);
    if (out_flags != 0) rt::write32(cpu, out_flags, best_flags);
    if (out_normal != 0)
      for (u32 n = 0; n < 3; ++n) rt::write32(cpu, out_normal + 4 * n, rt::read32(cpu, sp + 68 + 4 * n));
    result = 1;
  }
  restore_nonvolatile(cpu, sp, 22, 120, 27, 160);
  r.gpr[3] = result;
}

template <u32 Function, u32 Mask>
void check_all(Cpu& cpu) {
  auto& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Makes room for the mask by moving the joint arguments one register up. The order matters: r8
  // has to reach r9 before r7 overwrites it.
  r.gpr[9] = r.gpr[8];
  r.gpr[8] = r.gpr[7];
  r.gpr[7] = Mask;
  call_guest_at_bl<Function, at::mpCheckMultiple>(cpu);
}

// 0x1F selects the four kinds in their remapping form, 0xF below the same kinds in their plain
// form.
void mpCheckAllRemap(Cpu& cpu) { check_all<at::mpCheckAllRemap, 0x1F>(cpu); }
void mpCheckAll(Cpu& cpu) { check_all<at::mpCheckAll, 0xF>(cpu); }

// Past the lines carrying one kind bit: the first line without it, or -1 at
// the chain's end or back at the start line.
template <u32 Function, u32 SourceLine, u32 KindBit, const Direction& Dir>
void line_past_kind(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  check_line_id<Function>(cpu, id, SourceLine);
  // The start line itself is not tested; the search begins with its neighbour.
  u32 r = step(cpu, id, Dir);
  u32 result = kNoLine;
  // Coming back to the start means the chain is a ring made of this kind throughout, which is
  // answered with -1 like an open end.
  for (u32 n = 0; n < kWalkBound && r != kNoLine && r != id; ++n) {
    if ((line_flags(cpu, r) & KindBit) == 0) {
      result = r;
      break;
    }
    r = step(cpu, r, Dir);
  }
  cpu.regs.gpr[3] = result;
}

// The functions differ in the source line for the report, the kind bit to get past and the
// direction.
void mpLineNextNonFloor(Cpu& cpu) { line_past_kind<at::mpLineNextNonFloor, 4139, line::kindFloor, kNext>(cpu); }
void mpLinePrevNonFloor(Cpu& cpu) { line_past_kind<at::mpLinePrevNonFloor, 4148, line::kindFloor, kPrev>(cpu); }
void mpLinePrevNonCeiling(Cpu& cpu) { line_past_kind<at::mpLinePrevNonCeiling, 4157, line::kindCeiling, kPrev>(cpu); }
void mpLineNextNonCeiling(Cpu& cpu) { line_past_kind<at::mpLineNextNonCeiling, 4166, line::kindCeiling, kNext>(cpu); }
void mpLineNextNonLeftWall(Cpu& cpu) {
  line_past_kind<at::mpLineNextNonLeftWall, 4175, line::kindLeftWall, kNext>(cpu);
}
void mpLinePrevNonLeftWall(Cpu& cpu) {
  line_past_kind<at::mpLinePrevNonLeftWall, 4184, line::kindLeftWall, kPrev>(cpu);
}
void mpLinePrevNonRightWall(Cpu& cpu) {
  line_past_kind<at::mpLinePrevNonRightWall, 4193, line::kindRightWall, kPrev>(cpu);
}
void mpLineNextNonRightWall(Cpu& cpu) {
  line_past_kind<at::mpLineNextNonRightWall, 4202, line::kindRightWall, kNext>(cpu);
}

// Over a run of one kind along the plain neighbours: the first line without
// the kind bit, or -1 at the chain's end.
template <u32 Function, u32 SourceLine, u32 KindBit, u32 Neighbour>
void run_skip(Cpu& cpu) {
  // Unlike line_past_kind this follows the stored plain links, so alternative neighbours at other
  // joints are not considered, nor is a return to the start looked for.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  check_line_id<Function>(cpu, id, SourceLine);
  u32 r = desc_line(cpu, line_desc(cpu, id), Neighbour);
  u32 result = kNoLine;
  // On a ring of one kind the bound ends the walk, and the result stays -1.
  for (u32 n = 0; n < kWalkBound && r != kNoLine; ++n) {
    if ((line_flags(cpu, r) & KindBit) == 0) {
      result = r;
      break;
    }
    r = desc_line(cpu, line_desc(cpu, r), Neighbour);
  }
  cpu.regs.gpr[3] = result;
}

// Along a run of one kind by steps: the first line reached as its
// predecessor's alternative neighbour, or -1 when the run or chain ends first.
template <u32 Function, u32 SourceLine, u32 KindBit, const Direction& Dir>
void run_crossing(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 a = cpu.regs.gpr[3];
  check_line_id<Function>(cpu, a, SourceLine);
  u32 r = step(cpu, a, Dir);
  u32 result = kNoLine;
  for (u32 n = 0; n < kWalkBound && r != kNoLine; ++n) {
    // The kind is tested before the link, so an alternative neighbour of another kind ends the run
    // and is not returned.
    if ((line_flags(cpu, r) & KindBit) == 0) break;
    // step does not say which link it took, so the line reached is compared with the alternative
    // field of the line it came from.
    if (r == desc_line(cpu, line_desc(cpu, a), Dir.alternative)) {
      result = r;
      break;
    }
    // a stays one line behind r, since the test above needs the predecessor's descriptor.
    a = r;
    r = step(cpu, r, Dir);
  }
  cpu.regs.gpr[3] = result;
}

// The first of each pair looks to the right: next for floors, which run rightwards, and prev for
// ceilings, which run leftwards.
void mpLib_80053394_Floor(Cpu& cpu) { run_skip<at::mpLib_80053394_Floor, 4252, line::kindFloor, ld::next>(cpu); }
void mpLib_80053448_Floor(Cpu& cpu) { run_skip<at::mpLib_80053448_Floor, 4261, line::kindFloor, ld::prev>(cpu); }
void mpLib_800534FC_Floor(Cpu& cpu) { run_crossing<at::mpLib_800534FC_Floor, 4272, line::kindFloor, kNext>(cpu); }
void mpLib_800536CC_Floor(Cpu& cpu) { run_crossing<at::mpLib_800536CC_Floor, 4293, line::kindFloor, kPrev>(cpu); }
void mpLib_8005389C_Ceiling(Cpu& cpu) { run_skip<at::mpLib_8005389C_Ceiling, 4314, line::kindCeiling, ld::prev>(cpu); }
void mpLib_80053950_Ceiling(Cpu& cpu) { run_skip<at::mpLib_80053950_Ceiling, 4323, line::kindCeiling, ld::next>(cpu); }
void mpLib_80053A04_Ceiling(Cpu& cpu) { run_crossing<at::mpLib_80053A04_Ceiling, 4334, line::kindCeiling, kPrev>(cpu); }
void mpLib_80053BD4_Ceiling(Cpu& cpu) { run_crossing<at::mpLib_80053BD4_Ceiling, 4355, line::kindCeiling, kNext>(cpu); }

// The outer end point of a floor run along the plain neighbours.
template <u32 Function, u32 FirstLine, u32 SecondLine, u32 Neighbour, u32 End>
void floor_run_end(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 id = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  check_line_id<Function, 0>(cpu, id, FirstLine);
  for (u32 n = 0; n < kWalkBound; ++n) {
    const u32 next = desc_line(cpu, line_desc(cpu, id), Neighbour);
    // The last line still carrying the floor bit is kept in id; a start line that is no floor is
    // not turned away here.
    if (next == kNoLine || (line_flags(cpu, next) & line::kindFloor) == 0) break;
    id = next;
  }
  // Checked a second time under its own source line number, as the guest checks the id anew when
  // it reads the end point.
  check_line_id<Function, 1>(cpu, id, SecondLine);
  write_end_point(cpu, id, End, out);
}

// Rightwards the outer end is vtx1, leftwards in the next function it is vtx0.
void mpLib_80053DA4_Floor(Cpu& cpu) { floor_run_end<at::mpLib_80053DA4_Floor, 4428, 4433, ld::next, ld::vtx1>(cpu); }
void mpLib_80053ECC_Floor(Cpu& cpu) { floor_run_end<at::mpLib_80053ECC_Floor, 4448, 4453, ld::prev, ld::vtx0>(cpu); }

// The far end point of the run of lines of the start line's kind, the line
// being walked kept in the frame word at +8 as the guest keeps it.
template <u32 Function, u32 SourceLine, const Direction& Dir>
void chain_end(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 id = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 walk = frame.locals();
  check_line_id<Function>(cpu, id, SourceLine);
  rt::write32(cpu, walk, id);
  // The run is compared on all kind bits and not on a single one, so the function serves the four
  // kinds.
  const u32 kind = line_flags(cpu, id) & line::kindMask;
  u32 last = id;
  for (u32 n = 0; n < kWalkBound; ++n) {
    // last trails the walk by one line and is the line whose end point is reported when the next
    // one does not belong.
    last = rt::read32(cpu, walk);
    const u32 next = step(cpu, last, Dir);
    rt::write32(cpu, walk, next);
    if (next == kNoLine || (line_flags(cpu, next) & line::kindMask) != kind) break;
  }
  // The end through which the walk would have left the last line is the outermost point of the
  // run.
  write_end_point(cpu, last, Dir.near_end, out);
}

// Floors run rightwards, so right is next and left is prev. The ceiling functions below use the
// opposite pairing.
void mpFloorGetRight(Cpu& cpu) { chain_end<at::mpFloorGetRight, 4465, kNext>(cpu); }
void mpFloorGetLeft(Cpu& cpu) { chain_end<at::mpFloorGetLeft, 4474, kPrev>(cpu); }
void mpCeilingGetRight(Cpu& cpu) { chain_end<at::mpCeilingGetRight, 4483, kPrev>(cpu); }
void mpCeilingGetLeft(Cpu& cpu) { chain_end<at::mpCeilingGetLeft, 4492, kNext>(cpu); }
// Left walls run upwards and reach their top by next; right walls run downwards and reach it by
// prev.
void mpLeftWallGetTop(Cpu& cpu) { chain_end<at::mpLeftWallGetTop, 4501, kNext>(cpu); }
void mpLeftWallGetBottom(Cpu& cpu) { chain_end<at::mpLeftWallGetBottom, 4510, kPrev>(cpu); }
void mpRightWallGetTop(Cpu& cpu) { chain_end<at::mpRightWallGetTop, 4519, kPrev>(cpu); }
void mpRightWallGetBottom(Cpu& cpu) { chain_end<at::mpRightWallGetBottom, 4528, kNext>(cpu); }

template <u32 Function, u32 SourceLine, u32 End>
void line_end_point(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  // The id is checked first, then the position is copied with z set to 0.
  check_line_id<Function>(cpu, id, SourceLine);
  write_end_point(cpu, id, End, out);
}

void mpLineGetV1Pos(Cpu& cpu) { line_end_point<at::mpLineGetV1Pos, 4540, ld::vtx1>(cpu); }
void mpLineGetV0Pos(Cpu& cpu) { line_end_point<at::mpLineGetV0Pos, 4555, ld::vtx0>(cpu); }

// Returns the kind bits as a mask, not as a number from 0 to 3, taken from the live flags that
// mpJointUpdateDynamics rewrites.
void mpLineGetKind(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  check_line_id<at::mpLineGetKind>(cpu, id, 4573);
  cpu.regs.gpr[3] = line_flags(cpu, id) & line::kindMask;
}

// Returns the attribute halfword of the descriptor. This is a different value from the flags word
// of the line record, which holds kind, enabled and hidden.
void mpLineGetFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  check_line_id<at::mpLineGetFlags>(cpu, id, 4583);
  cpu.regs.gpr[3] = rt::read16(cpu, line_desc(cpu, id) + ld::attributes);
}

// Replaces the low byte of a line's attribute halfword; the value is not masked.
void mpLib_80054D68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 id = cpu.regs.gpr[3];
  const u32 value = cpu.regs.gpr[4];
  check_line_id<at::mpLib_80054D68>(cpu, id, 4595);
  const u32 attributes = line_desc(cpu, id) + ld::attributes;
  // Attributes 0x0204 with the value 0x12 become 0x0212. A value of 0x112 would also set bit 0x100
  // and give 0x0312.
  rt::write16(cpu, attributes, u16((rt::read16(cpu, attributes) & 0xFF00) | value));
}

// The line's normal: its direction from vtx0 to vtx1 turned a quarter turn
// counter-clockwise, scaled to unit length in place.
void mpLineGetNormal(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 id = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  check_line_id<at::mpLineGetNormal>(cpu, id, 4609);
  const u32 k = line_desc(cpu, id);
  const u32 p0 = vertex(cpu, rt::read16(cpu, k + ld::vtx0));
  const u32 p1 = vertex(cpu, rt::read16(cpu, k + ld::vtx1));
  // For a line (0,0)-(3,4) this gives (-4, 3), which is scaled to (-0.8, 0.6).
  const f64 nx = ppc::fneg(ppc::fsubs(f32_at(cpu, p1 + vtx::y), f32_at(cpu, p0 + vtx::y)));
  const f64 ny = ppc::fsubs(f32_at(cpu, p1 + vtx::x), f32_at(cpu, p0 + vtx::x));
  store_f32(cpu, out + 0, nx);
  store_f32(cpu, out + 4, ny);
  rt::write32(cpu, out + 8, 0);
  call_args<at::mpLineGetNormal, at::PSVECNormalize>(cpu, out, out);
  // The output address is returned too, so a caller can use the call as an expression.
  cpu.regs.gpr[3] = out;
}

// Whether a line is usable; an id out of range halts the game after the report.
void mpLib_80054ED8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 id = cpu.regs.gpr[3];
  // No line is a valid question here and is answered with 0, in contrast to the functions that use
  // check_line_id.
  if (id == kNoLine) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Any other negative id is out of range too and takes the same way as one beyond the last line.
  if (i32(id) < 0 || i32(id) >= i32(line_count(cpu))) {
    clear_float_args_flag(cpu);
    call_args<at::mpLib_80054ED8, at::OSReport>(cpu, at::mpLib_bad_line_format, at::mpLib_file_name, 4636, id);
    vozaz("mpLib_80054ED8: the game halted on a bad line id");
  }
  if ((line_flags(cpu, id) & line::lineEnabled) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Usable means enabled and not hidden.
  cpu.regs.gpr[3] = (line_flags(cpu, id) & line::lineHidden) == 0 ? 1 : 0;
}

// Whether two lines lie on one chain of lines of the first one's kind.
void mpLinesConnected(Cpu& cpu) {
  auto& r = cpu.regs;
  const u32 a = r.gpr[3], b = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sp = r.gpr[1];
  rt::write32(cpu, sp + 20, r.gpr[31]);
  rt::write32(cpu, sp + 16, r.gpr[30]);
  // The guest holds the two ids in r30 and r31 during its checks, so callees find them there. The
  // caller's values are put back before returning.
  const u32 saved30 = r.gpr[30], saved31 = r.gpr[31];
  r.gpr[31] = b;
  r.gpr[30] = a;
  check_line_id<at::mpLinesConnected, 0>(cpu, a, 4656);
  r.gpr[31] = b;
  r.gpr[30] = a;
  check_line_id<at::mpLinesConnected, 1>(cpu, b, 4657);
  u32 result = 0;
  // A line is connected to itself without looking at its flags.
  if (a == b) {
    result = 1;
  } else {
    const u32 kind = line_flags(cpu, a) & line::kindMask;
    for (const Direction* dir : {&kNext, &kPrev}) {
      // The chain is searched forwards and then backwards, with the join distance K7.
      u32 n = step(cpu, a, *dir, k(cpu, at::mpLib_K7));
      for (u32 steps = 0; steps < kWalkBound && n != kNoLine; ++steps) {
        // The kind bits have to be equal as a whole. Reaching b through a line of another kind
        // does not count.
        if ((line_flags(cpu, n) & line::kindMask) != kind) break;
        if (n == b) {
          result = 1;
          break;
        }
        n = step(cpu, n, *dir, k(cpu, at::mpLib_K7));
      }
      if (result != 0) break;
    }
  }
  r.gpr[30] = saved30;
  r.gpr[31] = saved31;
  r.gpr[3] = result;
}

// Hooks a collision joint up to the count-th scene joint after the root's
// first child in a pre-order walk that skips the children of instance joints.
void mpLib_800552B0(Cpu& cpu) {
  namespace jobj = tul_jobj;
  const u32 joint = cpu.regs.gpr[3];
  const u32 root = cpu.regs.gpr[4];
  const u32 count = cpu.regs.gpr[5];
  // Without a root or without a child under it nothing is attached, and the joint keeps the
  // pointer it had.
  u32 d = root == 0 ? 0 : rt::read32(cpu, root + jobj::child);
  if (d != 0 && count != 0) {
    for (u32 i = 0;;) {
      // The child pointer of an instance joint leads into a tree shared with another place, so it
      // is not followed.
      const u32 child =
          (rt::read32(cpu, d + jobj::flags) & jobj::JObjFlagInstance) == 0 ? rt::read32(cpu, d + jobj::child) : 0;
      if (child != 0) {
        d = child;
      } else if (const u32 sibling = rt::read32(cpu, d + jobj::next); sibling != 0) {
        d = sibling;
      } else {
        // Neither child nor sibling: climbs until an ancestor has a sibling. The climb ends where
        // the parent links end and is not stopped at root.
        u32 p = rt::read32(cpu, d + jobj::parent);
        while (p != 0 && rt::read32(cpu, p + jobj::next) == 0) p = rt::read32(cpu, p + jobj::parent);
        // The tree has fewer joints than count asks for; the collision joint is left as it was.
        if (p == 0) return;
        d = rt::read32(cpu, p + jobj::next);
      }
      // count is the number of steps made from the first child, so 0 gives that child itself and 1
      // the joint after it.
      if (++i == count) break;
    }
  }
  if (d != 0) rt::write32(cpu, rt::read32(cpu, sc::groundCollJoint) + coll_joint::kSize * joint + coll_joint::jobj, d);
}

void update_word(Cpu& cpu, u32 addr, u32 set, u32 clear) {
  // Bits are set before others are cleared, so a bit named in both masks ends up cleared.
  rt::write32(cpu, addr, (rt::read32(cpu, addr) | set) & ~clear);
}

// Sets or clears bits of every line of a joint's five ranges, left walls before right walls.
void joint_lines_update(Cpu& cpu, u32 joint, u32 set, u32 clear) {
  namespace cd = coll_joint_desc;
  for (const u32 range : {cd::floorRange, cd::ceilingRange, cd::leftWallRange, cd::rightWallRange, cd::mixedRange}) {
    const i32 count = i32(joint_desc_s16(cpu, joint, range + stage_coll_header::range_count));
    const u32 lines = rt::read32(cpu, sc::groundCollLine);
    const u32 first = joint_desc_s16(cpu, joint, range + stage_coll_header::range_first);
    // Changes the record's flags word and leaves the descriptor as loaded.
    for (i32 i = 0; i < count; ++i) update_word(cpu, lines + line::kSize * (first + u32(i)) + line::flags, set, clear);
  }
}

// The joint's current vertex positions become its previous ones.
void snapshot_vertices(Cpu& cpu, u32 joint) {
  // The joint's vertices are one continuous run in the array, given by its first index and count.
  const u32 count_field = rt::read32(cpu, joint + coll_joint::desc) + coll_joint_desc::vtxCount;
  const i32 count = i16(rt::read16(cpu, count_field));
  const u32 vertices = rt::read32(cpu, sc::groundCollVtx);
  const u32 first = joint_desc_s16(cpu, joint, coll_joint_desc::firstVtx);
  for (i32 i = 0; i < count; ++i) {
    const u32 v = vertices + vtx::kSize * (first + u32(i));
    // After this the old and new place of each of the joint's lines coincide, so remapping moves a
    // point by nothing.
    store_f32(cpu, v + vtx::prevX, f32_at(cpu, v + vtx::x));
    store_f32(cpu, v + vtx::prevY, f32_at(cpu, v + vtx::y));
  }
}

// The mark is read and cleared by mpLib_80058614_Floor, which works out its box again when it
// finds one.
void mark_joint_changed(Cpu& cpu, u32 joint) {
  rt::write8(cpu, joint + coll_joint::stateBits,
             u8(rt::read8(cpu, joint + coll_joint::stateBits) | coll_joint::stateChanged));
}

// Marks joint and lines only. The islands are not updated here, so a caller that needs them to
// follow has to refresh them, as mpLib_80055E9C does.
void mpJointHide(Cpu& cpu) {
  const u32 joint = joint_record(cpu, cpu.regs.gpr[3]);
  update_word(cpu, joint + coll_joint::flags, coll_joint::jointHidden, 0);
  joint_lines_update(cpu, joint, line::lineHidden, 0);
}

// Shows a joint again; its vertices start with no displacement.
void mpJointUnhide(Cpu& cpu) {
  const u32 joint = joint_record(cpu, cpu.regs.gpr[3]);
  // The joint's flag goes first, then its lines; the position snapshot keeps a joint that moved
  // while hidden from carrying points along when it reappears.
  update_word(cpu, joint + coll_joint::flags, 0, coll_joint::jointHidden);
  joint_lines_update(cpu, joint, 0, line::lineHidden);
  snapshot_vertices(cpu, joint);
}

// The island update of a joint's vertex run.
template <u32 Function>
void update_joint_islands(Cpu& cpu, u32 index, u32 joint, u32 moving) {
  // The island code works on vertex numbers, so it gets the joint's vertex run along with the
  // index, and moving as 1 or 0.
  const u32 first = joint_desc_s16(cpu, joint, coll_joint_desc::firstVtx);
  const u32 count = joint_desc_s16(cpu, joint, coll_joint_desc::vtxCount);
  call_args<Function, at::mpIsland_8005B334>(cpu, index, first, count, moving);
}

// The joint moves with its islands only when it is in the list and neither
// hidden nor kept out of the islands.
u32 joint_island_moving(Cpu& cpu, u32 joint) {
  // The flags are read after any change the caller made, so a flag has to be written before this
  // is asked.
  if ((rt::read32(cpu, joint + coll_joint::flags) & (coll_joint::jointHidden | coll_joint::jointNoIsland)) != 0)
    return 0;
  return (rt::read32(cpu, joint + coll_joint::flags) >> 16) & 1;
}

template <u32 Function>
void refresh_joint_islands(Cpu& cpu, u32 index, u32 joints) {
  // The array address is passed in by the caller, which read it before its other calls.
  const u32 joint = joints + coll_joint::kSize * index;
  update_joint_islands<Function>(cpu, index, joint, joint_island_moving(cpu, joint));
}

// Re-derives the kind of every line of a joint's mixed range from its slope;
// marked lines of an enabled joint are enabled exactly while they are floors.
void mpJointUpdateDynamics(Cpu& cpu) {
  // The tangent of 60 degrees. A line going right is a floor up to that slope; 1 across and 2 up
  // gives 2 and is a left wall, 2 across and 1 up gives 0.5 and is a floor.
  constexpr f64 kFloorLimit = 1.7320508368950045;
  // The tangent of 30 degrees. A line going left is a ceiling only while it is this flat; 2 to the
  // left and 1 up gives -0.5 and is a ceiling, 1 to the left and 1 up gives -1 and is a left wall.
  constexpr f64 kCeilingLimit = 0.577350295784245;
  constexpr u8 kReflagMark = 0x04;   // high byte of the attributes
  constexpr u32 kReflagged = 0x100;  // set on the line and in its attributes
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 joint = joint_record(cpu, cpu.regs.gpr[3]);
  const i32 count = i32(joint_desc_s16(cpu, joint, coll_joint_desc::mixedRange + stage_coll_header::range_count));
  const u32 first = joint_desc_s16(cpu, joint, coll_joint_desc::mixedRange + stage_coll_header::range_first);
  // Serves as the kind of a line without length, which has no direction of its own.
  u32 previous = 0;
  for (i32 i = 0; i < count; ++i) {
    const u32 l = line_record(cpu, first + u32(i));
    const u32 kd = rt::read32(cpu, l + line::desc);
    const u32 a = vertex(cpu, rt::read16(cpu, kd + ld::vtx0)), b = vertex(cpu, rt::read16(cpu, kd + ld::vtx1));
    const f64 dx = ppc::fsubs(f32_at(cpu, b + vtx::x), f32_at(cpu, a + vtx::x));
    const f64 dy = ppc::fsubs(f32_at(cpu, b + vtx::y), f32_at(cpu, a + vtx::y));
    u32 kind;
    // The sign of dx separates floors from ceilings, because a line's open side is on the left of
    // its direction.
    if (dx > 0.0) {
      const f64 q = ppc::fdivs(dy, dx);
      kind = q > kFloorLimit ? line::kindLeftWall : q < -kFloorLimit ? line::kindRightWall : line::kindFloor;
    } else if (dx < 0.0) {
      const f64 q = ppc::fdivs(dy, dx);
      kind = q > kCeilingLimit ? line::kindRightWall : q < -kCeilingLimit ? line::kindLeftWall : line::kindCeiling;
    } else if (dy > 0.0) {
      // Vertical lines are decided by direction alone, which avoids dividing by zero: upwards is a
      // left wall, downwards a right wall.
      kind = line::kindLeftWall;
    } else if (dy < 0.0) {
      kind = line::kindRightWall;
    } else {
      call_args<at::mpJointUpdateDynamics, at::__assert>(cpu, at::mpLib_file_name, 4884, at::mpLib_bad_line_expression);
      // If the assertion returns, the line gets the kind of the one before it, or no kind when it
      // is the first.
      kind = previous;
    }
    // Exactly one kind bit remains set and the line's other flags are kept.
    rt::write32(cpu, l + line::flags, (rt::read32(cpu, l + line::flags) & ~line::kindMask) | kind);
    previous = kind;
    if ((rt::read32(cpu, joint + coll_joint::flags) & coll_joint::jointEnabled) == 0) continue;
    // Reads the first byte of the halfword, its high byte in the guest's big-endian order, so the
    // mark is 0x0400 in the attributes.
    if ((rt::read8(cpu, kd + ld::attributes) & kReflagMark) == 0) continue;
    // A marked line is switched on while it can be stood on and off when it has turned into a wall
    // or ceiling. Bit 0x100, once set, is not taken back here.
    if ((kind & line::kindFloor) != 0) {
      update_word(cpu, l + line::flags, line::lineEnabled | kReflagged, 0);
      rt::write16(cpu, kd + ld::attributes, u16(rt::read16(cpu, kd + ld::attributes) | kReflagged));
    } else {
      update_word(cpu, l + line::flags, 0, line::lineEnabled);
    }
  }
}

void mpLib_80055E24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 index = cpu.regs.gpr[3];
  const u32 joints = rt::read32(cpu, sc::groundCollJoint);
  // The kinds have to be settled first, since the joint's islands are built from mixed lines
  // chosen by kind.
  call_args<at::mpLib_80055E24, at::mpJointUpdateDynamics>(cpu, index);
  refresh_joint_islands<at::mpLib_80055E24>(cpu, index, joints);
}

// Places a joint's vertices by its scene joint's world matrix once per frame,
// with its box, flags, line kinds, hiding and islands following.
void mpLib_80055E9C(Cpu& cpu) {
  namespace cj = coll_joint;
  namespace cd = coll_joint_desc;
  namespace jo = tul_jobj;
  constexpr u32 a = at::mpLib_80055E9C;
  // Tested in the flags of the scene joint, not in those of the collision joint.
  constexpr u32 kHiddenJObj = 0x10;
  constexpr u32 kMatrixSub = 0x40, kNoMatrixSub = 0x00800000;
  auto& r = cpu.regs;
  const u32 index = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 sp = r.gpr[1];
  store_f64(cpu, sp + 104, fpr(cpu, 31));
  store_f64(cpu, sp + 96, fpr(cpu, 30));
  for (u32 n = 25; n <= 31; ++n) rt::write32(cpu, sp + 68 + 4 * (n - 25), r.gpr[n]);
  const auto finish = [&] {
    for (u32 n = 25; n <= 31; ++n) r.gpr[n] = rt::read32(cpu, sp + 68 + 4 * (n - 25));
    r.fpr[31].ps0 = f64_at(cpu, sp + 104);
    r.fpr[30].ps0 = f64_at(cpu, sp + 96);
  };
  const u32 counter = rt::read32(cpu, at::mpColl_804D64AC);
  const u32 joint = rt::read32(cpu, sc::groundCollJoint) + cj::kSize * index;
  const u32 vertices = rt::read32(cpu, sc::groundCollVtx);
  // Advanced at each call. The debug drawing compares the counter with the stamp in a collision
  // record to tell whether that record is current.
  rt::write32(cpu, at::mpColl_804D64AC, counter + 1);
  const auto vertex_at = [&](i32 i) {
    return vertices + vtx::kSize * (joint_desc_s16(cpu, joint, cd::firstVtx) + u32(i));
  };
  // The count is read again in each loop pass, since the descriptor is reached through guest
  // memory.
  const auto vertex_count = [&] { return i32(joint_desc_s16(cpu, joint, cd::vtxCount)); };
  for (i32 i = 0; i < vertex_count(); ++i) {
    const u32 v = vertex_at(i);
    // The present position becomes the previous one before anything else is decided. A joint that
    // is then left alone has no displacement for the following queries.
    rt::write32(cpu, v + vtx::prevX, rt::read32(cpu, v + vtx::x));
    rt::write32(cpu, v + vtx::prevY, rt::read32(cpu, v + vtx::y));
  }
  const u32 jobj = rt::read32(cpu, joint + cj::jobj);
  // A collision joint without a scene joint stays where it is.
  if (jobj == 0) return finish();
  const auto refresh_islands = [&] {
    const u32 flags = rt::read32(cpu, joint + cj::flags);
    const u32 moving = (flags & (cj::jointHidden | cj::jointNoIsland)) == 0 && (flags & cj::jointEnabled) != 0 ? 1 : 0;
    update_joint_islands<a>(cpu, index, joint, moving);
  };
  if ((call_args<a, at::TUL_JObjGetFlags>(cpu, jobj) & kHiddenJObj) != 0) {
    // Already hidden, so lines and islands have been dealt with at an earlier call.
    if ((rt::read32(cpu, joint + cj::flags) & cj::jointHidden) != 0) return finish();
    call_args<a, at::mpJointHide>(cpu, index);
    // Comes after the hiding, because the value for moving is taken from the flags just set.
    refresh_islands();
    return finish();
  }
  mark_joint_changed(cpu, joint);
  u32 unmoved = 0;
  const u32 jflags = rt::read32(cpu, jobj + jo::flags);
  // The extra matrix set-up is made only when the scene joint's flags ask for it and do not forbid
  // it, and before the matrix is read below.
  if ((jflags & kNoMatrixSub) == 0 && (jflags & kMatrixSub) != 0) call_args<a, at::TUL_JObjSetupMatrixSub>(cpu, jobj);
  call_args<a, at::TUL_JObjSetupMatrix, 0>(cpu, jobj);
  const u32 m = jobj + jo::mtx;
  const auto element = [&](u32 row, u32 col) { return f32_at(cpu, m + 16 * row + 4 * col); };
  const f64 zero = f32_at(cpu, sda2_address(cpu, at::mpLib_K8));
  const auto margin = [&] { return f32_at(cpu, sda2_address(cpu, at::mpLib_box_margin)); };
  const auto desc_f = [&](u32 field) { return f32_at(cpu, rt::read32(cpu, joint + cj::desc) + field); };
  bool stopped = false;
  // Three equal diagonal elements are taken as a uniform scale without rotation. A turn about z
  // has the cosine in the first two and the full scale in the third, so it takes the other branch.
  if (element(0, 0) == element(1, 1) && element(0, 0) == element(2, 2)) {
    const f64 s = element(0, 0), tx = element(0, 3), ty = element(1, 3);
    for (i32 i = 0; i < vertex_count(); ++i) {
      const u32 v = vertex_at(i);
      // Position = base * scale + translation. A base x of 10 with scale 2 and translation 5 gives
      // 25.
      store_f32(cpu, v + vtx::x, ppc::fmadds(f32_at(cpu, v + vtx::baseX), s, tx));
      store_f32(cpu, v + vtx::y, ppc::fmadds(f32_at(cpu, v + vtx::baseY), s, ty));
    }
    // The box comes from the descriptor's corners by the same formula and is then moved outwards
    // by the margin. With a positive scale the low corner stays the low one, so no sorting is
    // needed.
    store_f32(cpu, joint + cj::minX, ppc::fsubs(ppc::fmadds(desc_f(cd::minX), s, tx), margin()));
    store_f32(cpu, joint + cj::minY, ppc::fsubs(ppc::fmadds(desc_f(cd::minY), s, ty), margin()));
    store_f32(cpu, joint + cj::maxX, ppc::fadds(margin(), ppc::fmadds(desc_f(cd::maxX), s, tx)));
    store_f32(cpu, joint + cj::maxY, ppc::fadds(margin(), ppc::fmadds(desc_f(cd::maxY), s, ty)));
    update_word(cpu, joint + cj::flags, cj::jointB8, 0);
  } else {
    // `site` numbers the transform's call among the function's five.
    const auto transform = [&](f64 x, f64 y, u32 site) {
      // The vector is transformed in place in the frame, with z set to the constant zero.
      store_f32(cpu, sp + 40, x);
      store_f32(cpu, sp + 44, y);
      store_f32(cpu, sp + 48, zero);
      set_args(cpu, {m, sp + 40, sp + 40});
      rt::call_guest(cpu, at::PSMTXMultVec, return_after_bl_number<a, at::PSMTXMultVec, 5>(cpu, site));
      return std::pair{f32_at(cpu, sp + 40), f32_at(cpu, sp + 44)};
    };
    for (i32 i = 0; i < vertex_count(); ++i) {
      const u32 v = vertex_at(i);
      const auto [x, y] = transform(f32_at(cpu, v + vtx::baseX), f32_at(cpu, v + vtx::baseY), 0);
      store_f32(cpu, v + vtx::x, x);
      store_f32(cpu, v + vtx::y, y);
      // With the switch on, a second vertex found exactly where it was is taken as proof that the
      // joint did not move. The remaining vertices, the box and the line kinds are then left as
      // they are.
      if (rt::read32(cpu, at::mpLib_804D64CC) != 0 && f32_at(cpu, v + vtx::x) == f32_at(cpu, v + vtx::prevX) &&
          f32_at(cpu, v + vtx::y) == f32_at(cpu, v + vtx::prevY) && ++unmoved > 1) {
        stopped = true;
        break;
      }
    }
    if (!stopped) {
      call_args<a, at::TUL_JObjSetupMatrix, 1>(cpu, jobj);
      constexpr u32 kOffDiagonal[6][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
      // A nonzero element off the diagonal means rotation or shear. It is noted in jointB9, and
      // one such element settles the matter.
      for (const auto& [row, col] : kOffDiagonal)
        if (!(element(row, col) == zero)) {
          update_word(cpu, joint + cj::flags, cj::jointB9, 0);
          break;
        }
      update_word(cpu, joint + cj::flags, cj::jointB8, 0);
      // The third byte of the flags word in big-endian order, so the test is for 0x400 in the
      // word. A joint with this bit keeps its box.
      if ((rt::read8(cpu, joint + cj::flags + 2) & 0x04) == 0) {
        // The two corners are stored as they come out of the transform and may be in the wrong
        // order until the block below has sorted them.
        const auto c1 = transform(desc_f(cd::minX), desc_f(cd::minY), 1);
        store_f32(cpu, joint + cj::minX, c1.first);
        store_f32(cpu, joint + cj::minY, c1.second);
        const auto c2 = transform(desc_f(cd::maxX), desc_f(cd::maxY), 2);
        store_f32(cpu, joint + cj::maxX, c2.first);
        store_f32(cpu, joint + cj::maxY, c2.second);
        // Bit 0x200 of the word. Under rotation the extremes can lie at the other two corners, so
        // these are transformed as well.
        if ((rt::read8(cpu, joint + cj::flags + 2) & 0x02) != 0) {
          const auto c3 = transform(desc_f(cd::maxX), desc_f(cd::minY), 3);
          const auto c4 = transform(desc_f(cd::minX), desc_f(cd::maxY), 4);
          // On entry the min field holds v1 and the max field v2. The first test compares v1 with
          // v2, the later ones work on the stored value, so each field ends up with the extreme of
          // the four.
          const auto order = [&](u32 min_field, u32 max_field, f64 v1, f64 v2, f64 v3, f64 v4) {
            if (v1 > v2) store_f32(cpu, joint + min_field, v2);
            if (f32_at(cpu, joint + min_field) > v3) store_f32(cpu, joint + min_field, v3);
            if (f32_at(cpu, joint + min_field) > v4) store_f32(cpu, joint + min_field, v4);
            if (f32_at(cpu, joint + max_field) < v1) store_f32(cpu, joint + max_field, v1);
            if (f32_at(cpu, joint + max_field) < v3) store_f32(cpu, joint + max_field, v3);
            if (f32_at(cpu, joint + max_field) < v4) store_f32(cpu, joint + max_field, v4);
          };
          order(cj::minX, cj::maxX, c1.first, c2.first, c3.first, c4.first);
          order(cj::minY, cj::maxY, c1.second, c2.second, c3.second, c4.second);
        }
        // The margin is applied after sorting; earlier it would widen one corner and narrow
        // another.
        store_f32(cpu, joint + cj::minX, ppc::fsubs(f32_at(cpu, joint + cj::minX), margin()));
        store_f32(cpu, joint + cj::maxX, ppc::fadds(f32_at(cpu, joint + cj::maxX), margin()));
        store_f32(cpu, joint + cj::minY, ppc::fsubs(f32_at(cpu, joint + cj::minY), margin()));
        store_f32(cpu, joint + cj::maxY, ppc::fadds(f32_at(cpu, joint + cj::maxY), margin()));
      }
    }
  }
  // Needs the new vertex positions, as the kinds follow from the slopes.
  if (!stopped) call_args<a, at::mpJointUpdateDynamics>(cpu, index);
  // The scene joint is visible again. Unhiding also takes a snapshot of the vertices just placed,
  // so the joint comes back without displacement.
  if ((rt::read32(cpu, joint + cj::flags) & cj::jointHidden) != 0) call_args<a, at::mpJointUnhide>(cpu, index);
  // Runs last, when positions, kinds and the hidden flag are final.
  refresh_islands();
  finish();
}

// Widens a joint's box to hold every vertex with a margin.
void mpJointUpdateBounding(Cpu& cpu) {
  namespace cj = coll_joint;
  constexpr f64 kMargin = 30.0;
  // The box is only widened from its present values. To shrink it the caller has to reset it
  // first.
  const u32 joint = joint_record(cpu, cpu.regs.gpr[3]);
  const u32 vertices = rt::read32(cpu, sc::groundCollVtx);
  const i32 count = i32(joint_desc_s16(cpu, joint, coll_joint_desc::vtxCount));
  const u32 first = joint_desc_s16(cpu, joint, coll_joint_desc::firstVtx);
  for (i32 i = 0; i < count; ++i) {
    const u32 v = vertices + vtx::kSize * (first + u32(i));
    const auto widen = [&](u32 field, u32 coordinate, bool is_min) {
      const f64 c = f32_at(cpu, v + coordinate);
      const f64 bound = is_min ? ppc::fsubs(c, kMargin) : ppc::fadds(kMargin, c);
      const f64 stored = f32_at(cpu, joint + field);
      // A vertex at x 100 makes sure that minX is at most 70 and maxX at least 130.
      if (is_min ? stored > bound : stored < bound) store_f32(cpu, joint + field, bound);
    };
    widen(cj::minX, vtx::x, true);
    widen(cj::maxX, vtx::x, false);
    widen(cj::minY, vtx::y, true);
    widen(cj::maxY, vtx::y, false);
  }
}

// Refreshes the islands from the joint's present state, without moving vertices or changing line
// kinds.
void mpLib_8005667C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 index = cpu.regs.gpr[3];
  refresh_joint_islands<at::mpLib_8005667C>(cpu, index, rt::read32(cpu, sc::groundCollJoint));
}

// Gives the current position, not the previous one, in two separate output words.
void mpVtxGetPos(Cpu& cpu) {
  const u32 v = vertex(cpu, cpu.regs.gpr[3]);
  store_f32(cpu, cpu.regs.gpr[4], f32_at(cpu, v + vtx::x));
  store_f32(cpu, cpu.regs.gpr[5], f32_at(cpu, v + vtx::y));
}

// The new position is rounded to single on its way into the record.
void set_vertex_position(Cpu& cpu, u32 index, f64 x, f64 y) {
  // The previous position is left alone, so the change counts as motion for the remapping queries
  // until the next snapshot.
  const u32 v = vertex(cpu, index);
  store_f32(cpu, v + vtx::x, float_argument(x));
  store_f32(cpu, v + vtx::y, float_argument(y));
}

void mpVtxSetPos(Cpu& cpu) { set_vertex_position(cpu, cpu.regs.gpr[3], fpr(cpu, 1), fpr(cpu, 2)); }

void mpLineSetPos(Cpu& cpu) {
  const u32 l = line_record(cpu, cpu.regs.gpr[3]);
  // The first vertex takes f1 and f2, the second f3 and f4. Neighbouring lines that share a vertex
  // move with it.
  set_vertex_position(cpu, rt::read16(cpu, rt::read32(cpu, l + line::desc) + ld::vtx0), fpr(cpu, 1), fpr(cpu, 2));
  set_vertex_position(cpu, rt::read16(cpu, rt::read32(cpu, l + line::desc) + ld::vtx1), fpr(cpu, 3), fpr(cpu, 4));
}

// Both vertices of a line at their file positions plus offsets.
void mpLib_80056758(Cpu& cpu) {
  const u32 l = line_record(cpu, cpu.regs.gpr[3]);
  // The numbers in the tuples are floating-point registers: f1 and f2 move vtx0, f3 and f4 move
  // vtx1. The offsets start from the base position, so repeated calls do not add up.
  for (const auto& [end, dx, dy] : {std::tuple{ld::vtx0, 1u, 2u}, std::tuple{ld::vtx1, 3u, 4u}}) {
    const u32 v = vertex(cpu, rt::read16(cpu, rt::read32(cpu, l + line::desc) + end));
    store_f32(cpu, v + vtx::x, ppc::fadds(f32_at(cpu, v + vtx::baseX), fpr(cpu, dx)));
    store_f32(cpu, v + vtx::y, ppc::fadds(f32_at(cpu, v + vtx::baseY), fpr(cpu, dy)));
  }
}

// How far a point on a moving line was carried by the line's last update.
void mpGetSpeed(Cpu& cpu) {
  auto& r = cpu.regs;
  const u32 id = r.gpr[3], point = r.gpr[4], speed = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = r.gpr[1];
  // The three registers are loaded with the guest's values for the calls below and restored from
  // this copy on each way out.
  const u32 saved[3] = {r.gpr[29], r.gpr[30], r.gpr[31]};
  rt::write32(cpu, sp + 52, saved[2]);
  r.gpr[31] = at::mpLib_803BD3D8;
  rt::write32(cpu, sp + 48, saved[1]);
  r.gpr[30] = speed;
  rt::write32(cpu, sp + 44, saved[0]);
  r.gpr[29] = point;
  const auto finish = [&](u32 result) {
    r.gpr[29] = saved[0];
    r.gpr[30] = saved[1];
    r.gpr[31] = saved[2];
    r.gpr[3] = result;
  };
  if (id == kNoLine) return finish(0);
  if (i32(id) < 0 || i32(id) >= i32(line_count(cpu))) {
    clear_float_args_flag(cpu);
    call_args<at::mpGetSpeed, at::OSReport, 0>(cpu, at::mpLib_bad_line_format, at::mpLib_file_name, 4636, id);
    vozaz("mpGetSpeed: the game halted on a bad line id");
  }
  // Like a missing line, one that is disabled or hidden gives 0 and leaves the output unwritten.
  if ((line_flags(cpu, id) & line::usableMask) != line::lineEnabled) return finish(0);
  const u32 kd = line_desc(cpu, id);
  const u32 a = vertex(cpu, rt::read16(cpu, kd + ld::vtx0));
  const u32 b = vertex(cpu, rt::read16(cpu, kd + ld::vtx1));
  store_f32(cpu, sp + 8, f32_at(cpu, point + 0));
  store_f32(cpu, sp + 12, f32_at(cpu, point + 4));
  set_args(cpu, {sp + 32, sp + 28, a, b, rt::read32(cpu, sc::groundCollVtx)});
  // In order: previous a, previous b, current a, current b. The index expression below picks a for
  // n 0, 1, 4 and 5 and b for 2, 3, 6 and 7.
  const u32 fields[8] = {vtx::prevX, vtx::prevY, vtx::prevX, vtx::prevY, vtx::x, vtx::y, vtx::x, vtx::y};
  for (u32 n = 0; n < 8; ++n) r.fpr[1 + n].ps0 = f32_at(cpu, ((n / 2) % 2 == 0 ? a : b) + fields[n]);
  call_guest_at_bl<at::mpGetSpeed, at::mpRemap2d>(cpu);
  // The result is a displacement over the latest update. The carried point less the point itself
  // gives, for (5,0) carried to (5,3), a speed of (0,3).
  store_f32(cpu, speed + 0, ppc::fsubs(f32_at(cpu, sp + 32), f32_at(cpu, point + 0)));
  store_f32(cpu, speed + 4, ppc::fsubs(f32_at(cpu, sp + 28), f32_at(cpu, point + 4)));
  store_f32(cpu, speed + 8, f32_at(cpu, sda2_address(cpu, at::mpLib_K8)));
  // The plausibility test runs from debug level 3 upwards.
  if (i32(rt::read32(cpu, sda_address(cpu, at::DbLevel))) >= 3) {
    const auto too_fast = [&] {
      const f64 zero = f32_at(cpu, sda2_address(cpu, at::mpLib_K8));
      const f64 limit = f32_at(cpu, sda2_address(cpu, at::mpLib_speed_limit));
      for (const u32 offset : {0u, 4u}) {
        f64 v = f32_at(cpu, speed + offset);
        // The absolute value of one component is compared; the length of the vector is not
        // computed.
        if (v < zero) v = ppc::fneg(v);
        if (v > limit) return true;
      }
      return false;
    };
    if (too_fast()) {
      r.fpr[1].ps0 = f32_at(cpu, speed + 0);
      r.fpr[2].ps0 = f32_at(cpu, speed + 4);
      // Tells the variable-argument callee that floating-point registers hold arguments, the
      // opposite of clear_float_args_flag.
      r.cr |= rt::cr_bit(6);
      call_args<at::mpGetSpeed, at::OSReport, 1>(cpu, at::mpLib_speed_format, at::mpLib_file_name, 5333);
      if (too_fast())
        call_args<at::mpGetSpeed, at::__assert, 0>(cpu, at::mpLib_file_name, 5334, at::mpLib_speed_expression);
      call_args<at::mpGetSpeed, at::__assert, 1>(cpu, at::mpLib_file_name, 5335, at::mpLib_bad_line_expression);
    }
  }
  finish(1);
}

// The surface material of a line's attribute byte on the current stage.
u32 surface_material(Cpu& cpu, u32 index) {
  // Each stage has 8 bytes here and its table pointer is the second word: for stage 3 it is read
  // at the base + 4 + 24. The table holds one pointer for each material.
  const u32 table = rt::read32(cpu, at::mpLib_803BF248 + 4 + 8 * rt::read32(cpu, at::stage_id));
  // Only the low byte of the index counts, so a whole attribute halfword can be passed.
  return rt::read32(cpu, table + 4 * (index & 0xFF));
}

// The first word of the material record, returned as a single in f1.
void mpLib_800569EC(Cpu& cpu) { cpu.regs.fpr[1].ps0 = f32_at(cpu, surface_material(cpu, cpu.regs.gpr[3])); }

// The record's groups of 28 bytes follow its first word, so the three used below start at +4, +32
// and +60.
constexpr u32 kMaterialGroup = 0x04;
constexpr u32 kMaterialGroupSize = 28;

template <u32 Group>
void material_group_address(Cpu& cpu) {
  const u32 g = surface_material(cpu, cpu.regs.gpr[3]) + kMaterialGroup + kMaterialGroupSize * Group;
  // The word at +0x10 of the group goes to the address in r4, and the group's own address is
  // returned.
  rt::write32(cpu, cpu.regs.gpr[4], rt::read32(cpu, g + 0x10));
  cpu.regs.gpr[3] = g;
}

template <u32 Group>
void material_group_value(Cpu& cpu) {
  const u32 g = surface_material(cpu, cpu.regs.gpr[3]) + kMaterialGroup + kMaterialGroupSize * Group;
  // As above with two values from the group: the word at +0x18 goes out through r4 and the one at
  // +0x14 is returned.
  rt::write32(cpu, cpu.regs.gpr[4], rt::read32(cpu, g + 0x18));
  cpu.regs.gpr[3] = rt::read32(cpu, g + 0x14);
}

void mpLib_80056A1C(Cpu& cpu) { material_group_address<0>(cpu); }
void mpLib_80056A54(Cpu& cpu) { material_group_value<0>(cpu); }
void mpLib_80056A8C(Cpu& cpu) { material_group_address<1>(cpu); }
void mpLib_80056AC4(Cpu& cpu) { material_group_value<1>(cpu); }
void mpLib_80056AFC(Cpu& cpu) { material_group_address<2>(cpu); }
void mpLib_80056B34(Cpu& cpu) { material_group_value<2>(cpu); }

// The joint whose vertex run holds the line's first vertex, over the whole
// joint array; -1 for none.
void mpJointFromLine(Cpu& cpu) {
  namespace h = stage_coll_header;
  auto& r = cpu.regs;
  const u32 id = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::write32(cpu, r.gpr[1] + 20, r.gpr[31]);
  const u32 saved31 = r.gpr[31];
  r.gpr[31] = id;
  u32 result = kNoLine;
  // No line has no joint. It is answered with -1 before the id check, which would report it.
  if (id != kNoLine) {
    check_line_id<at::mpJointFromLine>(cpu, id, 5459);
    // A line's joint follows from vertex ownership, so the ranges of lines need not be searched.
    const i32 v = i32(rt::read16(cpu, line_desc(cpu, id) + ld::vtx0));
    // The whole array is searched and not the joint list, so joints taken out of the list are
    // found as well.
    const i32 joints = i32(rt::read32(cpu, rt::read32(cpu, sc::header) + h::jointCount));
    for (i32 k = 0; k < joints; ++k) {
      const u32 joint = joint_record(cpu, u32(k));
      const i32 first = i32(joint_desc_s16(cpu, joint, coll_joint_desc::firstVtx));
      const i32 count = i32(joint_desc_s16(cpu, joint, coll_joint_desc::vtxCount));
      // The run is half open: with first 12 and count 4 it holds the vertices 12 to 15.
      if (v >= first && v < i32(u32(first) + u32(count))) {
        result = u32(k);
        break;
      }
    }
  }
  r.gpr[31] = saved31;
  r.gpr[3] = result;
}

// Walks a signed distance along the ground from a point on a line, crossing
// to the connected lines; fails at a ceiling, at too much wall or at the
// chain's end. Reports the floor it ended on, the end point, flags and normal.
void mpLib_80056C54(Cpu& cpu) {
  constexpr u32 a = at::mpLib_80056C54;
  auto& r = cpu.regs;
  u32 l = r.gpr[3];
  const u32 start = r.gpr[4], out_line = r.gpr[5], out_pos = r.gpr[6], out_flags = r.gpr[7], out_normal = r.gpr[8];
  // The signed distance is in f1 and the wall length that may be climbed in f2. d becomes the
  // distance still to go.
  f64 d = fpr(cpu, 1);
  const f64 allowance = fpr(cpu, 2);
  f64 walls = fpr(cpu, 27);  // a start on a wall adds to what the caller left there
  rt::Frame frame = rt::frame_enter(cpu, 208);
  const u32 sp = r.gpr[1];
  save_nonvolatile(cpu, sp, 24, 112, 24, 144);
  const auto finish = [&](u32 ok) {
    restore_nonvolatile(cpu, sp, 24, 112, 24, 144);
    r.gpr[3] = ok;
  };
  if (l == kNoLine) return finish(0);
  if (i32(l) < 0 || i32(l) >= i32(line_count(cpu))) {
    clear_float_args_flag(cpu);
    call_args<a, at::OSReport, 0>(cpu, at::mpLib_bad_line_format, at::mpLib_file_name, 4636, l);
    vozaz("mpLib_80056C54: the game halted on a bad line id");
  }
  if ((line_flags(cpu, l) & line::usableMask) != line::lineEnabled) return finish(0);
  // The located line is used as a check alone; the walk starts from l. What is needed is the
  // vertical distance to the surface, left at sp+100.
  if (call_args<a, at::mpLib_8004DD90_Floor>(cpu, l, start, sp + 100, 0, 0) == kNoLine) return finish(0);
  const u32 p = sp + 88, v = sp + 76;
  // p is the walk's present position and v the far end of the present line. Each is a vector of
  // three words in the frame.
  for (u32 n = 0; n < 12; n += 4) rt::write32(cpu, p + n, rt::read32(cpu, start + n));
  // Puts the point onto the surface before any length is measured.
  store_f32(cpu, p + 4, ppc::fadds(f32_at(cpu, p + 4), f32_at(cpu, sp + 100)));
  const f64 zero = f32_at(cpu, sda2_address(cpu, at::mpLib_K8));
  // The sign chooses the direction, and from here on the distance is taken as positive. A distance
  // of 0 walks towards prev.
  const bool forward = fpr(cpu, 1) > zero;
  if (!forward) d = ppc::fneg(d);
  const Direction& dir = forward ? kNext : kPrev;
  // The frame slot through which the root is rounded differs by direction, as the guest has a
  // separate loop for each.
  const u32 slot = forward ? sp + 52 : sp + 48;
  u32 ok = 1;
  f64 seg = 0;
  for (u32 steps = 0;; ++steps) {
    if (forward)
      check_line_id<a, 1>(cpu, l, 4540);
    else
      check_line_id<a, 2>(cpu, l, 4555);
    // The end the walk is heading for: vtx1 when going by next and vtx0 when going by prev.
    const u32 far = vertex(cpu, rt::read16(cpu, line_desc(cpu, l) + dir.near_end));
    rt::write32(cpu, v + 0, rt::read32(cpu, far + vtx::x));
    rt::write32(cpu, v + 4, rt::read32(cpu, far + vtx::y));
    store_f32(cpu, v + 8, zero);
    const f64 dx = ppc::fsubs(f32_at(cpu, p + 0), f32_at(cpu, v + 0));
    const f64 dy = ppc::fsubs(f32_at(cpu, p + 4), f32_at(cpu, v + 4));
    const f64 q = squared_length(dx, dy);
    // Length of what is left of this line. For the first one that is from the point, for later
    // ones from the near end.
    seg = q > zero ? frame_square_root(cpu, q, slot) : q;
    check_line_id<a, 3>(cpu, l, 4573);
    const u32 kind = line_flags(cpu, l) & line::kindMask;
    if ((kind & (line::kindRightWall | line::kindLeftWall)) != 0) {
      // Wall lengths add up over consecutive walls and are set back by the next floor. With an
      // allowance of 5, two walls of 3 fail at the second, while a floor between them lets both
      // pass.
      walls = ppc::fadds(walls, seg);
      if (walls > allowance) {
        ok = 0;
        break;
      }
    } else if ((kind & line::kindCeiling) != 0) {
      ok = 0;
      break;
    } else {
      walls = zero;
    }
    // The target lies on this line. If the distance ends exactly at the far end, the walk still
    // goes on to the next line with 0 left.
    if (seg > d) break;
    // Uses the K7 join distance, so alternative neighbours at adjoining joints are followed as
    // well.
    const u32 next = step(cpu, l, dir, k(cpu, at::mpLib_K7));
    if (next == kNoLine || steps == kWalkBound) {
      ok = 0;
      break;
    }
    d = ppc::fsubs(d, seg);
    // The far end becomes the position from which the next line is measured.
    for (u32 n = 0; n < 12; n += 4) rt::write32(cpu, p + n, rt::read32(cpu, v + n));
    l = next;
  }
  // A line is reported only if it is a floor. Ending on a wall within the allowance gives -1 for
  // the line but still counts as a success.
  if (l != kNoLine) {
    check_line_id<a, 4>(cpu, l, 4573);
    if ((line_flags(cpu, l) & line::kindFloor) == 0) l = kNoLine;
  }
  if (out_line != 0) rt::write32(cpu, out_line, l);
  if (l != kNoLine) {
    if (out_flags != 0) {
      check_line_id<a, 5>(cpu, l, 4583);
      rt::write32(cpu, out_flags, rt::read16(cpu, line_desc(cpu, l) + ld::attributes));
    }
    if (out_normal != 0) {
      check_line_id<a, 6>(cpu, l, 4609);
      // The normal of the line the walk ended on, by the same quarter turn as in mpLineGetNormal.
      const u32 kd = line_desc(cpu, l);
      const u32 va = vertex(cpu, rt::read16(cpu, kd + ld::vtx0)), vb = vertex(cpu, rt::read16(cpu, kd + ld::vtx1));
      store_f32(cpu, out_normal + 0, ppc::fneg(ppc::fsubs(f32_at(cpu, vb + vtx::y), f32_at(cpu, va + vtx::y))));
      store_f32(cpu, out_normal + 4, ppc::fsubs(f32_at(cpu, vb + vtx::x), f32_at(cpu, va + vtx::x)));
      store_f32(cpu, out_normal + 8, zero);
      call_args<a, at::PSVECNormalize>(cpu, out_normal, out_normal);
    }
  }
  if (out_pos != 0) {
    // With next to no length left the division below has no usable divisor, so the present
    // position is returned.
    if (ok == 1 && seg < k(cpu, at::mpLib_K1)) {
      for (u32 n = 0; n < 12; n += 4) rt::write32(cpu, out_pos + n, rt::read32(cpu, p + n));
    } else if (ok == 1) {
      // The share of the remaining line that is used up. With 3 to go on a piece of length 10 the
      // point lies 0.3 of the way from p to v.
      const f64 t = ppc::fdivs(d, seg);
      for (u32 n = 0; n < 12; n += 4) {
        const f64 pc = f32_at(cpu, p + n);
        store_f32(cpu, out_pos + n, ppc::fmadds(t, ppc::fsubs(f32_at(cpu, v + n), pc), pc));
      }
    } else {
      // After a failure the point is the far end of the last line examined, though r3 says 0.
      for (u32 n = 0; n < 12; n += 4) rt::write32(cpu, out_pos + n, rt::read32(cpu, v + n));
    }
  }
  finish(ok);
}

// Drops the joint's displacement without moving it.
void mpLib_80057424(Cpu& cpu) { snapshot_vertices(cpu, joint_record(cpu, cpu.regs.gpr[3])); }

// Switches one line in or out of the collision world, then refreshes its joint's islands.
template <u32 Function, u32 Set, u32 Clear>
void switch_line(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[3];
  const u32 j = call_args<Function, at::mpJointFromLine>(cpu, id);
  // A line whose first vertex belongs to no joint is not switched at all.
  if (j == kNoLine) return;
  update_word(cpu, line_record(cpu, id) + line::flags, Set, Clear);
  const u32 joint = joint_record(cpu, j);
  // Here the joint counts as taking part unless jointNoIsland is set; the hidden flag is not
  // looked at.
  const u32 moving = (rt::read32(cpu, joint + coll_joint::flags) & coll_joint::jointNoIsland) == 0 ? 1 : 0;
  update_joint_islands<Function>(cpu, j, joint, moving);
  mark_joint_changed(cpu, joint);
}

void mpLib_80057528(Cpu& cpu) { switch_line<at::mpLib_80057528, line::lineEnabled, 0>(cpu); }
void mpLib_800575B0(Cpu& cpu) { switch_line<at::mpLib_800575B0, 0, line::lineEnabled>(cpu); }

// Puts a joint at the end of the joint list with its lines, vertices and islands.
void mpJointListAdd(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 index = cpu.regs.gpr[3];
  const u32 joint = joint_record(cpu, index);
  // The flag doubles as the mark of list membership, so a joint already in the list is not linked
  // twice.
  if ((rt::read32(cpu, joint + coll_joint::flags) & coll_joint::jointEnabled) != 0) return;
  update_word(cpu, joint + coll_joint::flags, coll_joint::jointEnabled, 0);
  if (rt::read32(cpu, sc::jointListStart) != 0)
    rt::write32(cpu, rt::read32(cpu, sc::jointListEnd), joint);
  else
    rt::write32(cpu, sc::jointListStart, joint);
  rt::write32(cpu, sc::jointListEnd, joint);
  // A joint taken out earlier still has its old successor here, which would otherwise remain
  // linked behind the new end.
  rt::write32(cpu, joint + coll_joint::next, 0);
  joint_lines_update(cpu, joint, line::lineEnabled, 0);
  // Previous positions from before the joint was taken out would look like a sudden movement, so
  // they are replaced.
  snapshot_vertices(cpu, joint);
  const u32 moving = (rt::read32(cpu, joint + coll_joint::flags) & coll_joint::jointNoIsland) == 0 ? 1 : 0;
  update_joint_islands<at::mpJointListAdd>(cpu, index, joint, moving);
  mark_joint_changed(cpu, joint);
}

// Takes the address of the record, not its index, and changes nothing but the list. mpLib_80057BC0
// looks after flags, lines and islands.
void mpJointListUnlink(Cpu& cpu) {
  const u32 a = cpu.regs.gpr[3];
  if (a == rt::read32(cpu, sc::jointListStart)) {
    if (a == rt::read32(cpu, sc::jointListEnd)) {
      rt::write32(cpu, sc::jointListEnd, 0);
      rt::write32(cpu, sc::jointListStart, 0);
    } else {
      // The head is removed while others remain, so the end word stays valid.
      rt::write32(cpu, sc::jointListStart, rt::read32(cpu, a + coll_joint::next));
    }
    return;
  }
  // The list is singly linked, so the predecessor has to be searched for from the start.
  u32 p = rt::read32(cpu, sc::jointListStart);
  if (p == 0) return;
  for (u32 n = 0; rt::read32(cpu, p + coll_joint::next) != a; ++n) {
    p = rt::read32(cpu, p + coll_joint::next);
    // The record is not in the list, and nothing is changed.
    if (p == 0 || n == kWalkBound) return;
  }
  // Removing the last record makes its predecessor the end; its next field becomes 0 by the
  // statement below.
  if (a == rt::read32(cpu, sc::jointListEnd)) rt::write32(cpu, sc::jointListEnd, p);
  rt::write32(cpu, p + coll_joint::next, rt::read32(cpu, rt::read32(cpu, p + coll_joint::next) + coll_joint::next));
}

// Takes a joint out of the joint list with its lines and islands.
void mpLib_80057BC0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 index = cpu.regs.gpr[3];
  const u32 joint = joint_record(cpu, index);
  if ((rt::read32(cpu, joint + coll_joint::flags) & coll_joint::jointEnabled) == 0) return;
  // Clearing the flag first mirrors mpJointListAdd and makes a second call return early.
  update_word(cpu, joint + coll_joint::flags, 0, coll_joint::jointEnabled);
  call_args<at::mpLib_80057BC0, at::mpJointListUnlink>(cpu, joint);
  joint_lines_update(cpu, joint, 0, line::lineEnabled);
  // With moving 0, the joint's static islands go to the off list and its own are rebuilt as
  // disabled.
  update_joint_islands<at::mpLib_80057BC0>(cpu, index, joint, 0);
  mark_joint_changed(cpu, joint);
}

template <u32 Function, u32 Set, u32 Clear>
void switch_joint_islands(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 index = cpu.regs.gpr[3];
  const u32 joint = joint_record(cpu, index);
  update_word(cpu, joint + coll_joint::flags, Set, Clear);
  // Evaluated after the flag has been changed, so the islands follow the new state at once.
  update_joint_islands<Function>(cpu, index, joint, joint_island_moving(cpu, joint));
}

// Clears jointNoIsland and lets the joint's islands take part again; the next function sets it and
// takes them out.
void mpLib_80057FDC(Cpu& cpu) { switch_joint_islands<at::mpLib_80057FDC, 0, coll_joint::jointNoIsland>(cpu); }
void mpLib_80058044(Cpu& cpu) { switch_joint_islands<at::mpLib_80058044, coll_joint::jointNoIsland, 0>(cpu); }

// mpBoundingCheck does not compare the box of such a joint, so while listed and visible it is kept
// for the queries.
void mpJointSetB10(Cpu& cpu) {
  update_word(cpu, joint_record(cpu, cpu.regs.gpr[3]) + coll_joint::flags, coll_joint::jointB10, 0);
}

template <u32 Callback, u32 Argument>
void set_joint_callback(Cpu& cpu, u32 callback, u32 argument) {
  // The index is still in r3; callback and argument are handed in because the setters take them
  // from different registers than the clearing form.
  const u32 joint = joint_record(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, joint + Callback, callback);
  rt::write32(cpu, joint + Argument, argument);
}

template <u32 Callback, u32 Argument>
void get_joint_callback(Cpu& cpu) {
  const u32 joint = joint_record(cpu, cpu.regs.gpr[3]);
  // The callback goes to the address in r4 and its argument to the one in r5.
  rt::write32(cpu, cpu.regs.gpr[4], rt::read32(cpu, joint + Callback));
  rt::write32(cpu, cpu.regs.gpr[5], rt::read32(cpu, joint + Argument));
}

void mpJointSetCb1(Cpu& cpu) {
  // The argument comes in r4 and the function in r5, the other way round from the template's
  // parameters.
  set_joint_callback<coll_joint::cb1, coll_joint::cb1Arg>(cpu, cpu.regs.gpr[5], cpu.regs.gpr[4]);
}
void mpJointClearCb1(Cpu& cpu) { set_joint_callback<coll_joint::cb1, coll_joint::cb1Arg>(cpu, 0, 0); }
void mpJointGetCb1(Cpu& cpu) { get_joint_callback<coll_joint::cb1, coll_joint::cb1Arg>(cpu); }
// Calls callback 1 of the joint owning a line with event 3 (an object at the line).
void mpLib_8005811C(Cpu& cpu) {
  constexpr u32 kEvent = 3;
  auto& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = r.gpr[3], id = r.gpr[4];
  if (id == kNoLine) return;
  const u32 j = call_args<at::mpLib_8005811C, at::mpJointFromLine>(cpu, id);
  if (j == kNoLine) return;
  // Function and argument are read before the argument registers are filled.
  const u32 callback = rt::read32(cpu, joint_record(cpu, j) + coll_joint::cb1);
  const u32 argument = rt::read32(cpu, joint_record(cpu, j) + coll_joint::cb1Arg);
  // A joint without a callback ignores the event.
  if (callback == 0) return;
  // The float at +0x50 of the object's record is passed as an integer, cut off towards zero: 7.9
  // becomes 7.
  const u32 value = u32(ppc::truncate_to_i32(f32_at(cpu, record + 0x50)));
  set_args(cpu, {argument, j, record, value, kEvent});
  r.fpr[1].ps0 = 0.0;
  call_pointer_from<at::mpLib_8005811C>(cpu, callback);
}

void mpJointSetCb2(Cpu& cpu) {
  set_joint_callback<coll_joint::cb2, coll_joint::cb2Arg>(cpu, cpu.regs.gpr[5], cpu.regs.gpr[4]);
}
void mpJointGetCb2(Cpu& cpu) { get_joint_callback<coll_joint::cb2, coll_joint::cb2Arg>(cpu); }

// The five line ranges of a joint, in their order in the CollJointDesc.
template <class Visit>
void for_joint_lines(Cpu& cpu, u32 joint, Visit visit) {
  for (u32 range = 0; range < 5; ++range) {
    const u32 desc = rt::read32(cpu, joint + coll_joint::desc);
    const i32 count =
        i16(rt::read16(cpu, desc + stage_coll_header::kRangeSize * range + stage_coll_header::range_count));
    // The ranges stand at the beginning of the descriptor one after another, each with its first
    // index followed by its count at range_count.
    const u32 first = s16_word(rt::read16(cpu, desc + stage_coll_header::kRangeSize * range));
    for (i32 i = 0; i < count; ++i) visit(first + u32(i));
  }
}

// Remakes the alternative links between the lines of two joints: one-sided
// links are dropped, lines meeting at vertices under 2.0 apart are linked.
void mpLib_800581DC(Cpu& cpu) {
  constexpr f64 kMeet = 2.0;
  auto& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = r.gpr[1];
  const u32 joints = rt::read32(cpu, sc::groundCollJoint);
  // The two joints arrive as indices in r3 and r4. The linking below writes into the descriptors
  // of both.
  const u32 ja = joints + coll_joint::kSize * r.gpr[3], jb = joints + coll_joint::kSize * r.gpr[4];
  const u32 lines = rt::read32(cpu, sc::groundCollLine);
  const auto desc_of = [&](u32 id) { return rt::read32(cpu, lines + line::kSize * id + line::desc); };
  for (const u32 joint : {ja, jb}) {
    for (u32 range = 0; range < 5; ++range) {
      const u32 desc = rt::read32(cpu, joint + coll_joint::desc);
      const i32 count =
          i16(rt::read16(cpu, desc + stage_coll_header::kRangeSize * range + stage_coll_header::range_count));
      const u32 first = s16_word(rt::read16(cpu, desc + stage_coll_header::kRangeSize * range));
      rt::write32(cpu, sp + 16, lines + line::kSize * first);
      for (i32 j = 0; j < count; ++j) {
        const u32 l = first + u32(j);
        const u32 record = rt::read32(cpu, sp + 16) + line::kSize * u32(j);
        // The field through which a line names its partner, and the field by which the partner
        // should name it back.
        for (const auto& [own, partner_back] :
             {std::pair{ld::altPrev, ld::altNext}, std::pair{ld::altNext, ld::altPrev}}) {
          const u32 p = desc_line(cpu, rt::read32(cpu, record + line::desc), own);
          if (p == kNoLine) continue;
          const u32 back = desc_line(cpu, desc_of(p), partner_back);
          if (back != kNoLine && back != l) rt::write16(cpu, rt::read32(cpu, record + line::desc) + own, 0xFFFF);
        }
      }
    }
  }
  const u32 desc_a = rt::read32(cpu, ja + coll_joint::desc);
  // The vertex counter and the number of vertices live in the frame, and the loop below reads them
  // from there.
  rt::write32(cpu, sp + 12, s16_word(rt::read16(cpu, desc_a + coll_joint_desc::firstVtx)));
  rt::write32(cpu, sp + 8, s16_word(rt::read16(cpu, desc_a + coll_joint_desc::vtxCount)));
  const auto link = [&](u32 va, u32 vb) {
    for_joint_lines(cpu, ja, [&](u32 la) {
      const u32 ka = desc_of(la);
      // Lines can join only end to start. If the vertex is the start of the line of joint A, the
      // partner must have its end at the other vertex.
      const bool at_start = rt::read16(cpu, ka + ld::vtx0) == va;
      if (!at_start && rt::read16(cpu, ka + ld::vtx1) != va) return;
      for_joint_lines(cpu, jb, [&](u32 lb) {
        if (rt::read16(cpu, desc_of(lb) + (at_start ? ld::vtx1 : ld::vtx0)) != vb) return;
        // Both directions are written at once, so the pair made here is not taken for a one-sided
        // link by a later pass.
        rt::write16(cpu, desc_of(la) + (at_start ? ld::altPrev : ld::altNext), u16(lb));
        rt::write16(cpu, desc_of(lb) + (at_start ? ld::altNext : ld::altPrev), u16(la));
      });
    });
  };
  const auto apart = [&](u32 pa, u32 pb, u32 field) {
    f64 d = ppc::fsubs(f32_at(cpu, pa + field), f32_at(cpu, pb + field));
    if (d < 0.0)
      d = ppc::fneg(ppc::fsubs(f32_at(cpu, pa + field), f32_at(cpu, pb + field)));
    else
      d = ppc::fsubs(f32_at(cpu, pa + field), f32_at(cpu, pb + field));
    // Each axis is judged by itself. Vertices 1.9 apart in both x and y are linked, although step
    // with its default bound then rejects them, since 3.61 + 3.61 is above 4.
    return !(d < kMeet);
  };
  for (i32 k = 0; k < i32(rt::read32(cpu, sp + 8)); ++k) {
    const u32 va = rt::read32(cpu, sp + 12);
    const i32 count_b = i32(joint_desc_s16(cpu, jb, coll_joint_desc::vtxCount));
    u32 vb = joint_desc_s16(cpu, jb, coll_joint_desc::firstVtx);
    const u32 pa = vertex(cpu, va);
    for (i32 n = 0; n < count_b; ++n, ++vb) {
      const u32 pb = vertex(cpu, vb);
      if (apart(pa, pb, vtx::x) || apart(pa, pb, vtx::y)) continue;
      // Runs for each pair of close vertices, and a later pair overwrites the links of an earlier
      // one for the same line end.
      link(rt::read32(cpu, sp + 12), vb);
    }
    // Moves on to the next vertex of the first joint; the vertices of a joint have consecutive
    // numbers.
    rt::write32(cpu, sp + 12, rt::read32(cpu, sp + 12) + 1);
  }
}

// Relinks every pair of listed, visible joints.
void mpLib_80058560(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 header = rt::read32(cpu, sc::header);
  const auto joint_count = [&] { return i32(rt::read32(cpu, header + stage_coll_header::jointCount)); };
  // Joints out of the list or hidden keep the links they have.
  const auto takes_part = [&](u32 j) {
    const u32 flags = joint_record(cpu, j) + coll_joint::flags;
    return (rt::read32(cpu, flags) & coll_joint::jointEnabled) != 0 &&
           (rt::read32(cpu, flags) & coll_joint::jointHidden) == 0;
  };
  // Each unordered pair is handled once: for three joints (0,1), (0,2) and (1,2).
  for (i32 a = 0; a < joint_count() - 1; ++a)
    for (i32 b = a + 1; b < joint_count(); ++b) {
      if (!takes_part(u32(a)) || !takes_part(u32(b))) continue;
      call_args<at::mpLib_80058560, at::mpLib_800581DC>(cpu, u32(a), u32(b));
    }
}

// Rewrites the box of the floor lines of the listed, visible joints once some
// joint has changed since the last pass.
void mpLib_80058614_Floor(Cpu& cpu) {
  namespace cj = coll_joint;
  // Bit patterns of the largest finite single and its negative, so that the first vertex replaces
  // all four bounds.
  constexpr u32 kMax = 0x7F7FFFFF, kMaxNeg = 0xFF7FFFFF;
  constexpr u32 top = sc::liveBox + 0, bottom = sc::liveBox + 4, left = sc::liveBox + 8, right = sc::liveBox + 12;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 joints = rt::read32(cpu, sc::groundCollJoint);
  const i32 n = i32(rt::read32(cpu, rt::read32(cpu, sc::header) + stage_coll_header::jointCount));
  bool changed = false;
  // The search for a change stops at the first one; the marks are cleared further down.
  for (i32 k = 0; k < n && !changed; ++k)
    changed = (rt::read8(cpu, joints + cj::kSize * u32(k) + cj::stateBits) & cj::stateChanged) != 0;
  if (!changed) return;
  // From here the stored box is inverted until a vertex has been added. If no floor line
  // qualifies, it stays that way.
  rt::write32(cpu, right, kMaxNeg);
  rt::write32(cpu, top, kMaxNeg);
  rt::write32(cpu, left, kMax);
  rt::write32(cpu, bottom, kMax);
  // Compares with the stored value each time, so the box in guest memory is the running result.
  const auto grow = [&](u32 v) {
    const f64 x = f32_at(cpu, v + vtx::x), y = f32_at(cpu, v + vtx::y);
    if (y > f32_at(cpu, top)) store_f32(cpu, top, y);
    if (y < f32_at(cpu, bottom)) store_f32(cpu, bottom, y);
    if (x > f32_at(cpu, right)) store_f32(cpu, right, x);
    if (x < f32_at(cpu, left)) store_f32(cpu, left, x);
  };
  const auto visit = [&](u32 id) {
    const u32 flags = line_flags(cpu, id);
    // Needed for the mixed range, where lines of other kinds stand among the floors, and it leaves
    // out lines that are switched off.
    if ((flags & line::kindFloor) == 0 || (flags & line::lineEnabled) == 0) return;
    grow(vertex(cpu, rt::read16(cpu, line_desc(cpu, id) + ld::vtx0)));
    grow(vertex(cpu, rt::read16(cpu, line_desc(cpu, id) + ld::vtx1)));
  };
  namespace cd = coll_joint_desc;
  namespace h = stage_coll_header;
  for (i32 k = 0; k < n; ++k) {
    const u32 joint = joints + cj::kSize * u32(k);
    // The mark is cleared for all joints, including those that are passed over just below.
    rt::write8(cpu, joint + cj::stateBits, u8(rt::read8(cpu, joint + cj::stateBits) & ~cj::stateChanged));
    const u32 flags = rt::read32(cpu, joint + cj::flags);
    if ((flags & cj::jointEnabled) == 0 || (flags & cj::jointHidden) != 0) continue;
    for (const u32 range : {cd::floorRange, cd::mixedRange}) {
      const i32 count = i32(joint_desc_s16(cpu, joint, range + h::range_count));
      if (range == cd::mixedRange && count == 0) continue;
      const u32 first = joint_desc_s16(cpu, joint, range + h::range_first);
      for (i32 i = 0; i < count; ++i) visit(first + u32(i));
    }
  }
}

void mpLib_800587FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Brings the box of the floors up to date before the second call is made.
  call_args<at::mpLib_800587FC, at::mpLib_80058614_Floor>(cpu);
  call_args<at::mpLib_800587FC, at::grDynamicAttr_801CA224>(cpu);
}

// Creates the object whose process keeps the stage box, and starts both boxes
// 10000 units out.
void mpLib_80058820(Cpu& cpu) {
  constexpr u32 kFar = 0x461C4000;     // 10000.0
  constexpr u32 kFarNeg = 0xC61C4000;  // -10000.0
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 gobj = call_args<at::mpLib_80058820, at::GObj_Create>(cpu, 1, 6, 0);
  if (gobj == 0) call_args<at::mpLib_80058820, at::__assert>(cpu, at::mpLib_file_name, 6314, at::mpLib_gobj_expression);
  // Registers the guest address of mpLib_800587FC as the object's process, which is how the box is
  // kept current after this set-up.
  call_args<at::mpLib_80058820, at::TUL_GObj_SetupProc>(cpu, gobj, at::mpLib_800587FC, 4);
  rt::write32(cpu, sc::stageBoxRight, kFar);
  rt::write32(cpu, sc::stageBoxTop, kFar);
  rt::write32(cpu, sc::stageBoxLeft, kFarNeg);
  rt::write32(cpu, sc::stageBoxBottom, kFarNeg);
  // The live box starts as a copy of the stage box, and both have the same order of four words.
  for (u32 n = 0; n < 16; n += 4) rt::write32(cpu, sc::liveBox + n, rt::read32(cpu, sc::stageBox + n));
}

// Nonzero while marks set by a bounding check are in force. Queries ask this first, to find out
// whether they have to make and lift a check themselves.
void mpCheckedBounding(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, sc::didCheckBounding); }

// Marks every joint of the list outside the box (disabled, hidden or box
// apart) or inside it, and puts the check in force.
void mpBoundingCheck(Cpu& cpu) {
  namespace cj = coll_joint;
  // The corners have to be given in order, low before high; the two variants below see to that.
  const f64 left = fpr(cpu, 1), bottom = fpr(cpu, 2), right = fpr(cpu, 3), top = fpr(cpu, 4);
  for (u32 j = rt::read32(cpu, sc::jointListStart); j != 0; j = rt::read32(cpu, j + cj::next)) {
    bool out;
    if ((rt::read32(cpu, j + cj::flags) & cj::jointEnabled) == 0)
      out = true;
    else if ((rt::read32(cpu, j + cj::flags) & cj::jointHidden) != 0)
      out = true;
    else if ((rt::read32(cpu, j + cj::flags) & cj::jointB10) != 0)
      out = false;
    else
      out = left > f32_at(cpu, j + cj::maxX) || f32_at(cpu, j + cj::minX) > right ||
            bottom > f32_at(cpu, j + cj::maxY) || f32_at(cpu, j + cj::minY) > top;
    const u32 flags = rt::read32(cpu, j + cj::flags);
    // The mark is written in both directions, so nothing is left over from an earlier check.
    rt::write32(cpu, j + cj::flags, out ? flags | cj::jointOutOfBounds : flags & ~cj::jointOutOfBounds);
  }
  rt::write32(cpu, sc::didCheckBounding, 1);
}

// Takes a path in any direction and exchanges its coordinates axis by axis. From (8,1) to (2,5)
// the box becomes 2 to 8 and 1 to 5.
void mpBoundingCheck2(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  auto& f = cpu.regs.fpr;
  const f64 x0 = f[1].ps0, y0 = f[2].ps0, x1 = f[3].ps0, y1 = f[4].ps0;
  const bool swap_x = x0 > x1, swap_y = y0 > y1;
  f[1].ps0 = swap_x ? x1 : x0;
  f[3].ps0 = swap_x ? x0 : x1;
  f[2].ps0 = swap_y ? y1 : y0;
  f[4].ps0 = swap_y ? y0 : y1;
  call_guest_at_bl<at::mpBoundingCheck2, at::mpBoundingCheck>(cpu);
}

void mpBoundingCheck3(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  auto& f = cpu.regs.fpr;
  // The four points lie in f1 to f8 as x and y in turn, so one coordinate is found in every second
  // register from first on.
  const auto hull = [&](u32 first, f64& lo, f64& hi) {
    const f64 a = f[first].ps0, b = f[first + 2].ps0;
    hi = a > b ? a : b;
    lo = a > b ? b : a;
    for (const u32 n : {first + 4, first + 6}) {
      const f64 v = f[n].ps0;
      if (v > hi)
        hi = v;
      else if (v < lo)
        lo = v;
    }
  };
  f64 min_x, max_x, min_y, max_y;
  hull(1, min_x, max_x);
  hull(2, min_y, max_y);
  // Both axes are worked out before this, because the results go into registers that hold the
  // inputs.
  f[1].ps0 = ppc::to_single(min_x);
  f[2].ps0 = ppc::to_single(min_y);
  f[3].ps0 = ppc::to_single(max_x);
  f[4].ps0 = ppc::to_single(max_y);
  call_guest_at_bl<at::mpBoundingCheck3, at::mpBoundingCheck>(cpu);
}

void mpUncheckBounding(Cpu& cpu) {
  namespace cj = coll_joint;
  // Visits the joints in the list and lifts their marks, then withdraws the check so that the next
  // query makes its own.
  for (u32 j = rt::read32(cpu, sc::jointListStart); j != 0; j = rt::read32(cpu, j + cj::next))
    rt::write32(cpu, j + cj::flags, rt::read32(cpu, j + cj::flags) & ~cj::jointOutOfBounds);
  rt::write32(cpu, sc::didCheckBounding, 0);
}

// The render state of every collision debug drawing: one TEV stage passing
// the rasterised colour, the given colour as the channel's material colour.
void mpLib_SetupDraw(Cpu& cpu) {
  constexpr u32 a = at::mpLib_SetupDraw;
  constexpr u32 kMaterialColour = 0x10;
  // r3 points to the four bytes of the colour. It is read first because the calls below overwrite
  // the register.
  const u32 colour = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 sp = cpu.regs.gpr[1];
  call_from<a, at::TUL_StateInitTev>(cpu);
  // The stage description begins at +12; the fields set here include the number of the TEV stage
  // just assigned.
  rt::write32(cpu, sp + 16, 0);
  rt::write32(cpu, sp + 20, call_from<a, at::TUL_StateAssignTev>(cpu));
  for (const auto& [offset, value] :
       {std::pair{24u, 255u}, std::pair{28u, 255u}, std::pair{32u, 4u}, std::pair{36u, 4u}})
    rt::write32(cpu, sp + offset, value);
  call_args<a, at::TUL_SetupTevStage>(cpu, sp + 12);
  call_args<a, at::TUL_SetupPEMode>(cpu, 1, 0);
  call_from<a, at::TUL_SetTevRegAll>(cpu);
  call_from<a, at::TUL_StateSetNumTevStages>(cpu);
  call_from<a, at::TUL_StateSetNumTexGens>(cpu);
  call_args<a, at::TUL_StateSetNumChans>(cpu, 1);
  // The colour is put into a channel description shared by all the debug drawings, so it stays
  // until the next call replaces it.
  copy_colour(cpu, at::mpLib_803BF540 + kMaterialColour, colour, ColourCopy::bytes);
  call_args<a, at::TUL_SetupChannel>(cpu, at::mpLib_803BF540);
}

// An object's environment collision boxes at its current and three stored
// positions, each box filled or outlined and each position crossed.
void mpLib_DrawEcbs(Cpu& cpu) {
  // GX primitive codes: quads, separate lines and a connected strip of lines.
  constexpr u32 kQuads = 0x80, kLines = 0xA8, kLineStrip = 0xB0;
  constexpr u32 kTop = 0x00, kBottom = 0x08, kRight = 0x10, kLeft = 0x18;
  constexpr u32 kCurrentBox = 0xA4;
  enum class Depth { same, minus_half, minus_one, plus_half_single, plus_half_double };
  // One drawing call: its colour with the two frame slots it passes through, the primitive, and
  // the offsets of position and box within the collision record.
  struct Pass {
    u32 colour_slot, argument_slot, colour;
    u32 primitive, position, box;  // box 0: a cross
    Depth depth;
  };
  // Filled boxes and their crosses for three positions, then an outlined box with its cross for a
  // fourth.
  constexpr Pass kPasses[] = {
      {8, 12, 0xFFA030FF, kQuads, 0x04, kCurrentBox, Depth::same},
      {220, 16, 0x805018FF, kLines, 0x04, 0, Depth::same},
      {216, 20, 0xFF5A20FF, kQuads, 0x10, 0xC4, Depth::minus_half},
      {212, 24, 0x802D10FF, kLines, 0x10, 0, Depth::minus_half},
      {208, 28, 0x2020FFFF, kQuads, 0x1C, 0xE4, Depth::minus_one},
      {204, 32, 0x101080FF, kLines, 0x1C, 0, Depth::minus_one},
      {200, 36, 0xFFFFFF80, kLineStrip, 0x28, kCurrentBox, Depth::plus_half_single},
      {196, 40, 0xFFFFFF80, kLines, 0x28, 0, Depth::plus_half_double},
  };
  const u32 coll = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 240);
  const u32 sp = cpu.regs.gpr[1];
  // Spreads each colour into bytes, red first and alpha last, in the order the set-up function
  // copies them.
  for (const Pass& pass : kPasses)
    for (u32 b = 0; b < 4; ++b) rt::write8(cpu, sp + pass.colour_slot + b, u8(pass.colour >> (24 - 8 * b)));
  for (const Pass& pass : kPasses) {
    {
      // The colour is passed by value through a small block below the frame, which is released at
      // the end of this scope.
      rt::Frame block = rt::frame_alloca(cpu, 4);
      call_args<kBody, at::mpLib_SetupDraw>(
          cpu, colour_argument(cpu, block, sp + pass.colour_slot, sp + pass.argument_slot, ColourCopy::bytes));
    }
    // An outline needs five points to return to its start; quads and crosses take four.
    const u32 count = pass.primitive == kLineStrip ? 5 : 4;
    call_args<kBody, at::GXBegin>(cpu, pass.primitive, 0, count);
    u32 box = pass.box;
    // With this bit set in the byte at +0x34 the last outline uses another box, the one at +0x64.
    if (pass.primitive == kLineStrip && (rt::read8(cpu, coll + 0x34) & 0x02) != 0) box = 0x64;
    const u32 pos = coll + pass.position;
    // The passes are set apart by half a unit in depth. The last two distinguish how the sum is
    // rounded, as the guest computes it in single precision once and in double once.
    const auto z_of = [&] {
      const f64 z = f32_at(cpu, pos + 8);
      switch (pass.depth) {
        case Depth::same: return z;
        case Depth::minus_half: return ppc::fsubs(z, 0.5);
        case Depth::minus_one: return ppc::fsubs(z, 1.0);
        case Depth::plus_half_single: return ppc::fadds(0.5, z);
        case Depth::plus_half_double: return ppc::to_single(ppc::fadd(0.5, z));
      }
      return z;
    };
    if (box != 0) {
      // Goes round from the top to the right, bottom and left corner. The repeated top closes the
      // outline and is left out for quads.
      const u32 corners[5] = {kTop, kRight, kBottom, kLeft, kTop};
      for (u32 n = 0; n < count; ++n) {
        const u32 corner = coll + box + corners[n];
        const f64 x = ppc::fadds(f32_at(cpu, pos + 0), f32_at(cpu, corner + 0));
        const f64 y = ppc::fadds(f32_at(cpu, pos + 4), f32_at(cpu, corner + 4));
        gx_write_3f32(cpu, x, y, z_of());
      }
    } else {
      // Four points make two separate lines: x less 1 to x plus 1, then y less 1 to y plus 1.
      for (u32 n = 0; n < 4; ++n) {
        f64 x = f32_at(cpu, pos + 0);
        if (n == 0) x = ppc::fsubs(x, 1.0);
        if (n == 1) x = ppc::fadds(1.0, x);
        f64 y = f32_at(cpu, pos + 4);
        if (n == 2) y = ppc::fsubs(y, 1.0);
        if (n == 3) y = ppc::fadds(1.0, y);
        gx_write_3f32(cpu, x, y, z_of());
      }
    }
  }
}

// The debug drawing's colour argument: copied to `slot`, then passed by value.
template <u32 Function, u32 K = rt::kSoleSite>
void setup_draw_by_value(Cpu& cpu, u32 colour, u32 slot) {
  rt::Frame block = rt::frame_alloca(cpu, 4);
  call_args<Function, at::mpLib_SetupDraw, K>(cpu, colour_argument(cpu, block, colour, slot, ColourCopy::bytes));
}

// Every object whose collision took part in the latest step: its boxes, and
// for fighters the ledge-snap reach to either side.
void mpLib_DrawSnapping(Cpu& cpu) {
  constexpr u32 kLineStrip = 0xB0;
  constexpr u32 kItemSnapKind = 62;
  // Collision record fields.
  constexpr u32 kPosition = 0x04, kFlagsByte = 0x35, kStamp = 0x38, kLedgeSnap = 0x54;
  constexpr u32 kEcbRightX = 0xB4, kEcbLeftX = 0xBC;
  // Item record fields.
  constexpr u32 kItemColl = 0x378, kItemSecond = 0xDD4, kSecondColl = 0x30;
  // Frame locals.
  constexpr u32 kLeftColour = 8, kRightColour = 12, kCallColour = 16, kMatrixA = 24, kMatrixB = 72;
  auto& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 344);
  const u32 sp = r.gpr[1];
  // Both rectangle colours are copied into the frame first and passed on from there.
  rt::write32(cpu, sp + kLeftColour, rt::read32(cpu, at::mpLib_804D80E0));
  rt::write32(cpu, sp + kRightColour, rt::read32(cpu, at::mpLib_804D80E0 + 4));
  // Set-up A (before the fighters) and set-up B (before the items) are
  // written out apart: each makes its calls from sites of its own.
  const auto set_up = [&](u32 site, u32 cull, u32 matrix) {
    set_args(cpu, {0});
    call_through(cpu, cull, 1);
    call_at_site(cpu, at::GXClearVtxDesc, site);
    // Vertices consist of a position alone, given directly, as three floats by the format set in
    // the next call.
    call_at_site(cpu, at::GXSetVtxDesc, site, {9, 1});
    call_at_site(cpu, at::GXSetVtxAttrFmt, site, {0, 9, 1, 4, 0});
    const u32 camera = call_at_site(cpu, at::TUL_CObjGetCurrent, site);
    call_at_site(cpu, at::TUL_CObjGetViewingMtx, site, {camera, sp + matrix});
    call_at_site(cpu, at::GXSetCurrentMtx, site, {0});
    call_at_site(cpu, at::GXLoadPosMtxImm, site, {sp + matrix, 0});
  };
  const auto stamped = [&](u32 coll) {
    // The flag bit has to be set and the stamp has to equal the present refresh counter; otherwise
    // the boxes belong to an earlier step.
    return (rt::read8(cpu, coll + kFlagsByte) & 0x80) != 0 &&
           rt::read32(cpu, coll + kStamp) == rt::read32(cpu, at::mpColl_804D64AC);
  };
  const u32 heads = rt::read32(cpu, at::TUL_GObjPLinkHead);
  // The heads are words in an array; fighters are taken from +0x20 and items from +0x24.
  const u32 fighters = rt::read32(cpu, heads + 0x20);
  // The state is set only when something follows that is drawn with it.
  if (fighters != 0) set_up(0, at::TUL_StateSetCullMode, kMatrixA);
  for (u32 g = fighters; g != 0; g = rt::read32(cpu, g + 0x08)) {
    const u32 coll = call_args<kBody, at::ftLib_GetCollData>(cpu, g);
    if (!stamped(coll)) continue;
    call_args<kBody, at::mpLib_DrawEcbs, 0>(cpu, coll);
    // An object without any reach to a ledge gets its boxes but no rectangles.
    if (f32_at(cpu, coll + kLedgeSnap) == 0.0 && f32_at(cpu, coll + kLedgeSnap + 4) == 0.0) continue;
    const f64 px = f32_at(cpu, coll + kPosition), py = f32_at(cpu, coll + kPosition + 4);
    const f64 z = f32_at(cpu, coll + kPosition + 8);
    const f64 sx = f32_at(cpu, coll + kLedgeSnap), sy = f32_at(cpu, coll + kLedgeSnap + 4);
    const f64 sz = f32_at(cpu, coll + kLedgeSnap + 8);
    // The reach is given as a middle above the position and a height. With y 10, middle offset 12
    // and height 6 it covers 19 to 25.
    const f64 yc = ppc::fadds(py, sy), h = ppc::fmuls(0.5, sz);
    const f64 top = ppc::fadds(h, yc), bottom = ppc::fsubs(yc, h);
    // The right rectangle and the left one are written out apart too.
    const auto rectangle = [&]<u32 K>(std::integral_constant<u32, K>, u32 colour, f64 reach) {
      setup_draw_by_value<kBody, K>(cpu, sp + colour, sp + kCallColour);
      call_args<kBody, at::GXBegin, K>(cpu, kLineStrip, 0, 5);
      for (const auto& [x, y] : {std::pair{reach, top}, std::pair{reach, bottom}, std::pair{px, bottom},
                                 std::pair{px, top}, std::pair{reach, top}})
        gx_write_3f32(cpu, x, y, z);
    };
    // The right rectangle runs from the position to the right corner of the box plus the reach;
    // the left one mirrors it.
    rectangle(std::integral_constant<u32, 0>{}, kRightColour,
              ppc::fadds(ppc::fadds(px, f32_at(cpu, coll + kEcbRightX)), sx));
    rectangle(std::integral_constant<u32, 1>{}, kLeftColour,
              ppc::fsubs(ppc::fadds(px, f32_at(cpu, coll + kEcbLeftX)), sx));
  }
  const u32 items = rt::read32(cpu, heads + 0x24);
  if (items == 0) return;
  // If there were fighters, the set-up made for them still holds.
  if (fighters == 0) set_up(1, at::GXSetCullMode, kMatrixB);
  for (u32 g = items; g != 0; g = rt::read32(cpu, g + 0x08)) {
    const u32 it = rt::read32(cpu, g + 0x2C);
    if ((rt::read8(cpu, it + kItemColl + kFlagsByte) & 0x80) == 0) continue;
    if (rt::read32(cpu, it + kItemColl + kStamp) == rt::read32(cpu, at::mpColl_804D64AC))
      call_args<kBody, at::mpLib_DrawEcbs, 1>(cpu, it + kItemColl);
    // This one item kind has a second collision record in another object, drawn whatever the stamp
    // of the first says.
    if (call_args<kBody, at::itGetKind>(cpu, g) == kItemSnapKind)
      call_args<kBody, at::mpLib_DrawEcbs, 2>(cpu, rt::read32(cpu, it + kItemSecond) + kSecondColl);
  }
}

// The usable lines whose attributes match a value under a mask, as quads.
void mpLib_DrawMatchingLines(Cpu& cpu) {
  constexpr u32 kQuads = 0x80;
  auto& r = cpu.regs;
  const u32 value = r.gpr[3], mask = r.gpr[4], colour = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = r.gpr[1];
  // Saved for callees that look at the frame or store these registers, and loaded back at the end.
  for (u32 n = 27; n <= 31; ++n) rt::write32(cpu, sp + 52 + 4 * (n - 27), r.gpr[n]);
  const i32 lines = i32(line_count(cpu));
  const auto matches = [&](u32 id) {
    // A value under the mask 0 matches only 0; with mask 0xFF the low byte, the material, is
    // compared.
    return (line_flags(cpu, id) & line::usableMask) == line::lineEnabled &&
           (rt::read16(cpu, line_desc(cpu, id) + ld::attributes) & mask) == value;
  };
  u32 count = 0;
  // The number of vertices has to be known when the primitive is begun, so the lines are counted
  // first and drawn in a second pass with the same test.
  for (i32 i = 0; i < lines; ++i) count += matches(u32(i)) ? 1 : 0;
  if (count != 0) {
    copy_colour(cpu, sp + 36, colour, ColourCopy::bytes);
    call_args<at::mpLib_DrawMatchingLines, at::mpLib_SetupDraw>(cpu, sp + 36);
    // Four vertices for each line, cut to the 16 bits GXBegin takes.
    call_args<at::mpLib_DrawMatchingLines, at::GXBegin>(cpu, kQuads, 0, (count * 4) & 0xFFFF);
    const f64 z1 = f32_at(cpu, sda2_address(cpu, at::mpLib_line_depth_front));
    const f64 z2 = f32_at(cpu, sda2_address(cpu, at::mpLib_line_depth_back));
    for (i32 i = 0; i < lines; ++i) {
      if (!matches(u32(i))) continue;
      const u32 kd = line_desc(cpu, u32(i));
      const u32 a = vertex(cpu, rt::read16(cpu, kd + ld::vtx0)), b = vertex(cpu, rt::read16(cpu, kd + ld::vtx1));
      // The line is extended in depth to a strip: both ends at the front, then both at the back in
      // reverse order, which keeps the quad from crossing itself.
      for (const auto& [v, z] : {std::pair{a, z1}, std::pair{b, z1}, std::pair{b, z2}, std::pair{a, z2}})
        gx_write_3f32(cpu, f32_at(cpu, v + vtx::x), f32_at(cpu, v + vtx::y), z);
    }
  }
  for (u32 n = 27; n <= 31; ++n) r.gpr[n] = rt::read32(cpu, sp + 52 + 4 * (n - 27));
}

// A line as a flat quad standing on it, z from 25 to -25, each coordinate
// fetched afresh from the line's vertex.
void draw_line_quad(Cpu& cpu, u32 line_addr) {
  constexpr f64 kHalfDepth = 25.0;
  const auto coordinate = [&](u32 end, u32 field) {
    const u32 vertices = rt::read32(cpu, sc::groundCollVtx);
    const u32 index = rt::read16(cpu, rt::read32(cpu, line_addr + line::desc) + end);
    return f32_at(cpu, vertices + vtx::kSize * index + field);
  };
  for (const auto& [end, z] : {std::pair{ld::vtx0, kHalfDepth}, std::pair{ld::vtx1, kHalfDepth},
                               std::pair{ld::vtx1, -kHalfDepth}, std::pair{ld::vtx0, -kHalfDepth}}) {
    const f64 x = coordinate(end, vtx::x);
    const f64 y = coordinate(end, vtx::y);
    gx_write_3f32(cpu, x, y, z);
  }
}

// The collision lines in their default colouring: one colour per static
// range, four by kind for the mixed range.
void mpLib_80059554(Cpu& cpu) {
  constexpr u32 a = at::mpLib_80059554;
  constexpr u32 kQuads = 0x80;
  namespace h = stage_coll_header;
  rt::Frame frame = rt::frame_enter(cpu, 216);
  const u32 sp = cpu.regs.gpr[1];
  const u32 header = rt::read32(cpu, sc::header);
  const auto draw_pass = [&](u32 first_field, i32 count, u32 colour, u32 slot, u32 kind) {
    // Enabled, of the wanted kind and not hidden. A kind of 0 leaves the kind out of account, as
    // the static ranges need no test.
    const auto passes = [&](u32 p) {
      if ((rt::read32(cpu, p + line::flags) & line::lineEnabled) == 0) return false;
      if (kind != 0 && (rt::read32(cpu, p + line::flags) & kind) == 0) return false;
      return (rt::read32(cpu, p + line::flags) & line::lineHidden) == 0;
    };
    u32 n = 0;
    u32 p = rt::read32(cpu, sc::groundCollLine) + line::kSize * s16_word(rt::read16(cpu, header + first_field));
    // Counts with the same predicate that the drawing loop uses; if the two differed, the vertex
    // count announced to GX would be wrong.
    for (i32 i = 0; i < count; ++i, p += line::kSize) n += passes(p) ? 1 : 0;
    if (n == 0) return;
    setup_draw_by_value<a>(cpu, colour, slot);
    call_args<a, at::GXBegin>(cpu, kQuads, 0, (4 * n) & 0xFFFF);
    // The start is fetched again for the second pass, since p has run to the end of the range.
    p = rt::read32(cpu, sc::groundCollLine) + line::kSize * s16_word(rt::read16(cpu, header + first_field));
    for (i32 i = 0; i < count; ++i, p += line::kSize)
      if (passes(p)) draw_line_quad(cpu, p);
  };
  for (u32 k = 0; k < 4; ++k) {
    // The four static ranges stand next to each other in the header, in the order of the colours
    // from mpLib_FloorColor on.
    const u32 range = h::floorRange + h::kRangeSize * k;
    const i32 count = i16(rt::read16(cpu, header + range + h::range_count));
    draw_pass(range + h::range_first, count, at::mpLib_FloorColor + 4 * k, sp + 8 + 4 * k, 0);
  }
  const i32 count = i16(rt::read16(cpu, header + h::mixedRange + h::range_count));
  // The copies go to descending slots: +180, +176, +172 and +168.
  for (u32 k = 0; k < 4; ++k)
    copy_colour(cpu, sp + 180 - 4 * k, at::mpLib_DynamicFloorColor + 4 * k, ColourCopy::bytes);
  for (u32 k = 0; k < 4; ++k)
    draw_pass(h::mixedRange + h::range_first, count, sp + 180 - 4 * k, sp + 24 + 4 * k, 1u << k);
}

// The lines in the colouring the camera flags choose.
void mpLib_80059E60(Cpu& cpu) {
  constexpr u32 a = at::mpLib_80059E60;
  constexpr u32 kNoEntry = 0xFFFFFFFF;
  rt::Frame frame = rt::frame_enter(cpu, 320);
  const u32 sp = cpu.regs.gpr[1];
  call_args<a, at::TUL_LObjSetupInit, 0>(cpu, call_from<a, at::TUL_CObjGetCurrent, 0>(cpu));
  // 0 switches culling off, so the strips are visible from both sides.
  call_args<a, at::GXSetCullMode>(cpu, 0);
  call_from<a, at::GXClearVtxDesc>(cpu);
  call_args<a, at::GXSetVtxDesc>(cpu, 9, 1);
  call_args<a, at::GXSetVtxAttrFmt>(cpu, 0, 9, 1, 4, 0);
  call_args<a, at::TUL_CObjGetViewingMtx>(cpu, call_from<a, at::TUL_CObjGetCurrent, 1>(cpu), sp + 260);
  call_args<a, at::GXSetCurrentMtx>(cpu, 0);
  call_args<a, at::GXLoadPosMtxImm>(cpu, sp + 260, 0);
  const auto copy_colour_bytes = [&](u32 to, u32 from) { copy_colour(cpu, to, from, ColourCopy::bytes); };
  if (call_from<a, at::Camera_80030B50>(cpu) != 0) {
    // The table is copied into the frame as a whole, and entries are read from the copy until one
    // with -1 as its value.
    rt::guest_memmove(cpu, sp + 40, at::mpIsland_TerrainPalette, 160);
    for (u32 e = sp + 40; rt::read32(cpu, e) != kNoEntry; e += 8) {
      copy_colour_bytes(sp + 204, e + 4);
      call_args<kBody, at::mpLib_DrawMatchingLines, 0>(cpu, rt::read32(cpu, e), 0xFF, sp + 204);
    }
    copy_colour_bytes(sp + 208, at::mpLib_804D8100);
    // Material 0 is drawn by a call of its own with its own colour.
    call_args<kBody, at::mpLib_DrawMatchingLines, 1>(cpu, 0, 0xFF, sp + 208);
  } else if (call_from<a, at::Camera_80030B7C>(cpu) != 0) {
    // Value and mask: bit 0x200, bit 0x100, both, and neither. A line with both bits also matches
    // the first two calls and is drawn again by the third.
    constexpr u32 kCalls[4][2] = {{0x200, 0x200}, {0x100, 0x100}, {0x300, 0x300}, {0, 0x300}};
    // The four calls are written out: sites 2 to 5.
    for (u32 n = 0; n < 4; ++n) {
      copy_colour_bytes(sp + 24 + 4 * n, at::mpLib_804D80F0 + 4 * n);
      call_at_site(cpu, at::mpLib_DrawMatchingLines, 2 + n, {kCalls[n][0], kCalls[n][1], sp + 24 + 4 * n});
    }
  } else {
    call_from<a, at::mpLib_80059554>(cpu);
  }
}

// A cross of half-length 3 at each stage point of a list that the stage has.
void mpLib_DrawCrosses(Cpu& cpu) {
  constexpr u32 kLines = 0xA8;
  constexpr i32 kCapacity = 128;
  constexpr u32 kPointSize = 12;
  constexpr f64 kArm = 3.0;
  auto& r = cpu.regs;
  // r3 is a list of halfword ids, r4 their number and r5 the address of the colour.
  const u32 ids = r.gpr[3], colour = r.gpr[5];
  const i32 count = i32(r.gpr[4]);
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = r.gpr[1];
  i32 n = 0;
  for (i32 i = 0; i < count && n < kCapacity; ++i) {
    // An id for which the lookup returns 0 is passed over, so the buffer is filled without gaps.
    if (call_args<kBody, at::Ground_801C2D24>(cpu, s16_word(rt::read16(cpu, ids + 2 * u32(i))), sp + 52) == 0) continue;
    for (u32 w = 0; w < kPointSize; w += 4)
      rt::write32(cpu, at::mpLib_80458888 + kPointSize * u32(n) + w, rt::read32(cpu, sp + 52 + w));
    ++n;
  }
  if (n == 0) return;
  setup_draw_by_value<kBody>(cpu, colour, sp + 8);
  // Three axes with two ends each make six vertices for each point.
  call_args<kBody, at::GXBegin>(cpu, kLines, 0, (6 * u32(n)) & 0xFFFF);
  for (i32 e = 0; e < n; ++e) {
    const u32 p = at::mpLib_80458888 + kPointSize * u32(e);
    for (u32 axis = 0; axis < 3; ++axis)
      for (const bool plus : {false, true}) {
        f64 c[3];
        for (u32 k = 0; k < 3; ++k) {
          c[k] = f32_at(cpu, p + 4 * k);
          // Both ends of an arm differ from the point along one axis only, by 3 to either side.
          if (k == axis) c[k] = plus ? ppc::fadds(kArm, c[k]) : ppc::fsubs(c[k], kArm);
        }
        gx_write_3f32(cpu, c[0], c[1], c[2]);
      }
  }
}

// Crosses on the stage's spawn, respawn and item points.
void mpLib_DrawSpecialPoints(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  // The four item lists share one block. 21 halfwords take 0x2A bytes, rounded up to 0x2C; 80 more
  // reach 0xCC, and 25 more reach 0xFE, rounded up to 0x100.
  constexpr u32 kLists[6][2] = {{at::mpLib_SpawnVtxIds, 4},
                                {at::mpLib_RespawnVtxIds, 4},
                                {at::mpLib_ItemSpawnVtxIds, 21},
                                {at::mpLib_ItemSpawnVtxIds + 0x2C, 80},
                                {at::mpLib_ItemSpawnVtxIds + 0xCC, 25},
                                {at::mpLib_ItemSpawnVtxIds + 0x100, 46}};
  for (u32 n = 0; n < 6; ++n) {
    rt::Frame block = rt::frame_alloca(cpu, 4);
    const u32 colour = colour_argument(cpu, block, at::mpLib_804D8128 + 4 * n, sp + 8 + 4 * n);
    call_args<kBody, at::mpLib_DrawCrosses>(cpu, kLists[n][0], kLists[n][1], colour);
  }
}

void mpLib_8005A2DC(Cpu& cpu) {
  constexpr u32 a = at::mpLib_8005A2DC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<a, at::mpLib_DrawSnapping>(cpu);
  call_from<a, at::mpLib_80059E60>(cpu);
  // The report is printed at the first drawing only; the flag is set before it is made.
  if (rt::read32(cpu, at::mpLib_804D64D0) == 0) {
    rt::write32(cpu, at::mpLib_804D64D0, 1);
    u32 words[5];
    for (u32 n = 0; n < 5; ++n) words[n] = rt::read32(cpu, at::mpLib_804D64D4 + 4 * n);
    clear_float_args_flag(cpu);
    call_args<a, at::OSReport>(cpu, at::mpLib_debug_report_format, words[0], words[1], words[2], words[3], words[4]);
  }
  // The drawing has changed the graphics state directly, so the library's record of it is declared
  // void for whatever is drawn next.
  call_args<a, at::TUL_StateInvalidate>(cpu, 0xFFFFFFFF);
}

// The stage's blast zone and camera bounds, each drawn in front of and behind
// the scene, and the boxes of the camera's subjects.
void mpLib_DrawZones(Cpu& cpu) {
  constexpr u32 kLineStrip = 0xB0;
  // GX depth comparisons. Less-or-equal draws where nothing lies in front, greater draws the parts
  // that are covered.
  constexpr u32 kLessEqual = 3, kGreater = 4;
  // GX measures line width in sixths of a pixel.
  constexpr u32 kLineWidth = 16;
  auto& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 216);
  const u32 sp = r.gpr[1];
  call_args<kBody, at::TUL_LObjSetupInit>(cpu, call_from<kBody, at::TUL_CObjGetCurrent, 0>(cpu));
  call_args<kBody, at::GXSetCullMode>(cpu, 0);
  call_from<kBody, at::GXClearVtxDesc>(cpu);
  call_args<kBody, at::GXSetVtxDesc>(cpu, 9, 1);
  call_args<kBody, at::GXSetVtxAttrFmt>(cpu, 0, 9, 1, 4, 0);
  call_args<kBody, at::TUL_CObjGetViewingMtx>(cpu, call_from<kBody, at::TUL_CObjGetCurrent, 1>(cpu), sp + 124);
  call_args<kBody, at::GXSetCurrentMtx>(cpu, 0);
  call_args<kBody, at::GXLoadPosMtxImm>(cpu, sp + 124, 0);
  // The getters take no arguments and return one edge each in f1.
  const auto edge = [&](u32 getter) {
    call_through(cpu, getter, 0);
    return r.fpr[1].ps0;
  };
  const auto copy_colour_bytes = [&](u32 to, u32 from) { copy_colour(cpu, to, from, ColourCopy::bytes); };
  struct Box {
    f64 left, right, bottom, top;
  };
  // Each rectangle pass is written out in the guest: `site` numbers its
  // calls among the four passes and the subjects' set-up after them.
  const auto pass_colour = [&](u32 slot, u32 site) {
    rt::Frame block = rt::frame_alloca(cpu, 4);
    rt::write32(cpu, block.locals(), rt::read32(cpu, slot));
    call_at_site(cpu, at::mpLib_SetupDraw, site, {block.locals()});
  };
  const auto rectangle = [&](const Box& b, u32 slot, u32 compare, u32 between_copy_to, u32 between_copy_from,
                             u32 site) {
    pass_colour(slot, site);
    // The test is on and writing to the depth buffer is off, so the outlines do not disturb what
    // is drawn later.
    call_at_site(cpu, at::GXSetZMode, site, {1, compare, 0});
    call_at_site(cpu, at::GXSetLineWidth, site, {kLineWidth, 0});
    call_at_site(cpu, at::GXBegin, site, {kLineStrip, 0, 5});
    if (between_copy_to != 0) copy_colour_bytes(between_copy_to, between_copy_from);
    // Five points, the first repeated to close the outline, at depth 0.
    for (const auto& [x, y] : {std::pair{b.left, b.bottom}, std::pair{b.right, b.bottom}, std::pair{b.right, b.top},
                               std::pair{b.left, b.top}, std::pair{b.left, b.bottom}})
      gx_write_3f32(cpu, x, y, 0.0);
  };
  Box blast;
  blast.left = edge(at::Stage_GetBlastZoneLeftOffset);
  blast.right = edge(at::Stage_GetBlastZoneRightOffset);
  blast.bottom = edge(at::Stage_GetBlastZoneBottomOffset);
  blast.top = edge(at::Stage_GetBlastZoneTopOffset);
  copy_colour_bytes(sp + 64, at::mpLib_804D8140 + 4);
  copy_colour_bytes(sp + 12, at::mpLib_804D8140);
  // The uncovered parts in the front colour; the second call draws the covered parts in the back
  // colour.
  rectangle(blast, sp + 12, kLessEqual, 0, 0, 0);
  copy_colour_bytes(sp + 16, sp + 64);
  rectangle(blast, sp + 16, kGreater, 0, 0, 1);
  Box bounds;
  bounds.left = edge(at::Stage_GetCamBoundsLeftOffset);
  bounds.right = edge(at::Stage_GetCamBoundsRightOffset);
  bounds.bottom = edge(at::Stage_GetCamBoundsBottomOffset);
  bounds.top = edge(at::Stage_GetCamBoundsTopOffset);
  copy_colour_bytes(sp + 52, at::mpLib_804D8140 + 12);
  copy_colour_bytes(sp + 20, at::mpLib_804D8140 + 8);
  // The back colour is copied on between the start of the primitive and its first vertex, at the
  // point where the guest does it.
  rectangle(bounds, sp + 20, kLessEqual, sp + 8, sp + 52, 2);
  copy_colour_bytes(sp + 24, sp + 8);
  rectangle(bounds, sp + 24, kGreater, 0, 0, 3);
  copy_colour_bytes(sp + 28, at::mpLib_804D8150);
  pass_colour(sp + 28, 4);
  // Depth testing is off here, so the boxes of the subjects are visible through the scene.
  call_args<kBody, at::GXSetZMode, 4>(cpu, 0, kLessEqual, 0);
  call_args<kBody, at::GXSetLineWidth, 4>(cpu, kLineWidth, 0);
  for (u32 e = rt::read32(cpu, at::cm_804D6468); e != 0; e = rt::read32(cpu, e + 0x04)) {
    // Subjects for which the camera returns 0 are left out.
    if (call_args<kBody, at::Camera_8002928C>(cpu, e) == 0) continue;
    call_args<kBody, at::GXBegin, 4>(cpu, kLineStrip, 0, 5);
    for (const auto& [xo, yo] : {std::pair{0x2Cu, 0x34u}, std::pair{0x30u, 0x34u}, std::pair{0x30u, 0x38u},
                                 std::pair{0x2Cu, 0x38u}, std::pair{0x2Cu, 0x34u}}) {
      // The box edges at +0x2C to +0x38 are offsets from the subject's position at +0x10 and
      // +0x14.
      const f64 x = ppc::fadds(f32_at(cpu, e + 0x10), f32_at(cpu, e + xo));
      const f64 y = ppc::fadds(f32_at(cpu, e + 0x14), f32_at(cpu, e + yo));
      gx_write_3f32(cpu, x, y, 0.0);
    }
  }
  call_args<kBody, at::TUL_StateInvalidate>(cpu, 0xFFFFFFFF);
}

// Connects guest addresses with the functions above and names the register in which a result is
// returned, if there is one.
constexpr Port kPorts[] = {
    {at::mpLib_8004D164, mpLib_8004D164, rt::return_kind::r3},
    {at::mpGetGroundCollVtx, mpGetGroundCollVtx, rt::return_kind::r3},
    {at::mpGetGroundCollLine, mpGetGroundCollLine, rt::return_kind::r3},
    {at::mpGetGroundCollJoint, mpGetGroundCollJoint, rt::return_kind::r3},
    {at::mpPruneEmptyLines, mpPruneEmptyLines, rt::return_kind::none},
    {at::mpLibLoad, mpLibLoad, rt::return_kind::none},
    {at::mpLineGetNext, mpLineGetNext, rt::return_kind::r3},
    {at::mpLineGetPrev, mpLineGetPrev, rt::return_kind::r3},
    {at::mpRemap2d, mpRemap2d, rt::return_kind::none},
    {at::mpLib_8004DD90_Floor, mpLib_8004DD90_Floor, rt::return_kind::r3},
    {at::mpLib_8004E090_Ceiling, mpLib_8004E090_Ceiling, rt::return_kind::r3},
    {at::mpLib_8004E398_LeftWall, mpLib_8004E398_LeftWall, rt::return_kind::r3},
    {at::mpLib_8004E684_RightWall, mpLib_8004E684_RightWall, rt::return_kind::r3},
    {at::mpLineIntersection, mpLineIntersection, rt::return_kind::r3},
    {at::mpLineIntersectionH, mpLineIntersectionH, rt::return_kind::r3},
    {at::mpLib_8004ED5C, mpLib_8004ED5C, rt::return_kind::none},
    {at::mpCheckFloor, mpCheckFloor, rt::return_kind::r3},
    {at::mpCheckFloorRemap, mpCheckFloorRemap, rt::return_kind::r3},
    {at::mpCheckCeiling, mpCheckCeiling, rt::return_kind::r3},
    {at::mpCheckCeilingRemap, mpCheckCeilingRemap, rt::return_kind::r3},
    {at::mpLineIntersectionV, mpLineIntersectionV, rt::return_kind::r3},
    {at::mpCheckLeftWall, mpCheckLeftWall, rt::return_kind::r3},
    {at::mpCheckLeftWallRemap, mpCheckLeftWallRemap, rt::return_kind::r3},
    {at::mpCheckRightWall, mpCheckRightWall, rt::return_kind::r3},
    {at::mpCheckRightWallRemap, mpCheckRightWallRemap, rt::return_kind::r3},
    {at::mpLib_800511A4_RightWall, mpLib_800511A4_RightWall, rt::return_kind::r3},
    {at::mpLib_800515A0_LeftWall, mpLib_800515A0_LeftWall, rt::return_kind::r3},
    {at::mpLib_8005199C_Floor, mpLib_8005199C_Floor, rt::return_kind::r3},
    {at::mpLib_80051BA8_Floor, mpLib_80051BA8_Floor, rt::return_kind::r3},
    {at::mpCheckMultiple, mpCheckMultiple, rt::return_kind::r3},
    {at::mpCheckAllRemap, mpCheckAllRemap, rt::return_kind::r3},
    {at::mpCheckAll, mpCheckAll, rt::return_kind::r3},
    {at::mpLineNextNonFloor, mpLineNextNonFloor, rt::return_kind::r3},
    {at::mpLinePrevNonFloor, mpLinePrevNonFloor, rt::return_kind::r3},
    {at::mpLinePrevNonCeiling, mpLinePrevNonCeiling, rt::return_kind::r3},
    {at::mpLineNextNonCeiling, mpLineNextNonCeiling, rt::return_kind::r3},
    {at::mpLineNextNonLeftWall, mpLineNextNonLeftWall, rt::return_kind::r3},
    {at::mpLinePrevNonLeftWall, mpLinePrevNonLeftWall, rt::return_kind::r3},
    {at::mpLinePrevNonRightWall, mpLinePrevNonRightWall, rt::return_kind::r3},
    {at::mpLineNextNonRightWall, mpLineNextNonRightWall, rt::return_kind::r3},
    {at::mpLib_80053394_Floor, mpLib_80053394_Floor, rt::return_kind::r3},
    {at::mpLib_80053448_Floor, mpLib_80053448_Floor, rt::return_kind::r3},
    {at::mpLib_800534FC_Floor, mpLib_800534FC_Floor, rt::return_kind::r3},
    {at::mpLib_800536CC_Floor, mpLib_800536CC_Floor, rt::return_kind::r3},
    {at::mpLib_8005389C_Ceiling, mpLib_8005389C_Ceiling, rt::return_kind::r3},
    {at::mpLib_80053950_Ceiling, mpLib_80053950_Ceiling, rt::return_kind::r3},
    {at::mpLib_80053A04_Ceiling, mpLib_80053A04_Ceiling, rt::return_kind::r3},
    {at::mpLib_80053BD4_Ceiling, mpLib_80053BD4_Ceiling, rt::return_kind::r3},
    {at::mpLib_80053DA4_Floor, mpLib_80053DA4_Floor, rt::return_kind::none},
    {at::mpLib_80053ECC_Floor, mpLib_80053ECC_Floor, rt::return_kind::none},
    {at::mpFloorGetRight, mpFloorGetRight, rt::return_kind::none},
    {at::mpFloorGetLeft, mpFloorGetLeft, rt::return_kind::none},
    {at::mpCeilingGetRight, mpCeilingGetRight, rt::return_kind::none},
    {at::mpCeilingGetLeft, mpCeilingGetLeft, rt::return_kind::none},
    {at::mpLeftWallGetTop, mpLeftWallGetTop, rt::return_kind::none},
    {at::mpLeftWallGetBottom, mpLeftWallGetBottom, rt::return_kind::none},
    {at::mpRightWallGetTop, mpRightWallGetTop, rt::return_kind::none},
    {at::mpRightWallGetBottom, mpRightWallGetBottom, rt::return_kind::none},
    {at::mpLineGetV1Pos, mpLineGetV1Pos, rt::return_kind::none},
    {at::mpLineGetV0Pos, mpLineGetV0Pos, rt::return_kind::none},
    {at::mpLineGetKind, mpLineGetKind, rt::return_kind::r3},
    {at::mpLineGetFlags, mpLineGetFlags, rt::return_kind::r3},
    {at::mpLib_80054D68, mpLib_80054D68, rt::return_kind::none},
    {at::mpLineGetNormal, mpLineGetNormal, rt::return_kind::r3},
    {at::mpLib_80054ED8, mpLib_80054ED8, rt::return_kind::r3},
    {at::mpLinesConnected, mpLinesConnected, rt::return_kind::r3},
    {at::mpLib_800552B0, mpLib_800552B0, rt::return_kind::none},
    {at::mpJointHide, mpJointHide, rt::return_kind::none},
    {at::mpJointUnhide, mpJointUnhide, rt::return_kind::none},
    {at::mpJointUpdateDynamics, mpJointUpdateDynamics, rt::return_kind::none},
    {at::mpLib_80055E24, mpLib_80055E24, rt::return_kind::none},
    {at::mpLib_80055E9C, mpLib_80055E9C, rt::return_kind::none},
    {at::mpJointUpdateBounding, mpJointUpdateBounding, rt::return_kind::none},
    {at::mpLib_8005667C, mpLib_8005667C, rt::return_kind::none},
    {at::mpVtxGetPos, mpVtxGetPos, rt::return_kind::none},
    {at::mpVtxSetPos, mpVtxSetPos, rt::return_kind::none},
    {at::mpLineSetPos, mpLineSetPos, rt::return_kind::none},
    {at::mpLib_80056758, mpLib_80056758, rt::return_kind::none},
    {at::mpGetSpeed, mpGetSpeed, rt::return_kind::r3},
    {at::mpLib_800569EC, mpLib_800569EC, rt::return_kind::f1},
    {at::mpLib_80056A1C, mpLib_80056A1C, rt::return_kind::r3},
    {at::mpLib_80056A54, mpLib_80056A54, rt::return_kind::r3},
    {at::mpLib_80056A8C, mpLib_80056A8C, rt::return_kind::r3},
    {at::mpLib_80056AC4, mpLib_80056AC4, rt::return_kind::r3},
    {at::mpLib_80056AFC, mpLib_80056AFC, rt::return_kind::r3},
    {at::mpLib_80056B34, mpLib_80056B34, rt::return_kind::r3},
    {at::mpJointFromLine, mpJointFromLine, rt::return_kind::r3},
    {at::mpLib_80056C54, mpLib_80056C54, rt::return_kind::r3},
    {at::mpLib_80057424, mpLib_80057424, rt::return_kind::none},
    {at::mpLib_80057528, mpLib_80057528, rt::return_kind::none},
    {at::mpLib_800575B0, mpLib_800575B0, rt::return_kind::none},
    {at::mpJointListAdd, mpJointListAdd, rt::return_kind::none},
    {at::mpJointListUnlink, mpJointListUnlink, rt::return_kind::none},
    {at::mpLib_80057BC0, mpLib_80057BC0, rt::return_kind::none},
    {at::mpLib_80057FDC, mpLib_80057FDC, rt::return_kind::none},
    {at::mpLib_80058044, mpLib_80058044, rt::return_kind::none},
    {at::mpJointSetB10, mpJointSetB10, rt::return_kind::none},
    {at::mpJointSetCb1, mpJointSetCb1, rt::return_kind::none},
    {at::mpJointClearCb1, mpJointClearCb1, rt::return_kind::none},
    {at::mpJointGetCb1, mpJointGetCb1, rt::return_kind::none},
    {at::mpLib_8005811C, mpLib_8005811C, rt::return_kind::none},
    {at::mpJointSetCb2, mpJointSetCb2, rt::return_kind::none},
    {at::mpJointGetCb2, mpJointGetCb2, rt::return_kind::none},
    {at::mpLib_800581DC, mpLib_800581DC, rt::return_kind::none},
    {at::mpLib_80058560, mpLib_80058560, rt::return_kind::none},
    {at::mpLib_80058614_Floor, mpLib_80058614_Floor, rt::return_kind::none},
    {at::mpLib_800587FC, mpLib_800587FC, rt::return_kind::none},
    {at::mpLib_80058820, mpLib_80058820, rt::return_kind::none},
    {at::mpCheckedBounding, mpCheckedBounding, rt::return_kind::r3},
    {at::mpBoundingCheck, mpBoundingCheck, rt::return_kind::none},
    {at::mpBoundingCheck2, mpBoundingCheck2, rt::return_kind::none},
    {at::mpBoundingCheck3, mpBoundingCheck3, rt::return_kind::none},
    {at::mpUncheckBounding, mpUncheckBounding, rt::return_kind::none},
    {at::mpLib_SetupDraw, mpLib_SetupDraw, rt::return_kind::none},
    {at::mpLib_DrawEcbs, mpLib_DrawEcbs, rt::return_kind::none},
    {at::mpLib_DrawSnapping, mpLib_DrawSnapping, rt::return_kind::none},
    {at::mpLib_DrawMatchingLines, mpLib_DrawMatchingLines, rt::return_kind::none},
    {at::mpLib_80059554, mpLib_80059554, rt::return_kind::none},
    {at::mpLib_80059E60, mpLib_80059E60, rt::return_kind::none},
    {at::mpLib_DrawCrosses, mpLib_DrawCrosses, rt::return_kind::none},
    {at::mpLib_DrawSpecialPoints, mpLib_DrawSpecialPoints, rt::return_kind::none},
    {at::mpLib_8005A2DC, mpLib_8005A2DC, rt::return_kind::none},
    {at::mpLib_DrawZones, mpLib_DrawZones, rt::return_kind::none},
};
// Guards the ascending order of the addresses at compile time, so a new entry has to go in at its
// place.
static_assert(ascending(kPorts));

}  // namespace

// The unit's entry point from outside; everything else has internal linkage and is reached through
// the table.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mp_mplib
