// The fighter's animation proc under the playback code that decides the
// off-screen damage rule's "off screen" from the fighter's position and the
// stage's camera bounds instead of asking the HUD whether the fighter's
// magnifier is shown.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 Player_GetMoreFlagsBit3 = 0x8003472C;
constexpr u32 Camera_80031144 = 0x80031144;
constexpr u32 pl_80040B8C = 0x80040B8C;
constexpr u32 pl_800411C4 = 0x800411C4;
constexpr u32 Fighter_procAnim = 0x8006A360;
constexpr u32 Fighter_TakeDamage_8006CC7C = 0x8006CC7C;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_8006F0FC = 0x8006F0FC;
constexpr u32 ftColl_800764DC = 0x800764DC;
constexpr u32 ftCommon_8007E0E4 = 0x8007E0E4;
constexpr u32 ftCommon_8007ECD4 = 0x8007ECD4;
constexpr u32 ftCommon_8007F8E8 = 0x8007F8E8;
constexpr u32 ftCommon_8007F9B4 = 0x8007F9B4;
constexpr u32 ftCommon_8007FF74 = 0x8007FF74;
constexpr u32 ft_800880D8 = 0x800880D8;
constexpr u32 ft_80088640 = 0x80088640;
constexpr u32 ftCo_80095744 = 0x80095744;
constexpr u32 ftCo_800968C8 = 0x800968C8;
constexpr u32 ftCo_800C0200 = 0x800C0200;
constexpr u32 ftCo_800C0408 = 0x800C0408;
constexpr u32 ftCo_800C0694 = 0x800C0694;
constexpr u32 ftCo_800C511C = 0x800C511C;
constexpr u32 ftCo_800C8540 = 0x800C8540;
constexpr u32 ftCo_800C8A64 = 0x800C8A64;
constexpr u32 ftCo_800C8B2C = 0x800C8B2C;
constexpr u32 ftCo_800C9034 = 0x800C9034;
constexpr u32 Fighter_GrowthMushroomEnd = 0x800D1A8C;
constexpr u32 Fighter_ShrinkMushroomEnd = 0x800D237C;
constexpr u32 ftCo_800D71D8 = 0x800D71D8;
constexpr u32 ftCo_800DEF38 = 0x800DEF38;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026ABD8 = 0x8026ABD8;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8026B588 = 0x8026B588;
constexpr u32 ifMagnify_802FC998 = 0x802FC998;
}  // namespace at

constexpr u32 self = at::Fighter_procAnim;
constexpr u32 kSite = 0x8006A880;
// The branch distance is part of the word: 0x8006A880 + 0x292118 = 0x802FC998. It would differ if
// either address did.
constexpr u32 kOwnWord = 0x48292119;  // bl ifMagnify_802FC998
// One more than the 53 words listed below, which end at offset 0xD0.
constexpr u32 kCodeWords = 54;
constexpr CodeWord kOffScreen[] = {
    {0x00, 0x7C0802A6}, {0x04, 0x90010004}, {0x08, 0x9421FF20}, {0x0C, 0xBE8100B0}, {0x10, 0x3C608048},
    {0x14, 0x80639D30}, {0x18, 0x5463443E}, {0x1C, 0x2C030120}, {0x20, 0x41820094}, {0x24, 0x887F221F},
    {0x28, 0x54630673}, {0x2C, 0x40820088}, {0x30, 0x807F0010}, {0x34, 0x2C030004}, {0x38, 0x4182007C},
    {0x3C, 0x2C030006}, {0x40, 0x41820074}, {0x44, 0x3D808022}, {0x48, 0x618C4A54}, {0x4C, 0x7D8903A6},
    {0x50, 0x4E800421}, {0x54, 0xC05F00B0}, {0x58, 0xFC020840}, {0x5C, 0x41800060}, {0x60, 0x3D808022},
    {0x64, 0x618C4A68}, {0x68, 0x7D8903A6}, {0x6C, 0x4E800421}, {0x70, 0xC05F00B0}, {0x74, 0xFC020840},
    {0x78, 0x41810044}, {0x7C, 0x3D808022}, {0x80, 0x618C4A80}, {0x84, 0x7D8903A6}, {0x88, 0x4E800421},
    {0x8C, 0xC05F00B4}, {0x90, 0xFC020840}, {0x94, 0x41810028}, {0x98, 0x3D808022}, {0x9C, 0x618C4A98},
    {0xA0, 0x7D8903A6}, {0xA4, 0x4E800421}, {0xA8, 0xC05F00B4}, {0xAC, 0xFC020840}, {0xB0, 0x4180000C},
    {0xB4, 0x38600000}, {0xB8, 0x48000008}, {0xBC, 0x38600001}, {0xC0, 0xBA8100B0}, {0xC4, 0x800100E4},
    {0xC8, 0x382100E0}, {0xCC, 0x7C0803A6}, {0xD0, 0x60000000},
};
constexpr VariantForm kForm{"Fighter_procAnim", self, 2112, {{{kSite, kCodeWords}}}, 1};

