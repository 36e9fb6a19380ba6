// The audience of a match: chants for a fighter who does well, repeated and
// cut short when that fighter is hit, one-shot reactions to strong hits, and
// a reaction when enough fighters fall below the stage's low line. Two
// channels: the chant's and the reactions'.
#include "game/port.h"
#include "game/records/crowd_sound.h"
#include "game/records/stage_collision_globals.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_sfx_crowdsfx {
namespace {

namespace at {
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_80023710 = 0x80023710;
constexpr u32 lbAudioAx_800240B4 = 0x800240B4;
constexpr u32 lbAudioAx_8002411C = 0x8002411C;
constexpr u32 Player_8003248C = 0x8003248C;
constexpr u32 pl_8003FDA0 = 0x8003FDA0;
constexpr u32 pl_8003FDC8 = 0x8003FDC8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_GetPercent = 0x80087120;
constexpr u32 ftLib_IsSleeping_8008731C = 0x8008731C;
constexpr u32 ftLib_IsDead = 0x8008732C;
constexpr u32 ftLib_FindBySpawnNum = 0x8008741C;
constexpr u32 ftLib_GetSpawnNum = 0x80087460;
constexpr u32 ftLib_8008746C = 0x8008746C;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 fn_803219AC = 0x803219AC;
constexpr u32 un_80321A00 = 0x80321A00;
constexpr u32 un_80321AF4 = 0x80321AF4;
constexpr u32 un_80321BF8 = 0x80321BF8;
constexpr u32 un_80321C28 = 0x80321C28;
constexpr u32 un_80321C70 = 0x80321C70;
constexpr u32 un_80321CA4 = 0x80321CA4;
constexpr u32 un_80321CE8 = 0x80321CE8;
constexpr u32 un_80321D30 = 0x80321D30;
constexpr u32 un_80321EBC = 0x80321EBC;
constexpr u32 un_8032201C = 0x8032201C;
constexpr u32 un_80322178 = 0x80322178;
constexpr u32 un_80322298 = 0x80322298;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace cs = crowd_sound;
namespace cc = crowd_sound::config;

constexpr u32 kFighterList = 0x20;  // list 8 of the link heads
constexpr u32 kGObjNext = 0x08;
constexpr u32 kLiveBottom = stage_collision::liveBox + 4;
constexpr u32 kMaxFramesSinceHit = 0xFFFF;
constexpr u32 kReactions[4] = {0, 319, 318, 317};     // by level, un_8032201C and un_80322178
constexpr u32 kHitReactions[4] = {0, 322, 321, 320};  // by level, un_80321D30
constexpr u32 kClosingCheer = 320, kStopCheer = 324;
constexpr u32 kStrongOpening = 320, kOpening = 321;

u32 state(Cpu& cpu) { return rt::read32(cpu, cs::crowdsfx_ptr); }
u32 config(Cpu& cpu) { return rt::read32(cpu, cs::gCrowdConfig); }
i32 field(Cpu& cpu, u32 record, u32 offset) { return i32(rt::read32(cpu, record + offset)); }

// The stop-reaction steps, inline in several functions: K numbers the site.
template <u32 Self, u32 K>
void stop_reaction(Cpu& cpu) {
  const u32 s = state(cpu);
  if (call_from<Self, at::lbAudioAx_80023710, K>(cpu, {rt::read32(cpu, s + cs::reaction_handle)}) != 0)
    call_from<Self, at::lbAudioAx_800236B8, K>(cpu, {rt::read32(cpu, state(cpu) + cs::reaction_handle)});
  rt::write32(cpu, state(cpu) + cs::reaction_handle, cs::kNoHandle);
}

// K numbers the stop's site, KStart the start call's own: a function whose
// first inline stop starts nothing has one start site fewer than stop sites.
template <u32 Self, u32 K, u32 KStart = K>
void start_reaction(Cpu& cpu, u32 id) {
  stop_reaction<Self, K>(cpu);
  const u32 handle = call_from<Self, at::lbAudioAx_8002411C, KStart>(cpu, {id});
  rt::write32(cpu, state(cpu) + cs::reaction_handle, handle);
}

// A level's reaction from `ids`, one inline site per level: the stop's
// K0 + level - 1, the start's level - 1.
template <u32 Self, u32 K0>
void start_level_reaction(Cpu& cpu, u32 level, const u32 (&ids)[4]) {
  if (level == 1)
    start_reaction<Self, K0, 0>(cpu, ids[1]);
  else if (level == 2)
    start_reaction<Self, K0 + 1, 1>(cpu, ids[2]);
  else if (level == 3)
    start_reaction<Self, K0 + 2, 2>(cpu, ids[3]);
}

// From the chant_stop_from-th repetition on, a hit on the chanted fighter
// ends the chant.
void stop_chant_check(Cpu& cpu) {
  const u32 s = state(cpu), cfg = config(cpu);
  const i32 count = field(cpu, s, cs::chant_count);
  if (count < field(cpu, cfg, cc::chant_repeats) && count >= field(cpu, cfg, cc::chant_stop_from))
    rt::write32(cpu, s + cs::chant_stop, 1);
}

void fn_803219AC(Cpu& cpu) {
  constexpr u32 self = at::fn_803219AC;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = state(cpu);
  const u32 frames = rt::read32(cpu, s + cs::frames_since_hit);
  if (i32(frames) <= i32(kMaxFramesSinceHit)) rt::write32(cpu, s + cs::frames_since_hit, frames + 1);
  call_from<self, at::un_80321A00>(cpu, {gobj});
  call_from<self, at::un_80321AF4>(cpu, {gobj});
}

// The chant loop: the next repetition once the chant channel is silent,
// the closing cheer after the last, the cooldown between chants.
void un_80321A00(Cpu& cpu) {
  constexpr u32 self = at::un_80321A00;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = state(cpu), cfg = config(cpu);
  if (field(cpu, s, cs::chant_count) >= field(cpu, cfg, cc::chant_repeats)) {
    if (field(cpu, s, cs::cooldown) < field(cpu, cfg, cc::chant_cooldown))
      rt::write32(cpu, s + cs::cooldown, rt::read32(cpu, s + cs::cooldown) + 1);
    return;
  }
  if (call_from<self, at::lbAudioAx_80023710>(cpu, {rt::read32(cpu, s + cs::chant_handle)}) != 0) return;
  rt::write32(cpu, s + cs::chant_count, rt::read32(cpu, s + cs::chant_count) + 1);
  if (field(cpu, s, cs::chant_count) >= field(cpu, cfg, cc::chant_repeats)) {
    rt::write32(cpu, s + cs::cooldown, 0);
    call_from<self, at::un_80321C28, 1>(cpu);
    call_from<self, at::un_80321CA4, 1>(cpu, {kClosingCheer});
    return;
  }
  if (rt::read32(cpu, s + cs::chant_stop) == 0) {
    call_from<self, at::un_80321BF8>(cpu, {rt::read32(cpu, s + cs::chant_sound)});
    return;
  }
  rt::write32(cpu, s + cs::chant_stop, 0);
  rt::write32(cpu, s + cs::cooldown, 0);
  rt::write32(cpu, s + cs::chant_count, rt::read32(cpu, cfg + cc::chant_repeats));
  call_from<self, at::un_80321C28, 0>(cpu);
  if (rt::read32(cpu, s + cs::stop_cheer) != 0) {
    call_from<self, at::un_80321CA4, 0>(cpu, {kStopCheer});
    rt::write32(cpu, s + cs::stop_cheer, 0);
  }
}

// Counts the fighters below the low line; the frame the count reaches the
// trigger, a reaction (with the chanted fighter's bonus when it is not low).
void un_80321AF4(Cpu& cpu) {
  constexpr u32 self = at::un_80321AF4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 buffer = cpu.regs.gpr[1] + 0x18;
  const u32 s = state(cpu);
  const i32 prev = field(cpu, s, cs::low_count);
  rt::write32(cpu, s + cs::low_count, 0);
  bool found = false;
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kFighterList); g != 0;
       g = rt::read32(cpu, g + kGObjNext)) {
    if (call_from<self, at::ftLib_IsDead>(cpu, {g}) != 0) continue;
    if (call_from<self, at::ftLib_IsSleeping_8008731C>(cpu, {g}) != 0) continue;
    call_from<self, at::ftLib_GetPos>(cpu, {g, buffer});
    const f64 line = ppc::fadds(f32_at(cpu, config(cpu) + cc::low_margin), f32_at(cpu, kLiveBottom));
    if (fcmp_less(cpu.regs, f32_at(cpu, buffer + 4), line)) {
      rt::write32(cpu, s + cs::low_count, rt::read32(cpu, s + cs::low_count) + 1);
    } else if (const u32 spawn = call_from<self, at::ftLib_GetSpawnNum>(cpu, {g});
               spawn == rt::read32(cpu, s + cs::chant_spawn)) {
      found = true;
    }
  }
  const i32 trigger = field(cpu, config(cpu), cc::low_trigger);
  if (prev >= trigger || field(cpu, s, cs::low_count) < trigger) return;
  if (found)
    call_from<self, at::un_8032201C>(cpu, {rt::read32(cpu, s + cs::chant_spawn), 3});
  else
    call_from<self, at::un_80322178>(cpu, {3});
}

