#pragma once

#include <cstdint>

class MainWindow;

// "完成": writes the three caption lines onto the template picture and swaps the caption boxes
// and "完成" for "保存" and "从新开始".
void ComposeCaptions(MainWindow &window);

// Where a line of count characters at this font size starts so that it is centred on the 500
// pixels from x 0: trunc((500 - size * count) / 2), the low 32 bits of it.
std::int32_t CentredX(std::int32_t size, std::int32_t count);
