// Small accessors of fighter state for other units, and the fighters' sound
// effects: the id resolved to the fighter's size, metal and costume versions,
// the one-shot start with its pitch offset, and the request counts.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"

namespace korv::game::tu::u_vantor_ft_ft_0877 {
namespace {

namespace at {
// Answers questions about a fighter's state and turns sound ids into the version that suits the
// fighter before they are played. The state accessors take a gobj in r3 and go through its user
// data, except ft_GetFtKindMask, which walks the fighter list; the sound functions take the
// fighter record itself in r3. A sound id passes through ft_80087D0C, which may call ft_80087C70
// for the size offset, and then goes to the audio functions. The request counters in the record
// tie the request functions to the ones that give requests back.
constexpr u32 lbAudioAx_800230C8 = 0x800230C8;
constexpr u32 lbAudioAx_80023130 = 0x80023130;
constexpr u32 lbAudioAx_80023220 = 0x80023220;
constexpr u32 lbAudioAx_800233EC = 0x800233EC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024B94 = 0x80024B94;
constexpr u32 lbAudioAx_80024DC4 = 0x80024DC4;
constexpr u32 lbAudioAx_80024FDC = 0x80024FDC;
constexpr u32 lbAudioAx_80024FF4 = 0x80024FF4;
constexpr u32 lbAudioAx_8002500C = 0x8002500C;
constexpr u32 lbAudioAx_80025038 = 0x80025038;
constexpr u32 ftGetParasolStatus = 0x8007E994;
constexpr u32 ftCommon_80080144 = 0x80080144;
constexpr u32 ft_800877F8 = 0x800877F8;
constexpr u32 ft_80087818 = 0x80087818;
constexpr u32 ft_80087838 = 0x80087838;
constexpr u32 ft_80087858 = 0x80087858;
constexpr u32 ft_80087878 = 0x80087878;
constexpr u32 ft_800878BC = 0x800878BC;
constexpr u32 ft_80087900 = 0x80087900;
constexpr u32 ft_80087944 = 0x80087944;
constexpr u32 ft_80087988 = 0x80087988;
constexpr u32 ft_800879D8 = 0x800879D8;
constexpr u32 ft_800879F8 = 0x800879F8;
constexpr u32 ft_80087A18 = 0x80087A18;
constexpr u32 ft_80087A80 = 0x80087A80;
constexpr u32 ft_80087A8C = 0x80087A8C;
constexpr u32 ft_80087A98 = 0x80087A98;
constexpr u32 ft_80087AA4 = 0x80087AA4;
constexpr u32 ft_80087AB4 = 0x80087AB4;
constexpr u32 ft_80087AC0 = 0x80087AC0;
constexpr u32 ft_80087AEC = 0x80087AEC;
constexpr u32 ft_80087B34 = 0x80087B34;
constexpr u32 ft_80087BAC = 0x80087BAC;
constexpr u32 ft_80087BC0 = 0x80087BC0;
constexpr u32 ft_80087BEC = 0x80087BEC;
constexpr u32 ft_GetFtKindMask = 0x80087C1C;
constexpr u32 ft_80087C58 = 0x80087C58;
constexpr u32 ft_80087C64 = 0x80087C64;
constexpr u32 ft_80087C70 = 0x80087C70;
constexpr u32 ft_80087D0C = 0x80087D0C;
constexpr u32 ft_8008805C = 0x8008805C;
constexpr u32 ft_80088080 = 0x80088080;
constexpr u32 ft_800880AC = 0x800880AC;
constexpr u32 ft_800880D8 = 0x800880D8;
constexpr u32 ft_80088110 = 0x80088110;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_800A101C = 0x800A101C;
constexpr u32 ftCo_800C06B4 = 0x800C06B4;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

// Fighter fields read here beyond the shared record names.
constexpr u32 kLastSfxHandle = fighter::x2160;
constexpr u32 kRequestsA = fighter::x2164;
constexpr u32 kRequestsB = fighter::x2168;
constexpr u32 kSizeSetting = 0x2228;  // (byte >> 3) & 3
constexpr FlagBit kEnlarged = fighter::growth_mushroom_active;
constexpr FlagBit kShrunk = fighter::shrink_mushroom_active;
constexpr FlagBit kSpecialState{0x2226, 0x08};
// Shares its byte with kSpecialState and is consulted only once that bit is found set.
constexpr FlagBit kSpecialStateB{0x2226, 0x04};
constexpr FlagBit kFlag221D01{0x221D, 0x01};
constexpr FlagBit kTimedState{0x221D, 0x02};
constexpr FlagBit kFlag222740{0x2227, 0x40};
constexpr FlagBit kFlag222704{0x2227, 0x04};
constexpr FlagBit kFlag222804{0x2228, 0x04};

// The scheduler's list table: the first fighter entity at +0x20.
constexpr u32 kFighterList = 0x20;

// Has to run before r3 receives a result or another call's argument, as the gobj is then gone.
u32 fp_of_r3(Cpu& cpu) { return gobj_user_data(cpu, cpu.regs.gpr[3]); }
// Normalises to exactly 1 or 0, so a masked button test does not leak the matching bits to the
// guest caller.
void result(Cpu& cpu, bool value) { cpu.regs.gpr[3] = value ? 1 : 0; }
rt::Frame own_frame(Cpu& cpu, u32 function) { return rt::frame_enter(cpu, guest_frame_size(cpu, function)); }

// --- state accessors -----------------------------------------------------

void ft_800877F8(Cpu& cpu) { result(cpu, (cpu.regs.gpr[4] & rt::read32(cpu, fp_of_r3(cpu) + fighter::buttons)) != 0); }
void ft_80087818(Cpu& cpu) {
  result(cpu, (cpu.regs.gpr[4] & rt::read32(cpu, fp_of_r3(cpu) + fighter::buttons_pressed)) != 0);
}
void ft_80087838(Cpu& cpu) { result(cpu, flag(cpu, fp_of_r3(cpu), kFlag221D01)); }
void ft_80087858(Cpu& cpu) { result(cpu, flag(cpu, fp_of_r3(cpu), kFlag222740)); }

void ft_80087878(Cpu& cpu) {
  const u32 fp = fp_of_r3(cpu);
  const u32 n = cpu.regs.gpr[4];
  if (rt::read8(cpu, fp + fighter::x1968) > 1) return result(cpu, false);
  // The unsigned wrap excludes just 35, 36 and 37: for 36, n - 38 is 0xFFFFFFFE and fails, while
  // 34 gives 0xFFFFFFFC and 38 gives 0, which both pass.
  result(cpu, rt::read32(cpu, fp + fighter::motion_state_id) == 0 && n - 38 < 0xFFFFFFFDu);
}

// Whether an item is held and the item function gives `expected` for it.
template <u32 Function, u32 Query, u32 Expected>
void held_item_is(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, Function);
  const u32 item = rt::read32(cpu, fp_of_r3(cpu) + fighter::held_item);
  // With empty hands the answer is 0 and the item function is not called, so it never receives a
  // null item from here.
  if (item == 0) return result(cpu, false);
  result(cpu, call_from<kBody, Query>(cpu, {item}) == Expected);
}

void ft_800878BC(Cpu& cpu) { held_item_is<at::ft_800878BC, at::itIsHeavy, 1>(cpu); }
void ft_80087900(Cpu& cpu) { held_item_is<at::ft_80087900, at::itGetKind, 30>(cpu); }
void ft_80087944(Cpu& cpu) { held_item_is<at::ft_80087944, at::itGetKind, 7>(cpu); }

void ft_80087988(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_80087988);
  const u32 gobj = cpu.regs.gpr[3];
  // The gobj is kept in a local because this call's result replaces it in r3. The two queries
  // expect different values, 4 for index 0 and 5 for index 1, and the second is made only if the
  // first fails.
  if (call_from<at::ft_80087988, at::ftGetParasolStatus, 0>(cpu, {gobj}) == 4) return result(cpu, true);
  result(cpu, call_from<at::ft_80087988, at::ftGetParasolStatus, 1>(cpu, {gobj}) == 5);
}

void ft_800879D8(Cpu& cpu) { result(cpu, rt::read32(cpu, fp_of_r3(cpu) + fighter::attached_item_b) != 0); }
void ft_800879F8(Cpu& cpu) { result(cpu, flag(cpu, fp_of_r3(cpu), kTimedState)); }

void ft_80087A18(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_80087A18);
  const u32 fp = fp_of_r3(cpu);
  // Without this bit the answer is 0 and the guest call is skipped. With it, both a matching value
  // and the second bit are still required.
  if (!flag(cpu, fp, kSpecialState)) return result(cpu, false);
  const u32 v = call_from<kBody, at::ftCo_800C06B4>(cpu, {fp});
  result(cpu, (v == 128 || v == 123) && flag(cpu, fp, kSpecialStateB));
}

