// The engine's world-position object: one point set directly, by component,
// or by its animation (components or a place on the animated joint's spline,
// kept in the joint's space until it is next used), with its constraints.
#include "game/port.h"
#include "game/records/class_info.h"
#include "game/records/tul_wobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/class_record.h"
#include "game/shared/float_argument.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/part_requests.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_wobj {
namespace {

namespace at {
// Guest addresses of the functions defined below. They are the keys in kPorts and the caller
// argument of call_from, so each entry is tied to one function body.
constexpr u32 TUL_WObjRemoveAnim = 0x8037D050;
constexpr u32 TUL_WObjReqAnim = 0x8037D094;
constexpr u32 TUL_WObjAddAnim = 0x8037D0E4;
constexpr u32 WObjUpdateFunc = 0x8037D14C;
constexpr u32 TUL_WObjInterpretAnim = 0x8037D29C;
constexpr u32 WObjLoad = 0x8037D2E4;
constexpr u32 TUL_WObjInit = 0x8037D34C;
constexpr u32 TUL_WObjLoadDesc = 0x8037D3C4;
constexpr u32 TUL_WObjSetPosition = 0x8037D45C;
constexpr u32 TUL_WObjSetPositionX = 0x8037D4A4;
constexpr u32 TUL_WObjSetPositionY = 0x8037D578;
constexpr u32 TUL_WObjSetPositionZ = 0x8037D64C;
constexpr u32 TUL_WObjGetPosition = 0x8037D720;
constexpr u32 TUL_WObjAlloc = 0x8037D808;
constexpr u32 WObjRelease = 0x8037D864;
constexpr u32 WObjAmnesia = 0x8037D8B8;
constexpr u32 WObjInfoInit = 0x8037D900;

// Routines called from this unit by address; none of them has a row in kPorts here.
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 splArcLengthPoint = 0x803792C8;
constexpr u32 TUL_RObjAnimAll = 0x8037AF58;
constexpr u32 TUL_RObjRemoveAnimAll = 0x8037B044;
constexpr u32 TUL_RObjReqAnimAll = 0x8037B134;
constexpr u32 TUL_RObjAddAnimAll = 0x8037B1A0;
constexpr u32 TUL_RObjResolveRefsAll = 0x8037C0CC;
constexpr u32 TUL_RObjLoadDesc = 0x8037C1EC;
constexpr u32 TUL_RObjRemoveAll = 0x8037C3A8;
constexpr u32 tulNew = 0x80382344;
constexpr u32 tulSearchClassInfo = 0x80382814;
constexpr u32 __assert = 0x80388220;

// Data addresses. tulWObj and tulObj are passed on as record addresses, while default_class is a
// cell whose content is read to get a class, with 0 meaning that none is set.
constexpr u32 tulWObj = 0x80406FD0;
constexpr u32 wobj_no_aobj_expression = 0x80407010;
constexpr u32 wobj_no_spline_expression = 0x8040701C;
constexpr u32 wobj_library_name = 0x80407050;
constexpr u32 wobj_class_name = 0x80407068;
constexpr u32 wobj_expression = 0x8040706C;
constexpr u32 tulObj = 0x804072A8;
constexpr u32 wobj_file = 0x804D5EF8;
constexpr u32 wobj_no_joint_expression = 0x804D5F00;
constexpr u32 default_class = 0x804D76F0;
// Each spline limit has two cells: the first is compared with the value, the second is copied into
// it as a raw word when the limit is passed.
constexpr u32 wobj_spline_low = 0x804DE6D0;
constexpr u32 wobj_spline_low_value = 0x804DE6D8;
constexpr u32 wobj_spline_high = 0x804DE6E0;
constexpr u32 wobj_spline_high_value = 0x804DE6E8;
}  // namespace at

namespace wobj = tul_wobj;
namespace info = tul_class_info;

// TUL_WObjDesc and TUL_WObjAnimDesc.
namespace wobj_desc {
// Offsets into the description. The position takes 12 bytes, 0x04 to 0x0F, so the constraints
// follow at 0x10.
constexpr u32 class_name = 0x00;
constexpr u32 position = 0x04;
constexpr u32 robj = 0x10;  // constraint descriptions
}  // namespace wobj_desc
namespace wobj_anim_desc {
// The first word goes to TUL_AObjLoadDesc and the second to TUL_RObjAddAnimAll.
constexpr u32 aobj = 0x0;
constexpr u32 robj = 0x4;  // constraint animations
}  // namespace wobj_anim_desc

constexpr u32 kAObjObject = 0x18;  // the animated object of a TUL_AObj: the joint of a WObj's animation
// An offset in the joint, not in the TUL_AObj, although both constants are 0x18. WObjUpdateFunc
// asserts that the word there is not 0 before following it.
constexpr u32 kJointSpline = 0x18;
// The load slot at 0x3C is the last word of the record: 0x3C + 4 = 64.
constexpr u32 kClassRecordSize = 64;
// Track type of a place on the spline. Types 5, 6 and 7 are x, y and z, and WObjUpdateFunc leaves
// the object alone for other types.
constexpr u32 kSplineTrack = 4;

// Reads and writes back the whole word, so the other flags stay as they are. The caller must have
// ruled out a null object.
void or_flags(Cpu& cpu, u32 w, u32 bits) { rt::write32(cpu, w + wobj::flags, word(cpu, w + wobj::flags) | bits); }

// A position in the animated joint's space brought into world space through
// the joint's matrix (up to date first); the mark cleared in any case.
template <u32 Caller>
void resolve_local(Cpu& cpu, u32 w) {
  // An unmarked position is already in world space. Leaving here keeps the joint's matrix from
  // being applied twice.
  if (!(word(cpu, w + wobj::flags) & wobj::WObjFlagLocal)) return;
  const u32 aobj = word(cpu, w + wobj::aobj);
  // Without an animation or a joint there is no matrix to apply: the numbers stay as they are and
  // count as world coordinates from then on.
  if (aobj != 0) {
    const u32 joint = word(cpu, aobj + kAObjObject);
    if (joint != 0) {
      jobj_setup_matrix_if_dirty<Caller>(cpu, joint);
      // Source and destination are the same address, so the joint-space point is overwritten by
      // the world one.
      call_from<Caller, at::PSMTXMultVec>(cpu, {joint + tul_jobj::mtx, w + wobj::position, w + wobj::position});
    }
  }
  // The flags are read again instead of reusing the word tested at the top, so a bit changed by
  // the calls in between is kept.
  rt::write32(cpu, w + wobj::flags, word(cpu, w + wobj::flags) & ~wobj::WObjFlagLocal);
}

// Takes the animation off the object but keeps its constraints: the robj field is not written. A
// position still marked local keeps its mark; with aobj at 0, the next resolve_local clears the
// mark and leaves the numbers unchanged.
void TUL_WObjRemoveAnim(Cpu& cpu) {
  constexpr u32 F = at::TUL_WObjRemoveAnim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 w = cpu.regs.gpr[3];
  if (w == 0) return;
  call_from<F, at::TUL_AObjRemove>(cpu, {word(cpu, w + wobj::aobj)});
  // Cleared after the removal, so that resolve_local and a later TUL_WObjAddAnim do not follow the
  // old address.
  rt::write32(cpu, w + wobj::aobj, 0);
  call_from<F, at::TUL_RObjRemoveAnimAll>(cpu, {word(cpu, w + wobj::robj)});
}

// The frame requested of the animation and the constraints.
constexpr PartRequest kReqAnimParts[] = {
    {wobj::aobj, at::TUL_AObjReqAnim, &return_after_bl_or_last<at::TUL_WObjReqAnim, at::TUL_AObjReqAnim>},
    {wobj::robj, at::TUL_RObjReqAnimAll, &return_after_bl_or_last<at::TUL_WObjReqAnim, at::TUL_RObjReqAnimAll>},
};
// The table does the work: each row pairs a field of the object with the routine that the part
// found there goes to.
void TUL_WObjReqAnim(Cpu& cpu) { request_parts(cpu, kReqAnimParts); }

// Replaces the object's own animation and hands the constraint animations to the constraints it
// already has. A null object or a null description changes nothing.
void TUL_WObjAddAnim(Cpu& cpu) {
  constexpr u32 F = at::TUL_WObjAddAnim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 w = cpu.regs.gpr[3];
  const u32 anim = cpu.regs.gpr[4];
  if (w == 0 || anim == 0) return;
  // The old animation has to go first, because the next line overwrites the one field here that
  // holds its address.
  if (word(cpu, w + wobj::aobj) != 0) call_from<F, at::TUL_AObjRemove>(cpu, {word(cpu, w + wobj::aobj)});
  rt::write32(cpu, w + wobj::aobj, call_from<F, at::TUL_AObjLoadDesc>(cpu, {word(cpu, anim + wobj_anim_desc::aobj)}));
  call_from<F, at::TUL_RObjAddAnimAll>(cpu, {word(cpu, w + wobj::robj), word(cpu, anim + wobj_anim_desc::robj)});
}

// One animated value: a place on the animated joint's spline (4, the value
// clamped in place first) or a component (5-7). The WObj stays in r31, the
// value's address in r30 and the spline in r29; the point passes through
// the frame at r1+20.
void WObjUpdateFunc(Cpu& cpu) {
  // Reached as a callback: TUL_WObjInterpretAnim passes this address to TUL_AObjInterpretAnim. r3
  // is the object, r4 the track type and r5 the address of the value. A null object or another
  // type passes through to the frame exit with nothing written to the object.
  constexpr u32 F = at::WObjUpdateFunc;
  rt::Regs& r = cpu.regs;
  // The 48-byte frame keeps r29 to r31 at offsets 36 to 47. The point at 20 to 31 ends below them,
  // so writing it cannot damage the saved registers.
  const SavedFrame frame = enter_saved_frame(cpu, 48, 29, 36);
  const u32 sp = r.gpr[1];
  // These writes must follow enter_saved_frame, which has to store the caller's r31 and r30 first.
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = r.gpr[5];
  const u32 w = r.gpr[31];
  const u32 value = r.gpr[30];
  const i32 type = i32(r.gpr[4]);
  // Leaves the comparison in condition field 0 as well; the branches below test the C++ values.
  ppc::cmpw(r, 0, u32(type), kSplineTrack);
  if (w != 0 && type == i32(kSplineTrack)) {
    const f64 low = f32_at(cpu, sda2_address(cpu, at::wobj_spline_low));
    ppc::fcmp(r, 0, f32_at(cpu, value), low);
    // The clamp writes through r5 into the caller's value, so the upper check and the spline call
    // below read the clamped number.
    if (f32_at(cpu, value) < low) rt::write32(cpu, value, word(cpu, sda2_address(cpu, at::wobj_spline_low_value)));
    const f64 high = f32_at(cpu, sda2_address(cpu, at::wobj_spline_high));
    ppc::fcmp(r, 0, f32_at(cpu, value), high);
    if (f32_at(cpu, value) > high) rt::write32(cpu, value, word(cpu, sda2_address(cpu, at::wobj_spline_high_value)));
    const u32 aobj = word(cpu, w + wobj::aobj);
    // The last template argument, 0 to 2, tells the three __assert call sites apart. The checks
    // run in pointer order, animation, joint, spline, since each address is read through the one
    // before it.
    if (aobj == 0) call_from<F, at::__assert, 0>(cpu, {at::wobj_file, 148, at::wobj_no_aobj_expression});
    const u32 joint = word(cpu, aobj + kAObjObject);
    if (joint == 0) call_from<F, at::__assert, 1>(cpu, {at::wobj_file, 150, at::wobj_no_joint_expression});
    r.gpr[29] = word(cpu, joint + kJointSpline);
    if (r.gpr[29] == 0) call_from<F, at::__assert, 2>(cpu, {at::wobj_file, 151, at::wobj_no_spline_expression});
    set_fpr(r, 1, f32_at(cpu, value));
    // r3 is where the point goes and r4 the spline, while f1 carries the place along it.
    call_from<F, at::splArcLengthPoint>(cpu, {sp + 20, r.gpr[29]});
    call_from<F, at::TUL_WObjSetPosition>(cpu, {w, sp + 20});
    // Must come after TUL_WObjSetPosition, which clears this mark. Set earlier it would be lost,
    // and the joint-space point would be taken for a world one.
    or_flags(cpu, w, wobj::WObjFlagLocal);
  } else if (w != 0 && type >= 5 && type <= 7) {
    // The setters take the object in r3 and the value in f1, which is why the calls below have no
    // argument list. Each resolves a pending spline point before it replaces its one component.
    set_fpr(r, 1, f32_at(cpu, value));
    r.gpr[3] = w;
    if (type == 5)
      call_from<F, at::TUL_WObjSetPositionX>(cpu);
    else if (type == 6)
      call_from<F, at::TUL_WObjSetPositionY>(cpu);
    else
      call_from<F, at::TUL_WObjSetPositionZ>(cpu);
  }
  leave_saved_frame(cpu, frame);
}

void TUL_WObjInterpretAnim(Cpu& cpu) {
  constexpr u32 F = at::TUL_WObjInterpretAnim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 w = cpu.regs.gpr[3];
  if (w == 0) return;
  // The object's address goes along so that the callback gets it back in r3. The constraints are
  // animated after the object's own tracks have been handled.
  call_from<F, at::TUL_AObjInterpretAnim>(cpu, {word(cpu, w + wobj::aobj), w, at::WObjUpdateFunc});
  call_from<F, at::TUL_RObjAnimAll>(cpu, {word(cpu, w + wobj::robj)});
}

// The position from the description, then its constraints in place of the
// old ones.
template <u32 Caller>
void load_description(Cpu& cpu, u32 w, u32 d) {
  // Neither address is tested here. TUL_WObjInit checks both first, and TUL_WObjLoadDesc reaches
  // WObjLoad with a description that is not 0 and an object it has just made.
  call_from<Caller, at::TUL_WObjSetPosition>(cpu, {w, d + wobj_desc::position});
  // Removed before the field is overwritten, otherwise the old constraints could no longer be
  // reached from the object.
  if (word(cpu, w + wobj::robj) != 0) call_from<Caller, at::TUL_RObjRemoveAll>(cpu, {word(cpu, w + wobj::robj)});
  rt::write32(cpu, w + wobj::robj, call_from<Caller, at::TUL_RObjLoadDesc>(cpu, {word(cpu, d + wobj_desc::robj)}));
  // Takes the stored list together with the descriptions it was built from, so it has to follow
  // the load.
  call_from<Caller, at::TUL_RObjResolveRefsAll>(cpu, {word(cpu, w + wobj::robj), word(cpu, d + wobj_desc::robj)});
}

// The class's load function, placed in slot 0x3C by WObjInfoInit and called through it by
// TUL_WObjLoadDesc. Its result is 0.
void WObjLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  load_description<at::WObjLoad>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  cpu.regs.gpr[3] = 0;
}

