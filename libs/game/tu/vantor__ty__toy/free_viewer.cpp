// The free viewer: the developer's camera proc of the trophy scene. Each
// frame it samples the sticks, then browses (leaving for the trophy list or
// moving in), runs the camera's moves in and out, or lets the close look pan
// and zoom; the common tail orbits with the C-stick, flips the display
// toggle, steps through the trophy list with its ring of preloaded model
// files, cycles the light sets, resets the view and moves the camera. The
// frame runs over the guest addresses of those phases.
#include "game/records/interface_sound.h"
#include "game/records/toy.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/four_port_poll.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

namespace v = toy::viewer;
namespace node = toy::ring_node;

constexpr u32 self = at::_Toy_8030E110;

// The blocks where the phases begin.
constexpr u32 kSampling = 0x8030E110, kPauseAndState = 0x8030E6A4, kBrowse = 0x8030E6C8, kCloseLook = 0x8030E8E8,
              kTail = 0x8030F050, kSwitch = 0x8030F254, kLighting = 0x8030F844, kEpilogue = 0x8030FA30;

// The guest frame.
constexpr u32 kFrame = 408;
constexpr u32 kInterest = 296, kTarget = 308, kEye = 320, kConversion = 344, kSavedGprs = 356;
constexpr u32 kSavedF29 = 384, kSavedF30 = 392, kSavedF31 = 400;
constexpr u32 kResultNextInRange = 200, kResultNextWrapped = 204, kResultPrevious = 212, kResultPreviousFirst = 216;

constexpr u32 kPadLeft = 0x0001, kPadRight = 0x0002, kZ = 0x0010, kR = 0x0020, kL = 0x0040, kA = 0x0100, kB = 0x0200,
              kX = 0x0400, kY = 0x0800, kStart = 0x1000;
constexpr u32 kLookButtons = kA | kX | kY;
constexpr u32 kSwitchButtons = kR | kL;
constexpr u32 kPreviousButtons = kX | kL | kPadLeft;
constexpr u32 kNextButtons = kY | kR | kPadRight;

constexpr u8 kBrowsing = 0, kMovingIn = 1, kLooking = 2, kMovingOut = 3, kTailOnly = 4;
constexpr u32 kMarkerShown = 9;
constexpr u32 kShownFlag = 0x10;
constexpr u32 kLightSets = 6;
constexpr u32 kIdleAfterSwitch = 2398, kIdleSingleTrophy = 2401;
constexpr u8 kPauseAfterSwitch = 20;
constexpr u32 kRingWithoutSpare = 3;
constexpr u8 kMode12 = 12;

// The scene record's marker chain: record +0x0C, its +0x28 the first link.
constexpr u32 kMarkerOwner = 0x0C, kFirstMarker = 0x28, kNextMarker = 0x04, kMarkerWord = 0x40;

constexpr u32 kWorkingTrophyCount = toy::Toy_804A284C + toy::state::owned_count;

constexpr u32 kStickX = 0x20, kStickY = 0x24, kCStickX = 0x28, kCStickY = 0x2C;
// The register that holds an axis through its scan.
constexpr u32 kAxisRegister = 29;

// The button and axis scans in the order of the guest code; each holds four
// calls of gm_801677E8, one per port.
enum Scan : u32 {
  kScanStickY,
  kScanCStickX,
  kScanCStickY,
  kScanBrowseLeave,
  kScanBrowseLook,
  kScanLookBack,
  kScanLookIdle,
  kScanPanLeft,
  kScanPanRight,
  kScanPanUp,
  kScanPanDown,
  kScanDisplayFlag,
  kScanToggle,
  kScanSwitchGate,
  kScanPrevious,
  kScanNext,
  kScanLighting,
  kScanReset,
  kScanCount
};

// The trophy count's uses in the order of the guest code; each asks the two
// mode questions afresh.
enum CountUse : u32 {
  kCountBrowse,
  kCountSingle,
  kCountPreviousWrap,
  kCountPreviousRing,
  kCountPreviousFirst,
  kCountNextWrap,
  kCountNextRing,
  kCountNextInRange,
  kCountNextWrapped,
};