constexpr u32 kFrame = 48;
// The two places where the proc can resume early: kHealing skips just the off-screen count, while
// kDone skips everything up to the register restore.
constexpr u32 kHealing = 0x8006A8F8, kDone = 0x8006AB88;
// Negative, so it wraps as a u32 and wraps back when added to r13.
constexpr u32 kCommon = 0x804D6554 - 0x804DB6A0;  // p_ftCommonData, r13 relative
constexpr u32 kOne = 0x804DF9E0 - 0x7790, kZero = 0x804DF9E0 - 0x778C, kMinusOne = 0x804DF9E0 - 0x7788;
// Loaded as a double, unlike the three singles above, and subtracted in common_float().
constexpr u32 kIntBias = 0x804DF9E0 - 0x7780;
constexpr u32 kReleaseVector = 0x803B7488, kKindCallbacks = 0x803C1DB4;
constexpr u32 kStateMachine = 0x80479D30;
constexpr u32 kOnlineScene = 0x120;  // mode 0x20, minor scene 1

// K separates several calls to one target within the function. The result is returned from r3 and
// also stays there, so callers may test either.
template <u32 Target, u32 K = 0>
u32 call(Cpu& cpu) {
  call_guest_at_bl_or_last<self, Target, K>(cpu);
  return cpu.regs.gpr[3];
}
template <u32 Target, u32 K = 0>
u32 call1(Cpu& cpu, u32 arg) {
  cpu.regs.gpr[3] = arg;
  return call<Target, K>(cpu);
}
// A callback word of the fighter (0: none), called through LR with the
// entity: the K-th such call.
template <u32 K>
void callback(Cpu& cpu, u32 code) {
  auto& r = cpu.regs.gpr;
  r[12] = code;
  cmplw0(cpu.regs, r[12], 0);
  if (r[12] == 0) return;
  // The branch goes through LR, which ignores the two lowest bits of the address, hence the mask
  // in the call.
  cpu.regs.lr = r[12];
  r[3] = r[30];
  rt::call_guest(cpu, r[12] & ~3u, return_after_indirect_call<self, K>(cpu));
}

u32 common(Cpu& cpu) { return cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[13] + kCommon); }

// f1 = the common data's word at `field` as a single.
void common_float(Cpu& cpu, u32 field) {
  auto& r = cpu.regs.gpr;
  auto& f = cpu.regs.fpr;
  // The usual PowerPC conversion from integer to float. The word with its sign bit flipped becomes
  // the low half of a double whose high half is 0x43300000, and the bias is then subtracted. For 3
  // that is (2^52 + 2^31 + 3) - (2^52 + 2^31) = 3. It uses the frame's bytes 32 to 39 as scratch.
  r[0] = rt::read32(cpu, common(cpu) + field) ^ 0x80000000;
  rt::write32(cpu, r[1] + 36, r[0]);
  r[0] = 0x43300000;
  rt::write32(cpu, r[1] + 32, r[0]);
  lfd(cpu, 1, r[1] + 32);
  lfd(cpu, 0, sda2_address(cpu, kIntBias));
  set_fpr(cpu.regs, 1, ppc::fsubs(f[1].ps0, f[0].ps0));
}

// A countdown of the word at `field`: none when it reads 0, else stored less
// one and read back; runs out when that is 0.
enum class Count { none, left, out };
Count countdown(Cpu& cpu, u32 field) {
  auto& r = cpu.regs.gpr;
  // A word of 2 becomes 1 and gives left, 1 becomes 0 and gives out, and the next call gives none,
  // so an expiry is reported once. A negative word gives left and goes on falling.
  r[3] = rt::read32(cpu, r[31] + field);
  cmpw0(cpu.regs, r[3], 0);
  if (r[3] == 0) return Count::none;
  r[0] = r[3] - 1;
  rt::write32(cpu, r[31] + field, r[0]);
  r[0] = rt::read32(cpu, r[31] + field);
  cmpw0(cpu.regs, r[0], 0);
  return r[0] == 0 ? Count::out : Count::left;
}

