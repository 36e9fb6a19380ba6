// The swallowed fighter's stars: the kind the swallower copies, as a table
// on the port (its guest code here is only its call site); the rest in lockstep against guest code written from the
// steps, in both floating-point modes: the copy mark, the contact normal by
// its flags, the spat and copy star entries with the star damage's unsigned
// conversion, the star's slowdown through the guest's square root, its
// bounce on glancing and head-on contacts, the release from either star
// with its bounce sign, the regrowth and the fall at exactly zero.
#include <fmt/format.h>

#include "ft_capture_bench.h"
#include "game/testing/callee_saved.h"
#include "game/testing/port_fixture.h"
#include "rt/call.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_capture_star();
const korv::testing::GuestCode& guest_code_ft_capture_copy_kind();

namespace korv::game::capture_bench::star_test {
namespace {

// Guest addresses of the routines under test. The spat star and the copy star have separate entry,
// physics and collision routines, and most tests below run the same cases through both of a pair.
// The normal lookup at 0x800BDA74 and the release at 0x800BE494 take either star.
constexpr u32 ftCo_800BD9E0 = 0x800BD9E0, ftCo_800BDA50 = 0x800BDA50, ftCo_800BDA74 = 0x800BDA74;
constexpr u32 ftCo_800BDB58 = 0x800BDB58, ftCo_ThrownPuvelStar_Phys = 0x800BDDCC;
constexpr u32 ftCo_ThrownPuvelStar_Coll = 0x800BDF10, ftCo_800BE000 = 0x800BE000;
constexpr u32 ftCo_ThrownCopyStar_Phys = 0x800BE260, ftCo_ThrownCopyStar_Coll = 0x800BE3A4;
constexpr u32 ftCo_800BE494 = 0x800BE494, ftCo_ThrownPuvel_Phys = 0x800BE620, ftCo_800BE6AC = 0x800BE6AC;
constexpr u32 ftCo_800BE7C0 = 0x800BE7C0;
// The star's joint sits 0x800 above the fighter's root joint, so a scale written to the wrong
// model lands in the other record and shows up.
constexpr u32 kStarJoint = kJoint + 0x800;

enum Answer : u32 {
  decel,
  spat_life,
  copy_life,
  model,
  decrement,
  mash_amount,
  mashed,
  floor_contact,
  release_x,
  release_y,
  regrow_time,
  regrow_fraction,
  bone,
};
enum Seen : u32 { timer_arg, damage_word };

// The star velocity along the facing in f1, and the deceleration.
void star_velocity(rt::Cpu& c) {
  // The sign is reversed: the star flies away from the facing it is given. A facing of -1 in f1
  // gives an x speed of 6.5, the number the entry test expects.
  rt::write32(c, c.regs.gpr[4], bits(-f32(c.regs.fpr[1].ps0) * 6.5f));
  rt::write32(c, c.regs.gpr[4] + 4, bits(0.75f));
  rt::write32(c, c.regs.gpr[4] + 8, 0);
  single_answer<decel>(c);
}
void set_accessory(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x20A0, kStarJoint); }
// The unsigned conversion: negative gives 0, 2^32 and above or NaN all ones.
void to_unsigned(rt::Cpu& c) {
  // NaN has to be caught before the cast, because it compares false with everything and converting
  // it to u32 is undefined in C++. In range the fraction is cut off, so 12.7 gives 12 and 0.99
  // gives 0.
  const f64 v = c.regs.fpr[1].ps0;
  c.regs.gpr[3] = std::isnan(v) || v >= 4294967296.0 ? 0xFFFFFFFF : v < 0 ? 0 : u32(v);
}
// Records r4, the damage after its conversion. A test that expects no damage call fills this word
// beforehand and checks that it has not changed.
void keep_damage(rt::Cpu& c) { rt::write32(c, kSeen + 4 * damage_word, c.regs.gpr[4]); }
// The reflection about the normal in x and y.
void mirror(rt::Cpu& c) {
  // The vector in r3 is changed in place, so both components are read before either is written; z
  // is left alone. For v = (5, -1) and n = (-1, 0), d is -5 and the result is (-5, -1).
  const u32 v = c.regs.gpr[3], n = c.regs.gpr[4];
  const f32 vx = single_at(c, v), vy = single_at(c, v + 4), nx = single_at(c, n), ny = single_at(c, n + 4);
  const f32 d = vx * nx + vy * ny;
  rt::write32(c, v, bits(vx - 2.0f * d * nx));
  rt::write32(c, v + 4, bits(vy - 2.0f * d * ny));
}
// Writes just x and y, 2.75 and 4.5 with the answers below. The sign of the x speed is not decided
// here but by the release, from the bounce or the old velocity.
void release_velocity(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3], rt::read32(c, kAnswer + 4 * release_x));
  rt::write32(c, c.regs.gpr[3] + 4, rt::read32(c, kAnswer + 4 * release_y));
}

