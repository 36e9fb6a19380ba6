// The fighters' sound tracks (players and silencers of seven track kinds per
// fighter, and the release of all of a fighter's sounds) and the stale-move
// factor with the fighter's stale-move attack id and instance number.
#include <iterator>

#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"

namespace korv::game::tu::u_vantor_ft_ft_0881 {
namespace {

namespace at {
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 lbAudioAx_8002500C = 0x8002500C;
constexpr u32 lbAudioAx_80025038 = 0x80025038;
constexpr u32 lbAudioAx_80026510 = 0x80026510;
constexpr u32 lbAudioAx_800265C4 = 0x800265C4;
constexpr u32 Player_GetStaleMoveTableIndexPtr = 0x80036244;
constexpr u32 plStale_IncrementAttackInstance = 0x80037208;
constexpr u32 ft_80087D0C = 0x80087D0C;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ft_80088328 = 0x80088328;
constexpr u32 ft_80088478 = 0x80088478;
constexpr u32 ft_80088510 = 0x80088510;
constexpr u32 ft_800885A8 = 0x800885A8;
constexpr u32 ft_80088640 = 0x80088640;
constexpr u32 ftCo_800886D8 = 0x800886D8;
constexpr u32 ft_80088770 = 0x80088770;
constexpr u32 ft_800887CC = 0x800887CC;
constexpr u32 ft_80088828 = 0x80088828;
constexpr u32 ft_80088884 = 0x80088884;
constexpr u32 ft_800888E0 = 0x800888E0;
constexpr u32 ft_8008893C = 0x8008893C;
constexpr u32 ft_80088998 = 0x80088998;
constexpr u32 ft_800889F4 = 0x800889F4;
constexpr u32 ft_80088A50 = 0x80088A50;
constexpr u32 ft_80088C5C = 0x80088C5C;
constexpr u32 ft_800890BC = 0x800890BC;
constexpr u32 ft_800890D0 = 0x800890D0;
constexpr u32 ft_80089118 = 0x80089118;
constexpr u32 ft_80089228 = 0x80089228;
constexpr u32 ft_800892A0 = 0x800892A0;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 Fighter_804D6548 = 0x804D6548;
}  // namespace at

constexpr u32 kNoSound = 540000;
constexpr u32 kSilence = 540001;
constexpr u32 kNoHandle = 0xFFFFFFFF;
constexpr u32 kLastSfxHandle = fighter::x2160;
constexpr u32 kRequestsA = fighter::x2164;
constexpr u32 kRequestsB = fighter::x2168;
constexpr FlagBit kVoiceRestriction = fighter::slot_more_flag_bit1_spawn;
constexpr u32 kNeverStale = 1;

// A track kind: the base of its twelve track numbers and its handle field.
struct Track {
  u32 base;
  u32 handle;
};
constexpr Track kFirstVoice{30, fighter::x2144};
constexpr Track kSecondVoice{42, fighter::x2148};
constexpr Track kThird{54, fighter::x214C};
constexpr Track kFourth{66, fighter::x2150};
constexpr Track kFifth{78, fighter::x2154};
constexpr Track kSixth{90, fighter::x2158};
constexpr Track kSeventh{114, fighter::x215C};
// The order in which the release functions go over them.
constexpr Track kReleaseOrder[] = {kThird, kFirstVoice, kSecondVoice, kFourth, kFifth, kSixth, kSeventh};

// The frame of a function whose size is fixed where it is known (FrameSize),
// else the guest prologue's.
template <u32 FrameSize = 0>
rt::Frame own_frame(Cpu& cpu, u32 function) {
  return rt::frame_enter(cpu, FrameSize != 0 ? FrameSize : guest_frame_size(cpu, function));
}

u32 slot_pair_track(Cpu& cpu, u32 fp, u32 base) { return base + 2 * rt::read8(cpu, fp + fighter::player_slot); }
u32 track_number(Cpu& cpu, u32 fp, u32 base) {
  return slot_pair_track(cpu, fp, base) + (flag(cpu, fp, fighter::is_sub_fighter) ? 1 : 0);
}

// `site` numbers the start among the caller's calls of lbAudioAx_80023870.
u32 start_on_track(Cpu& cpu, u32 site, u32 id, u32 volume, u32 panning, u32 track) {
  return call_at_site(cpu, at::lbAudioAx_80023870, site, {id, volume, panning, track});
}

template <u32 Function, Track T>
void silence(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, Function);
  const u32 fp = cpu.regs.gpr[3];
  start_on_track(cpu, rt::kSoleSite, kSilence, 0, 64, track_number(cpu, fp, T.base));
  rt::write32(cpu, fp + T.handle, kNoHandle);
}

// Resolves the id and starts it on the fighter's track of the kind.
void play_on(Cpu& cpu, u32 fp, Track t, u32 s, u32 volume, u32 panning, u32 site) {
  rt::write32(cpu, fp + t.handle, start_on_track(cpu, site, s, volume, panning, track_number(cpu, fp, t.base)));
}

// A track player: no sound, silence, or the resolved id started on the
// fighter's track of the kind; a voice player obeys the voice restriction and
// silences both voice tracks before it starts. A voice player's guest code
// holds its steps twice, the path under the restriction second, each with
// calls of its own; on each path the call of the own silencer that only
// silences comes after the start.
template <u32 Function, Track T, u32 Silencer, bool Voice, u32 FrameSize = 0>
void play(Cpu& cpu) {
  rt::Frame frame = own_frame<FrameSize>(cpu, Function);
  auto& r = cpu.regs;
  const u32 fp = r.gpr[3], q = r.gpr[4], volume = r.gpr[5] & 0xFF, panning = r.gpr[6] & 0xFF;
  const bool restricted = Voice && flag(cpu, fp, kVoiceRestriction);
  const u32 path = restricted ? 1 : 0;
  const auto voice_silencer_site = [path](u32 silencer) { return silencer == Silencer ? 2 * path : path; };
  if (q == kNoSound) return;
  if (restricted) {
    const i32 kind = i32(rt::read32(cpu, fp + fighter::kind));
    if (kind != 24 && kind != 13) return;
  }
  if (q == kSilence) {
    call_at_site(cpu, Silencer, Voice ? 2 * path + 1 : rt::kSoleSite, {fp});
    return;
  }
  const u32 s = call_at_site(cpu, at::ft_80087D0C, path, {fp, q});
  if (Voice) {
    call_at_site(cpu, at::ft_80088770, voice_silencer_site(at::ft_80088770), {fp});
    call_at_site(cpu, at::ft_800887CC, voice_silencer_site(at::ft_800887CC), {fp});
  }
  play_on(cpu, fp, T, s, volume, panning, path);
}

void ft_800881D8(Cpu& cpu) { play<at::ft_800881D8, kFirstVoice, at::ft_80088770, true, 40>(cpu); }
void ft_80088328(Cpu& cpu) { play<at::ft_80088328, kSecondVoice, at::ft_800887CC, true>(cpu); }
void ft_80088478(Cpu& cpu) { play<at::ft_80088478, kThird, at::ft_80088828, false>(cpu); }
void ft_80088510(Cpu& cpu) { play<at::ft_80088510, kFourth, at::ft_80088884, false>(cpu); }
void ft_800885A8(Cpu& cpu) { play<at::ft_800885A8, kFifth, at::ft_800888E0, false>(cpu); }
void ft_80088640(Cpu& cpu) { play<at::ft_80088640, kSixth, at::ft_8008893C, false>(cpu); }
void ftCo_800886D8(Cpu& cpu) { play<at::ftCo_800886D8, kSeventh, at::ft_80088998, false>(cpu); }
void ft_80088770(Cpu& cpu) { silence<at::ft_80088770, kFirstVoice>(cpu); }
void ft_800887CC(Cpu& cpu) { silence<at::ft_800887CC, kSecondVoice>(cpu); }
void ft_80088828(Cpu& cpu) { silence<at::ft_80088828, kThird>(cpu); }
void ft_80088884(Cpu& cpu) { silence<at::ft_80088884, kFourth>(cpu); }
void ft_800888E0(Cpu& cpu) { silence<at::ft_800888E0, kFifth>(cpu); }
void ft_8008893C(Cpu& cpu) { silence<at::ft_8008893C, kSixth>(cpu); }
void ft_80088998(Cpu& cpu) { silence<at::ft_80088998, kSeventh>(cpu); }

void ft_800889F4(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_800889F4);
  const u32 fp = cpu.regs.gpr[3], list = cpu.regs.gpr[4];
  if (list == 0) return;
  const u32 i = call_TUL_Randi(cpu, rt::read32(cpu, list));
  const u32 q = rt::read32(cpu, rt::read32(cpu, list + 4) + 4 * i);
  call_from<kBody, at::ft_800881D8>(cpu, {fp, q, 127, 64});
}

