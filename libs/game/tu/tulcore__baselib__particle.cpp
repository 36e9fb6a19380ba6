// The particle system's core: its pool, lists and bank tables, the data
// banks, particle creation, the per-frame pass over the lists and the removal
// of a generator's particles, joint slots, and the motion helpers the command
// interpreter calls.
#include "game/port.h"
#include "game/records/particle.h"
#include "game/records/particle_bank.h"
#include "game/records/particle_generator.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/square_root.h"
#include "game/tu/tulcore__baselib__particle/addresses.h"
#include "game/tu/tulcore__baselib__particle/interpreter.h"
#include "game/tu/tulcore__baselib__particle/steps.h"

namespace korv::game::tu::u_tulcore_baselib_particle {
namespace {

namespace generator = particle_generator;
namespace srt = particle_app_srt;

// Bank numbers run from 0 to 64. Each of the six bank tables holds one word per bank, and
// tul_80398A08 clears this many in each.
constexpr u32 kBanks = 65;
// The skip mask of tul_8039CEAC gives each list one bit in its upper half, so a 17th list would
// have no bit.
constexpr u32 kLists = 16;
constexpr u32 kJointSlots = 8;

// Guest data: the unit's file name and the two bank reports.
constexpr u32 kSourceFile = 0x8040BFB0;
constexpr u32 kAuxCountReport = 0x8040BFBC;
constexpr u32 kVersionReport = 0x8040BFEC;
constexpr u32 kAuxCountLine = 177;
constexpr u32 kVersionLine = 207;

// The versions of descriptor blocks that number their first descriptor.
constexpr u16 kFirstNumberedVersion = 64;
constexpr u16 kLastNumberedVersion = 67;

// The loaded flag is one bit of this three-bit field, so the field is cleared before the flag is
// set.
constexpr u32 kKindFlagsField = 0x0E000000;
constexpr u32 kKindFlagsLoaded = 0x08000000;

// Colour-indexed texture formats, which carry palettes.
constexpr u32 kFirstIndexedFormat = 8;
constexpr u32 kLastIndexedFormat = 10;

// A magnitude below the smallest normal single counts as zero when it would be the second argument
// of atan2f.
constexpr f64 kMinNormalSingle = 0x1p-126;
constexpr f64 kHalfPi = 1.5707963705062866;  // the single 0x3FC90FDB
constexpr f64 kPi = 3.141592653589793;

// The joint's world position becomes the generator's position and, for a
// transform the generator owns, its translation and scale.
void tul_803983A4(Cpu& cpu) {
  constexpr u32 F = at::tul_803983A4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 g = cpu.regs.gpr[3];
  // A null generator, a still one, one that is not attached and one without a joint are all left
  // as they are.
  if (g == 0 || (rt::read32(cpu, g + generator::flags) & generator::kKindStill) != 0) return;
  if ((rt::read16(cpu, g + generator::flags16) & generator::kAttached) == 0) return;
  const u32 j = rt::read32(cpu, g + generator::joint);
  if (j == 0) return;
  // The matrix must be current before its translation and scale are read below.
  jobj_setup_matrix_if_dirty<F>(cpu, j);
  // Flags, joint and transform are read from guest memory at each use instead of being held in
  // locals, so a change made by the matrix setup is seen.
  const auto follows = [&](u16 bit) { return (rt::read16(cpu, g + generator::flags16) & bit) != 0; };
  const auto joint = [&] { return rt::read32(cpu, g + generator::joint); };
  // Gives 0 when there is no transform or when the transform names another generator, so a
  // borrowed transform is not moved or scaled.
  const auto owned_srt = [&]() -> u32 {
    const u32 r = rt::read32(cpu, g + generator::app_srt);
    return r != 0 && rt::read32(cpu, r + srt::generator) == g ? r : 0;
  };
  // The matrix is three rows of four singles, 16 bytes apart. The translation is the last column,
  // at bytes 12, 28 and 44, and is copied as raw words without rounding.
  if (follows(generator::kFollowPosition))
    for (u32 i = 0; i < 3; ++i)
      rt::write32(cpu, g + generator::position + 4 * i, rt::read32(cpu, joint() + tul_jobj::mtx + 12 + 16 * i));
  if (follows(generator::kAppSrtBound) && owned_srt() != 0)
    for (u32 i = 0; i < 3; ++i)
      rt::write32(cpu, owned_srt() + srt::translate + 4 * i, rt::read32(cpu, joint() + tul_jobj::mtx + 12 + 16 * i));
  if (follows(generator::kFollowScale) && owned_srt() != 0)
    call_args<F, at::TUL_MtxGetScale>(cpu, joint() + tul_jobj::mtx, owned_srt() + srt::scale);
}

// The K-th report of psInitDataBankLoad; the replaced OSVozaz stops the run.
template <u32 K>
void report_bank_fault(Cpu& cpu, u32 line, u32 message) {
  set_args(cpu, {kSourceFile, line, message});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<at::psInitDataBankLoad, at::OSVozaz, K>(cpu);
}

// Fills the bank's entry in the six tables. It reads counts and stores block addresses but does
// not follow the relocated entries. Texture and auxiliary blocks both start with a count, so their
// tables begin 4 bytes in.
void psInitDataBankLoad(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 bank = r.gpr[3], descs = r.gpr[4], textures = r.gpr[5], word = r.gpr[6], aux = r.gpr[7];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // Auxiliary records pair with texture groups by index, so the two counts have to agree. An
  // absent auxiliary block is allowed and stores 0.
  if (aux != 0 && rt::read32(cpu, aux) != rt::read32(cpu, textures))
    report_bank_fault<0>(cpu, kAuxCountLine, kAuxCountReport);
  const u32 entry = 4 * bank;
  rt::write32(cpu, at::tul_804D0948 + entry, word);
  rt::write32(cpu, at::psFormGroupArray + entry, rt::read32(cpu, textures));
  rt::write32(cpu, at::psTexGroupArray + entry, textures + 4);
  rt::write32(cpu, at::psNumCmdList + entry, aux != 0 ? aux + 4 : 0);
  const u16 version = rt::read16(cpu, descs);
  // One unsigned comparison tests both ends of the range. Version 66 gives 2, which is within 3,
  // while version 5 gives 5 - 64, which wraps to a huge number and fails.
  if (u32(version - kFirstNumberedVersion) > kLastNumberedVersion - kFirstNumberedVersion) {
    if (version != 0) {
      report_bank_fault<1>(cpu, kVersionLine, kVersionReport);
      return;
    }
    // A version 0 block has its descriptor count at byte 4 and its table at byte 8, and numbering
    // starts from 0.
    rt::write32(cpu, at::psCmdListArray + entry, rt::read32(cpu, descs + 4));
    rt::write32(cpu, at::ptclref_804D0E5C + entry, descs + 8);
    return;
  }
  // A numbered block holds its first number at byte 4, its count at byte 8 and its table at byte
  // 12. The stored limit is therefore one past the last number, not a count.
  const u32 first = rt::read32(cpu, descs + 4);
  rt::write32(cpu, at::psCmdListArray + entry, first + rt::read32(cpu, descs + 8));
  // The table address is moved back by the first number so that a descriptor's own number indexes
  // it directly. With a first number of 100 and a count of 20, the limit is 120, and entry 100
  // lies at descs - 400 + 12 + 400, the real start of the table. Numbers below the first point
  // outside the table.
  rt::write32(cpu, at::ptclref_804D0E5C + entry, descs - 4 * first + 12);
}

// The word at `addr` plus `base`, unless it is 0.
void relocate_nonzero(Cpu& cpu, u32 addr, u32 base) {
  // An offset of 0 means no entry and has to stay 0, since later code tests for it.
  if (const u32 offset = rt::read32(cpu, addr); offset != 0) rt::write32(cpu, addr, offset + base);
}

// Image and palette offsets share one array, images first, and count from the start of the whole
// texture block, not from the group.
void relocate_texture_group(Cpu& cpu, u32 g, u32 textures) {
  namespace tg = particle_tex_group;
  for (u32 i = 0; i < rt::read32(cpu, g + tg::image_count); ++i)
    relocate_nonzero(cpu, g + tg::images + 4 * i, textures);
  const u32 format = rt::read32(cpu, g + tg::format);
  // Formats outside 8 to 10 have no palettes, so the words after their images must not be touched.
  if (format < kFirstIndexedFormat || format > kLastIndexedFormat) return;
  const auto images = [&] { return rt::read32(cpu, g + tg::image_count); };
  // The palettes follow the images in one of three layouts. With 4 images, the flag means one
  // palette at index 4, a palette count of 2 means indexes 4 and 5, and neither means one palette
  // per image, at indexes 4 to 7.
  if (rt::read16(cpu, g + tg::palette_flags) & 1) {
    relocate_nonzero(cpu, g + tg::images + 4 * images(), textures);
  } else if (rt::read16(cpu, g + tg::palette_count) != 0) {
    for (u32 j = images(); j < images() + rt::read16(cpu, g + tg::palette_count); ++j)
      relocate_nonzero(cpu, g + tg::images + 4 * j, textures);
  } else {
    for (u32 j = images(); j < 2 * images(); ++j) relocate_nonzero(cpu, g + tg::images + 4 * j, textures);
  }
}

// Turns the offsets inside the three blocks into addresses, in place. It must run once per loaded
// block, because a second run would add the base to words that are addresses already.
void psInitDataBankLocate(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 descs = r.gpr[3], textures = r.gpr[4], aux = r.gpr[5];
  // Descriptor offsets; a block of an unknown version has no descriptors.
  const u16 version = rt::read16(cpu, descs);
  // These stay 0 for an unknown version, so the descriptor loop below does nothing while the
  // textures are still relocated.
  u32 table = 0;
  i32 count = 0;
  if (version == 0) {
    table = descs + 8;
    count = i32(rt::read32(cpu, descs + 4));
    // Version 0 words get the base unconditionally, whereas numbered blocks keep 0 as an empty
    // slot, which the loop below skips.
    for (i32 k = 0; k < count; ++k) rt::write32(cpu, table + 4 * u32(k), rt::read32(cpu, table + 4 * u32(k)) + descs);
  } else if (version >= kFirstNumberedVersion && version <= kLastNumberedVersion) {
    table = descs + 12;
    for (i32 k = 0; k < i32(rt::read32(cpu, descs + 8)); ++k) relocate_nonzero(cpu, table + 4 * u32(k), descs);
    count = i32(rt::read32(cpu, descs + 8));
  }
  for (i32 k = 0; k < count; ++k) {
    const u32 d = rt::read32(cpu, table + 4 * u32(k));
    if (d == 0) continue;
    const u32 flags = d + particle_desc::kind_flags;
    // Replaces the whole field and keeps the other bits: 0x06000001 becomes 0x00000001 and then
    // 0x08000001.
    rt::write32(cpu, flags, rt::read32(cpu, flags) & ~kKindFlagsField);
    rt::write32(cpu, flags, rt::read32(cpu, flags) | kKindFlagsLoaded);
  }
  // Texture groups.
  const i32 groups = i32(rt::read32(cpu, textures));
  // The group table itself has to be relocated first, as the next loop follows its entries as
  // addresses.
  for (i32 k = 0; k < groups; ++k) relocate_nonzero(cpu, textures + 4 + 4 * u32(k), textures);
  for (i32 k = 0; k < groups; ++k)
    if (const u32 g = rt::read32(cpu, textures + 4 + 4 * u32(k)); g != 0) relocate_texture_group(cpu, g, textures);
  // The auxiliary records, one per texture group.
  if (aux == 0) return;
  // Each record is a count followed by that many offsets. Both the record's own offset and those
  // inside it count from the auxiliary block, not from the textures.
  for (i32 k = 0; k < groups; ++k) {
    const u32 slot = aux + 4 + 4 * u32(k);
    const u32 offset = rt::read32(cpu, slot);
    if (offset == 0) continue;
    rt::write32(cpu, slot, offset + aux);
    const u32 record = offset + aux;
    for (u32 i = 0; i < rt::read32(cpu, record); ++i) relocate_nonzero(cpu, record + 4 + 4 * i, aux);
  }
}

// Relocates a bank's blocks and then enters them in the tables. The arguments are kept in locals
// because the first call may overwrite the registers the second one needs.
void psInitDataBank(Cpu& cpu) {
  constexpr u32 F = at::psInitDataBank;
  rt::Regs& r = cpu.regs;
  const u32 bank = r.gpr[3], descs = r.gpr[4], textures = r.gpr[5], word = r.gpr[6], aux = r.gpr[7];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // This test comes before the relocation, so a bank number of 65 or more leaves the blocks
  // unchanged as well as the tables.
  if (i32(bank) >= i32(kBanks)) return;
  call_args<F, at::psInitDataBankLocate>(cpu, descs, textures, aux);
  call_args<F, at::psInitDataBankLoad>(cpu, bank, descs, textures, word, aux);
}

// Resets the particle system. The lists and joint slots are simply zeroed: listed particles are
// not freed one by one, and slotted joints lose no reference here.
void tul_80398A08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  call_args<at::tul_80398A08, at::TUL_ObjAllocInit>(cpu, at::tul_804D0F60, particle::kSize, 4);
  for (u32 i = 0; i < kLists; ++i) rt::write32(cpu, list_head(i), 0);
  rt::write16(cpu, at::tul_804D78E2, 0);
  rt::write16(cpu, at::numPeakParticles, 0);
  for (u32 i = 0; i < kBanks; ++i)
    for (const u32 table : {at::psCmdListArray, at::psFormGroupArray, at::ptclref_804D0E5C, at::psTexGroupArray,
                            at::psNumCmdList, at::tul_804D0948})
      rt::write32(cpu, table + 4 * i, 0);
  rt::write32(cpu, at::psCallback, 0);
  for (u32 i = 0; i < kJointSlots; ++i) rt::write32(cpu, joint_slot(i), 0);
}

// Takes a particle from the pool, fills it in and links it behind the given particle, or at the
// head of the list when that is 0. It returns the particle, or 0 when the pool gives none.
void psGenerateParticle0(Cpu& cpu) {
  constexpr u32 F = at::psGenerateParticle0;
  namespace pt = particle;
  rt::Regs& r = cpu.regs;
  const u32 after = r.gpr[3], list = r.gpr[4], bank = r.gpr[5], kind_flags = r.gpr[6], tex_group = r.gpr[7];
  const u32 commands = r.gpr[8], life = r.gpr[9], palette_flags = r.gpr[10];
  // The float arguments are copied out before the calls below can overwrite their registers.
  f64 f[8];
  for (u32 i = 0; i < 8; ++i) f[i] = r.fpr[1 + i].ps0;
  // The eight integer registers are used up, so three more words come from the caller's stack.
  // They must be read before the new frame moves r1. Friction travels as a raw word and is stored
  // unconverted.
  const u32 args = r.gpr[1] + 8;
  const u32 friction = rt::read32(cpu, args), g = rt::read32(cpu, args + 4), run_now = rt::read32(cpu, args + 8);
  rt::Frame frame = rt::frame_enter(cpu, 192);
  const u32 p = call_args<F, at::TUL_ObjAlloc>(cpu, at::tul_804D0F60);
  if (p == 0) return;  // r3 = 0
  // A pool object is not blank: a reused one keeps its old contents, and its first word was the
  // free-list link.
  call_args<F, at::memset>(cpu, p, 0, pt::kSize);
  count_up_with_peak(cpu, at::tul_804D78E2, at::numPeakParticles);
  // The particle shares its generator's key, which tul_8039D0A0 compares on removal. A particle
  // without a generator takes a key from tul_8039D1EC.
  const u16 family = g != 0 ? rt::read16(cpu, g + generator::srt_key) : u16(call_args<F, at::tul_8039D1EC>(cpu));
  rt::write16(cpu, p + pt::family_id, family);
  rt::write32(cpu, p + pt::app_srt, 0);
  if (g != 0)
    if (const u32 record = rt::read32(cpu, g + generator::app_srt); record != 0)
      call_args<F, at::psAttachParticleAppSRT>(cpu, p, record);
  // A particle's next pointer is its first word, so a particle's address and a list head's address
  // both serve as the address of the link to change.
  const u32 link = after != 0 ? after : list_head(list);
  rt::write32(cpu, p + pt::next, rt::read32(cpu, link));
  rt::write32(cpu, link, p);
  rt::write8(cpu, p + pt::bank, u8(bank));
  rt::write8(cpu, p + pt::list_index, u8(list));
  rt::write32(cpu, p + pt::flags, kind_flags);
  rt::write8(cpu, p + pt::tex_group, u8(tex_group));
  constexpr u32 kFloatFields[] = {pt::position,     pt::position + 4, pt::position + 8, pt::velocity,
                                  pt::velocity + 4, pt::velocity + 8, pt::size,         pt::gravity};
  for (u32 i = 0; i < 8; ++i) store_f32(cpu, p + kFloatFields[i], f[i]);
  rt::write32(cpu, p + pt::friction, friction);
  // Stored one higher than asked, in 16 bits: a life of 30 becomes 31.
  rt::write16(cpu, p + pt::life, u16(life + 1));
  rt::write32(cpu, p + pt::cmd_list, commands);
  rt::write16(cpu, p + pt::mark_offset, 0);
  rt::write16(cpu, p + pt::cmd_offset, 0);
  if (palette_flags != 0) rt::write32(cpu, p + pt::flags, rt::read32(cpu, p + pt::flags) | pt::kSharedPalette);
  // A particle with commands starts with one wait frame, and one without commands starts with
  // none.
  rt::write16(cpu, p + pt::wait_frames, commands != 0 ? 1 : 0);
  rt::write8(cpu, p + pt::tex_frame, 0);
  rt::write8(cpu, p + pt::pal_index, 255);
  // The index is lowered in the test itself, so the bytes are written from 3 down to 0.
  for (u32 i = 4; i-- > 0;) rt::write8(cpu, p + pt::prim_color + i, 255);
  for (u32 i = 4; i-- > 0;) rt::write8(cpu, p + pt::env_color + i, 0);
  for (const u32 field :
       {pt::env_color_fade_len, pt::prim_color_fade_len, pt::size_frames, pt::env_color_timer, pt::prim_color_timer})
    rt::write16(cpu, p + field, 0);
  rt::write8(cpu, p + pt::alpha_mode, 0x33);
  rt::write8(cpu, p + pt::alpha_ref, 1);
  rt::write8(cpu, p + pt::alpha_ref + 1, 255);
  for (const u32 field : {pt::alpha_ref_timer, pt::alpha_ref_fade_len, pt::rotation_frames})
    rt::write16(cpu, p + field, 0);
  rt::write32(cpu, p + pt::rotation_target, 0);
  rt::write32(cpu, p + pt::rotation, 0);
  rt::write32(cpu, p + pt::generator, g);
  // Matched by the decrement in tul_8039D0A0, so the count follows the particles that still name
  // this generator.
  if (g != 0) rt::write32(cpu, g + generator::particle_count, rt::read32(cpu, g + generator::particle_count) + 1);
  rt::write8(cpu, p + pt::joint_slot_base, 0);
  for (const u32 pair : {pt::pair_a, pt::pair_b}) {
    const u32 timer = pair == pt::pair_a ? pt::pair_a_timer : pt::pair_b_timer;
    const u32 length = pair == pt::pair_a ? pt::pair_a_fade_len : pt::pair_b_fade_len;
    rt::write16(cpu, p + timer, 0);
    rt::write16(cpu, p + length, 0);
    rt::write8(cpu, p + pair, 255);
    rt::write8(cpu, p + pair + 1, 255);
  }
  store_f32(cpu, p + pt::draw_param, 1.0);
  rt::write32(cpu, p + pt::param_table, 0);
  if (g != 0)
    if (const u32 callbacks = rt::read32(cpu, g + generator::user_word); callbacks != 0)
      if (const u32 created = rt::read32(cpu, callbacks + generator::created_callback); created != 0) {
        // The callback receives a particle that is already linked, counted and filled in.
        r.gpr[3] = p;
        call_pointer_from<F>(cpu, created);
      }
  // Cleared after the created callback, so a frame callback set in there does not survive, while
  // other fields it changes do.
  rt::write32(cpu, p + pt::frame_callback, 0);
  // Predecessor 0 stands for the head of the list, which fits tul_80398F0C: it inserts at the head
  // and asks for this run.
  if (run_now != 0) call_args<F, at::tul_8039930C>(cpu, p, 0);
  // The calls above may have changed r3, so the result is set again.
  r.gpr[3] = p;
}

// A generator's particle, at the head of its list, run once at its birth.
void tul_80398F0C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Friction lies in the caller's frame and has to be read through the old r1 before this
  // function's frame is entered.
  const u32 friction = rt::read32(cpu, r.gpr[1] + 8);
  rt::Frame frame = rt::frame_enter(cpu, 104);
  // Builds the three stack words psGenerateParticle0 reads: friction, the generator that came in
  // r10, and 1 to run the particle at once.
  const u32 out = r.gpr[1] + 8;
  rt::write32(cpu, out, friction);
  rt::write32(cpu, out + 4, r.gpr[10]);
  rt::write32(cpu, out + 8, 1);
  // Moves each integer argument up one register to make room for the predecessor. Going from r10
  // downward copies each value before it is overwritten; going upward would spread r3 through all
  // of them.
  for (u32 i = 10; i > 3; --i) r.gpr[i] = r.gpr[i - 1];
  r.gpr[3] = 0;
  // After the shift r7 holds the texture group, which is cut to 16 bits.
  r.gpr[7] &= 0xFFFF;
  for (u32 i = 1; i <= 8; ++i) r.fpr[i].ps0 = float_argument(r.fpr[i].ps0);
  call_guest_at_bl<at::tul_80398F0C, at::psGenerateParticle0>(cpu);
}