struct StarBench : Bench {
  StarBench() {
    bench.load(guest_code_ft_capture_star());
    bench.load(guest_code_ft_capture_copy_kind());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_ThrownPuvel");
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3, f1 = rt::return_kind::f1;
    // An entry gives the callee's address, the function that answers for it and the register its
    // result comes back in. Both launch callees share star_velocity, so the spat and the copy star
    // start with the same speed and differ in their timers.
    stand_ins({
        {0x800F58AC, star_velocity, f1},   {0x800F58D8, star_velocity, f1},
        {0x8007E620, set_accessory, none}, {0x803228C0, to_unsigned, r3},
        {0x8007ABD0, keep_damage, none},   {0x8000DC6C, mirror, none},
        {0x800F5874, release_velocity, none}, {0x8007DC08, grab_mash<mashed>, r3},
        {0x8007DBCC, keep_f1<timer_arg>, none},
        {0x8000C2F8, nothing, none},       {0x8007AFF8, nothing, none},
        {0x800F5820, nothing, none},       {0x800F190C, nothing, none},
        {0x800EEEC4, nothing, none},       {0x800CC730, nothing, none},
        {0x80067BB4, nothing, none},       {0x8007B62C, nothing, none},
        {0x8007EFC0, nothing, none},       {0x8007E2F4, nothing, none},
        {0x8006EBA4, nothing, none},       {0x8007D5D4, nothing, none},
        {0x803732E8, nothing, none},
        // The state change as the real one changes the record.
        {0x800693AC, state_change_lockstep::changes_fighter_state<nothing>, none},
        {0x80388220, assertion, none},
        {0x800F5898, word_answer<model>, r3}, {0x800824A0, word_answer<floor_contact>, r3},
        {0x8007500C, word_answer<bone>, r3},
        {0x800F5A88, single_answer<spat_life>, f1}, {0x800F5AB0, single_answer<copy_life>, f1},
        {0x800F5AC0, single_answer<decrement>, f1}, {0x800F5AD8, single_answer<mash_amount>, f1},
        {0x800F5A98, single_answer<regrow_time>, f1}, {0x800F5A70, single_answer<regrow_fraction>, f1},
    });
    // Double constants that the guest code loads from its small data area. 0.5 and 3.0 are the
    // factors of the Newton step for a reciprocal square root, r * 0.5 * (3 - x * r * r).
    rt::write64(cpu(), kSda2 + 0x1038, std::bit_cast<u64>(0.5));
    rt::write64(cpu(), kSda2 + 0x1040, std::bit_cast<u64>(3.0));
    // The answers all differ, so asking the wrong callee changes the result. Several, such as 1.1
    // and 0.6, have no exact binary form, which makes a difference in rounding order visible.
    answer(decel, 0.35000002f);
    answer(spat_life, 80.5f);
    answer(copy_life, 30.25f);
    answer(model, 0x80B00000u);
    answer(decrement, 1.1f);
    answer(mash_amount, 3.3000002f);
    answer(release_x, 2.75f);
    answer(release_y, 4.5f);
    answer(regrow_time, 20.0f);
    answer(regrow_fraction, 0.6f);
    answer(bone, 3u);
    set(0x2C, 1.0f);
    // Both fighters start with facing 1, so a facing of -1 after a star entry was written by the
    // entry.
    rt::write32(cpu(), kPartner + 0x2C, bits(1.0f));
    set(0x1EC, 0.8f);
    set(0x1F0, 12.7f);
    // Four contact normals, stored 0x14 bytes apart: 0x844, 0x858, 0x86C and 0x880. They all
    // differ, so the values alone tell which contact was picked.
    const f32 normals[][3] = {{0.0f, 1.0f, 0.0f}, {-0.70710677f, 0.70710677f, 0.0f}, {1.0f, 0.0f, 0.0f},
                              {0.0f, -1.0f, 0.0f}};
    for (u32 k = 0; k < 4; ++k)
      for (u32 i = 0; i < 3; ++i) set(0x844 + 0x14 * k + 4 * i, normals[k][i]);
    // The root joint and the record's saved scale at 0x235C get the same three numbers. They
    // differ by axis, so a mix-up of x, y and z is caught.
    const f32 scale[] = {1.1f, 0.95f, 1.3000001f};
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(cpu(), kJoint + 0x2C + 4 * i, bits(scale[i]));
      set(0x235C + 4 * i, scale[i]);
    }
    set_word(0x20A0, kStarJoint);
    set(0x2344, 0.35000002f);
  }
  // In this byte 0x80 tells a copy star from a spat one, and 0x40 marks a copied kind taken from
  // the fighter.
  u8 star_bits() { return rt::read8(cpu(), kFighter + 0x2358); }
  f32 scale_of(u32 joint, u32 i) { return single_at(cpu(), joint + 0x2C + 4 * i); }
};