// Both tracks of the slot pair of every kind silenced, every handle
// forgotten, both request counts given back. The guest code makes the two
// starts of each kind with calls of their own, from the caller's `first`
// start on.
void release_all_tracks(Cpu& cpu, u32 fp, u32 first) {
  u32 site = first;
  for (const Track& t : kReleaseOrder) {
    start_on_track(cpu, site++, kSilence, 0, 64, slot_pair_track(cpu, fp, t.base));
    start_on_track(cpu, site++, kSilence, 0, 64, slot_pair_track(cpu, fp, t.base) + 1);
    rt::write32(cpu, fp + t.handle, kNoHandle);
  }
  rt::write32(cpu, fp + kLastSfxHandle, kNoHandle);
  call_from<kBody, at::lbAudioAx_8002500C>(cpu, {rt::read32(cpu, fp + kRequestsA)});
  rt::write32(cpu, fp + kRequestsA, 0);
  call_from<kBody, at::lbAudioAx_80025038>(cpu, {rt::read32(cpu, fp + kRequestsB)});
  rt::write32(cpu, fp + kRequestsB, 0);
}

void ft_80088A50(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_80088A50);
  release_all_tracks(cpu, cpu.regs.gpr[3], 0);
}

void ft_80088C5C(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_80088C5C);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::lbAudioAx_80026510>(cpu, {gobj});
  if (rt::read32(cpu, fp + kLastSfxHandle) != kNoHandle) {
    call_from<kBody, at::lbAudioAx_800265C4, 0>(cpu, {gobj, rt::read32(cpu, fp + kLastSfxHandle)});
    rt::write32(cpu, fp + kLastSfxHandle, kNoHandle);
  }
  // Each kind's release and start are calls of their own: releases 1 to 7,
  // starts 0 to 6, then the fourteen of the release of all tracks.
  constexpr u32 kKinds = u32(std::size(kReleaseOrder));
  for (u32 k = 0; k < kKinds; ++k) {
    const Track& t = kReleaseOrder[k];
    const u32 handle = rt::read32(cpu, fp + t.handle);
    if (handle == kNoHandle) continue;
    if (call_at_site(cpu, at::lbAudioAx_800265C4, 1 + k, {gobj, handle}) != 1) continue;
    start_on_track(cpu, k, kSilence, 0, 64, track_number(cpu, fp, t.base));
    rt::write32(cpu, fp + t.handle, kNoHandle);
  }
  release_all_tracks(cpu, fp, kKinds);
}

