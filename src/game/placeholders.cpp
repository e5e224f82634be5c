#include "placeholders.h"

#include "app/controls.h"
#include "app/main_window.h"

#include <cstring>

Text Placeholder(int line)
{
    // A new game puts back what the design put in the box.
    return CaptionBoxHint(line);
}

void ClearPlaceholder(EditBox &box, const Text &placeholder)
{
    bool holdsPlaceholder;
    {
        // The box's text lives only until the comparison, as in the design.
        const Text content = box.Content();
        // Byte for byte up to the terminating zero; a missing text is the empty text.
        holdsPlaceholder = std::strcmp(content.constData(), placeholder.constData()) == 0;
    }
    if (holdsPlaceholder)
        box.SetContent(Text(""));
}
