/*
 * Keeps one event pending for each every_field call: the event runs the shared body, then queues
 * the next field's event. A body that unwinds therefore ends its own chain.
 */
#include "run/field_events.h"

#include <memory>
#include <utility>

#include "run/field_time.h"
#include "sdk/events.h"

namespace korv::run {
namespace {

using FieldBody = std::function<void(rt::Cpu&, u64)>;

void schedule_field(sdk::Sdk& sdk, u64 field, std::shared_ptr<const FieldBody> body) {
  sdk::schedule_event(sdk, field_tick(field), [field, body = std::move(body)](rt::Cpu& cpu) {
    (*body)(cpu, field);
    schedule_field(*sdk::get_sdk(cpu), field + 1, body);
  });
}

}  // namespace

void every_field(sdk::Sdk& sdk, u64 first, FieldBody body) {
  schedule_field(sdk, first, std::make_shared<const FieldBody>(std::move(body)));
}

}  // namespace korv::run
