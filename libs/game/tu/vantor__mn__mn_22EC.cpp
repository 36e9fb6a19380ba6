// The small library the menu screens share: stepping a joint tree's animation
// through a frame range, finding the frame it shows, stopping its tracks,
// stepping values toward a target, freeing object classes, the menu-exit
// input and the exit of the rule submenus.
#include "game/port.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_mn_mn_22EC {
namespace {

namespace at {
// Guest addresses, used as call targets, as the caller argument of call_from and as keys of
// kPorts. TUL_GObjPLinkHead is the exception: it is read as data, not called.
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gm_80190EA4 = 0x80190EA4;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EBDC = 0x8022EBDC;
constexpr u32 mn_8022EC18 = 0x8022EC18;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022EE84 = 0x8022EE84;
constexpr u32 mn_8022EFD8 = 0x8022EFD8;
constexpr u32 mn_8022F0F0 = 0x8022F0F0;
constexpr u32 mn_8022F138 = 0x8022F138;
constexpr u32 mn_8022F1A8 = 0x8022F1A8;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_8022F360 = 0x8022F360;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 mn_8022F410 = 0x8022F410;
constexpr u32 mn_8022F470 = 0x8022F470;
constexpr u32 mn_8022F4CC = 0x8022F4CC;
constexpr u32 mnCharSel_802640A0 = 0x802640A0;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_FObjStopAnim = 0x8036AB24;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

// TUL_JObj
constexpr u32 kJointNext = 0x08;
constexpr u32 kJointChild = 0x10;
constexpr u32 kJointFlags = 0x14;
constexpr u32 kJointDObj = 0x18;
constexpr u32 kJointAnim = 0x7C;
// Stops mn_8022F298 from descending below a joint. The joint's own animation states are still
// looked at.
constexpr u32 kNoChildSearch = 0x1000;
// TUL_DObj, TUL_MObj, TUL_TObj
constexpr u32 kDObjMaterial = 0x08;
constexpr u32 kMObjTexture = 0x08;
constexpr u32 kMObjAnim = 0x14;
constexpr u32 kTObjAnim = 0x64;
// TUL_AObj, TUL_FObj
constexpr u32 kAnimFrame = 0x04;
constexpr u32 kAnimTracks = 0x14;
constexpr u32 kTrackNext = 0x00;
constexpr u32 kTrackType = 0x13;
// TUL_GObj
constexpr u32 kGObjNext = 0x08;
// MenuAnimRange
constexpr u32 kRangeStart = 0;
constexpr u32 kRangeEnd = 4;
// The frame to restart from once the end is reached, or kHoldMarker for a range that stays on its
// end.
constexpr u32 kRangeLoop = 8;

// What mn_8022F298 leaves in f1 when it finds no animation state. A child showing exactly this
// frame counts as having none.
constexpr f64 kNoFrame = -1.0;
// Kept as bits and widened before the comparison, because the double literal -0.1 differs from the
// widened single and would not match.
constexpr u32 kHoldMarker = 0xBDCCCCCD;  // -0.1 as a single: play once and hold
// Matches tracks of whatever type in mn_8022F360, so a type of 255 cannot be picked out alone.
constexpr u32 kEveryTrack = 255;
constexpr u32 kJointKind = 6;
constexpr u32 kStateObjectWord = 7;
constexpr u32 kAllPorts = 4;
constexpr u32 kExitButton = 0x4;
constexpr u32 kTournamentMode = 27;
constexpr u32 kMainMenuMode = 1;

f64 single_at(Cpu& cpu, u32 addr) { return ppc::single_to_double(rt::read32(cpu, addr)); }

// The frame of the animation state `anim` in f1, as its lfs leaves it.
void return_frame_of(Cpu& cpu, u32 anim) { set_fpr(cpu.regs, 1, single_at(cpu, anim + kAnimFrame)); }

// Leaves in f1 the frame of the first animation state found, trying the joint itself, then its
// first material, that material's first texture, and last the children depth first. The joint in
// r3 is read without a null test.
void mn_8022F298(Cpu& cpu) {
  constexpr u32 self = at::mn_8022F298;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 joint = cpu.regs.gpr[3];
  if (const u32 anim = rt::read32(cpu, joint + kJointAnim); anim != 0) return return_frame_of(cpu, anim);
  if (const u32 dobj = rt::read32(cpu, joint + kJointDObj); dobj != 0) {
    if (const u32 material = rt::read32(cpu, dobj + kDObjMaterial); material != 0) {
      if (const u32 anim = rt::read32(cpu, material + kMObjAnim); anim != 0) return return_frame_of(cpu, anim);
      if (const u32 texture = rt::read32(cpu, material + kMObjTexture); texture != 0) {
        if (const u32 anim = rt::read32(cpu, texture + kTObjAnim); anim != 0) return return_frame_of(cpu, anim);
      }
    }
  }
  // Siblings are followed from the first child on, so those of the joint passed in r3 are not
  // searched.
  if ((rt::read32(cpu, joint + kJointFlags) & kNoChildSearch) == 0) {
    for (u32 child = rt::read32(cpu, joint + kJointChild); child != 0; child = rt::read32(cpu, child + kJointNext)) {
      call_from<self, self>(cpu, {child});
      // The recursive call already left its result in f1, so a hit returns with the register
      // untouched.
      if (!fcmp_equal(cpu.regs, cpu.regs.fpr[1].ps0, kNoFrame)) return;
    }
  }
  set_fpr(cpu.regs, 1, kNoFrame);
}

// The four range steppers: the whole tree or the joint alone, with or
// without stopping the tracks after each jump of the frame, and a held range
// that stops below its end or only at it.
struct Stepper {
  u32 request;
  u32 step;
  bool stop_tracks;
  // Matters when the frame read back lies past the end. With end 10 and frame 12, false holds at
  // 12, while true steps once more and, if still past 10, jumps to 10.
  bool hold_only_at_end;
};
constexpr Stepper kAllWithStop{at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, true, false};
constexpr Stepper kAll{at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, false, false};
constexpr Stepper kJointWithStop{at::TUL_JObjReqAnim, at::TUL_JObjAnim, true, true};
constexpr Stepper kJoint{at::TUL_JObjReqAnim, at::TUL_JObjAnim, false, true};

// The calls one range stepper makes. K gives repeated calls to the same target within one Self
// distinct numbers. The joint and kinds are kept here because the calls pass their own arguments
// in the registers they came in.
template <u32 Self, Stepper S>
struct RangeSteps {
  Cpu& cpu;
  u32 joint;
  u32 kinds;

