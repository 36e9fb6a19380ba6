// The engine's fog and fog range adjustment: classes, loading from
// descriptions, animation, and the set-up of the GX fog and its range table
// for the current camera.
#include "game/port.h"
#include "game/records/class_info.h"
#include "game/shared/call_thunks.h"
#include "game/shared/class_record.h"
#include "game/shared/float_argument.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/obj_reference.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_fog {
namespace {

namespace at {
// Guest addresses of the functions implemented below, in ascending order. Each is used both as the
// port key in kPorts and as the caller tag of call_from.
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_FogInit = 0x8037DCCC;
constexpr u32 TUL_FogAdjLoadDesc = 0x8037DD58;
constexpr u32 TUL_FogAdjInit = 0x8037DDD8;
constexpr u32 TUL_Fog_8037DE7C = 0x8037DE7C;
constexpr u32 TUL_FogReqAnim = 0x8037DED0;
constexpr u32 TUL_FogReqAnimByFlags = 0x8037DEF4;
constexpr u32 TUL_FogInterpretAnim = 0x8037DF2C;
constexpr u32 FogUpdateFunc = 0x8037DF60;
constexpr u32 FogRelease = 0x8037E04C;
constexpr u32 FogInfoInit = 0x8037E120;
constexpr u32 FogAdjInfoInit = 0x8037E178;

// Guest functions called from here, reached by address through call_from rather than by linking to
// C++ code.
constexpr u32 GXSetFog = 0x803407C4;
constexpr u32 GXInitFogAdjTable = 0x80340974;
constexpr u32 GXSetFogRangeAdj = 0x80340B3C;
constexpr u32 GXGetProjectionv = 0x80341390;
constexpr u32 GXGetViewportv = 0x80341710;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_CObjGetNear = 0x80369F88;
constexpr u32 TUL_CObjGetFar = 0x80369FB0;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 tulNew = 0x80382344;
constexpr u32 TUL_Vozaz = 0x80388278;

// Guest data: the two class records, the parent's record, the texts, and last the colour that
// TUL_FogSet sends when it is given no fog.
constexpr u32 tulFog = 0x80407078;
constexpr u32 tulFogAdj = 0x804070B4;
constexpr u32 fog_no_camera_message = 0x804070F0;
constexpr u32 fog_library_name = 0x80407164;
constexpr u32 fog_adj_class_name = 0x8040717C;
constexpr u32 tulObj = 0x804072A8;
constexpr u32 fog_file = 0x804D5F20;
constexpr u32 fog_expression = 0x804D5F28;
constexpr u32 fog_adj_expression = 0x804D5F2C;
constexpr u32 fog_class_name = 0x804D5F30;
constexpr u32 TUL_Fog_804DE6F0 = 0x804DE6F0;
}  // namespace at

namespace info = tul_class_info;

// TUL_Fog (32 bytes, a TUL_Obj).
namespace fog {
// Byte offsets from the object's guest address. The first 8 bytes belong to the TUL_Obj part, so
// the fog's own fields begin at 0x08.
constexpr u32 type = 0x08;    // the GX fog type
constexpr u32 adj = 0x0C;     // TUL_FogAdj, 0 = none
constexpr u32 start = 0x10;   // f32
constexpr u32 end = 0x14;     // f32
constexpr u32 colour = 0x18;  // GXColor
constexpr u32 aobj = 0x1C;    // TUL_AObj, 0 = none
constexpr u32 kSize = 32;
}  // namespace fog

// TUL_FogDesc.
namespace fog_desc {
// The same fields in the same order as in the object, each 8 bytes lower because a description has
// no TUL_Obj part. Here adj points to another description, so it can't be copied across as it is;
// TUL_FogLoadDesc turns it into an object first.
constexpr u32 type = 0x00;
constexpr u32 adj = 0x04;  // TUL_FogAdjDesc, 0 = none
constexpr u32 start = 0x08;
constexpr u32 end = 0x0C;
constexpr u32 colour = 0x10;
}  // namespace fog_desc

// TUL_FogAdj (80 bytes, a TUL_Obj).
namespace fog_adj {
constexpr u32 centre = 0x08;      // s16, 1/640 of the viewport width from its middle
constexpr u32 width = 0x0A;       // u16, 0 = the current viewport and projection at set time
// Sixteen singles row by row: element (row, col) is at 0x0C + 16 * row + 4 * col, so the matrix
// ends at byte 76 of the 80.
constexpr u32 projection = 0x0C;  // Mtx44
constexpr u32 kSize = 80;
}  // namespace fog_adj

// TUL_FogAdjDesc.
namespace fog_adj_desc {
constexpr u32 centre = 0x00;      // u16
constexpr u32 width = 0x02;       // u16
constexpr u32 projection = 0x04;  // rows 0 to 2
}  // namespace fog_adj_desc

constexpr u32 kClassRecordSize = 60;
constexpr u32 kRangeAdjTrack = 20;
constexpr u32 kAllTracks = 0x7FF;
// The bit that TUL_FogReqAnimByFlags tests. It lies inside kAllTracks, so a request for all tracks
// passes the test.
constexpr u32 kFogTracks = 0x200;
constexpr u32 kDefaultType = 2;
// The bit patterns of the singles 1.0 and -1.0, since matrix elements are written as raw words.
constexpr u32 kOne = 0x3F800000;
constexpr u32 kMinusOne = 0xBF800000;
constexpr f64 kColourScale = 255.0;
constexpr f64 kCentreUnits = 640.0;
// Added to the signed centre, this turns offsets from -320 to 320 into positions from 0 to 640.
constexpr i32 kCentreMiddle = 320;
constexpr i32 kCentreMax = 640;

// GXGetViewportv's six singles: x, y, width, height, near, far.
constexpr u32 kViewportWidth = 8, kViewportNear = 16, kViewportFar = 20;

// GXSetFog with the colour at `colour` passed by value through a copy below
// the frame; the k-th of the function's two calls.
template <u32 K>
void set_fog(Cpu& cpu, u32 type, f64 start, f64 end, f64 near, f64 far, u32 colour) {
  // The copy lives in this block, and GXSetFog gets its address in r4, so the block has to last
  // until the call returns. The floats go in f1 to f4 and don't take up integer argument
  // registers.
  rt::Frame block = rt::frame_alloca(cpu, 4);
  rt::guest_memmove(cpu, block.locals(), colour, 4);
  set_fpr(cpu.regs, 1, start);
  set_fpr(cpu.regs, 2, end);
  set_fpr(cpu.regs, 3, near);
  set_fpr(cpu.regs, 4, far);
  call_from<at::TUL_FogSet, at::GXSetFog, K>(cpu, {type, block.locals()});
}

// The range table from the fog's adjustment: its centre placed in the current
// viewport and limited to 0-640, its width and matrix, or with a width of 0
// the viewport's width and a matrix rebuilt from the current projection.
void set_range_adjustment(Cpu& cpu, u32 adj, u32 sp) {
  constexpr u32 F = at::TUL_FogSet;
  // Slots in TUL_FogSet's own frame, laid end to end: 64 bytes of matrix up to 0x54, seven
  // projection singles up to 0x70, six viewport singles up to 0x88, then the table. Enlarging one
  // means moving those after it and checking the frame size of 200.
  const u32 matrix_slot = sp + 0x14, projection = sp + 0x54, viewport = sp + 0x70, table = sp + 0x88;
  call_from<F, at::GXGetViewportv>(cpu, {viewport});
  const f64 vx = f32_at(cpu, viewport);
  const f64 vw = f32_at(cpu, viewport + kViewportWidth);
  // The stored halfword has to be read as signed, because positions left of the middle are
  // negative. With a viewport at x 0 and 640 wide, a centre of -40 gives t = 280 and x = 0 + 640 *
  // 280 / 640 = 280; a centre of 0 gives 320.
  const f64 t = f64(i32(i16(rt::read16(cpu, adj + fog_adj::centre))) + kCentreMiddle);
  const f64 x = ppc::fadds(vx, ppc::fdivs(ppc::fmuls(vw, t), kCentreUnits));
  // The fraction is dropped before the limits apply, so 280.9 becomes 280.
  i32 centre = ppc::truncate_to_i32(x);
  if (centre <= 0)
    centre = 0;
  else if (centre > kCentreMax)
    centre = kCentreMax;
  u32 matrix = adj + fog_adj::projection;
  u32 width = rt::read16(cpu, adj + fog_adj::width);
  if (width == 0) {
    // Cleared first because the branches below store only the elements that their kind of
    // projection uses; a kind other than 0 or 1 leaves the matrix all zero.
    rt::guest_memset(cpu, matrix_slot, 0, 64);
    rt::write32(cpu, matrix_slot, 0);
    call_from<F, at::GXGetProjectionv>(cpu, {projection});
    const auto p = [&](u32 i) { return word(cpu, projection + 4 * i); };
    const auto m = [&](u32 row, u32 col, u32 value) { rt::write32(cpu, matrix_slot + 16 * row + 4 * col, value); };
    // GXGetProjectionv writes the projection type as the first single and six matrix elements
    // after it. Type 1 is orthographic, type 0 perspective.
    const i32 kind = ppc::truncate_to_i32(f32_at(cpu, projection));
    if (kind == 1) {
      // Orthographic: the offsets sit in column 3 and the last row is 0, 0, 0, 1.
      m(0, 0, p(1));
      m(0, 3, p(2));
      m(1, 1, p(3));
      m(1, 3, p(4));
      m(2, 2, p(5));
      m(2, 3, p(6));
      m(3, 3, kOne);
    } else if (kind == 0) {
      // Perspective: the x and y offsets sit in column 2, and the -1 in the last row makes w the
      // negated view depth.
      m(0, 0, p(1));
      m(0, 2, p(2));
      m(1, 1, p(3));
      m(1, 2, p(4));
      m(2, 2, p(5));
      m(2, 3, p(6));
      m(3, 2, kMinusOne);
    }
    matrix = matrix_slot;
    // The width is needed as an integer for the table, so a viewport 640.0 wide gives 640.
    width = u16(ppc::truncate_to_i32(f32_at(cpu, viewport + kViewportWidth)));
  }
  // The table is built in the frame and then handed over with the enable flag 1 and the limited
  // centre. The order matters, as the second call reads what the first one wrote.
  call_from<F, at::GXInitFogAdjTable>(cpu, {table, width, matrix});
  call_from<F, at::GXSetFogRangeAdj, 1>(cpu, {1, u32(centre), table});
}

// Programs the GX fog from the fog and the current camera's planes; fog 0
// switches it off.
void TUL_FogSet(Cpu& cpu) {
  constexpr u32 F = at::TUL_FogSet;
  rt::Frame frame = rt::frame_enter(cpu, 200);
  const u32 sp = cpu.regs.gpr[1];
  const u32 f = cpu.regs.gpr[3];
  if (f == 0) {
    // Type 0 is GX's "no fog". This path returns before the range adjustment, whose GX state is
    // therefore left as it was.
    rt::guest_memmove(cpu, sp + 0x08, sda2_address(cpu, at::TUL_Fog_804DE6F0), 4);
    set_fog<0>(cpu, 0, 0.0, 0.0, 0.0, 0.0, sp + 0x08);
    return;
  }
  const u32 camera = call_from<F, at::TUL_CObjGetCurrent>(cpu);
  if (camera == 0) call_from<F, at::TUL_Vozaz>(cpu, {at::fog_file, 77, at::fog_no_camera_message});
  call_from<F, at::TUL_CObjGetFar>(cpu, {camera});
  // Both getters return in f1, so the far plane has to be saved before the call for the near plane
  // overwrites it.
  const f64 far = cpu.regs.fpr[1].ps0;
  call_from<F, at::TUL_CObjGetNear>(cpu, {camera});
  const f64 near = cpu.regs.fpr[1].ps0;
  const u32 type = word(cpu, f + fog::type);
  const f64 start = f32_at(cpu, f + fog::start);
  const f64 end = f32_at(cpu, f + fog::end);
  // The colour goes through a frame slot, and set_fog then makes its own copy of that for the
  // call.
  rt::guest_memmove(cpu, sp + 0x0C, f + fog::colour, 4);
  set_fog<1>(cpu, type, start, end, float_argument(near), float_argument(far), sp + 0x0C);
  // The adjustment is set on each call with a fog: without one it is switched off explicitly, so
  // the range table of an earlier fog doesn't stay in use.
  const u32 adj = word(cpu, f + fog::adj);
  if (adj != 0)
    set_range_adjustment(cpu, adj, sp);
  else
    call_from<F, at::GXSetFogRangeAdj, 0>(cpu, {0, 0, 0});
}

// A new object of the class, with the unit's two assertions when none could
// be made, initialised from the description by Init.
template <u32 Caller, u32 Init>
u32 load_object(Cpu& cpu, u32 cls, u32 d, u32 first_line, u32 second_line, u32 expression) {
  // The class record decides what is made; Init then gets the new object in r3 and the description
  // in r4. Caller is the guest function on whose behalf the calls are made, so both loaders can
  // share this body.
  const u32 obj = call_from<Caller, at::tulNew>(cpu, {cls});
  if (obj == 0) {
    call___assert(cpu, at::fog_file, first_line, expression, 0);
    call___assert(cpu, at::fog_file, second_line, expression, 1);
  }
  call_from<Caller, Init>(cpu, {obj, d});
  return obj;
}

// Returns the new fog in r3. The description must not be null, as its adj word is read without a
// test.
void TUL_FogLoadDesc(Cpu& cpu) {
  constexpr u32 F = at::TUL_FogLoadDesc;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 d = cpu.regs.gpr[3];
  const u32 f = load_object<F, at::TUL_FogInit>(cpu, at::tulFog, d, 140, 153, at::fog_expression);
  // TUL_FogInit copies only the type, the depths and the colour, so the adjustment is made from
  // its own description and attached here.
  const u32 adj = word(cpu, d + fog_desc::adj);
  if (adj != 0) rt::write32(cpu, f + fog::adj, call_from<F, at::TUL_FogAdjLoadDesc>(cpu, {adj}));
  cpu.regs.gpr[3] = f;
}

// Without a description: type 2, the current viewport's depth range, opaque
// white.
void TUL_FogInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 f = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  if (f == 0) return;
  if (d != 0) {
    // The singles are copied as words, which keeps their bits unchanged.
    rt::write32(cpu, f + fog::type, word(cpu, d + fog_desc::type));
    rt::write32(cpu, f + fog::start, word(cpu, d + fog_desc::start));
    rt::write32(cpu, f + fog::end, word(cpu, d + fog_desc::end));
    rt::guest_memmove(cpu, f + fog::colour, d + fog_desc::colour, 4);
    return;
  }
  const u32 viewport = cpu.regs.gpr[1] + 0x10;
  call_from<at::TUL_FogInit, at::GXGetViewportv>(cpu, {viewport});
  rt::write32(cpu, f + fog::type, kDefaultType);
  // The fog starts at the viewport's near depth and ends at its far depth.
  rt::write32(cpu, f + fog::start, word(cpu, viewport + kViewportNear));
  rt::write32(cpu, f + fog::end, word(cpu, viewport + kViewportFar));
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, f + fog::colour + i, 255);
}

