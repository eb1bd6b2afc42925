#pragma once

#include "core/document/table.h"
#include "core/project/read_disk.h"
#include "core/readers/mounted_drives.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class Project;
class TextLookup;
class ColumnUpDown;

// The Read Disk dialog: a drive, a folder, masks, the sub-folder switch and
// the five facts (drive name, entry name, full path, size, modification
// time) with their target columns, and Read/Stop, Close and Help.
// Created once at start-up, hidden; modeless, with the window it belongs to
// disabled while it is up. It keeps its settings while hidden, never stores
// them. The reading itself is done by ReadDisk into the project's table.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 90;

    // The grid's text width at the moment of the optional column sizing.
    using TextWidthSource = std::function<Table::TextWidth()>;

    TForm3(Project& project, TextLookup& texts, TextWidthSource textWidth,
           QWidget* parent = nullptr);

    // The Read Disk command: disables the window the dialog belongs to, sets
    // the up-downs' maximum to the last data column and shows the dialog.
    void ShowDialog();

    // The folder the next run reads, and putting the folder list there (the
    // drive box follows).
    QString Folder() const;
    void SetFolder(const QString& folder);
    bool IsReading() const { return m_reader.isReading(); }
    ReadDisk& reader() { return m_reader; }

    QComboBox* DriveComboBox1 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QGroupBox* GroupBox1 = nullptr; // the options area
    QLabel* Label1 = nullptr;       // "Mask:"
    QLineEdit* Edit1 = nullptr;     // the masks
    QCheckBox* CheckBox1 = nullptr; // "Subfolders"
    QCheckBox* CheckBox2 = nullptr; // "Drive Name"
    QCheckBox* CheckBox3 = nullptr; // "File Name"
    QCheckBox* CheckBox4 = nullptr; // "File Path"
    QCheckBox* CheckBox5 = nullptr; // "File Size"
    QCheckBox* CheckBox6 = nullptr; // "Modified"
    QLineEdit* Edit2 = nullptr;     // the drive name's column
    QLineEdit* Edit3 = nullptr;     // the entry name's column
    QLineEdit* Edit4 = nullptr;     // the full path's column
    QLineEdit* Edit5 = nullptr;     // the size's column
    QLineEdit* Edit6 = nullptr;     // the modification time's column
    ColumnUpDown* UpDown1 = nullptr;
    ColumnUpDown* UpDown2 = nullptr;
    ColumnUpDown* UpDown3 = nullptr;
    ColumnUpDown* UpDown4 = nullptr;
    ColumnUpDown* UpDown5 = nullptr;
    QPushButton* Button1 = nullptr; // Read / Stop
    QPushButton* Button2 = nullptr; // Close
    QPushButton* Button3 = nullptr; // Help

    void RxSpeedButton1Click();
    void RxSpeedButton2Click();
    void FileSearch1Finish(int count, const QString& problem);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    QWidget* buildFolderArea();
    QWidget* buildOptionsArea();
    QWidget* buildButtons();
    void translate();
    void DriveComboBox1Change(int index);
    ReadDiskFacts factsFromBoxes() const;
    ReadDiskRequest request() const;
    void setReading(bool reading);

    Project& m_project;
    TextLookup& m_texts;
    TextWidthSource m_textWidth;
    ReadDisk m_reader;
    QFileSystemModel* m_folders = nullptr;
    QList<Drive> m_drives;
    // The texts fixed at creation, in the interface language.
    ReadDiskTexts m_statusTexts;
    QString m_readCaption = QStringLiteral("Read");
    QString m_stopCaption = QStringLiteral("Stop");
    bool m_shownOnce = false;
};
