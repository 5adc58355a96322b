#pragma once

#include <QCursor>

// The program's pointing-hand pointer: a 32 x 32 picture with its hot spot
// at the fingertip, column 12, row 1.
const QCursor& handCursor();
