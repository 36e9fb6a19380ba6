// The fighter's body: its hurt capsules and chain spheres filled from the
// kind data, the hurt states of the capsules and of the whole fighter, and
// the credit owner of its hits.
#include "game/records/gobj.h"
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

namespace hurt = hurt_capsule;

// HurtCapsuleDesc, ChainSphereDesc and the kind data's blocks of them.
constexpr u32 kKindHurtBlock = 0x30;
constexpr u32 kKindSphereBlock = 0x2C;
// A hurt descriptor holds three words, two 12-byte offsets and a radius: 12 + 24 + 4 = 40 bytes. A
// sphere descriptor holds a part, one offset and a radius: 4 + 12 + 4 = 20.
constexpr u32 kHurtDescSize = 40;
constexpr u32 kSphereDescSize = 20;
constexpr u32 kSphereSize = 0x28;
constexpr u32 kMaxHurtCapsules = 15;
constexpr u32 kMaxChainSpheres = 11;
constexpr u32 hurt_part = 0x40;
constexpr u32 hurt_region = 0x44;
constexpr u32 hurt_grab = 0x48;
constexpr u32 hurt_valid_byte = 0x24;
constexpr u32 chain_sphere_count = f::chain_sphere_count;
constexpr u32 kTooManyCapsules = 0x803C0D1C;
constexpr u32 kTooManySpheres = 0x803C0D34;

constexpr u32 strong_frames = f::body_state_2_timer;
constexpr u32 weak_frames = f::body_state_1_timer;
constexpr u32 item_frames = f::item_effect_timer;
// Set when ftColl_HurtboxInit replaces a capsule, and cleared when ftColl_8007B4E0 restores them
// from the kind data.
constexpr FlagBit hurtbox_reset_due{0x221A, 0x02};
constexpr FlagBit capsule_state_given{0x221A, 0x04};
constexpr FlagBit untimed_strong_on{0x2221, 0x80};
constexpr u32 team = f::team;

constexpr u32 kTimedColour = 9;
constexpr u32 kItemColour = 0x6B;

// Fills capsule h from descriptor d and resets its state to 0. The part number must index the
// fighter's parts table, whose 16-byte entries start with the bone pointer, so that table has to
// be in place first. The valid bit is left to the callers.
void fill_hurt_capsule(Cpu& cpu, u32 fp, u32 h, u32 d) {
  rt::write32(cpu, h + hurt_part, rt::read32(cpu, d + 0x00));
  rt::write32(cpu, h + hurt_region, rt::read32(cpu, d + 0x04));
  rt::write32(cpu, h + hurt_grab, rt::read32(cpu, d + 0x08));
  rt::write32(cpu, h + hurt::state, 0);
  const u32 part = rt::read32(cpu, h + hurt_part);
  rt::write32(cpu, h + hurt::bone, rt::read32(cpu, rt::read32(cpu, fp + f::parts) + part * 16));
  rt::guest_memmove(cpu, h + hurt::offset_a, d + 0x0C, 12);
  rt::guest_memmove(cpu, h + hurt::offset_b, d + 0x18, 12);
  store_f32(cpu, h + hurt::radius, f32_at(cpu, d + 0x24));
}

u32 hurt_capsule_at(u32 fp, u32 i) { return fp + hit::hurt_capsules + i * hurt::kSize; }

// Clears only the top bit; the other seven bits of the byte are preserved.
void clear_valid_bit(Cpu& cpu, u32 h) {
  rt::write8(cpu, h + hurt_valid_byte, u8(rt::read8(cpu, h + hurt_valid_byte) & ~0x80));
}

}  // namespace

// Gives every hurt capsule of the fighter GObj in r3 the state in r4. The flag afterwards tells
// whether that state was nonzero, so passing 0 both resets the capsules and clears the flag.
void ftColl_8007B0C0(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 state = cpu.regs.gpr[4];
  for (u32 i = 0; i < rt::read8(cpu, fp + hit::hurt_count); ++i) {
    const u32 h = hurt_capsule_at(fp, i);
    rt::write32(cpu, h + hurt::state, state);
    clear_valid_bit(cpu, h);
  }
  set_flag(cpu, fp, capsule_state_given, state != 0);
}

