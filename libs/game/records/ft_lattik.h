#pragma once
// Fighter kind Lattik: its kind variables in the Fighter record (the side
// special's draws, the bucket's fill, the food variants and the words that
// hold its props), the hook its props' setups install, its states, and the
// fields of its special-attribute block (through +0x2D4) that its units read.
#include "base/ints.h"

namespace korv::game::ft_lattik {

// Kind variables, kept across states.
constexpr u32 hammer_last = 0x222C;     // s32, the side special's last number
constexpr u32 hammer_before = 0x2230;   // s32, the number drawn before it
constexpr u32 air_boost_used = 0x2234;  // u32, 1 once an air side special has boosted since landing
constexpr u32 bucket_fill = 0x2238;     // s32, hits in the bucket; 3 or more is full
constexpr u32 bucket_damage = 0x223C;   // s32, damage absorbed since the last release
constexpr u32 food_last = 0x2240;       // s32, the neutral special's last food variant
constexpr u32 food_before = 0x2244;     // s32, the variant before it
constexpr u32 set_aside_item = 0x2248;  // ptr GObj, the held item while the down-tilt prop is out
constexpr u32 jab_prop = 0x224C;        // ptr GObj; each prop word 0 for none
constexpr u32 down_tilt_prop = 0x2250;
constexpr u32 torch_prop = 0x2254;
constexpr u32 neutral_air_prop = 0x2258;
constexpr u32 back_air_prop = 0x225C;
constexpr u32 up_air_prop = 0x2260;
constexpr u32 hammer_prop = 0x2264;
constexpr u32 bucket_prop = 0x2268;
constexpr u32 up_special_prop = 0x226C;
constexpr u32 kPropWords = 10;  // from set_aside_item on

// State variables.
constexpr u32 state_word0 = 0x2340;  // s32
constexpr u32 state_word1 = 0x2344;  // s32

// The kind's hook that removes every prop; the props' setups install it in
// the KO and interrupt slots.
constexpr u32 ftLt_Init_OnDamage = 0x8014A4CC;

// Kind states.
constexpr u32 kJab = 341, kRapidJabStart = 342, kRapidJabLoop = 343, kRapidJabEnd = 344;
constexpr u32 kDownTilt = 345, kForwardStrong = 346;
constexpr u32 kNeutralAir = 347, kBackAir = 348, kUpAir = 349;
constexpr u32 kNeutralAirLanding = 350, kBackAirLanding = 351, kUpAirLanding = 352;
constexpr u32 kFoodGround = 353, kFoodAir = 354;
constexpr u32 kHammerGround = 355, kHammerAir = 364, kHammerNumbers = 9;
constexpr u32 kRiseGround = 373, kRiseAir = 374;
constexpr u32 kBucketGround = 375, kCatchGround = 376, kPourGround = 377;
constexpr u32 kBucketAir = 378, kCatchAir = 379, kPourAir = 380;

constexpr u32 kFullBucket = 3;

// The special-attribute block.
namespace sa {
constexpr u32 kSize = 148;
constexpr u32 x00 = 0x00;                 // f32, copied to Fighter+0x3C
constexpr u32 costume_colours = 0x04;     // 4 x RGBA, by costume index
constexpr u32 outline_colour = 0x14;      // RGBA
constexpr u32 food_loop_frame = 0x18;     // f32
constexpr u32 food_limit = 0x1C;          // f32, throws per use
constexpr u32 hammer_air_divisor = 0x20;  // f32, of the horizontal velocity at an air start
constexpr u32 hammer_air_decel = 0x24;    // f32
constexpr u32 hammer_boost = 0x28;        // f32, upward velocity of the first air swing
constexpr u32 hammer_gravity = 0x2C;      // f32
constexpr u32 hammer_fall_max = 0x30;     // f32
constexpr u32 hammer_weights = 0x34;      // 9 x s32
constexpr u32 rise_dead_zone = 0x58;      // f32
constexpr u32 rise_tilt = 0x5C;           // f32, per unit of stick beyond the dead zone
constexpr u32 rise_landing = 0x60;        // f32, 0.0: a plain fall at the end
constexpr u32 bucket_air_divisor = 0x64;  // f32
constexpr u32 bucket_air_decel = 0x68;    // f32
constexpr u32 bucket_gravity = 0x6C;      // f32
constexpr u32 bucket_fall_max = 0x70;     // f32
constexpr u32 pour_damage_add = 0x74;     // f32
constexpr u32 pour_damage_scale = 0x78;   // f32
constexpr u32 bucket_turn_wait = 0x7C;    // f32, frames
constexpr u32 bucket_absorb = 0x80;       // 20 bytes, the absorb capsule
}  // namespace sa

}  // namespace korv::game::ft_lattik
