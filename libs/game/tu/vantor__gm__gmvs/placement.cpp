// Putting the players on their spawn points: the open facings, the
// indicator index, the copy data of the fighters that take on special
// moves, and a player joining or leaving a running match.
#include <bit>

#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/placement.h"
#include "game/tu/vantor__gm__gmvs/ports.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
// Gives each occupied slot a position, a facing and a HUD indicator, and prepares the copy data.
// place_players is the way in at match start: in goal mode 1 it handles slot 0 alone, otherwise
// fn_8016DEEC first settles the open facings, then each slot is placed in turn, and fn_8016E124
// runs once all are done. gm_8016EDDC does the same steps for one slot joining later, and
// fn_8016EF98 takes a slot out again. These constants are guest addresses of floats, so the values
// are loaded at run time.
constexpr u32 kUnsetFacing = 0x804DA2C8;      // Z
constexpr u32 kFacingRight = 0x804DA2AC;      // P
constexpr u32 kFacingLeft = 0x804DA2D8;       // N
constexpr u32 kNearThresholdLo = 0x804DA2DC;  // TL
constexpr u32 kNearThresholdHi = 0x804DA2E0;  // TH
constexpr u32 kSwapSound = 0x41F4E;
constexpr u32 kFullVolume = 127;
constexpr u32 kCentre = 64;
constexpr u32 kCopyKind = 4;
constexpr u32 kListWords = 7;
constexpr u32 kNoSub = 255;

// The byte is sign-extended before the comparison with kNoPort. An unset point falls back to the
// slot's own index, so slot 2 uses point 2.
u32 spawn_point_of(Cpu& cpu, u32 i) {
  const u32 p = u32(i32(i8(byte_at(cpu, cue(i) + mc::cue::spawn_point))));
  return p == kNoPort ? i : p;
}

// The facing of an unset start facing: P on stages that ask for it, else
// away from the stage's centre.
template <u32 Self, u32 K>
void face_from_spawn(Cpu& cpu, u32 i, u32 spawn, f64 zero, f64 right, f64 left) {
  f64 facing = right;
  // The first word of the position is its x. On ordinary stages an x of -30 faces right, and 0 or
  // more faces left.
  if (call_from<Self, at::Stage_80224DC8, K>(cpu, {rt::read16(cpu, kStageKind)}) == 0)
    facing = single_at(cpu, spawn) >= zero ? left : right;
  cpu.regs.gpr[3] = i;
  // The facing travels in f1 and the slot in r3, so both are set by hand before the call.
  set_fpr(cpu.regs, 1, facing);
  call_from<Self, at::Player_SetFacingDirection, K>(cpu);
}

// The player's HUD indicator from port, team and slot type, then the swap
// sound of a swapped kind. `Flags`: the guest computes the team test with
// a carry and leaves its count in r0.
template <u32 Self, u32 K, u32 KSlot, bool Flags>
void indicator_step(Cpu& cpu, u32 i) {
  const u32 t = byte_at(cpu, kTeamMode);
  u32 k = t == 1 ? 1 : 0;
  if constexpr (Flags) {
    const u32 d = 1 - t;
    // Mirrors the guest's subtraction 1 - t, whose carry is set when nothing is borrowed.
    ppc::set_carry(cpu.regs, t <= 1);
    cpu.regs.gpr[0] = u32(std::countl_zero(d));
    // Only a difference of 0 has 32 leading zeros, and 32 >> 5 is 1. Team mode 1 therefore gives
    // 1, while mode 0 gives 31 >> 5 = 0.
    k = cpu.regs.gpr[0] >> 5;
  }
  const u32 a = call_from<Self, at::Player_GetPlayerSlotType, KSlot>(cpu, {i}) & 0xFF;
  const u32 b = call_from<Self, at::Player_GetTeam, K>(cpu, {i}) & 0xFF;
  const u32 p = call_from<Self, at::Player_GetPadPort, K>(cpu, {i}) & 0xFF;
  const u32 r = call_from<Self, at::gm_80160854, K>(cpu, {p, b, k & 0xFF, a});
  const u32 index = call_from<Self, at::fn_80160840, K>(cpu, {r & 0xFF});
  call_from<Self, at::Player_SetUnk45, K>(cpu, {i, index & 0xFF});
  call_from<Self, at::Player_80031AD0, K>(cpu, {i});
  if ((byte_at(cpu, cue(i) + mc::cue::cue_flags) & mc::cue::kKindSwapped) != 0)
    call_from<Self, at::lbAudioAx_800237A8, K>(cpu, {kSwapSound, kFullVolume, kCentre});
}

