// The floor for start-up: the least a Qt 6 Widgets program does to show a window of the game's
// size with a tab control and one picture. It ends right after that window has been painted.
// It is a fixed yardstick, not a copy of the game's window: it keeps its tab control, strip and
// all, so that figures taken before and after a change of the game stand beside the same floor.

#include "first_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>

namespace {

bool IsAnyWindow(QWidget *)
{
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    EndOnFirstFrame<IsAnyWindow>::Install();

    QWidget window;
    window.setFixedSize(497, 825);
    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 0, 497, 825);
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap(QStringLiteral(":/instructions.bmp")));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tabs->addTab(picture, QStringLiteral("page"));
    window.show();
    return QApplication::exec();
}
