// The HUD's magnifier: a bubble per player slot that, while the fighter is
// off screen, shows a magnified picture of it at the screen edge on the line
// from the centre toward it, with a pointer turned toward the fighter.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_convert.h"
#include "ppc/fp_fused.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_if_ifmagnify {
namespace {

namespace at {
// Guest addresses of the functions and data used below. The ports of this unit reach one another
// by address through call_args and call_from, while helpers such as clamped and blend_background
// are plain C++ calls. An address ported here also needs its row in kPorts.
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_800122C8 = 0x800122C8;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_80030130 = 0x80030130;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_80036978 = 0x80036978;
constexpr u32 ftDrawCommon_80080C28 = 0x80080C28;
constexpr u32 ftLib_GetScreenPos = 0x80086A58;
constexpr u32 ftLib_IsOffscreen = 0x80086B64;
constexpr u32 ftLib_80086B80 = 0x80086B80;
constexpr u32 ftLib_GetCameraSubjectBonePos = 0x80086B90;
constexpr u32 ftLib_CanBeMagnified = 0x80086ED0;
constexpr u32 gm_80160854 = 0x80160854;
constexpr u32 gm_80160968 = 0x80160968;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 Ground_801C0604 = 0x801C0604;
constexpr u32 Ground_801C0618 = 0x801C0618;
constexpr u32 Ground_801C062C = 0x801C062C;
constexpr u32 Ground_801C0640 = 0x801C0640;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifAll_IsHUDHidden = 0x802F36B0;
constexpr u32 ifMagnify_802FB6E8 = 0x802FB6E8;
constexpr u32 ifMagnify_802FB73C = 0x802FB73C;
constexpr u32 ifMagnify_802FB8C0 = 0x802FB8C0;
constexpr u32 ifMagnify_802FBBDC = 0x802FBBDC;
constexpr u32 ifMagnify_802FC3BC = 0x802FC3BC;
constexpr u32 ifMagnify_802FC3C0 = 0x802FC3C0;
constexpr u32 ifMagnify_802FC618 = 0x802FC618;
constexpr u32 ifMagnify_802FC750 = 0x802FC750;
constexpr u32 ifMagnify_802FC7C0 = 0x802FC7C0;
constexpr u32 ifMagnify_802FC870 = 0x802FC870;
constexpr u32 ifMagnify_802FC8E8 = 0x802FC8E8;
constexpr u32 ifMagnify_802FC940 = 0x802FC940;
constexpr u32 ifMagnify_802FC998 = 0x802FC998;
constexpr u32 un_802FD928 = 0x802FD928;
constexpr u32 un_802FD9D8 = 0x802FD9D8;
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjSetScissorx4 = 0x8036A010;
constexpr u32 TUL_CObjSetViewport = 0x8036A058;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_CObjGetOrtho = 0x8036A1F4;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 ifMagnify_803F97C0 = 0x803F97C0;  // the null-vector expression
constexpr u32 ifMagnify_803F97E8 = 0x803F97E8;  // the magnifier camera's description
constexpr u32 ifMagnify_803F9828 = 0x803F9828;  // the stage's nine colour functions
constexpr u32 ifMagnify_803F984C = 0x803F984C;  // their indices by zone and corner
constexpr u32 un_803F988C = 0x803F988C;         // the quaternion expression
constexpr u32 ifMagnify_804A1DE0 = 0x804A1DE0;  // the magnifier state
constexpr u32 ifMagnify_804D57E8 = 0x804D57E8;  // the bubble model's symbol
constexpr u32 un_804D57F0 = 0x804D57F0;         // the joint header's file name
constexpr u32 un_804D57F8 = 0x804D57F8;         // its null-joint expression
constexpr u32 TUL_GObj_804D7814 = 0x804D7814;  // the engine's current object
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
constexpr u32 ifMagnify_804DDB60 = 0x804DDB60;  // the colour of an absent stage colour
}  // namespace at

// MagnifyState
constexpr u32 kScene = 0x00, kStageColours = 0x04, kBubbles = 0x14, kImageCopies = 0x74;
// The clear covers the scene word, the four stage colours and the six bubbles: 0x14 + 6 * 16 =
// 0x74. It stops where the image copies begin, so those keep their contents until
// ifMagnify_802FC3C0 overwrites them.
constexpr u32 kStateClearBytes = 0x74, kBubbleBytes = 16, kImageDescBytes = 24;
// MagnifyBubble
namespace bubble {
constexpr u32 gobj = 0x0;
constexpr u32 pointer_jobj = 0x4;
constexpr u32 image = 0x8;
constexpr u32 flags = 0xC;
// One byte holds all three fields, so they are written through write_byte_bits, which takes the
// mask of the field to change. A field reads back shifted down: the drawn bit compares against 1,
// not 0x80.
constexpr u8 drawn = 0x80, parts_hidden = 0x40, side = 0x3F;
}  // namespace bubble
namespace side {
// Zero is not an edge, which lets ifMagnify_802FB6E8 return 0 for a bubble that is not drawn.
constexpr u32 top = 1, left = 2, bottom = 3, right = 4;
}  // namespace side
// TUL_ImageDesc and the engine records on the model's paths
constexpr u32 kImageWidth = 0x04, kImageHeight = 0x06, kImageFormat = 0x08;
// A joint leads to its first display object, that to its material, and the material to its texture
// and its colour record. kDObjNext steps to the next display object of the same joint.
constexpr u32 kJointDObj = 0x18, kDObjNext = 0x04, kDObjMObj = 0x08, kMObjTObj = 0x08, kMObjColour = 0x0C;
constexpr u32 kTObjImage = 0x58;
constexpr u32 kGObjObject = 0x28, kGObjUserData = 0x2C, kGObjRenderPasses = 0x20;
constexpr u32 kMatchShown = 0x05;

// The clear size and the offset of the image copies are worked out for this count; raising it
// alone would run the bubbles into the copies.
constexpr u32 kSlots = 6;
constexpr u32 kNoMoreIndices = 0xFFFFFFFF;
constexpr u32 kBubbleUserKind = 14;
// Single constants of the guest's data.
constexpr f64 kOrthoPerPixel = 0.1, kCentreX = 320.0, kCentreY = 240.0;
// The guest's singles: its half width lies one unit in the last place above
// the single nearest to 252.7.
constexpr u32 kHalfWidth = 0x437CB334, kHalfHeight = 0x4322B333, kCornerSlope = 0x3F24D31E;
// These turn border units into the bubble's translation: the right border at 252.7 becomes about
// 23.06 and the top border at 162.7 becomes 16.27.
constexpr f64 kHudPerScreenX = 0.09125, kHudPerScreenY = 0.1;
constexpr JointHeaderTexts kTexts{at::un_804D57F0, at::un_804D57F8, at::un_803F988C};

u32 state(u32 offset) { return at::ifMagnify_804A1DE0 + offset; }
// The slot is not range checked. Slot 5, the last, starts 0x14 + 5 * 16 = 0x64 bytes into the
// state.
u32 bubble_at(u32 s) { return state(kBubbles) + kBubbleBytes * s; }
// Rounds a double literal to single precision. A value such as 0.1 differs between the two, and an
// unrounded factor could change the last bit of a product.
f64 single(f64 value) { return ppc::frsp(value); }

// The colour the match gives slot s, stored at `slot_word` and copied to
// `copy_word`.
template <u32 Caller>
void player_colour(Cpu& cpu, u32 s, u32 slot_word, u32 copy_word) {
  // The guest calls run in the order type, flag, team, and their results are then combined into
  // one colour index. Both destination words normally lie in the caller's frame, so the caller
  // must have entered its frame first.
  const u32 type = call_args<Caller, at::Player_GetPlayerSlotType>(cpu, s);
  const u32 flag = call_from<Caller, at::gm_8016B168>(cpu);
  const u32 team = call_args<Caller, at::Player_GetTeam>(cpu, s);
  const u32 index = call_args<Caller, at::gm_80160854>(cpu, s & 0xFF, team, flag, type);
  rt::write32(cpu, slot_word, call_args<Caller, at::gm_80160968>(cpu, index));
  rt::write32(cpu, copy_word, rt::read32(cpu, slot_word));
}

// Returns the edge the bubble stands on, or 0 when it was not drawn this frame. The side bits are
// not cleared with the drawn bit, so they may describe an earlier placement and count only while
// drawn is set.
void ifMagnify_802FB6E8(Cpu& cpu) {
  const u32 s = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 drawn = call_args<at::ifMagnify_802FB6E8, at::ifMagnify_802FC998>(cpu, s);
  cpu.regs.gpr[3] = drawn != 0 ? read_byte_bits(cpu, bubble_at(s) + bubble::flags, bubble::side) : 0;
}

// The limits themselves pass through unchanged. Callers rely on getting exactly the limit back
// after an overshoot, because the edge is later found by an exact comparison.
f64 clamped(f64 v, f64 limit) {
  if (v < -limit) return -limit;
  if (v > limit) return limit;
  return v;
}

// Scales the vector at v, measured from the screen centre with y upward, until it meets the border
// rectangle, and writes that point to e. For (400, 100) the ratio 0.25 is below the corner slope,
// so e becomes (252.7, 63.175) on the right edge. For (100, -300) the ratio is 3, so e becomes
// about (54.23, -162.7) on the bottom edge.
void ifMagnify_802FB73C(Cpu& cpu) {
  const u32 b = cpu.regs.gpr[3], v = cpu.regs.gpr[4], e = cpu.regs.gpr[5];
  const f64 x = f32_at(cpu, v), y = f32_at(cpu, v + 4);
  const f64 half_w = ppc::single_to_double(kHalfWidth), half_h = ppc::single_to_double(kHalfHeight);
  if (!(x == 0.0)) {
    // The corner slope is half height over half width, about 0.644. A steeper vector leaves
    // through the top or bottom, any other through a side; a ratio equal to the slope goes to the
    // side branch.
    if (fcmp_greater(cpu.regs, ppc::fabs(ppc::fdivs(y, x)), ppc::single_to_double(kCornerSlope))) {
      store_f32(cpu, e + 4, y > 0.0 ? half_h : -half_h);
      // The other coordinate follows from similar triangles. Rounding near a corner could push it
      // slightly past the border, which the clamp prevents.
      store_f32(cpu, e, clamped(ppc::fdivs(ppc::fmuls(f32_at(cpu, e + 4), x), y), half_w));
    } else {
      store_f32(cpu, e, x > 0.0 ? half_w : -half_w);
      store_f32(cpu, e + 4, clamped(ppc::fdivs(ppc::fmuls(f32_at(cpu, e), y), x), half_h));
    }
  } else {
    // A vertical vector is handled apart because the ratio above divides by x. With y also zero
    // the point falls on the bottom edge.
    store_f32(cpu, e + 4, y > 0.0 ? half_h : -half_h);
    store_f32(cpu, e, 0.0);
  }
  // The point is read back from memory so that the values compared are the stored singles. The
  // sides are tested before the top, so an exact corner counts as left or right, and whatever
  // matches nothing else is the bottom.
  const f64 ex = f32_at(cpu, e), ey = f32_at(cpu, e + 4);
  u32 edge = side::bottom;
  if (ex == -half_w)
    edge = side::left;
  else if (ex == half_w)
    edge = side::right;
  else if (ey == half_h)
    edge = side::top;
  write_byte_bits(cpu, b + bubble::flags, bubble::side, edge);
  cpu.regs.gpr[3] = b;
}

// The bubble is drawn this frame: the match shows the HUD and the slot's
// fighter was drawn; the fighter, or 0.
u32 drawn_fighter(Cpu& cpu, u32 b, u32 s) {
  // Repeats the visibility tests of ifMagnify_802FBBDC, then requires the drawn bit that
  // magnify_slot sets. A slot skipped by the camera pass therefore yields 0 here, and its old
  // texture is not shown.
  constexpr u32 self = at::ifMagnify_802FB8C0;
  if (rt::read8(cpu, call_from<self, at::gmVs_GetSceneController>(cpu) + kMatchShown) == 0) return 0;
  if (call_from<self, at::ifAll_IsHUDHidden>(cpu) != 0) return 0;
  if (call_from<self, at::Camera_80030130>(cpu) != 0) return 0;
  if (read_byte_bits(cpu, b + bubble::flags, bubble::drawn) != 1) return 0;
  return call_args<self, at::Player_GetEntity>(cpu, s);
}

// The pointer turned toward the fighter, the bubble moved to the border and
// drawn; true when it stands on the left or right edge.
bool place_bubble(Cpu& cpu, u32 gobj, u32 b, u32 fighter) {
  // For a fighter at screen (720, 140) the vector from the centre is (400, 100), the pointer angle
  // about 0.245 radians, the border point (252.7, 63.175) and the bubble's translation about
  // (23.06, 6.32, 0).
  constexpr u32 self = at::ifMagnify_802FB8C0;
  const u32 sp = cpu.regs.gpr[1];
  // Locals in the caller's guest frame; this helper enters none of its own. The translation t
  // takes twelve bytes and ends exactly where v begins.
  const u32 screen = sp + 64, v = sp + 48, e = sp + 56, t = sp + 36;
  call_args<self, at::ftLib_GetScreenPos>(cpu, fighter, screen);
  store_f32(cpu, v, ppc::fsubs(f32_at(cpu, screen), kCentreX));
  // Screen y grows downward while the angle and the border work with y upward, hence the negation.
  store_f32(cpu, v + 4, ppc::fneg(ppc::fsubs(f32_at(cpu, screen + 4), kCentreY)));
  // atan2f takes y first, then x.
  set_fpr(cpu.regs, 1, f32_at(cpu, v + 4));
  set_fpr(cpu.regs, 2, f32_at(cpu, v));
  call_from<self, at::atan2f>(cpu);
  // The angle is taken out of f1 at once, since later calls may overwrite that register.
  const f64 angle = cpu.regs.fpr[1].ps0;
  set_joint_euler<self, 0, 0>(cpu, kTexts, rt::read32(cpu, b + bubble::pointer_jobj), 2, angle, 681);
  // Fills e and also stores the edge in the bubble's flags, which the return value below reads
  // back.
  call_args<self, at::ifMagnify_802FB73C>(cpu, b, v, e);
  store_f32(cpu, t, ppc::fmuls(single(kHudPerScreenX), f32_at(cpu, e)));
  store_f32(cpu, t + 4, ppc::fmuls(single(kHudPerScreenY), f32_at(cpu, e + 4)));
  store_f32(cpu, t + 8, 0.0);
  set_joint_vector3<self, 1, 2>(cpu, kTexts, rt::read32(cpu, gobj + kGObjObject), tul_jobj::translate, t, 916, 917,
                                at::ifMagnify_803F97C0);
  // Draws the model, so it has to follow the rotation and the translation; otherwise the bubble
  // would appear where it stood before.
  call_args<self, at::TUL_GObj_JObjCallback>(cpu, gobj, 0);
  const u32 edge = read_byte_bits(cpu, b + bubble::flags, bubble::side);
  return edge == side::right || edge == side::left;
}

// Render callback of a bubble object. It handles pass 0 and ignores the other passes, so that the
// bubble is placed and drawn once and its side marker is updated once.
void ifMagnify_802FB8C0(Cpu& cpu) {
  constexpr u32 self = at::ifMagnify_802FB8C0;
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 128);
  if (pass != 0) return;
  const u32 sp = cpu.regs.gpr[1];
  const u32 b = rt::read32(cpu, gobj + kGObjUserData);
  // The user data points into the bubble array, so the slot follows from the distance: 32 bytes
  // past the first bubble is slot 2.
  const u32 s = (b - bubble_at(0)) / kBubbleBytes;
  const u32 fighter = drawn_fighter(cpu, b, s);
  if (fighter != 0 && place_bubble(cpu, gobj, b, fighter)) {
    player_colour<self>(cpu, s, sp + 32, sp + 28);
    const u32 edge = read_byte_bits(cpu, b + bubble::flags, bubble::side);
    // The marker call gets 1 for the left edge and 2 for the right, not the side values of the
    // flags, together with the address of the colour copy.
    call_args<self, at::un_802FD928>(cpu, s & 0xFF, edge == side::left ? 1 : 2, sp + 28);
    return;
  }
  // Not drawn, or on the top or bottom edge: no side marker.
  call_args<self, at::un_802FD9D8>(cpu, s & 0xFF);
}
// The camera frame's locals
namespace camera_frame {
constexpr u32 blended = 8;  // red, green, blue, alpha
constexpr u32 subject = 28;
constexpr u32 corners = 40;  // four colours
constexpr u32 eye = 60;
// ifMagnify_802FBBDC keeps the camera's unscaled extents here for its whole run; magnify_slot
// scales from them and the end of the pass restores them.
constexpr u32 ortho_right = 72, ortho_left = 76, ortho_bottom = 80, ortho_top = 84;
}  // namespace camera_frame
// The first divides the fighter's size value into a zoom factor; the second is the z at which the
// eye is placed, not an offset added to the subject's z.
constexpr f64 kSubjectScale = 8.0, kEyeDistance = 300.0;

