#pragma once

// A game window for tests: bound to its handlers and on screen, as the program builds it, with
// message boxes recorded instead of shown and file dialogs answered in advance.

#include "app/bmp.h"
#include "app/main_window.h"
#include "app/runtime.h"
#include "app/widgets.h"
#include "game/bindings.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// No platform dialog may hang a test or change what it sees: the file dialog is always Qt's own.
inline void UseQtDialogs()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}
Q_COREAPP_STARTUP_FUNCTION(UseQtDialogs)

class Game
{
public:
    Game()
    {
        RecordMessagesInstead([this](const QString &text) { messages << text; });
        BindHandlers(window);
        window.Widget()->show();
        exposed = QTest::qWaitForWindowExposed(window.Widget());
    }
    ~Game() { RecordMessagesInstead({}); }

    template <class W = QWidget> W *Find(const char *name) const
    {
        return window.Widget()->findChild<W *>(QString::fromUtf8(name));
    }

    // Clicks the middle of a control, as the user does.
    void Click(const char *name) const
    {
        QWidget *control = Find(name);
        QVERIFY2(control, name);
        QVERIFY2(control->isVisible(), name);
        QTest::mouseClick(control, Qt::LeftButton);
    }

    void Type(const char *box, const QString &text) const
    {
        auto *edit = Find<QLineEdit>(box);
        QVERIFY2(edit, box);
        edit->setFocus();
        // ASCII comes from the keyboard, everything else from an input method, as a user
        // types Chinese.
        for (const QChar character : text) {
            if (character.unicode() < 0x80) {
                QTest::keyClick(edit, character.toLatin1());
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(character));
                QApplication::sendEvent(edit, &commit);
            }
        }
    }

    void KeyOnTemplate(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget *board = Find("画板9");
        board->setFocus();
        QTest::keyClick(board, key, modifiers);
    }

    QImage Picture() const { return DecodeBmp24(window.画板9.TakePicture()); }

    // "开始游戏", then the three lines typed into freshly emptied boxes.
    void StartAndType(const QString &line1, const QString &line2, const QString &line3) const
    {
        Click("超级按钮1");
        for (const auto &[box, line] :
             {std::pair{"编辑框1", line1}, {"编辑框3", line2}, {"编辑框2", line3}}) {
            Find<QLineEdit>(box)->clear();
            Type(box, line);
        }
    }

    QString Content(const char *box) const { return Find<QLineEdit>(box)->text(); }

    MainWindow window;
    QStringList messages;
    bool exposed = false;
};

// A file's whole content; empty when it cannot be read.
inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString FromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The rectangle of the pixels that differ between two pictures of one size; null when none do.
inline QRect InkBounds(const QImage &picture, const QImage &bare, QRect within = QRect())
{
    if (within.isNull())
        within = picture.rect();
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (picture.pixel(x, y) != bare.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// How many pixels within the rectangle have exactly this colour.
inline int CountColour(const QImage &picture, QRgb colour, QRect within)
{
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            count += (picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// Glyph edges blend the text colour into the template, so every pixel that writing changed lies
// between the template's pixel and the text colour, channel by channel. Returns how many do not.
inline int PixelsNotBlendedFrom(const QImage &picture, const QImage &bare, QRgb colour,
                                QRect within)
{
    const auto between = [](int value, int from, int to) {
        return value >= qMin(from, to) - 2 && value <= qMax(from, to) + 2;
    };
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = picture.pixel(x, y), b = bare.pixel(x, y);
            if (p != b && !(between(qRed(p), qRed(b), qRed(colour)) &&
                            between(qGreen(p), qGreen(b), qGreen(colour)) &&
                            between(qBlue(p), qBlue(b), qBlue(colour))))
                ++count;
        }
    return count;
}

// How close the written pixel nearest to the colour comes to it (largest channel difference):
// solid parts of the glyphs come to 0.
inline int NearestInk(const QImage &picture, const QImage &bare, QRgb colour, QRect within)
{
    int nearest = 255;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (p != bare.pixel(x, y))
                nearest = qMin(nearest, std::max({qAbs(qRed(p) - qRed(colour)),
                                                  qAbs(qGreen(p) - qGreen(colour)),
                                                  qAbs(qBlue(p) - qBlue(colour))}));
        }
    return nearest;
}

// A check shared by every test class: nothing may leave a stray window behind.
#define NO_STRAY_WINDOWS()                                                                         \
    QTRY_VERIFY(std::none_of(QApplication::topLevelWidgets().cbegin(),                             \
                             QApplication::topLevelWidgets().cend(),                               \
                             [](QWidget *w) { return w->isVisible(); }))
