/*
 * Connects the window's controls to the game's routines. RunProgram calls it once, before the
 * window loads and the message loop starts. The handlers hold the window or its boxes by
 * reference, so the window must outlive them, while sizes, colours and placeholders are stored by
 * value.
 */
#include "bindings.h"

#include "app/main_window.h"
#include "caption_lines.h"
#include "compose.h"
#include "pickers.h"
#include "placeholders.h"
#include "save.h"
#include "start_game.h"
#include "start_over.h"

namespace {

// The design binds a routine to the instructions picture's mouse moves that reads none of its
// arguments and does nothing; it is bound all the same, so the picture reports its moves to it.
void IgnoreInstructionsPictureMouse(int, int, int, int) {}

} // namespace

void BindHandlers(MainWindow &w)
{
    w.OnCreated([&w] { OnWindowCreated(w); });
    w.超级按钮1.OnClicked([&w] { StartGame(w); });
    w.超级按钮3.OnClicked([] { ExitProgram(); });

    const struct
    {
        TransparentLabel &target;
        int size;
        const char *caption;
    } sizes[] = {{w.透明标签1, 20, "20"}, {w.透明标签2, 22, "22"}, {w.透明标签3, 24, "24"},
                 {w.透明标签4, 26, "26"}, {w.透明标签5, 28, "28"}, {w.透明标签6, 30, "30"}};
    for (const auto &pick : sizes) {
        // The table is gone when a press arrives, so the handler needs copies; the caption pointer
        // stays valid because it points to a string literal.
        const int size = pick.size;
        const char *caption = pick.caption;
        pick.target.OnLeftButtonPressed(
            [&w, size, caption](int, int, int) { PickFontSize(w, size, caption); });
    }

    // Colours are packed with blue highest, so 0x00FFFF00 is cyan and 0x0000FFFF yellow.
    const struct
    {
        DrawingBoard &swatch;
        Colour colour;
    } colours[] = {{w.画板3, 0x00FFFFFF}, {w.画板4, 0x00FFFF00}, {w.画板6, 0x0000FFFF},
                   {w.画板5, 0x000000FF}, {w.画板8, 0x0000FF00}, {w.画板7, 0x00FF00FF}};
    for (const auto &pick : colours) {
        const Colour colour = pick.colour;
        pick.swatch.OnLeftButtonPressed(
            [&w, colour](int, int, int) { PickCaptionColour(w, colour); });
    }

    w.画板10.OnMouseMoved(IgnoreInstructionsPictureMouse);

    w.超级按钮4.OnClicked([&w] { ComposeCaptions(w); });
    w.超级按钮5.OnClicked([&w] { SavePicture(w); });
    w.超级按钮6.OnClicked([&w] { StartOver(w); });

    for (const CaptionLine &line : kCaptionLines) {
        EditBox &box = w.*line.box;
        box.OnLeftButtonPressed([&box, placeholder = Placeholder(line.number)](int, int, int) {
            ClearPlaceholder(box, placeholder);
        });
    }

    w.画板9.OnKeyPressed(
        [&w](int keyCode, int modifiers) { OnTemplateKeyDown(w, keyCode, modifiers); });
}
