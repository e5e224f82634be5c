#include "main_window.h"

#include "fonts.h"
#include "widgets.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

template <class W> W *Place(W *widget, const char *name, QRect geometry, bool visible = true)
{
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(geometry);
    // A child made visible here appears once its window is shown; one given false stays hidden
    // even then, until it is shown explicitly.
    widget->setVisible(visible);
    return widget;
}

BoardWidget *Board(QWidget *page, const char *name, QRect geometry,
                   std::optional<Colour> backColour = std::nullopt)
{
    auto *board = Place(new BoardWidget(page), name, geometry);
    board->font = SongTi(12);
    // Without a colour the board keeps the widget's default, white 0x00FFFFFF, as 画板3 and 画板2 do.
    if (backColour)
        board->backColour = *backColour;
    return board;
}

BoardWidget *PictureBoard(QWidget *page, const char *name, QRect geometry, const char *picture)
{
    auto *board = Board(page, name, geometry);
    board->SetPictureResource(QString::fromUtf8(picture));
    return board;
}

TransparentLabelWidget *Target(QWidget *page, const char *name, QRect geometry)
{
    return Place(new TransparentLabelWidget(page), name, geometry);
}

QLabel *SizeLabel(QWidget *page, const char *name, QRect geometry, const char *caption)
{
    auto *label = Place(new QLabel(QString::fromUtf8(caption), page), name, geometry);
    label->setFont(SongTi(19, 700));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

QPushButton *Button(QWidget *page, const char *name, QRect geometry, const char *caption,
                    bool visible = true)
{
    auto *button =
        Place(new QPushButton(QString::fromUtf8(caption), page), name, geometry, visible);
    button->setFont(SongTi(19));
    return button;
}

EditBoxWidget *Box(QWidget *page, const char *name, QRect geometry, const Text &content)
{
    // The font goes on before the text: a box lays its text out at once, and laid out in the
    // default font first, the Chinese text would send Qt hunting through fallback fonts for a
    // page that is not even shown at start.
    auto *box = Place(new EditBoxWidget(page), name, geometry);
    box->setFont(SongTi(19));
    box->setText(UnicodeFromText(content));
    return box;
}

QWidget *NewWindow()
{
    // Controls of no font of their own, and the message boxes and the file dialog, write in the
    // design's Song face too: Chinese then needs no search through fallback fonts.
    QApplication::setFont(SongTi(12));
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("MainWindow"));
    window->setWindowTitle(QStringLiteral("Dalvo搞笑表情~~~Quenlohttps://www.example.org/"));
    window->setWindowIcon(QIcon(QStringLiteral(":/icon.ico")));
    window->setFixedSize(497, 825);
    window->move(50, 50);
    return window;
}

// A stack of pages rather than a tab widget: a tab widget turns its pages on Ctrl+Tab and
// Ctrl+Shift+Tab even with its tab bar hidden, and only the program may turn them. The control
// keeps the font of the page captions, which are never shown.
QStackedWidget *NewPages(QWidget *window)
{
    auto *pages = Place(new QStackedWidget(window), "高级选择夹1", QRect(0, 0, 497, 825));
    pages->setFont(SongTi(12));
    return pages;
}

// The page's caption is kept as its title.
QWidget *NewPage(QStackedWidget *pages, const char *name, const char *caption)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromUtf8(name));
    page->setWindowTitle(QString::fromUtf8(caption));
    pages->addWidget(page);
    return page;
}

} // namespace

Text CaptionBoxHint(int line)
{
    return Text::number(line) + TextFromUtf8(".点击这里添加台词");
}

MainWindow::MainWindow()
    : window_(NewWindow()), pages_(NewPages(window_.get())), 页面(NewPage(pages_, "页面", "页面")),
      页面2(NewPage(pages_, "页面2", "页面2")), 高级选择夹1(pages_),

      画板10(PictureBoard(页面, "画板10", {0, 0, 497, 612}, ":/instructions.bmp")),
      透明标签1(Target(页面, "透明标签1", {193, 474, 32, 27})),
      透明标签2(Target(页面, "透明标签2", {244, 474, 32, 27})),
      透明标签3(Target(页面, "透明标签3", {296, 474, 32, 27})),
      透明标签4(Target(页面, "透明标签4", {348, 474, 32, 27})),
      透明标签5(Target(页面, "透明标签5", {400, 473, 32, 27})),
      透明标签6(Target(页面, "透明标签6", {451, 474, 32, 27})),
      画板3(Board(页面, "画板3", {194, 532, 27, 27})),
      画板4(Board(页面, "画板4", {246, 532, 27, 27}, 0x00FFFF00)),
      画板6(Board(页面, "画板6", {298, 532, 27, 27}, 0x0000FFFF)),
      画板5(Board(页面, "画板5", {350, 532, 27, 27}, 0x000000FF)),
      画板8(Board(页面, "画板8", {402, 532, 27, 27}, 0x0000FF00)),
      画板7(Board(页面, "画板7", {453, 532, 27, 27}, 0x00FF00FF)),
      标签1(SizeLabel(页面, "标签1", {247, 585, 32, 24}, "30")),
      画板2(Board(页面, "画板2", {371, 581, 27, 27})),
      超级按钮1(Button(页面, "超级按钮1", {8, 624, 120, 53}, "开始游戏")),
      超级按钮3(Button(页面, "超级按钮3", {368, 624, 120, 53}, "退出")),

      画板9(PictureBoard(页面2, "画板9", {0, 0, 550, 825}, ":/template.bmp")),
      编辑框1(Box(页面2, "编辑框1", {0, 0, 496, 41}, CaptionBoxHint(1))),
      编辑框3(Box(页面2, "编辑框3", {0, 276, 496, 41}, CaptionBoxHint(2))),
      编辑框2(Box(页面2, "编辑框2", {0, 549, 496, 41}, CaptionBoxHint(3))),
      超级按钮4(Button(页面2, "超级按钮4", {395, 592, 101, 53}, "完成")),
      超级按钮5(Button(页面2, "超级按钮5", {395, 592, 101, 53}, "保存", false)),
      超级按钮6(Button(页面2, "超级按钮6", {395, 648, 101, 53}, "从新开始", false)),
      通用对话框1(window_.get(), TextFromUtf8("BMP图片|*.bmp"), TextFromUtf8("BMP图片|*.bmp"))
{
    auto *template9 = static_cast<BoardWidget *>(画板9.Widget());
    template9->font = SongTi(35);
    template9->font.setStyleStrategy(QFont::NoSubpixelAntialias);
    template9->textColour = 0x0000FF00;
}

// Defaulted here because the header only forward-declares QWidget, and unique_ptr needs the
// complete type to delete it.
MainWindow::~MainWindow() = default;

void MainWindow::Load()
{
    window_->show();
    // Queued, so the handler runs from the message loop after Load has returned. With the window
    // as context, Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        window_.get(),
        [this] {
            // Checked when the call runs, since calling an empty std::function would throw.
            if (onCreated_)
                onCreated_();
        },
        Qt::QueuedConnection);
}

void MainWindow::OnCreated(std::function<void()> handler)
{
    onCreated_ = std::move(handler);
}

void MainWindow::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                      std::optional<int> height)
{
    // QWidget::move places the frame, not the client area, so the kept coordinates must come from
    // frameGeometry; otherwise the window would shift by its border or title bar. From (50, 50),
    // Move(nullopt, 0) gives (50, 0).
    const QRect frame = window_->frameGeometry();
    window_->move(left.value_or(frame.x()), top.value_or(frame.y()));
    if (width || height)
        window_->resize(width.value_or(window_->width()), height.value_or(window_->height()));
}
