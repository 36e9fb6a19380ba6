// Particle commands that create children and generators from the particle's
// data bank: the bank-entry spawn and its checks, the index map, what the
// child inherits and in which order, its first run, and the generator
// inheritance.
#include <array>

#include "sub39_interpreter.h"

namespace korv::game::sub39_tests {
namespace {

constexpr u32 kBank = 3;
// Above 255, so a valid index can need both of its bytes, as 258 does.
constexpr u32 kCount = 300;
constexpr u32 kEntries = 0x80720000;  // entry pointers of bank 3
constexpr u32 kDesc = 0x80730000;
constexpr u32 kTexTable = 0x80740000;
constexpr u32 kGroup = 0x80740100;
constexpr u32 kMap = 0x80750000;
constexpr u32 kChild = 0x80760000;
constexpr u32 kAfterChild = 0x80760800;
constexpr u32 kGenerator = 0x80770000;
constexpr u32 kNewGenerator = 0x80770200;
constexpr u32 kAppSrt = 0x80780000;
constexpr u32 kOtherAppSrt = 0x80780200;
constexpr u32 kJoint = 0x80790000;

// Arguments of one creation call as the callee receives them: r3 to r10, f1 to f8, and the three
// words passed on the stack once the general registers are used up.
struct Creation {
  std::array<u32, 8> r;
  std::array<u32, 8> f;  // as singles
  std::array<u32, 3> stack;
};

class Spawn : public Interp {
 protected:
  Spawn() {
    // 0x800 bytes hold 512 pointers, so even the slot at index 300, offset 0x4B0, is inside the
    // cleared block.
    blank(kEntries, 0x800);
    blank(kDesc);
    blank(kTexTable);
    blank(kGroup);
    blank(kMap);
    blank(kGenerator);
    blank(kNewGenerator);
    blank(kAppSrt);
    blank(kOtherAppSrt);
    blank(kJoint);
    f.set_u32(guest::psCmdListArray + 4 * kBank, kCount);
    f.set_u32(guest::ptclref + 4 * kBank, kEntries);
    f.set_u32(guest::psTexGroupArray + 4 * kBank, kTexTable);
    f.set_u32(kTexTable + 4, kGroup);
    f.set_u16(kGroup + 0x16, 0x0003);
    // The descriptor fields hold values that differ from one another, so an argument loaded from
    // the wrong offset shows up in the recorded call.
    f.set_u16(kDesc + 0x02, 1);
    f.set_u16(kDesc + 0x06, 0x1234);
    f.set_u32(kDesc + 0x08, 0x08000204);
    f.set_f32(kDesc + 0x0C, 0.125f);
    f.set_u32(kDesc + 0x10, 0x3F7FFFFF);
    f.set_f32(kDesc + 0x14, 1.5f);
    f.set_f32(kDesc + 0x18, -2.5f);
    f.set_f32(kDesc + 0x1C, 3.5f);
    f.set_f32(kDesc + 0x2C, 0.75f);
    f.stub(guest::psAttachParticleAppSRT);
    // Stands in for the creation: it records the arguments and hands back the child that parent()
    // laid out, or 0 when pool_empty is set.
    f.stub(guest::psGenerateParticle0, [this](rt::Cpu& c) {
      Creation k;
      for (u32 i = 0; i < 8; ++i) k.r[i] = c.regs.gpr[3 + i];
      for (u32 i = 0; i < 8; ++i) k.f[i] = ppc::stfs_bits(c.regs.fpr[1 + i].ps0);
      // Stack arguments start 8 bytes above r1, after the back chain and the saved link register
      // word.
      for (u32 i = 0; i < 3; ++i) k.stack[i] = rt::read32(c, c.regs.gpr[1] + 8 + 4 * i);
      creations.push_back(k);
      if (pool_empty) {
        c.regs.gpr[3] = 0;
        return;
      }
      // The child prepared by parent(), put after the parent.
      rt::write32(c, kChild + pt::next, rt::read32(c, kP + pt::next));
      // Has to come after the write to the child's link, which takes the parent's old next. The
      // other way round the child would point to itself and kAfterChild would be lost.
      rt::write32(c, kP + pt::next, kChild);
      c.regs.gpr[3] = kChild;
    });
  }
  // P in bank 3 with a place, a velocity, a family and optionally a
  // generator and an application transform.
  void parent(const std::vector<u8>& stream, bool generator, bool app_srt) {
    // The trailing 0x81 command sets x to 7.0, so finding 7.0 afterwards proves that the parent
    // carried on past the spawn. At the spawn itself x is still 0.
    make(cat({stream, {0x81}, be(7.0f)}));
    f.set_u8(kP + pt::bank, kBank);
    f.set_u16(kP + pt::familyId, 0x0456);
    f.set_f32(kP + pt::position, 0.0f);
    // A signalling NaN. Arithmetic on it would set the quiet bit and give 0x7FC00001, so a copy
    // that is not bit for bit can be told apart.
    f.set_u32(kP + pt::position + 4, 0x7F800001);
    f.set_f32(kP + pt::position + 8, -3.25f);
    f.set_f32(kP + pt::velocity, 0.0f);
    f.set_f32(kP + pt::velocity + 4, 0.0f);
    f.set_f32(kP + pt::velocity + 8, 0.0f);
    // One more than the value at which a particle dies in its run, so the parent outlives the
    // spawn.
    f.set_u16(kP + pt::life, 2);
    f.set_u32(kP + pt::next, kAfterChild);
    // A child as creation leaves it: no stream, dying in its first run when
    // child_life is 1.
    blank(kChild, pt::kSize);
    f.set_u16(kChild + pt::life, child_life);
    f.set_u8(kChild + pt::listIndex, u8(kPList));
    // Differs from the parent's 0 velocity, so it shows whether the command copied the velocity or
    // left the child's own.
    f.set_f32(kChild + pt::velocity, 9.0f);
    if (generator) {
      f.set_u32(kP + pt::generator, kGenerator);
      f.set_u32(kGenerator + gen::particleCount, 4);
    }
    if (app_srt) f.set_u32(kP + pt::appSrt, kAppSrt);
  }
  // The child's stores before its own run, as "OFFSET/SIZE".
  std::vector<std::string> child_stores() const {
    std::vector<std::string> out;
    // The link is left out because creation writes it, not the command. Stores from the child's
    // own run follow in the same list, so callers compare just the front part.
    for (const auto& e : log)
      if (e.addr >= kChild && e.addr < kChild + pt::kSize && e.addr - kChild != pt::next)
        out.push_back(fmt::format("{:02X}/{}", e.addr - kChild, e.data.size()));
    return out;
  }
  // Gives the value as first written, before the child's own run can change it. With no such store
  // it returns a marker that matches none of the expected values.
  u32 first_store(u32 addr) const {
    for (const auto& e : log)
      if (e.addr == addr && e.data.size() == 4)
        return u32(e.data[0]) << 24 | e.data[1] << 16 | e.data[2] << 8 | e.data[3];
    return 0xDEADDEAD;
  }
  std::vector<Creation> creations;
  // Makes the creation stub return 0 without linking a child.
  bool pool_empty = false;
  // Read by parent(), so a test has to set it before that call.
  u16 child_life = 10;
};

struct Command {
  const char* name;
  // Builds the command bytes for an entry index, high byte first.
  std::vector<u8> (*stream)(u16 index);
  // Whether the index first goes through the bank's index map, when the bank has one.
  bool mapped;
  bool velocity;
  // Whether the transform attach is called even when the parent has no transform, in which case it
  // is passed 0.
  bool attach_always;
  std::vector<std::string> order;  // child stores before its run
};

const std::vector<Command>& child_commands() {
  // Two store orders occur. 0xA4 and 0xF1 write the family and generator before the position,
  // while the other three write the position first, with the velocity after it for 0xB9 and 0xF2,
  // and the family and generator last.
  static const std::vector<Command> commands{
      {"0xA4",
       [](u16 i) {
         return std::vector<u8>{0xA4, u8(i >> 8), u8(i)};
       },
       false,
       false,
       true,
       {"1E/2", "88/4", "40/4", "44/4", "48/4"}},
      {"0xF1",
       [](u16 i) {
         return std::vector<u8>{0xF1, u8(i >> 8), u8(i)};
       },
       true,
       false,
       true,
       {"1E/2", "88/4", "40/4", "44/4", "48/4"}},
      {"0xAA",
       [](u16 i) {
         // The range operand is 0, so the index stays at the base whatever is drawn, and 0xAA can
         // share the tests of the fixed-index commands.
         return std::vector<u8>{0xAA, u8(i >> 8), u8(i), 0, 0};
       },
       true,
       false,
       false,
       {"40/4", "44/4", "48/4", "1E/2", "88/4"}},
      {"0xB9",
       [](u16 i) {
         return std::vector<u8>{0xB9, u8(i >> 8), u8(i)};
       },
       false,
       true,
       false,
       {"40/4", "44/4", "48/4", "2C/4", "30/4", "34/4", "1E/2", "88/4"}},
      {"0xF2",
       [](u16 i) {
         return std::vector<u8>{0xF2, u8(i >> 8), u8(i)};
       },
       true,
       true,
       false,
       {"40/4", "44/4", "48/4", "2C/4", "30/4", "34/4", "1E/2", "88/4"}},
  };
  return commands;
}

TEST_F(Spawn, ChildCommandsCreateFromTheEntryAndInherit) {
  for (const Command& cmd : child_commands()) {
    for (const bool with_family : {true, false}) {
      SCOPED_TRACE(fmt::format("{} {}", cmd.name, with_family ? "with generator and transform" : "alone"));
      creations.clear();
      // 258 is 0x0102. With its bytes swapped it would be 513, which is beyond the count, and
      // nothing would be created.
      f.set_u32(kEntries + 4 * 258, kDesc);
      parent(cmd.stream(258), with_family, with_family);
      const std::size_t attaches = f.calls_to(guest::psAttachParticleAppSRT).size();
      run();
      ASSERT_EQ(creations.size(), 1u);
      const Creation& k = creations[0];
      EXPECT_EQ(k.r, (std::array<u32, 8>{kP, kPList, kBank, 0x08000204, 1, kDesc + 0x3C, 0x1234, 3}));
      // The first three floats are 0: creation is not told the parent's place, which the command
      // stores into the child afterwards.
      EXPECT_EQ(k.f, (std::array<u32, 8>{0, 0, 0, bits(1.5f), bits(-2.5f), bits(3.5f), bits(0.75f), bits(0.125f)}));
      EXPECT_EQ(k.stack, (std::array<u32, 3>{0x3F7FFFFF, 0, 0}));
      EXPECT_GE(child_stores().size(), cmd.order.size());
      std::vector<std::string> order = child_stores();
      // Cuts off what the child's own run stored, leaving the inheritance stores to compare.
      order.resize(std::min(order.size(), cmd.order.size()));
      EXPECT_EQ(order, cmd.order);
      EXPECT_EQ(u16_at(kChild + pt::familyId), 0x0456);
      EXPECT_EQ(u32_at(kChild + pt::generator), with_family ? kGenerator : 0u);
      // The copies are bit for bit (the child's own motion then quiets the NaN).
      EXPECT_EQ(first_store(kChild + pt::position + 4), 0x7F800001u);
      EXPECT_EQ(first_store(kChild + pt::position + 8), bits(-3.25f));
      EXPECT_EQ(f32_at(kChild + pt::velocity), cmd.velocity ? 0.0f : 9.0f);
      if (with_family) {
        // The child now counts toward the inherited generator, which raises 4 to 5.
        EXPECT_EQ(u32_at(kGenerator + gen::particleCount), 5u);
      }
      const auto attach = f.calls_to(guest::psAttachParticleAppSRT);
      const bool attached = with_family || cmd.attach_always;
      ASSERT_EQ(attach.size(), attaches + (attached ? 1 : 0));
      if (attached) {
        EXPECT_EQ(attach.back().arg(3), kChild);
        EXPECT_EQ(attach.back().arg(4), with_family ? kAppSrt : 0u);
      }
      EXPECT_EQ(u16_at(kChild + pt::life), 9);     // the child ran once
      EXPECT_EQ(f32_at(kP + pt::position), 7.0f);  // and the parent went on
      expect_consumed();
    }
  }
}

// The child's first run needs the parent as its list predecessor. Without it, a child that dies at
// once could not be unlinked, and the parent would still point to the freed particle.
TEST_F(Spawn, ChildRunsWithTheParentAsPredecessor) {
  for (const Command& cmd : child_commands()) {
    SCOPED_TRACE(cmd.name);
    f.set_u32(kEntries + 4 * 7, kDesc);
    child_life = 1;
    parent(cmd.stream(7), false, false);
    const std::size_t frees = f.calls_to(guest::TUL_ObjFree).size();
    run();
    // The child died in its first run and left the list through the parent.
    EXPECT_EQ(u32_at(kP + pt::next), kAfterChild);
    ASSERT_EQ(f.calls_to(guest::TUL_ObjFree).size(), frees + 1);
    EXPECT_EQ(f.calls_to(guest::TUL_ObjFree)[frees].arg(4), kChild);
  }
}

TEST_F(Spawn, NoChild) {
  struct Case {
    const char* what;
    u32 index;
    u8 list;
    u8 bank;
    bool entry;
    bool empty_pool;
    bool creation_called;
  };
  // The first four rows must stop before creation is called. In the last one creation is called
  // and returns 0, and the command must then inherit nothing and leave the generator's count at 4.
  const Case cases[] = {
      {"index equal to the count", kCount, kPList, kBank, true, false, false},
      {"list 8", 5, 8, kBank, true, false, false},
      {"bank 65", 5, kPList, 65, true, false, false},
      {"entry pointer 0", 5, kPList, kBank, false, false, false},
      {"pool exhausted", 5, kPList, kBank, true, true, true},
  };
  for (const Command& cmd : child_commands()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} {}", cmd.name, c.what));
      creations.clear();
      // The entry is filled in even for the index at the count, so the range check alone can
      // prevent that spawn, not an empty pointer.
      f.set_u32(kEntries + 4 * c.index, c.entry ? kDesc : 0);
      parent(cmd.stream(u16(c.index)), true, true);
      f.set_u8(kP + pt::listIndex, c.list);
      f.set_u8(kP + pt::bank, c.bank);
      f.set_u32(guest::list_heads + 4 * kPList, kP);
      pool_empty = c.empty_pool;
      const std::size_t attaches = f.calls_to(guest::psAttachParticleAppSRT).size();
      run();
      EXPECT_EQ(creations.size(), c.creation_called ? 1u : 0u);
      EXPECT_EQ(f.calls_to(guest::psAttachParticleAppSRT).size(), attaches);
      EXPECT_EQ(u32_at(kGenerator + gen::particleCount), 4u);
      EXPECT_EQ(f32_at(kP + pt::position), 7.0f);
      expect_consumed();
      pool_empty = false;
    }
  }
}

