#pragma once
// Item, the user data of an item's scheduler object (0xFCC bytes from the
// item pool), and the small records around it: the spawn descriptor, the
// per-kind event table, the state entry and the class counters. Field
// offsets by name, flag bits by byte and mask.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::item {

constexpr u32 kSize = 0xFCC;

constexpr u32 gobj = 0x004;  // ptr GObj, the item's own
constexpr u32 kind = 0x010;  // s32, 0..237
constexpr u32 item_class = 0x014;  // s32, 0..12
constexpr u32 spawn_flag = 0x018;  // u32, descriptor +0x10
constexpr u32 spawn_serial = 0x01C;  // u32
constexpr u32 team = 0x020;  // u8, 0xFF for none
constexpr u32 state = 0x024;  // s32, -1 for none
constexpr u32 anim_id = 0x028;  // s32, -1 for none
constexpr u32 facing = 0x02C;  // f32, +1 or -1
constexpr u32 facing_initial = 0x030;  // f32
constexpr u32 x034 = 0x034;  // f32, attrs +0x0C at spawn (the spin factor)
constexpr u32 scale = 0x038;  // f32, uniform model scale
constexpr u32 x03C = 0x03C;  // f32, the last hit-capsule size a command set
constexpr u32 vel = 0x040;  // Vec3
constexpr u32 pos = 0x04C;  // Vec3
constexpr u32 vel_env = 0x058;  // Vec3, environment velocity
constexpr u32 ground_vel = 0x064;  // Vec3, surface speed of the floor line
constexpr u32 vel_add = 0x070;  // Vec3, added with vel; also the push pass's
constexpr u32 x07C = 0x07C;  // Vec3
constexpr u32 x088 = 0x088;  // Vec3
constexpr u32 x094 = 0x094;  // Vec3
constexpr u32 x0A0 = 0x0A0;  // Vec3
constexpr u32 x0AC = 0x0AC;  // f32
constexpr u32 x0B0 = 0x0B0;  // f32
constexpr u32 x0B4 = 0x0B4;  // f32
constexpr u32 logic = 0x0B8;  // ptr ItemLogicTable
constexpr u32 state_table = 0x0BC;  // ptr ItemState array
constexpr u32 coll_mode = 0x0C0;  // u32, 0 or 1
constexpr u32 item_data = 0x0C4;  // ptr, the kind's record of the item data file
constexpr u32 model_joint_desc = 0x0C8;  // ptr, root joint descriptor, 0 = no model
constexpr u32 attrs = 0x0CC;  // ptr, common item attributes
constexpr u32 anim_entry = 0x0D0;  // ptr ItemAnimEntry
constexpr u32 joint_capsules = 0x0D4;  // kJointCapsuleSlots x kJointCapsuleSize
constexpr u32 joint_capsule_count = 0x374;  // s32
constexpr u32 coll = 0x378;  // CollData, 0x19C bytes
constexpr u32 owner_fighter_kind = 0x514;  // s32, -1 for none
constexpr u32 owner = 0x518;  // ptr GObj, 0 for none
constexpr u32 second_owner = 0x51C;  // ptr GObj, used while use_second_hold_point is set
constexpr u32 camera_box = 0x520;  // ptr, 0 for none
constexpr u32 anim_cmd_timer = 0x524;  // f32, the command-list state starts here
constexpr u32 anim_cmd_frame = 0x528;  // f32
constexpr u32 anim_cmds = 0x52C;  // ptr, command-list cursor, 0 for none
constexpr u32 anim_cmd_pos = 0x530;  // u32, command-list depth
constexpr u32 color_anim = 0x548;  // colour animation state
constexpr u32 x570 = 0x570;  // u32, index into the 8-byte records at it_804D6D04
constexpr u32 x5C8 = 0x5C8;  // u8
constexpr u32 x5C9 = 0x5C9;  // u8
constexpr u32 anim_frame = 0x5CC;  // f32
constexpr u32 anim_rate = 0x5D0;  // f32
constexpr u32 hitboxes = 0x5D4;  // kHitboxCount HitCapsule of kHitboxSize bytes
constexpr u32 hit_group = 0xAC4;  // u32
constexpr u32 hurtbox_count = 0xAC8;  // u8, at most kHurtboxCount
constexpr u32 hurtboxes = 0xACC;  // kHurtboxCount x kHurtboxSize
constexpr u32 xB54 = 0xB54;  // shape record (the stomp range, five f32)
constexpr u32 joint_sphere_count = 0xB68;  // u8, at most 2
constexpr u32 joint_spheres = 0xB6C;  // 2 x kJointSphereSize
constexpr u32 joint_table = 0xBBC;  // ptr, the model's joints in tree order
constexpr u32 effect_queue = 0xBC0;  // ptr, head of the deferred effect requests
constexpr u32 xBC4 = 0xBC4;  // 4 x u8
constexpr u32 xBC8 = 0xBC8;  // 4 x u8
constexpr u32 grab_offset = 0xBCC;  // 2 x f32
constexpr u32 grab_range = 0xBD4;  // 2 x f32
constexpr u32 push_box_base = 0xBDC;  // 4 x f32: top, bottom, left, right
constexpr u32 push_box = 0xBEC;  // 4 x f32: top, bottom, left, right
constexpr u32 xBFC = 0xBFC;  // 16 bytes
constexpr u32 xC0C = 0xC0C;  // 16 bytes
constexpr u32 xC1C = 0xC1C;  // 16 bytes
constexpr u32 recorded_contact_line = 0xC2C;  // s32, the line the rolling test compares with
constexpr u32 contact_line = 0xC30;  // s32
constexpr u32 dealt_damage = 0xC34;  // s32
constexpr u32 clank_kind = 0xC38;  // s32, -1 after the hit reset
constexpr u32 xC3C = 0xC3C;  // f32, first damage factor
constexpr u32 xC40 = 0xC40;  // f32, second damage factor
constexpr u32 xC44 = 0xC44;  // f32, source of xC40
constexpr u32 clank_damage = 0xC48;  // s32
constexpr u32 dealt_flag = 0xC4C;  // s32
constexpr u32 shield_hit = 0xC50;  // s32
constexpr u32 bounce_angle = 0xC54;  // f32 radians
constexpr u32 bounce_dir = 0xC58;  // Vec3, direction of a shield bounce
constexpr u32 last_attacker = 0xC64;  // ptr GObj
constexpr u32 reflect_side = 0xC68;  // f32, side of the reflecting contact
constexpr u32 damage_scale = 0xC6C;  // f32
constexpr u32 xC70 = 0xC70;  // f32, the reflector's second factor (damage_scale the first)
constexpr u32 hit_info = 0xC74;  // 26 bytes
constexpr u32 hit_info_size = 26;
constexpr u32 absorber = 0xC90;  // ptr GObj
constexpr u32 xC94 = 0xC94;  // u32
constexpr u32 damage_total = 0xC9C;  // s32, at most 999
constexpr u32 hit_damage_sum = 0xCA0;  // s32
constexpr u32 hit_damage_max = 0xCA4;  // s32
constexpr u32 hit_pause_damage = 0xCA8;  // s32
constexpr u32 xCAC = 0xCAC;  // s32, angle of the strongest hit taken
constexpr u32 fighter_slot = 0xCB0;  // u32, 6 for none
constexpr u32 xCB4 = 0xCB4;  // s32
constexpr u32 clank_dir = 0xCB8;  // f32
constexpr u32 hit_pause_frames = 0xCBC;  // f32
constexpr u32 hit_pause_fixed = 0xCC0;  // f32
constexpr u32 xCC4 = 0xCC4;  // u32
constexpr u32 hit_strength = 0xCC8;  // f32
constexpr u32 xCCC = 0xCCC;  // f32
constexpr u32 xCD0 = 0xCD0;  // f32
constexpr u32 clank_pos = 0xCD4;  // Vec3
constexpr u32 xCE0 = 0xCE0;  // Vec3, position of the attacking item
constexpr u32 owner_candidate = 0xCEC;  // ptr GObj
constexpr u32 second_owner_candidate = 0xCF0;  // ptr GObj
constexpr u32 last_hit_fighter = 0xCF4;  // ptr GObj, the fighter the item last hit
constexpr u32 detect_only_fighter = 0xCF8;  // ptr GObj, in a detection-only contact with the item
constexpr u32 hit_pending = 0xCFC;  // ptr GObj
constexpr u32 detected_fighter = 0xD00;  // ptr GObj
constexpr u32 last_detected_fighter = 0xD04;  // ptr GObj
constexpr u32 detect_ignore_mask = 0xD08;  // u8
constexpr u32 xD09 = 0xD09;  // u8
constexpr u32 hurt_mode = 0xD0C;  // s32, 2 = fighter hitboxes skip the item
constexpr u32 detected_dist = 0xD10;  // f32
constexpr u32 anim_cb = 0xD14;  // ptr fn
constexpr u32 phys_cb = 0xD18;  // ptr fn
constexpr u32 coll_cb = 0xD1C;  // ptr fn
constexpr u32 state_hooks = 0xD20;  // 5 x ptr fn, the first runs every unfrozen frame
constexpr u32 no_hit_callback = 0xD24;  // ptr fn
constexpr u32 hit_pause_enter_cb = 0xD28;  // ptr fn
constexpr u32 hit_pause_exit_cb = 0xD2C;  // ptr fn
constexpr u32 hit_pending_cb = 0xD30;  // ptr fn, runs while hit_pending is set
constexpr u32 detect_cb = 0xD34;  // ptr fn
constexpr u32 detect_fighter_cb = 0xD38;  // ptr fn
constexpr u32 spin_speed = 0xD3C;  // f32
constexpr u32 expiry_timer = 0xD40;  // f32
constexpr u32 life_timer = 0xD44;  // f32
constexpr u32 xD48 = 0xD48;  // f32, countdown start value
constexpr u32 uses_left = 0xD4C;  // s32
constexpr u32 floor_hits = 0xD50;  // u32
constexpr u32 break_counter = 0xD54;  // u32
constexpr u32 xD58 = 0xD58;  // s32
constexpr u32 landing_guard = 0xD5C;  // u32; nonzero lets the map library roll the item (2: the floor turned)
constexpr u32 destroy_reason = 0xD60;  // s32
constexpr u32 sfx_slot1 = 0xD64;  // s32 handle, -1 for none
constexpr u32 sfx_slot2 = 0xD68;  // s32 handle, -1 for none
constexpr u32 sfx_slot0 = 0xD6C;  // s32 handle, -1 for none
constexpr u32 sfx_pickup = 0xD70;  // s32
constexpr u32 sfx_throw = 0xD74;  // s32
constexpr u32 sfx_drop = 0xD78;  // s32
constexpr u32 sfx_destroy_0 = 0xD7C;  // s32
constexpr u32 sfx_destroy_1 = 0xD80;  // s32
constexpr u32 sfx_extra = 0xD84;  // s32
constexpr u32 attack_id = 0xD88;  // u32, the attack record starts here
constexpr u32 attack_instance = 0xD8C;  // u16
constexpr u32 hit_info_saved = 0xD90;  // 26 bytes; its first word is the attack kind word (low byte the kind)
constexpr u32 attack_source = 0xD94;  // 20 bytes inside hit_info_saved, the attack-source block
constexpr u32 second_attack_instance = 0xDA8;  // u16, the last halfword of hit_info_saved
constexpr u32 xDAA = 0xDAA;  // u8 flags
constexpr u32 xDAC = 0xDAC;  // u32, command variable
constexpr u32 xDB0 = 0xDB0;  // u32, command variable
constexpr u32 xDB4 = 0xDB4;  // u32, command variable
constexpr u32 xDBC = 0xDBC;  // u32, per-frame command flags
constexpr u32 push_flags = 0xDC0;  // u32: 0x1 pushed by a fighter, 0x2 by an item
constexpr u32 hold_part = 0xDC4;  // s32
constexpr u32 flags_dc8 = 0xDC8;  // u32, its bytes below
constexpr u32 holder_slots_mask = 0x0001E000;  // of flags_dc8: a bit per player slot that held the item
constexpr u32 holder_slots_shift = 13;
constexpr u32 spin_axis_mask = 0x00000180;  // of flags_dc8: two bits from the attributes
constexpr u32 spin_axis_shift = 7;
constexpr u32 xDD4 = 0xDD4;  // u32, kind-specific
constexpr u32 xDD8 = 0xDD8;  // u32, kind-specific
constexpr u32 xDEC = 0xDEC;  // f32, kind-specific
constexpr u32 xDF0 = 0xDF0;  // capsule of kind 158
constexpr u32 xE34 = 0xE34;  // u32, kind-specific

