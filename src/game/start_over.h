#pragma once

class MainWindow;

// "从新开始" and the R key: back to typing, the written captions gone, the first page shown.
void StartOver(MainWindow &window);

// A key pressed on the template board: S saves, R starts over.
void OnTemplateKeyDown(MainWindow &window, int keyCode, int modifiers);
