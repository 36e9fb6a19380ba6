#pragma once
// HudMessage: one of the eight records of the match message table, the
// message on screen, its model, its proc, the two sounds with the frames they
// play from, and the hooks called at its start and end.
#include "base/ints.h"

namespace korv::game::hud_message {

constexpr u32 kSize = 40;
constexpr u32 kKinds = 8;
constexpr u32 gobj = 0;
constexpr u32 aux = 4;
constexpr u32 proc = 8;             // per-frame proc, from the table's data
constexpr u32 fallback_sound = 12;  // s32
constexpr u32 sound_a_frame = 16;   // u8
constexpr u32 sound_b_frame = 17;   // u8
constexpr u32 flags = 18;           // u8, the masks below
constexpr u32 model = 20;           // HudModelSet of the kind
constexpr u32 on_start = 24;
constexpr u32 on_end = 28;
constexpr u32 sound_a = 32;  // s32, -1 for none
constexpr u32 sound_b = 36;  // s32

constexpr u8 kSoundAPlayed = 0x80;
constexpr u8 kSoundBPlayed = 0x40;
constexpr u8 kStarted = 0x20;

}  // namespace korv::game::hud_message
