/*
 * Lists the files of one folder and turns the user's selections into full paths for whoever is
 * connected. User actions arrive through onSelectionChanged() and onItemClicked(), which emit the
 * signals. Selection changes made by the code run under a QSignalBlocker on the list and so emit
 * nothing, except in pick(), which leaves the signals on. Rows hold names only and each path is
 * built from folder_, so folder_ must match the rows. The bold mark follows shownPath_,
 * independent of the selection.
 */
#include "file_list_panel.h"

#include "records/file_name.h"
#include "widgets/file_list_box.h"
#include "widgets/hand_cursor.h"
#include "widgets/twips.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace {

// A row shows its file's name as a person reads it and keeps the name as
// the file system has it where that differs: bytes that are not UTF-8.
QString nameOf(const QListWidgetItem* item)
{
    // Null comes in when the list has no current row: showNames() passes currentItem() on
    // unchecked.
    if (!item)
        return QString();
    const QVariant kept = item->data(Qt::UserRole);
    return kept.isValid() ? kept.toString() : item->text();
}

} // namespace

FileListPanel::FileListPanel(QWidget* parent) : QGroupBox(parent), list_(new FileListBox(this))
{
    list_->setGeometry(twipsRect(120, 240, 3255, 2115));
    list_->setCursor(handCursor());
    // One row's size for all: the list lays out 100,000 rows at once
    // instead of measuring each row, in batches, long after it is filled.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAccessibleName(QStringLiteral("Record files"));
    // Mouse presses of an item view go to its viewport, so a filter on the list itself would not
    // see them.
    list_->viewport()->installEventFilter(this);
    connect(list_, &QListWidget::itemSelectionChanged, this, &FileListPanel::onSelectionChanged);
    connect(list_, &QListWidget::itemClicked, this, &FileListPanel::onItemClicked);
}

// The current row need not be selected (Ctrl-click can take it out), hence the second test. With
// several rows picked this gives the current one.
QString FileListPanel::selectedPath() const
{
    const QListWidgetItem* item = list_->currentItem();
    if (!item || !item->isSelected())
        return QString();
    return QDir(folder_).filePath(nameOf(item));
}

void FileListPanel::fill(const QStringList& names)
{
    // Added at once, and a row's own data and font set only where needed:
    // a folder of 100,000 files is listed in a blink.
    list_->clear();
    QStringList shown;
    shown.reserve(names.size());
    for (const QString& name : names)
        shown.append(displayFileName(name));
    list_->addItems(shown);
    for (qsizetype row = 0; row < names.size(); ++row) {
        if (shown[row] != names[row])
            list_->item(int(row))->setData(Qt::UserRole, names[row]);
    }
    // The new rows carry no bold yet. Emptying shownPath_ first spares markShown() a search
    // through them for an old mark to remove.
    const QString marked = std::exchange(shownPath_, QString());
    markShown(marked);
}

void FileListPanel::markShown(const QString& path)
{
    const auto setBold = [this](const QString& file, bool bold) {
        const QString name = QFileInfo(file).fileName();
        // Guards against a namesake elsewhere: with folder_ "/data", "/data/a" is marked but
        // "/old/a" is not. shownPath_ keeps such a path all the same, so the mark appears once its
        // folder is listed.
        if (file.isEmpty() || QDir(folder_).filePath(name) != file)
            return;
        if (QListWidgetItem* item = itemNamed(name)) {
            QFont font = list_->font();
            font.setBold(bold);
            item->setFont(font);
        }
    };
    setBold(shownPath_, false);
    shownPath_ = path;
    setBold(shownPath_, true);
}

QListWidgetItem* FileListPanel::itemNamed(const QString& name) const
{
    for (int row = 0; row < list_->count(); ++row) {
        if (nameOf(list_->item(row)) == name)
            return list_->item(row);
    }
    return nullptr;
}

void FileListPanel::showFolder(const QString& folder, const QStringList& names)
{
    // Set before fill(), which restores the bold mark by comparing paths with folder_.
    folder_ = folder;
    const QSignalBlocker quiet(list_);
    fill(names);
    list_->setCurrentRow(-1);
}

bool FileListPanel::showNames(const QStringList& names)
{
    // Read before fill() deletes the rows. If "b" was current in a, b and the new names are a, aa,
    // b, it becomes current again at row 2.
    const QString current = nameOf(list_->currentItem());
    const QSignalBlocker quiet(list_);
    fill(names);
    const int row = current.isEmpty() ? -1 : int(names.indexOf(current));
    list_->setCurrentRow(row);
    return row >= 0;
}

bool FileListPanel::selectQuietly(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const bool inFolder = !path.isEmpty() && QDir(folder_).filePath(name) == path;
    QListWidgetItem* found = inFolder ? itemNamed(name) : nullptr;
    const QSignalBlocker quiet(list_);
    list_->clearSelection();
    list_->setCurrentRow(-1);
    if (!found)
        return false;
    list_->setCurrentItem(found);
    return true;
}

bool FileListPanel::selectQuietly(const QStringList& paths)
{
    if (paths.size() == 1)
        return selectQuietly(paths.first());
    const QSignalBlocker quiet(list_);
    list_->clearSelection();
    list_->setCurrentRow(-1);
    bool any = false;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        QListWidgetItem* found = QDir(folder_).filePath(name) == path ? itemNamed(name) : nullptr;
        if (!found)
            continue;
        // Select adds the row to the selection; the plain setCurrentItem() would replace the rows
        // already found. The last one found ends up current.
        list_->setCurrentItem(found, QItemSelectionModel::Select);
        any = true;
    }
    return any;
}

// Signals stay on here, so the selection change emits picked() before this returns.
bool FileListPanel::pick(const QString& name)
{
    QListWidgetItem* found = itemNamed(name);
    if (!found)
        return false;
    list_->setCurrentItem(found);
    return true;
}

void FileListPanel::onSelectionChanged()
{
    // Only a row the user picked counts; the current row alone does not.
    QList<QListWidgetItem*> picks = list_->selectedItems();
    if (picks.size() == 1)
        emit picked(QDir(folder_).filePath(nameOf(picks.first())));
    if (picks.size() < 2)
        return;
    // selectedItems() promises no row order: row 5 picked first and row 2 added with Ctrl must
    // still give row 2, then row 5.
    std::sort(picks.begin(), picks.end(), [this](QListWidgetItem* a, QListWidgetItem* b) {
        return list_->row(a) < list_->row(b);
    });
    QStringList paths;
    for (const QListWidgetItem* item : picks)
        paths.append(QDir(folder_).filePath(nameOf(item)));
    emit pickedSeveral(paths);
}

void FileListPanel::onItemClicked(QListWidgetItem* item)
{
    // Clicking a row that is already the only pick changes no selection, so no
    // itemSelectionChanged comes and the pick is repeated from here. The flag is cleared at once
    // so that one press serves one click.
    const bool again = pressedOnSelected_;
    pressedOnSelected_ = false;
    if (again && item == list_->currentItem())
        onSelectionChanged();
}

bool FileListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QListWidgetItem* item = list_->itemAt(press->position().toPoint());
        // Noted at the press, before the list handles it; by the time of the click a newly picked
        // row looks selected too.
        pressedOnSelected_ = item && item == list_->currentItem() && item->isSelected();
    }
    return QGroupBox::eventFilter(watched, event);
}