void ft_80087A80(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, fp_of_r3(cpu) + fighter::x2134); }
// The one accessor here that answers in f1; its port entry declares that return kind.
void ft_80087A8C(Cpu& cpu) { set_fpr(cpu.regs, 1, f32_at(cpu, fp_of_r3(cpu) + fighter::frame_counter_f)); }
void ft_80087A98(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, fp_of_r3(cpu) + fighter::x213C); }
void ft_80087AA4(Cpu& cpu) { result(cpu, flag(cpu, fp_of_r3(cpu), kFlag222704)); }
void ft_80087AB4(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, fp_of_r3(cpu) + fighter::x1968); }
// The argument is inverted: 0 in r4 hides the fighter and any other value shows it.
void ft_80087AC0(Cpu& cpu) { set_flag(cpu, fp_of_r3(cpu), fighter::is_hidden, cpu.regs.gpr[4] == 0); }

void ft_80087AEC(Cpu& cpu) {
  const u32 fp = fp_of_r3(cpu);
  // True as soon as one condition holds. The scales are compared exactly, so the smallest
  // difference counts.
  result(cpu, !fcmp_equal(cpu.regs, f32_at(cpu, fp + fighter::scale), f32_at(cpu, fp + fighter::player_model_scale)) ||
                  flag(cpu, fp, kSpecialState) || flag(cpu, fp, fighter::dmg_countdown_a_active) ||
                  rt::read32(cpu, fp + fighter::attached_item_a) != 0);
}

