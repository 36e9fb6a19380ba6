// The game shell's per-port button masks: the engine's pad status with the
// derived confirm, back, shoulder and direction bits, the combined record of
// all ports, the game's key repeat, and the re-initialisation of every mode.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/mode_init_walk.h"

namespace korv::game::tu::u_vantor_gm_gm_1A36 {
namespace {

namespace at {
constexpr u32 gm_GetButtonsPressed = 0x801A3680;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A36C0 = 0x801A36C0;
constexpr u32 gm_801A36E0 = 0x801A36E0;
constexpr u32 gm_801A3714 = 0x801A3714;
constexpr u32 gm_801A3820 = 0x801A3820;
constexpr u32 fn_801A396C = 0x801A396C;
constexpr u32 gm_EvaluateAllControllerInputs = 0x801A3A74;
constexpr u32 gm_801A3E88 = 0x801A3E88;
constexpr u32 gm_801A3EF4 = 0x801A3EF4;
constexpr u32 gm_GetAllGameModes = 0x801A50AC;
constexpr u32 controller_map = 0x80479C30;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
}  // namespace at

// A port record of the map.
constexpr u32 kRecordSize = 48;
// Five 64-bit masks take 40 bytes, and the two 32-bit counters at 0x28 and 0x2C fill the record up
// to 48.
constexpr u32 kHeld = 0x00;
constexpr u32 kPressed = 0x08;
constexpr u32 kEngineRepeat = 0x10;
constexpr u32 kReleased = 0x18;
constexpr u32 kRepeat = 0x20;
constexpr u32 kTimer = 0x28;
constexpr u32 kHoldCount = 0x2C;
constexpr u32 kPortCount = 4;
// Index 4 places the combined record at 0xC0, directly after the four ports. Five records of 48
// bytes end at 0xF0, where the repeat settings begin.
constexpr u32 kAllPorts = 4;  // the record that combines the four

// The repeat settings after the five records.
constexpr u32 kRepeatRoutine = 0xF0;
constexpr u32 kInitialDelay = 0xF4;    // u16
constexpr u32 kFirstInterval = 0xF6;   // u8
constexpr u32 kFirstThreshold = 0xF8;  // u16
constexpr u32 kSecondInterval = 0xFA;  // u8
constexpr u32 kHoldCap = 0xFC;         // u16
constexpr u32 kThirdInterval = 0xFE;   // u8

constexpr u32 kTemplate = 0x803DA788;  // `gm_803DA788$93`
// 240 bytes of records and 16 bytes of settings.
constexpr u32 kMapSize = 256;

constexpr u32 kPadStatusSize = 68;
// The engine's masks are 32 bits wide, while the map's are 64, which leaves the upper half free
// for derived bits.
constexpr u32 kPadHeld = 0x00;
constexpr u32 kPadPressed = 0x08;
constexpr u32 kPadRepeat = 0x0C;
constexpr u32 kPadReleased = 0x10;

// There is no range check: an index above 4 would point into the settings or past the map.
constexpr u32 record(u32 port) { return at::controller_map + kRecordSize * port; }

// A 64-bit argument occupies two registers, with the high word in the lower-numbered one.
u64 read_u64_pair(const Cpu& cpu, u32 high) { return u64(cpu.regs.gpr[high]) << 32 | cpu.regs.gpr[high + 1]; }

// The port comes in r3 and the mask leaves in r3 and r4, high word first. Derived bits 32 to 39
// are therefore found in r3, and the pad's own buttons in r4.
void return_mask(Cpu& cpu, u32 field) {
  const u64 mask = rt::read64(cpu, record(cpu.regs.gpr[3]) + field);
  cpu.regs.gpr[3] = u32(mask >> 32);
  cpu.regs.gpr[4] = u32(mask);
}

// Despite the name, this returns the mask of buttons that are held; the newly pressed ones come
// from gm_GetButtonsTriggered.
void gm_GetButtonsPressed(Cpu& cpu) { return_mask(cpu, kHeld); }

void gm_GetButtonsTriggered(Cpu& cpu) { return_mask(cpu, kPressed); }

// Returns the repeat made by the routine at kRepeatRoutine, not the engine's repeat at 0x10.
void gm_801A36C0(Cpu& cpu) { return_mask(cpu, kRepeat); }

// Sets how many evaluations pass before a held button repeats. With 10, the next ten give an empty
// repeat and the eleventh fires, unless a press or release restarts the delay. Port 4 sets the
// four real ports, not the combined record's own timer.
void gm_801A36E0(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  const u32 frames = cpu.regs.gpr[4];
  if (port != kAllPorts) {
    rt::write32(cpu, record(port) + kTimer, frames);
    return;
  }
  for (u32 i = 0; i < kPortCount; ++i) rt::write32(cpu, record(i) + kTimer, frames);
}

// Adds the bits to every mask that holds any of the match bits.
void gm_801A3714(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 r = record(cpu.regs.gpr[3]);
  // The match starts at r5, not r4: a 64-bit argument begins at an odd register, so r4 is skipped.
  const u64 match = read_u64_pair(cpu, 5);
  const u64 added = read_u64_pair(cpu, 7);
  // Each mask is tested on its own. With match 0x1100 and added bit 32, a held mask of 0x100
  // becomes 0x100000100, while a pressed mask without either button stays as it was. kRepeat is
  // left out because the repeat routine fills it later from the masks changed here.
  for (const u32 field : {kHeld, kEngineRepeat, kPressed, kReleased}) {
    const u64 mask = rt::read64(cpu, r + field);
    if ((mask & match) != 0) rt::write64(cpu, r + field, mask | added);
  }
}

// Adds the bits while all the match bits are held: to the held mask, to the
// engine repeat when it repeats them all, and to the edges on the frame one
// of them changes.
void gm_801A3820(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 r = record(cpu.regs.gpr[3]);
  const u64 match = read_u64_pair(cpu, 5);
  const u64 added = read_u64_pair(cpu, 7);
  // True when no match bit is missing from the held mask. It reads the record anew at each use,
  // and adding bits to the mask cannot turn it false.
  const auto all_held = [&] { return (match & ~rt::read64(cpu, r + kHeld)) == 0; };
  if (all_held()) rt::write64(cpu, r + kHeld, rt::read64(cpu, r + kHeld) | added);
  if (const u64 repeat = rt::read64(cpu, r + kEngineRepeat); (match & ~repeat) == 0)
    rt::write64(cpu, r + kEngineRepeat, repeat | added);
  for (const u32 edge : {kPressed, kReleased}) {
    // A combination completed in steps still gives an edge: with 0x1000 and 0x40 already held and
    // 0x20 pressed now, the match 0x1060 is fully held and shares a bit with the pressed mask, so
    // the added bit is marked pressed.
    if (!all_held()) continue;
    const u64 mask = rt::read64(cpu, r + edge);
    if ((match & mask) != 0) rt::write64(cpu, r + edge, mask | added);
  }
}

// The game's key repeat for one port: fire on a change, then after the
// initial delay, then at intervals that shorten the longer nothing changes.
void fn_801A396C(Cpu& cpu) {
  constexpr u32 map = at::controller_map;
  const u32 r = record(cpu.regs.gpr[3]);
  const u64 pressed = rt::read64(cpu, r + kPressed);
  // A release counts as a change too. If nothing was pressed with it, the repeat becomes empty and
  // the delay starts over, even for buttons still held down.
  if (pressed != 0 || rt::read64(cpu, r + kReleased) != 0) {
    rt::write64(cpu, r + kRepeat, pressed);
    rt::write32(cpu, r + kTimer, rt::read16(cpu, map + kInitialDelay));
    rt::write32(cpu, r + kHoldCount, 0);
    return;
  }
  // The count stops at the cap, so it cannot overflow however long nothing changes.
  const i32 cap = i32(rt::read16(cpu, map + kHoldCap));
  if (const i32 held_for = i32(rt::read32(cpu, r + kHoldCount)); held_for < cap)
    rt::write32(cpu, r + kHoldCount, u32(held_for + 1));
  const u32 timer = rt::read32(cpu, r + kTimer);
  // A timer of n gives n empty calls before the next firing.
  if (timer != 0) {
    rt::write32(cpu, r + kTimer, timer - 1);
    rt::write64(cpu, r + kRepeat, 0);
    return;
  }
  // The whole held mask fires at once, derived bits included.
  rt::write64(cpu, r + kRepeat, rt::read64(cpu, r + kHeld));
  const i32 held_for = i32(rt::read32(cpu, r + kHoldCount));
  // These are offsets of the settings; the interval itself is read below. The count used here
  // already includes this call, and the cap is tested first, so it wins over the threshold. An
  // interval of 4 means a firing on every fifth call: four empty ones, then the next.
  const u32 interval = held_for >= cap                                           ? kThirdInterval
                       : held_for < i32(rt::read16(cpu, map + kFirstThreshold)) ? kFirstInterval
                                                                                 : kSecondInterval;
  rt::write32(cpu, r + kTimer, rt::read8(cpu, map + interval));
}

// Loads r3 with the port, r4 with 0 as the skipped register, r5 and r6 with the match, and r7 and
// r8 with the added bit. K counts the call sites of each rule separately, so both rules start at
// 0.
template <u32 K, u32 Rule>
void derive(Cpu& cpu, u32 port, u64 match, u32 bit) {
  const u64 added = u64(1) << bit;
  set_args(cpu, {port, 0, u32(match >> 32), u32(match), u32(added >> 32), u32(added)});
  call_guest_at_bl_or_last<at::gm_EvaluateAllControllerInputs, Rule, K>(cpu);
}

// The order matters: the engine's masks are copied, bits are derived, and only then does the
// repeat routine run, since it takes its result from the pressed and held masks. The combined
// record comes last because it needs the finished masks of the four ports.
void gm_EvaluateAllControllerInputs(Cpu& cpu) {
  constexpr u32 self = at::gm_EvaluateAllControllerInputs;
  constexpr u32 any = at::gm_801A3714;
  constexpr u32 all = at::gm_801A3820;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  for (u32 i = 0; i < kPortCount; ++i) {
    const u32 r = record(i);
    const u32 pad = at::TUL_PadCopyStatus + kPadStatusSize * i;
    // Widening a 32-bit value writes zeros into the upper half, which clears the bits derived on
    // the previous call.
    rt::write64(cpu, r + kHeld, rt::read32(cpu, pad + kPadHeld));
    rt::write64(cpu, r + kPressed, rt::read32(cpu, pad + kPadPressed));
    rt::write64(cpu, r + kEngineRepeat, rt::read32(cpu, pad + kPadRepeat));
    rt::write64(cpu, r + kReleased, rt::read32(cpu, pad + kPadReleased));
    derive<0, any>(cpu, i, 0x1100, 32);
    derive<1, any>(cpu, i, 0x200, 33);
    derive<0, all>(cpu, i, 0x1060, 34);
    // This match contains the whole of 0x1060 plus 0x100, so holding it sets bit 34 as well as bit
    // 35.
    derive<1, all>(cpu, i, 0x1160, 35);
    // Each direction joins two pad bits: either 0x10000 or 0x8 gives bit 36.
    derive<2, any>(cpu, i, 0x10008, 36);
    derive<3, any>(cpu, i, 0x20004, 37);
    derive<4, any>(cpu, i, 0x40001, 38);
    derive<5, any>(cpu, i, 0x80002, 39);
    cpu.regs.gpr[3] = i;
    // The routine is fetched from the map on each pass, so gm_801A3E88 must have filled in the map
    // before the first evaluation.
    call_pointer_from<self>(cpu, rt::read32(cpu, at::controller_map + kRepeatRoutine));
  }
  constexpr u32 kCombined[] = {kHeld, kPressed, kEngineRepeat, kReleased, kRepeat};
  const u32 all_ports = record(kAllPorts);
  // The combined masks are cleared first because the loop below only adds bits. Port 0 holding
  // 0x100 and port 2 holding 0x200 give 0x300. The combined repeat is likewise the union of the
  // ports' repeats, with no timer of its own involved.
  for (const u32 field : kCombined) rt::write64(cpu, all_ports + field, 0);
  for (u32 i = 0; i < kPortCount; ++i)
    for (const u32 field : kCombined)
      rt::write64(cpu, all_ports + field, rt::read64(cpu, all_ports + field) | rt::read64(cpu, record(i) + field));
}

// The map from its template at every scene start.
void gm_801A3E88(Cpu& cpu) {
  for (u32 offset = 0; offset < kMapSize; offset += 4)
    rt::write32(cpu, at::controller_map + offset, rt::read32(cpu, kTemplate + offset));
  const u32 delay = rt::read16(cpu, at::controller_map + kInitialDelay);
  // The bound is inclusive, so the combined record gets the delay too.
  for (u32 i = 0; i <= kAllPorts; ++i) rt::write32(cpu, record(i) + kTimer, delay);
  // This must follow the copy, which overwrites the same word with the template's value.
  rt::write32(cpu, at::controller_map + kRepeatRoutine, at::fn_801A396C);
}

void gm_801A3EF4(Cpu& cpu) {
  constexpr u32 self = at::gm_801A3EF4;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  init_every_mode<self>(cpu, call_from<self, at::gm_GetAllGameModes>(cpu));
}

constexpr Port kPorts[] = {
    {at::gm_GetButtonsPressed, gm_GetButtonsPressed, rt::return_kind::r3_r4},
    {at::gm_GetButtonsTriggered, gm_GetButtonsTriggered, rt::return_kind::r3_r4},
    {at::gm_801A36C0, gm_801A36C0, rt::return_kind::r3_r4},
    {at::gm_801A36E0, gm_801A36E0, rt::return_kind::none},
    {at::gm_801A3714, gm_801A3714, rt::return_kind::none},
    {at::gm_801A3820, gm_801A3820, rt::return_kind::none},
    {at::fn_801A396C, fn_801A396C, rt::return_kind::none},
    {at::gm_EvaluateAllControllerInputs, gm_EvaluateAllControllerInputs, rt::return_kind::none},
    {at::gm_801A3E88, gm_801A3E88, rt::return_kind::none},
    {at::gm_801A3EF4, gm_801A3EF4, rt::return_kind::none},
};
// The lookup table must stay sorted by guest address; the mask readers are marked r3_r4 because
// they return 64 bits.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1A36