TEST(CaptureStarTest, KindTheSwallowerCopies) {
  struct Case {
    u32 kind, copy_kind, result;
    bool marked;
  };
  // The swallower's own copied kind is 17.
  const Case cases[] = {
      {0, 4, 0, false},    {3, 4, 3, false},    {4, 4, 4, false},   {4, 9, 9, true},    {11, 4, 10, false},
      {29, 4, 17, false},  {30, 4, 17, false},  {31, 4, 31, false}, {32, 4, 17, false}, {33, 4, 33, false},
      {10, 4, 10, false},  {0x80000004, 4, 0x80000004, false},
  };
  for (const Case& k : cases) {
    StarBench b;
    b.set_word(0x4, k.kind);
    b.set_word(0x2238, k.copy_kind);
    // Starts with an unrelated bit set, so the mark has to be added to the byte: 0x01 becomes 0x41
    // and not 0x40.
    rt::write8(b.cpu(), kFighter + 0x2358, 0x01);
    rt::write32(b.cpu(), kPartner + 0x2238, 17);
    // The swallower goes in r3 and the swallowed fighter in r4; the table's kinds belong to the
    // second.
    b.cpu().regs.gpr[3] = kPartnerGObj;
    b.cpu().regs.gpr[4] = kGObj;
    testing::call_keeping_callee_saved(b.cpu(), ftCo_800BD9E0, testing::kReturnAddress);
    EXPECT_EQ(b.cpu().regs.gpr[3], k.result) << "kind " << k.kind;
    EXPECT_EQ(b.star_bits(), k.marked ? 0x41 : 0x01) << "kind " << k.kind;
  }
  // The mark routine by itself: 4 means nothing was copied, while 0 is an ordinary kind and must
  // not be taken for an empty value.
  for (const u32 copy : {4u, 0u, 9u}) {
    StarBench b;
    b.set_word(0x2238, copy);
    b.check(fmt::format("mark copy {}", copy), ftCo_800BDA50, {kGObj});
  }
}

