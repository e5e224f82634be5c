/*
 * Passes mouse and key events to the controls' handlers and paints a board that can be drawn on.
 * The board keeps two images: bare_ is the clean background and picture_ the working copy that
 * Picture() hands out. Both are made on first need, and ClearWriting restores the second from the
 * first.
 */
#include "widgets.h"

#include "bmp.h"
#include "key_codes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>

namespace {

// Hands a press of the left button, and no other, to the control's handler if it has one.
void ReportLeftPress(const LeftButtonHandler &handler, const QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && handler) {
        const QPoint at = event->position().toPoint();
        handler(at.x(), at.y(), ModifierState(event->modifiers()));
    }
}

} // namespace

QColor QColorFromColour(Colour colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

BoardWidget::BoardWidget(QWidget *parent) : QWidget(parent)
{
    // Qt no longer erases the background before a paint, so paintEvent has to cover it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardWidget::SetPictureResource(const QString &path)
{
    pictureResource_ = path;
    // Dropping both images makes the next Picture() call decode the new path.
    bare_ = QImage();
    picture_ = QImage();
    update();
}

QImage &BoardWidget::Picture()
{
    if (picture_.isNull()) {
        if (bare_.isNull()) {
            if (!pictureResource_.isEmpty()) {
                const QResource resource(pictureResource_);
                bare_ = resource.compressionAlgorithm() == QResource::NoCompression
                            ? DecodeBmp24(QByteArrayView(resource.data(), resource.size()))
                            : DecodeBmp24(resource.uncompressedData());
            }
            // With no path or a failed decode, the board gets a plain sheet in its size and
            // backColour of that moment.
            if (bare_.isNull()) {
                bare_ = QImage(size(), QImage::Format_RGB32);
                bare_.fill(QColorFromColour(backColour));
            }
        }
        // The two share pixels until the first write to picture_ detaches it, so bare_ stays
        // unwritten.
        picture_ = bare_;
    }
    return picture_;
}

void BoardWidget::ClearWriting()
{
    if (!bare_.isNull())
        picture_ = bare_;
    update();
}

void BoardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A board without path or drawing is filled directly, so painting it creates no image.
    if (HasPicture())
        painter.drawImage(0, 0, Picture());
    else
        painter.fillRect(rect(), QColorFromColour(backColour));
}

void BoardWidget::mousePressEvent(QMouseEvent *event)
{
    ReportLeftPress(onLeftButtonPressed, event);
}

void BoardWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (onMouseMoved) {
        const QPoint at = event->position().toPoint();
        onMouseMoved(at.x(), at.y(), int(event->buttons()), ModifierState(event->modifiers()));
    }
}

void BoardWidget::keyPressEvent(QKeyEvent *event)
{
    if (!onKeyPressed) {
        // The base class ignores the key, which lets it travel on to the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    onKeyPressed(VirtualKeyCode(event), ModifierState(event->modifiers()));
}

void TransparentLabelWidget::mousePressEvent(QMouseEvent *event)
{
    ReportLeftPress(onLeftButtonPressed, event);
}

void EditBoxWidget::mousePressEvent(QMouseEvent *event)
{
    // The handler runs first, so it can change the text before QLineEdit places the cursor.
    ReportLeftPress(onLeftButtonPressed, event);
    QLineEdit::mousePressEvent(event);
}