// Turns the velocity by the angle f1 about its own direction, at a random
// position around it, keeping its length.
void tul_80398F8C(Cpu& cpu) {
  // Two angles describe the rotation that carries the z axis onto the velocity. A vector tilted
  // from z by the given angle is built and then put through that rotation. For velocity (0, 0, 2)
  // and a quarter turn, both angles are 0 and the result is about (2 cos theta, 2 sin theta, 0), a
  // ring around the old direction.
  constexpr u32 F = at::tul_80398F8C;
  rt::Regs& r = cpu.regs;
  const u32 p = r.gpr[3];
  const f64 a = r.fpr[1].ps0;
  const f64 vx = f32_at(cpu, p + particle::velocity);
  const f64 vy = f32_at(cpu, p + particle::velocity + 4);
  const f64 vz = f32_at(cpu, p + particle::velocity + 8);
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = r.gpr[1];
  // Stands in for atan2f when its second argument is practically zero, choosing the quarter turn
  // by the sign of the first. Zero counts as positive.
  const auto quarter_turn = [](f64 sign_of) { return sign_of >= 0.0 ? kHalfPi : -kHalfPi; };
  const f64 alpha =
      fabsf_in_slot(cpu, vz, sp + 40) < kMinNormalSingle ? quarter_turn(vy) : call_float<F, at::atan2f, 0>(cpu, vy, vz);
  const f64 s_alpha = call_float<F, at::sinf, 0>(cpu, alpha);
  const f64 c_alpha = call_float<F, at::cosf, 0>(cpu, alpha);
  // This is the velocity's length within the y-z plane, so beta is the angle between that plane
  // and the velocity.
  const f64 t = ppc::fmadds(vy, s_alpha, ppc::fmuls(vz, c_alpha));
  const f64 beta =
      fabsf_in_slot(cpu, t, sp + 36) < kMinNormalSingle ? quarter_turn(vx) : call_float<F, at::atan2f, 1>(cpu, vx, t);
  const f64 s_beta = call_float<F, at::sinf, 1>(cpu, beta);
  const f64 c_beta = call_float<F, at::cosf, 1>(cpu, beta);
  const f64 len = guest_sqrtf(ppc::fmadds(vz, vz, ppc::fmadds(vx, vx, ppc::fmuls(vy, vy))));
  call_guest_at_bl_or_last<F, at::TUL_Randf>(cpu);
  // The products are formed in double precision and rounded to single once. A random value of 0.25
  // gives a quarter of the circle.
  const f64 theta = ppc::frsp(ppc::fmul(2.0, ppc::fmul(kPi, r.fpr[1].ps0)));
  // The last template number tells apart several calls of one callee within this function.
  const f64 s_a = call_float<F, at::sinf, 2>(cpu, a);
  const f64 spread = ppc::fmuls(len, s_a);
  const f64 x = ppc::fmuls(spread, call_float<F, at::cosf, 2>(cpu, theta));
  const f64 y = ppc::fmuls(spread, call_float<F, at::sinf, 3>(cpu, theta));
  const f64 z = ppc::fmuls(len, call_float<F, at::cosf, 3>(cpu, a));
  // Rotates the tilted vector back by beta and then alpha. The fused steps each round once, so
  // regrouping them or using plain arithmetic could change the last bits.
  store_f32(cpu, p + particle::velocity, ppc::fmadds(x, c_beta, ppc::fmuls(z, s_beta)));
  store_f32(cpu, p + particle::velocity + 4,
            ppc::fmadds(c_beta, ppc::fmuls(z, s_alpha),
                        ppc::fmadds(s_beta, ppc::fmuls(-x, s_alpha), ppc::fmuls(y, c_alpha))));
  store_f32(cpu, p + particle::velocity + 8,
            ppc::fmadds(c_beta, ppc::fmuls(z, c_alpha),
                        ppc::fmsubs(s_beta, ppc::fmuls(-x, c_alpha), ppc::fmuls(y, s_alpha))));
}

