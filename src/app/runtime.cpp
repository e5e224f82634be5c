#include "runtime.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

// Built with AddressSanitizer, whose leak check runs at a normal exit but not at _Exit.
#if defined(__SANITIZE_ADDRESS__)
#define CAPTION_LEAK_CHECK_AT_END 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAPTION_LEAK_CHECK_AT_END 1
#endif
#endif
#ifdef CAPTION_LEAK_CHECK_AT_END
#include <sanitizer/lsan_interface.h>
#endif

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
#ifdef CAPTION_LEAK_CHECK_AT_END
    // _Exit skips the check, so the program's own way out would never be checked for leaks. A
    // leak found ends the process here with the sanitizer's exit code instead of exitCode.
    __lsan_do_leak_check();
#endif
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