void un_80321BF8(Cpu& cpu) {
  constexpr u32 self = at::un_80321BF8;
  const u32 id = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 handle = call_from<self, at::lbAudioAx_800240B4>(cpu, {id});
  rt::write32(cpu, state(cpu) + cs::chant_handle, handle);
}

// Stops the chant channel, inline in un_80321EBC as well.
template <u32 Self>
void stop_chant(Cpu& cpu) {
  if (call_from<Self, at::lbAudioAx_80023710>(cpu, {rt::read32(cpu, state(cpu) + cs::chant_handle)}) != 0)
    call_from<Self, at::lbAudioAx_800236B8>(cpu, {rt::read32(cpu, state(cpu) + cs::chant_handle)});
  rt::write32(cpu, state(cpu) + cs::chant_handle, cs::kNoHandle);
}

void un_80321C28(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  stop_chant<at::un_80321C28>(cpu);
}

void un_80321C70(Cpu& cpu) { stop_chant_check(cpu); }

void un_80321CA4(Cpu& cpu) {
  constexpr u32 self = at::un_80321CA4;
  const u32 id = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<self, at::un_80321CE8>(cpu);
  const u32 handle = call_from<self, at::lbAudioAx_8002411C>(cpu, {id});
  rt::write32(cpu, state(cpu) + cs::reaction_handle, handle);
}