bool fighter_bit(Cpu& cpu, u32 at, u32 mask, u32 n = 0) { return byte_bits(cpu, cpu.regs.gpr[31] + at, mask, n); }
void set_fighter_bit(Cpu& cpu, u32 at, u32 mask, bool on) {
  auto& r = cpu.regs.gpr;
  // The whole byte is read and written back, so its other flags are kept.
  r[0] = rt::read8(cpu, r[31] + at);
  r[3] = on ? 1 : 0;
  r[0] = on ? r[0] | mask : r[0] & ~mask;
  rt::write8(cpu, r[31] + at, u8(r[0]));
}

// The colour animation `id` ended when it is the one shown (the K-th pair of
// calls).
template <u32 K>
void end_colour(Cpu& cpu, u32 id) {
  auto& r = cpu.regs.gpr;
  // A different animation being shown is left running.
  cmpw0(cpu.regs, call1<at::ftCo_800C0694, K>(cpu, r[31]), id);
  if (r[3] != id) return;
  set_args(cpu, {r[31], id});
  call<at::ftCo_800C0200, K>(cpu);
}

void slot_and_flag(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  // Sets up the first two arguments of the player calls: the slot in r3 and bit 0x08 of +0x221F as
  // 0 or 1 in r4. r5 is left to the caller.
  r[3] = rt::read8(cpu, r[31] + 0xC);
  r[0] = rt::read8(cpu, r[31] + 0x221F);
  r[4] = (r[0] >> 3) & 1;
}