TEST(CaptureStarLockstep, ContactNormalByItsFlags) {
  struct Case {
    u32 floor, flags;
    u32 normal;  // the normal's record offset, or 0 for none
  };
  // A floor contact wins whatever the flags say, even 0xFFFF. Without one, bits in 0x0FC0 pick
  // 0x86C, bits in 0x003F pick 0x858 and bits in 0x6000 pick 0x880. 0x8000 belongs to none of
  // these groups and gives the zero vector, as no flags do.
  const Case cases[] = {
      {1, 0xFFFF, 0x844}, {0, 0x0FC0, 0x86C}, {0, 0x0040, 0x86C}, {0, 0x003F, 0x858},
      {0, 0x0001, 0x858}, {0, 0x6000, 0x880}, {0, 0x2000, 0x880}, {0, 0x8000, 0},   {0, 0, 0},
  };
  for (const Case& k : cases) {
    StarBench b;
    b.answer(floor_contact, k.floor);
    b.set_word(0x824, k.flags);
    constexpr u32 out = kSeen + 0x100;
    // Filled with a pattern first, so that the case without a contact passes only if the zeros are
    // really written.
    for (u32 i = 0; i < 3; ++i) rt::write32(b.cpu(), out + 4 * i, 0x7F7F7F7F);
    b.check(fmt::format("floor {} flags {:#x}", k.floor, k.flags), ftCo_800BDA74, {kGObj, out});
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(rt::read32(b.cpu(), out + 4 * i), k.normal ? b.word(k.normal + 4 * i) : 0u) << k.flags;
  }
}

TEST(CaptureStarLockstep, StarEntries) {
  // The values cover each branch of to_unsigned: 12.7 truncates to 12, -3 gives 0, and NaN and
  // 5.0e9 give all ones. 4294967040 is 2^32 - 256, the largest single below the limit, and must
  // still convert as it is.
  const f32 damages[] = {12.7f, -3.0f, kNaN, 5.0e9f, 4294967040.0f, 0.99f};
  in_both_modes([&] {
    for (const f32 damage : damages) {
      for (const u32 fn : {ftCo_800BDB58, ftCo_800BE000}) {
        const std::string what = fmt::format("{:#x} damage {}", fn, damage);
        StarBench b;
        b.set(0x1F0, damage);
        // No star joint yet: the entry has to get it from set_accessory before it can scale it.
        b.set_word(0x20A0, 0);
        // The bits start opposite to what the entry must leave. The spat star clears both top
        // bits, 0xFF to 0x3F; the copy star sets 0x80 and clears the old mark, 0x7F to 0xBF. The
        // low six bits must survive.
        rt::write8(b.cpu(), kFighter + 0x2358, fn == ftCo_800BDB58 ? 0xFF : 0x7F);
        rt::write32(b.cpu(), kSeen + 4 * damage_word, 0x12345678);
        b.check(what, fn, {kGObj, kPartnerGObj});
        EXPECT_EQ(b.get(0x2C), -1.0f) << what;
        EXPECT_EQ(b.get(0x80), 6.5f) << what;
        EXPECT_EQ(b.get(0x2344), 0.35000002f) << what;
        EXPECT_EQ(b.word(0x2340), kPartnerGObj) << what;
        EXPECT_EQ(b.get(0x2360), 0.95f) << what;
        // The star takes the 0.8 stored at 0x1EC as its scale, not the root joint's 1.3000001 on
        // this axis.
        EXPECT_EQ(b.scale_of(kStarJoint, 2), 0.8f) << what;
        EXPECT_EQ(b.star_bits(), fn == ftCo_800BDB58 ? 0x3F : 0xBF) << what;
        EXPECT_EQ(b.seen(timer_arg), fn == ftCo_800BDB58 ? 80.5f : 30.25f) << what;
        // The copy star passes on no damage, so the pattern written before the call must still be
        // there.
        if (fn == ftCo_800BE000) {
          EXPECT_EQ(rt::read32(b.cpu(), kSeen + 4 * damage_word), 0x12345678u) << what;
        }
      }
    }
  });
}