// --- stale moves ---------------------------------------------------------

void new_attack_instance(Cpu& cpu, u32 fp) {
  rt::write16(cpu, fp + fighter::stale_attack_instance, u16(call_from<kBody, at::plStale_IncrementAttackInstance>(cpu)));
}

void ft_800890BC(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::write32(cpu, fp + fighter::stale_attack_id, kNeverStale);
  rt::write16(cpu, fp + fighter::stale_attack_instance, 0);
}

void ft_800890D0(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_800890D0);
  const u32 fp = cpu.regs.gpr[3], attack = cpu.regs.gpr[4];
  if (attack != kNeverStale && rt::read32(cpu, fp + fighter::stale_attack_id) == attack) return;
  rt::write32(cpu, fp + fighter::stale_attack_id, attack);
  new_attack_instance(cpu, fp);
}

u32 previous_entry(u32 m) { return m == 0 ? 9 : m - 1; }

void ft_80089118(Cpu& cpu) {
  const u32 queue = cpu.regs.gpr[3], attack = cpu.regs.gpr[4];
  u32 m = previous_entry(rt::read32(cpu, queue));
  f64 factor = 1.0;
  if (attack != kNeverStale) {
    for (u32 age = 0; age < 9; ++age) {
      const u32 entry = rt::read16(cpu, queue + 4 + 4 * m);
      if (entry == 0) break;
      if (entry == attack) {
        const u32 decrements = rt::read32(cpu, sda_address(cpu, at::Fighter_804D6548));
        factor = ppc::fsubs(factor, f32_at(cpu, decrements + 4 * age));
      }
      m = previous_entry(m);
    }
  }
  set_fpr(cpu.regs, 1, factor);
}

