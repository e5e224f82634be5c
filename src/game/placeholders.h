#pragma once

#include "app/text.h"

class EditBox;

// The hint that stands in caption box line (1 to 3) until the user types there.
Text Placeholder(int line);

// A press on a caption box that still holds exactly its own placeholder empties it.
void ClearPlaceholder(EditBox &box, const Text &placeholder);