// Pulls the velocity toward the joint by strength / squared distance; 1 when
// the particle is within the radius already.
void tul_803991D8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 p = r.gpr[3], j = r.gpr[4];
  const f64 k = r.fpr[1].ps0, radius = r.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Without a joint, or with a negative radius, the velocity is untouched and the result is 0.
  if (j == 0 || radius < 0.0) {
    r.gpr[3] = 0;
    return;
  }
  jobj_setup_matrix_if_dirty<at::tul_803991D8>(cpu, j);
  f64 d[3];
  for (u32 i = 0; i < 3; ++i)
    d[i] = ppc::fsubs(f32_at(cpu, j + tul_jobj::mtx + 12 + 16 * i), f32_at(cpu, p + particle::position + 4 * i));
  const f64 d2 = ppc::fmadds(d[2], d[2], ppc::fmadds(d[0], d[0], ppc::fmuls(d[1], d[1])));
  // Squares are compared, which avoids a square root. Inside the radius the velocity is left
  // alone.
  if (d2 <= ppc::fmuls(radius, radius)) {
    r.gpr[3] = 1;
    return;
  }
  if (!(d2 == 0.0)) {
    // The offset is not normalised, so the speed gained is strength divided by plain distance.
    // With strength 8, radius 1 and offset (0, 0, 4), the squared distance is 16, q is 0.5 and the
    // velocity gains (0, 0, 2).
    const f64 q = ppc::fdivs(k, d2);
    for (u32 i = 0; i < 3; ++i) {
      const u32 v = p + particle::velocity + 4 * i;
      store_f32(cpu, v, ppc::fmadds(q, d[i], f32_at(cpu, v)));
    }
  }
  r.gpr[3] = 0;
}