void ft_80089228(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_80089228);
  auto& r = cpu.regs;
  const u32 fp = r.gpr[3], attack = r.gpr[4], instance = r.gpr[5];
  const rt::Fpr value = r.fpr[1];
  if (i32(rt::read32(cpu, sda_address(cpu, at::DbLevel))) > 2) return;
  const u32 queue = call_from<kBody, at::Player_GetStaleMoveTableIndexPtr>(cpu, {rt::read8(cpu, fp + fighter::player_slot)});
  call_from<kBody, at::ft_80089118>(cpu, {queue, attack, instance});
  const f64 x = r.fpr[1].ps0;
  if (fcmp_equal(r, x, 1.0)) r.fpr[1] = value;
  else set_fpr(r, 1, ppc::fmuls(value.ps0, x));
}

void ft_800892A0(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_800892A0);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, fp + fighter::stale_attack_id, rt::read32(cpu, fp + fighter::stale_attack_id));
  new_attack_instance(cpu, fp);
}

constexpr game::Port kPorts[] = {
    {at::ft_800881D8, ft_800881D8, rt::return_kind::none},
    {at::ft_80088328, ft_80088328, rt::return_kind::none},
    {at::ft_80088478, ft_80088478, rt::return_kind::none},
    {at::ft_80088510, ft_80088510, rt::return_kind::none},
    {at::ft_800885A8, ft_800885A8, rt::return_kind::none},
    {at::ft_80088640, ft_80088640, rt::return_kind::none},
    {at::ftCo_800886D8, ftCo_800886D8, rt::return_kind::none},
    {at::ft_80088770, ft_80088770, rt::return_kind::none},
    {at::ft_800887CC, ft_800887CC, rt::return_kind::none},
    {at::ft_80088828, ft_80088828, rt::return_kind::none},
    {at::ft_80088884, ft_80088884, rt::return_kind::none},
    {at::ft_800888E0, ft_800888E0, rt::return_kind::none},
    {at::ft_8008893C, ft_8008893C, rt::return_kind::none},
    {at::ft_80088998, ft_80088998, rt::return_kind::none},
    {at::ft_800889F4, ft_800889F4, rt::return_kind::none},
    {at::ft_80088A50, ft_80088A50, rt::return_kind::none},
    {at::ft_80088C5C, ft_80088C5C, rt::return_kind::none},
    {at::ft_800890BC, ft_800890BC, rt::return_kind::none},
    {at::ft_800890D0, ft_800890D0, rt::return_kind::none},
    {at::ft_80089118, ft_80089118, rt::return_kind::f1},
    {at::ft_80089228, ft_80089228, rt::return_kind::f1},
    {at::ft_800892A0, ft_800892A0, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0881