// Squares order the same way as lengths, so the comparison in ft_80087B34 needs no square root.
// Each step rounds to single precision, which can decide near ties.
f64 squared_length(Cpu& cpu, u32 v) {
  const f64 x = f32_at(cpu, v), y = f32_at(cpu, v + 4);
  return ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y));
}

void ft_80087B34(Cpu& cpu) {
  const u32 fp = fp_of_r3(cpu);
  auto& r = cpu.regs;
  const f64 a = squared_length(cpu, fp + fighter::self_vel);
  const f64 b = squared_length(cpu, fp + fighter::kb_vel);
  const f64 c = squared_length(cpu, fp + fighter::shield_kb_vel);
  // Returns the index of the longest velocity: 0 self, 1 knockback, 2 shield knockback. The
  // comparisons are strict, so a tie goes to the later one: squares 4, 4, 1 give 1, and a fighter
  // at rest gives 2.
  if (fcmp_greater(r, a, b)) r.gpr[3] = fcmp_greater(r, a, c) ? 0 : 2;
  else r.gpr[3] = fcmp_greater(r, b, c) ? 1 : 2;
}

// Only the lowest bit of r4 counts, so 2 clears the flag just as 0 does.
void ft_80087BAC(Cpu& cpu) { set_flag(cpu, fp_of_r3(cpu), kFlag222804, (cpu.regs.gpr[4] & 1) != 0); }

