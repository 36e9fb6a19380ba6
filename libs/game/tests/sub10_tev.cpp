#include "guest_branch.h"
#include "sub10_tev.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/payloads.h"
#include "rt/bytes.h"
#include "rt/fn_table.h"
#include "rt/lockstep_state.h"
#include "rt/mismatch.h"
#include "rt/symbols.h"

// The compiler's code image, with the base address it is written to; both harnesses load it.
const korv::testing::GuestCode& guest_code_sub10_tev_compiler();

namespace korv::game::sub10 {

namespace {

// The stand-ins' log: a count, then five words per call.
constexpr u32 kLog = 0x807E0000;
// The piece heap's cursor.
constexpr u32 kPieceCursor = 0x807F0000;

// The PowerPC return instruction. It ends a function and also fills the rest of its range, which
// is how pad_calls finds free words.
constexpr u32 kBlr = 0x4E800020;

// The callees are used in rotation, so the list must not be empty: pad_calls takes an index modulo
// its size.
struct CallSites {
  u32 function;
  std::vector<u32> callees;
};

const std::vector<CallSites>& call_sites() {
  using namespace at;
  // Recursive functions such as order_dag and CalcDistance list themselves, because a call to
  // oneself needs a call site like any other.
  static const std::vector<CallSites> sites{
      {TUL_TExpUnref, {TUL_TExpUnref}},
      {TUL_TExpFreeList, {tulFreeMemPiece, TUL_TExpUnref, assert_}},
      {TUL_TExpTev, {assert_, tulAllocMemPiece, memset}},
      {TUL_TExpCnst, {assert_, tulAllocMemPiece}},
      {TUL_TExpColorOp, {assert_}},
      {TUL_TExpAlphaOp, {assert_}},
      {TUL_TExpColorInSub, {TUL_Vozaz, assert_, TUL_TExpUnref}},
      {TUL_TExpColorIn, {assert_, TUL_TExpColorInSub}},
      {TUL_TExpAlphaInSub, {assert_, TUL_TExpUnref}},
      {TUL_TExpAlphaIn, {assert_, TUL_TExpAlphaInSub}},
      {TUL_TExpOrder, {assert_}},
      {TExpAssignReg, {AssignColorKonst, AssignColorReg, AssignAlphaReg, AssignAlphaKonst, assert_}},
      {TExp2TevDesc, {assert_}},
      {TUL_TExpSetReg, {assert_, GXPixModeSync, GXSetTevKColor, GXSetTevColor, TUL_StateInvalidate}},
      {TUL_TExpSetupTev, {TUL_TExpSetReg, TUL_StateAssignTev, TUL_SetupTevStage}},
      {TUL_TExpCompile,
       {assert_, memset, TUL_TExpSimplify, TUL_TExpMakeDag, TUL_TExpSchedule, TExpAssignReg, TUL_TExpSimplify2,
        tulAllocMemPiece, TUL_Index2TevStage, TExp2TevDesc, TUL_TExpFreeList}},
      {TUL_TExpFreeTevDesc, {tulFreeMemPiece}},
      {assign_reg, {TUL_TExpGetType}},
      {order_dag, {assign_reg, order_dag}},
      {CalcDistance, {CalcDistance}},
      {TUL_TExpMakeDag, {TUL_TExpGetType, assert_, CalcDistance}},
      {TUL_TExpSchedule, {memset, make_full_dependancy_mtx, order_dag, TUL_TExpGetType}},
      {SimplifySrc, {TUL_TExpSimplify, TUL_TExpUnref, TUL_TExpRef}},
      {SimplifyThis, {TUL_TExpUnref}},
      {SimplifyByMerge, {TUL_TExpGetType, TUL_TExpRef, TUL_TExpUnref}},
      {TUL_TExpSimplify, {TUL_TExpGetType, SimplifySrc, SimplifyThis, SimplifyByMerge}},
      {TUL_TExpSimplify2, {TUL_TExpRef, TUL_TExpUnref}},
  };
  return sites;
}

// Fills the blr words after the function's code (its last blr kept) with bl
// to its callees in turn, the range's last word a blr.
void pad_calls(rt::Cpu& cpu, const CallSites& sites) {
  const auto range = rt::function_code_range(sites.function);
  if (!range) return;
  const u32 words = (range->second - range->first) / 4;
  // Ends as the index of the function's own final blr, the first of the trailing run. With ten
  // words of which 5 to 9 are blr, it stops at 5: word 5 is kept, words 6 to 8 become calls and
  // word 9 stays a blr. A run of two or fewer leaves no room for calls.
  u32 last = words;
  while (last > 0 && rt::read32(cpu, range->first + 4 * (last - 1)) == kBlr) --last;
  for (u32 i = last + 1, k = 0; i + 1 < words; ++i, ++k) {
    const u32 pc = range->first + 4 * i;
    const u32 target = sites.callees[k % sites.callees.size()];
    // A bl holds its target relative to its own address, so the word has to be encoded for this
    // pc.
    rt::write32(cpu, pc, bl_word(pc, target));
  }
}

void append_log(rt::Cpu& c, u32 target, u32 a = 0, u32 b = 0, u32 d3 = 0, u32 d4 = 0) {
  const u32 n = rt::read32(c, kLog);
  const u32 at = kLog + 4 + 20 * n;
  rt::write32(c, at, target);
  rt::write32(c, at + 4, a);
  rt::write32(c, at + 8, b);
  rt::write32(c, at + 12, d3);
  rt::write32(c, at + 16, d4);
  rt::write32(c, kLog, n + 1);
}

// Copies the records out in call order and leaves the log as it is, so reading twice gives the
// same list until it is cleared.
std::vector<Logged> read_log(rt::Cpu& c) {
  std::vector<Logged> out;
  const u32 n = rt::read32(c, kLog);
  for (u32 i = 0; i < n; ++i) {
    const u32 at = kLog + 4 + 20 * i;
    out.push_back({rt::read32(c, at), rt::read32(c, at + 4), rt::read32(c, at + 8), rt::read32(c, at + 12),
                   rt::read32(c, at + 16)});
  }
  return out;
}

// The stand-ins both machines use, as host functions.
void host_alloc_piece(rt::Cpu& c) {
  // Hands out pieces by moving a cursor up by kPieceStep, whatever size was asked for. A cursor of
  // 0 stands for an exhausted heap: the call is still logged, but it returns 0 and doesn't
  // advance, so later calls fail too.
  const u32 at = rt::read32(c, kPieceCursor);
  append_log(c, at::tulAllocMemPiece, c.regs.gpr[3], at);
  if (at != 0) rt::write32(c, kPieceCursor, at + kPieceStep);
  c.regs.gpr[3] = at;
}
// Only logs the piece and its second argument. Freed pieces are never handed out again, so an
// address in the log identifies one allocation.
void host_free_piece(rt::Cpu& c) { append_log(c, at::tulFreeMemPiece, c.regs.gpr[3], c.regs.gpr[4]); }
// Isn't logged. r3 is left alone, which makes it return the destination as memset should.
void host_memset(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
}
void host_pix_mode_sync(rt::Cpu& c) { append_log(c, at::GXPixModeSync); }
// The colour comes by pointer, so its four bytes are read now and logged by value; the memory may
// have changed by the time a test looks.
void host_set_tev_color(rt::Cpu& c) { append_log(c, at::GXSetTevColor, c.regs.gpr[3], rt::read32(c, c.regs.gpr[4])); }
void host_set_tev_kcolor(rt::Cpu& c) {
  append_log(c, at::GXSetTevKColor, c.regs.gpr[3], rt::read32(c, c.regs.gpr[4]));
}
void host_invalidate(rt::Cpu& c) { append_log(c, at::TUL_StateInvalidate, c.regs.gpr[3]); }
void host_assign_tev(rt::Cpu& c) {
  append_log(c, at::TUL_StateAssignTev);
  // A recognisable value in place of a real stage, so that a test can see where the result ends
  // up.
  c.regs.gpr[3] = 0xDEAD0000;
}
void host_setup_tev_stage(rt::Cpu& c) {
  // Logs the description's address with its words at +0x08, +0x0C and +0x10, read at the time of
  // the call because the description may be reused for the next stage.
  const u32 d = c.regs.gpr[3];
  append_log(c, at::TUL_SetupTevStage, d, rt::read32(c, d + 0x08), rt::read32(c, d + 0x0C), rt::read32(c, d + 0x10));
}
void host_index_to_stage(rt::Cpu& c) {
  // Logged before r3 is replaced, so the log has the index asked for and not the result.
  append_log(c, at::TUL_Index2TevStage, c.regs.gpr[3]);
  // An index of 3 comes back as 3, and anything above 15 as 15. The comparison is unsigned, so a
  // negative index also gives 15.
  c.regs.gpr[3] = c.regs.gpr[3] <= 15 ? c.regs.gpr[3] : 15;
}
// Reports the file, line and expression through the same assert_text that texp_assert uses, so a
// test can compare the two strings directly.
void host_assert(rt::Cpu& c) { vozaz(sub8::assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); }
void host_vozaz(rt::Cpu& c) {
  vozaz(fmt::format("TUL_Vozaz({:#010x}, {}, {:#010x})", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
}

struct StandIn {
  u32 addr;
  rt::HostFn host;
};
constexpr StandIn kStandIns[] = {
    {at::tulAllocMemPiece, host_alloc_piece},  {at::tulFreeMemPiece, host_free_piece},
    {at::memset, host_memset},                 {at::GXPixModeSync, host_pix_mode_sync},
    {at::GXSetTevColor, host_set_tev_color},   {at::GXSetTevKColor, host_set_tev_kcolor},
    {at::TUL_StateInvalidate, host_invalidate}, {at::TUL_StateAssignTev, host_assign_tev},
    {at::TUL_SetupTevStage, host_setup_tev_stage}, {at::TUL_Index2TevStage, host_index_to_stage},
    {at::assert_, host_assert},                {at::TUL_Vozaz, host_vozaz},
};

// Writes the words one after another, moving up four bytes each time.
void put_words(rt::Cpu& cpu, u32 addr, std::initializer_list<u32> words) {
  for (const u32 w : words) {
    rt::write32(cpu, addr, w);
    addr += 4;
  }
}

}  // namespace

u32 Nodes::tev(u32 addr) {
  // Everything starts as 0xFF, so a field the test didn't set is visible as such. The fill has to
  // come first, because the lines below then clear the links, counts and texture that the code
  // would otherwise follow or count from.
  for (u32 i = 0; i < tev::size; ++i) w8(addr + i, 0xFF);
  w32(addr + tev::kind, 1);
  w32(addr + tev::next, 0);
  w32(addr + tev::colour_refs, 0);
  w32(addr + tev::alpha_refs, 0);
  w32(addr + tev::tex, 0);
  // Only the expression pointers of the four colour and four alpha inputs become null; their kind,
  // sel and arg bytes stay 0xFF.
  for (u32 i = 0; i < 4; ++i) {
    w32(addr + tev::colour_in(i) + slot::exp, 0);
    w32(addr + tev::alpha_in(i) + slot::exp, 0);
  }
  return addr;
}

// Sets up a constant node of kind 4 with no successor and no references. Both register bytes are
// 0xFF, and unlike the counts of a stage node, the reference count here is a single byte. Nothing
// else in the node is cleared.
u32 Nodes::constant(u32 addr, u32 val, u32 comp, u32 ctype) {
  w32(addr, 4);
  w32(addr + 4, 0);
  w32(addr + cnst::val, val);
  w32(addr + cnst::comp, comp);
  w32(addr + cnst::ctype, ctype);
  w8(addr + cnst::reg, 0xFF);
  w8(addr + cnst::reg_comp, 0xFF);
  w8(addr + cnst::refs, 0);
  return addr;
}

void Nodes::colour_op(u32 node, u8 op, u8 clamp, u8 bias, u8 scale) {
  w8(node + tev::colour_op, op);
  w8(node + tev::colour_clamp, clamp);
  w8(node + tev::colour_bias, bias);
  w8(node + tev::colour_scale, scale);
}

void Nodes::alpha_op(u32 node, u8 op, u8 clamp, u8 bias, u8 scale) {
  w8(node + tev::alpha_op, op);
  w8(node + tev::alpha_clamp, clamp);
  w8(node + tev::alpha_bias, bias);
  w8(node + tev::alpha_scale, scale);
}

// Replaces both counts, it doesn't add to them, so a test can give a node more references than it
// has users.
void Nodes::refs(u32 node, u32 colour, u32 alpha) {
  w32(node + tev::colour_refs, colour);
  w32(node + tev::alpha_refs, alpha);
}

void Nodes::put(u32 at, Input in) {
  w8(at + slot::kind, in.kind);
  w8(at + slot::sel, in.sel);
  w8(at + slot::arg, in.arg);
  w32(at + slot::exp, in.exp);
}

// Reads back the fields put() writes, in the order Input declares them; the two have to stay in
// step.
Input Nodes::get(u32 at) const {
  return {r8(at + slot::kind), r8(at + slot::sel), r8(at + slot::arg), r32(at + slot::exp)};
}

void put_tev_compiler_data(rt::Cpu& cpu) {
  rt::write_bytes(cpu, kZeroInput, std::vector<u8>{0x00, 0x07, 0x0F, 0xEE, 0, 0, 0, 0});
  // Colour register slots and konst registers (texp), arguments of stage
  // results (texpdag): the low byte counts, the rest is noise.
  put_words(cpu, 0x80407954, {0xB1B1B107, 0xB2B2B205, 0xB3B3B303, 0xB4B4B401});  // a_in$559
  put_words(cpu, 0x80407964, {0xA1A1A106, 0xA2A2A204, 0xA3A3A302, 0xA4A4A400});  // c_in$560
  put_words(cpu, 0x80407974, {0xC1C1C103, 0xC2C2C202, 0xC3C3C301, 0xC4C4C400});  // in$592
  // The two-dimensional tables hold four rows of four words, hence 16 * k + 4 * j. Row 2, column 3
  // of the first is at 0x804079B0 and holds 0xD1D1D14B, since 4 * 2 + 3 is 11. The low bytes
  // differ throughout a table, so a wrong row or column shows in the result.
  for (u32 k = 0; k < 4; ++k) {
    rt::write32(cpu, 0x804079C4 + 4 * k, 0xD0D0D030 + k);  // csel$610
    for (u32 j = 0; j < 4; ++j) {
      rt::write32(cpu, 0x80407984 + 16 * k + 4 * j, 0xD1D1D140 + 4 * k + j);  // xsel$609
      rt::write32(cpu, 0x804079D4 + 16 * k + 4 * j, 0xD2D2D250 + 4 * k + j);  // sel$652
    }
  }
  put_words(cpu, 0x80407A20, {3, 2, 1, 0});                                  // dst$740
  put_words(cpu, 0x80407A68, {0x10, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23});    // id1, id2
  put_words(cpu, 0x80407AE4, {0xE0E0E060, 0xE0E0E061, 0xE0E0E062, 0xE0E0E063});  // c_in$355
  put_words(cpu, 0x80407AF4, {0xE1E1E170, 0xE1E1E171, 0xE1E1E172, 0xE1E1E173});  // a_in$356
  put_words(cpu, 0x80407B04, {0xE2E2E280, 0xE2E2E281, 0xE2E2E282, 0xE2E2E283, 0xE2E2E284});  // args$357
  // Starts the heap and the log afresh. While the cursor is 0 every allocation fails, so this has
  // to happen before any compiler code runs.
  rt::write32(cpu, kPieceCursor, kFirstPiece);
  rt::write32(cpu, kLog, 0);
}

void load_tev_compiler_code(rt::Cpu& cpu) {
  const korv::testing::GuestCode& code = guest_code_sub10_tev_compiler();
  // The code has to be in place before the padding, which searches it for each function's last
  // blr.
  rt::write_bytes(cpu, code.base, code.bytes);
  for (const CallSites& sites : call_sites()) pad_calls(cpu, sites);
}

// A smaller set for a plain engine: only allocation, freeing and memset, with a fresh cursor and
// log. It loads neither code nor tables.
void stub_pieces(sub8::Engine& e) {
  e.stub(at::tulAllocMemPiece, host_alloc_piece);
  e.stub(at::tulFreeMemPiece, host_free_piece);
  e.stub(at::memset, host_memset);
  rt::write32(e.cpu(), kPieceCursor, kFirstPiece);
  rt::write32(e.cpu(), kLog, 0);
}

std::vector<Logged> stand_in_log(rt::Cpu& cpu) { return read_log(cpu); }

std::string text_of(const Logged& call) {
  return fmt::format("{:#010x}({:#x}, {:#x}, {:#x}, {:#x})", call.target, call.a, call.b, call.c, call.d);
}

// nodes_ is built from the engine's cpu, so engine_ has to be declared before it in the class.
TevMachine::TevMachine() : engine_({"tulcore/baselib/texp", "tulcore/baselib/texpdag"}), nodes_(engine_.cpu()) {
  load_tev_compiler_code(cpu());
  put_tev_compiler_data(cpu());
  for (const StandIn& s : kStandIns) engine_.stub(s.addr, s.host);
}

std::vector<std::string> TevMachine::stores(u32 addr, std::initializer_list<u32> args) {
  std::vector<std::string> out;
  for (const std::string& s : sub8::off_stack(engine_.stores(addr, args))) {
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (a < kLog || a >= kPieceCursor + 4) out.push_back(s);
  }
  return out;
}

std::vector<Logged> TevMachine::log() { return read_log(cpu()); }
// Only the count goes back to 0; old records are overwritten as new calls arrive, and the heap's
// cursor isn't touched.
void TevMachine::clear_log() { rt::write32(cpu(), kLog, 0); }
// Looks at the address the next allocation will return without taking it, so expected stores can
// be written down beforehand.
u32 TevMachine::next_piece() { return rt::read32(cpu(), kPieceCursor); }
// Makes every later allocation return 0, for testing what callers do when memory runs out.
void TevMachine::exhaust_pieces() { rt::write32(cpu(), kPieceCursor, 0); }

TevLockstep::TevLockstep() : nodes_(bench_.cpu()) {
  bench_.load(guest_code_sub10_tev_compiler());
  for (const CallSites& sites : call_sites()) pad_calls(cpu(), sites);
  put_tev_compiler_data(cpu());
  bench_.register_unit("tulcore/baselib/texp");
  bench_.register_unit("tulcore/baselib/texpdag");
  // All are registered as returning in r3, including those such as host_free_piece that leave r3
  // as they found it.
  for (const StandIn& s : kStandIns) bench_.register_port(s.addr, s.host, rt::return_kind::r3);
}

u32 TevLockstep::check(const std::string& what, u32 addr, const std::vector<u32>& args,
                       const std::vector<u32>& stack_words) {
  // Register arguments go from r3 upwards. The calling convention ends these at r10, so a ninth
  // argument and later ones belong in stack_words, which start 8 bytes above the stack top, past
  // the two words of the frame's header.
  u32 i = 3;
  for (const u32 a : args) cpu().regs.gpr[i++] = a;
  u32 at = testing::kStackTop + 8;
  for (const u32 w : stack_words) {
    rt::write32(cpu(), at, w);
    at += 4;
  }
  rt::LockstepState& state = rt::lockstep_state(cpu());
  // The state gathers reports and counts across calls, so both are noted here and only what this
  // check adds is reported below.
  const std::size_t kept = state.kept_reports.size();
  std::map<u32, u64> uninitialized;
  for (const auto& [f, stats] : state.stats) uninitialized[f] = stats.uninitialized;
  const testing::CheckResult r = bench_.check(addr);
  // The count must rise by exactly one per call, which shows that the comparison really took
  // place.
  EXPECT_EQ(r.checks, ++checks_[addr]) << what;
  // Nested checks (see check_nested_calls) report under their own functions.
  std::vector<std::string> found;
  for (const auto& [f, stats] : state.stats)
    if (stats.uninitialized != uninitialized[f])
      found.push_back(fmt::format("{}: read stack nobody wrote", rt::describe_address(cpu(), f)));
  for (std::size_t k = kept; k < state.kept_reports.size(); ++k)
    for (const rt::Mismatch& m : state.kept_reports[k].mismatches)
      found.push_back(fmt::format("{}: {}", rt::describe_address(cpu(), state.kept_reports[k].addr),
                                  rt::mismatch_debug(m)));
  EXPECT_TRUE(found.empty()) << what << ":\n" << fmt::format("{}", fmt::join(found, "\n"));
  // The function's result, returned even when mismatches were found, since the expectation above
  // doesn't stop the test.
  return cpu().regs.gpr[3];
}

void TevLockstep::check_nested_calls() {
  using namespace at;
  for (const u32 f : {TUL_TExpGetType, TUL_TExpRef, TUL_TExpUnref, TUL_TExpFreeList, TUL_TExpTev, TUL_TExpCnst,
                      TUL_TExpColorOp, TUL_TExpAlphaOp, TUL_TExpColorInSub, TUL_TExpColorIn, TUL_TExpAlphaInSub,
                      TUL_TExpAlphaIn, TUL_TExpOrder, AssignColorReg, AssignAlphaReg, AssignColorKonst,
                      AssignAlphaKonst, TExpAssignReg, TExp2TevDesc, TUL_TExpSetReg, TUL_TExpSetupTev,
                      TUL_TExpCompile, TUL_TExpFreeTevDesc, assign_reg, order_dag, CalcDistance, TUL_TExpMakeDag,
                      make_full_dependancy_mtx, TUL_TExpSchedule, SimplifySrc, SimplifyThis, SimplifyByMerge,
                      TUL_TExpSimplify, TUL_TExpSimplify2})
    rt::set_fn_mode(cpu(), f, rt::fn_mode::lockstep);
}

std::vector<Logged> TevLockstep::log() { return read_log(cpu()); }

std::string texp_assert(u32 line, u32 expression) { return sub8::assert_text(kTexpFile, line, expression); }

}  // namespace korv::game::sub10