// Returns the new adjustment in r3; TUL_FogLoadDesc stores it in the fog, and FogRelease later
// drops that reference.
void TUL_FogAdjLoadDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = load_object<at::TUL_FogAdjLoadDesc, at::TUL_FogAdjInit>(cpu, at::tulFogAdj, cpu.regs.gpr[3], 214,
                                                                            230, at::fog_adj_expression);
}

// Without a description: the current viewport's width, the centre at its
// middle and the identity matrix.
void TUL_FogAdjInit(Cpu& cpu) {
  constexpr u32 F = at::TUL_FogAdjInit;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 adj = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  if (adj == 0) return;
  if (d != 0) {
    rt::write16(cpu, adj + fog_adj::width, rt::read16(cpu, d + fog_adj_desc::width));
    rt::write16(cpu, adj + fog_adj::centre, rt::read16(cpu, d + fog_adj_desc::centre));
    // PSMTXCopy moves a 3x4 matrix, 48 bytes, which is just what the description holds.
    call_from<F, at::PSMTXCopy>(cpu, {d + fog_adj_desc::projection, adj + fog_adj::projection});
    return;
  }
  const u32 viewport = cpu.regs.gpr[1] + 0x10;
  call_from<F, at::GXGetViewportv>(cpu, {viewport});
  rt::write16(cpu, adj + fog_adj::width, u16(ppc::truncate_to_i32(f32_at(cpu, viewport + kViewportWidth))));
  rt::write16(cpu, adj + fog_adj::centre, u16(rt::read16(cpu, adj + fog_adj::width) >> 1));
  call_from<F, at::PSMTXIdentity>(cpu, {adj + fog_adj::projection});
  // PSMTXIdentity also fills only three rows, so the fourth row of the 4x4 matrix, 0, 0, 0, 1, is
  // written by hand at 0x0C + 48 = 60.
  constexpr u32 kRow3 = fog_adj::projection + 48;
  rt::write32(cpu, adj + kRow3, 0);
  rt::write32(cpu, adj + kRow3 + 4, 0);
  rt::write32(cpu, adj + kRow3 + 8, 0);
  rt::write32(cpu, adj + kRow3 + 12, kOne);
}

