#pragma once

#include <QString>
#include <functional>

class ChartView;
class ColourChooser;
class GridView;
class QWidget;
class DocumentOpener;
class FileOpener;
class MessageBoxes;
class PrintTarget;
class ProgramLauncher;
class SaveFileDialog;
class SettingsWriteNotice;
struct GridLayout;
class RecordDocument;

// The outside world of the windows, handed over at construction: main()
// wires the real services, tests wire fakes and a temporary folder.
struct AppContext {
    QString programFolder;
    QString defaultDataFolder;
    // QM820_VEriz.conf, the program's own settings.
    QString ownSettingsFile;
    RecordDocument* document = nullptr;
    ColourChooser* colourChooser = nullptr;
    SaveFileDialog* saveFileDialog = nullptr;
    PrintTarget* printTarget = nullptr;
    DocumentOpener* documentOpener = nullptr;
    FileOpener* spreadsheetOpener = nullptr;
    ProgramLauncher* programLauncher = nullptr;
    MessageBoxes* messageBoxes = nullptr;
    // Told of every settings file that could not be written.
    SettingsWriteNotice* settingsNotice = nullptr;
    // The chart and grid implementations; the window that asks owns what
    // it gets, through `parent`.
    std::function<ChartView*(QWidget* parent)> makeChart;
    std::function<GridView*(const GridLayout& layout, QWidget* parent)> makeGrid;
};