TEST_F(Spawn, MappedCommandsTranslateTheIndexFirst) {
  for (const Command& cmd : child_commands()) {
    for (const bool map : {false, true}) {
      SCOPED_TRACE(fmt::format("{} {}", cmd.name, map ? "map" : "no map"));
      creations.clear();
      blank(kEntries, 0x800);
      f.set_u32(guest::bank_words + 4 * kBank, map ? kMap : 0);
      f.set_u32(kMap + 4 * 5, 9);  // index 5 maps to entry 9
      // Entries 5 and 9 are both valid, so a wrong choice still creates a child and is caught by
      // its stream address and the 0x0999 or 0x1234 argument.
      f.set_u32(kEntries + 4 * 5, kDesc);
      f.set_u32(kEntries + 4 * 9, kDesc + 0x80);
      f.set_u16(kDesc + 0x80 + 0x06, 0x0999);
      parent(cmd.stream(5), false, false);
      run();
      ASSERT_EQ(creations.size(), 1u);
      const bool translated = map && cmd.mapped;
      EXPECT_EQ(creations[0].r[5], (translated ? kDesc + 0x80 : kDesc) + 0x3C);
      EXPECT_EQ(creations[0].r[6], translated ? 0x0999u : 0x1234u);
    }
  }
  f.set_u32(guest::bank_words + 4 * kBank, 0);
}