// Loads a description into an existing object. Unlike WObjLoad it accepts a null object or
// description, doing nothing then, and it gives no result.
void TUL_WObjInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 w = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  if (w != 0 && d != 0) load_description<at::TUL_WObjInit>(cpu, w, d);
}

// The class named by the description, else the default one.
void TUL_WObjLoadDesc(Cpu& cpu) {
  constexpr u32 F = at::TUL_WObjLoadDesc;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = cpu.regs.gpr[3];
  // r3 still holds the 0 that came in, so a null description gives a null object.
  if (d == 0) return;
  const u32 name = word(cpu, d + wobj_desc::class_name);
  // A name that is not found gives 0, the same as no name, and leads to TUL_WObjAlloc below.
  const u32 cls = name != 0 ? call_from<F, at::tulSearchClassInfo>(cpu, {name}) : 0;
  u32 w = 0;
  if (cls != 0) {
    w = call_from<F, at::tulNew>(cpu, {cls});
    if (w == 0) call___assert(cpu, at::wobj_file, 252, at::wobj_expression);
  } else {
    w = call_from<F, at::TUL_WObjAlloc>(cpu);
  }
  // Called through the object's class, so a class with its own load function gets the description;
  // a plain WObj ends up in WObjLoad.
  call_object_slot(cpu, w, 0x3C, {w, d});
  // The slot call leaves its own result in r3, 0 in the case of WObjLoad, so the object is put
  // back.
  cpu.regs.gpr[3] = w;
}

