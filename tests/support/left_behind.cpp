#include "support/left_behind.h"

#include "app/file_dialog.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QtTest>

void CheckNothingLeftBehind()
{
    const qsizetype answers = FileDialog::UnusedAnswers();
    FileDialog::DiscardAnswers();

    QStringList windows;
    QList<QPointer<QWidget>> left;
    // A window closed at the end of a test may still wait for its deferred deletion.
    if (!QTest::qWaitFor([] { return QApplication::topLevelWidgets().isEmpty(); }, 2000))
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            windows << QStringLiteral("%1 \"%2\"%3")
                           .arg(QString::fromLatin1(widget->metaObject()->className()),
                                widget->objectName(),
                                widget->isVisible() ? QStringLiteral(", shown") : QString());
            left << widget;
        }
    // A window deleted with its owner leaves a null pointer here instead of a dangling one.
    for (const QPointer<QWidget> &widget : left)
        delete widget.data();

    QStringList problems;
    if (answers > 0)
        problems << QStringLiteral("%1 file dialog answers left unused").arg(answers);
    if (!windows.isEmpty())
        problems << QStringLiteral("windows left behind: ") + windows.join(QStringLiteral(", "));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}
