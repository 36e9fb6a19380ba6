// The replay-playback variants a replay run installs: which ported functions
// get a variant for the codes that change them, which go back to the
// interpreted guest code, the callers of inserts that return past their
// caller, and the loader of injected blocks. The tables are the test's own
// rows at the addresses of known guest functions, and the real table for its
// stub and for the codes its rows were assembled from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bare_sdk.h"
#include "disc/dol.h"
#include "replay/device.h"
#include "replay/patch_codes.h"
#include "replay/replay_file.h"
#include "rt/access.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/symbols.h"
#include "run/playback_variants.h"
#include "scoped_env.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_run_patched_squat_rim_code();
const korv::testing::GuestCode& guest_code_run_patched_hitlag_shift_code();
const korv::testing::GuestCode& guest_code_run_patched_playback_wait_code();

namespace korv::run {
namespace {

namespace patched = game::patched;
using Env = std::vector<std::pair<std::string, std::string>>;

// Guest functions of the built-in symbol table.
constexpr u32 kSmall = 0x80005BB0;   // lbColl_80005BB0, 148 bytes
// The four functions lie end to end: 0x80005C44 plus 632 (0x278) is 0x80005EBC. An address between
// the first and the end of the last therefore belongs to exactly one of them.
constexpr u32 kLarge = 0x80005C44;   // lbColl_80005C44, 632 bytes
constexpr u32 kMiddle = 0x80005EBC;  // lbColl_80005EBC, 260 bytes
constexpr u32 kCallee = 0x80005FC0;  // lbColl_80005FC0, 212 bytes
// The playback codes' own low-memory routines.
constexpr u32 kStub = 0x8000569C;
// Shared with the replay device, so the test of pinned functions can aim a code at the device's
// own routine.
constexpr u32 kTransfer = replay::kTransferRoutine;

// The PowerPC nop, ori r0,r0,0.
constexpr u32 kNop = 0x60000000;
// li r3,1: a valid instruction that differs from the nop, used where a written value must not fit.
constexpr u32 kLiR3 = 0x38600001;

// The variants, the block and the port have empty bodies and are told apart by address. The tests
// check which one is registered and run none of them.
void variant_large(rt::Cpu&) {}
void variant_middle(rt::Cpu&) {}
void variant_stub(rt::Cpu&) {}
void variant_transfer(rt::Cpu&) {}
void variant_small(rt::Cpu&) {}
void block_host(rt::Cpu&) {}
void port(rt::Cpu&) {}

// Names just the first word of an insert. The tests' inserts are {kNop, 0}, two words, the last
// being the slot that an insert code keeps for the branch back.
constexpr patched::CodeWord kNopWord[] = {{0, kNop}};
// Address and value both count: a write of kLiR3 to the same place does not fit.
constexpr patched::PatchSite kLargeSites[] = {patched::write_site(kLarge + 8, kNop)};
// Two sites, so this variant needs both codes together; the insert alone leaves the function
// without one.
constexpr patched::PatchSite kMiddleSites[] = {patched::write_site(kMiddle + 4, kLiR3),
                                               patched::insert_site(kMiddle + 0x10, 2, kNopWord)};
constexpr patched::PatchSite kStubSites[] = {patched::insert_site(kStub, 2, kNopWord)};
constexpr patched::PatchSite kTransferSites[] = {patched::insert_site(kTransfer, 2, kNopWord)};
// The rows the test's lookup searches. Their addresses differ, so at most one row can answer for a
// function.
const patched::PatchedFunction kRows[] = {
    {"large", kLargeSites, variant_large, kLarge}, {"middle", kMiddleSites, variant_middle, kMiddle},
    {"stub", kStubSites, variant_stub, kStub},     {"transfer", kTransferSites, variant_transfer, kTransfer},
    {"small", {}, variant_small, kSmall},  // for a caller of an insert that returns past it
};
// The block begins 0x10 bytes into the injected code, not at its start, and its site lies outside
// the functions named above.
const patched::InjectedBlock kBlock{patched::insert_site(0x80001800, 2, kNopWord), block_host, 0x10};

// Finds the row whose sites the given codes fill. As many codes as sites, and a fitting code for
// each site, means no code of the function is left unexplained. An empty list of codes finds only
// a row without sites, which is how "small" is reached.
const patched::PatchedFunction* test_find(u32 address, std::span<const patched::PatchCode> codes) {
  for (const patched::PatchedFunction& row : kRows) {
    // This count check is what refuses a fitting word write that comes with an extra byte write in
    // the same function.
    if (row.guest_address != address || row.sites.size() != codes.size()) continue;
    const bool all = std::all_of(row.sites.begin(), row.sites.end(), [&](const patched::PatchSite& site) {
      return std::any_of(codes.begin(), codes.end(),
                         [&](const patched::PatchCode& code) { return patched::code_matches_site(code, site); });
    });
    if (all) return &row;
  }
  return nullptr;
}

// Returns the block as soon as one code fits its site; other codes in the list do not matter. The
// pointer refers to a constant that outlives the installation.
std::vector<const patched::InjectedBlock*> test_blocks(std::span<const patched::PatchCode> codes) {
  for (const patched::PatchCode& code : codes)
    if (patched::code_matches_site(code, kBlock.site)) return {&kBlock};
  return {};
}

constexpr VariantTables kTestTables{test_find, test_blocks};

// Code type 04 in the top byte with the low 25 bits of the address: kLarge + 8 gives 0x04005C4C.
// The second word is the value to write.
replay::PatchCode write32(u32 addr, u32 value) { return {0x04000000 | (addr & 0x01FFFFFF), value, {}, true}; }
// Type 00 adds no bits, so the first word is just the shortened address.
replay::PatchCode write8(u32 addr, u8 value) { return {addr & 0x01FFFFFF, value, {}, true}; }
// The word count has to be even, since the code states its length in lines of two words. It is
// read before the vector is moved.
replay::PatchCode insert(u32 addr, std::vector<u32> words) {
  const u32 lines = u32(words.size() / 2);
  return {0xC2000000 | (addr & 0x01FFFFFF), lines, std::move(words), true};
}
// An insert whose code takes its return address from the stack (lwz r12,
// 0xe4(r1)), moves it on by 4 and returns there: past its caller.
replay::PatchCode calling_insert(u32 addr) { return insert(addr, {0x818100E4, 0x398C0004, 0x7D8803A6, 0}); }

// A text section at `base` with `bl target` at `site`.
disc::Dol executable_calling(u32 base, u32 site, u32 target) {
  // The section is 0x20 bytes long, so `site` must lie at least four bytes before base + 0x20.
  disc::Dol dol{};
  dol.bytes.assign(0x20, 0);
  // The branch distance sits in the instruction itself, with the lowest bit set for a call. From
  // 0x80005BC0 to 0x80005FC0 it is 0x400, which gives 0x48000401.
  const u32 word = 0x48000001 | ((target - site) & 0x03FFFFFC);
  // Stores the word big-endian, highest byte first, as the guest's executable has it.
  for (int i = 0; i < 4; ++i) dol.bytes[site - base + u32(i)] = u8(word >> (24 - 8 * i));
  dol.sections.push_back({0, base, 0x20, false});
  return dol;
}

struct Installed {
  VariantInstallation result;
  std::string printed;
};

// Messages name functions by their guest symbols, as in a run.
BareSdk named(BareSdk bare) {
  // Takes the guest by value and hands it back, so it can initialise the fixture's member as well
  // as the fresh guests made inside tests.
  rt::set_address_namer(*bare.cpu, [](u32 addr) { return rt::builtin_symbols().symbol_name_at(addr); });
  return bare;
}

// Holds one guest that keeps its registrations and its loader from one install to the next. A test
// that installs more than once and needs a clean start swaps in a fresh guest first.
class PlaybackVariantsTest : public ::testing::Test {
 protected:
  // Registers the ports, runs the installation on the fixture's guest and returns its result with
  // the text it printed.
  Installed install(std::vector<replay::PatchCode> codes, std::vector<u32> ported, bool units_selected = true,
                    const disc::Dol* executable = nullptr, const VariantTables& tables = kTestTables) {
    // Sorted here, so a test may list its ports in whatever order reads best.
    std::sort(ported.begin(), ported.end());
    // The r3 kind is a marker: a variant found with it later has taken it from the port, since
    // functions without a port get another kind.
    for (const u32 addr : ported) rt::register_fn(*bare.cpu, addr, port, rt::return_kind::r3);
    replay::DeviceCodes device_codes;
    device_codes.replay.codes = std::move(codes);
    ::testing::internal::CaptureStderr();
    // Held in a local so that the capture is closed after the installation has printed its lines.
    VariantInstallation result =
        install_playback_variants(*bare.cpu, device_codes, units_selected, ported, executable, tables, started);
    return {std::move(result), ::testing::internal::GetCapturedStderr()};
  }

