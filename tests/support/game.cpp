/*
 * Drives a real main window as a player would: controls are found by object name and get mouse,
 * key and input-method events. The constructor starts recording messages, binds the handlers and
 * shows the window. The other methods then act on that window.
 */
#include "support/game.h"

#include "app/runtime.h"
#include "app/widgets.h"
#include "game/bindings.h"
#include "game/caption_lines.h"
#include "support/pixels.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

namespace {

// No platform dialog may hang a test or change what it sees: the file dialog is always Qt's own.
void UseQtDialogs()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

} // namespace

// Runs UseQtDialogs as the application object is constructed, before a test can open a dialog.
Q_COREAPP_STARTUP_FUNCTION(UseQtDialogs)

Game::Game()
{
    RecordMessagesInstead([this](const QString &text) { messages << text; });
    BindHandlers(window);
    window.Widget()->show();
    exposed = QTest::qWaitForWindowExposed(window.Widget());
}

Game::~Game()
{
    // The constructor's recorder captures this, so it is replaced before messages is destroyed.
    RecordMessagesInstead({});
}

void Game::Click(const char *name) const
{
    QWidget *control = Find(name);
    // A failed check returns from Click alone; the caller goes on.
    QVERIFY2(control, name);
    QVERIFY2(control->isVisible(), name);
    QTest::mouseClick(control, Qt::LeftButton);
}

void Game::Type(const char *box, const QString &text) const
{
    auto *edit = Find<QLineEdit>(box);
    QVERIFY2(edit, box);
    edit->setFocus();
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

void Game::KeyOnTemplate(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QWidget *board = Find("画板9");
    board->setFocus();
    QTest::keyClick(board, key, modifiers);
}

void Game::StartAndType(const QString &top, const QString &middle, const QString &bottom) const
{
    Click("超级按钮1");
    const QString lines[] = {top, middle, bottom};
    for (const CaptionLine &line : kCaptionLines) {
        Find<QLineEdit>(line.name)->clear();
        Type(line.name, lines[line.number - 1]);
    }
}

QString Game::Content(const char *box) const
{
    return Find<QLineEdit>(box)->text();
}

QImage Game::Picture() const
{
    return PictureFromBmp(window.画板9.TakePicture());
}
