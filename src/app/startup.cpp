#include "startup.h"

#include "main_window.h"
#include "runtime.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cfenv>

namespace {

// The runtime is handed a quit routine of the program's own, as the design's start-up does; the
// program has nothing to do then.
void NothingToDoBeforeQuitting() {}

} // namespace

void RunProgram(char *programName, void (*bind)(MainWindow &))
{
    // The design's first step: the floating-point unit in its default state (to nearest, every
    // exception masked) whatever the process inherited, so that the centring's switch of the
    // rounding mode is the only one.
    std::fesetenv(FE_DFL_ENV);

    // The program reads no command-line arguments, so Qt is not given any either.
    int argc = 1;
    char *argv[] = {programName, nullptr};
    QApplication application(argc, argv);
    // The interface is Chinese, so Qt's own texts (the file dialog, the OK button) are too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    SetQuitRoutine(NothingToDoBeforeQuitting);

    MainWindow window;
    bind(window);
    window.Load();

    RunMessageLoop();
    EndProgram(0);
}
