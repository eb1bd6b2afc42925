/*
 * Lets the user choose a folder, a file mask and the table column for each file fact, then runs a
 * disk read with those choices. Button1 gathers the controls into one request for m_reader; the
 * controls stay disabled until its finished signal arrives or start() returns false. The dialog is
 * hidden rather than destroyed, so its choices last until the next ShowDialog(). ShowDialog() and
 * RxSpeedButton2Click() make the paired SetOwnerLocked() calls, so hiding the dialog by another
 * route would leave out the second.
 */
#include "gui/readers/read_disk_window.h"

#include "core/app/questions.h"
#include "core/project/project.h"
#include "core/readers/read_disk_columns.h"
#include "core/settings/text_lookup.h"
#include "gui/help/help_desk.h"
#include "gui/readers/column_up_down.h"
#include "gui/settings/dialog_kit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kColumnBoxWidth = 40;
constexpr QSize kFolderListSize(220, 200);

} // namespace

TForm3::TForm3(Project& project, TextLookup& texts, TextWidthSource textWidth, QWidget* parent)
    : QDialog(parent), m_project(project), m_texts(texts), m_textWidth(std::move(textWidth)),
      m_reader(project), m_statusTexts(ReadDiskTexts::from(texts))
{
    SetUpToolDialog(*this, "Form3", QStringLiteral("Read Disk"));
    buildControls();
    // translate() changes controls that already exist and finds the column labels by object name,
    // so it has to follow buildControls().
    if (m_texts.TranslationActive)
        translate();
    // The dialog keeps to its layout's size, so longer translated captions widen it, and the user
    // cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &TForm3::RxSpeedButton1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::RxSpeedButton2Click);
    connect(&m_reader, &ReadDisk::finished, this, &TForm3::FileSearch1Finish);
    // The member is passed because the parameter was moved from in the initializer list.
    m_reader.setColumnTextWidth(m_textWidth);
    // activated comes only from the user's choice, so the setCurrentIndex() call in SetFolder()
    // does not lead back here.
    connect(DriveComboBox1, &QComboBox::activated, this, &TForm3::DriveComboBox1Change);

    SetFolder(QDir::currentPath());
}

void TForm3::buildControls()
{
    auto* top = new QHBoxLayout;
    top->addWidget(buildFolderArea());
    top->addWidget(buildOptionsArea());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildButtons());
}

QWidget* TForm3::buildFolderArea()
{
    auto* area = new QWidget(this);
    DriveComboBox1 = new QComboBox(area);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // The combo box is filled in the order of m_drives, and its index is used directly as an index
    // into that list. Sorting or filtering one of them alone would pick the wrong drive.
    m_drives = MountedDrives();
    for (const Drive& drive : m_drives)
        DriveComboBox1->addItem(drive.displayText());

    m_folders = new QFileSystemModel(this);
    // Folders only, hidden ones included; files are not listed.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    m_folders->setReadOnly(true);
    DirectoryListBox1 = new QTreeView(area);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(m_folders);
    DirectoryListBox1->setHeaderHidden(true);
    // Column 0 holds the folder name; the model's other columns are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    DirectoryListBox1->setMinimumSize(kFolderListSize);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DriveComboBox1);
    layout->addWidget(DirectoryListBox1);
    return area;
}