// A camera bound of the stage, called anew at each use; K numbers its uses.
template <u32 Bound, u32 K>
f64 bound(Cpu& cpu) {
  call_from<at::ifMagnify_802FBBDC, Bound, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}
// The sum of two bounds, the first called first (the order of a call's
// arguments is the host compiler's choice).
template <u32 A, u32 KA, u32 B, u32 KB>
f64 bounds_sum(Cpu& cpu) {
  // The first result is held in a local because the second call returns in the same register.
  const f64 a = bound<A, KA>(cpu);
  return ppc::fadds(a, bound<B, KB>(cpu));
}
constexpr u32 kLeft = at::Stage_GetCamBoundsLeftOffset, kRight = at::Stage_GetCamBoundsRightOffset;
constexpr u32 kTop = at::Stage_GetCamBoundsTopOffset, kBottom = at::Stage_GetCamBoundsBottomOffset;

// A zone from 0 to 3 along one axis and the weight of its far side. Zones 0 and 3 lie outside the
// bounds and carry weight 1, so the blend takes the far corners alone; zones 1 and 2 are the
// halves on either side of the midpoint.
struct Fraction {
  u32 zone;
  f64 f;
};

// Not a no-op in single precision: the inner subtraction drops low bits, so a tiny t such as 2 to
// the power -30 comes back as 0. Simplifying it to t would change the weights.
f64 one_minus_one_minus(f64 t) { return ppc::fsubs(1.0, ppc::fsubs(1.0, t)); }