// The star entries read the root scale before they set the star model's.
TEST(CaptureStarLockstep, MissingJointsAssertAtTheirSites) {
  const struct {
    u32 fn, root;
    // The text ends in the number of the failing assertion, which tells the two checks apart. With
    // no root joint an entry stops at 823; with a root but no star joint it gets as far as 760.
    // The regrowth reaches 760 for a missing root.
    const char* text;
  } cases[] = {
      {ftCo_800BDB58, 0, "assert line 823"},
      {ftCo_800BE000, 0, "assert line 823"},
      {ftCo_800BDB58, kJoint, "assert line 760"},
      {ftCo_800BE000, kJoint, "assert line 760"},
      {ftCo_800BE6AC, 0, "assert line 760"},
  };
  for (const auto& k : cases) {
    StarBench b;
    rt::write32(b.cpu(), kGObj + 0x28, k.root);
    // Replaces the constructor's set_accessory, so the star joint stays null after the call that
    // should supply it.
    b.stand_ins({{0x8007E620, nothing, rt::return_kind::none}});
    b.set_word(0x20A0, 0);
    EXPECT_EQ(b.stop_text(k.fn, {kGObj, kPartnerGObj}),
              k.text)
        << std::hex << k.fn;
  }
}

TEST(CaptureStarLockstep, StarSlowsDownAndStruggles) {
  struct Case {
    const char* what;
    f32 vx, vy, decel, timer;
    u32 mashed;
  };
  // At speed 5 a deceleration of 1 leaves four fifths, (3, 4) to (2.4, 3.2). In "tiny" the squares
  // are near 1e-40, below the smallest normal single. The last timers land on exactly zero, 1.1
  // less the decrement and 4.4 less the decrement and the mash amount.
  const Case cases[] = {
      {"slows", 3.0f, 4.0f, 1.0f, 50.0f, 0},
      {"speed equal to the deceleration", 3.0f, 4.0f, 5.0f, 50.0f, 0},
      {"straight up", 0.0f, 2.0f, 0.5f, 50.0f, 0},
      {"straight down", 0.0f, -2.0f, 0.5f, 50.0f, 0},
      {"at rest", 0.0f, 0.0f, 0.5f, 50.0f, 0},
      {"NaN velocity", kNaN, 1.0f, 0.5f, 50.0f, 0},
      {"odd speed", 1.1f, -0.3f, 0.35000002f, 50.0f, 1},
      {"huge", 1.0e18f, 3.0e18f, 1.0f, 50.0f, 0},
      {"tiny", 1.0e-20f, 1.0e-21f, 0.0f, 50.0f, 0},
      {"exactly zero after the decrement", 3.0f, 4.0f, 1.0f, 1.1f, 0},
      {"exactly zero after the mash", 3.0f, 4.0f, 1.0f, 4.4f, 1},
      {"NaN timer", 3.0f, 4.0f, 1.0f, kNaN, 1},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      for (const u32 fn : {ftCo_ThrownPuvelStar_Phys, ftCo_ThrownCopyStar_Phys}) {
        const std::string what = fmt::format("{:#x} {}", fn, k.what);
        StarBench b;
        b.set(0x80, k.vx);
        b.set(0x84, k.vy);
        b.set(0x2344, k.decel);
        b.set(0x1A4C, k.timer);
        // 7 is no real facing, so a step that leaves the facing alone can be told from one that
        // writes 1 or -1.
        b.set(0x2C, 7.0f);
        b.answer(mashed, k.mashed);
        b.check(what, fn, {kGObj});
        EXPECT_EQ(b.word(0x2354), k.mashed) << what;
      }
    }
  });
  // Lockstep shows only that port and guest agree, so this case also pins the numbers. The speed
  // of (3, -4) equals the deceleration of 5: x becomes 0, while y and the facing stay as they
  // were.
  StarBench b;
  b.set(0x80, 3.0f);
  b.set(0x84, -4.0f);
  b.set(0x2344, 5.0f);
  b.set(0x2C, 7.0f);
  b.set(0x1A4C, 50.0f);
  b.check("equal", ftCo_ThrownPuvelStar_Phys, {kGObj});
  EXPECT_EQ(b.get(0x80), 0.0f);
  EXPECT_EQ(b.get(0x84), -4.0f);
  EXPECT_EQ(b.get(0x2C), 7.0f);
}

