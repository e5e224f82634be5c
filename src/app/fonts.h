#pragma once

#include <QFont>

// The design's font: "宋体" at this character height in pixels and this weight (400 regular,
// 700 bold).
QFont SongTi(int characterHeight, int weight = 400);