// Builds the hurt capsules and chain spheres of the fighter GObj in r3 from its kind data. Both
// counts are copied into the fighter, where later loops over the hurt capsules read theirs.
void ftColl_8007B320(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007B320;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 kind = rt::read32(cpu, fp + f::kind_data);
  const u32 capsules = rt::read32(cpu, kind + kKindHurtBlock);
  const u32 spheres = rt::read32(cpu, kind + kKindSphereBlock);
  // The fighter data has room for 15 capsules: a count of 15 passes and 16 is reported and
  // asserted.
  if (i32(rt::read32(cpu, capsules)) > i32(kMaxHurtCapsules)) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport, 0>(cpu, {kTooManyCapsules});
    call_from<self, at::__assert, 0>(cpu, {texts::kFile, 2249, texts::kNever});
  }
  rt::write8(cpu, fp + hit::hurt_count, u8(rt::read32(cpu, capsules)));
  for (u32 i = 0; i < rt::read32(cpu, capsules); ++i)
    fill_hurt_capsule(cpu, fp, hurt_capsule_at(fp, i), rt::read32(cpu, capsules + 4) + i * kHurtDescSize);
  // In this block the count sits at offset 8 and the descriptor pointer at 0xC, unlike the hurt
  // block with 0 and 4.
  if (i32(rt::read32(cpu, spheres + 8)) > i32(kMaxChainSpheres)) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport, 1>(cpu, {kTooManySpheres});
    call_from<self, at::__assert, 1>(cpu, {texts::kFile, 2271, texts::kNever});
  }
  rt::write8(cpu, fp + chain_sphere_count, u8(rt::read32(cpu, spheres + 8)));
  for (u32 i = 0; i < rt::read32(cpu, spheres + 8); ++i) {
    const u32 e = rt::read32(cpu, spheres + 0xC) + i * kSphereDescSize;
    const u32 s = fp + hit::chain_spheres + i * kSphereSize;
    rt::write32(cpu, s + 0x24, rt::read32(cpu, e));
    // As with the capsules, the part number selects a 16-byte parts entry whose first word is the
    // bone. The sphere keeps both the bone and the number.
    rt::write32(cpu, s + 0x10, rt::read32(cpu, rt::read32(cpu, fp + f::parts) + rt::read32(cpu, e) * 16));
    rt::guest_memmove(cpu, s, e + 4, 12);
    store_f32(cpu, s + 0x0C, f32_at(cpu, e + 0x10));
  }
}

// Refills the existing capsules from the kind data, undoing replacements made through
// ftColl_HurtboxInit. Their states return to 0 as well, while the chain spheres and the capsule
// count are not touched.
void ftColl_8007B4E0(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 block = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindHurtBlock);
  for (u32 i = 0; i < rt::read8(cpu, fp + hit::hurt_count); ++i) {
    const u32 h = hurt_capsule_at(fp, i);
    fill_hurt_capsule(cpu, fp, h, rt::read32(cpu, block + 4) + i * kHurtDescSize);
    clear_valid_bit(cpu, h);
  }
  set_flag(cpu, fp, hurtbox_reset_due, false);
}

// Replaces a single capsule. Unlike its neighbours it takes fighter data in r3, not a GObj, with
// the capsule's address in r4 and the descriptor's in r5.
void ftColl_HurtboxInit(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  fill_hurt_capsule(cpu, fp, cpu.regs.gpr[4], cpu.regs.gpr[5]);
  set_flag(cpu, fp, hurtbox_reset_due, true);
}

// Stores the whole-fighter scripted state from r4 and picks a colour for it: state 0 gives 1,
// state 1 gives 3 and state 2 gives 2. Any other value is stored without a colour call.
void ftColl_8007B62C(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007B62C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 state = cpu.regs.gpr[4];
  rt::write32(cpu, fp + hit::scripted_state, state);
  if (state == 0) call_from<self, at::ftCo_800BFFD0, 0>(cpu, {fp, 1, 0});
  if (state == 1) call_from<self, at::ftCo_800BFFD0, 1>(cpu, {fp, 3, 0});
  if (state == 2) call_from<self, at::ftCo_800BFFD0, 2>(cpu, {fp, 2, 0});
}

