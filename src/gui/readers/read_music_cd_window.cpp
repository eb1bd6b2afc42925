#include "gui/readers/read_music_cd_window.h"

#include "core/app/questions.h"
#include "core/app/user_error.h"
#include "core/document/project.h"
#include "core/readers/cddb_settings.h"
#include "core/readers/disc_id.h"
#include "core/readers/libcdio_audio_device.h"
#include "core/settings/document_settings.h"
#include "core/settings/settings_store.h"
#include "core/settings/text_lookup.h"
#include "gui/app/main_window_stores.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* namedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* namedButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QLineEdit* hiddenEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->hide();
    return edit;
}

} // namespace

TReadMusicCD::TReadMusicCD(Project& project, std::function<Table::TextWidth()> columnTextWidth,
                           QWidget* parent)
    : QDialog(parent), m_project(project), m_columnTextWidth(std::move(columnTextWidth)),
      m_storedUserName(kDefaultCddbUserName),
      FormStorage1(kPropertiesSection, false, ReadMusicCdProperties(m_storedUserName))
{
    setObjectName(QStringLiteral("ReadMusicCD"));
    setWindowTitle(QStringLiteral("Read Music CD"));
    setModal(true);
    buildControls();
    if (m_project.texts().TranslationActive)
        translateTexts();
    WSocket1.setObjectName(QStringLiteral("WSocket1"));
    connect(&WSocket1, &CddbClient::eventOccurred, this, &TReadMusicCD::WSocket1Event);
}

TReadMusicCD::~TReadMusicCD()
{
    WSocket1.abort();
}

void TReadMusicCD::buildControls()
{
    Edit1 = new QLineEdit(kDefaultCddbUserName, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    Edit3->setFocusPolicy(Qt::NoFocus);
    Button3 = namedButton("Button3", QStringLiteral("Help"), this);
    Button4 = namedButton("Button4", QStringLiteral("Read"), this);
    Button2 = namedButton("Button2", QStringLiteral("Close"), this);
    Button2->setDefault(true);
    Edit2 = hiddenEdit("Edit2", this);
    Edit4 = hiddenEdit("Edit4", this);
    Edit5 = hiddenEdit("Edit5", this);
    Label4 = namedLabel("Label4", QStringLiteral("Label4"), this);
    Label4->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(namedLabel("Label1", QStringLiteral("Username:"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(
        namedLabel("Label2",
                   QStringLiteral("You must enter a username before using the CDDB Database!"),
                   this),
        1, 0, 1, 2);
    grid->addWidget(namedLabel("Label5", QStringLiteral("Status:"), this), 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->addWidget(namedLabel("Label3", QStringLiteral("Thanks to CDDB for the Service."), this),
                    3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button4);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(Button4, &QPushButton::clicked, this, &TReadMusicCD::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &TReadMusicCD::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TReadMusicCD::Button3Click);
}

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
}

void TReadMusicCD::Execute()
{
    FormShow();
    exec();
}

void TReadMusicCD::FormShow()
{
    FormStorage1.restore();
    Edit1->setText(m_storedUserName);
}

bool TReadMusicCD::isReading() const
{
    return !Button4->isEnabled();
}

// While a read runs only Close takes input, so that no second read starts
// and the user can always leave.
void TReadMusicCD::setControlsEnabled(bool enabled)
{
    Edit1->setEnabled(enabled);
    Button3->setEnabled(enabled);
    Button4->setEnabled(enabled);
}

void TReadMusicCD::setStatus(const QString& text)
{
    Edit3->setText(text);
    Edit3->repaint();
}

// Read: the disc check, then the disc read.
void TReadMusicCD::Button4Click()
{
    if (isReading())
        return;
    stopEverything();
    m_device = std::make_unique<LibcdioAudioDevice>(CddbSettings::read(SettingsStore()).cdDevice);
    if (!CheckAudioDisc(*m_device)) {
        Questions::current().error(m_device->errorText());
        return;
    }
    setControlsEnabled(false);
    try {
        readDisc();
    } catch (...) {
        setControlsEnabled(true);
        throw;
    }
}

void TReadMusicCD::readDisc()
{
    const TextLookup& texts = m_project.texts();
    if (!m_device->open()) {
        setControlsEnabled(true);
        Questions::current().error(m_device->errorText());
        return;
    }
    const QString problem = CddbUserNameProblem(Edit1->text(), &texts);
    if (!problem.isEmpty()) {
        setControlsEnabled(true);
        Questions::current().information(problem);
        return;
    }
    m_project.markModified();
    setStatus(texts.LookupText(QStringLiteral("Reading CD")));
    const DiscReading disc = ReadDisc(*m_device);
    Edit2->setText(disc.queryLine);
    m_rows = {};
    m_project.changed(AppendTrackRows(m_project.table(), disc, m_rows));
    Edit4->setText(QString::number(m_rows.first));
    Edit5->setText(QString::number(m_rows.end));

    CddbRequest request{Edit1->text(), disc.queryLine, disc.discId.text, &texts};
    WSocket1.start(CddbSettings::read(SettingsStore()), request);
}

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
        Questions::current().information(event.text);
        break;
    case Kind::Error:
        Questions::current().error(event.text);
        break;
    case Kind::Match:
    case Kind::Titles:
        writeRows(event);
        break;
    default:
        break;
    }
}

void TReadMusicCD::writeRows(const CddbEvent& event)
{
    Table& table = m_project.table();
    m_project.changed(ApplyCddbEvent(table, m_rows, event));
    if (event.kind != CddbEvent::Kind::Titles || !m_project.settings().autoSizeAfterReadMusicCD)
        return;
    const Table::TextWidth textWidth = m_columnTextWidth();
    for (int column = MusicCdColumn::kTrack; column <= MusicCdColumn::kAlbum; ++column)
        table.sizeColumn(column, textWidth);
    m_project.changed(TableChange::everything());
}

void TReadMusicCD::Button3Click()
{
    // Help context kHelpContext: the help viewer is not part of this build.
}

// Timer, lookup, socket and device stop; nothing of this read follows.
void TReadMusicCD::stopEverything()
{
    WSocket1.abort();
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
    event->ignore();
    reject();
}

void TReadMusicCD::saveStore()
{
    m_storedUserName = Edit1->text();
    FormStorage1.save(PlacementOf(*this, false));
}
