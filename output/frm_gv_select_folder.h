#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
struct AppContext;

// The data folder dialog: a volume list and a directory list; OK makes the
// chosen folder the main window's, stores it in Folder.CFG and has the
// main window's file list follow it.
class frmGV_SelectFolder : public QDialog {
    Q_OBJECT
public:
    frmGV_SelectFolder(const AppContext& context, QLabel* mainFolderLabel, QTimer* mainListTimer,
                       QWidget* parent = nullptr);

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblFolder = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The directory list's current folder.
    QString currentFolder() const { return currentFolder_; }
    // Makes `folder` the directory list's current folder; false, with the
    // previous folder kept, when it cannot be listed.
    bool setCurrentFolder(const QString& folder);

private:
    void buildControls();
    void ApplyCaptions();
    void onDriveChosen(int index);
    void onOK();

    const AppContext& context_;
    QLabel* mainFolderLabel_;
    QTimer* mainListTimer_;
    QString currentFolder_;
    QStringList volumes_;
};
