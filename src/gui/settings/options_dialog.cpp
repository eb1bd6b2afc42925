/*
 * Edits the program and print options, the recovery interval and the language in widgets, and
 * writes them to the project and program settings when Ok is pressed. Opening goes through
 * loadChecks, which overwrites the check lists and the interval with the stored values, and then
 * through showOverMainWindow, which locks the main window. Ok, Cancel, Escape and a window close
 * all end in closeOverMainWindow, which releases it again. The Default buttons change only
 * widgets, while a chosen font goes to the project at once. The order of the rows in a list is the
 * order of the flags in OptionChecks, and that index is the sole link between them.
 */
#include "gui/settings/options_dialog.h"

#include "core/app/questions.h"
#include "core/project/project.h"
#include "core/settings/language_list.h"
#include "core/settings/program_settings.h"
#include "core/settings/text_lookup.h"
#include "gui/help/help_desk.h"
#include "gui/settings/dialog_kit.h"
#include "gui/settings/dialog_look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each item is inserted into and owned by the list it is constructed with, so row i always carries
// captions[i].
QListWidget* makeCheckList(const char* objectName, const char* const* captions, int count,
                           QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(objectName));
    for (int i = 0; i < count; ++i) {
        auto* item = new QListWidgetItem(QString::fromLatin1(captions[i]), list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Qt draws a check box only for an item that has a check state, so even an unticked row
        // needs one set.
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

// N comes from the array, not from the list. The list must have at least N rows, because item()
// returns null past the last row and the result is used unchecked.
template <std::size_t N> void readChecks(const QListWidget& list, std::array<bool, N>& checks)
{
    for (std::size_t i = 0; i < N; ++i)
        checks[i] = list.item(int(i))->checkState() == Qt::Checked;
}

template <std::size_t N> void writeChecks(QListWidget& list, const std::array<bool, N>& checks)
{
    for (std::size_t i = 0; i < N; ++i)
        list.item(int(i))->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
}

// The English captions serve as lookup keys, in the same order in which they filled the list. Only
// the text of an item is replaced, so its tick survives.
template <std::size_t N>
void translateItems(QListWidget& list, const std::array<const char*, N>& keys,
                    const TextLookup& texts)
{
    for (std::size_t i = 0; i < N; ++i)
        list.item(int(i))->setText(texts.LookupText(QString::fromLatin1(keys[i])));
}

QLabel* centredText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

TForm6::TForm6(TextLookup& texts, Project& project, ProgramSettings& settings,
               const QString& homePage, QWidget* parent)
    : QDialog(parent), m_texts(texts), m_project(project), m_settings(settings),
      m_homePage(homePage)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Options"));
    MakeFixedDialog(*this, QSize(kClientWidth, kClientHeight));
    // The controls must exist before FormCreate, which fills the language box and translates the
    // labels.
    buildControls();
    FormCreate();
}

void TForm6::buildControls()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab order is fixed: translate() names the tabs by index 0, 1 and 2, and PrintOptions
    // steps through them in this order.
    PageControl1->addTab(buildProgramTab(), QStringLiteral("Program"));
    PageControl1->addTab(buildPrinterTab(), QStringLiteral("Printer"));
    PageControl1->addTab(buildLanguageTab(), QStringLiteral("Language"));

    RxSpeedButton6 = MakeButton(QStringLiteral("Help"), "RxSpeedButton6", this);
    RxSpeedButton3 = MakeButton(QStringLiteral("Ok"), "RxSpeedButton3", this);
    MakeFramedButton(*RxSpeedButton3);
    RxSpeedButton4 = MakeButton(QStringLiteral("Cancel"), "RxSpeedButton4", this);
    connect(RxSpeedButton6, &QPushButton::clicked, this, &TForm6::RxSpeedButton6Click);
    // F1 anywhere in the dialog asks for the same topic as Help.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TForm6::RxSpeedButton6Click);
    connect(RxSpeedButton3, &QPushButton::clicked, this, &TForm6::RxSpeedButton3Click);
    connect(RxSpeedButton4, &QPushButton::clicked, this, &TForm6::RxSpeedButton4Click);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(RxSpeedButton6);
    bottom->addStretch();
    bottom->addWidget(RxSpeedButton3);
    bottom->addWidget(RxSpeedButton4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(PageControl1);
    layout->addLayout(bottom);
}

QWidget* TForm6::buildProgramTab()
{
    // Made without a parent; addTab() in buildControls hands the page over to the tab widget,
    // which then owns it.
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet1"));
    m_programLabel = new QLabel(QStringLiteral("Program Options:"), tab);
    RxCheckListBox1 =
        makeCheckList("RxCheckListBox1", ProgramOptionCaptions().data(), kProgramOptionCount, tab);
    RxSpeedButton2 = MakeButton(QStringLiteral("Default"), "RxSpeedButton2", tab);
    RxSpeedButton5 = MakeButton(QStringLiteral("Font"), "RxSpeedButton5", tab);
    connect(RxSpeedButton2, &QPushButton::clicked, this, &TForm6::RxSpeedButton2Click);
    connect(RxSpeedButton5, &QPushButton::clicked, this, &TForm6::RxSpeedButton5Click);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(RxSpeedButton2);
    buttons->addWidget(RxSpeedButton5);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(RxCheckListBox1, 1);
    row->addLayout(buttons);
    m_recoveryLabel = new QLabel(
        QStringLiteral("Recovery copy of unsaved changes every (seconds, 0: off):"), tab);
    RecoverySeconds = new QSpinBox(tab);
    RecoverySeconds->setObjectName(QStringLiteral("RecoverySeconds"));
    // Set before a value is loaded: a spin box starts with the range 0 to 99 and silently cuts a
    // larger value to its limit.
    RecoverySeconds->setRange(0, DocumentSettings::kMaxRecoveryCopySeconds);
    m_recoveryLabel->setBuddy(RecoverySeconds);
    auto* recovery = new QHBoxLayout;
    recovery->addWidget(m_recoveryLabel, 1);
    recovery->addWidget(RecoverySeconds);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(m_programLabel);
    layout->addLayout(row);
    layout->addLayout(recovery);
    return tab;
}

QWidget* TForm6::buildPrinterTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet2"));
    m_printerLabel = new QLabel(QStringLiteral("Printer Options:"), tab);
    RxCheckListBox2 =
        makeCheckList("RxCheckListBox2", PrinterOptionCaptions().data(), kPrinterOptionCount, tab);
    RxSpeedButton1 = MakeButton(QStringLiteral("Default"), "RxSpeedButton1", tab);
    connect(RxSpeedButton1, &QPushButton::clicked, this, &TForm6::RxSpeedButton1Click);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(RxSpeedButton1);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(RxCheckListBox2, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(m_printerLabel);
    layout->addLayout(row);
    return tab;
}

QWidget* TForm6::buildLanguageTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet3"));
    m_moreLanguages = centredText(
        QStringLiteral("More language modules may be available from our hompage at,"), tab);
    auto* address = centredText(m_homePage, tab);
    address->setObjectName(QStringLiteral("HomePageAddress"));
    // Lets the user select the address with the mouse and copy it.
    address->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_languageLabel = new QLabel(QStringLiteral("Langage:"), tab);
    ComboBox1 = new QComboBox(tab);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(160);
    m_languageLabel->setBuddy(ComboBox1);
    auto* choice = new QHBoxLayout;
    choice->addStretch();
    choice->addWidget(m_languageLabel);
    choice->addWidget(ComboBox1);
    choice->addStretch();

    m_restartNote = centredText(
        QStringLiteral("Note! You must restart the program if you change the language!"), tab);

    auto* layout = new QVBoxLayout(tab);
    layout->addSpacing(8);
    layout->addWidget(m_moreLanguages);
    layout->addWidget(address);
    layout->addStretch();
    layout->addLayout(choice);
    layout->addStretch();
    layout->addWidget(m_restartNote);
    layout->addSpacing(8);
    return tab;
}