void un_80321CE8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  stop_reaction<at::un_80321CE8, 0>(cpu);
}

// A fighter was hit: a chant for it when the hit is strong enough, else a
// reaction by level.
void un_80321D30(Cpu& cpu) {
  constexpr u32 self = at::un_80321D30;
  const u32 spawn = cpu.regs.gpr[3];
  const f64 strength = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 level = call_from<self, at::un_80322298>(cpu);
  if (level > 1) {
    cpu.regs.fpr[1].ps0 = strength;
    if (call_from<self, at::un_80321EBC>(cpu, {spawn}) != 0) {
      stop_reaction<self, 0>(cpu);
      return;
    }
  }
  start_level_reaction<self, 1>(cpu, level, kHitReactions);
  if (spawn != 0 && spawn == rt::read32(cpu, state(cpu) + cs::chant_spawn)) stop_chant_check(cpu);
}

// Starts a chant for the fighter when it has enough damage, the cooldown is
// over, the last chant was for someone else and it has a chant sound.
void un_80321EBC(Cpu& cpu) {
  constexpr u32 self = at::un_80321EBC;
  const u32 spawn = cpu.regs.gpr[3];
  const f64 strength = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 f = call_from<self, at::ftLib_FindBySpawnNum>(cpu, {spawn});
  if (f == 0) return;
  const u32 sub = call_from<self, at::ftLib_IsSubFighter, 0>(cpu, {f});
  const u32 index = call_from<self, at::ftLib_GetPlayerIndex, 0>(cpu, {f});
  const u32 s = state(cpu), cfg = config(cpu);
  const bool refused = call_from<self, at::Player_8003248C>(cpu, {index & 0xFF, sub}) == 1 ||
                       i32(call_from<self, at::ftLib_GetPercent>(cpu, {f})) < field(cpu, cfg, cc::chant_min_percent) ||
                       field(cpu, s, cs::cooldown) < field(cpu, cfg, cc::chant_cooldown) ||
                       rt::read32(cpu, s + cs::chant_spawn) == spawn;
  if (refused) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 sound = call_from<self, at::ftLib_8008746C>(cpu, {f});
  rt::write32(cpu, s + cs::chant_sound, sound);
  if (sound == cs::kNoChant) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  stop_chant<self>(cpu);
  cpu.regs.fpr[1].ps0 = strength;
  const u32 id = call_from<self, at::un_80322298>(cpu) == 3 ? kStrongOpening : kOpening;
  const u32 handle = call_from<self, at::lbAudioAx_800240B4>(cpu, {id});
  rt::write32(cpu, s + cs::chant_handle, handle);
  rt::write32(cpu, s + cs::chant_spawn, spawn);
  rt::write32(cpu, s + cs::chant_count, 0);
  const u32 sub2 = call_from<self, at::ftLib_IsSubFighter, 1>(cpu, {f});
  const u32 index2 = call_from<self, at::ftLib_GetPlayerIndex, 1>(cpu, {f});
  call_from<self, at::pl_8003FDA0>(cpu, {index2 & 0xFF, sub2});
  cpu.regs.gpr[3] = 1;
}