// ftCo_800A101C with one of the three CPU-control words replaced by r4.
template <u32 Function, u32 Replaced>
void set_cpu_control(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, Function);
  const u32 fp = fp_of_r3(cpu);
  u32 words[3];
  // The callee takes all three words at once, so the two that should not change are passed with
  // their current values. r4 must be read here, before the call reuses it.
  for (u32 i = 0; i < 3; ++i) words[i] = i == Replaced ? cpu.regs.gpr[4] : rt::read32(cpu, fp + fighter::cpu_control + 4 * i);
  call_from<kBody, at::ftCo_800A101C>(cpu, {fp, words[0], words[1], words[2]});
}

void ft_80087BC0(Cpu& cpu) { set_cpu_control<at::ft_80087BC0, 0>(cpu); }
void ft_80087BEC(Cpu& cpu) { set_cpu_control<at::ft_80087BEC, 1>(cpu); }

void ft_GetFtKindMask(Cpu& cpu) {
  u32 mask = 0;
  // The pointer variable leads to the table, and the table to the first fighter; each entity links
  // to the next at +8. An empty list gives a mask of 0.
  for (u32 g = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kFighterList); g != 0;
       g = rt::read32(cpu, g + 8)) {
    // Signed, so negative kinds also get past the limit of 26 and are left to the shift amount: -1
    // becomes 63 and adds nothing. Kind 3 adds 0x8, and two fighters of one kind set the same bit.
    // The check below 32 also keeps the C++ shift defined.
    const i32 kind = i32(rt::read32(cpu, gobj_user_data(cpu, g) + fighter::kind));
    const u32 amount = u32(kind) & 0x3F;  // slw: 32 and above shift everything out
    if (kind <= 26 && amount < 32) mask |= 1u << amount;
  }
  cpu.regs.gpr[3] = mask;
}

void ft_80087C58(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, fp_of_r3(cpu) + fighter::x1988); }
void ft_80087C64(Cpu& cpu) { rt::write32(cpu, fp_of_r3(cpu) + fighter::x1988, cpu.regs.gpr[4]); }

// --- sound effects -------------------------------------------------------

void ft_80087C70(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const u32 setting = (rt::read8(cpu, fp + kSizeSetting) >> 3) & 3;
  const bool enlarged = flag(cpu, fp, kEnlarged);
  u32 added = 0;
  // Offset 0 is the base version, 1 the enlarged and 2 the shrunk one. Setting 1 starts from
  // shrunk and setting 2 from enlarged, and the opposite mushroom brings them back to 0. With
  // setting 2 and no mushroom, id 332 becomes 333. Enlarged is tested first, so it wins if both
  // flags are set.
  switch (setting) {
    case 0: added = enlarged ? 1 : flag(cpu, fp, kShrunk) ? 2 : 0; break;
    case 1: added = enlarged ? 0 : 2; break;
    case 2: added = enlarged ? 1 : flag(cpu, fp, kShrunk) ? 0 : 1; break;
    default: break;
  }
  cpu.regs.gpr[3] = cpu.regs.gpr[4] + added;
}

// Thirteen bases, each followed by its two size versions, so the last group ends at 370. An id
// that already names a version is no base and is not shifted again.
bool is_size_triple_base(u32 s) { return s >= 332 && s <= 368 && (s - 332) % 3 == 0; }
// These bases head groups of six: three sizes, then the same three for the state tested in
// resolve_sound.
bool is_size_metal_base(u32 s) {
  return (s >= 371 && s <= 491 && (s - 371) % 6 == 0) || s == 503 || s == 509 || s == 515 || s == 290051;
}

// `site` numbers the call among the resolution's calls of the callee.
u32 size_version(Cpu& cpu, u32 fp, u32 s, u32 site) { return call_at_site(cpu, at::ft_80087C70, site, {fp, s}); }
bool second_costume_set(Cpu& cpu, u32 fp, u32 site) {
  return call_at_site(cpu, at::ftCommon_80080144, site, {fp}) == 1;
}

