// Owner-wide effect operations (flags, pause, resume, destroy, stored alpha)
// and the two particle GObjs' procs and render callback.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub38_fixture.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kReturnAddress;
using testing::kStackTop;
using testing::store_texts;

// Two owners' effects spread over both process lists, with a particle GObj
// (no user data) at the head of each list.
struct OwnerScene {
  // Members initialise in declaration order: scene binds to *f, and every address below comes from
  // a call on scene. Moving f or scene further down would use it before it is built.
  std::unique_ptr<testing::PortFixture> f = fixture({kEflib});
  Scene scene{*f};
  // The owner gets a joint because efLib_DestroyAll ends with a walk over the word at owner +
  // 0x28. The other owner has none.
  u32 owner = scene.gobj(0, scene.joint());
  u32 other = scene.gobj();
  u32 mine11 = scene.effect_with_joint(owner);
  u32 theirs11 = scene.effect_with_joint(other);
  u32 mine12 = scene.effect_with_joint(owner);
  u32 particles11 = scene.gobj();
  u32 particles12 = scene.gobj();
  OwnerScene() {
    scene.process_lists({particles11, gobj(mine11), gobj(theirs11)}, {particles12, gobj(mine12)});
    // Start values for the cases below. Byte 0x26 of mine12 is left unset, and theirs11 gets a
    // byte 0x28 that a walk ignoring the owner would change.
    f->set_u8(mine11 + 0x26, 0x01);
    f->set_u8(mine11 + 0x28, 0x82);
    f->set_u8(theirs11 + 0x28, 0x01);
    f->set_u8(mine12 + 0x28, 0x02);
  }
  // Reads the GObj address an effect keeps at +4. It reads guest memory at the time of the call,
  // so after a run it gives what the function left there.
  u32 gobj(u32 effect) { return rt::read32(f->cpu(), effect + 4); }
  u8 byte(u32 addr) { return rt::read8(f->cpu(), addr); }
};