TEST_F(Spawn, MapIsReadBeforeTheCountCheck) {
  // The stream index is beyond the count; the mapped index is not.
  f.set_u32(guest::bank_words + 4 * kBank, kMap);
  // Map entry 400 lies at offset 0x640, so the cleared block is made large enough to hold it.
  blank(kMap, 0x800);
  f.set_u32(kMap + 4 * 400, 2);
  f.set_u32(kEntries + 4 * 2, kDesc);
  // The index 0x0190 is 400 and the map turns it into 2. Checking 400 against the count of 300
  // first would refuse the spawn.
  parent({0xF1, 0x01, 0x90}, false, false);
  run();
  EXPECT_EQ(creations.size(), 1u);
}

TEST_F(Spawn, RandomChildIndexIsBasePlusTheTruncatedProduct) {
  struct Case {
    u16 base, range;
    f64 r;
    u32 entry;
  };
  // The index is base + trunc(range * r): 10 + 20 * 0.5 = 20. With range 7 and the largest single
  // below 1, the product stays just under 7 and truncates to 6.
  const Case cases[] = {{10, 0, 0.9, 10}, {10, 20, 0.5, 20}, {0, 7, 0.9999999403953552, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} + {} * {}", c.base, c.range, c.r));
    creations.clear();
    blank(kEntries, 0x800);
    // The one filled entry is the expected one, so the creation itself proves the index.
    f.set_u32(kEntries + 4 * c.entry, kDesc);
    randf_values = {c.r};
    const std::size_t draws = f.calls_to(guest::TUL_Randf).size();
    parent({0xAA, u8(c.base >> 8), u8(c.base), u8(c.range >> 8), u8(c.range)}, false, false);
    run();
    // A range of 0 still uses up one draw, which keeps the random sequence in step.
    EXPECT_EQ(f.calls_to(guest::TUL_Randf).size(), draws + 1);
    EXPECT_EQ(creations.size(), 1u);
  }
}

