// Wall push-out ports.
#include "game/tu/vantor__mp__mpcoll/wall_push_out.h"
#include "game/tu/vantor__mp__mpcoll/wall_detection.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- Wall push-out ----------------------------------------------------------------

namespace {

// A left wall holds the object at smaller x, so the smallest limit wins and the search starts from
// the largest finite single. The normal at 0x6C, the point at 0x78 and the flags at 0x84 lie
// directly behind one another in the frame.
constexpr PushSide kPushLeft{true,
                             0xD8,
                             0x7F7FFFFF,
                             kWallLists + 0x24,
                             at::mpColl_804D648C,
                             at::mpLeftWallGetTop,
                             at::mpLeftWallGetBottom,
                             at::mpLib_8004E398_LeftWall,
                             pt::right,
                             at::mpLineNextNonLeftWall,
                             at::mpLinePrevNonCeiling,
                             coll_line::kindLeftWall,
                             at::mpLineGetPrev,
                             at::mpLineGetV0Pos,
                             at::mpLineGetNext,
                             at::mpLineGetV1Pos,
                             cd::left_wall,
                             false,
                             0x78,
                             0x68,
                             0x84,
                             0x6C};
// The mirror case: the largest limit wins, starting from the most negative finite single. Next and
// previous, and vertex 0 and 1, change places against kPushLeft, so that the down and up walks
// keep their meaning.
constexpr PushSide kPushRight{false,
                              0xD0,
                              0xFF7FFFFF,
                              kWallLists,
                              at::mpColl_804D6488,
                              at::mpRightWallGetTop,
                              at::mpRightWallGetBottom,
                              at::mpLib_8004E684_RightWall,
                              pt::left,
                              at::mpLinePrevNonRightWall,
                              at::mpLineNextNonCeiling,
                              coll_line::kindRightWall,
                              at::mpLineGetNext,
                              at::mpLineGetV1Pos,
                              at::mpLineGetPrev,
                              at::mpLineGetV0Pos,
                              cd::right_wall,
                              false,
                              0x78,
                              0x68,
                              0x84,
                              0x6C};

}  // namespace

// The four values describe one wall and must be replaced together: better compares with the x,
// while wall_push_out later copies line, flags and normal into the contact.
void record_limit(Cpu& cpu, f64 value, u32 line, u32 flags, u32 normal) {
  store_f32(cpu, at::mpColl_804D6490_max_x, value);
  rt::write32(cpu, at::mpColl_804D6494_line_id, line);
  rt::write32(cpu, at::mpColl_804D6498_flags, flags);
  copy_vec3(cpu, kBestNormal, normal);
}

// Returns 1 in r3 when a probe found a wall. The caller runs the push-out of the same side on that
// answer, and the push-out reads the list and count left here.
void mpColl_80044E10_RightWall(Cpu& cpu) { wall_detection<kDetectRight>(cpu); }
// Returns 1 only when it really moved the object; candidates that set no tighter limit than the
// present x give 0.
void mpColl_800454A4_RightWall(Cpu& cpu) { wall_push_out<kPushRight>(cpu); }
void mpColl_80045B74_LeftWall(Cpu& cpu) { wall_detection<kDetectLeft>(cpu); }
void mpColl_80046224_LeftWall(Cpu& cpu) { wall_push_out<kPushLeft>(cpu); }

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