// Gives the fog a new animation from the description in r4. The one it already has is removed
// first, since its address is lost once the field is overwritten. A null fog is ignored.
void TUL_Fog_8037DE7C(Cpu& cpu) {
  constexpr u32 F = at::TUL_Fog_8037DE7C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 f = cpu.regs.gpr[3];
  const u32 anim = cpu.regs.gpr[4];
  if (f == 0) return;
  if (word(cpu, f + fog::aobj) != 0) call_from<F, at::TUL_AObjRemove>(cpu, {word(cpu, f + fog::aobj)});
  rt::write32(cpu, f + fog::aobj, call_from<F, at::TUL_AObjLoadDesc>(cpu, {anim}));
}

// Requests the animation for all tracks. Only r4 is set: the fog in r3 and the frame in f1 pass on
// to TUL_FogReqAnimByFlags, which also does the null test.
void TUL_FogReqAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_fpr(cpu.regs, 1, float_argument(cpu.regs.fpr[1].ps0));
  cpu.regs.gpr[4] = kAllTracks;
  call_from<at::TUL_FogReqAnim, at::TUL_FogReqAnimByFlags>(cpu);
}

// Passes the request on only if the mask in r4 has bit 0x200; with 0x1FF, for example, nothing
// happens.
void TUL_FogReqAnimByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 f = cpu.regs.gpr[3];
  if (f == 0 || !(cpu.regs.gpr[4] & kFogTracks)) return;
  set_fpr(cpu.regs, 1, float_argument(cpu.regs.fpr[1].ps0));
  call_from<at::TUL_FogReqAnimByFlags, at::TUL_AObjReqAnim>(cpu, {word(cpu, f + fog::aobj)});
}

