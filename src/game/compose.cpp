#include "compose.h"

#include "app/main_window.h"
#include "caption_lines.h"
#include "character_count.h"

#include <cfenv>
#include <cmath>

std::int32_t CentredX(std::int32_t size, std::int32_t count)
{
    const double product = double(size) * double(count);
    const double difference = 500.0 - product;
    const double half = difference / 2.0;

    // The design truncates by switching the rounding mode for this one conversion and back at
    // once. This file is built with -frounding-math, so the conversion stays between the switches.
    const int previousMode = std::fegetround();
    // llrint follows the current rounding mode, so it is switched to truncation and then put back.
    // Size 35 with 15 characters gives (500 - 525) / 2 = -12.5, hence -12.
    std::fesetround(FE_TOWARDZERO);
    const long long truncated = std::llrint(half);
    std::fesetround(previousMode);

    return std::int32_t(std::uint32_t(static_cast<unsigned long long>(truncated)));
}

void ComposeCaptions(MainWindow &w)
{
    // The design hides these in name order, not in the order of the lines.
    w.编辑框1.SetVisible(0);
    w.编辑框2.SetVisible(0);
    w.编辑框3.SetVisible(0);
    w.超级按钮4.SetVisible(0);

    for (const CaptionLine &line : kCaptionLines) {
        const EditBox &box = w.*line.box;
        std::int32_t count;
        {
            // The text read for counting lives only until it is counted; the line is read from
            // its box again for writing, as in the design.
            const Text text = box.Content();
            count = CountCharacters(text);
        }
        const std::int32_t size = w.画板9.FontSize();
        const std::int32_t x = CentredX(size, count);
        w.画板9.WriteTextAt(x, line.y, box.Content());
    }

    w.超级按钮5.SetVisible(1);
    w.超级按钮6.SetVisible(1);
}