  template <u32 K>
  f64 search() {
    call_from<Self, at::mn_8022F298, K>(cpu, {joint});
    return cpu.regs.fpr[1].ps0;
  }
  template <u32 K>
  void reposition(f64 to) {
    // The requested frame travels in f1, so it has to be set before the call.
    set_fpr(cpu.regs, 1, to);
    call_from<Self, S.request, K>(cpu, {joint});
    // The stop comes after the request and covers every track type; kinds goes on to
    // TUL_ForeachAnim as its mask.
    if constexpr (S.stop_tracks) call_from<Self, at::mn_8022F3D8, K>(cpu, {joint, kEveryTrack, kinds});
  }
  template <u32 K>
  void step() {
    call_from<Self, S.step, K>(cpu, {joint});
  }
};

// Advances a joint's animation by one step inside the range at r4 and leaves the resulting frame
// in f1. A frame outside the range first jumps to the start; then the loop word chooses between
// wrapping and holding.
template <u32 Self, Stepper S, u32 FrameSize>
void step_range(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, FrameSize);
  const u32 range = cpu.regs.gpr[4];
  RangeSteps<Self, S> steps{cpu, cpu.regs.gpr[3], cpu.regs.gpr[5]};
  f64 at_frame = steps.template search<0>();
  // Both ends count as inside. With a range of 0 to 30, a search that found nothing gives -1.0 and
  // so also jumps to the start.
  if (!fcmp_greater_or_equal(cpu.regs, at_frame, single_at(cpu, range + kRangeStart)) ||
      !fcmp_less_or_equal(cpu.regs, at_frame, single_at(cpu, range + kRangeEnd)))
    steps.template reposition<0>(single_at(cpu, range + kRangeStart));
  if (!fcmp_equal(cpu.regs, single_at(cpu, range + kRangeLoop), ppc::single_to_double(kHoldMarker))) {
    steps.template step<0>();
    const f64 reached = steps.template search<1>();
    // Returning here leaves the frame from the search in f1 as the result. Reaching the end
    // exactly already wraps, unlike in the held range below.
    if (!fcmp_greater_or_equal(cpu.regs, reached, single_at(cpu, range + kRangeEnd))) return;
    // The overshoot is kept so that the loop does not lose time: with loop 5, end 30 and 30.5
    // reached, the animation goes on from 5.5.
    const f64 carried =
        ppc::fadds(single_at(cpu, range + kRangeLoop), ppc::fsubs(reached, single_at(cpu, range + kRangeEnd)));
    steps.template reposition<1>(carried);
    steps.template step<1>();
    // The calls in between may have changed f1, so the result is put back; it is the requested
    // frame, not one searched for after the second step.
    cpu.regs.fpr[1].ps0 = carried;
    return;
  }
  // Searched again because the jump to the start may have moved the frame since the first search.
  at_frame = steps.template search<2>();
  const f64 end = single_at(cpu, range + kRangeEnd);
  const bool hold = S.hold_only_at_end ? fcmp_equal(cpu.regs, at_frame, end) : !fcmp_less(cpu.regs, at_frame, end);
  if (hold) {
    cpu.regs.fpr[1].ps0 = at_frame;
    return;
  }
  steps.template step<2>();
  const f64 reached = steps.template search<3>();
  // Landing exactly on the end needs no jump: with end 20, a frame of 20 returns as it is, while
  // 20.5 is pulled back to 20.
  if (!fcmp_greater(cpu.regs, reached, single_at(cpu, range + kRangeEnd))) return;
  const f64 last = single_at(cpu, range + kRangeEnd);
  steps.template reposition<2>(last);
  steps.template step<3>();
  cpu.regs.fpr[1].ps0 = last;
}

// Every object of class `number` (its low byte) handed to Callee, its next
// object read before the call.
template <u32 Self, u32 Callee>
void for_each_in_class(Cpu& cpu, u32 number) {
  // The head address holds a pointer to an array of list heads, four bytes per class. Class 3 is
  // at offset 12, and 0x103 is masked to the same entry.
  u32 gobj = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + 4 * (number & 0xFF));
  while (gobj != 0) {
    // TUL_GObjFree releases the object, after which its link can no longer be relied on.
    const u32 next = rt::read32(cpu, gobj + kGObjNext);
    call_from<Self, Callee>(cpu, {gobj});
    gobj = next;
  }
}

