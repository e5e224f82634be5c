#pragma once

// A game window for tests and benchmarks: bound to its handlers and on screen, as the program
// builds it, with message boxes recorded instead of shown. File dialogs are answered in advance
// (FileDialog::AnswerNext).

#include "app/main_window.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

class Game
{
public:
    Game();
    ~Game();
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    template <class W = QWidget> W *Find(const char *name) const
    {
        return window.Widget()->findChild<W *>(QString::fromUtf8(name));
    }

    // Clicks the middle of a control, as the user does.
    void Click(const char *name) const;
    // Types into a box that has the focus: ASCII from the keyboard, everything else from an input
    // method, as a user types Chinese.
    void Type(const char *box, const QString &text) const;
    void KeyOnTemplate(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // "开始游戏", then the three lines, top first, typed into freshly emptied boxes.
    void StartAndType(const QString &top, const QString &middle, const QString &bottom) const;

    // What a box shows.
    QString Content(const char *box) const;
    // 画板9's picture as Qt's own BMP reader sees the bytes TakePicture gives.
    QImage Picture() const;

    MainWindow window;
    QStringList messages;
    bool exposed = false;
};

inline QString FromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}
