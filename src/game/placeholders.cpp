#include "placeholders.h"

#include "app/controls.h"

#include <cstring>

Text Placeholder(int line)
{
    return Text::number(line) + TextFromUtf8(".点击这里添加台词");
}

void ClearPlaceholder(EditBox &box, const Text &placeholder)
{
    bool holdsPlaceholder;
    {
        const Text content = box.Content();
        // Byte for byte up to the terminating zero; a missing text is the empty text.
        holdsPlaceholder = std::strcmp(content.constData(), placeholder.constData()) == 0;
    }
    if (holdsPlaceholder)
        box.SetContent(Text(""));
}