// Where x lies between the stage's left and right bounds.
Fraction x_fraction(Cpu& cpu, f64 x) {
  // With bounds -100 and 100 the midpoint is 0. An x of -50 gives 50 / 100, zone 1 with weight
  // 0.5; an x of 50 gives zone 2 with weight 0.5. An x exactly on the left bound is zone 1 with
  // weight 0, and one on the midpoint is zone 2 with weight 0.
  if (x < bound<kLeft, 0>(cpu)) return {0, 1.0};
  if (x > bound<kRight, 0>(cpu)) return {3, 1.0};
  const f64 m = ppc::fmuls(bounds_sum<kLeft, 1, kRight, 1>(cpu), 0.5);
  if (x < m) {
    const f64 num = ppc::fsubs(x, bound<kLeft, 2>(cpu));
    const f64 sum = bounds_sum<kLeft, 3, kRight, 2>(cpu);
    // The fused step computes midpoint minus left bound with a single rounding, so it is not
    // interchangeable with reusing m.
    const f64 den = ppc::fmsubs(0.5, sum, bound<kLeft, 4>(cpu));
    return {1, one_minus_one_minus(ppc::fdivs(num, den))};
  }
  // fnmsubs yields x minus half the sum, the distance past the midpoint; the divisor below is
  // right bound minus midpoint in the same form.
  const f64 num = ppc::fnmsubs(0.5, bounds_sum<kLeft, 5, kRight, 3>(cpu), x);
  const f64 right = bound<kRight, 4>(cpu);
  const f64 den = ppc::fnmsubs(0.5, bounds_sum<kLeft, 6, kRight, 5>(cpu), right);
  return {2, one_minus_one_minus(ppc::fdivs(num, den))};
}

