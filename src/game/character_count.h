#pragma once

#include "app/text.h"

#include <cstdint>

// The number of characters of a caption text as the script function len gives it: one for each
// character, Chinese or ASCII. Every call runs on a script object of its own.
std::int32_t CountCharacters(const Text &text);