// Repeated members.
constexpr u32 kJointCapsuleSlots = 24;
constexpr u32 kJointCapsuleSize = 28;  // u32, joint at +4, 20-byte capsule at +8
constexpr u32 kHitboxCount = 4;
constexpr u32 kHitboxSize = 0x13C;
constexpr u32 kHurtboxCount = 2;
constexpr u32 kHurtboxSize = 0x44;
constexpr u32 kJointSphereSize = 40;

// Two-bit field in the top of +0xDCD: 0 no camera box, 1 type 0, 2 or 3 type 2.
constexpr u32 camera_box_mode_byte = 0xDCD;
constexpr u8 camera_box_mode_mask = 0xC0;

// Flag bits, one at a time as the guest code reads and writes them.
constexpr FlagBit use_second_hold_point{0xDC8, 0x80};
constexpr FlagBit owner_not_fighter{0xDC8, 0x40};
constexpr FlagBit state_change_kind_hooks{0xDC8, 0x20};
constexpr FlagBit pause_request_a{0xDC8, 0x10};
constexpr FlagBit pause_request_b{0xDC8, 0x08};
constexpr FlagBit release_request_a{0xDC8, 0x04};
constexpr FlagBit release_request_b{0xDC8, 0x02};
constexpr FlagBit pause_hold_a{0xDC8, 0x01};
constexpr FlagBit pause_hold_b{0xDC9, 0x80};
constexpr FlagBit frozen{0xDC9, 0x40};
constexpr FlagBit hit_pause_counting{0xDC9, 0x20};
constexpr FlagBit damaged_this_pause{0xDC9, 0x10};
constexpr FlagBit records_hit_pause_damage{0xDC9, 0x08};
constexpr FlagBit use_fixed_hit_pause{0xDC9, 0x04};
constexpr FlagBit owned_by_fighter{0xDC9, 0x02};
constexpr FlagBit held{0xDCA, 0x10};
constexpr FlagBit speed_damage{0xDCA, 0x08};
constexpr FlagBit grabbable{0xDCA, 0x04};
constexpr FlagBit state_change_capsules{0xDCA, 0x02};
constexpr FlagBit turn_to_facing{0xDCB, 0x40};
constexpr FlagBit push_enabled{0xDCB, 0x20};
constexpr FlagBit push_done{0xDCB, 0x10};
constexpr FlagBit push_from_fighters{0xDCB, 0x08};
constexpr FlagBit push_from_items{0xDCB, 0x04};
constexpr FlagBit push_from_class3{0xDCB, 0x02};
constexpr FlagBit ground_event_done{0xDCB, 0x01};  // also the map library's rolling bit
constexpr FlagBit no_damage_rescale{0xDCC, 0x80};
constexpr FlagBit no_takeover{0xDCC, 0x40};
constexpr FlagBit keeps_owner{0xDCC, 0x20};
constexpr FlagBit blast_check{0xDCC, 0x10};
constexpr u32 blast_sides_byte = 0xDCC;  // mask 0x0F: 0x08 right, 0x04 left, 0x01 top, 0x02 bottom
constexpr FlagBit no_hold_sounds{0xDCD, 0x20};
constexpr FlagBit skips_ground_check{0xDCD, 0x10};
constexpr FlagBit detect_option_a{0xDCD, 0x04};
constexpr FlagBit detect_option_b{0xDCD, 0x02};
constexpr FlagBit same_owner_interacts{0xDCD, 0x01};
constexpr FlagBit hit_by_a{0xDCE, 0x80};
constexpr FlagBit hit_by_b{0xDCE, 0x40};
constexpr FlagBit xDCE_20{0xDCE, 0x20};
constexpr FlagBit contact_line_allowed{0xDCE, 0x10};
constexpr FlagBit skips_bounce_angle{0xDCE, 0x08};
constexpr FlagBit bounce_reaction{0xDCE, 0x04};
constexpr FlagBit has_no_hit_callback{0xDCE, 0x02};
constexpr FlagBit ecb_follows{0xDCE, 0x01};  // the ECB turns with the model joint
constexpr FlagBit no_contact_effect{0xDCF, 0x80};
constexpr FlagBit xDCF_40{0xDCF, 0x40};
constexpr FlagBit no_destroy_effect{0xDCF, 0x20};
constexpr FlagBit xDCF_02{0xDCF, 0x02};
constexpr FlagBit xDD0_80{0xDD0, 0x80};
constexpr FlagBit fighter_detected{0xDD0, 0x40};
constexpr FlagBit life_paused{0xDD0, 0x10};
constexpr FlagBit detect_enable{0xDD0, 0x04};
constexpr FlagBit expiry_runs{0xDD0, 0x02};
constexpr FlagBit hurt_mode_two{0xDD0, 0x01};
constexpr FlagBit push_ignored{0xDD1, 0x80};
constexpr FlagBit vel_env_refreshed{0xDD1, 0x40};
constexpr FlagBit show_pickup_range{0xDAA, 0x08};
constexpr FlagBit show_stomp_range{0xDAA, 0x10};
constexpr FlagBit hitbox_started{0xDAA, 0x20};
constexpr FlagBit hurtboxes_refreshed{0xDAA, 0x40};

}  // namespace korv::game::item