void mn_8022F0F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for_each_in_class<at::mn_8022F0F0, at::TUL_GObjFree>(cpu, cpu.regs.gpr[3]);
}

// The classes first..last (low 16 bits, inclusive), an unsigned counter.
template <u32 Self, u32 Callee, u32 FrameSize>
void walk_classes(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, FrameSize);
  // Taken from r4 before the first call, which may overwrite the register.
  const u32 last = cpu.regs.gpr[4] & 0xFFFF;
  // The counter is wider than 16 bits, so a last of 0xFFFF still ends the loop; a first above last
  // visits nothing. Classes are indexed by the low byte, so 0 to 256 walks class 0 twice.
  for (u32 number = cpu.regs.gpr[3] & 0xFFFF; number <= last; ++number) for_each_in_class<Self, Callee>(cpu, number);
}

void mn_8022F218(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 high = call_from<at::mn_8022F218, at::gm_GetButtonsTriggered>(cpu, {kAllPorts});
  // Other bits are ignored: 0xC gives 1 and 0x8 gives 0.
  cpu.regs.gpr[3] = (high & kExitButton) != 0 ? 1 : 0;
}

void mn_8022F268(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // The call returns the address of the rules, and their first byte is set to 1.
  rt::write8(cpu, call_from<at::mn_8022F268, at::gmMainLib_GetGameRules>(cpu), 1);
}

// The callback mn_8022F3D8 hands to TUL_ForeachAnim: r3 is the animation state, r4 its object and
// r5 the track type to stop, or kEveryTrack.
void mn_8022F360(Cpu& cpu) {
  constexpr u32 self = at::mn_8022F360;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 object = cpu.regs.gpr[4];
  const u32 type = cpu.regs.gpr[5];
  for (u32 track = rt::read32(cpu, cpu.regs.gpr[3] + kAnimTracks); track != 0;
       track = rt::read32(cpu, track + kTrackNext)) {
    if (type != kEveryTrack && type != rt::read8(cpu, track + kTrackType)) continue;
    // Set anew for each stopped track, since the call before may have changed f1.
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::TUL_FObjStopAnim>(cpu, {track, object, 0});
  }
}

void mn_8022F3D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The braced list is evaluated in full before set_args runs, so the incoming r3 to r5 are read
  // before they are replaced.
  set_args(cpu, {cpu.regs.gpr[3], kJointKind, cpu.regs.gpr[5], at::mn_8022F360, kStateObjectWord,
                 cpu.regs.gpr[4] & 0xFF});
  // Under the PowerPC calling convention this flag tells a variadic callee whether float registers
  // carry arguments; none do here.
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<at::mn_8022F3D8, at::TUL_ForeachAnim>(cpu);
}