// The motion since the last run and the timed conditions up to the
// off-screen rule; the pc to go on at.
u32 before_off_screen(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  // The three differences must be taken before the copy below makes +0xBC to +0xC4 equal to the
  // current position, or they would all be 0. A coordinate going from 10 to 12.5 stores 2.5.
  for (u32 k = 0; k < 3; ++k) {
    lfs(cpu, 1, r[31] + 0xB0 + 4 * k);
    lfs(cpu, 0, r[31] + 0xBC + 4 * k);
    set_fpr(regs, 0, ppc::fsubs(f[1].ps0, f[0].ps0));
    stfs(cpu, 0, r[31] + 0xC8 + 4 * k);
  }
  r[3] = rt::read32(cpu, r[31] + 0xB0);
  r[0] = rt::read32(cpu, r[31] + 0xB4);
  rt::write32(cpu, r[31] + 0xBC, r[3]);
  rt::write32(cpu, r[31] + 0xC0, r[0]);
  r[0] = rt::read32(cpu, r[31] + 0xB8);
  rt::write32(cpu, r[31] + 0xC4, r[0]);

  r[3] = rt::read32(cpu, r[31] + 0x18C8);
  cmpw0(regs, r[3], u32(-1));
  // Both -1 and 0 leave this counter alone. When it counts down to 0 it is set to -1, so the
  // expiry happens once.
  if (r[3] != u32(-1) && (cmpw0(regs, r[3], 0), i32(r[3]) > 0)) {
    r[0] = r[3] - 1;
    rt::write32(cpu, r[31] + 0x18C8, r[0]);
    r[0] = rt::read32(cpu, r[31] + 0x18C8);
    cmpw0(regs, r[0], 0);
    if (r[0] == 0) {
      for (const auto& [field, value] : {std::pair{0x18C4u, 6u}, {0x18C8u, u32(-1)}, {0x18D0u, u32(-10)}}) {
        r[0] = value;
        rt::write32(cpu, r[31] + field, r[0]);
      }
    }
  }
  // The countdown is the left operand, so it runs even while bit 0x80 of +0x2221 suppresses its
  // effect.
  if (countdown(cpu, 0x1990) == Count::out && !fighter_bit(cpu, 0x2221, 0x80)) {
    r[0] = rt::read32(cpu, r[31] + 0x1994);
    cmpw0(regs, r[0], 0);
    // The timers at +0x1990 and +0x1994 share the word at +0x198C. When the first ends, it becomes
    // 1 if the second still runs, else 0. When the second ends, it becomes 2 if the first still
    // runs or bit 0x80 is set, else 0. If both read 1, this step writes 1 and the next one 0.
    r[0] = r[0] != 0 ? 1 : 0;
    rt::write32(cpu, r[31] + 0x198C, r[0]);
    end_colour<0>(cpu, 9);
  }
  if (countdown(cpu, 0x1994) == Count::out) {
    bool two = fighter_bit(cpu, 0x2221, 0x80);
    if (!two) {
      r[0] = rt::read32(cpu, r[31] + 0x1990);
      cmpw0(regs, r[0], 0);
      two = r[0] != 0;
    }
    r[0] = two ? 2 : 0;
    rt::write32(cpu, r[31] + 0x198C, r[0]);
    end_colour<1>(cpu, 9);
  }
  if (fighter_bit(cpu, 0x221D, 0x02)) {
    const Count c = countdown(cpu, 0x2004);
    if (c == Count::out) {
      // Clearing the bit stops this timer from being looked at on later runs.
      set_fighter_bit(cpu, 0x221D, 0x02, false);
      end_colour<2>(cpu, 107);
    } else if (c == Count::left) {
      call<at::it_8026B588>(cpu);
      r[0] = rt::read32(cpu, r[31] + 0x2004);
      cmpw0(regs, r[0], r[3]);
      // Acts on the one run where the time left equals the value just returned in r3.
      if (r[0] == r[3]) call1<at::ft_800880D8>(cpu, r[31]);
    }
  }
  // The size change.
  if (fighter_bit(cpu, 0x2220, 0x04, 3) || (r[0] = rt::read8(cpu, r[31] + 0x2220), fighter_bit(cpu, 0x2220, 0x02))) {
    r[3] = rt::read32(cpu, r[31] + 0x2008);
    cmpw0(regs, r[3], 0);
    // Unlike countdown(), a word that is already 0 also ends the size change on this run, as long
    // as one of the two bits is set.
    if (r[3] != 0) {
      r[0] = r[3] - 1;
      rt::write32(cpu, r[31] + 0x2008, r[0]);
    }
    r[0] = rt::read32(cpu, r[31] + 0x2008);
    cmpw0(regs, r[0], 0);
    if (r[0] == 0) {
      // The bits are read again, and 0x04 wins if both are set.
      if (fighter_bit(cpu, 0x2220, 0x04))
        call1<at::Fighter_GrowthMushroomEnd>(cpu, r[30]);
      else if (fighter_bit(cpu, 0x2220, 0x02))
        call1<at::Fighter_ShrinkMushroomEnd>(cpu, r[30]);
    }
  }
  r[0] = rt::read32(cpu, r[31] + 0x197C);
  cmplw0(regs, r[0], 0);
  // The timer at +0x2014 runs only while the pointer at +0x197C is set.
  if (r[0] != 0 && countdown(cpu, 0x2014) == Count::out) {
    call1<at::ftCommon_8007F8E8, 0>(cpu, r[30]);
    call1<at::Item_8026A8EC>(cpu, rt::read32(cpu, r[31] + 0x197C));
    call1<at::ftCommon_8007F9B4>(cpu, r[30]);
  }
  // Two countdowns that also act while their partner word is 0 or less.
  const auto due = [&](u32 field, u32 partner) {
    // The word is counted down first. The partner is read only if time is left, and a word that
    // was already 0 never acts.
    const Count c = countdown(cpu, field);
    if (c == Count::none) return false;
    if (c == Count::out) return true;
    r[0] = rt::read32(cpu, r[31] + partner);
    cmpw0(regs, r[0], 0);
    return i32(r[0]) <= 0;
  };
  // The bit is tested before due(), so the timer stands still while the bit is clear.
  if (fighter_bit(cpu, 0x2223, 0x01) && due(0x2028, 0x202C)) call1<at::ftCo_800C8540>(cpu, r[30]);
  if (fighter_bit(cpu, 0x2227, 0x10) && due(0x2034, 0x2038)) {
    call1<at::ftCo_800C9034>(cpu, r[30]);
    // Ends the proc early: neither the off-screen rule nor after_off_screen() runs.
    return kDone;
  }
  // The attached item's escape and periodic damage.
  r[0] = rt::read32(cpu, r[31] + 0x1980);
  cmplw0(regs, r[0], 0);
  if (r[0] != 0) {
    // Both words drop on each run with an item attached, with no stop at 0.
    for (const u32 field : {0x2018u, 0x201Cu}) {
      r[3] = rt::read32(cpu, r[31] + field);
      r[0] = r[3] - 1;
      rt::write32(cpu, r[31] + field, r[0]);
    }
    r[0] = rt::read32(cpu, r[31] + 0x201C);
    cmpw0(regs, r[0], 0);
    if (r[0] == 0) {
      common_float(cpu, 0x6F4);
      call1<at::Fighter_TakeDamage_8006CC7C, 0>(cpu, r[31]);
      // Reloading the counter makes the damage periodic: a common value of 60 gives damage on
      // every 60th run. Without it the word would go negative and miss the test for 0.
      r[0] = rt::read32(cpu, common(cpu) + 0x6F8);
      rt::write32(cpu, r[31] + 0x201C, r[0]);
    }
    r[0] = rt::read32(cpu, r[31] + 0x2018);
    cmpw0(regs, r[0], 0);
    // Tested after the damage, so a run on which both words expire deals damage and then releases
    // the item.
    if (i32(r[0]) <= 0) {
      r[3] = kReleaseVector;
      // Three words are copied to the frame at 16 to 27 because the release call receives the
      // vector by address.
      r[4] = rt::read32(cpu, r[3]);
      r[0] = rt::read32(cpu, r[3] + 4);
      rt::write32(cpu, r[1] + 16, r[4]);
      rt::write32(cpu, r[1] + 20, r[0]);
      r[0] = rt::read32(cpu, r[3] + 8);
      rt::write32(cpu, r[1] + 24, r[0]);
      call1<at::ftCommon_8007F8E8, 1>(cpu, r[30]);
      set_args(cpu, {rt::read32(cpu, r[31] + 0x1980), r[1] + 16});
      // f1 is loaded after the preceding call, which may overwrite it.
      lfs(cpu, 1, sda2_address(cpu, kZero));
      call<at::Item_8026ABD8>(cpu);
      call1<at::ftCommon_8007FF74>(cpu, r[30]);
    }
  }
  if (fighter_bit(cpu, 0x2226, 0x08)) {
    r[3] = rt::read32(cpu, r[31] + 0x2030);
    cmpw0(regs, r[3], 0);
    if (r[3] != 0) {
      r[0] = r[3] - 1;
      rt::write32(cpu, r[31] + 0x2030, r[0]);
      r[4] = rt::read32(cpu, r[31] + 0x2030);
      cmpw0(regs, r[4], 0);
      if (r[4] == 0) {
        call1<at::ftCo_800C8A64>(cpu, r[30]);
        return kDone;
      }
      if (!fighter_bit(cpu, 0x2226, 0x10)) {
        r[0] = rt::read32(cpu, common(cpu) + 0x7D0);
        cmpw0(regs, r[4], r[0]);
        // An equality test, so the attempt comes once per countdown, when the time left matches
        // the common value. r4 still holds that time because common() writes only r3.
        if (r[4] == r[0]) {
          set_args(cpu, {r[31], 125, 0});
          cmpw0(regs, call<at::ftCo_800C8B2C>(cpu), 0);
          if (r[3] != 0) set_fighter_bit(cpu, 0x2226, 0x01, true);
        }
      }
    }
  }
  if (fighter_bit(cpu, 0x2221, 0x08) && countdown(cpu, 0x2104) == Count::out) {
    set_fighter_bit(cpu, 0x2221, 0x08, false);
    r[3] = rt::read32(cpu, r[31] + 0x1974);
    cmplw0(regs, r[3], 0);
    bool kind_103 = false;
    if (r[3] != 0) {
      // The item's kind is asked only when there is an item, whose pointer is already in r3 as the
      // argument.
      cmpw0(regs, call<at::itGetKind, 0>(cpu), 103);
      kind_103 = r[3] == 103;
    }
    if (kind_103) {
      set_fighter_bit(cpu, 0x2221, 0x04, true);
      call1<at::ftCo_800968C8>(cpu, r[30]);
    } else {
      set_args(cpu, {r[30], 0});
      call<at::ftCo_80095744>(cpu);
    }
  }
  // The off-screen rule, up to the question at the site.
  if (fighter_bit(cpu, 0x221F, 0x08)) return kHealing;
  call<at::Camera_80031144>(cpu);
  lfs(cpu, 0, sda2_address(cpu, kOne));
  // The rule applies only if the camera call returned exactly 1.0 in f1.
  fcmp(cpu, 0, 1, 0);
  if (!cr(regs, 0, kEq)) return kHealing;
  common_float(cpu, 0x7B0);
  lfs(cpu, 0, r[31] + 0x1830);
  // Damage at or above the common limit at +0x7B0 ends the rule; a value equal to the limit is
  // already too high.
  fcmp(cpu, 0, 0, 1);
  if (!cr(regs, 0, kLt)) return kHealing;
  // The slot is the argument of the call at kSite and must be in r3 before that block runs.
  r[3] = rt::read8(cpu, r[31] + 0xC);
  return kSite;
}