// Runs every particle of the lists the mask does not skip, telling the
// interpreter each particle's predecessor.
void tul_8039CEAC(Cpu& cpu) {
  const u32 mask = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  for (u32 i = 0; i < kLists; ++i) {
    // List i is governed by bit 16 + i, so 0x00050000 skips lists 0 and 2. The lower half is not
    // looked at.
    if ((mask >> (16 + i)) & 1) continue;
    u32 prev = 0;
    u32 p = rt::read32(cpu, list_head(i));
    while (p != 0) {
      const u32 n = call_args<at::tul_8039CEAC, at::tul_8039930C>(cpu, p, prev);
      // The interpreter returns the next particle and may have unlinked this one. In A, B, C with
      // B just run, A still pointing to B means B lives and becomes the predecessor. A pointing to
      // C means B is gone, and A stays the predecessor.
      if (rt::read32(cpu, prev != 0 ? prev : list_head(i)) != n) prev = p;
      p = n;
    }
  }
}

// Slot n - 1 takes the joint (n from 1 to 8); n = 0 empties every slot that
// holds it.
void tul_8039CF4C(Cpu& cpu) {
  constexpr u32 F = at::tul_8039CF4C;
  const u32 n = cpu.regs.gpr[3], j = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Numbers above 8 are ignored.
  if (n > kJointSlots) return;
  if (n == 0) {
    for (u32 k = 0; k < kJointSlots; ++k) {
      if (rt::read32(cpu, joint_slot(k)) != j) continue;
      // One reference is dropped for each slot that held the joint, before that slot is emptied.
      call_args<F, at::TUL_JObjUnref, 1>(cpu, rt::read32(cpu, joint_slot(k)));
      rt::write32(cpu, joint_slot(k), 0);
    }
    return;
  }
  const u32 slot = joint_slot(n - 1);
  // Setting the same joint again must not raise its reference count a second time.
  if (rt::read32(cpu, slot) == j) return;
  // The engine drops a reference of the new joint here, not of the old one.
  if (rt::read32(cpu, slot) != 0) call_args<F, at::TUL_JObjUnref, 0>(cpu, j);
  rt::write32(cpu, slot, j);
  // The slot holds its own reference, which the n = 0 case gives back.
  obj_ref_add<F>(cpu, j);
}