// Starts the strong state with no time limit. The frame counter is zeroed, so the flag alone
// records why timed_state is 2; ftColl_8007B6EC ends it.
void ftColl_8007B6A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  set_flag(cpu, fp, untimed_strong_on, true);
  rt::write32(cpu, fp + strong_frames, 0);
  rt::write32(cpu, fp + hit::timed_state, 2);
  call_from<at::ftColl_8007B6A0, at::ftCo_800BFFD0>(cpu, {fp, kTimedColour, 0});
}

void ftColl_8007B6EC(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007B6EC;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  set_flag(cpu, fp, untimed_strong_on, false);
  // Strong frames still on the counter keep state 2 and its colour, even though the untimed part
  // is over.
  if (rt::read32(cpu, fp + strong_frames) != 0) return;
  // Without strong frames the state falls back to 1 while weak frames remain, otherwise to 0.
  rt::write32(cpu, fp + hit::timed_state, rt::read32(cpu, fp + weak_frames) != 0 ? 1 : 0);
  // The colour is given up only if it is still the current one, so a different colour set since
  // then is left alone.
  if (call_from<self, at::ftCo_800C0694>(cpu, {fp}) == kTimedColour)
    call_from<self, at::ftCo_800C0200>(cpu, {fp, kTimedColour});
}

// Starts or prolongs the timed strong state. A request never shortens it: with 30 frames left,
// asking for 20 keeps 30 and asking for 60 gives 60.
void ftColl_8007B760(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 frames = cpu.regs.gpr[4];
  if (i32(rt::read32(cpu, fp + strong_frames)) < i32(frames)) rt::write32(cpu, fp + strong_frames, frames);
  rt::write32(cpu, fp + hit::timed_state, 2);
  call_from<at::ftColl_8007B760, at::ftCo_800BFFD0>(cpu, {fp, kTimedColour, 0});
}

// The weak counterpart of ftColl_8007B760, with the same rule of keeping the longer time. A
// running strong counter takes precedence, so the state stays 2 and the weak frames are only
// stored.
void ftColl_8007B7A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 frames = cpu.regs.gpr[4];
  if (i32(rt::read32(cpu, fp + weak_frames)) < i32(frames)) rt::write32(cpu, fp + weak_frames, frames);
  rt::write32(cpu, fp + hit::timed_state, rt::read32(cpu, fp + strong_frames) != 0 ? 2 : 1);
  call_from<at::ftColl_8007B7A4, at::ftCo_800BFFD0>(cpu, {fp, kTimedColour, 0});
}

// Turns on the item state for fighter data in r3. Here the new frame count replaces the old one
// even if it is shorter, and ft_80088080 is called only when the count exceeds what it_8026B588
// returns.
void ftColl_8007B7FC(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007B7FC;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 fp = cpu.regs.gpr[3];
  const u32 frames = cpu.regs.gpr[4];
  set_flag(cpu, fp, hit::item_state_on, true);
  rt::write32(cpu, fp + item_frames, frames);
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kItemColour, 0});
  if (i32(call_from<self, at::it_8026B588>(cpu)) < i32(frames)) call_from<self, at::ft_80088080>(cpu, {fp});
}

void ftColl_8007B868(Cpu& cpu) { cpu.regs.gpr[3] = u32(fighter_hurt_state(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]))); }

// Sets who gets credit for this fighter's hits. Team and slot are copied from the owner now, so a
// later change in the owner is not followed. The owner must be a fighter GObj, as its data is read
// at once.
void ftColl_8007B8CC(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const u32 owner = cpu.regs.gpr[4];
  rt::write32(cpu, fp + hit::credit_owner, owner);
  const u32 op = gobj_user_data(cpu, owner);
  rt::write8(cpu, fp + hit::credit_team, rt::read8(cpu, op + team));
  rt::write8(cpu, fp + hit::credit_slot, rt::read8(cpu, op + f::player_slot));
}

// Removes a departing fighter as credit owner from all the others, so none keeps a pointer to it.
// The copied team and slot stay, but the item pass ignores the team once the owner is 0.
void ftColl_8007B8E8(Cpu& cpu) {
  const u32 gone = cpu.regs.gpr[3];
  for (u32 g = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kFighterList); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    if (g == gone) continue;
    const u32 fp = gobj_user_data(cpu, g);
    if (rt::read32(cpu, fp + hit::credit_owner) == gone) rt::write32(cpu, fp + hit::credit_owner, 0);
  }
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