u32 resolve_sound(Cpu& cpu, u32 fp, u32 q) {
  u32 s = call_from<kBody, at::lbAudioAx_800233EC>(cpu, {q});
  const u32 bank = call_from<kBody, at::lbAudioAx_80023130>(cpu, {s});
  if (bank > 33) return s;
  // These banks have no versions to choose from here, so the id stands as it is.
  if ((bank >= 1 && bank <= 5) || bank == 32) return s;
  if (bank == 0) {
    if (is_size_triple_base(s)) return size_version(cpu, fp, s, 0);
    if (is_size_metal_base(s)) {
      u32 r = size_version(cpu, fp, s, 1);
      // The second half of the group of six lies 3 further on. Base 377, enlarged under setting 0
      // and with the countdown active, gives 378 and then 381.
      if (flag(cpu, fp, fighter::dmg_countdown_a_active)) r += 3;
      return r;
    }
    return s;
  }
  if (bank == 13) {
    const i32 kind = i32(rt::read32(cpu, fp + fighter::kind));
    if (kind == 10 || kind == 11) {
      // The unsigned subtraction checks both ends of the range at once. The two costume ranges,
      // from 130045 and from 130147, lie 102 apart, so 130050 becomes 130152 for the second set.
      // The next line then sees the moved id and asks again before it would move it back.
      if (s - 130045 < 102 && second_costume_set(cpu, fp, 0)) s += 102;
      if (s - 130147 < 102 && !second_costume_set(cpu, fp, 1)) s -= 102;
    }
  }
  // The callee gets two addresses in the current stack frame. They lie inside the 48 bytes entered
  // by ft_80087D0C, so resolve_sound must run under that frame.
  const u32 sp = cpu.regs.gpr[1];
  if (call_from<kBody, at::lbAudioAx_800230C8>(cpu, {bank, sp + 16, sp + 12}) != 0) return s;
  const i32 count = i32(i8(u8(call_from<kBody, at::lbAudioAx_80023220>(cpu, {bank}))));
  // The count is a signed byte. Ids at or beyond the word at sp + 16 plus the count get a size
  // version: with 130000 and 10, id 130010 is shifted and 130009 is not.
  if (i32(s) >= i32(u32(count) + rt::read32(cpu, sp + 16))) s = size_version(cpu, fp, s, 2);
  return s;
}

void ft_80087D0C(Cpu& cpu) {
  // The size is fixed at 48 because resolve_sound addresses its scratch words at r1 + 12 and r1 +
  // 16.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = resolve_sound(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

u32 resolved(Cpu& cpu, u32 fp, u32 q) { return call_from<kBody, at::ft_80087D0C>(cpu, {fp, q}); }

void ft_8008805C(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_8008805C);
  call_from<kBody, at::lbAudioAx_80024DC4>(cpu, {resolved(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4])});
}

template <u32 Function, u32 Count, u32 Request>
void make_request(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, Function);
  const u32 fp = cpu.regs.gpr[3];
  // The count in the record is what give_back_requests later hands over, so each request has to be
  // counted here.
  rt::write32(cpu, fp + Count, rt::read32(cpu, fp + Count) + 1);
  call_from<kBody, Request>(cpu);
}

template <u32 Function, u32 Count, u32 GiveBack>
void give_back_requests(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, Function);
  const u32 fp = cpu.regs.gpr[3];
  // The count goes out before it is cleared; the other order would give back nothing. The call is
  // made for a count of 0 too.
  call_from<kBody, GiveBack>(cpu, {rt::read32(cpu, fp + Count)});
  rt::write32(cpu, fp + Count, 0);
}

void ft_80088080(Cpu& cpu) { make_request<at::ft_80088080, kRequestsA, at::lbAudioAx_80024FDC>(cpu); }
void ft_800880AC(Cpu& cpu) { make_request<at::ft_800880AC, kRequestsB, at::lbAudioAx_80024FF4>(cpu); }
void ft_800880D8(Cpu& cpu) { give_back_requests<at::ft_800880D8, kRequestsA, at::lbAudioAx_8002500C>(cpu); }
void ft_80088110(Cpu& cpu) { give_back_requests<at::ft_80088110, kRequestsB, at::lbAudioAx_80025038>(cpu); }