// The four fills of a spare node, in the order of the guest code, and where
// each releases the node's old archive.
enum Fill : u32 { kFillPrevious, kFillPreviousFirst, kFillNextInRange, kFillNextWrapped };
constexpr u32 kReleaseOfFill[] = {0, 1, 3, 4};
constexpr u32 kReleasePrevious = 2, kReleaseNext = 5;

f64 constant(Cpu& cpu, u32 addr) { return sda2_f32(cpu, addr); }
f64 zero(Cpu& cpu) { return constant(cpu, at::zero_ref); }
u32 viewer(Cpu& cpu) { return cpu.regs.gpr[28]; }
f64 field(Cpu& cpu, u32 offset) { return f32_at(cpu, viewer(cpu) + offset); }
void set_field(Cpu& cpu, u32 offset, f64 value) { store_f32(cpu, viewer(cpu) + offset, value); }
bool any(Cpu& cpu, u32 bits) { return ppc::record(cpu.regs, cpu.regs.gpr[25] & bits) != 0; }

// Where the four calls of gm_801677E8 of a scan return.
FourPortBlocks scan_returns(Cpu& cpu, Scan scan) {
  FourPortBlocks b{};
  for (u32 p = 0; p < 4; ++p)
    b.returns[p] = return_after_bl_number<self, at::gm_801677E8, 4 * kScanCount>(cpu, 4 * scan + p);
  return b;
}

// A button scan whose result goes to r25.
u32 buttons(Cpu& cpu, Scan scan, u32 offset) {
  button_poll(cpu, scan_returns(cpu, scan), offset, 25);
  return cpu.regs.gpr[25];
}

// An axis scan, with the threshold in f0 and the zero in f1 as the scan
// compares with them; the main stick's X records no port.
f64 axis(Cpu& cpu, u32 offset, const FourPortBlocks& returns, bool records) {
  rt::Regs& r = cpu.regs;
  set_fpr(r, 0, sda2_f32(cpu, at::axis_threshold));
  set_fpr(r, 1, sda2_f32(cpu, at::zero_ref));
  stick_poll(cpu, returns, offset, kAxisRegister, records);
  return r.fpr[kAxisRegister].ps0;
}

// The dead zone of the stick value at `value_at`: zero inside (dead_low,
// dead_high); outside it, dead_high taken off towards the centre and the
// rest divided by dead_scale. The sign (+1 above zero, else -1) goes
// through the integer-to-float conversion slot, low word first.
void apply_dead_zone(Cpu& cpu, u32 value_at) {
  rt::Regs& r = cpu.regs;
  const f64 x = f32_at(cpu, value_at);
  if (fcmp_greater(r, x, sda2_f32(cpu, at::dead_low)) && fcmp_less(r, x, sda2_f32(cpu, at::dead_high))) {
    store_f32(cpu, value_at, sda2_f32(cpu, at::zero_ref));
    return;
  }
  const i32 s = fcmp_greater(r, x, sda2_f32(cpu, at::zero_ref)) ? 1 : -1;
  const f64 sign = ppc::fsubs(magic_double(cpu, r.gpr[1] + kConversion, u32(s) ^ 0x80000000u, WordOrder::low_first),
                              sda2_f64(cpu, at::int_to_float_bias));
  const f64 shifted = ppc::fnmsubs(sda2_f32(cpu, at::dead_high), sign, x);
  store_f32(cpu, value_at, ppc::fdivs(shifted, sda2_f32(cpu, at::dead_scale)));
}

template <CountUse K>
u32 trophy_count(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  call_from<self, at::gm_IsCurrently1PMode, K>(cpu);
  ppc::cmpw(r, 0, r.gpr[3], 0);
  if (r.gpr[3] == 0) {
    call_from<self, at::gm_GetCurrentGameMode, K>(cpu);
    r.gpr[0] = r.gpr[3] & 0xFF;
    ppc::cmplw(r, 0, r.gpr[0], kMode12);
    if (r.gpr[0] != kMode12) return rt::read16(cpu, call_from<self, at::gmMainLib_GetTrophyCount, K>(cpu));
  }
  return rt::read16(cpu, kWorkingTrophyCount);
}