// ---- generators -------------------------------------------------------

class GeneratorSpawn : public Spawn {
 protected:
  GeneratorSpawn() {
    f.stub(guest::tul_8039F05C, [this](rt::Cpu& c) { c.regs.gpr[3] = new_generator; });
    // Sets the record just when the generator has none, so one that already has its own keeps it.
    // The Placement case with two different records depends on this.
    f.stub(guest::psAttachGeneratorAppSRT, [](rt::Cpu& c) {
      if (rt::read32(c, c.regs.gpr[3] + 0x54) == 0) rt::write32(c, c.regs.gpr[3] + 0x54, c.regs.gpr[4]);
    });
  }
  u32 new_generator = kNewGenerator;
};

TEST_F(GeneratorSpawn, CommandsCallTheCreatorWithListBankAndIndex) {
  struct Case {
    std::vector<u8> stream;
    bool map;
    u32 index;
    u32 field;  // bits 25-27 of the new generator's flags
  };
  // 0xEF and 0xF0 put the low three bits of their last byte in the field: 0x0D gives 5 and 0x0A
  // gives 2. 0xA5 leaves the 7 already there. Of the three, 0xF0 alone uses the map, turning 5
  // into 9.
  const Case cases[] = {
      {{0xA5, 0x01, 0x02}, true, 258, 7},      {{0xEF, 0x00, 0x05, 0x0D}, true, 5, 5},
      {{0xEF, 0x00, 0x05, 0x00}, false, 5, 0}, {{0xF0, 0x00, 0x05, 0x0A}, false, 5, 2},
      {{0xF0, 0x00, 0x05, 0x0A}, true, 9, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} map {}", c.stream[0], c.map));
    f.set_u32(guest::bank_words + 4 * kBank, c.map ? kMap : 0);
    f.set_u32(kMap + 4 * 5, 9);
    parent(c.stream, false, false);
    blank(kNewGenerator);
    // Bits 25 to 27 start all set, so a command that merely ORs its value in would leave 7. The
    // 0x1234 below them has to survive.
    f.set_u32(kNewGenerator + gen::flags, 0x0E000000 | 0x1234);
    const std::size_t before = f.calls_to(guest::tul_8039F05C).size();
    run();
    const auto calls = f.calls_to(guest::tul_8039F05C);
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back().arg(3), kPList);
    EXPECT_EQ(calls.back().arg(4), kBank);
    EXPECT_EQ(calls.back().arg(5), c.index);
    EXPECT_EQ(u32_at(kNewGenerator + gen::flags), (c.field << 25) | 0x1234);
    EXPECT_EQ(u16_at(kNewGenerator + gen::familyId), 0x0456);
    expect_consumed();
  }
  f.set_u32(guest::bank_words + 4 * kBank, 0);
}