  // Null when nothing is registered at the address.
  rt::HostFn host_at(u32 addr) {
    const auto entry = rt::lookup_fn(*bare.cpu, addr);
    return entry ? entry->host : nullptr;
  }

  BareSdk bare = named(BareSdk{});
  // Shared with what the installation sets up, so a test can say that lockstep has begun after
  // installing and see the loader act on it.
  std::shared_ptr<bool> started = std::make_shared<bool>(false);
};

// The count takes in both variants of ports and stubs: one of each prints 2.
std::string ported_line(std::size_t n) {
  return "ported with playback's codes: " + std::to_string(n) + " functions and stubs\n";
}
const std::string kKeptLine = "patched by playback's codes, so kept original: ";

TEST_F(PlaybackVariantsTest, WhichPortsGetAVariantAndWhichKeepTheirOriginal) {
  // Codes, ports, environment and unit selection go in; the patched list, the kept list and the
  // exact text have to come out.
  const struct {
    const char* name;
    std::vector<replay::PatchCode> codes;
    std::vector<u32> ported;
    Env env;
    bool units_selected;
    std::vector<u32> patched;
    // Compared with its order. In the last row the codes touch middle, large, small and the stub;
    // middle and small are kept and appear in that order, although small has the lower address.
    std::vector<u32> kept;
    std::string printed;
  } cases[] = {
      {"a group that fits", {write32(kLarge + 8, kNop)}, {kLarge}, {}, true, {kLarge}, {}, ported_line(1)},
      {"a group that does not fit",
       {write32(kLarge + 8, kLiR3)},
       {kLarge},
       {},
       true,
       {},
       {kLarge},
       kKeptLine + "lbColl_80005C44\n"},
      {"with PATCHED_ORIGINAL",
       {write32(kLarge + 8, kNop)},
       {kLarge},
       {{"PATCHED_ORIGINAL", ""}},
       true,
       {},
       {kLarge},
       kKeptLine + "lbColl_80005C44\n"},
      {"without --port", {write32(kLarge + 8, kNop), write8(kSmall, 1)}, {}, {}, false, {}, {}, ""},
      {"a word write and a byte write in one function",
       {write32(kLarge + 8, kNop), write8(kLarge + 0x20, 1)},
       {kLarge},
       {},
       true,
       {},
       {kLarge},
       kKeptLine + "lbColl_80005C44\n"},
      {"two codes in one function, matched together",
       {insert(kMiddle + 0x10, {kNop, 0}), write32(kMiddle + 4, kLiR3)},
       {kMiddle},
       {},
       true,
       {kMiddle},
       {},
       ported_line(1)},
      {"one of the two codes alone",
       {insert(kMiddle + 0x10, {kNop, 0})},
       {kMiddle},
       {},
       true,
       {},
       {kMiddle},
       kKeptLine + "lbColl_80005EBC\n"},
      {"an interpreted function", {write32(kLarge + 8, kNop)}, {kSmall}, {}, true, {}, {}, ""},
      {"a stub, outside every function", {insert(kStub, {kNop, 0})}, {kSmall}, {}, true, {kStub}, {}, ported_line(1)},
      {"codes of several functions, kept in the order of their codes",
       {write8(kMiddle, 1), write32(kLarge + 8, kNop), write32(kSmall + 4, 0), insert(kStub, {kNop, 0})},
       {kSmall, kLarge, kMiddle},
       {},
       true,
       {kStub, kLarge},
       {kMiddle, kSmall},
       ported_line(2) + kKeptLine + "lbColl_80005EBC, lbColl_80005BB0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BareSdk fresh = named(BareSdk{});
    // Gives each row a guest of its own; the one used before is destroyed at the end of the pass.
    // Without this, ports and variants of earlier rows would still be registered.
    std::swap(bare, fresh);
    ScopedEnv env(c.env);
    const Installed installed = install(c.codes, c.ported, c.units_selected);
    EXPECT_EQ(installed.result.patched, c.patched);
    EXPECT_EQ(installed.result.kept, c.kept);
    EXPECT_EQ(installed.printed, c.printed);
    for (const u32 addr : c.patched) EXPECT_NE(host_at(addr), port);
    // A kept function is looked up successfully but marked to run its guest code.
    for (const u32 addr : c.kept) EXPECT_EQ(rt::lookup_fn(*bare.cpu, addr)->mode, rt::fn_mode::interpret);
    for (const u32 addr : c.ported) {
      // Covers the remaining ports, both those that became variants and those no code touched:
      // neither may have fallen back to guest code.
      if (std::find(c.kept.begin(), c.kept.end(), addr) == c.kept.end()) {
        EXPECT_NE(rt::lookup_fn(*bare.cpu, addr)->mode, rt::fn_mode::interpret);
      }
    }
  }
}

TEST_F(PlaybackVariantsTest, AVariantTakesTheReturnKindOfThePortItReplaces) {
  // Sets the two cases side by side: kLarge was registered as a port with kind r3, while the stub
  // had no port to take a kind from and gets r3_r4_f1.
  install({write32(kLarge + 8, kNop), insert(kStub, {kNop, 0})}, {kLarge});
  EXPECT_EQ(host_at(kLarge), variant_large);
  EXPECT_EQ(rt::lookup_fn(*bare.cpu, kLarge)->kind, rt::return_kind::r3);
  EXPECT_EQ(host_at(kStub), variant_stub);
  EXPECT_EQ(rt::lookup_fn(*bare.cpu, kStub)->kind, rt::return_kind::r3_r4_f1);
}

TEST_F(PlaybackVariantsTest, APinnedFunctionNeverGetsAVariant) {
  // The replay device's own transfer routine stays where it is.
  replay::install_replay_device(*bare.cpu, replay::Replay{});
  // Read before the installation, to compare with afterwards. The table has a row that fits this
  // insert, so it is the device's pinned entry that prevents the variant.
  const rt::HostFn device_routine = host_at(kTransfer);
  const Installed installed = install({insert(kTransfer, {kNop, 0})}, {kSmall});
  EXPECT_TRUE(installed.result.patched.empty());
  EXPECT_EQ(host_at(kTransfer), device_routine);
  // The pinned routine is not reported as kept either, so nothing is printed.
  EXPECT_EQ(installed.printed, "");
}

TEST_F(PlaybackVariantsTest, CallersOfAnInsertThatReturnsPastThemGetTheirSitelessVariant) {
  // lbColl_80005BB0 calls lbColl_80005FC0, which holds the insert.
  const disc::Dol executable = executable_calling(kSmall, kSmall + 0x10, kCallee);
  // The callee has no row in the table, so it is kept. Its caller holds no code itself; it is
  // found through the branch in the executable and looked up with an empty list of codes, which
  // finds "small".
  const Installed installed = install({calling_insert(kCallee + 8)}, {kSmall, kCallee}, true, &executable);
  EXPECT_EQ(installed.result.patched, (std::vector<u32>{kSmall}));
  EXPECT_EQ(host_at(kSmall), variant_small);
  EXPECT_EQ(installed.result.kept, (std::vector<u32>{kCallee}));
  EXPECT_EQ(installed.printed, ported_line(1) + kKeptLine + "lbColl_80005FC0\n");

  // Without the executable no call site is known: the caller stays a port.
  BareSdk fresh = named(BareSdk{});
  // The first installation replaced kSmall's port, so the second has to start from a new guest.
  std::swap(bare, fresh);
  const Installed blind = install({calling_insert(kCallee + 8)}, {kSmall, kCallee});
  EXPECT_TRUE(blind.result.patched.empty());
  EXPECT_EQ(host_at(kSmall), port);

  // With PATCHED_ORIGINAL the caller goes back to the original as well.
  BareSdk again = named(BareSdk{});
  std::swap(bare, again);
  // Set only now, after the two installations that must run without it, and in force until the
  // test ends.
  ScopedEnv env(Env{{"PATCHED_ORIGINAL", "1"}});
  const Installed original = install({calling_insert(kCallee + 8)}, {kSmall, kCallee}, true, &executable);
  // The function with the code comes first, then the caller that follows from it.
  EXPECT_EQ(original.result.kept, (std::vector<u32>{kCallee, kSmall}));
}

TEST_F(PlaybackVariantsTest, TheLoaderRegistersABlockWhereItsSiteBranches) {
  // The insert fits the block's site, which is what makes the installation set a loader.
  install({insert(kBlock.site.address, {kNop, 0})}, {kSmall});
  // Has to stop the test here, since the calls below would otherwise go through an empty function.
  ASSERT_TRUE(bare.cpu->host->loader);
  const u32 injected = 0x80002000;
  // The site does not branch yet: nothing is explained.
  EXPECT_FALSE(bare.cpu->host->loader(*bare.cpu, injected + kBlock.offset));
  // Writes the branch that leads from the site to the injected code: a distance of 0x800 gives
  // 0x48000800. The loader learns from it where the code lies.
  rt::write32(*bare.cpu, kBlock.site.address, 0x48000000 | (injected - kBlock.site.address));
  // The start of the injected code is not the block; only the address 0x10 further on is accepted.
  EXPECT_FALSE(bare.cpu->host->loader(*bare.cpu, injected));
  EXPECT_TRUE(bare.cpu->host->loader(*bare.cpu, injected + kBlock.offset));
  EXPECT_EQ(host_at(injected + kBlock.offset), block_host);
  EXPECT_EQ(rt::lookup_fn(*bare.cpu, injected + kBlock.offset)->kind, rt::return_kind::r3_r4_f1);
  EXPECT_EQ(rt::lookup_fn(*bare.cpu, injected + kBlock.offset)->mode, rt::fn_mode::port);
  // Once lockstep has begun a block loaded from then on is checked too.
  *started = true;
  // Moves the code by 0x100, so the branch becomes 0x48000900. The loader accepts the new place,
  // which shows that it reads the site anew and does not hold on to the first address.
  rt::write32(*bare.cpu, kBlock.site.address, 0x48000000 | (injected + 0x100 - kBlock.site.address));
  EXPECT_TRUE(bare.cpu->host->loader(*bare.cpu, injected + 0x100 + kBlock.offset));
  EXPECT_EQ(rt::lookup_fn(*bare.cpu, injected + 0x100 + kBlock.offset)->mode, rt::fn_mode::lockstep);
}

TEST_F(PlaybackVariantsTest, NoLoaderWithoutVariants) {
  // The one flag drives both settings: true sets PATCHED_ORIGINAL with units selected, false
  // leaves it unset with none selected.
  for (const bool original : {true, false}) {
    BareSdk fresh = named(BareSdk{});
    std::swap(bare, fresh);
    Env settings;
    if (original) settings.emplace_back("PATCHED_ORIGINAL", "");
    ScopedEnv env(settings);
    // PATCHED_ORIGINAL with units selected, or no units selected.
    install({insert(kBlock.site.address, {kNop, 0})}, {}, original);
    EXPECT_FALSE(bare.cpu->host->loader);
  }
}

TEST_F(PlaybackVariantsTest, TheBuiltInTableServesItsStub) {
  // The code is li r3,0x21 and blr, filled up with zeros to two lines. No code touches the ported
  // kSmall, so the count is 1 for the stub alone.
  const Installed installed =
      install({insert(kStub, {0x38600021, 0x4E800020, 0, 0})}, {kSmall}, true, nullptr, builtin_variant_tables());
  EXPECT_EQ(installed.result.patched, (std::vector<u32>{kStub}));
  EXPECT_EQ(installed.printed, ported_line(1));
}

// The words of the `words`-word code assembled at the start of `code`.
std::vector<u32> assembled(const korv::testing::GuestCode& code, u32 words) {
  // Turns big-endian bytes into words from offset 0. The range is not checked, so the code must
  // hold at least 4 * words bytes.
  std::vector<u32> out;
  for (u32 i = 0; i < words; ++i) {
    const unsigned char* p = code.bytes.data() + 4 * i;
    out.push_back(u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3]);
  }
  return out;
}

// The built-in rows made from our assembly of the codes' steps: a replay's
// code word for word ours gets the variant, one with another instruction
// keeps the function interpreted.
TEST_F(PlaybackVariantsTest, TheBuiltInRowsTakeOnlyCodesWordForWordOurs) {
  // `function` is where the guest function starts and `site` the address inside it where the code
  // is inserted; for the first row they are 0x14 apart.
  const struct {
    const char* name;
    u32 function, site;
    const korv::testing::GuestCode& code;
    // The two use different units: `words` counts words, while `changed` is a byte offset, a
    // multiple of 4 below 4 * words.
    u32 words, changed;  // a word offset of an instruction
  } rows[] = {
      {"ftCo_SquatRv_CheckInput", 0x800D65D8, 0x800D65EC, guest_code_run_patched_squat_rim_code(), 0x20, 0x6C},
      {"ftCo_Damage_OnEveryHitlag", 0x8008E4F0, 0x8008E54C, guest_code_run_patched_hitlag_shift_code(), 0x3A, 0xC4},
      {"gm_Scene_DebugMenu_OnEnter", 0x801A632C, 0x801A6348, guest_code_run_patched_playback_wait_code(), 342, 0x2B8},
  };
  for (const auto& row : rows) {
    for (const bool ours : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (ours ? ", our code" : ", another code"));
      BareSdk fresh = named(BareSdk{});
      std::swap(bare, fresh);
      std::vector<u32> words = assembled(row.code, row.words);
      // Flips one bit of one instruction: 0x6C / 4 is word 27 of the first row's 32. Length and
      // site stay the same, so the refusal can come from that word alone.
      if (!ours) words[row.changed / 4] ^= 0x00000100;
      const Installed installed =
          install({insert(row.site, words)}, {row.function}, true, nullptr, builtin_variant_tables());
      if (ours) {
        EXPECT_EQ(installed.result.patched, (std::vector<u32>{row.function}));
        EXPECT_TRUE(installed.result.kept.empty());
        EXPECT_EQ(installed.printed, ported_line(1));
        EXPECT_NE(host_at(row.function), port);
        EXPECT_EQ(rt::lookup_fn(*bare.cpu, row.function)->mode, rt::fn_mode::port);
      } else {
        EXPECT_TRUE(installed.result.patched.empty());
        EXPECT_EQ(installed.result.kept, (std::vector<u32>{row.function}));
        EXPECT_EQ(installed.printed, kKeptLine + row.name + "\n");
        // The port stays registered as the host function; what changes is the mode, which sends
        // calls to the guest code.
        EXPECT_EQ(host_at(row.function), port);
        EXPECT_EQ(rt::lookup_fn(*bare.cpu, row.function)->mode, rt::fn_mode::interpret);
      }
    }
  }
  // The waiting scene's process: loaded where the OnEnter hands it out,
  // 0x54 bytes into the code, only for our code.
  for (const bool ours : {true, false}) {
    SCOPED_TRACE(ours ? "the process of our code" : "the process of another code");
    BareSdk fresh = named(BareSdk{});
    std::swap(bare, fresh);
    std::vector<u32> words = assembled(guest_code_run_patched_playback_wait_code(), 342);
    // Changes word 128, another place than the row above used for this code.
    if (!ours) words[0x200 / 4] ^= 0x00000100;
    install({insert(0x801A6348, words)}, {0x801A632C}, true, nullptr, builtin_variant_tables());
    const u32 injected = 0x80700000;
    // The distance is cut to the branch's 26-bit field: 0x80700000 - 0x801A6348 is 0x559CB8, which
    // gives 0x48559CB8.
    rt::write32(*bare.cpu, 0x801A6348, 0x48000000 | ((injected - 0x801A6348) & 0x03FFFFFC));
    if (!ours) {
      // For foreign code it is enough that nothing is loaded. There may be no loader at all, so
      // its presence is tested before the call.
      EXPECT_FALSE(bare.cpu->host->loader && bare.cpu->host->loader(*bare.cpu, injected + 0x54));
      continue;
    }
    ASSERT_TRUE(bare.cpu->host->loader);
    // Asking for the start of the code is refused, as it is the process at 0x54 that has a host
    // function.
    EXPECT_FALSE(bare.cpu->host->loader(*bare.cpu, injected));
    EXPECT_TRUE(bare.cpu->host->loader(*bare.cpu, injected + 0x54));
    EXPECT_NE(host_at(injected + 0x54), nullptr);
    // The process replaces no registered port, so it has the same kind as the stubs.
    EXPECT_EQ(rt::lookup_fn(*bare.cpu, injected + 0x54)->kind, rt::return_kind::r3_r4_f1);
  }
}

}  // namespace
}  // namespace korv::run
