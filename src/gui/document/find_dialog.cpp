#include "gui/document/find_dialog.h"

#include "core/app/questions.h"
#include "core/document/project.h"
#include "core/settings/text_lookup.h"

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
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Find"));
    // Fixed border, a caption without buttons, always on top.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setModal(false);
    buildControls();
    if (m_texts.TranslationActive)
        translate();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm4::buildControls()
{
    auto* findWhat = new QLabel(QStringLiteral("Find what:"), this);
    findWhat->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    findWhat->setBuddy(Edit1);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    options->setObjectName(QStringLiteral("GroupBox1"));
    CheckBox1 = new QCheckBox(QStringLiteral("Text Case Sensitive"), options);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Whole Words Only"), options);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    auto* optionLines = new QVBoxLayout(options);
    optionLines->addWidget(CheckBox1);
    optionLines->addWidget(CheckBox2);

    RxSpeedButton1 = new QPushButton(QStringLiteral("Find"), this);
    RxSpeedButton1->setObjectName(QStringLiteral("RxSpeedButton1"));
    RxSpeedButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    RxSpeedButton2->setObjectName(QStringLiteral("RxSpeedButton2"));
    // Enter belongs to the search box alone.
    for (QPushButton* button : {RxSpeedButton1, RxSpeedButton2})
        button->setAutoDefault(false);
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
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
    // The main window is off while the dialog is up; the dialog itself not.
    setEnabled(true);
    Edit1->setFocus();
}

void TForm4::RxSpeedButton1Click()
{
    const FindOptions options{CheckBox1->isChecked(), CheckBox2->isChecked()};
    if (m_project.FindFirst(Edit1->text(), options).isFound()) {
        releaseMainWindow();
        return;
    }
    // The text is looked up when it is shown, the dialog's own way.
    m_project.questions().information(m_texts.LookupText(QStringLiteral("Text Not Found!")));
}

void TForm4::RxSpeedButton2Click()
{
    releaseMainWindow();
}

void TForm4::releaseMainWindow()
{
    if (QWidget* owner = parentWidget())
        owner->setEnabled(true);
    hide();
}

void TForm4::reject()
{
    RxSpeedButton2Click();
}

void TForm4::closeEvent(QCloseEvent* event)
{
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
