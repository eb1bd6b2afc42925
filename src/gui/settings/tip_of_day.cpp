/*
 * Shows usage tips one at a time in a modal window and remembers the number of the last one
 * between openings. Open restores that number from the store, and FormActivate then moves on by
 * one through advanceTip, which the Next Tip button uses as well. The number lives in m_tipNumber,
 * and setTipNumber keeps the hidden label equal to it. Every close passes through done(), which
 * saves the store. The option behind the check box is written separately, as soon as the mouse
 * button is released.
 */
#include "gui/settings/tip_of_day.h"

#include "core/app/questions.h"
#include "core/app/user_error.h"
#include "core/settings/document_settings.h"
#include "core/settings/settings_store.h"
#include "core/settings/text_lookup.h"
#include "core/settings/tip_rotation.h"
#include "gui/common/icon_set.h"
#include "gui/common/modal_windows.h"
#include "gui/common/window_placement.h"
#include "gui/settings/dialog_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

void TipCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class toggles the box here, so it has to run before the signal: CheckBox1MouseUp
    // reads the new state.
    QCheckBox::mouseReleaseEvent(event);
    emit mouseReleased();
}

void TipCheckBox::keyPressEvent(QKeyEvent* event)
{
    // Sent before Enter is filtered out below, because this signal is how the window learns that
    // Enter was pressed.
    emit keyPressed(event->key());
    // Enter belongs to the window (it closes it), not to the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

// m_tipNumber is declared before m_store and is therefore already "1" when it is passed to the
// store's properties. Swapping the two members would pass a string that is not yet constructed.
TTipOfDay::TTipOfDay(const TextLookup& texts, DocumentSettings& settings, QWidget* parent)
    : QDialog(parent), m_texts(texts), m_settings(settings),
      m_store(kTipSection, false, TipOfDayProperties(m_tipNumber))
{
    setObjectName(QStringLiteral("TipOfDay"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    MakeFixedDialog(*this, QSize(kClientWidth, kClientHeight));
    buildControls();
    FormCreate();
}

void TTipOfDay::buildControls()
{
    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("Panel1"));
    area->setFrameShape(QFrame::StyledPanel);
    area->setFrameShadow(QFrame::Sunken);
    area->setAutoFillBackground(true);
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    area->setPalette(white);
    // The panel and the bottom row share a width of 334, which leaves 8 pixels on either side of
    // the 350. Below, the row starts at 222, 6 pixels under the panel, and ends at 256, 8 above
    // the lower edge.
    area->setGeometry(8, 8, 334, 208);

    auto* picture = new QLabel(area);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(NamedIcon(QStringLiteral("tip-of-day")).pixmap(32, 32));
    picture->setGeometry(12, 12, 32, 32);

    m_heading = new QLabel(QStringLiteral("Did you know..."), area);
    m_heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = DialogFont();
    bold.setBold(true);
    bold.setPixelSize(13);
    m_heading->setFont(bold);
    m_heading->setGeometry(50, 18, 276, 20);

    auto* rule = new QFrame(area);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(50, 44, 276, 2);

    TipText = new QLabel(area);
    TipText->setObjectName(QStringLiteral("Label2"));
    TipText->setWordWrap(true);
    TipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TipText->setGeometry(50, 56, 281, 105);
    TipText->hide();

    Label3 = new QLabel(m_tipNumber, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();

    // The bottom row: the check box at the left, the buttons at the right,
    // each as wide as its text needs.
    auto* bottom = new QWidget(this);
    bottom->setGeometry(8, 222, 334, 34);
    CheckBox1 = new TipCheckBox(QStringLiteral("Show Tips on Startup"), bottom);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    connect(CheckBox1, &TipCheckBox::mouseReleased, this, &TTipOfDay::CheckBox1MouseUp);
    connect(CheckBox1, &TipCheckBox::keyPressed, this, &TTipOfDay::CheckBox1KeyDown);

    RxSpeedButton2 = MakeButton(QStringLiteral("Next Tip"), "RxSpeedButton2", bottom);
    connect(RxSpeedButton2, &QPushButton::clicked, this, &TTipOfDay::RxSpeedButton2Click);
    RxSpeedButton1 = MakeButton(QStringLiteral("Close"), "RxSpeedButton1", bottom);
    MakeFramedButton(*RxSpeedButton1);
    connect(RxSpeedButton1, &QPushButton::clicked, this, &TTipOfDay::RxSpeedButton1Click);

    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(CheckBox1);
    row->addStretch();
    row->addWidget(RxSpeedButton2);
    row->addWidget(RxSpeedButton1);

    CheckBox1->setFocus();
}

void TTipOfDay::FormCreate()
{
    m_tips = TipTexts(m_texts);
    if (m_texts.TranslationActive) {
        setWindowTitle(m_texts.LookupText(QStringLiteral("Tip Of Day")));
        m_heading->setText(m_texts.LookupText(QStringLiteral("Did you know...")));
        CheckBox1->setText(m_texts.LookupText(QStringLiteral("Show Tip Of Day At Startup")));
        RxSpeedButton2->setText(m_texts.LookupText(QStringLiteral("Next Tip")));
        RxSpeedButton1->setText(m_texts.LookupText(QStringLiteral("Close")));
    }
    // The first text belongs to the starting number "1". It stays hidden until advanceTip shows
    // the label.
    TipText->setText(m_tips.value(0));
}

QString TTipOfDay::tipText() const
{
    return TipText->text();
}

void TTipOfDay::OpenFromMenu()
{
    // Setting the box from code releases no mouse button, so this does not write the option back.
    CheckBox1->setChecked(m_settings.showTipAtStartup);
    Open();
}

// The order matters: restoring comes first, then setTipNumber brings the label up to the restored
// number, and only then is the tip advanced. Run comes last, as the window must be ready when it
// appears.
void TTipOfDay::Open()
{
    m_store.restore();
    setTipNumber(m_tipNumber);
    FormActivate();
    CheckBox1->setFocus();
    ModalWindows::Run(*this);
}

void TTipOfDay::FormActivate()
{
    advanceTip();
}

void TTipOfDay::RxSpeedButton2Click()
{
    advanceTip();
}

void TTipOfDay::advanceTip()
{
    const QString next = NextTipNumber(m_tipNumber);
    if (next != m_tipNumber) {
        setTipNumber(next);
        // Tip numbers count from one and the list from zero, so number 4 shows entry 3. value()
        // gives an empty text for an index outside the list, where operator[] would not be
        // allowed.
        TipText->setText(m_tips.value(TipNumber(next) - 1));
    }
    TipText->show();
}

void TTipOfDay::setTipNumber(const QString& number)
{
    m_tipNumber = number;
    Label3->setText(number);
}

void TTipOfDay::RxSpeedButton1Click()
{
    accept();
}

void TTipOfDay::CheckBox1MouseUp()
{
    // A release outside the box toggles nothing and just stores the state the box already has.
    m_settings.showTipAtStartup = CheckBox1->isChecked();
}

void TTipOfDay::CheckBox1KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        RxSpeedButton1Click();
}

// accept(), reject() and a window close all lead here. The dialog is closed first, so a failed
// save cannot keep it open; a UserError is reported instead of escaping into Qt's event handling.
void TTipOfDay::done(int result)
{
    QDialog::done(result);
    try {
        m_store.save(PlacementOf(*this, false));
    } catch (const UserError& error) {
        ReportError(error.text());
    }
}
