/*
 * Joins plain-number, Text-based controls to Qt widgets. The widget classes paint and turn mouse
 * and key events into handler calls; the Control classes forward to them and convert texts and
 * colours on the way. A board keeps a bare picture and a written copy: writing changes the copy,
 * clearing restores it from the bare one, and painting and TakePicture both read the copy. The
 * file dialog takes queued answers before it opens a real one, and a font substitution is
 * registered when the application object starts.
 */
#include "controls.h"

#include "bmp.h"
#include "widgets.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QTabWidget>

#include <deque>

// Red sits in the lowest byte, the reverse of QRgb: 0xFF8000 gives red 0, green 128, blue 255.
// Bits above the 24th are ignored.
QColor QColorFromColour(Colour colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The values add up: Ctrl with Alt gives 6.
int ModifierState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

namespace {

// Pairs a Qt key with its Windows virtual-key code.
struct KeyCode
{
    int qtKey;
    int virtualKey;
};

// Kept apart from kOtherKeys because Plus, Minus, Period and Slash have other codes there: plus is
// 0x6B on the keypad and 0xBB on the main keyboard.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Slash, 0x6F},
};

// Keypad keys that kKeypadKeys lacks are found here as well, such as Enter. Backtab is what Qt
// reports for Shift+Tab, hence the code of Tab.
constexpr KeyCode kOtherKeys[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    // The punctuation keys, by what they give with and without Shift on a US keyboard.
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
};

// 0 means "not listed"; no entry may use it as a code.
template <std::size_t N> int Lookup(const KeyCode (&table)[N], int key)
{
    for (const KeyCode &entry : table)
        if (entry.qtKey == key)
            return entry.virtualKey;
    return 0;
}

} // namespace

// The keypad is checked first because Qt gives its digits the same key values as the top row: 5
// becomes 0x65 on the keypad and 0x35 above the letters. A key found nowhere gives 0.
int VirtualKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    if (event->modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0x60 + (key - Qt::Key_0);
        if (const int code = Lookup(kKeypadKeys, key))
            return code;
    }
    // For letters and digits Qt's values equal the virtual-key codes, A being 0x41 and 0 being
    // 0x30.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Both ranges are consecutive, so F5 becomes 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    return Lookup(kOtherKeys, key);
}

// --- Widgets ---------------------------------------------------------------------------------

BoardWidget::BoardWidget(QWidget *parent) : QWidget(parent)
{
    // Qt then does not erase the background before a paint, so paintEvent has to cover the whole
    // board; a picture must be at least as large as the board.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardWidget::SetPictureResource(const QString &path)
{
    pictureResource_ = path;
    // Dropping both images makes the next Picture() decode the new resource; anything written on
    // the old picture is lost.
    bare_ = QImage();
    picture_ = QImage();
    update();
}

// Builds the images on first use. The reference stays good for drawing, but a caller that changes
// pixels must call update() itself.
QImage &BoardWidget::Picture()
{
    if (picture_.isNull()) {
        if (bare_.isNull()) {
            if (!pictureResource_.isEmpty()) {
                const QResource resource(pictureResource_);
                // An uncompressed resource is decoded straight from its own memory, without a
                // copy; a compressed one is unpacked first.
                bare_ = resource.compressionAlgorithm() == QResource::NoCompression
                            ? DecodeBmp24(QByteArrayView(resource.data(), resource.size()))
                            : DecodeBmp24(resource.uncompressedData());
            }
            // Reached without a resource, or when DecodeBmp24 refuses it. Size and colour are
            // those the board has at this moment.
            if (bare_.isNull()) {
                bare_ = QImage(size(), QImage::Format_RGB32);
                bare_.fill(QColorFromColour(backColour));
            }
        }
        // The two share their pixels until something paints on picture_; QImage then detaches it,
        // so bare_ stays unwritten.
        picture_ = bare_;
    }
    return picture_;
}

void BoardWidget::ClearWriting()
{
    // A null bare_ means Picture() has not built anything since the resource was set, so there is
    // no writing to remove.
    if (!bare_.isNull())
        picture_ = bare_;
    update();
}

void BoardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (HasPicture())
        painter.drawImage(0, 0, Picture());
    else
        painter.fillRect(rect(), QColorFromColour(backColour));
}

