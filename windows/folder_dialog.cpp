/*
 * Lets the user walk through folders and accept one. A drive choice and an activated row both go
 * through setCurrentFolder(), which refills the list and the label together or changes nothing.
 * The label's text is what OK hands over, by way of chosenFolder_. The constructor has to create
 * the controls before it sets captions or fills them.
 */
#include "folder_dialog.h"

#include "folders/directory_list.h"
#include "services/app_context.h"
#include "widgets/form_controls.h"
#include "widgets/frame_centring.h"
#include "widgets/twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

FolderDialog::FolderDialog(const AppContext& context, const QString& startFolder, QWidget* parent)
    : QDialog(parent), context_(context)
{
    buildControls();
    applyCaptions();

    // An empty start folder, or one that is not an existing directory, gives way to the program
    // folder.
    const QString start = !startFolder.isEmpty() && QFileInfo(startFolder).isDir()
                              ? startFolder
                              : context_.programFolder;
    volumes_ = browsableVolumes();
    {
        const QSignalBlocker quiet(driveList);
        // Rows are added in the order of volumes_, since onDriveChosen() uses the row number as an
        // index into it.
        for (const QString& root : volumes_)
            driveList->addItem(QDir::toNativeSeparators(root));
        driveList->setCurrentIndex(int(volumes_.indexOf(volumeRootOf(start, volumes_))));
    }
    // When the start folder cannot be read, the label still shows it, while the folder list stays
    // empty.
    if (!setCurrentFolder(start))
        folderLabel->setText(start);

    if (parent)
        FrameCentring::centre(*this, parent->frameGeometry(), parent);
}

void FolderDialog::buildControls()
{
    setFixedSize(twipsToPixels(6450), twipsToPixels(4770));
    // Without CustomizeWindowHint an X window manager adds its own minimize
    // and maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(boldFont(QStringLiteral("Arial"), 9));

    driveList = new QComboBox(this);
    driveList->setGeometry(twipsRect(120, 240, 3135, 300));
    directoryList = new QListWidget(this);
    directoryList->setGeometry(twipsRect(120, 600, 3135, 4080));
    driveList->setAccessibleName(QStringLiteral("Drives"));
    directoryList->setAccessibleName(QStringLiteral("Folders"));
    folderCaption = new QLabel(this);
    // As wide as the folder label below it, so that a translated caption
    // has room.
    folderCaption->setGeometry(twipsRect(3480, 240, 2775, 255));
    folderCaption->setFont(boldFont(QStringLiteral("Arial"), 12));
    folderLabel = new QLabel(this);
    folderLabel->setGeometry(twipsRect(3480, 600, 2775, 975));
    folderLabel->setWordWrap(true);
    folderLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    okButton = makeDialogButton(this, twipsRect(3480, 3720, 2895, 375));
    cancelButton = makeDialogButton(this, twipsRect(3480, 4320, 2895, 375));

    nameControls({{driveList, "driveList"},
                  {directoryList, "directoryList"},
                  {folderCaption, "folderCaption"},
                  {folderLabel, "folderLabel"},
                  {okButton, "okButton"},
                  {cancelButton, "cancelButton"}});

    connect(driveList, &QComboBox::activated, this, &FolderDialog::onDriveChosen);
    // A double click opens a folder; a single click only highlights it.
    connect(directoryList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // toString() yields a string of its own, so the path outlives the item, which
        // setCurrentFolder() deletes when it clears the list.
        setCurrentFolder(item->data(Qt::UserRole).toString());
    });
    connect(okButton, &QPushButton::clicked, this, &FolderDialog::onOK);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void FolderDialog::applyCaptions()
{
    setWindowTitle(tr("選擇檔路徑"));
    folderCaption->setText(tr("選擇檔路徑"));
    okButton->setText(tr("確認"));
    cancelButton->setText(tr("取消"));
}

bool FolderDialog::setCurrentFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // Checked before anything is cleared, so a refused folder leaves the list, the label and
    // currentFolder_ as they were.
    if (!info.isDir() || !info.isReadable())
        return false;
    directoryList->clear();
    for (const DirectoryEntry& entry : directoryListEntries(folder)) {
        // Two spaces for each level: an entry of depth 3 is indented by six. As the text is
        // padded, the path to open is kept apart in the item's data.
        const QString indent(static_cast<qsizetype>(entry.depth) * 2, QLatin1Char(' '));
        auto* item = new QListWidgetItem(indent + entry.name, directoryList);
        item->setData(Qt::UserRole, entry.path);
    }
    // The path is made absolute, and cleaned of "." and ".." parts: "/data/../home" becomes
    // "/home", written with the platform's separators.
    currentFolder_ = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
    folderLabel->setText(currentFolder_);
    return true;
}

void FolderDialog::onDriveChosen(int index)
{
    if (index < 0 || index >= volumes_.size())
        return;
    if (!setCurrentFolder(volumes_[index])) {
        // A volume that cannot be read: back to the folder shown before.
        const QSignalBlocker quiet(driveList);
        driveList->setCurrentIndex(int(volumes_.indexOf(volumeRootOf(currentFolder_, volumes_))));
    }
}

void FolderDialog::onOK()
{
    // OK takes the folder opened last, not a row that is merely highlighted. With an empty label
    // the dialog stays open.
    const QString folder = folderLabel->text();
    if (folder.isEmpty())
        return;
    // Stored before accept(), which closes the dialog and notifies whoever waits for its result.
    chosenFolder_ = folder;
    accept();
}