void un_8032201C(Cpu& cpu) {
  constexpr u32 self = at::un_8032201C;
  const u32 spawn = cpu.regs.gpr[3], level = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (level == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  start_level_reaction<self, 0>(cpu, level, kReactions);
  if (spawn != 0) {
    if (spawn == rt::read32(cpu, state(cpu) + cs::chant_spawn)) stop_chant_check(cpu);
    const u32 f = call_from<self, at::ftLib_FindBySpawnNum>(cpu, {spawn});
    const u32 sub = call_from<self, at::ftLib_IsSubFighter>(cpu, {f});
    const u32 index = call_from<self, at::ftLib_GetPlayerIndex>(cpu, {f});
    call_from<self, at::pl_8003FDC8>(cpu, {index & 0xFF, sub});
  }
  cpu.regs.gpr[3] = 1;
}

void un_80322178(Cpu& cpu) {
  const u32 level = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  start_level_reaction<at::un_80322178, 0>(cpu, level, kReactions);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kR3 = rt::return_kind::r3;

constexpr Port kPorts[] = {
    {at::fn_803219AC, fn_803219AC, kNone}, {at::un_80321A00, un_80321A00, kNone}, {at::un_80321AF4, un_80321AF4, kNone},
    {at::un_80321BF8, un_80321BF8, kNone}, {at::un_80321C28, un_80321C28, kNone}, {at::un_80321C70, un_80321C70, kNone},
    {at::un_80321CA4, un_80321CA4, kNone}, {at::un_80321CE8, un_80321CE8, kNone}, {at::un_80321D30, un_80321D30, kNone},
    {at::un_80321EBC, un_80321EBC, kR3},   {at::un_8032201C, un_8032201C, kR3},   {at::un_80322178, un_80322178, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_sfx_crowdsfx