// The off-screen count after the site's answer in r3, and its damage.
void count_off_screen(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // Relies on r3 holding the answer, from either the magnifier call or the inserted bounds test.
  cmpw0(regs, r[3], 0);
  bool off = r[3] != 0;
  if (off) {
    cmpw0(regs, call1<at::Player_GetMoreFlagsBit3>(cpu, rt::read8(cpu, r[31] + 0xC)), 0);
    off = r[3] != 0;
  }
  if (off) {
    r[3] = rt::read32(cpu, r[31] + 0x1910);
    r[0] = r[3] + 1;
  } else {
    // One run without the condition clears the count, so the runs that lead to damage must be
    // consecutive among those that reach this point.
    r[0] = 0;
  }
  rt::write32(cpu, r[31] + 0x1910, r[0]);
  common(cpu);
  r[4] = rt::read32(cpu, r[31] + 0x1910);
  r[0] = rt::read32(cpu, r[3] + 0x7AC);
  cmpw0(regs, r[4], r[0]);
  // With a limit of 60, the first 59 runs return here; the 60th deals the damage and starts again
  // from 0.
  if (i32(r[4]) < i32(r[0])) return;
  common_float(cpu, 0x7B4);
  call1<at::Fighter_TakeDamage_8006CC7C, 1>(cpu, r[31]);
  r[0] = 0;
  rt::write32(cpu, r[31] + 0x1910, r[0]);
}