// The fog goes along as the object to animate and FogUpdateFunc as a guest address, so the
// callback is reached through its port and must stay registered in kPorts.
void TUL_FogInterpretAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 f = cpu.regs.gpr[3];
  if (f == 0) return;
  call_from<at::TUL_FogInterpretAnim, at::TUL_AObjInterpretAnim>(cpu, {word(cpu, f + fog::aobj), f, at::FogUpdateFunc});
}

// One animated value: the depths (1, 2), the colour bytes (5-8, unclamped)
// and the adjustment's centre (20).
void FogUpdateFunc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // These registers match what FObjUpdateAnim gives its callback: the object, the track type and
  // the address of the value. The value lies in the caller's frame, so it has to be read here and
  // its address not kept.
  const u32 f = cpu.regs.gpr[3];
  const u32 type = cpu.regs.gpr[4];
  const u32 value = cpu.regs.gpr[5];
  if (f == 0) return;
  if (type == 1 || type == 2) {
    rt::write32(cpu, f + (type == 1 ? fog::start : fog::end), word(cpu, value));
  } else if (type >= 5 && type <= 8) {
    // Tracks 5 to 8 map to colour bytes 0 to 3. A value of 0.5 gives 127.5 and is stored as 127;
    // 1.5 gives 382, of which the low byte, 126, is kept.
    const f64 b = ppc::fmuls(kColourScale, f32_at(cpu, value));
    rt::write8(cpu, f + fog::colour + (type - 5), u8(ppc::truncate_to_i32(b)));
  } else if (type == kRangeAdjTrack) {
    const f64 v = f32_at(cpu, value);
    const u32 adj = word(cpu, f + fog::adj);
    // A negative centre survives the unsigned store: -40.0 is written as 0xFFD8, which
    // set_range_adjustment reads back as -40. Without an adjustment the value is dropped.
    if (adj != 0) rt::write16(cpu, adj + fog_adj::centre, u16(ppc::truncate_to_i32(v)));
  }
}