TEST(CaptureStarLockstep, StarBouncesAndReleasesOnAHeadOnContact) {
  struct Case {
    const char* what;
    f32 n[3];
    f32 vx, vy;
  };
  // A contact is head-on when the velocity and its reflection point apart, that is, when their dot
  // product is negative. (5, -1) on a floor becomes (5, 1), giving 24: glancing. Against a normal
  // to the left it becomes (-5, -1), giving -24: released. Zeros of either sign mean no contact.
  const Case cases[] = {
      {"no contact", {0.0f, 0.0f, 0.0f}, 3.0f, -4.0f},
      {"negative zeros", {-0.0f, -0.0f, -0.0f}, 3.0f, -4.0f},
      {"NaN normal", {kNaN, 0.0f, 0.0f}, 3.0f, -4.0f},
      {"z only", {0.0f, 0.0f, 1.0f}, 3.0f, -4.0f},
      {"glancing", {0.0f, 1.0f, 0.0f}, 5.0f, -1.0f},
      {"head-on, normal to the left", {-1.0f, 0.0f, 0.0f}, 5.0f, -1.0f},
      {"head-on, normal straight up", {0.0f, 1.0f, 0.0f}, 1.0f, -5.0f},
      {"head-on, normal to the right", {0.6f, 0.8f, 0.0f}, -3.0f, -4.0f},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      for (const u32 fn : {ftCo_ThrownPuvelStar_Coll, ftCo_ThrownCopyStar_Coll}) {
        const std::string what = fmt::format("{:#x} {}", fn, k.what);
        StarBench b;
        // Reports a floor contact so that the lookup picks the normal at 0x844, which the next
        // line replaces with the case's own.
        b.answer(floor_contact, 1u);
        for (u32 i = 0; i < 3; ++i) b.set(0x844 + 4 * i, k.n[i]);
        b.set(0x80, k.vx);
        b.set(0x84, k.vy);
        // An impossible bounce sign, so it shows whether the collision wrote the field.
        b.set(0x2348, 9.0f);
        rt::write8(b.cpu(), kFighter + 0x2358, 0x80);
        b.check(what, fn, {kGObj});
      }
    }
  });
}