template <u32 K>
void sound(Cpu& cpu, u32 index) {
  call_from<self, at::lbAudioAx_80024030, K>(cpu, {index});
}

// One camera update, with zero pan.
template <u32 K>
void still_camera(Cpu& cpu) {
  set_fpr(cpu.regs, 1, zero(cpu));
  cpu.regs.fpr[2].ps0 = cpu.regs.fpr[1].ps0;
  call_from<self, at::_Toy_8030715C, K>(cpu);
}

// The camera's four projection bounds, kept for the move back.
template <u32 K>
void save_bounds(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 camera = r.gpr[29];
  call_from<self, at::TUL_CObjGetTop, K>(cpu, {camera});
  store_f32(cpu, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E80), r.fpr[1].ps0);
  call_from<self, at::TUL_CObjGetBottom, K>(cpu, {camera});
  store_f32(cpu, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E84), r.fpr[1].ps0);
  call_from<self, at::TUL_CObjGetRight, K>(cpu, {camera});
  store_f32(cpu, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E88), r.fpr[1].ps0);
  call_from<self, at::TUL_CObjGetLeft, K>(cpu, {camera});
  store_f32(cpu, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E8C), r.fpr[1].ps0);
}

void prologue(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, kSavedF31);
  save_fpr(cpu, 30, kSavedF30);
  save_fpr(cpu, 29, kSavedF29);
  save_gprs(cpu, 25, kSavedGprs);
  r.gpr[26] = r.gpr[3];
  r.gpr[31] = toy::_Toy_804A26B8;
  r.gpr[27] = toy::Toy_804A2AA8;
  set_fpr(r, 31, zero(cpu));
  r.fpr[30].ps0 = r.fpr[31].ps0;
  r.gpr[28] = rt::read32(cpu, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E68));
  r.gpr[30] = rt::read32(cpu, sda_address(cpu, toy::sbss::Toy_sbss_804D6ED4));
  r.gpr[29] = rt::read32(cpu, r.gpr[26] + 0x28);
}

// The four axes with their dead zones, and this frame's pan cleared.
void sample_axes(Cpu& cpu) {
  set_field(cpu, v::stick_x, axis(cpu, kStickX, FourPortBlocks{}, false));
  set_field(cpu, v::stick_y, axis(cpu, kStickY, scan_returns(cpu, kScanStickY), true));
  set_field(cpu, v::pan_y, zero(cpu));
  set_field(cpu, v::pan_x, zero(cpu));
  apply_dead_zone(cpu, viewer(cpu) + v::stick_x);
  apply_dead_zone(cpu, viewer(cpu) + v::stick_y);
  set_field(cpu, v::cstick_x, axis(cpu, kCStickX, scan_returns(cpu, kScanCStickX), true));
  set_field(cpu, v::cstick_y, axis(cpu, kCStickY, scan_returns(cpu, kScanCStickY), true));
  apply_dead_zone(cpu, viewer(cpu) + v::cstick_x);
  apply_dead_zone(cpu, viewer(cpu) + v::cstick_y);
}

// The pause countdown, then the state.
u32 pause_and_state(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 pause = rt::read8(cpu, viewer(cpu) + v::input_hold_off);
  ppc::cmplw(r, 0, pause, 0);
  if (pause != 0) {
    rt::write8(cpu, viewer(cpu) + v::input_hold_off, u8(pause - 1));
    still_camera<0>(cpu);
    return kEpilogue;
  }
  const u32 state = rt::read8(cpu, viewer(cpu) + v::state);
  ppc::cmplw(r, 0, state, kBrowsing);
  if (state == kBrowsing) return kBrowse;
  ppc::cmplw(r, 0, state, kLooking);
  if (state == kLooking) return kCloseLook;
  ppc::cmplw(r, 0, state, kTailOnly);
  if (state < kTailOnly) {
    // States 1 and 3: one frame of the camera's move in or out.
    call_from<self, at::_Toy_80308F04, 0>(cpu, {r.gpr[29]});
  }
  return kTail;
}

