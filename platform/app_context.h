#pragma once

#include <QString>

class ColourChooser;
class DocumentOpener;
class MessageBoxes;
class PrintTarget;
class ProgramLauncher;
class SaveFileDialog;
struct RecordSet;

// The outside world of the windows, handed over at construction: main()
// wires the real services, tests wire fakes and a temporary folder.
struct AppContext {
    QString programFolder;
    QString defaultDataFolder;
    RecordSet* records = nullptr;
    ColourChooser* colourChooser = nullptr;
    SaveFileDialog* saveFileDialog = nullptr;
    PrintTarget* printTarget = nullptr;
    DocumentOpener* documentOpener = nullptr;
    DocumentOpener* spreadsheetOpener = nullptr;
    ProgramLauncher* programLauncher = nullptr;
    MessageBoxes* messageBoxes = nullptr;
};