// Where y lies between the stage's top and bottom bounds, from the top.
Fraction y_fraction(Cpu& cpu, f64 y) {
  // Zones run downward from the top, where y is largest. With top 100 and bottom -60 the midpoint
  // is 20: a y of 60 gives (100 - 60) / 80, zone 1 with weight 0.5, and a y of -20 gives (20 + 20)
  // / 80, zone 2 with weight 0.5.
  if (y > bound<kTop, 0>(cpu)) return {0, 1.0};
  if (y < bound<kBottom, 0>(cpu)) return {3, 1.0};
  const f64 m = ppc::fmuls(bounds_sum<kTop, 1, kBottom, 1>(cpu), 0.5);
  if (y > m) {
    const f64 num = ppc::fsubs(bound<kTop, 2>(cpu), y);
    const f64 top = bound<kTop, 3>(cpu);
    const f64 den = ppc::fnmsubs(0.5, bounds_sum<kTop, 4, kBottom, 2>(cpu), top);
    return {1, one_minus_one_minus(ppc::fdivs(num, den))};
  }
  const f64 num = ppc::fmsubs(0.5, bounds_sum<kTop, 5, kBottom, 3>(cpu), y);
  const f64 sum = bounds_sum<kTop, 6, kBottom, 4>(cpu);
  const f64 den = ppc::fmsubs(0.5, sum, bound<kBottom, 5>(cpu));
  return {2, one_minus_one_minus(ppc::fdivs(num, den))};
}