// When the creator returns 0, the command does nothing more with the generator, not even the
// attach that the parent's transform would call for, yet it still steps over its operands.
TEST_F(GeneratorSpawn, NoGeneratorConsumesTheOperands) {
  new_generator = 0;
  parent({0xEF, 0x00, 0x05, 0x03}, true, true);
  run();
  EXPECT_EQ(f32_at(kP + pt::position), 7.0f);
  EXPECT_TRUE(f.calls_to(guest::psAttachGeneratorAppSRT).empty());
  expect_consumed();
}

TEST_F(GeneratorSpawn, InheritsJointAndFollowFlagsFromTheParentsGenerator) {
  struct Case {
    const char* what;
    bool parent_generator;
    u32 joint;
    u16 parent_follow;
    u32 new_flags;
    u16 follow_after;
    u32 joint_after;
    u16 refs_after;
  };
  // The new flags keep their 0x0001 and gain 0x0100. With a parent generator, its bits 0x1E00 are
  // added too: 0x0001 + 0x0100 + 0x1E00 = 0x1F01. Flag 0x00020000 then removes 0x0200, which
  // leaves 0x1D01.
  const Case cases[] = {
      {"no parent generator: 0x100 only", false, kJoint, 0xFFFF, 0, 0x0101, 0x80123400, 5},
      {"parent generator with a joint", true, kJoint, 0xFFFF, 0, 0x1F01, kJoint, 6},
      {"position follow cleared by the flag", true, kJoint, 0xFFFF, 0x00020000, 0x1D01, kJoint, 6},
      {"parent joint 0", true, 0, 0x0200, 0, 0x0301, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parent({0xA5, 0x00, 0x01}, c.parent_generator, false);
    blank(kNewGenerator);
    f.set_u32(kNewGenerator + gen::flags, c.new_flags);
    f.set_u16(kNewGenerator + gen::followFlags, 0x0001);
    f.set_u32(kNewGenerator + gen::jobj, 0x80123400);
    f.set_u32(kGenerator + gen::jobj, c.joint);
    f.set_u16(kGenerator + gen::followFlags, c.parent_follow);
    // The joint's reference count is the 16-bit word at offset 4. Sharing the joint raises it from
    // 5 to 6, and a parent joint of 0 is copied without counting.
    f.set_u16(kJoint + 4, 5);
    run();
    EXPECT_EQ(u16_at(kNewGenerator + gen::followFlags), c.follow_after);
    EXPECT_EQ(u32_at(kNewGenerator + gen::jobj), c.joint_after);
    EXPECT_EQ(u16_at(kJoint + 4), c.refs_after);
    u32 follow_stores = 0;
    for (const auto& e : log) follow_stores += e.addr == kNewGenerator + gen::followFlags;
    // The flags are built up in separate stores: one for 0x0100, one more for the parent's bits,
    // and a third when the position follow is cleared.
    EXPECT_EQ(follow_stores, c.parent_generator ? (c.new_flags & 0x00020000 ? 3u : 2u) : 1u);
  }
}

TEST_F(GeneratorSpawn, JointReferenceReaching0xFFFFAsserts) {
  parent({0xA5, 0x00, 0x01}, true, false);
  f.set_u32(kGenerator + gen::jobj, kJoint);
  // One reference below the limit, so the single one taken here brings the count to 0xFFFF and
  // triggers the assertion.
  f.set_u16(kJoint + 4, 0xFFFE);
  run();
  const auto asserts = f.calls_to(guest::assert_);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), guest::jobj_header_file);
  EXPECT_EQ(asserts[0].arg(4), 93u);
  EXPECT_EQ(asserts[0].arg(5), guest::refcount_expression);
}