// Guest entry to the release step that tul_8039D0A0 also applies to each particle it removes.
void tul_8039D048(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  release_joint_slot<at::tul_8039D048>(cpu, cpu.regs.gpr[3]);
}

// Removes every particle of the generator's list that the generator made.
void tul_8039D0A0(Cpu& cpu) {
  constexpr u32 F = at::tul_8039D0A0;
  namespace pt = particle;
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // One list is searched, the one named by the generator's group. Its particles in other lists are
  // not found here.
  const u32 head = list_head(rt::read8(cpu, g + generator::group));
  const u16 id = rt::read16(cpu, g + generator::srt_key);
  u32 p = rt::read32(cpu, head);
  u32 prev = 0;
  while (p != 0) {
    // The successor is saved now because TUL_ObjFree overwrites the particle's first word, its
    // next pointer, with the free-list link.
    const u32 n = rt::read32(cpu, p + pt::next);
    const u32 owner = rt::read32(cpu, p + pt::generator);
    // Kept particles become the predecessor. After a removal the predecessor stays, so
    // neighbouring removals unlink from the same place.
    if (rt::read16(cpu, p + pt::family_id) != id || owner == 0 || owner != g) {
      prev = p;
      p = n;
      continue;
    }
    if (const u32 callbacks = rt::read32(cpu, g + generator::user_word); callbacks != 0)
      if (const u32 removed = rt::read32(cpu, callbacks + generator::removed_callback); removed != 0) {
        // The callback runs while the particle is still linked, counted and attached, so it can
        // read its full state.
        cpu.regs.gpr[3] = p;
        call_pointer_from<F>(cpu, removed);
      }
    rt::write32(cpu, prev != 0 ? prev : head, rt::read32(cpu, p + pt::next));
    if (const u32 gen = rt::read32(cpu, p + pt::generator); gen != 0)
      rt::write32(cpu, gen + generator::particle_count, rt::read32(cpu, gen + generator::particle_count) - 1);
    if (rt::read32(cpu, p + pt::app_srt) != 0) call_args<F, at::psRemoveParticleAppSRT>(cpu, p);
    release_joint_slot<F>(cpu, p);
    // The particle goes back to the pool last, once nothing below needs its fields.
    call_args<F, at::TUL_ObjFree>(cpu, at::tul_804D0F60, p);
    count_down(cpu, at::tul_804D78E2);
    p = n;
  }
}