// Widens a byte as signed, so 0xFF becomes 0xFFFFFFFF and 3 stays 3.
u32 sext8(u32 v) { return u32(i32(i8(u8(v)))); }
}  // namespace

void fn_8016DEEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  constexpr u32 self = at::fn_8016DEEC;
  // One x per slot, beside the three-word position at v. Entries of empty slots are never filled,
  // so the loops below must keep skipping those slots before reading.
  const u32 x = cpu.regs.gpr[1] + 24;
  const u32 v = cpu.regs.gpr[1] + 12;
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType, 0>(cpu, {i}) == kEmptySlot) continue;
    call_from<self, at::Stage_80224E64>(cpu, {spawn_point_of(cpu, i), v});
    rt::write32(cpu, x + 4 * i, rt::read32(cpu, v));
  }
  const f64 zero = single_at(cpu, kUnsetFacing);
  const f64 left = single_at(cpu, kFacingLeft);
  const f64 right = single_at(cpu, kFacingRight);
  const f64 hi = single_at(cpu, kNearThresholdHi);
  const f64 lo = single_at(cpu, kNearThresholdLo);
  f64 f26 = cpu.regs.fpr[26].ps0;
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType, 1>(cpu, {i}) == kEmptySlot) continue;
    call_from<self, at::Player_GetFacingDirection, 0>(cpu, {i});
    // Slots that already have a facing keep it; only those equal to the unset value are worked out
    // here.
    if (!(f1(cpu) == zero)) continue;
    u32 best = kNoPort;
    f64 kept = 0;
    for (u32 j = 0; j < kSlots; ++j) {
      if (j == i) continue;
      if (call_from<self, at::Player_GetPlayerSlotType, 2>(cpu, {j}) == kEmptySlot) continue;
      // In team mode, team mates are left out, so a player is turned by an opponent's position
      // only.
      if (byte_at(cpu, kTeamMode) == 1) {
        const u32 tj = call_from<self, at::Player_GetTeam, 0>(cpu, {j});
        if (tj == call_from<self, at::Player_GetTeam, 1>(cpu, {i})) continue;
      }
      if (best == kNoPort) {
        best = j;
        kept = f26;
        continue;
      }
      f64 d = ppc::fsubs(single_at(cpu, x + 4 * i), single_at(cpu, x + 4 * j));
      if (d < zero) d = ppc::fneg(d);
      f26 = d;
      if (kept < f26) {
        best = j;
        kept = f26;
      }
    }
    // Stands when there is no other player to compare with, for example with a single occupied
    // slot.
    f64 facing = right;
    if (best != kNoPort) {
      // The difference is the other player's x minus this one's, so below the low threshold the
      // other stands to the left and above the high one to the right.
      const f64 d = ppc::fsubs(single_at(cpu, x + 4 * best), single_at(cpu, x + 4 * i));
      if (d < lo) {
        facing = left;
      } else if (!(d > hi)) {
        call_from<self, at::Player_GetFacingDirection, 1>(cpu, {best});
        // Between the thresholds the player takes the facing opposite to the other's. Slots are
        // settled in order: if slots 0 and 1 are both open and refer to each other, slot 0 sees an
        // unset facing and turns right, then slot 1 sees right and turns left.
        if (f1(cpu) == right) {
          facing = left;
        } else {
          call_from<self, at::Player_GetFacingDirection, 2>(cpu, {best});
          facing = right;
        }
      }
    }
    cpu.regs.gpr[3] = i;
    set_fpr(cpu.regs, 1, facing);
    call_from<self, at::Player_SetFacingDirection>(cpu);
  }
}