// State 0: B leaves for the trophy list; with trophies, A, X or Y starts the
// move in.
u32 browse(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  buttons(cpu, kScanBrowseLeave, kPadPressed);
  if (any(cpu, kB)) {
    sound<0>(cpu, interface_sound::kBack);
    call_from<self, at::Toy_80310660, 0>(cpu, {1});
    call_from<self, at::TUL_GObj_80390CD4, 0>(cpu, {r.gpr[26]});
    call_from<self, at::tyList_803147C4, 0>(cpu);
    return kEpilogue;
  }
  const u32 count = trophy_count<kCountBrowse>(cpu);
  ppc::cmplw(r, 0, count, 0);
  if (count == 0) return kEpilogue;
  buttons(cpu, kScanBrowseLook, kPadPressed);
  if (!any(cpu, kLookButtons)) return kTail;
  sound<1>(cpu, interface_sound::kAccept);
  save_bounds<0>(cpu);
  rt::write32(cpu, viewer(cpu) + v::free_idle, 0);
  rt::write8(cpu, viewer(cpu) + v::state, kMovingIn);
  still_camera<1>(cpu);
  return kEpilogue;
}

// The start of the way back from the close look: the bounds kept, the
// markers shown, and the per-frame steps that bring the interest, the
// distance and the tilt home.
void start_way_back(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  sound<2>(cpu, interface_sound::kBack);
  save_bounds<1>(cpu);
  const u32 scene = rt::read32(cpu, sda_address(cpu, toy::sbss::Toy_sbss_804D6ED8));
  u32 marker = rt::read32(cpu, rt::read32(cpu, scene + kMarkerOwner) + kFirstMarker);
  for (;;) {
    ppc::cmplw(r, 0, marker, 0);
    if (marker == 0) break;
    rt::write32(cpu, marker + kMarkerWord, kMarkerShown);
    marker = rt::read32(cpu, marker + kNextMarker);
  }
  rt::write32(cpu, viewer(cpu) + v::free_idle, 0);
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, sp + kTarget + 4 * i, rt::read32(cpu, at::_Toy_803B88F8 + 4 * i));
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, sp + kInterest + 4 * i, rt::read32(cpu, at::_Toy_803B8904 + 4 * i));
  call_from<self, at::TUL_CObjGetEyePosition, 0>(cpu, {r.gpr[29], sp + kEye});
  store_f32(cpu, sp + kTarget + 4, constant(cpu, at::return_height));
  call_from<self, at::TUL_CObjGetInterest, 0>(cpu, {r.gpr[29], sp + kInterest});
  for (u32 i = 0; i < 3; ++i) {
    const f64 gap = ppc::fsubs(f32_at(cpu, sp + kTarget + 4 * i), f32_at(cpu, sp + kInterest + 4 * i));
    store_f32(cpu, r.gpr[31] + 4 * i, ppc::fdivs(gap, constant(cpu, at::return_steps)));
  }
  const f64 distance = ppc::fsubs(field(cpu, v::distance), constant(cpu, at::home_distance));
  store_f32(cpu, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E90), ppc::fdivs(distance, constant(cpu, at::return_steps)));
  store_f32(cpu, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E94),
            ppc::fdivs(field(cpu, v::pitch), constant(cpu, at::return_steps)));
  rt::write8(cpu, viewer(cpu) + v::state, kMovingOut);
}

// The pan of one stick axis, faster the farther the camera is.
f64 pan_amount(Cpu& cpu, f64 stick) {
  const f64 reach = ppc::fdivs(field(cpu, v::distance), constant(cpu, at::home_distance));
  return ppc::fmuls(ppc::fmuls(constant(cpu, at::pan_rate), stick), reach);
}

// One of the four pan tests: A held and the axis off zero on the side asked.
void pan(Cpu& cpu, Scan scan, u32 axis, u32 to, bool below) {
  rt::Regs& r = cpu.regs;
  buttons(cpu, scan, kPadHeld);
  if (!any(cpu, kA)) return;
  const f64 s = field(cpu, axis);
  if (fcmp_equal(r, s, zero(cpu))) return;
  const bool side = below ? fcmp_less(r, field(cpu, axis), zero(cpu)) : fcmp_greater(r, field(cpu, axis), zero(cpu));
  if (side) set_field(cpu, to, pan_amount(cpu, field(cpu, axis)));
}