TEST_F(GeneratorSpawn, Placement) {
  struct Case {
    const char* what;
    bool parent_srt;
    u32 generator_srt_before;
    bool generator_position;
    u32 translated;  // record whose translate becomes the particle's place (0: none)
    bool from_record;
  };
  // The place goes to the generator's position unless the generator ends up with a record that is
  // not the particle's. That record's translation is then written instead, from the particle's
  // record if it has one, else from the particle's position.
  const Case cases[] = {
      {"neither has a record: the generator's own position", false, 0, true, 0, false},
      {"the particle's record given to the generator: its position", true, 0, true, 0, false},
      {"generator with another record: that record takes the particle record's translation", true, kOtherAppSrt, false,
       kOtherAppSrt, true},
      {"only the generator has a record: its translation becomes the position", false, kOtherAppSrt, false,
       kOtherAppSrt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parent({0xA5, 0x00, 0x01}, false, c.parent_srt);
    blank(kNewGenerator);
    blank(kOtherAppSrt);
    f.set_u32(kNewGenerator + gen::appSrt, c.generator_srt_before);
    f.set_f32(kAppSrt + srt::translate, 11.0f);
    f.set_f32(kAppSrt + srt::translate + 4, 12.0f);
    // Another signalling NaN, so the copy from record to record is checked bit for bit too.
    f.set_u32(kAppSrt + srt::translate + 8, 0xFF800001);
    const std::size_t attaches = f.calls_to(guest::psAttachGeneratorAppSRT).size();
    run();
    EXPECT_EQ(f.calls_to(guest::psAttachGeneratorAppSRT).size(), attaches + (c.parent_srt ? 1 : 0));
    const std::vector<u32> place{bits(0.0f), 0x7F800001, bits(-3.25f)};
    const std::vector<u32> record{bits(11.0f), bits(12.0f), 0xFF800001};
    const std::vector<u32> zeros{0, 0, 0};
    std::vector<u32> position, translate;
    for (u32 i = 0; i < 3; ++i) {
      position.push_back(u32_at(kNewGenerator + gen::position + 4 * i));
      translate.push_back(u32_at(kOtherAppSrt + srt::translate + 4 * i));
    }
    // Whichever of the two destinations was not chosen must still hold the zeros it was cleared
    // to.
    EXPECT_EQ(position, c.generator_position ? place : zeros);
    EXPECT_EQ(translate, c.translated ? (c.from_record ? record : place) : zeros);
  }
}

}  // namespace
}  // namespace korv::game::sub39_tests