void fn_8016E124(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  constexpr u32 self = at::fn_8016E124;
  const u32 list = cpu.regs.gpr[1] + 8;
  for (u32 k = 0; k < kListWords; ++k) rt::write32(cpu, list + 4 * k, kNoPort);
  u32 n = 0;
  for (u32 j = 0; j < kSlots; ++j) {
    if (call_from<self, at::Player_GetPlayerSlotType, 0>(cpu, {j}) == kEmptySlot) continue;
    if (call_from<self, at::Player_GetPlayerCharacter>(cpu, {j}) != kCopyKind) continue;
    const u32 c = sext8(call_from<self, at::Player_GetCostumeId>(cpu, {j}));
    bool listed = false;
    for (u32 k = 0; k < n; ++k) listed = listed || rt::read32(cpu, list + 4 * k) == c;
    // Each costume is listed once, so two fighters of kCopyKind in costume 2 do not cause the
    // calls below to be made twice.
    if (!listed) rt::write32(cpu, list + 4 * n++, c);
  }
  // Without a fighter of kCopyKind there is nothing to prepare, and the second pass is skipped.
  if (n == 0) return;
  for (u32 j = 0; j < kSlots; ++j) {
    if (call_from<self, at::Player_GetPlayerSlotType, 1>(cpu, {j}) == kEmptySlot) continue;
    for (u32 sub = 0; sub < 2; ++sub) {
      const u32 v = call_from<self, at::Player_80032610>(cpu, {j, sub}) & 0xFF;
      // Sub 1 is asked for as well as sub 0, so a slot can contribute two characters; kNoSub marks
      // none, and kCopyKind itself needs no copy data.
      if (v == kCopyKind || v == kNoSub) continue;
      // Each character is paired with every listed costume: costumes 0 and 2 give two calls for
      // each character found.
      for (u32 k = 0; k < n; ++k) call_from<self, at::Player_80031DA8>(cpu, {sext8(v), rt::read32(cpu, list + 4 * k)});
    }
  }
}

void fn_8016E2BC(Cpu& cpu) {
  // The ordinary match overrides nothing, so the hook is empty.
  place_players(cpu, [](Cpu&, u32) {});
}

