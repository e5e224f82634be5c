// Runs the whole program as it starts for real, with the start-up messages printed instead of
// shown, and leaves it the way its first argument says: "exit" clicks "退出", "close" closes the
// window. Anything unexpected ends the process with code 3.

#include "app/runtime.h"
#include "app/startup.h"
#include "game/bindings.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {

QString mode;
int messagesSeen = 0;

void Leave()
{
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MainWindow"))
            window = w;
    if (!window)
        std::_Exit(3);
    if (mode == QLatin1String("exit")) {
        auto *exitButton = window->findChild<QPushButton *>(QStringLiteral("超级按钮3"));
        if (!exitButton)
            std::_Exit(3);
        QTest::mouseClick(exitButton, Qt::LeftButton);
    } else {
        window->close();
    }
    // Neither way out may leave the process running.
    QTimer::singleShot(5000, [] { std::_Exit(3); });
}

void AfterApplicationStarts()
{
    RecordMessagesInstead([](const QString &text) {
        std::printf("%s\n", text.toUtf8().constData());
        std::fflush(stdout);
        if (++messagesSeen == 2)
            QTimer::singleShot(0, Leave);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(AfterApplicationStarts)

int main(int argc, char **argv)
{
    if (argc != 2)
        return 3;
    mode = QString::fromLatin1(argv[1]);
    RunProgram(argv[0], BindHandlers);
}