// Fills the language box, translates the dialog if a translation is active, and selects the stored
// language, ignoring case. Runs once from the constructor, after the controls are built.
void TForm6::FormCreate()
{
    const QString path = DefaultLanguageListPath();
    // An empty optional means that the list could not be read, which differs from a list that was
    // read and has no entries.
    const std::optional<QStringList> languages = TryReadLanguageList(path);
    if (!languages) {
        // The rest of the creation is skipped: English texts, no languages.
        ReportError(m_project.questions(), QStringLiteral("Cannot open file %1").arg(path));
        return;
    }
    ComboBox1->addItems(*languages);
    if (m_texts.TranslationActive)
        translate();
    for (int i = 0; i < ComboBox1->count(); ++i) {
        if (ComboBox1->itemText(i).compare(m_settings.Language, Qt::CaseInsensitive) == 0) {
            ComboBox1->setCurrentIndex(i);
            return;
        }
    }
    // Adding items to an empty combo box selects the first one. When no entry matches the stored
    // language, that selection is taken back, so the dialog does not show a language nobody chose.
    ComboBox1->setCurrentIndex(-1);
}

// Several keys are not the English text on the control: "More language" stands for the whole
// sentence about language modules, and "Program Options" has no colon. Both Default buttons share
// one key. A key changed here must still match the one in the translation.
void TForm6::translate()
{
    auto lookup = [this](const char* key) { return m_texts.LookupText(QString::fromLatin1(key)); };
    m_restartNote->setText(
        lookup("Note! You must restart the program if you change the language!"));
    setWindowTitle(lookup("Options"));
    RxSpeedButton6->setText(lookup("Help"));
    RxSpeedButton3->setText(lookup("Ok"));
    RxSpeedButton4->setText(lookup("Cancel"));
    RxSpeedButton5->setText(lookup("Font"));
    RxSpeedButton2->setText(lookup("Default"));
    RxSpeedButton1->setText(lookup("Default"));
    PageControl1->setTabText(0, lookup("Program"));
    PageControl1->setTabText(1, lookup("Printer"));
    PageControl1->setTabText(2, lookup("Language"));
    m_languageLabel->setText(lookup("Language"));
    m_moreLanguages->setText(lookup("More language"));
    m_programLabel->setText(lookup("Program Options"));
    m_recoveryLabel->setText(lookup("Recovery copy of unsaved changes every (seconds, 0: off):"));
    m_printerLabel->setText(lookup("Print Options"));
    translateItems(*RxCheckListBox2, PrinterOptionCaptions(), m_texts);
    translateItems(*RxCheckListBox1, ProgramOptionCaptions(), m_texts);
}