// The background colour at the fighter: the zone's four corner colours of
// the stage blended by the fractions.
void blend_background(Cpu& cpu, u32 sp, const Fraction& fx, const Fraction& fy) {
  const u32 corners = sp + camera_frame::corners;
  for (u32 c = 0; c < 4; ++c) {
    // The table holds four bytes per zone pair, rows by y zone. For y zone 2, x zone 1 and corner
    // 3 the byte is at 32 + 4 + 3 = 39, and it selects one of the colour functions.
    const u32 k = rt::read8(cpu, at::ifMagnify_803F984C + 16 * fy.zone + 4 * fx.zone + c);
    call_pointer_from<at::ifMagnify_802FBBDC, 0>(cpu, rt::read32(cpu, at::ifMagnify_803F9828 + 4 * k));
    // The function returns the address of a colour; the word is copied before the next call
    // replaces r3.
    rt::write32(cpu, corners + 4 * c, rt::read32(cpu, cpu.regs.gpr[3]));
  }
  // Corner 1 is weighted by fx, corner 2 by fy, corner 3 by both and corner 0 by neither. With fx
  // 0.25 and fy 0.5 the weights w0 to w3 are 0.375, 0.125, 0.375 and 0.125, which add up to 1.
  const f64 rest_y = ppc::fsubs(1.0, fy.f), rest_x = ppc::fsubs(1.0, fx.f);
  const f64 w1 = ppc::fmuls(fx.f, rest_y), w0 = ppc::fmuls(rest_x, rest_y);
  const f64 w2 = ppc::fmuls(rest_x, fy.f), w3 = ppc::fmuls(fx.f, fy.f);
  for (const u32 channel : {3u, 0u, 1u, 2u}) {
    auto corner = [&](u32 c) { return f64(rt::read8(cpu, corners + 4 * c + channel)); };
    // The corners are added in the order 1, 0, 2, 3 with fused steps. Another order could round
    // differently and, after the truncation below, change a channel by one.
    f64 v = ppc::fmuls(corner(1), w1);
    v = ppc::fmadds(corner(0), w0, v);
    v = ppc::fmadds(corner(2), w2, v);
    v = ppc::fmadds(corner(3), w3, v);
    rt::write8(cpu, sp + camera_frame::blended + channel, u8(ppc::truncate_to_i32(v)));
  }
}

template <u32 K>
void set_ortho(Cpu& cpu, u32 camera, f64 top, f64 bottom, f64 left, f64 right) {
  // The extents travel in f1 to f4 as top, bottom, left, right, and the camera goes in r3. K tells
  // the call sites within the caller apart.
  set_fpr(cpu.regs, 1, top);
  set_fpr(cpu.regs, 2, bottom);
  set_fpr(cpu.regs, 3, left);
  set_fpr(cpu.regs, 4, right);
  call_args<at::ifMagnify_802FBBDC, at::TUL_CObjSetOrtho, K>(cpu, camera);
}

// Draws slot s's fighter into its bubble's texture, unless the slot is
// skipped.
void magnify_slot(Cpu& cpu, u32 camera, u32 s) {
  constexpr u32 self = at::ifMagnify_802FBBDC;
  const u32 sp = cpu.regs.gpr[1];
  const u32 b = bubble_at(s);
  const u32 fighter = call_args<self, at::Player_GetEntity>(cpu, s);
  const u32 hidden = read_byte_bits(cpu, b + bubble::flags, bubble::parts_hidden);
  // The slot is left alone when it has no fighter, its bubble is hidden, the fighter is on screen
  // or it may not be magnified. The drawn bit was cleared by the caller, so an early return leaves
  // no bubble for this frame.
  if (fighter == 0 || hidden == 1 || call_args<self, at::ftLib_IsOffscreen>(cpu, fighter) == 0 ||
      call_args<self, at::ftLib_CanBeMagnified>(cpu, fighter) == 0)
    return;
  call_args<self, at::ftLib_80086B80>(cpu, fighter);
  // A size value of 12 gives a scale of 1.5, so a saved extent of 3.2 becomes 4.8 and the camera
  // takes in more. Scaling starts from the saved extents, so one slot's zoom does not carry into
  // the next.
  const f64 scale = ppc::fdivs(cpu.regs.fpr[1].ps0, kSubjectScale);
  set_ortho<0>(cpu, camera, ppc::fmuls(f32_at(cpu, sp + camera_frame::ortho_top), scale),
               ppc::fmuls(f32_at(cpu, sp + camera_frame::ortho_bottom), scale),
               ppc::fmuls(f32_at(cpu, sp + camera_frame::ortho_left), scale),
               ppc::fmuls(f32_at(cpu, sp + camera_frame::ortho_right), scale));
  const u32 eye = sp + camera_frame::eye;
  call_args<self, at::ftLib_GetCameraSubjectBonePos>(cpu, fighter, eye);
  // The interest point must be set before the z of the same vector is overwritten. The eye then
  // shares x and y with the subject and looks at it straight along z.
  call_args<self, at::TUL_CObjSetInterest>(cpu, camera, eye);
  store_f32(cpu, eye + 8, kEyeDistance);
  call_args<self, at::TUL_CObjSetEyePosition>(cpu, camera, eye);
  // Without a current camera nothing may be drawn and there is nothing to end, so the slot stays
  // undrawn.
  if (call_args<self, at::TUL_CObjSetCurrent, 1>(cpu, camera) == 0) return;
  call_args<self, at::Player_80036978>(cpu, s, sp + camera_frame::subject);
  const Fraction fx = x_fraction(cpu, f32_at(cpu, sp + camera_frame::subject));
  const Fraction fy = y_fraction(cpu, f32_at(cpu, sp + camera_frame::subject + 4));
  blend_background(cpu, sp, fx, fy);
  const u32 blended = sp + camera_frame::blended;
  // The erase colour has to be in place before the erase, and the erase before the fighter is
  // drawn, or the previous slot's picture would show behind it.
  call_args<self, at::TUL_SetEraseColor>(cpu, rt::read8(cpu, blended), rt::read8(cpu, blended + 1),
                                         rt::read8(cpu, blended + 2), rt::read8(cpu, blended + 3));
  call_args<self, at::TUL_CObjEraseScreen>(cpu, camera, 1, 0, 1);
  // The fighter is drawn here by direct calls, so the engine's current object is set by hand
  // around its three passes and cleared afterwards.
  rt::write32(cpu, at::TUL_GObj_804D7814, fighter);
  call_args<self, at::ftDrawCommon_80080C28, 0>(cpu, fighter, 0);
  call_args<self, at::ftDrawCommon_80080C28, 1>(cpu, fighter, 1);
  call_args<self, at::ftDrawCommon_80080C28, 2>(cpu, fighter, 2);
  rt::write32(cpu, at::TUL_GObj_804D7814, 0);
  // Takes the picture into the slot's image while the camera is still current; the next slot
  // erases and reuses the same viewport.
  call_args<self, at::lb_800122C8>(cpu, rt::read32(cpu, b + bubble::image), 0, 0, 1);
  call_from<self, at::TUL_CObjEndCurrent, 1>(cpu);
  // Set last, so the bit means that the texture holds this frame's picture. drawn_fighter and
  // ifMagnify_802FC998 depend on it.
  write_byte_bits(cpu, b + bubble::flags, bubble::drawn, 1);
}

