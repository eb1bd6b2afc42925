#pragma once

#include "core/document/table.h"
#include "core/project/music_cd_read.h"
#include "core/settings/window_store.h"
#include "gui/readers/cddb_client.h"
#include "gui/readers/cddb_connection_test.h"

#include <QDialog>

#include <functional>
#include <memory>

class CdAudioDevice;
class Project;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QLineEdit;
class QPushButton;

// The Read Music CD window: reads the audio CD's table of contents into
// track rows of the project and asks a CDDB server for artist, album and
// song titles. Created once at start-up, shown modally by the Read Music CD
// command. The conversation and the run's rows live in the core (MusicCdRead);
// this window runs the device, hands the events on and shows the boxes.
class TReadMusicCD : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 220;

    // `columnTextWidth` gives the table font's text measure at the moment
    // the columns are sized.
    TReadMusicCD(Project& project, std::function<Table::TextWidth()> columnTextWidth,
                 QWidget* parent = nullptr);
    ~TReadMusicCD() override;

    // The Read Music CD command: restores the stored user name and shows the
    // window modally.
    void Execute();
    // The store's restore, run each time the window is opened.
    void FormShow();

    void Button4Click(); // Read
    void Button2Click(); // Close

    // A read is under way: the disc is being read or the server is talked to.
    bool isReading() const;
    const TrackRows& trackRows() const { return m_read.rows(); }
    const CddbClient& client() const { return WSocket1; }

    QLineEdit* Edit1; // user name
    QLineEdit* Edit3; // status line
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    // Working values of the last read, kept out of sight.
    QLineEdit* Edit2; // the query line
    QLineEdit* Edit4; // the first track row
    QLineEdit* Edit5; // the row after the last track row
    QLabel* Label4;   // the local address the greeting carries

    // The settings area, shown by the Settings button: the CD drive or
    // image, the CDDB server and its port ("CdDevice", "CddbHost",
    // "CddbPort"), and a test of the connection.
    QPushButton* SettingsButton;
    QGroupBox* SettingsArea;
    QComboBox* DeviceBox; // a drive libcdio found, or an image file's path
    QPushButton* ImageButton;
    QLineEdit* HostEdit;
    QSpinBox* PortBox;
    QPushButton* TestButton;
    QLabel* TestResult;
    CddbConnectionTest& connectionTest() { return m_connectionTest; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void translateTexts();
    void readDisc();
    void setStatus(const QString& text);
    void setControlsEnabled(bool enabled);
    void WSocket1Event(const CddbEvent& event);
    void stopEverything();
    void saveStore();
    QWidget* buildSettingsArea();
    void loadConnectionSettings();
    void storeConnectionSettings();
    void chooseImageFile();
    void testConnection();
    void connectionTested(bool ok, const QString& text);

    Project& m_project;
    MusicCdRead m_read;
    CddbClient WSocket1;
    CddbConnectionTest m_connectionTest;
    std::unique_ptr<CdAudioDevice> m_device;
    QString m_storedUserName;
    WindowStore FormStorage1;
    bool m_stopping = false;
    bool m_loadingSettings = false;
};