// Shared with the playback variant, whose code overrides a slot's start
// position once the slot's own is stored.
void place_players(Cpu& cpu, TeamsFlagSite teams_flag) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  constexpr u32 self = at::fn_8016E2BC;
  call_from<self, at::Player_80036DA4>(cpu);
  const f64 zero = single_at(cpu, kUnsetFacing);
  const f64 left = single_at(cpu, kFacingLeft);
  const f64 right = single_at(cpu, kFacingRight);
  // This branch returns early, so neither fn_8016DEEC nor fn_8016E124 runs for it, and slot 0's
  // facing comes from its spawn point alone.
  if (byte_at(cpu, kC + mc::goal_mode) == 1) {
    const u32 v = cpu.regs.gpr[1] + 0x24;
    call_from<self, at::Stage_80224E64, 0>(cpu, {spawn_point_of(cpu, 0), v});
    call_from<self, at::Player_GetFacingDirection, 0>(cpu, {0});
    if (f1(cpu) == zero) face_from_spawn<self, 0>(cpu, 0, v, zero, right, left);
    call_from<self, at::Player_80032768, 0>(cpu, {0, v});
    indicator_step<self, 0, 0, true>(cpu, 0);
    u32 c = sext8(call_from<self, at::Player_GetCostumeId, 0>(cpu, {0}));
    u32 k = sext8(call_from<self, at::Player_GetPlayerCharacter, 0>(cpu, {0}));
    call_from<self, at::fn_80169C54>(cpu, {k, c});
    c = sext8(call_from<self, at::Player_GetCostumeId, 1>(cpu, {0}));
    k = sext8(call_from<self, at::Player_GetPlayerCharacter, 1>(cpu, {0}));
    call_from<self, at::fn_80169F50>(cpu, {k, c});
    return;
  }
  // Has to come before the loop, because it compares the spawn points of all players; the loop
  // then uses face_from_spawn only for a facing that is still unset.
  call_from<self, at::fn_8016DEEC>(cpu);
  const u32 v = cpu.regs.gpr[1] + 0x18;
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType, 1>(cpu, {i}) == kEmptySlot) continue;
    call_from<self, at::Stage_80224E64, 1>(cpu, {spawn_point_of(cpu, i), v});
    call_from<self, at::Player_GetFacingDirection, 1>(cpu, {i});
    if (f1(cpu) == zero) face_from_spawn<self, 1>(cpu, i, v, zero, right, left);
    call_from<self, at::Player_80032768, 1>(cpu, {i, v});
    // Called between storing the slot's position and the indicator step, so an override is not
    // overwritten by the slot's own spawn point.
    teams_flag(cpu, i);
    indicator_step<self, 1, 2, true>(cpu, i);
  }
  call_from<self, at::fn_8016E124>(cpu);
}

void gm_8016EDDC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  constexpr u32 self = at::gm_8016EDDC;
  const u32 i = cpu.regs.gpr[3];
  const u32 e = cpu.regs.gpr[4];
  // Both arguments have been read by now, so r3 can take the refusal result that the early return
  // leaves in place.
  cpu.regs.gpr[3] = 0;
  if (byte_at(cpu, kC + mc::goal_mode) != 0) return;
  if (call_from<self, at::Player_GetPlayerSlotType, 0>(cpu, {i}) != kEmptySlot) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // A slot must be marked empty and also have no entity left before a player can join in it.
  if (call_from<self, at::Player_GetEntity>(cpu, {i}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::Player_80036D24>(cpu, {i});
  call_from<self, at::fn_8016D8AC>(cpu, {i, e});
  const u32 v = cpu.regs.gpr[1] + 16;
  call_from<self, at::Stage_80224E64>(cpu, {spawn_point_of(cpu, i), v});
  call_from<self, at::Player_GetFacingDirection>(cpu, {i});
  // Only the spawn point decides the facing of a late joiner; the other players' positions are not
  // compared.
  if (f1(cpu) == 0.0) face_from_spawn<self, rt::kSoleSite>(cpu, i, v, 0.0, 1.0, -1.0);
  call_from<self, at::Player_80032768>(cpu, {i, v});
  indicator_step<self, rt::kSoleSite, 1, false>(cpu, i);
  // Goes through all slots again, since the copy lists depend on every character and costume in
  // the match.
  call_from<self, at::fn_8016E124>(cpu);
  call_from<self, at::Player_80031848>(cpu, {i});
  call_from<self, at::ifStatus_802F6508>(cpu, {i});
  call_from<self, at::un_802FD28C>(cpu, {i});
  cpu.regs.gpr[3] = 1;
}

void fn_8016EF98(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016EF98>(cpu);
  constexpr u32 self = at::fn_8016EF98;
  const u32 i = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = 0;
  if (byte_at(cpu, kC + mc::goal_mode) != 0) return;
  if (call_from<self, at::Player_GetEntity>(cpu, {i}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ifStatus_802F6788>(cpu, {i & 0xFF});
  call_from<self, at::Player_80031EBC>(cpu, {i});
  // Marking the slot empty makes the loops here pass over it and meets the first condition for
  // gm_8016EDDC to fill it again.
  call_from<self, at::Player_SetSlottype>(cpu, {i, kEmptySlot});
  cpu.regs.gpr[3] = 1;
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
