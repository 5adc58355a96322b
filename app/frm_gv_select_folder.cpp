/*
 * Lets the user pick a folder by choosing a volume and opening entries in a folder list. Both
 * routes go through setCurrentFolder, which refills the list, the label and currentFolder_
 * together or changes none of them. OK hands over the label's text as the chosen folder, which the
 * caller reads once the dialog is accepted.
 */
#include "app/frm_gv_select_folder.h"

#include "app/directory_list.h"
#include "platform/services/app_context.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/frame_centring.h"
#include "platform/widgets/twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

frmGV_SelectFolder::frmGV_SelectFolder(const AppContext& context, const QString& startFolder,
                                       QWidget* parent)
    : QDialog(parent), context_(context)
{
    buildControls();
    ApplyCaptions();

    // An empty start folder, or one that no longer exists, falls back to the program folder.
    const QString start = !startFolder.isEmpty() && QFileInfo(startFolder).isDir()
                              ? startFolder
                              : context_.programFolder;
    volumes_ = BrowsableVolumes();
    {
        const QSignalBlocker quiet(Drive1);
        for (const QString& root : volumes_)
            Drive1->addItem(QDir::toNativeSeparators(root));
        // If the root is not among the volumes the index is -1, which leaves the combo box without
        // a selection.
        Drive1->setCurrentIndex(int(volumes_.indexOf(VolumeRootOf(start, volumes_))));
    }
    // An unreadable start folder is still shown, so OK can return it although the list stays
    // empty.
    if (!setCurrentFolder(start))
        lblFolder->setText(start);

    if (parent)
        FrameCentring::centre(*this, parent->frameGeometry(), parent);
}

void frmGV_SelectFolder::buildControls()
{
    setFixedSize(twipsToPixels(6450), twipsToPixels(4770));
    // Without CustomizeWindowHint an X window manager adds its own minimize
    // and maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(boldFont(QStringLiteral("Arial"), 9));

    Drive1 = new QComboBox(this);
    Drive1->setGeometry(twipsRect(120, 240, 3135, 300));
    Dir1 = new QListWidget(this);
    Dir1->setGeometry(twipsRect(120, 600, 3135, 4080));
    Drive1->setAccessibleName(QStringLiteral("Drives"));
    Dir1->setAccessibleName(QStringLiteral("Folders"));
    Label1 = new QLabel(this);
    Label1->setGeometry(twipsRect(3480, 240, 1815, 255));
    Label1->setFont(boldFont(QStringLiteral("Arial"), 12));
    lblFolder = new QLabel(this);
    lblFolder->setGeometry(twipsRect(3480, 600, 2775, 975));
    lblFolder->setWordWrap(true);
    lblFolder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnOK = makeDialogButton(this, twipsRect(3480, 3720, 2895, 375));
    btnCancel = makeDialogButton(this, twipsRect(3480, 4320, 2895, 375));

    nameControls({{Drive1, "Drive1"},
                  {Dir1, "Dir1"},
                  {Label1, "Label1"},
                  {lblFolder, "lblFolder"},
                  {btnOK, "btnOK"},
                  {btnCancel, "btnCancel"}});

    // activated comes from user choices only, so setting the index in code does not call back
    // here. Choosing the same drive again also emits it and returns to the root.
    connect(Drive1, &QComboBox::activated, this, &frmGV_SelectFolder::onDriveChosen);
    // A double click opens a folder; a single click only highlights it.
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // toString makes a copy of the path, which is needed because setCurrentFolder clears the
        // list and deletes this item.
        setCurrentFolder(item->data(Qt::UserRole).toString());
    });
    connect(btnOK, &QPushButton::clicked, this, &frmGV_SelectFolder::onOK);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGV_SelectFolder::ApplyCaptions()
{
    setWindowTitle(tr("選擇檔路徑"));
    Label1->setText(tr("選擇檔路徑"));
    btnOK->setText(tr("確認"));
    btnCancel->setText(tr("取消"));
}

// Tests the folder before touching anything, so false means the old list, label and currentFolder_
// still agree.
bool frmGV_SelectFolder::setCurrentFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return false;
    Dir1->clear();
    for (const DirectoryEntry& entry : DirectoryListEntries(folder)) {
        // Depth shows as two spaces per level, so depth 3 is indented by six. The text is
        // therefore no usable path, and the real one is stored with the item.
        auto* item =
            new QListWidgetItem(QString(entry.depth * 2, QLatin1Char(' ')) + entry.name, Dir1);
        item->setData(Qt::UserRole, entry.path);
    }
    currentFolder_ = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
    lblFolder->setText(currentFolder_);
    return true;
}

void frmGV_SelectFolder::onDriveChosen(int index)
{
    if (index < 0 || index >= volumes_.size())
        return;
    if (!setCurrentFolder(volumes_[index])) {
        // A volume that cannot be read: back to the folder shown before.
        const QSignalBlocker quiet(Drive1);
        Drive1->setCurrentIndex(int(volumes_.indexOf(VolumeRootOf(currentFolder_, volumes_))));
    }
}

// A row that is only highlighted does not count; the folder last opened does. With an empty label
// the dialog stays open.
void frmGV_SelectFolder::onOK()
{
    const QString folder = lblFolder->text();
    if (folder.isEmpty())
        return;
    chosenFolder_ = folder;
    accept();
}