// The base class is not called, so a press ends here, even with another button or no handler,
// instead of passing to the parent.
void BoardWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onLeftButtonPressed) {
        const QPoint at = event->position().toPoint();
        onLeftButtonPressed(at.x(), at.y(), ModifierState(event->modifiers()));
    }
}

void BoardWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (onMouseMoved) {
        const QPoint at = event->position().toPoint();
        // Buttons go out as Qt's bit mask: left 1, right 2, middle 4, summed when several are
        // held. Qt sends moves with no button held only while mouse tracking is on.
        onMouseMoved(at.x(), at.y(), int(event->buttons()), ModifierState(event->modifiers()));
    }
}

void BoardWidget::keyPressEvent(QKeyEvent *event)
{
    if (!onKeyPressed) {
        // The base class ignores the key, which lets the parent have it. With a handler the event
        // stays accepted, even when the code is 0.
        QWidget::keyPressEvent(event);
        return;
    }
    onKeyPressed(VirtualKeyCode(event), ModifierState(event->modifiers()));
}

void TransparentLabelWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onLeftButtonPressed) {
        const QPoint at = event->position().toPoint();
        onLeftButtonPressed(at.x(), at.y(), ModifierState(event->modifiers()));
    }
}

void EditBoxWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onLeftButtonPressed) {
        const QPoint at = event->position().toPoint();
        onLeftButtonPressed(at.x(), at.y(), ModifierState(event->modifiers()));
    }
    // Needed for caret and selection; it runs after the handler and for every button.
    QLineEdit::mousePressEvent(event);
}

// --- Controls --------------------------------------------------------------------------------

int Control::Visible() const
{
    // isHidden() tells whether the control itself was hidden, so one on a tab page not in front
    // still counts as visible, which isVisible() would deny.
    return widget_->isHidden() ? 0 : 1;
}

void Control::SetVisible(int visible)
{
    // Read before hiding, because Qt moves the focus away from a widget that gets hidden.
    QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = focus && (focus == widget_ || widget_->isAncestorOf(focus));
    widget_->setVisible(visible != 0);
    if (!hadFocus || visible || !widget_->parentWidget())
        return;
    // A hidden control takes no keys; they go to the board of its page that handles them, so
    // the keys of that board work at once.
    const auto boards =
        widget_->parentWidget()->findChildren<BoardWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // The first visible sibling with a key handler gets the focus; if there is none, Qt's own
    // choice stands.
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
    board_->backColour = colour & 0x00FFFFFF;
    board_->update();
}

Colour DrawingBoard::TextColour() const
{
    return board_->textColour;
}

void DrawingBoard::SetTextColour(Colour colour)
{
    // No update is needed: the colour applies to later writing, and text already drawn keeps its
    // pixels.
    board_->textColour = colour & 0x00FFFFFF;
}

int DrawingBoard::FontSize() const
{
    // QFont gives -1 here when its size was set in points, so the board's font has to be sized in
    // pixels.
    return board_->font.pixelSize();
}

void DrawingBoard::SetFontSize(int size)
{
    // QFont refuses sizes of 0 and below; such a call leaves the old size.
    if (size > 0)
        board_->font.setPixelSize(size);
}

// Draws into the picture itself, so texts pile up until ClearDrawing. An empty text returns before
// the picture is built.
void DrawingBoard::WriteTextAt(int x, int y, const Text &text)
{
    const QString unicode = UnicodeFromText(text);
    if (unicode.isEmpty())
        return;
    QPainter painter(&board_->Picture());
    painter.setFont(board_->font);
    painter.setPen(QColorFromColour(board_->textColour));
    // y is the top of the line while drawText wants the baseline: with y 232 and an ascent of 40
    // the baseline is 272. The metrics depend on the font, so it must be set first.
    painter.drawText(x, y + painter.fontMetrics().ascent(), unicode);
    board_->update();
}

