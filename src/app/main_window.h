#pragma once

#include "controls.h"
#include "file_dialog.h"
#include "text.h"

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

// The program's one window with every control on its two pages, in its design-time state.
class MainWindow
{
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    // Puts the window on screen; Created follows from the message loop.
    void Load();
    void OnCreated(std::function<void()> handler);
    // Moves or resizes the window; an omitted argument keeps what the window has.
    void Move(std::optional<int> left, std::optional<int> top = std::nullopt,
              std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt);

    QWidget *Widget() const { return window_.get(); }

private:
    std::unique_ptr<QWidget> window_;
    QStackedWidget *pages_;
    QWidget *页面;
    QWidget *页面2;
    std::function<void()> onCreated_;

public:
    TabControl 高级选择夹1;

    // Page "页面": the instructions picture and what lies over it.
    DrawingBoard 画板10;
    TransparentLabel 透明标签1;
    TransparentLabel 透明标签2;
    TransparentLabel 透明标签3;
    TransparentLabel 透明标签4;
    TransparentLabel 透明标签5;
    TransparentLabel 透明标签6;
    DrawingBoard 画板3;
    DrawingBoard 画板4;
    DrawingBoard 画板6;
    DrawingBoard 画板5;
    DrawingBoard 画板8;
    DrawingBoard 画板7;
    Label 标签1;
    DrawingBoard 画板2;
    PushButton 超级按钮1;
    PushButton 超级按钮3;

    // Page "页面2": the template picture, the caption boxes and the buttons over it.
    DrawingBoard 画板9;
    EditBox 编辑框1;
    EditBox 编辑框3;
    EditBox 编辑框2;
    PushButton 超级按钮4;
    PushButton 超级按钮5;
    PushButton 超级按钮6;
    FileDialog 通用对话框1;
};

// What the caption box of a line (1 to 3, top to bottom) holds at design time: the line's digit,
// a full stop and "点击这里添加台词".
Text CaptionBoxHint(int line);
