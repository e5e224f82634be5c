/*
 * Starts the program and connects its control events to the routines that answer them. RunProgram
 * sets up Qt, builds the window, binds the handlers, loads the window and enters the message loop,
 * in that order. From then on control passes through the bound lambdas, which all work on the one
 * MainWindow living in RunProgram's frame.
 */
#include "startup.h"

#include "game/compose.h"
#include "game/pickers.h"
#include "game/placeholders.h"
#include "game/save.h"
#include "game/start_over.h"
#include "main_window.h"
#include "runtime.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cfenv>

namespace {

// Runs when the message loop quits, but not on the way through ExitProgram, which ends the process
// directly.
void NothingToDoBeforeQuitting() {}

// The instructions picture reports mouse moves like every board; nothing comes of them.
void IgnoreInstructionsPictureMouse(int, int, int, int) {}

} // namespace

void RunProgram(char *programName)
{
    std::fesetenv(FE_DFL_ENV);

    // The program reads no command-line arguments, so Qt is not given any either.
    int argc = 1;
    // QApplication keeps references to argc and argv, so both must live as long as it does.
    char *argv[] = {programName, nullptr};
    QApplication application(argc, argv);
    // The interface is Chinese, so Qt's own texts (the file dialog, the OK button) are too.
    QTranslator qtTexts;
    // If the translation cannot be loaded, the program carries on with Qt's untranslated texts.
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    SetQuitRoutine(NothingToDoBeforeQuitting);

    MainWindow window;
    BindHandlers(window);
    window.Load();

    RunMessageLoop();
    // Ends the process without running the destructors of window, qtTexts and application.
    EndProgram(0);
}

// The lambdas hold w by reference, so it must outlive every event delivered to them.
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
        // Copied out because the array is gone once BindHandlers returns; caption points to a
        // string literal, which stays valid.
        const int size = pick.size;
        const char *caption = pick.caption;
        pick.target.OnLeftButtonPressed(
            [&w, size, caption](int, int, int) { PickFontSize(w, size, caption); });
    }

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

    const struct
    {
        EditBox &box;
        int line;
    } boxes[] = {{w.编辑框1, 1}, {w.编辑框3, 2}, {w.编辑框2, 3}};
    for (const auto &caption : boxes) {
        // Refers to the EditBox inside w, not to the array entry, so the lambda may keep it.
        EditBox &box = caption.box;
        box.OnLeftButtonPressed([&box, placeholder = Placeholder(caption.line)](int, int, int) {
            ClearPlaceholder(box, placeholder);
        });
    }

    w.画板9.OnKeyPressed(
        [&w](int keyCode, int modifiers) { OnTemplateKeyDown(w, keyCode, modifiers); });
}

void OnWindowCreated(MainWindow &w)
{
    // Each message blocks until it is closed, so the page and position are set only afterwards.
    ShowMessage(TextFromUtf8("转载源码务必保留转载处！"), 0);
    ShowMessage(TextFromUtf8("祝你玩得开心！"), 0);
    w.高级选择夹1.SetCurrentPage(0);
    w.Move(std::nullopt, 0);
}

void StartGame(MainWindow &w)
{
    w.编辑框1.SetContent(Placeholder(1));
    w.编辑框3.SetContent(Placeholder(2));
    w.编辑框2.SetContent(Placeholder(3));
    w.高级选择夹1.SetCurrentPage(1);
}

void ExitProgram()
{
    EndProgram(0);
}
