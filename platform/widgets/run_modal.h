#pragma once

class QDialog;
class QWidget;

// Runs a modal window and gives the focus back to its owner when it
// closes, if the owner had it. Window managers mostly do that by
// themselves, but may leave no window focused when windows of a chain
// close in quick succession.
int runModalOver(QDialog& dialog, QWidget& owner);