TEST(Sub38EfLibOwnerWalks, ChangeOnlyTheOwnersEffectsInBothLists) {
  struct Case {
    const char* name;
    u32 function;
    u32 offset;
    u8 mine11, mine12;
  };
  // The flags are ORed in: 0x01 | 0xF0 = 0xF1 for mine11, and 0xF0 for mine12, which had none.
  // Pause and resume replace the low bits and keep bit 7: 0x82 becomes 0x81 or 0x80, and 0x02
  // becomes 0x01 or 0x00.
  const Case cases[] = {
      {"flags", at::efLib_SetFlags, 0x26, 0xF1, 0xF0},
      {"pause keeps bit 7", at::efLib_PauseAll, 0x28, 0x81, 0x01},
      {"resume keeps bit 7", at::efLib_ResumeAll, 0x28, 0x80, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene per case, since each function changes the bytes the next case starts from.
    OwnerScene s;
    s.f->cpu().regs.gpr[3] = s.owner;
    s.f->cpu().regs.gpr[4] = 0x123F0;  // low byte 0xF0
    const auto log = s.f->call(c.function);
    // The whole store log is compared, not just the two bytes. This also proves that theirs11 is
    // untouched, that the first list is walked before the second, and that no stack frame is
    // written.
    EXPECT_EQ(store_texts(log), (std::vector<std::string>{fmt::format("{:08X}: {:02X}", s.mine11 + c.offset, c.mine11),
                                                          fmt::format("{:08X}: {:02X}", s.mine12 + c.offset, c.mine12)}));
    EXPECT_TRUE(s.f->calls().empty());
    EXPECT_EQ(s.f->cpu().regs.gpr[1], kStackTop);
  }
}

TEST(Sub38EfLibOwnerWalks, OwnerWithoutEffectsChangesNothing) {
  for (const u32 function : {at::efLib_SetFlags, at::efLib_PauseAll, at::efLib_ResumeAll}) {
    OwnerScene s;
    // No effect in the scene was made with this owner, so each walk must pass over both lists
    // without a store.
    s.f->cpu().regs.gpr[3] = 0x80C00000;
    s.f->cpu().regs.gpr[4] = 0xFF;
    EXPECT_TRUE(s.f->call(function).empty()) << std::hex << function;
  }
}

TEST(Sub38EfLibDestroyAll, FreesTheOwnersEffectsClearsItsKeysAndReleasesItsGenerators) {
  OwnerScene s;
  s.f->set_u8(s.mine12 + 0x29, 1);  // a load kind does not protect it here
  // The owner's key sits in entries 0, 3, 6 and 7, so clearing must go on after the first match
  // and reach the last entry. The zero key and the foreign keys must come through unchanged.
  const u32 keys[8] = {s.owner, 0, s.other, s.owner, 0x11, 0x22, s.owner, s.owner};
  for (u32 i = 0; i < 8; ++i) s.f->set_u32(at::efLib_ParamTable + 8 * i, keys[i]);
  s.f->stub(at::TUL_JObjWalkTree);
  s.f->stub(at::TUL_GObjFree, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 8, 0); });
  s.f->cpu().regs.gpr[3] = s.owner;
  s.f->call(at::efLib_DestroyAll);
  for (u32 i = 0; i < 8; ++i)
    EXPECT_EQ(rt::read32(s.f->cpu(), at::efLib_ParamTable + 8 * i), keys[i] == s.owner ? 0 : keys[i]) << i;

  struct Want {
    u32 target, r3, lr;
  };
  // For each effect the joint tree is walked before its GObj is freed, the first list before the
  // second, and the owner's own joint comes last. The return addresses differ per list, so they
  // pin which call site ran as well as which callee.
  const Want calls[] = {
      {at::TUL_JObjWalkTree, s.scene.effect_joint(s.mine11), 0x8005B984},
      {at::TUL_GObjFree, s.gobj(s.mine11), 0x8005B98C},
      {at::TUL_JObjWalkTree, s.scene.effect_joint(s.mine12), 0x8005B9EC},
      {at::TUL_GObjFree, s.gobj(s.mine12), 0x8005B9F4},
      {at::TUL_JObjWalkTree, rt::read32(s.f->cpu(), s.owner + 0x28), 0x8005BA20},
  };
  ASSERT_EQ(s.f->calls().size(), std::size(calls));
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.f->calls()[i].target, calls[i].target);
    EXPECT_EQ(s.f->calls()[i].arg(3), calls[i].r3);
    EXPECT_EQ(s.f->calls()[i].lr, calls[i].lr);
    // Walks also carry tul_8039D688 in r4 and 0 in r5. For the free only r3 is compared.
    if (calls[i].target == at::TUL_JObjWalkTree) {
      EXPECT_EQ(s.f->calls()[i].arg(4), at::tul_8039D688);
      EXPECT_EQ(s.f->calls()[i].arg(5), 0u);
    }
  }
  // The PowerPC convention saves the return address at +4 of the caller's frame, so it must still
  // be there after all the nested calls.
  EXPECT_EQ(rt::read32(s.f->cpu(), kStackTop + 4), kReturnAddress);
  EXPECT_EQ(s.f->cpu().regs.gpr[1], kStackTop);
}

TEST(Sub38EfLibDestroyAll, OwnerWithoutEffectsOrJointOnlyLosesItsKeys) {
  OwnerScene s;
  const u32 lonely = s.scene.gobj();  // not a joint owner
  // Offset 40 is the key of entry 5 (5 * 8), so the scan has to pass five other entries. Keys are
  // cleared even for an owner with no effects to free.
  s.f->set_u32(at::efLib_ParamTable + 40, lonely);
  s.f->stub(at::TUL_JObjWalkTree);
  s.f->stub(at::TUL_GObjFree);
  s.f->cpu().regs.gpr[3] = lonely;
  s.f->call(at::efLib_DestroyAll);
  EXPECT_EQ(rt::read32(s.f->cpu(), at::efLib_ParamTable + 40), 0u);
  EXPECT_TRUE(s.f->calls().empty());
}

