/*
 * Takes a snapshot of a game window by reading its controls, and renders one as text for a failed
 * comparison. CaptionBoxes and StateOf both walk kCaptionLines, so box names and contents come in
 * the same order.
 */
#include "support/game_state.h"

#include "game/caption_lines.h"
#include "support/game.h"

#include <QCryptographicHash>

namespace {

QStringList CaptionBoxes()
{
    QStringList boxes;
    for (const CaptionLine &line : kCaptionLines)
        boxes << QString::fromUtf8(line.name);
    return boxes;
}

} // namespace

const QStringList kTypingPhase = CaptionBoxes() << QStringLiteral("超级按钮4");
const QStringList kComposedPhase = {QStringLiteral("超级按钮5"), QStringLiteral("超级按钮6")};

GameState StateOf(const Game &game)
{
    const MainWindow &w = game.window;
    GameState state{w.高级选择夹1.CurrentPage(),
                    {},
                    {},
                    w.画板9.TakePicture(),
                    w.标签1.Caption(),
                    w.画板9.FontSize(),
                    w.画板9.TextColour(),
                    w.画板2.BackColour()};
    // isHidden() asks about the control itself, so one on a tab page that is not current still
    // counts as shown.
    for (const QString &control : kTypingPhase + kComposedPhase)
        if (!game.Find(control.toUtf8())->isHidden())
            state.shown << control;
    for (const CaptionLine &line : kCaptionLines)
        state.boxes << game.Content(line.name);
    return state;
}

char *toString(const GameState &state)
{
    // Shortens the picture for the message only; operator== compares its full bytes.
    const QString picture = QString::fromLatin1(
        QCryptographicHash::hash(state.picture, QCryptographicHash::Md5).toHex().left(12));
    // QTest releases the text with delete[], which fits the new[] inside qstrdup.
    return qstrdup(
        QStringLiteral("page %1, shown [%2], boxes [%3], picture %4, size %5 \"%6\", "
                       "colours %7 %8")
            .arg(state.page)
            .arg(state.shown.join(QLatin1Char(' ')), state.boxes.join(QLatin1Char('|')), picture)
            .arg(state.fontSize)
            .arg(QString::fromLatin1(state.caption))
            .arg(state.textColour, 6, 16, QLatin1Char('0'))
            .arg(state.backColour, 6, 16, QLatin1Char('0'))
            .toUtf8()
            .constData());
}