QWidget* TForm3::buildOptionsArea()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Options:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);

    CheckBox1 = NamedCheckBox("CheckBox1", QStringLiteral("Subfolders"), false, GroupBox1);
    grid->addWidget(CheckBox1, 0, 0, 1, 4);

    CheckBox2 = NamedCheckBox("CheckBox2", QStringLiteral("Drive Name"), false, GroupBox1);
    CheckBox3 = NamedCheckBox("CheckBox3", QStringLiteral("File Name"), true, GroupBox1);
    CheckBox4 = NamedCheckBox("CheckBox4", QStringLiteral("File Path"), true, GroupBox1);
    CheckBox5 = NamedCheckBox("CheckBox5", QStringLiteral("File Size"), true, GroupBox1);
    CheckBox6 = NamedCheckBox("CheckBox6", QStringLiteral("Modified"), false, GroupBox1);
    // The starting column numbers come from a default ReadDiskFacts, while the starting check
    // marks above are set here by hand.
    const ReadDiskFacts defaults;
    Edit2 = NamedEdit("Edit2", QString::number(defaults.driveColumn), GroupBox1);
    Edit3 = NamedEdit("Edit3", QString::number(defaults.nameColumn), GroupBox1);
    Edit4 = NamedEdit("Edit4", QString::number(defaults.pathColumn), GroupBox1);
    Edit5 = NamedEdit("Edit5", QString::number(defaults.sizeColumn), GroupBox1);
    Edit6 = NamedEdit("Edit6", QString::number(defaults.modifiedColumn), GroupBox1);
    // The numbers are one apart: UpDown1 steps Edit2, because Edit1 is the mask box.
    UpDown1 = new ColumnUpDown(Edit2, GroupBox1);
    UpDown2 = new ColumnUpDown(Edit3, GroupBox1);
    UpDown3 = new ColumnUpDown(Edit4, GroupBox1);
    UpDown4 = new ColumnUpDown(Edit5, GroupBox1);
    UpDown5 = new ColumnUpDown(Edit6, GroupBox1);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    UpDown3->setObjectName(QStringLiteral("UpDown3"));
    UpDown4->setObjectName(QStringLiteral("UpDown4"));
    UpDown5->setObjectName(QStringLiteral("UpDown5"));

    // Each entry becomes one grid row. Its position also gives the label's name, "ColLabel1" to
    // "ColLabel5", by which translate() finds it.
    const struct
    {
        QCheckBox* box;
        QLineEdit* edit;
        ColumnUpDown* upDown;
    } facts[] = {{CheckBox2, Edit2, UpDown1},
                 {CheckBox3, Edit3, UpDown2},
                 {CheckBox4, Edit4, UpDown3},
                 {CheckBox5, Edit5, UpDown4},
                 {CheckBox6, Edit6, UpDown5}};
    // Row 0 already holds the Subfolders box.
    int row = 1;
    for (const auto& fact : facts) {
        fact.edit->setFixedWidth(kColumnBoxWidth);
        grid->addWidget(fact.box, row, 0);
        auto* columnLabel = new QLabel(QStringLiteral("Col:"), GroupBox1);
        columnLabel->setObjectName(QStringLiteral("ColLabel%1").arg(row));
        grid->addWidget(columnLabel, row, 1);
        grid->addWidget(fact.edit, row, 2);
        grid->addWidget(fact.upDown, row, 3);
        ++row;
    }

    Label1 = NamedLabel("Label1", QStringLiteral("Mask:"), GroupBox1);
    Edit1 = NamedEdit("Edit1", QStringLiteral("*.*"), GroupBox1);
    Label1->setBuddy(Edit1);
    grid->addWidget(Label1, row, 0);
    grid->addWidget(Edit1, row + 1, 0, 1, 4);
    // After the five facts `row` is 6, so the mask label is in row 6, its box in row 7, and the
    // empty row 8 takes up spare height.
    grid->setRowStretch(row + 2, 1);
    return GroupBox1;
}

QWidget* TForm3::buildButtons()
{
    auto* area = new QWidget(this);
    Button1 = NamedButton("Button1", m_readCaption, area);
    Button2 = NamedButton("Button2", QStringLiteral("Close"), area);
    Button3 = NamedButton("Button3", QStringLiteral("Help"), area);
    // Enter presses Close wherever the focus is but on another button.
    Button2->setDefault(true);
    SetUpHelpButton(*Button3, kHelpContext);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(Button1);
    layout->addWidget(Button2);
    layout->addWidget(Button3);
    return area;
}

void TForm3::translate()
{
    const auto lookup = [this](const char* key) {
        return m_texts.LookupText(QString::fromLatin1(key));
    };
    setWindowTitle(lookup("Read Disk"));
    GroupBox1->setTitle(lookup("Options"));
    Label1->setText(lookup("Mask"));
    CheckBox1->setText(lookup("Subfolders"));
    CheckBox3->setText(lookup("File Name"));
    CheckBox4->setText(lookup("File Path"));
    CheckBox2->setText(lookup("Drive Name"));
    CheckBox5->setText(lookup("File Size"));
    CheckBox6->setText(lookup("Modified"));
    // The 5 has to match the number of facts laid out in buildOptionsArea(). For a name without a
    // label findChild() returns null, which is dereferenced here.
    for (int row = 1; row <= 5; ++row)
        GroupBox1->findChild<QLabel*>(QStringLiteral("ColLabel%1").arg(row))
            ->setText(lookup("Col:"));
    // Both captions are kept, since setReading() switches Button1 between them on each run.
    m_readCaption = lookup("Read");
    m_stopCaption = lookup("Stop");
    Button1->setText(m_readCaption);
    Button2->setText(lookup("Close"));
    Button3->setText(lookup("Help"));
}

void TForm3::ShowDialog()
{
    SetOwnerLocked(*this, true);
    // Read anew at each show, because the table may have changed since the last one. With 7
    // columns, counted from 0, the limit is 6. It is given to the arrows only; factsFromBoxes()
    // does not apply it to a typed number.
    const int lastDataColumn = m_project.table().columnCount() - 1;
    for (ColumnUpDown* upDown : {UpDown1, UpDown2, UpDown3, UpDown4, UpDown5})
        upDown->setMaximum(lastDataColumn);
    show();
    // This follows show(), so that rect() has the laid-out size. With the screen's centre at x =
    // 960 and a dialog 400 wide, rect().center() is at 199 and the left edge lands at 761.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Only the first show sets the focus; later ones leave it where it was.
    if (!m_shownOnce) {
        m_shownOnce = true;
        Button1->setFocus();
    }
}

