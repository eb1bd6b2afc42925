/*
 * Runs a modal dialog that reads an audio CD into track rows and lets a CDDB server supply the
 * titles. Execute() restores the stored settings and blocks; Read checks the disc, reads it in one
 * blocking step and then starts the server conversation, whose events come back through
 * WSocket1Event(). The disabled Read button is itself the record of a running read, so each way
 * out of a read has to enable it again. Connection settings are stored as they are edited, the
 * user name only on closing, which goes through reject() and stops the work first.
 */
#include "gui/readers/read_music_cd_window.h"

#include "core/app/questions.h"
#include "core/app/user_error.h"
#include "core/project/project.h"
#include "core/readers/cddb_settings.h"
#include "core/readers/disc_id.h"
#include "core/readers/libcdio_audio_device.h"
#include "core/settings/document_settings.h"
#include "core/settings/settings_store.h"
#include "core/settings/text_lookup.h"
#include "gui/common/window_placement.h"
#include "gui/help/help_desk.h"
#include "gui/settings/dialog_kit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace {

QLineEdit* hiddenEdit(const char* name, QWidget* parent)
{
    QLineEdit* edit = NamedEdit(name, QString(), parent);
    edit->hide();
    return edit;
}

} // namespace

// FormStorage1 is given m_storedUserName, so that member has to stay declared ahead of it in the
// class. The controls must exist before translateTexts() looks them up by name and before
// loadConnectionSettings() fills them.
TReadMusicCD::TReadMusicCD(Project& project, std::function<Table::TextWidth()> columnTextWidth,
                           QWidget* parent)
    : QDialog(parent), m_project(project), m_read(project, std::move(columnTextWidth)),
      m_storedUserName(kDefaultCddbUserName),
      FormStorage1(kPropertiesSection, false, ReadMusicCdProperties(m_storedUserName))
{
    setObjectName(QStringLiteral("ReadMusicCD"));
    setWindowTitle(QStringLiteral("Read Music CD"));
    setModal(true);
    TakeFocusOnShow(*this);
    buildControls();
    if (m_project.texts().TranslationActive)
        translateTexts();
    loadConnectionSettings();
    WSocket1.setObjectName(QStringLiteral("WSocket1"));
    connect(&WSocket1, &CddbClient::eventOccurred, this, &TReadMusicCD::WSocket1Event);
}

// The conversation is aborted while the members and child widgets still exist, so an event raised
// by the abort itself finds them whole.
TReadMusicCD::~TReadMusicCD()
{
    WSocket1.abort();
}