void DrawingBoard::ClearDrawing()
{
    board_->ClearWriting();
}

QByteArray DrawingBoard::TakePicture() const
{
    // Taken from the picture, not the screen, so writing that has not been repainted yet is
    // included. The first call may have to build the picture.
    return EncodeBmp24(board_->Picture());
}

void DrawingBoard::Repaint()
{
    // Paints before returning, whereas update() waits for the event loop.
    board_->repaint();
}

void DrawingBoard::OnLeftButtonPressed(LeftButtonHandler handler)
{
    board_->onLeftButtonPressed = std::move(handler);
}

void DrawingBoard::OnKeyPressed(std::function<void(int, int)> handler)
{
    board_->onKeyPressed = std::move(handler);
    // Lets the board take the focus by click or Tab; a plain QWidget takes it by neither, and keys
    // go to the focused widget.
    board_->setFocusPolicy(Qt::StrongFocus);
}

void DrawingBoard::OnMouseMoved(std::function<void(int, int, int, int)> handler)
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
    // Connections add up, so a second call makes both handlers run, unlike the stored handlers
    // above, which are replaced. The handler is called unchecked and must not be empty.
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

TabControl::TabControl(QTabWidget *widget) : Control(widget), tabs_(widget) {}

int TabControl::CurrentPage() const
{
    return tabs_->currentIndex();
}

void TabControl::SetCurrentPage(int page)
{
    // Pages count from 0; a number out of range leaves the current page.
    if (page >= 0 && page < tabs_->count())
        tabs_->setCurrentIndex(page);
}

// --- File dialog -----------------------------------------------------------------------------

class FileDialogPrivate
{
public:
    // The constructor fills these by position. Swapping filter and title would still compile and
    // exchange the two texts.
    QWidget *owner;
    QString filter;
    QString title;
    Text fileName;
    // Shared by all dialogs and used up in the order queued; an empty optional stands for a
    // cancelled dialog.
    static inline std::deque<std::optional<QString>> answers;
};

namespace {

// "description|pattern|description|pattern" as Qt writes it: "description (pattern);;...".
QString QtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // "BMP|*.bmp|All|*.*" becomes "BMP (*.bmp);;All (*.*)". A last description without a pattern
    // is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + QLatin1String(" (") + parts[i + 1] + QLatin1Char(')');
    return entries.join(QLatin1String(";;"));
}

} // namespace

FileDialog::FileDialog(QWidget *owner, const Text &filter, const Text &title)
    : d_(new FileDialogPrivate{owner, QtFilter(UnicodeFromText(filter)), UnicodeFromText(title),
                               Text()})
{
}

FileDialog::~FileDialog()
{
    delete d_;
}

void FileDialog::AnswerNext(std::optional<QString> path)
{
    FileDialogPrivate::answers.push_back(std::move(path));
}

// Gives 1 once a file name is stored and 0 on cancel, which leaves the earlier FileName in place.
int FileDialog::ShowFileDialog()
{
    auto &answers = FileDialogPrivate::answers;
    if (!answers.empty()) {
        // Copied, since pop_front destroys the queued element.
        const std::optional<QString> answer = answers.front();
        answers.pop_front();
        if (!answer)
            return 0;
        d_->fileName = TextFromUnicode(*answer);
        return 1;
    }

    QFileDialog dialog(d_->owner, d_->title, QString(), d_->filter);
    dialog.setObjectName(QStringLiteral("通用对话框1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets this one, "cat" becoming "cat.bmp"; a queued answer is
    // taken as it stands.
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return 0;
    d_->fileName = TextFromUnicode(dialog.selectedFiles().constFirst());
    return 1;
}

Text FileDialog::FileName() const
{
    return d_->fileName;
}

// --- Fonts -----------------------------------------------------------------------------------

namespace {

// The window design names the font "宋体", which is not installed here; a Song-style face that
// covers every code-page-936 character stands in for it.
void MapSongTi()
{
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"));
}

} // namespace

// Runs while the application object is being constructed, so the substitution is in place before
// any widget can exist.
Q_COREAPP_STARTUP_FUNCTION(MapSongTi)