namespace korv::game::sub39_tests {
namespace {

// Children made by the real creation: a descriptor whose own stream spawns
// from itself again, so each child spawns a grandchild in its first frame
// until the pool runs dry.
class SpawnChain : public Interp {};

TEST_F(SpawnChain, ChildrenSpawnInTheirFirstFrameUntilThePoolIsEmpty) {
  constexpr u32 kBank = 3, kEntries = 0x80720000, kDesc = 0x80730000, kTexTable = 0x80740000;
  blank(kEntries);
  blank(kDesc);
  blank(kTexTable);
  f.set_u32(guest::psCmdListArray + 4 * kBank, 10);
  f.set_u32(guest::ptclref + 4 * kBank, kEntries);
  f.set_u32(guest::psTexGroupArray + 4 * kBank, kTexTable);
  f.set_u32(kEntries + 4 * 4, kDesc);
  f.set_u16(kDesc + 0x06, 29);
  f.set_f32(kDesc + 0x14, 0.5f);
  // The child's stream spawns entry 4, its own descriptor, and then waits 5 frames. That leaves
  // the offset at 4, past both commands.
  f.set_bytes(kDesc + 0x3C, {0xA4, 0x00, 0x04, 0x05});
  // Room for three children: the third one's spawn finds the pool empty, which ends the chain.
  particle_capacity = 3;
  make({0xA4, 0x00, 0x04});
  f.set_u8(kP + pt::bank, kBank);
  f.set_u16(kP + pt::familyId, 0x0456);
  f.set_f32(kP + pt::position, 2.0f);
  f.set_u32(kP + pt::next, 0);
  run();
  const u32 c1 = kParticleArena, c2 = c1 + kArenaStep, c3 = c2 + kArenaStep;
  // Each spawn links the new child directly behind its parent, so the list reads parent, c1, c2,
  // c3 and ends there.
  EXPECT_EQ(u32_at(kP), c1);
  EXPECT_EQ(u32_at(c1), c2);
  EXPECT_EQ(u32_at(c2), c3);
  EXPECT_EQ(u32_at(c3), 0u);
  for (const u32 c : {c1, c2, c3}) {
    SCOPED_TRACE(fmt::format("{:#x}", c));
    EXPECT_EQ(u16_at(c + pt::familyId), 0x0456);
    EXPECT_EQ(u8_at(c + pt::bank), kBank);
    EXPECT_EQ(u8_at(c + pt::listIndex), kPList);
    EXPECT_EQ(u32_at(c + pt::cmdList), kDesc + 0x3C);
    EXPECT_EQ(u16_at(c + pt::life), 29);  // 29 + 1, less its first frame
    EXPECT_EQ(u16_at(c + pt::cmdOffset), 4);
    EXPECT_EQ(u16_at(c + pt::waitFrames), 5);
    // All three stand at 2.5 because a child spawns before it moves: the next one copies 2.0 and
    // then takes its own step of 0.5. Moving first would give 2.5, 3.0 and 3.5.
    EXPECT_EQ(f32_at(c + pt::position), 2.5f);  // the parent's place, then one step of its velocity
  }
  EXPECT_EQ(u16_at(guest::live_particles), 3);
  EXPECT_EQ(u16_at(guest::numPeakParticles), 3);
  expect_consumed();
}

}  // namespace
}  // namespace korv::game::sub39_tests
