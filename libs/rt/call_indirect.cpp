#include "rt/call_indirect.h"

#include <algorithm>

#include <fmt/format.h>
#include <optional>

#include "base/inline.h"
#include "base/payloads.h"
#include "rt/access.h"
#include "rt/bl_scan.h"
#include "rt/call.h"
#include "rt/cpu_host.h"

namespace korv::rt {

namespace {

// How the guest code makes the call: a bl to the target, or a blrl or bctrl
// to whatever the pointer holds.
enum class Site { bl, pointer };

BlScan scan_sites(Cpu& cpu, std::pair<u32, u32> range, u32 target, Site form, u32 k) {
  return form == Site::bl ? scan_bl(cpu, range.first, range.second, target, k)
                          : scan_indirect_calls(cpu, range.first, range.second, k);
}

// The return address of the call site inside the caller's code range: the
// numbered one (or the last), else the only one; nothing when there is no
// range, no such call, or several that the port does not number.
std::optional<u32> search_return_address(Cpu& cpu, u32 caller, u32 target, Site form, u32 site) {
  if (!cpu.host->return_resolver) return std::nullopt;
  const std::optional<std::pair<u32, u32>> range = cpu.host->return_resolver(caller);
  if (!range) return std::nullopt;
  const u32 k = site == kSoleSite ? 0 : site;
  BlScan scan = scan_sites(cpu, *range, target, form, k);
  if (scan.count == 0 || (site == kSoleSite && scan.count != 1)) return std::nullopt;
  if (scan.count <= k) scan = scan_sites(cpu, *range, target, form, scan.count - 1);
  return scan.return_address;
}

// The answer of call_site_cache, searched for the first time the key is
// met, and kept in its answer slot.
[[gnu::noinline]] std::optional<u32> kept_return_address(Cpu& cpu, const CallSiteKey& key, CallSiteAnswer& answer,
                                                         u32 target, Site form) {
  auto it = cpu.host->call_site_cache.find(key);
  if (it == cpu.host->call_site_cache.end()) {
    const std::optional<u32> found = search_return_address(cpu, key.caller, target, form, key.site);
    it = cpu.host->call_site_cache.emplace(key, std::pair{found.has_value(), found.value_or(0)}).first;
  }
  answer = CallSiteAnswer{key, 1, u8(it->second.first), it->second.second};
  if (!it->second.first) return std::nullopt;
  return it->second.second;
}

std::optional<u32> return_address(Cpu& cpu, u32 target, Site form, u32 site) {
  if (cpu.fn_stack.empty()) return std::nullopt;
  const u32 caller = cpu.fn_stack.back();
  const CallSiteKey key{caller, form == Site::bl ? target : 1, site};
  CallSiteAnswer& answer = cpu.host->call_site_answers[call_site_answer_slot(key)];
  if (answer.kept && answer.key == key) [[likely]] {
    if (!answer.found) return std::nullopt;
    return answer.return_address;
  }
  return kept_return_address(cpu, key, answer, target, form);
}

// Keeps the entry of a call whose return address is unknown for the length
// of the call, however it ends.
struct CallStackScope {
  Cpu& cpu;
  ~CallStackScope() {
    if (!cpu.call_stack.empty()) cpu.call_stack.pop_back();
  }
};

[[noreturn, gnu::cold]] void jumped_past_caller(Cpu& cpu, u32 target, u32 jump) {
  if (jump < 0x80000000 || jump > 0x817FFFFF) unmapped_access(jump, 4, false);
  vozaz(fmt::format("{} jumped to {} past a port that called it", describe_address(cpu, target),
                    describe_address(cpu, jump)));
}

[[gnu::noinline]] void call_at(Cpu& cpu, u32 target, const GuestArgs& args, Site form, u32 site) {
  if (cpu.call_recording) {
    const u32 count = args.next_gpr > 3 ? std::min<u32>(args.next_gpr - 3, 4) : 0;
    (*cpu.host->indirect_arg_counts.borrow_mut())[target] = u8(count);
  }
  const u32 sp = cpu.regs.gpr[1];
  for (std::size_t i = 0; i < args.stack.size(); ++i) write32(cpu, sp + 8 + 4 * u32(i), args.stack[i]);
  if (const std::optional<u32> ret = return_address(cpu, target, form, site)) {
    cpu.regs.lr = *ret;
    enter_call(cpu, target);
  } else {
    cpu.call_stack.push_back(CallStackEntry{target, sp});
    CallStackScope scope{cpu};
    enter_call(cpu, target);
  }
  u32 jump;
  if (take_pending_jump(cpu, jump)) [[unlikely]]
    jumped_past_caller(cpu, target, jump);
}

// The common call of a port in the body form: no call recorded, no stack
// words, and the site's return address found by an earlier call (found once,
// it is the answer for good). The rest of the calls, call_at makes whole.
KORV_ALWAYS_INLINE bool call_found_site(Cpu& cpu, u32 target, const GuestArgs& args, Site form, u32 site) {
  if (cpu.call_recording || !args.stack.empty() || cpu.fn_stack.empty()) [[unlikely]]
    return false;
  const CallSiteKey key{cpu.fn_stack.back(), form == Site::bl ? target : 1, site};
  const CallSiteAnswer& answer = cpu.host->call_site_answers[call_site_answer_slot(key)];
  if (!answer.found || !(answer.key == key)) [[unlikely]]
    return false;
  cpu.regs.lr = answer.return_address;
  enter_call(cpu, target);
  u32 jump;
  if (take_pending_jump(cpu, jump)) [[unlikely]]
    jumped_past_caller(cpu, target, jump);
  return true;
}

}  // namespace

void call_indirect(Cpu& cpu, u32 target, GuestArgs args, u32 site) {
  if (!call_found_site(cpu, target, args, Site::bl, site)) [[unlikely]]
    call_at(cpu, target, args, Site::bl, site);
}

void call_through_pointer(Cpu& cpu, u32 target, GuestArgs args, u32 site) {
  if (!call_found_site(cpu, target, args, Site::pointer, site)) [[unlikely]]
    call_at(cpu, target, args, Site::pointer, site);
}

}  // namespace korv::rt
