#pragma once

// The Qt widgets behind the controls. Only the runtime layer and its tests include this header.

#include "types.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

class BoardWidget : public QWidget
{
public:
    explicit BoardWidget(QWidget *parent);

    // The board shows this picture, a 24-bit BMP file among the program's resources. It is
    // decoded when the board is first painted or drawn on, not before.
    void SetPictureResource(const QString &path);

    QImage &Picture();
    void ClearWriting();
    bool HasPicture() const { return !pictureResource_.isEmpty() || !picture_.isNull(); }

    Colour backColour = 0x00FFFFFF;
    Colour textColour = 0x00000000;
    QFont font;
    LeftButtonHandler onLeftButtonPressed;
    KeyPressHandler onKeyPressed;
    MouseMoveHandler onMouseMoved;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString pictureResource_;
    QImage bare_;
    QImage picture_;
};

class TransparentLabelWidget : public QWidget
{
public:
    using QWidget::QWidget;
    LeftButtonHandler onLeftButtonPressed;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class EditBoxWidget : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    LeftButtonHandler onLeftButtonPressed;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

QColor QColorFromColour(Colour colour);
