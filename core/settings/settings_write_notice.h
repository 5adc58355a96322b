#pragma once

#include <QObject>
#include <QStringList>

// Tells when the settings cannot be stored at all. A settings file that
// could not be written once (a full disk) goes untold, as any failed
// settings write does, while the windows keep the new settings; but when
// no folder takes the settings files, every change of the run would be
// lost without a word, and that is told once per run.
class SettingsWriteNotice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A settings file of the program in `programFolder` could not be
    // written: looks whether any folder would take one.
    void writeFailed(const QString& programFolder);
    // The folders tried, once none of them took the files; empty before.
    QStringList foldersTried() const { return told_; }

signals:
    void noFolderWritable(const QStringList& foldersTried);

private:
    QStringList told_;
};
