#pragma once

#include <QGroupBox>

class QListWidget;
class QListWidgetItem;

// The framed list of the record files of one folder. A row the user picks,
// or the picked row clicked again, asks for its file with picked(); rows
// picked together (Ctrl-click adds or takes out a row, Shift-click a run
// of rows) ask for their files with pickedSeveral(); every other change of
// the list (another folder, files come or gone, a row selected back) is
// made without either.
class FileListPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit FileListPanel(QWidget* parent);

    QListWidget* list() const { return list_; }
    // The folder listed; empty before the first.
    QString folder() const { return folder_; }
    // The picked file's full path; empty when no file is picked.
    QString selectedPath() const;

    // Lists `names`, the record files of `folder`, with none picked.
    void showFolder(const QString& folder, const QStringList& names);
    // Lists `names` of the same folder, keeping the current file on its
    // name; false when it is no longer listed (or there was none).
    bool showNames(const QStringList& names);
    // Makes `path` the picked file, or none when it is not listed; false
    // for none.
    bool selectQuietly(const QString& path);
    // Makes the files of `paths` that are listed the picked ones; false
    // when none is.
    bool selectQuietly(const QStringList& paths);
    // Picks the file named `name` as the user does, in a list with no file
    // picked (as showFolder() leaves it); false when it is not listed.
    bool pick(const QString& name);
    // Marks the row of the file whose records the chart shows (in bold),
    // through every new listing, wherever the selection goes; empty for none.
    void markShown(const QString& path);

signals:
    void picked(const QString& path);
    // Two files or more, in list order.
    void pickedSeveral(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const QStringList& names);
    QListWidgetItem* itemNamed(const QString& name) const;
    void onSelectionChanged();
    void onItemClicked(QListWidgetItem* item);

    QListWidget* list_;
    QString folder_;
    QString shownPath_;
    // The mouse went down on the row already picked: its click picks it again.
    bool pressedOnSelected_ = false;
};