// Takes a snapshot of the ticks as they stand on the screen, including those not yet confirmed
// with Ok.
OptionChecks TForm6::checks() const
{
    OptionChecks checks;
    readChecks(*RxCheckListBox1, checks.program);
    readChecks(*RxCheckListBox2, checks.printer);
    return checks;
}

void TForm6::setChecks(const OptionChecks& checks)
{
    writeChecks(*RxCheckListBox1, checks.program);
    writeChecks(*RxCheckListBox2, checks.printer);
}

// Needed at every opening, because the hidden dialog keeps its widgets and would otherwise show
// the ticks of a session ended with Cancel.
void TForm6::loadChecks()
{
    setChecks(ChecksFromSettings(m_project.settings(), m_settings.showWizardAtStartup()));
    RecoverySeconds->setValue(m_project.settings().recoveryCopySeconds);
}

void TForm6::SetOptions()
{
    loadChecks();
    showOverMainWindow();
}

void TForm6::PrintOptions()
{
    loadChecks();
    // With three tabs the index goes 0, 1, 2 and back to 0. The first call after start-up
    // therefore shows the Printer tab, if the user has not changed tabs before.
    PageControl1->setCurrentIndex((PageControl1->currentIndex() + 1) % PageControl1->count());
    showOverMainWindow();
}

// show() returns at once, so the callers get no result; what Ok stores is announced through
// settingsApplied instead.
void TForm6::showOverMainWindow()
{
    setMainWindowEnabled(false);
    show();
}

void TForm6::closeOverMainWindow()
{
    // Released before the dialog goes away, since a disabled window cannot take the focus when the
    // dialog gives it up.
    setMainWindowEnabled(true);
    hide();
}

void TForm6::setMainWindowEnabled(bool enabled)
{
    SetOwnerLocked(*this, !enabled);
}

// Stores everything first and emits settingsApplied afterwards, so that the receivers read the new
// values. The wizard flag starts with its present value and is compared with it again after
// ApplyChecks.
void TForm6::RxSpeedButton3Click()
{
    bool showWizard = m_settings.showWizardAtStartup();
    ApplyChecks(checks(), m_project.settings(), showWizard);
    m_project.settings().recoveryCopySeconds = RecoverySeconds->value();
    // Stored only when the user changed it: an unset value stays unset.
    if (showWizard != m_settings.showWizardAtStartup())
        m_settings.setShowWizardAtStartup(showWizard);
    // No selection is stored as an empty string.
    m_settings.Language = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    emit settingsApplied();
    closeOverMainWindow();
}

void TForm6::RxSpeedButton4Click()
{
    closeOverMainWindow();
}

void TForm6::FormCloseQuery()
{
    closeOverMainWindow();
}

// Replaces the inherited behaviour instead of extending it: QDialog::reject() would hide the
// dialog but leave the main window locked. Escape and a close request both arrive here through
// QDialog.
void TForm6::reject()
{
    FormCloseQuery();
}

void TForm6::RxSpeedButton6Click()
{
    Help::ShowTopic(*this, kHelpContext);
    emit helpRequested(kHelpContext);
}

void TForm6::RxSpeedButton2Click()
{
    // setChecks writes both lists, so the defaults are applied on top of the present ticks.
    // Starting from a fresh OptionChecks would overwrite what the user has just ticked on the
    // Printer tab.
    OptionChecks current = checks();
    CheckProgramDefaults(current);
    setChecks(current);
    // The default interval is read from a newly constructed DocumentSettings, so it need not be
    // repeated here.
    RecoverySeconds->setValue(DocumentSettings().recoveryCopySeconds);
}

// Works like the Default button of the Program tab, and likewise stores nothing before Ok. The
// recovery interval is left alone.
void TForm6::RxSpeedButton1Click()
{
    OptionChecks current = checks();
    CheckPrinterDefaults(current);
    setChecks(current);
}

void TForm6::RxSpeedButton5Click()
{
    // The font chooser starts from the current font; an empty result leaves the project as it is
    // and sends no signal.
    const std::optional<FontSettings> font =
        m_project.questions().chooseFont(m_project.settings().font);
    if (!font)
        return;
    // The font applies at once, whatever Ok or Cancel do later.
    m_project.ChangeFont(*font);
    // Sent while the dialog stays open. Ticks changed so far are not part of it, because they are
    // still only in the lists.
    emit settingsApplied();
}