// Sets the position as given (in world space) and marks it moved.
void TUL_WObjSetPosition(Cpu& cpu) {
  const u32 w = cpu.regs.gpr[3];
  const u32 in = cpu.regs.gpr[4];
  if (w == 0 || in == 0) return;
  // Twelve bytes are the three singles x, y and z. A move also copes with a source that overlaps
  // the object's position.
  rt::guest_memmove(cpu, w + wobj::position, in, 12);
  or_flags(cpu, w, wobj::WObjFlagMoved);
  // The whole point has been replaced, so a pending joint-space position needs no conversion and
  // its mark is just dropped.
  rt::write32(cpu, w + wobj::flags, word(cpu, w + wobj::flags) & ~wobj::WObjFlagLocal);
}

// Component picks the single to replace: 2 is z, at position + 8.
template <u32 Caller, u32 Component>
void set_component(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 w = cpu.regs.gpr[3];
  // Taken from f1 before resolve_local, whose calls may overwrite that register.
  const f64 value = cpu.regs.fpr[1].ps0;
  if (w == 0) return;
  // Must come before the store. Otherwise a world component would sit beside two joint-space ones,
  // and the next resolve would transform all three.
  resolve_local<Caller>(cpu, w);
  store_f32(cpu, w + wobj::position + 4 * Component, float_argument(value));
  or_flags(cpu, w, wobj::WObjFlagMoved);
}