// Render callback of the magnifier camera. It renders the fighters' pictures and records which
// succeeded; the bubbles' own callback shows them later.
void ifMagnify_802FBBDC(Cpu& cpu) {
  constexpr u32 self = at::ifMagnify_802FBBDC;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 368);
  const u32 sp = cpu.regs.gpr[1];
  // Cleared before the early returns below, so that hiding the HUD also withdraws last frame's
  // bubbles.
  for (u32 s = 0; s < kSlots; ++s) write_byte_bits(cpu, bubble_at(s) + bubble::flags, bubble::drawn, 0);
  if (rt::read8(cpu, call_from<self, at::gmVs_GetSceneController>(cpu) + kMatchShown) == 0) return;
  if (call_from<self, at::ifAll_IsHUDHidden>(cpu) != 0 || call_from<self, at::Camera_80030130>(cpu) != 0) return;
  const u32 camera = rt::read32(cpu, gobj + kGObjObject);
  call_args<self, at::TUL_CObjGetOrtho>(cpu, camera, sp + camera_frame::ortho_top, sp + camera_frame::ortho_bottom,
                                        sp + camera_frame::ortho_left, sp + camera_frame::ortho_right);
  if (call_args<self, at::TUL_CObjSetCurrent, 0>(cpu, camera) != 0) {
    call_args<self, at::TUL_GObj_80390ED0>(cpu, gobj, 7);
    call_from<self, at::TUL_CObjEndCurrent, 0>(cpu);
  }
  for (u32 s = 0; s < kSlots; ++s) magnify_slot(cpu, camera, s);
  // Puts the unscaled extents back, because the next frame reads its base from the camera. Without
  // this, a scale of 1.5 would grow to 2.25 on the second frame.
  set_ortho<1>(cpu, camera, f32_at(cpu, sp + camera_frame::ortho_top), f32_at(cpu, sp + camera_frame::ortho_bottom),
               f32_at(cpu, sp + camera_frame::ortho_left), f32_at(cpu, sp + camera_frame::ortho_right));
}

// The material colour record of the first display object of a joint.
u32 first_colour_record(Cpu& cpu, u32 joint) {
  // The chain is followed without null checks, so the joint must have a display object with a
  // material.
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, joint + kJointDObj) + kDObjMObj) + kMObjColour);
}

void set_rgb(Cpu& cpu, u32 record, u32 colour) {
  // Writes bytes 4 to 6 of the record and leaves byte 7, the one after the three colour channels,
  // as the model has it.
  for (u32 k = 0; k < 3; ++k) rt::write8(cpu, record + 4 + k, rt::read8(cpu, colour + k));
}

template <u32 K>
void find_joint(Cpu& cpu, u32 tree, u32 into, u32 index) {
  // The callee takes a variable argument list; the flag tells it that no floating-point arguments
  // were passed.
  clear_float_args_flag(cpu);
  call_args<at::ifMagnify_802FC3C0, at::lb_80011E24, K>(cpu, tree, into, index, kNoMoreIndices);
}