TEST(CaptureStarLockstep, ReleaseFromEitherStar) {
  struct Case {
    const char* what;
    u8 star_bits, kept;
    u32 kind, copy_kind;
    f32 sign, vx;
    u32 copy_after;
    f32 vx_after;
  };
  // The ability is dropped, set back to 4, only with both top bits set, nothing kept at 0x2234 and
  // kind 4. A copy star keeps its x speed; a spat star gets 2.75 signed by the bounce. With a
  // bounce sign of zero, of either sign, the old x speed decides, and -0.0 counts as not moving
  // left.
  const Case cases[] = {
      {"copy star, Puvel drops its ability", 0xC0, 0x00, 4, 9, 0.0f, 1.5f, 4, 1.5f},
      {"copy star, ability kept", 0xC0, 0x80, 4, 9, 0.0f, 1.5f, 9, 1.5f},
      {"copy star, not marked", 0x80, 0x00, 4, 9, 0.0f, 1.5f, 9, 1.5f},
      {"copy star, not a Puvel", 0xC0, 0x00, 5, 9, 0.0f, 1.5f, 9, 1.5f},
      {"spat star, no bounce, moving left", 0x40, 0x00, 4, 9, 0.0f, -1.5f, 9, -2.75f},
      {"spat star, no bounce, negative zero", 0x00, 0x00, 4, 9, 0.0f, -0.0f, 9, 2.75f},
      {"spat star, bounced left", 0x00, 0x00, 4, 9, -1.0f, 1.5f, 9, -2.75f},
      {"spat star, bounced right", 0x00, 0x00, 4, 9, 1.0f, -1.5f, 9, 2.75f},
      {"spat star, negative zero sign", 0x00, 0x00, 4, 9, -0.0f, -1.5f, 9, -2.75f},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      StarBench b;
      rt::write8(b.cpu(), kFighter + 0x2358, k.star_bits);
      rt::write8(b.cpu(), kFighter + 0x2234, k.kept);
      rt::write8(b.cpu(), kFighter + 0x221E, 0xFF);
      b.set_word(0x4, k.kind);
      b.set_word(0x2238, k.copy_kind);
      b.set(0x2348, k.sign);
      b.set(0x80, k.vx);
      b.check(k.what, ftCo_800BE494, {kGObj});
      EXPECT_EQ(b.word(0x2238), k.copy_after);
      EXPECT_EQ(b.get(0x80), k.vx_after);
      // One bit is cleared and the other seven must stay.
      EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x221E), 0x7F);
      EXPECT_EQ(b.get(0x2350), 20.0f);
      EXPECT_EQ(b.get(0x234C), 0.6f);
      // The release installs the next two routines by guest address: the regrowth and the model
      // scale that the last test calls directly.
      EXPECT_EQ(b.word(0x21BC), 0x800BE6ACu);
      EXPECT_EQ(b.word(0x21DC), 0x800BE7C0u);
    }
  });
}

TEST(CaptureStarLockstep, RegrowthAndTheFall) {
  struct Case {
    const char* what;
    f32 timer, time;
    u8 star_bits;
  };
  // The scale depends on the timer's share of the full time, so "no time" covers a zero divisor
  // and "rounding" a quotient that is not exact. 1.1 less the decrement of 1.1 brings the physics
  // step to exactly zero, where the fall begins.
  const Case cases[] = {
      {"at the release", 20.0f, 20.0f, 0x00}, {"halfway", 10.0f, 20.0f, 0x00},
      {"at the end", 0.0f, 20.0f, 0x00},      {"no time", 0.0f, 0.0f, 0x00},
      {"rounding", 13.3f, 19.7f, 0x00},       {"NaN timer", kNaN, 20.0f, 0x00},
      {"copy star", 20.0f, 20.0f, 0x80},      {"exactly zero after the decrement", 1.1f, 20.0f, 0x00},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      StarBench b;
      b.set(0x1A4C, k.timer);
      b.set(0x2350, k.time);
      b.set(0x234C, 0.6f);
      rt::write8(b.cpu(), kFighter + 0x2358, k.star_bits);
      rt::write32(b.cpu(), kJoint + 0x14, k.star_bits ? 0x00800040 : 0x40);
      b.check(k.what, ftCo_800BE6AC, {kGObj});
      // Runs on the same bench, so the physics step starts from the scale and record the regrowth
      // has just left.
      b.check(k.what, ftCo_ThrownPuvel_Phys, {kGObj});
    }
  });
  StarBench b;
  b.set(0x1A4C, 20.0f);
  b.set(0x2350, 20.0f);
  b.set(0x234C, 0.5f);
  b.check("at the release", ftCo_800BE6AC, {kGObj});
  // With the whole time still to go, the scale is the start fraction of the saved one: 0.5 * 1.1
  // on x.
  EXPECT_EQ(b.scale_of(kJoint, 0), 0.5f * 1.1f);
  b.check("model scale", ftCo_800BE7C0, {kGObj});
}

}  // namespace
}  // namespace korv::game::capture_bench::star_test
