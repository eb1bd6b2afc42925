/*
 * Runs the search dialog and keeps the main window locked for as long as the dialog is up.
 * showEvent locks the owner, and a hit, Cancel, Esc or the close button all end in
 * releaseMainWindow, which unlocks it and hides the dialog. A failed search shows a message and
 * leaves both the dialog and the lock in place. The dialog object outlives each use, so the search
 * text and options are still there at the next showing.
 */
#include "gui/document/find_dialog.h"

#include "core/app/questions.h"
#include "core/project/project.h"
#include "core/settings/text_lookup.h"
#include "gui/help/help_desk.h"
#include "gui/settings/dialog_kit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The type is checked before the cast, which is valid only for key events.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TForm4::TForm4(Project& project, TextLookup& texts, QWidget* parent)
    : QDialog(parent), m_project(project), m_texts(texts)
{
    SetUpToolDialog(*this, "Form4", QStringLiteral("Find"));
    Help::SetUpHelpKey(*this, kHelpContext);
    // The controls and the layout must exist before the steps below: translate() writes to the
    // controls, and layout() would be null.
    buildControls();
    if (m_texts.TranslationActive)
        translate();
    // The dialog follows its layout's size hint, so longer translated texts enlarge it and the
    // user can't resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm4::buildControls()
{
    QLabel* findWhat = NamedLabel("Label1", QStringLiteral("Find what:"), this);
    Edit1 = NamedEdit("Edit1", QString(), this);
    Edit1->installEventFilter(this);
    findWhat->setBuddy(Edit1);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    options->setObjectName(QStringLiteral("GroupBox1"));
    CheckBox1 = NamedCheckBox("CheckBox1", QStringLiteral("Text Case Sensitive"), false, options);
    CheckBox2 = NamedCheckBox("CheckBox2", QStringLiteral("Whole Words Only"), false, options);
    auto* optionLines = new QVBoxLayout(options);
    optionLines->addWidget(CheckBox1);
    optionLines->addWidget(CheckBox2);

    // Enter belongs to the search box alone.
    RxSpeedButton1 = NamedButton("RxSpeedButton1", QStringLiteral("Find"), this, false);
    RxSpeedButton2 = NamedButton("RxSpeedButton2", QStringLiteral("Cancel"), this, false);
    connect(RxSpeedButton1, &QPushButton::clicked, this, &TForm4::RxSpeedButton1Click);
    connect(RxSpeedButton2, &QPushButton::clicked, this, &TForm4::RxSpeedButton2Click);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(RxSpeedButton1);
    buttons->addWidget(RxSpeedButton2);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(findWhat);
    left->addWidget(Edit1);
    left->addWidget(options);
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(left);
    whole->addLayout(buttons);
}

// Called only by the constructor, so these texts stay as they were looked up when the dialog was
// made.
void TForm4::translate()
{
    auto text = [this](const char* key) { return m_texts.LookupText(QString::fromLatin1(key)); };
    setWindowTitle(text("Find"));
    RxSpeedButton1->setText(text("Find"));
    RxSpeedButton2->setText(text("Cancel"));
    findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->setTitle(text("Options"));
    findChild<QLabel*>(QStringLiteral("Label1"))->setText(text("Find what"));
    CheckBox1->setText(text("Text Case Sensitive"));
    CheckBox2->setText(text("Whole Words Only"));
}

void TForm4::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // rect() is in the dialog's own coordinates, so its centre is the offset from the top left
    // corner: a screen centre of 959 and a dialog 400 wide (centre 199) give a left of 760.
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
    // The main window is off while the dialog is up; the dialog itself not.
    SetOwnerLocked(*this, true);
    Edit1->setFocus();
}

void TForm4::RxSpeedButton1Click()
{
    const FindOptions options{CheckBox1->isChecked(), CheckBox2->isChecked()};
    if (findFirst(options).isFound()) {
        releaseMainWindow();
        return;
    }
    // The text is looked up when it is shown, the dialog's own way.
    m_project.questions().information(m_texts.LookupText(QStringLiteral("Text Not Found!")));
    // The message box took the focus; the main window is still locked, so
    // without it the user could not even press Esc.
    TakeFocus(*this);
}

CellPosition TForm4::findFirst(const FindOptions& options)
{
    return m_project.FindFirst(Edit1->text(), options);
}

void TForm4::RxSpeedButton2Click()
{
    releaseMainWindow();
}

// The one way out of the dialog. The owner is enabled before the dialog disappears, so that it can
// take the focus again.
void TForm4::releaseMainWindow()
{
    SetOwnerLocked(*this, false);
    hide();
}

// QDialog::reject() would hide the dialog but leave the main window locked, so Esc takes the
// Cancel path instead.
void TForm4::reject()
{
    RxSpeedButton2Click();
}

void TForm4::closeEvent(QCloseEvent* event)
{
    // A dialog that is already hidden has released the main window, so the close goes through as
    // usual. A visible one refuses the event and is hidden by Cancel.
    if (!isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    RxSpeedButton2Click();
}

bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the search box runs Find and never reaches the box.
    if (watched == Edit1 && isEnter(event)) {
        RxSpeedButton1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