// ItemHurtCapsule, 0x44 bytes: a capsule on a joint that hitboxes strike.
namespace korv::game::item_hurt_capsule {
constexpr u32 state = 0x00;  // u32
constexpr u32 end_a = 0x04;  // Vec3, in the joint's frame
constexpr u32 end_b = 0x10;  // Vec3, in the joint's frame
constexpr u32 radius = 0x1C;  // f32
constexpr u32 joint = 0x20;  // ptr TUL_JObj
constexpr u32 flags = 0x24;  // u8: 0x80 world points current
constexpr u32 world_a = 0x28;  // Vec3
constexpr u32 world_b = 0x34;  // Vec3
}  // namespace korv::game::item_hurt_capsule

// The joint spheres of an item, 40 bytes each.
namespace korv::game::item_joint_sphere {
constexpr u32 offset = 0x00;  // Vec3, in the joint's frame
constexpr u32 size = 0x0C;  // f32
constexpr u32 joint = 0x10;  // ptr TUL_JObj
constexpr u32 world = 0x18;  // Vec3, written every frame
constexpr u32 bone = 0x24;  // u32, bone index of the joint
}  // namespace korv::game::item_joint_sphere

// ItemSpawnDesc, filled by the spawn functions in their own frames.
namespace korv::game::item_spawn_desc {
constexpr u32 owner = 0x00;  // ptr GObj, 0 for none
constexpr u32 x04 = 0x04;  // ptr GObj, the dropper or a copy of owner
constexpr u32 kind = 0x08;  // s32
constexpr u32 item_class = 0x0C;  // s32
constexpr u32 spawn_flag = 0x10;  // u32
constexpr u32 x14 = 0x14;  // Vec3, a second position
constexpr u32 pos = 0x20;  // Vec3
constexpr u32 vel = 0x2C;  // Vec3
constexpr u32 facing = 0x38;  // f32
constexpr u32 spawn_arg = 0x3C;  // s16
constexpr u32 hit_group = 0x40;  // u32
constexpr u32 x44 = 0x44;  // u8 flags, 0x80 set by the spawner and the drops
constexpr u32 coll_mode_flag = 0x48;  // u32
constexpr u32 kMinSize = 0x4C;
}  // namespace korv::game::item_spawn_desc

