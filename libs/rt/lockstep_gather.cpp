// The gathering of decision inputs for directed mutation: at the instruction
// addresses a function's targets name, the interpreter reports the addresses
// loads read and, with value tracing, which loaded values compares tested.
#include <algorithm>
#include <array>

#include "rt/cpu_host.h"
#include "rt/lockstep_mutate.h"
#include "rt/lockstep_state.h"

namespace korv::rt {

namespace {

// Once one gathered run has this many decisions, later ones are dropped.
constexpr std::size_t kDecisionLimit = 256;
// With this many records stored, nothing more is written, not even a newer value for a key already
// present.
constexpr std::size_t kCompareRecordLimit = 65536;
constexpr std::size_t kLoadsPerPc = 4;

// Where a register's value came from: a load, carried over by addi and
// rlwinm. It holds while the register still has the value noted with it.
struct Provenance {
  bool valid = false;
  u32 addr = 0;
  // Stays as loaded while reg_value follows the register: a loaded 5 that goes through an addi of
  // 3 has loaded 5 and reg_value 8.
  u32 loaded = 0;
  u8 size = 0;
  u8 sign = 0;
  u32 reg_value = 0;
};

struct LoadForm {
  u8 size;
  u8 sign;
  bool update;
  bool indexed;
};

// The top 6 bits select the form, and opcode 31 also needs the 10-bit extended opcode just above
// the lowest bit. Other loads, such as the floating-point ones, give nullopt and are not followed.
std::optional<LoadForm> load_form(u32 word) {
  switch (word >> 26) {
    case 32: return LoadForm{4, 0, false, false};  // lwz
    case 33: return LoadForm{4, 0, true, false};   // lwzu
    case 34: return LoadForm{1, 0, false, false};  // lbz
    case 35: return LoadForm{1, 0, true, false};   // lbzu
    case 40: return LoadForm{2, 0, false, false};  // lhz
    case 41: return LoadForm{2, 0, true, false};   // lhzu
    case 42: return LoadForm{2, 1, false, false};  // lha
    case 43: return LoadForm{2, 1, true, false};   // lhau
    case 31:
      switch ((word >> 1) & 0x3FF) {
        case 23: return LoadForm{4, 0, false, true};   // lwzx
        case 55: return LoadForm{4, 0, true, true};    // lwzux
        case 87: return LoadForm{1, 0, false, true};   // lbzx
        case 119: return LoadForm{1, 0, true, true};   // lbzux
        case 279: return LoadForm{2, 0, false, true};  // lhzx
        case 311: return LoadForm{2, 0, true, true};   // lhzux
        case 343: return LoadForm{2, 1, false, true};  // lhax
        case 375: return LoadForm{2, 1, true, true};   // lhaux
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

// The registers a compare or a record-form test reads (up to two).
int tested_registers(u32 word, std::array<u32, 2>& regs) {
  const u32 op = word >> 26;
  const u32 rs = (word >> 21) & 31;
  const u32 ra = (word >> 16) & 31;
  const u32 rb = (word >> 11) & 31;
  const bool rc = word & 1;
  switch (op) {
    case 10:  // cmpli
    case 11:  // cmpi
      regs = {ra, 0};
      return 1;
    case 21:  // rlwinm.
      // Without the record bit the instruction sets no condition, so it tests nothing.
      if (!rc) return 0;
      regs = {rs, 0};
      return 1;
    case 28:  // andi.
      regs = {rs, 0};
      return 1;
    case 31:
      switch ((word >> 1) & 0x3FF) {
        case 0:   // cmp
        case 32:  // cmpl
          regs = {ra, rb};
          return 2;
        case 444:  // or.
          if (!rc) return 0;
          regs = {rs, rb};
          return 2;
        case 922:  // extsh.
        case 954:  // extsb.
          if (!rc) return 0;
          regs = {rs, 0};
          return 1;
        default: return 0;
      }
    default: return 0;
  }
}

class Gatherer final : public DecisionGatherer {
 public:
  Gatherer(std::vector<u32> pcs, bool tracing) : pcs_(std::move(pcs)), tracing_(tracing) {}

  // Returns the register whose new value after() is to receive, or -1 when there is none to
  // follow. The load address must be worked out here, before the instruction runs, since a load
  // may overwrite its own base register.
  int before(Cpu& cpu, u32 pc, u32 word) override {
    const bool listed = std::binary_search(pcs_.begin(), pcs_.end(), pc);
    const u32 rd = (word >> 21) & 31;
    const u32 ra = (word >> 16) & 31;
    if (const std::optional<LoadForm> load = load_form(word)) {
      // In a form without update, rA 0 means the constant zero and not r0. The displacement is
      // sign-extended: r1 at 0x80001000 with a low halfword of 0xFFF8 gives 0x80000FF8.
      const u32 base = (ra == 0 && !load->update) ? 0 : cpu.regs.gpr[ra];
      const u32 ea = base + (load->indexed ? cpu.regs.gpr[(word >> 11) & 31] : u32(i32(std::int16_t(word))));
      if (listed) add_decision(pc, ea);
      if (!tracing_) return -1;
      pending_ = Provenance{true, ea, 0, load->size, load->sign, 0};
      pending_is_load_ = true;
      return int(rd);
    }
    if (!tracing_) return -1;
    const u32 op = word >> 26;
    if (op == 14 || op == 21) {  // addi rD, rA / rlwinm rA, rS carry the provenance over
      const u32 source = op == 14 ? ra : rd;
      const u32 dest = op == 14 ? rd : ra;
      // addi with rA 0 loads a constant, so the destination ends up with no provenance.
      const bool from_reg = !(op == 14 && ra == 0);
      pending_ = from_reg && holds(cpu, source) ? slots_[source] : Provenance{};
      pending_is_load_ = false;
      // The source is looked up now because the result may replace it in the same register.
      if (listed && op == 21) note_tests(cpu, pc, word);
      return int(dest);
    }
    if (listed) note_tests(cpu, pc, word);
    return -1;
  }

  void after(Cpu&, int gpr, u32 value) override {
    Provenance p = pending_;
    if (p.valid) {
      if (pending_is_load_) p.loaded = value;
      p.reg_value = value;
    }
    // An invalid provenance is stored as well, which drops whatever origin the register had
    // before.
    slots_[gpr] = p;
  }

  const std::vector<std::pair<u32, u32>>& decisions() const { return decisions_; }

  void bind(LockstepState& state) { state_ = &state; }

 private:
  // Writes by other instructions are not followed, so a register whose value no longer matches the
  // noted one is taken as overwritten.
  bool holds(const Cpu& cpu, u32 r) const { return slots_[r].valid && cpu.regs.gpr[r] == slots_[r].reg_value; }

  void add_decision(u32 pc, u32 addr) {
    if (decisions_.size() < kDecisionLimit) decisions_.emplace_back(pc, addr);
  }

  // Compare records go straight into the shared state, while decisions stay in the gatherer until
  // finish_gathering. A register without a valid provenance is passed over.
  void note_tests(const Cpu& cpu, u32 pc, u32 word) {
    std::array<u32, 2> regs{};
    const int n = tested_registers(word, regs);
    for (int i = 0; i < n; ++i) {
      if (!holds(cpu, regs[i])) continue;
      const Provenance& p = slots_[regs[i]];
      add_decision(pc, p.addr);
      if (state_->compare_records.size() < kCompareRecordLimit)
        state_->compare_records[{pc, p.addr}] = CompareRecord{p.loaded, p.size, p.sign};
    }
  }

  std::vector<u32> pcs_;
  bool tracing_;
  std::array<Provenance, 32> slots_{};
  Provenance pending_;
  bool pending_is_load_ = false;
  std::vector<std::pair<u32, u32>> decisions_;
  LockstepState* state_ = nullptr;
};

}  // namespace

// Returns false, with no gatherer installed, when the address has no targets or none of them names
// an instruction to watch. A single compare target turns on value tracing for the whole run.
bool start_gathering(Cpu& cpu, u32 addr) {
  LockstepState& state = lockstep_state(cpu);
  const auto it = state.directed_targets.find(addr);
  if (it == state.directed_targets.end()) return false;
  std::vector<u32> pcs;
  bool tracing = false;
  for (const LockstepTarget& target : it->second) {
    switch (target.kind) {
      case target_kind::load: pcs.push_back(target.a); break;
      case target_kind::load_pair:
        pcs.push_back(target.a);
        pcs.push_back(u32(target.b));
        break;
      case target_kind::compare:
        pcs.push_back(target.a);
        tracing = true;
        break;
      default: break;
    }
  }
  // before() looks addresses up with binary_search, which needs a sorted list.
  std::sort(pcs.begin(), pcs.end());
  pcs.erase(std::unique(pcs.begin(), pcs.end()), pcs.end());
  if (pcs.empty()) return false;
  auto gatherer = std::make_shared<Gatherer>(std::move(pcs), tracing);
  gatherer->bind(state);
  set_gatherer(cpu, std::move(gatherer));
  return true;
}

void finish_gathering(Cpu& cpu) {
  // This copy of the pointer keeps the gatherer alive after the host's own is cleared.
  const auto gatherer = std::static_pointer_cast<Gatherer>(cpu.host->gatherer);
  set_gatherer(cpu, nullptr);
  if (!gatherer) return;
  LockstepState& state = lockstep_state(cpu);
  for (const auto& [pc, addr] : gatherer->decisions()) {
    std::vector<u32>& seen = state.loads_by_pc[pc];
    if (std::find(seen.begin(), seen.end(), addr) != seen.end()) continue;
    // The oldest address makes room: with A, B, C and D held, a new E leaves B, C, D and E. An
    // address seen again keeps its place.
    if (seen.size() == kLoadsPerPc) seen.erase(seen.begin());
    seen.push_back(addr);
  }
}

}  // namespace korv::rt
