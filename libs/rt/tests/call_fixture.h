#pragma once
// A Cpu for tests of the call path: ports whose bodies the test sets, a
// stand-in interpreter that runs host scripts as "guest code", and a log of
// what ran.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/bytes.h"
#include "rt/cpu.h"
#include "rt/fatal.h"
#include "testing/guest_code.h"

namespace korv::rt {

using Body = std::function<void(Cpu&)>;

// What the stand-in interpreter runs: a script per guest address, for calls
// and for resumption after a longjmp.
struct GuestScripts {
  std::map<u32, Body> code;
  std::vector<u32> calls;
  std::vector<u32> resumes;
};

class ScriptedBackend : public Backend {
 public:
  explicit ScriptedBackend(std::shared_ptr<GuestScripts> scripts) : scripts_(std::move(scripts)) {}
  void call(Cpu& cpu, u32 target) override {
    scripts_->calls.push_back(target);
    run(cpu, target);
  }
  void resume(Cpu& cpu, u32 pc) override {
    scripts_->resumes.push_back(pc);
    run(cpu, pc);
  }
  u64 instruction_count() const override { return scripts_->calls.size() + scripts_->resumes.size(); }

 private:
  void run(Cpu& cpu, u32 pc) {
    auto it = scripts_->code.find(pc);
    if (it == scripts_->code.end()) {
      ADD_FAILURE() << "no guest script at " << std::hex << pc;
      return;
    }
    const Body body = it->second;
    body(cpu);
  }
  std::shared_ptr<GuestScripts> scripts_;
};

// Ports are plain function pointers: port<N> runs the body the test set for N.
struct PortBodies {
  static constexpr std::string_view kTypeName = "port bodies";
  std::array<Body, 16> bodies;
};

template <int N>
void port(Cpu& cpu) {
  const Body body = get_extension<PortBodies>(cpu)->bodies[N];
  body(cpu);
}

// Places assembled guest code in guest memory at its link address.
inline void load_guest_code(Cpu& cpu, const testing::GuestCode& code) {
  write_bytes(cpu, code.base, code.bytes);
}

class CallTest : public ::testing::Test {
 protected:
  static constexpr u32 kStackTop = 0x80400000;

  CallTest() {
    cpu->regs.gpr[1] = kStackTop;
    insert_extension(*cpu, bodies);
  }

  // Installs the stand-in interpreter.
  void with_interpreter() { set_backend(*cpu, std::make_unique<ScriptedBackend>(scripts)); }

  template <int N>
  HostFn port_with(Body body) {
    bodies->bodies[N] = std::move(body);
    return &port<N>;
  }

  // A port that notes its name in the log.
  template <int N>
  HostFn logging_port(std::string name) {
    return port_with<N>([this, name](Cpu&) { log.push_back(name); });
  }

  std::unique_ptr<Cpu> cpu = new_cpu();
  std::shared_ptr<PortBodies> bodies = std::make_shared<PortBodies>();
  std::shared_ptr<GuestScripts> scripts = std::make_shared<GuestScripts>();
  std::vector<std::string> log;
};

}  // namespace korv::rt