bool panning(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  return !fcmp_equal(r, field(cpu, v::pan_x), zero(cpu)) || !fcmp_equal(r, field(cpu, v::pan_y), zero(cpu));
}

// State 2: B or the idle limit start the way back; A with the stick pans;
// the stick's Y alone zooms.
void close_look(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 slot = r.gpr[1] + kConversion;
  buttons(cpu, kScanLookBack, kPadPressed);
  bool back = any(cpu, kB);
  if (!back) {
    const u32 idle = rt::read32(cpu, viewer(cpu) + v::free_idle);
    const f64 frames = ppc::fsubs(magic_double(cpu, slot, idle ^ 0x80000000u, WordOrder::low_first),
                                  sda2_f64(cpu, at::int_to_float_bias));
    back = fcmp_greater(r, frames, constant(cpu, at::idle_limit));
  }
  if (back) start_way_back(cpu);

  const u32 pressed = buttons(cpu, kScanLookIdle, kPadPressed);
  f64 sum = ppc::fadds(field(cpu, v::stick_x), field(cpu, v::stick_y));
  sum = ppc::fadds(field(cpu, v::cstick_x), sum);
  sum = ppc::fadds(field(cpu, v::cstick_y), sum);
  const f64 input = ppc::fsubs(magic_double(cpu, slot, pressed, WordOrder::low_first), sda2_f64(cpu, at::bias_u32));
  const u32 idle_at = viewer(cpu) + v::free_idle;
  if (fcmp_equal(r, ppc::fadds(sum, input), zero(cpu)))
    rt::write32(cpu, idle_at, rt::read32(cpu, idle_at) + 1);
  else
    rt::write32(cpu, idle_at, 0);

  pan(cpu, kScanPanLeft, v::stick_x, v::pan_x, true);
  pan(cpu, kScanPanRight, v::stick_x, v::pan_x, false);
  pan(cpu, kScanPanUp, v::stick_y, v::pan_y, false);
  pan(cpu, kScanPanDown, v::stick_y, v::pan_y, true);

  if (panning(cpu)) {
    call_from<self, at::_Toy_803102C4, 0>(cpu, {0});
  } else {
    buttons(cpu, kScanDisplayFlag, kPadHeld);
    if (any(cpu, kA))
      call_from<self, at::_Toy_803102C4, 1>(cpu, {0});
    else
      call_from<self, at::_Toy_803102C4, 2>(cpu, {1});
  }
  if (panning(cpu)) set_fpr(r, 30, constant(cpu, at::flag_set));

  if (!fcmp_equal(r, r.fpr[30].ps0, zero(cpu))) return;
  if (!fcmp_equal(r, field(cpu, v::stick_y), zero(cpu))) {
    const f64 d = field(cpu, v::distance);
    const f64 m = ppc::fmuls(constant(cpu, at::zoom_rate), field(cpu, v::stick_y));
    set_field(cpu, v::distance, ppc::fnmsubs(d, m, d));
    set_fpr(r, 31, constant(cpu, at::flag_set));
  }
  if (fcmp_less(r, field(cpu, v::distance), constant(cpu, at::distance_min)))
    set_field(cpu, v::distance, constant(cpu, at::distance_min));
  if (fcmp_greater(r, field(cpu, v::distance), constant(cpu, at::distance_max)))
    set_field(cpu, v::distance, constant(cpu, at::distance_max));
}