TEST(Sub38EfLibRenderCallback, DrawsPasses0To2WithTheSelectionOfItsRenderLink) {
  struct Case {
    i32 pass;
    u8 link;
    bool draws;
    u32 selection, lr;
  };
  // Link 7 selects 5 from one call site; links 8 and 3 both select 2 from another, so 2 is not
  // tied to link 8. The passes -1 and 0x7FFFFFFF check that both ends of the range 0 to 2 are
  // enforced.
  const Case cases[] = {
      {0, 7, true, 5, 0x8005C97C}, {1, 7, true, 5, 0x8005C97C}, {2, 7, true, 5, 0x8005C97C},
      {0, 8, true, 2, 0x8005C98C}, {2, 8, true, 2, 0x8005C98C}, {1, 3, true, 2, 0x8005C98C},
      {3, 7, false, 0, 0},         {-1, 7, false, 0, 0},        {0x7FFFFFFF, 8, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("pass {}, link {}", c.pass, c.link));
    auto f = fixture({kEflib});
    Scene scene(*f);
    f->stub(at::TUL_StateSetColorUpdate);
    f->stub(at::psDispParticles);
    const u32 g = scene.gobj();
    f->set_u8(g + 0x03, c.link);
    f->cpu().regs.gpr[3] = g;
    f->cpu().regs.gpr[4] = u32(c.pass);
    // r30 and r31 belong to the caller under the PowerPC convention. Distinct marks show both in
    // the frame's save slots and in the registers after the return.
    f->cpu().regs.gpr[30] = 0x30303030;
    f->cpu().regs.gpr[31] = 0x31313131;
    const auto log = f->call(at::efLib_render_callback);
    if (!c.draws) {
      EXPECT_TRUE(f->calls().empty());
      // A rejected pass still opens its 24-byte frame: return address, back chain, then r31 and
      // r30. Any other store would break the exact match.
      EXPECT_EQ(store_texts(log),
                (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kStackTop + 4, kReturnAddress),
                                          fmt::format("{:08X}: {:08X}", kStackTop - 24, kStackTop),
                                          fmt::format("{:08X}: 31313131", kStackTop - 4),
                                          fmt::format("{:08X}: 30303030", kStackTop - 8)}));
    } else {
      ASSERT_EQ(f->calls().size(), 2u);
      // Colour update is switched on with 1 before the particles are drawn; the order of the two
      // calls is part of the check.
      EXPECT_EQ(f->calls()[0].target, at::TUL_StateSetColorUpdate);
      EXPECT_EQ(f->calls()[0].arg(3), 1u);
      EXPECT_EQ(f->calls()[0].lr, 0x8005C964u);
      EXPECT_EQ(f->calls()[1].target, at::psDispParticles);
      EXPECT_EQ(f->calls()[1].arg(3), c.selection);
      EXPECT_EQ(f->calls()[1].arg(4), u32(c.pass));
      EXPECT_EQ(f->calls()[1].lr, c.lr);
    }
    EXPECT_EQ(f->cpu().regs.gpr[30], 0x30303030u);
    EXPECT_EQ(f->cpu().regs.gpr[31], 0x31313131u);
    EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
  }
}

TEST(Sub38EfLibParticleProcs, UpdateTheirListsParticlesThenGenerators) {
  struct Case {
    u32 function, mask, first_return, second_return;
  };
  // The two masks share no bit. Each second return address is 8 bytes after the first, room for
  // one instruction between the calls.
  const Case cases[] = {{at::efLib_particles_proc_main, 0x00060000, 0x8005C9B8, 0x8005C9C0},
                        {at::efLib_particles_proc_aux, 0x00010000, 0x8005C9E4, 0x8005C9EC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.function));
    auto f = fixture({kEflib});
    f->stub(at::tul_8039CEAC);
    f->stub(at::tul_8039EE24);
    // The incoming r3 must not reach either callee; both have to receive the mask instead.
    f->cpu().regs.gpr[3] = 0x80C00000;
    const auto log = f->call(c.function);
    ASSERT_EQ(f->calls().size(), 2u);
    EXPECT_EQ(f->calls()[0].target, at::tul_8039CEAC);
    EXPECT_EQ(f->calls()[0].arg(3), c.mask);
    EXPECT_EQ(f->calls()[0].lr, c.first_return);
    EXPECT_EQ(f->calls()[1].target, at::tul_8039EE24);
    EXPECT_EQ(f->calls()[1].arg(3), c.mask);
    EXPECT_EQ(f->calls()[1].lr, c.second_return);
    EXPECT_EQ(rt::read32(f->cpu(), kStackTop + 4), kReturnAddress);
    EXPECT_EQ(rt::read32(f->cpu(), kStackTop - 8), kStackTop);
    EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
    EXPECT_EQ(f->cpu().regs.lr, kReturnAddress);
  }
}

TEST(Sub38EfLibCbFtCoBury, CallsTheBuriedStateRoutineWithTheEffectAndOwner) {
  auto f = fixture({kEflib});
  Scene scene(*f);
  f->stub(at::ftCo_800C0FCC);
  plant_calls(*f, at::efLib_Cb_ftCo_Bury, {at::ftCo_800C0FCC}, 1);
  const u32 e = scene.effect(scene.gobj(), 0x80C00040);
  f->cpu().regs.gpr[3] = e;
  f->call(at::efLib_Cb_ftCo_Bury);
  ASSERT_EQ(f->calls().size(), 1u);
  // r3 is the word at effect + 4, the effect's GObj, not the address of the effect itself.
  EXPECT_EQ(f->calls()[0].arg(3), rt::read32(f->cpu(), e + 4));
  EXPECT_EQ(f->calls()[0].arg(4), 0x80C00040u);
  EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
}