// The healing, the held item, the cycle, the callbacks, the animation step
// and the common updates.
void after_off_screen(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  r[3] = rt::read32(cpu, r[31] + 0x18F0);
  cmpw0(regs, r[3], 0);
  if (r[3] != 0) {
    r[0] = r[3] - 1;
    rt::write32(cpu, r[31] + 0x18F0, r[0]);
    lfs(cpu, 1, r[31] + 0x1830);
    lfs(cpu, 0, sda2_address(cpu, kZero));
    fcmp(cpu, 0, 1, 0);
    // Each run heals 1.0 and uses up one unit of +0x18F0.
    if (cr(regs, 0, kGt)) {
      lfs(cpu, 0, sda2_address(cpu, kOne));
      set_fpr(regs, 0, ppc::fsubs(f[1].ps0, f[0].ps0));
      stfs(cpu, 0, r[31] + 0x1830);
      set_args(cpu, {r[31], 125, 127, 64});
      call<at::ft_80088640>(cpu);
      lfs(cpu, 0, r[31] + 0x1830);
      // The damage is truncated to an integer, whose low word at r1 + 36 is passed on as the HP
      // value. The stored float keeps its fraction.
      f[0].ps0 = ppc::fctiwz(f[0].ps0);
      stfd(cpu, 0, r[1] + 32);
      slot_and_flag(cpu);
      r[5] = rt::read32(cpu, r[1] + 36);
      call<at::Player_SetHPByIndex>(cpu);
      // The first player call may have changed r3 and r4, so both arguments are built again.
      slot_and_flag(cpu);
      r[5] = 1;
      call<at::pl_80040B8C>(cpu);
    }
    lfs(cpu, 1, r[31] + 0x1830);
    lfs(cpu, 0, sda2_address(cpu, kZero));
    fcmp(cpu, 0, 1, 0);
    // Merges less-than into equal, making the next test "0 or below". With damage 0.4 and 5 units
    // left, the step gives -0.6 and 4; damage then becomes 0.0 and the units 0, so the healing
    // ends on this same run.
    cror0(regs, kEq, kLt, kEq);
    if (cr(regs, 0, kEq)) {
      stfs(cpu, 0, r[31] + 0x1830);
      r[0] = 0;
      rt::write32(cpu, r[31] + 0x18F0, r[0]);
    }
    r[0] = rt::read32(cpu, r[31] + 0x18F0);
    cmpw0(regs, r[0], 0);
    // Reached both when the units run out and when the damage is gone.
    if (r[0] == 0) {
      end_colour<3>(cpu, 8);
      set_args(cpu, {r[31], 2});
      call<at::ftCommon_8007ECD4>(cpu);
    }
  }
  r[3] = rt::read32(cpu, r[31] + 0x1974);
  cmplw0(regs, r[3], 0);
  // The comma keeps the compare after the kind call, and neither runs without a held item.
  if (r[3] != 0 && (cmpw0(regs, call<at::itGetKind, 1>(cpu), 28), r[3] == 28)) call1<at::ftCo_800C511C>(cpu, r[30]);
  r[3] = rt::read16(cpu, r[31] + 0x18FA);
  cmplw0(regs, r[3], 0);
  if (r[3] != 0) {
    r[0] = r[3] - 1;
    rt::write16(cpu, r[31] + 0x18FA, u16(r[0]));
    // While the 16-bit count lasts, the byte at +0x18FC cycles below the limit at +0x18FD: a limit
    // of 3 gives 0, 1, 2, 0. A limit of 0 keeps it at 0.
    r[3] = rt::read8(cpu, r[31] + 0x18FC);
    r[0] = (r[3] + 1) & 0xFF;
    rt::write8(cpu, r[31] + 0x18FC, u8(r[0]));
    r[3] = rt::read8(cpu, r[31] + 0x18FC);
    r[0] = rt::read8(cpu, r[31] + 0x18FD);
    cmplw0(regs, r[3], r[0]);
    if (r[3] >= r[0]) {
      r[0] = 0;
      rt::write8(cpu, r[31] + 0x18FC, 0);
    }
  }
  // The kind is shifted left by 2 because the callback table holds 4-byte words; a zero entry
  // means no call.
  r[0] = rt::read32(cpu, r[31] + 4) << 2;
  r[3] = kKindCallbacks;
  callback<0>(cpu, rt::read32(cpu, r[3] + r[0]));
  callback<1>(cpu, rt::read32(cpu, r[31] + 0x21CC));
  // With bit 0x04 of +0x2219 set, everything down to the last callback is skipped, leaving the two
  // closing updates.
  if (!fighter_bit(cpu, 0x2219, 0x04)) {
    r[3] = rt::read16(cpu, r[31] + 0x209A);
    cmplw0(regs, r[3], 1);
    // Stops at 1, so this countdown never reaches 0 here.
    if (r[3] > 1 && !fighter_bit(cpu, 0x221D, 0x08)) {
      r[0] = r[3] - 1;
      rt::write16(cpu, r[31] + 0x209A, u16(r[0]));
    }
    if (fighter_bit(cpu, 0x2223, 0x80)) {
      // The 20-frame animation cycle.
      r[0] = rt::read8(cpu, r[31] + 0x104);
      cmplw0(regs, r[0], 20);
      // At 20 the animation call gets 0.0 and nothing is added. At 19 down to 1, +0x8A0 is added
      // to +0x89C, making 19 additions. The sum is then passed on in the run that reaches 0, which
      // also resets the counter to 20.
      if (r[0] == 20) {
        r[3] = r[30];
        lfs(cpu, 1, sda2_address(cpu, kZero));
        call<at::ftAnim_8006F0FC, 0>(cpu);
      } else {
        lfs(cpu, 1, r[31] + 0x89C);
        lfs(cpu, 0, r[31] + 0x8A0);
        set_fpr(regs, 0, ppc::fadds(f[1].ps0, f[0].ps0));
        stfs(cpu, 0, r[31] + 0x89C);
      }
      r[3] = rt::read8(cpu, r[31] + 0x104);
      r[0] = (r[3] - 1) & 0xFF;
      rt::write8(cpu, r[31] + 0x104, u8(r[0]));
      r[0] = rt::read8(cpu, r[31] + 0x104);
      cmplw0(regs, r[0], 0);
      if (r[0] == 0) {
        r[3] = r[30];
        lfs(cpu, 1, r[31] + 0x89C);
        call<at::ftAnim_8006F0FC, 1>(cpu);
        r[0] = 20;
        rt::write8(cpu, r[31] + 0x104, 20);
      }
    }
    lfs(cpu, 1, r[31] + 0x2138);
    lfs(cpu, 0, sda2_address(cpu, kMinusOne));
    fcmp(cpu, 0, 1, 0);
    // Exactly -1.0 means this counter is off; any other value grows by 1.0. The integer at +0x18AC
    // follows the same rule with -1.
    if (!cr(regs, 0, kEq)) {
      lfs(cpu, 0, sda2_address(cpu, kOne));
      set_fpr(regs, 0, ppc::fadds(f[1].ps0, f[0].ps0));
      stfs(cpu, 0, r[31] + 0x2138);
    }
    r[3] = rt::read32(cpu, r[31] + 0x18AC);
    cmpw0(regs, r[3], u32(-1));
    if (r[3] != u32(-1)) {
      r[0] = r[3] + 1;
      rt::write32(cpu, r[31] + 0x18AC, r[0]);
    }
    call1<at::ftAnim_8006EBA4>(cpu, r[30]);
    call1<at::ftCo_800D71D8>(cpu, r[30]);
    call1<at::ftColl_800764DC>(cpu, r[30]);
    // Bit 0x02 of +0x221C holds back just this player call.
    if (!fighter_bit(cpu, 0x221C, 0x02)) {
      slot_and_flag(cpu);
      call<at::pl_800411C4>(cpu);
    }
    call1<at::ftCo_800DEF38>(cpu, r[30]);
    // The callback word is read only now, so a change made by the calls above takes effect on this
    // run.
    callback<2>(cpu, rt::read32(cpu, r[31] + 0x21A0));
  }
  call1<at::ftCommon_8007E0E4>(cpu, r[30]);
  call1<at::ftCo_800C0408>(cpu, r[30]);
}