// The common tail up to the trophy switch: display toggle, orbit with its
// limits, the copies in the show state, and the switch gate.
u32 tail_to_switch(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  buttons(cpu, kScanToggle, kPadPressed);
  if (any(cpu, kY)) {
    const u32 toggle = sda_address(cpu, toy::sbss::_Toy_sbss_804D6E54);
    rt::write32(cpu, toggle, rt::read32(cpu, toggle) ^ 1);
  }
  set_field(cpu, v::yaw, ppc::fnmsubs(constant(cpu, at::orbit_rate), field(cpu, v::cstick_x), field(cpu, v::yaw)));
  set_field(cpu, v::pitch, ppc::fnmsubs(constant(cpu, at::orbit_rate), field(cpu, v::cstick_y), field(cpu, v::pitch)));
  if (fcmp_less(r, field(cpu, v::pitch), constant(cpu, at::tilt_min))) set_field(cpu, v::pitch, constant(cpu, at::tilt_min));
  if (fcmp_greater(r, field(cpu, v::pitch), constant(cpu, at::tilt_max)))
    set_field(cpu, v::pitch, constant(cpu, at::tilt_max));
  if (fcmp_less(r, field(cpu, v::yaw), constant(cpu, at::turn_low)))
    set_field(cpu, v::yaw, ppc::fadds(field(cpu, v::yaw), constant(cpu, at::turn_period)));
  if (fcmp_greater(r, field(cpu, v::yaw), constant(cpu, at::turn_period)))
    set_field(cpu, v::yaw, ppc::fsubs(field(cpu, v::yaw), constant(cpu, at::turn_period)));
  store_f32(cpu, r.gpr[30] + toy::lights::yaw, field(cpu, v::yaw));
  store_f32(cpu, r.gpr[30] + toy::lights::pitch, field(cpu, v::pitch));
  if (!fcmp_equal(r, ppc::fadds(field(cpu, v::cstick_x), field(cpu, v::cstick_y)), zero(cpu)))
    set_field(cpu, v::spin_speed, zero(cpu));
  if (!fcmp_equal(r, r.fpr[30].ps0, zero(cpu)) || !fcmp_equal(r, r.fpr[31].ps0, zero(cpu))) return kLighting;
  buttons(cpu, kScanSwitchGate, kPadPressed);
  return any(cpu, kSwitchButtons) ? kSwitch : kLighting;
}

u32 position(Cpu& cpu) { return u32(i32(i16(rt::read16(cpu, cpu.regs.gpr[29] + toy::ring::position)))); }
void set_position(Cpu& cpu, u32 index) { rt::write16(cpu, cpu.regs.gpr[29] + toy::ring::position, u16(index)); }

// Moves the ring word at `at` one node on, through the node's link `link`.
void step_ring_word(Cpu& cpu, u32 at, u32 link) {
  const u32 ring = cpu.regs.gpr[29];
  rt::write32(cpu, ring + at, rt::read32(cpu, rt::read32(cpu, ring + at) + link));
}

template <u32 K>
void release_archive(Cpu& cpu, u32 holder) {
  const u32 archive = rt::read32(cpu, holder + node::archive);
  ppc::cmplw(cpu.regs, 0, archive, 0);
  if (archive == 0) return;
  call_from<self, at::lbArchive_80016EFC, K>(cpu, {archive});
  rt::write32(cpu, holder + node::archive, 0);
}

// Loads list entry j's model file into the spare node.
template <Fill K>
void fill_spare(Cpu& cpu, u32 spare, i32 j, u32 result_slot) {
  rt::Regs& r = cpu.regs;
  const u32 list = rt::read32(cpu, sda_address(cpu, toy::sbss::Toy_sbss_804D6EDC));
  r.gpr[31] = rt::read16(cpu, list + 2 * u32(j));
  const u32 id = r.gpr[31];
  r.gpr[26] = call_from<self, at::Toy_8030813C, K>(cpu, {id});
  const u32 descriptor = r.gpr[26];
  release_archive<kReleaseOfFill[K]>(cpu, spare);
  rt::write32(cpu, spare + node::file_name, descriptor + toy::file_record::file_name);
  rt::write32(cpu, spare + node::root_name, descriptor + toy::file_record::root_name);
  rt::write16(cpu, spare + node::trophy_id, u16(id));
  clear_float_args_flag(cpu);
  const u32 archive = call_from<self, at::lbArchive_LoadSymbols, K>(
      cpu, {rt::read32(cpu, spare + node::file_name), r.gpr[1] + result_slot, rt::read32(cpu, spare + node::root_name), 0});
  rt::write32(cpu, spare + node::archive, archive);
}

