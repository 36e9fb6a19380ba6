#pragma once
// The easy intro's records: its 32-byte enter record (the scene keeps a copy
// that every part of the unit reads), its work record and its costume-copy
// record, which lie back to back in guest memory.
#include "base/ints.h"

namespace korv::game {

// IntroEasyEnterData (36-byte guest object; the scene copies 32 bytes in).
namespace intro_easy_enter {
constexpr u32 variant = 0x00;     // u32: 0..2 two teams, 3 message, 4 team B as costume copies
constexpr u32 file_index = 0x04;  // u32: the first data file; the message index in variant 3
constexpr u32 rumble_port = 0x08;  // s8
constexpr u32 saved_name = 0x09;   // u8: team A's leading fighter's saved name, kNoName = none
constexpr u32 number = 0x0A;       // u8: the number shown
constexpr u32 count_a = 0x0B;      // u8
constexpr u32 count_b = 0x0C;      // u8
constexpr u32 kinds_a = 0x0D;      // u8[3]
constexpr u32 kinds_b = 0x10;      // u8[3]
constexpr u32 costumes_a = 0x13;   // u8[3]
constexpr u32 costumes_b = 0x16;   // u8[3]
constexpr u32 flags_a = 0x19;      // u8[3]: values for Player_SetFlagsBit5
constexpr u32 flags_b = 0x1C;      // u8[3]
constexpr u32 kSize = 32;

constexpr u32 kTwoTeamsEnd = 3;  // variants below it show two teams
constexpr u32 kMessage = 3;
constexpr u32 kCostumeCopies = 4;
constexpr u32 kNoName = 120;
constexpr u32 kNoFighter = 33;
constexpr u32 kEndsAtOnce = 26;  // a team B kind in entry 0 or 1 that skips the scene
}  // namespace intro_easy_enter

// IntroEasyWork (64 bytes).
namespace intro_easy_work {
constexpr u32 done = 0x00;          // u32
constexpr u32 anchor_a = 0x04;      // team A's anchor joint
constexpr u32 anchor_b = 0x08;      // team B's anchor joint
constexpr u32 extra_1 = 0x0C;       // extra joints placed from frames 81 and 91
constexpr u32 extra_2 = 0x10;
constexpr u32 number_loop = 0x14;   // the number overlay's looping sub-joint
constexpr u32 number_once = 0x18;   // its one-shot sub-joint
constexpr u32 message = 0x1C;       // text object of variant 3
constexpr u32 labels_a = 0x20;      // u32[3] text objects
constexpr u32 labels_b = 0x2C;      // u32[3]
constexpr u32 frame = 0x38;         // u16
constexpr u32 loop_count = 0x3A;    // u16
constexpr u32 once_count = 0x3C;    // u16
constexpr u32 kSize = 64;
}  // namespace intro_easy_work

// IntroEasyCostumeWork (164 bytes).
namespace intro_easy_costume {
constexpr u32 colour_images = 0x00;  // 3 image descriptors of 24 bytes
constexpr u32 depth_images = 0x48;   // 3 image descriptors of 24 bytes
constexpr u32 sequence = 0x90;       // u8[10]: the copy that sprite k shows
constexpr u32 sprites = 0x9C;        // u32: the sprite GObj
constexpr u32 count = 0xA0;          // u8: copies, at most 3
constexpr u32 captured = 0xA1;       // u8
constexpr u32 kSize = 164;
constexpr u32 kImageSize = 24;
constexpr u32 kSprites = 10;
}  // namespace intro_easy_costume

}  // namespace korv::game
