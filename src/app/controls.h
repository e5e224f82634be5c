#pragma once

#include "text.h"
#include "types.h"

#include <QByteArray>

class QWidget;
class BoardWidget;
class EditBoxWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class TransparentLabelWidget;

// What every control on a page has: a place in the window and a visibility.
class Control
{
public:
    int Visible() const;
    void SetVisible(int visible);

    // The Qt widget behind the control, for the window design and for tests.
    QWidget *Widget() const { return widget_; }

protected:
    explicit Control(QWidget *widget) : widget_(widget) {}

private:
    QWidget *widget_;
};

// A board that shows a background colour or a picture, and on which text can be written at a
// pixel position in the board's font and text colour.
class DrawingBoard : public Control
{
public:
    explicit DrawingBoard(BoardWidget *widget);

    Colour BackColour() const;
    void SetBackColour(Colour colour);
    Colour TextColour() const;
    void SetTextColour(Colour colour);
    // The pixel size of the board's font: the height of its characters.
    int FontSize() const;
    void SetFontSize(int size);

    void WriteTextAt(int x, int y, const Text &text);
    void ClearDrawing();
    // The board's whole picture, written text included, as the bytes of a 24-bit BMP file.
    QByteArray TakePicture() const;
    void Repaint();

    void OnLeftButtonPressed(LeftButtonHandler handler);
    // Also lets the board take the keyboard focus.
    void OnKeyPressed(KeyPressHandler handler);
    void OnMouseMoved(MouseMoveHandler handler);

private:
    BoardWidget *board_;
};

// Lets whatever lies beneath show through and reports a press of the left mouse button.
class TransparentLabel : public Control
{
public:
    explicit TransparentLabel(TransparentLabelWidget *widget);
    void OnLeftButtonPressed(LeftButtonHandler handler);

private:
    TransparentLabelWidget *label_;
};

class Label : public Control
{
public:
    explicit Label(QLabel *widget);
    Text Caption() const;
    void SetCaption(const Text &caption);

private:
    QLabel *label_;
};

class PushButton : public Control
{
public:
    explicit PushButton(QPushButton *widget);
    void OnClicked(std::function<void()> handler);

private:
    QPushButton *button_;
};

// One line of text that the user types. Reading an empty box hands back no text at all.
class EditBox : public Control
{
public:
    explicit EditBox(EditBoxWidget *widget);
    Text Content() const;
    void SetContent(const Text &content);
    // Runs before the box's own handling of the press, which gives it the focus and the caret.
    void OnLeftButtonPressed(LeftButtonHandler handler);

private:
    EditBoxWidget *edit_;
};

// Pages that only the program switches: no tab strip, and no key, wheel or click turns them.
class TabControl : public Control
{
public:
    explicit TabControl(QStackedWidget *widget);
    int CurrentPage() const;
    void SetCurrentPage(int page);

private:
    QStackedWidget *pages_;
};