// The release slot: the adjustment's reference, the animation, then the
// parent's release.
void FogRelease(Cpu& cpu) {
  constexpr u32 F = at::FogRelease;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 f = cpu.regs.gpr[3];
  // The fog's own references go first, while its fields can still be read; the parent's release
  // gets the object last.
  obj_unref(cpu, word(cpu, f + fog::adj), 0);
  call_from<F, at::TUL_AObjRemove>(cpu, {word(cpu, f + fog::aobj)});
  call_parent_slot(cpu, at::tulFog, info::release, {f}, 2);
}

// Registers the fog class under its TUL_Obj parent and puts FogRelease in the release slot, so
// that releasing a fog also lets go of its adjustment and animation.
void FogInfoInit(Cpu& cpu) {
  init_class_record<at::FogInfoInit>(
      cpu, {at::tulFog, at::tulObj, at::fog_library_name, at::fog_class_name, kClassRecordSize, fog::kSize},
      {{info::release, at::FogRelease}});
}

// The adjustment holds no references of its own, so its class is set up without a release function
// of its own.
void FogAdjInfoInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::FogAdjInfoInit, at::tulInitClassInfo>(
      cpu, {at::tulFogAdj, at::tulObj, at::fog_library_name, at::fog_adj_class_name, kClassRecordSize, fog_adj::kSize});
}