// Builds the bubble of one slot: object, model, texture and tint. Slot 0 must be built before the
// others, which copy their image layout from its bubble. The scene word must already be loaded and
// the bubble's object word must be zero or a live object, since a nonzero one is freed first.
void ifMagnify_802FC3C0(Cpu& cpu) {
  constexpr u32 self = at::ifMagnify_802FC3C0;
  const u32 s = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = cpu.regs.gpr[1];
  const u32 b = bubble_at(s), joint2 = sp + 16;
  if (const u32 old = rt::read32(cpu, b + bubble::gobj); old != 0) call_args<self, at::TUL_GObjFree>(cpu, old);
  const u32 g = call_args<self, at::GObj_Create>(cpu, 14, 15, 0);
  // The user data is the bubble's record inside the static state, not an allocation, so the
  // callback registered with it is the empty port.
  call_args<self, at::GObj_InitUserData>(cpu, g, kBubbleUserKind, at::ifMagnify_802FC3BC, b);
  const u32 set = rt::read32(cpu, rt::read32(cpu, state(kScene)));
  const u32 tree = call_args<self, at::TUL_JObjLoadJoint>(cpu, rt::read32(cpu, set));
  call_args<self, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_JObjKind), tree);
  call_args<self, at::GObj_SetupGXLink>(cpu, g, at::ifMagnify_802FB8C0, 11, 0);
  find_joint<0>(cpu, tree, joint2, 2);
  // The picture belongs to the second display object of joint 2, while the tint below goes to the
  // first one.
  const u32 second_dobj = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, joint2) + kJointDObj) + kDObjNext);
  const u32 tobj = rt::read32(cpu, rt::read32(cpu, second_dobj + kDObjMObj) + kMObjTObj);
  if (s == 0) {
    rt::write32(cpu, b + bubble::image, rt::read32(cpu, tobj + kTObjImage));
  } else {
    // The other slots draw into buffers of their own with slot 0's layout.
    const u32 copy = state(kImageCopies) + kImageDescBytes * (s - 1);
    // Copies the whole descriptor, including slot 0's data address in its first word; that word is
    // replaced below once the new buffer exists.
    copy_words(cpu, copy, rt::read32(cpu, bubble_at(0) + bubble::image), kImageDescBytes);
    rt::write32(cpu, b + bubble::image, copy);
    const u32 size = call_args<self, at::GXGetTexBufferSize>(
        cpu, rt::read16(cpu, copy + kImageWidth), rt::read16(cpu, copy + kImageHeight),
        rt::read32(cpu, copy + kImageFormat), 0, 0);
    // The size is rounded up to whole 32-byte blocks, for example 100 to 128.
    rt::write32(cpu, copy, call_args<self, at::TUL_MemAlloc>(cpu, (size + 31) & ~31u));
    // Points this model's texture at the slot's own descriptor; otherwise the bubble would show
    // slot 0's picture.
    rt::write32(cpu, tobj + kTObjImage, rt::read32(cpu, b + bubble::image));
  }
  find_joint<1>(cpu, tree, b + bubble::pointer_jobj, 1);
  player_colour<self>(cpu, s, sp + 24, sp + 12);
  set_rgb(cpu, first_colour_record(cpu, rt::read32(cpu, b + bubble::pointer_jobj)), sp + 12);
  set_rgb(cpu, first_colour_record(cpu, rt::read32(cpu, joint2)), sp + 12);
  rt::write32(cpu, b + bubble::gobj, g);
  write_byte_bits(cpu, b + bubble::flags, bubble::drawn, 0);
  write_byte_bits(cpu, b + bubble::flags, bubble::parts_hidden, 0);
}

// Creates the camera that renders the pictures. It reads the image size through bubble 0, so it
// must run after ifMagnify_802FC3C0 has built slot 0.
void ifMagnify_802FC618(Cpu& cpu) {
  constexpr u32 self = at::ifMagnify_802FC618;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 g = call_args<self, at::GObj_Create>(cpu, 14, 15, 0);
  const u32 camera = call_args<self, at::lb_80013B14>(cpu, at::ifMagnify_803F97E8);
  call_args<self, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_CameraKind), camera);
  call_args<self, at::GObj_SetupGXLinkMax>(cpu, g, at::ifMagnify_802FBBDC, 0);
  // The mask is 64 bits wide and fills the eight bytes just before the object pointer at 0x28.
  rt::write64(cpu, g + kGObjRenderPasses, 0x10);
  auto width = [&] { return rt::read16(cpu, rt::read32(cpu, bubble_at(0) + bubble::image) + kImageWidth); };
  auto height = [&] { return rt::read16(cpu, rt::read32(cpu, bubble_at(0) + bubble::image) + kImageHeight); };
  const f64 per_pixel = single(kOrthoPerPixel);
  // Extents are a tenth of a unit per pixel to each side of the centre: an image 64 wide and 48
  // high gives top 4.8, bottom -4.8, left -6.4 and right 6.4.
  set_fpr(cpu.regs, 1, ppc::fmuls(per_pixel, f64(height())));
  set_fpr(cpu.regs, 2, ppc::fneg(ppc::fmuls(per_pixel, f64(height()))));
  set_fpr(cpu.regs, 3, ppc::fneg(ppc::fmuls(per_pixel, f64(width()))));
  set_fpr(cpu.regs, 4, ppc::fmuls(per_pixel, f64(width())));
  call_args<self, at::TUL_CObjSetOrtho>(cpu, camera);
  // The rectangle is stored as left, right, top, bottom in halfwords. It starts at 0, 0 with the
  // image's size, so the viewport and the scissor cover just the picture.
  const u32 rect = cpu.regs.gpr[1] + 8;
  rt::write16(cpu, rect, 0);
  rt::write16(cpu, rect + 2, width());
  rt::write16(cpu, rect + 4, 0);
  rt::write16(cpu, rect + 6, height());
  call_args<self, at::TUL_CObjSetViewport>(cpu, camera, rect);
  call_args<self, at::TUL_CObjSetScissorx4>(cpu, camera, rt::read16(cpu, rect), rt::read16(cpu, rect + 2),
                                            rt::read16(cpu, rect + 4), rt::read16(cpu, rect + 6));
}