// The parameter table's keys for the two functions that fill an entry.
struct ParamCase {
  const char* name;
  std::vector<u32> keys;  // eight entries
  u32 key;
  i32 entry;  // -1: none written
};
// The search for the key covers the whole table before a free entry (key 0) is considered. In the
// first case entry 0 is free, yet entry 2 already holds 0xAA and is chosen.
const ParamCase kParamCases[] = {
    {"existing key wins over an earlier free entry", {0, 0x11, 0xAA, 0, 0, 0, 0, 0}, 0xAA, 2},
    {"new key takes the lowest free entry", {0x11, 0x22, 0, 0x33, 0, 0, 0, 0}, 0xAA, 2},
    {"last entry", {1, 2, 3, 4, 5, 6, 7, 0xAA}, 0xAA, 7},
    {"last entry free", {1, 2, 3, 4, 5, 6, 7, 0}, 0xAA, 7},
    {"full table", {1, 2, 3, 4, 5, 6, 7, 8}, 0xAA, -1},
    {"first match only", {0xAA, 0xAA, 0, 0, 0, 0, 0, 0}, 0xAA, 0},
};

TEST(Sub38EfLibSetParamAlpha, WritesTheKeyAndTheLowByteOfTheAlpha) {
  for (const ParamCase& c : kParamCases) {
    // The byte is widened with zeros, not with its sign: 0x1234 is stored as 0034, 0x1FF as 00FF
    // and 0x80 as 0080.
    for (const u32 alpha : {0x1234u, 0x1FFu, 0x80u}) {
      SCOPED_TRACE(fmt::format("{}, alpha {:#x}", c.name, alpha));
      auto f = fixture({kEflib});
      for (u32 i = 0; i < 8; ++i) {
        f->set_u32(at::efLib_ParamTable + 8 * i, c.keys[i]);
        // Presets id 0x0417 at +4 and alpha 0x0099 at +6, so a store to the wrong half of the
        // entry shows.
        f->set_u32(at::efLib_ParamTable + 8 * i + 4, 0x04170099);
      }
      f->cpu().regs.gpr[3] = c.key;
      f->cpu().regs.gpr[4] = alpha;
      const auto log = f->call(at::efLib_SetParamAlpha);
      if (c.entry < 0) {
        EXPECT_TRUE(log.empty());
        continue;
      }
      const u32 entry = at::efLib_ParamTable + 8 * u32(c.entry);
      // The key is stored even when the entry already holds it, and before the alpha.
      EXPECT_EQ(store_texts(log), (std::vector<std::string>{fmt::format("{:08X}: {:08X}", entry, c.key),
                                                            fmt::format("{:08X}: 00{:02X}", entry + 6, alpha & 0xFF)}));
      EXPECT_EQ(rt::read16(f->cpu(), entry + 4), 0x0417);
    }
  }
}

TEST(Sub38EfLibSetParamGfxId, WritesTheKeyAndTheIdAndLeavesTheAlpha) {
  for (const ParamCase& c : kParamCases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kEflib});
    for (u32 i = 0; i < 8; ++i) {
      f->set_u32(at::efLib_ParamTable + 8 * i, c.keys[i]);
      f->set_u32(at::efLib_ParamTable + 8 * i + 4, 0x04170099);
    }
    f->cpu().regs.gpr[3] = c.key;
    // The upper half, 5, must be dropped; only 0x0419 reaches the halfword at +4.
    f->cpu().regs.gpr[4] = 0x00050419;  // low 16 bits 1049
    const auto log = f->call(at::efLib_SetParamGfxId);
    if (c.entry < 0) {
      EXPECT_TRUE(log.empty());
      continue;
    }
    const u32 entry = at::efLib_ParamTable + 8 * u32(c.entry);
    EXPECT_EQ(store_texts(log), (std::vector<std::string>{fmt::format("{:08X}: {:08X}", entry, c.key),
                                                          fmt::format("{:08X}: 0419", entry + 4)}));
    EXPECT_EQ(rt::read16(f->cpu(), entry + 6), 0x0099);
  }
}

}  // namespace
}  // namespace korv::game::sub38_tests
