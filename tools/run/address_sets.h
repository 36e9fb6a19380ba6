#pragma once
// Sets of guest addresses from setting values and files: the address files
// that stand-in lists and lockstep ledgers are, comma lists of guest names,
// and items that are a guest name or an address.
#include <set>
#include <string_view>

#include "base/ints.h"

namespace korv::run {

// LOCKSTEP_DONE: in each line, the text before the first "," or "#",
// trimmed, read as a hexadecimal address; lines that do not read are
// skipped.
std::set<korv::u32> done_address_set(std::string_view text);

// The first word of each line (leading white space skipped, the word ending
// at the next white space) read as a hexadecimal address; lines whose first
// word is not one are skipped, so a stand-in list or a ledger can be given.
std::set<korv::u32> first_word_address_set(std::string_view text);

// Each item of a comma list, trimmed, as a guest name; an unknown name is
// fatal.
std::set<korv::u32> named_address_set(std::string_view list);

// A CALLS item: a hexadecimal address (with or without "0x") when it reads
// as one, otherwise a guest name.
korv::u32 address_or_name(std::string_view item);

// A LOCKSTEP_UNLIMITED item: "0x" and hexadecimal digits is an address;
// anything else, bare digits too, a guest name.
korv::u32 prefixed_address_or_name(std::string_view item);

}  // namespace korv::run
