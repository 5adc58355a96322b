#pragma once

#include "widgets/wait_cursor.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class ChartOptionPanel;
class ChartView;
class ClickableLabel;
class FileListPanel;
class FolderWatch;
class GradientLabel;
class InputBlock;
class QDialog;
class QLabel;
class QPushButton;
class QTimer;
class ProgressOverlay;
class SpreadsheetExportRun;
struct SentWorkbook;
class RecordLoader;
class ReviewWindow;
struct AppContext;
enum class ChartDataChange;

// The main window: the record files of the data folder, the chart of the
// file selected, the chart settings and the buttons of every other feature.
// The list follows the folder and the chart follows the selected file while
// a recorder appends to it; a folder or record file dropped on the window
// is shown as one given at start.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const AppContext& context, QWidget* parent = nullptr);

    ChartView& chart() { return *chart_; }
    ChartOptionPanel& options() { return *options_; }
    ReviewWindow& review() { return *review_; }

    // The data folder shown in the path label, which the file list follows.
    QString dataFolder() const { return dataFolder_; }
    // The folder of the file list.
    QString listFolder() const;
    // The selected file's full path; empty when no file is selected.
    QString selectedFilePath() const;

    // Starts reading a record file into the document, whose records the
    // chart then shows. The reading runs beside the window's event loop:
    // the window is disabled but painted meanwhile, a long read shows its
    // progress over the chart and Escape cancels it, keeping the records
    // shown. The loader (named "loader") tells how it ended.
    void loadRecordFile(const QString& path);

    // Shows `folder` in the path label and, once listed, the file list for this run,
    // without storing it in Folder.CFG (the folder dialog stores a folder).
    void showDataFolder(const QString& folder);
    // Shows the record file's folder as showDataFolder does, and once it
    // is listed selects the file in the list and loads it.
    void openRecordFile(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectLoading();
    void setUpKeyboardAccess();
    void applyCaptions();
    void startUp();
    void setDataFolder(const QString& folder);
    void showFolder(const QString& folder);
    void onFolderListed(const QString& folder, const QStringList& names);
    void onFilePicked(const QString& path);
    void onFilesPicked(const QStringList& paths);
    void onRecordFilesChanged(const QStringList& names);
    void reloadSelectedFile(bool grown);
    void onLoadStarted();
    void onLoadEnded();
    void selectShownFile();
    void followShownFiles();
    void showRecords(ChartDataChange change);
    void runPendingNotices();
    int runModal(QDialog& window);
    void onRefreshList();
    void onExcelClicked();
    void onExportEnded(const SentWorkbook& workbook);
    // Hands the workbook to the spreadsheet opener; when none opens it, the
    // user is told where it lies and may have its folder opened.
    void openWorkbook(const QString& path);
    void onHelpClicked();
    void onRangeClicked();
    void onCaptureClicked();
    void onFolderClicked();
    // No folder takes the settings files: a line over the chart says so.
    void showSettingsNotice(const QStringList& foldersTried);

    const AppContext& context_;
    ChartView* chart_ = nullptr;
    ChartOptionPanel* options_ = nullptr;
    FileListPanel* fileList_ = nullptr;
    QLabel* pathCaption = nullptr;
    ClickableLabel* folderLabel = nullptr;
    QTimer* listRefreshTimer = nullptr;
    QPushButton* rangeButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* excelButton = nullptr;
    QPushButton* savePictureButton = nullptr;
    QPushButton* helpButton = nullptr;
    GradientLabel* exportBanner = nullptr;
    ClickableLabel* settingsNoticeLine = nullptr;
    FolderWatch* watch_ = nullptr;
    ReviewWindow* review_ = nullptr;
    RecordLoader* loader_ = nullptr;
    ProgressOverlay* loadProgress_ = nullptr;
    InputBlock* loadInputBlock_ = nullptr;
    ProgressOverlay* exportProgress_ = nullptr;
    SpreadsheetExportRun* exportRun_ = nullptr;
    std::optional<WaitCursor> loadCursor_;
    QPointer<QWidget> focusBeforeLoad_;
    // The last pick was of several files.
    bool joinPicked_ = false;
    QString dataFolder_;
    // A window of ours is open over this one and may read the record set,
    // or a file is being read: a reload of the file waits until that ends,
    // and so does a new list of the folder. The pending reload holds whether
    // the file only grew meanwhile.
    bool modalOpen_ = false;
    std::optional<bool> pendingReloadGrown_;
    std::optional<QStringList> pendingNames_;
    // The record file to pick once its folder is listed.
    std::optional<QString> pendingPick_;
};