void step_previous(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 ring = r.gpr[29];
  sound<3>(cpu, interface_sound::kStep);
  set_position(cpu, rt::read16(cpu, ring + toy::ring::position) - 1);
  ppc::cmpw(r, 0, position(cpu), 0);
  if (i32(position(cpu)) < 0) set_position(cpu, trophy_count<kCountPreviousWrap>(cpu) - 1);
  const u32 count = trophy_count<kCountPreviousRing>(cpu);
  ppc::cmplw(r, 0, count, kRingWithoutSpare);
  if (count <= kRingWithoutSpare) {
    step_ring_word(cpu, toy::ring::current, node::prev);
    return;
  }
  r.gpr[25] = rt::read32(cpu, rt::read32(cpu, ring + toy::ring::before) + node::prev);
  const u32 spare = r.gpr[25];
  const i32 index = i32(position(cpu));
  ppc::cmpw(r, 0, u32(index), 1);
  if (index >= 1)
    fill_spare<kFillPrevious>(cpu, spare, index - 1, kResultPrevious);
  else
    fill_spare<kFillPreviousFirst>(cpu, spare, i32(trophy_count<kCountPreviousFirst>(cpu)) + index - 1,
                                   kResultPreviousFirst);
  release_archive<kReleasePrevious>(cpu, rt::read32(cpu, ring + toy::ring::after));
  step_ring_word(cpu, toy::ring::current, node::prev);
  step_ring_word(cpu, toy::ring::before, node::prev);
  step_ring_word(cpu, toy::ring::after, node::prev);
}

void step_next(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 ring = r.gpr[29];
  sound<4>(cpu, interface_sound::kStep);
  set_position(cpu, rt::read16(cpu, ring + toy::ring::position) + 1);
  const u32 moved = position(cpu);
  const u32 total = trophy_count<kCountNextWrap>(cpu);
  ppc::cmpw(r, 0, moved, total);
  if (i32(moved) >= i32(total)) set_position(cpu, 0);
  const u32 count = trophy_count<kCountNextRing>(cpu);
  ppc::cmplw(r, 0, count, kRingWithoutSpare);
  if (count <= kRingWithoutSpare) {
    step_ring_word(cpu, toy::ring::current, node::next);
    return;
  }
  r.gpr[25] = rt::read32(cpu, rt::read32(cpu, ring + toy::ring::after) + node::next);
  const u32 spare = r.gpr[25];
  const i32 index = i32(position(cpu));
  const u32 in_range = trophy_count<kCountNextInRange>(cpu);
  ppc::cmpw(r, 0, u32(index + 1), in_range);
  if (index + 1 < i32(in_range))
    fill_spare<kFillNextInRange>(cpu, spare, index + 1, kResultNextInRange);
  else
    fill_spare<kFillNextWrapped>(cpu, spare, index - i32(trophy_count<kCountNextWrapped>(cpu)) + 1,
                                 kResultNextWrapped);
  release_archive<kReleaseNext>(cpu, rt::read32(cpu, ring + toy::ring::before));
  step_ring_word(cpu, toy::ring::current, node::next);
  step_ring_word(cpu, toy::ring::before, node::next);
  step_ring_word(cpu, toy::ring::after, node::next);
}

// L or R: the previous or next trophy of the list, the stick deciding before
// the buttons; a single trophy only marks the idle counter.
u32 trophy_switch(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[29] = rt::read32(cpu, sda_address(cpu, toy::sbss::Toy_sbss_804D6EE0));
  const u32 count = trophy_count<kCountSingle>(cpu);
  ppc::cmplw(r, 0, count, 1);
  if (count == 1) {
    rt::write32(cpu, viewer(cpu) + v::browse_idle, kIdleSingleTrophy);
    return kEpilogue;
  }
  const auto previous = [&] {
    if (fcmp_less(r, field(cpu, v::stick_x), zero(cpu))) return true;
    buttons(cpu, kScanPrevious, kPadPressed);
    return any(cpu, kPreviousButtons);
  };
  const auto next = [&] {
    if (fcmp_greater(r, field(cpu, v::stick_x), zero(cpu))) return true;
    buttons(cpu, kScanNext, kPadPressed);
    return any(cpu, kNextButtons);
  };
  if (previous())
    step_previous(cpu);
  else if (next())
    step_next(cpu);
  call_from<self, at::_Toy_80307828, 0>(cpu, {0});
  rt::write32(cpu, viewer(cpu) + v::browse_idle, kIdleAfterSwitch);
  call_from<self, at::Toy_803087F4, 0>(cpu, {rt::read32(cpu, r.gpr[29] + toy::ring::current)});
  rt::write8(cpu, viewer(cpu) + v::input_hold_off, kPauseAfterSwitch);
  return kLighting;
}

