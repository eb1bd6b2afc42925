/*
 * Leads the user through a few pages to a new project, made either from a fixed kind or from a
 * chosen number of named columns. m_pages holds the current page and decides what Next means; the
 * handlers carry out that step, and showPage brings the widgets into line with it. Column names
 * are collected in m_columnNames and handed to the project only by the last Next. Both ways of
 * ending clear the names, and hiding the window returns the pages to the start, so each opening
 * begins afresh. The start-up check box is separate from this and stores its setting at once.
 */
#include "gui/settings/wizard.h"

#include "core/app/questions.h"
#include "core/app/user_error.h"
#include "core/project/project.h"
#include "core/settings/program_settings.h"
#include "core/settings/text_lookup.h"
#include "gui/common/icon_set.h"
#include "gui/common/modal_windows.h"
#include "gui/help/help_desk.h"
#include "gui/settings/dialog_kit.h"
#include "gui/settings/dialog_look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char* const kWelcomeText = "The Wizard will help you create a new project.\n"
                                 "Simply follow the onscreen instruction to create\n"
                                 "a predifined project or a custom project.";
const char* const kFixedFinishText = "The Wizard have finished your project. Press Next\n"
                                     "to end the Wizard and start your project.";
const char* const kNamingText = "Press Next to continue naming all columns in the\n"
                                "project. The wizard will start naming the column \n"
                                "from left to right beginning with column one(1).";
const char* const kCustomFinishText = "The Wizard has finished your project. Press Next\n"
                                      "to end the Wizard and start your project.";

// The right-hand area, beside the picture.
constexpr int kAreaLeft = 136;
// The picture frame ends at 8 + 117 = 125, so the area starts 11 pixels to its right and stops 8
// pixels before the window's edge.
constexpr int kAreaWidth = TForm7::kClientWidth - kAreaLeft - 8;

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Depends on the combo box listing the kinds in the order of ProjectKind. The index is not
// checked, so it must be that of a real entry; -1, for no selection, is no valid kind.
ProjectKind kindAt(int index)
{
    return static_cast<ProjectKind>(index);
}

} // namespace

TForm7::TForm7(const TextLookup& texts, Project& project, ProgramSettings& settings,
               const QStringList& kindCaptions, QWidget* parent)
    : QDialog(parent), m_texts(texts), m_project(project), m_settings(settings)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Wizard"));
    MakeFixedDialog(*this, QSize(kClientWidth, kClientHeight));
    buildControls();
    // The box is made by buildControls and is already connected there, so adding the first caption
    // also sets whether the column count is enabled. The captions must come in the order of
    // ProjectKind, since indexes and kinds are cast into each other.
    ComboBox1->addItems(kindCaptions);
    ComboBox1->setCurrentIndex(0);
    FormCreate();
}

void TForm7::buildControls()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Panel1"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setLineWidth(2);
    // The extra 4 pixels make room for the 2-pixel border on each side, so the 113 x 150 picture
    // fits exactly at (2, 2).
    frame->setGeometry(8, 8, 113 + 4, 150 + 4);
    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(NamedPicture(QStringLiteral("wizard"), QSize(113, 150)));
    picture->setGeometry(2, 2, 113, 150);

    m_title = new QLabel(QStringLiteral("Wizard:"), this);
    m_title->setObjectName(QStringLiteral("Label1"));
    QFont bold = DialogFont();
    bold.setBold(true);
    bold.setPixelSize(13);
    m_title->setFont(bold);
    m_title->setGeometry(kAreaLeft, 8, kAreaWidth, 20);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("Pages"));
    m_stack->setGeometry(kAreaLeft, 34, kAreaWidth, 128);
    // In the order of WizardPage.
    m_stack->addWidget(buildWelcomePage());
    m_stack->addWidget(buildTypePage());
    m_stack->addWidget(textPage(m_fixedFinish, QString::fromLatin1(kFixedFinishText)));
    m_stack->addWidget(textPage(m_namingText, QString::fromLatin1(kNamingText)));
    m_stack->addWidget(textPage(m_customFinish, QString::fromLatin1(kCustomFinishText)));

    m_pressNext = new QLabel(QStringLiteral("Press Next To Continue!"), this);
    m_pressNext->setObjectName(QStringLiteral("Label9"));
    m_pressNext->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pressNext->setGeometry(kAreaLeft, 166, kAreaWidth, 18);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(8, 189, kClientWidth - 16, 2);

    RxSpeedButton3 = MakeButton(QStringLiteral("Help"), "RxSpeedButton3", this);
    RxSpeedButton3->setGeometry(8, 197, 75, 25);
    RxSpeedButton2 = MakeButton(QStringLiteral("Cancel"), "RxSpeedButton2", this);
    // Placed from the right edge: Next begins 83 pixels before it, Back 162 and Cancel 245. That
    // leaves 4 pixels between Back and Next and 8 between Cancel and Back.
    RxSpeedButton2->setGeometry(kClientWidth - 8 - 3 * 75 - 12, 197, 75, 25);
    RxSpeedButton4 = MakeButton(QStringLiteral("<   Back"), "RxSpeedButton4", this);
    RxSpeedButton4->setGeometry(kClientWidth - 8 - 2 * 75 - 4, 197, 75, 25);
    RxSpeedButton4->setEnabled(false);
    RxSpeedButton1 = MakeButton(QStringLiteral("Next   >"), "RxSpeedButton1", this);
    RxSpeedButton1->setGeometry(kClientWidth - 8 - 75, 197, 75, 25);
    MakeFramedButton(*RxSpeedButton1);

    connect(RxSpeedButton1, &QPushButton::clicked, this, &TForm7::RxSpeedButton1Click);
    connect(RxSpeedButton2, &QPushButton::clicked, this, &TForm7::RxSpeedButton2Click);
    connect(RxSpeedButton3, &QPushButton::clicked, this, &TForm7::RxSpeedButton3Click);
    // F1 anywhere in the Wizard asks for the same topic as Help.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TForm7::RxSpeedButton3Click);
    connect(RxSpeedButton4, &QPushButton::clicked, this, &TForm7::RxSpeedButton4Click);
    // Possible only now, because the combo box is created while the pages are built.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm7::ComboBox1Change);
}