void ifMagnify_802FC750(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 s = 0; s < kSlots; ++s) {
    const u32 word = bubble_at(s) + bubble::gobj;
    if (rt::read32(cpu, word) == 0) continue;
    call_args<at::ifMagnify_802FC750, at::TUL_GObjFree>(cpu, rt::read32(cpu, word));
    // Zeroing the word keeps a second call, or a later rebuild of the slot, from freeing the same
    // object again.
    rt::write32(cpu, word, 0);
  }
}

// One of the stage's colours, or the default when the stage has none.
template <u32 Target>
void copy_stage_colour(Cpu& cpu, u32 to, u32 fallback) {
  const u32 source = call_from<at::ifMagnify_802FC7C0, Target>(cpu);
  rt::write32(cpu, to, rt::read32(cpu, source != 0 ? source : fallback));
}

// Copies four stage colours into the state passed in r3, filling 0x04 to 0x13 up to the first
// bubble. The default is first put in the frame because copy_stage_colour takes an address to read
// from.
void ifMagnify_802FC7C0(Cpu& cpu) {
  const u32 dest = cpu.regs.gpr[3] + kStageColours;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fallback = cpu.regs.gpr[1] + 12;
  rt::write32(cpu, fallback, rt::read32(cpu, at::ifMagnify_804DDB60));
  copy_stage_colour<at::Ground_801C0604>(cpu, dest, fallback);
  copy_stage_colour<at::Ground_801C0618>(cpu, dest + 4, fallback);
  copy_stage_colour<at::Ground_801C062C>(cpu, dest + 8, fallback);
  copy_stage_colour<at::Ground_801C0640>(cpu, dest + 12, fallback);
}

// Sets up the whole magnifier. The clear comes first so that ifMagnify_802FC3C0 finds no old
// objects to free, which also means that bubbles still alive must be released through
// ifMagnify_802FC750 beforehand.
void ifMagnify_802FC870(Cpu& cpu) {
  constexpr u32 self = at::ifMagnify_802FC870;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_args<self, at::memzero>(cpu, at::ifMagnify_804A1DE0, kStateClearBytes);
  call_args<self, at::ifMagnify_802FC7C0>(cpu, at::ifMagnify_804A1DE0);
  const u32 archive = rt::read32(cpu, call_from<self, at::ifAll_GetArchive>(cpu));
  clear_float_args_flag(cpu);
  // Stores the section's address at the start of the state, the scene word that each bubble loads
  // its model from. The zero ends the list of destination and symbol pairs.
  call_args<self, at::lbArchive_LoadSections>(cpu, archive, at::ifMagnify_804A1DE0, at::ifMagnify_804D57E8, 0);
  for (u32 s = 0; s < kSlots; ++s) call_args<self, at::ifMagnify_802FC3C0>(cpu, s);
  call_from<self, at::ifMagnify_802FC618>(cpu);
}

template <u32 Hidden>
void set_parts_hidden(Cpu& cpu) {
  // Changes this one bit in each slot. It takes effect at the next camera pass, where magnify_slot
  // skips hidden slots and so leaves them undrawn.
  for (u32 s = 0; s < kSlots; ++s) write_byte_bits(cpu, bubble_at(s) + bubble::flags, bubble::parts_hidden, Hidden);
}

void ifMagnify_802FC8E8(Cpu& cpu) { set_parts_hidden<1>(cpu); }
void ifMagnify_802FC940(Cpu& cpu) { set_parts_hidden<0>(cpu); }

void ifMagnify_802FC998(Cpu& cpu) {
  cpu.regs.gpr[3] = read_byte_bits(cpu, bubble_at(cpu.regs.gpr[3]) + bubble::flags, bubble::drawn);
}

constexpr Port kPorts[] = {
    {at::ifMagnify_802FB6E8, ifMagnify_802FB6E8, rt::return_kind::r3},
    {at::ifMagnify_802FB73C, ifMagnify_802FB73C, rt::return_kind::r3},
    {at::ifMagnify_802FB8C0, ifMagnify_802FB8C0, rt::return_kind::none},
    {at::ifMagnify_802FBBDC, ifMagnify_802FBBDC, rt::return_kind::none},
    {at::ifMagnify_802FC3BC, rt::empty_port, rt::return_kind::none},
    {at::ifMagnify_802FC3C0, ifMagnify_802FC3C0, rt::return_kind::none},
    {at::ifMagnify_802FC618, ifMagnify_802FC618, rt::return_kind::none},
    {at::ifMagnify_802FC750, ifMagnify_802FC750, rt::return_kind::none},
    {at::ifMagnify_802FC7C0, ifMagnify_802FC7C0, rt::return_kind::none},
    {at::ifMagnify_802FC870, ifMagnify_802FC870, rt::return_kind::none},
    {at::ifMagnify_802FC8E8, ifMagnify_802FC8E8, rt::return_kind::none},
    {at::ifMagnify_802FC940, ifMagnify_802FC940, rt::return_kind::none},
    {at::ifMagnify_802FC998, ifMagnify_802FC998, rt::return_kind::r3},
};
// Rows must stay in ascending address order; a new port inserted out of place fails to compile.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_ifmagnify