void TUL_WObjSetPositionX(Cpu& cpu) { set_component<at::TUL_WObjSetPositionX, 0>(cpu); }
void TUL_WObjSetPositionY(Cpu& cpu) { set_component<at::TUL_WObjSetPositionY, 1>(cpu); }
void TUL_WObjSetPositionZ(Cpu& cpu) { set_component<at::TUL_WObjSetPositionZ, 2>(cpu); }

// Reading can change the object: a pending joint-space point is converted in place and stays
// converted. The moved flag is not set by that. With a null argument the output is left untouched.
void TUL_WObjGetPosition(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 w = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  if (w == 0 || out == 0) return;
  resolve_local<at::TUL_WObjGetPosition>(cpu, w);
  rt::guest_memmove(cpu, out, w + wobj::position, 12);
}

void TUL_WObjAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 preset = word(cpu, at::default_class);
  // The class set in default_class wins; tulWObj is used when the cell holds 0.
  const u32 w = call_from<at::TUL_WObjAlloc, at::tulNew>(cpu, {preset != 0 ? preset : at::tulWObj});
  if (w == 0) call___assert(cpu, at::wobj_file, 591, at::wobj_expression);
  cpu.regs.gpr[3] = w;
}

// Releases what the object holds before the parent class's release, which gets the object last.
// The object itself is not tested for null.
void WObjRelease(Cpu& cpu) {
  constexpr u32 F = at::WObjRelease;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 w = cpu.regs.gpr[3];
  call_from<F, at::TUL_RObjRemoveAll>(cpu, {word(cpu, w + wobj::robj)});
  call_from<F, at::TUL_AObjRemove>(cpu, {word(cpu, w + wobj::aobj)});
  call_parent_slot(cpu, at::tulWObj, info::release, {w});
}