void Fighter_procAnim(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  // A stage bound test of the code: f1 from the stage function called
  // through CTR, the fighter's coordinate at `field` against it.
  const auto bound = [&](u32 stage_function, u32 next, u32 field) {
    // `next` is the window offset the call returns to. The bound arrives in f1, and the caller
    // reads the comparison from the condition register right afterwards.
    r[12] = stage_function;
    regs.ctr = r[12];
    v.call(regs.ctr, 0, next);
    lfs(cpu, 2, r[31] + field);
    fcmp(cpu, 0, 2, 1);
  };
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrame);
        save_gpr(cpu, 31, 0x2C);
        save_gpr(cpu, 30, 0x28);
        r[30] = r[3];
        r[3] = rt::read32(cpu, r[3] + 0x2C);
        r[31] = r[3];
        // Bit 0x10 of +0x221F skips the whole proc. Otherwise before_off_screen() chooses whether
        // to go on at kSite, kHealing or kDone.
        v.pc = fighter_bit(cpu, 0x221F, 0x10) ? kDone : before_off_screen(cpu);
        break;
      case kSite:
        // Both routes leave their answer in r3 and meet at kSite + 4, so the counting code does
        // not depend on which one ran.
        if (v.inserted(0, kOwnWord)) break;
        rt::call_guest(cpu, at::ifMagnify_802FC998, kSite + 4);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        count_off_screen(cpu);
        v.pc = kHealing;
        break;
      case kHealing:
        after_off_screen(cpu);
        v.pc = kDone;
        break;
      case kDone:
        restore_gpr(cpu, 0, kFrame + 4);
        restore_gpr(cpu, 31, 0x2C);
        restore_gpr(cpu, 30, 0x28);
        r[1] += kFrame;
        regs.lr = r[0];
        return v.own_return();
      case w + 0x00:
        // Never off screen in the online scene, with bit 0x40 of +0x221F, or
        // in action states 4 and 6; else outside any of the stage's camera
        // bounds, tested left, right, top, bottom.
        enter_frame(cpu, 0xE0);
        // r20 to r31 are twelve words, filling 0xB0 to 0xDF of the new frame. r31 keeps pointing
        // to the fighter for the tests below.
        save_gprs(cpu, 20, 0xB0);
        r[3] = rt::read32(cpu, kStateMachine);
        // Rotating left by 8 and keeping 16 bits joins the lowest byte, moved up, with the highest
        // byte: 0x20000001 gives 0x0120.
        r[3] = ppc::rlwinm(r[3], 8, 16, 31);
        cmpw0(regs, r[3], kOnlineScene);
        // The pc is set to the "not off screen" answer in advance, so each early break below gives
        // 0.
        v.pc = w + 0xB4;
        if (r[3] == kOnlineScene) break;
        if (fighter_bit(cpu, 0x221F, 0x40, 3)) break;
        r[3] = rt::read32(cpu, r[31] + 0x10);
        cmpw0(regs, r[3], 4);
        if (r[3] == 4) break;
        cmpw0(regs, r[3], 6);
        if (r[3] == 6) break;
        v.pc = w + 0x44;
        break;
      case w + 0x44:
        bound(at::Stage_GetCamBoundsLeftOffset, 0x54, 0xB0);
        // The comparison is strict, so standing exactly on a bound still counts as on screen. With
        // a left bound of -100, -100.5 answers 1 and -100 goes on to the right bound.
        v.pc = cr(regs, 0, kLt) ? w + 0xBC : w + 0x60;
        break;
      case w + 0x60:
        bound(at::Stage_GetCamBoundsRightOffset, 0x70, 0xB0);
        v.pc = cr(regs, 0, kGt) ? w + 0xBC : w + 0x7C;
        break;
      case w + 0x7C:
        // The last two tests switch from the coordinate at +0xB0 to the one at +0xB4.
        bound(at::Stage_GetCamBoundsTopOffset, 0x8C, 0xB4);
        v.pc = cr(regs, 0, kGt) ? w + 0xBC : w + 0x98;
        break;
      case w + 0x98:
        bound(at::Stage_GetCamBoundsBottomOffset, 0xA8, 0xB4);
        v.pc = cr(regs, 0, kLt) ? w + 0xBC : w + 0xB4;
        break;
      case w + 0xB4:
        r[3] = 0;
        v.pc = w + 0xC0;
        break;
      case w + 0xBC:
        r[3] = 1;
        v.pc = w + 0xC0;
        break;
      case w + 0xC0:
        // Restores r20 to r31 and, through r0, LR. r3 is not among them, so the answer survives.
        restore_gprs(cpu, 20, 0xB0);
        restore_gpr(cpu, 0, 0xE4);
        r[1] += 0xE0;
        regs.lr = r[0];
        // Resumes after the replaced call, so the magnifier function is not called on this route.
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kOffScreen)};

}  // namespace

namespace rows {
const PatchedFunction Fighter_procAnim{"Fighter_procAnim", kSites, patched::Fighter_procAnim, self};
}  // namespace rows

}  // namespace korv::game::patched