// ItemLogicTable, one of 60 bytes per kind: the state table, then the events.
namespace korv::game::item_logic_table {
constexpr u32 states = 0x00;
constexpr u32 spawned = 0x04;
constexpr u32 destroyed = 0x08;
constexpr u32 picked_up = 0x0C;
constexpr u32 dropped = 0x10;
constexpr u32 thrown = 0x14;
constexpr u32 dmg_dealt = 0x18;
constexpr u32 dmg_received = 0x1C;
constexpr u32 evt_unk = 0x20;
constexpr u32 reflected = 0x24;
constexpr u32 clanked = 0x28;
constexpr u32 absorbed = 0x2C;
constexpr u32 shield_bounced = 0x30;
constexpr u32 hit_shield = 0x34;
constexpr u32 fighter_unloaded = 0x38;
constexpr u32 kSize = 60;
}  // namespace korv::game::item_logic_table

// ItemState, 16 bytes: animation id (-1 none) and three callbacks (0 none).
namespace korv::game::item_state {
constexpr u32 anim_id = 0x0;
constexpr u32 anim_cb = 0x4;
constexpr u32 phys_cb = 0x8;
constexpr u32 coll_cb = 0xC;
constexpr u32 kSize = 16;
}  // namespace korv::game::item_state

// ItemAnimEntry, 16 bytes: joint, material and shape animation, command list.
namespace korv::game::item_anim_entry {
constexpr u32 joint_anim = 0x0;
constexpr u32 material_anim = 0x4;
constexpr u32 shape_anim = 0x8;
constexpr u32 cmds = 0xC;
constexpr u32 kSize = 16;
}  // namespace korv::game::item_anim_entry

