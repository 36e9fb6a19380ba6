#pragma once
// gmCamera_VsCamUiState (88 bytes at 0x80479BC8): the camera mode's snapshot
// layer, its state, models and captured picture, and the memory-card survey
// and status texts that the layer and the card status scene share.
#include "base/ints.h"

namespace korv::game::camera_snapshot_ui {

constexpr u32 kRecord = 0x80479BC8;
constexpr u32 archive = 0x00;
constexpr u32 overlay = 0x04;        // root joint of the overlay model
constexpr u32 panel = 0x08;          // root joint of the panel model
constexpr u32 state = 0x0C;          // s32, 0..8
constexpr u32 capture_frames = 0x10; // s32
constexpr u32 overlay_on = 0x14;     // u32 switch
constexpr u32 cursor = 0x18;         // 0 yes, 1 no
constexpr u32 picture = 0x1C;
constexpr u32 blocks_needed = 0x20;  // s32
constexpr u32 slots = 0x24;          // two CamSlotStatus: slot A, slot B
constexpr u32 best_display = 0x44;   // s32
constexpr u32 slot_a_text = 0x48;
constexpr u32 slot_b_text = 0x4C;
constexpr u32 blocks_text = 0x50;
constexpr u32 canvas = 0x54;         // s32 text canvas index

// CamSlotStatus, 16 bytes per slot.
namespace slot {
constexpr u32 status = 0;        // s32: 0 ready, else the survey's failure code
constexpr u32 free_blocks = 4;   // s32
constexpr u32 free_entries = 8;  // s32
constexpr u32 display = 12;      // s32: kSlotBUsable .. kNoCard
constexpr u32 kSize = 16;
}  // namespace slot

// Display states of a slot.
constexpr u32 kSlotBUsable = 0;
constexpr u32 kSlotAUsable = 1;
constexpr u32 kTooFewBlocks = 2;
constexpr u32 kNoFreeEntry = 3;
constexpr u32 kCardError = 4;
constexpr u32 kNoCard = 5;

// The text data set all of the camera mode's card texts use.
constexpr u32 kTextSet = 3;

}  // namespace korv::game::camera_snapshot_ui