// The address of the default_class cell goes along because TUL_WObjAlloc takes its class from
// there.
void WObjAmnesia(Cpu& cpu) { forget_class(cpu, at::tulWObj, at::default_class, {}); }

// Builds the class record with tulObj as parent and fills three slots: release, amnesia and the
// load function at 0x3C that TUL_WObjLoadDesc relies on.
void WObjInfoInit(Cpu& cpu) {
  init_class_record<at::WObjInfoInit>(
      cpu, {at::tulWObj, at::tulObj, at::wobj_library_name, at::wobj_class_name, kClassRecordSize, wobj::kSize},
      {{info::release, at::WObjRelease}, {info::amnesia, at::WObjAmnesia}, {0x3C, at::WObjLoad}});
}

// Each row ties a guest address to its function and names the register that carries the result, if
// there is one. A function that starts to return something needs its return kind changed as well.
constexpr Port kPorts[] = {
    {at::TUL_WObjRemoveAnim, TUL_WObjRemoveAnim, rt::return_kind::none},
    {at::TUL_WObjReqAnim, TUL_WObjReqAnim, rt::return_kind::none},
    {at::TUL_WObjAddAnim, TUL_WObjAddAnim, rt::return_kind::none},
    {at::WObjUpdateFunc, WObjUpdateFunc, rt::return_kind::none},
    {at::TUL_WObjInterpretAnim, TUL_WObjInterpretAnim, rt::return_kind::none},
    {at::WObjLoad, WObjLoad, rt::return_kind::r3},
    {at::TUL_WObjInit, TUL_WObjInit, rt::return_kind::none},
    {at::TUL_WObjLoadDesc, TUL_WObjLoadDesc, rt::return_kind::r3},
    {at::TUL_WObjSetPosition, TUL_WObjSetPosition, rt::return_kind::none},
    {at::TUL_WObjSetPositionX, TUL_WObjSetPositionX, rt::return_kind::none},
    {at::TUL_WObjSetPositionY, TUL_WObjSetPositionY, rt::return_kind::none},
    {at::TUL_WObjSetPositionZ, TUL_WObjSetPositionZ, rt::return_kind::none},
    {at::TUL_WObjGetPosition, TUL_WObjGetPosition, rt::return_kind::none},
    {at::TUL_WObjAlloc, TUL_WObjAlloc, rt::return_kind::r3},
    {at::WObjRelease, WObjRelease, rt::return_kind::none},
    {at::WObjAmnesia, WObjAmnesia, rt::return_kind::none},
    {at::WObjInfoInit, WObjInfoInit, rt::return_kind::none},
};
// A row added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_wobj
