#include "runtime.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {

std::function<void(const QString &)> &MessageRecorder()
{
    static std::function<void(const QString &)> recorder;
    return recorder;
}

} // namespace

int ShowMessage(const Text &text, int buttonKind)
{
    Q_UNUSED(buttonKind); // the one kind the program uses: a single OK button
    const QString unicode = UnicodeFromText(text);
    if (const auto &recorder = MessageRecorder()) {
        recorder(unicode);
        return QMessageBox::Ok;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), unicode, QMessageBox::Ok);
    return box.exec();
}

void RecordMessagesInstead(std::function<void(const QString &)> recorder)
{
    MessageRecorder() = std::move(recorder);
}

void EndProgram(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void SetQuitRoutine(void (*routine)())
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, routine);
}

void RunMessageLoop()
{
    QApplication::exec();
}
