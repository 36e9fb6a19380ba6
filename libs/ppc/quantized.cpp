/*
 * Stops with a message naming the GQR and its type when a quantized access meets type 1, 2 or 3.
 */
#include "ppc/quantized.h"

#include <fmt/format.h>

#include "base/payloads.h"

namespace korv::ppc::detail {

void invalid_quantized_load(u32 gqr_index, u32 type) {
  vozaz(fmt::format("psq_l with invalid GQR{} load type {}", gqr_index, type));
}

void invalid_quantized_store(u32 gqr_index, u32 type) {
  vozaz(fmt::format("psq_st with invalid GQR{} store type {}", gqr_index, type));
}

}  // namespace korv::ppc::detail
