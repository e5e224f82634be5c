#pragma once

// Ends the process as soon as the first frame the user would see has been drawn: the first
// window that `isTheFrame` accepts has handled its first Paint event and the repaint that sent
// it has finished, backing-store flush included. The program itself stays untouched; this only
// watches the events the application delivers.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

template <bool (*isTheFrame)(QWidget *window)> class EndOnFirstFrame : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!armed_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            isTheFrame(static_cast<QWidget *>(watched)->window())) {
            armed_ = true;
            // Queued, so that it runs after the whole repaint: the remaining children and the
            // flush to the screen come first.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

    static void Install() { qApp->installEventFilter(new EndOnFirstFrame); }

private:
    bool armed_ = false;
};
