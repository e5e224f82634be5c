#pragma once

// Everything of a game that the player's actions may change, taken at once, so that a test can
// say what an action changed by comparing with a copy of the state before it.

#include "app/text.h"
#include "app/types.h"

#include <QByteArray>
#include <QStringList>

class Game;

struct GameState
{
    int page;           // 高级选择夹1's current page
    QStringList shown;  // the caption boxes and the caption page's buttons that are not hidden
    QStringList boxes;  // what the caption boxes show, top line first
    QByteArray picture; // 画板9's picture as TakePicture gives it
    Text caption;       // 标签1: the size picked
    int fontSize;       // 画板9's font size: the captions' size
    Colour textColour;  // 画板9's text colour: the captions' colour
    Colour backColour;  // 画板2: the colour picked

    bool operator==(const GameState &) const = default;
};

GameState StateOf(const Game &game);

// GameState::shown while the captions are typed, and once they are composed.
extern const QStringList kTypingPhase;
extern const QStringList kComposedPhase;

// For QCOMPARE's failure messages.
char *toString(const GameState &state);
