#pragma once
// Helpers for tests that expect a fatal stop.
#include <gtest/gtest.h>

#include <string>

#include "rt/fatal.h"

// Runs `body`, which must stop with a fatal text, and returns that text.
template <class Body>
std::string fatal_text_of(Body&& body) {
  try {
    body();
  } catch (const korv::rt::FatalText& e) {
    return e.text;
  } catch (const korv::rt::UnmappedAccess& e) {
    return e.text();
  } catch (const korv::rt::CheckStop& e) {
    return e.message;
  }
  ADD_FAILURE() << "no fatal stop";
  return {};
}