// Ties each guest address to the C++ function that stands in for it and names the register that
// carries the result, if there is one.
constexpr Port kPorts[] = {
    {at::TUL_FogSet, TUL_FogSet, rt::return_kind::none},
    {at::TUL_FogLoadDesc, TUL_FogLoadDesc, rt::return_kind::r3},
    {at::TUL_FogInit, TUL_FogInit, rt::return_kind::none},
    {at::TUL_FogAdjLoadDesc, TUL_FogAdjLoadDesc, rt::return_kind::r3},
    {at::TUL_FogAdjInit, TUL_FogAdjInit, rt::return_kind::none},
    {at::TUL_Fog_8037DE7C, TUL_Fog_8037DE7C, rt::return_kind::none},
    {at::TUL_FogReqAnim, TUL_FogReqAnim, rt::return_kind::none},
    {at::TUL_FogReqAnimByFlags, TUL_FogReqAnimByFlags, rt::return_kind::none},
    {at::TUL_FogInterpretAnim, TUL_FogInterpretAnim, rt::return_kind::none},
    {at::FogUpdateFunc, FogUpdateFunc, rt::return_kind::none},
    {at::FogRelease, FogRelease, rt::return_kind::none},
    {at::FogInfoInit, FogInfoInit, rt::return_kind::none},
    {at::FogAdjInfoInit, FogAdjInfoInit, rt::return_kind::none},
};
// Entries must stay sorted by address; one added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The unit's only name outside the anonymous namespace; the functions above are reached through
// the ports it registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_fog