QString TForm3::Folder() const
{
    // A folder chosen in the tree wins. Without one the answer is the chosen drive's mount point,
    // and without a drive the root of the file system.
    const QModelIndex current = DirectoryListBox1->currentIndex();
    if (current.isValid())
        return m_folders->filePath(current);
    const int drive = DriveComboBox1->currentIndex();
    return drive >= 0 ? m_drives.at(drive).mountPoint : QDir::rootPath();
}

void TForm3::SetFolder(const QString& folder)
{
    const QString path = QDir(folder).absolutePath();
    // A path on none of the listed drives falls back to the first one. value() below returns a
    // default Drive when the list is empty, where at() would be out of range.
    const int drive = std::max(0, DriveIndexOf(m_drives, path));
    DriveComboBox1->setCurrentIndex(drive);
    const QString root = m_drives.value(drive).mountPoint;
    m_folders->setRootPath(root);
    DirectoryListBox1->setRootIndex(m_folders->index(root));
    // The root has no row of its own in the tree, so it is shown as no selection. Folder() then
    // falls back to the drive's mount point, which is the same folder: for "/" on a drive mounted
    // at "/" it gives "/" again.
    const QModelIndex index = path == root ? QModelIndex() : m_folders->index(path);
    DirectoryListBox1->setCurrentIndex(index);
    if (index.isValid()) {
        // Only the parent is opened, so the folder's row can be seen while the folder itself is
        // not expanded.
        DirectoryListBox1->expand(index.parent());
        DirectoryListBox1->scrollTo(index);
    }
}

// Choosing a drive moves the folder list to its root.
void TForm3::DriveComboBox1Change(int index)
{
    if (index >= 0 && index < m_drives.size())
        SetFolder(m_drives.at(index).mountPoint);
}

// Columns are filled in for unticked facts too; the flag set just before each column tells whether
// the fact is wanted.
ReadDiskFacts TForm3::factsFromBoxes() const
{
    ReadDiskFacts facts;
    facts.driveName = CheckBox2->isChecked();
    facts.driveColumn = ColumnNumber(Edit2->text());
    facts.fileName = CheckBox3->isChecked();
    facts.nameColumn = ColumnNumber(Edit3->text());
    facts.filePath = CheckBox4->isChecked();
    facts.pathColumn = ColumnNumber(Edit4->text());
    facts.fileSize = CheckBox5->isChecked();
    facts.sizeColumn = ColumnNumber(Edit5->text());
    facts.modified = CheckBox6->isChecked();
    facts.modifiedColumn = ColumnNumber(Edit6->text());
    return facts;
}

ReadDiskRequest TForm3::request() const
{
    ReadDiskRequest request;
    request.folder = Folder();
    request.mask = Edit1->text();
    request.subfolders = CheckBox1->isChecked();
    request.driveText = DriveComboBox1->currentText();
    request.facts = factsFromBoxes();
    request.texts = m_statusTexts;
    return request;
}

// Read while idle starts a run; while reading (captioned "Stop") it only
// asks the run to stop.
void TForm3::RxSpeedButton1Click()
{
    if (m_reader.isReading()) {
        m_reader.stop();
        return;
    }
    const ReadDiskRequest run = request();
    setReading(true);
    // repaint() draws the new caption at once, before start() is called, instead of waiting for
    // the event loop.
    Button1->repaint();
    if (!m_reader.start(run))
        setReading(false);
}

// Close stops a run under way; its finish follows at the next turn of the
// event loop, with the dialog already hidden.
void TForm3::RxSpeedButton2Click()
{
    m_reader.stop();
    SetOwnerLocked(*this, false);
    hide();
}

void TForm3::FileSearch1Finish(int /*count*/, const QString& problem)
{
    // The controls come back first, so the dialog is already idle when a problem is reported. An
    // empty `problem` means there is nothing to tell.
    setReading(false);
    if (!problem.isEmpty())
        ReportError(m_project.questions(), problem);
}

void TForm3::setReading(bool reading)
{
    Button1->setText(reading ? m_stopCaption : m_readCaption);
    // Close stays usable during a run: it is the one way out of a window
    // without title-bar buttons, and it stops the run.
    GroupBox1->setEnabled(!reading);
    // The drive and folder lists lie outside GroupBox1, so disabling the group does not reach
    // them.
    DriveComboBox1->setEnabled(!reading);
    DirectoryListBox1->setEnabled(!reading);
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // The event is refused so that Qt does not close the window itself; hiding is left to the
    // Close handler. A close that arrives while the dialog is hidden does nothing, so the owner is
    // not unlocked a second time.
    event->ignore();
    if (isVisible())
        RxSpeedButton2Click();
}

// Close, Esc and the window system's close all end here: a run stops first.
void TForm3::reject()
{
    // The base reject() is not called, so QDialog emits neither rejected() nor finished() when the
    // dialog goes away.
    RxSpeedButton2Click();
}
