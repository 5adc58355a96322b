#pragma once

#include <QWidget>
#include <optional>

class ChartOptionPanel;
class ChartView;
class ClickableLabel;
class FolderWatch;
class GradientLabel;
class QDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class ProgressOverlay;
class RecordLoader;
struct AppContext;
enum class ChartDataChange;
enum class RecordFileResult;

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

    // The data folder shown in the path label, which the file list follows.
    QString dataFolder() const { return dataFolder_; }
    // The folder of the file list.
    QString listFolder() const { return listFolder_; }
    // The selected file's full path; empty when no file is selected.
    QString selectedFilePath() const;

    // Reads a record file into the record set and shows it on the chart.
    // The reading runs beside the window's event loop: the window is
    // painted meanwhile, a long read shows its progress over the chart and
    // Escape cancels it, keeping the records shown. Returns how the read
    // ended.
    RecordFileResult loadRecordFile(const QString& path);

    // Shows `folder` in the path label and the file list for this run,
    // without storing it in Folder.CFG (the folder dialog stores a folder).
    void showDataFolder(const QString& folder);
    // Shows the record file's folder as showDataFolder does, selects the
    // file in the list and loads it.
    void openRecordFile(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setUpKeyboardAccess();
    void applyCaptions();
    void startUp();
    void setDataFolder(const QString& folder);
    void showFolder(const QString& folder);
    void onFileSelected();
    void selectShownFile();
    void onFileClicked(QListWidgetItem* item);
    void onRecordFilesChanged(const QStringList& names);
    void reloadSelectedFile(bool grown);
    RecordFileResult readAside(const QString& path);
    void showLoadedRecords(RecordFileResult result, ChartDataChange change);
    void runPendingNotices();
    int runModal(QDialog& window);
    void onRefreshList();
    void onExcelClicked();
    void onHelpClicked();
    void onRangeClicked();
    void onCaptureClicked();
    void onFolderClicked();

    const AppContext& context_;
    ChartView* chart_ = nullptr;
    ChartOptionPanel* options_ = nullptr;
    QGroupBox* fileListFrame = nullptr;
    QLabel* pathCaption = nullptr;
    QListWidget* fileList = nullptr;
    ClickableLabel* folderLabel = nullptr;
    QTimer* listRefreshTimer = nullptr;
    QPushButton* rangeButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* excelButton = nullptr;
    QPushButton* savePictureButton = nullptr;
    QPushButton* helpButton = nullptr;
    GradientLabel* exportBanner = nullptr;
    FolderWatch* watch_ = nullptr;
    RecordLoader* loader_ = nullptr;
    ProgressOverlay* loadProgress_ = nullptr;
    QString dataFolder_;
    QString listFolder_;
    // The record file whose records the chart shows; empty before the first.
    QString shownFile_;
    // The mouse went down on the file already selected: its click reloads it.
    bool pressedOnSelected_ = false;
    // A window of ours is open over this one and may read the record set,
    // or a file is being read: a reload of the file waits until that ends,
    // and so does a new list of the folder. The pending reload holds whether
    // the file only grew meanwhile.
    bool modalOpen_ = false;
    std::optional<bool> pendingReloadGrown_;
    std::optional<QStringList> pendingNames_;
};
