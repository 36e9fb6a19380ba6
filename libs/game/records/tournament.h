#pragma once
// The tournament's lasting records: TournamentData (the state of one
// tournament, with its 64 entrants and the four seats of the match to be
// played), the bracket node table (64 BracketNode of a 44-byte head and four
// BracketSlot) and the 40-byte bracket layout entries they are loaded from.
// One field per line, ascending offset.
#include "base/ints.h"

namespace korv::game::tournament {

// TournamentData, the guest global gm_804771C4 (gm_GetTournamentData).
namespace data {
constexpr u32 address = 0x804771C4;
constexpr u32 kSize = 1396;
constexpr u32 state = 0x000;             // u32, state word of the tournament scenes
constexpr u32 option_rows = 0x004;       // u32[6], the set-up's option row r at +4r (row 0 is `kind`)
constexpr u32 kind = 0x004;              // u32, 0 bracket tournament, 1 or 2 the alternate variants
constexpr u32 fixed_count = 0x008;       // u32, option row 1
constexpr u32 size_index = 0x00C;        // u32, bracket layout index (option row 2)
constexpr u32 humans = 0x010;            // u32, option row 3; the tie rule of kinds 1 and 2
constexpr u32 stage_rule = 0x014;        // u32, option row 4
constexpr u32 cpu_level = 0x018;         // u32, option row 5; 0 = a random level per CPU
constexpr u32 w1c = 0x01C;               // u32, nonzero: the text canvas takes its caller's camera
constexpr u32 w20 = 0x020;               // u32, busy while a set-up sub-screen owns the input
constexpr u32 w24 = 0x024;               // u32, matches prepared so far
constexpr u32 stage = 0x028;             // u32, stage of the next match
constexpr u32 rebuild = 0x02C;           // u8, the bracket is rebuilt on the next display
constexpr u32 result_played = 0x02D;     // u8, 1: the next result is the match really played, else drawn
constexpr u32 entrant_count = 0x02E;     // u8
constexpr u32 human_count = 0x02F;       // u8, entrants below it are human
constexpr u32 players_in_match = 0x030;  // u8, used slots of the match to be played
constexpr u32 handicap_option = 0x031;   // u8, the set-up screen's handicap option
constexpr u32 stage_settled = 0x032;     // u8, 1: the kept stage of stage rules 0 and 2 is settled
constexpr u32 b33 = 0x033;               // u8, round of the match; 5 the final, 6 none left
constexpr u32 b34 = 0x034;               // u8, round of the previous match
constexpr u32 entrants = 0x036;          // TournamentEntrant[64]
constexpr u32 seats = 0x4B6;             // TournamentSeat[4]
constexpr u32 text_4e0 = 0x4E0;          // u32, TUL_Text
constexpr u32 text_4e4 = 0x4E4;          // u32, TUL_Text
constexpr u32 row_label_texts = 0x4E8;   // u32[6], TUL_Text of option row r's label
constexpr u32 row_value_texts = 0x500;   // u32[6], TUL_Text of option row r's value
constexpr u32 texts = 0x518;             // u32[], TUL_Text of the name labels
constexpr u32 kEntrants = 64;
constexpr u32 kSeats = 4;
constexpr u32 kOptionRows = 6;
}  // namespace data

// TournamentEntrant, 18 bytes at data::entrants + 18·i.
namespace entrant {
constexpr u32 kSize = 18;
constexpr u32 present = 0x00;                // u8, 1 when the entrant takes part
constexpr u32 slot_type = 0x01;              // u8, 0 human, 1 CPU, 3 none
constexpr u32 cpu_level = 0x02;              // u8, 1..9
constexpr u32 handicap = 0x03;               // u8
constexpr u32 character = 0x04;              // u8, select id 0..24
constexpr u32 character_copy = 0x05;         // u8, kept while the fighter choice is open
constexpr u32 random_character = 0x06;       // u8
constexpr u32 random_character_copy = 0x07;  // u8
constexpr u32 costume = 0x08;                // u8
constexpr u32 costume_copy = 0x09;           // u8
constexpr u32 name_id = 0x0A;                // u16
constexpr u32 name_id_copy = 0x0C;           // u16, kept while a name choice is open
constexpr u32 index = 0x0E;                  // u8, its place in the running order of the plates
constexpr u32 index_copy = 0x0F;             // u8, taken when an alternate-variant tournament starts
constexpr u32 b10 = 0x10;                    // u8, cleared when an alternate-variant tournament starts
}  // namespace entrant

// TournamentSeat, 10 bytes at data::seats + 10·p: the players of the match
// about to be played.
namespace seat {
constexpr u32 kSize = 10;
constexpr u32 used = 0x0;              // u8
constexpr u32 entrant = 0x1;           // u8
constexpr u32 slot_type = 0x2;         // u8, 0 human, 1 CPU, 3 none
constexpr u32 character = 0x3;         // u8, select id
constexpr u32 random_character = 0x4;  // u8
constexpr u32 costume = 0x5;           // u8
constexpr u32 cpu_level = 0x6;         // u8
constexpr u32 handicap = 0x7;          // u8
constexpr u32 name_id = 0x8;           // u16
}  // namespace seat

// Name ids of entrants and seats.
namespace name_id {
constexpr u32 last_saved = 799;
constexpr u32 numbered_a = 800;  // 800 + n
constexpr u32 numbered_b = 900;  // 900 + n
constexpr u32 none = 999;
}  // namespace name_id

// Slot types of entrants, seats and slots.
constexpr u8 kHumanSlot = 0;
constexpr u8 kCpuSlot = 1;
constexpr u8 kNoSlot = 3;  // an empty slot, seat or entrant

// The bracket node table lbl_80473AB8: 64 BracketNode.
namespace node {
constexpr u32 table = 0x80473AB8;
constexpr u32 kCount = 64;
constexpr u32 kSize = 220;
constexpr u32 active = 0x00;         // u8
constexpr u32 pending = 0x01;        // u8, nonzero while the match is to be played
constexpr u32 flip = 0x02;           // u8, nonzero: the slots' ends on the top edge
constexpr u32 kind = 0x03;           // u8, connector kind 0..3
constexpr u32 variant = 0x04;        // u8, shape of a kind-0 connector
constexpr u32 next_node = 0x05;      // u8, node the winner advances to
constexpr u32 next_slot = 0x06;      // u8, its slot there
constexpr u32 x = 0x0C;              // s32
constexpr u32 y = 0x10;              // s32, grows downwards
constexpr u32 width = 0x14;          // s32
constexpr u32 height = 0x18;         // s32, 0 = no box
constexpr u32 thickness = 0x1C;      // f32
constexpr u32 colour = 0x20;         // u8[4], highlight colour; byte 1 is the highlight switch
constexpr u32 highlight_off = 0x21;  // u8, colour[1]: the highlight is drawn while it is 0
constexpr u32 b24 = 0x24;            // u8[4]
constexpr u32 b28 = 0x28;            // u8
constexpr u32 slots = 0x2C;          // BracketSlot[4]
constexpr u32 kSlots = 4;
constexpr u32 at(u32 i) { return table + kSize * i; }
}  // namespace node

// BracketSlot, 44 bytes at node::slots + 44·j.
namespace slot {
constexpr u32 kSize = 44;
constexpr u32 plate = 0x00;      // u32, TUL_GObj of the entrant's plate
constexpr u32 used = 0x04;       // u8
constexpr u32 shifted = 0x06;    // u8, a lowered slot of the 6-, 12-, 24- and 48-entrant layouts
constexpr u32 home_x = 0x08;     // s32
constexpr u32 home_y = 0x0C;     // s32
constexpr u32 target_x = 0x10;   // s32
constexpr u32 target_y = 0x14;   // s32
constexpr u32 pos_x = 0x18;      // s32
constexpr u32 pos_y = 0x1C;      // s32
constexpr u32 lost = 0x20;       // u8, nonzero: out of the node's match
constexpr u32 character = 0x21;  // u8
constexpr u32 slot_type = 0x22;  // u8
constexpr u32 costume = 0x23;    // u8
constexpr u32 entrant = 0x24;    // u8
constexpr u32 cpu_level = 0x25;  // u8
constexpr u32 handicap = 0x26;   // u8
constexpr u32 name_id = 0x28;    // u16
constexpr u32 at(u32 node_address, u32 j) { return node_address + node::slots + kSize * j; }
}  // namespace slot

// BracketLayoutEntry, 40 bytes of the bracket layout archive.
namespace layout_entry {
constexpr u32 kSize = 40;
constexpr u32 head_bytes = 0;  // u8[7]: active, pending, flip, kind, variant, next_node, next_slot
constexpr u32 kHeadBytes = 7;
constexpr u32 x = 8;         // s32
constexpr u32 width = 12;    // s32
constexpr u32 y = 16;        // s32
constexpr u32 height = 20;   // s32
constexpr u32 colours = 24;  // u8[8]: colour and b24 bytes alternating
constexpr u32 b28 = 32;      // u8
constexpr u32 used = 33;     // u8[4], used of slots 0..3
}  // namespace layout_entry

// The three layout arrays (lbl_804771B8) and the node count per layout
// index (lbl_803D9D20 + 0x20).
constexpr u32 kLayoutArrays = 0x804771B8;
constexpr u32 kNodeCounts = 0x803D9D40;
constexpr u32 kEntrantCounts = 0x803D9D20;

}  // namespace korv::game::tournament