// Each comparison and each sum reads the value and the target afresh.
void mn_8022F410(Cpu& cpu) {
  // Moves the single at r3 toward the one at r4 by the step in f1 and returns the direction moved,
  // or 0 if they were already equal. With 0.9, target 1.0 and step 0.25 it stores 1.0 and returns
  // 1; the next call returns 0. The step must not be negative, or the value moves away.
  const u32 value = cpu.regs.gpr[3];
  const u32 target = cpu.regs.gpr[4];
  const f64 step = cpu.regs.fpr[1].ps0;
  if (fcmp_equal(cpu.regs, single_at(cpu, value), single_at(cpu, target))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (fcmp_less(cpu.regs, single_at(cpu, value), single_at(cpu, target))) {
    const f64 next = ppc::fadds(single_at(cpu, value), step);
    const f64 limit = single_at(cpu, target);
    rt::write32(cpu, value, ppc::stfs_bits(fcmp_greater(cpu.regs, next, limit) ? limit : next));
    cpu.regs.gpr[3] = 1;
    return;
  }
  const f64 next = ppc::fsubs(single_at(cpu, value), step);
  const f64 limit = single_at(cpu, target);
  rt::write32(cpu, value, ppc::stfs_bits(fcmp_less(cpu.regs, next, limit) ? limit : next));
  cpu.regs.gpr[3] = 0xFFFFFFFF;
}

// The signed integer counterpart of mn_8022F410, with the step itself in r5: 7 toward 10 by 5
// stores 10 and returns 1.
void mn_8022F470(Cpu& cpu) {
  const u32 value = cpu.regs.gpr[3];
  const u32 target = cpu.regs.gpr[4];
  const u32 step = cpu.regs.gpr[5];
  const auto current = [&] { return i32(rt::read32(cpu, value)); };
  const auto limit = [&] { return i32(rt::read32(cpu, target)); };
  if (current() == limit()) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (current() < limit()) {
    // Added as u32 so that overflow wraps instead of being undefined; the sum is then compared as
    // signed.
    const u32 next = u32(current()) + step;
    rt::write32(cpu, value, i32(next) <= limit() ? next : u32(limit()));
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 next = u32(current()) - step;
  rt::write32(cpu, value, i32(next) >= limit() ? next : u32(limit()));
  // This is -1 to a caller that reads r3 as signed.
  cpu.regs.gpr[3] = 0xFFFFFFFF;
}

// Back to where the rules were reached from: the tournament screen, the main
// menu's rules entry, or character select.
void mn_8022F4CC(Cpu& cpu) {
  constexpr u32 self = at::mn_8022F4CC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (u8(call_from<self, at::gm_GetCurrentGameMode, 0>(cpu)) == kTournamentMode) {
    call_from<self, at::TUL_SisLib_803A5E70, 0>(cpu);
    call_from<self, at::mn_8022EBDC, 0>(cpu);
    call_from<self, at::gm_80190EA4>(cpu);
    return;
  }
  if (u8(call_from<self, at::gm_GetCurrentGameMode, 1>(cpu)) == kMainMenuMode) {
    // This way back skips the two calls the other two exits make before they leave.
    call_from<self, at::mn_80229894>(cpu, {2, 3, 3});
    return;
  }
  call_from<self, at::TUL_SisLib_803A5E70, 1>(cpu);
  call_from<self, at::mn_8022EBDC, 1>(cpu);
  call_from<self, at::mnCharSel_802640A0>(cpu);
}

// Pairs a guest address with its host function and the register its result is returned in. The
// four steppers share step_range and the two class walks share walk_classes, differing in template
// arguments.
constexpr Port kPorts[] = {
    {at::mn_8022EC18, step_range<at::mn_8022EC18, kAllWithStop, 48>, rt::return_kind::f1},
    {at::mn_8022ED6C, step_range<at::mn_8022ED6C, kAll, 32>, rt::return_kind::f1},
    {at::mn_8022EE84, step_range<at::mn_8022EE84, kJointWithStop, 48>, rt::return_kind::f1},
    {at::mn_8022EFD8, step_range<at::mn_8022EFD8, kJoint, 32>, rt::return_kind::f1},
    {at::mn_8022F0F0, mn_8022F0F0, rt::return_kind::none},
    {at::mn_8022F138, walk_classes<at::mn_8022F138, at::TUL_GObjFree, 56>, rt::return_kind::none},
    {at::mn_8022F1A8, walk_classes<at::mn_8022F1A8, at::TUL_GObj_80390CD4, 40>, rt::return_kind::none},
    {at::mn_8022F218, mn_8022F218, rt::return_kind::r3},
    {at::mn_8022F268, mn_8022F268, rt::return_kind::none},
    {at::mn_8022F298, mn_8022F298, rt::return_kind::f1},
    {at::mn_8022F360, mn_8022F360, rt::return_kind::none},
    {at::mn_8022F3D8, mn_8022F3D8, rt::return_kind::none},
    {at::mn_8022F410, mn_8022F410, rt::return_kind::r3},
    {at::mn_8022F470, mn_8022F470, rt::return_kind::r3},
    {at::mn_8022F4CC, mn_8022F4CC, rt::return_kind::none},
};
// A new entry has to go in by address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mn_22EC
