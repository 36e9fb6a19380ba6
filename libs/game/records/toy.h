#pragma once
// The trophy unit's state: its fixed globals, its small-data words and the
// seven records the trophy scene allocates afresh on every entry. One field
// per line, ascending offset or address.
#include "base/ints.h"

namespace korv::game::toy {

// Fixed globals, reached from one base register in the guest code.
constexpr u32 globals_base = 0x804A26B8;
constexpr u32 _Toy_804A26B8 = 0x804A26B8;  // 3 x f32, interest-point step while the free view closes
constexpr u32 _Toy_devtext_buf_804A26C4 = 0x804A26C4;  // 140 chars, developer info window
constexpr u32 _Toy_devtext_buf_804A2750 = 0x804A2750;  // 252 chars, developer trophy list window
constexpr u32 Toy_804A284C = 0x804A284C;  // 604 bytes, working copy of the trophy state
constexpr u32 Toy_804A2AA8 = 0x804A2AA8;  // 20 bytes, display record of the shown trophy

constexpr u32 trophy_count = 293;

// Toy_804A284C: the working copy of the trophy state and the scene's remembered values.
namespace state {
constexpr u32 init_mark = 0x000;  // u8, 1 after the mode's init, 2 before a category unlock
constexpr u32 sort_column = 0x001;  // s8, 0..2
constexpr u32 reverse_order = 0x002;  // s8
constexpr u32 byte_3 = 0x003;  // u8
constexpr u32 exit_request = 0x004;  // u8, 1 = leave the scene on the next frame
constexpr u32 category_flags = 0x006;  // u16
constexpr u32 category_flags_2 = 0x008;  // u16, ORed with +6 when read
constexpr u32 trophy_states = 0x00A;  // u16[293]
constexpr u32 cleared_bytes = 602;  // what the mode's init clears
constexpr u32 list_position = 0x254;  // s16, remembered position in the id list
constexpr u32 trophy_id = 0x256;  // s16, remembered trophy id
constexpr u32 owned_count = 0x258;  // s16, distinct trophies owned
}  // namespace state

// Toy_804A2AA8: the display record of the shown trophy.
namespace display {
constexpr u32 model_gobj = 0x00;  // u32, 0 = no model shown
constexpr u32 base_slot_0 = 0x04;  // u32, base joint
constexpr u32 base_slot_1 = 0x08;  // u32, base joint
constexpr u32 trophy_id = 0x0C;  // s16
constexpr u32 first_slot = 0x0E;  // u8, which base slot comes first
constexpr u32 transition_frames = 0x0F;  // u8, 10 when a base transition starts
constexpr u32 base_state = 0x10;  // u8, 1 or 2
constexpr u32 requested_base_state = 0x11;  // u8
}  // namespace display

// Small-data words (r13 = 0x804DB6A0).
namespace sbss {
constexpr u32 _Toy_sbss_804D6E50 = 0x804D6E50;  // u8, developer flag l (held at entry)
constexpr u32 _Toy_sbss_804D6E54 = 0x804D6E54;  // u32, not 0 = the fog callback sets its fog; Y flips it in the free viewer
constexpr u32 _Toy_sbss_804D6E58 = 0x804D6E58;  // u32, free-viewing display toggle
constexpr u32 _Toy_sbss_804D6E5C = 0x804D6E5C;  // u32, developer list record
constexpr u32 _Toy_sbss_804D6E60 = 0x804D6E60;  // s32, selector of the second viewer proc
constexpr u32 _Toy_sbss_804D6E64 = 0x804D6E64;  // u32, trophy table
constexpr u32 _Toy_sbss_804D6E68 = 0x804D6E68;  // u32, viewer record
constexpr u32 _Toy_sbss_804D6E6C = 0x804D6E6C;  // u32, marker record
constexpr u32 _Toy_sbss_804D6E70 = 0x804D6E70;  // u32, text canvas of the second camera
constexpr u32 _Toy_sbss_804D6E74 = 0x804D6E74;  // u32, first text canvas of the text camera
constexpr u32 _Toy_sbss_804D6E78 = 0x804D6E78;  // u32, second text canvas of the text camera
constexpr u32 _Toy_sbss_804D6E7C = 0x804D6E7C;  // u32, third text canvas of the text camera
constexpr u32 _Toy_sbss_804D6E80 = 0x804D6E80;  // f32, camera top kept when a close view opens
constexpr u32 _Toy_sbss_804D6E84 = 0x804D6E84;  // f32, camera bottom
constexpr u32 _Toy_sbss_804D6E88 = 0x804D6E88;  // f32, camera right
constexpr u32 _Toy_sbss_804D6E8C = 0x804D6E8C;  // f32, camera left
constexpr u32 _Toy_sbss_804D6E90 = 0x804D6E90;  // f32, distance step of the closing transition
constexpr u32 _Toy_sbss_804D6E94 = 0x804D6E94;  // f32, pitch step of the closing transition
constexpr u32 _Toy_sbss_804D6E98 = 0x804D6E98;  // u32, developer trophy list window
constexpr u32 _Toy_sbss_804D6E9C = 0x804D6E9C;  // u32, developer info window, 0 = none
constexpr u32 _Toy_sbss_804D6EA0 = 0x804D6EA0;  // u8, developer list switch (exactly 1 runs the list)
constexpr u32 _Toy_sbss_804D6EA1 = 0x804D6EA1;  // u8
constexpr u32 _Toy_sbss_804D6EA2 = 0x804D6EA2;  // u8, developer flag z (held at entry)
constexpr u32 _Toy_sbss_804D6EA4 = 0x804D6EA4;  // u32, second data archive symbol 1: override table
constexpr u32 _Toy_sbss_804D6EA8 = 0x804D6EA8;  // u32, second data archive symbol 2: trophy file records
constexpr u32 Toy_sbss_804D6EAC = 0x804D6EAC;  // u32, data archive symbol
constexpr u32 Toy_sbss_804D6EB0 = 0x804D6EB0;  // u32, data archive symbol
constexpr u32 _Toy_sbss_804D6EB4 = 0x804D6EB4;  // u32, exclusion list (s16 ids ended by -1)
constexpr u32 _Toy_sbss_804D6EB8 = 0x804D6EB8;  // u32, text index list
constexpr u32 _Toy_sbss_804D6EBC = 0x804D6EBC;  // u32, data archive symbol
constexpr u32 _Toy_sbss_804D6EC0 = 0x804D6EC0;  // u32, trophy record table A
constexpr u32 _Toy_sbss_804D6EC4 = 0x804D6EC4;  // u32, trophy record table B
constexpr u32 Toy_sbss_804D6EC8 = 0x804D6EC8;  // u32, base-model archive
constexpr u32 _Toy_sbss_804D6ECC = 0x804D6ECC;  // u32, second trophy data archive, 0 = not loaded
constexpr u32 _Toy_sbss_804D6ED0 = 0x804D6ED0;  // u32, trophy data archive, 0 = not loaded
constexpr u32 Toy_sbss_804D6ED4 = 0x804D6ED4;  // u32, light record
constexpr u32 Toy_sbss_804D6ED8 = 0x804D6ED8;  // u32, scene record
constexpr u32 Toy_sbss_804D6EDC = 0x804D6EDC;  // u32, id list
constexpr u32 Toy_sbss_804D6EE0 = 0x804D6EE0;  // u32, trophy ring
}  // namespace sbss

// The seven scene records, in the order the scene entry allocates them.
constexpr u32 viewer_record_size = 100;
constexpr u32 scene_record_size = 92;
constexpr u32 light_record_size = 228;
constexpr u32 id_list_size = 586;
constexpr u32 trophy_table_size = 1758;
constexpr u32 trophy_ring_size = 344;
constexpr u32 marker_record_size = 8;

namespace viewer {
constexpr u32 camera_gobj_0 = 0x00;  // u32, render-pass mask rewritten by the views
constexpr u32 camera_gobj_1 = 0x04;  // u32, likewise
constexpr u32 viewer_gobj = 0x08;  // u32, runs the viewer proc; its object is the camera
constexpr u32 camera_gobj_2 = 0x0C;  // u32, render-pass mask rewritten by the views
constexpr u32 gobj_16 = 0x10;  // u32
constexpr u32 gobj_20 = 0x14;  // u32
constexpr u32 pitch = 0x18;  // f32, rotation about x
constexpr u32 yaw = 0x1C;  // f32, rotation about y
constexpr u32 distance = 0x20;  // f32
constexpr u32 spin_speed = 0x24;  // f32, added to the yaw while browsing
constexpr u32 float_40 = 0x28;  // f32
constexpr u32 float_44 = 0x2C;  // f32
constexpr u32 stick_x = 0x30;  // f32, main stick after the dead zone
constexpr u32 stick_y = 0x34;  // f32
constexpr u32 prev_stick_x = 0x38;  // f32
constexpr u32 prev_stick_y = 0x3C;  // f32
constexpr u32 cstick_x = 0x40;  // f32, second stick after the dead zone
constexpr u32 cstick_y = 0x44;  // f32
constexpr u32 prev_cstick_x = 0x48;  // f32
constexpr u32 prev_cstick_y = 0x4C;  // f32
constexpr u32 pan_x = 0x50;  // f32, this frame's pan steps, handed to the orbit
constexpr u32 pan_y = 0x54;  // f32
constexpr u32 browse_idle = 0x58;  // s32
constexpr u32 free_idle = 0x5C;  // s32, also the transitions' frame counter
constexpr u32 input_hold_off = 0x60;  // u8, frames in which input is ignored
constexpr u32 state = 0x61;  // s8, 0..3
}  // namespace viewer

namespace scene {
constexpr u32 word_0 = 0x00;  // u32
constexpr u32 scene_model_gobj = 0x04;  // u32, light-set dependent model
constexpr u32 sprite_gobj = 0x08;  // u32, three sprites
constexpr u32 flagged_gobj = 0x0C;  // u32, its display objects take flag word 9 or 8
constexpr u32 shown_joint = 0x30;  // u32, shown or hidden per trophy
constexpr u32 scene_archive = 0x50;  // u32, 0 = not loaded
constexpr u32 sprite_archive = 0x54;  // u32, 0 = not loaded
}  // namespace scene

namespace lights {
constexpr u32 light_gobj = 0x00;  // u32
constexpr u32 light_set_gobj = 0x04;  // u32, its object is the first light of the chain
constexpr u32 fog_gobj = 0x08;  // u32
constexpr u32 archive = 0x0C;  // u32
constexpr u32 light_set = 0x10;  // s32, 0..5
constexpr u32 pitch = 0x14;  // f32, copy of the viewer's
constexpr u32 yaw = 0x18;  // f32, copy of the viewer's
constexpr u32 base_positions = 0x1C;  // 8 x (3 x f32)
constexpr u32 base_interests = 0x7C;  // 8 x (3 x f32)
constexpr u32 follows_animation = 0xDC;  // u8[8]
constexpr u32 count = 8;
}  // namespace lights

// Trophy table: 293 rows of three s16 ids, one column per sort order.
constexpr u32 trophy_table_row = 6;

namespace ring {
constexpr u32 nodes = 0x000;  // 13 x 24-byte nodes
constexpr u32 node_count = 13;
constexpr u32 node_size = 24;
constexpr u32 before = 0x138;  // u32, first node of the window
constexpr u32 after = 0x13C;  // u32, last node of the window
constexpr u32 current = 0x140;  // u32
constexpr u32 texts = 0x144;  // u32[4]
constexpr u32 position = 0x154;  // s16, position in the id list
constexpr u32 window_size = 0x157;  // u8, at most 3
}  // namespace ring

namespace ring_node {
constexpr u32 prev = 0x00;  // u32
constexpr u32 next = 0x04;  // u32
constexpr u32 file_name = 0x08;  // u32, trophy file record + 4
constexpr u32 root_name = 0x0C;  // u32, trophy file record + 36
constexpr u32 trophy_id = 0x10;  // s16
constexpr u32 archive = 0x14;  // u32, 0 = none
}  // namespace ring_node

namespace marker {
constexpr u32 gobj = 0x0;  // u32
constexpr u32 flag = 0x4;  // u8, 0 while the free view is panned
}  // namespace marker

namespace dev_list {
constexpr u32 size = 24;
constexpr u32 gobj = 0x0;  // u32
constexpr u32 row = 0x4;  // u8, 0..8
constexpr u32 input_delay = 0x5;  // u8
constexpr u32 give_counts = 0x6;  // s16[9], trophies to give per category
}  // namespace dev_list

// Trophy data of the disc's archives.
namespace trophy_record {
constexpr u32 size = 36;  // tables end with a record whose first word is -1
constexpr u32 id = 0x00;  // s32
constexpr u32 word_4 = 0x04;  // s32
constexpr u32 params = 0x08;  // 6 x f32
constexpr u32 byte_32 = 0x20;  // u8
constexpr u32 byte_33 = 0x21;  // u8
}  // namespace trophy_record

namespace file_record {
constexpr u32 size = 84;
constexpr u32 id = 0x00;
constexpr u32 file_name = 0x04;  // text
constexpr u32 root_name = 0x24;  // text
}  // namespace file_record

}  // namespace korv::game::toy
