#pragma once

class MainWindow;

// "保存" and the S key: asks for a file name and writes the template board's picture, captions
// included, to it as a BMP file.
void SavePicture(MainWindow &window);