void ft_PlaySFX(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_PlaySFX);
  auto& r = cpu.regs;
  // Taken from the registers before the id is resolved, since that call overwrites them. Volume
  // and panning keep only their low byte: 0x17F becomes 0x7F.
  const u32 fp = r.gpr[3], volume = r.gpr[5] & 0xFF, panning = r.gpr[6] & 0xFF;
  const u32 s = resolved(cpu, fp, r.gpr[4]);
  // The record remembers just the latest handle; starting another sound replaces it.
  rt::write32(cpu, fp + kLastSfxHandle, call_from<kBody, at::lbAudioAx_800237A8>(cpu, {s, volume, panning}));
  u32 pitch = 0;
  // Covers ids 332 to 370, the groups of is_size_triple_base with their versions; smaller ids wrap
  // to large numbers and fail. A draw of 0 gives -100, held as 0xFFFFFF9C. Other sounds take no
  // random number, so they leave the random sequence alone, and pass a pitch of 0.
  if (s - 332 <= 38) pitch = call_TUL_Randi(cpu, 200) - 100;
  call_from<kBody, at::lbAudioAx_80024B94>(cpu, {rt::read32(cpu, fp + kLastSfxHandle), pitch});
}

constexpr game::Port kPorts[] = {
    {at::ft_800877F8, ft_800877F8, rt::return_kind::r3},
    {at::ft_80087818, ft_80087818, rt::return_kind::r3},
    {at::ft_80087838, ft_80087838, rt::return_kind::r3},
    {at::ft_80087858, ft_80087858, rt::return_kind::r3},
    {at::ft_80087878, ft_80087878, rt::return_kind::r3},
    {at::ft_800878BC, ft_800878BC, rt::return_kind::r3},
    {at::ft_80087900, ft_80087900, rt::return_kind::r3},
    {at::ft_80087944, ft_80087944, rt::return_kind::r3},
    {at::ft_80087988, ft_80087988, rt::return_kind::r3},
    {at::ft_800879D8, ft_800879D8, rt::return_kind::r3},
    {at::ft_800879F8, ft_800879F8, rt::return_kind::r3},
    {at::ft_80087A18, ft_80087A18, rt::return_kind::r3},
    {at::ft_80087A80, ft_80087A80, rt::return_kind::r3},
    {at::ft_80087A8C, ft_80087A8C, rt::return_kind::f1},
    {at::ft_80087A98, ft_80087A98, rt::return_kind::r3},
    {at::ft_80087AA4, ft_80087AA4, rt::return_kind::r3},
    {at::ft_80087AB4, ft_80087AB4, rt::return_kind::r3_byte},
    {at::ft_80087AC0, ft_80087AC0, rt::return_kind::none},
    {at::ft_80087AEC, ft_80087AEC, rt::return_kind::r3},
    {at::ft_80087B34, ft_80087B34, rt::return_kind::r3},
    {at::ft_80087BAC, ft_80087BAC, rt::return_kind::none},
    {at::ft_80087BC0, ft_80087BC0, rt::return_kind::none},
    {at::ft_80087BEC, ft_80087BEC, rt::return_kind::none},
    {at::ft_GetFtKindMask, ft_GetFtKindMask, rt::return_kind::r3},
    {at::ft_80087C58, ft_80087C58, rt::return_kind::r3},
    {at::ft_80087C64, ft_80087C64, rt::return_kind::none},
    {at::ft_80087C70, ft_80087C70, rt::return_kind::r3},
    {at::ft_80087D0C, ft_80087D0C, rt::return_kind::r3},
    {at::ft_8008805C, ft_8008805C, rt::return_kind::none},
    {at::ft_80088080, ft_80088080, rt::return_kind::none},
    {at::ft_800880AC, ft_800880AC, rt::return_kind::none},
    {at::ft_800880D8, ft_800880D8, rt::return_kind::none},
    {at::ft_80088110, ft_80088110, rt::return_kind::none},
    {at::ft_PlaySFX, ft_PlaySFX, rt::return_kind::none},
};
// Compile-time check on the address order of the table; the return kind in each entry must match
// the register its function fills.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0877