void TReadMusicCD::buildControls()
{
    Edit1 = NamedEdit("Edit1", kDefaultCddbUserName, this);
    Edit3 = NamedEdit("Edit3", QString(), this);
    Edit3->setReadOnly(true);
    Edit3->setFocusPolicy(Qt::NoFocus);
    Button3 = NamedButton("Button3", QStringLiteral("Help"), this, false);
    SetUpHelpButton(*Button3, kHelpContext);
    Button4 = NamedButton("Button4", QStringLiteral("Read"), this, false);
    Button2 = NamedButton("Button2", QStringLiteral("Close"), this, false);
    // Close is the default button and the others have auto-default off, so Enter in the user name
    // box closes the window rather than starting a read.
    Button2->setDefault(true);
    Edit2 = hiddenEdit("Edit2", this);
    Edit4 = hiddenEdit("Edit4", this);
    Edit5 = hiddenEdit("Edit5", this);
    Label4 = NamedLabel("Label4", QStringLiteral("Label4"), this);
    Label4->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(NamedLabel("Label1", QStringLiteral("Username:"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(
        NamedLabel("Label2",
                   QStringLiteral("You must enter a username before using the CDDB Database!"),
                   this),
        1, 0, 1, 2);
    grid->addWidget(NamedLabel("Label5", QStringLiteral("Status:"), this), 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->addWidget(NamedLabel("Label3", QStringLiteral("Thanks to CDDB for the Service."), this),
                    3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button4);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 4, 0, 1, 2);
    // Made after Close, so that the Tab order of the first design stays.
    SettingsButton = NamedButton("SettingsButton", QStringLiteral("Settings"), this, false);
    SettingsButton->setCheckable(true);
    buttons->insertWidget(1, SettingsButton);
    grid->addWidget(buildSettingsArea(), 5, 0, 1, 2);
    // The window keeps to its size hint, so it grows when the settings area appears and shrinks
    // when it is hidden.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button4, &QPushButton::clicked, this, &TReadMusicCD::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &TReadMusicCD::Button2Click);
    connect(SettingsButton, &QPushButton::toggled, SettingsArea, &QWidget::setVisible);
    connect(&m_connectionTest, &CddbConnectionTest::finished, this,
            &TReadMusicCD::connectionTested);
}

QWidget* TReadMusicCD::buildSettingsArea()
{
    SettingsArea = new QGroupBox(QStringLiteral("Settings"), this);
    SettingsArea->setObjectName(QStringLiteral("SettingsArea"));
    DeviceBox = new QComboBox(SettingsArea);
    DeviceBox->setObjectName(QStringLiteral("DeviceBox"));
    DeviceBox->setEditable(true);
    DeviceBox->setMinimumContentsLength(24);
    ImageButton = NamedButton("ImageButton", QStringLiteral("Image..."), SettingsArea, false);
    HostEdit = NamedEdit("HostEdit", CddbSettings::kDefaultHost, SettingsArea);
    PortBox = new QSpinBox(SettingsArea);
    PortBox->setObjectName(QStringLiteral("PortBox"));
    PortBox->setRange(1, 65535);
    PortBox->setValue(CddbSettings::kDefaultPort);
    TestButton = NamedButton("TestButton", QStringLiteral("Test connection"), SettingsArea, false);
    TestResult = NamedLabel("TestResult", QString(), SettingsArea);
    TestResult->setWordWrap(true);
    TestResult->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* device = new QHBoxLayout;
    device->addWidget(DeviceBox, 1);
    device->addWidget(ImageButton);
    auto* form = new QFormLayout(SettingsArea);
    form->addRow(NamedLabel("DeviceLabel", QStringLiteral("CD drive or image:"), SettingsArea),
                 device);
    form->addRow(NamedLabel("HostLabel", QStringLiteral("CDDB server:"), SettingsArea), HostEdit);
    form->addRow(NamedLabel("PortLabel", QStringLiteral("Port:"), SettingsArea), PortBox);
    form->addRow(TestButton, TestResult);
    SettingsArea->hide();

    // What the user changes is stored at once: the next read uses it.
    connect(DeviceBox, &QComboBox::currentTextChanged, this,
            &TReadMusicCD::storeConnectionSettings);
    // textEdited fires for typing only, while the device and port signals also fire when code sets
    // a value; m_loadingSettings covers those.
    connect(HostEdit, &QLineEdit::textEdited, this, &TReadMusicCD::storeConnectionSettings);
    connect(PortBox, &QSpinBox::valueChanged, this, &TReadMusicCD::storeConnectionSettings);
    connect(ImageButton, &QPushButton::clicked, this, &TReadMusicCD::chooseImageFile);
    connect(TestButton, &QPushButton::clicked, this, &TReadMusicCD::testConnection);
    return SettingsArea;
}

// The drives libcdio finds, with the stored device first when it is none
// of them (an image file); empty stands for libcdio's default drive.
void TReadMusicCD::loadConnectionSettings()
{
    // Filling the boxes emits change signals. Without this flag, selecting the device would store
    // whatever host HostEdit still shows, on the first load the default one, over the saved host.
    // The rollback resets the flag even if something throws.
    const QScopedValueRollback loading(m_loadingSettings, true);
    const CddbSettings settings = CddbSettings::read(SettingsStore());
    DeviceBox->clear();
    DeviceBox->addItem(QString());
    DeviceBox->addItems(CdDrives());
    // A stored device that is not listed, such as an image file, is added at the end: with two
    // drives found, the empty entry is 0, the drives are 1 and 2 and the image becomes 3. An empty
    // stored device matches entry 0, so nothing is added.
    if (DeviceBox->findText(settings.cdDevice) < 0)
        DeviceBox->addItem(settings.cdDevice);
    DeviceBox->setCurrentIndex(DeviceBox->findText(settings.cdDevice));
    HostEdit->setText(settings.cddbHost);
    PortBox->setValue(settings.cddbPort);
}

void TReadMusicCD::storeConnectionSettings()
{
    if (m_loadingSettings)
        return;
    SettingsStore store;
    CddbSettings settings = CddbSettings::read(store);
    settings.cdDevice = DeviceBox->currentText().trimmed();
    const QString host = HostEdit->text().trimmed();
    // A cleared host box stores the default host; the box itself stays empty until the settings
    // are loaded again.
    settings.cddbHost = host.isEmpty() ? CddbSettings::kDefaultHost : host;
    settings.cddbPort = PortBox->value();
    settings.writeConnection(store);
}

void TReadMusicCD::chooseImageFile()
{
    const TextLookup& texts = m_project.texts();
    const QString file = m_project.questions().openFileName(
        texts.LookupText(QStringLiteral("CD image")), QString(),
        QStringLiteral("CD images (*.cue *.toc *.nrg)|*.cue;*.toc;*.nrg"));
    if (file.isEmpty())
        return;
    // A file already in the list is selected, not added twice. The change of selection then stores
    // it through the box's signal.
    if (DeviceBox->findText(file) < 0)
        DeviceBox->addItem(file);
    DeviceBox->setCurrentIndex(DeviceBox->findText(file));
}

void TReadMusicCD::testConnection()
{
    TestResult->setText(m_project.texts().LookupText(QStringLiteral("Connecting to server...")));
    const QString host = HostEdit->text().trimmed();
    m_connectionTest.start(host.isEmpty() ? CddbSettings::kDefaultHost : host, PortBox->value(),
                           Edit1->text());
}

void TReadMusicCD::connectionTested(bool ok, const QString& text)
{
    const TextLookup& texts = m_project.texts();
    if (ok) {
        TestResult->setText(texts.LookupText(QStringLiteral("The server answers: %1")).arg(text));
        return;
    }
    // On failure an empty text stands for a timeout; otherwise the text is the reason.
    const QString why = text.isEmpty()
                            ? texts.LookupText(QStringLiteral("The server did not answer in time"))
                            : text;
    TestResult->setText(
        texts.LookupText(QStringLiteral("Can not connect to the CDDB server: %1")).arg(why));
}

// The English captions set by buildControls() serve as the lookup keys, so this works once, before
// any of them is replaced. The labels must keep the object names given there, because the pointers
// found by name are used directly.
void TReadMusicCD::translateTexts()
{
    const TextLookup& texts = m_project.texts();
    setWindowTitle(texts.LookupText(QStringLiteral("Read Music CD")));
    Button2->setText(texts.LookupText(QStringLiteral("Close")));
    Button4->setText(texts.LookupText(QStringLiteral("Read")));
    Button3->setText(texts.LookupText(QStringLiteral("Help")));
    findChild<QLabel*>(QStringLiteral("Label5"))
        ->setText(texts.LookupText(QStringLiteral("Status")) + QLatin1Char(':'));
    findChild<QLabel*>(QStringLiteral("Label1"))
        ->setText(texts.LookupText(QStringLiteral("Username")) + QLatin1Char(':'));
    for (const char* name : {"Label2", "Label3"}) {
        QLabel* note = findChild<QLabel*>(QString::fromLatin1(name));
        note->setText(texts.LookupText(note->text()));
    }
    SettingsButton->setText(texts.LookupText(QStringLiteral("Settings")));
    SettingsArea->setTitle(texts.LookupText(QStringLiteral("Settings")));
    ImageButton->setText(texts.LookupText(QStringLiteral("Image...")));
    TestButton->setText(texts.LookupText(QStringLiteral("Test connection")));
    for (const char* name : {"DeviceLabel", "HostLabel", "PortLabel"}) {
        QLabel* label = findChild<QLabel*>(QString::fromLatin1(name));
        label->setText(texts.LookupText(label->text()));
    }
}

void TReadMusicCD::Execute()
{
    FormShow();
    exec();
}

// restore() puts the saved name into m_storedUserName, which is then copied to the box. The
// connection settings are loaded again at each opening, so the drive list is current.
void TReadMusicCD::FormShow()
{
    FormStorage1.restore();
    Edit1->setText(m_storedUserName);
    loadConnectionSettings();
}

// There is no separate flag: the answer follows the Read button, which setControlsEnabled()
// switches. Disabling that button, or the whole window, for another purpose would count as a read.
bool TReadMusicCD::isReading() const
{
    return !Button4->isEnabled();
}

// While a read runs only Close takes input, so that no second read starts
// and the user can always leave.
void TReadMusicCD::setControlsEnabled(bool enabled)
{
    Edit1->setEnabled(enabled);
    Button4->setEnabled(enabled);
}

void TReadMusicCD::setStatus(const QString& text)
{
    Edit3->setText(text);
    // Painted at once, because the disc read that follows holds up the event loop and a normal
    // update would show too late.
    Edit3->repaint();
}

// Read: the disc check, then the disc read.
void TReadMusicCD::Button4Click()
{
    if (isReading())
        return;
    // Ends what an earlier press left behind, including an open device and a running connection
    // test, before a new device takes its place.
    stopEverything();
    m_device = std::make_unique<LibcdioAudioDevice>(CddbSettings::read(SettingsStore()).cdDevice);
    if (!CheckAudioDisc(*m_device)) {
        m_project.questions().error(m_device->errorText());
        return;
    }
    setControlsEnabled(false);
    // If the read throws, no server event will come to enable the controls, so it is done here
    // before the exception goes on.
    try {
        readDisc();
    } catch (...) {
        setControlsEnabled(true);
        throw;
    }
}

// Each early return enables the controls first, since the server conversation that would do it has
// not begun. After start() they stay off until an EnableWindow event or reject().
void TReadMusicCD::readDisc()
{
    const TextLookup& texts = m_project.texts();
    if (!m_device->open()) {
        setControlsEnabled(true);
        m_project.questions().error(m_device->errorText());
        return;
    }
    const QString problem = CddbUserNameProblem(Edit1->text(), &texts);
    if (!problem.isEmpty()) {
        setControlsEnabled(true);
        m_project.questions().information(problem);
        return;
    }
    setStatus(texts.LookupText(QStringLiteral("Reading CD")));
    const DiscReading disc = m_read.readDisc(*m_device);
    Edit2->setText(disc.queryLine);
    Edit4->setText(QString::number(m_read.rows().first));
    // The end is one past the last row: tracks in rows 5 to 16 give 5 in Edit4 and 17 in Edit5.
    Edit5->setText(QString::number(m_read.rows().end));

    CddbRequest request{Edit1->text(), disc.queryLine, disc.discId.text, &texts};
    WSocket1.start(CddbSettings::read(SettingsStore()), request);
}

// Enabling the controls is an event of its own, apart from the messages, so Information or Error
// alone does not end the reading state. Match and Titles go to m_read, which holds the rows of
// this run.
void TReadMusicCD::WSocket1Event(const CddbEvent& event)
{
    using Kind = CddbEvent::Kind;
    switch (event.kind) {
    case Kind::Status:
        if (!WSocket1.localAddress().isEmpty())
            Label4->setText(WSocket1.localAddress());
        setStatus(event.text);
        break;
    case Kind::EnableWindow:
        setControlsEnabled(true);
        break;
    case Kind::Information:
        m_project.questions().information(event.text);
        break;
    case Kind::Error:
        m_project.questions().error(event.text);
        break;
    case Kind::Match:
    case Kind::Titles:
        m_read.apply(event);
        break;
    default:
        break;
    }
}

// Timer, lookup, socket and device stop; nothing of this read follows.
void TReadMusicCD::stopEverything()
{
    WSocket1.abort();
    m_connectionTest.abort();
    if (m_device)
        m_device->close();
    m_device.reset();
}

void TReadMusicCD::Button2Click()
{
    reject();
}

// Close, Esc and the title bar's close all end here.
void TReadMusicCD::reject()
{
    // Stopping or hiding may lead back here through a close event; the flag makes the inner call
    // return at once, so the settings are saved only by the outer one.
    if (m_stopping)
        return;
    m_stopping = true;
    stopEverything();
    setControlsEnabled(true);
    Edit3->clear();
    QDialog::reject();
    m_stopping = false;
    saveStore();
}

void TReadMusicCD::closeEvent(QCloseEvent* event)
{
    // Ignored so that Qt does not close the window on top of reject(), which hides it and saves.
    event->ignore();
    reject();
}

void TReadMusicCD::saveStore()
{
    // The store works on m_storedUserName, so the box is copied into it before save().
    m_storedUserName = Edit1->text();
    FormStorage1.save(PlacementOf(*this, false));
}