template <u32 K>
void build_light_set(Cpu& cpu) {
  const u32 show = cpu.regs.gpr[30];
  call_from<self, at::Toy_80306D70, K>(cpu, {rt::read32(cpu, show + toy::lights::light_set)});
  call_from<self, at::_Toy_803075E8, K>(cpu, {rt::read32(cpu, show + toy::lights::light_set)});
}

// The common tail from the light sets on: START cycles them, Z resets view
// and lights, the shown trophy's joints stay flagged, the camera moves, and
// this frame's axes become the previous ones.
void tail_from_lighting(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  buttons(cpu, kScanLighting, kPadPressed);
  if (any(cpu, kStart)) {
    sound<5>(cpu, interface_sound::kStep);
    rt::write32(cpu, viewer(cpu) + v::browse_idle, 0);
    const u32 set_at = r.gpr[30] + toy::lights::light_set;
    const u32 set = rt::read32(cpu, set_at) + 1;
    rt::write32(cpu, set_at, set);
    ppc::cmpw(r, 0, set, kLightSets);
    if (set == kLightSets) rt::write32(cpu, set_at, 0);
    build_light_set<0>(cpu);
  }
  buttons(cpu, kScanReset, kPadPressed);
  if (any(cpu, kZ)) {
    call_from<self, at::_Toy_80307828, 1>(cpu, {0});
    r.gpr[30] = rt::read32(cpu, sda_address(cpu, toy::sbss::Toy_sbss_804D6ED4));
    rt::write32(cpu, r.gpr[30] + toy::lights::light_set, 0);
    build_light_set<1>(cpu);
    r.gpr[26] = 0;
    rt::write8(cpu, r.gpr[27] + toy::display::requested_base_state, 0);
    rt::write8(cpu, r.gpr[27] + toy::display::base_state, 0);
    rt::write8(cpu, r.gpr[27] + toy::display::first_slot, 1);
  }
  call_from<self, at::TUL_JObjSetFlagsAll, 0>(cpu, {rt::read32(cpu, r.gpr[27] + toy::display::base_slot_0), kShownFlag});
  call_from<self, at::TUL_JObjSetFlagsAll, 1>(cpu, {rt::read32(cpu, r.gpr[27] + toy::display::base_slot_1), kShownFlag});
  set_fpr(r, 1, field(cpu, v::pan_x));
  set_fpr(r, 2, field(cpu, v::pan_y));
  call_from<self, at::_Toy_8030715C, 2>(cpu);
  set_field(cpu, v::prev_stick_x, field(cpu, v::stick_x));
  set_field(cpu, v::prev_stick_y, field(cpu, v::stick_y));
  set_field(cpu, v::prev_cstick_x, field(cpu, v::cstick_x));
  set_field(cpu, v::prev_cstick_y, field(cpu, v::cstick_y));
}

void epilogue(Cpu& cpu) {
  restore_gprs(cpu, 25, kSavedGprs);
  restore_fpr(cpu, 31, kSavedF31);
  restore_fpr(cpu, 30, kSavedF30);
  restore_fpr(cpu, 29, kSavedF29);
  leave_frame(cpu, kFrame);
}

}  // namespace

void _Toy_8030E110(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  u32 pc = kSampling;
  for (;;) {
    switch (pc) {
      case kSampling:
        prologue(cpu);
        sample_axes(cpu);
        pc = kPauseAndState;
        break;
      case kPauseAndState: pc = pause_and_state(cpu); break;
      case kBrowse: pc = browse(cpu); break;
      case kCloseLook:
        close_look(cpu);
        pc = kTail;
        break;
      case kTail: pc = tail_to_switch(cpu); break;
      case kSwitch: pc = trophy_switch(cpu); break;
      case kLighting:
        tail_from_lighting(cpu);
        pc = kEpilogue;
        break;
      case kEpilogue:
        epilogue(cpu);
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("_Toy_8030E110", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
