#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
struct AppContext;

// The data folder dialog: a volume list and a directory list, opened on
// `startFolder` (the program's folder when that is gone); OK accepts the
// folder shown, which chosenFolder() then gives.
class FolderDialog : public QDialog {
    Q_OBJECT
public:
    FolderDialog(const AppContext& context, const QString& startFolder, QWidget* parent = nullptr);

    // The folder accepted with OK.
    QString chosenFolder() const { return chosenFolder_; }

    // The directory list's current folder.
    QString currentFolder() const { return currentFolder_; }
    // Makes `folder` the directory list's current folder; false, with the
    // previous folder kept, when it cannot be listed.
    bool setCurrentFolder(const QString& folder);

private:
    void buildControls();
    void applyCaptions();
    void onDriveChosen(int index);
    void onOK();

    const AppContext& context_;
    QComboBox* driveList = nullptr;
    QListWidget* directoryList = nullptr;
    QLabel* folderCaption = nullptr;
    QLabel* folderLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QString currentFolder_;
    QString chosenFolder_;
    QStringList volumes_;
};