QWidget* TForm7::buildWelcomePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("WelcomePage"));
    m_welcome = wrappedLabel(QString::fromLatin1(kWelcomeText), page);
    m_welcome->setObjectName(QStringLiteral("Label2"));
    ShowWizardCheckBox = new QCheckBox(QStringLiteral("Show Wizard At Startup"), page);
    ShowWizardCheckBox->setObjectName(QStringLiteral("ShowWizardCheckBox"));
    // Set before the signal is connected, so building the page does not store a setting.
    ShowWizardCheckBox->setChecked(m_settings.showWizardAtStartup());
    // Only the user's own change reaches the setting.
    connect(ShowWizardCheckBox, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.setShowWizardAtStartup(on); });
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_welcome);
    layout->addStretch();
    layout->addWidget(ShowWizardCheckBox);
    return page;
}

QWidget* TForm7::buildTypePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TypePage"));
    m_hint1 =
        wrappedLabel(QStringLiteral("1. Select the type of project you want to create"), page);
    ComboBox1 = new QComboBox(page);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    m_hint2 = wrappedLabel(QStringLiteral("2. If you select Custom, you also need to select\n"
                                          "    number of columns you want to have."),
                           page);
    m_countLabel = new QLabel(QStringLiteral("Select number of Columns:"), page);
    ComboBox2 = new QComboBox(page);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The list offers 1 to 20, but other text can be typed too. nameColumns therefore reads the
    // text, not the index, and has it checked by ParseColumnCount.
    ComboBox2->setEditable(true);
    for (int n = 1; n <= 20; ++n)
        ComboBox2->addItem(QString::number(n));
    ComboBox2->setCurrentText(QStringLiteral("6"));
    ComboBox2->setFixedWidth(56);
    m_countLabel->setBuddy(ComboBox2);

    auto* count = new QHBoxLayout;
    count->addWidget(m_countLabel);
    count->addWidget(ComboBox2);
    count->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_hint1);
    layout->addWidget(ComboBox1);
    layout->addSpacing(4);
    layout->addWidget(m_hint2);
    layout->addLayout(count);
    layout->addStretch();
    return page;
}

// Returns the page and passes its label back through the reference, so that translate() can change
// the text later. The page has no parent until the stack takes it over.
QWidget* TForm7::textPage(QLabel*& label, const QString& text)
{
    auto* page = new QWidget;
    label = wrappedLabel(text, page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addStretch();
    return page;
}

void TForm7::FormCreate()
{
    // Fetched once and kept, then passed along each time column names are asked for.
    m_naming = ColumnNaming::fetch(m_texts);
    if (m_texts.TranslationActive)
        translate();
    showPage();
}

void TForm7::translate()
{
    auto lookup = [this](const char* key) { return m_texts.LookupText(QString::fromLatin1(key)); };
    setWindowTitle(lookup("Wizard"));
    m_title->setText(lookup("Wizard"));
    RxSpeedButton3->setText(lookup("Help"));
    RxSpeedButton2->setText(lookup("Cancel"));
    RxSpeedButton4->setText(lookup("Back"));
    RxSpeedButton1->setText(lookup("Next"));
    m_countLabel->setText(lookup("Select number of Columns:"));
    // The step numbers are added outside the lookup, so the keys and translations do not contain
    // them.
    m_hint1->setText(QStringLiteral("1. ") +
                     lookup("Select the type of project you want to create"));
    m_hint2->setText(
        QStringLiteral("2. ") +
        lookup("If you select Custom, you also need to select number of columns you want to have"));
    m_pressNext->setText(lookup("Press Next To Continue!"));
    m_welcome->setText(lookup("The Wizard will"));
    m_fixedFinish->setText(lookup("The Wizard have"));
    // Both finish pages use the same key and so show the same text once translated.
    m_customFinish->setText(lookup("The Wizard have"));
    m_namingText->setText(lookup("Wizard naming column"));
    ShowWizardCheckBox->setText(lookup("Show Wizard At Startup"));
}

QString TForm7::titleText() const
{
    return m_title->text();
}

void TForm7::Open(ProjectKind kind)
{
    ComboBox1->setCurrentIndex(static_cast<int>(kind));
    // setCurrentIndex sends its signal only when the index really changes. Opening with the kind
    // already selected would otherwise leave the column count's state to chance.
    ComboBox1Change();
    ModalWindows::Run(*this);
}

void TForm7::showEvent(QShowEvent* event)
{
    // Runs before the base class, so the check box is up to date by the time the dialog is shown.
    FormShow();
    QDialog::showEvent(event);
}

void TForm7::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for example when the window is minimised.
    // Starting over then would throw away the page the user is on.
    if (!event->spontaneous())
        FormHide();
}

