/*
 * Puts the program's controls on top of Qt widgets, converting text to and from Unicode on the
 * way. The wrappers hold plain pointers and delete nothing, so each widget must outlive its
 * wrapper. A board's colours, font, picture and handlers live in its BoardWidget: writing draws
 * into the picture that TakePicture later encodes, and screen updates follow separately.
 */
#include "controls.h"

#include "bmp.h"
#include "widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

int Control::Visible() const
{
    // isHidden looks at the control's own state, so a control on a page that is not showing still
    // counts as visible.
    return widget_->isHidden() ? 0 : 1;
}

void Control::SetVisible(int visible)
{
    // Read before hiding, because Qt moves the focus away from a widget as it is hidden. Focus on
    // a child of the control counts too.
    QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = focus && (focus == widget_ || widget_->isAncestorOf(focus));
    widget_->setVisible(visible != 0);
    if (!hadFocus || visible || !widget_->parentWidget())
        return;
    // A hidden control takes no keys; they go to the board of its page that handles them, so
    // the keys of that board work at once.
    const auto boards =
        widget_->parentWidget()->findChildren<BoardWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Only boards directly on the same parent are tried, and the first visible one with a key
    // handler wins. If there is none, the focus stays where Qt put it.
    for (BoardWidget *board : boards)
        if (board->onKeyPressed && board->isVisible()) {
            board->setFocus(Qt::OtherFocusReason);
            return;
        }
}

DrawingBoard::DrawingBoard(BoardWidget *widget) : Control(widget), board_(widget) {}

Colour DrawingBoard::BackColour() const
{
    return board_->backColour;
}

void DrawingBoard::SetBackColour(Colour colour)
{
    // The top byte is dropped, so 0xFF123456 is kept as 0x123456.
    board_->backColour = colour & 0x00FFFFFF;
    board_->update();
}

Colour DrawingBoard::TextColour() const
{
    return board_->textColour;
}

void DrawingBoard::SetTextColour(Colour colour)
{
    // No update is needed: text already written is pixels in the picture, and the new colour
    // applies from the next WriteTextAt.
    board_->textColour = colour & 0x00FFFFFF;
}

int DrawingBoard::FontSize() const
{
    return board_->font.pixelSize();
}

void DrawingBoard::SetFontSize(int size)
{
    // Qt accepts only pixel sizes above zero; other values leave the font unchanged.
    if (size > 0)
        board_->font.setPixelSize(size);
}

void DrawingBoard::WriteTextAt(int x, int y, const Text &text)
{
    const QString unicode = UnicodeFromText(text);
    if (unicode.isEmpty())
        return;
    QPainter painter(&board_->Picture());
    painter.setFont(board_->font);
    painter.setPen(QColorFromColour(board_->textColour));
    // drawText places the baseline, so adding the ascent makes y the top of the text: with y 100
    // and an ascent of 20, the baseline is at 120.
    painter.drawText(x, y + painter.fontMetrics().ascent(), unicode);
    board_->update();
}

void DrawingBoard::ClearDrawing()
{
    board_->ClearWriting();
}

QByteArray DrawingBoard::TakePicture() const
{
    return EncodeBmp24(board_->Picture());
}

void DrawingBoard::Repaint()
{
    // Paints before returning, unlike update, which leaves the paint to the event loop.
    board_->repaint();
}

void DrawingBoard::OnLeftButtonPressed(LeftButtonHandler handler)
{
    board_->onLeftButtonPressed = std::move(handler);
}

void DrawingBoard::OnKeyPressed(KeyPressHandler handler)
{
    board_->onKeyPressed = std::move(handler);
    board_->setFocusPolicy(Qt::StrongFocus);
}

void DrawingBoard::OnMouseMoved(MouseMoveHandler handler)
{
    board_->onMouseMoved = std::move(handler);
}

TransparentLabel::TransparentLabel(TransparentLabelWidget *widget) : Control(widget), label_(widget)
{
}

void TransparentLabel::OnLeftButtonPressed(LeftButtonHandler handler)
{
    label_->onLeftButtonPressed = std::move(handler);
}

Label::Label(QLabel *widget) : Control(widget), label_(widget) {}

Text Label::Caption() const
{
    return TextFromUnicode(label_->text());
}

void Label::SetCaption(const Text &caption)
{
    label_->setText(UnicodeFromText(caption));
}

PushButton::PushButton(QPushButton *widget) : Control(widget), button_(widget) {}

void PushButton::OnClicked(std::function<void()> handler)
{
    // Connections add up: a second call makes a click run both handlers, whereas the boards'
    // setters replace the earlier one. With the button as context, the connection ends when the
    // button is destroyed.
    QObject::connect(button_, &QPushButton::clicked, button_,
                     [handler = std::move(handler)] { handler(); });
}

EditBox::EditBox(EditBoxWidget *widget) : Control(widget), edit_(widget) {}

Text EditBox::Content() const
{
    return TextFromUnicode(edit_->text());
}

void EditBox::SetContent(const Text &content)
{
    edit_->setText(UnicodeFromText(content));
}

void EditBox::OnLeftButtonPressed(LeftButtonHandler handler)
{
    edit_->onLeftButtonPressed = std::move(handler);
}

TabControl::TabControl(QStackedWidget *widget) : Control(widget), pages_(widget) {}

int TabControl::CurrentPage() const
{
    return pages_->currentIndex();
}

void TabControl::SetCurrentPage(int page)
{
    // A page out of range is ignored; with three pages, only 0 to 2 switch.
    if (page >= 0 && page < pages_->count())
        pages_->setCurrentIndex(page);
}
