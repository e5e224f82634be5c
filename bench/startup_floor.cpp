// The floor for start-up: the least a Qt 6 Widgets program does to show a window of the game's
// size with a stack of pages and one picture. It ends right after that window has been painted.

#include "first_frame.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>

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
    auto *pages = new QStackedWidget(&window);
    pages->setGeometry(0, 0, 497, 825);
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap(QStringLiteral(":/instructions.bmp")));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pages->addWidget(picture);
    window.show();
    return QApplication::exec();
}