// The class counters Item_804A0C64: a live-item counter per class, and a
// limit behind most; the pair at +0x60 belongs to no class.
namespace korv::game::item_class_counters {
constexpr u32 kSize = 104;
constexpr u32 kClassCount = 13;
constexpr u32 extra_counter = 0x60;
constexpr u32 extra_limit = 0x64;
// Counter offset of each class, by class number.
constexpr u32 kCounter[kClassCount] = {0x00, 0x08, 0x10, 0x58, 0x3C, 0x40, 0x2C, 0x34, 0x18, 0x1C, 0x24, 0x48, 0x50};
}  // namespace korv::game::item_class_counters

// The variable area of the capsule ball's creatures.
namespace korv::game::item_creature {
constexpr u32 step = 0xDD8;         // Vec3, root-motion step
constexpr u32 last_motion = 0xDE4;  // Vec3, scaled root translation seen last
constexpr u32 fall_amount = 0xDF0;
constexpr u32 fall_limit = 0xDF4;
constexpr u32 fall_timer = 0xDF8;
constexpr u32 growth_frames = 0xDFC;
constexpr u32 targets = 0xE00;      // the wobble's target f32s
constexpr u32 step_frames = 0xE18;
constexpr u32 growth = 0xE1C;
constexpr u32 per_frame = 0xE20;    // start scale, then the wobble's amount
constexpr u32 step_timer = 0xE24;
constexpr u32 step_count = 0xE28;
constexpr u32 target_index = 0xE2C;
constexpr u32 appear_state = 0xE30;
}  // namespace korv::game::item_creature

// The variable area of the walking enemies.
namespace korv::game::item_enemy {
constexpr u32 creator_word = 0xDD4;      // the joint argument of the creation
constexpr u32 generator_entry = 0xDD8;   // s32, the enemy generator's entry, -1 for none
constexpr u32 target = 0xDDC;            // 3 x f32
constexpr u32 turn_steps = 0xDE8;
constexpr u32 bounces = 0xDEC;
constexpr u32 last_voice = 0xDF0;
}  // namespace korv::game::item_enemy

// The common attribute block an item's +0xCC points to (game data).
namespace korv::game::item_attrs {
constexpr u32 gravity = 0x10;           // f32
constexpr u32 fall_speed_limit = 0x14;  // f32
}  // namespace korv::game::item_attrs

// The item core's tuning record, whose address the guest word at 0x804D6D28 holds (game data).
namespace korv::game::item_common_data {
constexpr u32 spin_factor = 0x68;  // f32
}  // namespace korv::game::item_common_data