void TForm7::FormShow()
{
    // The setting can also change in the Options dialog, so the box is refreshed at each showing.
    // Without the blocker the refresh would fire toggled and store the value as if the user had
    // clicked.
    const QSignalBlocker quiet(ShowWizardCheckBox);
    ShowWizardCheckBox->setChecked(m_settings.showWizardAtStartup());
}

void TForm7::FormHide()
{
    // The reset comes first, since both the title key and showPage read the page from m_pages.
    m_pages.reset();
    m_title->setText(m_texts.LookupText(m_pages.titleKey()));
    showPage();
}

void TForm7::showPage()
{
    const WizardPage page = m_pages.page();
    // The page's enum value is its index in the stack, so the order of the addWidget calls in
    // buildControls must match WizardPage.
    m_stack->setCurrentIndex(static_cast<int>(page));
    m_title->setVisible(page == WizardPage::Welcome || page == WizardPage::Type);
    RxSpeedButton4->setEnabled(m_pages.backEnabled());
}

void TForm7::RxSpeedButton1Click()
{
    const int selected = ComboBox1->currentIndex();
    // Remembered because next() may already move to another page. The title text is exchanged only
    // when leaving the Welcome page.
    const WizardPage before = m_pages.page();
    switch (m_pages.next(selected)) {
    case WizardNextStep::None:
        break;
    case WizardNextStep::ShowPage:
        if (before == WizardPage::Welcome)
            m_title->setText(m_texts.LookupText(m_pages.titleKey()));
        showPage();
        break;
    case WizardNextStep::RunTemplate:
        // The project is made before finish() closes the window. Until this step, choosing a fixed
        // kind has had no effect on it.
        m_project.NewProjectDiscarding(kindAt(selected));
        finish();
        break;
    case WizardNextStep::NameColumns:
        nameColumns();
        break;
    case WizardNextStep::FinishCustom:
        // Must come before finish(), which clears the collected names.
        m_project.FinishCustomProject(m_columnNames);
        finish();
        break;
    }
}

// Asks for the names and moves on only when the column count is valid. namesGiven() is what
// advances the page here, so after an error Next simply tries again with the corrected count.
void TForm7::nameColumns()
{
    int count = 0;
    try {
        count = ParseColumnCount(ComboBox2->currentText(), m_texts);
    } catch (const UserError& error) {
        // The page stays, and nothing changes.
        ReportError(m_project.questions(), error.text());
        return;
    }
    // Kept aside: the project changes only when the user finishes.
    m_columnNames = m_project.AskColumnNames(count, m_naming);
    m_pages.namesGiven();
    showPage();
}

void TForm7::RxSpeedButton4Click()
{
    // Needed because back() changes the page. Going back from the Type page brings back the title
    // of the Welcome page, the reverse of what Next does.
    const WizardPage before = m_pages.page();
    m_pages.back();
    if (before == WizardPage::Type)
        m_title->setText(m_texts.LookupText(m_pages.titleKey()));
    showPage();
}

void TForm7::RxSpeedButton2Click()
{
    // Nothing was changed before the finish, so nothing needs undoing.
    reject();
}

void TForm7::RxSpeedButton3Click()
{
    Help::ShowTopic(*this, kHelpContext);
    emit helpRequested(kHelpContext);
}

void TForm7::ComboBox1Change()
{
    // The number of columns matters only for the custom kind; for the others the box keeps its
    // value but cannot be used.
    ComboBox2->setEnabled(ComboBox1->currentIndex() == WizardPages::kCustomKind);
}

void TForm7::finish()
{
    m_columnNames.clear();
    // Accepting hides the dialog, and the hide event then resets the pages for the next opening.
    accept();
}

// Escape and a window close arrive here as well as Cancel, so names already given are dropped in
// each case.
void TForm7::reject()
{
    m_columnNames.clear();
    QDialog::reject();
}
