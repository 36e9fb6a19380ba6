/*
 * Builds one particle generator from a bank's descriptor and returns its address in r3, or 0 when
 * the request is rejected or the allocation yields nothing. create_generator keeps the guest
 * address of the next block in pc and switches on it. State passes between blocks in guest
 * registers: r26 group, r27 bank, r28 generator, r29 and r30 the path to the descriptor, r31 four
 * times the bank. copy_fields fills the common fields, a jump table then picks the set-up of the
 * shape values, and the creation hook runs last.
 */
#include "game/tu/tulcore__baselib__generator/creation.h"

#include "game/port.h"
#include "game/records/particle_generator.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/paired_single.h"
#include "game/tu/tulcore__baselib__generator/guest_math.h"

namespace korv::game::tu::u_tulcore_baselib_generator {
namespace {

namespace gen = game::particle_generator;
namespace srt = game::particle_app_srt;

// Guest addresses of the blocks, used as the values of pc. The kAfter names double as return
// addresses handed to call_guest, and the set-up blocks are matched against words read from
// kSetupTable, so none of these values can be renumbered freely.
constexpr u32 kBankTooLarge = 0x8039F07C;
constexpr u32 kTestGroup = 0x8039F084;
constexpr u32 kGroupTooLarge = 0x8039F08C;
constexpr u32 kTestIndex = 0x8039F094;
constexpr u32 kIndexTooLarge = 0x8039F0B0;
constexpr u32 kTestDescriptor = 0x8039F0B8;
constexpr u32 kNoDescriptor = 0x8039F0D8;
constexpr u32 kAllocate = 0x8039F0E0;
constexpr u32 kAfterAllocate = 0x8039F0E4;
constexpr u32 kCopyFields = 0x8039F0EC;
constexpr u32 kAccumulatorByRule = 0x8039F200;
constexpr u32 kAccumulatorDrawn = 0x8039F23C;
constexpr u32 kAfterRandf = 0x8039F254;
constexpr u32 kTextureGroup = 0x8039F258;
constexpr u32 kTypeDispatch = 0x8039F294;
constexpr u32 kSetupRange = 0x8039F2C8;
constexpr u32 kSetupVector = 0x8039F314;
constexpr u32 kSetupRangeHeight = 0x8039F348;
constexpr u32 kSetupBox = 0x8039F3A4;
constexpr u32 kSetupSphere = 0x8039F46C;
constexpr u32 kAfterFirstAtan2 = 0x8039F598;
constexpr u32 kSphereX = 0x8039F59C;
constexpr u32 kAfterSecondAtan2 = 0x8039F5F8;
constexpr u32 kSphereCap = 0x8039F5FC;
constexpr u32 kTypeHook = 0x8039F644;
constexpr u32 kAppSrt = 0x8039F65C;
constexpr u32 kAfterAppSrt = 0x8039F680;
constexpr u32 kCreationHook = 0x8039F69C;
constexpr u32 kResult = 0x8039F6B4;
constexpr u32 kEpilogue = 0x8039F6B8;
constexpr u32 kFunctionEnd = 0x8039F6CC;

f64 constant(Cpu& cpu, u32 addr) { return f32_at(cpu, sda2_address(cpu, addr)); }

// The descriptor, fetched again through both tables for every read.
u32 descriptor(Cpu& cpu) {
  // Valid only once kTestDescriptor has run, because that block puts the address of the bank's
  // table pointer in r29 and four times the index in r30.
  const rt::Regs& r = cpu.regs;
  return word(cpu, word(cpu, r.gpr[29]) + r.gpr[30]);
}

// lfs f0 from the descriptor, stfs to the generator.
void copy_single(Cpu& cpu, u32 from, u32 to) {
  // Leaves the descriptor in r3 and the value in f0, and touches neither f2 nor r4. The
  // accumulator blocks rely on the first and setup_box on the second.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = descriptor(cpu);
  lfs(cpu, 0, r.gpr[3] + from);
  stfs(cpu, 0, r.gpr[28] + to);
}

void copy_fields(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 g = r.gpr[28];
  r.gpr[3] = descriptor(cpu);
  r.gpr[0] = rt::read16(cpu, r.gpr[3]);
  rt::write16(cpu, g + gen::flags16, u16(r.gpr[0]));
  // Bank and group fit a byte because the entry tests have already rejected banks from 65 and
  // groups from 8 upwards.
  rt::write8(cpu, g + gen::bank, u8(r.gpr[27]));
  rt::write8(cpu, g + gen::group, u8(r.gpr[26]));
  r.gpr[3] = descriptor(cpu);
  r.gpr[0] = word(cpu, r.gpr[3] + 0x08);
  rt::write32(cpu, g + gen::flags, r.gpr[0]);
  r.gpr[3] = descriptor(cpu);
  r.gpr[0] = rt::read16(cpu, r.gpr[3] + 0x02);
  // The descriptor holds a halfword here but the generator keeps its low byte: 0x0102 would be
  // stored as 0x02.
  rt::write8(cpu, g + gen::tex_group, u8(r.gpr[0]));
  r.gpr[3] = descriptor(cpu);
  r.gpr[0] = rt::read16(cpu, r.gpr[3] + 0x06);
  rt::write16(cpu, g + gen::particle_param0, u16(r.gpr[0]));
  r.gpr[3] = descriptor(cpu);
  r.gpr[0] = rt::read16(cpu, r.gpr[3] + 0x04);
  rt::write16(cpu, g + gen::life, u16(r.gpr[0]));
  // The zero stays in f2 after this function returns. Both accumulator blocks compare the rate
  // with f2 without loading it again, so nothing in between may overwrite it.
  lfs(cpu, 2, sda2_address(cpu, kS_E9A8));
  for (const u32 k : {8u, 4u, 0u}) stfs(cpu, 2, g + gen::position + k);
  for (u32 i = 0; i < 3; ++i) copy_single(cpu, 0x14 + 4 * i, gen::velocity + 4 * i);
  copy_single(cpu, 0x0C, gen::particle_param1);
  copy_single(cpu, 0x10, gen::particle_param2);
  copy_single(cpu, 0x2C, gen::particle_param3);
  r.gpr[3] = descriptor(cpu);
  // The command list is not copied. The generator keeps an address inside the descriptor, so the
  // bank's data must stay in place as long as that address is in use.
  r.gpr[0] = r.gpr[3] + 0x3C;
  rt::write32(cpu, g + gen::commands, r.gpr[0]);
  copy_single(cpu, 0x20, gen::radius);
  copy_single(cpu, 0x24, gen::angle);
  copy_single(cpu, 0x28, gen::rate);
}

// The shape values s0, s1 as an azimuth range, or the whole default range
// when both are zero.
void setup_range(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 g = r.gpr[28];
  lfs(cpu, 1, sda2_address(cpu, kS_E9A8));
  r.gpr[3] = descriptor(cpu);
  lfs(cpu, 2, r.gpr[3] + 0x30);
  // The second value is loaded only when the first equals zero. A pair of 0 and 1.5 is therefore
  // copied as it stands, while 0 and 0 is replaced by zero and the constant at kS_EA0C.
  bool both_zero = fcmp_equal(r, r.fpr[2].ps0, r.fpr[1].ps0);
  if (both_zero) {
    lfs(cpu, 0, r.gpr[3] + 0x34);
    both_zero = fcmp_equal(r, r.fpr[0].ps0, r.fpr[1].ps0);
  }
  if (both_zero) {
    stfs(cpu, 1, g + gen::shape);
    lfs(cpu, 0, sda2_address(cpu, kS_EA0C));
    stfs(cpu, 0, g + gen::shape + 4);
    return;
  }
  copy_single(cpu, 0x30, gen::shape);
  copy_single(cpu, 0x34, gen::shape + 4);
}

// Stores each of the three sizes twice: at shape + 0, 4 and 8 as the weights for the choice of a
// face, and on the diagonal of a 3x3 matrix at shape + 0x0C whose rows are the box edges. Sizes 2,
// 4, 6 give the rows (2,0,0), (0,4,0) and (0,0,6), which box_tail in the emission multiplies with
// the random point.
void setup_box(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 g = r.gpr[28];
  constexpr u32 kCopies[][2] = {{0x30, 0x00}, {0x30, 0x0C}, {0x34, 0x04}, {0x34, 0x1C}, {0x38, 0x08}, {0x38, 0x2C}};
  for (const auto& c : kCopies) copy_single(cpu, c[0], gen::shape + c[1]);
  lfs(cpu, 1, sda2_address(cpu, kS_E9A8));
  for (const u32 k : {0x28u, 0x24u, 0x20u, 0x18u, 0x14u, 0x10u}) stfs(cpu, 1, g + gen::shape + k);
  // r4 is still the zero that kTypeDispatch loaded, so the flags start empty. A call placed
  // between that block and this line could destroy it.
  rt::write16(cpu, g + gen::shape_flags, u16(r.gpr[4]));
  for (u32 i = 0; i < 3; ++i) {
    r.gpr[3] = descriptor(cpu);
    lfs(cpu, 0, r.gpr[3] + 0x30 + 4 * i);
    // Bit i marks a negative size on axis i. Sizes 2, -3, 4 give flags of 2, and the emission uses
    // this number as the index into its face table. f1 still holds zero here because copy_single
    // is not called after its load.
    if (fcmp_less(r, r.fpr[0].ps0, r.fpr[1].ps0)) {
      r.gpr[0] = rt::read16(cpu, g + gen::shape_flags) | (1u << i);
      rt::write16(cpu, g + gen::shape_flags, u16(r.gpr[0]));
    }
  }
}

// |v| to +0x60, and the x-z length h that decides the first angle.
void setup_sphere_lengths(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 g = r.gpr[28];
  const u32 sp = r.gpr[1];
  const f64 x = f32_at(cpu, g + gen::velocity), y = f32_at(cpu, g + gen::velocity + 4);
  const f64 z = f32_at(cpu, g + gen::velocity + 8);
  set_fpr(r, 2, ppc::fmuls(x, x));
  set_fpr(r, 1, ppc::fmuls(y, y));
  set_fpr(r, 3, ppc::fmuls(z, z));
  // The sums are formed in the order x, y, then z and rounded to single at each step, so
  // regrouping them could change the last bit of the result.
  set_fpr(r, 1, ppc::fadds(r.fpr[2].ps0, r.fpr[1].ps0));
  set_fpr(r, 4, ppc::fadds(r.fpr[3].ps0, r.fpr[1].ps0));
  const f64 zero = constant(cpu, kS_E9A8);
  // The root is taken only of a sum above zero; a zero sum is already its own root and stays in
  // f4. For a velocity of (3, 0, 4) the stored length is 5.
  if (fcmp_greater(r, r.fpr[4].ps0, zero)) set_fpr(r, 4, sqrt_through_slot(cpu, r.fpr[4].ps0, sp + 36));
  stfs(cpu, 4, g + gen::shape);
  set_fpr(r, 2, ppc::fmuls(x, x));
  set_fpr(r, 1, ppc::fmuls(z, z));
  // h leaves in f4, where kSphereX's predecessor block picks it up. A velocity of (0, 2, 0) has
  // length 2 but h = 0, which sends the first angle down the pole path.
  set_fpr(r, 4, ppc::fadds(r.fpr[2].ps0, r.fpr[1].ps0));
  if (fcmp_greater(r, r.fpr[4].ps0, zero)) set_fpr(r, 4, sqrt_through_slot(cpu, r.fpr[4].ps0, sp + 32));
}

// The sign of the first shape value is moved to the speed: -0.5 with a stored length of 2 becomes
// 0.5 and a speed of -2. The emission reads the negative speed as a sign to scale velocity with
// distance from the centre. setup_sphere_lengths must have stored the length first.
void setup_sphere_cap(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 g = r.gpr[28];
  copy_single(cpu, 0x30, gen::shape + 8);
  lfs(cpu, 1, g + gen::shape + 8);
  if (fcmp_less(r, r.fpr[1].ps0, constant(cpu, kS_E9A8))) {
    set_fpr(r, 0, ppc::fneg(r.fpr[1].ps0));
    stfs(cpu, 0, g + gen::shape + 8);
    lfs(cpu, 0, g + gen::shape);
    set_fpr(r, 0, ppc::fneg(r.fpr[0].ps0));
    stfs(cpu, 0, g + gen::shape);
  }
  copy_single(cpu, 0x34, gen::shape + 0x10);
}

}  // namespace

void create_generator(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  for (u32 pc = 0x8039F05C;;) {
    switch (pc) {
      case 0x8039F05C:
        frame = enter_saved_frame(cpu, 64, 26, 40);
        r.gpr[26] = r.gpr[3];
        r.gpr[27] = r.gpr[4];
        ppc::cmpw(r, 0, r.gpr[27], 65);
        // Each compare is done twice on purpose: cmpw sets the guest's condition register, the C++
        // test chooses the next block. The limit of 65 matches the table that follows, as 65 words
        // from psCmdListArray end exactly where ptclref_804D0E5C begins.
        pc = i32(r.gpr[27]) >= 65 ? kBankTooLarge : kTestGroup;
        break;
      case kTestGroup:
        ppc::cmpw(r, 0, r.gpr[26], 8);
        pc = i32(r.gpr[26]) >= 8 ? kGroupTooLarge : kTestIndex;
        break;
      case kTestIndex:
        r.gpr[31] = r.gpr[27] << 2;
        r.gpr[3] = at::psCmdListArray + r.gpr[31];
        r.gpr[0] = word(cpu, r.gpr[3]);
        // The word for the bank in psCmdListArray is its number of descriptors, so an index equal
        // to it is already out of range.
        ppc::cmpw(r, 0, r.gpr[5], r.gpr[0]);
        pc = i32(r.gpr[5]) >= i32(r.gpr[0]) ? kIndexTooLarge : kTestDescriptor;
        break;
      case kTestDescriptor:
        r.gpr[29] = at::ptclref_804D0E5C + r.gpr[31];
        r.gpr[3] = word(cpu, r.gpr[29]);
        r.gpr[30] = r.gpr[5] << 2;
        r.gpr[0] = word(cpu, r.gpr[3] + r.gpr[30]);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] == 0 ? kNoDescriptor : kAllocate;
        break;
      case kBankTooLarge:
      case kGroupTooLarge:
      case kIndexTooLarge:
      case kNoDescriptor:
        r.gpr[3] = 0;
        pc = kEpilogue;
        break;
      case kAllocate:
        rt::call_guest(cpu, at::tul_8039D9C8, kAfterAllocate);
        pc = kAfterAllocate;
        break;
      case kAfterAllocate:
        // A null result goes to kResult rather than to the rejection blocks; r28 is then 0 and
        // becomes the return value, with no hook called.
        r.gpr[28] = ppc::record(r, r.gpr[3]);
        pc = r.gpr[28] == 0 ? kResult : kCopyFields;
        break;
      case kCopyFields:
        copy_fields(cpu);
        r.gpr[0] = ppc::record(r, word(cpu, r.gpr[28] + gen::flags) & gen::kKindInitialRule);
        pc = r.gpr[0] != 0 ? kAccumulatorByRule : kAccumulatorDrawn;
        break;
      case kAccumulatorByRule: {
        const u32 acc = r.gpr[28] + gen::accumulator;
        lfs(cpu, 1, r.gpr[28] + gen::rate);
        // With a negative rate the start value is the full unit if unit plus rate exceeds the
        // constant at kS_E9C0, otherwise zero. The emission works only once the accumulator
        // reaches the unit, so this decides whether the first update can emit. Other rates start
        // from the constant at kS_EA08.
        if (fcmp_less(r, r.fpr[1].ps0, r.fpr[2].ps0)) {
          lfs(cpu, 3, sda2_address(cpu, kS_E9AC));
          lfs(cpu, 0, sda2_address(cpu, kS_E9C0));
          set_fpr(r, 1, ppc::fadds(r.fpr[3].ps0, r.fpr[1].ps0));
          if (!fcmp_greater(r, r.fpr[1].ps0, r.fpr[0].ps0)) r.fpr[3].ps0 = r.fpr[2].ps0;
          stfs(cpu, 3, acc);
        } else {
          lfs(cpu, 0, sda2_address(cpu, kS_EA08));
          stfs(cpu, 0, acc);
        }
        pc = kTextureGroup;
        break;
      }
      case kAccumulatorDrawn:
        lfs(cpu, 0, r.gpr[28] + gen::rate);
        // A negative rate starts from zero and takes no random draw; any draw added here would
        // shift the random sequence for later callers.
        if (fcmp_less(r, r.fpr[0].ps0, r.fpr[2].ps0)) {
          stfs(cpu, 2, r.gpr[28] + gen::accumulator);
          pc = kTextureGroup;
        } else {
          rt::call_guest(cpu, at::TUL_Randf, kAfterRandf);
          pc = kAfterRandf;
        }
        break;
      case kAfterRandf:
        stfs(cpu, 1, r.gpr[28] + gen::accumulator);
        pc = kTextureGroup;
        break;
      case kTextureGroup:
        r.gpr[3] = word(cpu, at::psTexGroupArray + r.gpr[31]);
        r.gpr[0] = u32(rt::read8(cpu, r.gpr[28] + gen::tex_group)) << 2;
        r.gpr[3] = word(cpu, r.gpr[3] + r.gpr[0]);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        // Flag 0x10 is set only when the texture group exists and its halfword at 0x16 is not
        // zero. The flag already copied from the descriptor is never cleared here.
        if (r.gpr[3] != 0) {
          r.gpr[0] = rt::read16(cpu, r.gpr[3] + 0x16);
          ppc::cmplw(r, 0, r.gpr[0], 0);
          if (r.gpr[0] != 0) {
            r.gpr[0] = word(cpu, r.gpr[28] + gen::flags) | 0x10;
            rt::write32(cpu, r.gpr[28] + gen::flags, r.gpr[0]);
          }
        }
        pc = kTypeDispatch;
        break;
      case kTypeDispatch:
        // Besides clearing the two fields, this zero is the initial value of shape_flags in
        // setup_box.
        r.gpr[4] = 0;
        rt::write32(cpu, r.gpr[28] + gen::joint, 0);
        rt::write32(cpu, r.gpr[28] + gen::particle_count, 0);
        r.gpr[0] = rt::read16(cpu, r.gpr[28] + gen::flags16) & gen::kShapeType;
        ppc::cmplw(r, 0, r.gpr[0], 8);
        // Types 0 to 8 index the jump table; larger ones go to the hook at kTypeHook.
        if (r.gpr[0] > 8) {
          pc = kTypeHook;
          break;
        }
        r.gpr[3] = kSetupTable;
        r.gpr[0] = word(cpu, r.gpr[3] + (r.gpr[0] << 2));
        r.ctr = r.gpr[0];
        pc = r.ctr;
        // A table word outside the function is followed as a tail call. A word inside it that
        // names no case ends in no_block.
        if (pc < 0x8039F05C || pc >= kFunctionEnd) {
          rt::tail_call_guest(cpu, pc);
          return;
        }
        break;
      case kSetupRange:
        setup_range(cpu);
        pc = kAppSrt;
        break;
      case kSetupVector:
        for (u32 i = 0; i < 3; ++i) copy_single(cpu, 0x30 + 4 * i, gen::shape + 4 * i);
        pc = kAppSrt;
        break;
      case kSetupRangeHeight:
        setup_range(cpu);
        copy_single(cpu, 0x38, gen::shape + 8);
        pc = kAppSrt;
        break;
      case kSetupBox:
        setup_box(cpu);
        pc = kAppSrt;
        break;
      case kSetupSphere: {
        setup_sphere_lengths(cpu);
        lfs(cpu, 0, sda2_address(cpu, kS_E9C4));
        // f2 is the second argument of atan2f, so the angle stored at shape + 4 is that of y over
        // h. When h is below the constant at kS_E9C4 the sign of y alone picks the angle.
        r.fpr[2].ps0 = r.fpr[4].ps0;
        const u32 y = r.gpr[28] + gen::velocity + 4;
        if (fcmp_less(r, r.fpr[2].ps0, r.fpr[0].ps0)) {
          set_fpr(r, 0, pole_angle(cpu, f32_at(cpu, y)));
          stfs(cpu, 0, r.gpr[28] + gen::shape + 4);
          pc = kSphereX;
        } else {
          lfs(cpu, 1, y);
          rt::call_guest(cpu, at::atan2f, kAfterFirstAtan2);
          pc = kAfterFirstAtan2;
        }
        break;
      }
      case kAfterFirstAtan2:
        stfs(cpu, 1, r.gpr[28] + gen::shape + 4);
        pc = kSphereX;
        break;
      case kSphereX: {
        const u32 v = r.gpr[28] + gen::velocity;
        lfs(cpu, 1, v);
        lfs(cpu, 0, sda2_address(cpu, kS_E9C4));
        // The second angle is that of z over x, stored at shape + 0x0C. Only the size of x decides
        // between the call and the pole angle.
        set_fpr(r, 1, fabsf_in_slot(cpu, r.fpr[1].ps0, r.gpr[1] + 28));
        if (fcmp_less(r, r.fpr[1].ps0, r.fpr[0].ps0)) {
          set_fpr(r, 0, pole_angle(cpu, f32_at(cpu, v + 8)));
          stfs(cpu, 0, r.gpr[28] + gen::shape + 0x0C);
          pc = kSphereCap;
        } else {
          lfs(cpu, 1, v + 8);
          lfs(cpu, 2, v);
          rt::call_guest(cpu, at::atan2f, kAfterSecondAtan2);
          pc = kAfterSecondAtan2;
        }
        break;
      }
      case kAfterSecondAtan2:
        stfs(cpu, 1, r.gpr[28] + gen::shape + 0x0C);
        pc = kSphereCap;
        break;
      case kSphereCap:
        setup_sphere_cap(cpu);
        pc = kAppSrt;
        break;
      case kTypeHook:
        r.gpr[12] = word(cpu, sda_address(cpu, at::tul_804D78EC));
        ppc::cmplw(r, 0, r.gpr[12], 0);
        if (r.gpr[12] == 0) {
          pc = kAppSrt;
          break;
        }
        r.gpr[3] = r.gpr[28];
        rt::call_guest(cpu, r.gpr[12], kAppSrt);
        pc = kAppSrt;
        break;
      case kAppSrt:
        r.gpr[0] = ppc::record(r, word(cpu, r.gpr[28] + gen::flags) & gen::kKindAppSrt);
        if (r.gpr[0] == 0) {
          pc = kCreationHook;
          break;
        }
        // The bound flag is written before the call, so psAddGeneratorAppSRT_begin already sees it
        // in the generator.
        r.gpr[0] = rt::read16(cpu, r.gpr[28] + gen::flags16) | gen::kAppSrtBound;
        rt::write16(cpu, r.gpr[28] + gen::flags16, u16(r.gpr[0]));
        r.gpr[3] = r.gpr[28];
        r.gpr[4] = 0;
        rt::call_guest(cpu, at::psAddGeneratorAppSRT_begin, kAfterAppSrt);
        pc = kAfterAppSrt;
        break;
      case kAfterAppSrt:
        r.gpr[3] = word(cpu, r.gpr[28] + gen::app_srt);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        if (r.gpr[3] != 0) {
          r.gpr[0] = 1;
          rt::write8(cpu, r.gpr[3] + srt::camera_facing, 1);
          // The pointer is read again after the byte store, as the guest does, before the link
          // back to the generator is written.
          r.gpr[3] = word(cpu, r.gpr[28] + gen::app_srt);
          rt::write32(cpu, r.gpr[3] + srt::generator, r.gpr[28]);
        }
        pc = kCreationHook;
        break;
      case kCreationHook:
        r.gpr[12] = word(cpu, sda_address(cpu, at::tul_804D7900));
        ppc::cmplw(r, 0, r.gpr[12], 0);
        if (r.gpr[12] == 0) {
          pc = kResult;
          break;
        }
        r.gpr[3] = r.gpr[28];
        rt::call_guest(cpu, r.gpr[12], kResult);
        pc = kResult;
        break;
      case kResult:
        // r3 is loaded from r28 again, so whatever the creation hook returned is dropped.
        r.gpr[3] = r.gpr[28];
        pc = kEpilogue;
        break;
      case kEpilogue: leave_saved_frame(cpu, frame); return;
      default: no_block("tul_8039F05C", pc);
    }
  }
}

}  // namespace korv::game::tu::u_tulcore_baselib_generator