// Pairs each guest address with its function and tells whether a result comes back in r3. The
// interpreter's tul_8039930C is registered here too.
constexpr game::Port kPorts[] = {
    {at::tul_803983A4, tul_803983A4, rt::return_kind::none},
    {at::psInitDataBankLoad, psInitDataBankLoad, rt::return_kind::none},
    {at::psInitDataBankLocate, psInitDataBankLocate, rt::return_kind::none},
    {at::psInitDataBank, psInitDataBank, rt::return_kind::none},
    {at::tul_80398A08, tul_80398A08, rt::return_kind::none},
    {at::psGenerateParticle0, psGenerateParticle0, rt::return_kind::r3},
    {at::tul_80398F0C, tul_80398F0C, rt::return_kind::none},
    {at::tul_80398F8C, tul_80398F8C, rt::return_kind::none},
    {at::tul_803991D8, tul_803991D8, rt::return_kind::r3},
    {at::tul_8039930C, tul_8039930C, rt::return_kind::r3},
    {at::tul_8039CEAC, tul_8039CEAC, rt::return_kind::none},
    {at::tul_8039CF4C, tul_8039CF4C, rt::return_kind::none},
    {at::tul_8039D048, tul_8039D048, rt::return_kind::none},
    {at::tul_8039D0A0, tul_8039D0A0, rt::return_kind::none},
};
// The table must stay sorted by address, so a new entry belongs at its address's place, or the
// build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_particle
